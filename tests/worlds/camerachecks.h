#pragma once
// A world's camera presets checked against its scene.

#include "worlds/common/core/camera.h"
#include "worlds/common/scene/transforms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

// The point lies in front of every preset's eye and inside the picture the
// projection makes: geometry there is where the Camera Control looks.
inline void expectEveryPresetSees(const worlds::CameraWorld &cameras, const worlds::Vec4 &point,
                                  const worlds::Mat4 &projection)
{
    for (const worlds::CameraPreset &preset : cameras.presets) {
        worlds::CameraState camera;
        camera.eye = preset.eye;
        camera.lookAt = preset.lookAt;
        const worlds::Vec4 clip = worlds::transform(point, worlds::cameraView(camera) * projection);
        ASSERT_GT(clip[3], 0) << preset.view;
        EXPECT_LT(std::abs(clip[0] / clip[3]), 1.0f) << preset.view;
        EXPECT_LT(std::abs(clip[1] / clip[3]), 1.0f) << preset.view;
        EXPECT_GT(clip[2] / clip[3], 0.0f) << preset.view;
        EXPECT_LT(clip[2] / clip[3], 1.0f) << preset.view;
    }
}

} // namespace testsupport
