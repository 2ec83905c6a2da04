#pragma once
// The named row builders of the tag views: each writes the rows below one
// tag (or one TIMER, COUNTER or CONTROL member of a structure) through the
// one builder (rowbuilder.h) and only sets what differs between them.
//
// Every builder checks its extents and counts its rows before it writes one:
// bad extents, a BOOL array of more than one dimension and a tag that would
// pass kTagRowLimit rows are refused with a failure naming the tag. A failure
// while writing is returned as it is; the caller, which holds the
// transaction, rolls back (a type change then keeps the tag's old rows).
// No builder commits.

#include "platform/db/database.h"
#include "simulator/tags/definition/rowbuilder.h"
#include "simulator/tags/definition/tagrowwriter.h"
#include "simulator/tags/definition/typechange.h"

#include <QString>

namespace varnholt {

// What every builder of one operation shares.
struct TagRowsContext {
    TagRowWriter &writer;
    QString scope;             // ProgTagsVisible, taken once when the operation starts
    TypeChangeContext change;  // TypeChangeContext::none() outside a type change
};

// Element rows of an atomic array (BOOL: one dimension), the bit rows of each
// SINT, INT or DINT element, or the bit rows of a single SINT, INT or DINT.
// style: the style of the element rows, as the caller shows it for the tag.
// During a change from an atomic type every element keeps its old value
// converted to the new type, and every bit row is a bit of its word.
platform::db::Status SetREALArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType,
                                  const QString &Dimx, const QString &Dimy, const QString &Dimz,
                                  const QString &AliasFor, const QString &BaseTag, const QString &style);
platform::db::Status SetBOOLArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType,
                                  const QString &Dimx, const QString &Dimy, const QString &Dimz,
                                  const QString &AliasFor, const QString &BaseTag, const QString &style);
platform::db::Status SetSINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType,
                                  const QString &Dimx, const QString &Dimy, const QString &Dimz,
                                  const QString &AliasFor, const QString &BaseTag, const QString &style);
platform::db::Status SetINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType,
                                 const QString &Dimx, const QString &Dimy, const QString &Dimz,
                                 const QString &AliasFor, const QString &BaseTag, const QString &style);
platform::db::Status SetDINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType,
                                  const QString &Dimx, const QString &Dimy, const QString &Dimz,
                                  const QString &AliasFor, const QString &BaseTag, const QString &style);

// The three structure types whose members the tag rows spell out.
enum class RecordKind { Timer, Counter, Control };

// A TIMER, COUNTER or CONTROL tag: its members and bits, or for an array its
// element rows (DataType FrontPart) with the members and bits of each. During
// a change from a TIMER or COUNTER (TIMER, COUNTER) or from a CONTROL
// (CONTROL, arrays only) the PRE (LEN) member keeps its old value and its
// bits follow it.
platform::db::Status SetRecordTag(TagRowsContext &ctx, RecordKind kind, const QString &NameToSet,
                                  const QString &FrontPart, const QString &Dimx, const QString &Dimy,
                                  const QString &Dimz, const QString &AliasFor, const QString &BaseTag);

// The rows below the TIMER, COUNTER or CONTROL member MemberName of the
// structure tag NameToSet (the member's own row is the structure builder's);
// AliasFor and BaseTag are the structure tag's. Nothing is kept.
platform::db::Status SetRecordMember(TagRowsContext &ctx, RecordKind kind, const QString &NameToSet,
                                     const QString &MemberName, const QString &Dimx, const QString &Dimy,
                                     const QString &Dimz, const QString &AliasFor, const QString &BaseTag);

// The rows below the TIMER, COUNTER or CONTROL member MemberName of the
// level-1 row ParentPath (U[1]): element rows in Table03 with members in
// Table04 and bits in Table05, or for a single structure members in Table03
// and bits in Table04. AliasFor and BaseTag name the member's own target.
// The root of every row is the tag's name, the text of ParentPath before its
// first "[" or ".". Nothing is kept.
platform::db::Status SetNestedRecordMember(TagRowsContext &ctx, RecordKind kind, const QString &ParentPath,
                                           const QString &MemberName, const QString &Dimx, const QString &Dimy,
                                           const QString &Dimz, const QString &AliasFor, const QString &BaseTag);

// The failure every builder returns for a tag it refuses ("Tag T: why").
platform::db::Status refused(const QString &tag, const QString &reason);
// Bit rows of an integer type (exact letters): 8, 16, 32; else 0.
int bitsOf(QStringView type);
// Counts the rows these settings make first and refuses a tag above kTagRowLimit, else builds.
platform::db::Status checkedBuild(TagRowsContext &ctx, const QString &tag, const RowBuildSpec &spec);

// A type text checked as a tag gets it (parseTypeText) and its rows counted:
// refused, with the tag named, when the text is bad or the tag would pass
// kTagRowLimit rows.
struct [[nodiscard]] TagTypeCheck {
    platform::db::Status status = platform::db::Status::success();
    QString base;
    QList<int> dims;
    std::int64_t rows = 0; // rows below the base row, for the types built here
};
TagTypeCheck checkTagType(const QString &tagName, const QString &typeText);

} // namespace varnholt
