/*
 * Writes, removes and looks up the rows that hold the records of a tag whose type is an
 * instruction or a data type. Giving a tag a type first puts both record tables in closed form,
 * then drops the tag's old rows, then appends new ones for each element, and binds InOut arguments
 * last, when the records exist. Removal depends on how the rows were written: a row with an empty
 * field 0 belongs to the nearest row above that has one. Code that adds rows must therefore keep
 * each block together and leave an empty row only at the end.
 */
#include "simulator/aoi/aoiprops.h"

#include "simulator/aoi/aoipropsplan.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/membercounts.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace varnholt::aoi {

namespace {

template <class Row>
bool emptyRow(const Row &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

template <class Table>
void closeTable(Table &table)
{
    if (table.empty())
        table.resize(1);
    // Several empty rows at the end shrink to one: row 0, a data row and two empty rows go from
    // four rows to three. A last row with text gets its spare from the test below.
    while (table.size() > 2 && emptyRow(table.back()) && emptyRow(table[table.size() - 2]))
        table.pop_back();
    if (table.size() == 1 || !emptyRow(table.back()))
        table.emplace_back();
}

// The new row is the spare itself, and a new spare follows it.
template <class Table>
auto &appendBeforeSpare(Table &table)
{
    if (table.empty())
        table.resize(1);
    // The spare must exist before the append, or the row returned would be the last data row and
    // get overwritten. With row 0, one data row and a spare, row 3 becomes the new spare and row 2
    // is returned.
    if (table.size() == 1 || !emptyRow(table.back()))
        table.emplace_back();
    table.emplace_back();
    return table[table.size() - 2];
}

// The instance itself or one of its elements ("V", "V[2]", "V[1,2]").
bool namesInstance(const QString &field, const QString &name)
{
    // "V" matches "V[2]" but neither "V2" nor "V.Tmr". The size test also keeps at() inside the
    // text.
    return field == name || (field.size() > name.size() && field.startsWith(name) && field.at(name.size()) == u'[');
}

bool parFlag(const TypeTables &types, const QString &aoi, const QString &parameter, std::size_t field)
{
    if (aoi.isEmpty() || parameter.isEmpty())
        return false;
    // The search goes on past a matching row whose flag is not set, so among duplicate rows a
    // single "true" is enough.
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] == aoi && p[parfield::Name] == parameter && p[field] == u"true")
            return true;
    }
    return false;
}

QString trueFalse(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString valueOr(const QString &v) { return v.isEmpty() ? kNoValue : v; }

std::size_t udtHeader(const TypeTables &types, const QString &name)
{
    // Member rows have an empty name, so an empty name must not be compared or it would find one
    // of them. Row 0 is unused, which lets 0 mean "not found".
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (!name.isEmpty() && types.UDTData[i][udtfield::Name] == name)
            return i;
    return 0;
}

} // namespace

InstanceRowWriter::InstanceRowWriter(PropTable &props, InstanceTagTable &tags) : m_props(props), m_tags(tags) {}

PropRow &InstanceRowWriter::appendProp() { return appendBeforeSpare(m_props); }

InstanceTagRow &InstanceRowWriter::appendTag() { return appendBeforeSpare(m_tags); }

void closeWithSpare(PropTable &table) { closeTable(table); }
void closeWithSpare(InstanceTagTable &table) { closeTable(table); }

bool IsParRequired(const TypeTables &types, const QString &aoi, const QString &parameter)
{
    // Field 6 holds the required flag and field 9, used below, the visible flag, in the layout
    // AOIPars shares with AOIProps.
    return parFlag(types, aoi, parameter, 6);
}

bool IsParVisible(const TypeTables &types, const QString &aoi, const QString &parameter)
{
    return parFlag(types, aoi, parameter, 9);
}

QString LookUpParUsage(const TypeTables &types, const QString &aoi, const QString &parameter)
{
    if (aoi.isEmpty() || parameter.isEmpty())
        return {};
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] == aoi && p[parfield::Name] == parameter)
            return p[parfield::Usage];
    }
    return {};
}

void removeInstanceRecords(Simulator &sim, const QString &instance)
{
    if (instance.isEmpty())
        return;
    PropTable &props = sim.AOIProps;
    // Kept rows are moved down in place: i reads, out is the next place to write. Since out never
    // passes i, rows still to be read are untouched.
    std::size_t out = 1;
    for (std::size_t i = 1; i < props.size(); ++i) {
        const PropRow &r = props[i];
        // A data type's member may be named like the tag and so carry the same instance name. Its
        // field 0 is empty, so the second test leaves it with its own header.
        if (namesInstance(r[propfield::Instance], instance) && !r[propfield::Aoi].isEmpty()) {
            // A data type's header row takes its member rows (no type name,
            // the member's name as instance name) with it.
            if (r[propfield::Member] == r[propfield::Instance] && r[propfield::DataType] == r[propfield::Aoi])
                while (i + 1 < props.size() && props[i + 1][propfield::Aoi].isEmpty() && !emptyRow(props[i + 1]))
                    ++i;
            continue;
        }
        if (out != i)
            props[out] = std::move(props[i]);
        ++out;
    }
    // Cuts off the leftover rows behind the last kept one before the spare is restored. The
    // minimum of 1 gives a table that was empty its row 0.
    props.resize(std::max<std::size_t>(out, 1));
    closeTable(props);

    InstanceTagTable &tags = sim.AOIInstanceTags;
    out = 1;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (!tags[i][instfield::Aoi].isEmpty() && namesInstance(tags[i][instfield::Instance], instance)) {
            // The block's element and member rows go with its own row; stopping at an empty row
            // keeps the spare out of the block.
            while (i + 1 < tags.size() && tags[i + 1][instfield::Aoi].isEmpty() && !emptyRow(tags[i + 1]))
                ++i;
            continue;
        }
        if (out != i)
            tags[out] = std::move(tags[i]);
        ++out;
    }
    tags.resize(std::max<std::size_t>(out, 1));
    closeTable(tags);
}

void AddNewAOIProps(Simulator &sim, const QString &instance, const QString &aoiType, const QString &dims)
{
    closeTable(sim.AOIProps);
    closeTable(sim.AOIInstanceTags);
    // Runs before the type is looked at, so a tag changed to a type that is neither instruction
    // nor data type loses its old records and gets none.
    removeInstanceRecords(sim, instance);
    const TypeTables &types = sim.Types;
    const QStringList elements = elementNames(instance, dims);
    InstanceRowWriter out(sim.AOIProps, sim.AOIInstanceTags);

    if (!IsAOI(types, aoiType)) {
        const std::size_t header = udtHeader(types, aoiType);
        if (header == 0)
            return;
        // Comparing the name as well as the count recognises an array of one element, whose name
        // carries a subscript.
        const bool array = elements.size() != 1 || elements.front() != instance;
        for (const QString &element : elements) {
            PropRow &h = out.appendProp();
            // Equal type fields here and equal name fields on the next line are the mark by which
            // removeInstanceRecords knows a header and takes its member rows along.
            h[propfield::Aoi] = h[propfield::DataType] = aoiType;
            h[propfield::Member] = h[propfield::Instance] = element;
            h[propfield::Depth] = QStringLiteral("UDTMember2");
            for (std::size_t m = header + 1; m < types.UDTData.size() && types.UDTData[m][udtfield::Name].isEmpty();
                 ++m) {
                const UDTRow &u = types.UDTData[m];
                if (emptyRow(u))
                    break;
                // Field 0 is left empty, which ties the row to the header above it.
                PropRow &r = out.appendProp();
                r[propfield::Member] = r[propfield::Instance] = u[udtfield::MemberName];
                r[propfield::DataType] = u[udtfield::DataType];
                r[propfield::Dimensions] = u[udtfield::Dimensions];
                r[propfield::Radix] = u[udtfield::Radix];
                r[propfield::Description] = u[udtfield::MemberDescription];
                r[propfield::Value] = QStringLiteral("0");
                r[propfield::Depth] = array ? QStringLiteral("UDTMember3") : QStringLiteral("UDTMember2");
            }
        }
        return;
    }

    const DefinitionPlan plan = planDefinition(types, aoiType, PlanPolicy::NewTag);
    for (const QString &element : elements) {
        for (const ParameterPlan &p : plan.parameters) {
            // The row lies in the definition tables, which the appends to the record tables do not
            // move, so the reference holds throughout the loop.
            const AOIParRow &par = *p.row;
            PropRow &r = out.appendProp();
            r[propfield::Aoi] = aoiType;
            for (std::size_t f : {propfield::Member, propfield::DataType, propfield::Description,
                                  propfield::Dimensions, propfield::Radix, propfield::DataFormat, propfield::Length,
                                  propfield::ForceValue, propfield::Index, propfield::AliasFor, propfield::BaseTag})
                r[f] = par[f];
            // These flags and the usage come from the plan, while the fields above are copied by
            // number because both tables share one layout.
            r[propfield::Required] = trueFalse(p.required);
            r[propfield::Visible] = trueFalse(p.visible);
            r[propfield::Usage] = p.usage;
            // A parameter without a default gets "?", whereas the data type members above start at
            // "0".
            r[propfield::Value] = valueOr(par[parfield::Value]);
            r[propfield::Instance] = element;
            r[propfield::Depth] = QStringLiteral("UDTMember2");
        }
    }
    for (const QString &element : elements)
        plan.emitLocals(out, element);
    // A call of the tag may already stand on a rung: its InOut arguments
    // bind the new records as they bind those made when a project is read.
    BindInOutArguments(sim);
}

void AOIRecords::AddNewAOIProps(const QString &tagName, const QString &typeName, const QString &dims)
{
    // The member function hides the free function of the same name, so the call has to be
    // qualified.
    aoi::AddNewAOIProps(m_sim, tagName, typeName, dims);
}

} // namespace varnholt::aoi
