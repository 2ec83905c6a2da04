#pragma once
// The least a save writes for the tags of a project: every tag's element,
// its decorated data, and per value (an element, a member of a structure)
// the element that holds it, its member name and data type included. The
// open adds it up as it reads the tags, so a file whose tags the save could
// never write within the open's size cap (a type of 32 BOOL members with
// long names in an array of 32,000; 130,000 BOOL tags) is refused at once,
// with the reason, instead of at the first save after minutes of work.
//
// Only what the writer always writes counts (no values or radixes beyond
// their shortest form), so the sum never passes what a save of the same
// tags writes: a project the save can write is never refused. Of an atomic
// array that is all but its values' digits past the first and its radix's
// name: its index digits, line breaks, data image and attributes, so the
// count of a large one is near what its save writes.

#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

// Well above any cap: sums of SavedTagBytes stop there and never wrap.
inline constexpr std::int64_t kMaxCountedBytes = std::int64_t(1) << 50;

class SavedTagBytes {
public:
    explicit SavedTagBytes(const TypeTables &types) : m_types(types) {}

    // The least bytes the save writes for the tag record t (an alias's
    // element only; a type no table knows, its tag's element and data).
    [[nodiscard]] std::int64_t atLeast(const TagDataRecord &t);

private:
    // The least bytes of one value of type: a Structure of its members for
    // a structured type, the one value element of an atomic one.
    std::int64_t valueBytes(const QString &type);

    const TypeTables &m_types;
    QHash<QString, std::int64_t> m_memo; // by type, upper case
    QSet<QString> m_visiting;
};

// Empty when tags of total saved bytes (SavedTagBytes, summed) fit a file the
// open takes again; else the reason, naming the tag that brought the sum
// past the cap.
[[nodiscard]] QString savedSizeRefusal(std::int64_t total, const QString &tagName);

// The tag records of a project being read, from record 1: empty when their
// save fits the open's cap, else savedSizeRefusal's reason.
[[nodiscard]] QString stagedSavedSizeRefusal(const StagingRecords &staging, const TypeTables &types);

} // namespace varnholt
