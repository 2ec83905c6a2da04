#pragma once
// Checks a world's scene and camera tests share: the bound nodes' local
// matrices, the presets against the scene, and a view's knob.

#include "worlds/common/core/camera.h"
#include "worlds/common/scene/scene.h"
#include "worlds/common/scene/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace testsupport {

// The local matrix of every node bound to a walk number, by that number.
[[nodiscard]] inline std::map<int, worlds::Mat4> boundLocals(const worlds::Scene &scene)
{
    std::map<int, worlds::Mat4> locals;
    for (const worlds::Node &n : scene.nodes())
        if (n.walkNumber != 0)
            locals[n.walkNumber] = n.local;
    return locals;
}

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

// The view's button pressed, then the slider off its knob and back: the
// slider's formula at the knob gives the button's own view again.
inline void expectKnobGivesBackView(worlds::CameraControl &camera, char view)
{
    camera.pressView(view);
    const worlds::CameraState preset = camera.state();
    camera.wheel(1);
    camera.wheel(-1);
    EXPECT_EQ(camera.state().eye, preset.eye) << view;
    EXPECT_EQ(camera.state().lookAt, preset.lookAt) << view;
}

} // namespace testsupport
