/*
 * Multiplies row-vector matrices and builds the axis rotations, each starting from the identity
 * and replacing only the two rows its turn changes.
 */
#include "worlds/common/core/frames.h"

#include <cmath>

namespace worlds {

Mat4 operator*(const Mat4 &a, const Mat4 &b)
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Mat4 rotationX(float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    Mat4 r;
    // Each row is the image of an axis: at 90 degrees y becomes (0, 0, 1), so a positive angle
    // turns y towards z.
    r.m[1] = {0, c, s, 0};
    r.m[2] = {0, -s, c, 0};
    return r;
}

Mat4 rotationY(float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    Mat4 r;
    r.m[0] = {c, 0, -s, 0};
    r.m[2] = {s, 0, c, 0};
    return r;
}

Mat4 rotationZ(float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    Mat4 r;
    r.m[0] = {c, s, 0, 0};
    r.m[1] = {-s, c, 0, 0};
    return r;
}

} // namespace worlds
