#include "simulator/files/project/structuredtagwriter.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagwriterframe.h"
#include "simulator/files/project/savedimage.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "platform/text/numbertext.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace varnholt {

using platform::xml::Node;

namespace {

QString pathKey(QStringView path) { return canonicalTagPath(path).toCaseFolded(); }

bool isAtomic(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

QString radixOf(const QString &style, QStringView type)
{
    if (!style.isEmpty())
        return style;
    return type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
}

// The Value text of an atomic member or element as its row holds it (a
// text its type cannot hold as the file had it), but a REAL its style would
// round (tagwriter.h); no value is 0.
QString valueOf(const QString &value, const QString &style, QStringView type)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    const QString t = type.toString();
    if (isAtomic(type) && holdsAsWritten(value, t) && !styleKeepsValue(value, style, t))
        return valueInFileStyle(value, style, t);
    // An ASCII integer held as its number (an instance's member takes its
    // parameter's radix) is written as the literal the reader decodes.
    if (style == u"ASCII" && (t == u"SINT" || t == u"INT" || t == u"DINT") && holdsAsWritten(value, t)
        && platform::text::readPlainNumber(value))
        return valueInFileStyle(value, style, t);
    return value;
}

// The values of a data type's members in their styles, as the tag database
// holds every value it reads (a row without a value, or a member the type
// gives its default, holds 0 in its style), so the file a save writes is the
// file the next save writes; a text its type cannot hold stays as it is.
void valuesInStyle(std::vector<InstanceRow> &rows)
{
    for (InstanceRow &row : rows) {
        if (!isAtomic(row.dataType))
            continue;
        const QString value = row.value.isEmpty() ? u"0"_qs : row.value;
        if (holdsAsWritten(value, row.dataType))
            row.value = valueInFileStyle(value, radixOf(row.style, row.dataType), row.dataType);
    }
}

// A copy of records whose atomic values their types cannot hold (kept
// from the file as it stands) carry the value they run as instead, for the
// image; nothing when every value is one of its type.
template <class Rows, class Value, class Type>
std::optional<Rows> runningValues(const Rows &rows, Value value, Type type)
{
    std::optional<Rows> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString &v = value(rows[i]);
        const QString t = type(rows[i]);
        if (v.isEmpty() || !isAtomic(t) || holdsAsWritten(v, t))
            continue;
        if (!out)
            out.emplace(rows);
        const QString runs = valueInType(v, t);
        value((*out)[i]) = runs.isEmpty() ? QStringLiteral("0") : runs;
    }
    return out;
}

// "INT[3]" gives "INT" and "3"; a type without brackets no dimensions.
std::pair<QString, QString> splitArrayType(const QString &type)
{
    const qsizetype open = type.indexOf(u'[');
    if (open < 0)
        return {type, QString()};
    const qsizetype close = type.indexOf(u']', open);
    QString dims = type.mid(open + 1, close < 0 ? -1 : close - open - 1);
    dims.remove(u' ');
    return {type.left(open), dims};
}

void writeValueMember(XmlBuilder &out, Node parent, const QString &name, const InstanceRow &row)
{
    if (SavedImage *image = out.image())
        image->value(row.path, row.dataType, row.value);
    Node member = out.element(parent, u"DataValueMember"_qs, {{u"Name"_qs, name}, {u"DataType"_qs, row.dataType}});
    // A BOOL member carries no radix in the file.
    if (row.dataType != u"BOOL")
        out.attribute(member, u"Radix"_qs, radixOf(row.style, row.dataType));
    out.attribute(member, u"Value"_qs, valueOf(row.value, radixOf(row.style, row.dataType), row.dataType));
}

void writeArrayMember(XmlBuilder &out, Node parent, const QString &name, const InstanceRow &row, const MemberTree &tree)
{
    const auto [base, dims] = splitArrayType(row.dataType);
    const std::vector<const InstanceRow *> elements = tree.childrenOf(row.path);
    Node array = out.element(parent, u"ArrayMember"_qs,
                             {{u"Name"_qs, name}, {u"DataType"_qs, base}, {u"Dimensions"_qs, dims}});
    const bool atomic = isAtomic(base);
    const QString radix = radixOf(elements.empty() ? QString() : elements.front()->style, base);
    if (atomic)
        out.attribute(array, u"Radix"_qs, radix);
    for (const InstanceRow *e : elements) {
        if (e->path.size() <= row.path.size() || e->path[row.path.size()] != u'[')
            continue;
        out.crlf(array);
        Node element = out.element(array, u"Element"_qs, {{u"Index"_qs, e->path.mid(row.path.size())}});
        if (atomic) {
            out.attribute(element, u"Value"_qs, valueOf(e->value, radix, base));
            if (SavedImage *image = out.image())
                image->value(e->path, base, e->value);
            continue;
        }
        out.crlf(element);
        writeMemberTree(out, out.element(element, u"Structure"_qs, {{u"DataType"_qs, base}}), tree, e->path);
        out.crlf(element);
    }
    out.crlf(array);
}

} // namespace

std::optional<TypeTables> runningTypeTables(const TypeTables &types)
{
    const std::optional<AOIParTable> pars = runningValues(
        types.AOIPars, [](auto &r) -> auto & { return r[parfield::Value]; },
        [](const auto &r) { return r[parfield::Usage] == u"InOut" ? QString() : r[parfield::DataType]; });
    // An element row carries no type: it takes the last type above it.
    QString carried;
    const std::optional<AOITagTable> tags = runningValues(
        types.AOITags, [](auto &r) -> auto & { return r[aoitagfield::Value]; },
        [&carried](const auto &r) {
            if (!r[aoitagfield::Owner].isEmpty() || !r[aoitagfield::DataType].isEmpty())
                carried = r[aoitagfield::DataType];
            return carried;
        });
    if (!pars && !tags)
        return std::nullopt;
    std::optional<TypeTables> out(types);
    if (pars)
        out->AOIPars = *pars;
    if (tags)
        out->AOITags = *tags;
    return out;
}

std::vector<InstanceRow> instanceRowsOf(const aoi::UDTTagData &data, const QString &path)
{
    std::vector<InstanceRow> out;
    if (data.records.empty())
        return out;
    // The path of the latest record of each depth: a record's parent is the
    // latest one a level up, as the records are depth first.
    std::vector<QString> at{path};
    for (std::size_t i = 1; i < data.records.size(); ++i) {
        const aoi::UDTTagRecord &rec = data.records[i];
        if (rec.depth < 1 || std::size_t(rec.depth) > at.size())
            continue;
        at.resize(std::size_t(rec.depth));
        const QString &parent = at.back();
        // An element record ("Arr[3]") follows its array's path by its
        // subscript, a member by a point and its name.
        const QString own = rec.subscript.isEmpty() ? parent + u'.' + rec.name : parent + rec.subscript;
        const QString type = rec.dims.isEmpty() ? rec.type : rec.type + u'[' + rec.dims + u']';
        out.push_back({rec.depth, own, parent, type, rec.style, rec.value, rec.description});
        at.push_back(own);
    }
    return out;
}

std::vector<InstanceRow> instanceRowsOf(const aoi::UDTParData &data, const QString &frontPart, const QString &path)
{
    namespace f = aoi::propfield;
    std::vector<InstanceRow> out;
    QHash<QString, std::size_t> byPath;
    // The path of the latest copied row of each level, the tag's at 0; the
    // member and local-tag rows of a structure follow it before the next
    // copied row.
    std::vector<QString> at{path};
    // The depth of the tag's (or element's) own row: an element's members
    // lie one marker deeper than a single tag's.
    int base = 0;
    for (const AOIParRow &row : data.rows) {
        const QString &name = row[f::Member];
        const QString &index = row[f::Index];
        const bool copied = !row[f::Instance].isEmpty();
        QString parent;
        QString own;
        int level = 0;
        if (copied) {
            const std::optional<int> depth = aoi::markerDepth(row[f::Depth]);
            // The tag's own row comes first; an element's carries its
            // subscript and no type, or the tag's type.
            if (name.isEmpty() && (out.empty() || index.isEmpty() || row[f::DataType] == frontPart)) {
                if (out.empty())
                    base = depth.value_or(0);
                continue;
            }
            level = depth ? std::max(*depth - base, 1) : 1;
            if (std::size_t(level) > at.size())
                continue; // no row above it
            at.resize(std::size_t(level));
            parent = at.back();
            own = name.isEmpty() ? parent + index : parent + u'.' + name;
            at.push_back(own);
        } else {
            if (name.isEmpty() || at.size() < 2)
                continue;
            // A local tag's member or element row names its path below the
            // structure ("Tmr.PRE", "Counts[0]").
            own = at.back() + u'.' + name;
            const qsizetype cut = std::max(own.lastIndexOf(u'.'), own.lastIndexOf(u'['));
            parent = own.left(cut);
            level = int(at.size()) + int(name.count(u'.') + name.count(u'['));
        }
        const QString &dims = row[f::Dimensions];
        const bool array = !dims.trimmed().isEmpty() && dims.trimmed() != u"0";
        const QString type = array ? row[f::DataType] + u'[' + dims.trimmed() + u']' : row[f::DataType];
        const QString key = canonicalTagPath(own).toCaseFolded();
        if (const auto it = byPath.constFind(key); it != byPath.constEnd()) {
            InstanceRow &earlier = out[*it];
            if (!row[f::Radix].isEmpty())
                earlier.style = row[f::Radix];
            earlier.value = row[f::Value];
            continue;
        }
        byPath.insert(key, out.size());
        out.push_back({level, own, parent, type, row[f::Radix], row[f::Value], row[f::Description]});
    }
    return out;
}

namespace {

// The path of every record below the tag or element at path, by record
// (empty for the first record and for one that hangs below no record), as
// instanceRowsOf names them.
std::vector<QString> recordPaths(const aoi::UDTTagData &data, const QString &path)
{
    std::vector<QString> out(data.records.size());
    std::vector<QString> at{path};
    for (std::size_t i = 1; i < data.records.size(); ++i) {
        const aoi::UDTTagRecord &rec = data.records[i];
        if (rec.depth < 1 || std::size_t(rec.depth) > at.size())
            continue;
        at.resize(std::size_t(rec.depth));
        const QString &parent = at.back();
        out[i] = pathKey(rec.subscript.isEmpty() ? parent + u'.' + rec.name : parent + rec.subscript);
        at.push_back(out[i]);
    }
    return out;
}

bool sameShape(const aoi::UDTTagRecord &a, const aoi::UDTTagRecord &b) { return a.type == b.type && a.dims == b.dims; }

} // namespace

std::optional<aoi::UDTTagData> conformedToType(const TypeTables &types, const aoi::UDTTagData &loaded,
                                               const QString &type, const QString &path)
{
    if (!loaded.hasData())
        return std::nullopt;
    const aoi::UDTTagData defaults = aoi::udtTagDataFromDefinitions(types, path, type);
    if (!defaults.hasData())
        return std::nullopt;
    const std::vector<QString> loadedPaths = recordPaths(loaded, path);
    const std::vector<QString> wantedPaths = recordPaths(defaults, path);
    QHash<QString, std::size_t> had; // path to its loaded record
    for (std::size_t i = 1; i < loadedPaths.size(); ++i)
        if (!loadedPaths[i].isEmpty())
            had.insert(loadedPaths[i], i);
    // The loaded records have the type's shape when each member of the type
    // is there with its type, and nothing else is.
    const auto members = std::count_if(wantedPaths.begin(), wantedPaths.end(), [](const QString &p) { return !p.isEmpty(); });
    bool same = had.size() == members;
    for (std::size_t i = 1; same && i < wantedPaths.size(); ++i) {
        if (wantedPaths[i].isEmpty())
            continue;
        const auto h = had.constFind(wantedPaths[i]);
        same = h != had.constEnd() && sameShape(loaded.records[*h], defaults.records[i]);
    }
    if (same)
        return std::nullopt;
    aoi::UDTTagData out = defaults;
    out.records.front() = loaded.records.front();
    for (std::size_t i = 1; i < out.records.size(); ++i) {
        const auto h = had.constFind(wantedPaths[i]);
        if (wantedPaths[i].isEmpty() || h == had.constEnd())
            continue;
        const aoi::UDTTagRecord &was = loaded.records[*h];
        aoi::UDTTagRecord &rec = out.records[i];
        // A member of another type starts from its type's default.
        if (!sameShape(was, rec))
            continue;
        rec.value = was.value;
        rec.style = was.style;
        rec.forceMask = was.forceMask;
        if (!was.description.isEmpty())
            rec.description = was.description;
    }
    return out;
}

MemberTree::MemberTree(std::vector<InstanceRow> rows) : m_rows(std::move(rows))
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].path = canonicalTagPath(m_rows[i].path);
        m_children[pathKey(m_rows[i].parent)].push_back(i);
    }
}

std::vector<const InstanceRow *> MemberTree::childrenOf(const QString &path) const
{
    std::vector<const InstanceRow *> out;
    const auto it = m_children.constFind(pathKey(path));
    if (it != m_children.constEnd())
        for (std::size_t i : *it)
            out.push_back(&m_rows[i]);
    return out;
}

void writeMemberTree(XmlBuilder &out, Node container, const MemberTree &tree, const QString &path)
{
    const QString parent = canonicalTagPath(path);
    for (const InstanceRow *row : tree.childrenOf(parent)) {
        // Only named members; the element rows of an array are walked by
        // their ArrayMember.
        if (row->path.size() <= parent.size() + 1 || row->path[parent.size()] != u'.')
            continue;
        const QString name = row->path.mid(parent.size() + 1);
        out.crlf(container);
        if (!splitArrayType(row->dataType).second.isEmpty()) {
            writeArrayMember(out, container, name, *row, tree);
        } else if (isAtomic(row->dataType)) {
            writeValueMember(out, container, name, *row);
        } else {
            Node member = out.element(container, u"StructureMember"_qs,
                                      {{u"Name"_qs, name}, {u"DataType"_qs, row->dataType}});
            writeMemberTree(out, member, tree, row->path);
        }
    }
    out.crlf(container);
}

void InstanceImages::reset(const TypeTables *types, const TextTable<23> *AOIProps, const TextTable<15> *AOIInstanceTags,
                           ImagedRows *kept)
{
    m_kept = kept;
    m_loaded = false;
    m_scope.clear();
    m_error.clear();
    m_byTag.clear();
    m_records.reset();
    m_builder.reset();
    m_runningProps.reset();
    m_runningInstanceTags.reset();
    m_keptTexts.clear();
    m_types = types;
    m_props = AOIProps;
    m_instanceTags = AOIInstanceTags;
}

TagImage InstanceImages::image(const TagSource &src, const QString &type, const QString &path)
{
    if (!m_types || !m_props || !m_instanceTags)
        return {};
    if (!IsAOI(*m_types, type)) {
        // A tag of a data type: its rows in the tag database (or its type's
        // defaults when it has none), imaged by the same layout and packer.
        if (!UDTExists(*m_types, type))
            return {};
        const aoi::UDTInstanceImage built = aoi::CalcBytesInstance(src.db, *m_types, src.scope, type, path, m_kept);
        if (!built.tagData.hasData())
            return {std::nullopt, built.image.error, instanceRowsOf(built.tagData, path)};
        // Rows of a type edited since they were made are written as the
        // type is now, plain and decorated alike.
        std::optional<aoi::UDTTagData> conformed = conformedToType(*m_types, built.tagData, type, path);
        const aoi::UDTTagData &data = conformed ? *conformed : built.tagData;
        const std::optional<std::vector<aoi::UDTTagRecord>> running = runningValues(
            data.records, [](auto &r) -> auto & { return r.value; }, [](const auto &r) { return r.type; });
        aoi::ImageResult image = conformed ? aoi::HandleUDTTag(*m_types, data) : built.image;
        if (running) {
            aoi::UDTTagData runs = data;
            runs.records = *running;
            image = aoi::HandleUDTTag(*m_types, runs);
        }
        std::vector<InstanceRow> members = instanceRowsOf(data, path);
        valuesInStyle(members);
        if (!image.ok())
            return {std::nullopt, image.error, std::move(members)};
        return {image.bytes, {}, std::move(members)};
    }
    if (!m_records) {
        namespace f = aoi::propfield;
        // A record naming a tag is bound to it, and takes that tag's value.
        const auto heldType = [](const AOIParRow &r) {
            return r[f::Usage] == u"InOut" || aoi::namesBoundTag(r[f::Value]) ? QString() : r[f::DataType];
        };
        m_runningProps = runningValues(*m_props, [](auto &r) -> auto & { return r[f::Value]; }, heldType);
        if (m_runningProps)
            for (const AOIParRow &r : *m_props)
                if (const QString type = heldType(r);
                    isAtomic(type) && !r[f::Value].isEmpty() && !holdsAsWritten(r[f::Value], type))
                    m_keptTexts.insert(pathKey(r[f::Instance] + u'.' + r[f::Member]), r[f::Value]);
        // A local tag's rows after its own take its type.
        QString blockType;
        m_runningInstanceTags = runningValues(
            *m_instanceTags, [](auto &r) -> auto & { return r[aoi::instfield::Value]; },
            [&blockType](const auto &r) {
                if (!r[aoi::instfield::Aoi].isEmpty())
                    blockType = r[aoi::instfield::DataType];
                return r[aoi::instfield::DataType].isEmpty() ? blockType : r[aoi::instfield::DataType];
            });
        m_records.emplace(m_runningProps ? *m_runningProps : *m_props,
                          m_runningInstanceTags ? *m_runningInstanceTags : *m_instanceTags);
        m_builder.emplace(*m_types);
    }
    // A member's current value as the tag database holds it in the
    // writer's scope; a text its type cannot hold as the value it runs as.
    const aoi::ValueLookup lookUp = [&src](const QString &memberPath) {
        const TagRowHit hit = findTagRow(src.db, memberPath, src.scope);
        if (hit.found) {
            const QString value = hit.row[u"Value"];
            const QString type = hit.row[u"DataType"];
            if (!value.isEmpty() && isAtomic(type) && !holdsAsWritten(value, type)) {
                const QString runs = valueInType(value, type);
                return runs.isEmpty() ? QStringLiteral("0") : runs;
            }
        }
        const TagLookupContext ctx{&src.db, src.scope, src.scope, QString()};
        QString text = memberPath;
        return LookUpValInDB(ctx, text);
    };
    const std::optional<aoi::UDTInstanceImage> built =
        aoi::CalcBytesInstance(*m_builder, *m_records, *m_types, type, path, lookUp, m_kept);
    if (!built)
        return {};
    std::optional<std::vector<InstanceRow>> members;
    if (!built->parData.rows.empty()) {
        members = instanceRowsOf(built->parData, type, path);
        for (InstanceRow &m : *members)
            if (const auto kept = m_keptTexts.constFind(pathKey(m.path)); kept != m_keptTexts.cend())
                m.value = *kept;
    }
    if (!built->image.ok())
        return {std::nullopt, built->image.error, std::move(members)};
    return {built->image.bytes, {}, std::move(members)};
}

InstanceRows InstanceImages::rows(const TagSource &src, const QString &, const QString &tagName)
{
    if (!m_loaded || m_scope != src.scope) {
        m_byTag.clear();
        m_error.clear();
        m_loaded = true;
        m_scope = src.scope;
        // Level by level in sort-key order (the scope and sort-key index
        // gives that order without sorting, and holds only the member rows
        // this asks for); a bit row is what no member walk writes.
        for (int level = 1; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            // Table and column names come from the schema; the scope is bound.
            const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ?1 AND ")
                                    .arg(t.pathColumn, t.ancestorColumns.first(),
                                         level == 1 ? t.ancestorColumns.first() : t.parentColumn(),
                                         t.column(u"DataType"), t.column(u"Style"), t.column(u"Value"),
                                         t.column(u"Description"), t.table, t.column(u"ProgName")) +
                                notBitRowSql(t) + QStringLiteral(" ORDER BY ") + t.column(u"Name");
            // Stepped row by row into the rows by tag, with no list of the
            // scope's rows beside them (every element of every array of the
            // scope is such a row); a text that repeats from row to row (the
            // tag, the type, the style) is kept once.
            platform::db::Statement query = src.db.prepare(sql);
            query.bind(1, src.scope);
            QString root, rootKey, type, style;
            const auto keep = [](const platform::db::RowCursor &r, int column, QString &last) {
                if (last.isNull() || !r.holds(column, last))
                    last = r.text(column);
                return last;
            };
            const platform::db::Status read = query.forEachRow([&](const platform::db::RowCursor &r) {
                if (root.isNull() || !r.holds(1, root)) {
                    root = r.text(1);
                    rootKey = root.toCaseFolded();
                }
                m_byTag[rootKey].push_back({level, r.text(0), level == 1 ? root : r.text(2), keep(r, 3, type),
                                            keep(r, 4, style), r.text(5), r.text(6)});
            });
            if (!read) {
                m_error = read.error;
                break;
            }
        }
    }
    InstanceRows out;
    out.error = m_error;
    if (m_error.isEmpty()) {
        out.rows = m_byTag.value(tagName.toCaseFolded());
        valuesInStyle(out.rows);
    }
    return out;
}

namespace {

// The rows of a structured tag whose descriptions its Comments keep: every
// element (of the tag or of an array member) that has one, and every member (of the tag, of an
// element, deeper) whose description is its own, not the one its data
// type's definition gives it. An instruction's members are described by
// the definition's parameters alone.
std::vector<const InstanceRow *> describedRows(const MemberTree &tree, const TagRowArgs &args, const TypeTables *types)
{
    std::vector<const InstanceRow *> out;
    const bool instruction = types && IsAOI(*types, args.FrontPart);
    // The rows below path, depth first, with the type that holds them.
    const std::function<void(const QString &, const QString &)> walk = [&](const QString &path, const QString &type) {
        for (const InstanceRow *row : tree.childrenOf(path)) {
            const bool element = row->path.size() > path.size() && row->path[path.size()] == u'[';
            const QString rowType = splitArrayType(row->dataType).first;
            if (!row->description.trimmed().isEmpty()) {
                if (element) {
                    out.push_back(row);
                } else if (!element && !instruction && types) {
                    const QString member = row->path.mid(path.size() + 1);
                    QString defined;
                    for (const std::size_t r : types->UDTData.rowsOf(type))
                        if (types->UDTData[r][udtfield::MemberName].compare(member, Qt::CaseInsensitive) == 0)
                            defined = types->UDTData[r][udtfield::MemberDescription];
                    if (row->description != defined)
                        out.push_back(row);
                }
            }
            // An element's members are those of its array's type.
            walk(row->path, element ? type : rowType);
        }
    };
    walk(canonicalTagPath(args.TagName), args.FrontPart);
    return out;
}

} // namespace

TagWriteResult WriteStructuredTagXML(XmlBuilder &out, Node tags, const TagRowArgs &args, const TagSource &src,
                                     InstanceImageBuilder &builder)
{
    const ArrayShape shape = arrayShape(args);
    InstanceRows got = builder.rows(src, args.FrontPart, args.TagName);
    QString problem;
    if (!got.error.isEmpty())
        problem = QStringLiteral("the tag database did not answer (%1)").arg(got.error);
    const MemberTree tree(std::move(got.rows));
    const bool noRows = problem.isEmpty() && tree.empty();
    const std::int64_t count = shape.isArray ? shape.elementCount() : 1;
    auto elementPath = [&](std::int64_t n) { return shape.isArray ? args.TagName + shape.indexText(n) : args.TagName; };

    Node tag = startTag(out, tags, args, shape, false);
    {
        const std::vector<const InstanceRow *> described = describedRows(tree, args, builder.tables());
        if (!described.empty()) {
            Node comments = out.element(tag, u"Comments"_qs);
            out.crlf(comments);
            for (const InstanceRow *row : described) {
                const QString operand = row->path.mid(args.TagName.size());
                out.cdataBlock(out.element(comments, u"Comment"_qs, {{u"Operand"_qs, operand}}), row->description);
                out.crlf(comments);
                if (SavedImage *image = out.image())
                    image->comment(operand, row->description);
            }
            out.crlf(tag);
        }
    }
    // The plain data is the whole image or none: an element without one
    // leaves it empty, and one that fails is named with its reason.
    HexImage hex;
    bool whole = true;
    // The decorated members of each element from the records its image was
    // built from, where the builder gives them.
    std::vector<std::optional<MemberTree>> loaded(static_cast<std::size_t>(count));
    for (std::int64_t n = 0; n < count; ++n) {
        TagImage image = builder.image(src, args.FrontPart, elementPath(n));
        if (image.members && !image.members->empty())
            loaded[std::size_t(n)].emplace(std::move(*image.members));
        if (!image.error.isEmpty() && problem.isEmpty())
            problem = QStringLiteral("its data could not be written (%1%2)")
                          .arg(shape.isArray ? elementPath(n).mid(args.TagName.size()) + u' ' : QString(), image.error);
        whole = whole && image.bytes.has_value();
        if (whole)
            hex.addBytes(*image.bytes);
    }
    hexDataElement(out, tag, whole ? hex.text() : QString());
    // A tag of a data type whose image came from its type's defaults has
    // its members from the same records, so only one left without any
    // lacks them. Each problem stops the save: none claims a part was saved.
    if (noRows && std::any_of(loaded.begin(), loaded.end(), [](const auto &m) { return !m.has_value(); }))
        problem = QStringLiteral("its members have no rows in the tag database");

    decoratedDataElement(out, tag, args.FrontPart, shape, count, [&](Node parent, std::int64_t n) {
        const std::optional<MemberTree> &own = loaded[std::size_t(n)];
        writeMemberTree(out, out.element(parent, u"Structure"_qs, {{u"DataType"_qs, args.FrontPart}}),
                        own ? *own : tree, shape.isArray ? elementPath(n) : args.TagName);
    });
    out.crlf(tag);
    return problem.isEmpty() ? TagWriteResult{} : TagWriteResult::failure(problem);
}

} // namespace varnholt
