#pragma once
// What the benchmarks that run a program of the suite in its own process
// read of it from /proc: the machine's load, the CPU time of all its
// threads, its memory, and the median of several runs.

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

#include <unistd.h>

namespace benchprocess {

// The load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// User plus system time of a process and all its threads, in seconds.
inline std::optional<double> cpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which sits in parentheses.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

// The state letter of a process as /proc gives it: 'R' running, 'S' or 'D'
// waiting, 'T' stopped by a signal, 't' stopped by a tracer, 'Z' ended and
// not yet reaped; nothing when it is gone.
inline std::optional<char> processState(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || close + 2 >= stat.size())
        return std::nullopt;
    return stat[close + 2];
}

// Why a process that should run does not, or nothing while it runs (or
// waits for its next event); a stopped or ended one never counts as running.
inline std::optional<QString> notRunning(qint64 pid)
{
    const std::optional<char> state = processState(pid);
    if (!state || *state == 'X')
        return QStringLiteral("it ended");
    if (*state == 'Z')
        return QStringLiteral("it ended (a process not yet reaped)");
    if (*state == 'T' || *state == 't')
        return QStringLiteral("it was stopped (SIGSTOP or a debugger) and ran no more");
    return std::nullopt;
}

// A process's state watched through a measured time, look by look: a
// process stopped (SIGSTOP, a debugger) for a while and then continued runs
// again by the end, so a figure read only at the end would count the time
// it stood still as time it spent on nothing. Times are the caller's
// clock, in ms.
class StateWatch {
public:
    // One look at pid at now: the first time it is seen stopped, and the
    // first time after that it is seen running (or waiting) again.
    void look(qint64 pid, qint64 now)
    {
        const std::optional<char> state = processState(pid);
        const bool stopped = state && (*state == 'T' || *state == 't');
        if (stopped && m_stoppedAt < 0)
            m_stoppedAt = now;
        if (!stopped && m_stoppedAt >= 0 && m_ranAgainAt < 0 && state)
            m_ranAgainAt = now;
    }
    // Why the measured time does not count (the process was stopped in
    // it), or nothing; s says a time of the caller's clock in its words.
    template <typename Seconds>
    std::optional<QString> why(Seconds s) const
    {
        if (m_stoppedAt < 0)
            return std::nullopt;
        if (m_ranAgainAt < 0)
            return QStringLiteral("it was stopped (SIGSTOP or a debugger) %1 and ran no more").arg(s(m_stoppedAt));
        return QStringLiteral("it was stopped (SIGSTOP or a debugger) %1 and ran again %2: the time it stood still "
                              "is no figure")
            .arg(s(m_stoppedAt), s(m_ranAgainAt));
    }

private:
    qint64 m_stoppedAt = -1;
    qint64 m_ranAgainAt = -1;
};

// A line of /proc/<pid>/status in MB ("VmRSS", "VmHWM").
inline std::optional<double> statusMB(qint64 pid, const char *key)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return std::nullopt;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace benchprocess
