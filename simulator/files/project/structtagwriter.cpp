// TIMER, COUNTER and CONTROL tag elements: per element a 12-byte image (the
// status bits in one word, then the two DINT members) and a Structure with
// one DataValueMember per member.

#include "simulator/files/project/tagwriter.h"
#include "simulator/files/project/tagwriterframe.h"
#include "simulator/files/project/savedimage.h"

#include "simulator/aoi/aoiimagebytes.h"
#include "simulator/tags/valuetext/bitpatterns.h"

#include <array>
#include <map>

namespace varnholt {

using platform::xml::Node;

namespace {

struct MemberSet {
    const char16_t *type;
    const char16_t *dints[2];
    std::vector<const char16_t *> order; // order of the DataValueMember elements
};

const MemberSet kTimer{u"TIMER", {u"PRE", u"ACC"}, {u"PRE", u"ACC", u"EN", u"TT", u"DN"}};
const MemberSet kCounter{u"COUNTER", {u"PRE", u"ACC"}, {u"PRE", u"ACC", u"CU", u"CD", u"DN", u"OV", u"UN"}};
const MemberSet kControl{u"CONTROL", {u"LEN", u"POS"},
                         {u"LEN", u"POS", u"EN", u"EU", u"DN", u"EM", u"ER", u"UL", u"IN", u"FD"}};

// One member of one element as written.
struct MemberValue {
    QString name;
    bool isDint = false;
    QString radix;
    QString value;
};

struct ElementContent {
    QString bytes; // 12 byte texts
    std::vector<MemberValue> members;
};

bool isDint(const MemberSet &set, QStringView name) { return name == set.dints[0] || name == set.dints[1]; }

// The element whose members sit at base + "." + member. A member without a
// row is 0 with the style last read for it in this tag ("Decimal" before).
TagWriteResult buildElement(const MemberSet &set, const MemberRows &rows, const QString &base,
                            std::map<QString, QString> &lastStyle, ElementContent &out)
{
    std::map<QString, QString> values;
    for (const char16_t *m : set.order) {
        const QString name = QString::fromUtf16(m);
        QString value;
        if (const MemberRow *row = rows.find(base + u'.' + name)) {
            value = row->value;
            lastStyle[name] = row->style;
        }
        values[name] = value.isEmpty() ? QStringLiteral("0") : value;
        QString radix = lastStyle[name];
        out.members.push_back({name, isDint(set, name), radix.isEmpty() ? QStringLiteral("Decimal") : radix,
                               values[name]});
    }
    const std::optional<QString> first = DintToHexBytes(values[QString::fromUtf16(set.dints[0])]);
    const std::optional<QString> second = DintToHexBytes(values[QString::fromUtf16(set.dints[1])]);
    if (!first || !second)
        return TagWriteResult::failure(QStringLiteral("the value '%1' of %2 is no DINT")
                                           .arg(first ? values[QString::fromUtf16(set.dints[1])]
                                                      : values[QString::fromUtf16(set.dints[0])],
                                                base + u'.' + QString::fromUtf16(first ? set.dints[1] : set.dints[0])));
    out.bytes = recordImageBytes(set.type, values).value_or(QString());
    return {};
}

void emitStructure(XmlBuilder &out, Node parent, const QString &type, const ElementContent &e)
{
    Node structure = out.element(parent, u"Structure"_qs, {{u"DataType"_qs, type}});
    out.crlf(structure);
    for (const MemberValue &m : e.members) {
        out.element(structure, u"DataValueMember"_qs,
                    {{u"Name"_qs, m.name},
                     {u"DataType"_qs, m.isDint ? u"DINT"_qs : u"BOOL"_qs},
                     {u"Radix"_qs, m.radix},
                     {u"Value"_qs, m.value}});
        out.crlf(structure);
    }
}

TagWriteResult SetTTCCRR(const MemberSet &set, XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    const ArrayShape shape = arrayShape(a);
    const MemberRows rows = readMemberRows(src, shape.isArray ? 2 : 1, a.TagName);
    if (!rows.error.isEmpty())
        return TagWriteResult::failure(QStringLiteral("the tag database did not answer: ") + rows.error);
    if (rows.rows.empty())
        return TagWriteResult::failure(QStringLiteral("its members have no rows in the tag database"));
    std::map<QString, QString> lastStyle;
    std::vector<ElementContent> elements;
    HexImage hex;
    const std::int64_t count = shape.isArray ? shape.elementCount() : 1;
    elements.reserve(std::size_t(count));
    for (std::int64_t n = 0; n < count; ++n) {
        ElementContent e;
        const QString base = shape.isArray ? a.TagName + shape.indexText(n) : a.TagName;
        if (TagWriteResult built = buildElement(set, rows, base, lastStyle, e); !built.ok)
            return built;
        hex.add(e.bytes);
        if (SavedImage *image = out.image())
            for (const MemberValue &m : e.members)
                image->value(base + u'.' + m.name, m.isDint ? QStringLiteral("DINT") : QStringLiteral("BOOL"), m.value);
        elements.push_back(std::move(e));
    }

    Node tag = startTag(out, tags, a, shape, false);
    hexDataElement(out, tag, hex.text());
    decoratedDataElement(out, tag, a.FrontPart, shape, count, [&](Node parent, std::int64_t n) {
        emitStructure(out, parent, a.FrontPart, elements[std::size_t(n)]);
    });
    out.crlf(tag);
    return {};
}

} // namespace

TagWriteResult SetTimer(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    return SetTTCCRR(kTimer, out, tags, a, src);
}

TagWriteResult SetCounter(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    return SetTTCCRR(kCounter, out, tags, a, src);
}

TagWriteResult SetControl(XmlBuilder &out, Node tags, const TagRowArgs &a, const TagSource &src)
{
    return SetTTCCRR(kControl, out, tags, a, src);
}

} // namespace varnholt
