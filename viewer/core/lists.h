#pragma once
// The viewer's three list files: the page list files.mv2 and the word list
// words.mv2 beside the program, and the history history.mv2 in the per-user
// folder. Each is read whole and split in memory; CR LF, LF and a lone CR
// each end a line, a last line without its end is still a line, and a
// window keeps at most kListLimit lines of each.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace morvend {

inline constexpr int kListLimit = 12000;

enum class ListFile { Pages, Words, History };

inline const QString kPagesFile = QStringLiteral("files.mv2");
inline const QString kWordsFile = QStringLiteral("words.mv2");

// "Too many files!", "Too many words!", "Too many History entries!".
QString limitMessage(ListFile list);

struct ListLines {
    QStringList lines;      // at most kListLimit
    bool overLimit = false; // more lines followed: the limit message is due
};

// Lines of a list file's bytes. Each line is read as UTF-8, or as Latin-1
// when its bytes are not UTF-8.
ListLines splitListLines(const QByteArray &bytes, int limit = kListLimit);

// What reading a file from disk found.
struct ListFileRead {
    bool missing = false;
    bool testFailed = false; // the file could not even be looked for (a drive not ready)
    bool failed = false;     // present but unreadable
    ListLines lines;
};
ListFileRead readListFile(const QString &path, int limit = kListLimit);

// files.mv2: page n is line n. Positions 0 to the last line read; a line
// without a name keeps its number with an empty name and title.
struct PageTable {
    QVector<QString> names{QString()};
    QVector<QString> titles{QString()};
    bool complete = true; // read to its end (no bad first field, no limit)

    int lastPage() const { return int(names.size()) - 1; }
    // The name of page p; empty for a number that names no page.
    QString name(int page) const { return page > 0 && page < names.size() ? names.at(page) : QString(); }
    QString title(int page) const { return page > 0 && page < titles.size() ? titles.at(page) : QString(); }
};
// A first field that is not a 16-bit whole number ends the table at that line.
PageTable readPageTable(const QStringList &lines);

// words.mv2: word n and its page text (all after the first TAB) at position n.
struct WordTable {
    QVector<QString> words{QString()};
    QVector<QString> pageTexts{QString()};
};
WordTable readWordTable(const QStringList &lines);

// The page numbers of a page text: decimal numbers each ended by a TAB (the
// last one may lack it); other fields are skipped.
QVector<int> pageNumbers(const QString &pageText);

} // namespace morvend
