#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/elevator/model/lamps.h"

#include "worlds/common/scene/materials.h"
#include "worlds/common/scene/transforms.h"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <string>

namespace worlds::elevator {

namespace {

// Shaft footprint and the building's floor slabs round it.
constexpr float kShaftLeft = -110, kShaftRight = 130, kShaftFront = -80, kShaftBack = 160;
constexpr float kSlabLeft = -330, kSlabRight = 430, kSlabFront = -340, kSlabBack = 340;
constexpr float kStorey = 279;
constexpr float kDoorHalf = 26, kHallDoorHeight = 205, kCarDoorHeight = 190;
constexpr float kHallLeafZ = -84, kCarLeafZ = -76;
// The lamps of the halls face the front (-z); the car's face its inside (+z).
constexpr float kHallLampZ = -86.5f, kCarLampZ = -69.5f;
constexpr float kCover = 0.4f; // how far a covering face lies in front

Material paint(float r, float g, float b, float a = 1)
{
    Material m;
    m.diffuse = {r, g, b, a};
    if (a < 1)
        m.blend = Blend::Translucent;
    return m;
}

Mesh boxAt(Vec3 size, Vec3 centre)
{
    Mesh m;
    m.add(box(size), centre);
    return m;
}

// A box spanning two corners.
Mesh span(Vec3 a, Vec3 b)
{
    return boxAt({std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(b.z - a.z)},
                 {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
}

// A flat face of w x h at centre, seen from -z (facingFront) or +z, its
// picture upright and unmirrored for that viewer.
Mesh face(float w, float h, Vec3 c, bool facingFront)
{
    const float x = w / 2, y = h / 2;
    Mesh m;
    const Vec3 n{0, 0, facingFront ? -1.0f : 1.0f};
    if (facingFront) {
        m.vertices = {{{c.x - x, c.y - y, c.z}, n, 0, 1},
                      {{c.x - x, c.y + y, c.z}, n, 0, 0},
                      {{c.x + x, c.y + y, c.z}, n, 1, 0},
                      {{c.x + x, c.y - y, c.z}, n, 1, 1}};
    } else {
        m.vertices = {{{c.x + x, c.y - y, c.z}, n, 0, 1},
                      {{c.x + x, c.y + y, c.z}, n, 0, 0},
                      {{c.x - x, c.y + y, c.z}, n, 1, 0},
                      {{c.x - x, c.y - y, c.z}, n, 1, 1}};
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// A lamp face's picture: its label dark on an unlit face, bright on a lit one.
QImage lampPicture(const std::string &name)
{
    const bool on = name.find("ON") != std::string::npos || name.find("on.") != std::string::npos;
    QString label;
    QColor lit(255, 214, 80);
    if (name.rfind("fl", 0) == 0) {
        label = QString(QChar(name[2]));
        lit = QColor(255, 120, 40);
    } else if (name.rfind("clUP", 0) == 0) {
        label = QStringLiteral("\u25B2");
    } else if (name.rfind("clDN", 0) == 0) {
        label = QStringLiteral("\u25BC");
    } else if (name.rfind("elestp", 0) == 0) {
        label = QStringLiteral("STOP");
        lit = QColor(255, 50, 40);
    } else if (name.rfind("elcall", 0) == 0) {
        label = QStringLiteral("CALL");
    } else if (name.rfind("elmod", 0) == 0) {
        label = QString(QChar(name[5])).toUpper();
        lit = QColor(90, 255, 90);
    } else {
        label = QString(QChar(name[2]));
    }
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(on ? lit : QColor(48, 48, 52));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(label.size() > 1 ? 10 : 22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(on ? QColor(40, 20, 0) : QColor(150, 150, 150));
    p.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

// One lamp surface: the named face with its picture and its rule. A face
// drawn always carries no rule.
void addLamp(Scene &s, int node, const std::string &name, Vec3 centre, float size, bool facingFront)
{
    const LampRule *rule = lampRule(name);
    Material m;
    m.diffuse = {1, 1, 1, 1};
    m.emissive = {1, 1, 1, 1}; // the picture's own colours, whatever the light
    m.texture = lampPicture(name);
    if (rule && rule->shown != LampShown::Always)
        m.visibility = Visibility{rule->word, rule->bit, rule->shown == LampShown::WhileSet};
    addPart(s, node, face(size, size, centre, facingFront), m);
}

// An off face with its on face in front of it (pendant lamps and mode lamps).
void addLampPair(Scene &s, int node, const std::string &off, const std::string &on, Vec3 c, float size,
                 bool facingFront)
{
    const float front = facingFront ? -kCover : kCover;
    addLamp(s, node, off + ".jpg", c, size, facingFront);
    addLamp(s, node, on + ".jpg", {c.x, c.y, c.z + front}, size, facingFront);
}

// A floor indicator at place ('1' to '4' or 'C'): the four floors' lamps,
// each OFF face in front of its ON face.
void addIndicator(Scene &s, int node, char place, Vec3 c, bool facingFront)
{
    const float front = facingFront ? -kCover : kCover;
    const float dir = facingFront ? 1.0f : -1.0f; // floor 1 on the viewer's left
    addPart(s, node, boxAt({84, 24, 2}, {c.x, c.y, c.z - front * 3}), paint(0.12f, 0.12f, 0.13f));
    for (int floor = 1; floor <= 4; ++floor) {
        const Vec3 at{c.x + dir * (float(floor) - 2.5f) * 19, c.y, c.z};
        const std::string n = "fl" + std::to_string(floor);
        addLamp(s, node, n + "ON" + place + ".jpg", at, 16, facingFront);
        addLamp(s, node, n + "OFF" + place + ".jpg", {at.x, at.y, at.z + front}, 16, facingFront);
    }
}

Mesh arrowMesh(bool up)
{
    const std::vector<Vec3> outline = up ? std::vector<Vec3>{{-7, -6, 0}, {0, 7, 0}, {7, -6, 0}}
                                         : std::vector<Vec3>{{7, 6, 0}, {0, -7, 0}, {-7, 6, 0}};
    return extrusion(outline, 2);
}

int addArrow(Scene &s, int parent, bool up, Vec3 at)
{
    const int node = s.addNode(parent, up ? "up arrow" : "down arrow", translation(at.x, at.y, at.z));
    Material m = paint(0.25f, 0.25f, 0.22f);
    addPart(s, node, arrowMesh(up), m);
    return node;
}

int addLeaf(Scene &s, int parent, const char *name, float x, float y, float z, float height, const Material &m)
{
    const int node = s.addNode(parent, name, translation(x, y, z));
    addPart(s, node, box({2 * 13 - 1, height, 3}), m);
    return node;
}

// A swing frame's rest pose at its joint.
Mat4 placed(Mat4 pose, Vec3 at)
{
    pose.m[3] = {at.x, at.y, at.z, 1};
    return pose;
}

// A limb that hangs straight down in its rest pose: its local direction is
// the one the pose turns onto -y.
Mesh limb(const Mat4 &rest, float length, float radius)
{
    const Vec3 d{-rest.m[0][1], -rest.m[1][1], -rest.m[2][1]};
    return tube({0, 0, 0}, {d.x * length, d.y * length, d.z * length}, radius, 8);
}

int addPassenger(Scene &s, int parent, std::size_t index, Vec3 at, const Material &clothes)
{
    const PassengerFrames &frames = kPassengerFrames[index];
    const float height = index < 2 ? 118 : 114;
    const int root = s.addNode(parent, "passenger " + std::to_string(index + 1), translation(at.x, at.y, at.z));
    s.bind(root, frames.root);
    const Material skin = paint(0.93f, 0.76f, 0.62f);
    const Material trousers = paint(0.18f, 0.2f, 0.3f);
    // S0 .. S4 as the swing steps know them; added in rising walk number.
    struct Swing {
        int slot;
        Mat4 rest;
    };
    std::array<Swing, 5> swings{{
        {0, Mat4{}},
        {1, placed(restPose(index, 1), {-21, 52, 0})},
        {2, placed(restPose(index, 2), {21, 52, 0})},
        {3, placed(restPose(index, 3), {-8, 0, 0})},
        {4, placed(restPose(index, 4), {8, 0, 0})},
    }};
    std::sort(swings.begin(), swings.end(),
              [&frames](const Swing &a, const Swing &b) { return frames.swing[std::size_t(a.slot)] < frames.swing[std::size_t(b.slot)]; });
    for (const Swing &sw : swings) {
        const int node = s.addNode(root, "S" + std::to_string(sw.slot), sw.rest);
        s.bind(node, frames.swing[std::size_t(sw.slot)]);
        switch (sw.slot) {
        case 0: {
            addPart(s, node, span({-17, 0, -9}, {17, 60, 9}), clothes);
            Mesh head = sphere(13, 12, 8);
            Mesh placed;
            placed.add(head, {0, 76, 0});
            addPart(s, node, std::move(placed), skin);
            break;
        }
        case 1:
        case 2: addPart(s, node, limb(sw.rest, 50, 4.5f), clothes); break;
        default: addPart(s, node, limb(sw.rest, height - 4, 6), trousers); break;
        }
    }
    return root;
}

} // namespace

Scene buildElevatorScene()
{
    Scene s;
    const Material slab = paint(0.62f, 0.6f, 0.56f);
    const Material steel = paint(0.55f, 0.57f, 0.6f);
    const Material frame = paint(0.3f, 0.32f, 0.35f);
    const Material door = paint(0.72f, 0.74f, 0.78f);
    const Material carWall = paint(0.66f, 0.55f, 0.42f);
    const Material glass = paint(0.55f, 0.7f, 0.8f, 0.3f);

    // The root's children are walked first in order, then their subtrees in
    // reverse order: the glass (first) is drawn last, over what it covers,
    // and the numbered parts come in rising order.
    const int glassHolder = s.addNode(0, "glass holder");
    addPassenger(s, 0, 0, {kPassengerRestX[0], kFloorLevels[0] + 118, kPassengerRestZ}, paint(0.7f, 0.15f, 0.15f));
    const int third = s.addNode(0, "third passenger");
    const int fourth = s.addNode(0, "fourth passenger");
    addPassenger(s, 0, 1, {kPassengerRestX[1], kFloorLevels[0] + 118, kPassengerRestZ}, paint(0.15f, 0.45f, 0.2f));
    const int floor1 = s.addNode(0, "floor 1 doors and arrows");
    const int car = s.addNode(0, "car", translation(0, kFloorLevels[0], 0));
    s.bind(car, int(PartId::Car));
    const int counterweight = s.addNode(0, "counterweight", translation(0, 450, 152));
    s.bind(counterweight, int(PartId::Jitter));
    addPart(s, counterweight, boxAt({60, 120, 8}, {}), frame);
    addPart(s, counterweight, boxAt({3, 900, 3}, {0, 510, 0}), steel);

    // Floors 4, 3, 2 in walk order: right leaf, left leaf, up and down arrow.
    for (int f = 3; f >= 1; --f) {
        const float level = kFloorLevels[std::size_t(f)];
        const int right = addLeaf(s, 0, "hall right leaf", 13, level + kHallDoorHeight / 2, kHallLeafZ, kHallDoorHeight, door);
        s.bind(right, kHallRightLeaf[std::size_t(f)]);
        const int left = addLeaf(s, 0, "hall left leaf", -13, level + kHallDoorHeight / 2, kHallLeafZ, kHallDoorHeight, door);
        s.bind(left, kHallLeftLeaf[std::size_t(f)]);
        s.bind(addArrow(s, 0, true, {-12, level + 222, -86}), kUpArrows[std::size_t(f)]);
        s.bind(addArrow(s, 0, false, {12, level + 222, -86}), kDownArrows[std::size_t(f)]);
    }
    s.bind(addArrow(s, floor1, true, {-12, kFloorLevels[0] + 222, -86}), kUpArrows[0]);
    s.bind(addArrow(s, floor1, false, {12, kFloorLevels[0] + 222, -86}), kDownArrows[0]);
    const int left1 = addLeaf(s, floor1, "hall left leaf", -13, kFloorLevels[0] + kHallDoorHeight / 2, kHallLeafZ,
                              kHallDoorHeight, door);
    s.bind(left1, kHallLeftLeaf[0]);
    const int right1 = addLeaf(s, floor1, "hall right leaf", 13, kFloorLevels[0] + kHallDoorHeight / 2, kHallLeafZ,
                               kHallDoorHeight, door);
    s.bind(right1, kHallRightLeaf[0]);

    // The car: floor, roof, walls with the door opening, its leaves, arrows,
    // indicator and buttons, all riding with it.
    Mesh body;
    body.add(span({-105, -6, -72}, {120, 0, 144}));
    body.add(span({-105, 230, -72}, {120, 236, 144}));
    body.add(span({-105, 0, 140}, {120, 230, 144}));
    body.add(span({-105, 0, -72}, {-101, 230, 144}));
    body.add(span({116, 0, -72}, {120, 230, 144}));
    body.add(span({-105, 0, -74}, {-kDoorHalf, 230, -70}));
    body.add(span({kDoorHalf, 0, -74}, {120, 230, -70}));
    body.add(span({-kDoorHalf, kCarDoorHeight, -74}, {kDoorHalf, 230, -70}));
    addPart(s, car, std::move(body), carWall);
    addPart(s, car, boxAt({4, 900, 4}, {0, 686, 30}), steel); // the hoist rope
    const int carLeft = addLeaf(s, car, "car left leaf", -13, kCarDoorHeight / 2, kCarLeafZ, kCarDoorHeight, door);
    s.bind(carLeft, int(PartId::CarLeftLeaf));
    const int carRight = addLeaf(s, car, "car right leaf", 13, kCarDoorHeight / 2, kCarLeafZ, kCarDoorHeight, door);
    s.bind(carRight, int(PartId::CarRightLeaf));
    s.bind(addArrow(s, car, true, {12, 200, -69}), kUpArrows[4]);
    s.bind(addArrow(s, car, false, {-12, 200, -69}), kDownArrows[4]);
    const int carPanel = s.addNode(car, "car panel");
    addIndicator(s, carPanel, 'C', {0, 214, kCarLampZ}, false);
    // The car's buttons on the inside of its front wall, left of the door.
    const std::array<std::pair<const char *, const char *>, 9> buttons{{{"el1of", "el1on"},
                                                                        {"el2of", "el2on"},
                                                                        {"el3of", "el3on"},
                                                                        {"el4of", "el4on"},
                                                                        {"elcallof", "elcallon"},
                                                                        {"elestpof", "elestpon"},
                                                                        {"elmodaof", "elmodaon"},
                                                                        {"elmodbof", "elmodbon"},
                                                                        {"elmodcof", "elmodcon"}}};
    // The panel's plate lies behind its lamp faces, against the wall.
    addPart(s, carPanel, boxAt({50, 90, 2}, {60, 110, kCarLampZ - 1.3f}), paint(0.2f, 0.2f, 0.22f));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float x = 75 - float(i % 3) * 15, y = 145 - float(i / 3) * 22;
        addLampPair(s, carPanel, buttons[i].first, buttons[i].second, {x, y, kCarLampZ}, 12, false);
    }

    // The halls: slabs round the shaft, glass walls with a door frame, the
    // floor indicator over each door and the call buttons beside it.
    const int building = s.addNode(0, "building");
    Mesh slabs, frames;
    for (int f = 0; f < kFloors; ++f) {
        const float y = kFloorLevels[std::size_t(f)];
        slabs.add(span({kSlabLeft, y - 10, kSlabFront}, {kSlabRight, y, kShaftFront}));
        slabs.add(span({kSlabLeft, y - 10, kShaftBack}, {kSlabRight, y, kSlabBack}));
        slabs.add(span({kSlabLeft, y - 10, kShaftFront}, {kShaftLeft, y, kShaftBack}));
        slabs.add(span({kShaftRight, y - 10, kShaftFront}, {kSlabRight, y, kShaftBack}));
        frames.add(span({-kDoorHalf - 8, y, -86}, {-kDoorHalf, y + kHallDoorHeight + 8, -78}));
        frames.add(span({kDoorHalf, y, -86}, {kDoorHalf + 8, y + kHallDoorHeight + 8, -78}));
        frames.add(span({-kDoorHalf - 8, y + kHallDoorHeight, -86}, {kDoorHalf + 8, y + kHallDoorHeight + 8, -78}));
        frames.add(span({-kDoorHalf - 8, y + kHallDoorHeight + 8, -86}, {kDoorHalf + 8, y + 270, -82}));
        const int hall = s.addNode(building, "hall " + std::to_string(f + 1));
        addIndicator(s, hall, char('1' + f), {0, y + 250, kHallLampZ}, true);
        addPart(s, hall, boxAt({22, 50, 2}, {45, y + 95, -85}), paint(0.2f, 0.2f, 0.22f));
        const std::string n = std::to_string(f + 1);
        if (f < 3)
            addLampPair(s, hall, "clUPOF" + n, "clUPON" + n, {45, y + 107, kHallLampZ}, 14, true);
        if (f > 0)
            addLampPair(s, hall, "clDNOF" + n, "clDNON" + n, {45, y + 83, kHallLampZ}, 14, true);
    }
    for (float x : {kShaftLeft, kShaftRight})
        for (float z : {kShaftFront, kShaftBack})
            frames.add(span({x - 4, kFloorLevels[0] - 10, z - 4}, {x + 4, kFloorLevels[3] + kStorey, z + 4}));
    addPart(s, building, std::move(slabs), slab);
    addPart(s, building, std::move(frames), frame);

    Mesh panes;
    for (int f = 0; f < kFloors; ++f) {
        const float y = kFloorLevels[std::size_t(f)];
        panes.add(span({kShaftLeft, y, -80}, {-kDoorHalf - 8, y + kStorey - 10, -78}));
        panes.add(span({kDoorHalf + 8, y, -80}, {kShaftRight, y + kStorey - 10, -78}));
    }
    panes.add(span({kShaftLeft - 2, kFloorLevels[0], kShaftFront}, {kShaftLeft, kFloorLevels[3] + kStorey, kShaftBack}));
    panes.add(span({kShaftRight, kFloorLevels[0], kShaftFront}, {kShaftRight + 2, kFloorLevels[3] + kStorey, kShaftBack}));
    const int glassPanes = s.addNode(glassHolder, "glass");
    addPart(s, glassPanes, std::move(panes), glass);

    addPassenger(s, fourth, 3, {kPassengerRestX[3], kFloorLevels[0] + 114, kPassengerRestZ}, paint(0.2f, 0.3f, 0.7f));
    addPassenger(s, third, 2, {kPassengerRestX[2], kFloorLevels[0] + 114, kPassengerRestZ}, paint(0.85f, 0.6f, 0.1f));

    s.frameStep(worldTranslation(), {});
    return s;
}

Mat4 worldTranslation() { return translation(-kSceneCenter.x, -kSceneCenter.y - 55, 220 - kSceneCenter.z); }

Mat4 sceneProjection(QSize size)
{
    return worlds::sceneProjection(size, 5000);
}

ElevatorWorld::Walk sceneWalk(Scene &scene, const ElevatorModel &model)
{
    // The arrows' nodes by walk number, found once.
    auto arrows = std::make_shared<std::vector<std::pair<int, int>>>();
    for (int i = 0; i < int(scene.nodes().size()); ++i) {
        const int n = scene.node(i).walkNumber;
        if (std::find(kUpArrows.begin(), kUpArrows.end(), n) != kUpArrows.end()
            || std::find(kDownArrows.begin(), kDownArrows.end(), n) != kDownArrows.end())
            arrows->push_back({n, i});
    }
    return [&scene, &model, arrows](const ElevatorWorld::Visit &visit) {
        scene.frameStep(worldTranslation(), visit);
        // The arrows' colours depend only on the car step, which comes
        // before every arrow in the walk: setting them after it is the same.
        for (const auto &[n, index] : *arrows)
            scene.node(index).parts.front().material.emissive = model.arrowLit(n) ? kArrowLit : Colour{0, 0, 0, 1};
    };
}

} // namespace worlds::elevator
