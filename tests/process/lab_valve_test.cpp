// Lab 12-1's solution against the simulator's own valve world: On starts
// the pump, the thumbwheel's BCD setting opens the valve, the flow follows
// the valve up, a new setting moves the valve, and Off stops the pump.

#include "tests/process/labprocess.h"

#include <QPoint>

#include <algorithm>

namespace {

using shared::WordId;

constexpr int kOffButton = 0, kOnButton = 1; // Local:1:I.Data
constexpr int kPump = 0;                     // Local:2:O.Data

class ValveLab : public testsupport::LabProcess {};

TEST_F(ValveLab, TheThumbwheelSettingOpensTheValveAndTheFlowFollows)
{
    // The valve is the simulator's own panel: no world program starts.
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab12_1"), QString()));
    // The panel holds its Off button closed once it is up.
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I1, kOffButton); })) << "the valve panel did not come up";
    // The student sets the thumbwheel to 0550 (its word: four BCD digits).
    word(WordId::I5).store32(0x0550);
    ASSERT_TRUE(press(WordId::I1, kOnButton, [&] { return bit(WordId::O2, kPump); }))
        << "On did not start the pump. The simulator said:\n" << said();
    ASSERT_TRUE(waitFor([&] { return real(WordId::O8) == 5.5f; })) << "the valve opens to " << real(WordId::O8);

    // The flow (fed back times 100) rises towards the opening, never past it.
    const auto flow = [&] { return real(WordId::I7) / 100; };
    float last = flow();
    const bool risen = waitFor([&] {
        const float now = flow();
        EXPECT_GE(now, last - 0.001f) << "the flow fell while the valve stood";
        last = now;
        return now > 2.0f;
    });
    EXPECT_TRUE(risen) << "the flow rose only to " << flow();
    EXPECT_LT(flow(), 5.5f);

    // A new setting moves the valve.
    word(WordId::I5).store32(0x0120);
    EXPECT_TRUE(waitFor([&] { return real(WordId::O8) == 1.2f; })) << "the valve stands at " << real(WordId::O8);

    // Off, a normally closed button, opens for a moment: the pump stops.
    platform::ipc::SharedWord &i1 = word(WordId::I1);
    i1.store32(i1.load32() & ~(1u << kOffButton));
    EXPECT_TRUE(waitFor([&] { return !bit(WordId::O2, kPump); })) << "Off did not stop the pump";
    i1.store32(i1.load32() | (1u << kOffButton));
}

// On the screen, as the student works the lab: the thumbwheel clicked to
// 0002 and the panel's On clicked, I/O Worlds > Valve twice hides the panel
// (its setting and its flow gone from the ladder's words) and brings the
// same panel back with its setting, and the project opened again from
// File's list of projects starts a panel at 0000 over a setpoint word that
// says the same.
class ValveLabOnScreen : public testsupport::LabProcess {
protected:
    // The simulator's window: the largest it shows.
    std::optional<QString> mainWindow()
    {
        std::optional<QString> largest;
        int area = 0;
        for (const QString &id : testsupport::findWindows(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(simulator.processId())}))
            if (const auto rect = testsupport::windowGeometry(id); rect && rect->width() * rect->height() > area) {
                largest = id;
                area = rect->width() * rect->height();
            }
        return largest;
    }
    // Keys as the student types them into the simulator's window.
    bool keysToSimulator(const QStringList &keys)
    {
        const std::optional<QString> main = mainWindow();
        if (!main)
            ADD_FAILURE() << "the simulator shows no window";
        return main && testsupport::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *main})
               && testsupport::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                   QStringLiteral("--delay"), QStringLiteral("300")}
                                       + keys);
    }
    bool panelShown()
    {
        return !testsupport::findWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                          QStringLiteral("^Zoroz500$")})
                    .isEmpty();
    }
    std::int32_t setpoint() { return std::int32_t(word(WordId::I5).load32()); }
    // The keys go to the window a desktop's manager makes active.
    testsupport::WindowManager windowManager;
};

TEST_F(ValveLabOnScreen, ValveTwiceBringsBackTheSamePanelAndAReopenAPanelAtRest)
{
    ASSERT_NO_FATAL_FAILURE(startLab(QStringLiteral("Lab12_1"), QString(), true));
    ASSERT_TRUE(windowManager.ensure());
    ASSERT_TRUE(waitFor([&] { return bit(WordId::I1, kOffButton); })) << "the valve panel did not come up";
    const std::optional<QSize> size = worldSize(QStringLiteral("Zoroz500"));
    ASSERT_TRUE(size.has_value());
    // The upper arrow of the units wheel, at (779, 246) of the panel's
    // 833 x 629 scene, which the window scales and centres.
    const double scale = std::min(size->width() / 833.0, size->height() / 629.0);
    const auto inScene = [&](double sceneX, double sceneY) {
        return QPoint((size->width() - int(833 * scale)) / 2 + int(sceneX * scale),
                      size->height() - ((size->height() - int(629 * scale)) / 2 + int(sceneY * scale)));
    };
    const QPoint up = inScene(779.5, 246);
    for (const std::int32_t units : {1, 2}) {
        ASSERT_TRUE(clickInWorld(QStringLiteral("Zoroz500"), up.x(), up.y()));
        ASSERT_TRUE(waitFor([&] { return setpoint() == units; })) << "the thumbwheel's word reads " << setpoint();
    }
    // On, in the middle of the panel's ON button: the pump runs and the
    // flow through the valve at 0.02 reaches the ladder's flow word.
    const QPoint on = inScene(612 + 49, 154 + 18);
    ASSERT_TRUE(clickInWorld(QStringLiteral("Zoroz500"), on.x(), on.y()));
    ASSERT_TRUE(waitFor([&] { return bit(WordId::O2, kPump) && real(WordId::I7) > 0; }))
        << "the pump " << (bit(WordId::O2, kPump) ? "runs" : "stands") << ", the flow word reads "
        << real(WordId::I7) << ". The simulator said:\n" << said();

    // Switched off: hidden, its Off button, its setting and its flow let go.
    ASSERT_TRUE(keysToSimulator({QStringLiteral("alt+i"), QStringLiteral("v")}));
    EXPECT_TRUE(waitFor([&] {
        return !panelShown() && !bit(WordId::I1, kOffButton) && setpoint() == 0 && real(WordId::I7) == 0;
    })) << "the hidden panel's setpoint word reads " << setpoint() << ", its flow word " << real(WordId::I7)
        << ". The simulator said:\n" << said();
    // On again: the same panel, its setting back in the word.
    ASSERT_TRUE(keysToSimulator({QStringLiteral("alt+i"), QStringLiteral("v")}));
    EXPECT_TRUE(waitFor([&] { return panelShown() && bit(WordId::I1, kOffButton) && setpoint() == 2; }))
        << "the panel shown again left the setpoint word at " << setpoint() << ". The simulator said:\n" << said();

    // The project opened again: a new panel at 0000, and the word at 0.
    ASSERT_TRUE(keysToSimulator({QStringLiteral("alt+f"), QStringLiteral("1")}));
    EXPECT_TRUE(waitFor([&] { return setpoint() == 0; }))
        << "the panel opened again shows 0000, its setpoint word reads " << setpoint() << ". The simulator said:\n"
        << said();
    EXPECT_TRUE(waitFor([&] { return panelShown() && bit(WordId::I1, kOffButton); }));
}

} // namespace
