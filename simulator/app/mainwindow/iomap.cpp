/*
 * Holds the I/O wiring sheets of the simulated worlds as data and draws one as a two-column table,
 * inputs left and outputs right, with a caption below. The sheets are built once, on first use,
 * and stay unchanged until the program ends, so pointers to them can be kept. Drawing first picks
 * a text size and row height for the sheet's fixed size, then places the frame, headings, rows and
 * caption from those measures. The overlay stores only a pointer to the sheet on show, and a
 * separate function words the message for a world that has none.
 */
#include "simulator/app/mainwindow/iomap.h"

#include "platform/gfx/surface.h"

#include <QColor>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace varnholt {

namespace {

using Lines = std::vector<IOMapLine>;
using Bit = std::pair<int, const char *>;

// The points of one slot: prefix is "Local:1:I.Data." or "I:1/".
Lines bits(const char *prefix, std::initializer_list<Bit> points)
{
    Lines lines;
    // The number is appended directly, so the prefix must bring its own separator:
    // "Local:1:I.Data." with 3 gives "Local:1:I.Data.3", and "I:1/" with 3 gives "I:1/3". Each
    // point carries its number, so gaps in a slot need no placeholder. Device names are read as
    // UTF-8 because some hold a degree sign, which Latin-1 would turn into two characters.
    for (const Bit &bit : points)
        lines.push_back({QString::fromLatin1(prefix) + QString::number(bit.first), QString::fromUtf8(bit.second)});
    return lines;
}

// One row for an address used as a whole, such as a BCD display; no bit number is added.
Lines word(const char *address, const char *device)
{
    return {{QString::fromLatin1(address), QString::fromUtf8(device)}};
}

// An analog channel and its scaling line.
Lines analog(const char *address, const char *device, const char *scaling)
{
    // The scaling row has an empty address, so drawColumn prints it under the device name and
    // leaves the address side blank.
    return {{QString::fromLatin1(address), QString::fromUtf8(device)}, {QString(), QString::fromUtf8(scaling)}};
}

// Consecutive groups (slots) are parted by a blank line; several groups of
// one slot given as one list stay together.
Lines column(std::initializer_list<Lines> groups)
{
    Lines all;
    for (const Lines &group : groups) {
        // The blank row goes in before a group, not after it, so a column neither starts nor ends
        // with one. Three points and an analog channel give 3 + 1 + 2 = 6 rows. The separator
        // counts as a full row in the height that fit works out.
        if (!all.empty())
            all.push_back({});
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

// Adds no blank row between the parts, unlike column. Several channels of one analog module are
// joined first, so column sees them as a single group.
Lines join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The width and height are the fixed area that fit and drawIOMapSheet lay the table out in, so
// adding rows to a sheet may shrink its text. The columns are taken by value and moved into the
// result.
IOMapSheet sheet(int world, const char *resource, int width, int height, const char *caption, Lines inputs,
                 Lines outputs)
{
    return IOMapSheet{world,
                      QString::fromLatin1(resource),
                      QSize(width, height),
                      QString::fromUtf8(caption),
                      std::move(inputs),
                      std::move(outputs)};
}

// The closing dot belongs to the prefix, since bits puts the point number straight after it.
// Worlds 2 to 11 use these tag-style addresses; worlds 12 to 15 spell out the slash style, such as
// "I:1/", in place.
const char *const kIn1 = "Local:1:I.Data.";
const char *const kOut2 = "Local:2:O.Data.";
const char *const kIn3 = "Local:3:I.Data.";
const char *const kOut4 = "Local:4:O.Data.";

// World numbers here run from 2 to 15, each used once. ioMapSheet returns the first match, so a
// second sheet with the same number would never be found. The order of the entries has no other
// effect.
std::vector<IOMapSheet> makeSheets()
{
    std::vector<IOMapSheet> s;
    // The scaling texts are only printed; nothing here evaluates them, so they have to be kept in
    // step with the simulated world by hand. Output point 1 is left out and the list goes from 0
    // to 2. Inputs take 6 rows and outputs 5, and the longer column sets the table height.
    s.push_back(sheet(2, "AIRCOMP", 663, 250, "Air Compressor I/O Mapping",
                      column({bits(kIn1, {{0, "Stop NC Pushbutton"}, {1, "Start NO Pushbutton"}, {2, "Pressure Switch PS1"}}),
                              analog("Local:7:I.Ch0Data", "Analog Input", "Pressure/100 (-10VDC to +10VDC)")}),
                      column({bits(kOut2, {{0, "Compressor 1 Motor"}, {2, "RUN Indicator"}}),
                              analog("Local:8:O.Ch0Data", "Analog Output", "Eqn: 1 - P/200 - O8/20 (PMax=200 psi)")})));
    // The display word is a group of its own, so the outputs take 5 + 1 + 1 + 1 + 2 = 10 rows, as
    // many as the inputs with 7 + 1 + 2.
    s.push_back(sheet(3, "COMPRESSORPAIR", 670, 270, "Dual compressor I/O mapping",
                      column({bits(kIn1, {{0, "Stop NC Pushbutton"},
                                          {1, "Start NO Pushbutton"},
                                          {2, "Pressure Switch PS1"},
                                          {3, "Pressure Switch PS2"},
                                          {4, "Mode A Selector Switch"},
                                          {5, "Mode B Selector Switch"},
                                          {6, "Mode C Selector Switch"}}),
                              analog("Local:7:I.Ch0Data", "Analog Input", "Pressure/100 (-10VDC to +10VDC)")}),
                      column({bits(kOut2, {{0, "Compressor 1 Motor"},
                                           {1, "Compressor 2 Motor"},
                                           {2, "RUN Indicator"},
                                           {3, "Compressor 1 Indicator"},
                                           {4, "Compressor 2 Indicator"}}),
                              word("Local:6:O.Data", "4-Digit BCD Display"),
                              analog("Local:8:O.Ch0Data", "Analog Output", "Eqn: 1 - P/200 - O8/20 (PMax=200 psi)")})));
    // A single group per column gets no separator: five rows on each side.
    s.push_back(sheet(4, "DOOR", 663, 222, "Warehouse Door I/O Mapping",
                      column({bits(kIn1, {{0, "Open NO Pushbutton"},
                                          {1, "Close NO Pushbutton"},
                                          {2, "Stop NO Pushbutton"},
                                          {3, "Door Open Limit Switch"},
                                          {4, "Door Closed Limit Switch"}})}),
                      column({bits(kOut2, {{0, "Door Motor Up"},
                                           {1, "Door Motor Down"},
                                           {2, "Door Ajar Indicator"},
                                           {3, "Door Open Indicator"},
                                           {4, "Door Shut Indicator"}})})));
    s.push_back(sheet(5, "SILO", 611, 290, "Silo I/O Mapping",
                      column({bits(kIn1, {{0, "Start NO Pushbutton"},
                                          {1, "Stop NC Pushbutton"},
                                          {2, "Box At Start"},
                                          {3, "Proximity Sensor"},
                                          {4, "Level Sensor"},
                                          {5, "Mode A Selector Switch"},
                                          {6, "Mode B Selector Switch"},
                                          {7, "Mode C Selector Switch"}}),
                              analog("Local:7:I.Ch0Data", "Analog Input", "Box Weight/10 (0-10VDC)")}),
                      column({bits(kOut2, {{0, "Conveyor Motor"},
                                           {1, "Solenoid Valve"},
                                           {2, "RUN Indicator"},
                                           {3, "FILL Indicator"},
                                           {4, "FULL Indicator"},
                                           {5, "Mode A"},
                                           {6, "Mode B"},
                                           {7, "Mode C"}}),
                              analog("Local:8:O.Ch0Data", "Analog Output", "Conveyor Speed: 0.4 + O8/7")})));
    // The remark in brackets is joined to the points as a row without an address. Given to column
    // as a second group, it would be parted by a blank row from the sensor it explains.
    s.push_back(sheet(6, "CARWASH1", 735, 300, "Stationary Car Wash I/O Mapping",
                      column({join({bits(kIn1, {{0, "Stop NC Pushbutton"},
                                                {1, "Start NO Pushbutton"},
                                                {2, "Hot Wax NO Pushbutton"},
                                                {3, "One-Shot Proximity Sensor"}}),
                                    {{QString(), QStringLiteral("(produces a pulse when the car is in position)")}}})}),
                      column({bits(kOut2, {{0, "Green Enter Indicator"},
                                           {1, "Red In Use Indicator"},
                                           {2, "Wash Pump Motor"},
                                           {3, "Rinse Pump Motor"},
                                           {4, "Air Blower Motor"},
                                           {5, "Red In Position Indicator"},
                                           {6, "Green Exit Indicator"},
                                           {7, "Hot Wax Solenoid"},
                                           {8, "Hot Wax Indicator"}})})));
    s.push_back(sheet(7, "CARWASH2", 740, 270, "Automatic Car Wash I/O Mapping",
                      column({bits(kIn1, {{0, "Stop NC Pushbutton"},
                                          {1, "Start NO Pushbutton"},
                                          {2, "LS1 Water On"},
                                          {3, "LS2 Soap On"},
                                          {4, "LS3 Rinse Water On"},
                                          {5, "LS4 Air On"}})}),
                      column({bits(kOut2, {{0, "Conveyor Motor"},
                                           {1, "Water Input"},
                                           {2, "Soap Release"},
                                           {3, "Rinse Water Input"},
                                           {4, "Air Blower"},
                                           {5, "Power On Light"}})})));
    // Two slots on each side, each numbered from 0 again, so only the prefix tells their points
    // apart. The outputs need 7 + 1 + 7 = 15 rows against 7 for the inputs.
    s.push_back(sheet(8, "TRAFFIC", 837, 404, "Traffic Lights I/O Mapping",
                      column({bits(kIn1, {{0, "North/South Crosswalk NO Pushbutton"},
                                          {1, "Northbound Pressure Sensor"},
                                          {2, "Southbound Pressure Sensor"}}),
                              bits(kIn3, {{0, "East/West Crosswalk NO Pushbutton"},
                                          {1, "Eastbound Pressure Sensor"},
                                          {2, "Westbound Pressure Sensor"}})}),
                      column({bits(kOut2, {{0, "Northbound Red Light"},
                                           {1, "Northbound Yellow Light"},
                                           {2, "Northbound Green Light"},
                                           {3, "Southbound Red Light"},
                                           {4, "Southbound Yellow Light"},
                                           {5, "Southbound Green Light"},
                                           {6, "North/South Crosswalk Light"}}),
                              bits(kOut4, {{0, "Eastbound Red Light"},
                                           {1, "Eastbound Yellow Light"},
                                           {2, "Eastbound Green Light"},
                                           {3, "Westbound Red Light"},
                                           {4, "Westbound Yellow Light"},
                                           {5, "Westbound Green Light"},
                                           {6, "East/West Crosswalk Light"}})})));
    // The second input slot starts at point 2, and its first row reads "Local:3:I.Data.2" because
    // the label comes from the pair and not from its position. The inputs are the longer column
    // here, with 15 + 1 + 7 = 23 rows against 21.
    s.push_back(sheet(9, "ELEVATOR", 788, 522, "Four floor elevator I/O mapping",
                      column({bits(kIn1, {{0, "Emergency Stop NC Pushbutton"},
                                          {1, "Floor 1 Request NO Pushbutton"},
                                          {2, "Floor 2 Request NO Pushbutton"},
                                          {3, "Floor 3 Request NO Pushbutton"},
                                          {4, "Floor 4 Request NO Pushbutton"},
                                          {5, "Emergency Call NO Pushbutton"},
                                          {6, "Floor 1 Call NO Pushbutton"},
                                          {7, "Floor 2 Call Up NO Pushbutton"},
                                          {8, "Floor 3 Call Up NO Pushbutton"},
                                          {9, "Floor 2 Call Down NO Pushbutton"},
                                          {10, "Floor 3 Call Down NO Pushbutton"},
                                          {11, "Floor 4 Call NO Pushbutton"},
                                          {12, "Mode A Selector Switch"},
                                          {13, "Mode B Selector Switch"},
                                          {14, "Mode C Selector Switch"}}),
                              bits(kIn3, {{2, "Door Closed Limit Switch"},
                                          {3, "Door Open Limit Switch"},
                                          {4, "Door Obstruction Limit Switch"},
                                          {5, "Floor 1 Sensor"},
                                          {6, "Floor 2 Sensor"},
                                          {7, "Floor 3 Sensor"},
                                          {8, "Floor 4 Sensor"}})}),
                      column({bits(kOut2, {{0, "Emergency Stop Indicator"},
                                           {1, "Floor 1 Request Indicator"},
                                           {2, "Floor 2 Request Indicator"},
                                           {3, "Floor 3 Request Indicator"},
                                           {4, "Floor 4 Request Indicator"},
                                           {5, "Emergency Call Indicator"},
                                           {6, "Floor 1 Call Indicator"},
                                           {7, "Floor 2 Call Up Indicator"},
                                           {8, "Floor 3 Call Up Indicator"},
                                           {9, "Floor 2 Call Down Indicator"},
                                           {10, "Floor 3 Call Down Indicator"},
                                           {11, "Floor 4 Call Indicator"},
                                           {12, "Car On Floor 1 Indicators"},
                                           {13, "Car On Floor 2 Indicators"},
                                           {14, "Car On Floor 3 Indicators"},
                                           {15, "Car On Floor 4 Indicators"}}),
                              bits(kOut4, {{0, "Hoist Up Motor"},
                                           {1, "Hoist Down Motor"},
                                           {2, "Door Close Motor"},
                                           {3, "Door Open Motor"}})})));
    // This sheet has the most rows of all: 13 + 1 + 8 + 1 + 1 = 24 outputs, with gaps in the
    // numbering of both output slots. A further output row would tighten the fit of the whole
    // sheet.
    s.push_back(sheet(10, "BOTTLE", 853, 555, "Bottle Line I/O Mapping",
                      column({bits(kIn1, {{0, "Stop NC Pushbutton"},
                                          {1, "Start NO Pushbutton"},
                                          {2, "Selector Switch Mode A"},
                                          {3, "Selector Switch Mode B"},
                                          {4, "Selector Switch Mode C"},
                                          {6, "Bottle Detector"},
                                          {7, "Bottle Size Detector"},
                                          {8, "Bottle Defect Detector"}}),
                              bits(kIn3, {{0, "Bottle Falling Detector"},
                                          {1, "Box Position Detector (Horizontal)"},
                                          {2, "Box Position Detector (Round)"},
                                          {3, "Bottle Detector (Grinder)"},
                                          {4, "Box Detector (Rear Exit)"}})}),
                      column({bits(kOut2, {{0, "Main Conveyor Motor"},
                                           {3, "Divert Left Sort Gate"},
                                           {4, "Divert Right Sort Gate"},
                                           {5, "Large Red Fill Charge"},
                                           {6, "Small Red Fill Charge"},
                                           {7, "Large Blue Fill Charge"},
                                           {8, "Small Blue Fill Charge"},
                                           {9, "Cap Ram"},
                                           {10, "Run Indicator"},
                                           {11, "Mux Line 1 Small Display"},
                                           {12, "Mux Line 2 Large Display"},
                                           {13, "Mux Line 3 Scrap Display"},
                                           {14, "Mux Line 4 Box Display"}}),
                              bits(kOut4, {{1, "Horizontal Scrap Conveyor Motor"},
                                           {2, "Rear Exit Scrap Conveyor Motor"},
                                           {3, "Round Scrap Conveyor Motor"},
                                           {4, "Main Scrap Diverter"},
                                           {5, "Box Diverter Horizontal Conveyor"},
                                           {6, "Box Feeder Horizontal Conveyor"},
                                           {7, "Box Feeder Round Conveyor"},
                                           {8, "Grinder Motor"}}),
                              word("Local:6:O.Data", "Display Output")})));
    // The thumbwheels and the display are read and written as whole words, so they are listed by
    // word address between the points and the analog channel.
    s.push_back(sheet(11, "BATCH", 651, 382, "Batch mixer I/O mapping",
                      column({bits(kIn1, {{0, "Start NO Pushbutton"},
                                          {1, "Stop NC Pushbutton"},
                                          {2, "Temperature Sensor"},
                                          {3, "Tank Empty Sensor"},
                                          {4, "Tank Overflow Sensor"},
                                          {5, "Flow Meter 1"},
                                          {6, "Flow Meter 2"},
                                          {7, "Flow Meter 3"},
                                          {8, "Enter NO Pushbutton"},
                                          {9, "Mode A Selector Switch"},
                                          {10, "Mode B Selector Switch"},
                                          {11, "Mode C Selector Switch"}}),
                              word("Local:5:I.Data", "4-Digit BCD Thumbwheels"),
                              analog("Local:7:I.Ch0Data", "Analog Input", "Temperature/100 (0-10VDC)")}),
                      column({bits(kOut2, {{0, "Agitator/Mixer Motor"},
                                           {1, "Pump 1 Motor"},
                                           {2, "Pump 2 Motor"},
                                           {3, "Pump 3 Motor"},
                                           {4, "Heater"},
                                           {5, "RUN Indicator"},
                                           {6, "IDLE Indicator"},
                                           {7, "FULL Indicator"}}),
                              word("Local:6:O.Data", "4-Digit BCD Display"),
                              analog("Local:8:O.Ch0Data", "Analog Output", "Eqn: 120 - O8 * 12 (Tmax=999)")})));
    // The joined channels stay together as one block: four analog outputs make 8 rows with no
    // blanks between them. Both columns come to 19 rows.
    s.push_back(sheet(12, "BATCH2", 670, 410, "Batch mixer I/O mapping",
                      column({bits("I:1/", {{0, "Start NO Pushbutton"},
                                            {1, "Stop NC Pushbutton"},
                                            {2, "Temperature Sensor"},
                                            {3, "Tank Empty Sensor"},
                                            {4, "Tank Overflow Sensor"},
                                            {5, "Flow Meter 1"},
                                            {6, "Flow Meter 2"},
                                            {7, "Flow Meter 3"},
                                            {8, "Enter NO Pushbutton"},
                                            {9, "Mode A Selector Switch"},
                                            {10, "Mode B Selector Switch"},
                                            {11, "Mode C Selector Switch"}}),
                              word("I:5", "4-Digit BCD Thumbwheels"),
                              join({analog("I:7.Ch0", "Analog Input", "Temperature / 100"),
                                    analog("I:7.Ch1", "Analog Input", "Level 0 to 11.10")})}),
                      column({bits("O:2/", {{0, "Agitator/Mixer Motor"},
                                            {1, "Pump 1 Motor"},
                                            {2, "Pump 2 Motor"},
                                            {3, "Pump 3 Motor"},
                                            {4, "Heater"},
                                            {5, "RUN Indicator"},
                                            {6, "IDLE Indicator"},
                                            {7, "FULL Indicator"}}),
                              word("O:6", "4-Digit BCD Display"),
                              join({analog("O:8.Ch0", "Analog Output", "Heater (0 to 10)"),
                                    analog("O:8.Ch1", "Analog Output", "Pump 1 Blue In"),
                                    analog("O:8.Ch2", "Analog Output", "Pump2 Yellow In"),
                                    analog("O:8.Ch3", "Analog Output", "Pump3 Out")})})));
    s.push_back(sheet(13, "AIRCOMP2", 663, 250, "Air Compressor I/O Mapping",
                      column({bits("I:1/", {{0, "Stop NC Pushbutton"}, {1, "Start NO Pushbutton"}, {2, "Pressure Switch PS1"}}),
                              analog("I:7.Ch0", "Analog Input", "Pressure / 100")}),
                      column({bits("O:2/", {{0, "Compressor 1 Motor"}, {2, "RUN Indicator"}}),
                              word("O:6", "4-Digit BCD Display"),
                              analog("O:8.Ch0", "Analog Output", "Motor Speed 0 - 10")})));
    s.push_back(sheet(14, "VALVE", 663, 250, "Valve I/O Mapping",
                      column({bits("I:1/", {{0, "Stop NC Pushbutton"}, {1, "Start NO Pushbutton"}}),
                              word("I:5", "4-Digit BCD Thumbwheels"), analog("I:7.Ch0", "Analog Input", "Flow / 1000")}),
                      column({bits("O:2/", {{0, "Pump Motor"}}),
                              analog("O:8.Ch0", "Analog Output", "Valve Position 0 - 10")})));
    // The degree signs in these texts depend on this source file being stored as UTF-8. The four
    // joined input channels bring the inputs to 5 + 1 + 8 = 14 rows in a sheet only 250 high, so
    // the row height is tighter here than on the other sheets of this size.
    s.push_back(sheet(15, "WIND", 663, 250, "Wind I/O Mapping",
                      column({bits("I:1/", {{0, "Stop NC Pushbutton"},
                                            {1, "Run NO Pushbutton"},
                                            {2, "Yaw zero-crossing pulse"},
                                            {3, "Pitch=0° Flag"},
                                            {4, "Pitch=90° Flag"}}),
                              join({analog("I:7.Ch0", "Analog Input", "Wind Dir / 36"),
                                    analog("I:7.Ch1", "Analog Input", "Sensor Yaw / 36"),
                                    analog("I:7.Ch2", "Analog Input", "Wind Speed / 10"),
                                    analog("I:7.Ch3", "Analog Input", "Sensor RPM / 2")})}),
                      column({bits("O:2/", {{0, "Yaw CCW Direction"}, {1, "Run Light"}}),
                              join({analog("O:8.Ch0", "Analog Output", "Pitch 9°/sec/V"),
                                    analog("O:8.Ch1", "Analog Output", "Yaw 6°/sec/V")})})));
    return s;
}

} // namespace

const std::vector<IOMapSheet> &ioMapSheets()
{
    // Built on the first call and never changed afterwards, so references and pointers into the
    // vector stay valid for the rest of the run. ioMapSheet and IOMapOverlay rely on this.
    static const std::vector<IOMapSheet> sheets = makeSheets();
    return sheets;
}

// Returns null for a number without a sheet, which includes 1, the I/O Rack. Callers have to test
// the result before drawing.
const IOMapSheet *ioMapSheet(int world)
{
    for (const IOMapSheet &sheet : ioMapSheets())
        if (sheet.world == world)
            return &sheet;
    return nullptr;
}

namespace {

// Free space around the sheet, and the padding around text in the table. Both enter the sums in
// fit as well as the drawing positions, so a new use of either in one place has to be matched in
// the other.
constexpr int kMargin = 10;
constexpr int kCellPad = 6;

// The measures fit passes on to the drawing code. One addressWidth serves both columns, so device
// names start at the same offset in each. The lineHeight is the row step, which may be larger than
// the height of the text.
struct SheetLayout {
    double fontSize = 9;
    double lineHeight = 0;
    double addressWidth = 0;
};

// The largest text size (down to 6 points) at which both columns and the
// caption fit the sheet: the sheets are of fixed sizes and the longest
// device names differ from world to world.
SheetLayout fit(platform::Surface &surface, const IOMapSheet &sheet)
{
    const double columnWidth = (sheet.size.width() - 2 * kMargin) / 2.0;
    const std::size_t lines = std::max(sheet.inputs.size(), sheet.outputs.size());
    SheetLayout layout;
    // Seven sizes are tried, from 9 down to 6 in half points; the steps are exact in binary, so 6
    // itself is reached. If none fits, the loop ends with the measures taken at 6 points and the
    // sheet is drawn with those.
    for (double size = 9; size >= 6; size -= 0.5) {
        // The text has to be measured in the same font that drawColumn prints with: regular Arial
        // at the size on trial.
        surface.setFontName(QStringLiteral("Arial"));
        surface.setFontBold(false);
        surface.setFontSize(size);
        // A fresh layout for each size resets addressWidth to 0; otherwise the width found at a
        // larger size would survive the std::max below and the smaller text would gain nothing.
        layout = SheetLayout{size, surface.TextHeight(QStringLiteral("X")), 0};
        for (const auto *column : {&sheet.inputs, &sheet.outputs})
            for (const IOMapLine &line : *column)
                layout.addressWidth = std::max(layout.addressWidth, surface.TextWidth(line.address));
        surface.setFontName(QStringLiteral("Arial"));
        double widest = 0;
        for (const auto *column : {&sheet.inputs, &sheet.outputs})
            for (const IOMapLine &line : *column)
                widest = std::max(widest, surface.TextWidth(line.device));
        // Top margin, heading band, padding, rows, padding, caption space and bottom margin. The
        // sum is 32 + (lines + 4) * lineHeight: with 6 rows and a text height of 14 it is 172,
        // which fits a sheet 250 high.
        const double height = kMargin + layout.lineHeight * 1.6 + kCellPad + double(lines) * layout.lineHeight + kCellPad
                              + layout.lineHeight * 2.4 + kMargin;
        // The three paddings stand left of the address, between address and device, and right of
        // the device, matching the offsets in drawColumn. A sheet 663 wide has 321.5 per column,
        // so address and device may take 303.5 together.
        if (2 * kCellPad + layout.addressWidth + kCellPad + widest <= columnWidth && height <= sheet.size.height())
            break;
    }
    // Spare height spreads the lines a little, up to half a line each.
    // (The heading and the caption take four of those lines.)
    const double spare = (sheet.size.height() - 2 * kMargin - 2 * kCellPad) / double(lines + 4);
    // For a size that fitted, spare is at least the text height, because it solves the height sum
    // above for lineHeight. With 6 rows in 250, spare is 218 / 10 = 21.8; a text height of 14
    // limits it to 21. When nothing fitted in height, the lower bound keeps the rows from
    // overlapping.
    layout.lineHeight = std::clamp(spare, layout.lineHeight, layout.lineHeight * 1.5);
    return layout;
}

// Takes the column's left edge and the top of its first row. It sets the font name but neither
// size nor weight, so the caller must have set layout.fontSize and turned bold off.
void drawColumn(platform::Surface &surface, const std::vector<IOMapLine> &lines, double left, double top,
                const SheetLayout &layout)
{
    double y = top;
    for (const IOMapLine &line : lines) {
        // An empty string only skips the printing. The position is set anew before each print, so
        // nothing depends on where the previous one left the cursor.
        if (!line.address.isEmpty()) {
            surface.setFontName(QStringLiteral("Arial"));
            surface.setCurrentX(left + kCellPad);
            surface.setCurrentY(y);
            surface.print(line.address, platform::LineEnd::No);
        }
        if (!line.device.isEmpty()) {
            surface.setFontName(QStringLiteral("Arial"));
            // With left at 10 and an address width of 100, device names start at 10 + 6 + 100 + 6
            // = 122.
            surface.setCurrentX(left + kCellPad + layout.addressWidth + kCellPad);
            surface.setCurrentY(y);
            surface.print(line.device, platform::LineEnd::No);
        }
        // Advances for blank rows too; this is what makes the gap between slots and keeps both
        // columns on the same row grid.
        y += layout.lineHeight;
    }
}

} // namespace

// Shrinks a sheet to the space right of and below origin, keeping its proportions, and never
// enlarges it. For example, 853 x 555 at origin (10, 20) in an area of 800 x 600 has room for 790
// x 580 and becomes 790 x 514.
QSize ioMapShownSize(QSize sheet, QPoint origin, QSize area)
{
    const QSize room(area.width() - origin.x(), area.height() - origin.y());
    // With no room left there is no usable size to scale to, so the sheet keeps its full size,
    // just as one that already fits does.
    if (sheet.isEmpty() || room.isEmpty() || (sheet.width() <= room.width() && sheet.height() <= room.height()))
        return sheet;
    return sheet.scaled(room, Qt::KeepAspectRatio);
}

void drawIOMapSheet(platform::Surface &surface, const IOMapSheet &sheet)
{
    surface.setBackColor(Qt::white);
    surface.Cls();
    surface.setForeColor(Qt::black);
    surface.setFontTransparent(true);
    // Has to run before anything is placed, since every position below comes from its row height.
    // It only measures, but it changes the surface's font along the way.
    const SheetLayout layout = fit(surface, sheet);
    surface.setFontSize(layout.fontSize);

    const double left = kMargin;
    // The last pixel inside the right margin: 652 for a width of 663, which puts the middle at
    // 331.
    const double right = sheet.size.width() - kMargin - 1;
    const double middle = (left + right) / 2;
    const double top = kMargin;
    // The 1.6 rows of the heading and the paddings below repeat the terms of the height sum in
    // fit. If they are changed here alone, the caption can slip below the sheet's edge.
    const double headBottom = top + layout.lineHeight * 1.6;
    const double rows = double(std::max(sheet.inputs.size(), sheet.outputs.size()));
    // With 6 rows of height 21, headBottom is 10 + 33.6 = 43.6 and bottom is 43.6 + 6 + 126 + 6 =
    // 181.6. The longer column counts, so the frame encloses both.
    const double bottom = headBottom + kCellPad + rows * layout.lineHeight + kCellPad;

    surface.box(left, top, right, bottom);
    // The extra unit at the end of this rule and the next carries them onto the frame's edge, so
    // no gap can remain there.
    surface.line(left, headBottom, right + 1, headBottom);
    surface.line(middle, top, middle, bottom + 1);

    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontBold(true);
    // Centres one row height within the heading band: with rows of 21 the offset is (33.6 - 21) /
    // 2 = 6.3.
    const double headY = top + (headBottom - top - layout.lineHeight) / 2;
    for (const auto &[text, from, to] : {std::tuple{QStringLiteral("INPUTS"), left, middle},
                                         std::tuple{QStringLiteral("OUTPUTS"), middle, right}}) {
        // The width is taken after bold is switched on, because bold text is wider and would
        // otherwise sit off centre. The middle rule ends the first heading's span and starts the
        // second's.
        surface.setCurrentX((from + to - surface.TextWidth(text)) / 2);
        surface.setCurrentY(headY);
        surface.print(text, platform::LineEnd::No);
    }
    // The rows must be printed in regular weight, the one fit measured; in bold they could run
    // past their column.
    surface.setFontBold(false);
    // Both calls get the same top and layout, so row n of the inputs stands level with row n of
    // the outputs.
    drawColumn(surface, sheet.inputs, left, headBottom + kCellPad, layout);
    drawColumn(surface, sheet.outputs, middle, headBottom + kCellPad, layout);

    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontBold(true);
    // The caption is one point larger than the rows, so the size has to be set before its width is
    // measured for centring. It is centred on the whole sheet, not on the frame.
    surface.setFontSize(layout.fontSize + 1);
    surface.setCurrentX((sheet.size.width() - surface.TextWidth(sheet.caption)) / 2);
    // The caption starts 0.7 of a row below the frame: with the numbers above, at 181.6 + 14.7 =
    // 196.3 of 250.
    surface.setCurrentY(bottom + layout.lineHeight * 0.7);
    surface.print(sheet.caption, platform::LineEnd::No);
    // Only the weight is put back; the surface keeps the caption's font size, so later drawing has
    // to set its own.
    surface.setFontBold(false);
}

// An empty result means the world has a map, so this can serve as the test as well as the message.
QString ioMapMissingText(int currentWorld)
{
    if (ioMapSheet(currentWorld))
        return {};
    if (currentWorld == 1)
        return QStringLiteral("The I/O Rack has no I/O map: its window shows every point of the rack.");
    // Reached for every number that has no sheet and is not 1, such as 0 or 16.
    return QStringLiteral("No world is running: start one from the I/O Worlds menu to see its I/O map.");
}

// Returns whether a sheet is on show afterwards. An open sheet is closed whatever currentWorld
// says: toggle(2), toggle(3), toggle(3) returns true, false, true, and only the last call brings
// up the sheet of world 3.
bool IOMapOverlay::toggle(int currentWorld)
{
    if (m_sheet) {
        m_sheet = nullptr;
        return false;
    }
    // A world without a sheet leaves the overlay closed. The false returned then looks the same as
    // the one for closing, and ioMapMissingText with the same number tells the two apart by giving
    // a text.
    m_sheet = ioMapSheet(currentWorld);
    return m_sheet != nullptr;
}

} // namespace varnholt
