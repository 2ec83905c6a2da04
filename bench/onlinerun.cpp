// The simulator Online as a student runs it: the built varnholt program in
// a process of its own (fresh data and runtime folders, no world), a
// generated plant project on its command line, which the program opens and
// sets Online with the main routine on view. Every timer of the project
// restarts when done and every counter counts each pass, so every box on
// the ladder shows a new value on every pass: the view has the most to do.
// The program's own clock paces the scan (10 ms a rung); this benchmark only
// watches from outside:
//
//   cpu     (default) CPU time of the program per second of running Online,
//           the ladder view included (user + system time from /proc over
//           --seconds after --warmup seconds), one fresh program per run,
//           the median of --runs runs;
//   open    opening the largest plant project the file size cap lets
//           through (8 MB: 4,464 rungs, 40,177 tags): the program's peak resident
//           memory (VmHWM, the whole process: libraries, window, tag
//           database, tables) once the open is done and the scan runs, and
//           the time from the program's start to its first scanned pass,
//           one fresh program per run, the median of --runs runs;
//   dense   the same for the densest project the open takes
//           (benchplant::densestProjectXml: the plant of 100 rungs and
//           arrays to the bound of a project's tag data);
//   plant FILE  writes that plant project into FILE and ends (for
//           bench_screenpaint, which times the open's window on the screen);
//   memory  resident memory of the program Online, every 10 s up to
//           --seconds, and the same project Offline: a second program that
//           runs Online for 3 s and is then sent Offline through the
//           courseware viewer's hand-over word (the name PLC0000, which
//           stops the scan and opens nothing), measured 10 s later.
//
// Each figure comes with the load average of the machine. The display is
// the program's: offscreen unless QT_QPA_PLATFORM says otherwise (under
// xvfb-run, unset it to draw through the X server).
//
//   bench_onlinerun [cpu|open|dense|memory|plant FILE] [--rungs 100[,300...]] [--runs 5] [--seconds 20] [--warmup 5]
//                   [--program path/to/varnholt]   (the built one by default)

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include "plantproject.h"
#include "processmeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace benchprocess;

using platform::ipc::SharedWord;

struct Options {
    QString mode = QStringLiteral("cpu");
    std::vector<int> rungs;
    int runs = 5;
    int seconds = 20;
    int warmup = 5;
    QString program = QStringLiteral(VARNHOLT_PROGRAM);
    QString plantFile; // plant: where the plant project is written
};

// One program Online on a project of `rungs` rungs.
class OnlineProgram {
public:
    OnlineProgram(const QString &path, int rungs) : OnlineProgram(path, projectOf(rungs)) {}
    OnlineProgram(const QString &path, const QByteArray &bytes)
        : m_prefix("bench" + std::to_string(::getpid()) + "x" + std::to_string(++s_count))
    {
        const QString runtime = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The words lie in the runtime folder: this process opens them there too.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        const QString project = m_folder.filePath(QStringLiteral("Plant.V5X"));
        QFile file(project);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(m_prefix));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(path, {project});
        m_program.waitForStarted(30000);
    }
    ~OnlineProgram()
    {
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        for (const shared::WordInfo &info : shared::kWords)
            platform::ipc::removeWord(m_prefix, info.name);
    }

    static QByteArray projectOf(int rungs)
    {
        return benchplant::plantProjectXml(rungs, {{"MainRoutine", rungs}}, benchplant::runningRung);
    }
    // The plant project of the most rungs (each with its tags) whose file
    // stays within bytes.
    static QByteArray projectWithin(qint64 bytes, int &rungsOut)
    {
        const qint64 per = projectOf(1001).size() - projectOf(1).size();
        int rungs = int(1 + (bytes - projectOf(1).size()) * 1000 / per);
        QByteArray x = projectOf(rungs);
        while (x.size() > bytes)
            x = projectOf(--rungs);
        rungsOut = rungs;
        return x;
    }

    qint64 pid() const { return m_program.processId(); }

    // True once output point 0 of slot 2 has changed twice: the scan runs.
    bool waitUntilScanning(int ms)
    {
        const shared::WordInfo &info = shared::wordInfo(shared::WordId::O2);
        QElapsedTimer clock;
        clock.start();
        SharedWord word;
        int changes = 0;
        std::optional<std::uint32_t> last;
        while (clock.elapsed() < ms && m_program.state() == QProcess::Running) {
            if (!word.isMapped() || word.isFresh()) {
                word.close();
                word = SharedWord::open(m_prefix, info.name, info.size);
            } else {
                const std::uint32_t now = word.load32() & 1u;
                if (last && *last != now && ++changes >= 2)
                    return true;
                last = now;
            }
            QThread::msleep(20);
        }
        return false;
    }

    // The courseware viewer's hand-over of the name PLC0000: the simulator
    // stops the scan and opens nothing.
    void sendOffline()
    {
        SharedWord name = SharedWord::open(m_prefix, shared::wordInfo(shared::WordId::Name).name, shared::kNameWordSize);
        const QString text = QStringLiteral("PLC0000");
        QByteArray utf16(int(shared::kNameWordSize), '\0');
        for (int i = 0; i < text.size(); ++i) {
            utf16[2 * i] = char(text[i].unicode() & 0xff);
            utf16[2 * i + 1] = char(text[i].unicode() >> 8);
        }
        name.writeBytes(utf16.constData(), std::size_t(utf16.size()));
        SharedWord prev = SharedWord::open(m_prefix, shared::wordInfo(shared::WordId::Prev).name, 1);
        prev.store8(1);
    }

    QString said()
    {
        m_program.waitForReadyRead(0);
        return QString::fromLocal8Bit(m_program.readAll());
    }

private:
    static inline int s_count = 0;
    QTemporaryDir m_folder;
    std::string m_prefix;
    QProcess m_program;
};

int measureCpu(const Options &o)
{
    for (int rungs : o.rungs) {
        std::vector<double> percents;
        for (int run = 1; run <= o.runs; ++run) {
            const QString loadBefore = loadAverage();
            OnlineProgram program(o.program, rungs);
            if (!program.waitUntilScanning(60000)) {
                std::printf("the program did not go Online; it said:\n%s\n", qPrintable(program.said()));
                return 1;
            }
            QThread::sleep(unsigned(o.warmup));
            const auto start = cpuSeconds(program.pid());
            QElapsedTimer wall;
            wall.start();
            QThread::sleep(unsigned(o.seconds));
            const auto end = cpuSeconds(program.pid());
            const double elapsed = wall.elapsed() / 1000.0;
            if (!start || !end) {
                std::printf("the program ended while measured\n");
                return 1;
            }
            const double percent = 100.0 * (*end - *start) / elapsed;
            percents.push_back(percent);
            std::printf("rungs %d run %d: %.2f %% of one core over %.1f s (load before %s, after %s)\n", rungs,
                        run, percent, elapsed, qPrintable(loadBefore), qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        std::printf("rungs %d: median %.2f %% of one core Online, %d runs of %d s\n", rungs, median(percents),
                    o.runs, o.seconds);
    }
    return 0;
}

constexpr qint64 kCap = 8 * 1024 * 1024; // the program's project file size cap

int writePlant(const QString &path)
{
    int rungs = 0;
    const QByteArray project = OnlineProgram::projectWithin(kCap, rungs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(project) != project.size()) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("plant project of %d rungs and %d tags, %lld bytes, in %s\n", rungs, 9 * rungs + 1,
                static_cast<long long>(project.size()), qPrintable(path));
    return 0;
}

int measureOpen(const Options &o)
{
    int rungs = 100;
    const QByteArray project =
        o.mode == u"dense" ? benchplant::densestProjectXml(rungs) : OnlineProgram::projectWithin(kCap, rungs);
    // Per rung: five BOOLs, three DINTs and a TIMER; one BOOL besides.
    std::printf("%s project of %d rungs and %d tags, %lld bytes\n", o.mode == u"dense" ? "densest" : "plant", rungs,
                9 * rungs + 1 + (o.mode == u"dense" ? 4 : 0), static_cast<long long>(project.size()));
    std::vector<double> peaks;
    std::vector<double> times;
    for (int run = 1; run <= o.runs; ++run) {
        const QString loadBefore = loadAverage();
        QElapsedTimer clock;
        clock.start();
        OnlineProgram program(o.program, project);
        if (!program.waitUntilScanning(300000)) {
            std::printf("the program did not go Online; it said:\n%s\n", qPrintable(program.said()));
            return 1;
        }
        const double seconds = clock.elapsed() / 1000.0;
        const double peak = statusMB(program.pid(), "VmHWM").value_or(0);
        peaks.push_back(peak);
        times.push_back(seconds);
        std::printf("open of %.2f MB run %d: peak %.0f MB resident, scanning %.2f s after the start "
                    "(load before %s, after %s)\n",
                    double(project.size()) / (1024 * 1024), run, peak, seconds, qPrintable(loadBefore),
                    qPrintable(loadAverage()));
        std::fflush(stdout);
    }
    std::printf("open of %.2f MB: median peak %.0f MB, median %.2f s to the first scan, %d runs\n",
                double(project.size()) / (1024 * 1024), median(peaks), median(times), o.runs);
    return 0;
}

int measureMemory(const Options &o)
{
    for (int rungs : o.rungs) {
        double offline = 0;
        {
            OnlineProgram program(o.program, rungs);
            if (!program.waitUntilScanning(120000)) {
                std::printf("the program did not go Online; it said:\n%s\n", qPrintable(program.said()));
                return 1;
            }
            QThread::sleep(3);
            program.sendOffline();
            QThread::sleep(10);
            offline = statusMB(program.pid(), "VmRSS").value_or(0);
            std::printf("rungs %d Offline: %.0f MB resident (load %s)\n", rungs, offline, qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        OnlineProgram program(o.program, rungs);
        if (!program.waitUntilScanning(120000)) {
            std::printf("the program did not go Online; it said:\n%s\n", qPrintable(program.said()));
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        double last = 0;
        for (int t = 10; t <= o.seconds; t += 10) {
            while (clock.elapsed() < t * 1000)
                QThread::msleep(100);
            last = statusMB(program.pid(), "VmRSS").value_or(0);
            std::printf("rungs %d Online %3d s: %.0f MB resident, peak %.0f MB (load %s)\n", rungs, t, last,
                        statusMB(program.pid(), "VmHWM").value_or(0), qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        std::printf("rungs %d: Online after %d s %.0f MB, Offline %.0f MB, difference %.0f MB\n", rungs, o.seconds,
                    last, offline, last - offline);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"cpu" || a == u"open" || a == u"dense" || a == u"memory")
            o.mode = a;
        else if (a == u"plant" && ++i) {
            o.mode = a;
            o.plantFile = next;
        }
        else if (a == u"--rungs" && ++i)
            for (const QString &n : next.split(u','))
                o.rungs.push_back(n.toInt());
        else if (a == u"--runs" && ++i)
            o.runs = std::max(1, next.toInt());
        else if (a == u"--seconds" && ++i)
            o.seconds = std::max(1, next.toInt());
        else if (a == u"--warmup" && ++i)
            o.warmup = std::max(0, next.toInt());
        else if (a == u"--program" && ++i)
            o.program = next;
        else {
            std::printf("usage: bench_onlinerun [cpu|open|dense|memory|plant FILE] [--rungs 100[,300...]] [--runs 5] [--seconds 20] "
                        "[--warmup 5] [--program path]\n");
            return 2;
        }
    }
    if (o.rungs.empty())
        o.rungs = o.mode == u"memory" ? std::vector<int>{300, 1000, 3000} : std::vector<int>{100};
    if (o.mode == u"memory" && !args.contains(QStringLiteral("--seconds")))
        o.seconds = 120;
    std::printf("varnholt Online (%s), display %s\n", qPrintable(o.mode),
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                : qEnvironmentVariableIsSet("DISPLAY")       ? "the X server"
                                                             : "offscreen");
    if (o.mode == u"open" || o.mode == u"dense")
        return measureOpen(o);
    if (o.mode == u"plant")
        return writePlant(o.plantFile);
    return o.mode == u"memory" ? measureMemory(o) : measureCpu(o);
}
