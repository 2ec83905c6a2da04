// The Monitor Tags view's mouse: the row menu from the row-header column, the
// click flags, the header sort, and a picture of the menu over the view.

#include "monitorfixture.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/statusbar.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using namespace fvmenu;

class FvMenuViewTest : public MonitorFixture {
protected:
    // The middle of a cell, in the grid's pixels.
    static QPoint cellPoint(MonitorTagsView &v, int row, int col)
    {
        const platform::FlexGrid &g = *v.monitorGrid;
        return {(g.ColPos(col) + g.ColWidth(col) / 2) / platform::FlexGrid::TwipsPerPixel,
                (g.RowPos(row) + g.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel};
    }
    static void click(MonitorTagsView &v, Qt::MouseButton button, QPoint at)
    {
        QTest::mousePress(v.monitorGrid->viewport(), button, {}, at);
        QTest::mouseRelease(v.monitorGrid->viewport(), button, {}, at);
    }
    static void headerDoubleClick(MonitorTagsView &v, int col)
    {
        const QPoint at = cellPoint(v, 0, col);
        click(v, Qt::LeftButton, at);
        QTest::mouseDClick(v.monitorGrid->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList column(MonitorTagsView &v, int col)
    {
        QStringList out;
        for (int r = 1; r < v.monitorGrid->Rows(); ++r)
            out << v.monitorGrid->TextMatrix(r, col).trimmed();
        return out;
    }
};

TEST_F(FvMenuViewTest, RightClickInTheRowHeaderColumnShowsTheRowsMenuAndRunsTheChoice)
{
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    const int row = rowOf(v, u"Counter"_qs);
    ASSERT_GT(row, 0);
    platform::ScriptedPopupPresenter popups;
    popups.choose(Copy);
    click(v, Qt::RightButton, cellPoint(v, row, fvcol::Mark));
    ASSERT_EQ(popups.shown().size(), 1u);
    const auto &shown = popups.shown().front();
    EXPECT_EQ(shown.menu, u"menufv"_qs);
    ASSERT_EQ(shown.captions.size(), std::size_t(kFvMenuEntries));
    EXPECT_EQ(shown.captions[EditTag], u"Edit \"Counter\""_qs);
    EXPECT_EQ(shown.captions[Properties], u"Edit \"Counter\" Properties\tAlt+Enter"_qs);
    EXPECT_TRUE(shown.enabled[Copy]);
    EXPECT_FALSE(shown.enabled[ToggleBit]);
    // The choice ran on that row: the clipboard holds the tag, its row selected.
    EXPECT_EQ(TagNameToCopy(sim), u"Counter"_qs);
    EXPECT_EQ(v.monitorGrid->Row(), row);
    EXPECT_EQ(v.monitorGrid->ColSel(), v.monitorGrid->Cols() - 1);
}

// The row menu belongs to the row-header column: a right click on a data
// cell or on the header offers none; on a tag's cell the status line says
// where the menu is, until the next click on the grid.
TEST_F(FvMenuViewTest, OnlyTheRowHeaderCellOffersTheMenu)
{
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    platform::StatusBar bar;
    v.setStatusBar(&bar);
    const int row = rowOf(v, u"Small"_qs);
    const QString note = u"The menu of \"Small\" opens from the narrow column left of its name: right-click there."_qs;
    platform::ScriptedPopupPresenter popups;
    for (int col : {fvcol::Name, fvcol::Value, fvcol::DataType, fvcol::Description}) {
        bar.clear();
        click(v, Qt::RightButton, cellPoint(v, row, col));
        EXPECT_TRUE(popups.shown().empty()) << "column " << col;
        EXPECT_EQ(bar.text(u"LHSPanel"_qs), note) << "column " << col;
    }
    click(v, Qt::LeftButton, cellPoint(v, row, fvcol::Value));
    EXPECT_EQ(bar.text(u"LHSPanel"_qs), u"Enter a tag value"_qs) << "the next click's own line replaces the note";
    v.CloseAll();
    click(v, Qt::RightButton, cellPoint(v, 0, fvcol::Mark));
    EXPECT_TRUE(popups.shown().empty()) << "none on the header";
    click(v, Qt::RightButton, cellPoint(v, row, fvcol::Mark));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown().back().captions[EditTag], u"Edit \"Small\""_qs);
    EXPECT_EQ(v.monitorGrid->Row(), row);
    // A left click there prepares the captions without showing them.
    v.menufv = fvMenuAsLoaded();
    click(v, Qt::LeftButton, cellPoint(v, row, fvcol::Mark));
    EXPECT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(v.menufv[EditTag].caption, u"Edit \"Small\""_qs);
    EXPECT_EQ(v.monitorGrid->Row(), row);
}

// Offline, Toggle Bit writes the tag and its row shows the new value at
// once (before, only the next rebuild of the grid showed it).
TEST_F(FvMenuViewTest, ToggleBitShowsTheNewValueAtOnceOffline)
{
    base(kControllerScope, "Flag", "BOOL", "0", "Decimal");
    AddToListOfDTs(sim.Tags, u"Flag"_qs, u"BOOL"_qs);
    ASSERT_TRUE(AddArrayTag(sim.Tags, u"Flag"_qs, u"0"_qs));
    sim.ScanningIsOn = false;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    const int row = rowOf(v, u"Flag"_qs);
    ASSERT_GT(row, 0);
    ASSERT_EQ(v.monitorGrid->TextMatrix(row, fvcol::Value), u"0"_qs);
    platform::ScriptedPopupPresenter popups;
    popups.choose(ToggleBit);
    click(v, Qt::RightButton, cellPoint(v, row, fvcol::Mark));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(live(u"Flag"_qs), u"1"_qs);
    EXPECT_EQ(v.monitorGrid->TextMatrix(row, fvcol::Value), u"1"_qs);
}

TEST_F(FvMenuViewTest, MouseDownFlags)
{
    MonitorTagsView v(sim);
    v.resize(1100, 600);
    const int row = rowOf(v, u"Small"_qs);
    struct Case {
        int row, col;
        bool skip, header;
    } cases[] = {
        {row, fvcol::Value, false, false},    {row, fvcol::DataType, true, false}, {row, fvcol::AliasFor, true, false},
        {row, fvcol::Class, true, false},     {row, fvcol::Description, false, false}, {0, fvcol::Name, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        v.HeaderDown = false;
        v.SkipClick = false;
        const QPoint at = cellPoint(v, c.row, c.col);
        QTest::mousePress(v.monitorGrid->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(v.SkipClick, c.skip);
        EXPECT_EQ(v.HeaderDown, c.header);
        if (c.row > 0) {
            EXPECT_EQ(sim.ClickedOnTag, u"Small"_qs);
        }
        QTest::mouseRelease(v.monitorGrid->viewport(), Qt::LeftButton, {}, at);
        sim.ClickedOnTag.clear();
    }
    // Below the last row: the empty area.
    const platform::FlexGrid &g = *v.monitorGrid;
    const int last = g.Rows() - 1;
    const QPoint below{cellPoint(v, last, fvcol::Name).x(),
                       (g.RowPos(last) + g.RowHeight(last)) / platform::FlexGrid::TwipsPerPixel + 4};
    v.SkipClick = false;
    QTest::mousePress(v.monitorGrid->viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(v.SkipClick);
    EXPECT_TRUE(sim.ClickedOnTag.isEmpty());
}

TEST_F(FvMenuViewTest, HeaderDoubleClicksSortTheGrid)
{
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    QStringList names = column(v, fvcol::Name);
    QStringList descending = names;
    std::sort(descending.begin(), descending.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) > 0;
    });
    headerDoubleClick(v, fvcol::Name); // the query's order is ascending: first one descends
    EXPECT_EQ(column(v, fvcol::Name), descending);
    headerDoubleClick(v, fvcol::Name);
    QStringList ascending = descending;
    std::reverse(ascending.begin(), ascending.end());
    EXPECT_EQ(column(v, fvcol::Name), ascending);
    headerDoubleClick(v, fvcol::Name);
    EXPECT_EQ(column(v, fvcol::Name), descending);
    EXPECT_EQ(v.SortOrder, 2);
    // Another column starts ascending; the top-left cell sorts nothing.
    headerDoubleClick(v, fvcol::DataType);
    EXPECT_EQ(v.SortCol, fvcol::DataType);
    EXPECT_EQ(v.SortOrder, 1);
    const QStringList byType = column(v, fvcol::DataType);
    EXPECT_TRUE(std::is_sorted(byType.begin(), byType.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    })) << byType.join(u',').toStdString();
    headerDoubleClick(v, fvcol::Mark);
    EXPECT_EQ(v.SortCol, fvcol::DataType);
    EXPECT_EQ(column(v, fvcol::DataType), byType);
    // A single header click never sorts.
    click(v, Qt::LeftButton, cellPoint(v, 0, fvcol::Name));
    EXPECT_EQ(column(v, fvcol::DataType), byType);
}

TEST_F(FvMenuViewTest, FindOverlayShowsHitsAndStoresReplacedDescriptions)
{
    MonitorTagsView v(sim);
    v.resize(1100, 520);
    platform::FlexGrid &g = *v.monitorGrid;
    const int row = rowOf(v, u"Counter"_qs);
    g.setRow(row);
    // Name: grey, past the tree picture, the name trimmed.
    g.setCol(fvcol::Name);
    v.Showtxt();
    EXPECT_FALSE(v.txtSearch->isHidden());
    EXPECT_EQ(v.txtSearch->text(), u"Counter"_qs);
    EXPECT_FALSE(v.txtSearch->property("replaceable").toBool());
    EXPECT_EQ(v.txtSearch->x(), g.x() + platform::FlexGrid::toPixels(g.CellLeft() + 225));
    // Value: nothing changes.
    g.setCol(fvcol::Value);
    v.Showtxt();
    EXPECT_EQ(v.txtSearch->text(), u"Counter"_qs);
    // Description: white, line feeds shown as CR LF; the replaced text
    // stored as it stands, its apostrophe too.
    g.setCol(fvcol::Description);
    g.setText(u"first\nsecond"_qs);
    v.Showtxt();
    EXPECT_TRUE(v.txtSearch->property("replaceable").toBool());
    EXPECT_EQ(v.txtSearch->text(), u"first\r\nsecond"_qs);
    g.setText(u"Pump's count"_qs);
    EXPECT_EQ(v.ReplaceWith(), ReplaceOutcome::Accepted);
    const auto stored = sim.conn.query(u"SELECT Description0 FROM Table00 WHERE Tagname = 'Counter'"_qs);
    ASSERT_FALSE(stored.rows.empty());
    EXPECT_EQ(stored.rows.front()[u"Description0"], u"Pump's count"_qs);
    // A former text of blanks only: nothing stored.
    g.setText(u"   "_qs);
    v.Showtxt();
    g.setText(u"other"_qs);
    EXPECT_EQ(v.ReplaceWith(), ReplaceOutcome::Refused);
    EXPECT_EQ(sim.conn.query(u"SELECT Description0 FROM Table00 WHERE Tagname = 'Counter'"_qs).rows.front()[u"Description0"],
              u"Pump's count"_qs);
    // A click on the overlay hides it.
    v.txtSearch_Click();
    EXPECT_TRUE(v.txtSearch->isHidden());
}

TEST_F(FvMenuViewTest, ScreenshotWithTheMenuOpen)
{
    MonitorTagsView v(sim);
    v.resize(1100, 520);
    v.show();
    const int row = rowOf(v, u"Counter"_qs);
    platform::ScriptedPopupPresenter popups;
    click(v, Qt::RightButton, cellPoint(v, row, fvcol::Mark));
    ASSERT_EQ(popups.shown().size(), 1u);
    QCoreApplication::processEvents();
    QPixmap picture = v.grab();
    const std::unique_ptr<QMenu> menu = platform::buildMenu(toPopupMenu(u"menufv"_qs, v.menufv));
    menu->adjustSize();
    const QPixmap menuPicture = menu->grab();
    QPainter painter(&picture);
    painter.drawPixmap(cellPoint(v, row, fvcol::Mark) + QPoint(8, 8), menuPicture);
    painter.end();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/monitortags-menu.png")));
}

} // namespace
} // namespace varnholt::testing
