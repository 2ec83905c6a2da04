// The world around the line: its poll, the pendant's counters, buttons and
// selector on the real words, and the camera's presets and slider.

#include "worlds/bottle/model/bottleworld.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/scenechecks.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

namespace worlds::bottle {
namespace {

using shared::WordId;

TEST(CounterRows, TheFirstSelectedRowTakesTheFourHexPlacesOfTheWord)
{
    constexpr std::int32_t kBlank = -1; // any value outside 0..9
    struct Case {
        const char *name;
        std::int32_t o6;
        std::uint32_t o2;
        int row;
        std::array<std::int32_t, 4> shown; // kBlank: not a digit
    };
    const Case cases[] = {
        {"LARGE 1234", 4660, 1u << 12, 1, {1, 2, 3, 4}},
        {"bits 11 and 12: only SMALL", 4660, (1u << 11) | (1u << 12), 0, {1, 2, 3, 4}},
        {"ABCD blanks the row", 43981, 1u << 13, 2, {kBlank, kBlank, kBlank, kBlank}},
        {"12345: blank, 3, 4, 5", 74565, 1u << 14, 3, {kBlank, 3, 4, 5}},
        {"negative: no digit shown", -1, 1u << 14, 3, {0, kBlank, kBlank, kBlank}},
        {"most negative word", std::numeric_limits<std::int32_t>::min(), 1u << 11, 0, {kBlank, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        CounterDigits rows{};
        updateCounterRow(rows, c.o6, c.o2);
        for (int r = 0; r < 4; ++r)
            for (int p = 0; p < 4; ++p) {
                const std::int32_t got = rows[std::size_t(r)][std::size_t(p)];
                const bool digit = got >= 0 && got <= 9;
                if (r != c.row) {
                    EXPECT_EQ(got, 0) << c.name << " row " << r << " changed";
                } else if (c.shown[std::size_t(p)] == kBlank) {
                    EXPECT_FALSE(digit) << c.name << " place " << p << " shows " << got;
                } else {
                    EXPECT_EQ(got, c.shown[std::size_t(p)]) << c.name << " place " << p;
                }
            }
    }
    CounterDigits rows{};
    updateCounterRow(rows, 4660, 0);
    EXPECT_EQ(rows, CounterDigits{}) << "no row bit: nothing changes";
}

TEST(PendantHits, ControlsAnswerInsideTheirAreasAndTheGapsAreSilent)
{
    struct Case {
        int x, y;
        std::optional<PendantControl> control;
        Selector position = Selector::A;
    };
    const Case cases[] = {
        {11, 142, PendantControl::Start}, {40, 171, PendantControl::Start},
        {11, 181, PendantControl::Stop},  {40, 210, PendantControl::Stop},
        {4, 10, PendantControl::Select, Selector::A},  {89, 35, PendantControl::Select, Selector::A},
        {50, 36, PendantControl::Select, Selector::B}, {50, 67, PendantControl::Select, Selector::B},
        {50, 68, PendantControl::Select, Selector::C}, {50, 93, PendantControl::Select, Selector::C},
        {41, 150, std::nullopt}, {89, 200, std::nullopt}, // right of the buttons
        {20, 172, std::nullopt}, {20, 180, std::nullopt}, // between them
        {10, 94, std::nullopt},  {10, 150, std::nullopt}, // left of them
        {3, 20, std::nullopt},   {90, 20, std::nullopt},  {50, 9, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<PendantHit> hit = pendantHit(c.x, c.y);
        ASSERT_EQ(hit.has_value(), c.control.has_value()) << c.x << "," << c.y;
        if (!hit)
            continue;
        EXPECT_EQ(hit->control, *c.control) << c.x << "," << c.y;
        if (hit->control == PendantControl::Select) {
            EXPECT_EQ(hit->position, c.position) << c.x << "," << c.y;
        }
    }
}

class BottleWorldTest : public ::testing::Test {
protected:
    BottleWorldTest() { m_sim.setInt(WordId::ZZ, 0x400); }

    testsupport::TestWordPrefix m_prefix;
    platform::VirtualClock m_clock;
    testsupport::SimWords m_sim{m_prefix.prefix()};
};

TEST_F(BottleWorldTest, StartValuesAndTheButtonsHolds)
{
    m_sim.setInt(WordId::I1, 0x7ff);
    m_sim.setInt(WordId::I3, 0x1f);
    BottleWorld world(m_prefix.prefix());
    EXPECT_EQ(m_sim.getInt(WordId::I1), 5);
    EXPECT_EQ(m_sim.getInt(WordId::I3), 0);

    world.pressStart();
    EXPECT_EQ(m_sim.getInt(WordId::I1), 7);
    EXPECT_TRUE(world.line().LineRunning);
    m_clock.advance(1000);
    world.pressStop(); // within START's hold: both clear
    EXPECT_EQ(m_sim.getInt(WordId::I1), 4);
    EXPECT_FALSE(world.line().LineRunning);
    m_clock.advance(2100); // START's release clears bit 1 again
    EXPECT_EQ(m_sim.getInt(WordId::I1), 4);
    m_clock.advance(1000); // 3.1 s after STOP
    EXPECT_EQ(m_sim.getInt(WordId::I1), 5);
}

TEST_F(BottleWorldTest, SelectorKeepsTheOtherBitsOfAllThirtyTwo)
{
    BottleWorld world(m_prefix.prefix());
    world.selectMode(Selector::C);
    EXPECT_EQ(m_sim.getInt(WordId::I1), 17);
    world.words().writeBit(WordId::I1, 20, true);
    world.selectMode(Selector::B);
    EXPECT_EQ(m_sim.getInt(WordId::I1), (1 << 20) | 9);
}

TEST_F(BottleWorldTest, APollBringsTheOutputsToTheLineAndACounterRowToThePendant)
{
    BottleWorld world(m_prefix.prefix());
    world.shell().startPolling();
    m_sim.setInt(WordId::O2, 1 | (1 << 12));
    m_sim.setInt(WordId::O6, 4660);
    int polls = 0;
    QObject::connect(&world, &BottleWorld::polled, [&polls] { ++polls; });
    m_clock.advance(399);
    world.line().StepBottleLine();
    EXPECT_FALSE(world.line().LineRunning) << "no poll yet";
    m_clock.advance(1);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(world.counters()[1], (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    world.line().StepBottleLine();
    EXPECT_TRUE(world.line().LineRunning);
    // Deselected: the next poll ends the world and zeroes its inputs.
    m_sim.setInt(WordId::ZZ, 0);
    m_clock.advance(400);
    EXPECT_TRUE(world.shell().hasEnded());
    EXPECT_EQ(m_sim.getInt(WordId::I1), 0);
}

TEST(BottleCamera, PresetsAndSlider)
{
    CameraControl camera(bottleCamera());
    EXPECT_EQ(camera.state().view, 'c');
    EXPECT_EQ(camera.state().eye, (Vec3{70, 200, -850}));
    EXPECT_EQ(camera.state().lookAt, (Vec3{70, -90, 200}));
    EXPECT_EQ(camera.state().slider, 27);

    camera.pressView('t');
    for (int i = 0; i < 100; ++i)
        camera.wheel(1); // clamped at 86
    EXPECT_EQ(camera.state().slider, 86);
    EXPECT_EQ(camera.state().eye.x, 485);
    EXPECT_EQ(camera.state().lookAt.x, 485);

    camera.pressView('c');
    for (int i = 0; i < 59; ++i)
        camera.wheel(1);
    EXPECT_EQ(camera.state().eye.z, -260);
    EXPECT_EQ(camera.state().lookAt, (Vec3{70, -90, 200}));

    // At each button's own knob the slider gives back the button's view.
    for (char view : {'t', 'b', 'l', 'r', 'c'})
        testsupport::expectKnobGivesBackView(camera, view);
}

} // namespace
} // namespace worlds::bottle
