#include "simulator/files/lifecycle/filestamp.h"

#include "platform/clock/busyanswer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace varnholt {

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A megabyte at a time: a project of several megabytes hashes for most
    // of a tenth of a second, and an open lets the window answer meanwhile.
    QByteArray chunk;
    while (!file.atEnd()) {
        chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            return stamp;
        hash.addData(chunk);
        platform::answerIfDue();
    }
    stamp.exists = true;
    // The size of what was hashed: a file that grew while it was read
    // differs from itself the next time it is looked at, never the reverse.
    stamp.size = file.pos();
    stamp.modified = info.lastModified().toUTC();
    stamp.hash = hash.result();
    return stamp;
}

bool changedSince(const FileStamp &known, const FileStamp &now)
{
    if (!now.exists)
        return false;
    if (!known.exists)
        return true;
    return known.size != now.size || known.hash != now.hash;
}

void KnownProjectFile::remember(const QString &filePath)
{
    path = filePath;
    stamp = stampOf(filePath);
}

bool KnownProjectFile::replacesOthersChanges(const QString &target, FileStamp *now) const
{
    const FileStamp onDisk = stampOf(target);
    if (now)
        *now = onDisk;
    if (target != path)
        return onDisk.exists;
    return changedSince(stamp, onDisk);
}

} // namespace varnholt
