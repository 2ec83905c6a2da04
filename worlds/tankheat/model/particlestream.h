#pragma once
// Liquid pouring from an inlet: a stream of particles born at the emitter
// in bursts, falling under gravity and coming to rest on the collision
// planes (the liquid's surface). Records of dead particles are kept and
// reused, so a stream never makes more than its maximum. Random numbers
// come from the stream's own seeded generator, so a stream is the same on
// every run and in every test.

#include "worlds/common/core/camera.h"
#include "worlds/common/core/frames.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace worlds::tankheat {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float birth = 0;
    int next = -1; // the next record in its list
};

struct CollisionPlane {
    Vec3 normal;
    Vec3 point;
    float bounce = 0;
    int mode = 0; // 2: a particle that reaches it dies; else it bounces
};

// 0 when p lies above the plane (on its normal's side), 1 at or below it.
int ClassifyAgainstPlane(const Particle &p, const CollisionPlane &plane);

// One range of the point buffer a draw takes.
struct PointBatch {
    unsigned offset = 0;
    unsigned count = 0;
    bool discard = false; // the ring wrapped: the buffer may be orphaned
};

class ParticleStream {
public:
    static constexpr unsigned kBatchSize = 512;
    static constexpr unsigned kBufferSize = 2048;

    explicit ParticleStream(std::uint32_t seed = 1);

    unsigned maxParticles = 1;
    unsigned releaseCount = 1;
    float releaseInterval = 1.0f;
    float life = 1.0f;
    float pointSize = 1.0f;
    Vec3 emitter;
    Vec3 startVelocity;
    Vec3 gravity;
    Vec3 wind;
    bool airResistance = true;
    float velocityVariation = 1.0f;

    // The picture each droplet is drawn with, a file the world reads from
    // its texture folder: a copy of name's first 16 characters.
    static constexpr qsizetype kTextureFileLength = 16;
    void SetTextureFile(const QString &name) { m_textureFile = name.left(kTextureFileLength); }
    const QString &textureFile() const { return m_textureFile; }

    // A new plane ahead of the others.
    void AddPlane(Vec3 normal, Vec3 point, float bounce, int mode);
    void ClearPlanes() { m_planes.clear(); }
    const std::vector<CollisionPlane> &planes() const { return m_planes; }

    // Ages, moves and collides the live particles, then releases a burst
    // when more than the release interval has passed since the last.
    void Update(float dt);

    unsigned liveCount() const { return m_live; }
    // Particle records ever made (live and free).
    std::size_t recordsMade() const { return m_records.size(); }
    float currentTime() const { return m_time; }
    // Calls f(particle) for the live particles, newest first.
    template <typename F> void forEachLive(F &&f) const
    {
        for (int i = m_liveHead; i >= 0; i = m_records[std::size_t(i)].next)
            f(m_records[std::size_t(i)]);
    }

    // The draws of the live particles in batches through the point buffer's
    // ring, moving the buffer offset on as the drawing does.
    std::vector<PointBatch> planBatches();

    float RandomRange(float a, float b);
    Vec3 RandomUnitVector();

private:
    std::deque<Particle> m_records; // stable while lists link into it
    std::vector<CollisionPlane> m_planes; // newest first
    std::mt19937 m_random;
    int m_liveHead = -1;
    int m_freeHead = -1;
    unsigned m_live = 0;
    unsigned m_bufferOffset = 0;
    float m_time = 0;
    float m_lastEmission = 0;
    QString m_textureFile = QStringLiteral("waterblu.tga");
};

// The inlets' streams: 80 particles every 0.04 s, each living 3 s, falling
// from rest at 60 units per second and gaining 60 per second, spread by 6,
// at most 20,000, with one plane at the liquid surface.
void configureInletStream(ParticleStream &stream, float surface);

} // namespace worlds::tankheat

namespace worlds::tankheat {

// The two inlets' streams of the tank, the blue one drawn with
// "waterblu.tga", the yellow one with "wateryel.tga". A stream moves only
// while its valve flows, by each drawn frame's time; its plane follows the
// liquid surface the poll measured. They live as long as the world, so a
// resized window keeps them.
struct TankStreams {
    TankStreams();
    ParticleStream blue{1};
    ParticleStream yellow{2};

    // At each poll: the planes where the poll put them.
    void followPlanes(float bluePlane, float yellowPlane);
    // At each drawn frame, nowMs the tick count: each stream whose valve
    // flows moves on by the seconds since the frame before, however long
    // that took. A stream's time stands still while its valve is shut, also
    // while no frame is drawn (nothing moves): the first frame it pours in
    // again starts it where it stopped.
    void advance(bool blueFlowing, bool yellowFlowing, std::uint32_t nowMs);

private:
    std::uint32_t m_lastFrameMs = 0;
    bool m_framed = false;
    bool m_blueFlowed = false, m_yellowFlowed = false; // at the last frame
};

} // namespace worlds::tankheat
