/*
 * Drives a monitor session through preparing, sorting and refreshing its grid, with a fake value
 * source and a fake screen in place of the real ones. A test picks a context, which goes into the
 * simulator, and PrepareAOI then builds the grid from it. Sorting reorders that grid in place, and
 * a refresh reads live values and writes them back through the screen view. The simulator,
 * session, values and screen are shared within a test, so the context has to be prepared before
 * rows are looked up, inserted or refreshed.
 */
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitorsession.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

// The window's grid as the refresh sees it: the session's rows, the rows
// from firstInView to lastInView on screen.
class RowsOnScreen : public MonitorRowsView {
public:
    // Holds the grid by reference, so rows that a test inserts or sorts later are seen here
    // without further setup.
    explicit RowsOnScreen(MonitorGrid &grid) : m_grid(grid) {}
    int dataRows() const override { return int(m_grid.rows.size()); }
    bool rowInView(int row) const override { return row >= firstInView && row <= lastInView; }
    // Row numbers start at 1 while the vector starts at 0: row 1 is rows[0]. Row 0 would index out
    // of range.
    QString cell(int row, int column) const override { return m_grid.rows[std::size_t(row - 1)].text[std::size_t(column)]; }
    void setValueCell(int row, const QString &text) override
    {
        m_grid.rows[std::size_t(row - 1)].text[col::Value] = text;
    }
    int firstInView = 1;
    // Both bounds are inclusive. The default of 1000 puts the whole of a small grid in view until
    // a test narrows it.
    int lastInView = 1000;

private:
    MonitorGrid &m_grid;
};

class SessionTest : public ::testing::Test {
protected:
    // The screen binds to session.grid, so session has to stay declared ahead of screen, just as
    // sim has to precede values.
    SessionTest() : values(sim), screen(session.grid)
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
    }
    int prepare(Context c)
    {
        // The context reaches PrepareAOI only through sim, so it must be selected before the call.
        monitorfixture::select(sim, c);
        return PrepareAOI(sim, session, values);
    }
    // Gives the 1-based row of the first exact, case-sensitive match, or 0 when no row has the
    // name.
    int rowOf(const char *name) const
    {
        for (std::size_t i = 0; i < session.grid.rows.size(); ++i)
            if (session.grid.rows[i].name() == QLatin1String(name))
                return int(i) + 1;
        return 0;
    }
    // The name must be in the grid: a result of 0 from rowOf would wrap to a huge index.
    QString valueOf(const char *name) const { return session.grid.rows[std::size_t(rowOf(name) - 1)].text[col::Value]; }
    QStringList names() const
    {
        QStringList n;
        for (const MonitorRow &r : session.grid.rows)
            n << r.name();
        return n;
    }

    Simulator sim;
    monitorfixture::FakeValues values;
    MonitorSession session;
    RowsOnScreen screen;
};

TEST_F(SessionTest, PrepareMakesTheClickedRowCurrent)
{
    struct Row {
        const char *clicked;
        const char *current;
    };
    // Blanks around the clicked name are ignored, but case counts: "speed" matches nothing and
    // falls back to Acc, the first row, as do an empty and an unknown name.
    const Row rows[] = {{"", "Acc"}, {"  Speed ", "Speed"}, {"speed", "Acc"}, {"Vals", "Vals"}, {"Nothing", "Acc"}};
    for (const Row &r : rows) {
        session.ClickedOnTag = QString::fromLatin1(r.clicked);
        const int current = prepare(Context::Definition);
        EXPECT_EQ(current, rowOf(r.current)) << r.clicked;
        EXPECT_EQ(session.currentRow, current);
        EXPECT_EQ(session.EditRow, 1);
    }
}

TEST_F(SessionTest, SortTogglesAndStartsAscendingOnAnotherColumn)
{
    (void)prepare(Context::Definition);
    // A freshly prepared grid already counts as sorted ascending on column 1, which is why the
    // first click on Name below turns it to descending (order 2).
    EXPECT_EQ(session.SortColumn, 1);
    EXPECT_EQ(session.SortOrder, 1);
    EXPECT_EQ(names().front(), QStringLiteral("Acc"));
    session.ClickedCol = col::Name;
    SortOnColumn(session);
    EXPECT_EQ(session.SortOrder, 2);
    EXPECT_EQ(names().front(), QStringLiteral("Vals"));
    SortOnColumn(session);
    EXPECT_EQ(names().front(), QStringLiteral("Acc"));
    session.ClickedCol = col::DataType;
    SortOnColumn(session);
    EXPECT_EQ(session.SortOrder, 1);
    EXPECT_EQ(names().front(), QStringLiteral("EnableIn")); // BOOL first, in their order
}

TEST_F(SessionTest, SortListsEveryRowByItsOwnText)
{
    (void)prepare(Context::Definition);
    // Speed opened: its bit rows sort among the others by their own cells.
    auto &rows = session.grid.rows;
    // Because rowOf counts from 1, begin() plus its result is the position just after the row: for
    // row 5 (index 4) it is index 5. The bits therefore land directly under Speed.
    const auto at = rows.begin() + rowOf("Speed");
    std::vector<MonitorRow> bits(3);
    for (int b = 0; b < 3; ++b) {
        bits[std::size_t(b)].level = 2;
        bits[std::size_t(b)].text[col::Name] = QStringLiteral("        Speed.%1").arg(b);
    }
    rows.insert(at, bits.begin(), bits.end());
    // An empty Usage comes first; the deeper indent of a Name as shown too.
    for (int sortOn : {col::Usage, col::Name}) {
        // Each pass moves to a column other than the current one, so both sort ascending.
        session.ClickedCol = sortOn;
        SortOnColumn(session);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(rows[std::size_t(b)].name(), QStringLiteral("Speed.%1").arg(b)) << sortOn;
    }
    // Name is already the sort column here, so this click reverses it and the bits end up last,
    // with Speed.0 on the bottom row.
    session.ClickedCol = col::Name;
    SortOnColumn(session); // descending
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(rows[rows.size() - 1 - std::size_t(b)].name(), QStringLiteral("Speed.%1").arg(b));
}

TEST_F(SessionTest, SortOfAnEmptyGridChangesNothing)
{
    session.NameComingIn = QStringLiteral("Valve");
    (void)prepare(Context::Definition);
    session.ClickedCol = col::Name;
    SortOnColumn(session);
    // Both stay 0, whereas preparing a grid with rows sets them to 1.
    EXPECT_EQ(session.SortColumn, 0);
    EXPECT_EQ(session.SortOrder, 0);
}

TEST_F(SessionTest, RefreshFollowsTheInstance)
{
    (void)prepare(Context::Mix1);
    // Live values are keyed by the instance's name and the member's, and are given raw. The
    // refresh applies the row's style: 255 is FF, padded to eight hex digits, while Acc stays
    // decimal.
    values.live[QStringLiteral("Mix1.Speed")] = QStringLiteral("255");
    values.live[QStringLiteral("Mix1.Acc")] = QStringLiteral("43");
    values.live[QStringLiteral("Mix1.Start")] = QStringLiteral("1");
    // Emptied after preparing, so that the list holds only what the refresh asks for.
    values.asked.clear();
    const RefreshOutcome out = UpdateAOIfvValue(sim, session, values, screen, true);
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(valueOf("Speed"), QStringLiteral("16#0000_00FF"));
    EXPECT_EQ(valueOf("Acc"), QStringLiteral("43"));
    EXPECT_EQ(valueOf("Start"), QStringLiteral("1"));
    // Structured rows keep "{...}" and are never read.
    EXPECT_EQ(valueOf("Tmr"), kStructured);
    for (const QString &asked : values.asked)
        EXPECT_FALSE(asked.endsWith(u"Tmr") || asked.endsWith(u"Cnt")) << asked.toStdString();
}

TEST_F(SessionTest, RefreshReadsInOutRowsThroughTheirBinding)
{
    (void)prepare(Context::Mix1);
    // The counter opened: its ACC row, and the bit rows under it, carry the
    // tag each stands for, as the rows' opening gives it (C5.ACC, C5.ACC.3).
    MonitorRow acc;
    acc.level = 2;
    acc.text[col::Name] = QStringLiteral("        Cnt.ACC");
    acc.text[col::Style] = QStringLiteral("Decimal");
    acc.text[col::DataType] = QStringLiteral("DINT");
    acc.text[col::Binding] = QStringLiteral("C5.ACC");
    MonitorRow bit = acc;
    bit.level = 3;
    bit.text[col::Name] = QStringLiteral("            Cnt.ACC.3");
    bit.text[col::DataType] = QStringLiteral("BOOL");
    bit.text[col::Binding] = QStringLiteral("C5.ACC.3");
    session.grid.rows.insert(session.grid.rows.begin() + rowOf("Cnt"), acc);
    // The ACC row has to be inserted first. Without it rowOf("Cnt.ACC") would be 0 and the bit
    // would go to the top of the grid.
    session.grid.rows.insert(session.grid.rows.begin() + rowOf("Cnt.ACC"), bit);
    values.live[QStringLiteral("C5.ACC")] = QStringLiteral("17");
    values.live[QStringLiteral("C5.ACC.3")] = QStringLiteral("1");
    values.asked.clear();
    (void)UpdateAOIfvValue(sim, session, values, screen, true);
    EXPECT_EQ(valueOf("Cnt.ACC"), QStringLiteral("17"));
    EXPECT_EQ(valueOf("Cnt.ACC.3"), QStringLiteral("1")) << "the bit follows its word";
    // The value must come through the binding C5.ACC, not through a name put together from the
    // instance and the row.
    EXPECT_TRUE(std::find(values.asked.begin(), values.asked.end(), QStringLiteral("Mix1.Cnt.ACC")) == values.asked.end());
    // Unbound: the row keeps what it showed and nothing is read for it.
    (void)prepare(Context::Mixes2);
    acc.text[col::Binding] = kNotSpecified;
    acc.text[col::Value] = kNoMeaning;
    session.grid.rows.insert(session.grid.rows.begin() + rowOf("Cnt"), acc);
    values.asked.clear();
    (void)UpdateAOIfvValue(sim, session, values, screen, true);
    EXPECT_EQ(valueOf("Cnt.ACC"), kNoMeaning);
    for (const QString &asked : values.asked)
        EXPECT_FALSE(asked.contains(u"Cnt")) << asked.toStdString();
}

TEST_F(SessionTest, RefreshLeavesTheGridAloneOutsideAnInstanceOnView)
{
    (void)prepare(Context::Definition);
    values.live[QStringLiteral("Mix1.Speed")] = QStringLiteral("255");
    // A copy, not a reference, so both checks below compare against the texts from before any
    // refresh.
    const MonitorGrid before = session.grid;
    const auto same = [&] {
        for (std::size_t i = 0; i < before.rows.size(); ++i)
            if (before.rows[i].text != session.grid.rows[i].text)
                return false;
        return true;
    };
    // The definition: nothing changes.
    EXPECT_EQ(UpdateAOIfvValue(sim, session, values, screen, true).rowsWritten, 0);
    EXPECT_TRUE(same());
    // An instance, but the selector hidden.
    monitorfixture::select(sim, Context::Mix1);
    // Only the last argument holds the refresh back here, since an instance is now selected and a
    // live value is waiting for it.
    EXPECT_EQ(UpdateAOIfvValue(sim, session, values, screen, false).rowsWritten, 0);
    EXPECT_TRUE(same());
}

TEST_F(SessionTest, RefreshCostsTheRowsInViewOnly)
{
    (void)prepare(Context::Mix1);
    screen.firstInView = rowOf("Speed");
    screen.lastInView = rowOf("Speed");
    values.live[QStringLiteral("Mix1.Speed")] = QStringLiteral("1");
    values.live[QStringLiteral("Mix1.Acc")] = QStringLiteral("99");
    values.asked.clear();
    const RefreshOutcome out = UpdateAOIfvValue(sim, session, values, screen, true);
    EXPECT_EQ(out.rowsWritten, 1);
    // Comparing the whole list shows that rows out of view cost no read at all, not merely that
    // their cells stay unwritten.
    EXPECT_EQ(values.asked, (std::vector<QString>{QStringLiteral("Mix1.Speed")}));
    // The live 99 is not picked up, and the cell keeps the 42 it had from preparing.
    EXPECT_EQ(valueOf("Acc"), QStringLiteral("42"));
}

TEST_F(SessionTest, AFailingValueLayerEndsTheRefreshWithoutThrowing)
{
    (void)prepare(Context::Mix1);
    // Set after preparing, so the failure strikes during the refresh. Rows are in name order,
    // which puts EnableIn between Acc and Speed.
    values.failOn = QStringLiteral("Mix1.EnableIn");
    values.live[QStringLiteral("Mix1.Acc")] = QStringLiteral("5");
    values.live[QStringLiteral("Mix1.Speed")] = QStringLiteral("5");
    RefreshOutcome out;
    EXPECT_NO_THROW(out = UpdateAOIfvValue(sim, session, values, screen, true));
    EXPECT_TRUE(out.failed);
    // Rows above the failure were written, rows below it keep their text.
    EXPECT_EQ(valueOf("Acc"), QStringLiteral("5"));
    EXPECT_EQ(valueOf("Speed"), QStringLiteral("2000"));
}

} // namespace
