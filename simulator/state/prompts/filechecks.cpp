/*
 * Answers whether a path names an existing file or folder by searching the file system and turning
 * search errors into message boxes. The public checks pass their path to a FileSystemSearch:
 * FileExists and FolderExists go through check, which repeats a failed search as long as the user
 * answers OK, while FileListed searches once. LocalFileSystem looks up a plain name with stat and
 * scans the folder when the name holds wildcards.
 */
#include "simulator/state/prompts/filechecks.h"

#include "platform/dialogs/dialogs.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace varnholt {

namespace {

bool hasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Only "*" and "?" are wildcards; every other character matches itself.
QByteArray fnmatchPattern(const QString &name)
{
    // fnmatch also gives brackets and backslashes a meaning, so they are escaped: a[1]*.txt
    // becomes a\[1\]*.txt and matches a[1]b.txt, not a1b.txt.
    QByteArray pattern;
    for (const char c : QFile::encodeName(name)) {
        if (c == '[' || c == ']' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

bool isHidden(const QString &name) { return name.startsWith(QLatin1Char('.')); }

bool kindFits(const struct stat &st, bool includeFolders)
{
    return S_ISREG(st.st_mode) || (includeFolders && S_ISDIR(st.st_mode));
}

FileSearch systemFailure(int err) { return {true, false, QString::fromLocal8Bit(std::strerror(err))}; }

// Missing entries are an answer; anything else (an I/O error, a path the
// file system rejects, no permission) is an error the student may retry.
bool isAbsence(int err) { return err == ENOENT || err == ENOTDIR; }

class LocalFileSystem final : public FileSystemSearch {
public:
    FileSearch search(const QString &path, bool includeFolders) const override
    {
        // The C calls below stop at a NUL, so such a path would be looked up as its shorter front
        // part.
        if (path.contains(QChar(0)))
            return {true, false, QStringLiteral("Invalid path")};
        QString trimmed = path;
        // Trailing slashes would leave the last component empty: /labs/a// becomes /labs/a, split
        // into /labs and a. The size test keeps a lone / for the root case.
        while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
            trimmed.chop(1);
        const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : trimmed.left(slash));
        const QString name = slash < 0 ? trimmed : trimmed.mid(slash + 1);
        if (name.isEmpty()) // the root folder
            return {false, includeFolders, {}};
        if (isHidden(name))
            return {false, false, {}};
        if (hasWildcards(name))
            return searchPattern(folder, name, includeFolders);
        struct stat st {};
        // stat follows symbolic links, so a link counts as what it points to and a dangling one as
        // absent.
        if (::stat(QFile::encodeName(trimmed).constData(), &st) != 0)
            return isAbsence(errno) ? FileSearch{} : systemFailure(errno);
        return {false, kindFits(st, includeFolders), {}};
    }

private:
    static FileSearch searchPattern(const QString &folder, const QString &name, bool includeFolders)
    {
        const QByteArray nativeFolder = QFile::encodeName(folder);
        DIR *dir = ::opendir(nativeFolder.constData());
        if (!dir)
            return isAbsence(errno) ? FileSearch{} : systemFailure(errno);
        const QByteArray pattern = fnmatchPattern(name);
        FileSearch result;
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared first.
        errno = 0;
        while (const dirent *entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.' || ::fnmatch(pattern.constData(), entry->d_name, 0) != 0)
                continue;
            struct stat st {};
            const QByteArray full = nativeFolder + '/' + entry->d_name;
            if (::stat(full.constData(), &st) == 0 && kindFits(st, includeFolders)) {
                result.found = true;
                break;
            }
            // A matching entry that stat rejects is passed over; its errno must not be taken for a
            // readdir error.
            errno = 0;
        }
        // errno has to be read before closedir, which may change it.
        if (!result.found && errno != 0)
            result = systemFailure(errno);
        ::closedir(dir);
        return result;
    }
};

bool check(const QString &path, bool includeFolders, const FileSystemSearch &fs)
{
    if (path.isEmpty())
        return false;
    for (;;) {
        const FileSearch found = fs.search(path, includeFolders);
        if (!found.failed)
            return found.found;
        const platform::MsgAnswer answer = platform::MsgBox(QStringLiteral("File Error"), platform::MsgButtons::OKCancel,
                                                            platform::MsgIcon::Exclamation, QStringLiteral("File Error"));
        if (answer != platform::MsgAnswer::OK)
            return false;
    }
}

} // namespace

const FileSystemSearch &localFileSystem()
{
    // Built on the first call and kept until the program exits, so the reference the checks take
    // by default stays valid.
    static const LocalFileSystem fs;
    return fs;
}

bool FileExists(const QString &Path, const FileSystemSearch &fs) { return check(Path, false, fs); }

bool FolderExists(const QString &Path, const FileSystemSearch &fs) { return check(Path, true, fs); }

bool FileListed(const QString &path, const FileSystemSearch &fs)
{
    const FileSearch found = fs.search(path, false);
    if (found.failed) {
        (void)platform::MsgBox(QStringLiteral("There is a file error."), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation);
        return false;
    }
    return found.found;
}

} // namespace varnholt
