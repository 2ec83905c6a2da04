// The tag element reader: every named Tag element of a Tags section becomes
// a staging record, its Decorated data (Array or Structure) the member and
// element records that follow it.

#include "simulator/files/project/opennotes.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/files/project/xmlwrite.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/tags/typetables/savedsize.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/valuetext/bitpatterns.h"

#include "platform/clock/busyanswer.h"

#include <QHash>
#include <QSet>

#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace varnholt {

using namespace projectxml;

namespace {

const QString kOpenMark = QStringLiteral("`%`#");
const QString kCloseMark = QStringLiteral("`%`#.");

// "UDTMember" for the tag's own record (level 0), "UDTMember2" for level 1 ...
// up to the deepest level a record carries; every record shares its text.
const QString &levelMark(int level)
{
    static const QString kMarks[] = {QStringLiteral("UDTMember"),  QStringLiteral("UDTMember2"),
                                     QStringLiteral("UDTMember3"), QStringLiteral("UDTMember4"),
                                     QStringLiteral("UDTMember5"), QStringLiteral("UDTMember6")};
    return kMarks[level];
}

const char16_t *const kBuiltInTypes[] = {u"BOOL", u"SINT", u"INT", u"DINT", u"REAL", u"TIMER", u"COUNTER", u"CONTROL"};

// A built-in type named in any letter case ("dint") is that type, spelled
// as the program spells it, as a radix is; any other text stays.
QString canonicalType(const QString &type)
{
    for (const char16_t *t : kBuiltInTypes)
        if (type.compare(QStringView(t), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(t);
    return type;
}

QString canonicalRadix(const QString &text);

// The short texts that recur from record to record (types, radixes, values
// such as "0", the member names of a structure, subscripts) held once per
// Tags section: every record of a large project would otherwise keep a copy
// of its own of each. The records share the one copy. An attribute's value
// is known by the file's bytes, so a value met before is neither converted
// nor spelled again.
class SharedTexts {
public:
    // How the text of a value is spelled in the field it fills.
    enum class Spelling { AsGiven, Type, Radix };

    QString operator()(const QString &text)
    {
        if (text.size() > kLongest)
            return text;
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend())
            return *it;
        m_texts.insert(text);
        return text;
    }

    // The text of a value of the file (UTF-8), spelled for its field.
    QString operator()(QByteArrayView utf8, Spelling spelling = Spelling::AsGiven)
    {
        if (utf8.size() > kLongest)
            return spelled(QString::fromUtf8(utf8), spelling);
        QHash<QByteArray, QString> &known = m_values[int(spelling)];
        if (const auto it = known.constFind(QByteArray::fromRawData(utf8.data(), utf8.size())); it != known.cend())
            return *it;
        const QString text = (*this)(spelled(QString::fromUtf8(utf8), spelling));
        known.insert(utf8.toByteArray(), text);
        return text;
    }

private:
    static QString spelled(const QString &text, Spelling spelling)
    {
        switch (spelling) {
        case Spelling::Type: return canonicalType(text);
        case Spelling::Radix: return canonicalRadix(text);
        case Spelling::AsGiven: break;
        }
        return text;
    }

    static constexpr qsizetype kLongest = 24;
    QSet<QString> m_texts;
    QHash<QByteArray, QString> m_values[3];
};

// The key a path below a tag is known by: its canonical spelling
// (canonicalTagPath) case-folded. A path of ASCII (nearly every one) is
// made in one pass, its letters folded as toCaseFolded folds them.
QString pathKeyOf(const QString &path)
{
    QString out(path.size(), Qt::Uninitialized);
    QChar *o = out.data();
    qsizetype n = 0;
    if (!walkAsciiTagPathKey(path, [&](char16_t u) { o[n++] = QChar(u); }))
        return canonicalTagPath(path).toCaseFolded();
    out.truncate(n);
    return out;
}

bool isBuiltInType(const QString &type)
{
    for (const char16_t *t : kBuiltInTypes)
        if (type == QStringView(t))
            return true;
    return false;
}

// Calls take(upperName, value) for each attribute of node in document order,
// so that of two attributes differing only in case the later one stands.
template <class Take>
void forEachAttribute(const Node &node, Take take)
{
    for (const auto &[name, value] : node.attributes())
        take(name.toUpper(), value);
}

// The attributes one element kind gives a record: upper-case attribute name
// and the field it fills.
struct AttributeField {
    const char16_t *upperName;
    QString TagData2Record::*field;
};
using AttributeSet = std::initializer_list<AttributeField>;

const AttributeSet kMemberSet = {{u"NAME", &TagData2Record::MemberName},   {u"DATATYPE", &TagData2Record::MemberType},
                                 {u"RADIX", &TagData2Record::MemberRadix}, {u"VALUE", &TagData2Record::Value},
                                 {u"FORCEVALUE", &TagData2Record::ForceValue}};
const AttributeSet kArrayMemberSet = {
    {u"NAME", &TagData2Record::MemberName},   {u"DATATYPE", &TagData2Record::MemberType},
    {u"DIMENSIONS", &TagData2Record::MemberDims}, {u"RADIX", &TagData2Record::MemberRadix},
    {u"VALUE", &TagData2Record::Value},       {u"FORCEVALUE", &TagData2Record::ForceValue}};
const AttributeSet kNameAndTypeSet = {{u"NAME", &TagData2Record::MemberName},
                                      {u"DATATYPE", &TagData2Record::MemberType}};
const AttributeSet kElementSet = {{u"INDEX", &TagData2Record::Index}, {u"VALUE", &TagData2Record::Value},
                                  {u"FORCEVALUE", &TagData2Record::ForceValue}};
// The tag's own record from an Array.
const AttributeSet kArraySet = {{u"DATATYPE", &TagData2Record::MemberType}, {u"DIMENSIONS", &TagData2Record::MemberDims},
                                {u"RADIX", &TagData2Record::MemberRadix},   {u"VALUE", &TagData2Record::Value},
                                {u"FORCEVALUE", &TagData2Record::ForceValue}};
const AttributeSet kTypeSet = {{u"DATATYPE", &TagData2Record::MemberType}};
// What a second data element of a tag changes in the records of the first.
const AttributeSet kMergeSet = {{u"VALUE", &TagData2Record::Value}, {u"FORCEVALUE", &TagData2Record::ForceValue}};
const AttributeSet kDataValueSet = {{u"DATATYPE", &TagData2Record::MemberType},
                                    {u"RADIX", &TagData2Record::MemberRadix},
                                    {u"VALUE", &TagData2Record::Value},
                                    {u"FORCEVALUE", &TagData2Record::ForceValue}};

const QStringList &knownRadixes()
{
    static const QStringList kRadixes{QStringLiteral("Binary"), QStringLiteral("Octal"),
                                      QStringLiteral("Decimal"), QStringLiteral("Hex"),
                                      QStringLiteral("Float"), QStringLiteral("Exponential"),
                                      QStringLiteral("ASCII"), QStringLiteral("NullType")};
    return kRadixes;
}

// A radix in any letter case is that radix ("hex" is Hex): the tag database
// and the writers know each by its one spelling. Others stay as read, for
// checkRadixes to tell.
QString canonicalRadix(const QString &text)
{
    for (const QString &k : knownRadixes())
        if (text.compare(k, Qt::CaseInsensitive) == 0)
            return k;
    return text;
}

// The attributes of node in document order, each filling the field its
// name in upper case names (of two differing only in case the later one
// stands).
void takeAttributes(const Node &node, TagData2Record &record, const AttributeSet &set, SharedTexts &shared)
{
    for (Attribute a = node.firstAttribute(); a; a = a.next()) {
        const QByteArrayView name = a.name();
        for (const AttributeField &f : set)
            if (upperNameIs(name, f.upperName))
                record.*f.field = shared(a.value(), f.field == &TagData2Record::MemberRadix ? SharedTexts::Spelling::Radix
                                                     : f.field == &TagData2Record::MemberType
                                                         ? SharedTexts::Spelling::Type
                                                         : SharedTexts::Spelling::AsGiven);
    }
}


// A SINT, INT or DINT written with the radix "ASCII" holds the value its
// character literal spells ("'$00$00$00A'" is 65), or its decimal text.
void readAsciiRadix(QString &value, const QString &radix, const QString &type)
{
    if (radix == u"ASCII")
        value = asciiRadixValue(value, type);
}

bool isAtomicTypeName(const QString &type)
{
    static const char16_t *const kAtomic[] = {u"BOOL", u"SINT", u"INT", u"DINT", u"REAL"};
    return std::any_of(std::begin(kAtomic), std::end(kAtomic), [&](const char16_t *a) { return type == a; });
}

// The walk over Decorated data, one function per node kind, recursive to
// the deepest level a record carries (level 5). Only member and element
// nodes open records; descriptions, comments and unknown nodes inside the
// data open none. Each record opened is known by its path below the tag
// (".A.X", "[1,2].Y"), so a second data element of the tag (a ForceData
// after the Data) fills the records already there instead of doubling them.
class DecoratedWalk {
public:
    // byPath maps a case-folded canonical path below the tag to its record;
    // merging: the records exist, the walk only fills them. notes (when
    // given) hears of every value read and of the members of structured tags.
    DecoratedWalk(StagingRecords &s, std::size_t tagRecord, QHash<QString, std::size_t> &byPath, bool merge,
                  SharedTexts &shared, OpenNotes *notes)
        : m_s(s), m_tag(tagRecord), m_cur(tagRecord), m_byPath(byPath), m_merge(merge), m_shared(shared),
          m_notes(notes)
    {
    }

    std::size_t current() const { return m_cur; }

    void read(const Node &first)
    {
        if (isNamed(first, u"ARRAY"))
            arrayForm(first);
        else if (isNamed(first, u"STRUCTURE"))
            structureForm(first);
    }

private:
    static constexpr int kDeepest = 5;
    // The Structure form marks structure and array member records "{...}";
    // the records below an element of the Array form keep their own value.
    enum class Form { Structure, Array };

    static QString pathKey(const QString &path) { return pathKeyOf(path); }

    // The record of the node at path on level: a fresh one, or when merging
    // the one read before (none when the earlier data lacked it).
    // A path the data gives twice has one record: the later value of an
    // atomic one stands (twice), a structure's first stands and the later one
    // is left out (nullptr); each is told.
    TagData2Record *place(int level, const QString &path, const Node &at, bool atomic)
    {
        if (level > kDeepest)
            return nullptr;
        const QString key = pathKey(path);
        if (m_merge) {
            const auto it = m_byPath.constFind(key);
            return it == m_byPath.constEnd() ? nullptr : &m_s.TagData2[*it];
        }
        if (const auto it = m_byPath.constFind(key); it != m_byPath.constEnd() && *it != m_tag) {
            if (m_notes) {
                const QString place = m_notes->placeOf(at);
                m_notes->tell(QStringLiteral("Tag '%1'%2: its data gives it twice; %3")
                                  .arg(m_s.TagData[m_tag].Name + path,
                                       place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place),
                                       atomic ? QStringLiteral("the later value stands.")
                                              : QStringLiteral("the first stands and the later one is left out.")));
            }
            return atomic ? &m_s.TagData2[*it] : nullptr;
        }
        ++m_cur;
        m_s.TagData.resize(m_cur + 2);
        m_s.TagData2.resize(m_cur + 2);
        m_s.TagData[m_cur].Depth = levelMark(level);
        m_byPath.insert(key, m_cur);
        return &m_s.TagData2[m_cur];
    }

    // Fills a record opened or, when merging, found by path: names, types
    // and indexes stay as the first data element gave them. Its value is
    // checked against type (the record's own when empty).
    // An element takes the radix of its array: an array member's own
    // (arrayRadix), else the tag's.
    void fill(const Node &n, TagData2Record &r, const AttributeSet &set, const QString &path,
              const QString &type = QString(), const QString &arrayRadix = QString()) const
    {
        takeAttributes(n, r, m_merge ? kMergeSet : set, m_shared);
        if (type.isEmpty())
            readAsciiRadix(r.Value, r.MemberRadix, r.MemberType);
        else
            readAsciiRadix(r.Value,
                           !arrayRadix.isEmpty()                      ? arrayRadix
                           : m_s.TagData2[m_tag].MemberRadix.isEmpty() ? QString(m_s.TagData[m_tag].Radix)
                                                                       : QString(m_s.TagData2[m_tag].MemberRadix),
                           type);
        // The tag database keeps a member in its own radix, an element in decimal.
        if (m_notes)
            m_notes->checkValue(m_s.TagData2[m_tag].Scope, m_s.TagData[m_tag].Name, path,
                                type.isEmpty() ? r.MemberType : type, type.isEmpty() ? r.MemberRadix : QString(),
                                r.Value, n);
    }

    // A member of the tag's structure, of an element of its array or of a
    // structure below them, is checked against its data type once every
    // section is read: r is its record, the one place gave for path.
    void memberRead(const Node &n, const TagData2Record &r, const QString &path, bool value = true)
    {
        if (m_notes && !m_merge && !isBuiltInType(m_s.TagData[m_tag].DataType))
            m_notes->memberRead(std::size_t(&r - m_s.TagData2.data()), m_s.TagData[m_tag].Name + path, n, value);
    }

    static bool hasStructure(const Node &element)
    {
        for (const Node &inner : elementsOf(element))
            if (isNamed(inner, u"STRUCTURE"))
                return true;
        return false;
    }

    // The first Name, the last Index.
    QString nameOf(const Node &n) const
    {
        for (Attribute a = n.firstAttribute(); a; a = a.next())
            if (sameNameCaseless(a.name(), u"NAME"))
                return m_shared(a.value());
        return {};
    }
    QString indexOf(const Node &n) const
    {
        std::optional<QByteArrayView> index;
        for (Attribute a = n.firstAttribute(); a; a = a.next())
            if (sameNameCaseless(a.name(), u"INDEX"))
                index = a.value();
        return index ? m_shared(*index) : QString();
    }

    // The dimensions an array member's elements spell when the file gives
    // it none ("2,3" for elements up to [1,2]): without them the loaders
    // take the member for one value and its elements' values are lost.
    // Empty when an index is no subscript of whole numbers.
    QString dimensionsOfElements(const Node &arrayMember) const
    {
        std::vector<qlonglong> sizes;
        for (const Node &e : elementsOf(arrayMember)) {
            if (!isNamed(e, u"ELEMENT"))
                continue;
            const QString index = indexOf(e).trimmed();
            if (!index.startsWith(u'[') || !index.endsWith(u']'))
                return {};
            const QStringList parts = index.mid(1, index.size() - 2).split(u',');
            if (!sizes.empty() && std::size_t(parts.size()) != sizes.size())
                return {};
            sizes.resize(std::size_t(parts.size()), 0);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                bool ok = false;
                const qlonglong n = parts[i].trimmed().toLongLong(&ok);
                if (!ok || n < 0 || n >= std::numeric_limits<int>::max())
                    return {};
                sizes[std::size_t(i)] = std::max(sizes[std::size_t(i)], n + 1);
            }
        }
        QStringList out;
        for (const qlonglong n : sizes)
            out << QString::number(n);
        return out.join(u',');
    }

    // A Description among the members of a structure member or of a
    // structured element describes that member or element. One among the
    // tag's own members describes the tag, which keeps its own Description:
    // that one is left out, and told, as one in front of the data is.
    void describe(const QString &parentPath, const Node &description)
    {
        if (parentPath.isEmpty()) {
            if (m_notes && !m_merge) {
                const QString place = m_notes->placeOf(description);
                m_notes->tell(QStringLiteral("Tag '%1'%2: the Description inside its data is left out.")
                                  .arg(m_s.TagData[m_tag].Name,
                                       place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place)));
            }
            return;
        }
        const auto it = m_byPath.constFind(pathKey(parentPath));
        if (it != m_byPath.constEnd() && *it != m_tag)
            m_s.TagData2[*it].MemberDescription = textOf(description);
    }

    void members(const Node &parent, int level, const QString &parentPath, Form form)
    {
        for (const Node &c : elementsOf(parent)) {
            if (isNamed(c, u"DESCRIPTION")) {
                describe(parentPath, c);
                continue;
            }
            const QString path = parentPath + u'.' + nameOf(c);
            if (isNamed(c, u"DATAVALUEMEMBER")) {
                if (TagData2Record *r = place(level, path, c, true)) {
                    fill(c, *r, kMemberSet, path);
                    memberRead(c, *r, path);
                }
            } else if (isNamed(c, u"ARRAYMEMBER")) {
                TagData2Record *r = place(level, path, c, false);
                if (!r)
                    continue;
                if (!m_merge) {
                    takeAttributes(c, *r, kArrayMemberSet, m_shared);
                    if (r->MemberDims.isEmpty())
                        r->MemberDims = m_shared(dimensionsOfElements(c));
                    if (form == Form::Structure)
                        r->Value = kStructValue;
                }
                memberRead(c, *r, path, false);
                elements(c, level + 1, path, form, r->MemberType, r->MemberRadix);
            } else if (isNamed(c, u"STRUCTUREMEMBER")) {
                TagData2Record *r = place(level, path, c, false);
                if (!r)
                    continue;
                // When merging, a structure's values are those of its members.
                if (!m_merge && form == Form::Structure) {
                    takeAttributes(c, *r, kNameAndTypeSet, m_shared);
                    r->Value = kStructValue;
                } else if (!m_merge) {
                    takeAttributes(c, *r, kMemberSet, m_shared);
                }
                memberRead(c, *r, path, false);
                members(c, level + 1, path, form);
            }
        }
    }

    // The elements of an ArrayMember of type elementType; an element
    // holding a Structure takes its type, and its members follow one level
    // deeper.
    void elements(const Node &arrayMember, int level, const QString &parentPath, Form form,
                  const QString elementType, // copies: the record they come from may move
                  const QString radix)
    {
        for (const Node &e : elementsOf(arrayMember)) {
            if (!isNamed(e, u"ELEMENT"))
                continue;
            const QString path = parentPath + indexOf(e);
            TagData2Record *r = place(level, path, e, isBuiltInType(elementType) && !hasStructure(e));
            if (!r)
                continue;
            fill(e, *r, kElementSet, path, elementType, radix);
            for (const Node &inner : elementsOf(e))
                if (isNamed(inner, u"STRUCTURE")) {
                    if (!m_merge)
                        takeAttributes(inner, *r, kTypeSet, m_shared);
                    members(inner, level + 1, path, form);
                    break;
                }
        }
    }

    // The tag's own record is marked when it holds a structure of a
    // user-defined type or Add-On Instruction in program scope.
    void markTagRecord()
    {
        if (!isBuiltInType(m_s.TagData2[m_tag].MemberType) && m_s.TagData2[m_tag].Scope != kControllerScope)
            m_s.TagData[m_tag].Depth = levelMark(0);
    }

    void structureForm(const Node &structure)
    {
        takeAttributes(structure, m_s.TagData2[m_tag], kTypeSet, m_shared);
        markTagRecord();
        members(structure, 1, QString(), Form::Structure);
    }

    void arrayForm(const Node &array)
    {
        takeAttributes(array, m_s.TagData2[m_tag], kArraySet, m_shared);
        markTagRecord();
        const QString elementType =
            m_s.TagData2[m_tag].MemberType.isEmpty() ? m_s.TagData[m_tag].DataType : m_s.TagData2[m_tag].MemberType;
        for (const Node &c : elementsOf(array)) {
            if (!isNamed(c, u"ELEMENT"))
                continue;
            const QString path = indexOf(c);
            TagData2Record *r = place(1, path, c, !hasStructure(c));
            if (!r)
                continue;
            fill(c, *r, kElementSet, path, elementType);
            if (!r->Value.isEmpty() && r->Value != kStructValue)
                continue;
            // A structured element: the members of its Structure follow.
            for (const Node &inner : elementsOf(c))
                if (isNamed(inner, u"STRUCTURE")) {
                    members(inner, 2, path, Form::Array);
                    break;
                }
        }
    }

    StagingRecords &m_s;
    std::size_t m_tag;
    std::size_t m_cur;
    QHash<QString, std::size_t> &m_byPath;
    bool m_merge;
    SharedTexts &m_shared;
    OpenNotes *m_notes;
};

// The tag's own record is marked when it holds a structure of a
// user-defined type or Add-On Instruction in program scope.
void markTagRecordOf(StagingRecords &s, std::size_t tagRecord)
{
    if (!isBuiltInType(s.TagData2[tagRecord].MemberType) && s.TagData2[tagRecord].Scope != kControllerScope)
        s.TagData[tagRecord].Depth = levelMark(0);
}

// The Format and Length of a Data or ForceData element.
void takeFormatAndLength(const Node &data, TagData2Record &u, SharedTexts &shared)
{
    for (Attribute a = data.firstAttribute(); a; a = a.next()) {
        if (upperNameIs(a.name(), u"FORMAT"))
            u.DataFormat = shared(a.value());
        else if (upperNameIs(a.name(), u"LENGTH"))
            u.DataLength = shared(a.value());
    }
}

// Data or ForceData with at least one attribute. byPath holds the records
// the tag's decorated data opened so far.
void readData(StagingRecords &s, std::size_t &cur, std::size_t tagRecord, const Node &data,
              QHash<QString, std::size_t> &byPath, SharedTexts &shared, OpenNotes *notes)
{
    const bool comparesOnly = notes && notes->comparesOnly();
    if (!hasAttributes(data)) {
        // The plain data: an instruction tag keeps its local tags there
        // only, which the open's later steps read.
        if (isNamed(data, u"DATA") && !comparesOnly)
            s.TagData2[tagRecord].PlainData = data.text().trimmed();
        return;
    }
    TagData2Record &u = s.TagData2[tagRecord];
    if (!comparesOnly)
        takeFormatAndLength(data, u, shared);
    Node first = firstContentChild(data);
    // A Description inside the data describes nothing the save writes
    // there; the data after it is read all the same.
    while (first && first.kind() == NodeKind::Element && isNamed(first, u"DESCRIPTION")) {
        if (notes) {
            const QString place = notes->placeOf(first);
            notes->tell(QStringLiteral("Tag '%1'%2: the Description inside its data is left out.")
                            .arg(s.TagData[tagRecord].Name,
                                 place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place)));
        }
        do
            first = first.nextSibling();
        while (first && first.kind() != NodeKind::Element && first.kind() != NodeKind::Text
               && first.kind() != NodeKind::CData);
    }
    if (!first)
        return;
    const TagDataRecord &t = s.TagData[tagRecord];
    const bool array = !t.Dimensions.trimmed().isEmpty() && t.Dimensions.trimmed() != u"0";
    if (first.kind() == NodeKind::CData) {
        // The data as text (an L5K value, a string's quoted text) is the
        // record's value as the file gives it, whatever the tag's type; the
        // open runs it for a single atomic tag only (PassOverUnreadRecords:
        // an array's or a structure's values come from its decorated data,
        // and DoTags tells a tag without).
        u.Value = data.text();
        return;
    }
    if (first.kind() != NodeKind::Element)
        return;
    if (isNamed(first, u"DATAVALUE") && array) {
        // One value for an array: no element is given by it.
        if (notes) {
            const QString place = notes->placeOf(first);
            notes->tell(QStringLiteral("Tag '%1'%2: its data is one value, but the tag is an array of the dimensions "
                                       "%3; the value is left out and its elements hold their default.")
                            .arg(t.Name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place), t.Dimensions));
        }
        return;
    }
    if (isNamed(first, u"DATAVALUE")) {
        takeAttributes(first, u, kDataValueSet, shared);
        readAsciiRadix(u.Value, u.MemberRadix.isEmpty() ? QString(s.TagData[tagRecord].Radix) : QString(u.MemberRadix),
                       u.MemberType.isEmpty() ? QString(s.TagData[tagRecord].DataType) : QString(u.MemberType));
        if (notes)
            notes->checkValue(u.Scope, s.TagData[tagRecord].Name,
                              u.MemberType.isEmpty() ? s.TagData[tagRecord].DataType : u.MemberType,
                              s.TagData[tagRecord].Radix, u.Value, first);
    } else if (isNamed(first, u"ARRAY") || isNamed(first, u"STRUCTURE")) {
        // The tag's own record stands for the empty path.
        const bool merge = !byPath.isEmpty();
        if (!merge)
            byPath.insert(QString(), tagRecord);
        DecoratedWalk walk(s, tagRecord, byPath, merge, shared, notes);
        walk.read(first);
        cur = std::max(cur, walk.current());
    }
}

// Each comment of a tag is kept as its operand and text beside the tag's
// record; the loader takes bit comments from there. The marked Comments
// text is kept for the record dumps only: user text may hold its marks.
void readComments(TagDataRecord &t, TagData2Record &u, const Node &comments, const OpenNotes *notes)
{
    const bool marked = !notes || !notes->comparesOnly();
    for (const Node &item : elementsOf(comments)) {
        if (isNamed(item, u"COMMENT")) {
            forEachAttribute(item, [&](const QString &a, const QString &v) {
                if (a == u"OPERAND")
                    u.CommentOperand = v;
            });
            u.CommentPairs.emplace_back(u.CommentOperand, textOf(item));
            if (marked) {
                u.Comments += kOpenMark + u.CommentOperand + QStringLiteral("%$") + textOf(item);
                u.Comments = QString(u.Comments).replace(u'\n', u' ');
            }
        } else if (isNamed(item, u"DESCRIPTION")) {
            t.Description = textOf(item);
        }
    }
    if (marked)
        u.Comments += kCloseMark;
}

// The member and element records of a tag take the texts of the comments
// whose operand is their path ("[1,2]", ".A[3]"), in any subscript
// spelling; the Comments element may come before the data, so this runs
// once the tag is read.
void describeRecords(StagingRecords &s, std::size_t tagRecord, const QHash<QString, std::size_t> &byPath)
{
    for (const auto &[operand, text] : s.TagData2[tagRecord].CommentPairs) {
        const auto it = byPath.constFind(pathKeyOf(operand));
        if (it != byPath.constEnd() && *it != tagRecord)
            s.TagData2[*it].MemberDescription = text;
    }
}

void readTagAttributes(TagDataRecord &t, const Node &tag, SharedTexts &shared)
{
    using Spelling = SharedTexts::Spelling;
    for (Attribute a = tag.firstAttribute(); a; a = a.next()) {
        // Tag attribute names are exact, letter case included.
        // A tag's own name and alias target are its own; the rest recur.
        const QByteArrayView name = a.name(), value = a.value();
        if (name == "Name") t.Name = QString::fromUtf8(value);
        else if (name == "TagType") t.TagType = shared(value);
        else if (name == "DataType") t.DataType = shared(value, Spelling::Type);
        else if (name == "AliasFor") t.AliasFor = QString::fromUtf8(value);
        else if (name == "Dimensions") t.Dimensions = shared(value);
        else if (name == "Class") t.Class = shared(value);
        else if (name == "Radix") t.Radix = shared(value, Spelling::Radix);
        else if (name == "Usage") t.Usage = shared(value);
        else if (name == "ExternalAccess") t.ExternalAccess = shared(value);
        else if (name == "Constant") t.Constant = shared(value);
        else if (name == "IO") t.IO = shared(value);
        else if (const QString kept = QString::fromUtf8(name); isKeptTagAttribute(kept))
            t.KeptAttributes += kept + u'=' + QString::fromUtf8(value) + u'\n';
    }
}

// Empty when dims is a size this program can hold: nothing, or one to three
// whole numbers whose product is at most kMaxArrayElements.
bool dimensionsFit(const QString &dims)
{
    if (dims.isEmpty()) // a single tag's, most of all
        return true;
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QStringList parts = dims.split(kSep, Qt::SkipEmptyParts);
    if (parts.size() > 3)
        return false;
    std::int64_t product = 1;
    for (const QString &p : parts) {
        if (p.size() > 10)
            return false;
        bool ok = false;
        const qlonglong n = p.toLongLong(&ok);
        if (!ok || n < 0)
            return false;
        if (n > 0)
            product *= n;
        if (product > kMaxArrayElements)
            return false;
    }
    return true;
}

// A tag of an atomic type that the file gives no value (no Data, or data
// without one) holds its type's default, 0, as a new tag does: the tag
// views show it in the tag's style and a save writes it.
void completeAtomicTag(StagingRecords &s, std::size_t tagRecord, std::size_t cur)
{
    const TagDataRecord &t = s.TagData[tagRecord];
    TagData2Record &u = s.TagData2[tagRecord];
    const bool array = !t.Dimensions.trimmed().isEmpty() && t.Dimensions.trimmed() != u"0";
    if (cur != tagRecord || array || !t.AliasFor.isEmpty() || !isAtomicTypeName(t.DataType) || !u.Value.isEmpty())
        return;
    u.Value = QStringLiteral("0");
}

// An array tag of an atomic type has a record for every element: one the
// file leaves out (or all of them, when the tag has no decorated data)
// holds no value, so it has its type's default, and a save writes the tag
// whole instead of losing it for an element without a row. Those elements,
// after the records the file gives, are the tag's element run.
void completeAtomicArray(StagingRecords &s, std::size_t tagRecord, const QHash<QString, std::size_t> &byPath)
{
    const TagDataRecord &t = s.TagData[tagRecord];
    if (t.Dimensions.trimmed().isEmpty() || !dimensionsFit(t.Dimensions) || !isAtomicTypeName(t.DataType))
        return;
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    ElementRun run;
    for (const QString &part : t.Dimensions.split(kSep, Qt::SkipEmptyParts))
        run.sizes.push_back(part.toLongLong());
    // BOOL arrays have one dimension.
    if (t.DataType == u"BOOL")
        run.sizes.resize(1);
    if (run.sizes.empty() || std::find(run.sizes.begin(), run.sizes.end(), 0) != run.sizes.end())
        return;
    std::int64_t count = 1;
    for (const std::int64_t size : run.sizes)
        count *= size;
    run.elementDepth = levelMark(1);
    for (std::int64_t n = 0; n < count; ++n)
        if (byPath.isEmpty() || !byPath.contains(run.index(std::uint32_t(n)).toCaseFolded()))
            run.numbers.push_back(std::uint32_t(n));
    if (!run.numbers.empty())
        s.TagData[tagRecord].Run = std::move(run);
}

// A TIMER, COUNTER or CONTROL tag holds every member of every element: the
// file may leave them out (a tag without Data, an element without its
// Structure), and each such member opens with its default, as an atomic
// array's element does, so the save writes the tag whole. Records the file
// gives keep their order, each element's after it; an element or member
// the file left out follows its element's records. A record of an element
// beyond the dimensions or of a member the type does not have is left out
// and told.
// The keys of the members of a TIMER, COUNTER or CONTROL (".pre"), made
// once per Tags section for every tag of the type.
class RecordMemberKeys {
public:
    struct Keys {
        QHash<QString, QString> byKey; // ".pre" -> the member's name
        std::vector<QString> keys;     // in the type's order
    };
    const Keys &of(const MemberTable &table)
    {
        auto it = m_keys.find(&table);
        if (it == m_keys.end()) {
            Keys keys;
            for (const MemberSpec &m : table.members) {
                keys.keys.push_back(canonicalTagPath(u'.' + m.name.toString()).toCaseFolded());
                keys.byKey.insert(keys.keys.back(), m.name.toString());
            }
            it = m_keys.emplace(&table, std::move(keys)).first;
        }
        return it->second;
    }

private:
    std::map<const MemberTable *, Keys> m_keys;
};

void completeRecordTag(StagingRecords &s, std::size_t tagRecord, std::size_t &cur,
                       const QHash<QString, std::size_t> &byPath, const Node &tag, OpenNotes *notes,
                       RecordMemberKeys &memberKeys)
{
    const MemberTable *table = memberTableFor(s.TagData[tagRecord].DataType);
    if (!table || !s.TagData[tagRecord].AliasFor.isEmpty())
        return;
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    std::vector<qlonglong> sizes;
    if (const QString &dims = s.TagData[tagRecord].Dimensions; !dims.isEmpty())
        for (const QString &part : dims.split(kSep, Qt::SkipEmptyParts))
            sizes.push_back(part.toLongLong());
    const auto keyOf = [](const QString &path) { return pathKeyOf(path); };

    // The records below the tag by their path, in file order.
    const std::size_t count = cur >= tagRecord ? cur - tagRecord : 0;
    std::vector<QString> keys(count);
    for (auto it = byPath.constBegin(); it != byPath.constEnd(); ++it)
        if (*it > tagRecord && *it <= cur)
            keys[*it - tagRecord - 1] = it.key();
    const RecordMemberKeys::Keys &typeKeys = memberKeys.of(*table);
    const QHash<QString, QString> &memberKey = typeKeys.byKey;
    // A single tag whose records are every member of its type, each once
    // (as a save writes every such tag), in any order, is laid out as it
    // stands: nothing is left out, added or moved. The records' keys are
    // their paths', no two alike, so as many keys as the type has members,
    // each a member's, are every member.
    if (sizes.empty() && keys.size() == typeKeys.keys.size()
        && std::all_of(keys.begin(), keys.end(), [&](const QString &key) { return memberKey.contains(key); })) {
        if (s.TagData2[tagRecord].MemberType.isEmpty())
            s.TagData2[tagRecord].MemberType = table->type.toString();
        s.TagData.resize(cur + 2);
        s.TagData2.resize(cur + 2);
        s.TagData[cur + 1] = {};
        s.TagData2[cur + 1] = {};
        return;
    }

    // Which element (its key; empty for the tag itself) a record belongs to,
    // and whether it is the element's own record; nothing when the record
    // has no place in the type.
    struct Owner {
        QString element;
        bool own = false;
    };
    QHash<QString, std::size_t> elementAt; // element key -> its number in the last-fastest order
    std::vector<QString> elementKeys;
    if (!sizes.empty()) {
        std::vector<qlonglong> at(sizes.size(), 0);
        for (std::size_t d = sizes.size(); d > 0;) {
            QStringList parts;
            for (const qlonglong i : at)
                parts << QString::number(i);
            elementKeys.push_back(keyOf(u'[' + parts.join(u',') + u']'));
            elementAt.insert(elementKeys.back(), elementKeys.size() - 1);
            d = at.size();
            while (d > 0 && ++at[d - 1] == sizes[d - 1])
                at[--d] = 0;
        }
    }
    const auto ownerOf = [&](const QString &key) -> std::optional<Owner> {
        if (sizes.empty())
            return memberKey.contains(key) ? std::optional<Owner>(Owner{}) : std::nullopt;
        const qsizetype dot = key.indexOf(u'.');
        const QString element = dot < 0 ? key : key.left(dot);
        if (!elementAt.contains(element))
            return std::nullopt;
        if (dot < 0)
            return Owner{element, true};
        return memberKey.contains(key.mid(dot)) ? std::optional<Owner>(Owner{element, false}) : std::nullopt;
    };

    struct Record {
        TagDataRecord first;
        TagData2Record second;
    };
    // Per element (one group for a single structure): its own record, then
    // its member records in file order.
    struct Group {
        std::optional<std::size_t> own;
        std::vector<std::size_t> members;
        QSet<QString> present;
    };
    std::vector<Group> groups(sizes.empty() ? 1 : elementKeys.size());
    QStringList left;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<Owner> owner = ownerOf(keys[i]);
        if (!owner) {
            left << keys[i];
            continue;
        }
        Group &g = groups[sizes.empty() ? 0 : elementAt.value(owner->element)];
        if (owner->own && !g.own) {
            g.own = tagRecord + 1 + i;
        } else if (!owner->own) {
            g.members.push_back(tagRecord + 1 + i);
            g.present.insert(keys[i].mid(owner->element.size()));
        } else {
            left << keys[i];
        }
    }
    std::vector<Record> laid;
    const auto move = [&](std::size_t r) { laid.push_back({std::move(s.TagData[r]), std::move(s.TagData2[r])}); };
    const int memberLevel = sizes.empty() ? 1 : 2;
    // The elements after the last the file gives anything for are alike: the
    // tag's element run, each with every member at its default.
    std::size_t laidGroups = groups.size();
    if (!sizes.empty())
        while (laidGroups > 0 && !groups[laidGroups - 1].own && groups[laidGroups - 1].members.empty())
            --laidGroups;
    if (laidGroups < groups.size()) {
        ElementRun run;
        run.sizes.assign(sizes.begin(), sizes.end());
        run.elementDepth = levelMark(1);
        run.memberDepth = levelMark(memberLevel);
        for (std::size_t e = laidGroups; e < groups.size(); ++e)
            run.numbers.push_back(std::uint32_t(e));
        for (const MemberSpec &m : table->members) {
            TagData2Record member;
            member.MemberName = m.name.toString();
            member.MemberType = m.dataType.toString();
            if (m.dataType != u"BOOL")
                member.MemberRadix = kMemberStyle.toString();
            member.Value = kMemberValue.toString();
            run.members.push_back(std::move(member));
        }
        s.TagData[tagRecord].Run = std::move(run);
    }
    for (std::size_t e = 0; e < laidGroups; ++e) {
        Group &g = groups[e];
        if (!sizes.empty()) {
            if (g.own) {
                move(*g.own);
            } else {
                Record r;
                r.first.Depth = levelMark(1);
                r.second.Index = elementKeys[e];
                laid.push_back(std::move(r));
            }
        }
        for (const std::size_t r : g.members)
            move(r);
        for (std::size_t k = 0; k < table->members.size(); ++k) {
            const MemberSpec &m = table->members[k];
            if (g.present.contains(typeKeys.keys[k]))
                continue;
            Record r;
            r.first.Depth = levelMark(memberLevel);
            r.second.MemberName = m.name.toString();
            r.second.MemberType = m.dataType.toString();
            if (m.dataType != u"BOOL")
                r.second.MemberRadix = kMemberStyle.toString();
            r.second.Value = kMemberValue.toString();
            laid.push_back(std::move(r));
        }
    }
    if (s.TagData2[tagRecord].MemberType.isEmpty())
        s.TagData2[tagRecord].MemberType = table->type.toString();
    if (!left.isEmpty() && notes) {
        const QString place = notes->placeOf(tag);
        const QString &name = s.TagData[tagRecord].Name;
        notes->tell(QStringLiteral("Tag '%1'%2: the data of %3 is left out: no element beyond the dimensions, and no "
                                   "member a %4 does not have, is kept.")
                        .arg(name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place),
                             name + left.join(QStringLiteral(", ") + name), table->type.toString()));
    }
    cur = tagRecord + laid.size();
    s.TagData.resize(cur + 2);
    s.TagData2.resize(cur + 2);
    for (std::size_t i = 0; i < laid.size(); ++i) {
        s.TagData[tagRecord + 1 + i] = std::move(laid[i].first);
        s.TagData2[tagRecord + 1 + i] = std::move(laid[i].second);
    }
    s.TagData[cur + 1] = {};
    s.TagData2[cur + 1] = {};
}

// The dimensions an array tag's elements count in: an atomic array's as
// completeAtomicArray takes them (a BOOL array has one), a TIMER's, COUNTER's
// or CONTROL's all of them; nothing for a size no run can count.
std::vector<std::int64_t> runSizes(const TagDataRecord &t)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    std::vector<std::int64_t> sizes;
    for (const QString &part : t.Dimensions.split(kSep, Qt::SkipEmptyParts))
        sizes.push_back(part.toLongLong());
    if (t.DataType == u"BOOL")
        sizes.resize(std::min<std::size_t>(sizes.size(), 1));
    std::int64_t count = 1;
    for (const std::int64_t size : sizes) {
        if (size <= 0)
            return {};
        count *= size;
    }
    return count > std::numeric_limits<std::uint32_t>::max() ? std::vector<std::int64_t>{} : sizes;
}

// The element number of a subscript text in the run's own spelling ("[1,2]"),
// nothing for any other text or an element beyond the dimensions.
std::optional<std::uint32_t> elementNumber(const ElementRun &run, const QString &index)
{
    if (index.size() < 3 || index.front() != u'[' || index.back() != u']')
        return std::nullopt;
    const QStringList parts = index.mid(1, index.size() - 2).split(u',');
    if (std::size_t(parts.size()) != run.sizes.size())
        return std::nullopt;
    std::int64_t n = 0;
    for (std::size_t d = 0; d < run.sizes.size(); ++d) {
        bool ok = false;
        const qlonglong at = parts[qsizetype(d)].toLongLong(&ok);
        if (!ok || at < 0 || at >= run.sizes[d])
            return std::nullopt;
        n = n * run.sizes[d] + at;
    }
    if (run.index(std::uint32_t(n)) != index)
        return std::nullopt;
    return std::uint32_t(n);
}

// Whether the records hold nothing but what an element run makes of them:
// the depth, the subscripts (an element) or the name, type and radix (a
// member), and the value.
bool madeByRun(const TagDataRecord &t, const QString &depth)
{
    return t.Depth == depth && t.Name.isNull() && t.Description.isNull() && t.TagType.isNull()
           && t.DataType.isNull() && t.AliasFor.isNull() && t.Dimensions.isNull() && t.Class.isNull()
           && t.Radix.isNull() && t.Usage.isNull() && t.ExternalAccess.isNull() && t.Constant.isNull()
           && t.IO.isNull() && !t.Run;
}
bool madeByRun(const TagData2Record &u)
{
    return u.DataFormat.isNull() && u.MemberDims.isNull() && u.ForceValue.isNull() && u.MemberDescription.isNull()
           && u.DataLength.isNull() && u.Comments.isNull() && u.CommentOperand.isNull() && u.CommentPairs.empty()
           && u.Scope.isNull() && u.PlainData.isNull();
}
bool sameMember(const TagData2Record &a, const TagData2Record &b)
{
    return a.MemberName == b.MemberName && a.MemberType == b.MemberType && a.MemberRadix == b.MemberRadix
           && a.MemberName.isNull() == b.MemberName.isNull() && a.MemberType.isNull() == b.MemberType.isNull()
           && a.MemberRadix.isNull() == b.MemberRadix.isNull();
}

// The records of an atomic, TIMER, COUNTER or CONTROL array the file gives
// data for (every element, once a project is saved) are alike but for
// their subscripts and values: they become the tag's element run, which
// keeps a value per record and makes the records again, from the type,
// when a reader visits them, in their place. A tag with anything else in
// its element records (a comment on an element, a force, a member of
// another radix or order, an element beyond its dimensions, a subscript
// spelled otherwise) keeps its records as they are.
void runElementsWithData(StagingRecords &s, std::size_t tagRecord, std::size_t &cur)
{
    const TagDataRecord &t = s.TagData[tagRecord];
    const MemberTable *table = memberTableFor(t.DataType);
    if (cur <= tagRecord || t.Dimensions.trimmed().isEmpty() || !t.AliasFor.isEmpty()
        || (!isAtomicTypeName(t.DataType) && !table))
        return;
    const ElementRun *before = t.Run.get();
    ElementRun run;
    run.sizes = runSizes(t);
    if (run.sizes.empty() || (before && before->sizes != run.sizes))
        return;
    run.elementDepth = levelMark(1);
    const std::size_t members = table ? table->members.size() : 0;
    const std::size_t period = 1 + members;
    const std::size_t records = cur - tagRecord;
    if (records % period != 0)
        return;
    if (table) {
        run.memberDepth = levelMark(2);
        for (std::size_t m = 0; m < members; ++m) {
            TagData2Record member = s.TagData2[tagRecord + 2 + m];
            member.Value.clear();
            run.members.push_back(std::move(member));
        }
        // The elements the file gave nothing for, at their defaults.
        if (before && (before->memberDepth != run.memberDepth || before->members.size() != members))
            return;
        for (std::size_t m = 0; before && m < members; ++m)
            if (!sameMember(before->members[m], run.members[m]))
                return;
    }
    run.numbers.reserve(records / period + (before ? before->numbers.size() : 0));
    run.values.reserve(records + (before ? before->records() : 0));
    for (std::size_t r = tagRecord + 1; r <= cur; r += period) {
        if (!madeByRun(s.TagData[r], run.elementDepth) || !madeByRun(s.TagData2[r])
            || !s.TagData2[r].MemberName.isNull() || !s.TagData2[r].MemberType.isNull()
            || !s.TagData2[r].MemberRadix.isNull())
            return;
        const std::optional<std::uint32_t> n = elementNumber(run, s.TagData2[r].Index);
        if (!n)
            return;
        run.numbers.push_back(*n);
        run.values.push_back(s.TagData2[r].Value);
        for (std::size_t m = 0; m < members; ++m) {
            const TagDataRecord &mt = s.TagData[r + 1 + m];
            const TagData2Record &mu = s.TagData2[r + 1 + m];
            if (!madeByRun(mt, run.memberDepth) || !madeByRun(mu) || !mu.Index.isNull()
                || !sameMember(mu, run.members[m]))
                return;
            run.values.push_back(mu.Value);
        }
    }
    if (before) {
        // Its records after those the file gave, as they stood.
        run.numbers.insert(run.numbers.end(), before->numbers.begin(), before->numbers.end());
        for (std::size_t e = 0; e < before->numbers.size(); ++e) {
            run.values.emplace_back();
            for (const TagData2Record &m : before->members)
                run.values.push_back(m.Value);
        }
    }
    s.TagData[tagRecord].Run = std::move(run);
    cur = tagRecord;
    s.TagData.resize(cur + 2);
    s.TagData2.resize(cur + 2);
    s.TagData[cur + 1] = {};
    s.TagData2[cur + 1] = {};
}

// The Data or ForceData children of a tag's element, and whether any of its
// comments names an element of it.
struct TagChildren {
    std::vector<Node> data; // with attributes: decorated
    bool forced = false;
    bool elementComment = false;
};

TagChildren tagChildrenOf(const Node &tag)
{
    TagChildren out;
    for (const Node &child : elementsOf(tag)) {
        if (isNamed(child, u"FORCEDATA"))
            out.forced = true;
        else if (isNamed(child, u"DATA") && hasAttributes(child))
            out.data.push_back(child);
        else if (isNamed(child, u"COMMENTS"))
            for (const Node &item : elementsOf(child))
                if (isNamed(item, u"COMMENT"))
                    for (Attribute a = item.firstAttribute(); a; a = a.next())
                        if (sameNameCaseless(a.name(), u"OPERAND")
                            && std::find(a.value().begin(), a.value().end(), '[') != a.value().end())
                            out.elementComment = true;
    }
    return out;
}

// An array tag of an atomic type, TIMER, COUNTER or CONTROL whose Decorated
// data holds nothing but its elements, each with its subscript and value (a
// structured element: its members, the same in every element): read
// straight into the tag's element run, without a record for any element, as
// runElementsWithData would keep them. The values are checked as the
// records' would be. False, with nothing read or told, for any other tag,
// which the records then read.
bool readArrayAsRun(StagingRecords &s, std::size_t first, const Node &tag, SharedTexts &shared, OpenNotes *notes)
{
    TagDataRecord &t = s.TagData[first];
    TagData2Record &u = s.TagData2[first];
    const bool atomic = isAtomicTypeName(t.DataType);
    const MemberTable *table = memberTableFor(t.DataType);
    if ((!atomic && !table) || t.Dimensions.trimmed().isEmpty() || !t.AliasFor.isEmpty() || !dimensionsFit(t.Dimensions))
        return false;
    const TagChildren children = tagChildrenOf(tag);
    if (children.forced || children.elementComment || children.data.size() != 1)
        return false;
    const Node data = children.data.front();
    const Node array = firstContentChild(data);
    if (!array || array.kind() != NodeKind::Element || !isNamed(array, u"ARRAY"))
        return false;
    for (Attribute a = data.firstAttribute(); a; a = a.next()) {
        const bool format = sameNameCaseless(a.name(), u"FORMAT");
        if ((!format && !sameNameCaseless(a.name(), u"LENGTH")) || (format && sameNameCaseless(a.value(), u"L5K")))
            return false; // anything else, or data said to be text, is read and told of by the records
    }
    ElementRun run;
    run.sizes = runSizes(t);
    if (run.sizes.empty())
        return false;
    std::int64_t count = 1;
    for (const std::int64_t size : run.sizes)
        count *= size;
    run.elementDepth = levelMark(1);
    // What the tag's own record takes of the Array, as the records' read takes it.
    TagData2Record own = u;
    takeAttributes(array, own, kArraySet, shared);
    const QString elementType = own.MemberType.isEmpty() ? t.DataType : own.MemberType;
    const QString radix = own.MemberRadix.isEmpty() ? QString(t.Radix) : own.MemberRadix;
    std::vector<char> seen(std::size_t(count), 0);
    std::vector<Node> checked; // the node of each value, for the checks once the whole tag is read
    const std::size_t members = table ? table->members.size() : 0;
    run.values.reserve(std::size_t(count) * (1 + members));
    checked.reserve(run.values.capacity());
    for (const Node &e : elementsOf(array)) {
        if (!isNamed(e, u"ELEMENT"))
            continue;
        // The last of its attributes of each name (of two differing only in
        // case the later stands, as the records take them).
        std::optional<QByteArrayView> index, value;
        for (Attribute a = e.firstAttribute(); a; a = a.next()) {
            if (sameNameCaseless(a.name(), u"FORCEVALUE"))
                return false;
            if (sameNameCaseless(a.name(), u"INDEX"))
                index = a.value();
            else if (sameNameCaseless(a.name(), u"VALUE"))
                value = a.value();
        }
        const std::optional<std::uint32_t> n = index ? elementNumber(run, QString::fromUtf8(*index)) : std::nullopt;
        if (!n || seen[*n])
            return false;
        seen[*n] = 1;
        if (atomic) {
            if ((!value || value->isEmpty() || *value == QByteArrayView("{...}")) && hasElementChild(e))
                return false; // a structure's members under an atomic element: records of their own
            QString text = value ? shared(*value) : QString();
            readAsciiRadix(text, radix, elementType);
            run.numbers.push_back(*n);
            run.values.push_back(std::move(text));
            checked.push_back(e);
            continue;
        }
        // A structured element: its Structure, whose members are every
        // member of the type once, as the first element gives them.
        const std::vector<Node> inner = elementChildren(e);
        if (value || inner.size() != 1 || !isNamed(inner.front(), u"STRUCTURE"))
            return false;
        std::vector<Node> given;
        for (const Node &m : elementsOf(inner.front())) {
            if (isNamed(m, u"DATAVALUEMEMBER"))
                given.push_back(m);
            else if (isNamed(m, u"DESCRIPTION") || isNamed(m, u"ARRAYMEMBER") || isNamed(m, u"STRUCTUREMEMBER"))
                return false;
        }
        if (given.size() != members)
            return false;
        run.numbers.push_back(*n);
        run.values.emplace_back();
        checked.push_back(e);
        for (std::size_t k = 0; k < members; ++k) {
            TagData2Record member;
            takeAttributes(given[k], member, kMemberSet, shared);
            if (!member.ForceValue.isNull() || member.MemberName.isNull()
                || (!member.MemberRadix.isEmpty() && !knownRadixes().contains(member.MemberRadix)))
                return false;
            QString text = std::move(member.Value);
            member.Value = QString();
            if (run.members.size() < members) {
                // The first element's members are every element's: the
                // type's each once.
                for (const TagData2Record &m : run.members)
                    if (m.MemberName.compare(member.MemberName, Qt::CaseInsensitive) == 0)
                        return false;
                if (std::none_of(table->members.begin(), table->members.end(), [&](const MemberSpec &spec) {
                        return member.MemberName.compare(spec.name, Qt::CaseInsensitive) == 0;
                    }))
                    return false;
                run.members.push_back(std::move(member));
            } else if (!sameMember(member, run.members[k])) {
                return false;
            }
            readAsciiRadix(text, run.members[k].MemberRadix, run.members[k].MemberType);
            run.values.push_back(std::move(text));
            checked.push_back(given[k]);
        }
    }
    if (table) {
        // Only a tag given whole: an element left out takes its members'
        // defaults in the type's own order, which its records keep.
        if (run.numbers.size() != std::size_t(count))
            return false;
        run.memberDepth = levelMark(2);
    } else {
        for (std::int64_t n = 0; n < count; ++n)
            if (!seen[std::size_t(n)]) {
                run.numbers.push_back(std::uint32_t(n));
                run.values.emplace_back();
            }
    }
    // Read: the tag's own record and its texts, then every value checked.
    u = std::move(own);
    markTagRecordOf(s, first);
    if (table && u.MemberType.isEmpty())
        u.MemberType = table->type.toString();
    const bool comparesOnly = notes && notes->comparesOnly();
    for (const Node &child : elementsOf(tag)) {
        if (isNamed(child, u"DATA") && !hasAttributes(child)) {
            if (!comparesOnly)
                u.PlainData = child.text().trimmed();
        } else if (isNamed(child, u"DATA")) {
            if (!comparesOnly)
                takeFormatAndLength(child, u, shared);
        } else if (isNamed(child, u"COMMENTS"))
            readComments(t, u, child, notes);
        else if (isNamed(child, u"DESCRIPTION"))
            t.Description = textOf(child);
    }
    if (notes) {
        const std::size_t period = 1 + members;
        for (std::size_t k = 0; k < run.values.size() && k < checked.size(); ++k) {
            const std::size_t e = k / period, m = k % period;
            const QString path = run.index(run.numbers[e]);
            if (!table)
                notes->checkValue(u.Scope, t.Name + path, elementType, QString(), run.values[k], checked[k]);
            else if (m > 0)
                notes->checkValue(u.Scope, t.Name + path + u'.' + run.members[m - 1].MemberName,
                                  run.members[m - 1].MemberType, run.members[m - 1].MemberRadix, run.values[k],
                                  checked[k]);
        }
    }
    t.Run = std::move(run);
    return true;
}

// An element of an atomic array beyond its dimensions: the save writes the
// elements the dimensions hold, so its data is told.
void tellElementsBeyond(const StagingRecords &s, std::size_t first, const QHash<QString, std::size_t> &byPath,
                        const Node &tag, OpenNotes *notes)
{
    const TagDataRecord &t = s.TagData[first];
    if (!notes || t.Dimensions.trimmed().isEmpty() || !t.AliasFor.isEmpty() || !isAtomicTypeName(t.DataType))
        return;
    std::vector<std::pair<std::size_t, QString>> beyond; // in file order
    for (auto it = byPath.constBegin(); it != byPath.constEnd(); ++it)
        if (*it > first && !it.key().isEmpty()) {
            const QString element = elementBeyondDimensions(t.Name, t.Dimensions, t.Name + s.TagData2[*it].Index);
            if (!element.isEmpty())
                beyond.emplace_back(*it, element);
        }
    if (beyond.empty())
        return;
    std::sort(beyond.begin(), beyond.end());
    QStringList names;
    for (const auto &b : beyond)
        names << b.second;
    const QString place = notes->placeOf(tag);
    notes->tell(QStringLiteral("Tag '%1'%2: %3 %4 beyond the dimensions %5; %6 data is not saved.")
                    .arg(t.Name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place),
                         names.join(QStringLiteral(", ")), names.size() == 1 ? QStringLiteral("lies") : QStringLiteral("lie"),
                         t.Dimensions, names.size() == 1 ? QStringLiteral("its") : QStringLiteral("their")));
}

// A radix this program does not know would leave the value no text at the
// save: the tag and its members take their type's radix (Float for a REAL,
// Decimal otherwise), and the open tells it.
void checkRadixes(StagingRecords &s, std::size_t first, std::size_t last, const Node &tag, OpenNotes *notes)
{
    QStringList unknown;
    const auto mend = [&](QString &radix, const QString &type) {
        if (radix.isEmpty() || knownRadixes().contains(radix))
            return;
        if (!unknown.contains(radix))
            unknown << radix;
        radix = type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
    };
    for (std::size_t r = first; r <= last && r < s.size(); ++r) {
        if (r == first) {
            QString radix = s.TagData[r].Radix;
            mend(radix, s.TagData[r].DataType);
            s.TagData[r].Radix = radix;
        }
        const QString type = s.TagData2[r].MemberType.isEmpty() ? s.TagData[first].DataType : s.TagData2[r].MemberType;
        mend(s.TagData2[r].MemberRadix, type);
    }
    if (unknown.isEmpty() || !notes)
        return;
    const QString place = notes->placeOf(tag);
    notes->tell(QStringLiteral("Tag '%1'%2: the radix '%3' is none this program knows; its values are read and saved "
                               "in the radix of their data type.")
                    .arg(s.TagData[first].Name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place),
                         unknown.join(QStringLiteral("', '"))));
}

ReadStatus checkDimensions(const StagingRecords &s, std::size_t first, std::size_t last)
{
    const QString tag = s.TagData[first].Name;
    // A tag's own dimensions count elements: "0" is no array and no scalar.
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QString &dims = s.TagData[first].Dimensions;
    for (const QString &part : dims.isEmpty() ? QStringList() : dims.split(kSep, Qt::SkipEmptyParts))
        if (part.toLongLong() == 0 && dimensionsFit(s.TagData[first].Dimensions))
            return ReadStatus::failure(QStringLiteral("The tag '%1' has the dimensions '%2'; each dimension of an array "
                                                      "holds at least one element, and a single tag has none.")
                                           .arg(tag, s.TagData[first].Dimensions));
    for (std::size_t r = first; r <= last && r < s.size(); ++r) {
        for (const QString *dims : {&s.TagData[r].Dimensions, &s.TagData2[r].MemberDims}) {
            if (!dimensionsFit(*dims))
                return ReadStatus::failure(
                    QStringLiteral("The tag '%1' has the dimensions '%2'; an array holds at most %3 elements in up to "
                                   "three dimensions.")
                        .arg(tag, *dims)
                        .arg(kMaxArrayElements));
        }
    }
    return {};
}

// The records the tags of a Tags section hold at once for the members of
// single TIMERs, COUNTERs and CONTROLs and for the elements of an array
// with data (those of the largest: each array's become its element run
// once it is read), from their types and dimensions alone (at most: an
// array's elements the file gives nothing for make none, and an array
// without data none at all); nothing once the section passes the bound on
// tag data (the read refuses it) or a dimension is no number.
template <class Tags>
std::size_t elementRecordsOf(const Tags &tagElements, std::int64_t data)
{
    static const TypeTables kBuiltInOnly;
    // The built-in types as the program spells them, made once: the count
    // makes no text for a tag of one (nearly every tag).
    static const std::vector<QString> kBuiltIn = [] {
        std::vector<QString> out;
        for (const char16_t *t : kBuiltInTypes)
            out.push_back(QString::fromUtf16(t));
        return out;
    }();
    std::int64_t records = 0;
    std::int64_t largest = 0;
    for (const Node &tag : tagElements) {
        if (!isNamed(tag, u"TAG") || !attributeBytes(tag, "AliasFor").isEmpty())
            continue;
        const QByteArrayView typeBytes = attributeBytes(tag, "DataType");
        const auto builtIn = std::find_if(kBuiltIn.begin(), kBuiltIn.end(),
                                          [&](const QString &t) { return sameNameCaseless(typeBytes, t); });
        const QString type = builtIn != kBuiltIn.end() ? *builtIn : canonicalType(QString::fromUtf8(typeBytes));
        const QByteArrayView dimsBytes = attributeBytes(tag, "Dimensions");
        const QString dims = dimsBytes.isEmpty() ? QString() : QString::fromUtf8(dimsBytes);
        const std::optional<std::int64_t> each = elementBytes(kBuiltInOnly, type);
        const std::optional<std::int64_t> bytes = tagDataBytes(kBuiltInOnly, type, dims);
        if (!each || !bytes || *each <= 0)
            continue;
        data += *bytes;
        if (!projectDataRefusal(data, QString()).isEmpty())
            return 0;
        const MemberTable *table = memberTableFor(type);
        const std::int64_t members = table ? std::int64_t(table->members.size()) : 0;
        if (dims.trimmed().isEmpty()) {
            records += members;
            continue;
        }
        // The elements of an array the file gives no data for are its run.
        for (const Node &c : elementsOf(tag))
            if (isNamed(c, u"DATA") || isNamed(c, u"FORCEDATA")) {
                largest = std::max(largest, *bytes / *each * (1 + members));
                break;
            }
    }
    return std::size_t(records + largest);
}

// What one reader of Tag elements owns while it makes their records: its
// records, the next one it fills, the texts and member keys they share.
struct TagReader {
    StagingRecords &staging;
    std::size_t cur;
    const QString &scope;
    OpenNotes *notes;
    SharedTexts shared;
    RecordMemberKeys memberKeys;
};

// Reads the element tag into the records of r from r.cur on when it is a
// named Tag (taken: then tag), each with r.scope. counted(first) asks the
// bounds on the project's tag data and on what a save writes, with the
// tag's own record first, once its data is read.
template <class Counted>
ReadStatus readTag(TagReader &r, const Node &tag, Node &taken, Counted &&counted)
{
    StagingRecords &staging = r.staging;
    std::size_t &cur = r.cur;
    const QString &scope = r.scope;
    OpenNotes *notes = r.notes;
    SharedTexts &shared = r.shared;
    RecordMemberKeys &memberKeys = r.memberKeys;
    // Every child node of the section takes one record, in its place. Only
    // a named Tag has its data read: the member records of anything else
    // would be hung on the tag before it. A Tag without a name keeps its
    // scope and attributes; the open passes over its record (told here).
    const bool tagElement = tag.kind() == NodeKind::Element && isNamed(tag, u"TAG");
    if (!tagElement || attributeBytes(tag, "Name").isEmpty()) {
        staging.TagData[cur] = {};
        staging.TagData2[cur] = {};
        if (tagElement) {
            staging.TagData2[cur].Scope = scope;
            readTagAttributes(staging.TagData[cur], tag, shared);
            if (notes) {
                const QString place = notes->placeOf(tag);
                notes->tell(QStringLiteral("A Tag%1 has no name; it is left out.")
                                .arg(place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place)));
            }
        } else if (notes && (tag.kind() == NodeKind::Element || tag.kind() == NodeKind::Text
                             || tag.kind() == NodeKind::CData)) {
            // Nothing of the file is left out without a word.
            const QString place = notes->placeOf(tag);
            notes->tell(QStringLiteral("%1%2 among the tags is no Tag; it is left out.")
                            .arg(tag.kind() == NodeKind::Element ? QStringLiteral("The element '%1'").arg(tag.name())
                                                                 : QStringLiteral("Text"),
                                 place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place)));
        }
        ++cur;
        staging.TagData.resize(cur + 1);
        staging.TagData2.resize(cur + 1);
        staging.TagData[cur] = {};
        staging.TagData2[cur] = {};
        return {};
    }
    const std::size_t first = cur;
    taken = tag;
    staging.TagData[cur] = {};
    staging.TagData2[cur] = {};
    staging.TagData2[cur].Scope = scope;
    readTagAttributes(staging.TagData[cur], tag, shared);
    // The tag views move and delete tags of these names in every scope.
    if (isReservedTagName(staging.TagData[cur].Name))
        return ReadStatus::failure(
            QStringLiteral("The tag '%1' has a name this program keeps for its own use.").arg(staging.TagData[cur].Name));
    // A name no tag editor takes, which no rung could name either.
    if (const QString &name = staging.TagData[cur].Name; name.size() > kMaxNameLength)
        return ReadStatus::failure(QStringLiteral("The tag '%1...' has a name of %2 characters; a tag name has at "
                                                  "most %3 characters.")
                                       .arg(name.left(kMaxNameLength))
                                       .arg(name.size())
                                       .arg(kMaxNameLength));
    // The tag database keeps no Constant or External Access: a tag that
    // is constant or not Read/Write is saved as neither, and told.
    if (notes) {
        const TagDataRecord &t = staging.TagData[cur];
        QStringList lost;
        // "false" in any case, or "0": not constant.
        if (!t.Constant.isEmpty() && t.Constant.get().compare(u"false", Qt::CaseInsensitive) != 0 && t.Constant != u"0")
            lost << QStringLiteral("Constant \"%1\"").arg(t.Constant);
        if (!t.ExternalAccess.isEmpty() && t.ExternalAccess != u"Read/Write")
            lost << QStringLiteral("External Access \"%1\"").arg(t.ExternalAccess);
        if (!lost.isEmpty()) {
            const QString place = notes->placeOf(tag);
            notes->tell(QStringLiteral("Tag '%1'%2: %3 is not kept; the tag is saved as a Read/Write tag that is "
                                       "not constant.")
                            .arg(t.Name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place),
                                 lost.join(QStringLiteral(" and "))));
        }
    }
    QHash<QString, std::size_t> byPath;
    // An array given as a saved project gives it: its elements' values
    // go straight into its run.
    const bool asRun = readArrayAsRun(staging, first, tag, shared, notes);
    bool textData = false, decorated = false; // the forms the tag's data is given in
    for (const Node &child : elementsOf(asRun ? Node() : tag)) {
        if (isNamed(child, u"DATA") || isNamed(child, u"FORCEDATA")) {
            const QByteArrayView format = attributeBytes(child, "Format");
            textData = textData || sameNameCaseless(format, u"L5K");
            decorated = decorated || sameNameCaseless(format, u"DECORATED");
            readData(staging, cur, first, child, byPath, shared, notes);
        }
        else if (isNamed(child, u"COMMENTS"))
            readComments(staging.TagData[first], staging.TagData2[first], child, notes);
        else if (isNamed(child, u"DESCRIPTION"))
            staging.TagData[first].Description = textOf(child);
    }
    // Data given as text alone: a single atomic value's text is read,
    // an array's or a structure's is not.
    if (notes && textData && !decorated) {
        const TagDataRecord &t = staging.TagData[first];
        const bool array = !t.Dimensions.trimmed().isEmpty() && t.Dimensions.trimmed() != u"0";
        if (array || !isAtomicTypeName(t.DataType)) {
            const QString place = notes->placeOf(tag);
            notes->tell(QStringLiteral("Tag '%1'%2: its data is given only as L5K text, which this program does "
                                       "not read for an array or a structure; its values are its type's defaults.")
                            .arg(t.Name, place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place)));
        }
    }
    describeRecords(staging, first, byPath);
    tellElementsBeyond(staging, first, byPath, tag, notes);
    checkRadixes(staging, first, cur, tag, notes);
    if (ReadStatus fits = checkDimensions(staging, first, cur); !fits)
        return fits;
    // The bounds are asked before the tag's members and elements are
    // made: a tag past them makes no more records.
    if (ReadStatus fits = counted(first); !fits)
        return fits;
    if (!asRun) {
        completeAtomicArray(staging, first, byPath);
        completeRecordTag(staging, first, cur, byPath, tag, notes, memberKeys);
        completeAtomicTag(staging, first, cur);
        runElementsWithData(staging, first, cur);
    }
    ++cur;
    staging.TagData.resize(cur + 1);
    staging.TagData2.resize(cur + 1);
    staging.TagData[cur] = {};
    staging.TagData2[cur] = {};
    return {};
}

// Whether the notes of a read would hear of a record of the Tag element by
// its place among the records (a member of a structured tag's data, for
// the member check once every section is read): a tag with data whose type
// is none of the built-in ones. A read in parts, whose records move when
// the parts are joined, reads no such tag.
bool recordHeardOf(const Node &tag)
{
    const bool withData = [&] {
        for (const Node &c : elementsOf(tag))
            if (isNamed(c, u"DATA") || isNamed(c, u"FORCEDATA"))
                return true;
        return false;
    }();
    if (!withData)
        return false;
    bool typed = false;
    for (Attribute a = tag.firstAttribute(); a; a = a.next())
        if (a.name() == "DataType") {
            typed = true;
            const QByteArrayView type = a.value();
            if (std::none_of(std::begin(kBuiltInTypes), std::end(kBuiltInTypes),
                             [&](const char16_t *t) { return sameNameCaseless(type, t); }))
                return true;
        }
    return !typed;
}

// Runs job(0) ... job(n - 1), each but the first on a thread of its own
// (here when no thread can be started), and returns once all have run.
template <class Job>
void runEach(std::size_t n, const Job &job)
{
    if (n == 0)
        return;
    std::vector<std::jthread> threads;
    std::vector<std::size_t> here{0};
    for (std::size_t i = 1; i < n; ++i) {
        try {
            threads.emplace_back(job, i);
        } catch (const std::system_error &) {
            here.push_back(i);
        }
    }
    for (const std::size_t i : here)
        job(i);
}

// One part of a section read in parts: a run of its Tag elements read on a
// thread of its own into records of its own (the first part into those of
// the section's read, after the records there).
struct TagPart {
    std::size_t begin = 0, end = 0; // the part's elements of the section
    StagingRecords own;
    StagingRecords *records = &own;
    std::size_t first = 0; // its first record
    // What the bounds count of each tag the part read, in order: its own
    // record, its tag data and the least a save writes of it.
    struct Counted {
        std::size_t record;
        std::int64_t data;
        std::int64_t saved;
    };
    std::vector<Counted> counted;
    ReadStatus stopped;     // the refusal of a tag that is not a bound's
    bool pastBound = false; // stopped where the part's own tags already pass a bound
    std::exception_ptr thrown;

    // The records it made, before its spare.
    std::size_t made() const { return records->upperBound() - first; }
};

// The tag data of a tag record as the bounds count it, tags of built-in
// types only (the others are counted with their types once every section
// is read).
std::int64_t countedData(const TagDataRecord &t, const TypeTables &builtInOnly)
{
    return t.AliasFor.isEmpty() ? tagDataBytes(builtInOnly, t.DataType, t.Dimensions).value_or(0) : 0;
}

std::int64_t countedSaved(const TagDataRecord &t, SavedTagBytes &saved)
{
    return t.Name.isEmpty() || !isBuiltInType(t.DataType) ? 0 : saved.atLeast(t);
}

// Reads the part's elements own, with room for the records of the
// elements room (own's, or the whole section's for the part that reads
// into the section's records). The bounds are asked of the part's own tags after those before the
// section (dataBefore, savedBefore): a part whose own tags pass one stops
// there, since the section passes it there or before (joinParts finds
// where).
void readPart(TagPart &part, std::span<const Node> own, std::span<const Node> room, const QString &scope,
              bool withNotes, std::int64_t dataBefore, std::int64_t savedBefore, const TypeTables &builtInOnly)
{
    try {
        std::optional<OpenNotes> notes;
        if (withNotes)
            notes.emplace(OpenNotes::ComparesOnly{});
        StagingRecords &records = *part.records;
        if (records.size() == 1)
            records.grow(); // record 0 is never a tag
        part.first = records.upperBound();
        records.reserve(part.first + 2 + room.size() + elementRecordsOf(room, dataBefore));
        TagReader reader{records, part.first, scope, notes ? &*notes : nullptr, {}, {}};
        SavedTagBytes saved(builtInOnly);
        std::int64_t data = dataBefore, savedBytes = savedBefore;
        Node taken;
        for (const Node &tag : own) {
            // The part read on the window thread answers it as a read in
            // one run does (on any other thread this does nothing).
            platform::answerIfDue();
            const ReadStatus read = readTag(reader, tag, taken, [&](std::size_t first) -> ReadStatus {
                const TagDataRecord &t = records.TagData[first];
                const TagPart::Counted c{first, countedData(t, builtInOnly), countedSaved(t, saved)};
                part.counted.push_back(c);
                data += c.data;
                savedBytes = std::min(kMaxCountedBytes, savedBytes + c.saved);
                if (projectDataFits(data) && savedSizeFits(savedBytes))
                    return {};
                part.pastBound = true;
                return ReadStatus::failure(QString());
            });
            if (!read) {
                if (!part.pastBound)
                    part.stopped = read;
                return;
            }
        }
    } catch (...) {
        part.thrown = std::current_exception();
    }
}

// The parts read, joined in file order after the first, which read into
// the section's records: each tag's bounds asked with the tags before it
// as a read in one run asks them, the first refusal in file order the
// read's, and on success every later part's records appended, the spare
// kept last.
ReadStatus joinParts(std::vector<TagPart> &parts, std::int64_t data, std::int64_t savedBytes)
{
    for (const TagPart &part : parts)
        if (part.thrown)
            std::rethrow_exception(part.thrown);
    for (const TagPart &part : parts) {
        for (const TagPart::Counted &c : part.counted) {
            const QString &name = part.records->TagData[c.record].Name;
            data += c.data;
            if (!projectDataFits(data))
                return ReadStatus::failure(projectDataRefusal(data, QStringLiteral("The tag '%1'").arg(name)));
            savedBytes = std::min(kMaxCountedBytes, savedBytes + c.saved);
            if (!savedSizeFits(savedBytes))
                return ReadStatus::failure(savedSizeRefusal(savedBytes, QStringLiteral("the tag '%1'").arg(name)));
        }
        if (!part.stopped)
            return part.stopped;
        // The section's tags pass a bound no later than the part's own do,
        // so a part stopped at a bound was refused above.
        if (part.pastBound)
            return ReadStatus::failure(projectDataRefusal(data, QStringLiteral("The tags")));
    }
    StagingRecords &staging = *parts.front().records;
    // Each later part's records move into their place (the first into the
    // spare) on a thread of their own, which then frees what the part held.
    std::vector<std::size_t> at{staging.upperBound()};
    for (std::size_t p = 1; p < parts.size(); ++p)
        at.push_back(at.back() + parts[p].made());
    const std::size_t records = at.back() + 1;
    staging.TagData.resize(records);
    staging.TagData2.resize(records);
    const auto moveInto = [&staging](TagPart &part, std::size_t to) {
        const auto from = std::ptrdiff_t(part.first), end = from + std::ptrdiff_t(part.made());
        std::move(part.own.TagData.begin() + from, part.own.TagData.begin() + end,
                  staging.TagData.begin() + std::ptrdiff_t(to));
        std::move(part.own.TagData2.begin() + from, part.own.TagData2.begin() + end,
                  staging.TagData2.begin() + std::ptrdiff_t(to));
        part.own = StagingRecords();
    };
    runEach(parts.size() - 1, [&](std::size_t p) { moveInto(parts[p + 1], at[p]); });
    return {};
}

// DoTags of a section in parts runs of its elements (1: in one run, as
// the open reads), each part on a thread of its own. Parts only when no
// note would hear of a record by its place (recordHeardOf) and the notes
// are of a read that only compares (the open's note what they are told in
// file order).
ReadStatus readTags(StagingRecords &staging, const Node &tags, const QString &scope, OpenNotes *notes, int parts)
{
    if (staging.size() == 1)
        staging.grow(); // record 0 is never a tag
    // A section without a child node (the Tags of a program that has none)
    // makes no record: the tags of the sections before it are not counted again
    // for it, which for a project of many programs would count every tag
    // once per program.
    if (!tags.firstChild())
        return {};
    // The tags of the sections read so far; the types of structured tags
    // are sized once every section is read (readSections), these are the
    // tags whose records are made here.
    static const TypeTables kBuiltInOnly;
    std::int64_t data = stagedDataBytes(staging, kBuiltInOnly);
    // What the save will write of the tags of built-in types, counted the
    // same way as they come, so that a file of more tags than any save could
    // write is refused here, before their records are made (the others are
    // counted with their types, after the tag data's bound).
    SavedTagBytes saved(kBuiltInOnly);
    std::int64_t savedBytes = 0;
    for (std::size_t r = 1; r < staging.upperBound(); ++r)
        savedBytes = std::min(kMaxCountedBytes, savedBytes + countedSaved(staging.TagData[r], saved));
    std::vector<Node> elements;
    for (Node c = tags.firstChild(); c; c = c.nextSibling())
        elements.push_back(c);
    const bool dropRead = notes && notes->comparesOnly();
    if (parts > 1 && (!notes || dropRead)
        && (!notes || std::none_of(elements.begin(), elements.end(), [](const Node &tag) {
               return isNamed(tag, u"TAG") && recordHeardOf(tag);
           }))) {
        std::vector<TagPart> read(std::size_t(std::min<std::size_t>(std::size_t(parts), elements.size())));
        read.front().records = &staging;
        for (std::size_t p = 0; p < read.size(); ++p) {
            read[p].begin = elements.size() * p / read.size();
            read[p].end = elements.size() * (p + 1) / read.size();
        }
        runEach(read.size(), [&](std::size_t p) {
            const std::span<const Node> own = std::span<const Node>(elements).subspan(read[p].begin,
                                                                                      read[p].end - read[p].begin);
            readPart(read[p], own, p == 0 ? std::span<const Node>(elements) : own, scope, notes != nullptr, data,
                     savedBytes, kBuiltInOnly);
        });
        if (ReadStatus joined = joinParts(read, data, savedBytes); !joined)
            return joined;
        // The Tag elements stay: their records were made beside them all,
        // and giving them back one by one now costs more than it gains.
        return {};
    }
    std::size_t cur = staging.upperBound();
    // Room for the records held at once: arrays that double while the
    // elements are made hold their old records and the copy together at
    // each doubling, twice the records at the open's peak.
    staging.reserve(cur + 2 + elements.size() + elementRecordsOf(elements, data));
    // A read that only compares what it reads (a save's read-back of its own
    // file) takes no Tag of the document again once its records are made:
    // each goes as the next is reached, so the records of a large section
    // take the room its elements leave instead of standing beside them all.
    Node section = tags;
    Node done;
    const auto dropDone = [&] {
        if (dropRead && done)
            (void)section.removeChild(done);
        done = Node();
    };
    TagReader reader{staging, cur, scope, notes, {}, {}};
    for (const Node &tag : elements) {
        dropDone();
        platform::answerIfDue();
        const ReadStatus read = readTag(reader, tag, done, [&](std::size_t first) -> ReadStatus {
            const TagDataRecord &t = staging.TagData[first];
            data += countedData(t, kBuiltInOnly);
            // The reasons are worded only for a tag past a bound.
            if (!projectDataFits(data))
                return ReadStatus::failure(projectDataRefusal(data, QStringLiteral("The tag '%1'").arg(t.Name)));
            savedBytes = std::min(kMaxCountedBytes, savedBytes + countedSaved(t, saved));
            if (!savedSizeFits(savedBytes))
                return ReadStatus::failure(savedSizeRefusal(savedBytes, QStringLiteral("the tag '%1'").arg(t.Name)));
            return {};
        });
        if (!read)
            return read;
    }
    dropDone();
    // The room the largest array's records took goes back once they are its run.
    if (staging.TagData.capacity() > staging.size() + staging.size() / 2) {
        staging.TagData.shrink_to_fit();
        staging.TagData2.shrink_to_fit();
    }
    return {};
}

// A read that only compares reads a section of this many Tag elements or
// more in parts, each of at least this many, on at most kMaxTagParts threads.
constexpr std::size_t kTagsPerPart = 4096;
constexpr unsigned kMaxTagParts = 4;

} // namespace

ReadStatus DoTags(StagingRecords &staging, const Node &tags, const QString &scope, OpenNotes *notes)
{
    int parts = 1;
    if (notes && notes->comparesOnly()) {
        std::size_t elements = 0;
        for (const Node &tag : elementsOf(tags)) {
            (void)tag;
            ++elements;
        }
        const unsigned threads = std::max(1u, std::min(kMaxTagParts, std::thread::hardware_concurrency()));
        parts = int(std::min<std::size_t>(threads, elements / kTagsPerPart));
    }
    return readTags(staging, tags, scope, notes, std::max(1, parts));
}

ReadStatus DoTagsInParts(StagingRecords &staging, const Node &tags, const QString &scope, OpenNotes *notes, int parts)
{
    return readTags(staging, tags, scope, notes, std::max(1, parts));
}

struct TagsReadInPieces::Piece {
    std::function<std::optional<QByteArray>()> bytes;
    TagPart part;
    bool fault = false; // not whole Tag elements, or a tag heard of by its place
    std::thread thread;
};

TagsReadInPieces::TagsReadInPieces(QString scope) : m_scope(std::move(scope)) {}

TagsReadInPieces::~TagsReadInPieces()
{
    for (const std::unique_ptr<Piece> &piece : m_pieces)
        if (piece->thread.joinable())
            piece->thread.join();
}

void TagsReadInPieces::add(std::function<std::optional<QByteArray>()> bytes)
{
    auto piece = std::make_unique<Piece>();
    piece->bytes = std::move(bytes);
    Piece &own = *piece;
    const auto read = [&own, scope = m_scope] {
        try {
            static const TypeTables kBuiltInOnly;
            platform::xml::Document doc;
            platform::xml::LoadOptions options;
            options.keepWhitespaceText = false;
            options.normalizeLineEnds = true;
            const std::optional<QByteArray> bytes = own.bytes();
            if (!bytes || !doc.loadBytes("<Tags>" + *bytes + "</Tags>", options)) {
                own.fault = true;
                return;
            }
            std::vector<Node> elements;
            for (Node c = doc.documentElement().firstChild(); c; c = c.nextSibling())
                elements.push_back(c);
            if (std::any_of(elements.begin(), elements.end(),
                            [](const Node &tag) { return isNamed(tag, u"TAG") && recordHeardOf(tag); })) {
                own.fault = true;
                return;
            }
            readPart(own.part, elements, elements, scope, true, 0, 0, kBuiltInOnly);
        } catch (...) {
            own.part.thrown = std::current_exception();
        }
    };
    try {
        piece->thread = std::thread(read);
    } catch (const std::system_error &) {
        read();
    }
    m_pieces.push_back(std::move(piece));
}

ReadStatus TagsReadInPieces::finish(StagingRecords &staging, bool &pieceFault)
{
    pieceFault = false;
    std::vector<TagPart> parts;
    parts.reserve(m_pieces.size());
    for (const std::unique_ptr<Piece> &piece : m_pieces) {
        if (piece->thread.joinable())
            piece->thread.join();
        pieceFault = pieceFault || piece->fault;
    }
    if (pieceFault || m_pieces.empty()) {
        pieceFault = true;
        return ReadStatus::failure(QStringLiteral("The tags could not be read in pieces."));
    }
    for (const std::unique_ptr<Piece> &piece : m_pieces)
        parts.push_back(std::move(piece->part));
    m_pieces.clear();
    // The first piece's records are the section's, the others joined after them.
    staging = std::move(parts.front().own);
    parts.front().records = &staging;
    for (TagPart &part : parts)
        if (&part != &parts.front())
            part.records = &part.own;
    return joinParts(parts, 0, 0);
}

namespace {

bool isTagRecord(const StagingRecords &s, std::size_t r);

// The key of the path below its tag (".O.X", "[2].Y") of each of the records
// from .. to - 1 of one tag's block, as their depths nest them; empty for a
// record on no member or element level.
std::vector<QString> recordPathKeys(const std::vector<TagDataRecord> &t, const std::vector<TagData2Record> &u,
                                    std::size_t from, std::size_t to)
{
    std::vector<QString> keys;
    keys.reserve(to - from);
    std::vector<std::pair<QString, int>> at{{QString(), 0}};
    for (std::size_t k = from; k < to; ++k) {
        const QString &depth = t[k].Depth;
        const int level = depth.startsWith(u"UDTMember") ? (depth.size() == 9 ? 0 : depth.mid(9).toInt() - 1) : -1;
        if (level < 1) {
            keys.emplace_back();
            continue;
        }
        while (at.back().second >= level)
            at.pop_back();
        const QString path = u[k].Index.isEmpty() ? at.back().first + u'.' + u[k].MemberName : at.back().first + u[k].Index;
        keys.push_back(pathKeyOf(path));
        at.push_back({path, level});
    }
    return keys;
}

// The records below a tag of a data type that the save's data of the tag
// with its type's defaults makes, read as the file's: every element's (an
// array's), each with the members of the first, as CompleteStructureTags
// makes them for a tag given no data. Empty when the type gives none.
struct TypeRecords {
    std::vector<TagDataRecord> t;
    std::vector<TagData2Record> u;
    // The type makes no more records than the file gives (given), so the
    // file leaves none out; none are made then.
    bool noneLeftOut = false;
    std::size_t perElement = 0; // the records of one element (of the tag, when no array)
};

// The shape of a tag record's type and dimensions.
ArrayShape shapeOfTag(const TagDataRecord &tag)
{
    TagRowArgs args;
    args.TagName = tag.Name;
    args.DataType0 = tag.Dimensions.trimmed().isEmpty()
                         ? tag.DataType
                         : tag.DataType + u'[' + QString(tag.Dimensions).simplified().replace(u' ', u',') + u']';
    splitDataType(args);
    return arrayShape(args);
}

// How many elements a tag has: 1 for a tag that is no array.
std::int64_t elementsOfTag(const TagDataRecord &tag)
{
    const ArrayShape shape = shapeOfTag(tag);
    return shape.isArray ? shape.elementCount() : 1;
}
// The decorated data a save writes of tag with its type's defaults (of its
// first element, for an array), read as the file's: one holds the tag's
// record at 1 and the element's records after it, up to cur (1 when the type
// gives none).
struct DefaultElement {
    StagingRecords one;
    std::size_t cur = 1;
    ArrayShape shape;
};
DefaultElement defaultElementOf(const TagDataRecord &tag, const TagData2Record &tag2, const TypeTables &types)
{
    DefaultElement out;
    const QString &name = tag.Name;
    const QString &type = tag.DataType;
    out.shape = shapeOfTag(tag);
    const ArrayShape &shape = out.shape;
    if (shape.isArray && shape.dims == 0)
        return out;
    const QString first = shape.isArray ? name + shape.indexText(0) : name;
    const MemberTree tree(instanceRowsOf(aoi::udtTagDataFromDefinitions(types, first, type), first));
    if (tree.empty())
        return out;
    platform::xml::Document doc = NewXMLDoc();
    XmlBuilder xml;
    Node data = xml.element(doc.node(), u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    if (shape.isArray) {
        Node array = xml.element(data, u"Array"_qs, {{u"DataType"_qs, type}, {u"Dimensions"_qs, shape.dimensions(u',')}});
        Node element = xml.element(array, u"Element"_qs, {{u"Index"_qs, shape.indexText(0)}});
        writeMemberTree(xml, xml.element(element, u"Structure"_qs, {{u"DataType"_qs, type}}), tree, first);
    } else {
        writeMemberTree(xml, xml.element(data, u"Structure"_qs, {{u"DataType"_qs, type}}), tree, name);
    }
    if (!xml.ok())
        return out;
    out.one.TagData.assign(3, {});
    out.one.TagData2.assign(3, {});
    out.one.TagData[1] = tag;
    out.one.TagData2[1] = tag2;
    QHash<QString, std::size_t> byPath;
    SharedTexts shared;
    readData(out.one, out.cur, 1, data, byPath, shared, nullptr);
    return out;
}

TypeRecords typeRecordsOf(const TagDataRecord &tag, const TagData2Record &tag2, const TypeTables &types,
                          std::size_t given)
{
    TypeRecords out;
    const DefaultElement element = defaultElementOf(tag, tag2, types);
    const StagingRecords &one = element.one;
    const std::size_t cur = element.cur;
    const ArrayShape &shape = element.shape;
    const std::int64_t count = shape.isArray ? shape.elementCount() : 1;
    out.perElement = cur - 1;
    // Nearly every tag's data gives every record: its count says so before
    // a record of every element is made.
    if (cur > 1 && std::uint64_t(cur - 1) * std::uint64_t(count) <= given) {
        out.noneLeftOut = true;
        return out;
    }
    for (std::int64_t n = 0; n < count && cur > 1; ++n)
        for (std::size_t k = 2; k <= cur; ++k) {
            out.t.push_back(one.TagData[k]);
            out.u.push_back(one.TagData2[k]);
            if (k == 2 && shape.isArray)
                out.u.back().Index = shape.indexText(n);
        }
    return out;
}

// A tag of a data type whose data gives some of its members or elements
// only (a file written by hand, or by a program that leaves out what holds
// its default): those left out get their records with the type's defaults,
// in the type's order among the records the file gives, so the tag views
// show every member the save writes and the scan finds each. A tag whose
// data names a path the type does not have is kept as read.
void completePartialStructures(StagingRecords &staging, const TypeTables &types)
{
    std::vector<std::pair<std::size_t, std::size_t>> partial; // the tag's record, the end of its block
    for (std::size_t r = 1; r + 1 < staging.upperBound() && r < staging.readable(); ++r) {
        if (!isTagRecord(staging, r) || IsAOI(types, staging.TagData[r].DataType)
            || !IsUDTName(types, staging.TagData[r].DataType) || staging.TagData[r].Run
            || !staging.TagData[r + 1].Name.isEmpty())
            continue;
        std::size_t end = r + 1;
        while (end < staging.upperBound() && end < staging.readable() && staging.TagData[end].Name.isEmpty())
            ++end;
        partial.push_back({r, end});
    }
    if (partial.empty())
        return;
    StagingRecords out;
    out.TagData.clear();
    out.TagData2.clear();
    out.TagData.reserve(staging.size());
    out.TagData2.reserve(staging.size());
    std::size_t next = 0;
    QHash<QString, std::size_t> perElement; // by data type
    for (std::size_t r = 0; r < staging.readable();) {
        if (next == partial.size() || partial[next].first != r) {
            out.TagData.push_back(std::move(staging.TagData[r]));
            out.TagData2.push_back(std::move(staging.TagData2[r]));
            ++r;
            continue;
        }
        const auto [tagAt, end] = partial[next++];
        r = end;
        // The records of one element of a type, once known, say whether a
        // tag of it leaves any out without its default records made again.
        const TagDataRecord &tag = staging.TagData[tagAt];
        const auto known = perElement.constFind(tag.DataType);
        const bool countsWhole = known != perElement.cend() && *known > 0
                                 && std::uint64_t(*known) * std::uint64_t(std::max<std::int64_t>(0, elementsOfTag(tag)))
                                        <= end - tagAt - 1;
        TypeRecords typed;
        if (countsWhole)
            typed.noneLeftOut = true;
        else
            typed = typeRecordsOf(tag, staging.TagData2[tagAt], types, end - tagAt - 1);
        if (!countsWhole && typed.perElement > 0)
            perElement.insert(tag.DataType, typed.perElement);
        if (typed.noneLeftOut) {
            for (std::size_t k = tagAt; k < end; ++k) {
                out.TagData.push_back(std::move(staging.TagData[k]));
                out.TagData2.push_back(std::move(staging.TagData2[k]));
            }
            continue;
        }
        const std::vector<QString> typeKeys = recordPathKeys(typed.t, typed.u, 0, typed.t.size());
        const QSet<QString> typePaths(typeKeys.begin(), typeKeys.end());
        const std::vector<QString> fileKeys = recordPathKeys(staging.TagData, staging.TagData2, tagAt + 1, end);
        QHash<QString, std::size_t> given;
        bool within = !typed.t.empty();
        for (std::size_t i = 0; within && i < fileKeys.size(); ++i) {
            within = !fileKeys[i].isEmpty() && typePaths.contains(fileKeys[i]) && !given.contains(fileKeys[i]);
            given.insert(fileKeys[i], tagAt + 1 + i);
        }
        if (!within || std::size_t(given.size()) >= typed.t.size()) {
            for (std::size_t k = tagAt; k < end; ++k) {
                out.TagData.push_back(std::move(staging.TagData[k]));
                out.TagData2.push_back(std::move(staging.TagData2[k]));
            }
            continue;
        }
        QHash<QString, QString> comments;
        for (const auto &[operand, text] : staging.TagData2[tagAt].CommentPairs)
            comments.insert(pathKeyOf(operand), text);
        out.TagData.push_back(std::move(staging.TagData[tagAt]));
        out.TagData2.push_back(std::move(staging.TagData2[tagAt]));
        for (std::size_t k = 0; k < typed.t.size(); ++k) {
            if (const auto it = given.constFind(typeKeys[k]); it != given.cend()) {
                out.TagData.push_back(std::move(staging.TagData[*it]));
                out.TagData2.push_back(std::move(staging.TagData2[*it]));
                continue;
            }
            out.TagData.push_back(std::move(typed.t[k]));
            out.TagData2.push_back(std::move(typed.u[k]));
            if (const auto it = comments.constFind(typeKeys[k]); it != comments.cend())
                out.TagData2.back().MemberDescription = *it;
        }
    }
    staging.TagData = std::move(out.TagData);
    staging.TagData2 = std::move(out.TagData2);
}

// The spelling the project defines for a data type or instruction named in
// any letter case; nothing when it defines none of that name.
std::optional<QString> definedSpelling(const TypeTables &types, const QString &name)
{
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (!types.UDTData[i][udtfield::Name].isEmpty() && types.UDTData[i][udtfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return types.UDTData[i][udtfield::Name];
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty() && types.AOIDefns[i][defnfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return types.AOIDefns[i][defnfield::Name];
    return std::nullopt;
}

bool isTagRecord(const StagingRecords &s, std::size_t r)
{
    const TagDataRecord &t = s.TagData[r];
    // A text of another length is no spelling of "Alias" (letter case
    // changes no length), which spares the comparison nearly every tag.
    const QString &tagType = t.TagType.get();
    return !t.Name.isEmpty() && t.AliasFor.isEmpty()
           && (tagType.size() != 5 || tagType.compare(u"Alias", Qt::CaseInsensitive) != 0);
}

QString scopeText(const QString &scope)
{
    return scope == kControllerScope ? QStringLiteral("the controller") : QStringLiteral("the program '%1'").arg(scope);
}

} // namespace

ReadStatus SettleTagTypes(StagingRecords &staging, const TypeTables &types, bool typesRead, OpenNotes *notes)
{
    for (std::size_t r = 1; r < staging.readable(); ++r) {
        if (!isTagRecord(staging, r))
            continue;
        QString &type = staging.TagData[r].DataType;
        if (isBuiltInType(type))
            continue;
        const std::optional<QString> defined = definedSpelling(types, type);
        if (!defined && !typesRead)
            continue;
        if (!defined) {
            // Its data is kept as the file has it and saved back; without
            // data there is nothing a save could write.
            const bool hasData = r + 1 < staging.upperBound() && staging.TagData[r + 1].Name.isEmpty();
            const QString what = QStringLiteral("The tag '%1' of %2 has the data type '%3', which is no data type of "
                                                "this program and none the file defines")
                                     .arg(staging.TagData[r].Name, scopeText(staging.TagData2[r].Scope),
                                          type.isEmpty() ? QStringLiteral("(none)") : type);
            if (!hasData)
                return ReadStatus::failure(what + QStringLiteral("; the file gives it no data to keep it by."));
            // Only data of the tag's own shape is written back as read: an
            // array of INT under a single tag of 'Ghost' would be saved as an
            // empty structure, a file no open takes.
            const TagData2Record &own = staging.TagData2[r];
            const bool arrayData = !staging.TagData2[r + 1].Index.isEmpty();
            const bool arrayTag = !staging.TagData[r].Dimensions.trimmed().isEmpty();
            if (arrayData != arrayTag || (!own.MemberType.isEmpty() && own.MemberType.compare(type, Qt::CaseInsensitive) != 0))
                return ReadStatus::failure(
                    what + QStringLiteral("; the file gives it %1 of the type '%2', which no save could write back "
                                          "as the file has it.")
                               .arg(arrayData ? QStringLiteral("array data") : QStringLiteral("data"),
                                    own.MemberType.isEmpty() ? type : own.MemberType));
            if (notes)
                notes->tell(what + QStringLiteral(": its data is kept and saved as the file has it."));
            continue;
        }
        if (staging.TagData2[r].MemberType.compare(type, Qt::CaseInsensitive) == 0)
            staging.TagData2[r].MemberType = *defined;
        type = *defined;
    }
    return {};
}

void CompleteInstanceTags(StagingRecords &staging, const TypeTables &types)
{
    // The tags of an instruction's type the file gives no data: no record
    // follows their own.
    std::vector<std::size_t> bare;
    for (std::size_t r = 1; r < staging.upperBound() && r < staging.readable(); ++r)
        if (isTagRecord(staging, r) && staging.TagData[r].Dimensions.trimmed().isEmpty()
            && IsAOI(types, staging.TagData[r].DataType)
            && (r + 1 >= staging.upperBound() || !staging.TagData[r + 1].Name.isEmpty()))
            bare.push_back(r);
    if (bare.empty())
        return;
    StagingRecords out;
    out.TagData.clear();
    out.TagData2.clear();
    out.TagData.reserve(staging.size() + bare.size() * 8);
    out.TagData2.reserve(staging.size() + bare.size() * 8);
    std::size_t next = 0;
    for (std::size_t r = 0; r < staging.readable(); ++r) {
        out.TagData.push_back(std::move(staging.TagData[r]));
        out.TagData2.push_back(std::move(staging.TagData2[r]));
        if (next == bare.size() || bare[next] != r)
            continue;
        ++next;
        // Every parameter but an InOut is a member of the instance, with the
        // definition's default, as a file gives it whole.
        TagData2Record &own = out.TagData2.back();
        const QString aoi = out.TagData.back().DataType;
        if (own.MemberType.isEmpty())
            own.MemberType = aoi;
        if (own.Scope != kControllerScope)
            out.TagData.back().Depth = levelMark(0);
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] != aoi || p[parfield::Name].isEmpty() || p[parfield::Usage] == u"InOut")
                continue;
            TagDataRecord member;
            member.Depth = levelMark(1);
            TagData2Record member2;
            member2.MemberName = p[parfield::Name];
            member2.MemberType = p[parfield::DataType];
            member2.MemberDims = p[parfield::Dimensions];
            if (p[parfield::DataType] != u"BOOL")
                member2.MemberRadix = p[parfield::Radix];
            member2.Value = p[parfield::Value].isEmpty() ? QStringLiteral("0") : p[parfield::Value];
            out.TagData.push_back(std::move(member));
            out.TagData2.push_back(std::move(member2));
        }
    }
    staging.TagData = std::move(out.TagData);
    staging.TagData2 = std::move(out.TagData2);
}

void CompleteStructureTags(StagingRecords &staging, const TypeTables &types)
{
    completePartialStructures(staging, types);
    // The tags of a data type the file gives no data: no record follows
    // their own.
    std::vector<std::size_t> bare;
    for (std::size_t r = 1; r < staging.upperBound() && r < staging.readable(); ++r)
        if (isTagRecord(staging, r) && !IsAOI(types, staging.TagData[r].DataType)
            && IsUDTName(types, staging.TagData[r].DataType) && !staging.TagData[r].Run
            && (r + 1 >= staging.upperBound() || !staging.TagData[r + 1].Name.isEmpty()))
            bare.push_back(r);
    if (bare.empty())
        return;
    StagingRecords out;
    out.TagData.clear();
    out.TagData2.clear();
    std::size_t next = 0;
    for (std::size_t r = 0; r < staging.readable(); ++r) {
        out.TagData.push_back(std::move(staging.TagData[r]));
        out.TagData2.push_back(std::move(staging.TagData2[r]));
        if (next == bare.size() || bare[next] != r)
            continue;
        ++next;
        DefaultElement element = defaultElementOf(out.TagData.back(), out.TagData2.back(), types);
        StagingRecords &one = element.one;
        const std::size_t cur = element.cur;
        const ArrayShape &shape = element.shape;
        if (cur <= 1)
            continue;
        out.TagData.back() = std::move(one.TagData[1]);
        out.TagData2.back() = std::move(one.TagData2[1]);
        const std::size_t tagAt = out.TagData.size() - 1;
        // Each element: its own record, then the records of the members of
        // the first, as every element of a new tag holds the same defaults.
        const std::int64_t count = shape.isArray ? shape.elementCount() : 1;
        // An array of a type whose members all stand one level below its
        // elements, without comments, is one element run: a record each
        // would cost the open its memory for a large array.
        bool flat = shape.isArray && out.TagData2[tagAt].CommentPairs.empty() && cur > 2;
        for (std::size_t k = 3; flat && k <= cur; ++k)
            flat = one.TagData[k].Depth == levelMark(2);
        if (flat) {
            ElementRun run;
            run.sizes = {shape.x};
            if (shape.dims >= 2)
                run.sizes.push_back(shape.y);
            if (shape.dims >= 3)
                run.sizes.push_back(shape.z);
            run.elementDepth = levelMark(1);
            run.memberDepth = levelMark(2);
            for (std::size_t k = 3; k <= cur; ++k)
                run.members.push_back(one.TagData2[k]);
            for (std::int64_t n = 0; n < count; ++n)
                run.numbers.push_back(std::uint32_t(n));
            out.TagData[tagAt].Run = std::move(run);
            continue;
        }
        for (std::int64_t n = 0; n < count; ++n)
            for (std::size_t k = 2; k <= cur; ++k) {
                TagDataRecord t = one.TagData[k];
                TagData2Record u = one.TagData2[k];
                if (k == 2 && shape.isArray)
                    u.Index = shape.indexText(n);
                out.TagData.push_back(std::move(t));
                out.TagData2.push_back(std::move(u));
            }
        // The comments of its elements and members on their records.
        QHash<QString, std::size_t> paths;
        std::vector<std::pair<QString, int>> at{{QString(), 0}};
        for (std::size_t k = tagAt + 1; k < out.TagData.size(); ++k) {
            const QString &depth = out.TagData[k].Depth;
            const int level = depth.startsWith(u"UDTMember") ? (depth.size() == 9 ? 0 : depth.mid(9).toInt() - 1) : -1;
            if (level < 1)
                continue;
            while (!at.empty() && at.back().second >= level)
                at.pop_back();
            const QString parent = at.empty() ? QString() : at.back().first;
            const TagData2Record &u = out.TagData2[k];
            const QString path = u.Index.isEmpty() ? parent + u'.' + u.MemberName : parent + u.Index;
            paths.insert(canonicalTagPath(path).toCaseFolded(), k);
            at.push_back({path, level});
        }
        for (const auto &[operand, text] : out.TagData2[tagAt].CommentPairs)
            if (const auto it = paths.constFind(canonicalTagPath(operand).toCaseFolded()); it != paths.cend())
                out.TagData2[*it].MemberDescription = text;
    }
    staging.TagData = std::move(out.TagData);
    staging.TagData2 = std::move(out.TagData2);
}

} // namespace varnholt
