/*
 * Simulates the droplets of the two inlets and plans how they are drawn. Particles sit in one
 * growing store and are linked by index into a live list and a free list; Update moves records
 * between the two, so a dead one is reused before a new one is made. TankStreams owns a stream for
 * each inlet: followPlanes sets the surface they fall on, and advance feeds them frame time while
 * their valves flow.
 */
#include "worlds/tankheat/model/particlestream.h"

#include <algorithm>
#include <cmath>

namespace worlds::tankheat {

namespace {

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 scale(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

} // namespace

int ClassifyAgainstPlane(const Particle &p, const CollisionPlane &plane)
{
    // With the normal (0, 1, 0) and a plane at y = -295, a particle at -290 gives -5 and is above
    // (0); one at -295 gives 0 and already counts as reached (1).
    return dot(plane.normal, sub(plane.point, p.position)) < 0 ? 0 : 1;
}

ParticleStream::ParticleStream(std::uint32_t seed) : m_random(seed) {}

void ParticleStream::AddPlane(Vec3 normal, Vec3 point, float bounce, int mode)
{
    m_planes.insert(m_planes.begin(), CollisionPlane{normal, point, bounce, mode});
}

float ParticleStream::RandomRange(float a, float b)
{
    // The top 15 bits of the 32-bit draw; both a and b can come out.
    const auto k = float(m_random() >> 17); // 0..32767
    return a + (b - a) * (k / 32767.0f);
}

Vec3 ParticleStream::RandomUnitVector()
{
    // A uniform z with a uniform angle spreads directions evenly over the sphere. The max keeps
    // rounding from putting a negative number under the root.
    const float z = RandomRange(-1, 1);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const float t = RandomRange(-3.1415927f, 3.1415927f);
    return {std::cos(t) * r, std::sin(t) * r, z};
}

void ParticleStream::Update(float dt)
{
    m_time += dt;
    // link points at the index that leads to the current record, the head or a next field, so a
    // record can be unlinked without knowing the one before it.
    int *link = &m_liveHead;
    while (*link >= 0) {
        const int index = *link;
        Particle &p = m_records[std::size_t(index)];
        // After unlinking, *link already names the following record, so link itself must not move
        // on.
        if (m_time - p.birth >= life) {
            *link = p.next;
            p.next = m_freeHead;
            m_freeHead = index;
            --m_live;
            continue;
        }
        p.velocity = add(p.velocity, scale(gravity, dt));
        if (airResistance)
            p.velocity = add(p.velocity, scale(sub(wind, p.velocity), dt));
        const Vec3 old = p.position;
        p.position = add(p.position, scale(p.velocity, dt));
        for (const CollisionPlane &plane : m_planes) {
            if (ClassifyAgainstPlane(p, plane) != 1)
                continue;
            // Backdating the birth makes the age test remove the particle at the next Update;
            // until then it still counts as live.
            if (plane.mode == 2)
                p.birth -= life;
            // Back to the place before this move, then only the part of the velocity along the
            // normal is reversed and scaled. With bounce 0.01, (3, -100, 0) becomes (3, 1, 0). The
            // normal must have length 1.
            p.position = old;
            const Vec3 vn = scale(plane.normal, dot(p.velocity, plane.normal));
            p.velocity = sub(sub(p.velocity, vn), scale(vn, plane.bounce));
        }
        link = &p.next;
    }

    if (!(releaseInterval < m_time - m_lastEmission))
        return;
    // At most one burst per call: a 0.1 s step at an interval of 0.04 s releases one, and the time
    // left over is not carried on.
    m_lastEmission = m_time;
    for (unsigned n = 0; n < releaseCount; ++n) {
        if (m_live >= maxParticles)
            break;
        int index = m_freeHead;
        if (index >= 0) {
            m_freeHead = m_records[std::size_t(index)].next;
        } else {
            index = int(m_records.size());
            m_records.emplace_back();
        }
        Particle &p = m_records[std::size_t(index)];
        p.next = m_liveHead;
        m_liveHead = index;
        p.velocity = startVelocity;
        if (velocityVariation != 0)
            p.velocity = add(p.velocity, scale(RandomUnitVector(), velocityVariation));
        p.birth = m_time;
        p.position = emitter;
        ++m_live;
    }
}

std::vector<PointBatch> ParticleStream::planBatches()
{
    auto advance = [this] {
        m_bufferOffset += kBatchSize;
        if (m_bufferOffset >= kBufferSize)
            m_bufferOffset = 0;
    };
    std::vector<PointBatch> batches;
    // Moving on first keeps a new plan off the last range used. From offset 0, 1300 particles give
    // 512 at 512, 512 at 1024 and 276 at 1536; the next plan wraps to 0 and discards.
    advance();
    unsigned left = m_live;
    while (left >= kBatchSize) {
        batches.push_back({m_bufferOffset, kBatchSize, m_bufferOffset == 0});
        left -= kBatchSize;
        advance();
    }
    if (left > 0)
        batches.push_back({m_bufferOffset, left, m_bufferOffset == 0});
    return batches;
}

void configureInletStream(ParticleStream &stream, float surface)
{
    stream.maxParticles = 20000;
    stream.releaseCount = 80;
    stream.releaseInterval = 0.04f;
    stream.life = 3.0f;
    stream.pointSize = 1.0f;
    stream.emitter = {0, 0, 0};
    stream.startVelocity = {0, -60, 0};
    stream.gravity = {0, -60, 0};
    stream.airResistance = false;
    stream.velocityVariation = 6.0f;
    // Clearing first keeps a repeated call from stacking planes.
    stream.ClearPlanes();
    stream.AddPlane({0, 1, 0}, {0, surface, 0}, 0.01f, 0);
}

} // namespace worlds::tankheat

namespace worlds::tankheat {

TankStreams::TankStreams()
{
    configureInletStream(blue, -295);
    blue.SetTextureFile(QStringLiteral("waterblu.tga"));
    configureInletStream(yellow, -295);
    yellow.SetTextureFile(QStringLiteral("wateryel.tga"));
}

void TankStreams::followPlanes(float bluePlane, float yellowPlane)
{
    // The normal points straight up, so only the point's y affects the collision test.
    blue.ClearPlanes();
    blue.AddPlane({0, 1, 0}, {28.1f, bluePlane, 624.4f}, 0.01f, 0);
    yellow.ClearPlanes();
    yellow.AddPlane({0, 1, 0}, {-77.4f, yellowPlane, 625.0f}, 0.01f, 0);
}

void TankStreams::advance(bool blueFlowing, bool yellowFlowing, std::uint32_t nowMs)
{
    // The tick count wraps; the difference does not.
    const float seconds = m_framed ? float(nowMs - m_lastFrameMs) / 1000.0f : 0.0f;
    m_framed = true;
    m_lastFrameMs = nowMs;
    // The frames are drawn only when something moves, so the time since
    // the last one may have passed with the valve shut: a stream that did
    // not pour at that frame starts pouring with this one.
    if (blueFlowing)
        blue.Update(m_blueFlowed ? seconds : 0.0f);
    if (yellowFlowing)
        yellow.Update(m_yellowFlowed ? seconds : 0.0f);
    // Stored after both updates, which need the flags of the frame before.
    m_blueFlowed = blueFlowing;
    m_yellowFlowed = yellowFlowing;
}

} // namespace worlds::tankheat
