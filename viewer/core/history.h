#pragma once
// The history window's list: the visited pages, oldest first, rebuilt at
// every opening from the history records and the page list. A record names
// a page by its whole name (quotes removed, letter case ignored), so a
// visit never lists another page whose name it happens to contain.

#include "viewer/core/lists.h"

#include <QString>
#include <QStringList>

namespace morvend {

class HistoryList {
public:
    // One opening: the records of history.mv2 as read, and the page list
    // (nothing when it was not read to its end: the list is then not
    // rebuilt, and keeps its lines followed by this load's raw records).
    // True when the list stopped at its limit of 12000 lines with records left.
    [[nodiscard]] bool load(const QStringList &records, const PageTable *pages);

    const QStringList &lines() const { return m_lines; }
    // The page a line opens; empty for a line that carries none.
    QString pageOf(int line) const;

private:
    QStringList m_lines;
    QStringList HistFiles; // by line, empty for raw record lines
};

} // namespace morvend
