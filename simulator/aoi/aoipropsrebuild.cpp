// The rebuild of every instance's records from the staging rows of a read
// project, the nested instances of the definitions, the numbering of
// repeated nested blocks and the aliases of InOut bindings.

#include "simulator/aoi/aoiprops.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/numbertext.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/values/symbols.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <unordered_set>

namespace varnholt::aoi {

namespace {

using namespace propfield;

// Joins the parts of a lookup key. numberRepeatedBlocks splits its keys at this character again
// and takes parts 0 and 1, so such keys must come from keyText, with the definition first and the
// instance second.
const QString kSep = QStringLiteral("\x1f");

QString keyText(const QString &aoi, const QString &instance) { return aoi + kSep + instance; }

template <class Row>
bool emptyRow(const Row &row)
{
    return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
}

// Three fields of one row, compared and hashed in place.
struct FieldTriple {
    // The pointers lead into rows of a live table and own nothing: a set of these triples is valid
    // only while that table is neither resized nor has the three fields rewritten.
    const QString *a, *b, *c;
    bool operator==(const FieldTriple &o) const { return *a == *o.a && *b == *o.b && *c == *o.c; }
};
struct FieldTripleHash {
    std::size_t operator()(const FieldTriple &t) const { return qHashMulti(0, *t.a, *t.b, *t.c); }
};

QString trueFalse(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// An empty value text is never stored as such in a built record; kNoValue takes its place.
QString valueOr(const QString &v) { return v.isEmpty() ? kNoValue : v; }

bool isBase(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// The marker of an InOut row follows the depth of the staged row it stands by.
QString deeperMarker(const QString &staged, const QString &copied)
{
    // The unnumbered marker counts as level one, so its successor is UDTMember2.
    if (staged == u"UDTMember")
        return QStringLiteral("UDTMember2");
    // UDTMember3 gives UDTMember4, and UDTMember6 gives UDTMember7. An empty marker, or one beyond
    // this range, falls through to the depth the definition row holds.
    for (int n = 2; n <= 6; ++n)
        if (staged == QStringLiteral("UDTMember") + QString::number(n))
            return QStringLiteral("UDTMember") + QString::number(n + 1);
    return copied;
}

// Element rows an array member's dimension text stands for.
int elementRows(const QString &dims)
{
    // The product of the sizes, so sizes 2 and 3 give 6. A part that is no number or is below 1
    // makes the whole count 0, which instance() takes as no element rows to expect.
    int n = 1;
    for (const QString &part : dimensionParts(dims)) {
        const std::optional<std::int32_t> v = platform::text::CLng(part);
        if (!v || *v < 1)
            return 0;
        // The test divides instead of multiplying, so the product cannot overflow: with 200 and
        // 200 the second step finds 200 above 32767 / 200 = 163 and settles on 32767.
        n = *v > 32767 / std::max(n, 1) ? 32767 : n * *v;
    }
    return n;
}

// Builds all records into tables of its own and only then joins them with the simulator's. build()
// must run before merge(), and an object serves one run, since merge() moves the rows out of it.
class Rebuild {
public:
    explicit Rebuild(Simulator &sim)
        : m_sim(sim), m_types(sim.Types), m_plans(sim.Types, PlanPolicy::Rebuild), m_out(m_props, m_tags)
    {
    }

    void build()
    {
        const StagingRecords &st = m_sim.TagStaging;
        // The loops stop before the last readable row. The zero case is split off so that the
        // subtraction cannot go below zero.
        const std::size_t last = st.readable() == 0 ? 0 : st.readable() - 1;
        // The staging holds the tags as the project was read; a run after
        // the read takes only those whose tag still has that type.
        const bool afterRead = m_sim.AOIProps.size() > 2 || m_sim.AOIInstanceTags.size() > 2;
        // Must pick tags by the same tests as the loop below; it also fills m_plans, so the loop
        // finds each definition walked already.
        reserve(st, last);
        for (std::size_t i = 1; i < last; ++i) {
            const TagDataRecord &t = st.TagData[i];
            if (t.Name.isEmpty() || !t.AliasFor.isEmpty())
                continue;
            const bool aoi = IsAOI(m_types, t.DataType);
            if (!aoi && !IsUDTName(m_types, t.DataType))
                continue;
            if (afterRead && !stillOfType(t.Name, t.DataType))
                continue;
            // The rows i to j - 1 are one instance: its own row and the member rows under it.
            // Setting i to j - 1 afterwards lets the loop's increment land on j, the first row not
            // yet looked at.
            std::size_t j = i + 1;
            while (j < last && stagedMember(st, j))
                ++j;
            instance(st, i, j, aoi);
            i = j - 1;
        }
        // Runs last, so the records of nested instances stand behind those of the project's tags
        // in both tables.
        nested();
    }

    // Brings the built rows into the simulator's tables. An instance that was built again replaces
    // its old rows but takes over their values; rows of other instances stay, and the new rows go
    // in behind them.
    void merge()
    {
        PropTable &props = m_sim.AOIProps;
        InstanceTagTable &tags = m_sim.AOIInstanceTags;
        closeWithSpare(m_props);
        closeWithSpare(m_tags);
        // After a read the tables are empty: the new rows are all there is.
        if (props.size() <= 2 && tags.size() <= 2 && (props.size() < 2 || emptyRow(props.back()))
            && (tags.size() < 2 || emptyRow(tags.back()))) {
            props = std::move(m_props);
            tags = std::move(m_tags);
            return;
        }
        // The definition and instance pairs that were built. Only old rows under one of these keys
        // are dropped, so an instance missing here keeps its records untouched.
        QSet<QString> keys;
        for (std::size_t i = 1; i < m_props.size(); ++i)
            if (!m_props[i][Aoi].isEmpty())
                keys.insert(keyText(m_props[i][Aoi], m_props[i][Instance]));
        for (std::size_t i = 1; i < m_tags.size(); ++i)
            if (!m_tags[i][instfield::Aoi].isEmpty())
                keys.insert(keyText(m_tags[i][instfield::Aoi], m_tags[i][instfield::Instance]));
        // The old rows must be cleared and their values handed over before the inserts below;
        // afterwards old and new rows of one instance could not be told apart.
        carryProps(keys);
        carryTags(keys);
        closeWithSpare(props);
        closeWithSpare(tags);
        // Row 0 and the closing row of the new table stay behind: of five rows, 1 to 3 move. The
        // size test covers a table with row 0 alone, where the end of the range would otherwise
        // lie before its start. Inserting before the target's last row keeps its spare row last.
        props.insert(props.end() - 1, std::make_move_iterator(m_props.begin() + 1),
                     std::make_move_iterator(m_props.end() - (m_props.size() > 1 ? 1 : 0)));
        tags.insert(tags.end() - 1, std::make_move_iterator(m_tags.begin() + 1),
                    std::make_move_iterator(m_tags.end() - (m_tags.size() > 1 ? 1 : 0)));
        closeWithSpare(props);
        closeWithSpare(tags);
    }

private:
    // Room for every row, so a large project's tables are not moved while
    // they grow: the staged rows of each instruction or data type instance
    // and each element's parameters and local tags. Tags of other types
    // give no row, and a project of tens of thousands of them must not hold
    // room for a row (two dozen texts) each.
    void reserve(const StagingRecords &st, std::size_t last)
    {
        // Starts at two for the leading row and the closing spare row. The sum is an estimate: the
        // rows that nested() adds are not in it, so the tables may still grow past it.
        std::size_t props = 2, tags = 2;
        for (std::size_t i = 1; i < last; ++i) {
            const TagDataRecord &t = st.TagData[i];
            if (t.Name.isEmpty() || !t.AliasFor.isEmpty())
                continue;
            const bool aoi = IsAOI(m_types, t.DataType);
            if (!aoi && !IsUDTName(m_types, t.DataType))
                continue;
            std::size_t j = i + 1;
            while (j < last && stagedMember(st, j))
                ++j;
            props += j - i;
            if (!aoi)
                continue;
            const DefinitionPlan &plan = m_plans(t.DataType);
            // elementNames can return an empty list, as for a number too large for its 16-bit
            // count; one element is assumed then, so the staged instance still gets room.
            const std::size_t elements = std::size_t(std::max<qsizetype>(1, elementNames(t.Name, t.Dimensions).size()));
            props += elements * plan.parameters.size();
            tags += elements * plan.locals.size();
        }
        m_props.reserve(props);
        m_tags.reserve(tags);
    }

    // True unless the tag database is open and holds no tag of that name
    // with that type (or an array of it) any more.
    bool stillOfType(const QString &name, const QString &type)
    {
        // Without an open database nothing can contradict the staging, so the tag is taken as it
        // was read.
        if (!m_sim.conn.isOpen())
            return true;
        const platform::db::Rows rows = m_sim.conn.query(
            QStringLiteral("SELECT 1 AS found FROM Table00 WHERE Tagname = ? AND DataType0 >= ? AND DataType0 < ? "
                           "LIMIT 1"),
            {name, type, type + u']'});
        // A query that yields no result also counts as a match: an instance is left out only when
        // the database has answered that no such tag is there.
        return !rows || !rows.empty();
    }

    // TagData and TagData2 are read in parallel, one index for both halves of a row. A tag name
    // always starts a new instance; a row with no name, member, type or subscript ends the current
    // one.
    static bool stagedMember(const StagingRecords &st, std::size_t k)
    {
        const TagData2Record &m = st.TagData2[k];
        return st.TagData[k].Name.isEmpty()
               && (!m.MemberName.isEmpty() || !m.MemberType.isEmpty() || !m.Index.isEmpty());
    }

    struct Element {
        QString name;
        // A half-open range, so first == end marks an element that takes the definition's
        // defaults.
        std::size_t first = 0, end = 0; // staged rows; empty range: none staged
    };

    // Splits the staged rows own to end - 1 into elements, writes each element's parameter rows,
    // then the local-tag rows. A tag without dimensions is one element that includes its own row;
    // for an array the own row is left out and the element rows decide. A data type has no plan
    // and gets its staged rows only.
    void instance(const StagingRecords &st, std::size_t own, std::size_t end, bool aoi)
    {
        const TagDataRecord &t = st.TagData[own];
        const DefinitionPlan *plan = aoi ? &m_plans(t.DataType) : nullptr;
        std::vector<Element> elements;
        if (t.Dimensions.trimmed().isEmpty()) {
            elements.push_back({t.Name, own, end});
        } else if (end == own + 1) {
            // No element rows were staged: the elements come from the dimensions.
            for (const QString &name : elementNames(t.Name, t.Dimensions))
                elements.push_back({name, 0, 0});
        } else {
            // Subscript rows still owed to an array member, which look just like those that open
            // an element of the tag. For the rows [0], a member of size 2, [0], [1], [1], the
            // count goes 2, 1, 0, so the first four belong to element 0 and the last opens element
            // 1.
            int inMember = 0;
            for (std::size_t k = own + 1; k < end; ++k) {
                const TagData2Record &m = st.TagData2[k];
                if (!m.MemberDims.isEmpty())
                    inMember = elementRows(m.MemberDims);
                if (!m.Index.isEmpty()) {
                    if (inMember == 0) {
                        if (!elements.empty())
                            elements.back().end = k;
                        // The end is provisional: it stays for the last element and is cut back to
                        // k when another one opens.
                        elements.push_back({t.Name + m.Index, k, end});
                        continue;
                    }
                    --inMember;
                }
                // Member rows that come before any subscript row are kept under the bare tag name.
                if (elements.empty())
                    elements.push_back({t.Name, k, end});
            }
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Element &e = elements[i];
            for (std::size_t k = e.first; k < e.end; ++k)
                dataRow(st, k, t.DataType, e.name, plan);
            if (!plan)
                continue;
            if (e.first == e.end)
                defaultRows(*plan, e.name);
            // An element's InOut rows are written when the next element's
            // first row is met, the last element's after the instance's
            // rows: the marker is that row's.
            QString marker;
            // For the last element this is the row just past the instance, which may not exist,
            // hence the bounds test. Elements made from the dimensions alone keep an empty marker,
            // and their InOut rows then use the definition's depth.
            if (e.first < e.end) {
                const std::size_t at = i + 1 < elements.size() ? elements[i + 1].first : end;
                if (at < st.TagData.size())
                    marker = st.TagData[at].Depth;
            }
            inOutRows(*plan, e.name, marker);
        }
        // Goes by the dimensions and not by the elements found above, so every element the
        // dimensions name gets its local tags, even one for which no rows were staged.
        if (plan)
            for (const QString &name : elementNames(t.Name, t.Dimensions))
                plan->emitLocals(m_out, name);
    }

    void dataRow(const StagingRecords &st, std::size_t k, const QString &type, const QString &element,
                 const DefinitionPlan *plan)
    {
        const TagData2Record &m = st.TagData2[k];
        PropRow &r = m_out.appendProp();
        r[Aoi] = type;
        r[Member] = m.MemberName;
        r[DataType] = m.MemberType;
        r[Description] = m.MemberDescription;
        r[Dimensions] = m.MemberDims;
        r[Radix] = m.MemberRadix;
        // Stays null for a data type, for a row without a member name and for a name that is no
        // parameter. Such a row says false for required and visible and has no usage.
        const ParameterPlan *p = plan && !m.MemberName.isEmpty() ? plan->parameter(m.MemberName) : nullptr;
        r[Required] = trueFalse(p && p->required);
        r[Visible] = trueFalse(p && p->visible);
        r[Usage] = p ? p->usage : QString();
        r[Value] = valueOr(m.Value);
        r[Instance] = element;
        r[Index] = m.Index;
        r[Depth] = st.TagData[k].Depth;
    }

    // An element without staged rows starts from the definition's defaults.
    void defaultRows(const DefinitionPlan &plan, const QString &element)
    {
        for (const ParameterPlan &p : plan.parameters) {
            // instance() calls inOutRows for the same element right after this, so a row written
            // here would be a second one.
            if (p.usage == u"InOut")
                continue;
            const AOIParRow &par = *p.row;
            PropRow &r = m_out.appendProp();
            r[Aoi] = plan.name;
            // One index serves both rows, so the parameter table and the record table must keep
            // these fields at the same positions; moving one in either layout would mix up the
            // copied texts.
            for (std::size_t f : {Member, DataType, Description, Dimensions, Radix})
                r[f] = par[f];
            r[Required] = trueFalse(p.required);
            r[Visible] = trueFalse(p.visible);
            r[Usage] = p.usage;
            r[Value] = valueOr(par[parfield::Value]);
            r[Instance] = element;
        }
    }

    void inOutRows(const DefinitionPlan &plan, const QString &element, const QString &marker)
    {
        for (const ParameterPlan &p : plan.parameters) {
            const AOIParRow &par = *p.row;
            if (par[parfield::Usage] != u"InOut")
                continue;
            PropRow &r = m_out.appendProp();
            r[Aoi] = plan.name;
            for (std::size_t f : {Member, DataType, Description, Dimensions, Radix, Usage})
                r[f] = par[f];
            // An InOut parameter counts as required and visible whatever the plan holds for it,
            // unlike the other parameters.
            r[Required] = r[Visible] = QStringLiteral("true");
            r[Value] = valueOr(par[parfield::Value]);
            r[Instance] = element;
            r[Index] = par[parfield::Index];
            r[Depth] = deeperMarker(marker, par[parfield::Depth]);
        }
    }

    // Local tags whose type is an instruction or a data type: their records
    // from the definitions, filed under the local tag's name.
    void nested()
    {
        const AOITagTable &tags = m_types.AOITags;
        for (std::size_t i = 1; i < tags.dataEnd(); ++i) {
            const AOITagRow &t = tags[i];
            if (t[tagfield::Owner].isEmpty())
                continue;
            const bool aoi = IsAOI(m_types, t[tagfield::DataType]);
            if (!aoi && !IsUDTName(m_types, t[tagfield::DataType]))
                continue;
            const std::optional<LocalTagBlock> block
                = LocalTagBlock::find(m_types, t[aoitagfield::Owner], t[tagfield::Name]);
            // Of several rows with the same owner and name, only the one the block was found by is
            // used; without this test the same block would be written once for each of them.
            if (!block || block->ownRow() != i)
                continue;
            const QString type = t[tagfield::DataType];
            // An instruction is filed under the bare local name, a data type under its owner as
            // well: in a definition Pump, a local Tmr of an instruction type gives Tmr and a local
            // Cfg of a data type gives Pump.Cfg. Bare names can coincide between definitions,
            // which is one source of the blocks numbered later.
            const QString instance = aoi ? t[tagfield::Name] : t[aoitagfield::Owner] + u'.' + t[tagfield::Name];
            const StoredNode &root = block->root();
            // Elements of an array lie one level deeper than a single instance. The array's own
            // row gets no record; each element becomes the top of its own.
            const int base = root.isArray() ? 3 : 2;
            if (root.isArray()) {
                for (const StoredNode &e : root.children)
                    nestedProps(*block, e, type, instance + e.index, base, true);
            } else {
                nestedProps(*block, root, type, instance, base, true);
            }
            if (aoi)
                for (const QString &name : elementNames(instance, t[tagfield::Dimensions]))
                    m_plans(type).emitLocals(m_out, name);
        }
    }

    // Writes the node's row and then its children's, parents first, all under the same instance
    // name. The row r is finished before the recursion starts, because further appends can move
    // the rows of the table.
    void nestedProps(const LocalTagBlock &block, const StoredNode &node, const QString &type, const QString &instance,
                     int base, bool top)
    {
        const AOITagRow &row = block.row(node.row);
        PropRow &r = m_out.appendProp();
        r[Value] = valueOr(row[tagfield::Value]);
        r[Aoi] = type;
        r[Instance] = instance;
        r[DataType] = row[tagfield::DataType];
        r[Member] = row[tagfield::Name];
        r[Usage] = LookUpParUsage(m_types, type, row[tagfield::Name]);
        r[Visible] = trueFalse(IsParVisible(m_types, type, row[tagfield::Name]));
        r[Required] = trueFalse(IsParRequired(m_types, type, row[tagfield::Name]));
        r[Radix] = row[tagfield::Radix];
        r[Description] = row[tagfield::Description];
        r[Dimensions] = row[tagfield::Dimensions];
        r[Index] = row[tagfield::Index];
        // The base is passed down unchanged, so depth does not grow with nesting: in a single
        // instance a DINT member gets UDTMember3 and a structured member UDTMember2, at whatever
        // level they stand; in an array element these are 4 and 3.
        const int depth = isBase(node.type) && !top ? base + 1 : base;
        r[Depth] = QStringLiteral("UDTMember") + QString::number(depth);
        for (const StoredNode &child : node.children)
            nestedProps(block, child, type, instance, base, false);
    }

    // Rows of instances built again give up their place; their values stay.
    void carryProps(const QSet<QString> &keys)
    {
        PropTable &props = m_sim.AOIProps;
        // A queue for each member, because one instance name can hold the same member several
        // times. Values come back in the order the old rows stood: old values 5 and 7 go to the
        // first and second new row, and a third new row keeps the value it was built with.
        QHash<QString, std::deque<QString>> values;
        std::size_t out = 1;
        for (std::size_t i = 1; i < props.size(); ++i) {
            const PropRow &r = props[i];
            if (!r[Aoi].isEmpty() && keys.contains(keyText(r[Aoi], r[Instance]))) {
                values[keyText(r[Aoi], r[Instance]) + kSep + r[Member]].push_back(r[Value]);
                continue;
            }
            // Kept rows close up in place. The test avoids moving a row onto itself, which could
            // leave its texts empty.
            if (out != i)
                props[out] = std::move(props[i]);
            ++out;
        }
        // Row 0 always remains, since the rows are counted from 1 throughout.
        props.resize(std::max<std::size_t>(out, 1));
        if (values.isEmpty())
            return;
        for (std::size_t i = 1; i < m_props.size(); ++i) {
            PropRow &r = m_props[i];
            const auto it = values.find(keyText(r[Aoi], r[Instance]) + kSep + r[Member]);
            if (it != values.end() && !it->empty()) {
                r[Value] = it->front();
                it->pop_front();
            }
        }
    }

    void carryTags(const QSet<QString> &keys)
    {
        InstanceTagTable &tags = m_sim.AOIInstanceTags;
        QHash<QString, std::deque<QString>> values;
        std::size_t out = 1;
        // Only the own row of a local tag carries the definition and instance names. The rows
        // after it belong to the same block, so key and dropping hold until the next named row.
        QString key;
        bool dropping = false;
        for (std::size_t i = 1; i < tags.size(); ++i) {
            const InstanceTagRow &r = tags[i];
            if (!r[instfield::Aoi].isEmpty()) {
                key = keyText(r[instfield::Aoi], r[instfield::Instance]);
                dropping = keys.contains(key);
            }
            // An empty row is kept even behind a dropped block, so the spare row at the end
            // survives.
            if (dropping && !std::all_of(r.begin(), r.end(), [](const QString &f) { return f.isEmpty(); })) {
                values[key + kSep + r[instfield::Path] + kSep + r[instfield::Index]].push_back(r[instfield::Value]);
                continue;
            }
            if (out != i)
                tags[out] = std::move(tags[i]);
            ++out;
        }
        tags.resize(std::max<std::size_t>(out, 1));
        if (values.isEmpty())
            return;
        for (std::size_t i = 1; i < m_tags.size(); ++i) {
            InstanceTagRow &r = m_tags[i];
            if (!r[instfield::Aoi].isEmpty())
                key = keyText(r[instfield::Aoi], r[instfield::Instance]);
            // Path and subscript together identify a row within its block. Only the value is
            // carried over; the other fields stay as the current definition gave them.
            const auto it = values.find(key + kSep + r[instfield::Path] + kSep + r[instfield::Index]);
            if (it != values.end() && !it->empty()) {
                r[instfield::Value] = it->front();
                it->pop_front();
            }
        }
    }

    Simulator &m_sim;
    const TypeTables &m_types;
    PlanCache m_plans;
    // Both tables start with row 0 in place, so the built rows begin at 1 as in the simulator's
    // own tables. They are declared before m_out, which is constructed on them and writes into
    // them.
    PropTable m_props{1};
    InstanceTagTable m_tags{1};
    InstanceRowWriter m_out;
};

// Repeated blocks of one instance name (nested instances of two
// definitions, or one name in two scopes) are numbered.
void numberRepeatedBlocks(Simulator &sim)
{
    // First collects the keys of all repeated instances, then numbers them, so the numbers written
    // for one cannot influence the search for others.
    QSet<QString> props, tags;
    // A block repeats when its instance's rows stand in a second run, or
    // when a run meets its first member again (two blocks side by side).
    static const QString none;
    // Holds pointers into the simulator's tables, so no row may be added or removed while it is in
    // use. The static empty text serves as third field where only two are compared.
    std::unordered_set<FieldTriple, FieldTripleHash> seen;
    const PropRow *runStart = nullptr;
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        const PropRow &r = sim.AOIProps[i];
        if (r[Aoi].isEmpty()) {
            runStart = nullptr;
            continue;
        }
        if (!runStart || r[Aoi] != (*runStart)[Aoi] || r[Instance] != (*runStart)[Instance]) {
            runStart = &r;
            // A second run counts only when its first row has no subscript yet; rows that carry
            // one, such as those of array elements, do not mark the instance as repeated.
            if (!seen.insert({&r[Aoi], &r[Instance], &none}).second && r[Index].isEmpty())
                props.insert(keyText(r[Aoi], r[Instance]));
        } else if (r[Member] == (*runStart)[Member] && r[Index].isEmpty()) {
            // Two blocks that touch form one run: with the members A, B, A, B the third row meets
            // A again and marks the instance.
            props.insert(keyText(r[Aoi], r[Instance]));
        }
    }
    seen.clear();
    for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
        const InstanceTagRow &r = sim.AOIInstanceTags[i];
        if (r[instfield::Aoi].isEmpty())
            continue;
        // Looks at the named rows only. The same path twice under one instance means a second
        // block, unless the row has a block number already.
        if (!seen.insert({&r[instfield::Aoi], &r[instfield::Instance], &r[instfield::Path]}).second
            && r[instfield::Block].isEmpty())
            tags.insert(keyText(r[instfield::Aoi], r[instfield::Instance]));
    }
    for (const QString &key : props) {
        const QStringList parts = key.split(kSep);
        NumberNestedAOIProps(sim, parts[0], parts[1]);
    }
    for (const QString &key : tags) {
        const QStringList parts = key.split(kSep);
        NumberNestedAOIInstanceTags(sim, parts[0], parts[1]);
    }
}

// Texts that stand where an operand has yet to be given. They must not be looked up as tag names.
bool isPlaceholder(const QString &v) { return v == u"?" || v == u"??" || v == u"{...}"; }

// An InOut parameter bound to a tag makes the parameter's name an alias of
// that tag, so operands inside the instruction's routine reach it. Only a
// value that names an existing tag binds, and never over a tag of the
// parameter's name.
void registerBindings(Simulator &sim, RebuildReport &report)
{
    // Remembers each answer for the length of this pass, as many instances are often bound to the
    // same few tags. A lookup that fails is kept as not found, so it neither binds a parameter nor
    // refuses one.
    QHash<QString, bool> exists;
    auto tagExists = [&](const QString &name) {
        const auto it = exists.constFind(name);
        if (it != exists.constEnd())
            return *it;
        const ExistsAnswer answer = TagExists(sim.conn, sim.AOIInstanceTags, name);
        const bool found = answer.status.ok && answer.exists;
        exists.insert(name, found);
        return found;
    };
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        PropRow &r = sim.AOIProps[i];
        const QString &member = r[Member];
        if (r[Usage] != u"InOut" || member.isEmpty() || r[Value].isEmpty() || isPlaceholder(member)
            || isPlaceholder(r[Value]) || platform::text::IsNumeric(r[Value]))
            continue;
        QString target = r[Value];
        // Everything from this mark on is cut off before the lookup: Tank1(C)5 is looked up as
        // Tank1.
        const qsizetype mark = target.indexOf(QStringLiteral("(C)"));
        if (mark >= 0)
            target = target.left(mark);
        target = target.trimmed();
        if (target.isEmpty() || !tagExists(target))
            continue;
        // The existing tag keeps its name and the record keeps its value. Many instances can share
        // the parameter, so its name is reported once.
        if (tagExists(member)) {
            if (!report.aliasesRefused.contains(member))
                report.aliasesRefused << member;
            continue;
        }
        // The record is changed to the bare tag name only here, once both checks have passed.
        r[Value] = target;
        QString alias = target;
        SetSymbol(sim.Tags.Symbols, alias, member);
    }
}

} // namespace

// The steps depend on their order: numbering and bindings read the simulator's tables, which hold
// the new records only after merge(). The report returns the refused names, and showing them is
// left to tellRefusedAliases.
RebuildReport AddAOIProps(Simulator &sim)
{
    RebuildReport report;
    Rebuild rebuild(sim);
    rebuild.build();
    rebuild.merge();
    numberRepeatedBlocks(sim);
    registerBindings(sim, report);
    // The calls' InOut arguments, which no staged row carries.
    BindInOutArguments(sim);
    // The calls' boxes show the instances' own values, not the defaults the
    // rung texts were given.
    (void)ShowRecordValuesOnCalls(sim);
    return report;
}

void tellRefusedAliases(Simulator &sim, const RebuildReport &report, bool projectRead)
{
    if (projectRead)
        sim.AOIAliasesRefusedTold.clear();
    // Only names not shown before: with A and B refused and A told earlier, the box lists B alone.
    // Reading a project clears the memory, so its names are told afresh.
    QStringList fresh;
    for (const QString &name : report.aliasesRefused) {
        if (!sim.AOIAliasesRefusedTold.contains(name))
            fresh << name;
    }
    if (fresh.isEmpty())
        return;
    sim.AOIAliasesRefusedTold << fresh;
    platform::MsgBox(QStringLiteral("These InOut parameters were not made aliases of the tags bound to them, "
                                    "since tags of the same names exist:\n")
                         + fresh.join(u'\n'),
                     platform::MsgButtons::OK, platform::MsgIcon::Information);
}

// Overwrites the subscript of every row the instance owns, counting blocks from 1: the members A,
// B, A, B get [1], [1], [2], [2]. A row of another owner ends the run, so the next own row opens a
// new block even if its member has not been seen.
void NumberNestedAOIProps(Simulator &sim, const QString &aoi, const QString &instance)
{
    const InstanceKey key{aoi, instance};
    PropTable &props = sim.AOIProps;
    int block = 0;
    QSet<QString> members;
    bool inRun = false;
    for (std::size_t i = 1; i < props.size(); ++i) {
        PropRow &r = props[i];
        if (!key.owns(r)) {
            inRun = false;
            continue;
        }
        // A block is the instance's own run; a member met again opens the next.
        if (!inRun || members.contains(r[Member])) {
            ++block;
            members.clear();
        }
        inRun = true;
        members.insert(r[Member]);
        r[Index] = u'[' + QString::number(block) + u']';
    }
}

// Counts blocks as NumberNestedAOIProps does, but by the paths of the named rows; the rows without
// names take the number of the named row above them. The number goes into the Block field, so the
// subscripts of array elements are preserved.
void NumberNestedAOIInstanceTags(Simulator &sim, const QString &aoi, const QString &instance)
{
    const InstanceKey key{aoi, instance};
    InstanceTagTable &tags = sim.AOIInstanceTags;
    int block = 0;
    QSet<QString> paths;
    bool inRun = false, inBlock = false;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        InstanceTagRow &r = tags[i];
        if (!r[instfield::Aoi].isEmpty()) {
            inBlock = key.ownsBlock(r);
            if (!inBlock) {
                inRun = false;
                continue;
            }
            if (!inRun || paths.contains(r[instfield::Path])) {
                ++block;
                paths.clear();
            }
            inRun = true;
            paths.insert(r[instfield::Path]);
        }
        // Empty rows stay empty, as merge() recognises an unused table by its empty last row.
        if (inBlock && inRun && !std::all_of(r.begin(), r.end(), [](const QString &f) { return f.isEmpty(); }))
            r[instfield::Block] = u'[' + QString::number(block) + u']';
    }
}

} // namespace varnholt::aoi
