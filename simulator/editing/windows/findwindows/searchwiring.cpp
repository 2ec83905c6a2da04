#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "platform/controls/statusbar.h"
#include "platform/controls/toolbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/edit/editsession.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "platform/controls/flexgrid.h"
#include "simulator/state/organizertree.h"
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
#include <QToolBar>

#include <algorithm>

namespace varnholt {

namespace {

// Every item but the separators.
bool itemAvailable(int index)
{
    return index != 4 && index != 6 && index != 9 && index >= 0 && index <= 11;
}

} // namespace

SearchWiring::SearchWiring(Simulator &sim, std::unique_ptr<SearchWiringHost> host)
    : QObject(&host->mainWindow()), m_sim(sim), m_host(std::move(host))
{
    buildMenu();
    buildBox();
}

void SearchWiring::buildMenu()
{
    // The menu stands before Logic when that menu is there already.
    QMenuBar *bar = m_host->mainWindow().menuBar();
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
        const int index = item.index;
        connect(action, &QAction::triggered, this, [this, index] { run(index); });
    }
}

void SearchWiring::buildBox()
{
    // The box stands in the standard toolbar's gap between Redo and Find
    // Previous; without that toolbar it is a child of the window.
    auto *toolbar = m_host->mainWindow().findChild<platform::Toolbar *>(QStringLiteral("Toolbar1"));
    int gap = 0;
    for (int i = 1; toolbar && i <= toolbar->count() && !gap; ++i)
        if (toolbar->button(i)->style == platform::ButtonStyle::Placeholder)
            gap = i;
    m_combo = new QComboBox(gap ? static_cast<QWidget *>(toolbar) : &m_host->mainWindow());
    m_combo->setObjectName(QStringLiteral("Combo5"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // What the student types is what is searched and what the box keeps:
    // a completer would fill in an earlier text, or take its case, unasked.
    m_combo->setCompleter(nullptr);
    m_combo->setToolTip(QStringLiteral("Find"));
    m_boxEdit = m_combo->lineEdit();
    // The box, not its line edit, holds the focus while the student types:
    // it hands each key straight to the line edit, past the line edit's
    // filters, so Enter and Escape are taken where they arrive.
    m_combo->installEventFilter(this);
    m_boxEdit->installEventFilter(this);
    if (gap) {
        const QRect r = toolbar->buttonRect(gap);
        const int height = std::min(m_combo->sizeHint().height(), toolbar->sizeHint().height());
        m_combo->setGeometry(r.x(), (toolbar->sizeHint().height() - height) / 2, r.width(), height);
        m_combo->show();
    } else if (auto *bar = m_host->mainWindow().findChild<QToolBar *>(QStringLiteral("StandardToolbar"))) {
        m_combo->setMinimumWidth(140);
        bar->addWidget(m_combo);
    }
}

void SearchWiring::syncBox()
{
    const QStringList &lines = m_sim.Search.History.boxLines();
    for (int i = m_combo->count(); i < lines.size(); ++i)
        m_combo->addItem(lines[i]);
    m_combo->setEditText(m_sim.Search.History.boxText());
}

void SearchWiring::run(int index)
{
    m_sim.Search.History.setBoxText(m_combo->currentText());
    mnu_Search(m_sim, *this, index);
    syncBox();
}

bool SearchWiring::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: the box sends other events while it is being destroyed.
    if (event->type() == QEvent::KeyPress && (watched == m_boxEdit || watched == m_combo)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_sim.Search.History.setBoxText(m_combo->currentText());
            FindFromSearchBox(m_sim, *this, Direction::Down);
            syncBox();
            return true; // the Enter adds nothing to the box
        }
        if (key == Qt::Key_Escape) {
            m_host->mainWindow().close(); // the window's close path, with its save and quit prompts
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool SearchWiring::organizerVisible() const
{
    return m_host->organizerVisible();
}

SearchViews SearchWiring::views() const
{
    SearchViews v;
    v.etVisible = m_host->editTagsShown();
    v.fvVisible = m_host->monitorShown();
    v.aoiFvOpen = m_host->aoiMonitorOpen();
    v.aoiEtOpen = m_host->aoiEditOpen();
    v.aoiVisible = m_host->aoiMonitorShown() || m_host->aoiEditShown();
    v.ladderVisible = m_host->ladderView().picLadder().isVisible();
    v.operandTextHighlight = !highlightedOperand().isEmpty();
    return v;
}

QString SearchWiring::highlightedOperand() const
{
    // The operand the selection marks: a box line's operand rectangle, or
    // the name of a contact, coil or branch element; the entry box, while
    // it is open, holds the operand being typed.
    const OperandEntryBox &box = m_host->ladderView().operandEditing().box();
    if (box.isOpen())
        return box.text();
    const LadderMarks &marks = m_sim.LadderView.Marks;
    if (marks.ParamRectLeft > 0 && marks.ParamRectTop > 0 && marks.ParamRectEnd > 0)
        return m_sim.LadderLine.ParamSelText;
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
    if (v.aoiEtOpen)
        aoi = m_host->aoiEditSession().NameComingIn;
    else if (v.aoiFvOpen)
        aoi = m_host->aoiMonitorSession().NameComingIn;
    m_host->showGoToDialog(start.request, aoi);
}

void SearchWiring::showCrossRef(const CrossRefStart &start)
{
    m_host->showCrossRefPane(start);
}

GoToSources SearchWiring::goToSources() const
{
    GoToSources s;
    if (m_host->monitorShown()) {
        const platform::FlexGrid *grid = m_host->fv().monitorGrid;
        if (grid)
            s.fvGridTag = grid->TextMatrix(grid->Row(), 1);
    }
    if (const frmAOIfv *aoi = m_host->aoiMonitorPane()) {
        const platform::FlexGrid &grid = aoi->grid();
        s.aoiFvGridTag = grid.TextMatrix(grid.Row(), 1);
    }
    if (const frmAOIet *aoi = m_host->aoiEditPane()) {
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
    const int index = m_host->organizerSelectedIndex();
    if (index < 0)
        return std::nullopt;
    const auto &nodes = m_host->organizerModel().nodes();
    const OrgNode &n = nodes[std::size_t(index)];
    CrossRefNode c{n.kind, n.text, n.owner, {}};
    if (n.parent >= 0)
        c.parentKey = nodes[std::size_t(n.parent)].key;
    return c;
}

ClickedTags SearchWiring::clickedTags() const
{
    return {m_sim.ClickedOnTag, m_host->aoiMonitorOpen() ? m_host->aoiMonitorSession().ClickedOnTag : QString(),
            m_host->aoiEditOpen() ? m_host->aoiEditSession().ClickedOnTag : QString()};
}

QString SearchWiring::scopeText() const
{
    return m_sim.COTree.TagScopeText;
}

QString SearchWiring::currentInstr() const
{
    return m_host->ladderView().selectedMnemonic();
}

void SearchWiring::OpenRout()
{
    m_host->setHourglass(true);
    m_host->OpenRout();
    m_host->setHourglass(false);
}

void SearchWiring::ClearSelMarks()
{
    varnholt::ClearSelMarks(&m_host->ladderView().picture(), m_sim.LadderView.Marks);
}

void SearchWiring::ClearParam()
{
    m_host->ladderView().ClearParam();
}

void SearchWiring::ShowParamSel(int rung, int elem)
{
    // The element is selected (and scrolled into view) as a click on it
    // would; in a box the line that holds the text found is outlined, not
    // the line the click point falls on.
    const int line = m_sim.LadderLine.ParamSel;
    MouseUpTheSel(rung, elem);
    const LadderState &lad = m_sim.Routines;
    if (elem <= 0 || lad.RungSel != rung || lad.InstrSel != elem)
        return;
    const QString element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    if (!ladder::IsItBox(elementMnemonic(element)))
        return;
    // The search names the operand by its place in the element (0 the
    // mnemonic); the box shows it on the line whose slot gives that text.
    int boxLine = 0;
    const QStringList operands = splitOperands(elementOperandList(element));
    if (line >= 1 && line <= operands.size()) {
        m_host->ladderView().SplitInstr(lad.ProgNo, lad.RoutNo, rung, elem);
        const CurrentInstruction &ci = m_sim.LadderView.Instr;
        const QString &found = operands[line - 1];
        for (int n = 1; n < int(ci.ParamSlots.size()); ++n) {
            const QString &slot = ci.ParamSlots[std::size_t(n)];
            if (!slot.startsWith(u'H') && !slot.isEmpty() && ladder::ReturnParam(ci, slot) == found) {
                boxLine = n;
                break;
            }
        }
    }
    m_host->ladderView().ShowParamSel(rung, elem, boxLine);
}

void SearchWiring::showStatusText(const QString &text)
{
    platform::StatusBar &bar = m_host->mainStatusBar();
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(text);
}

void SearchWiring::clearSearchNotice()
{
    platform::StatusBar &bar = m_host->mainStatusBar();
    if (bar.style() == platform::StatusBarStyle::Simple && isSearchNotice(bar.simpleText()))
        bar.setStyle(platform::StatusBarStyle::Normal);
}

void SearchWiring::openRoutine(const QString &program, const QString &routine)
{
    m_host->openRoutine(program, routine);
}

void SearchWiring::MouseUpTheSel(int rung, int elem)
{
    m_host->MouseUpTheSel(rung, elem);
}

void SearchWiring::showBrowseLogicForNode()
{
    const int index = m_host->organizerClickedIndex();
    if (index < 0) {
        showBrowseLogic({}, {});
        return;
    }
    const OrgNode &n = m_host->organizerModel().nodes()[std::size_t(index)];
    switch (n.kind) {
    case OrgKind::Program: showBrowseLogic(n.text, {}); break;
    case OrgKind::Routine: showBrowseLogic(n.owner, n.text); break;
    case OrgKind::AOIRoutine:
        showBrowseLogic({}, QStringLiteral("AOI_") + n.owner + u'_' + n.text);
        break;
    case OrgKind::AOI: showBrowseLogic({}, {}).selectInstruction(n.text); break;
    default: showBrowseLogic({}, {}); break;
    }
}

void SearchWiring::closeWindows()
{
    if (m_browse)
        m_browse->close();
    if (m_results)
        m_results->close();
    for (const QPointer<FindReplaceDialog> &d : m_dialogs)
        if (d)
            d->close();
}

frmBrows &SearchWiring::showBrowseLogic(const QString &program, const QString &routine)
{
    if (!m_browse)
        m_browse = new frmBrows(m_sim, *this, &m_host->mainWindow());
    if (!program.isEmpty() || !routine.isEmpty())
        m_browse->selectRoutine(program, routine);
    m_browse->show();
    m_browse->raise();
    m_browse->activateWindow();
    return *m_browse;
}

} // namespace varnholt
