// New and Import Add-On Instruction as the main window's commands open
// them: the organizer's items and the main menu reach the same dialogs.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/aoi/windows/aoidialogs/newaoidialog.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "platform/controls/imagecombo.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/program/features.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Searches the top-level windows for a New Instruction dialog that is visible, so one that is
// hidden or already closed is passed over. The null result matters as well: the tests use it to
// confirm that OK closed the dialog.
frmNewAOI *newAOIDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<frmNewAOI *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Gives each test a main window over a loaded project with one program, MainProgram, whose
// MainRoutine holds a single NOP rung.
class AOIOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace progfield;
        registerFeatures(window);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        ProgRow p{};
        p[ProgName] = QStringLiteral("MainProgram");
        p[MainRoutine] = QStringLiteral("MainRoutine");
        ProgRow r{};
        r[RoutName] = QStringLiteral("MainRoutine");
        r[RoutType] = QStringLiteral("RLL");
        r[RungCount] = QStringLiteral("1");
        ProgRow rung{};
        rung[RungText] = QStringLiteral("NOP();");
        rung[RungType] = QStringLiteral("N");
        rung[RungNumber] = QStringLiteral("0");
        // The order of the rows carries the structure: program at index 0, its routine at 1, the
        // routine's rung at 2, then an empty row. LoadLADS reads this table, so it has to be
        // filled first.
        sim.ProgData = {p, r, rung, ProgRow{}};
        LoadLADS(sim);
        window.enableProjectCommands();
    }

    // Declared before the window, which keeps a reference to it: members are destroyed in reverse
    // order, so the window goes first.
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
};

TEST_F(AOIOpeners, OrganizerNewMakesTheInstructionAndOpensItsLogic)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::NewAOI));
    OrgRequest request;
    request.cmd = OrgCommand::NewAOI;
    // The call returns with the dialog still open, which lets the test fill it in and press OK
    // itself.
    window.organizerHooks().show(request);
    frmNewAOI *dialog = newAOIDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    dialog->txtName->setText(QStringLiteral("Pump"));
    dialog->cmdOK->click();
    // No event loop runs here to carry out deleteLater, so pending deletions are delivered
    // explicitly; a null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(newAOIDialog(), nullptr);
    ASSERT_TRUE(sim.Types.AOIDefns.hasItems());
    // The definitions count from 1, so the first one made is at index 1.
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], u"Pump");
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, u"AOI_Pump_Logic");
    // The new routine's row comes directly after the program's row, at index 1, where
    // MainRoutine's row stood before.
    EXPECT_EQ(sim.ProgData[1][progfield::RoutName], u"AOI_Pump_Logic");
    // "Open Definition" was ticked: the definition window shows the new one.
    auto *definition = qobject_cast<aoi::frmAOID *>(window.forms().find(QStringLiteral("frmAOID")));
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->isVisible());
    EXPECT_EQ(definition->txtName->text(), u"Pump");

    // The instruction's routine shows its data-context selector beside the
    // ladder, holding the definition; an ordinary routine hides it again.
    window.show();
    QApplication::processEvents();
    const auto &context = sim.Routines.DataContext;
    ASSERT_GE(context.entries.size(), 2u);
    EXPECT_EQ(context.entries[1].text, u"Pump <definition>");
    EXPECT_TRUE(window.aoiMonitor().selector().isVisible());
    EXPECT_TRUE(window.aoiMonitor().selector().isEnabled());
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    EXPECT_FALSE(window.aoiMonitor().selector().isVisible());
}

TEST_F(AOIOpeners, ImportAsksForTheFileWhereverItIsStarted)
{
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ImportAOI));
    // The scripted answer is queued before the command runs, because the file question comes up
    // during the call. It supplies no file, and so no import window may exist afterwards.
    dialogs.expectOpenFile(std::nullopt);
    OrgRequest request;
    request.cmd = OrgCommand::ImportAOI;
    window.organizerHooks().show(request);
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests().front().title, u"Import Instruction");
    EXPECT_EQ(window.organizerHooks().importWindows().window(ComponentKind::AddOnInstruction), nullptr);
}


TEST_F(AOIOpeners, GoToCallButtonOpensTheRungOfTheSelectedCall)
{
    OrgRequest request;
    request.cmd = OrgCommand::NewAOI;
    window.organizerHooks().show(request);
    frmNewAOI *dialog = newAOIDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->txtName->setText(QStringLiteral("Pump"));
    dialog->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // MainRoutine calls the instruction on its second rung.
    for (ProgRow &row : sim.ProgData)
        if (row[progfield::RungText] == u"NOP();")
            row[progfield::RungText] = QStringLiteral("XIC(Run)Pump(Pump_1);");
    // The ladder tables are loaded again from the changed rows before the instruction's routine is
    // opened, so that the new call can be listed.
    LoadLADS(sim);
    window.show();
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("AOI_Pump_Logic"));
    QApplication::processEvents();

    platform::ImageCombo &selector = window.aoiMonitor().selector();
    auto *button = window.findChild<QToolButton *>(QStringLiteral("cmdDataC"));
    ASSERT_NE(button, nullptr) << "the go-to-call button beside the selector";
    QToolButton &goTo = *button;
    // Two entries: the definition first, then the one call in MainRoutine.
    ASSERT_EQ(selector.count(), 2);
    EXPECT_TRUE(goTo.isVisible());
    EXPECT_FALSE(goTo.isEnabled()) << "the definition entry has no rung to go to";
    EXPECT_EQ(goTo.x(), selector.x() + selector.width()) << "right of the selector";
    // Beside the routine its picture stands left of it, four pixels lower.
    const QLabel &picture = window.aoiMonitor().selectorPicture();
    EXPECT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.pos(), selector.pos() + QPoint(-90, 4));
    // With the picture's left edge 90 pixels left of the selector, this holds as long as the
    // picture is at most 90 pixels wide.
    EXPECT_LE(picture.x() + picture.width(), selector.x());

    // The down arrow picks the call as a click does; Enter changes nothing.
    auto *combo = selector.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(selector.text(), QStringLiteral("Pump_1 (MainProgram)"));
    // Entries count from 1: the definition is 1 and the call is 2.
    EXPECT_EQ(sim.Routines.DataContext.selected, 2);
    // Clicking a disabled button does nothing in Qt, so the later checks depend on this one.
    ASSERT_TRUE(goTo.isEnabled());
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(sim.Routines.DataContext.selected, 2);
    goTo.click();
    QApplication::processEvents();
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, u"MainRoutine");
    // The expected number is looked up by name, because making the instruction added a routine to
    // the same program.
    EXPECT_EQ(sim.Routines.RoutNo, RoutNo4Name(sim, sim.Routines.ProgNo, QStringLiteral("MainRoutine")));
    EXPECT_EQ(sim.Routines.RungSel, 0);
    // In "XIC(Run)Pump(Pump_1);" XIC is instruction 1 and Pump is 2, so the selection lands on the
    // call itself, on the routine's rung 0.
    EXPECT_EQ(sim.Routines.InstrSel, 2);
    EXPECT_FALSE(selector.isVisible()) << "an ordinary routine has no data context";
    EXPECT_FALSE(goTo.isVisible());
    EXPECT_FALSE(picture.isVisible());
}

} // namespace
} // namespace varnholt
