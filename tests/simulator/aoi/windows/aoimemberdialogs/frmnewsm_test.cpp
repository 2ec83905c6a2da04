// New Scan Mode Routine as the student meets it: OK creates the routine and
// closes, a refusal is shown and the dialog stays, Cancel and Escape change
// nothing, Help opens its topic.

#include "simulator/aoi/windows/aoimemberdialogs/frmnewsm.h"

#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

using testsupport::ScriptedDialogs;

// Each test queues a handler under the name frmNewSM and then calls showNewScanMode, which opens
// the dialog on the fixture's simulator. The handler works the controls while that call is still
// running, so the checks after it see the returned outcome and the tables as the dialog left them.
// Expected message boxes also have to be queued before the call. The fixture supplies one
// instruction, Mixer, and one ordinary routine, so a created or refused routine shows up as a
// change in the routine count.
class NewScanModeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AOIDefnRow d{};
        d[defnfield::Name] = QStringLiteral("Mixer");
        sim.Types.AOIDefns.push_back(d);
        // One table holds programs, routines and rungs, told apart by the fields that are filled.
        // The order matters: program at index 0, its routine at 1, the routine's rung at 2.
        ProgRow p{}, r{}, rung{};
        p[progfield::ProgName] = QStringLiteral("MainProgram");
        r[progfield::RoutName] = QStringLiteral("MainRoutine");
        rung[progfield::RungText] = QStringLiteral(";"), rung[progfield::RungNumber] = QStringLiteral("0");
        for (const ProgRow &row : {p, r, rung})
            sim.ProgData.push_back(row);
        NumberRouts(sim);
    }
    // Counts the rows that carry a routine name. Program and rung rows leave that field empty, so
    // the table from SetUp gives 1.
    int routines() const
    {
        int n = 0;
        for (const ProgRow &r : sim.ProgData)
            n += !r[progfield::RoutName].isEmpty();
        return n;
    }
    Simulator sim;
};

TEST_F(NewScanModeDialogTest, OkCreatesAndReportsOpenRoutine)
{
    ScriptedDialogs dialogs;
    dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &w) {
        auto &form = static_cast<frmNewSM &>(w);
        // The opening state is checked before the handler edits anything, since the steps below
        // change the description and the check box.
        EXPECT_EQ(form.windowTitle(), u"New Scan Mode Routine");
        EXPECT_EQ(form.lblMode->text(), u"Postscan");
        EXPECT_EQ(form.lblInstr->text(), u"Mixer");
        EXPECT_EQ(form.ImageCombo1->currentText(), u"Ladder Diagram");
        EXPECT_FALSE(form.chkRout->isChecked());
        form.txtDescr->setPlainText(QStringLiteral("runs after\nthe scan"));
        form.chkRout->setChecked(true);
        form.show();
        // The picture is written to the working directory of the test run, so that directory must
        // be writable or the test fails.
        EXPECT_TRUE(form.grab().toImage().save(QDir::current().filePath("new-scan-mode-routine.png")));
        form.cmdOK->click();
    });
    const NewScanModeOutcome out = showNewScanMode(sim, QStringLiteral("Mixer"), QStringLiteral("Postscan"), nullptr);
    EXPECT_TRUE(out.created);
    EXPECT_TRUE(out.openRoutine);
    EXPECT_EQ(out.routine, u"AOI_Mixer_Postscan");
    EXPECT_EQ(sim.Types.AOIDefns.back()[defnfield::ExecutePostscan], u"true");
    // Index 2 held the fixture's rung before the call, so this check depends on row positions and
    // breaks if SetUp adds or reorders rows.
    EXPECT_EQ(sim.ProgData[2][progfield::RoutType], u"RLL");
}

// The program edits ladder routines only: another type is refused with the
// reason rather than made as a ladder without a word.
TEST_F(NewScanModeDialogTest, ATypeOtherThanLadderIsRefusedAndTheDialogStays)
{
    ScriptedDialogs dialogs;
    dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &w) {
        auto &form = static_cast<frmNewSM &>(w);
        form.show();
        // Indexes 1 and 2 are the two refused types and 0 is Ladder Diagram. The closing click
        // with 0 lets the modal call return.
        for (int type : {1, 2}) {
            form.ImageCombo1->setCurrentIndex(type);
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(form.isVisible()) << form.ImageCombo1->currentText().toStdString();
        }
        form.ImageCombo1->setCurrentIndex(0);
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    });
    // The names follow the order in which the handler picks the types, one box for each refused
    // click.
    for (const char *type : {"Function Block Diagram", "Structured Text"})
        dialogs.expectBox(QStringLiteral("Varnholt"),
                          QStringLiteral("The Prescan routine cannot be made as %1: this simulator edits Ladder "
                                         "Diagram routines only. Choose Ladder Diagram.")
                              .arg(QLatin1String(type)));
    const NewScanModeOutcome out = showNewScanMode(sim, QStringLiteral("Mixer"), QStringLiteral("Prescan"), nullptr);
    EXPECT_TRUE(out.created);
    // MainRoutine plus one new routine makes 2, so neither refused click left a routine behind.
    EXPECT_EQ(routines(), 2);
}

TEST_F(NewScanModeDialogTest, RefusalIsShownAndTheDialogStays)
{
    ProgRow existing{};
    // This is the name the dialog would build for Mixer and Prescan, on the pattern
    // AOI_Mixer_Postscan, so OK meets a routine that already exists.
    existing[progfield::RoutName] = QStringLiteral("AOI_Mixer_Prescan");
    sim.ProgData.push_back(existing);
    ScriptedDialogs dialogs;
    dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &w) {
        auto &form = static_cast<frmNewSM &>(w);
        form.cmdOK->click();
        EXPECT_TRUE(form.isVisible()) << "a refusal keeps the dialog open";
        // The refusal leaves the dialog open, so the handler has to close it itself.
        form.cmdCxl->click();
    });
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("already has a Prescan routine"));
    // Taken after the clashing row was added, so the count starts at 2 and must still be 2
    // afterwards.
    const int before = routines();
    const NewScanModeOutcome out = showNewScanMode(sim, QStringLiteral("Mixer"), QStringLiteral("Prescan"), nullptr);
    EXPECT_FALSE(out.created);
    EXPECT_EQ(routines(), before);
}

TEST_F(NewScanModeDialogTest, EscapeInTheDescriptionAndHelp)
{
    ScriptedDialogs dialogs;
    dialogs.expectModal(QStringLiteral("frmNewSM"), [](QDialog &w) {
        auto &form = static_cast<frmNewSM &>(w);
        form.show();
        form.cmdHelp->click();
        QTest::keyClick(form.ImageCombo1, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "Enter in the type list does nothing";
        // Escape is sent from inside the text box to show that the box doesn't keep the key from
        // the dialog. It comes last because it closes the form.
        form.txtDescr->setFocus();
        QTest::keyClick(form.txtDescr, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    const NewScanModeOutcome out =
        showNewScanMode(sim, QStringLiteral("Mixer"), QStringLiteral("EnableInFalse"), nullptr);
    EXPECT_FALSE(out.created);
    EXPECT_EQ(routines(), 1);
    // An assertion rather than an expectation, because the next line reads element 0 and must not
    // run on an empty list.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, u"ru5000/New_Scan_Mode_Routine_dialog.htm");
}

} // namespace
} // namespace varnholt::aoi
