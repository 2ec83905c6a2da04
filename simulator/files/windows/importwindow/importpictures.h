#pragma once
// The pictures of the Import Configuration windows, drawn in code by role:
// the grids' marks and buttons, the routine kinds, the tree's image list,
// the flags and the caution sign of the component page.

#include "platform/controls/imagelist.h"
#include "simulator/files/import/importconfig.h"
#include "simulator/files/import/importgrid.h"

#include <QPixmap>

namespace varnholt::importwindow {

// 16 x 16 (the ellipsis button 14 x 14); null for ImportPicture::None.
[[nodiscard]] QPixmap gridPicture(ImportPicture role);
// The tree's image list, with the roles of TreePicture at their indexes.
[[nodiscard]] platform::ImageList treeImages();
[[nodiscard]] QPixmap redFlagPicture();
[[nodiscard]] QPixmap cautionPicture();
[[nodiscard]] QPixmap infoPicture();
// The component's picture, with the change mark when it differs.
[[nodiscard]] QPixmap componentPicture(bool changed);

} // namespace varnholt::importwindow
