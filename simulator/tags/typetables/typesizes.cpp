#include "simulator/tags/typetables/typesizes.h"

#include "simulator/tags/typetables/tableops.h"
#include "simulator/tags/typetables/udtreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <limits>
#include <map>

namespace varnholt {

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

QString withoutSubscript(const QString &type)
{
    const qsizetype bracket = type.indexOf(u'[');
    return bracket < 0 ? type : type.left(bracket);
}

// Hidden members (the hosts of a type's BOOLs read from a file) take no
// room of their own: the bits they hold are counted as BOOL members.
bool isHidden(const QString &member)
{
    return member.size() >= 10 && member.startsWith(QStringLiteral("ZZZZZZZZZZ"));
}

// The element count of a dimension text: 0 for a scalar ("" or "0"), the
// product of the dimensions of a multi-dimension text ("2 3" or "2,3");
// nothing when a part is not a whole number or the count passes 32 bits.
std::optional<std::int64_t> elementCount(const QString &dims)
{
    const QString text = dims.trimmed();
    if (text.isEmpty() || text == u"0")
        return 0;
    std::int64_t count = 1;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = part.toLongLong(&ok);
        if (!ok || n < 0 || n > kMaxMemberDimension)
            return std::nullopt;
        count *= n;
        if (count > kMaxSize)
            return std::nullopt;
    }
    return count;
}

// What a size query may use besides the member rows.
struct Policy {
    bool byteSlots = false;     // the byte-slot packer, else the word counter
    bool bitIsBool = true;      // a "BIT" member (a bit of a hidden host) counts as a BOOL
    bool computeNested = false; // nested data types sized again, else their stored sizes
};

// The data types and instructions that contain themselves, through members,
// parameters or local tags at any depth; names in upper case without
// subscripts.
QSet<QString> typesOnCycles(const TypeTables &t)
{
    QHash<QString, QStringList> uses;
    const auto note = [&uses](const QString &owner, const QString &type) {
        uses[owner.toUpper()].append(withoutSubscript(type).trimmed().toUpper());
    };
    for (const UDTTable *table : {&t.UDTData, &t.UDTImpData}) {
        const std::vector<QString> keys = table->carriedKeys();
        for (std::size_t i = 1; i < keys.size(); ++i)
            if ((*table)[i][udtfield::Name].isEmpty() && !keys[i].isEmpty())
                note(keys[i], (*table)[i][udtfield::DataType]);
    }
    for (const AOIParTable *pars : {&t.AOIPars, &t.AOIImpPars})
        for (std::size_t i = 1; i < pars->dataEnd(); ++i)
            if ((*pars)[i][parfield::Usage] != u"InOut")
                note((*pars)[i][parfield::Owner], (*pars)[i][parfield::DataType]);
    for (const AOITagTable *tags : {&t.AOITags, &t.AOIImpTags})
        for (std::size_t i = 1; i < tags->dataEnd(); ++i)
            if (!(*tags)[i][aoitagfield::Owner].isEmpty())
                note((*tags)[i][aoitagfield::Owner], (*tags)[i][aoitagfield::DataType]);

    // Strongly connected parts of the use graph (Tarjan): a part of two or
    // more types, or a type that uses itself, is a cycle.
    QHash<QString, int> index;
    QHash<QString, int> low;
    QSet<QString> onStack;
    QStringList stack;
    QSet<QString> cyclic;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &v) {
        index[v] = low[v] = next++;
        stack.append(v);
        onStack.insert(v);
        for (const QString &w : uses.value(v)) {
            if (!uses.contains(w))
                continue;
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        QStringList part;
        QString w;
        do {
            w = stack.takeLast();
            onStack.remove(w);
            part.append(w);
        } while (w != v);
        if (part.size() > 1 || uses.value(v).contains(v))
            for (const QString &p : part)
                cyclic.insert(p);
    };
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (!index.contains(it.key()))
            visit(it.key());
    return cyclic;
}

// One size query over the tables: nested data types are sized once each
// and remembered.
class Sizer {
public:
    Sizer(const TypeTables &tables, Policy policy) : m_t(tables), m_policy(policy), m_cyclic(typesOnCycles(tables)) {}

    bool onCycle(const QString &name) const { return m_cyclic.contains(name.toUpper()); }

    // The size of a data type of the table; nothing for no such type or one
    // without members (hasType says which).
    ByteSize typeSize(TypeSource source, const QString &name, bool *hasType = nullptr)
    {
        const UDTTable &table = tableOf(source);
        const std::vector<std::size_t> rows = table.rowsOf(name);
        if (hasType)
            *hasType = rows.size() > 1;
        if (rows.size() < 2 || onCycle(name))
            return std::nullopt;
        const auto key = std::make_pair(int(source), name);
        if (const auto found = m_memo.find(key); found != m_memo.end())
            return found->second;
        std::vector<std::pair<QString, QString>> members;
        for (std::size_t k = 1; k < rows.size(); ++k)
            if (!isHidden(table[rows[k]][udtfield::MemberName]))
                members.emplace_back(table[rows[k]][udtfield::DataType], table[rows[k]][udtfield::Dimensions]);
        const ByteSize size = pack(members);
        m_memo[key] = size;
        return size;
    }

    // The size of members given as (type, dimension) texts.
    ByteSize pack(const std::vector<std::pair<QString, QString>> &members)
    {
        return m_policy.byteSlots ? packWith<ByteSlots>(members) : packWith<WordCounter>(members);
    }

    // Why typeSize gives nothing for a type that has members: the first
    // member that cannot be sized and why, in words for the student; empty
    // when the type sizes. Its nested types are asked the same way.
    QString whyUnsized(TypeSource source, const QString &name)
    {
        const UDTTable &table = tableOf(source);
        const std::vector<std::size_t> rows = table.rowsOf(name);
        if (rows.size() < 2 || typeSize(source, name))
            return {};
        if (onCycle(name))
            return QStringLiteral("it holds itself through the types of its members.");
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const UDTRow &row = table[rows[k]];
            const QString &member = row[udtfield::MemberName];
            if (isHidden(member))
                continue;
            const QString type = row[udtfield::DataType].trimmed();
            const QString dims = row[udtfield::Dimensions];
            const QString its = QStringLiteral("its member %1 ").arg(member);
            if (!elementCount(dims))
                return its + QStringLiteral("has the dimension \"%1\", which is no number of elements.").arg(dims);
            if (kindOf(type) != MemberKind::Other || otherBytes(type))
                continue;
            if (const qsizetype open = type.indexOf(u'['); open >= 0) {
                const QString base = type.left(open).trimmed();
                QString subscript = type.mid(open + 1);
                subscript.chop(subscript.endsWith(u']') ? 1 : 0);
                return its + QStringLiteral("is of the type \"%1\", which names no data type: an array member names "
                                            "its type alone and gives its elements as its dimension (%2 with the "
                                            "dimension %3).")
                                 .arg(type, base, subscript);
            }
            if (onCycle(type))
                return its + QStringLiteral("is of the type %1, which holds itself through its members.").arg(type);
            if (UDTExists(m_t, type)) {
                const TypeSource nested = m_t.UDTImpData.rowsOf(type).empty() ? TypeSource::Project : TypeSource::Import;
                const QString why = whyUnsized(nested, type);
                return its + QStringLiteral("is of the data type %1, which cannot be sized").arg(type)
                       + (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
            }
            if (!AOIBytesByName(m_t, type).isEmpty())
                return its + QStringLiteral("is of the Add-On Instruction %1, whose size is not known.").arg(type);
            return its + QStringLiteral("is of the type %1, which neither the project nor the import holds.").arg(type);
        }
        return QStringLiteral("its size passes %1 bytes.").arg(kMaxSize);
    }

private:
    const UDTTable &tableOf(TypeSource s) const { return s == TypeSource::Import ? m_t.UDTImpData : m_t.UDTData; }

    template <class Packer>
    ByteSize packWith(const std::vector<std::pair<QString, QString>> &members)
    {
        Packer packer;
        for (const auto &[type, dims] : members) {
            const std::optional<std::int64_t> n = elementCount(dims);
            // The member's whole type text decides: "Mid[4]" with no
            // dimension names no type, so it cannot be sized.
            const QString base = type.trimmed();
            const MemberKind kind = kindOf(base);
            const ByteSize bytes = kind == MemberKind::Other ? otherBytes(base) : ByteSize(0);
            if (!n || !bytes)
                return std::nullopt;
            if (*n > 0)
                packer.addArray(kind, *n, *bytes);
            else
                packer.addScalar(kind, *bytes);
        }
        const std::int64_t total = packer.end();
        return total > kMaxSize ? std::nullopt : ByteSize(total);
    }

    MemberKind kindOf(const QString &base) const
    {
        if (base == u"BOOL" || (m_policy.bitIsBool && base == u"BIT"))
            return MemberKind::Bool;
        if (base == u"SINT")
            return MemberKind::Sint;
        if (base == u"INT")
            return MemberKind::Int;
        return MemberKind::Other;
    }

    ByteSize otherBytes(const QString &base)
    {
        static const QHash<QString, std::int64_t> fixed{
            {QStringLiteral("DINT"), 4},     {QStringLiteral("REAL"), 4},    {QStringLiteral("TIMER"), 12},
            {QStringLiteral("COUNTER"), 12}, {QStringLiteral("CONTROL"), 12}, {QStringLiteral("PID"), 184},
            {QStringLiteral("PID_ENHANCED"), 400}};
        if (const auto it = fixed.find(base); it != fixed.end())
            return *it;
        if (base.contains(QStringLiteral("KM:")))
            return 8;
        if (onCycle(base))
            return std::nullopt;
        if (UDTExists(m_t, base)) {
            if (!m_policy.computeNested)
                return usableSize(UDTBytesByName(m_t, base));
            // A type being imported stands in for the project's of that name.
            const TypeSource source = m_t.UDTImpData.rowsOf(base).empty() ? TypeSource::Project : TypeSource::Import;
            return typeSize(source, base);
        }
        return usableSize(AOIBytesByName(m_t, base));
    }

    const TypeTables &m_t;
    Policy m_policy;
    QSet<QString> m_cyclic;
    std::map<std::pair<int, QString>, ByteSize> m_memo;
};

QString calcThis(const TypeTables &tables, TypeSource source, const QString &name)
{
    Sizer sizer(tables, {false, true, true});
    bool hasType = false;
    const ByteSize size = sizer.typeSize(source, name, &hasType);
    return hasType ? sizeText(size) : QString();
}

// Stores each data type's size in its header row; types without members
// keep what they hold.
void storeSizes(TypeTables &tables, TypeSource source, Policy policy)
{
    Sizer sizer(tables, policy);
    UDTTable &table = source == TypeSource::Import ? tables.UDTImpData : tables.UDTData;
    std::vector<std::pair<std::size_t, QString>> sizes;
    for (const QString &name : itemNames(table)) {
        bool hasType = false;
        const ByteSize size = sizer.typeSize(source, name, &hasType);
        if (hasType)
            sizes.emplace_back(table.rowsOf(name).front(), sizeText(size));
    }
    for (const auto &[row, text] : sizes)
        table[row][udtfield::ByteSize] = text;
}

// The definition's rows of a parameter or local tag table whose key is the
// name (parameters: every row; local tags: entry rows), as (type,
// dimension) texts.
template <class Table>
std::vector<std::pair<QString, QString>> definitionMembers(const Table &table, const QString &name, std::size_t typeField,
                                                            std::size_t dimField, bool parameters)
{
    std::vector<std::pair<QString, QString>> members;
    for (std::size_t i = 1; i < table.dataEnd(); ++i) {
        if (table[i][Table::kKeyField] != name || name.isEmpty())
            continue;
        if (parameters && table[i][parfield::Usage] == u"InOut")
            continue;
        members.emplace_back(table[i][typeField], table[i][dimField]);
    }
    return members;
}

QString aoiHalf(const TypeTables &tables, const QString &name, bool import, bool parameters)
{
    const auto members = parameters
                             ? definitionMembers(import ? tables.AOIImpPars : tables.AOIPars, name, 2, 4, true)
                             : definitionMembers(import ? tables.AOIImpTags : tables.AOITags, name, 4, 5, false);
    if (members.empty()) {
        const std::size_t rows = import ? tables.AOIImpTags.size() : tables.AOITags.size();
        return parameters || rows <= 1 ? QString() : QStringLiteral("0");
    }
    Sizer sizer(tables, {false, true, false});
    return sizeText(sizer.onCycle(name) ? std::nullopt : sizer.pack(members));
}

} // namespace

QString UDTBytesByName(const TypeTables &tables, const QString &name)
{
    const QString base = withoutSubscript(name);
    QString size;
    for (const UDTTable *table : {&tables.UDTData, &tables.UDTImpData}) {
        const std::vector<std::size_t> rows = table->rowsOf(base);
        if (!rows.empty())
            size = (*table)[rows.front()][udtfield::ByteSize];
    }
    return size;
}

QString AOIBytesByName(const TypeTables &tables, const QString &name)
{
    const QString base = withoutSubscript(name);
    QString size;
    for (const AOIDefnTable *table : {&tables.AOIDefns, &tables.AOIImpDefns}) {
        const std::vector<std::size_t> rows = table->rowsOf(base);
        if (!rows.empty())
            size = (*table)[rows.back()][defnfield::ByteSize];
    }
    return size;
}

QString WhyUDTUnsized(const TypeTables &tables, TypeSource source, const QString &name)
{
    Sizer sizer(tables, {false, true, true});
    const QString why = sizer.whyUnsized(source, name);
    return why.isEmpty() ? why : QStringLiteral("%1 cannot be sized: %2").arg(name, why);
}

QString CalcThisUDT(const TypeTables &tables, const QString &name) { return calcThis(tables, TypeSource::Project, name); }

QString CalcThisImportUDT(const TypeTables &tables, const QString &name)
{
    return calcThis(tables, TypeSource::Import, name);
}

void StoreUDTSizes(TypeTables &tables, TypeSource source) { storeSizes(tables, source, {false, true, true}); }

void CalcUDTDataBytes(TypeTables &tables) { storeSizes(tables, TypeSource::Project, {true, true, true}); }

void StoreSizesAfterOpen(TypeTables &tables)
{
    CalcUDTDataBytes(tables);
    StoreUDTSizes(tables, TypeSource::Project);
}

QString CalcGridUDTBytes(const TypeTables &tables, const QStringList &dataTypes)
{
    std::vector<std::pair<QString, QString>> members;
    for (const QString &text : dataTypes) {
        if (text.isEmpty())
            break;
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            members.emplace_back(text, QString());
            continue;
        }
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            return sizeText(std::nullopt);
        members.emplace_back(text.left(open), text.mid(open + 1, close - open - 1));
    }
    Sizer sizer(tables, {false, false, false});
    return sizeText(sizer.pack(members));
}

QString CalcAOIParBytes(const TypeTables &tables, const QString &name) { return aoiHalf(tables, name, false, true); }
QString CalcAOILTBytes(const TypeTables &tables, const QString &name) { return aoiHalf(tables, name, false, false); }
QString CalcAOIParImportBytes(const TypeTables &tables, const QString &name) { return aoiHalf(tables, name, true, true); }
QString CalcAOILTImportBytes(const TypeTables &tables, const QString &name) { return aoiHalf(tables, name, true, false); }

} // namespace varnholt
