#pragma once
// What a drawing surface asks of the device under it. The front end
// (platform::Surface) keeps the drawing state and turns every drawing call
// into one resolved DrawCall; a backend only executes them:
//   RecordingBackend  writes one text line per call (golden tests),
//   ImageBackend      keeps the picture in pixels (windows, block copies),
//   PrinterBackend    paints onto printer pages (platform/print).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <variant>

#include "platform/gfx/fonts.h"

class QPainter;

namespace platform {

// Raster operation of the pen. The drawing code passes these numbers, so
// they are fixed.
enum class DrawMode { CopyPen = 13, XorPen = 7 };
// Whether closed shapes are filled with the fill colour.
enum class FillStyle { Solid = 0, Transparent = 1 };

// A straight line; from is painted, to is not.
struct LineCall {
    QPoint from;
    QPoint to;
    QColor color;
    int penWidth = 1;
    DrawMode mode = DrawMode::CopyPen;
};

// A rectangle outline through two corners, both corners painted.
struct BoxCall {
    QPoint corner1;
    QPoint corner2;
    QColor color;
    int penWidth = 1;
    DrawMode mode = DrawMode::CopyPen;
};

// A solid rectangle between two corners, both corners painted.
struct FilledBoxCall {
    QPoint corner1;
    QPoint corner2;
    QColor color;
    DrawMode mode = DrawMode::CopyPen;
};

// An ellipse round a centre; fill is empty for a transparent fill style.
struct EllipseCall {
    QPointF centre;
    double radiusX = 0;
    double radiusY = 0;
    QColor color;
    int penWidth = 1;
    std::optional<QColor> fill;
    DrawMode mode = DrawMode::CopyPen;
};

// One line of text with its top-left corner at topLeft. font is the pinned
// font for the backend's resolution; size is the measured cell (width of
// the text, height of one line) and ascent the baseline offset in it.
struct TextCall {
    QPoint topLeft;
    QString text;
    FontSpec spec;
    QFont font;
    QSize size;
    int ascent = 0;
    QColor color;
    std::optional<QColor> background; // painted cell, or transparent text
    DrawMode mode = DrawMode::CopyPen;
};

// A picture drawn into target, scaled from the source part of image.
struct ImageCall {
    QRect target;
    QImage image;
    QRect source;
    DrawMode mode = DrawMode::CopyPen;
};

// A block of pixels taken from a surface (possibly this one) and put down
// unscaled at dest: the pixels were read when the call was made.
struct BlitCall {
    QString sourceName;
    QRect sourceRect;
    QPoint dest;
    QImage pixels;
};

using DrawCall = std::variant<LineCall, BoxCall, FilledBoxCall, EllipseCall, TextCall, ImageCall, BlitCall>;

class SurfaceBackend {
public:
    virtual ~SurfaceBackend() = default;

    virtual QSize size() const = 0;
    virtual void resize(const QSize &size) = 0;
    // Device resolution; fonts are sized for it.
    virtual double dotsPerInch() const = 0;

    // Everything becomes color.
    virtual void clear(const QColor &color) = 0;
    virtual void draw(const DrawCall &call) = 0;

    // The pixels of rect (inside the surface); a backend that keeps no
    // pixels answers a picture of rect's size in the last clear colour.
    virtual QImage grab(const QRect &rect) const = 0;
    // Paints the part region of the surface onto painter at region's
    // top-left corner (for a window showing the surface).
    virtual void render(QPainter &painter, const QRect &region) = 0;
    // The part of the surface a window is showing now; backends that hold
    // pixels keep that part ready and may drop the rest.
    virtual void setRetainedBand(const QRect &band) { (void)band; }
    // Drawing calls change only the pixels inside clip from now on (a null
    // rectangle: the whole surface). Only a backend that keeps pixels
    // clips: nothing draws a picture in parts on a recording or a page.
    virtual void setClip(const QRect &clip) { (void)clip; }
};

// A backend that prints onto numbered pages of a job.
class PageBackend : public SurfaceBackend {
public:
    // Page of the current job, 1 on its first page.
    virtual int pageNumber() const = 0;
    virtual void newPage() = 0;
    // Ends the job; the next output opens a new one that starts at page 1.
    virtual void endJob() = 0;
    // Full paper height in device pixels (not the printable height).
    virtual double paperHeight() const = 0;
    // Why the last operation failed; empty while everything works. Once set,
    // drawing does nothing until clearError().
    virtual QString error() const = 0;
    virtual void clearError() = 0;
};

} // namespace platform
