#pragma once
// Where a window opens when places of another program's window must stay
// free beside it: the simulator's ladder scroll bars under a world or the
// I/O panel, which the student needs to reach the rungs the window covers.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform::ipc {

// The top-left corner, nearest to wanted, of a frame of size framed that
// lies inside available and over none of keepClear. The frame moves out of
// each place it would cover to the left or right of it, above or below it;
// when no such corner keeps it inside available, wanted.
[[nodiscard]] QPoint placeClearOf(const QRect &available, QSize framed, QPoint wanted, const QList<QRect> &keepClear);

// The places as they travel in a started program's environment: "x,y,w,h"
// each, separated by ";". A text that is not such a list gives none.
[[nodiscard]] QString keepClearText(const QList<QRect> &keepClear);
[[nodiscard]] QList<QRect> keepClearFromText(const QString &text);

} // namespace platform::ipc
