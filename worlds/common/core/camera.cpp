/*
 * Turns presses and mouse events on the panel into an eye and a look-at point. A view press copies
 * a preset whole, while drag, wheel and release go through setKnob, which clamps the knob before
 * the world's formula moves the eye. The last x and the grab offset in the state tie the steps of
 * a drag together.
 */
#include "worlds/common/core/camera.h"

#include <algorithm>

namespace worlds {

// The world is held by reference, so it must outlive the control.
CameraControl::CameraControl(const CameraWorld &world) : m_world(world)
{
    for (const CameraPreset &p : world.presets)
        if (p.view == world.startView) {
            m_state.eye = p.eye;
            m_state.lookAt = p.lookAt;
            m_state.view = p.view;
            m_state.slider = m_state.sliderLastX = p.knob;
        }
}

void CameraControl::pressView(char view)
{
    for (const CameraPreset &p : m_world.presets)
        if (p.view == view) {
            m_state.eye = p.eye;
            m_state.lookAt = p.lookAt;
            m_state.view = view;
            m_state.slider = m_state.sliderLastX = p.knob;
        }
}

bool CameraControl::onTrack(int x, int y)
{
    return x >= kTrackLeft && x <= kTrackRight && y >= kTrackTop && y <= kTrackBottom;
}

void CameraControl::mouseDown(int x, int y)
{
    if (y >= 126 && y <= 149 && x >= m_state.slider && x <= m_state.slider + kKnobWidth) {
        m_state.sliderLastX = x;
        m_state.sliderGrab = x - m_state.slider;
        m_state.dragging = true;
    }
}

void CameraControl::setKnob(int x)
{
    m_state.slider = std::clamp(x, kKnobMin, kKnobMax);
    m_world.applySlider(m_state);
}

bool CameraControl::mouseMove(int x, int y)
{
    if (!m_state.dragging)
        return false;
    int to = m_state.slider;
    if (onTrack(x, y)) {
        // The last x follows the mouse even while the knob is clamped: with the knob at 86, a move
        // from 90 to 100 leaves it there, and going back to 95 puts it at 81.
        to += x - m_state.sliderLastX;
        m_state.sliderLastX = x;
    }
    setKnob(to);
    return true;
}

void CameraControl::wheel(int delta)
{
    if (delta != 0)
        setKnob(m_state.slider + (delta > 0 ? 1 : -1));
}

void CameraControl::mouseUp(int x, int y)
{
    if (!onTrack(x, y))
        return;
    m_state.dragging = false;
    setKnob(x - m_state.sliderGrab);
}

namespace {

void compressorSlider(CameraState &s)
{
    const int k = s.slider;
    switch (s.view) {
    // Knob 57 gives 570 - 630 = -60, the preset's eye z, so the view does not jump at the first
    // step; preset and constant must change together.
    case 'b': s.eye.z = float(10 * k - 630); break;
    case 'c':
        s.eye.z = float(2 * k + 26);
        s.eye.y = (200.0f - s.eye.z) * 3.0f - 80.0f;
        break;
    case 'l': s.eye.x = float(10 * k - 880); break;
    case 'r': s.eye.x = float(880 - 10 * k); break;
    case 't': s.eye.z = float(1120 - 10 * k); break;
    default: break;
    }
}

} // namespace

const CameraWorld &compressorCamera()
{
    static const CameraWorld world{
        {{
            {'c', {-18, 120, 140}, {-18, -80, 200}, 57},
            {'t', {40, -100, 550}, {40, -100, 0}, 57},
            {'b', {-30, -100, -60}, {-30, -100, 500}, 57},
            {'l', {-310, -80, 160}, {0, -80, 260}, 57},
            {'r', {310, -80, 160}, {0, -80, 220}, 57},
        }},
        'b',
        &compressorSlider,
    };
    return world;
}

} // namespace worlds
