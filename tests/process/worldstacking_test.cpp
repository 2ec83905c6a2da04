// A lab's world on a desktop without a task bar: the real simulator, started
// maximised as the viewer starts it for a lab, opens Lab 8-1's solution and
// the door world comes up beside it, on an X display of this test alone with
// the openbox window manager. The world opens in the screen's bottom-right
// corner, clear of the simulator's menus, toolbar and controller status
// panel (the mode selector), of the first rungs across the upper half of the
// screen and of the ladder's scroll bar, and it stays above the simulator when the
// student clicks into the simulator's window: it cannot be lost behind it.
// The simulator's own dialogs still open above the world.

#include "tests/process/labprocess.h"

#include <QProcess>
#include <QRect>
#include <QStandardPaths>

#include <optional>

namespace {

// The menus, the toolbar and the controller status panel with the mode
// selector take the top 183 pixels of the maximised simulator.
constexpr int kSimulatorTopStrip = 200;
// Of that strip, the menus and the toolbar take the top 75 pixels across,
// and the controller status panel with the mode selector the left 285.
constexpr int kMenusAndToolbar = 75;
constexpr int kStatusPanelRight = 285;
const QSize kScreen(1366, 768);
// The ladder's vertical scroll bar along the right edge of the maximised
// simulator, which a world leaves free to drag.
constexpr int kLadderScrollBar = 17;

// A program of the X tools, run to its end; its output, or nothing when it failed.
std::optional<QByteArray> tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(testsupport::waitLeftMs()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

class WorldStacking : public testsupport::LabProcess {
protected:
    void SetUp() override
    {
        for (const char *needed : {"Xvfb", "openbox", "xprop", "xwininfo", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(needed)).isEmpty())
                GTEST_SKIP() << needed << " is not installed (scripts/packages.txt names its package)";
        // A display of this test's own: the window manager decides the
        // stacking for every window on its display.
        m_x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(m_x.waitForStarted(10000));
        QByteArray number;
        ASSERT_TRUE(waitFor([&] {
            m_x.waitForReadyRead(50);
            number += m_x.readAllStandardOutput();
            return number.contains('\n');
        })) << "Xvfb named no display";
        tmp.env().set("DISPLAY", QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
        m_windowManager.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(m_windowManager.waitForStarted(10000));
        ASSERT_TRUE(waitFor([] {
            const auto check = tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return check && check->contains("window id");
        })) << "openbox did not take the display";
        // As the viewer starts the simulator for a lab.
        tmp.env().set("VARNHOLT_START_SHOW", QStringLiteral("maximised"));
    }
    void TearDown() override
    {
        LabProcess::TearDown();
        for (QProcess *p : {&m_windowManager, &m_x}) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // The one window titled exactly title.
    std::optional<QString> window(const QString &title)
    {
        std::optional<QString> found;
        (void)waitFor([&] {
            const auto ids = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                              QStringLiteral("--name"), title});
            if (ids && !ids->trimmed().isEmpty())
                found = QString::fromLatin1(ids->trimmed().split('\n').first());
            return found.has_value();
        });
        return found;
    }
    // The window's client area as the X server has it, in screen pixels.
    static std::optional<QRect> client(const QString &id)
    {
        const auto info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        if (!info)
            return std::nullopt;
        const auto value = [&](const char *label) {
            const int at = info->indexOf(label);
            return at < 0 ? -1 : info->mid(at + int(qstrlen(label))).split('\n').first().trimmed().toInt();
        };
        const QRect area(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
                         value("Height:"));
        return area.width() > 0 ? std::optional<QRect>(area) : std::nullopt;
    }
    // The window with its frame: the client grown by the frame the window
    // manager says it drew.
    static std::optional<QRect> framed(const QString &id)
    {
        const std::optional<QRect> area = client(id);
        const auto extents = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
        if (!area || !extents || !extents->contains('='))
            return std::nullopt;
        const QList<QByteArray> e = extents->mid(extents->indexOf('=') + 1).split(',');
        if (e.size() != 4)
            return std::nullopt;
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        return area->adjusted(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                              e[3].trimmed().toInt());
    }
    // Whether the frame the window manager drew around the window stands
    // whole where its extents put it. A window brought back from its icon is
    // drawn growing out of it for a moment, and until it stands a click at
    // its place lands on the bare desktop beside it, as the student sees it.
    static bool standsWhole(const QString &id)
    {
        const auto tree = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id, QStringLiteral("-tree")});
        const std::optional<QRect> frame = framed(id);
        const QByteArray label("Parent window id: ");
        const int at = tree ? tree->indexOf(label) : -1;
        if (!frame || at < 0)
            return false;
        const QByteArray parent = tree->mid(at + label.size()).split(' ').first().trimmed();
        const std::optional<QRect> drawn = client(QString::fromLatin1(parent));
        return drawn && *drawn == *frame;
    }
    // The windows from the bottom of the stack to its top.
    static QStringList stacking()
    {
        const auto list = tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QStringList ids;
        if (!list || !list->contains('#'))
            return ids;
        for (const QByteArray &id : list->mid(list->indexOf('#') + 1).split(','))
            ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
        return ids;
    }

    // The window that has the focus, as the window manager says.
    static QString activeWindow()
    {
        const auto active = tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
        if (!active || !active->contains('#'))
            return {};
        return QString::number(active->mid(active->indexOf('#') + 1).trimmed().toULongLong(nullptr, 16));
    }
    // The windows from the bottom of the stack to its top once the window
    // manager has answered the student's click into the simulator's ladder:
    // the world has the focus first, and the click gives it to the
    // simulator's window.
    QStringList stackingAfterAClickIntoTheLadder(const QString &world, const QString &simulator)
    {
        if (!tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), world}))
            return {};
        if (!tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("240"),
                                              QStringLiteral("click"), QStringLiteral("1")}))
            return {};
        if (!waitFor([&] { return activeWindow() == simulator; }))
            return {};
        return stacking();
    }
    // Whether a menu of the simulator is open: a small window of its own.
    bool menuShown()
    {
        const auto ids = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--pid"), QString::number(simulator.processId())});
        if (!ids)
            return false;
        for (const QByteArray &id : ids->split('\n'))
            if (!id.trimmed().isEmpty())
                if (const std::optional<QRect> area = client(QString::fromLatin1(id.trimmed()));
                    area && area->width() < 400 && area->height() > 40)
                    return true;
        return false;
    }

    QProcess m_x;
    QProcess m_windowManager;
};

TEST_F(WorldStacking, TheLabsWorldOpensClearOfTheModeSelectorAndStaysAboveTheSimulator)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab08_1"), QStringLiteral("Door"), true));
    const std::optional<QString> door = window(QStringLiteral("^Door$"));
    ASSERT_TRUE(door) << "no door window on the display. The simulator said:\n" << said();
    const std::optional<QString> varnholt = window(QStringLiteral("Varnholt .*Lab08_1"));
    ASSERT_TRUE(varnholt) << said();

    // Framed by the window manager and placed: in the bottom-right corner.
    std::optional<QRect> frame;
    ASSERT_TRUE(waitFor([&] { return (frame = framed(*door)).has_value(); }));
    SCOPED_TRACE(QStringLiteral("the door world's frame: %1,%2 %3x%4")
                     .arg(frame->x()).arg(frame->y()).arg(frame->width()).arg(frame->height()).toStdString());
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(*frame)) << "part of the world lies off the screen";
    EXPECT_GE(frame->top(), kSimulatorTopStrip) << "the world covers the simulator's toolbar or mode selector";
    EXPECT_GE(frame->top(), kScreen.height() / 2) << "the world covers the first rungs of the ladder";
    EXPECT_LE(frame->right(), kScreen.width() - kLadderScrollBar) << "the world covers the ladder's scroll bar";
    EXPECT_GE(frame->right(), kScreen.width() - kLadderScrollBar - 12);
    EXPECT_GE(frame->bottom(), kScreen.height() - 12);
    // Owned by the simulator's window, as the simulator's own windows are.
    const auto owner = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), *door, QStringLiteral("WM_TRANSIENT_FOR")});
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->contains(QStringLiteral("0x%1").arg(varnholt->toULongLong(), 0, 16).toLatin1()))
        << owner->toStdString();

    // A minimise the desktop offers anyway takes the simulator with its
    // world: both come straight back, the student never left without them.
    const auto iconic = [&](const QString &id) {
        const auto state = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")});
        return !state || state->contains("Iconic");
    };
    ASSERT_TRUE(tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), *door}));
    EXPECT_TRUE(waitFor([&] { return !iconic(*door) && !iconic(*varnholt); }))
        << "a minimise left the world or the simulator off the screen";
    // Back once both stand whole in their places again: the student clicks
    // into a simulator that is there, not into the desktop it grows over.
    EXPECT_TRUE(waitFor([&] { return standsWhole(*door) && standsWhole(*varnholt); }))
        << "after a minimise the world or the simulator never stood whole on the screen again";

    // The student clicks into the simulator's ladder, beside the world.
    const QString doorId = QString::number(door->toULongLong());
    const QString varnholtId = QString::number(varnholt->toULongLong());
    QStringList order = stackingAfterAClickIntoTheLadder(doorId, varnholtId);
    ASSERT_TRUE(order.contains(doorId) && order.contains(varnholtId)) << order.join(u' ').toStdString();
    EXPECT_GT(order.indexOf(doorId), order.indexOf(varnholtId)) << "the world went behind the simulator";

    // The simulator's own questions and dialogs still come above the world:
    // File > Open, where the student reads and answers it.
    const std::optional<QRect> main = client(*varnholt);
    ASSERT_TRUE(main);
    const int menuY = main->top() + 10; // the menu bar along the top
    ASSERT_TRUE(tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("20"), QString::number(menuY),
                                                 QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitFor([&] { return menuShown(); })) << "the File menu did not open";
    ASSERT_TRUE(tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("55"),
                                                 QString::number(menuY + 43), QStringLiteral("click"), QStringLiteral("1")}));
    const std::optional<QString> dialog = window(QStringLiteral("^Open/Import Project$"));
    ASSERT_TRUE(dialog) << "File > Open showed no dialog";
    // Judged once the window manager has put the dialog in its stack.
    const QString dialogId = QString::number(dialog->toULongLong());
    ASSERT_TRUE(waitFor([&] { return (order = stacking()).contains(dialogId); }))
        << "the window manager never stacked the dialog: " << order.join(u' ').toStdString();
    EXPECT_GT(order.indexOf(dialogId), order.indexOf(doorId))
        << "the world covers the simulator's dialog";
}


// The valve world is the simulator's own window: Lab 12-1 opens with it in
// the screen's bottom-right corner, clear of the mode selector the lab's
// first step uses, titled "Zoroz500"; it stays above the simulator when the
// student clicks into the ladder, and its close box takes the panel away and
// leaves the world selected (VarnholtZZ kept, so I/O Worlds still ticks it).
TEST_F(WorldStacking, TheValveOpensClearOfTheModeSelectorStaysAboveAndItsCloseBoxLeavesItSelected)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab12_1"), QString(), true));
    const std::optional<QString> valve = window(QStringLiteral("^Zoroz500$"));
    ASSERT_TRUE(valve) << "no valve window on the display. The simulator said:\n" << said();
    const std::optional<QString> varnholt = window(QStringLiteral("Varnholt .*Lab12_1"));
    ASSERT_TRUE(varnholt) << said();
    EXPECT_EQ(word(shared::WordId::ZZ).load32(), 16384u) << "the valve world is not selected";

    std::optional<QRect> frame;
    ASSERT_TRUE(waitFor([&] { return (frame = framed(*valve)).has_value(); }));
    SCOPED_TRACE(QStringLiteral("the valve's frame: %1,%2 %3x%4")
                     .arg(frame->x()).arg(frame->y()).arg(frame->width()).arg(frame->height()).toStdString());
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(*frame)) << "part of the valve lies off the screen";
    // The panel, at its scene's size, is taller than the screen's lower
    // part: it keeps right of the mode selector and below the toolbar.
    EXPECT_GE(frame->top(), kMenusAndToolbar) << "the valve covers the simulator's menus or toolbar";
    EXPECT_GE(frame->left(), kStatusPanelRight) << "the valve covers the simulator's mode selector";
    EXPECT_LE(frame->right(), kScreen.width() - kLadderScrollBar) << "the valve covers the ladder's scroll bar";

    // A click into the ladder, beside the valve: the valve stays above.
    const QString valveId = QString::number(valve->toULongLong());
    const QString varnholtId = QString::number(varnholt->toULongLong());
    const QStringList order = stackingAfterAClickIntoTheLadder(valveId, varnholtId);
    ASSERT_TRUE(order.contains(valveId) && order.contains(varnholtId)) << order.join(u' ').toStdString();
    EXPECT_GT(order.indexOf(valveId), order.indexOf(varnholtId)) << "the valve went behind the simulator";

    // Its close box, the last button of the frame's title bar: the window
    // gone, the world still selected.
    ASSERT_TRUE(tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(frame->right() - 10),
                                                 QString::number(frame->top() + 10), QStringLiteral("click"),
                                                 QStringLiteral("1")}));
    EXPECT_TRUE(waitFor([&] {
        const auto ids = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), QStringLiteral("^Zoroz500$")});
        return !ids || ids->trimmed().isEmpty();
    })) << "the valve window is still shown";
    EXPECT_EQ(word(shared::WordId::ZZ).load32(), 16384u) << "the close box switched the valve world off";
}

} // namespace
