#pragma once
// The memory side shared by reads and writes of the scan and by the store
// outside it: the write type of a tag text, where a text's value lives
// (resolve) and what a write does there (apply).

#include "simulator/state/tagvalues.h"
#include "simulator/tags/values/valueaccess.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace varnholt {
class Simulator;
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

struct [[nodiscard]] WriteResult {
    bool failed = false; // a conversion or a bit number that failed
    bool stored = false; // some entry or word took the value
};

// Whether a bit of a number member of a TIMER, COUNTER or CONTROL that is
// itself a structure member (U.Tmr.ACC.3) names that bit: a read and the
// store outside the scan reach it, a write during the scan does not.
enum class InnerRecordBits { Reached, NotReached };

// Where a write of name with that write type lands: an I/O word or channel,
// a record member, a typed entry (or a bit of one); None when nowhere.
AccessTarget resolveWrite(const Simulator &sim, const QString &name, const QString &writeType, bool controllerOnly,
                          InnerRecordBits innerBits = InnerRecordBits::Reached);
// Where a read of w finds its value in one pass (None: go on with aliases).
AccessTarget resolveRead(const Simulator &sim, const QString &w, const QString &callerText, bool controllerOnly);

// The write of value at a resolved target. working is the store's working
// value (force bits merged into whole words, a forced output bit's value).
WriteResult applyWrite(Simulator &sim, const AccessTarget &target, const QString &value, QString &working,
                       WriteMode mode);
// Why a write at target failed: a target that names no bit or slot the tag
// has, else a value its type cannot hold.
WriteRefusal failureOf(const AccessTarget &target);
// The value text at a resolved target ("" for a failed target, "0" for none).
QString readTarget(const Simulator &sim, const AccessTarget &target);
// The value text a read hands on: as readTarget, with a failed read (a bit
// beyond its value's width, a slot number outside the image) as the empty
// text "" and a name found nowhere as "0".
QString readValueText(const Simulator &sim, const AccessTarget &target);

// "16#", "8#" and "2#" literals, and the decimal value of one.
bool isRadixText(const QString &t);
QString decimalOfRadix(const QString &t);
// A radix literal as the number dataType holds ("16#FF" is -1 in a SINT; a
// type that is no atomic one reads it as a DINT); other texts as they are.
QString numberInType(const QString &t, const QString &dataType);

// The scan's resolutions of a tag text (its "(C)" cut, controllerOnly
// telling it was there), followed through aliases: where a read finds its
// value (None: nowhere), and every target a write reaches, in walk order.
AccessTarget resolveReadThroughAliases(const Simulator &sim, const QString &text, bool controllerOnly);
std::vector<AccessTarget> resolveWriteThroughAliases(const Simulator &sim, const QString &text, bool controllerOnly);
// A scan write at resolved targets: each takes the value, the last one
// stored publishes its output word.
WriteOutcome writeTargets(Simulator &sim, std::span<const AccessTarget> targets, const QString &value);
// writeTargets of the text doubleText(value) gives, without the text, where
// that text reads back as value itself (a whole number below 10^15) and
// every target is a whole SINT, INT, DINT or REAL value; nullopt otherwise,
// with nothing written.
std::optional<WriteOutcome> writeTargetsNumber(Simulator &sim, std::span<const AccessTarget> targets, double value);
// writeTargets of "1" (on) or "0", without the text, where every target is a
// BOOL, a bit of a SINT, INT or DINT, a whole SINT, INT, DINT or REAL value,
// or an I/O word or its bit while forces are disabled; nullopt otherwise,
// with nothing written.
std::optional<WriteOutcome> writeTargetsBit(Simulator &sim, std::span<const AccessTarget> targets, bool on);
// writeTargets of a plain number text (a REAL's text, a result's text, a
// numeric literal) that reads as value, without the text, where every target
// is a whole SINT, INT, DINT or REAL value; nullopt otherwise, with nothing
// written.
std::optional<WriteOutcome> writeTargetsValue(Simulator &sim, std::span<const AccessTarget> targets, double value);

// The slot of "Local:<slot>:I.Data" / ":O.Data" texts; nullopt when it is no
// number from 0 to 128.
std::optional<int> slotOf(const QString &name, const QString &marker);
// Channel 0..3 of a text whose characters 8 to 13 read ":I.Ch<n>" / ":O.Ch<n>".
std::optional<int> channelOf(const QString &name, QChar direction);
bool isWordText(const QString &name, QChar direction);

} // namespace varnholt::values
