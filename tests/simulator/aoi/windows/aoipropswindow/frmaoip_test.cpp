// The properties window on the offscreen platform: its pictures, and the
// presses and keys a student makes in the grid, the value editor and the
// column menu.

#include "simulator/aoi/windows/aoipropswindow/frmaoip.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/forms/wheelhook.h"
#include "tests/simulator/aoi/properties/propsfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <vector>

using namespace propsfixture;
using platform::FlexGrid;

namespace {

class PropsWindowTest : public PropsFixture {
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        window = std::make_unique<frmAOIP>(sim, nullptr);
        window->PrepareAOI(opening());
        window->show();
        QCoreApplication::processEvents();
    }

    FlexGrid &grid() { return *window->MSFlexGrid1; }
    int row(const QString &name) { return rowOf(window->model().grid, name); }

    // The centre of a cell in the grid's viewport, x optionally from the cell's left edge.
    QPoint cellPoint(int r, int c, int fromLeft = -1)
    {
        const int left = FlexGrid::toPixels(grid().ColPos(c));
        const int x = fromLeft >= 0 ? left + fromLeft : left + FlexGrid::toPixels(grid().ColWidth(c)) / 2;
        return {x, FlexGrid::toPixels(grid().RowPos(r)) + FlexGrid::toPixels(grid().RowHeight(r)) / 2};
    }
    void click(int r, int c, int fromLeft = -1, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid().viewport(), button, {}, cellPoint(r, c, fromLeft));
        QCoreApplication::processEvents();
    }
    void press(int r, int c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(grid().viewport(), button, {}, cellPoint(r, c));
    }
    int backAt(int r, int c)
    {
        grid().setRow(r);
        grid().setCol(c);
        return grid().CellBackColor();
    }
    void save(const char *file)
    {
        QCoreApplication::processEvents();
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        ASSERT_TRUE(window->grab().toImage().save(path)) << path.toStdString();
    }

    testsupport::ScriptedDialogs boxes;
    std::unique_ptr<frmAOIP> window;
};

TEST_F(PropsWindowTest, ParametersPageWithAnOpenTimerAndBitRowsAndTheTagPage)
{
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)");
    EXPECT_FALSE(window->cmdApply->isEnabled());
    click(row("Tmr"), col::Name, 6); // on the plus box
    EXPECT_EQ(window->model().grid.row(row("Tmr")).state, "1O");
    EXPECT_EQ(grid().TextMatrix(row("Tmr") + 1, col::Name), "        Tmr.PRE");
    EXPECT_EQ(grid().TextMatrix(row("Tmr") + 1, col::Value), "500");
    click(row("Small"), col::Name, 6);
    EXPECT_EQ(grid().TextMatrix(row("Small") + 8, col::Name), "        Small.7");
    click(row("Small"), col::Name, 60); // right of the box: nothing opens or closes
    EXPECT_EQ(window->model().grid.row(row("Small")).state, "1O");
    window->model().markChanged(row("Speed")); // a typed value's mark beside its marker
    window->render();
    grid().setTopRow(row("Tmr") - 1);
    save("aoi-properties-parameters.png");

    (void)window->TabStrip2->select(2);
    EXPECT_TRUE(window->picAOI1->isVisible());
    EXPECT_EQ(window->txtName->text(), "V1");
    save("aoi-properties-tag.png");
}

// The instance's records of a structure parameter's members stay below the
// parameter's own row: a click on its plus shows the minus and opens no rows.
TEST_F(PropsWindowTest, AStructureParameterShowsTheMinusAndOpensNoRows)
{
    sim.AOIProps.pop_back();
    prop("Cfg", "Leaf", "Input", "true", "{...}", "V1");
    sim.AOIProps.back()[propfield::Depth] = "UDTMember2";
    prop("V", "DINT", "", "true", "4", "V1");
    sim.AOIProps.back()[propfield::Depth] = "UDTMember3";
    sim.AOIProps.back()[propfield::Description] = "Valve position";
    sim.AOIProps.push_back({});
    window->PrepareAOI(opening());
    QCoreApplication::processEvents();
    EXPECT_EQ(row("V"), 0);
    const int cfg = row("Cfg");
    ASSERT_GT(cfg, 0);
    const int rows = grid().Rows();
    const QString next = grid().TextMatrix(cfg + 1, col::Name);
    click(cfg, col::Name, 6);
    EXPECT_EQ(window->model().grid.row(cfg).state, "1O");
    EXPECT_EQ(window->model().grid.row(cfg).picture, "MINUSD");
    EXPECT_EQ(grid().Rows(), rows);
    EXPECT_EQ(grid().TextMatrix(cfg + 1, col::Name), next);
    grid().setTopRow(std::max(1, cfg - 6));
    save("aoi-properties-structure.png");
    click(cfg, col::Name, 6);
    EXPECT_EQ(window->model().grid.row(cfg).state, "1C");
    EXPECT_EQ(grid().Rows(), rows);
}

TEST_F(PropsWindowTest, ColumnAndAllHighlightsClearOnTheNextPress)
{
    // A fresh fill: header and row markers in the light grey.
    for (int c : {col::Marker, col::Name, col::Description, col::Filler})
        EXPECT_EQ(backAt(0, c), kLightGrey) << c;
    EXPECT_EQ(backAt(2, col::Marker), kLightGrey);

    press(0, col::DataType);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::DataType));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(backAt(r, col::DataType), kHighlight) << r;
    EXPECT_EQ(backAt(1, col::Description), kGrey);
    click(2, col::Description);
    EXPECT_EQ(backAt(1, col::DataType), kGrey);
    // Clearing repaints the row markers dark; the header keeps its grey.
    EXPECT_EQ(backAt(2, col::Marker), kDarkGrey);
    EXPECT_EQ(backAt(0, col::DataType), kLightGrey);

    press(0, 0);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, 0));
    EXPECT_EQ(backAt(4, col::Name), kHighlight);
    EXPECT_TRUE(window->model().highlight.AllSelected);
    click(2, col::Description);
    EXPECT_FALSE(window->model().highlight.anyHighlight());
    EXPECT_EQ(backAt(row("Speed"), col::Value), kWhite);
    EXPECT_EQ(backAt(row("Tmr"), col::Value), kGrey);
    // An all-rows highlight cleared leaves the header's columns 0 to 6 in
    // the body's grey until the grid is filled again; the filler keeps its own.
    for (int c = col::Marker; c <= col::Description; ++c)
        EXPECT_EQ(backAt(0, c), kGrey) << c;
    EXPECT_EQ(backAt(0, col::Filler), kLightGrey);
    EXPECT_EQ(backAt(3, col::Marker), kDarkGrey);
    click(3, col::Description);
    EXPECT_EQ(backAt(0, col::Name), kGrey) << "they stay so";
    window->PrepareAOI(opening());
    QCoreApplication::processEvents();
    EXPECT_EQ(backAt(0, col::Name), kLightGrey);
    EXPECT_EQ(backAt(3, col::Marker), kLightGrey);
}

// A DINT's value in Hex or Octal reads whole in the Value column, its radix
// prefix included; the room comes from Description, so the grid keeps its
// width.
TEST_F(PropsWindowTest, TheValueColumnHoldsADintInHexOrOctalWhole)
{
    const QFontMetrics metrics(grid().font());
    const int total = [this] {
        int sum = 0;
        for (int c = 0; c < col::Count; ++c)
            sum += grid().ColWidth(c);
        return sum;
    }();
    int layout = 0;
    for (int c = 0; c < col::Count; ++c)
        layout += window->model().columns.width(c);
    EXPECT_NEAR(total, layout, col::Count * FlexGrid::TwipsPerPixel) << "the grid's width, to the pixel";
    for (const char *text : {"16#0000_0041", "8#00_000_000_101"})
        EXPECT_GT(FlexGrid::toPixels(grid().ColWidth(col::Value)),
                  metrics.horizontalAdvance(QString::fromLatin1(text)))
            << text;
}

// The value editor follows its cell when the wheel scrolls the grid under
// it, however it was opened: by a click (which makes the Name column
// current) or by a typed character.
TEST_F(PropsWindowTest, TheValueEditorFollowsItsCellWhenTheWheelScrolls)
{
    const auto wheel = [](QWidget *target, QPoint at, int delta) {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    };
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "opened by a click" : "opened by a typed character");
        grid().setTopRow(1);
        const int speed = row("Speed");
        ASSERT_GT(speed, 1);
        if (clicked) {
            click(speed, col::Value);
        } else {
            grid().setFocus();
            grid().setRow(speed);
            grid().setCol(col::Value);
            QTest::keyClicks(&grid(), "7");
        }
        QLineEdit *editor = window->txtDefaultPar;
        ASSERT_TRUE(editor->isVisible());
        const auto cellTop = [this, speed] {
            return grid().mapTo(window.get(), QPoint(0, FlexGrid::toPixels(grid().RowPos(speed)))).y();
        };
        const int offset = editor->y() - cellTop();
        const int top = grid().TopRow();
        wheel(grid().viewport(), cellPoint(speed, col::Name), -120);
        ASSERT_GT(grid().TopRow(), top) << "the wheel scrolled the grid";
        ASSERT_TRUE(grid().RowIsVisible(speed));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->y() - cellTop(), offset) << "the editor stays over its cell";
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// The window hooks the wheel as it loads: a turn over its grid goes to the
// routing (which scrolls the pane under the cursor), and closing unhooks it.
TEST_F(PropsWindowTest, TheWheelIsRoutedWhileTheWindowIsOpen)
{
    std::vector<QWidget *> routed;
    const platform::WheelHandler previous =
        platform::setWheelHandler([&routed](const platform::WheelMessage &m) { routed.push_back(m.window); });
    EXPECT_TRUE(platform::isMouseWheelHooked(*window));
    const QPoint at = cellPoint(1, col::Name);
    QWheelEvent turn(QPointF(at), QPointF(grid().viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid().viewport(), &turn);
    EXPECT_EQ(routed, std::vector<QWidget *>{window.get()});
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(platform::isMouseWheelHooked(*window));
    platform::setWheelHandler(previous);
}

TEST_F(PropsWindowTest, ARangeDraggedFromRowFiveToTwoBecomesTheBlock)
{
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(5, 0));
    EXPECT_TRUE(window->model().highlight.SelectStarted);
    QMouseEvent move(QEvent::MouseMove, QPointF(cellPoint(2, 0)), grid().viewport()->mapToGlobal(QPointF(cellPoint(2, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid().viewport(), &move);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(2, 0));
    const GridHighlight &h = window->model().highlight;
    EXPECT_TRUE(h.BlockSelected);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(backAt(r, col::Description) == kHighlight, r >= 2 && r <= 5) << r;
    click(7, col::Description); // a press elsewhere clears the block
    EXPECT_FALSE(window->model().highlight.anyHighlight());
}

TEST_F(PropsWindowTest, TabWrapsAndEnterStopsOnTheLastRow)
{
    grid().setFocus();
    const int last = grid().Rows() - 1;
    grid().setRow(last);
    grid().setCol(col::Description);
    QTest::keyClick(&grid(), Qt::Key_Tab);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), col::Name);
    QTest::keyClick(&grid(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), last);
    EXPECT_EQ(grid().Col(), col::Description);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(grid().Row(), last);
    grid().setRow(2);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(grid().Row(), 3);
}

TEST_F(PropsWindowTest, HideAndToggleColumnAndTheHeaderSortCycle)
{
    platform::ScriptedPopupPresenter menus;
    menus.choose(1); // Hide Column
    click(0, col::Description, -1, Qt::RightButton);
    EXPECT_EQ(grid().ColWidth(col::Description), 0);
    EXPECT_EQ(grid().ColWidth(col::Filler), 3150);
    menus.choose(5, "mnuAOITogglePar"); // Toggle Column, Description
    click(0, col::Name, -1, Qt::RightButton);
    EXPECT_EQ(window->model().columns.width(col::Description), 4410);
    // Shown again, it gives the Value column the room a DINT in Octal needs.
    const int gained = grid().ColWidth(col::Value) - FlexGrid::toPixels(1130) * FlexGrid::TwipsPerPixel;
    EXPECT_EQ(grid().ColWidth(col::Description), 4410 - gained);

    auto names = [&] {
        QStringList out;
        for (int r = 1; r < grid().Rows(); ++r)
            out << grid().TextMatrix(r, col::Name).trimmed();
        return out;
    };
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Name));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Name));
    EXPECT_EQ(names().first(), "Arr");
    EXPECT_EQ(window->model().sort.column, col::Name);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Name));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Name));
    EXPECT_EQ(names().first(), "Tmr");
    // The Value header never sorts.
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Value));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Value));
    EXPECT_EQ(names().first(), "Tmr");
}

TEST_F(PropsWindowTest, TypedValueFollowsTheScrollAndApplyWritesIt)
{
    const int speed = row("Speed");
    grid().setFocus();
    grid().setRow(speed);
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "2");
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    QTest::keyClicks(window->txtDefaultPar, "5");
    EXPECT_EQ(window->txtDefaultPar->text(), "25");
    EXPECT_TRUE(window->windowTitle().endsWith("*"));
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_EQ(grid().TextMatrix(speed, col::Marker), "*");
    const int top = window->txtDefaultPar->y();
    grid().setTopRow(2);
    QCoreApplication::processEvents();
    EXPECT_LT(window->txtDefaultPar->y(), top);
    grid().setTopRow(1);
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Return);
    EXPECT_FALSE(window->txtDefaultPar->isVisible());
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "25");
    window->cmdApply->click();
    EXPECT_EQ(stored(1, "V1.Speed"), "25");
    EXPECT_FALSE(window->cmdApply->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)");
}

// A click on a value cell opens the editor with the value selected, so the
// student's first keystroke replaces it; F2 opens it to be edited, the
// caret after the value.
TEST_F(PropsWindowTest, AClickedValueIsReplacedByTheFirstKeystroke)
{
    const int speed = row("Speed");
    const QString before = grid().TextMatrix(speed, col::Value);
    ASSERT_FALSE(before.isEmpty());
    click(speed, col::Value);
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    QTest::keyClicks(window->txtDefaultPar, "42");
    EXPECT_EQ(window->txtDefaultPar->text(), "42");
    EXPECT_TRUE(window->cmdApply->isEnabled());
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "42");

    grid().setFocus();
    grid().setRow(speed);
    grid().setCol(col::Value);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    QTest::keyClicks(window->txtDefaultPar, "7");
    EXPECT_EQ(window->txtDefaultPar->text(), "427");
}

TEST_F(PropsWindowTest, AValueOutOfRangeKeepsTheEditorOpen)
{
    const int small = row("Small");
    grid().setFocus();
    grid().setRow(small);
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "2");
    QTest::keyClicks(window->txtDefaultPar, "00");
    boxes.expectBox("Varnholt", "Failed to set parameter Small default value. Signed value overflow.");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Tab);
    EXPECT_TRUE(window->txtDefaultPar->isVisible());
    EXPECT_EQ(grid().TextMatrix(small, col::Value), "5");
    // Grey cells take no typing.
    window->txtDefaultPar->hide();
    grid().setFocus();
    grid().setRow(row("Tmr"));
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "7");
    EXPECT_FALSE(window->txtDefaultPar->isVisible());
}

// A student selects the value shown with Ctrl+A and types over it, and
// pastes a value; a paste is range-checked like typing and one with a
// character typing would refuse changes nothing.
// Each character typed into the value editor either reaches the text and
// marks the dialog changed, reaches it unmarked, or is swallowed. The minus
// sign is taken as a digit is: nothing else enters a negative value.
TEST_F(PropsWindowTest, TheValueEditorPassesMarksOrSwallowsEachCharacter)
{
    enum Outcome { Marks, PassesUnmarked, Swallowed };
    const struct {
        char key;
        Outcome outcome;
    } cases[] = {
        {'a', Marks},          {'Z', Marks},          {'7', Marks},          {'_', Marks},
        {'-', Marks},          {'#', PassesUnmarked}, {'$', PassesUnmarked}, {'%', PassesUnmarked},
        {'&', PassesUnmarked}, {'\'', PassesUnmarked}, {'(', PassesUnmarked}, {'.', PassesUnmarked},
        {'+', Swallowed},      {' ', Swallowed},      {')', Swallowed},      {'"', Swallowed},
        {'*', Swallowed},      {'!', Swallowed},      {'/', Swallowed},      {';', Swallowed},
    };
    for (const auto &c : cases) {
        window = std::make_unique<frmAOIP>(sim, nullptr);
        window->PrepareAOI(opening());
        window->show();
        QCoreApplication::processEvents();
        const int speed = row("Speed");
        grid().setFocus();
        grid().setRow(speed);
        grid().setCol(col::Value);
        QTest::keyClick(&grid(), Qt::Key_F2);
        ASSERT_TRUE(window->txtDefaultPar->isVisible()) << c.key;
        QTest::keyClick(window->txtDefaultPar, c.key);
        const bool marked = c.outcome == Marks;
        EXPECT_EQ(window->txtDefaultPar->text(), c.outcome == Swallowed ? QString("12") : "12" + QString(QChar(c.key)))
            << c.key;
        EXPECT_EQ(grid().TextMatrix(speed, col::Marker), marked ? "*" : "") << c.key;
        EXPECT_EQ(window->cmdApply->isEnabled(), marked) << c.key;
        EXPECT_EQ(window->windowTitle().endsWith("*"), marked) << c.key;
    }
}

TEST_F(PropsWindowTest, TheEditingShortcutsWorkInTheValueEditor)
{
    const int speed = row("Speed");
    grid().setFocus();
    grid().setRow(speed);
    grid().setCol(col::Value);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    ASSERT_EQ(window->txtDefaultPar->text(), "12");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->selectedText(), "12");
    EXPECT_EQ(grid().TextMatrix(speed, col::Marker), ""); // selecting changes nothing
    QTest::keyClicks(window->txtDefaultPar, "70");
    EXPECT_EQ(window->txtDefaultPar->text(), "70");
    EXPECT_EQ(grid().TextMatrix(speed, col::Marker), "*");

    QTest::keyClick(window->txtDefaultPar, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->txtDefaultPar, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "70");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->text(), "");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->text(), "70");

    QGuiApplication::clipboard()->setText("12; drop");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->txtDefaultPar, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->text(), "70");
    QGuiApplication::clipboard()->setText(" -45 ");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->text(), "-45");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "-45");

    // A pasted value out of range meets the range check as a typed one does.
    const int small = row("Small");
    grid().setFocus();
    grid().setRow(small);
    grid().setCol(col::Value);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    QGuiApplication::clipboard()->setText("300");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->txtDefaultPar, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->txtDefaultPar->text(), "300");
    boxes.expectBox("Varnholt", "Failed to set parameter Small default value. Signed value overflow.");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Tab);
    EXPECT_TRUE(window->txtDefaultPar->isVisible());
    EXPECT_EQ(grid().TextMatrix(small, col::Value), "5");
}

TEST_F(PropsWindowTest, CancelWithPendingValuesAsksFirst)
{
    window->model().markChanged(row("Speed"));
    boxes.expectBox("Varnholt", "Would you like to apply modifications?", platform::MsgAnswer::Cancel);
    window->cmdCancel->click();
    EXPECT_TRUE(window->isVisible());
    boxes.expectBox("Varnholt", "Would you like to apply modifications?", platform::MsgAnswer::No);
    window->cmdCancel->click();
    EXPECT_FALSE(window->isVisible());
}

} // namespace

namespace {

TEST_F(PropsWindowTest, TheUsageOverlayFollowsTheCurrentParameterRow)
{
    const int speed = row("Speed");
    grid().setRow(speed);
    grid().setCol(col::Name);
    QLabel *input = window->overlays[0];
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->y(), 40 + FlexGrid::toPixels(grid().RowPos(speed)) + 4);
    click(row("Tmr"), col::Name, 6); // Tmr opens
    grid().setRow(row("Tmr") + 1);   // a member row shows no overlay
    for (QLabel *o : window->overlays)
        EXPECT_FALSE(o->isVisible());
    grid().setRow(row("Level"));
    EXPECT_TRUE(window->overlays[2]->isVisible()); // InOut
    grid().setTopRow(grid().Rows() - 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(grid().RowIsVisible(row("Level")));
    EXPECT_FALSE(window->overlays[2]->isVisible());
    grid().setTopRow(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->overlays[2]->isVisible());
}

TEST_F(PropsWindowTest, LeavingTheNameBoxWithABrokenNameTellsTheRule)
{
    (void)window->TabStrip2->select(2);
    window->txtName->setFocus();
    window->txtName->selectAll();
    QTest::keyClicks(window->txtName, "9up");
    EXPECT_TRUE(window->cmdApply->isEnabled()); // a new name is something to apply
    boxes.expectBox("Varnholt",
                    "Failed to modify the properties for the tag 'V1'. Tag name is invalid. First character.");
    window->txtDescrAOI->setFocus();
    QCoreApplication::processEvents();
    boxes.verifyAllShown();
}

} // namespace

namespace {

TEST_F(PropsWindowTest, HelpOpensTheTopicOfThePageShownAndF1TheGridsTopic)
{
    window->cmdHelp->click();
    (void)window->TabStrip2->select(2);
    window->cmdHelp->click();
    (void)window->TabStrip2->select(1);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_F1);
    ASSERT_EQ(boxes.helpRequests().size(), 3);
    EXPECT_EQ(boxes.helpRequests()[0].topic, "ru5000/Instruction_Properties_Dialog_-_Parameters_Tab_Overview.htm");
    EXPECT_EQ(boxes.helpRequests()[1].topic, "ru5000/Instruction_Properties_Dialog_-_Tag_Tab_Overview.htm");
    EXPECT_EQ(boxes.helpRequests()[2].topic, "/ru5000/About_Add_on_Instructions.htm");
    EXPECT_EQ(boxes.helpRequests()[2].helpFile, "RU5000.chm");
}

} // namespace

namespace {

// An arrow key held down: the cell it leaves clears a highlight (a key at
// the grid's edge moves nothing and clears nothing), and a scroll while it
// is held moves neither the value editor nor the overlay; the cell entry
// places the overlay once the key's move has scrolled the row into view.
TEST_F(PropsWindowTest, HeldArrowKeysRuleTheCellLeaveAndTheScroll)
{
    grid().setFocus();
    const int last = grid().Rows() - 1;
    grid().setRow(last);
    grid().setCol(col::Name);
    press(0, col::DataType); // the Data Type column highlighted
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::DataType));
    grid().setRow(last);
    grid().setCol(col::Name);
    ASSERT_TRUE(window->model().highlight.ColHighlighted);
    QTest::keyPress(&grid(), Qt::Key_Down);
    EXPECT_EQ(grid().Row(), last);
    EXPECT_TRUE(window->model().highlight.ColHighlighted) << "no cell was left";
    QTest::keyRelease(&grid(), Qt::Key_Down);
    QTest::keyPress(&grid(), Qt::Key_Up);
    EXPECT_EQ(grid().Row(), last - 1);
    EXPECT_FALSE(window->model().highlight.anyHighlight()) << "the arrow key left the cell";
    EXPECT_EQ(backAt(2, col::DataType), kGrey);
    QTest::keyRelease(&grid(), Qt::Key_Up);
    QCoreApplication::processEvents();

    // The value editor open on Speed; an arrow key held over another control.
    const int speed = row("Speed");
    grid().setTopRow(1);
    grid().setRow(speed);
    grid().setCol(col::Value);
    grid().setFocus();
    QTest::keyClicks(&grid(), "3");
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    const QPoint editorAt = window->txtDefaultPar->pos();
    QLabel *input = window->overlays[0];
    ASSERT_TRUE(input->isVisible());
    const QPoint overlayAt = input->pos();
    QTest::keyPress(window->lblDataType, Qt::Key_Right);
    grid().setTopRow(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->txtDefaultPar->pos(), editorAt) << "held: the editor stays";
    EXPECT_EQ(input->pos(), overlayAt) << "held: the overlay stays";
    QTest::keyRelease(window->lblDataType, Qt::Key_Right);
    grid().setTopRow(1);
    grid().setTopRow(2);
    QCoreApplication::processEvents();
    EXPECT_LT(window->txtDefaultPar->y(), editorAt.y()) << "released: the editor follows its cell";
    EXPECT_LT(input->y(), overlayAt.y());
}

// Down walked past the bottom of the grid: the grid scrolls the new row
// into view and its overlay stands over it.
TEST_F(PropsWindowTest, AnArrowKeysScrollPlacesTheOverlayOverTheNewRow)
{
    click(row("Tmr"), col::Name, 6); // Tmr opens: more rows than the grid shows
    click(row("Small"), col::Name, 6);
    grid().setFocus();
    grid().setTopRow(1);
    int r = 1;
    while (r + 1 < grid().Rows() && grid().RowIsVisible(r + 1))
        ++r;
    ASSERT_LT(r + 1, grid().Rows()) << "the grid must hold rows below the view";
    int next = r + 1;
    while (next < grid().Rows() && !window->model().grid.row(next).isParameter())
        ++next;
    ASSERT_LT(next, grid().Rows());
    grid().setRow(next - 1);
    grid().setCol(col::Name);
    const int top = grid().TopRow();
    QTest::keyPress(&grid(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QTest::keyRelease(&grid(), Qt::Key_Down);
    ASSERT_EQ(grid().Row(), next);
    ASSERT_TRUE(grid().RowIsVisible(next));
    const int u = window->model().grid.row(next).usage == u"I" ? 0 : window->model().grid.row(next).usage == u"O" ? 1 : 2;
    QLabel *overlay = window->overlays[std::size_t(u)];
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->y(), 40 + FlexGrid::toPixels(grid().RowPos(next)) + 4) << "top row " << top << " -> " << grid().TopRow();
}

} // namespace

namespace {

bool tabStop(const QWidget *w) { return w->focusPolicy() & Qt::TabFocus; }

// The grid and the description box take every control's tab stop while
// they have the focus and give each its own back when they lose it.
TEST_F(PropsWindowTest, TabStopsAreClearedWhileTheGridOrTheDescriptionHasTheFocus)
{
    QApplication::setActiveWindow(window.get());
    const std::vector<QWidget *> controls{window->chkSort, window->cmdIID, window->cmdOK, window->cmdApply,
                                          window->txtName, &grid()};
    window->cmdOK->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->SavedTabStops.empty());
    for (QWidget *w : controls)
        ASSERT_TRUE(tabStop(w)) << w->objectName().toStdString();
    const bool labelStop = tabStop(window->lblDataType);

    grid().setFocus();
    QCoreApplication::processEvents();
    for (QWidget *w : controls)
        EXPECT_FALSE(tabStop(w)) << w->objectName().toStdString();
    QTest::keyClick(&grid(), Qt::Key_Tab);
    EXPECT_TRUE(grid().hasFocus()) << "Tab stays with the grid";

    window->cmdOK->setFocus();
    QCoreApplication::processEvents();
    for (QWidget *w : controls)
        EXPECT_TRUE(tabStop(w)) << w->objectName().toStdString();
    EXPECT_EQ(tabStop(window->lblDataType), labelStop) << "a control without a stop gets none";

    (void)window->TabStrip2->select(2);
    window->txtName->selectAll();
    window->txtDescrAOI->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tabStop(window->txtName));
    EXPECT_FALSE(window->txtName->hasSelectedText()) << "selections go with the stops";
    QTest::keyClick(window->txtDescrAOI, Qt::Key_Tab);
    EXPECT_TRUE(window->txtDescrAOI->hasFocus());
    window->txtName->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabStop(window->cmdOK));
    EXPECT_TRUE(tabStop(window->txtName));
}

// Widening the dialog widens both pages to its width less 18 and the grid
// to the page's width less 42; the height stays.
TEST_F(PropsWindowTest, ResizeWidensThePagesAndTheGrid)
{
    EXPECT_EQ(window->picAOI1->width(), window->width() - 18);
    window->resize(900, 390);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->picAOI1->width(), 882);
    EXPECT_EQ(window->picAOI0->width(), 882);
    EXPECT_EQ(grid().width(), 840);
    window->resize(900, 600);
    EXPECT_EQ(window->height(), 390);
}

} // namespace

namespace {

void moveHeld(QWidget *viewport, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

bool isRowArrow(const QCursor &c)
{
    return c.shape() == Qt::BitmapCursor && c.hotSpot() == QPoint(21, 14);
}

// The pointers of the row-header column: the row arrow over it, carried by
// a range selection; a block dragged shows the carrier's outline over the
// grid and the no-drop pointer on every control outside it, which the
// controls keep after a release off the grid until a block drag comes over
// the grid again; the block moves no row.
TEST_F(PropsWindowTest, RowDragPointersAndTheBlockDrag)
{
    QWidget *view = grid().viewport();
    QMouseEvent hover(QEvent::MouseMove, QPointF(cellPoint(3, 0)), view->mapToGlobal(QPointF(cellPoint(3, 0))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &hover);
    EXPECT_TRUE(isRowArrow(view->cursor())) << "over the row headers";
    QMouseEvent elsewhere(QEvent::MouseMove, QPointF(cellPoint(3, col::Name)),
                          view->mapToGlobal(QPointF(cellPoint(3, col::Name))), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(view, &elsewhere);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    QTest::mousePress(view, Qt::LeftButton, {}, cellPoint(5, 0));
    EXPECT_TRUE(isRowArrow(view->cursor())) << "a range selection carries the row arrow";
    moveHeld(view, cellPoint(2, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, cellPoint(2, 0));
    ASSERT_TRUE(window->model().highlight.BlockSelected);
    EXPECT_FALSE(isRowArrow(view->cursor()));
    QStringList order;
    for (int r = 1; r < grid().Rows(); ++r)
        order << grid().TextMatrix(r, col::Name);

    const QPoint pressAt = cellPoint(3, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, pressAt);
    ASSERT_TRUE(window->model().highlight.BlockDragging) << "a press inside the block drags it";
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    const QPoint over = cellPoint(7, 0);
    moveHeld(view, over);
    {
        // The dialog as the student sees it: the carrier's outline pointer at the mouse.
        QPixmap picture = window->grab();
        QPainter painter(&picture);
        painter.drawPixmap(view->mapTo(window.get(), over) - view->cursor().hotSpot(), view->cursor().pixmap());
        painter.end();
        EXPECT_TRUE(picture.save(QDir::current().filePath("aoi-properties-block-drag.png")));
    }
    const QPoint outside(view->width() / 2, view->height() + 40); // over the defaults buttons
    moveHeld(view, outside);
    for (QWidget *w : std::vector<QWidget *>{window->cmdIID, window->cmdOK, window->chkSort, view})
        EXPECT_EQ(w->cursor().shape(), Qt::ForbiddenCursor) << w->objectName().toStdString();
    moveHeld(view, over);
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ArrowCursor) << "back over the grid";
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    moveHeld(view, outside);
    QTest::mouseRelease(view, Qt::LeftButton, {}, outside);
    EXPECT_FALSE(window->model().highlight.BlockDragging);
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ForbiddenCursor) << "kept after the release";
    EXPECT_EQ(window->cmdIID->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the form itself is no control";
    EXPECT_TRUE(window->model().highlight.BlockSelected) << "the block stays selected";
    QTest::mousePress(view, Qt::LeftButton, {}, pressAt);
    ASSERT_TRUE(window->model().highlight.BlockDragging);
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ForbiddenCursor) << "until the drag comes over the grid";
    moveHeld(view, over);
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window->cmdIID->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(view, Qt::LeftButton, {}, over);
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ArrowCursor) << "a release on the grid keeps none";
    for (int r = 1; r < grid().Rows(); ++r)
        EXPECT_EQ(grid().TextMatrix(r, col::Name), order[r - 1]) << "no row moved";
    EXPECT_EQ(backAt(4, col::Description), kHighlight);
}

// Presses, moves and releases as the window system delivers them: to the
// widget under the pointer, or to the one that holds the press.
class PropsWindowPointerTest : public PropsWindowTest {
protected:
    QPoint inWindow(QWidget *on, QPoint at) { return on->mapTo(window.get(), at); }
    void press(QWidget *on, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(window->windowHandle(), button, {}, inWindow(on, at));
    }
    void move(QWidget *on, QPoint at) { QTest::mouseMove(window->windowHandle(), inWindow(on, at)); }
    void release(QWidget *on, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(window->windowHandle(), button, {}, inWindow(on, at));
    }
    QLabel *shownOverlay()
    {
        for (QLabel *o : window->overlays)
            if (o->isVisible())
                return o;
        return nullptr;
    }
    QWidget *view() { return grid().viewport(); }
};

// The dark overlay on the current row's marker takes the press that begins
// a range selection (row 1 carries it as the dialog opens); the range then
// follows the pointer over the rows and the release leaves the block, its
// far row current. The right button's release clears the selection again.
TEST_F(PropsWindowPointerTest, ARangeBegunOnTheCurrentRowsOverlayFollowsThePointer)
{
    QLabel *overlay = shownOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(grid().Row(), 1);
    const GridHighlight &h = window->model().highlight;
    press(overlay, overlay->rect().center());
    EXPECT_TRUE(h.SelectStarted);
    EXPECT_EQ(shownOverlay(), nullptr);
    for (int r : {2, 3, 4})
        move(view(), cellPoint(r, col::Name));
    EXPECT_TRUE(h.DragRowChanged);
    EXPECT_EQ(h.RangeEnd, 4) << "the range follows the pointer";
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(h.rowHighlighted(r), r <= 4) << r;
    release(view(), cellPoint(4, col::Name));
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_FALSE(h.Selecting);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), col::Marker);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(backAt(r, col::Description) == kHighlight, r <= 4) << r;
    save("aoi-properties-overlay-range.png");

    click(6, col::Description); // clears the block; row 6 is current
    overlay = shownOverlay();
    ASSERT_NE(overlay, nullptr);
    press(overlay, overlay->rect().center(), Qt::RightButton);
    EXPECT_TRUE(h.SelectStarted);
    release(overlay, overlay->rect().center(), Qt::RightButton);
    EXPECT_FALSE(h.anyHighlight());
    EXPECT_FALSE(h.Selecting);
    EXPECT_EQ(grid().Col(), col::Marker);
}

// A release off the grid, where nothing takes a drop, leaves the range
// selection running with what it reached; a press on one of its markers
// takes it up again from there, a press on another row's marker leaves it.
TEST_F(PropsWindowPointerTest, ASelectionReleasedOffTheGridKeepsRunning)
{
    QLabel *overlay = shownOverlay();
    ASSERT_NE(overlay, nullptr);
    const GridHighlight &h = window->model().highlight;
    press(overlay, overlay->rect().center());
    move(view(), cellPoint(3, col::Name));
    const QPoint buttons = window->cmdIID->rect().center();
    move(window->cmdIID, buttons);
    EXPECT_EQ(h.RangeEnd, 3) << "off the grid the range stays";
    EXPECT_EQ(window->cmdOK->cursor().shape(), Qt::ForbiddenCursor);
    release(window->cmdIID, buttons);
    EXPECT_TRUE(h.Selecting);
    EXPECT_FALSE(h.BlockSelected);
    EXPECT_FALSE(h.RangeHeld);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(window->cmdIID->cursor().shape(), Qt::ForbiddenCursor);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(h.rowHighlighted(r), r <= 3) << r;
    move(view(), cellPoint(6, col::Name)); // no button held: nothing follows
    EXPECT_EQ(h.RangeEnd, 3);

    press(view(), cellPoint(6, col::Marker));
    move(view(), cellPoint(7, col::Marker));
    release(view(), cellPoint(7, col::Marker));
    EXPECT_TRUE(h.Selecting) << "a press beside the range leaves it";
    EXPECT_EQ(h.RangeEnd, 3);
    EXPECT_FALSE(h.rowHighlighted(6));

    press(view(), cellPoint(2, col::Marker));
    EXPECT_TRUE(h.RangeHeld);
    EXPECT_EQ(view()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(isRowArrow(view()->cursor())) << "taken up again, it carries the carrier's outline";
    move(view(), cellPoint(5, col::Marker));
    release(view(), cellPoint(5, col::Marker));
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_FALSE(h.Selecting);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(backAt(r, col::Description) == kHighlight, r >= 2 && r <= 5) << r;
}

} // namespace

namespace {

// Characters typed on the grid itself, with a column highlighted and the
// Speed value (a white cell) current: the value's own punctuation and the
// grid's editing keys leave the highlight alone; any other character
// clears it first; only a letter, a digit or "_" on a white cell marks the
// change, and only on the Value column does it open the editor.
TEST_F(PropsWindowTest, CharactersTypedOnTheGridAndWhatTheyLeave)
{
    const int speed = row("Speed");
    struct Case {
        const char *typed;
        const char *row;
        int column;
        bool highlightStays;
    };
    const Case cases[] = {
        {".", "Speed", col::Value, true},     {"#", "Speed", col::Value, true},
        {"$", "Speed", col::Value, true},     {"%", "Speed", col::Value, true},
        {"&", "Speed", col::Value, true},     {"'", "Speed", col::Value, true},
        {"(", "Speed", col::Value, true},     {"-", "Speed", col::Value, false},
        {" ", "Speed", col::Value, false},    {"+", "Speed", col::Value, false},
        {"a", "Speed", col::Name, false},     {"7", "Speed", col::DataType, false},
        {"a", "Speed", col::Marker, false},   {"b", "Speed", col::Argument, false},
        {"5", "Tmr", col::Value, false},      {"x", "Spare", col::Value, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" on " + c.row + " in column " + std::to_string(c.column));
        press(0, col::Description);
        QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::Description));
        ASSERT_TRUE(window->model().highlight.ColHighlighted);
        grid().setFocus();
        grid().setRow(row(c.row));
        grid().setCol(c.column);
        QTest::keyClicks(&grid(), c.typed);
        EXPECT_EQ(window->model().highlight.ColHighlighted, c.highlightStays);
        EXPECT_FALSE(window->txtDefaultPar->isVisible());
        EXPECT_FALSE(window->cmdApply->isEnabled());
        EXPECT_EQ(grid().TextMatrix(row(c.row), col::Marker), "");
        EXPECT_FALSE(window->windowTitle().endsWith("*"));
        EXPECT_EQ(grid().TextMatrix(speed, col::Value), "12");
    }

    // A letter on the white value marks it once and starts the entry.
    grid().setRow(speed);
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "x");
    EXPECT_FALSE(window->model().highlight.anyHighlight());
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    EXPECT_EQ(window->txtDefaultPar->text(), "x");
    EXPECT_EQ(window->txtDefaultPar->cursorPosition(), 1);
    EXPECT_EQ(grid().TextMatrix(speed, col::Marker), "*");
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)*");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Escape);
    window->txtDefaultPar->hide();
    grid().setFocus();
    grid().setRow(speed);
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "9");
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)*"); // one star only
}

// Tab walks columns 2 to 6 (from the marker or Vis column through Vis
// first), wrapping onto the next or previous row; Enter moves one row
// down, never past the last.
TEST_F(PropsWindowTest, TabAndEnterMoveTheCurrentCell)
{
    const int last = grid().Rows() - 1;
    ASSERT_GT(grid().Rows(), 9);
    struct Case {
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int wantRow, wantColumn;
    };
    const Case cases[] = {
        {3, col::Marker, Qt::Key_Tab, {}, 3, col::Vis},
        {3, col::Vis, Qt::Key_Tab, {}, 3, col::Name},
        {3, col::Value, Qt::Key_Tab, {}, 3, col::DataType},
        {3, col::Description, Qt::Key_Tab, {}, 4, col::Name},
        {3, col::Value, Qt::Key_Backtab, Qt::ShiftModifier, 3, col::Argument},
        {3, col::Name, Qt::Key_Backtab, Qt::ShiftModifier, 2, col::Description},
        {1, col::Name, Qt::Key_Backtab, Qt::ShiftModifier, last, col::Description},
        {last, col::Description, Qt::Key_Tab, {}, 1, col::Name},
        {3, col::Value, Qt::Key_Return, {}, 4, col::Value},
        {last, col::Value, Qt::Key_Return, {}, last, col::Value},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("from row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        grid().setFocus();
        grid().setTopRow(1);
        grid().setRow(c.row);
        grid().setCol(c.column);
        QTest::keyClick(&grid(), c.key, c.mods);
        EXPECT_EQ(grid().Row(), c.wantRow);
        EXPECT_EQ(grid().Col(), c.wantColumn);
        EXPECT_TRUE(grid().hasFocus());
        EXPECT_FALSE(window->txtDefaultPar->isVisible());
    }
    // Shift+Tab from the top scrolls the grid as far towards the last row
    // as it goes.
    grid().setTopRow(last);
    const int lowest = grid().TopRow();
    ASSERT_GT(lowest, 1);
    grid().setTopRow(1);
    grid().setRow(1);
    grid().setCol(col::Name);
    QTest::keyClick(&grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid().TopRow(), lowest);
}

// The right button: on a value it opens neither the editor nor a menu; on
// a column header it makes the header current and shows the column menu;
// the corner cell has none; on a row's marker it selects the row, which
// Shift with a press three rows below extends to four rows.
TEST_F(PropsWindowTest, RightClicksOnValuesHeadersAndRowMarkers)
{
    platform::ScriptedPopupPresenter menus;
    const int speed = row("Speed");
    click(speed, col::Value, -1, Qt::RightButton);
    EXPECT_FALSE(window->txtDefaultPar->isVisible());
    EXPECT_FALSE(window->txtDefaultPar->isEnabled());
    EXPECT_TRUE(menus.shown().empty());
    click(speed, col::Value);
    ASSERT_TRUE(window->txtDefaultPar->isVisible());
    EXPECT_TRUE(window->txtDefaultPar->isEnabled());
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Return);

    click(0, 0, -1, Qt::RightButton);
    EXPECT_TRUE(menus.shown().empty());
    click(0, col::Argument, -1, Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 1U);
    EXPECT_EQ(menus.shown()[0].menu, "menu_AOITopPar");
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(grid().Col(), col::Argument);

    // A left press on a header makes it current; on the corner the whole
    // grid is highlighted and the last row's marker is current (the click
    // that follows moves every current cell to the Name column).
    press(0, col::DataType);
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(grid().Col(), col::DataType);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, col::DataType));
    press(0, 0);
    EXPECT_TRUE(window->model().highlight.AllSelected);
    EXPECT_EQ(grid().Row(), grid().Rows() - 1);
    EXPECT_EQ(grid().Col(), col::Marker);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, cellPoint(0, 0));

    const GridHighlight &h = window->model().highlight;
    click(3, col::Marker, -1, Qt::RightButton);
    EXPECT_FALSE(h.AllSelected);
    EXPECT_TRUE(h.SelectStarted);
    EXPECT_EQ(h.AnchorRow, 3);
    EXPECT_EQ(backAt(3, col::Description), kHighlight);
    EXPECT_EQ(backAt(4, col::Description), kGrey);
    EXPECT_TRUE(menus.shown().size() == 1U);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, cellPoint(6, col::Marker));
    EXPECT_TRUE(h.BlockSelected);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(backAt(r, col::Description) == kHighlight, r >= 3 && r <= 6) << r;
    EXPECT_EQ(h.AnchorRow, 6);
    EXPECT_EQ(backAt(6, col::Name), kLightGrey);
    EXPECT_EQ(backAt(3, col::Name), kHighlight);
    // A right click inside the block keeps it; one outside starts afresh.
    click(4, col::Marker, -1, Qt::RightButton);
    EXPECT_TRUE(h.BlockSelected);
    EXPECT_EQ(backAt(5, col::Description), kHighlight);
    click(9, col::Marker, -1, Qt::RightButton);
    EXPECT_EQ(backAt(5, col::Description), kGrey);
    EXPECT_EQ(backAt(9, col::Description), kHighlight);
}

} // namespace

namespace {

// The defaults buttons as the student presses them. The definition's
// defaults mark nothing, so Cancel closes without a question, and the next
// window of the call opens on them again until Insert Instruction Defaults
// is pressed; a value typed before an Insert goes, the caption's star and
// Apply stay.
TEST_F(PropsWindowTest, DefinitionDefaultsStayChosenFromOneOpeningToTheNext)
{
    auto reopen = [&] {
        window = std::make_unique<frmAOIP>(sim, nullptr);
        window->PrepareAOI(opening());
        window->show();
        QCoreApplication::processEvents();
    };
    const int speed = row("Speed");
    QTest::mouseClick(window->cmdIDD, Qt::LeftButton);
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "99");
    EXPECT_EQ(grid().TextMatrix(speed, col::Marker), "");
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)");
    EXPECT_FALSE(window->cmdApply->isEnabled());
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    reopen();
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "99");
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)");
    EXPECT_FALSE(window->cmdApply->isEnabled());
    const int small = row("Small");
    grid().setFocus();
    grid().setRow(small);
    grid().setCol(col::Value);
    QTest::keyClicks(&grid(), "9");
    QTest::keyClick(window->txtDefaultPar, Qt::Key_Return);
    ASSERT_EQ(grid().TextMatrix(small, col::Marker), "*");
    QTest::mouseClick(window->cmdIID, Qt::LeftButton);
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "12");
    EXPECT_EQ(grid().TextMatrix(small, col::Value), "5");
    EXPECT_EQ(grid().TextMatrix(small, col::Marker), "");
    EXPECT_EQ(window->windowTitle(), "Valve Properties - V1 (Rung 3)*");
    EXPECT_TRUE(window->cmdApply->isEnabled());
    boxes.expectBox("Varnholt", "Would you like to apply modifications?", platform::MsgAnswer::No);
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    reopen();
    EXPECT_EQ(grid().TextMatrix(speed, col::Value), "12");
    boxes.verifyAllShown();
}

// A name too long for any tag is told as the student leaves the name box
// for Cancel; with no value typed the dialog then closes without asking
// about modifications, and the tag keeps its name.
TEST_F(PropsWindowTest, ARefusedNameAndCancelCloseWithoutAQuestion)
{
    QApplication::setActiveWindow(window.get());
    (void)window->TabStrip2->select(2);
    window->txtName->setFocus();
    window->txtName->selectAll();
    QTest::keyClicks(window->txtName, QString(45, u'a'));
    boxes.expectBox("Varnholt", "Failed to modify the properties for the tag 'V1'. Tag name is invalid. More than "
                                "40 characters.");
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    boxes.verifyAllShown();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(0, "V1"), "");
}

} // namespace
