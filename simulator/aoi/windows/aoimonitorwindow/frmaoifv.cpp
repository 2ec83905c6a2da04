#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifvgridhooks.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/images/images.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "simulator/aoi/windows/aoiwindow/tagtabpane.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/state/simulator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace varnholt {

using namespace aoimonitor;

namespace {

std::array<QString, col::Count> cellsOf(const platform::FlexGrid &g, int row)
{
    std::array<QString, col::Count> cells;
    for (int c = 0; c < col::Count; ++c)
        cells[std::size_t(c)] = g.TextMatrix(row, c);
    return cells;
}

// The grid as the live refresh reads it: the rows on screen.
class GridRows : public MonitorRowsView {
public:
    explicit GridRows(platform::FlexGrid &grid) : m_grid(grid) {}
    int dataRows() const override { return m_grid.Rows() - 1; }
    bool rowInView(int row) const override { return m_grid.RowIsVisible(row); }
    QString cell(int row, int column) const override { return m_grid.TextMatrix(row, column); }
    void setValueCell(int row, const QString &text) override { m_grid.setTextMatrix(row, col::Value, text); }

private:
    platform::FlexGrid &m_grid;
};

} // namespace

frmAOIfv::frmAOIfv(Simulator &sim, MonitorSession &session, MonitorValueSource &values, AOIMonitorHost &host,
                   QWidget *parent)
    : QWidget(parent), m_sim(sim), m_session(session), m_values(values), m_host(host)
{
    setObjectName(QStringLiteral("frmAOIfv"));
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    SSTab3 = aoi::makeTagTabStrip(*this);
    picDark = new QLabel(this);
    picDark->setObjectName(QStringLiteral("picDark"));
    picDark->setFixedSize(17, 17);
    picDark->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    // A press on the marker is a press on its row's header below it: it
    // marks the row and starts a selection drag, its right release shows
    // the row menu.
    picDark->setAttribute(Qt::WA_TransparentForMouseEvents);
    picDark->hide();
    txtDefault = new QLineEdit(this);
    txtDefault->setObjectName(QStringLiteral("txtDefault"));
    txtDefault->setTextMargins(3, 0, 3, 0);
    txtDefault->setFrame(false);
    txtDefault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDefault->hide();
    cmbStyle = new QComboBox(this);
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    cmbStyle->hide();
    txtDescription = new platform::TextBox(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->hide();
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->hide();
    wireFindOverlay();
    // The control order the tab stops are saved in: creation order, which
    // raising a control to the front does not change.
    m_controls = {MSFlexGrid1, SSTab3, picDark, txtDefault, cmbStyle, txtDescription, txtSearch};
    connect(MSFlexGrid1, &platform::FlexGrid::DblClick, this, &frmAOIfv::MSFlexGrid1_DblClick);
    wireCellEditors();
    wireSelection();
    // After the controller's press: the expander is judged on the cell the
    // press made current.
    connect(MSFlexGrid1, &platform::FlexGrid::MouseDown, this, &frmAOIfv::MSFlexGrid1_MouseDown);
    connect(MSFlexGrid1, &platform::FlexGrid::Click, this, &frmAOIfv::MSFlexGrid1_Click);
    connect(SSTab3, &platform::TabStrip::click, this, &frmAOIfv::SwitchTab);
    // A click on "Monitor Tags", the tab shown, still rebuilds the Edit menu.
    connect(SSTab3, &platform::TabStrip::currentTabClicked, this, &frmAOIfv::SwitchTab);
    SetGridColumns();
    // Hooked once every control is in place: the wheel over any of them is
    // routed as this pane's.
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

void frmAOIfv::Form_Load()
{
    txtSearch->hide();
    m_host.closeTagViews();
    m_host.unloadOtherPanes();
    SetGridColumns();
    layOut();
    cmbStyle->clear();
    cmbStyle->addItems({QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                        QStringLiteral("Hex"), QStringLiteral("Float"), QStringLiteral("Exponential"),
                        QStringLiteral("ASCII")});
    // The selector is refilled for the instruction found now; a name no
    // record holds leaves it as it was, and the refill then shows no rows.
    m_session.AOIIndex = AOIIndexOf(m_sim.Types, m_session.NameComingIn);
    m_host.showDataContext(m_session.AOIIndex);
    PrepareAOI();
}

void frmAOIfv::takeDataContext(const QString &scope)
{
    m_session.NameComingIn = scope;
    PrepareAOI();
    MSFlexGrid1->setFocus();
}

void frmAOIfv::PrepareAOI()
{
    HideTextEditors();
    HideListEditors();
    SaveTabStops();
    const int current = aoimonitor::PrepareAOI(m_sim, m_session, m_values);
    // The rows a selection named are gone with the refill.
    m_gridState.resetSelection();
    copyRows();
    platform::FlexGrid &g = *MSFlexGrid1;
    m_session.NoCellEvents = true;
    g.setCol(col::Name);
    g.setRow(current);
    if (!g.RowIsVisible(current))
        g.setTopRow(current);
    m_session.NoCellEvents = false;
    placeRowMarker();
}

void frmAOIfv::SetGridColumns()
{
    HideTextEditors();
    HideListEditors();
    platform::FlexGrid &g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(1);
    g.setCols(col::Count);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRows(2);
    g.Clear();
    const auto captions = headerCaptions(QStringLiteral("Default"));
    for (int c = 0; c < col::Count; ++c) {
        g.setColWidth(c, columnWidths()[std::size_t(c)]);
        g.setTextMatrix(0, c, captions[std::size_t(c)]);
    }
    g.setColAlignment(col::Value, platform::FlexGrid::AlignRightCenter);
    g.setColAlignment(col::ForceMask, platform::FlexGrid::AlignRightCenter);
    g.setRowHeightMin(kMinRowHeightPx * platform::FlexGrid::TwipsPerPixel);
    g.setScrollTrack(true);
    g.setFillStyle(platform::FlexGrid::FillRepeat);
    g.setFocusRect(platform::FlexGrid::FocusRectHeavy);
    g.setRedraw(true);
}

void frmAOIfv::copyRows()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    g.setRedraw(false);
    const MonitorGrid &model = m_session.grid;
    g.setRows(1);
    g.setRows(std::max<int>(2, int(model.rows.size()) + 1));
    g.setTextMatrix(0, col::Value, model.valueCaption);
    for (int c = 0; c < col::Count; ++c)
        g.setCellFormatAt(0, c, {kSilver, kTextColour, -1, QPixmap(), platform::FlexGrid::AlignLeftCenter});
    if (model.rows.empty()) {
        // An empty grid has nothing the student could edit.
        for (int c = 0; c < col::Count; ++c)
            g.setCellFormatAt(1, c, {c == 0 ? kSilver : kGrey, kTextColour, -1, QPixmap(), platform::FlexGrid::AlignLeftCenter});
    }
    for (std::size_t i = 0; i < model.rows.size(); ++i)
        writeRow(int(i) + 1);
    g.setRedraw(true);
}

// The cells and formats of grid row r from the model's row r - 1.
void frmAOIfv::writeRow(int r)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const MonitorRow &row = m_session.grid.rows[std::size_t(r - 1)];
    for (int c = 0; c < col::Count; ++c)
        g.setTextMatrix(r, c, row.text[std::size_t(c)]);
    const auto colours = rowColours(m_session.context, factsOf(row));
    for (int c = 0; c < col::Count; ++c) {
        platform::FlexGrid::CellFormat format{colours[std::size_t(c)], kTextColour, -1, QPixmap(),
                                              platform::FlexGrid::AlignLeftCenter};
        if (c == col::Name)
            format.picture = platform::images::picturePixmap(row.picture);
        if (c == col::Value || c == col::ForceMask)
            format.alignment = platform::FlexGrid::AlignRightCenter;
        if (c == col::Description)
            format.alignment = platform::FlexGrid::AlignLeftCenter;
        g.setCellFormatAt(r, c, format);
    }
}

void frmAOIfv::MSFlexGrid1_MouseDown(int button, int /*shift*/, int x, int /*y*/)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    HideFindOverlay();
    m_session.ClickedCol = g.MouseCol();
    const int row = g.MouseRow();
    if (row == 0 && m_session.ClickedCol != 0)
        m_session.HeaderClicked = true;
    MarkPressed = false;
    if (row < g.FixedRows() || m_session.ClickedCol != col::Name)
        return;
    m_session.NoCellEvents = true;
    g.setRow(row);
    g.setCol(col::Name);
    m_session.NoCellEvents = false;
    // Only a left press on the picture itself, by its true width, arms the
    // click; a press on the name text leaves the row as it is.
    MarkPressed = button == 1 && aoi::pictureHit(x, g.CellLeft(), g.CellPicture().width());
    // The Name cell is never edited here: the current cell moves on to
    // Usage, where the keys walk on from.
    m_session.NoCellEvents = true;
    g.setCol(col::Usage);
    m_session.NoCellEvents = false;
}

void frmAOIfv::MSFlexGrid1_Click()
{
    if (!MarkPressed)
        return;
    MarkPressed = false;
    (void)toggleRow(MSFlexGrid1->Row());
}

ToggleOutcome frmAOIfv::toggleRow(int row)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const ToggleOutcome out = aoimonitor::toggleRow(m_sim, m_session, m_values, row);
    if (!out.refusal.isEmpty()) {
        (void)platform::MsgBox(out.refusal, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return out;
    }
    if (!out.toggled)
        return out;
    g.setRedraw(false);
    m_session.NoCellEvents = true;
    g.removeRows(row + 1, int(out.removed));
    if (out.inserted > 0) {
        g.insertEmptyRows(row + 1, int(out.inserted));
        for (int r = row + 1; r <= row + int(out.inserted); ++r)
            writeRow(r);
    }
    writeRow(row);
    g.setRow(row);
    g.setCol(col::Name);
    m_session.NoCellEvents = false;
    g.setRedraw(true);
    placeRowMarker();
    return out;
}

void frmAOIfv::paintRow(int row)
{
    // The usage of the item a deeper row belongs to is the nearest level-1 row's.
    platform::FlexGrid &g = *MSFlexGrid1;
    QString usage;
    for (int r = row; r >= 1; --r) {
        const QString mark = g.TextMatrix(r, col::Mark);
        if (mark.startsWith(u'1') || mark.isEmpty()) {
            usage = g.TextMatrix(r, col::Usage);
            break;
        }
    }
    const Repaint repaint = repaintOf(m_session.context, factsOfCells(cellsOf(g, row), usage));
    if (repaint.value)
        g.setTextMatrix(row, col::Value, *repaint.value);
    if (repaint.style)
        g.setTextMatrix(row, col::Style, *repaint.style);
    const auto &colours = repaint.colours;
    for (int c = 0; c <= col::Filler; ++c) {
        platform::FlexGrid::CellFormat format{colours[std::size_t(c)], kTextColour, -1, QPixmap(),
                                              platform::FlexGrid::AlignLeftCenter};
        if (c == col::Value || c == col::ForceMask)
            format.alignment = platform::FlexGrid::AlignRightCenter;
        if (c == col::Name) {
            // The expander stays; only the editors' buttons of columns 5 and 7 go.
            g.setRow(row);
            g.setCol(c);
            format.picture = g.CellPicture();
        }
        g.setCellFormatAt(row, c, format);
    }
}

void frmAOIfv::ResetCellColors()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    g.setRedraw(false);
    m_session.NoCellEvents = true;
    const int top = g.TopRow(), row = g.Row(), left = g.LeftCol(), column = g.Col();
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRow(r);
        g.setCol(0);
        if (g.CellBackColor() == 1)
            continue; // a highlighted row keeps its colours
        paintRow(r);
    }
    g.setLeftCol(left);
    g.setCol(column);
    g.setTopRow(top);
    g.setRow(row);
    m_session.NoCellEvents = false;
    g.setRedraw(true);
}

void frmAOIfv::SortOnColumn()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    if (g.Rows() <= 1)
        return;
    // A selection is of rows by their place; the sort moves them.
    ClearHighlight();
    m_gridState.resetSelection();
    // What the grid shows is sorted, opened rows included, each row's cells
    // and formats moving with it.
    MonitorGrid &model = m_session.grid;
    // While the model matches the grid row for row, its rows keep their tree
    // data (path, state) and take the cells as the grid shows them now.
    std::vector<MonitorRow> kept;
    if (int(model.rows.size()) == g.Rows() - 1)
        kept = std::move(model.rows);
    model.rows.clear();
    QString usage;
    std::vector<std::vector<platform::FlexGrid::CellFormat>> formats;
    for (int r = 1; r < g.Rows(); ++r) {
        const auto cells = cellsOf(g, r);
        MonitorRow row = rowOfCells(cells, usage);
        if (!kept.empty()) {
            MonitorRow tree = std::move(kept[std::size_t(r - 1)]);
            tree.text = cells;
            row = std::move(tree);
        }
        if (row.level <= 1)
            usage = row.itemUsage;
        row.windowRow = r;
        model.rows.push_back(row);
        std::vector<platform::FlexGrid::CellFormat> rowFormats;
        m_session.NoCellEvents = true;
        for (int c = 0; c < col::Count; ++c) {
            g.setRow(r);
            g.setCol(c);
            rowFormats.push_back({g.CellBackColor(), g.CellForeColor(), g.CellAlignment(), g.CellPicture(),
                                  g.CellPictureAlignment()});
        }
        m_session.NoCellEvents = false;
        formats.push_back(std::move(rowFormats));
    }
    aoimonitor::SortOnColumn(m_session);
    g.setRedraw(false);
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
        const int r = int(i) + 1;
        const MonitorRow &row = model.rows[i];
        for (int c = 0; c < col::Count; ++c) {
            g.setTextMatrix(r, c, row.text[std::size_t(c)]);
            g.setCellFormatAt(r, c, formats[std::size_t(row.windowRow - 1)][std::size_t(c)]);
        }
    }
    m_session.NoCellEvents = true;
    g.setRow(1);
    g.setCol(0);
    g.setColSel(col::Count - 1);
    m_session.NoCellEvents = false;
    g.setRedraw(true);
}

void frmAOIfv::MSFlexGrid1_DblClick()
{
    const int clicked = m_session.ClickedCol;
    if (clicked == 0 || clicked == col::Value || clicked == col::ForceMask)
        return;
    if (!m_session.HeaderClicked)
        return;
    m_session.HeaderClicked = false;
    SortOnColumn();
}

RefreshOutcome frmAOIfv::UpdateAOIfvValue()
{
    GridRows rows(*MSFlexGrid1);
    return aoimonitor::UpdateAOIfvValue(m_sim, m_session, m_values, rows, m_host.dataContextShown());
}

bool frmAOIfv::showDefault(const QString &rowName, const QString &value)
{
    if (!m_session.context.definition)
        return false;
    platform::FlexGrid &g = *MSFlexGrid1;
    const QString wanted = rowName.trimmed();
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, col::Name).trimmed() != wanted)
            continue;
        if (g.TextMatrix(r, col::Value) == kStructured)
            return false;
        g.setTextMatrix(r, col::Value,
                        aoimonitor::ShowValue(value, g.TextMatrix(r, col::Style), g.TextMatrix(r, col::DataType)));
        return true;
    }
    return false;
}

void frmAOIfv::HideTextEditors()
{
    // A refill drops what an open editor holds; its row may be gone.
    if (m_edit.isOpen())
        (void)m_edit.cancel();
    txtDefault->hide();
}

void frmAOIfv::HideListEditors()
{
    if (m_edit.isOpen())
        (void)m_edit.cancel();
    cmbStyle->hide();
    txtDescription->hide();
}

void frmAOIfv::SaveTabStops()
{
    SavedTabStops = aoi::tabStopsOf(m_controls);
}

void frmAOIfv::ClearTabStops()
{
    aoi::clearTabStops(m_controls);
}

void frmAOIfv::RestoreTabStops()
{
    aoi::restoreTabStops(m_controls, SavedTabStops);
}

void frmAOIfv::placeRowMarker()
{
    // The controller decides where the marker goes; drawMarkers draws it.
    m_gridController->placeNewRowMarker();
}

void frmAOIfv::layOut()
{
    aoi::layOutTagTabPane(*this, *MSFlexGrid1, *SSTab3);
}

void frmAOIfv::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size places the grid and the tab strip again; the rows stay.
    layOut();
    drawMarkers();
}

} // namespace varnholt
