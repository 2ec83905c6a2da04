// The fill of the Edit Tags grid: one row per parameter and local tag, the
// cells, marks, pictures and colours of each, the instruction description,
// the marks written back and the row PrepareAOI makes current.

#include "editfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using namespace editfixture;

namespace {

// Fills the grid of the instruction Motor from the fixture's tables and checks what the session
// and those tables hold afterwards. Each test builds its own Simulator and EditSession, and sets
// NameComingIn before PrepareAOI, which makes the rows, the sort state and the current row from
// it. Lookups by name then read single rows, and rowColours works out the backgrounds from a row's
// facts. Opening a row or sorting comes after the fill, because both work on the rows it left in
// the session.
struct FillCase {
    const char *name;
    const char *usage, *dataType, *style, *mark, *picture;
    // Kept apart from nameGrey because the two can differ: an array or InOut parameter has a grey
    // Style beside white name cells, while EnableIn is grey in both.
    bool styleGrey;
    bool nameGrey; // Name, Usage and Data Type
};

class FillTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTable, CellsMarkPictureAndColours)
{
    Simulator sim;
    fillMotor(sim.Types);
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    const FillCase &c = GetParam();
    const EditGridRow *row = rowNamed(s, QString::fromLatin1(c.name));
    // Stops the case here when the member has no row, since the checks below dereference the
    // pointer.
    ASSERT_NE(row, nullptr);
    // A level 1 name is indented by four blanks, so Speed shows as "    Speed"; the Key cell
    // checked further down holds the bare "Speed".
    EXPECT_EQ(row->text[col::Name], QStringLiteral("    ") + QString::fromLatin1(c.name));
    EXPECT_EQ(row->text[col::Usage], QString::fromLatin1(c.usage));
    EXPECT_EQ(row->text[col::DataType], QString::fromLatin1(c.dataType));
    EXPECT_EQ(row->text[col::Style], QString::fromLatin1(c.style));
    EXPECT_EQ(row->text[col::Mark], QString::fromLatin1(c.mark));
    EXPECT_EQ(row->picture, QString::fromLatin1(c.picture));
    EXPECT_EQ(row->text[col::Key], QString::fromLatin1(c.name));
    const auto colours = rowColours(factsOf(*row));
    EXPECT_EQ(colours[col::Fixed], kSilver);
    EXPECT_EQ(colours[col::Style], c.styleGrey ? kGrey : kWhite);
    for (int k : {col::Name, col::Usage, col::DataType})
        EXPECT_EQ(colours[std::size_t(k)], c.nameGrey ? kGrey : kWhite) << "column " << k;
    EXPECT_EQ(colours[col::Description], kWhite);
    EXPECT_EQ(colours[col::Filler], kGrey);
}

// Mark and picture go together: integers, arrays and structures expect "1C" with a picture, BOOL
// and REAL "1N" without one. The member's name becomes the test's suffix, and gtest wants suffixes
// unique, so a second case for the same member needs another name generator.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillTable,
    ::testing::Values(
        FillCase{"EnableIn", "Input", "BOOL", "Decimal", "1N", "", true, true},
        FillCase{"Speed", "Input", "DINT", "Decimal", "1C", "PLUSW", false, false},
        // A parameter array has no style of its own; a local tag's
        // style is that of its elements.
        FillCase{"Arr", "Input", "DINT[4]", "Decimal", "1C", "PLUSW", true, false},
        FillCase{"Counts", "Local", "DINT[4]", "", "1C", "PLUSW", false, false},
        FillCase{"Ratio", "Input", "REAL", "Float", "1N", "", false, false},
        FillCase{"Run", "Local", "BOOL", "", "1N", "", false, false},
        FillCase{"Flags", "Output", "SINT", "Hex", "1C", "PLUSW", false, false},
        FillCase{"T1", "InOut", "TIMER", "", "1C", "PLUSW", true, false},
        FillCase{"Cube", "InOut", "Pt[2,2,2]", "", "1C", "PLUSW", true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The Description cell shows the instruction's description, a blank and the
// member's own; EnableIn and EnableOut the system's texts, even with a
// description of their own; without an instruction description the member's
// own alone. The record keeps the member's own.
TEST(AOIEditFill, DescriptionShowsTheInstructionsThenTheMembersOwn)
{
    Simulator sim;
    fillMotor(sim.Types);
    // Gives EnableIn a description of its own before the fill, so that the system's text is seen
    // to win over it and not merely to fill an empty cell.
    for (auto &par : sim.Types.AOIPars)
        if (par[parfield::Name] == u"EnableIn")
            par[parfield::Description] = QStringLiteral("Runs the motor");
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(rowNamed(s, QStringLiteral("Speed"))->text[col::Description], u"Drive Set point");
    EXPECT_EQ(rowNamed(s, QStringLiteral("Speed"))->storedDescription, u"Set point");
    EXPECT_EQ(rowNamed(s, QStringLiteral("Arr"))->text[col::Description], u"Drive ") << "an empty one: D and a blank";
    EXPECT_EQ(rowNamed(s, QStringLiteral("Arr"))->storedDescription, u"");
    EXPECT_EQ(rowNamed(s, QStringLiteral("EnableIn"))->text[col::Description],
              u"Enable Input - System Defined Parameter");
    EXPECT_EQ(rowNamed(s, QStringLiteral("EnableOut"))->text[col::Description],
              u"Enable Output - System Defined Parameter");
    // A second fill shows the same text, the instruction's once.
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(rowNamed(s, QStringLiteral("Speed"))->text[col::Description], u"Drive Set point");
    // The table must keep the member's own text. Were the joined text written back, the second
    // fill would put "Drive " in front of it once more.
    EXPECT_EQ(sim.Types.AOIPars[3][parfield::Description], u"Set point");

    // Entry 1 is Motor's definition. With its description empty the joining blank goes too: Speed
    // shows "Set point" without a leading blank, and Arr an empty cell.
    sim.Types.AOIDefns[1][defnfield::Description].clear();
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(rowNamed(s, QStringLiteral("Speed"))->text[col::Description], u"Set point");
    EXPECT_EQ(rowNamed(s, QStringLiteral("Arr"))->text[col::Description], u"");
}

TEST(AOIEditFill, HiddenCellsHoldTheStoredDefaultAndNoFillerText)
{
    Simulator sim;
    fillMotor(sim.Types);
    // Set ahead of PrepareAOI, as the Default cells take their text during the fill. The indexes
    // depend on the order of the fixture's rows and shift if one is inserted before them.
    sim.Types.AOIPars[3][parfield::Value] = QStringLiteral("1500"); // Speed
    sim.Types.AOITags[2][aoitagfield::Value] = QStringLiteral("1");    // Run
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(rowNamed(s, QStringLiteral("Speed"))->text[col::Default], u"1500");
    EXPECT_EQ(rowNamed(s, QStringLiteral("Run"))->text[col::Default], u"1");
    for (const EditGridRow &r : s.rows) {
        EXPECT_TRUE(r.text[col::Filler].isEmpty()) << r.name().toStdString();
        EXPECT_TRUE(r.text[col::Fixed].isEmpty());
    }
}

TEST(AOIEditFill, EachItemOnceInNameOrderWithMarksWrittenBack)
{
    Simulator sim;
    fillMotor(sim.Types);
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    QStringList names;
    for (const EditGridRow &r : s.rows)
        names << r.name();
    // Parameters and local tags form one sorted list: the local tag Counts stands between the
    // parameters Arr and EnableIn.
    EXPECT_EQ(names, (QStringList{"Arr", "Cfg", "Counts", "Cube", "EnableIn", "EnableOut", "Flags", "Loc", "Ratio",
                                  "Run", "Speed", "T1", "V"}));
    // SortOnColumn later compares against this state, which is why a first click on Name reverses
    // the order.
    EXPECT_EQ(s.SortCol, col::Name);
    EXPECT_EQ(s.SortOrder, 1);
    EXPECT_EQ(sim.Types.AOIPars[3][parfield::Mark], u"1C"); // Speed
    EXPECT_EQ(sim.Types.AOIPars[5][parfield::Mark], u"1N"); // Ratio
    EXPECT_EQ(sim.Types.AOITags[1][aoitagfield::Mark], u"1C"); // Counts
    EXPECT_EQ(sim.Types.AOITags[2][aoitagfield::Mark], u"1N"); // Run
    EXPECT_EQ(sim.Types.AOITags[4][aoitagfield::Mark], u"");   // a member's row of Loc is no item
}

TEST(AOIEditPrepare, UnknownInstructionGivesAnEmptyReadOnlyGrid)
{
    Simulator sim;
    fillMotor(sim.Types);
    EditSession s;
    // Motor is prepared first so that the unknown name has rows and an index to clear; on a fresh
    // session the checks would prove less.
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(s.AOIIndex, 1);
    s.NameComingIn = QStringLiteral("Gone");
    (void)PrepareAOI(sim.Types, s);
    EXPECT_EQ(s.AOIIndex, 0);
    EXPECT_TRUE(s.rows.empty());
    EXPECT_TRUE(s.readOnly());
    EXPECT_FALSE(cellEditable(RowFacts{}, col::Name, s.readOnly()));
    // The same default facts give grey or white by the read-only flag alone.
    EXPECT_EQ(rowColours(RowFacts{}, true)[col::Name], kGrey);
    EXPECT_EQ(rowColours(RowFacts{}, false)[col::Name], kWhite);
}

TEST(AOIEditPrepare, ClickedOnTagPicksTheRowByTrimmedExactName)
{
    Simulator sim;
    fillMotor(sim.Types);
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    struct Case {
        const char *clicked;
        const char *expected; // nullptr: row 1
    };
    for (const Case c : {Case{"  Speed ", "Speed"}, Case{"speed", nullptr}, Case{"", nullptr},
                         Case{"Nothing", nullptr}, Case{"Counts", "Counts"}}) {
        s.ClickedOnTag = QString::fromLatin1(c.clicked);
        // Both flags are raised before every call, so that finding them false shows that
        // PrepareAOI resets them.
        s.Editing = s.NewRowPending = true;
        const int row = PrepareAOI(sim.Types, s);
        // Row numbers count from 1. "  Speed " is trimmed and returns 11, Speed's place in name
        // order; "speed" differs in case and falls back to 1.
        EXPECT_EQ(row, c.expected ? gridRowOf(s, QString::fromLatin1(c.expected)) : 1) << c.clicked;
        EXPECT_EQ(s.ClickedOnTag, QString::fromLatin1(c.clicked));
        EXPECT_FALSE(s.Editing);
        EXPECT_FALSE(s.NewRowPending);
        // EditRow goes to 1 even when the returned row is another, such as 11 for Speed.
        EXPECT_EQ(s.EditRow, 1);
    }
}

TEST(AOIEditSort, OrdersCarryOpenRowsAndRepeatReverses)
{
    Simulator sim;
    fillMotor(sim.Types);
    EditSession s;
    s.NameComingIn = QStringLiteral("Motor");
    (void)PrepareAOI(sim.Types, s);
    // Open Speed: its 32 bits travel with it.
    ASSERT_TRUE(toggleRow(sim.Types, s, gridRowOf(s, QStringLiteral("Speed"))).opened);
    // Level 1 only, so that the 32 bit rows of the opened Speed stay out of the order being
    // compared.
    const auto firstNames = [&s] {
        QStringList names;
        for (const EditGridRow &r : s.rows)
            if (r.level == 1)
                names << r.name();
        return names;
    };
    // gridRowOf counts from 1 and rows from 0, so rows[at] is already the row below Speed and must
    // be Speed.0, with Speed.31 at rows[at + 31].
    const auto speedBitsFollow = [&s] {
        const int at = gridRowOf(s, QStringLiteral("Speed"));
        for (int b = 0; b < 32; ++b)
            if (s.rows[std::size_t(at + b)].name() != QStringLiteral("Speed.%1").arg(b))
                return false;
        return true;
    };
    // SortOnColumn takes its column from MouseCol. The column already sorted on flips SortOrder, 1
    // to 2 and back to 1; another column starts at 1 again.
    s.MouseCol = col::Name;
    SortOnColumn(s); // the fill sorted on Name already: now descending
    EXPECT_EQ(s.SortOrder, 2);
    EXPECT_EQ(firstNames().front(), u"V");
    EXPECT_TRUE(speedBitsFollow());
    SortOnColumn(s);
    EXPECT_EQ(s.SortOrder, 1);
    EXPECT_EQ(firstNames().front(), u"Arr");
    s.MouseCol = col::Usage;
    SortOnColumn(s);
    EXPECT_EQ(s.SortOrder, 1);
    EXPECT_EQ(s.SortCol, col::Usage);
    const QStringList byUsage = firstNames();
    // Rows of equal usage keep their previous order, so this relies on the names having just been
    // put back in ascending order.
    EXPECT_EQ(byUsage.first(), u"Cfg"); // InOut first, in the order the names left them
    EXPECT_EQ(byUsage.last(), u"Flags"); // Output, the last usage
    EXPECT_TRUE(speedBitsFollow());
    s.MouseCol = col::DataType;
    SortOnColumn(s);
    EXPECT_EQ(s.SortOrder, 1);
    EXPECT_EQ(firstNames().first(), u"EnableIn"); // BOOL first
    EXPECT_TRUE(speedBitsFollow());
}

} // namespace
