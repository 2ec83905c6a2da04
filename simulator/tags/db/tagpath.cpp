#include "simulator/tags/db/tagpath.h"

namespace varnholt {

namespace {

// The path without the blanks inside its brackets; a comma there followed
// by commaAfter.
QString pathWithSubscripts(QStringView path, QStringView commaAfter)
{
    QString out;
    out.reserve(path.size() + 4);
    int depth = 0;
    for (const QChar c : path) {
        if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth > 0)
                --depth;
        } else if (depth > 0 && (c == u' ' || c == u'\t')) {
            continue;
        } else if (depth > 0 && c == u',') {
            out.append(c);
            out.append(commaAfter);
            continue;
        }
        out.append(c);
    }
    return out;
}

} // namespace

QString canonicalTagPath(QStringView path)
{
    return pathWithSubscripts(path, {});
}

QString shownTagPath(QStringView path)
{
    return pathWithSubscripts(path, u" ");
}

} // namespace varnholt
