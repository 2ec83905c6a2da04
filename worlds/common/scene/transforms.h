#pragma once
// The camera's matrices in the scene's row-vector convention (a point is a
// row multiplied on the left, v' = v x M), left-handed with y up: the eye
// looks along +z, depth runs 0 at the near plane to 1 at the far plane.
// The worlds' camera presets and frame matrices are given in this form.

#include "worlds/common/core/camera.h"
#include "worlds/common/core/frames.h"

#include <QSize>

#include <array>
#include <vector>

namespace worlds {

using Vec4 = std::array<float, 4>;

Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);
// The view from eye towards at with up as the sky.
Mat4 lookAtLH(Vec3 eye, Vec3 at, Vec3 up = {0, 1, 0});
// Vertical field of view fovY (radians), aspect width / height.
Mat4 perspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

// The Camera Control's eye and look-at point as a view matrix.
Mat4 cameraView(const CameraState &camera);
// A world's projection for a view of size: pi/4 high, near plane 10, far
// plane farPlane (what lies beyond is not drawn).
Mat4 sceneProjection(QSize size, float farPlane);

// v x M.
Vec4 transform(const Vec4 &v, const Mat4 &m);

// The eight corners of the box lo..hi through m (bit 1 of a corner's
// number takes hi.x, bit 2 hi.y, bit 4 hi.z).
std::array<Vec4, 8> boxCorners(const Vec3 &lo, const Vec3 &hi, const Mat4 &m);
// Where the edges of a box, given by its corners through a projection,
// cross the near plane (depth 0 there; clip coordinates run straight
// along an edge).
std::vector<Vec4> nearPlaneCrossings(const std::array<Vec4, 8> &corners);

} // namespace worlds
