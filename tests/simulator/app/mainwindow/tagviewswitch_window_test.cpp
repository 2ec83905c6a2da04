// The tag rows' menus on the main window: Edit Tag and Monitor switch the
// work area, and the Edit menu's "Toggle Bit" follows the Monitor Tags row
// menu while the tag views' set is in place.

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "simulator/editing/windows/findwindows/frmfinda.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/tagviewswitch.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/monitortags/monitorwiring.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/views/fillmodel.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QAction *itemNamed(QMenu &menu, const QString &prefix)
{
    for (QAction *action : menu.actions())
        if (action->text().startsWith(prefix))
            return action;
    return nullptr;
}

TEST(TagViewSwitchWindow, ToggleBitFollowsTheMonitorRowMenuAndEditTagSwitchesTheWorkArea)
{
    Simulator sim;
    frmVarnholt window(sim);
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    for (const auto &[name, type] : {std::pair{"Flag", "BOOL"}, std::pair{"Bits", "BOOL[32]"}})
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Style0) "
                                                 "VALUES (?1, ?1, ?2, ?3, 'Decimal')"),
                                  {QString::fromLatin1(name), kControllerScope, QString::fromLatin1(type)}));
    WorkAreaTagSwitch views(window);
    MonitorMenuWindows menuWindows(sim, window.fv(),
                                   [&window](bool on) { window.editCommands().setToggleBitEnabled(on); });
    EXPECT_FALSE(menuWindows.editTagsAvailable());
    menuWindows.setTagViewSwitch(&views);
    EXPECT_TRUE(menuWindows.editTagsAvailable());
    MonitorTagsView &fv = window.fv();
    fv.setMenuWindows(&menuWindows);
    window.workArea().MonitorClick();
    ASSERT_EQ(window.workArea().view(), WorkView::MonitorTags);
    QAction *toggle = itemNamed(window.editMenu(), QStringLiteral("Toggle Bit"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());

    // A left click in the row-header column prepares the row menu: the Edit
    // menu's item follows (a single BOOL yes, a BOOL array no).
    fv.resize(1100, 420);
    const platform::FlexGrid &g = *fv.monitorGrid;
    const auto clickRow = [&](const QString &name) {
        int row = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, fvcol::Name).trimmed() == name)
                row = r;
        ASSERT_GT(row, 0) << name.toStdString();
        fv.monitorGrid->setTopRow(1); // the click before may have scrolled to its row
        const QPoint at{g.ColWidth(0) / 2 / platform::FlexGrid::TwipsPerPixel,
                        (g.RowPos(row) + g.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel};
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
    };
    clickRow(QStringLiteral("Flag"));
    toggle = itemNamed(window.editMenu(), QStringLiteral("Toggle Bit"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(window.workArea().editMenu().item(kEditToggleBit)->enabled);
    clickRow(QStringLiteral("Bits"));
    EXPECT_EQ(g.TextMatrix(g.Row(), fvcol::Name).trimmed(), QStringLiteral("Bits"));
    EXPECT_FALSE(itemNamed(window.editMenu(), QStringLiteral("Toggle Bit"))->isEnabled());

    // Find All on a row lists the tag's places in the Results window.
    sim.ProjectName = QStringLiteral("Plant");
    const std::size_t flag = sim.TagStaging.grow();
    sim.TagStaging.TagData[flag].Name = QStringLiteral("Flag");
    sim.TagStaging.TagData2[flag].Scope = kControllerScope;
    sim.TagStaging.grow();
    {
        platform::ScriptedPopupPresenter popups;
        popups.choose(fvmenu::FindAll);
        int row = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, fvcol::Name).trimmed() == u"Flag")
                row = r;
        fv.monitorGrid->setTopRow(1);
        const QPoint at{g.ColWidth(0) / 2 / platform::FlexGrid::TwipsPerPixel,
                        (g.RowPos(row) + g.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel};
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_TRUE(popups.shown()[0].enabled[fvmenu::FindAll]);
        const frmFindA *results = window.search().results();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->lines().value(2), QStringLiteral("Found:  Plant, Flag"));
    }

    // Edit Tag switches the work area through its switch.
    menuWindows.EditTagsClick();
    EXPECT_EQ(window.workArea().view(), WorkView::EditTags);
    views.MonitorClick();
    EXPECT_EQ(window.workArea().view(), WorkView::MonitorTags);

    // The ladder's set keeps its own item at that place.
    window.workArea().ladderShown();
    const EditMenuItem before = *window.workArea().editMenu().item(kEditToggleBit);
    window.editCommands().setToggleBitEnabled(!before.enabled);
    EXPECT_EQ(window.workArea().editMenu().item(kEditToggleBit)->enabled, before.enabled);
}

} // namespace
} // namespace varnholt
