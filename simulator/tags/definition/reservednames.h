#pragma once
// The names the tag views give a tag for a moment: a cut tag waiting to be
// pasted, a new alias before it is named, and the old rows of a type change.
// Only those steps may use them; a tag typed or read from a project under one
// of them would be renamed or deleted in every scope by someone else's cut or
// type change.

#include <QString>
#include <QStringView>

namespace varnholt {

inline constexpr QStringView kCutMarkerName = u"ZZZZZZZCutTagYT65T4R7G3WJ81";
inline constexpr QStringView kAliasTemporaryName = u"AliasTemporaryX3A5B1R32WK7PL48";
// kMarkerName (typechange.h) is the third.

// One of the three names, in any letter case (the tag database matches names
// without regard to case).
bool isReservedTagName(QStringView name);

} // namespace varnholt
