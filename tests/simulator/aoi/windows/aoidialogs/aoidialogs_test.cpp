// The two instruction dialogs as the student meets them: typing, the
// buttons and keys, and a picture of each.

#include "simulator/aoi/windows/aoidialogs/aoichangedialog.h"
#include "simulator/aoi/windows/aoidialogs/newaoidialog.h"

#include "platform/controls/flexgrid.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "tests/support/spinclick.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnholt;
using testsupport::ScriptedDialogs;

namespace {

// Fills the flat program table the way the OK tests need it: a program row, its routine row, a
// rung row and an empty row at the end. NumberRouts runs last because it works on the finished
// table; rows added after it would not be counted.
void oneProgram(Simulator &sim)
{
    using namespace progfield;
    ProgRow p{};
    p[ProgName] = QStringLiteral("MainProgram");
    ProgRow r{};
    r[RoutName] = QStringLiteral("MainRoutine");
    r[RoutType] = QStringLiteral("RLL");
    ProgRow rung{};
    rung[RungText] = QStringLiteral(";");
    rung[RungNumber] = QStringLiteral("0");
    sim.ProgData = {p, r, rung, ProgRow{}};
    NumberRouts(sim);
}

// Counts what the dialog reports back. The hooks capture this object's address, so it must stay in
// place and outlive the dialog; each test therefore declares it before the dialog.
struct Opened {
    int refreshes = 0;
    int routines = 0;
    QStringList definitions;
    NewAOIHooks hooks()
    {
        // The hooks are matched by position: refresh, routine, definition. The last one adds "
        // shown" to the name when the flag is set, so one string checks both arguments, as in
        // "Pump shown".
        return {[this] { ++refreshes; }, [this] { ++routines; },
                [this](const QString &name, bool show) { definitions << name + (show ? u" shown"_qs : u""_qs); }};
    }
};

// Shows the widget and lets pending events run before grabbing it, so that layout and painting
// have happened. The file goes to the current directory under a fixed name, and a later run
// overwrites it.
void savePicture(QWidget &w, const char *file)
{
    w.show();
    QCoreApplication::processEvents();
    const QString path = QDir::current().filePath(QString::fromLatin1(file));
    // A fatal assertion leaves only this helper; the calling test carries on after a failed save.
    ASSERT_TRUE(w.grab().toImage().save(path)) << path.toStdString();
}

TEST(NewAOIDialog, StartsFromTheDefaultsAndSavesItsPicture)
{
    Simulator sim;
    Opened opened;
    frmNewAOI dialog(sim, opened.hooks(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), u"New Add-On Instruction"_qs);
    EXPECT_EQ(dialog.ImageCombo1->count(), 3);
    EXPECT_EQ(dialog.ImageCombo1->currentText(), u"Ladder Diagram"_qs);
    EXPECT_EQ(dialog.txtMajor->text(), u"1"_qs);
    EXPECT_EQ(dialog.txtMinor->text(), u"0"_qs);
    // VScroll2 drives the major box and VScroll1 the minor one, the reverse of what their numbers
    // suggest.
    EXPECT_EQ(dialog.VScroll2->spinValue(), 1);
    EXPECT_TRUE(dialog.chkRout->isChecked());
    EXPECT_TRUE(dialog.chkDefn->isChecked());
    dialog.txtName->setText(QStringLiteral("Valve_Control"));
    dialog.txtDesc->setPlainText(QStringLiteral("Opens and closes a valve"));
    dialog.txtVendor->setText(QStringLiteral("Brenmark"));
    savePicture(dialog, "new-add-on-instruction.png");
}

TEST(NewAOIDialog, TypingFollowsTheBoxRules)
{
    Simulator sim;
    Opened opened;
    frmNewAOI dialog(sim, opened.hooks(), nullptr);
    dialog.show();
    // The hyphen is turned into an underscore while typing, so the box never has to be left for
    // the rule to apply.
    QTest::keyClicks(dialog.txtName, QStringLiteral("Pump-1"));
    EXPECT_EQ(dialog.txtName->text(), u"Pump_1"_qs);
    QTest::keyClick(dialog.txtName, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter never presses OK";

    // Selecting the old "1" lets the first key replace it. The "x" and the "." are then dropped,
    // which leaves "2" for the Up key to raise to "3".
    dialog.txtMajor->selectAll();
    QTest::keyClicks(dialog.txtMajor, QStringLiteral("2x."));
    EXPECT_EQ(dialog.txtMajor->text(), u"2"_qs);
    QTest::keyClick(dialog.txtMajor, Qt::Key_Up);
    EXPECT_EQ(dialog.txtMajor->text(), u"3"_qs);
    // Zero is the lower end: Down on "0" neither wraps nor goes negative.
    dialog.txtMinor->setText(QStringLiteral("0"));
    QTest::keyClick(dialog.txtMinor, Qt::Key_Down);
    EXPECT_EQ(dialog.txtMinor->text(), u"0"_qs);
    dialog.VScroll1->setSpinValue(15);
    EXPECT_EQ(dialog.txtMinor->text(), u"15"_qs);
    // 32767, the largest signed 16-bit value, is the upper end, and Up leaves it as it is.
    dialog.txtMajor->setText(QStringLiteral("32767"));
    QTest::keyClick(dialog.txtMajor, Qt::Key_Up);
    EXPECT_EQ(dialog.txtMajor->text(), u"32767"_qs);
    dialog.txtMajor->setText(QStringLiteral("7"));
    // setText does not emit editingFinished in Qt, so the test emits it by hand. That signal
    // carries a typed number over to the scroll bar.
    emit dialog.txtMajor->editingFinished();
    EXPECT_EQ(dialog.VScroll2->spinValue(), 7);
    // The minor part is still the 15 that VScroll1 wrote above, so the form gives 7 and 15.
    EXPECT_EQ(dialog.form().major + u'.' + dialog.form().minor, u"7.15"_qs);
    // The upper arrow counts up and the lower one down, clicked where drawn.
    testsupport::clickScrollArrow(dialog.VScroll2, true);
    EXPECT_EQ(dialog.txtMajor->text(), u"8"_qs);
    testsupport::clickScrollArrow(dialog.VScroll1, false);
    EXPECT_EQ(dialog.txtMinor->text(), u"14"_qs);
}

TEST(NewAOIDialog, OkCreatesAndClosesARefusedNameStays)
{
    Simulator sim;
    oneProgram(sim);
    Opened opened;
    // The dialog deletes itself after closing. QPointer turns null when that happens, so the test
    // can check for it without touching a dead object.
    QPointer<frmNewAOI> dialog = &showNewAOI(sim, opened.hooks(), nullptr);
    dialog->txtName->setText(QStringLiteral("  1Pump "));
    {
        // The box comes up inside click(), so its answer has to be scripted beforehand.
        ScriptedDialogs boxes;
        boxes.expectBox(u"Varnholt"_qs, u"Failed to create the instruction.\r\nName is invalid."_qs,
                        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        dialog->cmdOK->click();
    }
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtName->text(), u"1Pump"_qs) << "the box shows the trimmed name";
    // A refusal stores nothing; the dialog stays open for another try with the same object.
    EXPECT_FALSE(sim.Types.AOIDefns.hasItems());

    dialog->txtName->setText(QStringLiteral(" Pump "));
    // Only the routine box is cleared. The definition box keeps its default tick, so below the
    // routine hook stays at 0 while the definition hook reports "Pump shown".
    dialog->chkRout->setChecked(false);
    dialog->cmdOK->click();
    // Deferred deletes wait for an event loop that this test does not run, so they are delivered
    // explicitly. Without this line the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << "closed and gone";
    ASSERT_TRUE(sim.Types.AOIDefns.hasItems());
    // The new record is found at index 1, with the blanks around the typed name removed.
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], u"Pump"_qs);
    EXPECT_EQ(opened.refreshes, 1);
    EXPECT_EQ(opened.routines, 0);
    EXPECT_EQ(opened.definitions, QStringList{u"Pump shown"_qs});
}

TEST(NewAOIDialog, CancelEscapeAndHelp)
{
    Simulator sim;
    oneProgram(sim);
    Opened opened;
    {
        QPointer<frmNewAOI> dialog = &showNewAOI(sim, opened.hooks(), nullptr);
        dialog->txtName->setText(QStringLiteral("Pump"));
        dialog->cmdCxl->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog);
    }
    {
        QPointer<frmNewAOI> dialog = &showNewAOI(sim, opened.hooks(), nullptr);
        EXPECT_EQ(dialog->txtName->text(), QString()) << "every showing starts empty";
        // The key goes to a text box rather than the dialog, which proves that Escape still closes
        // it while a field has the focus.
        QTest::keyClick(dialog->txtVendor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog);
    }
    // Covers both ways out above: neither Cancel with a name typed nor Escape may leave a
    // definition behind.
    EXPECT_FALSE(sim.Types.AOIDefns.hasItems());
    ScriptedDialogs help;
    frmNewAOI dialog(sim, opened.hooks(), nullptr);
    dialog.cmdHelp->click();
    ASSERT_EQ(help.helpRequests().size(), 1);
    EXPECT_EQ(help.helpRequests()[0].topic, u"ru5000/HIDD_UDI_CREATE_INSTRUCTION.htm"_qs);
}

// Builds the ladder tables by hand, without program rows, so that the change dialog has two calls
// in two programs to list.
class AOIChangeDialog : public ::testing::Test {
protected:
    AOIChangeDialog()
    {
        LadderState &lad = sim.Routines;
        // The tables count from 1 and leave slot 0 blank. RoutNames is indexed by program, then
        // routine: [1][1] is MainRoutine and [2][1] is Main.
        lad.ProgNames = {QString(), u"MainProgram"_qs, u"Fill"_qs};
        lad.RoutNames = {{QString()}, {QString(), u"MainRoutine"_qs}, {QString(), u"Main"_qs}};
        lad.MaxRoutNo = 1;
        // Slot 0 of the instances is a blank record too; the real calls follow from index 1.
        lad.AOIInstances = {AOICallRecord{}};
        // Each pair is program and rung. The pair 2 and 0 becomes the line "Fill", "Rung 0", which
        // checks that rung zero is listed like any other.
        for (auto [prog, rung] : {std::pair{1, 4}, std::pair{2, 0}}) {
            AOICallRecord call;
            call.Prog = prog;
            call.Rout = 1;
            call.Rung = rung;
            lad.AOIInstances.push_back(call);
        }
    }
    Simulator sim;
};

TEST_F(AOIChangeDialog, ListsTheCallsAndSavesItsPicture)
{
    // The dialog answers through this object, so it is declared first and outlives it.
    AOIChangeFlags flags;
    frmAOICh dialog(sim, u"Valve"_qs, flags, nullptr);
    EXPECT_EQ(dialog.windowTitle(), u"Varnholt"_qs);
    EXPECT_TRUE(dialog.Label1->text().startsWith(u"Changes pending for 'Valve' instruction"_qs));
    EXPECT_TRUE(dialog.Label1->text().endsWith(u"Locations where 'Valve'is called:"_qs));
    const platform::FlexGrid &grid = *dialog.MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 4); // header, two calls, the empty row after them
    EXPECT_EQ(grid.TextMatrix(0, 0) + u'|' + grid.TextMatrix(0, 1) + u'|' + grid.TextMatrix(0, 2),
              u"Container|Routine|Location"_qs);
    // The container and routine cells carry five leading blanks, the location cell none, and the
    // comparison is exact.
    EXPECT_EQ(grid.TextMatrix(1, 0), u"     MainProgram"_qs);
    EXPECT_EQ(grid.TextMatrix(1, 1), u"     MainRoutine"_qs);
    EXPECT_EQ(grid.TextMatrix(1, 2), u"Rung 4"_qs);
    EXPECT_EQ(grid.TextMatrix(2, 0), u"     Fill"_qs);
    EXPECT_EQ(grid.TextMatrix(2, 2), u"Rung 0"_qs);
    EXPECT_EQ(grid.TextMatrix(3, 0), QString());
    EXPECT_FALSE(dialog.Check1->isChecked());
    savePicture(dialog, "add-on-instruction-change.png");
}

// Runs each way of answering through the modal call, then checks Help on a dialog built directly.
TEST_F(AOIChangeDialog, YesNoEscapeAndHelp)
{
    const struct {
        const char *name;
        std::function<void(frmAOICh &)> drive;
        bool goAhead;
        bool crossRef;
    } cases[] = {
        {"Yes, box cleared", [](frmAOICh &d) { d.cmdYes->click(); }, true, false},
        {"Yes, box checked", [](frmAOICh &d) { d.Check1->setChecked(true); d.cmdYes->click(); }, true, true},
        {"No, box checked", [](frmAOICh &d) { d.Check1->setChecked(true); d.cmdNo->click(); }, false, false},
        {"No, box cleared", [](frmAOICh &d) { d.cmdNo->click(); }, false, false},
        {"Escape", [](frmAOICh &d) { QTest::keyClick(d.cmdYes, Qt::Key_Escape); }, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // ShowAOIChange blocks until the dialog closes, so the step is registered first and runs
        // from inside that call. The cast relies on the expected name matching the dialog's class.
        dialogs.expectModal(u"frmAOICh"_qs, [&c](QDialog &w) { c.drive(static_cast<frmAOICh &>(w)); });
        AOIChangeFlags flags;
        ShowAOIChange(sim, u" Valve "_qs, flags, nullptr);
        EXPECT_EQ(flags.GoAheadAndSave, c.goAhead);
        // The tick counts only together with Yes: "No, box checked" must leave both flags false.
        EXPECT_EQ(flags.OpenCrossRef, c.crossRef);
    }
    ScriptedDialogs help;
    AOIChangeFlags flags;
    frmAOICh dialog(sim, u"Valve"_qs, flags, nullptr);
    dialog.cmdHelp->click();
    ASSERT_EQ(help.helpRequests().size(), 1);
    EXPECT_EQ(help.helpRequests()[0].topic,
              u"ru5000/Add-On_Instruction_Parameter_Definition_Changes_-_Confirmation_Dialog_Overview.htm"_qs);
    // Asking for help is not an answer, so the go-ahead stays unset.
    EXPECT_FALSE(flags.GoAheadAndSave);
}

} // namespace
