// The page frame: header and footer positions on a 600 dpi page, a header on
// every page a listing starts, page numbers through a job, long texts kept
// inside the page, and the failure and refusal paths of the print commands.

#include "printfixture.h"

#include "tests/support/scripteddialogs.h"
#include "simulator/app/organizer/printcommands.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/files/printing/typesheets.h"

using namespace printtest;

namespace {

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
    FailingBackend() : RecordingBackend(QSize(kPageWidth, kPageHeight), 600.0, kPaperHeight) {}
    int failAtCall = -1;
    bool failAtNewPage = false;

    void draw(const platform::DrawCall &call) override
    {
        if (m_drawn++ == failAtCall)
            failNextOutput(QStringLiteral("The printer is switched off."));
        RecordingBackend::draw(call);
    }
    void newPage() override
    {
        if (failAtNewPage)
            failNextOutput(QStringLiteral("The printer is switched off."));
        RecordingBackend::newPage();
    }

private:
    int m_drawn = 0;
};

class FrameTest : public PrintFixture {
protected:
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

    const auto page = pages().front();
    platform::PrinterSurface &p = printer();
    p.setFont({QStringLiteral("Arial"), 10, 700, false});
    const int line = int(p.TextHeight(QString()));
    const int pageWidth = int(p.TextWidth(QStringLiteral("Page 1")));
    p.setFontWeight(400);
    const int dateWidth = int(p.TextWidth(QStringLiteral("12/18/2026 2:05:09 PM")));

    const PrintedText *title = page.find(QStringLiteral("Tanks - Project Tag Listing"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 0);
    EXPECT_EQ(title->y, 0);
    EXPECT_EQ(title->weight, 700);
    const PrintedText *number = page.find(QStringLiteral("Page 1"));
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->x, kPageWidth - pageWidth - 100, 1);
    EXPECT_EQ(number->y, 0);
    const PrintedText *date = page.find(QStringLiteral("12/18/2026 2:05:09 PM"));
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->x, kPageWidth - dateWidth - 100, 1);
    EXPECT_EQ(date->y, line);
    EXPECT_EQ(page.find(QStringLiteral("Tanks (Controller)"))->y, line);
    EXPECT_EQ(page.find(QStringLiteral("/home/student/Projects/Tanks.V5X"))->y, 2 * line);
    // The rule under the header, the shaded heading one line below it.
    EXPECT_TRUE(page.calls.contains(QStringLiteral("line 0,%1 4700,%1 #000000").arg(3 * line)));
    EXPECT_TRUE(page.calls.contains(QStringLiteral("fill 0,%1 4700,%2 #b4b4b4").arg(4 * line).arg(5 * line)));
    // The footer on the printable height less 100.
    EXPECT_TRUE(page.calls.contains(QStringLiteral("line 0,6200 4700,6200 #000000")));
    EXPECT_EQ(page.find(kFooterMark)->y, 6200);
}

TEST_F(FrameTest, EveryPageOfALongListingHasItsHeaderHeadingAndFooter)
{
    // An instruction's tag listing heads and foots every page it fills.
    AOIDefnRow defn{};
    defn[defnfield::Name] = QStringLiteral("Valve");
    sim.Types.AOIDefns.push_back(defn);
    QStringList rungs;
    for (int i = 0; i < 150; ++i) {
        AOITagRow local{};
        local[aoitagfield::Owner] = QStringLiteral("Valve");
        local[aoitagfield::Name] = QStringLiteral("Tag%1").arg(i);
        local[aoitagfield::DataType] = QStringLiteral("DINT");
        sim.Types.AOITags.push_back(local);
        rungs << QStringLiteral("XIC(Tag%1)OTE(Lamp);").arg(i);
    }
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("AOI_Valve_Logic"), rungs);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintAOITags(ctx, QStringLiteral("Valve"), true).printed());

    const auto all = pages();
    ASSERT_GE(all.size(), 3u);
    printer().setFont({QStringLiteral("Arial"), 10, 400, false});
    const int line = int(printer().TextHeight(QString()));
    for (const PrintedPage &page : all) {
        SCOPED_TRACE(page.number);
        ASSERT_FALSE(page.texts.empty());
        EXPECT_EQ(page.texts.front().text, QStringLiteral("Valve - Add-On Instruction Tag Listing"));
        EXPECT_NE(page.find(QStringLiteral("Page %1").arg(page.number)), nullptr);
        EXPECT_NE(page.find(QStringLiteral("Name")), nullptr);
        EXPECT_TRUE(page.calls.contains(QStringLiteral("line 0,6200 4700,6200 #000000")));
        EXPECT_EQ(page.find(kFooterMark)->y, 6200);
        for (const PrintedText &t : page.texts) {
            if (t.text != kFooterMark) {
                EXPECT_LE(t.y + line, 6200) << t.text.toStdString();
            }
        }
    }
    // Nothing lost at a page break: every tag's entry and reference printed once.
    int entries = 0;
    for (const PrintedPage &page : all)
        for (const PrintedText &t : page.texts)
            entries += t.text.startsWith(u"     Tag") && t.text.endsWith(u"(XIC)");
    EXPECT_EQ(entries, 150);
    EXPECT_EQ(all.back().calls.last(), QStringLiteral("endjob"));
}

TEST_F(FrameTest, TheProjectTagListingRunsOnOverBarePagesToOneFooter)
{
    manyTags(150);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    const auto all = pages();
    ASSERT_GE(all.size(), 3u);
    printer().setFont({QStringLiteral("Arial"), 10, 400, false});
    const int line = int(printer().TextHeight(QString()));
    const QString footerRule = QStringLiteral("line 0,6200 4700,6200 #000000");
    // The header and the shaded heading on the first page only.
    EXPECT_EQ(all.front().texts.front().text, QStringLiteral("Tanks - Project Tag Listing"));
    EXPECT_NE(all.front().find(QStringLiteral("Page 1")), nullptr);
    EXPECT_NE(all.front().find(QStringLiteral("Name")), nullptr);
    EXPECT_FALSE(all.front().calls.contains(footerRule));
    EXPECT_EQ(all.front().find(kFooterMark), nullptr);
    for (std::size_t i = 1; i < all.size(); ++i) {
        const PrintedPage &page = all[i];
        SCOPED_TRACE(page.number);
        ASSERT_FALSE(page.texts.empty());
        // The entries go on at the top of the page.
        EXPECT_TRUE(page.texts.front().text.trimmed().startsWith(u"Tag")) << page.texts.front().text.toStdString();
        EXPECT_EQ(page.texts.front().y, 0);
        EXPECT_EQ(page.find(QStringLiteral("Tanks - Project Tag Listing")), nullptr);
        EXPECT_EQ(page.find(QStringLiteral("Page %1").arg(page.number)), nullptr);
        EXPECT_EQ(page.find(QStringLiteral("Name")), nullptr);
        EXPECT_FALSE(page.calls.join(u'\n').contains(u"fill ")) << "no shaded heading";
        EXPECT_EQ(page.calls.contains(footerRule), i + 1 == all.size());
        EXPECT_EQ(page.find(kFooterMark) != nullptr, i + 1 == all.size());
    }
    // No page's body reaches the footer's place.
    for (const PrintedPage &page : all)
        for (const PrintedText &t : page.texts)
            if (t.text != kFooterMark) {
                EXPECT_LE(t.y + line, 6200) << t.text.toStdString();
            }
    EXPECT_EQ(all.back().find(kFooterMark)->y, 6200);
    // Nothing lost at a page break: every tag's entry and reference printed once.
    int entries = 0, references = 0;
    for (const PrintedPage &page : all)
        for (const PrintedText &t : page.texts) {
            entries += t.text.startsWith(u"   Tag");
            references += t.text.startsWith(u"     Tag") && t.text.endsWith(u"(XIC)");
        }
    EXPECT_EQ(entries, 150);
    EXPECT_EQ(references, 150);
    EXPECT_EQ(all.back().calls.last(), QStringLiteral("endjob"));
}

TEST_F(FrameTest, PageNumbersRunThroughTheListingsOfOneJob)
{
    PrintContext ctx = context();
    ASSERT_TRUE(PrintStringType(ctx, false).printed());
    ASSERT_TRUE(PrintStringType(ctx, true).printed());
    ASSERT_TRUE(PrintStringType(ctx, true).printed());
    const auto all = pages();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0].find(QStringLiteral("Page 1")), nullptr);
    EXPECT_NE(all[1].find(QStringLiteral("Page 2")), nullptr);
    EXPECT_EQ(all[1].calls.last(), QStringLiteral("endjob"));
    // A new job starts again at page 1.
    EXPECT_NE(all[2].find(QStringLiteral("Page 1")), nullptr);
}

TEST_F(FrameTest, LongPathAndTitleStayInsideThePage)
{
    sim.ProjFilePath = QStringLiteral("/home/student/") + QString(400, u'p') + QStringLiteral("/Tanks.V5X");
    UDTRow header{};
    header[udtfield::Name] = QStringLiteral("Very") + QString(300, u'L') + QStringLiteral("ongTypeName");
    header[udtfield::ByteSize] = QStringLiteral("4");
    sim.Types.UDTData.push_back(header);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintUDTSheet(ctx, header[udtfield::Name], true).printed());

    const PrintedPage page = pages().front();
    const PrintedText *number = page.find(QStringLiteral("Page 1"));
    ASSERT_NE(number, nullptr);
    const PrintedText &title = page.texts.front();
    EXPECT_TRUE(title.text.endsWith(u"...")) << title.text.toStdString();
    printer().setFont({QStringLiteral("Arial"), 10, 700, false});
    EXPECT_LT(title.x + printer().TextWidth(title.text), number->x);
    const auto path = std::find_if(page.texts.begin(), page.texts.end(),
                                   [](const PrintedText &t) { return t.text.endsWith(u"/Tanks.V5X"); });
    ASSERT_NE(path, page.texts.end());
    EXPECT_TRUE(path->text.startsWith(u"...")) << path->text.toStdString();
    EXPECT_GE(path->x, 0);
}

TEST_F(FrameTest, DescriptionsAreNormalisedAndWrapped)
{
    TagDataRecord &t = tag(QStringLiteral("Pump"), QStringLiteral("BOOL"), QStringLiteral("1"));
    t.Description = QStringLiteral("Line one\r\nLine two\rLine\a three\n") + QStringLiteral("word ").repeated(60);
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), {QStringLiteral("OTE(Pump);")});
    PrintContext ctx = context();
    ASSERT_TRUE(PrintProjTags(ctx, true).printed());

    const QStringList lines = pages().front().lines();
    const qsizetype at = lines.indexOf(QStringLiteral("     Line one"));
    ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[at + 1], QStringLiteral("     Line two"));
    EXPECT_EQ(lines[at + 2], QStringLiteral("     Line three"));
    // Sixty words do not fit one line: they wrap at blanks, nothing lost.
    QStringList wrapped;
    for (qsizetype i = at + 3; i < lines.size() && lines[i].startsWith(u"     word"); ++i)
        wrapped << lines[i].trimmed();
    EXPECT_GE(wrapped.size(), 2);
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
            sim.ProgData.insert(sim.ProgData.end() - 1, r);
        }
        auto backend = std::make_unique<FailingBackend>();
        backend->failAtCall = c.failAtCall;
        backend->failAtNewPage = c.failAtNewPage;
        FailingBackend &rec = *backend;
        platform::PrinterSurface printer(std::move(backend));
        PrintCommands commands(sim);
        commands.setPrinter(&printer);

        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectBox(platform::kAppTitle, platform::kSpoolerErrorText);
            const PrintResult result = commands.run(request(OrgCommand::PrintProjTags));
            EXPECT_EQ(result.status, PrintStatus::Failed);
            EXPECT_EQ(result.reason, QStringLiteral("The printer is switched off."));
        }
        EXPECT_TRUE(printer.ok());
        EXPECT_FALSE(rec.calls().contains(QStringLiteral("endjob")));
        if (c.failAtCall != 0) {
            EXPECT_EQ(rec.calls().last(), QStringLiteral("abortjob"));
        }

        rec.clearCalls();
        rec.failAtCall = -1;
        rec.failAtNewPage = false;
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
    rec = backend.get();
    platform::PrinterSurface printer(std::move(backend));
    PrintCommands commands(sim);
    commands.setPrinter(&printer);
    for (OrgCommand cmd : {OrgCommand::PrintProjTags, OrgCommand::PrintAOITags, OrgCommand::PrintUDTSheet,
                           OrgCommand::PrintAOIDTSheet, OrgCommand::PrintContrProps, OrgCommand::PrintCOListing}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(platform::kAppTitle, kRefusedWhileRunning, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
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
    EXPECT_TRUE(rec->calls().isEmpty());

    // The listings refuse on their own as well, printing nothing.
    PrintContext ctx{printer, sim};
    EXPECT_EQ(PrintProjTags(ctx, true).status, PrintStatus::Refused);
    EXPECT_EQ(PrintStringType(ctx, true).status, PrintStatus::Refused);
    EXPECT_TRUE(rec->calls().isEmpty());
}
