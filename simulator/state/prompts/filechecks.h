#pragma once
// The existence checks the main window makes before it reads, writes,
// renames or deletes a file or uses a folder. Neither lets a file-system
// error reach its caller: the error becomes a "File Error" box whose OK
// retries the search and whose Cancel answers false.

#include <QString>

namespace varnholt {

// What one search of the file system found, or why it could not search.
struct [[nodiscard]] FileSearch {
    bool failed = false;
    bool found = false;
    QString reason; // the system's reason when failed
};

// The file system as the checks see it; tests replace it to make searches fail.
class FileSystemSearch {
public:
    virtual ~FileSystemSearch() = default;
    // Searches for path as a directory listing does: wildcards ("*", "?") in
    // the last component match any entry that fits; hidden entries (names
    // beginning with ".") are never found. Ordinary files always count;
    // folders only when includeFolders is set.
    virtual FileSearch search(const QString &path, bool includeFolders) const = 0;
};

// The real file system.
const FileSystemSearch &localFileSystem();

// True when path names at least one existing ordinary file.
bool FileExists(const QString &Path, const FileSystemSearch &fs = localFileSystem());
// The organizer's one-time lookup: true when a listing of path finds an
// ordinary file; a listing that cannot be made shows "There is a file
// error." (warning icon, title "Varnholt") and answers false, a file not
// there answers false without a word.
bool FileListed(const QString &path, const FileSystemSearch &fs = localFileSystem());
// True when path names at least one existing folder or ordinary file.
bool FolderExists(const QString &Path, const FileSystemSearch &fs = localFileSystem());

} // namespace varnholt
