/*
 * Builds the main window's menus from spec tables and routes each click to a registered feature
 * command or, failing that, to a MainMenuCommands handler, which calls back here to open views,
 * dialogs, prints and exports. Built menus are kept in m_menus and found again by object name,
 * their actions by the "itemIndex" property; enabling items later relies on both. setFeatures
 * comes before buildMenuBar, and attachFileSubmenus follows every rebuild of the File menu. The
 * I/O map is a label laid over the window: toggleIOMap paints it, hideIOMap takes it away, and
 * m_ioMapRefusal remembers what the status line said when there was no map to show.
 */
#include "simulator/app/mainwindow/mainmenuswindow.h"

#include "simulator/process/windows/analysiswindow/graphwindows.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/frmmotio.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/placeholders.h"
#include "simulator/files/project/componentexport.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/scopetags.h"
#include "simulator/tags/values/ioforces.h"

#include <QMainWindow>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>

namespace varnholt {

namespace {

// The organizer's own dialogs, as its menus open them.
void showOrganizerDialogOf(MainWindowAccess &window, OrgCommand cmd)
{
    // Only cmd is filled in here. Requests that act on a named thing, such as printRoutine and the
    // trend export, fill in the name themselves.
    OrgRequest request;
    request.cmd = cmd;
    window.organizerHooks().show(request);
}

// Read by position: 0 is the New Component submenu, 1 is Print. The strings have to match the
// names in newComponentMenu() and printMenu(), because item() finds a submenu by its object name.
const char *const kProjectItems[] = {"menu_FileNewAO", "menuFilePrR"};

} // namespace

// The window is the QObject parent and so deletes this object. m_commands gets this object as the
// host it calls back.
MainMenus::MainMenus(MainWindowAccess &window, Simulator &sim)
    : QObject(&window.mainWindow()), m_window(window), m_sim(sim), m_commands(sim, *this)
{
    // The parent is chosen once, here: the central widget if the window already has one, otherwise
    // the window itself. toggleIOMap compares against it to place the picture.
    m_picIOMap = new QLabel(window.mainWindow().centralWidget() ? window.mainWindow().centralWidget() : &window.mainWindow());
    m_picIOMap->setObjectName(QStringLiteral("picIOMap"));
    m_picIOMap->setFrameShape(QFrame::NoFrame);
    m_picIOMap->hide();
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    m_picIOMap->installEventFilter(this);
}

MainMenus::~MainMenus() = default;

// Creates the menu and records it in m_menus, but attaches it to nothing: the caller puts it on
// the bar or under a File item. Items of the top level get their click routing here. Children of a
// submenu get at most a refusal message, so the caller has to connect them to their commands.
QMenu *MainMenus::addMenu(QWidget &parent, const MenuSpec &spec, Handler handler)
{
    auto *menu = new QMenu(spec.caption, &parent);
    menu->setObjectName(spec.name);
    m_menus.append(menu);
    QStringList ids;
    for (int index = 0; index < int(spec.items.size()); ++index) {
        const MenuItemSpec &item = spec.items[std::size_t(index)];
        const QString id = menuItemId(spec, item);
        QAction *action = nullptr;
        if (item.caption == u"-") {
            action = menu->addSeparator();
        } else if (!item.submenu.empty()) {
            QMenu *sub = menu->addMenu(item.caption);
            for (int c = 0; c < int(item.submenu.size()); ++c) {
                const MenuItemSpec &child = item.submenu[std::size_t(c)];
                QAction *childAction = child.caption == u"-" ? sub->addSeparator() : sub->addAction(child.caption);
                childAction->setEnabled(child.enabledAtStart);
                // QMenu draws the text after a tab in the shortcut column. The hint is therefore
                // only shown, and no key is registered for it.
                if (!child.hint.isEmpty())
                    childAction->setText(child.caption + u'\t' + child.hint);
                if (const QString reason = notCarriedOutReason(spec, index, c); !reason.isEmpty())
                    connect(childAction, &QAction::triggered, this, [this, reason] { tellNotCarriedOut(reason); });
            }
            // The submenu's own action stands for the item from here on, so the index, the command
            // id and the enabled state below land on the entry that opens it.
            action = sub->menuAction();
        } else {
            action = menu->addAction(item.caption);
            if (!item.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(item.shortcut));
                tellWhyGreyed(*action, greyedKeyReason(spec, index));
            }
            if (!item.hint.isEmpty())
                action->setText(item.caption + u'\t' + item.hint);
            // The feature command is looked up at each click, not when the menu is built, so a
            // command registered later still takes the item over from the handler.
            connect(action, &QAction::triggered, this, [this, handler, index, id] {
                if (!runFeatureCommand(id))
                    (m_commands.*handler)(index);
            });
        }
        // Separators count too, so the index is the row in the spec table: in a table of A, "-", B
        // the item B has index 2, and that is the number its handler receives.
        action->setProperty("itemIndex", index);
        action->setProperty("command", id);
        // Has to come after tellWhyGreyed: that call saw an action still enabled and left its key
        // off. Disabling the action here emits changed, which switches the key on.
        action->setEnabled(item.enabledAtStart);
        if (item.caption != u"-")
            ids.append(id);
    }
    // Runs after the table's items are in place, because placeFeatureItem looks for the item to
    // follow among the actions already in the menu.
    if (m_features) {
        m_features->declareMenu(spec.name, ids);
        for (const FeatureMenuItem &item : m_features->menuItems(spec.name))
            placeFeatureItem(*menu, item);
    }
    return menu;
}

void MainMenus::tellWhyGreyed(QAction &action, const QString &reason)
{
    // A greyed item's key reaches no action: this key of the window's own
    // takes it only then and says why, so the key a caption shows never
    // does nothing without a word.
    auto *key = new QShortcut(action.shortcut(), &m_window.mainWindow());
    // The key is on just when the action is off. With both enabled on the same key sequence Qt
    // would find the shortcut ambiguous and run neither.
    key->setEnabled(!action.isEnabled());
    connect(&action, &QAction::changed, key, [key, &action] { key->setEnabled(!action.isEnabled()); });
    // The key belongs to the window, not to the menu, so without this it would outlive the action
    // and keep answering after a menu is rebuilt.
    connect(&action, &QObject::destroyed, key, &QObject::deleteLater);
    connect(key, &QShortcut::activated, this, [this, reason] { tellNotCarriedOut(reason); });
}

void MainMenus::setFeatures(FeatureTable &features)
{
    // Items already in the table are fetched by addMenu as it builds each menu; itemTaken places
    // those that arrive afterwards. An item whose menu is not built yet is passed over by the
    // callback.
    m_features = &features;
    features.itemTaken = [this](const FeatureMenuItem &item) {
        if (QMenu *found = menu(item.menu))
            placeFeatureItem(*found, item);
    };
}

bool MainMenus::runFeatureCommand(const QString &id)
{
    // Null without a feature table as well as for an unregistered id. Either way the caller gets
    // false and addMenu's click falls back to the built-in handler.
    const FeatureCommand *command = m_features ? m_features->command(id) : nullptr;
    if (!command)
        return false;
    // A copy: the command may rebuild the menu that ran it.
    const std::function<void()> run = command->run;
    run();
    return true;
}

void MainMenus::placeFeatureItem(QMenu &menu, const FeatureMenuItem &item)
{
    auto *action = new QAction(item.caption, &menu);
    if (!item.shortcut.isEmpty())
        action->setShortcut(QKeySequence(item.shortcut));
    // No index of the menu's table: the tests' and the window's item indexes stay.
    action->setProperty("itemIndex", -1);
    action->setProperty("command", item.command);
    // A null before makes insertAction append. In a menu A, B, C an item after B goes in before C;
    // one after C, after an unknown command or with no wish goes to the end. Two items that both
    // follow B end up in reverse order of arrival: X and then Y give B, Y, X, C.
    QAction *before = nullptr;
    const QList<QAction *> actions = menu.actions();
    if (!item.after.isEmpty())
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (actions[i]->property("command").toString() == item.after) {
                before = i + 1 < actions.size() ? actions[i + 1] : nullptr;
                break;
            }
    menu.insertAction(before, action);
    const QString id = item.command;
    connect(action, &QAction::triggered, this, [this, id] { (void)runFeatureCommand(id); });
    // The command says, as the menu opens, whether it can run.
    connect(&menu, &QMenu::aboutToShow, action, [this, action, id] {
        const FeatureCommand *command = m_features ? m_features->command(id) : nullptr;
        // A command that is no longer registered greys the item; one without an enabled function
        // counts as ready to run.
        action->setEnabled(command && (!command->enabled || command->enabled()));
    });
}

// The menus stand on the bar in the order they are added here. The children of Logic and Tools
// submenus come unconnected from addMenu and are wired in between.
void MainMenus::buildMenuBar()
{
    QMenuBar &bar = *m_window.mainWindow().menuBar();
    QMenu *logic = addMenu(bar, logicMenu(), &MainMenuCommands::mnu_Logic);
    // Logic > I/O Forcing runs the force commands of the status panel's
    // pop-up and is enabled item by item together with it.
    QMenu *forcing = logic->actions().at(menuitem::LogicIOForcing)->menu();
    // addMenu neither names a nested submenu nor records it. The name and the entry in m_menus let
    // menu() and item() find this one like the others.
    forcing->setObjectName(QStringLiteral("mnu_LogicIOF"));
    m_menus.append(forcing);
    const QList<QAction *> forceItems = forcing->actions();
    for (int index = 0; index < forceItems.size(); ++index) {
        forceItems[index]->setProperty("itemIndex", index);
        connect(forceItems[index], &QAction::triggered, this,
                [this, index] { RunForceMenuItem(m_sim, index, &m_window.mainWindow()); });
    }
    // Flags and items are paired by position, so mnu_LogicIOF needs an entry for every action of
    // the submenu, separators included.
    const auto syncForceItems = [this, forceItems] {
        for (int index = 0; index < forceItems.size(); ++index)
            forceItems[index]->setEnabled(m_sim.ForceView.mnu_LogicIOF[std::size_t(index)]);
    };
    syncForceItems();
    connect(forcing, &QMenu::aboutToShow, this, syncForceItems);
    connect(logic, &QMenu::aboutToShow, this, syncForceItems);
    bar.addMenu(logic);
    bar.addMenu(addMenu(bar, commMenu(), &MainMenuCommands::mnu_Comm));
    QMenu *tools = addMenu(bar, toolsMenu(), &MainMenuCommands::mnu_Tools);
    // The two Component items of Tools > Import and Tools > Export.
    const auto wireSub = [this, tools](int item, Handler handler, const QString &name) {
        QMenu *sub = tools->actions().at(item)->menu();
        sub->setObjectName(name);
        m_menus.append(sub);
        const QList<QAction *> actions = sub->actions();
        for (int index = 0; index < actions.size(); ++index) {
            actions[index]->setProperty("itemIndex", index);
            connect(actions[index], &QAction::triggered, this, [this, handler, index] { (m_commands.*handler)(index); });
        }
    };
    wireSub(menuitem::ToolsImport, &MainMenuCommands::menu_ToolsImp, QStringLiteral("menu_ToolsImp"));
    wireSub(menuitem::ToolsExport, &MainMenuCommands::menu_ToolsExp, QStringLiteral("menu_ToolsExp"));
    bar.addMenu(tools);
    QMenu *worlds = addMenu(bar, ioWorldsMenu(), &MainMenuCommands::mnu_IO);
    for (QAction *action : worlds->actions()) {
        action->setCheckable(true);
        // Qt flips a checkable action's mark by itself on a click. This slot is connected after
        // addMenu's, so it runs once the command is done and sets the marks to what the worlds
        // report.
        connect(action, &QAction::triggered, this, &MainMenus::syncWorldChecks);
    }
    connect(worlds, &QMenu::aboutToShow, this, &MainMenus::syncWorldChecks);
    bar.addMenu(worlds);
    // A plain action on the bar without a menu behind it, so menu() and item() do not find it;
    // ioMapItem() returns it.
    m_ioMapItem = bar.addAction(QStringLiteral("I/O &Map"));
    m_ioMapItem->setObjectName(QStringLiteral("mnu_IOMap"));
    connect(m_ioMapItem, &QAction::triggered, this, [this] { m_commands.mnu_IOMap(); });
    bar.addMenu(addMenu(bar, helpMenu(), &MainMenuCommands::mnu_Help));
}

void MainMenus::attachFileSubmenus(QMenu &fileMenu)
{
    for (QAction *action : fileMenu.actions()) {
        const int index = action->property("itemIndex").toInt();
        // These numbers are "itemIndex" values, not positions in the menu. An action without the
        // property reads as 0 and matches none of them.
        const MenuSpec *spec = index == 7 ? &newComponentMenu() : index == 8 ? &importComponentMenu()
                               : index == 14                ? &printMenu()
                                                            : nullptr;
        if (!spec || action->isSeparator())
            continue;
        // Has to run before addMenu appends the new submenu, which bears the same name and would
        // otherwise be deleted too. Deleted entries stay in m_menus as null pointers, so every
        // loop over the list must test for them.
        for (const QPointer<QMenu> &old : m_menus)
            if (old && old->objectName() == spec->name)
                old->deleteLater();
        const Handler handler = index == 7 ? &MainMenuCommands::menu_FileNewAO
                                : index == 8 ? &MainMenuCommands::menu_FileImp
                                             : &MainMenuCommands::menuFilePrR;
        QMenu *sub = addMenu(fileMenu, *spec, handler);
        // The specs are compared by address, which relies on printMenu() returning the same object
        // at each call.
        if (spec == &printMenu())
            connect(sub, &QMenu::aboutToShow, this, &MainMenus::syncPrintItems);
        action->setMenu(sub);
        action->setEnabled(true);
    }
    // The fresh submenus carry only their tables' starting states, so the state of the project is
    // applied again.
    enableProjectItems(m_sim.ProjectLoaded);
}

void MainMenus::enableProjectItems(bool open)
{
    // A project enables the New Component items and every Print item.
    const QString newComponent = QString::fromLatin1(kProjectItems[0]);
    const QString print = QString::fromLatin1(kProjectItems[1]);
    // item() gives null for a submenu not attached yet, so calling this before the File menu is
    // built does no harm. Without an open project a New Component item is always grey, while a
    // Print item not held back below follows its enabledAtStart.
    for (int index = 0; index < int(newComponentMenu().items.size()); ++index)
        if (QAction *action = item(newComponent, index))
            action->setEnabled(open);
    // Routine and Tags wait for the submenu to open over a view.
    for (int index = 0; index < int(printMenu().items.size()); ++index)
        if (QAction *action = item(print, index))
            action->setEnabled(index == menuitem::PrintRoutine || index == menuitem::PrintTags
                                       || printItemNeverEnabled(index)
                                   ? false
                                   : open || printMenu().items[std::size_t(index)].enabledAtStart);
}

void MainMenus::syncPrintItems()
{
    hideIOMap();
    const QString print = QString::fromLatin1(kProjectItems[1]);
    // Either tag view counts as one on show. An empty result leaves Routine and Tags as they were.
    const auto states = printItemsOnOpening(m_window.editTagsShown() || m_window.monitorShown(), ladderShown());
    if (!states)
        return;
    if (QAction *routine = item(print, menuitem::PrintRoutine))
        routine->setEnabled(states->routine);
    if (QAction *tags = item(print, menuitem::PrintTags))
        tags->setEnabled(states->tags);
}

void MainMenus::setWorlds(WorldsMenu &worlds)
{
    m_worlds = &worlds;
    m_commands.setWorlds(&worlds);
    worlds.hideIOMap = [this] { hideIOMap(); };
    worlds.showIOLamp = [this](bool lit) { m_window.statusPanel().setIOLamp(lit); };
    // The callback reports only later changes, so the lamp is brought to the present state once
    // here.
    m_window.statusPanel().setIOLamp(worlds.ioIndicator());
}

QMenu *MainMenus::menu(const QString &name) const
{
    // A rebuilt File menu's submenu replaces the one before it, which is
    // deleted only at the next turn of the event loop: the newest counts.
    for (auto it = m_menus.crbegin(); it != m_menus.crend(); ++it)
        if (*it && (*it)->objectName() == name)
            return *it;
    return nullptr;
}

QAction *MainMenus::item(const QString &menuName, int index) const
{
    QMenu *found = menu(menuName);
    if (!found)
        return nullptr;
    // Feature items carry -1 and so never match a table index. Without that explicit value they
    // would read as 0 and pass for the first item.
    for (QAction *action : found->actions())
        if (action->property("itemIndex").toInt() == index)
            return action;
    return nullptr;
}

void MainMenus::syncWorldChecks()
{
    QMenu *worlds = menu(QStringLiteral("mnu_IO"));
    if (!worlds)
        return;
    // Row n shows checks()[n], so the menu and the worlds must keep the same order, with a check
    // for each row. Before setWorlds every row is unchecked.
    const QList<QAction *> actions = worlds->actions();
    for (int index = 0; index < actions.size(); ++index)
        actions[index]->setChecked(m_worlds && m_worlds->checks()[std::size_t(index)]);
}

void MainMenus::tellNotCarriedOut(const QString &reason)
{
    platform::StatusBar &bar = m_window.mainStatusBar();
    // This text is not noted in m_ioMapRefusal, so hiding the map does not take it away.
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(reason);
}

void MainMenus::hideIOMap()
{
    // m_ioMap knows whether a map counts as shown, and the label is what is seen. Both are reset
    // together, or the next toggleIOMap would start from the wrong state.
    m_ioMap.hide();
    m_picIOMap->hide();
    clearIOMapRefusal();
}

void MainMenus::clearIOMapRefusal()
{
    // A world started or stopped, or a map shown at last: the reason none
    // was shown goes from the status line.
    platform::StatusBar &bar = m_window.mainStatusBar();
    // The line returns to normal only if it still shows the map's own refusal; a message written
    // over it since then stays.
    if (!m_ioMapRefusal.isEmpty() && bar.style() == platform::StatusBarStyle::Simple
        && bar.simpleText() == m_ioMapRefusal)
        bar.setStyle(platform::StatusBarStyle::Normal);
    m_ioMapRefusal.clear();
}

bool MainMenus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picIOMap && event->type() == QEvent::MouseButtonRelease) {
        hideIOMap();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MainMenus::toggleIOMap()
{
    // Read before toggle, which changes it. A false result from toggle has two meanings, a shown
    // map closed or no sheet for this world, and only the second needs an explanation.
    const bool wasShown = m_ioMap.visible();
    if (!m_ioMap.toggle(m_sim.Scan.CurrentWorld)) {
        hideIOMap();
        // Chosen with no sheet to show: the status line says why.
        if (!wasShown) {
            // Set after hideIOMap, which would empty it again.
            m_ioMapRefusal = ioMapMissingText(m_sim.Scan.CurrentWorld);
            platform::StatusBar &bar = m_window.mainStatusBar();
            bar.setStyle(platform::StatusBarStyle::Simple);
            bar.setSimpleText(m_ioMapRefusal);
        }
        return;
    }
    clearIOMapRefusal();
    const IOMapSheet &sheet = *m_ioMap.sheet();
    auto surface = platform::Surface::createImage(sheet.size);
    drawIOMapSheet(*surface, sheet);
    // The layout places the map 296 by 144 pixels into the client area,
    // which counts the toolbar band.
    const QPoint origin = m_picIOMap->parentWidget() == m_window.mainWindow().centralWidget() ? QPoint(296, 144 - 28) : QPoint(296, 144);
    // A sheet wider or higher than what the window leaves of it is shown
    // smaller, so its right-hand devices are not cut off.
    const QSize shown = ioMapShownSize(sheet.size, origin, m_picIOMap->parentWidget()->size());
    const QImage picture = surface->grab();
    m_picIOMap->setPixmap(QPixmap::fromImage(
        shown == sheet.size ? picture : picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_picIOMap->setGeometry(QRect(origin, shown));
    m_picIOMap->show();
    // Widgets docked beside the label after it was created would otherwise lie over it.
    m_picIOMap->raise();
}

const OrgNode *MainMenus::selectedNode() const
{
    frmCOTree &organizer = m_window.organizer();
    // A negative index means the selection has no row in the model, and the caller gets null. The
    // pointer leads into the model's own list, so it should not be kept across a change of the
    // organizer.
    const int index = organizer.modelIndex(organizer.organizerTree().selectedNode());
    return index >= 0 ? &organizer.model().nodes()[std::size_t(index)] : nullptr;
}

const OrgNode *MainMenus::clickedNode() const
{
    frmCOTree &organizer = m_window.organizer();
    // The node clicked last, which need not be the one selected; otherwise as selectedNode.
    const int index = organizer.modelIndex(organizer.NodeClicked());
    return index >= 0 ? &organizer.model().nodes()[std::size_t(index)] : nullptr;
}

void MainMenus::openSelectedNode()
{
    m_window.organizer().openSelectedNode();
}

// The Logic menu's tag views show the tags of the program whose routine
// is open, or the controller's when that program has none of its own (a
// lab's tags are mostly the controller's) or no routine is open: never an
// empty scope box, nor an empty grid while the project has tags.
QString MainMenus::logicMenuScope() const
{
    // Read at each call, so the scope follows the routine opened last. A program "P" without tags
    // gives kControllerScope, and with tags gives "P".
    const QString &program = m_sim.Routines.Organizer.LatestProg;
    return program.isEmpty() || !scopeHasTags(m_sim.conn, program) ? kControllerScope : program;
}

void MainMenus::showMonitorTags()
{
    m_window.showMonitorTagsOf(logicMenuScope(), true);
}

void MainMenus::showEditTags()
{
    m_window.showEditTagsOf(logicMenuScope(), true);
}

void MainMenus::raiseOverlays()
{
    // A hidden map is left alone, since raising it would not show it.
    if (m_picIOMap->isVisible())
        m_picIOMap->raise();
    m_window.bringIOPanelToFront();
}

void MainMenus::showForm(const QString &form)
{
    showPlaceholder(m_window.forms(), form, &m_window.mainWindow());
}

void MainMenus::showMotionCommands()
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function. showNewTag does the same.
    varnholt::showMotionCommands(m_window.forms(), &m_window.mainWindow(), m_sim.EnableScrollMouse);
}

void MainMenus::showNewProgram()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewProgram);
}

void MainMenus::showNewRoutine()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewRoutine);
}

void MainMenus::showNewTask()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewTask);
}

void MainMenus::showNewTrend()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewTrend);
}

void MainMenus::showNewAOI()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewAOI);
}

void MainMenus::showNewDataType()
{
    // As the organizer's New Data Type, which numbers the new type's caption.
    m_window.organizerCommands().run(ItemCommand{OrgCommand::NewDataType, QString()});
}

void MainMenus::showNewModule()
{
    showOrganizerDialogOf(m_window, OrgCommand::NewModule);
}

void MainMenus::showNewTag(const NewTagScope &scope)
{
    // The File menu proposes a BOOL; the tag views and the organizer a DINT.
    NewTagOpen open;
    open.dataType = QStringLiteral("BOOL");
    open.scope = scope.tagScope;
    open.owner = &m_window.mainWindow();
    varnholt::showNewTag(m_sim, open);
}

void MainMenus::goOnline()
{
    // Null until a lifecycle is attached; going online then does nothing.
    if (ProjectLifecycle *lifecycle = m_window.lifecycle())
        lifecycle->LoadAutoAndRun();
}

bool MainMenus::ladderShown() const
{
    return m_window.ladderView().picLadder().isVisible();
}

QString MainMenus::latestProgram() const
{
    return m_sim.Routines.Organizer.LatestProg;
}

void MainMenus::printGraphs(const QString &window)
{
    // The log was found before. The window is printed where it stands: one
    // not open is loaded hidden for the print and not shown.
    if (m_graphs)
        static_cast<void>(m_graphs->print(window));
}

void MainMenus::printRoutine(const RoutineToPrint &routine)
{
    // The request carries the owning program as well as the routine's name, since nothing here
    // ties the routine to what is selected in the organizer.
    OrgRequest request;
    request.cmd = OrgCommand::PrintLadder;
    request.name = routine.routine;
    request.program = routine.owner;
    print(request);
}

void MainMenus::print(const OrgRequest &request)
{
    // The organizer's Print items print it: one job, refused while the controller runs.
    m_window.organizerHooks().show(request);
}

void MainMenus::importComponent(Component kind)
{
    // Any other kind opens nothing.
    if (kind == Component::AddOnInstruction)
        showOrganizerDialogOf(m_window, OrgCommand::ImportAOI);
    else if (kind == Component::DataType)
        showOrganizerDialogOf(m_window, OrgCommand::ImportDataType);
    else if (kind == Component::Trend)
        showOrganizerDialogOf(m_window, OrgCommand::ImportTrend);
}

void MainMenus::exportComponent(Component kind, const OrgNode &node)
{
    // The node's text serves as the component's name, so it has to be the bare name. Data types
    // and instructions are exported directly and their result is dropped, while a trend goes
    // through the organizer's hooks.
    if (kind == Component::DataType) {
        static_cast<void>(ExportUDT(m_sim, node.text, &m_window.mainWindow()));
    } else if (kind == Component::AddOnInstruction) {
        static_cast<void>(ExportAOI(m_sim, node.text, &m_window.mainWindow()));
    } else if (kind == Component::Trend) {
        OrgRequest request;
        request.cmd = OrgCommand::ExportTrend;
        request.name = node.text;
        m_window.organizerHooks().show(request);
    }
}

} // namespace varnholt
