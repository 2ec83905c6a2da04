/*
 * Keeps a chapter's reports in one growing text file. resultsFile() names the file, resultsText()
 * renders one sitting, and saveResults() puts that text after what the file already holds. Each
 * failure comes back as a message in SavedResults, with ok left false.
 */
#include "quiz/core/results.h"

#include "platform/paths/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quiz {

QString resultsFile(const platform::paths::Environment &env, int chapter)
{
    const QString data = platform::paths::perUserDataFolder(env);
    if (data.isEmpty())
        return {};
    return data + QStringLiteral("/Brenmark/morvend2/quiz%1-results.txt").arg(chapter, 2, 10, QLatin1Char('0'));
}

QString resultsText(const Report &report, int chapter, const QDateTime &when)
{
    QString text = QStringLiteral("Practice exam of chapter %1, %2\n")
                       .arg(chapter)
                       .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    for (const QString &line : report.header)
        text += line + u'\n';
    for (const ReportLine &line : report.lines) {
        // The padding reaches 8 characters past the start of the section column, so the verdicts
        // line up below each other; a longer line is not cut.
        text += line.text.leftJustified(kSectionColumn + 8) + (line.right ? QStringLiteral("Right") : QStringLiteral("Wrong"))
                + u'\n';
        for (const QString &row : line.more)
            text += row + u'\n';
    }
    return text + u'\n';
}

SavedResults saveResults(const QString &path, const Report &report, int chapter, const QDateTime &when)
{
    SavedResults saved;
    // Set before the checks, so a failed save also reports which path was meant.
    saved.path = path;
    if (path.isEmpty()) {
        saved.error = QStringLiteral("The results were not saved: no folder for your files is known (APPDATA and HOME are not set).");
        return saved;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        saved.error = QStringLiteral("The results were not saved: the folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return saved;
    }
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile old(path);
        // The write below replaces the whole file. Going on without the old content would lose the
        // earlier sittings, so an unreadable file ends the save here.
        if (!old.open(QIODevice::ReadOnly)) {
            saved.error = QStringLiteral("The results were not saved: %1 cannot be read (%2).")
                              .arg(QDir::toNativeSeparators(path), old.errorString());
            return saved;
        }
        bytes = old.readAll();
    }
    bytes += resultsText(report, chapter, when).toUtf8();
    // Old and new text go out together in one atomic write and not as an append, so a write that
    // fails midway does not leave half a report behind the earlier ones.
    if (const platform::paths::WriteStatus written = platform::paths::writeFileAtomically(path, bytes); !written) {
        saved.error = QStringLiteral("The results were not saved to %1: %2").arg(QDir::toNativeSeparators(path), written.error);
        return saved;
    }
    saved.ok = true;
    return saved;
}

} // namespace quiz
