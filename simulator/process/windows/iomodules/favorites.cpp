/*
 * Keeps the module favourites in a text file and works out which grid row is current after one is
 * removed. favoritesPlace settles the folder and whether a write may create it, and FavoritesStore
 * reads and writes there. A read goes from raw bytes to text lines, which are sorted and then
 * parsed; lines that don't parse stay in m_lines but not in m_favorites. add and remove both load
 * before they decide anything, so they work from the file as it is now, and load again after a
 * write.
 */
#include "simulator/process/windows/iomodules/favorites.h"

#include "simulator/state/simulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace varnholt::iomodules {

namespace {

const QString kThreeBlanks = QStringLiteral("   ");
const QString kTenBlanks = QString(10, QLatin1Char(' '));
constexpr int kHighestRevision = 99;

// Latin-1 is used in both directions, so a line that came from the file goes back byte for byte
// and just its line end is made CR LF.
QByteArray lineBytes(const QString &line)
{
    return line.toLatin1() + "\r\n";
}

// The grid scrolls so that this many rows stay in view after a Remove.
constexpr int kGridPage = 21;

} // namespace

QString favoriteLine(const Favorite &favorite)
{
    return favorite.module + kTenBlanks + favorite.revision + kTenBlanks + favorite.description;
}

// With "AB", 10 blanks, "7", 10 blanks and "Text", first is 2 and last is 20. The 15 characters
// from position 5 trim to "7", and the description starts at 23.
std::optional<Favorite> parseFavoriteLine(const QString &line)
{
    const qsizetype first = line.indexOf(kThreeBlanks);
    const qsizetype last = line.lastIndexOf(kThreeBlanks);
    // A lone run of three to five blanks stops here because the two matches overlap. A lone run of
    // six or more gets through, but the text between the matches is then all blanks, trims to
    // nothing and fails the number check below.
    if (first < 0 || last < first + 3)
        return std::nullopt;
    Favorite favorite;
    favorite.module = line.left(first);
    favorite.revision = line.mid(first + 3, last - first - 3).trimmed();
    favorite.description = line.mid(last + 3);
    bool isNumber = false;
    const int revision = favorite.revision.toInt(&isNumber);
    // Keeps out signs, so "+5" is no revision. An empty text passes this test but has already
    // failed toInt. Leading zeros are accepted and kept as typed, so "05" and "5" count as two
    // different revisions in add and remove.
    const bool digitsOnly = std::all_of(favorite.revision.cbegin(), favorite.revision.cend(),
                                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!isNumber || !digitsOnly || revision < 1 || revision > kHighestRevision)
        return std::nullopt;
    return favorite;
}

std::vector<QString> splitFavoriteLines(const QByteArray &bytes)
{
    std::vector<QString> lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.push_back(QString::fromLatin1(line));
    }
    return lines;
}

// Lines that differ only in the case of a to z compare as equal, and the stable sort in load then
// leaves them in file order. When one text begins the other, the shorter comes first.
bool favoriteLineLess(const QString &a, const QString &b)
{
    const auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]);
        const char16_t y = fold(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

FavoritesPlace favoritesPlace(const Simulator &sim, const platform::paths::Environment &env)
{
    QStringList workingFolders;
    if (!sim.EnvFolder.isEmpty())
        workingFolders << sim.EnvFolder + QLatin1Char('/') + platform::paths::kLaddersFolder;
    for (const platform::paths::WorkingFolderCandidate &candidate : platform::paths::workingFolderCandidates(env))
        workingFolders << candidate.ladders;

    FavoritesPlace place;
    // The project's folder wins whenever it is set. Otherwise the first working folder is taken,
    // which is the one under EnvFolder if that is set.
    place.folder = sim.FilePathAlone.isEmpty() && !workingFolders.isEmpty() ? workingFolders.constFirst()
                                                                           : sim.FilePathAlone;
    if (place.folder.isEmpty())
        return place;
    const QString folder = QDir::cleanPath(place.folder);
    if (!sim.ProjFilePath.isEmpty() && QDir::cleanPath(QFileInfo(sim.ProjFilePath).path()) == folder)
        place.mayCreateFolder = true;
    // Checked against the whole list, not just its first entry: a project folder that is any of
    // the working folders may be created too.
    for (const QString &working : workingFolders)
        if (QDir::cleanPath(working) == folder)
            place.mayCreateFolder = true;
    return place;
}

// The file operations are kept as a pointer, so the object passed in must outlive the store.
FavoritesStore::FavoritesStore(FavoritesPlace place, const platform::paths::FileOps &ops)
    : m_place(std::move(place))
    , m_ops(&ops)
{
}

QString FavoritesStore::filePath() const
{
    return platform::paths::childPath(m_place.folder, kFavoritesFileName).value_or(QString());
}

// No value means the file is there but could not be read; a missing file gives empty bytes.
// Callers must keep the two apart: add would otherwise take an unreadable file for an empty one
// and replace it with a single line.
std::optional<QByteArray> FavoritesStore::readBytes(QString &error) const
{
    const QString path = filePath();
    if (m_place.folder.isEmpty() || !QFileInfo(path).isFile())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

FavoritesStatus FavoritesStore::load()
{
    // Both lists are emptied before the read, so after a failed load the store shows no favourites
    // instead of stale ones.
    m_lines.clear();
    m_favorites.clear();
    QString error;
    const std::optional<QByteArray> bytes = readBytes(error);
    if (!bytes)
        return {false, error};
    std::vector<QString> texts = splitFavoriteLines(*bytes);
    std::stable_sort(texts.begin(), texts.end(), favoriteLineLess);
    for (QString &text : texts) {
        Line line{std::move(text), std::nullopt};
        line.favorite = parseFavoriteLine(line.text);
        if (line.favorite)
            m_favorites.push_back(*line.favorite);
        m_lines.push_back(std::move(line));
    }
    return {};
}

FavoritesStatus FavoritesStore::write(const QByteArray &bytes)
{
    if (m_place.folder.isEmpty())
        return {false, QStringLiteral("No folder is known for the favorites.")};
    // The folder is made on the first write, not on a read, and mkpath also makes missing parent
    // folders.
    if (!QFileInfo(m_place.folder).isDir()) {
        if (!m_place.mayCreateFolder)
            return {false, QStringLiteral("The folder ") + m_place.folder + QStringLiteral(" does not exist.")};
        if (!QDir().mkpath(m_place.folder))
            return {false, QStringLiteral("The folder ") + m_place.folder + QStringLiteral(" could not be created.")};
    }
    const platform::paths::WriteStatus status = platform::paths::writeFileAtomically(filePath(), bytes, *m_ops);
    return {status.ok, status.error};
}

FavoritesStore::AddResult FavoritesStore::add(const Favorite &favorite)
{
    if (const FavoritesStatus read = load(); !read)
        return {AddOutcome::Failed, read.error};
    const bool listed = std::any_of(m_favorites.cbegin(), m_favorites.cend(), [&](const Favorite &f) {
        return f.revision == favorite.revision && f.module == favorite.module;
    });
    if (listed)
        return {AddOutcome::AlreadyListed, QString()};

    // The raw bytes are read again instead of being rebuilt from m_lines, which is sorted and has
    // lost the empty lines. Appending to them leaves the rest of the file as the user wrote it.
    QString error;
    std::optional<QByteArray> bytes = readBytes(error);
    if (!bytes)
        return {AddOutcome::Failed, error};
    // A hand-edited file may end without a line end; the new line must not
    // be glued to its last line.
    if (!bytes->isEmpty() && !bytes->endsWith('\n'))
        bytes->append("\r\n");
    bytes->append(lineBytes(favoriteLine(favorite)));
    const FavoritesStatus written = write(*bytes);
    // The reload only refreshes the list; the write's status is what is told.
    (void)load();
    if (!written)
        return {AddOutcome::Failed, written.error};
    return {AddOutcome::Added, QString()};
}

FavoritesStore::RemoveResult FavoritesStore::remove(const QString &module, const QString &revision)
{
    RemoveResult result;
    // Work on the file as it is now, not as it was when the list was shown.
    if (const FavoritesStatus read = load(); !read) {
        result.status = read;
        return result;
    }
    QByteArray bytes;
    int position = 0;
    for (const Line &line : m_lines) {
        if (line.favorite) {
            // Counts favourites alone, not the lines that failed to parse, so the position matches
            // the grid row. With duplicates, the last match overwrites the earlier ones.
            ++position;
            if (line.favorite->revision == revision && line.favorite->module == module) {
                result.removed = position;
                continue;
            }
        }
        bytes.append(lineBytes(line.text));
    }
    if (result.removed == 0)
        return result;
    // removed is already set when this write fails, so a caller has to look at status first.
    result.status = write(bytes);
    // The reload only refreshes the list; the write's status is what is told.
    (void)load();
    return result;
}

// Removing favourite 2 of 5 leaves 5 rows with the header, and row 2 stays current, now holding
// the next favourite. Removing favourite 5 of 5 gives row 4, the new last one. With just the
// header left the row is 0.
GridPlace gridPlaceAfterRemove(int removed, int rows)
{
    GridPlace place;
    if (removed < rows - 1)
        place.row = removed;
    else if (rows == 2)
        place.row = 1;
    else if (rows == 1)
        place.row = 0;
    else
        place.row = removed - 1;

    // With 30 rows the first visible row is 11, with exactly 21 rows it is 1, and with fewer
    // topRow stays unset.
    if (rows > kGridPage && place.row > 0)
        place.topRow = rows - (kGridPage - 2);
    else if (rows == kGridPage)
        place.topRow = rows - (kGridPage - 1);
    return place;
}

} // namespace varnholt::iomodules
