/*
 * Builds triangle meshes in code by appending vertices, then indices that point at them. The
 * shapes share three helpers: quad for flat faces, band for the skin between rings of vertices,
 * and disc for round ends. Each helper that adds vertices notes the vertex count first and offsets
 * its indices by it, so pieces can follow one another in one mesh. Corners are repeated wherever
 * faces need normals of their own, and the order of the indices decides which side survives back
 * face culling.
 */
#include "worlds/common/scene/mesh.h"

#include <cmath>
#include <numbers>

namespace worlds {

namespace {

Vec3 add3(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub3(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 scale3(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 cross3(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 unit(Vec3 v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A vector of no length comes back unchanged instead of being divided by zero.
    return l > 0 ? scale3(v, 1.0f / l) : v;
}

// A flat quad a b c d, clockwise seen from the side its normal points to.
void quad(Mesh &m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n)
{
    // Taken before the corners are added, so it is the index of a.
    const auto base = std::uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, 0, 0});
    m.vertices.push_back({b, n, 1, 0});
    m.vertices.push_back({c, n, 1, 1});
    m.vertices.push_back({d, n, 0, 1});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Triangle indices for a band of rings (each of columns + 1 vertices),
// clockwise seen from outside when rings run in +y and columns turn from
// +x towards +z.
void band(Mesh &m, std::uint32_t base, int rings, int columns)
{
    const auto stride = std::uint32_t(columns + 1);
    for (int r = 0; r < rings; ++r)
        for (int c = 0; c < columns; ++c) {
            // a is a vertex of the lower ring and b the one above it in the next. With 24 columns
            // the stride is 25, so the first cell has a = 0 and b = 25 and gives the triangles 0
            // 25 26 and 0 26 1.
            const std::uint32_t a = base + std::uint32_t(r) * stride + std::uint32_t(c);
            const std::uint32_t b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
}

// A disc at height y facing up (up) or down.
void disc(Mesh &m, float radius, float y, int segments, bool up)
{
    const auto centre = std::uint32_t(m.vertices.size());
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, 0.5f, 0.5f});
    // The rim has segments + 1 vertices, the last at the place of the first, so a + 1 below exists
    // for the last segment too.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        const float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({{radius * c, y, radius * s}, n, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // The rim turns from +x towards +z, which is anticlockwise seen from above in the left-handed
    // space. The upper disc therefore takes its rim points in reverse, the lower one as they come.
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + std::uint32_t(i);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

} // namespace

// Copies other's vertices, then its indices raised by the number of vertices that stood here
// before. With 24 vertices present, other's index 3 becomes 27. other must not be this mesh, since
// the loops read its vectors while these grow.
void Mesh::add(const Mesh &other, Vec3 offset)
{
    const auto base = std::uint32_t(vertices.size());
    for (Vertex v : other.vertices) {
        v.position = add3(v.position, offset);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

Mesh box(Vec3 size)
{
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    Mesh m;
    // Six separate quads make 24 vertices rather than 8, because each corner needs a different
    // normal on each of its three faces.
    quad(m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1}); // front (-z)
    quad(m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, {0, 0, 1});     // back
    quad(m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, {-1, 0, 0}); // left
    quad(m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0});     // right
    quad(m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0});     // top
    quad(m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {0, -1, 0}); // bottom
    return m;
}

Mesh cylinder(float radius, float height, int segments)
{
    Mesh m;
    const float h = height / 2;
    for (int r = 0; r <= 1; ++r)
        for (int i = 0; i <= segments; ++i) {
            // The column at i = segments repeats the first one's place but has u = 1 instead of 0,
            // so a texture runs once round without folding back in the last segment.
            const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
            const Vec3 n{std::cos(a), 0, std::sin(a)};
            m.vertices.push_back({{radius * n.x, r == 0 ? -h : h, radius * n.z}, n, float(i) / float(segments),
                                  float(r)});
        }
    // Base 0 holds because the two side rings are the first vertices in the mesh. The discs bring
    // rims of their own, as their normals point along y and not outwards.
    band(m, 0, 1, segments);
    disc(m, radius, h, segments, true);
    disc(m, radius, -h, segments, false);
    return m;
}

Mesh sphere(float radius, int segments, int rings)
{
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        // With 12 rings, r = 0 lies at -90 degrees, r = 3 at -45 and r = 6 on the equator. Rings
        // rise in +y, as band expects; the first and last shrink to the poles.
        const float polar = std::numbers::pi_v<float> * (float(r) / float(rings) - 0.5f); // -90 .. 90 degrees
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
            const Vec3 n{std::cos(polar) * std::cos(a), std::sin(polar), std::cos(polar) * std::sin(a)};
            m.vertices.push_back({scale3(n, radius), n, float(i) / float(segments), float(r) / float(rings)});
        }
    }
    band(m, 0, rings, segments);
    return m;
}

// Builds an upright cylinder as long as the path, then turns its y axis onto the path and moves
// its centre to the midpoint of a and b. If a equals b, the axes are zero and every vertex lands
// on that point.
Mesh tube(Vec3 a, Vec3 b, float radius, int segments)
{
    const Vec3 axis = sub3(b, a);
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const Vec3 y = unit(axis);
    // Any direction across the path, then the third to complete the frame.
    const Vec3 helper = std::fabs(y.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    // The helper is +y unless the path runs nearly along y; then it is +x, which keeps this cross
    // product well away from zero.
    const Vec3 x = unit(cross3(y, helper));
    // Already of unit length, since x and y are unit vectors at right angles. Taking x cross y in
    // this order makes the frame a pure rotation, so the triangles keep their winding.
    const Vec3 z = cross3(x, y);
    Mesh m;
    for (const Vertex &v : cylinder(radius, length, segments).vertices) {
        auto turn = [&](Vec3 p) { return add3(add3(scale3(x, p.x), scale3(y, p.y)), scale3(z, p.z)); };
        m.vertices.push_back({add3(turn(v.position), scale3(add3(a, b), 0.5f)), turn(v.normal), v.u, v.v});
    }
    // The same arguments give the same vertex order, so these indices fit the turned vertices.
    m.indices = cylinder(radius, length, segments).indices;
    return m;
}

Mesh extrusion(const std::vector<Vec3> &outline, float depth)
{
    Mesh m;
    const std::size_t n = outline.size();
    if (n < 3)
        return m;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = outline[i], q = outline[(i + 1) % n];
        // For a clockwise outline this points inwards, hence the minus signs in the quad's normal.
        // A top edge from (0, 1) to (1, 1) gives (0, -1), so its face gets (0, 1).
        const Vec3 side = unit(cross3(sub3(q, p), {0, 0, 1}));
        quad(m, {p.x, p.y, 0}, {p.x, p.y, depth}, {q.x, q.y, depth}, {q.x, q.y, 0}, {-side.x, -side.y, 0});
    }
    // The two ends as fans from the first point.
    for (const bool front : {true, false}) {
        const auto base = std::uint32_t(m.vertices.size());
        const Vec3 nrm{0, 0, front ? -1.0f : 1.0f};
        for (const Vec3 &p : outline)
            m.vertices.push_back({{p.x, p.y, front ? 0.0f : depth}, nrm, 0, 0});
        // Four points give the triangles 0 1 2 and 0 2 3, with the last two swapped in each at the
        // far end, which is seen from the other side. A fan from one point fills the outline only
        // if it is convex.
        for (std::uint32_t i = 1; i + 1 < n; ++i) {
            if (front)
                m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
            else
                m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
        }
    }
    return m;
}

} // namespace worlds
