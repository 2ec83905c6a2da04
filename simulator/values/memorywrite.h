#pragma once
// The memory side shared by the write during the scan and the store outside
// it: the write type of a tag text and one write into the I/O image, a
// structure record or a typed value list.

#include <QString>

#include <optional>

namespace varnholt {
class Simulator;
struct TagTables;
struct IOImage;
}

namespace varnholt::values {

// Type that decides where a tag text lands: the type of its root when that
// is a TIMER, COUNTER or CONTROL, else of the whole text, replaced by the
// type of its container (the text less its last part) when that is one;
// dimensions cut.
QString writeTypeOf(const TagTables &tables, const QString &name, bool controllerOnly);

enum class WriteMode {
    Scan,  // values fold once; out of range gives 0; forces re-applied to whole input words only
    Store, // values fold once and must then fit; force values imposed on outputs as well
};

struct WriteResult {
    bool failed = false; // a conversion or a bit number that failed
    bool stored = false; // some entry or word took the value
};

// One write of value under name. working is the store's working value (force
// bits merged into whole words, a forced output bit's value); the scan passes
// a copy of value.
WriteResult writeMemory(Simulator &sim, const QString &name, const QString &value, QString &working,
                        const QString &writeType, WriteMode mode, bool controllerOnly);

// The slot of "Local:<slot>:I.Data" / ":O.Data" texts; nullopt when it is no
// number from 0 to 128.
std::optional<int> slotOf(const QString &name, const QString &marker);
// Channel 0..3 of a text whose characters 8 to 13 read ":I.Ch<n>" / ":O.Ch<n>".
std::optional<int> channelOf(const QString &name, QChar direction);
bool isWordText(const QString &name, QChar direction);

} // namespace varnholt::values
