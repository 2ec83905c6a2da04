/*
 * Gives the trend sampler its view of the running program: whether scanning is on, pen values
 * looked up through the simulator's tags, wall-clock and millisecond time, and a log file on disk.
 * Values come live from the Simulator held by reference, which must outlive this object. Log calls
 * keep no file open between them.
 */
#include "simulator/process/trends/simulatorsampling.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

#include <chrono>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt {

bool SimulatorSampling::scanning() const
{
    return m_sim.ScanningIsOn;
}

QString SimulatorSampling::value(const QString &penTag)
{
    // Prog\Speed splits into scope Prog and tag Speed; a pen without a backslash is looked up in
    // the scope already set.
    const qsizetype slash = penTag.indexOf(u'\\');
    QString tag = slash < 0 ? penTag : penTag.mid(slash + 1);
    const QString scope = slash < 0 ? QString() : penTag.left(slash);
    // A program's pen is read in that program's scope; the reading scope of
    // the scan pass in progress comes back afterwards.
    QString reading = m_sim.Tags.Scope;
    if (!scope.isEmpty())
        reading = scope == m_sim.ProjectName ? kControllerScope : scope;
    const ScopeSwap swap(m_sim.Tags, reading);
    return LookUpVal(m_sim, tag);
}

QDateTime SimulatorSampling::now() const
{
    return QDateTime::currentDateTime();
}

std::int64_t SimulatorSampling::ticks() const
{
    // The system's count of milliseconds (since it started), in 64 bits so
    // that it never wraps while a trend is sampled.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::optional<QString> SimulatorSampling::appendLog(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = path.toLocal8Bit();
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done.
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The reason is taken before close, which may overwrite errno. Bytes already written
            // stay in the file.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return reason;
        }
        done += n;
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

void SimulatorSampling::removeLog(const QString &path)
{
    const QByteArray native = path.toLocal8Bit();
    // lstat looks at the path itself, so a link, directory or device found there is left alone.
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(native.constData());
}

} // namespace varnholt
