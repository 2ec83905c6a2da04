#pragma once
// A temporary working folder per test, removed with everything in it when
// the test ends, and environment variables set for the duration of a test.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// Sets environment variables and restores each one (or unsets it, when it
// was not set) when it goes away.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char *name, const QString &value) { set(name, value); }
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const char *name, const QString &value);
    void unset(const char *name);

private:
    void remember(const char *name);

    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    QList<Saved> m_saved;
};

class TempFolder {
public:
    TempFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // relative joined to the folder (it need not exist).
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    // Creates relative with its parents; returns its full path.
    QString makeFolder(const QString &relative) const;
    // Writes a file (creating its folder); returns its full path, empty on failure.
    QString writeFile(const QString &relative, const QByteArray &contents) const;
    QByteArray readFile(const QString &relative) const;

    // Points the per-user and all-users folders into this folder for the
    // life of the TempFolder: APPDATA = <path>/AppData, ALLUSERSPROFILE =
    // <path>/AllUsers, XDG_DATA_HOME = <path>/XdgData (all three created).
    // The working folder below them is not created: the code under test does.
    void useAsAppData();
    QString appData() const { return filePath(QStringLiteral("AppData")); }
    QString allUsers() const { return filePath(QStringLiteral("AllUsers")); }

    ScopedEnv &env() { return m_env; }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_env; // declared after m_dir: restored before the folder goes
};

} // namespace testsupport
