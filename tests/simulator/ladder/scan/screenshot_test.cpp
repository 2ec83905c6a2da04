// The main window running the fixture project Online, with the mode
// selector of its status panel and the RUN light, saved as a PNG beside the
// test program; then a single pass in Step Mode from "Single Scan".

#include "fixtureproject.h"
#include "scanfixture.h"

#include "platform/controls/popupmenu.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/tags/db/schema.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace varnholt::testing {
namespace {

TEST_F(ScanFixture, MainWindowOnlineScreenshot)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    loadFixtureProject(sim);
    sim.ProjectLoaded = true;
    sim.ProjectName = "Lamp";
    sim.ProjFileName = "Lamp.V5X";

    frmVarnholt window(sim);
    window.updateCaption();
    ScanDriver driver(sim, table);
    ControllerMode mode(sim, driver);
    ControllerStatusPanel &panel = window.statusPanel();
    QComboBox &combo = panel.modeSelector();
    ModeSelectorBinding binding(mode, {combo, panel.controllerPicture(), panel.runLight(), panel.singleScanButton()});
    panel.modeEntries = [&mode](bool projectOpen) { mode.fillEntries(projectOpen); };
    // The scan's figures over the work area.
    auto *status = new QLabel(&window);
    status->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    status->setMargin(8);
    status->setAutoFillBackground(true);
    status->setGeometry(290, 140, 560, 200);
    window.resize(860, 380);
    window.show();

    window.enableProjectCommands();
    EXPECT_EQ(combo.count(), 3);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo.setFocus();
    combo.setCurrentIndex(ControllerMode::Online);
    Q_EMIT combo.activated(ControllerMode::Online);
    EXPECT_EQ(combo.currentText(), "Online");
    EXPECT_EQ(panel.controllerPicture().toolTip(), "Online");
    // The run starts as the drop-down loses the focus.
    window.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(driver.running());
    set("Start", "1");
    clock.advance(100);
    set("Start", "0");
    clock.advance(2500);

    QString text = QStringLiteral("Online: %1 - %2\n\n")
                       .arg(sim.Routines.Organizer.LatestRout, sim.Routines.Organizer.LatestProg);
    int n = 0;
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::RungText].isEmpty() && n < 5)
            text += QStringLiteral("%1   %2\n").arg(n++).arg(row[progfield::RungText]);
    text += QStringLiteral("\nRun = %1    Delay.ACC = %2    Delay.DN = %3    Local:2:O.Data = %4    passes = %5")
                .arg(read("Run"), read("Delay.ACC"), read("Delay.DN"), read("Local:2:O.Data"), read("Passes.ACC"));
    status->setText(text);
    EXPECT_EQ(read("Delay.DN"), "1");
    status->raise();
    EXPECT_EQ(panel.runLight().palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_FALSE(panel.singleScanButton().isVisible());

    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/scan_online.png");
    EXPECT_TRUE(window.grab().save(path));

    // A modal window open between two rungs holds the scan until it closes.
    holdScanWhileModal(driver);
    const QString passes = read("Passes.ACC");
    QDialog box(&window);
    box.setModal(true);
    box.show();
    clock.advance(500);
    EXPECT_EQ(read("Passes.ACC"), passes);
    box.close();
    clock.advance(500);
    EXPECT_NE(read("Passes.ACC"), passes);

    // So does a pop-up menu: the ladder's context menus are modal, and the
    // chosen command runs before the next rung.
    struct WaitingPresenter : platform::PopupPresenter {
        std::function<void()> whileOpen;
        std::optional<platform::PopupChoice> popup(const platform::PopupMenu &, QPoint, QWidget *) override
        {
            whileOpen();
            return std::nullopt;
        }
    } presenter;
    QString heldAt, afterMenu;
    presenter.whileOpen = [&] {
        heldAt = read("Passes.ACC");
        clock.advance(500);
        afterMenu = read("Passes.ACC");
    };
    platform::PopupPresenter *previous = platform::setPopupPresenter(&presenter);
    platform::showPopup(platform::PopupMenu::fromCaptions("mnuLHSRung", {"&Copy Rung"}), {});
    platform::setPopupPresenter(previous);
    EXPECT_EQ(afterMenu, heldAt);
    clock.advance(500);
    EXPECT_NE(read("Passes.ACC"), afterMenu);

    mode.goOffline();
    clock.advance(50);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(combo.currentText(), "Offline");
    EXPECT_NE(panel.runLight().palette().color(QPalette::Window), QColor(0, 255, 0));

    // Step Mode: "Single Scan" in the status panel runs one pass a press.
    combo.setCurrentIndex(ControllerMode::StepMode);
    Q_EMIT combo.activated(ControllerMode::StepMode);
    ASSERT_TRUE(panel.singleScanButton().isVisible());
    panel.singleScanButton().click();
    EXPECT_TRUE(driver.running());
    EXPECT_EQ(panel.runLight().palette().color(QPalette::Window), QColor(0, 255, 0));
    clock.advance(500);
    EXPECT_FALSE(driver.running()) << "one pass, then the run ends by itself";
    EXPECT_EQ(combo.currentText(), "Step Mode");
    mode.goOffline();
    mode.changed = nullptr;
}

} // namespace
} // namespace varnholt::testing
