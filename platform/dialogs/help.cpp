/*
 * Finds the file behind a help topic or a document name and returns either its absolute path or a
 * message, with the other field empty. resolveHelp tidies the topic, picks the help file's folder
 * under help and tries the candidate pages there; resolveDocument takes a bare file name in the
 * program folder. Both look names up through entryIgnoringCase, which matches one entry of one
 * folder, so letter case is forgiven for the help folder and the document but not for a page's own
 * path.
 */
#include "platform/dialogs/help.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The test goes part by part, so "a..b.htm" passes while "html/../x.htm", "a//b.htm" and a
// trailing slash are refused.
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

// Names the topic and the folder it was looked for in.
QString unavailable(const QString &helpFile, const QString &topic, int context, const QString &folder)
{
    // The context number serves only this wording: an empty topic with context 12 reads "topic
    // 12", though the lookup tried the index pages.
    const QString name = !topic.isEmpty() ? topic
                         : context != 0   ? QStringLiteral("topic %1").arg(context)
                                          : QStringLiteral("contents");
    return QStringLiteral("Help is not available: \"%1\" of %2 is not in the help folder %3.")
        .arg(name, helpFile, QDir::toNativeSeparators(folder));
}

} // namespace

QString entryIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (name.isEmpty() || !dir.exists())
        return {};
    // The exact name goes first because a case-sensitive disk can hold both "Help" and "help"; the
    // scan below would return whichever is listed first.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

HelpTarget resolveDocument(const QString &programFolder, const QString &fileName)
{
    const QString missing = QStringLiteral("The document \"%1\" cannot be found in the program folder %2.")
                                .arg(fileName, QDir::toNativeSeparators(programFolder));
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return {QString(), missing};
    const QString found = entryIgnoringCase(programFolder, fileName);
    if (found.isEmpty())
        return {QString(), missing};
    // The lookup also matches folders, so a folder bearing the document's name has to be turned
    // away here.
    const QFileInfo file(QDir(programFolder).filePath(found));
    if (!file.isFile())
        return {QString(), missing};
    return {file.absoluteFilePath(), QString()};
}

HelpTarget resolveHelp(const QString &programFolder, const QString &helpFile, const QString &topic, int context)
{
    // Topics stored in project and course files name their pages with
    // backslashes.
    QString page = QString(topic).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash names the root of the help file, not of the disk.
    while (page.startsWith(QLatin1Char('/')))
        page.remove(0, 1);
    const QString base = QFileInfo(helpFile).completeBaseName();
    if (base.isEmpty() || helpFile.contains(QLatin1Char('/')) || helpFile.contains(QLatin1Char('\\')))
        return {QString(), unavailable(helpFile, topic, context, QDir(programFolder).filePath(QStringLiteral("help")))};

    // The callers spell one help file in more than one letter case.
    const QString helpRoot = QDir(programFolder).filePath(QStringLiteral("help"));
    // When no folder matches, the plain base name is kept so that the message can still say where
    // the page was expected.
    const QString found = entryIgnoringCase(helpRoot, base);
    const QDir folder(QDir(helpRoot).filePath(found.isEmpty() ? base : found));
    QStringList candidates;
    if (page.isEmpty())
        candidates = {QStringLiteral("index.htm"), QStringLiteral("index.html")};
    else if (isSafeTopic(page))
        candidates = {page};
    // A refused topic leaves the list empty, so the loop is skipped and the message is returned.
    for (const QString &candidate : candidates) {
        const QFileInfo file(folder.filePath(candidate));
        if (file.isFile())
            return {file.absoluteFilePath(), QString()};
    }
    return {QString(), unavailable(helpFile, topic, context, folder.path())};
}

} // namespace platform
