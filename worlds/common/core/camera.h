#pragma once
// The Camera Control's state and mechanics: five view buttons, each putting
// the eye and the look-at point to a preset, and a slider whose knob (x 27
// to 86 on the panel) moves the eye. The mechanics are the same in every
// world; the presets and the slider's formula are the world's.

#include <array>
#include <optional>

namespace worlds {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3 &) const = default;
};

struct CameraState {
    Vec3 eye;
    Vec3 lookAt;
    char view = 't'; // 't' top, 'b' bottom, 'l' left, 'r' right, 'c' centre
    int slider = 27; // the knob's x on the panel
    int sliderLastX = 27;
    int sliderGrab = 0;
    bool dragging = false;
};

struct CameraPreset {
    char view;
    Vec3 eye;
    Vec3 lookAt;
    int knob;
};

struct CameraWorld {
    std::array<CameraPreset, 5> presets;
    char startView;
    // Moves the eye (and look-at) for the knob position in state.
    void (*applySlider)(CameraState &state);
};

class CameraControl {
public:
    static constexpr int kKnobMin = 27;
    static constexpr int kKnobMax = 86;
    static constexpr int kKnobWidth = 10;
    // The slider track, in panel pixels (right and bottom inclusive).
    static constexpr int kTrackLeft = 20, kTrackRight = 105, kTrackTop = 126, kTrackBottom = 148;

    explicit CameraControl(const CameraWorld &world);

    const CameraState &state() const { return m_state; }
    // A world that moves the camera itself (a view riding on a moving part,
    // or a start view that is no button's preset) puts the whole state.
    void setState(const CameraState &state) { m_state = state; }

    // A view button: the preset's eye, look-at, letter and knob.
    void pressView(char view);
    // Mouse down on the panel at (x, y): grabs the knob when on it.
    void mouseDown(int x, int y);
    // A drag step; moves the knob only while the mouse is on the track.
    // True when the camera changed.
    bool mouseMove(int x, int y);
    // One wheel notch (delta's sign), moving the knob one pixel.
    void wheel(int delta);
    // Mouse up at (x, y): on the track, the knob jumps to the point less
    // the last grab offset.
    void mouseUp(int x, int y);
    // A world that moves the eye itself (a camera riding with a moving part).
    void moveEye(Vec3 eye) { m_state.eye = eye; }
    // Any button release elsewhere, or focus lost: the drag ends.
    void endDrag() { m_state.dragging = false; }

    static bool onTrack(int x, int y);

private:
    void setKnob(int x);

    const CameraWorld &m_world;
    CameraState m_state;
};

// The presets and slider of the compressor worlds.
const CameraWorld &compressorCamera();

} // namespace worlds
