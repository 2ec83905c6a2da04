#pragma once
// The panel state file "<project>.IO" beside the project file: the devices
// on the input points of slots 1 and 3, the thumbwheel digits, the slider
// positions, the lamp colours, the eight analog channels and the world the
// project runs with, one value a line by position, 137 lines.
//
// A line is 14 blanks and the value: a picture name; an integer as a sign
// place (blank or "-"), the digits and a blank; a real the same way with at
// most seven significant digits, "." as its point and no 0 before it
// (" .5 "). Lines end in CR LF. Stored projects and hand-edited files are
// read leniently: LF or CR LF, any blanks around a value, "." or "," as the
// point. The file is read onto what the panel holds: a device, digit or
// lamp line that is missing keeps what the panel showed, the channels and
// the world take their defaults where their lines are missing. A number
// line that holds no number its setting can take ends the reading: what
// was taken before it stays, nothing after it is read, and the reader says
// which line it was.

#include "simulator/state/analogchannels.h"
#include "simulator/state/iopanelstate.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace varnholt {

inline constexpr int kPanelFileLines = 137;

// Everything the file holds, parsed before anything is applied.
struct PanelFileData {
    std::array<InputDevice, 16> Devices1{};
    std::array<InputDevice, 16> Devices3{};
    std::array<int, 4> Digits{};               // thumbwheels, 0 the units
    std::array<std::int32_t, 4> Sliders{};     // positions of channels 0 to 3
    std::array<LampColor, 32> Lamps{};         // LEDColors entries 1 to 32
    // The names read for Unknown devices and lamps, kept to be written back.
    std::array<QString, 16> DeviceTexts1{};
    std::array<QString, 16> DeviceTexts3{};
    std::array<QString, 32> LampTexts{};
    std::array<AnalogChannel, 4> Inputs{};     // slot 7
    std::array<AnalogChannel, 4> Outputs{};    // slot 8
    int World = 0;

    bool operator==(const PanelFileData &) const = default;
};

// The panel defaults: toggle switches off, green lamps, digits and
// positions 0, every channel 0 to 10 V over 0 to 10, no world.
PanelFileData defaultPanelFile();
// The analog defaults of one channel.
AnalogChannel defaultAnalogChannel();

// The file of the present panel state.
PanelFileData panelFileOf(const IOPanelState &state, const AnalogChannelSettings &analog, int world);

struct ParsedPanelFile {
    PanelFileData file;
    // The file must be written back: the device of point 1 of slot 1 was
    // left empty (its line empty, or missing over an empty device), or the
    // first lamp had no colour (its line missing over a lamp without one);
    // every device, or every lamp, then holds its default.
    bool rewrite = false;
    // The line (1-based) that ended the reading, and its text; 0 when the
    // file was read to its end. A reading that ended keeps the slider
    // positions held.
    int badLine = 0;
    QString badText;
};

// The file read onto held, the state the panel had before.
ParsedPanelFile parsePanelFile(const QByteArray &bytes, const PanelFileData &held);
QByteArray renderPanelFile(const PanelFileData &file);

} // namespace varnholt
