/*
 * Looks up the ranges and unit labels of the analog signal types and sets the type of a module's
 * current channel. Types count from 1 while table rows and range indexes count from 0, so the row
 * order of kRanges must follow SignalType.
 */
#include "simulator/state/analogchannels.h"

namespace varnholt {

namespace {

// The degree ranges are written with U+00BA, as the module windows show them.
const AnalogRange kRanges[4][3] = {
    {{QStringLiteral("0 V to 10 V"), 0.0f, 10.0f},
     {QStringLiteral("-10 V to 10 V"), -10.0f, 10.0f},
     {QStringLiteral("0 V to 5 V"), 0.0f, 5.0f}},
    {{QStringLiteral("0 mA to 20 mA"), 0.0f, 20.0f},
     {QStringLiteral("4 mA to 20 mA"), 4.0f, 20.0f},
     {QStringLiteral("0 mA to 10 mA"), 0.0f, 10.0f}},
    {{QStringLiteral("0 ohms to 999.9 ohms"), 0.0f, 999.9f},
     {QStringLiteral("0 ohms to 99.9 ohms"), 0.0f, 99.9f},
     {QStringLiteral("0 ohms to 999.9 Kohms"), 0.0f, 999.9f}},
    {{QString::fromUtf8("0 \u00BAF to 200.0 \u00BAF"), 0.0f, 200.0f},
     {QString::fromUtf8("0 \u00BAF to 100.0 \u00BAF"), 0.0f, 100.0f},
     {QString::fromUtf8("0 \u00BAF to 999.9 \u00BAF"), 0.0f, 999.9f}},
};

} // namespace

void AnalogModule::SetIOType(int buttonIndex)
{
    if (buttonIndex < 2 || buttonIndex > 5 || CurrentChannel < 0 || CurrentChannel >= kChannels)
        return;
    // Button 3 stores 2, which is kAmps.
    Ch[std::size_t(CurrentChannel)].IOType = std::int16_t(buttonIndex - 1);
}

const AnalogRange *analogRange(int type, int index)
{
    if (type < kVolts || type > kDegreesF || index < 0 || index > 2)
        return nullptr;
    // The pointer goes into the constant table, so the caller must not free it. Type 3 with index
    // 2 gives the Kohm range.
    return &kRanges[type - 1][index];
}

QString analogUnit(int type, int rangeIndex)
{
    switch (type) {
    case kVolts:
        return QStringLiteral("V");
    case kAmps:
        return QStringLiteral("mA");
    case kOhms:
        // Ohm ranges 0 and 2 have the same limits, 0 to 999.9, so the position alone tells ohm
        // from Kohm.
        return rangeIndex == 2 ? QStringLiteral("Kohm") : QStringLiteral("ohm");
    case kDegreesF:
        return QString::fromUtf8("\u00BAF");
    default:
        return {};
    }
}

} // namespace varnholt
