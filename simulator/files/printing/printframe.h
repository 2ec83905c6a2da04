#pragma once
// The page frame every printed listing shares: a header at the top of the
// first page and of every page the listing itself starts (title with the
// page number, context line with a date, further lines, a rule) with the
// column heading under it, a footer where a page of the listing ends (a rule
// and "Varnholt 5000" at the paper's height less 100), and the close that
// either ends the print job or starts a new page.
//
// Coordinates are the printer's device pixels from the top-left corner of
// the printable area. A listing asks room() before each body line: a line
// that would reach the footer's place goes on at the top of a new page that
// holds the body alone (no header, no heading, no footer), so the one footer
// of the page where the body ends never covers a line of it.
//
// Every listing reads the project tables only, never pumps events, and
// returns a PrintResult: printed, not found, refused (the controller runs)
// or failed with the printer's reason. A failed job has been discarded by
// the printer, so the next print starts a fresh job at page 1.

#include "platform/print/printersurface.h"
#include "simulator/state/simulator.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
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
    // The desktop's locale, whose general date form the current date of
    // most headers takes.
    QLocale locale = QLocale::system();
};

// The formatted dates of headers, in the C locale: "10/29/2008 2:32:10 PM".
QString printDateText(const QDateTime &when);
// The current date of the other headers in the locale's general date form:
// its short date, a blank, its long time without a time zone
// ("12/18/26 2:05:09 PM" in the United States).
QString generalDateText(const QDateTime &when, const QLocale &locale);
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
    // The ladder pages put their footer 100 above the printable height, the
    // other listings 100 above the paper's.
    bool footerOnPrintableHeight = false;
};

// The header and footer of the listings as data, one row per listing kind.
enum class FrameKind { ProjectTags, AOITags, UDTSheet, AOIDTSheet, StringSheet, ContrProps, ContrPropsPage2, COListing };
FrameSpec frameFor(FrameKind kind, const PrintContext &ctx, const QString &item = QString());

class ListingFrame {
public:
    ListingFrame(PrintContext &ctx, FrameSpec spec);

    // Drawn under the header of every page the listing starts (a shaded
    // column heading ...).
    void setHeading(std::function<void()> heading) { m_heading = std::move(heading); }
    // Starts the listing on the printer's current page.
    void begin();
    // The first line of the header alone: the title with the page number,
    // then the context (a listing that fails before its body).
    void printTitleAndContext();
    // Makes room for lines of the current font above the footer's place,
    // going on at the top of a new bare page when they would reach it.
    // False once the printer failed.
    bool room(int lines = 1);
    // An empty line between entries; none stands at the top of a page the
    // body ran on to, so one that does not fit only starts that page.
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
    // Text right-aligned to width - margin on the current line, ending it.
    // A text that would start left of the printable area, where the printer
    // would cut its beginning off, keeps its end and shows "..." for what
    // could not be printed.
    void printRight(const QString &text, int margin);
    // Wrapped lines (normalised) starting at indent blanks, each given room.
    bool printWrapped(const QString &text, int indent);
    // Where the footer's rule runs: the paper's height less 100 (the
    // printable height less 100 on ladder pages), raised where the mark
    // would end below the printable area. Nothing of the body reaches it.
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
    std::function<void()> m_heading;
    double m_width = 0;
    double m_bandHeight = 0;
    bool m_footerNormal = false;
};

// Shortens text to fit width in the printer's current font, "..." standing
// for what is left out (at the end, or at the start with keepEnd).
QString elided(const platform::Surface &surface, const QString &text, double width, bool keepEnd = false);

// The result of a listing refused before it printed anything, when the
// controller runs; nothing otherwise.
std::optional<PrintResult> refusal(const PrintContext &ctx);
PrintResult notFound(const QString &what);

} // namespace varnholt::printing
