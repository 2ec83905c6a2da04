#pragma once
// Module favourites: the modules the student keeps with a chosen major
// revision, in "Favorite.txt" in the project folder, so every project of a
// folder shares them.
//
// The file is ASCII with CR LF line ends, one favourite a line: catalog
// number, 10 blanks, revision, 10 blanks, description. It is read as Latin-1
// and hand-edited files are taken as they come: LF or CR LF line ends, a last
// line without its end, empty lines (skipped) and lines that are no
// favourite (not listed, but kept as they are when the file is rewritten).
// Every change replaces the whole file atomically, so a failed write keeps
// the old list.

#include "platform/paths/atomicfile.h"
#include "platform/paths/paths.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::iomodules {

inline const QString kFavoritesFileName = QStringLiteral("Favorite.txt");

struct Favorite {
    QString module;      // catalog number
    QString revision;    // "1" to "99"
    QString description;
};

// One line as the file holds it: module, 10 blanks, revision, 10 blanks,
// description (no line end).
QString favoriteLine(const Favorite &favorite);
// The fields of a line: the module before the first run of three blanks,
// the description after the last one, the revision between them without
// blanks at either end. Nothing for a line without two separate runs, or
// whose revision is not a whole number from 1 to 99.
std::optional<Favorite> parseFavoriteLine(const QString &line);
// The non-empty lines of the file's bytes, split at LF with a CR before it
// dropped, each read as Latin-1.
std::vector<QString> splitFavoriteLines(const QByteArray &bytes);
// The list order: by character code with the letters a to z taken as A to Z,
// whatever the machine's locale, so every machine lists the file alike.
bool favoriteLineLess(const QString &a, const QString &b);

// Where the favourites live and whether a write may create their folder.
struct FavoritesPlace {
    QString folder;
    bool mayCreateFolder = false;
};
// The folder of the current project (FilePathAlone), or the per-user working
// folder when none is set. A write may create the folder only when it is the
// open project's folder or the working folder.
FavoritesPlace favoritesPlace(const Simulator &sim, const platform::paths::Environment &env);

// What a read or a write came to.
struct [[nodiscard]] FavoritesStatus {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

class FavoritesStore {
public:
    explicit FavoritesStore(FavoritesPlace place,
                            const platform::paths::FileOps &ops = platform::paths::systemFileOps());

    QString filePath() const;

    // Reads the file afresh (LoadFavorites). A missing folder or file is an
    // empty list; nothing is created.
    FavoritesStatus load();
    // The favourites in list order (grid rows 1 to n).
    const std::vector<Favorite> &favorites() const { return m_favorites; }
    int count() const { return int(m_favorites.size()); }

    // Appends a favourite unless the same module with the same revision is
    // listed already (compared exactly); reloads after a write.
    enum class AddOutcome { Added, AlreadyListed, Failed };
    struct [[nodiscard]] AddResult {
        AddOutcome outcome = AddOutcome::Failed;
        QString error;
    };
    AddResult add(const Favorite &favorite);

    // Removes every favourite with this module and revision and rewrites the
    // file in list order; without a match nothing is written. removed is the
    // list position (from 1) of the last favourite removed, 0 for none.
    struct [[nodiscard]] RemoveResult {
        int removed = 0;
        FavoritesStatus status;
    };
    RemoveResult remove(const QString &module, const QString &revision);

private:
    struct Line {
        QString text;
        std::optional<Favorite> favorite;
    };
    FavoritesStatus write(const QByteArray &bytes);
    std::optional<QByteArray> readBytes(QString &error) const;

    FavoritesPlace m_place;
    const platform::paths::FileOps *m_ops;
    std::vector<Line> m_lines; // every non-empty line, in list order
    std::vector<Favorite> m_favorites;
};

// The current row and first visible row of the favourites grid after a
// Remove, from the list position removed (0 for none) and the grid's row
// count after the reload (header row included). topRow stays unset when the
// grid is not scrolled.
struct GridPlace {
    int row = 0;
    std::optional<int> topRow;
};
GridPlace gridPlaceAfterRemove(int removed, int rows);

} // namespace varnholt::iomodules
