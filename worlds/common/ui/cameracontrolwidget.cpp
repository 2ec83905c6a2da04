/*
 * Draws the camera panel and passes mouse input on it to a CameraControl. Positions go to the
 * control in widget pixels; presses on one of the five view buttons also go to it as a letter,
 * found by viewAt. The handlers change the control first, then emit cameraChanged and ask for a
 * repaint, and paintEvent reads the chosen view and the slider back from the control's state. The
 * outline and button shapes used for drawing also serve as the window mask and the hit areas.
 */
#include "worlds/common/ui/cameracontrolwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

namespace worlds {

namespace {

QPolygon polygon(std::initializer_list<QPoint> points) { return QPolygon(QList<QPoint>(points)); }

// The panel's outline: a dome over a rectangle with cut lower corners.
QPolygon outline()
{
    // Built on the first call and kept, as each repaint asks for it again.
    static const QPolygon shape = polygon({
        {0, 49}, {1, 44}, {2, 41}, {3, 39}, {4, 37}, {5, 35}, {6, 33}, {7, 32}, {8, 30}, {9, 28}, {10, 27},
        {11, 25}, {12, 24}, {13, 22}, {14, 21}, {15, 20}, {16, 19}, {17, 18}, {18, 17}, {19, 16}, {20, 15},
        {21, 14}, {22, 13}, {23, 12}, {24, 12}, {25, 11}, {26, 10}, {27, 10}, {28, 9}, {29, 8}, {30, 8},
        {31, 7}, {32, 7}, {33, 6}, {34, 5}, {35, 5}, {36, 4}, {37, 4}, {38, 3}, {39, 3}, {40, 2}, {41, 2},
        {42, 2}, {43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 0}, {74, 0}, {75, 1}, {76, 1}, {77, 1}, {78, 1},
        {79, 2}, {80, 2}, {81, 2}, {82, 3}, {83, 3}, {84, 4}, {85, 4}, {86, 5}, {87, 5}, {88, 6}, {89, 7},
        {90, 7}, {91, 8}, {92, 8}, {93, 9}, {94, 10}, {95, 10}, {96, 11}, {97, 12}, {98, 12}, {99, 13},
        {100, 14}, {101, 15}, {102, 16}, {103, 17}, {104, 18}, {105, 19}, {106, 20}, {107, 21}, {108, 22},
        {109, 24}, {110, 25}, {111, 27}, {112, 28}, {113, 30}, {114, 32}, {115, 33}, {116, 36}, {117, 38},
        {118, 41}, {119, 44}, {120, 49}, {120, 161}, {116, 165}, {4, 165}, {0, 161}});
    return shape;
}

struct ViewButton {
    char view;
    QPolygon shape;
};

// The four arrows round the centre button, each with the letter that pressView receives and that
// is compared with the state's view when drawing. Changing a polygon moves both the picture and
// the area that reacts.
const std::array<ViewButton, 4> &arrowButtons()
{
    static const std::array<ViewButton, 4> buttons{{
        {'t', polygon({{27, 23}, {43, 13}, {60, 10}, {78, 13}, {94, 23}, {77, 41}, {60, 36}, {44, 41}})},
        {'b', polygon({{43, 78}, {60, 85}, {77, 78}, {94, 95}, {79, 106}, {60, 109}, {42, 106}, {26, 95}})},
        {'l', polygon({{24, 25}, {42, 43}, {36, 59}, {42, 76}, {24, 94}, {14, 77}, {11, 59}, {14, 41}})},
        {'r', polygon({{96, 25}, {107, 41}, {110, 59}, {107, 77}, {96, 93}, {78, 76}, {84, 59}, {78, 43}})},
    }};
    return buttons;
}

const QRect kCentre(39, 38, 43, 43);

} // namespace

CameraControlWidget::CameraControlWidget(CameraControl &camera, ClickSound &click, QWidget *parent)
    : QWidget(parent), m_camera(camera), m_click(click)
{
    setFixedSize(kWidth, kHeight);
    // Cuts the widget to the outline, so the corners outside the dome are neither shown nor take
    // the mouse.
    setMask(QRegion(outline()));
    // A click gives the panel the focus, so that losing it later can end a drag in focusOutEvent.
    setFocusPolicy(Qt::ClickFocus);
}

// Gives the letter of the button under p, or 0 between the buttons, which mousePressEvent takes as
// no button. The centre is tested as an ellipse, so the corners of kCentre do not count.
char CameraControlWidget::viewAt(QPoint p)
{
    if (QRegion(kCentre, QRegion::Ellipse).contains(p))
        return 'c';
    for (const ViewButton &b : arrowButtons())
        if (b.shape.containsPoint(p, Qt::WindingFill))
            return b.view;
    return 0;
}

void CameraControlWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(90, 90, 90));
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(150, 152, 156));
    p.drawPolygon(outline());

    const char view = m_camera.state().view;
    // The button of the current view is yellow, the others grey.
    auto buttonBrush = [view](char v) { return v == view ? QColor(235, 200, 60) : QColor(200, 202, 206); };
    for (const ViewButton &b : arrowButtons()) {
        p.setBrush(buttonBrush(b.view));
        p.drawPolygon(b.shape);
    }
    p.setBrush(buttonBrush('c'));
    p.drawEllipse(kCentre);
    // The eye on the centre button.
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(47, 52, 27, 15));
    p.setBrush(QColor(40, 60, 110));
    // Drawn after the white oval so that it lies on top as the iris.
    p.drawEllipse(QRect(55, 54, 11, 11));

    // The zoom slider: the track between its magnifiers, and the knob.
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRect(27, 135, 69, 6), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(6, 131, 9, 9));
    p.drawEllipse(QRect(104, 129, 12, 12));
    p.setBrush(QColor(220, 220, 224));
    // The state's slider value is used directly as the knob's left edge in pixels; a value of 50
    // covers x from 50 to 59.
    p.drawRect(QRect(m_camera.state().slider, 126, 10, 23));
}

void CameraControlWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The control hears of every left press, on a button or not, before the view buttons are
    // looked at. The click sound and cameraChanged follow only when a view button was hit.
    m_camera.mouseDown(at.x(), at.y());
    if (const char view = viewAt(at)) {
        m_camera.pressView(view);
        m_click.play();
        emit cameraChanged();
    }
    update();
}

void CameraControlWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Signals and repaints only when the control reports true, so other mouse movement costs no
    // redraw.
    if (m_camera.mouseMove(at.x(), at.y())) {
        emit cameraChanged();
        update();
    }
}

void CameraControlWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The control gets the final position before the drag is ended. cameraChanged follows whether
    // or not the camera moved, so receivers must cope with an unchanged one.
    m_camera.mouseUp(at.x(), at.y());
    m_camera.endDrag();
    emit cameraChanged();
    update();
}

void CameraControlWidget::wheelEvent(QWheelEvent *event)
{
    // Qt gives the turn in eighths of a degree, so a usual wheel notch of 15 degrees arrives as
    // 120 or -120.
    m_camera.wheel(event->angleDelta().y());
    emit cameraChanged();
    update();
}

// Ends a drag when the focus goes elsewhere, since the release that would normally end it may then
// not reach this widget.
void CameraControlWidget::focusOutEvent(QFocusEvent *) { m_camera.endDrag(); }

} // namespace worlds
