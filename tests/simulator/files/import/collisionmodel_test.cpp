// The collision window frame without widgets: what each kind shows when it
// opens, when the instruction window refuses to, Help by page and the row
// keeping of the grids.

#include "simulator/files/import/collisionmodel.h"

#include "tests/simulator/files/import/importfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;

namespace {

// No ladder and no tags: the references are the grid's own concern.
class NoReferences : public CollisionReferences {
public:
    std::vector<CallingRung> callsOf(const QString &) const override { return {}; }
    std::vector<OperandUse> usesOf(const QString &) const override { return {}; }
    TypedTags tagsOfType(const QString &) const override { return {}; }
    QString scopeName(const QString &scope) const override { return scope; }
};

// Both tables hold the same instruction and the same data type, so an opening can be refused only
// for names a test adds or asks for itself. The references are kept empty by NoReferences, which
// leaves the captions, labels and row counts to the subject and the type tables.
class CollisionModel : public ::testing::Test {
protected:
    CollisionModel()
    {
        // The angle brackets are part of the name. Captions and labels have to carry them through
        // exactly as written, so a step that dropped or escaped them would fail the text
        // comparisons below.
        addAOI(t, Side::Import, AOI(u"<b>Valve</b>"_qs, {Par(u"Speed"_qs)}));
        addAOI(t, Side::Project, AOI(u"<b>Valve</b>"_qs, {Par(u"Speed"_qs)}));
        addUDT(t, Side::Import, u"Motor"_qs, {{u"A"_qs}});
        addUDT(t, Side::Project, u"Motor"_qs, {{u"A"_qs}});
    }
    TypeTables t;
    NoReferences refs;
};

TEST_F(CollisionModel, EachKindHasItsCaptionLabelAndOperation)
{
    // In a subject the second entry names the instruction or data type and the fourth a routine or
    // tag inside it. The routine window uses both: its caption ends in <b>Valve</b>_Logic while
    // its label speaks of <b>Valve</b>. The tag window takes Speed for both texts. These two
    // subjects give no operation and still expect Use Existing.
    struct Case {
        CollisionSubject subject;
        QString caption, label, operation;
        int rows;
    } cases[] = {
        {{CollisionKind::DataType, u"Motor"_qs, {}, {}, ImportOperation::Overwrite},
         u"Data Type Name Collision - Motor"_qs, u"Locations where 'Motor' is referenced in project:"_qs,
         u"Overwrite"_qs, 18},
        {{CollisionKind::Routine, u"<b>Valve</b>"_qs, {}, u"<b>Valve</b>_Logic"_qs},
         u"Routine Name Collision - <b>Valve</b>_Logic"_qs,
         u"Locations where '<b>Valve</b>' is called in project:"_qs, u"Use Existing"_qs, 18},
        {{CollisionKind::Tag, u"<b>Valve</b>"_qs, {}, u"Speed"_qs}, u"Tag Name Collision - Speed"_qs,
         u"Locations where 'Speed' is called in project:"_qs, u"Use Existing"_qs, 16},
        {{CollisionKind::AddOnInstruction, u"<b>Valve</b>"_qs, {}, {}, ImportOperation::UseExisting},
         u"Add-On Instruction Name Collision - <b>Valve</b>"_qs,
         u"Locations where '<b>Valve</b>' is referenced in project:"_qs, u"Use Existing"_qs, 28},
    };
    for (const Case &c : cases) {
        const CollisionOpen open = PrepareAOI(t, refs, c.subject);
        // A refused opening ends the whole test here, since the content read below has meaning
        // only after a successful one.
        ASSERT_TRUE(open.ok) << c.caption.toStdString();
        EXPECT_EQ(open.content.caption, c.caption);
        EXPECT_EQ(open.content.referencesLabel, c.label);
        EXPECT_EQ(open.content.operationLabel, c.operation);
        EXPECT_EQ(open.content.properties.gridRows, c.rows);
    }
}

TEST_F(CollisionModel, InstructionWindowNeedsTheInstructionOnBothSides)
{
    // Pump goes into the import's tables only, so the project has nothing to set beside it and the
    // window must give its reason instead of opening.
    addAOI(t, Side::Import, AOI(u"Pump"_qs));
    const CollisionOpen open = PrepareAOI(t, refs, {CollisionKind::AddOnInstruction, u"Pump"_qs, {}, {}});
    EXPECT_FALSE(open.ok);
    EXPECT_EQ(open.why, u"The Add-On Instruction 'Pump' is not in both the project and the file being imported, so "
                        "there is nothing to compare."_qs);
    // An empty name is refused like one that is missing on a side.
    EXPECT_FALSE(PrepareAOI(t, refs, {CollisionKind::AddOnInstruction, {}, {}, {}}).ok);
}

TEST(CollisionPages, HelpFollowsThePageShown)
{
    const QString property = u"ru5000/Component_Name_Collision_Dialog_-_Property_Compare_Tab_Overview.htm"_qs;
    const QString references = u"ru5000/Component_Name_Collision_Dialog_-_Project_References_Tab_Overview.htm"_qs;
    // Tabs are selected by numbers from 1, while page() starts at 0. The tag window has the data
    // comparison as tab 2, which moves its references to tab 3; the data type window has them at
    // tab 2.
    CollisionPages tag(CollisionKind::Tag);
    EXPECT_EQ(tag.page(), 0);
    EXPECT_EQ(tag.helpTopic(), property);
    tag.selectTab(2);
    EXPECT_EQ(tag.helpTopic(), u"ru5000/Tag_Name_Collision_Dialog_-_Data_Compare_Tab_Overview.htm"_qs);
    tag.selectTab(3);
    EXPECT_EQ(tag.helpTopic(), references);
    CollisionPages udt(CollisionKind::DataType);
    udt.selectTab(2);
    EXPECT_EQ(udt.helpTopic(), references);
    udt.selectTab(3); // no such tab: no page shows, Help does nothing
    EXPECT_EQ(udt.page(), -1);
    EXPECT_EQ(udt.helpTopic(), std::nullopt);
}

TEST(CollisionPages, ABlankRowKeepsTheRowLeftLast)
{
    for (CollisionKind kind : {CollisionKind::DataType, CollisionKind::Routine, CollisionKind::AddOnInstruction}) {
        CollisionPages p(kind);
        // Leaving a cell stores its row only when the row has a label. Row 3 is stored here, so a
        // press on blank row 5 or 6 answers 3, and a press on labelled row 2 answers 2.
        p.leaveCell(3, u"Name:"_qs);
        EXPECT_EQ(p.mouseDownRow(5, QString()), 3);
        p.leaveCell(5, QString()); // going back from the blank row keeps row 3
        EXPECT_EQ(p.mouseDownRow(6, QString()), 3);
        EXPECT_EQ(p.mouseDownRow(2, u"Name:"_qs), 2);
    }
    CollisionPages tag(CollisionKind::Tag); // the tag window keeps no rows
    tag.leaveCell(3, u"Name:"_qs);
    EXPECT_EQ(tag.mouseDownRow(5, QString()), 5);
}

TEST(CollisionFrames, OnlyTheDataTypeAndInstructionWindowsChoose)
{
    EXPECT_TRUE(collisionFrame(CollisionKind::DataType).choosesOperation);
    EXPECT_TRUE(collisionFrame(CollisionKind::AddOnInstruction).choosesOperation);
    EXPECT_FALSE(collisionFrame(CollisionKind::Routine).choosesOperation);
    EXPECT_FALSE(collisionFrame(CollisionKind::Tag).choosesOperation);
    EXPECT_EQ(collisionFrame(CollisionKind::DataType).resizeMargin, 42);
    EXPECT_EQ(collisionFrame(CollisionKind::AddOnInstruction).resizeMargin, 40);
    // Three tabs agree with the references being tab 3 of the tag window in the Help test above.
    EXPECT_EQ(collisionFrame(CollisionKind::Tag).tabs.size(), 3u);
}

} // namespace
