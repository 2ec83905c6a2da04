#pragma once
// The page frame every printed listing shares: a header at the top of every
// page the listing starts (title with the page number, context line with a
// date, further lines, a rule), a column heading repeated under it, a footer
// at the foot of every page the listing ends (a rule and "Varnholt 5000"),
// and the close that either ends the print job or starts a new page.
//
// Coordinates are the printer's device pixels from the top-left corner of
// the printable area. A listing asks room() before each body line: a line
// that would run under the footer closes the page with its footer and opens
// the next with the header and the column heading again (or, for a listing
// whose following pages are bare, only opens the next page), so no page
// ever depends on the printer's own page break.
//
// Every listing reads the project tables only, never pumps events, and
// returns a PrintResult: printed, not found, refused (the controller runs)
// or failed with the printer's reason. A failed job has been discarded by
// the printer, so the next print starts a fresh job at page 1.

#include "platform/print/printersurface.h"
#include "simulator/state/simulator.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace varnholt::ladder {
class RenderValues;
}

namespace varnholt::printing {

enum class PrintStatus { Printed, NotFound, Refused, Cancelled, Failed };

struct [[nodiscard]] PrintResult {
    PrintStatus status = PrintStatus::Failed;
    // Failed: the printer's reason; NotFound: the item asked for.
    QString reason;
    bool printed() const { return status == PrintStatus::Printed; }
};

// What a refused print tells the student.
inline const QString kRefusedWhileRunning =
    QStringLiteral("Printing is not possible while the controller runs. Go offline, then print again.");
inline const QString kFooterMark = QStringLiteral("Varnholt 5000");
inline const QColor kBandColour{180, 180, 180};

// What the listings read, where they print, and the wall clock (tests pin it).
// The tag values a printed routine shows, read as its program sees them:
// draw is called with the values of scope (a program's name) while they hold.
using LadderValues =
    std::function<void(const QString &scope, const std::function<void(const ladder::RenderValues &)> &draw)>;

struct PrintContext {
    platform::PrinterSurface &printer;
    const Simulator &sim;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // None: the rungs print with their operands and no values.
    LadderValues ladderValues = {};
};

// Dates as headers print them, in the C locale: "10/29/2008 2:32:10 PM".
QString printDateText(const QDateTime &when);
// The creation date of an Add-On Instruction as stored ("2010-05-12T14:32:10.123Z")
// made readable: "2010-05-12 14:32:10", or formatted as printDateText. A text
// that does not read as a date is printed as it stands; an unknown
// instruction gives the empty text.
QString CreatedDateText(const TypeTables &types, const QString &aoiName, bool formatted);
// A project file date ("Wed Oct 29 14:32:10 2008") as printDateText; nothing
// when the text does not read as one.
std::optional<QString> ProjDate4Print(const QString &dateText);

// Text as one printed line: line breaks become blanks, other control
// characters are dropped.
QString oneLine(const QString &text);
// Text as printed lines: CR LF and CR become LF, other control characters
// are dropped, tabs become blanks.
QString cleanLines(const QString &text);

// One further header line under the date line.
struct HeaderLine {
    QString text;
    bool right = false;
};

// What a listing puts into its header: one row of the frame table.
struct FrameSpec {
    QString title;
    QString context; // empty: the date stands alone on its line
    QString date;
    QList<HeaderLine> lines;
    bool titleBold = true;
    int margin = 100;
    // 0: the printable width. The ladder pages head and foot a page as wide
    // as their picture.
    double width = 0;
    double footerWidth = 0;
};

// The header and footer of the listings as data, one row per listing kind.
enum class FrameKind { ProjectTags, AOITags, UDTSheet, AOIDTSheet, StringSheet, ContrProps, ContrPropsPage2, COListing };
FrameSpec frameFor(FrameKind kind, const PrintContext &ctx, const QString &item = QString());

class ListingFrame {
public:
    ListingFrame(PrintContext &ctx, FrameSpec spec);

    // Drawn under the header of every page (a shaded column heading ...).
    void setHeading(std::function<void()> heading) { m_heading = std::move(heading); }
    // The header of the pages the listing goes on to (the first page's by default).
    void setFollowingPages(FrameSpec spec) { m_following = std::move(spec); }
    // The pages the body runs on to hold the body alone: no header, no
    // heading, and no footer but the one finish() puts on the last page.
    void setBareContinuation(bool bare) { m_bareContinuation = bare; }
    // Starts the listing on the printer's current page.
    void begin();
    // The first line of the header alone: the title with the page number,
    // then the context (a listing that fails before its body).
    void printTitleAndContext();
    // Makes room for lines of the current font above the footer, breaking
    // the page when they would run under it. False once the printer failed.
    bool room(int lines = 1);
    // An empty line between entries; on a bare following page none stands
    // at its top, so one that does not fit only starts the next page.
    void spacer();
    // Ends the page here and starts the next with the header (a listing's
    // fixed page break).
    void pageBreak(const std::optional<FrameSpec> &next = std::nullopt);
    // The footer, then the end of the job or a new page; the result of the listing.
    PrintResult finish(bool endJob);

    platform::PrinterSurface &printer() { return m_printer; }
    double width() const { return m_width; }
    // Height of the page-number text of the header: the height of shaded bands.
    double bandHeight() const { return m_bandHeight; }
    // A shaded band across the page at the current line, the position left at its start.
    void band();
    // Text right-aligned to width - margin on the current line, ending it; a
    // text too wide keeps its end and loses its beginning to "...".
    void printRight(const QString &text, int margin);
    // Wrapped lines (normalised) starting at indent blanks, each given room.
    bool printWrapped(const QString &text, int indent);
    // Where the footer's rule runs: nothing of the body may reach below it.
    double footerTop() const;
    // The footer text keeps the body's weight unless the frame says normal.
    void setFooterNormalWeight(bool normal) { m_footerNormal = normal; }

private:
    void header();
    void footer();
    bool fits(int lines = 1) const;

    PrintContext &m_ctx;
    platform::PrinterSurface &m_printer;
    FrameSpec m_spec;
    std::optional<FrameSpec> m_following;
    std::function<void()> m_heading;
    double m_width = 0;
    double m_bandHeight = 0;
    bool m_footerNormal = false;
    bool m_bareContinuation = false;
};

// Shortens text to fit width in the printer's current font, "..." standing
// for what is left out (at the end, or at the start with keepEnd).
QString elided(const platform::Surface &surface, const QString &text, double width, bool keepEnd = false);

// The result of a listing refused before it printed anything, when the
// controller runs; nothing otherwise.
std::optional<PrintResult> refusal(const PrintContext &ctx);
PrintResult notFound(const QString &what);

} // namespace varnholt::printing
