// The find and replace support of the Edit Tags grid: where the overlay
// lies per column, and what a replaced cell stores through the editors'
// checks and commits.
#include "simulator/aoi/edit/editfind.h"

#include "editfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using namespace editfixture;

namespace {

// Checks where the find overlay lies over a grid cell and what a replacement in that cell stores.
// The first test only computes: editFindOverlayFor gets column, text, colour and position and
// returns a placement or nothing. The others work on the Motor tables and pass ReplaceInCell a row
// number, that row's cells with one text replaced, and a last text that must not be blank. The
// session does not follow a commit by itself, so the tests run PrepareAOI before they look up a
// renamed row or read a changed cell.
TEST(EditFindOverlay, PlacementAndTextPerColumn)
{
    struct Case {
        const char *label;
        int column;
        QString cell;
        int back;
        bool shown;
        QString text;
        int left, width, shownBack;
        bool enable;
    };
    // The cell lies at 1000, 300 and is 3000 wide. The overlay is set in by 45, which gives 1045,
    // 345 and a width of 2955; in the name column it is set in by 225, giving 1225 and 2775. Both
    // end at the cell's right edge, 4000. A colour of 0 comes out as white, and any other is kept.
    const std::vector<Case> cases{
        {"name past its indentation and expander", col::Name, "        Speed", 0, true, "Speed", 1225, 2775, kWhite, true},
        {"data type as shown", col::DataType, "DINT[4]", kWhite, true, "DINT[4]", 1045, 2955, kWhite, false},
        {"a read-only cell keeps its grey", col::DataType, "BOOL", kGrey, true, "BOOL", 1045, 2955, kGrey, false},
        {"description lines", col::Description, "Drive\nfast", 0, true, "Drive\r\nfast", 1045, 2955, kWhite, false},
        {"usage: no overlay", col::Usage, "Input", 0, false, {}, 0, 0, 0, false},
        {"style: no overlay", col::Style, "Hex", 0, false, {}, 0, 0, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        const auto o = editFindOverlayFor(k.column, k.cell, k.back, 1000, 300, 3000);
        // Usage and style give no overlay at all, not one of zero size. The zeros in those two
        // cases are never compared.
        ASSERT_EQ(o.has_value(), k.shown);
        if (!o)
            continue;
        EXPECT_EQ(o->text, k.text);
        EXPECT_EQ(o->left, k.left);
        EXPECT_EQ(o->top, 345);
        EXPECT_EQ(o->width, k.width);
        EXPECT_EQ(o->back, k.shownBack);
        EXPECT_EQ(o->enable, k.enable);
    }
}

class ReplaceInCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillMotor(sim.Types);
        session.NameComingIn = QStringLiteral("Motor");
        (void)PrepareAOI(sim.Types, session);
    }
    // Row numbers start at 1, so 0 can stand for a missing row. ADD_FAILURE is used because the
    // fatal ASSERT macros work only in functions that return void.
    int rowOf(const char *name) const
    {
        for (std::size_t i = 0; i < session.rows.size(); ++i)
            if (session.rows[i].name() == QLatin1String(name))
                return int(i) + 1;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // The row's cells with one of them replaced.
    RowCells replaced(const char *row, int column, const QString &text) const
    {
        // Takes the row number back to an index and copies the cells, so the session still shows
        // the old text when ReplaceInCell runs.
        RowCells cells = session.rows[std::size_t(rowOf(row) - 1)].text;
        cells[std::size_t(column)] = text;
        return cells;
    }
    // Points into the table, so the tests ask again after each commit instead of keeping the
    // result.
    const AOIParRow *par(const char *name) const
    {
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Motor" && sim.Types.AOIPars[i][parfield::Name] == QLatin1String(name))
                return &sim.Types.AOIPars[i];
        return nullptr;
    }

    Simulator sim;
    EditSession session;
};

TEST_F(ReplaceInCellTest, ANameIsRenamedAndANameAnotherEntryHoldsIsRefused)
{
    const int speed = rowOf("Speed");
    // The replacement text still has the name column's indentation; the entry is nevertheless
    // stored as Rate.
    const CellCommit renamed =
        ReplaceInCell(sim, session, speed, col::Name, replaced("Speed", col::Name, "    Rate"), "Speed");
    EXPECT_TRUE(renamed.stored) << renamed.message.toStdString();
    EXPECT_NE(par("Rate"), nullptr);
    EXPECT_EQ(par("Speed"), nullptr);

    (void)PrepareAOI(sim.Types, session);
    const AOIParTable before = sim.Types.AOIPars;
    // Ratio already belongs to another parameter, so the rename is refused with a message and both
    // entries remain.
    const CellCommit clash =
        ReplaceInCell(sim, session, rowOf("Rate"), col::Name, replaced("Rate", col::Name, "    Ratio"), "Rate");
    EXPECT_FALSE(clash.stored);
    EXPECT_FALSE(clash.message.isEmpty());
    EXPECT_EQ(sim.Types.AOIPars.size(), before.size());
    EXPECT_NE(par("Ratio"), nullptr) << "the other entry stays as it was";
    EXPECT_NE(par("Rate"), nullptr);
}

TEST_F(ReplaceInCellTest, ADataTypeTakesTheStyleOfItsBaseType)
{
    struct Case {
        const char *type;
        const char *style;
    };
    // Each round starts from the type the one before has stored: DINT to SINT, to REAL, and back
    // to DINT. The last case matters for the refusal below, which expects to find DINT untouched.
    for (const Case &k : {Case{"SINT", "Decimal"}, Case{"REAL", "Float"}, Case{"DINT", "Decimal"}}) {
        SCOPED_TRACE(k.type);
        (void)PrepareAOI(sim.Types, session);
        const int speed = rowOf("Speed");
        const CellCommit c = ReplaceInCell(sim, session, speed, col::DataType,
                                           replaced("Speed", col::DataType, QLatin1String(k.type)), "DINT");
        EXPECT_TRUE(c.stored) << c.message.toStdString();
        ASSERT_NE(par("Speed"), nullptr);
        EXPECT_EQ((*par("Speed"))[parfield::DataType], QLatin1String(k.type));
        EXPECT_EQ((*par("Speed"))[parfield::Radix], QLatin1String(k.style));
    }
    // A type an Input cannot take is refused with the editor's message.
    (void)PrepareAOI(sim.Types, session);
    const CellCommit refused = ReplaceInCell(sim, session, rowOf("Speed"), col::DataType,
                                             replaced("Speed", col::DataType, "MotorCfg"), "DINT");
    EXPECT_FALSE(refused.stored);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ((*par("Speed"))[parfield::DataType], "DINT");
}

TEST_F(ReplaceInCellTest, ADescriptionStoresTheMembersOwnTextAndABlankOverlayNothing)
{
    const int speed = rowOf("Speed");
    // The cell shows the instruction's description ("Drive") in front: only
    // the member's own part is stored, so the next fill shows "Drive" once.
    ASSERT_EQ(session.rows[std::size_t(speed - 1)].text[col::Description], "Drive Set point");
    // "Drive Set speed" starts with the instruction's "Drive", so that part is cut off and "Set
    // speed" is stored.
    const CellCommit c = ReplaceInCell(sim, session, speed, col::Description,
                                       replaced("Speed", col::Description, "Drive Set speed"), "point");
    EXPECT_TRUE(c.stored) << c.message.toStdString();
    EXPECT_EQ((*par("Speed"))[parfield::Description], "Set speed");
    (void)PrepareAOI(sim.Types, session);
    EXPECT_EQ(session.rows[std::size_t(rowOf("Speed") - 1)].text[col::Description], "Drive Set speed");
    // A replacement that reached into the instruction's part leaves a text
    // without it in front, which is stored whole.
    const CellCommit whole = ReplaceInCell(sim, session, speed, col::Description,
                                           replaced("Speed", col::Description, "Set pace"), "Drive");
    EXPECT_TRUE(whole.stored) << whole.message.toStdString();
    EXPECT_EQ((*par("Speed"))[parfield::Description], "Set pace");

    const AOIParTable before = sim.Types.AOIPars;
    const CellCommit blank =
        ReplaceInCell(sim, session, speed, col::Name, replaced("Speed", col::Name, "    Other"), "   ");
    // A blank last argument stores nothing and gives no message, unlike a refusal, which explains
    // itself.
    EXPECT_FALSE(blank.stored);
    EXPECT_TRUE(blank.message.isEmpty());
    EXPECT_EQ(sim.Types.AOIPars, before);
    // Hex would be a valid style for Speed, but the style column has no overlay, so nothing can be
    // replaced there.
    const CellCommit style =
        ReplaceInCell(sim, session, speed, col::Style, replaced("Speed", col::Style, "Hex"), "Decimal");
    EXPECT_FALSE(style.stored);
    EXPECT_EQ(sim.Types.AOIPars, before);
}

} // namespace
