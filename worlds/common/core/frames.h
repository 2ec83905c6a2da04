#pragma once
// The scene's frame matrices as the per-frame steps change them: row-vector
// 4 x 4 matrices (a point is a row, multiplied on the left), so a change
// folded in as R x M acts in the frame's own space before its transform.

#include <array>
#include <vector>

namespace worlds {

struct Mat4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    bool operator==(const Mat4 &) const = default;
};

Mat4 operator*(const Mat4 &a, const Mat4 &b);
Mat4 rotationX(float radians);
Mat4 rotationY(float radians);
Mat4 rotationZ(float radians);

// The frames of a scene by their number in the frame walk (1 for the root);
// index 0 is unused.
using WalkFrames = std::vector<Mat4>;

} // namespace worlds
