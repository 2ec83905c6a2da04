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

// A start, length or subscript read in the element type's arithmetic: a
// SINT array's from 0 to 255, an INT array's 16 bits, a DINT array's 32 bits
// (each rounded half to even), a REAL array's a 32-bit float.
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
        return std::fabs(double(float(v))) <= double(FLT_MAX);
    if (type == QLatin1String("INT"))
        return v >= -32768 && v <= 32767;
    if (type == QLatin1String("SINT"))
        return v >= 0 && v <= 255;
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// How one listed element's name is held against the operand's subscripts:
// the subscripts that stay fixed are compared as the texts they are
// ("Levels[1,0]" is not "Levels[01,0]"), the varied one is read as a number.
struct ElementTest {
    QString base;
    QStringList subs; // a, b, c of the operand, blanks dropped
    int varied = 0;
};

// A listed name held against the operand: whether its fixed subscripts
// agree, and the text of its varied subscript, which is read whether they
// agree or not. The name is cut only as text.
struct NameTest {
    bool fixedAgree = false;
    QString varied;
};

NameTest testName(const ElementTest &t, const QString &name)
{
    const qsizetype open = name.indexOf(u'[');
    const qsizetype close = name.indexOf(u']');
    const qsizetype first = name.indexOf(u',');
    const qsizetype last = name.lastIndexOf(u',');
    const auto between = [&](qsizetype from, qsizetype to) {
        return from < 0 || to <= from ? QString() : name.mid(from + 1, to - from - 1);
    };
    const QString head = t.base + u'[';
    switch (t.subs.size() * 10 + t.varied) {
    case 10:
        return {true, between(open, close)};
    case 20:
        return {first >= 0 && name.mid(first + 1) == t.subs[1] + u']', between(open, first)};
    case 21:
        return {first >= 0 && name.left(first) == head + t.subs[0], between(first, close)};
    case 30:
        return {first >= 0 && name.mid(first + 1) == t.subs[1] + u',' + t.subs[2] + u']', between(open, first)};
    case 31:
        return {first >= 0 && name.left(first) == head + t.subs[0] && name.mid(last + 1) == t.subs[2] + u']',
                between(first, last)};
    default: // 32
        return {last >= 0 && name.left(last) == head + t.subs[0] + u',' + t.subs[1], between(last, close)};
    }
}

// Walks one value list in list order. Every element of the array is read
// against the start and the length in the element type's arithmetic, so a
// subscript that is no number fails the walk wherever it stands; the walk
// ends once it has taken Length elements.
template <typename List>
bool collect(const List &list, const QString &scope, const QString &type, const ElementTest &test, double start,
             double length, std::vector<WalkedElement> &out)
{
    const float enough = float(length);
    for (int i = 1; i < list.spare(); ++i) {
        const auto &e = list[i];
        if (e.Scope == scope && e.Name.startsWith(test.base + u'[')) {
            const NameTest n = testName(test, e.Name);
            const auto at = typedNumber(type, n.varied);
            if (!at)
                return false;
            if (n.fixedAgree && start <= *at && *at < start + length)
                out.push_back({e.Name, double(e.Value), i});
        }
        if (float(out.size()) >= enough)
            break;
    }
    return true;
}

// A result goes to Dest as the very number: a REAL takes its nearest 32-bit
// value, a whole type rounds it as MOV does, each once, where it lands.
void writeTo(Simulator &sim, const QString &dest, double result)
{
    writeTag(sim, dest, platform::text::roundTripText(result));
}

// The sum of the walked elements for STD, in double precision; nullopt past
// its range.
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
    const qsizetype open = arrayOperand.indexOf(u'[');
    const qsizetype close = arrayOperand.indexOf(u']');
    ElementTest test;
    test.base = open < 0 ? arrayOperand : arrayOperand.left(open);
    if (open >= 0 && close >= 0) {
        const QString inner = arrayOperand.mid(open + 1, std::max<qsizetype>(close - open - 1, 0));
        if (!inner.isEmpty())
            test.subs = (inner.contains(u',') ? inner.split(u',') : inner.split(u' ')).mid(0, 3);
        for (QString &p : test.subs)
            p = p.trimmed();
    }
    const TagTables &t = sim.Tags;
    const int dtAt = resolveEntry(t, t.ListOfDTs, test.base);
    const QString type = dtAt < 0 ? QString() : baseTypeOf(t.ListOfDTs[dtAt].Value);
    const QString scope = dtAt < 0 ? QString() : t.ListOfDTs[dtAt].Scope;
    const bool known = type == QLatin1String("DINT") || type == QLatin1String("INT") ||
                       type == QLatin1String("SINT") || type == QLatin1String("REAL");
    // No subscript names no element, and another type has no list to walk.
    if (!known || test.subs.isEmpty()) {
        result.end = WalkEnd::NoArray;
        return result;
    }
    result.walk.type = type;
    const auto listed = [&](const auto &list) {
        for (int i = 1; i < list.spare(); ++i)
            if (list[i].Scope == scope && list[i].Name.startsWith(test.base + u'['))
                return true;
        return false;
    };
    const bool hasElements = type == QLatin1String("DINT")  ? listed(t.DintValues)
                             : type == QLatin1String("INT") ? listed(t.IntValues)
                             : type == QLatin1String("SINT") ? listed(t.SintValues)
                                                             : listed(t.RealValues);
    // Without an element listed nothing is read, so nothing can fail.
    if (!hasElements) {
        result.end = WalkEnd::Walked;
        return result;
    }
    // From here on the operand names elements: what cannot be walked fails.
    static const QStringList dims{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    test.varied = int(dims.indexOf(dimToVary));
    if (test.varied < 0 || test.varied >= test.subs.size())
        return result;
    const auto start = typedNumber(type, test.subs[test.varied]);
    const auto length = typedNumber(type, lengthText);
    if (!start || !length || !withinType(type, *start + *length))
        return result;
    std::vector<WalkedElement> &out = result.walk.elements;
    const bool walked = type == QLatin1String("DINT")  ? collect(t.DintValues, scope, type, test, *start, *length, out)
                        : type == QLatin1String("INT") ? collect(t.IntValues, scope, type, test, *start, *length, out)
                        : type == QLatin1String("SINT")
                            ? collect(t.SintValues, scope, type, test, *start, *length, out)
                            : collect(t.RealValues, scope, type, test, *start, *length, out);
    if (!walked) {
        out.clear();
        return result;
    }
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
    const WalkResult r = walkArrayElements(sim, array, dim, length);
    if (r.end == WalkEnd::Failed)
        return false;
    // Each value and the running sum are held as 32-bit floats, and the sum
    // is divided by Length itself: elements Length asks for that the array
    // has not count in the divisor.
    float sum = 0;
    for (const WalkedElement &e : r.walk.elements) {
        sum = float(double(sum) + double(float(e.value)));
        if (!std::isfinite(sum))
            return false;
    }
    const float divisor = float(platform::text::readPlainNumber(length).value_or(0));
    if (divisor > 0) {
        const float average = float(double(sum) / double(divisor));
        if (!std::isfinite(average))
            return false;
        writeTag(sim, dest, platform::text::singleText(average));
    }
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
    // A negative length is refused before the operand is looked at.
    if (const auto n = platform::text::readPlainNumber(length); n && *n < 0)
        return false;
    const WalkResult r = walkArrayElements(sim, array, dim, length);
    if (r.end == WalkEnd::Failed)
        return false;
    if (r.end == WalkEnd::NoArray || r.walk.elements.empty())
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
    // Every value came from an element of the same type, so each goes back
    // into its entry as it was.
    TagTables &t = sim.Tags;
    const auto putBack = [&](auto &list) {
        using Value = decltype(list[0].Value);
        for (std::size_t k = 0; k < values.size(); ++k)
            list.at(walk.elements[k].entry).Value = Value(values[k]);
    };
    if (walk.type == QLatin1String("DINT"))
        putBack(t.DintValues);
    else if (walk.type == QLatin1String("INT"))
        putBack(t.IntValues);
    else if (walk.type == QLatin1String("SINT"))
        putBack(t.SintValues);
    else
        putBack(t.RealValues);
    return true;
}

void BubbleSortByVal(QStringList &list)
{
    std::vector<QString> items(list.cbegin(), list.cend());
    bubbleSortBy(items, [](const QString &t) { return platform::text::Val(t); });
    list = QStringList(items.cbegin(), items.cend());
}

} // namespace varnholt
