#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/scene/materials.h"
#include "worlds/common/scene/transforms.h"

#include <numbers>

namespace worlds::bottle {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The bottles' pale glass, and how much of its light is left once a
// bottle has been filled.
constexpr Colour kGlass{0.7f, 0.82f, 0.78f, 1};
constexpr float kFilledGlassShade = 0.2f;

// A box given by its two corners.
Mesh slab(Vec3 a, Vec3 b)
{
    Mesh m;
    m.add(box({b.x - a.x, b.y - a.y, b.z - a.z}), {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    return m;
}

// A bottle standing on its base at the origin: 16.5 high at scale 1, so a
// large bottle's top meets its cap at 168.3 and a small one's at 162.6.
Mesh bottleMesh()
{
    Mesh m;
    m.add(cylinder(3.6f, 12, 16), {0, 6, 0});
    m.add(cylinder(2.2f, 1.5f, 16), {0, 12.75f, 0});
    m.add(cylinder(1.5f, 3, 12), {0, 15, 0});
    return m;
}

// An open box: a floor and four walls, so what falls in stays visible.
Mesh openBox(float width, float height, float depth, float wall)
{
    Mesh m;
    const float h = height / 2;
    m.add(box({width, wall, depth}), {0, -h + wall / 2, 0});
    m.add(box({width, height, wall}), {0, 0, -depth / 2 + wall / 2});
    m.add(box({width, height, wall}), {0, 0, depth / 2 - wall / 2});
    m.add(box({wall, height, depth}), {-width / 2 + wall / 2, 0, 0});
    m.add(box({wall, height, depth}), {width / 2 - wall / 2, 0, 0});
    return m;
}

// A photo-eye: a post with its sender on one side of the path and a
// reflector on the other.
void addEye(Scene &s, int node, float x, float y, float zNear, float zFar, const Material &post, const Material &lens)
{
    addPart(s, node, slab({x - 2, y - 18, zFar}, {x + 2, y + 10, zFar + 4}), post);
    addPart(s, node, slab({x - 1.5f, y - 1.5f, zFar - 1}, {x + 1.5f, y + 1.5f, zFar}), lens);
    addPart(s, node, slab({x - 2, y - 18, zNear - 4}, {x + 2, y + 10, zNear}), post);
}

void buildStatic(Scene &s)
{
    const Material frame = plainMaterial(0.45f, 0.47f, 0.5f);
    const Material belt = plainMaterial(0.12f, 0.12f, 0.13f);
    const Material machine = plainMaterial(0.25f, 0.4f, 0.65f);
    const Material yellow = plainMaterial(0.85f, 0.7f, 0.15f);
    const Material floor = plainMaterial(0.32f, 0.33f, 0.3f);
    const Material lens = plainMaterial(0.8f, 0.1f, 0.1f);
    const float lineZ = kLineZ;
    const float lineY = kLineY;

    const int base = s.addNode(0, "floor");
    addPart(s, base, slab({-800, -4, 1150}, {700, 0, 2050}), floor);

    // The main conveyor, its legs and the chute at the end.
    const int line = s.addNode(0, "line");
    addPart(s, line, slab({float(kLineStartX) - 12, lineY - 3, lineZ - 7}, {float(kLineEndX) + 4, lineY, lineZ + 7}), belt);
    addPart(s, line, slab({float(kLineStartX) - 12, lineY - 8, lineZ - 9}, {float(kLineEndX) + 4, lineY - 3, lineZ + 9}), frame);
    for (float x = float(kLineStartX); x <= float(kLineEndX); x += 175)
        addPart(s, line, slab({x - 2, 0, lineZ - 6}, {x + 2, lineY - 8, lineZ + 6}), frame);

    // The feed queue behind the start of the line, and its lift.
    const int queue = s.addNode(0, "queue");
    addPart(s, queue, slab({float(kLineStartX) - 108, lineY - 4, kQueueZ - 6}, {float(kLineStartX) + 6, lineY, kQueueZ + 52}), frame);
    addPart(s, queue, slab({float(kLineStartX) - 5, 120, kQueueZ - 8}, {float(kLineStartX) + 5, 182, kQueueZ - 4}), yellow);
    addPart(s, queue, slab({float(kLineStartX) - 8, 182, lineZ}, {float(kLineStartX) + 8, 186, kQueueZ}), yellow);
    for (float x : {float(kLineStartX) - 100, float(kLineStartX)})
        addPart(s, queue, slab({x - 2, 0, kQueueZ + 40}, {x + 2, lineY - 4, kQueueZ + 44}), frame);

    // The three eyes along the line.
    const int eyes = s.addNode(0, "eyes");
    for (double x : {kPresenceEyeX, kHeightEyeX, kDefectEyeX})
        addEye(s, eyes, float(x), lineY + 8, lineZ - 15, lineZ + 15, frame, lens);

    // The two fillers behind the line, each with an arm over it.
    const int fillers = s.addNode(0, "fillers");
    for (double x : {kFiller1X, kFiller2X}) {
        addPart(s, fillers, slab({float(x) - 4, 0, lineZ + 14}, {float(x) + 4, 200, lineZ + 22}), machine);
        addPart(s, fillers, slab({float(x) - 3, 190, lineZ - 2}, {float(x) + 3, 198, lineZ + 14}), machine);
        addPart(s, fillers, slab({float(x) - 7, 198, lineZ + 8}, {float(x) + 7, 224, lineZ + 24}), yellow);
    }

    // The capper: a column behind the line and the housing over it, where
    // the caps wait.
    const int capper = s.addNode(0, "capper");
    addPart(s, capper, slab({float(kCapperX) - 5, 0, lineZ + 14}, {float(kCapperX) + 5, 215, lineZ + 24}), machine);
    addPart(s, capper, slab({float(kCapperX) - 9, 186, lineZ - 9}, {float(kCapperX) + 9, 212, lineZ + 14}), machine);

    // The sorter: a post with its guide plate before the flaps.
    const int sorter = s.addNode(0, "sorter");
    addPart(s, sorter, slab({float(kSorterX) - 3, 0, lineZ + 20}, {float(kSorterX) + 3, 175, lineZ + 26}), yellow);
    addPart(s, sorter, slab({float(kSorterX) - 3, 165, lineZ - 3}, {float(kSorterX) + 3, 175, lineZ + 26}), yellow);
    addPart(s, sorter, slab({float(kSorterX), lineY - 3, lineZ - 20}, {float(kDropX), lineY, lineZ + 20}), belt);

    // The pusher's housing before the line and the slide it pushes onto.
    const int pusher = s.addNode(0, "pusher housing");
    addPart(s, pusher, slab({float(kPusherX) - 6, lineY - 2, 1150}, {float(kPusherX) + 6, lineY + 14, 1180}), machine);
    addPart(s, pusher, slab({float(kPusherX) - 7, lineY - 3, lineZ + 9}, {float(kPusherX) + 7, lineY - 1, 1480}), frame);

    // The box infeed climbing to the pusher, the box conveyor beyond it
    // turning out towards the box-out eye, and the rail the boxless
    // bottles ride on.
    const int boxes = s.addNode(0, "box conveyors");
    addPart(s, boxes, slab({-710, 3, 1462}, {-600, 6, 1506}), belt);
    addPart(s, boxes, slab({-455, 62, 1462}, {-100, 65, 1506}), belt);
    Mesh incline = slab({-600, 3, 1462}, {-455, 6, 1506});
    for (Vertex &v : incline.vertices)
        v.position.y += (v.position.x + 600) / 145 * 59.2f;
    addPart(s, boxes, std::move(incline), belt);
    addPart(s, boxes, slab({-100, 62, 1462}, {30, 65, 1506}), belt);
    addPart(s, boxes, slab({30, 62, 1470}, {110, 65, 2010}), belt);
    for (float x : {-650.0f, -300.0f, -50.0f, 60.0f})
        addPart(s, boxes, slab({x - 2, 0, 1500}, {x + 2, 62, 1504}), frame);
    addPart(s, boxes, slab({-120, 85, 1500}, {265, 88, 1512}), frame);
    addPart(s, boxes, slab({262, 0, 1470}, {300, 40, 1530}), yellow); // scrap bin
    addEye(s, boxes, -150, 100, 1449, 1519, frame, lens); // box at the pusher
    addEye(s, boxes, 200, 100, 1470, 1540, frame, lens);  // scrap
    addPart(s, boxes, slab({105, 60, 1744}, {109, 100, 1748}), frame); // box out, across the conveyor
    addPart(s, boxes, slab({31, 60, 1744}, {35, 100, 1748}), frame);
    addPart(s, boxes, slab({104, 88.5f, 1744.5f}, {105, 91.5f, 1747.5f}), lens);

    // The loop carrier's track.
    const int loop = s.addNode(0, "loop");
    addPart(s, loop, slab({300, 1, 1395}, {670, 4, 1575}), belt);
    // The home eye looks along x across the carrier's way in.
    addPart(s, loop, slab({293, 4, 1443}, {295, 30, 1447}), frame);
    addPart(s, loop, slab({365, 4, 1443}, {367, 30, 1447}), frame);
    addPart(s, loop, slab({364, 20.5f, 1443.5f}, {365, 23.5f, 1446.5f}), lens);
}

} // namespace

BottleScene buildBottleScene(const BottleLine &line)
{
    BottleScene b;
    Scene &s = b.scene;
    b.mounts.assign(std::size_t(kLastPart + 1), Mat4{});
    // The first top-level node's children are the last of the walk: the
    // overlays are drawn over the finished scene, in their order.
    const int overlays = s.addNode(0, "overlays");
    b.overlayNodes = addOverlays(s, overlays);
    buildStatic(s);

    const Material cardboard = plainMaterial(0.7f, 0.55f, 0.35f);
    const Material steel = plainMaterial(0.6f, 0.62f, 0.65f);
    const Material dark = plainMaterial(0.15f, 0.15f, 0.17f);
    const Material orange = plainMaterial(0.9f, 0.45f, 0.1f);
    const Material glass = plainMaterial(kGlass.r, kGlass.g, kGlass.b);
    const Material capColour = plainMaterial(0.85f, 0.8f, 0.2f);
    const Material lampOff = plainMaterial(0.15f, 0.35f, 0.15f);

    // Bound parts in ascending walk number, all children of the root, so
    // the walk meets them in the order the line's rules assume.
    auto bound = [&](PartId id, const char *name) {
        const int node = s.addNode(0, name);
        s.bind(node, int(id));
        return node;
    };
    const int boxAtPusher = bound(PartId::BoxAtPusher, "box at the pusher");
    addPart(s, boxAtPusher, openBox(40, 42, 40, 1.5f), cardboard);
    const int infeedBox = bound(PartId::InfeedBox, "infeed box");
    addPart(s, infeedBox, openBox(40, 42, 40, 1.5f), cardboard);
    for (PartId leg : {PartId::CarrierOutbound, PartId::CarrierReturn}) {
        const int carrier = bound(leg, "loop carrier");
        Mesh body;
        body.add(box({16, 6, 10}), {0, 0, 0});
        body.add(box({8, 4, 8}), {0, 5, 0});
        addPart(s, carrier, std::move(body), orange);
    }
    const int gate = bound(PartId::Gate, "gate");
    addPart(s, gate, slab({0, 0, -1}, {34, 14, 1}), steel);
    b.mounts[std::size_t(PartId::Gate)] = translation(30, 66, 1500);

    const Mesh bottle = bottleMesh();
    for (int n = 1; n <= kBottles; ++n) {
        const int node = s.addNode(0, "bottle");
        s.bind(node, bottlePart(n));
        addPart(s, node, bottle, glass);
        b.bottleNodes[std::size_t(n)] = node;
    }
    Mesh cap = cylinder(2, 3, 12);
    for (Vertex &v : cap.vertices)
        v.position.y += 1.5f;
    for (int n = 1; n <= kBottles; ++n) {
        const int node = s.addNode(0, "cap");
        s.bind(node, capPart(n));
        addPart(s, node, cap, capColour);
    }

    const int marker = bound(PartId::ScrapMarker, "scrap drop marker");
    addPart(s, marker, box({6, 6, 6}), orange);
    b.mounts[std::size_t(PartId::ScrapMarker)] = translation(281, 0, 1500);
    for (PartId flap : {PartId::Flap1, PartId::Flap2}) {
        const int node = bound(flap, "lane flap");
        addPart(s, node, slab({0, 0, -0.75f}, {24, 12, 0.75f}), steel);
        b.mounts[std::size_t(flap)] =
            translation(float(kSorterX) + 52, kLineY, flap == PartId::Flap1 ? kLineZ + 18 : kLineZ - 18);
    }
    const int head = bound(PartId::CapperHead, "capper head");
    addPart(s, head, box({8, 8, 8}), dark);
    b.mounts[std::size_t(PartId::CapperHead)] = translation(float(kCapperX), 186, kLineZ);
    // The nozzles move along their mount's z, which points up.
    for (PartId nozzle : {PartId::Nozzle2, PartId::Nozzle1}) {
        const int node = bound(nozzle, "filler nozzle");
        Mesh m;
        m.add(box({2.5f, 2.5f, 10}), {0, 0, 0});
        addPart(s, node, std::move(m), steel);
        const double x = nozzle == PartId::Nozzle1 ? kFiller1X : kFiller2X;
        b.mounts[std::size_t(nozzle)] = rotationX(-kPi / 2) * translation(float(x), 183, kLineZ);
    }
    // The pusher's plate moves along its mount's -z towards the boxes.
    const int pusher = bound(PartId::Pusher, "pusher");
    Mesh plate;
    plate.add(box({10, 10, 2}), {0, 0, 0});
    plate.add(box({2, 2, 40}), {0, 0, 21});
    addPart(s, pusher, std::move(plate), dark);
    b.mounts[std::size_t(PartId::Pusher)] = rotationY(kPi) * translation(float(kPusherX), kLineY + 7, 1180);

    const Material post = plainMaterial(0.45f, 0.47f, 0.5f);
    for (PartId lamp : {PartId::Lamp1, PartId::Lamp2}) {
        const int node = bound(lamp, "lamp");
        addPart(s, node, sphere(5, 16, 8), lampOff);
        addPart(s, node, slab({-1.5f, -40, -1.5f}, {1.5f, -4, 1.5f}), post);
        (lamp == PartId::Lamp1 ? b.lamp1Node : b.lamp2Node) = node;
        b.mounts[std::size_t(lamp)] = lamp == PartId::Lamp1 ? translation(-20, 140, 1530) : translation(-95, 150, 1530);
    }

    updateBottleScene(b, line);
    return b;
}

void updateBottleScene(BottleScene &b, const BottleLine &line)
{
    updateOverlays(b.scene, b.overlayNodes, line);
    b.scene.frameStep(worldTranslation(),
                      [&](int n, Mat4 &local) { local = line.frame(n) * b.mounts[std::size_t(n)]; });
    for (int n = 1; n <= kBottles; ++n) {
        const Glow g = line.bottleGlow(n);
        Material &m = b.scene.node(b.bottleNodes[std::size_t(n)]).parts.front().material;
        m.emissive = {g.r, g.g, g.b, 1};
        // A filled bottle shows its contents: the pale glass dims so the
        // filler's colour is what the eye sees.
        const bool filled = g.r > 0 || g.g > 0 || g.b > 0;
        const float shade = filled ? kFilledGlassShade : 1.0f;
        m.diffuse = {kGlass.r * shade, kGlass.g * shade, kGlass.b * shade, kGlass.a};
    }
    for (const auto &[node, id] : {std::pair{b.lamp1Node, PartId::Lamp1}, std::pair{b.lamp2Node, PartId::Lamp2}}) {
        const Glow g = line.lampGlow(int(id));
        b.scene.node(node).parts.front().material.emissive = {g.r, g.g, g.b, 1};
    }
}

Mat4 worldTranslation()
{
    return translation(70 - kSceneCenter.x, -90 - kSceneCenter.y, 200 - kSceneCenter.z);
}

Mat4 sceneProjection(QSize size)
{
    return worlds::sceneProjection(size, 3000);
}

} // namespace worlds::bottle
