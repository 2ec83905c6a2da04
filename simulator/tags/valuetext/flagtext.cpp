/*
 * Reads the words and numbers of yes/no fields as one flag and writes it as a lower-case word.
 */
#include "simulator/tags/valuetext/flagtext.h"

#include "platform/text/numbertext.h"

namespace varnholt {

std::optional<bool> readFlagText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> number = platform::text::readPlainNumber(t))
        return *number != 0;
    return std::nullopt;
}

QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

QString flagInTableForm(const QString &text)
{
    // Unreadable is kept apart from false here: "1" becomes "true", but "abc" stays "abc".
    const std::optional<bool> flag = readFlagText(text);
    return flag ? flagText(*flag) : text;
}

} // namespace varnholt
