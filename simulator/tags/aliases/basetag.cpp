/*
 * Resolves a tag path to the path of its base tag. The path is cut at its root, the root's row is
 * looked up, and the rest is appended to the stored base, with a controller mark moved to the end.
 */
#include "simulator/tags/aliases/basetag.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"

namespace varnholt {

TagPathSplit splitTagPath(const QString &tag)
{
    TagPathSplit split;
    qsizetype end = tag.size();
    // The nearer separator wins: "Arr[2].X" has "." at 6 and "[" at 3, so the root is "Arr" and
    // the rest "[2].X".
    for (const QChar c : {QChar(u'.'), QChar(u'[')}) {
        const qsizetype at = tag.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    split.root = tag.left(end);
    split.rest = tag.mid(end);
    const qsizetype mark = split.root.indexOf(kControllerMark);
    if (mark >= 0) {
        split.root.truncate(mark);
        split.controllerMark = true;
    }
    return split;
}

QString moveControllerMark(const QString &path)
{
    const qsizetype at = path.indexOf(QLatin1String("(C)."));
    if (at < 0)
        return path;
    return path.left(at) + u'.' + path.mid(at + 4) + kControllerMark;
}

QString FindBaseTagC(platform::db::Database &db, const QString &tag, const QString &aliasScope,
                     platform::db::Status *status)
{
    const TagPathSplit split = splitTagPath(tag);
    // An empty root returns before status is written, so the caller must set a starting value
    // there.
    if (split.root.isEmpty())
        return QString();
    const TagRowHit hit = findTagRow(db, split.root, split.controllerMark ? kControllerScope : aliasScope);
    if (status)
        *status = hit.status;
    if (!hit.status || !hit.found || hit.level != 0)
        return QString();
    const QString base = hit.row[u"BaseTag"];
    if (base.isEmpty())
        return split.root + split.rest;
    return moveControllerMark(base + split.rest);
}

} // namespace varnholt
