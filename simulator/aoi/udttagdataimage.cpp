/*
 * Turns the loaded records of a tag into raw bytes by handing ImageBuilder a table of rows and a
 * tree of nodes that point into it. HandleUDTTag starts at the first record and goes by that
 * record's type, while the single writers start at a chosen record and impose a fixed type.
 * CalcBytesInstance loads the records from the database, leaves a text copy of them with the
 * caller if asked, and then images them. Failures travel as text in the result's error.
 */
#include "simulator/aoi/udttagdata.h"

#include "simulator/aoi/blocknav.h"

namespace varnholt::aoi {

namespace {

// The records as rows of the AOITags layout (row 0 empty, record k at row
// k + 1) and as the tree the image builder walks: each record's children
// are the records after it one level deeper, up to the next record at its
// own depth or above.
class RecordTree {
public:
    // The table takes all the records even when first is not 0, because a node's row number counts
    // from the start of the list. If first lies past the end, the root keeps its default state.
    explicit RecordTree(const UDTTagData &data, std::size_t first = 0) : m_table(data.records.size() + 1)
    {
        for (std::size_t k = 0; k < data.records.size(); ++k) {
            const UDTTagRecord &r = data.records[k];
            AOITagRow &row = m_table[k + 1];
            row[tagfield::Name] = r.name;
            row[tagfield::DataType] = r.type;
            row[tagfield::Dimensions] = r.dims;
            row[tagfield::Radix] = r.style;
            row[tagfield::Value] = r.value;
            row[tagfield::Index] = r.subscript;
        }
        if (first < data.records.size()) {
            std::size_t k = first;
            m_root = node(data, k);
        }
    }

    const TextTable<15> &table() const { return m_table; }
    const StoredNode &root() const { return m_root; }

private:
    // The node of record k and everything beneath it; k moves past them.
    static StoredNode node(const UDTTagData &data, std::size_t &k)
    {
        const UDTTagRecord &r = data.records[k];
        StoredNode n;
        n.row = k + 1;
        n.type = r.type;
        n.dims = hasStoredDimensions(r.dims) ? r.dims.trimmed() : QString();
        // An element record such as Arr[3] with the subscript [3] is identified by its index and
        // leaves the name empty. Both signs are needed; a record with only one of them goes by its
        // name.
        if (!r.subscript.isEmpty() && r.name.contains(u'['))
            n.index = normalisedIndex(r.subscript);
        else
            n.name = r.name;
        const int depth = r.depth;
        ++k;
        // The recursive call moves k past a whole subtree, so this loop meets direct children
        // only. Depths 0, 1, 2, 1 give a root at row 1 with children at rows 2 and 4, and row 3
        // lies beneath row 2.
        while (k < data.records.size() && data.records[k].depth > depth)
            n.children.push_back(node(data, k));
        return n;
    }

    TextTable<15> m_table;
    StoredNode m_root;
};

// Images the subtree at record p as the given type, whatever type the record itself names. An
// index past the end gives an error, but an array writer on a record without dimensions gives an
// empty result with no error.
ImageResult writerAt(const TypeTables &types, const UDTTagData &data, std::size_t p, QStringView type, bool array)
{
    if (p >= data.records.size())
        return {{}, QStringLiteral("record %1 is no record of the tag").arg(p)};
    const UDTTagRecord &r = data.records[p];
    if (array && !hasStoredDimensions(r.dims))
        return {}; // no elements, no bytes
    const RecordTree tree(data, p);
    StoredNode root = tree.root();
    root.type = type.toString();
    // With the dimensions cleared the root stands for one value, even where the record carries an
    // element count.
    if (!array)
        root.dims.clear();
    return ImageBuilder(types).valueOfTree(tree.table(), root, r.name);
}

} // namespace

ImageResult HandleUDTTag(const TypeTables &types, const UDTTagData &data)
{
    // A load error becomes the image's error, whereas an empty record list gives an empty result
    // without one. CalcBytesInstance tests for the empty list itself so that it can name a reason.
    if (!data.ok())
        return {{}, data.error};
    if (data.records.empty())
        return {};
    const RecordTree tree(data);
    StoredNode root = tree.root();
    // The tag is imaged by its type; its own name is no member name.
    root.name.clear();
    root.index.clear();
    return ImageBuilder(types).valueOfTree(tree.table(), root, QString());
}

// The empty u literal joined to Type makes the whole literal UTF-16, which converts to the
// QStringView that writerAt takes.
#define VARNHOLT_TAG_WRITER(Name, Type, Array)                                                                      \
    ImageResult Image##Name##Tag(const TypeTables &types, const UDTTagData &data, std::size_t p)                    \
    {                                                                                                                \
        return writerAt(types, data, p, u"" Type, Array);                                                            \
    }

VARNHOLT_TAG_WRITER(Timer, "TIMER", false)
VARNHOLT_TAG_WRITER(Counter, "COUNTER", false)
VARNHOLT_TAG_WRITER(Control, "CONTROL", false)
VARNHOLT_TAG_WRITER(TimerArray, "TIMER", true)
VARNHOLT_TAG_WRITER(CounterArray, "COUNTER", true)
VARNHOLT_TAG_WRITER(ControlArray, "CONTROL", true)
VARNHOLT_TAG_WRITER(BoolArray, "BOOL", true)
VARNHOLT_TAG_WRITER(SintArray, "SINT", true)
VARNHOLT_TAG_WRITER(IntArray, "INT", true)
VARNHOLT_TAG_WRITER(DintArray, "DINT", true)
VARNHOLT_TAG_WRITER(RealArray, "REAL", true)

#undef VARNHOLT_TAG_WRITER

TextTable<14> udtTagDataRows(const UDTTagData &data)
{
    namespace f = udttagfield;
    TextTable<14> rows;
    // One row more than there are records, for the closing empty row: 2 records give 3 rows.
    rows.reserve(data.records.size() + 1);
    for (const UDTTagRecord &r : data.records) {
        TextRow<14> &row = rows.emplace_back();
        row[f::Depth] = QString::number(r.depth);
        row[f::Name] = r.name;
        row[f::Dims] = r.dims;
        row[f::DataType] = r.type;
        row[f::Style] = r.style;
        row[f::Subscript] = r.subscript;
        row[f::Value] = r.value;
        row[f::ForceMask] = r.forceMask;
        row[f::Description] = r.description;
        row[f::Scope] = r.scope;
        row[f::Marker] = r.marker;
    }
    rows.emplace_back();
    return rows;
}

UDTInstanceImage CalcBytesInstance(platform::db::Database &db, const TypeTables &types, const QString &scope,
                                   const QString &type, const QString &tagText, ImagedRows *kept)
{
    UDTInstanceImage out;
    out.tagData = LoadTagFromDB(db, types, tagText, type, scope);
    // Done before the error check, so a failed load also replaces the rows kept from an earlier
    // image.
    if (kept)
        kept->UDTTagData = udtTagDataRows(out.tagData);
    if (!out.tagData.ok()) {
        out.image.error = out.tagData.error;
        return out;
    }
    // A load that produced no record (the table's end record alone) has
    // nothing to image.
    if (out.tagData.records.empty()) {
        out.image.error = QStringLiteral("'%1' is no data type of the project").arg(type);
        return out;
    }
    out.image = HandleUDTTag(types, out.tagData);
    return out;
}

} // namespace varnholt::aoi
