/*
 * Turns the text fields of the trend settings into numbers, captions and timer plans, and sets up
 * quick trends, whose name carries the tag in angle brackets. The settings functions are pure:
 * each parses its own text and answers bad input with a default or nullopt. For a quick trend, the
 * tag is taken out of the name and joined to its scope's name as a pen text, and the record and
 * its pen then go into the simulator's tables. Only makeQuickTrendRecord changes the simulator.
 */
#include "simulator/process/trends/trendload.h"

#include "simulator/process/trends/navigation.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"

#include <algorithm>

namespace varnholt {

namespace {

// A spin field's number, clamped to its limits; fallback when it is no number.
int fieldNumber(const QString &text, int low, int high, int fallback)
{
    // Parsing as 64-bit before clamping lets a number too large for int still end at the limit.
    // With limits 0 to 30 and fallback 4, "99" gives 30 and "abc" gives 4.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(v, low, high)) : fallback;
}

} // namespace

ChartCounts chartCounts(const TrendViewSettings &s)
{
    // The fields count grid lines and the results count divisions, hence the + 1: "4" lines make 5
    // divisions. Each division count is therefore at least 1 and can be divided by.
    ChartCounts c;
    c.ChartPoints = fieldNumber(s.xMajorGrid, 0, 30, 4) + 1;
    c.XMinorDivisions = fieldNumber(s.xMinorGrid, 0, 10, 0) + 1;
    c.YMajorDivisions = fieldNumber(s.yMajorGrid, 0, 30, 4) + 1;
    c.YMinorDivisions = fieldNumber(s.yMinorGrid, 0, 10, 0) + 1;
    c.PenRows = int(s.pens.size());
    c.VisiblePenCount = int(std::count_if(s.pens.begin(), s.pens.end(), [](const auto &p) { return p.shown(); }));
    return c;
}

std::optional<SampleTimerPlan> sampleTimerPlan(const QString &value, const QString &unit)
{
    std::int64_t factor = 0;
    if (unit == QLatin1String("Millisecond(s)"))
        factor = 1;
    else if (unit == QLatin1String("Second(s)"))
        factor = 1000;
    else if (unit == QLatin1String("Minute(s)"))
        factor = 60000;
    else
        return std::nullopt;
    bool ok = false;
    const qlonglong v = value.trimmed().toLongLong(&ok);
    // A zero interval would sample on every pass of the event loop.
    std::int64_t ms = ok && v > 0 ? std::int64_t(v) * factor : 100;
    if (ms > std::int64_t(1) << 40)
        ms = std::int64_t(1) << 40;
    SampleTimerPlan plan;
    // Second and millisecond periods up to a minute run directly on the interval, so "60" seconds
    // needs no counting. Longer ones, and every period given in minutes, tick once a minute: 90
    // seconds gives PeriodMinutes 1 and PeriodRestMs 30000.
    if (ms <= 60000 && factor != 60000) {
        plan.intervalMs = int(ms);
        return plan;
    }
    plan.intervalMs = 60000;
    plan.PeriodMinutes = ms / 60000;
    plan.PeriodRestMs = ms - 60000 * plan.PeriodMinutes;
    return plan;
}

QString periodicText(const QString &value, const QString &unit)
{
    // Any unit other than minutes or seconds reads " ms"; the value is copied as typed, without a
    // check.
    QString suffix = QStringLiteral(" ms");
    if (unit == QLatin1String("Minute(s)"))
        suffix = QStringLiteral(" min");
    else if (unit == QLatin1String("Second(s)"))
        suffix = QStringLiteral(" sec");
    return QStringLiteral("Periodic ") + value + suffix;
}

std::optional<std::int64_t> timeSpanMs(const QString &value, const QString &unit)
{
    std::int64_t factor = 0;
    if (unit == QLatin1String("Second(s)"))
        factor = 1000;
    else if (unit == QLatin1String("Minute(s)"))
        factor = 60000;
    else if (unit == QLatin1String("Hour(s)"))
        factor = 3600000;
    else if (unit == QLatin1String("Day(s)"))
        factor = 86400000;
    bool ok = false;
    const qlonglong v = value.trimmed().toLongLong(&ok);
    // Whole numbers from 0 to 1000000 pass, so "1.5" is refused. The upper limit keeps the product
    // well inside 64 bits even for days.
    if (!factor || !ok || v < 0 || v > 1000000)
        return std::nullopt;
    return std::int64_t(v) * factor;
}

std::array<QString, 4> navigationToolTips(std::int64_t spanMs)
{
    const QString whole = QString::number(fullStepSeconds(spanMs));
    const QString half = QString::number(halfStepSeconds(spanMs));
    const QString unit = QStringLiteral(" Second(s)");
    return {QStringLiteral("Backward ") + whole + unit, QStringLiteral("Backward ") + half + unit,
            QStringLiteral("Forward ") + half + unit, QStringLiteral("Forward ") + whole + unit};
}

// An empty mode counts as the long name, and any mode text not known here shows the description.
// The short name starts after the first backslash: "Main\Speed" gives "Speed". A maximum of 0
// empties the caption, while a negative or unreadable one leaves it uncut.
QString penCaption(const QString &mode, const QString &tag, const QString &description, const QString &maxLength)
{
    QString caption = tag;
    if (mode == QLatin1String("Short tag name")) {
        const qsizetype slash = tag.indexOf(u'\\');
        caption = slash < 0 ? tag : tag.mid(slash + 1);
    } else if (!mode.isEmpty() && mode != QLatin1String("Long tag name")) {
        caption = description;
    }
    bool ok = false;
    const int max = maxLength.trimmed().toInt(&ok);
    if (ok && max >= 0 && caption.size() > max)
        caption.truncate(max);
    return caption;
}

QString chartTitleText(const TrendViewSettings &s, const QString &trendName)
{
    if (s.nameBox.isEmpty())
        return trendName;
    return s.chartTitle.contains(u'<') ? s.nameBox.trimmed() : s.chartTitle;
}

bool quickTrendType(const QString &dataType)
{
    // The match is exact and case-sensitive, so "real" is refused.
    static const QStringList plain{"REAL", "BOOL", "SINT", "INT", "DINT"};
    return plain.contains(dataType);
}

QuickTrendTarget quickTrendTarget(const QString &rowName, const QString &scopeShown)
{
    if (rowName.endsWith(kControllerMark))
        return {rowName.chopped(kControllerMark.size()), kControllerScope};
    return {rowName, scopeShown};
}

QString quickTrendPen(const Simulator &sim, const QString &tag, const QString &scope)
{
    // An empty scope counts as controller scope. With project "Plant", tag "Speed" gives
    // "Plant\Speed"; when the owner's name is empty, the bare tag is returned.
    const QString owner = scope.isEmpty() || scope == kControllerScope ? sim.ProjectName : scope;
    return owner.isEmpty() ? tag : owner + u'\\' + tag;
}

std::optional<QString> quickTrendTag(const QString &trendName)
{
    if (!trendName.startsWith(u'<'))
        return std::nullopt;
    const qsizetype close = trendName.indexOf(u'>');
    // A name without ">" yields everything after "<", and text behind the first ">" is ignored.
    return close < 0 ? trendName.mid(1) : trendName.mid(1, close - 1);
}

bool makeQuickTrendRecord(Simulator &sim, const QString &trendName, const QString &scope)
{
    const auto tag = quickTrendTag(trendName);
    // The check for an existing record makes repeated openings harmless: the second call returns
    // false before anything is added. The record keeps the full name with its brackets, while the
    // pen is built from the tag inside.
    if (!tag || TrendExists(sim, trendName))
        return false;
    TrendTables tables(sim);
    const QString pen = quickTrendPen(sim, *tag, scope);
    tables.appendRecord(trendName);
    (void)tables.AddToList(pen, trendName);
    (void)tables.AddPenToTrendData(pen, trendName);
    return true;
}

bool IsControllerTag(const Simulator &sim, const QString &text)
{
    const StagingRecords &st = sim.TagStaging;
    // Remembers the latest non-empty tag name, so that a member row with a blank name can be
    // joined to the tag above it. It is updated before the scope test, so rows of other scopes
    // also move it on. After a row named "Motor", a controller-scope row with member "Speed"
    // matches both "Speed" and "Motor.Speed".
    QString lastTag;
    for (std::size_t i = 0; i < st.readable(); ++i) {
        if (!st.TagData[i].Name.isEmpty())
            lastTag = st.TagData[i].Name;
        if (st.TagData2[i].Scope != kControllerScope)
            continue;
        const QString &member = st.TagData2[i].MemberName;
        if (st.TagData[i].Name == text || (!member.isEmpty() && (member == text || lastTag + u'.' + member == text)))
            return true;
    }
    return false;
}

} // namespace varnholt
