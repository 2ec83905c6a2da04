/*
 * Builds the Search menu and the find box on the toolbar and runs the searches they start. A menu
 * item or an Enter in the box first stores the typed text in the shared search history, then calls
 * the search code with this object as its host, and last refreshes the box from the history. The
 * search code calls back for the facts it needs (views, grid rows, the marked operand, the
 * organizer's node) and for its effects, such as opening a routine or selecting a hit. Those
 * effects go through the main window's access object and the simulator state.
 */
#include "simulator/app/mainwindow/searchwiring.h"

#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"

#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/app/mainwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/mainlayout.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "platform/controls/flexgrid.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/views/searchview.h"

#include <QMainWindow>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

namespace varnholt {

namespace {

// Every item but the separators.
bool itemAvailable(int index)
{
    // An index outside 0 to 11 is refused too: 3 gives true, 4 and 12 give false.
    return index != 4 && index != 6 && index != 9 && index >= 0 && index <= 11;
}

} // namespace

// The main window is the QObject parent, so it deletes this object when it is itself destroyed.
SearchWiring::SearchWiring(Simulator &sim, MainWindowAccess &window) : QObject(&window.mainWindow()), m_sim(sim), m_window(window)
{
    buildMenu();
    buildBox();
}

void SearchWiring::buildMenu()
{
    // The menu stands before Logic when that menu is there already.
    QMenuBar *bar = m_window.mainWindow().menuBar();
    // Stays null when there is no Logic menu, and insertMenu then puts Search at the end of the
    // bar.
    QAction *before = nullptr;
    for (QAction *a : bar->actions())
        if (a->text() == QLatin1String("&Logic"))
            before = a;
    m_menu = new QMenu(QStringLiteral("&Search"), bar);
    bar->insertMenu(before, m_menu);
    m_menu->setObjectName(QStringLiteral("menuSearch"));
    for (const SearchItem &item : searchItems()) {
        if (QLatin1String(item.caption) == QLatin1String("-")) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QStringLiteral("mnu_Search_%1").arg(item.index));
        action->setProperty("itemIndex", item.index);
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(itemAvailable(item.index));
        // A copy, so that the lambda holds the number itself and not a reference into the loop.
        const int index = item.index;
        connect(action, &QAction::triggered, this, [this, index] { run(index); });
    }
}

void SearchWiring::buildBox()
{
    m_combo = new QComboBox(&m_window.mainWindow());
    m_combo->setObjectName(QStringLiteral("Combo5"));
    m_combo->setEditable(true);
    // Enter adds no typed text to the list by itself; the lines come from the search history
    // through syncBox.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setToolTip(QStringLiteral("Find"));
    m_combo->setMinimumWidth(140);
    // The line edit exists only once the combo is editable, so setEditable(true) must come first.
    m_boxEdit = m_combo->lineEdit();
    // The box, not its line edit, holds the focus while the student types:
    // it hands each key straight to the line edit, past the line edit's
    // filters, so Enter and Escape are taken where they arrive.
    m_combo->installEventFilter(this);
    m_boxEdit->installEventFilter(this);
    if (auto *bar = m_window.mainWindow().findChild<QToolBar *>(QStringLiteral("StandardToolbar")))
        bar->addWidget(m_combo);
}

// Adds just the history lines past the box's own count: with 2 items and 3 lines, only lines[2] is
// added. This relies on the history growing at its end, since the items already there are not
// compared.
void SearchWiring::syncBox()
{
    const QStringList &lines = m_sim.Search.History.boxLines();
    for (int i = m_combo->count(); i < lines.size(); ++i)
        m_combo->addItem(lines[i]);
    // Set last, because adding the first item to an empty combo can change the text in its edit
    // line.
    m_combo->setEditText(m_sim.Search.History.boxText());
}

void SearchWiring::run(int index)
{
    // The search reads the history and not the combo, so the typed text has to be stored before
    // the call. The search may change the history in turn, hence the refresh after it.
    m_sim.Search.History.setBoxText(m_combo->currentText());
    mnu_Search(m_sim, *this, index);
    syncBox();
}

bool SearchWiring::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: the box sends other events while it is being destroyed.
    if (event->type() == QEvent::KeyPress && (watched == m_boxEdit || watched == m_combo)) {
        // Both watched objects can see the same key. Returning true at the first one stops it
        // there, so one Enter runs one search.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_sim.Search.History.setBoxText(m_combo->currentText());
            FindFromSearchBox(m_sim, *this, Direction::Down);
            syncBox();
            return true; // the Enter adds nothing to the box
        }
        if (key == Qt::Key_Escape) {
            m_window.mainWindow().close(); // the window's close path, with its save and quit prompts
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool SearchWiring::organizerVisible() const
{
    return m_window.organizer().isVisible();
}

SearchViews SearchWiring::views() const
{
    SearchViews v;
    v.etVisible = m_window.editTagsShown();
    v.fvVisible = m_window.monitorShown();
    v.aoiFvOpen = m_window.aoiMonitor().isOpen();
    v.aoiEtOpen = m_window.aoiEdit().isOpen();
    // Open and shown are separate answers from the wirings: a view can count as open above without
    // making this true.
    v.aoiVisible = m_window.aoiMonitor().isShown() || m_window.aoiEdit().isShown();
    v.ladderVisible = m_window.ladderView().picLadder().isVisible();
    v.operandTextHighlight = !highlightedOperand().isEmpty();
    return v;
}

QString SearchWiring::highlightedOperand() const
{
    // The operand the selection marks: a box line's operand rectangle, or
    // the name of a contact, coil or branch element; the entry box, while
    // it is open, holds the operand being typed.
    const OperandEntryBox &box = m_window.ladderView().operandEditing().box();
    // The order decides when several apply: the open entry box first, then the operand rectangle,
    // then a name mark, else an empty string.
    if (box.isOpen())
        return box.text();
    const LadderMarks &marks = m_sim.LadderView.Marks;
    // All three values must be above 0. With Left 40, Top 0 and End 90 there is no operand
    // rectangle, and the name marks are tried.
    if (marks.ParamRectLeft > 0 && marks.ParamRectTop > 0 && marks.ParamRectEnd > 0)
        return m_sim.LadderLine.ParamSelText;
    // The mark only tells that a name is marked; the text itself comes from LadderLine.
    for (const DrawnMark &mark : marks.drawn)
        if (mark.kind == MarkKind::NameBox)
            return m_sim.LadderLine.ClickedOnName2;
    return {};
}

void SearchWiring::focusSearchBox()
{
    m_combo->setFocus();
}

void SearchWiring::showGoTo(const SearchGoTo &start)
{
    // Over an instruction's view the name is that instruction's, as the
    // view's own Go To passes it; every other start clears AOIToUse.
    const SearchViews v = views();
    QString aoi;
    // The edit view goes first, so it names the instruction when both views are open. With neither
    // open the name stays empty.
    if (v.aoiEtOpen)
        aoi = m_window.aoiEdit().session().NameComingIn;
    else if (v.aoiFvOpen)
        aoi = m_window.aoiMonitor().session().NameComingIn;
    m_window.crossRef().showGoTo(start.request, aoi);
}

void SearchWiring::showCrossRef(const CrossRefStart &start)
{
    m_window.crossRef().showCrossRef(start);
}

GoToSources SearchWiring::goToSources() const
{
    // A source whose view is not there keeps its empty default. Each grid gives the tag of its
    // current row.
    GoToSources s;
    if (m_window.monitorShown()) {
        const platform::FlexGrid *grid = m_window.fv().monitorGrid;
        if (grid)
            s.fvGridTag = grid->TextMatrix(grid->Row(), 1);
    }
    if (const frmAOIfv *aoi = m_window.aoiMonitor().pane()) {
        const platform::FlexGrid &grid = aoi->grid();
        s.aoiFvGridTag = grid.TextMatrix(grid.Row(), 1);
    }
    if (const frmAOIet *aoi = m_window.aoiEdit().pane()) {
        const platform::FlexGrid &grid = aoi->grid();
        s.aoiEtGridTag = grid.TextMatrix(grid.Row(), aoiedit::col::Name);
    }
    s.latestRout = m_sim.Routines.Organizer.LatestRout;
    s.rungSel = m_sim.Routines.RungSel;
    s.txtLabel = highlightedOperand();
    return s;
}

std::optional<CrossRefNode> SearchWiring::selectedNode() const
{
    frmCOTree &org = m_window.organizer();
    const int index = org.modelIndex(org.organizerTree().selectedNode());
    // No usable node is selected; the index must not reach nodes[] below.
    if (index < 0)
        return std::nullopt;
    const auto &nodes = org.model().nodes();
    const OrgNode &n = nodes[std::size_t(index)];
    CrossRefNode c{n.kind, n.text, n.owner, {}};
    // A top node has no parent, and its parentKey stays empty.
    if (n.parent >= 0)
        c.parentKey = nodes[std::size_t(n.parent)].key;
    return c;
}

ClickedTags SearchWiring::clickedTags() const
{
    AOIMonitorWiring &aoi = m_window.aoiMonitor();
    AOIEditWiring &edit = m_window.aoiEdit();
    // The fields are filled by position: main window, monitor view, edit view. A session is read
    // only while its view is open, so a closed view gives an empty string.
    return {m_sim.ClickedOnTag, aoi.isOpen() ? aoi.session().ClickedOnTag : QString(),
            edit.isOpen() ? edit.session().ClickedOnTag : QString()};
}

QString SearchWiring::scopeText() const
{
    // This is the stored text, not the one the free function scopeText works out from
    // ProgTagsVisible.
    return m_sim.COTree.TagScopeText;
}

QString SearchWiring::currentInstr() const
{
    return m_window.ladderView().selectedMnemonic();
}

void SearchWiring::OpenRout()
{
    m_window.setHourglass(true);
    varnholt::OpenRout(m_sim, m_window.routineWindow());
    m_window.setHourglass(false);
}

void SearchWiring::ClearSelMarks()
{
    varnholt::ClearSelMarks(&m_window.ladderView().picture(), m_sim.LadderView.Marks);
}

void SearchWiring::ClearParam()
{
    m_window.ladderView().ClearParam();
}

void SearchWiring::ShowParamSel(int rung, int elem)
{
    // A marked operand takes the same path as a found element, so this also stores the selection
    // and may scroll.
    MouseUpTheSel(rung, elem);
}

void SearchWiring::showStatusText(const QString &text)
{
    platform::StatusBar &bar = m_window.mainStatusBar();
    // Nothing here switches the bar back to its former style.
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(text);
}

void SearchWiring::openRoutine(const QString &program, const QString &routine)
{
    m_window.openRoutine(program, routine);
}

void SearchWiring::MouseUpTheSel(int rung, int elem)
{
    LadderView &view = m_window.ladderView();
    QScrollBar &scroll = *view.picLadder().verticalScrollBar();
    // Worked out for the bar's present value, so the selection is made before the bar moves. The
    // bar stays put when scrollTo is empty.
    const FoundSelection found = foundSelection(m_sim.LadderView.Posns, rung, elem, scroll.value(), scroll.maximum(),
                                                view.picLadder().viewport()->height());
    m_sim.Routines.RungSel = found.RungSel;
    m_sim.Routines.InstrSel = elem;
    // The host's method of the same name calls selectUpper here; the steps around it are the same
    // in both.
    view.selectAsClick(found.point.x(), found.point.y(), m_window.editTagsShown() || m_window.monitorShown());
    if (found.scrollTo)
        scroll.setValue(*found.scrollTo);
}

void SearchWiring::showBrowseLogicForNode()
{
    frmCOTree &org = m_window.organizer();
    const int index = org.modelIndex(org.NodeClicked());
    if (index < 0) {
        showBrowseLogic({}, {});
        return;
    }
    const OrgNode &n = org.model().nodes()[std::size_t(index)];
    switch (n.kind) {
    case OrgKind::Program: showBrowseLogic(n.text, {}); break;
    case OrgKind::Routine: showBrowseLogic(n.owner, n.text); break;
    case OrgKind::AOIRoutine:
        // An instruction's routine is looked up under a joined name and no program: routine Logic
        // of instruction Motor becomes AOI_Motor_Logic.
        showBrowseLogic({}, QStringLiteral("AOI_") + n.owner + u'_' + n.text);
        break;
    default: showBrowseLogic({}, {}); break;
    }
}

frmBrows &SearchWiring::showBrowseLogic(const QString &program, const QString &routine)
{
    // Created at the first call with the main window as parent, then used again while the pointer
    // is set.
    if (!m_browse)
        m_browse = new frmBrows(m_sim, *this, &m_window.mainWindow());
    // With both names empty the window keeps the selection it has. A program alone is enough to
    // select.
    if (!program.isEmpty() || !routine.isEmpty())
        m_browse->selectRoutine(program, routine);
    m_browse->show();
    // show() does not bring forward a window that is already visible, so it is raised and
    // activated as well.
    m_browse->raise();
    m_browse->activateWindow();
    return *m_browse;
}

} // namespace varnholt
