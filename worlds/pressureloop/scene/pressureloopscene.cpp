/*
 * Builds the scene graph from simple solids and gives its place in the world and its projection.
 * Static parts hang on nodes under the root, while the parts that move have nodes of their own,
 * bound to the PartId numbers. Each frame step hands those numbers to a callback that may change
 * the part's matrix, so the geometry itself stays fixed after the build.
 */
#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "worlds/common/scene/materials.h"
#include "worlds/common/scene/transforms.h"

#include <numbers>

namespace worlds::pressureloop {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

} // namespace

Scene buildPressureLoopScene()
{
    Scene s;
    const Material steel = plainMaterial(0.55f, 0.57f, 0.6f);
    const Material blue = plainMaterial(0.2f, 0.35f, 0.65f);
    const Material dark = plainMaterial(0.15f, 0.15f, 0.17f);
    const Material pipe = plainMaterial(0.72f, 0.5f, 0.25f);
    const Material tank = plainMaterial(0.75f, 0.2f, 0.15f);

    // The compressor comes first among the root's children, so its own
    // parts are the last in the walk and the grille is drawn after all.
    const int compressor = s.addNode(0, "compressor", translation(-70, 0, 0));
    // The height stands the tank on the base: its lower cap ends at 19 - 25 - 28 = -34, and the
    // base's top is at -37 + 3 = -34.
    const int receiver = s.addNode(0, "receiver", translation(85, 19, 10));
    const int piping = s.addNode(0, "pipes");
    const int base = s.addNode(0, "base", translation(0, -37, 0));
    addPart(s, base, box({320, 6, 170}), dark);

    // The flywheel and the fan turn about their own y, which lies along x.
    const int flywheel = s.addNode(compressor, "flywheel", rotationZ(kQuarterTurn) * translation(-60, 0, 0));
    addPart(s, flywheel, cylinder(32, 8), dark);
    addPart(s, flywheel, box({58, 10, 7}), steel);
    addPart(s, flywheel, box({7, 10, 58}), steel);
    const int fan = s.addNode(compressor, "fan", rotationZ(kQuarterTurn) * translation(64, 0, 0));
    addPart(s, fan, cylinder(6, 14), dark);
    for (int blade = 0; blade < 4; ++blade) {
        // The blade is shifted by half its length, from -20..20 to 0..40, so that it turns about
        // its root at the hub. The normals get w = 0 and no shift, as they are directions.
        Mesh m = box({40, 3, 10});
        for (Vertex &v : m.vertices) {
            const Vec4 p = transform({v.position.x + 20, v.position.y, v.position.z, 1}, rotationY(kQuarterTurn * float(blade)));
            const Vec4 n = transform({v.normal.x, v.normal.y, v.normal.z, 0}, rotationY(kQuarterTurn * float(blade)));
            v.position = {p[0], p[1], p[2]};
            v.normal = {n[0], n[1], n[2]};
        }
        addPart(s, fan, std::move(m), steel);
    }
    const int body = s.addNode(compressor, "crankcase");
    addPart(s, body, box({110, 44, 64}), blue);
    for (const float x : {-28.0f, 28.0f}) {
        Mesh cyl = cylinder(14, 26);
        cyl.add(box({34, 8, 34}), {0, 17, 0});
        // Cylinder and head are joined about the origin first, then moved as one.
        Mesh placed;
        placed.add(cyl, {x, 35, 0});
        addPart(s, body, std::move(placed), steel);
    }
    const Material guard = grilleMaterial();
    const int grille = s.addNode(compressor, "grille", translation(72, 0, 0));
    addPart(s, grille, box({16, 54, 54}), guard);

    addPart(s, receiver, cylinder(28, 50), tank);
    Mesh caps;
    caps.add(sphere(28), {0, 25, 0});
    caps.add(sphere(28), {0, -25, 0});
    addPart(s, receiver, std::move(caps), tank);
    Mesh gauge = cylinder(9, 6);
    Mesh gaugeOnTank;
    gaugeOnTank.add(gauge, {0, 55, 0});
    addPart(s, receiver, std::move(gaugeOnTank), plainMaterial(0.9f, 0.9f, 0.85f));

    // From the compressor heads over to the receiver, and out to the consumer.
    Mesh lines;
    // Pipe ends are in scene units: the heads are at x = -70 - 28 = -98 and -70 + 28 = -42, with
    // their tops at 35 + 17 + 4 = 56.
    lines.add(tube({-98, 56, 0}, {-98, 66, 0}, 5));
    lines.add(tube({-42, 56, 0}, {-42, 66, 0}, 5));
    lines.add(tube({-98, 66, 0}, {85, 66, 0}, 5));
    lines.add(tube({85, 66, 0}, {85, 60, 10}, 5));
    lines.add(tube({110, 5, 10}, {160, 5, 10}, 5));
    addPart(s, piping, std::move(lines), pipe);

    s.bind(flywheel, int(PartId::Flywheel));
    s.bind(fan, int(PartId::Fan));
    // The Compressor number goes to the crankcase, not to its parent node, so its motion does not
    // carry the flywheel, fan or grille along.
    s.bind(body, int(PartId::Compressor));
    s.frameStep(worldTranslation(), {});
    return s;
}

Mat4 worldTranslation() { return translation(-kSceneCenter.x, -kSceneCenter.y - 55, 220 - kSceneCenter.z); }

// The worlds:: prefix is needed: without it the one-argument function of this namespace hides the
// shared one.
Mat4 sceneProjection(QSize size) { return worlds::sceneProjection(size, kFarPlane); }

} // namespace worlds::pressureloop
