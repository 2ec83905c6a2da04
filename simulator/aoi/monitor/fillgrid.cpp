#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/boundoperand.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"

#include "simulator/aoi/tabrows.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt::aoimonitor {

namespace {

const QString kIndent = QStringLiteral("    ");

bool isAtomicScalar(const QString &shownType)
{
    return shownType == u"BOOL" || shownType == u"SINT" || shownType == u"INT" || shownType == u"DINT"
        || shownType == u"REAL";
}

// Columns every row shares: name and picture, structured placeholders.
void finishRow(MonitorRow &row, const QString &displayName)
{
    const QString &shown = row.text[col::DataType];
    if (!isAtomicScalar(shown) || shown.contains(u'[')) {
        row.text[col::Value] = kStructured;
        row.text[col::ForceMask] = kStructured;
    }
    const bool opens = shown != u"BOOL" && shown != u"REAL";
    row.picture = opens ? QStringLiteral("PLUSD") : QString();
    row.text[col::Mark] = opens ? QStringLiteral("1C") : QStringLiteral("1N");
    row.text[col::Name] = kIndent + displayName;
    row.path = displayName;
    row.opens = opens;
}

struct FillInputs {
    Simulator &sim;
    const DataContext &context;
    MonitorValueSource &values;
    QString aoi;
    QString aoiDescription;
};

MonitorRow parameterRow(const FillInputs &in, AOIParRow &par)
{
    MonitorRow row;
    row.itemUsage = par[7];
    row.storedDescription = par[3];
    row.text[col::Usage] = par[7];
    row.text[col::Value] = par[12];
    row.text[col::ForceMask] = par[13];
    row.text[col::Style] = aoi::memberStyle(par[5], par[2]);
    row.text[col::DataType] = aoi::typeWithDimensions(par[2], par[4]);
    row.text[col::Description] = aoi::memberDescription(par[1], in.aoiDescription, par[3]);
    row.text[col::AliasFor] = par[19];
    row.text[col::BaseTag] = par[20];
    row.text[col::StoredName] = par[1];
    finishRow(row, par[1]);

    const bool inOut = par[7] == u"InOut";
    const bool atomic = row.text[col::Value] != kStructured;
    if (in.context.definition) {
        if (atomic) {
            row.text[col::Value] = inOut ? kNoMeaning
                                         : ShowValue(par[12], row.text[col::Style], row.text[col::DataType]);
            par[14] = row.text[col::Mark];
        }
        return row;
    }
    if (inOut)
        row.text[col::Binding] = kNotSpecified;
    // Every instance record of the parameter is applied in table order: the last one decides.
    for (std::size_t i = 1; i < in.sim.AOIProps.size(); ++i) {
        AOIParRow &prop = in.sim.AOIProps[i];
        if (prop[0] != in.aoi || prop[1] != par[1] || prop[16] != in.context.instanceTag
            || prop[17] != in.context.occurrence)
            continue;
        if (inOut) {
            if (holdsOperand(prop[12])) {
                row.text[col::Binding] = prop[12];
                if (atomic)
                    row.text[col::Value] = isTagPathOperand(prop[12])
                        ? ShowValue(in.values.liveValue(prop[12].trimmed()), prop[5], prop[2])
                        : QStringLiteral("?");
            } else {
                row.text[col::Binding] = kNotSpecified;
                if (atomic)
                    row.text[col::Value] = par[12];
            }
        } else if (atomic) {
            row.text[col::Value] = ShowValue(prop[12], prop[5], prop[2]);
        }
        if (atomic)
            prop[14] = row.text[col::Mark];
    }
    return row;
}

template <typename Row>
MonitorRow localRow(const FillInputs &in, Row &tag, const QString &displayName)
{
    MonitorRow row;
    row.itemUsage = QStringLiteral("Local");
    row.storedDescription = tag[7];
    row.text[col::Usage] = QStringLiteral("Local");
    row.text[col::ForceMask] = tag[11];
    row.text[col::Style] = tag[6];
    row.text[col::DataType] = aoi::typeWithDimensions(tag[4], tag[5]);
    row.text[col::Description] = aoi::memberDescription(displayName, in.aoiDescription, tag[7]);
    row.text[col::StoredName] = tag[3];
    finishRow(row, displayName);
    if (row.text[col::Value] != kStructured)
        row.text[col::Value] = ShowValue(tag[10], tag[6], tag[4]);
    tag[13] = row.text[col::Mark];
    return row;
}

} // namespace

void FillGrid(Simulator &sim, MonitorSession &session, MonitorValueSource &values)
{
    session.SortColumn = 0;
    session.SortOrder = 0;
    session.context = selectedDataContext(sim);
    MonitorGrid &grid = session.grid;
    grid = MonitorGrid{};
    grid.valueCaption = session.context.definition ? QStringLiteral("Default") : QStringLiteral("Value");

    auto &defns = sim.Types.AOIDefns;
    if (session.AOIIndex <= 0 || session.AOIIndex >= int(defns.size()))
        return;
    FillInputs in{sim, session.context, values, defns[std::size_t(session.AOIIndex)][0], QString()};
    for (std::size_t i = 1; i < defns.size(); ++i)
        if (defns[i][0] == session.NameComingIn && !defns[i][13].isEmpty())
            in.aoiDescription = defns[i][13];

    auto &pars = sim.Types.AOIPars;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][0] == in.aoi && !pars[i][1].isEmpty())
            grid.rows.push_back(parameterRow(in, pars[i]));

    if (session.context.definition) {
        auto &tags = sim.Types.AOITags;
        for (std::size_t i = 1; i < tags.size(); ++i)
            if (tags[i][0] == in.aoi && !tags[i][3].isEmpty())
                grid.rows.push_back(localRow(in, tags[i], tags[i][3]));
    } else {
        const QString prefix = session.context.instanceTag + u'.';
        for (auto &tag : sim.AOIInstanceTags) {
            if (tag[0] != in.aoi || tag[3].isEmpty() || tag[1] != session.context.instanceTag
                || tag[2] != session.context.occurrence)
                continue;
            const QString shown = tag[3].startsWith(prefix) ? tag[3].mid(prefix.size())
                                  : tag[3].contains(u'.') ? tag[3].mid(tag[3].indexOf(u'.') + 1)
                                                          : tag[3];
            grid.rows.push_back(localRow(in, tag, shown));
        }
    }
    if (grid.rows.size() >= 2) {
        session.ClickedCol = col::Name;
        SortOnColumn(session);
    }
}

void SortOnColumn(MonitorSession &session)
{
    auto &rows = session.grid.rows;
    if (rows.empty())
        return;
    session.SortOrder = session.ClickedCol == session.SortColumn ? (session.SortOrder % 2) + 1 : 1;
    session.SortColumn = session.ClickedCol;
    const int column = session.SortColumn;
    if (column < 0 || column >= col::Count)
        return;

    aoi::sortMemberBlocks(rows, column, session.SortOrder == 2, false);
}

int PrepareAOI(Simulator &sim, MonitorSession &session, MonitorValueSource &values)
{
    // Resolved at every refill: an instruction renamed or removed since the
    // last one never shows another instruction's rows.
    session.AOIIndex = AOIIndexOf(sim.Types, session.NameComingIn);
    session.EditRow = 1;
    FillGrid(sim, session, values);
    session.currentRow = aoi::rowNamed(session.grid.rows, session.ClickedOnTag);
    return session.currentRow;
}

} // namespace varnholt::aoimonitor
