/*
 * Keeps the member lists of three structured types in constant arrays and hands out one shared
 * table per type, by accessor or by type name.
 */
#include "simulator/tags/definition/membertables.h"

#include <array>

namespace varnholt {

namespace {

// Array order is row order: the row builder writes members as they stand here, unless its spec
// asks for DINT members first.
constexpr std::array kTimer = {
    MemberSpec{u"EN", u"BOOL", false}, MemberSpec{u"TT", u"BOOL", false}, MemberSpec{u"DN", u"BOOL", false},
    MemberSpec{u"PRE", u"DINT", true}, MemberSpec{u"ACC", u"DINT", true},
};

constexpr std::array kCounter = {
    MemberSpec{u"CU", u"BOOL", false}, MemberSpec{u"CD", u"BOOL", false}, MemberSpec{u"DN", u"BOOL", false},
    MemberSpec{u"OV", u"BOOL", false}, MemberSpec{u"UN", u"BOOL", false}, MemberSpec{u"PRE", u"DINT", true},
    MemberSpec{u"ACC", u"DINT", true},
};

constexpr std::array kControl = {
    MemberSpec{u"EN", u"BOOL", false}, MemberSpec{u"EU", u"BOOL", false}, MemberSpec{u"DN", u"BOOL", false},
    MemberSpec{u"EM", u"BOOL", false}, MemberSpec{u"ER", u"BOOL", false}, MemberSpec{u"UL", u"BOOL", false},
    MemberSpec{u"IN", u"BOOL", false}, MemberSpec{u"FD", u"BOOL", false}, MemberSpec{u"LEN", u"DINT", true},
    MemberSpec{u"POS", u"DINT", true},
};

} // namespace

int MemberTable::rowsPerStructure() const
{
    int n = 0;
    // For TIMER, five member rows plus 32 bit rows each for PRE and ACC give 5 + 64 = 69.
    for (const MemberSpec &m : members)
        n += 1 + (m.hasBits ? kDintBits : 0);
    return n;
}

const MemberTable &timerMembers()
{
    // Static, so the pointer memberTableFor returns stays valid after the call.
    static const MemberTable t{u"TIMER", kTimer};
    return t;
}

const MemberTable &counterMembers()
{
    static const MemberTable t{u"COUNTER", kCounter};
    return t;
}

const MemberTable &controlMembers()
{
    static const MemberTable t{u"CONTROL", kControl};
    return t;
}

const MemberTable *memberTableFor(QStringView baseType)
{
    // The whole text must match: "TIMER[3]" gives nullptr, so callers pass the type without
    // extents.
    for (const MemberTable *t : {&timerMembers(), &counterMembers(), &controlMembers()})
        if (t->type == baseType)
            return t;
    return nullptr;
}

} // namespace varnholt
