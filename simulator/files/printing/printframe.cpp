/*
 * Builds the dates, cleaned texts and header data that printed listings share, and draws the frame
 * around their pages. frameFor() turns a listing kind into a FrameSpec, and ListingFrame draws
 * from it: begin() comes first, body lines then ask room(), and finish() closes with the footer.
 * The printer's current position and font are the state that all drawing steps share, so their
 * order matters. Texts pass through oneLine() or cleanLines() and then elided() before they are
 * placed, which keeps stray control characters and overlong lines out of the layout.
 */
#include "simulator/files/printing/printframe.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace varnholt::printing {

namespace {

const QString kFrameFont = QStringLiteral("Arial");

QString controllerName(const PrintContext &ctx)
{
    return ctx.sim.ProjectHeader.Name;
}

} // namespace

// AP switches to the 12-hour clock, and single letters leave out leading zeros: 14:05:09 on 3 May
// 2010 gives "5/3/2010 2:05:09 PM".
QString printDateText(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString generalDateText(const QDateTime &when, const QLocale &locale)
{
    // A long time form names the time zone ("t"); the header's does not.
    QString time = locale.timeFormat(QLocale::LongFormat);
    // Takes the blanks before the zone along, so "h:mm:ss AP t" becomes "h:mm:ss AP". The two
    // lookarounds spare a t that touches a letter or a quote, as in literal words inside a
    // locale's format.
    static const QRegularExpression zone(QStringLiteral("\\s*(?<![A-Za-z'])t+(?![A-Za-z'])"));
    time.remove(zone);
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), time.trimmed());
}

QString CreatedDateText(const TypeTables &types, const QString &aoiName, bool formatted)
{
    QString text;
    // Row 0 is passed over, and the first row with the name wins. Without a match the text stays
    // empty through all steps below, also when formatted.
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == aoiName) {
            text = types.AOIDefns[i][defnfield::CreatedDate];
            break;
        }
    text.replace(u'T', u' ');
    text.remove(u'Z');
    // Cuts the fraction of a second, which the format string below could not parse.
    if (const qsizetype dot = text.lastIndexOf(u'.'); dot >= 0)
        text.truncate(dot);
    if (!formatted)
        return text;
    const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? printDateText(when) : text;
}

// Reorders the words so that the year stands before the time. "Wed Oct 29 14:32:10 2008" loses its
// day name, then " 2008" and " 14:32:10" are taken off the end, and "Oct 29 2008 14:32:10" is
// parsed.
std::optional<QString> ProjDate4Print(const QString &dateText)
{
    // Stays empty when no English day name followed by a blank is found; the first takeLastWord()
    // then fails and the function returns nothing.
    QString rest;
    for (const char *day : {"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun "}) {
        const QString name = QString::fromLatin1(day);
        if (const qsizetype at = dateText.indexOf(name); at >= 0)
            rest = dateText.mid(at + name.size());
    }
    auto takeLastWord = [&rest]() -> std::optional<QString> {
        const qsizetype blank = rest.lastIndexOf(u' ');
        if (blank < 0)
            return std::nullopt;
        // The part keeps its leading blank, which later separates the joined words.
        const QString part = rest.mid(blank);
        rest.truncate(blank);
        return part;
    };
    const auto year = takeLastWord();
    if (!year)
        return std::nullopt;
    const auto time = takeLastWord();
    if (!time)
        return std::nullopt;
    // simplified() reduces the double blank before a one-digit day ("Oct  5") to one, so that the
    // second form can match it.
    const QString joined = rest.simplified() + *year + *time;
    for (const char *form : {"MMM dd yyyy HH:mm:ss", "MMM d yyyy HH:mm:ss"}) {
        const QDateTime when = QLocale::c().toDateTime(joined, QString::fromLatin1(form));
        if (when.isValid())
            return printDateText(when);
    }
    return std::nullopt;
}

QString cleanLines(const QString &text)
{
    QString s = text;
    // Pairs must go before single CRs, or each CR LF would become two line breaks. Tabs likewise
    // are replaced before the control characters are dropped, since a tab is one of them:
    // "a\r\nb\tc" gives "a", a line break, "b c".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(u'\t', u' ');
    s.removeIf([](QChar c) { return c != u'\n' && (c.unicode() < 0x20 || c.unicode() == 0x7f); });
    return s;
}

QString oneLine(const QString &text)
{
    return cleanLines(text).replace(u'\n', u' ');
}

// Measures with the surface's current font, so set the font before calling. Where not even one
// character fits beside the dots, the dots alone come back, even if they are wider than width.
QString elided(const platform::Surface &surface, const QString &text, double width, bool keepEnd)
{
    if (surface.TextWidth(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // The longest part that fits with the dots, found by halving.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        // Rounding up is what ends the loop: with low 4 and high 5, mid is 5, and either branch
        // closes the gap. Rounded down, mid would be 4 and low = mid would repeat for ever.
        const qsizetype mid = (low + high + 1) / 2;
        const QString candidate = keepEnd ? dots + text.right(mid) : text.left(mid) + dots;
        if (surface.TextWidth(candidate) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return keepEnd ? dots + text.right(low) : text.left(low) + dots;
}

// An empty optional means the listing may go ahead; a value is the finished result for the caller
// to return.
std::optional<PrintResult> refusal(const PrintContext &ctx)
{
    if (!ctx.sim.ScanningIsOn)
        return std::nullopt;
    return PrintResult{PrintStatus::Refused, kRefusedWhileRunning};
}

PrintResult notFound(const QString &what)
{
    return {PrintStatus::NotFound, what};
}

FrameSpec frameFor(FrameKind kind, const PrintContext &ctx, const QString &item)
{
    const QString controller = controllerName(ctx);
    const QString path = ctx.sim.ProjFilePath;
    // The clock is read once, so both forms of the current date show the same moment.
    const QDateTime when = ctx.now();
    const QString now = generalDateText(when, ctx.locale);
    const QString formattedNow = printDateText(when);
    const QString inController = controller + QStringLiteral(" (Controller)");
    const QString dataContext = QStringLiteral("Data Context: ") + item + QStringLiteral(" <definition>");
    switch (kind) {
    case FrameKind::ProjectTags:
        return {controller + QStringLiteral(" - Project Tag Listing"), inController, now, {{path, true}}};
    case FrameKind::AOITags:
        // Add-On Instruction listings carry the instruction's stored creation date; the other
        // kinds carry the current date, in the locale's form or the fixed one.
        return {item + QStringLiteral(" - Add-On Instruction Tag Listing"), controller + u':' + item,
                CreatedDateText(ctx.sim.Types, item, false), {{dataContext, false}, {path, true}}};
    case FrameKind::UDTSheet:
        return {item + QStringLiteral(" - User-Defined Data Type"), inController, now, {{path, true}}};
    case FrameKind::AOIDTSheet:
        return {item + QStringLiteral(" - Add-On-Defined Data Type"), inController,
                CreatedDateText(ctx.sim.Types, item, false), {{path, true}}};
    case FrameKind::StringSheet:
        return {QStringLiteral("STRING - Predefined String Type"), inController, now, {{path, true}}};
    case FrameKind::ContrProps:
        return {controller + QStringLiteral(" - Controller Properties Listing"), inController, formattedNow,
                {{path, true}}};
    case FrameKind::ContrPropsPage2:
        // The trailing false turns off the bold title for this page.
        return {controller + QStringLiteral(" Controller Properties Listing"), inController, formattedNow,
                {{path, true}}, false};
    case FrameKind::COListing:
        return {controller + QStringLiteral(" - Controller Organizer Listing"), QString(), formattedNow,
                {{path, true}}};
    }
    return {};
}

// The width is read from m_spec because spec has been moved from by then; this relies on m_spec
// being declared before m_width. It is settled here once: a spec handed to pageBreak() later does
// not change it.
ListingFrame::ListingFrame(PrintContext &ctx, FrameSpec spec)
    : m_ctx(ctx), m_printer(ctx.printer), m_spec(std::move(spec)),
      m_width(m_spec.width > 0 ? m_spec.width : ctx.printer.printableWidth())
{
}

void ListingFrame::begin()
{
    header();
    if (m_heading)
        m_heading();
}

void ListingFrame::printRight(const QString &text, int margin)
{
    const QString shown = elided(m_printer, oneLine(text), m_width - margin, true);
    // With a width of 4800 and a margin of 100, a text 600 wide starts at 4100 and ends at 4700.
    m_printer.setCurrentX(m_width - m_printer.TextWidth(shown) - margin);
    m_printer.print(shown);
}

void ListingFrame::printTitleAndContext()
{
    platform::PrinterSurface &p = m_printer;
    const int margin = m_spec.margin;
    p.setForeColor(Qt::black);
    p.setFont({kFrameFont, 10, m_spec.titleBold ? 700 : 400, false});
    const QString page = QStringLiteral("Page ") + QString::number(p.page());
    // A long title runs on under the page number, a long context under the
    // date; only what would pass the printable area's right edge, and be
    // lost there, gives way to "...".
    p.print(elided(p, oneLine(m_spec.title), p.printableWidth() - p.CurrentX()), platform::LineEnd::No);
    // Measured in the title's font. band() needs this height, so a header has to be drawn before
    // the first band.
    m_bandHeight = p.TextHeight(page);
    printRight(page, margin);
    p.setFontWeight(400);
    if (!m_spec.context.isEmpty())
        p.print(elided(p, oneLine(m_spec.context), p.printableWidth() - p.CurrentX()), platform::LineEnd::No);
}

void ListingFrame::header()
{
    platform::PrinterSurface &p = m_printer;
    const int margin = m_spec.margin;
    printTitleAndContext();
    printRight(m_spec.date, margin);
    for (const HeaderLine &line : m_spec.lines) {
        if (line.right)
            printRight(line.text, margin);
        else
            p.print(elided(p, oneLine(line.text), p.printableWidth()));
    }
    const double y = p.CurrentY();
    p.line(0, y, m_width - margin, y, QColor(Qt::black));
    // Sets the position explicitly, so the empty line under the rule starts from the rule's
    // height.
    p.setCurrentX(0);
    p.setCurrentY(y);
    p.newLine();
}

// Leaves the position below the mark; both callers go on to a new page or end the job straight
// after it.
void ListingFrame::footer()
{
    platform::PrinterSurface &p = m_printer;
    if (m_footerNormal)
        p.setFontWeight(400);
    // The mark stands on the rule.
    const double top = footerTop();
    const double width = m_spec.footerWidth > 0 ? m_spec.footerWidth : m_width;
    p.line(0, top, width - 100, top, QColor(Qt::black));
    p.setCurrentX(0);
    p.setCurrentY(top);
    const QString shown = elided(p, kFooterMark, width - 100, true);
    p.setCurrentX(width - p.TextWidth(shown) - 100);
    p.print(shown);
}

// The mark is measured in the current font, so the result can shift with it. With paper 6600 high,
// 6400 of it printable, and a mark of 60, the rule runs at min(6500, 6340) = 6340; on ladder pages
// it runs at 6400 - 100 = 6300.
double ListingFrame::footerTop() const
{
    // On paper whose unprintable margins pass 100 pixels the paper's height
    // less 100 lies below the printable area, and a mark placed there would
    // be lost: it is raised to end on the printable area's last row.
    const double mark = m_printer.TextHeight(kFooterMark);
    if (m_spec.footerOnPrintableHeight)
        return m_printer.printableHeight() - std::max(100.0, mark);
    return std::min(m_printer.paperHeight() - 100, m_printer.printableHeight() - mark);
}

bool ListingFrame::fits(int lines) const
{
    // A line may end exactly at the footer's place: at 6200, two lines of 70 reach 6340 and still
    // fit when the footer stands there.
    return m_printer.CurrentY() + lines * m_printer.TextHeight(QString()) <= footerTop();
}

void ListingFrame::spacer()
{
    // Must be asked before room(), which may turn the page; afterwards the line would fit and an
    // unwanted blank would open the new page.
    const bool pageEnds = !fits();
    if (room() && !pageEnds)
        m_printer.newLine();
}

bool ListingFrame::room(int lines)
{
    platform::PrinterSurface &p = m_printer;
    if (!p.ok())
        return false;
    if (!fits(lines)) {
        // The page the body runs on to holds the body alone: the header
        // and the heading stand on the pages the listing starts, the footer
        // on the page where it ends.
        const platform::FontSpec body = p.font();
        // The page is turned at most once per call, so a request for more lines than a page holds
        // still gets just one fresh page.
        p.newPage();
        p.setFont(body);
    }
    return p.ok();
}

void ListingFrame::pageBreak(const std::optional<FrameSpec> &next)
{
    // The footer is drawn while the old spec still holds, the header after the new one is in
    // place, so each page keeps its own frame.
    footer();
    m_printer.newPage();
    if (next)
        m_spec = *next;
    begin();
}

void ListingFrame::band()
{
    platform::PrinterSurface &p = m_printer;
    const double x = p.CurrentX();
    const double y = p.CurrentY();
    // The box is m_width - 100 wide wherever it starts. The position is put back afterwards so
    // that text can be printed over the shading.
    p.filledBox(x, y, m_width + x - 100, y + m_bandHeight, kBandColour);
    p.setCurrentX(x);
    p.setCurrentY(y);
}

bool ListingFrame::printWrapped(const QString &text, int indent)
{
    platform::PrinterSurface &p = m_printer;
    const QString lead(indent, u' ');
    // This local hides the method of the same name, hence the this->room() below.
    const double room = m_width - 100 - p.TextWidth(lead);
    for (const QString &paragraph : cleanLines(text).split(u'\n')) {
        QString rest = paragraph;
        // The test stands at the end so that an empty paragraph still prints its empty line.
        do {
            // The longest head of rest that fits, cut at a blank where there is one.
            QString head = elided(p, rest, room);
            if (head != rest) {
                // A changed head ends in the three dots of elided(), which wrapped text must not
                // show.
                head.chop(3);
                const qsizetype blank = head.lastIndexOf(u' ');
                // The blank stays with the head, so the rest starts at the next word. A blank at
                // position 0 does not count, as cutting there would print an empty line.
                if (blank > 0)
                    head.truncate(blank + 1);
                if (head.isEmpty())
                    head = rest.left(1);
            }
            if (!this->room())
                return false;
            p.print(lead + head.trimmed());
            rest = rest.mid(head.size());
        } while (!rest.isEmpty());
    }
    return p.ok();
}

PrintResult ListingFrame::finish(bool endJob)
{
    footer();
    if (endJob)
        m_printer.endJob();
    else
        m_printer.newPage();
    // Asked after the job or page was closed, so that an error raised by closing counts as a
    // failure too.
    if (!m_printer.ok())
        return {PrintStatus::Failed, m_printer.errorText()};
    return {PrintStatus::Printed, QString()};
}

} // namespace varnholt::printing
