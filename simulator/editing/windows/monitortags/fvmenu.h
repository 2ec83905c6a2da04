#pragma once
// The Monitor Tags view's row menu as data: its 25 entries as loaded, the
// captions and enabled states a row gives them, and the commands behind
// them. The window only shows the menu through the platform pop-up and hands
// the chosen position to RunFvCommand.

#include "platform/controls/popupmenu.h"
#include "simulator/editing/windows/monitortags/tagrowmenu.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace varnholt {

class Simulator;
class TagGridViews;

inline constexpr int kFvMenuEntries = 25;

namespace fvmenu {
// Positions the commands are dispatched on.
inline constexpr int NewTag = 0, EditTag = 2, Properties = 3, TrendOrEditor = 4, CrossReference = 5, Filter = 6,
                     GoTo = 8, ToggleBit = 10, ForceOn = 12, ForceOff = 14, RemoveForce = 16, Cut = 18, Copy = 19,
                     Paste = 20, PastePassThrough = 21, Delete = 23, FindAll = 24;
} // namespace fvmenu

struct MenuEntry {
    QString caption; // label, blanks, shortcut text: one text, as the student reads it
    bool enabled = true;
    bool operator==(const MenuEntry &other) const = default;
};

using FvMenu = std::array<MenuEntry, kFvMenuEntries>;

// The row a mouse-up in the row-header column prepares the menu for; each
// text trimmed as the grid shows it.
struct FvMenuRow {
    QString name;     // Name cell (a controller tag seen from a program may end in "(C)")
    QString dataType; // Data Type cell, dimensions included
    QString baseTag;  // Base Tag cell
};

// The entries as the view loads them.
FvMenu fvMenuAsLoaded();

// A "Local:" bit: after the text is cut at its first "(C)", it begins with
// "Local:" and the part after its last "." reads as a number.
bool isIOBitText(const QString &text);

// The captions and states the row gives the menu. Entries the row does not
// touch keep what they had (Find All follows the main window's reach).
// Windows the simulator does not have yet (trend, cross reference, Go To,
// the data type and Add-On Instruction editors) leave their entries disabled.
void prepareFvMenu(FvMenu &menu, const Simulator &sim, const FvMenuRow &row);

// A menu for the platform pop-up (blank runs become the shortcut hint).
template <std::size_t N>
platform::PopupMenu toPopupMenu(const QString &name, const std::array<MenuEntry, N> &menu)
{
    platform::PopupMenu popup(name);
    for (const MenuEntry &entry : menu) {
        if (entry.caption == QLatin1String("-"))
            popup.addSeparator();
        else
            popup.add(entry.caption, entry.enabled);
    }
    return popup;
}

// The entry of a row menu that shows the key hint ("Ctrl+X", "Del",
// "Alt+Enter") after its blanks: the key a tag view's grid runs it with.
// -1 when no entry shows it.
template <std::size_t N>
int entryWithKey(const std::array<MenuEntry, N> &menu, const QString &key)
{
    for (std::size_t i = 0; i < N; ++i)
        if (menu[i].caption != QLatin1String("-") && platform::PopupMenu::splitHint(menu[i].caption).second == key)
            return int(i);
    return -1;
}

// The work area's switch between the two tag views, as the tag rows' menus
// use it (the main window's work area answers it).
class TagViewSwitch {
public:
    virtual ~TagViewSwitch() = default;
    // The work area to the Monitor Tags / Edit Tags view of the scope shown.
    virtual void MonitorClick() = 0;
    virtual void EditTagsClick() = 0;
    // The grid of the view now shown clicked: it selects ClickedOnTag's row.
    virtual void clickShownGrid() = 0;
    // Find All over the tags for a row's name, in the Results window.
    virtual bool findAllAvailable() const { return false; }
    virtual void findAllTags(const QString &) {}
    // The Cross Reference pane on a row's tag, and the Go To dialog for it.
    virtual bool crossRefAvailable() const { return false; }
    virtual void showCrossRef(const QString &) {}
    virtual void showGoTo(const QString &) {}
};

// What the commands reach outside the tag tables: windows and the view.
class FvCommandHooks : public TagRowHooks {
public:
    virtual ~FvCommandHooks() = default;
    // New Tag dialog for the scope shown.
    virtual void showNewTag() = 0;
    // The work area to the Edit Tags view for the scope shown.
    virtual void EditTagsClick() = 0;
    virtual void showTagProperties(const QString &name) = 0;
    // This grid's current row becomes row (0: the header), the whole row selected.
    virtual void selectRow(int row) = 0;
    // This grid filled again (a set ClickedOnTag selects that tag).
    virtual void rebuildGrid() = 0;
    // The Name cells of the grid, row 0 the header.
    virtual QStringList nameCells() const = 0;
    virtual TagGridViews *views() = 0;
    // The value and force services (LookUpVal, SetTheVal, EnterForce).
    virtual QString lookUpVal(const QString &tag) = 0;
    virtual void setTheVal(const QString &tag, const QString &value) = 0;
    virtual void enterForce(const QString &tag, const QString &value) = 0;
};

// The windows the commands open, supplied by the main window (they live in
// areas built over this view).
class FvMenuWindows : public TagRowEditors {
public:
    virtual ~FvMenuWindows() = default;
    virtual void showNewTag(QWidget *owner) = 0;
    virtual bool editTagsAvailable() const = 0;
    virtual void EditTagsClick() = 0;
    virtual void showTagProperties(const QString &name, QWidget *owner) = 0;
    virtual TagGridViews *views() = 0;
    // The main window's Edit menu "Toggle Bit" follows the row menu's.
    virtual void setToggleBitEnabled(bool enabled) = 0;
    virtual bool findAllAvailable() const { return false; }
    virtual void findAllTags(const QString &) {}
    virtual bool crossRefAvailable() const { return false; }
    virtual void showCrossRef(const QString &) {}
    virtual void showGoTo(const QString &) {}
};

// The value and force services of the hooks, as the running program has them.
class SimulatorFvHooks : public FvCommandHooks {
public:
    explicit SimulatorFvHooks(Simulator &sim) : m_sim(sim) {}
    QString lookUpVal(const QString &tag) override;
    void setTheVal(const QString &tag, const QString &value) override;
    void enterForce(const QString &tag, const QString &value) override;

protected:
    Simulator &m_sim;
};

// The command at position index for the row (an entry that cannot be chosen
// does nothing). rowPath is the row's stored path, the row Edit Tag selects
// in the Edit Tags view.
void RunFvCommand(Simulator &sim, int index, const FvMenuRow &row, const QString &rowPath, FvCommandHooks &hooks);

} // namespace varnholt
