// The row menus of an Add-On Instruction's monitor view and Edit Tags tab
// as the main window wires them: the quick trend and Find All items enabled
// by the row's kind, and what each reaches (the trend window on the row's
// tag, the Results window on its name), in an instance and in the
// definition; and a screenshot of the monitor view's row menu.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/features.h"

#include "tests/simulator/aoi/monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoiwindow/membergrid.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/progfields.h"
#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Positions of the two views' row menus.
constexpr int kMonitorTrend = 5, kMonitorFindAll = 26;
constexpr int kEditTrend = 2, kEditFindAll = 5;

class AOIRowMenusInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trend windows are a feature the program registers.
        registerFeatures(window);
        using namespace progfield;
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        monitorfixture::fillMixer(sim);
        ProgRow p{};
        p[ProgName] = QStringLiteral("MainProgram");
        p[MainRoutine] = QStringLiteral("MainRoutine");
        ProgRow r{};
        r[RoutName] = QStringLiteral("MainRoutine");
        r[RoutType] = QStringLiteral("RLL");
        r[RungCount] = QStringLiteral("2");
        ProgRow rung0{};
        rung0[RungText] = QStringLiteral("Mixer(Mix1,a,1500,C5,Vals);");
        rung0[RungType] = QStringLiteral("N");
        rung0[RungNumber] = QStringLiteral("0");
        ProgRow rung1 = rung0;
        rung1[RungText] = QStringLiteral("Mixer(Mixes[2],a,0,?,Vals);");
        rung1[RungNumber] = QStringLiteral("1");
        sim.ProgData = {p, r, rung0, rung1, ProgRow{}};
        LoadLADS(sim);
        window.enableProjectCommands();
        window.resize(1024, 740);
        window.show();
        QApplication::processEvents();
        OrgRequest request;
        request.cmd = OrgCommand::AOIMonitor;
        request.name = QStringLiteral("Mixer");
        request.row = 1;
        window.organizerHooks().show(request);
        QApplication::processEvents();
    }
    frmAOIfv *monitor() { return window.aoiMonitor().pane(); }
    frmAOIet *edit() { return window.aoiEdit().pane(); }
    void pick(int entry)
    {
        platform::ImageCombo &selector = window.aoiMonitor().selector();
        ASSERT_TRUE(selector.select(entry).ok());
        emit selector.click();
        QApplication::processEvents();
    }
    static int rowOf(const platform::FlexGrid &g, const char *name)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    static QPoint cellPoint(const platform::FlexGrid &g, int row, int column)
    {
        return {g.ColPos(column) / 15 + std::max(2, g.ColWidth(column) / 30), g.RowPos(row) / 15 + 9};
    }
    // A right-click on the row's cell of column; the menu scripted before
    // shows and its choice runs.
    static void rightClick(platform::FlexGrid &g, int row, int column)
    {
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cellPoint(g, row, column));
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cellPoint(g, row, column));
        QApplication::processEvents();
    }
    // Whether the trend and Find All items of the menu shown last were enabled.
    std::pair<bool, bool> shownStates(int trend, int findAll) const
    {
        if (menus.shown().empty())
            return {false, false};
        const auto &shown = menus.shown().back();
        return {shown.enabled.at(std::size_t(trend)), shown.enabled.at(std::size_t(findAll))};
    }
    frmTrend *trendWindow() { return qobject_cast<frmTrend *>(window.forms().find(QStringLiteral("frmTrend"))); }
    // The caption and first pen of the trend window, "" when none is shown.
    QString trendShown()
    {
        frmTrend *trend = trendWindow();
        if (!trend || !trend->isVisible())
            return {};
        return trend->windowTitle() + u' ' + trend->txtTag[0]->text();
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    frmVarnholt window{sim};
};

TEST_F(AOIRowMenusInWindow, MonitorRowMenuOffersTrendAndFindAllByTheRowsKind)
{
    ASSERT_NE(monitor(), nullptr);
    pick(2); // Mix1
    platform::FlexGrid &g = monitor()->grid();
    struct Case {
        const char *row;
        bool trend; // a BOOL, SINT, INT, DINT or REAL row; an instruction or data type row opens its editor
    };
    for (const Case c : {Case{"Start", true}, Case{"Speed", true}, Case{"Vals", true}, Case{"Acc", true},
                         Case{"Tmr", false}, Case{"Cnt", false}, Case{"Rec", true}}) {
        SCOPED_TRACE(c.row);
        menus.dismiss();
        rightClick(g, rowOf(g, c.row), 7);
        EXPECT_EQ(shownStates(kMonitorTrend, kMonitorFindAll), std::pair(c.trend, true));
    }
    ASSERT_FALSE(menus.shown().empty());
    EXPECT_EQ(menus.shown().back().captions.at(kMonitorTrend), "Edit \"Tank\" Data Type");
    // A member row below an opened one trends the member.
    (void)monitor()->toggleRow(rowOf(g, "Cnt"));
    menus.dismiss();
    rightClick(g, rowOf(g, "Cnt.ACC"), 1);
    EXPECT_EQ(shownStates(kMonitorTrend, kMonitorFindAll), std::pair(true, true));
    EXPECT_EQ(menus.shown().back().captions.at(kMonitorTrend), "Trend \"Cnt.ACC\"");
    EXPECT_EQ(trendShown(), "");
}

TEST_F(AOIRowMenusInWindow, MonitorTrendShowsTheInstancesMemberAndTheDefinitionsRowName)
{
    ASSERT_NE(monitor(), nullptr);
    pick(2); // Mix1
    platform::FlexGrid &g = monitor()->grid();
    menus.choose(kMonitorTrend);
    rightClick(g, rowOf(g, "Start"), 1);
    EXPECT_EQ(trendShown(), "Trend - <Mix1.Start> Plant\\Mix1.Start");
    ASSERT_NE(trendWindow(), nullptr);
    EXPECT_EQ(trendWindow()->TrendName, "<Mix1.Start>");
    // The view stays as it was, on the instance.
    ASSERT_NE(monitor(), nullptr);
    EXPECT_EQ(window.aoiMonitor().session().context.instanceTag, "Mix1");

    // The definition: the row's name, as the tag views trend a name.
    pick(1);
    menus.choose(kMonitorTrend);
    rightClick(monitor()->grid(), rowOf(monitor()->grid(), "Speed"), 3);
    EXPECT_EQ(trendShown(), "Trend - <Speed> Plant\\Speed");
}

TEST_F(AOIRowMenusInWindow, MonitorFindAllListsTheRowsNameInEveryContext)
{
    ASSERT_NE(monitor(), nullptr);
    for (const int entry : {2, 1}) {
        SCOPED_TRACE(entry);
        pick(entry);
        platform::FlexGrid &g = monitor()->grid();
        menus.choose(kMonitorFindAll);
        rightClick(g, rowOf(g, "Speed"), 0);
        const std::optional<QStringList> lines = window.search().resultLines();
        ASSERT_TRUE(lines.has_value());
        ASSERT_FALSE(lines->isEmpty());
        EXPECT_EQ(lines->first(), "Searching for Speed . . .");
        EXPECT_TRUE(lines->filter(QStringLiteral("Found:")).join(u'\n').contains(u"Speed")) << lines->join(u'\n').toStdString();
        EXPECT_EQ(sim.Search.FindAllText, "Speed");
    }
}

TEST_F(AOIRowMenusInWindow, EditTagsRowMenuTrendsTheDefinitionsRowAndFindsItsName)
{
    window.aoiEdit().open(QStringLiteral("Mixer"));
    QApplication::processEvents();
    ASSERT_NE(edit(), nullptr);
    platform::FlexGrid &g = edit()->grid();
    struct Case {
        const char *row;
        bool trend;
        bool findAll;
    };
    for (const Case c : {Case{"Speed", true, true}, Case{"Start", true, true}, Case{"Tmr", false, true},
                         Case{"Rec", true, true}}) {
        SCOPED_TRACE(c.row);
        menus.dismiss();
        rightClick(g, rowOf(g, c.row), 0);
        EXPECT_EQ(shownStates(kEditTrend, kEditFindAll), std::pair(c.trend, c.findAll));
    }
    // The new-row line names no entry: its cells' menu offers neither item
    // (its pencil's menu keeps the states the last menu gave, and says why
    // when chosen).
    menus.dismiss();
    rightClick(g, g.Rows() - 1, 1);
    EXPECT_EQ(shownStates(kEditTrend, kEditFindAll), std::pair(false, false));

    menus.choose(kEditTrend);
    rightClick(g, rowOf(g, "Speed"), 0);
    EXPECT_EQ(trendShown(), "Trend - <Speed> Plant\\Speed");

    menus.choose(kEditFindAll);
    rightClick(g, rowOf(g, "Acc"), 0);
    const std::optional<QStringList> lines = window.search().resultLines();
    ASSERT_TRUE(lines.has_value());
    ASSERT_FALSE(lines->isEmpty());
    EXPECT_EQ(lines->first(), "Searching for Acc . . .");
}

TEST_F(AOIRowMenusInWindow, ScreenshotOfTheMonitorRowMenuWithTrendAndFindAll)
{
    ASSERT_NE(monitor(), nullptr);
    pick(2); // Mix1
    platform::FlexGrid &g = monitor()->grid();
    const int row = rowOf(g, "Speed");
    menus.dismiss();
    rightClick(g, row, 1);
    const platform::PopupMenu popup = monitor()->gridController().menuFor(row, 1);
    ASSERT_TRUE(popup.item(kMonitorTrend)->enabled);
    ASSERT_TRUE(popup.item(kMonitorFindAll)->enabled);
    QPixmap shot = window.grab();
    const std::unique_ptr<QMenu> menu = platform::buildMenu(popup);
    menu->adjustSize();
    {
        QPainter p(&shot);
        const QPixmap picture = menu->grab();
        const QPoint below = g.mapTo(&window, cellPoint(g, row, 1)) + QPoint(40, 10);
        p.drawPixmap(below.x(), std::max(0, std::min(below.y(), shot.height() - picture.height() - 4)), picture);
    }
    const QString path = QDir::current().filePath(QStringLiteral("aoimonitor-row-menu-trend-findall.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
} // namespace varnholt
