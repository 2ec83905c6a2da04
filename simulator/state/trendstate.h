#pragma once
// The live display settings of the trend window: what the Trend Properties
// dialog's controls hold. One set per process, so colours, font, grid lines,
// Y range and chart type carry over from one trend to the next; the pens,
// names, span and period are loaded from the trend's record each time another
// trend is opened. The trend window reads only these.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

// One row of the pens grid: the texts of the trend's pen, defaults written.
struct TrendPenSettings {
    QString tag;         // "Scope\Path"
    QString color;       // colour number text, decimal or radix ("16#0000_00FF")
    QString visible;     // "true" shows the pen
    QString width;       // "1" to "10"
    QString type;        // "Analog", "Digital" or "Full-Width"
    QString style;       // "0" to "4"
    QString marker;      // a name of the marker list ("None", "Boxed", "x" ...)
    QString min;
    QString max;
    QString engUnits;
    QString description;
    QString lower;
    QString upper;

    bool shown() const { return visible == QLatin1String("true"); }
};

enum class TrendYRange : std::uint8_t { Automatic, Preset, Custom };

// A colour number in 0x00BBGGRR order, as trend records and colour boxes keep it.
using ColorNumber = std::uint32_t;

struct TrendFontSettings {
    QString name = QStringLiteral("Arial");
    double size = 8.0;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
};

// What a trigger keeps around it: a number of samples, or the samples of a
// time in milliseconds, from before the start fires or after the stop holds.
struct TriggerMargin {
    bool bySamples = true;
    std::int64_t amount = 0; // 0: none
    bool operator==(const TriggerMargin &) const = default;
};

// One trigger's condition (used twice: start and stop).
struct TriggerSide {
    QString tag;                   // the trigger tag, "Scope\Path"
    std::optional<int> operation;  // 0 to 14; nullopt when none is chosen
    bool targetIsValue = true;     // "Target Value:" chosen, else "Target Tag:"
    QString targetValue;
    QString targetTag;
    bool operator==(const TriggerSide &) const = default;
};

// One trigger tab as it stands: whether the trigger is used, the condition,
// and the samples or time captured before the start (after the stop).
struct TriggerSettings {
    bool noTrigger = true;
    TriggerSide side;
    bool bySamples = true;             // "Samples:", else "Time Period:"
    QString samples = QStringLiteral("0");
    QString timePeriod = QStringLiteral("0");
    QString timeUnit = QStringLiteral("Millisecond(s)");
    bool operator==(const TriggerSettings &) const = default;
};

struct TrendViewSettings {
    // The trend the settings were last loaded from (empty: none yet).
    QString TrendName;

    std::vector<TrendPenSettings> pens;

    // General tab.
    bool dispChartTitle = true;
    QString nameBox;    // the trend name box
    QString chartTitle; // the chart title box
    QString description;
    bool xyPlot = false;

    // Display tab.
    QString timeFormat = QStringLiteral("Use system time setting");
    QString chartRadix = QStringLiteral("Decimal");
    QString dataPointConnection = QStringLiteral("Connect points");
    bool dispMilliseconds = false;
    bool dispValueBar = true;
    // The historical data's progress bar box: kept with the view so that
    // Cancel takes its edit back as every other box's; nothing else reads it.
    bool dispProgressBar = true;
    ColorNumber background = 0x000000;
    ColorNumber text = 0x000000;
    TrendFontSettings font;
    bool dispPenValues = true;
    bool dispPenIcons = true;
    bool dispLineLegend = true;
    QString penCaption = QStringLiteral("Long tag name");
    QString maxCaptionLength = QStringLiteral("40");
    bool allowScrolling = true;
    bool dispScrolling = true;

    // X-Axis tab.
    QString timeSpan = QStringLiteral("3");
    QString timeSpanUnit = QStringLiteral("Minute(s)");
    QDateTime start;
    bool dispXScale = true;
    bool dispDateOnScale = false;
    bool dispXGrid = true;
    ColorNumber xGridColor = 0xC0C0C0;
    QString xMajorGrid = QStringLiteral("4");
    QString xMinorGrid = QStringLiteral("0");

    // Y-Axis tab.
    TrendYRange yRange = TrendYRange::Automatic;
    QString yMin = QStringLiteral("0");
    QString yMax = QStringLiteral("100");
    bool dispYScale = true;
    bool dispYGrid = true;
    ColorNumber yGridColor = 0xC0C0C0;
    QString decimalPlaces = QStringLiteral("0");
    QString yMajorGrid = QStringLiteral("4");
    QString yMinorGrid = QStringLiteral("0");

    // Sampling tab.
    QString samplePeriod = QStringLiteral("100");
    QString samplePeriodUnit = QStringLiteral("Millisecond(s)");

    // Trigger tabs as they stand this moment: the sampler evaluates these
    // at every tick, whether or not they were applied.
    TriggerSettings startTrigger;
    TriggerSettings stopTrigger;
    // The pen tags the tabs' tag lists were last filled with.
    std::vector<QString> triggerTags;
    // Drawn from them (setViewTriggers): ticked means the trigger is not used.
    bool noStartTrigger = true;
    bool noStopTrigger = true;
    // Pre-sampling of the start trigger. The stop trigger's post-sampling
    // is stored with the trend and no capture reads it.
    TriggerMargin preTrigger;
};

} // namespace varnholt
