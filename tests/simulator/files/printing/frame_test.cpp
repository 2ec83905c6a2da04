// The page frame: header and footer positions on a 600 dpi page, bare pages
// where a body runs on, page numbers through a job, long texts printed whole
// unless they would pass the paper's edge, the header dates, and the failure
// and refusal paths of the print commands.

#include "printfixture.h"

#include "tests/support/scripteddialogs.h"
#include "simulator/app/organizer/printcommands.h"
#include "simulator/files/printing/colisting.h"
#include "simulator/files/printing/contrprops.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"
#include "simulator/ladder/model/ladderload.h"

using namespace printtest;

namespace {

// Fields beyond the command and the name keep their defaults. A ladder request also needs its
// program, which the refusal test sets on the returned value.
OrgRequest request(OrgCommand cmd, const QString &name = {})
{
    OrgRequest r;
    r.cmd = cmd;
    r.name = name;
    return r;
}

// A printer that fails at its nth drawing call or at its first new page.
class FailingBackend : public platform::RecordingBackend {
public:
    // The arguments are the printable area in pixels, the resolution and the paper's full height.
    // The footer is placed from the last of these, so it is given apart from the printable height.
    FailingBackend() : RecordingBackend(QSize(kPageWidth, kPageHeight), 600.0, kPaperHeight) {}
    // Counted from 0, so 0 fails the very first drawing call. The counter starts at 0 and only
    // rises, so -1 matches no call and switches the failure off.
    int failAtCall = -1;
    bool failAtNewPage = false;

    void draw(const platform::DrawCall &call) override
    {
        // The counter moves on at each drawing call, whether or not a failure is set. The failure
        // is armed before the call is handed to the base class, so that it strikes this very
        // output and not the one after it.
        if (m_drawn++ == failAtCall)
            failNextOutput(QStringLiteral("The printer is switched off."));
        RecordingBackend::draw(call);
    }
    void newPage() override
    {
        // Unlike the drawing failure, which strikes at one call, this one is armed again at each
        // new page until the flag is cleared.
        if (failAtNewPage)
            failNextOutput(QStringLiteral("The printer is switched off."));
        RecordingBackend::newPage();
    }

private:
    int m_drawn = 0;
};

class FrameTest : public PrintFixture {
protected:
    // Each tag is read by exactly one XIC, in the rung of its own number, so a listing of count
    // tags has count XIC references. All rungs write the same Lamp, whose OTE references end
    // differently and stay out of that count.
    void manyTags(int count)
    {
        QStringList rungs;
        for (int i = 0; i < count; ++i) {
            tag(QStringLiteral("Tag%1").arg(i), QStringLiteral("DINT"), QString::number(i));
            rungs << QStringLiteral("XIC(Tag%1)OTE(Lamp);").arg(i);
        }
        program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
        routine(QStringLiteral("MainRoutine"), rungs);
    }
};

} // namespace

TEST_F(FrameTest, HeaderLinesStandAtTheirPlaces)
{
    tag(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("0"));
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("XIC(Start)OTE(Lamp);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    // The page is copied into a local because the pointers that find returns below are used to the
    // end of the test and need a page that lives as long.
    const auto page = pages().front();
    platform::PrinterSurface &p = printer();
    // Measurements follow the font in force, so the bold header font is set first and the line
    // height and the width of "Page 1" are taken in it. The date is printed in regular weight, so
    // its width is measured only after the weight changes.
    p.setFont({QStringLiteral("Arial"), 10, 700, false});
    const int line = int(p.TextHeight(QString()));
    const int pageWidth = int(p.TextWidth(QStringLiteral("Page 1")));
    p.setFontWeight(400);
    // The desktop's general date form.
    const QString today = generalDateText(kNow, kLocale);
    const int dateWidth = int(p.TextWidth(today));

    const PrintedText *title = page.find(QStringLiteral("Tanks - Project Tag Listing"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 0);
    EXPECT_EQ(title->y, 0);
    EXPECT_EQ(title->weight, 700);
    const PrintedText *number = page.find(QStringLiteral("Page 1"));
    ASSERT_NE(number, nullptr);
    // The number ends 100 pixels short of the right edge: a width of 300 puts its start 400 pixels
    // left of the edge. The expected width was cut to a whole number, hence the tolerance of one
    // pixel.
    EXPECT_NEAR(number->x, kPageWidth - pageWidth - 100, 1);
    EXPECT_EQ(number->y, 0);
    const PrintedText *date = page.find(today);
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->x, kPageWidth - dateWidth - 100, 1);
    EXPECT_EQ(date->y, line);
    EXPECT_EQ(page.find(QStringLiteral("Tanks (Controller)"))->y, line);
    EXPECT_EQ(page.find(QStringLiteral("/home/student/Projects/Tanks.V5X"))->y, 2 * line);
    // The rule under the header, the shaded heading one line below it.
    EXPECT_TRUE(page.calls.contains(QStringLiteral("line 0,%1 4700,%1 #000000").arg(3 * line)));
    // The shading is one line high. With a line of 90 pixels the rule stands at 270 and the
    // shading runs from 360 to 450.
    EXPECT_TRUE(page.calls.contains(QStringLiteral("fill 0,%1 4700,%2 #b4b4b4").arg(4 * line).arg(5 * line)));
    // The footer at the paper's height less 100, raised where the mark
    // would pass the printable area (this paper's margins are 300).
    const int footer = footerTop();
    EXPECT_EQ(footer, int(kPageHeight - printer().TextHeight(kFooterMark)));
    EXPECT_TRUE(page.calls.contains(QStringLiteral("line 0,%1 4700,%1 #000000").arg(footer)));
    EXPECT_EQ(page.find(kFooterMark)->y, footer);
}

// The footer stands 100 above the paper's foot, where that lies inside the
// printable area; a ladder page's stands 100 above the printable area's.
TEST_F(FrameTest, TheFooterStands100AboveThePapersFoot)
{
    struct Case {
        const char *name;
        // The full height of the paper. The printable height is the same in all cases, so the
        // difference between the two is what moves the footer.
        int paperHeight;
        bool ladder;
        int rule; // -1: the printable height less the mark
    };
    // With 40 pixels of margin the footer would stand at kPageHeight + 40 - 100, leaving 60 pixels
    // of printable area, too few for the mark, so it is raised. With 5 pixels of margin 95 remain,
    // which is enough.
    const Case cases[] = {
        {"paper without margins", kPageHeight, false, kPageHeight - 100},
        {"margins of 5", kPageHeight + 5, false, kPageHeight - 95},
        {"margins of 40: the mark would pass the printable area", kPageHeight + 40, false, -1},
        {"margins of 300", kPaperHeight, false, -1},
        {"ladder page", kPaperHeight, true, kPageHeight - 100},
    };
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("XIC(Start)OTE(Lamp);")});
    // The ladder case prints from the loaded ladder model, so the model is built once the program
    // rows are complete. The STRING listing in the other cases needs no program.
    LoadLADS(sim);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A page is set up afresh for each case, so that pages().front() is this case's first page
        // and not one left from the case before. The context is made afterwards, for the printer
        // as it now stands.
        usePage(QSize(kPageWidth, kPageHeight), c.paperHeight);
        PrintContext ctx = context();
        if (c.ladder)
            ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"), true).printed());
        else
            ASSERT_TRUE(PrintStringType(ctx, true).printed());
        const PrintedPage page = pages().front();
        const PrintedText *mark = page.find(kFooterMark);
        ASSERT_NE(mark, nullptr);
        const int want = c.rule >= 0 ? c.rule : footerTop(700);
        EXPECT_EQ(mark->y, want);
        // Checked apart from the exact position: even where the expected rule is a fixed number,
        // the mark's lower edge has to stay within the printable height.
        EXPECT_LE(mark->y + printer().TextHeight(kFooterMark), kPageHeight) << "the mark ends on the paper";
    }
}

// A listing longer than a page runs on over pages that hold its body alone:
// the header and the shaded heading stand on the first page, the one footer
// on the last, and no line of the body reaches the footer's place.
TEST_F(FrameTest, ALongListingRunsOnOverBarePagesToOneFooter)
{
    AOIDefnRow defn{};
    defn[defnfield::Name] = QStringLiteral("Valve");
    sim.Types.AOIDefns.push_back(defn);
    // The instruction's local tags bear the same names, Tag0 to Tag149, as the controller tags
    // made below, and each set is read once in its own routine. A listing that mixed up the two
    // scopes would find 300 references instead of 150.
    QStringList aoiRungs;
    for (int i = 0; i < 150; ++i) {
        AOITagRow local{};
        local[aoitagfield::Owner] = QStringLiteral("Valve");
        local[aoitagfield::Name] = QStringLiteral("Tag%1").arg(i);
        local[aoitagfield::DataType] = QStringLiteral("DINT");
        sim.Types.AOITags.push_back(local);
        aoiRungs << QStringLiteral("XIC(Tag%1)OTE(Lamp);").arg(i);
    }
    manyTags(150);
    // The name ties the routine to the instruction: AOI_, the instruction's name, then _Logic. The
    // rungs in it are where the references to the local tags come from.
    routine(QStringLiteral("AOI_Valve_Logic"), aoiRungs);

    struct Case {
        const char *title;
        const char *entry;     // how an entry line begins
        // In the project listing a tag's entry is indented by three blanks and its references by
        // five, so this prefix alone tells the two apart when references are counted.
        const char *reference; // how a reference line begins
        std::function<PrintResult(PrintContext &)> print;
    };
    const Case cases[] = {
        {"Tanks - Project Tag Listing", "   Tag", "     Tag", [](PrintContext &c) { return PrintProjTags(c, true); }},
        {"Valve - Add-On Instruction Tag Listing", "Tag", "     Tag",
         [](PrintContext &c) { return PrintAOITags(c, QStringLiteral("Valve"), true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        usePage(QSize(kPageWidth, kPageHeight), kPaperHeight);
        PrintContext ctx = context();
        ASSERT_TRUE(c.print(ctx).printed());
        const auto all = pages();
        // Three pages are the least that include a middle one, which must have neither header nor
        // footer.
        ASSERT_GE(all.size(), 3u);
        const int line = int(lineHeight());
        const int footer = footerTop();
        const QString footerRule = QStringLiteral("line 0,%1 4700,%1 #000000").arg(footer);
        EXPECT_EQ(all.front().texts.front().text, QString::fromLatin1(c.title));
        EXPECT_NE(all.front().find(QStringLiteral("Page 1")), nullptr);
        EXPECT_NE(all.front().find(QStringLiteral("Name")), nullptr);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PrintedPage &page = all[i];
            SCOPED_TRACE(page.number);
            ASSERT_FALSE(page.texts.empty());
            const bool last = i + 1 == all.size();
            // The list is searched for a whole entry, so only a rule across the full width at
            // exactly this height counts. Comparing with last checks both directions: present on
            // the final page, absent on the others.
            EXPECT_EQ(page.calls.contains(footerRule), last);
            EXPECT_EQ(page.find(kFooterMark) != nullptr, last);
            // The mark is left out because it starts at the footer's own height and would fail the
            // test. For the body it is the lower edge of a line that counts, not its top.
            for (const PrintedText &t : page.texts)
                if (t.text != kFooterMark) {
                    EXPECT_LE(t.y + line, footer) << t.text.toStdString();
                }
            if (i == 0)
                continue;
            // The body goes on at the top of the page, nothing above it.
            EXPECT_EQ(page.texts.front().y, 0) << page.texts.front().text.toStdString();
            EXPECT_EQ(page.find(QString::fromLatin1(c.title)), nullptr);
            // Pages that run on are still counted, though their number is not printed, so the text
            // looked for is made from the page's own number.
            EXPECT_EQ(page.find(QStringLiteral("Page %1").arg(page.number)), nullptr);
            EXPECT_EQ(page.find(QStringLiteral("Name")), nullptr);
            // The calls are joined into one text because a search in the list would match whole
            // entries only, while here any call that begins a fill has to be found, whatever its
            // place and colour.
            EXPECT_FALSE(page.calls.join(u'\n').contains(u"fill ")) << "no shaded heading";
        }
        // Nothing lost at a page break: every tag's reference printed once.
        int references = 0;
        // Each comparison adds 0 or 1. A line lost at a page break makes the sum fall short of
        // 150, and a line printed again on the next page makes it exceed 150, so both mistakes
        // show.
        for (const PrintedPage &page : all)
            for (const PrintedText &t : page.texts)
                references += t.text.startsWith(QLatin1String(c.reference)) && t.text.endsWith(u"(XIC)");
        EXPECT_EQ(references, 150);
        EXPECT_EQ(all.back().calls.last(), QStringLiteral("endjob"));
    }
}

TEST_F(FrameTest, PageNumbersRunThroughTheListingsOfOneJob)
{
    PrintContext ctx = context();
    // The last argument says whether the listing ends the job. With false the job stays open and
    // the next listing goes on at page 2; that one passes true, so the third opens a new job on
    // the same context.
    ASSERT_TRUE(PrintStringType(ctx, false).printed());
    ASSERT_TRUE(PrintStringType(ctx, true).printed());
    ASSERT_TRUE(PrintStringType(ctx, true).printed());
    const auto all = pages();
    // Three listings on three pages: each fits on one page, so the page index below is also the
    // listing's index.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0].find(QStringLiteral("Page 1")), nullptr);
    EXPECT_NE(all[1].find(QStringLiteral("Page 2")), nullptr);
    EXPECT_EQ(all[1].calls.last(), QStringLiteral("endjob"));
    // A new job starts again at page 1.
    EXPECT_NE(all[2].find(QStringLiteral("Page 1")), nullptr);
}

// A title wider than the room left of the page number runs on under it,
// nothing shortened; only text that would pass the printable area's edge,
// where the printer would cut it off, gives way to "...".
TEST_F(FrameTest, LongHeaderTextsArePrintedWholeUnlessTheyWouldPassThePapersEdge)
{
    // As many Ls as make the title end between the page number's start and
    // the printable area's right edge.
    printer().setFont({QStringLiteral("Arial"), 10, 700, false});
    // Kept as a fraction, unlike the whole-number widths of the header test, because it serves as
    // a limit for the search below and not as a place to compare with.
    const double numberX = kPageWidth - 100 - printer().TextWidth(QStringLiteral("Page 1"));
    int underNumber = 1;
    // This must give the same title as the sheet prints for the type name built in the loop below.
    // If the two drift apart, the measured number of Ls no longer fits the printed title.
    const auto titleOf = [](int ls) {
        return QStringLiteral("Very") + QString(ls, u'L') + QStringLiteral("ongTypeName - User-Defined Data Type");
    };
    // The limit is the page's width less the width of "Page 1", so the title found ends at least
    // 100 pixels beyond the number's start and overlaps it clearly. The assertion after the loop
    // makes sure that the last L did not carry it over the edge.
    while (printer().TextWidth(titleOf(underNumber)) < numberX + 100)
        ++underNumber;
    ASSERT_LT(printer().TextWidth(titleOf(underNumber)), kPageWidth);
    struct Case {
        const char *name;
        int titleLs;  // the type name's length in Ls
        int pathPs;   // the project folder's length in ps
        bool titleCut;
        bool pathCut;
    };
    const Case cases[] = {
        {"title under the page number", underNumber, 10, false, false},
        {"title past the paper's edge", 300, 10, true, false},
        {"path past the paper's edge", 10, 400, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        usePage(QSize(kPageWidth, kPageHeight), kPaperHeight);
        sim.ProjFilePath = QStringLiteral("/home/student/") + QString(c.pathPs, u'p') + QStringLiteral("/Tanks.V5X");
        UDTRow header{};
        header[udtfield::Name] = QStringLiteral("Very") + QString(c.titleLs, u'L') + QStringLiteral("ongTypeName");
        header[udtfield::ByteSize] = QStringLiteral("4");
        // Types from earlier passes stay in the table, so the sheet is asked for by the name of
        // the one just added.
        sim.Types.UDTData.push_back(header);
        PrintContext ctx = context();
        ASSERT_TRUE(PrintUDTSheet(ctx, header[udtfield::Name], true).printed());

        const PrintedPage page = pages().front();
        const PrintedText *number = page.find(QStringLiteral("Page 1"));
        ASSERT_NE(number, nullptr);
        const PrintedText &title = page.texts.front();
        // Printing has used the printer's font in the meantime, so the title's bold font is set
        // again before its width is measured.
        printer().setFont({QStringLiteral("Arial"), 10, 700, false});
        const double titleEnd = title.x + printer().TextWidth(title.text);
        if (c.titleCut) {
            // A title loses its end and a path its beginning. The part that identifies each is
            // kept: the start of the type's name, and the file name at the end of the path.
            EXPECT_TRUE(title.text.endsWith(u"...")) << title.text.toStdString();
            EXPECT_LE(titleEnd, kPageWidth);
        } else {
            EXPECT_EQ(title.text, header[udtfield::Name] + QStringLiteral(" - User-Defined Data Type"));
        }
        if (c.titleLs == underNumber) {
            EXPECT_GT(titleEnd, number->x) << "the title runs on under the page number";
        }
        printer().setFont({QStringLiteral("Arial"), 10, 400, false});
        // The path is found by its ending, which is there whether or not the front was cut.
        // Looking for the full text would miss the shortened form.
        const auto path = std::find_if(page.texts.begin(), page.texts.end(),
                                       [](const PrintedText &t) { return t.text.endsWith(u"/Tanks.V5X"); });
        ASSERT_NE(path, page.texts.end());
        // A path too long for the page must not be pushed out over the left edge either.
        EXPECT_GE(path->x, 0);
        if (c.pathCut)
            EXPECT_TRUE(path->text.startsWith(u"...")) << path->text.toStdString();
        else
            EXPECT_EQ(path->text, sim.ProjFilePath);
    }
}

// The current date of a header in the desktop's general date form, or in
// the fixed pattern where the listing formats it.
TEST_F(FrameTest, EachListingPrintsItsDateInItsForm)
{
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("XIC(Start)OTE(Lamp);")});
    // Only the ladder case needs the loaded model; the other listings run without it.
    LoadLADS(sim);
    UDTRow udt{};
    udt[udtfield::Name] = QStringLiteral("Recipe");
    udt[udtfield::ByteSize] = QStringLiteral("4");
    sim.Types.UDTData.push_back(udt);
    const QString general = generalDateText(kNow, kLocale);
    const QString formatted = QStringLiteral("12/18/2026 2:05:09 PM");
    // If both forms gave the same text, the table below could not tell which of them a listing
    // used, so the test insists that they differ.
    EXPECT_NE(general, formatted);
    struct Case {
        const char *listing;
        std::function<PrintResult(PrintContext &)> print;
        QString date;
    };
    const Case cases[] = {
        {"project tags", [](PrintContext &c) { return PrintProjTags(c, true); }, general},
        {"user-defined type", [](PrintContext &c) { return PrintUDTSheet(c, QStringLiteral("Recipe"), true); }, general},
        {"STRING", [](PrintContext &c) { return PrintStringType(c, true); }, general},
        {"ladder", [](PrintContext &c) {
             return PrintLadder(c, QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"), true);
         }, general},
        {"controller properties", [](PrintContext &c) { return PrintContrProps(c, true); }, formatted},
        {"organizer", [](PrintContext &c) { return PrintCOListing(c, true); }, formatted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listing);
        usePage(QSize(kPageWidth, kPageHeight), kPaperHeight);
        PrintContext ctx = context();
        ASSERT_TRUE(c.print(ctx).printed());
        EXPECT_NE(pages().front().find(c.date), nullptr) << pages().front().lines().join(u'\n').toStdString();
    }
}

TEST(PrintDates, TheGeneralDateFormFollowsTheLocaleWithoutATimeZone)
{
    // An afternoon hour shows the clock in use: 14:05:09 becomes 2:05:09 with PM in the American
    // form and stays 14:05:09 in the German one.
    const QDateTime when(QDate(2026, 12, 18), QTime(14, 5, 9));
    const QString us = generalDateText(when, QLocale(QLocale::English, QLocale::UnitedStates));
    // The check stops before the year, so two digits and four both pass. The time and PM are
    // tested separately too, which leaves open the kind of blank between them. That the text ends
    // in PM rules out a time zone after it.
    EXPECT_TRUE(us.startsWith(QStringLiteral("12/18/"))) << us.toStdString();
    EXPECT_TRUE(us.contains(QStringLiteral("2:05:09"))) << us.toStdString();
    EXPECT_TRUE(us.endsWith(u"PM")) << us.toStdString();
    const QString de = generalDateText(when, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(de.startsWith(QStringLiteral("18.12."))) << de.toStdString();
    EXPECT_TRUE(de.endsWith(QStringLiteral("14:05:09"))) << de.toStdString();
}

TEST_F(FrameTest, DescriptionsAreNormalisedAndWrapped)
{
    // Taken by reference, so that the description set next lands in the stored tag. With a copy
    // the listing would print none.
    TagDataRecord &t = tag(QStringLiteral("Pump"), QStringLiteral("BOOL"), QStringLiteral("1"));
    // Three kinds of line break stand here: CR LF, a lone CR and a lone LF. The bell character in
    // the third line is dropped and the blank after it kept, which gives "Line three".
    t.Description = QStringLiteral("Line one\r\nLine two\rLine\a three\n") + QStringLiteral("word ").repeated(60);
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("OTE(Pump);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    const QStringList lines = pages().front().lines();
    const qsizetype at = lines.indexOf(QStringLiteral("     Line one"));
    ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
    // The lines must follow each other directly. If CR LF were taken as two breaks, an empty line
    // could come between and this index would miss.
    EXPECT_EQ(lines[at + 1], QStringLiteral("     Line two"));
    EXPECT_EQ(lines[at + 2], QStringLiteral("     Line three"));
    // Sixty words do not fit one line: they wrap at blanks, nothing lost.
    QStringList wrapped;
    // The wrapped lines are collected until one no longer begins with the indent and "word", which
    // is where the description ends on the page.
    for (qsizetype i = at + 3; i < lines.size() && lines[i].startsWith(u"     word"); ++i)
        wrapped << lines[i].trimmed();
    EXPECT_GE(wrapped.size(), 2);
    // Joined with single blanks and split again, the text must give 60 parts. A word cut in two
    // would raise the count and a lost word would lower it.
    EXPECT_EQ(wrapped.join(u' ').split(u' ').size(), 60);
}

TEST(PrintFailure, AFailedListingReportsOnceDiscardsItsJobAndTheNextStartsAtPageOne)
{
    struct Case {
        const char *label;
        int failAtCall;
        bool failAtNewPage;
    };
    const Case cases[] = {{"at the first output", 0, false}, {"in the middle of the body", 40, false},
                          {"at a new page", -1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Simulator sim;
        sim.ProjectHeader.Name = QStringLiteral("Tanks");
        QStringList rungs;
        for (int i = 0; i < 150; ++i) {
            // The bound is read before grow, which changes it. Name and scope lie in two parallel
            // arrays, so both are written at the same index.
            const std::size_t k = sim.TagStaging.upperBound();
            sim.TagStaging.grow();
            sim.TagStaging.TagData[k].Name = QStringLiteral("Tag%1").arg(i);
            sim.TagStaging.TagData2[k].Scope = kControllerScope;
            rungs << QStringLiteral("XIC(Tag%1);").arg(i);
        }
        ProgRow prog{}, rout{};
        prog[progfield::ProgName] = QStringLiteral("MainProgram");
        rout[progfield::RoutName] = QStringLiteral("MainRoutine");
        sim.ProgData.insert(sim.ProgData.begin(), {prog, rout});
        for (int i = 0; i < 150; ++i) {
            ProgRow r{};
            r[progfield::RungText] = rungs[i];
            r[progfield::RungNumber] = QString::number(i);
            // Each rung goes in just before the table's last row, which therefore stays last, and
            // the rungs keep their order because each new one lands behind the one before.
            sim.ProgData.insert(sim.ProgData.end() - 1, r);
        }
        auto backend = std::make_unique<FailingBackend>();
        backend->failAtCall = c.failAtCall;
        backend->failAtNewPage = c.failAtNewPage;
        // The reference is taken before the backend is moved into the printer. It stays valid as
        // long as the printer lives, and through it the test reads the record and switches the
        // failures off.
        FailingBackend &rec = *backend;
        platform::PrinterSurface printer(std::move(backend));
        PrintCommands commands(sim);
        commands.setPrinter(&printer);

        {
            // The block limits the script to the failing run: one box is expected there, and the
            // second run below happens after the script is gone.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectBox(platform::kAppTitle, platform::kSpoolerErrorText);
            const PrintResult result = commands.run(request(OrgCommand::PrintProjTags));
            EXPECT_EQ(result.status, PrintStatus::Failed);
            EXPECT_EQ(result.reason, QStringLiteral("The printer is switched off."));
        }
        // The printer must be usable again after the failure. An error that stuck would make the
        // next listing fail as well.
        EXPECT_TRUE(printer.ok());
        EXPECT_FALSE(rec.calls().contains(QStringLiteral("endjob")));
        // The new-page case has -1 here and is therefore checked too. Only for a failure at the
        // first output is the last recorded call left open.
        if (c.failAtCall != 0) {
            EXPECT_EQ(rec.calls().last(), QStringLiteral("abortjob"));
        }

        // Clearing the record does not reset the backend's own count of drawing calls, so both
        // failure settings are switched off explicitly before the next run.
        rec.clearCalls();
        rec.failAtCall = -1;
        rec.failAtNewPage = false;
        // The same command object is used again, so a page count or an open job left over from the
        // failed run would show up here as a first page with another number.
        const PrintResult again = commands.run(request(OrgCommand::PrintContrProps));
        EXPECT_TRUE(again.printed());
        EXPECT_NE(pagesOf(rec.calls()).front().find(QStringLiteral("Page 1")), nullptr);
    }
}

TEST(PrintRefusal, EveryPrintCommandRefusesAlikeWhileTheControllerRuns)
{
    Simulator sim;
    sim.ScanningIsOn = true;
    platform::RecordingBackend *rec = nullptr;
    auto backend = std::make_unique<platform::RecordingBackend>(QSize(kPageWidth, kPageHeight), 600.0);
    // The pointer is kept because the printer takes over the backend in the next statement. It
    // serves only to read the record.
    rec = backend.get();
    platform::PrinterSurface printer(std::move(backend));
    PrintCommands commands(sim);
    commands.setPrinter(&printer);
    for (OrgCommand cmd : {OrgCommand::PrintProjTags, OrgCommand::PrintAOITags, OrgCommand::PrintUDTSheet,
                           OrgCommand::PrintAOIDTSheet, OrgCommand::PrintContrProps, OrgCommand::PrintCOListing}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(platform::kAppTitle, kRefusedWhileRunning, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        // The simulator holds no type or instruction called Valve, so the refusal has to come
        // before the name is looked up. Otherwise the status would be something other than
        // Refused.
        const PrintResult result = commands.run(request(cmd, QStringLiteral("Valve")));
        EXPECT_EQ(result.status, PrintStatus::Refused);
    }
    // The toolbar's tag listing is refused aloud too, even for a node without one.
    for (OrgKind kind : {OrgKind::Routine, OrgKind::AOITags, OrgKind::Task}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(platform::kAppTitle, kRefusedWhileRunning, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        NodeTarget node;
        node.kind = kind;
        node.text = QStringLiteral("Main");
        node.owner = QStringLiteral("Valve");
        EXPECT_EQ(commands.PrintTags2(node).status, PrintStatus::Refused) << int(kind);
    }
    // A routine's ladder pages are refused aloud too, from its menu and
    // from the toolbar alike.
    {
        // One script covers both ways of asking. It expects two boxes, one for the menu's request
        // and one for the toolbar's.
        testsupport::ScriptedDialogs dialogs;
        for (int told = 0; told < 2; ++told)
            dialogs.expectBox(platform::kAppTitle, kRefusedWhileRunning, platform::MsgButtons::OK,
                              platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        OrgRequest ladder = request(OrgCommand::PrintLadder, QStringLiteral("Main"));
        ladder.program = QStringLiteral("Fill");
        EXPECT_EQ(commands.run(ladder).status, PrintStatus::Refused);
        NodeTarget routine;
        routine.kind = OrgKind::Routine;
        routine.text = QStringLiteral("Main");
        routine.owner = QStringLiteral("Fill");
        EXPECT_EQ(commands.printToolbar(false, routine).status, PrintStatus::Refused);
    }
    // The record has not been cleared since the start, so this covers all the refused commands
    // above: not even the opening of a job reached the printer.
    EXPECT_TRUE(rec->calls().isEmpty());

    // The listings refuse on their own as well, printing nothing.
    PrintContext ctx{printer, sim};
    // Here the listings are called directly, without the command object in between, so the check
    // for a running controller must stand in the listings as well.
    EXPECT_EQ(PrintProjTags(ctx, true).status, PrintStatus::Refused);
    EXPECT_EQ(PrintStringType(ctx, true).status, PrintStatus::Refused);
    EXPECT_TRUE(rec->calls().isEmpty());
}
