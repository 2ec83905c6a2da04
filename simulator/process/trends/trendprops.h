#pragma once
// The Trend Properties dialog without its window: a working copy of the
// trend's record fields (name, description, sample period, captures) and of
// the live display settings. LoadProps fills the copy, Apply checks every
// page and then commits the copy to the record and the live settings (the
// chart then reloads); Cancel and Escape drop the copy, so the chart never
// reads an unapplied edit, but for the trigger tabs, which the sampler reads
// as they stand (the window hands them over at every change).

#include "simulator/state/trendstate.h"
#include "simulator/process/trends/spinfield.h"
#include "simulator/process/trends/trendtrigger.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// The ten pages, in tab order.
enum class TrendPage : std::uint8_t { Name, General, Display, Pens, XAxis, YAxis, Template, Sampling, StartTrigger,
                                      StopTrigger };
inline constexpr int kTrendPages = 10;
// The help file and topic of each page.
struct HelpTopic {
    QString file;
    QString topic;
};
HelpTopic trendPageHelp(TrendPage page);

// A refused entry of Trend Properties: the heading, a line break, the reason.
inline QString modifyFailure(const QString &reason)
{
    return QStringLiteral("Failed to modify trend properties\r\n") + reason;
}

inline const QString kPeriodTooLong = QStringLiteral(
    "Failed to modify trend properties\r\nSample Period should be in the range of (1 millisecond - 30 minutes).");

enum class CaptureKind : std::uint8_t { Samples, TimePeriod, NoLimit };

// The largest sample period in a unit ("Millisecond(s)" 1800000, "Second(s)"
// 1800, otherwise 30), which Apply holds the period to. The period field's
// own limits (0 to 32767) only bound its arrows: a period typed above them
// stays as typed for Apply to judge by its unit.
std::int32_t samplePeriodLimit(const QString &unit);

struct TrendPropsCopy {
    QString name;
    QString description;
    SpinField samplePeriod{0, 32767, QStringLiteral("100"), false};
    QString samplePeriodUnit = QStringLiteral("Millisecond(s)");
    SpinField numberOfCaptures{1, 100, QStringLiteral("1")};
    CaptureKind capture = CaptureKind::Samples;
    SpinField samples{0, 32767, QStringLiteral("60000")};
    SpinField timePeriod{0, 32767, QStringLiteral("10")};
    QString timePeriodUnit = QStringLiteral("Minute(s)");
    TrendViewSettings view;
    TriggerSettings startTrigger;
    TriggerSettings stopTrigger;
};

// Which controls of the pages are usable, from the boxes and options that
// govern them.
struct PageEnabling {
    bool chartTitle = true;   // General: the title box, while "Display chart title"
    bool xyPlot = false;      // "XY Plot" and its label: a trend with a pen was opened
    bool xAxisPen = false;    // the X-axis pen list: "XY Plot" chosen
    bool maxViewable = false; // Display: "Max viewable", a position other than "Left"
    bool dateOnScale = true;  // X-Axis: while "Display scale"
    bool xGridFields = true;  // X-Axis: grid lines and colour, while "Display grid lines"
    bool startEditors = false;// X-Axis: start date and time, while scrolling is not allowed
    bool minMax = false;      // Y-Axis: the minimum and maximum frames, "Custom"
    bool scaleOptions = true; // Y-Axis: the scale options, unless "Custom"
    bool percent = false;     // Y-Axis: "% isolation", while "Isolated graphing"
    bool yGridBox = true;     // Y-Axis: "Display grid lines", unless isolated
    bool yGridFields = true;  // Y-Axis: grid lines and colour, by the box changed last
    bool decimals = true;     // Y-Axis: decimal places, while "Display scale"
    bool captures = false;    // Sampling: number of captures, with both triggers set
    int capturesHigh = 100;   // its upper limit: 3 without a capture limit
    bool samples = true;      // the capture size fields of the option chosen
    bool timePeriod = false;
    bool operator==(const PageEnabling &) const = default;
};
struct PageSwitches {
    bool dispChartTitle = true, hasPens = false, xyPlot = false, positionLeft = true;
    bool dispXScale = true, dispXGrid = true, allowScrolling = true;
    bool custom = false, isolate = false, dispYScale = true, dispYGrid = true;
    bool noStartTrigger = true, noStopTrigger = true;
    CaptureKind capture = CaptureKind::Samples;
    // Which of "Isolated graphing" and "Display grid lines" changed last: the
    // value axis's grid fields follow that box. Unticking "Isolated graphing"
    // gives them back even while "Display grid lines" is unticked.
    enum class YGridBy : std::uint8_t { GridLines, Isolation } yGridBy = YGridBy::GridLines;
};
PageEnabling pageEnabling(const PageSwitches &s);

// What Apply refused: the message, its page, and whether the name box takes the focus.
struct TrendPropsProblem {
    QString message;
    TrendPage page = TrendPage::Name;
    bool question = false; // question icon (name problems), else exclamation
    bool operator==(const TrendPropsProblem &) const = default;
};

class TrendPropsModel {
public:
    explicit TrendPropsModel(Simulator &sim) : m_sim(sim) {}

    QString TrendName;
    TrendPropsCopy copy;

    // Fills the copy for TrendName: the live settings, then the record's
    // fields (a blank period becomes "100" in the record). False when the
    // trend has no record; the copy then holds the name only.
    bool LoadProps(const QDateTime &now);
    bool hasRecord() const { return m_hasRecord; }
    const QString &storedName() const { return m_storedName; }

    // The period's unit is what Apply judges the period by; the captures option
    // changes the bound of the number of captures (100, or 3 without limit).
    void setPeriodUnit(const QString &unit);
    void setCapture(CaptureKind kind);
    // "XY Plot" needs a pen; without one the chart is Standard.
    bool xyPlotAvailable() const;

    // The pens grid over the copy: columns 1 "Tag\Expr" to 13 "Upper" as the
    // grid shows them. A cell edit is kept only when its column accepts the
    // text (a list entry for Type, Marker, Lower ...); Min, Max, Eng. Units
    // and Description keep any text as typed.
    static QString penCell(const TrendPenSettings &pen, int column);
    [[nodiscard]] bool setPenCell(std::size_t row, int column, const QString &text);
    // Delete Pen(s) and Add/Configure Tags act on the copy; Apply decides.
    void deletePens(const std::vector<std::size_t> &rows);
    void setPenTags(const QStringList &tags);

    // Every page's check, then the commit; the problem when refused
    // (nothing written). now stamps the record.
    std::optional<TrendPropsProblem> Apply(const QDateTime &now);

private:
    std::optional<TrendPropsProblem> check() const;

    Simulator &m_sim;
    QString m_storedName;
    bool m_hasRecord = false;
};

} // namespace varnholt
