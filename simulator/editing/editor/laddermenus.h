#pragma once
// The ten context menus of the ladder picture, as pop-up models with their
// item positions fixed (the dispatcher and the organizer's handlers count
// on them), and the conditional items each press sets anew.

#include "platform/controls/popupmenu.h"

#include <QString>

namespace varnholt::editor {

enum class LadderMenu {
    InstrL1,     // a tag operand (not on subroutine instructions)
    InstrnT,     // an operand that is no tag yet, or "?"
    Instruction, // a contact's symbol, a literal, a box without operand name
    JSRRout,     // the routine operand of a JSR
    JSRIL1,      // a tag operand of a JSR, SBR or RET
    JSRTop,      // an undefined or "?" operand of a JSR, SBR or RET
    JSRInstr,    // a literal or unnamed line of a JSR, SBR or RET
    LHSBranch,   // the mark of a BST or NXB
    RHSBranch,   // the mark of a BND
    LHSRung,     // the rung-number area or the rung comment
    Module,      // the I/O module submenu at the end of the rung menu (the organizer's too)
};

// The pop-up's name ("mnuInstrL1", "menu_InstrnT" ...).
QString menuName(LadderMenu menu);
// The menu with the captions and states it starts with.
platform::PopupMenu ladderMenu(LadderMenu menu);

// A menu as one press shows it. routine: the routine a JSR routine menu
// acts on, kept here rather than read back from a caption.
struct LadderMenuModel {
    LadderMenu id = LadderMenu::Instruction;
    platform::PopupMenu menu;
    QString routine;
};

// The rung menu's items that a rung's place decides: cut, copy, delete,
// Edit Rung Comment (the END rung keeps no comment) and Add Ladder Element
// are greyed on the END rung.
void setRungItems(platform::PopupMenu &rungMenu, bool endRung);

// "&" in a name shown in a caption stays a character, not an access key.
QString captionName(const QString &name);

// The fixed item positions the press and the dispatcher use.
namespace items {
// mnuInstrLabel / mnuJSRL1
constexpr int EditProps = 0, FindAll = 1, CrossRef = 2, Monitor = 3, Trend = 4;
constexpr int L1ToggleBit = 17, L1ForceOn = 19, L1ForceOff = 21, L1RemoveForce = 23;
constexpr int InstrRemoveForce = 11;
constexpr int JSRL1AddInput = 14, JSRL1AddReturn = 15, JSRL1RemovePar = 16, JSRL1RemoveForce = 21;
constexpr int JSRRoutAddInput = 12, JSRRoutAddReturn = 13, JSRRoutRemovePar = 14;
constexpr int JSRTopAddInput = 10, JSRTopAddReturn = 11, JSRTopRemovePar = 12, JSRTopRemoveForce = 17;
// menu_InstrnT
constexpr int NoTagToggleBit = 13, NoTagForceOn = 15, NoTagForceOff = 17, NoTagRemoveForce = 19;
constexpr int JSRInstrAddInput = 8, JSRInstrAddReturn = 9, JSRInstrRemovePar = 10, JSRInstrRemoveForce = 15;
constexpr int LHSCutRung = 0, LHSCopyRung = 1, LHSDeleteRung = 4, LHSEditRung = 6, LHSEditComment = 7,
              LHSAddElement = 22, LHSModule = 23;
// mnuLBranch
constexpr int LBranchEditLevel = 6;
constexpr int ModNew = 0, ModCrossRef = 7, ModProperties = 9;
} // namespace items

} // namespace varnholt::editor
