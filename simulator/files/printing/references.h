#pragma once
// Where a rung text refers to a tag, as the printed tag listings show it:
// each occurrence of the name, examined once from left to right, counts when
// it is a whole name inside an instruction's parentheses. The operand text
// runs to the next ")", ",", "+", "-", "*" or "/"; a name followed by
// something other than a member (".") or an element ("[") is no reference,
// except as a subscript: Idx in Arr[Idx] is a reference with operand Idx.

#include <QString>

#include <vector>

namespace varnholt::printing {

struct RungReference {
    QString operand;  // "Tmr.DN", "Arr[Idx]", "Idx"
    QString mnemonic; // the instruction whose parentheses hold it
};

[[nodiscard]] std::vector<RungReference> findReferences(const QString &rung, const QString &name);

// True for the 14 condition instructions (XIC, XIO, ONS, LIM ...), exactly
// spelt; a reference line of any other instruction carries the mark " - *".
[[nodiscard]] bool IsInputInstr(const QString &mnemonic);

// Characters of a tag or instruction name.
[[nodiscard]] bool isNameChar(QChar c);

} // namespace varnholt::printing
