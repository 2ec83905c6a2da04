#pragma once
// The compute expression of CPT: a text of numbers, tag texts, operators and
// functions, split into tokens and evaluated as numbers. Tag texts are whole
// operands ("Timer1.ACC", "Arr[2]", "Local:1:I.Data"); function and operator
// words are recognised only as whole words, so a tag named MODE, ORDER or E
// is a tag. Literals are read as the decimal numbers they are written as.
// Every evaluation terminates.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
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

// A value of the chain, and whether the last step was an operator (whose
// result is held as a 32-bit REAL) or a function (whose result is written
// as its 15-digit text).
struct CptValue {
    double v = 0;
    bool single = false;
    bool function = false;
};

// The number of name i of a compiled expression: its value, a REAL as its
// 32-bit value (values::operandNumber).
class CptNames {
public:
    // A view of f (a callable double(int)), which outlives the evaluation.
    template <typename F>
    CptNames(const F &f)
        : m_context(&f)
        , m_call([](const void *c, int i) { return double((*static_cast<const F *>(c))(i)); })
    {
    }
    double operator()(int i) const { return m_call(m_context, i); }

private:
    const void *m_context;
    double (*m_call)(const void *, int);
};

// An expression's tokens put once into evaluation order, so that each run
// reads no text: a CPT runs its expression on every scan.
class CptProgram {
public:
    // nullopt for tokens no evaluation can read (an operator without an
    // operand, an unclosed group, two operands side by side).
    static std::optional<CptProgram> compile(const std::vector<CptToken> &tokens);

    // The tag texts the expression reads, each once, in the order of their
    // first use; CptNames is asked by index into this list.
    const std::vector<QString> &names() const { return m_names; }

    // nullopt when a step gives no number (a power without a real result,
    // a bitwise operand outside 32 bits, a value beyond the double range).
    std::optional<CptValue> run(CptNames names) const;

    enum class Code : std::uint8_t { Number, Name, Negate, Function, Operator };
    enum class Fn : std::uint8_t { Abs, Acs, Asn, Atn, Cos, Sin, Tan, Deg, Rad, Log, Ln, Sqr, Trn, Not, Tod, Frd };
    struct Step {
        Code code = Code::Number;
        CptToken::Op op = CptToken::Op::None;
        Fn fn = Fn::Abs;
        int name = -1;     // Code::Name: index into names()
        double number = 0; // Code::Number
    };

private:
    friend class CptCompiler;
    std::vector<Step> m_steps;
    std::vector<QString> m_names;
    std::size_t m_depth = 0; // the most values a run holds at once
};

// The result text of a value: a function's 15-digit text when the last
// step was a function; the REAL's exact text when it was an operator or the
// value is a REAL's fraction; else the text that reads back as the double.
QString cptResultText(const CptValue &value);

// The value of an operand tag text, as the tag values engine reads it.
using CptLookUp = std::function<QString(const QString &name)>;

// The result text (cptResultText: operator results are held as 32-bit
// REALs). nullopt when the expression cannot be evaluated
// (malformed, an empty group, a power without a real result, a bitwise
// operand outside 32 bits); a division by zero gives 0.
std::optional<QString> evaluateTokens(const std::vector<CptToken> &tokens, const CptLookUp &lookUp);

// evaluateTokens with each name's value as the number its text stands for
// (values::operandNumber of the text lookUp would give).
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
