#include "worlds/bottle/scene/overlays.h"

#include "worlds/common/scene/transforms.h"

#include <numbers>

namespace worlds::bottle {

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2;
constexpr int kSlices = 20;

using Shape = OverlaySpec::Shape;

constexpr Colour kRed{1, 0, 0, 1};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kBlue{0, 0, 1, 1};

OverlaySpec beam(float length)
{
    return {Shape::Cylinder, 1, length, {}, kRed, kRed, true};
}
OverlaySpec liquid(float radius, Colour glow, float length = 0)
{
    return {Shape::Cylinder, radius, length, {}, kRed, glow, false};
}

// Where each shape stands in the scene: the beams across the path their
// eye watches, the flash square to its eye, streams and columns upright
// over the filler's bottle.
enum class Axis { Up, AlongX, AlongZ };
struct Place {
    Axis axis;
    Vec3 centre;
};

constexpr float kEyeY = kLineY + 8;
constexpr float kStreamTop = 178;
constexpr float kBottleFloor = kLineY + 0.5f;

Place placeOf(int k)
{
    const auto x = [](double station) { return float(station); };
    switch (k) {
    case 1: return {Axis::AlongZ, {x(kPresenceEyeX), kEyeY, kLineZ}};
    case 2: return {Axis::AlongZ, {x(kPresenceEyeX), kEyeY, kLineZ + 8.5f}};
    case 3: return {Axis::Up, {x(kHeightEyeX), kLineY + 12.5f, kLineZ - 17}};
    case 4: return {Axis::AlongZ, {x(kDefectEyeX), kEyeY, kLineZ + 9}};
    case 5: return {Axis::Up, {x(kFiller1X), kStreamTop - 16, kLineZ}};
    case 7: return {Axis::Up, {x(kFiller2X), kStreamTop - 16, kLineZ}};
    case 6:
    case 10: return {Axis::Up, {x(kFiller1X), kBottleFloor, kLineZ}};
    case 8:
    case 9: return {Axis::Up, {x(kFiller2X), kBottleFloor, kLineZ}};
    case 11: return {Axis::AlongZ, {-150, 100, 1484}};
    case 12: return {Axis::AlongZ, {-150, 100, 1484 + 25}};
    case 13: return {Axis::AlongX, {70, 90, 1746}};
    case 14: return {Axis::AlongX, {70 - 18.4f, 90, 1746}};
    case 15: return {Axis::AlongZ, {200, 100, 1505}};
    case 16: return {Axis::AlongZ, {200, 100, 1505 + 9}};
    case 17: return {Axis::AlongX, {330, 22, 1445}};
    default: return {Axis::AlongX, {330 - 30, 22, 1445}};
    }
}

Mat4 orientation(Axis axis)
{
    switch (axis) {
    case Axis::AlongX: return rotationZ(kQuarter);
    case Axis::AlongZ: return rotationX(kQuarter);
    case Axis::Up: break;
    }
    return {};
}

// How far above the bottle's floor a column's centre starts, so that at
// the end of its fill it stands on the floor: a small fill ends 15.4 long
// with a shift of -3.3, a large one 20.9 long with -5.7.
float columnBase(int k)
{
    const bool small = k == 6 || k == 9;
    return small ? 7.7f - 3.3f : 10.45f - 5.7f;
}

struct ColumnState {
    float length;
    float offset;
};

ColumnState columnOf(const BottleLine &line, int k)
{
    switch (k) {
    case 6: return {line.Fill1SmallLength, line.Fill1SmallOffset};
    case 10: return {line.Fill1LargeLength, line.Fill1LargeOffset};
    case 9: return {line.Fill2SmallLength, line.Fill2SmallOffset};
    default: return {line.Fill2LargeLength, line.Fill2LargeOffset};
    }
}

} // namespace

const std::array<OverlaySpec, kOverlays + 1> &overlayTable()
{
    static const std::array<OverlaySpec, kOverlays + 1> table{{
        {},
        beam(30),
        beam(13),
        {Shape::Box, 0, 0, {15, 25, 1}, kWhite, {0, 1, 1, 1}, false},
        {Shape::Cylinder, 2, 15, {}, kRed, {0.5f, 0.7f, 0, 1}, false},
        liquid(0.5f, kRed, 32),
        liquid(3.3f, kRed),
        liquid(0.5f, kBlue, 32),
        liquid(4.8f, kBlue),
        liquid(3.3f, kBlue),
        liquid(4.8f, kRed),
        beam(70),
        beam(8),
        beam(70),
        beam(30),
        beam(70),
        beam(30),
        beam(70),
        beam(8),
    }};
    return table;
}

bool isColumn(int k) { return k == 6 || k == 8 || k == 9 || k == 10; }

bool isLiquid(int k) { return k == 5 || k == 7 || isColumn(k); }

std::array<int, kOverlays + 1> addOverlays(Scene &scene, int group)
{
    std::array<int, kOverlays + 1> nodes{};
    for (int k = 1; k <= kOverlays; ++k) {
        const OverlaySpec &spec = overlayTable()[std::size_t(k)];
        Material m;
        m.diffuse = spec.diffuse;
        m.emissive = spec.glow;
        // The overlays' ambient light is red; each part's ambient colour
        // picks its share of it.
        m.ambientLight = {spec.glow.r, spec.glow.g / 255.0f, 0, 1};
        // Beams add light; the flashes and the fillers' streams and liquid
        // lay their colour over the scene, the bottle showing through where
        // the colour is dark.
        m.blend = spec.additive ? Blend::Additive : Blend::Glow;
        m.hidden = true;
        Mesh mesh;
        if (spec.shape == Shape::Box) {
            mesh = box(spec.box);
        } else if (isColumn(k)) {
            // One unit column scaled to the fill's length each frame, its
            // lower end at its origin.
            mesh.add(cylinder(spec.radius, 1, kSlices), {0, 0.5f, 0});
        } else {
            mesh = cylinder(spec.radius, spec.length, kSlices);
        }
        const Place place = placeOf(k);
        const int node = scene.addNode(group, "overlay",
                                       orientation(place.axis) * translation(place.centre.x, place.centre.y, place.centre.z));
        scene.node(node).parts.push_back(Part{std::move(mesh), m});
        nodes[std::size_t(k)] = node;
    }
    return nodes;
}

void updateOverlays(Scene &scene, const std::array<int, kOverlays + 1> &nodes, const BottleLine &line)
{
    for (int k = 1; k <= kOverlays; ++k) {
        Node &node = scene.node(nodes[std::size_t(k)]);
        bool show = line.OverlayOn[std::size_t(k)];
        if (isColumn(k)) {
            const ColumnState c = columnOf(line, k);
            show = show && c.length > 0;
            if (show) {
                const Place place = placeOf(k);
                // The shift is negative and falls as the column grows: the
                // column rises by it while its lower end settles.
                const float lower = place.centre.y + columnBase(k) - c.offset - c.length / 2;
                // The unit column's origin is its lower end.
                node.local = scaling(1, c.length, 1) * translation(place.centre.x, lower, place.centre.z);
            }
        }
        node.parts.front().material.hidden = !show;
    }
}

} // namespace worlds::bottle
