#include "worlds/common/render/framechanges.h"

#include "worlds/common/scene/transforms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace worlds {

namespace {

// The size, the overlay's tick, the view and the projection.
constexpr std::size_t kHeader = 3 + 16 + 16;
constexpr std::size_t kMatrix = 16;
// A shown part: diffuse, emissive, ambient, blend, the texture's key.
constexpr std::size_t kShownPart = 4 + 4 + 4 + 1 + 4;
// Pixels around an area for the rounding of its corners.
constexpr int kMargin = 2;

void addMatrix(std::vector<float> &into, const Mat4 &m)
{
    for (const auto &row : m.m)
        into.insert(into.end(), std::begin(row), std::end(row));
}

Mat4 matrixAt(const std::vector<float> &values, std::size_t at)
{
    Mat4 m;
    std::memcpy(&m.m[0][0], values.data() + at, sizeof(float) * kMatrix);
    return m;
}

void addColour(std::vector<float> &into, const Colour &c) { into.insert(into.end(), {c.r, c.g, c.b, c.a}); }

long long areaOf(const QRect &r) { return r.isEmpty() ? 0 : (long long)r.width() * r.height(); }

// The pixels the mesh covers seen through clip (node, view and projection):
// its box cut at the near plane, where the drawing cuts it, projected.
// False when some of what is left lies at or behind the eye.
bool meshArea(const Mesh &mesh, const Mat4 &clip, QSize pixels, QRect &area)
{
    if (mesh.vertices.empty())
        return true;
    Vec3 lo = mesh.vertices.front().position, hi = lo;
    for (const Vertex &v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    const std::array<Vec4, 8> corners = boxCorners(lo, hi, clip);
    // The corners on the near plane's far side, and where the box's edges
    // cross it; depth is 0 at the near plane.
    std::vector<Vec4> kept;
    for (const Vec4 &c : corners)
        if (c[2] >= 0)
            kept.push_back(c);
    const std::vector<Vec4> crossings = nearPlaneCrossings(corners);
    kept.insert(kept.end(), crossings.begin(), crossings.end());
    if (kept.empty())
        return true; // all of it nearer than the near plane: not drawn
    float left = std::numeric_limits<float>::max(), right = -left, top = left, bottom = -left;
    for (const Vec4 &c : kept) {
        if (!(c[3] > 1e-6f))
            return false;
        const float x = (c[0] / c[3] + 1) * 0.5f * float(pixels.width());
        const float y = (1 - c[1] / c[3]) * 0.5f * float(pixels.height());
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Off the frame by far: nothing of it shows (and no int overflows).
    const QRect frame(QPoint(0, 0), pixels);
    if (right < 0 || bottom < 0 || left > float(pixels.width()) || top > float(pixels.height()))
        return true;
    const QRect box(QPoint(int(std::floor(std::max(left, -1.0f))) - kMargin,
                           int(std::floor(std::max(top, -1.0f))) - kMargin),
                    QPoint(int(std::ceil(std::min(right, float(pixels.width())))) + kMargin,
                           int(std::ceil(std::min(bottom, float(pixels.height())))) + kMargin));
    area |= box & frame;
    return true;
}

// Joins areas that cost no more drawn as one, then all when too many.
void joinAreas(std::vector<QRect> &areas)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
                const QRect both = areas[i] | areas[j];
                if (areaOf(both) <= areaOf(areas[i]) + areaOf(areas[j])) {
                    areas[i] = both;
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
            }
    }
    if (areas.size() > FrameInputs::kMaxAreas) {
        QRect all;
        for (const QRect &a : areas)
            all |= a;
        areas = {all};
    }
}

} // namespace

void FrameInputs::collect(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize pixels,
                          std::uint32_t overlayTicks, const SceneRenderer::VisibleFn &visible)
{
    m_values.clear();
    m_nodeStart.clear();
    m_values.push_back(float(pixels.width()));
    m_values.push_back(float(pixels.height()));
    m_values.push_back(float(overlayTicks));
    addMatrix(m_values, view);
    addMatrix(m_values, projection);
    for (const Node &n : scene.nodes()) {
        m_nodeStart.push_back(std::uint32_t(m_values.size()));
        addMatrix(m_values, n.combined);
        for (const Part &part : n.parts) {
            const Material &mat = part.material;
            const bool shown = !mat.hidden && (!mat.visibility || (visible && visible(*mat.visibility)));
            m_values.push_back(shown ? 1.0f : 0.0f);
            if (!shown)
                continue;
            addColour(m_values, mat.diffuse);
            addColour(m_values, mat.emissive);
            addColour(m_values, mat.ambientLight);
            m_values.push_back(float(int(mat.blend)));
            // The picture's identity, in four parts a float holds exactly.
            const auto key = std::uint64_t(mat.texture.cacheKey());
            m_values.push_back(float(key & 0xffffu));
            m_values.push_back(float((key >> 16) & 0xffffu));
            m_values.push_back(float((key >> 32) & 0xffffu));
            m_values.push_back(float(key >> 48));
        }
    }
}

QSize FrameInputs::pixels() const
{
    return m_values.size() < 2 ? QSize() : QSize(int(m_values[0]), int(m_values[1]));
}

bool FrameInputs::nodeArea(const Scene &scene, std::size_t node, QRect &area) const
{
    const Mat4 viewProjection = matrixAt(m_values, 3) * matrixAt(m_values, 3 + kMatrix);
    std::size_t at = m_nodeStart[node];
    const std::size_t end = node + 1 < m_nodeStart.size() ? m_nodeStart[node + 1] : m_values.size();
    if (at + kMatrix > end)
        return false;
    const Mat4 clip = matrixAt(m_values, at) * viewProjection;
    at += kMatrix;
    for (const Part &part : scene.nodes()[node].parts) {
        if (at >= end)
            return false; // the node has more parts than when these inputs were taken
        const bool shown = m_values[at] != 0;
        at += 1 + (shown ? kShownPart : 0);
        if (shown && !meshArea(part.mesh, clip, pixels(), area))
            return false;
    }
    return at == end;
}

bool FrameInputs::sameView(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now)
{
    const std::size_t nodes = scene.nodes().size();
    return drawn.m_values.size() >= kHeader && now.m_values.size() >= kHeader && drawn.m_nodeStart.size() == nodes &&
           now.m_nodeStart.size() == nodes &&
           std::equal(drawn.m_values.begin(), drawn.m_values.begin() + kHeader, now.m_values.begin());
}

std::vector<bool> FrameInputs::changedNodes(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now)
{
    const std::size_t nodes = scene.nodes().size();
    std::vector<bool> changed(nodes, false);
    const auto slice = [nodes](const FrameInputs &in, std::size_t i) {
        const auto begin = in.m_values.begin() + std::ptrdiff_t(in.m_nodeStart[i]);
        const auto end =
            i + 1 < nodes ? in.m_values.begin() + std::ptrdiff_t(in.m_nodeStart[i + 1]) : in.m_values.end();
        return std::pair{begin, end};
    };
    for (std::size_t i = 0; i < nodes; ++i) {
        const auto [drawnBegin, drawnEnd] = slice(drawn, i);
        const auto [nowBegin, nowEnd] = slice(now, i);
        changed[i] = !std::equal(drawnBegin, drawnEnd, nowBegin, nowEnd);
    }
    return changed;
}

std::vector<QRect> FrameInputs::changedAreas(const Scene &scene, const FrameInputs &drawn, const FrameInputs &now)
{
    const QRect whole(QPoint(0, 0), now.pixels());
    const std::vector<QRect> all{whole};
    if (drawn == now)
        return {};
    if (!sameView(scene, drawn, now))
        return all;
    const std::vector<bool> changed = changedNodes(scene, drawn, now);
    std::vector<QRect> areas;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!changed[i])
            continue;
        // Where the node's parts were and where they are now.
        QRect area;
        if (!drawn.nodeArea(scene, i, area) || !now.nodeArea(scene, i, area))
            return all;
        if (!area.isEmpty())
            areas.push_back(area);
    }
    return joined(std::move(areas), now.pixels());
}

std::vector<QRect> FrameInputs::joined(std::vector<QRect> areas, QSize pixels)
{
    const QRect whole(QPoint(0, 0), pixels);
    joinAreas(areas);
    long long changed = 0;
    for (const QRect &a : areas)
        changed += areaOf(a);
    if (double(changed) > kWholeShare * double(areaOf(whole)))
        return {whole};
    return areas;
}

} // namespace worlds
