#include "simulator/aoi/monitor/boundoperand.h"

#include "platform/text/numbertext.h"

#include <QRegularExpression>

namespace varnholt {

bool holdsOperand(const QString &textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty() || text == u"?" || text == u"??")
        return false;
    return !platform::text::IsNumeric(text);
}

bool isTagPathOperand(const QString &text)
{
    static const QRegularExpression rule(QStringLiteral(
        R"(^[A-Za-z_][A-Za-z0-9_]*(?::[A-Za-z0-9_]+)*)"
        R"((?:\[ *\d+ *(?:, *\d+ *){0,2}\]|\.[A-Za-z_][A-Za-z0-9_]*|\.\d+)*(?:\(C\))?$)"));
    return rule.match(text.trimmed()).hasMatch();
}

} // namespace varnholt
