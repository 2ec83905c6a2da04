#pragma once
// The one bound on a project's tag data: every tag's elements times the
// bytes of its type, summed over the whole project. The open, the import,
// the tag editors and the data type editor refuse by this rule, with its
// reason, so a project that is let in stays within the memory the program
// is given and within the size of a file the open takes again.
//
// The bound is measured, not derived: every element of an array costs its
// rows in the tag database (an integer's bits a row each) and its value
// entry, and every element the file gives data for its staging record of
// the open (those it gives nothing for are one element run); the save
// writes the file as it builds it and reads it back to compare. 1 MB of a
// lab's mix (REAL tags, DINT[10] tags with data, DINT, REAL, TIMER and BOOL
// arrays) peaks at 244 MB through its open, Online, Offline and save
// (bench_densesave; 122 MB its open alone, 212 MB the open of the file it
// saved), within the 256 MB a project is given. A save writes every
// element twice (its byte in the data image, its Element with index and
// value), 12 to 40 bytes of file for a byte of data: the file size cap
// (platform::xml::kMaxFileBytes) is set from the 21.7 MB the save of that
// mix writes, and the open's count of what a save would write
// (savedsize.h) refuses a project denser in decorated elements (BOOL or
// SINT arrays near the bound) before this bound does; data an instruction
// keeps in its local tags, written once in the data image, fits both up to
// the bound.

#include "platform/db/database.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

#ifdef VARNHOLT_BENCH_PAST_BOUNDS
inline constexpr std::int64_t kMaxProjectDataBytes = 4 * 1'048'576; // a benchmark build only (CMakeLists.txt)
#else
inline constexpr std::int64_t kMaxProjectDataBytes = 1'048'576;
#endif

// The bytes of one element of type: SINT 1, INT 2, DINT and REAL 4, BOOL 1
// (an element of a BOOL array too: each has its rows like a SINT's),
// TIMER, COUNTER and CONTROL 12, a data type or an instruction by its size;
// one too large for the packer by the bits its members hold, which is over
// the bound. Nothing for a type this project cannot size otherwise (unknown,
// or "??").
std::optional<std::int64_t> elementBytes(const TypeTables &types, const QString &baseType);

// The bytes of a tag of baseType with these dimensions (empty: one
// element). Nothing when the type cannot be sized.
std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType,
                                         const QList<std::int64_t> &dims);
// The same for dimensions as a file or the tag database writes them
// ("2 3", "2,3"); nothing when they are no whole numbers.
std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType, const QString &dims);

// The tag data of the staging records of a project being read: every tag
// record's own, aliases none, types that cannot be sized none (their tags
// are refused where their rows are made).
std::int64_t stagedDataBytes(const StagingRecords &staging, const TypeTables &types);

// Empty when the staged tags keep the project within the bound; else the
// reason, naming the tag that passes it ("The tag 'Sheets' of Wide[1000000]
// ..."), a tag of a type too large to size included.
QString stagedDataRefusal(const StagingRecords &staging, const TypeTables &types);

// The tag data of the tags in the tag database (every scope, aliases
// none), all but the tag exceptName of exceptScope (the one being retyped;
// empty: none). Nothing when the database does not answer.
struct [[nodiscard]] DataBytes {
    platform::db::Status status = platform::db::Status::success();
    std::int64_t bytes = 0;
};
DataBytes tagDatabaseDataBytes(platform::db::Database &db, const TypeTables &types, const QString &exceptName = {},
                               const QString &exceptScope = {});

// The check of a tag editor: a tag of typeText (its base type and
// dimensions as checked, "DINT[250000]") in scope beside the other tags of
// the project, oldName the tag it replaces (empty for a new one). Empty
// when the project stays within the bound; else the reason, or the
// database's failure.
QString checkTagData(platform::db::Database &db, const TypeTables &types, const QString &tagName,
                     const QString &typeText, const QString &base, const QList<int> &dims, const QString &scope,
                     const QString &oldName);

// Empty when a project of total bytes of tag data is within the bound; else
// the reason, naming what brought it there ("The tag 'Big' ...").
QString projectDataRefusal(std::int64_t total, const QString &what);
// Whether projectDataRefusal takes total: a check of every tag asks it
// first, so the reason is worded only for the tag that passes the bound.
[[nodiscard]] inline bool projectDataFits(std::int64_t total) { return total <= kMaxProjectDataBytes; }

} // namespace varnholt
