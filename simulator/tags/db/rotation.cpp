#include "simulator/tags/db/rotation.h"
#include "simulator/tags/db/schema.h"

#include <QDir>
#include <QFile>

namespace varnholt {

namespace {

using platform::db::Database;
using platform::db::Status;

constexpr int kDamagedCode = 11; // SQLite's "database disk image is malformed"

QString inFolder(const QString &folder, const QString &name) { return QDir(folder).filePath(name); }

bool removeIfThere(const QString &path, QStringList &problems)
{
    if (!QFile::exists(path))
        return false;
    QFile file(path);
    if (!file.remove()) {
        problems << QStringLiteral("cannot delete %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool renameIfThere(const QString &from, const QString &to, QStringList &problems)
{
    if (!QFile::exists(from))
        return false;
    QFile file(from);
    if (!file.rename(to)) { // never replaces an existing target
        problems << QStringLiteral("cannot rename %1 to %2: %3").arg(from, to, file.errorString());
        return false;
    }
    return true;
}

// SQLite's side files of a database. A hot journal left beside a name would
// be played back into whatever file takes that name next, so side files go
// with the file they belong to.
void removeSideFiles(const QString &path)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

Status compactInto(const QString &source, const QString &target)
{
    Database db;
    Status status = db.open(source);
    if (status)
        status = db.exec(QStringLiteral("PRAGMA page_size = %1").arg(kTagPageSize));
    if (status)
        status = db.vacuumInto(target);
    db.close();
    return status;
}

// The file a previous run left may be damaged in ways that only show when it
// is read; after a failed compaction it is checked before it is trusted.
Status checkReadable(Database &db)
{
    const platform::db::Rows rows = db.query(QStringLiteral("PRAGMA quick_check"));
    if (!rows)
        return rows.status;
    if (!rows.empty() && rows.rows[0].at(0) == QLatin1String("ok"))
        return Status::success();
    Status damaged = Status::failure(rows.empty() ? QStringLiteral("quick_check gave no answer") : rows.rows[0].at(0));
    damaged.code = kDamagedCode;
    return damaged;
}

Status openFileWithSchema(Database &conn, const QString &path, bool check)
{
    Status status = conn.open(path);
    if (status)
        status = tuneTagConnection(conn);
    if (status && check)
        status = checkReadable(conn);
    if (status)
        status = createTagSchema(conn);
    if (!status)
        conn.close();
    return status;
}

Status openPrivate(Database &conn)
{
    Status status = conn.open(QStringLiteral(":memory:"));
    if (status)
        status = tuneTagConnection(conn);
    if (status)
        status = createTagSchema(conn);
    if (!status)
        conn.close();
    return status;
}

} // namespace

TagDbRotation rotateTagDatabase(const QString &folder)
{
    TagDbRotation r;
    const QString current = inFolder(folder, kTagDatabaseFile);
    const QString backup = inFolder(folder, kTagBackupFile);
    const QString compact = inFolder(folder, kTagCompactFile);

    r.leftoverRemoved = removeIfThere(compact, r.problems);
    removeSideFiles(compact);
    if (QFile::exists(current) && !QFile::exists(compact)) {
        const Status status = compactInto(current, compact);
        r.compacted = status.ok;
        if (!status) {
            r.problems << QStringLiteral("cannot compact %1: %2").arg(current, status.error);
            QFile::remove(compact); // a half-written copy must not be promoted next time
            removeSideFiles(compact);
        }
    }
    // The backup goes only to make way for the file just compacted: after a
    // failed compaction it is the one good copy that may be left.
    if (r.compacted && (!QFile::exists(backup) || removeIfThere(backup, r.problems))
        && renameIfThere(current, backup, r.problems))
        r.rotated = renameIfThere(compact, current, r.problems);
    return r;
}

namespace {

// One line for the status bar: where the tags are kept when it is not the
// file, or what became of a damaged file.
QString noticeFor(const TagDbStart &start, const QString &why)
{
    if (start.store == TagDbStore::None)
        return QStringLiteral("Tags cannot be kept this session: %1").arg(start.status.error);
    if (start.store == TagDbStore::Private)
        return QStringLiteral("Tags are held in memory this session and are not kept: %1").arg(why);
    if (start.setAside)
        return QStringLiteral("The tag database was damaged; it was set aside as %1 and a new one made.")
            .arg(kTagDamagedFile);
    return {};
}

TagDbStart withNotice(TagDbStart start, const QString &why)
{
    start.notice = noticeFor(start, why);
    return start;
}

} // namespace

TagDbStart openTagDatabase(Database &conn, const QString &folder, const platform::ipc::InstanceGuard &instance)
{
    TagDbStart start;
    conn.close();
    if (!instance.isHeld()) {
        start.status = openPrivate(conn);
        start.store = start.status ? TagDbStore::Private : TagDbStore::None;
        return withNotice(start, instance.otherInstanceRuns()
                                     ? QStringLiteral("another Varnholt is running and uses %1").arg(kTagDatabaseFile)
                                     : QStringLiteral("%1 could not be reserved for this Varnholt: %2")
                                           .arg(kTagDatabaseFile, instance.error()));
    }

    if (!QDir().mkpath(folder))
        start.problems << QStringLiteral("cannot create the folder %1").arg(folder);
    start.rotation = rotateTagDatabase(folder);
    start.problems << start.rotation.problems;
    const QString path = inFolder(folder, kTagDatabaseFile);
    const bool suspect = QFile::exists(path) && !start.rotation.compacted;

    Status status = openFileWithSchema(conn, path, suspect);
    // Only a damaged file is set aside: one that is busy (another process
    // holds it) or unreachable stays untouched.
    if (status.isDamagedFile() && QFile::exists(path)) {
        start.problems << QStringLiteral("cannot use %1: %2").arg(path, status.error);
        QFile::remove(inFolder(folder, kTagDamagedFile));
        start.setAside = QFile::rename(path, inFolder(folder, kTagDamagedFile));
        removeSideFiles(path);
        if (start.setAside)
            status = openFileWithSchema(conn, path, false);
    }
    if (status) {
        start.status = status;
        start.store = TagDbStore::File;
        return withNotice(start, {});
    }

    start.problems << QStringLiteral("cannot open %1: %2").arg(path, status.error);
    const QString why = QStringLiteral("%1 could not be opened (%2)").arg(path, status.error);
    start.status = openPrivate(conn);
    start.store = start.status ? TagDbStore::Private : TagDbStore::None;
    return withNotice(start, why);
}

} // namespace varnholt
