#include "simulator/aoi/aoiimage.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/tags/definition/rowlimit.h"
#include "simulator/tags/typetables/udtreader.h"

#include <algorithm>
#include <bit>

namespace varnholt::aoi {

namespace {


bool isBoolType(QStringView type) { return type == u"BOOL" || type == u"BIT"; }

// Records keep a tag's name as its tag row does, and every caller names the
// tag by that row: the text is matched exactly.
QString tagKey(const QString &aoi, const QString &tagText) { return aoi + u'\n' + tagText; }

QString joinedWhere(const QString &where, const QString &step)
{
    if (where.isEmpty())
        return step;
    return step.startsWith(u'[') ? where + step : where + u'.' + step;
}

void splitType(const QString &text, QString &type, QString &dims)
{
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        type = text.trimmed();
        return;
    }
    type = text.left(open).trimmed();
    const qsizetype close = text.indexOf(u']', open + 1);
    dims = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

// The element count of a dimension text: the product of its parts, each a
// whole number from 1 to the largest dimension; none otherwise or beyond
// the rows a tag may have.
std::optional<std::size_t> elementCount(const QString &dims)
{
    const std::vector<QString> parts = dimensionParts(dims);
    if (parts.empty() || parts.size() > 3)
        return std::nullopt;
    std::size_t n = 1;
    for (const QString &part : parts) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok || v < 1 || v > kMaxMemberDimension)
            return std::nullopt;
        n *= std::size_t(v);
        if (n > std::size_t(kTagRowLimit))
            return std::nullopt;
    }
    return n;
}

void appendWord(std::vector<std::uint8_t> &out, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t((word >> (8 * i)) & 0xFF));
}

} // namespace

bool namesBoundTag(const QString &recordValue)
{
    const QString text = recordValue.trimmed();
    if (text.isEmpty() || !(text.front().isLetter() || text.front() == u'_'))
        return false;
    // Tag names begin with a letter or "_"; no number form does.
    return !boolBit(text).has_value();
}

// --- InstanceRecords --------------------------------------------------------

InstanceRecords::InstanceRecords(const TextTable<23> &AOIProps, const TextTable<15> &AOIInstanceTags)
    : props(AOIProps), tags(AOIInstanceTags)
{
    for (std::size_t i = 1; i < props.size(); ++i)
        if (!props[i][propfield::Aoi].isEmpty())
            m_index[tagKey(props[i][propfield::Aoi], props[i][propfield::Instance])].parameters.push_back(i);
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (!tags[i][tagfield::Owner].isEmpty())
            m_index[tagKey(tags[i][tagfield::Owner], tags[i][instfield::Instance])].localTags.push_back(i);
}

const InstanceRecords::Rows *InstanceRecords::of(const QString &aoi, const QString &tagText) const
{
    const auto it = m_index.constFind(tagKey(aoi, tagText));
    return it == m_index.constEnd() ? nullptr : &*it;
}

// --- The builder --------------------------------------------------------------

struct ImageBuilder::Context {
    std::vector<std::uint8_t> &out;
    QSet<QString> inProgress; // data types and instructions being imaged: one met again is a cycle
    QString error;
    // A definition's default image: an instruction-typed value in it is
    // that instruction's own default image, whatever rows it has.
    bool instructionsFromDefaults = false;
    // A member was met whose bytes the image leaves out, so the image's
    // length is no size of the data.
    bool sizeUndetermined = false;
    // Where the values taken from the rows of placesTable lie, by the row
    // origin gives for each (0 for a row of no record); none kept without
    // places.
    ValuePlaces *places = nullptr;
    const TextTable<15> *placesTable = nullptr;
    const std::vector<std::size_t> *origin = nullptr;

    void place(const TextTable<15> *table, std::size_t row, ValuePlace at)
    {
        if (!places || !table || table != placesTable || row >= origin->size() || (*origin)[row] == 0)
            return;
        places->emplace_back((*origin)[row], at);
    }

    bool fail(const QString &where, const QString &why)
    {
        if (error.isEmpty())
            error = where.isEmpty() ? why : QStringLiteral("%1: %2").arg(where, why);
        return false;
    }
};

namespace {

bool isSmall(QStringView type) { return type == u"SINT" || type == u"INT" || isBoolType(type); }

// A SINT, INT or BOOL value into the open word; from is the row of table
// the value was read from.
bool packSmall(ImageBuilder::Context &ctx, WordPacker &packer, const QString &type, const QString &v,
               const QString &where, const TextTable<15> *table = nullptr, std::size_t from = 0)
{
    if (isBoolType(type)) {
        const std::optional<bool> bit = boolBit(v);
        if (!bit)
            return ctx.fail(where, QStringLiteral("'%1' is no BOOL value").arg(v));
        packer.boolMember(*bit);
        ctx.place(table, from, {packer.lastOffset(), packer.lastBit(), 0, false});
        return true;
    }
    const int width = type == u"SINT" ? 1 : 2;
    const std::optional<std::uint32_t> p = integerPattern(v, width);
    if (!p)
        return ctx.fail(where, QStringLiteral("'%1' is no %2 value").arg(v, type));
    if (width == 1)
        packer.sint(std::uint8_t(*p));
    else
        packer.intValue(std::uint16_t(*p));
    ctx.place(table, from, {packer.lastOffset(), -1, width, false});
    return true;
}

// The word of a DINT or REAL value text; nullopt for a text that is none.
std::optional<std::uint32_t> wordOf(const QString &type, const QString &v)
{
    if (type == u"DINT")
        return integerPattern(v, 4);
    const std::optional<float> f = realValue(v);
    return f ? std::optional(std::bit_cast<std::uint32_t>(*f)) : std::nullopt;
}

bool failedWord(ImageBuilder::Context &ctx, const QString &type, const QString &v, const QString &where)
{
    return ctx.fail(where, type == u"DINT" ? QStringLiteral("'%1' is no DINT value").arg(v)
                                           : QStringLiteral("'%1' is beyond the range of a REAL").arg(v));
}

// A DINT or REAL value as its word; from is the row of table the value was
// read from.
bool appendWordValue(ImageBuilder::Context &ctx, const QString &type, const QString &v, const QString &where,
                     const TextTable<15> *table = nullptr, std::size_t from = 0)
{
    const std::optional<std::uint32_t> word = wordOf(type, v);
    if (!word)
        return failedWord(ctx, type, v, where);
    ctx.place(table, from, {ctx.out.size(), -1, 4, type == u"REAL"});
    appendWord(ctx.out, *word);
    return true;
}

} // namespace

// Where the values of one instruction's members come from.
class ImageBuilder::Values {
public:
    virtual ~Values() = default;
    // The value text of a parameter (or single BOOL local tag) of the layout.
    virtual QString scalar(const LayoutEntry &m) = 0;
    // The row scalar read, and its table; no table for a value of no row
    // of the tables an image names places in.
    [[nodiscard]] virtual std::pair<const TextTable<15> *, std::size_t> scalarRow(const LayoutEntry &)
    {
        return {nullptr, 0};
    }
    // The rows of a local tag: its tree and the table it lies in; a null
    // node when it has none (its type's default then).
    virtual const StoredNode *localTag(const LayoutEntry &m, const TextTable<15> *&table) = 0;
    // Whether a parameter of a structured type takes bytes. In the layout of
    // a definition it takes none and only closes the open word; in an
    // instance one of an instruction type is that instruction's default
    // image, and one of any other type takes none and leaves the size
    // undetermined.
    virtual bool imagesStructuredParameters() const { return false; }
};

// The definition's own rows: the defaults.
class ImageBuilder::DefinitionValues : public ImageBuilder::Values {
public:
    DefinitionValues(const TypeTables &tables, DefinitionSource source) : m_tables(tables), m_source(source) {}

    QString scalar(const LayoutEntry &m) override
    {
        if (m.parameter)
            return (m_source == DefinitionSource::Import ? m_tables.AOIImpPars
                                                         : m_tables.AOIPars)[m.row][parfield::Value];
        return tagTable()[m.row][tagfield::Value];
    }

    const StoredNode *localTag(const LayoutEntry &m, const TextTable<15> *&table) override
    {
        table = &tagTable();
        m_blocks.push_back(
            std::make_unique<LocalTagBlock>(LocalTagBlock::at(m_tables, tagTable(), m.row, typeText(m))));
        return &m_blocks.back()->root();
    }

    static QString typeText(const LayoutEntry &m) { return m.dims.isEmpty() ? m.type : m.type + u'[' + m.dims + u']'; }

private:
    const AOITagTable &tagTable() const
    {
        return m_source == DefinitionSource::Import ? m_tables.AOIImpTags : m_tables.AOITags;
    }

    const TypeTables &m_tables;
    DefinitionSource m_source;
    std::vector<std::unique_ptr<LocalTagBlock>> m_blocks;
};

// One instance's records; a member without a record takes the default.
class ImageBuilder::InstanceValues : public ImageBuilder::Values {
public:
    InstanceValues(const TypeTables &tables, DefinitionSource source, const InstanceRecords &records,
                   const InstanceRecords::Rows &rows, const ArgumentValue &argumentValue)
        : m_defaults(tables, source), m_tables(tables), m_records(records), m_rows(rows.parameters),
          m_argumentValue(argumentValue)
    {
        // The parameters lie one level below the instance's own row; the
        // members of a structure parameter deeper still are no parameters.
        const int base = m_rows.empty() || !records.props[m_rows.front()][propfield::Member].isEmpty()
                             ? 0
                             : std::max(depthAt(0), 0);
        for (std::size_t k = 0; k < m_rows.size(); ++k)
            if (depthAt(k) <= base + 1)
                m_parameters.try_emplace(records.props[m_rows[k]][propfield::Member], k);
        // The records name every row by its path below the tag ("V1.Tmr",
        // "V1.Tmr.PRE", "V1.Counts[0]"), the layout and the member walk by
        // the local tag's and the member's own names ("Tmr", "PRE"): each
        // local tag's block is read from a copy named as the definition
        // names its rows. The blocks' rows are counted first: a local
        // array's block is a row per element, copied once.
        std::size_t count = 2;
        for (std::size_t r : rows.localTags)
            for (std::size_t i = r; i < records.tags.size() && (i == r || records.tags[i][tagfield::Owner].isEmpty());
                 ++i)
                ++count;
        m_ownTags.reserve(count);
        m_origin.reserve(count);
        m_ownTags.resize(1);
        m_origin.resize(1, 0);
        for (std::size_t r : rows.localTags) {
            const QString prefix = records.tags[r][instfield::Instance] + u'.';
            const std::size_t own = m_ownTags.size();
            for (std::size_t i = r; i < records.tags.size(); ++i) {
                if (i != r && !records.tags[i][tagfield::Owner].isEmpty())
                    break;
                AOITagRow row = records.tags[i];
                QString &name = row[tagfield::Name];
                if (i == r) {
                    if (name.startsWith(prefix, Qt::CaseInsensitive))
                        name = name.mid(prefix.size());
                } else {
                    name = name.mid(name.lastIndexOf(u'.') + 1);
                }
                m_ownTags.push_back(std::move(row));
                m_origin.push_back(i);
            }
            m_localTags.try_emplace(m_ownTags[own][tagfield::Name], own);
        }
        m_ownTags.push_back(AOITagRow{});
        m_origin.push_back(0);
    }

    // The copy of the records the local tags are read from, and the record
    // row of each of its rows (0 for none).
    [[nodiscard]] const TextTable<15> &ownTags() const { return m_ownTags; }
    [[nodiscard]] const std::vector<std::size_t> &origin() const { return m_origin; }

    std::pair<const TextTable<15> *, std::size_t> scalarRow(const LayoutEntry &m) override
    {
        if (m.parameter)
            return {nullptr, 0};
        const auto it = m_localTags.find(m.name);
        return it == m_localTags.end() ? std::pair<const TextTable<15> *, std::size_t>{nullptr, 0}
                                       : std::pair<const TextTable<15> *, std::size_t>{&m_ownTags, it->second};
    }

    QString scalar(const LayoutEntry &m) override
    {
        if (m.parameter) {
            const auto it = m_parameters.find(m.name);
            if (it == m_parameters.end())
                return m_defaults.scalar(m);
            const QString &held = m_records.props[m_rows[it->second]][propfield::Value];
            if (!namesBoundTag(held))
                return held;
            return m_argumentValue ? m_argumentValue(held) : QStringLiteral("0");
        }
        const auto it = m_localTags.find(m.name);
        return it == m_localTags.end() ? m_defaults.scalar(m) : m_ownTags[it->second][tagfield::Value];
    }

    const StoredNode *localTag(const LayoutEntry &m, const TextTable<15> *&table) override
    {
        const auto it = m_localTags.find(m.name);
        if (it == m_localTags.end())
            return m_defaults.localTag(m, table);
        table = &m_ownTags;
        m_blocks.push_back(std::make_unique<LocalTagBlock>(
            LocalTagBlock::at(m_tables, m_ownTags, it->second, DefinitionValues::typeText(m))));
        return &m_blocks.back()->root();
    }

    bool imagesStructuredParameters() const override { return true; }

private:
    int depthAt(std::size_t k) const { return markerDepth(m_records.props[m_rows[k]][propfield::Depth]).value_or(-1); }

    DefinitionValues m_defaults;
    const TypeTables &m_tables;
    const InstanceRecords &m_records;
    std::vector<std::size_t> m_rows;                  // the instance's parameter records, table order
    const ArgumentValue &m_argumentValue;
    std::map<QString, std::size_t> m_parameters;      // name to its first place in m_rows
    TextTable<15> m_ownTags;                          // the instance's local-tag blocks, named as AOITags names them
    std::vector<std::size_t> m_origin;                // the record row of each row of m_ownTags
    std::map<QString, std::size_t> m_localTags;       // a local tag's name to its own row in m_ownTags
    std::vector<std::unique_ptr<LocalTagBlock>> m_blocks;
};

// An instruction-typed value inside another's rows: its parameters from its
// member rows, its local tags (which no member row holds) from its
// definition.
class ImageBuilder::NestedValues : public ImageBuilder::Values {
public:
    NestedValues(const TypeTables &tables, DefinitionSource source, const StoredNode *node, const TextTable<15> *table)
        : m_defaults(tables, source), m_node(node), m_table(table)
    {
    }

    QString scalar(const LayoutEntry &m) override
    {
        if (m.parameter && m_node && m_table)
            if (const StoredNode *member = m_node->member(m.name))
                return (*m_table)[member->row][tagfield::Value];
        return m_defaults.scalar(m);
    }

    std::pair<const TextTable<15> *, std::size_t> scalarRow(const LayoutEntry &m) override
    {
        if (m.parameter && m_node && m_table)
            if (const StoredNode *member = m_node->member(m.name))
                return {m_table, member->row};
        return {nullptr, 0};
    }

    const StoredNode *localTag(const LayoutEntry &m, const TextTable<15> *&table) override
    {
        return m_defaults.localTag(m, table);
    }

private:
    DefinitionValues m_defaults;
    const StoredNode *m_node;
    const TextTable<15> *m_table;
};

ImageBuilder::ImageBuilder(const TypeTables &tables, DefinitionSource source) : m_tables(tables), m_source(source) {}

std::optional<DefinitionSource> ImageBuilder::aoiSource(const QString &type) const
{
    if (type.isEmpty())
        return std::nullopt;
    if (m_source == DefinitionSource::Import && !m_tables.AOIImpDefns.rowsOf(type).empty())
        return DefinitionSource::Import;
    if (IsAOI(m_tables, type))
        return DefinitionSource::Project;
    return std::nullopt;
}

const AOIDataLayout &ImageBuilder::layoutOf(const QString &aoi, DefinitionSource source)
{
    std::unique_ptr<AOIDataLayout> &slot = m_layouts[{int(source), aoi}];
    if (!slot)
        slot = std::make_unique<AOIDataLayout>(aoiDataLayout(m_tables, aoi, source));
    return *slot;
}

const std::optional<std::vector<StoredMember>> &ImageBuilder::membersOf(const QString &type)
{
    auto it = m_members.find(type);
    if (it == m_members.end())
        it = m_members.emplace(type, storedMembers(m_tables, type)).first;
    return it->second;
}

bool ImageBuilder::aoiImage(Context &ctx, const AOIDataLayout &layout, Values &values, bool localTagsOnly,
                            const QString &where)
{
    const QString &aoi = layout.aoi;
    if (ctx.inProgress.contains(aoi))
        return ctx.fail(where, QStringLiteral("the instruction %1 contains itself").arg(aoi));
    ctx.inProgress.insert(aoi);
    auto at = [&where](const LayoutEntry &m) { return joinedWhere(where, m.name); };

    if (!localTagsOnly && !layout.bools.empty()) {
        std::vector<std::uint32_t> words(layout.boolFieldBytes() / 4, 0);
        const std::size_t start = ctx.out.size();
        for (std::size_t j = 0; j < layout.bools.size(); ++j) {
            const LayoutEntry &m = layout.bools[j];
            const QString v = values.scalar(m);
            const std::optional<bool> bit = boolBit(v);
            if (!bit)
                return ctx.fail(at(m), QStringLiteral("'%1' is no BOOL value").arg(v));
            if (*bit)
                words[j / 32] |= std::uint32_t(1) << (j % 32);
            if (ctx.places) {
                const auto [table, row] = values.scalarRow(m);
                ctx.place(table, row, {start + j / 32 * 4 + j % 32 / 8, int(j % 8), 0, false});
            }
        }
        for (std::uint32_t w : words)
            appendWord(ctx.out, w);
    }

    if (!localTagsOnly) {
        WordPacker packer(ctx.out);
        for (const LayoutEntry &m : layout.parameters) {
            const QString v = values.scalar(m);
            const auto [from, fromRow] = ctx.places ? values.scalarRow(m)
                                                    : std::pair<const TextTable<15> *, std::size_t>{nullptr, 0};
            if (isSmall(m.type)) {
                if (!packSmall(ctx, packer, m.type, v, at(m), from, fromRow))
                    return false;
                continue;
            }
            packer.close();
            if (m.type.isEmpty())
                continue; // a parameter without a type holds nothing
            const bool word = m.type == u"DINT" || m.type == u"REAL";
            if (word) {
                if (!appendWordValue(ctx, m.type, v, at(m), from, fromRow))
                    return false;
                continue;
            }
            // The editor gives Input and Output parameters base types only;
            // one of any other type read from a file takes no space in the
            // definition's layout. An instance's data type parameter adds no
            // bytes either, and no size can be given for it; one of an
            // instruction type holds that instruction's default image.
            if (!values.imagesStructuredParameters())
                continue;
            if (UDTExists(m_tables, m.type) || !aoiSource(m.type)) {
                ctx.sizeUndetermined = true;
                continue;
            }
            if (!value(ctx, m.type, QString(), nullptr, nullptr, at(m)))
                return false;
        }
    }

    {
        WordPacker packer(ctx.out);
        for (const LayoutEntry &m : layout.localTags) {
            const TextTable<15> *table = nullptr;
            const StoredNode *node = values.localTag(m, table);
            if (m.dims.isEmpty() && isSmall(m.type)) {
                const QString v = node && table ? (*table)[node->row][tagfield::Value] : QString();
                if (!packSmall(ctx, packer, m.type, v, at(m), node ? table : nullptr, node ? node->row : 0))
                    return false;
                continue;
            }
            packer.close();
            if (m.type.isEmpty())
                continue; // a row without a type holds nothing
            if (!value(ctx, m.type, m.dims, node, table, at(m)))
                return false;
        }
    }
    ctx.inProgress.remove(aoi);
    return true;
}

bool ImageBuilder::value(Context &ctx, const QString &type, const QString &dims, const StoredNode *node,
                         const TextTable<15> *table, const QString &where)
{
    if (hasStoredDimensions(dims))
        return arrayValue(ctx, type, dims.trimmed(), node, table, where);
    const QString v = node && table ? (*table)[node->row][tagfield::Value] : QString();
    const TextTable<15> *from = node ? table : nullptr;
    const std::size_t fromRow = node ? node->row : 0;
    if (type == u"DINT" || type == u"REAL")
        return appendWordValue(ctx, type, v, where, from, fromRow);
    if (isSmall(type)) {
        // A small value imaged alone takes a word of its own.
        WordPacker packer(ctx.out);
        return packSmall(ctx, packer, type, v, where, from, fromRow);
    }
    if (!recordStatusMembers(type).empty()) {
        std::map<QString, QString> values;
        if (node && table)
            for (const StoredNode &m : node->children)
                values[m.name] = (*table)[m.row][tagfield::Value];
        for (QStringView dint : recordDintMembers(type)) {
            const QString d = values[dint.toString()];
            if (!integerPattern(d, 4))
                return ctx.fail(joinedWhere(where, dint.toString()), QStringLiteral("'%1' is no DINT value").arg(d));
        }
        const std::optional<QString> bytes = recordImageBytes(type, values);
        if (!bytes)
            return ctx.fail(where, QStringLiteral("its value is no %1").arg(type));
        if (ctx.places && node && table) {
            // The status word, bit 31 the first status member, then the two
            // DINTs.
            const std::size_t start = ctx.out.size();
            const std::vector<QStringView> status = recordStatusMembers(type);
            const std::array<QStringView, 2> dints = recordDintMembers(type);
            for (const StoredNode &m : node->children) {
                const auto s = std::find(status.begin(), status.end(), QStringView(m.name));
                if (s != status.end()) {
                    const std::size_t bit = 31 - std::size_t(s - status.begin());
                    ctx.place(table, m.row, {start + bit / 8, int(bit % 8), 0, false});
                } else if (m.name == dints[0] || m.name == dints[1]) {
                    ctx.place(table, m.row, {start + (m.name == dints[0] ? 4u : 8u), -1, 4, false});
                }
            }
        }
        for (const QString &b : bytes->split(u' '))
            ctx.out.push_back(std::uint8_t(b.toUInt(nullptr, 16)));
        return true;
    }
    if (type.contains(QStringLiteral("KM:"))) {
        ctx.out.insert(ctx.out.end(), 8, 0);
        return true;
    }
    if (const std::optional<DefinitionSource> source = aoiSource(type)) {
        NestedValues values(m_tables, *source, ctx.instructionsFromDefaults ? nullptr : node, table);
        return aoiImage(ctx, layoutOf(type, *source), values, false, where);
    }
    if (UDTExists(m_tables, type))
        return structure(ctx, type, node, table, where);
    return ctx.fail(where, QStringLiteral("'%1' is no data type or instruction of the project").arg(type));
}

bool ImageBuilder::arrayValue(Context &ctx, const QString &type, const QString &dims, const StoredNode *node,
                              const TextTable<15> *table, const QString &where)
{
    const std::optional<std::size_t> count = elementCount(dims);
    if (!count)
        return ctx.fail(where, QStringLiteral("'%1' is no size of an array").arg(dims));
    const std::size_t n = *count;
    // An array without element rows holds its type's defaults; one with
    // fewer rows than elements was cut short, and no image can say which.
    const std::vector<StoredNode> *elements = node && !node->children.empty() ? &node->children : nullptr;
    if (elements && elements->size() < n)
        return ctx.fail(where, QStringLiteral("its rows hold %1 of its %2 elements").arg(elements->size()).arg(n));
    auto valueOf = [&](std::size_t i) {
        return elements && table ? (*table)[(*elements)[i].row][tagfield::Value] : QString();
    };
    auto elementWhere = [&](std::size_t i) {
        return elements ? where + (*elements)[i].index : QStringLiteral("%1 element %2").arg(where).arg(i);
    };
    // Where element i's value comes from, for its place.
    const TextTable<15> *from = elements ? table : nullptr;
    auto rowOf = [&](std::size_t i) { return elements ? (*elements)[i].row : 0; };
    if (isBoolType(type)) {
        std::vector<std::uint32_t> words((n + 31) / 32, 0);
        const std::size_t start = ctx.out.size();
        for (std::size_t i = 0; i < n; ++i) {
            const QString v = valueOf(i);
            const std::optional<bool> bit = boolBit(v);
            if (!bit)
                return ctx.fail(elementWhere(i), QStringLiteral("'%1' is no BOOL value").arg(v));
            if (*bit)
                words[i / 32] |= std::uint32_t(1) << (i % 32);
            ctx.place(from, rowOf(i), {start + i / 32 * 4 + i % 32 / 8, int(i % 8), 0, false});
        }
        for (std::uint32_t w : words)
            appendWord(ctx.out, w);
        return true;
    }
    if (type == u"SINT" || type == u"INT") {
        const int width = type == u"SINT" ? 1 : 2;
        const std::size_t start = ctx.out.size();
        for (std::size_t i = 0; i < n; ++i) {
            const QString v = valueOf(i);
            const std::optional<std::uint32_t> p = integerPattern(v, width);
            if (!p)
                return ctx.fail(elementWhere(i), QStringLiteral("'%1' is no %2 value").arg(v, type));
            ctx.place(from, rowOf(i), {ctx.out.size(), -1, width, false});
            for (int b = 0; b < width; ++b)
                ctx.out.push_back(std::uint8_t((*p >> (8 * b)) & 0xFF));
        }
        while ((ctx.out.size() - start) % 4 != 0)
            ctx.out.push_back(0);
        return true;
    }
    if (type == u"DINT" || type == u"REAL") {
        // A word each; an array without element rows is all zero words.
        if (!elements) {
            ctx.out.insert(ctx.out.end(), n * 4, 0);
            return true;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const QString v = valueOf(i);
            const std::optional<std::uint32_t> word = wordOf(type, v);
            if (!word)
                return failedWord(ctx, type, v, elementWhere(i));
            ctx.place(from, rowOf(i), {ctx.out.size(), -1, 4, type == u"REAL"});
            appendWord(ctx.out, *word);
        }
        return true;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!value(ctx, type, QString(), elements ? &(*elements)[i] : nullptr, table, elementWhere(i)))
            return false;
    return true;
}

bool ImageBuilder::structure(Context &ctx, const QString &type, const StoredNode *node, const TextTable<15> *table,
                             const QString &where)
{
    if (ctx.inProgress.contains(type))
        return ctx.fail(where, QStringLiteral("the data type %1 contains itself").arg(type));
    const std::optional<std::vector<StoredMember>> &members = membersOf(type);
    if (!members)
        return ctx.fail(where, QStringLiteral("'%1' is no data type or instruction of the project").arg(type));
    ctx.inProgress.insert(type);
    WordPacker packer(ctx.out);
    for (const StoredMember &m : *members) {
        QString memberType;
        QString dims;
        splitType(m.type, memberType, dims);
        if (dims.isEmpty())
            dims = m.dims;
        const StoredNode *child = node ? node->member(m.name) : nullptr;
        const QString at = joinedWhere(where, m.name);
        const QString v = child && table ? (*table)[child->row][tagfield::Value] : QString();
        if (!hasStoredDimensions(dims) && isSmall(memberType)) {
            if (!packSmall(ctx, packer, memberType, v, at, child ? table : nullptr, child ? child->row : 0))
                return false;
            continue;
        }
        packer.close();
        if (!value(ctx, memberType, dims, child, table, at))
            return false;
    }
    packer.close();
    ctx.inProgress.remove(type);
    return true;
}

ImageResult ImageBuilder::definition(const QString &aoi)
{
    ImageResult result;
    Context ctx{result.bytes, {}, {}, true};
    DefinitionValues values(m_tables, m_source);
    if (!aoiImage(ctx, layoutOf(aoi, m_source), values, false, QString())) {
        result.bytes.clear();
        result.error = ctx.error;
    }
    return result;
}

ImageResult ImageBuilder::definitionLocalTags(const QString &aoi)
{
    ImageResult result;
    Context ctx{result.bytes, {}, {}, true};
    DefinitionValues values(m_tables, m_source);
    if (!aoiImage(ctx, layoutOf(aoi, m_source), values, true, QString())) {
        result.bytes.clear();
        result.error = ctx.error;
    }
    return result;
}

ImageResult ImageBuilder::valueAt(const TextTable<15> &table, std::size_t row, const QString &type)
{
    ImageResult result;
    if (row == 0 || row >= table.size()) {
        result.error = QStringLiteral("row %1 is no row of the table").arg(row);
        return result;
    }
    const LocalTagBlock block = LocalTagBlock::at(m_tables, table, row, type);
    const StoredNode &root = block.root();
    Context ctx{result.bytes, {}, {}, false};
    const QString where
        = table[row][tagfield::Name].isEmpty() ? table[row][aoitagfield::Index] : table[row][tagfield::Name];
    if (!value(ctx, root.type, root.dims, &root, &table, where)) {
        result.bytes.clear();
        result.error = ctx.error;
    }
    return result;
}

ImageResult ImageBuilder::valueOfTree(const TextTable<15> &table, const StoredNode &root, const QString &where)
{
    ImageResult result;
    Context ctx{result.bytes, {}, {}, false};
    if (!value(ctx, root.type, root.dims, &root, &table, where)) {
        result.bytes.clear();
        result.error = ctx.error;
    }
    return result;
}

std::optional<ImageResult> ImageBuilder::instance(const InstanceRecords &records, const QString &aoi,
                                                  const QString &tagText, const ArgumentValue &argumentValue,
                                                  ValuePlaces *places)
{
    const InstanceRecords::Rows *rows = records.of(aoi, tagText);
    if (!rows)
        return std::nullopt;
    ImageResult result;
    Context ctx{result.bytes, {}, {}, false};
    InstanceValues values(m_tables, m_source, records, *rows, argumentValue);
    if (places) {
        places->clear();
        ctx.places = places;
        ctx.placesTable = &values.ownTags();
        ctx.origin = &values.origin();
    }
    if (!aoiImage(ctx, layoutOf(aoi, m_source), values, false, QString())) {
        result.bytes.clear();
        result.error = ctx.error;
        if (places)
            places->clear();
    }
    result.sizeUndetermined = ctx.sizeUndetermined;
    return result;
}

// --- Entry points -------------------------------------------------------------

ImageResult CalcBytesAOI(const TypeTables &tables, const QString &aoi, DefinitionSource source)
{
    if (aoi.isEmpty())
        return {{}, QStringLiteral("no instruction is named")};
    return ImageBuilder(tables, source).definition(aoi);
}

ImageResult CalcBytesNestedAOI(const TypeTables &tables, const QString &aoi) { return CalcBytesAOI(tables, aoi); }
ImageResult CalcBytesNestedAOI2(const TypeTables &tables, const QString &aoi) { return CalcBytesAOI(tables, aoi); }

ImageResult CalcBytesAOILTImage(const TypeTables &tables, const QString &aoi)
{
    if (aoi.isEmpty())
        return {{}, QStringLiteral("no instruction is named")};
    return ImageBuilder(tables).definitionLocalTags(aoi);
}

ImageResult HandleUDT(const TypeTables &tables, std::size_t TopIndex)
{
    return ImageBuilder(tables).valueAt(tables.AOITags, TopIndex);
}

ImageResult HandleUDTLevel2(const TypeTables &tables, std::size_t TopIndex) { return HandleUDT(tables, TopIndex); }
ImageResult HandleUDTLevel3(const TypeTables &tables, std::size_t TopIndex) { return HandleUDT(tables, TopIndex); }

ImageResult HandleUDTInstance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row)
{
    return ImageBuilder(tables).valueAt(AOIInstanceTags, row);
}

std::optional<ImageResult> CalcBytesInstance(const TypeTables &tables, const TextTable<23> &AOIProps,
                                             const TextTable<15> &AOIInstanceTags, const QString &type,
                                             const QString &tagText)
{
    const InstanceRecords records(AOIProps, AOIInstanceTags);
    return ImageBuilder(tables).instance(records, type, tagText);
}

namespace {

// The writers take the row's own dimensions with the writer's type.
ImageResult memberAt(const TypeTables &tables, const TextTable<15> &table, std::size_t row, const QString &type,
                     bool array)
{
    if (row == 0 || row >= table.size())
        return {{}, QStringLiteral("row %1 is no row of the table").arg(row)};
    QString typeText = type;
    if (array) {
        QString rowType;
        QString dims;
        splitType(table[row][tagfield::DataType], rowType, dims);
        if (dims.isEmpty())
            dims = table[row][tagfield::Dimensions];
        if (!hasStoredDimensions(dims))
            return {}; // no elements, no bytes
        typeText += u'[' + dims.trimmed() + u']';
    }
    return ImageBuilder(tables).valueAt(table, row, typeText);
}

} // namespace

#define VARNHOLT_MEMBER_WRITERS(Name, Type, Array)                                                                   \
    ImageResult Image##Name##LT(const TypeTables &tables, std::size_t row)                                          \
    {                                                                                                                \
        return memberAt(tables, tables.AOITags, row, QStringLiteral(Type), Array);                                   \
    }                                                                                                                \
    ImageResult Image##Name##Instance(const TypeTables &tables, const TextTable<15> &AOIInstanceTags, std::size_t row) \
    {                                                                                                                \
        return memberAt(tables, AOIInstanceTags, row, QStringLiteral(Type), Array);                                  \
    }

VARNHOLT_MEMBER_WRITERS(Timer, "TIMER", false)
VARNHOLT_MEMBER_WRITERS(Counter, "COUNTER", false)
VARNHOLT_MEMBER_WRITERS(Control, "CONTROL", false)
VARNHOLT_MEMBER_WRITERS(TimerArray, "TIMER", true)
VARNHOLT_MEMBER_WRITERS(CounterArray, "COUNTER", true)
VARNHOLT_MEMBER_WRITERS(ControlArray, "CONTROL", true)
VARNHOLT_MEMBER_WRITERS(BoolArray, "BOOL", true)
VARNHOLT_MEMBER_WRITERS(RealArray, "REAL", true)
VARNHOLT_MEMBER_WRITERS(SintArray, "SINT", true)
VARNHOLT_MEMBER_WRITERS(IntArray, "INT", true)
VARNHOLT_MEMBER_WRITERS(DintArray, "DINT", true)

#undef VARNHOLT_MEMBER_WRITERS

} // namespace varnholt::aoi
