/*
 * Turns typed text into a rung or a list row. Both functions trim the text first and keep no
 * state; a text that fits nothing comes back as a message or as -1.
 */
#include "simulator/crossref/gotorung.h"

#include <algorithm>

namespace varnholt::crossref {

RungEntry goToRung(const QString &text, int lastRung)
{
    const QString t = text.trimmed();
    if (t.compare(u"End", Qt::CaseInsensitive) == 0 || t == u"-1")
        return {lastRung, {}};
    // Nine digits at most fit an int, so toInt cannot overflow: 999999999 converts, while ten
    // digits are refused even as 0000000012.
    bool digitsOnly = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (digitsOnly && t.toInt() <= lastRung)
        return {t.toInt(), {}};
    return {std::nullopt,
            QStringLiteral("Enter a rung number from 0 to %1 or the word 'End'.").arg(std::max(lastRung, 0))};
}

int prefixMatch(const QStringList &rows, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].trimmed().compare(n, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].trimmed().startsWith(n, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace varnholt::crossref
