#include "simulator/files/project/savedsize.h"

#include "platform/xml/xmldocument.h"
#include "simulator/aoi/blocknav.h"

#include <QRegularExpression>

#include <algorithm>

namespace varnholt {

namespace {

constexpr std::int64_t kSaturated = kMaxCountedBytes;

// The fixed parts of what the writer writes, as it writes them.
constexpr std::int64_t kTag = 46;            // <Tag Name="" TagType="Base" DataType=""></Tag>
constexpr std::int64_t kAlias = 14;          // <Tag Name=""/>, an alias's least
constexpr std::int64_t kDecorated = 32;      // <Data Format="Decorated"></Data>
constexpr std::int64_t kDataValue = 42;      // <DataValue DataType="" Radix="" Value=""/>
constexpr std::int64_t kArray = 27;          // <Array DataType=""></Array>
constexpr std::int64_t kValueElement = 31;   // <Element Index="[0]" Value=""/>
constexpr std::int64_t kElement = 31;        // <Element Index="[0]"></Element>
constexpr std::int64_t kStructure = 34;      // <Structure DataType=""></Structure>
constexpr std::int64_t kValueMember = 47;    // <DataValueMember Name="" DataType="" Value=""/>
constexpr std::int64_t kStructMember = 55;   // <StructureMember Name="" DataType=""></StructureMember>
constexpr std::int64_t kArrayMember = 47;    // <ArrayMember Name="" DataType=""></ArrayMember>

// What the writer always writes of an atomic array beyond its elements'
// least forms, each as it writes it.
constexpr std::int64_t kDimensionsAttribute = 14; //  Dimensions="", on the Tag and on the Array
constexpr std::int64_t kRadixAttribute = 9;       //  Radix="", on the Tag and on the Array
constexpr std::int64_t kPlainData = 13;           // <Data></Data>, around the data image
constexpr std::int64_t kEmptyPlainData = 7;       // <Data/>, a BOOL array's (its image is empty)
constexpr std::int64_t kLineBreak = 2;            // the CR LF after each Element

std::int64_t sum(std::int64_t a, std::int64_t b) { return std::min(kSaturated, a + b); }

std::int64_t product(std::int64_t a, std::int64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a > kSaturated / b ? kSaturated : std::min(kSaturated, a * b);
}

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// The elements of a dimension text ("2 3", "2,3"); 0 for none or a text
// that is no count (the reader refuses those elsewhere).
std::int64_t elementsOf(const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QStringList parts = dims.split(kSep, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 0;
    std::int64_t n = 1;
    for (const QString &part : parts) {
        bool ok = false;
        const qlonglong d = part.toLongLong(&ok);
        if (!ok || d < 0)
            return 0;
        n = product(n, part.size() > 12 ? kSaturated : std::int64_t(d));
    }
    return n;
}

// The digits of 0 ... count - 1 written one after the other.
std::int64_t digitsBelow(std::int64_t count)
{
    std::int64_t total = 0;
    std::int64_t from = 0;
    std::int64_t to = 10; // numbers of `digits` digits stand in [from, to)
    for (std::int64_t digits = 1; from < count; ++digits, from = to, to = to > kSaturated / 10 ? kSaturated : to * 10)
        total = std::min(kSaturated, total + (std::min(count, to) - from) * digits);
    return total;
}

// The dimensions of a dimension text, nothing for a text that is no count.
std::vector<std::int64_t> dimensionsOf(const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    std::vector<std::int64_t> out;
    for (const QString &part : dims.split(kSep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong d = part.toLongLong(&ok);
        if (!ok || d <= 0 || part.size() > 12)
            return {};
        out.push_back(d);
    }
    return out;
}

// The bytes of one element of an atomic type in the data image.
std::int64_t imageBytes(const QString &type)
{
    return type == u"SINT" ? 1 : type == u"INT" ? 2 : type == u"BOOL" ? 0 : 4;
}

// What an atomic array of count elements writes beyond count least
// elements (kValueElement each): its Dimensions and Radix on the Tag and the
// Array, the data image (two digits and a blank or a line break for every
// byte), the line breaks around them, and per element its CR LF, a value of at least one character and
// its index's digits and commas beyond "[0]".
std::int64_t atomicArrayExtra(const QString &type, const QString &dimsText, std::int64_t count)
{
    const std::vector<std::int64_t> dims = dimensionsOf(dimsText);
    if (dims.empty())
        return 0;
    std::int64_t dimsDigits = 0;
    for (const std::int64_t d : dims)
        dimsDigits = sum(dimsDigits, digitsBelow(d + 1) - digitsBelow(d));
    const std::int64_t separators = std::int64_t(dims.size()) - 1;
    std::int64_t bytes = 2 * (kDimensionsAttribute + dimsDigits + separators + kRadixAttribute);
    const std::int64_t image = product(count, imageBytes(type));
    bytes = sum(bytes, image > 0 ? sum(kPlainData, product(3, image) - 1) : kEmptyPlainData);
    // Every index: each dimension's digits, commas between, where "[0]" holds one digit.
    std::int64_t indexDigits = 0;
    for (const std::int64_t d : dims)
        indexDigits = sum(indexDigits, product(count / d, digitsBelow(d)));
    bytes = sum(bytes, sum(indexDigits - count, product(count, separators)));
    // The CR LFs after the Tag's start tag, the image, the Array's start
    // tag, the decorated Data and the Tag.
    bytes = sum(bytes, 5 * kLineBreak);
    return sum(bytes, product(count, kLineBreak + 1));
}

} // namespace

std::int64_t SavedTagBytes::valueBytes(const QString &type)
{
    if (isAtomic(type))
        return 0; // its value element is counted where it stands
    const QString key = type.toUpper();
    if (const auto it = m_memo.constFind(key); it != m_memo.constEnd())
        return *it;
    std::int64_t bytes = kStructure + type.size();
    // An instruction's tag writes its parameters in an order of its own;
    // only its structure counts. A type that holds itself was refused.
    const std::optional<std::vector<aoi::StoredMember>> members =
        IsAOI(m_types, type) || m_visiting.contains(key) ? std::nullopt : aoi::storedMembers(m_types, type);
    m_visiting.insert(key);
    for (const aoi::StoredMember &m : members.value_or(std::vector<aoi::StoredMember>{})) {
        // The hidden hosts of a type's BOOLs are no members the save writes.
        if (m.name.startsWith(QLatin1String("ZZZZZZZZZZ")))
            continue;
        QString memberType = m.type.trimmed();
        QString dims = m.dims;
        if (const qsizetype open = memberType.indexOf(u'['); open >= 0) {
            dims = memberType.mid(open + 1).section(u']', 0, 0);
            memberType = memberType.left(open).trimmed();
        }
        const std::int64_t count = elementsOf(dims);
        const std::int64_t named = m.name.size() + memberType.size();
        if (count == 0) {
            bytes = sum(bytes, isAtomic(memberType) ? kValueMember + named
                                                    : kStructMember + named + valueBytes(memberType) - kStructure
                                                          - memberType.size());
        } else {
            const std::int64_t each = isAtomic(memberType) ? kValueElement : kElement + valueBytes(memberType);
            bytes = sum(bytes, sum(kArrayMember + named, product(count, each)));
        }
    }
    m_visiting.remove(key);
    m_memo.insert(key, bytes);
    return bytes;
}

std::int64_t SavedTagBytes::atLeast(const TagDataRecord &t)
{
    if (!t.AliasFor.isEmpty() || t.TagType == u"Alias")
        return kAlias + t.Name.size();
    const QString type = t.DataType.trimmed();
    std::int64_t bytes = kTag + kDecorated + t.Name.size() + type.size();
    // A tag of a type no table knows keeps its data as the file has it,
    // which may be none at all.
    if (!isAtomic(type) && !IsAOI(m_types, type) && !aoi::storedMembers(m_types, type))
        return kTag + t.Name.size() + type.size();
    const std::int64_t count = elementsOf(t.Dimensions);
    if (count == 0)
        return sum(bytes, isAtomic(type) ? kDataValue + type.size() : valueBytes(type));
    const std::int64_t each = isAtomic(type) ? kValueElement : kElement + valueBytes(type);
    bytes = sum(sum(bytes, kArray + type.size()), product(count, each));
    return isAtomic(type) ? sum(bytes, atomicArrayExtra(type, t.Dimensions, count)) : bytes;
}

QString savedSizeRefusal(std::int64_t total, const QString &tagName)
{
    const qint64 cap = platform::xml::LoadOptions{}.maxBytes;
    if (total <= cap)
        return {};
    const QString bytes = total >= kSaturated ? QStringLiteral("more than %1").arg(kSaturated) : QString::number(total);
    return QStringLiteral("Saved, the tags of this file would take at least %1 bytes (the tag '%2' brings them past "
                          "%3), and a project file larger than %3 bytes cannot be opened again: make arrays smaller, "
                          "delete tags or give data type members shorter names.")
        .arg(bytes, tagName)
        .arg(cap);
}

QString stagedSavedSizeRefusal(const StagingRecords &staging, const TypeTables &types)
{
    SavedTagBytes saved(types);
    std::int64_t total = 0;
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty()) // a record of an element or member of the tag before
            continue;
        total = sum(total, saved.atLeast(t));
        if (const QString refused = savedSizeRefusal(total, t.Name); !refused.isEmpty())
            return refused;
    }
    return {};
}

} // namespace varnholt
