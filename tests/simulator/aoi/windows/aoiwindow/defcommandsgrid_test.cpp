// The definition grids' row and cell clipboards and column commands over
// both grids of a small definition: what reaches the grid, what is refused
// with which box, what stays in the tables until Apply, and the widths,
// ticks and order the column menus leave.
#include "tests/simulator/aoi/deffixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "simulator/aoi/windows/aoiwindow/defcommandsgrid.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

using platform::FlexGrid;
using testsupport::ScriptedDialogs;

// Rows in the tables are keyed by this name. The refused name "tank" further down differs from it
// in case alone, and the recursion test uses it as a data type.
const QString kAoi = QStringLiteral("Tank");

// Row order matters here, because the tests address rows by position. Six parameters make a
// parameter grid of 8 rows (header, six members, new row), and three local tags make a local tag
// grid of 5. Data is the one InOut, Speed has the one Default that is set ("7"), and Level is
// neither required nor visible.
TypeTables tankTables()
{
    using deffixture::par;
    using deffixture::tag;
    TypeTables t;
    AOIDefnRow d;
    d[defnfield::Name] = kAoi;
    t.AOIDefns.appendRows({d});
    const QString in = QStringLiteral("Input"), out = QStringLiteral("Output"), io = QStringLiteral("InOut");
    t.AOIPars.appendRows({
        par(kAoi, "EnableIn", "BOOL", in),
        par(kAoi, "EnableOut", "BOOL", out),
        par(kAoi, "Flag", "BOOL", out),
        par(kAoi, "Data", "TIMER", io, {}, QString()),
        par(kAoi, "Speed", "DINT", in, {}, "Decimal", "false", "false", "7"),
        par(kAoi, "Level", "REAL", out),
    });
    t.AOITags.appendRows({tag(kAoi, "Count", "DINT", "0", "Decimal", "5"), tag(kAoi, "Buf", "SINT", "8")});
    // The element rows of Buf carry an index and a value but no name or owner, so they have to
    // follow Buf directly and come before T1. They stay out of the freshly filled grid, where the
    // names are Count, Buf and T1.
    for (int i = 0; i < 8; ++i) {
        AOITagRow e;
        e[aoitagfield::Index] = QStringLiteral("[%1]").arg(i);
        e[aoitagfield::Value] = QStringLiteral("0");
        t.AOITags.appendRows({e});
    }
    t.AOITags.appendRows({tag(kAoi, "T1", "TIMER")});
    return t;
}

struct Editors : CellEditors {
    std::vector<EditorRequest> opened;
    void open(const EditorRequest &request) override { opened.push_back(request); }
    void hideAll(GridKind) override {}
    bool nameEmpty(GridKind) const override { return false; }
};

// Both grids, their controllers and the commands work on one set of tables and one editing state,
// as the window would have them. Commands report back through hooks: marks collects one entry per
// change report, true for parameters and false for local tags, so a test can check both which grid
// changed and how often it was reported.
class GridCommands : public ::testing::Test {
protected:
    GridCommands()
        : types(tankTables()), pars(kParametersProfile, parGrid, state), tags(kLocalTagsProfile, ltGrid, state),
          commands(types, pars, tags, hooks())
    {
        SetupParGrid(parGrid, 760);
        FillParGrid(parGrid, types, kAoi);
        SetupLTGrid(ltGrid, 760);
        FillLTGrid(ltGrid, types, kAoi);
        // The controllers take the commands' address after everything is constructed. The menu
        // test depends on this link: it opens menus on the controllers and expects the commands'
        // openers to be called.
        pars.setCommands(&commands);
        tags.setCommands(&commands);
    }
    // Runs while commands is being constructed. The hooks hold this and the addresses of
    // repainting and editors, so they stay valid exactly as long as the fixture does.
    CommandHooks hooks()
    {
        CommandHooks h;
        h.definitionName = [] { return kAoi; };
        h.markChanged = [this](bool par) { marks.push_back(par); };
        // Plays an open editor over one column. With editorCol at its initial -1 no column
        // matches, so the answer is nullopt and the commands fall back to the cell's own text.
        h.openEditorText = [this](GridKind, int col) -> std::optional<QString> {
            if (col == editorCol)
                return editorText;
            return std::nullopt;
        };
        h.repainting = &repainting;
        h.editors = &editors;
        return h;
    }
    FlexGrid &grid(GridKind k) { return k == GridKind::Parameters ? parGrid : ltGrid; }
    // Leaves out header row 0 and the new row at the bottom. Names are trimmed because the grid
    // stores them indented, as in "    Count". Opened member rows would be listed too.
    QStringList names(GridKind k)
    {
        QStringList out;
        for (int r = 1; r < grid(k).Rows() - 1; ++r)
            out << grid(k).TextMatrix(r, 1).trimmed();
        return out;
    }
    // Finds the first row with this trimmed name, or -1. The new row is not searched, which is why
    // callers reach it through Rows() - 1 instead.
    int row(GridKind k, const QString &name)
    {
        for (int r = 1; r < grid(k).Rows() - 1; ++r)
            if (grid(k).TextMatrix(r, 1).trimmed() == name)
                return r;
        return -1;
    }
    // A row selected as the grids keep it: its header painted black.
    void select(GridKind k, const QStringList &rows)
    {
        for (const QString &n : rows) {
            // An empty string in the list stands for the new row. Other names must exist in the
            // grid, since a miss would give row -1.
            const int r = n.isEmpty() ? grid(k).Rows() - 1 : row(k, n);
            FlexGrid::CellFormat f;
            f.back = kBlack;
            f.fore = kWhite;
            grid(k).setCellFormatAt(r, 0, f);
        }
        state.RowsMarked = true;
    }
    // InternalMove is up just for the duration of setRow, marking the move as the program's own in
    // the state both controllers share.
    void toNewRow(GridKind k)
    {
        state.InternalMove = true;
        grid(k).setRow(grid(k).Rows() - 1);
        state.InternalMove = false;
    }
    void toRow(GridKind k, int r)
    {
        state.InternalMove = true;
        grid(k).setRow(r);
        state.InternalMove = false;
    }
    // Starts at index 1, where the first copied row sits; an empty clipboard gives an empty list.
    QStringList clipNames() const
    {
        QStringList out;
        for (std::size_t i = 1; i < types.AOIParsClip.size(); ++i)
            out << types.AOIParsClip[i][parfield::Name].trimmed();
        return out;
    }
    bool ticked(int r, int col) { return isCheckOn(parGrid, r, col, repainting); }
    // The colour is read from the current cell, so this moves the grid there and then puts row and
    // column back. Without the restore, a colour check would shift the current row that the paste
    // and insert commands depend on.
    int back(GridKind k, int r, int c)
    {
        FlexGrid &g = grid(k);
        state.InternalMove = true;
        const int row0 = g.Row(), col0 = g.Col();
        g.setRow(r);
        g.setCol(c);
        const int colour = g.CellBackColor();
        g.setRow(row0);
        g.setCol(col0);
        state.InternalMove = false;
        return colour;
    }

    ScriptedDialogs dialogs;
    TypeTables types;
    GridEditingState state;
    FlexGrid parGrid, ltGrid;
    MemberGridController pars, tags;
    Editors editors;
    std::vector<bool> marks;
    bool repainting = false;
    int editorCol = -1;
    QString editorText;
    // Has to stay the last member: its constructor takes references to the tables and controllers
    // and calls hooks(), which uses the addresses of members declared above it.
    DefinitionGridCommands commands;
};

constexpr GridKind P = GridKind::Parameters;
constexpr GridKind L = GridKind::LocalTags;

// ---- Row clipboard ---------------------------------------------------------

TEST_F(GridCommands, DeleteRemovesGridRowsOnlyAndNeverTheBuiltIns)
{
    // Everything is selected, the built-ins and the new row included, so whatever survives was
    // spared by the command and not by the selection.
    select(P, {"EnableIn", "EnableOut", "Flag", "Data", "Speed", "Level", ""});
    commands.DeleteRows(P);
    EXPECT_EQ(names(P), (QStringList{"EnableIn", "EnableOut"}));
    EXPECT_EQ(parGrid.TextMatrix(parGrid.Rows() - 1, 1), QString()) << "the new row stays";
    // Four rows go but the change is reported once, for the parameter grid.
    EXPECT_EQ(marks, std::vector<bool>{true});
    // The tables wait for Apply: a No to "apply modifications?" keeps them.
    EXPECT_EQ(types.AOIPars.rowsOf(kAoi).size(), 6u);
}

TEST_F(GridCommands, CopyTakesTopLevelMembersAndLeavesNewRowAndBuiltInsOut)
{
    select(P, {"EnableIn", "Speed", ""});
    commands.CopyRows(P);
    EXPECT_EQ(clipNames(), (QStringList{"Speed"}));
    const AOIParRow &c = types.AOIParsClip[1];
    // The clipboard keeps the grid's four-space indent in the name, which is why clipNames trims.
    // The rows built by hand in the refusal test add the same indent.
    EXPECT_EQ(c[parfield::Name], "    Speed");
    EXPECT_EQ(c[parfield::DataType], "DINT");
    EXPECT_EQ(c[parfield::Usage], "Input");
    EXPECT_EQ(c[parfield::Value], "7");
    EXPECT_EQ(c[parfield::Required], "false");
    EXPECT_EQ(c[parfield::Mark], "1C");
    EXPECT_TRUE(c[parfield::Owner].isEmpty());

    // Copy with nothing selected empties the clipboard.
    state.resetSelection();
    // Selection also lives in the header paint, so resetting the state is not enough: the headers
    // go back to grey, down to and including the new row.
    for (int r = 1; r < parGrid.Rows(); ++r) {
        FlexGrid::CellFormat f;
        f.back = kHeaderGrey;
        parGrid.setCellFormatAt(r, 0, f);
    }
    commands.CopyRows(P);
    EXPECT_TRUE(clipNames().isEmpty());
}

TEST_F(GridCommands, PasteAddsAcceptedRowsUnderUniqueNamesAtTheEnd)
{
    select(P, {"Speed", "Level"});
    commands.CopyRows(P);
    // Paste acts only when the new row is current, and copying leaves the current row where it
    // was, so the move has to come in between.
    toNewRow(P);
    commands.PasteRows(P);
    EXPECT_EQ(names(P), (QStringList{"EnableIn", "EnableOut", "Flag", "Data", "Speed", "Level", "Speed1", "Level1"}));
    const int r = row(P, "Speed1");
    EXPECT_EQ(parGrid.TextMatrix(r, parcol::Usage), "Input");
    EXPECT_EQ(parGrid.TextMatrix(r, parcol::DataType), "DINT");
    EXPECT_EQ(parGrid.TextMatrix(r, parcol::Default), "7");
    EXPECT_EQ(parGrid.TextMatrix(r, parcol::LoadedName), QString()) << "a pasted row is a new member";
    EXPECT_EQ(parGrid.Row(), parGrid.Rows() - 1) << "the new row stays current";
    EXPECT_EQ(marks, std::vector<bool>{true});
    EXPECT_EQ(types.AOIPars.rowsOf(kAoi).size(), 6u) << "Apply writes the rows";

    // The same rows paste again, into the other grid too.
    toNewRow(L);
    commands.PasteRows(L);
    // The local tags hold no Speed, yet the pasted row becomes Speed2: Speed and Speed1 are taken
    // in the parameter grid. Names are therefore unique over both grids, and Speed1 counts
    // although it has not reached the tables yet.
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf", "T1", "Speed2", "Level2"}));
}

// A pasted row shows the cells the student cannot edit grey, as the loaded
// row it was copied from does: a structure's or an array's Default, a
// structure's Style, an InOut parameter's Default, Req and Vis.
TEST_F(GridCommands, APastedRowLooksAsTheRowItWasCopiedFrom)
{
    const std::pair<GridKind, const char *> cases[] = {
        {L, "T1"}, {L, "Buf"}, {L, "Count"}, {P, "Data"}, {P, "Speed"}, {P, "Level"},
    };
    for (const auto &[kind, name] : cases) {
        SCOPED_TRACE(std::string(name) + (kind == P ? " parameter" : " local tag"));
        FlexGrid &g = grid(kind);
        const int from = row(kind, name);
        // Each round adds a row to the same grids, so the selection is cleared first and the
        // source row is looked up again by name.
        state.resetSelection();
        select(kind, {name});
        commands.CopyRows(kind);
        toNewRow(kind);
        commands.PasteRows(kind);
        // The last row is the new row, so the row just pasted is the one above it. The check that
        // follows makes sure the row is not compared with itself when a paste adds nothing.
        const int pasted = g.Rows() - 2;
        ASSERT_NE(pasted, from);
        const int last = kind == P ? parcol::Description : ltcol::Description;
        // Column 0 is left out, because the source row's header was painted by the selection.
        for (int col = 1; col <= last; ++col)
            EXPECT_EQ(back(kind, pasted, col), back(kind, from, col)) << "column " << col;
    }
}

TEST_F(GridCommands, PasteDoesNothingOffTheNewRowOrFromAnEmptyClipboard)
{
    select(L, {"Count"});
    commands.CopyRows(L);
    // Row 1 is a member row, so the filled clipboard must not be pasted there. The second half
    // turns this round: the new row is current but the clipboard is empty.
    toRow(L, 1);
    commands.PasteRows(L);
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf", "T1"}));
    types.AOIParsClip.clear();
    toNewRow(L);
    commands.PasteRows(L);
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf", "T1"}));
    EXPECT_TRUE(marks.empty());
}

// Rows are put straight into the clipboard, so a case can hold names and types that copying from a
// grid would not yield. Validity depends on the target grid as well: DINT[4] is refused as an
// Input parameter but accepted as InOut, and a Local array is refused once it goes into the
// parameters.
TEST_F(GridCommands, RefusedRowsNeverEnterTheGrid)
{
    struct Case {
        const char *what;
        GridKind into;
        QString name, type, usage;
        QString box; // "" : accepted
    };
    const QString failed = QStringLiteral("Failed to modify the properties for parameter/local tag '");
    const Case cases[] = {
        {"a bad name", P, "1bad", "DINT", "Input", failed + "1bad'.\r\nName is invalid."},
        {"an ending underscore", L, "bad_", "DINT", "Local", failed + "bad_'.\r\nName is invalid. Can't end with an underscore."},
        {"an instruction's name", L, "tank", "DINT", "Local",
         failed + "tank'.\r\nThe name must be a unique instruction or data type name."},
        {"an input array", P, "Arr", "DINT[4]", "Input",
         failed
             + "Arr'.\r\nInvalid array. Input or output parameter must be BOOL, SINT, INT, DINT, or REAL with no "
               "dimensions."},
        {"a local array as parameter", P, "Arr", "SINT[8]", "Local",
         failed
             + "Arr'.\r\nInvalid array. Input or output parameter must be BOOL, SINT, INT, DINT, or REAL with no "
               "dimensions."},
        {"an InOut array", P, "Arr", "DINT[4]", "InOut", ""},
        {"a local tag into parameters", P, "Cnt", "DINT", "Local", ""},
        {"a parameter into local tags", L, "Cnt", "DINT", "Input", ""},
    };
    for (const Case &c : cases) {
        types.AOIParsClip.clear();
        AOIParRow clip{};
        clip[parfield::Name] = "    " + c.name;
        clip[parfield::DataType] = c.type;
        clip[parfield::Usage] = c.usage;
        clip[parfield::Mark] = "1N";
        types.AOIParsClip.push_back(clip);
        // Taken afresh for each case, because accepted rows stay in the grid for the cases after
        // them.
        const int rows = grid(c.into).Rows();
        // The box must be scripted before the paste that raises it; verifyAllShown then fails the
        // case if it did not appear.
        if (!c.box.isEmpty())
            dialogs.expectBox("Varnholt", c.box);
        toNewRow(c.into);
        commands.PasteRows(c.into);
        dialogs.verifyAllShown();
        EXPECT_EQ(grid(c.into).Rows(), rows + (c.box.isEmpty() ? 1 : 0)) << c.what;
        // A Local row arriving among the parameters turns into an Input, while InOut is kept.
        if (c.box.isEmpty() && c.into == P) {
            EXPECT_EQ(parGrid.TextMatrix(parGrid.Rows() - 2, parcol::Usage), c.usage == "InOut" ? "InOut" : "Input")
                << c.what << ": the grid decides the kind";
        }
    }
}

// A local tag of type Tank inside Tank would contain itself. The type name does exist, so the
// refusal has to come from the recursion check and not from the type lookup.
TEST_F(GridCommands, PasteRefusesATypeThatHoldsTheDefinition)
{
    // Rows from another instruction or an import may name any type.
    types.AOIParsClip.clear();
    AOIParRow clip{};
    clip[parfield::Name] = "Self";
    clip[parfield::DataType] = kAoi;
    clip[parfield::Usage] = "Local";
    types.AOIParsClip.push_back(clip);
    toNewRow(L);
    dialogs.expectBoxContaining("Varnholt", "Recursion is not allowed.");
    commands.PasteRows(L);
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf", "T1"}));
}

TEST_F(GridCommands, MemberRowsStandForTheirMember)
{
    bool plusMinus = true;
    MemberGrid opened{ltGrid, kLocalTagsGrid, plusMinus, {}, &types, kAoi};
    // The click acts on the current row, so T1 must be current before its member rows can be
    // opened.
    toRow(L, row(L, "T1"));
    MemberRowsClick(opened);
    // Closed, the grid has 5 rows: header, Count, Buf, T1 and the new row. Anything above that is
    // a member row of T1.
    ASSERT_GT(ltGrid.Rows(), 5) << "T1 opened";
    const int t1 = row(L, "T1");
    FlexGrid::CellFormat f;
    f.back = kBlack;
    ltGrid.setCellFormatAt(t1 + 1, 0, f); // T1.PRE only
    // RowMarked is set here, where select() sets RowsMarked: this is a single marked row, and it
    // is a member row rather than T1 itself.
    state.RowMarked = true;
    commands.CutRows(L);
    EXPECT_EQ(clipNames(), (QStringList{"T1"}));
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf"})) << "T1 went with its member rows";
    toNewRow(L);
    commands.PasteRows(L);
    // Compare the paste of a copied Speed, which becomes Speed1. The cut took T1 out of the grid,
    // so the name comes back without a number.
    EXPECT_EQ(names(L), (QStringList{"Count", "Buf", "T1"})) << "a cut name is free again";
}

// Cross Reference and Go To name the member of the row the menu was opened
// on, a member row standing for its member; the new row names nothing.
TEST_F(GridCommands, CrossReferenceAndGoToNameTheMenusRowsMember)
{
    // Both commands are reported as not provided until openers are set, so this has to be checked
    // before setRowOpeners.
    EXPECT_FALSE(commands.provides(GridCommand::CrossReference, L)) << "no opener given";
    EXPECT_FALSE(commands.provides(GridCommand::GoTo, P));
    QStringList calls;
    // The returned function keeps its own copy of the label but refers to calls, which must
    // outlive every menu opened below.
    auto opener = [&calls](const char *what) {
        return [&calls, what](GridKind k, const QString &name) {
            calls << QString::fromLatin1(what) + (k == P ? QStringLiteral(" par ") : QStringLiteral(" lt ")) + name;
        };
    };
    commands.setRowOpeners(opener("cross"), opener("goto"));
    EXPECT_TRUE(commands.provides(GridCommand::CrossReference, L));
    EXPECT_TRUE(commands.provides(GridCommand::GoTo, P));

    bool plusMinus = true;
    MemberGrid opened{ltGrid, kLocalTagsGrid, plusMinus, {}, &types, kAoi};
    toRow(L, row(L, "T1"));
    MemberRowsClick(opened);
    const int t1 = row(L, "T1");
    ASSERT_GT(t1, 0);
    platform::ScriptedPopupPresenter menus;
    // With Count current and the menu opened on T1's first member row, a command that used the
    // current row would name Count and fail the final comparison.
    toRow(L, 1); // the current row is not the menu's
    menus.choose(0);
    tags.ShowGridMenu(t1 + 1, 0, {}); // T1.PRE
    menus.choose(1);
    tags.ShowGridMenu(t1 + 1, 0, {});
    // Cross Reference stands at index 2 in this parameter menu, but at index 0 in the local tag
    // menu above.
    menus.choose(2);
    pars.ShowGridMenu(row(P, "Speed"), 0, {});
    menus.choose(0);
    // The choice is made on the new row, which has no member, so it adds no fourth entry to calls.
    tags.ShowGridMenu(ltGrid.Rows() - 1, 0, {}); // the new row
    EXPECT_EQ(calls, (QStringList{"cross lt T1", "goto lt T1", "cross par Speed"}));
}

TEST_F(GridCommands, InsertAddsAnEmptyParameterAtTheEndAndALocalTagAtTheCurrentRow)
{
    // Parameters: the empty row comes at the end whatever the current row
    // (the window test sees the parameters marked changed).
    const int speed = row(P, "Speed");
    toRow(P, speed);
    const int parRows = parGrid.Rows();
    commands.InsertRow(P);
    ASSERT_EQ(parGrid.Rows(), parRows + 1);
    // The inserted row sits directly above the new row, which remains last.
    const int r = parGrid.Rows() - 2;
    for (int col : {parcol::Name, parcol::Usage, parcol::DataType, parcol::Default, parcol::Style})
        EXPECT_EQ(parGrid.TextMatrix(r, col).trimmed(), QString()) << col;
    EXPECT_EQ(row(P, "Speed"), speed) << "the rows above stay where they were";
    EXPECT_EQ(parGrid.Row(), r);
    EXPECT_TRUE(state.NewRowBegun);
    // Local tags: a begun row at the current row, its defaults shown.
    state.NewRowBegun = state.NewNamePending = false;
    toRow(L, row(L, "T1"));
    const int at = row(L, "T1");
    commands.InsertRow(L);
    EXPECT_EQ(ltGrid.TextMatrix(at, ltcol::DataType), "DINT");
    // The inserted row takes T1's place and pushes T1 down by one, whereas the parameter insert
    // leaves the rows above it alone.
    EXPECT_EQ(row(L, "T1"), at + 1);
}

// ---- Cell clipboard --------------------------------------------------------

TEST_F(GridCommands, CellClipboardTable)
{
    // MenuType tells the command which cell the menu was opened on, and the digit is the column in
    // that grid: the data type is Cell3 among the parameters but Cell2 among the local tags. Each
    // row gives the clipboard before and after, the cell after, the rows added and whether a
    // change was reported.
    struct Case {
        const char *what;
        GridKind grid;
        QString menuType;
        QString rowName; // "" the new row
        enum { Copy, Cut, Paste } op;
        QString clipBefore;
        int col;             // the cell looked at after
        QString cellAfter;
        // Null and empty differ here: {} skips the check, while "" demands an empty Style. Pasting
        // TIMER over Count's DINT must clear "Decimal", and pasting REAL[4] must turn it into
        // "Float".
        QString styleAfter;  // checked when not null
        QString clipAfter;
        int rowsAdded;
        bool marked;
    };
    // A cut can be half done: cutting a usage fills the clipboard with "Input" but leaves the cell
    // alone and reports no change. Refused pastes leave the clipboard as it was.
    const Case cases[] = {
        {"copy a type", P, "Cell3", "Speed", Case::Copy, "", parcol::DataType, "DINT", {}, "DINT", 0, false},
        {"copy a usage", P, "Cell2", "Flag", Case::Copy, "", parcol::Usage, "Output", {}, "Output", 0, false},
        {"copy a name", L, "Cell1", "Count", Case::Copy, "", ltcol::Name, "    Count", {}, "Count", 0, false},
        {"Req is no cell to copy", P, "Cell6", "Speed", Case::Copy, "kept", parcol::Req, "", {}, "kept", 0, false},
        {"a row menu is no cell", P, "Col0", "Speed", Case::Copy, "kept", parcol::Name, "    Speed", {}, "kept", 0,
         false},
        {"cut a default", P, "Cell4", "Speed", Case::Cut, "", parcol::Default, "", {}, "7", 0, true},
        {"cut a usage does nothing", P, "Cell2", "Speed", Case::Cut, "", parcol::Usage, "Input", {}, "Input", 0,
         false},
        {"paste REAL[4] into a type", L, "Cell2", "Count", Case::Paste, "REAL[4]", ltcol::DataType, "REAL[4]",
         "Float", "REAL[4]", 0, true},
        {"paste TIMER into a type", L, "Cell2", "Count", Case::Paste, "TIMER", ltcol::DataType, "TIMER", "",
         "TIMER", 0, true},
        {"paste a name into the new row", L, "Cell1", "", Case::Paste, "Fresh", ltcol::Name, "    Fresh", {}, "Fresh",
         1, true},
        {"paste an unknown type", L, "Cell2", "Count", Case::Paste, "Nope", ltcol::DataType, "DINT", {}, "Nope", 0,
         false},
        {"paste into a locked cell", P, "Cell1", "EnableIn", Case::Paste, "Other", parcol::Name, "    EnableIn", {},
         "Other", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        marks.clear();
        state.MenuType = c.menuType;
        // cellClip hands out a const reference to the commands' own string; casting the const away
        // lets a case set the clipboard without going through a copy.
        if (c.grid == P)
            const_cast<QString &>(commands.cellClip(P)) = c.clipBefore;
        else
            const_cast<QString &>(commands.cellClip(L)) = c.clipBefore;
        // Fixed before the command runs. When a name is pasted into the new row, that row becomes
        // the member at r and a fresh new row is added below, so r still points at the cell to
        // check.
        const int r = c.rowName.isEmpty() ? grid(c.grid).Rows() - 1 : row(c.grid, c.rowName);
        ASSERT_GT(r, 0);
        toRow(c.grid, r);
        const int rows = grid(c.grid).Rows();
        if (QString(c.what) == "paste an unknown type")
            dialogs.expectBoxContaining("Varnholt", "Data type could not be found.");
        switch (c.op) {
        case Case::Copy: commands.CopyCell(c.grid); break;
        case Case::Cut: commands.CutCell(c.grid); break;
        case Case::Paste: commands.PasteCell(c.grid); break;
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(grid(c.grid).TextMatrix(r, c.col), c.cellAfter);
        if (!c.styleAfter.isNull()) {
            EXPECT_EQ(grid(c.grid).TextMatrix(r, c.grid == P ? parcol::Style : ltcol::Style), c.styleAfter);
        }
        EXPECT_EQ(commands.cellClip(c.grid), c.clipAfter);
        EXPECT_EQ(grid(c.grid).Rows(), rows + c.rowsAdded);
        EXPECT_EQ(!marks.empty(), c.marked);
        // Each case starts from the definition as loaded.
        FillParGrid(parGrid, types, kAoi);
        FillLTGrid(ltGrid, types, kAoi);
    }
}

TEST_F(GridCommands, CellCopyTakesTheOpenEditorsTextOverTheCell)
{
    state.MenuType = "Cell4";
    toRow(P, row(P, "Speed"));
    // The editor holds "12" while the cell below it still shows "7", so the result tells which of
    // the two was copied.
    editorCol = parcol::Default;
    editorText = "12";
    commands.CopyCell(P);
    EXPECT_EQ(commands.cellClip(P), "12");
    EXPECT_EQ(commands.cellClip(L), QString()) << "each grid has its own";
}

// ---- Column menus ----------------------------------------------------------

TEST_F(GridCommands, HideAndToggleKeepTheFillerInStep)
{
    commands.HideColumn(P, parcol::Name);
    EXPECT_EQ(parGrid.ColWidth(parcol::Name), 0);
    EXPECT_EQ(parGrid.ColWidth(parcol::Spare), 3000);
    commands.HideColumn(P, parcol::Name); // hidden already: nothing more
    EXPECT_EQ(parGrid.ColWidth(parcol::Spare), 3000);
    // Toggling hides a shown column and shows a hidden one: Default goes here, Name comes back
    // next, then Default. With every data column shown again, the filler returns to 0.
    commands.ToggleColumn(P, parcol::Default);
    EXPECT_EQ(parGrid.ColWidth(parcol::Spare), 4155);
    commands.ToggleColumn(P, parcol::Name);
    EXPECT_EQ(parGrid.ColWidth(parcol::Name), 2970);
    commands.ToggleColumn(P, parcol::Default);
    EXPECT_EQ(parGrid.ColWidth(parcol::Default), 1470);
    EXPECT_EQ(parGrid.ColWidth(parcol::Spare), 0);
    // The filler and the header column are not for hiding. Column 0 keeps its width of 285 after
    // the request.
    commands.HideColumn(P, parcol::Spare);
    commands.HideColumn(P, 0);
    EXPECT_EQ(parGrid.ColWidth(0), 285) << "no data column";

    commands.HideColumn(L, ltcol::Description);
    EXPECT_EQ(ltGrid.ColWidth(ltcol::Spare), 4680);
    commands.ToggleColumn(L, ltcol::Description);
    EXPECT_EQ(ltGrid.ColWidth(ltcol::Description), 4410);
    EXPECT_EQ(ltGrid.ColWidth(ltcol::Spare), 0);
    EXPECT_TRUE(marks.empty()) << "widths are the view only";
}

TEST_F(GridCommands, CheckAndUncheckAllTouchOnlyTheBoxesTheyChange)
{
    const int flag = row(P, "Flag"), data = row(P, "Data"), speed = row(P, "Speed"), in = row(P, "EnableIn");
    const int level = row(P, "Level");
    // Level is neither required nor visible: Uncheck All on Req still
    // leaves it visible, its Vis box ticked and open to change.
    ASSERT_FALSE(ticked(level, parcol::Req));
    ASSERT_FALSE(ticked(level, parcol::Vis));
    // No Req box is ticked on Level, yet the command still changes its Vis box, so the grid counts
    // as changed.
    commands.CheckAll(parcol::Req, false);
    EXPECT_TRUE(ticked(level, parcol::Vis));
    EXPECT_EQ(back(P, level, parcol::Vis), kWhite);
    EXPECT_EQ(marks, std::vector<bool>{true}) << "a Vis box changed";
    marks.clear();

    // Ticking Req also ticks Vis and locks it grey. EnableIn is passed over, and Data keeps its
    // locked Req box because it is InOut.
    commands.CheckAll(parcol::Req, true);
    EXPECT_TRUE(ticked(flag, parcol::Req));
    EXPECT_TRUE(ticked(speed, parcol::Req));
    EXPECT_EQ(back(P, speed, parcol::Vis), kReadOnlyGrey) << "a required parameter is always visible";
    EXPECT_TRUE(ticked(speed, parcol::Vis));
    EXPECT_EQ(back(P, data, parcol::Req), kReadOnlyGrey) << "InOut stays";
    EXPECT_FALSE(ticked(in, parcol::Req));
    EXPECT_EQ(marks, std::vector<bool>{true});

    commands.CheckAll(parcol::Req, false);
    EXPECT_FALSE(ticked(speed, parcol::Req));
    EXPECT_EQ(back(P, speed, parcol::Vis), kWhite);
    EXPECT_TRUE(ticked(speed, parcol::Vis)) << "still visible, now open to change";
    // Drops the mark left by the uncheck just made, so the repeated uncheck is judged alone.
    marks.clear();
    commands.CheckAll(parcol::Req, false);
    EXPECT_TRUE(marks.empty()) << "nothing changed, nothing marked";

    // Requiring everything first locks the Vis boxes, so Uncheck All on Vis finds Speed's box
    // closed to it.
    commands.CheckAll(parcol::Req, true);
    commands.CheckAll(parcol::Vis, false);
    EXPECT_TRUE(ticked(speed, parcol::Vis)) << "locked Vis boxes of required parameters stay";
}

// Auto Layout visits the rows once from the top and lifts a visited InOut,
// then the Output, then the Input standing at the visited place, to the row
// under EnableIn and EnableOut; so each run gives a new order.
TEST_F(GridCommands, AutoLayoutLiftsEachVisitedRowUnderTheBuiltInsAndKeepsBlocks)
{
    bool plusMinus = true;
    MemberGrid g{parGrid, kParametersGrid, plusMinus, {}, &types, kAoi};
    toRow(P, row(P, "Data"));
    MemberRowsClick(g);
    // The closed grid has 8 rows: header, six parameters and the new row. The excess is the number
    // of Data's member rows.
    const int membersOfData = parGrid.Rows() - 8;
    ASSERT_GT(membersOfData, 0);
    // Parameters only, each followed by its member rows where it has them.
    auto topLevel = [this] {
        QStringList out;
        // State begins with 1 on a parameter's row and with 2 on a member row, which separates the
        // two without looking at names.
        for (int r = 1; r < parGrid.Rows() - 1; ++r)
            if (parGrid.TextMatrix(r, parcol::State).startsWith(u'1'))
                out << parGrid.TextMatrix(r, parcol::Name).trimmed();
        return out;
    };
    // From EnableIn, EnableOut, Flag (Output), Data (InOut), Speed (Input), Level (Output).
    const QStringList runs[] = {
        {"EnableIn", "EnableOut", "Level", "Speed", "Flag", "Data"},
        {"EnableIn", "EnableOut", "Speed", "Level", "Data", "Flag"},
    };
    // Run one, with parameters counted from place 3: Flag stays; at place 4 Data is lifted, then
    // Flag, which has slid there, is lifted back over it; Speed and then Level go to the top,
    // giving Level, Speed, Flag, Data. Run two lifts Speed, then Flag; at the last place Data goes
    // up, then Level, then Speed, each standing there in turn, giving Speed, Level, Data, Flag.
    for (const QStringList &expected : runs) {
        marks.clear();
        commands.AutoLayout();
        EXPECT_EQ(topLevel(), expected);
        const int data = row(P, "Data");
        // Data's position differs between the runs, so its member rows are looked for directly
        // below wherever it landed.
        for (int k = 1; k <= membersOfData; ++k)
            EXPECT_TRUE(parGrid.TextMatrix(data + k, parcol::State).startsWith(u'2')) << "members follow Data";
        // The total without header and new row is unchanged, so moving the block neither lost nor
        // doubled a row.
        EXPECT_EQ(parGrid.Rows() - 2, 6 + membersOfData);
        EXPECT_EQ(marks, std::vector<bool>{true});
    }
}

} // namespace
} // namespace varnholt::aoi
