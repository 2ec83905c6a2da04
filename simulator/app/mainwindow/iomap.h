#pragma once
// The I/O map sheets: for each world of the I/O Worlds menu (2 to 15), which
// I/O point of the simulated controller is wired to which device of the
// process, as a table the sheet is drawn from at its fixed pixel size. And the
// overlay's state: which sheet the I/O Map item laid over the main window.

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace platform {
class Surface;
}

namespace varnholt {

// One line of a sheet's column: an address and its device; a line with
// neither is the blank line between two slots' groups; a line with only a
// device is an analog channel's scaling note.
struct IOMapLine {
    QString address;
    QString device;
};

struct IOMapSheet {
    int world = 0;
    QString resource; // the sheet's name ("ELEVATOR")
    QSize size;       // pixels
    QString caption;  // under the table
    std::vector<IOMapLine> inputs;
    std::vector<IOMapLine> outputs;
};

// The fourteen sheets, worlds 2 to 15 in order.
const std::vector<IOMapSheet> &ioMapSheets();
// The sheet of world; null for worlds without one (0, 1 and unknown).
const IOMapSheet *ioMapSheet(int world);

// Why the I/O Map item lays no sheet over the window for currentWorld: no
// world runs, or the I/O Rack runs, whose panel shows its own points. Empty
// for a world with a sheet.
QString ioMapMissingText(int currentWorld);

// The size a sheet is shown at with its top-left corner at origin of an
// area: its own, or, where it would run past the area's right or bottom
// edge, scaled down (proportions kept) so every address and device stays
// on view.
QSize ioMapShownSize(QSize sheet, QPoint origin, QSize area);

// Draws sheet on surface (at least the sheet's size), from its top-left corner.
void drawIOMapSheet(platform::Surface &surface, const IOMapSheet &sheet);

// The I/O map laid over the main window: the I/O Map item toggles it, a
// click on it hides it. The sheet is the world's running when it was shown.
class IOMapOverlay {
public:
    // The I/O Map item: hides a shown map; otherwise shows currentWorld's
    // sheet (nothing for a world without one). True when a map is shown now.
    bool toggle(int currentWorld);
    void hide() { m_sheet = nullptr; }
    bool visible() const { return m_sheet != nullptr; }
    const IOMapSheet *sheet() const { return m_sheet; }

private:
    const IOMapSheet *m_sheet = nullptr;
};

} // namespace varnholt
