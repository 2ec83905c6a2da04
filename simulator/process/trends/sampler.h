#pragma once
// Sampling a trend: the sample timer's tick with its long-period minute
// counting, the start and stop triggers, the sample (values, log line, buffer
// column), the start of logging, Run and Stop. Window-free: the clock, the
// tag values, the scan state and the log file come through
// SamplerEnvironment, the trigger conditions through TrendTriggers, so tests
// drive every tick by hand.

#include "simulator/state/trendstate.h"
#include "simulator/process/trends/trendload.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

namespace varnholt {

inline constexpr int kSamplePens = 8;
// Samples kept for the chart: at one a second, more than a day; the oldest
// go first. The log file keeps every sample.
inline constexpr std::size_t kSampleBufferCap = 100000;

struct TrendSample {
    QDateTime time;
    std::array<QString, kSamplePens> values; // "0" for an empty value text, empty for no pen
    std::int64_t tick = 0;                    // the system's milliseconds, 64-bit
};

// The samples in time order, at most kSampleBufferCap.
class SampleBuffer {
public:
    void clear() { m_samples.clear(); }
    void append(TrendSample sample);
    const std::deque<TrendSample> &samples() const { return m_samples; }
    std::size_t size() const { return m_samples.size(); }
    bool empty() const { return m_samples.empty(); }
    // Index of the first sample at or after time (size() when none).
    std::size_t firstAtOrAfter(const QDateTime &time) const;
    // The pens changed from the tags from to the tags to (slot order): each
    // pen keeps its own values in its new slot; a new pen has none.
    void remapPens(const QStringList &from, const QStringList &to);

private:
    std::deque<TrendSample> m_samples;
};

// The tags of the visible pens, slot by slot.
QStringList shownPenTags(const TrendViewSettings &settings);

// "Time=12/16/2023 4:24:51 AM Tag0=12 Tag1=0 Tag2= ... Tag7= Tick =123", in
// double quotes and ending in CR LF; a time of exactly midnight gives the date alone.
QByteArray logLine(const QDateTime &time, const std::array<QString, kSamplePens> &values, std::int64_t tick);

// The logs a Run of trendName starts again empty, in the project folder:
// the quick trend's "Trend001.txt" and "<trend>_1.txt", whichever trend runs,
// each only when its name is a file name of that folder.
[[nodiscard]] QStringList logsClearedByRun(const QString &projectFolder, const QString &trendName);

class SamplerEnvironment {
public:
    virtual ~SamplerEnvironment() = default;
    virtual bool scanning() const = 0;
    // The value text of a pen ("Scope\Path"), read in the pen's own scope.
    virtual QString value(const QString &penTag) = 0;
    virtual QDateTime now() const = 0;
    virtual std::int64_t ticks() const = 0;
    // Appends bytes to the log file; the reason when it could not.
    virtual std::optional<QString> appendLog(const QString &path, const QByteArray &bytes) = 0;
    // Removes the log file when it is a regular file (never through a link).
    virtual void removeLog(const QString &path) = 0;
};

// The trigger conditions of the trend being sampled.
class TrendTriggers {
public:
    virtual ~TrendTriggers() = default;
    virtual bool EvalStart() = 0;
    virtual bool EvalStop() = 0;
};

struct TickOutcome {
    bool sampled = false;
    bool refreshLive = false;           // FillLiveWindow is due
    std::optional<int> timerInterval;   // Timer1's interval changes to this
    bool operator==(const TickOutcome &) const = default;
};

class TrendSampler {
public:
    TrendSampler(SamplerEnvironment &env, TrendTriggers &triggers) : m_env(env), m_triggers(&triggers) {}

    void setTriggers(TrendTriggers &triggers) { m_triggers = &triggers; }
    // The period from LoadTrend; the counters start again.
    void setPlan(const SampleTimerPlan &plan);
    const SampleTimerPlan &plan() const { return m_plan; }

    // One tick of the sample timer.
    TickOutcome Timer1(const TrendViewSettings &settings, const QString &logPath);
    // One sample of the visible pens: labels, log line, buffer.
    void TakeSample(const TrendViewSettings &settings, const QString &logPath);
    // The samples taken while the start trigger waits, kept for its
    // pre-sampling and put into the log and the buffer when it fires.
    const std::deque<TrendSample> &heldBeforeStart() const { return m_beforeStart; }
    // Starts logging when scanning with a visible pen; the logs given
    // (logsClearedByRun) are removed first. True when Timer1 is to run.
    [[nodiscard]] bool StartLogging(const TrendViewSettings &settings, const QStringList &logsToClear);
    // Run: the chart follows the samples; logging starts when it can.
    [[nodiscard]] bool Run(const TrendViewSettings &settings, const QStringList &logsToClear);
    void Stop();

    bool LoggingOn = false;
    bool ChartRunning = false;
    bool StartTriggered = false;
    bool StopTriggered = false;
    std::int64_t MinutesLeft = 0;
    std::int64_t RestPending = 0;
    SampleBuffer TrendSampleBuffer;
    // Value label texts of the last sample (a blank before the value).
    std::array<QString, kSamplePens> labels;
    // The first failure to write the log since logging started; shown once.
    QString logFailure;
    bool logFailureShown = false;

private:
    // The visible pens' values now; shown gets the value labels' texts.
    TrendSample readPens(const TrendViewSettings &settings, std::array<QString, kSamplePens> *shown = nullptr);
    void record(TrendSample sample, const QString &logPath);
    void holdBeforeStart(const TrendViewSettings &settings);
    void releaseBeforeStart(const TrendViewSettings &settings, const QString &logPath);
    void endByStopTrigger();

    SamplerEnvironment &m_env;
    TrendTriggers *m_triggers;
    SampleTimerPlan m_plan;
    std::deque<TrendSample> m_beforeStart;
};

} // namespace varnholt
