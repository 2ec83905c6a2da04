// Whether an operand text names a local tag or a parameter of an Add-On
// Instruction, as the instance view's value fields, the ladder's menus and
// its double-click ask it: the walk over the definition's local-tag rows and
// then its parameters.

#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/tablefields.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

struct LocalRow {
    const char *owner;
    const char *name;
    const char *type;
    const char *dims;
    const char *index;
};

TypeTables definitions()
{
    TypeTables t;
    t.AOITags.clear();
    const LocalRow rows[] = {
        // Ramp: a DINT, a TIMER with member rows and arrays whose
        // definition keeps no element rows (every element at its zero).
        {"Ramp", "Count", "DINT", "0", ""},
        {"Ramp", "Tmr", "TIMER", "0", ""},
        {"", "PRE", "DINT", "", ""},
        {"", "DN", "BOOL", "", ""},
        {"Ramp", "Hist", "DINT", "4", ""},
        {"Ramp", "Grid", "REAL", "2 3", ""},
        {"Ramp", "Tmrs", "TIMER", "2", ""},
        // Kept: a DINT array whose default keeps its element rows.
        {"Kept", "Buf", "DINT", "2", ""},
        {"", "", "", "", "[0]"},
        {"", "", "", "", "[1]"},
    };
    for (const LocalRow &r : rows) {
        AOITagRow row;
        row[aoitagfield::Owner] = QString::fromLatin1(r.owner);
        row[aoitagfield::Name] = QString::fromLatin1(r.name);
        row[aoitagfield::DataType] = QString::fromLatin1(r.type);
        row[aoitagfield::Dimensions] = QString::fromLatin1(r.dims);
        row[aoitagfield::Index] = QString::fromLatin1(r.index);
        t.AOITags.push_back(row);
    }
    t.AOITags.push_back(AOITagRow{}); // the spare
    t.AOIPars.clear();
    for (const auto &[owner, name] : {std::pair{"Ramp", "Start"}, std::pair{"Bare", "Go"}}) {
        TextRow<23> row;
        row[parfield::Owner] = QString::fromLatin1(owner);
        row[parfield::Name] = QString::fromLatin1(name);
        t.AOIPars.push_back(row);
    }
    return t;
}

TEST(IsAOIOperand, WalksTheLocalTagsThenTheParameters)
{
    const TypeTables types = definitions();
    struct Case {
        const char *aoi;
        const char *prefix;
        const char *operand;
        bool is;
    } cases[] = {
        {"", "", "Count", false},           // no instruction
        {"Ramp", "", "", false},            // no operand
        {"Ramp", "", "12", false},          // a literal
        {"Ramp", "", "1.5", false},
        {"Ramp", "", "Count", true},        // a local tag
        {"Ramp", "", "Count.3", true},      // its bit
        {"Ramp", "", "Tmr.PRE", true},      // tag, full stop, member
        {"Ramp", "Inst", "Inst.Tmr.DN", true},
        {"Ramp", "Inst", "Inst.Count", true},
        {"Ramp", "", "Start", true},        // a parameter
        {"Bare", "", "Go", true},
        {"Bare", "", "Nothing", false},     // no local tag, no such parameter
        {"Bare", "", "Count", false},       // another instruction's local tag
        // An element row has no name: every subscript of the array matches
        // through it, a member of an element does not.
        {"Kept", "", "Buf[1]", true},
        {"Kept", "", "Buf[7]", true},
        {"Kept", "", "Buf[1].X", false},
        // Arrays that keep no element rows: their elements answer as the
        // rows would.
        {"Ramp", "", "Hist[3]", true},
        {"Ramp", "", "Hist[3].7", true},    // a bit of an element
        {"Ramp", "", "Hist[9]", true},
        {"Ramp", "", "Grid[1,2]", true},
        {"Ramp", "", "Tmrs[1]", true},
        {"Ramp", "", "Hist[3].X", false},   // no member of an element
        {"Ramp", "", "Count[1]", false},    // no array
        {"Ramp", "", "Other[1]", false},    // no local tag of that name
    };
    for (const Case &c : cases)
        EXPECT_EQ(ladder::IsAOIOperand(types, QString::fromLatin1(c.aoi), QString::fromLatin1(c.prefix),
                                       QString::fromLatin1(c.operand)),
                  c.is)
            << c.aoi << " " << c.prefix << " " << c.operand;
}

TEST(IsAOIOperand, EmptyTablesAnswerFalse)
{
    TypeTables empty;
    EXPECT_FALSE(ladder::IsAOIOperand(empty, QStringLiteral("Ramp"), QString(), QStringLiteral("Count")));
    empty.AOITags.clear();
    empty.AOIPars.clear();
    EXPECT_FALSE(ladder::IsAOIOperand(empty, QStringLiteral("Ramp"), QString(), QStringLiteral("Hist[1]")));
}

} // namespace
} // namespace varnholt::testing
