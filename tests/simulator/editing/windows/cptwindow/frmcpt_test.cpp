// The compute expression editor driven by keys: typing and Enter edit, a
// click into the ladder takes the text back, Escape drops it, F1 asks for
// its help topic; a PNG of the window holding an expression.

#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "simulator/editing/windows/cptwindow/cptedit.h"
#include "platform/controls/flexgrid.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Drives the editor through its own text box and buttons, with no ladder element behind it. The
// form registry holds the state: openCPTEditor loads the form, takeCPTText hands over its text and
// unloads it, and Escape unloads it with nothing left to take. New Tag and Browse Tags write back
// into the same box by appending the name. The simulator starts empty, so the tests that need a
// database, a program or a current routine set these up first.
class FrmCPTTest : public ::testing::Test {
protected:
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    platform::FormRegistry forms;
    CPTEditorNewTags newTags{sim, forms}; // as the main window has it
    QWidget owner;
};

TEST_F(FrmCPTTest, ClickIntoTheLadderTakesTheTextBack)
{
    frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("(Tank_Level+5)*2"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdBrowse->isEnabled());
    EXPECT_TRUE(w.cmdNew->isEnabled());
    EXPECT_EQ(w.cmdBrowse->toolTip(), "Browse Tags");
    EXPECT_EQ(w.cmdNew->toolTip(), "New Tag...");
    // At 15 twips to the pixel, 7020 and 4905 give 468 and 327, and 6180 by 2775 gives 412 by 185.
    EXPECT_EQ(w.geometry(), QRect(468, 327, 412, 185)) << "7020, 4905 twips on the screen, 6180 x 2775";
    // Keys go in at the cursor, so it has to be at the end for "-Offset" to follow the expression.
    w.txtExp->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.txtExp, QStringLiteral("-Offset"));
    QTest::keyClick(w.txtExp, Qt::Key_Return);
    EXPECT_TRUE(forms.isLoaded(kCPTFormName)) << "Enter edits the text";
    const auto text = takeCPTText(forms);
    ASSERT_TRUE(text.has_value());
    // Trimmed because the Enter above can leave a line break at the end of the text.
    EXPECT_EQ(text->trimmed(), "(Tank_Level+5)*2-Offset");
    EXPECT_FALSE(forms.isLoaded(kCPTFormName));
    // Taking the text also closed the editor, so a second press has nothing to store.
    EXPECT_FALSE(takeCPTText(forms).has_value());
}

TEST_F(FrmCPTTest, EscapeDropsTheEdit)
{
    frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("A+B"));
    QTest::keyClicks(w.txtExp, QStringLiteral("*2"));
    QTest::keyClick(w.txtExp, Qt::Key_Escape);
    EXPECT_FALSE(forms.isLoaded(kCPTFormName));
    EXPECT_FALSE(takeCPTText(forms).has_value()) << "the rung keeps its expression";
}

TEST_F(FrmCPTTest, F1AsksForTheExpressionTopic)
{
    frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("A"));
    QTest::keyClick(w.txtExp, Qt::Key_F1);
    // Asserted, not just expected, because the next line reads the first request.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "ru5000/Define_an_Expression.htm");
}

// The program's own provider shows the topic in its help window, from the
// help folder of the program, on a desktop with no other program for it.
TEST_F(FrmCPTTest, F1ShowsTheExpressionTopicInTheHelpWindow)
{
    // The page's path has one more folder in front than the topic the editor asks for. The action
    // runs inside the call, which returns the text compared with the help window's title.
    EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("RU5000/ru5000/Define_an_Expression.htm"),
                                       [this] {
                                           frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("A"));
                                           QTest::keyClick(w.txtExp, Qt::Key_F1);
                                       })
                  .toStdString(),
              "Varnholt Help - Define an Expression (CPT)");
    EXPECT_TRUE(forms.isLoaded(kCPTFormName)) << "the editor stays open under its help";
}

TEST_F(FrmCPTTest, NewTagProposesTheExpressionsFirstNameAndAppendsTheTag)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.ProjectName = QStringLiteral("Plant");
    ProgRow p{};
    p[progfield::ProgName] = QStringLiteral("MainProgram");
    // The program's record and LatestProg carry the same name, and the new tag must end up under
    // it, as the ProgName0 check at the end of each pass shows.
    sim.ProgData.insert(sim.ProgData.begin(), p);
    sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    // The proposal is the expression's first run of name characters, all
    // selected, whatever the cursor or a selection in the box holds.
    const struct {
        // An expression without any name character, such as "+-*", proposes "?" and not an empty
        // name.
        const char *expression, *proposed;
    } cases[] = {
        {"(Tank_Level+5)*2", "Tank_Level"},
        {"Gain*", "Gain"},
        {"?", "?"},
        {"+-*", "?"},
    };
    // All passes share one database, so each needs its own tag name, Speed1 to Speed4, for the
    // query to find exactly one row.
    int n = 0;
    for (const auto &c : cases) {
        frmCPT &w = openCPTEditor(sim, forms, &owner, QString::fromLatin1(c.expression));
        QTextCursor cursor = w.txtExp->textCursor();
        cursor.movePosition(QTextCursor::End);
        // Selects the last character to show that the new name is appended and not typed over the
        // selection: "Gain*" must become "Gain*Speed2", not "GainSpeed2".
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
        w.txtExp->setTextCursor(cursor);
        const QString name = QStringLiteral("Speed%1").arg(++n);
        dialogs.expectModal(QStringLiteral("ndlg"), [&c, name](QDialog &window) {
            auto &d = static_cast<ndlg &>(window);
            // The proposal is checked before setText replaces it with this pass's own name.
            EXPECT_EQ(d.txtName->text(), QLatin1String(c.proposed)) << c.expression;
            EXPECT_EQ(d.txtName->selectedText(), d.txtName->text()) << c.expression;
            d.txtName->setText(name);
            d.OKButton->click();
        });
        w.cmdNew->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(w.txtExp->toPlainText(), QLatin1String(c.expression) + name);
        // Looks in the table itself, since the name in the text box alone would not prove that the
        // tag was created.
        const auto rows =
            sim.conn.query(QStringLiteral("SELECT ProgName0 FROM Table00 WHERE Tagname = '%1'").arg(name));
        ASSERT_EQ(rows.size(), 1u) << c.expression;
        EXPECT_EQ(rows.rows.front()[u"ProgName0"], "MainProgram");
        // Closes this pass's editor so that the next expression starts in a new one.
        forms.unload(w);
    }
}

TEST_F(FrmCPTTest, BrowseTagsAppendsThePickedTag)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) "
                                             "VALUES ('Speed', 'Speed', 'CONTRFLAGX45BZ', 'REAL')")).ok);
    // The current routine decides which browser the button opens: an ordinary routine gets the tag
    // picker, and the instruction's routine set further down gets the other one.
    sim.Routines.Organizer.LatestRout = QStringLiteral("MainRoutine");
    frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("Gain*"));
    w.cmdBrowse->click();
    auto *picker = qobject_cast<adlg *>(w.tagPicker());
    ASSERT_NE(picker, nullptr);
    // Enter takes the current row, so the only tag, in row 0, is made current first.
    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(0, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(w.txtExp->toPlainText(), "Gain*Speed");
    // Gives the picker's closing a turn of the event loop before the pointer is checked. The local
    // picker pointer must not be used from here on.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.tagPicker(), nullptr) << "Enter closes the picker";

    // The instruction's name is the part between "AOI_" and "_Logic". It must equal the
    // parameter's Owner, here Valve, for Flow to be listed.
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Valve_Logic");
    // Leaves a blank row at index 0, so the parameter added below lands at index 1.
    sim.Types.AOIPars.resize(1);
    AOIParRow p{};
    p[parfield::Owner] = QStringLiteral("Valve");
    p[parfield::Name] = QStringLiteral("Flow");
    p[parfield::DataType] = QStringLiteral("REAL");
    p[parfield::Usage] = QStringLiteral("Input");
    sim.Types.AOIPars.push_back(p);
    w.txtExp->setPlainText(QStringLiteral("A+"));
    w.cmdBrowse->click();
    EXPECT_EQ(w.tagPicker(), nullptr) << "an Add-On Instruction's routine has its own browser";
    // This browser is found in the form registry by its name, whereas the tag picker is reached
    // through the editor.
    auto *browser = qobject_cast<frmAOITg *>(forms.find(kAOITagBrowserName));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->browser().AOIName, "Valve");
    // A quarter of the editor's width in and an eighth of its height down, in whole pixels: a
    // frame of 412 by 185 gives 103 and 23.
    EXPECT_EQ(browser->pos(), QPoint(w.frameGeometry().left() + w.frameGeometry().width() / 4,
                                     w.frameGeometry().top() + w.frameGeometry().height() / 8));
    // Row 0 is the heading, so row 1 is the first parameter.
    browser->MSFlexGrid1->setRow(1);
    QTest::keyClick(browser->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(w.txtExp->toPlainText(), "A+Flow");
    EXPECT_FALSE(forms.isLoaded(kAOITagBrowserName));
}

TEST_F(FrmCPTTest, Screenshot)
{
    frmCPT &w = openCPTEditor(sim, forms, &owner, QStringLiteral("SIN(Angle*RAD(1))*Tank1.Level+Arr[2]/4"));
    // The picture goes beside the test program. Only the saving is checked, so how the window
    // looks has to be judged by eye.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/frmcpt.png");
    EXPECT_TRUE(w.grab().save(path));
}

} // namespace
} // namespace varnholt
