/*
 * Describes a structure tag as a RowBuildSpec and hands it to the shared builder, so counting and
 * writing work from the same settings.
 */
#include "simulator/tags/definition/structrows.h"

#include "simulator/tags/definition/rowbuilder.h"

namespace varnholt {

using platform::db::Status;

namespace {

RowBuildSpec specOf(const StructRowsOf &tag, const Shape &shape, const MemberTable &members)
{
    RowBuildSpec spec;
    spec.scope = tag.scope;
    spec.anchor = QStringList{tag.tagName};
    spec.aliasBase = tag.tagName;
    for (int i = 0; i < shape.dims; ++i)
        spec.dims << shape.size[i];
    spec.elementType = tag.frontPart;
    // Only the address is kept, so the table must outlive the spec.
    spec.members = &members;
    spec.dintMembersFirst = false;
    return spec;
}

} // namespace

std::int64_t structRowCount(const MemberTable &members, const Shape &shape)
{
    // An unfit shape has dims 0 too and would otherwise be counted as a single structure.
    if (!shape.fits)
        return 0;
    return rowCountOf(specOf(StructRowsOf{}, shape, members));
}

Status writeStructRows(TagRowWriter &writer, const StructRowsOf &tag, const Shape &shape, const MemberTable &members)
{
    if (!shape.fits)
        return Status::success();
    return buildRows(writer, specOf(tag, shape, members));
}

} // namespace varnholt
