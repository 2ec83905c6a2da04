#pragma once
// The organizer's pop-up menus, one per node kind, as tables of their items:
// each item keeps its item array and position (the command handlers dispatch
// on them), its caption as the menu shows it (key names written into the
// caption after a run of blanks are text only), whether it starts enabled,
// and the few real keyboard shortcuts. Nothing changes an item later except
// the availability of the windows a command needs.

#include "platform/controls/popupmenu.h"

#include <QString>

#include <vector>

namespace varnholt {

enum class OrgMenu {
    RCControl,    // the controller node
    RCContTags,   // "Controller Tags" and every "Program Tags"
    FaultHandler, // "Controller Fault Handler", "Power-Up Handler"
    Tasks,
    Unsched,
    MotionGr,
    Ungrouped,
    AddOnInstrs,
    DataTypes,
    UserDefnd,
    UDStringType,
    AddOnDefnd,
    Trends,
    TrOpen, // a trend
    IOConfig,
    EachTask,
    EachProg,
    EachRoutine,
    EUDT,       // a user-defined data type
    EAOI,       // an Add-On Instruction under "Add-On-Defined"
    AOIRout,    // an Add-On Instruction under "Add-On Instructions"
    AOINewLT,   // an instruction's "Parameters and Local Tags"
    AOISubRout, // an instruction's routine
    Module,     // a module slot
};

struct OrgMenuItem {
    QString array; // the item array ("mnuERout", a submenu's "mnuERPR")
    int index = 0;
    QString caption; // "-" for a separator
    bool enabled = true;
    QString shortcut; // a real keyboard shortcut ("Ctrl+X", "Del"); empty for most
    QString submenu;  // the item array of the submenu this item opens
};

// Every menu, in the order of OrgMenu.
const std::vector<OrgMenu> &allMenus();
// The menu's own name ("mnuEachRoutine", "menu_EUDT").
QString menuName(OrgMenu menu);
// The rows of a menu in shown order, submenu items right after their parent.
const std::vector<OrgMenuItem> &menuItems(OrgMenu menu);
// The item array of the menu's top level ("mnuERout").
QString topArray(OrgMenu menu);

// The pop-up model as the menu starts: named after the menu, its submenus
// after their item arrays, hints and real shortcuts shown after the caption.
platform::PopupMenu organizerMenu(OrgMenu menu);

} // namespace varnholt
