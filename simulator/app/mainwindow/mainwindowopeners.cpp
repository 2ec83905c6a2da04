// The windows the main window opens for the others: the member dialogs'
// hooks, the organizer's openers, the Cross Reference pane and the Go To
// dialog, the ladder's keys and its context menus' windows, and what the
// features' windows ask of it (FeatureWindow). The PID Setup windows, the
// trend windows, the quick trend, the data type editor and the Add-On
// Instruction Definition window are the features' openers, reached by kind
// through the feature registry.
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/treeview.h"
#include "platform/forms/descendantfilter.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderkeysview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/editrouter.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/app/mainwindow/ladderhooks.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/ticks.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace varnholt {

void frmVarnholt::expandWholeOrganizer()
{
    m_organizer->expandAll();
}

aoi::MemberDialogHooks frmVarnholt::aoiMemberHooks()
{
    aoi::MemberDialogHooks hooks;
    hooks.viewsChanged = [this](const QString &aoi) { showAOIViewsAgain(aoi); };
    hooks.memberCreated = [this](const QString &) { reloadInstructionDefinition(); };
    hooks.focusLadder = [this] { focusLadder(); };
    return hooks;
}

void frmVarnholt::reloadInstructionDefinition()
{
    (void)aoi::reloadAOIDefinition(m_forms);
}

void frmVarnholt::showAOIViewsAgain(const QString &aoi)
{
    if (m_organizer)
        m_organizer->showInstructionAgain(aoi);
    if (m_aoiMonitor->isShown())
        m_aoiMonitor->open(aoi);
    // The Edit Tags tab reloads on the same row.
    if (m_aoiEdit->isShown()) {
        const platform::FlexGrid &grid = m_aoiEdit->pane()->grid();
        m_aoiEdit->open(aoi, grid.TextMatrix(grid.Row(), aoiedit::col::Name).trimmed());
    }
}

void frmVarnholt::installCrossRefOpeners()
{
    auto &ladder = static_cast<LadderWindowHooks &>(*m_ladderHooks);
    ladder.crossRef = [this](int type, const QString &name) { m_crossRef->showLadderCrossRef(type, name); };
    ladder.goToDialog = [this](const editor::GoToRequest &request) { m_crossRef->showGoTo(request); };
    // A JSR calls a routine of its own program: the program on view.
    ladder.editRoutine = [this](const QString &routine) { openRoutine(LookUpPN4(m_sim), routine); };
    ladder.editRoutineProperties = [this](const QString &routine) {
        OrgRequest request;
        request.cmd = OrgCommand::RoutineProps;
        request.name = routine;
        request.program = LookUpPN4(m_sim);
        // Opened to rename the called routine: a typed name replaces the old one.
        request.selectName = true;
        organizerHooks().show(request);
    };
    m_crossRef->monitorTag = [this](const QString &tag) { monitorFromLadder(tag); };
    m_crossRef->editTag = [this](const QString &tag) { editFromCrossRef(tag); };
    m_crossRef->memberHooks = [this] { return aoiMemberHooks(); };
    m_organizerWiring->hooks.setCrossRef([this](const OrgRequest &request) { m_crossRef->showNodeCrossRef(request); },
                                         [this] { m_crossRef->closeCrossRef(); });
}

namespace {

// A shown docked pane (an instruction tag tab) that holds the control.
bool shownPaneHolds(const QWidget *pane, const QWidget *receiver)
{
    return pane && receiver && pane->isVisible() && (pane == receiver || pane->isAncestorOf(receiver));
}

} // namespace

void frmVarnholt::installLadderKeys()
{
    m_ladderKeys = new LadderKeysView(m_sim, *m_ladderView);
    m_ladderKeys->setStatusBar(m_statusBar);
    m_ladderKeys->setCloseWindows([this] { UnloadAllForms(); });
    m_ladderKeys->setInstrHelp([this] {
        editor::HelpViews views;
        views.monitorShown = FVVisible;
        views.tagEditorShown = ETVisible;
        m_ladderView->DoInstrHelp(views);
    });
    // Ctrl+Alt+Shift+F5 and F10, which no menu shows, for scripted sessions:
    // open a project and run it; quit. Neither asks anything: the changes of
    // the project open are given up, as the one pressing them means.
    m_ladderKeys->setTestShortcuts(
        [this] {
            if (!m_fileCommands)
                return;
            m_sim.Lifecycle.SkipSavePrompt = true;
            // A running project is stopped first and the chosen one opens
            // when its scan has ended: only then is there a project to run.
            const auto run = [this] {
                Wait500ms();
                if (m_sim.ProjectLoaded && m_lifecycle)
                    m_lifecycle->LoadAutoAndRun();
            };
            if (!m_fileCommands->OpenThen(run))
                run();
        },
        [this] {
            if (m_fileCommands)
                (void)m_fileCommands->Exit(true);
            else
                close();
        });
    static_cast<LadderWindowHooks &>(*m_ladderHooks).editRungComment = [this] { m_ladderKeys->EditRungComment(); };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).openQuickTrend = [this](const QString &tag, const QString &scope) {
        showQuickTrend(tag, scope);
    };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).editMemberProperties = [this](const QString &operand) {
        const auto member = instructionMemberOf(m_sim, m_sim.Routines.Organizer.LatestRout, operand);
        if (member)
            (void)openMemberProperties(m_forms, m_sim, this, *member, aoiMemberHooks());
        return member.has_value();
    };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).findAll = [this](const QString &name) {
        m_search->findAllRoutines(name);
    };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).newAOI = [this](QWidget *over) {
        OrgRequest request;
        request.cmd = OrgCommand::NewAOI;
        request.over = over;
        m_organizerWiring->hooks.show(request);
    };
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        if (m.kind == platform::KeyMessage::Kind::Down && runMenuKey(m)) {
            m.keyCode = 0;
            return;
        }
        // A menu bar holds the keys after its menu was closed with Escape:
        // its arrows walk the menus and its Escape leaves the bar and gives
        // the keys back to the control that had them. None of them reaches
        // the ladder's handling, whose Escape would close the instruction's
        // tag view under the menu.
        if (qobject_cast<const QMenuBar *>(m.receiver)
            && (m.shift & (platform::keys::ShiftMask | platform::keys::CtrlMask | platform::keys::AltMask))
                   != (platform::keys::ShiftMask | platform::keys::CtrlMask | platform::keys::AltMask))
            return;
        // The docked tag views close their own cell editors on Escape and the
        // organizer its property windows; the ladder's Escape (close every
        // window, drop the entry) is not theirs.
        if (m.keyCode == platform::keys::Escape && handlesItsOwnEscape(m.receiver))
            return;
        // A box the student types into outside the ladder (the toolbar's
        // search box, a tag view's cell editor) keeps its keys: its arrows,
        // Enter and Home never move or open the ladder's selection. The
        // window-wide Ctrl+Alt+Shift keys still reach the ladder's handling,
        // and so does F1: help for the selection whatever has the focus (the
        // ladder's F1 opens help and passes the key on to the box).
        constexpr int allModifiers = platform::keys::ShiftMask | platform::keys::CtrlMask | platform::keys::AltMask;
        if (typesTextOutsideLadder(m.receiver) && (m.shift & allModifiers) != allModifiers
            && m.keyCode != platform::keys::F1)
            return;
        // The organizer's keys are its own: after a click on a node its
        // arrows move its selection, never the ladder's.
        if (inOrganizer(m.receiver) && (m.shift & allModifiers) != allModifiers)
            return;
        // The data-context selector's arrows pick its entries, not rungs.
        if (m_aoiMonitor && m_aoiMonitor->selectorHolds(m.receiver))
            return;
        // An instruction's Parameters and Local Tags view lies over the
        // ladder: its grid moves its own current cell on the arrows and the
        // page keys, and none of its keys moves the ladder's selection.
        const bool onInstructionTagTab = (m_aoiMonitor && shownPaneHolds(m_aoiMonitor->pane(), m.receiver))
                                         || (m_aoiEdit && shownPaneHolds(m_aoiEdit->pane(), m.receiver));
        if (onInstructionTagTab && (m.shift & allModifiers) != allModifiers)
            return;
        // So does a docked tag view's grid: its arrows, Home, End and page
        // keys move its current cell, never the hidden ladder's selection.
        if (inDockedTagView(m.receiver) && (m.shift & allModifiers) != allModifiers)
            return;
        m_ladderKeys->KeyDown(m);
    });
    installTagViewKeysFirst();
}

namespace {

// A control the student types into: its keys (Del, Ctrl+X ...) are its own.
bool typesText(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(w);
    return combo && combo->isEditable();
}

// A key a docked tag view's row menu shows (an instruction tag tab's among
// them) is the view's (and one the organizer's clicked node's menu shows is
// the organizer's), even where a main menu takes the same key as its
// shortcut (the Search menu's Ctrl+E and Ctrl+G): the shortcut is
// overridden, so the key reaches the key preview, which runs the current
// row's entry.
class TagViewKeysFirst : public platform::DescendantFilter {
public:
    TagViewKeysFirst(QWidget &window, std::function<bool(const QWidget *, const QString &)> claims)
        : DescendantFilter(window), m_claims(std::move(claims))
    {
    }

protected:
    bool filterEvent(QWidget *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString hint =
            platform::keys::menuKeyText(platform::keys::windowsCode(key->key()), platform::keys::shiftMask(key->modifiers()));
        if (hint.isEmpty() || !m_claims(receiver, hint))
            return false;
        event->accept();
        return true;
    }

private:
    std::function<bool(const QWidget *, const QString &)> m_claims;
};

} // namespace

bool frmVarnholt::inOrganizer(const QWidget *receiver) const
{
    return receiver && m_organizer && (receiver == m_organizer || m_organizer->isAncestorOf(receiver));
}

bool frmVarnholt::inDockedTagView(const QWidget *receiver) const
{
    for (DockedTagView *view : {m_et, m_fvPane.get()})
        if (view && shownPaneHolds(&view->view(), receiver))
            return true;
    return false;
}

bool frmVarnholt::typesTextOutsideLadder(const QWidget *receiver) const
{
    if (!receiver || !typesText(receiver))
        return false;
    return !m_ladderView || (receiver != m_ladderView && !m_ladderView->isAncestorOf(receiver));
}

void frmVarnholt::installTagViewKeysFirst()
{
    new TagViewKeysFirst(*this, [this](const QWidget *receiver, const QString &key) { // owned by the window
        return tagViewShowsKey(receiver, key) || organizerShowsKey(receiver, key);
    });
}

bool frmVarnholt::organizerShowsKey(const QWidget *receiver, const QString &key) const
{
    if (!receiver || !m_organizer || !m_organizer->commands() || typesText(receiver))
        return false;
    const QWidget &tree = m_organizer->organizerTree();
    if (&tree != receiver && !tree.isAncestorOf(receiver))
        return false;
    return m_organizer->commands()->showsKey(key);
}

bool frmVarnholt::tagViewShowsKey(const QWidget *receiver, const QString &key) const
{
    if (!receiver || typesText(receiver) || key == u"F1" || key == u"Enter")
        return false;
    for (DockedTagView *view : {m_et, m_fvPane.get()}) {
        if (!view || !view->view().isVisible())
            continue;
        if (&view->view() == receiver || view->view().isAncestorOf(receiver))
            return view->showsKey(key);
    }
    // The instruction tag tabs' grids, docked over the ladder area.
    return (m_aoiMonitor && m_aoiMonitor->showsKey(receiver, key)) || (m_aoiEdit && m_aoiEdit->showsKey(receiver, key));
}

bool frmVarnholt::runMenuKey(const platform::KeyMessage &m)
{
    const QString key = platform::keys::menuKeyText(m.keyCode, m.shift);
    // F1 and Enter are the ladder's own keys and the grids'.
    if (key.isEmpty() || key == u"F1" || key == u"Enter" || !m.receiver || typesText(m.receiver))
        return false;
    const auto holds = [&m](const QWidget &pane) { return &pane == m.receiver || pane.isAncestorOf(m.receiver); };
    bool inView = false;
    if (m_ladderView && m_ladderView->isVisible() && holds(*m_ladderView)) {
        // Del on a branch mark is the Edit menu's Delete Ladder Element, the
        // item the menu bar shows beside it: the branch is cut. The branch
        // end's own Delete Branch, which empties the clipboard, is chosen
        // from its menu.
        const bool editMenus = key == u"Del" && m_editCommands->deletesOnItsOwn();
        if (!editMenus && m_ladderView->runKey(key))
            return true;
        inView = true;
    }
    for (DockedTagView *view : {m_et, m_fvPane.get()}) {
        if (!view || !view->view().isVisible() || !holds(view->view()))
            continue;
        if (view->runKey(key))
            return true;
        inView = true;
    }
    if ((m_aoiMonitor && m_aoiMonitor->runKey(m.receiver, key)) || (m_aoiEdit && m_aoiEdit->runKey(m.receiver, key)))
        return true;
    // Elsewhere (the organizer, the toolbar) only the Edit menu's keys that
    // act on no selection: undo and redo, the organizer node's properties.
    if (!inView && key != u"Ctrl+Z" && key != u"Ctrl+Y" && key != u"Alt+Enter")
        return false;
    for (QAction *item : m_editMenu->actions()) {
        if (item->isSeparator() || item->menu() || !item->isVisible() || item->text().section(u'\t', 1) != key)
            continue;
        // A greyed item takes its key and does nothing.
        if (item->isEnabled())
            item->trigger();
        return true;
    }
    return false;
}

bool frmVarnholt::handlesItsOwnEscape(const QWidget *receiver) const
{
    if (!receiver)
        return false;
    const auto holds = [receiver](const QWidget &pane) { return &pane == receiver || pane.isAncestorOf(receiver); };
    for (DockedTagView *view : {m_et, m_fvPane.get()})
        if (view && holds(view->view()))
            return true;
    // Escape in the toolbar's search box is the box's: it closes the window
    // through its close path and its questions.
    if (m_search && holds(m_search->searchBox()))
        return true;
    // The instruction's Parameters and Local Tags view: its grid swallows
    // Escape and its cell editors close on it; the view stays.
    if (const QWidget *pane = m_aoiMonitor ? m_aoiMonitor->pane() : nullptr; pane && holds(*pane))
        return true;
    if (const QWidget *pane = m_aoiEdit ? m_aoiEdit->pane() : nullptr; pane && holds(*pane))
        return true;
    // The Cross Reference pane: its Escape closes its trees and pickers; the
    // pane stays.
    if (const QWidget *pane = m_crossRef ? m_crossRef->pane() : nullptr; pane && holds(*pane))
        return true;
    return m_organizer && holds(*m_organizer);
}

void frmVarnholt::installPIDWindows()
{
    m_ladderView->operandEditing().openPIDSetup = [this](int pidNo, const QString &addr) {
        OpenRequest open;
        open.kind = openkind::PidSetup;
        open.row = pidNo;
        open.name = addr;
        (void)m_features.open(open);
    };
}

void frmVarnholt::showQuickTrend(const QString &tag, const QString &scope)
{
    OpenRequest open;
    open.kind = openkind::QuickTrend;
    open.name = tag;
    open.scope = scope;
    (void)m_features.open(open);
}

void frmVarnholt::openPickedRoutine()
{
    m_organizerWiring->commands.mnuERout_Click(0);
}

void frmVarnholt::focusLadder()
{
    activateWindow();
    QWidget &ladder = m_ladderView->picLadder();
    if (ladder.isEnabled() && ladder.isVisible())
        ladder.setFocus();
}

void frmVarnholt::redrawLadder()
{
    m_ladderView->DoDispLadder(ETVisible || FVVisible);
}

void frmVarnholt::reselectLadderStart()
{
    if (!m_ladderView->picLadder().isVisible())
        return;
    m_ladderView->ClearVars();
    m_ladderView->selectUpper(0, 0, ETVisible || FVVisible);
}

void frmVarnholt::showInstructionCrossReference(const QString &aoi)
{
    if (m_crossRef)
        m_crossRef->showLadderCrossRef(5, aoi);
}

void frmVarnholt::showMemberCrossReference(const QString &aoi, const QString &member)
{
    if (m_crossRef)
        m_crossRef->showAOICrossRef(aoi, member);
}

void frmVarnholt::showMemberGoTo(const QString &aoi, const QString &member)
{
    if (m_crossRef)
        m_crossRef->showAOIGoTo(aoi, member, true);
}

void frmVarnholt::definitionEditorFocused(AOIEditorTarget &target, const QString &context)
{
    m_editCommands->setAOIEditor(&target);
    workArea().aoiEditorFocus(context);
}

void frmVarnholt::definitionEditorClosed()
{
    workArea().aoiEditorClosed();
}

void frmVarnholt::definitionEditorGone()
{
    m_editCommands->setAOIEditor(nullptr);
}

void frmVarnholt::dataTypeEditorFocused(EditorTarget &members, const QString &state)
{
    m_editCommands->setDataTypeEditor(&members);
    workArea().dataTypeEditorFocus(state);
}

void frmVarnholt::dataTypeEditorClosed()
{
    m_editCommands->setDataTypeEditor(nullptr);
    workArea().dataTypeEditorClosed();
}

void frmVarnholt::dataTypeEditorCellMenu(bool cutCopy, bool paste)
{
    workArea().dataTypeEditorCellMenu(cutCopy, paste);
}

void frmVarnholt::openDataTypeEditor(const QString &type)
{
    OpenRequest open;
    open.kind = openkind::DataTypeEditor;
    open.name = type;
    (void)m_features.open(open);
}

void frmVarnholt::openDefinitionEditor(const QString &name)
{
    OpenRequest open;
    open.kind = openkind::AOIDefinition;
    open.name = name;
    (void)m_features.open(open);
}

void frmVarnholt::installOrganizerOpeners()
{
    m_organizerWiring->hooks.importWindows().setLoadTree([this] { LoadTreeView(); });
    m_organizerWiring->hooks.importWindows().setAOIPictures(
        [this](const QString &name) { return m_palette->hasAOIPicture(name); },
        [this](const QString &name, const AOIButtonLines &lines) {
            m_palette->addAOIPicture(name, lines.first, lines.second);
        });
    m_organizerWiring->hooks.setBrowseLogic([this] { m_search->showBrowseLogicForNode(); });
    m_organizerWiring->hooks.setRemoveInstructionNodes([this](const QString &instruction) {
        m_organizer->removeInstructionNodes(instruction);
        // The Add-On tab of the palette no longer offers it, and the quick
        // view under the organizer shows the node selected now.
        m_palette->followInstructions();
        showControllerGrid();
    });
    m_organizerWiring->hooks.setRemoveDataTypeNode([this](const QString &name) {
        m_organizer->removeDataTypeNode(name);
        showControllerGrid(); // the quick view shows the node selected now
    });
    m_organizerWiring->hooks.setTagViews([this](bool edit) { showTagViewFromOrganizer(edit); });
    m_organizerWiring->hooks.setFocusLadder([this] {
        QWidget &ladder = m_ladderView->picLadder();
        if (ladder.isEnabled() && ladder.isVisible())
            ladder.setFocus();
    });
    m_organizerWiring->hooks.setCloseScopeDropDown([this] { closeScopeDropDown(); });
    m_organizerWiring->hooks.setTellNotCarriedOut([this](const QString &reason) {
        mainStatusBar().setStyle(platform::StatusBarStyle::Simple);
        mainStatusBar().setSimpleText(reason);
    });
    m_organizerWiring->hooks.setFeatures(&m_features);
}

} // namespace varnholt
