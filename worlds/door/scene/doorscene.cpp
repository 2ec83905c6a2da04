#include "worlds/door/scene/doorscene.h"

#include "worlds/common/scene/materials.h"
#include "worlds/common/scene/transforms.h"

#include <cmath>
#include <numbers>

namespace worlds::door {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The car's parent space: the model's car drive runs along its -x; the
// car camera's formula reads the car's place in it, so its scale and turn
// are the ones that formula assumes (x -> world z, z -> world -x). The
// camera is the driver's eye, 30 behind the car's origin, so the car
// stands where its camera is: on the drive behind the top view's eye,
// never between it and the door.
constexpr float kCarSpaceScale = 0.596214f;
// Where the car's origin lies in the hall: the formula's own offsets on
// the ground plan, and high enough that the driver's eye (57 below the
// car space's y) sits inside the cabin.
constexpr float kCarSpaceX = -65, kCarSpaceY = -118, kCarSpaceZ = 48;
// The door's own space: panel units of about a centimetre, y up from the
// floor, z towards the door's plane (1084) from inside the hall. The door
// stands half-way between the eyes of the bottom view (inside, looking
// out) and the top view (outside, looking in).
constexpr float kDoorScale = 1.07f;
constexpr float kFloorY = -267;
constexpr float kDoorPlaneZ = 250;
// Wide enough for the car's tail to swing through as it turns in the doorway.
constexpr float kDoorHalfWidth = 200; // door units
// The parking bay in the hall: the car's drive ends in it.
constexpr float kBayX = -420, kBayZ = -1520;

// mesh with every vertex and normal taken through m (no translation for normals).
Mesh turned(Mesh mesh, const Mat4 &m)
{
    for (Vertex &v : mesh.vertices) {
        const Vec4 p = transform({v.position.x, v.position.y, v.position.z, 1}, m);
        const Vec4 n = transform({v.normal.x, v.normal.y, v.normal.z, 0}, m);
        v.position = {p[0], p[1], p[2]};
        v.normal = {n[0], n[1], n[2]};
    }
    return mesh;
}

Mesh boxAt(Vec3 size, Vec3 centre)
{
    Mesh m;
    m.add(box(size), centre);
    return m;
}

// The hall in world units: floor, drive, walls around the door opening, roof.
void buildHall(Scene &s, int hall)
{
    const float top = kFloorY + 420;
    const float doorTop = kFloorY + 250 * kDoorScale;
    const float doorHalf = (kDoorHalfWidth + 14) * kDoorScale;
    const Material floor = plainMaterial(0.55f, 0.55f, 0.52f);
    const Material drive = plainMaterial(0.25f, 0.26f, 0.28f);
    const Material wall = plainMaterial(0.72f, 0.66f, 0.55f);
    const Material trim = plainMaterial(0.35f, 0.36f, 0.4f);
    addPart(s, hall, boxAt({1400, 10, 2440}, {-150, kFloorY - 5, kDoorPlaneZ - 1220}), floor);
    addPart(s, hall, boxAt({900, 10, 1500}, {0, kFloorY - 6, kDoorPlaneZ + 750}), drive);
    // Front wall, in three pieces around the door's opening.
    const float left = -850, right = 550;
    addPart(s, hall, boxAt({-doorHalf - left, top - kFloorY, 20}, {(left - doorHalf) / 2, (top + kFloorY) / 2, kDoorPlaneZ + 12}),
            wall);
    addPart(s, hall, boxAt({right - doorHalf, top - kFloorY, 20}, {(right + doorHalf) / 2, (top + kFloorY) / 2, kDoorPlaneZ + 12}),
            wall);
    addPart(s, hall, boxAt({2 * doorHalf, top - doorTop, 20}, {0, (top + doorTop) / 2, kDoorPlaneZ + 12}), wall);
    // The frame around the opening.
    addPart(s, hall, boxAt({14, doorTop - kFloorY, 26}, {-doorHalf - 7, (doorTop + kFloorY) / 2, kDoorPlaneZ + 14}), trim);
    addPart(s, hall, boxAt({14, doorTop - kFloorY, 26}, {doorHalf + 7, (doorTop + kFloorY) / 2, kDoorPlaneZ + 14}), trim);
    addPart(s, hall, boxAt({2 * doorHalf + 28, 14, 26}, {0, doorTop + 7, kDoorPlaneZ + 14}), trim);
    // Side walls, back wall and roof.
    const float depth = 2400, back = kDoorPlaneZ - depth;
    addPart(s, hall, boxAt({20, top - kFloorY, depth}, {left, (top + kFloorY) / 2, kDoorPlaneZ - depth / 2}), wall);
    addPart(s, hall, boxAt({20, top - kFloorY, depth}, {right, (top + kFloorY) / 2, kDoorPlaneZ - depth / 2}), wall);
    addPart(s, hall, boxAt({right - left, top - kFloorY, 20}, {(left + right) / 2, (top + kFloorY) / 2, back}), wall);
    addPart(s, hall, boxAt({right - left + 40, 16, depth + 40}, {(left + right) / 2, top + 8, kDoorPlaneZ - depth / 2}),
            plainMaterial(0.45f, 0.2f, 0.18f));
    // Lines on the hall's floor: the car's parking bay, where its drive ends.
    for (const float x : {kBayX - 150, kBayX + 150})
        addPart(s, hall, boxAt({8, 2, 600}, {x, kFloorY + 1, kBayZ}), plainMaterial(0.9f, 0.85f, 0.2f));
    // Grass round the drive outside, a little below it.
    const float lawnDepth = 3000;
    addPart(s, hall, boxAt({4000, 10, lawnDepth}, {-150, kFloorY - 7, kDoorPlaneZ + 22 + lawnDepth / 2}),
            plainMaterial(0.3f, 0.5f, 0.25f));
}

// The tracks on both sides of the door, in door units: vertical up from the
// floor, a quarter circle, and level under the ceiling into the hall.
void buildTracks(Scene &s, int door)
{
    const Material steel = plainMaterial(0.6f, 0.62f, 0.66f);
    Mesh tracks;
    for (const float x : {-kDoorHalfWidth - 8, kDoorHalfWidth + 8}) {
        tracks.add(tube({x, 0, 1092}, {x, 240, 1090}, 3));
        constexpr int kSegments = 8;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = float(i) / kSegments * kPi / 2, a1 = float(i + 1) / kSegments * kPi / 2;
            tracks.add(tube({x, 240 + 80 * std::sin(a0), 1010 + 80 * std::cos(a0)},
                            {x, 240 + 80 * std::sin(a1), 1010 + 80 * std::cos(a1)}, 3));
        }
        tracks.add(tube({x, 320, 1010}, {x, 320, 740}, 3));
        // Hangers from the ceiling.
        tracks.add(tube({x, 320, 760}, {x, 390, 760}, 2));
    }
    addPart(s, door, std::move(tracks), steel);
    // The motor rail along the middle of the ceiling.
    addPart(s, door, boxAt({12, 8, 400}, {0, 345, 900}), plainMaterial(0.3f, 0.3f, 0.32f));
    addPart(s, door, boxAt({50, 30, 40}, {0, 345, 690}), plainMaterial(0.2f, 0.35f, 0.6f));
}

Mesh panelMesh()
{
    // Own axes: x across the door, y through the panel, z up the door.
    Mesh m = box({2 * kDoorHalfWidth, 4, 59});
    for (const float z : {-14.0f, 14.0f})
        m.add(box({2 * kDoorHalfWidth - 20, 2, 4}), {0, -2.5f, z});
    return m;
}

// A switch body at its place; its arm is two frames turning about the
// same pivot, the lever and its roller.
void buildSwitchBody(Scene &s, int door, Vec3 at)
{
    addPart(s, door, boxAt({16, 24, 16}, {at.x + 10, at.y, at.z}), plainMaterial(0.85f, 0.7f, 0.1f));
}

Mesh wheelMesh()
{
    Mesh tyre = turned(cylinder(0.92f, 0.7f, 20), rotationZ(kPi / 2));
    // A spoke, so the turning shows.
    tyre.add(turned(box({0.74f, 1.3f, 0.2f}), rotationZ(0)));
    return tyre;
}

// The car in its own units (about 36 cm each), its front along -z, its
// origin 30 cm ahead of the driver's eye at (0, 0.9, 0.83): a body below
// the windows, a cabin of pillars, roof and side and rear glass, open in
// front so the driver's view is clear.
void buildCar(Scene &s, int carSpace, int &car, std::array<int, 4> &wheels, int &steering, int &antenna)
{
    car = s.addNode(carSpace, "car", carStartMatrix());
    const Material body = plainMaterial(0.75f, 0.1f, 0.1f);
    const Material dark = plainMaterial(0.12f, 0.12f, 0.13f);
    addPart(s, car, boxAt({5, 2.35f, 11.7f}, {0, -1.35f, -0.15f}), body);
    addPart(s, car, boxAt({4.6f, 0.12f, 3.8f}, {0, 1.45f, 1.1f}), body);
    Mesh pillars;
    for (const float x : {-2.2f, 2.2f})
        for (const float z : {-0.9f, 3.0f})
            pillars.add(box({0.18f, 1.63f, 0.18f}), {x, 0.64f, z});
    addPart(s, car, std::move(pillars), body);
    addPart(s, car, boxAt({4.4f, 0.35f, 0.6f}, {0, 0.0f, -1.3f}), dark);     // dashboard
    addPart(s, car, boxAt({4.2f, 1.0f, 0.3f}, {0, 0.3f, 1.55f}), dark);      // seat back
    addPart(s, car, boxAt({4.2f, 0.3f, 1.2f}, {0, -0.05f, 0.9f}), dark);     // seat
    for (const float x : {-1.8f, 1.8f}) {
        addPart(s, car, boxAt({0.8f, 0.3f, 0.1f}, {x, -0.6f, -6.02f}), plainMaterial(1, 1, 0.85f));
        addPart(s, car, boxAt({0.8f, 0.25f, 0.1f}, {x, -0.6f, 5.72f}), plainMaterial(0.9f, 0.05f, 0.05f));
    }
    Material glass = plainMaterial(0.55f, 0.7f, 0.8f);
    glass.diffuse.a = 0.25f;
    glass.blend = Blend::Translucent;
    // Its far side shows through its near one.
    glass.bothSides = true;
    Mesh panes;
    panes.add(box({4.3f, 1.6f, 0.04f}), {0, 0.64f, 3.0f});
    for (const float x : {-2.22f, 2.22f})
        panes.add(box({0.04f, 1.6f, 3.8f}), {x, 0.64f, 1.05f});
    addPart(s, car, std::move(panes), glass);
    const float wx = 2.55f, wy = -2.05f, wz = 3.9f;
    const Vec3 places[] = {{-wx, wy, -wz}, {wx, wy, -wz}, {-wx, wy, wz}, {wx, wy, wz}};
    for (std::size_t i = 0; i < 4; ++i) {
        wheels[i] = s.addNode(car, "wheel", translation(places[i].x, places[i].y, places[i].z));
        addPart(s, wheels[i], wheelMesh(), plainMaterial(0.1f, 0.1f, 0.1f));
    }
    // The steering wheel below the driver's eye, leaning back towards it;
    // it turns about its own column.
    steering = s.addNode(car, "steering wheel", rotationX(-0.5f) * translation(0, 0.15f, -0.75f));
    addPart(s, steering, cylinder(0.45f, 0.08f, 16), plainMaterial(0.05f, 0.05f, 0.05f));
    addPart(s, steering, box({0.9f, 0.1f, 0.12f}), plainMaterial(0.5f, 0.5f, 0.5f));
    antenna = s.addNode(car, "antenna", translation(1.8f, 1.440675973892212f, 4.5f));
    addPart(s, antenna, cylinder(0.04f, 1.6f, 6), plainMaterial(0.2f, 0.2f, 0.2f));
}

} // namespace

Scene buildDoorScene()
{
    Scene s;
    // Every opaque part is closed, so where the eye stands outside it a back
    // face lies behind the part's own front face: left out, as the other
    // worlds leave theirs, it saves the software driver filling half the
    // pixels of the hall, the door and the car. The hall's walls are boxes,
    // seen from inside by their inner faces' fronts. The eye comes nearer
    // some parts than the near plane (the top view's eye over the waiting
    // car's roof and, its slider at the end, at the closed door): those
    // show their inner faces through the cut, as before. The car's glass is
    // drawn from both sides.
    s.setCullBackFaces(true);
    s.setBothSidesWhereCut(true);
    // Added in this order so the walk meets the door's parts before the car's.
    Mat4 carSpaceMatrix;
    carSpaceMatrix.m[0] = {0, 0, kCarSpaceScale, 0};
    carSpaceMatrix.m[1] = {0, kCarSpaceScale, 0, 0};
    carSpaceMatrix.m[2] = {-kCarSpaceScale, 0, 0, 0};
    carSpaceMatrix.m[3] = {kCarSpaceX, kCarSpaceY, kCarSpaceZ, 1};
    const int carSpace = s.addNode(0, "drive", carSpaceMatrix);
    const int door = s.addNode(0, "door",
                               scaling(kDoorScale, kDoorScale, kDoorScale)
                                   * translation(0, kFloorY, kDoorPlaneZ - 1084 * kDoorScale));
    const int hall = s.addNode(0, "hall");
    buildHall(s, hall);

    std::array<int, 4> panels{};
    const Material panelPaint = plainMaterial(0.86f, 0.87f, 0.88f);
    for (int i = 0; i < 4; ++i) {
        panels[std::size_t(i)] = s.addNode(door, "panel", panelOpenMatrix(i));
        addPart(s, panels[std::size_t(i)], panelMesh(), panelPaint);
    }
    // The open-end switch where the top panel's end comes to rest under the
    // ceiling, the closed-end switch at the foot of the track.
    const Vec3 openEnd{kDoorHalfWidth + 22, 320, 780}, closedEnd{kDoorHalfWidth + 22, 24, 1070};
    buildSwitchBody(s, door, openEnd);
    buildSwitchBody(s, door, closedEnd);
    // The walk meets both levers before both rollers.
    const int openLever = s.addNode(door, "open-end lever", translation(openEnd.x, openEnd.y, openEnd.z));
    const int closedLever = s.addNode(door, "closed-end lever", translation(closedEnd.x, closedEnd.y, closedEnd.z));
    const int openRoller = s.addNode(door, "open-end roller", translation(openEnd.x, openEnd.y, openEnd.z));
    const int closedRoller = s.addNode(door, "closed-end roller", translation(closedEnd.x, closedEnd.y, closedEnd.z));
    for (const int lever : {openLever, closedLever})
        addPart(s, lever, boxAt({30, 4, 4}, {-15, 0, 0}), plainMaterial(0.3f, 0.3f, 0.3f));
    for (const int roller : {openRoller, closedRoller})
        addPart(s, roller, turned(cylinder(5, 4, 12), translation(-30, 0, 0)), plainMaterial(0.1f, 0.1f, 0.1f));
    buildTracks(s, door);

    int car = 0, steering = 0, antenna = 0;
    std::array<int, 4> wheels{};
    buildCar(s, carSpace, car, wheels, steering, antenna);

    for (int i = 0; i < 4; ++i)
        s.bind(panels[std::size_t(i)], int(PartId::Panel1) + i);
    s.bind(openLever, int(PartId::OpenArm));
    s.bind(closedLever, int(PartId::ClosedArm));
    s.bind(openRoller, int(PartId::OpenArmPair));
    s.bind(closedRoller, int(PartId::ClosedArmPair));
    s.bind(car, int(PartId::Car));
    for (std::size_t i = 0; i < 4; ++i)
        s.bind(wheels[i], int(PartId::Wheel1) + int(i));
    s.bind(steering, int(PartId::Steering));
    s.bind(antenna, int(PartId::Antenna));
    s.frameStep(worldTranslation(), {});
    return s;
}

float doorwayHalfWidth() { return (kDoorHalfWidth + 8 - 3) * kDoorScale; }

Mat4 worldTranslation() { return translation(-kSceneCenter.x, -kSceneCenter.y - 55, 220 - kSceneCenter.z); }

Mat4 sceneProjection(QSize size)
{
    return worlds::sceneProjection(size, 5000);
}

void stepDoorScene(DoorWorld &world, Scene &scene)
{
    scene.frameStep(worldTranslation(), [&world](int n, Mat4 &m) { world.updatePart(n, m); });
}

} // namespace worlds::door
