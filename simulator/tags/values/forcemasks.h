#pragma once
// Force masks in the tag database: the mask column of every row that shows
// a forced point (an I/O word, its bit rows, an analog channel, and the
// aliases of each), kept in step when one force changes; the merge of the
// stored masks into the stored values of input words; and their removal.
//
// A word's mask is "2#" and 32 characters in groups of four joined by "_",
// bit 31 first: "1" forced on, "0" forced off, "." not forced. A bit row
// holds "1", "0" or the empty text; a channel row the force value itself.
// A mask that forces nothing is stored as the empty text. Paths and masks
// travel only as bound parameters.

#include "platform/db/database.h"
#include "simulator/state/simulator.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

class Simulator;

// Normalises a typed mask: "_" and "2#" dropped, any character but "1",
// "0" and "." read as ".", a short text standing for the lowest bits, a long
// one keeping its first 32 characters (bit 31 first, so what runs past bit 0
// is dropped). The empty text when nothing is forced.
[[nodiscard]] QString FormatForceMask(const QString &maskText);

// Stores the force of one point (an I/O bit, word or channel, an alias tag
// of one, or a bit of an alias word) and carries it to every row showing the
// same data: the word holding a bit, the bit rows of a word, the aliases of
// each. For a bit only "1", "0" and "" are stored; a refused text changes
// nothing. Runs as one transaction: a failure leaves every mask as it was.
// A bare alias name is the alias of scope (the program whose tags are
// shown), else the controller's, never another program's tag of that name.
platform::db::Status SetAliasForcesInDB(platform::db::Database &conn, const QString &tagName, const QString &fm,
                                        const QString &scope = kControllerScope);

// Roll-ups: a word's mask rebuilt from its bit rows (matched by bit number).
// MemberBitsToForceMask: a Table01 word from its Table02 bits.
// TagBitsToForceMask: a Table00 tag from its Table01 bits, then passed to its
// base word and every alias of that base.
platform::db::Status MemberBitsToForceMask(platform::db::Database &conn, const QString &memberPath);
platform::db::Status TagBitsToForceMask(platform::db::Database &conn, const QString &tagPath);
// Spreads: each bit row of a word takes its character of maskText, and every
// alias of that bit row takes it too.
platform::db::Status ForceMaskToTagBits(platform::db::Database &conn, const QString &tagPath, const QString &maskText);
platform::db::Status ForceMaskToMemberBits(platform::db::Database &conn, const QString &memberPath,
                                           const QString &maskText);

// Merges the stored masks of input words (Table01 rows of "Local:n:I..." and
// the DINT aliases of them in Table00 and Table01) into their stored values
// and enters each merged value with its bit rows and aliases. A row whose
// value is no number keeps it (entering "?" would write over the input word
// it stands for) and is named in unmerged, for the caller to tell.
struct [[nodiscard]] ForceMerge {
    platform::db::Status status = platform::db::Status::success();
    QStringList unmerged; // each: the row's path and its value as stored
    // The student's reason for the rows left unmerged; empty when none was.
    QString unmergedText() const;
};
ForceMerge EnableDINTForcesFromDB(Simulator &sim);

// Empties the mask column of every row of Table00 to Table04.
platform::db::Status RemoveAllForces(platform::db::Database &conn);

} // namespace varnholt
