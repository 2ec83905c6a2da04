#pragma once
// The compressor pair world without its windows: the shell's words and
// poll, the plant, the Teach Pendant's buttons, selector and arrows, the
// LCD's digits, the data log and the compressors' animation state. The
// windows route clicks here and draw what it holds.

#include "worlds/compressorpair/model/compressorpairmodel.h"
#include "worlds/compressorpair/model/pendantlayout.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/datalog.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/pushbuttons.h"
#include "worlds/common/core/worldshell.h"

#include <QObject>
#include <QString>

#include <array>

namespace worlds::compressorpair {

// "compressorpair", bit 3 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &compressorPairSpec();

// VarnholtI1 at start: STOP not pressed, the selector at A.
inline constexpr std::int32_t kStartInputs = (1 << kStopBit) | (1 << kSelectorABit);

class CompressorPairWorld : public QObject {
    Q_OBJECT
public:
    // dataFolder: where the log goes when no project is open. The start
    // inputs are written at once.
    explicit CompressorPairWorld(QString dataFolder, std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    CompressorPairModel &model() { return m_model; }
    const CompressorPairModel &model() const { return m_model; }
    CompressorPairAnimation &animation() { return m_animation; }
    CameraControl &camera() { return m_camera; }
    ArrowRepeat &repeat() { return m_repeat; }
    const QString &logPath() const { return m_log.path(); }
    int logCounter() const { return m_log.counter(); }
    // The LCD's places as the last poll split them (0 0 0 0 before it).
    const std::array<int, 4> &lcd() const { return m_lcd; }

    void pressStart();
    void pressStop();
    // The selector turned to A, B or C: its I1 bit (4, 5 or 6).
    void turnSelector(int bit);
    void pressArrow(Arrow arrow);

signals:
    // A poll ran: the pendant shows the new values.
    void polled();

private:
    void onPoll();

    WorldShell m_shell;
    CompressorPairModel m_model;
    CompressorPairAnimation m_animation;
    CameraControl m_camera;
    ArrowRepeat m_repeat;
    StartStopButtons m_buttons;
    DataLog m_log;
    std::array<int, 4> m_lcd{};
};

} // namespace worlds::compressorpair
