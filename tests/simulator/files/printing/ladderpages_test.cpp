// Ladder pages: a routine drawn from the model onto as many pages as its
// rungs need, split between rungs, never under the footer, headed with its
// own program, and the ladder editor left as it was.

#include "printfixture.h"

#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/files/printing/ladderpages.h"
#include "simulator/files/printing/ladderpicture.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

using namespace printtest;

namespace {

QStringList rungs(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << (i % 3 == 0 ? QStringLiteral("XIC(Start%1)[XIO(Stop%1),XIC(Run%1)]OTE(Run%1);").arg(i)
                           : QStringLiteral("XIC(Run%1)TON(Timer%1,5000,0);").arg(i));
    return out;
}

class LadderPageTest : public PrintFixture {
protected:
    void SetUp() override
    {
        sim.ProjectName = QStringLiteral("Tanks");
        TaskRow task{};
        task[taskfield::Name] = QStringLiteral("MainTask");
        task[taskfield::Type] = QStringLiteral("CONTINUOUS");
        TaskRow fill{}, drain{};
        fill[taskfield::ScheduledProgram] = QStringLiteral("Fill");
        drain[taskfield::ScheduledProgram] = QStringLiteral("Drain");
        TaskRow slow{};
        slow[taskfield::Name] = QStringLiteral("SlowTask");
        slow[taskfield::Type] = QStringLiteral("PERIODIC");
        sim.TaskData = TaskTable{task, fill, slow, drain, TaskRow{}};
    }

    // Two programs, the second with a described three-page routine, and an
    // instruction whose routine stands in the first.
    void twoPrograms(int drainRungs)
    {
        program(QStringLiteral("Fill"), QStringLiteral("Main"));
        routine(QStringLiteral("Main"), rungs(2));
        routine(QStringLiteral("AOI_Valve_Logic"), {QStringLiteral("XIC(Open)OTE(Out);")});
        program(QStringLiteral("Drain"), QStringLiteral("Empty"));
        routine(QStringLiteral("Empty"), rungs(drainRungs));
        for (ProgRow &row : sim.ProgData)
            if (row[progfield::ProgName] == u"Drain")
                row[progfield::ProgDesc] = QStringLiteral("Drains the tank\nslowly ");
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Valve");
        sim.Types.AOIDefns.push_back(defn);
        LoadLADS(sim);
    }

    // The rung numbers printed on each page: the texts at the rail's left
    // that are whole numbers below the header.
    static std::vector<std::vector<int>> rungNumbers(const std::vector<PrintedPage> &pages, int pictureTop)
    {
        static const QRegularExpression kNumber(QStringLiteral("^\\d+$"));
        std::vector<std::vector<int>> out;
        for (const PrintedPage &page : pages) {
            std::vector<int> numbers;
            for (const PrintedText &t : page.texts)
                if (t.y > pictureTop && t.x < 250 && kNumber.match(t.text).hasMatch())
                    numbers.push_back(t.text.toInt());
            out.push_back(numbers);
        }
        return out;
    }

    // The lowest point any call of the page reaches, the footer's own calls
    // (its rule and mark) left out.
    static int lowestBody(const PrintedPage &page, int footerTop)
    {
        static const QRegularExpression kY(QStringLiteral("^\\w+ -?\\d+,(-?\\d+)(?: (-?\\d+),(-?\\d+))?"));
        int lowest = 0;
        for (const QString &call : page.calls) {
            const auto m = kY.match(call);
            if (!m.hasMatch())
                continue;
            const int y1 = m.captured(1).toInt();
            const int y2 = m.captured(3).isEmpty() ? y1 : m.captured(3).toInt();
            if (std::max(y1, y2) >= footerTop)
                continue;
            lowest = std::max({lowest, y1, y2});
        }
        return lowest;
    }
};

} // namespace

TEST_F(LadderPageTest, ALongRoutineRunsOnPagesSplitBetweenRungs)
{
    twoPrograms(60);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("Drain"), QStringLiteral("Empty"), true).printed());
    const auto printed = pages();
    ASSERT_GE(printed.size(), 3u);

    // Every rung once, in order, each page continuing where the last stopped.
    std::vector<int> all;
    const auto numbers = rungNumbers(printed, 500);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The last page may hold only the routine's end.
        if (i + 1 < numbers.size()) {
            EXPECT_FALSE(numbers[i].empty()) << i;
        }
        all.insert(all.end(), numbers[i].begin(), numbers[i].end());
    }
    std::vector<int> expected(60);
    for (int i = 0; i < 60; ++i)
        expected[std::size_t(i)] = i;
    EXPECT_EQ(all, expected);

    const int footerTop = kPageHeight - 100 - 1;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const PrintedPage &page = printed[i];
        EXPECT_NE(page.find(QStringLiteral("Page %1").arg(i + 1)), nullptr) << i;
        EXPECT_NE(page.find(QStringLiteral("Empty - Ladder Diagram")), nullptr) << i;
        EXPECT_NE(page.find(kFooterMark), nullptr) << i;
        // Nothing of the body reaches the footer's rule.
        EXPECT_LT(lowestBody(page, footerTop), footerTop - 50) << i;
    }
    EXPECT_EQ(printed.back().calls.last(), QStringLiteral("endjob"));
}

// One rung too wide for the pane: it is cut into pieces printed one below
// the other at the page's scale, and the other rungs print as large as in
// a routine without it.
TEST_F(LadderPageTest, OneWideRungLeavesTheOtherRungsAtTheirSize)
{
    QString wide;
    for (int i = 0; i < 24; ++i)
        wide += QStringLiteral("XIC(Permissive_Number_%1)").arg(i);
    wide += QStringLiteral("OTE(Start_Allowed);");
    QStringList withWide = rungs(10);
    withWide[5] = wide;
    program(QStringLiteral("Fill"), QStringLiteral("Main"));
    routine(QStringLiteral("Main"), rungs(10));
    routine(QStringLiteral("Wide"), withWide);
    LoadLADS(sim);
    PrintContext ctx = context();
    const auto rungY = [&](const QString &routineName) {
        backend().clearCalls();
        EXPECT_TRUE(PrintLadder(ctx, QStringLiteral("Fill"), routineName, true).printed());
        std::map<int, int> y;
        static const QRegularExpression kNumber(QStringLiteral("^\\d+$"));
        for (const PrintedPage &page : pages())
            for (const PrintedText &t : page.texts)
                if (t.y > 500 && t.x < 250 && kNumber.match(t.text).hasMatch())
                    y[t.text.toInt()] = t.y + 100000 * (page.number - 1);
        return y;
    };
    const std::map<int, int> plain = rungY(QStringLiteral("Main"));
    const std::map<int, int> mixed = rungY(QStringLiteral("Wide"));
    ASSERT_EQ(mixed.size(), 10u) << "every rung printed";
    // Rungs 1 to 3 stand as far apart as without the wide rung: same size.
    EXPECT_NEAR(mixed.at(3) - mixed.at(1), plain.at(3) - plain.at(1), 3);
    // The wide rung fits the page: nothing runs past the picture's width.
    static const QRegularExpression kX(QStringLiteral("^(?:line|text|box|fill) (-?\\d+),-?\\d+(?: (-?\\d+),)?"));
    int right = 0;
    for (const QString &call : backend().calls())
        if (const auto m = kX.match(call); m.hasMatch())
            right = std::max({right, m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt()});
    EXPECT_LE(right, kPageWidth);
    // The power rails run on through the wide rung: the long vertical lines
    // near either edge stand at one place each.
    static const QRegularExpression kRail(QStringLiteral("^line (-?\\d+),(-?\\d+) (-?\\d+),(-?\\d+)"));
    std::vector<int> rails;
    for (const QString &call : backend().calls())
        if (const auto m = kRail.match(call); m.hasMatch() && m.captured(1) == m.captured(3)
                                               && std::abs(m.captured(4).toInt() - m.captured(2).toInt()) > 100) {
            const int x = m.captured(1).toInt();
            if ((x < kPageWidth / 8 || x > kPageWidth * 4 / 5)
                && std::none_of(rails.begin(), rails.end(), [x](int r) { return std::abs(r - x) <= 3; }))
                rails.push_back(x);
        }
    EXPECT_EQ(rails.size(), 2u) << "rails at " << ::testing::PrintToString(rails);
    const QString all = backend().calls().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Permissive_Number_23"))) << "the wide rung's last contact is printed";
}

TEST_F(LadderPageTest, TheHeaderNamesTheRoutinesOwnProgramAndTask)
{
    twoPrograms(3);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("Drain"), QStringLiteral("Empty"), true).printed());
    const PrintedPage page = pages().front();
    EXPECT_NE(page.find(QStringLiteral("Tanks:SlowTask:Drain")), nullptr) << page.layout().toStdString();
    EXPECT_NE(page.find(QStringLiteral("Total number of rungs in routine: 3")), nullptr);
    EXPECT_NE(page.find(sim.ProjFilePath), nullptr);
    // Its own description, one band per line, each line as high as the band.
    const PrintedText *first = page.find(QStringLiteral("Drains the tank"));
    const PrintedText *second = page.find(QStringLiteral("slowly"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(page.calls.filter(QStringLiteral("#dcdcdc")).size(), 2);
    printer().setFont({QStringLiteral("Arial"), 6, 400, false});
    EXPECT_EQ(second->y - first->y, int(printer().TextHeight(QString())));

    // An instruction's routine: the instruction heads it, with no program's description.
    backend().clearCalls();
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("Valve"), QStringLiteral("Logic"), true).printed());
    const PrintedPage aoi = pages().front();
    EXPECT_NE(aoi.find(QStringLiteral("Valve - Ladder Diagram")), nullptr) << aoi.layout().toStdString();
    EXPECT_NE(aoi.find(QStringLiteral("Tanks:Valve")), nullptr);
    EXPECT_NE(aoi.find(QStringLiteral("Data Context: Valve <definition>")), nullptr);
    EXPECT_NE(aoi.find(QStringLiteral("Total number of rungs in routine: 1")), nullptr);
    EXPECT_TRUE(aoi.calls.filter(QStringLiteral("#dcdcdc")).isEmpty());
}

TEST_F(LadderPageTest, PortraitAndLandscapePagesFitThePicture)
{
    twoPrograms(3);
    const struct {
        QSize printable;
        double fittedWidth;
    } cases[] = {
        {QSize(kPageWidth, kPageHeight), kPageWidth},
        // Landscape: the picture is as high as the page, narrower than it.
        {QSize(8000, 3000), 3000 * double(kSourceWidth) / kSourceHeight},
    };
    for (const auto &c : cases) {
        usePage(c.printable, c.printable.height() + 300);
        EXPECT_NEAR(fittedPicture(c.printable.width(), c.printable.height()).width(), c.fittedWidth, 0.5);
        PrintContext ctx = context();
        ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("Fill"), QStringLiteral("Main"), true).printed());
        const PrintedPage page = pages().front();
        const PrintedText *number = page.find(QStringLiteral("Page 1"));
        ASSERT_NE(number, nullptr);
        printer().setFont({QStringLiteral("Arial"), 10, 700, false});
        // The header's right-aligned texts end 60 pixels inside the picture's width.
        EXPECT_NEAR(number->x, c.fittedWidth - printer().TextWidth(QStringLiteral("Page 1")) - 60, 1.0);
        // The rungs' right rail stands inside the picture's width.
        int right = 0;
        static const QRegularExpression kLine(QStringLiteral("^line (-?\\d+),-?\\d+ (-?\\d+),"));
        for (const QString &call : page.calls)
            if (const auto m = kLine.match(call); m.hasMatch())
                right = std::max({right, m.captured(1).toInt(), m.captured(2).toInt()});
        EXPECT_LE(right, c.fittedWidth);
        EXPECT_GT(right, c.fittedWidth * 0.8);
    }
}

TEST_F(LadderPageTest, ARoutineThatIsNotThereIsReportedAndNothingPrints)
{
    twoPrograms(3);
    PrintContext ctx = context();
    const struct {
        const char *owner;
        const char *routine;
    } cases[] = {{"Fill", "Empty"}, {"Drain", "AOI_Valve_Logic"}, {"Pump", "Main"}, {"Valve", "Prescan"}};
    for (const auto &c : cases) {
        const PrintResult result = PrintLadder(ctx, QString::fromLatin1(c.owner), QString::fromLatin1(c.routine), true);
        EXPECT_EQ(result.status, PrintStatus::NotFound) << c.owner << '/' << c.routine;
        EXPECT_TRUE(result.reason.contains(QString::fromLatin1(c.routine))) << result.reason.toStdString();
    }
    EXPECT_TRUE(backend().calls().isEmpty());
}

TEST_F(LadderPageTest, TheEditorIsLeftAsItWas)
{
    twoPrograms(20);
    LadderState &lad = sim.Routines;
    lad.ProgNo = 1;
    lad.RoutNo = 1;
    lad.Organizer.LatestRout = QStringLiteral("Main");
    lad.Organizer.LatestProg = QStringLiteral("Fill");
    lad.Organizer.CurrentProg = 1;
    lad.Organizer.CurrentRout = 1;
    sim.LadderView.RungCount = 2;
    sim.LadderView.LadWidth = 680;
    sim.LadderView.Posns.reset(2, 4);
    sim.LadderView.Posns.setRungTop(1, 77);
    sim.LadderView.Marks.HiFrameOn = true;
    sim.LadderView.Marks.drawn.push_back({MarkKind::Frame, 1, 2, 3, 4, 5});
    sim.LadderView.Instr.InstrCaptions = {QStringLiteral("Timer On Delay"), QStringLiteral("Timer")};
    const LadderViewState before = sim.LadderView;
    const OrganizerPick pick = lad.Organizer;

    PrintContext ctx = context();
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("Drain"), QStringLiteral("Empty"), true).printed());

    EXPECT_EQ(lad.ProgNo, 1);
    EXPECT_EQ(lad.RoutNo, 1);
    EXPECT_EQ(lad.Organizer.LatestRout, pick.LatestRout);
    EXPECT_EQ(lad.Organizer.LatestProg, pick.LatestProg);
    EXPECT_EQ(lad.Organizer.CurrentRout, pick.CurrentRout);
    EXPECT_EQ(sim.LadderView.RungCount, before.RungCount);
    EXPECT_EQ(sim.LadderView.LadWidth, before.LadWidth);
    EXPECT_EQ(sim.LadderView.Posns.RungTop(1), 77);
    EXPECT_EQ(sim.LadderView.Marks.drawn, before.Marks.drawn);
    EXPECT_TRUE(sim.LadderView.Marks.HiFrameOn);
    EXPECT_EQ(sim.LadderView.Instr.InstrCaptions, before.Instr.InstrCaptions);
}


// The door lab's routine as a student prints it: commented rungs, two of
// them still empty, the last a branch of lamps, then the routine's end, whose "(End)" the page shows
// once, beside its own rung line.
TEST_F(LadderPageTest, TheRoutinesEndPrintsOnce)
{
    const QStringList texts{
        QStringLiteral("[XIC(OpenPB) ,XIC(MotorOpen) ]XIC(NotFullyOpen)XIO(StopPB)XIO(MotorClose)OTE(MotorOpen);"),
        QStringLiteral(";"),
        QStringLiteral(";"),
        QStringLiteral("[XIO(NotFullyOpen)OTE(OpenLamp) ,XIC(FullyClosed)OTE(ShutLamp) ,XIC(NotFullyOpen)XIO(FullyClosed)OTE(AjarLamp) ];")};
    const QStringList comments{
        QStringLiteral("Opening: OPEN starts it and the rung holds itself (seal-in) until the door is fully open. STOP, or a closing already under way, breaks it. (Given.)"),
        QStringLiteral("Closing: write this rung. CLOSE, or the close delay timed out (CloseDelay.DN), starts MotorClose; it holds itself until FullyClosed. STOP and OPEN break it."),
        QStringLiteral("Close delay: write this rung. TON CloseDelay (preset 5000 ms) times while the door stands fully open (NotFullyOpen is 0) and MotorOpen is off."),
        QStringLiteral("Lamps: OpenLamp at the open limit, ShutLamp at the closed limit, AjarLamp in between. (Given.)")};
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"), texts);
    int rung = 0;
    for (ProgRow &row : sim.ProgData)
        if (!row[progfield::RungText].isEmpty())
            row[progfield::RungComment] = comments.value(rung++);
    // And a routine whose last rung is too wide for the page.
    QString wide;
    for (int i = 0; i < 12; ++i)
        wide += QStringLiteral("XIC(Permissive_Number_%1)").arg(i);
    routine(QStringLiteral("WideLast"), {QStringLiteral("XIC(Start)OTE(Lamp);"), wide + QStringLiteral("OTE(Run);")});
    LoadLADS(sim);
    PrintContext ctx = context();
    // Its text belongs to the end rung's own band, so a page break before
    // the end rung takes the text along with the rung line.
    {
        const int rout = RoutNo4Name(sim, 1, QStringLiteral("MainRoutine"));
        const ladder::GridRoutine grid(sim.Routines.LADS, 1, rout);
        const LadderPicture picture = drawRoutine(sim, grid, QStringLiteral("MainRoutine"), ladder::MapValues{});
        ASSERT_GE(picture.rungCount(), 2);
        for (std::size_t i = 0; i < picture.calls.size(); ++i)
            if (const auto *text = std::get_if<platform::TextCall>(&picture.calls[i]); text && text->text == u"(End)") {
                EXPECT_GE(picture.bounds[i].top(), picture.rungTops[std::size_t(picture.rungCount() - 1)]);
            }
    }
    for (const char *name : {"MainRoutine", "WideLast"}) {
        SCOPED_TRACE(name);
        backend().clearCalls();
        ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("MainProgram"), QString::fromLatin1(name), true).printed());
        int ends = 0;
        for (const PrintedPage &page : pages())
            for (const PrintedText &t : page.texts)
                ends += t.text == u"(End)";
        EXPECT_EQ(ends, 1);
    }
}

// A rung wider than the pane only by the wire after its last instruction
// (the input addresses under its tags, or the PID box, make it so) prints
// whole, its wire running to the page's rail: no piece with nothing but an
// arrowhead after it.
TEST_F(LadderPageTest, ARungWhoseInstructionsFitPrintsInOnePiece)
{
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"),
            {QStringLiteral("[XIC(StartPB) ,XIC(Running) ]XIC(StopPB)XIO(PE1)OTE(Running);"),
             QStringLiteral("[XIC(Running)OTE(Motor) ,XIC(Running)OTE(RunLamp) ];"),
             QStringLiteral("XIC(Running)GEQ(Pressure,90.0)PID(PD,PV,CV,23,1);")});
    LoadLADS(sim);
    ladder::MapValues aliases;
    aliases.symbols = {{QStringLiteral("StartPB"), QStringLiteral("Local:1:I.Data.1")},
                       {QStringLiteral("StopPB"), QStringLiteral("Local:1:I.Data.0")},
                       {QStringLiteral("PE1"), QStringLiteral("Local:1:I.Data.2")}};
    PrintContext ctx = context();
    ctx.ladderValues = [&](const QString &, const std::function<void(const ladder::RenderValues &)> &draw) {
        draw(aliases);
    };
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"), true).printed());
    const auto printed = pages();
    ASSERT_EQ(printed.size(), 1u);
    const PrintedPage &page = printed[0];
    std::map<int, int> rungY;
    static const QRegularExpression kNumber(QStringLiteral("^\\d+$"));
    for (const PrintedText &t : page.texts)
        if (t.y > 500 && t.x < 250 && kNumber.match(t.text).hasMatch())
            rungY[t.text.toInt()] = t.y;
    EXPECT_EQ(rungY.size(), 3u) << "each rung numbered once";
    // Arrowheads: two slanting lines meeting at their tip, one from above
    // left and one from below left.
    static const QRegularExpression kLine(QStringLiteral("^line (-?\\d+),(-?\\d+) (-?\\d+),(-?\\d+)"));
    std::vector<std::pair<QPoint, QPoint>> slants;
    int wireEnd = 0;
    for (const QString &call : page.calls)
        if (const auto m = kLine.match(call); m.hasMatch()) {
            const QPoint a(m.captured(1).toInt(), m.captured(2).toInt()), b(m.captured(3).toInt(), m.captured(4).toInt());
            if (a.x() != b.x() && a.y() != b.y())
                slants.emplace_back(a, b);
            if (rungY.count(0) && a.y() == b.y() && std::abs(a.y() - rungY.at(0)) < 100)
                wireEnd = std::max({wireEnd, a.x(), b.x()});
        }
    int tips = 0;
    for (const auto &[a, b] : slants)
        for (const auto &[c, d] : slants)
            tips += b == d && a.x() == c.x() && a.x() < b.x() && a.y() < b.y() && c.y() > d.y();
    EXPECT_EQ(tips, 0) << "no rung is cut";
    // Rung 0's wire reaches the page's right rail, and no further.
    static const QRegularExpression kRail(QStringLiteral("^line (-?\\d+),(-?\\d+) \\1,(-?\\d+)"));
    int rail = 0;
    for (const QString &call : page.calls)
        if (const auto m = kRail.match(call); m.hasMatch() && std::abs(m.captured(3).toInt() - m.captured(2).toInt()) > 100)
            rail = std::max(rail, m.captured(1).toInt());
    EXPECT_NEAR(wireEnd, rail, 3);
}

// A wide rung is cut only where just its wires run: an instruction box
// prints whole on one piece, its labels beside its operands, never its
// labels on one piece and its operands on the next.
TEST_F(LadderPageTest, AWideRungIsNeverCutThroughABox)
{
    program(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    routine(QStringLiteral("MainRoutine"),
            {QStringLiteral("XIC(Run_Alias_Of_The_Line)XIC(Timers_Of_The_Line[1].DN)"
                            "MOV(Count_Of_Parts,Level_Of_Tank)ADD(Limit_Of_Tank,Big_Number,Mode_Word)"
                            "OTE(Run_Lamp);")});
    LoadLADS(sim);
    PrintContext ctx = context();
    ASSERT_TRUE(PrintLadder(ctx, QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"), true).printed());
    const auto printed = pages();
    ASSERT_EQ(printed.size(), 1u);
    const auto textAt = [&](const QString &text) -> const PrintedText * {
        for (const PrintedText &t : printed[0].texts)
            if (t.text == text)
                return &t;
        return nullptr;
    };
    // Each operand has its label on its own line, to its left.
    const struct {
        const char *label;
        const char *operand;
    } pairs[] = {{"Source", "Count_Of_Parts"}, {"Dest", "Level_Of_Tank"},  {"Source A", "Limit_Of_Tank"},
                 {"Source B", "Big_Number"},   {"Dest", "Mode_Word"}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.operand);
        const PrintedText *operand = textAt(QString::fromLatin1(p.operand));
        ASSERT_NE(operand, nullptr);
        bool beside = false;
        for (const PrintedText &t : printed[0].texts)
            beside = beside || (t.text == QLatin1String(p.label) && t.x < operand->x && std::abs(t.y - operand->y) < 20);
        EXPECT_TRUE(beside) << "the operand and its label " << p.label << " print on different pieces";
    }
    // And the rung was cut at all: its first contact and its coil are on
    // pieces one below the other.
    const PrintedText *first = textAt(QStringLiteral("Run_Alias_Of_The_Line"));
    const PrintedText *coil = textAt(QStringLiteral("Run_Lamp"));
    ASSERT_TRUE(first && coil);
    EXPECT_GT(coil->y, first->y + 100) << "the rung fits uncut; make it wider";
}
