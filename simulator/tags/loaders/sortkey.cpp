#include "simulator/tags/loaders/sortkey.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <QList>

namespace varnholt {

namespace {

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The decimal text of n + 10^width without its first character, n given
// by its digits: zero-padded to width digits for 0 to 10^width - 1, and the
// same rule past that (123456 with five gives "23456"), however long n is.
QString plusPowerWithoutFirst(QStringView digits, int width)
{
    QString sum = digits.toString();
    while (sum.size() < width + 1)
        sum.prepend(u'0');
    // Add the 1 of 10^width, carrying to the left.
    qsizetype at = sum.size() - width - 1;
    for (;;) {
        if (at < 0) {
            sum.prepend(u'1');
            break;
        }
        if (sum[at] == u'9') {
            sum[at] = u'0';
            --at;
            continue;
        }
        sum[at] = QChar(sum[at].unicode() + 1);
        break;
    }
    return sum.mid(1);
}

// One index: a whole number, blanks around it allowed, written as the text
// of n + 100000 without its first character. A negative index is copied as
// written. False for anything else.
bool appendIndex(QString &out, QStringView part)
{
    const QStringView index = part.trimmed();
    const bool negative = index.startsWith(u'-') || index.startsWith(u'+');
    const QStringView digits = negative ? index.mid(1) : index;
    if (!allDigits(digits))
        return false;
    qsizetype lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == u'0')
        ++lead;
    const QStringView significant = digits.mid(lead);
    if (!index.startsWith(u'-'))
        out += plusPowerWithoutFirst(significant, 5);
    else
        out += index;
    return true;
}

QString noKey(QStringView text, QStringView inside, bool list)
{
    return QStringLiteral("The tag path '%1' has no sort key: '[%2]' %3.")
        .arg(text, inside,
             list ? QStringLiteral("does not hold one, two or three whole numbers separated by commas")
                  : QStringLiteral("does not hold one whole number"));
}

// Both forms, bracket by bracket: a single index, or with lists up to
// three indices joined by join.
SortKey sortKey(QStringView text, bool lists, QStringView join)
{
    SortKey result;
    if (!text.contains(u'[') && !text.contains(u']') && !text.contains(u'.')) {
        result.key = text.toString();
        return result;
    }
    QString &out = result.key;
    out.reserve(text.size() + 24);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', pos);
        const qsizetype close = text.indexOf(u']', pos);
        if (open < 0 || close < 0)
            break;
        if (close < open) {
            result.failure = noKey(text, text.mid(pos, close - pos), lists);
            result.key.clear();
            return result;
        }
        const QStringView inside = text.mid(open + 1, close - open - 1);
        out += text.mid(pos, open + 1 - pos);
        bool ok = true;
        if (!lists || !inside.contains(u',')) {
            ok = appendIndex(out, inside);
        } else {
            // Split at the first comma, then the rest at its first: a third
            // part with a further comma is no whole number.
            const qsizetype first = inside.indexOf(u',');
            const QStringView rest = inside.mid(first + 1);
            const qsizetype second = rest.indexOf(u',');
            ok = appendIndex(out, inside.left(first));
            out += join;
            ok = ok && appendIndex(out, second < 0 ? rest : rest.left(second));
            if (second >= 0) {
                out += join;
                ok = ok && appendIndex(out, rest.mid(second + 1));
            }
        }
        if (!ok) {
            result.failure = noKey(text, inside, lists);
            result.key.clear();
            return result;
        }
        out += u']';
        pos = close + 1;
    }
    out += text.mid(pos);

    const qsizetype lastDot = out.lastIndexOf(u'.');
    if (lastDot >= 0) {
        const QStringView tail = QStringView(out).mid(lastDot + 1);
        if (allDigits(tail)) {
            const QString bit = plusPowerWithoutFirst(tail, 2);
            out.truncate(lastDot + 1);
            out += bit;
        }
    }
    return result;
}

} // namespace

SortKey MakeSortKey(QStringView text) { return sortKey(text, false, u", "); }

SortKey MakeSortKeyDims(QStringView text, QStringView join) { return sortKey(text, true, join); }

namespace {

// The number at the start of a text, read as far as it looks like one (sign,
// digits, point, exponent; blanks skipped). Only its range matters here.
double leadingNumber(const QString &value)
{
    QByteArray digits;
    digits.reserve(value.size());
    bool seenDigit = false, seenPoint = false, seenExp = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u' ' || c == u'\t')
            continue;
        const char a = c.toLatin1();
        if (a >= '0' && a <= '9') {
            digits += a;
            seenDigit = true;
        } else if ((a == '+' || a == '-') && (digits.isEmpty() || digits.endsWith('e'))) {
            digits += a;
        } else if (a == '.' && !seenPoint && !seenExp) {
            digits += a;
            seenPoint = true;
        } else if ((a == 'e' || a == 'E') && seenDigit && !seenExp) {
            digits += 'e';
            seenExp = true;
        } else {
            break;
        }
    }
    while (!digits.isEmpty() && (digits.endsWith('e') || digits.endsWith('+') || digits.endsWith('-')))
        digits.chop(1);
    if (!seenDigit)
        return 0.0;
    // The project's own reader: "." is the decimal point whatever the
    // machine's locale says.
    return platform::text::readPlainNumber(QString::fromLatin1(digits)).value_or(0.0);
}

} // namespace

std::int32_t dintOfValueText(const QString &value)
{
    if (value.isEmpty() || value == u"?")
        return 0;
    const double lead = leadingNumber(value);
    if (lead > 2147483647.0 || lead < -2147483648.0)
        return 0;
    // The formatter reads radix texts, rounds and folds into the DINT range;
    // what it cannot show comes back as "?" and counts as 0.
    QString style = QStringLiteral("Decimal"), type = QStringLiteral("DINT");
    bool ok = false;
    const int v = ShowValue2(value, style, type).toInt(&ok);
    return ok ? v : 0;
}

std::optional<std::int32_t> checkedDintOfValueText(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == u"?" || text == u"??")
        return std::nullopt;
    const bool radix = text.startsWith(u"2#") || text.startsWith(u"8#") || text.startsWith(u"16#");
    if (!radix && !platform::text::readPlainNumber(text))
        return std::nullopt;
    const double lead = leadingNumber(text);
    if (lead > 2147483647.0 || lead < -2147483648.0)
        return std::nullopt;
    QString style = QStringLiteral("Decimal"), type = QStringLiteral("DINT");
    bool ok = false;
    const int v = ShowValue2(text, style, type).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString BitOfDint(const QString &value, int bit)
{
    return bitText(dintOfValueText(value), bit);
}

QString shownBitOfDint(const QString &value, int bit)
{
    const std::optional<std::int32_t> v = checkedDintOfValueText(value);
    if (!v)
        return QStringLiteral("??");
    return bitText(*v, bit);
}

} // namespace varnholt
