#include "simulator/ladder/executors/divide.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "platform/text/readback.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <any>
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
    if (t < kDintMin || t > kDintMax)
        return std::nullopt;
    return std::int32_t(t);
}

std::optional<float> single(const QString &text)
{
    const auto v = readPlainNumber(text.isEmpty() ? QStringLiteral("0") : text);
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return std::nullopt;
    return float(*v);
}

// The REAL-or-DINT type of each operand text of one instruction, for the
// tables' shape and the scope they were looked up in.
struct DivTypes {
    std::uint64_t version = ~std::uint64_t(0);
    QString scope;
    struct Entry {
        bool known = false;
        QString text;
        Arith type = Arith::Dint;
    };
    Entry entries[3];
};

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

Arith typeOf(const Simulator &sim, const QString &text)
{
    return LookupType(sim.Tags, text).contains(QLatin1String("REAL")) ? Arith::Real : Arith::Dint;
}

// The type of slot's text, kept with the compiled instruction.
Arith slotType(ExecFrame &f, int slot)
{
    const QString &text = f.param(slot);
    std::any &cache = f.instr.executorCache;
    auto *types = std::any_cast<DivTypes>(&cache);
    if (!types)
        types = &cache.emplace<DivTypes>();
    const std::uint64_t version = f.sim.Tags.structureVersion();
    if (types->version != version || !sameText(types->scope, f.sim.Tags.Scope))
        *types = DivTypes{version, f.sim.Tags.Scope, {}};
    DivTypes::Entry &entry = types->entries[slot - 1];
    if (!entry.known || !sameText(entry.text, text))
        entry = DivTypes::Entry{true, text, typeOf(f.sim, text)};
    return entry.type;
}

DivOperand operandOf(ExecFrame &f, int slot)
{
    const QString &text = f.param(slot);
    if (platform::text::IsNumeric(text))
        return {text, text.contains(u'.') ? Arith::Real : Arith::Dint};
    return {f.value(slot), slotType(f, slot)};
}

// What Dest receives: a zero divisor's text, or a single-precision or whole
// quotient or remainder, which the scan hands on without its text.
struct DivAnswer {
    enum class Kind { Text, Single, Whole };
    Kind kind = Kind::Text;
    QString text;
    float single = 0;
    std::int32_t whole = 0;

    QString toText() const
    {
        switch (kind) {
        case Kind::Single:
            // A whole REAL as its digits, which every type reads as that
            // number; any other as the REAL's own text.
            return std::fabs(single) < 1e15f && single == std::trunc(single)
                       ? platform::text::doubleText(double(single))
                       : platform::text::exactSingleText(single);
        case Kind::Whole:
            return QString::number(whole);
        case Kind::Text:
            break;
        }
        return text;
    }
};

DivAnswer textAnswer(QString text)
{
    return {DivAnswer::Kind::Text, std::move(text)};
}

DivAnswer singleAnswer(float v)
{
    return {DivAnswer::Kind::Single, {}, v};
}

DivAnswer wholeAnswer(std::int32_t v)
{
    return {DivAnswer::Kind::Whole, {}, 0, v};
}

std::optional<DivAnswer> modAnswer(const DivOperand &a, const DivOperand &b, Arith dest)
{
    if (auto zero = zeroDivisor(a, b, dest))
        return textAnswer(*zero);
    // REAL operands keep their fractions, each its 32-bit value: 7.9 MOD 2.5
    // is 0.4000001, as the REAL 7.9 is 7.9000001.
    if (a.type == Arith::Real || b.type == Arith::Real) {
        const auto x = single(a.value), y = single(b.value);
        if (!x || !y || *y == 0)
            return std::nullopt;
        const double r = std::fmod(double(*x), double(*y));
        if (!std::isfinite(r) || std::fabs(r) > double(FLT_MAX))
            return std::nullopt;
        return singleAnswer(float(r));
    }
    const auto x = truncated(a.value), y = truncated(b.value);
    if (!x || !y || *y == 0 || (*x == std::numeric_limits<std::int32_t>::min() && *y == -1))
        return std::nullopt;
    return wholeAnswer(*x % *y);
}

std::optional<DivAnswer> divAnswer(const DivOperand &a, const DivOperand &b, Arith dest)
{
    if (auto zero = zeroDivisor(a, b, dest))
        return textAnswer(*zero);
    if (a.type == Arith::Real || b.type == Arith::Real) {
        const auto x = single(a.value), y = single(b.value);
        if (!x || !y)
            return std::nullopt;
        const float q = *x / *y;
        if (!std::isfinite(q))
            return std::nullopt;
        // The quotient is handed on as its 7-digit text (10 DIV 3.0 is
        // 3.333333), which a DINT Dest rounds half to even.
        return singleAnswer(float(readPlainNumber(platform::text::singleText(q)).value_or(q)));
    }
    const auto x = platform::text::CLng(a.value.isEmpty() ? QStringLiteral("0") : a.value);
    const auto y = platform::text::CLng(b.value);
    if (!x || !y || *y == 0 || (*x == std::numeric_limits<std::int32_t>::min() && *y == -1))
        return std::nullopt;
    return wholeAnswer(*x / *y);
}

using Answer = std::optional<DivAnswer> (*)(const DivOperand &, const DivOperand &, Arith);

void writeAnswer(ExecFrame &f, const DivAnswer &answer)
{
    switch (answer.kind) {
    case DivAnswer::Kind::Whole:
        f.writeNumber(3, double(answer.whole));
        return;
    case DivAnswer::Kind::Single:
        // Either zero is 0, as its text reads.
        if (!f.writeValue(3, answer.single == 0 ? 0.0 : double(answer.single)))
            f.write(3, answer.toText());
        return;
    case DivAnswer::Kind::Text:
        f.write(3, answer.text);
        return;
    }
}

void run(ExecFrame &f, Answer answerOf)
{
    const DivOperand sourceA = operandOf(f, 1);
    if (platform::text::IsNumeric(f.param(3)))
        return;
    const Arith destType = slotType(f, 3);
    const DivOperand sourceB = operandOf(f, 2);
    if (const auto answer = answerOf(sourceA, sourceB, destType))
        writeAnswer(f, *answer);
}

void runOnTexts(Simulator &sim, const QString &a, const QString &b, const QString &dest, Answer answerOf)
{
    ScanRegisters scan;
    const ScanProgram program;
    CompiledInstr instr;
    ExecFrame f{sim, scan, program, instr, QStringList{QString(), a, b, dest}, true, {}, false, true};
    run(f, answerOf);
}

} // namespace

std::optional<QString> modResult(const DivOperand &a, const DivOperand &b, Arith dest)
{
    const auto answer = modAnswer(a, b, dest);
    return answer ? std::optional<QString>(answer->toText()) : std::nullopt;
}

std::optional<QString> divResult(const DivOperand &a, const DivOperand &b, Arith dest)
{
    const auto answer = divAnswer(a, b, dest);
    return answer ? std::optional<QString>(answer->toText()) : std::nullopt;
}

void ExecMOD(Simulator &sim, const QString &a, const QString &b, const QString &dest)
{
    runOnTexts(sim, a, b, dest, modAnswer);
}

void ExecDIV(Simulator &sim, const QString &a, const QString &b, const QString &dest)
{
    runOnTexts(sim, a, b, dest, divAnswer);
}

void ExecMODSlots(ExecFrame &f)
{
    run(f, modAnswer);
}

void ExecDIVSlots(ExecFrame &f)
{
    run(f, divAnswer);
}

} // namespace varnholt
