#include "simulator/process/trends/sampler.h"

#include <QLocale>

#include <algorithm>

namespace varnholt {

void SampleBuffer::append(TrendSample sample)
{
    if (m_samples.size() >= kSampleBufferCap)
        m_samples.pop_front();
    m_samples.push_back(std::move(sample));
}

std::size_t SampleBuffer::firstAtOrAfter(const QDateTime &time) const
{
    const auto it = std::lower_bound(m_samples.begin(), m_samples.end(), time,
                                     [](const TrendSample &s, const QDateTime &t) { return s.time < t; });
    return std::size_t(it - m_samples.begin());
}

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

QStringList shownPenTags(const TrendViewSettings &settings)
{
    QStringList tags;
    for (const TrendPenSettings &pen : settings.pens)
        if (pen.shown() && tags.size() < kSamplePens)
            tags << pen.tag;
    return tags;
}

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

void TrendSampler::setPlan(const SampleTimerPlan &plan)
{
    m_plan = plan;
    MinutesLeft = plan.PeriodMinutes;
    RestPending = plan.PeriodRestMs;
}

TickOutcome TrendSampler::Timer1(const TrendViewSettings &s, const QString &logPath)
{
    TickOutcome out;
    if (!s.noStartTrigger && !StartTriggered) {
        if (!m_triggers->EvalStart())
            return out;
        StartTriggered = true;
        StopTriggered = false;
    }
    if (!s.noStopTrigger && !StopTriggered && m_triggers->EvalStop()) {
        StopTriggered = true;
        LoggingOn = ChartRunning = StartTriggered = false;
        // Without a start trigger nothing would hold the next ticks back:
        // a fired stop trigger ends sampling as Stop does.
        out.stopTimers = s.noStartTrigger;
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
        RestPending = 0;
        if (m_plan.PeriodRestMs > 0) {
            out.timerInterval = int(m_plan.PeriodRestMs);
            return out;
        }
    } else if (RestPending != 0) {
        out.refreshLive = ChartRunning;
        return out;
    }
    if (m_env.scanning()) {
        TakeSample(s, logPath);
        out.sampled = true;
    }
    MinutesLeft = m_plan.PeriodMinutes;
    RestPending = m_plan.PeriodRestMs;
    out.timerInterval = 60000;
    return out;
}

void TrendSampler::TakeSample(const TrendViewSettings &s, const QString &logPath)
{
    TrendSample sample;
    labels = {};
    int k = 0;
    for (const TrendPenSettings &pen : s.pens) {
        if (!pen.shown() || k >= kSamplePens)
            continue;
        const QString value = m_env.value(pen.tag);
        labels[std::size_t(k)] = u' ' + value;
        sample.values[std::size_t(k)] = value.isEmpty() ? QStringLiteral("0") : value;
        ++k;
    }
    const QDateTime now = m_env.now();
    const std::int64_t tick = m_env.ticks();
    if (!logPath.isEmpty()) {
        // A log that cannot be written does not stop the chart.
        if (const auto failed = m_env.appendLog(logPath, logLine(now, sample.values, tick)); failed && logFailure.isEmpty())
            logFailure = *failed;
    }
    sample.time = now;
    sample.tick = tick;
    TrendSampleBuffer.append(std::move(sample));
}

bool TrendSampler::StartLogging(const TrendViewSettings &s, const std::optional<QString> &ownLog)
{
    if (!m_env.scanning()) {
        LoggingOn = false;
        return false;
    }
    if (std::none_of(s.pens.begin(), s.pens.end(), [](const TrendPenSettings &p) { return p.shown(); }))
        return false;
    LoggingOn = true;
    logFailure.clear();
    logFailureShown = false;
    if (ownLog)
        m_env.removeLog(*ownLog);
    return true;
}

bool TrendSampler::Run(const TrendViewSettings &s, const std::optional<QString> &ownLog)
{
    ChartRunning = true;
    return StartLogging(s, ownLog);
}

void TrendSampler::Stop()
{
    LoggingOn = false;
    ChartRunning = false;
}

} // namespace varnholt
