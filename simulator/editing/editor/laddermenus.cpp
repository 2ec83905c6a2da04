/*
 * Builds the ladder view's popup menus from a table of captions. menuDef gives the name, caption
 * and entry list for a LadderMenu value, and ladderMenu turns them into a new platform::PopupMenu,
 * hanging the module menu under the rung menu. The caller then passes a rung menu to setRungItems,
 * which switches the entries that depend on whether the rung is the end rung. Since that step
 * finds entries by number, the order of the rung list and the items constants have to agree.
 */
#include "simulator/editing/editor/laddermenus.h"

namespace varnholt::editor {

namespace {
// The two pointers refer to string literals, which live as long as the program, so a MenuDef can
// be returned and copied freely.
struct MenuDef {
    const char *name;
    const char *caption;
    QStringList items;
};

// In the captions an ampersand marks the access key, as the t in "Cu&t". The shortcut at the end
// is plain caption text, pushed right with blanks: changing it changes what is displayed and binds
// no key here.
MenuDef menuDef(LadderMenu menu)
{
    // There is no default case, so a compiler that checks enum switches can point out a LadderMenu
    // value added without a list.
    switch (menu) {
    // The three instruction menus share most entries and differ at the top: this one starts with
    // entries for an existing operand, InstrnT with New Tag, and Instruction directly with Cut. A
    // change to a shared entry has to be repeated in each list.
    case LadderMenu::InstrL1:
        return {"mnuInstrL1", "InstrLabel",
                {"Edit Instruction Properties", "Find All", "Go To Cross Reference For", "Monitor", "Trend", "-",
                 "Cu&t Instruction                            Ctrl+X", "&Copy Instruction                         Ctrl+C",
                 "&Paste                                           Ctrl+V", "-",
                 "&Delete Instruction                        Del", "&Add Ladder Element...                 Alt+Ins",
                 "Edit &Main Operand Description     Ctrl+D", "-", "Save Instruction Defaults",
                 "Clear Instruction Defaults", "-", "Toggle Bit                                       Ctrl+T", "-",
                 "&Force On", "-", "F&orce Off", "-", "R&emove Force", "-",
                 "&Go To...                                      Ctrl+G", "Instruction &Help                          F1"}};
    case LadderMenu::InstrnT:
        return {"menu_InstrnT", "InstrTopRCl",
                {"New Tag...", "-", "Cu&t Instruction                                     Ctrl+X",
                 "&Copy Instruction                                  Ctrl+C",
                 "&Paste                                                    Ctrl+V", "-",
                 "&Delete Instruction                                Del",
                 "&Add Ladder Element...                         Alt+Ins",
                 "Edit &Main Operand Description            Ctrl+D", "-", "Save Instruction Defaults",
                 "Clear Instruction Defaults", "-", "Toggle Bit                                              Ctrl+T", "-",
                 "&Force On", "-", "F&orce Off", "-", "R&emove Force", "-",
                 "&Go To...                                             Ctrl+G",
                 "Instruction &Help                                  F1"}};
    // Unlike the two lists above, this one has no Toggle Bit, Force On or Force Off, but it keeps
    // Remove Force.
    case LadderMenu::Instruction:
        return {"mnuInstruction", "Instructions",
                {"Cu&t Instruction                                 Ctrl+X",
                 "&Copy Instruction                              Ctrl+C",
                 "&Paste                                                Ctrl+V", "-",
                 "&Delete Instruction                             Del", "&Add Ladder Element                         Alt+Ins",
                 "Edit &Main Operand Description         Ctrl+D", "-", "Save Instruction Defaults",
                 "Clear Instruction Defaults", "-", "R&emove Force", "-",
                 "&Go To...                                         Ctrl+G", "Instruction &Help                              F1"}};
    // The four JSR menus add the entries for input and return parameters. They too differ at the
    // top: routine entries here, tag entries in JSRIL1, New Tag in JSRTop and none in JSRInstr.
    case LadderMenu::JSRRout:
        return {"menu_JSRRout", "JSR_Rout",
                {"Edit Routine Properties", "Go To Cross Reference For Routine", "Edit Routine", "-",
                 "Cu&t Instruction                                  Ctrl+X",
                 "&Copy Instruction                                Ctrl+C",
                 "&Paste                                                 Ctrl+V", "-",
                 "&Delete Instruction                              Del",
                 "&Add Ladder Element                              Alt+Ins", "Edit &Main Operand Description  Ctrl+D",
                 "-", "Add &Input Parameter", "Add Ret&urn Parameter", "&Remove Instruction Parameter", "-",
                 "Save Instruction Defaults", "Clear Instruction Defaults", "-", "R&emove Force", "-",
                 "&Go To...  Ctrl+G", "Instruction Help  F1"}};
    case LadderMenu::JSRIL1:
        return {"menu_JSRIL1", "JSRInstrLabel",
                {"Edit Tag Properties", "Find All", "Go To Cross Reference", "Monitor", "Trend", "-",
                 "Cu&t Instruction                             Ctrl+X", "&Copy Instruction                           Ctrl+C",
                 "&Paste                                             Ctrl+V", "-",
                 "&Delete Instruction                          Del", "&Add Ladder Element...                  Alt+Ins",
                 "Edit &Main Operand Description      Ctrl+D", "-", "Add &Input Parameter", "Add Ret&urn Parameter",
                 "&Remove Instruction Parameter", "-", "Save Instruction Defaults", "Clear Instruction Defaults", "-",
                 "R&emove Force", "-", "&Go To...                                       Ctrl+G",
                 "Instruction Help                              F1"}};
    case LadderMenu::JSRTop:
        return {"menu_JSRTop", "JSR InstrTop",
                {"New Tag...", "-", "Cu&t Instruction                              Ctrl+X",
                 "&Copy Instruction                           Ctrl+C", "&Paste                                             Ctrl+V",
                 "-", "&Delete Instruction                          Del", "&Add Ladder Element                      Alt+Ins",
                 "Edit &Main Operand Description      Ctrl+D", "-", "Add &Input Parameter", "Add Ret&urn Parameter",
                 "&Remove Instruction Parameter", "-", "Save Instruction Defaults", "Clear Instruction Defaults", "-",
                 "R&emove Force", "-", "&Go To...                                          Ctrl+G",
                 "Instruction Help                                 F1"}};
    case LadderMenu::JSRInstr:
        return {"menu_JSRInstr", "JSR Instr",
                {"Cu&t Instruction                              Ctrl+X", "&Copy Instruction                           Ctrl+C",
                 "&Paste                                             Ctrl+V", "-",
                 "&Delete Instruction                          Del", "&Add Ladder Element                      Alt+Ins",
                 "Edit &Main Operand Description      Ctrl+D", "-", "Add I&nput Parameter", "Add Ret&urn Parameter",
                 "&Remove Instruction Parameter", "-", "Save Instruction Defaults", "Clear Instruction Defaults", "-",
                 "R&emove Force", "-", "&Go To...                                        Ctrl+G",
                 "Instruction Help                               F1"}};
    // Cut, copy and delete here name a single branch level, while the same entries of RHSBranch
    // name the whole branch.
    case LadderMenu::LHSBranch:
        return {"mnuLHSBranch", "LBranch",
                {"Cu&t branch level                            Ctrl+X", "&Copy branch level                          Ctrl+C",
                 "&Paste                                             Ctrl+V", "-",
                 "&Delete branch  level                       Del", "Add &Branch Level",
                 "Ed&it Branch Level                           Enter", "-", "&Add Ladder Element...              Alt+Ins"}};
    case LadderMenu::RHSBranch:
        return {"mnuRHSBranch", "RBranch",
                {"Cu&t branch                                Ctrl+X", "&Copy branch                             Ctrl+C",
                 "&Paste", "-", "&Delete Branch                           Del", "&Move Branch Rail...", "-",
                 "&Add Ladder Element...             Alt+Ins", "A&ppend New Level"}};
    // Ctrl+D stands beside the rung comment here, but beside the main operand description in the
    // instruction menus. The module entries are not in this list; ladderMenu attaches them as a
    // submenu.
    case LadderMenu::LHSRung:
        return {"mnuLHSRung", "LHSMenu",
                {"Cu&t Rung                                  Ctrl+X", "&Copy Rung                               Ctrl+C",
                 "&Paste                                        Ctrl+V", "-", "&Delete Rung                              Del",
                 "Add Rung                                    Ctrl+R", "Ed&it Rung                                  Enter",
                 "Edit &Rung Comment                  Ctrl+D", "I&mport Rungs...", "E&xport Rungs...", "-",
                 "S&tart Pending Rung Edits         Ctrl+Shift+S", "Accept P&ending Rung Edits",
                 "Cancel Pend&ing Rung Edits", "-", "A&ssemble Rung Edit", "Canc&el Rung Edit", "-", "&Verify Rung",
                 "-", "&Go To                                       Ctrl+G", "-",
                 "&Add Ladder Element...                    Alt+Ins"}};
    // Serves both as a menu of its own and as the submenu of LHSRung, so a change here shows in
    // both.
    case LadderMenu::Module:
        return {"menuModule", "Module",
                {"New Module...", "-", "Cut                 Ctrl+X", "Copy               Ctrl+C", "Paste              Ctrl+V",
                 "Delete             Del", "-", "Cross Reference    Ctrl+E", "-", "Properties         Alt+Enter"}};
    }
    // Reached only for a value without a case. The caller then gets a menu with an empty name and
    // no entries, instead of running off the end of a function that must return a value.
    return {"", "", {}};
}
} // namespace

// Reads the same table as ladderMenu, so the name given here matches the one the menu is built
// with.
QString menuName(LadderMenu menu)
{
    return QString::fromLatin1(menuDef(menu).name);
}

// Each call builds a new menu, so entries disabled in an earlier one start afresh.
platform::PopupMenu ladderMenu(LadderMenu menu)
{
    const MenuDef s = menuDef(menu);
    platform::PopupMenu m(QString::fromLatin1(s.name), QString::fromLatin1(s.caption));
    for (const QString &c : s.items) {
        // Only a caption that is exactly "-" becomes a separator. The ten strings of the Module
        // list give seven entries and three separators.
        if (c == QLatin1String("-"))
            m.addSeparator();
        else
            m.add(c);
    }
    // Added after the loop, so the submenu follows the listed entries and does not move them. The
    // recursion ends after one step, because Module does not take this branch.
    if (menu == LadderMenu::LHSRung)
        m.addSubmenu(std::make_shared<platform::PopupMenu>(ladderMenu(LadderMenu::Module)));
    return m;
}

// Sets the state in both directions: true disables the five entries and false enables them again,
// so a menu that is reused needs the call for ordinary rungs too. Other entries, such as Paste and
// Add Rung, are left as they are.
void setRungItems(platform::PopupMenu &rungMenu, bool endRung)
{
    // A number for which the menu returns no item is skipped.
    for (int i : {items::LHSCutRung, items::LHSCopyRung, items::LHSDeleteRung, items::LHSEditComment,
                  items::LHSAddElement})
        if (platform::PopupMenuItem *item = rungMenu.item(i))
            item->enabled = !endRung;
}

// Makes a name fit for use in a caption, where a single ampersand would be taken as an access key
// mark: "A&B" becomes "A&&B" and is displayed as "A&B". Apply it once to the raw name, since a
// second pass would double the ampersands again.
QString captionName(const QString &name)
{
    // replace changes the string in place, so it works on a copy and the caller's name stays as it
    // was.
    QString n = name;
    return n.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace varnholt::editor
