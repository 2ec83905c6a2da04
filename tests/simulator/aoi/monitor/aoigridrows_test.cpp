/*
 * Checks how the monitor grid opens and closes its rows, which form a tree kept as one flat vector
 * in session.grid.rows. The fixture fills a simulator, lets PrepareAOI build the level 1 rows for
 * a chosen context, and then opens rows by path through toggleRow, which puts the children
 * directly below their parent. Tests read a subtree back by its position and compare its cells,
 * while expectTreeInvariant checks the whole vector. A child row can be found only after its
 * parent has been opened, so the order of the toggles matters. Two further tests check the
 * dispatch by level and type and the sort keys without any grid.
 */
#include "monitorfixture.h"

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/monitor/aoigridrows.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/tags/definition/membertables.h"

#include <gtest/gtest.h>

#include <random>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

// Mixer of the monitor fixture, with what the row families need besides:
// DINT[2,3], BOOL[4] and COUNTER[3] parameters, a parameter of the data
// type Box (the last type of UDTData: a CONTROL, a DINT[4] and a BOOL), a
// parameter of the instruction type Valve (Input, Output and InOut
// parameters), a DINT[128,256] parameter (one element more than an array
// is given) and the largest arrays: DINT[32767] and BOOL[7,31,151].
void addFamilies(Simulator &sim)
{
    auto &t = sim.Types;
    t.AOIPars.pop_back(); // the spare row goes back at the end
    using monitorfixture::par;
    t.AOIPars.push_back(par(QStringLiteral("Grid"), QStringLiteral("DINT"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Decimal"), QStringLiteral("2 3"), QStringLiteral("grid")));
    t.AOIPars.push_back(par(QStringLiteral("Flags"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Decimal"), QStringLiteral("4")));
    t.AOIPars.push_back(par(QStringLiteral("Cnts"), QStringLiteral("COUNTER"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Hex"), QStringLiteral("3")));
    t.AOIPars.push_back(par(QStringLiteral("U"), QStringLiteral("Box"), QStringLiteral("Input"), QString(), QString(),
                            QString(), QStringLiteral("box")));
    t.AOIPars.push_back(par(QStringLiteral("V"), QStringLiteral("Valve"), QStringLiteral("Input"), QString(), QString()));
    t.AOIPars.push_back(par(QStringLiteral("Huge"), QStringLiteral("DINT"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Decimal"), QStringLiteral("128 256")));
    t.AOIPars.push_back(par(QStringLiteral("Line"), QStringLiteral("DINT"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Decimal"), QStringLiteral("32767"), QStringLiteral("line")));
    // 7 * 31 * 151 is 32767, the same element count as Line, so the limit is reached once with one
    // dimension and once with three.
    t.AOIPars.push_back(par(QStringLiteral("Cube"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("0"),
                            QStringLiteral("Decimal"), QStringLiteral("7 31 151"), QStringLiteral("cube")));
    for (auto [name, type, usage, value] :
         {std::tuple{"Open", "BOOL", "Input", "1"}, std::tuple{"Pos", "DINT", "Output", "12"},
          std::tuple{"Ref", "DINT", "InOut", "0"}}) {
        AOIParRow r = par(QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(usage),
                          QString::fromLatin1(value), QString(), QString(), QStringLiteral("valve ") + QLatin1String(name));
        // The Owner cell is what sets these rows apart from Mixer's parameters, since both stand
        // in the same table.
        r[parfield::Owner] = QStringLiteral("Valve");
        t.AOIPars.push_back(r);
    }
    t.AOIPars.push_back({});
    // Inserting at the second position moves every later row down by one, so no row index taken
    // before this line may be used after it.
    t.AOIPars.insert(t.AOIPars.begin() + 1,
                     par(QStringLiteral("Vs"), QStringLiteral("Valve"), QStringLiteral("Input"), QString(), QString(),
                         QStringLiteral("2")));
    // Valve's local tag Hold, a TIMER whose member rows follow it.
    t.AOITags.pop_back();
    t.AOITags.push_back(monitorfixture::tag(QStringLiteral("Valve"), QStringLiteral("Hold"), QStringLiteral("TIMER"),
                                            QString(), QString()));
    // The member rows have an empty owner and belong to Hold by their position alone. They must
    // follow it directly, before the spare row is put back.
    for (const char *m : {"PRE", "ACC", "EN", "TT", "DN"})
        t.AOITags.push_back(monitorfixture::tag(QString(), QString::fromLatin1(m), QStringLiteral("DINT"), QStringLiteral("0")));
    t.AOITags.push_back({});

    UDTRow box{};
    box[udtfield::Name] = QStringLiteral("Box");
    t.UDTData.push_back(box);
    // The members belong to Box because they follow its header row. Dimensions "0" means no array,
    // so Ctl is shown as CONTROL, while "4" turns Arr into DINT[4].
    for (auto [name, type, dims, radix] : {std::tuple{"Ctl", "CONTROL", "0", ""}, std::tuple{"Arr", "DINT", "4", "Hex"},
                                           std::tuple{"Ok", "BOOL", "0", ""}}) {
        UDTRow m{};
        m[udtfield::MemberName] = QString::fromLatin1(name);
        m[udtfield::DataType] = QString::fromLatin1(type);
        m[udtfield::Dimensions] = QString::fromLatin1(dims);
        m[udtfield::Radix] = QString::fromLatin1(radix);
        m[udtfield::MemberDescription] = QStringLiteral("the ") + QLatin1String(name);
        t.UDTData.push_back(m);
    }
}

class GridRowsTest : public ::testing::Test {
protected:
    // The order of these steps matters: addFamilies takes off the spare rows that fillMixer leaves
    // at the table ends, and the name must be set before fill builds the rows for it.
    GridRowsTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        addFamilies(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        fill(Context::Definition);
    }
    // Selects the context first, because PrepareAOI builds the rows for whatever is selected. The
    // new rows start closed, so a test that changes context has to open its rows again.
    void fill(Context c)
    {
        monitorfixture::select(sim, c);
        (void)PrepareAOI(sim, session, values);
    }
    // Returns the row number counted from 1, the form toggleRow takes, so the row at index 0 gives
    // 1. A missing path records a failure without ending the test and gives 0, which is no row
    // number.
    int rowOf(const QString &path) const
    {
        const auto &rows = session.grid.rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].path == path)
                return int(i) + 1;
        ADD_FAILURE() << "no row " << path.toStdString();
        return 0;
    }
    // The reference points into the grid's vector, so it must not be kept across a toggle or a
    // fill, which add, remove or replace rows.
    const MonitorRow &at(const QString &path) const { return session.grid.rows[std::size_t(rowOf(path) - 1)]; }
    ToggleOutcome toggle(const QString &path) { return toggleRow(sim, session, values, rowOf(path)); }
    // The rows directly below path, as far as its subtree goes.
    std::vector<MonitorRow> childrenOf(const QString &path) const
    {
        // The range starts one past the parent: for a parent at index 4 with two rows below it,
        // rows 5 and 6 are returned. Grandchildren are included when a child is open. The rows are
        // copies, so they outlive later toggles.
        const std::size_t index = std::size_t(rowOf(path) - 1);
        const auto &rows = session.grid.rows;
        const std::size_t n = subtreeSize(rows, index);
        return {rows.begin() + std::ptrdiff_t(index + 1), rows.begin() + std::ptrdiff_t(index + 1 + n)};
    }
    QStringList childPaths(const QString &path) const
    {
        QStringList out;
        for (const MonitorRow &r : childrenOf(path))
            out << r.path;
        return out;
    }

    // Members are constructed in the order they are declared, and values is given sim in the
    // constructor, so sim has to stay first.
    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
};

// Children sit directly below their parent one level deeper, every closed
// row is followed by no deeper row, and the derived cells agree with the data.
void expectTreeInvariant(const std::vector<MonitorRow> &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MonitorRow &r = rows[i];
        SCOPED_TRACE(r.path.toStdString());
        if (i > 0) {
            // Going down the list, the level may rise by one at most but may fall by any amount,
            // as when a level 4 bit is followed by the next level 1 parameter.
            EXPECT_LE(r.level, rows[i - 1].level + 1);
        } else {
            EXPECT_EQ(r.level, 1);
        }
        // In a flat list, a child shows itself only as a deeper row directly below. The check runs
        // one way: a closed row may have none, while an open row without children is accepted.
        const bool hasChildBelow = i + 1 < rows.size() && rows[i + 1].level > r.level;
        if (!r.open) {
            EXPECT_FALSE(hasChildBelow);
        }
        // The name, mark and picture are worked out again on a copy, so a row whose open flag or
        // level changed without its cells being renewed is caught.
        MonitorRow derived = r;
        deriveTreeCells(derived);
        EXPECT_EQ(derived.text[col::Name], r.text[col::Name]);
        EXPECT_EQ(derived.text[col::Mark], r.text[col::Mark]);
        EXPECT_EQ(derived.picture, r.picture);
    }
}

TEST(MonitorDispatch, ChoosesTheBuilderByLevelAndType)
{
    using aoi::ExpanderKind;
    struct Case {
        int level;
        const char *type;
        const char *usage;
        ExpanderKind kind;
        int bits;
        const char *members;
    };
    // The table marks how deep each kind goes: arrays open down to level 3, whole numbers into
    // bits down to level 4, structures down to level 3. Type names are matched by case, so "dint"
    // is not taken for DINT and is treated as a structure.
    const Case cases[] = {
        {1, "DINT[2,3]", "Input", ExpanderKind::Array, 0, ""},
        {2, "DINT[4]", "", ExpanderKind::Array, 0, ""},
        {3, "TIMER[2]", "", ExpanderKind::Array, 0, ""},
        {4, "DINT[4]", "", ExpanderKind::None, 0, ""},
        {1, "SINT", "Input", ExpanderKind::Bits, 8, ""},
        {2, "INT", "", ExpanderKind::Bits, 16, ""},
        {4, "DINT", "", ExpanderKind::Bits, 32, ""},
        {1, "dint", "Input", ExpanderKind::Structure, 0, ""},
        {1, "TIMER", "InOut", ExpanderKind::Members, 0, "TIMER"},
        {2, "COUNTER", "", ExpanderKind::Members, 0, "COUNTER"},
        {3, "CONTROL", "", ExpanderKind::None, 0, ""},
        {1, "Tank", "Local", ExpanderKind::Structure, 0, ""},
        {3, "Tank", "", ExpanderKind::Structure, 0, ""},
        {4, "Tank", "", ExpanderKind::None, 0, ""},
        {5, "DINT", "", ExpanderKind::None, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.type);
        aoi::RowCells cells;
        cells.name = QStringLiteral("    X");
        cells.dataType = QString::fromLatin1(c.type);
        cells.usage = QString::fromLatin1(c.usage);
        const aoi::Dispatch d = aoi::dispatchRow(aoi::GridKind::Monitor, c.level, cells);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.bits, c.bits);
        // A null members pointer is turned into a null string, which Qt compares as equal to the
        // empty string in the table.
        EXPECT_EQ(d.members ? d.members->type.toString() : QString(), QString::fromLatin1(c.members));
    }
    // BOOL and REAL have nothing below them, so they must stay leaves at each of the five levels.
    for (int level = 1; level <= 5; ++level)
        for (const char *type : {"BOOL", "REAL"}) {
            aoi::RowCells cells;
            cells.dataType = QString::fromLatin1(type);
            EXPECT_EQ(aoi::dispatchRow(aoi::GridKind::Monitor, level, cells).kind, ExpanderKind::None)
                << level << " " << type;
        }
}

// The expected cells of one row. The mark is the level digit followed by C for a closed row that
// can open, or by O for an open row and also for a leaf, so "2O" with an empty picture is a leaf
// at level 2.
struct Golden {
    const char *name; // Name cell with its indent
    const char *mark;
    const char *picture;
    const char *key;
    const char *value;
    const char *type;
    const char *style;
};

void expectRows(const std::vector<MonitorRow> &rows, std::initializer_list<Golden> expected)
{
    // A failed size check returns from this helper before any row is indexed, but the calling test
    // goes on.
    ASSERT_EQ(rows.size(), expected.size());
    std::size_t i = 0;
    for (const Golden &g : expected) {
        const MonitorRow &r = rows[i++];
        SCOPED_TRACE(g.name);
        EXPECT_EQ(r.text[col::Name], QString::fromLatin1(g.name));
        EXPECT_EQ(r.text[col::Mark], QString::fromLatin1(g.mark));
        EXPECT_EQ(r.picture, QString::fromLatin1(g.picture));
        EXPECT_EQ(r.text[col::StoredName], QString::fromLatin1(g.key));
        EXPECT_EQ(r.text[col::Value], QString::fromLatin1(g.value));
        EXPECT_EQ(r.text[col::DataType], QString::fromLatin1(g.type));
        EXPECT_EQ(r.text[col::Style], QString::fromLatin1(g.style));
    }
}

TEST(MonitorSortKeys, KeepTheExamplesOfTheGrid)
{
    // Subscripts are padded to five digits and bit numbers to two, so that comparing text gives
    // number order: "[3]" would sort after "[10]", but "[00003]" sorts before "[00010]". Blanks
    // after commas are dropped, and member names such as PRE stay as they are.
    const std::pair<const char *, const char *> cases[] = {
        {"Arr Arr[3]", "Arr Arr[00003]"},
        {"Arr Arr[1, 2]", "Arr Arr[00001,00002]"},
        {"Arr Arr[10,0,7]", "Arr Arr[00010,00000,00007]"},
        {"Arr Arr[3] Arr[3].5", "Arr Arr[00003] Arr[00003].05"},
        {"T T.PRE", "T T.PRE"},
        {"T T[3].PRE", "T T[00003].PRE"},
        {"D D.5", "D D.05"},
        {"Count Count.31", "Count Count.31"},
        {"Speed", "Speed"},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(aoi::MakeMemberSortKey(QString::fromLatin1(text)), QString::fromLatin1(key)) << text;
}

TEST_F(GridRowsTest, BitsOfAnElementKeyByTheArrayAndTheElement)
{
    // The element row does not exist until the array is open, so the two toggles cannot be
    // swapped.
    ASSERT_TRUE(toggle(QStringLiteral("Grid")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("Grid[1,2]")).opened);
    const auto bits = childrenOf(QStringLiteral("Grid[1,2]"));
    ASSERT_EQ(bits.size(), 32u);
    // Names are indented by four blanks per level, so this level 3 row starts with twelve.
    EXPECT_EQ(bits[5].text[col::Name], QStringLiteral("            Grid[1,2].5"));
    // The key of a bit lists the array, the element and then the bit, each padded. That makes bit
    // 5 sort as .05, ahead of .10.
    EXPECT_EQ(bits[5].text[col::StoredName], QStringLiteral("Grid Grid[00001,00002] Grid[00001,00002].05"));
    EXPECT_EQ(bits[5].text[col::Mark], QStringLiteral("3O"));
}

TEST_F(GridRowsTest, ArraysOpenIntoTheirElementsInRowMajorOrder)
{
    ASSERT_TRUE(toggle(QStringLiteral("Grid")).opened);
    EXPECT_EQ(at(QStringLiteral("Grid")).text[col::Mark], QStringLiteral("1O"));
    EXPECT_EQ(at(QStringLiteral("Grid")).picture, QStringLiteral("MINUSD"));
    // The last subscript runs fastest: [0,0], [0,1], [0,2], then [1,0], which gives 2 * 3 = 6
    // rows. The picture carries the indent as a number, 8 at level 2, and turns from PLUS to MINUS
    // when the row is open.
    expectRows(childrenOf(QStringLiteral("Grid")),
               {{"        Grid[0,0]", "2C", "PLUS8D", "Grid Grid[00000,00000]", "0", "DINT", "Decimal"},
                {"        Grid[0,1]", "2C", "PLUS8D", "Grid Grid[00000,00001]", "0", "DINT", "Decimal"},
                {"        Grid[0,2]", "2C", "PLUS8D", "Grid Grid[00000,00002]", "0", "DINT", "Decimal"},
                {"        Grid[1,0]", "2C", "PLUS8D", "Grid Grid[00001,00000]", "0", "DINT", "Decimal"},
                {"        Grid[1,1]", "2C", "PLUS8D", "Grid Grid[00001,00001]", "0", "DINT", "Decimal"},
                {"        Grid[1,2]", "2C", "PLUS8D", "Grid Grid[00001,00002]", "0", "DINT", "Decimal"}});
    EXPECT_EQ(childrenOf(QStringLiteral("Grid")).front().text[col::Description], QStringLiteral("Pump control grid"))
        << "an element row repeats its array's cell";

    ASSERT_TRUE(toggle(QStringLiteral("Flags")).opened);
    expectRows(childrenOf(QStringLiteral("Flags")),
               {{"        Flags[0]", "2O", "", "Flags Flags[00000]", "0", "BOOL", "Decimal"},
                {"        Flags[1]", "2O", "", "Flags Flags[00001]", "0", "BOOL", "Decimal"},
                {"        Flags[2]", "2O", "", "Flags Flags[00002]", "0", "BOOL", "Decimal"},
                {"        Flags[3]", "2O", "", "Flags Flags[00003]", "0", "BOOL", "Decimal"}});
    // A BOOL element has nothing to open, so the toggle reports that nothing happened and the tree
    // must still hold.
    EXPECT_FALSE(toggle(QStringLiteral("Flags[2]")).toggled);
    expectTreeInvariant(session.grid.rows);
}

TEST_F(GridRowsTest, TimerArrayElementsOpenIntoLevelThreeMembers)
{
    ASSERT_TRUE(toggle(QStringLiteral("Tmr")).opened);
    expectRows(childrenOf(QStringLiteral("Tmr")),
               {{"        Tmr[0]", "2C", "PLUS8D", "Tmr Tmr[00000]", "{...}", "TIMER", ""},
                {"        Tmr[1]", "2C", "PLUS8D", "Tmr Tmr[00001]", "{...}", "TIMER", ""}});
    EXPECT_EQ(childrenOf(QStringLiteral("Tmr")).front().text[col::ForceMask], QStringLiteral("{...}"));
    ASSERT_TRUE(toggle(QStringLiteral("Tmr[1]")).opened);
    // A member's key is the array name followed by the member's full path, with no separate part
    // for the element, unlike the key of an element's bit. PRE and ACC are DINT and can open
    // again, while the BOOL members are leaves.
    expectRows(childrenOf(QStringLiteral("Tmr[1]")),
               {{"            Tmr[1].PRE", "3C", "PLUS12D", "Tmr Tmr[00001].PRE", "200", "DINT", "Decimal"},
                {"            Tmr[1].ACC", "3C", "PLUS12D", "Tmr Tmr[00001].ACC", "9", "DINT", "Decimal"},
                {"            Tmr[1].EN", "3O", "", "Tmr Tmr[00001].EN", "0", "BOOL", "Decimal"},
                {"            Tmr[1].TT", "3O", "", "Tmr Tmr[00001].TT", "0", "BOOL", "Decimal"},
                {"            Tmr[1].DN", "3O", "", "Tmr Tmr[00001].DN", "0", "BOOL", "Decimal"}});
    // A DINT member opens into its bits at level 4.
    ASSERT_TRUE(toggle(QStringLiteral("Tmr[1].PRE")).opened);
    const auto bits = childrenOf(QStringLiteral("Tmr[1].PRE"));
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits[3].text[col::Name], QStringLiteral("                Tmr[1].PRE.3"));
    EXPECT_EQ(bits[3].text[col::Value], QStringLiteral("1")); // 200 = 2#1100_1000
    EXPECT_EQ(bits[3].text[col::Mark], QStringLiteral("4O"));
    EXPECT_EQ(bits[3].text[col::StoredName], QStringLiteral("Tmr Tmr[00001].PRE.03"));
    expectTreeInvariant(session.grid.rows);
}

TEST_F(GridRowsTest, CounterElementsAndControlMembersKeyByTheirBase)
{
    ASSERT_TRUE(toggle(QStringLiteral("Cnts")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("Cnts[2]")).opened);
    const auto members = childrenOf(QStringLiteral("Cnts[2]"));
    // The first and the last of the seven members are checked below, which pins both ends of the
    // list.
    ASSERT_EQ(members.size(), 7u);
    EXPECT_EQ(members[0].text[col::Name], QStringLiteral("            Cnts[2].PRE"));
    EXPECT_EQ(members[0].text[col::StoredName], QStringLiteral("Cnts Cnts[00002].PRE"));
    EXPECT_EQ(members[0].text[col::Style], QStringLiteral("Decimal")); // whatever the array's own style
    EXPECT_EQ(members[6].path, QStringLiteral("Cnts[2].UN"));

    ASSERT_TRUE(toggle(QStringLiteral("U")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("U.Ctl")).opened);
    const auto ctl = childrenOf(QStringLiteral("U.Ctl"));
    ASSERT_EQ(ctl.size(), 10u);
    // Without a subscript the base of the key is the whole path of the opened row, here U.Ctl and
    // not U.
    EXPECT_EQ(ctl[0].text[col::StoredName], QStringLiteral("U.Ctl U.Ctl.LEN"));
    EXPECT_EQ(ctl[9].path, QStringLiteral("U.Ctl.FD"));
    EXPECT_EQ(ctl[9].text[col::Mark], QStringLiteral("3O"));
    expectTreeInvariant(session.grid.rows);
}

TEST_F(GridRowsTest, AnInOutCounterCarriesItsBindingDown)
{
    ASSERT_TRUE(toggle(QStringLiteral("Cnt")).opened);
    auto members = childrenOf(QStringLiteral("Cnt"));
    ASSERT_EQ(members.size(), 7u);
    // In the definition an InOut parameter is bound to no tag, so there is no value to read and
    // the binding stays empty.
    EXPECT_EQ(members[0].text[col::Value], QStringLiteral("??"));
    EXPECT_EQ(members[0].text[col::Style], QStringLiteral("Decimal"));
    EXPECT_EQ(members[0].text[col::StoredName], QStringLiteral("Cnt Cnt.PRE"));
    EXPECT_TRUE(members[0].text[col::Binding].isEmpty());
    // The bits of a value that has no meaning here read "??".
    ASSERT_TRUE(toggle(QStringLiteral("Cnt.ACC")).opened);
    EXPECT_EQ(childrenOf(QStringLiteral("Cnt.ACC"))[5].text[col::Value], QStringLiteral("??"));

    // The live value is set before the rows are built and opened, so it is in place whichever of
    // these steps reads it.
    values.live[QStringLiteral("C5.PRE")] = QStringLiteral("75");
    fill(Context::Mix1);
    ASSERT_TRUE(toggle(QStringLiteral("Cnt")).opened);
    // The earlier copy still holds the rows of the definition context, so the list has to be
    // fetched again.
    members = childrenOf(QStringLiteral("Cnt"));
    EXPECT_EQ(members[0].text[col::Binding], QStringLiteral("C5.PRE"));
    EXPECT_EQ(members[0].text[col::Value], QStringLiteral("75"));
    EXPECT_EQ(members[0].text[col::Style], QStringLiteral("Decimal"));
    ASSERT_TRUE(toggle(QStringLiteral("Cnt.PRE")).opened);
    // The binding grows along with the path: Cnt is bound to C5, its member to C5.PRE, and bit 3
    // of that member to C5.PRE.3.
    EXPECT_EQ(childrenOf(QStringLiteral("Cnt.PRE"))[3].text[col::Binding], QStringLiteral("C5.PRE.3"));
    EXPECT_EQ(childrenOf(QStringLiteral("Cnt.PRE"))[3].text[col::Value], QStringLiteral("1")); // 75 = 2#1001011
}

TEST_F(GridRowsTest, BitsAreReadFromTheShownValue)
{
    struct Case {
        const char *type;
        const char *value;
        const char *bits; // bit 0 first
    };
    // Bits follow two's complement at the width of the type and are written lowest first. SINT
    // -128 is 2#1000_0000, so its single 1 comes last in the string. The last case shows that a
    // 16# prefix and underscores are read as well.
    const Case cases[] = {
        {"SINT", "-1", "11111111"},
        {"SINT", "-128", "00000001"},
        {"INT", "-32768", "0000000000000001"},
        {"DINT", "-2147483648", "00000000000000000000000000000001"},
        {"DINT", "5", "10100000000000000000000000000000"},
        {"DINT", "16#0000_0005", "10100000000000000000000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // The parent row is made by hand and replaces the whole grid, so the bits can depend on
        // nothing but the cells set here, and the row to toggle is number 1.
        MonitorRow parent;
        parent.path = QStringLiteral("X");
        parent.itemUsage = QStringLiteral("Input");
        parent.opens = true;
        parent.text[col::DataType] = QString::fromLatin1(c.type);
        parent.text[col::Value] = QString::fromLatin1(c.value);
        parent.text[col::Description] = QStringLiteral("d");
        deriveTreeCells(parent);
        session.grid.rows = {parent};
        ASSERT_TRUE(toggleRow(sim, session, values, 1).opened);
        QString bits;
        // Row 0 is the parent, so the bits start at index 1 and rows[2] below is bit 1, whose key
        // ends in .01.
        for (std::size_t i = 1; i < session.grid.rows.size(); ++i)
            bits += session.grid.rows[i].text[col::Value];
        EXPECT_EQ(bits, QString::fromLatin1(c.bits));
        const MonitorRow &last = session.grid.rows.back();
        EXPECT_EQ(last.text[col::Mark], QStringLiteral("2O"));
        EXPECT_EQ(last.text[col::DataType], QStringLiteral("BOOL"));
        EXPECT_EQ(last.text[col::Description], QStringLiteral("d"));
        EXPECT_EQ(session.grid.rows[2].text[col::StoredName], QStringLiteral("X X.01"));
    }
    for (const char *value : {"??", "abc", "4294967295"}) {
        MonitorRow parent;
        parent.path = QStringLiteral("X");
        parent.opens = true;
        parent.text[col::DataType] = QStringLiteral("DINT");
        parent.text[col::Value] = QString::fromLatin1(value);
        session.grid.rows = {parent};
        ASSERT_TRUE(toggleRow(sim, session, values, 1).opened);
        for (std::size_t i = 1; i < session.grid.rows.size(); ++i)
            EXPECT_EQ(session.grid.rows[i].text[col::Value], QStringLiteral("??")) << value;
    }
}

TEST_F(GridRowsTest, LocalTagMembersComeFromTheirStoredRowsInEachContext)
{
    ASSERT_TRUE(toggle(QStringLiteral("Rec")).opened);
    // The members are REAL and BOOL, so both are leaves, and their values are those stored with
    // the definition.
    expectRows(childrenOf(QStringLiteral("Rec")),
               {{"        Rec.Level", "2O", "", "Rec Rec.Level", "2.5", "REAL", "Float"},
                {"        Rec.Alarm", "2O", "", "Rec Rec.Alarm", "1", "BOOL", "Decimal"}});
    // The opened row's cell (the instruction's description and a blank) and
    // the member's own, empty here.
    EXPECT_EQ(childrenOf(QStringLiteral("Rec"))[0].text[col::Description], QStringLiteral("Pump control "));

    // In an instance the members show the definition's values too (Mix1
    // holds 7.25 of its own for the scan), each member once.
    fill(Context::Mix1);
    ASSERT_TRUE(toggle(QStringLiteral("Rec")).opened);
    // Comparing the whole list of paths also catches a member listed twice, which a check of
    // single rows would miss.
    EXPECT_EQ(childPaths(QStringLiteral("Rec")), (QStringList{"Rec.Level", "Rec.Alarm"}));
    EXPECT_EQ(childrenOf(QStringLiteral("Rec"))[0].text[col::Value], QStringLiteral("2.5"));
    EXPECT_EQ(childrenOf(QStringLiteral("Rec"))[1].text[col::Value], QStringLiteral("1"));
}

TEST_F(GridRowsTest, TypeMembersComeFromOneSourceEach)
{
    // An instruction type: its Input and Output parameters, never an InOut.
    ASSERT_TRUE(toggle(QStringLiteral("V")).opened);
    // Ref, the InOut parameter, is missing from the list. In the definition context the values are
    // the ones given to Valve's own parameters, 1 and 12.
    expectRows(childrenOf(QStringLiteral("V")),
               {{"        V.Open", "2O", "", "V V.Open", "1", "BOOL", "Decimal"},
                {"        V.Pos", "2C", "PLUS8D", "V V.Pos", "12", "DINT", "Decimal"}});
    // The opened row's cell ("Pump control " for V, which has none of its
    // own), a blank, the member's description.
    EXPECT_EQ(childrenOf(QStringLiteral("V"))[1].text[col::Description], QStringLiteral("Pump control  valve Pos"));

    // Below level 2 an instruction type lists its local tags, then its parameters.
    ASSERT_TRUE(toggle(QStringLiteral("Vs")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("Vs[1]")).opened);
    EXPECT_EQ(childPaths(QStringLiteral("Vs[1]")), (QStringList{"Vs[1].Hold", "Vs[1].Open", "Vs[1].Pos"}));
    // A TIMER at level 3 has no member rows of its own: a leaf, no picture.
    EXPECT_EQ(childrenOf(QStringLiteral("Vs[1]"))[0].text[col::Mark], QStringLiteral("3O"));
    EXPECT_EQ(childrenOf(QStringLiteral("Vs[1]"))[0].picture, QString());
    EXPECT_EQ(childrenOf(QStringLiteral("Vs[1]"))[0].text[col::Value], QStringLiteral("{...}"));

    // The last data type of UDTData, every member once; a member array keeps its dimensions.
    ASSERT_TRUE(toggle(QStringLiteral("U")).opened);
    // The radix of a member becomes its style: Hex is kept for Arr, the BOOL without one shows
    // Decimal, and the CONTROL shows none.
    expectRows(childrenOf(QStringLiteral("U")),
               {{"        U.Ctl", "2C", "PLUS8D", "U U.Ctl", "{...}", "CONTROL", ""},
                {"        U.Arr", "2C", "PLUS8D", "U U.Arr", "{...}", "DINT[4]", "Hex"},
                {"        U.Ok", "2O", "", "U U.Ok", "", "BOOL", "Decimal"}});
    ASSERT_TRUE(toggle(QStringLiteral("U.Arr")).opened);
    EXPECT_EQ(childPaths(QStringLiteral("U.Arr")),
              (QStringList{"U.Arr[0]", "U.Arr[1]", "U.Arr[2]", "U.Arr[3]"}));
    // The elements of a member array are at level 3, which leaves level 4 for their bits, the
    // deepest rows these tests open.
    EXPECT_EQ(childrenOf(QStringLiteral("U.Arr"))[0].text[col::Mark], QStringLiteral("3C"));
    ASSERT_TRUE(toggle(QStringLiteral("U.Arr[3]")).opened);
    EXPECT_EQ(childrenOf(QStringLiteral("U.Arr[3]")).size(), 32u);
    EXPECT_EQ(childrenOf(QStringLiteral("U.Arr[3]"))[0].text[col::Mark], QStringLiteral("4O"));

    // In an instance the members read the instance's values.
    values.live[QStringLiteral("Mix1.V.Pos")] = QStringLiteral("33");
    fill(Context::Mix1);
    ASSERT_TRUE(toggle(QStringLiteral("V")).opened);
    EXPECT_EQ(childrenOf(QStringLiteral("V"))[1].text[col::Value], QStringLiteral("33"));
    expectTreeInvariant(session.grid.rows);
}

// The largest arrays a parameter or local tag is given, in one and in three
// dimensions, open whole in subscript order with their values.
TEST_F(GridRowsTest, TheLargestArraysOpenWhole)
{
    struct Case {
        const char *name, *first, *last, *mark, *type, *key;
    } cases[] = {
        {"Line", "Line[0]", "Line[32766]", "2C", "DINT", "Line Line[32766]"},
        {"Cube", "Cube[0,0,0]", "Cube[6,30,150]", "2O", "BOOL", "Cube Cube[00006,00030,00150]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, because Line is still open when Cube is opened.
        const std::size_t before = session.grid.rows.size();
        const ToggleOutcome o = toggle(QString::fromLatin1(c.name));
        ASSERT_TRUE(o.opened) << o.refusal.toStdString();
        EXPECT_EQ(o.inserted, 32767u);
        EXPECT_EQ(session.grid.rows.size(), before + 32767);
        const std::vector<MonitorRow> rows = childrenOf(QString::fromLatin1(c.name));
        ASSERT_EQ(rows.size(), 32767u);
        // Only the two end rows are compared cell by cell; the count above covers the rows between
        // them.
        for (const MonitorRow *r : {&rows.front(), &rows.back()}) {
            EXPECT_EQ(r->text[col::Mark], QLatin1String(c.mark));
            EXPECT_EQ(r->text[col::DataType], QLatin1String(c.type));
            EXPECT_EQ(r->text[col::Value], QStringLiteral("0"));
            EXPECT_EQ(r->text[col::Style], QStringLiteral("Decimal"));
            EXPECT_EQ(r->text[col::Description], at(QString::fromLatin1(c.name)).text[col::Description]);
        }
        EXPECT_EQ(rows.front().text[col::Name], QString(8, u' ') + QLatin1String(c.first));
        EXPECT_EQ(rows.back().text[col::Name], QString(8, u' ') + QLatin1String(c.last));
        EXPECT_EQ(rows.back().text[col::StoredName], aoi::MakeMemberSortKey(QString::fromLatin1(c.key)));
    }
    // The bits of the last element have to go in between Line's rows and the rows that follow,
    // while both large arrays are open.
    ASSERT_TRUE(toggle(QStringLiteral("Line[32766]")).opened);
    const std::vector<MonitorRow> bits = childrenOf(QStringLiteral("Line[32766]"));
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits.back().text[col::Name], QString(12, u' ') + QStringLiteral("Line[32766].31"));
    expectTreeInvariant(session.grid.rows);
}

TEST_F(GridRowsTest, TooLargeOrMalformedArraysAreRefusedAndInsertNothing)
{
    const std::size_t before = session.grid.rows.size();
    // Each dimension of Huge is allowed by itself. It is the product, 128 * 256 = 32768, that goes
    // one over the limit, and this gives a different message from a malformed dimension.
    const ToggleOutcome huge = toggle(QStringLiteral("Huge"));
    EXPECT_FALSE(huge.toggled);
    EXPECT_EQ(huge.refusal.toStdString(),
              "Huge cannot be opened: its 32768 elements are more than the 32767 an array parameter or local tag is "
              "given, the most rows one opening lists.");
    EXPECT_EQ(session.grid.rows.size(), before);
    // A refused opening must leave the mark closed, or the row would claim children that are not
    // there.
    EXPECT_EQ(at(QStringLiteral("Huge")).text[col::Mark], QStringLiteral("1C"));

    // One dimension that is not a number, one above 32767 and one below 0. They are written
    // straight into the type cell of a row made by hand, so no table row is needed for them.
    for (const char *dims : {"2,x", "40000", "-1"}) {
        MonitorRow parent;
        parent.path = QStringLiteral("A");
        parent.opens = true;
        parent.text[col::DataType] = QStringLiteral("DINT[") + QLatin1String(dims) + u']';
        deriveTreeCells(parent);
        session.grid.rows = {parent};
        const ToggleOutcome o = toggleRow(sim, session, values, 1);
        EXPECT_FALSE(o.toggled) << dims;
        EXPECT_TRUE(o.refusal.contains(QStringLiteral("not a whole number from 0 to 32767"))) << o.refusal.toStdString();
        EXPECT_EQ(session.grid.rows.size(), 1u);
    }
}

TEST_F(GridRowsTest, ClosingRemovesExactlyTheSubtreeAndReopensFresh)
{
    const std::size_t before = session.grid.rows.size();
    // rowOf counts from 1, so its result used as an index names the row after Tmr. That row must
    // directly follow Tmr again once the subtree has gone.
    const QString next = session.grid.rows[std::size_t(rowOf(QStringLiteral("Tmr")))].path;
    ASSERT_TRUE(toggle(QStringLiteral("Tmr")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("Tmr[0]")).opened);
    ASSERT_TRUE(toggle(QStringLiteral("Tmr[0].ACC")).opened);
    expectTreeInvariant(session.grid.rows);
    // Two elements, five members of Tmr[0] and the 32 bits of its ACC make 39 new rows. Closing
    // Tmr has to take away all 39, not just its two direct children.
    EXPECT_EQ(session.grid.rows.size(), before + 2 + 5 + 32);

    const ToggleOutcome closed = toggle(QStringLiteral("Tmr"));
    EXPECT_EQ(closed.removed, 2u + 5u + 32u);
    EXPECT_EQ(session.grid.rows.size(), before);
    EXPECT_EQ(session.grid.rows[std::size_t(rowOf(QStringLiteral("Tmr")))].path, next);
    EXPECT_EQ(at(QStringLiteral("Tmr")).text[col::Mark], QStringLiteral("1C"));
    EXPECT_EQ(at(QStringLiteral("Tmr")).picture, QStringLiteral("PLUSD"));

    ASSERT_TRUE(toggle(QStringLiteral("Tmr")).opened);
    EXPECT_EQ(childPaths(QStringLiteral("Tmr")), (QStringList{"Tmr[0]", "Tmr[1]"}));
    // Tmr[0] was open when Tmr was closed. Its open state went with the removed rows, so it comes
    // back closed.
    EXPECT_FALSE(at(QStringLiteral("Tmr[0]")).open);
    expectTreeInvariant(session.grid.rows);

    // A sort lists the open rows by their own names: indented deeper, they
    // go last in a descending sort, and closing Tmr then removes none.
    session.ClickedCol = col::Name;
    SortOnColumn(session); // the same column again: descending
    const auto &rows = session.grid.rows;
    EXPECT_EQ(rows[rows.size() - 2].path, QStringLiteral("Tmr[1]"));
    EXPECT_EQ(rows.back().path, QStringLiteral("Tmr[0]"));
    // The subtree is found by position, as the deeper rows directly below. After the sort no such
    // row follows Tmr, so it closes with nothing removed.
    const ToggleOutcome closedAfterSort = toggle(QStringLiteral("Tmr"));
    EXPECT_TRUE(closedAfterSort.toggled);
    EXPECT_EQ(closedAfterSort.removed, 0u);
}

TEST_F(GridRowsTest, ARandomSequenceOfTogglesKeepsTheTreeWhole)
{
    // The fixed seed repeats the same run with a given standard library. The distribution may be
    // implemented differently elsewhere, so the picks can differ between platforms.
    std::mt19937 random(122);
    for (int step = 0; step < 300; ++step) {
        auto &rows = session.grid.rows;
        std::vector<int> candidates;
        // Huge is left out because opening it is refused, which would fail the check that each
        // toggle takes effect. Rows that earlier steps inserted are candidates too.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].opens && rows[i].path != u"Huge")
                candidates.push_back(int(i) + 1);
        // This has to come before the pick: with no candidates, size() - 1 would wrap round to a
        // huge upper bound.
        ASSERT_FALSE(candidates.empty());
        const int pick = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
        // Read before the toggle, which changes this flag and may move the rows in memory.
        const bool wasOpen = rows[std::size_t(pick - 1)].open;
        const ToggleOutcome o = toggleRow(sim, session, values, pick);
        SCOPED_TRACE(step);
        EXPECT_TRUE(o.toggled);
        EXPECT_EQ(o.opened, !wasOpen);
        expectTreeInvariant(session.grid.rows);
        // Stops at the first step that fails, since later steps would start from a broken tree and
        // bury the first failure under more of the same.
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
