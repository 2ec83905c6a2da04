// The monitor grid's selection and menus: the grid's presses, moves,
// releases, keys and cell changes go to the member grids' controller under
// the monitor profile; what it asks for (the row marker, the repaint by the
// editability rule, the Edit menu, the cell editors, the menus' commands)
// is done here.

#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifvgridhooks.h"

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QComboBox>
#include <QPlainTextEdit>

namespace varnholt {

using namespace aoimonitor;
using platform::FlexGrid;

static_assert(aoi::kMonitorGrid.name == col::Name && aoi::kMonitorGrid.usage == col::Usage
                  && aoi::kMonitorGrid.defaultValue == col::Value && aoi::kMonitorGrid.style == col::Style
                  && aoi::kMonitorGrid.dataType == col::DataType && aoi::kMonitorGrid.description == col::Description
                  && aoi::kMonitorGrid.spare == col::Filler && aoi::kMonitorGrid.state == col::Mark
                  && aoi::kMonitorGrid.sortKey == col::StoredName && aoi::kMonitorGrid.columns == col::Count,
              "the controller's monitor profile reads the monitor grid's columns");

namespace {

// The row-selection arrow, the grid's pointer over the row headers.
QPixmap arrowPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPointF arrow[] = {{2, 8}, {9, 2}, {9, 5}, {14, 5}, {14, 11}, {9, 11}, {9, 14}};
    p.drawPolygon(arrow, 7);
    return pm;
}

} // namespace

frmAOIfv::~frmAOIfv()
{
    // Closing the window moves the focus out of the grid on the way down:
    // its handlers must not reach the parts already gone.
    MSFlexGrid1->disconnect(this);
}

void frmAOIfv::wireSelection()
{
    FlexGrid &g = *MSFlexGrid1;
    m_gridController = std::make_unique<aoi::MemberGridController>(aoi::kMonitorProfile, g, m_gridState);
    m_gridEditors = std::make_unique<GridEditors>(*this);
    m_menuCommands = std::make_unique<MenuCommands>(*this);
    aoi::MemberGridController &c = *m_gridController;
    c.setEditors(m_gridEditors.get());
    c.setMonitorCommands(m_menuCommands.get());
    c.setOwner(this);
    g.setMouseIcon(arrowPicture());
    aoi::GridView view;
    view.editMenuState = [this](const QString &region) { SetEditMenuState(region); };
    view.markersChanged = [this] { drawMarkers(); };
    view.repaint = [this] { ResetCellColors(); };
    view.toScreen = [&g](int x, int y) {
        return g.viewport()->mapToGlobal(QPoint(x / FlexGrid::TwipsPerPixel, y / FlexGrid::TwipsPerPixel));
    };
    c.setView(view);
    connect(&g, &FlexGrid::MouseDown, this, [this](int button, int shift, int x, int y) {
        txtSearch->hide();
        m_gridController->MouseDown(button, shift, x, y);
    });
    connect(&g, &FlexGrid::MouseMove, this,
            [this](int button, int shift, int x, int y) { m_gridController->MouseMove(button, shift, x, y); });
    connect(&g, &FlexGrid::MouseUp, this,
            [this](int button, int shift, int x, int y) { m_gridController->MouseUp(button, shift, x, y); });
    connect(&g, &FlexGrid::KeyDown, this, [this](int &key, int shift) { m_gridController->KeyDown(key, shift); });
    connect(&g, &FlexGrid::RowColChange, this, [this] {
        if (!m_session.NoCellEvents)
            m_gridController->RowColChange();
    });
    connect(&g, &FlexGrid::LeaveCell, this, [this] {
        if (!m_session.NoCellEvents)
            m_gridController->LeaveCell();
    });
    connect(&g, &FlexGrid::Scroll, this, &frmAOIfv::MSFlexGrid1_Scroll);
    connect(&g, &FlexGrid::GotFocus, this, [this] {
        m_gridController->GotFocus();
        ClearTabStops();
    });
    connect(&g, &FlexGrid::LostFocus, this, [this] { RestoreTabStops(); });
    // The view taking the focus gives the Edit menu its items; a pop-up
    // menu, a box or another window taking the focus for a while leaves the
    // menu as it is, and only a control of the main window outside the view
    // takes it over.
    watchPaneFocus(
        *this, [this] { m_host.editMenuState(kPaneFocusState); }, [this] { m_host.editMenuReleased(); });
}

void frmAOIfv::drawMarkers()
{
    const FlexGrid &g = *MSFlexGrid1;
    const int row = m_gridController->markers().currentRow;
    if (row <= 0 || row >= g.Rows() || !g.RowIsVisible(row)) {
        picDark->hide();
        return;
    }
    picDark->move(g.x() + g.ColPos(0) / FlexGrid::TwipsPerPixel + 4,
                  g.y() + g.RowPos(row) / FlexGrid::TwipsPerPixel + 4);
    picDark->show();
    picDark->raise();
}

void frmAOIfv::ClearHighlight() { m_gridController->ClearHighlight(); }

void frmAOIfv::SetEditMenuState(const QString &region) { m_host.editMenuState(region); }

void frmAOIfv::ShowGridMenu(int row, int column)
{
    const FlexGrid &g = *MSFlexGrid1;
    const QPoint at = g.viewport()->mapToGlobal(
        QPoint(g.ColPos(std::max(0, column)) / FlexGrid::TwipsPerPixel, g.RowPos(row) / FlexGrid::TwipsPerPixel));
    m_gridController->ShowGridMenu(row, column, at);
}

int frmAOIfv::CopySelectedRows()
{
    FlexGrid &g = *MSFlexGrid1;
    std::vector<MonitorRow> rows;
    std::vector<bool> selected;
    for (int r = 1; r < g.Rows(); ++r) {
        MonitorRow row;
        for (int c = 0; c < col::Count; ++c)
            row.text[std::size_t(c)] = g.TextMatrix(r, c);
        row.level = aoi::RowLevel(g.TextMatrix(r, col::Mark));
        rows.push_back(row);
        selected.push_back(m_gridController->rowSelected(r));
    }
    const int copied = aoimonitor::CopySelectedRows(rows, selected, m_sim.Types.AOIParsClip);
    // The copy ends on the row-header column of the row that was current,
    // the marker hidden.
    m_session.NoCellEvents = true;
    g.setCol(0);
    m_session.NoCellEvents = false;
    picDark->hide();
    return copied;
}

void frmAOIfv::MSFlexGrid1_Scroll()
{
    FlexGrid &g = *MSFlexGrid1;
    drawMarkers();
    if (!m_edit.isOpen())
        return;
    // The description box lies below its cell and closes at any scroll;
    // the others follow their cell while it is in view.
    const int row = m_edit.row();
    if (!g.RowIsVisible(row) || m_edit.editor() == MonitorEditor::Description) {
        commitCellEditor(MonitorExit::FocusLoss);
        return;
    }
    if (QWidget *editor = openEditorWidget())
        editor->setGeometry(cellPlace(row, m_edit.column()));
}

} // namespace varnholt
