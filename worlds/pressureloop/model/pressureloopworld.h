#pragma once
// The pressure-loop world without its windows: the shell's words and poll,
// the plant, the Teach Pendant's buttons and arrows, the data log and the
// compressor's animation state. The windows route clicks here and draw
// what it holds.

#include "worlds/pressureloop/model/pressureloopmodel.h"

#include "worlds/common/core/compressorworld.h"

#include "platform/clock/ticktimer.h"

#include <QString>

namespace worlds::pressureloop {

// "AirComp2", bit 13 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &pressureLoopSpec();

// Where START puts the log for the name held in VarnholtName. A project's
// full path: beside it, as the simulator's graphs look for it. No name:
// "SaveVars.013" in worldFolder. Any other name (relative, beginning with
// a dot, with ".." in it): its leading run of letters, digits, "_", "(",
// ")", "-" and blanks + ".013" in worldFolder, ".013" when the name begins
// with another character. That run holds no separator and no dot, so a
// name written into the word by any program of the user can put the log
// nowhere but in the world's folder. Empty only without a worldFolder.
[[nodiscard]] QString pressureLoopLogPath(const QString &projectName, const QString &worldFolder);

// The pendant's arrows.
enum class Arrow { FlowUp, FlowDown, MinUp, MinDown, SpanUp, SpanDown };

class PressureLoopWorld : public CompressorWorld {
    Q_OBJECT
public:
    // dataFolder: where the log goes when no project is open.
    explicit PressureLoopWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    // How long after the window was sized the panels are made again.
    static constexpr int kPanelsDelayMs = 200;

    PressureLoopModel &model() { return m_model; }
    const PressureLoopModel &model() const { return m_model; }
    CompressorAnimation &animation() { return m_animation; }

    // The panels exist: the start inputs are written (VarnholtI1 := 1,
    // only STOP's closed contact, and VarnholtI7 := 0), so a START still
    // in its hold is let go at once. The settings and the log stay.
    void panelsCreated();
    // The window was sized: the panels are made again kPanelsDelayMs after
    // the last size change, and with them the start inputs.
    void windowResized();

    // START as the compressor worlds have it, with this world's log name.
    void pressStart();
    [[nodiscard]] const QString &logPath() const { return m_logPath; }
    [[nodiscard]] int logCounter() const { return m_logCounter; }

    void pressArrow(Arrow arrow);

    // The scene's per-frame step on the frames of the walk.
    void frameStep(WalkFrames &frames) { UpdateCompressorFrames(m_model, m_animation, frames); }

private:
    void onPoll();
    void appendLogLine(const std::vector<LogField> &fields);

    PressureLoopModel m_model;
    CompressorAnimation m_animation;
    platform::TickTimer m_panelsTimer;
    QString m_worldFolder;
    QString m_logPath;
    int m_logCounter = -1;
};

} // namespace worlds::pressureloop
