#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

class NoHost : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
};

class MonitorRowsWindowTest : public ::testing::Test {
protected:
    MonitorRowsWindowTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 700);
        window.show();
        window.Form_Load();
    }
    int rowOf(const char *name) const
    {
        const platform::FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // A left press and release dx pixels into the Name cell of row.
    void clickName(int row, int dx)
    {
        platform::FlexGrid &g = window.grid();
        const QPoint p(g.ColPos(col::Name) / 15 + dx, (g.RowPos(row) + g.RowHeight(row) / 2) / 15);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p);
    }
    QString mark(const char *name) const { return window.grid().TextMatrix(rowOf(name), col::Mark); }

    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    NoHost host;
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorRowsWindowTest, ThePictureOpensAndClosesARowTheNameDoesNot)
{
    platform::FlexGrid &g = window.grid();
    const int rows = g.Rows();
    clickName(rowOf("Acc"), 40); // on the name text
    EXPECT_EQ(mark("Acc"), QStringLiteral("1C"));
    EXPECT_EQ(g.Rows(), rows);

    clickName(rowOf("Acc"), 11); // the level-1 picture's last pixel
    EXPECT_EQ(mark("Acc"), QStringLiteral("1O"));
    EXPECT_EQ(g.Rows(), rows + 32);
    EXPECT_EQ(g.Row(), rowOf("Acc"));
    EXPECT_EQ(g.TextMatrix(rowOf("Acc") + 1, col::Name), QStringLiteral("        Acc.0"));
    EXPECT_EQ(g.TextMatrix(rowOf("Acc") + 1, col::Value), QStringLiteral("0")); // the bits of the value shown

    clickName(rowOf("Acc"), 5);
    EXPECT_EQ(mark("Acc"), QStringLiteral("1C"));
    EXPECT_EQ(g.Rows(), rows);
    // The grid shows what the model holds, row for row.
    ASSERT_EQ(int(session.grid.rows.size()), g.Rows() - 1);
}

// An instance's local tag opened by its picture shows the members as the
// definition holds them; the instance's own record (Rec.Level 7.25 in Mix1)
// stays for the scan.
TEST_F(MonitorRowsWindowTest, AnInstancesLocalMembersShowTheDefinitionsValues)
{
    monitorfixture::select(sim, Context::Mix1);
    window.Form_Load();
    platform::FlexGrid &g = window.grid();
    clickName(rowOf("Rec"), 5);
    EXPECT_EQ(mark("Rec"), QStringLiteral("1O"));
    EXPECT_EQ(g.TextMatrix(rowOf("Rec.Level"), col::Value), QStringLiteral("2.5"));
    EXPECT_EQ(g.TextMatrix(rowOf("Rec.Alarm"), col::Value), QStringLiteral("1"));
    EXPECT_EQ(sim.AOIInstanceTags[4][aoitagfield::Value], QStringLiteral("7.25"));
}

TEST_F(MonitorRowsWindowTest, ALevelTwoPictureOpensByItsTrueWidth)
{
    platform::FlexGrid &g = window.grid();
    clickName(rowOf("Tmr"), 5);
    const int element = rowOf("Tmr[1]");
    clickName(element, 12); // grey band of the 23-pixel picture: still the picture
    EXPECT_EQ(mark("Tmr[1]"), QStringLiteral("2O"));
    EXPECT_EQ(g.TextMatrix(element + 1, col::Name), QStringLiteral("            Tmr[1].PRE"));
    clickName(rowOf("Tmr[1]"), 30); // past the picture
    EXPECT_EQ(mark("Tmr[1]"), QStringLiteral("2O"));
}

// A header sort lists every row by its own cell as the grid shows it: the
// deeper an opened row is indented, the later it comes in a descending sort.
// A level-1 row then followed by another closes with no row to remove.
TEST_F(MonitorRowsWindowTest, AHeaderSortListsOpenRowsByTheirOwnNames)
{
    platform::FlexGrid &g = window.grid();
    const int rows = g.Rows();
    clickName(rowOf("Tmr"), 5);
    clickName(rowOf("Tmr[1]"), 18);
    const int opened = g.Rows();
    session.ClickedCol = col::Name;
    session.HeaderClicked = true;
    window.MSFlexGrid1_DblClick(); // descending: Vals first
    EXPECT_EQ(g.TextMatrix(1, col::Name).trimmed(), QStringLiteral("Vals"));
    const int acc = rowOf("Acc");
    EXPECT_EQ(acc, rows - 1) << "the level-1 rows come first";
    EXPECT_EQ(g.TextMatrix(acc + 1, col::Name).trimmed(), QStringLiteral("Tmr[1]"));
    EXPECT_EQ(g.TextMatrix(acc + 2, col::Name).trimmed(), QStringLiteral("Tmr[0]"));
    EXPECT_TRUE(g.TextMatrix(g.Rows() - 1, col::Name).trimmed().startsWith(u"Tmr[1]."));
    clickName(rowOf("Tmr"), 5);
    EXPECT_EQ(mark("Tmr"), QStringLiteral("1C"));
    EXPECT_EQ(g.Rows(), opened);
    EXPECT_EQ(int(session.grid.rows.size()), g.Rows() - 1);
}

TEST_F(MonitorRowsWindowTest, ARefusedOpeningIsShownAndInsertsNothing)
{
    AOIParRow huge = monitorfixture::par(QStringLiteral("Huge"), QStringLiteral("DINT"), QStringLiteral("Input"),
                                         QStringLiteral("0"), QStringLiteral("Decimal"), QStringLiteral("128 256"));
    sim.Types.AOIPars.insert(sim.Types.AOIPars.begin() + 1, huge);
    window.PrepareAOI();
    const int rows = window.grid().Rows();
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Huge cannot be opened: its 32768 elements are more than the 32767 an array "
                                     "parameter or local tag is given, the most rows one opening lists."));
    clickName(rowOf("Huge"), 5);
    EXPECT_EQ(window.grid().Rows(), rows);
    EXPECT_EQ(mark("Huge"), QStringLiteral("1C"));
}

// The largest arrays a parameter or local tag is given open by a press on
// their pictures, every element in subscript order, within a moment; the
// last element opens into its bits and the array closes whole.
TEST_F(MonitorRowsWindowTest, TheLargestArraysOpenWholeByTheirPictures)
{
    using monitorfixture::par;
    sim.Types.AOIPars.insert(sim.Types.AOIPars.begin() + 1,
                             par(QStringLiteral("Line"), QStringLiteral("DINT"), QStringLiteral("Input"),
                                 QStringLiteral("0"), QStringLiteral("Decimal"), QStringLiteral("32767")));
    sim.Types.AOIPars.insert(sim.Types.AOIPars.begin() + 1,
                             par(QStringLiteral("Cube"), QStringLiteral("BOOL"), QStringLiteral("Input"),
                                 QStringLiteral("0"), QStringLiteral("Decimal"), QStringLiteral("7 31 151")));
    // A local array whose elements hold their type's zero keeps no element
    // rows: each element's value is found from the dimensions.
    sim.Types.AOITags.insert(sim.Types.AOITags.begin() + 1,
                             monitorfixture::tag(QStringLiteral("Mixer"), QStringLiteral("Long"), QStringLiteral("DINT"),
                                                 QString(), QStringLiteral("Decimal"), QStringLiteral("32767")));
    window.PrepareAOI();
    platform::FlexGrid &g = window.grid();
    const int rows = g.Rows();
    struct Case {
        const char *name, *first, *last, *mark;
    } cases[] = {
        {"Line", "Line[0]", "Line[32766]", "2C"},
        {"Cube", "Cube[0,0,0]", "Cube[6,30,150]", "2O"},
        {"Long", "Long[0]", "Long[32766]", "2C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        clickName(rowOf(c.name), 5);
        QCoreApplication::processEvents();
        // 1.3 s in a sanitizer build on a machine at a load of 55, the
        // elements' values looked up one by one; the local array's lookups
        // listed all its elements for each one and took minutes.
        EXPECT_LT(clock.elapsed(), 10000) << "the window is held for long";
        EXPECT_EQ(mark(c.name), QStringLiteral("1O"));
        ASSERT_EQ(g.Rows(), rows + 32767);
        const int at = rowOf(c.name);
        EXPECT_EQ(g.TextMatrix(at + 1, col::Name), QString(8, u' ') + QLatin1String(c.first));
        EXPECT_EQ(g.TextMatrix(at + 32767, col::Name), QString(8, u' ') + QLatin1String(c.last));
        EXPECT_EQ(g.TextMatrix(at + 32767, col::Mark), QLatin1String(c.mark));
        EXPECT_EQ(g.TextMatrix(at + 32767, col::Value), QStringLiteral("0"));
        if (QLatin1String(c.name) == QLatin1String("Line")) {
            g.setTopRow(at + 32767);
            clickName(at + 32767, 18);
            EXPECT_EQ(g.TextMatrix(at + 32767, col::Mark), QStringLiteral("2O"));
            EXPECT_EQ(g.TextMatrix(at + 32767 + 32, col::Name), QString(12, u' ') + QStringLiteral("Line[32766].31"));
            g.setTopRow(at);
        }
        clickName(rowOf(c.name), 5);
        EXPECT_EQ(mark(c.name), QStringLiteral("1C"));
        EXPECT_EQ(g.Rows(), rows);
        EXPECT_EQ(int(session.grid.rows.size()), g.Rows() - 1);
    }
}

TEST_F(MonitorRowsWindowTest, PictureOfATimerArrayAndDintBitsOpen)
{
    window.resize(1100, 960);
    clickName(rowOf("Tmr"), 5);
    clickName(rowOf("Tmr[0]"), 18);
    clickName(rowOf("Tmr[0].PRE"), 30);
    EXPECT_EQ(mark("Tmr[0].PRE"), QStringLiteral("3O"));
    EXPECT_EQ(window.grid().TextMatrix(rowOf("Tmr[0].PRE.2"), col::Value), QStringLiteral("1")); // 100 = 2#1100100
    window.grid().setTopRow(rowOf("Tmr") - 3);
    const QString path = QDir::current().filePath(QStringLiteral("aoimonitor-rows-open.png"));
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

} // namespace
