// The door's pendant and world window as the student clicks them: the
// buttons reach VarnholtI1, the lamps follow VarnholtO2 at the next poll,
// a resize clears VarnholtI1 0.2 s later; pictures of the pendant and the window.

#include "worlds/door/pendant/doorpendant.h"
#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/transforms.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/worlds/worldwindowtest.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace worlds::door {
namespace {

using shared::WordId;

class DoorWindowTest : public testsupport::WorldWindowTest {
protected:
    void SetUp() override
    {
        sim.setInt(WordId::ZZ, 0x10);
        world = std::make_unique<DoorWorld>(prefix.prefix());
        pendant = new DoorPendant(*world, click);
        showWorld({.shell = world->shell(),
                   .camera = world->camera(),
                   .click = click,
                   .pendant = pendant,
                   .scene = scene,
                   .projection = &door::sceneProjection,
                   .step = [this] { stepDoorScene(*world, scene); },
                   .panelsShown = [this] { world->panelsCreated(); }},
                  QSize(733, 533));
        clock.advance(300);
    }

    Scene scene = buildDoorScene();
    std::unique_ptr<DoorWorld> world;
    DoorPendant *pendant = nullptr; // owned by the window
};

TEST_F(DoorWindowTest, ButtonsClickIntoTheInputsAndTheLampsFollowTheOutputs)
{
    ASSERT_TRUE(pendant->isVisible());
    QSignalSpy clicks(&click, &ClickSound::played);
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 160}); // STOP
    EXPECT_EQ(sim.getInt(WordId::I1), 1 << kStopButtonBit);
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 109}); // between OPEN and CLOSE
    EXPECT_EQ(sim.getInt(WordId::I1), 1 << kStopButtonBit);
    EXPECT_EQ(clicks.count(), 1);

    const QImage dark = pendant->grab().toImage();
    sim.setInt(WordId::O2, (1 << kAjarLampBit) | (1 << kShutLampBit));
    clock.advance(100);
    EXPECT_TRUE(world->lampOn(kAjarLampBit));
    EXPECT_FALSE(world->lampOn(kOpenLampBit));
    const QImage lit = pendant->grab().toImage();
    EXPECT_TRUE(lit.save(shot("door-pendant.png")));
    // The AJAR and SHUT lamps changed, the OPEN lamp did not.
    EXPECT_NE(lit.pixel(153, 92), dark.pixel(153, 92));
    EXPECT_EQ(lit.pixel(153, 129), dark.pixel(153, 129));
    EXPECT_NE(lit.pixel(153, 166), dark.pixel(153, 166));

    clock.advance(3000);
    EXPECT_EQ(sim.getInt(WordId::I1), 0);
}

TEST_F(DoorWindowTest, AResizeOfAClosedDoorClearsItsInputsWhenThePanelsAreMadeAgain)
{
    sim.setInt(WordId::O2, 1 << kCloseCommandBit);
    clock.advance(8000);
    ASSERT_TRUE(world->model().fullyClosed());
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 90}); // OPEN, held
    const std::int32_t i1 = sim.getInt(WordId::I1);
    EXPECT_EQ(i1, (1 << kNotOpenBit) | (1 << kClosedBit) | (1 << kOpenButtonBit));
    window->resize(1000, 700);
    (void)window->grab();
    clock.advance(50);
    window->resize(1000, 650); // the delay counts from the last size change
    (void)window->grab();
    clock.advance(DoorWorld::kPanelsDelayMs - 1);
    EXPECT_EQ(sim.getInt(WordId::I1), i1);
    clock.advance(1);
    EXPECT_EQ(sim.getInt(WordId::I1), 0);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 650));
    // The closed door stays where it is; only the words were cleared.
    EXPECT_TRUE(world->model().fullyClosed());
}

TEST_F(DoorWindowTest, TheWindowShowsTheSceneBehindBothPanels)
{
    if (!OffscreenRenderer().isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    sim.setInt(WordId::O2, 1 << kCloseCommandBit);
    clock.advance(4000);
    world->camera().pressView('t');
    window->cameraWidget().update();
    const QImage picture = window->grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(picture.save(shot("door-window.png")));
    int drawn = 0;
    for (int x = 0; x < picture.width(); x += 4)
        for (int y = 0; y < 250; y += 4)
            drawn += picture.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 2000);
}

// The pendant paints its face again when a poll changes a lamp, and only
// then: ten polls a second that change nothing paint nothing.
TEST_F(DoorWindowTest, APollPaintsThePendantOnlyWhenALampChanged)
{
    ASSERT_TRUE(pendant->isVisible());
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count;
    QApplication::processEvents();
    pendant->installEventFilter(&count);
    const auto pollsPaint = [&](int polls) {
        count.paints = 0;
        for (int i = 0; i < polls; ++i) {
            clock.advance(100);
            QApplication::processEvents();
        }
        return count.paints;
    };
    EXPECT_EQ(pollsPaint(5), 0) << "nothing lit changed";
    sim.setInt(WordId::O2, 1 << kOpenLampBit);
    EXPECT_EQ(pollsPaint(5), 1) << "the OPEN lamp lit";
    sim.setInt(WordId::O2, (1 << kOpenLampBit) | (1 << kOpenCommandBit));
    EXPECT_EQ(pollsPaint(5), 0) << "an output that is no lamp";
    pendant->removeEventFilter(&count);
}

// The pendant paints its whole face, so the scene's view below it is not
// painted again for it.
TEST_F(DoorWindowTest, APendantRepaintLeavesTheSceneViewUnpainted)
{
    ASSERT_TRUE(pendant->isVisible());
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count;
    QApplication::processEvents();
    view->installEventFilter(&count);
    pendant->update();
    QApplication::processEvents();
    view->removeEventFilter(&count);
    EXPECT_EQ(count.paints, 0);
}

// While the door opens and the car drives in and parks, the view draws
// only where they moved; every frame it shows is the frame a fresh
// renderer draws.
TEST_F(DoorWindowTest, WhileTheDoorOpensEveryFrameShownIsAFreshFrame)
{
    if (!OffscreenRenderer().isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    sim.setInt(WordId::O2, 1 << kOpenCommandBit);
    OffscreenRenderer fresh;
    int compared = 0;
    bool drove = false;
    for (int i = 0; i < 400 && !(drove && !world->model().CarDriving); ++i) {
        clock.advance(250);
        QApplication::processEvents();
        drove = drove || world->model().CarDriving;
        if (i % 2 != 0)
            continue;
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = fresh.render(scene, cameraView(world->camera().state()), door::sceneProjection(view->size()),
                                          view->size())
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_TRUE(shown == drawn) << "frame " << i;
        ++compared;
    }
    EXPECT_TRUE(drove);
    EXPECT_FALSE(world->model().CarDriving) << "the car parked";
    // And closed again behind the car.
    sim.setInt(WordId::O2, 1 << kCloseCommandBit);
    for (int i = 0; i < 400 && !world->model().fullyClosed(); ++i) {
        clock.advance(250);
        QApplication::processEvents();
        if (i % 2 != 0)
            continue;
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = fresh.render(scene, cameraView(world->camera().state()), door::sceneProjection(view->size()),
                                          view->size())
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == drawn) << "closing, frame " << i;
        ++compared;
    }
    EXPECT_TRUE(world->model().fullyClosed());
    EXPECT_GT(compared, 10);
    EXPECT_GT(view->partialFrames(), 0) << "the door's frames drawn where it moved";
}

// A world whose first word can be neither opened nor created opens none of
// its words: it says so in one line on standard output and across the top of
// its window (a world started from the menu has no terminal), and still
// draws, takes the pendant's clicks and runs on.
class DoorWithoutItsWordsTest : public testsupport::WorldWindowTest {};

TEST_F(DoorWithoutItsWordsTest, AFirstWordThatCannotBeCreatedIsToldOnStandardOutputAndTheWorldRunsOn)
{
    testsupport::BlockedWord blocked(prefix.prefix(), WordId::I1);
    ASSERT_TRUE(blocked.isMade());
    sim.setInt(WordId::ZZ, 0); // the world would end on it, could it read it
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    DoorWorld world(prefix.prefix());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Could not create file mapping object (" + std::to_string(EISDIR) + ").\n");
    EXPECT_EQ(err, "");
    for (WordId id : {WordId::I1, WordId::O2, WordId::ZZ})
        EXPECT_FALSE(world.shell().words().isOpen(id)) << shared::wordInfo(id).name;

    Scene scene = buildDoorScene();
    auto *pendant = new DoorPendant(world, click);
    showWorld({.shell = world.shell(),
               .camera = world.camera(),
               .click = click,
               .pendant = pendant,
               .scene = scene,
               .projection = &door::sceneProjection,
               .step = [&] { stepDoorScene(world, scene); },
               .panelsShown = [&] { world.panelsCreated(); }},
              QSize(733, 533));
    clock.advance(300);
    EXPECT_TRUE(world.shell().isActive());
    const auto *notice = window->findChild<QLabel *>(QStringLiteral("wordsNotice"));
    ASSERT_NE(notice, nullptr) << "the window does not say it";
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(u"cannot exchange values with Varnholt through VarnholtI1, VarnholtO2"))
        << notice->text().toStdString();
    EXPECT_EQ(notice->geometry().top(), 0);
    EXPECT_EQ(notice->width(), window->width());

    ASSERT_TRUE(pendant->isVisible());
    QSignalSpy clicks(&click, &ClickSound::played);
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 160}); // STOP
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(world.isHeld(DoorButton::Stop));
    EXPECT_EQ(world.shell().words().shadowInt(WordId::I1), 1 << kStopButtonBit);
    clock.advance(3000);
    EXPECT_FALSE(world.isHeld(DoorButton::Stop));
    EXPECT_EQ(world.shell().words().shadowInt(WordId::I1), 0);
    EXPECT_TRUE(world.shell().isActive());
    EXPECT_TRUE(window->grab().save(shot("door-window-words-refused.png")));
    program.reset(); // before the world and the scene it shows
}

// A world that cannot take its instance lock (no private folder for the
// running programs) tells the student in a box before it ends; a second
// start of a running world ends quietly.
TEST(DoorProgramStart, AWorldThatCannotStartSaysWhyAndASecondStartEndsQuietly)
{
    {
        testsupport::ScopedEnv env("XDG_RUNTIME_DIR", QStringLiteral("/nonexistent/varnholt-run"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining(QStringLiteral("Door"), QStringLiteral("The world Door cannot start: "));
        EXPECT_FALSE(claimWorld(doorSpec()).has_value());
    }
    testsupport::TempFolder runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    testsupport::ScriptedDialogs dialogs; // any box fails the test
    const std::optional<platform::ipc::InstanceGuard> first = claimWorld(doorSpec());
    ASSERT_TRUE(first.has_value());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(claimWorld(doorSpec()).has_value());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
}

} // namespace
} // namespace worlds::door
