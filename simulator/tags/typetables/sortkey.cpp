/*
 * Compares two names one UTF-16 unit at a time and stops at the first folded difference; length
 * decides only when there is none.
 */
#include "simulator/tags/typetables/sortkey.h"

#include <algorithm>

namespace varnholt {

namespace {

char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    // Folding down rather than up keeps "_" (0x5F) ahead of the letters, so "A_B" sorts before
    // "AB".
    return (u >= u'A' && u <= u'Z') ? char16_t(u - u'A' + u'a') : u;
}

} // namespace

int compareItemNames(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a[i]);
        const char16_t y = folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace varnholt
