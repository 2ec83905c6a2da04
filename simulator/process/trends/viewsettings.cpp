#include "simulator/process/trends/viewsettings.h"

#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/trendtrigger.h"

namespace varnholt {

namespace {

// Writes def into a blank field and returns the field.
const QString &withDefault(QString &field, const char *def)
{
    if (field.isEmpty())
        field = QString::fromLatin1(def);
    return field;
}

// A pen's Min or Max as the Pens grid shows it: six decimals, no digit
// grouping (a stored 100.0 shows 100.000000); a text that is no number is
// shown as it is stored.
QString penRangeText(const QString &stored)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    return ok ? QString::number(value, 'f', 6) : stored;
}

} // namespace

std::vector<TrendPenSettings> FillPenGrid(TrendRow &rec)
{
    namespace p = trendfield::pen;
    std::vector<TrendPenSettings> pens;
    for (int s = 0; s < trendfield::Pens; ++s) {
        const std::size_t f = trendfield::penTag(s);
        if (rec[f].isEmpty())
            continue;
        TrendPenSettings pen;
        pen.tag = rec[f + p::Name];
        pen.color = withDefault(rec[f + p::Color], "16#0000_0000");
        pen.visible = withDefault(rec[f + p::Visible], "true");
        pen.width = withDefault(rec[f + p::Width], "1");
        pen.type = withDefault(rec[f + p::Type], "Analog");
        pen.style = withDefault(rec[f + p::Style], "0");
        bool ok = false;
        const int marker = withDefault(rec[f + p::Marker], "0").trimmed().toInt(&ok);
        pen.marker = ok ? markerName(marker) : QString();
        if (pen.marker.isEmpty())
            pen.marker = markerName(0);
        pen.min = penRangeText(withDefault(rec[f + p::Min], "0.0"));
        pen.max = penRangeText(withDefault(rec[f + p::Max], "100.0"));
        pen.description = rec[f + p::Description];
        pen.engUnits = rec[f + p::EngUnits];
        pen.lower = withDefault(rec[f + p::Lower], "0");
        pen.upper = withDefault(rec[f + p::Upper], "0");
        pens.push_back(pen);
    }
    return pens;
}

PeriodText periodText(const QString &milliseconds)
{
    bool ok = false;
    const qlonglong ms = milliseconds.trimmed().toLongLong(&ok);
    if (!ok)
        return {milliseconds, QStringLiteral("Millisecond(s)")};
    if (ms >= 60000)
        return ms % 60000 == 0 ? PeriodText{QString::number(ms / 60000), QStringLiteral("Minute(s)")}
                               : PeriodText{QString::number(ms), QStringLiteral("Millisecond(s)")};
    if (ms < 1000 || ms % 1000 != 0)
        return {QString::number(ms), QStringLiteral("Millisecond(s)")};
    return {QString::number(ms / 1000), QStringLiteral("Second(s)")};
}

void LoadProps(Simulator &sim, TrendViewSettings &settings, const QString &name, const QDateTime &now)
{
    settings.TrendName = name;
    settings.nameBox = name;
    TrendRow *rec = TrendTables(sim).record(name);
    if (!rec) {
        settings.pens.clear();
        keepTriggerTagPlaces(settings, settings.pens);
        return;
    }
    settings.chartTitle = name;
    settings.description = (*rec)[trendfield::Description];
    const PeriodText period = periodText(withDefault((*rec)[trendfield::SamplePeriod], "100"));
    settings.samplePeriod = period.value;
    settings.samplePeriodUnit = period.unit;
    // The trigger tabs stay as they are; only their tag lists take this
    // trend's pens.
    settings.pens = FillPenGrid(*rec);
    keepTriggerTagPlaces(settings, settings.pens);
    settings.start = now;
    // The chart style stays as chosen: a trend without pens is drawn with
    // lines until it has a pen to pair.
}

} // namespace varnholt
