// The commits of the Edit Tags grid's cells: only the edited field
// changes, the rest comes from the stored entry; a refusal stores nothing;
// the open views follow an accepted change only.

#include "editfixture.h"

#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/members/memberentry.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;

namespace {

// Commits single cells of the Motor instruction and checks what reaches the tables and which views
// are told. Each test calls one of the commit functions with the simulator, the session and,
// mostly, a RecordingViews, then reads the entry back through stored and not from the grid. The
// returned CellCommit separates three outcomes: stored and changed, stored but unchanged, and
// refused with a message. The views are optional, and the tests that do not look at them leave
// them out.
struct RecordingViews : EditCommitViews {
    int marks = 0, definitions = 0;
    QStringList properties;
    void markDefinitionChanged() override { ++marks; }
    void RefreshPropertiesDialog(const QString &oldName, const QString &newName) override
    {
        // Both names go into one string, so that comparing the list checks old name, new name,
        // order and number of calls at once. A rename reads Speed>Velocity.
        properties << oldName + u'>' + newName;
    }
    void RefreshDefinitionEditor() override { ++definitions; }
};

class EditCommitTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tables are filled and adjusted before PrepareAOI runs, so that the session's rows
        // are built from the final values.
        editfixture::fillMotor(sim.Types);
        // The stored flags and a member description the grid shows behind
        // the instruction's "Drive".
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Name] == u"Speed") {
                // Required and Visible are set to different values on purpose. A new parameter
                // starts with both true, so a commit that reset the flags instead of keeping them
                // would show up in Visible.
                sim.Types.AOIPars[i][parfield::Required] = QStringLiteral("true");
                sim.Types.AOIPars[i][parfield::Visible] = QStringLiteral("false");
                sim.Types.AOIPars[i][parfield::Value] = QStringLiteral("7");
            }
        session.NameComingIn = QStringLiteral("Motor");
        (void)PrepareAOI(sim.Types, session);
    }
    // Reads the tables anew on each call, so a result taken before a commit does not follow it. A
    // name that is not there comes back with found false.
    aoi::MemberFill stored(const QString &name) const
    {
        return aoi::FillFromTables(sim.Types, QStringLiteral("Motor"), name);
    }
    // Hands out a copy, which a test may alter without touching the session. The name has to be
    // one of the grid's rows.
    RowCells cellsOf(const QString &name) const { return editfixture::rowNamed(session, name)->text; }

    Simulator sim;
    EditSession session;
    RecordingViews views;
};

TEST_F(EditCommitTest, RenameKeepsEveryOtherFieldAsStored)
{
    RowCells cells = cellsOf(QStringLiteral("Speed"));
    // What the cells say is not what is stored: the commit must not read it.
    cells[col::Usage] = QStringLiteral("Output");
    cells[col::Default] = QStringLiteral("99");
    // Makes sure the cell really shows the instruction's text in front. The stored description
    // must still be "Set point" after the rename; taking it from the cell would put "Drive" into
    // the member's own text.
    ASSERT_EQ(cells[col::Description], QStringLiteral("Drive Set point"));
    // The typed name has blanks on both sides, and they are dropped: the entry is found as
    // Velocity below.
    const CellCommit c =
        CommitNameCell(sim, session, cells, QStringLiteral("Speed"), QStringLiteral("  Velocity "), &views);
    ASSERT_TRUE(c.stored) << c.message.toStdString();
    EXPECT_TRUE(c.changed);
    EXPECT_FALSE(stored(QStringLiteral("Speed")).found);
    const aoi::MemberFill v = stored(QStringLiteral("Velocity"));
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.usage, QStringLiteral("Input"));
    EXPECT_EQ(v.description, QStringLiteral("Set point"));
    EXPECT_EQ(v.value, QStringLiteral("7"));
    EXPECT_TRUE(v.required);
    EXPECT_FALSE(v.visible);
    EXPECT_TRUE(sim.FileChgd);
    // One accepted commit gives one call to each view, not one for each field that was written
    // again.
    EXPECT_EQ(views.marks, 1);
    EXPECT_EQ(views.properties, QStringList{QStringLiteral("Speed>Velocity")});
    EXPECT_EQ(views.definitions, 1);
}

TEST_F(EditCommitTest, UnchangedAndRefusedStoreNothing)
{
    // A full copy, so that the rows can be compared one by one after all four commits and not just
    // counted.
    const auto before = sim.Types.AOIPars;
    const CellCommit same =
        CommitNameCell(sim, session, cellsOf(QStringLiteral("Speed")), QStringLiteral("Speed"), QStringLiteral("Speed"), &views);
    // Committing the same name counts as stored but not as changed. Callers can so tell a harmless
    // repeat from a refusal, where stored is false and a message is set.
    EXPECT_TRUE(same.stored);
    EXPECT_FALSE(same.changed);
    const CellCommit usage = CommitUsageCell(sim, session, QStringLiteral("Speed"), QStringLiteral("Input"), &views);
    EXPECT_FALSE(usage.changed);
    const CellCommit style = CommitStyleCell(sim, session, QStringLiteral("Flags"), QStringLiteral("Hex"), &views);
    EXPECT_FALSE(style.changed);
    // A TIMER may not be an Input: the rewrite says so and changes nothing.
    const CellCommit refused = CommitUsageCell(sim, session, QStringLiteral("T1"), QStringLiteral("Input"), &views);
    EXPECT_FALSE(refused.stored);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(sim.Types.AOIPars.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(sim.Types.AOIPars[i], before[i]) << "row " << i;
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_EQ(views.marks, 0);
    EXPECT_TRUE(views.properties.isEmpty());
}

TEST_F(EditCommitTest, UsageMovesTheEntryBetweenTheTablesAndBack)
{
    // Local tags are kept in a table of their own, so this commit takes Ratio out of the
    // parameters and puts it among the tags. Its data type has to travel along.
    ASSERT_TRUE(CommitUsageCell(sim, session, QStringLiteral("Ratio"), QStringLiteral("Local"), &views).changed);
    aoi::MemberFill r = stored(QStringLiteral("Ratio"));
    EXPECT_TRUE(r.local);
    EXPECT_EQ(r.dataType, QStringLiteral("REAL"));
    ASSERT_TRUE(CommitUsageCell(sim, session, QStringLiteral("Ratio"), QStringLiteral("Output"), &views).changed);
    r = stored(QStringLiteral("Ratio"));
    EXPECT_FALSE(r.local);
    EXPECT_EQ(r.usage, QStringLiteral("Output"));
    // One mark for each move, so neither direction marks twice although both tables are touched.
    EXPECT_EQ(views.marks, 2);
}

TEST_F(EditCommitTest, ParameterFlagsAfterUsageAndNameCommits)
{
    // A parameter made from a local tag or named on the new-row line starts
    // required and visible; one that only changes usage or type keeps what
    // its Properties set (Speed: Required, not Visible).
    struct Case {
        const char *member, *usage;
        bool required, visible;
    } cases[] = {
        {"Run", "Input", true, true},
        {"Speed", "Output", true, false},
    };
    for (const Case &c : cases) {
        const CellCommit out = CommitUsageCell(sim, session, QString::fromLatin1(c.member),
                                               QString::fromLatin1(c.usage), &views);
        ASSERT_TRUE(out.changed) << c.member << ": " << out.message.toStdString();
        const aoi::MemberFill f = stored(QString::fromLatin1(c.member));
        // Checked for Run above all, which starts as a local tag and must have become a parameter
        // before its flags mean anything.
        EXPECT_FALSE(f.local) << c.member;
        EXPECT_EQ(f.required, c.required) << c.member;
        EXPECT_EQ(f.visible, c.visible) << c.member;
    }
    // A change of type follows the same rule as a change of usage: the flags stay true and false,
    // and are not set back to true and true.
    ASSERT_TRUE(CommitDataTypeCell(sim, session, QStringLiteral("Speed"), QStringLiteral("INT"), &views).changed);
    EXPECT_TRUE(stored(QStringLiteral("Speed")).required);
    EXPECT_FALSE(stored(QStringLiteral("Speed")).visible);

    RowCells cells{};
    cells[col::Usage] = QStringLiteral("Input");
    cells[col::DataType] = QStringLiteral("DINT");
    // An empty old name stands for the new-row line. No entry is stored yet, so usage and data
    // type can only come from the row's cells.
    ASSERT_TRUE(CommitNameCell(sim, session, cells, QString(), QStringLiteral("Limit"), &views).stored);
    const aoi::MemberFill limit = stored(QStringLiteral("Limit"));
    ASSERT_TRUE(limit.found);
    EXPECT_EQ(limit.usage, u"Input");
    EXPECT_TRUE(limit.required);
    EXPECT_TRUE(limit.visible);
}

TEST_F(EditCommitTest, DataTypeTakesTheCatalogueSpellingAndItsStyle)
{
    // The typed text is matched without regard to case, and the catalogue's spelling is stored:
    // real becomes REAL. The style follows the new type and not the old one: Ratio goes from REAL
    // to DINT and gets Decimal, while a structure such as MotorCfg has no style at all.
    struct Case {
        const char *member, *typed, *storedType, *style;
    } cases[] = {
        {"Run", "real", "REAL", "Float"},
        {"Counts", "motorcfg", "MotorCfg", ""},
        {"Ratio", "DINT", "DINT", "Decimal"},
    };
    for (const Case &c : cases) {
        const CellCommit out = CommitDataTypeCell(sim, session, QString::fromLatin1(c.member),
                                                  QString::fromLatin1(c.typed), &views);
        ASSERT_TRUE(out.stored) << c.member << ": " << out.message.toStdString();
        // The commit hands back the spelling it stored, which in the first two cases is not what
        // was typed.
        EXPECT_EQ(out.storedText, QString::fromLatin1(c.storedType)) << c.member;
        const aoi::MemberFill f = stored(QString::fromLatin1(c.member));
        EXPECT_EQ(f.dataType, QString::fromLatin1(c.storedType)) << c.member;
        EXPECT_EQ(f.style, QString::fromLatin1(c.style)) << c.member;
    }
}

TEST_F(EditCommitTest, SameBaseTypeKeepsStyleAndDefault)
{
    // Hex is not the style a DINT gets by itself, which would be Decimal. Finding Hex at the end
    // therefore proves that it was kept and not set again.
    ASSERT_TRUE(CommitStyleCell(sim, session, QStringLiteral("Speed"), QStringLiteral("Hex")).changed);
    const CellCommit out = CommitDataTypeCell(sim, session, QStringLiteral("Speed"), QStringLiteral("DINT"));
    EXPECT_FALSE(out.changed);
    // An array parameter has to be InOut, so the usage changes before the type becomes DINT[4].
    ASSERT_TRUE(CommitUsageCell(sim, session, QStringLiteral("Speed"), QStringLiteral("InOut")).changed);
    // This does count as a change, though the base type is still DINT. Only a new base type
    // replaces the style.
    ASSERT_TRUE(CommitDataTypeCell(sim, session, QStringLiteral("Speed"), QStringLiteral("DINT[4]")).changed);
    const aoi::MemberFill f = stored(QStringLiteral("Speed"));
    EXPECT_EQ(f.dataType, QStringLiteral("DINT[4]"));
    EXPECT_EQ(f.style, QStringLiteral("Hex"));
}

TEST_F(EditCommitTest, NewMemberTakesItsRowsCells)
{
    RowCells cells{};
    cells[col::Usage] = QStringLiteral("Local");
    cells[col::DataType] = QStringLiteral("REAL");
    cells[col::Style] = QStringLiteral("Float");
    const CellCommit c = CommitNameCell(sim, session, cells, QString(), QStringLiteral("Level"), &views);
    ASSERT_TRUE(c.stored) << c.message.toStdString();
    const aoi::MemberFill f = stored(QStringLiteral("Level"));
    ASSERT_TRUE(f.found);
    EXPECT_TRUE(f.local);
    EXPECT_EQ(f.dataType, QStringLiteral("REAL"));
    EXPECT_EQ(f.style, QStringLiteral("Float"));
    // A new member has no old name to report, so the view gets the new name in both places and not
    // an empty one.
    EXPECT_EQ(views.properties, QStringList{QStringLiteral("Level>Level")});
}

TEST_F(EditCommitTest, StyleAndDescriptionPreferTheParameter)
{
    // Motor has a parameter Speed and none local; Run is a local tag only.
    ASSERT_TRUE(CommitDescriptionCell(sim, session, QStringLiteral("Run"), QStringLiteral("line 1\r\nline 2")).changed);
    // Line ends typed as carriage return and line feed are stored as a line feed alone.
    EXPECT_EQ(stored(QStringLiteral("Run")).description, QStringLiteral("line 1\nline 2"));
    // Motor now has Flags both as a parameter and as a local tag, so the commit has to choose
    // between them.
    sim.Types.AOITags.insert(sim.Types.AOITags.end() - 1, editfixture::tag(QStringLiteral("Motor"), QStringLiteral("Flags"),
                                                                         QStringLiteral("DINT")));
    ASSERT_TRUE(CommitStyleCell(sim, session, QStringLiteral("Flags"), QStringLiteral("Binary")).changed);
    for (const AOIParRow &p : sim.Types.AOIPars)
        if (p[parfield::Owner] == u"Motor" && p[parfield::Name] == u"Flags") {
            EXPECT_EQ(p[parfield::Radix], QStringLiteral("Binary"));
        }
    for (const AOITagRow &t : sim.Types.AOITags)
        if (t[aoitagfield::Owner] == u"Motor" && t[aoitagfield::Name] == u"Flags") {
            // The tag of the same name keeps its empty style: the commit stops at the parameter
            // and does not write to both.
            EXPECT_EQ(t[aoitagfield::Radix], QString());
        }
    // An unknown name is refused; a style commit never creates an entry.
    EXPECT_FALSE(CommitStyleCell(sim, session, QStringLiteral("Nobody"), QStringLiteral("Hex")).stored);
}

} // namespace
