#include "simulator/aoi/pardescrs.h"

#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

const QString kIn = QStringLiteral("Enable Input - System Defined Parameter");
const QString kOut = QStringLiteral("Enable Output - System Defined Parameter");

AOIParRow par(const char *aoi, const char *name, const char *usage, const char *description)
{
    AOIParRow r;
    r[parfield::Owner] = QString::fromLatin1(aoi);
    r[parfield::Name] = QString::fromLatin1(name);
    r[parfield::Description] = QString::fromLatin1(description);
    r[parfield::Usage] = QString::fromLatin1(usage);
    return r;
}

class ParDescrs : public ::testing::Test {
protected:
    ParDescrs()
    {
        AOIDefnRow mixer;
        mixer[defnfield::Name] = QStringLiteral("Mixer");
        AOIDefnRow pump;
        pump[defnfield::Name] = QStringLiteral("Pump");
        sim.Types.AOIDefns.appendRows({mixer, pump});
        // Pump's parameters stand between Mixer's, and in another order than
        // the members of the tags.
        sim.Types.AOIPars.appendRows({par("Mixer", "EnableIn", "Input", "in"), par("Mixer", "EnableOut", "Output", ""),
                                      par("Pump", "EnableIn", "Input", "pump in"), par("Mixer", "Ref", "InOut", "R"),
                                      par("Mixer", "Start", "Input", "S"), par("Mixer", "Blank", "Output", "")});
        sim.TagStaging.reset();
    }
    // A tag record and its level-1 member records; returns the tag's row.
    std::size_t tag(const char *name, const char *type, const char *description, QStringList members)
    {
        const std::size_t row = sim.TagStaging.upperBound();
        sim.TagStaging.TagData[row].Name = QString::fromLatin1(name);
        sim.TagStaging.TagData[row].DataType = QString::fromLatin1(type);
        sim.TagStaging.TagData[row].Description = QString::fromLatin1(description);
        sim.TagStaging.grow();
        for (const QString &m : members) {
            const std::size_t r = sim.TagStaging.upperBound();
            sim.TagStaging.TagData[r].Depth = QStringLiteral("UDTMember2");
            sim.TagStaging.TagData2[r].MemberName = m;
            sim.TagStaging.grow();
        }
        return row;
    }
    // An array tag of elements [0] and [1], each followed by its members.
    std::size_t arrayTag(const char *name, const char *type, const char *description, QStringList members)
    {
        const std::size_t row = tag(name, type, description, {});
        sim.TagStaging.TagData[row].Dimensions = QStringLiteral("2");
        for (const char *index : {"[0]", "[1]"}) {
            std::size_t r = sim.TagStaging.upperBound();
            sim.TagStaging.TagData[r].Depth = QStringLiteral("UDTMember2");
            sim.TagStaging.TagData2[r].Index = QString::fromLatin1(index);
            sim.TagStaging.grow();
            for (const QString &m : members) {
                r = sim.TagStaging.upperBound();
                sim.TagStaging.TagData[r].Depth = QStringLiteral("UDTMember3");
                sim.TagStaging.TagData2[r].MemberName = m;
                sim.TagStaging.grow();
            }
        }
        return row;
    }
    QStringList descriptions(std::size_t row, int count) const
    {
        QStringList out;
        for (int i = 1; i <= count; ++i)
            out.append(sim.TagStaging.TagData2[row + std::size_t(i)].MemberDescription);
        return out;
    }
    Simulator sim;
};

} // namespace

TEST_F(ParDescrs, MembersTakeTheTagsAndTheirParametersTexts)
{
    sim.TagStaging.grow(); // record 0 is never a tag
    const std::size_t bare = tag("Bare", "Mixer", "no members", {});
    const std::size_t m1 = tag("M1", "Mixer", "D", {"Blank", "EnableIn", "EnableOut", "Start"});
    const std::size_t m2 = tag("M2", "Mixer", "E", {"EnableIn", "EnableOut", "Start", "Blank"});
    const std::size_t other = tag("M3", "mixer", "F", {"EnableIn", "Start"});
    AddParDescrs(sim);
    // EnableIn and EnableOut are the system's: a text the file gave
    // Mixer's EnableIn gives way to the system's, in the members and the
    // definition alike.
    EXPECT_EQ(descriptions(m1, 4), (QStringList{"D ", kIn, kOut, "D S"}));
    EXPECT_EQ(descriptions(m2, 4), (QStringList{kIn, kOut, "E S", "E "}));
    EXPECT_EQ(descriptions(other, 2), (QStringList{"", ""}));
    EXPECT_EQ(sim.TagStaging.TagData2[bare].MemberDescription, QString());
    EXPECT_EQ(sim.Types.AOIPars[1][parfield::Description], kIn);
    EXPECT_EQ(sim.Types.AOIPars[2][parfield::Description], kOut);
    // No tag of Pump: its parameter keeps the text it was read with.
    EXPECT_EQ(sim.Types.AOIPars[3][parfield::Description], u"pump in");
    EXPECT_EQ(sim.Types.AOIPars[4][parfield::Description], u"R");
}

// An array tag's parameter members stand below its elements; each element's
// members are described as a single tag's, the element rows stay without a
// text, and the tag after the array is described as usual.
TEST_F(ParDescrs, MembersBelowTheElementsOfAnArrayTagAreDescribed)
{
    sim.TagStaging.grow();
    const std::size_t arr = arrayTag("A", "Mixer", "D", {"EnableIn", "Start"});
    const std::size_t next = tag("M", "Mixer", "E", {"Start"});
    AddParDescrs(sim);
    // Element, its two members, the next element, its two members.
    EXPECT_EQ(descriptions(arr, 6), (QStringList{"", kIn, "D S", "", kIn, "D S"}));
    EXPECT_EQ(descriptions(next, 1), (QStringList{"E S"}));
}
