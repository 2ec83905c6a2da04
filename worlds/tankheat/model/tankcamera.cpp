#include "worlds/tankheat/model/tankcamera.h"

namespace worlds::tankheat {

namespace {

void tankSlider(CameraState &s)
{
    const int k = s.slider;
    switch (s.view) {
    case 'b': s.eye.x = s.lookAt.x = float(15 * (k - 27) - 420); break;
    case 'c':
        // Coming down towards the tank's floor the eye tilts to keep the
        // liquid in sight; higher up the look-at point stays where it was.
        s.eye.z = float(10 * k - 260);
        if (s.eye.z < 200)
            s.lookAt.y = -89 - s.eye.z;
        if (s.eye.z < 50)
            s.lookAt.x = -53 - s.eye.z;
        break;
    case 'l': s.eye.x = float(10 * k - 870); break;
    case 'r': s.eye.x = float(10 * (79 - k)); break;
    case 't': s.eye.z = float(10 * k - 460); break;
    default: break;
    }
}

} // namespace

const CameraWorld &tankCamera()
{
    static const CameraWorld world{
        {{
            {'c', {-103, -289, 310}, {-103, -289, 900}, 57},
            {'t', {10, 0, 110}, {10, -140, 500}, 57},
            {'b', {30, -250, 50}, {30, -200, 500}, 57},
            {'l', {-300, 0, 0}, {-100, -150, 500}, 57},
            {'r', {220, 0, 0}, {20, -170, 600}, 57},
        }},
        'b',
        &tankSlider,
    };
    return world;
}

} // namespace worlds::tankheat
