#include "worlds/compressorpair/scene/compressorpairscene.h"

#include "worlds/common/scene/materials.h"

#include <numbers>

namespace worlds::compressorpair {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
// Each compressor's middle on the base, left and right of the scene's.
constexpr float kCompressorX = 75;
// The casing: 70 wide, 44 high, 100 deep; the fan and its grille in front.
constexpr float kCasingHalfWidth = 35;
constexpr float kFanZ = -58;
constexpr float kGrilleZ = -68;

struct Materials {
    Material steel = plainMaterial(0.55f, 0.57f, 0.6f);
    Material blue = plainMaterial(0.2f, 0.35f, 0.65f);
    Material green = plainMaterial(0.2f, 0.5f, 0.3f);
    Material dark = plainMaterial(0.15f, 0.15f, 0.17f);
    Material pipe = plainMaterial(0.72f, 0.5f, 0.25f);
    Material tank = plainMaterial(0.75f, 0.2f, 0.15f);
};

// A flywheel about its own y: a disc with two spokes across it.
void addFlywheel(Scene &s, int node, const Materials &m)
{
    addPart(s, node, cylinder(21, 8), m.dark);
    addPart(s, node, box({38, 10, 6}), m.steel);
    addPart(s, node, box({6, 10, 38}), m.steel);
}

// A fan about its own z: a hub along z and four blades in the x-y plane.
void addFan(Scene &s, int node, const Materials &m)
{
    addPart(s, node, tube({0, 0, -7}, {0, 0, 7}, 6), m.dark);
    Mesh blades;
    blades.add(box({16, 7, 3}), {13, 0, 0});
    blades.add(box({16, 7, 3}), {-13, 0, 0});
    blades.add(box({7, 16, 3}), {0, 13, 0});
    blades.add(box({7, 16, 3}), {0, -13, 0});
    addPart(s, node, std::move(blades), m.steel);
}

// The casing with its two cylinder heads, in the compressor's space.
void addCasing(Scene &s, int node, const Material &paint, const Materials &m)
{
    addPart(s, node, box({2 * kCasingHalfWidth, 44, 100}), paint);
    Mesh heads;
    for (const float z : {-25.0f, 25.0f}) {
        heads.add(cylinder(14, 26), {0, 35, z});
        heads.add(box({34, 8, 34}), {0, 52, z});
    }
    addPart(s, node, std::move(heads), m.steel);
}

} // namespace

Scene buildCompressorPairScene()
{
    Scene s;
    const Materials m;

    // The order of the root's children fixes the walk (a node, its later
    // siblings, then its children): compressor 1's flywheel and fan first,
    // then compressor 2's parts, and compressor 1's casing after those;
    // the grilles hang below the first child, so they come last of all and
    // are drawn over the fans behind them.
    const int grilles = s.addNode(0, "grilles");
    const int fan1 = s.addNode(0, "compressor 1 fan", translation(-kCompressorX, 0, kFanZ));
    const int flywheel1 =
        s.addNode(0, "compressor 1 flywheel", rotationZ(kQuarterTurn) * translation(-kCompressorX - 43, 0, 0));
    const int compressor1 = s.addNode(0, "compressor 1", translation(-kCompressorX, 0, 0));
    const int compressor2 = s.addNode(0, "compressor 2", translation(kCompressorX, 0, 0));
    const int receiver = s.addNode(0, "receiver", translation(0, 33, 110));
    const int piping = s.addNode(0, "pipes");
    const int base = s.addNode(0, "base", translation(0, -25, 25));

    const int fan2 = s.addNode(compressor2, "compressor 2 fan", translation(0, 0, kFanZ));
    const int flywheel2 = s.addNode(compressor2, "compressor 2 flywheel", rotationZ(kQuarterTurn) * translation(43, 0, 0));
    const int casing2 = s.addNode(compressor2, "compressor 2 casing");
    const int casing1 = s.addNode(compressor1, "compressor 1 casing");

    addFan(s, fan1, m);
    addFan(s, fan2, m);
    addFlywheel(s, flywheel1, m);
    addFlywheel(s, flywheel2, m);
    addCasing(s, casing1, m.blue, m);
    addCasing(s, casing2, m.green, m);
    for (const float x : {-kCompressorX, kCompressorX}) {
        const int grille = s.addNode(grilles, "grille", translation(x, 0, kGrilleZ));
        addPart(s, grille, box({48, 42, 6}), grilleMaterial());
    }

    addPart(s, base, box({340, 6, 250}), m.dark);

    addPart(s, receiver, cylinder(30, 50), m.tank);
    Mesh caps;
    caps.add(sphere(30), {0, 25, 0});
    caps.add(sphere(30), {0, -25, 0});
    addPart(s, receiver, std::move(caps), m.tank);
    Mesh gauge;
    gauge.add(cylinder(9, 6), {0, 58, 0});
    addPart(s, receiver, std::move(gauge), plainMaterial(0.9f, 0.9f, 0.85f));

    // From each compressor's heads over to the receiver, and out to the consumer.
    Mesh lines;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * kCompressorX;
        lines.add(tube({x, 56, 25}, {x, 72, 25}, 5));
        lines.add(tube({x, 56, -25}, {x, 72, -25}, 5));
        lines.add(tube({x, 72, -25}, {x, 72, 110}, 5));
        lines.add(tube({x, 72, 110}, {side * 26, 72, 110}, 5));
    }
    lines.add(tube({0, -10, 140}, {0, -10, 180}, 5));
    lines.add(tube({0, -10, 180}, {165, -10, 180}, 5));
    addPart(s, piping, std::move(lines), m.pipe);

    s.bind(fan1, int(PartId::Compressor1Fan));
    s.bind(flywheel1, int(PartId::Compressor1Flywheel));
    s.bind(fan2, int(PartId::Compressor2Fan));
    s.bind(flywheel2, int(PartId::Compressor2Flywheel));
    s.bind(casing2, int(PartId::Compressor2Casing));
    s.bind(casing1, int(PartId::Compressor1Casing));
    s.frameStep(worldTranslation(), {});
    return s;
}

Mat4 worldTranslation() { return translation(-10 - kSceneCenter.x, -52 - kSceneCenter.y, 270 - kSceneCenter.z); }

Mat4 sceneProjection(QSize size) { return worlds::sceneProjection(size, kFarPlane); }

} // namespace worlds::compressorpair
