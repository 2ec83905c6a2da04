/*
 * Carries out the arithmetic, trigonometric, conversion, logic and move instructions and ties
 * mnemonics to their executors in one table. An executor here typically asks gate whether to act,
 * reads its source slots through the context, computes, and writes the destination slot. A closed
 * gate counts as success with nothing written, while false reports a run-time failure. Numbers
 * skip the detour through text where the context allows it, and the value stored must then equal
 * what the text would have read back as.
 */
#include "simulator/executors/mathinstr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "platform/text/readback.h"
#include "simulator/executors/controlinstr.h"
#include "simulator/executors/copyfill.h"
#include "simulator/executors/divide.h"
#include "simulator/executors/elementtext.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace varnholt {

namespace {

using platform::text::Val;

// The single-precision pi that DEG and RAD use.
constexpr float kPiSingle = std::numbers::pi_v<float>;

// Lets an instruction act only on a true rung with no listed operand still at "?". With emptyFails
// an empty text stops it too, which includes a slot the instruction lacks, since param gives empty
// text for it.
bool gate(const InstrContext &c, std::initializer_list<int> operands, bool emptyFails = false)
{
    if (!c.rung)
        return false;
    for (int slot : operands) {
        const QString &t = c.param(slot);
        if (t == QLatin1String("?") || (emptyFails && t.isEmpty()))
            return false;
    }
    return true;
}

QString value(InstrContext &c, int slot)
{
    return c.read(slot);
}

std::optional<double> strict64(const QString &text)
{
    const auto v = platform::text::readPlainNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::optional<float> strict32(std::optional<double> v)
{
    // The size is checked while still a double, because a larger value has no float to narrow to.
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return float(*v);
}

// strict64 of the slot's value text: in the scan a plain number text is read
// as the number it stands for, without the text.
std::optional<double> strictSlot(InstrContext &c, int slot)
{
    // A plain number that is not finite ends as nullopt here; it is not tried again as text.
    if (const std::optional<double> plain = c.readPlain(slot))
        return std::isfinite(*plain) ? plain : std::nullopt;
    return strict64(value(c, slot));
}

// CLng of the slot's value text, the same way.
std::optional<std::int32_t> longSlot(InstrContext &c, int slot)
{
    if (const std::optional<double> plain = c.readPlain(slot))
        return platform::text::CLng(*plain);
    return platform::text::CLng(value(c, slot));
}

// A whole result: its text is its own digits.
void writeLong(InstrContext &c, int slot, std::int32_t v)
{
    // Every 32-bit integer is exact in a double, so nothing is lost on the way.
    c.writeNumber(slot, double(v));
}

// Writes a 64-bit result (as its 15-digit text reads); false (nothing
// written) for no finite number.
bool result(InstrContext &c, int slot, double r)
{
    if (!std::isfinite(r))
        return false;
    // A whole number below 1e15 has at most 15 digits, so its text reads back as the same number
    // and needs no rounding first.
    const bool whole = std::fabs(r) < 1e15 && r == std::trunc(r);
    // Other results are stored as their 15-digit text reads: 0.1 + 0.2 goes in as 0.3, not
    // 0.30000000000000004. The test asks whether writeValue took the write at all, not which bool
    // it returned, so a write it took is not repeated.
    if (whole || !c.writeValue(slot, platform::text::doubleTextValue(r)))
        c.writeNumber(slot, r);
    return true;
}

// The operation is a template argument, so each instantiation is a plain function the table can
// hold. Operands are read leniently through number; only a result that is not finite fails.
template <double (*Op)(double, double)>
bool binary(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    // Computed in double, so 2147483647 + 1 reaches the write as 2147483648, without wrapping
    // here.
    return result(c, 3, Op(c.number(1), c.number(2)));
}

double add(double a, double b) { return a + b; }
double sub(double a, double b) { return a - b; }
double mul(double a, double b) { return a * b; }

template <double (*Op)(double)>
bool unaryLeading(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    return result(c, 2, Op(c.number(1)));
}

// Takes the root of the magnitude, so -9 gives 3 instead of a NaN that result would turn down.
double sqr(double s) { return std::sqrt(std::fabs(s)); }
double neg(double s) { return -s; }
double abs(double s) { return std::fabs(s); }
// The single-precision pi shows in the result: 1 radian gives about 57.2957779, where a double pi
// would give 57.2957795.
double deg(double s) { return s * 180.0 / double(kPiSingle); }
double rad(double s) { return double(kPiSingle) * s / 180.0; }

// A strict single-precision source and a 64-bit result; nullopt from Op fails.
template <std::optional<double> (*Op)(double)>
bool unaryStrict(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    // The source is rounded to single before the function sees it: 0.1 goes in as about
    // 0.10000000149. Text that is no plain number, or one beyond the single range, fails the
    // instruction.
    const auto s = strict32(strictSlot(c, 1));
    if (!s)
        return false;
    const auto r = Op(double(*s));
    return r && result(c, 2, *r);
}

std::optional<double> sinOf(double s) { return std::sin(s); }
std::optional<double> cosOf(double s) { return std::cos(s); }
std::optional<double> tanOf(double s) { return std::tan(s); }
std::optional<double> atnOf(double s) { return std::atan(s); }
// Zero and negative sources have no logarithm; nullopt makes unaryStrict return false with nothing
// written.
std::optional<double> lnOf(double s) { return s > 0 ? std::optional<double>(std::log(s)) : std::nullopt; }
std::optional<double> logOf(double s)
{
    // The quotient can miss a whole power by its last bit, as 2.9999999999999996 for 1000; the
    // 15-digit rounding in result brings that back to 3.
    return s > 0 ? std::optional<double>(std::log(s) / std::log(10.0)) : std::nullopt;
}

bool trn(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    const QString &t = c.param(1);
    const auto s = platform::text::IsNumeric(t) ? strict64(t) : strictSlot(c, 1);
    // Cuts toward zero, -2.7 to -2, and stays in double, so sources beyond the single range work
    // here, unlike in unaryStrict.
    return s && result(c, 2, std::trunc(*s));
}

template <std::optional<float> (*Op)(float)>
bool arc(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    const auto s = strict32(strictSlot(c, 1));
    if (!s)
        return false;
    const auto r = Op(*s);
    if (!r)
        return false;
    // The same hand-over as in result, but rounded as the single-precision text reads.
    if (!c.writeValue(2, platform::text::singleTextValue(*r)))
        c.write(2, platform::text::singleText(*r));
    return true;
}

bool tod(InstrContext &c)
{
    if (gate(c, {1, 2}, true))
        c.write(2, toBCD(value(c, 1)));
    return true;
}

bool frd(InstrContext &c)
{
    if (!gate(c, {1, 2}, true))
        return true;
    const auto v = platform::text::CLng(value(c, 1));
    if (!v)
        return false;
    c.write(2, fromBCD(*v));
    return true;
}

bool mov(InstrContext &c)
{
    if (!gate(c, {1, 2}))
        return true;
    // A whole integer source is its number's own text: it moves as the
    // number; any other plain number moves as the number its text reads as.
    if (const std::optional<double> whole = c.readWhole(1)) {
        c.writeNumber(2, *whole);
        return true;
    }
    const std::optional<double> plain = c.readPlain(1);
    // writeValue has written nothing when it gives nullopt, so the text write is the only one.
    // Sources that are no plain number also move this way, as their text.
    if (!plain || !c.writeValue(2, *plain))
        c.write(2, value(c, 1));
    return true;
}

template <std::int32_t (*Op)(std::int32_t, std::int32_t)>
bool logic(InstrContext &c)
{
    if (!gate(c, {1, 2, 3}))
        return true;
    const auto a = longSlot(c, 1);
    const auto b = longSlot(c, 2);
    // Either operand failing to read as a 32-bit integer fails the instruction before anything is
    // written.
    if (!a || !b)
        return false;
    writeLong(c, 3, Op(*a, *b));
    return true;
}

std::int32_t andOp(std::int32_t a, std::int32_t b) { return a & b; }
std::int32_t orOp(std::int32_t a, std::int32_t b) { return a | b; }
std::int32_t xorOp(std::int32_t a, std::int32_t b) { return a ^ b; }

bool notInstr(InstrContext &c)
{
    if (!gate(c, {1, 2}, true))
        return true;
    const auto a = longSlot(c, 1);
    if (!a)
        return false;
    // Flips all 32 bits, sign included: 5 becomes -6.
    writeLong(c, 2, ~*a);
    return true;
}

bool clr(InstrContext &c)
{
    // A literal operand has no tag to clear; it is passed over and still counts as success.
    if (gate(c, {1}, true) && !platform::text::IsNumeric(c.param(1)))
        c.writeNumber(1, 0.0);
    return true;
}

bool mod(InstrContext &c)
{
    if (gate(c, {1, 2, 3}, true))
        ExecMODSlots(c);
    return true;
}

bool div(InstrContext &c)
{
    if (gate(c, {1, 2, 3}, true))
        ExecDIVSlots(c);
    return true;
}

bool cop(InstrContext &c)
{
    // A closed gate short-circuits to success; otherwise ExecCOP's own result decides.
    return !gate(c, {1, 2, 3}) || ExecCOP(c.sim, c.param(1), c.param(2), c.param(3));
}

bool fll(InstrContext &c)
{
    return !gate(c, {1, 2, 3}) || ExecFLL(c.sim, c.param(1), c.param(2), c.param(3));
}

bool size(InstrContext &c)
{
    if (gate(c, {1, 2, 3}))
        ExecSIZE(c.sim, c.param(1), c.param(2), c.param(3));
    return true;
}

bool swpb(InstrContext &c)
{
    if (gate(c, {1, 2, 3}))
        ExecSWPB(c.sim, c.param(1), c.param(2), c.param(3));
    return true;
}

bool btd(InstrContext &c)
{
    // Only the rung is checked here; operands still at "?" reach ExecBTD as they are.
    return !c.rung || ExecBTD(c.sim, c.param(1), c.param(2), c.param(3), c.param(4), c.param(5));
}

} // namespace

// Packs each decimal digit into four bits, lowest digit in the lowest bits: 1234 becomes
// hexadecimal 1234, written as 4660.
QString toBCD(const QString &text)
{
    const float x = float(Val(text));
    // Phrased as a negated range so that NaN gives 0 as well. As a float the upper limit is
    // 100000000; that value passes, but its eight low digits are zeros, so it gives 0 too.
    if (!(x >= 0.0f && x <= 99999999.0f))
        return QStringLiteral("0");
    auto n = std::int64_t(platform::text::roundHalfEven(double(x)));
    std::uint32_t bcd = 0;
    for (int shift = 0; shift < 32; shift += 4) {
        bcd |= std::uint32_t(n % 10) << shift;
        n /= 10;
    }
    // A leading digit of 8 or 9 sets the sign bit: 80000000 comes out as -2147483648.
    return QString::number(std::int32_t(bcd));
}

QString fromBCD(std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    std::int32_t r = 0;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const std::uint32_t digit = (bits >> shift) & 0xFu;
        // Four bits above 9 are no decimal digit and count as 0, yet keep their place: 419,
        // hexadecimal 1A3, gives 103.
        r = r * 10 + (digit <= 9 ? std::int32_t(digit) : 0);
    }
    return QString::number(r);
}

std::optional<float> ArcSin(float x)
{
    // Both ends are answered first, because the formula below would divide by zero there.
    if (x == 1.0f)
        return std::numbers::pi_v<float> / 2;
    if (x == -1.0f)
        return -std::numbers::pi_v<float> / 2;
    // The two sides differ: above 1 the answer is 0, below -1 it is nullopt, which arc reports as
    // a failure.
    if (x > 1.0f)
        return 0.0f;
    if (x < -1.0f)
        return std::nullopt;
    const double d = x;
    return float(std::atan(d / std::sqrt(1 - d * d)));
}

std::optional<float> ArcCos(float x)
{
    if (x >= 1.0f)
        return 0.0f;
    if (x == -1.0f)
        return kPiSingle;
    if (x < -1.0f)
        return std::nullopt;
    const double d = x;
    // A quarter turn less the arcsine, with 2 * atan(1) as half of pi: 0.5 gives -0.5236 + 1.5708
    // = 1.0472.
    return float(std::atan(-d / std::sqrt(1 - d * d)) + 2 * std::atan(1.0));
}

const std::vector<ExecutorEntry> &executorEntries()
{
    // Built once on the first call, so the returned reference stays valid. MVM shares AND's
    // executor and CPS shares COP's, so a change to one reaches both mnemonics. SQI alone sets the
    // third field; its executor clears the rung on a mismatch.
    static const std::vector<ExecutorEntry> entries{
        {"ADD", binary<add>},
        {"SUB", binary<sub>},
        {"MUL", binary<mul>},
        {"DIV", div},
        {"MOD", mod},
        {"SQR", unaryLeading<sqr>},
        {"NEG", unaryLeading<neg>},
        {"ABS", unaryLeading<abs>},
        {"TRN", trn},
        {"SIN", unaryStrict<sinOf>},
        {"COS", unaryStrict<cosOf>},
        {"TAN", unaryStrict<tanOf>},
        {"ATN", unaryStrict<atnOf>},
        {"ASN", arc<ArcSin>},
        {"ACS", arc<ArcCos>},
        {"LN", unaryStrict<lnOf>},
        {"LOG", unaryStrict<logOf>},
        {"DEG", unaryLeading<deg>},
        {"RAD", unaryLeading<rad>},
        {"TOD", tod},
        {"FRD", frd},
        {"MOV", mov},
        {"MVM", logic<andOp>},
        {"AND", logic<andOp>},
        {"OR", logic<orOp>},
        {"XOR", logic<xorOp>},
        {"NOT", notInstr},
        {"CLR", clr},
        {"COP", cop},
        {"CPS", cop},
        {"FLL", fll},
        {"SIZE", size},
        {"SWPB", swpb},
        {"BTD", btd},
        {"BSL", ExecBSL},
        {"BSR", ExecBSR},
        {"FFL", ExecFFL},
        {"FFU", ExecFFU},
        {"LFL", ExecLFL},
        {"LFU", ExecLFU},
        {"SQI", ExecSQI, true},
        {"SQC", ExecSQC},
        {"SQO", ExecSQO},
        {"SQL", ExecSQL},
        {"AVE", ExecAVEControl},
        {"STD", ExecSTDControl},
        {"SRT", ExecSRTControl},
    };
    return entries;
}

} // namespace varnholt
