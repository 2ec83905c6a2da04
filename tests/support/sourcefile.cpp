/*
 * Turns a source path into a QFileInfo, resolving relative ones against VARNHOLT_BUILD_DIR, not
 * the current folder.
 */
#include "tests/support/sourcefile.h"

#include <QDir>

namespace testsupport {

QFileInfo sourceFile(const char *file)
{
    const QString path = QString::fromUtf8(file);
    if (QFileInfo(path).isAbsolute())
        return QFileInfo(path);
    return QFileInfo(QDir(QStringLiteral(VARNHOLT_BUILD_DIR)).absoluteFilePath(path));
}

} // namespace testsupport
