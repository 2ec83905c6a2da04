#pragma once
// The "I/O Interface" window of world 1: shows the panel's picture and hands
// its mouse presses and releases to the panel, and lays the four thumbwheels
// (scroll bars with their digit boxes) and the four analog input sliders over
// it. It draws nothing itself and keeps no state: the controls show the
// panel state and hand the student's actions to the panel, so hiding or
// closing it loses nothing (IOPanel keeps the picture, Simulator the state).
//
// IOPanelHost makes the window on first use, hidden, owned by the main window
// so it stays above it; the world commands show, hide and raise it through
// showIOPanel().

#include "simulator/process/iopanel/iopanel.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class QLineEdit;
class QScrollBar;
class QSlider;

#include <functional>

namespace platform {
class SurfaceView;
}

namespace varnholt {

class IOPanelWindow : public QWidget {
    Q_OBJECT
public:
    // The panel's own size; the window shows it scaled to the window's size,
    // its controls with it.
    static constexpr QSize kWindowSize{825, 518};
    // Where its frame starts when it first opens, at the panel's own size:
    // centred on the screen's free area. frame: the room the desktop's
    // border and caption take.
    static QPoint startPlace(const QRect &available, QSize client, const QMargins &frame);
    // The room guessed before the desktop has framed the window.
    static constexpr QMargins kFrameGuess{6, 32, 6, 6};

    IOPanelWindow(IOPanel &panel, QWidget *owner);
    ~IOPanelWindow() override;

    // Runs when the student closes the window with its close box, in place
    // of closing it (the world commands hide it).
    std::function<void()> onCloseBox;

    // The controls over the picture, index 0 the units thumbwheel and the
    // slider of channel 0.
    QScrollBar *VScroll1(int i) const { return m_wheels[std::size_t(i)]; }
    QLineEdit *txtDigit(int i) const { return m_digits[std::size_t(i)]; }
    QSlider *slider(int channel) const { return m_sliders[std::size_t(channel)]; }

    // Brings the controls in line with the panel state.
    void syncControls();
    // The keyboard focus to the picture.
    void focusPicture();

    // Runs whenever the window becomes the active window.
    std::function<void()> onActivate;
    // Runs when the desktop minimised the panel and the panel came back,
    // with the words that say why.
    std::function<void(const QString &)> onMinimiseRefused;

    // The scale of the panel in the window now (1 at kWindowSize).
    double scale() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // A minimised panel takes its owner with it on the desktop, and nothing
    // on the screen brings the simulator back: both are shown again, and
    // the student told why.
    void comeBack();
    void makeThumbwheels();
    void makeSliders();
    // Lays the picture and the controls out at the window's scale.
    void layOut();
    // A control and its place on the panel at its own size.
    void place(QWidget *control, const QRect &atPanelSize);

    struct Place {
        QWidget *control;
        QRect atPanelSize;
    };

    IOPanel &m_panel;
    platform::SurfaceView *m_picIO;
    std::vector<Place> m_places;
    QFont m_digitFont;
    std::array<QScrollBar *, 4> m_wheels{};
    std::array<QLineEdit *, 4> m_digits{};
    std::array<QSlider *, 4> m_sliders{};
    bool m_placed = false;
};

class IOPanelHost {
public:
    IOPanelHost(IOPanel &panel, QWidget *owner) : m_panel(panel), m_owner(owner) {}
    ~IOPanelHost();
    IOPanelHost(const IOPanelHost &) = delete;
    IOPanelHost &operator=(const IOPanelHost &) = delete;

    // The window, made hidden on first use.
    IOPanelWindow &window();
    bool windowMade() const { return !m_window.isNull(); }

    // What the world commands ask: show (and bring to the front) or hide.
    void showIOPanel(bool on);
    // Brings a visible panel back in front of the main window.
    void bringToFront();
    QWidget *owner() const { return m_owner; }
    IOPanel &panel() { return m_panel; }

    // The window became the active window (PanelProject::Activate).
    std::function<void()> onActivate;
    // Tells the student something on the main window's status line.
    std::function<void(const QString &)> statusMessage;

    // The close box: does what switching I/O Rack off in the I/O Worlds
    // menu does (the menu wires its command here).
    std::function<void()> closeBox;

    // Runs once, when the window has been made: the main window gives it
    // the keys of its own commands (Ctrl+S saves while the panel has the
    // focus).
    std::function<void(QWidget &)> onWindowMade;

private:
    IOPanel &m_panel;
    QWidget *m_owner;
    QPointer<IOPanelWindow> m_window;
};

} // namespace varnholt
