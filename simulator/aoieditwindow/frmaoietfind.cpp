// The Edit Tags view's support of the find and replace dialogs: the
// overlay over a found cell and the store of a replaced one.

#include "simulator/aoieditwindow/frmaoiet.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/leftpress.h"
#include "simulator/aoi/edit/editfind.h"

#include <QLineEdit>

namespace varnholt {

using namespace aoiedit;
using platform::FlexGrid;

void frmAOIet::Showtxt()
{
    FlexGrid &g = *MSFlexGrid1;
    const std::optional<aoimonitor::FindOverlay> o =
        editFindOverlayFor(g.Col(), g.Text(), g.CellBackColor(), g.CellLeft(), g.CellTop(), g.CellWidth());
    if (!o)
        return;
    txtSearch->setText(o->text);
    if (o->enable)
        txtSearch->setEnabled(true);
    QPalette palette = txtSearch->palette();
    palette.setColor(QPalette::Base, FlexGrid::toQColor(o->back));
    txtSearch->setPalette(palette);
    // The replace dialog replaces only where the overlay is white.
    txtSearch->setProperty("replaceable", o->back == kWhite);
    txtSearch->move(g.x() + FlexGrid::toPixels(o->left), g.y() + FlexGrid::toPixels(o->top));
    txtSearch->resize(FlexGrid::toPixels(o->width), txtSearch->height());
    txtSearch->show();
    txtSearch->raise();
}

void frmAOIet::HideFindOverlay()
{
    txtSearch->hide();
}

void frmAOIet::wireFindOverlay()
{
    // The overlay only shows where the find dialog stopped and is no place
    // to type: a click on it hides it.
    new platform::LeftPressFilter(*txtSearch, [this] { HideFindOverlay(); });
}

CellCommit frmAOIet::ReplaceWith()
{
    FlexGrid &g = *MSFlexGrid1;
    const int row = g.Row(), column = g.Col();
    if (row < 1 || row > int(m_session.rows.size()))
        return {};
    RowCells cells;
    for (int c = 0; c < col::Count; ++c)
        cells[std::size_t(c)] = g.TextMatrix(row, c);
    CellCommit c = ReplaceInCell(m_sim, m_session, row, column, cells, txtSearch->text(), m_host.commitViews());
    if (!c.message.isEmpty()) {
        platform::MessageBoxRequest box;
        box.text = c.message;
        box.title = c.title.isEmpty() ? QStringLiteral("Varnholt") : c.title;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        // A refused text does not stay in the cell: it shows what is stored.
        g.setTextMatrix(row, column, m_session.rows[std::size_t(row - 1)].text[std::size_t(column)]);
        return c;
    }
    if (c.changed)
        refillAfterCommit();
    return c;
}

} // namespace varnholt
