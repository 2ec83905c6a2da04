#include "simulator/editing/windows/edittags/etwindow.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "simulator/editing/windows/edittags/etmenu.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/keycodes.h"
#include "platform/dialogs/qtdialogs.h"
#include "platform/images/images.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/aoi/aoiprops.h"
#include "tests/support/scripteddialogs.h"
#include "tests/simulator/tags/tagedits/editsfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <optional>

#include "tests/simulator/aoi/aoipropsfixture.h"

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
    int rowOf(EditTagsWindow &w, const QString &path)
    {
        for (int r = 1; r < w.tagGrid->Rows(); ++r)
            if (w.tagGrid->TextMatrix(r, etcol::Name).trimmed() == path)
                return r;
        return 0;
    }
    void select(EditTagsWindow &w, int row, int col)
    {
        w.tagGrid->setRow(row);
        w.tagGrid->setCol(col);
    }
    int lastRow(EditTagsWindow &w) { return w.tagGrid->Rows() - 1; }
    // The button the current cell shows: "dialog", "list", another picture or none.
    static QString button(EditTagsWindow &w)
    {
        const QImage shown = w.tagGrid->CellPicture().toImage();
        if (shown.isNull())
            return u"none"_s;
        if (shown == platform::images::cellButton(false).toImage())
            return u"dialog"_s;
        if (shown == platform::images::cellButton(true).toImage())
            return u"list"_s;
        return u"other"_s;
    }
    // The picture of a cell, read without raising the grid's cell events.
    static QString buttonAt(EditTagsWindow &w, int row, int col)
    {
        platform::FlexGrid &g = *w.tagGrid;
        const QSignalBlocker quiet(g);
        const int keepRow = g.Row(), keepCol = g.Col();
        g.setRow(row);
        g.setCol(col);
        const QString shown = button(w);
        g.setRow(keepRow);
        g.setCol(keepCol);
        return shown;
    }
    QString listedStyle(const QString &tag) { return LookUpStyle(sim.Tags, tag); }
    // A new tag named with the keys on the new-tag row.
    void typeNewTag(EditTagsWindow &w, const QString &name)
    {
        select(w, lastRow(w), etcol::Name);
        w.tagGrid->setFocus();
        QTest::keyClick(w.tagGrid, name.at(0).toLatin1());
        ASSERT_FALSE(w.txtName->isHidden());
        QTest::keyClicks(w.txtName, name.mid(1));
        QTest::keyClick(w.txtName, Qt::Key_Return);
        ASSERT_GT(rowOf(w, name), 0) << name.toStdString();
    }
    // A data type or an alias target typed into the tag's cell.
    void typeInto(EditTagsWindow &w, const QString &name, int column, const QString &text)
    {
        select(w, rowOf(w, name), column);
        w.MSFlexGrid1_Click();
        QLineEdit *editor = column == etcol::DataType ? w.txtDataType : w.txtAlias;
        ASSERT_FALSE(editor->isHidden());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The value entry of path in the in-memory lists, as text; "<none>".
    QString heldInMemory(const QString &path)
    {
        const auto in = [&](const auto &list, auto text) -> std::optional<QString> {
            for (int i = 1; i < list.spare(); ++i)
                if (list[i].Name == path)
                    return text(list[i].Value);
            return std::nullopt;
        };
        const auto integer = [](auto v) { return QString::number(qint64(v)); };
        for (const auto &found : {in(sim.Tags.SintValues, integer), in(sim.Tags.IntValues, integer),
                                  in(sim.Tags.DintValues, integer),
                                  in(sim.Tags.RealValues, [](auto v) { return values::realText(float(v)); })})
            if (found)
                return *found;
        return u"<none>"_s;
    }
};

TEST_F(EtWindowTest, TypingOnTheNewTagRowCreatesATag)
{
    EditTagsWindow w(sim);
    ASSERT_EQ(w.tagGrid->Rows(), 5); // header, three tags, the new-tag row
    select(w, lastRow(w), etcol::Name);
    int a = 'N';
    w.MSFlexGrid1_KeyPress(a);
    ASSERT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"N"_s);
    EXPECT_TRUE(w.session().state().EditingNewRow);
    w.txtName->setText(u"New1"_s);
    // Down commits as Enter does, then moves.
    int down = keys::Down;
    w.txtName_KeyDown(down, 0);
    EXPECT_EQ(col(0, u"New1"_s, u"DataType"_s), u"DINT"_s);
    const int created = rowOf(w, u"New1"_s);
    ASSERT_GT(created, 0);
    EXPECT_EQ(w.tagGrid->Rows(), 6);
    EXPECT_EQ(w.tagGrid->TextMatrix(lastRow(w), etcol::Name), QString());
}

// After a tag is made the refill selects the newest tag; it scrolls that row
// to the top only when the grid was scrolled already, and a grid at its top
// stays there.
TEST_F(EtWindowTest, TheNewestTagIsScrolledToOnlyInAScrolledGrid)
{
    for (int i = 0; i < 30; ++i)
        if (i != 20)
            tag(u"A%1"_s.arg(i, 2, 10, QChar(u'0')), u"BOOL"_s);
    tag(u"A20"_s, u"BOOL"_s); // the highest TagNo
    struct Case {
        const char *name;
        int topRowBefore;
        bool scrolls;
    } cases[] = {{"at the top", 1, false}, {"scrolled", 3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditTagsWindow w(sim);
        w.resize(1100, 300);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        platform::FlexGrid &g = *w.tagGrid;
        const int newest = rowOf(w, u"A20"_s);
        ASSERT_FALSE(g.RowIsVisible(newest));
        g.setTopRow(c.topRowBefore);
        w.session().state().KeepRowAfterFill = true;
        EXPECT_TRUE(w.FillETGrid());
        EXPECT_EQ(g.Row(), newest);
        if (c.scrolls) {
            EXPECT_GT(g.TopRow(), c.topRowBefore); // as far as the grid scrolls
            EXPECT_TRUE(g.RowIsVisible(newest));
        } else {
            EXPECT_EQ(g.TopRow(), 1);
        }
        EXPECT_FALSE(w.session().state().KeepRowAfterFill);
    }
}

// On the new tag's row a letter, a digit or "_" typed on the grid opens the
// current cell's editor holding it; any other character ("-", a blank, "#",
// ".") does nothing there, and nothing typed on a tag row opens an editor.
// Once the name editor is open, a character no name holds is typed as "_".
TEST_F(EtWindowTest, OnlyANameCharacterBeginsAnEntryOnTheNewTagRow)
{
    EditTagsWindow w(sim);
    w.resize(1200, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        const char *name;
        bool newRow;
        int col;
        char typed;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"letter in Name", true, etcol::Name, 'a', true},
        {"digit in Name", true, etcol::Name, '7', true},
        {"underscore in Name", true, etcol::Name, '_', true},
        {"hyphen in Name", true, etcol::Name, '-', false},
        {"blank in Name", true, etcol::Name, ' ', false},
        {"hash in Name", true, etcol::Name, '#', false},
        {"dot in Name", true, etcol::Name, '.', false},
        {"letter in Alias For", true, etcol::AliasFor, 'b', true},
        {"hyphen in Alias For", true, etcol::AliasFor, '-', false},
        {"letter in Data Type", true, etcol::DataType, 'D', true},
        {"hyphen in Data Type", true, etcol::DataType, '-', false},
        {"letter in Description", true, etcol::Description, 'x', true},
        {"hyphen in Description", true, etcol::Description, '-', false},
        {"letter on a tag row", false, etcol::Name, 'a', false},
        {"hyphen on a tag row", false, etcol::Description, '-', false},
    };
    const auto editorText = [&w](int col) -> std::optional<QString> {
        switch (col) {
        case etcol::Name: return w.txtName->isVisible() ? std::optional(w.txtName->text()) : std::nullopt;
        case etcol::AliasFor: return w.txtAlias->isVisible() ? std::optional(w.txtAlias->text()) : std::nullopt;
        case etcol::DataType: return w.txtDataType->isVisible() ? std::optional(w.txtDataType->text()) : std::nullopt;
        default:
            return w.txtDescription->isVisible() ? std::optional(w.txtDescription->toPlainText()) : std::nullopt;
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.CloseAll();
        select(w, c.newRow ? lastRow(w) : rowOf(w, u"Counter"_s), c.col);
        w.tagGrid->setFocus();
        QTest::keyClick(w.tagGrid, c.typed);
        const std::optional<QString> shown = editorText(c.col);
        EXPECT_EQ(shown.has_value(), c.opens);
        if (c.opens && shown)
            EXPECT_EQ(*shown, QString(QLatin1Char(c.typed)));
        for (QWidget *e : std::initializer_list<QWidget *>{w.txtName, w.txtAlias, w.txtDataType, w.txtDescription})
            if (!c.opens)
                EXPECT_FALSE(e->isVisible()) << e->objectName().toStdString();
    }
    // In the open name editor the hyphen becomes the "_" a name can hold.
    w.CloseAll();
    select(w, lastRow(w), etcol::Name);
    QTest::keyClick(w.tagGrid, 'a');
    ASSERT_TRUE(w.txtName->isVisible());
    QTest::keyClick(w.txtName, '-');
    EXPECT_EQ(w.txtName->text(), u"a_"_s);
    w.CloseAll();
}

// A run's notice holds the status line in its one-text style until
// something else is shown there: an editor's prompt is, and must be seen.
TEST_F(EtWindowTest, APromptTakesTheStatusLineFromANoticeLeftThere)
{
    platform::StatusBar bar;
    const QString notice = u"Rung 1 of MainRoutine: 'P1' is not a tag."_s;
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(notice);
    EditTagsWindow w(sim);
    w.setStatusBar(&bar);
    // A grey cell (the new-tag row's Base Tag) prompts nothing: the notice stays.
    select(w, lastRow(w), etcol::BaseTag);
    w.MSFlexGrid1_Click();
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), notice);
    select(w, rowOf(w, u"Counter"_s), etcol::Name);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
    EXPECT_EQ(bar.text(u"LHSPanel"_s), u"Enter a tag name"_s);
}

TEST_F(EtWindowTest, RefusedNameStaysInTheEditorAndIsNotShown)
{
    EditTagsWindow w(sim);
    select(w, lastRow(w), etcol::Name);
    int ch = 'x';
    w.MSFlexGrid1_KeyPress(ch);
    w.txtName->setText(u"x_"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"x_\" name.\r\nName is invalid."_s);
    int down = keys::Down;
    w.txtName_KeyDown(down, 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.tagGrid->TextMatrix(lastRow(w), etcol::Name), QString());
    EXPECT_EQ(count(0), 3);
}

// A new tag's name that is taken is refused and stays in the editor
// selected, whether Enter or Down ended it: the name typed next replaces it.
// Before, it was added to the refused one ("counter" then "Limit" made the
// tag "counterLimit").
TEST_F(EtWindowTest, ATakenNameStaysSelectedSoTheNextNameReplacesIt)
{
    EditTagsWindow w(sim);
    w.resize(1200, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char *key;
        Qt::Key ending;
        const char *next;
    } cases[] = {{"Enter", Qt::Key_Return, "Limit"}, {"Down", Qt::Key_Down, "Limit2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        select(w, lastRow(w), etcol::Name);
        w.tagGrid->setFocus();
        QTest::keyClick(w.tagGrid, 'c');
        ASSERT_TRUE(w.txtName->isVisible());
        QTest::keyClicks(w.txtName, u"ounter"_s);
        ASSERT_EQ(w.txtName->text(), u"counter"_s);
        dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nIt already exists."_s);
        QTest::keyClick(w.txtName, c.ending);
        dialogs.verifyAllShown();
        ASSERT_TRUE(w.txtName->isVisible());
        EXPECT_EQ(w.txtName->selectedText(), u"counter"_s);
        QTest::keyClicks(w.txtName, QString::fromLatin1(c.next));
        EXPECT_EQ(w.txtName->text(), QString::fromLatin1(c.next));
        QTest::keyClick(w.txtName, Qt::Key_Return);
        EXPECT_EQ(col(0, QString::fromLatin1(c.next), u"DataType"_s), u"DINT"_s);
        EXPECT_GT(rowOf(w, QString::fromLatin1(c.next)), 0);
    }
    EXPECT_EQ(count(0), 5);
}

// A name of hundreds or thousands of characters is refused in a box that
// quotes its first 40 and stays narrower than the screen.
TEST_F(EtWindowTest, AVeryLongNameIsRefusedInABoxNarrowerThanTheScreen)
{
    EditTagsWindow w(sim);
    w.resize(900, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const int length : {300, 10000}) {
        SCOPED_TRACE(length);
        select(w, lastRow(w), etcol::Name);
        int ch = 'L';
        w.MSFlexGrid1_KeyPress(ch);
        ASSERT_FALSE(w.txtName->isHidden());
        w.txtName->setText(QString(length, u'L'));
        w.txtName->setFocus();
        dialogs.expectBoxContaining(u"New Tag"_s, u"Failed to set tag \""_s + QString(40, u'L') + u"...\" name.\r\n"_s);
        QTest::keyClick(w.txtName, Qt::Key_Return);
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        platform::MessageBoxRequest request = dialogs.boxes().last();
        request.owner = &w;
        const std::unique_ptr<QMessageBox> box = platform::buildMessageBox(request);
        box->show();
        QCoreApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().width(), screen.width());
        box->hide();
        int esc = keys::Escape;
        w.txtName_KeyDown(esc, 0);
        EXPECT_EQ(count(0), 3) << "nothing was made";
    }
}

TEST_F(EtWindowTest, KeysAndGreyCells)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"T1"_s), etcol::Name);
    w.PicClicked = true; // the plus picture
    w.MSFlexGrid1_Click();
    const int pre = rowOf(w, u"T1.PRE"_s);
    ASSERT_GT(pre, 0);
    select(w, pre, etcol::Name);
    int f2 = keys::F1 + 1;
    w.MSFlexGrid1_KeyDown(f2, 0);
    EXPECT_TRUE(w.txtName->isHidden());
    select(w, rowOf(w, u"Counter"_s), etcol::Name);
    w.MSFlexGrid1_KeyDown(f2, 0);
    EXPECT_FALSE(w.txtName->isHidden());
    EXPECT_EQ(w.txtName->text(), u"    Counter"_s);
    int esc = keys::Escape;
    w.MSFlexGrid1_KeyDown(esc, 0);
    EXPECT_TRUE(w.txtName->isHidden());
    w.MSFlexGrid1_KeyDown(f2, 0);
    ASSERT_FALSE(w.txtName->isHidden());
    esc = keys::Escape;
    w.Form_KeyDown(esc, 0); // Escape on the window itself closes the editors too
    EXPECT_EQ(esc, 0);
    EXPECT_TRUE(w.txtName->isHidden());
    int f1 = keys::F1;
    w.MSFlexGrid1_KeyDown(f1, 0);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, u"/ru5000/About_The_Tag_Editor.htm"_s);
    int tab = 9;
    select(w, lastRow(w), etcol::Class);
    w.MSFlexGrid1_KeyPress(tab);
    EXPECT_EQ(w.tagGrid->Row(), 1);
    EXPECT_EQ(w.tagGrid->Col(), etcol::Name);
}

// F2 opens the name editor on the tag's own name, and Enter renames the
// tag as a click's editor does.
TEST_F(EtWindowTest, F2ThenEnterRenamesTheTag)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"Counter"_s), etcol::Name);
    int f2 = keys::F1 + 1;
    w.MSFlexGrid1_KeyDown(f2, 0);
    ASSERT_FALSE(w.txtName->isHidden());
    w.txtName->setText(u"Count2"_s);
    int enter = keys::Return;
    w.txtName_KeyDown(enter, 0);
    EXPECT_TRUE(w.txtName->isHidden());
    EXPECT_GT(rowOf(w, u"Count2"_s), 0);
    EXPECT_LE(rowOf(w, u"Counter"_s), 0); // no row of that name

    // F2 on the next tag renames that tag, not the one whose editor a
    // click opened last (closed here with Escape).
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    platform::FlexGrid &g = *w.tagGrid;
    const int count2 = rowOf(w, u"Count2"_s);
    const QPoint at((g.ColPos(etcol::Name) + g.ColWidth(etcol::Name) / 2) / platform::FlexGrid::TwipsPerPixel,
                    (g.RowPos(count2) + g.RowHeight(count2) / 2) / platform::FlexGrid::TwipsPerPixel);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(w.txtName->isHidden());
    QTest::keyClick(w.txtName, Qt::Key_Escape);
    ASSERT_TRUE(w.txtName->isHidden());
    select(w, rowOf(w, u"Flag"_s), etcol::Name);
    w.tagGrid->setFocus();
    QTest::keyClick(w.tagGrid, Qt::Key_F2);
    ASSERT_FALSE(w.txtName->isHidden());
    QTest::keyClick(w.txtName, Qt::Key_2);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(col(0, u"Flag2"_s, u"DataType"_s), u"BOOL"_s);
    EXPECT_EQ(col(0, u"Count2"_s, u"DataType"_s), u"DINT"_s);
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
    EXPECT_EQ(w.tagGrid->TextMatrix(lastRow(w), etcol::DataType), u"REAL"_s);
    dialogs.expectBox(u"New Tag"_s, u"Failed to create a new tag.\r\nTag name is empty."_s);
    w.tagGrid->setRow(1);
    EXPECT_EQ(w.tagGrid->Row(), lastRow(w));
}

TEST_F(EtWindowTest, RetypeFromSelectDataType)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"Counter"_s), etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    EXPECT_TRUE(w.receiveDataType(u"SINT"_s));
    EXPECT_EQ(col(0, u"Counter"_s, u"DataType"_s), u"SINT"_s);
    EXPECT_EQ(count(1, u"1"_s, u"Counter"_s), 8);
    EXPECT_TRUE(w.txtDataType->isHidden());
}

// A retype typed into the Data Type cell keeps every value it carries or
// is refused: a value the new type cannot hold is never turned into 0.
TEST_F(EtWindowTest, ARetypeThatWouldLoseAValueIsRefusedWithItsReason)
{
    struct Case {
        const char *name, *from;
        std::vector<const char *> values; // of the elements, or of the single tag
        const char *to;
        const char *refusal;              // "" when the retype goes through
        std::vector<const char *> kept;   // the values afterwards
    };
    const Case cases[] = {
        {"Ia", "INT[2]", {"1000", "-5"}, "SINT[2]",
         "Ia cannot become SINT[2]: Ia[0] holds 1000, and a SINT holds -128 to 127.", {"1000", "-5"}},
        {"Ib", "INT[2]", {"100", "-5"}, "SINT[2]", "", {"100", "-5"}},
        {"Ic", "INT[3]", {"1", "2", "-300"}, "SINT[2]", "", {"1", "2"}},
        {"Da", "DINT[2]", {"7", "-40000"}, "INT[2]",
         "Da cannot become INT[2]: Da[1] holds -40000, and an INT holds -32768 to 32767.", {"7", "-40000"}},
        {"Db", "DINT[2,2]", {"1", "2", "3", "99999"}, "INT[2,2]",
         "Db cannot become INT[2,2]: Db[1, 1] holds 99999, and an INT holds -32768 to 32767.", {"1", "2", "3", "99999"}},
        {"Ra", "REAL[4]", {"2.5", "3.5", "-2.5", "0.4"}, "DINT[4]", "", {"2", "4", "-2", "0"}},
        {"Rb", "REAL[2]", {"1E+10", "1"}, "DINT[2]",
         "Rb cannot become DINT[2]: Rb[0] holds 1E+10, and a DINT holds -2147483648 to 2147483647.", {"1E+10", "1"}},
        {"Sc", "DINT", {"200"}, "SINT", "Sc cannot become SINT: Sc holds 200, and a SINT holds -128 to 127.", {"200"}},
        {"Mo", "INT", {"15"}, "BOOL", "Mo cannot become BOOL: Mo holds 15, and a BOOL holds 0 or 1.", {"15"}},
        {"Mp", "INT", {"1"}, "BOOL", "", {}},
        // A blank before "[" leaves "DINT " as the type, which is none.
        {"Bl", "DINT", {"5"}, "DINT [5]",
         "Tag Bl: the data type \"DINT [5]\" has a blank before \"[\", which leaves no data type; write its "
         "dimensions right after it, as in DINT[5]",
         {"5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString from = QString::fromLatin1(c.from);
        tag(name, from, c.values.size() == 1 ? QString::fromLatin1(c.values[0]) : QString());
        const TagTypeCheck shape = checkTagType(name, from);
        QStringList paths;
        if (shape.dims.isEmpty())
            paths << name;
        for (int i = 0; i < shape.dims.value(0); ++i)
            for (int j = 0; j < std::max(shape.dims.value(1), 1); ++j)
                paths << (shape.dims.size() == 1 ? QStringLiteral("%1[%2]").arg(name).arg(i)
                                                 : QStringLiteral("%1[%2, %3]").arg(name).arg(i).arg(j));
        ASSERT_EQ(paths.size(), qsizetype(c.values.size()));
        sim.Tags.Scope = kControllerScope;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QString v = QString::fromLatin1(c.values[std::size_t(i)]);
            if (paths[i] != name)
                setValue(1, paths[i], v);
            ASSERT_TRUE(AddArrayTag(sim.Tags, paths[i], v));
        }
        sim.Tags.Scope.clear();

        EditTagsWindow w(sim);
        select(w, rowOf(w, name), etcol::DataType);
        w.MSFlexGrid1_Click();
        ASSERT_FALSE(w.txtDataType->isHidden());
        w.txtDataType->selectAll();
        QTest::keyClicks(w.txtDataType, QString::fromLatin1(c.to));
        const qsizetype boxesBefore = dialogs.boxes().size();
        if (*c.refusal)
            dialogs.expectBox(platform::kAppTitle, u"The data type of tag "_s + name + u" was not changed.\n"_s
                                                 + QString::fromLatin1(c.refusal));
        QTest::keyClick(w.txtDataType, Qt::Key_Return);
        EXPECT_EQ(dialogs.boxes().size(), boxesBefore + (*c.refusal ? 1 : 0));

        const QString typeNow = QString::fromLatin1(*c.refusal ? c.from : c.to);
        EXPECT_EQ(col(0, name, u"DataType"_s), typeNow);
        sim.Tags.Scope = kControllerScope;
        EXPECT_EQ(LookupType(sim.Tags, name), typeNow);
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            const QString path = paths[qsizetype(i)];
            const QString kept = QString::fromLatin1(c.kept[i]);
            if (path != name)
                EXPECT_EQ(col(1, path, u"Value"_s), kept) << path.toStdString();
            EXPECT_EQ(heldInMemory(path), kept) << path.toStdString();
        }
        sim.Tags.Scope.clear();
    }
}

TEST_F(EtWindowTest, CurrentCellShowsItsButton)
{
    EditTagsWindow w(sim);
    select(w, rowOf(w, u"T1"_s), etcol::Name);
    w.PicClicked = true;
    w.MSFlexGrid1_Click(); // open the timer: its member rows
    struct Case {
        const char *path; // empty: the new-tag row
        int col;
        const char *want;
    } cases[] = {
        {"Counter", etcol::AliasFor, "dialog"},
        {"Counter", etcol::DataType, "dialog"},
        {"Counter", etcol::Style, "list"},
        {"Counter", etcol::Description, "list"},
        {"Counter", etcol::BaseTag, "none"},
        {"Counter", etcol::Usage, "none"},
        {"Counter", etcol::Class, "none"},
        {"Flag", etcol::Style, "list"},
        {"T1", etcol::Style, "none"},     // grey: a structure has no style
        {"T1.PRE", etcol::AliasFor, "none"},
        {"T1.PRE", etcol::DataType, "none"},
        {"T1.PRE", etcol::Style, "none"},
        {"T1.PRE", etcol::Description, "list"}, // members are described too
        {"", etcol::DataType, "dialog"},
        {"", etcol::Style, "list"},
        {"", etcol::BaseTag, "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " column " + std::to_string(c.col));
        const int row = *c.path ? rowOf(w, QString::fromLatin1(c.path)) : lastRow(w);
        ASSERT_GT(row, 0);
        select(w, row, etcol::Name);
        w.tagGrid->setCol(c.col);
        EXPECT_EQ(button(w), QLatin1String(c.want));
        if (QLatin1String(c.want) != u"none") {
            EXPECT_EQ(w.tagGrid->CellPictureAlignment(), platform::FlexGrid::AlignRightCenter);
        }
        // Leaving the cell takes the button away again.
        w.tagGrid->setCol(etcol::Name);
        EXPECT_EQ(buttonAt(w, row, c.col), u"none"_s);
    }
    // The header row and column 0 show none.
    select(w, 0, etcol::Style);
    EXPECT_EQ(button(w), u"none"_s);
}

TEST_F(EtWindowTest, ButtonsGoWhenTheEditorCloses)
{
    EditTagsWindow w(sim);
    const int counter = rowOf(w, u"Counter"_s);
    select(w, counter, etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    EXPECT_FALSE(w.picDataType->isHidden());
    // Leaving the cell hides the editor's button with the cell's.
    w.tagGrid->setRow(counter + 1);
    EXPECT_TRUE(w.picDataType->isHidden());
    EXPECT_EQ(buttonAt(w, counter, etcol::DataType), u"none"_s);
    // A commit clears the current cell's button.
    select(w, counter, etcol::Style);
    ASSERT_EQ(button(w), u"list"_s);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.ComboA->isHidden());
    w.ComboA->setEditText(u"Hex"_s);
    int enter = keys::Return;
    w.ComboA_KeyDown(enter, 0);
    EXPECT_EQ(enter, 0);
    EXPECT_TRUE(w.ComboA->isHidden());
    EXPECT_EQ(button(w), u"none"_s);
}

TEST_F(EtWindowTest, StylePickerKeys)
{
    tag(u"Level"_s, u"REAL"_s, u"1.5"_s);
    ASSERT_TRUE(sim.conn.exec(u"UPDATE Table00 SET Style0 = 'Exponential' WHERE Tagname = 'Level'"_s).ok);
    AddToListOfStyles(sim.Tags, u"Level"_s, u"Exponential"_s);
    struct Case {
        const char *tag;
        const char *typed;
        int key;
        const char *wantCell;   // the Style cell afterwards
        const char *wantStored; // Style0
        const char *wantListed; // the style list
        bool pickerOpen;        // the picker still shows
        const char *message;    // a refusal, or empty
    } cases[] = {
        {"Counter", "Octal", keys::Down, "Octal", "Octal", "Octal", false, ""},
        {"Counter", "Hex", keys::Up, "Hex", "Hex", "Hex", false, ""},
        {"Counter", "Binary", keys::Return, "Binary", "Binary", "Binary", false, ""},
        {"Counter", "Oct", keys::Return, "Decimal", "Decimal", "Decimal", false,
         "Failed to set tag \"Counter\" Style.\r\nStyle could not be found."},
        {"Counter", "", keys::Return, "", "Decimal", "Decimal", true, ""},
        {"Counter", "Hex", keys::Escape, "Decimal", "Decimal", "Decimal", false, ""},
        {"Level", "Float", keys::Down, "Float", "Float", "Float", false, ""},
        {"Level", "Fl", keys::Return, "Exponential", "Exponential", "Exponential", false,
         "Failed to set tag \"Level\" Style.\r\nStyle could not be found."},
        {"Level", "Hex", keys::Return, "Exponential", "Exponential", "Exponential", false,
         "Failed to set tag \"Level\" Style.\r\nStyle could not be found."},
        {"Level", "Float", keys::Escape, "Exponential", "Exponential", "Exponential", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.typed + " key " + std::to_string(c.key));
        const QString name = QString::fromLatin1(c.tag);
        ASSERT_TRUE(sim.conn.exec(u"UPDATE Table00 SET Style0 = ? WHERE Tagname = ?"_s,
                                  {name == u"Level" ? u"Exponential"_s : u"Decimal"_s, name})
                        .ok);
        AddToListOfStyles(sim.Tags, name, name == u"Level" ? u"Exponential"_s : u"Decimal"_s);
        EditTagsWindow w(sim);
        const int row = rowOf(w, name);
        select(w, row, etcol::Style);
        w.MSFlexGrid1_Click();
        QComboBox *picker = name == u"Level" ? w.ComboB : w.ComboA;
        ASSERT_FALSE(picker->isHidden());
        picker->setEditText(QString::fromLatin1(c.typed));
        if (*c.message)
            dialogs.expectBox(u"New Tag"_s, QString::fromLatin1(c.message));
        int key = c.key;
        if (picker == w.ComboA)
            w.ComboA_KeyDown(key, 0);
        else
            w.ComboB_KeyDown(key, 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w.tagGrid->TextMatrix(row, etcol::Style), QString::fromLatin1(c.wantCell));
        EXPECT_EQ(col(0, name, u"Style"_s), QString::fromLatin1(c.wantStored));
        EXPECT_EQ(listedStyle(name), QString::fromLatin1(c.wantListed));
        EXPECT_EQ(!picker->isHidden(), c.pickerOpen);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(EtWindowTest, PickedFloatStyleWaitsForTheNewTagsName)
{
    EditTagsWindow w(sim);
    const int listed = sim.Tags.ListOfStyles.size();
    select(w, lastRow(w), etcol::Style);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.ComboA->isHidden());
    EXPECT_EQ(w.ComboA->count(), 6);
    w.ComboA->setEditText(u"Exponential"_s);
    int enter = keys::Return;
    w.ComboA_KeyDown(enter, 0);
    EXPECT_EQ(w.tagGrid->TextMatrix(lastRow(w), etcol::Style), u"Exponential"_s);
    EXPECT_TRUE(w.ComboA->isHidden());
    EXPECT_EQ(w.ComboA->count(), 4);
    EXPECT_TRUE(w.session().state().EditingNewRow);
    EXPECT_EQ(sim.Tags.ListOfStyles.size(), listed) << "nothing recorded for a row without a name";
    select(w, lastRow(w), etcol::Name);
    w.MSFlexGrid1_Click();
    w.txtName->setText(u"Tank"_s);
    enter = keys::Return;
    w.txtName_KeyDown(enter, 0);
    EXPECT_EQ(col(0, u"Tank"_s, u"DataType"_s), u"REAL"_s);
    EXPECT_EQ(col(0, u"Tank"_s, u"HasTags"_s), u""_s);
}

TEST_F(EtWindowTest, AliasEditorUpAndDownAtTheEdges)
{
    struct Case {
        bool newTagRow; // else row 1
        int key;
        int wantStep; // rows moved
    } cases[] = {
        {false, keys::Up, 0},
        {false, keys::Down, 1},
        {true, keys::Down, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.newTagRow ? " on the new-tag row" : " on row 1"));
        EditTagsWindow w(sim);
        const int row = c.newTagRow ? lastRow(w) : 1;
        const QString name = w.tagGrid->TextMatrix(row, etcol::Name).trimmed();
        select(w, row, etcol::AliasFor);
        w.MSFlexGrid1_Click();
        ASSERT_FALSE(w.txtAlias->isHidden());
        w.txtAlias->setText(u"Nowhere"_s); // no such tag: the row is marked, nothing else changes
        int key = c.key;
        w.txtAlias_KeyDown(key, 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(w.AliasNotToSet, name);
        EXPECT_TRUE(w.txtAlias->isHidden());
        EXPECT_EQ(w.tagGrid->TextMatrix(row, etcol::AliasFor), u"Nowhere"_s);
        EXPECT_EQ(w.tagGrid->Row(), row + c.wantStep);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(EtWindowTest, TheEditorsTypeEveryCharacterOfAPath)
{
    // Characters without a key code of their own (":", ".", "[", "_") are
    // typed like letters; only the keys the editors act on are consumed.
    tag(u"Local:1:I.Data"_s, u"DINT"_s, u"0"_s);
    EditTagsWindow w(sim);
    w.show();
    const int row = rowOf(w, u"Flag"_s);
    ASSERT_GT(row, 0);

    select(w, row, etcol::Description);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDescription->isHidden());
    QTest::keyClicks(w.txtDescription, u"Start: see sheet 3.5 [left]"_s);
    EXPECT_EQ(w.txtDescription->toPlainText(), u"Start: see sheet 3.5 [left]"_s);
    QTest::keyClick(w.txtDescription, Qt::Key_Escape);

    select(w, lastRow(w), etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    QTest::keyClicks(w.txtDataType, u"DINT[4]"_s);
    EXPECT_EQ(w.txtDataType->text(), u"DINT[4]"_s);
    QTest::keyClick(w.txtDataType, Qt::Key_Escape);

    select(w, row, etcol::AliasFor);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtAlias->isHidden());
    QTest::keyClicks(w.txtAlias, u"Local:1:I.Data.0"_s);
    EXPECT_EQ(w.txtAlias->text(), u"Local:1:I.Data.0"_s);
    QTest::keyClick(w.txtAlias, Qt::Key_Return);
    EXPECT_TRUE(w.txtAlias->isHidden());
    EXPECT_EQ(w.tagGrid->TextMatrix(row, etcol::AliasFor), u"Local:1:I.Data.0"_s);
    EXPECT_EQ(col(0, u"Flag"_s, u"AliasFor"_s), u"Local:1:I.Data.0"_s);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The element rows of a two-dimensional array show a blank after each
// subscript comma, while the row keeps the path the tag database stores:
// a description typed on the row reaches that row, and the row menu's
// Monitor command selects it by that path.
// The Name cell shows the path as the database holds it, whichever way the
// element is asked for.
TEST_F(EtWindowTest, AnElementRowShowsItsStoredPath)
{
    tag(u"Grid"_s, u"DINT[2,2]"_s);
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    select(w, rowOf(w, u"Grid"_s), etcol::Name);
    w.PicClicked = true; // the plus picture
    w.MSFlexGrid1_Click();
    for (const char *shown : {"Grid[0,0]", "Grid[0,1]", "Grid[1,0]", "Grid[1,1]"})
        EXPECT_GT(rowOf(w, QLatin1String(shown)), 0) << shown;
    EXPECT_EQ(rowOf(w, u"Grid[0, 1]"_s), 0);
    const int row = rowOf(w, u"Grid[0,1]"_s);
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.rowPath(row), u"Grid[0,1]"_s);
    EXPECT_EQ(col(1, u"Grid[0,1]"_s, u"Col"_s), u"Grid[0,1]"_s) << "the database keeps its own form";

    select(w, row, etcol::Description);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDescription->isHidden());
    QTest::keyClicks(w.txtDescription, u"corner"_s);
    QTest::keyClick(w.txtDescription, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(w.txtDescription->isHidden());
    EXPECT_EQ(col(1, u"Grid[0,1]"_s, u"Description"_s), u"corner"_s);
    EXPECT_EQ(dialogs.pending(), 0);

    // Monitor hands the Monitor Tags view the stored path to select.
    platform::ScriptedPopupPresenter popups;
    popups.choose(etmenu::Monitor);
    const int at = rowOf(w, u"Grid[0,1]"_s);
    platform::FlexGrid &g = *w.tagGrid;
    const QPoint point((g.ColPos(etcol::Name) + g.ColWidth(etcol::Name) / 2) / platform::FlexGrid::TwipsPerPixel,
                       (g.RowPos(at) + g.RowHeight(at) / 2) / platform::FlexGrid::TwipsPerPixel);
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, point);
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, point);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].captions[etmenu::Monitor], u"Monitor \"Grid[0, 1]\""_s);
    EXPECT_EQ(sim.ClickedOnTag, u"Grid[0,1]"_s);
}

// A TIMER array typed in Edit Tags gets element members that Monitor Tags
// takes a value for: the preset of an element, typed with the keys, reaches
// the running program and the tag database.
TEST_F(EtWindowTest, ATimerArrayMadeHereTakesAValueForAnElementsPreset)
{
    EditTagsWindow w(sim);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    select(w, lastRow(w), etcol::Name);
    w.tagGrid->setFocus();
    QTest::keyClick(w.tagGrid, 'T');
    ASSERT_FALSE(w.txtName->isHidden());
    QTest::keyClicks(w.txtName, u"m"_s);
    EXPECT_EQ(w.txtName->text(), u"Tm"_s);
    QTest::keyClick(w.txtName, Qt::Key_Return);
    const int row = rowOf(w, u"Tm"_s);
    ASSERT_GT(row, 0);
    select(w, row, etcol::DataType);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.txtDataType->isHidden());
    w.txtDataType->selectAll();
    QTest::keyClicks(w.txtDataType, u"TIMER[2]"_s);
    QTest::keyClick(w.txtDataType, Qt::Key_Return);
    EXPECT_EQ(col(0, u"Tm"_s, u"DataType"_s), u"TIMER[2]"_s);
    EXPECT_EQ(col(2, u"Tm[0].PRE"_s, u"DataType"_s), u"DINT"_s);
    MonitorTagsView v(sim);
    v.resize(1100, 600);
    v.show();
    const auto fvRow = [&](const QString &path) {
        for (int r = 1; r < v.monitorGrid->Rows(); ++r)
            if (v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed() == path)
                return r;
        return -1;
    };
    for (const QString &open : {u"Tm"_s, u"Tm[0]"_s}) {
        const int r = fvRow(open);
        ASSERT_GT(r, 0) << open.toStdString();
        v.monitorGrid->setRow(r);
        v.monitorGrid->setCol(fvcol::Name);
        v.PicClicked = true;
        v.MSFlexGrid1_Click();
    }
    const int pre = fvRow(u"Tm[0].PRE"_s);
    ASSERT_GT(pre, 0);
    v.monitorGrid->setRow(pre);
    v.monitorGrid->setCol(fvcol::Value);
    QTest::keyClick(v.monitorGrid, Qt::Key_Return);
    ASSERT_FALSE(v.txtValue->isHidden());
    v.txtValue->selectAll();
    QTest::keyClicks(v.txtValue, u"500"_s);
    QTest::keyClick(v.txtValue, Qt::Key_Return);
    QString t = u"Tm[0].PRE"_s;
    EXPECT_EQ(LookUpVal(sim, t), u"500"_s);
    EXPECT_EQ(col(2, u"Tm[0].PRE"_s, u"Value"_s), u"500"_s);
}

// An instruction array typed in Edit Tags, and an alias of it, take a value
// for a parameter of an element in Monitor Tags: the value reaches the
// instance the scan runs and the tag database, through the alias as well.
TEST_F(EtWindowTest, AnInstructionArrayMadeHereTakesAValueForAnElementsParameter)
{
    valveTypes(sim.Types);
    EditTagsWindow w(sim);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    typeNewTag(w, u"Arr"_s);
    typeInto(w, u"Arr"_s, etcol::DataType, u"Valve[2]"_s);
    ASSERT_EQ(col(0, u"Arr"_s, u"DataType"_s), u"Valve[2]"_s);
    typeNewTag(w, u"Al"_s);
    typeInto(w, u"Al"_s, etcol::AliasFor, u"Arr"_s);
    ASSERT_EQ(col(0, u"Al"_s, u"AliasFor"_s), u"Arr"_s);

    MonitorTagsView v(sim);
    v.resize(1100, 600);
    v.show();
    const auto fvRow = [&](const QString &path) {
        for (int r = 1; r < v.monitorGrid->Rows(); ++r)
            if (v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed() == path)
                return r;
        return -1;
    };
    // While the controller runs the value goes to the running instance; while
    // it does not, to the tag database as well.
    const struct {
        bool scanning;
        const char *root, *element, *typed, *entry;
    } cases[] = {{true, "Arr", "Arr[1]", "Arr[1].Start", "1"},
                 {true, "Al", "Al[1]", "Al[1].Start", "0"},
                 {false, "Arr", "Arr[1]", "Arr[1].Start", "1"},
                 {false, "Al", "Al[1]", "Al[1].Start", "0"}};
    bool opened[2] = {false, false};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.scanning ? "running " : "stopped ") + c.typed);
        sim.ScanningIsOn = c.scanning;
        bool &open = opened[c.root == std::string("Al")];
        for (const char *shown : {c.root, c.element}) {
            if (open)
                break;
            const int r = fvRow(QString::fromLatin1(shown));
            ASSERT_GT(r, 0) << shown;
            v.monitorGrid->setRow(r);
            v.monitorGrid->setCol(fvcol::Name);
            v.PicClicked = true;
            v.MSFlexGrid1_Click();
        }
        open = true;
        const int start = fvRow(QString::fromLatin1(c.typed));
        ASSERT_GT(start, 0);
        v.monitorGrid->setRow(start);
        v.monitorGrid->setCol(fvcol::Value);
        QTest::keyClick(v.monitorGrid, Qt::Key_Return);
        ASSERT_FALSE(v.txtValue->isHidden());
        v.txtValue->selectAll();
        QTest::keyClicks(v.txtValue, QString::fromLatin1(c.entry));
        QTest::keyClick(v.txtValue, Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(v.txtValue->isHidden());
        QString t = u"Arr[1].Start"_s;
        EXPECT_EQ(LookUpVal(sim, t), QString::fromLatin1(c.entry));
        if (!c.scanning)
            EXPECT_EQ(col(2, u"Arr[1].Start"_s, u"Value"_s), QString::fromLatin1(c.entry));
        EXPECT_EQ(col(2, u"Arr[0].Start"_s, u"Value"_s), u"0"_s);
    }
}

// The same array made whole by New Tag: while the controller runs, a value
// written to a parameter of an element reaches the running instance.
TEST_F(EtWindowTest, AnInstructionArrayMadeByNewTagTakesAValueForAnElementsParameter)
{
    valveTypes(sim.Types);
    sim.ProjectName = u"Plant"_s;
    aoi::AOIRecords records(sim);
    TagCommitRequest r;
    r.name = u"Arr"_s;
    r.dataType = u"Valve[2]"_s;
    r.scope = u"Plant"_s;
    const TagCommitResult made = CommitTag(sim, r, records, nullptr);
    ASSERT_TRUE(made.status.ok) << made.status.error.toStdString();
    ASSERT_EQ(col(0, u"Arr"_s, u"DataType"_s), u"Valve[2]"_s);
    sim.ScanningIsOn = true;
    const WriteOutcome written = WriteTagValue(sim, u"Arr[1].Start"_s, u"1"_s);
    EXPECT_TRUE(written.stored()) << writeRefusalText(written).toStdString();
    QString t = u"Arr[1].Start"_s;
    EXPECT_EQ(LookUpVal(sim, t), u"1"_s);
    t = u"Arr[0].Start"_s;
    EXPECT_EQ(LookUpVal(sim, t), u"0"_s);
}

// The rows below an alias, as the open sets them up from a saved project,
// are the rows Edit Tags made: each element, member and bit row names its
// place in the target in Alias For and Base Tag. The open left both empty
// on the rows of an element, so after a save and reopen Al[1] no longer
// showed Arr[1]; and it gave the bit rows of an alias of a single integer
// "D.5(C)", a controller tag's bit, where Edit Tags showed D.5.
TEST_F(EtWindowTest, AnOpenGivesTheRowsOfAnAliasAsEditTagsMadeThem)
{
    valveTypes(sim.Types);
    EditTagsWindow w(sim);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char *alias, *target, *type, *element;
    } cases[] = {{"Al", "Arr", "Valve[2]", "Arr[1]"}, {"DnA", "Dn", "DINT[2]", "Dn[1]"},
                 {"LfA", "Lf", "Settings[2]", "Lf[1]"}, {"AlB", "D", "DINT", nullptr}};
    for (const auto &c : cases) {
        typeNewTag(w, QString::fromLatin1(c.target));
        typeInto(w, QString::fromLatin1(c.target), etcol::DataType, QString::fromLatin1(c.type));
        ASSERT_EQ(col(0, QString::fromLatin1(c.target), u"DataType"_s), QString::fromLatin1(c.type));
        typeNewTag(w, QString::fromLatin1(c.alias));
        typeInto(w, QString::fromLatin1(c.alias), etcol::AliasFor, QString::fromLatin1(c.target));
        ASSERT_EQ(col(0, QString::fromLatin1(c.alias), u"AliasFor"_s), QString::fromLatin1(c.target));
    }
    // Every row below the alias: level, path, Alias For, Base Tag, data type.
    const auto rowsBelow = [&](const QString &alias) {
        QStringList out;
        for (int level = 1; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = sim.conn.query(
                QStringLiteral("SELECT %1 AS p, %2 AS a, %3 AS b, %4 AS d FROM %5 WHERE %6 = ?1 ORDER BY %1")
                    .arg(t.pathColumn, t.column(u"AliasFor"), t.column(u"BaseTag"), t.column(u"DataType"), t.table,
                         t.ancestorColumns.first()),
                {alias});
            for (const auto &r : rows.rows)
                out << QStringLiteral("%1 %2 | %3 | %4 | %5").arg(level).arg(r[u"p"], r[u"a"], r[u"b"], r[u"d"]);
        }
        return out;
    };
    for (const auto &c : cases) {
        const QString alias = QString::fromLatin1(c.alias);
        SCOPED_TRACE(c.alias);
        const QString element = alias + QStringLiteral("[1]");
        EXPECT_EQ(w.tagGrid->TextMatrix(rowOf(w, alias), etcol::AliasFor), QString::fromLatin1(c.target));
        const QStringList made = rowsBelow(alias);
        ASSERT_FALSE(made.isEmpty());
        if (c.element)
            EXPECT_EQ(col(1, element, u"AliasFor"_s), QString::fromLatin1(c.element));
        else
            EXPECT_EQ(col(1, alias + u".5"_s, u"AliasFor"_s), QString::fromLatin1(c.target) + u".5"_s);

        // The open: the rows below the alias set up again from its target.
        ASSERT_TRUE(DelMemberRows(sim.conn, kControllerScope, alias).ok);
        AliasRowsSetup setup(sim);
        sim.HoldPTV = kControllerScope;
        const platform::db::Status s = setup.SetAliasC(QString::fromLatin1(c.target), alias);
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        EXPECT_EQ(rowsBelow(alias), made);
        if (!c.element)
            continue;
        EXPECT_EQ(col(1, element, u"AliasFor"_s), QString::fromLatin1(c.element));
        EXPECT_EQ(col(1, element, u"BaseTag"_s), QString::fromLatin1(c.element));
    }
}

TEST_F(EtWindowTest, TheAliasButtonPicksATargetOtherThanTheEditedTag)
{
    EditTagsWindow w(sim);
    w.show();
    const int row = rowOf(w, u"Flag"_s);
    select(w, row, etcol::AliasFor);
    w.MSFlexGrid1_Click();
    ASSERT_FALSE(w.picAlias->isHidden());
    ASSERT_TRUE(w.picAlias->isEnabled());
    w.picAlias->click();
    auto *picker = qobject_cast<adlg *>(w.aliasPicker());
    ASSERT_NE(picker, nullptr);
    QStringList listed;
    for (const auto &r : picker->tree().rows())
        listed << r.path;
    EXPECT_FALSE(listed.contains(u"Flag"_s)) << listed.join(u',').toStdString();
    const int counter = picker->tree().findRow(u"Counter"_s);
    ASSERT_GT(counter, 0);
    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(counter - 1, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.aliasPicker(), nullptr);
    EXPECT_TRUE(w.txtAlias->isHidden());
    EXPECT_TRUE(w.picAlias->isHidden()) << "the editor's button goes with the editor";
    EXPECT_EQ(col(0, u"Flag"_s, u"AliasFor"_s), u"Counter"_s);
}

TEST_F(EtWindowTest, FocusLeavingAnEmptyNewTagRowEndsItsEdit)
{
    EditTagsWindow w(sim);
    select(w, lastRow(w), etcol::Name);
    int ch = 'N';
    w.MSFlexGrid1_KeyPress(ch);
    ASSERT_TRUE(w.session().state().EditingNewRow);
    w.MSFlexGrid1_LostFocus(); // the name is still in the editor, the row's cells are empty
    EXPECT_FALSE(w.session().state().EditingNewRow);
    int esc = keys::Escape;
    w.txtName_KeyDown(esc, 0);
    w.tagGrid->setTextMatrix(lastRow(w), etcol::Description, u"kept"_s);
    w.MSFlexGrid1_KeyPress(ch);
    w.MSFlexGrid1_LostFocus();
    EXPECT_TRUE(w.session().state().EditingNewRow);
}

TEST_F(EtWindowTest, ATagGivenAnInstructionTypeGetsItsInstanceRecords)
{
    valveTypes(sim.Types);
    {
        EditTagsWindow w(sim);
        select(w, rowOf(w, u"Counter"_s), etcol::DataType);
        w.MSFlexGrid1_Click();
        ASSERT_TRUE(w.receiveDataType(u"Valve"_s));
    }
    QStringList members;
    for (const auto &row : sim.AOIProps)
        if (row[aoi::propfield::Instance] == u"Counter")
            members << row[aoi::propfield::Member];
    EXPECT_EQ(members, (QStringList{u"EnableIn"_s, u"EnableOut"_s, u"Start"_s, u"Level"_s}));
    int localTags = 0;
    for (const auto &row : sim.AOIInstanceTags)
        localTags += row[aoi::propfield::Aoi] == u"Valve" && row[aoi::instfield::Instance] == u"Counter";
    EXPECT_EQ(localTags, 4);

    // The tag open with its parameter rows, for the eye.
    {
        EditTagsWindow opener(sim);
        select(opener, rowOf(opener, u"Counter"_s), etcol::Name);
        opener.PicClicked = true;
        opener.MSFlexGrid1_Click();
    }
    EditTagsWindow w(sim);
    w.resize(1100, 420);
    EXPECT_GT(rowOf(w, u"Counter.Start"_s), 0);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + u"/edittags-instruction.png"_s));
}

TEST_F(EtWindowTest, Screenshot)
{
    // Two pictures: the new-tag row being filled with the Style cell current
    // (its list button at the right edge), and the data type editor open.
    {
        EditTagsWindow opener(sim); // the timer stays open in the database for both
        select(opener, rowOf(opener, u"T1"_s), etcol::Name);
        opener.PicClicked = true;
        opener.MSFlexGrid1_Click();
    }
    const auto shot = [this](bool editorOpen, const QString &file) {
        EditTagsWindow w(sim);
        w.resize(1100, 420);
        const int last = lastRow(w);
        w.tagGrid->setTextMatrix(last, etcol::Description, u"Parts at the exit"_s);
        select(w, last, etcol::DataType);
        w.MSFlexGrid1_Click();
        w.txtDataType->setText(u"DINT[10]"_s);
        if (!editorOpen) {
            int enter = keys::Return;
            w.txtDataType_KeyDown(enter, 0);
            w.tagGrid->setCol(etcol::Style);
            EXPECT_EQ(button(w), u"list"_s);
        }
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + u"/"_s + file));
        w.close();
        QCoreApplication::processEvents();
    };
    shot(false, u"edittags.png"_s);
    shot(true, u"edittags-datatype.png"_s);
}

} // namespace
} // namespace varnholt::testing
