/*
 * Evaluates the arithmetic expression of a compute instruction and gives the result as text.
 * tokenizeExpression splits the text into tokens, and Parser works out their value by recursive
 * descent, from the loosest operator down to single operands, asking a look-up function for each
 * tag it meets. There is no syntax tree: values are computed while parsing. An empty optional
 * means failure at every stage and is passed straight up. DoCPT joins the steps for a simulator,
 * while the evaluate functions take tokens made earlier, which they leave unchanged and which can
 * be evaluated again.
 */
#include "simulator/executors/computeexpr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/executors/elementtext.h"
#include "simulator/executors/mathinstr.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace varnholt {

namespace {

using platform::text::doubleText;
using platform::text::singleText;
using platform::text::Val;
using Kind = CptToken::Kind;
using Op = CptToken::Op;

// DEG and RAD convert with the single-precision pi, as the DEG and RAD
// instructions do, so both give the same numbers.
constexpr double kPiSingle = double(std::numbers::pi_v<float>);

const QStringList &functionWords()
{
    // Words are stored in capitals because the tokenizer compares the capitalized text with them.
    // A word added here also needs its own branch in applyFunction, where whatever is not matched
    // is computed as FRD.
    static const QStringList words{"ACS", "ABS", "ASN", "ATN", "COS", "DEG", "FRD", "LOG",
                                   "RAD", "SIN", "SQR", "TAN", "TOD", "TRN", "LN",  "NOT"};
    return words;
}

const QStringList &operatorWords()
{
    static const QStringList words{"MOD", "AND", "XOR", "OR"};
    return words;
}

// Only the plain letters A to Z count. Any other letter outside a subscript makes
// tokenizeExpression fail.
bool isLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNameChar(QChar c) { return isLetter(c) || isDigit(c) || c == u'_'; }

// A tag text from i: a name, then members (".ACC", ".5"), module parts
// (":1:I") and subscripts ("[2]", "[i,j]") in any order. -1 for an unclosed
// subscript.
qsizetype tagTextEnd(QStringView s, qsizetype i)
{
    while (i < s.size()) {
        const QChar c = s[i];
        if (isNameChar(c)) {
            ++i;
        } else if ((c == u'.' || c == u':') && i + 1 < s.size() && isNameChar(s[i + 1])) {
            // Only the point or colon is stepped over here; the name character after it is taken
            // by the next round. A trailing point, as in "A.", is left out of the tag text.
            ++i;
        } else if (c == u'[') {
            // The depth count finds the bracket that closes the first one, so "A[B[2]]" is one tag
            // text. Anything may stand inside, so the "+" in "A[i+1]" does not become an operator.
            int depth = 0;
            for (; i < s.size(); ++i) {
                if (s[i] == u'[')
                    ++depth;
                else if (s[i] == u']' && --depth == 0)
                    break;
            }
            if (i == s.size())
                return -1;
            // The search stopped on the closing bracket itself, so step past it.
            ++i;
        } else {
            break;
        }
    }
    return i;
}

// A decimal number from i (digits, point, exponent); the exponent letter
// belongs to the number only when digits follow it, so "2E" is 2 and E.
qsizetype numberEnd(QStringView s, qsizetype i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        // j looks ahead while i stays behind the digits. "1.5E+3" is taken whole, but for "2E+A" i
        // is left at the E.
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// An operator word written straight after a number or ")" ("7MOD3",
// "5AND3"): no name can stand there, so the word is read as the operator.
QString operatorPrefix(QStringView s, qsizetype i)
{
    // None of these words begins with another, so their order does not matter. Near the end of the
    // text mid gives a shorter piece, which matches nothing.
    for (const QString &w : operatorWords())
        if (s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0)
            return w;
    return {};
}

void pushSign(std::vector<CptToken> &out, QChar sign)
{
    // A run of signs shrinks into one token: equal signs give plus, different ones minus. "5--3"
    // becomes 5 + 3, and "5---3" becomes 5 - 3. After any other token, as in "A*-B", the sign gets
    // a token of its own. The text is compared because op is filled in only at the end of
    // tokenizeExpression.
    if (!out.empty() && out.back().kind == Kind::Operator && (out.back().text == u"+" || out.back().text == u"-")) {
        out.back().text = out.back().text == QString(sign) ? QStringLiteral("+") : QStringLiteral("-");
        return;
    }
    out.push_back({Kind::Operator, QString(sign), 0});
}

struct Value {
    // The number, and which of the two text forms evaluateTokenValues gives it at the end.
    double v = 0;
    bool single = false; // the last step was an operator
};

using Result = std::optional<Value>;

// Values are read back from their 15-digit text. A whole number below 10^15
// is its own text, which reads back as itself (0 as +0).
Result asDouble(double v)
{
    // Infinity or a value that is not a number fails the whole expression.
    if (!std::isfinite(v))
        return std::nullopt;
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return Value{v == 0 ? 0.0 : v, false};
    return Value{Val(doubleText(v)), false};
}

// Operator results are held in single precision and read back from their
// text, so a chain gives what its written steps give. A whole number of 1 to
// 7 digits is its own 7-digit text.
Result asSingle(double v)
{
    const auto f = float(v);
    if (!std::isfinite(v) || !std::isfinite(f))
        return std::nullopt;
    // Other values go through the text and lose digits there. 1/3 is carried on as 0.3333333, so
    // "1/3*3" gives 0.9999999, and a result of 12345678 becomes 12345680.
    if (f != 0 && std::fabs(f) < 1e7f && f == std::trunc(f))
        return Value{double(f), true};
    return Value{Val(singleText(f)), true};
}

std::optional<std::int32_t> bitwise(double v)
{
    // An operand that does not convert to a 32-bit integer leaves no value, and combine then fails
    // the expression.
    return platform::text::CLng(v);
}

// Reads the tokens once from left to right, with m_i at the next unread one. It holds references
// to the tokens and the look-up, so both must outlive it.
class Parser {
public:
    Parser(const std::vector<CptToken> &t, const CptNumberLookUp &lookUp) : m_t(t), m_lookUp(lookUp) {}

    Result parse()
    {
        Result r = binaryLevel(0);
        // Tokens left over mean the text was not one expression: "5 3" stops after the 5 and
        // fails.
        if (m_i != m_t.size())
            return std::nullopt;
        return r;
    }

private:
    Op opHere() const { return m_i < m_t.size() && m_t[m_i].kind == Kind::Operator ? m_t[m_i].op : Op::None; }

    // Levels from the loosest: OR, XOR, AND, + and -, * and /, **.
    Result binaryLevel(int level)
    {
        static constexpr std::array<std::array<Op, 2>, 6> levels{{{Op::Or, Op::None},
                                                                  {Op::Xor, Op::None},
                                                                  {Op::And, Op::None},
                                                                  {Op::Plus, Op::Minus},
                                                                  {Op::Times, Op::Divide},
                                                                  {Op::Power, Op::None}}};
        // Past the tightest level in the table comes MOD, which has a loop of its own.
        if (level == int(levels.size()))
            return modLevel();
        Result left = binaryLevel(level + 1);
        // Each level takes its operands from the next tighter one, and the loop groups from the
        // left: "8-3-2" is 3, and "2**3**2" is 8**2, or 64.
        while (left) {
            const Op op = opHere();
            const auto &here = levels[std::size_t(level)];
            // The test for None must stay, because levels with one operator have None in their
            // second slot. Without it the end of the tokens would match that slot and m_i would
            // run past them.
            if (op == Op::None || (op != here[0] && op != here[1]))
                break;
            ++m_i;
            const Result right = binaryLevel(level + 1);
            if (!right)
                return std::nullopt;
            left = combine(op, left->v, right->v);
        }
        return left;
    }

    static Result combine(Op op, double a, double b)
    {
        switch (op) {
        case Op::Plus:
            return asSingle(a + b);
        case Op::Minus:
            return asSingle(a - b);
        case Op::Times:
            return asSingle(a * b);
        case Op::Divide:
            // Dividing by zero gives 0 and the expression goes on.
            return asSingle(b == 0 ? 0.0 : a / b);
        case Op::Power:
            // A negative base with a fractional exponent has no real result, and 0 to a negative
            // power would divide by zero. Both fail the expression.
            if ((a < 0 && b != std::trunc(b)) || (a == 0 && b < 0))
                return std::nullopt;
            return asSingle(std::pow(a, b));
        default:
            break;
        }
        // AND, XOR and OR get here and work on the bits of 32-bit integers: 12 AND 10 is 8, 12 XOR
        // 10 is 6 and 12 OR 10 is 14.
        const auto x = bitwise(a);
        const auto y = bitwise(b);
        if (!x || !y)
            return std::nullopt;
        if (op == Op::And)
            return asSingle(double(*x & *y));
        if (op == Op::Xor)
            return asSingle(double(*x ^ *y));
        return asSingle(double(*x | *y));
    }

    // MOD binds tighter than every other operator: "-7MOD3" is (-7) MOD 3.
    // Both sides are truncated; a right side that truncates to 0 leaves the
    // left side as it is.
    Result modLevel()
    {
        Result left = signedOperand();
        while (left && opHere() == Op::Mod) {
            ++m_i;
            const Result right = signedOperand();
            if (!right)
                return std::nullopt;
            const double l = std::trunc(left->v);
            const double r = std::trunc(right->v);
            // The left side stays untruncated here, so "7.9 MOD 0" is 7.9, while "7.9 MOD 3" is 7
            // MOD 3, or 1.
            if (r == 0)
                continue;
            // Sides beyond this range give 0 instead of failing. The limit keeps the casts below
            // in range and also shuts out -2147483648, whose remainder by -1 would overflow.
            if (std::fabs(l) > 2147483647.0 || std::fabs(r) > 2147483647.0)
                left = Value{0, false};
            else
                left = Value{double(std::int32_t(l) % std::int32_t(r)), false};
        }
        return left;
    }

    // The sign belongs to the operand ("-2**2" is 4), and a function takes
    // the operand after it ("ABS-3", "SIN(A)").
    Result signedOperand()
    {
        if (m_i >= m_t.size())
            return std::nullopt;
        const CptToken &t = m_t[m_i];
        if (t.kind == Kind::Operator && t.op == Op::Minus) {
            ++m_i;
            const Result r = signedOperand();
            if (!r)
                return std::nullopt;
            // Changing the sign keeps the text form, so "-(1/3)" is still written in single
            // precision.
            return Value{-r->v, r->single};
        }
        if (t.kind == Kind::Function) {
            ++m_i;
            // The argument is the next signed operand alone: "SIN A+B" is SIN(A) + B, and "NOT A
            // AND B" is (NOT A) AND B.
            const Result r = signedOperand();
            if (!r)
                return std::nullopt;
            return applyFunction(t.text, r->v);
        }
        return primary();
    }

    Result primary()
    {
        // signedOperand has already checked that a token is left, so this index is valid.
        const CptToken &t = m_t[m_i];
        switch (t.kind) {
        case Kind::Number:
            ++m_i;
            return Value{t.number, false};
        case Kind::Name:
            ++m_i;
            // The tag is looked up each time its name comes up, so "A+A" asks twice.
            return asDouble(m_lookUp(t.text));
        case Kind::Open: {
            ++m_i;
            // Parsing starts again at the loosest level, so any operator may stand inside. The
            // value keeps the form of its last step.
            const Result r = binaryLevel(0);
            if (!r || m_i >= m_t.size() || m_t[m_i].kind != Kind::Close)
                return std::nullopt;
            ++m_i;
            return r;
        }
        default:
            return std::nullopt;
        }
    }

    static Result applyFunction(const QString &f, double x)
    {
        if (f == u"ABS")
            return asDouble(std::fabs(x));
        if (f == u"ACS" || f == u"ASN") {
            const bool acs = f == u"ACS";
            // The ends of the range are answered first, because the formulas below divide by the
            // root of 1 - x*x, which is 0 there.
            if (x == 1)
                return acs ? Value{0, false} : Value{1.57079632679489, false};
            if (x == -1)
                return acs ? Value{Val(singleText(std::numbers::pi_v<float>)), false} : Value{-1.57079632679489, false};
            // Outside -1 to 1 the function gives no angle: it counts as 0.
            if (x < -1 || x > 1)
                return Value{0, false};
            // For 0.5 the root is about 0.866: ASN gives atan(0.577), about 0.5236, and ACS gives
            // -0.5236 + 1.5708, about 1.0472. Angles are in radians.
            return asDouble(acs ? std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0)
                                : std::atan(x / std::sqrt(1 - x * x)));
        }
        if (f == u"ATN")
            return asDouble(std::atan(x));
        if (f == u"COS")
            return asDouble(std::cos(x));
        if (f == u"SIN")
            return asDouble(std::sin(x));
        if (f == u"TAN")
            return asDouble(std::tan(x));
        if (f == u"DEG")
            return asDouble(x * 180 / kPiSingle);
        if (f == u"RAD")
            return asDouble(x * kPiSingle / 180);
        // LOG is to base 10. LOG and LN of zero or less, like SQR of a negative number, count as 0
        // and do not fail the expression.
        if (f == u"LOG")
            return asDouble(x > 0 ? std::log(x) / std::log(10.0) : 0.0);
        if (f == u"LN")
            return asDouble(x > 0 ? std::log(x) : 0.0);
        if (f == u"SQR")
            return asDouble(x < 0 ? 0.0 : std::sqrt(x));
        if (f == u"TRN")
            return asDouble(std::trunc(x));
        // NOT is logical, not bitwise: 1 gives 0 and anything else, be it 0 or 5, gives 1.
        if (f == u"NOT")
            return Value{x == 1 ? 0.0 : 1.0, false};
        if (f == u"TOD")
            return asDouble(Val(toBCD(doubleText(x))));
        // FRD
        const auto n = platform::text::CLng(x);
        // FRD needs a 32-bit integer, and a value that does not convert fails the expression.
        if (!n)
            return std::nullopt;
        return asDouble(Val(fromBCD(*n)));
    }

    const std::vector<CptToken> &m_t;
    const CptNumberLookUp &m_lookUp;
    std::size_t m_i = 0;
};

} // namespace

std::optional<std::vector<CptToken>> tokenizeExpression(QStringView s)
{
    std::vector<CptToken> out;
    qsizetype i = 0;
    // After a number or ")" an operator word may follow without a blank.
    auto afterOperand = [&out] {
        return !out.empty() && (out.back().kind == Kind::Number || out.back().kind == Kind::Close);
    };
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u' ') {
            ++i;
        } else if (c == u'(' || c == u'{') {
            // Braces become the same tokens as round brackets, so the parser needs one case for
            // both.
            out.push_back({Kind::Open, QStringLiteral("("), 0});
            ++i;
        } else if (c == u')' || c == u'}') {
            out.push_back({Kind::Close, QStringLiteral(")"), 0});
            ++i;
        } else if (c == u'+' || c == u'-') {
            pushSign(out, c);
            ++i;
        } else if (c == u'*' || c == u'/') {
            // The second star must follow directly. "2* *3" gives two multiplications in a row,
            // which the parser refuses.
            const bool power = c == u'*' && i + 1 < s.size() && s[i + 1] == u'*';
            out.push_back({Kind::Operator, power ? QStringLiteral("**") : QString(c), 0});
            i += power ? 2 : 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
            const qsizetype end = numberEnd(s, i);
            out.push_back({Kind::Number, s.mid(i, end - i).toString(), Val(s.mid(i, end - i))});
            i = end;
        } else if (isLetter(c) || c == u'_') {
            // This applies after a number or a closing bracket. After a name the letters belong to
            // the name, so "AMOD3" is one tag.
            const QString op = afterOperand() ? operatorPrefix(s, i) : QString();
            if (!op.isEmpty()) {
                out.push_back({Kind::Operator, op, 0});
                i += op.size();
                continue;
            }
            const qsizetype end = tagTextEnd(s, i);
            if (end < 0)
                return std::nullopt;
            const QString text = s.mid(i, end - i).toString();
            const QString upper = text.toUpper();
            // The whole text must match a word, so a tag named "MODE" or "SINE" stays a name.
            // Operators and functions are stored in capitals, while names keep their own case.
            if (operatorWords().contains(upper))
                out.push_back({Kind::Operator, upper, 0});
            else if (functionWords().contains(upper))
                out.push_back({Kind::Function, upper, 0});
            else
                out.push_back({Kind::Name, text, 0});
            i = end;
        } else {
            return std::nullopt;
        }
    }
    static const std::array<std::pair<QLatin1StringView, Op>, 9> ops{{{QLatin1StringView("OR"), Op::Or},
                                                                     {QLatin1StringView("XOR"), Op::Xor},
                                                                     {QLatin1StringView("AND"), Op::And},
                                                                     {QLatin1StringView("+"), Op::Plus},
                                                                     {QLatin1StringView("-"), Op::Minus},
                                                                     {QLatin1StringView("*"), Op::Times},
                                                                     {QLatin1StringView("/"), Op::Divide},
                                                                     {QLatin1StringView("**"), Op::Power},
                                                                     {QLatin1StringView("MOD"), Op::Mod}}};
    // Operators are resolved after the loop because pushSign may still rewrite a sign's text
    // before that. Each operator text made above needs its entry in ops.
    for (CptToken &t : out)
        if (t.kind == Kind::Operator)
            for (const auto &[text, op] : ops)
                if (t.text == text)
                    t.op = op;
    return out;
}

std::optional<QString> evaluateTokens(const std::vector<CptToken> &tokens, const CptLookUp &lookUp)
{
    // Tag texts are turned into numbers with Val before the parser sees them.
    return evaluateTokenValues(tokens, [&lookUp](const QString &name) { return Val(lookUp(name)); });
}

std::optional<QString> evaluateTokenValues(const std::vector<CptToken> &tokens, const CptNumberLookUp &number)
{
    const auto r = Parser(tokens, number).parse();
    if (!r)
        return std::nullopt;
    // The last step decides the form: "1/3" is written in single precision, "ABS(1/3)" in double.
    return r->single ? singleText(float(r->v)) : doubleText(r->v);
}

std::optional<QString> DoCPT(Simulator &sim, const QString &instance, const QString &expression)
{
    const auto tokens = tokenizeExpression(expression);
    if (!tokens)
        return std::nullopt;
    return evaluateTokens(*tokens, [&sim, &instance](const QString &name) {
        // Inside an instance the names are its members: with instance "Motor1" the name "Speed"
        // reads "Motor1.Speed". With an empty instance the name is used as written.
        return readTag(sim, instance.isEmpty() ? name : instance + u'.' + name);
    });
}

QString FirstTagName(const QString &text)
{
    qsizetype i = 0;
    // The search also stops at a question mark. "(Tank.Level+1)" gives "Tank", without the member,
    // and "5+A" gives "5", since digits count as name characters.
    while (i < text.size() && text[i] != u'?' && !isNameChar(text[i]))
        ++i;
    qsizetype end = i;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    // An empty range means a question mark came first or no name was found, and both give "?".
    return end > i ? text.mid(i, end - i) : QStringLiteral("?");
}

} // namespace varnholt
