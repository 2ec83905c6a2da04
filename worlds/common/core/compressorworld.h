#pragma once
// What both compressor worlds hold alike, without their windows: the shell
// with its words and poll, the compressor camera, the pendant arrows'
// repeat, the START and STOP buttons on VarnholtI1 and the data log START
// begins afresh. Each world adds its plant, its other pendant controls and
// its poll.

#include "worlds/common/core/camera.h"
#include "worlds/common/core/datalog.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/pushbuttons.h"
#include "worlds/common/core/worldshell.h"

#include <QObject>
#include <QString>

#include <string>

namespace worlds {

class CompressorWorld : public QObject {
    Q_OBJECT
public:
    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    CameraControl &camera() { return m_camera; }
    ArrowRepeat &repeat() { return m_repeat; }
    const QString &logPath() const { return m_log.path(); }
    int logCounter() const { return m_log.counter(); }

    // START: the button's hold, and the log begun afresh under the
    // project's name. Neither button does anything after the way out.
    void pressStart();
    void pressStop();

signals:
    // A poll ran: the pendant shows the new values.
    void polled();

protected:
    // stopBit, startBit: the buttons' bits of VarnholtI1; logDigits: the
    // log file's number; dataFolder: where the log goes when no project is
    // open.
    CompressorWorld(const WorldSpec &spec, std::string wordPrefix, int stopBit, int startBit, QString logDigits,
                    QString dataFolder, QObject *parent);

    WorldShell m_shell;
    CameraControl m_camera;
    ArrowRepeat m_repeat;
    StartStopButtons m_buttons;
    DataLog m_log;
};

} // namespace worlds
