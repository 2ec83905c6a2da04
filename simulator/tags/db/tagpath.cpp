#include "simulator/tags/db/tagpath.h"

namespace varnholt {

QString canonicalTagPath(QStringView path)
{
    QString out;
    out.reserve(path.size());
    int depth = 0;
    for (const QChar c : path) {
        if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth > 0)
                --depth;
        } else if (depth > 0 && (c == u' ' || c == u'\t')) {
            continue;
        }
        out.append(c);
    }
    return out;
}

} // namespace varnholt
