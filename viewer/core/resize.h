#pragma once
// What a resize of the main window changes: where a restored window that
// left the screen comes back, when it counts as maximised, and which page
// it loads again (the variant the new screen class shows). A burst of
// resize events, as one drag or one maximise gives, counts as one resize
// (the caller waits kResizeSettleMs after the last one).

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace morvend {

inline constexpr int kResizeSettleMs = 300;
// Where a restored window whose left edge left the screen comes back
// (1500 twips at 15 twips a pixel).
inline constexpr int kComeBackPixels = 100;

struct WindowGeometry {
    bool normal = true;     // neither minimised nor maximised
    bool maximised = false;
    QPoint topLeft;
    QSize inner;            // the client area in pixels
    int captionHeight = 0;  // the title bar's height
    QSize screen;
};

struct ResizeSteps {
    std::optional<QPoint> moveTo;
    bool maximise = false;
    QSize classSize; // the size the screen class is computed from
};

ResizeSteps resizeSteps(const WindowGeometry &window);

// The page a resize loads: the variant the class shows of a page that has
// variants ("modNNx.mv2", "objNNx.mv2" and "plcx.mv2" directly under the
// base), else the page shown, which loads again.
QString pageAfterResize(const QString &location, const QString &base, int screenClass);

} // namespace morvend
