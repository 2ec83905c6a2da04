#include "simulator/app/organizer/organizermenus.h"

#include <memory>

namespace varnholt {

namespace {

struct Row {
    const char *array;
    int index;
    const char *caption;
    bool enabled;
    const char *shortcut;
    const char *submenu;
};

struct MenuTable {
    const char *name;
    std::vector<Row> rows;
};

// The captions are kept exactly as the menus show them, blank runs included.
const MenuTable kMenus[] = {
    {"mnuRCControl", {
        {"mnuRCCont", 0, "Verify", true, "", ""},
        {"mnuRCCont", 1, "-", true, "", ""},
        {"mnuRCCont", 2, "&Generate Report...", true, "", ""},
        {"mnuRCCont", 3, "&Print", true, "", "mnuRCContEP"},
        {"mnuRCContEP", 0, "&Entire Project...", true, "", ""},
        {"mnuRCContEP", 1, "&Tags...", true, "", ""},
        {"mnuRCContEP", 2, "Co&ntroller Organizer...", true, "", ""},
        {"mnuRCContEP", 3, "C&ontroller Properties...", true, "Ctrl+P", ""},
        {"mnuRCCont", 4, "-", true, "", ""},
        {"mnuRCCont", 5, "Properties               Alt+Enter", true, "", ""},
    }},
    {"mnuRCContTags", {
        {"mnuRCContT", 0, "&New Tag...         Ctrl+W", true, "", ""},
        {"mnuRCContT", 1, "-", true, "", ""},
        {"mnuRCContT", 2, "Monitor Tags", true, "", ""},
        {"mnuRCContT", 3, "Edit Tags", true, "", ""},
        {"mnuRCContT", 4, "Verify", true, "", ""},
        {"mnuRCContT", 5, "&Export Tags...", true, "", ""},
        {"mnuRCContT", 6, "-", true, "", ""},
        {"mnuRCContT", 7, "Print", true, "", "mnuPTags"},
        {"mnuPTags", 0, "&Tags         Ctrl+P", true, "", ""},
    }},
    {"mnuFaultHandler", {
        {"mnuFH", 0, "New Program...", true, "", ""},
        {"mnuFH", 1, "New Equipment Phase...", true, "", ""},
        {"mnuFH", 2, "Import Program...", true, "", ""},
        {"mnuFH", 3, "Import Equipment Phase...", true, "", ""},
        {"mnuFH", 4, "-", true, "", ""},
        {"mnuFH", 5, "Cut                       Ctrl+X", true, "", ""},
        {"mnuFH", 6, "Copy                    Ctrl+C", true, "", ""},
        {"mnuFH", 7, "Paste                    Ctrl+V", true, "", ""},
    }},
    {"mnuTasks", {
        {"mnuTTask", 0, "New Task...", true, "", ""},
        {"mnuTTask", 1, "-", true, "", ""},
        {"mnuTTask", 2, "Cut                       Ctrl+X", true, "", ""},
        {"mnuTTask", 3, "Copy                    Ctrl+C", true, "", ""},
        {"mnuTTask", 4, "Paste                    Ctrl+V", true, "", ""},
    }},
    {"mnuUnsched", {
        {"mnuUns", 0, "New Program...", true, "", ""},
        {"mnuUns", 1, "New Equipment Phase...", true, "", ""},
        {"mnuUns", 2, "Import Program...", true, "", ""},
        {"mnuUns", 3, "Import Equipment Phase...", true, "", ""},
        {"mnuUns", 4, "-", true, "", ""},
        {"mnuUns", 5, "Cut                       Ctrl+X", false, "", ""},
        {"mnuUns", 6, "Copy                    Ctrl+C", false, "", ""},
        {"mnuUns", 7, "Paste                    Ctrl+V", false, "", ""},
    }},
    {"mnuMotionGr", {
        {"mnuMotionG", 0, "New Motion Group...", true, "", ""},
        {"mnuMotionG", 1, "-", true, "", ""},
        {"mnuMotionG", 2, "Cut                      Ctrl+X", true, "", ""},
        {"mnuMotionG", 3, "Copy                   Ctrl+C", true, "", ""},
        {"mnuMotionG", 4, "Paste                   Ctrl+V", true, "", ""},
    }},
    {"mnuUngrouped", {
        {"mnuUnGr", 0, "New Axis", true, "", "mnuAxisC"},
        {"mnuAxisC", 0, "AXIS_CONSUMED...", true, "", ""},
        {"mnuAxisC", 1, "AXIS_SERVO...", true, "", ""},
        {"mnuAxisC", 2, "AXIS_SERVO_DRIVE", true, "", ""},
        {"mnuAxisC", 3, "AXIS_GENERIC...", true, "", ""},
        {"mnuAxisC", 4, "AXIS_GENERIC_DRIVE...", true, "", ""},
        {"mnuAxisC", 5, "AXIS_VIRTUAL...", true, "", ""},
        {"mnuUnGr", 1, "New Coordinate System...", true, "", ""},
        {"mnuUnGr", 2, "-", true, "", ""},
        {"mnuUnGr", 3, "Cut                         Ctrl+X", true, "", ""},
        {"mnuUnGr", 4, "Copy                      Ctrl+C", true, "", ""},
        {"mnuUnGr", 5, "Paste                      Ctrl+V", true, "", ""},
    }},
    {"mnuAddOnInstrs", {
        {"mnuAddOnI", 0, "New Add-On Instruction...", true, "", ""},
        {"mnuAddOnI", 1, "Import Add-On Instruction...", true, "", ""},
        {"mnuAddOnI", 2, "-", true, "", ""},
        {"mnuAddOnI", 3, "Cut                        Ctrl+X", false, "", ""},
        {"mnuAddOnI", 4, "Copy                     Ctrl+C", false, "", ""},
        {"mnuAddOnI", 5, "Paste                     Ctrl+V", true, "", ""},
    }},
    {"mnuDataTypes", {
        {"mnuDataT", 0, "New Data Type...", true, "", ""},
        {"mnuDataT", 1, "New String Type...", true, "", ""},
        {"mnuDataT", 2, "-", true, "", ""},
        {"mnuDataT", 3, "Cut                        Ctrl+X", false, "", ""},
        {"mnuDataT", 4, "Copy                     Ctrl+C", false, "", ""},
        {"mnuDataT", 5, "Paste                     Ctrl+V", false, "", ""},
    }},
    {"mnuUserDefnd", {
        {"mnuUserD", 0, "New Data Type...", true, "", ""},
        {"mnuUserD", 1, "Import Data Type...", true, "", ""},
        {"mnuUserD", 2, "-", true, "", ""},
        {"mnuUserD", 3, "Cut                       Ctrl+X", false, "", ""},
        {"mnuUserD", 4, "Copy                    Ctrl+C", false, "", ""},
        {"mnuUserD", 5, "Paste                    Ctrl+V", true, "", ""},
    }},
    {"mnuUDStringType", {
        {"mnuUDST", 0, "New String Type...", true, "", ""},
        {"mnuUDST", 1, "Import String Type...", true, "", ""},
        {"mnuUDST", 2, "-", true, "", ""},
        {"mnuUDST", 3, "Cut                      Ctrl+X", false, "", ""},
        {"mnuUDST", 4, "Copy                   Ctrl+C", false, "", ""},
        {"mnuUDST", 5, "Paste                   Ctrl+V", false, "", ""},
    }},
    {"mnuAddOnDefnd", {
        {"mnuAddOnD", 0, "New Add-On Instruction...", true, "", ""},
        {"mnuAddOnD", 1, "Import Add-On Instruction...", true, "", ""},
        {"mnuAddOnD", 2, "-", true, "", ""},
        {"mnuAddOnD", 3, "Cut                       Ctrl+X", false, "", ""},
        {"mnuAddOnD", 4, "Copy                    Ctrl+C", false, "", ""},
        {"mnuAddOnD", 5, "Paste                    Ctrl+V", false, "", ""},
    }},
    {"mnuTrends", {
        {"mnuTrs", 0, "New Trend...", true, "", ""},
        {"mnuTrs", 1, "Import Trend...", true, "", ""},
        {"mnuTrs", 2, "Open Trend Log...", true, "", ""},
        {"mnuTrs", 3, "-", true, "", ""},
        {"mnuTrs", 4, "Cut                        Ctrl+X", false, "", ""},
        {"mnuTrs", 5, "Copy                     Ctrl+C", false, "", ""},
        {"mnuTrs", 6, "Paste                     Ctrl+V", true, "", ""},
    }},
    {"menu_TrOpen", {
        {"mnuTrOpen", 0, "Open", true, "", ""},
        {"mnuTrOpen", 1, "-", true, "", ""},
        {"mnuTrOpen", 2, "Cut                        Ctrl+X", true, "", ""},
        {"mnuTrOpen", 3, "Copy                     Ctrl+C", true, "", ""},
        {"mnuTrOpen", 4, "Paste                     Ctrl+V", false, "", ""},
        {"mnuTrOpen", 5, "Delete", true, "", ""},
        {"mnuTrOpen", 6, "-", true, "", ""},
        {"mnuTrOpen", 7, "Export Trend...", true, "", ""},
        {"mnuTrOpen", 8, "-", true, "", ""},
        {"mnuTrOpen", 9, "Properties              Alt+Enter", true, "", ""},
    }},
    {"mnuIOConfig", {
        {"mnuIOC", 0, "New Module...", true, "", ""},
        {"mnuIOC", 1, "-", true, "", ""},
        {"mnuIOC", 2, "Cut                        Ctrl+X", true, "", ""},
        {"mnuIOC", 3, "Copy                     Ctrl+C", true, "", ""},
        {"mnuIOC", 4, "Paste                     Ctrl+V", true, "", ""},
    }},
    {"mnuEachTask", {
        {"mnuETask", 0, "New Program...", true, "", ""},
        {"mnuETask", 1, "New Equipment Phase...", true, "", ""},
        {"mnuETask", 2, "Import Program...", true, "", ""},
        {"mnuETask", 3, "Import Equipment Phase...", true, "", ""},
        {"mnuETask", 4, "-", true, "", ""},
        {"mnuETask", 5, "Cut                             Ctrl+X", true, "", ""},
        {"mnuETask", 6, "Copy                          Ctrl+C", true, "", ""},
        {"mnuETask", 7, "Paste                          Ctrl+V", true, "", ""},
        {"mnuETask", 8, "Delete                         Del", true, "", ""},
        {"mnuETask", 9, "-", true, "", ""},
        {"mnuETask", 10, "Cross Reference         Ctrl+E", true, "", ""},
        {"mnuETask", 11, "-", true, "", ""},
        {"mnuETask", 12, "Properties                   Alt+Enter", true, "", ""},
    }},
    {"mnuEachProg", {
        {"mnuEProg", 0, "New Routine...", true, "", ""},
        {"mnuEProg", 1, "Import Routine...", true, "", ""},
        {"mnuEProg", 2, "-", true, "", ""},
        {"mnuEProg", 3, "Cut                                            Ctrl+X", true, "", ""},
        {"mnuEProg", 4, "Copy                                         Ctrl+C", true, "", ""},
        {"mnuEProg", 5, "Paste                                         Ctrl+V", true, "", ""},
        {"mnuEProg", 6, "Delete                                        Del", true, "", ""},
        {"mnuEProg", 7, "-", true, "", ""},
        {"mnuEProg", 8, "Verify", true, "", ""},
        {"mnuEProg", 9, "Cross Reference                        Ctrl+E", true, "", ""},
        {"mnuEProg", 10, "-", true, "", ""},
        {"mnuEProg", 11, "Browse Logic...                          Ctrl+L", true, "", ""},
        {"mnuEProg", 12, "-", true, "", ""},
        {"mnuEProg", 13, "Accept Pending P&rogram Edits", true, "", ""},
        {"mnuEProg", 14, "Cancel Pending Program Edits", true, "", ""},
        {"mnuEProg", 15, "-", true, "", ""},
        {"mnuEProg", 16, "Test Accepted Program Edits", true, "", ""},
        {"mnuEProg", 17, "Untest Accepted Program Edits", true, "", ""},
        {"mnuEProg", 18, "-", true, "", ""},
        {"mnuEProg", 19, "Assemble Accepted Program Edits", true, "", ""},
        {"mnuEProg", 20, "Cancel Accepted Program Edits", true, "", ""},
        {"mnuEProg", 21, "-", true, "", ""},
        {"mnuEProg", 22, "Finalize All Edits in Program       Ctrl+Shift+F", true, "", ""},
        {"mnuEProg", 23, "-", true, "", ""},
        {"mnuEProg", 24, "Export Program...", true, "", ""},
        {"mnuEProg", 25, "-", true, "", ""},
        {"mnuEProg", 26, "Properties                                 Alt+Enter", true, "", ""},
    }},
    {"mnuEachRoutine", {
        {"mnuERout", 0, "Open", true, "", ""},
        {"mnuERout", 1, "-", true, "", ""},
        {"mnuERout", 2, "Cut                                           Ctrl+X", true, "", ""},
        {"mnuERout", 3, "Copy                                        Ctrl+C", true, "", ""},
        {"mnuERout", 4, "Paste                                        Ctrl+V", false, "", ""},
        {"mnuERout", 5, "Delete                                       Del", true, "", ""},
        {"mnuERout", 6, "-", true, "", ""},
        {"mnuERout", 7, "Verify", true, "", ""},
        {"mnuERout", 8, "Cross Reference                     Ctrl+E", true, "", ""},
        {"mnuERout", 9, "-", true, "", ""},
        {"mnuERout", 10, "Browse Logic...                       Ctrl+L", true, "", ""},
        {"mnuERout", 11, "-", true, "", ""},
        {"mnuERout", 12, "Print", true, "", "mnuERPR"},
        {"mnuERPR", 0, "&Routine...          Ctrl+P", true, "", ""},
        {"mnuERPR", 1, "&Tags...", true, "", ""},
        {"mnuERout", 13, "-", true, "", ""},
        {"mnuERout", 14, "Export Routine...", true, "", ""},
        {"mnuERout", 15, "-", true, "", ""},
        {"mnuERout", 16, "Properties                              Alt+Enter", true, "", ""},
    }},
    {"menu_EUDT", {
        {"mnuEUDT", 0, "&Open", true, "", ""},
        {"mnuEUDT", 1, "-", true, "", ""},
        {"mnuEUDT", 2, "Cut", true, "Ctrl+X", ""},
        {"mnuEUDT", 3, "Copy", true, "Ctrl+C", ""},
        {"mnuEUDT", 4, "Paste", false, "Ctrl+V", ""},
        {"mnuEUDT", 5, "Delete", true, "Del", ""},
        {"mnuEUDT", 6, "-", true, "", ""},
        {"mnuEUDT", 7, "Monitor Tags", true, "", ""},
        {"mnuEUDT", 8, "-", true, "", ""},
        {"mnuEUDT", 9, "Cross Reference", true, "Ctrl+E", ""},
        {"mnuEUDT", 10, "-", true, "", ""},
        {"mnuEUDT", 11, "Print", true, "", "mnuEUDT_Pr"},
        {"mnuEUDT_Pr", 0, "&Data Type...          Ctrl+P", true, "", ""},
        {"mnuEUDT", 12, "-", true, "", ""},
        {"mnuEUDT", 13, "Export Data Type...", true, "", ""},
        {"mnuEUDT", 14, "-", true, "", ""},
        {"mnuEUDT", 15, "Properties          Alt+Enter", true, "", ""},
    }},
    {"menu_EAOI", {
        {"mnuEAOI", 0, "Open Definition", true, "", ""},
        {"mnuEAOI", 1, "-", true, "", ""},
        {"mnuEAOI", 2, "Monitor Tags", true, "", ""},
        {"mnuEAOI", 3, "-", true, "", ""},
        {"mnuEAOI", 4, "Cross Reference                      Ctrl+E", true, "", ""},
        {"mnuEAOI", 5, "-", true, "", ""},
        {"mnuEAOI", 6, "Print", true, "", "mnuEAOI_Pr"},
        {"mnuEAOI_Pr", 0, "&Data Type...                     Ctrl+P", true, "", ""},
        {"mnuEAOI", 7, "-", true, "", ""},
        {"mnuEAOI", 8, "Properties                            Alt+Enter", true, "", ""},
    }},
    {"menu_AOIRout", {
        {"mnuAOIRout", 0, "Open Definition", true, "", ""},
        {"mnuAOIRout", 1, "-", true, "", ""},
        {"mnuAOIRout", 2, "Cut                           Ctrl+X", true, "", ""},
        {"mnuAOIRout", 3, "Copy                        Ctrl+C", true, "", ""},
        // Pasting an instruction is the "Add-On Instructions" folder's command:
        // the menu table gives this item greyed.
        {"mnuAOIRout", 4, "Paste                        Ctrl+V", false, "", ""},
        {"mnuAOIRout", 5, "Delete                       Del", true, "", ""},
        {"mnuAOIRout", 6, "-", true, "", ""},
        {"mnuAOIRout", 7, "Monitor Tags", true, "", ""},
        {"mnuAOIRout", 8, "-", true, "", ""},
        {"mnuAOIRout", 9, "Verify", true, "", ""},
        {"mnuAOIRout", 10, "Cross Reference", true, "", ""},
        {"mnuAOIRout", 11, "-", true, "", ""},
        {"mnuAOIRout", 12, "Browse Logic...                Ctrl+L", true, "", ""},
        {"mnuAOIRout", 13, "-", true, "", ""},
        {"mnuAOIRout", 14, "&Print", true, "", "mnuAOIRout_Pr"},
        {"mnuAOIRout_Pr", 0, "Add-On Instruction     Ctrl+P", true, "", ""},
        {"mnuAOIRout", 15, "Export Add-On Instruction...", true, "", ""},
        {"mnuAOIRout", 16, "-", true, "", ""},
        {"mnuAOIRout", 17, "Properties                       Alt+Enter", true, "", ""},
    }},
    {"menu_AOINewLT", {
        {"mnuAOINewLT", 0, "&New Local Tag...             Ctrl+W", true, "", ""},
        {"mnuAOINewLT", 1, "New &Parameter...", true, "", ""},
        {"mnuAOINewLT", 2, "-", true, "", ""},
        {"mnuAOINewLT", 3, "Open Definition", true, "", ""},
        {"mnuAOINewLT", 4, "-", true, "", ""},
        {"mnuAOINewLT", 5, "Monitor Tags", true, "", ""},
        {"mnuAOINewLT", 6, "Edit Tags", true, "", ""},
        {"mnuAOINewLT", 7, "Verify", true, "", ""},
        {"mnuAOINewLT", 8, "&Export Tags...", true, "", ""},
        {"mnuAOINewLT", 9, "-", true, "", ""},
        {"mnuAOINewLT", 10, "Print", true, "", "mnuAOINewLT_Pr"},
        {"mnuAOINewLT_Pr", 0, "&Tags...          Ctrl+P", true, "", ""},
    }},
    {"menu_AOISubRout", {
        {"mnuAOISubRout", 0, "Open", true, "", ""},
        {"mnuAOISubRout", 1, "Open Definition", true, "", ""},
        {"mnuAOISubRout", 2, "-", true, "", ""},
        {"mnuAOISubRout", 3, "Verify", true, "", ""},
        {"mnuAOISubRout", 4, "Cross Reference                    Ctrl+E", true, "", ""},
        {"mnuAOISubRout", 5, "-", true, "", ""},
        {"mnuAOISubRout", 6, "Browse Logic...                      Ctrl+L", true, "", ""},
        {"mnuAOISubRout", 7, "-", true, "", ""},
        {"mnuAOISubRout", 8, "Print", true, "", "mnuAOISubRout_Pr"},
        {"mnuAOISubRout_Pr", 0, "&Routine...                             Ctrl+P", true, "", ""},
        {"mnuAOISubRout_Pr", 1, "&Tags...", true, "", ""},
        {"mnuAOISubRout", 9, "-", true, "", ""},
        {"mnuAOISubRout", 10, "Properties                              Alt+Enter", true, "", ""},
    }},
    {"menuModule", {
        {"mnuMod", 0, "New Module...", true, "", ""},
        {"mnuMod", 1, "-", true, "", ""},
        {"mnuMod", 2, "Cut                                         Ctrl+X", false, "", ""},
        {"mnuMod", 3, "Copy                                       Ctrl+C", false, "", ""},
        {"mnuMod", 4, "Paste                                      Ctrl+V", false, "", ""},
        {"mnuMod", 5, "Delete                                     Del", false, "", ""},
        {"mnuMod", 6, "-", true, "", ""},
        {"mnuMod", 7, "Cross Reference                    Ctrl+E", true, "", ""},
        {"mnuMod", 8, "-", true, "", ""},
        {"mnuMod", 9, "Properties                              Alt+Enter", true, "", ""},
    }},
};

constexpr int kMenuCount = int(sizeof(kMenus) / sizeof(kMenus[0]));

const MenuTable &table(OrgMenu menu)
{
    return kMenus[int(menu)];
}

} // namespace

const std::vector<OrgMenu> &allMenus()
{
    static const std::vector<OrgMenu> menus = [] {
        std::vector<OrgMenu> all;
        for (int i = 0; i < kMenuCount; ++i)
            all.push_back(OrgMenu(i));
        return all;
    }();
    return menus;
}

QString menuName(OrgMenu menu)
{
    return QString::fromLatin1(table(menu).name);
}

const std::vector<OrgMenuItem> &menuItems(OrgMenu menu)
{
    static const std::vector<std::vector<OrgMenuItem>> items = [] {
        std::vector<std::vector<OrgMenuItem>> all;
        for (const MenuTable &t : kMenus) {
            std::vector<OrgMenuItem> rows;
            for (const Row &r : t.rows)
                rows.push_back({QString::fromLatin1(r.array), r.index, QString::fromLatin1(r.caption), r.enabled,
                                QString::fromLatin1(r.shortcut), QString::fromLatin1(r.submenu)});
            all.push_back(std::move(rows));
        }
        return all;
    }();
    return items[std::size_t(menu)];
}

QString topArray(OrgMenu menu)
{
    return menuItems(menu).front().array;
}

platform::PopupMenu organizerMenu(OrgMenu menu)
{
    const std::vector<OrgMenuItem> &rows = menuItems(menu);
    platform::PopupMenu top(menuName(menu));
    const QString topName = topArray(menu);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OrgMenuItem &row = rows[i];
        if (row.array != topName)
            continue; // a submenu's item: added with its parent below
        if (row.caption == u"-") {
            top.addSeparator();
            continue;
        }
        if (row.submenu.isEmpty()) {
            if (row.shortcut.isEmpty())
                top.add(row.caption, row.enabled);
            else
                top.add(row.caption, row.shortcut, row.enabled);
            continue;
        }
        auto sub = std::make_shared<platform::PopupMenu>(row.submenu, row.caption);
        for (const OrgMenuItem &child : rows) {
            if (child.array != row.submenu)
                continue;
            if (child.shortcut.isEmpty())
                sub->add(child.caption, child.enabled);
            else
                sub->add(child.caption, child.shortcut, child.enabled);
        }
        top.item(top.addSubmenu(sub))->enabled = row.enabled;
    }
    return top;
}

} // namespace varnholt
