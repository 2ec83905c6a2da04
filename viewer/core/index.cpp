#include "viewer/core/index.h"

namespace morvend {

IndexFilter filterWords(const QString &text, const QVector<QString> &words)
{
    IndexFilter out;
    const QString wanted = text.trimmed().toUpper();
    for (const QString &word : words) {
        if (word.isEmpty())
            continue;
        if (word.size() >= wanted.size() && word.left(wanted.size()).toUpper() == wanted)
            out.lines << QLatin1Char(' ') + word;
    }
    out.found = QStringLiteral("Found:  %1 words").arg(out.lines.size());
    return out;
}

} // namespace morvend
