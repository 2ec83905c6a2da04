#pragma once
// What a feature's window folder adds to the program at start-up: its
// commands (what a menu item runs), its menu items and its openers (what
// opens its windows when the organizer, a tag row, the ladder or a menu asks
// by kind). The program calls each feature's registration once, after the
// main window is built; the main window implements the registry, and no
// feature names the main window.
//
//   void registerTrendWindows(FeatureContext &context)
//   {
//       context.registry.addOpener(openkind::Trend, [&context](const OpenRequest &request) { ... });
//   }
//
// A duplicate registration, and a menu item placed after an item its menu
// does not have, are refused: the table keeps the first, and refusals()
// names the id, so the program tells it at start-up.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace platform {
class FormRegistry;
class StatusBar;
} // namespace platform

namespace varnholt {

class AOIEditorTarget;
class EditorTarget;
class Simulator;

// A command a menu item runs. enabled (unset: always) is asked as the menu opens.
struct FeatureCommand {
    QString id;
    std::function<void()> run;
    std::function<bool()> enabled;
};

// A menu item a feature adds, running the command of its id.
struct FeatureMenuItem {
    QString menu;    // the menu's object name, "mnu_Tools"
    QString after;   // id of the item before it; empty: at the end
    QString caption; // "&Trend..."
    QString shortcut;
    QString command;
};

// What an opener is asked to open.
struct OpenRequest {
    QString kind;    // one of openkind
    QString name;    // the trend, type, instruction or tag
    QString scope;   // a tag's scope; an instruction routine's program
    QString caption; // a new data type's proposed name
    int row = -1;    // a table row (an instruction's AOIDefns row, a PID number)
    int page = -1;   // a properties window's page
    QWidget *owner = nullptr;
    bool show = true; // a new instruction's definition: shown, or only prepared
    // A new instruction's definition: its window opens with both of its
    // marks set, so Apply is offered and Cancel asks before it closes.
    bool newDefinition = false;
};
using FeatureOpener = std::function<void(const OpenRequest &)>;

// The kinds the program's windows open by. The text is what the status line
// names when nothing in this program opens one.
namespace openkind {
inline const QString Trend = QStringLiteral("trend");
inline const QString NewTrend = QStringLiteral("new trend");
inline const QString TrendProperties = QStringLiteral("trend's properties");
inline const QString TrendDeleted = QStringLiteral("deleted trend");
inline const QString QuickTrend = QStringLiteral("quick trend");
inline const QString PidSetup = QStringLiteral("PID setup");
inline const QString NewInstructionMember = QStringLiteral("new parameter or local tag");
inline const QString DataTypeEditor = QStringLiteral("data type");
inline const QString NewDataType = QStringLiteral("new data type");
inline const QString AOIDefinition = QStringLiteral("definition of an Add-On Instruction");
} // namespace openkind

// The module windows of the I/O configuration's slots, and what their
// world data buttons open.
namespace openkind {
// A slot's Module Properties window: name the window's form, row the slot.
inline const QString ModuleProperties = QStringLiteral("module's properties");
// The analysis window of a world's logged data: name the world's graph.
inline const QString WorldDataAnalysis = QStringLiteral("world data analysis");
} // namespace openkind

class FeatureRegistry {
public:
    virtual void addCommand(FeatureCommand command) = 0;
    virtual void addMenuItem(FeatureMenuItem item) = 0;
    virtual void addOpener(const QString &kind, FeatureOpener open) = 0;
    // What closes the windows of kind when the project's windows close
    // (closeWindows; all of them, in the order taken, by closeAllWindows).
    virtual void addClosing(const QString &kind, std::function<void()> close) = 0;
    // Whether something opens kind (the items that open it show enabled).
    [[nodiscard]] virtual bool canOpen(const QString &kind) const = 0;
    // False when nothing opens kind: the status line has said so.
    [[nodiscard]] virtual bool open(const OpenRequest &request) = 0;

    // What follows the scan's start and stop (a change of mode, the end of
    // a run), in the order taken.
    virtual void addScanFollower(std::function<void()> follow) = 0;

protected:
    ~FeatureRegistry() = default;
};

class IOPanel;

// What a registration may ask of the main window beyond the registry.
class FeatureWindow {
public:
    // The I/O rack panel the analog module dialogs drive, made on first use.
    virtual IOPanel &ioRackPanel() = 0;

    // The organizer tree filled again from the project's tables.
    virtual void refillOrganizer() = 0;
    // The organizer tree emptied to its fixed nodes and hidden until the
    // next refill.
    virtual void emptyOrganizer() = 0;
    // Every node of the organizer tree open.
    virtual void expandWholeOrganizer() = 0;
    // The routine the organizer's pick names (Routines.Organizer) opened in
    // the ladder, as the organizer's Open Routine opens it.
    virtual void openPickedRoutine() = 0;
    // The main window made active, and the ladder picture given the focus
    // when it is enabled and in view.
    virtual void focusLadder() = 0;
    // The routine on view drawn again (nothing while the scan runs or a
    // tag view is shown over it).
    virtual void redrawLadder() = 0;
    // When the ladder picture is in view: the selection marks drawn
    // forgotten, and the selection at the picture's top left.
    virtual void reselectLadderStart() = 0;
    // An instruction's open monitor and Edit Tags views shown again (a
    // member dialog stored a member of aoi).
    virtual void showInstructionViewsAgain(const QString &aoi) = 0;
    // The open definition window loaded again (New Parameter or Local Tag
    // created a member), asking about its unapplied edits first.
    virtual void reloadInstructionDefinition() = 0;
    // The Cross Reference pane on the calls of instruction aoi.
    virtual void showInstructionCrossReference(const QString &aoi) = 0;
    // The Cross Reference pane, and the Go To dialog, on member of
    // instruction aoi.
    virtual void showMemberCrossReference(const QString &aoi, const QString &member) = 0;
    virtual void showMemberGoTo(const QString &aoi, const QString &member) = 0;
    // The busy pointer over the main window shown or taken away.
    virtual void setHourglass(bool on) = 0;
    // The Edit menu: a control of the definition window took the focus in
    // context ("StartUp", "ParsAndLT", "SelRow", "cmd"), and the window's commands go to target; the window hid (the
    // work area's set comes back if the window's set is on); the window is
    // gone (the menu forgets target).
    virtual void definitionEditorFocused(AOIEditorTarget &target, const QString &context) = 0;
    virtual void definitionEditorClosed() = 0;
    virtual void definitionEditorGone() = 0;
    // The Edit menu: the data type editor took the focus in state, and
    // its member commands go to members until it closes; it closed; its
    // cell menu allows Cut and Copy, Paste.
    virtual void dataTypeEditorFocused(EditorTarget &members, const QString &state) = 0;
    virtual void dataTypeEditorClosed() = 0;
    virtual void dataTypeEditorCellMenu(bool cutCopy, bool paste) = 0;

protected:
    ~FeatureWindow() = default;
};

// What a registration receives; it lives as long as the main window.
struct FeatureContext {
    Simulator &sim;
    platform::FormRegistry &forms;
    QWidget &mainWindow;
    platform::StatusBar &status;
    FeatureRegistry &registry;
    FeatureWindow &window;
};
using RegisterFeature = void (*)(FeatureContext &context);

// The registry's table, window-free: what was registered, in order, and
// what was refused. The main window holds one and builds its menus from it.
class FeatureTable : public FeatureRegistry {
public:
    // The ids of a menu's own items, in order, as its window builds it:
    // the items a feature may be placed after.
    void declareMenu(const QString &menu, const QStringList &itemIds);
    // Told of each menu item taken (the window places it in its menu).
    std::function<void(const FeatureMenuItem &)> itemTaken;
    // Told when an open finds nothing for its kind.
    std::function<void(const QString &text)> tell;

    void addCommand(FeatureCommand command) override;
    void addMenuItem(FeatureMenuItem item) override;
    void addOpener(const QString &kind, FeatureOpener open) override;
    void addClosing(const QString &kind, std::function<void()> close) override;
    bool canOpen(const QString &kind) const override;
    [[nodiscard]] bool open(const OpenRequest &request) override;
    void addScanFollower(std::function<void()> follow) override;

    // The scan started or stopped: every follower told, in the order taken.
    void scanStateChanged() const;

    // The windows of kind closed (nothing when none closes them).
    void closeWindows(const QString &kind) const;
    void closeAllWindows() const;
    // The command of id, or null.
    [[nodiscard]] const FeatureCommand *command(const QString &id) const;
    // The items taken for menu, in the order they were taken.
    [[nodiscard]] std::vector<FeatureMenuItem> menuItems(const QString &menu) const;
    // The ids of a menu's items in their order, its own and the features'.
    [[nodiscard]] QStringList menuIds(const QString &menu) const;
    // Why each refused registration was refused, naming its id.
    [[nodiscard]] const QStringList &refusals() const { return m_refusals; }
    // What the status line says of a kind nothing opens.
    [[nodiscard]] static QString nothingOpens(const QString &kind);

private:
    std::map<QString, FeatureCommand> m_commands;
    std::vector<FeatureMenuItem> m_items;
    std::map<QString, QStringList> m_menuIds;
    std::map<QString, FeatureOpener> m_openers;
    std::vector<std::pair<QString, std::function<void()>>> m_closings;
    QStringList m_refusals;
    std::vector<std::function<void()>> m_scanFollowers;
};

} // namespace varnholt
