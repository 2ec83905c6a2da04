#pragma once
// Where the program's folders live: per-user data, all users, the working
// folder of projects, the tag database, the program folder.
//
// Folder rules work on an explicit snapshot of the environment, so tests can
// state every case as data and nothing reads the process environment behind
// the caller's back.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::paths {

// The environment variables the folder rules look at; an unset variable is
// an empty text (an empty and a missing variable mean the same).
struct Environment {
    QString appData;         // APPDATA
    QString xdgDataHome;     // XDG_DATA_HOME
    QString home;            // HOME
    QString allUsersProfile; // ALLUSERSPROFILE
    QString xdgRuntimeDir;   // XDG_RUNTIME_DIR

    static Environment fromProcess();
};

// The relative folders below the per-user and all-users data folders.
inline const QString kMakerFolder = QStringLiteral("Brenmark/Varnholt");
inline const QString kLaddersFolder = QStringLiteral("Brenmark/Varnholt/Ladders");

// Per-user application-data folder: APPDATA when set, else XDG_DATA_HOME
// when it is an absolute path, else ~/.local/share. Empty when none is known.
QString perUserDataFolder(const Environment &env);
// All-users folder: ALLUSERSPROFILE when set, else empty.
QString allUsersFolder(const Environment &env);

// One place the working folder may be: the base folder (the value of the
// variable it came from) and the Ladders folder below it.
struct WorkingFolderCandidate {
    QString envFolder;
    QString ladders;
};
// In the order they are tried: per-user first, then all users. Candidates
// whose base is unknown are left out.
QList<WorkingFolderCandidate> workingFolderCandidates(const Environment &env);

// Creates the per-user Ladders folder when no candidate folder exists yet
// (no installer makes it beforehand). Returns the folder, or the reason it
// could not be made.
struct [[nodiscard]] CreatedFolder {
    bool ok = false;
    QString path;
    QString error;
};
CreatedFolder ensureWorkingFolder(const Environment &env);

// The folder holding the tag database: the per-user folder + "Brenmark/Varnholt".
QString tagDatabaseFolder(const Environment &env);

// The folder of the running executable (help files, media). Read-only.
QString programFolder();

// The per-user folder for lock files and shared words: XDG_RUNTIME_DIR
// when set, else /tmp/varnholt-<uid>, else (another user made that one
// first) ~/.cache/varnholt-run; each created with mode 0700 and checked to
// be ours alone. Empty when no safe folder could be had. sharedTemp is for
// tests: the folder every user may write in.
QString runtimeFolder(const Environment &env, const QString &sharedTemp = QStringLiteral("/tmp"));

// A path written with backslashes, as stored projects and help topics hold
// them, in native form: every "\" becomes "/".
QString nativePath(const QString &windowsPath);

// True when name, taken from a file or another program, is safe as one path
// component: not empty, no "/", "\", "..", NUL or other control character,
// and not "." itself.
bool isSafeFileName(const QString &name);

// folder + "/" + name when name is a safe component, else nothing.
std::optional<QString> childPath(const QString &folder, const QString &name);

} // namespace platform::paths
