#include "simulator/state/stampdate.h"

#include <QDateTime>
#include <QRegularExpression>

namespace varnholt {

QString AOIDateShown(const QString &stored)
{
    static const QRegularExpression kFileForm(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(\\.\\d+)?Z$"));
    const QRegularExpressionMatch m = kFileForm.match(stored);
    if (!m.hasMatch())
        return stored;
    const QDateTime when = QDateTime::fromString(m.captured(1) + u'Z', Qt::ISODate);
    if (!when.isValid())
        return stored;
    const QString tail = m.captured(2).isEmpty() ? QStringLiteral("Z") : m.captured(2) + u'Z';
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + tail;
}

} // namespace varnholt
