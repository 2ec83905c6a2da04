// The mode selector in the main window's status panel: the controller mode
// drives the panel's own drop-down, controller picture, RUN light and
// "Single Scan", which Step Mode shows whichever lamp group is up; the
// window's fills of the drop-down go through the mode;
// the palette reads the live mode; both groups fit the panel beside the
// Controller Properties button. Saves the window's top left with each group.

#include "simulator/mainwindow/frmvarnholt.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/toolbar.h"
#include "simulator/ladder/ladderload.h"
#include "simulator/mainwindow/controllerstatus.h"
#include "simulator/modeselector/modeselectorbinding.h"
#include "simulator/palettewindow/palettebar.h"
#include "simulator/scan/controllermode.h"
#include "simulator/scan/instructions.h"
#include "simulator/state/simulator.h"
#include "simulator/values/ioforces.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Opens a project, builds the window on it and binds the mode to the panel's widgets. The member
// order matters: driver takes f.sim and table, mode takes f.sim and driver, and destruction runs
// in reverse, so the window goes before the mode and the simulator it was built on.
struct ModeSelectorPanel : ::testing::Test {
    platform::VirtualClock clock{5000};
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    InstructionTable table = makeInstructionTable();
    ScanDriver driver{f.sim, table};
    ControllerMode mode{f.sim, driver};
    std::unique_ptr<frmVarnholt> window;
    std::unique_ptr<ModeSelectorBinding> binding;

    void SetUp() override
    {
        f.sim.Words.setPrefix(words.prefix());
        ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
        LoadLADS(f.sim);
        f.sim.Routines.ProgNo = 1;
        f.sim.Routines.RoutNo = 1;
        window = std::make_unique<frmVarnholt>(f.sim);
        // As the program binds them.
        binding = std::make_unique<ModeSelectorBinding>(
            mode, ModeSelectorWidgets{panel().modeSelector(), panel().controllerPicture(), panel().runLight(),
                                      panel().singleScanButton()});
        // Installed before enableProjectCommands, so the fill made for the open project already
        // passes through the mode and both lists hold the same entries.
        panel().modeEntries = [this](bool projectOpen) { mode.fillEntries(projectOpen); };
        window->resize(1000, 560);
        window->show();
        window->enableProjectCommands();
        f.sim.ProjectLoaded = true;
        window->showControllerGrid();
        f.sim.Ladder->DrawLadder();
    }
    // The binding goes first, while the widgets it was given still exist. The mode outlives the
    // window, so its callback is emptied before the window is destroyed.
    void TearDown() override
    {
        binding.reset();
        mode.changed = nullptr;
    }

    ControllerStatusPanel &panel() { return window->statusPanel(); }
    QComboBox &combo() { return panel().modeSelector(); }
    QStringList entries()
    {
        QStringList e;
        for (int i = 0; i < combo().count(); ++i)
            e << combo().itemText(i);
        return e;
    }
    // The student's choice in the drop-down.
    void choose(int index)
    {
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        combo().setCurrentIndex(index);
        Q_EMIT combo().activated(index);
    }
    // Asks whether the widget would show if the panel did, so a hidden lamp group counts as hidden
    // for the lamps inside it, whatever the state of the window.
    bool shown(QWidget &w) { return w.isVisibleTo(&panel()); }
    void showForceGroup(bool on)
    {
        f.sim.ForceView.forceGroupShown = on;
        f.sim.ForceView.notify();
    }
    QWidget &cmdPLC() { return *window->findChild<QWidget *>(QStringLiteral("cmdPLC")); }
    QString cell(int rung, int elem) const
    {
        const LadderState &lad = f.sim.Routines;
        return lad.LADS.cell(lad.ProgNo, lad.RoutNo, rung, elem);
    }
    void saveTopLeft(const QString &name)
    {
        // Lets pending layout and paint events run, so the saved picture shows the current state.
        QApplication::processEvents();
        const QString path = QCoreApplication::applicationDirPath() + u'/' + name;
        ASSERT_TRUE(window->grab(QRect(0, 0, 340, 200)).save(path)) << path.toStdString();
    }
};

TEST_F(ModeSelectorPanel, ThePanelsWidgetsShowTheMode)
{
    EXPECT_EQ(entries(), (QStringList{"Offline", "Online", "Step Mode"}));
    EXPECT_EQ(mode.entries().size(), 3) << "the window's fill went through the mode";
    EXPECT_EQ(combo().currentIndex(), 0);

    choose(ControllerMode::StepMode);
    EXPECT_EQ(mode.selected(), ControllerMode::StepMode);
    EXPECT_EQ(panel().controllerPicture().toolTip(), "Step Mode");
    EXPECT_TRUE(shown(panel().singleScanButton()));
    EXPECT_TRUE(shown(panel().runLight()));

    // The force group takes the controller group's place, which an open
    // project always shows; "Single Scan" stays as long as Step Mode lasts,
    // or Step Mode could never run a pass.
    showForceGroup(true);
    EXPECT_TRUE(panel().forceLampsShown());
    EXPECT_TRUE(shown(panel().singleScanButton())) << "Step Mode over the force lamps";
    EXPECT_FALSE(shown(panel().runLight()));
    const QPoint onButton = panel().singleScanButton().geometry().center();
    // childAt returns the topmost visible child at the point, so a button that is shown but
    // covered by the force group would fail here.
    EXPECT_EQ(panel().childAt(onButton), &panel().singleScanButton()) << "the button takes the click";
    showForceGroup(false);
    EXPECT_TRUE(shown(panel().singleScanButton())) << "still Step Mode";

    // Chosen from code, as a reset or a fault stops the run.
    mode.goOffline();
    // The opposite direction to choose(): the mode changes first and the drop-down has to follow.
    EXPECT_EQ(combo().currentText(), "Offline");
    EXPECT_EQ(panel().controllerPicture().toolTip(), "Offline");
    EXPECT_FALSE(shown(panel().singleScanButton()));

    // File Close: the drop-down and the mode both hold "No Controller".
    f.sim.ProjectLoaded = false;
    window->showNoProject();
    EXPECT_EQ(entries(), QStringList{"No Controller"});
    EXPECT_EQ(mode.entries(), QStringList{"No Controller"});

    // A project loaded since: the entries follow when the drop-down takes the focus.
    f.sim.ProjectLoaded = true;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // sendEvent delivers at once and needs no real keyboard focus, so the entries can be read on
    // the next line.
    QCoreApplication::sendEvent(&combo(), &focusIn);
    EXPECT_EQ(entries(), (QStringList{"Offline", "Online", "Step Mode"}));
}

// With instruction 1 of rung 1 selected, an insert lands in position 2, so that cell tells the
// outcome: "XIC,?" after an insert, its former text after a refusal.
TEST_F(ModeSelectorPanel, ThePaletteInsertsOnlyWhileTheModeIsOffline)
{
    f.sim.Routines.RungSel = 1;
    f.sim.Routines.InstrSel = 1;
    const QString second = cell(1, 2);
    PaletteBar &bar = window->palette();
    // The button is located in twips, the unit in which its centre is then handed to MouseDown.
    const QPointF xic = bar.instructionButtons().buttonRectTwips(bar.instructionButtons().indexOf(QStringLiteral("XIC"))).center();
    auto clickXic = [&] {
        bar.controller().MouseDown(1, xic.x(), xic.y());
        clock.advance(100);
        bar.controller().ButtonClick(QStringLiteral("XIC"));
    };
    struct Case {
        int entry;
        const char *shown;
        bool inserts;
    };
    // Offline comes last because its insert changes the cell that the refusing cases compare with
    // its first text.
    const Case cases[] = {
        {ControllerMode::Online, "Online", false},
        {ControllerMode::StepMode, "Step Mode", false},
        {ControllerMode::Offline, "Offline", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        choose(c.entry);
        ASSERT_EQ(combo().currentText(), QLatin1String(c.shown));
        ASSERT_FALSE(f.sim.ScanningIsOn) << "only the mode refuses";
        clickXic();
        // Checks both directions: the cell must equal "XIC,?" for Offline and must differ from it
        // for the other two.
        EXPECT_EQ(cell(1, 2) == u"XIC,?", c.inserts);
        if (!c.inserts) {
            EXPECT_EQ(cell(1, 2), second);
        }
    }
}

TEST_F(ModeSelectorPanel, BothGroupsFitThePanelLeftOfControllerProperties)
{
    const QRect panelRect(QPoint(0, 0), panel().size());
    EXPECT_EQ(panel().geometry(), QRect(0, 0, 281, 106));
    ASSERT_EQ(cmdPLC().parentWidget(), panel().parentWidget());
    // Moves the button's rectangle from the shared parent's coordinates into the panel's; the
    // assertion above makes this shift valid.
    const QRect plc = cmdPLC().geometry().translated(-panel().pos());
    auto check = [&](const char *state) {
        SCOPED_TRACE(state);
        // findChildren searches recursively, so lamps inside the groups are checked too. Hidden
        // widgets, unnamed ones and the group containers themselves are skipped.
        for (QWidget *w : panel().findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&panel()) || w->objectName().isEmpty() || w->objectName().endsWith(u"Group"))
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            // Mapped to the panel because a nested widget's own geometry is relative to its group,
            // not to the panel.
            const QRect r(w->mapTo(&panel(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(panelRect.contains(r)) << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
            EXPECT_FALSE(r.intersects(plc));
            const QFontMetrics metrics = w->fontMetrics();
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
                EXPECT_LE(metrics.horizontalAdvance(label->text()), r.width()) << label->text().toStdString();
                EXPECT_LE(metrics.height(), r.height());
            }
            if (auto *button = qobject_cast<QPushButton *>(w)) {
                // The size hint covers the button's frame and margins as well as its text.
                EXPECT_LE(button->sizeHint().width(), r.width());
            }
            if (auto *text = qobject_cast<QLineEdit *>(w)) {
                // Keeps room for the edit's frame: in a field 60 pixels wide the text may take at
                // most 55.
                EXPECT_LT(metrics.horizontalAdvance(text->text()), r.width() - 4);
            }
        }
        // Controller Properties stays on top and takes the click.
        const QPoint centre = cmdPLC().geometry().center();
        // Asked of the common parent, so a panel widget lying over the button would be returned in
        // its place and fail the check.
        EXPECT_EQ(cmdPLC().parentWidget()->childAt(centre), &cmdPLC());
    };

    // Step Mode stays chosen for both checks, so "Single Scan" is measured beside the controller
    // group and then beside the force lamps.
    choose(ControllerMode::StepMode);
    ASSERT_TRUE(shown(panel().singleScanButton()));
    check("controller group, Step Mode");
    saveTopLeft(QStringLiteral("statuspanel-controller.png"));

    QString tag = QStringLiteral("Local:1:I.Data.3");
    QString value = QStringLiteral("1");
    // Entering a force brings up the force group by itself, without showForceGroup.
    EnterForce(f.sim, tag, value);
    ASSERT_TRUE(panel().forceLampsShown());
    // Pins the texts the width check is about to measure, so the fit is tested with these words
    // and not with empty labels, which it passes over.
    ASSERT_EQ(panel().findChild<QLabel *>(QStringLiteral("lblIOForL3"))->text(), "Installed");
    ASSERT_EQ(panel().findChild<QLabel *>(QStringLiteral("lblIOForL2"))->text(), "Disabled");
    check("force group, installed and disabled");
    saveTopLeft(QStringLiteral("statuspanel-forces.png"));
}

} // namespace
} // namespace varnholt
