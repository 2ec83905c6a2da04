// The parameters grid: the fill of one instance, its sorts, and the member
// rows its expanders open and close.

#include "tests/simulator/aoi/properties/propsfixture.h"

#include "simulator/tags/values/valueaccess.h"

using namespace propsfixture;

namespace {

// Each test fills its own grid from the fixture's project and can see in lookedUp which tag paths
// the fill asked for.
class ParamGridTest : public PropsFixture {
protected:
    // Fills for instance V1 of Valve. With defaults set, the values come from the definition's
    // parameter rows and not from the instance. The grid is returned by value, so a test can sort
    // and open rows without touching the project.
    ParamGrid filled(bool defaults = false)
    {
        FillSource source;
        source.props = &sim.AOIProps;
        source.pars = &sim.Types.AOIPars;
        // Records the path before answering, so lookedUp also shows look-ups that find nothing.
        // The list is not emptied here and grows with each call of filled().
        source.lookUp = [this](const QString &path) {
            lookedUp << path;
            return LookUpVal(sim, path);
        };
        ParamGrid g;
        g.FillParamGrid(source, QStringLiteral("Valve"), QStringLiteral("V1"), defaults);
        return g;
    }
    QString look(const QString &path) { return LookUpVal(sim, path); }

    QStringList lookedUp;
};

TEST_F(ParamGridTest, FillShowsEveryParameterOfTheInstanceWithItsArgumentValueAndState)
{
    const ParamGrid g = filled();
    const struct {
        const char *name, *state, *usage, *argument, *value, *type, *picture;
        bool editable;
    } rows[] = {
        {"EnableIn", "1N", "I", "", "1", "BOOL", "", true},
        {"Speed", "1C", "I", "", "12", "DINT", "PLUSD", true},
        {"Done", "1N", "O", "", "1", "BOOL", "", true},
        {"Level", "1N", "IO", "T1", "2.5", "REAL", "", true},
        {"Spare", "1C", "IO", "<not specified>", "??", "DINT", "PLUSD", false},
        {"Num", "1C", "IO", "<not valid>", "??", "DINT", "PLUSD", false},
        {"Tmr", "1C", "IO", "Tm", "{...}", "TIMER", "PLUSD", false},
        {"Arr", "1C", "I", "", "{...}", "DINT[3]", "PLUSD", false},
        {"Rec", "1C", "I", "", "{...}", "Recipe", "PLUSD", false},
        {"Small", "1C", "I", "", "5", "SINT", "PLUSD", true},
    };
    ASSERT_EQ(g.lastRow(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const PropRow &r = g.row(i + 1);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(r.name, QStringLiteral("    ") + rows[i].name);
        EXPECT_EQ(r.sortKey, rows[i].name);
        EXPECT_EQ(r.fillOrder, QString::number(i + 1));
        EXPECT_EQ(r.state, rows[i].state);
        EXPECT_EQ(r.usage, rows[i].usage);
        EXPECT_EQ(r.argument, rows[i].argument);
        EXPECT_EQ(r.value, rows[i].value);
        EXPECT_EQ(r.dataType, rows[i].type);
        EXPECT_EQ(r.picture, rows[i].picture);
        EXPECT_EQ(r.editable, rows[i].editable);
        EXPECT_EQ(r.description, QString(rows[i].name) + " of the valve");
    }
    EXPECT_FALSE(g.row(1).visible); // hidden EnableIn is listed all the same
    EXPECT_TRUE(g.row(2).visible);
    // The number "5" is no tag: it is never looked up.
    EXPECT_EQ(lookedUp, QStringList{"T1"});
}

TEST_F(ParamGridTest, ANamelessHeaderIsNoParameterAndAValueWithoutStyleShowsPlainly)
{
    // A row that names the instance but no member, placed before the parameters. Inserting it
    // moves EnableIn from index 2 to 3, the row changed below.
    TextRow<23> header;
    header[propfield::Aoi] = "Valve";
    header[propfield::Instance] = "V1";
    sim.AOIProps.insert(sim.AOIProps.begin() + 1, header);
    sim.AOIProps[3][propfield::Radix] = QString(); // EnableIn, BOOL, without a style
    const ParamGrid g = filled();
    // Still ten parameters: the nameless row adds none and does not end the fill early.
    EXPECT_EQ(g.lastRow(), 10);
    EXPECT_EQ(g.row(1).trimmedName(), "EnableIn");
    EXPECT_EQ(g.row(1).value, "1");
}

TEST_F(ParamGridTest, AnInstanceWithoutRowsKeepsOneEmptyRow)
{
    FillSource source;
    source.props = &sim.AOIProps;
    ParamGrid g;
    g.FillParamGrid(source, "Valve", "Nobody", false);
    // The header and one blank row remain, so a grid without parameters still has a row 1.
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_FALSE(g.row(1).isParameter());
    EXPECT_FALSE(g.row(1).editable);
}

TEST_F(ParamGridTest, DefinitionDefaultsComeFromTheInstancesOwnDefinition)
{
    // Pump has a Speed parameter too, so a search by parameter name alone could pick the wrong
    // default; the owner has to match as well.
    const ParamGrid g = filled(true);
    EXPECT_EQ(g.row(rowOf(g, "Speed")).value, "99"); // not Pump's 77
    EXPECT_EQ(g.row(rowOf(g, "Done")).value, "0");
    EXPECT_EQ(g.row(rowOf(g, "Small")).value, "3");
    EXPECT_EQ(g.row(rowOf(g, "EnableIn")).value, ""); // no definition row
    EXPECT_EQ(g.row(rowOf(g, "Level")).value, "??");
    EXPECT_FALSE(g.row(rowOf(g, "Level")).editable);
}

TEST_F(ParamGridTest, SortsByNameBothWaysAndBackToFillOrder)
{
    ParamGrid g = filled();
    auto names = [&] {
        QStringList out;
        for (int r = 1; r <= g.lastRow(); ++r)
            out << g.row(r).trimmedName();
        return out;
    };
    const QStringList fillOrder = names();
    // A fresh SortState sorts by name, ascending. Another press on the same column switches
    // between orders 1 and 2, while a press on a new column starts at 1 again.
    SortState s;
    g.SortParamGrid(s);
    EXPECT_EQ(names(), (QStringList{"Arr", "Done", "EnableIn", "Level", "Num", "Rec", "Small", "Spare", "Speed", "Tmr"}));
    ParamGrid::nextSortOrder(s, col::SortKey);
    EXPECT_EQ(s.order, 2);
    g.SortParamGrid(s);
    EXPECT_EQ(names().first(), "Tmr");
    ParamGrid::nextSortOrder(s, col::SortKey);
    EXPECT_EQ(s.order, 1);
    ParamGrid::nextSortOrder(s, col::DataType);
    EXPECT_EQ(s.column, col::DataType);
    EXPECT_EQ(s.order, 1);
    // Order 3 compares as numbers. The fill order is kept as text, and with ten rows a text
    // comparison would put 10 straight after 1.
    g.SortParamGrid({col::FillOrder, 3});
    EXPECT_EQ(names(), fillOrder);
}

// What an opening should give: the number of rows, the first and last names, and the remaining
// cells of the first inserted row.
struct Opened {
    int rows;
    QString first, last, state, picture, argument, value, type, key;
};

TEST_F(ParamGridTest, EachKindOfRowOpensIntoItsMemberRows)
{
    const struct {
        const char *path; // opened after its parents, each by its own click
        Opened o;
    } cases[] = {
        {"Speed", {32, "Speed.0", "Speed.31", "2O", "", "", "0", "BOOL", "Speed Speed.00"}},
        {"Small", {8, "Small.0", "Small.7", "2O", "", "", "1", "BOOL", "Small Small.00"}},
        {"Tmr", {5, "Tmr.PRE", "Tmr.DN", "2C", "PLUS8D", "Tm.PRE", "500", "DINT", "Tmr Tmr.PRE"}},
        {"Tmr.PRE", {32, "Tmr.PRE.0", "Tmr.PRE.31", "3O", "", "Tm.PRE.0", "0", "BOOL", "Tmr.PRE Tmr.PRE Tmr.PRE.00"}},
        {"Arr", {3, "Arr[0]", "Arr[2]", "2C", "PLUS8D", "", "", "DINT", "Arr Arr[00000]"}},
        {"Arr[1]", {32, "Arr[1].0", "Arr[1].31", "3O", "", "", "", "BOOL", "Arr Arr[00001] Arr[00001].00"}},
        {"Spare", {32, "Spare.0", "Spare.31", "2O", "", "<not specified>", "??", "BOOL", "Spare Spare.00"}},
        {"Num", {32, "Num.0", "Num.31", "2O", "", "<not valid>", "??", "BOOL", "Num Num.00"}},
        {"Rec", {0, "", "", "", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        ParamGrid g = filled();
        // The fill has already looked up T1; clearing leaves only the paths asked for by the
        // openings.
        lookedUp.clear();
        const QString path = c.path;
        // Open every ancestor first.
        QStringList chain{path.section(u'.', 0, 0).section(u'[', 0, 0)};
        // For Tmr.PRE the chain is Tmr, then Tmr.PRE; for Arr[1] it is Arr, then Arr[1]. A
        // top-level path is its own parent and must not be added twice, or the second click would
        // close it again.
        if (path != chain.first())
            chain << path;
        int at = 0;
        for (const QString &step : chain) {
            // The row is searched anew for each step, because a child exists only after its parent
            // was opened.
            at = rowOf(g, step);
            ASSERT_GT(at, 0);
            const int before = g.Rows();
            const ToggleOutcome t = g.toggleRow(at, [this](const QString &p) {
                lookedUp << p;
                return look(p);
            });
            EXPECT_TRUE(t.toggled);
            EXPECT_EQ(g.Rows() - before, t.inserted);
        }
        const PropRow &opened = g.row(at);
        EXPECT_EQ(opened.state[1], u'O');
        EXPECT_TRUE(opened.picture.startsWith("MINUS"));
        if (c.o.rows == 0) {
            // Nothing was inserted, so the next row, if there is one, must be another parameter at
            // level 1.
            EXPECT_EQ(g.validRow(at + 1) ? g.row(at + 1).level : 1, 1);
            continue;
        }
        const PropRow &first = g.row(at + 1);
        const PropRow &last = g.row(at + c.o.rows);
        EXPECT_EQ(first.trimmedName(), c.o.first);
        EXPECT_EQ(last.trimmedName(), c.o.last);
        EXPECT_EQ(first.level, opened.level + 1);
        EXPECT_EQ(first.name, QString(4 * first.level, u' ') + c.o.first);
        EXPECT_EQ(first.state, c.o.state);
        EXPECT_EQ(first.picture, c.o.picture);
        EXPECT_EQ(first.argument, c.o.argument);
        EXPECT_EQ(first.value, c.o.value);
        EXPECT_EQ(first.dataType, c.o.type);
        EXPECT_EQ(first.sortKey, c.o.key);
        EXPECT_EQ(first.description, opened.description);
        // Member rows are never written back, so none takes typed values.
        EXPECT_FALSE(first.editable);
        if (g.validRow(at + c.o.rows + 1)) {
            // The row behind the last expected one must not be deeper. Without this an opening
            // that inserted too many rows would pass the checks on the first and last row.
            EXPECT_LE(g.row(at + c.o.rows + 1).level, opened.level);
        }
        // An argument that is no tag must not be extended to a member path and looked up.
        EXPECT_FALSE(lookedUp.contains("<not valid>.PRE"));
        EXPECT_FALSE(lookedUp.contains("5.PRE"));
    }
}

TEST_F(ParamGridTest, BitRowsShowTheBitsOfTheOpenedValue)
{
    ParamGrid g = filled();
    const int speed = rowOf(g, "Speed"); // 12: bits 2 and 3
    (void)g.toggleRow(speed, {});
    QString bits;
    // Bit n stands at speed + 1 + n. Going from 31 down to 0 writes the bits in the usual binary
    // order, ending in 1100 for 12. The opening gets no look-up function, as the bits come from
    // the value already in the row.
    for (int n = 31; n >= 0; --n)
        bits += g.row(speed + 1 + n).value;
    EXPECT_EQ(bits, QString(28, u'0') + "1100");
}

TEST_F(ParamGridTest, TimerMembersReadTheBoundTagAndCarryItsPaths)
{
    ParamGrid g = filled();
    const int tmr = rowOf(g, "Tmr");
    (void)g.toggleRow(tmr, [this](const QString &p) { return look(p); });
    // Columns are name, argument, value, type and usage. The two DINT members take over the
    // timer's usage and can be opened further; the BOOL members have no usage and, though their
    // state reads O, nothing below them.
    const char *expected[][5] = {{"Tmr.PRE", "Tm.PRE", "500", "DINT", "IO"}, {"Tmr.ACC", "Tm.ACC", "7", "DINT", "IO"},
                                 {"Tmr.EN", "Tm.EN", "1", "BOOL", ""},      {"Tmr.TT", "Tm.TT", "0", "BOOL", ""},
                                 {"Tmr.DN", "Tm.DN", "0", "BOOL", ""}};
    for (int i = 0; i < 5; ++i) {
        const PropRow &r = g.row(tmr + 1 + i);
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(r.trimmedName(), expected[i][0]);
        EXPECT_EQ(r.argument, expected[i][1]);
        EXPECT_EQ(r.value, expected[i][2]);
        EXPECT_EQ(r.dataType, expected[i][3]);
        EXPECT_EQ(r.usage, expected[i][4]);
        EXPECT_EQ(r.state, i < 2 ? "2C" : "2O");
    }
}

TEST_F(ParamGridTest, ClosingRemovesExactlyTheDescendants)
{
    ParamGrid g = filled();
    const int rows = g.Rows();
    const int tmr = rowOf(g, "Tmr");
    (void)g.toggleRow(tmr, [this](const QString &p) { return look(p); });
    (void)g.toggleRow(tmr + 1, {}); // Tmr.PRE: 32 bits
    // Five timer members plus the 32 bits of Tmr.PRE, which stand between Tmr.PRE and Tmr.ACC.
    EXPECT_EQ(g.Rows(), rows + 5 + 32);
    const ToggleOutcome closeInner = g.toggleRow(tmr + 1, {});
    EXPECT_EQ(closeInner.removed, 32);
    EXPECT_EQ(g.row(tmr + 1).state, "2C");
    EXPECT_EQ(g.row(tmr + 1).picture, "PLUS8D");
    // Only the bits went; the sibling moved up to follow directly.
    EXPECT_EQ(g.row(tmr + 2).trimmedName(), "Tmr.ACC");
    (void)g.toggleRow(tmr + 1, {});
    const ToggleOutcome closeAll = g.toggleRow(tmr, {});
    // Closing the timer takes the open bits of its member along, since everything deeper than the
    // closed row goes.
    EXPECT_EQ(closeAll.removed, 5 + 32);
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.row(tmr).state, "1C");
    EXPECT_EQ(g.row(tmr).picture, "PLUSD");

    // The last row opened and closed again.
    g.SortParamGrid({col::FillOrder, 3});
    const int small = g.lastRow();
    ASSERT_EQ(g.row(small).trimmedName(), "Small");
    (void)g.toggleRow(small, {});
    EXPECT_EQ(g.Rows(), rows + 8);
    // The opened rows now reach the end of the grid, so the closing that follows has no next
    // parameter to stop at and must stop at the last row.
    EXPECT_EQ(g.row(g.lastRow()).trimmedName(), "Small.7");
    (void)g.toggleRow(small, {});
    EXPECT_EQ(g.Rows(), rows);

    // A leaf row and a row that never opens toggle nothing.
    EXPECT_FALSE(g.toggleRow(rowOf(g, "Level"), {}).toggled);
}

TEST_F(ParamGridTest, ASortClosesEveryRowFirstAndTheOpenParameterNeedsTwoClicks)
{
    ParamGrid g = filled();
    const int rows = g.Rows();
    (void)g.toggleRow(rowOf(g, "Arr"), {});
    g.SortParamGrid({col::SortKey, 2});
    EXPECT_EQ(g.Rows(), rows);
    const int arr = rowOf(g, "Arr");
    // The sort removes the member rows but leaves the state at O. The first click then only sets
    // the row to closed and removes 0 rows, and the second inserts the three elements again.
    EXPECT_EQ(g.row(arr).state, "1O");
    EXPECT_EQ(g.toggleRow(arr, {}).removed, 0);
    EXPECT_EQ(g.toggleRow(arr, {}).inserted, 3);
}

// More elements than the project lets an array have: refused, nothing opened.
TEST_F(ParamGridTest, AnOpeningOfMoreElementsThanAnArrayMayHaveIsRefused)
{
    sim.AOIProps[9][propfield::Dimensions] = "40000"; // Arr
    ParamGrid g = filled();
    const int arr = rowOf(g, "Arr");
    ASSERT_EQ(g.row(arr).dataType, "DINT[40000]");
    const ToggleOutcome t = g.toggleRow(arr, {});
    EXPECT_FALSE(t.toggled);
    EXPECT_FALSE(t.refusal.isEmpty());
    EXPECT_EQ(g.row(arr).state, "1C");
    // The header and the ten parameters, as before the click.
    EXPECT_EQ(g.Rows(), 11);
}

// A read project records a structure parameter's members (and an array
// parameter's elements) after the parameter, one depth deeper: they are no
// parameters. A structure's opening shows the minus picture and inserts no
// rows; an array's opens into its elements from its type.
TEST_F(ParamGridTest, StructureMembersAreNoParameterRowsAndAStructureOpensIntoNoRows)
{
    sim.AOIProps.pop_back(); // the spare goes back at the end
    // Remembers where the added rows begin, so the check further down can confirm that Cfg landed
    // there.
    const std::size_t first = sim.AOIProps.size();
    // Appends one row for V1 and then sets its depth. UDTMember2 marks a parameter, and higher
    // numbers mark something inside the parameter before it.
    auto staged = [&](const QString &name, const QString &type, const QString &usage, const char *depth,
                      const QString &value = QString(), const QString &index = QString()) {
        prop(name, type, usage, "true", value, "V1", index);
        sim.AOIProps.back()[propfield::Depth] = QString::fromLatin1(depth);
    };
    staged("Cfg", "Leaf", "Input", "UDTMember2", "{...}");
    staged("V", "DINT", "", "UDTMember3", "4");
    // Nests down to depth 5 and then returns to depth 3 with N. N still belongs to Deep, so
    // returning from a deeper level must not be taken for the start of a parameter.
    staged("Deep", "Outer", "Input", "UDTMember2", "{...}");
    staged("M", "Mid", "", "UDTMember3", "{...}");
    staged("I", "Inner", "", "UDTMember4", "{...}");
    staged("W", "DINT", "", "UDTMember5", "8");
    staged("N", "DINT", "", "UDTMember3", "3");
    staged("Cfgs", "Leaf", "Input", "UDTMember2", "{...}");
    sim.AOIProps.back()[propfield::Dimensions] = "2";
    // An element row has an index and no name; its member V follows one depth below it.
    staged("", "Leaf", "", "UDTMember3", "", "[0]");
    staged("V", "DINT", "", "UDTMember4", "5");
    // An ordinary parameter after the nested rows shows that the fill picks up again and does not
    // stop at the first member.
    staged("Last", "DINT", "Input", "UDTMember2", "", "");
    sim.AOIProps.back()[propfield::Current] = "9";
    sim.AOIProps.push_back({});
    ASSERT_EQ(sim.AOIProps[first][propfield::Member], "Cfg");

    ParamGrid g = filled();
    QStringList parameters;
    for (int r = 1; r <= g.lastRow(); ++r)
        parameters << g.row(r).trimmedName();
    EXPECT_EQ(parameters.mid(parameters.indexOf("Cfg")), (QStringList{"Cfg", "Deep", "Cfgs", "Last"}));
    EXPECT_EQ(g.row(rowOf(g, "Last")).value, "9");

    const struct {
        const char *parameter;
        QStringList rows; // what the opening inserts below the parameter
    } cases[] = {
        {"Cfg", {}},
        {"Deep", {}},
        {"Cfgs", {"Cfgs[0]", "Cfgs[1]"}}, // its elements, from its type
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parameter);
        const int at = rowOf(g, c.parameter);
        ASSERT_GT(at, 0);
        const int before = g.Rows();
        const ToggleOutcome t = g.toggleRow(at, [this](const QString &p) { return look(p); });
        // A structure's click counts as toggled even though it inserts 0 rows: state and picture
        // change, and a second click changes them back.
        EXPECT_TRUE(t.toggled);
        EXPECT_EQ(g.row(at).state, "1O");
        EXPECT_EQ(g.row(at).picture, "MINUSD");
        ASSERT_EQ(t.inserted, c.rows.size());
        EXPECT_EQ(g.Rows(), before + t.inserted);
        for (int k = 0; k < t.inserted; ++k)
            EXPECT_EQ(g.row(at + 1 + k).trimmedName(), c.rows[k]);
        EXPECT_EQ(g.row(at + 1 + t.inserted).level, 1) << "the next parameter follows";
        EXPECT_EQ(g.toggleRow(at, {}).removed, t.inserted);
        EXPECT_EQ(g.row(at).state, "1C");
        EXPECT_EQ(g.row(at).picture, "PLUSD");
        EXPECT_EQ(g.Rows(), before);
    }
}

TEST(BitOfValue, ReadsTheBitOfAnyValueText)
{
    const struct {
        const char *value;
        int bit;
        const char *bitText;
    } cases[] = {{"5", 0, "1"},          {"5", 1, "0"},  {"", 3, "??"},        {"?", 0, "??"},   {"??", 0, "??"},
                 {"-1", 31, "1"},        {"16#8", 3, "1"}, {"2#0100", 2, "1"}, {"3000000000", 5, "0"},
                 {"3000000000", 31, "0"}, {"abc", 0, "??"}};
    for (const auto &c : cases)
        EXPECT_EQ(BitOfValue(c.value, c.bit), c.bitText) << c.value << " bit " << c.bit;
}

TEST(ColumnLayout, HideAndShowTradeWidthWithTheFiller)
{
    ColumnLayout l;
    EXPECT_EQ(l.width(col::Filler), 0);
    l.toggle(col::Description);
    EXPECT_EQ(l.width(col::Description), 0);
    // The filler takes 3150 of the 4410 hidden, so the two columns together become 1260 narrower.
    // Showing the column again brings the filler back to 0.
    EXPECT_EQ(l.width(col::Filler), 3150);
    l.toggle(col::Description);
    EXPECT_EQ(l.width(col::Description), 4410);
    EXPECT_EQ(l.width(col::Filler), 0);
    l.toggle(col::Name);
    l.toggle(col::Name);
    EXPECT_EQ(l.width(col::Name), 1995);
    // The filler and the marker column cannot be hidden: toggling them does nothing, and the
    // marker keeps its 285.
    l.toggle(col::Filler); // no such item
    l.toggle(col::Marker);
    EXPECT_EQ(l.width(col::Marker), 285);
}

} // namespace
