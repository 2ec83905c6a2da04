#include "worlds/common/scene/scene.h"

namespace worlds {

Scene::Scene() { m_nodes.push_back(Node{"root", {}, {}, {}, -1, -1, 0}); }

int Scene::addNode(int parent, std::string name, const Mat4 &local)
{
    const int index = int(m_nodes.size());
    m_nodes.push_back(Node{std::move(name), local, local, {}, -1, -1, 0});
    int *link = &node(parent).firstChild;
    while (*link >= 0)
        link = &node(*link).nextSibling;
    *link = index;
    return index;
}

std::vector<int> Scene::walkOrder() const
{
    std::vector<int> order;
    // Depth-first with an explicit stack: for a node, its sibling walk comes
    // before its children's walk, so the child is pushed first.
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        order.push_back(at);
        if (node(at).firstChild >= 0)
            stack.push_back(node(at).firstChild);
        if (node(at).nextSibling >= 0)
            stack.push_back(node(at).nextSibling);
    }
    return order;
}

std::string Scene::checkWalkNumbers() const
{
    int last = 0;
    for (int index : walkOrder()) {
        const Node &n = node(index);
        if (n.walkNumber == 0)
            continue;
        if (n.walkNumber <= last)
            return "part " + std::to_string(n.walkNumber) + " (" + n.name + ") comes after part " + std::to_string(last)
                + " in the walk";
        last = n.walkNumber;
    }
    return {};
}

void Scene::frameStep(const Mat4 &world, const std::function<void(int walkNumber, Mat4 &local)> &update)
{
    // Parents before children in walk order, so each parent's combined
    // matrix is ready when its children need it.
    std::vector<const Mat4 *> parentOf(m_nodes.size(), &world);
    for (int index : walkOrder()) {
        Node &n = node(index);
        if (n.walkNumber != 0 && update)
            update(n.walkNumber, n.local);
        n.combined = n.local * *parentOf[std::size_t(index)];
        for (int child = n.firstChild; child >= 0; child = node(child).nextSibling)
            parentOf[std::size_t(child)] = &n.combined;
    }
}

} // namespace worlds
