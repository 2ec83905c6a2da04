// The operand picker of an instruction's logic without its window: the fill
// and its filters, opening rows, the column toggles, the data-type list and
// the name a choice hands back.

#include "simulator/aoi/browser/tagbrowser.h"

#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace varnholt::aoibrowser {
namespace {

// Builds small type tables by hand, drives an AOITagBrowser over them the way mouse, keyboard and
// filter pane would, and compares the resulting rows. The builder writes into the Simulator's own
// tables, Prepare fills the grid from them, and presses, ticks or menu choices then change it. The
// builder's calls chain, and their order matters where a member record belongs to the local tag
// written just before it. Row numbers count the header as row 0, so body rows start at 1. Opening
// or closing a row shifts the rows below it, so the tests look rows up again by name. The last
// tests drive the filter pane's model alone.
class Tables {
public:
    explicit Tables(TypeTables &t) : m_t(t)
    {
        // An empty row goes in only while the table has none, so records added by the builder
        // start at index 1 or later. UDTData gets no such row here.
        if (m_t.AOIDefns.empty())
            m_t.AOIDefns.push_back(AOIDefnRow{});
        if (m_t.AOIPars.empty())
            m_t.AOIPars.push_back(AOIParRow{});
        if (m_t.AOITags.empty())
            m_t.AOITags.push_back(AOITagRow{});
    }
    Tables &aoi(const QString &name)
    {
        AOIDefnRow d{};
        d[defnfield::Name] = name;
        m_t.AOIDefns.push_back(d);
        return *this;
    }
    // Dimensions are written with blanks between them, as in "2 3", which the browser shows as
    // REAL[2,3]. Owner decides whose fill the parameter joins; a parameter of another instruction
    // stays out.
    Tables &par(const QString &aoi, const QString &name, const QString &type, const QString &usage,
                const QString &dims = {}, const QString &description = {})
    {
        AOIParRow p{};
        p[parfield::Owner] = aoi;
        p[parfield::Name] = name;
        p[parfield::DataType] = type;
        p[parfield::Description] = description;
        p[parfield::Dimensions] = dims;
        p[parfield::Usage] = usage;
        m_t.AOIPars.push_back(p);
        return *this;
    }
    Tables &local(const QString &aoi, const QString &name, const QString &type, const QString &dims = {},
                  const QString &description = {})
    {
        AOITagRow t{};
        t[aoitagfield::Owner] = aoi;
        t[aoitagfield::Name] = name;
        t[aoitagfield::DataType] = type;
        t[aoitagfield::Dimensions] = dims;
        t[aoitagfield::Description] = description;
        m_t.AOITags.push_back(t);
        return *this;
    }
    // A member record of the local tag before it (field 0 empty).
    Tables &member(const QString &name, const QString &type)
    {
        // Owner stays empty, which is what separates a member record from a tag's own row. The
        // record must directly follow its tag, or it would belong to another one.
        AOITagRow t{};
        t[aoitagfield::Name] = name;
        t[aoitagfield::DataType] = type;
        m_t.AOITags.push_back(t);
        return *this;
    }
    Tables &udt(const QString &name)
    {
        UDTRow u{};
        u[udtfield::Name] = name;
        m_t.UDTData.push_back(u);
        return *this;
    }

private:
    TypeTables &m_t;
};

// One body row flattened to plain values, so that a whole fill compares in a single EXPECT_EQ. The
// defaulted comparison covers each field, so a wrong indent alone fails a test.
struct Shown {
    QString name; // Name cell as shown, indent included
    QString type, usage, description, mark, picture;
    bool operator==(const Shown &) const = default;
};

// GoogleTest prints a mismatch through this operator. The name stands in quotes because its
// leading blanks are part of what is compared.
std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    return os << '"' << s.name.toStdString() << "\" " << s.type.toStdString() << " [" << s.usage.toStdString()
              << "] {" << s.description.toStdString() << "} " << s.mark.toStdString() << ' '
              << s.picture.toStdString();
}

// The mark is a level digit and a state letter: C for closed, O for open or nothing left to open,
// N for a level-one row that cannot open. "2C" is thus a closed row one level below the tags.
std::vector<Shown> shown(const AOITagBrowser &b)
{
    std::vector<Shown> out;
    for (const BrowserRow &r : b.rows())
        out.push_back({r.cell(col::Name), r.cell(col::DataType), r.cell(col::Usage), r.cell(col::Description),
                       r.mark(), r.picture});
    return out;
}

// Takes the bare names, without the indent that the Name cell carries, in the order of the grid.
QStringList names(const AOITagBrowser &b)
{
    QStringList out;
    for (const BrowserRow &r : b.rows())
        out << r.name();
    return out;
}

// Starts at 1 to pass over the header and returns -1 when no row has the name, so callers can use
// "greater than 0" as the test for present. The result holds only until a row above it opens or
// closes.
int rowNamed(const AOITagBrowser &b, const QString &name)
{
    for (int r = 1; r < b.rowCount(); ++r)
        if (b.row(r)->name() == name)
            return r;
    return -1;
}

// Really a toggle: called on an open row it closes it, and several tests use it so. MouseDown has
// to come first, since it tells Click which row was hit and that the hit was on the picture. A
// failed ASSERT here leaves only this helper; the calling test runs on.
void open(AOITagBrowser &b, const QString &name)
{
    const int r = rowNamed(b, name);
    ASSERT_GT(r, 0) << name.toStdString();
    b.MouseDown(r, true);
    const AOITagBrowser::Toggle t = b.Click();
    EXPECT_TRUE(t.refusal.isEmpty()) << t.refusal.toStdString();
}

// Searches all nodes, including those in closed categories, and returns the first with this text
// or -1. The result is a node index, not a row of the pane; rowOfNode and nodeOfRow convert
// between the two.
int nodeNamed(const TagFilterModel &m, const QString &text)
{
    for (int n = 0; n < m.nodeCount(); ++n)
        if (m.nodes()[std::size_t(n)].text == text)
            return n;
    return -1;
}

// Ticks a type as the pane's box does: its category opened, the box ticked.
void tick(AOITagBrowser &b, const QString &type, bool ticked = true)
{
    // The category is opened before rowOfNode is asked, because entries of a closed category take
    // up no row. The model does not reach the grid by itself; panelChanged makes the browser take
    // over the new type list and refill. The category stays open afterwards.
    TagFilterModel &m = b.panel();
    const int node = nodeNamed(m, type);
    ASSERT_GE(node, 0) << type.toStdString();
    m.setExpanded(m.categoryOfNode(node), true);
    m.checkClick(m.rowOfNode(node), ticked);
    b.panelChanged();
}

// Declaration order matters: tables and b both hold on to sim, and members are constructed in the
// order they are declared, so sim must stay first. The browser exists before any record does, so
// tests add their records first and then call prepare.
class TagBrowserTest : public ::testing::Test {
protected:
    Simulator sim;
    Tables tables{sim.Types};
    AOITagBrowser b{sim};

    void prepare(const QString &aoi = QStringLiteral("Valve"))
    {
        // The name is set before Prepare, which fills for the instruction named at that moment.
        // Prepare also drops the filters left from an earlier opening.
        b.AOIName = aoi;
        b.Prepare();
    }
};

// ---- Fill -----------------------------------------------------------------------

TEST_F(TagBrowserTest, FillsSortedLevelOneRowsWithMarksAndPictures)
{
    // The records are given out of order and mixed with two of another instruction, so the
    // expected list proves both the sorting and the choice by owner. Parameters and local tags end
    // up in one common order: Acc, a local, comes before Cnt.
    tables.aoi("Valve")
        .par("Valve", "Start", "BOOL", "Input")
        .par("Valve", "Cnt", "COUNTER", "InOut", "", "pulses")
        .par("Valve", "Vals", "REAL", "Output", "2 3")
        .par("Other", "Foreign", "DINT", "Input")
        .local("Valve", "Acc", "DINT")
        .local("Other", "Elsewhere", "DINT");
    prepare();
    const std::vector<Shown> expected{
        {"    Acc", "DINT", "Local", "", "1C", "PLUSW"},
        {"    Cnt", "COUNTER", "InOut", "pulses", "1C", "PLUSW"},
        {"    Start", "BOOL", "Input", "", "1N", ""},
        {"    Vals", "REAL[2,3]", "Output", "", "1C", "PLUSW"},
    };
    EXPECT_EQ(shown(b), expected);
    EXPECT_EQ(b.currentRow(), 0) << "no body row is selected after a fill";
    EXPECT_EQ(b.showCaption(), "Show All");
    EXPECT_FALSE(b.clearEnabled());
}

TEST_F(TagBrowserTest, SectionsTypeListAndShowFilterNarrowTheFill)
{
    // Odd has a usage that belongs to no section, so no section toggle can hide it. The PRE record
    // after Loc is a member and must not show up as a tag. Tank and Tank2, like INT and DINT, have
    // one name inside the other and catch a type filter that compares by substring.
    tables.aoi("Valve")
        .par("Valve", "In1", "DINT", "Input")
        .par("Valve", "In2", "INT", "Input")
        .par("Valve", "Out1", "SINT", "Output")
        .par("Valve", "Io1", "Tank", "InOut")
        .par("Valve", "Odd", "DINT", "Strange")
        .local("Valve", "Loc", "DINT")
        .member("PRE", "DINT")
        .udt("Tank")
        .udt("Tank2");
    struct Case {
        const char *what;
        std::vector<Section> hidden;
        QStringList types;
        int show;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"everything", {}, {}, 0, {"In1", "In2", "Io1", "Loc", "Odd", "Out1"}},
        {"inputs hidden", {Section::Inputs}, {}, 0, {"Io1", "Loc", "Odd", "Out1"}},
        {"locals hidden, other usages stay", {Section::Locals, Section::Outputs, Section::InOuts}, {}, 0,
         {"In1", "In2", "Odd"}},
        {"DINT admits no INT", {}, {"DINT"}, 0, {"In1", "Loc", "Odd"}},
        {"Tank2 admits no Tank", {}, {"Tank2"}, 0, {}},
        {"two types", {}, {"Tank", "SINT"}, 0, {"Io1", "Out1"}},
        {"Produced and Consumed keep every row", {}, {}, 2, {"In1", "In2", "Io1", "Loc", "Odd", "Out1"}},
        {"Consumed", {}, {}, 3, {"In1", "In2", "Io1", "Loc", "Odd", "Out1"}},
        {"Can Be Forced: no Local: names", {}, {}, 4, {}},
    };
    for (const Case &c : cases) {
        // A browser of its own for each case, so no hidden section or ticked type carries over to
        // the next one. All sections start shown, which is why one toggle hides.
        AOITagBrowser fresh(sim);
        fresh.AOIName = "Valve";
        fresh.Prepare();
        for (Section s : c.hidden)
            fresh.toggleSection(s);
        for (const QString &t : c.types)
            tick(fresh, t);
        // Sections and ticks have already refilled the grid by now, while the Show choice only
        // takes effect at the next fill. The names are therefore compared before and after the
        // choice, and once more after RefillGrid.
        const QStringList before = names(fresh);
        fresh.cmbFilter_Click(c.show);
        EXPECT_EQ(names(fresh), before) << c.what << ": the choice alone refills nothing";
        fresh.RefillGrid();
        EXPECT_EQ(names(fresh), c.expected) << c.what;
    }
}

TEST_F(TagBrowserTest, UnusedHidesWholeNamesUsedInTheRoutineOnView)
{
    tables.aoi("Valve")
        .par("Valve", "Cnt", "COUNTER", "InOut")
        .par("Valve", "Cnt2", "DINT", "Input")
        .par("Valve", "Lim", "DINT", "Input")
        .par("Valve", "ACC", "DINT", "Input")
        .par("Valve", "Idx", "DINT", "Input")
        .par("Valve", "XIC", "BOOL", "Input");
    // These two numbers select the routine on view, and the first two indices of the cells below
    // repeat them. Cells under other numbers would not belong to that routine.
    sim.Routines.ProgNo = 2;
    sim.Routines.RoutNo = 1;
    // A cell holds the mnemonic and then its operands, separated by commas. Cnt2.5 counts as a use
    // of Cnt2, and in the next cell Idx counts although it stands only inside a subscript of an
    // expression.
    sim.Routines.LADS.cellRef(2, 1, 1, 1) = QStringLiteral("XIC,Cnt2.5");
    sim.Routines.LADS.cellRef(2, 1, 1, 2) = QStringLiteral("CPT,Lim,Lim*2+Tbl[Idx]");
    sim.Routines.LADS.cellRef(2, 1, 2, 1) = QStringLiteral("OTE,Cnt.ACC");
    prepare();
    // The caption and the Clear button follow the choice at once; the rows wait for RefillGrid.
    b.cmbFilter_Click(1);
    EXPECT_EQ(b.showCaption(), "Unused");
    EXPECT_TRUE(b.clearEnabled());
    b.RefillGrid();
    // Cnt is used (Cnt.ACC), Cnt2 and Lim and Idx are; ACC is only a member,
    // XIC only a mnemonic.
    EXPECT_EQ(names(b), QStringList({"ACC", "XIC"}));
}

TEST_F(TagBrowserTest, ClearFilterAndPrepareStartFromNoFilter)
{
    tables.aoi("Valve").par("Valve", "A", "DINT", "Input").par("Valve", "B", "TIMER", "Input");
    prepare();
    // Every predefined type marked through the picture of its closed category.
    b.panel().pictureClick(FilterCategory::Predefined);
    b.panelChanged();
    EXPECT_EQ(b.AOIDTString(), "BOOL, CONTROL, COUNTER, DINT, INT, REAL, SINT, TIMER");
    // tick opens the category to reach the box, so it is closed again on the next line. Seven of
    // the eight types stay marked; DINT is not among them, so A drops out and only the TIMER B
    // remains.
    tick(b, "DINT", false);
    b.panel().setExpanded(FilterCategory::Predefined, false);
    EXPECT_EQ(names(b), QStringList({"B"}));
    EXPECT_TRUE(b.clearEnabled()) << "marks of a closed category are in force";

    b.cmbFilter_Click(3);
    // The return value tells whether type marks were lifted, in which case the grid has been
    // refilled as well. Further down, with only the Show filter set, it is false and the rows stay
    // as they were.
    EXPECT_TRUE(b.cmdClear_Click()) << "the closed category's marks are lifted at once";
    EXPECT_EQ(b.AOIDTString(), "");
    EXPECT_EQ(names(b), QStringList({"A", "B"}));
    EXPECT_EQ(b.showFilter(), ShowFilter::All);
    EXPECT_FALSE(b.clearEnabled());

    // Only the Show filter set: "<all>" waits for the next fill, as the
    // choice of a filter does.
    b.cmbFilter_Click(4);
    // Toggling a section twice leaves it as it was but refills the grid, which puts the waiting
    // Show choice into force.
    b.toggleSection(Section::Inputs);
    b.toggleSection(Section::Inputs);
    ASSERT_EQ(names(b), QStringList()) << "no Local: row can be forced";
    EXPECT_FALSE(b.cmdClear_Click());
    EXPECT_EQ(b.showFilter(), ShowFilter::All);
    EXPECT_FALSE(b.clearEnabled());
    EXPECT_EQ(names(b), QStringList());
    // The same double toggle again: the cleared filter reaches the rows only through this refill,
    // and A and B come back.
    b.toggleSection(Section::Inputs);
    b.toggleSection(Section::Inputs);
    EXPECT_EQ(names(b), QStringList({"A", "B"}));

    tick(b, "TIMER");
    prepare();
    EXPECT_EQ(b.AOIDTString(), "") << "a new opening filters by no old list";
    EXPECT_EQ(names(b), QStringList({"A", "B"}));
}

TEST_F(TagBrowserTest, TypeListFollowsNodeOrder)
{
    tables.aoi("Valve").aoi("Pump").udt("Tank");
    prepare();
    // Ticked in an order unlike that of the tree, so the joined list can only come out right if it
    // is gathered by walking the nodes: user type, instruction, predefined type, module type.
    tick(b, "Pump");
    tick(b, "Tank");
    tick(b, "KM:5120_DI:C:0");
    tick(b, "BOOL");
    EXPECT_EQ(b.AOIDTString(), "Tank, Pump, BOOL, KM:5120_DI:C:0");
    // One tick is enough to bring the Strings category to its All picture, and taking it away
    // returns the picture to Def and the list to what it was.
    tick(b, "STRING");
    EXPECT_EQ(b.panel().category(FilterCategory::Strings).Picture, CategoryPicture::All);
    tick(b, "STRING", false);
    EXPECT_EQ(b.panel().category(FilterCategory::Strings).Picture, CategoryPicture::Def);
    EXPECT_EQ(b.AOIDTString(), "Tank, Pump, BOOL, KM:5120_DI:C:0");
}

TEST(AOINameOfRoutine, TakesTheTextBetweenPrefixAndLastUnderscore)
{
    EXPECT_EQ(AOINameOfRoutine("AOI_Valve_Logic"), "Valve");
    // The name may contain underscores itself: only the leading AOI_ and the part from the last
    // underscore on are cut off. In "AOI_" the last underscore is the prefix's own, so nothing
    // lies between and the result is empty.
    EXPECT_EQ(AOINameOfRoutine("AOI_My_Valve_Prescan"), "My_Valve");
    EXPECT_EQ(AOINameOfRoutine("MainRoutine"), "");
    EXPECT_EQ(AOINameOfRoutine("AOI_"), "");
}

// ---- Opening and closing rows ----------------------------------------------------

TEST_F(TagBrowserTest, ArraysOpenIntoElementsAndBits)
{
    tables.aoi("Valve")
        .par("Valve", "x", "DINT", "Input", "2 3", "grid")
        .par("Valve", "a", "DINT", "Output", "5")
        .par("Valve", "r", "REAL", "Output", "1")
        .par("Valve", "u", "Tank", "Output", "2")
        .udt("Tank");
    prepare();
    // Rows sort as a, r, u, x. x is opened first and its block is pushed down by each later
    // opening above it, which is why its row is looked up again at the end.
    open(b, "x");
    const int x = rowNamed(b, "x");
    EXPECT_EQ(b.currentRow(), x);
    EXPECT_EQ(b.row(x)->mark(), "1O");
    EXPECT_EQ(b.row(x)->picture, "MINUSW");
    QStringList elements;
    for (int r = x + 1; r <= x + 6; ++r)
        elements << b.row(r)->name();
    // The last subscript runs fastest: 2 by 3 gives [0,0], [0,1], [0,2] and then [1,0].
    EXPECT_EQ(elements, QStringList({"x[0,0]", "x[0,1]", "x[0,2]", "x[1,0]", "x[1,1]", "x[1,2]"}));
    EXPECT_EQ((Shown{b.row(x + 6)->cell(col::Name), b.row(x + 6)->cell(col::DataType), b.row(x + 6)->cell(col::Usage),
                     b.row(x + 6)->cell(col::Description), b.row(x + 6)->mark(), b.row(x + 6)->picture}),
              (Shown{"        x[1,2]", "DINT", "Input", "grid", "2C", "PLUS8W"}));

    open(b, "a");
    open(b, "a[4]");
    const int y4 = rowNamed(b, "a[4]");
    EXPECT_EQ(b.currentRow(), y4);
    // A DINT element has 32 bits, so they fill rows y4 + 1 to y4 + 32, and y4 + 33 is the next
    // tag. Bits sit at level 3, indented by 12 blanks, four for each level.
    for (int bit = 0; bit < 32; ++bit) {
        const BrowserRow &r = *b.row(y4 + 1 + bit);
        EXPECT_EQ(r.cell(col::Name), QString(12, u' ') + "a[4]." + QString::number(bit));
        EXPECT_EQ(r.mark(), "3O");
        EXPECT_EQ(r.cell(col::DataType), "BOOL");
        EXPECT_EQ(r.cell(col::Usage), "") << "bit rows leave the usage empty";
        EXPECT_TRUE(r.picture.isEmpty());
    }
    EXPECT_EQ(b.row(y4 + 33)->name(), "r") << "the rows below follow the last bit";

    open(b, "r");
    // Type, usage and description are blank on both sides, so only the name cell, the mark and the
    // picture are compared. A REAL element has no bits to open, hence 2O and no picture.
    EXPECT_EQ((Shown{b.row(rowNamed(b, "r[0]"))->cell(col::Name), "", "", "", b.row(rowNamed(b, "r[0]"))->mark(),
                     b.row(rowNamed(b, "r[0]"))->picture}),
              (Shown{"        r[0]", "", "", "", "2O", ""}));

    open(b, "u");
    open(b, "u[1]");
    const int u1 = rowNamed(b, "u[1]");
    EXPECT_EQ(b.row(u1)->picture, "MINUS8W") << "a structure flips its picture";
    // u[1] is the last element of u, so the row after it is the next tag unless the structure had
    // listed something.
    EXPECT_EQ(b.row(u1 + 1)->name(), "x") << "but opens into nothing";

    // Closing x removes its elements; the bits of a stay.
    open(b, "x");
    EXPECT_EQ(rowNamed(b, "x[0,0]"), -1);
    EXPECT_EQ(b.row(rowNamed(b, "x"))->picture, "PLUSW");
    EXPECT_GT(rowNamed(b, "a[4].31"), 0);
}

// Every array a parameter or local tag is given opens whole, 32,767
// elements in one or three dimensions; one element more is refused with the
// reason and leaves the row closed.
TEST_F(TagBrowserTest, TheLargestArraysOpenWholeAndALargerOneIsRefused)
{
    // The sizes sit right at the limit: 7 * 31 * 151 is 32767, the same count as Line, while 128 *
    // 256 is 32768, one more.
    tables.aoi("Valve")
        .par("Valve", "Line", "DINT", "InOut", "32767", "one dimension")
        .par("Valve", "Cube", "BOOL", "InOut", "7 31 151", "three dimensions")
        .par("Valve", "Over", "SINT", "InOut", "128 256", "one too many");
    prepare();
    struct Case {
        const char *name, *first, *last, *mark;
        int rows;
    } cases[] = {
        {"Line", "Line[0]", "Line[32766]", "2C", 32767},
        {"Cube", "Cube[0,0,0]", "Cube[6,30,150]", "2O", 32767},
    };
    for (const Case &c : cases) {
        // Counted anew for each case, because the block opened by the case before is still there.
        // Cube sorts above Line, so its opening also moves Line down. The elements differ in mark:
        // a DINT can open into bits (2C), a BOOL cannot (2O).
        const int before = b.rowCount();
        open(b, c.name);
        const int at = rowNamed(b, c.name);
        ASSERT_EQ(b.rowCount(), before + c.rows) << c.name;
        EXPECT_EQ(b.row(at)->mark(), "1O") << c.name;
        EXPECT_EQ(b.row(at + 1)->name(), c.first) << c.name;
        EXPECT_EQ(b.row(at + c.rows)->cell(col::Name), QString(8, u' ') + c.last) << c.name;
        EXPECT_EQ(b.row(at + c.rows)->mark(), c.mark) << c.name;
        EXPECT_EQ(b.row(at + c.rows)->cell(col::Usage), "InOut") << c.name;
    }
    // The last element's bits, below it.
    open(b, "Line[32766]");
    const int last = rowNamed(b, "Line[32766]");
    EXPECT_EQ(b.row(last + 1)->name(), "Line[32766].0");
    EXPECT_EQ(b.row(last + 32)->cell(col::Name), QString(12, u' ') + "Line[32766].31");

    const int before = b.rowCount();
    const int over = rowNamed(b, "Over");
    // Pressed directly and not through open(), which expects an empty refusal and would report a
    // failure here.
    b.MouseDown(over, true);
    const AOITagBrowser::Toggle refused = b.Click();
    EXPECT_EQ(refused.refusal.toStdString(),
              "Over cannot be opened: its 32768 elements are more than the 32767 an array parameter or local tag is "
              "given, the most rows one opening lists.");
    EXPECT_FALSE(refused.toggled);
    EXPECT_EQ(b.rowCount(), before);
    EXPECT_EQ(b.row(over)->mark(), "1C");
    EXPECT_EQ(b.row(over)->picture, "PLUSW");
}

TEST_F(TagBrowserTest, TimerArrayElementsOpenToMemberBitsAtLevelFour)
{
    tables.aoi("Valve").local("Valve", "x", "TIMER", "2 3", "delays").local("Valve", "t", "TIMER");
    prepare();
    open(b, "x");
    open(b, "x[1,2]");
    // PRE and ACC are DINTs and can open once more, so they are closed and carry a picture; the
    // three status bits are end rows with an empty one.
    const int e = rowNamed(b, "x[1,2]");
    QStringList members;
    for (int r = e + 1; r <= e + 5; ++r)
        members << b.row(r)->name() + " " + b.row(r)->mark() + " " + b.row(r)->picture;
    EXPECT_EQ(members, QStringList({"x[1,2].PRE 3C PLUS12W", "x[1,2].ACC 3C PLUS12W", "x[1,2].EN 3O ",
                                    "x[1,2].TT 3O ", "x[1,2].DN 3O "}));
    open(b, "x[1,2].ACC");
    const int acc = rowNamed(b, "x[1,2].ACC");
    EXPECT_EQ(b.row(acc)->picture, "MINUS12W");
    EXPECT_EQ(b.row(acc + 1)->cell(col::Name), QString(16, u' ') + "x[1,2].ACC.0");
    EXPECT_EQ(b.row(acc + 1)->mark(), "4O");
    EXPECT_EQ(b.row(acc + 1)->cell(col::Description), "delays");
    // Unlike a level-2 row, which stays current when it opens: here the current row moves to acc +
    // 32, the last of the 32 bits.
    EXPECT_EQ(b.currentRow(), acc + 32) << "a level-3 row leaves its last bit current";

    // Closing the array row removes the whole block down to the bits.
    open(b, "x");
    EXPECT_EQ(names(b), QStringList({"t", "x"}));

    open(b, "t");
    QStringList tm;
    // x is closed again at this point, so the rows between t and x are exactly the members of t. A
    // single timer lists them at level 2, one level higher than an element of a timer array does.
    for (int r = rowNamed(b, "t") + 1; r < rowNamed(b, "x"); ++r)
        tm << b.row(r)->name() + " " + b.row(r)->mark() + " " + b.row(r)->cell(col::DataType);
    EXPECT_EQ(tm, QStringList({"t.PRE 2C DINT", "t.ACC 2C DINT", "t.EN 2O BOOL", "t.TT 2O BOOL", "t.DN 2O BOOL"}));
}

TEST_F(TagBrowserTest, CounterAndControlMembersWhateverTheTypeFilter)
{
    tables.aoi("Valve").par("Valve", "Cnt", "COUNTER", "InOut").local("Valve", "Seq", "CONTROL", "", "Filling steps");
    prepare();
    // With only COUNTER and CONTROL admitted, a filter applied to the members as well would drop
    // them, since they are DINT and BOOL.
    tick(b, "COUNTER");
    tick(b, "CONTROL");
    struct Case {
        const char *row;
        QStringList members;
    };
    const std::vector<Case> cases{
        {"Cnt", {"Cnt.PRE 2C DINT", "Cnt.ACC 2C DINT", "Cnt.CU 2O BOOL", "Cnt.CD 2O BOOL", "Cnt.DN 2O BOOL",
                 "Cnt.OV 2O BOOL", "Cnt.UN 2O BOOL"}},
        {"Seq", {"Seq.LEN 2C DINT", "Seq.POS 2C DINT", "Seq.EN 2O BOOL", "Seq.EU 2O BOOL", "Seq.DN 2O BOOL",
                 "Seq.EM 2O BOOL", "Seq.ER 2O BOOL", "Seq.UL 2O BOOL", "Seq.IN 2O BOOL", "Seq.FD 2O BOOL"}},
    };
    for (const Case &c : cases) {
        // Opened, closed and opened again: each member once.
        for (int i = 0; i < 3; ++i)
            open(b, c.row);
        const int parent = rowNamed(b, c.row);
        QStringList got;
        // The block ends at the first row that is not at level 2, or at the end of the grid for
        // the last tag.
        for (int r = parent + 1; r < b.rowCount() && b.row(r)->level() == 2; ++r) {
            got << b.row(r)->name() + " " + b.row(r)->mark() + " " + b.row(r)->cell(col::DataType);
            EXPECT_EQ(b.row(r)->cell(col::Usage), "") << "members leave the usage empty";
            EXPECT_EQ(b.row(r)->cell(col::Description), b.row(parent)->cell(col::Description));
        }
        EXPECT_EQ(got, c.members) << c.row;
        open(b, c.row);
    }
}

TEST_F(TagBrowserTest, SpaceAndPressesToggleOnlyRowsWithAPicture)
{
    tables.aoi("Valve").par("Valve", "b", "BOOL", "Input").par("Valve", "d", "DINT", "Input");
    prepare();
    const int before = b.rowCount();

    // The space key acts on the current row, so the row is set directly and no press comes before
    // it.
    b.setCurrentRow(rowNamed(b, "b"));
    (void)b.spaceKey();
    EXPECT_EQ(b.rowCount(), before) << "a BOOL row";

    // A press with false lands beside the picture: the row becomes current, and the Click after it
    // must not toggle it.
    b.MouseDown(rowNamed(b, "d"), false);
    (void)b.Click();
    EXPECT_EQ(b.rowCount(), before) << "a press beside the picture selects only";
    EXPECT_EQ(b.currentRow(), rowNamed(b, "d"));

    (void)b.spaceKey();
    EXPECT_EQ(b.rowCount(), before + 32) << "a closed row opens";
    b.setCurrentRow(rowNamed(b, "d.3"));
    (void)b.spaceKey();
    EXPECT_EQ(b.rowCount(), before + 32) << "a bit row";

    b.MouseDown(0, true);
    (void)b.Click();
    EXPECT_EQ(b.currentRow(), 0);
    EXPECT_EQ(b.rowCount(), before + 32) << "a press on the header toggles nothing";
    EXPECT_FALSE(b.chosenName()) << "and hands back nothing";

    // The instruction has no outputs, so hiding them takes no tag away; the count falls by 32 only
    // because the refill brings d back closed.
    b.toggleSection(Section::Outputs);
    EXPECT_EQ(b.rowCount(), before) << "a refill brings every row back closed";
}

// ---- Column toggles ---------------------------------------------------------------

TEST_F(TagBrowserTest, ColumnWidthsFollowTheCheckMarks)
{
    // Clicks 0, 1 and 2 stand for Data Type, Usage and Description, which are grid columns 2, 3
    // and 4. The widths add up to 7530 in each case: Name keeps 2400 and the shown columns share
    // the other 5130, as 3 * 1710, 2 * 2565 or one 5130. With all three hidden, Name takes the
    // whole 7530.
    struct Case {
        const char *what;
        std::vector<int> clicks;
        std::array<int, 4> widths; // Name, Data Type, Usage, Description
    };
    const std::vector<Case> cases{
        {"all shown", {}, {2400, 1710, 1710, 1710}},
        {"Usage hidden", {1}, {2400, 2565, 0, 2565}},
        {"then Data Type", {1, 0}, {2400, 0, 0, 5130}},
        {"only Usage and Description, then Description", {0, 2}, {2400, 0, 5130, 0}},
        {"all hidden", {0, 1, 2}, {7530, 0, 0, 0}},
        {"from all hidden, Usage shown", {0, 1, 2, 1}, {2400, 0, 5130, 0}},
        {"two shown, the third again", {2, 2}, {2400, 1710, 1710, 1710}},
        {"twice in a row", {1, 1, 1, 1}, {2400, 1710, 1710, 1710}},
    };
    tables.aoi("Valve").par("Valve", "A", "DINT", "Input");
    for (const Case &c : cases) {
        AOITagBrowser fresh(sim);
        fresh.AOIName = "Valve";
        fresh.Prepare();
        for (int k : c.clicks)
            fresh.mnuAOITg_Click(k);
        const std::array<int, 4> widths{fresh.colWidth(1), fresh.colWidth(2), fresh.colWidth(3), fresh.colWidth(4)};
        EXPECT_EQ(widths, c.widths) << c.what;
        // Hiding the inputs empties the grid here, since A is the only tag, yet the column widths
        // must survive the refill.
        fresh.toggleSection(Section::Inputs);
        const std::array<int, 4> refilled{fresh.colWidth(1), fresh.colWidth(2), fresh.colWidth(3), fresh.colWidth(4)};
        EXPECT_EQ(refilled, c.widths) << c.what << ", after a refill";
    }
    // This browser was never prepared, so the outer columns have their widths from construction
    // on: 250 for the first, and 0 for the last, which is not visible.
    EXPECT_EQ(b.colWidth(0), 250);
    EXPECT_EQ(b.colWidth(5), 0);
}

// ---- The pane's geometry ------------------------------------------------------------

TEST(DataTypePane, RowsTreeHeightAndScrolling)
{
    TypeTables types;
    types.AOIDefns.push_back(AOIDefnRow{});
    TagFilterModel m;
    m.FillDataTypeTree(types, TagFilter{});
    // Five closed categories need 5 * 285 = 1425, less than the view of 1935, so the tree gets
    // 1950, the view plus 15. The scroll maximum is the tree's height less the view: 15 here.
    auto layout = m.ArrangeDataTypeRows(1935);
    EXPECT_EQ(layout.rows, 5);
    EXPECT_EQ(layout.treeHeight, 1950);
    EXPECT_EQ(layout.scrollMaximum, 15);

    m.setExpanded(FilterCategory::UserDefined, true);
    EXPECT_EQ(m.ArrangeDataTypeRows(1935).rows, 5) << "no user types: no rows added";
    m.setExpanded(FilterCategory::Predefined, true);
    layout = m.ArrangeDataTypeRows(1935);
    // Eight predefined types join the five categories, and 13 * 285 = 3705 now exceeds the view,
    // which leaves 3705 - 1935 = 1770 to scroll. The types take rows 4 to 11, directly below their
    // category, and push Module-Defined to row 12.
    EXPECT_EQ(layout.rows, 13);
    EXPECT_EQ(layout.treeHeight, 3705);
    EXPECT_EQ(layout.scrollMaximum, 1770);
    EXPECT_EQ(m.nodes()[std::size_t(m.nodeOfRow(4))].text, "BOOL");
    EXPECT_EQ(m.nodes()[std::size_t(m.nodeOfRow(12))].text, "Module-Defined");

    // No scroll position is not the same as position 0: row 1 lies at 345 without one and at 317
    // with 0. A position moves rows up by its own amount, so row 0 goes from 45 to 45 - 570 =
    // -525, above the visible area.
    EXPECT_EQ(TagFilterModel::rowTop(0, std::nullopt), 45);
    EXPECT_EQ(TagFilterModel::rowTop(1, std::nullopt), 345);
    EXPECT_EQ(TagFilterModel::rowTop(0, 570), -525);
    EXPECT_EQ(TagFilterModel::rowTop(1, 0), 317);
    EXPECT_EQ(TagFilterModel::rowTop(2, 570), 17);
}

TEST(DataTypePane, HoldsMoreThanSixtyNodes)
{
    TypeTables types;
    types.AOIDefns.push_back(AOIDefnRow{});
    // These 33 types come on top of the 28 nodes the tree has without them, 61 in all, one past
    // sixty.
    for (int i = 0; i < 33; ++i) {
        UDTRow u{};
        u[udtfield::Name] = QStringLiteral("Type%1").arg(i);
        types.UDTData.push_back(u);
    }
    TagFilterModel m;
    m.FillDataTypeTree(types, TagFilter{});
    EXPECT_EQ(m.nodeCount(), 61);
    // With each category open, each node has a row, so the row count equals the node count and row
    // 60 is the last node. A node store or row list that stopped at sixty would lose exactly that
    // one.
    for (int c = 0; c < kFilterCategoryCount; ++c)
        m.setExpanded(FilterCategory(c), true);
    const auto layout = m.ArrangeDataTypeRows(1935);
    EXPECT_EQ(layout.rows, 61);
    EXPECT_EQ(layout.treeHeight, 61 * 285);
    EXPECT_EQ(m.nodes()[std::size_t(m.nodeOfRow(60))].text, "KM:5120_OF4_Float:O:0") << "the last node has its row";
}

} // namespace
} // namespace varnholt::aoibrowser
