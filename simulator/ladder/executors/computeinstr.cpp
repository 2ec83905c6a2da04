#include "simulator/ladder/executors/computeinstr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/computeexpr.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/tags/values/valueaccess.h"

#include <any>
#include <cfloat>
#include <cmath>

namespace varnholt {

namespace {

bool entered(const ExecFrame &f, std::initializer_list<int> operands)
{
    for (int s : operands)
        if (f.param(s) == QLatin1String("?"))
            return false;
    return true;
}

std::optional<double> strictValue(const ExecFrame &f, int slot)
{
    const auto v = platform::text::readPlainNumber(f.value(slot));
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// A CPT's expression compiled once, and its names bound, while its text stays.
struct CptCache {
    QString expression;
    std::optional<CptProgram> program; // nullopt: the text is no expression
    std::vector<BoundOperand> names;   // one for each of the program's names
    // The names whose element an index tag picks ("Vals[i]"), taken apart.
    std::vector<values::SubscriptedText> indexed;
};

// The first name of the expression whose index names no element, in the
// student's words; empty when every element is there.
QString indexFault(Simulator &sim, const CptCache &cache)
{
    for (const values::SubscriptedText &name : cache.indexed) {
        const values::ElementText element = elementNow(sim, name);
        if (element.fault)
            return values::subscriptFaultText(*element.fault, name.text);
    }
    return {};
}

CptCache &cptCache(ExecFrame &f, const QString &expression)
{
    auto *cache = std::any_cast<CptCache>(&f.instr.executorCache);
    // The compiled operand list and the cache share the text's characters.
    const bool same = cache && ((cache->expression.constData() == expression.constData()
                                 && cache->expression.size() == expression.size())
                                || cache->expression == expression);
    if (!same) {
        const auto tokens = tokenizeExpression(expression);
        CptCache fresh{expression, tokens ? CptProgram::compile(*tokens) : std::nullopt, {}, {}};
        if (fresh.program) {
            fresh.names.resize(fresh.program->names().size());
            for (const QString &name : fresh.program->names())
                if (auto parsed = values::parseSubscripted(name))
                    fresh.indexed.push_back(std::move(*parsed));
        }
        f.instr.executorCache = std::move(fresh);
        cache = std::any_cast<CptCache>(&f.instr.executorCache);
    }
    return *cache;
}

// The result as a whole number below 10^15, which the destination takes
// without a text.
std::optional<double> wholeResult(const CptValue &value)
{
    if (std::fabs(value.v) < 1e15 && value.v == std::trunc(value.v))
        return value.v;
    return std::nullopt;
}

} // namespace

ExecStatus ExecCPT(ExecFrame &f)
{
    if (!f.rung)
        return ExecStatus::Done;
    // An expression not entered ("?") is no number: the destination keeps
    // its value instead of being handed the text "?".
    // As DoCPT, with the expression's tokens and names kept between runs.
    CptCache &cache = cptCache(f, f.param(2));
    if (!cache.program)
        return ExecStatus::Failed;
    // An index outside its list fails the instruction: Dest keeps its value.
    if (!cache.indexed.empty())
        if (QString fault = indexFault(f.sim, cache); !fault.isEmpty()) {
            f.scan.IndexFault = std::move(fault);
            return ExecStatus::Failed;
        }
    const std::vector<QString> &names = cache.program->names();
    // The names are tag texts, each read as its value (a REAL as its 32-bit value).
    const auto number = [&f, &cache, &names](int i) {
        return cache.names[std::size_t(i)].number(f.sim, names[std::size_t(i)]);
    };
    const auto value = cache.program->run(number);
    if (!value)
        return ExecStatus::Failed;
    if (const auto whole = wholeResult(*value))
        f.writeNumber(1, *whole);
    else if (!f.writeValue(1, value->v))
        f.write(1, cptResultText(*value));
    return ExecStatus::Done;
}

ExecStatus ExecDTR(ExecFrame &f)
{
    if (!entered(f, {1, 2, 3}))
        return ExecStatus::Done;
    const auto source = strictValue(f, 1);
    const auto mask = strictValue(f, 2);
    const auto s = source ? platform::text::CLng(*source) : std::nullopt;
    const auto m = mask ? platform::text::CLng(*mask) : std::nullopt;
    if (!s || !m)
        return ExecStatus::Failed;
    const QString masked = QString::number(*s & *m);
    if (!f.rung) {
        f.write(3, masked);
        return ExecStatus::Done;
    }
    if (f.value(3) != masked)
        f.write(3, masked);
    else
        f.rung = false;
    return ExecStatus::Done;
}

ExecStatus ExecXPY(ExecFrame &f)
{
    if (!f.rung || !entered(f, {1, 2, 3}))
        return ExecStatus::Done;
    const auto x = strictValue(f, 1);
    const auto y = strictValue(f, 2);
    if (!x || !y || std::fabs(*x) > double(FLT_MAX) || std::fabs(*y) > double(FLT_MAX))
        return ExecStatus::Failed;
    // Both sources are taken in single precision first.
    const double r = std::pow(double(float(*x)), double(float(*y)));
    if (!std::isfinite(r))
        return ExecStatus::Failed;
    // The power itself, rounded once where it lands.
    if (!f.writeValue(3, r))
        f.write(3, platform::text::roundTripText(r));
    return ExecStatus::Done;
}

} // namespace varnholt
