#pragma once
// The world data log: one line of key=value fields per logged poll, which
// the simulator's analysis graphs read back from beside the project file.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace worlds {

// A quantity as the log writes it: truncated toward zero; NaN and anything
// outside the signed 32-bit range is -2147483648.
std::int32_t truncToInt32(double value);

using LogField = std::pair<const char *, double>;

// "Key=value Key=value ..." with every value truncated, cut at the first
// character the graphs' reader does not take.
QString logLine(const std::vector<LogField> &fields);

// Appends line and CR LF to path, opening and closing the file for this one
// line so the graphs can read it while the world runs. False when the file
// could not be opened or written, and when a link or anything but a
// regular file stands at path (it is never followed or written).
[[nodiscard]] bool appendLogLine(const QString &path, const QString &line);

// Where a world's log goes: beside the project held in VarnholtName, under
// the name the simulator's graphs look for (shared::worldDataFile,
// "Lab.3.V5X" -> "Lab.3.013"). Without a project name, "SaveVars.<digits>"
// in dataFolder. Empty (nothing is logged) when the name has no such
// extension, or is no full path of a project: relative, with "." or ".."
// components, or a file name that is not plain.
QString logPathFor(const QString &projectName, const QString &digits, const QString &dataFolder);

// logPathFor, and for a name that is no project's full path a log in the
// world's own folder named by the name's leading run of plain name
// characters (letters, digits, "_", "(", ")", "-", blanks) and ".<digits>":
// the word is written by any program of the user, and a path character kept
// here could put or delete a file anywhere. Empty without a folder.
[[nodiscard]] QString logPathInFolderFor(const QString &projectName, const QString &digits, const QString &dataFolder);

// START's fresh log: removes path when it is a regular file (a folder, a
// link or a device of that name is left alone). False only when a regular
// file was there and could not be removed.
[[nodiscard]] bool removeLogFile(const QString &path);

// A world's log while it runs: START restarts it under the project's name,
// and every poll with RUN on appends one line numbered from 0. The number
// moves only with a line written, so a log that cannot be written for a
// while (or before the first START, when there is no path) leaves no gap.
class DataLog {
public:
    explicit DataLog(QString digits, QString dataFolder)
        : m_digits(std::move(digits)), m_dataFolder(std::move(dataFolder))
    {
    }

    // START: the path for projectName, its old file removed (one that
    // cannot be removed is appended to), the count from the start.
    void restart(const QString &projectName);
    // One line: "Time=<number>" and then fields.
    void append(const std::vector<LogField> &fields);

    const QString &path() const { return m_path; }
    int counter() const { return m_counter; }

private:
    QString m_digits;
    QString m_dataFolder;
    QString m_path;
    int m_counter = -1;
};

} // namespace worlds
