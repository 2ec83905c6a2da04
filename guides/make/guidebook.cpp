/*
 * Turns a guide's source into HTML with its images, then prints that HTML as an A4 PDF. Builder
 * walks the sections in order and gathers title, chapter list, images and faults in one
 * BuiltGuide. A fault does not stop the build; it is recorded and the walk goes on, so the caller
 * must look at the faults before using the result. Page numbers are unknown while the HTML is
 * made, so build() leaves a contents mark in it, and writePdf() replaces that mark once it has
 * laid the text out. Chapters and their pages are matched by position alone, so both lists must
 * keep the order of the level 1 headings.
 */
#include "guides/make/guidebook.h"

#include "guides/make/pdfoutline.h"
#include "platform/text/numbertext.h"

#include "platform/gfx/fonts.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/search/languageelementcatalog.h"
#include "simulator/state/projecttables.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

#include <string_view>

namespace guides {

namespace {

// The widest a picture stands on an A4 page with the margins below, in the
// document's pixels.
constexpr int kPageWidthPixels = 640;
// The width an example rung is drawn at: as the ladder view of a laptop's
// window shows it.
constexpr int kRungWidth = 760;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// **bold** and `code` inside a line of text; the rest as it is written.
QString inlineHtml(const QString &text)
{
    // The text is cut at its marks and each piece is escaped by itself, because the tags added
    // around the pieces must reach the HTML unescaped.
    QString out;
    // The bold part matches as little as it can, so two bold words in one line stay two and do not
    // merge into one. Marks do not nest, and a mark that is never closed is printed as written.
    static const QRegularExpression marks(QStringLiteral("\\*\\*(.+?)\\*\\*|`([^`]+)`"));
    qsizetype at = 0;
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += escaped(text.mid(at, m.capturedStart() - at));
        // One of the two groups matched, and a matched group holds at least one character, so a
        // length of 0 for the first means the text was code.
        if (m.capturedLength(1) > 0)
            out += QStringLiteral("<b>%1</b>").arg(escaped(m.captured(1)));
        else
            out += QStringLiteral("<code>%1</code>").arg(escaped(m.captured(2)));
        at = m.capturedEnd();
    }
    // What follows the last mark, or the whole text when there was none.
    return out + escaped(text.mid(at));
}

// Whether a value text is the one claimed: the same number (a REAL's
// "3" is the claimed "3.0"), else the same text.
bool sameValue(const QString &got, const QString &claimed)
{
    // Numbers are compared exactly, with no tolerance: a claim of 0.33 does not match an engine's
    // 0.3333. When just one side reads as a number, the two are compared as text.
    const std::optional<double> a = platform::text::readPlainNumber(got);
    const std::optional<double> b = platform::text::readPlainNumber(claimed);
    if (a && b)
        return *a == *b;
    return got.trimmed() == claimed.trimmed();
}

QString anchorOf(int n)
{
    return QStringLiteral("ch%1").arg(n);
}

// Good for one build(): it keeps a reference to the source, which must outlive it, and gives its
// result away at the end.
class Builder {
public:
    Builder(const GuideSource &source, QString screens, QString origin)
        : m_source(source), m_screens(std::move(screens)), m_origin(std::move(origin))
    {
    }

    BuiltGuide build()
    {
        m_out.title = m_source.title;
        // Runs before the sections, so faults in the reference as a whole head the list.
        checkInstructions();
        QString body;
        int chapter = 0;
        for (const Section &section : m_source.sections) {
            // A chapter may stand without text of its own when the section right after it has
            // some; anything else without blocks is a fault.
            if (section.blocks.empty() && !hasSections(section))
                fault(section.line, QStringLiteral("the %1 \"%2\" has no content")
                                        .arg(section.level == 1 ? QStringLiteral("chapter") : QStringLiteral("section"),
                                             section.title));
            if (section.level == 1) {
                // One counter feeds the contents line, the anchor and the heading, so the three
                // agree. Sections below level 1 get no number and no line in the contents.
                ++chapter;
                m_out.chapters << QStringLiteral("%1. %2").arg(chapter).arg(section.title);
                body += QStringLiteral("<h1 style=\"page-break-before: always\"><a name=\"%1\"></a>%2. %3</h1>\n")
                            .arg(anchorOf(chapter))
                            .arg(chapter)
                            .arg(inlineHtml(section.title));
            } else {
                body += sectionHeading(section);
            }
            // Blocks are turned into HTML in source order, which also sets the order of the
            // images' names.
            for (const Block &block : section.blocks)
                body += blockHtml(section, block);
        }
        if (chapter == 0)
            fault(0, QStringLiteral("the guide has no chapter"));
        // The four values go in through one arg() call, which fills the places in a single pass.
        // Chained calls would take a "%1" inside the guide's own text for a place to fill.
        m_out.html = QStringLiteral("<html><head><style>%1</style></head><body>"
                                    "<p class=\"title\">%2</p><p class=\"sub\">Varnholt PLC training suite</p>"
                                    "<h2>Contents</h2>%3\n%4</body></html>")
                         .arg(style(), escaped(m_source.title), QString::fromLatin1(BuiltGuide::kContentsMark), body);
        // A member is not moved on return by itself; the move spares a copy of the pictures list
        // and leaves this Builder's result spent.
        return std::move(m_out);
    }

private:
    static QString style()
    {
        return QStringLiteral("h1 { font-size: 20pt; color: #203060; margin-bottom: 8px; }"
                              "h2 { font-size: 14pt; color: #203060; margin-top: 14px; }"
                              "p { margin-top: 4px; margin-bottom: 6px; }"
                              "p.title { font-size: 28pt; font-weight: bold; color: #203060; margin-top: 160px; }"
                              "p.sub { font-size: 14pt; color: #405070; margin-bottom: 60px; }"
                              "p.toc { margin: 2px; }"
                              "p.caption { font-style: italic; color: #404040; margin-bottom: 12px; }"
                              "p.operands { color: #203060; }"
                              "code { font-family: 'Liberation Mono'; }");
    }

    bool hasSections(const Section &section) const
    {
        // Looks at the one section that follows the chapter: it counts if it is of level 2 and has
        // blocks. The last chapter, with nothing after it, has none.
        if (section.level != 1)
            return false;
        bool after = false;
        for (const Section &s : m_source.sections) {
            // Compared by address, so the argument must be an element of m_source.sections and not
            // a copy of one.
            if (&s == &section) {
                after = true;
                continue;
            }
            if (after)
                return s.level == 2 && !s.blocks.empty();
        }
        return false;
    }

    void fault(int line, const QString &what) { m_out.faults << QStringLiteral("%1:%2: %3").arg(m_origin).arg(line).arg(what); }

    QString sectionHeading(const Section &section)
    {
        // A section with a mnemonic is headed from the language element catalogue, and its own
        // title is not printed.
        if (section.mnemonic.isEmpty())
            return QStringLiteral("<h2>%1</h2>\n").arg(inlineHtml(section.title));
        // Null when the catalogue has no such mnemonic; the heading's description is then left
        // empty.
        const varnholt::LanguageElement *element = varnholt::findLanguageElement(section.mnemonic);
        QString html = QStringLiteral("<h2>%1: %2</h2>\n")
                           .arg(escaped(section.mnemonic), element ? escaped(element->description) : QString());
        // A bare instruction with only its mnemonic set, and empty type tables, are enough to ask
        // for the captions of its box lines.
        varnholt::CurrentInstruction ci;
        ci.CurCmd = section.mnemonic;
        const varnholt::TypeTables types;
        varnholt::ladder::OperandCaptions(ci, types);
        QStringList captions;
        // Entry 0 is passed over and blank captions are dropped. Starting at 1 also copes with an
        // empty list.
        for (std::size_t k = 1; k < ci.InstrCaptions.size(); ++k)
            if (!ci.InstrCaptions[k].trimmed().isEmpty())
                captions << ci.InstrCaptions[k].trimmed();
        // A group's name that ends in its own point ("File/Misc.") ends the sentence.
        QString group = element ? element->group : QString();
        if (!group.endsWith(u'.'))
            group += u'.';
        html += QStringLiteral("<p class=\"operands\">Group: %1 %2</p>\n")
                    .arg(escaped(group),
                         captions.isEmpty() ? QStringLiteral("Drawn as a symbol on the rung.")
                                            : QStringLiteral("Box lines: %1.").arg(escaped(captions.join(QStringLiteral(", ")))));
        return html;
    }

    QString blockHtml(const Section &section, const Block &block)
    {
        // Each listed kind returns from its own case, so the empty string at the end is reached
        // only by a value outside them.
        switch (block.kind) {
        case Block::Kind::Paragraph:
            // value(0) gives an empty paragraph when the block has no items, where indexing would
            // fail.
            return QStringLiteral("<p>%1</p>\n").arg(inlineHtml(block.items.value(0)));
        case Block::Kind::Bullets:
        case Block::Kind::Steps: {
            // Bullets and steps differ in the list's tag alone.
            const QString tag = block.kind == Block::Kind::Bullets ? QStringLiteral("ul") : QStringLiteral("ol");
            QString html = QStringLiteral("<%1>").arg(tag);
            for (const QString &item : block.items)
                html += QStringLiteral("<li>%1</li>").arg(inlineHtml(item));
            return html + QStringLiteral("</%1>\n").arg(tag);
        }
        case Block::Kind::Picture:
            return pictureHtml(block);
        case Block::Kind::Rung:
            return rungHtml(section, block);
        case Block::Kind::NotRun:
            return notRunHtml();
        }
        return {};
    }

    QString image(const QImage &picture, const QString &caption)
    {
        // Named by its place in the list, "guide:0" first, so the name must be taken before the
        // picture is added. writePdf() registers the picture under the same name the HTML refers
        // to.
        const QString name = QStringLiteral("guide:%1").arg(m_out.images.size());
        m_out.images.emplace_back(name, picture);
        // Wide pictures shrink to the page and small ones are never enlarged. The height keeps the
        // proportion: 760 x 190 becomes 640 x 160, from 190 * 640 / 760. The multiplication comes
        // first because the division is of integers, and the max() keeps a picture of width 0 from
        // dividing by zero.
        const int width = std::min(kPageWidthPixels, picture.width());
        return QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p><p class=\"caption\">%4</p>\n")
            .arg(name)
            .arg(width)
            .arg(picture.height() * width / std::max(1, picture.width()))
            .arg(inlineHtml(caption));
    }

    QString pictureHtml(const Block &block)
    {
        const QString path = QDir(m_screens).filePath(block.picture + QStringLiteral(".png"));
        QImage picture;
        // A missing file and one that does not load as an image are reported the same way, and the
        // block then adds nothing to the page.
        if (!QFileInfo(path).isFile() || !picture.load(path)) {
            fault(block.line, QStringLiteral("the picture %1 was not made (no %2)").arg(block.picture, path));
            return {};
        }
        return image(picture, block.caption);
    }

    QString rungHtml(const Section &section, const Block &block)
    {
        // The example is really scanned: its picture is the scan's poster, and the values it
        // claims are checked against those read at the end.
        const RungExample &example = block.rung;
        course::VideoRequest request;
        request.tags = example.tags;
        request.rungs = example.rungs;
        request.events = example.events;
        request.width = kRungWidth;
        request.fps = 10;
        // An example runs for at least 500 ms: one that asks for 200 gets 500, and the caption
        // states the time really used.
        request.lengthMs = std::max(500, example.runMs);
        // Asked for in the order of the claims, since the answers are matched to them by index
        // below.
        for (const ClaimedValue &claim : example.gives)
            request.readAtEnd << claim.tag;
        const course::FramesOutcome scanned = course::scanFrames(request);
        if (!scanned.ok()) {
            fault(block.line, QStringLiteral("the example rung does not scan: %1").arg(scanned.error));
            return {};
        }
        // A value the text claims is the value the engine gives, or the
        // book is not built.
        QStringList results;
        for (std::size_t k = 0; k < example.gives.size(); ++k) {
            const ClaimedValue &claim = example.gives[k];
            // value() gives an empty string when there is no answer at this index; the fault then
            // reads "nothing".
            const QString got = scanned.valuesAtEnd.value(qsizetype(k));
            if (!sameValue(got, claim.value))
                fault(claim.line, QStringLiteral("the example claims %1 is %2, the engine gives %3")
                                      .arg(claim.tag, claim.value, got.isEmpty() ? QStringLiteral("nothing") : got));
            // The caption shows the value as the source writes it, so a claimed "3.0" stays "3.0"
            // where the engine gives "3". A mismatch has already been recorded as a fault.
            results << QStringLiteral("%1 = %2").arg(claim.tag, claim.value);
        }
        if (!section.mnemonic.isEmpty()) {
            bool uses = false;
            // The mnemonic must stand right before an opening bracket and not after a capital
            // letter: for ADD, "ADD(" counts and "XADD(" does not. One rung that uses it is
            // enough.
            for (const course::RungSpec &rung : example.rungs)
                uses = uses || rung.text.contains(QRegularExpression(QStringLiteral("(^|[^A-Z])%1\\(").arg(section.mnemonic)));
            if (!uses)
                fault(block.line, QStringLiteral("the example of %1 does not use %1").arg(section.mnemonic));
        }
        // Events at 0 ms read as starting values, "A = 1"; later ones carry their time, "at 200 ms
        // A = 0".
        QString setup;
        for (const course::VideoEvent &event : example.events)
            setup += (setup.isEmpty() ? QString() : QStringLiteral("; "))
                     + (event.atMs == 0 ? QStringLiteral("%1 = %2").arg(event.target, event.value)
                                        : QStringLiteral("at %1 ms %2 = %3").arg(event.atMs).arg(event.target, event.value));
        // Builds, for example, "Caption (scanned for 500 ms; A = 1; gives B = 3)", leaving out the
        // parts that are empty. The arg() applies to the added literal alone, so a percent sign in
        // the example's caption is left as it is.
        QString caption = example.caption + QStringLiteral(" (scanned for %1 ms").arg(request.lengthMs);
        if (!setup.isEmpty())
            caption += QStringLiteral("; ") + setup;
        if (!results.isEmpty())
            caption += QStringLiteral("; gives ") + results.join(QStringLiteral(", "));
        caption += u')';
        QString text;
        for (const course::RungSpec &rung : example.rungs)
            text += QStringLiteral("<p><code>%1</code></p>").arg(escaped(rung.text));
        // The rungs' text stands under the picture and its caption, one paragraph a rung.
        return image(scanned.poster, caption) + text;
    }

    QString notRunHtml()
    {
        QString html = QStringLiteral("<table cellpadding=\"2\">");
        for (const auto &[mnemonic, name] : instructionsNotRun())
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(escaped(mnemonic), escaped(name));
        return html + QStringLiteral("</table>\n");
    }

    // The reference and the instruction table agree both ways.
    void checkInstructions()
    {
        // A guide with no mnemonic on any section is not a reference, and nothing is asked of it
        // here.
        QSet<QString> sections;
        for (const Section &section : m_source.sections)
            if (!section.mnemonic.isEmpty())
                sections.insert(section.mnemonic);
        if (sections.isEmpty())
            return;
        const QStringList runs = instructionsTheScanRuns();
        for (const QString &mnemonic : runs)
            if (!sections.contains(mnemonic))
                fault(0, QStringLiteral("the scan runs %1, and the reference has no section for it").arg(mnemonic));
        for (const Section &section : m_source.sections) {
            if (section.mnemonic.isEmpty())
                continue;
            // Second direction: a section must be for an instruction the scan runs. The checks
            // below still follow, so one section can collect several faults.
            if (!runs.contains(section.mnemonic))
                fault(section.line, QStringLiteral("the reference has a section for %1, which the scan does not run")
                                        .arg(section.mnemonic));
            // Only the presence of a rung is checked here; whether it scans and uses the
            // instruction is found in rungHtml().
            const bool example = std::any_of(section.blocks.begin(), section.blocks.end(),
                                             [](const Block &b) { return b.kind == Block::Kind::Rung; });
            const bool text = std::any_of(section.blocks.begin(), section.blocks.end(),
                                          [](const Block &b) { return b.kind == Block::Kind::Paragraph; });
            if (!example)
                fault(section.line, QStringLiteral("the section of %1 has no example rung").arg(section.mnemonic));
            if (!text)
                fault(section.line, QStringLiteral("the section of %1 does not say what it does").arg(section.mnemonic));
        }
    }

    const GuideSource &m_source;
    QString m_screens;
    QString m_origin;
    BuiltGuide m_out;
};

} // namespace

QStringList instructionsTheScanRuns()
{
    QStringList out;
    // The table's row of the Add-On Instruction call stands for every
    // instruction a project defines; it is no mnemonic of its own.
    for (const varnholt::InstructionInfo &row : varnholt::instructionRows())
        if (std::string_view(row.mnemonic) != varnholt::kAOICallEntry)
            out << QString::fromLatin1(row.mnemonic);
    return out;
}

std::vector<std::pair<QString, QString>> instructionsNotRun()
{
    // Taken once before the loop, as each call builds the list anew. The result keeps the
    // catalogue's order.
    const QStringList runs = instructionsTheScanRuns();
    std::vector<std::pair<QString, QString>> out;
    for (const varnholt::LanguageElement &element : varnholt::LanguageElementCatalog())
        if (!runs.contains(element.mnemonic))
            out.emplace_back(element.mnemonic, element.description);
    return out;
}

BuiltGuide buildGuide(const GuideSource &source, const QString &screensFolder, const QString &origin)
{
    // The Builder lives only for this expression, so its reference to the source cannot outlast
    // the caller's object.
    return Builder(source, screensFolder, origin).build();
}

namespace {

// The PDF's resolution: one dot a pixel of the laid-out pages, so the
// pictures keep the widths the pages give them.
constexpr int kDotsPerInch = 96;
// The band under each page's body that holds its number.
constexpr double kFooter = 36;

QString contentsHtml(const QStringList &chapters, const std::vector<int> &pages)
{
    // The pages may be fewer than the chapters, as on the first layout when none is known; those
    // rows show 0, so the table has its full number of rows from the start.
    QString rows;
    for (int i = 0; i < chapters.size(); ++i)
        rows += QStringLiteral("<tr><td width=\"90%\">%1</td><td align=\"right\">%2</td></tr>")
                    .arg(inlineHtml(chapters[i]))
                    .arg(std::size_t(i) < pages.size() ? pages[std::size_t(i)] : 0);
    return QStringLiteral("<table width=\"100%\" cellpadding=\"1\">%1</table>").arg(rows);
}

// The page each chapter heading stands on, from 1.
std::vector<int> chapterPages(QTextDocument &document)
{
    // Pages are slices of equal height in one long layout. With a height of 1000, a heading at
    // 2300 gives 2.3, cut to 2, plus 1: page 3. The document needs its page size set first, as the
    // height divides here.
    std::vector<int> pages;
    const double height = document.pageSize().height();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 1)
            pages.push_back(int(layout->blockBoundingRect(block).top() / height) + 1);
    return pages;
}

} // namespace

QString writePdf(const BuiltGuide &guide, const QString &path)
{
    // Must come before any layout, because the fonts decide where lines and pages break.
    if (!platform::pinFonts())
        return QStringLiteral("the fonts of the guides could not be loaded");
    QPdfWriter pdf(path);
    pdf.setTitle(guide.title);
    pdf.setCreator(QStringLiteral("Varnholt"));
    pdf.setResolution(kDotsPerInch);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 12),
                                  QPageLayout::Millimeter));
    // The area inside the margins, in the same dots the document is laid out in.
    const QRectF paint = pdf.pageLayout().paintRectPixels(kDotsPerInch);

    QTextDocument document;
    // A size in points: the layout and the PDF share the resolution.
    QFont body(platform::pinnedFamily(QStringLiteral("Arial")));
    body.setPointSizeF(10.0);
    document.setDefaultFont(body);
    // The page layout already has the margins; the document's own would be added to them.
    document.setDocumentMargin(0);
    // Each page is shorter than the paper's printable height by the footer band, so the text never
    // runs into the page number.
    document.setPageSize(QSizeF(paint.width(), paint.height() - kFooter));
    for (const auto &[name, picture] : guide.images)
        document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    // The contents take the same room whatever their numbers: laid out
    // once with none, then with the pages that layout gives, until they
    // agree.
    std::vector<int> pages;
    // With chapters on pages 2 and 5, the first pass prints zeros and finds 2 and 5, the second
    // prints those and finds them again, and the loop ends. Three passes are the limit, even if
    // the numbers still move.
    for (int pass = 0; pass < 3; ++pass) {
        // Works on a copy, since replace() changes the string in place and the next pass needs the
        // mark again.
        document.setHtml(QString(guide.html).replace(QString::fromLatin1(BuiltGuide::kContentsMark),
                                                     contentsHtml(guide.chapters, pages)));
        const std::vector<int> found = chapterPages(document);
        if (found == pages)
            break;
        // Kept for the next pass, and after the loop for the outline.
        pages = found;
    }

    QPainter painter;
    if (!painter.begin(&pdf))
        return QStringLiteral("%1 could not be written").arg(path);
    const double height = document.pageSize().height();
    const int count = document.pageCount();
    QFont footer = body;
    footer.setPointSizeF(9.0);
    for (int page = 0; page < count; ++page) {
        // The painter begins on the first page, so a new one is asked for only from the second on,
        // before anything is drawn on it.
        if (page > 0 && !pdf.newPage())
            return QStringLiteral("%1 could not be written").arg(path);
        painter.save();
        // Moves the long layout up so that this page's slice lands at the top of the paper: at
        // index 2 and a height of 900, the part from 1800 to 2700 is drawn. The rectangle below is
        // in the document's coordinates and keeps the neighbouring pages out.
        painter.translate(0, -page * height);
        document.drawContents(&painter, QRectF(0, page * height, paint.width(), height));
        // Undoes the shift, as the footer is placed in the paper's own coordinates.
        painter.restore();
        // The title page carries no footer but is counted, so the first number shown is 2.
        if (page > 0) {
            painter.setFont(footer);
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.drawText(QRectF(0, height, paint.width(), kFooter), Qt::AlignCenter,
                             QStringLiteral("%1 \u2014 page %2 of %3").arg(guide.title).arg(page + 1).arg(count));
        }
    }
    // Ending the painter completes the PDF, so the file can be checked, and the outline added,
    // only after this.
    painter.end();
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return QStringLiteral("%1 could not be written").arg(path);
    // Chapters and pages go in as parallel lists, and the outcome of this step is the outcome of
    // the whole call.
    return addOutline(path, guide.chapters, pages);
}

} // namespace guides
