/*
 * Checks a name against one rule after another and returns the reason for the first it breaks, or
 * nullopt.
 */
#include "shared/labname.h"

namespace shared {

std::optional<QString> labNameRefusal(const QString &name)
{
    const QString plain = QStringLiteral("a lab name is a plain file name of at most %1 characters").arg(kMaxLabName);
    if (name.isEmpty() || name.size() > kMaxLabName || name.trimmed() != name)
        return plain + u'.';
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return plain + QStringLiteral(", without \"/\", \"\\\" or control characters.");
    // Two dots are refused anywhere, as in "a..b"; a lone "." is caught here, before the test for
    // a final dot.
    if (name.contains(QStringLiteral("..")) || name == u".")
        return plain + QStringLiteral(" without \"..\".");
    // "<name>.V5X" would hold "..".
    if (name.endsWith(u'.'))
        return plain + QStringLiteral(" that does not end in \".\".");
    return std::nullopt;
}

} // namespace shared
