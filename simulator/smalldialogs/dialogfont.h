#pragma once
// The face the dialogs are drawn in, pinned so their layouts, given in
// twips, fit on every machine.

#include "platform/gfx/fonts.h"

#include <QFont>

namespace varnholt {

inline QFont dialogFont()
{
    return platform::pinnedFont(platform::FontSpec{QStringLiteral("MS Sans Serif"), 8.0}, 96.0);
}

} // namespace varnholt
