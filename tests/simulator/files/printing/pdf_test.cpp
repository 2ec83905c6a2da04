// Every listing family printed into a real PDF and read back with
// pdftotext -bbox: the words stand where the frame puts them. The pages are
// also kept as PNG pictures beside the test's working folder for review.

#include "printfixture.h"

#include "platform/print/pdfsave.h"
#include "tests/support/scripteddialogs.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/files/printing/aoidefn.h"
#include "simulator/files/printing/colisting.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/contrprops.h"
#include "simulator/app/organizer/printcommands.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>

using namespace printtest;

namespace {

OrgRequest request(OrgCommand cmd)
{
    OrgRequest r;
    r.cmd = cmd;
    return r;
}

// Coordinates are the points that pdftotext -bbox reports, with y growing downwards, so y is the
// top edge of the word's box and bottom its lower one. The member order matters: read() fills a
// Word by position, with the lower edge after the text.
struct Word {
    double x = 0, y = 0, right = 0;
    QString text;
    double bottom = 0;
    double height() const { return bottom - y; }
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<Word> words;
    // Joins the words in the order pdftotext gave them, not by position. A phrase can be looked
    // for here only if its words follow each other in that order; lines() is the one that sorts by
    // place on the page.
    QString text() const
    {
        QStringList out;
        for (const Word &w : words)
            out << w.text;
        return out.join(u' ');
    }
    // The words of each printed line, left to right, lines from the top.
    QStringList lines() const
    {
        std::vector<const Word *> sorted;
        for (const Word &w : words)
            sorted.push_back(&w);
        std::stable_sort(sorted.begin(), sorted.end(), [](const Word *a, const Word *b) {
            return std::abs(a->bottom - b->bottom) > 1 ? a->bottom < b->bottom : a->x < b->x;
        });
        QStringList out;
        // Starts far above any page, so the first word always opens a new line; out.last() below
        // would have nothing to append to otherwise. After that each word is compared with the one
        // before it: bottoms of 100.0 and 100.6 make one line, 100.0 and 112.0 make two.
        double lastBottom = -100;
        for (const Word *w : sorted) {
            if (std::abs(w->bottom - lastBottom) > 1)
                out << w->text;
            else
                out.last() += u' ' + w->text;
            lastBottom = w->bottom;
        }
        return out;
    }
    // Matches a whole word exactly and gives the first one in pdftotext's order, or null. A text
    // with a space in it is never found, because the words were split at spaces; use text() or
    // lines() for phrases. The pointer is good only while the page and its words stay as they are.
    const Word *find(const QString &text) const
    {
        for (const Word &w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
};

class PdfListingTest : public PrintFixture {
protected:
    void SetUp() override
    {
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A skip in SetUp also keeps the test body from running, so the tests need not ask for the
        // tool themselves. The other tool, pdftoppm, only makes pictures and may be missing.
        if (m_pdftotext.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
        addFixture();
    }

    // The order of the rows carries meaning: a routine belongs to the program row before it.
    // Routines a test adds later therefore fall under MainProgram, as "MainProgram/Filling" does,
    // unless the test calls program() first.
    void addFixture()
    {
        // tag() returns a reference into the staging store, which the next tag() grows, so the
        // description is set at once and the reference is not kept.
        tag(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("0")).Description = QStringLiteral("Start button");
        tag(QStringLiteral("Lamp"), QStringLiteral("BOOL"), QStringLiteral("1"));
        program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
        routine(QStringLiteral("MainRoutine"), {QStringLiteral("XIC(Start)OTE(Lamp);")});
        // The routine name ties this rung to the Valve definition: the definition's own listing
        // shows it as "Valve/Logic", while the project listing shows it as
        // "MainProgram/AOI_Valve_Logic". Out is not among the parameters here; the ladder test
        // adds it when it needs it.
        routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Open)OTE(Out);")});
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Valve");
        defn[defnfield::CreatedDate] = QStringLiteral("2009-07-15T14:03:27.266Z");
        defn[defnfield::Description] = QStringLiteral("Opens the valve");
        defn[defnfield::ByteSize] = QStringLiteral("12");
        sim.Types.AOIDefns.push_back(defn);
        AOIParRow open{};
        open[parfield::Owner] = QStringLiteral("Valve");
        open[parfield::Name] = QStringLiteral("Open");
        open[parfield::DataType] = QStringLiteral("BOOL");
        open[parfield::Usage] = QStringLiteral("Input");
        sim.Types.AOIPars.push_back(open);
        UDTRow motor{};
        motor[udtfield::Name] = QStringLiteral("Motor");
        motor[udtfield::ByteSize] = QStringLiteral("8");
        // A member row names no type. It belongs to Motor because it follows Motor's row, so the
        // two must go in together and in this order.
        UDTRow run{};
        run[udtfield::MemberName] = QStringLiteral("Running");
        run[udtfield::DataType] = QStringLiteral("BIT");
        sim.Types.UDTData.insert(sim.Types.UDTData.end(), {motor, run});
    }

    // Prints with listing into name.pdf, keeps PNG pictures of its pages and
    // gives the pages' words back.
    std::vector<PdfPage> printPdf(const QString &name, const std::function<PrintResult(PrintContext &)> &listing)
    {
        const QString file = m_dir.filePath(name + QStringLiteral(".pdf"));
        platform::PdfSave pdf(file);
        // Prints on the PDF's own surface instead of the fixture's recording printer, but with the
        // same project and the same fixed clock, so that the printed dates do not depend on the
        // day of the run.
        PrintContext ctx{pdf.surface(), sim, [] { return kNow; }};
        const PrintResult result = listing(ctx);
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value.
        // After a failed print the reading still goes on, and it is the caller's ASSERT on the
        // number of pages that stops the test before it indexes into them.
        EXPECT_TRUE(result.printed()) << result.reason.toStdString();
        // commit() gives an error text, empty when the file was written. It has to come before the
        // two steps below, since both open the finished file from disk.
        EXPECT_EQ(pdf.commit(), QString());
        keepPictures(file, name);
        return read(file);
    }

    void keepPictures(const QString &pdf, const QString &name)
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            return;
        const QDir here = QDir::current();
        // Old pictures go first, since a listing that shrinks from three pages to two would
        // otherwise leave its former third page beside the new ones.
        for (const QString &old : here.entryList({QStringLiteral("print-") + name + QStringLiteral("-*.png")}))
            QFile::remove(here.filePath(old));
        QProcess process;
        // At 60 dots per inch a letter page becomes 510 by 660 pixels, enough to judge the layout;
        // pdftoppm adds the page number and ".png" to the name given last.
        process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                 QDir::current().filePath(QStringLiteral("print-") + name)});
        EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs()));
        if (!name.startsWith(u"ladder") && !name.startsWith(u"aoidefn"))
            return;
        // A sharper copy of the first page, to look at the drawing.
        QProcess sharp;
        sharp.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                               QDir::current().filePath(QStringLiteral("print-sharp-") + name)});
        EXPECT_TRUE(sharp.waitForFinished(testsupport::waitLeftMs()));
    }

    std::vector<PdfPage> read(const QString &pdf)
    {
        QProcess process;
        // The final "-" sends the result to standard output, so no second file has to be named or
        // removed.
        process.start(m_pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(testsupport::waitLeftMs()));
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        // Both patterns accept only unsigned numbers. A word that starts left of the page or above
        // it has a negative coordinate, does not match and is missing from the page's words, so a
        // check with find() fails for it.
        static const QRegularExpression kPage(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
        static const QRegularExpression kWord(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        std::vector<PdfPage> pages;
        // Splitting at the closing tag leaves one part more than there are pages: three pages give
        // four parts, the last holding just the end of the document. It has no page tag and is
        // passed over.
        for (const QString &part : html.split(QStringLiteral("</page>"))) {
            const auto page = kPage.match(part);
            if (!page.hasMatch())
                continue;
            PdfPage p;
            p.width = page.captured(1).toDouble();
            p.height = page.captured(2).toDouble();
            auto words = kWord.globalMatch(part);
            while (words.hasNext()) {
                const auto w = words.next();
                QString text = w.captured(5);
                // The ampersand is decoded last. A printed "&lt;" arrives as "&amp;lt;"; decoding
                // the ampersand first would turn it into "&lt;" and then wrongly into "<".
                text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                p.words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(), text,
                                   w.captured(4).toDouble()});
            }
            pages.push_back(p);
        }
        return pages;
    }

    // The frame on a page: page number at the top right, footer mark at the
    // bottom right (on the page where a listing's page ends), the title at
    // the top left.
    void expectFrame(const PdfPage &page, const QString &titleWord, int number, bool footer = true)
    {
        // An ASSERT that fails in this helper ends only the helper, and the calling test goes on.
        // The limits are shares of the page's size, so they hold for any paper: on a page 792
        // points high the title must start above 79.2.
        const Word *title = page.find(titleWord);
        ASSERT_NE(title, nullptr) << page.text().toStdString();
        EXPECT_LT(title->y, page.height * 0.1);
        const auto pageWord = std::find_if(page.words.begin(), page.words.end(),
                                           [](const Word &w) { return w.text == u"Page"; });
        ASSERT_NE(pageWord, page.words.end());
        // The number is taken to be the word right after "Page" in pdftotext's order, so there
        // must be one before it is read.
        ASSERT_NE(pageWord + 1, page.words.end());
        const Word *num = &*(pageWord + 1);
        EXPECT_EQ(num->text, QString::number(number));
        EXPECT_GT(num->right, page.width * 0.8);
        const Word *mark = page.find(QStringLiteral("Varnholt"));
        // Without a footer the mark must be absent altogether; it is not enough that it stands
        // somewhere else.
        if (!footer) {
            EXPECT_EQ(mark, nullptr) << "the listing ran on to the next page";
            return;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_GT(mark->y, page.height * 0.85);
        EXPECT_LT(mark->y, page.height);
        EXPECT_GT(mark->x, page.width * 0.7);
    }

    QString m_pdftotext;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PdfListingTest, TagListingsCarryTheirEntriesAndReferences)
{
    const auto tags = printPdf(QStringLiteral("projtags"), [](PrintContext &c) { return PrintProjTags(c, true); });
    ASSERT_EQ(tags.size(), 1u);
    expectFrame(tags[0], QStringLiteral("Tanks"), 1);
    const QString text = tags[0].text();
    // A reference line reads tag, program/routine, rung number and instruction: Start is used in
    // rung 0 by an XIC. The OTE on the same rung puts a star before its number.
    EXPECT_TRUE(text.contains(QStringLiteral("Start - MainProgram/MainRoutine - 0(XIC)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lamp - MainProgram/MainRoutine - *0(OTE)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Start button")));

    const auto aoi = printPdf(QStringLiteral("aoitags"), [](PrintContext &c) { return PrintAOITags(c, QStringLiteral("Valve"), true); });
    ASSERT_EQ(aoi.size(), 1u);
    expectFrame(aoi[0], QStringLiteral("Valve"), 1);
    EXPECT_TRUE(aoi[0].text().contains(QStringLiteral("Open - Valve/Logic - 0(XIC)"))) << aoi[0].text().toStdString();
}

TEST_F(PdfListingTest, ProjectTagListingReadsBackAsItsPagesPrintIt)
{
    // An array, a subscript, an instruction's rungs and enough tags for more
    // than one page.
    tag(QStringLiteral("Recipe"), QStringLiteral("DINT"), QStringLiteral("0")).Dimensions = QStringLiteral("10");
    tag(QStringLiteral("Step"), QStringLiteral("DINT"), QStringLiteral("3"));
    tag(QStringLiteral("Out"), QStringLiteral("BOOL"), QStringLiteral("0"));
    tag(QStringLiteral("Open"), QStringLiteral("BOOL"), QStringLiteral("0"));
    // The MOV takes rung 0, so Fill0 is used in rung 1 and Fill59 in rung 60, the number the last
    // check expects.
    QStringList rungs = {QStringLiteral("MOV(Recipe[Step],Level);")};
    for (int i = 0; i < 60; ++i) {
        tag(QStringLiteral("Fill%1").arg(i), QStringLiteral("DINT"), QString::number(i));
        rungs << QStringLiteral("XIC(Fill%1)OTE(Done);").arg(i);
    }
    routine(QStringLiteral("Filling"), rungs);
    const auto pages = printPdf(QStringLiteral("projtags-long"), [](PrintContext &c) { return PrintProjTags(c, true); });
    ASSERT_GE(pages.size(), 2u);

    // Header, page number and heading on the first page; the footer on the last only.
    const QStringList first = pages.front().lines();
    ASSERT_GE(first.size(), 4);
    EXPECT_EQ(first[0], QStringLiteral("Tanks - Project Tag Listing Page 1"));
    EXPECT_EQ(first[3], QStringLiteral("Name Value Data Type Scope"));
    EXPECT_EQ(pages.front().find(QStringLiteral("Varnholt")), nullptr);
    for (std::size_t i = 1; i < pages.size(); ++i) {
        // Names the page, counted from 1, in the message of any check that fails in this loop.
        SCOPED_TRACE(i + 1);
        const QStringList lines = pages[i].lines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(u"Fill")) << lines.join(u'\n').toStdString();
        EXPECT_LT(pages[i].words.front().y, pages[i].height * 0.05);
        EXPECT_FALSE(lines.join(u'\n').contains(u"Page")) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.join(u'\n').contains(u"Listing"));
        EXPECT_FALSE(lines.contains(QStringLiteral("Name Value Data Type Scope")));
        // Compares two truths, so it tests both ways: the last page must end with the footer mark
        // and no earlier one may.
        EXPECT_EQ(lines.back() == kFooterMark, i + 1 == pages.size());
    }
    const Word *mark = pages.back().find(QStringLiteral("Varnholt"));
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(mark->y, pages.back().height * 0.85);

    // The pages' lines run on in one list. As the pages in between carry neither header nor
    // footer, an entry and its reference line stay neighbours even when a page break falls between
    // them, which the "+ 1" lookups below rely on.
    QStringList all;
    for (const PdfPage &page : pages)
        all << page.lines();
    // The array's type with its dimensions; its subscript gets no entry.
    const qsizetype recipe = all.indexOf(QStringLiteral("Recipe 0 DINT[10] Tanks"));
    ASSERT_GE(recipe, 0) << all.join(u'\n').toStdString();
    EXPECT_EQ(all[recipe + 1], QStringLiteral("Recipe[Step] - MainProgram/Filling - *0(MOV)"));
    EXPECT_FALSE(all.contains(QStringLiteral("Step 3 DINT Tanks")));
    // An instruction's rung names a controller tag; its own parameter is none.
    const qsizetype out = all.indexOf(QStringLiteral("Out 0 BOOL Tanks"));
    ASSERT_GE(out, 0);
    EXPECT_EQ(all[out + 1], QStringLiteral("Out - MainProgram/AOI_Valve_Logic - *0(OTE)"));
    // Open was added as a controller tag as well, but the only rung that names it is the valve's
    // own, where the name means the parameter. The controller tag thus has no use and gets no
    // entry.
    EXPECT_FALSE(all.contains(QStringLiteral("Open 0 BOOL Tanks")));
    const qsizetype last = all.indexOf(QStringLiteral("Fill59 59 DINT Tanks"));
    ASSERT_GE(last, 0);
    EXPECT_EQ(all[last + 1], QStringLiteral("Fill59 - MainProgram/Filling - 60(XIC)"));
}

TEST_F(PdfListingTest, SheetsPrintOnePageEachInOneJob)
{
    const auto sheets = printPdf(QStringLiteral("sheets"), [](PrintContext &c) {
        // A braced list is evaluated from left to right, so Motor prints before Valve, and both
        // have printed before the loop looks at either result. Only the last sheet passes true, as
        // the listings printed alone do, and the page numbers run on from 1 to 3.
        for (auto part : {PrintUDTSheet(c, QStringLiteral("Motor"), false), PrintAOIDTSheet(c, QStringLiteral("Valve"), false)})
            if (!part.printed())
                return part;
        return PrintStringType(c, true);
    });
    ASSERT_EQ(sheets.size(), 3u);
    expectFrame(sheets[0], QStringLiteral("Motor"), 1);
    expectFrame(sheets[1], QStringLiteral("Valve"), 2);
    expectFrame(sheets[2], QStringLiteral("STRING"), 3);
    const Word *member = sheets[0].find(QStringLiteral("Running"));
    const Word *type = sheets[0].find(QStringLiteral("BIT"));
    ASSERT_TRUE(member && type) << sheets[0].text().toStdString();
    EXPECT_NEAR(member->y, type->y, 1);
    EXPECT_GT(type->x, member->right);
    EXPECT_NE(sheets[0].find(QStringLiteral("Description")), nullptr);
    EXPECT_NE(sheets[2].find(QStringLiteral("SINT[82]")), nullptr);
}

TEST_F(PdfListingTest, ControllerPropertiesAndOrganizer)
{
    const auto props = printPdf(QStringLiteral("contrprops"), [](PrintContext &c) { return PrintContrProps(c, true); });
    // The first part runs on to a page of its body alone; the second
    // starts its own page.
    ASSERT_EQ(props.size(), 3u);
    // The page in between bears no number but is counted: the first part is page 1, its
    // continuation would be 2, and the second part prints 3.
    expectFrame(props[0], QStringLiteral("Tanks"), 1, false);
    expectFrame(props[2], QStringLiteral("Tanks"), 3);
    EXPECT_EQ(props[1].find(QStringLiteral("Page")), nullptr) << props[1].text().toStdString();
    // The fixture's creation date, "Wed Oct 29 14:32:10 2008", in its printed form.
    EXPECT_NE(props[0].find(QStringLiteral("10/29/2008")), nullptr) << props[0].text().toStdString();
    EXPECT_NE(props[2].find(QStringLiteral("Used")), nullptr);

    const auto tree = printPdf(QStringLiteral("colisting"), [](PrintContext &c) { return PrintCOListing(c, true); });
    ASSERT_GE(tree.size(), 1u);
    expectFrame(tree[0], QStringLiteral("Tanks"), 1);
    EXPECT_NE(tree[0].find(QStringLiteral("MainRoutine")), nullptr) << tree[0].text().toStdString();
}

TEST_F(PdfListingTest, WithoutAPrinterTheStudentSavesAPdf)
{
    if (platform::printerInstalled())
        GTEST_SKIP() << "this desktop has a printer";
    const QString file = m_dir.filePath(QStringLiteral("chosen.pdf"));
    PrintCommands commands(sim);
    commands.setClock([] { return kNow; });
    // The dialog opens where the student's file dialogs open: the project's
    // folder, or the Ladders folder before any project.
    for (const QString &projectFolder : {QString(), m_dir.path()}) {
        // Both folders are set after the commands object was made, and each pass expects the
        // dialog to follow the new values, so they must be read when the command runs.
        sim.EnvFolder = QStringLiteral("/home/student/.local/share");
        sim.FilePathAlone = projectFolder;
        testsupport::ScriptedDialogs dialogs;
        // No file name stands for a student who closes the dialog, which must come back as
        // Cancelled and not as a failure.
        dialogs.expectSaveFile(std::nullopt);
        EXPECT_EQ(commands.run(request(OrgCommand::PrintContrProps)).status, PrintStatus::Cancelled);
        ASSERT_EQ(dialogs.fileRequests().size(), 1);
        EXPECT_EQ(dialogs.fileRequests()[0].initialFolder,
                  projectFolder.isEmpty() ? QStringLiteral("/home/student/.local/share/Brenmark/Varnholt/Ladders")
                                          : projectFolder);
    }
    EXPECT_FALSE(QFile::exists(file));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectSaveFile(file);
        EXPECT_TRUE(commands.run(request(OrgCommand::PrintContrProps)).printed());
    }
    // The command made this file itself, so it is read directly and not through printPdf().
    const auto pages = read(file);
    ASSERT_EQ(pages.size(), 3u);
    expectFrame(pages[0], QStringLiteral("Tanks"), 1, false);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
}

TEST_F(PdfListingTest, LadderPagesAndTheDefinitionReadBackFromThePdf)
{
    sim.ProjectName = QStringLiteral("Tanks");
    QStringList many;
    // Enough rungs for more than one page, each with its own timer, so that Timer0 and Timer44
    // show that the first and the last rung were printed.
    for (int i = 0; i < 45; ++i)
        many << QStringLiteral("XIC(Start)[XIO(Lamp),XIC(Run%1)]TON(Timer%1,5000,0);").arg(i);
    program(QStringLiteral("Drain"), QStringLiteral("Long"));
    routine(QStringLiteral("Long"), many);
    // Runs after the last row is added and before PrintLadder.
    LoadLADS(sim);

    const auto ladder = printPdf(QStringLiteral("ladder"), [](PrintContext &c) {
        return PrintLadder(c, QStringLiteral("Drain"), QStringLiteral("Long"), true);
    });
    ASSERT_GE(ladder.size(), 2u);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        // Unlike the project tag listing, a ladder has the full frame on each page, with its own
        // number and footer.
        expectFrame(ladder[i], QStringLiteral("Long"), int(i) + 1);
        const Word *mark = ladder[i].find(QStringLiteral("Varnholt"));
        ASSERT_NE(mark, nullptr);
        // Every word of the rungs stands above the footer.
        for (const Word &w : ladder[i].words)
            if (w.text != u"Varnholt" && w.text != u"5000") {
                EXPECT_LT(w.y, mark->y - 5) << w.text.toStdString();
            }
    }
    EXPECT_NE(ladder[0].find(QStringLiteral("Timer0")), nullptr) << ladder[0].text().toStdString();
    EXPECT_NE(ladder.back().find(QStringLiteral("Timer44")), nullptr) << ladder.back().text().toStdString();

    AOIParRow out{};
    out[parfield::Owner] = QStringLiteral("Valve");
    out[parfield::Name] = QStringLiteral("Out");
    out[parfield::DataType] = QStringLiteral("BOOL");
    out[parfield::Required] = QStringLiteral("true");
    out[parfield::Usage] = QStringLiteral("Output");
    out[parfield::Visible] = QStringLiteral("true");
    sim.Types.AOIPars.push_back(out);
    const auto definition = printPdf(QStringLiteral("aoidefn"), [](PrintContext &c) {
        return PrintAOIDefn(c, QStringLiteral("Valve"), true);
    });
    // One page each for the description, the parameters, the local tags and the logic, in that
    // order.
    ASSERT_EQ(definition.size(), 4u);
    for (std::size_t i = 0; i < definition.size(); ++i)
        expectFrame(definition[i], QStringLiteral("Valve"), int(i) + 1);
    const QString first = definition[0].text();
    // Most of these are phrases, so they are sought in the joined text, as find() knows single
    // words only.
    for (const char *text : {"Available Languages", "Relay Ladder", "Function Block", "Structured Text", "Parameters",
                             "Extended Description", "Execution", "EnableIn is true", "Opens the valve"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(text))) << text << ": " << first.toStdString();
    EXPECT_TRUE(definition[1].text().contains(QStringLiteral("Parameter Listing")));
    EXPECT_TRUE(definition[1].text().contains(QStringLiteral("Data Type Size: 12 byte(s)")));
    EXPECT_TRUE(definition[2].text().contains(QStringLiteral("Local Tag Listing")));
    EXPECT_TRUE(definition[2].text().contains(QStringLiteral("No Tags Exist")));
    EXPECT_TRUE(definition[3].text().contains(QStringLiteral("Logic Routine")));
    EXPECT_NE(definition[3].find(QStringLiteral("Open")), nullptr) << definition[3].text().toStdString();
}

// A routine as a student writes one for a lab: a rung far wider than the
// page, a comment longer than the page is wide, and the routine's end. The
// wide rung prints in pieces at the size of the other rungs (its operands
// 8 points or more, not shrunk to fit), the long comment folded onto the
// page, and "(End)" once.
TEST_F(PdfListingTest, AWideRungKeepsItsTextSizeAndTheEndPrintsOnce)
{
    sim.ProjectName = QStringLiteral("Tanks");
    QString wide;
    for (int i = 0; i < 24; ++i)
        wide += QStringLiteral("XIC(Permissive_Number_%1)").arg(i);
    wide += QStringLiteral("OTE(Start_Allowed);");
    program(QStringLiteral("Drain"), QStringLiteral("Wide"));
    routine(QStringLiteral("Wide"), {QStringLiteral("XIC(Start)OTE(Lamp);"), wide,
                                     QStringLiteral("[XIO(NotFullyOpen)OTE(OpenLamp) ,XIC(FullyClosed)OTE(ShutLamp) ];")});
    const QString comment = QStringLiteral("Closing: CLOSE, or the close delay timed out, starts it and it holds itself "
                                           "until the door is fully closed; STOP or OPEN breaks it, so that OPEN sends a "
                                           "closing door back up again.");
    // Counts the rows with rung text through the whole of ProgData, not within Wide. MainRoutine's
    // rung is 0 and the valve's is 1, so 2 is Wide's first rung, XIC(Start)OTE(Lamp). Program and
    // routine rows have no text and do not advance the count; one more rung in addFixture() would
    // move the comment to another rung.
    int rung = 0;
    for (ProgRow &row : sim.ProgData)
        if (!row[progfield::RungText].isEmpty() && rung++ == 2)
            row[progfield::RungComment] = comment;
    LoadLADS(sim);

    const auto pages = printPdf(QStringLiteral("ladder-wide"), [](PrintContext &c) {
        return PrintLadder(c, QStringLiteral("Drain"), QStringLiteral("Wide"), true);
    });
    ASSERT_FALSE(pages.empty());
    // Arial's box is about 1.12 times its size: 8 points or more.
    constexpr double kEightPoints = 8 * 1.1;
    int ends = 0;
    std::set<QString> operands;
    QStringList commentWords;
    for (const PdfPage &page : pages) {
        for (const Word &w : page.words) {
            ends += w.text == u"(End)";
            EXPECT_LE(w.right, page.width) << w.text.toStdString() << " runs off the page";
            // Lamp stands on an ordinary short rung, so the same lower limit is applied to it and
            // to the operands of the wide one.
            if (w.text.startsWith(u"Permissive_Number_") || w.text == u"Start_Allowed" || w.text == u"Lamp") {
                operands.insert(w.text);
                EXPECT_GE(w.height(), kEightPoints) << w.text.toStdString() << " printed " << w.height() << " pt high";
            }
            // A loose filter that also lets through fragments and words from elsewhere on the
            // page; the loop at the end asks for each word exactly.
            if (comment.contains(w.text))
                commentWords << w.text;
        }
    }
    EXPECT_EQ(ends, 1) << "the routine's end prints once";
    // The 24 contacts, Start_Allowed and Lamp. A set is used so that a name printed twice counts
    // once and cannot hide a missing one.
    EXPECT_EQ(operands.size(), 24u + 2u) << "every contact of the wide rung is printed";
    // Splitting at spaces keeps punctuation on the word, as pdftotext does, so "closed;" must be
    // found whole. A word cut in two by the folding would be missing here.
    for (const QString &word : comment.split(u' '))
        EXPECT_TRUE(commentWords.contains(word)) << word.toStdString() << " of the comment is not on the page";
}
