/*
 * Drives the rules of the trend properties, from single number fields up to the whole model.
 * LoadProps fills the model's copy from the trend's record and the live settings in the Simulator;
 * the tests edit that copy, and Apply either returns a problem or commits the copy to the record,
 * the trend list and the live settings. TrendName must be set before LoadProps, which the
 * fixture's open does. The last test checks pageEnabling, which turns a set of switches into
 * enabled and disabled controls and needs neither model nor Simulator.
 */
#include "simulator/process/trends/trendprops.h"

#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(SpinFieldRules, TextsEventsAndLimits)
{
    // The arguments are the lower limit, the upper limit and the starting text. Text and spin
    // value are held apart: the spin follows the text as long as the text is a number within the
    // limits, and keeps its last value otherwise.
    SpinField f(0, 30, QStringLiteral("4"));
    f.setText(QStringLiteral("007"));
    EXPECT_EQ(f.text(), "7") << "a new value drops leading zeros";
    EXPECT_EQ(f.spin(), 7);
    f.setText(QStringLiteral("45"));
    EXPECT_EQ(f.text(), "45") << "outside the limits the text stays as typed";
    EXPECT_EQ(f.spin(), 7);
    // The step counts from the typed 45, not from the spin's 7, and is held to the limit: 46
    // becomes 30, where the other way would give 8.
    f.stepUp();
    EXPECT_EQ(f.text(), "30");
    f.stepUp();
    EXPECT_EQ(f.text(), "30");
    f.setText(QString());
    EXPECT_EQ(f.spin(), 30);
    EXPECT_EQ(f.leave(), std::nullopt) << "an emptied box is no number typed";
    EXPECT_EQ(f.text(), "30") << "an empty box takes the spin's value";
    // leave returns a value when it had to move a typed number to a limit, so the caller has
    // something to report.
    f.setText(QStringLiteral("99999999999"));
    EXPECT_EQ(f.leave(), 30) << "told: brought to the upper limit";
    EXPECT_EQ(f.text(), "30") << "eleven nines clamp to the upper limit";
    EXPECT_EQ(f.leave(), std::nullopt) << "within the limits now: told once";
    EXPECT_EQ(f.limitNote(QStringLiteral("Major grid lines"), 30),
              "Major grid lines should be in the range of (0 - 30). It is set to 30.");
    SpinField viewable(1, 100, QStringLiteral("8"));
    viewable.setText(QStringLiteral("0"));
    EXPECT_EQ(viewable.leave(), 1) << "below the lower limit";
    EXPECT_EQ(viewable.text(), "1");
    EXPECT_EQ(viewable.spin(), 1);
    viewable.setText(QStringLiteral("0050"));
    EXPECT_EQ(viewable.leave(), std::nullopt) << "leading zeros within the limits are no refusal";
    EXPECT_EQ(viewable.spin(), 50);
    f.setText(QStringLiteral("12abc"));
    EXPECT_EQ(f.text(), "12") << "pasted letters after the digits go with the rewrite";
    f.stepDown();
    EXPECT_EQ(f.text(), "11");
    f.setText(QStringLiteral("0"));
    f.stepDown();
    EXPECT_EQ(f.text(), "0");
    EXPECT_TRUE(SpinField::accepts(u'5'));
    EXPECT_TRUE(SpinField::accepts(u'\b'));
    EXPECT_FALSE(SpinField::accepts(u'-'));
    EXPECT_FALSE(SpinField::accepts(u'\r'));

    // The capture size starts above its limits, its spin at 0: an arrow of
    // the spin writes 1, leaving the box brings it to 32767.
    TrendPropsCopy fresh;
    EXPECT_EQ(fresh.samples.spin(), 0);
    SpinField samples = fresh.samples;
    samples.setSpin(1);
    EXPECT_EQ(samples.text(), "1");
    EXPECT_EQ(fresh.samples.leave(), 32767);
    EXPECT_EQ(fresh.samples.text(), "32767");
    // The period field is left as typed outside its limits; Apply judges it
    // by its unit. Its arrows stop at 32767 whatever the unit.
    SpinField &period = fresh.samplePeriod;
    period.setText(QStringLiteral("50000"));
    EXPECT_EQ(period.leave(), std::nullopt) << "nothing changed, nothing told";
    EXPECT_EQ(period.text(), "50000");
    period.stepUp();
    EXPECT_EQ(period.text(), "32767");
    // An emptied field steps from 0, not from the 32767 it held: one step down from that would
    // show 32766.
    period.setText(QString());
    period.stepDown();
    EXPECT_EQ(period.text(), "0");
}

class TrendProps : public ::testing::Test {
protected:
    // sim has to be declared first, since tables and model are built from it in the order of
    // declaration.
    Simulator sim;
    TrendTables tables{sim};
    TrendPropsModel model{sim};
    const QDateTime now{QDate(2024, 1, 31), QTime(9, 5, 7)};

    TrendProps()
    {
        sim.ProjectName = QStringLiteral("Line1");
        for (const char *name : {"A", "B", "<Level>"})
            tables.appendRecord(QString::fromLatin1(name));
        (void)tables.AddToList(QStringLiteral("Line1\\Level"), QStringLiteral("<Level>"));
        (void)tables.AddPenToTrendData(QStringLiteral("Line1\\Level"), QStringLiteral("<Level>"));
    }
    // The pointer is dereferenced unchecked, so the name must be that of an existing trend.
    TrendRow &rec(const char *name) { return *tables.record(QString::fromLatin1(name)); }
    // A failed ASSERT in here returns from open alone, not from the test that called it.
    void open(const char *name)
    {
        model.TrendName = QString::fromLatin1(name);
        ASSERT_TRUE(model.LoadProps(now));
    }
};

TEST_F(TrendProps, LoadShowsThePeriodInItsUnitAndStoresABlankAs100)
{
    struct Case {
        // The record holds milliseconds. 120000 shows as 2 minutes and 5000 as 5 seconds, while
        // 1500 is no whole number of seconds and stays in milliseconds; 90000, which is not a
        // whole number of minutes, does too.
        const char *stored, *value, *unit;
    } cases[] = {{"90000", "90000", "Millisecond(s)"}, {"120000", "2", "Minute(s)"}, {"5000", "5", "Second(s)"},
                 {"1500", "1500", "Millisecond(s)"},   {"", "100", "Millisecond(s)"}};
    for (const Case &c : cases) {
        rec("A")[trendfield::SamplePeriod] = QString::fromLatin1(c.stored);
        // An opening can start from the live settings, so their trend name is cleared to make each
        // case read the text just put in the record.
        sim.TrendView.TrendName.clear();
        open("A");
        EXPECT_EQ(model.copy.samplePeriod.text(), c.value) << c.stored;
        EXPECT_EQ(model.copy.samplePeriodUnit, c.unit) << c.stored;
    }
    EXPECT_EQ(rec("A")[trendfield::SamplePeriod], "100");
}

TEST_F(TrendProps, ApplyRefusesOutOfRangePeriodsAndWritesNothing)
{
    // The upper bound is 1800000 ms whatever the unit: 1801 seconds is 1801000 ms and 31 minutes
    // is 1860000. Zero, blank and non-numeric texts are refused with the same message.
    struct Case {
        const char *value, *unit;
    } refused[] = {{"1801", "Second(s)"}, {"31", "Minute(s)"}, {"1800001", "Millisecond(s)"},
                   {"0", "Second(s)"},    {"", "Millisecond(s)"}, {"abc", "Millisecond(s)"}};
    for (const Case &c : refused) {
        open("A");
        // The row is copied, so the comparison after Apply covers all its fields, including the
        // description, whose edit must not slip through.
        const TrendRow before = rec("A");
        model.copy.description = QStringLiteral("changed");
        model.setPeriodUnit(QString::fromLatin1(c.unit));
        model.copy.samplePeriod.setText(QString::fromLatin1(c.value));
        const auto problem = model.Apply(now);
        ASSERT_TRUE(problem.has_value()) << c.value << " " << c.unit;
        EXPECT_EQ(problem->message, kPeriodTooLong);
        EXPECT_EQ(problem->page, TrendPage::Sampling);
        EXPECT_EQ(rec("A"), before);
    }
    open("A");
    model.setPeriodUnit(QStringLiteral("Second(s)"));
    model.copy.samplePeriod.setText(QStringLiteral("1800"));
    model.copy.description = QStringLiteral("tank");
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(rec("A")[trendfield::SamplePeriod], "1800000");
    EXPECT_EQ(rec("A")[trendfield::Description], "tank");
    EXPECT_EQ(rec("A")[trendfield::LastModified], "2024-01-31T09:05:07.266Z");
    EXPECT_EQ(rec("A")[trendfield::RoduviVersion], "5.2");
    // 1800000 ms comes back as 30 minutes though seconds were typed, just as loading shows a
    // stored 120000 as 2 minutes.
    EXPECT_EQ(sim.TrendView.samplePeriod, "30") << "the live settings take the committed period";
    EXPECT_EQ(sim.TrendView.samplePeriodUnit, "Minute(s)");
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(TrendProps, CaptureKindsAndTheirBounds)
{
    open("A");
    model.setCapture(CaptureKind::NoLimit);
    EXPECT_EQ(model.copy.numberOfCaptures.high(), 3);
    // Written after the opening, so the copy does not know the 77; it would be lost if Apply wrote
    // a size for this kind.
    rec("A")[trendfield::CaptureSize] = QStringLiteral("77");
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(rec("A")[trendfield::CaptureSizeType], "No Limit");
    EXPECT_EQ(rec("A")[trendfield::CaptureSize], "77") << "No Limit keeps the size";
    model.setCapture(CaptureKind::TimePeriod);
    EXPECT_EQ(model.copy.numberOfCaptures.high(), 100);
    model.copy.timePeriod.setText(QStringLiteral("2"));
    model.copy.timePeriodUnit = QStringLiteral("Hour(s)");
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(rec("A")[trendfield::CaptureSize], "7200000");
    model.setCapture(CaptureKind::Samples);
    model.copy.samples.setText(QStringLiteral("500"));
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(rec("A")[trendfield::CaptureSizeType], "Samples");
    EXPECT_EQ(rec("A")[trendfield::CaptureSize], "500");
    sim.TrendView.TrendName.clear();
    open("A");
    EXPECT_EQ(model.copy.capture, CaptureKind::Samples);
}

TEST_F(TrendProps, RenamesFreeTakenQuickAndPaths)
{
    open("A");
    model.copy.name = QStringLiteral("B");
    auto problem = model.Apply(now);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Failed to create trend 'B'.\r\nIt already exists.");
    EXPECT_TRUE(problem->question);
    model.copy.name = QStringLiteral("../x");
    problem = model.Apply(now);
    ASSERT_TRUE(problem) << "the name names the sample log";
    EXPECT_EQ(problem->page, TrendPage::Name);
    model.copy.name = QStringLiteral("  ");
    problem = model.Apply(now);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Failed to create trend '  '.\r\nName is invalid.");
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("A")));

    open("<Level>");
    EXPECT_TRUE(model.xyPlotAvailable());
    // The name is trimmed before use. The rename has to reach the model's own TrendName, the trend
    // list and a chart title equal to the old name; with a stale TrendName a second Apply would
    // look for a record that is gone.
    model.copy.name = QStringLiteral(" Level ");
    model.copy.view.chartTitle = QStringLiteral("<Level>");
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(model.TrendName, "Level");
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("<Level>")));
    EXPECT_EQ(sim.COTree.ListofTrends.back()[1], "Level");
    EXPECT_EQ(sim.TrendView.chartTitle, "Level");
    EXPECT_EQ(model.Apply(now), std::nullopt) << "a second Apply renames nothing";
}

TEST_F(TrendProps, ApplyRefusesATriggerWithTheDialogsRefusalLine)
{
    open("A");
    // Turning the trigger on without choosing a tag is enough to be refused. The message is a
    // general line followed by the reason, and it is no question, unlike a name already taken.
    model.copy.stopTrigger.noTrigger = false;
    const auto problem = model.Apply(now);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Failed to modify trend properties\r\nTag cannot be empty.");
    EXPECT_EQ(problem->page, TrendPage::StopTrigger);
    EXPECT_FALSE(problem->question);
}

TEST_F(TrendProps, CancelLeavesTheLiveSettingsAndXYIsKeptWithoutPens)
{
    open("A");
    model.copy.view.chartRadix = QStringLiteral("Octal");
    model.copy.description = QStringLiteral("edited");
    // Cancel: the copy is dropped; a new opening starts from the live settings.
    open("A");
    EXPECT_EQ(model.copy.view.chartRadix, "Decimal");
    EXPECT_TRUE(model.copy.description.isEmpty());
    EXPECT_FALSE(model.xyPlotAvailable());
    model.copy.view.xyPlot = true;
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_TRUE(sim.TrendView.xyPlot) << "the chosen style is kept; the chart draws lines while no pen pairs";

    open("<Level>");
    model.copy.view.pens[0].min = QStringLiteral("50");
    model.copy.view.pens[0].max = QStringLiteral("10");
    const auto problem = model.Apply(now);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->page, TrendPage::Pens);

    // This model shares the Simulator that other trends were just opened on. Loading an unknown
    // name must leave its copy empty except for the name, and Apply must report the absent record.
    TrendPropsModel none(sim);
    none.TrendName = QStringLiteral("Gone");
    EXPECT_FALSE(none.LoadProps(now));
    EXPECT_TRUE(none.copy.view.pens.empty());
    EXPECT_EQ(none.copy.name, "Gone");
    EXPECT_TRUE(none.copy.description.isEmpty()) << "nothing of another trend stays";
    EXPECT_TRUE(none.Apply(now).has_value()) << "no record: reported, nothing written";
}

} // namespace

namespace {

class TrendPens : public TrendProps {
protected:
    // The base constructor has already made trend A, so its three pens can be added here; they
    // take slots 0 to 2.
    TrendPens()
    {
        for (const char *tag : {"Line1\\P0", "Line1\\P1", "Line1\\P2"}) {
            (void)tables.AddToList(QString::fromLatin1(tag), QStringLiteral("A"));
            (void)tables.AddPenToTrendData(QString::fromLatin1(tag), QStringLiteral("A"));
        }
    }
};

TEST_F(TrendPens, CellEditsKeepOnlyWhatTheirColumnAccepts)
{
    open("A");
    // Columns differ in what they take. 8 and 9 keep even texts that are no number, 4 takes 10 but
    // not 11, 6 takes 4 but not 5, 5 and 7 want a known word, 5 in its exact case, and 1 refuses
    // the edit. The trend has three pens, so Pen 3 is found and Pen 9 is not.
    struct Case {
        int column;
        const char *text;
        bool kept;
    } cases[] = {{8, "abc", true},  {8, "2.5", true},     {9, "1e3", true}, {9, " 5 x", true},   {4, "11", false},   {4, "10", true},
                 {3, "yes", false},  {3, "false", true},   {5, "Digital", true}, {5, "digital", false},
                 {6, "5", false},    {6, "4", true},       {7, "Boxed", true},  {7, "Kite", false}, {12, "Pen 3", true},
                 {13, "Pen 9", false}, {2, "16#00FF_0000", true}, {2, "blue", false}, {1, "Line1\\Other", false},
                 {10, "litres", true}};
    for (const Case &c : cases) {
        // A refused text must leave the cell as it was, so the pen is copied before each edit. The
        // edits pile up on pen 0, and the last accepted text in a column is the one Apply writes.
        const TrendPenSettings before = model.copy.view.pens[0];
        EXPECT_EQ(model.setPenCell(0, c.column, QString::fromLatin1(c.text)), c.kept) << c.column << " " << c.text;
        if (c.kept)
            EXPECT_EQ(TrendPropsModel::penCell(model.copy.view.pens[0], c.column), QString::fromLatin1(c.text));
        else
            EXPECT_EQ(TrendPropsModel::penCell(model.copy.view.pens[0], c.column),
                      TrendPropsModel::penCell(before, c.column));
    }
    EXPECT_EQ(model.Apply(now), std::nullopt);
    const TrendRow &r = rec("A");
    namespace pf = trendfield::pen;
    EXPECT_EQ(r[trendfield::penTag(0) + pf::Min], "2.5") << "the text as edited, not a reformatted one";
    EXPECT_EQ(r[trendfield::penTag(0) + pf::Max], " 5 x") << "a text that is no number is stored as typed";
    EXPECT_EQ(r[trendfield::penTag(0) + pf::Marker], QString::number(*markerPosition(QStringLiteral("Boxed"))));
    EXPECT_EQ(r[trendfield::penTag(0) + pf::Lower], "3");
    EXPECT_EQ(r[trendfield::penTag(0) + pf::Visible], "false");
    EXPECT_EQ(r[trendfield::penTag(1) + pf::Min], "0.000000") << "an untouched pen gets the texts its row shows";
}

TEST_F(TrendPens, MinAndMaxShowSixDecimalsAndApplyWritesWhatIsShown)
{
    namespace pf = trendfield::pen;
    TrendRow &stored = *tables.record(QStringLiteral("A"));
    stored[trendfield::penTag(1) + pf::Min].clear();
    stored[trendfield::penTag(1) + pf::Max].clear();
    stored[trendfield::penTag(2) + pf::Min] = QStringLiteral("-2.5");
    stored[trendfield::penTag(2) + pf::Max] = QStringLiteral("1e3");
    open("A");
    struct Case {
        std::size_t pen;
        const char *min, *max;   // as the grid shows them
        const char *keptMin, *keptMax; // in the record before Apply
    } cases[] = {{0, "0.000000", "100.000000", "0.0", "100.0"},
                 {1, "0.000000", "100.000000", "0.0", "100.0"}, // blank: the defaults are written
                 {2, "-2.500000", "1000.000000", "-2.5", "1e3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pen);
        EXPECT_EQ(TrendPropsModel::penCell(model.copy.view.pens[c.pen], 8), c.min);
        EXPECT_EQ(TrendPropsModel::penCell(model.copy.view.pens[c.pen], 9), c.max);
        // For pen 1 the blanks have already been replaced by loading, while the -2.5 and 1e3 of
        // pen 2 are still as stored; Apply then writes -2.500000 and 1000.000000.
        EXPECT_EQ(rec("A")[trendfield::penTag(int(c.pen)) + pf::Min], c.keptMin);
        EXPECT_EQ(rec("A")[trendfield::penTag(int(c.pen)) + pf::Max], c.keptMax);
    }
    EXPECT_EQ(model.Apply(now), std::nullopt);
    for (const Case &c : cases) {
        EXPECT_EQ(rec("A")[trendfield::penTag(int(c.pen)) + pf::Min], c.min);
        EXPECT_EQ(rec("A")[trendfield::penTag(int(c.pen)) + pf::Max], c.max);
    }
}

TEST_F(TrendPens, DeleteAndAddConfigureActOnTheCopyUntilApply)
{
    // First, middle, last and all pens. Each round reopens the trend, which drops the deletion of
    // the round before.
    for (const std::vector<std::size_t> &rows :
         {std::vector<std::size_t>{0}, std::vector<std::size_t>{1}, std::vector<std::size_t>{2},
          std::vector<std::size_t>{0, 1, 2}}) {
        open("A");
        const TrendRow before = rec("A");
        const auto listBefore = sim.COTree.ListofTrends;
        model.deletePens(rows);
        EXPECT_EQ(model.copy.view.pens.size(), 3 - rows.size());
        // Cancel: nothing of it reached the trend.
        EXPECT_EQ(rec("A"), before);
        EXPECT_EQ(sim.COTree.ListofTrends, listBefore);
    }
    open("A");
    ASSERT_TRUE(model.setPenCell(1, 10, QStringLiteral("bar")));
    // Pens are matched by tag, not by slot: P0 is left out, so P1 moves from slot 1 to 0 and takes
    // its bar along. The new tag gets slot 2 and that slot's colour.
    model.setPenTags({QStringLiteral("Line1\\P1"), QStringLiteral("Line1\\P2"), QStringLiteral("Line1\\New")});
    ASSERT_EQ(model.copy.view.pens.size(), 3u);
    EXPECT_EQ(model.copy.view.pens[0].engUnits, "bar") << "an edit survives Add/Configure";
    EXPECT_EQ(model.copy.view.pens[2].color, QString::number(slotColor(2)));
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_EQ(rec("A")[trendfield::penTag(0)], "Line1\\P1");
    EXPECT_EQ(rec("A")[trendfield::penTag(2)], "Line1\\New");
    QStringList listed;
    // Entry 0 is skipped; column 1 holds the trend and column 2 the tag. Sorting afterwards keeps
    // the check free of the list's order.
    for (std::size_t i = 1; i < sim.COTree.ListofTrends.size(); ++i)
        if (sim.COTree.ListofTrends[i][1] == QLatin1String("A"))
            listed << sim.COTree.ListofTrends[i][2];
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Line1\\New", "Line1\\P1", "Line1\\P2"}));

    open("A");
    model.deletePens({0, 1, 2});
    EXPECT_EQ(model.Apply(now), std::nullopt);
    EXPECT_TRUE(rec("A")[trendfield::penTag(0)].isEmpty());
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("A"))) << "the trend stays, without pens";
}

} // namespace

namespace {

TEST(PageEnablingRules, EachRuleFromItsSwitches)
{
    PageSwitches s;
    PageEnabling e = pageEnabling(s);
    EXPECT_FALSE(e.xyPlot) << "no pens: no XY Plot";
    EXPECT_FALSE(e.startEditors) << "scrolling allowed";
    EXPECT_FALSE(e.captures) << "no triggers";
    EXPECT_EQ(e.capturesHigh, 100);
    EXPECT_TRUE(e.scaleOptions);
    EXPECT_FALSE(e.minMax);

    // Many switches are turned over in one go: the first group below joins with && what must be
    // on, the second with || what must be off.
    s.hasPens = s.xyPlot = true;
    s.positionLeft = false;
    s.dispXScale = s.dispXGrid = s.allowScrolling = false;
    s.custom = true;
    s.isolate = true;
    s.yGridBy = PageSwitches::YGridBy::Isolation; // ticked last
    s.dispYScale = false;
    s.noStartTrigger = s.noStopTrigger = false;
    s.capture = CaptureKind::NoLimit;
    e = pageEnabling(s);
    EXPECT_TRUE(e.xyPlot && e.xAxisPen && e.maxViewable && e.startEditors && e.minMax && e.percent && e.captures);
    EXPECT_FALSE(e.dateOnScale || e.xGridFields || e.scaleOptions || e.yGridBox || e.yGridFields || e.decimals);
    EXPECT_EQ(e.capturesHigh, 3);
    EXPECT_FALSE(e.samples || e.timePeriod) << "no limit: both size fields off";

    // Grid fields of the value axis follow the box changed last: unticking
    // "Isolated graphing" gives them back even without grid lines shown.
    s.isolate = false;
    s.dispYGrid = false;
    e = pageEnabling(s);
    EXPECT_TRUE(e.yGridBox);
    EXPECT_TRUE(e.yGridFields) << "isolation unticked last";
    // Same switches as before except for which box was changed last, and the answer turns: yGridBy
    // decides between two boxes that are both unticked.
    s.yGridBy = PageSwitches::YGridBy::GridLines;
    EXPECT_FALSE(pageEnabling(s).yGridFields) << "grid lines unticked last";
    // Captures need a start and a stop trigger, so dropping one of the two turns them off.
    s.noStopTrigger = true;
    EXPECT_FALSE(pageEnabling(s).captures) << "one trigger unused: captures off";
    s.capture = CaptureKind::TimePeriod;
    // The time period field goes by the capture kind and stays enabled while captures are off.
    EXPECT_TRUE(pageEnabling(s).timePeriod);
}

} // namespace
