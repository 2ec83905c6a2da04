#include "simulator/tags/typetables/savedsize.h"

#include "platform/xml/xmldocument.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/typetables/projectdata.h"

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
constexpr std::int64_t kLineBreak = 2;       // CR LF

// What the writer always writes of an atomic array beyond its elements'
// least forms, each as it writes it.
constexpr std::int64_t kDimensionsAttribute = 14; //  Dimensions="", on the Tag and on the Array
constexpr std::int64_t kRadixAttribute = 9;       //  Radix="", on the Tag and on the Array
constexpr std::int64_t kPlainData = 13;           // <Data></Data>, around the data image
constexpr std::int64_t kEmptyPlainData = 7;       // <Data/>, a BOOL array's (its image is empty)

// The pieces of a structured value, as the member writer writes them.
constexpr std::int64_t kShortestRadix = 3;     // "Hex"
constexpr std::int64_t kShortestValue = 1;     // "0"
constexpr std::int64_t kStructure = 35;        // <Structure DataType=""></Structure>
constexpr std::int64_t kValueMember = 47;      // <DataValueMember Name="" DataType="" Value=""/>
constexpr std::int64_t kStructMember = 55;     // <StructureMember Name="" DataType=""></StructureMember>
constexpr std::int64_t kArrayMember = 61;      // <ArrayMember Name="" DataType="" Dimensions=""></ArrayMember>
constexpr std::int64_t kStructElement = 28;    // <Element Index=""></Element>, the subscript apart
constexpr std::int64_t kValueElementBare = 28; // <Element Index="" Value=""/>, the subscript apart
constexpr std::int64_t kStructArray = 41;      // <Array DataType="" Dimensions=""></Array>
constexpr std::int64_t kRecordMember = 56;     // <DataValueMember Name="" DataType="" Radix="" Value=""/>

// An Add-On Instruction's definition, as its writer writes it.
constexpr std::int64_t kDefinition = 100;      // its element and the flags it always carries
constexpr std::int64_t kParameter = 60;        // <Parameter Name="" DataType="" Usage="" Required="" Visible=""/>
constexpr std::int64_t kLocalTag = 41;         // <LocalTag Name="" DataType=""></LocalTag>
constexpr std::int64_t kDefaultData = 27;      // <DefaultData></DefaultData>, around the image
constexpr std::int64_t kDecoratedDefault = 45; // <DefaultData Format="Decorated"></DefaultData>
constexpr std::int64_t kRung = 67;             // a rung's element, its Text and line breaks, its number and text apart
constexpr std::int64_t kRoutine = 68;          // a routine's element, its RLLContent and line breaks, its name and type apart
constexpr std::int64_t kComment = 37;          // a rung's Comment and its line breaks, the text apart
constexpr std::int64_t kTypeDefinition = 50;   // a data type's element
constexpr std::int64_t kTypeMember = 50;       // <Member Name="" DataType=""/> and the attributes it always has

std::int64_t sum(std::int64_t a, std::int64_t b) { return std::min(kSaturated, a + b); }

std::int64_t product(std::int64_t a, std::int64_t b)
{
    if (a <= 0 || b <= 0)
        return 0;
    return a > kSaturated / b ? kSaturated : std::min(kSaturated, a * b);
}

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

bool isRecord(const QString &type) { return type == u"TIMER" || type == u"COUNTER" || type == u"CONTROL"; }

std::int64_t atomicBytes(const QString &type)
{
    return type == u"SINT" || type == u"BOOL" ? 1 : type == u"INT" ? 2 : 4;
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

// The dimensions of a dimension text ("2 3", "2,3"); nothing for none, a 0
// or a text that is no count (the reader refuses those elsewhere).
std::vector<std::int64_t> dimensionsOf(const QString &dims)
{
    if (dims.isEmpty()) // a single tag's, most of all
        return {};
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

std::int64_t countOf(const std::vector<std::int64_t> &dims)
{
    if (dims.empty())
        return 0;
    std::int64_t n = 1;
    for (const std::int64_t d : dims)
        n = product(n, d);
    return n;
}

// The digits of the dimensions as the file writes them, separators between.
std::int64_t dimensionsText(const std::vector<std::int64_t> &dims)
{
    std::int64_t digits = std::int64_t(dims.size()) - 1;
    for (const std::int64_t d : dims)
        digits = sum(digits, digitsBelow(d + 1) - digitsBelow(d));
    return std::max<std::int64_t>(digits, 0);
}

// Every subscript of an array of these dimensions, "[i,j]" each, summed.
std::int64_t subscriptsText(const std::vector<std::int64_t> &dims)
{
    const std::int64_t count = countOf(dims);
    std::int64_t bytes = product(count, 2 + std::int64_t(dims.size()) - 1);
    for (const std::int64_t d : dims)
        bytes = sum(bytes, product(count / d, digitsBelow(d)));
    return bytes;
}

// What an atomic array of count elements writes beyond count least
// elements (kValueElement each): its Dimensions and Radix on the Tag and the
// Array, the data image (two digits and a blank or a line break for every
// byte), the line breaks around them, and per element its CR LF, a value of at least one character and
// its index's digits and commas beyond "[0]".
std::int64_t atomicArrayExtra(const QString &type, const std::vector<std::int64_t> &dims, std::int64_t count)
{
    if (dims.empty())
        return 0;
    std::int64_t dimsDigits = 0;
    for (const std::int64_t d : dims)
        dimsDigits = sum(dimsDigits, digitsBelow(d + 1) - digitsBelow(d));
    const std::int64_t separators = std::int64_t(dims.size()) - 1;
    std::int64_t bytes = 2 * (kDimensionsAttribute + dimsDigits + separators + kRadixAttribute);
    const std::int64_t image = type == u"BOOL" ? 0 : product(count, atomicBytes(type));
    bytes = sum(bytes, image > 0 ? sum(kPlainData, product(3, image) - 1) : kEmptyPlainData);
    // The image's own blanks at line ends: a REAL array's full lines end in
    // one; an integer array's last element opening a line begins it with one.
    if (type == u"REAL" && image > 16)
        bytes = sum(bytes, (image - 1) / 16);
    else if (image > 0 && count > 1 && (count - 1) % (16 / atomicBytes(type)) == 0)
        bytes = sum(bytes, 1);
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

struct TypeMember {
    QString name, type, dims;
};

// "INT[3]" as its base type and dimensions; a type without brackets keeps
// the dimensions given beside it.
std::pair<QString, QString> splitType(const QString &typeText, const QString &dims)
{
    const qsizetype open = typeText.indexOf(u'[');
    if (open < 0)
        return {typeText.trimmed(), dims};
    return {typeText.left(open).trimmed(), typeText.mid(open + 1).section(u']', 0, 0)};
}

// The members a save writes of a value of type, in the writer's form: a
// TIMER's, COUNTER's or CONTROL's, an instruction's parameters that are no
// InOut, a data type's members (its hidden BOOL hosts none, a BIT a BOOL);
// nothing for a type no table knows.
std::optional<std::vector<TypeMember>> savedMembers(const TypeTables &types, const QString &type)
{
    auto fixed = [](std::initializer_list<const char16_t *> dints, std::initializer_list<const char16_t *> bits) {
        std::vector<TypeMember> out;
        for (const char16_t *d : dints)
            out.push_back({QString::fromUtf16(d), QStringLiteral("DINT"), {}});
        for (const char16_t *b : bits)
            out.push_back({QString::fromUtf16(b), QStringLiteral("BOOL"), {}});
        return out;
    };
    if (type == u"TIMER")
        return fixed({u"PRE", u"ACC"}, {u"EN", u"TT", u"DN"});
    if (type == u"COUNTER")
        return fixed({u"PRE", u"ACC"}, {u"CU", u"CD", u"DN", u"OV", u"UN"});
    if (type == u"CONTROL")
        return fixed({u"LEN", u"POS"}, {u"EN", u"EU", u"DN", u"EM", u"ER", u"UL", u"IN", u"FD"});
    if (type.isEmpty() || isAtomic(type))
        return std::nullopt;
    std::vector<TypeMember> out;
    if (IsAOI(types, type)) {
        for (std::size_t i = 1; i < types.AOIPars.dataEnd(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] == type && p[parfield::Usage] != u"InOut")
                out.push_back({p[parfield::Name], p[parfield::DataType], p[parfield::Dimensions]});
        }
        return out;
    }
    const std::vector<std::size_t> rows = types.UDTData.rowsOf(type);
    if (rows.empty())
        return std::nullopt;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const UDTRow &row = types.UDTData[rows[k]];
        if (row[udtfield::MemberName].startsWith(QLatin1String("ZZZZZZZZZZ")))
            continue;
        out.push_back({row[udtfield::MemberName],
                       row[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : row[udtfield::DataType],
                       row[udtfield::Dimensions]});
    }
    return out;
}

} // namespace

std::int64_t hexImageBytes(std::int64_t n)
{
    if (n <= 0)
        return 0;
    return sum(product(3, n) - 1, (n - 1) / 16);
}

std::optional<std::int64_t> SavedTagBytes::imageBytes(const QString &type)
{
    if (isAtomic(type))
        return atomicBytes(type);
    if (isRecord(type))
        return 12;
    return elementBytes(m_types, type);
}

std::int64_t SavedTagBytes::structureBytes(const QString &type)
{
    if (isAtomic(type))
        return 0;
    const QString key = type.toCaseFolded();
    if (const auto it = m_memo.constFind(key); it != m_memo.constEnd())
        return *it;
    // A type that holds itself was refused; it counts nothing here.
    if (m_visiting.contains(key))
        return 0;
    m_visiting.insert(key);
    std::int64_t bytes = kLineBreak; // the one after the last member
    for (const TypeMember &m : savedMembers(m_types, type).value_or(std::vector<TypeMember>{})) {
        const auto [memberType, dimsText] = splitType(m.type, m.dims);
        const std::vector<std::int64_t> dims = dimensionsOf(dimsText);
        const std::int64_t named = m.name.size() + memberType.size();
        std::int64_t member = kLineBreak;
        if (dims.empty()) {
            member = sum(member, isAtomic(memberType)
                                     ? kValueMember + named + kShortestValue
                                           + (memberType == u"BOOL" ? 0 : kRadixAttribute + kShortestRadix)
                                     : sum(kStructMember + named, structureBytes(memberType)));
        } else {
            const std::int64_t count = countOf(dims);
            member = sum(member, kArrayMember + named + dimensionsText(dims) + kLineBreak);
            if (isAtomic(memberType)) {
                member = sum(member, kRadixAttribute + kShortestRadix);
                member = sum(member, product(count, kLineBreak + kValueElementBare + kShortestValue));
            } else {
                const std::int64_t each = sum(kLineBreak + kStructElement + 2 * kLineBreak + kStructure
                                                  + memberType.size(),
                                              structureBytes(memberType));
                member = sum(member, product(count, each));
            }
            member = sum(member, subscriptsText(dims));
        }
        bytes = sum(bytes, member);
    }
    m_visiting.remove(key);
    m_memo.insert(key, bytes);
    return bytes;
}

std::int64_t SavedTagBytes::atLeast(const TagDataRecord &t)
{
    return atLeast(t.Name, t.DataType, t.Dimensions, !t.AliasFor.isEmpty() || t.TagType == u"Alias");
}

std::int64_t SavedTagBytes::atLeast(const QString &name, const QString &typeText, const QString &dimsText, bool alias)
{
    if (alias)
        return kAlias + name.size();
    const QString type = typeText.trimmed();
    const std::vector<std::int64_t> dims = dimensionsOf(dimsText);
    const std::int64_t count = countOf(dims);
    std::int64_t bytes = kTag + kDecorated + name.size() + type.size();
    if (isAtomic(type)) {
        // A single value: its Radix on the Tag too, the data image and the
        // line breaks after the start tag, the image, the value and the data.
        if (dims.empty())
            return sum(bytes, kDataValue + type.size() + kShortestValue + kRadixAttribute + kPlainData
                                  + hexImageBytes(atomicBytes(type)) + 4 * kLineBreak);
        bytes = sum(sum(bytes, kArray + type.size()), product(count, kValueElement));
        return sum(bytes, atomicArrayExtra(type, dims, count));
    }
    // A tag of a type no table knows keeps its data as the file has it,
    // which may be none at all. A TIMER's, COUNTER's or CONTROL's members
    // are always there, counted once per type (recordMembersBytes).
    const bool record = isRecord(type);
    if (!record && !savedMembers(m_types, type))
        return kTag + name.size() + type.size();
    // The frame's line breaks, the plain data image and its element, the
    // decorated data's line breaks.
    bytes = sum(bytes, 4 * kLineBreak);
    if (!dims.empty())
        bytes = sum(bytes, kDimensionsAttribute + dimensionsText(dims));
    if (const std::optional<std::int64_t> image = imageBytes(type))
        bytes = sum(bytes, kPlainData + hexImageBytes(product(*image, std::max<std::int64_t>(count, 1))));
    // A TIMER, COUNTER or CONTROL writes the radix of every member.
    std::int64_t structure = kStructure + type.size() + (record ? kLineBreak : structureBytes(type));
    if (record)
        structure += recordMembersBytes(type);
    if (dims.empty())
        return sum(bytes, structure);
    bytes = sum(bytes, kStructArray + type.size() + dimensionsText(dims) + 2 * kLineBreak);
    const std::int64_t each = kStructElement + 3 * kLineBreak;
    return sum(sum(bytes, product(count, sum(each, structure))), subscriptsText(dims));
}

std::int64_t SavedTagBytes::recordMembersBytes(const QString &type)
{
    if (const auto known = m_recordMembers.constFind(type); known != m_recordMembers.cend())
        return *known;
    std::int64_t bytes = 0;
    for (const TypeMember &m : savedMembers(m_types, type).value_or(std::vector<TypeMember>{}))
        bytes += kRecordMember + m.name.size() + m.type.size() + kShortestRadix + kShortestValue + kLineBreak;
    m_recordMembers.insert(type, bytes);
    return bytes;
}

std::int64_t SavedTagBytes::instructionAtLeast(const QString &aoi)
{
    std::int64_t bytes = kDefinition + aoi.size();
    for (std::size_t i = 1; i < m_types.AOIPars.dataEnd(); ++i) {
        const AOIParRow &p = m_types.AOIPars[i];
        if (p[parfield::Owner] == aoi)
            bytes = sum(bytes, kParameter + p[parfield::Name].size() + p[parfield::DataType].size()
                                   + p[parfield::Usage].size());
    }
    for (std::size_t i = 1; i < m_types.AOITags.dataEnd(); ++i) {
        const AOITagRow &t = m_types.AOITags[i];
        if (t[aoitagfield::Owner] != aoi)
            continue;
        const auto [type, dimsText] = splitType(t[aoitagfield::DataType], t[aoitagfield::Dimensions]);
        const std::vector<std::int64_t> dims = dimensionsOf(dimsText);
        const std::int64_t count = countOf(dims);
        std::int64_t local = kLocalTag + 4 * kLineBreak + kDefaultData + kDecoratedDefault
                             + t[aoitagfield::Name].size() + type.size();
        // The plain default: the image of every element (none of a BOOL array).
        if (const std::optional<std::int64_t> image = imageBytes(type); image && !(type == u"BOOL" && !dims.empty()))
            local = sum(local, hexImageBytes(product(*image, std::max<std::int64_t>(count, 1))));
        if (isAtomic(type)) {
            local = sum(local, kRadixAttribute + kShortestRadix);
            if (dims.empty()) {
                local = sum(local, kDataValue + type.size() + kShortestRadix + kShortestValue + kLineBreak);
            } else {
                local = sum(local, kDimensionsAttribute + dimensionsText(dims) + kDataValue + type.size()
                                       + dimensionsText(dims) + 2 * kLineBreak);
                local = sum(local, product(count, kValueElementBare + kShortestValue + kLineBreak));
                local = sum(local, subscriptsText(dims));
            }
        } else if (savedMembers(m_types, type)) {
            const std::int64_t structure = kStructure + type.size() + structureBytes(type);
            if (dims.empty()) {
                local = sum(local, structure + kLineBreak);
            } else {
                local = sum(local, kDimensionsAttribute + dimensionsText(dims) + kStructArray + type.size()
                                       + dimensionsText(dims) + 2 * kLineBreak);
                local = sum(local, product(count, sum(kStructElement + 3 * kLineBreak, structure)));
                local = sum(local, subscriptsText(dims));
            }
        }
        bytes = sum(bytes, local);
    }
    // A routine's rung rows follow its own row, which names the instruction.
    QString owner;
    for (std::size_t i = 1; i < m_types.AOIRouts.dataEnd(); ++i) {
        const AOIRoutRow &r = m_types.AOIRouts[i];
        if (!r[routfield::Owner].isEmpty())
            owner = r[routfield::Owner];
        if (owner == aoi && r[routfield::Name].isEmpty() && !r[routfield::RungText].isEmpty())
            bytes = sum(bytes, kRung + r[routfield::RungText].size());
    }
    return bytes;
}

std::int64_t SavedTagBytes::definitionsAtLeast()
{
    std::int64_t bytes = 0;
    for (std::size_t i = 1; i < m_types.UDTData.dataEnd(); ++i) {
        const UDTRow &row = m_types.UDTData[i];
        bytes = sum(bytes, row[udtfield::Name].isEmpty()
                               ? kTypeMember + row[udtfield::MemberName].size() + row[udtfield::DataType].size()
                               : kTypeDefinition + row[udtfield::Name].size());
    }
    for (std::size_t i = 1; i < m_types.AOIDefns.size(); ++i)
        if (const QString &aoi = m_types.AOIDefns[i][defnfield::Name]; !aoi.isEmpty())
            bytes = sum(bytes, instructionAtLeast(aoi));
    return bytes;
}

namespace {

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The characters of a rung text the file keeps whatever the instructions'
// parameters: all but the operands of every call of an Add-On Instruction.
std::int64_t keptRungText(const QString &text, const QSet<QString> &instructions)
{
    if (instructions.isEmpty())
        return text.size();
    std::int64_t kept = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isNameCharacter(text[i])) {
            ++kept;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isNameCharacter(text[i]))
            ++i;
        kept += i - start;
        if (i >= text.size() || text[i] != u'(' || !instructions.contains(text.mid(start, i - start).toCaseFolded()))
            continue;
        int depth = 0;
        for (; i < text.size(); ++i) {
            depth += text[i] == u'(' ? 1 : text[i] == u')' ? -1 : 0;
            if (depth == 0)
                break;
        }
        kept += 2; // the parentheses
        ++i;
    }
    return kept;
}

} // namespace

std::int64_t savedRungBytes(const ProgTable &progData, const TypeTables &types)
{
    QSet<QString> instructions;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (const QString &aoi = types.AOIDefns[i][defnfield::Name]; !aoi.isEmpty())
            instructions.insert(aoi.toCaseFolded());
    std::int64_t bytes = 0;
    bool written = false; // the rungs of an instruction's routine go with its definition
    std::int64_t number = 0; // the writer numbers a routine's rungs from 0
    for (const ProgRow &row : progData) {
        if (!row[progfield::ProgName].isEmpty() || !row[progfield::RoutName].isEmpty()) {
            written = row[progfield::ProgName].isEmpty() && !row[progfield::RoutName].startsWith(u"AOI_");
            number = 0;
            if (written) {
                const QString &type = row[progfield::RoutType];
                bytes = sum(bytes, kRoutine + row[progfield::RoutName].size() + (type.isEmpty() ? 3 : type.size()));
            }
            continue;
        }
        if (!written || (row[progfield::RungNumber].isEmpty() && row[progfield::RungText].isEmpty()))
            continue;
        const QString &comment = row[progfield::RungComment];
        bytes = sum(bytes, kRung + digitsBelow(number + 1) - digitsBelow(number++)
                               + (comment.isEmpty() ? 0 : kComment + comment.size())
                               + std::max<std::int64_t>(1, keptRungText(row[progfield::RungText].trimmed(), instructions)));
    }
    return bytes;
}

bool savedSizeFits(std::int64_t total) { return total <= platform::xml::kMaxFileBytes; }

QString savedSizeRefusal(std::int64_t total, const QString &what)
{
    const qint64 cap = platform::xml::kMaxFileBytes;
    if (savedSizeFits(total))
        return {};
    const QString bytes = total >= kSaturated ? QStringLiteral("more than %1").arg(kSaturated) : QString::number(total);
    return QStringLiteral("Saved, this project would take at least %1 bytes (%2 brings it past %3), and a project file "
                          "larger than %3 bytes cannot be opened again: make arrays smaller, delete tags or give data "
                          "type members shorter names.")
        .arg(bytes, what)
        .arg(cap);
}

QString stagedSavedSizeRefusal(const StagingRecords &staging, const TypeTables &types)
{
    SavedTagBytes saved(types);
    std::int64_t total = saved.definitionsAtLeast();
    if (const QString refused = savedSizeRefusal(total, QStringLiteral("the definitions of its data types and Add-On "
                                                                       "Instructions"));
        !refused.isEmpty())
        return refused;
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty()) // a record of an element or member of the tag before
            continue;
        total = sum(total, saved.atLeast(t));
        if (!savedSizeFits(total))
            return savedSizeRefusal(total, QStringLiteral("the tag '%1'").arg(t.Name));
    }
    return {};
}

} // namespace varnholt
