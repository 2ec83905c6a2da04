/*
 * Builds and edits trends from what the user enters: sample period, name, pens and tag scope.
 * finishNewTrend checks the name, appends the record and then registers the pens, while
 * CreateTrend adds a tree entry and a record without pens; applyTrendPens brings an existing trend
 * into line with an edited pen list. The record has to exist before pens are given slots in it.
 * Changes go to the Simulator passed in, and FileChgd is set with them.
 */
#include "simulator/process/trends/newtrend.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/process/trends/trendtables.h"

#include <algorithm>

namespace varnholt {

// Never fails: "abc", an empty text, "0" and "-5" give 1, and a run of digits beyond 64 bits gives
// kPeriodBoxMax.
int periodBoxValue(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) {
        // Digits only reach the box; a run too long for a number is large.
        const QString t = text.trimmed();
        const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        return digits ? kPeriodBoxMax : 1;
    }
    return int(std::clamp<qlonglong>(v, 1, kPeriodBoxMax));
}

// Gives a note exactly when the text is no number from 1 to kPeriodBoxMax; the value it names is
// the one periodBoxValue returns.
std::optional<QString> periodBoxNote(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (ok && v >= 1 && v <= kPeriodBoxMax)
        return std::nullopt;
    return QStringLiteral("Sample Period should be in the range of (1 - %1). It is set to %2.")
        .arg(kPeriodBoxMax)
        .arg(periodBoxValue(text));
}

QString periodBoxStep(const QString &text, int delta)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    const qlonglong at = ok ? v : periodBoxValue(text);
    // At either end the box keeps its text; the box is cut when left.
    if ((delta > 0 && at >= kPeriodBoxMax) || (delta < 0 && at <= 1))
        return text;
    return QString::number(at + delta);
}

bool periodBoxAccepts(QChar typed)
{
    return typed.isDigit() && typed.unicode() < 128;
}

QString wizardPeriodMs(const QString &value, const QString &unit)
{
    const qint64 v = periodBoxValue(value);
    if (unit == kPeriodUnits[0])
        return QString::number(v);
    // A value of 5 gives 5000 for kPeriodUnits[1] and 300000 for a unit that is neither of the
    // first two.
    return QString::number(v * (unit == kPeriodUnits[1] ? 1000 : 60000));
}

// The checks run in order on the trimmed name, and the first to fail supplies the text.
std::optional<QString> newTrendProblem(const Simulator &sim, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Name is invalid.");
    if (const auto problem = trendNameProblem(n))
        return problem;
    if (TrendExists(sim, n))
        return QStringLiteral("It already exists.");
    return std::nullopt;
}

QString newTrendFailure(const QString &name, const QString &reason)
{
    return QStringLiteral("Failed to create trend '") + name + QStringLiteral("'.\r\n") + reason;
}

namespace {

void appendTrendRecord(Simulator &sim, const QString &name, const NewTrendGeneral &page)
{
    TrendTables tables(sim);
    TrendRow &rec = tables.records()[tables.appendRecord(name)];
    rec[trendfield::SamplePeriod] = wizardPeriodMs(page.period, page.unit);
    rec[trendfield::Description] = page.description;
}

} // namespace

// The name is only trimmed here, not tested, so newTrendProblem has to pass first.
void CreateTrend(Simulator &sim, const NewTrendGeneral &page)
{
    const QString name = page.name.trimmed();
    sim.COTree.ListofTrends.push_back({QString(), name, QString()});
    SortTrendList(sim.COTree.ListofTrends);
    appendTrendRecord(sim, name, page);
    sim.FileChgd = true;
}

void renameQuickTrend(Simulator &sim, const QString &quickName, const QString &newName)
{
    TrendTables(sim).rename(quickName, newName.trimmed());
    sim.FileChgd = true;
}

// limitFirst matters only for a pen already in a full list: true shows the limit message and
// returns Full, false returns AlreadyListed without a message. The type is tested last, so an
// untrendable tag offered to a full list gets Full as well, unless it is already listed.
TrendPenList::Add TrendPenList::add(const QString &penTagIn, const QString &dataType, bool limitFirst)
{
    const QString penTag = penTagIn.trimmed();
    const bool full = m_entries.size() >= kMaxTrendPens;
    if (limitFirst && full) {
        platform::MsgBox(QStringLiteral("Only 8 tags can be trended at a time."), platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        return Add::Full;
    }
    if (listed(penTag))
        return Add::AlreadyListed;
    if (full) {
        platform::MsgBox(QStringLiteral("Only 8 tags can be trended at a time."), platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        return Add::Full;
    }
    if (!quickTrendType(dataType.trimmed()))
        return Add::NotTrendable;
    m_entries.append(penTag);
    return Add::Added;
}

void TrendPenList::remove(const QString &penTag)
{
    const QString t = penTag.trimmed();
    if (t.isEmpty())
        return;
    // Letter case is ignored and every match goes, so one call clears entries that differ only in
    // case.
    m_entries.removeIf([&](const QString &e) { return e.compare(t, Qt::CaseInsensitive) == 0; });
}

QString penTagText(const QString &scopeText, const QString &rowName)
{
    return scopeText + QLatin1Char('\\') + rowName.trimmed();
}

namespace {

// Lists the pens in the trend list, then gives each listed row of the trend
// its slot in the record (pens already there keep theirs).
void registerPens(Simulator &sim, const QString &trendName, const QStringList &entries)
{
    TrendTables tables(sim);
    for (const QString &tag : entries)
        (void)tables.AddToList(tag, trendName);
    sim.FileChgd = true;
    // A copy taken after the listing, so it includes the rows just added and stays fixed while
    // AddPenToTrendData runs. Row 0 is skipped; column 1 is the trend's name and column 2 the
    // pen's tag.
    const std::vector<TrendPenRow> rows = tables.rows();
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i][1] == trendName)
            (void)tables.AddPenToTrendData(rows[i][2], trendName);
}

} // namespace

std::optional<QString> finishNewTrend(Simulator &sim, const QString &trendName, const NewTrendGeneral &page,
                                      const TrendPenList &pens)
{
    const QString name = trendName.trimmed();
    if (const auto problem = newTrendProblem(sim, name))
        return newTrendFailure(name, *problem);
    appendTrendRecord(sim, name, page);
    // A trend without pens keeps its placeholder row, or the organizer,
    // which lists the trend rows, would never show it.
    if (pens.entries().isEmpty())
        (void)TrendTables(sim).AddToList(QString(), name);
    registerPens(sim, name, pens.entries());
    return std::nullopt;
}

// Pens that left the list are deleted before the rest are registered, so newcomers look for slots
// after the old pens have gone. A trend with no record skips the deletions.
void applyTrendPens(Simulator &sim, const QString &trendName, const TrendPenList &pens)
{
    TrendTables tables(sim);
    if (const TrendRow *rec = tables.record(trendName)) {
        // The tags are copied out first, since DeletePen works on the tables that rec points into.
        QStringList gone;
        for (int s = 0; s < trendfield::Pens; ++s) {
            const QString &tag = (*rec)[trendfield::penTag(s)];
            if (!tag.isEmpty() && !pens.entries().contains(tag))
                gone << tag;
        }
        for (const QString &tag : gone)
            tables.DeletePen(tag, trendName);
    }
    registerPens(sim, trendName, pens.entries());
}

} // namespace varnholt

namespace varnholt {

// Entry 0 is the project, standing for the controller scope, and tagPageQuery relies on that
// position. Programs without a name are left out, so an index here is not a row of ProgData.
QStringList tagPageScopes(const Simulator &sim)
{
    QStringList scopes{sim.ProjectName};
    for (std::size_t row = 0; row < sim.ProgData.size(); ++row)
        if (const QString &name = sim.ProgData[row][progfield::ProgName]; !name.isEmpty())
            scopes << name;
    return scopes;
}

tagpicker::PickerQuery tagPageQuery(const Simulator &sim, int scopeIndex)
{
    tagpicker::PickerQuery query;
    const QStringList scopes = tagPageScopes(sim);
    if (scopeIndex > 0 && scopeIndex < scopes.size()) {
        query.rule = tagpicker::ScopeRule::AnyProgram;
    } else {
        query.rule = tagpicker::ScopeRule::ControllerOnly;
    }
    return query;
}

// A controller row takes the project's name, as in entry 0 of tagPageScopes: with project Plant,
// path PV gives Plant\PV.
QString rowPenTag(const Simulator &sim, const tagpicker::PickerRow &row)
{
    return penTagText(row.scope == kControllerScope ? sim.ProjectName : row.scope, row.path);
}

} // namespace varnholt
