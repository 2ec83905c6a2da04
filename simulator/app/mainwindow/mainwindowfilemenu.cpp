// The main window's File menu with its recent items, and the standard
// toolbar: its buttons, the project commands they and the menu enable, and
// what the toolbar's Print prints.
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/statusbar.h"
#include "platform/controls/toolbar.h"
#include "platform/images/images.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/placeholders.h"
#include "simulator/state/simulator.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace varnholt {

namespace {
constexpr int kSearchBoxWidth = 150; // pixels of the gap the search box fills
} // namespace

// Returns the position of the button's entry in the Edit menu's fixed items, or -1 for a key that
// is no edit button. The click handler tells the two apart by the sign, so the kEdit constants
// must stay valid positions in editFixedItems().
int frmVarnholt::editItemOfButton(const QString &key)
{
    static const std::pair<const char *, int> items[] = {
        {"Cut", kEditCut}, {"Copy", kEditCopy}, {"Paste", kEditPaste}, {"Undo", kEditUndo}, {"Redo", kEditRedo}};
    for (const auto &[button, item] : items)
        if (key == QLatin1String(button))
            return item;
    return -1;
}

void frmVarnholt::buildToolbar()
{
    // Save and Print follow the open project; every other button stands
    // enabled, those this simulator does not carry out saying why when clicked.
    m_toolbarImages = platform::ImageList(QSize(16, 16));
    for (const QString &key : platform::images::toolbarIconKeys())
        platform::checkFixedKey(m_toolbarImages.add(key, platform::images::toolbarIcon(key)));
    m_toolbar = new platform::Toolbar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // The toolbar is handed the address of the member list, so the list has to live as long as the
    // toolbar does.
    m_toolbar->setImageList(&m_toolbarImages);
    // The rows are in toolbar order. A null key makes a separator, and the null test comes first
    // in the loop because the test after it reads through the pointer.
    const struct {
        const char *key;
        const char *toolTip;
    } buttons[] = {{"New", "New"},         {"Open", "Open"},
                   {"Save", "Save"},       {nullptr, nullptr},
                   {"Print", "Print"},     {nullptr, nullptr},
                   {"Cut", "Cut"},         {"Copy", "Copy"},
                   {"Paste", "Paste"},     {nullptr, nullptr},
                   {"Undo", "Undo"},       {"Redo", "Redo"},
                   {"", nullptr},          {"FindPrev", "Find Previous"},
                   {"FindNext", "Find Next"}, {"FindAll", "Find All"},
                   {nullptr, nullptr},     {"TogCO", "Toggle Controller Organizer Window"},
                   {nullptr, nullptr},     {"VeriRout", "Verify Routine"},
                   {"VeriCont", "Verify Controller"}, {nullptr, nullptr},
                   {"ZoomIn", "Zoom In"},  {"ZoomOut", "Zoom Out"}};
    for (const auto &b : buttons) {
        if (!b.key) {
            platform::checkFixedKey(m_toolbar->addSeparator());
            continue;
        }
        if (!*b.key) {
            // The gap the search box Combo5 stands in.
            platform::ToolbarButton gap;
            gap.style = platform::ButtonStyle::Placeholder;
            gap.placeholderWidth = kSearchBoxWidth;
            platform::checkFixedKey(m_toolbar->add(gap));
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        platform::checkFixedKey(m_toolbar->add(key, key, QString::fromLatin1(b.toolTip)));
        platform::checkFixedKey(m_toolbar->setButtonEnabled(key, key != u"Save" && key != u"Print"));
    }
    // One handler serves every button and each branch returns once it has dealt with the key.
    // Edit, find and print come before the test of m_fileCommands, so they work while that is
    // still null; only New, Open and Save need it.
    connect(m_toolbar, &platform::Toolbar::buttonClick, this, [this](const QString &key, int) {
        // The edit buttons are the Edit menu's items, chosen by their captions.
        if (const int item = editItemOfButton(key); item >= 0) {
            // The command is found by caption, not by number: "Cut" gives kEditCut, whose row in
            // editFixedItems() supplies the caption to click.
            m_editCommands->click(editFixedItems()[std::size_t(item)].caption);
            return;
        }
        if (key == u"FindAll") {
            m_search->toolbarFindAll();
            return;
        }
        if (key == u"FindPrev" || key == u"FindNext") {
            m_search->toolbarFind(key == u"FindNext" ? Direction::Down : Direction::Up);
            return;
        }
        if (key == u"Print") {
            printFromToolbar();
            return;
        }
        // A key with a reason text stops here and shows it in the status bar. A key with none goes
        // on to the file commands, where anything but New, Open and Save does nothing.
        if (const QString reason = toolbarNotCarriedOutReason(key); !reason.isEmpty()) {
            m_statusBar->setStyle(platform::StatusBarStyle::Simple);
            m_statusBar->setSimpleText(reason);
            return;
        }
        if (!m_fileCommands)
            return;
        if (key == u"New")
            m_fileCommands->New();
        else if (key == u"Open")
            m_fileCommands->Open();
        else if (key == u"Save")
            m_fileCommands->Save();
    });
    auto *bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("StandardToolbar"));
    bar->setMovable(false);
    // The tool bar takes over as parent of m_toolbar, which was created with the window as its
    // parent.
    bar->addWidget(m_toolbar);
}

// Gives no target when the clicked node has no row in the organizer's model, which modelIndex
// reports as a negative index. Print then has only a graph window or a tag view to go by.
std::optional<NodeTarget> frmVarnholt::toolbarNode() const
{
    // The node last clicked in the organizer; the selection a project's open
    // leaves on its main routine is no click.
    const int index = m_organizer->modelIndex(m_organizer->NodeClicked());
    if (index < 0)
        return std::nullopt;
    return targetOf(m_organizer->model(), index);
}

void frmVarnholt::printFromToolbar()
{
    // The wiring is dereferenced below, and without a loaded project the click is dropped
    // silently, with no status text.
    if (!m_organizerWiring || !m_sim.ProjectLoaded)
        return;
    // The graph window in front, else the tag listing under a tag view, else
    // the routine last clicked in the organizer.
    const bool tagView = FVVisible || ETVisible;
    const std::optional<NodeTarget> node = toolbarNode();
    // The question, the reason and the print itself all get the same tagView and node, so the text
    // shown matches the choice that was turned down.
    if (!m_organizerWiring->print.toolbarPrints(tagView, node)) {
        m_statusBar->setStyle(platform::StatusBarStyle::Simple);
        m_statusBar->setSimpleText(printing::toolbarPrintsNothingReason(tagView, node));
        return;
    }
    (void)m_organizerWiring->print.printToolbar(tagView, node);
}

void frmVarnholt::setToolbarPrint(bool open)
{
    // May be called before buildToolbar has run; there is then no button to set.
    if (!m_toolbar)
        return;
    platform::checkFixedKey(m_toolbar->setButtonEnabled(QStringLiteral("Print"), open));
}

void frmVarnholt::updateToolbarPrint()
{
    // The button follows the loaded project alone, not whether there is something to print;
    // printFromToolbar gives the reason at the click.
    setToolbarPrint(m_sim.ProjectLoaded);
}

// Finds an item by the number stored on its action, not by its place in the menu, so entries added
// by others do not shift the result. An action without the property reads as 0, a number no lookup
// here asks for. Returns null when nothing matches.
QAction *frmVarnholt::fileItem(int index) const
{
    for (QAction *action : m_fileMenu->actions())
        if (action->property("itemIndex").toInt() == index)
            return action;
    return nullptr;
}

// Puts the File menu, the toolbar, m_cmdPLC and the other menus in step with whether a project is
// open. It uses m_toolbar unchecked, so the toolbar must have been built before the call.
void frmVarnholt::showProjectCommands(bool open)
{
    if (m_firstSteps)
        m_firstSteps->setVisible(!open);
    // These are Close, Save and Save As, by their row in showRecentMenu's fixed table.
    for (int index : {2, 4, 5})
        if (QAction *item = fileItem(index))
            item->setEnabled(open);
    platform::checkFixedKey(m_toolbar->setButtonEnabled(QStringLiteral("Save"), open));
    setToolbarPrint(open);
    m_cmdPLC->setEnabled(open);
    if (m_menus)
        m_menus->enableProjectItems(open);
}

// Turns on the same three items and the Save button whether or not a project is loaded, and leaves
// Print as it was. A later showRecentMenu sets them from ProjectLoaded again, so this has to come
// after such a rebuild to last.
void frmVarnholt::enableFileCommands()
{
    // Close, Save and Save As stay for what the open leaves (the project kept
    // after a Cancel or a refused file); with none open each says so.
    for (int index : {2, 4, 5})
        if (QAction *item = fileItem(index))
            item->setEnabled(true);
    platform::checkFixedKey(m_toolbar->setButtonEnabled(QStringLiteral("Save"), true));
}

// Rebuilds the whole menu. Clearing deletes the actions the menu owns, so no pointer to an item
// may be kept across this call; fileItem looks them up afresh.
void frmVarnholt::showRecentMenu()
{
    m_fileMenu->clear();
    // Items 0 to 16; those whose commands come later stand disabled.
    const struct {
        const char *caption;
        QKeySequence::StandardKey shortcut;
    } fixed[] = {
        {"&New...", QKeySequence::New},   {"&Open...", QKeySequence::Open},
        {"&Close", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"&Save", QKeySequence::Save},    {"Save &As...", QKeySequence::UnknownKey},
        {"-", QKeySequence::UnknownKey},  {"Ne&w Component", QKeySequence::UnknownKey},
        {"&Import Component", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"Co&mpact", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"Page Set&up...", QKeySequence::UnknownKey}, {"&Generate Report...", QKeySequence::UnknownKey},
        {"&Print", QKeySequence::UnknownKey}, {"Print Op&tions...", QKeySequence::UnknownKey},
        {"-", QKeySequence::UnknownKey},
    };
    // The row number is the item's identity: it is stored on the action, switched on below and
    // asked for through fileItem. Separators count too, so Close is 2, the separator after it 3
    // and Save 4. A row inserted in the middle would shift all of these numbers.
    for (int index = 0; index < int(std::size(fixed)); ++index) {
        const QString caption = QString::fromLatin1(fixed[index].caption);
        QAction *action = caption == u"-" ? m_fileMenu->addSeparator() : m_fileMenu->addAction(caption);
        action->setProperty("itemIndex", index);
        if (fixed[index].shortcut != QKeySequence::UnknownKey)
            action->setShortcut(fixed[index].shortcut);
        if (caption == u"-")
            continue;
        // Page Setup and Print Options only show their dialogs; the rest of
        // the items wait for their commands.
        action->setEnabled(index <= 5 || index == 12 || index == 15);
        // The index is captured by value because the loop variable is gone by the time of the
        // click. m_fileCommands is read at the click, so the menu can be built before it is set.
        connect(action, &QAction::triggered, this, [this, index] {
            if (!m_fileCommands)
                return;
            switch (index) {
            case 0: m_fileCommands->New(); break;
            case 1: m_fileCommands->Open(); break;
            case 2: m_fileCommands->Close(); break;
            case 4: m_fileCommands->Save(); break;
            case 5: m_fileCommands->SaveAs(); break;
            default: break;
            }
        });
        // A second connection on the same action, kept apart from the first so that its early
        // return on a null m_fileCommands does not hold back these two dialogs.
        connect(action, &QAction::triggered, this, [this, index] {
            switch (index) {
            case 12: showPlaceholder(m_forms, QStringLiteral("frmPageS"), this); break;
            case 15: showPlaceholder(m_forms, QStringLiteral("frmPrOpt"), this); break;
            default: break;
            }
        });
    }
    if (m_menus)
        m_menus->attachFileSubmenus(*m_fileMenu);
    const RecentMenu &menu = m_sim.Lifecycle.Menu;
    for (auto it = menu.items.cbegin(); it != menu.items.cend(); ++it) {
        const int index = it.key();
        if (it.value() == u"-") {
            m_fileMenu->addSeparator()->setProperty("itemIndex", index);
            continue;
        }
        QAction *action = m_fileMenu->addAction(it.value());
        action->setProperty("itemIndex", index);
        // Exit goes through the window's own close, and so through its close event, like the title
        // bar's button.
        if (index == menu.ExitItemIndex)
            connect(action, &QAction::triggered, this, &QWidget::close);
        else
            connect(action, &QAction::triggered, this, [this, index] {
                if (m_fileCommands)
                    m_fileCommands->OpenRecent(index - kFirstRecentItem + 1);
                else if (m_lifecycle)
                    m_lifecycle->openRecent(index - kFirstRecentItem + 1);
            });
    }
    // The menu can be built before the toolbar, which showProjectCommands needs. With both there,
    // the new items take their state from the loaded project.
    if (m_toolbar)
        showProjectCommands(m_sim.ProjectLoaded);
}

void frmVarnholt::setGraphWindowPrint(printing::GraphWindowPrint graphs)
{
    // The organizer wiring must exist by now, as it is used unchecked. The argument is moved from
    // and is not to be read afterwards.
    m_organizerWiring->print.setGraphWindows(std::move(graphs));
    updateToolbarPrint();
}

} // namespace varnholt
