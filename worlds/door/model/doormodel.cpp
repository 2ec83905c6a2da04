#include "worlds/door/model/doormodel.h"

#include <cmath>

namespace worlds::door {

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kEighthTurn = 0.7853982f;
constexpr float kArmTurn = 0.78f;
constexpr float kWheelTurn = -0.01f;
constexpr float kSteeringTurn = 0.003f;
constexpr float kAntennaStart = 1.440675973892212f;
constexpr float kAntennaRise = 0.002f;
constexpr int kAntennaSteps = 300;
// The limit switches sit a few steps short of each end of the travel.
constexpr float kClosedArmMark = kTravel.L - 12;
constexpr float kOpenArmMark = 10;

// Moves m by (x, y, z) along its own axes.
void moveBy(Mat4 &m, float x, float y, float z)
{
    for (int j = 0; j < 3; ++j)
        m.m[3][std::size_t(j)] += x * m.m[0][std::size_t(j)] + y * m.m[1][std::size_t(j)] + z * m.m[2][std::size_t(j)];
}

void turnX(Mat4 &m, float radians) { m = rotationX(radians) * m; }
void turnY(Mat4 &m, float radians) { m = rotationY(radians) * m; }

bool near(float k, float mark) { return k >= mark - kTravel.v && k <= mark + kTravel.v; }

void place(Mat4 &m, const std::array<float, 2> &yz)
{
    m.m[3][1] = yz[0];
    m.m[3][2] = yz[1];
}

} // namespace

Mat4 panelOpenMatrix(int panel)
{
    Mat4 m;
    m.m[1] = {0, -1, 0, 0};
    m.m[2] = {0, 0, -1, 0};
    m.m[3] = {0, kOpenPlaces[std::size_t(panel)][0], kOpenPlaces[std::size_t(panel)][1], 1};
    return m;
}

Mat4 carStartMatrix()
{
    Mat4 m;
    m.m[0] = {0, 0, -60.36125564575195f, 0};
    m.m[1] = {0, 60.36126708984375f, 0, 0};
    m.m[2] = {60.36124801635742f, 0, 0, 0};
    m.m[3] = {1000, -70.37354278564453f, -105, 1};
    return m;
}

void DoorModel::writeBit(int bit, bool on) const
{
    if (writeInput)
        writeInput(bit, on);
}

void DoorModel::OnPollTimer(std::uint32_t o2)
{
    const bool close = (o2 & (1u << kCloseCommandBit)) != 0;
    const bool open = !close && (o2 & (1u << kOpenCommandBit)) != 0;
    // The limit bit of the end being left changes when a travel starts;
    // the bit of the end reached changes in the step that reaches it.
    if (close && !fullyClosed()) {
        if (!DoorClosing)
            writeBit(kNotOpenBit, true);
        DoorClosing = true;
    } else {
        DoorClosing = false;
    }
    if (open && !fullyOpen()) {
        if (!DoorOpening)
            writeBit(kClosedBit, false);
        DoorOpening = true;
    } else {
        DoorOpening = false;
    }
}

void DoorModel::stepPanelOpening(int panel, Mat4 &m)
{
    const auto i = std::size_t(panel);
    if (panel == 0 && k[0] >= kTravel.L)
        k.fill(kTravel.L + kTravel.v);
    float &c = k[i];
    if (c >= 0)
        c -= 1;
    const float a = kTravel.a[i], b = kTravel.b[i];
    if (c >= b) {
        moveBy(m, 0, 0, kTravel.v);
        moveBy(m, 0, kTravel.w[i], 0);
    } else if (c >= a) {
        moveBy(m, 0, 0, kTravel.v);
        turnX(m, -kQuarterTurn / (b - a));
    } else if (c >= 0) {
        moveBy(m, 0, 0, kTravel.v);
    } else {
        place(m, kOpenPlaces[i]);
    }
    if (panel != 3)
        return;
    if (c >= b && near(c, kClosedArmMark))
        closedRelease = true;
    if (c >= 0 && c < a && near(c, kOpenArmMark))
        openPress = true;
    if (c < 0) {
        writeBit(kNotOpenBit, false);
        DoorOpening = false;
        p = 0;
        CarDriving = true;
        k.fill(-kTravel.v);
    }
}

void DoorModel::stepPanelClosing(int panel, Mat4 &m)
{
    const auto i = std::size_t(panel);
    if (panel == 0 && k[0] <= 0)
        k.fill(-kTravel.v);
    float &c = k[i];
    if (c <= kTravel.L)
        c += 1;
    const float a = kTravel.a[i], b = kTravel.b[i];
    if (c <= a) {
        moveBy(m, 0, 0, -kTravel.v);
    } else if (c <= b) {
        moveBy(m, 0, 0, -kTravel.v);
        turnX(m, kQuarterTurn / (b - a));
    } else if (c <= kTravel.L - 1) {
        moveBy(m, 0, 0, -kTravel.v);
        moveBy(m, 0, -kTravel.w[i], 0);
    } else if (c >= kTravel.L) {
        place(m, kClosedPlaces[i]);
    }
    if (panel != 3)
        return;
    if (c <= a && near(c, kOpenArmMark))
        openRelease = true;
    if (c > b && c <= kTravel.L - 1 && near(c, kClosedArmMark))
        closedPress = true;
    if (c >= kTravel.L) {
        writeBit(kClosedBit, true);
        DoorClosing = false;
        CarBack = true;
        k.fill(kTravel.L + kTravel.v);
    }
}

void DoorModel::stepArm(bool pair, bool &press, bool &release, Mat4 &m)
{
    if (press)
        turnY(m, -kArmTurn);
    if (release)
        turnY(m, kArmTurn);
    // Both frames of a switch turn with one request.
    if (pair)
        press = release = false;
}

void DoorModel::stepCar(Mat4 &m)
{
    if (CarBack) {
        m = savedStart;
        CarDriving = false;
    } else if (CarDriving) {
        const auto [p1, p2, p3, p4, p5] = kCarMarks;
        if (p < 0.001f) {
            savedStart = carStartMatrix();
            h = 0;
        }
        if (p < p5)
            p += 1;
        if (p <= p1) {
            moveBy(m, 0, 0, kCarStep);
        } else if (p <= p2) {
            h += kEighthTurn / (p2 - p1);
            moveBy(m, 0, 0, kCarStep);
            turnY(m, kEighthTurn / (p2 - p1));
            steerLeft = true;
        } else if (p <= p3) {
            moveBy(m, 0, 0, kCarStep);
        } else if (p <= p4) {
            h -= kEighthTurn / (p4 - p3);
            moveBy(m, 0, 0, kCarStep);
            turnY(m, -kEighthTurn / (p4 - p3));
            steerRight = true;
        } else {
            moveBy(m, 0, 0, kCarStep);
            if (p >= p5) {
                CarDriving = false;
                h = 0;
            }
        }
    }
    if (CameraFollowsCar) {
        const float x = m.m[3][0], y = m.m[3][1], z = m.m[3][2];
        CameraEye = {30 * std::sin(h) - 0.596214f * z - 65, y - 57, 30 * std::cos(h) + 0.596214f * x + 48};
    }
}

void DoorModel::updatePart(int walkNumber, Mat4 &m)
{
    switch (PartId(walkNumber)) {
    case PartId::Panel1:
    case PartId::Panel2:
    case PartId::Panel3:
    case PartId::Panel4: {
        const int panel = walkNumber - int(PartId::Panel1);
        if (DoorOpening)
            stepPanelOpening(panel, m);
        if (DoorClosing)
            stepPanelClosing(panel, m);
        break;
    }
    case PartId::OpenArm: stepArm(false, openPress, openRelease, m); break;
    case PartId::OpenArmPair: stepArm(true, openPress, openRelease, m); break;
    case PartId::ClosedArm: stepArm(false, closedPress, closedRelease, m); break;
    case PartId::ClosedArmPair: stepArm(true, closedPress, closedRelease, m); break;
    case PartId::Car: stepCar(m); break;
    case PartId::Wheel1:
    case PartId::Wheel2:
    case PartId::Wheel3:
    case PartId::Wheel4:
        if (CarDriving)
            turnX(m, kWheelTurn);
        break;
    case PartId::Steering:
        if (steerRight)
            turnY(m, -kSteeringTurn);
        if (steerLeft)
            turnY(m, kSteeringTurn);
        steerRight = steerLeft = false;
        break;
    case PartId::Antenna:
        if (CarBack) {
            CarBack = false;
            riseCount = 0;
            m.m[3][1] = kAntennaStart;
        }
        if (CarDriving && riseCount < kAntennaSteps) {
            ++riseCount;
            moveBy(m, 0, kAntennaRise, 0);
        }
        break;
    }
}

WalkFrames startFrames()
{
    WalkFrames frames(std::size_t(kLastPart) + 1);
    for (int panel = 0; panel < 4; ++panel)
        frames[std::size_t(int(PartId::Panel1) + panel)] = panelOpenMatrix(panel);
    frames[std::size_t(PartId::Car)] = carStartMatrix();
    frames[std::size_t(PartId::Antenna)].m[3][1] = kAntennaStart;
    return frames;
}

void StepDoor(DoorModel &model, WalkFrames &frames)
{
    for (PartId part : kParts)
        if (std::size_t(part) < frames.size())
            model.updatePart(int(part), frames[std::size_t(part)]);
}

} // namespace worlds::door
