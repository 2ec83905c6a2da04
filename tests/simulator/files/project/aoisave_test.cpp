// Saving and reopening: the operands of an instruction call written in its
// definition's parameter order, an instance whose input is bound to a tag
// saved whole, a tag of a data type edited since it was made saved as the
// type is now, and an unchanged save giving the same bytes.

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/typetables/tableops.h"
#include "simulator/tags/values/symbols.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/sourcefile.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;


QString savingFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/saving/"_s + name);
}

QStringList rungTextsOf(const Simulator &sim)
{
    QStringList out;
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::RungText].isEmpty() && row[progfield::RungText].startsWith(u"DelayOn"))
            out << row[progfield::RungText];
    return out;
}

// Member=value of the instance's records.
QStringList recordsOf(const Simulator &sim, const QString &instance)
{
    QStringList out;
    for (const auto &row : sim.AOIProps)
        if (row[aoi::propfield::Instance] == instance && !row[aoi::propfield::Member].isEmpty())
            out << row[aoi::propfield::Member] + u'=' + row[aoi::propfield::Value];
    return out;
}

class AOISave : public testing::ProjectRoundTrip {
protected:
    AOISave() : ProjectRoundTrip(u"Parts"_s, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))) {}
};

// The Tag element of name in a saved file.
QString tagElementOf(const QByteArray &file, const QString &name)
{
    const QString text = QString::fromUtf8(file);
    const qsizetype at = text.indexOf(u"<Tag Name=\""_s + name + u'"');
    if (at < 0)
        return {};
    return text.mid(at, text.indexOf(u"</Tag>"_s, at) - at);
}

// The definition's parameters are Start (a required input), PartsIn (a
// required InOut) and then the visible outputs Done and Level; the
// instance records list PartsIn last.
TEST_F(AOISave, AnInOutBeforeVisibleOutputsKeepsItsPlaceThroughSaveAndReopen)
{
    testing::RoundTripProject p;
    open(p, savingFixture(u"delayon.V5X"_s));
    ASSERT_EQ(rungTextsOf(p.sim), QStringList{u"DelayOn(DelayOn_1,Local:1:I.Data.0,PartsIn,0,0.0);"_s});
    const QByteArray saved = save(p, u"saved.V5X"_s);
    EXPECT_TRUE(saved.contains("DelayOn(DelayOn_1,Local:1:I.Data.0,PartsIn);"));

    testing::RoundTripProject again;
    open(again, folder.filePath(u"saved.V5X"_s));
    EXPECT_EQ(rungTextsOf(again.sim), QStringList{u"DelayOn(DelayOn_1,Local:1:I.Data.0,PartsIn,0,0.0);"_s});
    EXPECT_TRUE(recordsOf(again.sim, u"DelayOn_1"_s).contains(u"PartsIn=PartsIn"_s))
        << recordsOf(again.sim, u"DelayOn_1"_s).join(u' ').toStdString();
}

// GoBit typed as the operand of the BOOL input Start: the instance record
// holds the tag's name and the member is an alias of it. The instance is
// saved whole with GoBit's value, plain and decorated alike, and the call
// binds Start to GoBit again after a reopen.
TEST_F(AOISave, AnInputBoundToATagIsSavedWholeWithThatTagsValue)
{
    expectNoWriterProblems();
    testing::RoundTripProject p;
    open(p, savingFixture(u"delayon.V5X"_s));
    for (ProgRow &row : p.sim.ProgData)
        if (row[progfield::RungText].startsWith(u"DelayOn"))
            row[progfield::RungText] = u"DelayOn(DelayOn_1,GoBit,PartsIn,0,0.0);"_s;
    for (auto &row : p.sim.AOIProps)
        if (row[aoi::propfield::Instance] == u"DelayOn_1" && row[aoi::propfield::Member] == u"Start")
            row[aoi::propfield::Value] = u"GoBit"_s;
    QString goBit = u"GoBit"_s;
    SetSymbol(p.sim.Tags.Symbols, goBit, u"DelayOn_1.Start"_s);

    const QByteArray saved = save(p, u"saved.V5X"_s);
    const QString tag = tagElementOf(saved, u"DelayOn_1"_s);
    // EnableIn (bit 0) and Start (bit 2) set, as GoBit is 1.
    EXPECT_TRUE(tag.contains(u"<Data>05 00 00 00"_s)) << tag.toStdString();
    EXPECT_TRUE(tag.contains(u"<DataValueMember Name=\"Start\" DataType=\"BOOL\" Value=\"1\"/>"_s))
        << tag.toStdString();
    EXPECT_TRUE(saved.contains("DelayOn(DelayOn_1,GoBit,PartsIn);"));
    // The staged rows of the image stay in the state after the save, the
    // bound input with its tag's value, then one empty row.
    QStringList staged;
    for (const AOIParRow &row : p.sim.Imaged.UDTParData)
        staged << row[aoi::propfield::Instance] + u'.' + row[aoi::propfield::Member] + u'=' + row[aoi::propfield::Value];
    EXPECT_EQ(staged.join(u' '), u"DelayOn_1.=0 DelayOn_1.EnableIn=1 DelayOn_1.EnableOut=0 DelayOn_1.Start=1 DelayOn_1.Done=0 "
                                    u"DelayOn_1.Level=0.0 .="_s) << staged.join(u' ').toStdString();

    testing::RoundTripProject again;
    open(again, folder.filePath(u"saved.V5X"_s));
    EXPECT_EQ(rungTextsOf(again.sim), QStringList{u"DelayOn(DelayOn_1,GoBit,PartsIn,0,0.0);"_s});
    EXPECT_EQ(FindBaseTag(again.sim.Tags.Symbols, u"DelayOn_1.Start"_s), u"GoBit");
}

// Motor had Speed and Run (DINTs); it is edited as Apply stores it: Run
// renamed Running, a member Count (DINT[2]) added. M1's rows are still
// those of the old type.
TEST_F(AOISave, ATagOfAnEditedTypeIsSavedAsTheTypeIsNow)
{
    expectNoWriterProblems();
    testing::RoundTripProject p;
    open(p, savingFixture(u"motortype.V5X"_s));
    UDTTable &udts = p.sim.Types.UDTData;
    std::size_t header = 0;
    for (std::size_t i = 1; i < udts.size(); ++i)
        if (udts[i][udtfield::Name] == u"Motor")
            header = i;
    ASSERT_NE(header, 0u);
    ASSERT_EQ(udts[header + 2][udtfield::MemberName], u"Run");
    udts[header + 2][udtfield::MemberName] = u"Running"_s;
    UDTRow count = udts[header + 2];
    count[udtfield::MemberName] = u"Count"_s;
    count[udtfield::Dimensions] = u"2"_s;
    udts.insert(udts.begin() + std::ptrdiff_t(header + 3), count);

    const QByteArray saved = save(p, u"saved.V5X"_s);
    const QString tag = tagElementOf(saved, u"M1"_s);
    EXPECT_TRUE(tag.contains(u"<Data>05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00</Data>"_s)) << tag.toStdString();
    EXPECT_TRUE(tag.contains(u"<DataValueMember Name=\"Speed\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"5\"/>"_s));
    EXPECT_TRUE(tag.contains(u"<DataValueMember Name=\"Running\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"_s));
    EXPECT_TRUE(tag.contains(u"<ArrayMember Name=\"Count\" DataType=\"DINT\" Dimensions=\"2\""_s)) << tag.toStdString();
    EXPECT_FALSE(tag.contains(u"\"Run\""_s)) << "a member the type no longer has";

    // Written again as it was read: the same bytes.
    testing::RoundTripProject again;
    open(again, folder.filePath(u"saved.V5X"_s));
    EXPECT_EQ(save(again, u"again.V5X"_s), saved);
}

// A project without data types keeps its empty section, and a save of what
// a save wrote gives the same bytes; so does the instruction section once
// its only definition is deleted.
TEST_F(AOISave, AnUnchangedSaveGivesTheSameBytes)
{
    testing::RoundTripProject p;
    open(p, savingFixture(u"delayon.V5X"_s));
    const QByteArray first = save(p, u"first.V5X"_s);
    EXPECT_TRUE(first.contains("<DataTypes/>")) << "an empty section stays one empty element";
    testing::RoundTripProject again;
    open(again, folder.filePath(u"first.V5X"_s));
    EXPECT_EQ(save(again, u"second.V5X"_s), first);

    testing::RoundTripProject spare;
    open(spare, savingFixture(u"spare.V5X"_s));
    TypeTables &t = spare.sim.Types;
    for (auto remove : {DelFromAOIDefns, DelFromAOIParams, DelFromAOITags, DelFromAOIRouts})
        remove(t, u"Spare"_s);
    EXPECT_TRUE(save(spare, u"none.V5X"_s).contains("<AddOnInstructionDefinitions/>"));
}

} // namespace
} // namespace varnholt
