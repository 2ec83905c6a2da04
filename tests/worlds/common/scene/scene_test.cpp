/*
 * Checks the view and projection matrices, the scene graph's walk and the winding of generated
 * meshes against values worked out by hand. Points are row vectors, so in a product the left
 * matrix acts first, and the scene tests rely on this too. The walk tests share a small tree,
 * built anew for each set of bindings so that no case sees another's. The mesh test needs no
 * camera, as it compares a triangle's winding with its stored normals.
 */
#include "worlds/common/scene/mesh.h"
#include "worlds/common/scene/scene.h"
#include "worlds/common/scene/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace worlds {
namespace {

void expectNear(const Vec4 &got, const Vec4 &want, float tolerance = 1e-3f)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

TEST(Transforms, LookAtPutsTheLookedAtPointStraightAheadOnPlusZ)
{
    struct Case {
        const char *view;
        Vec3 eye, at;
        Vec4 point, seen; // a world point and where the view puts it
    };
    // The view subtracts the eye, then measures along its own axes: in the second case (-20, -90,
    // 40) minus (-30, -100, -60) is (10, 10, 100), unchanged because that view looks along +z. In
    // the last case the point lies 200 below and 60 beyond the eye, so its depth is the length of
    // that offset, about 208.8.
    const Case cases[] = {
        // The compressor worlds' start view, and their top view from behind.
        {"bottom", {-30, -100, -60}, {-30, -100, 500}, {-30, -100, 500, 1}, {0, 0, 560, 1}},
        {"bottom, a point up and right", {-30, -100, -60}, {-30, -100, 500}, {-20, -90, 40, 1}, {10, 10, 100, 1}},
        // Looking along -z, world +x is to the viewer's left.
        {"top", {40, -100, 550}, {40, -100, 0}, {50, -100, 450, 1}, {-10, 0, 100, 1}},
        {"centre, from above", {-18, 120, 140}, {-18, -80, 200}, {-18, -80, 200, 1}, {0, 0, std::sqrt(200.f * 200 + 60 * 60), 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        expectNear(transform(c.point, lookAtLH(c.eye, c.at)), c.seen);
    }
}

TEST(Transforms, PerspectiveMapsNearAndFarToDepthZeroAndOne)
{
    const Mat4 p = perspectiveFovLH(std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 10, 3000);
    EXPECT_NEAR(p.m[1][1], 2.414214f, 1e-5f); // 1 / tan(pi / 8)
    EXPECT_NEAR(p.m[0][0], 2.414214f * 0.75f, 1e-5f);
    EXPECT_NEAR(p.m[2][2], 3000.0f / 2990.0f, 1e-6f);
    EXPECT_NEAR(p.m[3][2], -30000.0f / 2990.0f, 1e-4f);
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);
    // Before the division, depth is (3000 z - 30000) / 2990. That is 0 at z = 10 and 3000 at z =
    // 3000, where w, a copy of z, is 3000 too and the quotient is 1.
    const Vec4 nearPoint = transform({0, 0, 10, 1}, p);
    const Vec4 farPoint = transform({0, 0, 3000, 1}, p);
    EXPECT_NEAR(nearPoint[2] / nearPoint[3], 0.0f, 1e-6f);
    EXPECT_NEAR(farPoint[2] / farPoint[3], 1.0f, 1e-6f);
    // The top edge of the field of view at distance 100 lands on y = 1.
    const Vec4 top = transform({0, 100 * std::tan(std::numbers::pi_v<float> / 8), 100, 1}, p);
    EXPECT_NEAR(top[1] / top[3], 1.0f, 1e-5f);
}

// Root { a { a1, a2 }, b { b1 } }: a node, then its later siblings' walks,
// then its own children.
struct Tree {
    Scene scene;
    int a, b, a1, a2, b1;
    Tree()
    {
        a = scene.addNode(0, "a", translation(10, 0, 0));
        b = scene.addNode(0, "b");
        a1 = scene.addNode(a, "a1", translation(0, 5, 0));
        a2 = scene.addNode(a, "a2");
        b1 = scene.addNode(b, "b1");
    }
};

TEST(SceneWalk, SiblingsComeBeforeChildren)
{
    Tree t;
    EXPECT_EQ(t.scene.walkOrder(), (std::vector<int>{0, t.a, t.b, t.b1, t.a1, t.a2}));
}

TEST(SceneWalk, BoundNumbersMustRiseAlongTheWalk)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> bindings; // node, number
        bool ok;
    };
    Tree t;
    // The walk is root, a, b, b1, a1, a2, so b bound to 8 and a1 to 6 reads 8 and then 6, which
    // falls. The rise must be strict, and unbound nodes are passed over.
    const Case cases[] = {
        {"in walk order", {{t.a, 4}, {t.b1, 5}, {t.a2, 183}}, true},
        {"a child bound below its parent's later sibling", {{t.b, 8}, {t.a1, 6}}, false},
        {"the same number twice", {{t.a, 5}, {t.b, 5}}, false},
        {"nothing bound", {}, true},
    };
    for (const Case &c : cases) {
        // The handles come from t but are used on this tree, which works because each Tree adds
        // the same nodes in the same order.
        Tree fresh;
        for (const auto &[node, number] : c.bindings)
            fresh.scene.bind(node, number);
        EXPECT_EQ(fresh.scene.checkWalkNumbers().empty(), c.ok) << c.what << ": " << fresh.scene.checkWalkNumbers();
    }
}

TEST(SceneWalk, AFrameStepUpdatesBoundNodesInWalkOrderThenCombinesDownTheTree)
{
    Tree t;
    t.scene.bind(t.b1, 2);
    t.scene.bind(t.a1, 7);
    std::vector<int> seen;
    // The callback gets the bound number, not the node handle, and changes the local matrix before
    // the matrices are combined, so the change shows in the same step. The move stands on the left
    // and acts first: y becomes 1 + 5 = 6, then a adds 10 in x and the world 100 in z.
    t.scene.frameStep(translation(0, 0, 100), [&](int n, Mat4 &local) {
        seen.push_back(n);
        if (n == 7)
            local = translation(0, 1, 0) * local;
    });
    EXPECT_EQ(seen, (std::vector<int>{2, 7}));
    // a1: its own (moved) matrix, then a's, then the world's.
    expectNear(transform({0, 0, 0, 1}, t.scene.node(t.a1).combined), {10, 6, 100, 1});
    expectNear(transform({0, 0, 0, 1}, t.scene.node(t.b1).combined), {0, 0, 100, 1});
}

// Every triangle winds clockwise seen from the side its normals face, so
// culling the back faces never removes a face the camera looks at.
TEST(Meshes, EveryTriangleFacesItsNormals)
{
    struct Case {
        const char *what;
        Mesh mesh;
    };
    const Case cases[] = {
        {"box", box({10, 20, 30})},
        {"cylinder", cylinder(5, 12)},
        {"sphere", sphere(7)},
        {"tube along x", tube({0, 0, 0}, {40, 0, 0}, 3)},
        {"tube on a slant", tube({0, 0, 0}, {10, 20, -5}, 3)},
        {"extruded square", extrusion({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, 5)},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(c.mesh.indices.empty()) << c.what;
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u) << c.what;
        int wrong = 0;
        for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            const Vertex &a = c.mesh.vertices[c.mesh.indices[i]];
            const Vertex &b = c.mesh.vertices[c.mesh.indices[i + 1]];
            const Vertex &d = c.mesh.vertices[c.mesh.indices[i + 2]];
            const Vec3 e1{b.position.x - a.position.x, b.position.y - a.position.y, b.position.z - a.position.z};
            const Vec3 e2{d.position.x - a.position.x, d.position.y - a.position.y, d.position.z - a.position.z};
            // In these left-handed axes the cross product points to the side from which the
            // corners run clockwise: (0, 0, 0), (0, 1, 0), (1, 0, 0) gives (0, 0, -1), toward a
            // viewer looking along +z.
            const Vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
            const float area = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // The length of n is twice the triangle's area. Near zero it has no direction to
            // compare, and the check below would count the triangle as wrong.
            if (area < 1e-6f)
                continue; // a sliver at a pole
            const Vec3 normal{a.normal.x + b.normal.x + d.normal.x, a.normal.y + b.normal.y + d.normal.y,
                              a.normal.z + b.normal.z + d.normal.z};
            if (n.x * normal.x + n.y * normal.y + n.z * normal.z <= 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

} // namespace
} // namespace worlds
