#pragma once
// The instruction vocabulary of the ladder view: what every mnemonic looks
// like (glyph or box, width, status outputs, value rows) and the catalogue of
// operand counts, captions, box lines and heights that fills the current
// instruction. Mnemonics are compared exactly; the spellings are the ones the
// rungs store and the palette inserts (SWPB, SIZE, DTOS), and the short ones a
// project file may hold (SWP, SIZ, DTO) find the same entries
// (canonicalMnemonic), while the box is titled with the mnemonic as written.

#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

namespace varnholt::ladder {

// Element layout predicates.
bool IsItBox(const QString &inst);
bool HasBalls(const QString &cmd);
int WidthInstr(const QString &cmd, int widthSepn, const TypeTables &types);
bool ValueVisible(const QString &cmd, int parNo);
// The Add-On Instruction a routine belongs to: the text between a leading
// "AOI_" and the name's last "_" ("AOI_Valve_Ctl_Logic" gives Valve_Ctl);
// empty for an ordinary routine, among them one the student named with
// "AOI_" inside (Old_AOI_Test), and for "AOI_" without a further "_".
[[nodiscard]] QString AOIOfRoutine(const QString &routineName);
// latestRout: the routine open in the ladder view ("AOI_<name>_<routine>" for
// an Add-On Instruction routine).
bool LookUpHasLine(const QString &cmd, int parNo, const TypeTables &types, const QString &latestRout);

// Operand classes: IsItNoOperand and IsItOneOperand of the ladder model
// (simulator/ladder/model/rungtext.h).
// The input-side elements that condition a rung.
bool IsInputMnemonic(const QString &cmd);

// How an element is drawn by the row drawer.
enum class DrawerKind { Glyph, End, Empty, StatusBox, PlainBox, AOIBox, Unknown };
struct DrawerChoice {
    DrawerKind kind = DrawerKind::Unknown;
    const char *balls[3] = {"", "", ""};
    unsigned valueLines = 0; // bit n-1: operand n shows a value line
};
DrawerChoice drawerFor(const QString &cmd, const TypeTables &types);

// The catalogue, on the current instruction. Callers set CurCmd (and for
// JSR, SBR and RET ParCount and Param first), call OperandCaptions, then fill
// the operands.
void OperandCaptions(CurrentInstruction &ci, const TypeTables &types);
void BuildParamSlots(CurrentInstruction &ci, const TypeTables &types);
void InstrBoxHeight(CurrentInstruction &ci);
void AddBallsWidth(CurrentInstruction &ci, int ballsWidth = LadderViewState::BallsWidth);

// The text behind a slot key of the current instruction's box lines; empty
// when the key names no slot.
QString ReturnParam(const CurrentInstruction &ci, const QString &slotKey);

// The mnemonics the catalogue holds as built-ins (for consistency checks).
QStringList catalogueMnemonics();
// The table's value-line operands of a built-in (bit n-1 for operand n).
unsigned catalogueValueLines(const QString &cmd);
bool catalogueHasStatusOutputs(const QString &cmd);

} // namespace varnholt::ladder
