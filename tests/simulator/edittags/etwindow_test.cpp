/*
 * Drives the tag editing window by calling its grid and editor handlers directly, then checks the
 * grid cells, the text editors and the stored tags. Each test builds its own window over the tags
 * that SetUp stores, moves the grid's current cell and calls a handler, which acts on that cell.
 * Message boxes and help requests go to the fixture's dialogs, so a refusal is checked by its
 * exact title and text.
 */
#include "simulator/edittags/etwindow.h"
#include "platform/controls/flexgrid.h"
#include "platform/forms/keycodes.h"
#include "simulator/tags/views/etfill.h"
#include "tests/simulator/tags/edits/editsfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

namespace keys = platform::keys;

class EtWindowTest : public ::testing::Test, public EditsFixture {
protected:
    void SetUp() override
    {
        tag(u"Counter"_s, u"DINT"_s, u"5"_s);
        tag(u"T1"_s, u"TIMER"_s);
        tag(u"Flag"_s, u"BOOL"_s, u"0"_s);
    }
    // Compares trimmed names because the cells carry leading blanks for nesting. Row 0 is the
    // header, which leaves 0 free to mean not found.
    int rowOf(EditTagsWindow &w, const QString &path)
    {
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
            if (w.MSFlexGrid1->TextMatrix(r, etcol::Name).trimmed() == path)
                return r;
        return 0;
    }
    void select(EditTagsWindow &w, int row, int col)
    {
        w.MSFlexGrid1->setRow(row);
        w.MSFlexGrid1->setCol(col);
    }
    // Asked again at each use, because creating a tag or expanding one moves the new-tag row down:
    // it is 4 at first and 5 after one tag is added.
    int lastRow(EditTagsWindow &w) { return w.MSFlexGrid1->Rows() - 1; }
};

TEST_F(EtWindowTest, TypingOnTheNewTagRowCreatesATag)
{
    EditTagsWindow w(sim);
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 5); // header, three tags, the new-tag row
    // Typing on a data row does nothing; "-" nowhere.
    select(w, 1, etcol::Name);
    int a = 'a';
    w.MSFlexGrid1_KeyPress(a);
    EXPECT_TRUE(w.txtName->isHidden());
    select(w, lastRow(w), etcol::Name);
    int dash = '-';
    w.MSFlexGrid1_KeyPress(dash);
    EXPECT_TRUE(w.txtName->isHidden());
    // The letter that opens the editor also becomes its first character, so the keystroke is not
    // lost.
    a = 'N';
    w.MSFlexGrid1_KeyPress(a);
    ASSERT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"N"_s);
    EXPECT_TRUE(w.session().state().EditingNewRow);
    w.txtName->setText(u"New1"_s);
    // Down commits as Enter does, then moves.
    int down = keys::Down;
    w.txtName_KeyDown(down, 0);
    // No data type was entered, so DINT is what the commit filled in.
    EXPECT_EQ(col(0, u"New1"_s, u"DataType"_s), u"DINT"_s);
    const int created = rowOf(w, u"New1"_s);
    ASSERT_GT(created, 0);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 6);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(lastRow(w), etcol::Name), QString());
}

TEST_F(EtWindowTest, RefusedNameStaysInTheEditorAndIsNotShown)
{
    EditTagsWindow w(sim);
    select(w, lastRow(w), etcol::Name);
    int ch = 'x';
    w.MSFlexGrid1_KeyPress(ch);
    w.txtName->setText(u"x_"_s);
    // The box appears during the commit, so it has to be expected before the key is sent.
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"x_\" name.\r\nName is invalid."_s);
    int down = keys::Down;
    w.txtName_KeyDown(down, 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(lastRow(w), etcol::Name), QString());
    EXPECT_EQ(count(0), 3);
}

TEST_F(EtWindowTest, KeysAndGreyCells)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"T1"_s), etcol::Name);
    // The click reads this flag to tell the picture from the cell text; here it expands T1, which
    // brings in the T1.PRE row looked up next.
    w.PicClicked = true; // the plus picture
    w.MSFlexGrid1_Click();
    const int pre = rowOf(w, u"T1.PRE"_s);
    ASSERT_GT(pre, 0);
    select(w, pre, etcol::Name);
    int f2 = keys::F1 + 1;
    w.MSFlexGrid1_KeyDown(f2, 0);
    // F2 opens no editor on a member's name, while the same key on Counter's does.
    EXPECT_TRUE(w.txtName->isHidden());
    select(w, rowOf(w, u"Counter"_s), etcol::Name);
    w.MSFlexGrid1_KeyDown(f2, 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"    Counter"_s);
    int esc = keys::Escape;
    w.MSFlexGrid1_KeyDown(esc, 0);
    EXPECT_TRUE(w.txtName->isHidden());
    int f1 = keys::F1;
    w.MSFlexGrid1_KeyDown(f1, 0);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, u"/ru5000/About_The_Tag_Editor.htm"_s);
    int tab = 9;
    // Tab in the Class cell of the last row wraps round to the Name cell of the first data row.
    select(w, lastRow(w), etcol::Class);
    w.MSFlexGrid1_KeyPress(tab);
    EXPECT_EQ(w.MSFlexGrid1->Row(), 1);
    EXPECT_EQ(w.MSFlexGrid1->Col(), etcol::Name);
}

TEST_F(EtWindowTest, LeavingAHalfFilledNewRowIsRefused)
{
    EditTagsWindow w(sim);
    select(w, lastRow(w), etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    w.txtDataType->setText(u"REAL"_s);
    int enter = keys::Return;
    w.txtDataType_KeyDown(enter, 0);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(lastRow(w), etcol::DataType), u"REAL"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nTag name is empty."_s);
    // Moving the current row is what triggers the check, and the refusal puts the row back on the
    // unfinished entry.
    w.MSFlexGrid1->setRow(1);
    EXPECT_EQ(w.MSFlexGrid1->Row(), lastRow(w));
}

TEST_F(EtWindowTest, RetypeFromSelectDataType)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"Counter"_s), etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    EXPECT_TRUE(w.receiveDataType(u"SINT"_s));
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"SINT"_s);
    // Eight is the bit width of a SINT, against 32 for the former DINT.
    EXPECT_EQ(count(1, u"1"_s, u"Counter"_s), 8);
    EXPECT_TRUE(w.txtDataType->isHidden());
}

TEST_F(EtWindowTest, Screenshot)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    select(w, rowOf(w, u"T1"_s), etcol::Name);
    w.PicClicked = true;
    w.MSFlexGrid1_Click();
    // Taken after T1 is expanded, since the added member rows shift the last row.
    const int last = lastRow(w);
    w.MSFlexGrid1->setTextMatrix(last, etcol::Description, u"Parts at the exit"_s);
    select(w, last, etcol::DataType);
    w.MSFlexGrid1_Click();
    w.txtDataType->setText(u"DINT[10]"_s);
    w.show();
    QCoreApplication::processEvents();
    const QString path = QCoreApplication::applicationDirPath() + u"/edittags.png"_s;
    // Only the saving is checked; the picture itself is compared with nothing.
    EXPECT_TRUE(w.grab().save(path));
}

} // namespace
} // namespace varnholt::testing
