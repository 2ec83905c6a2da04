#pragma once
// The texts a recording surface's calls put down, in drawing order: the
// quoted part of each "text ..." call.

#include <QString>
#include <QStringList>

namespace testsupport {

inline QStringList recordedTexts(const QStringList &calls)
{
    QStringList texts;
    for (const QString &c : calls)
        if (c.startsWith(QLatin1String("text ")))
            texts << c.section(u'"', 1, 1);
    return texts;
}

} // namespace testsupport
