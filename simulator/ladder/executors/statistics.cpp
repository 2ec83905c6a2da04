// The walk reads the value list of the element type in list order, the order
// in which the project lists an array's elements; the elements it yields are
// those of one dimension from the start element on, as many as Length asks
// for and as the array has.

#include "simulator/ladder/executors/statistics.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace varnholt {

namespace {

using platform::text::readPlainNumber;
using platform::text::roundHalfEven;

// The subscripts of a text "Name[a,b,c]" (commas, else blanks, between them).
std::optional<QStringList> subscriptsOf(const QString &text, QString *base)
{
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    if (open < 0 || close < open)
        return std::nullopt;
    if (base)
        *base = text.left(open);
    const QString inner = text.mid(open + 1, close - open - 1);
    QStringList parts = inner.contains(u',') ? inner.split(u',') : inner.simplified().split(u' ');
    for (QString &p : parts)
        p = p.trimmed();
    if (parts.isEmpty() || parts.size() > 3 || parts.contains(QString()))
        return std::nullopt;
    return parts;
}

// A subscript, start or length read in the element type's arithmetic.
std::optional<double> typedNumber(const QString &type, const QString &text)
{
    const auto v = readPlainNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    if (type == QLatin1String("REAL"))
        return std::fabs(*v) > double(FLT_MAX) ? std::nullopt : std::optional<double>(double(float(*v)));
    const double r = roundHalfEven(*v);
    double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    if (type == QLatin1String("INT")) {
        lo = -32768;
        hi = 32767;
    } else if (type == QLatin1String("SINT")) {
        lo = 0;
        hi = 255;
    }
    if (r < lo || r > hi)
        return std::nullopt;
    return r;
}

bool withinType(const QString &type, double v)
{
    if (type == QLatin1String("REAL"))
        return std::fabs(v) <= double(FLT_MAX);
    if (type == QLatin1String("INT"))
        return v >= -32768 && v <= 32767;
    if (type == QLatin1String("SINT"))
        return v >= 0 && v <= 255;
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

template <typename List>
void collect(const List &list, const QString &scope, const QString &base, int varied, const std::vector<double> &at,
             double length, std::vector<WalkedElement> &out)
{
    for (int i = 1; i < list.spare() && double(out.size()) < length; ++i) {
        const auto &e = list[i];
        if (e.Scope != scope || !e.Name.startsWith(base + u'['))
            continue;
        QString entryBase;
        const auto subs = subscriptsOf(e.Name, &entryBase);
        if (!subs || entryBase != base || subs->size() != qsizetype(at.size()))
            continue;
        bool match = true;
        for (qsizetype k = 0; k < subs->size() && match; ++k) {
            const auto n = readPlainNumber((*subs)[k]);
            if (!n)
                match = false;
            else if (k == varied)
                match = *n >= at[std::size_t(k)] && *n < at[std::size_t(k)] + length;
            else
                match = *n == at[std::size_t(k)];
        }
        if (match)
            out.push_back({e.Name, double(e.Value)});
    }
}

// The text a value is written back with: it reads back to the same value.
QString valueText(const QString &type, double v)
{
    return type == QLatin1String("REAL") ? platform::text::exactSingleText(float(v)) : QString::number(qint64(v));
}

// A result goes to Dest as the very number: a REAL takes its nearest 32-bit
// value, a whole type rounds it as MOV does, each once, where it lands.
void writeTo(Simulator &sim, const QString &dest, double result)
{
    writeTag(sim, dest, platform::text::roundTripText(result));
}

// The sum of the walked elements in double precision; nullopt past its range.
std::optional<double> sumOf(const ArrayWalk &walk)
{
    double sum = 0;
    for (const WalkedElement &e : walk.elements)
        sum += e.value;
    return std::isfinite(sum) ? std::optional<double>(sum) : std::nullopt;
}

} // namespace

WalkResult walkArrayElements(const Simulator &sim, const QString &arrayOperand, const QString &dimToVary,
                             const QString &lengthText)
{
    WalkResult result;
    // A negative length is refused before the operand is looked at.
    if (const auto n = readPlainNumber(lengthText); n && *n < 0)
        return result;
    const qsizetype open = arrayOperand.indexOf(u'[');
    if (open < 0) {
        result.end = WalkEnd::NoArray;
        return result;
    }
    const QString base = arrayOperand.left(open);
    const int dtAt = resolveEntry(sim.Tags, sim.Tags.ListOfDTs, base);
    const QString type = dtAt < 0 ? QString() : baseTypeOf(sim.Tags.ListOfDTs[dtAt].Value);
    const TagTables &t = sim.Tags;
    const QString scope = dtAt < 0 ? QString() : t.ListOfDTs[dtAt].Scope;
    const auto listed = [&](const auto &list) {
        for (int i = 1; i < list.spare(); ++i)
            if (list[i].Scope == scope && list[i].Name.startsWith(base + u'['))
                return true;
        return false;
    };
    bool hasElements = false;
    if (type == QLatin1String("DINT"))
        hasElements = listed(t.DintValues);
    else if (type == QLatin1String("INT"))
        hasElements = listed(t.IntValues);
    else if (type == QLatin1String("SINT"))
        hasElements = listed(t.SintValues);
    else if (type == QLatin1String("REAL"))
        hasElements = listed(t.RealValues);
    if (!hasElements) {
        result.end = WalkEnd::NoArray;
        return result;
    }
    // From here on the operand names elements: what cannot be walked fails.
    const auto subs = subscriptsOf(arrayOperand, nullptr);
    if (!subs)
        return result;
    static const QStringList dims{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    const int varied = int(dims.indexOf(dimToVary));
    if (varied < 0 || varied >= subs->size())
        return result;
    std::vector<double> at;
    for (const QString &sub : *subs) {
        const auto n = typedNumber(type, sub);
        if (!n)
            return result;
        at.push_back(*n);
    }
    const auto length = typedNumber(type == QLatin1String("SINT") ? QStringLiteral("INT") : type, lengthText);
    if (!length || *length < 0 || !withinType(type, at[std::size_t(varied)] + *length))
        return result;
    result.walk.type = type;
    if (type == QLatin1String("DINT"))
        collect(t.DintValues, scope, base, varied, at, *length, result.walk.elements);
    else if (type == QLatin1String("INT"))
        collect(t.IntValues, scope, base, varied, at, *length, result.walk.elements);
    else if (type == QLatin1String("SINT"))
        collect(t.SintValues, scope, base, varied, at, *length, result.walk.elements);
    else
        collect(t.RealValues, scope, base, varied, at, *length, result.walk.elements);
    result.end = WalkEnd::Walked;
    return result;
}

std::optional<ArrayWalk> walkArray(const Simulator &sim, const QString &arrayOperand, const QString &dimToVary,
                                   const QString &lengthText)
{
    WalkResult r = walkArrayElements(sim, arrayOperand, dimToVary, lengthText);
    if (r.end != WalkEnd::Walked)
        return std::nullopt;
    return std::move(r.walk);
}

bool ExecAVE(Simulator &sim, const QString &array, const QString &dim, const QString &dest, const QString &length)
{
    const auto walk = walkArray(sim, array, dim, length);
    if (!walk || walk->elements.empty())
        return false;
    const auto sum = sumOf(*walk);
    if (!sum)
        return false;
    writeTo(sim, dest, *sum / double(walk->elements.size()));
    return true;
}

bool ExecSTD(Simulator &sim, const QString &array, const QString &dim, const QString &dest, const QString &length)
{
    const auto walk = walkArray(sim, array, dim, length);
    // A sample deviation needs two elements at least.
    if (!walk || walk->elements.size() < 2)
        return false;
    const double n = double(walk->elements.size());
    const auto sum = sumOf(*walk);
    if (!sum)
        return false;
    const double mean = *sum / n;
    double squares = 0;
    for (const WalkedElement &e : walk->elements)
        squares += (e.value - mean) * (e.value - mean);
    if (!std::isfinite(squares))
        return false;
    writeTo(sim, dest, std::sqrt(squares / (n - 1)));
    return true;
}

bool ExecSRT(Simulator &sim, const QString &array, const QString &dim, const QString &length)
{
    const WalkResult r = walkArrayElements(sim, array, dim, length);
    if (r.end == WalkEnd::Failed)
        return false;
    if (r.end == WalkEnd::NoArray)
        return true; // nothing to sort
    const ArrayWalk &walk = r.walk;
    std::vector<double> values;
    for (const WalkedElement &e : walk.elements)
        values.push_back(e.value);
    // Whole numbers compare exactly; REALs by their 7-digit texts, so two
    // that agree to 7 significant digits are equal and keep their order.
    if (walk.type == QLatin1String("REAL"))
        bubbleSortBy(values, [](double v) {
            return platform::text::readPlainNumber(platform::text::singleText(float(v))).value_or(v);
        });
    else
        bubbleSortBy(values, [](double v) { return v; });
    for (std::size_t k = 0; k < values.size(); ++k)
        if (values[k] != walk.elements[k].value)
            writeTag(sim, walk.elements[k].name, valueText(walk.type, values[k]));
    return true;
}

void BubbleSortByVal(QStringList &list)
{
    std::vector<QString> items(list.cbegin(), list.cend());
    bubbleSortBy(items, [](const QString &t) { return platform::text::Val(t); });
    list = QStringList(items.cbegin(), items.cend());
}

} // namespace varnholt
