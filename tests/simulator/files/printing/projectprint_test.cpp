// The whole project as one job: every listing in its order on pages
// numbered through the job, composed before anything is printed, so a
// failing listing or a Cancel at the page-count question prints nothing.

#include "printfixture.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/app/organizer/printcommands.h"
#include "simulator/files/printing/projectprint.h"
#include "tests/support/scripteddialogs.h"

using namespace printtest;

namespace {

// Builds a small project in memory, prints it through PrintCommands or composes it with
// composeProject, and checks what came out as pages and backend calls. SetUp fills the program
// rows, the type tables and one tag, then calls LoadLADS; a test that adds or renames a routine
// afterwards has to call LoadLADS again before it prints. composeProject only returns pages or the
// name of the failed listing, while PrintProject adds the dialogs and the job itself. An empty
// call list of the backend is the proof that nothing was printed.
class ProjectPrintTest : public PrintFixture {
protected:
    void SetUp() override
    {
        sim.ProjectName = QStringLiteral("Tanks");
        program(QStringLiteral("Fill"), QStringLiteral("Main"));
        // The main routine's row after another routine's: it still prints first.
        routine(QStringLiteral("Extra"), {QStringLiteral("XIC(Start)OTE(Lamp);")});
        routine(QStringLiteral("Main"), {QStringLiteral("XIC(Lamp)OTE(Run);")});
        // A program with no main routine still prints its routines: Empty is expected right after
        // the two routines of Fill.
        program(QStringLiteral("Drain"), QStringLiteral("<none>"));
        routine(QStringLiteral("Empty"), {QStringLiteral("XIO(Run)OTE(Pump);")});
        // The name ties this row to the Valve definition below. It is expected as Valve's logic
        // routine page and not as a ladder diagram of Drain, whose rows it stands among.
        routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Open)OTE(Out);")});
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Valve");
        defn[defnfield::CreatedDate] = QStringLiteral("2009-07-15T14:03:27.266Z");
        sim.Types.AOIDefns.push_back(defn);
        // The rows lie flat, a type row directly followed by its member row: Motor, Speed, Pump,
        // Speed. Swapping the two in the insert would put a member ahead of its type.
        for (const char *name : {"Motor", "Pump"}) {
            UDTRow type{};
            type[udtfield::Name] = QString::fromLatin1(name);
            type[udtfield::ByteSize] = QStringLiteral("4");
            UDTRow member{};
            member[udtfield::MemberName] = QStringLiteral("Speed");
            member[udtfield::DataType] = QStringLiteral("DINT");
            sim.Types.UDTData.insert(sim.Types.UDTData.end(), {type, member});
        }
        tag(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("0"));
        LoadLADS(sim);
    }

    // Gives the first text on the page, which is the title only where the page has a header. A
    // page without texts gives a null string, because front() of an empty vector is undefined.
    static QString titleOf(const PrintedPage &page) { return page.texts.empty() ? QString() : page.texts.front().text; }
};

} // namespace

TEST_F(ProjectPrintTest, EveryListingInOrderOnPagesNumberedThroughTheJob)
{
    PrintCommands commands(sim);
    commands.setPrinter(&printer());
    // A fixed clock keeps the pages independent of the moment the test runs.
    commands.setClock([] { return kNow; });
    ASSERT_TRUE(commands.PrintProject().printed());

    const auto printed = pages();
    QStringList titles;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        // A page the listing starts has its header with the page number, and
        // the page before it the footer of the listing or page that ended
        // there; a page a body ran on to has neither header nor footer.
        const bool headed = printed[i].find(QStringLiteral("Page %1").arg(i + 1)) != nullptr;
        if (!headed)
            continue;
        // A listing with several headed pages adds its title once, since only a change from the
        // last title counts. A listing that came back after another one would add its title again
        // and fail the comparison.
        if (titles.isEmpty() || titles.last() != titleOf(printed[i]))
            titles << titleOf(printed[i]);
        // The first page has no page before it, and i - 1 would wrap around for the unsigned
        // index.
        if (i > 0) {
            EXPECT_NE(printed[i - 1].find(kFooterMark), nullptr) << i - 1;
        }
    }
    EXPECT_NE(printed.back().find(kFooterMark), nullptr);
    const QStringList expected = {
        "Tanks - Project Tag Listing",
        "Tanks - Controller Organizer Listing",
        "Tanks - Controller Properties Listing",
        "Tanks Controller Properties Listing",
        "Main - Ladder Diagram",
        "Extra - Ladder Diagram",
        "Empty - Ladder Diagram",
        "Valve Instruction Definition",
        "Valve Instruction Definition - Parameter Listing",
        "Valve Instruction Definition - Local Tag Listing",
        "Valve Instruction Definition - Logic Routine",
        "Motor - User-Defined Data Type",
        "Pump - User-Defined Data Type",
        "STRING - Predefined String Type",
    };
    EXPECT_EQ(titles, expected) << titles.join(u'\n').toStdString();
    // One job, ended by its last listing: no empty page after the STRING sheet.
    EXPECT_EQ(backend().calls().filter(QStringLiteral("endjob")).size(), 1);
    // The end of the job belongs to the last page that carries text, so no page was begun after
    // it.
    EXPECT_EQ(printed.back().calls.last(), QStringLiteral("endjob"));
}

TEST_F(ProjectPrintTest, TheJobOpensWithOneEmptyLineAboveTheFirstHeaderOnly)
{
    PrintCommands commands(sim);
    commands.setPrinter(&printer());
    commands.setClock([] { return kNow; });
    ASSERT_TRUE(commands.PrintProject().printed());
    const auto job = pages();
    // Drops the project job's calls, so that the second pages() describes the tag listing printed
    // alone. That listing is also the first of the project job, which makes the two first headers
    // comparable.
    backend().clearCalls();
    OrgRequest tags;
    tags.cmd = OrgCommand::PrintProjTags;
    ASSERT_TRUE(commands.run(tags).printed());
    const auto alone = pages();
    ASSERT_FALSE(job.empty());
    ASSERT_FALSE(alone.empty());

    // One line of the printer's starting font lies above the first header.
    printer().setFont(platform::FontSpec{});
    // The height is measured only after the default font is set, because printing may have left
    // another font in the printer. The comparison below allows one unit for rounding.
    const double line = printer().TextHeight(QStringLiteral("X"));
    const PrintedText &first = job.front().texts.front();
    const PrintedText &single = alone.front().texts.front();
    EXPECT_EQ(first.text, single.text);
    EXPECT_NEAR(first.y - single.y, line, 1.0);
    // Every later listing starts at the top of its own page.
    for (const auto &page : job) {
        // Compared exactly with the header of the listing printed alone: the extra line must not
        // be added again for the second listing.
        if (page.texts.front().text == u"Tanks - Controller Organizer Listing") {
            EXPECT_EQ(page.texts.front().y, single.y);
        }
    }
}

TEST_F(ProjectPrintTest, AFailingListingStopsTheJobWithNothingPrinted)
{
    // Injected into the third listing: the ones after it never run.
    std::vector<ProjectListing> listings = projectListings(sim);
    // Indexes 2 and 3 are replaced below, so the list has to reach past them.
    ASSERT_GT(listings.size(), 4u);
    int after = 0;
    // Only the print function is replaced. The listing keeps its own name, which is how
    // failedListing can still say "the controller properties".
    listings[2].print = [](PrintContext &, bool) { return PrintResult{PrintStatus::Failed, QStringLiteral("paper jam")}; };
    // Counts by reference; a composition that went on after the failure would leave 1 here instead
    // of 0.
    listings[3].print = [&after](PrintContext &, bool) {
        ++after;
        return PrintResult{PrintStatus::Printed, QString()};
    };
    PrintContext ctx = context();
    const ComposedProject composed = composeProject(ctx, listings);
    EXPECT_EQ(composed.result.status, PrintStatus::Failed);
    EXPECT_EQ(composed.failedListing, QStringLiteral("the controller properties"));
    EXPECT_EQ(after, 0);
    // The two listings that succeeded before the failure are not handed out either: a failed
    // composition has no pages at all.
    EXPECT_EQ(composed.pages, nullptr);
    EXPECT_TRUE(backend().calls().isEmpty());

    // Through the command: an instruction without its Logic routine stops
    // the job, and the student is told which listing.
    for (ProgRow &row : sim.ProgData)
        if (row[progfield::RoutName] == u"AOI_Valve_Logic")
            row[progfield::RoutName] = QStringLiteral("AOI_Valve_Other");
    // With the row renamed, Valve still has its definition but no routine that matches its name
    // with Logic. The rows have to be loaded again for the change to count.
    LoadLADS(sim);
    PrintCommands commands(sim);
    commands.setPrinter(&printer());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(platform::kAppTitle,
                                QStringLiteral("The project was not printed: the definition of the Add-On Instruction "
                                               "Valve could not be printed (routine Logic of the Add-On Instruction Valve)."));
    // A failure that has been told in the box comes back as Cancelled, not as the Failed that
    // composeProject reports.
    EXPECT_EQ(commands.PrintProject().status, PrintStatus::Cancelled);
    EXPECT_TRUE(backend().calls().isEmpty());
}

TEST_F(ProjectPrintTest, AManyPageJobIsPrintedOnlyWhenTheStudentAgrees)
{
    QStringList many;
    // Two hundred rungs, each with a branch and its own Run and Timer names, make the job long
    // enough for the question. The assertion on count below checks that they do.
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("XIC(Start)[XIO(Lamp),XIC(Run%1)]TON(Timer%1,5000,0);").arg(i);
    routine(QStringLiteral("Long"), many);
    LoadLADS(sim);
    PrintCommands commands(sim);
    commands.setPrinter(&printer());
    commands.setClock([] { return kNow; });

    const std::vector<ProjectListing> listings = projectListings(sim);
    PrintContext ctx = context();
    const ComposedProject composed = composeProject(ctx, listings);
    ASSERT_TRUE(composed.result.printed());
    // The count comes from a composition of its own, and the question must contain exactly this
    // number. The test therefore also needs PrintProject to compose the same number of pages from
    // the same project.
    const int count = composed.pages->pageCount();
    ASSERT_GT(count, kAskAbovePages);
    const QString question = QStringLiteral("The project prints on %1 pages. Print them all?").arg(count);
    {
        // Each answer has its own block, so the dialogs scripted for Cancel are gone before those
        // for OK are set up.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(platform::kAppTitle, question, platform::MsgButtons::OKCancel, platform::MsgIcon::Question,
                          platform::MsgAnswer::Cancel);
        EXPECT_EQ(commands.PrintProject().status, PrintStatus::Cancelled);
    }
    EXPECT_TRUE(backend().calls().isEmpty());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(platform::kAppTitle, question, platform::MsgButtons::OKCancel, platform::MsgIcon::Question,
                          platform::MsgAnswer::OK);
        EXPECT_TRUE(commands.PrintProject().printed());
    }
    // The number of pages printed is the number the question named.
    EXPECT_EQ(int(pages().size()), count);
}

TEST_F(ProjectPrintTest, WhileTheControllerRunsNothingIsComposed)
{
    sim.ScanningIsOn = true;
    PrintCommands commands(sim);
    commands.setPrinter(&printer());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle, kRefusedWhileRunning);
    // Refused is a status of its own, apart from the Cancelled of a declined question or a failed
    // listing.
    EXPECT_EQ(commands.PrintProject().status, PrintStatus::Refused);
    EXPECT_TRUE(backend().calls().isEmpty());
}
