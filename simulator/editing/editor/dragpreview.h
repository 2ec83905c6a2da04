#pragma once
// The picture a palette element carries while it is dragged to the ladder:
// a rung, a branch, a branch level, a contact or coil glyph with its short
// wires, or an empty instruction box ("?" operands, "??" values) with its
// value lines and status outputs, in the ladder's own shapes.
//
// The current instruction (CurrentInstruction) is primed for the element
// first (preparePreview), then TBDraw draws it on a surface sized by
// previewShape. Window-free: the window only shows the picture.

#include "simulator/state/views/ladderviewstate.h"
#include "simulator/state/projecttables.h"

#include <QSize>
#include <QString>

namespace platform {
class Surface;
}

namespace varnholt::editor {

// The picture of a drag: its size, its left offset from the press (pixels,
// before the ladder pane's left is added) and what the drop receives.
struct PreviewShape {
    QSize size;
    int offsetX = 0;  // 28 for a rung: the picture starts at the rung's wire, not its number
    QString DragKind; // "NewRung" or "NewInstr"
    bool operator==(const PreviewShape &) const = default;
};

// Primes ci for key as a palette element whose operands are not entered
// yet: its mnemonic, width and height, captions and line slots, "?"
// operands and "??" values with their fixed text widths.
void preparePreview(CurrentInstruction &ci, const QString &key, const TypeTables &types);

// The picture size for key, with ci as preparePreview left it.
// formWidthPx: the main window's width.
PreviewShape previewShape(const CurrentInstruction &ci, const QString &key, int formWidthPx);

// Draws key into surface (cleared, sized by previewShape) with the element's
// left end at X and its rung wire at Y.
void TBDraw(platform::Surface &surface, CurrentInstruction &ci, const QString &key, const TypeTables &types, int X,
            int Y);

// The box procedures: title, captions, operands and values, then the
// outline; the narrowed pair leaves BallsWidth at the right for the status
// captions ci.Ball1 to ci.Ball3.
void DnD_TopPart(platform::Surface &surface, CurrentInstruction &ci);
void DnD_BotPart(platform::Surface &surface, CurrentInstruction &ci);
void DnD_TopPart2(platform::Surface &surface, CurrentInstruction &ci);
void DnD_BotPart2(platform::Surface &surface, CurrentInstruction &ci);

} // namespace varnholt::editor
