#include "simulator/files/printing/ladderpicture.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace varnholt::printing {

namespace {

using namespace platform;

QRect cornerBounds(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect boundsOf(const DrawCall &call)
{
    struct Bounds {
        QRect operator()(const LineCall &c) const { return cornerBounds(c.from, c.to); }
        QRect operator()(const BoxCall &c) const { return cornerBounds(c.corner1, c.corner2); }
        QRect operator()(const FilledBoxCall &c) const { return cornerBounds(c.corner1, c.corner2); }
        QRect operator()(const EllipseCall &c) const
        {
            return QRectF(c.centre.x() - c.radiusX, c.centre.y() - c.radiusY, 2 * c.radiusX, 2 * c.radiusY).toAlignedRect();
        }
        QRect operator()(const TextCall &c) const { return QRect(c.topLeft, c.size); }
        QRect operator()(const ImageCall &c) const { return c.target; }
        QRect operator()(const BlitCall &c) const { return QRect(c.dest, c.sourceRect.size()); }
    };
    return std::visit(Bounds{}, call);
}

// Keeps every drawing call; a clear forgets them (the renderer clears
// before it draws, and paper has no background to paint).
class CaptureBackend : public SurfaceBackend {
public:
    explicit CaptureBackend(LadderPicture &picture) : m_picture(picture) {}

    QSize size() const override { return m_size; }
    void resize(const QSize &size) override { m_size = size; }
    double dotsPerInch() const override { return 96.0; }
    void clear(const QColor &) override
    {
        m_picture.calls.clear();
        m_picture.bounds.clear();
    }
    void draw(const DrawCall &call) override
    {
        m_picture.calls.push_back(call);
        m_picture.bounds.push_back(boundsOf(call));
    }
    QImage grab(const QRect &rect) const override
    {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    void render(QPainter &, const QRect &) override {}

private:
    LadderPicture &m_picture;
    QSize m_size{kSourceWidth, kSourceHeight};
};

struct Transform {
    QPointF origin;
    double top;
    double scale;

    QPoint at(QPointF p) const
    {
        return QPointF(origin.x() + p.x() * scale, origin.y() + (p.y() - top) * scale).toPoint();
    }
    int pen(int width) const { return std::max(1, int(std::lround(width * scale))); }
    QRect rect(const QRectF &r) const
    {
        return QRectF(QPointF(at(r.topLeft())), QSizeF(r.width() * scale, r.height() * scale)).toRect();
    }

    DrawCall operator()(LineCall c) const
    {
        c.from = at(c.from);
        c.to = at(c.to);
        c.penWidth = pen(c.penWidth);
        return c;
    }
    DrawCall operator()(BoxCall c) const
    {
        c.corner1 = at(c.corner1);
        c.corner2 = at(c.corner2);
        c.penWidth = pen(c.penWidth);
        return c;
    }
    DrawCall operator()(FilledBoxCall c) const
    {
        // Both corners are painted: the far corner takes its whole pixel.
        c.corner1 = at(c.corner1);
        c.corner2 = at(QPointF(c.corner2) + QPointF(1, 1)) - QPoint(1, 1);
        return c;
    }
    DrawCall operator()(EllipseCall c) const
    {
        c.centre = QPointF(at(c.centre));
        c.radiusX *= scale;
        c.radiusY *= scale;
        c.penWidth = pen(c.penWidth);
        return c;
    }
    DrawCall operator()(TextCall c) const
    {
        c.topLeft = at(c.topLeft);
        c.font.setPixelSize(std::max(1, int(std::lround(fontPixelSize(c.spec.size, 96.0) * scale))));
        c.size = QSizeF(c.size.width() * scale, c.size.height() * scale).toSize();
        c.ascent = int(std::lround(c.ascent * scale));
        return c;
    }
    DrawCall operator()(ImageCall c) const
    {
        c.target = rect(c.target);
        return c;
    }
    DrawCall operator()(const BlitCall &c) const
    {
        return ImageCall{rect(QRectF(c.dest, c.pixels.size())), c.pixels, c.pixels.rect(), DrawMode::CopyPen};
    }
};

} // namespace

namespace {

// The ladder pane a printout lays its rungs out for.
ladder::LadderEnv paneEnv(const QString &routineName)
{
    ladder::LadderEnv env;
    env.holder = QSize(kSourceWidth, kSourceHeight);
    env.WinWidth = kPaneLadderWidth + 344;
    env.scrollBarWidth = 0;
    env.MostRouts = 1;
    env.LatestRout = routineName;
    return env;
}

} // namespace

ladder::VectorRoutine foldedComments(const ladder::RoutineSource &routine)
{
    LadderPicture scratch;
    Surface surface(std::make_unique<CaptureBackend>(scratch));
    // The ladder is as wide as a comment line and 150 pixels more, in the
    // comment's 9-point face.
    surface.setFontSize(9);
    surface.setFontWeight(400);
    const double widest = kPaneLadderWidth - 150 - 1;
    ladder::VectorRoutine folded;
    folded.elementBound = routine.maxElemNo();
    for (int r = 0; r < routine.rungBound(); ++r) {
        std::vector<QString> cells = routine.rungCells(r);
        if (!cells.empty() && !cells[0].isEmpty() && surface.TextWidth(cells[0]) > widest) {
            QStringList lines;
            for (const QString &raw : cells[0].split(u'\n')) {
                QString line;
                for (const QString &word : raw.trimmed().split(u' ', Qt::SkipEmptyParts)) {
                    const QString longer = line.isEmpty() ? word : line + u' ' + word;
                    if (!line.isEmpty() && surface.TextWidth(longer) > widest) {
                        lines << line;
                        line = word;
                    } else {
                        line = longer;
                    }
                }
                lines << line;
            }
            cells[0] = lines.join(u'\n');
        }
        folded.rungs.push_back(std::move(cells));
    }
    return folded;
}

LadderPicture drawRoutine(const Simulator &sim, int prog, int rout, const QString &routineName,
                          const ladder::RenderValues &values)
{
    const ladder::GridRoutine routine(sim.Routines.LADS, prog, rout);
    return drawRoutine(sim, routine, routineName, values);
}

std::vector<bool> wideRungs(const Simulator &sim, const ladder::RoutineSource &routine, const QString &routineName,
                            const ladder::RenderValues &values)
{
    LadderPicture scratch;
    Surface surface(std::make_unique<CaptureBackend>(scratch));
    const ladder::LadderEnv env = paneEnv(routineName);
    std::vector<bool> wide;
    for (int r = 0; r < routine.rungBound() && !routine.cell(r, 1).isEmpty(); ++r) {
        ladder::VectorRoutine alone;
        alone.rungs = {routine.rungCells(r)};
        alone.elementBound = routine.maxElemNo();
        LadderViewState state;
        ladder::LadderRenderer renderer(state, alone, values, sim.Types);
        renderer.MeasureLadder(surface, env);
        wide.push_back(state.LadWidth > kPaneLadderWidth);
    }
    return wide;
}

LadderPicture drawRoutine(const Simulator &sim, const ladder::RoutineSource &routine, const QString &routineName,
                          const ladder::RenderValues &values)
{
    LadderPicture picture;
    Surface surface(std::make_unique<CaptureBackend>(picture));
    // The drawing's own position tables and marks: the editor's stay as they are.
    LadderViewState state;
    ladder::LadderRenderer renderer(state, routine, values, sim.Types);
    ladder::LadderEnv env = paneEnv(routineName);
    (void)renderer.DrawLadder(surface, env);
    picture.size = surface.size();
    picture.railX = state.LadWidth;

    // A page may end only between rungs: below each rung's drawing (its
    // wire, branches and boxes reach down from its top) at the first rows
    // that nothing but the rails crosses.
    int end = 0;
    for (const QRect &b : picture.bounds)
        end = std::max(end, b.bottom() + 1);
    std::vector<int> wires;
    for (int r = 0; r < state.RungCount; ++r)
        wires.push_back(state.Posns.RungTop(r));
    std::vector<int> cover(std::size_t(end) + 2, 0);
    for (std::size_t i = 0; i < picture.calls.size(); ++i) {
        const QRect &b = picture.bounds[i];
        const auto *line = std::get_if<LineCall>(&picture.calls[i]);
        // The power rails, whole or in the pieces the end rung draws of
        // them, divide no rungs: a piece counted as the end rung's drawing
        // would put the page break below its "(End)", which would then print
        // with the rung above it as well as with its own.
        bool rail = false;
        if (line && line->from.x() == line->to.x()) {
            rail = line->from.x() == kLeftRailX || line->from.x() == state.LadWidth;
            for (std::size_t r = 1; r < wires.size() && !rail; ++r)
                rail = b.top() <= wires[r - 1] && b.bottom() >= wires[r];
        }
        if (rail)
            continue;
        const int top = std::clamp(b.top(), 0, end), bottom = std::clamp(b.bottom() + 1, 0, end + 1);
        ++cover[std::size_t(top)];
        --cover[std::size_t(bottom)];
    }
    std::vector<char> used(cover.size(), 0);
    for (std::size_t y = 0, depth = 0; y < cover.size(); ++y) {
        depth += std::size_t(cover[y]);
        used[y] = depth > 0;
    }
    picture.rungTops.push_back(0);
    for (std::size_t r = 1; r < wires.size(); ++r) {
        int cut = wires[r];
        for (int y = wires[r - 1]; y < wires[r]; ++y)
            if (!used[std::size_t(y)]) {
                int run = y;
                while (run < wires[r] && !used[std::size_t(run)])
                    ++run;
                if (run - y >= 3) {
                    cut = y + (run - y) / 2;
                    break;
                }
                y = run;
            }
        picture.rungTops.push_back(cut);
    }
    if (!wires.empty())
        picture.rungTops.push_back(std::max(end, picture.rungTops.back() + 1));
    for (int r = 0; r + 1 < int(picture.rungTops.size()); ++r) {
        const ElemPosn &comment = state.Posns.at(r, 0);
        const int top = picture.rungTops[std::size_t(r)];
        const int ends = comment.HitHeight > 0 ? comment.HitTop + comment.HitHeight : top;
        picture.commentEnds.push_back(std::clamp(ends, top, picture.rungTops[std::size_t(r) + 1]));
    }
    return picture;
}

std::vector<std::size_t> bandPageStarts(const std::vector<RungBand> &bands, double height)
{
    std::vector<std::size_t> starts;
    std::size_t b = 0;
    while (b < bands.size()) {
        starts.push_back(b);
        double used = bands[b].height();
        std::size_t next = b + 1;
        while (next < bands.size() && used + bands[next].height() <= height)
            used += bands[next++].height();
        b = next;
    }
    return starts;
}

namespace {

bool isWire(const DrawCall &call)
{
    const auto *line = std::get_if<LineCall>(&call);
    return line && line->from.y() == line->to.y();
}

bool isRail(const DrawCall &call, int railX)
{
    const auto *line = std::get_if<LineCall>(&call);
    return line && line->from.x() == line->to.x() && (line->from.x() == kLeftRailX || line->from.x() == railX);
}

// A small arrowhead pointing right with its tip at tip: where a cut rung's
// wire runs on to the next piece, and where it comes in on that piece.
void arrowhead(PageBackend &page, QPoint tip, int size, const QColor &colour, int pen)
{
    page.draw(LineCall{tip - QPoint(size, size), tip, colour, pen});
    page.draw(LineCall{tip - QPoint(size, -size), tip, colour, pen});
}

} // namespace

std::vector<int> rungCuts(const LadderPicture &picture, int rung, int rightRail)
{
    const std::vector<int> &tops = picture.rungTops;
    if (rung < 0 || rung + 1 >= int(tops.size()) || picture.railX + kRailGap <= rightRail)
        return {};
    const int top = picture.commentEnds[std::size_t(rung)];
    const int bottom = tops[std::size_t(rung) + 1];
    const int width = std::max(picture.railX, picture.size.width()) + 1;
    // The columns its instructions, branches and texts take; only wires
    // (and the rails) may be cut.
    std::vector<char> taken(std::size_t(width) + 1, 0);
    const auto take = [&](int from, int to) {
        for (int x = std::clamp(from, 0, width); x <= std::clamp(to, 0, width); ++x)
            taken[std::size_t(x)] = 1;
    };
    std::vector<const platform::LineCall *> sides;
    for (std::size_t i = 0; i < picture.calls.size(); ++i) {
        const QRect &b = picture.bounds[i];
        if (b.top() < top || b.top() >= bottom || isWire(picture.calls[i]) || isRail(picture.calls[i], picture.railX))
            continue;
        take(b.left(), b.right());
        if (const auto *line = std::get_if<platform::LineCall>(&picture.calls[i]); line && line->from.x() == line->to.x())
            sides.push_back(line);
    }
    // A box's frame is drawn with level lines like a wire, but its bottom
    // edge runs from the end of one side to the end of the other: all the
    // box between them is taken, or a cut would part its labels from its
    // operands. A wire meets a contact's or a box's side half way up.
    const auto sideAt = [&](QPoint p) -> std::optional<int> {
        for (const platform::LineCall *side : sides)
            if (std::abs(side->from.x() - p.x()) <= 1 &&
                (std::abs(side->from.y() - p.y()) <= 1 || std::abs(side->to.y() - p.y()) <= 1))
                return side->from.x();
        return std::nullopt;
    };
    for (std::size_t i = 0; i < picture.calls.size(); ++i) {
        const QRect &b = picture.bounds[i];
        if (b.top() < top || b.top() >= bottom || !isWire(picture.calls[i]))
            continue;
        const auto &line = std::get<platform::LineCall>(picture.calls[i]);
        const std::optional<int> west = sideAt(line.from), east = sideAt(line.to);
        if (west && east && *west != *east)
            take(std::min(*west, *east), std::max(*west, *east));
    }
    // The middle of the last free run of at least 3 columns in (from, limit].
    const auto cutBefore = [&](int from, int limit) {
        int best = -1;
        for (int x = from + 1; x <= limit;) {
            if (taken[std::size_t(x)]) {
                ++x;
                continue;
            }
            int run = x;
            while (run <= limit && !taken[std::size_t(run)])
                ++run;
            if (run - x >= 3)
                best = x + (run - x) / 2;
            x = run;
        }
        // Nothing but one wide box: it is cut where the page ends.
        return best > from ? best : limit;
    };
    int lastTaken = -1;
    for (int x = 0; x <= width; ++x)
        if (taken[std::size_t(x)])
            lastTaken = x;
    std::vector<int> cuts;
    const int firstRoom = rightRail - kRailGap;
    const int room = rightRail - kRailGap - kPieceLeft;
    const int lastRoom = rightRail - kPieceLeft;
    int at = cutBefore(0, firstRoom);
    // A piece right of the last instruction would hold nothing but the
    // wire to the rail: the piece before it runs that wire to the page's rail.
    while (at <= lastTaken) {
        cuts.push_back(at);
        if (picture.railX - at <= lastRoom)
            break;
        at = cutBefore(at, at + room);
    }
    return cuts;
}

void paintBand(const RungBand &band, PageBackend &page, double y)
{
    const LadderPicture &picture = *band.picture;
    const Transform tx{QPointF(band.left, y), double(band.top), band.scale};
    const int bottom = band.bottom;
    const int railX = picture.railX;
    for (std::size_t i = 0; i < picture.calls.size(); ++i) {
        const QRect &b = picture.bounds[i];
        const DrawCall &call = picture.calls[i];
        const auto *line = std::get_if<LineCall>(&call);
        if (band.piece) {
            // The page's own rails stand beside every piece, drawn below.
            if (isRail(call, railX) || b.top() < band.top || b.top() >= bottom)
                continue;
            if (b.top() < band.commentEnd) {
                page.draw(std::visit(Transform{QPointF(band.left + band.commentShift * band.scale, y), double(band.top),
                                               band.scale},
                                     call));
                continue;
            }
            if (line && isWire(call)) {
                // A wire crossing a cut is drawn to the cut on either side.
                LineCall part = *line;
                QPoint &west = part.from.x() <= part.to.x() ? part.from : part.to;
                QPoint &east = part.from.x() <= part.to.x() ? part.to : part.from;
                if (east.x() < band.from || west.x() >= band.to)
                    continue;
                west.setX(std::max(west.x(), band.from));
                east.setX(std::min(east.x(), band.to));
                page.draw(tx(part));
                continue;
            }
            if (b.left() < band.from || b.left() >= band.to)
                continue;
            page.draw(std::visit(tx, call));
            continue;
        }
        if (line && b.top() < bottom && b.bottom() >= band.top && line->from.x() == line->to.x()) {
            // A line through several pages (a power rail) is cut at the band.
            LineCall part = *line;
            const bool down = part.from.y() <= part.to.y();
            QPoint &upper = down ? part.from : part.to;
            QPoint &lower = down ? part.to : part.from;
            upper.setY(std::max(upper.y(), band.top));
            lower.setY(std::min(lower.y(), bottom));
            page.draw(tx(part));
            continue;
        }
        // Every other call belongs to the band its top lies in.
        if (b.top() >= band.top && b.top() < bottom)
            page.draw(std::visit(tx, call));
    }
    if (!band.piece)
        return;
    // The rails of the page, in the pane's places, through the piece.
    const double top = y, end = y + band.height();
    const int pen = tx.pen(1);
    for (int x : {band.leftRail, band.rightRail}) {
        const int at = int(std::lround(x * band.scale));
        page.draw(LineCall{QPoint(at, int(std::lround(top))), QPoint(at, int(std::lround(end))), ladder::colours::Ladder, pen});
    }
    // Where the piece's wires meet a cut: an arrowhead at the cut's side.
    const int size = tx.pen(4);
    for (std::size_t i = 0; i < picture.calls.size(); ++i) {
        const QRect &b = picture.bounds[i];
        if (!isWire(picture.calls[i]) || b.top() < band.top || b.top() >= bottom)
            continue;
        const LineCall &wire = std::get<LineCall>(picture.calls[i]);
        const int west = std::min(wire.from.x(), wire.to.x()), east = std::max(wire.from.x(), wire.to.x());
        if (band.continues && west < band.to && east >= band.to)
            arrowhead(page, tx.at(QPointF(band.to, wire.from.y())), size, wire.color, pen);
        if (band.continued && west <= band.from && east > band.from)
            arrowhead(page, tx.at(QPointF(band.from + size / band.scale, wire.from.y())), size, wire.color, pen);
    }
}

} // namespace varnholt::printing
