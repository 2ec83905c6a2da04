// Typing into a box of an instruction's own logic: the preset of the
// instruction's local timer goes to the definition's default, or to the
// instance the data-context selector shows, and a write that is refused
// says why.

#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace varnholt;

namespace {

const QString kAOI = QStringLiteral("DelayOn");

struct AOILogicEntry : ::testing::Test {
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<ProjectReadServices> services;
    std::unique_ptr<LadderView> view;

    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const QString fixture = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../../fixtures/aoi/delayon_plant.V5X"));
        const ReadStatus read = ReadProjectSections(services->context(), fixture);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        LoadLADS(sim);
        // The instruction's Logic routine, as the organizer opens it.
        LadderState &lad = sim.Routines;
        lad.ProgNo = 1;
        lad.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("AOI_DelayOn_Logic"));
        ASSERT_GT(lad.RoutNo, 0);
        lad.Organizer.LatestProg = QStringLiteral("MainProgram");
        lad.Organizer.LatestRout = QStringLiteral("AOI_DelayOn_Logic");
        MakeAOIList(sim, aoiRow());
        view = std::make_unique<LadderView>(sim);
        view->resize(900, 400);
        view->show();
        view->DrawLadder();
    }
    int aoiRow() const
    {
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (sim.Types.AOIDefns[i][defnfield::Name] == kAOI)
                return int(i);
        return 0;
    }
    // The selector's entry whose text begins with text.
    void showContext(const QString &text)
    {
        const auto &entries = sim.Routines.DataContext.entries;
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i].text.startsWith(text)) {
                sim.Routines.DataContext.selected = int(i);
                view->DrawLadder();
                return;
            }
        ADD_FAILURE() << "no context " << text.toStdString();
    }
    QPoint lineOf(int r, int e, int line) const
    {
        const ElemPosn &c = sim.LadderView.Posns.at(r, e);
        return QPoint(c.ElemX + 40, c.ElemY + 4 + 13 * (line - 1) + 6);
    }
    void send(QEvent::Type type, const QPoint &p)
    {
        QWidget *port = view->picLadder().viewport();
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    void doubleClick(const QPoint &p)
    {
        send(QEvent::MouseButtonPress, p);
        send(QEvent::MouseButtonRelease, p);
        send(QEvent::MouseButtonDblClick, p);
        send(QEvent::MouseButtonRelease, p);
    }
    OperandEntryBox &box() { return view->operandEditing().box(); }
    // Types text over line `line` of element (r, e) and presses Enter.
    void typeOnLine(int r, int e, int line, const char *text)
    {
        doubleClick(lineOf(r, e, line));
        ASSERT_TRUE(box().isOpen());
        box().txtLabel->selectAll();
        QTest::keyClicks(box().txtLabel, QString::fromLatin1(text));
        QTest::keyClick(box().txtLabel, Qt::Key_Return);
    }
    QString cell(int r, int e) const
    {
        return sim.Routines.LADS.cell(sim.Routines.ProgNo, sim.Routines.RoutNo, r, e);
    }
    QString instanceValue(const char *instance, const char *operand)
    {
        return aoi::LookUpValInAOIInstanceTags(sim, kAOI, QString::fromLatin1(instance), QString::fromLatin1(operand),
                                               QString());
    }
};

// Rung 0 of the logic is XIC(Start)TON(Tmr,?,?): Tmr is the instruction's
// own local TIMER, which no tag of the program stands for.
TEST_F(AOILogicEntry, ThePresetOfTheLocalTimerGoesToTheContextShown)
{
    ASSERT_EQ(cell(0, 2).section(u',', 0, 1), QStringLiteral("TON,Tmr"));
    const QString before1 = instanceValue("DelayOn_1", "Tmr.PRE");
    const QString before2 = instanceValue("DelayOn_2", "Tmr.PRE");

    // The definition: its default.
    typeOnLine(0, 2, 2, "2000");
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(aoi::LookUpValInAOITags(sim.Types, kAOI, QStringLiteral("Tmr.PRE")), QStringLiteral("2000"));
    EXPECT_EQ(cell(0, 2).section(u',', 2, 2), QStringLiteral("2000"));
    EXPECT_EQ(instanceValue("DelayOn_1", "Tmr.PRE"), before1) << "an instance keeps its own preset";

    // One instance: that instance's timer alone.
    showContext(QStringLiteral("DelayOn_2 "));
    typeOnLine(0, 2, 2, "2500");
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(instanceValue("DelayOn_2", "Tmr.PRE"), QStringLiteral("2500"));
    EXPECT_EQ(instanceValue("DelayOn_1", "Tmr.PRE"), before1);
    EXPECT_NE(before2, QStringLiteral("2500"));
    EXPECT_EQ(aoi::LookUpValInAOITags(sim.Types, kAOI, QStringLiteral("Tmr.PRE")), QStringLiteral("2000"));
}

// Offline, the value lines of the logic read the instance the selector
// shows: the instruction's own local tags have no tag of the project, so
// they read as "??" only in the definition, never for an instance.
TEST_F(AOILogicEntry, ValueLinesShowTheValuesOfTheInstanceOnView)
{
    // Rung 3 begins MOV(Tmr.ACC,Hist[1]).
    int mov = -1;
    for (int e = 0; e < 8 && mov < 0; ++e)
        if (cell(3, e).startsWith(QStringLiteral("MOV,Tmr.ACC")))
            mov = e;
    ASSERT_GE(mov, 0) << cell(3, 0).toStdString();
    ASSERT_TRUE(aoi::storeInstanceValue(sim, kAOI, QStringLiteral("DelayOn_1"), QString(), QStringLiteral("Tmr.ACC"),
                                        QStringLiteral("123")));
    ASSERT_TRUE(aoi::storeInstanceValue(sim, kAOI, QStringLiteral("DelayOn_1"), QString(), QStringLiteral("Hist[1]"),
                                        QStringLiteral("7")));
    ASSERT_TRUE(aoi::storeInstanceValue(sim, kAOI, QStringLiteral("DelayOn_2"), QString(), QStringLiteral("Tmr.ACC"),
                                        QStringLiteral("456")));
    const auto linesOf = [&] {
        view->SplitInstr(sim.Routines.ProgNo, sim.Routines.RoutNo, 3, mov);
        const auto &held = sim.LadderView.Instr.HoldPVal;
        return std::pair{held.size() > 1 ? held[1] : QString(), held.size() > 2 ? held[2] : QString()};
    };
    struct Case {
        const char *context;
        const char *source;
        const char *dest;
    };
    for (const Case &c : {Case{"DelayOn_1 ", "123", "7"}, Case{"DelayOn_2 ", "456", "0"}}) {
        showContext(QString::fromLatin1(c.context));
        const auto [source, dest] = linesOf();
        EXPECT_EQ(source, QString::fromLatin1(c.source)) << c.context;
        EXPECT_EQ(dest, QString::fromLatin1(c.dest)) << c.context;
    }
    showContext(kAOI + QStringLiteral(" <definition>"));
    const auto [source, dest] = linesOf();
    EXPECT_EQ(source, QStringLiteral("??"));
    EXPECT_EQ(dest, QStringLiteral("??"));

    // MOV(Parts,Hist[2]): the InOut Parts reads the tag the call binds; a
    // call that binds none has no value to show.
    int movParts = -1;
    for (int e = 0; e < 12 && movParts < 0; ++e)
        if (cell(3, e).startsWith(QStringLiteral("MOV,Parts")))
            movParts = e;
    ASSERT_GE(movParts, 0);
    for (AOIParRow &prop : sim.AOIProps)
        if (prop[propfield::Aoi] == kAOI && prop[propfield::Member] == QStringLiteral("Parts") && prop[propfield::Instance] == QStringLiteral("DelayOn_2"))
            prop[propfield::Value] = QStringLiteral("?");
    const auto partsLine = [&](const char *context) {
        showContext(QString::fromLatin1(context));
        view->SplitInstr(sim.Routines.ProgNo, sim.Routines.RoutNo, 3, movParts);
        const auto &held = sim.LadderView.Instr.HoldPVal;
        return held.size() > 1 ? held[1] : QString();
    };
    EXPECT_EQ(partsLine("DelayOn_1 "), QStringLiteral("0")) << "Parts1 holds 0";
    EXPECT_EQ(partsLine("DelayOn_2 "), QStringLiteral("??"));
}

TEST_F(AOILogicEntry, ARefusedWriteSaysWhyAndAnOverflowStaysAnOverflow)
{
    // A preset beyond a DINT is an overflow.
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Failed to modify the tag value.\r\n Signed value overflow. '3000000000' is out "
                                     "of range: the preset of a TIMER holds 0 to 2147483647."));
    typeOnLine(0, 2, 2, "3000000000");
    EXPECT_TRUE(box().isOpen());
    QTest::keyClick(box().txtLabel, Qt::Key_Escape);

    // A timer operand that names nothing of the instruction: the box says so.
    sim.Routines.LADS.cellRef(sim.Routines.ProgNo, sim.Routines.RoutNo, 0, 2) = QStringLiteral("TON,Nothing,0,0");
    view->DrawLadder();
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Nothing"));
    typeOnLine(0, 2, 2, "2000");
    EXPECT_TRUE(box().isOpen());
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_FALSE(dialogs.boxes().back().text.contains(QStringLiteral("overflow")))
        << dialogs.boxes().back().text.toStdString();
}

// Relay's Logic calls DelayOn(Stage,Go,L,P), Stage being Relay's own local
// tag of DelayOn: its properties button asks for Stage's properties, and a
// local tag of another type offers none.
TEST_F(AOILogicEntry, ThePropertiesButtonOfALocalInstanceAsksForItsProperties)
{
    LadderState &lad = sim.Routines;
    lad.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("AOI_Relay_Logic"));
    ASSERT_GT(lad.RoutNo, 0);
    lad.Organizer.LatestRout = QStringLiteral("AOI_Relay_Logic");
    view->DrawLadder();
    ASSERT_EQ(cell(0, 1).section(u',', 0, 1), QStringLiteral("DelayOn,Stage"));
    QSignalSpy asked(view.get(), &LadderView::instancePropsRequested);
    const ElemPosn &c = sim.LadderView.Posns.at(0, 1);
    const QPoint button(c.ElemX + c.HitWidth + 5, c.ElemY + 8);
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, button);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), QStringLiteral("Stage"));

    // L is Relay's local REAL: no instance of DelayOn.
    lad.LADS.cellRef(lad.ProgNo, lad.RoutNo, 0, 1) = QStringLiteral("DelayOn,L,Go,L,P");
    view->DrawLadder();
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, button);
    EXPECT_EQ(asked.count(), 1);
}

} // namespace

namespace {

// The properties button of a call on MainRoutine frames nothing: the rung
// selected before keeps the only mark, whether the dialog's Apply drew the
// ladder again or nothing opened (the controller running), and the next
// press on another rung leaves the call's instance line as it was drawn.
TEST_F(AOILogicEntry, ThePropertiesButtonLeavesOneSelectionMark)
{
    LadderState &lad = sim.Routines;
    lad.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("MainRoutine"));
    ASSERT_GT(lad.RoutNo, 0);
    lad.Organizer.LatestRout = QStringLiteral("MainRoutine");
    QWidget *port = view->picLadder().viewport();
    auto click = [&](const QPoint &p) {
        QTest::mouseClick(port, Qt::LeftButton, {}, p - view->picLadder().scrollPosition());
        QCoreApplication::processEvents();
    };
    auto rungNumber = [&](int rung) { return QPoint(10, sim.LadderView.Posns.at(rung, 0).HitTop + 4); };
    for (const bool redraw : {true, false}) {
        SCOPED_TRACE(redraw ? "the dialog's Apply drew the ladder again" : "nothing opened");
        view->DrawLadder();
        ASSERT_TRUE(cell(0, 1).startsWith(u"DelayOn,DelayOn_1"));
        const ElemPosn c = sim.LadderView.Posns.at(0, 1);
        const QRect callArea(c.HitLeft - 4, c.HitTop - 4, c.HitWidth + 40, c.HitHeight + 8);
        const QImage unmarked = view->picture().grab(callArea);
        click(rungNumber(2));
        ASSERT_EQ(lad.RungSel, 2);
        QSignalSpy asked(view.get(), &LadderView::instancePropsRequested);
        const QMetaObject::Connection dialog =
            QObject::connect(view.get(), &LadderView::instancePropsRequested, view.get(), [&] {
                if (redraw)
                    view->DrawLadder();
            });
        click(QPoint(c.ElemX + c.HitWidth + 5, c.ElemY + 8));
        QObject::disconnect(dialog);
        ASSERT_EQ(asked.count(), 1);
        EXPECT_EQ(lad.RungSel, 2);
        EXPECT_TRUE(view->picture().grab(callArea) == unmarked) << "the instance line framed beside the rung's mark";
        EXPECT_EQ(sim.LadderView.Marks.ParamRectEnd, 0);
        click(rungNumber(3));
        ASSERT_EQ(lad.RungSel, 3);
        EXPECT_TRUE(view->picture().grab(callArea) == unmarked) << "the next press framed the instance line";
    }
}

} // namespace
