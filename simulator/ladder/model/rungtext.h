#pragma once
// Rung text and grid elements: the split of a rung text into elements, the
// join of elements back into rung text, and the small readers of an element
// (mnemonic, operands) that every walker over the grid shares.
//
// A rung text is a sequence of instructions MNEMONIC(operand,...) and
// branches [leg,leg,...] ending in ";". The grid holds one element per
// instruction ("XIC,Start") and per branch mark ("BST,1", "NXB,1", "BND,1"),
// with branches of three or more legs held as right-nested two-leg branches.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace varnholt {

// The most branches one rung may hold: the rung compiler numbers them with
// three digits.
inline constexpr int kMostBranchesPerRung = 999;

// Marker of a new, not yet numbered branch, as the insertion and paste
// operations write it.
inline const QString kNewBranchStart = QStringLiteral("[[[");
inline const QString kNewBranchLeg = QStringLiteral(",,,");
inline const QString kNewBranchEnd = QStringLiteral("]]]");

// The element of an empty rung as the loader writes it.
inline const QString kEmptyRungElement = QStringLiteral("ZQH,");

enum class SplitFault {
    None,
    Malformed,       // unbalanced brackets or parentheses, a stray "," or text
    TooManyBranches, // more than kMostBranchesPerRung after normalisation
};

struct [[nodiscard]] SplitResult {
    QStringList elements; // element 1 first
    SplitFault fault = SplitFault::None;
    int branchCount = 0;  // after normalisation
    QString text;         // the normalised rung text, ";" at the end
};

// Splits a rung text into elements. Blanks go, except one blank where two
// name characters would otherwise join (a compute expression "A AND B").
// An empty rung (";") gives the single element "ZQH,". On a fault the
// elements are empty. withText false leaves text empty on success (the
// loader needs only the elements).
SplitResult SplitRung(const QString &rungText, bool withText = true);

// Joins grid elements (cells from element 1, empty cells and "END" skipped)
// into a rung text, normalised as the split normalises it, and splits that
// text again. An instruction without operands (IsItNoOperand) always gets
// "()"; no elements give "ZQH();". The last element loses a trailing ",".
// On a fault, text holds the elements joined as they stand, without
// normalisation, and the elements are empty.
SplitResult JoinElements(const QStringList &elements);

// A character of a tag or instruction name: letter, digit or "_".
bool isTagNameChar(QChar c);

// MCR, AFI, NOP, TND and REF: drawn and written without operands.
bool IsItNoOperand(const QString &mnemonic);
// XIC, XIO, ONS, OTE, OTL, OTU, RES, JMP and LBL: one operand, written over
// the contact, coil, jump or label.
bool IsItOneOperand(const QString &mnemonic);
// The element as the grid holds it: a one-operand element keeps its first
// operand only (the text up to its first comma outside square brackets
// after the first character). Every other element comes back unchanged.
QString NormalisedElement(const QString &element);

// True when text can stand as one expression operand in a rung text: no ","
// or ";" (operand and rung separators) and its round and square brackets
// pair, so the instruction's closing bracket stays the one that closes it.
bool fitsAsExpressionOperand(const QString &text);

// True when text stands as exactly one operand of an instruction in a rung
// text: not empty, only printable characters and blanks, no ";", a ","
// only inside square brackets (Arr[1,2]), and round and square brackets
// that pair, so the instruction's own ")" stays the one that closes it.
bool isOneOperand(const QString &text);
// True when text can stand as a mnemonic: name characters only.
bool isInstructionName(const QString &text);

// The mnemonic of an element: its text before the first ",".
QString elementMnemonic(const QString &element);
// The operand list of an element: the text after the first "," (empty when
// there is none).
QString elementOperandList(const QString &element);
// Operands of an operand list, split at the commas outside square brackets
// and parentheses (Arr[1,2] and MAX(a,b) stay whole). An empty list gives no
// operands.
QStringList splitOperands(const QString &operandList);
// The element text of a mnemonic and operands.
QString joinElement(const QString &mnemonic, const QStringList &operands);

enum class BranchMark { None, Start, Leg, End };
// The branch mark an element is, by its mnemonic or as a new-branch marker.
BranchMark branchMark(const QString &element);

// One instruction as it stands in a stored rung text, by positions in that
// text, so that a rewrite changes the operands it means and keeps every other
// character (blanks and all) as it was.
struct TextInstruction {
    int mnemonicStart = 0;
    int mnemonicLength = 0;
    std::vector<std::pair<int, int>> operands; // start and length, blanks trimmed
};

// The instructions of a rung text in order. The walk stops quietly at text
// it cannot read (an unclosed parenthesis), keeping what it found before.
std::vector<TextInstruction> walkInstructions(const QString &rungText);

// One text replacement of a rewrite: the stretch at start of length becomes
// text.
struct TextEdit {
    int start = 0;
    int length = 0;
    QString text;
};
// Applies edits that do not overlap (in any order).
QString applyEdits(QString text, std::vector<TextEdit> edits);

} // namespace varnholt
