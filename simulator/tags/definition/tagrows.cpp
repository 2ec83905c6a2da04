#include "simulator/tags/definition/tagrows.h"

#include "simulator/tags/definition/rowlimit.h"
#include "simulator/tags/typetext/typedims.h"

namespace varnholt {

using platform::db::Status;

Status refused(const QString &tag, const QString &reason)
{
    return Status::failure(QStringLiteral("Tag %1: %2").arg(tag, reason));
}

int bitsOf(QStringView type)
{
    return type == u"SINT" ? 8 : type == u"INT" ? 16 : type == u"DINT" ? 32 : 0;
}

// Counts first, writes after: nothing is written for a tag that is refused.
Status checkedBuild(TagRowsContext &ctx, const QString &tag, const RowBuildSpec &spec)
{
    const std::int64_t rows = rowCountOf(spec);
    if (rows > kTagRowLimit)
        return refused(tag, QStringLiteral("%1 rows would be needed, more than the %2 a tag may have")
                                .arg(rows)
                                .arg(kTagRowLimit));
    return buildRows(ctx.writer, spec);
}

namespace {

Status atomicRows(TagRowsContext &ctx, const QString &name, const QString &type, const QString &dimx,
                  const QString &dimy, const QString &dimz, const QString &aliasFor, const QString &baseTag,
                  const QString &style)
{
    const Extents extents = checkExtentTexts(dimx, dimy, dimz);
    if (!extents.ok())
        return refused(name, extents.reason);
    if (type == u"BOOL" && extents.dims.size() > 1)
        return refused(name, QStringLiteral("a BOOL array has one dimension"));
    RowBuildSpec spec;
    spec.scope = ctx.scope;
    spec.anchor = QStringList{name};
    spec.aliasBase = name;
    spec.dims = extents.dims;
    spec.elementType = type;
    spec.elementStyle = style;
    spec.bits = bitsOf(type);
    spec.aliasFor = aliasFor;
    spec.baseTag = baseTag;
    spec.carry = CarryPolicy::AtomicValues;
    spec.change = &ctx.change;
    return checkedBuild(ctx, name, spec);
}

// The old types whose kept member carries over into a structure of members.
bool keepsFrom(const MemberTable &members, const TypeChangeContext &change)
{
    if (!change.ChangingType())
        return false;
    const QString &old = change.OldBaseType;
    if (&members == &controlMembers())
        return old == u"CONTROL";
    return old == u"TIMER" || old == u"COUNTER";
}

QStringView keptMemberOf(const MemberTable &members)
{
    return &members == &controlMembers() ? QStringView(u"LEN") : QStringView(u"PRE");
}

Status structureRows(TagRowsContext &ctx, const MemberTable &members, const QStringList &anchor,
                     const QString &aliasBase, const QString &frontPart, const QString &dimx, const QString &dimy,
                     const QString &dimz, const QString &aliasFor, const QString &baseTag, bool keep)
{
    const QString &tag = anchor.first();
    const Extents extents = checkExtentTexts(dimx, dimy, dimz);
    if (!extents.ok())
        return refused(anchor.last(), extents.reason);
    RowBuildSpec spec;
    spec.scope = ctx.scope;
    spec.anchor = anchor;
    spec.aliasBase = aliasBase;
    spec.dims = extents.dims;
    spec.elementType = frontPart;
    spec.members = &members;
    spec.aliasFor = aliasFor;
    spec.baseTag = baseTag;
    if (keep && keepsFrom(members, ctx.change)) {
        spec.carry = CarryPolicy::KeptMember;
        spec.change = &ctx.change;
        spec.keptMember = keptMemberOf(members);
        // A single CONTROL keeps nothing; only its elements' lengths carry.
        spec.keepInScalar = &members != &controlMembers();
    }
    return checkedBuild(ctx, tag, spec);
}

Status topLevel(TagRowsContext &ctx, const MemberTable &members, const QString &name, const QString &frontPart,
                const QString &dimx, const QString &dimy, const QString &dimz, const QString &aliasFor,
                const QString &baseTag)
{
    return structureRows(ctx, members, QStringList{name}, name, frontPart, dimx, dimy, dimz, aliasFor, baseTag, true);
}

Status memberOfStructure(TagRowsContext &ctx, const MemberTable &members, const QString &name,
                         const QString &memberName, const QString &dimx, const QString &dimy, const QString &dimz,
                         const QString &aliasFor, const QString &baseTag)
{
    const QString memberPath = name + u'.' + memberName;
    return structureRows(ctx, members, QStringList{name, memberPath}, name, members.type.toString(), dimx, dimy,
                         dimz, aliasFor, baseTag, false);
}

// The tag's name: ParentPath up to its first "[" or ".", whatever its form,
// so the rows are deleted with the tag.
QString rootOf(const QString &parentPath)
{
    qsizetype end = parentPath.size();
    for (const QChar c : {QChar(u'['), QChar(u'.')}) {
        const qsizetype at = parentPath.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    return parentPath.left(end);
}

Status nestedMember(TagRowsContext &ctx, const MemberTable &members, const QString &parentPath,
                    const QString &memberName, const QString &dimx, const QString &dimy, const QString &dimz,
                    const QString &aliasFor, const QString &baseTag)
{
    const QString memberPath = parentPath + u'.' + memberName;
    return structureRows(ctx, members, QStringList{rootOf(parentPath), parentPath, memberPath}, memberPath,
                         members.type.toString(), dimx, dimy, dimz, aliasFor, baseTag, false);
}

} // namespace

Status SetREALArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType, const QString &Dimx,
                    const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag,
                    const QString &style)
{
    return atomicRows(ctx, NameToSet, DataType, Dimx, Dimy, Dimz, AliasFor, BaseTag, style);
}

Status SetBOOLArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType, const QString &Dimx,
                    const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag,
                    const QString &style)
{
    return atomicRows(ctx, NameToSet, DataType, Dimx, Dimy, Dimz, AliasFor, BaseTag, style);
}

Status SetSINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType, const QString &Dimx,
                    const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag,
                    const QString &style)
{
    return atomicRows(ctx, NameToSet, DataType, Dimx, Dimy, Dimz, AliasFor, BaseTag, style);
}

Status SetINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType, const QString &Dimx,
                   const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag,
                   const QString &style)
{
    return atomicRows(ctx, NameToSet, DataType, Dimx, Dimy, Dimz, AliasFor, BaseTag, style);
}

Status SetDINTArray(TagRowsContext &ctx, const QString &NameToSet, const QString &DataType, const QString &Dimx,
                    const QString &Dimy, const QString &Dimz, const QString &AliasFor, const QString &BaseTag,
                    const QString &style)
{
    return atomicRows(ctx, NameToSet, DataType, Dimx, Dimy, Dimz, AliasFor, BaseTag, style);
}

namespace {

const MemberTable &membersOf(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Timer:
        return timerMembers();
    case RecordKind::Counter:
        return counterMembers();
    case RecordKind::Control:
        break;
    }
    return controlMembers();
}

} // namespace

Status SetRecordTag(TagRowsContext &ctx, RecordKind kind, const QString &NameToSet, const QString &FrontPart,
                    const QString &Dimx, const QString &Dimy, const QString &Dimz, const QString &AliasFor,
                    const QString &BaseTag)
{
    return topLevel(ctx, membersOf(kind), NameToSet, FrontPart, Dimx, Dimy, Dimz, AliasFor, BaseTag);
}

Status SetRecordMember(TagRowsContext &ctx, RecordKind kind, const QString &NameToSet, const QString &MemberName,
                       const QString &Dimx, const QString &Dimy, const QString &Dimz, const QString &AliasFor,
                       const QString &BaseTag)
{
    return memberOfStructure(ctx, membersOf(kind), NameToSet, MemberName, Dimx, Dimy, Dimz, AliasFor, BaseTag);
}

Status SetNestedRecordMember(TagRowsContext &ctx, RecordKind kind, const QString &ParentPath,
                             const QString &MemberName, const QString &Dimx, const QString &Dimy,
                             const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    return nestedMember(ctx, membersOf(kind), ParentPath, MemberName, Dimx, Dimy, Dimz, AliasFor, BaseTag);
}

TagTypeCheck checkTagType(const QString &tagName, const QString &typeText)
{
    TagTypeCheck check;
    // A blank before "[" leaves the text before it ("DINT ") as the type,
    // which is no data type: the tag would hold no value at all.
    const QString trimmed = typeText.trimmed();
    if (const qsizetype open = trimmed.indexOf(u'['); open > 0 && trimmed.at(open - 1).isSpace()) {
        check.status = refused(tagName, QStringLiteral("the data type \"%1\" has a blank before \"[\", which leaves no "
                                                       "data type; write its dimensions right after it, as in %2")
                                            .arg(trimmed, trimmed.left(open).trimmed() + trimmed.mid(open)));
        return check;
    }
    const TypeTextParse parse = parseTypeText(typeText);
    if (!parse.ok()) {
        check.status = refused(tagName, parse.reason);
        return check;
    }
    check.base = parse.base;
    check.dims = parse.dims;
    RowBuildSpec spec;
    spec.dims = parse.dims;
    spec.members = memberTableFor(parse.base);
    spec.bits = bitsOf(parse.base);
    const bool builtHere = spec.members || spec.bits > 0 || parse.base == u"REAL" || parse.base == u"BOOL";
    check.rows = builtHere ? rowCountOf(spec) : 0;
    if (check.rows > kTagRowLimit)
        check.status = refused(tagName, QStringLiteral("%1 needs %2 rows, more than the %3 a tag may have")
                                            .arg(typeText.trimmed())
                                            .arg(check.rows)
                                            .arg(kTagRowLimit));
    return check;
}

} // namespace varnholt
