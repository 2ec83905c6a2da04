#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/boundoperand.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"

#include "simulator/aoi/aoiprops.h"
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
    QString instruction; // its description, in front of each member's
};

MonitorRow parameterRow(const FillInputs &in, AOIParRow &par)
{
    MonitorRow row;
    row.itemUsage = par[parfield::Usage];
    row.storedDescription = par[parfield::Description];
    row.text[col::Usage] = par[parfield::Usage];
    row.text[col::Value] = par[parfield::Value];
    row.text[col::ForceMask] = par[parfield::ForceValue];
    row.text[col::Style] = aoi::memberStyle(par[parfield::Radix], par[parfield::DataType]);
    row.text[col::DataType] = aoi::typeWithDimensions(par[parfield::DataType], par[parfield::Dimensions]);
    row.text[col::Description]
        = aoi::memberDescription(par[parfield::Name], par[parfield::Description], in.instruction);
    row.text[col::AliasFor] = par[parfield::AliasFor];
    row.text[col::BaseTag] = par[parfield::BaseTag];
    row.text[col::StoredName] = par[parfield::Name];
    finishRow(row, par[parfield::Name]);

    const bool inOut = par[parfield::Usage] == u"InOut";
    const bool atomic = row.text[col::Value] != kStructured;
    if (in.context.definition) {
        if (atomic) {
            row.text[col::Value]
                = inOut ? kNoMeaning : ShowValue(par[parfield::Value], row.text[col::Style], row.text[col::DataType]);
            par[parfield::Mark] = row.text[col::Mark];
        }
        return row;
    }
    if (inOut)
        row.text[col::Binding] = kNotSpecified;
    // Every instance record of the parameter is applied in table order: the last one decides.
    for (std::size_t i = 1; i < in.sim.AOIProps.size(); ++i) {
        AOIParRow &prop = in.sim.AOIProps[i];
        if (prop[aoi::propfield::Aoi] != in.aoi || prop[aoi::propfield::Member] != par[parfield::Name]
            || prop[aoi::propfield::Instance] != in.context.instanceTag
            || prop[aoi::propfield::Index] != in.context.occurrence)
            continue;
        if (inOut) {
            if (holdsOperand(prop[aoi::propfield::Value])) {
                row.text[col::Binding] = prop[aoi::propfield::Value];
                if (atomic)
                    row.text[col::Value] = ShowValue(in.values.liveValue(prop[aoi::propfield::Value].trimmed()),
                                                     prop[aoi::propfield::Radix], prop[aoi::propfield::DataType]);
            } else {
                row.text[col::Binding] = kNotSpecified;
                if (atomic)
                    row.text[col::Value] = par[parfield::Value];
            }
        } else if (atomic) {
            row.text[col::Value]
                = ShowValue(prop[aoi::propfield::Value], prop[aoi::propfield::Radix], prop[aoi::propfield::DataType]);
        }
        if (atomic)
            prop[aoi::propfield::Mark] = row.text[col::Mark];
    }
    return row;
}

template <typename Row>
MonitorRow localRow(const FillInputs &in, Row &tag, const QString &displayName)
{
    MonitorRow row;
    row.itemUsage = QStringLiteral("Local");
    row.storedDescription = tag[aoitagfield::Description];
    row.text[col::Usage] = QStringLiteral("Local");
    row.text[col::ForceMask] = tag[aoitagfield::ForceValue];
    row.text[col::Style] = tag[aoitagfield::Radix];
    row.text[col::DataType] = aoi::typeWithDimensions(tag[aoitagfield::DataType], tag[aoitagfield::Dimensions]);
    row.text[col::Description] = aoi::memberDescription(displayName, tag[aoitagfield::Description], in.instruction);
    row.text[col::StoredName] = tag[aoitagfield::Name];
    finishRow(row, displayName);
    if (row.text[col::Value] != kStructured)
        row.text[col::Value] = ShowValue(tag[aoitagfield::Value], tag[aoitagfield::Radix], tag[aoitagfield::DataType]);
    tag[aoitagfield::Mark] = row.text[col::Mark];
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
    const QString &aoiName = defns[std::size_t(session.AOIIndex)][defnfield::Name];
    FillInputs in{sim, session.context, values, aoiName, aoi::instructionDescription(defns, aoiName)};

    auto &pars = sim.Types.AOIPars;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == in.aoi && !pars[i][parfield::Name].isEmpty())
            grid.rows.push_back(parameterRow(in, pars[i]));

    if (session.context.definition) {
        auto &tags = sim.Types.AOITags;
        for (std::size_t i = 1; i < tags.size(); ++i)
            if (tags[i][aoitagfield::Owner] == in.aoi && !tags[i][aoitagfield::Name].isEmpty())
                grid.rows.push_back(localRow(in, tags[i], tags[i][aoitagfield::Name]));
    } else {
        const QString prefix = session.context.instanceTag + u'.';
        for (auto &tag : sim.AOIInstanceTags) {
            if (tag[aoi::instfield::Aoi] != in.aoi || tag[aoi::instfield::Path].isEmpty()
                || tag[aoi::instfield::Instance] != session.context.instanceTag
                || tag[aoi::instfield::Block] != session.context.occurrence)
                continue;
            const QString shown = tag[aoi::instfield::Path].startsWith(prefix)
                                      ? tag[aoi::instfield::Path].mid(prefix.size())
                                  : tag[aoi::instfield::Path].contains(u'.')
                                      ? tag[aoi::instfield::Path].mid(tag[aoi::instfield::Path].indexOf(u'.') + 1)
                                      : tag[aoi::instfield::Path];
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

    // All data rows as one list, as the grid shows them: an opened row's
    // member and bit rows sort among the others by their own texts.
    const bool descending = session.SortOrder == 2;
    std::stable_sort(rows.begin(), rows.end(), [&](const MonitorRow &a, const MonitorRow &b) {
        const int c = aoi::genericCompare(a.text[std::size_t(column)], b.text[std::size_t(column)], false);
        return descending ? c > 0 : c < 0;
    });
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
