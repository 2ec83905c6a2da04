#include "simulator/aoi/aoiimagebytes.h"

#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <limits>

namespace varnholt {

namespace {

struct RecordBits {
    QStringView type;
    std::array<QStringView, 2> dints;
    std::vector<QStringView> status; // bit 31 first
};

const std::vector<RecordBits> &recordTables()
{
    static const std::vector<RecordBits> tables{
        {u"TIMER", {u"PRE", u"ACC"}, {u"EN", u"TT", u"DN"}},
        {u"COUNTER", {u"PRE", u"ACC"}, {u"CU", u"CD", u"DN", u"OV", u"UN"}},
        {u"CONTROL", {u"LEN", u"POS"}, {u"EN", u"EU", u"DN", u"EM", u"ER", u"UL", u"IN", u"FD"}},
    };
    return tables;
}

const RecordBits *recordOf(QStringView type)
{
    for (const RecordBits &r : recordTables())
        if (r.type == type)
            return &r;
    return nullptr;
}

} // namespace

std::vector<QStringView> recordStatusMembers(QStringView type)
{
    const RecordBits *r = recordOf(type);
    return r ? r->status : std::vector<QStringView>{};
}

std::array<QStringView, 2> recordDintMembers(QStringView type)
{
    const RecordBits *r = recordOf(type);
    return r ? r->dints : std::array<QStringView, 2>{};
}

std::optional<QString> recordImageBytes(QStringView type, const std::map<QString, QString> &values)
{
    const RecordBits *r = recordOf(type);
    if (!r)
        return std::nullopt;
    auto valueOf = [&values](QStringView member) {
        const auto it = values.find(member.toString());
        return it == values.end() || it->second.isEmpty() ? QStringLiteral("0") : it->second;
    };
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < r->status.size(); ++i)
        if (valueOf(r->status[i]) == u"1")
            word |= std::uint32_t(1) << (31 - i);
    const std::optional<QString> status = DintToHexBytes(QString::number(std::int32_t(word)));
    const std::optional<QString> first = DintToHexBytes(valueOf(r->dints[0]));
    const std::optional<QString> second = DintToHexBytes(valueOf(r->dints[1]));
    if (!status || !first || !second)
        return std::nullopt;
    return *status + u' ' + *first + u' ' + *second;
}

namespace aoi {

QString imageText(const std::vector<std::uint8_t> &bytes)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    QString out;
    if (bytes.empty())
        return out;
    out.resize(qsizetype(bytes.size() * 3 - 1));
    QChar *p = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            *p++ = u' ';
        *p++ = QChar(digits[bytes[i] >> 4]);
        *p++ = QChar(digits[bytes[i] & 0xF]);
    }
    return out;
}

bool isImageText(QStringView text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9A-F]{2}( [0-9A-F]{2})*)?$"));
    return form.match(text.toString()).hasMatch();
}

namespace {

bool isZeroText(const QString &value) { return value.isEmpty() || value == u"?" || value == u"??"; }

// The smallest and largest magnitudes a value text may have before it is
// read at all: below the smallest a number is 0, above the largest none.
constexpr double kTiniest = 1.401298e-45;
constexpr double kLargest = 3.402823e+38;

std::optional<double> numberOf(const QString &value)
{
    if (isZeroText(value))
        return 0.0;
    const ReadValue read = readValueText(QStringView(value).trimmed(), ReadRules{});
    if (!read.isNumber() || read.conversionError || !std::isfinite(read.value))
        return std::nullopt;
    const double magnitude = std::fabs(read.value);
    if (magnitude > kLargest)
        return std::nullopt;
    if (magnitude != 0 && magnitude < kTiniest)
        return 0.0;
    return read.value;
}

} // namespace

std::optional<std::uint32_t> integerPattern(const QString &value, int bytes)
{
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return std::nullopt;
    const std::optional<double> number = numberOf(value);
    if (!number)
        return std::nullopt;
    const double whole = std::nearbyint(*number); // half to even
    const int bits = 8 * bytes;
    const double low = -std::ldexp(1.0, bits - 1);
    const double high = std::ldexp(1.0, bits) - 1;
    if (whole < low || whole > high)
        return std::nullopt;
    const auto n = static_cast<std::int64_t>(whole);
    const std::uint64_t mask = bits == 32 ? 0xFFFFFFFFull : ((std::uint64_t(1) << bits) - 1);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) & mask);
}

std::optional<bool> boolBit(const QString &value)
{
    const std::optional<double> number = numberOf(value);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<float> realValue(const QString &value)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(value);
    if (!m.hasMatch())
        return 0.0f;
    bool ok = false;
    const double d = m.captured(0).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return nearestReal(d); // 3.40282347E+38 is the largest, not beyond it
}

QString FloatToBinary32Bit(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    QString out(32, u'0');
    for (int i = 0; i < 32; ++i)
        if (bits & (std::uint32_t(1) << (31 - i)))
            out[i] = u'1';
    return out;
}

namespace {

QString toWidth(const QString &bits, qsizetype width)
{
    if (bits.size() >= width)
        return bits.right(width);
    return QString(width - bits.size(), u'0') + bits;
}

} // namespace

std::optional<std::uint8_t> BinToByte(QString &bits)
{
    bits = toWidth(bits, 8);
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const QChar c = bits[7 - i];
        if (c.isDigit())
            sum += c.digitValue() << i;
    }
    if (sum > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(sum);
}

std::optional<float> Binary32BitToFloat(QString &bits)
{
    bits = toWidth(bits, 32);
    std::uint32_t pattern = 0;
    for (int b = 0; b < 4; ++b) {
        QString part = bits.mid(8 * b, 8);
        const std::optional<std::uint8_t> byte = BinToByte(part);
        if (!byte)
            return std::nullopt;
        pattern |= std::uint32_t(*byte) << (8 * (3 - b));
    }
    return std::bit_cast<float>(pattern);
}

std::optional<std::int32_t> BinStrToLong(QStringView bits)
{
    std::int64_t sum = 0;
    const qsizetype n = bits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (bits[n - 1 - i] != u'1')
            continue;
        if (i >= 31)
            return std::nullopt;
        sum += std::int64_t(1) << i;
        if (sum >= (std::int64_t(1) << 31))
            return std::nullopt;
    }
    return static_cast<std::int32_t>(sum);
}

double baseconv(double number, int base) { return ToBaseDigits(number, base); }

} // namespace aoi
} // namespace varnholt
