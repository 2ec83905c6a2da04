// The operand picker window: what each opener's box holds after the
// student's keys and presses, the filters and pane driving the grid, and
// the screenshot.

#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"

#include "platform/controls/flexgrid.h"
#include "platform/images/images.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/windows/tagfilter/showdlg.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using aoibrowser::col::Name;

// One definition, Valve, with four parameters and one local tag. The row counts in the tests rest
// on these five members: a grid with all sections shown has 1 header + 5 rows = 6. Adding a member
// here shifts those counts and the row offsets.
void addTables(TypeTables &t)
{
    // The blank row left at index 0 of each table puts Valve and its members from index 1 on.
    t.AOIDefns.resize(1);
    t.AOIPars.resize(1);
    t.AOITags.resize(1);
    AOIDefnRow d{};
    d[defnfield::Name] = QStringLiteral("Valve");
    t.AOIDefns.push_back(d);
    // Dimensions are sizes separated by spaces, the empty string for a tag that is no array. The
    // owner is fixed to Valve, which ties the parameter to the definition pushed above.
    auto par = [&](const char *name, const char *type, const char *usage, const char *dims, const char *descr) {
        AOIParRow p{};
        p[parfield::Owner] = QStringLiteral("Valve");
        p[parfield::Name] = QString::fromLatin1(name);
        p[parfield::DataType] = QString::fromLatin1(type);
        p[parfield::Description] = QString::fromLatin1(descr);
        p[parfield::Dimensions] = QString::fromLatin1(dims);
        p[parfield::Usage] = QString::fromLatin1(usage);
        t.AOIPars.push_back(p);
    };
    // The push order is not the order in the grid: the tests step from Count with one Down to
    // Delays, though Delays is pushed before Count.
    par("Open", "BOOL", "Input", "", "open command");
    par("Position", "REAL", "Output", "", "valve position");
    par("Delays", "TIMER", "InOut", "3", "stroke timers");
    par("Count", "DINT", "Output", "", "strokes");
    // The local tag goes into a table of its own and carries no usage. The Locals button is what
    // hides it.
    AOITagRow l{};
    l[aoitagfield::Owner] = QStringLiteral("Valve");
    l[aoitagfield::Name] = QStringLiteral("Steps");
    l[aoitagfield::DataType] = QStringLiteral("CONTROL");
    l[aoitagfield::Description] = QStringLiteral("sequence");
    t.AOITags.push_back(l);
}

// The three boxes a choice could reach: the operand box, the expression
// box and the cross reference window's scope and reloads.
class FrmAOITgTest : public ::testing::Test {
protected:
    // The boxes already exist when this body runs, since their member initializers create them.
    // The owner is shown because a child widget counts as visible only when its window is, and one
    // test relies on the operand box being really hidden later.
    FrmAOITgTest()
    {
        addTables(sim.Types);
        auto *layout = new QVBoxLayout(&owner);
        layout->addWidget(operand);
        layout->addWidget(expression);
        operand->setText(QStringLiteral("Ope"));
        expression->setPlainText(QStringLiteral("A+"));
        owner.show();
    }

    enum class Opener { OperandBox, Expression, CrossRef };

    // Builds the receiver that decides where a choice lands. The scope text for the cross
    // reference is padded with blanks on purpose: the cases expect "Valve" without them in
    // mainScope. The lambdas write into the fixture, so a receiver must not be called after the
    // fixture is gone.
    BrowserReceiver receiverFor(Opener o)
    {
        switch (o) {
        case Opener::OperandBox: return operandBoxReceiver(operand);
        case Opener::Expression: return expressionReceiver(expression);
        case Opener::CrossRef:
            return crossRefBrowserReceiver(&owner, {[] { return QStringLiteral("  Valve "); },
                                                    [this](const QString &s) { mainScope = s; },
                                                    [this](const QString &) { ++reloads; }});
        }
        // Each enumerator returns inside the switch; this line covers the path the compiler still
        // sees behind it.
        return {};
    }

    // The window is kept under its name in forms. Once a test has called deleteUnloaded() for a
    // closed window, the reference is stale, so the loops take a new one on each pass.
    frmAOITg &open(Opener o)
    {
        return openAOITagBrowser(forms, sim, &owner, QStringLiteral("Valve"), receiverFor(o));
    }

    // Events are run first so that a closing or showing still in the queue has taken effect. A
    // window missing from the registry and one that is merely hidden both count as not shown.
    bool browserShown()
    {
        QCoreApplication::processEvents();
        QWidget *w = forms.find(kAOITagBrowserName);
        return w && w->isVisible();
    }

    // Starts at row 1 to skip the header, and trims because names are indented by level, such as
    // eight blanks before Delays[2]. The result -1 means the row is not listed, which the tests
    // use to prove that a filter hid it. An index holds until the next refill, opening or closing
    // above it.
    int rowNamed(frmAOITg &w, const QString &name)
    {
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
            if (w.MSFlexGrid1->TextMatrix(r, Name).trimmed() == name)
                return r;
        return -1;
    }

    // A press on a row's Name cell, on its picture or on its text.
    void press(frmAOITg &w, int row, bool onPicture, bool twice = false)
    {
        // Row positions are in twips, the mouse wants pixels. Subtracting the top row's position
        // takes out the scrolling, and the position of row 1 adds the header back. With, say, 240
        // twips a row and 15 twips a pixel, row 3 under top row 1 gives 720 / 15 + 8 = 56; under
        // top row 3 it gives 240 / 15 + 8 = 24. The row must be listed and scrolled into view.
        platform::FlexGrid &g = *w.MSFlexGrid1;
        const int t = platform::FlexGrid::TwipsPerPixel;
        const int y = (g.RowPos(row) - g.RowPos(g.TopRow()) + g.RowPos(1)) / t + g.RowHeight(row) / t / 2;
        // The picture belongs to the row and its width can differ, so the border between picture
        // and text is worked out per press. Three pixels left of it hits the picture, forty right
        // of it the text.
        const int pictureEnd = g.ColPos(Name) / t + platform::images::picture(w.browser().row(row)->picture).width();
        const QPoint at(onPicture ? pictureEnd - 3 : pictureEnd + 40, y);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        // The plain press goes first, so the row is already picked when the double click arrives.
        if (twice)
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    }

    // Members are destroyed in reverse order, so the scripted dialogs and the simulator outlive
    // the registry and the widgets declared below them.
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    // Must stay above the two boxes, whose initializers take it as their parent. It also deletes
    // them.
    QWidget owner;
    QLineEdit *operand = new QLineEdit(&owner);
    QPlainTextEdit *expression = new QPlainTextEdit(&owner);
    QString mainScope = QStringLiteral("MainProgram");
    // Counts calls of the cross reference receiver's reload callback; a choice there must cause
    // exactly one.
    int reloads = 0;
};

// Each case states all three destinations, not just the opener's own, so a choice that leaks into
// another box fails as well. The window is opened anew for each case.
TEST_F(FrmAOITgTest, EachReceiverGetsOnlyItsOwnChoice)
{
    enum class Act { Enter, DoubleClick, Escape, HeaderEnter, MoveThenEscape, MoveThenEnter };
    struct Case {
        const char *what;
        Opener opener;
        Act act;
        QString operand, expression, scope;
        int reloads;
        bool closed;
    };
    // The operand box follows the current row, so Escape after a move to Delays leaves "Delays" in
    // it. The expression changes on acceptance alone: "A+" becomes "A+Count". The cross reference
    // takes the definition as scope, not the row's name, and reloads once. Return on the header
    // chooses nothing and leaves the window open.
    const std::vector<Case> cases{
        {"operand box, Enter", Opener::OperandBox, Act::Enter, "Count", "A+", "MainProgram", 0, true},
        {"operand box, double click", Opener::OperandBox, Act::DoubleClick, "Count", "A+", "MainProgram", 0, true},
        {"operand box, Escape keeps the last row shown", Opener::OperandBox, Act::MoveThenEscape, "Delays", "A+",
         "MainProgram", 0, true},
        {"operand box, Escape at once", Opener::OperandBox, Act::Escape, "Ope", "A+", "MainProgram", 0, true},
        {"operand box, header row", Opener::OperandBox, Act::HeaderEnter, "Ope", "A+", "MainProgram", 0, false},
        {"operand box, Down then Enter", Opener::OperandBox, Act::MoveThenEnter, "Delays", "A+", "MainProgram", 0,
         true},
        {"expression, Enter", Opener::Expression, Act::Enter, "Ope", "A+Count", "MainProgram", 0, true},
        {"expression, double click", Opener::Expression, Act::DoubleClick, "Ope", "A+Count", "MainProgram", 0, true},
        {"expression, Escape", Opener::Expression, Act::Escape, "Ope", "A+", "MainProgram", 0, true},
        {"expression, moves preview nothing", Opener::Expression, Act::MoveThenEscape, "Ope", "A+", "MainProgram", 0,
         true},
        {"cross reference, Enter", Opener::CrossRef, Act::Enter, "Ope", "A+", "Valve", 1, true},
        {"cross reference, double click", Opener::CrossRef, Act::DoubleClick, "Ope", "A+", "Valve", 1, true},
        {"cross reference, Escape", Opener::CrossRef, Act::Escape, "Ope", "A+", "MainProgram", 0, true},
        {"cross reference, header row", Opener::CrossRef, Act::HeaderEnter, "Ope", "A+", "MainProgram", 0, false},
        {"cross reference, moves", Opener::CrossRef, Act::MoveThenEscape, "Ope", "A+", "MainProgram", 0, true},
    };
    for (const Case &c : cases) {
        // All cases share one fixture, so what the last one wrote is put back. "before" is a
        // marker: finding it afterwards proves that ClickedOnName2 was not written.
        operand->setText(QStringLiteral("Ope"));
        expression->setPlainText(QStringLiteral("A+"));
        mainScope = QStringLiteral("MainProgram");
        reloads = 0;
        sim.LadderLine.ClickedOnName2 = QStringLiteral("before");
        frmAOITg &w = open(c.opener);
        platform::FlexGrid &g = *w.MSFlexGrid1;
        // Escape or Return pressed at once therefore meets row 0, which names no tag, and the box
        // keeps "Ope".
        ASSERT_EQ(g.Row(), 0) << c.what << ": the header is current after the fill";
        const int count = rowNamed(w, "Count");
        switch (c.act) {
        case Act::Enter:
            g.setRow(count);
            QTest::keyClick(&g, Qt::Key_Return);
            break;
        case Act::DoubleClick: press(w, count, false, true); break;
        case Act::Escape: QTest::keyClick(&g, Qt::Key_Escape); break;
        case Act::HeaderEnter: QTest::keyClick(&g, Qt::Key_Return); break;
        case Act::MoveThenEscape:
            g.setRow(count);
            QTest::keyClick(&g, Qt::Key_Down);
            // Checked ahead of Escape, so that the text is known to come from the move and not
            // from the closing.
            if (c.opener == Opener::OperandBox) {
                EXPECT_EQ(operand->text(), "Delays") << c.what << ": the box previews the row";
            }
            QTest::keyClick(&g, Qt::Key_Escape);
            break;
        case Act::MoveThenEnter:
            g.setRow(count);
            QTest::keyClick(&g, Qt::Key_Down);
            QTest::keyClick(&g, Qt::Key_Return);
            break;
        }
        EXPECT_EQ(operand->text(), c.operand) << c.what;
        EXPECT_EQ(expression->toPlainText(), c.expression) << c.what;
        EXPECT_EQ(mainScope, c.scope) << c.what;
        EXPECT_EQ(reloads, c.reloads) << c.what;
        EXPECT_EQ(browserShown(), !c.closed) << c.what;
        // A preview is no choice: after MoveThenEscape the operand box reads "Delays" while
        // ClickedOnName2 still holds "before".
        const bool chose = c.act == Act::Enter || c.act == Act::DoubleClick || c.act == Act::MoveThenEnter;
        EXPECT_EQ(sim.LadderLine.ClickedOnName2, chose ? (c.act == Act::MoveThenEnter ? "Delays" : "Count") : "before")
            << c.what;
        // The header cases leave the window open, so it is closed here for all of them; clearing
        // the registry then lets the next case start with a new window.
        closeAOITagBrowser(forms);
        forms.deleteUnloaded();
    }
}

TEST_F(FrmAOITgTest, EscapeInThePaneOrTheFilterBoxClosesTheBrowser)
{
    for (const char *where : {"TreeView1", "cmbFilter"}) {
        operand->setText(QStringLiteral("Ope"));
        frmAOITg &w = open(Opener::OperandBox);
        // Setting the row from code previews it just as a key does, so no key is needed to fill
        // the box.
        w.MSFlexGrid1->setRow(rowNamed(w, "Count"));
        EXPECT_EQ(operand->text(), "Count");
        // The child is found by its object name, so the strings in the loop must match the names
        // set on the widgets. The key goes to that child and not to the grid, which has its own
        // handling tested above.
        QTest::keyClick(w.findChild<QWidget *>(QString::fromLatin1(where)), Qt::Key_Escape);
        EXPECT_FALSE(browserShown()) << where;
        EXPECT_EQ(operand->text(), "Count") << where << ": the last row shown stays";
        forms.deleteUnloaded();
    }
}

// A row picked with the mouse shows in the operand box; the student then
// accepts the operand in the box itself, and the ladder hides the box. The
// browser goes with it instead of standing over the ladder until the next
// press there. The other boxes' browsers do not watch the operand box.
TEST_F(FrmAOITgTest, TheOperandBoxAcceptedClosesTheBrowser)
{
    // The expression pass is the counter-check: the same steps on the operand box must leave its
    // browser open.
    for (const Opener opener : {Opener::OperandBox, Opener::Expression}) {
        const bool operandBox = opener == Opener::OperandBox;
        SCOPED_TRACE(operandBox ? "operand box" : "expression");
        operand->setText(QStringLiteral("Ope"));
        // The pass before ends with the box hidden, and hiding a hidden widget again would send no
        // hide event.
        operand->show();
        frmAOITg &w = open(opener);
        press(w, rowNamed(w, "Count"), false);
        ASSERT_TRUE(browserShown()) << "a single press only picks the row";
        if (operandBox) {
            EXPECT_EQ(operand->text(), "Count");
        }
        // End changes no text; it stands for the student working in the box itself. Focus and key
        // alone are not the acceptance: the hide() after them stands for the ladder taking the box
        // away, and that is what closes the browser.
        operand->setFocus();
        QTest::keyClick(operand, Qt::Key_End);
        operand->hide();
        EXPECT_EQ(browserShown(), !operandBox);
        EXPECT_EQ(operand->text(), operandBox ? "Count" : "Ope") << "the accepted text stays";
        closeAOITagBrowser(forms);
        forms.deleteUnloaded();
    }
    operand->show();
}

// The box is deleted while the browser is open and its receiver still refers to it. Both the
// preview caused by setRow and the choice by Return then have no target; the window must still
// close and ClickedOnName2 must still be written.
TEST_F(FrmAOITgTest, AChoiceForAGoneBoxReachesNothing)
{
    auto *box = new QLineEdit(&owner);
    frmAOITg &w = openAOITagBrowser(forms, sim, &owner, QStringLiteral("Valve"), operandBoxReceiver(box));
    delete box;
    w.MSFlexGrid1->setRow(rowNamed(w, "Count"));
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Return);
    EXPECT_FALSE(browserShown());
    EXPECT_EQ(sim.LadderLine.ClickedOnName2, "Count");
}

TEST_F(FrmAOITgTest, SectionsShowFilterAndPaneRefillTheGrid)
{
    frmAOITg &w = open(Opener::OperandBox);
    platform::FlexGrid &g = *w.MSFlexGrid1;
    // The header, the four parameters and the one local tag.
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_FALSE(w.cmdClear->isEnabled());

    // The owner's menu key Alt+I stays with the owner's own window.
    int menuOpened = 0;
    // An action's shortcut works by default while its own window is active. The browser is made
    // active below, so a count above 0 would mean that the key got through to the owner.
    auto *menuKey = new QAction(&owner);
    menuKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    owner.addAction(menuKey);
    QObject::connect(menuKey, &QAction::triggered, [&menuOpened] { ++menuOpened; });
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&g, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(rowNamed(w, "Open"), -1) << "Alt+I hides the inputs";
    EXPECT_EQ(menuOpened, 0) << "and opens no menu of the main window";
    EXPECT_FALSE(w.sectionButtons[0]->isChecked());
    // Index 3 is the Locals button, index 0 the one for inputs. Locals stay hidden for the rest of
    // this test.
    w.sectionButtons[3]->click();
    EXPECT_EQ(rowNamed(w, "Steps"), -1) << "the raised Locals button hides the locals";
    QTest::keyClick(&g, Qt::Key_I, Qt::AltModifier);
    EXPECT_GT(rowNamed(w, "Open"), 0);

    // "Can Be Forced" chosen from the widened window's list: the caption and
    // Clear Filter change, the rows stay until the next fill narrows them.
    const int rows = g.Rows();
    // Five rows at this point: the header and Count, Delays, Open and Position. Without some row
    // besides the header, the narrowing to 1 further down would prove nothing.
    ASSERT_GT(rows, 1);
    QTest::mouseClick(w.cmdRight, Qt::LeftButton);
    w.cmbFilter->setFocus();
    // End selects the last entry of the list, so the test relies on "Can Be Forced" standing last.
    QTest::keyClick(w.cmbFilter, Qt::Key_End);
    EXPECT_EQ(w.cmbFilter->currentText(), "Can Be Forced");
    EXPECT_EQ(w.lblShow2->text(), "Can Be Forced");
    EXPECT_TRUE(w.cmdClear->isEnabled());
    EXPECT_EQ(g.Rows(), rows) << "the choice alone refills nothing";
    // Hiding and showing the outputs again leaves the section marks as they were but forces a
    // fill. The change in rows can then come from the filter alone.
    QTest::keyClick(&g, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(&g, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(g.Rows(), 1) << "the next fill lists no Local: rows";
    QTest::mouseClick(w.cmdClear, Qt::LeftButton);
    EXPECT_EQ(w.lblShow2->text(), "Show All");
    EXPECT_EQ(w.cmbFilter->currentText(), "<all>");
    EXPECT_FALSE(w.cmdClear->isEnabled());
    EXPECT_EQ(g.Rows(), 1) << "with no type marked, Clear Filter refills nothing";
    QTest::keyClick(&g, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(&g, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(g.Rows(), rows) << "the next fill lists every row again";

    // A picture click on the closed "Predefined" marks its eight types.
    w.TreeView1->pictureClick(FilterCategory::Predefined);
    // The types are in alphabetical order below the category's node: Start is the category itself,
    // Start + 1 is BOOL, Start + 4 is DINT and Start + 8 is TIMER.
    EXPECT_EQ(w.browser().AOIDTString(), "BOOL, CONTROL, COUNTER, DINT, INT, REAL, SINT, TIMER");
    EXPECT_TRUE(w.cmdClear->isEnabled());
    QTreeWidgetItem *dint = w.TreeView1->itemOfNode(w.browser().panel().category(FilterCategory::Predefined).Start + 4);
    ASSERT_EQ(dint->text(0), "DINT");
    w.TreeView1->itemOfNode(w.browser().panel().category(FilterCategory::Predefined).Start)->setExpanded(true);
    dint->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(rowNamed(w, "Count"), -1) << "DINT unticked";
    EXPECT_GT(rowNamed(w, "Delays"), 0) << "a TIMER array's base type is TIMER";
}

// Clear Filter after presses on the pane: a category's all-picture leaves
// it as it was, a box disables it only once no mark is left anywhere (a
// closed category's picture marks still narrow the rows).
TEST_F(FrmAOITgTest, ClearFilterFollowsThePicturesAndTheBoxes)
{
    frmAOITg &w = open(Opener::OperandBox);
    DataTypeTree &tree = *w.TreeView1;
    // Node numbers are taken from the panel at each call, so the lambda fits any category without
    // a stored item.
    const auto categoryItem = [&](FilterCategory c) {
        return tree.itemOfNode(w.browser().panel().category(c).Start);
    };
    // A real mouse press at the middle of the picture, in viewport coordinates, unlike the direct
    // pictureClick call in the test above. The category has to be in view.
    const auto picture = [&](FilterCategory c) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.pictureRect(categoryItem(c)).center());
    };
    ASSERT_FALSE(w.cmdClear->isEnabled());

    picture(FilterCategory::Predefined);
    EXPECT_FALSE(w.browser().AOIDTString().isEmpty());
    EXPECT_TRUE(w.cmdClear->isEnabled());
    // Marked types are lifted by Clear Filter at once.
    categoryItem(FilterCategory::Predefined)->setExpanded(true);
    QTreeWidgetItem *timer = tree.itemOfNode(w.browser().panel().category(FilterCategory::Predefined).Start + 8);
    ASSERT_EQ(timer->text(0), "TIMER");
    timer->setCheckState(0, Qt::Unchecked);
    // Shows that the remaining seven marks do narrow the rows, so that the return of Delays after
    // Clear Filter means something.
    ASSERT_EQ(rowNamed(w, "Delays"), -1);
    QTest::mouseClick(w.cmdClear, Qt::LeftButton);
    EXPECT_TRUE(w.browser().AOIDTString().isEmpty());
    EXPECT_GT(rowNamed(w, "Delays"), 0);
    // Clear Filter lifts marks and ticks nothing: TIMER was unticked before and stays so.
    EXPECT_EQ(timer->checkState(0), Qt::Unchecked);
    categoryItem(FilterCategory::Predefined)->setExpanded(false);
    picture(FilterCategory::Predefined);
    EXPECT_TRUE(w.cmdClear->isEnabled());
    // The second press on the same picture lifts the marks that the first one set.
    picture(FilterCategory::Predefined);
    EXPECT_TRUE(w.browser().AOIDTString().isEmpty());
    EXPECT_TRUE(w.cmdClear->isEnabled()) << "the all-picture leaves Clear Filter as it was";
    QTest::mouseClick(w.cmdClear, Qt::LeftButton);
    EXPECT_FALSE(w.cmdClear->isEnabled());

    // A closed category marked by its picture, then a box ticked and unticked.
    picture(FilterCategory::UserDefined);
    categoryItem(FilterCategory::Predefined)->setExpanded(true);
    QTreeWidgetItem *dint = tree.itemOfNode(w.browser().panel().category(FilterCategory::Predefined).Start + 4);
    ASSERT_EQ(dint->text(0), "DINT");
    // Ticking and unticking DINT leaves no mark in Predefined, so what keeps the button enabled
    // must come from the other category.
    dint->setCheckState(0, Qt::Checked);
    dint->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(w.cmdClear->isEnabled()) << "User-Defined's marks are still in force";
    // Its all-picture clears them: Clear Filter stays; a box that leaves no
    // mark then disables it.
    picture(FilterCategory::UserDefined);
    EXPECT_TRUE(w.cmdClear->isEnabled());
    // The same two steps now end with no mark in either category. The button is brought up to date
    // by a box, not by the picture, hence the extra tick.
    dint->setCheckState(0, Qt::Checked);
    dint->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(w.cmdClear->isEnabled());
}

TEST_F(FrmAOITgTest, PressesOpenRowsAndToggleColumns)
{
    frmAOITg &w = open(Opener::OperandBox);
    platform::FlexGrid &g = *w.MSFlexGrid1;
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), Name) << "a move from the header lands on the Name cell";
    EXPECT_EQ(g.LeftCol(), 0) << "and the grid keeps its first columns in view";
    // The header is row 0 and Count row 1, so Delays is row 2, with room for its elements after
    // it.
    const int delays = rowNamed(w, "Delays");
    press(w, delays, false);
    EXPECT_EQ(g.Rows(), 6) << "a press beside the picture only selects";
    EXPECT_EQ(operand->text(), "Delays");
    press(w, delays, true);
    // Three elements follow their array, so Delays[2] is at + 3. Column 5 holds the level and the
    // state: "1O" is an open row of level 1, "1C" a closed one.
    EXPECT_EQ(g.TextMatrix(delays + 3, Name), "        Delays[2]");
    EXPECT_EQ(g.TextMatrix(delays, 5), "1O");
    g.setRow(delays + 3);
    QTest::keyClick(&g, Qt::Key_Space);
    // The members of an opened element come right after it, PRE first, four blanks further in.
    EXPECT_EQ(g.TextMatrix(delays + 4, Name), "            Delays[2].PRE");

    // Entry 1 of the menu governs column 3: its width drops to 0 while column 2 keeps its own.
    w.mnuAOITg_Click(1);
    EXPECT_FALSE(w.mnuAOITg[1]->isChecked());
    EXPECT_EQ(g.ColWidth(2), 2565);
    EXPECT_EQ(g.ColWidth(3), 0);
    w.sectionClick(aoibrowser::Section::Outputs);
    EXPECT_EQ(g.ColWidth(3), 0) << "the widths follow the marks after a refill";
    // Without the outputs Count and Position, what remains is the header, Delays, Open and Steps.
    // Elements still open would make the count larger.
    EXPECT_EQ(g.Rows(), 4) << "and every row is closed again";
}

// The largest arrays a parameter or local tag is given open whole, by a
// press on the picture and by Space, within a moment; one element more is
// refused in a box that names the reason, and the row stays closed.
TEST_F(FrmAOITgTest, TheLargestArraysOpenWholeAndALargerOneIsSaid)
{
    // The rows are added to the simulator's tables ahead of open(), so that the first fill lists
    // them.
    auto par = [this](const char *name, const char *type, const char *dims) {
        AOIParRow p{};
        p[parfield::Owner] = QStringLiteral("Valve");
        p[parfield::Name] = QString::fromLatin1(name);
        p[parfield::DataType] = QString::fromLatin1(type);
        p[parfield::Dimensions] = QString::fromLatin1(dims);
        p[parfield::Usage] = QStringLiteral("InOut");
        sim.Types.AOIPars.push_back(p);
    };
    // The sizes sit on the limit: 32767 in one dimension, 7 * 31 * 151 = 32767 in three, and 128 *
    // 256 = 32768, one too many.
    par("Line", "DINT", "32767");
    par("Cube", "BOOL", "7 31 151");
    par("Over", "SINT", "128 256");
    frmAOITg &w = open(Opener::OperandBox);
    platform::FlexGrid &g = *w.MSFlexGrid1;
    const int rows = g.Rows();

    QElapsedTimer clock;
    clock.start();
    press(w, rowNamed(w, "Line"), true);
    // 0.45 s in a sanitizer build on a machine at a load of 55; the bits of
    // an element below it then open in 20 ms, drawing only their own rows.
    EXPECT_LT(clock.elapsed(), 10000) << "the window is held for long";
    const int line = rowNamed(w, "Line");
    ASSERT_EQ(g.Rows(), rows + 32767);
    // Element n is at line + 1 + n, so the last one, 32766, is at line + 32767.
    EXPECT_EQ(g.TextMatrix(line + 1, Name), "        Line[0]");
    EXPECT_EQ(g.TextMatrix(line + 32767, Name), "        Line[32766]");
    EXPECT_EQ(g.TextMatrix(line + 32767, 2), "DINT");
    EXPECT_EQ(g.TextMatrix(line + 32767, 3), "InOut");
    EXPECT_EQ(g.TextMatrix(line + 32767, 5), "2C");

    g.setRow(line + 32767);
    clock.restart();
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_LT(clock.elapsed(), 2000) << "opening a row below a long array redraws the whole list";
    EXPECT_EQ(g.TextMatrix(line + 32767, 5), "2O");
    // A DINT opens into 32 bits, .0 at + 1 to .31 at + 32 below its own row.
    EXPECT_EQ(g.TextMatrix(line + 32767 + 32, Name), "            Line[32766].31");
    EXPECT_EQ(operand->text(), "Line[32766]") << "the box previews the row the keys are on";
    // The grid is scrolled back to the top, because the last element was current far below and a
    // press can hit Line's picture only while that row is in view.
    g.setTopRow(1);
    press(w, line, true);
    EXPECT_EQ(g.Rows(), rows) << "closing removes every element and its bits";

    const int cube = rowNamed(w, "Cube");
    // Space acts on the current row, so the row is set first; the same key closes it again below.
    g.setRow(cube);
    QTest::keyClick(&g, Qt::Key_Space);
    ASSERT_EQ(g.Rows(), rows + 32767);
    EXPECT_EQ(g.TextMatrix(cube + 1, Name), "        Cube[0,0,0]");
    // The last subscript runs fastest: 6 * 31 * 151 + 30 * 151 + 150 = 32766, which is again the
    // last element.
    EXPECT_EQ(g.TextMatrix(cube + 32767, Name), "        Cube[6,30,150]");
    // A BOOL element has no bits to list and reads "2O" at once, where a DINT element starts as
    // "2C".
    EXPECT_EQ(g.TextMatrix(cube + 32767, 5), "2O");
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(g.Rows(), rows);

    // The expected box is queued ahead of the press that raises it, since the answer has to be
    // ready when it opens. No box left pending afterwards proves that it was shown.
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Over cannot be opened: its 32768 elements are more than the 32767 an array "
                                     "parameter or local tag is given, the most rows one opening lists."));
    const int over = rowNamed(w, "Over");
    press(w, over, true);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.TextMatrix(over, 5), "1C");
    EXPECT_TRUE(browserShown()) << "the browser stays for another choice";
}

TEST_F(FrmAOITgTest, Screenshot)
{
    frmAOITg &w = open(Opener::OperandBox);
    // Widens the window, which the width check below depends on: 11505 twips at 15 a pixel are 767
    // pixels.
    w.cmdRight_Click();
    w.sectionClick(aoibrowser::Section::Outputs); // one button raised
    const int predefined = w.browser().panel().category(FilterCategory::Predefined).Start;
    w.TreeView1->itemOfNode(predefined)->setExpanded(true);
    w.TreeView1->itemOfNode(predefined + 8)->setCheckState(0, Qt::Checked); // TIMER
    w.TreeView1->itemOfNode(predefined + 4)->setCheckState(0, Qt::Checked); // DINT
    // Brings the opened category to the top of the pane, so that its ticked boxes are in the
    // picture.
    w.TreeView1->scrollToItem(w.TreeView1->itemOfNode(predefined), QAbstractItemView::PositionAtTop);
    press(w, rowNamed(w, "Delays"), true);
    // Delays[1] exists as a row only after the press above has opened the array. Space then opens
    // its members too, so the picture shows three levels.
    w.MSFlexGrid1->setRow(rowNamed(w, "Delays[1]"));
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Space);
    // Lets pending layout and painting finish before the window is grabbed.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.width(), 11505 / 15);
    // The picture is written beside the test program, replacing one from an earlier run; save()
    // returns false if that folder cannot be written.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/frmaoitg.png");
    EXPECT_TRUE(w.grab().save(path));
}

} // namespace
} // namespace varnholt
