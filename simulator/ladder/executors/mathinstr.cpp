#include "simulator/ladder/executors/mathinstr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/copyfill.h"
#include "simulator/ladder/executors/divide.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/tags/values/valuetexts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace varnholt {

namespace {

using platform::text::Val;

// The single-precision pi that DEG and RAD use.
constexpr float kPiSingle = std::numbers::pi_v<float>;

bool gate(const ExecFrame &f, std::initializer_list<int> operands, bool emptyFails = false)
{
    if (!f.rung)
        return false;
    for (int slot : operands) {
        const QString &t = f.param(slot);
        if (t == QLatin1String("?") || (emptyFails && t.isEmpty()))
            return false;
    }
    return true;
}

QString value(ExecFrame &f, int slot)
{
    return f.value(slot);
}

// A plain number text as the scan reads it (a REAL's as its 32-bit value);
// nullopt for any other text and for an infinity.
std::optional<double> strict64(const QString &text)
{
    const auto v = platform::text::readPlainNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return values::operandValue(*v, text);
}

std::optional<float> strict32(std::optional<double> v)
{
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return float(*v);
}

// strict64 of the slot's value text: in the scan a plain number text is read
// as the number it stands for, without the text.
std::optional<double> strictSlot(ExecFrame &f, int slot)
{
    if (const std::optional<double> plain = f.plainNumber(slot))
        return std::isfinite(*plain) ? plain : std::nullopt;
    return strict64(value(f, slot));
}

// CLng of the slot's value text, the same way.
std::optional<std::int32_t> longSlot(ExecFrame &f, int slot)
{
    if (const std::optional<double> plain = f.plainNumber(slot))
        return platform::text::CLng(*plain);
    return values::operandLong(value(f, slot));
}

// A whole result: its text is its own digits.
void writeLong(ExecFrame &f, int slot, std::int32_t v)
{
    f.writeNumber(slot, double(v));
}

// Writes a 64-bit result, rounded once where it lands (a REAL takes the
// nearest 32-bit value, a whole type the nearest whole number). A result
// that is no finite number (an operand was an infinity) goes as its text,
// which a REAL keeps and a whole type refuses (false).
bool result(ExecFrame &f, int slot, double r)
{
    if (!std::isfinite(r))
        return f.write(slot, platform::text::doubleText(r));
    if (std::fabs(r) < 1e15 && r == std::trunc(r))
        f.writeNumber(slot, r);
    else if (!f.writeValue(slot, r))
        f.write(slot, platform::text::roundTripText(r));
    return true;
}

// A result of finite operands that is no finite number went past the
// 64-bit range: an overflow, which fails the instruction and leaves the
// destination as it was; the status line says why.
bool computed(ExecFrame &f, int slot, double r, std::initializer_list<double> operands)
{
    const bool fromFinite = std::ranges::all_of(operands, [](double v) { return std::isfinite(v); });
    if (std::isfinite(r) || !fromFinite)
        return result(f, slot, r);
    f.scan.Notice = QStringLiteral("the %1 result is past the range of a floating-point number (an overflow): "
                                   "%2 keeps its value")
                        .arg(f.param(0), f.param(slot));
    return false;
}

template <double (*Op)(double, double)>
bool binary(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    const double a = f.number(1);
    const double b = f.number(2);
    return computed(f, 3, Op(a, b), {a, b});
}

double add(double a, double b) { return a + b; }
double sub(double a, double b) { return a - b; }
double mul(double a, double b) { return a * b; }

template <double (*Op)(double)>
bool unaryLeading(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    const double s = f.number(1);
    return computed(f, 2, Op(s), {s});
}

double sqr(double s) { return std::sqrt(std::fabs(s)); }
double neg(double s) { return -s; }
double abs(double s) { return std::fabs(s); }
double deg(double s) { return s * 180.0 / double(kPiSingle); }
double rad(double s) { return double(kPiSingle) * s / 180.0; }

// A strict single-precision source and a 64-bit result; nullopt from Op fails.
template <std::optional<double> (*Op)(double)>
bool unaryStrict(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    const auto s = strict32(strictSlot(f, 1));
    if (!s)
        return false;
    const auto r = Op(double(*s));
    return r && result(f, 2, *r);
}

std::optional<double> sinOf(double s) { return std::sin(s); }
std::optional<double> cosOf(double s) { return std::cos(s); }
std::optional<double> tanOf(double s) { return std::tan(s); }
std::optional<double> atnOf(double s) { return std::atan(s); }
std::optional<double> lnOf(double s) { return s > 0 ? std::optional<double>(std::log(s)) : std::nullopt; }
std::optional<double> logOf(double s)
{
    return s > 0 ? std::optional<double>(std::log(s) / std::log(10.0)) : std::nullopt;
}

bool trn(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    const QString &t = f.param(1);
    const auto s = platform::text::IsNumeric(t) ? strict64(t) : strictSlot(f, 1);
    return s && result(f, 2, std::trunc(*s));
}

template <std::optional<float> (*Op)(float)>
bool arc(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    const auto s = strict32(strictSlot(f, 1));
    if (!s)
        return false;
    const auto r = Op(*s);
    // The single-precision angle itself, rounded once where it lands.
    return r && result(f, 2, double(*r));
}

bool tod(ExecFrame &f)
{
    if (gate(f, {1, 2}, true))
        writeLong(f, 2, toBCD(f.number(1)));
    return true;
}

bool frd(ExecFrame &f)
{
    if (!gate(f, {1, 2}, true))
        return true;
    const auto v = longSlot(f, 1);
    if (!v)
        return false;
    writeLong(f, 2, fromBCD(*v));
    return true;
}

bool mov(ExecFrame &f)
{
    if (!gate(f, {1, 2}))
        return true;
    // A whole integer source is its number's own text: it moves as the
    // number; a REAL moves as its 32-bit value, rounded once where it lands.
    if (const std::optional<double> whole = f.wholeNumber(1)) {
        f.writeNumber(2, *whole);
        return true;
    }
    const std::optional<double> plain = f.plainNumber(1);
    if (plain && f.writeValue(2, *plain))
        return true;
    const double number = plain ? *plain : f.number(1);
    if (!platform::text::IsNumeric(value(f, 1)) || !std::isfinite(number))
        f.write(2, value(f, 1)); // no number ("1.#INF" and the like): as its text
    else
        result(f, 2, number);
    return true;
}

template <std::int32_t (*Op)(std::int32_t, std::int32_t)>
bool logic(ExecFrame &f)
{
    if (!gate(f, {1, 2, 3}))
        return true;
    const auto a = longSlot(f, 1);
    const auto b = longSlot(f, 2);
    if (!a || !b)
        return false;
    writeLong(f, 3, Op(*a, *b));
    return true;
}

std::int32_t andOp(std::int32_t a, std::int32_t b) { return a & b; }

// A masked move: the source's bits where the mask holds 1, the destination's
// own bits where it holds 0.
bool maskedMove(ExecFrame &f)
{
    if (!gate(f, {1, 2, 3}))
        return true;
    const auto source = longSlot(f, 1);
    const auto mask = longSlot(f, 2);
    const auto dest = longSlot(f, 3);
    if (!source || !mask || !dest)
        return false;
    writeLong(f, 3, (*dest & ~*mask) | (*source & *mask));
    return true;
}
std::int32_t orOp(std::int32_t a, std::int32_t b) { return a | b; }
std::int32_t xorOp(std::int32_t a, std::int32_t b) { return a ^ b; }

bool notInstr(ExecFrame &f)
{
    if (!gate(f, {1, 2}, true))
        return true;
    const auto a = longSlot(f, 1);
    if (!a)
        return false;
    writeLong(f, 2, ~*a);
    return true;
}

bool clr(ExecFrame &f)
{
    if (gate(f, {1}, true) && !platform::text::IsNumeric(f.param(1)))
        f.writeNumber(1, 0.0);
    return true;
}

bool mod(ExecFrame &f)
{
    if (gate(f, {1, 2, 3}, true))
        ExecMODSlots(f);
    return true;
}

bool div(ExecFrame &f)
{
    if (gate(f, {1, 2, 3}, true))
        ExecDIVSlots(f);
    return true;
}

bool cop(ExecFrame &f)
{
    if (!gate(f, {1, 2, 3}))
        return true;
    if (!f.isLiteral(1))
        f.scan.Notice = copTypesNotice(f.sim, f.param(1), f.param(2));
    return ExecCOP(f.sim, f.param(1), f.param(2), f.param(3));
}

bool fll(ExecFrame &f)
{
    return !gate(f, {1, 2, 3}) || ExecFLL(f.sim, f.param(1), f.param(2), f.param(3));
}

bool size(ExecFrame &f)
{
    if (gate(f, {1, 2, 3}))
        ExecSIZE(f.sim, f.param(1), f.param(2), f.param(3));
    return true;
}

bool swpb(ExecFrame &f)
{
    if (gate(f, {1, 2, 3}))
        ExecSWPB(f.sim, f.param(1), f.param(2), f.param(3));
    return true;
}

bool btd(ExecFrame &f)
{
    return !f.rung || ExecBTD(f.sim, f.param(1), f.param(2), f.param(3), f.param(4), f.param(5));
}

} // namespace

std::int32_t toBCD(double value)
{
    // Whole numbers all the way: a source past 16,777,216 keeps every digit.
    if (!(value >= -0.5 && value <= 99999999.5))
        return 0;
    auto n = std::int64_t(platform::text::roundHalfEven(value));
    if (n > 99999999)
        return 0;
    std::uint32_t bcd = 0;
    for (int shift = 0; shift < 32; shift += 4) {
        bcd |= std::uint32_t(n % 10) << shift;
        n /= 10;
    }
    return std::int32_t(bcd);
}

std::int32_t fromBCD(std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    std::int32_t r = 0;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const std::uint32_t digit = (bits >> shift) & 0xFu;
        r = r * 10 + (digit <= 9 ? std::int32_t(digit) : 0);
    }
    return r;
}

std::optional<float> ArcSin(float x)
{
    if (x == 1.0f)
        return std::numbers::pi_v<float> / 2;
    if (x == -1.0f)
        return -std::numbers::pi_v<float> / 2;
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
    return float(std::atan(-d / std::sqrt(1 - d * d)) + 2 * std::atan(1.0));
}

ExecStatus ExecADD(ExecFrame &f)
{
    return doneIf(binary<add>(f));
}

ExecStatus ExecSUB(ExecFrame &f)
{
    return doneIf(binary<sub>(f));
}

ExecStatus ExecMUL(ExecFrame &f)
{
    return doneIf(binary<mul>(f));
}

ExecStatus ExecDIV(ExecFrame &f)
{
    return doneIf(div(f));
}

ExecStatus ExecMOD(ExecFrame &f)
{
    return doneIf(mod(f));
}

ExecStatus ExecSQR(ExecFrame &f)
{
    return doneIf(unaryLeading<sqr>(f));
}

ExecStatus ExecNEG(ExecFrame &f)
{
    return doneIf(unaryLeading<neg>(f));
}

ExecStatus ExecABS(ExecFrame &f)
{
    return doneIf(unaryLeading<abs>(f));
}

ExecStatus ExecTRN(ExecFrame &f)
{
    return doneIf(trn(f));
}

ExecStatus ExecSIN(ExecFrame &f)
{
    return doneIf(unaryStrict<sinOf>(f));
}

ExecStatus ExecCOS(ExecFrame &f)
{
    return doneIf(unaryStrict<cosOf>(f));
}

ExecStatus ExecTAN(ExecFrame &f)
{
    return doneIf(unaryStrict<tanOf>(f));
}

ExecStatus ExecATN(ExecFrame &f)
{
    return doneIf(unaryStrict<atnOf>(f));
}

ExecStatus ExecASN(ExecFrame &f)
{
    return doneIf(arc<ArcSin>(f));
}

ExecStatus ExecACS(ExecFrame &f)
{
    return doneIf(arc<ArcCos>(f));
}

ExecStatus ExecLN(ExecFrame &f)
{
    return doneIf(unaryStrict<lnOf>(f));
}

ExecStatus ExecLOG(ExecFrame &f)
{
    return doneIf(unaryStrict<logOf>(f));
}

ExecStatus ExecDEG(ExecFrame &f)
{
    return doneIf(unaryLeading<deg>(f));
}

ExecStatus ExecRAD(ExecFrame &f)
{
    return doneIf(unaryLeading<rad>(f));
}

ExecStatus ExecTOD(ExecFrame &f)
{
    return doneIf(tod(f));
}

ExecStatus ExecFRD(ExecFrame &f)
{
    return doneIf(frd(f));
}

ExecStatus ExecMOV(ExecFrame &f)
{
    return doneIf(mov(f));
}

ExecStatus ExecAND(ExecFrame &f)
{
    return doneIf(logic<andOp>(f));
}

ExecStatus ExecMVM(ExecFrame &f)
{
    return doneIf(maskedMove(f));
}

ExecStatus ExecOR(ExecFrame &f)
{
    return doneIf(logic<orOp>(f));
}

ExecStatus ExecXOR(ExecFrame &f)
{
    return doneIf(logic<xorOp>(f));
}

ExecStatus ExecNOT(ExecFrame &f)
{
    return doneIf(notInstr(f));
}

ExecStatus ExecCLR(ExecFrame &f)
{
    return doneIf(clr(f));
}

ExecStatus ExecCOP(ExecFrame &f)
{
    return doneIf(cop(f));
}

ExecStatus ExecFLL(ExecFrame &f)
{
    return doneIf(fll(f));
}

ExecStatus ExecSIZE(ExecFrame &f)
{
    return doneIf(size(f));
}

ExecStatus ExecSWPB(ExecFrame &f)
{
    return doneIf(swpb(f));
}

ExecStatus ExecBTD(ExecFrame &f)
{
    return doneIf(btd(f));
}
} // namespace varnholt
