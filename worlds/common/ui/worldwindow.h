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

#include <QList>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace worlds {

class WorldWindow : public QWidget {
    Q_OBJECT
public:
    // click sounds the Camera Control's view buttons; the pendant has its own.
    WorldWindow(WorldShell &shell, CameraControl &camera, ClickSound &click, QWidget *pendant,
                QWidget *parent = nullptr);

    // The start size: a third of the screen's width plus room for the two
    // panels, and at most the lower half of its height, frame included, so
    // the first rungs of a maximised simulator stay in view, whole, above it.
    static QSize startSize(QSize screen);
    // Where the window's frame starts: in the bottom-right corner of the
    // screen's free area, so a world over a maximised simulator leaves its
    // menus, toolbar and controller status panel (the mode selector) clear,
    // and kLadderScrollBarRoom short of the right edge, where the ladder's
    // vertical scroll bar stands. frame: the room the desktop's border and
    // caption take around the client area. A window taller or wider than
    // the area starts at its top or left edge.
    static QPoint startPlace(const QRect &available, QSize client, const QMargins &frame);
    // That room guessed generously: the desktop frames the window only once
    // it shows, and a frame larger than the guess would push it off screen.
    static constexpr QMargins kFrameGuess{6, 32, 6, 6};
    // The strip along the screen's right edge left free: a maximised
    // simulator's ladder scroll bar is 17 pixels wide there.
    static constexpr int kLadderScrollBarRoom = 20;
    // Moves the window to its start place in available (before it shows,
    // with the guessed frame), and once more to the same corner as soon as
    // the desktop has framed it, so the whole frame stands in the corner.
    // keepClear: places of the screen the frame leaves free (the
    // simulator's ladder scroll bars, wherever its window stands); the
    // frame moves the shortest way off them, inside available.
    void placeInCorner(const QRect &available, const QList<QRect> &keepClear = {});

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
    // The second step of placeInCorner, once the frame is known.
    void keepInCorner();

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
    std::optional<QRect> m_corner; // the area whose corner the frame is still to meet
    QList<QRect> m_keepClear;      // what the frame leaves free there
};

} // namespace worlds
