#include "simulator/aoi/udttagdata.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/rowlimit.h"
#include "simulator/tags/typetables/udtreader.h"

#include <QSet>
#include <QStringList>

#include <array>

namespace varnholt::aoi {

namespace {

using platform::db::Database;
using platform::db::Row;
using platform::db::Rows;

// The depth marker of a row of that level. The tag's own row carries the
// marker of its members' level; a record's depth, not its marker, tells
// them apart.
QString marker(int level)
{
    return level <= 1 ? QStringLiteral("UDTMember2") : QStringLiteral("UDTMember%1").arg(level + 1);
}

// The last component of a path: "Line.T.PRE" gives "PRE", "Line.Arr[3]"
// "Arr[3]". Only the tag's own prefix and the parents' paths are dropped,
// so a member named like the tag keeps its name.
QString lastComponent(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.mid(dot + 1);
}

// "DINT[10]" gives "DINT" and "10", "INT[2,3]" "INT" and "2,3".
void splitDataType(const QString &text, QString &type, QString &dims)
{
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        type = text;
        dims.clear();
        return;
    }
    type = text.left(open);
    const qsizetype close = text.indexOf(u']', open + 1);
    dims = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

bool isAtomicType(QStringView type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL" ||
           type == u"BIT";
}

UDTTagRecord recordOf(const Row &r, const QString &path, int level, int depth)
{
    UDTTagRecord rec;
    rec.name = lastComponent(path);
    splitDataType(r[u"type"], rec.type, rec.dims);
    rec.value = r[u"value"];
    rec.style = r[u"style"];
    rec.description = r[u"descr"];
    rec.forceMask = r[u"force"];
    rec.marker = marker(level);
    rec.depth = depth;
    if (const qsizetype open = rec.name.indexOf(u'['); open >= 0)
        rec.subscript = rec.name.mid(open);
    return rec;
}

// The tag's base row, and an element or member asked for by its own path.
constexpr const char *kBaseQuery = "SELECT Value0 AS value, DataType0 AS type, Style0 AS style, "
                                   "ProgName0 AS scope, Description0 AS descr, ForceMask0 AS force "
                                   "FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 ORDER BY rowid";
constexpr const char *kOwnRowQuery = "SELECT Col1 AS path, DataType1 AS type, Value1 AS value, "
                                     "Style1 AS style, Description1 AS descr, ForceMask1 AS force "
                                     "FROM Table01 WHERE Col1 = ?1 AND ProgName1 = ?2 ORDER BY rowid";

// One fixed statement per level: the rows directly beneath a parent path in
// one scope, in the order they were stored, bit rows (a path ending in "."
// and one or two digits) left out. The scope is bound at every level, so a
// tag of the same name in another program never lends its rows; it is kept
// out of the index choice, as the path or base tag index finds the rows.
const QString &childQuery(int level)
{
    static const std::array<QString, 5> texts = [] {
        std::array<QString, 5> all;
        for (int l = 1; l <= 4; ++l) {
            const TagTable &t = tagTable(l);
            all[std::size_t(l)] =
                QStringLiteral("SELECT %1 AS path, %2 AS type, %3 AS value, %4 AS style, %5 AS descr, %6 AS force "
                               "FROM %7 WHERE %8 AND +%9 = ?2 AND %10 ORDER BY rowid")
                    .arg(t.pathColumn, t.column(u"DataType"), t.column(u"Value"), t.column(u"Style"),
                         t.column(u"Description"), t.column(u"ForceMask"), t.table, childRowsSql(t, 1),
                         t.column(u"ProgName"))
                    .arg(notBitRowSql(t));
        }
        return all;
    }();
    return texts[std::size_t(level)];
}

class Loader {
public:
    Loader(Database &db, const QString &scope, UDTTagData &out) : m_db(db), m_scope(scope), m_out(out) {}

    // Appends the rows beneath parent (a row of level - 1), each followed
    // by its own.
    bool children(const QString &parent, int level, int depth)
    {
        if (level > 4)
            return true;
        const Rows rows = m_db.query(childQuery(level), {parent, m_scope});
        if (!rows)
            return fail(QStringLiteral("the tag database did not answer (%1)").arg(rows.status.error));
        for (const Row &r : rows.rows) {
            const QString path = r[u"path"];
            if (m_out.records.size() >= std::size_t(kTagRowLimit))
                return fail(QStringLiteral("it has more than %1 rows").arg(kTagRowLimit));
            m_out.records.push_back(recordOf(r, path, level, depth));
            // Below a single integer or BOOL lie only its bits.
            const UDTTagRecord &rec = m_out.records.back();
            if (rec.dims.isEmpty() && isAtomicType(rec.type))
                continue;
            if (!children(path, level + 1, depth + 1))
                return false;
        }
        return true;
    }

    bool fail(const QString &why)
    {
        m_out.records.clear();
        m_out.error = why;
        return false;
    }

private:
    Database &m_db;
    const QString &m_scope;
    UDTTagData &m_out;
};

} // namespace

UDTTagData LoadTagFromDB(Database &db, const TypeTables &types, const QString &TagText, const QString &TypeName,
                         const QString &scope)
{
    UDTTagData out;
    Loader loader(db, scope, out);
    const Rows base = db.query(QString::fromLatin1(kBaseQuery), {TagText, scope});
    if (!base) {
        (void)loader.fail(QStringLiteral("the tag database did not answer (%1)").arg(base.status.error));
        return out;
    }
    if (!base.rows.empty()) {
        UDTTagRecord rec = recordOf(base.rows.front(), TagText, 0, 0);
        rec.scope = base.rows.front()[u"scope"];
        rec.subscript.clear();
        out.records.push_back(rec);
        (void)loader.children(TagText, 1, 1);
        return out;
    }
    // An element or member of a tag is its own level-1 row.
    const Rows own = db.query(QString::fromLatin1(kOwnRowQuery), {TagText, scope});
    if (!own) {
        (void)loader.fail(QStringLiteral("the tag database did not answer (%1)").arg(own.status.error));
        return out;
    }
    if (!own.rows.empty()) {
        UDTTagRecord rec = recordOf(own.rows.front(), own.rows.front()[u"path"], 1, 0);
        if (rec.type.isEmpty())
            rec.type = TypeName;
        out.records.push_back(rec);
        (void)loader.children(own.rows.front()[u"path"], 2, 1);
        return out;
    }
    return udtTagDataFromDefinitions(types, TagText, TypeName);
}

// --- Records from the definitions ---------------------------------------------

namespace {

class DefaultRecords {
public:
    DefaultRecords(const TypeTables &types, UDTTagData &out) : m_types(types), m_out(out) {}

    static QString defaultValue(QStringView type)
    {
        if (type == u"REAL")
            return QStringLiteral("0.0");
        if (type == u"SINT" || type == u"BOOL" || type == u"INT" || type == u"DINT")
            return QStringLiteral("0");
        return QString();
    }

    bool add(UDTTagRecord rec)
    {
        if (m_out.records.size() >= std::size_t(kTagRowLimit))
            return tooMany();
        m_out.records.push_back(std::move(rec));
        return true;
    }

    bool tooMany()
    {
        m_out.records.clear();
        m_out.error = QStringLiteral("it has more than %1 rows").arg(kTagRowLimit);
        return false;
    }

    // A value of type (no dimensions) at depth, beneath its own record: the
    // members of a TIMER, COUNTER or CONTROL, an instruction's parameters
    // and a data type's members, each with its own records. seen keeps the
    // types being expanded, so a type that contains itself ends.
    bool below(const QString &type, int depth, QSet<QString> &seen)
    {
        if (isAtomicType(type) || type.isEmpty() || seen.contains(type))
            return true;
        const std::optional<std::vector<StoredMember>> members = storedMembers(m_types, type);
        if (!members)
            return true;
        seen.insert(type);
        for (const StoredMember &m : *members) {
            QString mtype;
            QString dims;
            splitDataType(m.type.trimmed(), mtype, dims);
            mtype = mtype.trimmed();
            if (mtype == u"BIT")
                mtype = QStringLiteral("BOOL");
            if (dims.isEmpty() && hasStoredDimensions(m.dims))
                dims = m.dims.trimmed();
            // A member below the tag's own members keeps its type's radix
            // as one of them does: the save writes its value in it.
            if (!member(m.name, mtype, dims, m.radix, QString(), depth, seen))
                return false;
        }
        seen.remove(type);
        return true;
    }

    // One member with its default value, its element records and the
    // records beneath each.
    bool member(const QString &name, const QString &type, const QString &dims, const QString &style,
                const QString &description, int depth, QSet<QString> &seen)
    {
        UDTTagRecord rec;
        rec.name = name;
        rec.type = type;
        rec.description = description;
        rec.depth = depth;
        rec.marker = marker(depth);
        const std::vector<QString> parts = hasStoredDimensions(dims) ? dimensionParts(dims) : std::vector<QString>{};
        if (parts.empty()) {
            rec.value = defaultValue(type);
            if (!rec.value.isEmpty())
                rec.style = style;
            return add(rec) && below(type, depth + 1, seen);
        }
        rec.dims = parts.size() == 1 ? parts.front() : QStringList(parts.begin(), parts.end()).join(u',');
        if (!add(rec))
            return false;
        // Every element, last subscript fastest, as the tag database lists them.
        std::vector<int> sizes;
        std::size_t count = 1;
        for (const QString &p : parts) {
            const int v = p.toInt();
            if (v < 1 || v > kMaxMemberDimension)
                return true; // no elements to list; the image names the size
            sizes.push_back(v);
            count *= std::size_t(v);
            if (count > std::size_t(kTagRowLimit))
                return tooMany();
        }
        std::vector<int> at(sizes.size(), 0);
        for (std::size_t k = 0; k < count; ++k) {
            QStringList subs;
            for (int i : at)
                subs << QString::number(i);
            UDTTagRecord element;
            element.subscript = u'[' + subs.join(u',') + u']';
            element.name = name + element.subscript;
            element.type = type;
            element.value = defaultValue(type);
            if (!element.value.isEmpty())
                element.style = style;
            element.depth = depth + 1;
            element.marker = marker(depth + 1);
            if (!add(element) || !below(type, depth + 2, seen))
                return false;
            for (std::size_t i = at.size(); i-- > 0;) {
                if (++at[i] < sizes[i])
                    break;
                at[i] = 0;
            }
        }
        return true;
    }

private:
    const TypeTables &m_types;
    UDTTagData &m_out;
};

} // namespace

UDTTagData udtTagDataFromDefinitions(const TypeTables &types, const QString &TagText, const QString &TypeName)
{
    UDTTagData out;
    const UDTTable &table = types.UDTData;
    std::size_t header = 0;
    for (std::size_t i = 1; i < table.size() && header == 0; ++i)
        if (table[i][udtfield::Name] == TypeName && !TypeName.isEmpty())
            header = i;
    if (header == 0)
        return out;
    UDTTagRecord tag;
    tag.name = lastComponent(TagText);
    if (const qsizetype open = tag.name.indexOf(u'['); open >= 0)
        tag.subscript = tag.name.mid(open);
    tag.type = TypeName;
    tag.description = table[header][udtfield::MemberDescription];
    tag.marker = QString::fromLatin1(kDepthMarker);
    out.records.push_back(tag);

    DefaultRecords records(types, out);
    QSet<QString> seen{TypeName};
    for (std::size_t i = header + 1; i < table.size() && table[i][udtfield::Name].isEmpty(); ++i) {
        const TextRow<14> &row = table[i];
        if (row[udtfield::MemberName].isEmpty() && row[udtfield::DataType].isEmpty())
            continue;
        QString type;
        QString dims;
        splitDataType(row[udtfield::DataType].trimmed(), type, dims);
        type = type.trimmed();
        if (type == u"BIT")
            type = QStringLiteral("BOOL");
        dims.replace(u' ', u',');
        if (dims.isEmpty() && hasStoredDimensions(row[udtfield::Dimensions]))
            dims = row[udtfield::Dimensions].trimmed();
        if (!records.member(row[udtfield::MemberName], type, dims, row[udtfield::Radix],
                            row[udtfield::MemberDescription], 1, seen))
            break;
    }
    return out;
}

QStringList UDTTagDataStatementTexts()
{
    QStringList texts{QString::fromLatin1(kBaseQuery), QString::fromLatin1(kOwnRowQuery)};
    for (int level = 1; level <= 4; ++level)
        texts << childQuery(level);
    return texts;
}

} // namespace varnholt::aoi
