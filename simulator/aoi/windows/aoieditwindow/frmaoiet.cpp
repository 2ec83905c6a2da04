#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/checkrefusal.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "platform/images/images.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoieteditors.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "simulator/aoi/windows/aoiwindow/tagtabpane.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCursor>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QTimer>

#include <utility>

namespace varnholt {

using namespace aoiedit;
using platform::FlexGrid;

namespace {

// Where a row marker's menu opens: the release's place within the marker,
// moved by this much from the form's top-left corner (750 and 150 twips).
constexpr int kMarkerMenuOffsetX = 750 / platform::FlexGrid::TwipsPerPixel;
constexpr int kMarkerMenuOffsetY = 150 / platform::FlexGrid::TwipsPerPixel;

std::array<QString, col::Count> cellsOf(const FlexGrid &g, int row)
{
    std::array<QString, col::Count> cells;
    for (int c = 0; c < col::Count; ++c)
        cells[std::size_t(c)] = g.TextMatrix(row, c);
    return cells;
}

QLabel *markerLabel(QWidget *parent, const char *name, const QPixmap &picture)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(picture);
    label->resize(picture.size());
    // A press on a marker is a press on the row header under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

} // namespace

frmAOIet::frmAOIet(Simulator &sim, EditSession &session, AOIEditHost &host, QWidget *parent)
    : QWidget(parent), m_sim(sim), m_session(session), m_host(host)
{
    setObjectName(QStringLiteral("frmAOIet"));
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGridColor(kSilver);
    SSTab3 = aoi::makeTagTabStrip(*this);
    QWidget *viewport = MSFlexGrid1->viewport();
    picDark = markerLabel(viewport, "picDark", platform::images::rowMarker(platform::images::RowMarker::CurrentRow));
    using platform::images::PencilLook;
    pic0032 = markerLabel(viewport, "pic0032", platform::images::newRowPencil(PencilLook::Plain));
    pic0032D = markerLabel(viewport, "pic0032D", platform::images::newRowPencil(PencilLook::Current));
    pic0032B = markerLabel(viewport, "pic0032B", platform::images::newRowPencil(PencilLook::Selected));
    txtGetName = new QLineEdit(this);
    txtGetName->setObjectName(QStringLiteral("txtGetName"));
    cmbUsage = new QComboBox(this);
    cmbUsage->setObjectName(QStringLiteral("cmbUsage"));
    txtDataType = new QLineEdit(this);
    txtDataType->setObjectName(QStringLiteral("txtDataType"));
    cmbStyle = new QComboBox(this);
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    txtDescription = new platform::TextBox(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    for (QLineEdit *edit : {txtGetName, txtDataType})
        edit->setTextMargins(3, 0, 3, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{txtGetName, cmbUsage, txtDataType, cmbStyle, txtDescription,
                                                      txtSearch})
        w->hide();
    // The control order the tab stops are saved in: creation order.
    m_controls = {MSFlexGrid1, SSTab3, txtGetName, cmbUsage, txtDataType, cmbStyle, txtDescription, txtSearch};
    m_controller = std::make_unique<aoi::MemberGridController>(aoi::kAOIEditProfile, *MSFlexGrid1, m_selection);
    m_controller->setOwner(this);
    wireMenus();
    wireFindOverlay();
    connectGrid();
    connectEditors();
    SetUpGrid();
    // Hooked once every control is in place: the wheel over any of them is
    // routed as this pane's.
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

frmAOIet::~frmAOIet()
{
    // The editors' filter and the grid's handlers go before the widgets,
    // whose destruction sends them focus events.
    MSFlexGrid1->disconnect(this);
    delete m_editorWidgets;
    m_editorWidgets = nullptr;
}

void frmAOIet::connectGrid()
{
    aoi::GridView view;
    view.editMenuState = [this](const QString &context) { m_host.editMenuContext(context); };
    view.markersChanged = [this] { markersFromController(); };
    view.repaint = [this] { ResetCellColors(); };
    // A character typed on the grid that opens an editor (or a usage or
    // style cell typed on) marks the definition window at once, before
    // anything is stored.
    view.markChanged = [this](bool) {
        if (aoiedit::EditCommitViews *views = m_host.commitViews())
            views->markDefinitionChanged();
    };
    view.copyDrop = [this] { copyDrop(); };
    view.toScreen = [this](int x, int y) {
        return MSFlexGrid1->viewport()->mapToGlobal(QPoint(x / FlexGrid::TwipsPerPixel, y / FlexGrid::TwipsPerPixel));
    };
    m_controller->setView(view);
    connect(MSFlexGrid1, &FlexGrid::MouseDown, this, &frmAOIet::MSFlexGrid1_MouseDown);
    connect(MSFlexGrid1, &FlexGrid::MouseUp, this, &frmAOIet::MSFlexGrid1_MouseUp);
    connect(MSFlexGrid1, &FlexGrid::Click, this, &frmAOIet::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &FlexGrid::EnterCell, this, &frmAOIet::MSFlexGrid1_EnterCell);
    connect(MSFlexGrid1, &FlexGrid::LeaveCell, this, &frmAOIet::MSFlexGrid1_LeaveCell);
    connect(MSFlexGrid1, &FlexGrid::Scroll, this, &frmAOIet::MSFlexGrid1_Scroll);
    connect(MSFlexGrid1, &FlexGrid::GotFocus, this, [this] { m_controller->GotFocus(); });
    connect(SSTab3, &platform::TabStrip::click, this, &frmAOIet::SSTab3_Click);
    // The view taking the focus gives the Edit menu its items; a tab change
    // that shows it sets the tag views' items after that.
    watchPaneFocus(*this, [this] { m_host.editMenuContext(kPaneFocusState); }, nullptr);
}

void frmAOIet::connectEditors()
{
    m_cellEditors = std::make_unique<aoi::CellEditorController>(*m_controller, *m_controller, m_sim.Types);
    m_cellEditors->setOwner(this);
    AOIEditEditors::Hooks hooks;
    hooks.editMenuState = [this](const QString &context) { m_host.editMenuContext(context); };
    hooks.markChanged = [this] {
        if (aoiedit::EditCommitViews *views = m_host.commitViews())
            views->markDefinitionChanged();
    };
    hooks.views = [this] { return m_host.commitViews(); };
    hooks.gridMenu = [this](int row, int col) {
        // A right release on an editor: the menu of the editor's row, named
        // and enabled for that row as a release on its cell makes it.
        m_session.MouseRow = row;
        m_session.MouseCol = col;
        prepareRowMenu(row);
        ShowGridMenu(row, col);
    };
    hooks.stored = [this] { scheduleRefill(); };
    hooks.pasteRows = [this] { return pasteRowsFromEmptyNewName(); };
    hooks.closed = [this] {
        if (m_refillOwed) {
            m_refillOwed = false;
            scheduleRefill();
        }
    };
    m_editorWidgets = new AOIEditEditors(m_sim, m_session, *m_cellEditors, *MSFlexGrid1, this,
                                         {txtGetName, cmbUsage, txtDataType, nullptr, cmbStyle, txtDescription},
                                         std::move(hooks));
    m_cellEditors->setView(m_editorWidgets);
    m_cellEditors->setCommitter(m_editorWidgets);
    m_controller->setEditors(m_cellEditors.get());
    FlexGrid *g = MSFlexGrid1;
    connect(g, &FlexGrid::MouseMove, this,
            [this](int button, int shift, int x, int y) { m_controller->MouseMove(button, shift, x, y); });
    connect(g, &FlexGrid::KeyDown, this, [this](int &key, int shift) { m_controller->KeyDown(key, shift); });
    connect(g, &FlexGrid::KeyPress, this, [this](int &ascii) {
        m_controller->KeyPress(ascii, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    connect(g, &FlexGrid::RowColChange, this, [this] { m_controller->RowColChange(); });
    connect(g, &FlexGrid::LostFocus, this, [this] {
        // The focus went to one of the grid's own editors.
        if (m_cellEditors->isOpen())
            return;
        if (!m_controller->LostFocus())
            MSFlexGrid1->setFocus();
    });
}

void frmAOIet::scheduleRefill()
{
    // The grid is filled again once the commit that stored has ended (it
    // still writes its cell and moves the current cell).
    if (m_refillPending)
        return;
    m_refillPending = true;
    QTimer::singleShot(0, this, [this] { refillAfterCommit(); });
}

void frmAOIet::showExpandersOfTypes()
{
    FlexGrid &g = *MSFlexGrid1;
    for (std::size_t i = 0; i < m_session.rows.size() && int(i) + 1 < g.Rows() - 1; ++i) {
        EditGridRow &row = m_session.rows[i];
        const int r = int(i) + 1;
        // An open row keeps its rows below until the fill (they may stand
        // above the open editor's row).
        if (row.level != 1 || row.open || row.name() != g.TextMatrix(r, col::Name).trimmed())
            continue;
        const QString shown = g.TextMatrix(r, col::DataType).trimmed();
        const bool opens = shown != u"BOOL" && shown != u"REAL";
        if (opens == row.opens)
            continue;
        row.text[col::DataType] = shown;
        row.opens = opens;
        deriveTreeCells(row);
        g.setTextMatrix(r, col::Mark, row.text[col::Mark]);
        const auto colours = rowColours(factsOfCells(cellsOf(g, r)), m_session.readOnly());
        g.setCellFormatAt(r, col::Name, {colours[col::Name], kTextColour, -1,
                                         platform::images::picturePixmap(row.picture), FlexGrid::AlignLeftCenter});
    }
}

void frmAOIet::refillAfterCommit()
{
    m_refillPending = false;
    if (m_cellEditors->isOpen()) {
        // An editor is open (another one, or a list gone on to the next
        // row): the fill would close it, so it waits for the editor to close.
        // A type stored meanwhile shows at once whether its row opens.
        m_refillOwed = true;
        showExpandersOfTypes();
        return;
    }
    m_refillOwed = false;
    FlexGrid &g = *MSFlexGrid1;
    const int column = g.Col();
    const bool onNewRow = g.Row() == g.Rows() - 1;
    m_session.ClickedOnTag = g.TextMatrix(g.Row(), col::Name).trimmed();
    const int top = g.TopRow();
    // The rows the student opened, outer ones first, are opened again.
    QStringList opened;
    for (const EditGridRow &row : m_session.rows)
        if (row.opens && row.open)
            opened << row.path;
    PrepareAOI();
    reopenRows(opened);
    aoi::InternalMoveGuard guard(m_selection.InternalMove);
    if (onNewRow)
        g.setRow(g.Rows() - 1);
    g.setCol(column);
    if (g.RowIsVisible(g.Row()))
        g.setTopRow(std::min(top, g.Rows() - 1));
    m_controller->placeNewRowMarker();
}

void frmAOIet::reopenRows(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    FlexGrid &g = *MSFlexGrid1;
    for (const QString &path : paths)
        for (std::size_t i = 0; i < m_session.rows.size(); ++i)
            if (m_session.rows[i].path == path) {
                if (m_session.rows[i].opens && !m_session.rows[i].open)
                    (void)toggleRow(int(i) + 1);
                break;
            }
    // The row asked for stands where the openings moved it.
    const QString current = m_session.ClickedOnTag.trimmed();
    for (int r = 1; r < g.Rows() - 1; ++r)
        if (g.TextMatrix(r, col::Name).trimmed() == current) {
            aoi::InternalMoveGuard guard(m_selection.InternalMove);
            g.setRow(r);
            break;
        }
}

MenuRow frmAOIet::menuRow(int row) const
{
    const FlexGrid &g = *MSFlexGrid1;
    MenuRow r;
    r.name = g.TextMatrix(row, col::Name).trimmed();
    r.dataType = g.TextMatrix(row, col::DataType).trimmed();
    r.newRowLine = row == g.Rows() - 1;
    r.levelOne = g.TextMatrix(row, col::Mark).contains(u'1');
    r.clipboardHolds = m_sim.Types.AOIParsClip.size() > 1;
    QString base = r.dataType;
    if (const qsizetype bracket = base.indexOf(u'['); bracket >= 0)
        base.truncate(bracket);
    // Spelled exactly as the instruction or the data type is, as the
    // command that opens its editor looks it up; a data type of the file
    // being imported counts.
    if (IsAOI(m_sim.Types, base))
        r.typeKind = MenuRow::TypeKind::Instruction;
    else if (UDTExists(m_sim.Types, base))
        r.typeKind = MenuRow::TypeKind::DataType;
    return r;
}

frmAOIet::MarkerHit frmAOIet::markerAt(QPoint viewportPos) const
{
    if (picDark->isVisibleTo(MSFlexGrid1) && picDark->geometry().contains(viewportPos))
        return MarkerHit::CurrentRow;
    for (const QLabel *pencil : {pic0032, pic0032D, pic0032B})
        if (pencil->isVisibleTo(MSFlexGrid1) && pencil->geometry().contains(viewportPos))
            return MarkerHit::NewRow;
    return MarkerHit::None;
}

QPoint frmAOIet::markerCornerAt(QPoint viewportPos) const
{
    for (const QLabel *marker : {picDark, pic0032, pic0032D, pic0032B})
        if (marker->isVisibleTo(MSFlexGrid1) && marker->geometry().contains(viewportPos))
            return marker->geometry().topLeft();
    return {};
}

void frmAOIet::releaseForMenu(int row, int col, MarkerHit marker, QPoint inMarker)
{
    FlexGrid &g = *MSFlexGrid1;
    m_session.MouseRow = row;
    m_session.MouseCol = col;
    if (row == 0 && col == 0)
        return;
    if (row == 0) {
        m_host.editMenuContext(QStringLiteral("TopCorner"));
        {
            aoi::InternalMoveGuard guard(m_selection.InternalMove);
            g.setRow(0);
            g.setCol(col);
        }
        ShowGridMenu(0, col);
        return;
    }
    // The menu names the row it acts on and its type, whether it opens from
    // the row header or a data cell: its commands act on the clicked row.
    if (col == 0 && marker != MarkerHit::None) {
        // A marker's menu drops the selection its press made; the new-row
        // pencil is hidden while its menu is open.
        m_host.editMenuContext(QStringLiteral("SelRow"));
        m_markerMenu = marker;
        ClearHighlight();
        drawMarkers();
        prepareMarkerMenu(row, marker);
        ShowGridMenuAt(row, 0, inMarker + QPoint(kMarkerMenuOffsetX, kMarkerMenuOffsetY));
        m_markerMenu = MarkerHit::None;
        if (marker == MarkerHit::NewRow) {
            drawMarkers();
            g.setTopRow(g.TopRow() + 1);
        }
        return;
    }
    prepareRowMenu(row);
    if (col == 0) {
        m_host.editMenuContext(QStringLiteral("SelRow"));
        // The row the menu names is the one its Cut, Copy and Delete act on.
        m_controller->selectFromRowHeader(row);
        ShowGridMenu(row, 0);
        return;
    }
    HideTextEditors();
    HideListEditors();
    g.setRow(row);
    g.setCol(col);
    m_host.editMenuContext(QStringLiteral("MSFG1"));
    ShowGridMenu(row, col);
    // A release on the new-row line brings the row below it into view.
    if (row == g.Rows() - 1)
        g.setTopRow(g.TopRow() + 1);
}

void frmAOIet::ShowGridMenuAt(int row, int col, QPoint formPoint)
{
    m_session.MenuType = menuTypeFor(row, col, m_session.MenuType);
    if (const auto choice = platform::showPopup(m_rowMenu, mapToGlobal(formPoint), this); choice && m_menuCommands)
        m_menuCommands(choice->menu, choice->index);
}

void frmAOIet::ShowGridMenu(int row, int col)
{
    // The row menu shows as its caller prepared it (prepareRowMenu); only
    // the column menu's check marks are read here, from the widths.
    m_session.MenuType = menuTypeFor(row, col, m_session.MenuType);
    std::optional<platform::PopupChoice> choice;
    if (row != 0) {
        choice = platform::showPopup(m_rowMenu, QCursor::pos(), this);
    } else {
        std::array<int, 5> widths{};
        for (int k = 0; k < 5; ++k)
            widths[std::size_t(k)] = MSFlexGrid1->ColWidth(k + 1);
        choice = platform::showPopup(columnMenu(widths), QCursor::pos(), this);
    }
    if (choice && m_menuCommands)
        m_menuCommands(choice->menu, choice->index);
}

void frmAOIet::Form_Load()
{
    txtSearch->hide();
    m_host.closeTagViews();
    m_host.unloadOtherPanes();
    SetUpGrid();
    layOut();
    cmbStyle->clear();
    cmbStyle->addItems({QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                        QStringLiteral("Hex"), QStringLiteral("Float"), QStringLiteral("Exponential"),
                        QStringLiteral("ASCII")});
    m_loading = true;
    platform::checkFixedKey(SSTab3->select(QStringLiteral("Edit")));
    m_loading = false;
    // The selector lists the instruction found now; a name no record holds
    // leaves it as it was, and the refill then shows an empty grid.
    m_host.showDataContext(AOIIndexOf(m_sim.Types, m_session.NameComingIn), !m_session.DontShowDCYet);
    PrepareAOI();
}

void frmAOIet::takeDataContext(const QString &scope)
{
    m_session.NameComingIn = scope;
    PrepareAOI();
    MSFlexGrid1->setFocus();
}

void frmAOIet::PrepareAOI()
{
    m_refillOwed = false; // this fill is the one a closing editor would ask for
    m_cellEditors->reset();
    HideTextEditors();
    HideListEditors();
    SaveTabStops();
    cmbUsage->setCurrentIndex(cmbUsage->count() > 0 ? 0 : -1);
    m_controller->ClearHighlight();
    m_selection.resetSelection();
    m_selection.AnchorRow = 0;
    const int current = aoiedit::PrepareAOI(m_sim.Types, m_session);
    m_cellEditors->setDefinition(aoiedit::definitionName(m_sim.Types, m_session));
    copyRows();
    FlexGrid &g = *MSFlexGrid1;
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setCol(col::Name);
        g.setRow(current);
        // A row asked for that lies out of view comes to the top; an empty
        // ClickedOnTag leaves the view where the fill put it.
        if (!m_session.ClickedOnTag.trimmed().isEmpty() && !g.RowIsVisible(current))
            g.setTopRow(current);
    }
    g.setFocusRect(FlexGrid::FocusRectHeavy);
    m_controller->placeNewRowMarker();
}

void frmAOIet::SetUpGrid()
{
    HideTextEditors();
    HideListEditors();
    FlexGrid &g = *MSFlexGrid1;
    aoi::InternalMoveGuard guard(m_selection.InternalMove);
    g.setRedraw(false);
    g.setRows(1);
    g.setCols(col::Count);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRows(2);
    g.Clear();
    for (int c = 0; c < col::Count; ++c) {
        g.setColWidth(c, columnWidths()[std::size_t(c)]);
        g.setTextMatrix(0, c, headerCaptions()[std::size_t(c)]);
    }
    g.setRowHeightMin(kRowHeightPx * FlexGrid::TwipsPerPixel);
    g.setScrollTrack(true);
    g.setFillStyle(FlexGrid::FillRepeat);
    g.setFocusRect(FlexGrid::FocusRectHeavy);
    g.setBackColorSel(kHighlight);
    g.setForeColorSel(kWhite);
    m_session.PasteRow = 1;
    g.setRedraw(true);
}

void frmAOIet::copyRows()
{
    FlexGrid &g = *MSFlexGrid1;
    aoi::InternalMoveGuard guard(m_selection.InternalMove);
    g.setRedraw(false);
    g.setRows(1);
    // The header row, the data rows and the new-row line last.
    g.setRows(int(m_session.rows.size()) + 2);
    for (int c = 0; c < col::Count; ++c)
        g.setCellFormatAt(0, c, {kSilver, kTextColour, -1, QPixmap(), FlexGrid::AlignLeftCenter});
    for (std::size_t i = 0; i < m_session.rows.size(); ++i)
        writeRow(int(i) + 1);
    paintRow(g.Rows() - 1);
    g.setRedraw(true);
}

void frmAOIet::writeRow(int r)
{
    FlexGrid &g = *MSFlexGrid1;
    const EditGridRow &row = m_session.rows[std::size_t(r - 1)];
    for (int c = 0; c < col::Count; ++c)
        g.setTextMatrix(r, c, row.text[std::size_t(c)]);
    const auto colours = rowColours(factsOf(row), m_session.readOnly());
    for (int c = 0; c < col::Count; ++c) {
        FlexGrid::CellFormat format{colours[std::size_t(c)], kTextColour, -1, QPixmap(), FlexGrid::AlignLeftCenter};
        if (c == col::Name)
            format.picture = platform::images::picturePixmap(row.picture);
        g.setCellFormatAt(r, c, format);
    }
}

void frmAOIet::paintRow(int r)
{
    FlexGrid &g = *MSFlexGrid1;
    // The fill's colours: a cell on which no editor opens stays grey.
    const auto colours = rowColours(factsOfCells(cellsOf(g, r)), m_session.readOnly());
    // The expander stays; the editors' buttons of columns 2 to 5 go.
    const QPixmap expander = r - 1 < int(m_session.rows.size())
                                 ? platform::images::picturePixmap(m_session.rows[std::size_t(r - 1)].picture)
                                 : QPixmap();
    for (int c = 0; c < col::Count; ++c) {
        FlexGrid::CellFormat format{colours[std::size_t(c)], kTextColour, -1, QPixmap(), FlexGrid::AlignLeftCenter};
        if (c == col::Name)
            format.picture = expander;
        g.setCellFormatAt(r, c, format);
    }
}

void frmAOIet::ResetCellColors()
{
    FlexGrid &g = *MSFlexGrid1;
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    aoi::InternalMoveGuard guard(m_selection.InternalMove);
    const int top = g.TopRow(), row = g.Row(), left = g.LeftCol(), column = g.Col();
    // The new-row line too: the shared clear of a row selection paints
    // through the last row, and this gives that line its own look back.
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRow(r);
        g.setCol(0);
        if (g.CellBackColor() == kHighlight)
            continue; // a selected row keeps its colours
        paintRow(r);
    }
    g.setLeftCol(left);
    g.setCol(column);
    g.setTopRow(top);
    g.setRow(row);
    g.setRedraw(redraw);
    // After a press on the new-row line the row below it comes into view.
    if (m_session.MouseRow + 1 == g.Rows())
        g.setTopRow(g.TopRow() + 1);
}

void frmAOIet::SortOnColumn()
{
    FlexGrid &g = *MSFlexGrid1;
    if (g.Rows() <= 2)
        return;
    m_controller->ClearHighlight();
    aoiedit::SortOnColumn(m_session);
    copyRows();
    aoi::InternalMoveGuard guard(m_selection.InternalMove);
    g.setRow(1);
    g.setCol(0);
    g.setColSel(col::Count - 1);
}

void frmAOIet::ClearHighlight()
{
    m_controller->ClearHighlight();
}

void frmAOIet::MSFlexGrid1_MouseDown(int button, int shift, int x, int y)
{
    FlexGrid &g = *MSFlexGrid1;
    txtSearch->hide();
    // A refused press whose release a message box took never ended: this
    // press is a new one, and its release opens what it should.
    m_refusedPress = false;
    // The press on a marker selects its row and so hides the marker; its
    // release still opens the marker's menu.
    const QPoint pressed{x / FlexGrid::TwipsPerPixel, y / FlexGrid::TwipsPerPixel};
    m_pressedMarker = markerAt(pressed);
    m_pressedMarkerCorner = markerCornerAt(pressed);
    m_session.MouseRow = g.MouseRow();
    m_session.MouseCol = g.MouseCol();
    HideTextEditors();
    HideListEditors();
    if (refuseLeavingBegunRow() || keepRefusedEditor())
        return;
    m_host.pressedName(m_session.MouseRow == 0 ? QStringLiteral("Name")
                                               : g.TextMatrix(m_session.MouseRow, col::Name).trimmed());
    const aoi::GridEditingState &sel = m_selection;
    const bool selectionShown = sel.RowMarked || sel.RowsMarked || sel.ColMarked || sel.AllMarked;
    m_controller->MouseDown(button, shift, x, y);
    // A press on the new-row line that ends a selection brings the row
    // below it into view, where the grid can scroll.
    if (selectionShown && m_session.MouseRow == g.Rows() - 1 && m_session.MouseCol > 0) {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setTopRow(g.TopRow() + 1);
    }
    if (m_session.MouseRow < 1 || m_session.MouseCol != col::Name)
        return;
    // A press from the Name cell's left edge to the right edge of its
    // picture, by the picture's true width, lands on the expander.
    ExpanderHit = aoi::pictureHit(x, g.CellLeft(), g.CellPicture().width());
    g.setCol(col::Usage);
}

bool frmAOIet::refuseLeavingBegunRow()
{
    // A row begun by a usage, type or style choice is not stored until it
    // has a name: a press elsewhere would leave it behind, shown but never
    // kept. The student is told and taken back to the editor that began
    // it, on that row (a row begun by its name goes back to its name).
    const int begun = m_selection.NewRowBegun ? m_controller->begunRow() : 0;
    if (begun == 0 || m_session.MouseRow == begun)
        return false;
    m_refusedPress = true;
    FlexGrid &g = *MSFlexGrid1;
    int column = m_selection.BegunColumn;
    aoi::CellEditor editor = aoi::CellEditor::Name;
    if (column == col::Usage)
        editor = aoi::CellEditor::Usage;
    else if (column == col::DataType)
        editor = aoi::CellEditor::DataType;
    else if (column == col::Style)
        editor = aoi::CellEditor::Style;
    else
        column = col::Name;
    // The press made its cell current already: that cell is left (its
    // button glyph goes) and the markers follow the begun row.
    m_controller->clearPicker(m_session.MouseRow, m_session.MouseCol);
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setRow(begun);
        g.setCol(column);
    }
    m_controller->placeNewRowMarker();
    const auto reopen = [&] {
        m_cellEditors->open({aoi::GridKind::AOIEdit, editor, begun, column, g.TextMatrix(begun, column), false});
    };
    // A text editor first, so that the focus comes back to it when the box
    // closes; a list after the box, which would close its dropped list.
    if (editor == aoi::CellEditor::Name || editor == aoi::CellEditor::DataType)
        reopen();
    aoi::showCheckRefusal(QStringLiteral("Failed to create a new tag. Name is invalid."), aoi::kTopicCreate, this);
    if (editor == aoi::CellEditor::Usage || editor == aoi::CellEditor::Style)
        reopen();
    return true;
}

bool frmAOIet::keepRefusedEditor()
{
    // An editor whose text the press could not store stays open, and the
    // message said why: the press is refused, so the pressed row gets no
    // current cell and no list button, and its release opens nothing.
    if (!m_cellEditors->holdsRefusedText())
        return false;
    QWidget *editor = m_editorWidgets->widget(m_cellEditors->kind());
    if (!editor || !editor->isVisible())
        return false;
    m_refusedPress = true;
    m_controller->clearPicker(m_session.MouseRow, m_session.MouseCol);
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        MSFlexGrid1->setRow(m_cellEditors->row());
        MSFlexGrid1->setCol(m_cellEditors->column());
    }
    m_controller->placeNewRowMarker();
    editor->setFocus();
    return true;
}

void frmAOIet::MSFlexGrid1_MouseUp(int button, int shift, int x, int y)
{
    // The release of a press refused above opens nothing; the editor it
    // took the student back to keeps the focus.
    if (std::exchange(m_refusedPress, false)) {
        if (m_cellEditors->isOpen())
            if (QWidget *editor = m_editorWidgets->widget(m_cellEditors->kind()); editor && editor->isVisible())
                editor->setFocus();
        return;
    }
    // A header press's selection ends at its release; what a release opens
    // on a cell (the editors, the menus) belongs to the view's editing work.
    // A left release on a cell opens that column's editor (the
    // controller's release); the right button shows the menus.
    if (button != 2) {
        m_controller->MouseUp(button, shift, x, y);
        return;
    }
    const QPoint released{x / FlexGrid::TwipsPerPixel, y / FlexGrid::TwipsPerPixel};
    releaseForMenu(MSFlexGrid1->MouseRow(), MSFlexGrid1->MouseCol(), std::exchange(m_pressedMarker, MarkerHit::None),
                   released - m_pressedMarkerCorner);
}

void frmAOIet::MSFlexGrid1_Click()
{
    FlexGrid &g = *MSFlexGrid1;
    const bool hit = ExpanderHit;
    ExpanderHit = false;
    if (!hit)
        return;
    const ToggleOutcome out = toggleRow(g.Row());
    if (!out.nothingBelow.isEmpty())
        (void)platform::MsgBox(out.nothingBelow, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

ToggleOutcome frmAOIet::toggleRow(int row)
{
    FlexGrid &g = *MSFlexGrid1;
    const ToggleOutcome out = aoiedit::toggleRow(m_sim.Types, m_session, row);
    if (!out.refusal.isEmpty()) {
        (void)platform::MsgBox(out.refusal, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return out;
    }
    if (!out.toggled)
        return out;
    txtGetName->hide();
    const int column = g.Col();
    {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setRedraw(false);
        g.removeRows(row + 1, int(out.removed));
        if (out.inserted > 0) {
            g.insertEmptyRows(row + 1, int(out.inserted));
            for (int r = row + 1; r <= row + int(out.inserted); ++r)
                writeRow(r);
        }
        writeRow(row);
        g.setRow(row);
        g.setCol(column);
        g.setRedraw(true);
    }
    MSFlexGrid1_EnterCell();
    return out;
}

void frmAOIet::MSFlexGrid1_EnterCell()
{
    if (m_selection.InternalMove)
        return;
    FlexGrid &g = *MSFlexGrid1;
    g.setFocusRect(g.Col() == 0 ? FlexGrid::FocusRectNone : FlexGrid::FocusRectHeavy);
    EntryFacts facts;
    facts.rows = g.Rows();
    facts.currentRow = g.Row();
    facts.topRow = g.TopRow();
    facts.anchorRow = m_selection.AnchorRow;
    facts.rowSelected = m_selection.RowMarked;
    facts.rangeSelected = m_selection.RowsMarked;
    facts.lastRowVisible = g.RowIsVisible(g.Rows() - 1);
    facts.rowsInView = RowsInView();
    const EntryMarkers m = enterCellMarkers(facts);
    if (m.whiteCurrentCell) {
        aoi::InternalMoveGuard guard(m_selection.InternalMove);
        g.setCellBackColor(kWhite);
        g.setCellForeColor(kTextColour);
    }
    m_pencil = m.pencil;
    if (!m.keepDark)
        m_darkRow = m.darkRow;
    drawMarkers();
}

void frmAOIet::MSFlexGrid1_LeaveCell()
{
    m_controller->LeaveCell();
}

void frmAOIet::MSFlexGrid1_Scroll()
{
    m_cellEditors->scrolled(aoi::GridKind::AOIEdit);
    // The markers follow their rows; the new-row line's pencil shows only
    // while that line is in view.
    m_controller->placeNewRowMarker();
}

void frmAOIet::markersFromController()
{
    const aoi::MarkerState &m = m_controller->markers();
    m_darkRow = m.currentRow;
    switch (m.newRow) {
    case aoi::NewRowMarker::None: m_pencil = NewRowPencil::None; break;
    case aoi::NewRowMarker::Plain: m_pencil = NewRowPencil::Plain; break;
    case aoi::NewRowMarker::Current: m_pencil = NewRowPencil::Current; break;
    case aoi::NewRowMarker::Marked: m_pencil = NewRowPencil::Selected; break;
    }
    drawMarkers();
}

void frmAOIet::drawMarkers()
{
    // Each marker lies 4 pixels right of and below the top-left corner of
    // the row-header cell it marks, and only while that row is in view.
    const FlexGrid &g = *MSFlexGrid1;
    const int x = g.ColPos(0) / FlexGrid::TwipsPerPixel + 4;
    const auto top = [&g](int row) { return g.RowPos(row) / FlexGrid::TwipsPerPixel + 4; };
    const int last = g.Rows() - 1;
    const bool dark = m_darkRow > 0 && m_darkRow < last && g.RowIsVisible(m_darkRow);
    picDark->setVisible(dark);
    if (dark)
        picDark->move(x, top(m_darkRow));
    for (QLabel *pencil : {pic0032, pic0032D, pic0032B})
        pencil->hide();
    if (m_pencil != NewRowPencil::None && m_markerMenu != MarkerHit::NewRow && g.RowIsVisible(last)) {
        QLabel &shown = newRowMarker(m_pencil);
        shown.move(x, top(last));
        shown.show();
        shown.raise();
    }
}

QLabel &frmAOIet::newRowMarker(NewRowPencil look) const
{
    switch (look) {
    case NewRowPencil::Current: return *pic0032D;
    case NewRowPencil::Selected: return *pic0032B;
    case NewRowPencil::Plain:
    case NewRowPencil::None: break;
    }
    return *pic0032;
}

NewRowPencil frmAOIet::shownPencil() const
{
    if (pic0032->isVisibleTo(MSFlexGrid1))
        return NewRowPencil::Plain;
    if (pic0032D->isVisibleTo(MSFlexGrid1))
        return NewRowPencil::Current;
    if (pic0032B->isVisibleTo(MSFlexGrid1))
        return NewRowPencil::Selected;
    return NewRowPencil::None;
}

int frmAOIet::RowsInView() const
{
    return aoiedit::RowsInView(MSFlexGrid1->height());
}

void frmAOIet::SSTab3_Click()
{
    if (m_loading)
        return;
    if (m_skipNextClick) {
        m_skipNextClick = false;
        return;
    }
    const FlexGrid &g = *MSFlexGrid1;
    const bool toMonitor = SSTab3->selectedIndex() == 1;
    // The host may unload this window on the way: nothing of it is used after.
    const QString name = g.TextMatrix(g.Row(), col::Name).trimmed();
    m_host.tabSwitched(toMonitor, m_session.NameComingIn, name);
}

void frmAOIet::hideIdleEditor(QWidget *w)
{
    // The open editor is the controller's to close: it commits or, refused,
    // stays on the screen with its text. Hidden behind its back it would
    // come back later over its old row with that text.
    if (m_cellEditors && m_cellEditors->isOpen() && m_editorWidgets
        && m_editorWidgets->widget(m_cellEditors->kind()) == w)
        return;
    w->hide();
}

void frmAOIet::HideTextEditors()
{
    hideIdleEditor(txtGetName);
    hideIdleEditor(txtDataType);
}

void frmAOIet::HideListEditors()
{
    hideIdleEditor(cmbUsage);
    hideIdleEditor(cmbStyle);
    hideIdleEditor(txtDescription);
}

void frmAOIet::HideAllEditors()
{
    picDark->hide();
    HideTextEditors();
    HideListEditors();
}

void frmAOIet::SaveTabStops()
{
    TabStops = aoi::tabStopsOf(m_controls);
}

void frmAOIet::ClearTabStops()
{
    aoi::clearTabStops(m_controls);
}

void frmAOIet::RestoreTabStops()
{
    aoi::restoreTabStops(m_controls, TabStops);
}

void frmAOIet::layOut()
{
    aoi::layOutTagTabPane(*this, *MSFlexGrid1, *SSTab3);
}

void frmAOIet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size places the grid and the tab strip again; the rows stay.
    layOut();
    drawMarkers();
}

} // namespace varnholt
