#pragma once
// A persistent drawing surface whose picture stays until it is cleared (the
// ladder, the panels and the printed pages draw once and expect it kept): nothing is redrawn on a paint
// request, whatever was drawn stays until Cls().
//
// Coordinates are device pixels from the top-left corner, x to the right, y
// downwards (use twipsToPixels() for callers that have twips). Text is
// printed at the current position (CurrentX, CurrentY), its top-left corner
// there, in the current fore colour and font:
//   print("Rung", LineEnd::No)  leaves the position just right of the text;
//   print("Rung")               ends the line: CurrentX 0, CurrentY one line down;
//   tab(32)                     moves to print column 32 (see tab()).
// Lines leave the end point out (a line from x 39 to x 56 paints 39..55);
// boxes paint both corners. Drawing state (colours, pen width, fill style,
// draw mode, font) stays set until changed: the drawing code sets a colour or
// font once and draws many items in it.
//
//   auto s = platform::Surface::createImage({800, 600});
//   s->setForeColor(Qt::blue);
//   s->line(50, 35, 53, 35);                       // or line(QPointF, QPointF)
//   s->setCurrentX(10); s->setCurrentY(28); s->print("0", LineEnd::No);
//   s->setDrawMode(DrawMode::XorPen); s->box(0, 20, 47, 60, QColor(255, 255, 0));
//   s->setDrawMode(DrawMode::CopyPen);
//   QImage part = s->grab({0, 0, 200, 100});
//
// Text widths come from the pinned fonts (platform/gfx/fonts.h), so a layout
// computed from TextWidth() is the same on every machine.
//
// Backends: createImage() keeps pixels (ImageBackend: tall surfaces stay
// small in memory, see imagebackend.h), createRecording() logs every call as
// text (RecordingBackend, for golden tests); SurfaceView shows an image
// surface in a window; PrinterSurface (platform/print) puts the same calls
// on printer pages.

#include "platform/gfx/surfacebackend.h"
#include "platform/units.h"

#include <QObject>

#include <memory>
#include <optional>

namespace platform {

enum class LineEnd { No, Yes };

class Surface;

// Parts of a picture drawn only when they are needed (a long ladder draws
// the rungs on view, the others when they are scrolled to).
class DeferredDrawing {
public:
    virtual ~DeferredDrawing() = default;
    // Draws on surface every part not drawn yet that can reach into area;
    // a part drawn is never drawn again.
    virtual void drawWithin(Surface &surface, const QRect &area) = 0;
};

class Surface : public QObject {
    Q_OBJECT
public:
    explicit Surface(std::unique_ptr<SurfaceBackend> backend, QObject *parent = nullptr);
    ~Surface() override;

    // A surface that keeps its picture in pixels (96 dots per inch).
    static std::unique_ptr<Surface> createImage(const QSize &size);
    // A surface that writes every drawing call as a line of text
    // (RecordingBackend::calls() has them).
    static std::unique_ptr<Surface> createRecording(const QSize &size);

    SurfaceBackend &backend() { return *m_backend; }
    const SurfaceBackend &backend() const { return *m_backend; }
    // Named in the call log of block copies taken from this surface.
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    int width() const { return m_backend->size().width(); }
    int height() const { return m_backend->size().height(); }
    QSize size() const { return m_backend->size(); }
    // Keeps the picture where it still fits; new area shows the last clear colour.
    void resize(const QSize &size);
    double dotsPerInch() const { return m_backend->dotsPerInch(); }

    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    // Takes effect at the next Cls().
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    DrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(DrawMode mode) { m_drawMode = mode; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = std::max(1, width); }
    // True (the default): text leaves what is under it visible; false:
    // its cell is painted in the back colour first.
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool transparent) { m_fontTransparent = transparent; }

    const FontSpec &font() const { return m_font; }
    void setFont(const FontSpec &font);
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontWeight(int weight);
    void setFontBold(bool bold) { setFontWeight(bold ? 700 : 400); }
    void setFontItalic(bool italic);

    // Width of text in the current font, in whole pixels; of the longest
    // line when text holds line feeds.
    double TextWidth(const QString &text) const;
    // Height of text: one line height per line (an empty text is one line).
    double TextHeight(const QString &text) const;
    // Average character width of the current font, weighted by the letter
    // frequencies of English text: the width of one print column.
    double averageCharWidth() const;

    // Prints text at the current position. Line feeds inside text start new
    // lines at x 0.
    void print(const QString &text, LineEnd end = LineEnd::Yes);
    // Ends the line: CurrentX 0, CurrentY one line height down.
    void newLine();
    // Moves to print column n: column 1 is x 0, column n begins n - 1 average
    // character widths of the current font to its right. A column the
    // position has already passed is reached on the next line.
    void tab(int column);

    // Clears to the back colour; the position goes to (0, 0).
    void Cls();
    // Line in the fore colour (or color) with the pen width and draw mode;
    // the position moves to the end point.
    void line(const QPointF &from, const QPointF &to, std::optional<QColor> color = {});
    void line(double x1, double y1, double x2, double y2, std::optional<QColor> color = {})
    {
        line(QPointF(x1, y1), QPointF(x2, y2), color);
    }
    // Rectangle outline through two corners; the position moves to corner2.
    void box(const QPointF &corner1, const QPointF &corner2, std::optional<QColor> color = {});
    void box(double x1, double y1, double x2, double y2, std::optional<QColor> color = {})
    {
        box(QPointF(x1, y1), QPointF(x2, y2), color);
    }
    // Solid rectangle in color (default fore colour); the position moves to corner2.
    void filledBox(const QPointF &corner1, const QPointF &corner2, std::optional<QColor> color = {});
    void filledBox(double x1, double y1, double x2, double y2, std::optional<QColor> color = {})
    {
        filledBox(QPointF(x1, y1), QPointF(x2, y2), color);
    }
    // One pixel; the position moves to it.
    void pset(const QPointF &point, std::optional<QColor> color = {});
    void pset(double x, double y, std::optional<QColor> color = {}) { pset(QPointF(x, y), color); }
    // Circle or ellipse: outline in color (default fore colour), filled with
    // the fill colour when the fill style is Solid. aspect is height over
    // width; radius is the horizontal radius for aspect < 1 and the vertical
    // one otherwise. The position moves to the centre.
    void circle(const QPointF &centre, double radius, std::optional<QColor> color = {}, double aspect = 1.0);
    void circle(double x, double y, double radius, std::optional<QColor> color = {}, double aspect = 1.0)
    {
        circle(QPointF(x, y), radius, color, aspect);
    }
    // A picture with its top-left corner at topLeft, unscaled.
    void paintPicture(const QImage &picture, const QPointF &topLeft);
    // The source part of a picture (all of it when empty) scaled into target.
    void paintPicture(const QImage &picture, const QRectF &target, const QRect &source = QRect());
    // Copies the pixels of sourceRect of source (which may be this surface)
    // to dest, unscaled, as they are at the time of the call.
    void copyBlock(const Surface &source, const QRect &sourceRect, const QPoint &dest);

    // Pixels of rect (clipped to the surface); of the whole surface without one.
    QImage grab(const QRect &rect = QRect()) const;

    // Parts of the picture left to deferred (not owned), drawn before a
    // call draws where they reach, before a part is grabbed, shown or kept
    // by a window; the caller's drawing state is its own again after. A
    // clear forgets them (the picture they belong to is gone).
    void setDeferred(DeferredDrawing *deferred) { m_deferred = deferred; }
    DeferredDrawing *deferred() const { return m_deferred; }
    // Draws now the deferred parts that reach into area.
    void drawDeferred(const QRect &area);
    // What a window shows: the part it keeps ready and the part it paints,
    // the deferred parts there drawn first.
    void setRetainedBand(const QRect &band);
    void render(QPainter &painter, const QRect &region);
    // Calls draw only inside clip (a null rectangle: everywhere); a backend
    // that keeps no pixels draws everywhere.
    void setClip(const QRect &clip);

    // Everything a drawing call takes from the surface: position, colours,
    // fill, mode, pen, font.
    struct DrawingState {
        double x = 0;
        double y = 0;
        QColor foreColor;
        QColor backColor;
        QColor fillColor;
        FillStyle fillStyle = FillStyle::Transparent;
        DrawMode drawMode = DrawMode::CopyPen;
        int penWidth = 1;
        bool fontTransparent = true;
        FontSpec font;
    };
    DrawingState drawingState() const;
    void setDrawingState(const DrawingState &state);

signals:
    // Something was drawn in area, or the whole surface changed (an invalid
    // area: a clear or a resize); a window showing the surface repaints it.
    void changed(const QRect &area);
    void resized(const QSize &size);

protected:
    // Called before a text is put down, with the height of one line: the
    // printer surface breaks the page here.
    virtual void beforeText(double lineHeight) { (void)lineHeight; }
    void emitDraw(const DrawCall &call);

private:
    struct Metrics;
    const Metrics &metrics() const;
    void printRun(const QString &text);

    std::unique_ptr<SurfaceBackend> m_backend;
    double m_x = 0;
    double m_y = 0;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    QColor m_fillColor = Qt::black;
    FillStyle m_fillStyle = FillStyle::Transparent;
    DrawMode m_drawMode = DrawMode::CopyPen;
    int m_penWidth = 1;
    bool m_fontTransparent = true;
    FontSpec m_font;
    mutable std::unique_ptr<Metrics> m_metrics;
    DeferredDrawing *m_deferred = nullptr;
    bool m_drawingDeferred = false;
};

} // namespace platform
