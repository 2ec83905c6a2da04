// Opening and closing rows of the Edit Tags grid: elements, bits, TIMER
// members and structure members with their names, types, styles,
// descriptions, marks, pictures and sort keys; closing removes exactly what
// the opening added.

#include "editfixture.h"

#include "simulator/aoi/memberrows.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using namespace editfixture;

namespace {

// Each test gets its own tables and a session prepared for Motor. A test that changes the tables
// afterwards has to call PrepareAOI again before it opens the new rows, since toggleRow works on
// the rows held in the session.
class AOIEditRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillMotor(sim.Types);
        // PrepareAOI gets no name as an argument, so the session must carry it before the call.
        s.NameComingIn = QStringLiteral("Motor");
        (void)PrepareAOI(sim.Types, s);
    }
    // Opens the row named name and gives the rows it added.
    std::vector<EditGridRow> open(const QString &name)
    {
        // The checks here are EXPECT and not ASSERT because googletest's fatal assertions need a
        // function that returns void.
        const int at = gridRowOf(s, name);
        EXPECT_GT(at, 0) << name.toStdString();
        const ToggleOutcome out = toggleRow(sim.Types, s, at);
        EXPECT_TRUE(out.opened) << name.toStdString();
        // Since at counts from 1, the opened row is s.rows[at - 1] and the first added one is
        // s.rows[at]. With at = 4 and 4 rows inserted this copies entries 4 to 7. The result is a
        // copy, so it still shows the rows as they were added after later toggles change the
        // session.
        return {s.rows.begin() + at, s.rows.begin() + at + std::ptrdiff_t(out.inserted)};
    }
    // Takes the cell text with its indent, unlike EditGridRow::name(), which gives the name
    // without it. The indent is four spaces per level in the Mark: 8 for "2C", 12 for "3O", 16 for
    // "4O".
    static QStringList names(const std::vector<EditGridRow> &rows)
    {
        QStringList n;
        for (const EditGridRow &r : rows)
            n << r.text[col::Name];
        return n;
    }
    static QStringList column(const std::vector<EditGridRow> &rows, int c)
    {
        QStringList n;
        for (const EditGridRow &r : rows)
            n << r.text[std::size_t(c)];
        return n;
    }
    Simulator sim;
    EditSession s;
};

// Element indices are padded to five digits and bit numbers to two, so that sorting as text
// follows the numbers: [00002] comes before [00010], though "[2]" would come after "[10]". Digits
// inside a name, as in T1 or Udt1, stay as they are.
TEST(AOIEditSortKey, LandedKeyWithCommaJoin)
{
    for (const auto &[in, out] : {std::pair{"Arr Arr[3]", "Arr Arr[00003]"}, {"M M[1,2]", "M M[00001,00002]"},
                                  {"Cube Cube[0,1,2]", "Cube Cube[00000,00001,00002]"}, {"D D.5", "D D.05"},
                                  {"D D.31", "D D.31"}, {"A A[2] A[2].7", "A A[00002] A[00002].07"},
                                  {"T1 T1.PRE", "T1 T1.PRE"}, {"Udt1.Ctl Udt1.Ctl.LEN", "Udt1.Ctl Udt1.Ctl.LEN"},
                                  {"Name", "Name"}})
        EXPECT_EQ(aoi::MakeMemberSortKey(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(AOIEditRows, ArrayOpensIntoElementsThenBitsAndClosesInOneStep)
{
    const int arr = gridRowOf(s, QStringLiteral("Arr"));
    // The index arr, one past Arr's own entry, is the row below it. Its name is kept to show that
    // closing brings the same row back to this place.
    const QString after = s.rows[std::size_t(arr)].name();
    const std::vector<EditGridRow> elements = open(QStringLiteral("Arr"));
    EXPECT_EQ(names(elements), (QStringList{"        Arr[0]", "        Arr[1]", "        Arr[2]", "        Arr[3]"}));
    EXPECT_EQ(column(elements, col::DataType), QStringList(4, "DINT"));
    EXPECT_EQ(column(elements, col::Style), QStringList(4, "Decimal"));
    EXPECT_EQ(column(elements, col::Usage), QStringList(4, ""));
    // The cell joins the instruction's description and the parameter's with a space. Arr has none,
    // so "Drive" plus a space plus nothing leaves the trailing space.
    EXPECT_EQ(column(elements, col::Description), QStringList(4, "Drive ")) << "the array row's cell";
    // A Mark is the level and a letter. C is a row that can be opened; O is either an open row or
    // one with nothing to open, and only the picture tells these two apart.
    EXPECT_EQ(column(elements, col::Mark), QStringList(4, "2C"));
    EXPECT_EQ(column(elements, col::Key), (QStringList{"Arr Arr[00000]", "Arr Arr[00001]", "Arr Arr[00002]",
                                                      "Arr Arr[00003]"}));
    EXPECT_EQ(elements[0].picture, u"PLUS8D");
    EXPECT_EQ(s.rows[std::size_t(arr - 1)].text[col::Mark], u"1O");
    EXPECT_EQ(s.rows[std::size_t(arr - 1)].picture, u"MINUSW");
    for (int k = col::Name; k <= col::Style; ++k)
        EXPECT_EQ(rowColours(factsOf(elements[0]))[std::size_t(k)], kGrey);
    EXPECT_EQ(rowColours(factsOf(elements[0]))[col::Description], kWhite) << "the Description keeps the grid's white";
    // The second argument turns the Description cell grey as well; left out, it stays white.
    EXPECT_EQ(rowColours(factsOf(elements[0]), true)[col::Description], kGrey);

    // Arr is still open here, so the bits go in between Arr[1] and Arr[2], and the later closing
    // of Arr has two levels to remove.
    const std::vector<EditGridRow> bits = open(QStringLiteral("Arr[1]"));
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits[3].text[col::Name], u"            Arr[1].3");
    EXPECT_EQ(bits[3].text[col::Mark], u"3O");
    // A bit's key is the whole key of its element, "Arr Arr[00001]", followed by the bit itself. A
    // structure member's key holds only its direct parent and itself.
    EXPECT_EQ(bits[3].text[col::Key], u"Arr Arr[00001] Arr[00001].03");
    EXPECT_TRUE(bits[3].picture.isEmpty());

    const ToggleOutcome closed = toggleRow(sim.Types, s, arr);
    // The 4 elements and the 32 bits of Arr[1] go together: 4 + 32 = 36.
    EXPECT_EQ(closed.removed, 36u);
    EXPECT_EQ(s.rows[std::size_t(arr)].name(), after);
    EXPECT_EQ(s.rows[std::size_t(arr - 1)].text[col::Mark], u"1C");
    // Reopened: every element closed again.
    const std::vector<EditGridRow> again = open(QStringLiteral("Arr"));
    EXPECT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].text[col::Mark], u"2C");
    EXPECT_EQ(again[1].picture, u"PLUS8D");
}

// The last index runs fastest. Entry 3 of the 2 by 2 by 2 array is [0,1,1], as 0 * 4 + 1 * 2 + 1 =
// 3, and entry 7 is [1,1,1].
TEST_F(AOIEditRows, ThreeDimensionsInRowMajorOrderOpenIntoMembers)
{
    const std::vector<EditGridRow> cube = open(QStringLiteral("Cube"));
    ASSERT_EQ(cube.size(), 8u);
    EXPECT_EQ(cube.front().name(), u"Cube[0,0,0]");
    EXPECT_EQ(cube[3].name(), u"Cube[0,1,1]");
    EXPECT_EQ(cube.back().name(), u"Cube[1,1,1]");
    EXPECT_EQ(cube[3].text[col::Key], u"Cube Cube[00000,00001,00001]");
    const std::vector<EditGridRow> members = open(QStringLiteral("Cube[0,1,1]"));
    EXPECT_EQ(names(members), (QStringList{"            Cube[0,1,1].X", "            Cube[0,1,1].Y"}));
    EXPECT_EQ(column(members, col::Mark), (QStringList{"3O", "3O"}));
    EXPECT_EQ(column(members, col::Style), (QStringList{"Float", "Float"}));
    EXPECT_EQ(members[0].text[col::Key], u"Cube[00000,00001,00001] Cube[00000,00001,00001].X");
}

TEST_F(AOIEditRows, StructureParameterListsItsTypesMembersOnce)
{
    const std::vector<EditGridRow> cfg = open(QStringLiteral("Cfg"));
    EXPECT_EQ(names(cfg), (QStringList{"        Cfg.Speed", "        Cfg.Ratio", "        Cfg.Run", "        Cfg.Tmr"}));
    EXPECT_EQ(column(cfg, col::DataType), (QStringList{"DINT", "REAL", "BOOL", "TIMER"}));
    EXPECT_EQ(column(cfg, col::Style), (QStringList{"Decimal", "Float", "Decimal", ""}));
    // Three descriptions joined from the outside in: "Drive" from the instruction, "Motor" from
    // the parameter Cfg and "Set speed" from the type's member.
    EXPECT_EQ(cfg[0].text[col::Description], u"Drive Motor Set speed");
    // Speed opens into bits and Tmr into its members, so both are closed rows. A single REAL or
    // BOOL has nothing below it and starts with O and no picture.
    EXPECT_EQ(column(cfg, col::Mark), (QStringList{"2C", "2O", "2O", "2C"}));
    EXPECT_EQ(cfg[0].picture, u"PLUS8D");
    EXPECT_TRUE(cfg[1].picture.isEmpty());
    EXPECT_EQ(cfg[3].picture, u"PLUS8D");
    EXPECT_EQ(column(cfg, col::Key), (QStringList{"Cfg Cfg.Speed", "Cfg Cfg.Ratio", "Cfg Cfg.Run", "Cfg Cfg.Tmr"}));
    // The TIMER member one level down: DINT members first, level 3.
    const std::vector<EditGridRow> tmr = open(QStringLiteral("Cfg.Tmr"));
    EXPECT_EQ(names(tmr), (QStringList{"            Cfg.Tmr.PRE", "            Cfg.Tmr.ACC", "            Cfg.Tmr.EN",
                                      "            Cfg.Tmr.TT", "            Cfg.Tmr.DN"}));
    EXPECT_EQ(column(tmr, col::Mark), (QStringList{"3C", "3C", "3O", "3O", "3O"}));
    EXPECT_EQ(tmr[0].picture, u"PLUS12D");
    EXPECT_EQ(tmr[0].text[col::Key], u"Cfg.Tmr Cfg.Tmr.PRE");
    // Its PRE down at level 4 into 32 bits of level 5, which never open.
    const std::vector<EditGridRow> bits = open(QStringLiteral("Cfg.Tmr.PRE"));
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits[31].text[col::Mark], u"4O");
    EXPECT_EQ(bits[31].text[col::Name], QString(16, u' ') + QStringLiteral("Cfg.Tmr.PRE.31"));
}

// Nine member rows follow Loc in the table, but only its four direct members are listed; PRE to DN
// belong to Tmr and stay out at this level. The members of the type MotorCfg are not added a
// second time.
TEST_F(AOIEditRows, LocalTagFromAFileListsItsStoredMembersOnce)
{
    const std::vector<EditGridRow> loc = open(QStringLiteral("Loc"));
    EXPECT_EQ(column(loc, col::Name),
              (QStringList{"        Loc.Speed", "        Loc.Ratio", "        Loc.Run", "        Loc.Tmr"}));
}

TEST_F(AOIEditRows, LocalTagMadeSinceTheFileListsItsTypesMembers)
{
    // A local tag added after the file was read has no member rows yet:
    // its type's members stand in for them, with the type's styles.
    auto &tags = sim.Types.AOITags;
    // Inserted before the closing blank row, which therefore follows Pos directly, so no stored
    // member rows can be taken for its own.
    tags.insert(tags.end() - 1, tag(QStringLiteral("Motor"), QStringLiteral("Pos"), QStringLiteral("Pt")));
    (void)PrepareAOI(sim.Types, s);
    const std::vector<EditGridRow> pos = open(QStringLiteral("Pos"));
    EXPECT_EQ(names(pos), (QStringList{"        Pos.X", "        Pos.Y"}));
    EXPECT_EQ(column(pos, col::DataType), (QStringList{"REAL", "REAL"}));
    EXPECT_EQ(column(pos, col::Style), (QStringList{"Float", "Float"}));
    EXPECT_EQ(column(pos, col::Key), (QStringList{"Pos Pos.X", "Pos Pos.Y"}));
}

// Directly on the parameter V, the InOut parameter Ref and the local tag Cnt are both left out.
// One level down, below an array element, Cnt appears and comes first, while Ref is still missing.
TEST_F(AOIEditRows, InstructionTypeListsInputAndOutputParametersAndBelowItsLocalTags)
{
    const std::vector<EditGridRow> v = open(QStringLiteral("V"));
    EXPECT_EQ(names(v), (QStringList{"        V.Open", "        V.Pos"}));
    // An element of an array of Valve, one level down, lists Valve's local
    // tags first.
    sim.Types.AOIPars.back() = par(QStringLiteral("Motor"), QStringLiteral("Vs"), QStringLiteral("Valve"),
                                   QStringLiteral("InOut"), QString(), QStringLiteral("2"));
    // Vs has just taken the place of the closing blank row, so a new one has to follow it.
    sim.Types.AOIPars.push_back({});
    (void)PrepareAOI(sim.Types, s);
    (void)open(QStringLiteral("Vs"));
    const std::vector<EditGridRow> element = open(QStringLiteral("Vs[1]"));
    EXPECT_EQ(names(element), (QStringList{"            Vs[1].Cnt", "            Vs[1].Open", "            Vs[1].Pos"}));
    EXPECT_EQ(element[0].text[col::Key], u"Vs[00001] Vs[00001].Cnt");
}

TEST_F(AOIEditRows, MemberArrayKeepsItsDimensionsAndOpensIntoElements)
{
    addType(sim.Types, QStringLiteral("Box"), {{"Vals", "DINT", ""}});
    // The last row of the table is Vals, which addType has just appended. The grid then shows the
    // dimension as part of the type, "DINT[3]".
    sim.Types.UDTData.back()[udtfield::Dimensions] = QStringLiteral("3");
    sim.Types.AOIPars.back() = par(QStringLiteral("Motor"), QStringLiteral("B"), QStringLiteral("Box"),
                                   QStringLiteral("InOut"));
    sim.Types.AOIPars.push_back({});
    (void)PrepareAOI(sim.Types, s);
    const std::vector<EditGridRow> b = open(QStringLiteral("B"));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].text[col::DataType], u"DINT[3]");
    const std::vector<EditGridRow> vals = open(QStringLiteral("B.Vals"));
    EXPECT_EQ(names(vals), (QStringList{"            B.Vals[0]", "            B.Vals[1]", "            B.Vals[2]"}));
}

// Every member but a single BOOL or REAL has an expander down to level 4,
// also where nothing is listed below it: the opening turns the row open,
// adds no rows and says why; the next one closes it again.
TEST_F(AOIEditRows, MemberThatListsNothingBelowOpensEmptyAndSaysWhy)
{
    addType(sim.Types, QStringLiteral("Leaf"),
            {{"N", "DINT", ""}, {"P", "Pt", ""}, {"R", "REAL", ""}, {"Rs", "REAL", ""}});
    // This has to come before the next addType, while back() is still Rs. Rs becomes REAL[2] and
    // so can be opened, in contrast to the single REAL R.
    sim.Types.UDTData.back()[udtfield::Dimensions] = QStringLiteral("2");
    // Mid holds Inner and Inner holds Leaf, which puts the members of Leaf at Mark level 4 below
    // the parameter Deep. CONTROL and TIMER sit at level 3, where they no longer list their
    // members, though a TIMER at level 2 still does.
    addType(sim.Types, QStringLiteral("Inner"), {{"L", "Leaf", ""}, {"Tm", "TIMER", ""}, {"Ct", "CONTROL", ""}});
    addType(sim.Types, QStringLiteral("Mid"), {{"I", "Inner", ""}});
    // Only a head row, so Hollow has nothing to list even at level 1 and gets a message of its
    // own.
    addType(sim.Types, QStringLiteral("Empty"), {});
    sim.Types.AOIPars.back() = par(QStringLiteral("Motor"), QStringLiteral("Deep"), QStringLiteral("Mid"),
                                   QStringLiteral("InOut"));
    sim.Types.AOIPars.push_back(par(QStringLiteral("Motor"), QStringLiteral("Hollow"), QStringLiteral("Empty"),
                                    QStringLiteral("InOut")));
    sim.Types.AOIPars.push_back({});
    (void)PrepareAOI(sim.Types, s);
    (void)open(QStringLiteral("Deep"));
    const std::vector<EditGridRow> inner = open(QStringLiteral("Deep.I"));
    EXPECT_EQ(column(inner, col::Mark), (QStringList{"3C", "3C", "3C"}));
    EXPECT_EQ(inner[1].picture, u"PLUS12D");
    const std::vector<EditGridRow> leaf = open(QStringLiteral("Deep.I.L"));
    EXPECT_EQ(names(leaf), (QStringList{QString(16, u' ') + "Deep.I.L.N", QString(16, u' ') + "Deep.I.L.P",
                                        QString(16, u' ') + "Deep.I.L.R", QString(16, u' ') + "Deep.I.L.Rs"}));
    EXPECT_EQ(column(leaf, col::DataType), (QStringList{"DINT", "Pt", "REAL", "REAL[2]"}));
    EXPECT_EQ(column(leaf, col::Mark), (QStringList{"4C", "4C", "4O", "4C"}));
    EXPECT_EQ(leaf[1].picture, u"PLUS16D");
    EXPECT_TRUE(leaf[2].picture.isEmpty());

    // The shared end of the messages about depth. Hollow's message names the empty data type
    // instead, so the two causes can be told apart.
    const QString far = QStringLiteral(" this far below a parameter or local tag.");
    const struct {
        const char *row, *open, *closed, *openPicture;
        QString why;
    } cases[] = {
        {"Deep.I.L.P", "4O", "4C", "MINUS16D", "Deep.I.L.P lists no rows: the Edit Tags tab shows nothing below a Pt" + far},
        {"Deep.I.L.Rs", "4O", "4C", "MINUS16D",
         "Deep.I.L.Rs lists no rows: the Edit Tags tab shows nothing below a REAL[2]" + far},
        {"Deep.I.Tm", "3O", "3C", "MINUS12D",
         "Deep.I.Tm lists no rows: the Edit Tags tab shows nothing below a TIMER" + far},
        {"Deep.I.Ct", "3O", "3C", "MINUS12D",
         "Deep.I.Ct lists no rows: the Edit Tags tab shows nothing below a CONTROL" + far},
        {"Hollow", "1O", "1C", "MINUSW", "Hollow lists no rows: its data type Empty has no members in this project."},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.row);
        const int at = gridRowOf(s, name);
        ASSERT_GT(at, 0) << c.row;
        // The opening must leave the row count alone, so at still points to the same row for the
        // second toggle and the count can be compared at the end.
        const std::size_t before = s.rows.size();
        const ToggleOutcome opened = toggleRow(sim.Types, s, at);
        EXPECT_TRUE(opened.opened) << c.row;
        EXPECT_EQ(opened.inserted, 0u) << c.row;
        EXPECT_EQ(opened.nothingBelow, c.why) << c.row;
        EXPECT_EQ(s.rows[std::size_t(at - 1)].text[col::Mark], QString::fromLatin1(c.open)) << c.row;
        EXPECT_EQ(s.rows[std::size_t(at - 1)].picture, QString::fromLatin1(c.openPicture)) << c.row;
        const ToggleOutcome closed = toggleRow(sim.Types, s, at);
        // A closing reports toggled without opened. Checking opened alone would not tell it from a
        // row that refused to toggle.
        EXPECT_TRUE(closed.toggled && !closed.opened) << c.row;
        EXPECT_EQ(closed.removed, 0u) << c.row;
        EXPECT_TRUE(closed.nothingBelow.isEmpty()) << c.row;
        EXPECT_EQ(s.rows[std::size_t(at - 1)].text[col::Mark], QString::fromLatin1(c.closed)) << c.row;
        EXPECT_EQ(s.rows.size(), before) << c.row;
    }
    // A row that does list rows says nothing.
    EXPECT_TRUE(toggleRow(sim.Types, s, gridRowOf(s, QStringLiteral("Deep.I.L.N"))).nothingBelow.isEmpty());
}

// The number of bits follows the type: 8 for the SINT here, against 32 for a DINT.
TEST_F(AOIEditRows, BitsOfEveryWidthAndTimerMembersAtLevelOne)
{
    const std::vector<EditGridRow> flags = open(QStringLiteral("Flags"));
    ASSERT_EQ(flags.size(), 8u);
    EXPECT_EQ(flags[5].text[col::Name], u"        Flags.5");
    EXPECT_EQ(flags[5].text[col::Style], u"Decimal"); // whatever the row's own style
    EXPECT_EQ(flags[5].text[col::DataType], u"BOOL");
    EXPECT_EQ(flags[5].text[col::Key], u"Flags Flags.05");
    EXPECT_EQ(flags[5].text[col::Mark], u"2O");
    const std::vector<EditGridRow> t1 = open(QStringLiteral("T1"));
    // The members keep the order PRE, ACC, EN, TT, DN. Sorted by these keys, ACC would come first,
    // so the listing does not follow the key.
    EXPECT_EQ(column(t1, col::Key), (QStringList{"T1 T1.PRE", "T1 T1.ACC", "T1 T1.EN", "T1 T1.TT", "T1 T1.DN"}));
    EXPECT_EQ(column(t1, col::Mark), (QStringList{"2C", "2C", "2O", "2O", "2O"}));
    EXPECT_EQ(column(t1, col::Style), QStringList(5, "Decimal"));
}

// A REAL and two BOOLs have nothing to open. Grid row 0 is the header, and the row after the last
// entry of s.rows is past the data, so both numbers must be turned away without touching the
// session.
TEST_F(AOIEditRows, RowsThatDoNotOpenChangeNothing)
{
    for (const char *name : {"Ratio", "Run", "EnableIn"}) {
        const std::size_t before = s.rows.size();
        const ToggleOutcome out = toggleRow(sim.Types, s, gridRowOf(s, QString::fromLatin1(name)));
        EXPECT_FALSE(out.toggled) << name;
        EXPECT_EQ(s.rows.size(), before);
    }
    EXPECT_FALSE(toggleRow(sim.Types, s, 0).toggled);
    EXPECT_FALSE(toggleRow(sim.Types, s, int(s.rows.size()) + 1).toggled);
}

TEST_F(AOIEditRows, OversizedOrBrokenDimensionIsRefusedWithTheRowsName)
{
    // Index 4 is Arr because the table already holds one row before fillMotor appends to it:
    // EnableIn is 1, EnableOut 2, Speed 3 and Arr 4. A parameter put in front of Arr would shift
    // it.
    sim.Types.AOIPars[4][parfield::Dimensions] = QStringLiteral("40000");
    (void)PrepareAOI(sim.Types, s);
    const std::size_t before = s.rows.size();
    const ToggleOutcome out = toggleRow(sim.Types, s, gridRowOf(s, QStringLiteral("Arr")));
    EXPECT_FALSE(out.toggled);
    // A refusal differs from an opening that lists nothing: toggled stays false, the message goes
    // into refusal, and the row keeps its closed mark "1C".
    EXPECT_TRUE(out.refusal.startsWith(u"Arr cannot be opened")) << out.refusal.toStdString();
    EXPECT_EQ(s.rows.size(), before);
    EXPECT_EQ(rowNamed(s, QStringLiteral("Arr"))->text[col::Mark], u"1C");
}

} // namespace
