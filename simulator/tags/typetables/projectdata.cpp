#include "simulator/tags/typetables/projectdata.h"

#include "simulator/tags/typetables/typesizes.h"

#include <QRegularExpression>

#include <QSet>

#include <limits>
#include <map>

namespace varnholt {

namespace {

// Well above the bound, so a sum of such never wraps.
constexpr std::int64_t kSaturated = std::int64_t(1) << 50;

std::optional<std::int64_t> sizeText(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// The bytes of an element of a built-in type (a BOOL tag's element takes
// its rows like a SINT's); nothing for any other type.
std::optional<std::int64_t> builtInBytes(const QString &t)
{
    if (t == u"SINT" || t == u"BOOL")
        return 1;
    if (t == u"INT")
        return 2;
    if (t == u"DINT" || t == u"REAL")
        return 4;
    if (t == u"TIMER" || t == u"COUNTER" || t == u"CONTROL")
        return 12;
    return std::nullopt;
}

std::int64_t saturatedProduct(std::int64_t a, std::int64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a > kSaturated / b ? kSaturated : std::min(kSaturated, a * b);
}

// The packed size of a data type or instruction, as the editors and the
// save size it; nothing when it cannot be sized.
std::optional<std::int64_t> packedBytes(const TypeTables &types, const QString &t)
{
    if (const std::optional<std::int64_t> udt = sizeText(CalcThisUDT(types, t)))
        return *udt;
    // A data type the packer cannot size has no instruction's halves either
    // (they would read "0" wherever the project has local tags at all).
    if (!types.UDTData.rowsOf(t).empty())
        return std::nullopt;
    const QString pars = CalcAOIParBytes(types, t);
    const QString locals = CalcAOILTBytes(types, t);
    if (pars.isEmpty() && locals.isEmpty())
        return std::nullopt;
    const std::optional<std::int64_t> p = pars.isEmpty() ? 0 : sizeText(pars);
    const std::optional<std::int64_t> l = locals.isEmpty() ? 0 : sizeText(locals);
    if (!p || !l)
        return std::nullopt;
    return *p + *l;
}

// The packer sizes nothing past 32 bits, so a data type of arrays of arrays
// of types ("L3 {L2 V[32767]}") has no size there. Its members' bits, summed
// in 64 bits that saturate, are at least what its packed size would be
// (packing only adds room), so such a type still counts by what it holds.
class UnpackedSizer {
public:
    explicit UnpackedSizer(const TypeTables &types) : m_types(types) {}

    // The bits of one element of type; nothing for a type not known or one
    // that holds itself.
    std::optional<std::int64_t> bitsOf(const QString &type)
    {
        const QString t = type.trimmed();
        if (t == u"BOOL" || t == u"BIT")
            return 1; // a member's BOOL packs into a bit
        if (const std::optional<std::int64_t> bytes = builtInBytes(t))
            return *bytes * 8;
        const QString key = t.toUpper();
        if (const auto it = m_memo.find(key); it != m_memo.end())
            return it->second;
        if (m_visiting.contains(key))
            return std::nullopt;
        m_visiting.insert(key);
        const std::optional<std::int64_t> bits = membersBits(t);
        m_visiting.remove(key);
        m_memo[key] = bits;
        return bits;
    }

private:
    std::optional<std::int64_t> membersBits(const QString &t)
    {
        std::vector<std::pair<QString, QString>> members; // type, dimensions
        const std::vector<std::size_t> rows = m_types.UDTData.rowsOf(t);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const UDTRow &row = m_types.UDTData[rows[k]];
            // The hidden hosts of BOOL members hold the bits counted as BIT members.
            if (!row[udtfield::MemberName].startsWith(QLatin1String("ZZZZZZZZZZ")))
                members.emplace_back(row[udtfield::DataType], row[udtfield::Dimensions]);
        }
        if (rows.empty()) {
            for (std::size_t i = 1; i < m_types.AOIPars.dataEnd(); ++i)
                if (m_types.AOIPars[i][parfield::Owner] == t && m_types.AOIPars[i][parfield::Usage] != u"InOut")
                    members.emplace_back(m_types.AOIPars[i][parfield::DataType], m_types.AOIPars[i][parfield::Dimensions]);
            for (std::size_t i = 1; i < m_types.AOITags.dataEnd(); ++i)
                if (m_types.AOITags[i][aoitagfield::Owner] == t)
                    members.emplace_back(m_types.AOITags[i][aoitagfield::DataType],
                                         m_types.AOITags[i][aoitagfield::Dimensions]);
            if (members.empty())
                return std::nullopt;
        }
        std::int64_t total = 0;
        for (const auto &[type, dims] : members) {
            const qsizetype open = type.indexOf(u'[');
            const std::optional<std::int64_t> each = bitsOf(open < 0 ? type : type.left(open));
            const std::optional<std::int64_t> count =
                tagDataBytes(kBitsEach, QStringLiteral("SINT"), open < 0 ? dims : type.mid(open + 1).section(u']', 0, 0));
            if (!each || !count)
                return std::nullopt;
            total = std::min(kSaturated, total + saturatedProduct(*each, *count));
        }
        return total;
    }

    static inline const TypeTables kBitsEach{};
    const TypeTables &m_types;
    std::map<QString, std::optional<std::int64_t>> m_memo;
    QSet<QString> m_visiting;
};

// A count of bytes as a text; one the sums stopped at is "more than" it.
QString bytesText(std::int64_t bytes)
{
    return bytes >= kSaturated ? QStringLiteral("more than %1").arg(kSaturated) : QString::number(bytes);
}

} // namespace

std::optional<std::int64_t> elementBytes(const TypeTables &types, const QString &baseType)
{
    const QString t = baseType.trimmed();
    if (const std::optional<std::int64_t> bytes = builtInBytes(t))
        return bytes;
    if (const std::optional<std::int64_t> packed = packedBytes(types, t))
        return packed;
    // A type too large for the packer is over the bound by what it holds;
    // one that cannot be sized for another reason has no size here.
    const std::optional<std::int64_t> bits = UnpackedSizer(types).bitsOf(t);
    if (bits && *bits >= kSaturated)
        return kSaturated;
    if (bits && *bits / 8 > kMaxProjectDataBytes)
        return *bits / 8;
    return std::nullopt;
}

std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType,
                                         const QList<std::int64_t> &dims)
{
    const std::optional<std::int64_t> each = elementBytes(types, baseType);
    if (!each)
        return std::nullopt;
    std::int64_t count = 1;
    for (const std::int64_t d : dims) {
        if (d < 0)
            return std::nullopt;
        count = std::min(kSaturated, count * std::max<std::int64_t>(d, 1));
    }
    return std::min(kSaturated, count * std::max<std::int64_t>(*each, 0));
}

std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType, const QString &dims)
{
    if (dims.isEmpty()) // a single tag's, most of all
        return tagDataBytes(types, baseType, QList<std::int64_t>{});
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    QList<std::int64_t> sizes;
    for (const QString &part : dims.split(kSep, Qt::SkipEmptyParts)) {
        if (part.size() > 12)
            return kSaturated;
        bool ok = false;
        const qlonglong n = part.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        sizes << n;
    }
    return tagDataBytes(types, baseType, sizes);
}

std::int64_t stagedDataBytes(const StagingRecords &staging, const TypeTables &types)
{
    std::int64_t total = 0;
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty() || !t.AliasFor.isEmpty() || t.TagType == u"Alias")
            continue;
        if (const std::optional<std::int64_t> bytes = tagDataBytes(types, t.DataType, t.Dimensions))
            total = std::min(kSaturated, total + *bytes);
    }
    return total;
}

QString stagedDataRefusal(const StagingRecords &staging, const TypeTables &types)
{
    std::int64_t total = 0;
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty() || !t.AliasFor.isEmpty() || t.TagType == u"Alias")
            continue;
        const std::optional<std::int64_t> bytes = tagDataBytes(types, t.DataType, t.Dimensions);
        if (!bytes)
            continue;
        total = std::min(kSaturated, total + *bytes);
        const QString typeText = t.Dimensions.trimmed().isEmpty()
                                     ? t.DataType
                                     : QStringLiteral("%1[%2]").arg(t.DataType, t.Dimensions.trimmed());
        if (const QString refused =
                projectDataRefusal(total, QStringLiteral("The tag '%1' of %2 (%3 bytes)")
                                              .arg(t.Name, typeText, bytesText(*bytes)));
            !refused.isEmpty())
            return refused;
    }
    return {};
}

DataBytes tagDatabaseDataBytes(platform::db::Database &db, const TypeTables &types, const QString &exceptName,
                               const QString &exceptScope)
{
    DataBytes out;
    const platform::db::Rows rows =
        db.query(QStringLiteral("SELECT Tagname, ProgName0, DataType0 FROM Table00 WHERE IFNULL(AliasFor0, '') = ''"));
    if (!rows) {
        out.status = rows.status;
        return out;
    }
    for (const platform::db::Row &r : rows.rows) {
        if (!exceptName.isEmpty() && r[u"ProgName0"] == exceptScope
            && r[u"Tagname"].compare(exceptName, Qt::CaseInsensitive) == 0)
            continue;
        const QString type = r[u"DataType0"];
        const qsizetype open = type.indexOf(u'[');
        const QString dims = open < 0 ? QString() : type.mid(open + 1).section(u']', 0, 0);
        if (const std::optional<std::int64_t> bytes = tagDataBytes(types, open < 0 ? type : type.left(open), dims))
            out.bytes = std::min(kSaturated, out.bytes + *bytes);
    }
    return out;
}

QString checkTagData(platform::db::Database &db, const TypeTables &types, const QString &tagName,
                     const QString &typeText, const QString &base, const QList<int> &dims, const QString &scope,
                     const QString &oldName)
{
    QList<std::int64_t> sizes;
    for (const int d : dims)
        sizes << d;
    const std::optional<std::int64_t> mine = tagDataBytes(types, base, sizes);
    if (!mine || *mine == 0)
        return {};
    const DataBytes others = tagDatabaseDataBytes(db, types, oldName, scope);
    if (!others.status)
        return others.status.error;
    return projectDataRefusal(others.bytes + *mine,
                              QStringLiteral("The tag '%1' of %2 (%3 bytes)").arg(tagName, typeText, bytesText(*mine)));
}

QString projectDataRefusal(std::int64_t total, const QString &what)
{
    if (total <= kMaxProjectDataBytes)
        return {};
    return QStringLiteral("%1 would bring the project's tag data to %2 bytes; a project holds at most %3 bytes of "
                          "tag data (every tag's elements times the size of its data type).")
        .arg(what, bytesText(total))
        .arg(kMaxProjectDataBytes);
}

} // namespace varnholt
