// The reference grids' cell editors without widgets: the operation
// editor's events and keys, the final name and its pair, descriptions, the
// grid's keys, and the details request of a row.

#include "importfixture.h"

#include "platform/forms/keycodes.h"
#include "simulator/files/import/importconfig.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;
namespace keys = platform::keys;

namespace {

// These four texts are what the tests expect in column 2 and in the editor's list. They form two
// pairs: Create and Discard for a final name the project doesn't have, Overwrite and Use Existing
// for one it has.
const QString kCreate = u"Create"_qs;
const QString kDiscard = u"Discard"_qs;
const QString kOverwrite = u"Overwrite"_qs;
const QString kUse = u"Use Existing"_qs;

// The data type "Mix" comes with the data types Pump, Tank and Zeta
// (rows 1 to 3 after the sort) and the instructions Motor and Valve; the
// project has Tank and Valve.
struct Fixture {
    // Each test declares its Fixture before the model built on it, so the tables and the sort
    // state are destroyed after that model.
    TypeTables t;
    ImportSortState sort;
    Fixture()
    {
        addUDT(t, Side::Project, u"Tank"_qs, {{u"Level"_qs}}, u"project tank"_qs);
        // Silo exists in the project alone. It serves as a rename target that is taken without
        // being one of the imported rows.
        addUDT(t, Side::Project, u"Silo"_qs, {{u"Fill"_qs}}, u"project silo"_qs);
        addAOI(t, Side::Project, AOI{u"Valve"_qs, {}, {}, {Rout{}}, u"project valve"_qs});
        // Mix is the component the data type window imports, so its reference grid leaves it out
        // and lists Pump, Tank and Zeta. Zeta is listed although no member of Mix has that type.
        addUDT(t, Side::Import, u"Mix"_qs, {{u"A"_qs, u"Tank"_qs}, {u"B"_qs, u"Pump"_qs}});
        // The two sides give different descriptions to the same name, so a test can tell from the
        // text alone which side a cell was filled from: "file tank" or "project tank".
        addUDT(t, Side::Import, u"Tank"_qs, {{u"Level"_qs}}, u"file tank"_qs);
        addUDT(t, Side::Import, u"Pump"_qs, {{u"Speed"_qs}}, u"file pump"_qs);
        addUDT(t, Side::Import, u"Zeta"_qs, {{u"Z"_qs}}, u"file zeta"_qs);
        addAOI(t, Side::Import, AOI{u"Valve"_qs, {}, {}, {Rout{}}, u"file valve"_qs});
        // Motor has no match in the project and Valve has one, so the instruction grid holds one
        // free row and one colliding row.
        addAOI(t, Side::Import, AOI{u"Motor"_qs, {}, {}, {Rout{}}, u"file motor"_qs});
    }
};

// Reads one column from row 1 down, since the tests count the references from row 1. The columns
// used below are 0 for the mark, 1 for the import name, 2 for the operation, 4 for the final name
// and 6 for the description.
QStringList column(const ImportGrid &g, int col)
{
    QStringList texts;
    for (int r = 1; r < g.Rows(); ++r)
        texts << g.TextMatrix(r, col);
    return texts;
}

} // namespace

TEST(RefEditors, EveryReferenceGridHasItsConfiguration)
{
    // A window and grid number without reference grid give null, so code that takes a
    // configuration by number has to know the pair exists before it dereferences. The instruction
    // window keeps its instructions in grid 4, the data type window in grid 1; both have their
    // data types in grid 3.
    EXPECT_EQ(refGridConfig(ComponentKind::AddOnInstruction, 1), nullptr);
    EXPECT_EQ(refGridConfig(ComponentKind::AddOnInstruction, 3)->descriptionColumn, 6);
    EXPECT_EQ(refGridConfig(ComponentKind::AddOnInstruction, 4)->refs, ComponentKind::AddOnInstruction);
    EXPECT_TRUE(refGridConfig(ComponentKind::AddOnInstruction, 4)->cautionText.startsWith(
        u"One or more Add-On Instructions in import content already exist in project."_qs));
    EXPECT_TRUE(refGridConfig(ComponentKind::DataType, 1)->enterNextRow);
    EXPECT_EQ(refGridConfig(ComponentKind::DataType, 3)->finalNamePad, 30);

    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"Mix.L5X"_qs, f.sort);
    // Grid 2 of the data type window has no editors either. The assertion on grid 3 stops the test
    // before the lines below would dereference a null.
    EXPECT_EQ(m.refEditors(2), nullptr);
    ASSERT_NE(m.refEditors(3), nullptr);
    EXPECT_EQ(column(*m.grid(3), 1), (QStringList{u"Pump"_qs, u"Tank"_qs, u"Zeta"_qs}));
    // Tank is in the project and starts as Use Existing; Pump and Zeta are not and start as
    // Create.
    EXPECT_EQ(column(*m.grid(3), 2), (QStringList{kCreate, kUse, kCreate}));
    // The names keep the order in which the project's types were added. Sorted by name, as the
    // grid is, Silo would come before Tank.
    EXPECT_EQ(m.refEditors(3)->finalNameList(), (QStringList{u"Tank"_qs, u"Silo"_qs}));
    EXPECT_EQ(m.refEditors(1)->finalNameList(), QStringList{u"Valve"_qs});
}

// The final-name list offers the project's names only when the file brings
// a second definition of that kind; one alone has nothing to be matched with.
TEST(RefEditors, FinalNameListNeedsTwoImportedDefinitions)
{
    struct Case {
        const char *what;
        // Numbers of imported definitions of each kind. They index the two-name arrays below, so
        // neither may exceed 2.
        int udts, aois;
        QStringList dataTypes, instructions;
    };
    // Each kind is counted by itself: with one data type and two instructions, the data type list
    // is empty although the project has Tank and Silo, while the instruction list still offers
    // Valve.
    const Case cases[] = {
        {"two of each", 2, 2, {u"Tank"_qs, u"Silo"_qs}, {u"Valve"_qs}},
        {"one data type", 1, 2, {}, {u"Valve"_qs}},
        {"one instruction", 2, 1, {u"Tank"_qs, u"Silo"_qs}, {}},
        {"none", 0, 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TypeTables t;
        addUDT(t, Side::Project, u"Tank"_qs, {{u"Level"_qs}});
        addUDT(t, Side::Project, u"Silo"_qs, {{u"Fill"_qs}});
        addAOI(t, Side::Project, AOI{u"Valve"_qs, {}, {}, {Rout{}}});
        // None of the imported names here occurs in the project, so the lists can't come from
        // collisions; the number of definitions decides.
        const QString udts[] = {u"Mix"_qs, u"Pump"_qs};
        for (int i = 0; i < c.udts; ++i)
            addUDT(t, Side::Import, udts[i], {{u"A"_qs}});
        const QString aois[] = {u"Motor"_qs, u"Gate"_qs};
        for (int i = 0; i < c.aois; ++i)
            addAOI(t, Side::Import, AOI{aois[i], {}, {}, {Rout{}}});
        // The editors are built straight on an empty grid, without a model. The list therefore has
        // to come from the type tables and not from rows of the grid.
        ImportGrid grid;
        EXPECT_EQ(RefEditors(*refGridConfig(ComponentKind::DataType, 3), grid, t).finalNameList(), c.dataTypes);
        EXPECT_EQ(RefEditors(*refGridConfig(ComponentKind::DataType, 1), grid, t).finalNameList(), c.instructions);
    }
}

TEST(RefEditors, OperationEditorEventsPerWindow)
{
    // One row per event on the data type references grid of a window (the
    // data type window: 1 Pump, 2 Tank, 3 Zeta; the instruction window
    // lists Mix first): the
    // row's operation before, the event, then entries, selection, the cell,
    // whether the editor shows and where the focus goes.
    enum class Ev { Open, Click0, Click1, O, U, C, D, Up, Down, Left, Right, Tab, ShiftTab, Escape, Enter };
    struct Case {
        const char *name;
        ComponentKind window;
        int row;
        Ev event;
        QStringList entries;
        int selected;
        // Text of the row's Operation cell after the event. It is checked apart from the selected
        // entry because the two may differ until something commits.
        QString cell;
        bool visible;
        RefFocus focus;
        int currentRow;
        int currentCol;
    };
    // Entry 0 and entry 1 of each pair are what the selected numbers in the cases refer to.
    const QStringList newPair{kCreate, kDiscard};
    const QStringList usePair{kOverwrite, kUse};
    // Letters select without writing: D on Pump moves the selection from 0 to 1 while the cell
    // still reads Create. The list's own Down on the last row selects 1 and writes Discard at
    // once. A letter that starts neither entry, such as C on Use Existing, leaves the selection at
    // 1.
    const Case cases[] = {
        {"open on Use Existing", ComponentKind::DataType, 2, Ev::Open, usePair, 1, kUse, true, RefFocus::Unchanged, 2, 0},
        {"open on Create", ComponentKind::DataType, 1, Ev::Open, newPair, 0, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"list click writes", ComponentKind::DataType, 2, Ev::Click0, usePair, 0, kOverwrite, true, RefFocus::Unchanged, 2, 0},
        {"o on a Create row chooses nothing", ComponentKind::DataType, 1, Ev::O, newPair, 0, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"u on a Create row chooses nothing", ComponentKind::DataType, 1, Ev::U, newPair, 0, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"d selects within the pair", ComponentKind::DataType, 1, Ev::D, newPair, 1, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"c on a Use Existing row", ComponentKind::DataType, 2, Ev::C, usePair, 1, kUse, true, RefFocus::Unchanged, 2, 0},
        {"o on a Use Existing row", ComponentKind::DataType, 2, Ev::O, usePair, 0, kUse, true, RefFocus::Unchanged, 2, 0},
        {"Up on row 1 is the list's step", ComponentKind::DataType, 1, Ev::Up, newPair, 0, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"Down on the last row is the list's", ComponentKind::DataType, 3, Ev::Down, newPair, 1, kDiscard, true, RefFocus::Unchanged, 3, 0},
        {"Up on row 1 does nothing in the instruction window", ComponentKind::AddOnInstruction, 1, Ev::Up, newPair, 0, kCreate, true, RefFocus::Unchanged, 1, 0},
        {"Down on the last row does nothing in the instruction window", ComponentKind::AddOnInstruction, 4, Ev::Down, newPair, 0, kCreate, true, RefFocus::Unchanged, 4, 0},
        {"Up steps a row in the data type window", ComponentKind::DataType, 2, Ev::Up, usePair, 1, kUse, false, RefFocus::Grid, 1, 0},
        {"Up keeps the row in the instruction window", ComponentKind::AddOnInstruction, 3, Ev::Up, usePair, 1, kUse, false, RefFocus::Grid, 3, 0},
        {"Down steps a row", ComponentKind::DataType, 1, Ev::Down, newPair, 0, kCreate, false, RefFocus::Grid, 2, 0},
        {"Left", ComponentKind::DataType, 2, Ev::Left, usePair, 1, kUse, false, RefFocus::Grid, 2, 1},
        {"Right", ComponentKind::AddOnInstruction, 3, Ev::Right, usePair, 1, kUse, false, RefFocus::Grid, 3, 3},
        {"Tab", ComponentKind::DataType, 2, Ev::Tab, usePair, 1, kUse, false, RefFocus::Grid, 2, 3},
        {"Shift+Tab", ComponentKind::DataType, 2, Ev::ShiftTab, usePair, 1, kUse, false, RefFocus::Grid, 2, 1},
        {"Escape", ComponentKind::DataType, 2, Ev::Escape, usePair, 1, kUse, false, RefFocus::Grid, 2, 0},
        {"Enter on the last row", ComponentKind::DataType, 3, Ev::Enter, newPair, 0, kCreate, true, RefFocus::Unchanged, 3, 0},
        {"Enter keeps the row", ComponentKind::AddOnInstruction, 1, Ev::Enter, newPair, 0, kCreate, true, RefFocus::OperationEditor, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The instruction window needs a component to import, and that one is not among its
        // references. Mix, now a plain reference, takes row 1 and moves Tank to row 3 and Zeta to
        // row 4, hence the other row numbers in those cases.
        if (c.window == ComponentKind::AddOnInstruction)
            addAOI(f.t, Side::Import, AOI{u"Top"_qs}); // the instruction being imported
        ImportConfigModel m(c.window, f.t, c.window == ComponentKind::DataType ? u"Mix"_qs : u"Top"_qs,
                            u"f.L5X"_qs, f.sort);
        const int number = 3;
        RefEditors &e = *m.refEditors(number);
        ImportGrid &g = *m.grid(number);
        // Starting at column 0 shows which events set the column. Escape leaves 0, while Left and
        // Shift+Tab end at 1 and Right and Tab at 3, the neighbours of the Operation column 2.
        g.Col = 0;
        // The test sets no current row itself; opening the editor has to make its row current, as
        // the two open cases check for rows 2 and 1.
        e.openOperation(c.row);
        // Selections of the letter cases are seen after the key, before
        // anything commits them.
        RefKeyResult k;
        // Opening and clicking return no key result, so for them the default value of k is
        // compared, which must be RefFocus::Unchanged.
        switch (c.event) {
        case Ev::Open: break;
        case Ev::Click0: e.operationChosen(0); break;
        case Ev::Click1: e.operationChosen(1); break;
        // Letters arrive as characters with key code 0. Small and capital ones are mixed on
        // purpose, since the choice must not depend on case.
        case Ev::O: k = e.operationKey(0, u'o', false); break;
        case Ev::U: k = e.operationKey(0, u'U', false); break;
        case Ev::C: k = e.operationKey(0, u'c', false); break;
        case Ev::D: k = e.operationKey(0, u'D', false); break;
        case Ev::Up: k = e.operationKey(keys::Up, QChar(), false); break;
        case Ev::Down: k = e.operationKey(keys::Down, QChar(), false); break;
        case Ev::Left: k = e.operationKey(keys::Left, QChar(), false); break;
        case Ev::Right: k = e.operationKey(keys::Right, QChar(), false); break;
        case Ev::Tab: k = e.operationKey(keys::Tab, QChar(keys::Tab), false); break;
        case Ev::ShiftTab: k = e.operationKey(keys::Tab, QChar(keys::Tab), true); break;
        case Ev::Escape: k = e.operationKey(keys::Escape, QChar(keys::Escape), false); break;
        case Ev::Enter: k = e.operationKey(keys::Return, QChar(keys::Return), false); break;
        }
        // Entries and selection are also compared when a key has hidden the editor: they keep
        // their last values, for example 1 for Use Existing after Tab.
        EXPECT_EQ(e.operation().entries, c.entries);
        EXPECT_EQ(e.operation().selected, c.selected);
        EXPECT_EQ(g.TextMatrix(c.row, 2), c.cell);
        EXPECT_EQ(e.operation().visible, c.visible);
        EXPECT_EQ(k.focus, c.focus);
        EXPECT_EQ(g.Row, c.currentRow);
        EXPECT_EQ(g.Col, c.currentCol);
        EXPECT_TRUE(g.TextMatrix(c.row, 0).isEmpty()) << "only the instruction grid of the data type window marks";
    }
}

TEST(RefEditors, LettersThenEnterCommitAndAClickAfterTabStillWrites)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    ImportGrid &g = *m.grid(3);
    e.openOperation(1);
    static_cast<void>(e.operationKey(0, u'd', false));
    EXPECT_EQ(g.TextMatrix(1, 2), kCreate) << "a letter only selects";
    // Enter is what commits the selected Discard to row 1, and the editor remains shown
    // afterwards.
    static_cast<void>(e.operationKey(keys::Return, QChar(keys::Return), false));
    EXPECT_EQ(g.TextMatrix(1, 2), kDiscard);
    EXPECT_TRUE(e.operation().visible);

    // Tab leaves no flag behind: the next real choice writes.
    static_cast<void>(e.operationKey(keys::Tab, QChar(keys::Tab), false));
    // Tab hid the editor, so it has to be opened again on row 1 before a choice can be made there.
    // Entry 0 then replaces Discard with Create.
    e.openOperation(1);
    e.operationChosen(0);
    EXPECT_EQ(g.TextMatrix(1, 2), kCreate);
}

// Enter does three things in order here: it commits the current row, steps to the next one and
// fills the editor again from that row's cell. With the wrong order, Motor's choice would land in
// Valve's row or Valve's list would show Motor's pair.
TEST(RefEditors, EnterInTheInstructionGridRefillsForTheNextRow)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(1);
    ImportGrid &g = *m.grid(1);
    ASSERT_EQ(column(g, 1), (QStringList{u"Motor"_qs, u"Valve"_qs}));
    // Valve's operation is set beforehand so the refill has a known value to find: Use Existing is
    // entry 1 of its pair.
    g.setTextMatrix(2, 2, kUse);
    e.openOperation(1);
    e.operationChosen(1); // Motor: Discard, marked
    EXPECT_EQ(g.TextMatrix(1, 0), u"*"_qs);
    // Row 1 holds Discard at entry 1 of Create and Discard; after the step the list is Overwrite
    // and Use Existing, with entry 1 selected because Valve's cell says so.
    const RefKeyResult k = e.operationKey(keys::Return, QChar(keys::Return), false);
    EXPECT_EQ(k.focus, RefFocus::OperationEditor);
    EXPECT_EQ(g.Row, 2);
    EXPECT_EQ(e.operation().row, 2);
    EXPECT_EQ(e.operation().entries, (QStringList{kOverwrite, kUse}));
    EXPECT_EQ(e.operation().selected, 1);
    // Enter on the last row writes nothing: Valve keeps its own operation.
    static_cast<void>(e.operationKey(keys::Return, QChar(keys::Return), false));
    EXPECT_EQ(column(g, 2), (QStringList{kDiscard, kUse}));
    EXPECT_TRUE(g.TextMatrix(2, 0).isEmpty()) << "a commit by key marks nothing";
}

TEST(RefEditors, FinalNameDecidesThePairDescriptionAndCaution)
{
    struct Case {
        const char *name;
        int row; // 1 Pump (free), 2 Tank (the project's)
        QString typed;
        QString finalName;
        QString operation;
        QString description;
        // Expected background of the description cell: white for the file's own description, grey
        // when the project's is shown.
        int back;
        bool caution;
        // Whether the result enables the flags. In these cases that is so when the trimmed final
        // name differs from the import name, so "  Pump " on Pump gives false and "Tank2" on Tank
        // gives true.
        bool flags;
    };
    using namespace importcolour;
    // The lookup in the project ignores case but the typed spelling stays: SILO finds Silo, so the
    // row becomes Use Existing with "project silo" on grey, while the Final Name cell reads SILO.
    // Tank2 goes the other way: nothing matches, so Tank turns to Create and gets back "file tank"
    // on white.
    const Case cases[] = {
        {"same free name", 1, u"Pump"_qs, u"Pump"_qs, kCreate, u"file pump"_qs, kWhite, false, false},
        {"same taken name stays Use Existing", 2, u"Tank"_qs, u"Tank"_qs, kUse, u"project tank"_qs, kGrey, true, false},
        {"outer blanks", 1, u"  Pump "_qs, u"Pump"_qs, kCreate, u"file pump"_qs, kWhite, false, false},
        {"case only names the project's", 1, u"SILO"_qs, u"SILO"_qs, kUse, u"project silo"_qs, kGrey, true, true},
        {"free rename creates", 2, u"Tank2"_qs, u"Tank2"_qs, kCreate, u"file tank"_qs, kWhite, false, true},
        {"taken rename uses", 1, u"Silo"_qs, u"Silo"_qs, kUse, u"project silo"_qs, kGrey, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
        RefEditors &e = *m.refEditors(3);
        ImportGrid &g = *m.grid(3);
        // Opening comes first because finalNameLeft receives just the text; the row it works on is
        // the one opened here.
        e.openFinalName(c.row);
        const FinalNameResult r = e.finalNameLeft(c.typed);
        EXPECT_TRUE(r.problem.isEmpty());
        EXPECT_EQ(g.TextMatrix(c.row, 4), c.finalName);
        EXPECT_EQ(g.TextMatrix(c.row, 2), c.operation);
        EXPECT_EQ(g.TextMatrix(c.row, 6), c.description);
        EXPECT_EQ(g.cell(c.row, 6).back, c.back);
        EXPECT_EQ(e.caution().shown, c.caution);
        EXPECT_EQ(r.flagsEnabled, c.flags);
        EXPECT_EQ(g.Col, 6);
        EXPECT_TRUE(e.finalName().visible) << "the editor stays until the next release";
        if (c.caution) {
            EXPECT_TRUE(e.caution().text.contains(u"\r\n\r\nIf the data layout is different"_qs));
        }
    }
}

TEST(RefEditors, FinalNameThatBreaksTheRuleIsRefusedAndKept)
{
    // One value per rule: empty, blanks alone, a digit first, a hyphen, an underscore at the end
    // and two underscores in a row.
    for (const QString &bad : {QString(), u"  "_qs, u"9Tank"_qs, u"Tank-2"_qs, u"Tank_"_qs, u"A__B"_qs}) {
        SCOPED_TRACE(bad.toStdString());
        Fixture f;
        ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
        RefEditors &e = *m.refEditors(3);
        ImportGrid &g = *m.grid(3);
        e.openFinalName(1);
        const FinalNameResult r = e.finalNameLeft(bad);
        EXPECT_FALSE(r.problem.isEmpty());
        // The editor keeps the refused text exactly as typed, blanks included, so the user can
        // correct it, while the row's final name and operation stay as they were.
        EXPECT_EQ(e.finalName().text, bad);
        EXPECT_EQ(g.TextMatrix(1, 4), u"Pump"_qs);
        EXPECT_EQ(g.TextMatrix(1, 2), kCreate);
    }
}

// A data type reference takes a final name of any length, as the open
// takes a data type; an instruction reference at most 40 characters.
TEST(RefEditors, FinalNameLengthAsTheOpenTakesTheReference)
{
    // The name has 46 characters, well past the 40 that an instruction may have.
    const QString longName = u"Conveyor_Section_Drive_Parameters_For_Line_Two"_qs;
    const struct {
        const char *name;
        int grid; // 1 instructions (Motor first), 3 data types (Pump first)
        QString typed;
        // An empty problem means the name is accepted and must reach the cell. Otherwise the
        // message names the row by its import name, Motor, and not by the refused text.
        QString problem;
    } cases[] = {
        {"a data type of 46 characters", 3, longName, QString()},
        {"a data type of 41 characters", 3, QString(41, u'P'), QString()},
        {"an instruction of 40 characters", 1, QString(40, u'M'), QString()},
        {"an instruction of 41 characters", 1, QString(41, u'M'),
         u"Failed to import \"Motor\".\r\nName is invalid. 40 characters max."_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
        RefEditors &e = *m.refEditors(c.grid);
        ImportGrid &g = *m.grid(c.grid);
        // Row 1 is Motor in grid 1 and Pump in grid 3, so the old name is read from the grid to
        // compare after a refusal.
        const QString before = g.TextMatrix(1, 4);
        e.openFinalName(1);
        EXPECT_EQ(e.finalNameLeft(c.typed).problem, c.problem);
        EXPECT_EQ(g.TextMatrix(1, 4), c.problem.isEmpty() ? c.typed : before);
    }
}

TEST(RefEditors, PickedNameAndDiscardSurviveARename)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    ImportGrid &g = *m.grid(3);
    g.setTextMatrix(1, 2, kDiscard);
    e.openFinalName(1);
    // Picking from the list trims the name and writes it to the cell at once, before the editor is
    // left. The pair is worked out on leaving.
    e.finalNamePicked(u" Tank "_qs);
    EXPECT_EQ(g.TextMatrix(1, 4), u"Tank"_qs);
    EXPECT_EQ(e.finalNameLeft(e.finalName().text).problem, QString());
    // Tank is taken, so the row needs the other pair. Discard is not in it and gives way to Use
    // Existing.
    EXPECT_EQ(g.TextMatrix(1, 2), kUse);
    EXPECT_EQ(e.finalNameLeft(u"Pump9"_qs).problem, QString());
    EXPECT_EQ(g.TextMatrix(1, 2), kCreate) << "a free name leaves the collision pair";
    g.setTextMatrix(1, 2, kDiscard);
    // Pump9 and Pump8 are both free, so the pair doesn't change and the user's Discard must not be
    // reset to Create.
    EXPECT_EQ(e.finalNameLeft(u"Pump8"_qs).problem, QString());
    EXPECT_EQ(g.TextMatrix(1, 2), kDiscard) << "a choice within the right pair stays";
}

TEST(RefEditors, TypedDescriptionsReachTheCellAndThePlan)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    ImportGrid &g = *m.grid(3);
    // Pump can be edited because its final name is free, so the cell shows the file's description
    // and not the project's.
    e.openDescription(1, DescriptionBox::BelowCell);
    EXPECT_EQ(e.description().text, u"file pump"_qs);
    e.descriptionTyped(u"pumps water"_qs);
    // Typing changes the editor's text; the commit carries it to the cell and hides the editor.
    e.descriptionCommitted();
    EXPECT_EQ(g.TextMatrix(1, 6), u"pumps water"_qs);
    EXPECT_FALSE(e.description().visible);

    e.openDescription(3, DescriptionBox::OverCell);
    e.descriptionTyped(u"never"_qs);
    // Cancelling drops the typed text. Zeta's cell keeps the file's description, and the plan
    // below must show no trace of the attempt.
    e.descriptionCancelled();
    EXPECT_EQ(g.TextMatrix(3, 6), u"file zeta"_qs);

    // A rename away and back keeps what was typed.
    e.openFinalName(1);
    // While the row is named Silo, its cell shows the project's description. The typed text
    // therefore has to be remembered outside the cell for the rename back to Pump to restore it.
    EXPECT_EQ(e.finalNameLeft(u"Silo"_qs).problem, QString());
    EXPECT_EQ(e.finalNameLeft(u"Pump"_qs).problem, QString());
    EXPECT_EQ(g.TextMatrix(1, 6), u"pumps water"_qs);

    const ImportPlan plan = m.plan();
    const ImportRow *pump = referenceRow(plan, ComponentKind::DataType, u"Pump"_qs);
    ASSERT_NE(pump, nullptr);
    // The plan carries a description for a row whose text was edited. Zeta gives nullopt and not a
    // copy of "file zeta", which keeps an unchanged description apart from a typed one.
    EXPECT_EQ(pump->description, std::optional<QString>(u"pumps water"_qs));
    EXPECT_EQ(referenceRow(plan, ComponentKind::DataType, u"Zeta"_qs)->description, std::nullopt);
}

TEST(RefEditors, GridKeys)
{
    // (row, column, key or character, Shift) on the data type references
    // grid of the data type window (rows 1 Pump, 2 Tank, 3 Zeta; last
    // column 6) -> current cell, focus, the editor that opened.
    enum class Open { None, FinalName, DescriptionOver, DescriptionBelow };
    struct Case {
        const char *name;
        int row, col;
        // Selects the entry point: a nonzero code goes to gridKeyDown, zero sends the character to
        // gridKeyPress.
        int keyDown;     // 0: a character instead
        QChar character;
        bool shift;
        int row2, col2;
        RefFocus focus;
        Open open;
        QString editorText;
        // Whether the starting row gets "*" in column 0. A typed letter or digit may mark the row
        // even where no editor opens, as on the Import Name.
        bool marked;
    };
    // Tab wraps at the row's end, from (1,6) to (2,0), and leaves for the OK button at (3,6), the
    // last cell; Shift+Tab mirrors this and leaves for the tree at (1,0). Typing opens an editor
    // with just that character, while F2 opens it with the cell's text and marks nothing. Tank's
    // grey description opens for neither.
    const Case cases[] = {
        {"Tab moves right", 1, 2, 0, QChar(keys::Tab), false, 1, 3, RefFocus::Grid, Open::None, {}, false},
        {"Tab past the last cell", 1, 6, 0, QChar(keys::Tab), false, 2, 0, RefFocus::Grid, Open::None, {}, false},
        {"Tab past the last cell of the last row", 3, 6, 0, QChar(keys::Tab), false, 3, 6, RefFocus::OKButton, Open::None, {}, false},
        {"Shift+Tab moves left", 2, 3, 0, QChar(keys::Tab), true, 2, 2, RefFocus::Grid, Open::None, {}, false},
        {"Shift+Tab from column 0", 2, 0, 0, QChar(keys::Tab), true, 1, 6, RefFocus::Grid, Open::None, {}, false},
        {"Shift+Tab from row 1 column 0", 1, 0, 0, QChar(keys::Tab), true, 1, 0, RefFocus::Tree, Open::None, {}, false},
        {"a letter on the Final Name", 1, 4, 0, u'm', false, 1, 4, RefFocus::FinalNameEditor, Open::FinalName, u"m"_qs, true},
        {"a hyphen opens nothing", 1, 4, 0, u'-', false, 1, 4, RefFocus::Unchanged, Open::None, {}, false},
        {"a letter on the Import Name", 2, 1, 0, u'x', false, 2, 1, RefFocus::Unchanged, Open::None, {}, true},
        {"a digit on a white description", 1, 6, 0, u'7', false, 1, 6, RefFocus::DescriptionBox, Open::DescriptionBelow, u"7"_qs, true},
        {"a letter on a grey description", 2, 6, 0, u'q', false, 2, 6, RefFocus::Unchanged, Open::None, {}, true},
        {"F2 on the Final Name", 2, 4, keys::F1 + 1, {}, false, 2, 4, RefFocus::Grid, Open::FinalName, u"Tank"_qs, false},
        {"F2 on a white description", 3, 6, keys::F1 + 1, {}, false, 3, 6, RefFocus::DescriptionBox, Open::DescriptionOver, u"file zeta"_qs, false},
        {"F2 on a grey description", 2, 6, keys::F1 + 1, {}, false, 2, 6, RefFocus::Unchanged, Open::None, {}, false},
        {"F2 on the Operation", 2, 2, keys::F1 + 1, {}, false, 2, 2, RefFocus::Unchanged, Open::None, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
        RefEditors &e = *m.refEditors(3);
        ImportGrid &g = *m.grid(3);
        g.Row = c.row;
        g.Col = c.col;
        const RefKeyResult k = c.keyDown ? e.gridKeyDown(c.keyDown) : e.gridKeyPress(c.character, c.shift);
        EXPECT_EQ(g.Row, c.row2);
        EXPECT_EQ(g.Col, c.col2);
        EXPECT_EQ(k.focus, c.focus);
        // Both editors are compared in every case, so a key that opens the wrong one, or one too
        // many, fails.
        EXPECT_EQ(e.finalName().visible, c.open == Open::FinalName);
        EXPECT_EQ(e.description().visible, c.open == Open::DescriptionOver || c.open == Open::DescriptionBelow);
        if (c.open == Open::FinalName) {
            EXPECT_EQ(e.finalName().text, c.editorText);
        }
        if (c.open == Open::DescriptionOver || c.open == Open::DescriptionBelow) {
            EXPECT_EQ(e.description().text, c.editorText);
            EXPECT_EQ(e.description().box,
                      c.open == Open::DescriptionOver ? DescriptionBox::OverCell : DescriptionBox::BelowCell);
        }
        // The mark is looked up in the row where the key was pressed, not in the row the cursor
        // moved to.
        EXPECT_EQ(g.TextMatrix(c.row, 0) == u"*"_qs, c.marked);
    }

    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    // Return and F1 are handed back as requests in the result, for the caller to carry out.
    // Backspace is not swallowed.
    EXPECT_TRUE(e.gridKeyPress(QChar(keys::Return), false).runOK);
    EXPECT_TRUE(e.gridKeyDown(keys::F1).showHelp);
    EXPECT_FALSE(e.gridKeyPress(QChar(keys::Back), false).swallowed);
    // The instruction window's grids have no keys of their own.
    addAOI(f.t, Side::Import, AOI{u"Top"_qs});
    // Top has to be in the tables before this model is built, because it is the component that
    // model imports.
    ImportConfigModel a(ComponentKind::AddOnInstruction, f.t, u"Top"_qs, u"f.L5X"_qs, f.sort);
    EXPECT_FALSE(a.refEditors(3)->gridKeyPress(u'm', false).swallowed);
}

// The current row and the top row move together, but each stops at its own limit. Down from row 3,
// the last, leaves the row at 3 and still scrolls the top row from 1 to 2; Up then takes them to 2
// and 1.
TEST(RefEditors, RowSteps)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    ImportGrid &g = *m.grid(3);
    g.Row = 1;
    g.TopRow = 1;
    e.MoveRowUp();
    EXPECT_EQ(g.Row, 1);
    EXPECT_EQ(g.TopRow, 1);
    g.Row = 3;
    e.MoveRowDown();
    EXPECT_EQ(g.Row, 3);
    EXPECT_EQ(g.TopRow, 2);
    e.MoveRowUp();
    EXPECT_EQ(g.Row, 2);
    EXPECT_EQ(g.TopRow, 1);
}

TEST(RefEditors, DetailsGoByImportNameAndWriteTheirRowOnly)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    RefEditors &e = *m.refEditors(3);
    ImportGrid &g = *m.grid(3);
    const QString title = u"Configure Data Type References"_qs;

    // Tank renamed to a free name: still Tank's import row.
    e.openFinalName(2);
    ASSERT_EQ(e.finalNameLeft(u"Tank2"_qs).problem, QString());
    std::optional<DetailsRequest> r = e.detailsFor(2, title, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, DetailsKind::DataTypeProperties);
    EXPECT_EQ(r->importName, u"Tank"_qs);
    // The import row is looked up under Tank, the name in the file. Tank2, the final name, exists
    // in neither table.
    EXPECT_EQ(r->importRow, importRowOf(f.t, DetailsKind::DataTypeProperties, u"Tank"_qs));
    EXPECT_EQ(r->operation, kCreate);

    // Pump given the project's Silo: the collision of the imported Pump.
    e.openFinalName(1);
    // Silo is taken, so the row now asks for a collision window. The request still carries Pump
    // and a nonzero import row, since the file has no Silo to look up.
    ASSERT_EQ(e.finalNameLeft(u"Silo"_qs).problem, QString());
    r = e.detailsFor(1, title, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, DetailsKind::DataTypeCollision);
    EXPECT_EQ(r->importName, u"Pump"_qs);
    EXPECT_NE(r->importRow, 0);

    // The title tells which page is showing; a title of another page gives no request, even for a
    // valid row.
    EXPECT_FALSE(e.detailsFor(3, u"Configure Add-On Instruction References"_qs, false)) << "another page";

    // An answer of the details window is written to the row it was asked for, and just when it is
    // an operation. Pump takes Overwrite; for Zeta neither an empty answer nor an unknown text
    // changes Create.
    e.detailsChosen(1, u"Overwrite"_qs);
    e.detailsChosen(3, std::nullopt); // Close
    e.detailsChosen(3, u"nonsense"_qs);
    EXPECT_EQ(column(g, 2), (QStringList{kOverwrite, kCreate, kCreate}));

    // The data type window's instruction rows follow its component.
    RefEditors &a = *m.refEditors(1);
    // The last argument alone makes the difference here: Valve exists in the project in both
    // calls, yet true gives the collision window and false the properties.
    EXPECT_EQ(a.detailsFor(2, QString(), true)->kind, DetailsKind::AOICollision);
    EXPECT_EQ(a.detailsFor(2, QString(), false)->kind, DetailsKind::AOIProperties);
    EXPECT_EQ(a.detailsFor(2, QString(), false)->importName, u"Valve"_qs);
}

// Only the data type window's instruction properties, behind a row's
// details cell, stay open beside the window; every other details window
// of a reference grid is modal.
TEST(RefEditors, OnlyTheDataTypeWindowsInstructionPropertiesOpenModeless)
{
    Fixture f;
    ImportConfigModel udt(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    // The second window gets a sort state of its own, so the two models don't share one.
    ImportSortState aoiSort;
    ImportConfigModel aoi(ComponentKind::AddOnInstruction, f.t, u"Valve"_qs, u"f.L5X"_qs, aoiSort);
    const QString dataTypes = refGridConfig(ComponentKind::DataType, 3)->propertiesTitle;
    const QString instructions = refGridConfig(ComponentKind::AddOnInstruction, 4)->propertiesTitle;
    // Valve is the component here, which leaves Motor as the reference in row 1. The cases below
    // rely on that row and on its being free, so the test stops if either is wrong.
    ASSERT_EQ(aoi.grid(4)->TextMatrix(1, 1), u"Motor"_qs);
    ASSERT_EQ(aoi.grid(4)->TextMatrix(1, 2), kCreate);
    struct Case {
        const char *name;
        // The requests are made while the array is filled, before the loop runs, so both models
        // must exist by then.
        std::optional<DetailsRequest> request;
        DetailsKind kind;
        bool modeless;
    };
    const Case cases[] = {
        {"data type window, instruction properties", udt.refEditors(1)->detailsFor(2, QString(), false),
         DetailsKind::AOIProperties, true},
        {"data type window, instruction collision", udt.refEditors(1)->detailsFor(2, QString(), true),
         DetailsKind::AOICollision, false},
        {"data type window, instruction row menu", udt.refEditors(1)->menuDetailsFor(2), DetailsKind::AOICollision,
         false},
        {"data type window, data type properties", udt.refEditors(3)->detailsFor(1, dataTypes, false),
         DetailsKind::DataTypeProperties, false},
        {"data type window, data type collision", udt.refEditors(3)->detailsFor(2, dataTypes, false),
         DetailsKind::DataTypeCollision, false},
        {"instruction window, instruction properties", aoi.refEditors(4)->detailsFor(1, instructions, false),
         DetailsKind::AOIProperties, false},
        {"instruction window, instruction row menu", aoi.refEditors(4)->menuDetailsFor(1), DetailsKind::AOIProperties,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.request);
        EXPECT_EQ(c.request->kind, c.kind);
        EXPECT_EQ(c.request->modeless, c.modeless);
    }
}

TEST(RefEditors, TabOfTheTreeFindButtonAndDescription)
{
    struct Case {
        TabControl control;
        bool shift;
        // The page shown, which decides where Tab leads from the tree. The cases for the other
        // controls pass 0.
        int page;
        TabTarget target;
    };
    // Tab from the tree enters the page shown: page 1 leads to the instruction grid, page 3 to the
    // data type grid. Page 2 offers no stop, so the focus stays. The cases with Shift lead back,
    // from the tree to the Find button and from there to Find Next.
    const Case cases[] = {
        {TabControl::Tree, false, kTabComponentPage, TabTarget::OperationBox},
        {TabControl::Tree, false, 1, TabTarget::AOIRefsGrid},
        {TabControl::Tree, false, 3, TabTarget::DataTypeRefsGrid},
        {TabControl::Tree, false, kTabErrorsPage, TabTarget::ErrorText},
        {TabControl::Tree, false, 2, TabTarget::Stay},
        {TabControl::Tree, true, 3, TabTarget::FindButton},
        {TabControl::FindButton, false, 0, TabTarget::Tree},
        {TabControl::FindButton, true, 0, TabTarget::FindNextButton},
        {TabControl::Description, false, 0, TabTarget::OKButton},
        {TabControl::Description, true, 0, TabTarget::CollisionButton},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tabTarget(c.control, c.shift, c.page), c.target)
            << int(c.control) << " shift " << c.shift << " page " << c.page;
}

TEST(RefEditors, RowMenuOpensTheWindowItsCaptionNames)
{
    Fixture f;
    ImportConfigModel m(ComponentKind::DataType, f.t, u"Mix"_qs, u"f.L5X"_qs, f.sort);
    // Tank uses the project's Tank, yet "Properties..." shows its properties.
    EXPECT_EQ(m.refEditors(3)->menuDetailsFor(2)->kind, DetailsKind::DataTypeProperties);
    // The request names Tank, so the menu goes by the row's import name as detailsFor does, though
    // it picks another kind of window.
    EXPECT_EQ(m.refEditors(3)->menuDetailsFor(2)->importName, u"Tank"_qs);
    // The instruction grid's menu reads "Collision Details...".
    EXPECT_EQ(m.refEditors(1)->menuDetailsFor(1)->kind, DetailsKind::AOICollision);
    // Row 0 is no reference, so the menu has nothing to open there and returns an empty request.
    EXPECT_FALSE(m.refEditors(3)->menuDetailsFor(0));
}
