/*
 * Prints a fixed table of controller properties, section by section, with only the creation and
 * edit dates filled in from the project header. The table is walked once: each section draws a
 * shaded band with a bold title, then hands its rows to printRow, which asks cell for the text of
 * each column. Three marker strings in the table steer this, two standing for the dates and one
 * for the page break. They are recognised by address and not by content, so their pointers must
 * travel unchanged from the table to the comparison.
 */
#include "simulator/files/printing/contrprops.h"

namespace varnholt::printing {

namespace {

using platform::LineEnd;

// One row: the label at the left margin, then columns 36, 70 and 100; an
// empty cell prints nothing. A row "<break>" is the listing's page break.
struct PropRow {
    // An empty cell must be "" and not null, since printRow reads its first character.
    const char *label;
    const char *c36;
    const char *c70;
    const char *c100;
};

struct PropSection {
    const char *title;
    std::vector<PropRow> rows;
};

// The created and edited dates stand in these cells.
const char *const kCreated = "<created>";
const char *const kEdited = "<edited>";
// A row must name this constant, as the date cells must name theirs: an equal literal typed into
// the table is not certain to share its address. Other bracketed texts, such as "<offline>", are
// ordinary cells and print as written.
const char *const kBreak = "<break>";

const std::vector<PropSection> &sections()
{
    // Built on the first call and kept, so the returned reference stays valid. Cells are neither
    // folded nor shortened when printed: a long text is split by hand into a further row with the
    // other cells empty, as "messages)" is at column 100 under "Polling Mode:".
    static const std::vector<PropSection> kSections = {
        {"General",
         {{"Vendor:", "Kestrel-Marsh", "Mode:", "Offline"},
          {"Revision:", "17.2", "Key Switch Position:", "Offline"},
          {"Chassis Type:", "5120-A10 10-Slot ControlNexus", "Created:", kCreated},
          {"", "Chassis", "", ""},
          {"Slot:", "0", "Edited:", kEdited}}},
        {"Serial Port",
         {{"Mode:", "System", "Control Line:", "No Handshake"},
          {"Baud Rate:", "19200", "RTS Send Delay:", "0 (x20 ms)"},
          {"Date Bits:", "8", "RTS Off Delay:", "0 (x20 ms)"},
          {"Parity:", "None", "DCD Wait Delay:", "0 (x1 sec)"},
          {"Stop Bits:", "1", "", ""}}},
        {"System Protocol - DF1 Master",
         {{"Station Address:", "0", "Polling Mode:", "Message Based (slave can initiate"},
          {"", "", "", "messages)"},
          {"Transmit Retries:", "3", "Error Detection:", "BCC"},
          {"ACK Timeout:", "50 (x20 ms)", "Enable Duplicate Detection:", "Yes"},
          {"Relay Message Wait:", "5 (x20 ms)", "", ""}}},
        {"System Protocol - DF1 Point to Point (Current)",
         {{"Station Address:", "0", "Embedded Responses:", "Autodetect"},
          {"NAK Receive Limit:", "3", "Error Detection:", "BCC"},
          {"ENQ Transmit Limit:", "3", "Enable Duplicate Detection:", "Yes"},
          {"ACK Timeout:", "50 (x20 ms)", "", ""}}},
        {"System Protocol - DF1 Radio Modem",
         {{"Station Address:", "0", "Error Detection:", "BCC"}, {"Store and Forward:", "No", "", ""}}},
        {"System Protocol - DF1 Slave",
         {{"Station Address:", "0", "EOT Suppression:", "No"},
          {"Transmit Retries:", "3", "Error Detection:", "BCC"},
          {"Slave Poll Timeout:", "3000 (x20 ms)", "Enable Duplicate Detection:", "Yes"}}},
        {"System Protocol - DH485",
         {{"Station Address:", "0", "Token Hold Factor:", "1"},
          {"Max Station Address:", "31", "Error Detection:", "CRC"}}},
        {"User Protocol - ASCII",
         {{"Read/Write Buffer Size:", "82 bytes", "Append Character 2:", "'$1'"},
          {"Termination Character 1:", "'$r'", "XON/XOFF:", "No"},
          {"Termination Character 2:", "'$FF'", "Echo Mode:", "No"},
          {"Append Character 1:", "'$r'", "Delete Mode:", "Ignore"}}},
        {"Date/Time",
         {{"Date and Time:", "<offline>", "", ""},
          {"Time Zone:", "<offline>", "", ""},
          {"Daylight Saving (+00:00):", "<offline>", "", ""},
          {"CST Master:", "No", "", ""},
          {"Is Master:", "<offline>", "Duplicate Master Detected:", "<offline>"},
          {"Synchronized with Master:", "<offline>", "Timer Hardware Faulted:", "<offline>"}}},
        {"Advanced",
         {{"Controller Fault Handler:", "<none>", "Security:", "No Protection"},
          {"Power-Up Handler:", "<none>", "Match Project To Controller:", "No"},
          {"System Overhead Time Slice:", "10 %", "Serial Number:", "0"},
          {"During unused System Overhead", "", "", ""},
          {"Time Slice:", "Run Continuous Task", "", ""}}},
        {"SFC Execution",
         {{"Execution Control:", "Execute current active steps only", "Last Scan of Active Step:", "Don't scan"},
          {"Restart Position:", "Restart at most recently executed", "", ""},
          {"", "step", "", ""}}},
        {"Redundancy", {{"Redundancy Enabled:", "No", "", ""}}},
        {"Nonvolatile Memory", {{"<offline>", "", "", ""}}},
        {"Memory (Estimate)",
         {{"Memory Option:", "5120-L63", "", ""},
          {"Estimated I/O Memory", "", "", ""},
          {"Total Memory:", "505,856 bytes", "Max Used:", "0 bytes"},
          {"Free Memory:", "505,856 bytes", "Largest Block Free:", "505,856 bytes"},
          {kBreak, "", "", ""},
          {"Used Memory:", "0 bytes", "", ""},
          {"Estimated Data and Logic Memory", "", "", ""},
          {"Total Memory:", "8,388,608 bytes", "Max Used:", "0 bytes"},
          {"Free Memory:", "8,388,608 bytes", "Largest Block Free:", "8,388,608 bytes"},
          {"Used Memory:", "0 bytes", "", ""}}},
    };
    return kSections;
}

QString cell(const char *text, const ProjectHeaderRecord &header)
{
    // Compares pointers, not characters. A date that cannot be given becomes an empty text, and
    // the rest of the row prints as usual.
    if (text == kCreated)
        return ProjDate4Print(header.ProjectCreationDate).value_or(QString());
    if (text == kEdited)
        return ProjDate4Print(header.LastModifiedDate).value_or(QString());
    return QString::fromUtf8(text);
}

void printRow(ListingFrame &frame, const PropRow &row, const ProjectHeaderRecord &header)
{
    platform::PrinterSurface &p = frame.printer();
    // Asked before anything of the row is printed, so a row is either begun with room or left out
    // whole.
    if (!frame.room(2))
        return;
    const std::pair<int, const char *> items[] = {{36, row.c36}, {70, row.c70}, {100, row.c100}};
    // The number of the last filled column, 0 when there is only a label. It decides which print
    // ends the line: {"", "Chassis", "", ""} gives 1, so the line ends after column 36, and
    // "messages)" alone in the last cell gives 3. The count looks at the raw cell, so a date
    // marker counts as filled and still ends the line when its date turns out empty.
    int last = 0;
    for (int i = 0; i < 3; ++i)
        if (*items[i].second)
            last = i + 1;
    p.print(QString::fromUtf8(row.label), last == 0 ? LineEnd::Yes : LineEnd::No);
    for (int i = 0; i < last; ++i) {
        // A gap before the last filled column is skipped without ending the line; the next filled
        // cell tabs to its own column.
        if (!*items[i].second)
            continue;
        p.tab(items[i].first);
        p.print(cell(items[i].second, header), i + 1 == last ? LineEnd::Yes : LineEnd::No);
    }
}

} // namespace

PrintResult PrintContrProps(PrintContext &ctx, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    ListingFrame frame(ctx, frameFor(FrameKind::ContrProps, ctx));
    // Set before begin, so that it already holds for the first page.
    frame.setFooterNormalWeight(true);
    platform::PrinterSurface &p = frame.printer();
    frame.begin();
    for (const PropSection &section : sections()) {
        p.setFontWeight(700);
        // Without room for a heading the whole listing stops here, but the job is still finished
        // below.
        if (!frame.room(2))
            break;
        // The band is drawn first and the title printed over it.
        frame.band();
        p.print(QString::fromUtf8(section.title));
        p.setFontWeight(400);
        for (const PropRow &row : section.rows) {
            // The marker stands inside the last section, so "Used Memory:" opens the second page
            // without a band of its own. The marker row itself is not printed.
            if (row.label == kBreak) {
                // The second page starts here, also where the first part
                // ran on to a page of its own on short paper.
                p.newLine();
                // The second page has its own frame description, handed over with the break.
                frame.pageBreak(frameFor(FrameKind::ContrPropsPage2, ctx));
                // The rows left in this section need the normal weight, whichever one the page
                // break leaves set.
                p.setFontWeight(400);
                continue;
            }
            printRow(frame, row, ctx.sim.ProjectHeader);
        }
    }
    p.newLine();
    return frame.finish(endJob);
}

} // namespace varnholt::printing
