/*
 * Drives a trend's capture from timer ticks. Timer1 first settles the start trigger, then the stop
 * trigger, then whether the period has run out, and only then takes a sample. A sample goes from
 * readPens through record into the log and the buffer; while the start trigger waits, samples are
 * held aside and pass through record once it fires. setPlan must supply the period before ticks
 * are counted, and the caller has to apply the timer interval that a tick returns.
 */
#include "simulator/process/trends/sampler.h"

#include "platform/paths/paths.h"

#include <QLocale>

#include <algorithm>

namespace varnholt {

void SampleBuffer::append(TrendSample sample)
{
    if (m_samples.size() >= kSampleBufferCap)
        m_samples.pop_front();
    m_samples.push_back(std::move(sample));
}

// A binary search, so it depends on samples having been appended in time order.
std::size_t SampleBuffer::firstAtOrAfter(const QDateTime &time) const
{
    const auto it = std::lower_bound(m_samples.begin(), m_samples.end(), time,
                                     [](const TrendSample &s, const QDateTime &t) { return s.time < t; });
    return std::size_t(it - m_samples.begin());
}

// Example: from {A, B} to {B, C} moves slot 1 to slot 0 and leaves slot 1 empty. The values are
// gathered in a separate array because writing in place could overwrite a slot that is still to be
// read.
void SampleBuffer::remapPens(const QStringList &from, const QStringList &to)
{
    if (from == to)
        return;
    for (TrendSample &sample : m_samples) {
        std::array<QString, kSamplePens> values;
        for (qsizetype k = 0; k < to.size() && k < kSamplePens; ++k)
            if (const qsizetype old = from.indexOf(to[k]); old >= 0 && old < kSamplePens)
                values[std::size_t(k)] = sample.values[std::size_t(old)];
        sample.values = std::move(values);
    }
}

// Picks pens by the same rule as readPens, so position k here names the tag behind values[k].
// Hidden pens take no slot.
QStringList shownPenTags(const TrendViewSettings &settings)
{
    QStringList tags;
    for (const TrendPenSettings &pen : settings.pens)
        if (pen.shown() && tags.size() < kSamplePens)
            tags << pen.tag;
    return tags;
}

// All eight tags are written even when a slot is empty. The C locale keeps AM and PM the same on
// every system. Half a second past midnight still prints "12:00:00 AM", since the comparison
// includes milliseconds.
QByteArray logLine(const QDateTime &time, const std::array<QString, kSamplePens> &values, std::int64_t tick)
{
    QString text = QStringLiteral("Time=") + time.date().toString(QStringLiteral("M/d/yyyy"));
    if (time.time() != QTime(0, 0))
        text += u' ' + QLocale::c().toString(time.time(), QStringLiteral("h:mm:ss AP"));
    for (int k = 0; k < kSamplePens; ++k)
        text += QStringLiteral(" Tag%1=").arg(k) + values[std::size_t(k)];
    text += QStringLiteral(" Tick =") + QString::number(tick);
    return (u'"' + text + QStringLiteral("\"\r\n")).toLocal8Bit();
}

QStringList logsClearedByRun(const QString &projectFolder, const QString &trendName)
{
    QStringList logs;
    for (const QString &name : {QStringLiteral("Trend001.txt"), trendName + QStringLiteral("_1.txt")})
        if (const auto path = platform::paths::childPath(projectFolder, name); path && !logs.contains(*path))
            logs << *path;
    return logs;
}

void TrendSampler::setPlan(const SampleTimerPlan &plan)
{
    m_plan = plan;
    MinutesLeft = plan.PeriodMinutes;
    RestPending = plan.PeriodRestMs;
}

// The stop clears what Stop clears but leaves the timer running: with a
// start trigger the next ticks wait for it again, without one they sample on.
void TrendSampler::endByStopTrigger()
{
    // While this is true Timer1 does not evaluate the stop condition; the next firing of a start
    // trigger clears it.
    StopTriggered = true;
    LoggingOn = ChartRunning = StartTriggered = false;
}

// For periods of a minute or more the timer ticks each minute and a shorter last interval covers
// the rest. Example with 2 minutes and 5000 ms: the first tick leaves 1 minute, the second asks
// for an interval of 5000, the third samples and asks for 60000 again, 125 seconds in all.
TickOutcome TrendSampler::Timer1(const TrendViewSettings &s, const QString &logPath)
{
    TickOutcome out;
    if (!s.noStartTrigger && !StartTriggered) {
        if (!m_triggers->EvalStart()) {
            holdBeforeStart(s);
            return out;
        }
        StartTriggered = true;
        StopTriggered = false;
        // Held samples go out before this tick's own sample, which keeps the buffer in time order.
        releaseBeforeStart(s, logPath);
    }
    // The post-sampling count or period is kept with the trend only: the
    // tick whose stop condition holds ends the capture.
    if (!s.noStopTrigger && !StopTriggered && m_triggers->EvalStop()) {
        endByStopTrigger();
        return out;
    }
    if (m_plan.PeriodMinutes <= 0) {
        if (m_env.scanning()) {
            TakeSample(s, logPath);
            out.sampled = true;
        }
        out.refreshLive = ChartRunning;
        return out;
    }
    if (MinutesLeft > 0) {
        if (--MinutesLeft > 0) {
            out.refreshLive = ChartRunning;
            return out;
        }
        // Zero here lets the next tick get past the RestPending check below and take the sample.
        RestPending = 0;
        if (m_plan.PeriodRestMs > 0) {
            out.timerInterval = int(m_plan.PeriodRestMs);
            return out;
        }
    } else if (RestPending != 0) {
        out.refreshLive = ChartRunning;
        return out;
    }
    // Without scanning the sample is skipped, but the counters still restart, so a full period
    // passes before the next attempt.
    if (m_env.scanning()) {
        TakeSample(s, logPath);
        out.sampled = true;
    }
    MinutesLeft = m_plan.PeriodMinutes;
    RestPending = m_plan.PeriodRestMs;
    out.timerInterval = 60000;
    return out;
}

// An empty value is stored as "0" while its label stays a lone blank. Samples held for the start
// trigger pass no label array, so the labels shown do not change while waiting.
TrendSample TrendSampler::readPens(const TrendViewSettings &s, std::array<QString, kSamplePens> *shown)
{
    TrendSample sample;
    int k = 0;
    for (const TrendPenSettings &pen : s.pens) {
        if (!pen.shown() || k >= kSamplePens)
            continue;
        const QString value = m_env.value(pen.tag);
        if (shown)
            (*shown)[std::size_t(k)] = u' ' + value;
        sample.values[std::size_t(k)] = value.isEmpty() ? QStringLiteral("0") : value;
        ++k;
    }
    sample.time = m_env.now();
    sample.tick = m_env.ticks();
    return sample;
}

// The log line is built before the sample is moved into the buffer. An empty path records for the
// chart alone, and only the first failure text is kept.
void TrendSampler::record(TrendSample sample, const QString &logPath)
{
    if (!logPath.isEmpty()) {
        // A log that cannot be written does not stop the chart.
        if (const auto failed = m_env.appendLog(logPath, logLine(sample.time, sample.values, sample.tick));
            failed && logFailure.isEmpty())
            logFailure = *failed;
    }
    TrendSampleBuffer.append(std::move(sample));
}

// Held samples are dropped when no pre-sampling is set or a waiting tick finds no scanning.
void TrendSampler::holdBeforeStart(const TrendViewSettings &s)
{
    const TriggerMargin &pre = s.preTrigger;
    if (pre.amount <= 0 || !m_env.scanning()) {
        m_beforeStart.clear();
        return;
    }
    // At the sample period: a long period's waiting ticks come each minute.
    const std::int64_t period = m_plan.PeriodMinutes * 60000 + m_plan.PeriodRestMs;
    // The 1000 ms of slack absorbs timer jitter: with a 2 minute period, a tick arriving after
    // 119990 ms is still kept instead of slipping to the next minute.
    if (m_plan.PeriodMinutes > 0 && !m_beforeStart.empty() && m_env.ticks() - m_beforeStart.back().tick < period - 1000)
        return;
    m_beforeStart.push_back(readPens(s));
    // With an amount of 3, the fourth held sample pushes out the oldest.
    if (pre.bySamples) {
        while (std::int64_t(m_beforeStart.size()) > pre.amount)
            m_beforeStart.pop_front();
    }
}

// Example: with an amount of 5000 and a firing tick of 60000, samples before 55000 are dropped and
// one at exactly 55000 stays.
void TrendSampler::releaseBeforeStart(const TrendViewSettings &s, const QString &logPath)
{
    const TriggerMargin &pre = s.preTrigger;
    // A time period keeps what lies within it before the firing tick.
    if (!pre.bySamples)
        while (!m_beforeStart.empty() && m_beforeStart.front().tick < m_env.ticks() - pre.amount)
            m_beforeStart.pop_front();
    for (TrendSample &sample : m_beforeStart)
        record(std::move(sample), logPath);
    m_beforeStart.clear();
}

void TrendSampler::TakeSample(const TrendViewSettings &s, const QString &logPath)
{
    // Blanks all labels first, so slots without a visible pen do not keep an old text.
    labels = {};
    record(readPens(s, &labels), logPath);
}

// Logs are removed only after both checks pass, so a refused start leaves the earlier logs in
// place.
bool TrendSampler::StartLogging(const TrendViewSettings &s, const QStringList &logsToClear)
{
    if (!m_env.scanning()) {
        LoggingOn = false;
        return false;
    }
    if (std::none_of(s.pens.begin(), s.pens.end(), [](const TrendPenSettings &p) { return p.shown(); }))
        return false;
    LoggingOn = true;
    m_beforeStart.clear();
    logFailure.clear();
    logFailureShown = false;
    for (const QString &path : logsToClear)
        m_env.removeLog(path);
    return true;
}

// ChartRunning is set even when logging is refused; the result tells only whether the timer is to
// run.
bool TrendSampler::Run(const TrendViewSettings &s, const QStringList &logsToClear)
{
    ChartRunning = true;
    return StartLogging(s, logsToClear);
}

// Discards the held samples but keeps the recorded buffer and the labels, so the chart's data
// outlasts the stop.
void TrendSampler::Stop()
{
    m_beforeStart.clear();
    LoggingOn = false;
    ChartRunning = false;
}

} // namespace varnholt
