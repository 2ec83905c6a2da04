#include "platform/paths/wholefile.h"

#include <QFile>

namespace platform::paths {

namespace {

QString tooLarge(const QString &path, qint64 maxBytes)
{
    return QStringLiteral("'%1' is larger than any file of its kind (more than %2 bytes) and was not read.")
        .arg(path)
        .arg(maxBytes);
}

} // namespace

ReadStatus readWholeFile(const QString &path, qint64 maxBytes)
{
    ReadStatus result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString());
        return result;
    }
    if (file.size() > maxBytes) {
        result.error = tooLarge(path, maxBytes);
        return result;
    }
    // One byte past the cap, so a file that grew since it was measured is
    // still refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString());
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.error = tooLarge(path, maxBytes);
        return result;
    }
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace platform::paths
