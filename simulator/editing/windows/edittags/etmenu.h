#pragma once
// The Edit Tags view's two right-click menus as data: the tag row's menu
// (menuTagRClick, 15 entries) and the new-tag row's (menuBotTagRC, 9
// entries), their captions as loaded, what a row, the tag clipboard and the
// editing state make of them, and the commands behind them. The window only
// shows a menu through the platform pop-up and hands the chosen position to
// RunEtTagCommand or RunEtBotCommand.

#include "simulator/editing/windows/monitortags/fvmenu.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace varnholt {

class Simulator;
class TagGridViews;
struct TypeTables;

inline constexpr int kEtTagMenuEntries = 15;
inline constexpr int kEtBotMenuEntries = 9;

namespace etmenu {
// Positions of menuTagRClick the commands are dispatched on.
inline constexpr int Monitor = 0, NewAlias = 1, Properties = 2, TrendOrEditor = 3, CrossReference = 4, FindAll = 6,
                     GoTo = 7, Cut = 9, Copy = 10, Paste = 11, PastePassThrough = 12, Delete = 14;
} // namespace etmenu

namespace etbotmenu {
// Positions of menuBotTagRC.
inline constexpr int Monitor = 0, GoTo = 2, Cut = 4, Copy = 5, Paste = 6, PastePassThrough = 8;
} // namespace etbotmenu

using EtTagMenu = std::array<MenuEntry, kEtTagMenuEntries>;
using EtBotMenu = std::array<MenuEntry, kEtBotMenuEntries>;

EtTagMenu etTagMenuAsLoaded();
EtBotMenu etBotMenuAsLoaded();

// Which menu a right-button release brings up.
enum class EtMenuKind { None, TagRow, NewTagRow };

// row: the grid row under the pointer; rows: the grid's row count (the last
// one is the new-tag row). No menu on the header row, nor while a cell of the
// new-tag row is being edited (what is typed there must be finished first).
EtMenuKind etMenuKind(int row, int rows, bool editingNewRow);

// The row a tag-row menu is prepared for; texts trimmed as the grid shows them.
struct EtMenuRow {
    QString name;     // Name cell: a tag, or a member path such as T.PRE or T[3]
    QString dataType; // Data Type cell, dimensions included
};

// What the menus can reach besides the tag tables.
struct EtMenuReach {
    bool monitor = false;    // the work area can switch to the Monitor Tags view
    bool properties = false; // the tag properties dialog
    bool trend = false;      // the trend window
    bool findAll = false;    // Find All over the tags
    bool crossRef = false;   // the Cross Reference pane and the Go To dialog
    bool dataType = false;   // the data type editor
    bool definition = false; // the Add-On Instruction Definition window
};

// An I/O word of the rack ("Local:..."): never cut, copied or deleted.
bool isIOTagRow(const QString &name);

// The captions and states of the tag row's menu. Cut and Copy take whole
// tags of the project only: a member row (T.PRE) or an I/O word leaves them
// disabled. Delete is disabled on an I/O word alone; on a member row it
// deletes the tag (T), on an element row DelTag says why it will not. Paste follows the clipboard; Find All is offered when the
// main window can run it, and so are the cross reference and Go To. The
// trend and the data type and Add-On Instruction editors have no window
// yet: named, not offered.
void prepareEtTagMenu(EtTagMenu &menu, const TypeTables &types, const EtMenuRow &row, bool clipboardFull,
                      const EtMenuReach &reach);
// The new-tag row's menu: Monitor, and Paste when the clipboard holds a tag.
void prepareEtBotMenu(EtBotMenu &menu, bool clipboardFull, const EtMenuReach &reach);

// What the commands reach outside the tag tables: the work area, the
// dialogs and this view's grid.
class EtCommandHooks : public TagRowHooks {
public:
    virtual ~EtCommandHooks() = default;
    // The work area to the Monitor Tags view of the scope shown.
    virtual void MonitorClick() = 0;
    // The Monitor Tags grid's click: selects the row of ClickedOnTag.
    virtual void clickMonitorGrid() = 0;
    // The new-tag row made an alias of target, its name editor open.
    virtual void startNewAlias(const QString &target) = 0;
    virtual void showTagProperties(const QString &name) = 0;
    // The grid's current row becomes row (0: the header), the whole row selected.
    virtual void selectRow(int row) = 0;
    // The Name cells of the grid, row 0 the header.
    virtual QStringList nameCells() const = 0;
    // The grid gets the focus.
    virtual void focusGrid() = 0;
    virtual TagGridViews *views() = 0;
};

// The windows the menus reach, supplied by the main window.
class EtMenuWindows : public TagRowEditors {
public:
    virtual ~EtMenuWindows() = default;
    // The work area's switch between the tag views (null: Monitor not offered).
    virtual TagViewSwitch *tagViewSwitch() = 0;
    virtual void showTagProperties(const QString &name, QWidget *owner) = 0;
    // The tag grids a Cut, Paste or Delete rebuilds.
    virtual TagGridViews *views() = 0;
};

// Cut goes through the Edit Tags rename: the tag with its member rows, the
// aliases of it and its operands in the rungs take the cut marker.
class EditTagsRenamer : public TagRenamer {
public:
    explicit EditTagsRenamer(Simulator &sim) : m_sim(sim) {}
    platform::db::Status rename(const QString &scope, const QString &prevName, const QString &newName) override;

private:
    Simulator &m_sim;
};

// The command at position index of the tag row's menu (an entry that cannot
// be chosen does nothing). rowPath is the row's stored path, the row the
// Monitor command selects there. True when
// the grid's next click must be swallowed (the clipboard commands).
bool RunEtTagCommand(Simulator &sim, int index, const EtMenuRow &row, const QString &rowPath,
                     EtCommandHooks &hooks);
// The command at position index of the new-tag row's menu.
bool RunEtBotCommand(Simulator &sim, int index, const QString &rowPath, EtCommandHooks &hooks);

} // namespace varnholt
