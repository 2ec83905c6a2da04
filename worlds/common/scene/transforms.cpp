/*
 * Builds the view and projection matrices and carries box corners through them. Points are rows
 * multiplied from the left, so translations sit in the fourth row of a matrix. boxCorners leaves
 * its results undivided by w, and nearPlaneCrossings relies on that when it interpolates along the
 * edges.
 */
#include "worlds/common/scene/transforms.h"

#include <cmath>
#include <numbers>

namespace worlds {

namespace {

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normal(Vec3 v)
{
    const float length = std::sqrt(dot(v, v));
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

} // namespace

Mat4 translation(float x, float y, float z)
{
    Mat4 r;
    r.m[3] = {x, y, z, 1};
    return r;
}

Mat4 scaling(float x, float y, float z)
{
    Mat4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Mat4 lookAtLH(Vec3 eye, Vec3 at, Vec3 up)
{
    // The camera's axes: z towards the target, x across, y completing the frame. up must not run
    // along the line of sight, or x becomes zero and the view collapses.
    const Vec3 z = normal(sub(at, eye));
    const Vec3 x = normal(cross(up, z));
    const Vec3 y = cross(z, x);
    Mat4 r;
    r.m[0] = {x.x, y.x, z.x, 0};
    r.m[1] = {x.y, y.y, z.y, 0};
    r.m[2] = {x.z, y.z, z.z, 0};
    // Moves the eye to the origin, measured along the camera's own axes.
    r.m[3] = {-dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
    return r;
}

Mat4 perspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    Mat4 r;
    r.m[0] = {xScale, 0, 0, 0};
    r.m[1] = {0, yScale, 0, 0};
    // The 1 copies the view depth into w. With planes at 10 and 1010 the factor is 1.01 and the
    // shift -10.1: depth 10 gives 0, and depth 1010 gives 1010, which is 1 after the division by
    // w.
    r.m[2] = {0, 0, zFar / (zFar - zNear), 1};
    r.m[3] = {0, 0, -zNear * zFar / (zFar - zNear), 0};
    return r;
}

Mat4 cameraView(const CameraState &camera) { return lookAtLH(camera.eye, camera.lookAt); }

Mat4 sceneProjection(QSize size, float farPlane)
{
    // A view of no height gets a square aspect instead of a division by zero.
    const float aspect = size.height() > 0 ? float(size.width()) / float(size.height()) : 1.0f;
    return perspectiveFovLH(std::numbers::pi_v<float> / 4, aspect, 10, farPlane);
}

Vec4 transform(const Vec4 &v, const Mat4 &m)
{
    Vec4 r{};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            r[std::size_t(j)] += v[std::size_t(k)] * m.m[std::size_t(k)][std::size_t(j)];
    return r;
}

std::array<Vec4, 8> boxCorners(const Vec3 &lo, const Vec3 &hi, const Mat4 &m)
{
    std::array<Vec4, 8> corners;
    for (int corner = 0; corner < 8; ++corner)
        corners[std::size_t(corner)] =
            transform({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1}, m);
    return corners;
}

std::vector<Vec4> nearPlaneCrossings(const std::array<Vec4, 8> &corners)
{
    std::vector<Vec4> crossings;
    for (int a = 0; a < 8; ++a)
        for (const int axis : {1, 2, 4}) {
            // Takes each edge only from the end whose bit is clear, so the 12 edges are visited
            // once each.
            if (a & axis)
                continue;
            const Vec4 &p = corners[std::size_t(a)], &q = corners[std::size_t(a | axis)];
            if ((p[2] >= 0) == (q[2] >= 0))
                continue;
            // The depths lie on different sides of 0, so the divisor cannot be 0. Depths -2 and 6
            // give t = 0.25, a quarter of the way from p to q.
            const float t = p[2] / (p[2] - q[2]);
            crossings.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), 0, p[3] + t * (q[3] - p[3])});
        }
    return crossings;
}

} // namespace worlds
