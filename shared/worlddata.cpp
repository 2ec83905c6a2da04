#include "shared/worlddata.h"

namespace shared {

QString worldDataFile(const QString &projFilePath, const QString &digits)
{
    // Only a project file with a three-letter extension has a data log of
    // the worlds' naming beside it; a dot in a folder name is no extension.
    const qsizetype dot = projFilePath.lastIndexOf(u'.');
    if (dot < 0 || projFilePath.size() - dot - 1 != 3 || projFilePath.indexOf(u'/', dot) >= 0
        || projFilePath.indexOf(u'\\', dot) >= 0)
        return {};
    return projFilePath.left(dot + 1) + digits;
}

} // namespace shared
