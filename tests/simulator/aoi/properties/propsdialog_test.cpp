// The dialog model: the name rules, Apply and OK, the closing question and
// the range check of typed values, every box through the scripted dialogs.

#include "tests/simulator/aoi/properties/propsfixture.h"

#include "tests/support/scripteddialogs.h"

using namespace propsfixture;
using platform::MsgAnswer;

namespace {

class PropsDialogTest : public PropsFixture {
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        dialog.PrepareAOI(opening());
    }
    int row(const QString &name) const { return rowOf(dialog.grid, name); }
    void type(const QString &name, const QString &value)
    {
        const int r = row(name);
        dialog.markChanged(r);
        QString text = value;
        ASSERT_TRUE(dialog.CheckDefaultPar(r, text));
        dialog.handBack(r, text);
    }
    static QString nameMessage(const QString &rule)
    {
        return "Failed to modify the properties for the tag 'V1'. Tag name is invalid." + rule;
    }

    testsupport::ScriptedDialogs boxes;
    AOIPropsDialog dialog{sim};
};

TEST_F(PropsDialogTest, PrepareShowsTheCallInTheCaptionSortedByName)
{
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)");
    EXPECT_EQ(dialog.txtName, "V1");
    EXPECT_EQ(dialog.description, "Feed valve");
    EXPECT_EQ(dialog.grid.row(1).trimmedName(), "Arr");
    EXPECT_FALSE(dialog.applyEnabled);
    EXPECT_EQ(dialog.page, PropsPage::Parameters);
}

TEST_F(PropsDialogTest, NameRulesInOrderEachNamingTheOldTag)
{
    const struct {
        const char *name;
        const char *rule; // nullptr: passes
    } cases[] = {
        {"", ""},
        {"1abc", " First character."},
        {"ab-c", " Only letters, numbers, and underscores."},
        {"abc_", " Can't end with an underscore."},
        {"a__b", " Can't have 2 consecutive underscores."},
        {"_a", nullptr},
        {"v1", nullptr}, // the same tag, another letter case
        {"Other", " A tag named 'Other' already exists."},
        {"OTHER", " A tag named 'OTHER' already exists."},
    };
    for (const auto &c : cases) {
        const std::optional<QString> why = dialog.nameRefusal(c.name);
        if (c.rule)
            EXPECT_EQ(why.value_or("passes"), nameMessage(c.rule)) << c.name;
        else
            EXPECT_FALSE(why.has_value()) << c.name << ": " << why->toStdString();
    }
    EXPECT_FALSE(dialog.nameRefusal(QString(40, u'a')).has_value());
    EXPECT_EQ(dialog.nameRefusal(QString(41, u'a')).value_or("passes"), nameMessage(" More than 40 characters."));
}

TEST_F(PropsDialogTest, ApplyWritesOnlyTheChangedValueRows)
{
    type("Speed", "20");
    type("Level", "3.5");
    EXPECT_TRUE(dialog.ValuesChanged);
    EXPECT_TRUE(dialog.applyEnabled);
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)*");
    sim.FileChgd = false;
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(stored(1, "V1.Speed"), "20");
    EXPECT_EQ(stored(0, "T1"), "3.5"); // the InOut value goes to its bound tag
    EXPECT_EQ(stored(1, "V1.Done"), "1"); // unchanged rows are not written
    EXPECT_EQ(stored(1, "V1.Small"), "5");
    // The instance's records follow, so the rung's box and a save show the value.
    EXPECT_EQ(sim.AOIProps[3][propfield::Value], "20");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_TRUE(sim.COTree.Skip4FileNew);
    EXPECT_FALSE(dialog.ValuesChanged);
    EXPECT_FALSE(dialog.applyEnabled);
    EXPECT_FALSE(dialog.grid.row(row("Speed")).changed);
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)");
}

TEST_F(PropsDialogTest, ARefusedWriteIsReportedAndKeepsItsMark)
{
    ASSERT_TRUE(sim.conn.exec("DELETE FROM Table01 WHERE Col1 = 'V1.Small'"));
    type("Small", "7");
    type("Speed", "21");
    boxes.expectBoxContaining("Varnholt", "Parameter Small keeps its old value");
    EXPECT_FALSE(dialog.Apply());
    EXPECT_EQ(stored(1, "V1.Speed"), "21");
    EXPECT_TRUE(dialog.grid.row(row("Small")).changed);
    EXPECT_FALSE(dialog.grid.row(row("Speed")).changed);
    EXPECT_TRUE(dialog.ValuesChanged);
    EXPECT_TRUE(dialog.applyEnabled);
}

TEST_F(PropsDialogTest, AForcedInputIsReportedAndNotWritten)
{
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"T1", "9"});
    type("Level", "4.5");
    boxes.expectBox("Varnholt", "Failed to modify the properties for the tag 'V1'.\r\n"
                                "Parameter Level keeps its old value: the input is forced.");
    EXPECT_FALSE(dialog.Apply());
    EXPECT_EQ(stored(0, "T1"), "2.5");
    EXPECT_TRUE(dialog.grid.row(row("Level")).changed);
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)*");
}

// Both Insert buttons refill the grid and the name: the typed values and
// their marks go, while what the caption and Apply say stays as it was.
TEST_F(PropsDialogTest, TheInsertButtonsDropTypedValuesAndTheirMarks)
{
    for (const bool definition : {false, true}) {
        SCOPED_TRACE(definition ? "Insert Definition Defaults" : "Insert Instruction Defaults");
        dialog.PrepareAOI(opening());
        type("Small", "9");
        dialog.txtName = "Renamed";
        if (definition)
            dialog.insertDefinitionDefaults();
        else
            dialog.insertInstructionDefaults();
        EXPECT_EQ(dialog.grid.row(row("Small")).value, definition ? "3" : "5");
        EXPECT_FALSE(dialog.grid.row(row("Small")).changed);
        EXPECT_EQ(dialog.txtName, "V1");
        EXPECT_TRUE(dialog.ValuesChanged);
        EXPECT_TRUE(dialog.applyEnabled);
        EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)*");
    }
}

// Definition defaults shown mark nothing: nothing asks to be applied and
// the dialog closes without a question. The defaults that differ from the
// instance's values go in with the next Apply, beside a typed value.
TEST_F(PropsDialogTest, DefinitionDefaultsMarkNothingAndGoInWithTheNextApply)
{
    dialog.insertDefinitionDefaults();
    EXPECT_EQ(dialog.grid.row(row("Speed")).value, "99");
    for (int r = 1; r <= dialog.grid.lastRow(); ++r)
        EXPECT_FALSE(dialog.grid.row(r).changed) << r;
    EXPECT_FALSE(dialog.ValuesChanged);
    EXPECT_FALSE(dialog.applyEnabled);
    EXPECT_FALSE(dialog.pending());
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)");
    EXPECT_TRUE(dialog.grid.row(row("Speed")).defaultPending);     // 99, the instance holds 12
    EXPECT_TRUE(dialog.grid.row(row("Done")).defaultPending);      // 0, the instance holds 1
    EXPECT_FALSE(dialog.grid.row(row("EnableIn")).defaultPending); // no default to take
    EXPECT_FALSE(dialog.grid.row(row("Level")).defaultPending);    // an InOut has no default of its own
    EXPECT_TRUE(dialog.QueryUnload()) << "no question";

    type("Small", "7");
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(stored(1, "V1.Small"), "7");
    EXPECT_EQ(stored(1, "V1.Speed"), "99");
    EXPECT_EQ(stored(1, "V1.Done"), "0");
    EXPECT_EQ(stored(0, "T1"), "2.5");
    EXPECT_FALSE(dialog.grid.row(row("Speed")).defaultPending);
    EXPECT_FALSE(dialog.ValuesChanged);
}

// The choice of defaults belongs to the program's run, not to one window:
// the next dialog, for this instance or another, opens on the definition's
// defaults until Insert Instruction Defaults is pressed.
TEST_F(PropsDialogTest, TheChoiceOfDefinitionDefaultsOutlivesTheDialog)
{
    dialog.insertDefinitionDefaults();
    ASSERT_TRUE(dialog.QueryUnload());
    struct Opening {
        const char *instance;
        const char *speed;
    };
    for (const Opening o : {Opening{"V1", "99"}, Opening{"V2", "99"}}) {
        AOIPropsDialog next{sim};
        next.PrepareAOI({"Valve", o.instance, 3, kCtrl});
        EXPECT_TRUE(next.UseDefnDefaults) << o.instance;
        EXPECT_EQ(next.grid.row(rowOf(next.grid, "Speed")).value, o.speed) << o.instance;
        EXPECT_FALSE(next.applyEnabled) << o.instance;
    }
    {
        AOIPropsDialog next{sim};
        next.PrepareAOI(opening());
        next.insertInstructionDefaults();
    }
    AOIPropsDialog last{sim};
    last.PrepareAOI(opening());
    EXPECT_FALSE(last.UseDefnDefaults);
    EXPECT_EQ(last.grid.row(rowOf(last.grid, "Speed")).value, "12");
}

TEST_F(PropsDialogTest, SaveInstructionDefaultsWritesEveryValueRowButNoMarker)
{
    dialog.insertDefinitionDefaults();
    EXPECT_EQ(dialog.grid.row(row("Small")).value, "3");
    type("Speed", "55");
    sim.FileChgd = false;
    ASSERT_TRUE(dialog.saveInstructionDefaults());
    EXPECT_EQ(stored(1, "V1.Speed"), "55");
    EXPECT_EQ(stored(1, "V1.Small"), "3");
    EXPECT_EQ(stored(0, "Tm"), ""); // "{...}" is never written
    EXPECT_TRUE(sim.FileChgd);
    // Marks, Apply and the caption stay as they were.
    EXPECT_TRUE(dialog.applyEnabled);
    EXPECT_TRUE(dialog.grid.row(row("Speed")).changed);
    EXPECT_EQ(dialog.caption(), "Valve Properties - V1 (Rung 3)*");
}

TEST_F(PropsDialogTest, RenameFollowsTheTagIntoTheInstanceRows)
{
    TextRow<15> local;
    local[instfield::Aoi] = "Valve";
    local[instfield::Instance] = "V1";
    local[instfield::Path] = "V1.L";
    sim.AOIInstanceTags.push_back(local);
    dialog.txtName = "  Inlet ";
    ASSERT_TRUE(dialog.OK()); // a name alone is applied by OK too
    EXPECT_EQ(stored(0, "Inlet"), "");
    EXPECT_EQ(stored(0, "V1"), "<no row>");
    EXPECT_EQ(dialog.opening.NameComingIn, "Inlet");
    EXPECT_EQ(dialog.caption(), "Valve Properties - Inlet (Rung 3)");
    EXPECT_EQ(sim.AOIProps[2][propfield::Instance], "Inlet");
    EXPECT_EQ(sim.AOIProps[13][propfield::Instance], "V2"); // another instance keeps its name
    EXPECT_EQ(sim.AOIInstanceTags.back()[instfield::Instance], "Inlet");
    EXPECT_EQ(sim.AOIInstanceTags.back()[instfield::Path], "Inlet.L");
    EXPECT_TRUE(sim.FileChgd);
    // The next opening under the new name finds its rows.
    dialog.PrepareAOI({"Valve", "Inlet", 3, kCtrl});
    EXPECT_EQ(dialog.grid.lastRow(), 10);
}

TEST_F(PropsDialogTest, ARenameInLetterCaseOnlyIsARename)
{
    dialog.txtName = "v1";
    ASSERT_TRUE(dialog.Apply());
    const auto rows = sim.conn.query("SELECT Tagname AS n FROM Table00 WHERE DataType0 = 'Valve'");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"n"], "v1");
    EXPECT_EQ(sim.AOIProps[2][propfield::Instance], "v1");
    EXPECT_EQ(dialog.caption(), "Valve Properties - v1 (Rung 3)");
}

TEST_F(PropsDialogTest, ABrokenNameStopsApplyBeforeAnythingIsWritten)
{
    type("Speed", "30");
    dialog.txtName = "Other";
    boxes.expectBox("Varnholt", nameMessage(" A tag named 'Other' already exists."));
    EXPECT_FALSE(dialog.Apply());
    EXPECT_EQ(stored(1, "V1.Speed"), "12");
    EXPECT_TRUE(dialog.ValuesChanged);
    EXPECT_EQ(boxes.boxes().last().helpTopic, "ru5000/Failed_to_modify_tag_properties.htm");
}

// As typed, its apostrophe and quotes too, each line break a line feed.
TEST_F(PropsDialogTest, TheDescriptionIsStoredWithTheTag)
{
    dialog.description = "Bob's \"feed\" valve\r\nnorth side";
    ASSERT_TRUE(dialog.Apply());
    const auto rows = sim.conn.query("SELECT Description0 AS d FROM Table00 WHERE Tagname = 'V1'");
    ASSERT_FALSE(rows.rows.empty());
    EXPECT_EQ(rows.rows[0][u"d"], "Bob's \"feed\" valve\nnorth side");
}

TEST_F(PropsDialogTest, ClosingAsksAboutPendingValues)
{
    const struct {
        MsgAnswer answer;
        bool closes;
        const char *speed;
    } cases[] = {{MsgAnswer::Cancel, false, "12"}, {MsgAnswer::No, true, "12"}, {MsgAnswer::Yes, true, "44"}};
    for (const auto &c : cases) {
        dialog.PrepareAOI(opening());
        ASSERT_TRUE(sim.conn.exec("UPDATE Table01 SET Value1 = '12' WHERE Col1 = 'V1.Speed'"));
        type("Speed", "44");
        boxes.expectBox("Varnholt", "Would you like to apply modifications?", platform::MsgButtons::YesNoCancel,
                        platform::MsgIcon::Question, c.answer);
        EXPECT_EQ(dialog.QueryUnload(), c.closes);
        EXPECT_EQ(stored(1, "V1.Speed"), c.speed);
        EXPECT_EQ(boxes.boxes().last().offsetX.value_or(0), 100);
        EXPECT_EQ(boxes.boxes().last().offsetY.value_or(0), 80);
    }
    // Only typed values are asked about: a name or a description typed
    // alone, a refused name too, closes without a question.
    const struct {
        QString name, description;
    } alone[] = {{"V1", "Feed valve"}, {"Inlet", "Feed valve"}, {"V1", "north side"}, {QString(45, u'a'), "Feed valve"}};
    for (const auto &c : alone) {
        dialog.PrepareAOI(opening());
        dialog.txtName = c.name;
        dialog.description = c.description;
        EXPECT_TRUE(dialog.QueryUnload()) << c.name.toStdString() << " " << c.description.toStdString();
    }
    EXPECT_EQ(stored(0, "V1"), "") << "nothing was renamed";
}

// OK applies a name typed alone; a name it must refuse is told, and the
// dialog stays with the name to put right.
TEST_F(PropsDialogTest, OKWithARefusedNameAloneStaysOpen)
{
    dialog.txtName = "9up";
    boxes.expectBox("Varnholt", nameMessage(" First character."));
    EXPECT_FALSE(dialog.OK());
    boxes.verifyAllShown();
    EXPECT_EQ(stored(0, "V1"), "");
}

TEST_F(PropsDialogTest, RangeCheckReadsTheTextInTheRowsType)
{
    const struct {
        const char *param, *text;
        const char *ending; // nullptr: passes
    } cases[] = {
        {"Small", "127", nullptr},         {"Small", "-128", nullptr},
        {"Small", "128", " default value. Signed value overflow."},
        {"Small", "-129", " default value. Signed value overflow."},
        {"Small", "16#FFFF", " default value. Signed value overflow."},
        {"Small", "16#7F", nullptr},
        {"Speed", "2147483647", nullptr},  {"Speed", "2147483648", " default value. Signed value overflow."},
        {"Speed", "abc", " default value. Signed value overflow."},
        {"Speed", "1.5", " default value. Signed value overflow."},
        {"Speed", "1_000", " default value. Signed value overflow."}, {"Speed", "2#1010_1010", nullptr},       {"Speed", "12abc", " default value. Signed value overflow."},
        {"Level", "x", " default value. Value overflow."}, {"Level", "-1.5e3", nullptr},
        {"Done", " 1 ", nullptr},          {"Done", "01", " default value. Value overflow."},
        {"Done", "2", " default value. Value overflow."},  {"Done", "", " default value. Value overflow."},
    };
    for (const auto &c : cases) {
        QString text = c.text;
        if (c.ending)
            boxes.expectBox("Varnholt", QStringLiteral("Failed to set parameter ") + c.param + c.ending);
        EXPECT_EQ(dialog.CheckDefaultPar(row(c.param), text), c.ending == nullptr) << c.param << " " << c.text;
        EXPECT_EQ(text, QString(c.text).trimmed());
    }
    EXPECT_EQ(boxes.boxes().last().helpTopic, "ru5000/Failed_to_set_tag_data_type.htm");
}

TEST(ValueKeys, LettersDigitsAndMinusMarkRadixCharactersPassTheRestIsSwallowed)
{
    for (char c : QByteArray("aZ09_-"))
        EXPECT_EQ(classifyValueKey(c), KeyClass::Accepted) << c;
    for (int c : {8, 16, 17, 18, int('#'), int('$'), int('%'), int('&'), int('\''), int('('), int('.')})
        EXPECT_EQ(classifyValueKey(c), KeyClass::PassThrough) << c;
    for (int c : {int(' '), int('+'), int(')'), int('"'), int('*'), int('/'), int('!'), 27, 127, 0xe9})
        EXPECT_EQ(classifyValueKey(c), KeyClass::Refused) << c;
}

TEST(ValueKeys, APasteIsTakenOnlyWhenTypingCouldGiveIt)
{
    const struct {
        const char *clipboard, *taken; // taken: nullptr when refused
    } cases[] = {
        {"70", "70"}, {"  -45\n", "-45"}, {"16#FF", "16#FF"}, {"1.5e3", "1.5e3"}, {"1.5e+3", nullptr},
        {"4 5", nullptr}, {"12;", nullptr}, {"", nullptr}, {"   ", nullptr}, {"6\t5", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> taken = pastedValueText(QString::fromLatin1(c.clipboard));
        if (c.taken)
            EXPECT_EQ(taken.value_or("<refused>"), c.taken) << c.clipboard;
        else
            EXPECT_FALSE(taken.has_value()) << c.clipboard;
    }
}

} // namespace

namespace {

// The call's properties open for the tag its operand names: from a
// program's routine a controller instance opens when the program has no
// tag of that name.
TEST_F(PropsFixture, OpeningFindsTheInstanceAsTheOperandDoes)
{
    sim.ProgTagsVisible = QStringLiteral("MainProgram");
    const std::optional<PropsOpening> o = openingFor(sim, QStringLiteral("V1"), 2);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->AOIType, "Valve");
    EXPECT_EQ(o->scope, kCtrl);
    EXPECT_EQ(o->RungNoWithAOI, 2);
    sim.ScanningIsOn = true;
    EXPECT_FALSE(openingFor(sim, QStringLiteral("V1"), 2).has_value()) << "never while the controller scans";
}

} // namespace

#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/values/ladderhooks.h"

namespace {

// Speed is shown in the call's box as its value (visible, not required):
// Apply puts the value written into the call, in the rung text and the
// element grid, and the ladder is drawn again while the dialog stays open.
TEST_F(PropsDialogTest, ApplyShowsTheValueInTheCallsBox)
{
    sim.Types.AOIDefns.resize(2);
    sim.Types.AOIDefns[1][defnfield::Name] = QStringLiteral("Valve");
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
        if (sim.Types.AOIPars[i][parfield::Owner] == u"Valve" && sim.Types.AOIPars[i][parfield::Name] == u"Speed")
            sim.Types.AOIPars[i][parfield::Visible] = QStringLiteral("true");
    sim.ProgData.clear();
    ProgRow program, routine, rung, other;
    program[progfield::ProgName] = QStringLiteral("MainProgram");
    routine[progfield::RoutName] = QStringLiteral("MainRoutine");
    rung[progfield::RungText] = QStringLiteral("XIC(a)Valve(V1,12)Valve(V2,12);");
    rung[progfield::RungNumber] = QStringLiteral("0");
    sim.ProgData = {program, routine, rung, {}};
    LoadLADS(sim);
    LadderGridStandIn ladder;
    sim.Ladder = &ladder;

    type("Speed", "25");
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], "XIC(a)Valve(V1,25)Valve(V2,12);");
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 2), "Valve,V1,25");
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 3), "Valve,V2,12") << "another instance's call stays";
    EXPECT_GE(ladder.draws, 1);
    sim.Ladder = nullptr;
}

} // namespace
