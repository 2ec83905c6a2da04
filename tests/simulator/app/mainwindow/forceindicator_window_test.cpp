// The force indicator of the status panel: the pictures pop up menuForce,
// whose "I/O &Forcing" items run the force commands after the student's Yes
// and are enabled and disabled with Logic > I/O Forcing; the lamps, texts and
// groups follow the forces model.

#include "simulator/app/mainwindow/controllerstatus.h"
#include "platform/controls/qtpopupmenu.h"
#include "simulator/app/mainwindow/forceindicator.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/ioforces.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using platform::MsgAnswer;

class ForceIndicatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.ProjectLoaded = true;
        window.showForceLamps();
    }

    ControllerStatusPanel &panel() { return window.statusPanel(); }
    template <typename T = QWidget>
    T *part(const char *name)
    {
        T *w = panel().findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) { return part<QLabel>(name)->text(); }

    void press(const char *name, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *target = part(name);
        const QPointF local(4, 4);
        QMouseEvent event(QEvent::MouseButtonPress, local, target->mapToGlobal(local), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    // The picture shown now, as the student sees it.
    const char *picture() { return part("picForceON")->isHidden() ? "picForce" : "picForceON"; }

    // Enable, Disable, Remove of Logic > I/O Forcing, then of the pop-up's
    // submenu as it would be shown now: "E" enabled, "-" not.
    QString items()
    {
        QMenu *logic = window.mainMenus().menu(QStringLiteral("mnu_LogicIOF"));
        Q_EMIT logic->aboutToShow();
        QString out;
        for (QAction *action : logic->actions())
            out += QLatin1String(action->isEnabled() ? "E" : "-");
        out += u' ';
        const platform::PopupMenu shown = forceIndicatorMenu(sim.ForceView);
        const platform::PopupMenu *io = shown.find(QStringLiteral("mnuForceIO"));
        for (int i = 0; io && i < io->count(); ++i)
            out += QLatin1String(io->item(i)->enabled ? "E" : "-");
        return out;
    }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter popups;
    Simulator sim;
    frmVarnholt window{sim};
};

TEST_F(ForceIndicatorWindow, TheLampsFollowTheForcesModel)
{
    EXPECT_TRUE(panel().forceLampsShown());
    EXPECT_EQ(part<QLineEdit>("txtForce")->text(), "No Forces");
    EXPECT_EQ(text("lblIOForL2"), "Disabled");
    EXPECT_EQ(text("lblIOForL3"), "None Installed");
    EXPECT_EQ(text("lblSFCForL2"), "Disabled");
    EXPECT_STREQ(picture(), "picForce");

    QString tag = QStringLiteral("Local:1:I.Data.3");
    QString value = QStringLiteral("1");
    EnterForce(sim, tag, value);
    EXPECT_EQ(part<QLineEdit>("txtForce")->text(), "Forces");
    EXPECT_EQ(text("lblIOForL3"), "Installed");
    EXPECT_STREQ(picture(), "picForceON");
    EXPECT_TRUE(sim.ForceView.timerForce.isActive()) << "installed and disabled: the lamp blinks";
    sim.ForceView.blinkStep();
    EXPECT_TRUE(part<QLabel>("lblIOForLED")->styleSheet().contains(QColor(172, 168, 153).name()));
    sim.ForceView.blinkStep();
    EXPECT_TRUE(part<QLabel>("lblIOForLED")->styleSheet().contains(QColor(255, 232, 0).name()));

    // The last force removed: the controller group comes back.
    value = QStringLiteral(".");
    tag = QStringLiteral("Local:1:I.Data.3");
    EnterForce(sim, tag, value);
    EXPECT_FALSE(panel().forceLampsShown());
    EXPECT_TRUE(part("lblRunLED")->isVisibleTo(&panel()));
    EXPECT_FALSE(part("lblIOForL1")->isVisibleTo(&panel()));
    EXPECT_EQ(part<QLineEdit>("txtForce")->text(), "No Forces");
    // The force text brings the force group back; the right button does not.
    press("txtForce", Qt::RightButton);
    EXPECT_FALSE(panel().forceLampsShown());
    press("txtForce");
    EXPECT_TRUE(panel().forceLampsShown());
    EXPECT_TRUE(popups.shown().empty()) << "the text pops up no menu";
}

TEST_F(ForceIndicatorWindow, ThePopUpRunsTheForceCommandsWithBothMenusInStep)
{
    QString tag = QStringLiteral("Local:1:I.Data.3");
    QString value = QStringLiteral("1");
    EnterForce(sim, tag, value);
    EXPECT_EQ(items(), "E-E E-E") << "installed and disabled";
    sim.ForceView.forceGroupShown = false;
    sim.ForceView.notify();

    struct Step {
        int item;
        MsgAnswer answer;
        const char *question;
        bool enabled;
        const char *items;
        const char *l2;
        const char *l3;
    };
    const Step steps[] = {
        {EnableItem, MsgAnswer::No, "Enable I/O forces in the controller?", false, "E-E E-E", "Disabled", "Installed"},
        {EnableItem, MsgAnswer::Yes, "Enable I/O forces in the controller?", true, "-EE -EE", "Enabled", "Installed"},
        {DisableItem, MsgAnswer::No, "Disable I/O forces in the controller?", true, "-EE -EE", "Enabled", "Installed"},
        {DisableItem, MsgAnswer::Yes, "Disable I/O forces in the controller?", false, "E-E E-E", "Disabled", "Installed"},
        {RemoveItem, MsgAnswer::No, "Remove all forces in the controller?", false, "E-E E-E", "Disabled", "Installed"},
        {RemoveItem, MsgAnswer::Yes, "Remove all forces in the controller?", false, "--- ---", "Disabled",
         "None Installed"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.question) + (s.answer == MsgAnswer::Yes ? " Yes" : " No"));
        dialogs.expectBox(QStringLiteral("Varnholt"), QLatin1String(s.question), s.answer);
        popups.choose(s.item, QStringLiteral("mnuForceIO"));
        press(picture());
        EXPECT_EQ(sim.ForcesEnabled, s.enabled);
        EXPECT_EQ(items(), QLatin1String(s.items));
        EXPECT_EQ(text("lblIOForL2"), QLatin1String(s.l2));
        EXPECT_EQ(text("lblIOForL3"), QLatin1String(s.l3));
        EXPECT_TRUE(panel().forceLampsShown()) << "the menu closed: the force group";
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(sim.Forces.InputForces.empty());
    EXPECT_EQ(part<QLineEdit>("txtForce")->text(), "No Forces");
    ASSERT_FALSE(popups.shown().empty());
    const auto &last = popups.shown().back();
    EXPECT_EQ(last.menu, "menuForce");
    EXPECT_EQ(last.captions, (QStringList{"I/O &Forcing", "SFC Forcing", "-", "Co&ntroller Properties"}));

    // A disabled item cannot be chosen: nothing is asked.
    popups.choose(EnableItem, QStringLiteral("mnuForceIO"));
    press(picture());
    EXPECT_FALSE(sim.ForcesEnabled);
}

TEST_F(ForceIndicatorWindow, ThePopUpNeedsTheLeftButtonAndAProjectAndOpensControllerProperties)
{
    press("picForce", Qt::RightButton);
    EXPECT_TRUE(popups.shown().empty());
    sim.ProjectLoaded = false;
    press("picForce");
    EXPECT_TRUE(popups.shown().empty());
    sim.ProjectLoaded = true;

    EXPECT_EQ(window.forms().find(QStringLiteral("frmContrProps")), nullptr);
    popups.choose(ForceMenuControllerProperties);
    press("picForce");
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_NE(window.forms().find(QStringLiteral("frmContrProps")), nullptr);
    // The SFC items are shown and can never be chosen.
    const platform::PopupMenu menu = forceIndicatorMenu(sim.ForceView);
    const platform::PopupMenu *sfc = menu.item(ForceMenuSFC)->submenu.get();
    ASSERT_NE(sfc, nullptr);
    EXPECT_EQ(sfc->name(), "mnuForceSFC");
    for (int i = 0; i < sfc->count(); ++i)
        EXPECT_FALSE(sfc->isChoosable(i));
}

TEST_F(ForceIndicatorWindow, ScreenshotOfThePanelWithThePopUpOpen)
{
    window.enableProjectCommands();
    QString tag = QStringLiteral("Local:2:O.Data.3");
    QString value = QStringLiteral("1");
    EnterForce(sim, tag, value);
    sim.ForceView.blinkStep();
    sim.ForceView.blinkStep(); // the blink's lit half
    panel().resize(640, panel().height());
    const QPixmap strip = panel().grab();

    // The pop-up and its I/O Forcing submenu, as the Qt presenter builds them,
    // drawn where they open: below the picture, the submenu to the right.
    std::unique_ptr<QMenu> menu = platform::buildMenu(forceIndicatorMenu(sim.ForceView), &window);
    menu->popup(QPoint(0, 0));
    QMenu *io = menu->actions().at(ForceMenuIO)->menu();
    ASSERT_NE(io, nullptr);
    menu->setActiveAction(menu->actions().at(ForceMenuIO));
    io->popup(QPoint(0, 0));
    const QPixmap top = menu->grab();
    const QPixmap sub = io->grab();
    const QPoint at = part("picForceON")->geometry().bottomLeft() + QPoint(4, 2);
    QPixmap shot(std::max(strip.width(), at.x() + top.width() + sub.width()),
                 std::max(strip.height(), at.y() + std::max(top.height(), sub.height())));
    shot.fill(Qt::white);
    {
        QPainter p(&shot);
        p.drawPixmap(0, 0, strip);
        p.drawPixmap(at, top);
        p.drawPixmap(at + QPoint(top.width() - 2, 0), sub);
    }
    io->hide();
    menu->hide();
    const QString path = QDir::current().filePath(QStringLiteral("forceindicator-popup.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

// The Edit Tags view as docked, counting its refreshes.
class CountingEditTags : public DockedTagView {
public:
    QWidget &view() override { return *m_view; } // owned by the window once docked
    int gridHeight() const override { return 0; }
    void setGridSize(QSize) override {}
    void CloseAll() override {}
    void refresh() override { ++refreshes; }
    int refreshes = 0;

private:
    QWidget *m_view = new QWidget;
};

// The I/O panel's part of the hooks, shown; it notes the main window's
// pointer while the panel is asked to push its inputs.
struct ShownPanel : ForceViewHooks {
    explicit ShownPanel(QWidget &window) : window(window) {}
    bool ioPanelVisible() const override { return true; }
    void ioPanelGoOnline() override { busyWhilePushing = window.cursor().shape() == Qt::WaitCursor; }
    QWidget &window;
    bool busyWhilePushing = false;
};

TEST_F(ForceIndicatorWindow, TheMainWindowAnswersForItsHourglassAndTheEditTagsView)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    CountingEditTags et;
    window.setEditTagsView(&et);
    window.workArea().EditTagsClick();
    ShownPanel panelHooks(window);
    MainWindowForceViews views(window, &panelHooks);
    sim.ForceViews = &views;
    EXPECT_TRUE(views.editTagsVisible());
    EXPECT_FALSE(views.monitorVisible());

    QString tag = QStringLiteral("Local:1:I.Data.3");
    QString value = QStringLiteral("1");
    EnterForce(sim, tag, value);
    const int before = et.refreshes;
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Remove all forces in the controller?"), MsgAnswer::Yes);
    ASSERT_TRUE(RunForceMenuItem(sim, RemoveItem, &window));
    EXPECT_EQ(et.refreshes, before + 1) << "Monitor Tags hidden: the Edit Tags grid is rebuilt";
    EXPECT_TRUE(panelHooks.busyWhilePushing);
    EXPECT_NE(window.cursor().shape(), Qt::WaitCursor) << "the pointer is back once the command ends";
    sim.ForceViews = nullptr;
    window.setEditTagsView(nullptr);
}

} // namespace
} // namespace varnholt
