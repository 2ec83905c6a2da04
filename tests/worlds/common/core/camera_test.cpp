#include "worlds/common/core/camera.h"

#include <gtest/gtest.h>

#include <ostream>

namespace worlds {

std::ostream &operator<<(std::ostream &os, const Vec3 &v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

namespace {

TEST(CameraControl, StartsFromTheBottomPresetAndEachButtonSetsItsView)
{
    CameraControl cam(compressorCamera());
    EXPECT_EQ(cam.state().view, 'b');
    EXPECT_EQ(cam.state().eye, (Vec3{-30, -100, -60}));
    EXPECT_EQ(cam.state().lookAt, (Vec3{-30, -100, 500}));
    EXPECT_EQ(cam.state().slider, 57);

    struct Case {
        char view;
        Vec3 eye, lookAt;
    };
    const Case cases[] = {
        {'c', {-18, 120, 140}, {-18, -80, 200}}, {'t', {40, -100, 550}, {40, -100, 0}},
        {'b', {-30, -100, -60}, {-30, -100, 500}}, {'l', {-310, -80, 160}, {0, -80, 260}},
        {'r', {310, -80, 160}, {0, -80, 220}},
    };
    for (const Case &c : cases) {
        cam.wheel(-1); // move the knob away first
        cam.pressView(c.view);
        EXPECT_EQ(cam.state().view, c.view);
        EXPECT_EQ(cam.state().eye, c.eye) << c.view;
        EXPECT_EQ(cam.state().lookAt, c.lookAt) << c.view;
        EXPECT_EQ(cam.state().slider, 57);
        EXPECT_EQ(cam.state().sliderLastX, 57);
    }
}

TEST(CameraControl, TheKnobMovesTheEyeOfEachView)
{
    struct Case {
        char view;
        int knob;
        Vec3 eye;
    };
    const Case cases[] = {
        {'t', 27, {40, -100, 850}}, {'t', 57, {40, -100, 550}}, {'t', 86, {40, -100, 260}},
        {'b', 27, {-30, -100, -360}}, {'b', 86, {-30, -100, 230}},
        {'l', 27, {-610, -80, 160}}, {'l', 86, {-20, -80, 160}},
        {'r', 27, {610, -80, 160}}, {'r', 86, {20, -80, 160}},
        {'c', 27, {-18, 280, 80}}, {'c', 57, {-18, 100, 140}}, {'c', 86, {-18, -74, 198}},
    };
    for (const Case &c : cases) {
        CameraControl cam(compressorCamera());
        cam.pressView(c.view);
        const Vec3 lookAt = cam.state().lookAt;
        // A click on the track with no grab puts the knob at the click point.
        cam.mouseUp(c.knob, 130);
        EXPECT_EQ(cam.state().slider, c.knob);
        EXPECT_EQ(cam.state().eye, c.eye) << c.view << ' ' << c.knob;
        EXPECT_EQ(cam.state().lookAt, lookAt);
    }
}

TEST(CameraControl, TheWheelMovesTheKnobOnePixelAndNeverPastItsEnds)
{
    CameraControl cam(compressorCamera());
    cam.pressView('t');
    cam.wheel(120);
    EXPECT_EQ(cam.state().slider, 58);
    EXPECT_EQ(cam.state().eye.z, 540);
    cam.wheel(-240);
    EXPECT_EQ(cam.state().slider, 57);
    for (int i = 0; i < 100; ++i)
        cam.wheel(120);
    EXPECT_EQ(cam.state().slider, 86);
    for (int i = 0; i < 100; ++i)
        cam.wheel(-1);
    EXPECT_EQ(cam.state().slider, 27);
}

TEST(CameraControl, ADragMovesTheKnobOnlyOnTheTrack)
{
    CameraControl cam(compressorCamera());
    cam.pressView('t');
    cam.mouseDown(60, 130); // 3 pixels into the knob at 57
    ASSERT_TRUE(cam.state().dragging);
    EXPECT_EQ(cam.state().sliderGrab, 3);
    cam.mouseMove(70, 130);
    EXPECT_EQ(cam.state().slider, 67);
    EXPECT_EQ(cam.state().eye.z, 450);
    // Off the track (below it, then right of it): the knob stays.
    cam.mouseMove(80, 160);
    cam.mouseMove(110, 130);
    EXPECT_EQ(cam.state().slider, 67);
    // Released off the track: the knob stays where the drag left it.
    cam.mouseUp(90, 170);
    EXPECT_EQ(cam.state().slider, 67);
    cam.endDrag();
    EXPECT_FALSE(cam.state().dragging);
    cam.mouseMove(40, 130);
    EXPECT_EQ(cam.state().slider, 67);

    // A drag past the end stops at the end.
    cam.mouseDown(70, 140);
    cam.mouseMove(20, 140);
    EXPECT_EQ(cam.state().slider, 27);
    // Released on the track: the knob goes to the point less the grab.
    cam.mouseUp(50, 140);
    EXPECT_EQ(cam.state().slider, 47);
    EXPECT_FALSE(cam.state().dragging);
}

TEST(CameraControl, AClickBesideTheKnobGrabsNothing)
{
    CameraControl cam(compressorCamera());
    cam.mouseDown(56, 130);
    cam.mouseDown(68, 130);
    cam.mouseDown(60, 150);
    EXPECT_FALSE(cam.state().dragging);
}

} // namespace
} // namespace worlds
