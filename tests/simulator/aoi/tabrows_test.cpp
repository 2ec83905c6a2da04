// The Description cell both tag tabs of an instruction show for a member,
// and the member's own part read back from such a cell.

#include "simulator/aoi/tabrows.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

// The cell is the instruction's description, one space, then the member's own text. An empty
// instruction description adds no space in front, while an empty own text still leaves the space
// at the end. EnableIn and EnableOut take a fixed text instead, whatever the other two hold.
TEST(MemberDescriptionCell, TheInstructionsDescriptionStandsInFrontOfTheMembersOwn)
{
    struct Case {
        const char *name, *own, *instruction, *cell;
    };
    const Case cases[] = {
        {"Speed", "Speed set point", "Pump control", "Pump control Speed set point"},
        {"Speed", "", "Pump control", "Pump control "},
        {"Speed", "Speed set point", "", "Speed set point"},
        {"EnableIn", "", "Pump control", "Enable Input - System Defined Parameter"},
        {"EnableIn", "Runs it", "Pump control", "Enable Input - System Defined Parameter"},
        {"EnableOut", "", "", "Enable Output - System Defined Parameter"},
    };
    // A failed row does not stop the loop, so the three inputs are streamed to tell which row it
    // was.
    for (const Case &c : cases) {
        EXPECT_EQ(memberDescription(QString::fromLatin1(c.name), QString::fromLatin1(c.own),
                                    QString::fromLatin1(c.instruction)),
                  QString::fromLatin1(c.cell))
            << c.name << " / " << c.own << " / " << c.instruction;
    }
}

// This undoes the join above, and the space counts as part of what is cut: "Pump controlled" under
// "Pump control" comes back whole, because a letter follows the prefix. A cell that lacks the
// prefix is also returned unchanged.
TEST(MemberDescriptionCell, TheOwnPartIsWhatFollowsTheInstructionsDescriptionOnce)
{
    struct Case {
        const char *cell, *instruction, *own;
    };
    const Case cases[] = {
        {"Pump control Speed set point", "Pump control", "Speed set point"},
        {"Pump control ", "Pump control", ""},
        // The member's own text may begin with the same words: one is cut.
        {"Pump Pump speed", "Pump", "Pump speed"},
        {"Speed set point", "Pump control", "Speed set point"},
        {"Pump controlled", "Pump control", "Pump controlled"},
        {"Speed set point", "", "Speed set point"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ownDescription(QString::fromLatin1(c.cell), QString::fromLatin1(c.instruction)),
                  QString::fromLatin1(c.own))
            << c.cell;
}

TEST(MemberDescriptionCell, TheInstructionsDescriptionIsTheLastRecordOfItsNameThatHasOne)
{
    AOIDefnTable defns; // record 0 holds no entry
    const auto add = [&defns](const char *name, const char *description) {
        AOIDefnRow row{};
        row[defnfield::Name] = QString::fromLatin1(name);
        row[defnfield::Description] = QString::fromLatin1(description);
        defns.push_back(row);
    };
    // The order of these records matters: "second" replaces "first", the empty third record does
    // not clear it, and "mixer" does not count because names match by case.
    add("Mixer", "first");
    add("Mixer", "second");
    add("Mixer", "");
    add("mixer", "other case");
    EXPECT_EQ(instructionDescription(defns, QStringLiteral("Mixer")), u"second");
    // A name with no record gives an empty text.
    EXPECT_EQ(instructionDescription(defns, QStringLiteral("Valve")), QString());
}

} // namespace
} // namespace varnholt::aoi
