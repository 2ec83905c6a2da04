#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"


#include "platform/gfx/fonts.h"
#include "platform/gfx/surfaceview.h"
#include "platform/images/images.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace varnholt {

namespace {

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return iopanel::kLeftButton;
    case Qt::RightButton:
        return iopanel::kRightButton;
    case Qt::MiddleButton:
        return iopanel::kMiddleButton;
    default:
        return 0;
    }
}

// Thumbwheel places, index 0 the units: digit box and scroll bar.
constexpr QPoint kDigitBox[4] = {{331, 95}, {308, 97}, {283, 97}, {258, 97}};
constexpr QPoint kWheel[4] = {{347, 95}, {324, 97}, {299, 97}, {274, 97}};
constexpr QSize kDigitBoxSize{18, 32};
constexpr QSize kWheelSize{11, 30};

// Sliders of channels 0 to 3.
constexpr int kSliderLeft = 544;
constexpr int kSliderTop[4] = {86, 201, 319, 434};
constexpr QSize kSliderSize{130, 25};

// The panel's picture at the window's scale: painted scaled, its mouse
// points given back in the picture's own pixels, so the panel's hit tests
// hold at every size.
class ScaledPicture : public platform::SurfaceView {
public:
    using SurfaceView::SurfaceView;
    void setScale(double scale)
    {
        m_scale = scale;
        viewport()->update();
    }
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_scale == 1.0) {
            SurfaceView::paintEvent(event);
            return;
        }
        QPainter p(viewport());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        if (!surface())
            return;
        p.scale(m_scale, m_scale);
        surface()->render(p, QRect(QPoint(0, 0), surface()->size()));
    }
    void mousePressEvent(QMouseEvent *e) override { emit mousePressed(e->button(), e->modifiers(), onPicture(e)); }
    void mouseReleaseEvent(QMouseEvent *e) override { emit mouseReleased(e->button(), e->modifiers(), onPicture(e)); }
    void mouseMoveEvent(QMouseEvent *e) override { emit mouseMoved(e->buttons(), e->modifiers(), onPicture(e)); }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        emit doubleClicked(e->button(), e->modifiers(), onPicture(e));
    }

private:
    QPoint onPicture(const QMouseEvent *e) const { return (e->position() / m_scale).toPoint(); }

    double m_scale = 1.0;
};

// The scroll bar runs 0 at the top to 9 at the bottom; the digit is its
// mirror, so the upper arrow raises the digit.
int wheelValue(int digit)
{
    return 9 - digit;
}

} // namespace

// A window the main window owns, so it stays above it: a click on the mode
// selector or the ladder no longer sends the panel behind, out of sight.
// It asks the desktop for no minimise button: the desktop minimises an
// owned window with its owner, and the simulator would be gone from the
// screen with nothing there to bring it back (a desktop that shows the
// button anyway gets both straight back, and the student the reason). It is
// resized instead, the picture and its controls scaled with it, and first
// opens at the panel's own size in the middle of the screen. The close box
// hides it and clears I/O Rack's check mark; world 1 stays selected.
IOPanelWindow::IOPanelWindow(IOPanel &panel, QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
    , m_panel(panel)
    , m_picIO(new ScaledPicture(this))
{
    setObjectName(QStringLiteral("frmIO"));
    setWindowTitle(QStringLiteral("I/O Interface"));
    setWindowIcon(QIcon(QPixmap::fromImage(platform::images::picture(QStringLiteral("IOICON")))));
    setMinimumSize(kWindowSize / 2);
    resize(kWindowSize);
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_picIO->setObjectName(QStringLiteral("picIO"));
    m_picIO->setFrameShape(QFrame::NoFrame);
    m_picIO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setSurface(&panel.surface());
    place(m_picIO, QRect(QPoint(0, 0), IOPanel::kPictureSize));
    // A change anywhere repaints the whole small picture: its places on the
    // window follow the scale.
    connect(&panel.surface(), &platform::Surface::changed, m_picIO->viewport(),
            [view = m_picIO->viewport()](const QRect &) { view->update(); });

    connect(m_picIO, &platform::SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                const QPoint onWindow = (QPointF(point) * scale()).toPoint();
                m_panel.MouseDown(buttonCode(button), point.x(), point.y(), m_picIO->viewport()->mapToGlobal(onWindow),
                                  this);
            });
    connect(m_picIO, &platform::SurfaceView::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                m_panel.MouseUp(buttonCode(button), point.x(), point.y());
            });

    makeThumbwheels();
    makeSliders();
    layOut();
    syncControls();
    m_panel.controlsChanged = [this] { syncControls(); };
}

QPoint IOPanelWindow::startPlace(const QRect &available, QSize client, const QMargins &frame)
{
    const int width = client.width() + frame.left() + frame.right();
    const int height = client.height() + frame.top() + frame.bottom();
    return {std::max(available.left(), available.left() + (available.width() - width) / 2),
            std::max(available.top(), available.top() + (available.height() - height) / 2)};
}

double IOPanelWindow::scale() const
{
    const QSize scaled = kWindowSize.scaled(size(), Qt::KeepAspectRatio);
    return double(scaled.width()) / kWindowSize.width();
}

void IOPanelWindow::place(QWidget *control, const QRect &atPanelSize)
{
    m_places.push_back({control, atPanelSize});
}

void IOPanelWindow::layOut()
{
    const double s = scale();
    const QSize scaled(qRound(kWindowSize.width() * s), qRound(kWindowSize.height() * s));
    const QPoint origin((width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
    for (const Place &p : m_places) {
        const QRect r = p.atPanelSize;
        p.control->setGeometry(QRect(origin + QPoint(qRound(r.x() * s), qRound(r.y() * s)),
                                     QSize(std::max(1, qRound(r.width() * s)), std::max(1, qRound(r.height() * s)))));
    }
    static_cast<ScaledPicture *>(m_picIO)->setScale(s);
    QFont digits = m_digitFont;
    digits.setPointSizeF(m_digitFont.pointSizeF() * s);
    for (QLineEdit *box : m_digits)
        if (box)
            box->setFont(digits);
}

void IOPanelWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

IOPanelWindow::~IOPanelWindow()
{
    m_panel.controlsChanged = nullptr;
}

void IOPanelWindow::makeThumbwheels()
{
    platform::pinFonts();
    m_digitFont = platform::pinnedFont({QStringLiteral("MS Sans Serif"), 13.5, 700}, 96);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDigit%1").arg(i));
        box->setReadOnly(true);
        box->setFont(m_digitFont);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->setFrame(false);
        place(box, QRect(kDigitBox[i], kDigitBoxSize));
        box->setText(QStringLiteral("0"));
        m_digits[std::size_t(i)] = box;

        auto *wheel = new QScrollBar(Qt::Vertical, this);
        wheel->setObjectName(QStringLiteral("VScroll1_%1").arg(i));
        wheel->setRange(0, 9);
        wheel->setSingleStep(1);
        wheel->setPageStep(1);
        wheel->setTracking(false);
        place(wheel, QRect(kWheel[i], kWheelSize));
        m_wheels[std::size_t(i)] = wheel;
        connect(wheel, &QScrollBar::valueChanged, this, [this, i](int value) {
            if (m_panel.setThumbwheel(i, wheelValue(value)) && isVisible() && m_digits[std::size_t(i)]->isEnabled())
                m_digits[std::size_t(i)]->setFocus();
        });
    }
}

void IOPanelWindow::makeSliders()
{
    for (int c = 0; c < 4; ++c) {
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("Slider%1").arg(c + 1));
        place(slider, QRect(QPoint(kSliderLeft, kSliderTop[c]), kSliderSize));
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::NoTicks);
        m_sliders[std::size_t(c)] = slider;
        // The update runs on the student's actions (arrows, page, drag, End,
        // Home), never on a position set by code: those callers run the
        // update themselves.
        connect(slider, &QSlider::actionTriggered, this,
                [this, c, slider](int) { m_panel.sliderMoved(c, slider->sliderPosition()); });
    }
}

void IOPanelWindow::syncControls()
{
    const IOPanelState &state = m_panel.state();
    for (int i = 0; i < 4; ++i) {
        const int digit = state.ThumbwheelDigits[std::size_t(i)];
        QScrollBar *wheel = m_wheels[std::size_t(i)];
        if (wheel->value() != wheelValue(digit) && !wheel->isSliderDown()) {
            const QSignalBlocker block(wheel);
            wheel->setValue(wheelValue(digit));
        }
        m_digits[std::size_t(i)]->setText(QString::number(digit));
    }
    for (int c = 0; c < 4; ++c) {
        const PanelSlider &s = state.Sliders[std::size_t(c)];
        QSlider *slider = m_sliders[std::size_t(c)];
        const QSignalBlocker block(slider);
        if (slider->minimum() != s.Min || slider->maximum() != s.Max)
            slider->setRange(s.Min, s.Max);
        if (slider->value() != s.Value && !slider->isSliderDown())
            slider->setValue(s.Value);
    }
}

void IOPanelWindow::closeEvent(QCloseEvent *event)
{
    // The close box hides the panel through its host, which also takes
    // the check mark off I/O Rack.
    if (onCloseBox) {
        event->ignore();
        onCloseBox();
        return;
    }
    QWidget::closeEvent(event);
}

void IOPanelWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect available = screen->availableGeometry();
            resize(kWindowSize);
            move(startPlace(available, size(), kFrameGuess));
        }
    }
    m_panel.setVisible(true);
    QWidget::showEvent(event);
}

void IOPanelWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The desktop may minimise the panel (its button, which some desktops
    // show whatever the panel asks, a key of the window manager, a taskbar).
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, &IOPanelWindow::comeBack);
}

namespace {

// What the panel says when the desktop's minimise brought it straight back.
constexpr char kNotMinimised[] = "The I/O Interface is not minimised: the desktop would minimise the simulator with it, "
                             "and nothing would bring it back. Drag its border to make it smaller, or its title "
                             "to move it.";

} // namespace

void IOPanelWindow::comeBack()
{
    const bool wasMinimised = isMinimized();
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isMinimized()) {
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        owner->show();
    }
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
    if (wasMinimised && onMinimiseRefused)
        onMinimiseRefused(QString::fromLatin1(kNotMinimised));
}

bool IOPanelWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && onActivate)
        onActivate();
    return handled;
}

void IOPanelWindow::focusPicture()
{
    m_picIO->setFocus();
}

void IOPanelWindow::hideEvent(QHideEvent *event)
{
    m_panel.setVisible(false);
    QWidget::hideEvent(event);
}

IOPanelHost::~IOPanelHost()
{
    delete m_window.data();
}

IOPanelWindow &IOPanelHost::window()
{
    if (!m_window) {
        m_window = new IOPanelWindow(m_panel, m_owner);
        m_window->onActivate = [this] {
            if (onActivate)
                onActivate();
        };
        m_window->onCloseBox = [this] {
            if (closeBox)
                closeBox();
            else
                showIOPanel(false);
        };
        m_window->onMinimiseRefused = [this](const QString &why) {
            if (statusMessage)
                statusMessage(why);
        };
        if (onWindowMade)
            onWindowMade(*m_window);
    }
    return *m_window;
}

void IOPanelHost::showIOPanel(bool on)
{
    if (!on) {
        if (m_window)
            m_window->hide();
        return;
    }
    IOPanelWindow &w = window();
    if (!w.isVisible())
        w.show();
    w.raise();
    w.activateWindow();
}

void IOPanelHost::bringToFront()
{
    if (m_window && m_window->isVisible())
        m_window->raise();
}

} // namespace varnholt
