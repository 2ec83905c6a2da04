#include "worlds/bottle/model/bottleline.h"

#include <algorithm>
#include <cmath>

namespace worlds::bottle {

using shared::WordId;

namespace {

constexpr int kLarge[] = {3, 5, 6, 7, 9, 12, 14, 16, 19, 21, 24, 25, 26, 28, 30, 32, 35, 37, 38, 39, 40, 42, 44, 45, 48};
constexpr int kDefective[] = {13, 25, 33, 39, 44, 49};

// Where the machines stand before their first move; the boxes and the
// carrier are also reset to absolute places by their rules.
constexpr float kInfeedStartX = -686.5f, kInfeedStartY = 27, kBoxZ = 1484;
constexpr float kBoxStopX = -116.949f, kBoxStopY = 86.234787f;
constexpr float kCarrierScale = 1.66f, kCarrierY = 10.555140f;
constexpr float kCarrierHomeX = 314.38367f, kCarrierFarX = 650;
constexpr float kCapRestX = 8.6f, kCapRestY = 190, kCapRestZ = 1208;
constexpr float kHeadUpY = -6.278381f;
constexpr float kPusherInZ = -20.121216f;
constexpr float kNozzleUpZ = -2;
constexpr float kScrapMarkerY = 50;
constexpr float kGateOpenCos = 0.258819f; // the scrap route: 75 degrees
constexpr float kFlapRestSin = 0.258819f;

Mat4 placed(float scale, float x, float y, float z)
{
    Mat4 m;
    m.m[0] = {scale, 0, 0, 0};
    m.m[1] = {0, scale, 0, 0};
    m.m[2] = {0, 0, scale, 0};
    m.m[3] = {x, y, z, 1};
    return m;
}

} // namespace

bool isLargeBottle(int n) { return std::find(std::begin(kLarge), std::end(kLarge), n) != std::end(kLarge); }
bool isDefectiveBottle(int n)
{
    return std::find(std::begin(kDefective), std::end(kDefective), n) != std::end(kDefective);
}

IndexCycle indexCycle(double stepSize)
{
    IndexCycle c;
    const double perCycle = 25.0 / stepSize;
    c.steps = std::uint32_t(perCycle);
    if (perCycle <= double(c.steps) + 0.001)
        c.remainder = 0;
    else
        c.remainder = float(double(c.steps + 1) * double(float(stepSize)) - 25.0);
    return c;
}

PulseBit::PulseBit(int holdMs, Write write, QObject *parent) : QObject(parent), m_write(std::move(write))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(holdMs);
    connect(&m_timer, &platform::TickTimer::timeout, this, [this] { m_write(false); });
}

void PulseBit::trigger()
{
    m_write(true);
    m_timer.start();
}

BottleLine::BottleLine(WriteBit write, QObject *parent)
    : QObject(parent),
      m_write(std::move(write)),
      m_frames(std::size_t(kLastPart + 1)),
      m_presencePulse(kEyePulseMs, [this](bool on) { setBit(WordId::I1, kPresenceBit, on); }),
      m_largePulse(kEyePulseMs, [this](bool on) { setBit(WordId::I1, kLargeBit, on); }),
      m_defectPulse(kEyePulseMs, [this](bool on) { setBit(WordId::I1, kDefectBit, on); }),
      m_dropPulse(kDropPulseMs, [this](bool on) { setBit(WordId::I3, kDropEyeBit, on); }),
      m_scrapPulse(kScrapPulseMs, [this](bool on) { setBit(WordId::I3, kScrapEyeBit, on); }),
      m_boxOutPulse(kBoxOutPulseMs, [this](bool on) { setBit(WordId::I3, kBoxOutEyeBit, on); })
{
    // The queue: the bottles wait in rows behind the lift.
    for (int n = 1; n <= kBottles; ++n) {
        const float scale = isLargeBottle(n) ? kLargeScale : kSmallScale;
        const int row = (n - 1) / 10, column = (n - 1) % 10;
        frame(bottlePart(n)) = placed(scale, float(kLineStartX) - 11.0f * float(column), kLineY,
                                      kQueueZ + 11.0f * float(row));
        frame(capPart(n)) = placed(1, kCapRestX, kCapRestY, kCapRestZ);
    }
    frame(int(PartId::InfeedBox)) = placed(1, kInfeedStartX, kInfeedStartY, kBoxZ);
    // Shrunk to nothing until the first box is placed at the pusher, which
    // gives it its size.
    frame(int(PartId::BoxAtPusher)) = placed(0, kBoxStopX, kBoxStopY, kBoxZ);
    frame(int(PartId::CarrierOutbound)) = placed(kCarrierScale, kCarrierFarX, kCarrierY, kBoxZ);
    frame(int(PartId::CarrierReturn)) = placed(kCarrierScale, kCarrierFarX, kCarrierY, kBoxZ);
    frame(int(PartId::Gate)) = rotationY(std::acos(kGateOpenCos));
    frame(int(PartId::Flap1)) = rotationY(std::asin(kFlapRestSin));
    frame(int(PartId::Flap2)) = rotationY(std::asin(kFlapRestSin));
    frame(int(PartId::ScrapMarker)) = placed(1, 0, kScrapMarkerY, 0);
    frame(int(PartId::CapperHead)) = placed(1, 0, kHeadUpY, 0);
    frame(int(PartId::Nozzle1)) = placed(1, 0, 0, kNozzleUpZ);
    frame(int(PartId::Nozzle2)) = placed(1, 0, 0, kNozzleUpZ);
    frame(int(PartId::Pusher)) = placed(1, 0, 0, kPusherInZ);

    for (platform::TickTimer *t : {&m_indexResume, &m_pusherTimer, &m_capperTimer, &m_boxReadyTimer, &m_boxDepartTimer})
        t->setSingleShot(true);
    connect(&m_indexResume, &platform::TickTimer::timeout, this, [this] { LineRunning = true; });
    connect(&m_pusherTimer, &platform::TickTimer::timeout, this, [this] { PusherOut = false; });
    connect(&m_capperTimer, &platform::TickTimer::timeout, this, [this] { CapperDown = false; });
    connect(&m_boxReadyTimer, &platform::TickTimer::timeout, this, [this] {
        BoxReady = true;
        PlaceBox = true;
    });
    connect(&m_boxDepartTimer, &platform::TickTimer::timeout, this, [this] {
        setBit(WordId::I3, kBoxAtPusherBit, false);
        BoxReady = false;
    });
    for (int filler = 0; filler < 2; ++filler)
        connect(&m_fillTimers[std::size_t(filler)], &platform::TickTimer::timeout, this,
                [this, filler] { fillTick(filler + 1); });
}

BottleLine::~BottleLine() = default;

bool BottleLine::pulseOn(WordId word, int bit) const
{
    if (word == WordId::I1)
        return bit == kPresenceBit ? m_presencePulse.isOn() : bit == kLargeBit ? m_largePulse.isOn()
                                                          : bit == kDefectBit ? m_defectPulse.isOn()
                                                                              : false;
    return bit == kDropEyeBit ? m_dropPulse.isOn() : bit == kScrapEyeBit ? m_scrapPulse.isOn()
                                                 : bit == kBoxOutEyeBit ? m_boxOutPulse.isOn()
                                                                        : false;
}

Glow BottleLine::lampGlow(int walkNumber) const
{
    const bool on = walkNumber == int(PartId::Lamp1) ? o4(kLampBit) : walkNumber == int(PartId::Lamp2) && DropSeen;
    return on ? Glow{0, 1, 0} : Glow{};
}

void BottleLine::stopTimers()
{
    for (platform::TickTimer *t : {&m_indexResume, &m_pusherTimer, &m_capperTimer, &m_boxReadyTimer, &m_boxDepartTimer,
                                   &m_fillTimers[0], &m_fillTimers[1]})
        t->stop();
    for (PulseBit *p : {&m_presencePulse, &m_largePulse, &m_defectPulse, &m_dropPulse, &m_scrapPulse, &m_boxOutPulse})
        p->cancel();
}

void BottleLine::startLine()
{
    for (int k : {1, 11, 13, 15, 17})
        OverlayOn[std::size_t(k)] = true;
    LineRunning = true;
    m_indexResume.start(kStartResumeMs);
}

void BottleLine::stopLine()
{
    for (int k : {1, 11, 13, 15, 17})
        OverlayOn[std::size_t(k)] = false;
    LineRunning = false;
}

void BottleLine::resetFrame(int walkNumber, float scale, float x, float y, float z)
{
    frame(walkNumber) = placed(scale, x, y, z);
}

void BottleLine::turnX(int walkNumber, float angle) { frame(walkNumber) = rotationX(angle) * frame(walkNumber); }
void BottleLine::turnY(int walkNumber, float angle) { frame(walkNumber) = rotationY(angle) * frame(walkNumber); }

void BottleLine::StepBottleLine()
{
    stepRoot();
    stepMachinesBeforeBottles();
    stepLineControl();
    for (int n = 1; n <= kBottles; ++n) {
        if (BottlePushed[std::size_t(n)])
            stepPushedBottle(n);
        else
            stepBottle(n);
    }
    for (int n = 1; n <= kBottles; ++n)
        stepCap(n);
    stepMachinesAfterCaps();
}

void BottleLine::stepRoot()
{
    if (IndexCount != 0)
        return;
    // A resize takes effect only here, between two index cycles.
    StepSize = PendingStepSize;
    TransferStep = PendingTransferStep;
    LiftStep = PendingLiftStep;
    AngleStep = PendingAngleStep;
    const IndexCycle c = indexCycle(StepSize);
    IndexSteps = c.steps;
    IndexRemainder = c.remainder;
}

void BottleLine::ScaleStepSizes(int startWidth, int startHeight, int width, int height)
{
    const std::int64_t startArea = std::int64_t(startWidth) * startHeight;
    const std::int64_t area = std::int64_t(width) * height;
    if (startArea <= 0 || area <= 0)
        return;
    ScaleFactor = std::sqrt(double(area) / double(startArea));
    PendingStepSize = kBaseStepSize * ScaleFactor;
    PendingTransferStep = float(double(kBaseTransferStep) * ScaleFactor);
    PendingLiftStep = float(double(kBaseLiftStep) * ScaleFactor);
    PendingAngleStep = float(double(kBaseAngleStep) * ScaleFactor);
}

void BottleLine::stepLineControl()
{
    IndexPulse = false;
    if (!o2(kConveyorBit))
        LineRunning = false;
    if (FirstRun && o2(kConveyorBit)) {
        FirstRun = false;
        LineRunning = true;
    }
    if (!FeedInitDone) {
        BottleState[1] = 1;
        NextBottle = 1;
        FeedInitDone = true;
    }
    if (LineRunning && FeedStarted) {
        ++IndexCount;
        if (IndexCount >= IndexSteps) {
            IndexCount = 0;
            IndexPulse = true;
            if (FirstBottleSeen) {
                LineRunning = false;
                m_indexResume.start(kIndexResumeMs);
            }
        }
    }
}

void BottleLine::stepBottle(int n)
{
    const std::size_t i = std::size_t(n);
    Mat4 &m = frame(bottlePart(n));
    float &fx = m.m[3][0];
    float &fy = m.m[3][1];
    float &fz = m.m[3][2];
    const double s = StepSize;
    const float sf = float(s);
    const bool large = isLargeBottle(n);

    // Motion along the line.
    if (BottleState[i] > 1) {
        if (LineRunning && !IndexPulse)
            fx += sf;
        if (IndexPulse) {
            if (double(fx) >= kLineStartX + s)
                fx += sf;
            if (IndexRemainder > 0 && double(fx) > kLineStartX + s)
                fx += sf - IndexRemainder;
        }
    }

    // Feeding from the queue: lifted, carried to the line and tipped on the way.
    if (!FeedDone && LineRunning && BottleState[i] == 1) {
        if (fz >= kQueueZ && fy < 174)
            fy += 2 * LiftStep;
        if (fy >= 174)
            fz -= TransferStep;
        if (fz > kLineZ && fz < kQueueZ)
            fz -= TransferStep;
        if (fz > 1210 && fz < 1240 && fy > kLineY)
            fy -= LiftStep;
        if (fz > 1240 && fz < 1248)
            turnX(bottlePart(n), AngleStep);
        if (fz > 1211 && fz < 1215)
            turnX(bottlePart(n), -AngleStep);
        if (frame(bottlePart(n)).m[3][2] <= kLineZ) {
            FeedDone = true;
            resetFrame(bottlePart(n), large ? kLargeScale : kSmallScale, float(kLineStartX), kLineY, kLineZ);
        }
    }

    // Release at an index boundary, by the first bottle that finds it due.
    if (FeedDone && IndexCount == 0 && NextBottle >= 1 && BottleState[std::size_t(NextBottle)] == 1) {
        FeedDone = false;
        FeedStarted = true;
        BottleState[std::size_t(NextBottle)] = 2;
        NextBottle = NextBottle == kBottles ? 1 : NextBottle + 1;
        BottleState[std::size_t(NextBottle)] = 1;
    }

    const double x = double(frame(bottlePart(n)).m[3][0]);
    std::uint32_t &state = BottleState[i];

    // Drawn beam and flashes of the eyes.
    const double w = large ? 4.0 : 2.5;
    if (x > kPresenceEyeX - w && state == 3) {
        OverlayOn[1] = false;
        OverlayOn[2] = true;
    }
    if (x > kPresenceEyeX + w && OverlayOn[2] && (state == 3 || state == 4)) {
        OverlayOn[1] = true;
        OverlayOn[2] = false;
    }
    // A flash shows what its eye detects, so only a bottle the eye pulses
    // for lights it.
    const bool defective = isDefectiveBottle(n);
    if (x > kHeightEyeX - 1 && state == 5 && large)
        OverlayOn[3] = true;
    if (x > kHeightEyeX + 1 && state == 5)
        OverlayOn[3] = false;
    if (x > kDefectEyeX - 1 && state == 7 && defective)
        OverlayOn[4] = true;
    if (x > kDefectEyeX + 1 && state == 7)
        OverlayOn[4] = false;

    // The three eyes.
    if (x > kPresenceEyeX - 14 && state == 2) {
        state = 3;
        m_presencePulse.trigger();
        FirstBottleSeen = true;
    }
    if (x > kPresenceEyeX + 4 && state == 3)
        state = 4;
    if (x > kHeightEyeX - 14 && state == 4) {
        state = 5;
        if (large)
            m_largePulse.trigger();
    }
    if (x > kHeightEyeX + 4 && state == 5)
        state = 6;
    if (x > kDefectEyeX - 14 && state == 6) {
        state = 7;
        if (defective)
            m_defectPulse.trigger();
    }
    if (x > kDefectEyeX + 4 && state == 7)
        state = 8;

    // Pusher.
    if (x > kPusherX - 1 && state == 8 && o4(kPusherBit)) {
        state = 9;
        BottlePushed[i] = true;
        StartPusher();
    }
    if (x > kPusherX + 5 && state == 8)
        state = 9;

    fillerStation(n, x, 1);
    fillerStation(n, x, 2);
    if (x > kFiller2X + 2 && state == 9)
        state = 12;

    // Capper.
    if (x > kCapperX - 1 && x < kCapperX + 1 && state == 12 && o2(kCapperBit)) {
        state = 13;
        CapperBottle = n;
        StartCapper();
        CapPlaced[i] = true;
    }
    if (x > kCapperX + 2 && state == 12)
        state = 14;

    // Sorter: the lane is chosen in its window, and the bottle drifts
    // sideways while the line runs.
    if (x > kSorterX - 5 && x < kSorterX + 50) {
        if (o2(kLanePlusBit)) {
            if (state == 14) {
                BottleLane[i] = 1;
                state = 15;
            }
        } else if (o2(kLaneMinusBit)) {
            if (state == 14) {
                BottleLane[i] = -1;
                state = 15;
            }
        }
        if (x > kSorterX && LineRunning)
            frame(bottlePart(n)).m[3][2] += float(double(BottleLane[i]) * s / 2);
    }
    if (x > kSorterX + 2 && state == 15 && LineRunning) {
        if (BottleLane[i] == 1)
            Flap1Trigger = true;
        else if (BottleLane[i] == -1)
            Flap2Trigger = true;
        state = 16;
    }
    if (x > kSorterX + 5 && state == 14)
        state = 16;

    // Off the end and back to the queue.
    if (LineRunning && x > kDropX)
        frame(bottlePart(n)).m[3][1] -= float(2 * s);
    if (x > kLineEndX - 2 * s) {
        Mat4 &back = frame(bottlePart(n));
        back.m[3] = {float(kLineStartX), kLineY, kQueueZ, 1};
        m_glow[i] = Glow{};
        BottleLane[i] = 0;
        state = 0;
    }
}

void BottleLine::fillerStation(int n, double x, int filler)
{
    const double at = filler == 1 ? kFiller1X : kFiller2X;
    if (!(x > at - 1 && x < at + 1))
        return;
    std::uint32_t &state = BottleState[std::size_t(n)];
    const bool large = isLargeBottle(n);
    if (state == 9) {
        const int largeBit = filler == 1 ? kFill1LargeBit : kFill2LargeBit;
        const int smallBit = filler == 1 ? kFill1SmallBit : kFill2SmallBit;
        if ((large && o2(largeBit)) || (!large && o2(smallBit))) {
            state = 10;
            (filler == 1 ? FillerBottle1 : FillerBottle2) = n;
            startFill(filler, large ? FillKind::Large : FillKind::Small);
        }
    } else if (state == 11) {
        m_glow[std::size_t(n)] = filler == 1 ? Glow{1, 0, 0} : Glow{0, 0, 1};
        state = 12;
    }
}

void BottleLine::stepPushedBottle(int n)
{
    Mat4 &m = frame(bottlePart(n));
    float &fx = m.m[3][0];
    float &fy = m.m[3][1];
    float &fz = m.m[3][2];
    const float s = float(StepSize);

    if (fz < 1485)
        fz += 1.5f * s;
    if (BoxReady) {
        if (fz >= 1485 && fy > 65)
            fy -= 3 * s;
    } else {
        if (fz >= 1485 && fy > 88)
            fy -= 3 * s;
        if (o4(kGateBit)) {
            // Box-out route: along the box conveyor, then out past the box-out eye.
            if (o4(kBoxConveyorBit) && fx < 24 && fy <= 88)
                fx += s;
            if (fx >= 24) {
                if (fz < 1635) {
                    fx += s;
                    fz += 2 * s;
                }
                if (fz >= 1635) {
                    m_boxOutPulse.trigger();
                    fz += 2 * s;
                }
                if (fz >= 1800)
                    fy = 65;
            }
        } else if (o4(kBoxConveyorBit)) {
            // Scrap route: to the end of the box conveyor past the scrap eye.
            if (fx <= 260 && fy <= 88)
                fx += s;
            if (fx >= 195) {
                OverlayOn[15] = false;
                OverlayOn[16] = true;
            }
            if (fx >= 200) {
                if (OverlayOn[16])
                    m_scrapPulse.trigger();
                OverlayOn[15] = true;
                OverlayOn[16] = false;
            }
            if (fx >= 260) {
                fy = 65;
                ScrapDrop = true;
            }
        }
    }
    if (fy > 90 && fy < 120 && !DropSeen) {
        DropSeen = true;
        m_dropPulse.trigger();
    }
    if (fy <= 90 && DropSeen)
        DropSeen = false;
    std::uint32_t &state = BottleState[std::size_t(n)];
    if (fy <= 65 && state == 9) {
        m.m[3] = {float(kLineStartX), kLineY, kQueueZ, 1};
        state = 0;
        BottlePushed[std::size_t(n)] = false;
    }
}

void BottleLine::stepCap(int n)
{
    const std::size_t i = std::size_t(n);
    if (!CapPlaced[i])
        return;
    Mat4 &m = frame(capPart(n));
    const float s = float(StepSize);
    std::uint32_t &state = BottleState[i];
    if (!CapperDown && state == 13) {
        state = 14;
        m.m[3] = {float(kCapperX), isLargeBottle(n) ? 168.3f : 162.6f, 1208, 1};
    }
    if ((LineRunning || IndexPulse) && state >= 14)
        m.m[3][0] += s;
    if (IndexPulse && IndexRemainder > 0 && state >= 14)
        m.m[3][0] += s - IndexRemainder;
    const double x = double(m.m[3][0]);
    if (x > kSorterX && x < kSorterX + 50 && LineRunning)
        m.m[3][2] += float(BottleLane[i]) * s / 2;
    if (LineRunning && x > kDropX)
        m.m[3][1] -= 2 * s;
    if (double(m.m[3][0]) > kLineEndX - 2 * StepSize) {
        m.m[3] = {kCapRestX, kCapRestY, kCapRestZ, 1};
        CapPlaced[i] = false;
    }
}

void BottleLine::StartPusher()
{
    PusherOut = true;
    m_pusherTimer.start(kPusherMs);
}

void BottleLine::StartCapper()
{
    CapperDown = true;
    m_capperTimer.start(kCapperMs);
}

void BottleLine::StartFillSmall1() { startFill(1, FillKind::Small); }
void BottleLine::StartFillLarge1() { startFill(1, FillKind::Large); }
void BottleLine::StartFillSmall2() { startFill(2, FillKind::Small); }
void BottleLine::StartFillLarge2() { startFill(2, FillKind::Large); }

void BottleLine::startFill(int filler, FillKind kind)
{
    const bool small = kind == FillKind::Small;
    if (filler == 1) {
        (small ? Fill1SmallLength : Fill1LargeLength) = 0;
        (small ? Fill1SmallOffset : Fill1LargeOffset) = 0;
        if (small)
            FillHead1Down = true;
        Fill1Ticks = 0;
    } else {
        (small ? Fill2SmallLength : Fill2LargeLength) = 0;
        (small ? Fill2SmallOffset : Fill2LargeOffset) = 0;
        if (small)
            FillHead2Down = true;
        Fill2Ticks = 0;
    }
    m_fillKinds[std::size_t(filler - 1)] = kind;
    m_fillTimers[std::size_t(filler - 1)].start(kFillTickMs);
}

void BottleLine::fillTick(int filler)
{
    const bool small = m_fillKinds[std::size_t(filler - 1)] == FillKind::Small;
    std::uint32_t &ticks = filler == 1 ? Fill1Ticks : Fill2Ticks;
    // The stream and the column of this fill: 5 and 6 or 10 at filler 1,
    // 7 and 9 or 8 at filler 2.
    const int stream = filler == 1 ? 5 : 7;
    const int column = filler == 1 ? (small ? 6 : 10) : (small ? 9 : 8);
    float &length = filler == 1 ? (small ? Fill1SmallLength : Fill1LargeLength)
                                : (small ? Fill2SmallLength : Fill2LargeLength);
    float &offset = filler == 1 ? (small ? Fill1SmallOffset : Fill1LargeOffset)
                                : (small ? Fill2SmallOffset : Fill2LargeOffset);
    ++ticks;
    // A small bottle waits for its nozzle to go down first.
    if (!small || ticks >= 11) {
        OverlayOn[std::size_t(stream)] = true;
        OverlayOn[std::size_t(column)] = true;
        length += small ? 1.4f : 1.1f;
        offset -= 0.3f;
    }
    if (ticks >= (small ? 21u : 19u)) {
        m_fillTimers[std::size_t(filler - 1)].stop();
        OverlayOn[std::size_t(stream)] = false;
        OverlayOn[std::size_t(column)] = false;
        if (small)
            (filler == 1 ? FillHead1Down : FillHead2Down) = false;
        const std::int32_t n = filler == 1 ? FillerBottle1 : FillerBottle2;
        if (n >= 1 && n <= kBottles)
            BottleState[std::size_t(n)] = 11;
    }
}

// The machines the walk meets before the bottles: boxes, carrier, gate.
void BottleLine::stepMachinesBeforeBottles()
{
    stepBoxAtPusher();
    stepInfeedBox();
    stepCarrierOutbound();
    stepCarrierReturn();
    stepGate();
}

// And those after the caps.
void BottleLine::stepMachinesAfterCaps()
{
    stepScrapMarker();
    stepFlap(int(PartId::Flap1), Flap1Trigger, 0.3f);
    stepFlap(int(PartId::Flap2), Flap2Trigger, 0.5f);
    stepCapperHead();
    stepNozzle(int(PartId::Nozzle2), FillHead2Down);
    stepNozzle(int(PartId::Nozzle1), FillHead1Down);
    stepPusher();
}

void BottleLine::stepBoxAtPusher()
{
    Mat4 &m = frame(int(PartId::BoxAtPusher));
    const float s = float(StepSize);
    const float a = AngleStep;
    if (PlaceBox) {
        PlaceBox = false;
        m = placed(1, kBoxStopX, kBoxStopY, kBoxZ);
    }
    if (o4(kBoxConveyorBit)) {
        if (!BoxMoving && BoxReady) {
            BoxMoving = true;
            m_boxDepartTimer.start(kBoxDepartMs);
        }
        if (BoxMoving) {
            if (m.m[3][0] < 24)
                m.m[3][0] += 2 * s;
            if (m.m[3][0] > -112) {
                OverlayOn[11] = true;
                OverlayOn[12] = false;
            }
        }
    }
    if (m.m[3][0] >= 24 && BoxMoving) {
        if (m.m[3][2] < 1660) {
            m.m[3][0] += 0.87f * s;
            m.m[3][2] += 2 * s;
        }
        const float z = m.m[3][2];
        if (z > 1492 && z < 1522)
            turnY(int(PartId::BoxAtPusher), a / 10);
        if (z > 1600 && z < 1630)
            turnY(int(PartId::BoxAtPusher), -a / 10);
        if (frame(int(PartId::BoxAtPusher)).m[3][2] >= 1660 && !BoxOutSeen) {
            m_boxOutPulse.trigger();
            BoxMoving = false;
            BoxOutSeen = true;
        }
    }
    Mat4 &b = frame(int(PartId::BoxAtPusher));
    if (b.m[3][0] >= 24 && b.m[3][2] >= 1660 && b.m[3][2] < 2000)
        b.m[3][2] += 2 * s;
    if (b.m[3][2] >= 1700) {
        OverlayOn[13] = false;
        OverlayOn[14] = true;
    }
    if (b.m[3][0] >= 24 && b.m[3][2] >= 1790) {
        OverlayOn[13] = true;
        OverlayOn[14] = false;
        BoxOutSeen = false;
    }
}

void BottleLine::stepInfeedBox()
{
    const int id = int(PartId::InfeedBox);
    const float s = float(StepSize);
    const float a = AngleStep;
    if (o4(kInfeedBit))
        InfeedMoving = true;
    if (InfeedMoving) {
        Mat4 &m = frame(id);
        if (m.m[3][0] < kBoxStopX)
            m.m[3][0] += 2 * s;
        const float x = m.m[3][0];
        if (x > -600 && x < -455 && m.m[3][1] < kBoxStopY)
            m.m[3][1] += s;
        if (x > -620 && x < -590)
            turnX(id, -a / 10);
        if (x > -505 && x < -475)
            turnX(id, a / 10);
        const float after = frame(id).m[3][0];
        if (after >= -150 && !BoxReady) {
            OverlayOn[11] = false;
            OverlayOn[12] = true;
        }
        if (after >= kBoxStopX && !BoxReady) {
            setBit(WordId::I3, kBoxAtPusherBit, true);
            InfeedMoving = false;
            // The box is ready 3 s after it first arrived, even while the
            // infeed bit keeps announcing it on every step.
            if (!m_boxReadyTimer.isActive())
                m_boxReadyTimer.start(kBoxReadyMs);
        }
    }
    if (BoxReady)
        frame(id) = placed(1, kInfeedStartX, kInfeedStartY, kBoxZ);
}

void BottleLine::stepCarrierOutbound()
{
    const int id = int(PartId::CarrierOutbound);
    const float s = float(StepSize);
    const float a = AngleStep;
    if (CarrierHome)
        resetFrame(id, kCarrierScale, kCarrierHomeX, kCarrierY, kBoxZ);
    if (o4(kDispatchBit) && CarrierHome) {
        setBit(WordId::I3, kCarrierHomeBit, false);
        CarrierHome = false;
        CarrierOut = true;
    }
    if (o4(kCarrierDriveBit) && CarrierOut) {
        auto x = [this, id] { return frame(id).m[3][0]; };
        auto z = [this, id] { return frame(id).m[3][2]; };
        if (x() < 360) {
            if (z() < 1565)
                frame(id).m[3][2] += s / 2;
            if (z() > 1500) {
                OverlayOn[18] = false;
                OverlayOn[17] = true;
            }
            if (z() > 1520) {
                turnY(id, a / 20);
                frame(id).m[3][0] += s / 2;
            }
        }
        if (x() >= 360 && x() < 650)
            frame(id).m[3][0] += 1.8f * s;
        if (x() > 620 && z() > 1504)
            turnY(id, (0.666667f * a) / 20);
        if (x() >= 650 && z() > 1484)
            frame(id).m[3][2] -= s * 1.333333f * 0.5f;
        if (x() >= 650 && z() <= 1484) {
            CarrierOut = false;
            resetFrame(id, kCarrierScale, kCarrierFarX, kCarrierY, kBoxZ);
        }
    }
}

void BottleLine::stepCarrierReturn()
{
    const int id = int(PartId::CarrierReturn);
    const float s = float(StepSize);
    const float a = AngleStep;
    auto x = [this, id] { return frame(id).m[3][0]; };
    auto z = [this, id] { return frame(id).m[3][2]; };
    if (o4(kDispatchBit))
        CarrierBack = true;
    if (o4(kCarrierDriveBit) && CarrierBack) {
        if (x() > 605) {
            if (z() > 1403)
                frame(id).m[3][2] -= s / 2;
            if (z() < 1442) {
                turnY(id, a / 20);
                frame(id).m[3][0] -= s / 2;
            }
        }
        if (x() <= 605) {
            if (x() > 314)
                frame(id).m[3][0] -= 1.8f * s;
            if (x() < 344 && z() < 1484) {
                if (z() < 1444)
                    turnY(id, a / 20);
                frame(id).m[3][2] += s / 2;
            }
        }
        if (z() >= 1440 && z() <= 1450 && x() <= 605 && !OverlayOn[18]) {
            setBit(WordId::I3, kCarrierHomeBit, true);
            OverlayOn[18] = true;
        }
    }
    if (x() < 344 && z() < 1484 && !o4(kCarrierDriveBit))
        frame(id).m[3][2] += s / 2;
    if (z() >= 1450 && x() <= 605)
        OverlayOn[17] = false;
    if (z() >= 1484 && x() <= 605) {
        CarrierBack = false;
        CarrierHome = true;
        resetFrame(id, kCarrierScale, kCarrierFarX, kCarrierY, kBoxZ);
    }
}

void BottleLine::stepGate()
{
    const int id = int(PartId::Gate);
    const float m11 = frame(id).m[0][0];
    if (o4(kGateBit) && m11 < 0.98f)
        turnY(id, -AngleStep / 10);
    if (!o4(kGateBit) && m11 > kGateOpenCos)
        turnY(id, AngleStep / 10);
}

void BottleLine::stepFlap(int walkNumber, bool &trigger, float limit)
{
    if (trigger) {
        if (frame(walkNumber).m[0][2] < limit)
            turnY(walkNumber, -0.25f * AngleStep);
        else
            trigger = false;
    } else if (frame(walkNumber).m[0][2] > -kFlapRestSin) {
        turnY(walkNumber, AngleStep / 5);
    }
}

void BottleLine::stepScrapMarker()
{
    if (!ScrapDrop)
        return;
    float &y = frame(int(PartId::ScrapMarker)).m[3][1];
    if (y > 6)
        y -= 2 * float(StepSize);
    if (y <= 6) {
        ScrapDrop = false;
        y = kScrapMarkerY;
    }
}

void BottleLine::stepCapperHead()
{
    float &y = frame(int(PartId::CapperHead)).m[3][1];
    const float s = float(StepSize);
    if (!CapperDown) {
        if (y < kHeadUpY)
            y += s;
    } else if (CapperBottle >= 1 && !isLargeBottle(CapperBottle)) {
        if (y > -16)
            y -= 1.5f * s;
    } else if (y > -10) {
        y -= 0.5f * s;
    }
}

void BottleLine::stepNozzle(int walkNumber, bool down)
{
    float &z = frame(walkNumber).m[3][2];
    const float s = float(StepSize);
    if (!down && z < kNozzleUpZ)
        z += s;
    if (down && z > -8)
        z -= s;
}

void BottleLine::stepPusher()
{
    float &z = frame(int(PartId::Pusher)).m[3][2];
    const float s = float(StepSize);
    if (!PusherOut && z < kPusherInZ)
        z += 0.8f * s;
    if (PusherOut && z > -70)
        z -= 0.8f * s;
}

} // namespace worlds::bottle
