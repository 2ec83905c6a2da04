#pragma once
// The Camera Control panel: a dome with four view arrows around a centre
// eye button and a zoom slider below, drawn by hand. It routes the mouse
// to the CameraControl and draws its state.

#include "worlds/common/core/camera.h"
#include "worlds/common/ui/clicksound.h"

#include <QPolygon>
#include <QWidget>

namespace worlds {

class CameraControlWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 121;
    static constexpr int kHeight = 166;

    CameraControlWidget(CameraControl &camera, ClickSound &click, QWidget *parent = nullptr);

    // The view button under (x, y), or 0.
    static char viewAt(QPoint p);

signals:
    void cameraChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    CameraControl &m_camera;
    ClickSound &m_click;
};

} // namespace worlds
