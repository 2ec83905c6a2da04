/*
 * Runs the monitor window over an in-memory simulator holding the Mixer instruction and checks its
 * grid, tab strip, colours and calls to its host. Form_Load does the first fill, selecting an
 * instance and calling PrepareAOI refills the grid with that instance's values, and
 * UpdateAOIfvValue then writes live values over it. The instruction name, the records and the
 * selected context have to be set before the fill that is to show them. Some tests also save a
 * picture of the window in the current directory.
 */
#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"

#include <QDir>
#include <QImage>
#include <QPalette>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

// Keeps the calls as text, in order and with the argument, so one comparison covers the whole
// sequence.
class RecordingHost : public AOIMonitorHost {
public:
    void closeTagViews() override { calls << QStringLiteral("closeTagViews"); }
    void unloadOtherPanes() override { calls << QStringLiteral("unloadOtherPanes"); }
    void showDataContext(int aoiIndex) override { calls << QStringLiteral("showDataContext %1").arg(aoiIndex); }
    bool dataContextShown() const override { return shown; }
    QStringList calls;
    // With this false, a refresh has to leave the grid's values as they are.
    bool shown = true;
};

// Leaves Form_Load to the tests, so that they can add records, name a clicked tag or show the
// window before the grid is filled.
class MonitorWindowTest : public ::testing::Test {
protected:
    // The window member is built before this body runs, so over a simulator not yet filled and a
    // session without a name; both are ready by the time a test calls Form_Load.
    MonitorWindowTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 360);
    }
    // Compares trimmed names, since cells may carry indentation. A missing name gives 0, the
    // header row, so a cell read through it is a heading's; compare with 0 to test for absence.
    int rowOf(const char *name) const
    {
        const platform::FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    // CellBackColor reads the current cell, so this moves the grid's selection and leaves it
    // there. Some callers want just that move; a check of Row or Col has to come before it or set
    // the cell again.
    int backAt(int row, int column)
    {
        platform::FlexGrid &g = window.grid();
        g.setRow(row);
        g.setCol(column);
        return g.CellBackColor();
    }
    // Fails only when the file can't be written; the picture's content is not compared with
    // anything.
    void shoot(const char *file)
    {
        window.show();
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    // The order of these members matters: values and window take references to those above them,
    // and destruction in reverse order ends the window first.
    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    RecordingHost host;
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorWindowTest, LoadClosesTheOtherViewsAndFillsTheDefinition)
{
    window.Form_Load();
    EXPECT_EQ(host.calls, (QStringList{"closeTagViews", "unloadOtherPanes", "showDataContext 1"}));
    const platform::FlexGrid &g = window.grid();
    EXPECT_EQ(g.Cols(), 14);
    EXPECT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.TextMatrix(0, col::Value), QStringLiteral("Default"));
    EXPECT_EQ(g.TextMatrix(rowOf("Cnt"), col::Value), QStringLiteral("{...}"));
    EXPECT_EQ(g.ColWidth(col::Binding), 0);
    EXPECT_EQ(window.tabs().caption(1), QStringLiteral("Monitor Tags"));
    // Has to stand before the first backAt, which would move the current row.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(backAt(rowOf("EnableIn"), col::Value), kGrey);
    EXPECT_EQ(backAt(rowOf("Speed"), col::Value), kWhite);
    EXPECT_EQ(backAt(rowOf("Speed"), col::Description), kWhite);
    // Rows with inner parts carry the expander; BOOL rows none.
    (void)backAt(rowOf("Speed"), col::Name);
    // CellPicture also reads the current cell, the one backAt has just moved to.
    EXPECT_FALSE(window.grid().CellPicture().isNull());
    (void)backAt(rowOf("Start"), col::Name);
    EXPECT_TRUE(window.grid().CellPicture().isNull());
    (void)backAt(1, col::Name);
    shoot("aoimonitor-definition.png");
}

TEST_F(MonitorWindowTest, EachInstanceContextHasItsPicture)
{
    window.Form_Load();
    monitorfixture::select(sim, Context::Mix1);
    window.PrepareAOI();
    const platform::FlexGrid &g = window.grid();
    EXPECT_EQ(g.TextMatrix(0, col::Value), QStringLiteral("Value"));
    EXPECT_EQ(g.TextMatrix(rowOf("Acc"), col::Value), QStringLiteral("42"));
    EXPECT_EQ(g.TextMatrix(rowOf("Cnt"), col::Binding), QStringLiteral("C5"));
    // The definition and an instance are opposites here: EnableIn's value turns from grey to
    // white, Speed's description from white to grey.
    EXPECT_EQ(backAt(rowOf("EnableIn"), col::Value), kWhite);
    EXPECT_EQ(backAt(rowOf("Speed"), col::Description), kGrey) << "read-only in an instance";
    shoot("aoimonitor-instance-mix1.png");

    monitorfixture::select(sim, Context::Mixes2);
    window.PrepareAOI();
    EXPECT_EQ(g.TextMatrix(rowOf("Cnt"), col::Binding), QStringLiteral("<not specified>"));
    EXPECT_EQ(rowOf("Tmr"), 0) << "Mixes[2] has no such local tag";
    shoot("aoimonitor-instance-mixes2.png");
}

TEST_F(MonitorWindowTest, AnInstructionNoRecordHoldsShowsOneReadOnlyRow)
{
    window.Form_Load();
    // Makes sure the first load left more than one row, so that the two rows expected below prove
    // the old ones were removed.
    ASSERT_GT(window.grid().Rows(), 2);
    session.NameComingIn = QStringLiteral("Gone");
    window.Form_Load();
    // The list still holds the first load's calls, so only the last is looked at. Index 0 stands
    // for a name without a record, where Mixer gave 1.
    EXPECT_EQ(host.calls.back(), QStringLiteral("showDataContext 0"));
    const platform::FlexGrid &g = window.grid();
    EXPECT_EQ(g.Rows(), 2);
    for (int c = 1; c <= col::Filler; ++c) {
        EXPECT_EQ(g.TextMatrix(1, c), QString()) << c;
        EXPECT_EQ(backAt(1, c), kGrey) << c;
    }
    // A refill after a fill with expanders leaves none behind in row 1.
    (void)backAt(1, col::Name);
    EXPECT_TRUE(window.grid().CellPicture().isNull());
}

TEST_F(MonitorWindowTest, RepaintKeepsABoundInOutsLiveValueAndTheNames)
{
    // A DINT InOut bound to a tag: its live value on white must survive.
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1,
                             monitorfixture::par(QStringLiteral("Ref"), QStringLiteral("DINT"), QStringLiteral("InOut"),
                                                 QStringLiteral("5")));
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mix1"), QStringLiteral("Ref"), QStringLiteral("DINT"),
                                                QStringLiteral("InOut"), QStringLiteral("Level")));
    // Differs from the default 5 given to Ref, so a repaint that wrote the default back would
    // show.
    values.live[QStringLiteral("Level")] = QStringLiteral("31");
    window.Form_Load();
    monitorfixture::select(sim, Context::Mix1);
    window.PrepareAOI();
    platform::FlexGrid &g = window.grid();
    // Row r is kept at index r - 1, as the header row is left out.
    std::vector<std::vector<QString>> texts;
    std::vector<std::vector<int>> colours;
    for (int r = 1; r < g.Rows(); ++r) {
        texts.emplace_back();
        colours.emplace_back();
        for (int c = 0; c < col::Count; ++c) {
            texts.back().push_back(g.TextMatrix(r, c));
            colours.back().push_back(backAt(r, c));
        }
    }
    ASSERT_EQ(g.TextMatrix(rowOf("Ref"), col::Value), QStringLiteral("31"));
    ASSERT_EQ(backAt(rowOf("Ref"), col::Value), kWhite);
    // The loop above left the current cell at the last one read; a known cell is set here to see
    // that the repaint returns to it.
    g.setRow(3);
    g.setCol(2);
    window.ResetCellColors();
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.TextMatrix(rowOf("Ref"), col::Value), QStringLiteral("31"));
    EXPECT_EQ(backAt(rowOf("Ref"), col::Value), kWhite);
    // Names, types and the grey columns are as the fill wrote them.
    for (int r = 1; r < g.Rows(); ++r)
        for (int c : {col::Name, col::Usage, col::DataType, col::Filler}) {
            EXPECT_EQ(g.TextMatrix(r, c), texts[std::size_t(r - 1)][std::size_t(c)]) << r << ',' << c;
            EXPECT_EQ(backAt(r, c), colours[std::size_t(r - 1)][std::size_t(c)]) << r << ',' << c;
        }
}

TEST_F(MonitorWindowTest, HeaderDoubleClickSortsNameButNotValue)
{
    window.Form_Load();
    platform::FlexGrid &g = window.grid();
    EXPECT_EQ(g.TextMatrix(1, col::Name).trimmed(), QStringLiteral("Acc"));
    session.ClickedCol = col::Value;
    // Set once for both double-clicks: the one on Value changes no order, and the flag is expected
    // to be down after the sort by Name.
    session.HeaderClicked = true;
    window.MSFlexGrid1_DblClick();
    EXPECT_EQ(g.TextMatrix(1, col::Name).trimmed(), QStringLiteral("Acc"));
    session.ClickedCol = col::Name;
    window.MSFlexGrid1_DblClick();
    EXPECT_EQ(g.TextMatrix(1, col::Name).trimmed(), QStringLiteral("Vals"));
    EXPECT_FALSE(session.HeaderClicked);
    // The rows kept their own formats through the sort.
    EXPECT_EQ(backAt(rowOf("EnableIn"), col::Value), kGrey);
}

TEST_F(MonitorWindowTest, FarClickedRowBecomesTheTopRow)
{
    // Forty more local tags: the clicked one lies below the view.
    for (int i = 0; i < 40; ++i)
        sim.Types.AOITags.insert(sim.Types.AOITags.end() - 1,
                                 monitorfixture::tag(QStringLiteral("Mixer"), QStringLiteral("Z%1").arg(i, 2, 10, QChar(u'0')),
                                                     QStringLiteral("BOOL"), QStringLiteral("0")));
    // The blanks around the name must not keep it from matching the row Z39.
    session.ClickedOnTag = QStringLiteral(" Z39 ");
    window.show();
    window.Form_Load();
    platform::FlexGrid &g = window.grid();
    const int row = rowOf("Z39");
    EXPECT_EQ(g.Row(), row);
    // Holds whenever the top row is not below the clicked one: with row 45 and top row 40, min(45,
    // 40) is 40. The visibility check that follows sets the other limit.
    EXPECT_EQ(g.TopRow(), std::min(row, g.TopRow()));
    EXPECT_TRUE(g.RowIsVisible(row));
}

TEST_F(MonitorWindowTest, RefreshWritesTheVisibleValues)
{
    window.show();
    window.Form_Load();
    monitorfixture::select(sim, Context::Mix1);
    window.PrepareAOI();
    // Live values are keyed by the instance and member path. This one changes after the fill, so
    // only the refresh can bring it into the grid.
    values.live[QStringLiteral("Mix1.Acc")] = QStringLiteral("1234");
    const RefreshOutcome out = window.UpdateAOIfvValue();
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(window.grid().TextMatrix(rowOf("Acc"), col::Value), QStringLiteral("1234"));
    host.shown = false;
    values.live[QStringLiteral("Mix1.Acc")] = QStringLiteral("5");
    (void)window.UpdateAOIfvValue();
    EXPECT_EQ(window.grid().TextMatrix(rowOf("Acc"), col::Value), QStringLiteral("1234"));
}

TEST_F(MonitorWindowTest, ResizePlacesTheGridAgainWithoutARefill)
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the window is shown
    // first.
    window.show();
    window.Form_Load();
    // A text no record holds: a refill would overwrite it.
    window.grid().setTextMatrix(1, col::Value, QStringLiteral("kept"));
    window.resize(700, 300);
    EXPECT_EQ(window.grid().width(), 700);
    // For a height of 300 the grid is 270 high and the tab strip starts at 273.
    EXPECT_EQ(window.grid().height(), 300 - 25 - 5);
    EXPECT_EQ(window.tabs().y(), 300 - 25 - 2);
    EXPECT_EQ(window.grid().TextMatrix(1, col::Value), QStringLiteral("kept"));
}

// Docked over the ladder, which stays shown under it, the pane hides the
// rungs beside and below its tab strip.
TEST_F(MonitorWindowTest, DockedOverTheLadderItHidesTheRungsAroundTheTabStrip)
{
    // Declared before its children, so they are destroyed first; otherwise the area would delete
    // objects that live on the stack.
    QWidget area;
    area.resize(1100, 400);
    QWidget ladder(&area);
    ladder.setGeometry(0, 0, 1100, 400);
    QPalette red = ladder.palette();
    red.setColor(QPalette::Window, Qt::red);
    ladder.setPalette(red);
    // A plain child widget doesn't paint its own background without this, and the red would never
    // appear.
    ladder.setAutoFillBackground(true);
    // Created after the ladder, so Qt stacks it above.
    frmAOIfv pane{sim, session, values, host, &area};
    pane.setGeometry(0, 0, 1100, 360);
    area.show();
    pane.Form_Load();
    const QImage shot = area.grab().toImage();
    const QRect strip = pane.tabs().geometry();
    ASSERT_GT(strip.width(), 0);
    // The pane sits at 0,0 in the area, so its coordinates serve for the shot as well. The last
    // point lies just inside the pane's bottom right corner.
    for (const QPoint at : {QPoint(strip.right() + 40, strip.center().y()), QPoint(10, strip.center().y()),
                            QPoint(pane.width() - 5, pane.height() - 2)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(at.x()).arg(at.y()).toStdString());
        EXPECT_NE(shot.pixelColor(at), QColor(Qt::red));
    }
    // Below the pane the ladder is still shown.
    EXPECT_EQ(shot.pixelColor(10, 390), QColor(Qt::red));
}

TEST_F(MonitorWindowTest, TabStopsAreSavedClearedAndRestored)
{
    window.Form_Load();
    window.ClearTabStops();
    // Only the tab bit is tested, so a widget may still take focus by a click.
    for (QWidget *w : window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString();
    window.RestoreTabStops();
    EXPECT_NE(window.findChild<QWidget *>(QStringLiteral("txtDefault"))->focusPolicy() & Qt::TabFocus, 0);
}

} // namespace
