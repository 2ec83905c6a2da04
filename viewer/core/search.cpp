#include "viewer/core/search.h"

#include <QSet>

#include <utility>
#include <vector>

namespace morvend {

namespace {

bool wordMatches(const QString &word, const QString &upperSearch)
{
    const QString stored = word.trimmed();
    return !stored.isEmpty() && stored.size() >= upperSearch.size()
           && stored.left(upperSearch.size()).toUpper() == upperSearch;
}

// Every (page number) of every word that begins with search, in word order
// then page order; at most kListLimit of them.
std::vector<int> pagesOf(const QString &search, const PageTable &pages, const WordTable &words)
{
    std::vector<int> found;
    const QString upper = search.toUpper();
    for (qsizetype w = 1; w < words.words.size(); ++w) {
        if (!wordMatches(words.words.at(w), upper))
            continue;
        for (int p : pageNumbers(words.pageTexts.at(w))) {
            // A number that names no page of the list is skipped, not counted.
            if (pages.name(p).isEmpty())
                continue;
            if (found.size() >= std::size_t(kListLimit))
                return found;
            found.push_back(p);
        }
    }
    return found;
}

} // namespace

std::optional<SearchResult> fullTextSearch(const QString &text, const PageTable &pages, const WordTable &words)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    SearchResult result;
    QSet<QString> listed;
    auto add = [&](int p) {
        const QString &name = pages.names.at(p);
        if (listed.contains(name) || result.files.size() >= kListLimit)
            return;
        listed.insert(name);
        result.lines << QLatin1Char(' ') + pages.titles.at(p);
        result.files << name;
    };
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (space < 0) {
        for (int p : pagesOf(t, pages, words))
            add(p);
    } else {
        const QString first = t.left(space);
        const QString rest = t.mid(space + 1).trimmed();
        const qsizetype next = rest.indexOf(QLatin1Char(' '));
        const QString second = next < 0 ? rest : rest.left(next);
        QSet<QString> secondPages;
        for (int p : pagesOf(second, pages, words))
            secondPages.insert(pages.names.at(p));
        for (int p : pagesOf(first, pages, words))
            if (secondPages.contains(pages.names.at(p)))
                add(p);
    }
    result.found = QStringLiteral("Found:  %1 pages").arg(result.files.size());
    return result;
}

} // namespace morvend
