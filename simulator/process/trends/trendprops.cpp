/*
 * Holds one trend's properties as a working copy that the pages edit, and moves that copy to and
 * from the trend's table row and the simulator's live view settings. LoadProps must run first: it
 * fills the copy, remembers the name the row is stored under and notes whether a row exists. The
 * setters, the grid edits and the pen list methods then touch the copy alone. Apply runs check
 * over the copy before its first write, so a refusal leaves the row and the live settings as they
 * were. The free functions derive what the pages show from values passed in and keep no state.
 */
#include "simulator/process/trends/trendprops.h"
#include "platform/dialogs/helptopics.h"

#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/newtrend.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/viewsettings.h"

#include <algorithm>
#include <limits>

namespace varnholt {

// The table is indexed by the enum's value, so its entries must stand in the order of TrendPage:
// Pens is 3 and picks kTrendPens. The index is not range-checked, so a new page needs an enum
// value, a higher kTrendPages and an entry at the same place.
HelpTopic trendPageHelp(TrendPage page)
{
    using namespace platform::help;
    static const Topic *const tabs[kTrendPages] = {&kTrendName,     &kTrendGeneral,  &kTrendDisplay,      &kTrendPens,
                                                   &kTrendXAxis,    &kTrendYAxis,    &kTrendTemplate,     &kTrendSampling,
                                                   &kTrendStartTrigger, &kTrendStopTrigger};
    const Topic &topic = *tabs[int(page)];
    return {topic.file, topic.page};
}

PageEnabling pageEnabling(const PageSwitches &s)
{
    PageEnabling e;
    e.chartTitle = s.dispChartTitle;
    e.xyPlot = s.hasPens;
    e.xAxisPen = s.hasPens && s.xyPlot;
    e.maxViewable = !s.positionLeft;
    e.dateOnScale = s.dispXScale;
    e.xGridFields = s.dispXGrid;
    e.startEditors = !s.allowScrolling;
    e.minMax = s.custom;
    e.scaleOptions = !s.custom;
    e.percent = s.isolate;
    e.yGridBox = !s.isolate;
    // The box changed last decides alone. With isolate and dispYGrid both true, a last change to
    // isolation gives false, while a last change to the grid box gives true.
    e.yGridFields = s.yGridBy == PageSwitches::YGridBy::Isolation ? !s.isolate : s.dispYGrid;
    e.decimals = s.dispYScale;
    e.captures = !s.noStartTrigger && !s.noStopTrigger;
    // The same bounds as in setCapture, which limits the field itself; the two have to change
    // together.
    e.capturesHigh = s.capture == CaptureKind::NoLimit ? 3 : 100;
    e.samples = s.capture == CaptureKind::Samples;
    e.timePeriod = s.capture == CaptureKind::TimePeriod;
    return e;
}

// The first two limits are the same span of time: 1800000 ms = 1800 s = 30 minutes. A unit text
// that matches neither literal, an empty one included, gets 30.
std::int32_t samplePeriodLimit(const QString &unit)
{
    if (unit == QLatin1String("Millisecond(s)"))
        return 1800000;
    if (unit == QLatin1String("Second(s)"))
        return 1800;
    return 30;
}

// Starts from the live settings, so whatever the row does not supply keeps its present value. A
// missing row still sets m_storedName, but m_hasRecord stays false and Apply then refuses.
bool TrendPropsModel::LoadProps(const QDateTime &now)
{
    copy.view = m_sim.TrendView;
    copy.name = TrendName;
    m_storedName = TrendName;
    TrendRow *rec = TrendTables(m_sim).record(TrendName);
    m_hasRecord = rec != nullptr;
    if (!rec) {
        // Nothing of another trend stays on the pages.
        copy = TrendPropsCopy{};
        copy.view = m_sim.TrendView;
        // The live settings just copied may hold another trend's pens, so the list is emptied
        // before the triggers are taken from the view.
        copy.view.pens.clear();
        keepTriggerTagPlaces(copy.view, copy.view.pens);
        copy.startTrigger = copy.view.startTrigger;
        copy.stopTrigger = copy.view.stopTrigger;
        copy.view.TrendName = TrendName;
        copy.name = TrendName;
        return false;
    }
    // The namespace qualifier is needed: inside this member, the plain name LoadProps would find
    // the member itself.
    varnholt::LoadProps(m_sim, copy.view, TrendName, now);
    copy.view.chartTitle = TrendName;
    copy.description = (*rec)[trendfield::Description];
    // LoadProps wrote a blank period back as "100"; the copy shows it split.
    setPeriodUnit(copy.view.samplePeriodUnit);
    copy.samplePeriod.setText(copy.view.samplePeriod);
    const QString kind = (*rec)[trendfield::CaptureSizeType];
    // A kind text that is neither of the two literals, a blank one included, counts as Samples.
    // Going through setCapture also sets the matching bound on the number of captures.
    setCapture(kind == QLatin1String("No Limit")      ? CaptureKind::NoLimit
               : kind == QLatin1String("Time Period") ? CaptureKind::TimePeriod
                                                      : CaptureKind::Samples);
    copy.timePeriodUnit = QStringLiteral("Minute(s)");
    // The trigger tabs keep what they hold; LoadProps gave their tag lists
    // this trend's pens.
    copy.startTrigger = copy.view.startTrigger;
    copy.stopTrigger = copy.view.stopTrigger;
    return true;
}

// Changes the unit only; the number is not converted. A period of 500 becomes 500 seconds when the
// unit goes from milliseconds to seconds, and check accepts it because the limit there is 1800.
void TrendPropsModel::setPeriodUnit(const QString &unit)
{
    copy.samplePeriodUnit = unit;
}

void TrendPropsModel::setCapture(CaptureKind kind)
{
    copy.capture = kind;
    copy.numberOfCaptures.setLimits(1, kind == CaptureKind::NoLimit ? 3 : 100);
}

// Looks at the copy's pens, so deleting the last pen in the grid makes this false before Apply is
// called.
bool TrendPropsModel::xyPlotAvailable() const
{
    return !copy.view.pens.empty();
}

namespace {

// Turns a stored pen position into the grid's text: "3" gives "Pen 3", while "0", a blank or a
// position outside 1 to Pens gives "None".
QString limitText(const QString &position)
{
    bool ok = false;
    const int k = position.toInt(&ok);
    return ok && k >= 1 && k <= trendfield::Pens ? QStringLiteral("Pen %1").arg(k) : QStringLiteral("None");
}

// The inverse of limitText, by exact match: "Pen 3" gives "3" and "None" gives "0". Other texts,
// such as "Pen 03", give no value, which setPenCell turns into a refusal.
std::optional<QString> limitPosition(const QString &text)
{
    if (text == QLatin1String("None"))
        return QStringLiteral("0");
    for (int k = 1; k <= trendfield::Pens; ++k)
        if (text == QStringLiteral("Pen %1").arg(k))
            return QString::number(k);
    return std::nullopt;
}

} // namespace

// Column numbers must agree with those in setPenCell. Columns 12 and 13 pass through limitText
// because the pen stores a position, not the text shown; an unknown column gives an empty text.
QString TrendPropsModel::penCell(const TrendPenSettings &pen, int column)
{
    switch (column) {
    case 1: return pen.tag;
    case 2: return pen.color;
    case 3: return pen.visible;
    case 4: return pen.width;
    case 5: return pen.type;
    case 6: return pen.style;
    case 7: return pen.marker;
    case 8: return pen.min;
    case 9: return pen.max;
    case 10: return pen.engUnits;
    case 11: return pen.description;
    case 12: return limitText(pen.lower);
    case 13: return limitText(pen.upper);
    default: return QString();
    }
}

// Each case validates before it assigns, so a false return leaves the pen unchanged. Column 1 has
// no case: tags change through setPenTags, not by typing in the grid.
bool TrendPropsModel::setPenCell(std::size_t row, int column, const QString &textIn)
{
    if (row >= copy.view.pens.size())
        return false;
    TrendPenSettings &pen = copy.view.pens[row];
    const QString text = textIn.trimmed();
    bool ok = false;
    switch (column) {
    case 2:
        if (!readColorNumber(text))
            return false;
        pen.color = text;
        return true;
    case 3:
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return false;
        pen.visible = text;
        return true;
    case 4: {
        const int w = text.toInt(&ok);
        if (!ok || w < 1 || w > 10)
            return false;
        // Stored from the parsed number rather than the typed text, so "03" is kept as "3".
        pen.width = QString::number(w);
        return true;
    }
    case 5:
        if (text != QLatin1String("Analog") && text != QLatin1String("Digital") && text != QLatin1String("Full-Width"))
            return false;
        pen.type = text;
        return true;
    case 6: {
        const int st = text.toInt(&ok);
        if (!ok || st < 0 || st > 4)
            return false;
        pen.style = QString::number(st);
        return true;
    }
    case 7:
        if (!markerPosition(text))
            return false;
        pen.marker = text;
        return true;
    case 8:
    case 9:
        // Kept as typed: the scale reads a text that is no number as no
        // limit (the pen's default), and the Min/Max comparison skips it.
        (column == 8 ? pen.min : pen.max) = textIn;
        return true;
    case 10: pen.engUnits = textIn; return true;
    case 11: pen.description = textIn; return true;
    case 12:
    case 13: {
        const auto position = limitPosition(text);
        if (!position)
            return false;
        (column == 12 ? pen.lower : pen.upper) = *position;
        return true;
    }
    default: return false;
    }
}

// The rows are positions in the list as it stands before the call, which is why a new list is
// built instead of erasing in place. Rows 0 and 2 of A, B, C, D leave B, D. Order, repeats and
// rows past the end make no difference.
void TrendPropsModel::deletePens(const std::vector<std::size_t> &rows)
{
    std::vector<TrendPenSettings> kept;
    for (std::size_t r = 0; r < copy.view.pens.size(); ++r)
        if (std::find(rows.begin(), rows.end(), r) == rows.end())
            kept.push_back(copy.view.pens[r]);
    copy.view.pens = std::move(kept);
}

// Pens whose tag is still listed keep their settings and their present order; new tags follow in
// the order of the list. With pens A, B, C and tags C, D, A the result is A, C, D, and D takes the
// colour of slot 2. Tags are compared with case.
void TrendPropsModel::setPenTags(const QStringList &tags)
{
    std::vector<TrendPenSettings> pens;
    for (const TrendPenSettings &pen : copy.view.pens)
        if (tags.contains(pen.tag))
            pens.push_back(pen);
    for (const QString &tag : tags) {
        // Checks the list being built, so a tag listed twice is added once.
        if (std::any_of(pens.begin(), pens.end(), [&](const TrendPenSettings &p) { return p.tag == tag; }))
            continue;
        // Once all slots are taken, the remaining tags are dropped without a message.
        if (pens.size() >= std::size_t(trendfield::Pens))
            break;
        // The defaults of a new pen in the slot it takes.
        TrendPenSettings pen;
        pen.tag = tag;
        pen.color = QString::number(slotColor(int(pens.size())));
        pen.visible = QStringLiteral("true");
        pen.width = QStringLiteral("1");
        pen.type = QStringLiteral("Analog");
        pen.style = QStringLiteral("0");
        pen.marker = markerName(0);
        pen.min = QStringLiteral("0.0");
        pen.max = QStringLiteral("100.0");
        pen.lower = pen.upper = QStringLiteral("0");
        pens.push_back(pen);
    }
    copy.view.pens = std::move(pens);
}

// Returns the first problem found, so the order of the tests decides which message and page the
// user sees. It changes nothing, which is what lets Apply refuse without undoing anything.
std::optional<TrendPropsProblem> TrendPropsModel::check() const
{
    const QString name = copy.name.trimmed();
    if (name.isEmpty())
        return TrendPropsProblem{newTrendFailure(copy.name, QStringLiteral("Name is invalid.")), TrendPage::Name, true};
    // An unchanged name skips both tests; otherwise the trend would be reported as already
    // existing because of its own row.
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
    // The limit depends on the unit: 45 passes as seconds but is refused as minutes. Blank or
    // fractional text fails the conversion and gets the same message.
    if (!ok || v < 1 || v > samplePeriodLimit(copy.samplePeriodUnit))
        return TrendPropsProblem{kPeriodTooLong, TrendPage::Sampling, false};
    if (const auto problem = triggerProblem(copy.startTrigger))
        return TrendPropsProblem{modifyFailure(*problem), TrendPage::StartTrigger, false};
    if (const auto problem = triggerProblem(copy.stopTrigger))
        return TrendPropsProblem{modifyFailure(*problem), TrendPage::StopTrigger, false};
    for (const TrendPenSettings &pen : copy.view.pens) {
        bool minOk = false, maxOk = false;
        const double mn = pen.min.toDouble(&minOk), mx = pen.max.toDouble(&maxOk);
        // Compared only when both texts read as numbers, because setPenCell accepts any text for
        // these two columns.
        if (minOk && maxOk && mx < mn)
            return TrendPropsProblem{QStringLiteral("Please enter a minimum value less than the maximum value."),
                                     TrendPage::Pens, false};
    }
    return std::nullopt;
}

namespace {

// Converts a value to the milliseconds the row stores: "10" with "Minute(s)" gives "600000". A
// unit other than the three named counts as hours.
QString timesUnit(const QString &value, const QString &unit)
{
    const qint64 v = SpinField::numberOf(value.trimmed());
    if (unit == QLatin1String("Millisecond(s)"))
        return value;
    const qint64 factor = unit == QLatin1String("Second(s)")   ? 1000
                          : unit == QLatin1String("Minute(s)") ? 60000
                                                               : 3600000;
    // Dividing the maximum by the factor tests for overflow before multiplying; too large a value
    // is held at the largest 64-bit number.
    return QString::number(v > std::numeric_limits<qint64>::max() / factor ? std::numeric_limits<qint64>::max()
                                                                           : v * factor);
}

} // namespace

// The steps build on each other: rename the row, bring its pen list in line with the copy, rewrite
// its fields, then publish the copy as the live settings.
std::optional<TrendPropsProblem> TrendPropsModel::Apply(const QDateTime &now)
{
    if (!m_hasRecord)
        return TrendPropsProblem{QStringLiteral("The trend '") + TrendName
                                     + QStringLiteral("' no longer exists; nothing was changed."),
                                 TrendPage::Name, false};
    if (auto problem = check())
        return problem;
    TrendTables tables(m_sim);
    const QString name = copy.name.trimmed();
    // Renaming comes before the lookups below, which use TrendName. m_storedName follows, so a
    // second Apply compares against the new name and does not rename again.
    if (name != m_storedName) {
        tables.rename(m_storedName, name);
        // A title beginning with "<" follows the rename only if the old name began with "<" too; a
        // title of any other form is kept.
        if (m_storedName.startsWith(u'<') && copy.view.chartTitle.startsWith(u'<'))
            copy.view.chartTitle = name;
        TrendName = name;
        m_storedName = name;
        copy.name = name;
    }
    if (TrendRow *old = tables.record(TrendName)) {
        // Pens deleted in the dialog leave the trend list as well.
        QStringList gone;
        for (int s = 0; s < trendfield::Pens; ++s) {
            const QString &tag = (*old)[trendfield::penTag(s)];
            if (!tag.isEmpty() && std::none_of(copy.view.pens.begin(), copy.view.pens.end(),
                                               [&](const TrendPenSettings &p) { return p.tag == tag; }))
                gone << tag;
        }
        for (const QString &tag : gone)
            tables.DeletePen(tag, TrendName);
        for (const TrendPenSettings &pen : copy.view.pens)
            (void)tables.AddToList(pen.tag, TrendName);
    }
    // Looked up afresh after the pen list calls instead of reusing the earlier pointer.
    TrendRow *rec = tables.record(TrendName);
    if (!rec)
        return std::nullopt;
    TrendRow &r = *rec;
    namespace p = trendfield::pen;
    // Every slot is blanked first, so going from five pens to three leaves nothing of the old
    // fourth and fifth in the row.
    for (int s = 0; s < trendfield::Pens; ++s)
        for (std::size_t k = 0; k < trendfield::PenWidth; ++k)
            r[trendfield::penTag(s) + k].clear();
    for (std::size_t s = 0; s < copy.view.pens.size() && s < std::size_t(trendfield::Pens); ++s) {
        const TrendPenSettings &pen = copy.view.pens[s];
        const std::size_t f = trendfield::penTag(int(s));
        r[f + p::Name] = pen.tag;
        r[f + p::Color] = pen.color;
        r[f + p::Visible] = pen.visible;
        r[f + p::Width] = pen.width;
        r[f + p::Type] = pen.type;
        r[f + p::Style] = pen.style;
        // The copy holds the marker's name but the row holds its position; a name without a
        // position is stored blank.
        const auto marker = markerPosition(pen.marker);
        r[f + p::Marker] = marker ? QString::number(*marker) : QString();
        r[f + p::Min] = pen.min;
        r[f + p::Max] = pen.max;
        r[f + p::EngUnits] = pen.engUnits;
        r[f + p::Description] = pen.description;
        r[f + p::Lower] = pen.lower;
        r[f + p::Upper] = pen.upper;
    }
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
    // Writes the kind alone, so the row's CaptureSize stays as it was.
    case CaptureKind::NoLimit: r[trendfield::CaptureSizeType] = QStringLiteral("No Limit"); break;
    }
    writeTrigger(r, true, copy.startTrigger);
    writeTrigger(r, false, copy.stopTrigger);
    // Has to precede the assignment to the live settings, which take copy.view as it stands at
    // that moment.
    setViewTriggers(copy.view, copy.startTrigger, copy.stopTrigger);
    // The live settings take the committed copy; the period as the record keeps it.
    const PeriodText shown = periodText(periodMs);
    copy.view.samplePeriod = shown.value;
    copy.view.samplePeriodUnit = shown.unit;
    copy.view.nameBox = TrendName;
    // XY Plot is kept as chosen: the chart draws lines while no pen pairs.
    m_sim.TrendView = copy.view;
    // Set on the live settings directly, so that they carry the new name after a rename.
    m_sim.TrendView.TrendName = TrendName;
    m_sim.FileChgd = true;
    return std::nullopt;
}

} // namespace varnholt
