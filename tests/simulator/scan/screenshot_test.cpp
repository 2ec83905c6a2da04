// The main window running the fixture project Online, with the mode
// selector and the RUN light, saved as a PNG beside the test program.

#include "fixtureproject.h"
#include "scanfixture.h"

#include "platform/controls/popupmenu.h"
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/modeselector/modeselectorbar.h"
#include "simulator/scan/controllermode.h"
#include "simulator/tags/db/schema.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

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
    // The toolbar takes ownership of the bar and the window that of the label, so neither is
    // deleted here.
    auto *bar = new ModeSelectorBar(mode);
    auto *tools = window.addToolBar(QStringLiteral("Controller"));
    tools->addWidget(bar);
    auto *status = new QLabel;
    status->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    status->setMargin(8);
    window.setCentralWidget(status);
    window.resize(720, 320);
    window.show();

    mode.fillEntries(true);
    EXPECT_EQ(bar->combo()->count(), 3);
    // The test plays the user's part by hand: focus on the selector, a click on Online, then the
    // loss of focus. The driver is expected to run only after all three.
    bar->combo()->setFocus();
    mode.click(ControllerMode::Online);
    EXPECT_EQ(bar->combo()->currentText(), "Online");
    mode.lostFocus();
    ASSERT_TRUE(driver.running());
    set("Start", "1");
    // Advancing the fixture's clock is what makes the driver scan; the test calls no pass itself.
    // Start is on for 100 ms, and the 2500 ms after its release bring the delay to its end, which
    // Delay.DN shows below.
    clock.advance(100);
    set("Start", "0");
    clock.advance(2500);

    QString text = QStringLiteral("Online: %1 - %2\n\n")
                       .arg(sim.Routines.Organizer.LatestRout, sim.Routines.Organizer.LatestProg);
    // Takes the first five rows that have text. Only those raise n, so the numbers run from 0 to 4
    // without gaps.
    int n = 0;
    for (const ProgRow &row : sim.ProgData)
        if (!row[1].isEmpty() && n < 5)
            text += QStringLiteral("%1   %2\n").arg(n++).arg(row[1]);
    text += QStringLiteral("\nRun = %1    Delay.ACC = %2    Delay.DN = %3    Local:2:O.Data = %4    passes = %5")
                .arg(read("Run"), read("Delay.ACC"), read("Delay.DN"), read("Local:2:O.Data"), read("Passes.ACC"));
    status->setText(text);
    EXPECT_EQ(read("Delay.DN"), "1");
    EXPECT_EQ(bar->runLight()->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_FALSE(bar->singleScanButton()->isVisible());

    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/scan_online.png");
    EXPECT_TRUE(window.grab().save(path));

    // A modal window open between two rungs holds the scan until it closes.
    holdScanWhileModal(driver);
    // The count must stand still for 500 ms with the box open and move in the same time once it is
    // closed. The second half shows that the clock would have driven passes.
    const QString passes = read("Passes.ACC");
    // show() returns at once, where exec() would wait in a loop of its own, so the test can go on
    // advancing the clock while the box is modal.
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
        // Runs in place of an open menu: whatever happens inside popup() happens while the menu is
        // up. Returning nullopt means no command was chosen.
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
    // The presenter is a local object, so the previous one is put back right after the call;
    // otherwise later menus would reach a destroyed object.
    platform::PopupPresenter *previous = platform::setPopupPresenter(&presenter);
    platform::showPopup(platform::PopupMenu::fromCaptions("mnuLHSRung", {"&Copy Rung"}), {});
    platform::setPopupPresenter(previous);
    EXPECT_EQ(afterMenu, heldAt);
    clock.advance(500);
    EXPECT_NE(read("Passes.ACC"), afterMenu);

    mode.goOffline();
    clock.advance(50);
    EXPECT_FALSE(driver.running());
    // The light need only differ from the running green, so its other colour may change without
    // touching this test.
    EXPECT_NE(bar->runLight()->palette().color(QPalette::Window), QColor(0, 255, 0));
}

} // namespace
} // namespace varnholt::testing
