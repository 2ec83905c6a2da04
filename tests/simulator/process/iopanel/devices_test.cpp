/*
 * Checks the rules that turn mouse positions and buttons into device changes, lamp numbers and
 * names, without a panel or a picture. A press is resolved in two steps: a hit test finds the slot
 * and point, then the step functions give the device's next state and the bit to write. Those
 * functions are called with values and keep nothing between calls, so the tests carry the state
 * forward themselves. Names must survive a round trip, since devices and lamps are looked up by
 * them.
 */
#include "simulator/process/iopanel/devices.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::iopanel {
namespace {

using D = InputDevice;

// One row of the state table. An empty step means that the button changes nothing in that state,
// so no bit is written either.
struct MachineCase {
    D before;
    std::optional<DeviceStep> left;
    std::optional<DeviceStep> right;
    std::optional<DeviceStep> release;
};

TEST(DeviceMachine, EveryStateUnderEveryButton)
{
    // A device with a release step springs back: IONOPB goes down with bit 1, and letting go
    // returns it with bit 0. IONOTS has none, so it stays down until the next press. A right press
    // on a held IONOPBDN only lets it up, while on IONOTSDN it moves on to the next kind.
    const MachineCase cases[] = {
        {D::IONOPB, DeviceStep{D::IONOPBDN, true}, DeviceStep{D::IONOTS, false}, std::nullopt},
        {D::IONOPBDN, DeviceStep{D::IONOPB, false}, DeviceStep{D::IONOPB, false}, DeviceStep{D::IONOPB, false}},
        {D::IONCPB, DeviceStep{D::IONCPBDN, false}, DeviceStep{D::IONOPB, false}, std::nullopt},
        {D::IONCPBDN, DeviceStep{D::IONCPB, true}, DeviceStep{D::IONCPB, true}, DeviceStep{D::IONCPB, true}},
        {D::IONOTS, DeviceStep{D::IONOTSDN, true}, DeviceStep{D::IONOLS, false}, std::nullopt},
        {D::IONOTSDN, DeviceStep{D::IONOTS, false}, DeviceStep{D::IONOLS, false}, std::nullopt},
        {D::IONOLS, DeviceStep{D::IONOLSUP, true}, DeviceStep{D::IONCLS, true}, std::nullopt},
        {D::IONOLSUP, DeviceStep{D::IONOLS, false}, DeviceStep{D::IONOLS, false}, DeviceStep{D::IONOLS, false}},
        {D::IONCLS, DeviceStep{D::IONCLSUP, false}, DeviceStep{D::IONCPB, true}, std::nullopt},
        {D::IONCLSUP, DeviceStep{D::IONCLS, true}, DeviceStep{D::IONCLS, true}, DeviceStep{D::IONCLS, true}},
        {D::Unknown, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const MachineCase &c : cases) {
        SCOPED_TRACE(deviceName(c.before).toStdString());
        EXPECT_EQ(pressStep(kLeftButton, c.before), c.left);
        EXPECT_EQ(pressStep(kRightButton, c.before), c.right);
        EXPECT_EQ(releaseStep(kLeftButton, c.before), c.release);
        EXPECT_EQ(pressStep(kMiddleButton, c.before), std::nullopt);
        EXPECT_EQ(releaseStep(kRightButton, c.before), std::nullopt);
        EXPECT_EQ(releaseStep(kMiddleButton, c.before), std::nullopt);
        // the bit written is the contact of the new state
        for (const auto &step : {c.left, c.right, c.release}) {
            if (step) {
                EXPECT_EQ(step->bit, deviceBit(step->after));
            }
        }
    }
}

TEST(DeviceMachine, FiveRightPressesGoRoundTheKinds)
{
    D device = D::IONOPB;
    QStringList seen;
    QString bits;
    for (int k = 0; k < 5; ++k) {
        const auto step = pressStep(kRightButton, device);
        // Asserted because an empty step must not be dereferenced on the next line.
        ASSERT_TRUE(step);
        device = step->after;
        seen << deviceName(device);
        bits += step->bit ? QLatin1Char('1') : QLatin1Char('0');
    }
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("IONOTS IONOLS IONCLS IONCPB IONOPB"));
    // The last two kinds before the return to IONOPB rest with their bit on, hence the two ones.
    EXPECT_EQ(bits, QStringLiteral("00110"));
}

TEST(DeviceHits, ColumnsAndRowsAsRealNumbers)
{
    // Both side edges of a column count as hits, 5 and 29 for slot 1. A row includes its top and
    // excludes its bottom: 77 = 48 + 29 already belongs to point 1, and 512 = 48 + 16 * 29 is past
    // point 15.
    const struct {
        double x, y;
        std::optional<PointHit> hit;
    } cases[] = {
        {5, 48, PointHit{1, 0}},     {4.9, 48, std::nullopt},     {29, 48, PointHit{1, 0}},
        {29.1, 48, std::nullopt},    {127, 48, PointHit{3, 0}},   {151, 48, PointHit{3, 0}},
        {151.1, 48, std::nullopt},   {126.9, 60, std::nullopt},   {5, 47.9, std::nullopt},
        {5, 76.9, PointHit{1, 0}},   {5, 77, PointHit{1, 1}},     {29, 511.9, PointHit{1, 15}},
        {5, 512, std::nullopt},      {151, 77, PointHit{3, 1}},   {60, 100, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(deviceAt(c.x, c.y), c.hit);
    }
}

TEST(LampHits, TheLampAndOneColumnMore)
{
    // Lamps count from 1, with 17 to 32 in the second column. At y = 141, which is 54 + 3 * 29,
    // that column gives 17 + 3 = 20. Between lamps there is a gap: 68 hits, 69 to 82 miss, and 83
    // is lamp 2.
    const struct {
        double x, y;
        std::optional<int> lamp;
    } cases[] = {
        {71, 54, 1},   {85, 68, 1},   {85, 69, std::nullopt},  {86, 60, std::nullopt}, {70, 60, std::nullopt},
        {207, 503, 32}, {193, 504, std::nullopt}, {200, 141, 20}, {193, 489, 32}, {71, 83, 2}, {71, 82, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(lampAt(c.x, c.y), c.lamp);
    }
}

TEST(PanelNames, PointLedsTagsAndPictureNamesRoundTrip)
{
    EXPECT_EQ(pointLedName(7, true), QStringLiteral("RD07"));
    EXPECT_EQ(pointLedName(12, false), QStringLiteral("BK12"));
    EXPECT_EQ(pointTag(3, 15), QStringLiteral("Local:3:I.Data.15"));
    // Relies on Unknown being the last enumerator and the rest running from 0 without gaps. A
    // device added before it is tested here too.
    for (int d = 0; d < int(D::Unknown); ++d)
        EXPECT_EQ(deviceFromName(deviceName(D(d))), D(d));
    // The lookup is case-sensitive.
    EXPECT_EQ(deviceFromName(QStringLiteral("ionopb")), D::Unknown);
    EXPECT_EQ(lampFromName(QStringLiteral("LEDYL01")), LampColor::LEDYL01);
    EXPECT_EQ(lampFromName(QString()), LampColor::Unknown);
}

} // namespace
} // namespace varnholt::iopanel
