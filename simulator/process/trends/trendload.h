#pragma once
// What opening a trend computes from the live settings, apart from any
// window: grid counts, legend captions, title, time span with the history
// buttons' tool tips, the sample timer's plan and the period text; and the
// record of a quick trend ("<tag>") at its first opening.

#include "simulator/state/trendstate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace varnholt {

class Simulator;

inline constexpr int kMaxChartPoints = 31;
// Time labels: one per division boundary of the widest time axis.
inline constexpr int kTimeLabels = kMaxChartPoints + 1;

struct ChartCounts {
    int ChartPoints = 5;     // X divisions: major grid lines + 1 (1 to 31)
    int XMinorDivisions = 1; // 1 to 11
    int YMajorDivisions = 5; // 1 to 31
    int YMinorDivisions = 1; // 1 to 11
    int PenRows = 0;
    int VisiblePenCount = 0;
    bool operator==(const ChartCounts &) const = default;
};
ChartCounts chartCounts(const TrendViewSettings &settings);

// How the sample timer runs: the interval, and for periods above a minute
// the whole minutes and the rest that the ticks count down.
struct SampleTimerPlan {
    int intervalMs = 100;
    std::int64_t PeriodMinutes = 0;
    std::int64_t PeriodRestMs = 0;
    bool operator==(const SampleTimerPlan &) const = default;
};
// nullopt for a unit text the dialog does not offer (the timer keeps its
// plan). A period that is empty, not a number or below 1 ms runs at 100 ms.
std::optional<SampleTimerPlan> sampleTimerPlan(const QString &value, const QString &unit);
// "Periodic 90 sec".
QString periodicText(const QString &value, const QString &unit);

// Milliseconds of the chart's span; nullopt for an unknown unit or a value
// that is no number (the span then stays as it was).
std::optional<std::int64_t> timeSpanMs(const QString &value, const QString &unit);
// Tool tips of history buttons 2, 3, 5 and 6.
std::array<QString, 4> navigationToolTips(std::int64_t spanMs);

// Legend caption of a pen by the caption mode, cut to the maximum length.
QString penCaption(const QString &mode, const QString &tag, const QString &description, const QString &maxLength);
// The chart title: the title box unless it holds "<", then the name box;
// the trend's name when the name box is empty.
QString chartTitleText(const TrendViewSettings &settings, const QString &trendName);

// True for the data types a quick trend can show: REAL, BOOL, SINT, INT, DINT.
bool quickTrendType(const QString &dataType);
// The quick trend of a tag view's row: the tag without a trailing "(C)" and
// its scope (the controller's for such a name, else the scope shown).
struct QuickTrendTarget {
    QString tag;
    QString scope;
};
QuickTrendTarget quickTrendTarget(const QString &rowName, const QString &scopeShown);

// The pen text of a quick trend's tag: the scope's name (the project's name
// for controller scope), "\" and the tag.
QString quickTrendPen(const Simulator &sim, const QString &tag, const QString &scope);
// The tag inside a quick trend's name ("<T>" -> "T"); nullopt for another name.
std::optional<QString> quickTrendTag(const QString &trendName);
// For a quick trend without a record: appends its record and registers its
// one pen. True when a record was made.
bool makeQuickTrendRecord(Simulator &sim, const QString &trendName, const QString &scope);

// True when a controller-scope staging record names text (tag, member, or
// tag "." member).
bool IsControllerTag(const Simulator &sim, const QString &text);

} // namespace varnholt
