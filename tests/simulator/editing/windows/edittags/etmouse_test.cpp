// The Edit Tags view's mouse: the pending name a press settles, the click
// flags, the header sort, the two right-click menus, the find overlay and
// its replace, and a picture of the row menu over the view.

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/keycodes.h"
#include "platform/images/images.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/values/symbols.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"
#include "tests/support/editkeys.h"

#include <QApplication>
#include <QComboBox>
#include <QWindow>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using platform::FlexGrid;

class EtMouseTest : public ::testing::Test, public EditsFixture {
protected:
    void SetUp() override
    {
        tag(u"Counter"_s, u"DINT"_s, u"5"_s);
        tag(u"T1"_s, u"TIMER"_s);
        tag(u"Flag"_s, u"BOOL"_s, u"0"_s);
        tag(u"Tank1"_s, u"DINT"_s);
    }
    static int rowOf(EditTagsWindow &w, const QString &path)
    {
        for (int r = 1; r < w.tagGrid->Rows(); ++r)
            if (w.tagGrid->TextMatrix(r, etcol::Name).trimmed() == path)
                return r;
        return 0;
    }
    static int lastRow(EditTagsWindow &w) { return w.tagGrid->Rows() - 1; }
    // The middle of a cell, in the grid's pixels.
    static QPoint cellPoint(EditTagsWindow &w, int row, int col)
    {
        const FlexGrid &g = *w.tagGrid;
        return {(g.ColPos(col) + g.ColWidth(col) / 2) / FlexGrid::TwipsPerPixel,
                (g.RowPos(row) + g.RowHeight(row) / 2) / FlexGrid::TwipsPerPixel};
    }
    static void click(EditTagsWindow &w, Qt::MouseButton button, QPoint at)
    {
        QTest::mousePress(w.tagGrid->viewport(), button, {}, at);
        QTest::mouseRelease(w.tagGrid->viewport(), button, {}, at);
    }
    static void headerDoubleClick(EditTagsWindow &w, int col)
    {
        const QPoint at = cellPoint(w, 0, col);
        click(w, Qt::LeftButton, at);
        QTest::mouseDClick(w.tagGrid->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList names(EditTagsWindow &w)
    {
        QStringList out;
        for (int r = 1; r < w.tagGrid->Rows(); ++r)
            out << w.tagGrid->TextMatrix(r, etcol::Name).trimmed();
        return out;
    }
    // Typing on the new-tag row's Name cell opens the name editor with text.
    static void typeNewName(EditTagsWindow &w, const QString &text)
    {
        w.tagGrid->setRow(lastRow(w));
        w.tagGrid->setCol(etcol::Name);
        int first = text.at(0).unicode();
        w.MSFlexGrid1_KeyPress(first);
        ASSERT_FALSE(w.txtName->isHidden());
        w.txtName->setText(text);
    }
};

// A tag typed on the new-tag row stays there, last, with a fresh new-tag
// row below it: the student sees the tag where it was typed. The next fill
// (an expand, another window's refresh) puts it in its sorted place and
// selects the newest tag.
TEST_F(EtMouseTest, ANewTagStaysWhereItWasTypedUntilTheNextFill)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    FlexGrid &g = *w.tagGrid;
    const auto pictureAt = [&g](int row, int col) {
        const QSignalBlocker quiet(g);
        const int keepRow = g.Row(), keepCol = g.Col();
        g.setRow(row);
        g.setCol(col);
        const QImage shown = g.CellPicture().toImage();
        g.setRow(keepRow);
        g.setCol(keepCol);
        return shown;
    };
    const QImage newTagMark = platform::images::picturePixmap(kNewTagPicture).toImage();
    const QImage collapsed = platform::images::picturePixmap(u"PLUSW"_s).toImage();
    // Enter ends the first name, Down the second (and moves to the fresh row).
    for (const auto &[name, key] : {std::pair{u"Aardvark"_s, Qt::Key_Return}, std::pair{u"Beta"_s, Qt::Key_Down}}) {
        SCOPED_TRACE(name.toStdString());
        const int typedOn = lastRow(w);
        click(w, Qt::LeftButton, cellPoint(w, typedOn, etcol::Name));
        ASSERT_FALSE(w.txtName->isHidden());
        QTest::keyClicks(w.txtName, name);
        QTest::keyClick(w.txtName, key);
        ASSERT_TRUE(w.txtName->isHidden());
        EXPECT_EQ(col(0, name, u"DataType"_s), u"DINT"_s);
        EXPECT_EQ(rowOf(w, name), typedOn);
        EXPECT_EQ(g.TextMatrix(typedOn, etcol::Name), u"    "_s + name);
        EXPECT_EQ(g.TextMatrix(typedOn, etcol::Path), name);
        EXPECT_EQ(g.TextMatrix(typedOn, etcol::Style), u"Decimal"_s);
        EXPECT_EQ(pictureAt(typedOn, etcol::Name), collapsed);
        EXPECT_TRUE(pictureAt(typedOn, etcol::Marker).isNull());
        EXPECT_EQ(pictureAt(lastRow(w), etcol::Marker), newTagMark);
        EXPECT_EQ(g.Row(), key == Qt::Key_Return ? typedOn : lastRow(w));
    }
    EXPECT_EQ(names(w), (QStringList{u"Counter"_s, u"Flag"_s, u"T1"_s, u"Tank1"_s, u"Aardvark"_s, u"Beta"_s,
                                     QString()}));
    // A refresh another window asks for (a scope shown again) sorts the
    // tags and selects the newest.
    w.refresh();
    EXPECT_EQ(names(w), (QStringList{u"Aardvark"_s, u"Beta"_s, u"Counter"_s, u"Flag"_s, u"T1"_s, u"Tank1"_s,
                                     QString()}));
    EXPECT_EQ(g.Row(), rowOf(w, u"Beta"_s));
    EXPECT_EQ(pictureAt(lastRow(w), etcol::Marker), newTagMark);
    // A third tag, then its plus picture pressed: the fill that expands it
    // puts it in its place, its bits below it, the pressed row current.
    click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::Name));
    QTest::keyClicks(w.txtName, u"Alpha"_s);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    ASSERT_EQ(rowOf(w, u"Alpha"_s), lastRow(w) - 1);
    const int at = rowOf(w, u"Alpha"_s);
    click(w, Qt::LeftButton, {g.ColPos(etcol::Name) / FlexGrid::TwipsPerPixel + 4, cellPoint(w, at, etcol::Name).y()});
    EXPECT_EQ(rowOf(w, u"Alpha"_s), 2);
    EXPECT_EQ(g.TextMatrix(3, etcol::Path), u"Alpha.0"_s);
    EXPECT_EQ(rowOf(w, u"Beta"_s), 35);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(pictureAt(lastRow(w), etcol::Marker), newTagMark);
}

TEST_F(EtMouseTest, MouseDownArmsTheClickFlags)
{
    EditTagsWindow w(sim);
    w.resize(1100, 600);
    const int row = rowOf(w, u"Counter"_s);
    struct Case {
        int row, col;
        bool dontClick, header;
    } cases[] = {
        {row, etcol::Name, false, false},    {row, etcol::DataType, false, false},
        {row, etcol::BaseTag, true, false},  {row, etcol::Usage, true, false},
        {row, etcol::Class, true, false},    {row, etcol::Marker, true, false},
        {0, etcol::Name, true, true},
    };
    const FlexGrid &g = *w.tagGrid;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        w.HeaderDown = false;
        w.DontClick = !c.dontClick;
        sim.ClickedOnTag.clear();
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellPoint(w, c.row, c.col));
        EXPECT_EQ(w.DontClick, c.dontClick);
        EXPECT_EQ(w.HeaderDown, c.header);
        if (c.row > 0) {
            EXPECT_EQ(sim.ClickedOnTag, u"Counter"_s);
            EXPECT_EQ(g.Row(), row);
            EXPECT_EQ(sim.LadderLine.ClickedOnName2, u"Counter"_s);
        } else {
            // The header's column down to the last tag row, never the new-tag row.
            EXPECT_EQ(g.RowSel(), g.Rows() - 2);
        }
        if (c.col == etcol::Marker) {
            EXPECT_EQ(g.ColSel(), g.Cols() - 1); // the whole row
        }
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellPoint(w, c.row, c.col));
        w.DontClick = false;
        w.CloseAll();
    }
    // Below the last row: the empty area swallows the click.
    const int last = lastRow(w);
    const QPoint below{cellPoint(w, last, etcol::Name).x(), (g.RowPos(last) + g.RowHeight(last)) / FlexGrid::TwipsPerPixel + 4};
    w.DontClick = false;
    sim.ClickedOnTag.clear();
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(w.DontClick);
    EXPECT_TRUE(sim.ClickedOnTag.isEmpty());
}

TEST_F(EtMouseTest, PictureClickedFromTheCellsLeftEdgeToThePicturesWidth)
{
    EditTagsWindow w(sim);
    w.resize(1100, 600);
    FlexGrid &g = *w.tagGrid;
    const int row = rowOf(w, u"T1"_s);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellPoint(w, row, etcol::Name));
    ASSERT_FALSE(g.CellPicture().isNull()); // the expand box
    const int left = g.CellLeft();
    const int width = g.CellPicture().width() * FlexGrid::TwipsPerPixel;
    const int y = g.RowPos(row) + 30;
    for (const auto &[x, hit] : {std::pair{left, true}, std::pair{left + width, true}, std::pair{left - 1, false},
                                 std::pair{left + width + 1, false}}) {
        SCOPED_TRACE(x - left);
        w.MSFlexGrid1_MouseDown(1, 0, x, y);
        EXPECT_EQ(w.PicClicked, hit);
    }
}

TEST_F(EtMouseTest, HeaderDoubleClicksSortTheTagRowsAndKeepTheNewTagRowLast)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    const auto ascending = [](QStringList l) {
        l.removeLast();
        std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        return l << QString();
    };
    const QStringList up = ascending(names(w));
    QStringList down = up;
    down.removeLast();
    std::reverse(down.begin(), down.end());
    down << QString();
    // Three on one header: ascending, descending, ascending.
    headerDoubleClick(w, etcol::Name);
    EXPECT_EQ(names(w), up);
    EXPECT_EQ(w.SortOrder, 1);
    headerDoubleClick(w, etcol::Name);
    EXPECT_EQ(names(w), down);
    EXPECT_EQ(w.SortOrder, 2);
    headerDoubleClick(w, etcol::Name);
    EXPECT_EQ(names(w), up);
    // Another header starts ascending; the top-left cell sorts nothing.
    headerDoubleClick(w, etcol::DataType);
    EXPECT_EQ(w.SortCol, etcol::DataType);
    EXPECT_EQ(w.SortOrder, 1);
    EXPECT_TRUE(names(w).last().isEmpty());
    const QStringList byType = names(w);
    headerDoubleClick(w, etcol::Marker);
    EXPECT_EQ(w.SortCol, etcol::DataType);
    EXPECT_EQ(names(w), byType);
    // A double-click without a header press does nothing.
    w.MSFlexGrid1_DblClick();
    EXPECT_EQ(names(w), byType);
}

// A rename refused on a tag's row: the reason, and the editor shows the
// tag's kept name selected for the next typing (before, the refused text
// stood in the row); a press elsewhere then moves on without a second box.
TEST_F(EtMouseTest, ARefusedRenameKeepsTheTypedTextAndTheTagsName)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    const FlexGrid &g = *w.tagGrid;
    const int row = rowOf(w, u"Counter"_s);
    click(w, Qt::LeftButton, cellPoint(w, row, etcol::Name));
    ASSERT_FALSE(w.txtName->isHidden());
    // Typed with the keys: "_" types too (before, the editor dropped it).
    w.txtName->selectAll();
    QTest::keyClicks(w.txtName, u"Count_"_s);
    ASSERT_EQ(w.txtName->text(), u"Count_"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"Count_\" name.\r\nName is invalid."_s);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0);
    // The editor stays open with the name as typed, for a correction; the
    // tag keeps its own name.
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"Count_"_s);
    QTest::keyClick(w.txtName, Qt::Key_Escape);
    click(w, Qt::LeftButton, cellPoint(w, rowOf(w, u"Tank1"_s), etcol::Name));
    EXPECT_EQ(g.TextMatrix(row, etcol::Name).trimmed(), u"Counter"_s);
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(col(0, u"Count_"_s, u"DataType"_s), u"<no row>"_s);
}

// A character no tag name holds is typed as "_", in sight as it is typed;
// a name pasted with one is refused, for a new tag and
// a rename alike, and stays in the editor as pasted: never changed into
// another name behind the student's back.
TEST_F(EtMouseTest, ForeignCharactersTypeUnderscoresAndPastedOnesAreRefused)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    const struct {
        QString typed;
        QString shown; // as the keys type it
        QString reason;
    } cases[] = {
        {u"a/b"_s, u"a_b"_s, u"Only letters, numbers, and underscores."_s},
        {u"c\"d"_s, u"c_d"_s, u"Only letters, numbers, and underscores."_s},
        {u"q'uote"_s, u"q_uote"_s, u"Only letters, numbers, and underscores."_s},
        {u"sp ace"_s, u"sp_ace"_s, u"Only letters, numbers, and underscores."_s},
        {u"a\\b"_s, u"a_b"_s, u"Only letters, numbers, and underscores."_s},
        {u"a.b"_s, u"a_b"_s, u"Only letters, numbers, and underscores."_s},
        {u"../up"_s, u"___up"_s, u"Only letters and underscores for first character."_s},
    };
    for (const bool rename : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE((rename ? u"rename to "_s : u"new tag "_s + c.typed).toStdString() + c.typed.toStdString());
            if (rename) {
                click(w, Qt::LeftButton, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
                ASSERT_FALSE(w.txtName->isHidden());
                w.txtName->selectAll();
                QTest::keyClicks(w.txtName, c.typed);
            } else {
                // A name character typed on the new tag's row begins the
                // entry; one no name holds begins nothing there, and F2 opens
                // the editor for it.
                click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::Description));
                w.tagGrid->setCol(etcol::Name);
                QTest::keyClicks(w.tagGrid, c.typed.left(1));
                if (c.typed.front() == u'.') {
                    EXPECT_TRUE(w.txtName->isHidden());
                    QTest::keyClick(w.tagGrid, Qt::Key_F2);
                    ASSERT_FALSE(w.txtName->isHidden());
                    QTest::keyClicks(w.txtName, c.typed);
                } else {
                    ASSERT_FALSE(w.txtName->isHidden());
                    QTest::keyClicks(w.txtName, c.typed.mid(1));
                }
            }
            EXPECT_EQ(w.txtName->text(), c.shown);
            // The same name pasted whole.
            w.txtName->setText(c.typed);
            dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \""_s + c.typed + u"\" name.\r\nName is invalid. "_s
                                                 + c.reason);
            QTest::keyClick(w.txtName, Qt::Key_Return);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(w.txtName->isHidden()) << "the editor stays open for a correction";
            EXPECT_EQ(w.txtName->text(), c.typed);
            QTest::keyClick(w.txtName, Qt::Key_Escape);
            EXPECT_EQ(names(w), (QStringList{u"Counter"_s, u"Flag"_s, u"T1"_s, u"Tank1"_s, QString()}));
        }
    }
}

// Ctrl+A, the other shortcuts, Home, End and the arrows edit the name as in
// any box; a rename typed over Ctrl+A's selection is the name typed.
TEST_F(EtMouseTest, ShortcutsAndCaretKeysInTheNameEditorTypeNothing)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    click(w, Qt::LeftButton, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    ASSERT_FALSE(w.txtName->isHidden());
    testsupport::expectUsualEditKeys(*w.txtName, u"Counter"_s);
    QTest::sendKeyEvent(QTest::Click, w.txtName, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    QTest::keyClicks(w.txtName, u"Pump"_s);
    EXPECT_EQ(w.txtName->text(), u"Pump"_s);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    EXPECT_EQ(dialogs.boxes().size(), 0);
    EXPECT_EQ(col(0, u"Pump"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"<no row>"_s);
}

// A retype to a data type the tag filter hides takes the tag out of the
// grid: the status line says where it went until the grid is filled again,
// and the current cell goes to the new-tag row, never onto the tag now
// standing where it stood (Enter there would open that tag's editor).
TEST_F(EtMouseTest, ARetypeTheFilterHidesIsToldAndSelectsNoOtherTag)
{
    platform::StatusBar bar;
    EditTagsWindow w(sim);
    w.setStatusBar(&bar);
    w.resize(1100, 420);
    w.show();
    sim.ShowFilter = TagFilter{false, {u"DINT"_s, u"SINT"_s}};
    w.refresh();
    const struct {
        QString typed;
        bool hidden;
    } cases[] = {
        {u"SINT"_s, false},
        {u"REAL"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_EQ(names(w), (QStringList{u"Counter"_s, u"Tank1"_s, QString()}));
        click(w, Qt::LeftButton, cellPoint(w, rowOf(w, u"Counter"_s), etcol::DataType));
        ASSERT_FALSE(w.txtDataType->isHidden());
        w.txtDataType->selectAll();
        QTest::keyClicks(w.txtDataType, c.typed);
        QTest::keyClick(w.txtDataType, Qt::Key_Return);
        EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), c.typed);
        if (c.hidden) {
            EXPECT_EQ(names(w), (QStringList{u"Tank1"_s, QString()}));
            EXPECT_EQ(bar.text(u"LHSPanel"_s),
                      u"Counter is now REAL, a data type the tag filter hides: choose Show... to show it again."_s);
            EXPECT_EQ(w.tagGrid->Row(), lastRow(w));
            QTest::keyClick(w.tagGrid, Qt::Key_Return);
            EXPECT_TRUE(w.txtDataType->isHidden()) << "no editor opens on Tank1";
            EXPECT_EQ(col(0, u"Tank1"_s, u"DataType"_s), u"DINT"_s);
            // The filter cleared, the tag is back and the word about it goes.
            sim.ShowFilter = {};
            w.refresh();
            EXPECT_GT(rowOf(w, u"Counter"_s), 0);
            EXPECT_EQ(bar.text(u"LHSPanel"_s), QString());
        } else {
            EXPECT_EQ(names(w), (QStringList{u"Counter"_s, u"Tank1"_s, QString()}));
            EXPECT_EQ(w.tagGrid->TextMatrix(w.tagGrid->Row(), etcol::Name).trimmed(), u"Counter"_s);
        }
    }
}

TEST_F(EtMouseTest, AnEditorWhoseTagAFilterMovesEndsForItsOwnTag)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    const QStringList others{u"Counter"_s, u"T1"_s, u"Tank1"_s};
    QStringList before;
    for (const QString &other : others)
        before << col(0, other, u"Description"_s);
    const struct {
        const char *label;
        QStringList shown;
        bool ends;
    } cases[] = {
        {"the tag hidden", {u"DINT"_s}, true},
        {"a tag above it hidden", {u"BOOL"_s, u"TIMER"_s}, true},
        {"only a tag below it hidden", {u"BOOL"_s, u"DINT"_s}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        sim.ShowFilter = {};
        w.refresh();
        const int flag = rowOf(w, u"Flag"_s);
        ASSERT_GT(flag, 0);
        ASSERT_GT(flag, rowOf(w, u"Counter"_s));
        click(w, Qt::LeftButton, cellPoint(w, flag, etcol::Description));
        ASSERT_FALSE(w.txtDescription->isHidden());
        w.txtDescription->selectAll();
        QTest::keyClicks(w.txtDescription, QString::fromLatin1(c.label));
        // What the Show dialog's OK does: a new filter, and the view filled again.
        sim.ShowFilter = TagFilter{false, c.shown};
        w.refresh();
        if (c.ends) {
            EXPECT_TRUE(w.txtDescription->isHidden()) << "no editor is left over another tag's row";
            EXPECT_EQ(col(0, u"Flag"_s, u"Description"_s), QString::fromLatin1(c.label));
        } else {
            EXPECT_FALSE(w.txtDescription->isHidden());
            EXPECT_EQ(w.tagGrid->TextMatrix(flag, etcol::Name).trimmed(), u"Flag"_s);
            QTest::keyClick(w.txtDescription, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(col(0, u"Flag"_s, u"Description"_s), QString::fromLatin1(c.label));
        }
        for (qsizetype i = 0; i < others.size(); ++i)
            EXPECT_EQ(col(0, others[i], u"Description"_s), before[i]) << others[i].toStdString();
    }
}

TEST_F(EtMouseTest, APressSettlesTheNameStillTyped)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    const FlexGrid &g = *w.tagGrid;
    // "abc_" is refused and the editor keeps it for correction.
    typeNewName(w, u"abc_"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"abc_\" name.\r\nName is invalid."_s);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"abc_"_s);
    EXPECT_EQ(g.Row(), lastRow(w));
    EXPECT_EQ(col(0, u"abc_"_s, u"DataType"_s), u"<no row>"_s);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    // The shared name rule refuses what the key filter would not let through.
    w.txtName->setText(u"a(b"_s);
    dialogs.expectBoxContaining(u"New Tag"_s, u"a(b"_s);
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(col(0, u"a(b"_s, u"DataType"_s), u"<no row>"_s);
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    // A good name is committed before the press acts.
    w.txtName->setText(u"abc"_s);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    EXPECT_EQ(col(0, u"abc"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_TRUE(w.txtName->isHidden());
}

// A name typed over a tag's name and left by a click on another row renames
// that tag: the grid moves to the pressed row before the press is handled,
// and the commit must not take that row (here the new-tag row) for the one
// the name was typed on. No tag is made that the student did not type on
// the new-tag row, and the click's own editor opens on the row clicked.
TEST_F(EtMouseTest, ANameLeftByAClickElsewhereRenamesItsOwnTag)
{
    struct Case {
        const char *name;
        bool toNewTagRow; // else a click on another tag's Name cell
    } cases[] = {{"to the new-tag row", true}, {"to another tag", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditTagsWindow w(sim);
        w.resize(1100, 420);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const FlexGrid &g = *w.tagGrid;
        const QString from = c.toNewTagRow ? u"Counter"_s : u"Countera"_s;
        const QString to = from + u'a';
        const int rows = g.Rows();
        click(w, Qt::LeftButton, cellPoint(w, rowOf(w, from), etcol::Name));
        ASSERT_FALSE(w.txtName->isHidden());
        QTest::keyClick(w.txtName, Qt::Key_A);
        ASSERT_EQ(w.txtName->text().trimmed(), to);
        const int target = c.toNewTagRow ? lastRow(w) : rowOf(w, u"Tank1"_s);
        click(w, Qt::LeftButton, cellPoint(w, target, etcol::Name));
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(col(0, from, u"DataType"_s), u"<no row>"_s);
        EXPECT_EQ(col(0, to, u"DataType"_s), u"DINT"_s);
        EXPECT_EQ(g.Rows(), rows) << "no tag was added";
        EXPECT_GT(rowOf(w, to), 0);
        // The click opened the editor of the row it was made on.
        ASSERT_FALSE(w.txtName->isHidden());
        EXPECT_EQ(g.Row(), c.toNewTagRow ? lastRow(w) : rowOf(w, u"Tank1"_s));
        EXPECT_EQ(w.txtName->text().trimmed(), c.toNewTagRow ? QString() : u"Tank1"_s);
        QTest::keyClick(w.txtName, Qt::Key_Escape);
    }
}

// The new-tag row filled with the mouse and the keys: a data type entered
// first waits for the name, and the name's Enter creates the tag without a
// word; a row left half filled by a click is refused once, and one OK ends it.
TEST_F(EtMouseTest, TheNewTagRowWarnsOnlyWhenItIsLeftWithoutAName)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    // The commit refreshes the view on show, as the program's views do.
    struct Views : TagGridViews {
        EditTagsWindow &et;
        explicit Views(EditTagsWindow &et) : et(et) {}
        bool editTagsVisible() const override { return true; }
        void refreshEditTags() override { et.refresh(); }
        bool monitorTagsVisible() const override { return false; }
        void refreshMonitorTags() override {}
    } views(w);
    sim.TagViews = &views;
    const auto unhook = qScopeGuard([this] { sim.TagViews = nullptr; });
    const FlexGrid &g = *w.tagGrid;
    for (const QString &type : {u"INT"_s, u"DINT"_s}) {
        SCOPED_TRACE(type.toStdString());
        const QString name = u"New"_s + type;
        click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::DataType));
        ASSERT_FALSE(w.txtDataType->isHidden());
        w.txtDataType->selectAll();
        QTest::keyClicks(w.txtDataType, type);
        QTest::keyClick(w.txtDataType, Qt::Key_Return);
        ASSERT_TRUE(w.txtDataType->isHidden());
        EXPECT_EQ(g.TextMatrix(lastRow(w), etcol::DataType), type);
        click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::Name));
        ASSERT_FALSE(w.txtName->isHidden());
        w.txtName->selectAll();
        QTest::keyClicks(w.txtName, name);
        QTest::keyClick(w.txtName, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.boxes().size(), 0);
        EXPECT_EQ(col(0, name, u"DataType"_s), type);
        EXPECT_GT(rowOf(w, name), 0);
        EXPECT_EQ(g.TextMatrix(lastRow(w), etcol::DataType), QString());
        EXPECT_FALSE(w.session().state().EditingNewRow);
    }
    // A style picked first, the name typed after it: created without a box.
    click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::Style));
    ASSERT_FALSE(w.ComboA->isHidden());
    w.ComboA->setEditText(u"Float"_s);
    QTest::keyClick(w.ComboA, Qt::Key_Return);
    ASSERT_TRUE(w.ComboA->isHidden());
    click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::Name));
    ASSERT_FALSE(w.txtName->isHidden());
    w.txtName->selectAll();
    QTest::keyClicks(w.txtName, u"R2"_s);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.boxes().size(), 0) << "a style first";
    EXPECT_EQ(col(0, u"R2"_s, u"DataType"_s), u"REAL"_s);
    click(w, Qt::LeftButton, cellPoint(w, lastRow(w), etcol::DataType));
    ASSERT_FALSE(w.txtDataType->isHidden());
    QTest::keyClicks(w.txtDataType, u"REAL"_s);
    QTest::keyClick(w.txtDataType, Qt::Key_Return);
    dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nTag name is empty."_s);
    click(w, Qt::LeftButton, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Name));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(g.Row(), lastRow(w));
    EXPECT_EQ(g.TextMatrix(lastRow(w), etcol::DataType), u"REAL"_s);
}

TEST_F(EtMouseTest, RightClicksShowTheRowsMenuOrTheNewTagRowsMenu)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    platform::ScriptedPopupPresenter popups;
    const int row = rowOf(w, u"Counter"_s);
    popups.choose(etmenu::Copy);
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Description));
    ASSERT_EQ(popups.shown().size(), 1u);
    const auto &shown = popups.shown().front();
    EXPECT_EQ(shown.menu, u"menuTagRClick"_s);
    ASSERT_EQ(shown.captions.size(), std::size_t(kEtTagMenuEntries));
    EXPECT_EQ(shown.captions[etmenu::Monitor], u"Monitor \"Counter\""_s);
    EXPECT_EQ(shown.captions[etmenu::Properties], u"Edit \"Counter\" Properties\tAlt+Enter"_s);
    EXPECT_FALSE(shown.enabled[etmenu::Paste]);
    EXPECT_FALSE(shown.enabled[etmenu::Monitor]); // no work area here
    EXPECT_EQ(TagNameToCopy(sim), u"Counter"_s);
    // No Click follows a right-button release: nothing is left armed to pass
    // over the grid's next one, a command's own refill among them.
    EXPECT_FALSE(w.DontClick);
    // The name editor is drawn again once the menu is done.
    EXPECT_TRUE(w.txtName->updatesEnabled());

    // The new-tag row: its own menu, Paste now enabled.
    popups.choose(etbotmenu::Paste);
    click(w, Qt::RightButton, cellPoint(w, lastRow(w), etcol::Name));
    ASSERT_EQ(popups.shown().size(), 2u);
    EXPECT_EQ(popups.shown()[1].menu, u"menuBotTagRC"_s);
    EXPECT_TRUE(popups.shown()[1].enabled[etbotmenu::Paste]);
    EXPECT_FALSE(popups.shown()[1].enabled[etbotmenu::Copy]);
    EXPECT_EQ(col(0, u"Counter1"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_GT(rowOf(w, u"Counter1"_s), 0);
    EXPECT_EQ(w.tagGrid->Row(), rowOf(w, u"Counter1"_s));

    // Member rows offer no Cut or Copy; Delete they do (it deletes the tag).
    w.tagGrid->setRow(rowOf(w, u"T1"_s));
    w.tagGrid->setCol(etcol::Name);
    w.PicClicked = true;
    w.DontClick = false;
    w.MSFlexGrid1_Click();
    ASSERT_GT(rowOf(w, u"T1.PRE"_s), 0);
    popups.dismiss();
    click(w, Qt::RightButton, cellPoint(w, rowOf(w, u"T1.PRE"_s), etcol::Name));
    ASSERT_EQ(popups.shown().size(), 3u);
    for (int i : {etmenu::Cut, etmenu::Copy})
        EXPECT_FALSE(popups.shown()[2].enabled[std::size_t(i)]) << i;
    EXPECT_TRUE(popups.shown()[2].enabled[etmenu::Delete]);

    // The empty area under the rows names no tag: no menu, where the row
    // menu came up with empty names and acted on the current row's tag.
    const int rowPixels = w.tagGrid->RowHeight(1) / FlexGrid::TwipsPerPixel;
    click(w, Qt::RightButton, cellPoint(w, lastRow(w), etcol::Name) + QPoint(0, 3 * rowPixels));
    EXPECT_EQ(popups.shown().size(), 3u);

    // No menu on the header, nor while the new-tag row is being edited.
    click(w, Qt::RightButton, cellPoint(w, 0, etcol::Name));
    w.tagGrid->setRow(lastRow(w));
    w.tagGrid->setCol(etcol::Description);
    w.DontClick = false;
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDescription->isHidden());
    w.txtDescription->setPlainText(u"later"_s);
    w.CommitEdit();
    ASSERT_TRUE(w.session().state().EditingNewRow);
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Name));
    EXPECT_EQ(popups.shown().size(), 3u);
    EXPECT_TRUE(w.txtName->updatesEnabled());
}

// A menu opened on the row marker arms the press to pass over the grid's
// click: the refill of the Paste or Cut chosen there still shows at once (the
// pasted row with its expand box and the new-tag row after it, the cut tag
// gone), and a Copy there highlights the copied row.
TEST_F(EtMouseTest, ClipboardCommandsFromTheRowMarkerShowAtOnce)
{
    EditTagsWindow w(sim);
    w.resize(1100, 600);
    w.show();
    platform::ScriptedPopupPresenter popups;
    FlexGrid &g = *w.tagGrid;
    const auto onMarker = [&](int index, const QString &path) {
        const int row = path.isEmpty() ? lastRow(w) : rowOf(w, path);
        ASSERT_GT(row, 0) << path.toStdString();
        popups.choose(index);
        click(w, Qt::RightButton, cellPoint(w, row, etcol::Marker));
    };

    onMarker(etmenu::Copy, u"Counter"_s);
    EXPECT_EQ(TagNameToCopy(sim), u"Counter"_s);
    EXPECT_EQ(g.Row(), rowOf(w, u"Counter"_s));
    EXPECT_EQ(g.ColSel(), g.Cols() - 1);
    // Near the right edge of the Data Type cell, clear of its text.
    const QImage shown = g.viewport()->grab().toImage();
    const QPoint typeCell = cellPoint(w, rowOf(w, u"Counter"_s), etcol::DataType);
    const int nearRight = (g.ColPos(etcol::DataType) + g.ColWidth(etcol::DataType)) / FlexGrid::TwipsPerPixel - 4;
    EXPECT_EQ(shown.pixelColor(nearRight, typeCell.y()), FlexGrid::toQColor(g.BackColorSel()))
        << "the copied row is not highlighted";

    const int rowsBefore = g.Rows();
    onMarker(etbotmenu::Paste, QString());
    EXPECT_EQ(col(0, u"Counter1"_s, u"DataType"_s), u"DINT"_s);
    const int pasted = rowOf(w, u"Counter1"_s);
    ASSERT_GT(pasted, 0) << "the pasted tag is not on the grid";
    EXPECT_EQ(g.Rows(), rowsBefore + 1);
    EXPECT_EQ(g.TextMatrix(pasted, etcol::DataType).trimmed(), u"DINT"_s);
    EXPECT_EQ(g.Row(), pasted);
    EXPECT_TRUE(g.TextMatrix(lastRow(w), etcol::Name).trimmed().isEmpty()); // the new-tag row stays last
    g.setCol(etcol::Name);
    EXPECT_FALSE(g.CellPicture().isNull()); // the expand box

    onMarker(etmenu::Cut, u"Counter1"_s);
    EXPECT_EQ(TagNameToCopy(sim), kCutMarkerName.toString());
    EXPECT_EQ(rowOf(w, u"Counter1"_s), 0) << "the cut tag is still on the grid";
    EXPECT_EQ(g.Rows(), rowsBefore);
    EXPECT_FALSE(w.DontClick);
}

// Delete from the row menu: a member row deletes the tag it belongs to, an
// element row (or a member of one) is refused with the stop box and leaves
// every row in place.
TEST_F(EtMouseTest, DeleteOnMemberAndElementRows)
{
    tag(u"Arr"_s, u"TIMER[2]"_s);
    EditTagsWindow w(sim);
    w.resize(1100, 600);
    platform::ScriptedPopupPresenter popups;
    const auto expand = [&](const QString &path) {
        w.tagGrid->setRow(rowOf(w, path));
        w.tagGrid->setCol(etcol::Name);
        w.PicClicked = true;
        w.DontClick = false;
        w.MSFlexGrid1_Click();
        ASSERT_GT(rowOf(w, path), 0);
    };
    const auto deleteRow = [&](const QString &path) {
        const int row = rowOf(w, path);
        ASSERT_GT(row, 0) << path.toStdString();
        popups.choose(etmenu::Delete);
        click(w, Qt::RightButton, cellPoint(w, row, etcol::Description));
    };

    // Elements: the message, nothing deleted, the grid rebuilt.
    expand(u"Arr"_s);
    expand(u"Arr[1]"_s);
    ASSERT_GT(rowOf(w, u"Arr[1].PRE"_s), 0);
    for (const QString &path : {u"Arr[1]"_s, u"Arr[1].PRE"_s}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.expectBox(u"Varnholt"_s, u"Cannot delete elements of a tag!"_s, platform::MsgButtons::OK,
                          platform::MsgIcon::Critical, platform::MsgAnswer::OK);
        deleteRow(path);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(col(0, u"Arr"_s, u"DataType"_s), u"TIMER[2]"_s);
        EXPECT_EQ(col(1, u"Arr[1]"_s, u"DataType"_s), u"TIMER"_s);
        EXPECT_EQ(col(2, u"Arr[1].PRE"_s, u"DataType"_s), u"DINT"_s);
        EXPECT_GT(rowOf(w, u"Arr[1].PRE"_s), 0);
    }

    // A member: its whole tag goes, with every row below it.
    expand(u"T1"_s);
    deleteRow(u"T1.PRE"_s);
    EXPECT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(col(0, u"T1"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(col(1, u"T1.PRE"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_EQ(rowOf(w, u"T1"_s), 0);
    EXPECT_EQ(rowOf(w, u"T1.PRE"_s), 0);
    EXPECT_GT(rowOf(w, u"Counter"_s), 0);
}

TEST_F(EtMouseTest, TheNameEditorsRightButtonShowsTheNewTagRowsMenu)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    platform::ScriptedPopupPresenter popups;
    ASSERT_TRUE(CopyTag(sim, u"Counter"_s, nullptr));
    typeNewName(w, u"Pump"_s);
    popups.choose(etbotmenu::Paste);
    QTest::mousePress(w.txtName, Qt::RightButton, {}, QPoint(5, 5));
    // Drawing held while the button is down; the box has no menu of its own.
    EXPECT_FALSE(w.txtName->updatesEnabled());
    EXPECT_EQ(w.tagGrid->Col(), etcol::Name);
    QTest::mouseRelease(w.txtName, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.txtName->isEnabled());
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, u"menuBotTagRC"_s);
    EXPECT_TRUE(popups.shown()[0].enabled[etbotmenu::Paste]);
    EXPECT_TRUE(w.txtName->updatesEnabled());
    EXPECT_EQ(col(0, u"Counter1"_s, u"DataType"_s), u"DINT"_s);

    // The left button leaves the box as it is.
    typeNewName(w, u"Valve"_s);
    QTest::mouseClick(w.txtName, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.txtName->isEnabled());
    EXPECT_EQ(popups.shown().size(), 1u);
}

TEST_F(EtMouseTest, NewTagWhichAliasesNamesTheRowAndRegistersTheAlias)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    platform::ScriptedPopupPresenter popups;
    popups.choose(etmenu::NewAlias);
    click(w, Qt::RightButton, cellPoint(w, rowOf(w, u"Counter"_s), etcol::Marker));
    const FlexGrid &g = *w.tagGrid;
    EXPECT_EQ(w.NewAliasTarget, u"Counter"_s);
    EXPECT_EQ(g.Row(), lastRow(w));
    EXPECT_EQ(g.TextMatrix(lastRow(w), etcol::AliasFor).trimmed(), u"Counter"_s);
    ASSERT_FALSE(w.txtName->isHidden());
    EXPECT_TRUE(w.txtName->isEnabled());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_TRUE(w.txtName->updatesEnabled());
    w.txtName->setText(u"Count2"_s);
    int enter = platform::keys::Return;
    w.txtName_KeyDown(enter, 0);
    EXPECT_EQ(col(0, u"Count2"_s, u"AliasFor"_s), u"Counter"_s);
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, u"Count2"_s), u"Counter"_s);
}

TEST_F(EtMouseTest, FindOverlayPlacesAndColoursPerColumn)
{
    EditTagsWindow w(sim);
    w.resize(1200, 520);
    FlexGrid &g = *w.tagGrid;
    const int row = rowOf(w, u"Counter"_s);
    const auto at = [&](int col) {
        g.setRow(row);
        g.setCol(col);
        w.Showtxt();
    };
    const auto left = [&](int inset) { return g.x() + FlexGrid::toPixels(g.CellLeft() + inset); };
    const auto width = [&](int less) { return std::max(0, FlexGrid::toPixels(g.CellWidth() - less)); };
    at(etcol::Name);
    EXPECT_FALSE(w.txtSearch->isHidden());
    EXPECT_EQ(w.txtSearch->text(), u"Counter"_s);
    EXPECT_TRUE(w.txtSearch->property("replaceable").toBool());
    EXPECT_EQ(w.txtSearch->x(), left(225));
    EXPECT_EQ(w.txtSearch->width(), width(225));
    EXPECT_EQ(w.session().state().PrevName, u"Counter"_s);
    at(etcol::AliasFor);
    EXPECT_EQ(w.txtSearch->x(), left(45));
    EXPECT_EQ(w.txtSearch->width(), width(FlexGrid::toTwips(w.picAlias->width()) + 45));
    at(etcol::DataType);
    EXPECT_EQ(w.txtSearch->text(), g.Text());
    EXPECT_EQ(w.txtSearch->width(), width(FlexGrid::toTwips(w.picDataType->width()) + 45));
    at(etcol::BaseTag);
    EXPECT_FALSE(w.txtSearch->property("replaceable").toBool());
    EXPECT_EQ(w.txtSearch->width(), width(45));
    g.setTextMatrix(row, etcol::Description, u"first\nsecond"_s);
    at(etcol::Description);
    EXPECT_EQ(w.txtSearch->text(), u"first\r\nsecond"_s);
    // The Style column is not searched: the box stays as it was.
    at(etcol::Style);
    EXPECT_EQ(w.txtSearch->text(), u"first\r\nsecond"_s);
    // A member's Name cell is grey.
    g.setRow(rowOf(w, u"T1"_s));
    w.PicClicked = true;
    w.MSFlexGrid1_Click();
    g.setRow(rowOf(w, u"T1.PRE"_s));
    g.setCol(etcol::Name);
    w.Showtxt();
    EXPECT_FALSE(w.txtSearch->property("replaceable").toBool());
    w.txtSearch_Click();
    EXPECT_TRUE(w.txtSearch->isHidden());
}

TEST_F(EtMouseTest, ReplaceCommitsThroughTheViewsOwnCommits)
{
    EditTagsWindow w(sim);
    w.resize(1200, 520);
    FlexGrid &g = *w.tagGrid;
    // As the Replace dialog does: find, write the replaced text, ReplaceWith.
    const auto replace = [&](const QString &tag, int col, const QString &from, const QString &to) {
        g.setRow(rowOf(w, tag));
        g.setCol(col);
        w.Showtxt();
        QString text = g.Text();
        text.replace(text.indexOf(from, 0, Qt::CaseInsensitive), from.size(), to);
        g.setText(text);
        return w.ReplaceWith();
    };
    EXPECT_EQ(replace(u"Tank1"_s, etcol::Name, u"Tank"_s, u"Pump"_s), ReplaceOutcome::Accepted);
    EXPECT_EQ(col(0, u"Pump1"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(col(0, u"Tank1"_s, u"DataType"_s), u"<no row>"_s);
    EXPECT_GT(rowOf(w, u"Pump1"_s), 0);

    // Refused: a name ending in "_" (the former name in the message), a name
    // the rule forbids; silently, a name already taken. The cell shows the
    // tag's own name again, never the refused text.
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"Pump1\" name.\r\nName is invalid."_s);
    EXPECT_EQ(replace(u"Pump1"_s, etcol::Name, u"1"_s, u"_"_s), ReplaceOutcome::Refused);
    EXPECT_EQ(g.TextMatrix(g.Row(), etcol::Name).trimmed(), u"Pump1"_s);
    w.refresh();
    dialogs.expectBoxContaining(u"New Tag"_s, u"Pu.mp1"_s);
    EXPECT_EQ(replace(u"Pump1"_s, etcol::Name, u"Pump1"_s, u"Pu.mp1"_s), ReplaceOutcome::Refused);
    w.refresh();
    EXPECT_EQ(replace(u"Pump1"_s, etcol::Name, u"Pump1"_s, u"Counter"_s), ReplaceOutcome::Refused);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(col(0, u"Pump1"_s, u"DataType"_s), u"DINT"_s);
    EXPECT_EQ(col(0, u"Counter"_s, u"Value"_s), u"5"_s);

    // A description is stored, a data type changes the tag's type.
    w.refresh();
    EXPECT_EQ(replace(u"Counter"_s, etcol::Description, QString(), u"Parts out"_s), ReplaceOutcome::Refused);
    EXPECT_EQ(col(0, u"Counter"_s, u"Description"_s), u"<null>"_s); // an empty former text: nothing to replace
    g.setTextMatrix(rowOf(w, u"Counter"_s), etcol::Description, u"Parts in"_s);
    EXPECT_EQ(replace(u"Counter"_s, etcol::Description, u"in"_s, u"out"_s), ReplaceOutcome::Accepted);
    EXPECT_EQ(col(0, u"Counter"_s, u"Description"_s), u"Parts out"_s);
    EXPECT_EQ(replace(u"Counter"_s, etcol::DataType, u"DINT"_s, u"SINT"_s), ReplaceOutcome::Accepted);
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"SINT"_s);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The main window's reach as the running program has it: a work area to
// switch to and the properties dialog.
struct ProgramWindows : EtMenuWindows, TagViewSwitch {
    QStringList calls;
    void MonitorClick() override { calls << u"MonitorClick"_s; }
    void EditTagsClick() override {}
    void clickShownGrid() override { calls << u"clickShownGrid"_s; }
    TagViewSwitch *tagViewSwitch() override { return this; }
    void showTagProperties(const QString &name, QWidget *) override { calls << u"Properties "_s + name; }
    TagGridViews *views() override { return nullptr; }
    bool findAllAvailable() const override { return true; }
    void findAllTags(const QString &name) override { calls << u"FindAll "_s + name; }
};

TEST_F(EtMouseTest, MonitorAndPropertiesReachTheMainWindow)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    ProgramWindows windows;
    w.setMenuWindows(&windows);
    platform::ScriptedPopupPresenter popups;
    const int row = rowOf(w, u"Counter"_s);
    popups.choose(etmenu::Monitor);
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Name));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_TRUE(popups.shown()[0].enabled[etmenu::Monitor]);
    EXPECT_EQ(sim.ClickedOnTag, u"Counter"_s); // the row's stored path, which the Monitor Tags fill selects
    popups.choose(etmenu::Properties);
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Name));
    popups.choose(etmenu::FindAll);
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Name));
    EXPECT_TRUE(popups.shown().back().enabled[etmenu::FindAll]);
    EXPECT_EQ(windows.calls, (QStringList{u"MonitorClick"_s, u"clickShownGrid"_s, u"Properties Counter"_s,
                                          u"FindAll Counter"_s}));
}

// A double click reaches the window as the desktop sends it (press,
// release, press, double click, release); the keys typed next go to the
// window's focus, as the keyboard's do.
TEST_F(EtMouseTest, TheEditorADoubleClickOpensTakesTheKeysAtOnce)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWindow *window = w.windowHandle();
    const struct {
        const char *label;
        int col;
        QWidget *editor;
    } cases[] = {
        {"Description", etcol::Description, w.txtDescription},
        {"Name", etcol::Name, w.txtName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const int row = rowOf(w, u"Counter"_s);
        const QPoint at = w.tagGrid->viewport()->mapTo(&w, cellPoint(w, row, c.col));
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_FALSE(c.editor->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), c.editor);
        for (const char ch : {'x', 'y', 'z'})
            QTest::keyClick(window, ch);
        const auto *text = qobject_cast<QPlainTextEdit *>(c.editor);
        const auto *line = qobject_cast<QLineEdit *>(c.editor);
        const QString typed = text ? text->toPlainText() : line ? line->text() : QString();
        EXPECT_TRUE(typed.endsWith(u"xyz"_s)) << typed.toStdString();
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

// A text no style of its list has (an integer style for a REAL among
// them), typed into a tag's style list, is refused alike
// whether the student presses Enter or clicks another cell: the same box,
// the list emptied and closed, the cell and the stored style as they were.
TEST_F(EtMouseTest, AStyleNoListHasIsRefusedByEnterAsByAClickElsewhere)
{
    tag(u"Level"_s, u"REAL"_s, u"1.5"_s);
    ASSERT_TRUE(sim.conn.exec(u"UPDATE Table00 SET Style0 = 'Exponential' WHERE Tagname = 'Level'"_s).ok);
    const struct {
        const char *tag;
        const char *typed;
        const char *stored;
        bool byEnter;
    } cases[] = {
        {"Counter", "Foo", "Decimal", true},
        {"Counter", "Foo", "Decimal", false},
        {"Level", "Foo", "Exponential", true},
        {"Level", "Foo", "Exponential", false},
        // An integer style is no style of the REAL list: never made Float.
        {"Level", "Hex", "Exponential", true},
        {"Level", "Hex", "Exponential", false},
        {"Level", "Decimal", "Exponential", true},
        // Nor a REAL style one of a DINT's: never stored on it.
        {"Counter", "Float", "Decimal", true},
        {"Counter", "Exponential", "Decimal", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.typed + (c.byEnter ? " Enter" : " click"));
        const QString name = QString::fromLatin1(c.tag), stored = QString::fromLatin1(c.stored);
        EditTagsWindow w(sim);
        w.resize(1100, 420);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QWindow *window = w.windowHandle();
        const FlexGrid &g = *w.tagGrid;
        const int row = rowOf(w, name);
        ASSERT_GT(row, 0);
        const auto clickCell = [&](int r, int col) {
            QTest::mouseClick(window, Qt::LeftButton, {}, g.viewport()->mapTo(&w, cellPoint(w, r, col)));
            QCoreApplication::processEvents();
        };
        clickCell(row, etcol::Style);
        QComboBox *picker = name == u"Level" ? w.ComboB : w.ComboA;
        ASSERT_FALSE(picker->isHidden());
        ASSERT_EQ(g.TextMatrix(row, etcol::Style), stored);
        // Into the list's text, all of it chosen, then the typing.
        QTest::mouseClick(window, Qt::LeftButton, {}, picker->lineEdit()->mapTo(&w, QPoint(4, 4)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(picker->hasFocus()) << "the list takes the keys";
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        const QString typed = QString::fromLatin1(c.typed);
        for (const char ch : typed.toLatin1())
            QTest::keyClick(window, ch);
        ASSERT_EQ(picker->currentText(), typed);
        dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \""_s + name + u"\" Style.\r\nStyle could not be found."_s);
        if (c.byEnter)
            QTest::keyClick(window, Qt::Key_Return);
        else
            clickCell(rowOf(w, u"Flag"_s), etcol::Name);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(picker->isHidden());
        EXPECT_EQ(picker->currentText(), QString());
        EXPECT_EQ(g.TextMatrix(row, etcol::Style), stored);
        EXPECT_EQ(col(0, name, u"Style"_s), stored);
    }
}

TEST_F(EtMouseTest, ScreenshotWithTheRowMenuOpen)
{
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    ProgramWindows windows;
    w.setMenuWindows(&windows);
    w.show();
    const int row = rowOf(w, u"Counter"_s);
    ASSERT_TRUE(CopyTag(sim, u"Flag"_s, nullptr));
    platform::ScriptedPopupPresenter popups;
    click(w, Qt::RightButton, cellPoint(w, row, etcol::Marker));
    ASSERT_EQ(popups.shown().size(), 1u);
    QCoreApplication::processEvents();
    QPixmap picture = w.grab();
    const std::unique_ptr<QMenu> menu = platform::buildMenu(toPopupMenu(u"menuTagRClick"_s, w.menuTagRClick));
    menu->adjustSize();
    const QPixmap menuPicture = menu->grab();
    QPainter painter(&picture);
    painter.drawPixmap(cellPoint(w, row, etcol::Marker) + QPoint(8, 8), menuPicture);
    painter.end();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + u"/edittags-menu.png"_s));
}

} // namespace
} // namespace varnholt::testing
