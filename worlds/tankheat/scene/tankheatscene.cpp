#include "worlds/tankheat/scene/tankheatscene.h"

#include "worlds/common/scene/materials.h"
#include "worlds/common/scene/transforms.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace worlds::tankheat {

namespace {

using shared::WordId;

constexpr float kTankRadius = 100.0f;
constexpr float kTankBottom = -345.0f;
constexpr float kTankTop = -55.0f;
constexpr float kInletY = -25.0f;
constexpr float kDrainY = -378.0f;

Material paint(float r, float g, float b, float a = 1)
{
    Material m;
    m.diffuse = {r, g, b, a};
    return m;
}

Mesh placed(const Mesh &mesh, Vec3 at)
{
    Mesh m;
    m.add(mesh, at);
    return m;
}

// The tank's glass wall and its rims: a tube open at both ends, so the
// streams fall in and the top view sees the liquid. Its outside faces wind
// clockwise seen from outside; a rim also has inside faces, wound the other
// way, so its far half shows from inside as its near half does from outside.
Mesh openShell(float radius, float bottom, float top, bool inside, int segments = 40)
{
    Mesh m;
    for (const float side : {1.0f, -1.0f}) {
        if (side < 0 && !inside)
            break;
        const auto base = std::uint32_t(m.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
            const Vec3 n{side * std::cos(a), 0, side * std::sin(a)};
            const float u = float(i) / float(segments);
            m.vertices.push_back({{radius * std::cos(a), bottom, radius * std::sin(a)}, n, u, 1});
            m.vertices.push_back({{radius * std::cos(a), top, radius * std::sin(a)}, n, u, 0});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = base + std::uint32_t(2 * i);
            if (side > 0)
                m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            else
                m.indices.insert(m.indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
        }
    }
    return m;
}

// One face of the temperature display: a lit digit on a dark glass.
QImage digitTexture(int digit)
{
    QImage image(32, 48, QImage::Format_RGB32);
    image.fill(QColor(10, 14, 10));
    QPainter p(&image);
    QFont f = p.font();
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 255, 90));
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(digit));
    p.end();
    // A box's front face runs the texture's rows up its height and its
    // columns across: the digit goes on turned a quarter.
    return image.transformed(QTransform().rotate(90));
}

// The heater's element: rings of glowing coil when on, a dull cover when
// off. The disc's texture runs out from its centre, so the rings lie round
// the heater; they are broad, so that no pattern finer than the picture's
// pixels shimmers through the liquid.
QImage heaterTexture(bool on)
{
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(on ? QColor(120, 20, 0) : QColor(70, 70, 74));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? QColor(255, 150, 30) : QColor(105, 105, 110), 7));
    for (int r = 14; r < 64; r += 16)
        p.drawEllipse(QPointF(64, 64), r, r);
    return image;
}

// A valve on a horizontal pipe: the body (the first material, which
// glows while the valve flows) and its lamp on top.
void addValve(Scene &s, Vec3 at, PartId body, PartId lamp)
{
    Material bodyPaint = paint(0.35f, 0.37f, 0.4f);
    const int valve = s.addNode(0, "valve", translation(at.x, at.y, at.z));
    addPart(s, valve, box({26, 26, 26}), bodyPaint);
    addPart(s, valve, placed(cylinder(4, 16), {0, 20, 0}), paint(0.2f, 0.2f, 0.2f));
    const int light = s.addNode(0, "valve lamp", translation(at.x, at.y + 32, at.z));
    addPart(s, light, cylinder(8, 8), paint(0.25f, 0.3f, 0.25f));
    s.bind(valve, int(body));
    s.bind(light, int(lamp));
}

} // namespace

Scene buildTankHeatScene()
{
    Scene s;
    const Material steel = paint(0.6f, 0.62f, 0.66f);
    const Material dark = paint(0.18f, 0.18f, 0.2f);
    const float cx = kSceneCenter.x, cz = kSceneCenter.z;

    const int ground = s.addNode(0, "floor");
    addPart(s, ground, placed(box({1000, 8, 800}), {cx, -404, 650}), paint(0.32f, 0.33f, 0.3f));
    const int stand = s.addNode(0, "stand");
    for (const float dx : {-70.0f, 70.0f})
        for (const float dz : {-70.0f, 70.0f})
            addPart(s, stand, placed(box({12, 55, 12}), {cx + dx, -372.5f, cz + dz}), dark);
    addPart(s, stand, placed(cylinder(kTankRadius + 4, 8), {cx, kTankBottom - 4, cz}), steel);
    addPart(s, stand, placed(box({2 * kTankRadius + 40, 10, 18}), {cx, kTankTop + 5, cz}), steel);

    // The heater in the tank's floor: the "on" coils always, the "off"
    // cover over them while the heater is off.
    const int heater = s.addNode(0, "heater");
    Material on = paint(1, 1, 1);
    on.emissive = {0.6f, 0.25f, 0.05f, 1};
    on.texture = heaterTexture(true);
    addPart(s, heater, placed(cylinder(70, 6), {cx, -334, cz}), on);
    Material off = paint(1, 1, 1);
    off.texture = heaterTexture(false);
    off.visibility = Visibility{WordId::O2, kHeaterBit, false};
    addPart(s, heater, placed(cylinder(71, 7), {cx, -334, cz}), off);

    // The temperature display on its post left of the tank, facing the
    // views: ten faces per place, each shown while its digit is the one.
    const int display = s.addNode(0, "temperature display");
    constexpr float kDisplayX = -150, kDisplayY = -225, kDisplayZ = 540;
    addPart(s, display, placed(box({126, 62, 10}), {kDisplayX, kDisplayY, kDisplayZ}), dark);
    addPart(s, display, placed(box({10, 150, 10}), {kDisplayX, kDisplayY - 105, kDisplayZ + 10}), dark);
    for (int place = 1; place <= 3; ++place)
        for (int digit = 0; digit <= 9; ++digit) {
            Material face = paint(1, 1, 1);
            face.emissive = {1, 1, 1, 1};
            face.texture = digitTexture(digit);
            face.visibility = Visibility{WordId::I7, 0, true, digitRule(place, digit)};
            addPart(s, display, placed(box({32, 48, 1}), {kDisplayX - 38 + 38 * float(place - 1), kDisplayY, kDisplayZ - 5.5f}),
                    face);
        }

    // The inlets end above the tank where the streams begin; the drain
    // leaves from the middle of its floor.
    const int pipes = s.addNode(0, "pipes");
    const Material bluePipe = paint(0.25f, 0.4f, 0.8f), yellowPipe = paint(0.85f, 0.75f, 0.2f);
    Mesh blue, yellow, drain;
    blue.add(tube({-28, -40, 625}, {-28, kInletY, 625}, 7));
    blue.add(tube({-28, kInletY, 625}, {-330, kInletY, 625}, 7));
    yellow.add(tube({77, -40, 625}, {77, kInletY, 625}, 7));
    yellow.add(tube({77, kInletY, 625}, {380, kInletY, 625}, 7));
    drain.add(tube({cx, kTankBottom - 8, cz}, {cx, kDrainY, cz}, 8));
    drain.add(tube({cx, kDrainY, cz}, {380, kDrainY, cz}, 8));
    addPart(s, pipes, std::move(blue), bluePipe);
    addPart(s, pipes, std::move(yellow), yellowPipe);
    addPart(s, pipes, std::move(drain), steel);

    // The mixer turns about the tank's axis: motor, shaft and blades each
    // turn in their own frame, all on the axis.
    const Mat4 onAxis = translation(cx, 0, cz);
    const int motor = s.addNode(0, "mixer motor", onAxis);
    addPart(s, motor, placed(cylinder(18, 30), {0, -33, 0}), paint(0.2f, 0.45f, 0.25f));
    addPart(s, motor, placed(box({44, 6, 8}), {0, -15, 0}), dark);
    const int shaft = s.addNode(0, "mixer shaft", onAxis);
    addPart(s, shaft, placed(cylinder(3, 265), {0, -180, 0}), steel);
    const int blades = s.addNode(0, "mixer blades", onAxis);
    addPart(s, blades, placed(box({110, 4, 16}), {0, -305, 0}), steel);
    addPart(s, blades, placed(box({16, 4, 110}), {0, -305, 0}), steel);
    s.bind(motor, int(PartId::MixerMotor));
    s.bind(shaft, int(PartId::MixerShaft));
    s.bind(blades, int(PartId::MixerBlades));

    addValve(s, {250, kDrainY, cz}, PartId::DrainValve, PartId::DrainLamp);
    addValve(s, {230, kInletY, 625}, PartId::YellowValve, PartId::YellowLamp);
    addValve(s, {-180, kInletY, 625}, PartId::BlueValve, PartId::BlueLamp);

    // The liquid: a unit cylinder the level stretches, standing on the
    // liquid's bottom, seen through.
    const int liquid = s.addNode(0, "liquid");
    Material mix = paint(0, 0, 0, 0.6f);
    mix.blend = Blend::Translucent;
    mix.visibility = Visibility{WordId::I1, kLiquidBit, true, kLiquidRule};
    addPart(s, liquid, cylinder(kLiquidRadius, 1, 40), mix);

    // The glass last, so everything in the tank shows through it; the
    // tank stands on the tank's axis like everything in it.
    const int glass = s.addNode(0, "tank", translation(cx, 0, cz));
    addPart(s, glass, openShell(kTankRadius + 1, kTankTop - 8, kTankTop, true), steel);
    addPart(s, glass, openShell(kTankRadius + 1, kTankBottom, kTankBottom + 8, true), steel);
    // One layer of faint glass, so the liquid's colour shows through it.
    Material pane = paint(0.7f, 0.85f, 1.0f, 0.2f);
    pane.blend = Blend::Translucent;
    addPart(s, glass, openShell(kTankRadius, kTankBottom, kTankTop, false), pane);

    s.frameStep(worldTranslation(), {});
    return s;
}

Colour mixColour(float yellow, float blue)
{
    if (yellow == 0)
        return {0, 0, 1, 1};
    if (blue == 0)
        return {1, 1, 0, 1};
    if (yellow == blue)
        return {0, 1, 0, 1};
    if (blue < yellow)
        return {1 - blue / yellow, 1, 0, 1};
    return {0, yellow / blue, 1 - yellow / blue, 1};
}

Mat4 liquidColumn(float level)
{
    return scaling(1, level, 1) * translation(kSceneCenter.x, kLiquidBottom + level / 2, kSceneCenter.z);
}

void UpdateTankFrames(Scene &scene, const BatchTank &tank, std::uint32_t o2, float mixerStep)
{
    const Colour glow{0, 1, 0, 1}, dark{0, 0, 0, 1};
    for (std::size_t i = 0; i < scene.nodes().size(); ++i) {
        Node &n = scene.node(int(i));
        bool flowing = false;
        switch (PartId(n.walkNumber)) {
        case PartId::DrainValve:
        case PartId::DrainLamp: flowing = tank.DrainFlowing; break;
        case PartId::YellowValve:
        case PartId::YellowLamp: flowing = tank.YellowFlowing; break;
        case PartId::BlueValve:
        case PartId::BlueLamp: flowing = tank.BlueFlowing; break;
        default:
            if (n.name == "liquid" && !n.parts.empty()) {
                // A column of no height is never shown: an emptying hides it.
                n.local = liquidColumn(tank.BatchLevel);
                n.parts.front().material.emissive = mixColour(tank.BatchYellowVolume, tank.BatchBlueVolume);
            }
            continue;
        }
        if (!n.parts.empty())
            n.parts.front().material.emissive = flowing ? glow : dark;
    }
    const bool mixing = (o2 >> kMixerBit) & 1u;
    scene.frameStep(worldTranslation(), [mixing, mixerStep](int walkNumber, Mat4 &local) {
        if (mixing && walkNumber >= int(PartId::MixerMotor) && walkNumber <= int(PartId::MixerBlades))
            local = rotationY(mixerStep) * local;
    });
}

bool partVisible(const Visibility &rule, const BatchTank &tank, WorldWords &words)
{
    if (rule.rule == kLiquidRule)
        return tank.BatchStarted;
    if (rule.rule >= digitRule(1, 0) && rule.rule <= digitRule(3, 9)) {
        const int place = (rule.rule - 100) / 10;
        return tank.TemperatureDigits[std::size_t(place - 1)] == rule.rule % 10;
    }
    const bool set = (std::uint32_t(words.shadowInt(rule.word)) >> rule.bit) & 1u;
    return set == rule.whenSet;
}

Mat4 worldTranslation() { return {}; }

Mat4 sceneProjection(QSize size)
{
    return worlds::sceneProjection(size, 3000);
}

} // namespace worlds::tankheat
