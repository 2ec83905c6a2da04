#pragma once
// The world window: the scene's view over a plain backdrop, the Teach
// Pendant in its bottom-left corner and the Camera Control in its
// bottom-right. The panels appear a moment after the window, are kept in
// their corners on every resize and never re-made, so a resize itself
// changes no word and no state; a world that answers a resize (AirComp2
// lets a held START go) is told of it through its pendant. Closing the
// window is the user's way out.

#include "worlds/common/core/worldshell.h"
#include "worlds/common/ui/cameracontrolwidget.h"

#include "platform/clock/ticktimer.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;

namespace worlds {

class WorldWindow : public QWidget {
    Q_OBJECT
public:
    // click sounds the Camera Control's view buttons; the pendant has its own.
    WorldWindow(WorldShell &shell, CameraControl &camera, ClickSound &click, QWidget *pendant,
                QWidget *parent = nullptr);

    // The desktop's frame as the start size counts it: the width of the
    // sizing border on each side and the height of the caption, guessed
    // before the window shows (the desktop frames it only then).
    static constexpr int kFrameSide = 6;
    static constexpr int kCaptionHeight = 26;
    // The start size of the client area, on a screen whose free area
    // (what a maximised window fills, frame included) is available: a
    // third of that area's width plus both borders and 200 pixels, a third
    // of its height under the caption plus the caption and 200 pixels.
    static QSize startSize(QSize available);
    // Moves the window's frame to the top-left corner of available.
    void placeAtStart(const QRect &available);

    // The scene's view behind the panels, filling the window. Without it,
    // or once it is hidden (no drawing on this machine), the plain
    // backdrop shows.
    void setSceneView(QWidget *view);

    CameraControlWidget &cameraWidget() { return m_camera; }
    QWidget &pendant() { return *m_pendant; }

    // Called once, when the panels first show.
    std::function<void()> onPanelsShown;

    // What the window says across its top for a while when the desktop's
    // minimise brought it straight back.
    static constexpr char kNotMinimised[] =
        "This world is not minimised: the desktop would minimise the simulator with it, and nothing would bring "
        "them back. Drag the window's border to make it smaller, or its title to move it.";
    static constexpr int kNoticeMs = 8000;
    // The notice shown now; empty when none.
    QString notice() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A minimised world takes the simulator that owns it with it on the
    // desktop: both are shown again, and the student told why.
    void comeBack();
    void placePanels();
    void showPanels();

    WorldShell &m_shell;
    CameraControl &m_cameraControl;
    QWidget *m_pendant;
    QWidget *m_sceneView = nullptr;
    QLabel *m_notice = nullptr; // the words that could not be opened; owned by the window
    QLabel *m_minimiseNotice = nullptr; // why a minimise came straight back; owned by the window
    CameraControlWidget m_camera;
    platform::TickTimer m_panelsTimer;
    platform::TickTimer m_minimiseNoticeTimer;
    bool m_panelsShown = false;
};

} // namespace worlds
