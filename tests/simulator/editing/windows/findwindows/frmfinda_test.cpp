// The Results window: the lines of a Find All with the last line at the top
// of the view, Escape from the list, the list following the window's size,
// and a screenshot after a Find All.

#include "simulator/editing/windows/findwindows/frmfinda.h"

#include "simulator/ladder/search/findall/findall.h"
#include "simulator/state/progfields.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

ProgTable routines()
{
    ProgTable t;
    const auto row = [&t](std::size_t field, const QString &text, int number = -1) {
        ProgRow r;
        r[field] = text;
        if (number >= 0)
            r[progfield::RungNumber] = QString::number(number);
        t.push_back(r);
    };
    row(progfield::ProgName, "MainProgram");
    row(progfield::RoutName, "MainRoutine");
    row(progfield::RungText, "XIC(Start)[OTE(Motor),MOV(Speed,Motor_Speed)];", 0);
    row(progfield::RungText, "XIC(Motor_Run)TON(Motor_Timer,?,?);", 1);
    row(progfield::RoutName, "Fill");
    row(progfield::RungText, "XIO(Level_High)OTE(Pump);", 0);
    row(progfield::RoutName, "AOI_Valve_Ctl_Logic");
    row(progfield::RungText, "OTE(MotorOut);", 0);
    t.push_back({});
    return t;
}

TEST(ResultsWindow, ShowsLinesEscapesAndFollowsItsSize)
{
    auto *w = new frmFindA(nullptr);
    QPointer<frmFindA> alive(w);
    const auto lines = FindRoutTags(routines(), "motor", false);
    w->resize(400, 80); // the smallest window: a few lines in view
    w->show();
    w->setLines(lines);
    EXPECT_EQ(w->lines(), lines);
    EXPECT_EQ(w->windowTitle(), "Results");
    // The list is scrolled to its end: the last line is in view, the first not.
    const QRect view = w->resultList->viewport()->rect();
    EXPECT_TRUE(view.intersects(w->resultList->visualItemRect(w->resultList->item(int(lines.size()) - 1))));
    EXPECT_FALSE(view.intersects(w->resultList->visualItemRect(w->resultList->item(0))));

    w->resize(500, 300);
    EXPECT_EQ(w->resultList->geometry(), QRect(0, 0, 500, 270));
    w->resize(10, 10);
    EXPECT_GE(w->resultList->height(), 0) << "never a negative height";

    w->selectLine(2);
    EXPECT_EQ(w->resultList->currentRow(), 2);
    w->resultList->setFocus();
    QTest::keyClick(w->resultList, Qt::Key_Escape);
    EXPECT_TRUE(testsupport::waitUntil([&] { return alive.isNull(); })) << "Escape closes and unloads the window";
}

TEST(ResultsWindow, Screenshot)
{
    frmFindA w(nullptr);
    const auto lines = FindRoutTags(routines(), "motor", false);
    w.show();
    w.setLines(lines);
    w.resultList->scrollToTop();
    ASSERT_TRUE(w.grab().toImage().save(QDir::current().filePath("results-window.png")));
}

} // namespace
