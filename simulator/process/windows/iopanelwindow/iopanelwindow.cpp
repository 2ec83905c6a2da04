#include "simulator/process/windows/iopanelwindow/iopanelwindow.h"

#include "platform/gfx/fonts.h"
#include "platform/gfx/surfaceview.h"
#include "platform/images/images.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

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

// The scroll bar runs 0 at the top to 9 at the bottom; the digit is its
// mirror, so the upper arrow raises the digit.
int wheelValue(int digit)
{
    return 9 - digit;
}

} // namespace

// A window the main window owns, so it stays above it: a click on the mode
// selector or the ladder no longer sends the panel behind, out of sight.
// It has no minimise button: the desktop minimises an owned window with
// its owner, and the simulator would be gone from the screen with nothing
// there to bring it back. The close box switches the panel off.
IOPanelWindow::IOPanelWindow(IOPanel &panel, QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_panel(panel)
    , m_picIO(new platform::SurfaceView(this))
{
    setObjectName(QStringLiteral("frmIO"));
    setWindowTitle(QStringLiteral("I/O Interface"));
    setWindowIcon(QIcon(QPixmap::fromImage(platform::images::picture(QStringLiteral("IOICON")))));
    setFixedSize(kWindowSize);
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_picIO->setObjectName(QStringLiteral("picIO"));
    m_picIO->setFrameShape(QFrame::NoFrame);
    m_picIO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_picIO->setGeometry(QRect(QPoint(0, 0), IOPanel::kPictureSize));
    m_picIO->setSurface(&panel.surface());

    connect(m_picIO, &platform::SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                m_panel.MouseDown(buttonCode(button), point.x(), point.y(), m_picIO->viewport()->mapToGlobal(point), this);
            });
    connect(m_picIO, &platform::SurfaceView::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                m_panel.MouseUp(buttonCode(button), point.x(), point.y());
            });

    makeThumbwheels();
    makeSliders();
    syncControls();
    m_panel.controlsChanged = [this] { syncControls(); };
}

IOPanelWindow::~IOPanelWindow()
{
    m_panel.controlsChanged = nullptr;
}

void IOPanelWindow::makeThumbwheels()
{
    platform::pinFonts();
    const QFont digitFont = platform::pinnedFont({QStringLiteral("MS Sans Serif"), 13.5, 700}, 96);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDigit%1").arg(i));
        box->setReadOnly(true);
        box->setFont(digitFont);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->setFrame(false);
        box->setGeometry(QRect(kDigitBox[i], kDigitBoxSize));
        box->setText(QStringLiteral("0"));
        m_digits[std::size_t(i)] = box;

        auto *wheel = new QScrollBar(Qt::Vertical, this);
        wheel->setObjectName(QStringLiteral("VScroll1_%1").arg(i));
        wheel->setRange(0, 9);
        wheel->setSingleStep(1);
        wheel->setPageStep(1);
        wheel->setTracking(false);
        wheel->setGeometry(QRect(kWheel[i], kWheelSize));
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
        slider->setGeometry(QRect(QPoint(kSliderLeft, kSliderTop[c]), kSliderSize));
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
    // The close box switches the panel off as the I/O Rack item does, so
    // no world 1 stays selected (and saved with the project) behind a
    // hidden panel.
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
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), kWindowSize);
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    m_panel.setVisible(true);
    QWidget::showEvent(event);
}

void IOPanelWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The desktop may minimise the panel (a key of the window manager, a
    // taskbar) though it offers no button for it.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, &IOPanelWindow::comeBack);
}

void IOPanelWindow::comeBack()
{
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
