#pragma once
// The compute expression of CPT: a text of numbers, tag texts, operators and
// functions, split into tokens and evaluated as numbers. Tag texts are whole
// operands ("Timer1.ACC", "Arr[2]", "Local:1:I.Data"); function and operator
// words are recognised only as whole words, so a tag named MODE, ORDER or E
// is a tag. Every evaluation terminates.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

struct CptToken {
    enum class Kind { Number, Name, Operator, Function, Open, Close };
    // Kind::Operator: which one, so that an evaluation compares no texts.
    enum class Op : std::uint8_t { None, Or, Xor, And, Plus, Minus, Times, Divide, Power, Mod };
    Kind kind = Kind::Number;
    QString text;      // operator and function words in upper case
    double number = 0; // Kind::Number only
    Op op = Op::None;
};

// nullopt for a text no token list can hold (a character outside every
// token, an unclosed subscript). Blanks separate tokens; "{" and "}" are
// parentheses. Runs of signs collapse ("--" is "+", "+-" is "-").
std::optional<std::vector<CptToken>> tokenizeExpression(QStringView text);

// The value of an operand tag text, as the tag values engine reads it.
using CptLookUp = std::function<QString(const QString &name)>;

// The result text: the single-precision text when the last step was an
// operator (operator results are held in single precision), else the
// 15-digit double text. nullopt when the expression cannot be evaluated
// (malformed, an empty group, a power without a real result, a bitwise
// operand outside 32 bits); a division by zero gives 0.
std::optional<QString> evaluateTokens(const std::vector<CptToken> &tokens, const CptLookUp &lookUp);

// evaluateTokens with each name's value as the number its text reads as
// (platform::text::Val of the text lookUp would give).
using CptNumberLookUp = std::function<double(const QString &name)>;
std::optional<QString> evaluateTokenValues(const std::vector<CptToken> &tokens, const CptNumberLookUp &number);

// Tokenise and evaluate; names are looked up as Instance.name inside an
// Add-On Instruction (instance not empty).
std::optional<QString> DoCPT(Simulator &sim, const QString &instance, const QString &expression);

// The name New Tag proposes for an expression: its first run of name
// characters after any leading symbols ("(Tank_Level+5)*2" gives
// "Tank_Level"), or "?" when there is none.
QString FirstTagName(const QString &text);

} // namespace varnholt
