#pragma once
// The world window: the scene's view over a plain backdrop, the Teach
// Pendant in its bottom-left corner and the Camera Control in its
// bottom-right. The panels appear a moment after the window, are kept in
// their corners on every resize and never re-made, so a resize changes no
// word and no state. Closing the window is the user's way out.

#include "worlds/common/core/worldshell.h"
#include "worlds/common/ui/cameracontrolwidget.h"

#include "platform/clock/ticktimer.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace worlds {

class WorldWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelsDelayMs = 200;

    // click sounds the Camera Control's view buttons; the pendant has its own.
    WorldWindow(WorldShell &shell, CameraControl &camera, ClickSound &click, QWidget *pendant,
                QWidget *parent = nullptr);

    // The start size: a third of the screen plus room for the two panels.
    static QSize startSize(QSize screen);

    // The scene's view behind the panels, filling the window. Without it,
    // or once it is hidden (no drawing on this machine), the plain
    // backdrop shows.
    void setSceneView(QWidget *view);

    CameraControlWidget &cameraWidget() { return m_camera; }
    QWidget &pendant() { return *m_pendant; }

    // Called once, when the panels first show.
    std::function<void()> onPanelsShown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void placePanels();
    void showPanels();

    WorldShell &m_shell;
    CameraControl &m_cameraControl;
    QWidget *m_pendant;
    QWidget *m_sceneView = nullptr;
    QLabel *m_notice = nullptr; // the words that could not be opened; owned by the window
    CameraControlWidget m_camera;
    platform::TickTimer m_panelsTimer;
    bool m_panelsShown = false;
};

} // namespace worlds
