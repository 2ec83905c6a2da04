#pragma once
// The pressure-loop world without its windows: the shell's words and poll,
// the plant, the Teach Pendant's buttons and arrows, the data log and the
// compressor's animation state. The windows route clicks here and draw
// what it holds.

#include "worlds/pressureloop/model/pressureloopmodel.h"

#include "worlds/common/core/compressorworld.h"

#include <QString>

namespace worlds::pressureloop {

// "AirComp2", bit 13 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &pressureLoopSpec();

// The pendant's arrows.
enum class Arrow { FlowUp, FlowDown, MinUp, MinDown, SpanUp, SpanDown };

class PressureLoopWorld : public CompressorWorld {
    Q_OBJECT
public:
    // dataFolder: where the log goes when no project is open.
    explicit PressureLoopWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    PressureLoopModel &model() { return m_model; }
    const PressureLoopModel &model() const { return m_model; }
    CompressorAnimation &animation() { return m_animation; }

    // The panels exist for the first time: the start inputs are written.
    // Later re-creations (a resize) change no word and no state.
    void panelsCreated();

    void pressArrow(Arrow arrow);

    // The scene's per-frame step on the frames of the walk.
    void frameStep(WalkFrames &frames) { UpdateCompressorFrames(m_model, m_animation, frames); }

private:
    void onPoll();

    PressureLoopModel m_model;
    CompressorAnimation m_animation;
    bool m_startValuesWritten = false;
};

} // namespace worlds::pressureloop
