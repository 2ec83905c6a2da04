#pragma once
// The batch tank world without its windows: the shell's words and poll,
// the plant, the batch step and its timers, the Teach Pendant's buttons,
// thumbwheel and mode selector, and the data log. The windows route clicks
// here and draw what it holds.

#include "worlds/tankheat/model/batchtank.h"
#include "worlds/tankheat/model/tankcamera.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldshell.h"

#include "platform/clock/ticktimer.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <array>

namespace worlds::tankheat {

// "Batch2", bit 12 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &tankHeatSpec();

// How far the mixer turns about its axis per fixed frame step while its
// motor runs (radians), at the window's start size.
inline constexpr float kMixerStartStep = 0.018f;
// The mixer's turn per step in a view of size against the window's start
// size: the start turn times the square root of the ratio of the areas
// (whole pixels multiplied, divided as floating point), so the mixer turns
// faster in a larger window.
float mixerAngleStep(QSize start, QSize size);

// Where the liquid surface is for each stream, in the streams' own space:
// the scene's falling liquid comes to rest on it. Moved by the poll while
// that inlet flows.
struct StreamPlanes {
    static constexpr float kBelowLevel = 295.0f;
    float blue = -kBelowLevel;
    float yellow = -kBelowLevel;
};

// Where a batch's log goes: beside the project VarnholtName names by its
// full path, in dataFolder as "SaveVars.012" without a name, and for any
// other name in dataFolder under the name's leading run of letters, digits,
// "_ ( ) -" and blanks + ".012" ("Lab.V5X" gives "Lab.012", "../x" ".012").
// Empty only without a data folder and no project path.
[[nodiscard]] QString tankHeatLogPath(const QString &projectName, const QString &dataFolder);

class TankHeatWorld : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtonHoldMs = 3000;
    static constexpr int kBatchStartDelayMs = 2750;
    static constexpr int kStepMs = 100;
    static constexpr int kPulseMs = 900;
    static constexpr int kEmptyPulseMs = 400;

    // dataFolder: where the log goes when no project is open.
    explicit TankHeatWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    const BatchTank &tank() const { return m_tank; }
    BatchTank &tank() { return m_tank; }
    const StreamPlanes &streamPlanes() const { return m_planes; }
    CameraControl &camera() { return m_camera; }
    const QString &logPath() const { return m_logPath; }
    int logTime() const { return m_logTime; }
    bool isStepping() const { return m_stepTimer.isActive(); }

    // The start inputs (Stop closed, mode A, no value, no readings), then
    // the poll.
    void start();

    // The pendant.
    void pressStart();
    void pressStop();
    void pressEnter();
    void selectMode(int mode); // 0 A, 1 B, 2 C
    void thumbwheelUp(int digit);   // 0 thousands .. 3 units
    void thumbwheelDown(int digit);
    const std::array<std::uint32_t, 4> &thumbwheelDigits() const { return m_thumbwheel; }
    // The digits as four BCD nibbles, units lowest.
    std::uint32_t thumbwheelValue() const;
    // The mixer's turn per fixed frame step now: kMixerStartStep until
    // the view's size changes, then mixerAngleStep of the new size. A size
    // of no area (a view not laid out yet) leaves it as it was.
    float mixerStep() const { return m_mixerStep; }
    void viewResized(QSize start, QSize size);

    // VarnholtO6's four digits as the last poll read it.
    const std::array<std::int32_t, 4> &displayDigits() const { return m_displayDigits; }
    // The mode selector's position from VarnholtI1 (0 A, 1 B, 2 C), or -1.
    int mode();

signals:
    // A poll ran: the pendant shows the new values.
    void polled();
    // A batch step ran: the liquid column follows the level.
    void stepped();

private:
    void onPoll();
    void onBatchStart();
    void onStep();
    void resetDataLog();
    void appendDataLogLine();
    void setPulse(int bit, platform::TickTimer &release, int ms);
    void setI1Bits(std::uint32_t mask, bool on);

    QString m_dataFolder;
    WorldShell m_shell;
    BatchTank m_tank;
    TankOutputs m_outputs;
    StreamPlanes m_planes;
    CameraControl m_camera;
    std::array<std::int32_t, 4> m_displayDigits{};
    std::array<std::uint32_t, 4> m_thumbwheel{};

    // Each release exists once; a new pulse restarts its timer.
    platform::TickTimer m_releaseBlue;
    platform::TickTimer m_releaseYellow;
    platform::TickTimer m_releaseBoth;
    platform::TickTimer m_releaseDrain;
    platform::TickTimer m_batchStartTimer;
    platform::TickTimer m_stepTimer;
    ButtonHold m_start;
    ButtonHold m_stop;
    ButtonHold m_enter;

    float m_mixerStep = kMixerStartStep;
    bool m_logResetRequested = false;
    QString m_logPath;
    int m_logTime = -1;
};

} // namespace worlds::tankheat
