#include "simulator/files/lifecycle/labcopy.h"

#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"
#include "platform/paths/wholefile.h"
#include "platform/xml/xmldocument.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {

QString installedLabsFolder(const QString &programFolder)
{
    return programFolder.isEmpty() ? QString() : QDir(programFolder).filePath(QStringLiteral("labs"));
}

LabCopy copyInstalledLab(const QString &labsFolder, const QString &ladders, const QString &name)
{
    if (labsFolder.isEmpty() || !platform::paths::isSafeFileName(name))
        return {};
    const auto project = platform::paths::childPath(ladders, name + QStringLiteral(".V5X"));
    const auto starter = platform::paths::childPath(labsFolder, name + QStringLiteral(".V5X"));
    if (!project || !starter || QFileInfo::exists(*project) || !QFileInfo(*starter).isFile())
        return {};
    // The panel file first: a project that is there is one that opens with
    // its world.
    for (const QString &extension : {QStringLiteral(".IO"), QStringLiteral(".V5X")}) {
        const QString from = *platform::paths::childPath(labsFolder, name + extension);
        if (extension == u".IO" && !QFileInfo(from).isFile())
            continue;
        // A lab project is a project file: the reader's cap holds for it too.
        const platform::paths::ReadStatus read = platform::paths::readWholeFile(from, platform::xml::kMaxFileBytes);
        if (!read)
            return {false, read.error};
        const platform::paths::WriteStatus written =
            platform::paths::writeFileAtomically(*platform::paths::childPath(ladders, name + extension), read.bytes);
        if (!written)
            return {false, written.error};
    }
    return {true, {}};
}

} // namespace varnholt
