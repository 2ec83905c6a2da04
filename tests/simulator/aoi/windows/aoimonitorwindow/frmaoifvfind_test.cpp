// The monitor view's tab switch to the Edit Tags tab and the find dialogs'
// overlay and replace store.

#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/monitor/findoverlay.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using platform::FlexGrid;

namespace {

// Host stub that records tab switches only. The other overrides do nothing, apart from reporting
// the data context selector as shown, so whatever stands in calls came through tabSwitched.
class SwitchHost : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
    void tabSwitched(bool toEdit, const QString &aoi, const QString &rowName) override
    {
        // Direction, instruction and row name go into one string, such as "Edit Mixer Cnt.ACC", so
        // that a single comparison checks all three.
        calls << QStringLiteral("%1 %2 %3").arg(toEdit ? "Edit" : "Monitor", aoi, rowName);
    }
    QStringList calls;
};

class MonitorFindTest : public ::testing::Test {
protected:
    MonitorFindTest() : values(sim)
    {
        // The simulator and the session have to be filled before Form_Load, because the tests look
        // up Mixer's rows in the grid straight after it.
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 500);
        window.show();
        window.Form_Load();
    }
    // Names are trimmed before the comparison, so padding in the cell does not matter. The search
    // starts below the header; a result of 0, the header row itself, means that no row has this
    // name.
    int rowOf(const char *name) const
    {
        const FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    void current(int row, int column)
    {
        window.grid().setRow(row);
        window.grid().setCol(column);
    }
    QLineEdit &overlay() { return window.findOverlay(); }

    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    SwitchHost host;
    // Declared last because it takes references to the four members above: it is built after them
    // and destroyed before them.
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorFindTest, EditTagsTabHandsOverTheMemberRow)
{
    (void)window.toggleRow(rowOf("Cnt"));
    // The switch hands over the row that is current in the grid, here a member row under Cnt, so
    // the full dotted name has to arrive.
    current(rowOf("Cnt.ACC"), col::Value);
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Edit")).ok());
    EXPECT_EQ(host.calls, (QStringList{"Edit Mixer Cnt.ACC"}));
    // A list key's skip flag swallows exactly the next click.
    window.SkipNextClick() = true;
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Monitor")).ok());
    // Still one entry: the flagged click selected the tab without reaching the host, and it
    // cleared the flag, so the next switches are reported again.
    EXPECT_EQ(host.calls.size(), 1);
    EXPECT_FALSE(window.SkipNextClick());
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Edit")).ok());
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Monitor")).ok());
    EXPECT_EQ(host.calls.last(), u"Monitor Mixer Cnt.ACC");
}

TEST_F(MonitorFindTest, OverlayLiesOverTheCellByColumn)
{
    const FlexGrid &g = window.grid();
    const int speed = rowOf("Speed");
    struct Case {
        int column;
        int inset; // twips
        const char *text;
    };
    for (const Case c : {Case{col::Name, 225, "Speed"}, Case{col::DataType, 45, "DINT"},
                         Case{col::Description, 45, "Pump control Speed set point"}}) {
        current(speed, c.column);
        // Hidden first, so that the visibility check proves this Showtxt call and not the pass
        // before it.
        overlay().hide();
        window.Showtxt();
        EXPECT_TRUE(overlay().isVisibleTo(&window)) << c.column;
        EXPECT_EQ(overlay().text(), QString::fromLatin1(c.text));
        // The inset is added in twips before the conversion, since rounding the two parts
        // separately could be a pixel off. At 15 twips to the pixel, 225 moves the Name overlay 15
        // pixels in and 45 moves the others 3.
        EXPECT_EQ(overlay().x(), FlexGrid::toPixels(g.CellLeft() + c.inset)) << c.column;
        EXPECT_EQ(overlay().y(), FlexGrid::toPixels(g.CellTop() + 45));
        // The width shrinks by the same inset, which keeps the overlay's right edge on that of the
        // cell.
        EXPECT_EQ(overlay().width(), FlexGrid::toPixels(g.CellWidth() - c.inset));
    }
    // A Value cell shows no overlay; it stays as it was.
    overlay().hide();
    current(speed, col::Value);
    window.Showtxt();
    EXPECT_FALSE(overlay().isVisibleTo(&window));
    // The replace dialog reads white as replaceable: grey on a read-only cell.
    current(rowOf("EnableIn"), col::Value);
    current(rowOf("EnableIn"), col::DataType);
    window.Showtxt();
    EXPECT_FALSE(overlay().property("replaceable").toBool());
    current(speed, col::Description);
    window.Showtxt();
    EXPECT_TRUE(overlay().property("replaceable").toBool());
    window.HideFindOverlay();
    EXPECT_FALSE(overlay().isVisibleTo(&window));
}

TEST_F(MonitorFindTest, AClickOnTheOverlayHidesItAndLeavesTheGridAsItWas)
{
    const int speed = rowOf("Speed");
    for (const int column : {col::Name, col::DataType, col::Description}) {
        SCOPED_TRACE(column);
        current(speed, column);
        window.Showtxt();
        ASSERT_TRUE(overlay().isVisibleTo(&window));
        // Four pixels in from the left edge at half height, a point on the overlay itself.
        QTest::mouseClick(&overlay(), Qt::LeftButton, {}, QPoint(4, overlay().height() / 2));
        EXPECT_FALSE(overlay().isVisibleTo(&window));
        EXPECT_EQ(window.grid().Row(), speed);
        EXPECT_EQ(window.grid().Col(), column);
    }
}

TEST_F(MonitorFindTest, LineFeedsShowAsCarriageReturnLineFeed)
{
    const auto o = findOverlayFor(col::Description, QStringLiteral("a\nb\r\nc"), 0, 0, 0, 900);
    ASSERT_TRUE(o.has_value());
    // The lone line feed after a gains a carriage return, while the pair after b stays a single
    // pair. Replacing each line feed blindly would give two carriage returns there.
    EXPECT_EQ(o->text, u"a\r\nb\r\nc");
    EXPECT_EQ(o->back, kWhite);
    // For a Value cell the result is empty, which is how the caller learns that there is nothing
    // to show.
    EXPECT_FALSE(findOverlayFor(col::Value, QStringLiteral("1"), 0, 0, 0, 900).has_value());
}

TEST_F(MonitorFindTest, ReplaceStoresTheMembersOwnDescriptionOnly)
{
    FlexGrid &g = window.grid();
    const int speed = rowOf("Speed");
    current(speed, col::Description);
    window.Showtxt();
    // "set point" replaced by "limit" in the cell, which shows the
    // instruction's description in front.
    g.setTextMatrix(speed, col::Description, QStringLiteral("Pump control Speed limit"));
    // ReplaceWith takes no argument: the new text reaches it through the grid cell set just
    // before.
    const MonitorWrite w = window.ReplaceWith();
    EXPECT_TRUE(w.stored) << w.reason.toStdString();
    // Entry 4 is Speed's record. The leading "Pump control " is cut off before storing; kept, it
    // would appear twice after the next refill.
    EXPECT_EQ(sim.Types.AOIPars[4][parfield::Description], u"Speed limit");
    EXPECT_EQ(g.TextMatrix(speed, col::Description), u"Pump control Speed limit");
    // A refill shows the same, the instruction's description once.
    window.PrepareAOI();
    // The row is looked up again because PrepareAOI has refilled the grid.
    EXPECT_EQ(g.TextMatrix(rowOf("Speed"), col::Description), u"Pump control Speed limit");
}

TEST_F(MonitorFindTest, ReplaceElsewhereOrBlankStoresNothing)
{
    FlexGrid &g = window.grid();
    const int speed = rowOf("Speed");
    current(speed, col::DataType);
    window.Showtxt();
    g.setTextMatrix(speed, col::DataType, QStringLiteral("SINT"));
    EXPECT_FALSE(window.ReplaceWith().stored);
    // The cell now reads SINT, yet the record keeps DINT: an edit in this column stays in the
    // grid.
    EXPECT_EQ(sim.Types.AOIPars[4][parfield::DataType], u"DINT");
    current(speed, col::Description);
    window.Showtxt();
    // Spaces alone count as blank. The cell is given new text as well, so the refusal does not
    // come from an unchanged cell.
    overlay().setText(QStringLiteral("   "));
    g.setTextMatrix(speed, col::Description, QStringLiteral("changed"));
    EXPECT_FALSE(window.ReplaceWith().stored);
    EXPECT_EQ(sim.Types.AOIPars[4][parfield::Description], u"Speed set point");
}

} // namespace
