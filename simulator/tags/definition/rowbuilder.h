#pragma once
// The one builder of the rows below a tag: element rows, member rows and bit
// rows, down to Table05, for every kind of tag whose rows follow from its type
// alone (atomic arrays and integers, TIMER, COUNTER and CONTROL, at the top of
// a tag or as members two levels down). The named row builders of the tag
// views (tagrows.h), the alias set-up and the New Tag rows describe their
// rows with a RowBuildSpec and leave the writing to buildRows, so the rows of
// a type look the same whoever writes them.
//
// Rows are written in the order the tag views list them: each element, its
// members, then the bit rows of its DINT members (for an integer element its
// bits), elements with the last subscript fastest.

#include "platform/db/database.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/definition/tagrowwriter.h"
#include "simulator/tags/definition/typechange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace varnholt {

struct StructLayout;

// One member of a structure laid out from the project's own definitions (a
// user-defined data type's members, an Add-On Instruction's parameters). A
// Null column is left unwritten, as the tag views leave it for that member.
struct LayoutMember {
    QString name;
    QString dataType;
    platform::db::Value style = nullptr;
    platform::db::Value value = nullptr;
    platform::db::Value description = nullptr;
    bool childFlag = false;  // HasTagsN "99" on the member row (and its elements)
    int bits = 0;            // 8, 16, 32: bit rows of each word, each from the word's value
    QList<int> dims;         // a member array: element rows below the member row
    const MemberTable *table = nullptr;        // TIMER, COUNTER, CONTROL
    std::shared_ptr<const StructLayout> inner; // another data type or an instruction
};

struct StructLayout {
    QList<LayoutMember> members;
};

enum class CarryPolicy {
    Nothing,      // every row starts from its default
    AtomicValues, // element values and bits of an atomic tag, from an atomic old type
    KeptMember,   // the kept member (PRE, LEN) and its bits, from a listed old type
};

struct RowBuildSpec {
    QString scope;          // ProgNameN of every row
    QStringList anchor;     // root (the tag's name) first, the path the rows hang under last
    QString aliasBase;      // alias and base columns: the target + the row's path after this one
    QList<int> dims;        // checked extents (parseTypeText, checkExtentTexts); empty: no elements
    QString elementType;    // DataTypeN of element rows

    // Atomic tags: the style of the element rows (the caller's, read from its
    // own view), the bits of an integer (8, 16, 32; 0 for BOOL and REAL).
    platform::db::Value elementStyle = QString();
    int bits = 0;

    // Structures: the member table, and whether the DINT members come first
    // (the tag views) or the table order stands (the alias rows).
    const MemberTable *members = nullptr;
    bool dintMembersFirst = true;

    // Structures of the project's types: the members of the tag (or of each
    // element), and the description of the element rows.
    std::shared_ptr<const StructLayout> layout;
    platform::db::Value elementDescription = nullptr;

    QString aliasFor; // empty: the column stays unset; a trailing "(C)" stays at the end
    QString baseTag;

    CarryPolicy carry = CarryPolicy::Nothing;
    const TypeChangeContext *change = nullptr; // required unless carry is Nothing
    QStringView keptMember;                    // KeptMember: "PRE", "LEN"
    bool keepInScalar = true;                  // KeptMember: a single structure keeps it too
};

// How many rows buildRows writes for these settings, saturating.
std::int64_t rowCountOf(const RowBuildSpec &spec);

// The same by level table (index N for TableN), saturating; rows that would
// lie below the deepest level are not counted.
std::array<std::int64_t, kTagLevelCount> rowCountsByLevel(const RowBuildSpec &spec);

// Writes the rows; returns the first failure and stops there. The caller's
// transaction holds the rows: a failure leaves those written so far for the
// caller's rollback.
platform::db::Status buildRows(TagRowWriter &writer, const RowBuildSpec &spec);

// The text alias columns get: the target with the row's path after the
// anchor's alias base ("S" and "[2].PRE.5" give "S[2].PRE.5"), a "(C)" that
// ends the target kept at the end ("S[2].PRE.5(C)").
QString aliasPathOf(const QString &target, QStringView suffix);

} // namespace varnholt
