/*
 * Drives the sampling of a trend tick by tick, with clock, tag values, log files and triggers all
 * set by the test. A timer plan is set first, Run then clears the logs and starts logging, and
 * each Timer1 call tells whether it took a sample, whether the live view refreshes and which
 * interval the timer needs next. A sample goes to the buffer and to the log, so several tests
 * compare both. The last tests run the simulator's own environment against real tag tables, the
 * system clock and files on disk.
 */
#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/trendtrigger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <chrono>

using namespace varnholt;

namespace {

// A virtual clock, values by pen and a log kept in memory.
class FakeEnvironment : public SamplerEnvironment {
public:
    bool scan = true;
    QMap<QString, QString> values;
    QDateTime clock{QDate(2023, 12, 16), QTime(4, 24, 51)};
    std::int64_t tick = 5000000000; // beyond 32 bits
    QMap<QString, QByteArray> files;
    QString unwritable;
    // Notes every request, even for a file that does not exist, so tests can count how often a log
    // was cleared.
    QStringList removed;

    bool scanning() const override { return scan; }
    QString value(const QString &penTag) override { return values.value(penTag); }
    QDateTime now() const override { return clock; }
    std::int64_t ticks() const override { return tick; }
    // nullopt means written; a text is the reason for the failure, and then no bytes are kept.
    std::optional<QString> appendLog(const QString &path, const QByteArray &bytes) override
    {
        if (path == unwritable)
            return QStringLiteral("Permission denied");
        files[path] += bytes;
        return std::nullopt;
    }
    void removeLog(const QString &path) override
    {
        removed << path;
        files.remove(path);
    }
};

// Each condition holds from the given call on and at every later one. The count moves only while a
// firing call is set, so a count that stands still after firing shows that the sampler has stopped
// asking.
class ScriptedTriggers : public TrendTriggers {
public:
    int startFiresOn = 0; // the call that first holds (0: never)
    int stopFiresOn = 0;
    int startCalls = 0, stopCalls = 0;
    bool EvalStart() override { return startFiresOn && ++startCalls >= startFiresOn; }
    bool EvalStop() override { return stopFiresOn && ++stopCalls >= stopFiresOn; }
};

TrendPenSettings pen(const char *tag, bool shown = true)
{
    TrendPenSettings p;
    p.tag = QString::fromLatin1(tag);
    p.visible = shown ? QStringLiteral("true") : QStringLiteral("false");
    return p;
}

// env and triggers must stay declared before sampler, which is built from them. The sampler works
// on these same objects, so a test can change the clock, the values or the triggers between two
// ticks.
class Sampling : public ::testing::Test {
protected:
    FakeEnvironment env;
    ScriptedTriggers triggers;
    TrendSampler sampler{env, triggers};
    TrendViewSettings settings;
    const QString log = QStringLiteral("/p/T_1.txt");

    Sampling()
    {
        // The hidden pen stands between two shown ones on purpose: shown pens are numbered without
        // gaps, so Valve becomes Tag1 and not Tag2. Valve reads as an empty text, to test how that
        // is stored.
        settings.pens = {pen("Line1\\Level"), pen("Line1\\Hidden", false), pen("Mixer\\Valve")};
        env.values = {{QStringLiteral("Line1\\Level"), QStringLiteral("12")},
                      {QStringLiteral("Mixer\\Valve"), QString()}};
        sampler.setPlan(*sampleTimerPlan(QStringLiteral("500"), QStringLiteral("Millisecond(s)")));
    }
};

TEST_F(Sampling, LogLineOfTwoPensAndTheBuffer)
{
    ASSERT_TRUE(sampler.Run(settings, {log}));
    const TickOutcome t = sampler.Timer1(settings, log);
    EXPECT_TRUE(t.sampled);
    EXPECT_TRUE(t.refreshLive);
    // The line has eight tag fields however many pens are shown; the six without a pen stay empty,
    // while the empty value of a shown pen is written as 0.
    EXPECT_EQ(env.files[log], QByteArray("\"Time=12/16/2023 4:24:51 AM Tag0=12 Tag1=0 Tag2= Tag3= Tag4= Tag5= Tag6= "
                                         "Tag7= Tick =5000000000\"\r\n"));
    ASSERT_EQ(sampler.TrendSampleBuffer.size(), 1u);
    EXPECT_EQ(sampler.TrendSampleBuffer.samples()[0].values[1], "0") << "an empty value text is kept as 0";
    EXPECT_EQ(sampler.labels[0], " 12");
    EXPECT_EQ(sampler.labels[1], " ") << "the label keeps the blank alone";
    env.clock = QDateTime(QDate(2023, 12, 17), QTime(0, 0));
    (void)sampler.Timer1(settings, log);
    EXPECT_TRUE(env.files[log].endsWith("\"Time=12/17/2023 Tag0=12 Tag1=0 Tag2= Tag3= Tag4= Tag5= Tag6= Tag7= Tick "
                                        "=5000000000\"\r\n"))
        << "midnight gives the date alone";
}

TEST_F(Sampling, LongPeriodsCountMinutesThenTheRest)
{
    struct Case {
        const char *value, *unit;
        std::vector<TickOutcome> ticks;
    };
    // The three parts are sampled, refreshLive and the next timer interval in ms. A period of 90 s
    // is one minute tick that asks for a 30000 ms interval, then a tick that samples and sets
    // 60000 again. 120 s is two minute ticks, with the sample on the second.
    const TickOutcome wait{false, true, std::nullopt};
    const TickOutcome rest30{false, false, 30000};
    const TickOutcome sample{true, false, 60000};
    const Case cases[] = {
        {"90", "Second(s)", {rest30, sample, rest30, sample}},
        {"120", "Second(s)", {wait, sample, wait, sample}},
        {"3", "Minute(s)", {wait, wait, sample}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        sampler.setPlan(*sampleTimerPlan(QString::fromLatin1(c.value), QString::fromLatin1(c.unit)));
        // Run is not called here, so the flag it would set is set by hand.
        sampler.ChartRunning = true;
        for (const TickOutcome &expected : c.ticks)
            EXPECT_EQ(sampler.Timer1(settings, log), expected);
    }
}

TEST_F(Sampling, StartTriggerOnTheFifthTick)
{
    settings.noStartTrigger = false;
    // The fifth tick asks for the fifth time and samples at once. The sixth samples without
    // asking, which leaves the count at 5.
    triggers.startFiresOn = 5;
    ASSERT_TRUE(sampler.Run(settings, {log}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(sampler.Timer1(settings, log), TickOutcome{}) << "no sample and no refresh on tick " << i;
    EXPECT_TRUE(sampler.Timer1(settings, log).sampled);
    EXPECT_TRUE(sampler.Timer1(settings, log).sampled);
    EXPECT_EQ(triggers.startCalls, 5) << "not evaluated again once fired";
}

// The samples of the waiting ticks that the start trigger's pre-sampling
// keeps reach the buffer and the log, in time order, when it fires.
TEST_F(Sampling, PreSamplingKeepsTheSamplesBeforeTheStart)
{
    // The margin counts samples if its flag is true, otherwise milliseconds. The trigger fires on
    // tick 6, at 3000 ms: three samples before it are ticks 3 to 5, and 1000 ms before it is 2000
    // ms, so tick 4 is just included. A margin of 100 gives no more than the five ticks waited.
    struct Case {
        const char *what;
        TriggerMargin pre;
        std::vector<int> ticks; // the ticks the buffer holds, counted from 1
    } cases[] = {
        {"no pre-sampling", {true, 0}, {6}},
        {"three samples", {true, 3}, {3, 4, 5, 6}},
        {"more samples than were waited", {true, 100}, {1, 2, 3, 4, 5, 6}},
        {"the last second", {false, 1000}, {4, 5, 6}},
    };
    const std::int64_t first = env.tick;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new sampler for each case, because a buffer outlives Run and would carry samples over.
        // The environment and the triggers are shared, so files, tick and call count are set back
        // below.
        TrendSampler fresh{env, triggers};
        fresh.setPlan(*sampleTimerPlan(QStringLiteral("500"), QStringLiteral("Millisecond(s)")));
        env.files.clear();
        env.tick = first;
        triggers.startCalls = 0;
        triggers.startFiresOn = 6;
        settings.noStartTrigger = false;
        settings.preTrigger = c.pre;
        ASSERT_TRUE(fresh.Run(settings, {log}));
        for (int i = 1; i <= 6; ++i) {
            // Only the tick count moves on while the clock stands still, so a margin in time is
            // measured by ticks.
            env.tick = first + std::int64_t(i) * 500;
            const TickOutcome t = fresh.Timer1(settings, log);
            EXPECT_EQ(t.sampled, i == 6) << i;
            if (i < 6) {
                EXPECT_TRUE(fresh.TrendSampleBuffer.empty()) << "nothing is shown before the start " << i;
                EXPECT_FALSE(env.files.contains(log)) << i;
            }
        }
        std::vector<int> held;
        // Turns the stored tick back into its number: 2000 ms after first is tick 4.
        for (const TrendSample &sample : fresh.TrendSampleBuffer.samples())
            held.push_back(int((sample.tick - first) / 500));
        EXPECT_EQ(held, c.ticks);
        EXPECT_EQ(env.files.value(log).count("\r\n"), qsizetype(c.ticks.size())) << "one log line a sample";
        // The held samples have moved to the buffer, so none are left to be added a second time.
        EXPECT_TRUE(fresh.heldBeforeStart().empty());
    }
}

// The stop trigger's post-sampling is a setting kept with the trend: with
// a count, a time or none, the tick whose stop condition holds ends the
// capture and takes no sample of its own.
TEST_F(Sampling, StopConditionEndsTheCaptureWhateverThePostSampling)
{
    struct Case {
        const char *what;
        bool bySamples;
        const char *samples, *timePeriod, *unit;
    } cases[] = {
        {"no post-sampling", true, "0", "0", "Millisecond(s)"},
        {"two samples", true, "2", "1", "Millisecond(s)"},
        {"1000 samples", true, "1000", "1", "Millisecond(s)"},
        {"one second", false, "100", "1", "Second(s)"},
        {"ten thousand ms", false, "100", "10000", "Millisecond(s)"},
    };
    const std::int64_t first = env.tick;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are texts as in the trigger dialog's fields; setViewTriggers turns them
        // into the view settings that the sampler reads. start keeps its defaults.
        TriggerSettings start, stop;
        stop.noTrigger = false;
        stop.bySamples = c.bySamples;
        stop.samples = QString::fromLatin1(c.samples);
        stop.timePeriod = QString::fromLatin1(c.timePeriod);
        stop.timeUnit = QString::fromLatin1(c.unit);
        setViewTriggers(settings, start, stop);
        ASSERT_FALSE(settings.noStopTrigger);
        TrendSampler fresh{env, triggers};
        fresh.setPlan(*sampleTimerPlan(QStringLiteral("500"), QStringLiteral("Millisecond(s)")));
        triggers.stopCalls = 0;
        // Ticks 1 and 2 ask, get no and sample. Tick 3 gets yes and takes no sample, so two
        // samples remain in every case.
        triggers.stopFiresOn = 3;
        // Run removes the log, so the count of two lines below holds although env.files is not
        // emptied between the cases.
        ASSERT_TRUE(fresh.Run(settings, {log}));
        for (int i = 1; i <= 3; ++i) {
            env.tick = first + std::int64_t(i) * 500;
            const TickOutcome t = fresh.Timer1(settings, log);
            EXPECT_EQ(t.sampled, i < 3) << i;
        }
        EXPECT_FALSE(fresh.LoggingOn);
        EXPECT_FALSE(fresh.ChartRunning);
        EXPECT_EQ(fresh.TrendSampleBuffer.size(), 2u);
        EXPECT_EQ(env.files.value(log).count("\r\n"), 2) << "one log line a sample";
    }
}

// Without a start trigger the fired stop ends the logging and the chart's
// run as Stop does, but the timer goes on: the next ticks sample as usual,
// the stop asked no more.
TEST_F(Sampling, StopTriggerWithoutStartTriggerLeavesTheTimerSampling)
{
    settings.noStopTrigger = false;
    triggers.stopFiresOn = 2;
    ASSERT_TRUE(sampler.Run(settings, {log}));
    EXPECT_TRUE(sampler.Timer1(settings, log).sampled);
    const TickOutcome fired = sampler.Timer1(settings, log);
    EXPECT_FALSE(fired.sampled);
    EXPECT_FALSE(fired.refreshLive);
    EXPECT_TRUE(sampler.StopTriggered);
    EXPECT_FALSE(sampler.LoggingOn);
    EXPECT_FALSE(sampler.ChartRunning);
    // The scripted stop would hold on any later call too, so an unchanged count proves that the
    // next tick did not ask.
    const int asked = triggers.stopCalls;
    const TickOutcome next = sampler.Timer1(settings, log);
    EXPECT_TRUE(next.sampled);
    EXPECT_FALSE(next.refreshLive) << "the chart stays where the stop left it";
    EXPECT_EQ(triggers.stopCalls, asked);
    // The samples of the first and the third tick; the second one, on which the stop fired, took
    // none.
    EXPECT_EQ(sampler.TrendSampleBuffer.size(), 2u);
}

TEST_F(Sampling, NotScanningTakesNoSampleAndStartsNoLogging)
{
    env.scan = false;
    // Run reports that no logging began, yet it sets the chart running, and it leaves the old log
    // in place.
    EXPECT_FALSE(sampler.Run(settings, {log}));
    EXPECT_FALSE(sampler.LoggingOn);
    EXPECT_TRUE(sampler.ChartRunning);
    const TickOutcome t = sampler.Timer1(settings, log);
    EXPECT_FALSE(t.sampled);
    EXPECT_TRUE(t.refreshLive) << "the live window still follows the buffer";
    EXPECT_TRUE(env.removed.isEmpty());
    // Scanning is back on, so the lack of a visible pen is the only thing left to prevent logging.
    settings.pens = {pen("Line1\\Level", false)};
    env.scan = true;
    EXPECT_FALSE(sampler.StartLogging(settings, {log})) << "no visible pen";
}

TEST_F(Sampling, UnwritableLogKeepsSamplingAndIsReportedOnce)
{
    env.unwritable = log;
    ASSERT_TRUE(sampler.Run(settings, {log}));
    // A failed append costs only the log line: the tick still counts as sampled and its values
    // reach the buffer.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sampler.Timer1(settings, log).sampled);
    EXPECT_EQ(sampler.TrendSampleBuffer.size(), 3u);
    // The text is that of one failure, not three joined together.
    EXPECT_EQ(sampler.logFailure, "Permission denied");
}

TEST_F(Sampling, StopThenRunEmptiesTheLogAndKeepsTheBuffer)
{
    ASSERT_TRUE(sampler.Run(settings, {log}));
    (void)sampler.Timer1(settings, log);
    sampler.Stop();
    EXPECT_FALSE(sampler.LoggingOn);
    ASSERT_TRUE(sampler.Run(settings, {log}));
    // Run removes the log each time, the first time included, hence two entries. The buffer still
    // holds the sample taken before Stop.
    EXPECT_EQ(env.removed, (QStringList{log, log}));
    EXPECT_FALSE(env.files.contains(log));
    EXPECT_EQ(sampler.TrendSampleBuffer.size(), 1u);
    // A trend whose name cannot be a file name has no log to remove.
    env.removed.clear();
    // Logging starts even with an empty list of logs to clear.
    ASSERT_TRUE(sampler.Run(settings, {}));
    EXPECT_TRUE(env.removed.isEmpty());
}

TEST(LogsClearedByRun, TheQuickTrendsLogAndTheTrendsOwn)
{
    const QString folder = QStringLiteral("/p");
    // Trend001.txt comes first for each trend, followed by the trend's name with _1.txt added. A
    // name with a slash or a backslash could lead out of the folder, so it adds no second path;
    // angle brackets are accepted.
    const struct {
        const char *trend;
        QStringList logs;
    } cases[] = {
        {"Tank Level", {"/p/Trend001.txt", "/p/Tank Level_1.txt"}},
        {"<Inflow>", {"/p/Trend001.txt", "/p/<Inflow>_1.txt"}},
        {"Trend001.txt", {"/p/Trend001.txt", "/p/Trend001.txt_1.txt"}},
        // A name that is no file name of the folder names no log of its own.
        {"../up", {"/p/Trend001.txt"}},
        {"a\\b", {"/p/Trend001.txt"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(logsClearedByRun(folder, QString::fromLatin1(c.trend)), c.logs) << c.trend;
}

TEST(SampleBufferBounds, CapAndBinarySearch)
{
    SampleBuffer buffer;
    const QDateTime t0(QDate(2024, 1, 1), QTime(0, 0));
    // Five samples beyond the cap push out ticks 0 to 4, so index 0 now holds tick 5, at t0 + 500
    // ms.
    for (std::size_t i = 0; i < kSampleBufferCap + 5; ++i)
        buffer.append(TrendSample{t0.addMSecs(qint64(i) * 100), {}, qint64(i)});
    EXPECT_EQ(buffer.size(), kSampleBufferCap);
    EXPECT_EQ(buffer.samples().front().tick, 5) << "the oldest samples go first";
    // A time before the first sample gives index 0. t0 + 1050 ms falls between ticks 10 and 11,
    // and tick 11 is at index 11 - 5 = 6. A time after the last sample gives size(), which is no
    // valid index.
    EXPECT_EQ(buffer.firstAtOrAfter(t0), 0u);
    EXPECT_EQ(buffer.firstAtOrAfter(t0.addMSecs(1050)), 6u);
    EXPECT_EQ(buffer.firstAtOrAfter(t0.addDays(1)), buffer.size());
}

} // namespace

#include "simulator/state/simulator.h"
#include "simulator/process/trends/simulatorsampling.h"
#include "simulator/tags/values/tagtables.h"

namespace {

TEST(SimulatorSamplingScopes, APenIsReadInItsOwnScope)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Line1");
    ResetTagTables(sim.Tags);
    // The same tag name is registered in three scopes with different values, so a read in the
    // wrong scope shows up as a wrong number.
    for (const auto &[scope, value] : {std::pair{kControllerScope, "5"}, {QStringLiteral("Pump"), "10"},
                                       {QStringLiteral("Mixer"), "20"}}) {
        // This object lives for one pass of the loop, so each Count is added while its own scope
        // is set.
        const ScopeSwap registering(sim.Tags, scope);
        AddToListOfDTs(sim.Tags, QStringLiteral("Count"), QStringLiteral("DINT"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Count"), QString::fromLatin1(value)));
    }
    sim.ScanningIsOn = true;
    // Reading a pen has to leave this scope for the pen's own and come back, or the scan would go
    // on in the wrong one.
    sim.Tags.Scope = QStringLiteral("Pump"); // the scan pass in progress
    SimulatorSampling env(sim);
    EXPECT_EQ(env.value(QStringLiteral("Mixer\\Count")), "20");
    EXPECT_EQ(env.value(QStringLiteral("Pump\\Count")), "10");
    EXPECT_EQ(env.value(QStringLiteral("Line1\\Count")), "5") << "the project's name is the controller's scope";
    EXPECT_EQ(sim.Tags.Scope, "Pump") << "the scan's reading scope comes back";
}

TEST(SimulatorSamplingTicks, TheSystemsMillisecondsNotTheProgramsOwn)
{
    Simulator sim;
    const SimulatorSampling env(sim);
    // Read before env.ticks(), and a steady clock does not run backwards, so the tick cannot be
    // smaller. The upper bound leaves a second for delays between the two reads.
    const std::int64_t system = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    const std::int64_t tick = env.ticks();
    EXPECT_GE(tick, system);
    EXPECT_LT(tick - system, 1000) << "a count started by the program logs its first sample as Tick =0";
}

TEST(SimulatorSamplingLog, AppendsCreatesAndNeverFollowsALink)
{
    Simulator sim;
    SimulatorSampling env(sim);
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const QString folder = QDir::temp().filePath(QStringLiteral("trendlog-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString log = folder + QStringLiteral("/T_1.txt");
    // The first call creates the file and the second adds to its end. The file is read back
    // without text mode, so the line ends are compared byte for byte.
    EXPECT_EQ(env.appendLog(log, "a\r\n"), std::nullopt);
    EXPECT_EQ(env.appendLog(log, "b\r\n"), std::nullopt);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\n"));
    // Closed before the log is removed below, because Windows normally refuses to delete a file
    // that is still open.
    f.close();
    // A link in the log's place is neither written through nor removed.
    const QString target = folder + QStringLiteral("/other.txt");
    const QString linked = folder + QStringLiteral("/L_1.txt");
    // The temporary QFile closes at the end of the statement and leaves an empty file; its size of
    // 0 later shows that nothing was written through the link.
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(target, linked));
    EXPECT_NE(env.appendLog(linked, "x"), std::nullopt);
    env.removeLog(linked);
    // isSymLink looks at the link itself and not at its target, so it shows that the link is still
    // there.
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(QFileInfo(target).size(), 0);
    env.removeLog(log);
    EXPECT_FALSE(QFileInfo::exists(log));
    // A missing file is created, a missing folder is not: the append returns a reason instead.
    EXPECT_NE(env.appendLog(folder + QStringLiteral("/missing/T_1.txt"), "x"), std::nullopt);
    QDir(folder).removeRecursively();
}

} // namespace
