#pragma once
// The pressure-loop world without its windows: the shell's words and poll,
// the plant, the Teach Pendant's buttons and arrows, the data log and the
// compressor's animation state. The windows route clicks here and draw
// what it holds.

#include "worlds/pressureloop/model/pressureloopmodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/datalog.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/pushbuttons.h"
#include "worlds/common/core/worldshell.h"

#include <QObject>
#include <QString>

namespace worlds::pressureloop {

// "AirComp2", bit 13 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &pressureLoopSpec();

// The pendant's arrows.
enum class Arrow { FlowUp, FlowDown, MinUp, MinDown, SpanUp, SpanDown };

class PressureLoopWorld : public QObject {
    Q_OBJECT
public:
    // dataFolder: where the log goes when no project is open.
    explicit PressureLoopWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    PressureLoopModel &model() { return m_model; }
    const PressureLoopModel &model() const { return m_model; }
    CompressorAnimation &animation() { return m_animation; }
    CameraControl &camera() { return m_camera; }
    ArrowRepeat &repeat() { return m_repeat; }
    const QString &logPath() const { return m_log.path(); }
    int logCounter() const { return m_log.counter(); }

    // The panels exist for the first time: the start inputs are written.
    // Later re-creations (a resize) change no word and no state.
    void panelsCreated();

    void pressStart();
    void pressStop();
    void pressArrow(Arrow arrow);

    // The scene's per-frame step on the frames of the walk.
    void frameStep(WalkFrames &frames) { UpdateCompressorFrames(m_model, m_animation, frames); }

signals:
    // A poll ran: the pendant shows the new values.
    void polled();

private:
    void onPoll();

    WorldShell m_shell;
    PressureLoopModel m_model;
    CompressorAnimation m_animation;
    CameraControl m_camera;
    ArrowRepeat m_repeat;
    StartStopButtons m_buttons;
    bool m_startValuesWritten = false;
    DataLog m_log;
};

} // namespace worlds::pressureloop
