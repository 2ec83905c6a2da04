#pragma once
// The one written form of a tag path. Element subscripts reach the tag
// database in two spellings: "T[1, 2]" from the tag-definition writers and
// "T[1,2]" from a read project. The canonical form drops every blank and tab
// inside square brackets and changes nothing else (letter case, blanks outside
// brackets, leading and trailing blanks stay). Writers store paths in this
// form; the tag collation compares any stored text as if it were in it.

#include <QString>
#include <QStringView>

namespace varnholt {

QString canonicalTagPath(QStringView path);

} // namespace varnholt
