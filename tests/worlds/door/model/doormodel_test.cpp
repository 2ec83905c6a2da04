// The door model by frame steps: the panels' travel to each end, the
// reversal, the limit switch arms, the car's drive and the poll of the
// controller's outputs.

#include "worlds/door/model/doormodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace worlds::door {
namespace {

constexpr std::uint32_t kOpen = 1u << kOpenCommandBit;
constexpr std::uint32_t kClose = 1u << kCloseCommandBit;

struct Write {
    int bit;
    bool on;
    bool operator==(const Write &) const = default;
};

class DoorModelTest : public ::testing::Test {
protected:
    DoorModelTest()
    {
        model.writeInput = [this](int bit, bool on) { writes.push_back({bit, on}); };
    }
    void step() { StepDoor(model, frames); }
    // Steps until the model writes (or count runs out); the steps taken.
    int stepUntilWrite(int count)
    {
        const std::size_t before = writes.size();
        for (int n = 1; n <= count; ++n) {
            step();
            if (writes.size() > before)
                return n;
        }
        return -1;
    }
    const Mat4 &frame(PartId part) const { return frames[std::size_t(part)]; }

    DoorModel model;
    WalkFrames frames = startFrames();
    std::vector<Write> writes;
};

void expectRotation(const Mat4 &m, const std::array<std::array<float, 3>, 3> &rows, float tolerance)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(m.m[i][j], rows[i][j], tolerance) << "row " << i << " column " << j;
}

// The angle an arm's own matrix has turned about y from unit.
float armAngle(const Mat4 &m) { return std::atan2(-m.m[0][2], m.m[0][0]); }

TEST_F(DoorModelTest, AFullCloseReachesTheClosedPlacesAndSetsTheClosedBitAtTheEnd)
{
    model.OnPollTimer(kClose);
    EXPECT_EQ(writes, (std::vector<Write>{{kNotOpenBit, true}}));
    writes.clear();
    // From counters 0 the first step starts at -v; the end is the step
    // whose counter passes L.
    EXPECT_EQ(stepUntilWrite(2000), int(kTravel.L) + 1);
    EXPECT_EQ(writes, (std::vector<Write>{{kClosedBit, true}}));
    EXPECT_FALSE(model.DoorClosing);
    EXPECT_TRUE(model.fullyClosed());
    for (int panel = 0; panel < 4; ++panel) {
        SCOPED_TRACE(panel);
        const Mat4 &m = frame(PartId(int(PartId::Panel1) + panel));
        EXPECT_EQ(m.m[3][1], kClosedPlaces[std::size_t(panel)][0]);
        EXPECT_EQ(m.m[3][2], kClosedPlaces[std::size_t(panel)][1]);
        // Upright in the door's plane after the quarter turn of the curve.
        expectRotation(m, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}, 1e-3f);
    }
    // Further steps with the command gone leave everything standing.
    const WalkFrames closed = frames;
    for (int n = 0; n < 20; ++n)
        step();
    EXPECT_EQ(frames[std::size_t(PartId::Panel4)], closed[std::size_t(PartId::Panel4)]);
}

TEST_F(DoorModelTest, AFullOpenFromClosedReturnsToTheOpenPlacesAndClearsTheNotOpenBit)
{
    model.OnPollTimer(kClose);
    ASSERT_GT(stepUntilWrite(2000), 0);
    writes.clear();
    model.OnPollTimer(kOpen);
    EXPECT_EQ(writes, (std::vector<Write>{{kClosedBit, false}}));
    writes.clear();
    EXPECT_EQ(stepUntilWrite(2000), int(kTravel.L) + 1);
    EXPECT_EQ(writes, (std::vector<Write>{{kNotOpenBit, false}}));
    EXPECT_FALSE(model.DoorOpening);
    for (int panel = 0; panel < 4; ++panel) {
        SCOPED_TRACE(panel);
        const Mat4 &m = frame(PartId(int(PartId::Panel1) + panel));
        EXPECT_EQ(m.m[3][1], kOpenPlaces[std::size_t(panel)][0]);
        EXPECT_EQ(m.m[3][2], kOpenPlaces[std::size_t(panel)][1]);
        expectRotation(m, {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, 1e-3f);
    }
}

TEST_F(DoorModelTest, AReversalInsideTheCurveRetracesThePanelsStepForStep)
{
    model.OnPollTimer(kClose);
    // Panel 2 is in its curve (662..1291) from here on.
    for (int n = 0; n < 900; ++n)
        step();
    constexpr int kSteps = 60;
    std::vector<WalkFrames> path{frames};
    for (int n = 0; n < kSteps; ++n) {
        step();
        path.push_back(frames);
    }
    model.OnPollTimer(kOpen);
    // Each retraced step turns back the exact angle; the place may drift by
    // the step's sideways share of the turn, v x sin(angle), per step.
    const float angle = 1.5707964f / (kTravel.b[1] - kTravel.a[1]);
    for (int n = kSteps - 1; n >= 0; --n) {
        step();
        const float drift = float(kSteps - n) * kTravel.v * std::sin(angle) + 1e-3f;
        for (int panel = 0; panel < 4; ++panel) {
            const auto part = std::size_t(int(PartId::Panel1) + panel);
            const Mat4 &now = frames[part];
            const Mat4 &then = path[std::size_t(n)][part];
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j)
                    ASSERT_NEAR(now.m[i][j], then.m[i][j], 1e-4f) << "panel " << panel << " step " << n;
            for (std::size_t j = 0; j < 3; ++j)
                ASSERT_NEAR(now.m[3][j], then.m[3][j], drift) << "panel " << panel << " step " << n;
        }
    }
}

TEST_F(DoorModelTest, TheOpenEndArmIsPressedInTheFirstStepAndEachArmTurnsOncePerTravel)
{
    step();
    EXPECT_NEAR(armAngle(frame(PartId::OpenArm)), -0.78f, 1e-5f);
    EXPECT_NEAR(armAngle(frame(PartId::OpenArmPair)), -0.78f, 1e-5f);
    EXPECT_EQ(armAngle(frame(PartId::ClosedArm)), 0.0f);
    step();
    EXPECT_NEAR(armAngle(frame(PartId::OpenArm)), -0.78f, 1e-5f);

    struct Turn {
        int step;
        float counter;
        float angle;
    };
    // Records every step that changes an arm, with panel 4's counter.
    auto travel = [this](PartId arm) {
        std::vector<Turn> turns;
        float last = armAngle(frame(arm));
        for (int n = 1; n <= 2000 && writes.empty(); ++n) {
            step();
            const float now = armAngle(frame(arm));
            if (std::abs(now - last) > 1e-4f)
                turns.push_back({n, model.k[3], now});
            last = now;
        }
        return turns;
    };

    model.OnPollTimer(kClose);
    writes.clear();
    const std::vector<Turn> openRelease = travel(PartId::OpenArm);
    ASSERT_EQ(openRelease.size(), 1u);
    EXPECT_NEAR(openRelease[0].counter, 10, kTravel.v);
    EXPECT_NEAR(openRelease[0].angle, 0, 1e-5f);

    model = DoorModel{};
    model.writeInput = [this](int bit, bool on) { writes.push_back({bit, on}); };
    frames = startFrames();
    model.OnPollTimer(kClose);
    writes.clear();
    const std::vector<Turn> closedPress = travel(PartId::ClosedArm);
    ASSERT_EQ(closedPress.size(), 1u);
    // 12 counts before the closed end: the end comes at the step whose
    // counter passes L, 13 steps later.
    EXPECT_NEAR(closedPress[0].counter, kTravel.L - 12, kTravel.v);
    EXPECT_EQ(closedPress[0].step, int(kTravel.L) + 1 - 13);
    EXPECT_NEAR(closedPress[0].angle, -0.78f, 1e-5f);
    EXPECT_NEAR(armAngle(frame(PartId::ClosedArmPair)), -0.78f, 1e-5f);

    model.OnPollTimer(kOpen);
    writes.clear();
    const WalkFrames before = frames;
    const std::vector<Turn> closedRelease = travel(PartId::ClosedArm);
    ASSERT_EQ(closedRelease.size(), 1u);
    EXPECT_NEAR(closedRelease[0].counter, kTravel.L - 12, kTravel.v);
    EXPECT_NEAR(closedRelease[0].angle, 0, 1e-5f);

    frames = before;
    model = DoorModel{};
    model.writeInput = [this](int bit, bool on) { writes.push_back({bit, on}); };
    model.k.fill(kTravel.L + kTravel.v);
    model.openPress = false;
    frames[std::size_t(PartId::OpenArm)] = Mat4{};
    model.OnPollTimer(kOpen);
    writes.clear();
    const std::vector<Turn> openPress = travel(PartId::OpenArm);
    ASSERT_EQ(openPress.size(), 1u);
    EXPECT_NEAR(openPress[0].counter, 10, kTravel.v);
    EXPECT_EQ(openPress[0].step, int(kTravel.L) + 1 - 11);
    EXPECT_NEAR(openPress[0].angle, -0.78f, 1e-5f);
}

TEST_F(DoorModelTest, TheCarDrivesOncePerOpeningParksAndIsPutBackWhenTheDoorCloses)
{
    // The first drive runs from the start.
    for (int n = 1; n < int(kCarMarks[4]); ++n)
        step();
    EXPECT_TRUE(model.CarDriving);
    step();
    EXPECT_FALSE(model.CarDriving);
    EXPECT_EQ(model.p, kCarMarks[4]);
    const Mat4 parked = frame(PartId::Car);
    // Parked well inside: a drive covers thousands of units of its parent,
    // with the two turns cancelling out.
    EXPECT_LT(parked.m[3][0], -2000.0f);
    EXPECT_NEAR(model.h, 0, 1e-6f);
    expectRotation(parked, {{{0, 0, -60.36125564575195f}, {0, 60.36126708984375f, 0}, {60.36124801635742f, 0, 0}}},
                   1e-2f);
    for (int n = 0; n < 50; ++n)
        step();
    EXPECT_EQ(frame(PartId::Car), parked);

    model.OnPollTimer(kClose);
    ASSERT_GT(stepUntilWrite(2000), 0);
    EXPECT_EQ(frame(PartId::Car), carStartMatrix());
    EXPECT_FALSE(model.CarDriving);
    EXPECT_EQ(frame(PartId::Antenna).m[3][1], 1.440675973892212f);

    model.OnPollTimer(kOpen);
    writes.clear();
    ASSERT_GT(stepUntilWrite(2000), 0);
    EXPECT_TRUE(model.CarDriving);
    for (int n = 0; n < 3000; ++n)
        step();
    EXPECT_FALSE(model.CarDriving);
    EXPECT_EQ(frame(PartId::Car), parked);
}

TEST_F(DoorModelTest, OpenHeldOnAFullyOpenDoorWritesNothingAndTheParkedCarStays)
{
    for (int n = 0; n < 3000; ++n)
        step();
    ASSERT_FALSE(model.CarDriving);
    const WalkFrames parked = frames;
    for (int poll = 0; poll < 30; ++poll) {
        model.OnPollTimer(kOpen);
        for (int n = 0; n < 22; ++n)
            step();
    }
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(model.CarDriving);
    EXPECT_EQ(frames, parked);

    // The same for close held on a fully closed door.
    model.OnPollTimer(kClose);
    ASSERT_GT(stepUntilWrite(2000), 0);
    writes.clear();
    const WalkFrames closed = frames;
    for (int poll = 0; poll < 30; ++poll) {
        model.OnPollTimer(kClose | kOpen);
        for (int n = 0; n < 22; ++n)
            step();
    }
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(frames, closed);
}

TEST_F(DoorModelTest, TheWheelsTurnAndTheAntennaRisesOnlyWhileTheCarDrives)
{
    step();
    const Mat4 wheel = frame(PartId::Wheel3);
    EXPECT_NEAR(wheel.m[1][1], std::cos(-0.01f), 1e-6f);
    for (int n = 0; n < 400; ++n)
        step();
    // 300 rises of 0.002 and no more.
    EXPECT_NEAR(frame(PartId::Antenna).m[3][1], 1.440675973892212f + 0.6f, 1e-4f);
    // The steering wheel turned left in the first turn of the drive.
    for (int n = 0; n < 400; ++n)
        step();
    EXPECT_GT(armAngle(frame(PartId::Steering)), 0.5f);
}

struct PollCase {
    const char *name;
    std::uint32_t o2;
    bool opening, closing;
    std::vector<Write> writes;
};

TEST(DoorPoll, TheMotorOutputsStartTheTravelsOnADoorHalfWay)
{
    const PollCase cases[] = {
        {"open", kOpen, true, false, {{kClosedBit, false}}},
        {"close", kClose, false, true, {{kNotOpenBit, true}}},
        {"both: close wins", kOpen | kClose, false, true, {{kNotOpenBit, true}}},
        {"none", 0, false, false, {}},
        {"lamps only", 0b11100, false, false, {}},
    };
    for (const PollCase &c : cases) {
        SCOPED_TRACE(c.name);
        DoorModel model;
        model.k.fill(800.2f);
        std::vector<Write> writes;
        model.writeInput = [&writes](int bit, bool on) { writes.push_back({bit, on}); };
        model.OnPollTimer(c.o2);
        EXPECT_EQ(model.DoorOpening, c.opening);
        EXPECT_EQ(model.DoorClosing, c.closing);
        EXPECT_EQ(writes, c.writes);
        // A held command writes its bit once, at its start.
        model.OnPollTimer(c.o2);
        EXPECT_EQ(writes, c.writes);
    }
}

TEST(DoorPoll, ACommandTowardsTheEndTheDoorStandsAtChangesNothing)
{
    DoorModel open; // the door starts open
    int writes = 0;
    open.writeInput = [&writes](int, bool) { ++writes; };
    open.OnPollTimer(kOpen);
    EXPECT_FALSE(open.DoorOpening);
    DoorModel closed;
    closed.writeInput = open.writeInput;
    closed.k.fill(kTravel.L + kTravel.v);
    closed.OnPollTimer(kClose);
    closed.OnPollTimer(kClose | kOpen);
    EXPECT_FALSE(closed.DoorClosing);
    EXPECT_FALSE(closed.DoorOpening);
    EXPECT_EQ(writes, 0);
}

} // namespace
} // namespace worlds::door
