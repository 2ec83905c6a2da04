#pragma once
// The I/O rack panel without its window: the persistent picture of the
// chassis (828 x 520) and everything painted on it, the pointer events of the
// picture, the output refresh ScanOuts, the lamp colour menu, and the input
// exchange the scan runs at the top of every pass. The window (IOPanelWindow)
// shows the surface and routes mouse input here; the scan reaches the panel
// through exchangeInputs() and afterLastPass(), never through the window.
//
// The state it works on (devices, lamp colours, thumbwheel digits, sliders)
// lives in Simulator::IOPanel and the analog channel settings in
// Simulator::Analog, so a hidden or closed window loses nothing; the surface
// too lives as long as this object, and painting goes on while the window is
// hidden. The window's thumbwheel and slider controls are views of the state:
// the window hands the student's actions here and follows controlsChanged.

#include "simulator/process/iopanel/devices.h"
#include "simulator/process/iopanel/paneltags.h"
#include "simulator/state/analogchannels.h"

#include "platform/controls/popupmenu.h"
#include "platform/gfx/surface.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>

class QWidget;

namespace varnholt {

class IOPanel {
public:
    static constexpr QSize kPictureSize{828, 520};
    // The grey of the picture outside the chassis.
    static constexpr QRgb kBackground = 0xFF808080;

    // surface: where the panel paints; an image surface of kPictureSize when
    // null (tests pass a recording one).
    IOPanel(IOPanelState &state, AnalogChannelSettings &analog, PanelTags &tags,
            std::unique_ptr<platform::Surface> surface = {});

    platform::Surface &surface() { return *m_surface; }
    IOPanelState &state() { return m_state; }
    AnalogChannelSettings &analog() { return m_analog; }

    // The bare chassis with the input devices and their point LEDs as the
    // state holds them (what a freshly made picture shows).
    void paintChassis();

    // Pointer events of the picture. Each is handled on its own with the one
    // button that caused it, in the order they come; nothing else runs in
    // between. globalPos and owner place a menu a right press opens.
    void MouseDown(int button, double x, double y, QPoint globalPos = {}, QWidget *owner = nullptr);
    void MouseUp(int button, double x, double y);

    // Repaints the BCD display of slot 6, the lamps of slots 2 and 4, the
    // point LEDs of slots 2, 4, 5 and 6 and the analog output meters of
    // slot 8 from the tags. A forced meter channel shows its force while
    // forces are enabled.
    void ScanOuts();
    // Zero on the four analog output meters.
    void ClearO8();
    // Whether the controller drives its outputs: Offline it drives none, so
    // the lamps, the point LEDs of the output slots, the BCD display and the
    // meters show what the worlds were last given (off, but for outputs
    // forced while forces are enabled), whatever the output tags last held;
    // Online they follow the tags again. Repaints at once.
    void setOutputsDriven(bool driven);

    // ---- thumbwheels (slot 5) ----
    // A thumbwheel given a digit: when it differs from the one it holds, the
    // Change handler runs; the same digit, or one outside 0 to 9, does
    // nothing (false).
    bool setThumbwheel(int index, int digit);
    // The Change handler of thumbwheel index (0 units .. 3 thousands): its
    // four bits of "Local:5:I.Data", most significant first, then the LEDs.
    void VScroll1_Change(int index);
    // The 16 point LEDs of slot 5 as the four digits set them.
    void DrawThumbwheelBCD();

    // ---- sliders (slot 7) ----
    // A slider given a position (brought inside its range); no update runs.
    void setSliderPosition(int channel, std::int32_t position);
    // The channel update of slider channel + 1: shows its position and
    // writes the scaled value to "Local:7:I.Ch<channel>Data".
    void sliderScroll(int channel);
    void Slider1_Scroll() { sliderScroll(0); }
    void Slider2_Scroll() { sliderScroll(1); }
    void Slider3_Scroll() { sliderScroll(2); }
    void Slider4_Scroll() { sliderScroll(3); }
    // The student moved slider channel + 1 (arrows, page, drag, End, Home):
    // the new position, then its update.
    void sliderMoved(int channel, std::int32_t position);
    // Fits the four sliders' ranges to the input channels' signal limits,
    // in an order that keeps the minimum below the maximum at every step.
    void SetSliderRanges();
    // Zero on the four slider displays; positions and tags stay.
    void ClearI7();

    // ---- signal types (slots 7 and 8) ----
    // The signal-type menu: opens on a right press on a channel's symbol
    // picture and makes that channel its module's current one.
    void ShowIOTypeMenu(int button, double x, double y, QPoint globalPos = {}, QWidget *owner = nullptr);
    void mnuIOType_Click(int index);
    const platform::PopupMenu &ioTypeMenu() const { return m_ioTypeMenu; }
    // The symbol and unit pictures of the eight analog channels.
    void DrawIOTypes();

    // Pushes every panel input into the tags: the bits of the devices at
    // rest on slots 1 and 3 (point 0 of both, then point 1 ...) with their
    // pictures, both words, the four thumbwheels and the four sliders. A
    // held or actuated device is not written on its own and keeps its
    // pictures, but counts by its bit in its word. Callers hold GoingOnline
    // (PanelProject::goOnline).
    void GoOnline();

    // Runs when the panel has changed what its thumbwheel and slider
    // controls show (digits, ranges, positions); the window follows.
    std::function<void()> controlsChanged;

    // The lamp colour menu: opens on a right press on a lamp; a choice
    // changes LEDColors (the lamps follow at the next ScanOuts).
    void ShowLEDColorMenu(int button, double x, double y, QPoint globalPos = {}, QWidget *owner = nullptr);
    void mnuLEDCol_Click(int index);
    // The menu as it pops up: "Red", "Green", "Yellow", "Set All LEDs", with
    // the marks it keeps from one opening to the next.
    const platform::PopupMenu &ledColorMenu() const { return m_ledColorMenu; }

    // Whether the window shows the panel; the scan's input exchange follows
    // this, not the world number.
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The input exchange at the start of the scan and at the top of every
    // pass: the panel's outputs while it is visible, else the world words
    // (readWorldInputs). The panel's own events write the inputs.
    void exchangeInputs(const std::function<void()> &readWorldInputs);
    // After the last pass (a Single Scan, or the scan stopping): the panel
    // shows the outputs that pass left, while it is visible.
    void afterLastPass();

private:
    void actOnPoint(int slot, int point, const iopanel::DeviceStep &step);
    void paintPoint(int slot, int point);
    void paint(const QImage &picture, int x, int y);
    bool bitOn(const QString &bitText) const { return bitText == QLatin1String("1"); }
    void paintPlaces(const QString &places, const QImage (&digits)[10], const QImage &minus, const int (&xs)[4], int y);
    void notifyControls();
    void scanMeters();

    IOPanelState &m_state;
    AnalogChannelSettings &m_analog;
    PanelTags &m_tags;
    std::unique_ptr<platform::Surface> m_surface;
    platform::PopupMenu m_ledColorMenu;
    platform::PopupMenu m_ioTypeMenu;
    bool m_visible = false;
    bool m_outputsDriven = true;

    // Pictures and bit texts ScanOuts uses on every pass, made once.
    struct Pictures {
        QImage digits[10]; // LCD0 .. LCD9: the BCD display and the meters
        QImage meterMinus;
        QImage sliderDigits[10]; // LED0 .. LED9: the slider displays
        QImage sliderMinus;
        QImage blankDigit;
        QImage lampOff;
        QImage lamps[3];
        QImage ledOn[16];
        QImage ledOff[16];
    } m_pics;
    struct BitTags {
        QString slot2[16];
        QString slot4[16];
        QString slot5[16];
        QString slot6[16];
        QString inChannels[4];
        QString outChannels[4];
    } m_bitTags;
};

} // namespace varnholt
