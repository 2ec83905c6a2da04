/*
 * Builds the log's path from the project name and writes the polls' values to it as text lines.
 * DataLog.restart fixes the path, clears the old file and resets the count, and append then
 * formats through logLine and writes through appendLogLine. An empty path stands for no log
 * throughout, so a refused name silences append without an error.
 */
#include "worlds/common/core/datalog.h"

#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"
#include "shared/worlddata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace worlds {

std::int32_t truncToInt32(double value)
{
    constexpr std::int32_t kOut = std::numeric_limits<std::int32_t>::min();
    if (!std::isfinite(value))
        return kOut;
    // Truncating before the range test lets 2147483647.9 through as 2147483647; the test must
    // precede the cast, which is undefined for a value out of range.
    const double t = std::trunc(value);
    if (t < double(std::numeric_limits<std::int32_t>::min()) || t > double(std::numeric_limits<std::int32_t>::max()))
        return kOut;
    return static_cast<std::int32_t>(t);
}

namespace {

bool loggable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'=' || u == u'(' || u == u')' || u == u'-' || u == u' ';
}

} // namespace

QString logLine(const std::vector<LogField> &fields)
{
    QString line;
    for (const LogField &field : fields) {
        if (!line.isEmpty())
            line += u' ';
        line += QLatin1String(field.first) + QString::number(truncToInt32(field.second));
    }
    // The numbers hold only digits and a minus sign, so only a key can cut the line: a key "P.1="
    // ends it after "P", and the later fields are lost with it.
    qsizetype keep = 0;
    while (keep < line.size() && loggable(line[keep]))
        ++keep;
    return line.left(keep);
}

bool appendLogLine(const QString &path, const QString &line)
{
    return platform::paths::appendToPlainFile(path, line.toLatin1() + "\r\n");
}

QString logPathFor(const QString &projectName, const QString &digits, const QString &dataFolder)
{
    if (projectName.isEmpty())
        return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/SaveVars.") + digits;
    // The name comes from a word any program of the user can write: only a
    // project's full path, with no "." or ".." in it and a plain file name,
    // places the log, and then only beside that project.
    const qsizetype slash = projectName.lastIndexOf(u'/');
    // cleanPath also changes doubled and trailing slashes, so a name holding those is refused too.
    if (!projectName.startsWith(u'/') || QDir::cleanPath(projectName) != projectName
        || !platform::paths::isSafeFileName(projectName.mid(slash + 1)))
        return {};
    return shared::worldDataFile(projectName, digits);
}

namespace {

bool inBareName(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'(' || u == u')' || u == u'-' || u == u' ';
}

} // namespace

QString logPathInFolderFor(const QString &projectName, const QString &digits, const QString &dataFolder)
{
    const QString beside = logPathFor(projectName, digits, dataFolder);
    if (!beside.isEmpty() || projectName.isEmpty() || dataFolder.isEmpty())
        return beside;
    // The run stops at the first dot or slash: "Lab.3" with digits 013 gives "Lab.013" in the
    // folder, and a name that starts with a slash gives just ".013".
    qsizetype run = 0;
    while (run < projectName.size() && inBareName(projectName[run]))
        ++run;
    return dataFolder + u'/' + projectName.left(run) + u'.' + digits;
}

bool removeLogFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile follows a link to its target, so links need their own test. Nothing to remove counts
    // as success.
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return true;
    return QFile::remove(path);
}

void DataLog::restart(const QString &projectName)
{
    m_path = logPathFor(projectName, m_digits, m_dataFolder);
    (void)removeLogFile(m_path);
    // Starting at -1 makes the first line "Time=0", as append writes the count plus one and moves
    // it only after a successful write.
    m_counter = -1;
}

void DataLog::append(const std::vector<LogField> &fields)
{
    if (m_path.isEmpty())
        return;
    std::vector<LogField> line{{"Time=", double(m_counter) + 1.0}};
    line.insert(line.end(), fields.begin(), fields.end());
    if (appendLogLine(m_path, logLine(line)))
        ++m_counter;
}

} // namespace worlds
