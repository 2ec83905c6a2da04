// The liquid streams' particles without drawing: emission by interval up
// to the maximum, ageing, falling, coming to rest on the liquid's plane,
// reuse of records, the batches the drawing takes, the texture files and
// the time each frame gives the tank's streams.

#include "worlds/tankheat/model/particlestream.h"

#include <gtest/gtest.h>

#include <vector>

namespace worlds::tankheat {
namespace {

ParticleStream stream(unsigned max, float life, std::uint32_t seed = 7)
{
    ParticleStream s(seed);
    configureInletStream(s, -295);
    s.ClearPlanes();
    s.maxParticles = max;
    s.life = life;
    return s;
}

std::vector<Vec3> positions(const ParticleStream &s)
{
    std::vector<Vec3> out;
    s.forEachLive([&out](const Particle &p) { out.push_back(p.position); });
    return out;
}

TEST(ParticleStream, EmitsByStrictIntervalUpToTheMaximumAndReusesRecords)
{
    ParticleStream s = stream(100, 1.0f);
    s.Update(0.04f); // not more than the interval yet
    EXPECT_EQ(s.liveCount(), 0u);
    s.Update(0.01f);
    EXPECT_EQ(s.liveCount(), 80u);
    s.Update(0.05f);
    EXPECT_EQ(s.liveCount(), 100u); // only 20 of the burst fit
    s.Update(0.05f);
    EXPECT_EQ(s.liveCount(), 100u);
    EXPECT_EQ(s.recordsMade(), 100u);
    // A step longer than the life: everything born before dies, and the
    // burst of this update takes records from the dead.
    s.Update(1.5f);
    EXPECT_EQ(s.liveCount(), 80u);
    EXPECT_EQ(s.recordsMade(), 100u);
    for (int i = 0; i < 200; ++i)
        s.Update(0.02f);
    EXPECT_LE(s.recordsMade(), 100u);
}

TEST(ParticleStream, WithoutAPlaneParticlesFallForTheirWholeLife)
{
    ParticleStream s = stream(20000, 3.0f);
    s.Update(0.05f);
    float lowest = 0;
    for (int i = 0; i < 50; ++i) {
        s.Update(0.05f);
        for (const Vec3 &p : positions(s))
            lowest = std::min(lowest, p.y);
    }
    // 2.5 s of falling from 60 per second, gaining 60 per second.
    EXPECT_LT(lowest, -(60 * 2.5f + 30 * 2.5f * 2.5f) + 30);
}

TEST(ParticleStream, AtThePlaneParticlesComeToRest)
{
    struct Case {
        const char *name;
        float surface;
        float restY;
        float lastFrame; // seconds of the last update
    };
    for (const Case c : {Case{"a plane above the emitter", 10, 0, 0.05f}, Case{"the liquid below", -100, -100, 0.05f},
                         // A stalled frame (shorter than the life): the
                         // falling droplets stop where they were, none
                         // goes through the surface.
                         Case{"the liquid below, after a frame of 1.5 s", -100, -100, 1.5f}}) {
        ParticleStream s = stream(20000, 3.0f);
        s.velocityVariation = 0;
        s.AddPlane({0, 1, 0}, {0, c.surface, 0}, 0.01f, 0);
        s.Update(0.05f);
        for (int i = 0; i < 60; ++i)
            s.Update(0.05f);
        s.Update(c.lastFrame);
        const std::vector<Vec3> at = positions(s);
        ASSERT_FALSE(at.empty());
        // The oldest came to rest just above the surface (or stayed at the
        // emitter when the plane is above it); none went through.
        for (const Vec3 &p : at)
            EXPECT_GE(p.y, std::min(c.restY, 0.0f) - 0.001f) << c.name;
        EXPECT_NEAR(at.back().y, c.restY, 6.0f) << c.name;
    }
}

TEST(ParticleStream, TheSameSeedGivesTheSameParticles)
{
    ParticleStream a = stream(1000, 3.0f, 42), b = stream(1000, 3.0f, 42), c = stream(1000, 3.0f, 43);
    for (int i = 0; i < 10; ++i) {
        a.Update(0.05f);
        b.Update(0.05f);
        c.Update(0.05f);
    }
    const auto pa = positions(a), pb = positions(b), pc = positions(c);
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i)
        EXPECT_EQ(pa[i], pb[i]);
    EXPECT_NE(pa.back(), pc.back()); // the oldest have moved apart
    const Vec3 v = a.RandomUnitVector();
    EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-5f);
}

TEST(ParticleStream, LivePointsAreDrawnInBatchesThroughTheRing)
{
    ParticleStream s = stream(1500, 10.0f);
    s.releaseCount = 1500;
    s.Update(0.05f);
    ASSERT_EQ(s.liveCount(), 1500u);
    std::vector<unsigned> counts, offsets;
    for (const PointBatch &b : s.planBatches()) {
        counts.push_back(b.count);
        offsets.push_back(b.offset);
    }
    EXPECT_EQ(counts, (std::vector<unsigned>{512, 512, 476}));
    EXPECT_EQ(offsets, (std::vector<unsigned>{512, 1024, 1536}));
    // The next frame starts past the last range and wraps to the start.
    const std::vector<PointBatch> next = s.planBatches();
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0].offset, 0u);
    EXPECT_TRUE(next[0].discard);
    EXPECT_FALSE(next[1].discard);
}

TEST(ParticleStream, KeepsTheFirst16CharactersOfItsTextureFile)
{
    struct Case {
        const char *given; // nullptr: the default
        const char *kept;
    };
    for (const Case c : {Case{nullptr, "waterblu.tga"}, Case{"wateryel.tga", "wateryel.tga"},
                         Case{"0123456789abcdef.tga", "0123456789abcdef"}}) {
        ParticleStream s;
        if (c.given)
            s.SetTextureFile(QString::fromLatin1(c.given));
        EXPECT_EQ(s.textureFile(), QString::fromLatin1(c.kept));
    }
    const TankStreams streams;
    EXPECT_EQ(streams.blue.textureFile(), QStringLiteral("waterblu.tga"));
    EXPECT_EQ(streams.yellow.textureFile(), QStringLiteral("wateryel.tga"));
}

// The tank's streams at drawn frames (tick counts in ms): a pouring stream
// moves on by the whole time since the frame before, and its time stands
// still while its valve is shut, however long no frame was drawn.
TEST(TankStreams, EachFrameMovesAPouringStreamByItsWholeTimeAndAShutOneNotAtAll)
{
    TankStreams streams;
    streams.followPlanes(-100, -100);
    std::uint32_t ms = 0xFFFFFF00u; // the tick count wraps on the way
    struct Frame {
        const char *what;
        std::uint32_t after; // ms since the frame before
        bool blue, yellow;
        float blueTime, yellowTime; // each stream's time after it
        bool blueStill; // the blue droplets where they were
    };
    const Frame frames[] = {
        {"the first frame", 0, true, false, 0, 0, true},
        {"a frame of 0.3 s across the wrap", 300, true, false, 0.3f, 0, false},
        {"a stalled frame of 2 s", 2000, true, false, 2.3f, 0, false},
        {"the blue valve shut", 50, false, false, 2.3f, 0, true},
        // A minute with nothing moving: no frame drawn.
        {"the yellow valve opens a minute on", 60000, false, true, 2.3f, 0, true},
        {"yellow pours", 40, false, true, 2.3f, 0.04f, true},
        {"blue opens again: it starts where it stopped", 40, true, true, 2.3f, 0.08f, true},
        {"both pour", 60, true, true, 2.36f, 0.14f, false},
    };
    for (const Frame &f : frames) {
        SCOPED_TRACE(f.what);
        const std::vector<Vec3> blueBefore = positions(streams.blue);
        ms += f.after;
        streams.advance(f.blue, f.yellow, ms);
        EXPECT_NEAR(streams.blue.currentTime(), f.blueTime, 1e-4f);
        EXPECT_NEAR(streams.yellow.currentTime(), f.yellowTime, 1e-4f);
        if (f.blueStill)
            EXPECT_EQ(positions(streams.blue), blueBefore);
        else
            EXPECT_NE(positions(streams.blue), blueBefore);
    }
    // The 2 s frame killed none of the droplets of a 3 s life.
    EXPECT_GT(streams.blue.liveCount(), 80u);
}

} // namespace
} // namespace worlds::tankheat
