/*
 * Fills in materials for painted and wire-grille surfaces and appends meshes with their material
 * to a scene node.
 */
#include "worlds/common/scene/materials.h"

#include <QPainter>

namespace worlds {

namespace {

// Light wires on black: the black gaps add nothing in the grille blend.
QImage grilleTexture()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QPen(QColor(210, 210, 210), 2));
    // Wires at 4, 12 .. 60 leave 4 pixels at either edge, so the 8 pixel spacing also holds across
    // the seam of a repeated texture.
    for (int i = 4; i < 64; i += 8) {
        p.drawLine(i, 0, i, 63);
        p.drawLine(0, i, 63, i);
    }
    return image;
}

} // namespace

Material plainMaterial(float r, float g, float b)
{
    Material m;
    m.diffuse = {r, g, b, 1};
    return m;
}

Material grilleMaterial()
{
    Material m;
    m.diffuse = {1, 1, 1, 1};
    m.blend = Blend::Grille;
    m.texture = grilleTexture();
    return m;
}

void addPart(Scene &scene, int node, Mesh mesh, const Material &material)
{
    scene.node(node).parts.push_back(Part{std::move(mesh), material});
}

} // namespace worlds
