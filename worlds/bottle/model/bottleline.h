#pragma once
// The bottling line without its windows: fifty bottles fed from a queue onto
// a main conveyor that moves in 25-unit index cycles, three photo-eyes, a
// pusher, two fillers, a capper and a lane sorter, and the machines beside
// the line (boxes, loop carrier, gate, flaps, heads, lamps). One call of
// StepBottleLine is one fixed frame step: the moving parts are updated in
// the ascending order of their walk numbers, so a flag set for one part is
// seen by every later part in the same step. The ladder's outputs arrive at
// each poll; every input bit the line changes is written at once.

#include "worlds/common/core/frames.h"

#include "platform/clock/ticktimer.h"
#include "shared/words.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace worlds::bottle {

inline constexpr int kBottles = 50;

// The moving parts by their number in the frame walk. The numbers are the
// order of the updates within a step, which the rules below depend on.
enum class PartId : int {
    Root = 1,
    BoxAtPusher = 106,
    InfeedBox = 107,
    CarrierOutbound = 110,
    CarrierReturn = 111,
    Gate = 120,
    FirstBottle = 136, // bottle n is 135 + n
    FirstCap = 186,    // the cap of bottle n is 185 + n
    ScrapMarker = 240,
    Flap1 = 247,
    Flap2 = 252,
    CapperHead = 293,
    Nozzle2 = 308,
    Nozzle1 = 322,
    Pusher = 328,
    Lamp1 = 375,
    Lamp2 = 570,
};
inline constexpr int kLastPart = 570;
constexpr int bottlePart(int n) { return int(PartId::FirstBottle) - 1 + n; }
constexpr int capPart(int n) { return int(PartId::FirstCap) - 1 + n; }

// Stations along the main line: each a whole number of 25-unit pitches
// from the start, so a bottle stands exactly at each during the stops.
inline constexpr double kLineStartX = -666.6;
inline constexpr double kPresenceEyeX = kLineStartX + 250;
inline constexpr double kHeightEyeX = kLineStartX + 350;
inline constexpr double kDefectEyeX = kLineStartX + 450;
inline constexpr double kPusherX = kLineStartX + 550;
inline constexpr double kFiller1X = kLineStartX + 600;
inline constexpr double kFiller2X = kLineStartX + 625;
inline constexpr double kCapperX = kLineStartX + 675;
inline constexpr double kSorterX = kLineStartX + 825;
inline constexpr double kDropX = kLineStartX + 1175;
inline constexpr double kLineEndX = kLineStartX + 1225;
inline constexpr float kLineY = 147;
inline constexpr float kLineZ = 1208.2f;
inline constexpr float kQueueZ = 1259;
inline constexpr float kLargeScale = 1.299925f;
inline constexpr float kSmallScale = 0.879071f;

// VarnholtI1 bits.
inline constexpr int kStopBit = 0;
inline constexpr int kStartBit = 1;
inline constexpr int kSelectorABit = 2; // B and C are the next two
inline constexpr int kPresenceBit = 6;
inline constexpr int kLargeBit = 7;
inline constexpr int kDefectBit = 8;
// VarnholtI3 bits.
inline constexpr int kDropEyeBit = 0;
inline constexpr int kBoxAtPusherBit = 1;
inline constexpr int kCarrierHomeBit = 2;
inline constexpr int kScrapEyeBit = 3;
inline constexpr int kBoxOutEyeBit = 4;
// VarnholtO2 bits.
inline constexpr int kConveyorBit = 0;
inline constexpr int kLanePlusBit = 3;
inline constexpr int kLaneMinusBit = 4;
inline constexpr int kFill1LargeBit = 5;
inline constexpr int kFill1SmallBit = 6;
inline constexpr int kFill2LargeBit = 7;
inline constexpr int kFill2SmallBit = 8;
inline constexpr int kCapperBit = 9;
inline constexpr int kRunLampBit = 10;
// VarnholtO4 bits.
inline constexpr int kBoxConveyorBit = 1;
inline constexpr int kCarrierDriveBit = 3;
inline constexpr int kPusherBit = 4;
inline constexpr int kGateBit = 5;
inline constexpr int kInfeedBit = 6;
inline constexpr int kDispatchBit = 7;
inline constexpr int kLampBit = 8;

bool isLargeBottle(int n);
bool isDefectiveBottle(int n);

// One index cycle: the steps it runs and the shortfall the last step makes
// up, so a cycle always moves the line by 25 units whatever the step.
struct IndexCycle {
    std::uint32_t steps = 100;
    float remainder = 0;
};
IndexCycle indexCycle(double stepSize);

// An input bit held for a fixed time after its last trigger: one
// restartable timer per bit, so a trigger repeated while the bit is held
// extends it instead of leaving an earlier timer to clear it early.
class PulseBit : public QObject {
    Q_OBJECT
public:
    using Write = std::function<void(bool on)>;
    PulseBit(int holdMs, Write write, QObject *parent = nullptr);
    void trigger();
    bool isOn() const { return m_timer.isActive(); }
    void cancel() { m_timer.stop(); }

private:
    Write m_write;
    platform::TickTimer m_timer;
};

// The rgb a bottle's or lamp's first material shows by itself.
struct Glow {
    float r = 0, g = 0, b = 0;
    bool operator==(const Glow &) const = default;
};

class BottleLine : public QObject {
    Q_OBJECT
public:
    // write(word, bit, on): one bit of VarnholtI1 or VarnholtI3, written at once.
    using WriteBit = std::function<void(shared::WordId word, int bit, bool on)>;

    static constexpr int kIndexResumeMs = 1000;
    static constexpr int kStartResumeMs = 3000;
    static constexpr int kEyePulseMs = 700;
    static constexpr int kDropPulseMs = 1000;
    static constexpr int kScrapPulseMs = 3000;
    static constexpr int kBoxOutPulseMs = 3000;
    static constexpr int kPusherMs = 300;
    static constexpr int kCapperMs = 250;
    static constexpr int kFillTickMs = 18;
    static constexpr int kBoxReadyMs = 3000;
    static constexpr int kBoxDepartMs = 2000;

    explicit BottleLine(WriteBit write, QObject *parent = nullptr);
    ~BottleLine() override;

    // The output shadows after a poll; constant within a step.
    void setOutputs(std::uint32_t o2, std::uint32_t o4)
    {
        m_o2 = o2;
        m_o4 = o4;
    }

    // One frame step over every moving part, in walk order.
    void StepBottleLine();

    // The pendant's START and STOP as the line sees them.
    void startLine();
    void stopLine();
    // No timer may write after the world's way out zeroed its words.
    void stopTimers();

    const Mat4 &frame(int walkNumber) const { return m_frames[std::size_t(walkNumber)]; }
    Mat4 &frame(int walkNumber) { return m_frames[std::size_t(walkNumber)]; }
    const WalkFrames &frames() const { return m_frames; }
    Glow bottleGlow(int n) const { return m_glow[std::size_t(n)]; }
    Glow lampGlow(int walkNumber) const;

    // Line state (index 1..50 for the bottles; 0 unused).
    std::array<std::uint32_t, kBottles + 1> BottleState{};
    std::array<std::int32_t, kBottles + 1> BottleLane{};
    std::array<bool, kBottles + 1> BottlePushed{};
    std::array<bool, kBottles + 1> CapPlaced{};
    bool LineRunning = false;
    bool FirstRun = true;
    bool FeedInitDone = false;
    bool FeedStarted = false;
    bool FeedDone = false;
    bool FirstBottleSeen = false;
    std::int32_t NextBottle = 0;
    std::uint32_t IndexCount = 0;
    std::uint32_t IndexSteps = 100;
    float IndexRemainder = 0;
    bool IndexPulse = false;
    std::int32_t FillerBottle1 = 0;
    std::int32_t FillerBottle2 = 0;
    std::int32_t CapperBottle = 0;

    // Step values: motion per frame step. Each has a fixed base, a pending
    // value that follows the window's size (ScaleStepSizes) and the current
    // value the motion uses, which takes the pending one at the next index
    // boundary, so a cycle always moves the line 25 units.
    static constexpr double kBaseStepSize = 0.25;
    static constexpr float kBaseTransferStep = 0.575f; // 0.25 x 2.3
    static constexpr float kBaseLiftStep = 0.575f;
    static constexpr float kBaseAngleStep = 0.09f; // 0.25 x 0.36
    double StepSize = kBaseStepSize;
    float TransferStep = kBaseTransferStep;
    float LiftStep = kBaseLiftStep;
    float AngleStep = kBaseAngleStep;
    double PendingStepSize = kBaseStepSize;
    float PendingTransferStep = kBaseTransferStep;
    float PendingLiftStep = kBaseLiftStep;
    float PendingAngleStep = kBaseAngleStep;
    double ScaleFactor = 1.0;

    // The window took a new size: the pending steps are the base ones times
    // the square root of the area's growth against the start size.
    void ScaleStepSizes(int startWidth, int startHeight, int width, int height);

    // Machines.
    bool InfeedMoving = false;
    bool BoxReady = false;
    bool PlaceBox = false;
    bool BoxMoving = false;
    bool BoxOutSeen = false;
    bool CarrierHome = false;
    bool CarrierOut = false;
    bool CarrierBack = false;
    bool Flap1Trigger = false;
    bool Flap2Trigger = false;
    bool CapperDown = false;
    bool PusherOut = false;
    bool FillHead1Down = false;
    bool FillHead2Down = false;
    bool ScrapDrop = false;
    bool DropSeen = false;

    // The drawn indicators, 1..18 (0 unused).
    std::array<bool, 19> OverlayOn{};

    // Fills: lengths and shifts of the liquid columns, ticks per filler.
    float Fill1SmallLength = 0, Fill1LargeLength = 0, Fill2SmallLength = 0, Fill2LargeLength = 0;
    float Fill1SmallOffset = 0, Fill1LargeOffset = 0, Fill2SmallOffset = 0, Fill2LargeOffset = 0;
    std::uint32_t Fill1Ticks = 0, Fill2Ticks = 0;

    // The starters the stations call.
    void StartPusher();
    void StartCapper();
    void StartFillSmall1();
    void StartFillLarge1();
    void StartFillSmall2();
    void StartFillLarge2();

    bool pulseOn(shared::WordId word, int bit) const;

private:
    enum class FillKind { Small, Large };
    struct FillRun;

    bool o2(int bit) const { return (m_o2 >> bit) & 1u; }
    bool o4(int bit) const { return (m_o4 >> bit) & 1u; }
    void setBit(shared::WordId word, int bit, bool on) { m_write(word, bit, on); }

    void stepRoot();
    void stepLineControl();
    void stepBottle(int n);
    void stepPushedBottle(int n);
    void stepCap(int n);
    void stepMachinesBeforeBottles();
    void stepMachinesAfterCaps();
    void stepInfeedBox();
    void stepBoxAtPusher();
    void stepCarrierOutbound();
    void stepCarrierReturn();
    void stepGate();
    void stepFlap(int walkNumber, bool &trigger, float limit);
    void stepScrapMarker();
    void stepCapperHead();
    void stepNozzle(int walkNumber, bool down);
    void stepPusher();
    void fillerStation(int n, double x, int filler);
    void startFill(int filler, FillKind kind);
    void fillTick(int filler);
    void resetFrame(int walkNumber, float scale, float x, float y, float z);
    void turnX(int walkNumber, float angle);
    void turnY(int walkNumber, float angle);

    WriteBit m_write;
    std::uint32_t m_o2 = 0;
    std::uint32_t m_o4 = 0;
    WalkFrames m_frames;
    std::array<Glow, kBottles + 1> m_glow{};

    platform::TickTimer m_indexResume;
    platform::TickTimer m_pusherTimer;
    platform::TickTimer m_capperTimer;
    platform::TickTimer m_boxReadyTimer;
    platform::TickTimer m_boxDepartTimer;
    std::array<platform::TickTimer, 2> m_fillTimers;
    std::array<FillKind, 2> m_fillKinds{FillKind::Small, FillKind::Small};
    PulseBit m_presencePulse;
    PulseBit m_largePulse;
    PulseBit m_defectPulse;
    PulseBit m_dropPulse;
    PulseBit m_scrapPulse;
    PulseBit m_boxOutPulse;
};

} // namespace worlds::bottle
