/*
 * Holds the editing copy behind the trend properties dialog and moves it to and from the trend's
 * record. LoadProps fills the copy from the tables, the dialog changes it, and Apply checks it
 * before it writes anything. A successful Apply renames the trend if needed, writes the record's
 * fields, then makes the copy the simulator's live view and sets FileChgd. TrendName and
 * m_storedName follow a rename together, so the next Apply starts from the new name.
 */
#include "simulator/trends/trendprops.h"

#include "simulator/organizer/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/trends/newtrend.h"
#include "simulator/trends/trendload.h"
#include "simulator/trends/trendtables.h"
#include "simulator/trends/viewsettings.h"

#include <limits>

namespace varnholt {

HelpTopic trendPageHelp(TrendPage page)
{
    static const char *const tabs[kTrendPages] = {"Name",     "General",  "Display",  "Pens",          "X-Axis",
                                                  "Y-Axis",   "Template", "Sampling", "Start_Trigger", "Stop_Trigger"};
    // Pages 0 and 7 to 9 have their topics in one help file, pages 1 to 6 in the other. The page's
    // number also picks the tab name, so the table must keep the order of TrendPage.
    const int k = int(page);
    const bool own = k == 0 || k >= 7;
    return {own ? QStringLiteral("ru5000.chm") : QStringLiteral("RODUVI.chm"),
            (own ? QStringLiteral("/ru5000/") : QStringLiteral("/RODUVI_DAZ/")) + QStringLiteral("Set_up_RoduvI_options_in_the_")
                + QString::fromLatin1(tabs[k]) + QStringLiteral("_tab.htm")};
}

// The three limits are the same half hour: 1800000 ms, 1800 s and 30 min. A unit that is neither
// milliseconds nor seconds gets the minute limit.
std::int32_t samplePeriodLimit(const QString &unit)
{
    if (unit == QLatin1String("Millisecond(s)"))
        return 1800000;
    if (unit == QLatin1String("Second(s)"))
        return 1800;
    return 30;
}

bool TrendPropsModel::LoadProps(const QDateTime &now)
{
    copy.view = m_sim.TrendView;
    copy.name = TrendName;
    m_storedName = TrendName;
    TrendRow *rec = TrendTables(m_sim).record(TrendName);
    m_hasRecord = rec != nullptr;
    if (!rec) {
        // The view just copied is the simulator's current one, so its pens would otherwise appear
        // under this name.
        copy.view.pens.clear();
        return false;
    }
    varnholt::LoadProps(m_sim, copy.view, TrendName, now);
    copy.view.chartTitle = TrendName;
    copy.description = (*rec)[trendfield::Description];
    // LoadProps wrote a blank period back as "100"; the copy shows it split.
    setPeriodUnit(copy.view.samplePeriodUnit);
    // Set after the unit, whose limits the field works with.
    copy.samplePeriod.setText(copy.view.samplePeriod);
    const QString kind = (*rec)[trendfield::CaptureSizeType];
    setCapture(kind == QLatin1String("No Limit")      ? CaptureKind::NoLimit
               : kind == QLatin1String("Time Period") ? CaptureKind::TimePeriod
                                                      : CaptureKind::Samples);
    copy.timePeriodUnit = QStringLiteral("Minute(s)");
    if (!xyPlotAvailable())
        copy.view.xyPlot = false;
    return true;
}

void TrendPropsModel::setPeriodUnit(const QString &unit)
{
    copy.samplePeriodUnit = unit;
    copy.samplePeriod.setLimits(1, samplePeriodLimit(unit));
}

void TrendPropsModel::setCapture(CaptureKind kind)
{
    copy.capture = kind;
    copy.numberOfCaptures.setLimits(1, kind == CaptureKind::NoLimit ? 3 : 100);
}

bool TrendPropsModel::xyPlotAvailable() const
{
    return !copy.view.pens.empty();
}

std::optional<TrendPropsProblem> TrendPropsModel::check() const
{
    const QString name = copy.name.trimmed();
    if (name.isEmpty())
        return TrendPropsProblem{newTrendFailure(copy.name, QStringLiteral("Name is invalid.")), TrendPage::Name, true};
    // An unchanged name skips both checks, since the trend itself would count as already existing.
    if (name != m_storedName) {
        if (const auto problem = trendNameProblem(name))
            return TrendPropsProblem{newTrendFailure(name, *problem), TrendPage::Name, true};
        if (TrendExists(m_sim, name))
            return TrendPropsProblem{newTrendFailure(name, QStringLiteral("It already exists.")), TrendPage::Name,
                                     true};
    }
    const QString period = copy.samplePeriod.text().trimmed();
    bool ok = false;
    const qlonglong v = period.toLongLong(&ok);
    // The limit is that of the chosen unit: 2000 passes as milliseconds but not as seconds.
    if (!ok || v < 1 || v > samplePeriodLimit(copy.samplePeriodUnit))
        return TrendPropsProblem{kPeriodTooLong, TrendPage::Sampling, false};
    for (const TrendPenSettings &pen : copy.view.pens) {
        bool minOk = false, maxOk = false;
        const double mn = pen.min.toDouble(&minOk), mx = pen.max.toDouble(&maxOk);
        // A pen is compared only when both limits read as numbers; blank or other text passes.
        if (minOk && maxOk && mx < mn)
            return TrendPropsProblem{QStringLiteral("Please enter a minimum value less than the maximum value."),
                                     TrendPage::Pens, false};
    }
    return std::nullopt;
}

namespace {

QString timesUnit(const QString &value, const QString &unit)
{
    const qint64 v = SpinField::numberOf(value.trimmed());
    if (unit == QLatin1String("Millisecond(s)"))
        return value;
    // Factors to milliseconds: "3" with "Minute(s)" becomes 180000. A unit not named here counts
    // as hours. The division tests for overflow before multiplying, and a product that would be
    // too large is held at the greatest qint64.
    const qint64 factor = unit == QLatin1String("Second(s)")   ? 1000
                          : unit == QLatin1String("Minute(s)") ? 60000
                                                               : 3600000;
    return QString::number(v > std::numeric_limits<qint64>::max() / factor ? std::numeric_limits<qint64>::max()
                                                                           : v * factor);
}

} // namespace

std::optional<TrendPropsProblem> TrendPropsModel::Apply(const QDateTime &now)
{
    if (!m_hasRecord)
        return TrendPropsProblem{QStringLiteral("The trend '") + TrendName
                                     + QStringLiteral("' no longer exists; nothing was changed."),
                                 TrendPage::Name, false};
    // Runs before the first write, so a refused copy leaves the tables and the live view
    // untouched.
    if (auto problem = check())
        return problem;
    TrendTables tables(m_sim);
    const QString name = copy.name.trimmed();
    if (name != m_storedName) {
        tables.rename(m_storedName, name);
        // The title follows the rename only when both it and the old name begin with '<'; another
        // title stays as it is.
        if (m_storedName.startsWith(u'<') && copy.view.chartTitle.startsWith(u'<'))
            copy.view.chartTitle = name;
        TrendName = name;
        m_storedName = name;
        copy.name = name;
    }
    // Looked up after the rename, under the new name.
    TrendRow *rec = tables.record(TrendName);
    if (!rec)
        return std::nullopt;
    TrendRow &r = *rec;
    r[trendfield::Description] = copy.description;
    r[trendfield::LastModified] = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".266Z");
    r[trendfield::RoduviVersion] = QStringLiteral("5.2");
    const QString periodMs = timesUnit(copy.samplePeriod.text().trimmed(), copy.samplePeriodUnit);
    r[trendfield::SamplePeriod] = periodMs;
    r[trendfield::NumberOfCaptures] = copy.numberOfCaptures.text();
    switch (copy.capture) {
    case CaptureKind::Samples:
        r[trendfield::CaptureSizeType] = QStringLiteral("Samples");
        r[trendfield::CaptureSize] = copy.samples.text();
        break;
    case CaptureKind::TimePeriod:
        r[trendfield::CaptureSizeType] = QStringLiteral("Time Period");
        r[trendfield::CaptureSize] = timesUnit(copy.timePeriod.text(), copy.timePeriodUnit);
        break;
    // No size is written here, so the record keeps the CaptureSize it had.
    case CaptureKind::NoLimit: r[trendfield::CaptureSizeType] = QStringLiteral("No Limit"); break;
    }
    // The live settings take the committed copy; the period as the record keeps it.
    const PeriodText shown = periodText(periodMs);
    copy.view.samplePeriod = shown.value;
    copy.view.samplePeriodUnit = shown.unit;
    copy.view.nameBox = TrendName;
    if (!xyPlotAvailable())
        copy.view.xyPlot = false;
    // The assignment replaces the whole live view, so its TrendName has to be set afterwards.
    m_sim.TrendView = copy.view;
    m_sim.TrendView.TrendName = TrendName;
    m_sim.FileChgd = true;
    return std::nullopt;
}

} // namespace varnholt
