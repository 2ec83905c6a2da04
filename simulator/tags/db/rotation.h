#pragma once
// Start-up of the tag database: compaction and rotation through two backup
// files, then the one connection.
//
// The files lie in the per-user folder the caller passes in. Names are fixed
// and, Linux file names being case-sensitive, spelled exactly so:
// "Tags.mdb" (in use), "TagsDB.BAK" (the previous, uncompacted file) and
// "TagsDB2.BAK" (the compacted copy while it is being made).

#include "platform/db/database.h"
#include "platform/ipc/process.h"

#include <QString>
#include <QStringList>

namespace varnholt {

inline const QString kTagDatabaseFile = QStringLiteral("Tags.mdb");
inline const QString kTagBackupFile = QStringLiteral("TagsDB.BAK");
inline const QString kTagCompactFile = QStringLiteral("TagsDB2.BAK");
// Where an unreadable database is set aside before a fresh one is made.
inline const QString kTagDamagedFile = QStringLiteral("Tags.mdb.damaged");

struct TagDbRotation {
    bool leftoverRemoved = false; // a "TagsDB2.BAK" of an earlier start was deleted
    bool compacted = false;       // a compacted copy was written
    bool rotated = false;         // the copy became "Tags.mdb", the old file "TagsDB.BAK"
    QStringList problems;         // failed steps with their reasons; none is fatal
};

// In this order, each step skipped when its file is missing: delete a leftover
// "TagsDB2.BAK"; compact "Tags.mdb" into "TagsDB2.BAK"; delete "TagsDB.BAK";
// rename "Tags.mdb" to "TagsDB.BAK"; rename "TagsDB2.BAK" to "Tags.mdb".
// The last three run only when this run's compaction succeeded, so a failed
// compaction leaves "Tags.mdb" in use, keeps the backup and never promotes a
// stale copy.
TagDbRotation rotateTagDatabase(const QString &folder);

enum class TagDbStore {
    None,    // nothing could be opened (status says why)
    File,    // "Tags.mdb" in the folder
    Private, // an in-memory database of this process only
};

struct [[nodiscard]] TagDbStart {
    platform::db::Status status;
    TagDbStore store = TagDbStore::None;
    TagDbRotation rotation;
    bool setAside = false; // an unreadable "Tags.mdb" was renamed "Tags.mdb.damaged"
    QStringList problems;  // everything that went wrong, rotation included
    // For the student's status line: that the tags are held in memory this
    // session and why, or that a damaged file was set aside; empty when the
    // tags are kept in the file as usual.
    QString notice;
};

// The start-up step of the main window. The file is rotated and used only
// by a caller that holds the simulator's instance guard: rotation compacts
// and renames the file, and another process that has it open, even only for
// reading, would be left on the old file. Without the held guard (a second
// simulator, or a guard that could not be taken) the caller gets a private
// in-memory database and the files stay as they are. A missing folder or
// file is created (the file with the schema); an unreadable one is set aside
// and replaced; when no file can be made, a private database stands in. On
// success conn is open and holds the six tables.
TagDbStart openTagDatabase(platform::db::Database &conn, const QString &folder,
                           const platform::ipc::InstanceGuard &instance);

} // namespace varnholt
