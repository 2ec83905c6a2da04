#include "simulator/ladder/executors/computeexpr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/ladder/executors/mathinstr.h"
#include "simulator/tags/values/valuetexts.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace varnholt {

namespace {

using platform::text::doubleText;
using Kind = CptToken::Kind;
using Op = CptToken::Op;

// DEG and RAD convert with the single-precision pi, as the DEG and RAD
// instructions do, so both give the same numbers.
constexpr double kPiSingle = double(std::numbers::pi_v<float>);

const QStringList &functionWords()
{
    static const QStringList words{"ACS", "ABS", "ASN", "ATN", "COS", "DEG", "FRD", "LOG",
                                   "RAD", "SIN", "SQR", "TAN", "TOD", "TRN", "LN",  "NOT"};
    return words;
}

const QStringList &operatorWords()
{
    static const QStringList words{"MOD", "AND", "XOR", "OR"};
    return words;
}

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
            ++i;
        } else if (c == u'[') {
            int depth = 0;
            for (; i < s.size(); ++i) {
                if (s[i] == u'[')
                    ++depth;
                else if (s[i] == u']' && --depth == 0)
                    break;
            }
            if (i == s.size())
                return -1;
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
    for (const QString &w : operatorWords())
        if (s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0)
            return w;
    return {};
}

void pushSign(std::vector<CptToken> &out, QChar sign)
{
    if (!out.empty() && out.back().kind == Kind::Operator && (out.back().text == u"+" || out.back().text == u"-")) {
        out.back().text = out.back().text == QString(sign) ? QStringLiteral("+") : QStringLiteral("-");
        return;
    }
    out.push_back({Kind::Operator, QString(sign), 0});
}

using Result = std::optional<CptValue>;
using Fn = CptProgram::Fn;
using Code = CptProgram::Code;

// A function's result, as a double (0 as +0).
Result asDouble(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return CptValue{v == 0 ? 0.0 : v, false};
}

// A function's result: written as its 15-digit text when it is the last step.
Result asFunction(double v)
{
    Result r = asDouble(v);
    if (r)
        r->function = true;
    return r;
}

// Operator results are held as 32-bit REALs (1.1 + 2.2 is 3.3000002), each
// step rounded once; either zero is +0.
Result asSingle(double v)
{
    const auto f = float(v);
    if (!std::isfinite(v) || !std::isfinite(f))
        return std::nullopt;
    return CptValue{f == 0 ? 0.0 : double(f), true};
}

std::optional<std::int32_t> bitwise(double v)
{
    return platform::text::CLng(v);
}

Result combine(Op op, double a, double b)
{
    switch (op) {
    case Op::Plus:
        return asSingle(a + b);
    case Op::Minus:
        return asSingle(a - b);
    case Op::Times:
        return asSingle(a * b);
    case Op::Divide:
        return asSingle(b == 0 ? 0.0 : a / b);
    case Op::Power:
        if ((a < 0 && b != std::trunc(b)) || (a == 0 && b < 0))
            return std::nullopt;
        return asSingle(std::pow(a, b));
    default:
        break;
    }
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

// Both sides are truncated; a right side that truncates to 0 leaves the
// left side as it is.
CptValue modulo(const CptValue &left, const CptValue &right)
{
    const double l = std::trunc(left.v);
    const double r = std::trunc(right.v);
    if (r == 0)
        return left;
    if (std::fabs(l) > 2147483647.0 || std::fabs(r) > 2147483647.0)
        return CptValue{0, false};
    return CptValue{double(std::int32_t(l) % std::int32_t(r)), false};
}

Result applyFunction(Fn f, double x)
{
    switch (f) {
    case Fn::Abs:
        return asFunction(std::fabs(x));
    case Fn::Acs:
    case Fn::Asn: {
        const bool acs = f == Fn::Acs;
        // At the ends the angles are the texts 3.141593 (the single-precision
        // pi's) and 1.57079632679489.
        if (x == 1)
            return asFunction(acs ? 0.0 : 1.57079632679489);
        if (x == -1)
            return asFunction(acs ? 3.141593 : -1.57079632679489);
        // Outside -1 to 1 the function gives no angle: it counts as 0.
        if (x < -1 || x > 1)
            return asFunction(0.0);
        return asFunction(acs ? std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0)
                            : std::atan(x / std::sqrt(1 - x * x)));
    }
    case Fn::Atn:
        return asFunction(std::atan(x));
    case Fn::Cos:
        return asFunction(std::cos(x));
    case Fn::Sin:
        return asFunction(std::sin(x));
    case Fn::Tan:
        return asFunction(std::tan(x));
    case Fn::Deg:
        return asFunction(x * 180 / kPiSingle);
    case Fn::Rad:
        return asFunction(x * kPiSingle / 180);
    case Fn::Log:
        return asFunction(x > 0 ? std::log(x) / std::log(10.0) : 0.0);
    case Fn::Ln:
        return asFunction(x > 0 ? std::log(x) : 0.0);
    case Fn::Sqr:
        return asFunction(x < 0 ? 0.0 : std::sqrt(x));
    case Fn::Trn:
        return asFunction(std::trunc(x));
    case Fn::Not:
        // Whether the operand is not 1: NOT(1) is 0, NOT(0) and NOT(5) are 1.
        return asFunction(x == 1 ? 0.0 : 1.0);
    case Fn::Tod:
        return asFunction(double(toBCD(x)));
    case Fn::Frd:
        break;
    }
    const auto n = platform::text::CLng(x);
    if (!n)
        return std::nullopt;
    return asFunction(double(fromBCD(*n)));
}

Fn functionOf(const QString &word)
{
    static const std::array<std::pair<QLatin1StringView, Fn>, 16> words{{
        {QLatin1StringView("ABS"), Fn::Abs}, {QLatin1StringView("ACS"), Fn::Acs}, {QLatin1StringView("ASN"), Fn::Asn},
        {QLatin1StringView("ATN"), Fn::Atn}, {QLatin1StringView("COS"), Fn::Cos}, {QLatin1StringView("SIN"), Fn::Sin},
        {QLatin1StringView("TAN"), Fn::Tan}, {QLatin1StringView("DEG"), Fn::Deg}, {QLatin1StringView("RAD"), Fn::Rad},
        {QLatin1StringView("LOG"), Fn::Log}, {QLatin1StringView("LN"), Fn::Ln},   {QLatin1StringView("SQR"), Fn::Sqr},
        {QLatin1StringView("TRN"), Fn::Trn}, {QLatin1StringView("NOT"), Fn::Not}, {QLatin1StringView("TOD"), Fn::Tod},
        {QLatin1StringView("FRD"), Fn::Frd},
    }};
    for (const auto &[text, fn] : words)
        if (word == text)
            return fn;
    return Fn::Frd;
}

} // namespace

// Reads the tokens as the grammar has them and writes each step after the
// operands it takes (the operands left to right, as an evaluation reads them).
class CptCompiler {
public:
    explicit CptCompiler(const std::vector<CptToken> &t) : m_t(t) {}

    std::optional<CptProgram> compile()
    {
        if (!binaryLevel(0) || m_i != m_t.size())
            return std::nullopt;
        m_out.m_depth = m_most;
        return std::move(m_out);
    }

private:
    Op opHere() const { return m_i < m_t.size() && m_t[m_i].kind == Kind::Operator ? m_t[m_i].op : Op::None; }

    void put(CptProgram::Step step, int pushes)
    {
        m_out.m_steps.push_back(step);
        m_held = std::size_t(std::ptrdiff_t(m_held) + pushes);
        m_most = std::max(m_most, m_held);
    }

    // Levels from the loosest: OR, XOR, AND, + and -, * and /, **.
    bool binaryLevel(int level)
    {
        static constexpr std::array<std::array<Op, 2>, 6> levels{{{Op::Or, Op::None},
                                                                  {Op::Xor, Op::None},
                                                                  {Op::And, Op::None},
                                                                  {Op::Plus, Op::Minus},
                                                                  {Op::Times, Op::Divide},
                                                                  {Op::Power, Op::None}}};
        if (level == int(levels.size()))
            return modLevel();
        if (!binaryLevel(level + 1))
            return false;
        for (;;) {
            const Op op = opHere();
            const auto &here = levels[std::size_t(level)];
            if (op == Op::None || (op != here[0] && op != here[1]))
                return true;
            ++m_i;
            if (!binaryLevel(level + 1))
                return false;
            put({Code::Operator, op}, -1);
        }
    }

    // MOD binds tighter than every other operator: "-7MOD3" is (-7) MOD 3.
    bool modLevel()
    {
        if (!signedOperand())
            return false;
        while (opHere() == Op::Mod) {
            ++m_i;
            if (!signedOperand())
                return false;
            put({Code::Operator, Op::Mod}, -1);
        }
        return true;
    }

    // The sign belongs to the operand ("-2**2" is 4), and a function takes
    // the operand after it ("ABS-3", "SIN(A)").
    bool signedOperand()
    {
        if (m_i >= m_t.size())
            return false;
        const CptToken &t = m_t[m_i];
        if (t.kind == Kind::Operator && t.op == Op::Minus) {
            ++m_i;
            if (!signedOperand())
                return false;
            put({Code::Negate}, 0);
            return true;
        }
        if (t.kind == Kind::Function) {
            ++m_i;
            if (!signedOperand())
                return false;
            put({Code::Function, Op::None, functionOf(t.text)}, 0);
            return true;
        }
        return primary();
    }

    bool primary()
    {
        const CptToken &t = m_t[m_i];
        switch (t.kind) {
        case Kind::Number:
            ++m_i;
            put({Code::Number, Op::None, Fn::Abs, -1, t.number}, 1);
            return true;
        case Kind::Name:
            ++m_i;
            put({Code::Name, Op::None, Fn::Abs, nameIndex(t.text)}, 1);
            return true;
        case Kind::Open:
            ++m_i;
            if (!binaryLevel(0) || m_i >= m_t.size() || m_t[m_i].kind != Kind::Close)
                return false;
            ++m_i;
            return true;
        default:
            return false;
        }
    }

    int nameIndex(const QString &name)
    {
        std::vector<QString> &names = m_out.m_names;
        const auto at = std::find(names.begin(), names.end(), name);
        if (at != names.end())
            return int(at - names.begin());
        names.push_back(name);
        return int(names.size()) - 1;
    }

    const std::vector<CptToken> &m_t;
    std::size_t m_i = 0;
    CptProgram m_out;
    std::size_t m_held = 0;
    std::size_t m_most = 0;
};

std::optional<CptProgram> CptProgram::compile(const std::vector<CptToken> &tokens)
{
    return CptCompiler(tokens).compile();
}

std::optional<CptValue> CptProgram::run(CptNames names) const
{
    // Most expressions hold a few values at a time; the rest take the heap.
    // Each slot is written before it is read, so the local ones start unset.
    struct Slot {
        double v;
        bool single;
        bool function;
    };
    Slot local[16];
    std::vector<Slot> large;
    Slot *stack = local;
    if (m_depth > std::size(local)) {
        large.resize(m_depth);
        stack = large.data();
    }
    std::size_t top = 0;
    for (const Step &s : m_steps) {
        switch (s.code) {
        case Code::Number:
            stack[top++] = Slot{s.number, false, false};
            break;
        case Code::Name: {
            const Result r = asDouble(names(s.name));
            if (!r)
                return std::nullopt;
            stack[top++] = Slot{r->v, r->single, false};
            break;
        }
        case Code::Negate:
            stack[top - 1].v = -stack[top - 1].v;
            break;
        case Code::Function: {
            const Result r = applyFunction(s.fn, stack[top - 1].v);
            if (!r)
                return std::nullopt;
            stack[top - 1] = Slot{r->v, r->single, r->function};
            break;
        }
        case Code::Operator: {
            const Slot right = stack[--top];
            Slot &left = stack[top - 1];
            if (s.op == Op::Mod) {
                const CptValue m = modulo({left.v, left.single}, {right.v, right.single});
                left = Slot{m.v, m.single, false};
                break;
            }
            const Result r = combine(s.op, left.v, right.v);
            if (!r)
                return std::nullopt;
            left = Slot{r->v, r->single, false};
            break;
        }
        }
    }
    return CptValue{stack[0].v, stack[0].single, stack[0].function};
}

QString cptResultText(const CptValue &value)
{
    // A REAL's value (an operator's result, a REAL name's fraction) is
    // written as the REAL's own text; any other number with the digits that
    // read back (a whole one as its digits).
    const double v = value.v;
    if (value.function)
        return doubleText(v);
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return doubleText(v);
    const bool isReal = value.single || (std::fabs(v) <= double(FLT_MAX) && double(float(v)) == v);
    return isReal ? platform::text::exactSingleText(float(v)) : platform::text::roundTripText(v);
}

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
            out.push_back({Kind::Open, QStringLiteral("("), 0});
            ++i;
        } else if (c == u')' || c == u'}') {
            out.push_back({Kind::Close, QStringLiteral(")"), 0});
            ++i;
        } else if (c == u'+' || c == u'-') {
            pushSign(out, c);
            ++i;
        } else if (c == u'*' || c == u'/') {
            const bool power = c == u'*' && i + 1 < s.size() && s[i + 1] == u'*';
            out.push_back({Kind::Operator, power ? QStringLiteral("**") : QString(c), 0});
            i += power ? 2 : 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
            const qsizetype end = numberEnd(s, i);
            out.push_back({Kind::Number, s.mid(i, end - i).toString(), platform::text::Val(s.mid(i, end - i))});
            i = end;
        } else if (isLetter(c) || c == u'_') {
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
    for (CptToken &t : out)
        if (t.kind == Kind::Operator)
            for (const auto &[text, op] : ops)
                if (t.text == text)
                    t.op = op;
    return out;
}

std::optional<QString> evaluateTokens(const std::vector<CptToken> &tokens, const CptLookUp &lookUp)
{
    return evaluateTokenValues(tokens, [&lookUp](const QString &name) { return values::operandNumber(lookUp(name)); });
}

std::optional<QString> evaluateTokenValues(const std::vector<CptToken> &tokens, const CptNumberLookUp &number)
{
    const auto program = CptProgram::compile(tokens);
    if (!program)
        return std::nullopt;
    const auto byIndex = [&](int i) { return number(program->names()[std::size_t(i)]); };
    const auto r = program->run(byIndex);
    if (!r)
        return std::nullopt;
    return cptResultText(*r);
}

std::optional<QString> DoCPT(Simulator &sim, const QString &instance, const QString &expression)
{
    const auto tokens = tokenizeExpression(expression);
    if (!tokens)
        return std::nullopt;
    return evaluateTokens(*tokens, [&sim, &instance](const QString &name) {
        return readTag(sim, instance.isEmpty() ? name : instance + u'.' + name);
    });
}

QString FirstTagName(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] != u'?' && !isNameChar(text[i]))
        ++i;
    qsizetype end = i;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return end > i ? text.mid(i, end - i) : QStringLiteral("?");
}

} // namespace varnholt
