/*
 * Converts value texts to SINT, INT, DINT, REAL and BOOL values, and gives the numbers that scan
 * arithmetic works with. The integer conversions parse with numberOfText, fold by their own rule
 * where they have one, and end in roundedInto, which rounds and checks the range. The scan, store
 * and plain families differ only in how they treat a number above the signed maximum or outside
 * the type. Nothing is kept between calls, and failure comes back as an empty optional.
 */
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valuetexts.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace varnholt::values {

bool cutScopeMark(QString &s)
{
    const qsizetype i = s.indexOf(kControllerMark);
    if (i < 0)
        return false;
    // Whatever follows the mark goes too, so a member or bit written behind it is lost.
    s.truncate(i);
    return true;
}

QString withoutScopeMark(QString s)
{
    cutScopeMark(s);
    return s;
}

bool isStructureType(const QString &type)
{
    return type == QLatin1String("TIMER") || type == QLatin1String("COUNTER") || type == QLatin1String("CONTROL");
}

std::optional<double> numberOfText(const QString &text)
{
    const auto v = platform::text::readPlainNumber(text);
    // Infinities and NaN are refused here, so the folds on texts work with finite numbers only.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

namespace {

template <typename Int>
std::optional<Int> roundedInto(double v, double lo, double hi)
{
    // Rounding comes before the range check, so the limits apply to the stored number: as SINT,
    // 126.5 becomes 126, while 127.5 becomes 128 and is refused. The cast must stay behind the
    // check, since converting an out-of-range double to an integer is undefined.
    const double r = platform::text::roundHalfEven(v);
    if (r < lo || r > hi)
        return std::nullopt;
    return static_cast<Int>(r);
}

template <typename Int>
std::optional<Int> scanFold(double x, double span)
{
    const double lo = -span / 2;
    // Out-of-range numbers become 0 instead of failing: as INT, 70000 and -40000 both give 0,
    // while 40000 goes on to the fold and gives -25536.
    if (x > span || x < lo)
        return Int(0);
    if (x > span / 2 - 1)
        x -= span;
    return roundedInto<Int>(x, lo, span / 2 - 1);
}

template <typename Int>
std::optional<Int> storeFold(const QString &text, double span)
{
    const auto v = numberOfText(text);
    if (!v)
        return std::nullopt;
    double x = *v;
    // Unlike scanFold, nothing is zeroed first. As INT, 70000 folds to 4464 and is stored, but
    // 100000 folds to 34464 and is refused, as is -40000.
    if (x > span / 2 - 1)
        x -= span;
    return roundedInto<Int>(x, -span / 2, span / 2 - 1);
}

template <typename Int>
std::optional<Int> plain(const QString &text, double span)
{
    const auto v = numberOfText(text);
    if (!v)
        return std::nullopt;
    return roundedInto<Int>(*v, -span / 2, span / 2 - 1);
}

// The number of values each width holds; half of it gives the limits, so 256 means -128 to 127.
// They are doubles because the DINT span does not fit in 32 bits.
constexpr double kDintSpan = 4294967296.0;
constexpr double kIntSpan = 65536.0;
constexpr double kSintSpan = 256.0;

template <typename Int>
std::optional<Int> scanFold(const QString &text, double span)
{
    const auto v = numberOfText(text);
    if (!v)
        return std::nullopt;
    return scanFold<Int>(*v, span);
}

} // namespace

std::optional<std::int32_t> scanDint(const QString &text) { return scanFold<std::int32_t>(text, kDintSpan); }
std::optional<std::int16_t> scanInt(const QString &text) { return scanFold<std::int16_t>(text, kIntSpan); }
std::optional<std::int8_t> scanSint(const QString &text) { return scanFold<std::int8_t>(text, kSintSpan); }
std::optional<std::int32_t> scanDintOf(double value) { return scanFold<std::int32_t>(value, kDintSpan); }
std::optional<std::int16_t> scanIntOf(double value) { return scanFold<std::int16_t>(value, kIntSpan); }
std::optional<std::int8_t> scanSintOf(double value) { return scanFold<std::int8_t>(value, kSintSpan); }
std::optional<std::int32_t> storeDint(const QString &text) { return storeFold<std::int32_t>(text, kDintSpan); }
std::optional<std::int16_t> storeInt(const QString &text) { return storeFold<std::int16_t>(text, kIntSpan); }
std::optional<std::int8_t> storeSint(const QString &text) { return storeFold<std::int8_t>(text, kSintSpan); }
std::optional<std::int32_t> plainDint(const QString &text) { return plain<std::int32_t>(text, kDintSpan); }
std::optional<std::int16_t> plainInt(const QString &text) { return plain<std::int16_t>(text, kIntSpan); }
std::optional<std::int8_t> plainSint(const QString &text) { return plain<std::int8_t>(text, kSintSpan); }

std::optional<float> realOfText(const QString &text)
{
    // MOD and DIV give a REAL Dest these texts for a zero divisor.
    if (text == QLatin1String("1.$"))
        return std::numeric_limits<float>::infinity();
    if (text == QLatin1String("-1.$"))
        return -std::numeric_limits<float>::infinity();
    // The text a REAL holding an infinity (or NaN) is read and saved as.
    if (const auto v = platform::text::nonFiniteValue(text))
        return static_cast<float>(*v);
    // Infinities must be handled before this point, because numberOfText refuses them.
    const auto v = numberOfText(text);
    if (!v)
        return std::nullopt;
    return realOfNumber(*v);
}

std::optional<float> realOfNumber(double v)
{
    // A number up to half a step past the largest REAL rounds to it, as the
    // text of the largest REAL, 3.4028235E+38, does.
    return nearestReal(v);
}

std::optional<bool> boolOfText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto v = numberOfText(text);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

QString realText(float value)
{
    return platform::text::exactSingleText(value);
}

double operandValue(double value, QStringView text)
{
    if (value == 0)
        return 0.0; // either zero, as its text "0" reads
    const float single = float(value);
    // A number too large for a single keeps its double value instead of turning into an infinity.
    if (!std::isfinite(value) || !std::isfinite(single))
        return value;
    const QStringView t = text.trimmed();
    // "&H" and "&O" literals are whole; "&HE" holds no exponent.
    if (t.startsWith(u'&'))
        return value;
    // Whole numbers skip the single because it has 24 significant bits: "16777217" stays exact,
    // but "16777217.0" becomes 16777216.
    const bool real = t.contains(u'.') || t.contains(u'E') || t.contains(u'e');
    return real ? double(single) : value;
}

double operandNumber(QStringView text)
{
    return operandValue(platform::text::Val(text), text);
}

std::optional<std::int32_t> operandLong(QStringView text)
{
    // The rounding to a single can push a number out of range: "2147483647.0" becomes 2147483648,
    // which has no 32-bit result.
    if (const std::optional<double> v = platform::text::readPlainNumber(text))
        return platform::text::CLng(operandValue(*v, text));
    return platform::text::CLng(text);
}

} // namespace varnholt::values
