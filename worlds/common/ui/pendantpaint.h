#pragma once
// The pieces a Teach Pendant's face is painted from, drawn in code at the
// places the world's layout gives: the panel, labels, the three-digit
// displays, arrow pairs, lamps and push buttons. Every world's pendant
// looks alike because it is painted from these.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace worlds {

// The display's blank, 44 x 21.
inline constexpr int kDisplayWidth = 44;
inline constexpr int kDisplayHeight = 21;

// The face: a grey panel with a rounded edge over the world's backdrop.
void paintPendantFace(QPainter &p, QRect face);
// A caption centred in box, in bold of pixelSize.
void paintPendantLabel(QPainter &p, QRect box, const QString &text, int pixelSize = 12);
// A numeric display with its top-left corner at (x, y): the integer part
// of value, digits placed by the display digit rule.
void paintDisplay(QPainter &p, int x, int y, float value);
// The pressure readout, wider than a display, with its top-left corner at
// (x, y): value with two decimals (readoutText), right-aligned.
inline constexpr int kReadoutWidth = 62;
void paintReadout(QPainter &p, int x, int y, float value);
// An up arrow over a down arrow, split at the middle of box.
void paintArrowPair(QPainter &p, QRect box);
// A round lamp; the unlit one is dark.
void paintLamp(QPainter &p, QRect box, QColor lit, bool on);
// A round push button.
void paintPushButton(QPainter &p, QRect box, QColor colour);

} // namespace worlds
