#include "simulator/aoi/aoipropsplan.h"

#include "platform/text/numbertext.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/tags/definition/membertables.h"

#include <charconv>

namespace varnholt::aoi {

namespace {

using namespace instfield;

// Fields an instance row copies from its definition row.
constexpr std::size_t kCopied[] = {DataType, Dimensions, Radix, Description, Value, ForceValue, Index, Mark,
                                   Copied14};

InstanceTagRow copiedRow(const AOITagRow &r)
{
    InstanceTagRow row{};
    for (std::size_t f : kCopied)
        row[f] = r[f];
    return row;
}

class LocalsPlanner {
public:
    LocalsPlanner(const LocalTagBlock &block, PlanPolicy policy, std::vector<PlannedTagRow> &out)
        : m_block(block), m_policy(policy), m_out(out)
    {
    }

    void plan()
    {
        const StoredNode &root = m_block.root();
        const AOITagRow &r = m_block.row(root.row);
        PlannedTagRow own{copiedRow(r), {}, true};
        if (!r[tagfield::Name].isEmpty())
            own.suffix = u'.' + r[tagfield::Name];
        m_out.push_back(std::move(own));
        value(root, u'.' + r[tagfield::Name], true);
    }

private:
    // The rows below a value whose own row is planned already.
    void value(const StoredNode &node, const QString &path, bool localTagLevel)
    {
        if (!node.isArray()) {
            members(node, path, localTagLevel);
            return;
        }
        if (&node == &m_block.root() && node.children.empty() && isValueType(node.type)) {
            typeDefaults(node, path);
            return;
        }
        bool first = true;
        for (const StoredNode &e : node.children) {
            const AOITagRow &r = m_block.row(e.row);
            PlannedTagRow row;
            if (first) {
                // The first element carries only its value and subscript.
                row.row[Value] = r[tagfield::Value];
                row.row[Index] = r[tagfield::Index];
            } else {
                row.row = copiedRow(r);
            }
            if (m_policy == PlanPolicy::Rebuild) {
                row.suffix = path + e.index;
                row.row[DataType] = node.type;
            }
            m_out.push_back(std::move(row));
            members(e, path + e.index, localTagLevel);
            first = false;
        }
    }

    // A local array of a value type whose definition keeps no element rows (every
    // element at its type's default, as a file without default data or a
    // saved default of zeros gives it): each element of the instance gets
    // its record from the type, so the scan has a value to write and the
    // save one to image, and the definition itself holds none.
    void typeDefaults(const StoredNode &node, const QString &path)
    {
        const QStringList subscripts = elementNames(QString(), node.dims);
        if (subscripts.size() == 1 && subscripts.front().isEmpty())
            return; // no dimension to count: the rows as they are (none)
        const QString zero = node.type == u"REAL" ? QStringLiteral("0.0") : QStringLiteral("0");
        for (const QString &index : subscripts) {
            PlannedTagRow row;
            row.row[Value] = zero;
            row.row[Index] = index;
            if (m_policy == PlanPolicy::Rebuild) {
                row.suffix = path + index;
                row.row[DataType] = node.type;
            }
            m_out.push_back(std::move(row));
        }
    }

    static bool isValueType(const QString &type)
    {
        return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
    }

    void members(const StoredNode &node, const QString &path, bool localTagLevel)
    {
        if (const MemberTable *table = memberTableFor(node.type)) {
            if (m_policy == PlanPolicy::Rebuild || localTagLevel) {
                expanded(node, *table, path);
                return;
            }
        }
        for (const StoredNode &m : node.children) {
            PlannedTagRow row{copiedRow(m_block.row(m.row)), path + u'.' + m.name, false};
            m_out.push_back(std::move(row));
            value(m, path + u'.' + m.name, false);
        }
    }

    // One row per member of the type, found by name among the stored
    // member rows (the definition window may store them in another order);
    // a member that is not stored starts from the type's default.
    void expanded(const StoredNode &node, const MemberTable &table, const QString &path)
    {
        // The stored order: the DINT members first, then the BOOL members.
        std::vector<const MemberSpec *> order;
        for (bool dint : {true, false})
            for (const MemberSpec &m : table.members)
                if (m.hasBits == dint)
                    order.push_back(&m);
        for (const MemberSpec *member : order) {
            PlannedTagRow row;
            row.suffix = path + u'.' + member->name.toString();
            row.row[DataType] = member->dataType.toString();
            const StoredNode *stored = node.member(member->name);
            row.row[Value] = stored ? m_block.row(stored->row)[tagfield::Value] : kMemberValue.toString();
            if (member->hasBits)
                row.row[Radix] = stored ? m_block.row(stored->row)[tagfield::Radix] : kMemberStyle.toString();
            m_out.push_back(std::move(row));
        }
    }

    const LocalTagBlock &m_block;
    PlanPolicy m_policy;
    std::vector<PlannedTagRow> &m_out;
};

} // namespace

const ParameterPlan *DefinitionPlan::parameter(const QString &member) const
{
    const auto it = byName.find(member);
    return it == byName.end() ? nullptr : &parameters[it->second];
}

void DefinitionPlan::emitLocals(InstanceRowWriter &out, const QString &instance) const
{
    for (const PlannedTagRow &planned : locals) {
        InstanceTagRow &row = out.appendTag(); // empty: only the planned texts are written
        for (std::size_t f = 0; f < row.size(); ++f)
            if (!planned.row[f].isEmpty())
                row[f] = planned.row[f];
        if (planned.own) {
            row[Aoi] = name;
            row[Instance] = instance;
        }
        if (!planned.suffix.isEmpty())
            row[Path] = instance + planned.suffix;
    }
}

DefinitionPlan planDefinition(const TypeTables &types, const QString &aoi, PlanPolicy policy)
{
    DefinitionPlan plan;
    plan.name = aoi;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] != aoi)
            continue;
        plan.byName.emplace(p[parfield::Name], plan.parameters.size());
        plan.parameters.push_back({&p, IsParRequired(types, aoi, p[parfield::Name]),
                                   IsParVisible(types, aoi, p[parfield::Name]),
                                   LookUpParUsage(types, aoi, p[parfield::Name])});
    }
    const AOITagTable &tags = types.AOITags;
    for (std::size_t i = 1; i < tags.dataEnd(); ++i) {
        if (tags[i][tagfield::Owner] != aoi)
            continue;
        if (const std::optional<LocalTagBlock> block = LocalTagBlock::find(types, aoi, tags[i][tagfield::Name]);
            block && block->ownRow() == i)
            LocalsPlanner(*block, policy, plan.locals).plan();
        else
            plan.locals.push_back({copiedRow(tags[i]), {}, true}); // a local tag without a usable name
    }
    return plan;
}

const DefinitionPlan &PlanCache::operator()(const QString &aoi)
{
    auto it = m_plans.find(aoi);
    if (it == m_plans.end())
        it = m_plans.emplace(aoi, std::make_unique<DefinitionPlan>(planDefinition(m_types, aoi, m_policy))).first;
    return *it->second;
}

QStringList elementNames(const QString &base, const QString &dims)
{
    const QString text = dims.trimmed();
    if (text.isEmpty())
        return {base};
    if (platform::text::IsNumeric(text)) {
        const double v = platform::text::Val(text);
        if (v <= 0)
            return {base + QStringLiteral("[0]")};
        const std::optional<std::int16_t> n = platform::text::CInt(v);
        // One text made per element, its digits written in place: a long
        // array is listed in the time of its names.
        QStringList names;
        names.reserve(n ? *n : 0);
        char digits[8];
        for (int k = 0; n && k < *n; ++k) {
            const auto written = std::to_chars(digits, digits + sizeof digits, k);
            QString name;
            name.reserve(base.size() + (written.ptr - digits) + 2);
            name.append(base).append(u'[').append(QLatin1String(digits, written.ptr - digits)).append(u']');
            names << std::move(name);
        }
        return names;
    }
    std::vector<int> sizes;
    for (const QString &part : dimensionParts(text)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 1 || n > 32767)
            return {base};
        sizes.push_back(n);
    }
    if (sizes.empty() || sizes.size() > 3)
        return {base};
    QStringList names;
    std::vector<int> at(sizes.size(), 0);
    for (;;) {
        QStringList subs;
        for (int s : at)
            subs << QString::number(s);
        names << base + u'[' + subs.join(u',') + u']';
        std::size_t d = sizes.size();
        while (d > 0 && ++at[d - 1] == sizes[d - 1])
            at[--d] = 0;
        if (d == 0)
            break;
    }
    return names;
}

std::optional<qsizetype> elementPosition(const QString &dims, const QString &index)
{
    if (index.size() < 3 || !index.startsWith(u'[') || !index.endsWith(u']'))
        return std::nullopt;
    // The sizes elementNames lists by.
    std::vector<qsizetype> sizes;
    const QString text = dims.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (platform::text::IsNumeric(text)) {
        const double v = platform::text::Val(text);
        if (v <= 0) {
            sizes.push_back(1);
        } else {
            const std::optional<std::int16_t> n = platform::text::CInt(v);
            if (!n || *n <= 0)
                return std::nullopt;
            sizes.push_back(*n);
        }
    } else {
        for (const QString &part : dimensionParts(text)) {
            bool ok = false;
            const int n = part.toInt(&ok);
            if (!ok || n < 1 || n > 32767)
                return std::nullopt;
            sizes.push_back(n);
        }
        if (sizes.empty() || sizes.size() > 3)
            return std::nullopt;
    }
    // The subscripts as elementNames writes them: plain decimal numbers.
    const QStringList parts = index.mid(1, index.size() - 2).split(u',');
    if (std::size_t(parts.size()) != sizes.size())
        return std::nullopt;
    qsizetype position = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QString &part = parts[qsizetype(i)];
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n >= sizes[i] || QString::number(n) != part)
            return std::nullopt;
        position = position * sizes[i] + n;
    }
    return position;
}

} // namespace varnholt::aoi
