#pragma once
// A world's scene as a tree of nodes, each with its own matrix relative to
// its parent and the parts (a mesh with a material) drawn in its space. A
// world's builder makes the tree in code and binds the numbers its model
// uses for the moving parts to nodes; every frame step then walks the tree
// in the one fixed order, lets the world change the bound nodes' matrices,
// and recomputes every node's combined matrix.

#include "worlds/common/core/frames.h"
#include "worlds/common/scene/mesh.h"

#include "shared/words.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace worlds {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

enum class Blend {
    Opaque,      // depth tested and written
    Grille,      // see-through wire: colour-weighted blend, no depth test
    Translucent, // alpha blend, depth tested but not written
    // Light added over what lies behind (an indicator beam): depth tested,
    // not written.
    Additive,
    // Colour laid over what lies behind, which shows through where the
    // colour is dark: depth tested, not written.
    Glow,
};

// A part shown only while a bit of a word the world writes or reads is set
// (whenSet) or clear: the lamps of a world.
struct Visibility {
    shared::WordId word;
    int bit = 0;
    bool whenSet = true;
    // Not 0: a rule of the world's own (a digit of a display, a state of its
    // plant), which the world's visibility function decides instead of the bit.
    int rule = 0;
};

struct Material {
    Colour diffuse{0.5f, 0.5f, 0.5f, 1};
    Colour emissive{0, 0, 0, 1};
    Blend blend = Blend::Opaque;
    QImage texture; // null: none
    std::optional<Visibility> visibility;
    // The ambient light this part is drawn with; each draw sets its own.
    Colour ambientLight{0.2f, 0.2f, 0.2f, 1};
    // Not drawn (an indicator that is off, a shape of no size).
    bool hidden = false;
    // Drawn from both sides where the scene leaves back faces out (glass
    // whose far side shows through its near one).
    bool bothSides = false;
};

struct Part {
    Mesh mesh;
    Material material;
};

struct Node {
    std::string name;
    Mat4 local;
    Mat4 combined;
    std::vector<Part> parts;
    int firstChild = -1;
    int nextSibling = -1;
    int walkNumber = 0; // the world's number for a moving part; 0 for none
};

class Scene {
public:
    // The root is node 0, made with the scene.
    Scene();

    // A new last child of parent; returns its index.
    int addNode(int parent, std::string name, const Mat4 &local = {});
    Node &node(int index) { return m_nodes[std::size_t(index)]; }
    const Node &node(int index) const { return m_nodes[std::size_t(index)]; }
    const std::vector<Node> &nodes() const { return m_nodes; }

    // Whether the back faces are left out when drawn. A world whose parts
    // are seen from inside (a building the camera stands in) draws both.
    bool cullsBackFaces() const { return m_cullBackFaces; }
    void setCullBackFaces(bool cull) { m_cullBackFaces = cull; }
    // Whether a part that the near plane cuts open within the view is drawn
    // from both sides where back faces are left out, its inner faces showing
    // through the cut (an eye close to a wall sees the wall, not past it).
    bool bothSidesWhereCut() const { return m_bothSidesWhereCut; }
    void setBothSidesWhereCut(bool both) { m_bothSidesWhereCut = both; }

    void bind(int index, int walkNumber) { node(index).walkNumber = walkNumber; }

    // The nodes in walk order: a node, then the walk from its next sibling
    // (same parent), then the walk from its first child.
    std::vector<int> walkOrder() const;
    // Empty when the bound numbers rise along the walk, else which does not:
    // a world's model counts on meeting its moving parts in that order.
    std::string checkWalkNumbers() const;

    // One frame step: update(walkNumber, local) for each bound node in walk
    // order, then every combined matrix from world (the root's parent).
    void frameStep(const Mat4 &world, const std::function<void(int walkNumber, Mat4 &local)> &update);

private:
    std::vector<Node> m_nodes;
    bool m_cullBackFaces = true;
    bool m_bothSidesWhereCut = false;
};

} // namespace worlds
