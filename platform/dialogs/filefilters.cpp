/*
 * Turns the callers' "description|patterns" strings into Qt name filters and works out the
 * extension for a typed file name. An entry is split at "|" into pairs, the patterns are cleaned
 * and stripped of repeats, and the pair is written back as "Desc (*.a *.b)"; an entry without "|"
 * is taken apart at its last parentheses and rebuilt the same way. filterExtension reads that
 * finished form, taking the first pattern and passing it through extensionOf.
 */
#include "platform/dialogs/filefilters.h"

#include <QRegularExpression>

namespace platform {

namespace {

QString qtPattern(QString pattern)
{
    pattern = pattern.trimmed();
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

QStringList qtPatterns(const QString &patterns)
{
    static const QRegularExpression separators(QStringLiteral("[; ]"));
    QStringList result;
    for (const QString &pattern : patterns.split(separators, Qt::SkipEmptyParts)) {
        const QString p = qtPattern(pattern);
        // Repeats are dropped after "*.*" has become "*", so "*.*;*" gives one "*". The comparison
        // minds letter case: "*.v5x;*.V5X" keeps both.
        if (!p.isEmpty() && !result.contains(p))
            result.append(p);
    }
    return result;
}

// The description as the dialog shows it, without a trailing pattern list in
// parentheses: the translated filter appends its own.
QString bareDescription(const QString &description)
{
    // The parentheses must hold a "*" or "?" to be cut: "Ladder (*.V5X)" becomes "Ladder", while
    // "Ladder (old)" stays whole.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
    return QString(description).remove(trailingPatterns).trimmed();
}

QString qtFilter(const QString &description, const QStringList &patterns)
{
    const QString bare = bareDescription(description);
    const QString list = patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
    return bare.isEmpty() ? QStringLiteral("(%1)").arg(list) : QStringLiteral("%1 (%2)").arg(bare, list);
}

// A Qt filter "Desc (*.a *.b)" with "*.*" mended.
QString mendedQtFilter(const QString &filter)
{
    static const QRegularExpression form(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = form.match(filter.trimmed());
    if (!match.hasMatch())
        return filter.trimmed();
    return qtFilter(match.captured(1), qtPatterns(match.captured(2)));
}

} // namespace

QStringList qtNameFilters(const QStringList &filters)
{
    QStringList result;
    for (const QString &entry : filters) {
        if (!entry.contains(QLatin1Char('|'))) {
            if (!entry.trimmed().isEmpty())
                result.append(mendedQtFilter(entry));
            continue;
        }
        const QStringList parts = entry.split(QLatin1Char('|'));
        // A last description without patterns still counts as a pair: "A|*.a|Text" gives "A (*.a)"
        // and "Text (*)".
        for (qsizetype i = 0; i < parts.size(); i += 2) {
            const QString description = parts.at(i);
            const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
            if (description.trimmed().isEmpty() && patterns.trimmed().isEmpty())
                continue; // the trailing "|" some filter strings end with
            result.append(qtFilter(description, qtPatterns(patterns)));
        }
    }
    return result;
}

QString extensionOf(const QString &defaultExtension)
{
    QString extension = defaultExtension.trimmed();
    if (extension.startsWith(QLatin1Char('*')))
        extension.remove(0, 1);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    // Refuses what is left of a wildcard or a double extension: "*.*" has been cut to "*" here,
    // and "*.tar.gz" to "tar.gz", so both give an empty result.
    static const QRegularExpression plain(QStringLiteral("^[^*?./\\\\\\s]+$"));
    return plain.match(extension).hasMatch() ? extension : QString();
}

QString filterExtension(const QString &qtFilter)
{
    static const QRegularExpression form(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = form.match(qtFilter);
    const QString patterns = match.hasMatch() ? match.captured(1) : qtFilter;
    const QStringList list = qtPatterns(patterns);
    return list.isEmpty() ? QString() : extensionOf(list.constFirst());
}

} // namespace platform
