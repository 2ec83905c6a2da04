#include "viewer/core/trace.h"

#include <QFile>

namespace morvend {

Trace Trace::fromEnvironment() { return Trace(qEnvironmentVariable("MORVEND2_TRACE")); }

void Trace::line(const QString &kind, const QString &detail) const
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray text = (kind + QLatin1Char(' ') + detail + QLatin1Char('\n')).toUtf8();
    if (file.write(text) != text.size())
        return;
}

} // namespace morvend
