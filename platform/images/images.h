#pragma once
// The pictures the windows show: the pictures loaded by name ("FORCE", "PLUS16", "LCD7" ...), the
// image lists of the trees, the instruction palette's glyphs and the main
// toolbar's icons. All are drawn here in code, once, and cached; asking for
// the same picture again returns the same pixels.
//
// Sizes and colours are those the windows lay out with; where a layout rests
// on exact pixels (the force mark, the expand boxes) those pixels are exact.

#include "platform/controls/imagelist.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace platform::images {

// A named picture, or a null image for a name the program has no picture
// for (callers then leave the picture out, as they did for a missing
// resource).
QImage picture(const QString &name);
// The same picture as a pixmap for painting on screen, converted once; null
// for an empty or unknown name.
QPixmap picturePixmap(const QString &name);
QStringList pictureNames();

// The button a grid cell shows at its right edge while it is the current,
// editable cell: 16 x 17, raised grey, with a drop-down arrow (the cell picks
// from a list) or three dots (the cell opens a dialog).
QPixmap cellButton(bool dropDown);

// The row-header markers of the member grids: the new row's pencil, 17 x
// 17, yellow on light grey (Plain, another row current) or on dark grey
// (Current), 18 x 16 in inverted colours while rows are selected (Marked);
// and the current row's dark grey square (CurrentRow), 9 x 9.
enum class RowMarker { Plain, Current, Marked, CurrentRow };
QPixmap rowMarker(RowMarker kind);

// The new-row pencils of an Add-On Instruction's Edit Tags grid: a yellow
// pencil on silver, 17 x 17 (another row current); the same on light grey
// (227, 227, 227) while the new-row line is current; a blue pencil on a
// dark ground, 18 x 16, while it is current during a row selection.
enum class PencilLook { Plain, Current, Selected };
QPixmap newRowPencil(PencilLook look);

// The pictures of a row drag in a grid's row-header column. The arrow that
// a range selection carries, also the pointer over the row headers: 32 x
// 32, a black arrow with a white edge pointing right, its tip the hot spot.
QPixmap rowDragArrow();
inline constexpr int kRowDragArrowHotX = 21, kRowDragArrowHotY = 14;
// The pointer of a drag whose carrier has no picture: the standard arrow
// with the carrier's outline (size, a frame of black dots on white) standing at
// outlineOffset from the pointer's tip, as the carrier stood from the
// press. hotSpot receives where the tip lies in the picture.
QPixmap carrierOutlinePointer(QSize size, QPoint outlineOffset, QPoint &hotSpot);

// The force mark "FORCE": 6 x 12, a red wedge pointing right on white.
QImage forceMark();

// The organizer tree's 19 pictures, 16 x 16, by index from 1; null outside.
QImage organizerImage(int index);
ImageList organizerImages();

// The element browser's four pictures, 16 x 16: 1 closed folder, 2 open
// folder, 3 element, 4 greyed element.
QImage elementBrowserImage(int index);
ImageList elementBrowserImages();

// The palette's light grey, which the palette's image list treats as
// transparent.
inline constexpr QRgb kPaletteBackground = 0xFFC0C0C0;

// A palette glyph of 24 x 20 on the palette grey: the structural elements
// "Rung", "Branch", "Branch Level", contacts and coils as ladder symbols,
// every other key as a small box carrying its mnemonic.
QImage paletteGlyph(const QString &key);
// The same glyph greyed, for a disabled button.
QImage paletteGlyphDisabled(const QString &key);
// The picture of an Add-On Instruction on the palette: its name in two lines,
// the first five characters and the rest.
QImage addOnGlyph(const QString &name);
// The same picture with its two lines given (an import draws its own).
QImage addOnGlyph(const QString &first, const QString &second);
// An image list (24 x 20, grey transparent) holding the glyph of every key,
// and one holding their greyed versions.
ImageList paletteImages(const QStringList &keys);
ImageList paletteDisabledImages(const QStringList &keys);

// The main toolbar's icons, 16 x 16 on transparent ("New", "Open", "Save",
// "Print", "Cut", "Copy", "Paste", "Undo", "Redo", "FindPrev", "FindNext",
// "FindAll", "TogCO", "VeriRout", "VeriCont", "ZoomIn", "ZoomOut"); null for
// another key.
QImage toolbarIcon(const QString &key);
QStringList toolbarIconKeys();

// The program's window icon by resource name ("VARNHOLT"), square at size
// pixels (the big and the small icon); null for another name.
QImage programIcon(const QString &name, int size);

} // namespace platform::images
