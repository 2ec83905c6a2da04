/*
 * Checks the marks of the pen grid and the choice of cell editors without a window. A press
 * changes the marks and returns true when an editor is to open; the tests read the marks as
 * painted rows and as pen indexes. Marks and the Shift anchor carry over from press to press, so
 * the order of presses within a test matters, and a reset clears the marks.
 */
#include "simulator/process/trends/pengrid.h"

#include "simulator/process/trends/trendtables.h"

#include <gtest/gtest.h>

using namespace varnholt;
using Paint = PenGridMarks::Paint;

namespace {

// The paint of a whole grid row, as one text: G grey, W white, M marked.
std::string rowPaint(const PenGridMarks &m, int row)
{
    std::string s;
    // One letter a column, so a letter's position in the text is its column number.
    for (int c = 0; c < kPenGridColumns; ++c)
        s += m.cell(row, c) == Paint::Grey ? 'G' : m.cell(row, c) == Paint::White ? 'W' : 'M';
    return s;
}

TEST(PenGridMarks, RowMarksWithPlainCtrlAndShiftPresses)
{
    PenGridMarks m;
    // Four pens take rows 1 to 4 under the header row 0. The header row and column 0 are grey
    // while unmarked.
    m.reset(4);
    EXPECT_EQ(rowPaint(m, 0), "GGGGGGGGGGGGGG");
    EXPECT_EQ(rowPaint(m, 1), "GWWWWWWWWWWWWW");

    // The flags are left button, Shift and Ctrl. Pen indexes count from 0, so rows 1 and 3 are
    // pens 0 and 2.
    EXPECT_FALSE(m.press(1, 0, true, false, true));
    EXPECT_FALSE(m.press(3, 0, true, false, true));
    EXPECT_EQ(rowPaint(m, 1), "GMMMMMMMMMMMMM") << "a Ctrl mark leaves the pen number grey";
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{0, 2}));
    EXPECT_FALSE(m.press(3, 0, true, false, true));
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{0})) << "a second Ctrl press unmarks";

    // The plain press also sets the anchor at row 2 and, unlike Ctrl, marks the pen number cell
    // too.
    EXPECT_FALSE(m.press(2, 0, true, false, false));
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{1})) << "a plain press keeps only its row";
    EXPECT_EQ(rowPaint(m, 2), "MMMMMMMMMMMMMM");
    EXPECT_EQ(rowPaint(m, 1), "GWWWWWWWWWWWWW");

    // A Shift press replaces the range instead of adding to it: from anchor row 2 to row 4 gives
    // pens 1 to 3, then from row 2 back to row 1 gives pens 0 and 1.
    EXPECT_FALSE(m.press(4, 0, true, true, false));
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{1, 2, 3})) << "Shift extends from the anchor";
    EXPECT_FALSE(m.press(1, 0, true, true, false));
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{0, 1})) << "the anchor stays where it was";

    EXPECT_FALSE(m.press(3, 0, false, false, false));
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{0, 1})) << "the right button on a number does nothing";

    // A cell press drops the marks and stores its row and column in PressRow and PressCol.
    EXPECT_TRUE(m.press(4, 9, false, false, false)) << "any button on a pen cell opens its editor";
    EXPECT_TRUE(m.markedPens().empty());
    EXPECT_EQ(rowPaint(m, 0), "GGGGGGGGGGGGGG");
    EXPECT_EQ(m.PressRow, 4);
    EXPECT_EQ(m.PressCol, 9);
}

TEST(PenGridMarks, HeaderPressesMarkAColumnOrEverything)
{
    PenGridMarks m;
    m.reset(3);
    EXPECT_FALSE(m.press(0, 7, true, false, false));
    EXPECT_TRUE(m.PenColumnMarked);
    EXPECT_EQ(rowPaint(m, 2), "GWWWWWWMWWWWWW");
    EXPECT_TRUE(m.markedPens().empty()) << "Delete Pen(s) takes nothing for a column mark";

    // Column 1 of the header marks everything instead of its own column.
    EXPECT_FALSE(m.press(0, 1, true, false, false));
    EXPECT_EQ(rowPaint(m, 0), "MMMMMMMMMMMMMM");
    EXPECT_EQ(m.markedPens(), (std::vector<std::size_t>{0, 1, 2}));

    EXPECT_FALSE(m.press(0, 5, false, false, false));
    EXPECT_TRUE(m.markedPens().empty()) << "another button only clears";
    EXPECT_FALSE(m.PenColumnMarked || m.PenRowsMarked || m.AllPensMarked);

    (void)m.press(2, 0, true, false, false);
    m.reset(2);
    EXPECT_TRUE(m.markedPens().empty()) << "a refill discards every mark";
    EXPECT_FALSE(m.PenRowsMarked);

    PenGridMarks none;
    none.reset(0);
    EXPECT_FALSE(none.press(0, 6, true, false, false));
    EXPECT_EQ(rowPaint(none, 0), "GGGGGGGGGGGGGG");
    EXPECT_FALSE(none.press(0, 0, true, false, false));
    EXPECT_EQ(rowPaint(none, 0), "MMMMMMMMMMMMMM") << "without pens only the header row is marked";
    EXPECT_FALSE(none.press(5, 3, true, false, false)) << "a press outside the grid is ignored";
}

TEST(PenEditors, EachColumnOpensItsEditorOnTheCellsEntry)
{
    // List editors open on the index of the cell's text, free ones on the text itself. Widths
    // start at 1, so "10" is entry 9. A text not in the list, even one that differs only in case,
    // opens the editor with no entry chosen. The description is trimmed, the unit is not.
    const struct {
        int column;
        const char *cell;
        PenEditorOpening opening;
    } cases[] = {
        {1, "Line1\\Tank", {}},
        {2, "16#0000_00FF", {}},
        {3, "true", {}},
        {4, "1", {PenEditor::Width, 0, {}}},
        {4, "10", {PenEditor::Width, 9, {}}},
        {4, "11", {PenEditor::Width, std::nullopt, {}}},
        {5, "Digital", {PenEditor::Type, 1, {}}},
        {5, "digital", {PenEditor::Type, std::nullopt, {}}},
        {6, "2", {PenEditor::Style, 2, {}}},
        {6, "7", {PenEditor::Style, std::nullopt, {}}},
        {7, "None", {PenEditor::Marker, 0, {}}},
        {8, "0.0", {PenEditor::Min, std::nullopt, QStringLiteral("0.0")}},
        {9, "100.0", {PenEditor::Max, std::nullopt, QStringLiteral("100.0")}},
        {10, " m3 ", {PenEditor::EngUnits, std::nullopt, QStringLiteral(" m3 ")}},
        {11, "  tank one ", {PenEditor::Description, std::nullopt, QStringLiteral("tank one")}},
        {12, "Pen 3", {PenEditor::Lower, 3, {}}},
        {13, "None", {PenEditor::Upper, 0, {}}},
        {13, "Pen 9", {PenEditor::Upper, std::nullopt, {}}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(openPenEditor(c.column, QString::fromLatin1(c.cell)), c.opening) << c.column << " " << c.cell;
        if (c.opening.editor != PenEditor::None) {
            EXPECT_EQ(penEditorColumn(c.opening.editor), c.column);
        }
    }
    // Entry 0 is None and the eight pens follow, so "Pen 3" is entry 3 and "Pen 9" is not found.
    EXPECT_EQ(penLimitEntries().size(), 9);
    EXPECT_EQ(penWidthEntries().last(), "10");
}

TEST(PenEditors, ChosenColoursBecomeHexCellsThatReadBack)
{
    EXPECT_EQ(penColorCell(0), "16#0000_0000");
    EXPECT_EQ(penColorCell(0x0000FF), "16#0000_00FF");
    // The cell holds the colour as text only, so each number must come back unchanged from it.
    for (const std::uint32_t c : {0x0u, 0xFFu, 0x123456u, 0xFFFFFFu})
        EXPECT_EQ(readColorNumber(penColorCell(c)), c);
}

} // namespace
