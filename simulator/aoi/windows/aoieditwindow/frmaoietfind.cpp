// The Edit Tags view's support of the find and replace dialogs: the
// overlay over a found cell and the store of a replaced one.

#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/edit/editfind.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/windows/aoiwindow/findoverlayview.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace varnholt {

using namespace aoiedit;
using platform::FlexGrid;

void frmAOIet::Showtxt()
{
    // After a find the found text is the one selection on show: a cell
    // editor still open on the cell it was opened on keeps its text, not a
    // selection the student made before the find.
    for (QLineEdit *editor : {txtGetName, txtDataType})
        editor->deselect();
    QTextCursor cursor = txtDescription->textCursor();
    cursor.clearSelection();
    txtDescription->setTextCursor(cursor);
    FlexGrid &g = *MSFlexGrid1;
    const std::optional<aoimonitor::FindOverlay> o =
        editFindOverlayFor(g.Col(), g.Text(), g.CellBackColor(), g.CellLeft(), g.CellTop(), g.CellWidth());
    if (o)
        aoi::showFindOverlay(*txtSearch, g, *o);
}

void frmAOIet::HideFindOverlay()
{
    txtSearch->hide();
}

void frmAOIet::wireFindOverlay()
{
    // The overlay only shows where the find dialog stopped and is no place
    // to type: a click on it hides it.
    aoi::sizeFindOverlay(*txtSearch, kRowHeightPx);
    aoi::hideFindOverlayOnPress(*txtSearch, [this] { HideFindOverlay(); });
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
