// The world window with its scene behind the panels, as the program puts
// it together, for the reviewer's pictures: the car between floors with
// its doors shut, and the doors open at floor 2 with lamps lit.

#include "worlds/elevator/pendant/elevatorpendant.h"
#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace worlds::elevator {
namespace {

using shared::WordId;

class ElevatorSceneWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        sim.setInt(WordId::ZZ, 0x200);
        world = std::make_unique<ElevatorWorld>(prefix.prefix());
        world->setWalk(sceneWalk(scene, world->model()));
        auto *pendant = new ElevatorPendant(*world, click);
        window = std::make_unique<WorldWindow>(world->shell(), world->camera(), click, pendant);
        view = new SceneView(
            scene, [this] { return cameraView(world->camera().state()); }, &elevator::sceneProjection,
            [this](const Visibility &v) { return world->shows(v.word, v.bit, v.whenSet); });
        window->setSceneView(view);
        window->resize(733, 533);
        window->show();
        world->shell().startPolling();
        clock.advance(1000);
    }
    void TearDown() override { window.reset(); }
    // The outputs as the ladder writes them, seen at the next poll.
    void outputs(std::int32_t o2, std::int32_t o4)
    {
        sim.setInt(WordId::O2, o2);
        sim.setInt(WordId::O4, o4);
        clock.advance(100);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            world->tick();
    }
    QImage grab(const char *name)
    {
        QTest::qWait(1);
        const QImage image = window->grab().toImage();
        EXPECT_TRUE(image.save(QDir::current().filePath(QString::fromLatin1(name))));
        return image;
    }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    ClickSound click;
    Scene scene = buildElevatorScene();
    std::unique_ptr<ElevatorWorld> world;
    std::unique_ptr<WorldWindow> window;
    SceneView *view = nullptr; // owned by the window
};

TEST_F(ElevatorSceneWindow, TheCarBetweenFloorsAndTheDoorsOpenAtFloor2)
{
    const QImage start = grab("elevator-scene-start.png");
    ASSERT_FALSE(view->hasFailed());
    int drawn = 0;
    for (int x = 0; x < start.width(); x += 4)
        for (int y = 0; y < 300; y += 4)
            drawn += start.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 500);

    outputs(0, 0x1);
    ticks(1);
    outputs(0, 0);
    ticks(400);
    ASSERT_GT(world->model().State.CarLevel, 100.0f);
    // The bottom view drawn back by the slider: floors 1 and 2 from afar.
    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 98});
    for (int i = 0; i < 35; ++i)
        world->camera().wheel(-1);
    grab("elevator-car-between-floors.png");

    ticks(400);
    ASSERT_TRUE(world->model().State.StoppedAt[1]);
    outputs((1 << 2) | (1 << 7) | (1 << 13), 0x8);
    ticks(1);
    outputs((1 << 2) | (1 << 7) | (1 << 13), 0);
    ticks(400);
    ASSERT_TRUE(world->model().State.DoorsOpen[1]);
    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 98}); // bottom view
    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {93 + 8, 49 + 11}); // right view
    const QImage open = grab("elevator-doors-open-floor2.png");
    EXPECT_NE(open, start);

    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 59}); // car view
    ticks(1); // the next tick puts the car view at the car
    EXPECT_EQ(world->camera().state().eye.y, world->model().State.CameraCarLevel);
    grab("elevator-car-view.png");
}

TEST_F(ElevatorSceneWindow, AResizeOrMoveChangesNoModelStateAndNoWord)
{
    outputs(0, 0x8);
    ticks(100);
    outputs(0, 0);
    Passenger &boarder = world->model().Passengers[2];
    boarder.Walking = true;
    boarder.Speed = 1.5f * boarder.NormalSpeed;
    const ElevatorState before = world->model().State;
    const std::int32_t i1 = sim.getInt(WordId::I1), i3 = sim.getInt(WordId::I3);
    window->resize(1000, 700);
    window->move(40, 30);
    (void)window->grab();
    clock.advance(20000); // long after any timer a move could have started
    EXPECT_EQ(world->model().State.OpeningDone, before.OpeningDone);
    EXPECT_EQ(world->model().State.ClosingDone, before.ClosingDone);
    EXPECT_EQ(world->model().State.CarStep, before.CarStep);
    EXPECT_EQ(world->model().State.DoorStep, before.DoorStep);
    EXPECT_EQ(boarder.Speed, 1.5f * boarder.NormalSpeed) << "a fast walker keeps its pace";
    EXPECT_EQ(sim.getInt(WordId::I1), i1);
    EXPECT_EQ(sim.getInt(WordId::I3), i3);
}

TEST_F(ElevatorSceneWindow, PassengersQueueAtFloor1AndOneRidesWithTheDoorsOpen)
{
    world->setRandomSource([] { return 0u; }); // passengers 1 and 2 first, both on floor 1
    world->model().schedulePassengers();
    auto &people = world->model().Passengers;
    // Ticks of 4.5 ms with the clock keeping pace, until done.
    auto runUntil = [&](const std::function<bool()> &done) {
        double pending = 0;
        for (int i = 0; i < 40000 && !done(); ++i) {
            world->tick();
            pending += 4.5;
            clock.advance(std::uint32_t(pending));
            pending -= double(std::uint32_t(pending));
        }
    };
    runUntil([&] { return people[1].Heading == 180 && !people[1].Walking; });
    ASSERT_EQ(people[0].Heading, 90.0f);
    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 98}); // bottom view
    for (int i = 0; i < 25; ++i)
        world->camera().wheel(-1);
    grab("elevator-passengers-queued-floor1.png");

    outputs(0, int(kOpenDoors));
    ticks(1);
    outputs(0, 0);
    // Inside the car, seen from the hall through the open doors.
    runUntil([&] { return people[0].PosZ > 10; });
    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 98}); // bottom view
    grab("elevator-passenger-riding-doors-open.png");
    EXPECT_TRUE(world->model().State.DoorsOpen[0]);
    runUntil([&] { return people[0].InCar; });
    EXPECT_EQ(people[0].phase, Phase::Board) << "settled; it rides once the doors shut";
}

} // namespace
} // namespace worlds::elevator
