#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

class NoHost : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
};

void press(QWidget &w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &down);
}

class MonitorEditWindowTest : public ::testing::Test {
protected:
    MonitorEditWindowTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 360);
        window.show();
        window.Form_Load();
    }
    int rowOf(const char *name) const
    {
        const platform::FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    QString speed(std::size_t field) const
    {
        for (const auto &p : sim.Types.AOIPars)
            if (p[parfield::Name] == u"Speed")
                return p[field];
        return {};
    }
    void typeOnGrid(int row, int column, QChar c)
    {
        platform::FlexGrid &g = window.grid();
        g.setRow(row);
        g.setCol(column);
        int key = c.unicode();
        window.MSFlexGrid1_KeyPress(key);
    }

    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    NoHost host;
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorEditWindowTest, TypingOnAValueCellEditsAndEnterStores)
{
    const int r = rowOf("Speed");
    typeOnGrid(r, col::Value, u'-');
    ASSERT_TRUE(window.valueEditor().isVisible());
    EXPECT_EQ(window.valueEditor().text(), "-");
    window.valueEditor().setText(QStringLiteral("-5"));
    emit window.valueEditor().textEdited(QStringLiteral("-5"));
    press(window.valueEditor(), Qt::Key_Return);
    EXPECT_FALSE(window.valueEditor().isVisible());
    EXPECT_EQ(window.grid().TextMatrix(r, col::Value), "-5");
    EXPECT_EQ(speed(12), "-5");
    EXPECT_EQ(window.grid().Row(), r + 1);
    EXPECT_EQ(window.rowMarker().y(), window.grid().y() + window.grid().RowPos(r + 1) / 15 + 4)
        << "the marker follows the row Enter moved to";
    EXPECT_TRUE(sim.FileChgd);
}

// A bit typed under an open value changes the value shown above it, and
// folding the bits away keeps what was stored rather than the value shown
// when they were opened.
TEST_F(MonitorEditWindowTest, AStoredBitStaysInTheValueWhenItsRowsAreFolded)
{
    platform::FlexGrid &g = window.grid();
    const auto pressPicture = [&](int row) {
        const QPoint p(g.ColPos(col::Name) / 15 + 11, (g.RowPos(row) + g.RowHeight(row) / 2) / 15);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p);
    };
    pressPicture(rowOf("Speed"));
    const int bit = rowOf("Speed.0");
    ASSERT_NE(bit, 0);
    ASSERT_EQ(g.TextMatrix(bit, col::Value), "0"); // 1500
    typeOnGrid(bit, col::Value, u'1');
    ASSERT_TRUE(window.valueEditor().isVisible());
    press(window.valueEditor(), Qt::Key_Return);
    EXPECT_EQ(speed(12), "1501");
    pressPicture(rowOf("Speed"));
    ASSERT_EQ(rowOf("Speed.0"), 0) << "the bits are folded away";
    EXPECT_EQ(g.TextMatrix(rowOf("Speed"), col::Value).remove(u'_'), "16#000005DD") << "1501 in Speed's Hex style";
    pressPicture(rowOf("Speed"));
    EXPECT_EQ(g.TextMatrix(rowOf("Speed.0"), col::Value), "1");
}

TEST_F(MonitorEditWindowTest, ReadOnlyCellsOpenNothingAndFailedChecksKeepTheEditor)
{
    typeOnGrid(rowOf("Cnt"), col::Value, u'1'); // an InOut in the definition
    EXPECT_FALSE(window.valueEditor().isVisible());
    EXPECT_FALSE(window.cellEdit().isOpen());

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("Failed to set parameter Speed default value. Signed value overflow."));
    const int r = rowOf("Speed");
    typeOnGrid(r, col::Value, u'9');
    window.valueEditor().setText(QStringLiteral("99999999999"));
    emit window.valueEditor().textEdited(window.valueEditor().text());
    press(window.valueEditor(), Qt::Key_Tab);
    EXPECT_TRUE(window.valueEditor().isVisible());
    EXPECT_EQ(speed(12), "1500");
}

// The value editor has no cancel key: Escape neither closes it nor stores
// anything, on a value the check passes and on one it refuses alike; the
// student leaves by a key that stores what the editor holds.
TEST_F(MonitorEditWindowTest, EscapeInTheValueEditorKeepsItOpenWithItsText)
{
    const struct {
        const char *name;
        const char *typed;
        bool refused;
    } cases[] = {{"a value the check passes", "72", false}, {"a value the check refuses", "99999999999", true}};
    platform::FlexGrid &g = window.grid();
    const int r = rowOf("Speed");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs dialogs;
        if (c.refused)
            dialogs.expectBox(platform::kAppTitle,
                              QStringLiteral("Failed to set parameter Speed default value. Signed value overflow."));
        g.setFocus();
        g.setRow(r);
        g.setCol(col::Value);
        const QString shown = g.TextMatrix(r, col::Value);
        const QString typed = QString::fromLatin1(c.typed);
        QTest::keyClick(&g, c.typed[0]);
        QLineEdit &editor = window.valueEditor();
        ASSERT_TRUE(editor.isVisible());
        QTest::keyClicks(&editor, typed.mid(1));
        if (c.refused) {
            QTest::keyClick(&editor, Qt::Key_Return);
            ASSERT_TRUE(editor.isVisible()) << "the refused value keeps its editor";
        }
        QTest::keyClick(&editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(window.cellEdit().isOpen());
        EXPECT_EQ(editor.text(), typed);
        EXPECT_EQ(speed(12), "1500");
        EXPECT_EQ(g.TextMatrix(r, col::Value), shown);
        // Typed back to a value that passes, Enter stores it.
        editor.selectAll();
        QTest::keyClicks(&editor, QStringLiteral("1500"));
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(speed(12), "1500");
    }
}

// A press on a Style cell opens the style editor with its list already
// dropped down, on every row it opens on; a pick from it stores the style.
TEST_F(MonitorEditWindowTest, TheStyleListDropsDownAsItOpens)
{
    platform::FlexGrid &g = window.grid();
    const auto at = [&g](int row, int column) {
        return QPoint((g.ColPos(column) + g.ColWidth(column) / 2) / 15, (g.RowPos(row) + g.RowHeight(row) / 2) / 15);
    };
    const struct {
        const char *row;
        const char *pick;
    } cases[] = {{"Speed", "Octal"}, {"Start", "Binary"}, {"Speed", "Hex"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(rowOf(c.row), col::Style));
        QApplication::processEvents();
        QComboBox &list = window.styleEditor();
        ASSERT_TRUE(list.isVisible());
        ASSERT_TRUE(list.view()->isVisible()) << "the list is dropped down as the editor opens";
        const int index = list.findText(QString::fromLatin1(c.pick));
        ASSERT_GE(index, 0);
        QAbstractItemView *view = list.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list.model()->index(index, 0)).center());
        QApplication::processEvents();
        EXPECT_FALSE(list.isVisible());
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(g.TextMatrix(rowOf(c.row), col::Style), QString::fromLatin1(c.pick));
    }
    EXPECT_EQ(speed(5), "Hex");
}

TEST_F(MonitorEditWindowTest, StyleListAndDescriptionBox)
{
    const int r = rowOf("Speed");
    ASSERT_TRUE(window.openCellEditor(r, col::Style));
    QComboBox &list = window.styleEditor();
    EXPECT_EQ(list.currentText(), "Hex");
    list.setCurrentIndex(list.findText(QStringLiteral("Binary")));
    emit list.activated(list.currentIndex());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(speed(5), "Binary");
    EXPECT_EQ(window.grid().TextMatrix(r, col::Style), "Binary");
    // The value shows in the style at once: "16#0000_05DC" beside Binary
    // would read as another number.
    EXPECT_EQ(window.grid().TextMatrix(r, col::Value), "2#0000_0000_0000_0000_0000_0101_1101_1100");
    ASSERT_TRUE(window.openCellEditor(r, col::Style));
    list.hidePopup();
    list.setCurrentIndex(list.findText(QStringLiteral("Decimal")));
    press(list, Qt::Key_Return);
    EXPECT_EQ(speed(5), "Decimal");
    EXPECT_EQ(window.grid().TextMatrix(r, col::Value), "1500");
    // Enter opened the list again on the next row's Style; Tab leaves it.
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(window.cellEdit().row(), r + 1);
    list.hidePopup();
    press(list, Qt::Key_Tab);
    EXPECT_FALSE(list.isVisible());

    ASSERT_TRUE(window.openCellEditor(r, col::Description));
    QPlainTextEdit &box = window.descriptionEditor();
    box.setPlainText(QStringLiteral("Set point\nin rpm"));
    press(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(speed(3), "Set point\nin rpm");
}

// The student types a description twice and the view is filled again: the
// cell shows the instruction's description ("Pump control") in front of the
// parameter's own, the box and the record the parameter's own text alone.
TEST_F(MonitorEditWindowTest, TheDescriptionBoxHoldsOnlyTheRowsOwnText)
{
    int r = rowOf("Speed");
    ASSERT_EQ(window.grid().TextMatrix(r, col::Description), "Pump control Speed set point");
    QPlainTextEdit &box = window.descriptionEditor();
    for (const char *typed : {"Set point", "Set point in rpm"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(window.openCellEditor(r, col::Description));
        EXPECT_EQ(box.toPlainText(), typed == QLatin1String("Set point") ? "Speed set point" : "Set point");
        box.setPlainText(QString::fromLatin1(typed));
        press(box, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(speed(3), typed);
        EXPECT_EQ(window.grid().TextMatrix(r, col::Description), "Pump control " + QString::fromLatin1(typed));
    }
    window.PrepareAOI();
    r = rowOf("Speed");
    EXPECT_EQ(window.grid().TextMatrix(r, col::Description), "Pump control Set point in rpm");
    // Escape puts the cell back as it was, the instruction's text in front.
    ASSERT_TRUE(window.openCellEditor(r, col::Description));
    box.setPlainText(QStringLiteral("dropped"));
    press(box, Qt::Key_Escape);
    EXPECT_EQ(speed(3), "Set point in rpm");
    EXPECT_EQ(window.grid().TextMatrix(r, col::Description), "Pump control Set point in rpm");
}

// The value editor's arrows: Left at the start and Right at the end of its
// text store the value and move to Usage or Force Mask; inside the text they
// move the caret; Up on the first row goes nowhere; a value the check
// refuses keeps the editor at every press.
TEST_F(MonitorEditWindowTest, ValueEditorArrowsLeaveAtTheEdgesOfItsText)
{
    platform::FlexGrid &g = window.grid();
    QLineEdit &editor = window.valueEditor();
    EXPECT_EQ(editor.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const int r = rowOf("Speed");
    const auto openOn = [&](int row, const char *typed) {
        g.setFocus();
        g.setRow(row);
        g.setCol(col::Value);
        QTest::keyClicks(&g, QString::fromLatin1(typed).left(1));
        ASSERT_TRUE(editor.isVisible());
        QTest::keyClicks(&editor, QString::fromLatin1(typed).mid(1));
    };
    openOn(r, "12");
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.cursorPosition(), 1);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_TRUE(editor.isVisible()) << "the caret reached the end";
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(speed(12), "12");
    EXPECT_EQ(g.Row(), r);
    EXPECT_EQ(g.Col(), col::ForceMask);

    openOn(r, "34");
    QTest::keyClick(&editor, Qt::Key_Home);
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(speed(12), "34");
    EXPECT_EQ(g.Col(), col::Usage);

    openOn(1, "5");
    QTest::keyClick(&editor, Qt::Key_Up);
    EXPECT_TRUE(editor.isVisible()) << "Up on row 1 leaves the editor open";
    QTest::keyClick(&editor, Qt::Key_Down);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(g.Row(), 2);

    testsupport::ScriptedDialogs dialogs;
    const QString overflow = QStringLiteral("Failed to set parameter Speed default value. Signed value overflow.");
    dialogs.expectBox(platform::kAppTitle, overflow).expectBox(platform::kAppTitle, overflow);
    openOn(r, "99999999999");
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClick(&editor, Qt::Key_Left);
    dialogs.verifyAllShown();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.cursorPosition(), 10) << "a refused value's Left still moves the caret";
    EXPECT_EQ(speed(12), "34");
}

// The style list's keys, dropped down or folded: the letters pick by place,
// the arrows store the style and move, Enter stores and opens the next
// row's list, Escape folds the list but leaves no cell unstored.
TEST_F(MonitorEditWindowTest, StyleListKeysStoreAndMoveAsTheyClose)
{
    platform::FlexGrid &g = window.grid();
    QComboBox &list = window.styleEditor();
    const auto openStyle = [&](int row) {
        const QPoint p((g.ColPos(col::Style) + g.ColWidth(col::Style) / 2) / 15,
                       (g.RowPos(row) + g.RowHeight(row) / 2) / 15);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        ASSERT_TRUE(list.isVisible());
        ASSERT_TRUE(list.view()->isVisible());
    };
    const int r = rowOf("Speed");
    openStyle(r);
    QTest::keyClick(list.view(), Qt::Key_F); // the first entry of an integer's list
    EXPECT_EQ(list.currentText(), "Binary");
    QTest::keyClick(list.view(), Qt::Key_Down);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(speed(5), "Binary");
    EXPECT_EQ(g.Row(), r + 1);
    EXPECT_EQ(g.Col(), col::Style);

    openStyle(r);
    QTest::keyClick(list.view(), Qt::Key_H);
    QTest::keyClick(list.view(), Qt::Key_Right);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(speed(5), "Hex");
    EXPECT_EQ(g.Col(), col::DataType);

    openStyle(r);
    QTest::keyClick(list.view(), Qt::Key_Escape);
    EXPECT_FALSE(list.view()->isVisible());
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(list.isVisible()) << "the list has no cancel key";
    QTest::keyClick(&list, Qt::Key_O);
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(speed(5), "Octal");
    EXPECT_EQ(g.Col(), col::ForceMask);

    openStyle(r);
    QTest::keyClick(list.view(), Qt::Key_D);
    QTest::keyClick(list.view(), Qt::Key_Return);
    EXPECT_EQ(speed(5), "Decimal");
    ASSERT_TRUE(list.isVisible()) << "Enter opens the next row's list";
    EXPECT_EQ(window.cellEdit().row(), r + 1);
    QTest::keyClick(list.view(), Qt::Key_Up);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(g.Row(), r);

    // A REAL's list: D names no place in it; E picks Exponential.
    const int vals = rowOf("Vals");
    openStyle(vals);
    const QString before = list.currentText();
    QTest::keyClick(list.view(), Qt::Key_D);
    EXPECT_EQ(list.currentText(), before);
    QTest::keyClick(list.view(), Qt::Key_E);
    EXPECT_EQ(list.currentText(), "Exponential");
    QTest::keyClick(list.view(), Qt::Key_Tab);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(g.TextMatrix(vals, col::Style), "Exponential");
}

TEST(MonitorStyleList, OpensOnTheCellsStyleOrTheTypesUsualOne)
{
    const struct {
        const char *type;
        const char *cell;
        const char *shown;
        int selected;
    } cases[] = {
        {"DINT", "Hex", "Hex", 3},          {"DINT", "Float", "Decimal", 2}, {"INT", "ASCII", "Decimal", 2},
        {"BOOL[4]", "Binary", "Binary", 0}, {"REAL", "Hex", "Float", 0},     {"REAL", "Exponential", "Exponential", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + ' ' + c.cell);
        const StyleList list = styleListFor(QString::fromLatin1(c.type), QString::fromLatin1(c.cell));
        EXPECT_EQ(list.cell, QString::fromLatin1(c.shown));
        EXPECT_EQ(list.selected, c.selected);
    }
    EXPECT_EQ(styleLetterEntry(u'f', 4), 0);
    EXPECT_EQ(styleLetterEntry(u'E', 4), 1);
    EXPECT_EQ(styleLetterEntry(u'h', 4), 3);
    EXPECT_EQ(styleLetterEntry(u'D', 2), std::nullopt);
    EXPECT_EQ(styleLetterEntry(u'x', 4), std::nullopt);
}

// A DINT whose Style reads a style its list has not opens on Decimal, the
// cell reading Decimal too.
TEST_F(MonitorEditWindowTest, AStyleTheListHasNotOpensOnTheUsualOne)
{
    platform::FlexGrid &g = window.grid();
    const int r = rowOf("Speed");
    g.setTextMatrix(r, col::Style, QStringLiteral("Float"));
    const QPoint p((g.ColPos(col::Style) + g.ColWidth(col::Style) / 2) / 15, (g.RowPos(r) + g.RowHeight(r) / 2) / 15);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    QComboBox &list = window.styleEditor();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.currentText(), "Decimal");
    EXPECT_EQ(g.TextMatrix(r, col::Style), "Decimal");
    QTest::keyClick(list.view(), Qt::Key_Tab);
    EXPECT_EQ(speed(5), "Decimal");
}

TEST_F(MonitorEditWindowTest, ScreenshotWithTheStyleListOpen)
{
    platform::FlexGrid &g = window.grid();
    // A block of rows selected as the student selects it: a row header,
    // then Shift on another.
    const auto header = [&g](int row) { return QPoint(5, g.RowPos(row) / 15 + 9); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, header(rowOf("Start")));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, header(rowOf("Vals")));
    ASSERT_TRUE(window.gridController().rowSelected(rowOf("Tmr")));
    ASSERT_TRUE(window.openCellEditor(rowOf("Speed"), col::Style));
    QComboBox &list = window.styleEditor();
    list.showPopup();
    QApplication::processEvents();
    QPixmap shot = window.grab();
    QWidget *popup = list.view()->window();
    ASSERT_TRUE(popup->isVisible());
    {
        QPainter p(&shot);
        p.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const QString path = QDir::current().filePath(QStringLiteral("aoimonitor_style_list.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    list.hidePopup();
}

} // namespace

namespace {

// A bit typed on the bit row of an InOut parameter bound to a tag, in an
// instance's context, goes to that bit of the tag the call passes: Ref.3
// of Ref bound to Parts1 sets Parts1.3 once (5 becomes 13), the bit not
// named twice in the path.
TEST_F(MonitorEditWindowTest, ABitTypedOnABoundInOutReachesTheArgumentTag)
{
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1,
                             monitorfixture::par(QStringLiteral("Ref"), QStringLiteral("DINT"), QStringLiteral("InOut"),
                                                 QStringLiteral("0")));
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mix1"), QStringLiteral("Ref"), QStringLiteral("DINT"),
                                                QStringLiteral("InOut"), QStringLiteral("Parts1")));
    ResetTagTables(sim.Tags);
    AddToListOfDTs(sim.Tags, QStringLiteral("Parts1"), QStringLiteral("DINT"));
    ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Parts1"), QStringLiteral("5")));
    values.live[QStringLiteral("Parts1")] = QStringLiteral("5");
    // The scan runs: values are the in-memory tables'.
    sim.ScanningIsOn = true;
    ASSERT_EQ(LookUpVal(sim, QStringLiteral("Parts1")), QStringLiteral("5"));
    monitorfixture::select(sim, Context::Mix1);
    window.PrepareAOI();
    platform::FlexGrid &g = window.grid();
    const int ref = rowOf("Ref");
    ASSERT_NE(ref, 0);
    ASSERT_EQ(g.TextMatrix(ref, col::Binding), QStringLiteral("Parts1"));
    const QPoint picture(g.ColPos(col::Name) / 15 + 11, (g.RowPos(ref) + g.RowHeight(ref) / 2) / 15);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, picture);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, picture);
    const int bit = rowOf("Ref.3");
    ASSERT_NE(bit, 0);
    EXPECT_EQ(g.TextMatrix(bit, col::Binding), QStringLiteral("Parts1.3"));

    testsupport::ScriptedDialogs dialogs; // a refusal would fail the test
    g.setFocus();
    g.setRow(bit);
    g.setCol(col::Value);
    QTest::keyClick(&g, '1');
    ASSERT_TRUE(window.valueEditor().isVisible());
    EXPECT_EQ(window.valueEditor().text(), "1");
    QTest::keyClick(&window.valueEditor(), Qt::Key_Return);
    EXPECT_FALSE(window.valueEditor().isVisible());
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Parts1")), QStringLiteral("13"));
    EXPECT_EQ(g.TextMatrix(bit, col::Value), QStringLiteral("1"));
    sim.ScanningIsOn = false;
}

} // namespace

namespace {

// A value typed on a word whose bit rows are open: the bit rows show the
// bits of the new value at once (Speed 1500 typed to 7 in the definition).
TEST_F(MonitorEditWindowTest, TheOpenBitRowsOfAWordFollowWhatIsTypedOnIt)
{
    platform::FlexGrid &g = window.grid();
    const int word = rowOf("Speed");
    const QPoint picture(g.ColPos(col::Name) / 15 + 11, (g.RowPos(word) + g.RowHeight(word) / 2) / 15);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, picture);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, picture);
    ASSERT_NE(rowOf("Speed.31"), 0);
    const auto bits = [&] {
        QString out;
        for (int n = 3; n >= 0; --n)
            out += g.TextMatrix(rowOf(("Speed." + std::to_string(n)).c_str()), col::Value);
        return out;
    };
    ASSERT_EQ(bits(), "1100") << "1500";
    g.setFocus();
    g.setRow(word);
    g.setCol(col::Value);
    QTest::keyClick(&g, '7');
    ASSERT_TRUE(window.valueEditor().isVisible());
    QTest::keyClick(&window.valueEditor(), Qt::Key_Return);
    EXPECT_EQ(speed(12), "7");
    EXPECT_EQ(bits(), "0111");
    EXPECT_EQ(g.TextMatrix(rowOf("Speed.31"), col::Value), "0");
}

} // namespace

namespace {

// The style of an array lives on the array: a style chosen on one element
// row is the style of every element, so the array row and each element row
// show it at once, with their values in it, as the Edit Tags tab and the
// saved project do; choosing another style on another element, or on the
// array's row, moves them all again.
TEST_F(MonitorEditWindowTest, AStyleChosenOnAnElementShowsOnTheWholeArray)
{
    auto &tags = sim.Types.AOITags;
    std::vector<AOITagRow> hist;
    hist.push_back(monitorfixture::tag(QStringLiteral("Mixer"), QStringLiteral("Hist"), QStringLiteral("DINT"), QString(),
                                       QStringLiteral("Decimal"), QStringLiteral("3")));
    for (const auto &[index, value] : {std::pair{"[0]", "10"}, std::pair{"[1]", "20"}, std::pair{"[2]", "30"}})
        hist.push_back(monitorfixture::tag(QString(), QString(), QStringLiteral("DINT"), QString::fromLatin1(value),
                                           QStringLiteral("Decimal"), QStringLiteral("0"), QString::fromLatin1(index)));
    tags.insert(tags.end() - 1, hist.begin(), hist.end());
    window.PrepareAOI();
    platform::FlexGrid &g = window.grid();
    const auto at = [&g](int row, int column) {
        return QPoint((g.ColPos(column) + g.ColWidth(column) / 2) / 15, (g.RowPos(row) + g.RowHeight(row) / 2) / 15);
    };
    const QPoint expander(g.ColPos(col::Name) / 15 + 11, (g.RowPos(rowOf("Hist")) + g.RowHeight(rowOf("Hist")) / 2) / 15);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, expander);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, expander);
    QApplication::processEvents();
    ASSERT_GT(rowOf("Hist[2]"), 0) << "the elements are open";

    struct Case {
        const char *element, *style;
        const char *values[3];
    };
    const Case cases[] = {
        {"Hist[0]", "Hex", {"16#0000_000A", "16#0000_0014", "16#0000_001E"}},
        {"Hist[1]", "Binary", {"2#0000_0000_0000_0000_0000_0000_0000_1010", "2#0000_0000_0000_0000_0000_0000_0001_0100",
                               "2#0000_0000_0000_0000_0000_0000_0001_1110"}},
        {"Hist[2]", "Decimal", {"10", "20", "30"}},
        // Chosen on the array's own row, it reaches the open elements too.
        {"Hist", "Hex", {"16#0000_000A", "16#0000_0014", "16#0000_001E"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at(rowOf(c.element), col::Style));
        QApplication::processEvents();
        QComboBox &list = window.styleEditor();
        ASSERT_TRUE(list.isVisible());
        const int index = list.findText(QString::fromLatin1(c.style));
        ASSERT_GE(index, 0);
        if (!list.view()->isVisible())
            QTest::keyClick(&list, Qt::Key_F4);
        ASSERT_TRUE(list.view()->isVisible());
        QAbstractItemView *view = list.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list.model()->index(index, 0)).center());
        QApplication::processEvents();
        EXPECT_FALSE(list.isVisible());

        for (const char *row : {"Hist", "Hist[0]", "Hist[1]", "Hist[2]"})
            EXPECT_EQ(g.TextMatrix(rowOf(row), col::Style), QString::fromLatin1(c.style)) << row;
        for (int e = 0; e < 3; ++e) {
            const QByteArray element = "Hist[" + QByteArray::number(e) + ']';
            EXPECT_EQ(g.TextMatrix(rowOf(element.constData()), col::Value), QString::fromLatin1(c.values[e]))
                << element.constData();
        }
        EXPECT_EQ(tags[tags.size() - 5][aoitagfield::Radix], QString::fromLatin1(c.style)) << "the array's own row";
    }
}

} // namespace
