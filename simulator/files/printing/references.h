#pragma once
// Where a rung text refers to a tag, as the printed tag listings show it:
// each occurrence of the name, examined once from left to right, counts when
// it is a whole name inside an instruction's parentheses. The operand text
// runs to the next ")", ",", "+", "-", "*" or "/"; a name followed by
// something other than a member (".") or an element ("[") is no reference.
// A subscript that closes its brackets (Idx in Arr[Idx], operand text
// "Idx]") is no reference of a project tag or of an instruction's parameter;
// an instruction's local tag counts any operand with exactly one character
// after its name as a reference, that character shown ("Idx]").

#include <QString>

#include <vector>

namespace varnholt::printing {

struct RungReference {
    QString operand;  // "Tmr.DN", "Arr[Idx]", "Idx"
    QString mnemonic; // the instruction whose parentheses hold it
};

enum class ClosingSubscript { NoReference, Reference };

[[nodiscard]] std::vector<RungReference> findReferences(const QString &rung, const QString &name,
                                                        ClosingSubscript subscript);

// True for the 14 condition instructions (XIC, XIO, ONS, LIM ...), exactly
// spelt; a reference line of any other instruction carries the mark " - *".
[[nodiscard]] bool IsInputInstr(const QString &mnemonic);

// Characters of a tag or instruction name.
[[nodiscard]] bool isNameChar(QChar c);

} // namespace varnholt::printing
