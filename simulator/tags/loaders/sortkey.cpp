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

// Writes one bracket's subscripts, each on five digits, joined by join.
void appendSubscripts(QString &out, QStringView inside, QStringView join)
{
    bool first = true;
    for (QStringView part : inside.split(u',')) {
        if (!first)
            out += join;
        first = false;
        const QStringView index = part.trimmed();
        if (allDigits(index) && index.size() <= 5) {
            const int n = index.toInt();
            out += QString::number(n + 100000).mid(1);
        } else if (allDigits(index)) {
            // Beyond five digits the number keeps its own width.
            qsizetype lead = 0;
            while (lead + 1 < index.size() && index[lead] == u'0')
                ++lead;
            const QStringView digits = index.mid(lead);
            if (digits.size() <= 5)
                out += QString::number(digits.toInt() + 100000).mid(1);
            else
                out += digits;
        } else {
            out += index;
        }
    }
}

} // namespace

QString MakeSortKey(QStringView text) { return MakeSortKey(text, u", "); }

QString MakeSortKey(QStringView text, QStringView join)
{
    if (!text.contains(u'[') && !text.contains(u']') && !text.contains(u'.'))
        return text.toString();

    QString out;
    out.reserve(text.size() + 24);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        out += text.mid(pos, open + 1 - pos);
        appendSubscripts(out, text.mid(open + 1, close - open - 1), join);
        out += u']';
        pos = close + 1;
    }
    out += text.mid(pos);

    const qsizetype lastDot = out.lastIndexOf(u'.');
    if (lastDot >= 0) {
        const QStringView tail = QStringView(out).mid(lastDot + 1);
        if (allDigits(tail) && tail.size() <= 2) {
            const QString bit = QString::number(tail.toInt() + 100).mid(1);
            out.truncate(lastDot + 1);
            out += bit;
        }
    }
    return out;
}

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
    const std::optional<std::int32_t> v = checkedDintOfValueText(value);
    if (!v)
        return QStringLiteral("??");
    return bitText(*v, bit);
}

} // namespace varnholt
