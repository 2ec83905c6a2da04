#pragma once
// The members of the structured types whose rows are built from the type
// alone: TIMER, COUNTER and CONTROL. The alias rows, the New Tag rows and the
// tag rows engine all lay their member rows out from these tables, so the
// members appear in the same order and with the same defaults wherever a
// tag of these types is written.

#include <QString>
#include <QStringView>

#include <span>

namespace varnholt {

struct MemberSpec {
    QStringView name;
    QStringView dataType; // "BOOL" or "DINT"
    bool hasBits;         // a DINT member: 32 bit rows and the child flag "99"
};

struct MemberTable {
    QStringView type; // "TIMER", "COUNTER", "CONTROL"
    std::span<const MemberSpec> members;

    // Rows below one structure of this type: members plus 32 per DINT member.
    int rowsPerStructure() const;
};

const MemberTable &timerMembers();
const MemberTable &counterMembers();
const MemberTable &controlMembers();

// The table of a base type (exact letters), or nullptr.
const MemberTable *memberTableFor(QStringView baseType);

// Style and value every member and bit row starts with.
inline constexpr QStringView kMemberStyle = u"Decimal";
inline constexpr QStringView kMemberValue = u"0";
inline constexpr int kDintBits = 32;

} // namespace varnholt
