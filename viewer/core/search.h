#pragma once
// The full-text search over the page and word lists: one word lists the
// pages of every word that begins with it; two words list the pages of the
// first that the second also finds. Words compare in upper case, page
// names exactly; each page is listed once, at its first find.

#include "viewer/core/lists.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace morvend {

struct SearchResult {
    QStringList lines; // " " + title, one per found page
    QStringList files; // the page names, line by line
    QString found;     // "Found:  N pages"
};

// Nothing for an empty or all-space text (the list and count stay).
std::optional<SearchResult> fullTextSearch(const QString &text, const PageTable &pages, const WordTable &words);

} // namespace morvend
