// The monitor view's menu commands: Toggle Column and the column menu on
// the grid, the row menu's hand-over to the host and Toggle Bit by context.
#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using platform::FlexGrid;

namespace {

// Every window the row menu hands a row to is there; the hand-overs are recorded.
class HandOverHost : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return selectorShown; }
    bool rowCommandShown(RowCommand) const override { return true; }
    void runRowCommand(RowCommand command, const QString &aoi, int aoiIndex, const MenuRow &row) override
    {
        handed.push_back({command, aoi, aoiIndex, row.name, row.usage});
    }
    // The cross reference pair names the instruction and the member only.
    bool opensCrossReference() const override { return true; }
    void crossReference(const QString &aoi, const QString &name) override
    {
        handed.push_back({RowCommand::CrossReference, aoi, -1, name, {}});
    }
    void goTo(const QString &aoi, const QString &name) override { handed.push_back({RowCommand::GoTo, aoi, -1, name, {}}); }
    struct HandOver {
        RowCommand command;
        QString aoi;
        int aoiIndex;
        QString name, usage;
        bool operator==(const HandOver &) const = default;
    };
    std::vector<HandOver> handed;
    bool selectorShown = true;
};

class MonitorMenusTest : public ::testing::Test {
protected:
    MonitorMenusTest() : values(sim)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 420);
        window.show();
        window.Form_Load();
        QApplication::processEvents();
    }
    int rowOf(const char *name) const
    {
        const FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    QPoint at(int row, int column) const
    {
        const FlexGrid &g = window.grid();
        return {g.ColPos(column) / 15 + std::max(2, g.ColWidth(column) / 30), g.RowPos(row) / 15 + 9};
    }
    void rightClick(int row, int column)
    {
        QTest::mousePress(window.grid().viewport(), Qt::RightButton, {}, at(row, column));
        QTest::mouseRelease(window.grid().viewport(), Qt::RightButton, {}, at(row, column));
    }
    std::vector<int> widths() const
    {
        std::vector<int> w;
        for (int c = 1; c <= col::Filler; ++c)
            w.push_back(window.grid().ColWidth(c));
        return w;
    }
    QString parDefault(const char *name) const
    {
        for (const auto &row : sim.Types.AOIPars)
            if (row[parfield::Owner] == u"Mixer" && row[parfield::Name] == QLatin1String(name))
                return row[parfield::Value];
        return QStringLiteral("<none>");
    }
    std::vector<QString> names() const
    {
        std::vector<QString> n;
        for (int r = 1; r < window.grid().Rows(); ++r)
            if (window.grid().TextMatrix(r, col::Mark).startsWith(u'1'))
                n.push_back(window.grid().TextMatrix(r, col::Name).trimmed());
        return n;
    }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    HandOverHost host;
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorMenusTest, ToggleColumnKeepsTheTotalWidthThroughTheFiller)
{
    FlexGrid &g = window.grid();
    ASSERT_EQ(g.ColWidth(col::Filler), 2400);
    int total = 0;
    for (int w : widths())
        total += w;
    struct Step {
        const char *what;
        int item; // of mnuAOITogglePar
        int column, width, filler;
    };
    const Step steps[] = {
        {"show Alias For", 7, col::AliasFor, 1200, 1200},
        {"show Base Tag", 8, col::BaseTag, 1200, 0},
        {"hide Name", 0, col::Name, 0, 3300},
        {"hide Description", 6, col::Description, 0, 7950},
        {"show Name again", 0, col::Name, 3300, 4650},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        menus.choose(s.item, QStringLiteral("mnuAOITogglePar"));
        rightClick(0, col::Usage);
        EXPECT_EQ(g.ColWidth(s.column), s.width);
        EXPECT_EQ(g.ColWidth(col::Filler), s.filler);
        int now = 0;
        for (int w : widths())
            now += w;
        EXPECT_EQ(now, total);
    }
    // The ticks follow the widths at the next pop-up.
    const platform::PopupMenu top = window.gridController().menuFor(0, col::Usage);
    const platform::PopupMenu *toggle = top.find(QStringLiteral("mnuAOITogglePar"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->item(0)->checked);
    EXPECT_FALSE(toggle->item(6)->checked);
    EXPECT_TRUE(toggle->item(8)->checked);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(toggle->item(i)->enabled) << i;
}

TEST_F(MonitorMenusTest, HideColumnOnAHeaderAndSortSkipsValueAndForceMask)
{
    FlexGrid &g = window.grid();
    menus.choose(1); // Hide Column
    rightClick(0, col::Style);
    EXPECT_EQ(g.ColWidth(col::Style), 0);
    EXPECT_EQ(g.ColWidth(col::Filler), 2400 + 1320);
    menus.choose(4, QStringLiteral("mnuAOITogglePar")); // Style shown again
    rightClick(0, col::Usage);
    EXPECT_EQ(g.ColWidth(col::Style), 1320);
    EXPECT_EQ(g.ColWidth(col::Filler), 2400);

    const std::vector<QString> byName = names();
    for (int column : {col::Value, col::ForceMask}) {
        SCOPED_TRACE(column);
        const platform::PopupMenu top = window.gridController().menuFor(0, column);
        EXPECT_FALSE(top.item(0)->enabled);
        window.gridState().ClickCol = column;
        window.HeaderMenuCommand(0);
        EXPECT_EQ(names(), byName);
    }
    // The fill lists by name; Sort on Name right after it reverses that.
    menus.choose(0);
    rightClick(0, col::Name);
    std::vector<QString> reversed(byName.rbegin(), byName.rend());
    EXPECT_EQ(names(), reversed);
    menus.choose(0);
    rightClick(0, col::Name);
    EXPECT_EQ(names(), byName);
}

TEST_F(MonitorMenusTest, RowCommandsHandTheClickedRowToTheHost)
{
    struct Case {
        int item;
        const char *row;
        RowCommand command;
    };
    const Case cases[] = {
        {0, "Speed", RowCommand::NewLocalTag},     {1, "Speed", RowCommand::NewParameter},
        {3, "Cnt", RowCommand::EditTag},           {4, "EnableIn", RowCommand::Properties},
        {4, "Cnt", RowCommand::Properties},        {5, "Vals", RowCommand::Trend},
        {5, "Rec", RowCommand::OpenType},          {6, "Acc", RowCommand::CrossReference},
        {9, "Acc", RowCommand::OpenDefinition},    {10, "Acc", RowCommand::GoTo},
        {26, "Tmr", RowCommand::FindAll},
    };
    // From a cell of the row, and from its header after a left click there
    // (marking the row from its header moves the current cell below it).
    for (const int column : {col::Description, col::Fixed})
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.row) + " item " + std::to_string(k.item) + " column " + std::to_string(column));
        host.handed.clear();
        if (column == col::Fixed)
            QTest::mouseClick(window.grid().viewport(), Qt::LeftButton, {}, at(rowOf(k.row), column));
        menus.choose(k.item);
        rightClick(rowOf(k.row), column);
        ASSERT_EQ(host.handed.size(), 1u);
        EXPECT_EQ(host.handed[0].command, k.command);
        EXPECT_EQ(host.handed[0].aoi, "Mixer");
        if (host.handed[0].aoiIndex != -1) {
            EXPECT_EQ(host.handed[0].aoiIndex, 1);
        }
        EXPECT_EQ(host.handed[0].name, QLatin1String(k.row));
    }
    // The InOut parameter goes with its usage, for the dialog's usage box.
    host.handed.clear();
    menus.choose(4);
    rightClick(rowOf("Cnt"), col::Name);
    ASSERT_EQ(host.handed.size(), 1u);
    EXPECT_EQ(host.handed[0].usage, "InOut");
    // The items that do nothing here stay disabled and hand nothing over.
    const platform::PopupMenu m = window.gridController().menuFor(rowOf("Start"), col::Usage);
    for (int noOp : {7, 14, 16, 18, 20, 22, 23, 25})
        EXPECT_FALSE(m.item(noOp)->enabled) << noOp;
    host.handed.clear();
    window.RowMenuCommand(20);
    window.RowMenuCommand(25);
    EXPECT_TRUE(host.handed.empty());
}

// In the definition a row's name reaches a controller tag of that name only;
// where the project has none, Trend says why instead of opening a pen that
// never moves. An instance shown, or a controller tag of the name, trends.
TEST_F(MonitorMenusTest, TrendOfADefinitionRowWithoutSuchATagSaysWhy)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    const QString chooseSpeed = QStringLiteral(
        "Cannot trend Speed: it is a parameter of the Mixer definition, which has no running value, and the project "
        "has no controller tag named Speed.\n\nChoose an instance of Mixer in Data Context to trend its Speed.");
    const auto trend = [this](const char *row) {
        host.handed.clear();
        menus.choose(5);
        rightClick(rowOf(row), col::Name);
    };
    dialogs.expectBox(QStringLiteral("Varnholt"), chooseSpeed, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    trend("Speed");
    EXPECT_TRUE(host.handed.empty());
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Cannot trend Acc: it is a local tag of the Mixer definition, which has no "
                                     "running value, and the project has no controller tag named Acc.\n\nChoose an "
                                     "instance of Mixer in Data Context to trend its Acc."));
    trend("Acc");
    EXPECT_TRUE(host.handed.empty());
    // With the selector hidden the definition is what the grid shows.
    host.selectorShown = false;
    dialogs.expectBox(QStringLiteral("Varnholt"), chooseSpeed);
    monitorfixture::select(sim, monitorfixture::Context::Mix1);
    trend("Speed");
    EXPECT_TRUE(host.handed.empty());

    // An instance shown: its member is trended.
    host.selectorShown = true;
    window.PrepareAOI();
    trend("Speed");
    ASSERT_EQ(host.handed.size(), 1u);
    EXPECT_EQ(host.handed[0].command, RowCommand::Trend);

    // A controller tag of the row's name is what the definition's Trend shows.
    monitorfixture::select(sim, monitorfixture::Context::Definition);
    window.PrepareAOI();
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES (?1, ?2, ?3)"),
                              {QStringLiteral("Speed"), kControllerScope, QStringLiteral("DINT")}));
    trend("Speed");
    ASSERT_EQ(host.handed.size(), 1u);
    EXPECT_EQ(host.handed[0].name, "Speed");

    // Without an instance in the project the box says how to get one.
    sim.Routines.DataContext.entries.resize(2);
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Cannot trend Acc: it is a local tag of the Mixer definition, which has no "
                                     "running value, and the project has no controller tag named Acc.\n\nNo routine "
                                     "calls Mixer yet: once a call has its instance tag, choose that instance in Data "
                                     "Context to trend its Acc."));
    trend("Acc");
    EXPECT_TRUE(host.handed.empty());
}

TEST_F(MonitorMenusTest, ToggleBitChangesTheDefinitionsDefaultNotATagOfThatName)
{
    // The definition shown: Start's stored default flips, on the grid too.
    const int start = rowOf("Start");
    ASSERT_EQ(parDefault("Start"), "1");
    menus.choose(12);
    rightClick(start, col::Value);
    EXPECT_EQ(parDefault("Start"), "0");
    EXPECT_EQ(window.grid().TextMatrix(start, col::Value), "0");
    menus.choose(12);
    rightClick(start, col::Value);
    EXPECT_EQ(parDefault("Start"), "1");

    // With the selector hidden the same holds.
    host.selectorShown = false;
    menus.choose(12);
    rightClick(start, col::Value);
    EXPECT_EQ(parDefault("Start"), "0");

    // A row that is not BOOL stores nothing.
    const QString speed = parDefault("Speed");
    window.grid().setRow(rowOf("Speed"));
    window.RowMenuCommand(12);
    EXPECT_EQ(parDefault("Speed"), speed);
}

TEST_F(MonitorMenusTest, ToggleBitInAnInstanceLeavesTheDefinitionAlone)
{
    monitorfixture::select(sim, monitorfixture::Context::Mix1);
    window.PrepareAOI();
    const QString before = parDefault("Start");
    window.grid().setRow(rowOf("Start"));
    window.RowMenuCommand(12);
    EXPECT_EQ(parDefault("Start"), before);
}

} // namespace
