// The door scene as built in code: every numbered part bound in walk
// order, the model's steps reaching the scene's nodes, the car's drive
// through the doorway, and pictures: the start view of the open doorway,
// the door half-way through its curve, the closed door from outside and
// the car parked in the hall, and the same pictures with back faces left out.

#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/framechanges.h"
#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/transforms.h"

#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace worlds::door {
namespace {

const Node *bound(const Scene &scene, PartId part)
{
    for (const Node &n : scene.nodes())
        if (n.walkNumber == int(part))
            return &n;
    return nullptr;
}

// Where a point of a node's own space lands in the world.
Vec3 worldPoint(const Node &n, Vec3 p = {})
{
    const Vec4 w = transform({p.x, p.y, p.z, 1}, n.combined);
    return {w[0], w[1], w[2]};
}

float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

TEST(DoorScene, EveryNumberedPartIsBoundOnceInWalkOrder)
{
    const Scene scene = buildDoorScene();
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    std::multiset<int> numbers;
    for (const Node &n : scene.nodes())
        if (n.walkNumber != 0)
            numbers.insert(n.walkNumber);
    for (PartId part : kParts)
        EXPECT_EQ(numbers.count(int(part)), 1u) << int(part);
    EXPECT_EQ(numbers.size(), kParts.size());
    // The bound nodes start as the model expects them.
    const WalkFrames start = startFrames();
    for (PartId part : {PartId::Panel1, PartId::Panel4, PartId::Car})
        EXPECT_EQ(bound(scene, part)->local, start[std::size_t(part)]) << int(part);
}

TEST(DoorScene, TheCarWaitsBehindTheTopViewDrivesThroughTheDoorwayAndParksWithItsCameraAtTheWheel)
{
    testsupport::TestWordPrefix prefix;
    DoorWorld world(prefix.prefix());
    Scene scene = buildDoorScene();
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    const Node &car = *bound(scene, PartId::Car);
    const float doorZ = worldPoint(*bound(scene, PartId::Panel4)).z;
    // On the drive outside, clear of the door, behind the top view's eye:
    // nothing stands between that eye and the door.
    const Vec3 start = worldPoint(car);
    const float carHalfLength = distance(worldPoint(car, {0, 0, 6}), worldPoint(car, {0, 0, -6})) / 2;
    EXPECT_GT(start.z - carHalfLength, doorZ) << "the car waits in the doorway";
    EXPECT_GT(start.z, doorCamera().presets[1].eye.z) << "the car waits in front of the top view";
    // The car's camera is the driver's eye inside the car, facing forward.
    auto expectAtTheWheel = [&](const char *when) {
        const Vec3 eye = world.camera().state().eye;
        EXPECT_LT(distance(eye, worldPoint(car, {0, 0.9f, 0.83f})), 1.0f) << when;
    };
    expectAtTheWheel("at the start");

    // Every corner of the car passes the door's plane between the tracks.
    const float half = doorwayHalfWidth();
    const Vec3 corners[] = {{-2.5f, 0, -5.85f}, {2.5f, 0, -5.85f}, {-2.5f, 0, 5.55f}, {2.5f, 0, 5.55f}};
    std::array<bool, 4> was{};
    for (std::size_t i = 0; i < 4; ++i)
        was[i] = worldPoint(car, corners[i]).z > doorZ;
    for (int n = 0; n < 3000 && world.model().CarDriving; ++n) {
        stepDoorScene(world, scene);
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec3 c = worldPoint(car, corners[i]);
            const bool outside = c.z > doorZ;
            if (outside != was[i]) {
                EXPECT_LT(std::abs(c.x), half) << "corner " << i << " hits the door frame at step " << n;
            }
            was[i] = outside;
        }
    }
    ASSERT_FALSE(world.model().CarDriving);
    EXPECT_EQ(was, (std::array<bool, 4>{})) << "the car parks inside the hall";
    const Vec3 parked = worldPoint(car);
    EXPECT_LT(parked.z + carHalfLength, doorZ - 1000);
    expectAtTheWheel("parked");
}

// Pixels a part of the scene adds to a picture: the picture with it, less
// the same picture with that part's node and everything below it hidden.
void hideBelow(Scene &scene, int node)
{
    for (Part &p : scene.node(node).parts)
        p.material.hidden = true;
    for (int child = scene.node(node).firstChild; child >= 0; child = scene.node(child).nextSibling)
        hideBelow(scene, child);
}

int nodeNamed(const Scene &scene, const std::string &name)
{
    for (std::size_t i = 0; i < scene.nodes().size(); ++i)
        if (scene.nodes()[i].name == name)
            return int(i);
    return -1;
}

class DoorPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!gl.isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    }
    QImage render(const CameraState &camera)
    {
        return gl.render(scene, cameraView(camera), sceneProjection(kSize), kSize);
    }
    // Pixels that differ between two pictures of the same view.
    static int changed(const QImage &a, const QImage &b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }
    QString shot(const char *name) { return QDir::current().filePath(QString::fromLatin1(name)); }
    // Of the pixels of the present view, the share (in every 4th pixel
    // of every 2nd row) that the named node draws.
    double shareDrawnBy(const std::string &name)
    {
        const QImage all = render(world.camera().state());
        Scene without = scene;
        hideBelow(without, nodeNamed(scene, name));
        const QImage rest = gl.render(without, cameraView(world.camera().state()), sceneProjection(kSize), kSize);
        int count = 0, total = 0;
        for (int y = 0; y < all.height(); y += 2)
            for (int x = 0; x < all.width(); x += 4, ++total)
                count += all.pixel(x, y) != rest.pixel(x, y);
        return double(count) / total;
    }

    static constexpr QSize kSize{733, 533};
    OffscreenRenderer gl;
    testsupport::TestWordPrefix prefix;
    DoorWorld world{prefix.prefix()};
    Scene scene = buildDoorScene();
};

TEST_F(DoorPictures, TheDoorHalfWayThroughItsCurveAndTheCarParkedInside)
{
    // The car drives in through the open door and parks.
    for (int n = 0; n < 3000; ++n)
        stepDoorScene(world, scene);
    world.camera().pressView('t');
    const QImage open = render(world.camera().state());
    ASSERT_FALSE(open.isNull());
    // Half-way: the upper panels on the ceiling and in the curve, the bottom
    // one still on its way up.
    world.model().OnPollTimer(1u << kCloseCommandBit);
    for (int n = 0; n < 800; ++n)
        stepDoorScene(world, scene);
    const QImage closing = render(world.camera().state());
    EXPECT_TRUE(closing.save(shot("door-closing-top.png")));
    EXPECT_GT(changed(open, closing), 500);

    world.camera().pressView('b');
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-closing-inside.png")));
    world.camera().pressView('l');
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-closing-left.png")));
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-car-parked.png")));
}

TEST_F(DoorPictures, OnceClosedTheTopViewSeesTheWholeDoorAndNoCar)
{
    for (int n = 0; n < 3000; ++n)
        stepDoorScene(world, scene);
    world.model().OnPollTimer(1u << kCloseCommandBit);
    for (int n = 0; n < 1800 && !world.model().fullyClosed(); ++n)
        stepDoorScene(world, scene);
    ASSERT_TRUE(world.model().fullyClosed());
    stepDoorScene(world, scene); // the car is put back at its start
    world.camera().pressView('t');
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-closed-top.png")));
    EXPECT_GT(shareDrawnBy("door"), 0.6);
    EXPECT_LT(shareDrawnBy("car"), 0.02);
}

TEST_F(DoorPictures, TheStartViewLooksFromTheHallAtTheDoorwayAndTheCarWaitingOutside)
{
    stepDoorScene(world, scene);
    ASSERT_EQ(world.camera().state().view, 'b');
    const QImage start = render(world.camera().state());
    EXPECT_TRUE(start.save(shot("door-start.png")));
    // The door's frame, tracks and raised panels stand round the view, the
    // car shows through the opening, and the hall's front wall frames both.
    EXPECT_GT(shareDrawnBy("door"), 0.03);
    EXPECT_GT(shareDrawnBy("car"), 0.03);
    EXPECT_GT(shareDrawnBy("hall"), 0.3);
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-car-camera.png")));
}

TEST_F(DoorPictures, FramesDrawnOnlyWhereTheDoorAndTheCarMovedAreTheFreshFramesInEveryView)
{
    // The door closing over the car's drive, then opening for it: the
    // panels, arms and car each leave an area of the kept frame; what the
    // areas draw, with only the parts that may cover them, and what stays
    // must be what a fresh frame shows.
    for (const char view : {'t', 'b', 'l'}) {
        SCOPED_TRACE(view);
        world.camera().pressView(view);
        const Mat4 eye = cameraView(world.camera().state());
        const Mat4 projection = sceneProjection(kSize);
        scene.frameStep({}, {});
        QImage frame(kSize, QImage::Format_RGB32);
        ASSERT_TRUE(gl.drawInto(frame, scene, eye, projection, QRect(QPoint(0, 0), kSize)));
        FrameInputs drawn, now;
        drawn.collect(scene, eye, projection, kSize, 0, {});
        world.model().OnPollTimer(1u << kCloseCommandBit);
        int partial = 0;
        for (int n = 0; n < 1200; ++n) {
            stepDoorScene(world, scene);
            if (n % 150 != 149)
                continue;
            now.collect(scene, eye, projection, kSize, 0, {});
            const std::vector<QRect> areas = FrameInputs::changedAreas(scene, drawn, now);
            partial += !(areas.size() == 1 && areas.front() == QRect(QPoint(0, 0), kSize));
            for (const QRect &area : areas)
                ASSERT_TRUE(gl.drawInto(frame, scene, eye, projection, area));
            std::swap(drawn, now);
            OffscreenRenderer fresh;
            const QImage whole =
                fresh.render(scene, eye, projection, kSize).convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(frame == whole) << "step " << n;
        }
        EXPECT_GT(partial, 0) << "some frames drawn only where things moved";
        world.model().OnPollTimer(1u << kOpenCommandBit);
    }
}

TEST_F(DoorPictures, BackFacesLeftOutShowTheSamePictureInEveryViewAlongTheDoorsTravelAndTheCarsDrive)
{
    // The same scene drawn from both sides, as it was.
    ASSERT_TRUE(scene.cullsBackFaces());
    Scene bothSides = buildDoorScene();
    bothSides.setCullBackFaces(false);
    const auto compare = [&](int step) {
        for (std::size_t i = 0; i < scene.nodes().size(); ++i)
            bothSides.node(int(i)).combined = scene.nodes()[i].combined;
        for (const char view : {'t', 'b', 'l', 'r', 'c'})
            // Along the slider (every sixth place, its ends included): the
            // top view's eye passes over the waiting car's roof and comes
            // nearer the closed door than the near plane.
            for (int knob = CameraControl::kKnobMin; knob <= CameraControl::kKnobMax; knob += knob == 81 ? 5 : 6) {
                world.camera().pressView(view);
                const int from = world.camera().state().slider;
                for (int k = from; k != knob; k += knob > from ? 1 : -1)
                    world.camera().wheel(knob > from ? 1 : -1);
                // The car's camera rides with the car.
                CameraState camera = world.camera().state();
                if (view == 'c')
                    camera.eye = world.model().CameraEye;
                const Mat4 eye = cameraView(camera);
                const QImage culled = gl.render(scene, eye, sceneProjection(kSize), kSize);
                const QImage drawnBothSides = gl.render(bothSides, eye, sceneProjection(kSize), kSize);
                ASSERT_FALSE(culled.isNull());
                // Only where a back face tied its own front face on the rim
                // of its part, which the front face now wins: pixels on an
                // edge, a line at most, never a face or a part (which would
                // change a block of two by two pixels somewhere).
                ASSERT_EQ(culled.format(), drawnBothSides.format());
                int differ = 0, blocks = 0;
                std::vector<char> above(std::size_t(culled.width())), row(above.size());
                for (int y = 0; y < culled.height(); ++y) {
                    const auto *a = reinterpret_cast<const QRgb *>(culled.constScanLine(y));
                    const auto *b = reinterpret_cast<const QRgb *>(drawnBothSides.constScanLine(y));
                    if (std::memcmp(a, b, row.size() * sizeof(QRgb)) == 0) {
                        std::fill(above.begin(), above.end(), 0);
                        continue;
                    }
                    for (std::size_t x = 0; x < row.size(); ++x) {
                        row[x] = a[x] != b[x];
                        differ += row[x];
                        blocks += x > 0 && row[x] && row[x - 1] && above[x] && above[x - 1];
                    }
                    std::swap(above, row);
                }
                EXPECT_EQ(blocks, 0) << "step " << step << " view " << view << " knob " << knob << ": " << differ
                                     << " pixels differ";
            }
    };
    // The door closing while the car drives in past the start view's eye
    // and parks, then opening again.
    world.model().OnPollTimer(1u << kCloseCommandBit);
    for (int n = 0; n <= 3000; ++n) {
        stepDoorScene(world, scene);
        if (n % 300 == 0)
            compare(n);
    }
    world.model().OnPollTimer(1u << kOpenCommandBit);
    for (int n = 0; n <= 1800; ++n) {
        stepDoorScene(world, scene);
        if (n % 600 == 0)
            compare(3001 + n);
    }
}

} // namespace
} // namespace worlds::door
