#pragma once
// The read and write entry points for any tag text, and the publication of
// the output words to the shared words the worlds poll.
//
// While the scan runs, reads and writes touch memory only (the tag tables and
// the I/O image of Simulator); offline a read takes the tag database value and
// a write is stored everywhere the value lives (StoreTagValue). "(C)" at the
// end of a tag text names the controller's tag whatever the scope.

#include "simulator/tags/values/subscripts.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

class Simulator;

// The value text of a tag text: "0" when no tag, member, bit or alias of
// that name exists (an index tag whose value names no element included);
// "" when the read fails: a bit number beyond the value's width or a slot
// number outside the I/O image while the scan runs, or a tag database that
// cannot be read outside it.
QString LookUpVal(Simulator &sim, const QString &tagToCheck);
// The element a text with tag subscripts names at this moment, each index
// tag read as LookUpVal reads it (in memory during the scan, from the tag
// database outside it), or why it names none.
[[nodiscard]] values::ElementText elementNow(Simulator &sim, const values::SubscriptedText &text);
// One output bit for the I/O panel ("Local:2:O.Data.7"); a forced bit gives
// its force value while forces are enabled. nullopt for a text not of that form.
std::optional<QString> LookUpBits(Simulator &sim, const QString &tagToCheck);
// One input bit ("Local:5:I.Data.3"), forces not consulted.
std::optional<QString> LookUpIBits(Simulator &sim, const QString &tagToCheck);

// Why a write stored nothing, in terms a window can tell the student.
enum class WriteRefusal : std::uint8_t {
    None,            // stored
    ForcedInput,     // an input held at its force value while forces are enabled
    UnknownTag,      // no tag of that name in the scope written
    NoSuchBit,       // a bit or slot number the tag does not have
    NoSuchElement,   // an index tag's value names no element of its list (reason says which)
    ValueDoesNotFit, // a value the tag's data type cannot hold
    DatabaseFailed,  // the tag database refused the change (reason says why)
};

struct WriteOutcome {
    WriteRefusal refusal = WriteRefusal::None;
    QString reason; // the database's own words, for DatabaseFailed; the index, for NoSuchElement;
                    // for NoSuchBit, what the bit is when the tag has it but the write cannot reach it
    bool stored() const { return refusal == WriteRefusal::None; }
};

// Why nothing was stored, in the student's terms (empty for a stored write).
[[nodiscard]] QString writeRefusalText(const WriteOutcome &outcome);

// Writes valueToSet (a radix text as its decimal value) under tagToSet, and
// says why when nothing was stored.
[[nodiscard]] WriteOutcome WriteTagValue(Simulator &sim, const QString &tagToSet, const QString &valueToSet);
// Which names a write reaches: the tag and every alias and base tag it
// stands for, or the one tag written (an Add-On Instruction's member that
// the call's argument is aliased to, and which holds a value of its own).
enum class AliasReach { Through, OwnOnly };
[[nodiscard]] WriteOutcome WriteTagValue(Simulator &sim, const QString &tagToSet, const QString &valueToSet,
                                         AliasReach reach);
// WriteTagValue for the callers that only ask whether a value was stored.
bool SetTheVal(Simulator &sim, const QString &tagToSet, const QString &valueToSet);
// The same write, which also hands the caller back the value text it used: a
// radix text ("16#00FF") becomes its decimal text ("255", "?" when it does not
// fit a DINT). The tag text stays as given: its "(C)" still names the
// controller's tag, which a bare name might not.
bool SetTheVal(Simulator &sim, const QString &tagToSet, QString &valueToSet);

// Stores a value set while offline (or for a forced output word) in memory,
// the tag database with its aliases, the output words, the ladder operands
// that show it and the rungs that changed; then refreshes the tag view.
[[nodiscard]] WriteOutcome StoreTagValueOutcome(Simulator &sim, QString &text, const QString &valueGotIn,
                                                AliasReach reach = AliasReach::Through);
bool StoreTagValue(Simulator &sim, QString &text, const QString &valueGotIn);

// The output words that reach a shared word.
enum class OutputWord { O2, O4, O6, O8Ch0, O8Ch1, O8Ch2, O8Ch3 };
// The output word a written text lands on (first of O2, O4, O6, Ch0..Ch3 it
// contains); nullopt for any other text, Local:3:O.Data included.
std::optional<OutputWord> outputWordOf(const QString &writtenText);
// Publishes the whole current word or channel to its shared word.
void PublishOutput(Simulator &sim, OutputWord word);

} // namespace varnholt
