#include "platform/paths/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::paths {

namespace {

QString envValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

QString joined(const QString &base, const QString &relative)
{
    if (base.endsWith(QLatin1Char('/')))
        return base + relative;
    return base + QLatin1Char('/') + relative;
}

} // namespace

Environment Environment::fromProcess()
{
    return {envValue("APPDATA"), envValue("XDG_DATA_HOME"), envValue("HOME"), envValue("ALLUSERSPROFILE"),
            envValue("XDG_RUNTIME_DIR")};
}

QString perUserDataFolder(const Environment &env)
{
    if (!env.appData.isEmpty())
        return env.appData;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (!env.xdgDataHome.isEmpty() && env.xdgDataHome.startsWith(QLatin1Char('/')))
        return env.xdgDataHome;
    if (!env.home.isEmpty())
        return joined(env.home, QStringLiteral(".local/share"));
    return {};
}

QString allUsersFolder(const Environment &env) { return env.allUsersProfile; }

QList<WorkingFolderCandidate> workingFolderCandidates(const Environment &env)
{
    QList<WorkingFolderCandidate> out;
    for (const QString &base : {perUserDataFolder(env), allUsersFolder(env)}) {
        if (!base.isEmpty())
            out.append({base, joined(base, kLaddersFolder)});
    }
    return out;
}

CreatedFolder ensureWorkingFolder(const Environment &env)
{
    const QList<WorkingFolderCandidate> candidates = workingFolderCandidates(env);
    for (const WorkingFolderCandidate &c : candidates) {
        if (QFileInfo(c.ladders).isDir())
            return {true, c.ladders, {}};
    }
    if (candidates.isEmpty())
        return {false, {}, QStringLiteral("No per-user data folder is known (APPDATA, XDG_DATA_HOME and HOME are unset)")};
    const QString target = candidates.first().ladders;
    if (!QDir().mkpath(target))
        return {false, target, QStringLiteral("Cannot create %1").arg(target)};
    return {true, target, {}};
}

QString tagDatabaseFolder(const Environment &env)
{
    const QString base = perUserDataFolder(env);
    return base.isEmpty() ? QString() : joined(base, kMakerFolder);
}

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

namespace {

// The folder, made with mode 0700 when it is missing, when it is a folder
// of this user's alone (no link, nobody else may enter it).
bool isPrivateFolder(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
        && (st.st_mode & 077) == 0;
}

} // namespace

QString runtimeFolder(const Environment &env, const QString &sharedTemp)
{
    if (!env.xdgRuntimeDir.isEmpty() && env.xdgRuntimeDir.startsWith(QLatin1Char('/')))
        return env.xdgRuntimeDir;
    // Any local user can make the folder in /tmp first: then the one in
    // the home folder, where nobody else can make anything, serves.
    const QString shared = sharedTemp + QStringLiteral("/varnholt-%1").arg(geteuid());
    if (isPrivateFolder(shared))
        return shared;
    if (!env.home.startsWith(QLatin1Char('/')))
        return {};
    const QString cache = env.home + QStringLiteral("/.cache");
    if (!QFileInfo(cache).isDir())
        (void)::mkdir(QFile::encodeName(cache).constData(), 0700);
    const QString own = cache + QStringLiteral("/varnholt-run");
    return isPrivateFolder(own) ? own : QString();
}

QString nativePath(const QString &windowsPath)
{
    QString out = windowsPath;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

std::optional<QString> childPath(const QString &folder, const QString &name)
{
    if (!isSafeFileName(name))
        return std::nullopt;
    return joined(folder, name);
}

} // namespace platform::paths
