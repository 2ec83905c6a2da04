#include "simulator/process/pidsetup/pidfields.h"

#include <algorithm>

namespace varnholt::pidsetup {

namespace {

constexpr std::array<const char *, 2> kNoTexts{nullptr, nullptr};
constexpr const char *k32767 = "Valid range is 0 to 32767";
constexpr const char *k16383 = "Valid range is 0 to 16383";
constexpr const char *kWide = "Valid range is -32768 to 32767";
constexpr const char *k100 = "Valid range is 0 to 100";

constexpr FieldRow numeric(const char *name, FieldKind kind, int word, bool gain, int lo, int hi, const char *message,
                           bool live, int maxLength)
{
    return FieldRow{name, kind, word, -1, gain, lo, hi, message, kNoTexts, live, maxLength, -1};
}

constexpr FieldRow mode(const char *name, int bit, const char *clear, const char *set, int flag)
{
    return FieldRow{name, FieldKind::Mode, 0, bit, false, 0, 1, nullptr, {clear, set}, false, 0, flag};
}

constexpr int kFirstFlag = 16;

constexpr FieldRow flag(const char *name, int bit, bool live, int modeField = -1)
{
    return FieldRow{name, FieldKind::Flag, 0, bit, false, 0, 1, nullptr, kNoTexts, live, 0, modeField};
}

constexpr FieldRow readOnly(const char *name, int word)
{
    return FieldRow{name, FieldKind::ReadOnly, word, -1, false, 0, 0, nullptr, kNoTexts, true, 0, -1};
}

using K = FieldKind;

constexpr std::array<FieldRow, kFieldCount> kFields{{
    numeric("txtKc", K::Hundredths, 3, true, 0, 32767, k32767, false, 8),
    numeric("txtTi", K::Hundredths, 4, true, 0, 32767, k32767, false, 8),
    numeric("txtTd", K::Hundredths, 5, false, 0, 32767, k32767, false, 8),
    numeric("txtLoop", K::Hundredths, 13, false, 1, 1024, "Valid range is 1 to 1024", false, 8),
    numeric("txtDead", K::Whole, 9, false, 0, 16383, k16383, false, 8),
    numeric("txtFeed", K::Whole, 6, false, -16383, 16383, "Valid range is -16383 to 16383", false, 8),
    numeric("txtSPS", K::Whole, 2, false, 0, 16383, k16383, true, 7),
    numeric("txtSPMax", K::Whole, 7, false, -32768, 32767, kWide, false, 7),
    numeric("txtSPMin", K::Whole, 8, false, -32768, 32767, kWide, false, 7),
    numeric("txtCV", K::Whole, 16, false, 0, 100, k100, true, 7),
    numeric("txtOutMax", K::Whole, 11, false, 0, 100, k100, false, 7),
    numeric("txtOutMin", K::Whole, 12, false, 0, 100, k100, false, 7),
    mode("txtContMode", CM, "E=SP-PV", "E=PV-SP", kFirstFlag + CM),
    mode("txtPIDCont", AM, "AUTO", "MANUAL", kFirstFlag + AM),
    mode("txtTimeMode", TM, "STI", "TIMED", kFirstFlag + TM),
    mode("txtLimit", OL, "NO", "YES", kFirstFlag + OL),
    flag("txtTM", TM, false, 14),
    flag("txtAM", AM, false, 13),
    flag("txtCM", CM, false, 12),
    flag("txtOL", OL, false, 15),
    flag("txtRG", RG, false),
    flag("txtSC", SC, false),
    flag("txtTF", TF, true),
    flag("txtDA", DA, false),
    flag("txtDB", DB, true),
    flag("txtUL", UL, true),
    flag("txtLL", LL, true),
    flag("txtSP", SP, true),
    flag("txtPVbit", PV, true),
    flag("txtDN", DN, false),
    flag("txtEN", EN, false),
    readOnly("txtPV", 14),
    readOnly("txtSE", 15),
    readOnly("txtError", 1),
}};

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// num / den to the nearest whole number, a half to the even neighbour.
std::int64_t divideHalfEven(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    const std::int64_t r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

// The value of d in units of 1/unitsPerOne, rounded.
std::int64_t scaled(const Decimal &d, int unitsPerOne)
{
    const std::int64_t v = divideHalfEven(d.mantissa * unitsPerOne, pow10(d.decimals));
    return d.negative ? -v : v;
}

Entry refuse(const FieldRow &f)
{
    return QString::fromLatin1(f.message);
}

} // namespace

const std::array<FieldRow, kFieldCount> &fieldTable()
{
    return kFields;
}

const FieldRow &field(int index)
{
    return kFields[std::size_t(std::clamp(index, 0, kFieldCount - 1))];
}

int fieldIndex(QAnyStringView name)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (QAnyStringView::equal(name, QLatin1StringView(kFields[std::size_t(i)].name)))
            return i;
    return -1;
}

bool isNumeric(int index)
{
    if (index < 0 || index >= kFieldCount)
        return false;
    const FieldKind k = field(index).kind;
    return k == FieldKind::Hundredths || k == FieldKind::Whole;
}

bool isEditable(int index)
{
    return index >= 0 && index < kFieldCount && field(index).kind != FieldKind::ReadOnly;
}

int scaleOf(const FieldRow &f, const PIDControlBlock &b)
{
    if (f.kind == FieldKind::Whole)
        return 1;
    return f.gainScale && !bitOf(b, RG) ? 10 : 100;
}

QString hundredthsText(std::int64_t hundredths)
{
    const std::int64_t a = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

QString errorCodeText(std::int16_t word)
{
    if (word == 0)
        return {};
    const std::int64_t code = divideHalfEven(word < 0 ? -std::int64_t(word) : word, 256);
    return (word < 0 ? QStringLiteral("-") : QString()) + QString::number(code, 16).toUpper() + u'H';
}

QString fieldText(int index, const PIDControlBlock &b)
{
    const FieldRow &f = field(index);
    switch (f.kind) {
    case FieldKind::Hundredths:
        return hundredthsText(std::int64_t(b[std::size_t(f.word)]) * 100 / scaleOf(f, b));
    case FieldKind::Whole:
        return QString::number(b[std::size_t(f.word)]);
    case FieldKind::Mode:
        return QString::fromLatin1(f.modeTexts[bitOf(b, f.bit) ? 1 : 0]);
    case FieldKind::Flag:
        return bitOf(b, f.bit) ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::ReadOnly:
        return f.word == 1 ? errorCodeText(b[1]) : QString::number(b[std::size_t(f.word)]);
    }
    return {};
}

std::optional<Decimal> parseDecimal(QStringView text)
{
    const QStringView t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        d.negative = t[i++] == u'-';
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !d.hasPoint) {
            d.hasPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Fifteen digits lie far beyond every field's limits and keep the
        // scaled value inside 64 bits.
        if (++digits > 15)
            return std::nullopt;
        d.mantissa = d.mantissa * 10 + (c.unicode() - u'0');
        if (d.hasPoint)
            ++d.decimals;
    }
    if (digits == 0)
        return std::nullopt;
    return d;
}

QString precisionMessage(int index, const PIDControlBlock &b, const QString &typed)
{
    const FieldRow &f = field(index);
    const QString shown = typed.trimmed();
    if (f.kind == FieldKind::Whole)
        return QStringLiteral("This field takes whole numbers only, so %1 cannot be stored as typed.").arg(shown);
    if (scaleOf(f, b) == 10)
        return QStringLiteral("With RG = 0 this field keeps one decimal place, so %1 cannot be stored as typed.")
            .arg(shown);
    return QStringLiteral("This field keeps two decimal places, so %1 cannot be stored as typed.").arg(shown);
}

Entry entryWord(int index, const PIDControlBlock &b, const QString &typed)
{
    const FieldRow &f = field(index);
    const auto d = parseDecimal(typed);
    if (!d)
        return refuse(f);
    const int scale = scaleOf(f, b);
    // A whole number above the shown upper limit of a decimal field is a raw
    // count of the stored word.
    const bool rawCount =
        f.kind == FieldKind::Hundredths && !d->hasPoint && !d->negative && d->mantissa * scale > f.hi;
    // Digits the word cannot hold are refused, never rounded away: 2.34 with
    // Kc in tenths would store 2.3.
    if (!rawCount && (d->mantissa * scale) % pow10(d->decimals) != 0)
        return precisionMessage(index, b, typed);
    const std::int64_t word = rawCount ? d->mantissa : scaled(*d, scale);
    if (word < f.lo || word > f.hi)
        return refuse(f);
    return std::int16_t(word);
}

std::optional<bool> flagEntry(const QString &typed)
{
    QStringView t = QStringView(typed).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    while (t.size() > 1 && t.front() == u'0')
        t = t.mid(1);
    if (t == u"0")
        return false;
    if (t == u"1")
        return true;
    return std::nullopt;
}

SpinRange spinRange(int index, const PIDControlBlock &b)
{
    const FieldRow &f = field(index);
    const int scale = scaleOf(f, b);
    const int unit = f.kind == FieldKind::Hundredths ? 100 : 1;
    return {std::int64_t(f.lo) * unit / scale, std::int64_t(f.hi) * unit / scale};
}

std::int64_t spinValueOf(int index, const QString &text)
{
    const auto d = parseDecimal(text);
    if (!d)
        return 0;
    return scaled(*d, field(index).kind == FieldKind::Hundredths ? 100 : 1);
}

QString spinText(int index, std::int64_t value)
{
    return field(index).kind == FieldKind::Hundredths ? hundredthsText(value) : QString::number(value);
}

std::int64_t keyStepTop(int index)
{
    // Up and Down move the spin control, whose range tops out here whatever
    // the field takes typed in; neither goes past the control's 16-bit end.
    const QLatin1String name(field(index).name);
    if (name == "txtLoop")
        return 1024;
    if (name == "txtDead" || name == "txtFeed" || name == "txtSPS" || name == "txtSPMax")
        return 16383;
    if (name == "txtCV" || name == "txtOutMax" || name == "txtOutMin")
        return 100;
    return 32767; // txtKc, txtTi, txtTd (hundredths) and txtSPMin
}

std::optional<std::int64_t> spinStep(int index, std::int64_t value, int direction)
{
    // Down stops at 0 for every field, also for those that take a negative
    // value typed in (txtFeed, txtSPMin).
    if (direction > 0)
        return value >= keyStepTop(index) ? std::nullopt : std::optional(value + 1);
    return value <= 0 ? std::nullopt : std::optional(value - 1);
}

} // namespace varnholt::pidsetup
