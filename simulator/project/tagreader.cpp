// The tag element reader: every named Tag element of a Tags section becomes
// a staging record, its Decorated data (Array or Structure) the member and
// element records that follow it.

#include "simulator/project/projectreader.h"
#include "simulator/project/xmlread.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/reservednames.h"

#include <QHash>

#include <QRegularExpression>

namespace varnholt {

using namespace projectxml;

namespace {

const QString kOpenMark = QStringLiteral("`%`#");
const QString kCloseMark = QStringLiteral("`%`#.");

// "UDTMember" for the tag's own record (level 0), "UDTMember2" for level 1 ...
QString levelMark(int level)
{
    return level == 0 ? QStringLiteral("UDTMember") : QStringLiteral("UDTMember") + QString::number(level + 1);
}

bool isBuiltInType(const QString &type)
{
    static const char16_t *const kTypes[] = {u"BOOL", u"SINT", u"INT", u"DINT", u"REAL", u"TIMER", u"COUNTER", u"CONTROL"};
    for (const char16_t *t : kTypes)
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
const AttributeSet kDataValueSet = {{u"DATATYPE", &TagData2Record::MemberType},
                                    {u"RADIX", &TagData2Record::MemberRadix},
                                    {u"VALUE", &TagData2Record::Value},
                                    {u"FORCEVALUE", &TagData2Record::ForceValue}};

void takeAttributes(const Node &node, TagData2Record &record, const AttributeSet &set)
{
    forEachAttribute(node, [&](const QString &a, const QString &v) {
        for (const AttributeField &f : set)
            if (a == QStringView(f.upperName))
                record.*f.field = v;
    });
}

// The walk over Decorated data. cur is the record being filled; opening a
// record moves it on and keeps one empty record beyond it; stepping back lets
// the next record opened take over the one just left.
class DecoratedWalk {
public:
    DecoratedWalk(StagingRecords &s, std::size_t tagRecord) : m_s(s), m_cur(tagRecord) {}

    std::size_t current() const { return m_cur; }

    void read(const Node &first)
    {
        if (isNamed(first, u"ARRAY"))
            arrayForm(first);
        else if (isNamed(first, u"STRUCTURE"))
            structureForm(first);
    }

private:
    TagDataRecord &t() { return m_s.TagData[m_cur]; }
    TagData2Record &u() { return m_s.TagData2[m_cur]; }

    void open(int level, bool marked = true)
    {
        ++m_cur;
        m_s.TagData.resize(m_cur + 2);
        m_s.TagData2.resize(m_cur + 2);
        if (marked)
            t().Depth = levelMark(level);
    }
    void stepBack() { --m_cur; }

    void memberSet(const Node &n, bool withDims) { takeAttributes(n, u(), withDims ? kArrayMemberSet : kMemberSet); }
    void structureMemberSet(const Node &n)
    {
        takeAttributes(n, u(), kNameAndTypeSet);
        u().Value = kStructValue;
    }
    void elementSet(const Node &n) { takeAttributes(n, u(), kElementSet); }
    void description(const Node &n) { t().Description = textOf(n); }

    // The tag's own record is marked when it holds a structure of a
    // user-defined type or Add-On Instruction in program scope.
    void markTagRecord()
    {
        if (!isBuiltInType(u().MemberType) && u().Scope != kControllerScope)
            t().Depth = levelMark(0);
    }

    // Structure form: the members of a Structure (or StructureMember) at
    // level, down to level 4, the deepest that carries data.
    void structureMembers(const Node &parent, int level)
    {
        for (const Node &c : elementChildren(parent)) {
            open(level);
            const QString name = c.name();
            if (name == u"DataValueMember") {
                memberSet(c, false);
            } else if (name == u"ArrayMember") {
                memberSet(c, true);
                u().Value = kStructValue;
                if (level == 1 && u().MemberDims.isEmpty())
                    stepBack();
                if (level < 4)
                    arrayMemberElements(c, level + 1);
            } else if (name == u"StructureMember") {
                structureMemberSet(c);
                if (level < 4)
                    structureMembers(c, level + 1);
            } else if (isNamed(c, u"DESCRIPTION")) {
                description(c);
            }
        }
    }

    // The elements of an ArrayMember of the Structure form; an element
    // holding a Structure takes its name and type, and its members follow.
    void arrayMemberElements(const Node &arrayMember, int level)
    {
        for (const Node &e : elementChildren(arrayMember)) {
            open(level);
            if (e.name() == u"Element")
                elementSet(e);
            const Node inner = firstContentChild(e);
            if (level < 4 && inner && inner.kind() == NodeKind::Element && inner.name() == u"Structure"
                && hasElementChild(inner)) {
                takeAttributes(inner, u(), kNameAndTypeSet);
                structureMembers(inner, level + 1);
            }
        }
    }
    void structureForm(const Node &structure)
    {
        takeAttributes(structure, u(), kTypeSet);
        markTagRecord();
        structureMembers(structure, 1);
    }

    void arrayForm(const Node &array)
    {
        takeAttributes(array, u(), kArraySet);
        markTagRecord();
        for (const Node &c : elementChildren(array)) {
            open(1, false);
            if (c.name() != u"Element") {
                if (isNamed(c, u"DESCRIPTION"))
                    description(c);
                continue;
            }
            elementSet(c);
            t().Depth = levelMark(1);
            if (!u().Value.isEmpty() && u().Value != kStructValue)
                continue;
            // A structured element: the members of its Structure follow.
            const Node inner = firstContentChild(c);
            if (inner && inner.kind() == NodeKind::Element)
                arrayElementMembers(inner);
        }
    }

    // Level 2 of the Array form: the members of an element's Structure.
    void arrayElementMembers(const Node &structure)
    {
        for (const Node &c : elementChildren(structure)) {
            open(2);
            if (isNamed(c, u"DESCRIPTION")) {
                description(c);
            } else if (isNamed(c, u"DATAVALUEMEMBER")) {
                memberSet(c, false);
            } else if (isNamed(c, u"STRUCTUREMEMBER")) {
                memberSet(c, false);
                for (const Node &m : elementChildren(c)) {
                    open(3);
                    if (level3Member(m))
                        level4Children(m);
                }
            } else if (isNamed(c, u"ARRAYMEMBER")) {
                memberSet(c, true);
                for (const Node &m : elementChildren(c)) {
                    open(3);
                    level3Member(m);
                    for (const Node &d : elementChildren(m))
                        level4OfArrayMember(d);
                }
            }
        }
    }

    // A level-3 record of the Array form; true when it is a StructureMember
    // or ArrayMember whose children follow the level-4 rule.
    bool level3Member(const Node &m)
    {
        if (m.name() == u"Element") {
            elementSet(m);
        } else if (m.name() == u"DataValueMember") {
            memberSet(m, false);
        } else if (isNamed(m, u"STRUCTUREMEMBER")) {
            memberSet(m, false);
            return true;
        } else if (isNamed(m, u"ARRAYMEMBER")) {
            memberSet(m, true);
            return true;
        }
        return false;
    }

    // Level 4 under a StructureMember or ArrayMember of level 3: records of
    // level 5 carry nothing but their mark.
    void level4Children(const Node &parent)
    {
        for (const Node &c : elementChildren(parent)) {
            open(4);
            if (c.name() == u"Element") {
                elementSet(c);
            } else if (c.name() == u"DataValueMember") {
                memberSet(c, false);
            } else if (isNamed(c, u"STRUCTUREMEMBER") || isNamed(c, u"ARRAYMEMBER")) {
                memberSet(c, isNamed(c, u"ARRAYMEMBER"));
                for (std::size_t k = 0; k < elementChildren(c).size(); ++k)
                    open(5);
            }
        }
    }

    // A child of an element of a level-2 ArrayMember of the Array form.
    void level4OfArrayMember(const Node &d)
    {
        open(4);
        if (!isNamed(d, u"STRUCTURE"))
            return;
        takeAttributes(d, u(), kTypeSet);
        if (!isBuiltInType(u().MemberType))
            t().Depth = levelMark(5);
        const std::vector<Node> members = elementChildren(d);
        if (members.empty())
            return;
        stepBack();
        for (const Node &m : members) {
            open(4);
            if (m.name() == u"DataValueMember")
                memberSet(m, false);
        }
    }

    StagingRecords &m_s;
    std::size_t m_cur;
};

// Data or ForceData with at least one attribute.
void readData(StagingRecords &s, std::size_t &cur, const Node &data)
{
    const auto attributes = data.attributes();
    if (attributes.empty())
        return;
    TagData2Record &u = s.TagData2[cur];
    for (const auto &[name, value] : attributes) {
        const QString a = name.toUpper();
        if (a == u"FORMAT")
            u.DataFormat = value;
        else if (a == u"LENGTH")
            u.DataLength = value;
    }
    const Node first = firstContentChild(data);
    if (!first)
        return;
    if (first.kind() == NodeKind::CData) {
        u.Value = data.text();
        return;
    }
    if (first.kind() != NodeKind::Element)
        return;
    if (isNamed(first, u"DATAVALUE")) {
        takeAttributes(first, u, kDataValueSet);
    } else if (isNamed(first, u"ARRAY") || isNamed(first, u"STRUCTURE")) {
        DecoratedWalk walk(s, cur);
        walk.read(first);
        cur = walk.current();
    }
}

// An element comment: its operand ("[1,2]") and its text as written.
using CommentPair = std::pair<QString, QString>;

void readComments(TagDataRecord &t, TagData2Record &u, const Node &comments, std::vector<CommentPair> &pairs)
{
    for (const Node &item : elementChildren(comments)) {
        if (isNamed(item, u"COMMENT")) {
            forEachAttribute(item, [&](const QString &a, const QString &v) {
                if (a == u"OPERAND")
                    u.CommentOperand = v;
            });
            pairs.emplace_back(u.CommentOperand, textOf(item));
            u.Comments += kOpenMark + u.CommentOperand + QStringLiteral("%$") + textOf(item);
            u.Comments.replace(u'\n', u' ');
        } else if (isNamed(item, u"DESCRIPTION")) {
            t.Description = textOf(item);
        }
    }
    u.Comments += kCloseMark;
}

// The element records of an array tag take the texts of the comments whose
// operand is their index, in either subscript spelling; the Comments element
// comes before the data, so this runs once the tag is read.
void describeElements(StagingRecords &s, std::size_t first, std::size_t last, const std::vector<CommentPair> &comments)
{
    if (comments.empty() || s.TagData[first].Dimensions.trimmed().isEmpty())
        return;
    QHash<QString, QString> byIndex;
    for (const auto &[operand, text] : comments)
        if (operand.startsWith(u'['))
            byIndex.insert(canonicalTagPath(operand), text);
    for (std::size_t r = first + 1; r <= last && r < s.readable(); ++r) {
        TagData2Record &u = s.TagData2[r];
        if (s.TagData[r].Depth != u"UDTMember2" || !u.MemberName.isEmpty() || u.Index.isEmpty())
            continue;
        if (const auto it = byIndex.constFind(canonicalTagPath(u.Index)); it != byIndex.constEnd())
            u.MemberDescription = *it;
    }
}

void readTagAttributes(TagDataRecord &t, const Node &tag)
{
    for (const auto &[name, value] : tag.attributes()) {
        // Tag attribute names are exact, letter case included.
        QString *field = nullptr;
        if (name == u"Name") field = &t.Name;
        else if (name == u"TagType") field = &t.TagType;
        else if (name == u"DataType") field = &t.DataType;
        else if (name == u"AliasFor") field = &t.AliasFor;
        else if (name == u"Dimensions") field = &t.Dimensions;
        else if (name == u"Class") field = &t.Class;
        else if (name == u"Radix") field = &t.Radix;
        else if (name == u"PLCMappingFile") field = &t.PLCMappingFile;
        else if (name == u"PLC2Mapping") field = &t.PLC2Mapping;
        else if (name == u"ProgrammaticallySendEventTrigger") field = &t.ProgrammaticallySendEventTrigger;
        else if (name == u"Unicast") field = &t.Unicast;
        else if (name == u"UnicastPermitted") field = &t.UnicastPermitted;
        else if (name == u"Usage") field = &t.Usage;
        else if (name == u"ExternalAccess") field = &t.ExternalAccess;
        else if (name == u"Constant") field = &t.Constant;
        else if (name == u"IO") field = &t.IO;
        if (field)
            *field = value;
    }
}

// Empty when dims is a size this program can hold: nothing, or one to three
// whole numbers whose product is at most kMaxArrayElements.
bool dimensionsFit(const QString &dims)
{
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

ReadStatus checkDimensions(const StagingRecords &s, std::size_t first, std::size_t last)
{
    const QString tag = s.TagData[first].Name;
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

} // namespace

ReadStatus DoTags(StagingRecords &staging, const Node &tags, const QString &scope)
{
    if (staging.size() == 1)
        staging.grow(); // record 0 is never a tag
    std::size_t cur = staging.upperBound();
    for (const Node &tag : elementChildren(tags)) {
        // Only a named Tag makes a record: anything else would hang the
        // member records that follow on the wrong tag.
        if (!isNamed(tag, u"TAG") || tag.attribute(u"Name").isEmpty())
            continue;
        const std::size_t first = cur;
        staging.TagData[cur] = {};
        staging.TagData2[cur] = {};
        staging.TagData2[cur].Scope = scope;
        readTagAttributes(staging.TagData[cur], tag);
        // The tag views move and delete tags of these names in every scope.
        if (isReservedTagName(staging.TagData[cur].Name))
            return ReadStatus::failure(
                QStringLiteral("The tag '%1' has a name this program keeps for its own use.").arg(staging.TagData[cur].Name));
        std::vector<CommentPair> comments;
        for (const Node &child : elementChildren(tag)) {
            if (isNamed(child, u"DATA") || isNamed(child, u"FORCEDATA"))
                readData(staging, cur, child);
            else if (isNamed(child, u"COMMENTS"))
                readComments(staging.TagData[first], staging.TagData2[first], child, comments);
            else if (isNamed(child, u"DESCRIPTION"))
                staging.TagData[first].Description = textOf(child);
        }
        describeElements(staging, first, cur, comments);
        if (ReadStatus fits = checkDimensions(staging, first, cur); !fits)
            return fits;
        ++cur;
        staging.TagData.resize(cur + 1);
        staging.TagData2.resize(cur + 1);
        staging.TagData[cur] = {};
        staging.TagData2[cur] = {};
    }
    return {};
}

} // namespace varnholt
