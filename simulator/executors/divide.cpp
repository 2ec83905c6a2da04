/*
 * Works out MOD and DIV on tags or literals and writes the answer as text. A run reads and types
 * both sources, passes them to a result function and writes only when that gives a text, so
 * nullopt leaves the destination as it was. Both result functions settle a zero divisor first,
 * then take a floating path when either source is REAL and a 32-bit integer path otherwise. The
 * destination's type counts only for a zero divisor.
 */
#include "simulator/executors/divide.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/executors/elementtext.h"
#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace varnholt {

namespace {

using platform::text::readPlainNumber;
using platform::text::Val;

constexpr double kDintMin = std::numeric_limits<std::int32_t>::min();
constexpr double kDintMax = std::numeric_limits<std::int32_t>::max();

// The answer of a zero divisor, or nullopt when the divisor is not zero.
std::optional<QString> zeroDivisor(const DivOperand &a, const DivOperand &b, Arith dest)
{
    if (Val(b.value) != 0)
        return std::nullopt;
    // With DINT on all three sides the dividend's text comes back unchanged: 7 by 0 gives 7, for
    // MOD as well as DIV.
    if (a.type == Arith::Dint && b.type == Arith::Dint && dest == Arith::Dint)
        return a.value;
    const bool negative = Val(a.value) < 0;
    if (dest == Arith::Real)
        return negative ? QStringLiteral("-1.$") : QStringLiteral("1.$");
    return negative ? QStringLiteral("0") : QStringLiteral("-1");
}

std::optional<std::int32_t> truncated(const QString &text)
{
    const auto v = readPlainNumber(text);
    if (!v)
        return std::nullopt;
    const double t = std::trunc(*v);
    // Tested after the fraction is gone and before the cast, which is undefined outside the range:
    // 2147483647.9 still passes as 2147483647.
    if (t < kDintMin || t > kDintMax)
        return std::nullopt;
    return std::int32_t(t);
}

std::optional<float> single(const QString &text)
{
    // Empty text counts as 0 here; truncated makes no such exception.
    const auto v = readPlainNumber(text.isEmpty() ? QStringLiteral("0") : text);
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return float(*v);
}

DivOperand operandOf(Simulator &sim, const QString &text)
{
    // A literal is REAL only when it shows a point: 5 is DINT, 5.0 is REAL.
    if (platform::text::IsNumeric(text))
        return {text, text.contains(u'.') ? Arith::Real : Arith::Dint};
    return {readTag(sim, text), LookupType(sim.Tags, text).contains(QLatin1String("REAL")) ? Arith::Real : Arith::Dint};
}

template <std::optional<QString> (*Result)(const DivOperand &, const DivOperand &, Arith)>
void run(Simulator &sim, const QString &a, const QString &b, const QString &dest)
{
    const DivOperand sourceA = operandOf(sim, a);
    if (platform::text::IsNumeric(dest))
        return;
    const Arith destType = LookupType(sim.Tags, dest).contains(QLatin1String("REAL")) ? Arith::Real : Arith::Dint;
    const DivOperand sourceB = operandOf(sim, b);
    // Both sources have been read by now, so the destination may be one of them.
    if (const auto text = Result(sourceA, sourceB, destType))
        writeTag(sim, dest, *text);
}

} // namespace

// The remainder takes the dividend's sign on both paths: -7 MOD 3 is -1.
std::optional<QString> modResult(const DivOperand &a, const DivOperand &b, Arith dest)
{
    if (auto zero = zeroDivisor(a, b, dest))
        return zero;
    // REAL operands keep their fractions: 7.9 MOD 2.5 is 0.4.
    if (a.type == Arith::Real || b.type == Arith::Real) {
        const auto x = readPlainNumber(a.value), y = readPlainNumber(b.value);
        // zeroDivisor judged the divisor through Val; this number comes from another reader, so
        // zero is tested again.
        if (!x || !y || *y == 0)
            return std::nullopt;
        const double r = std::fmod(*x, *y);
        if (!std::isfinite(r) || std::fabs(r) > double(FLT_MAX))
            return std::nullopt;
        return platform::text::singleText(float(r));
    }
    const auto x = truncated(a.value), y = truncated(b.value);
    // The smallest 32-bit number by -1 has the quotient 2147483648, which does not fit, and C++
    // leaves % as well as / undefined for it.
    if (!x || !y || *y == 0 || (*x == std::numeric_limits<std::int32_t>::min() && *y == -1))
        return std::nullopt;
    return QString::number(*x % *y);
}

std::optional<QString> divResult(const DivOperand &a, const DivOperand &b, Arith dest)
{
    if (auto zero = zeroDivisor(a, b, dest))
        return zero;
    if (a.type == Arith::Real || b.type == Arith::Real) {
        const auto x = single(a.value), y = single(b.value);
        if (!x || !y)
            return std::nullopt;
        // Operands and quotient are all single precision; 1e38 by 0.001 overflows to infinity and
        // so gives nullopt.
        const float q = *x / *y;
        if (!std::isfinite(q))
            return std::nullopt;
        return platform::text::singleText(q);
    }
    const auto x = platform::text::CLng(a.value.isEmpty() ? QStringLiteral("0") : a.value);
    const auto y = platform::text::CLng(b.value);
    if (!x || !y || *y == 0 || (*x == std::numeric_limits<std::int32_t>::min() && *y == -1))
        return std::nullopt;
    // Integer division drops the fraction toward zero: -7 by 2 is -3.
    return QString::number(*x / *y);
}

void ExecMOD(Simulator &sim, const QString &a, const QString &b, const QString &dest)
{
    run<modResult>(sim, a, b, dest);
}

void ExecDIV(Simulator &sim, const QString &a, const QString &b, const QString &dest)
{
    run<divResult>(sim, a, b, dest);
}

} // namespace varnholt
