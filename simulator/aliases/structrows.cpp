/*
 * Writes the tag rows below a structured tag, and counts them ahead of writing. writeStructRows
 * either hands the tag straight to writeMembers or, for an array, writes one row per element and
 * calls writeMembers below each. structRowCount takes the same branches, so a change to the rows
 * written in one belongs in the other too. The first failed write ends the work and its status
 * goes back to the caller; rows already written are not undone here.
 */
#include "simulator/aliases/structrows.h"

namespace varnholt {

using platform::db::Status;

namespace {

// The member rows of one structure at path, and the bit rows of its DINT
// members one level deeper; ancestors are those of the structure itself.
Status writeMembers(TagRowWriter &writer, const StructRowsOf &tag, const QStringList &ancestors, const QString &path,
                    const MemberTable &members)
{
    // The level is the number of ancestors: members of a plain tag get level 1 and their bits 2,
    // while below an array element they get 2 and 3.
    QStringList memberAncestors = ancestors;
    memberAncestors << path;
    const int level = int(memberAncestors.size());
    for (const MemberSpec &m : members.members) {
        TagRow row;
        row.level = level;
        row.path = path + u'.' + m.name.toString();
        row.ancestors = memberAncestors;
        row.scope = tag.scope;
        row.dataType = m.dataType.toString();
        row.style = kMemberStyle.toString();
        row.value = kMemberValue.toString();
        if (m.hasBits)
            row.hasTags = QStringLiteral("99");
        Status s = writer.write(row);
        if (!s)
            return s;
    }
    // A second pass, so all member rows of the structure come before the first bit row.
    for (const MemberSpec &m : members.members) {
        if (!m.hasBits)
            continue;
        TagRow bit;
        bit.level = level + 1;
        bit.ancestors = memberAncestors;
        bit.ancestors << path + u'.' + m.name.toString();
        bit.scope = tag.scope;
        bit.dataType = QStringLiteral("BOOL");
        bit.style = kMemberStyle.toString();
        bit.value = kMemberValue.toString();
        for (int b = 0; b < kDintBits; ++b) {
            bit.path = bit.ancestors.last() + u'.' + QString::number(b);
            Status s = writer.write(bit);
            if (!s)
                return s;
        }
    }
    return Status::success();
}

} // namespace

// An element adds its own row to its members' rows: 10 elements with 36 member rows each give 10 *
// (1 + 36) = 370.
std::int64_t structRowCount(const MemberTable &members, const Shape &shape)
{
    if (!shape.fits)
        return 0;
    if (shape.dims == 0)
        return members.rowsPerStructure();
    return saturatingProduct(shape.elements(), 1 + members.rowsPerStructure());
}

Status writeStructRows(TagRowWriter &writer, const StructRowsOf &tag, const Shape &shape, const MemberTable &members)
{
    if (!shape.fits)
        return Status::success();
    const QStringList root{tag.tagName};
    if (shape.dims == 0)
        return writeMembers(writer, tag, QStringList(), tag.tagName, members);
    return forEachElement(shape, [&](const int *sub, int count) {
        TagRow element;
        element.path = elementPathOf(tag.tagName, sub, count);
        element.ancestors = root;
        element.scope = tag.scope;
        element.dataType = tag.frontPart;
        element.style = QString();
        element.value = QString();
        element.hasTags = QStringLiteral("99");
        Status s = writer.write(element);
        if (!s)
            return s;
        return writeMembers(writer, tag, root, element.path, members);
    });
}

} // namespace varnholt
