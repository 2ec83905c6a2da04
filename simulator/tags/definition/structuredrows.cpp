#include "simulator/tags/definition/structuredrows.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/typetext/typedims.h"

#include <QRegularExpression>

namespace varnholt {

using platform::db::Status;

namespace {

const QString kDecimal = QStringLiteral("Decimal");
const QString kZero = QStringLiteral("0");

// A data type nested in itself would never end; no row lies deeper than the
// fifth level, so no layout needs more nesting than that.
constexpr int kDeepestNesting = 5;

bool hasNoChildren(QStringView type)
{
    return type == u"BOOL" || type == u"BIT" || type == u"REAL";
}

// The extents of a member's Dimension field: "0" or empty for a single
// member, else one to three counts separated by blanks or commas.
QList<int> memberDims(const QString &text)
{
    QList<int> dims;
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3)
        return dims;
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 1 || n > 32767)
            return {};
        dims << n;
    }
    return dims;
}

// Index of the first header row of udt in UDTData, 0 when there is none.
std::size_t udtHeader(const TypeTables &types, const QString &udt)
{
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (types.UDTData[i][udtfield::Name] == udt)
            return i;
    return 0;
}

// The description of the last header row (data type) or definition (instruction) named name.
QString udtDescription(const TypeTables &types, const QString &udt)
{
    QString d;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (types.UDTData[i][udtfield::Name] == udt)
            d = types.UDTData[i][udtfield::Description];
    return d;
}

QString aoiDescription(const TypeTables &types, const QString &aoi)
{
    QString d;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == aoi)
            d = types.AOIDefns[i][defnfield::Description];
    return d;
}

bool isInputOrOutput(const AOIParRow &p)
{
    return p[parfield::Usage] == u"Input" || p[parfield::Usage] == u"Output";
}

std::shared_ptr<const StructLayout> udtLayoutAt(const TypeTables &types, const QString &udt, bool topOfTag,
                                                int nesting);

// A new instance starts at its definition's defaults, in the radix of each
// parameter, as its call's box, its instance records and a tag of the type
// read from a file without data hold them: a BOOL in Decimal, a radix
// default as the number its type holds ("16#0003" is 3), no default as 0.
QString instanceStyle(const AOIParRow &p)
{
    const QString &radix = p[parfield::Radix];
    return p[parfield::DataType] == u"BOOL" || radix.isEmpty() ? kDecimal : radix;
}

QString instanceDefault(const AOIParRow &p)
{
    const QString &v = p[parfield::Value];
    if (v.isEmpty())
        return kZero;
    if (platform::text::IsNumeric(v))
        return v;
    const QString held = valueInType(v, p[parfield::DataType]);
    return held.isEmpty() ? kZero : held;
}

// What lies below a member of type: an instruction's parameters, another
// data type's members, or nothing.
std::shared_ptr<const StructLayout> innerOf(const TypeTables &types, const QString &type, int nesting)
{
    if (nesting >= kDeepestNesting)
        return nullptr;
    if (IsAOI(types, type))
        return aoiMemberLayout(types, type);
    if (udtHeader(types, type) != 0)
        return udtLayoutAt(types, type, false, nesting + 1);
    return nullptr;
}

std::shared_ptr<const StructLayout> udtLayoutAt(const TypeTables &types, const QString &udt, bool topOfTag,
                                                int nesting)
{
    auto layout = std::make_shared<StructLayout>();
    const std::size_t header = udtHeader(types, udt);
    if (header == 0)
        return layout;
    const QString desc = udtDescription(types, udt);
    for (std::size_t i = header + 1; i < types.UDTData.size() && types.UDTData[i][udtfield::Name].isEmpty(); ++i) {
        const UDTRow &row = types.UDTData[i];
        if (row[udtfield::MemberName].isEmpty())
            continue;
        const QString &d = row[udtfield::DataType];
        LayoutMember m;
        m.name = row[udtfield::MemberName];
        m.dataType = d == u"BIT" ? QStringLiteral("BOOL") : d;
        const bool wordOrBool = bitsOf(d) > 0 || d == u"BOOL" || d == u"BIT";
        // A structure member (a TIMER, another data type, an instruction)
        // holds no value of its own in an element either: it shows "{...}"
        // and opens on its members, as it does below a single instance, and
        // as the same element read from a project has it (empty texts).
        if (wordOrBool || (!topOfTag && d == u"REAL")) {
            m.style = kDecimal;
            m.value = kZero;
        } else if (!topOfTag) {
            m.style = QString();
            m.value = QString();
        }
        if (topOfTag && !desc.isEmpty())
            m.description = desc;
        m.bits = bitsOf(d);
        m.dims = memberDims(row[udtfield::Dimensions]);
        if (!m.dims.isEmpty() && d == u"REAL" && topOfTag) {
            // The elements of a REAL array hold values the student writes:
            // each gets the member's style and a value, as a read project's do.
            m.style = row[udtfield::Radix] == u"Exponential" ? row[udtfield::Radix] : QStringLiteral("Float");
            m.value = kZero;
        }
        m.table = memberTableFor(d);
        if (!m.bits && !m.table)
            m.inner = innerOf(types, d, nesting);
        m.childFlag = !hasNoChildren(d);
        layout->members << m;
    }
    return layout;
}

QString dimsText(const QList<int> &dims)
{
    QStringList parts;
    for (int d : dims)
        parts << QString::number(d);
    return parts.join(u' ');
}

} // namespace

std::shared_ptr<const StructLayout> aoiTagLayout(const TypeTables &types, const QString &aoi, bool topOfTag)
{
    auto layout = std::make_shared<StructLayout>();
    const QString desc = aoiDescription(types, aoi);
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] != aoi || !isInputOrOutput(p))
            continue;
        LayoutMember m;
        m.name = p[parfield::Name];
        m.dataType = p[parfield::DataType];
        m.style = instanceStyle(p);
        m.value = instanceDefault(p);
        m.childFlag = !hasNoChildren(p[parfield::DataType]);
        m.bits = bitsOf(p[parfield::DataType]);
        if (topOfTag) {
            if (p[parfield::Name] == u"EnableIn")
                m.description = kEnableInDescription;
            else if (p[parfield::Name] == u"EnableOut")
                m.description = kEnableOutDescription;
            else if (!desc.isEmpty())
                m.description = desc;
        }
        layout->members << m;
    }
    return layout;
}

std::shared_ptr<const StructLayout> aoiMemberLayout(const TypeTables &types, const QString &aoi)
{
    auto layout = std::make_shared<StructLayout>();
    if (!IsAOI(types, aoi))
        return layout;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] != aoi)
            continue;
        LayoutMember m;
        m.name = p[parfield::Name];
        m.dataType = p[parfield::DataType];
        m.style = p[parfield::Radix];
        m.value = p[parfield::Value];
        m.childFlag = !hasNoChildren(p[parfield::DataType]);
        m.bits = bitsOf(p[parfield::DataType]);
        layout->members << m;
    }
    return layout;
}

std::shared_ptr<const StructLayout> udtLayout(const TypeTables &types, const QString &udt, bool topOfTag)
{
    return udtLayoutAt(types, udt, topOfTag, 0);
}

namespace {

// The rows of a tag of a project type and, after them, its instance records.
// layoutOf gives the members of the tag (true) or of each element (false).
template <class LayoutOf>
Status typedTagRows(StructuredRowsContext &ctx, const QString &NameToSet, const QString &FrontPart,
                    const QString &Dimx, const QString &Dimy, const QString &Dimz, const QString &AliasFor,
                    const QString &BaseTag, LayoutOf &&layoutOf, const QString &description)
{
    const Extents extents = checkExtentTexts(Dimx, Dimy, Dimz);
    if (!extents.ok())
        return refused(NameToSet, extents.reason);
    RowBuildSpec spec;
    spec.scope = ctx.rows.scope;
    spec.anchor = QStringList{NameToSet};
    spec.aliasBase = NameToSet;
    spec.dims = extents.dims;
    spec.elementType = FrontPart;
    spec.layout = layoutOf(extents.dims.isEmpty());
    if (!description.isEmpty())
        spec.elementDescription = description;
    spec.aliasFor = AliasFor;
    spec.baseTag = BaseTag;
    const Status s = checkedBuild(ctx.rows, NameToSet, spec);
    if (!s)
        return s;
    ctx.props.AddNewAOIProps(NameToSet, FrontPart, dimsText(extents.dims));
    return s;
}

} // namespace

Status SetAOI(StructuredRowsContext &ctx, const QString &NameToSet, const QString &FrontPart, const QString &Dimx,
              const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    bool usable = false;
    for (std::size_t i = 1; i < ctx.types.AOIPars.size() && !usable; ++i)
        usable = ctx.types.AOIPars[i][parfield::Owner] == FrontPart && isInputOrOutput(ctx.types.AOIPars[i]);
    if (!usable)
        return Status::success();
    return typedTagRows(
        ctx, NameToSet, FrontPart, Dimx, Dimy, Dimz, AliasFor, BaseTag,
        [&](bool topOfTag) { return aoiTagLayout(ctx.types, FrontPart, topOfTag); },
        aoiDescription(ctx.types, FrontPart));
}

Status SetUDT(StructuredRowsContext &ctx, const QString &NameToSet, const QString &FrontPart, const QString &Dimx,
              const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    return typedTagRows(
        ctx, NameToSet, FrontPart, Dimx, Dimy, Dimz, AliasFor, BaseTag,
        [&](bool topOfTag) { return udtLayout(ctx.types, FrontPart, topOfTag); },
        udtDescription(ctx.types, FrontPart));
}

Status SetUDTMembers2(StructuredRowsContext &ctx, const QString &Root, const QString &MemberType,
                      const QString &MemberName, const QString &AliasFor, const QString &BaseTag)
{
    RowBuildSpec spec;
    spec.scope = ctx.rows.scope;
    const QString memberPath = Root + u'.' + MemberName;
    spec.anchor = QStringList{Root, memberPath};
    spec.aliasBase = Root;
    spec.layout = aoiMemberLayout(ctx.types, MemberType);
    spec.aliasFor = AliasFor;
    spec.baseTag = BaseTag;
    return checkedBuild(ctx.rows, Root, spec);
}

} // namespace varnholt
