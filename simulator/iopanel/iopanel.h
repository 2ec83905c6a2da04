#pragma once
// The I/O rack panel without its window: the persistent picture of the
// chassis (828 x 520) and everything painted on it, the pointer events of the
// picture, the output refresh ScanOuts, the lamp colour menu, and the input
// exchange the scan runs at the top of every pass. The window (IOPanelWindow)
// shows the surface and routes mouse input here; the scan reaches the panel
// through exchangeInputs() and afterLastPass(), never through the window.
//
// The state it works on (devices, lamp colours) lives in Simulator::IOPanel,
// so a hidden or closed window loses nothing; the surface too lives as long
// as this object, and painting goes on while the window is hidden.

#include "simulator/iopanel/devices.h"
#include "simulator/iopanel/paneltags.h"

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
    IOPanel(IOPanelState &state, PanelTags &tags, std::unique_ptr<platform::Surface> surface = {});

    platform::Surface &surface() { return *m_surface; }
    IOPanelState &state() { return m_state; }

    // The bare chassis with the input devices and their point LEDs as the
    // state holds them (what a freshly made picture shows).
    void paintChassis();

    // Pointer events of the picture. Each is handled on its own with the one
    // button that caused it, in the order they come; nothing else runs in
    // between. globalPos and owner place a menu a right press opens.
    void MouseDown(int button, double x, double y, QPoint globalPos = {}, QWidget *owner = nullptr);
    void MouseUp(int button, double x, double y);

    // Repaints the BCD display of slot 6, the lamps of slots 2 and 4 and the
    // point LEDs of slots 2, 4, 5 and 6 from the tags.
    void ScanOuts();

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

    // The signal-type menu of the analog channels, handed every press after
    // the lamp colour menu (button, x, y, globalPos, owner).
    std::function<void(int, double, double, QPoint, QWidget *)> showIOTypeMenu;

private:
    void actOnPoint(int slot, int point, const iopanel::DeviceStep &step);
    void paintPoint(int slot, int point);
    void paint(const QImage &picture, int x, int y);
    bool bitOn(const QString &bitText) const { return bitText == QLatin1String("1"); }

    IOPanelState &m_state;
    PanelTags &m_tags;
    std::unique_ptr<platform::Surface> m_surface;
    platform::PopupMenu m_ledColorMenu;
    bool m_visible = false;

    // Pictures and bit texts ScanOuts uses on every pass, made once.
    struct Pictures {
        QImage digits[10];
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
    } m_bitTags;
};

} // namespace varnholt
