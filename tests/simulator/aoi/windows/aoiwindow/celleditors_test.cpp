// The definition grids' cell editors without their widgets: every way out
// of every editor over both grids, the checks judged on the row being
// written, what a type, usage or style change does to the row, and that
// nothing reaches the instruction tables. The grids are real, filled from a
// small definition; the widgets are a recording view and the boxes are
// scripted.
#include "tests/simulator/aoi/deffixture.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <tuple>

namespace varnholt::aoi {
namespace {

using platform::FlexGrid;
using testsupport::ScriptedDialogs;

const QString kAoi = QStringLiteral("Tank");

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
        par(kAoi, QStringLiteral("EnableIn"), QStringLiteral("BOOL"), in),
        par(kAoi, QStringLiteral("EnableOut"), QStringLiteral("BOOL"), out),
        par(kAoi, QStringLiteral("Speed"), QStringLiteral("DINT"), in, {}, QStringLiteral("Decimal"),
            QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("5")),
        par(kAoi, QStringLiteral("Level"), QStringLiteral("INT"), out),
        par(kAoi, QStringLiteral("Data"), QStringLiteral("TIMER"), io, {}, QString()),
    });
    t.AOITags.appendRows({tag(kAoi, QStringLiteral("Count"), QStringLiteral("SINT")),
                          tag(kAoi, QStringLiteral("Temp"), QStringLiteral("REAL"), QStringLiteral("0"),
                              QStringLiteral("Float"), QStringLiteral("1.5")),
                          tag(kAoi, QStringLiteral("Buf"), QStringLiteral("SINT"), QStringLiteral("2"))});
    for (int i = 0; i < 2; ++i) {
        AOITagRow e;
        e[aoitagfield::Index] = QStringLiteral("[%1]").arg(i);
        e[aoitagfield::Value] = QStringLiteral("0");
        t.AOITags.appendRows({e});
    }
    t.AOITags.appendRows({tag(kAoi, QStringLiteral("XBuf"), QStringLiteral("SINT"), QStringLiteral("2"))});
    for (int i = 0; i < 2; ++i) {
        AOITagRow e;
        e[aoitagfield::Index] = QStringLiteral("[%1]").arg(i);
        e[aoitagfield::Value] = QStringLiteral("0");
        t.AOITags.appendRows({e});
    }
    // Data types whose names hold "INT": no display style.
    for (const char *name : {"MYINTDATA", "POINT3D"}) {
        UDTRow header;
        header[udtfield::Name] = QLatin1String(name);
        UDTRow member;
        member[udtfield::MemberName] = QStringLiteral("X");
        member[udtfield::DataType] = QStringLiteral("DINT");
        member[udtfield::Dimensions] = QStringLiteral("0");
        t.UDTData.push_back(header);
        t.UDTData.push_back(member);
    }
    return t;
}

struct RecordingView : CellEditorView {
    struct Shown {
        GridKind grid;
        EditorKind kind;
        QString text;
        QStringList items;
    };
    std::vector<Shown> shown;
    int hides = 0, gridFocus = 0, sizeUnknowns = 0;
    std::vector<bool> marks;
    std::optional<QString> dialogAnswer; // OK with this type; nullopt: Cancel
    QString dialogGot;
    void showEditor(GridKind g, EditorKind k, const QRect &, const QString &text, const QStringList &items,
                    bool) override
    {
        shown.push_back({g, k, text, items});
    }
    void placeEditor(GridKind, EditorKind, const QRect &) override {}
    void hideEditor(GridKind, EditorKind) override { ++hides; }
    void focusGrid(GridKind) override { ++gridFocus; }
    void editMenuState(const QString &) override {}
    void markChanged(bool par) override { marks.push_back(par); }
    void sizeUnknown() override { ++sizeUnknowns; }
    [[nodiscard]] bool chooseDataType(GridKind, const QString &typeText, const QRect &, DataTypeReceiver &r) override
    {
        dialogGot = typeText;
        return dialogAnswer && r.receiveDataType(*dialogAnswer);
    }
};

class CellEditorsTest : public ::testing::Test {
protected:
    CellEditorsTest()
        : types(tankTables()), tablesBefore(types), pars(kParametersProfile, parGrid, state),
          locals(kLocalTagsProfile, ltGrid, state), editors(pars, locals, types)
    {
        SetupParGrid(parGrid, 760);
        FillParGrid(parGrid, types, kAoi);
        SetupLTGrid(ltGrid, 760);
        FillLTGrid(ltGrid, types, kAoi);
        ResetParCellColors(parGrid, state.InternalMove);
        ResetLTCellColors(ltGrid, state.InternalMove);
        parGrid.resize(760, 289);
        ltGrid.resize(760, 289);
        pars.setEditors(&editors);
        locals.setEditors(&editors);
        editors.setView(&view);
        editors.setDefinition(kAoi);
    }
    FlexGrid &gridOf(GridKind g) { return g == GridKind::Parameters ? parGrid : ltGrid; }
    int rowOf(GridKind g, const QString &name)
    {
        FlexGrid &grid = gridOf(g);
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1).trimmed() == name)
                return r;
        return -1;
    }
    // Opens kind on row as a click would, with text typed over it.
    void edit(GridKind g, CellEditor kind, int row, const QString &text)
    {
        FlexGrid &grid = gridOf(g);
        const GridTraits &t = g == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid;
        const int col = t.*editorSpec(*editorKindOf(kind)).column;
        grid.setRow(row);
        grid.setCol(col);
        editors.open({g, kind, row, col, grid.TextMatrix(row, col).trimmed(), false});
        if (!text.isNull())
            editors.setText(text);
    }
    int backAt(FlexGrid &grid, int row, int col)
    {
        InternalMoveGuard guard(state.InternalMove);
        const int r = grid.Row(), c = grid.Col();
        grid.setRow(row);
        grid.setCol(col);
        const int colour = grid.CellBackColor();
        grid.setRow(r);
        grid.setCol(c);
        return colour;
    }
public:
    void expectTablesUntouched()
    {
        EXPECT_TRUE(types.AOIPars == tablesBefore.AOIPars) << "edits stay in the grids until Apply";
        EXPECT_TRUE(types.AOITags == tablesBefore.AOITags) << "edits stay in the grids until Apply";
    }

    ScriptedDialogs dialogs;
    TypeTables types;
    TypeTables tablesBefore;
    GridEditingState state;
    FlexGrid parGrid, ltGrid;
    MemberGridController pars, locals;
    CellEditorController editors;
    RecordingView view;
};

// Every way out of every text editor on both grids: a valid text is
// written and the current cell moves as the key says; an invalid one is
// refused with its box, never written, and the editor stays open. The one
// exception: the Parameters grid's type editor left by the mouse or a
// scroll writes what it holds unchecked, for Apply to judge.
TEST_F(CellEditorsTest, EveryWayOutCommitsThroughTheCheck)
{
    struct Exit {
        const char *name;
        CommitReason reason;
        int rowStep; // rows the current cell moves
        int colStep; // columns it moves
    };
    const Exit exits[] = {
        {"Enter", CommitReason::Enter, 1, 0},  {"Down", CommitReason::Down, 1, 0},
        {"Up", CommitReason::Up, -1, 0},       {"Tab", CommitReason::Tab, 0, 1},
        {"ShiftTab", CommitReason::ShiftTab, 0, -1}, {"Left", CommitReason::Left, 0, -1},
        {"Right", CommitReason::Right, 0, 1},  {"click elsewhere", CommitReason::FocusLoss, 0, 0},
        {"scroll", CommitReason::Scroll, 0, 0},
    };
    struct Case {
        GridKind grid;
        CellEditor editor;
        const char *member;
        QString valid, written, invalid, refusal;
    };
    const Case cases[] = {
        {GridKind::Parameters, CellEditor::DataType, "Level", QStringLiteral("real"), QStringLiteral("REAL"),
         QStringLiteral("DINTX"), QStringLiteral("Failed to set tag Level data type. Data type could not be found.")},
        {GridKind::Parameters, CellEditor::Default, "Level", QStringLiteral("-5"), QStringLiteral("-5"),
         QStringLiteral("40000"), QStringLiteral("Failed to set parameter Level default value. Signed value overflow.")},
        {GridKind::LocalTags, CellEditor::DataType, "Temp", QStringLiteral("DINT[3]"), QStringLiteral("DINT[3]"),
         QStringLiteral("DINT[200]"), QStringLiteral("Error in member. Syntax error in Data Type. 128 max.")},
        {GridKind::LocalTags, CellEditor::Default, "Count", QStringLiteral("100"), QStringLiteral("100"),
         QStringLiteral("200"), QStringLiteral("Failed to set parameter Count default value. Signed value overflow.")},
        {GridKind::LocalTags, CellEditor::Name, "Temp", QStringLiteral(" Heat "), QStringLiteral("Heat"),
         QStringLiteral("Speed"), QStringLiteral("Error in member. The member name was used on more than one member.")},
    };
    for (const Case &c : cases)
        for (const Exit &e : exits) {
            SCOPED_TRACE(std::string(c.member) + " " + e.name);
            const bool name = c.editor == CellEditor::Name;
            if (name && e.reason == CommitReason::Left)
                continue; // Left only moves the caret in a name
            // A fresh pair of grids for each case.
            FillParGrid(parGrid, types, kAoi);
            FillLTGrid(ltGrid, types, kAoi);
            FlexGrid &grid = gridOf(c.grid);
            const int row = rowOf(c.grid, QLatin1String(c.member));
            ASSERT_GT(row, 0);
            const GridTraits &t = c.grid == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid;
            const int col = t.*editorSpec(*editorKindOf(c.editor)).column;
            const QString before = grid.TextMatrix(row, col);

            // A parameter's type left by the mouse or a scroll, and a name
            // left by the mouse, are written as typed; Apply judges them.
            const bool unchecked = (c.grid == GridKind::Parameters && c.editor == CellEditor::DataType
                                    && (e.reason == CommitReason::FocusLoss || e.reason == CommitReason::Scroll))
                                   || (name && e.reason == CommitReason::FocusLoss);
            edit(c.grid, c.editor, row, c.invalid);
            if (unchecked) {
                ASSERT_EQ(editors.commit(e.reason), CommitOutcome::Committed);
                EXPECT_EQ(grid.TextMatrix(row, col).trimmed(), c.invalid.trimmed()) << "written as typed, without a box";
                EXPECT_FALSE(editors.isOpen());
                edit(c.grid, c.editor, row, QString());
            } else {
                dialogs.expectBox(platform::kAppTitle, c.refusal);
                EXPECT_EQ(editors.commit(e.reason), CommitOutcome::Refused);
                EXPECT_EQ(grid.TextMatrix(row, col), before) << "a refused text is never written";
                EXPECT_TRUE(editors.isOpen()) << "the editor stays with the refused text";
                EXPECT_EQ(editors.text(), c.invalid);
            }
            EXPECT_EQ(grid.Row(), row);

            editors.setText(c.valid);
            ASSERT_EQ(editors.commit(e.reason), CommitOutcome::Committed);
            EXPECT_FALSE(editors.isOpen());
            EXPECT_EQ(grid.TextMatrix(row, col).trimmed(), c.written);
            // Shift+Tab from a name goes to the row above's last cell; Up
            // on the first row stays there.
            const bool backToRowAbove = name && e.reason == CommitReason::ShiftTab;
            // A local tag's default left by Tab or Shift+Tab ends on the
            // next row.
            const bool nextRow = c.grid == GridKind::LocalTags && c.editor == CellEditor::Default
                                 && (e.reason == CommitReason::Tab || e.reason == CommitReason::ShiftTab);
            EXPECT_EQ(grid.Row(), backToRowAbove ? row - 1 : nextRow ? row + 1 : std::max(1, row + e.rowStep));
            EXPECT_EQ(grid.Col(), backToRowAbove ? t.description : col + e.colStep);
        }
    expectTablesUntouched();
}

TEST_F(CellEditorsTest, EscapeAndScrollLeaveAsTheySay)
{
    const int count = rowOf(GridKind::LocalTags, QStringLiteral("Count"));
    edit(GridKind::LocalTags, CellEditor::Default, count, QStringLiteral("12"));
    editors.cancel();
    EXPECT_FALSE(editors.isOpen());
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Default), "0") << "Escape writes nothing";
    EXPECT_TRUE(view.marks.empty());

    // A description equal to any text at all is stored: cancel is a flag.
    edit(GridKind::LocalTags, CellEditor::Description, count, QStringLiteral("QBPrvpXfkIjhDasDM77"));
    EXPECT_EQ(editors.commit(CommitReason::Scroll), CommitOutcome::Committed);
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Description), "QBPrvpXfkIjhDasDM77");

    // A scroll with the row still in view keeps an editor open where it is.
    edit(GridKind::LocalTags, CellEditor::Default, count, QStringLiteral("7"));
    editors.scrolled(GridKind::LocalTags);
    EXPECT_TRUE(editors.isOpen());
    editors.reset();
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Default), "0") << "a tab switch writes nothing";

    // A press on the grid commits as a click elsewhere does, whether or not
    // the focus moved first; a refused text keeps its editor through it.
    edit(GridKind::LocalTags, CellEditor::Default, count, QStringLiteral("9"));
    editors.hideAll(GridKind::LocalTags);
    EXPECT_FALSE(editors.isOpen());
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Default), "9");
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Signed value overflow."));
    edit(GridKind::LocalTags, CellEditor::Default, count, QStringLiteral("300"));
    editors.hideAll(GridKind::LocalTags);
    editors.hideAll(GridKind::LocalTags); // the press and the release
    EXPECT_TRUE(editors.isOpen());
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Default), "9");
}

TEST_F(CellEditorsTest, NamesIndentByLevelAndAreUniqueAcrossBothGrids)
{
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    edit(GridKind::Parameters, CellEditor::Name, speed, QStringLiteral("Rate"));
    ASSERT_EQ(editors.commit(CommitReason::Enter), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Name), "    Rate");
    EXPECT_EQ(view.marks, std::vector<bool>{true});

    // The indentation follows the row's level digit.
    parGrid.setTextMatrix(speed, parcol::State, QStringLiteral("2N"));
    edit(GridKind::Parameters, CellEditor::Name, speed, QStringLiteral("Deep"));
    ASSERT_EQ(editors.commit(CommitReason::FocusLoss), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Name), "        Deep");
    parGrid.setTextMatrix(speed, parcol::State, QStringLiteral("1C"));

    // A parameter may not take a local tag's name, ignoring case, by a key
    // or a scroll; a click elsewhere writes it, and Apply refuses the pair.
    for (CommitReason reason : {CommitReason::Enter, CommitReason::Scroll}) {
        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Error in member. The member name was used on more than one member."));
        edit(GridKind::Parameters, CellEditor::Name, speed, QStringLiteral("count"));
        EXPECT_EQ(editors.commit(reason), CommitOutcome::Refused);
        EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Name), "        Deep");
        editors.cancel();
    }
    // An emptied name cancels; the cell keeps its name.
    edit(GridKind::Parameters, CellEditor::Name, speed, QStringLiteral("  "));
    EXPECT_EQ(editors.commit(CommitReason::FocusLoss), CommitOutcome::Cancelled);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Name), "        Deep");
}

TEST_F(CellEditorsTest, TypingOnTheNewRowBeginsAMemberThatTheNameCommitEnds)
{
    const int newRow = parGrid.Rows() - 1;
    edit(GridKind::Parameters, CellEditor::Name, newRow, QString());
    ASSERT_TRUE(editors.acceptChar(u'R'));
    EXPECT_EQ(parGrid.Rows(), newRow + 2) << "a fresh new row follows the begun one";
    EXPECT_TRUE(state.NewNamePending);
    EXPECT_EQ(parGrid.TextMatrix(newRow, parcol::DataType), "DINT");
    EXPECT_TRUE(editors.acceptChar(u'*')) << "a character no name holds stands for the check to refuse";
    EXPECT_EQ(parGrid.Rows(), newRow + 2) << "and begins nothing more";
    editors.setText(QStringLiteral("Rate"));
    ASSERT_EQ(editors.commit(CommitReason::Tab), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(newRow, parcol::Name), "    Rate");
    EXPECT_FALSE(state.NewRowBegun);
    EXPECT_FALSE(state.NewNamePending);
    EXPECT_EQ(pars.begunRow(), 0);
    EXPECT_EQ(parGrid.Col(), parcol::Usage);

    // A row begun in its type cell refuses to be left downwards unnamed.
    const int next = parGrid.Rows() - 1;
    edit(GridKind::Parameters, CellEditor::DataType, next, QString());
    ASSERT_TRUE(editors.acceptChar(u'r'));
    editors.setText(QStringLiteral("REAL"));
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
    EXPECT_EQ(editors.commit(CommitReason::Down), CommitOutcome::Refused);
    EXPECT_EQ(editors.commit(CommitReason::Tab), CommitOutcome::Committed) << "another cell of the row is fine";
    EXPECT_EQ(parGrid.TextMatrix(next, parcol::DataType), "REAL");
    EXPECT_EQ(parGrid.TextMatrix(next, parcol::Style), "Float");

    // Opening an editor on the new row and leaving it begins nothing.
    const int rows = parGrid.Rows();
    edit(GridKind::Parameters, CellEditor::Style, rows - 1, QString());
    EXPECT_EQ(editors.commit(CommitReason::FocusLoss), CommitOutcome::Cancelled);
    EXPECT_EQ(parGrid.Rows(), rows);
    EXPECT_EQ(parGrid.TextMatrix(rows - 1, parcol::Default), "") << "the untouched new row stays empty";
    expectTablesUntouched();
}

// A new data type, whichever way it arrives, gives the row its style,
// default, locks and state, and the size line "??".
TEST_F(CellEditorsTest, TypeChangeByEveryPath)
{
    struct Case {
        const char *name;
        GridKind grid;
        const char *member;
        std::function<CommitOutcome(CellEditorsTest &, int row)> change;
        QString type, style, defaultText;
        bool locked;
    };
    const auto typed = [](const QString &text) {
        return [text](CellEditorsTest &t, int) {
            t.editors.setText(text);
            return t.editors.commit(CommitReason::FocusLoss);
        };
    };
    const auto dialogOK = [](const QString &text) {
        return [text](CellEditorsTest &t, int) {
            t.view.dialogAnswer = text;
            t.editors.editDims();
            // Written, and the type editor is back over the cell holding it.
            return t.editors.isOpen() && t.editors.text() == text ? CommitOutcome::Committed : CommitOutcome::Refused;
        };
    };
    const Case cases[] = {
        {"typed REAL", GridKind::Parameters, "Speed", typed(QStringLiteral("REAL")), "REAL", "Float", "5.0", false},
        {"completed spelling", GridKind::Parameters, "Speed", typed(QStringLiteral("sint")), "SINT", "Decimal", "5",
         false},
        {"structure", GridKind::Parameters, "Data", typed(QStringLiteral("MYINTDATA")), "MYINTDATA", "", "", true},
        {"dialog OK", GridKind::LocalTags, "Count", dialogOK(QStringLiteral("REAL")), "REAL", "Float", "0.0", false},
        {"dialog array", GridKind::LocalTags, "Count", dialogOK(QStringLiteral("DINT[4]")), "DINT[4]", "", "",
         true},
        {"local structure", GridKind::LocalTags, "Count", typed(QStringLiteral("POINT3D")), "POINT3D", "", "", true},
        {"lower case base", GridKind::LocalTags, "Temp", typed(QStringLiteral("dint")), "DINT", "Decimal", "2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillParGrid(parGrid, types, kAoi);
        FillLTGrid(ltGrid, types, kAoi);
        FlexGrid &grid = gridOf(c.grid);
        const GridTraits &t = c.grid == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid;
        const int row = rowOf(c.grid, QLatin1String(c.member));
        view.sizeUnknowns = 0;
        edit(c.grid, CellEditor::DataType, row, grid.TextMatrix(row, t.dataType));
        ASSERT_EQ(c.change(*this, row), CommitOutcome::Committed);
        EXPECT_EQ(grid.TextMatrix(row, t.dataType), c.type);
        EXPECT_EQ(grid.TextMatrix(row, t.style), c.style);
        EXPECT_EQ(grid.TextMatrix(row, t.defaultValue), c.defaultText);
        EXPECT_EQ(backAt(grid, row, t.style) == kReadOnlyGrey, QString(c.style).isEmpty());
        EXPECT_EQ(backAt(grid, row, t.defaultValue) == kReadOnlyGrey, c.locked);
        EXPECT_EQ(view.sizeUnknowns, 1);
    }
    expectTablesUntouched();
}

TEST_F(CellEditorsTest, EmptiedTypeAndDialogCancelChangeNothing)
{
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    edit(GridKind::Parameters, CellEditor::DataType, speed, QStringLiteral(""));
    EXPECT_EQ(editors.commit(CommitReason::FocusLoss), CommitOutcome::Cancelled);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::DataType), "DINT");
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Default), "5") << "an emptied type keeps Default";
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Style), "Decimal");

    const int count = rowOf(GridKind::LocalTags, QStringLiteral("Count"));
    const QString stateBefore = ltGrid.TextMatrix(count, ltcol::State);
    edit(GridKind::LocalTags, CellEditor::DataType, count, ltGrid.TextMatrix(count, ltcol::DataType));
    view.dialogAnswer.reset();
    editors.editDims();
    EXPECT_EQ(view.dialogGot, "SINT");
    EXPECT_TRUE(editors.isOpen()) << "Cancel leaves the type editor as it was";
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::State), stateBefore);
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::Default), "0");
    EXPECT_TRUE(view.marks.empty());

    // A type the check refuses is said and changes nothing.
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag.\r\nTag cannot be created with data type that "
                                            "directly or indirectly references itself. Recursion is not allowed."));
    view.dialogAnswer = kAoi;
    editors.editDims();
    EXPECT_TRUE(editors.isOpen());
    EXPECT_EQ(editors.text(), "SINT");
    EXPECT_EQ(ltGrid.TextMatrix(count, ltcol::DataType), "SINT");
}

// The dimensions dialog closes the row it was opened on, whatever its
// answer: an open row's member rows go, and the row waits closed for its
// type to be opened again.
TEST_F(CellEditorsTest, DimensionsDialogClosesTheRowWhateverItsAnswer)
{
    struct Case {
        const char *name;
        GridKind grid;
        const char *member;
        std::optional<QString> answer; // nullopt: Cancel
        const char *state;
    };
    const Case cases[] = {
        {"Cancel, local tag", GridKind::LocalTags, "Count", std::nullopt, "1C"},
        {"OK unchanged, local tag", GridKind::LocalTags, "Count", QStringLiteral("SINT"), "1C"},
        {"Cancel, parameter", GridKind::Parameters, "Speed", std::nullopt, "1C"},
        {"OK unchanged, parameter", GridKind::Parameters, "Speed", QStringLiteral("DINT"), "1C"},
        {"OK to REAL, parameter", GridKind::Parameters, "Speed", QStringLiteral("REAL"), "1N"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillParGrid(parGrid, types, kAoi);
        FillLTGrid(ltGrid, types, kAoi);
        FlexGrid &grid = gridOf(c.grid);
        const GridTraits &t = c.grid == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid;
        const int row = rowOf(c.grid, QLatin1String(c.member));
        const int rows = grid.Rows();
        // Opened into its bit rows as a click on its plus would.
        bool armed = true;
        MemberGrid member{grid, t, armed, {}, &types, kAoi};
        grid.setRow(row);
        grid.setCol(t.name);
        MemberRowsClick(member);
        ASSERT_EQ(grid.TextMatrix(row, t.state), "1O");
        ASSERT_GT(grid.Rows(), rows);

        edit(c.grid, CellEditor::DataType, row, grid.TextMatrix(row, t.dataType));
        view.dialogAnswer = c.answer;
        editors.editDims();
        EXPECT_EQ(grid.Rows(), rows) << "the member rows are gone";
        EXPECT_EQ(grid.TextMatrix(row, t.state), c.state);
        EXPECT_EQ(RowLevel(grid.TextMatrix(row + 1, t.state)) <= 1, true);
        if (!c.answer)
            EXPECT_TRUE(editors.isOpen()) << "Cancel leaves the type editor over the cell";
        editors.hideAll(c.grid);
    }
}

// Defaults are judged on the row being written, in its type and usage.
TEST_F(CellEditorsTest, DefaultsJudgedOnTheRowWritten)
{
    struct Case {
        const char *type;
        const char *usage;
        const char *text;
        bool accepted;
    };
    const Case cases[] = {
        {"SINT", "Input", "127", true},   {"SINT", "Input", "128", false},   {"SINT", "Input", "-128", true},
        {"INT", "Output", "-32769", false}, {"DINT", "Input", "2147483647", true}, {"DINT", "Input", "-5", true},
        {"BOOL", "Input", "0", true},     {"BOOL", "Input", "1", true},      {"BOOL", "Input", "2", false},
        {"SINT", "Input", "16#FF", true}, {"DINT", "Input", "abc", false},   {"REAL", "Input", "1.5", true},
        {"SINT", "InOut", "999", true},
    };
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    const int level = rowOf(GridKind::Parameters, QStringLiteral("Level"));
    // Level holds an out-of-range default: moving onto it judges nothing there.
    parGrid.setTextMatrix(level, parcol::Default, QStringLiteral("99999"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.usage + " " + c.text);
        parGrid.setTextMatrix(speed, parcol::DataType, QLatin1String(c.type));
        parGrid.setTextMatrix(speed, parcol::Usage, QLatin1String(c.usage));
        parGrid.setTextMatrix(speed, parcol::Default, QStringLiteral("0"));
        if (!c.accepted)
            dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("default value"));
        edit(GridKind::Parameters, CellEditor::Default, speed, QLatin1String(c.text));
        const CommitOutcome outcome = editors.commit(CommitReason::Down);
        EXPECT_EQ(outcome == CommitOutcome::Committed, c.accepted);
        EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Default), c.accepted ? QLatin1String(c.text) : QLatin1String("0"));
        editors.cancel();
    }
}

TEST_F(CellEditorsTest, StylesFollowTheWholeBaseTypeAndReachTheTagsOwnElements)
{
    struct Case {
        const char *type;
        QStringList items;
    };
    const QStringList integers{"Binary", "Octal", "Decimal", "Hex"};
    const Case cases[] = {{"MYINTDATA", {}}, {"POINT3D", {}}, {"dint", integers}, {"DINT[10]", integers},
                          {"REAL", {"Float", "Exponential"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<StyleChoices> choices = styleChoicesOfType(QLatin1String(c.type));
        EXPECT_EQ(choices ? choices->items : QStringList(), c.items);
    }
    // The repaint agrees: a structure's Style cell is locked, whatever its name holds.
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    parGrid.setTextMatrix(speed, parcol::DataType, QStringLiteral("POINT3D"));
    ResetParCellColors(parGrid, state.InternalMove);
    EXPECT_EQ(backAt(parGrid, speed, parcol::Style), kReadOnlyGrey);
    parGrid.setTextMatrix(speed, parcol::DataType, QStringLiteral("DINT"));
    ResetParCellColors(parGrid, state.InternalMove);

    // A style out of the type's list is corrected when the list opens.
    parGrid.setTextMatrix(speed, parcol::Style, QStringLiteral("Float"));
    edit(GridKind::Parameters, CellEditor::Style, speed, QString());
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Style), "Decimal");
    EXPECT_EQ(view.shown.back().items, integers);
    ASSERT_EQ(editors.choose(QStringLiteral("Hex")), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Default), "16#0000_0005");

    // Buf's elements take its style; XBuf's, whose name ends the same way, do not.
    FlexGrid &g = ltGrid;
    const int buf = rowOf(GridKind::LocalTags, QStringLiteral("Buf"));
    const int xbuf = rowOf(GridKind::LocalTags, QStringLiteral("XBuf"));
    for (int row : {xbuf, buf}) {
        g.setRow(row);
        g.setCol(ltcol::Name);
        bool plusMinus = true;
        MemberGrid member{g, kLocalTagsGrid, plusMinus, {}, &types, kAoi};
        MemberRowsClick(member);
    }
    const int bufNow = rowOf(GridKind::LocalTags, QStringLiteral("Buf"));
    const int xbufNow = rowOf(GridKind::LocalTags, QStringLiteral("XBuf"));
    ASSERT_EQ(g.TextMatrix(bufNow + 1, ltcol::Name).trimmed(), "Buf[0]");
    edit(GridKind::LocalTags, CellEditor::Style, bufNow, QString());
    ASSERT_EQ(editors.choose(QStringLiteral("Binary")), CommitOutcome::Committed);
    EXPECT_EQ(g.TextMatrix(bufNow + 1, ltcol::Style), "Binary");
    EXPECT_EQ(g.TextMatrix(bufNow + 2, ltcol::Style), "Binary");
    EXPECT_EQ(g.TextMatrix(xbufNow + 1, ltcol::Style), "Decimal");
    expectTablesUntouched();
}

TEST_F(CellEditorsTest, UsageLocksGivesBackAndChecksTheType)
{
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    edit(GridKind::Parameters, CellEditor::Usage, speed, QString());
    EXPECT_EQ(editors.text(), "Input Parameter");
    ASSERT_EQ(editors.choose(QStringLiteral("InOut Parameter")), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Usage), "InOut");
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Default), "");
    EXPECT_EQ(backAt(parGrid, speed, parcol::Default), kReadOnlyGrey);
    EXPECT_TRUE(isCheckOn(parGrid, speed, parcol::Req, state.InternalMove));
    EXPECT_TRUE(isCheckOn(parGrid, speed, parcol::Vis, state.InternalMove));

    edit(GridKind::Parameters, CellEditor::Usage, speed, QString());
    ASSERT_EQ(editors.choose(QStringLiteral("Input Parameter")), CommitOutcome::Committed);
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Default), "0") << "a default of the type comes back";
    EXPECT_EQ(backAt(parGrid, speed, parcol::Default), kWhite);

    // An InOut TIMER may not become an Input.
    const int data = rowOf(GridKind::Parameters, QStringLiteral("Data"));
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to set tag Data data type. Input or Output parameter must be BOOL, "
                                            "SINT, INT, DINT, or REAL data type."));
    edit(GridKind::Parameters, CellEditor::Usage, data, QString());
    EXPECT_EQ(editors.choose(QStringLiteral("Input Parameter")), CommitOutcome::Refused);
    EXPECT_EQ(parGrid.TextMatrix(data, parcol::Usage), "InOut");
    expectTablesUntouched();
}

// A usage picked on the new row begins an unnamed parameter, and the list
// stays on that row with it: a second pick is taken there too, Down is
// refused, and Tab goes on to the row's Data Type cell.
TEST_F(CellEditorsTest, UsagePickedOnTheNewRowKeepsTheListOnTheBegunRow)
{
    struct Case {
        const char *item;
        const char *usage;
        const char *defaultText;
        bool locked;
        bool ticked;
    };
    const Case cases[] = {
        {"Output Parameter", "Output", "0", false, false},
        {"InOut Parameter", "InOut", "", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        FillParGrid(parGrid, types, kAoi);
        ResetParCellColors(parGrid, state.InternalMove);
        state.NewRowBegun = state.NewNamePending = false;
        const int begun = parGrid.Rows() - 1;
        edit(GridKind::Parameters, CellEditor::Usage, begun, QString());
        const int hides = view.hides;
        ASSERT_EQ(editors.choose(QLatin1String(c.item)), CommitOutcome::Committed);
        EXPECT_EQ(parGrid.Rows(), begun + 2) << "a fresh new row follows the begun one";
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::Usage), c.usage);
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::DataType), "DINT");
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::Default), c.defaultText);
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::Style), "Decimal");
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::State), "1C");
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::Name), "");
        EXPECT_EQ(backAt(parGrid, begun, parcol::Default) == kReadOnlyGrey, c.locked);
        EXPECT_EQ(isCheckOn(parGrid, begun, parcol::Req, state.InternalMove), c.ticked);
        EXPECT_TRUE(state.NewRowBegun);
        EXPECT_FALSE(state.NewNamePending) << "a usage pick leaves the name to come";

        // The list stays where it was, over the begun row, showing the pick.
        EXPECT_TRUE(editors.isOpen());
        EXPECT_EQ(editors.kind(), EditorKind::Usage);
        EXPECT_EQ(editors.row(), begun);
        EXPECT_EQ(editors.text(), c.item);
        EXPECT_EQ(view.hides, hides) << "the list was never hidden";
        EXPECT_EQ(parGrid.Row(), begun);
        EXPECT_EQ(parGrid.Col(), parcol::Usage);

        // Another pick there is written and keeps the list too.
        ASSERT_EQ(editors.choose(QStringLiteral("Input Parameter")), CommitOutcome::Committed);
        EXPECT_EQ(parGrid.TextMatrix(begun, parcol::Usage), "Input");
        EXPECT_EQ(parGrid.Rows(), begun + 2) << "the begun row is not begun again";
        EXPECT_TRUE(editors.isOpen());
        EXPECT_EQ(editors.row(), begun);

        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
        EXPECT_EQ(editors.commit(CommitReason::Down), CommitOutcome::Refused);
        EXPECT_TRUE(editors.isOpen());
        EXPECT_EQ(parGrid.Row(), begun) << "the list returns to the begun row";

        EXPECT_EQ(editors.commit(CommitReason::Tab), CommitOutcome::Committed);
        EXPECT_FALSE(editors.isOpen());
        EXPECT_EQ(parGrid.Row(), begun);
        EXPECT_EQ(parGrid.Col(), parcol::DataType);
        EXPECT_TRUE(state.NewRowBegun) << "the row still waits for its name";
    }
    expectTablesUntouched();
}

// A grid that stores each edit at once and whose lists Enter takes down
// the rows (the Edit Tags view's): a recording of the stores, and a row the
// lists do not open on.
struct WalkingCommitter : CellCommitter {
    std::vector<std::tuple<EditorKind, int, QString>> stores;
    int readOnlyRow = 0;
    [[nodiscard]] QStringList usageList() const override { return usageItems(); }
    [[nodiscard]] QString usageItemOf(const QString &usage) const override { return itemOfUsage(usage); }
    [[nodiscard]] bool opens(EditorKind, int row) const override { return row != readOnlyRow; }
    [[nodiscard]] QString openingText(EditorKind, int, const QString &cellText) const override { return cellText; }
    [[nodiscard]] CheckResult check(EditorKind kind, int, const QString &text, bool) const override
    {
        return {true, {}, {}, kind == EditorKind::Usage ? usageOfItem(text) : text};
    }
    [[nodiscard]] CheckResult store(EditorKind kind, int row, const QString &text) override
    {
        stores.emplace_back(kind, row, text);
        return {true, {}, {}, {}};
    }
    [[nodiscard]] std::optional<ListWalk> listAfterEnter(EditorKind, int row) const override
    {
        return ListWalk{row + 1, true};
    }
};

// Enter on a list of such a grid stores the row the list stood on, then the
// list opens over the next row holding that row's own value, so the next
// Enter stores that row; a row the list may not open on closes it there.
TEST_F(CellEditorsTest, ListWalkStoresTheRowItLeavesAndOpensWithTheNextRowsValue)
{
    WalkingCommitter committer;
    editors.setCommitter(&committer);
    const int speed = rowOf(GridKind::Parameters, QStringLiteral("Speed"));
    const int level = rowOf(GridKind::Parameters, QStringLiteral("Level"));
    ASSERT_EQ(level, speed + 1);
    committer.readOnlyRow = level + 1;
    edit(GridKind::Parameters, CellEditor::Usage, speed, QString());
    editors.setText(QStringLiteral("InOut Parameter"));
    ASSERT_EQ(editors.commit(CommitReason::Enter), CommitOutcome::Committed);
    ASSERT_EQ(committer.stores.size(), 1u);
    EXPECT_EQ(committer.stores[0], std::make_tuple(EditorKind::Usage, speed, QStringLiteral("InOut")));
    EXPECT_EQ(parGrid.TextMatrix(speed, parcol::Usage), "InOut");
    ASSERT_TRUE(editors.isOpen());
    EXPECT_EQ(editors.kind(), EditorKind::Usage);
    EXPECT_EQ(editors.row(), level);
    EXPECT_EQ(editors.text(), "Output Parameter") << "the next row's own usage, not the choice above";
    EXPECT_EQ(view.shown.back().text, "Output Parameter");
    EXPECT_EQ(parGrid.Row(), level);
    EXPECT_EQ(parGrid.Col(), parcol::Usage);

    const int focus = view.gridFocus;
    ASSERT_EQ(editors.commit(CommitReason::Enter), CommitOutcome::Committed);
    ASSERT_EQ(committer.stores.size(), 2u);
    EXPECT_EQ(committer.stores[1], std::make_tuple(EditorKind::Usage, level, QStringLiteral("Output")));
    EXPECT_EQ(parGrid.TextMatrix(level, parcol::Usage), "Output");
    EXPECT_FALSE(editors.isOpen()) << "no list over the row it may not open on";
    EXPECT_EQ(parGrid.Row(), level + 1);
    EXPECT_GT(view.gridFocus, focus);
}

// A begun row without a name may not scroll out of view, with an editor
// open on it or none: the box says so and the grid scrolls back to it,
// leaving the editor as it was.
TEST_F(CellEditorsTest, BegunRowRefusesToScrollAway)
{
    struct Case {
        const char *name;
        GridKind grid;
        CellEditor begin; // the editor the row is begun in
        CommitReason thenLeave; // Scroll: the editor stays open
    };
    const Case cases[] = {
        {"typed name, editor open", GridKind::Parameters, CellEditor::Name, CommitReason::Scroll},
        {"local typed name, editor open", GridKind::LocalTags, CellEditor::Name, CommitReason::Scroll},
        {"usage pick, list open", GridKind::Parameters, CellEditor::Usage, CommitReason::Scroll},
        {"typed type, no editor", GridKind::Parameters, CellEditor::DataType, CommitReason::Tab},
        {"local typed type, no editor", GridKind::LocalTags, CellEditor::DataType, CommitReason::Tab},
        {"usage pick, list left by Tab", GridKind::Parameters, CellEditor::Usage, CommitReason::Tab},
    };
    // A view of a few rows, so the begun row can leave it.
    parGrid.resize(760, 70);
    ltGrid.resize(760, 70);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillParGrid(parGrid, types, kAoi);
        FillLTGrid(ltGrid, types, kAoi);
        state.NewRowBegun = state.NewNamePending = false;
        FlexGrid &grid = gridOf(c.grid);
        MemberGridController &controller = c.grid == GridKind::Parameters ? pars : locals;
        const int begun = grid.Rows() - 1;
        grid.setTopRow(begun);
        edit(c.grid, c.begin, begun, QString());
        if (c.begin == CellEditor::Usage) {
            ASSERT_EQ(editors.choose(QStringLiteral("Output Parameter")), CommitOutcome::Committed);
        } else {
            ASSERT_TRUE(editors.acceptChar(u'R'));
            editors.setText(QStringLiteral("REAL"));
        }
        if (c.thenLeave != CommitReason::Scroll) {
            ASSERT_EQ(editors.commit(c.thenLeave), CommitOutcome::Committed);
        }
        ASSERT_EQ(controller.begunRow(), begun);
        const bool open = editors.isOpen();
        ASSERT_EQ(open, c.thenLeave == CommitReason::Scroll);

        // Back to the top: the begun row would leave the view downwards.
        dialogs.expectBox(platform::kAppTitle, QStringLiteral("Failed to create a new tag. Name is invalid."));
        grid.setTopRow(1);
        ASSERT_FALSE(grid.RowIsVisible(begun));
        editors.scrolled(c.grid);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(grid.RowIsVisible(begun)) << "the grid scrolls back to the begun row";
        EXPECT_EQ(editors.isOpen(), open);
        if (open) {
            EXPECT_EQ(editors.row(), begun);
        }
        EXPECT_EQ(grid.TextMatrix(begun, 1), "") << "nothing named it meanwhile";
        EXPECT_TRUE(state.NewRowBegun);

        // Once named, the same scroll passes without a word.
        editors.reset();
        edit(c.grid, CellEditor::Name, begun, QStringLiteral("Rate"));
        ASSERT_EQ(editors.commit(CommitReason::Tab), CommitOutcome::Committed);
        ASSERT_FALSE(state.NewRowBegun);
        grid.setTopRow(1);
        editors.scrolled(c.grid);
        EXPECT_FALSE(grid.RowIsVisible(begun));
    }
}

TEST_F(CellEditorsTest, EachEditorTakesItsOwnCharacters)
{
    struct Case {
        GridKind grid;
        CellEditor editor;
        QChar c;
        bool taken;
    };
    const Case cases[] = {
        {GridKind::Parameters, CellEditor::Name, u'_', true},     {GridKind::Parameters, CellEditor::Name, u'-', true},
        {GridKind::LocalTags, CellEditor::Name, u'[', true},
        {GridKind::Parameters, CellEditor::Name, u'.', true},     {GridKind::Parameters, CellEditor::DataType, u',', true},
        {GridKind::LocalTags, CellEditor::DataType, u',', false}, {GridKind::LocalTags, CellEditor::DataType, u'[', true},
        {GridKind::Parameters, CellEditor::Default, u'-', true},  {GridKind::LocalTags, CellEditor::Default, u'#', true},
        {GridKind::LocalTags, CellEditor::Default, u'*', false},  {GridKind::LocalTags, CellEditor::Description, u'*', true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, char(c.c.unicode())));
        const int row = c.grid == GridKind::Parameters ? rowOf(c.grid, QStringLiteral("Speed"))
                                                       : rowOf(c.grid, QStringLiteral("Count"));
        edit(c.grid, c.editor, row, QString());
        EXPECT_EQ(editors.acceptChar(c.c), c.taken);
        editors.cancel();
    }
}

TEST(CellEditorTables, CompletionTakesTheCatalogueSpelling)
{
    const QStringList catalog{"BOOL", "CONTROL", "COUNTER", "DINT", "INT", "MyUdt", "REAL"};
    EXPECT_EQ(completeDataType(catalog, QStringLiteral("d")), "DINT");
    EXPECT_EQ(completeDataType(catalog, QStringLiteral("co")), "CONTROL");
    EXPECT_EQ(completeDataType(catalog, QStringLiteral("myu")), "MyUdt");
    EXPECT_EQ(completeDataType(catalog, QStringLiteral("DINT[")), std::nullopt);
    EXPECT_EQ(completeDataType(catalog, QStringLiteral("x")), std::nullopt);
}

} // namespace
} // namespace varnholt::aoi
