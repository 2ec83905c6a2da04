#include "platform/dialogs/help.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool isSafeTopic(const QString &topic)
{
    if (topic.isEmpty() || QDir::isAbsolutePath(topic) || topic.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = topic.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    return true;
}

QString unavailable(const QString &helpFile, const QString &topic, int context)
{
    const QString name = !topic.isEmpty() ? topic
                         : context != 0   ? QStringLiteral("topic %1").arg(context)
                                          : QStringLiteral("contents");
    return QStringLiteral("Help is not available: \"%1\" of %2.").arg(name, helpFile);
}

} // namespace

HelpTarget resolveHelp(const QString &programFolder, const QString &helpFile, const QString &topic, int context)
{
    // Topics from Windows help files name their pages with backslashes.
    QString page = QString(topic).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash names the root of the help file, not of the disk.
    while (page.startsWith(QLatin1Char('/')))
        page.remove(0, 1);
    const QString base = QFileInfo(helpFile).completeBaseName();
    if (base.isEmpty() || helpFile.contains(QLatin1Char('/')) || helpFile.contains(QLatin1Char('\\')))
        return {QString(), unavailable(helpFile, topic, context)};

    const QDir folder(QDir(programFolder).filePath(QStringLiteral("help/") + base));
    QStringList candidates;
    if (page.isEmpty())
        candidates = {QStringLiteral("index.htm"), QStringLiteral("index.html")};
    else if (isSafeTopic(page))
        candidates = {page};
    for (const QString &candidate : candidates) {
        const QFileInfo file(folder.filePath(candidate));
        if (file.isFile())
            return {file.absoluteFilePath(), QString()};
    }
    return {QString(), unavailable(helpFile, topic, context)};
}

} // namespace platform
