/*
 * Checks the compressor pair's scene without opening a window: which parts are bound, the draw
 * order, what one frame moves and what the camera presets see. Each test builds its own scene, so
 * no motion carries over. step() runs one frame, in which Scene::frameStep passes part numbers and
 * matrices to updateCompressorFrame. Snapshots from boundLocals, keyed by the same numbers, show
 * what changed.
 */
#include "worlds/compressorpair/scene/compressorpairscene.h"

#include "tests/worlds/scenechecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace worlds::compressorpair {
namespace {

using testsupport::boundLocals;

void step(Scene &scene, const CompressorPairModel &model, CompressorPairAnimation &animation)
{
    scene.frameStep(worldTranslation(), [&](int n, Mat4 &m) { updateCompressorFrame(model, animation, n, m); });
}

TEST(CompressorPairScene, ItsMovingPartsAreBoundInWalkOrder)
{
    const Scene scene = buildCompressorPairScene();
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    const auto locals = boundLocals(scene);
    // The size and the six lookups together mean exactly these parts are bound: an extra one fails
    // here, a missing one below.
    EXPECT_EQ(locals.size(), 6u);
    for (const PartId id : {PartId::Compressor1Fan, PartId::Compressor1Flywheel, PartId::Compressor2Fan,
                            PartId::Compressor2Flywheel, PartId::Compressor2Casing, PartId::Compressor1Casing})
        EXPECT_TRUE(locals.contains(int(id))) << int(id);
}

TEST(CompressorPairScene, TheGrillesAreSeeThroughAndDrawnAfterEverythingElse)
{
    const Scene scene = buildCompressorPairScene();
    std::vector<Blend> drawn;
    for (const int index : scene.walkOrder())
        for (const Part &part : scene.node(index).parts)
            drawn.push_back(part.material.blend);
    const auto firstGrille = std::find(drawn.begin(), drawn.end(), Blend::Grille);
    // This must stop the test, since the all_of below is true for an empty range.
    ASSERT_NE(firstGrille, drawn.end());
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Blend::Grille), 2);
    EXPECT_TRUE(std::all_of(firstGrille, drawn.end(), [](Blend b) { return b == Blend::Grille; }));
}

TEST(CompressorPairScene, EachRunningCompressorMovesOnlyItsOwnParts)
{
    struct Case {
        bool run1, run2;
        std::vector<int> moved;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {4, 5, 183}},
        {false, true, {6, 8, 157}},
    };
    for (const Case &c : cases) {
        Scene scene = buildCompressorPairScene();
        CompressorPairModel model;
        model.Compressor1Running = c.run1;
        model.Compressor2Running = c.run2;
        model.SpinStep = 0.25f;
        CompressorPairAnimation animation;
        const auto before = boundLocals(scene);
        step(scene, model, animation);
        const auto after = boundLocals(scene);
        for (const auto &[n, local] : before) {
            const bool moves = std::find(c.moved.begin(), c.moved.end(), n) != c.moved.end();
            // Checks both directions: a listed part must change and an unlisted one must stay
            // equal. With both compressors off the list is empty, so nothing may move.
            EXPECT_EQ(after.at(n) != local, moves) << n;
        }
        if (c.run1) {
            // The turn is multiplied onto the old matrix, so it adds to the present pose. With
            // SpinStep 0.25, part 5 turns 0.25 about y and part 4 twice that, 0.5, about z.
            EXPECT_EQ(after.at(5), rotationY(0.25f) * before.at(5));
            EXPECT_EQ(after.at(4), rotationZ(0.5f) * before.at(4));
            EXPECT_FLOAT_EQ(after.at(183).m[2][2], before.at(183).m[2][2] + 0.004f);
        }
        if (c.run2) {
            EXPECT_FLOAT_EQ(after.at(157).m[2][2], before.at(157).m[2][2] - 0.004f);
        }
    }
}

TEST(CompressorPairScene, EveryPresetLooksAtTheScene)
{
    // The scene's middle lies in front of every preset's eye, inside the
    // picture: geometry sits where the Camera Control looks.
    const Vec4 centre = transform({kSceneCenter.x, kSceneCenter.y, kSceneCenter.z, 1}, worldTranslation());
    testsupport::expectEveryPresetSees(compressorCamera(), centre, sceneProjection({4, 3}));
}

} // namespace
} // namespace worlds::compressorpair
