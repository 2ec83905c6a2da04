#pragma once
// The recent-files list "recentfs.txt" in the working folder: one project
// path per line, newest first, each line ended by CR LF and the file closed
// by one more CR LF. The list is read at start-up and updated by every open,
// hand-over and Save As; the File menu shows it from item 17 on.

#include "simulator/state/lifecyclestate.h"

#include <QString>
#include <QStringList>

namespace varnholt {

inline const QString kRecentListFile = QStringLiteral("recentfs.txt");
inline constexpr int kRecentHeld = 10;    // entries kept in memory
inline constexpr int kRecentWritten = 8;  // entries written back

// The entries of a list text as start-up reads it. Blanks around the whole
// text are ignored; a last line without its line end is not an entry.
// passes is how many lines the reading looked at: one more than the entries
// when the text did not end right after a line end.
struct RecentSplit {
    QStringList entries;
    int passes = 0;
};
RecentSplit splitRecentText(const QString &text);

// "&<number> <file name>", the file name being the text after the last "/".
QString recentCaption(int number, const QString &path);
// The captions of the entries, numbered from 1, each with its file name only
// (two entries of one name in different folders read alike but for their
// numbers, and each opens its own path).
QStringList recentCaptions(const QStringList &entries);

// The menu start-up builds: no list file gives "E&xit" at item 17; otherwise
// the entries, the separator at 17 + passes and "E&xit" behind it.
RecentMenu startUpMenu(const RecentSplit *split);

// Eight paths and their line ends; a file larger than this is no list and
// is not read.
inline constexpr qint64 kMaxRecentListBytes = 256 * 1024;

enum class RecentCompare { IgnoreCase, Exact };

// How the written list ends: an open closes it with one more line end (an
// empty last line), a Save As ends each entry with one line end only. Both
// read back as the same entries.
enum class RecentEnd { ClosingLineEnd, EntriesOnly };

struct [[nodiscard]] RecentUpdate {
    bool ok = true;
    QString error; // why the list file could not be read or written
};

// Start-up: reads the list (when it exists) into state.RecentFiles and Menu.
// A list that cannot be read gives an empty list and the reason.
[[nodiscard]] RecentUpdate readRecentList(LifecycleState &state, const QString &listPath);

// Puts path in front of the list, removes later entries equal to it, writes
// at most 8 entries back (atomically) and rebuilds the menu. The menu is
// rebuilt from the entries in memory even when the file could not be written.
// A list made by this call holds path alone, captioned with its whole path.
RecentUpdate updateRecentList(LifecycleState &state, const QString &listPath, const QString &path,
                              RecentCompare compare, RecentEnd end);

} // namespace varnholt
