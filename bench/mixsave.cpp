// A lab's mix of tag data in the whole program, as a student takes it:
// the built varnholt opens the mix (benchplant::mixedDataProjectXml: the
// running plant of 100 rungs, REAL tags, DINT[10] tags with data, and DINT,
// REAL, TIMER and BOOL arrays without) from its command line and goes
// Online; Ctrl+S, pressed through the X server, saves it over its file;
// then a second program opens what was saved (every element now with its
// data) and goes Online. The figures are the peak resident memory of each
// program (VmHWM, the whole process: libraries, window, tag database,
// tables) once it runs Online, once the save has written its file, and of
// the second program Online, with the sizes of both files; the median of
// --runs runs, each with fresh programs, and the load.
//
// A run fails when a program ends, does not go Online, or shows a window
// of its own (a message) instead of saving, or when the save writes no file
// within --timeout seconds; the benchmark fails when a median peak passes
// --limit MB (256 by default, the memory a project is given).
//
// Needs an X server with a window manager (xvfb-run -a and openbox, or a
// DISPLAY): the key goes through xdotool.
//
//   bench_mixsave [--data 1048576[,524288...]] [--runs 3] [--limit 256] [--timeout 600]
//                 [--program path/to/varnholt] [--keep FOLDER]
//   bench_mixsave --write FILE [--data 1048576]   writes the mix into FILE and ends

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include "firstonlinekey.h"
#include "plantproject.h"
#include "processmeasure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    std::vector<long long> sizes;
    int runs = 3;
    double limitMB = 256;
    int timeoutS = 600;
    QString program = QStringLiteral(VARNHOLT_PROGRAM);
    QString keep;
    QString write;
};

QStringList windowsOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(5000))
        return {};
    QStringList out;
    for (const QByteArray &id : search.readAllStandardOutput().split('\n'))
        if (!id.trimmed().isEmpty())
            out << QString::fromLatin1(id.trimmed());
    return out;
}

QString windowName(const QString &id)
{
    QProcess name;
    name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
    name.waitForFinished(5000);
    return QString::fromUtf8(name.readAllStandardOutput()).trimmed();
}

// One varnholt on a project file of its own folder, with folders and
// shared words of its own.
class Program {
public:
    Program(const QString &path, const QString &project, const QString &folder)
        : m_prefix("mix" + std::to_string(::getpid()) + "x" + std::to_string(++s_count))
    {
        const QString runtime = folder + QStringLiteral("/run") + QString::number(s_count);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = folder + QStringLiteral("/home") + QString::number(s_count);
        for (const char *sub : {"/data", "/config", "/appdata"})
            QDir().mkpath(home + QLatin1String(sub));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("APPDATA"), home + QStringLiteral("/appdata"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(m_prefix));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(path, {project});
        m_process.waitForStarted(30000);
    }
    ~Program()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        for (const shared::WordInfo &info : shared::kWords)
            platform::ipc::removeWord(m_prefix, info.name);
    }

    qint64 pid() const { return m_process.processId(); }
    std::optional<QString> ended()
    {
        m_process.waitForFinished(0);
        if (m_process.state() != QProcess::Running)
            return QStringLiteral("the program ended");
        return notRunning(pid());
    }

    // Once rung 1 of a pass has set output point 0 of slot 2: it runs Online.
    std::optional<QString> waitUntilOnline(int seconds)
    {
        const shared::WordInfo &info = shared::wordInfo(shared::WordId::O2);
        QElapsedTimer clock;
        clock.start();
        SharedWord word;
        qint64 looked = -1000;
        while (clock.elapsed() < seconds * 1000LL) {
            if (const std::optional<QString> why = ended())
                return why;
            // A message (a refused file) is a second window of the program.
            if (clock.elapsed() - looked >= 1000) {
                looked = clock.elapsed();
                if (const QStringList shown = windowsOf(pid()); shown.size() > 1)
                    return QStringLiteral("it showed a window of its own (a message, \"%1\") before going Online")
                        .arg(windowName(shown.back()));
            }
            if (!word.isMapped() || word.isFresh()) {
                word.close();
                word = SharedWord::open(m_prefix, info.name, info.size);
            } else if (word.load32() & 1u) {
                return std::nullopt;
            }
            QThread::msleep(20);
        }
        return QStringLiteral("it did not go Online within %1 s").arg(seconds);
    }

    double peakMB() { return statusMB(pid(), "VmHWM").value_or(0); }

private:
    static inline int s_count = 0;
    std::string m_prefix;
    QProcess m_process;
};

bool xdotool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

struct RunFigures {
    double onlineMB = 0, savedMB = 0, reopenedMB = 0, saveSeconds = 0;
    qint64 fileBytes = 0, savedBytes = 0;
};

// Ctrl+S in the window of program, then the wait for the file to be
// replaced; the reason when it was not.
std::optional<QString> saveThroughTheWindow(Program &program, const QString &file, int timeoutS, double &seconds)
{
    const QStringList before = windowsOf(program.pid());
    if (before.isEmpty())
        return QStringLiteral("the program shows no window");
    const QFileInfo was(file);
    const QDateTime wasModified = was.lastModified();
    const qint64 wasSize = was.size();
    if (!xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), before.front()})
        || !xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")}))
        return QStringLiteral("xdotool could not press Ctrl+S in the window");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutS * 1000LL) {
        if (const std::optional<QString> why = program.ended())
            return *why + QStringLiteral(" during the save");
        const QFileInfo now(file);
        if (now.exists() && (now.lastModified() != wasModified || now.size() != wasSize)) {
            seconds = double(clock.elapsed()) / 1000;
            return std::nullopt;
        }
        const QStringList shown = windowsOf(program.pid());
        for (const QString &id : shown)
            if (!before.contains(id))
                return QStringLiteral("the program showed a window of its own instead of saving: \"%1\"").arg(windowName(id));
        QThread::msleep(100);
    }
    return QStringLiteral("the save wrote no file within %1 s").arg(timeoutS);
}

std::optional<QString> runOnce(const Options &o, long long dataBytes, RunFigures &f)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Mix.V5X"));
    {
        const QByteArray bytes = benchplant::mixedDataProjectXml(dataBytes);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QStringLiteral("the project file could not be written");
        f.fileBytes = bytes.size();
    }
    {
        Program program(o.program, file, folder.path());
        if (const std::optional<QString> why = program.waitUntilOnline(o.timeoutS))
            return QStringLiteral("the mix: ") + *why;
        // A moment Online: the scan's own memory is in the figure.
        QThread::msleep(1000);
        f.onlineMB = program.peakMB();
        if (const std::optional<QString> why = saveThroughTheWindow(program, file, o.timeoutS, f.saveSeconds))
            return QStringLiteral("the save: ") + *why;
        // The file is replaced once it is whole; the program ends its save after.
        QThread::msleep(1000);
        f.savedMB = program.peakMB();
        f.savedBytes = QFileInfo(file).size();
    }
    if (!o.keep.isEmpty()) {
        const QString kept = QDir(o.keep).filePath(QStringLiteral("Mix%1.V5X").arg(dataBytes));
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
    Program reopened(o.program, file, folder.path());
    if (const std::optional<QString> why = reopened.waitUntilOnline(o.timeoutS))
        return QStringLiteral("the saved mix: ") + *why;
    QThread::msleep(1000);
    f.reopenedMB = reopened.peakMB();
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments().mid(1);
    bool usage = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == u"--data" && ++i)
            for (const QString &n : next.split(u','))
                o.sizes.push_back(n.toLongLong());
        else if (args[i] == u"--runs" && ++i)
            o.runs = std::max(1, next.toInt());
        else if (args[i] == u"--limit" && ++i)
            o.limitMB = next.toDouble();
        else if (args[i] == u"--timeout" && ++i)
            o.timeoutS = std::max(1, next.toInt());
        else if (args[i] == u"--program" && ++i)
            o.program = next;
        else if (args[i] == u"--keep" && ++i)
            o.keep = next;
        else if (args[i] == u"--write" && ++i)
            o.write = next;
        else
            usage = true;
    }
    if (o.sizes.empty())
        o.sizes.push_back(1048576);
    if (usage || std::any_of(o.sizes.begin(), o.sizes.end(), [](long long n) { return n <= 0; })) {
        std::printf("usage: bench_mixsave [--data 1048576[,524288...]] [--runs 3] [--limit 256] [--timeout 600] "
                    "[--program path] [--keep FOLDER] | --write FILE [--data N]\n");
        return 2;
    }
    if (!o.write.isEmpty()) {
        const QByteArray bytes = benchplant::mixedDataProjectXml(o.sizes.front());
        QFile out(o.write);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::printf("cannot write %s\n", qPrintable(o.write));
            return 1;
        }
        std::printf("the mix of %lld bytes of tag data, %lld bytes, in %s\n", o.sizes.front(),
                    static_cast<long long>(bytes.size()), qPrintable(o.write));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("failed: no X server (DISPLAY is empty): Ctrl+S goes through one\n");
        return 1;
    }
    bool within = true;
    for (const long long size : o.sizes) {
        std::vector<double> online, saved, reopened, seconds;
        RunFigures f;
        for (int run = 1; run <= o.runs; ++run) {
            const QString loadBefore = loadAverage();
            f = {};
            if (const std::optional<QString> why = runOnce(o, size, f)) {
                std::printf("%lld bytes of tag data, run %d failed: %s\n", size, run, qPrintable(*why));
                return 1;
            }
            online.push_back(f.onlineMB);
            saved.push_back(f.savedMB);
            reopened.push_back(f.reopenedMB);
            seconds.push_back(f.saveSeconds);
            std::printf("%lld bytes of tag data, run %d: a file of %lld bytes peaks at %.0f MB Online and %.0f MB once "
                        "saved (%.1f s from Ctrl+S to the file); the saved file of %lld bytes peaks at %.0f MB Online "
                        "(load before %s, after %s)\n",
                        size, run, f.fileBytes, f.onlineMB, f.savedMB, f.saveSeconds, f.savedBytes, f.reopenedMB,
                        qPrintable(loadBefore), qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        const double peak = std::max(median(saved), median(reopened));
        within = within && peak <= o.limitMB;
        std::printf("%lld bytes of tag data: median peaks %.0f MB Online, %.0f MB after the save, %.0f MB the saved "
                    "file Online; save %.1f s; %d runs%s\n",
                    size, median(online), median(saved), median(reopened), median(seconds), o.runs,
                    peak <= o.limitMB ? "" : qPrintable(QStringLiteral(": over the %1 MB limit").arg(o.limitMB)));
        std::fflush(stdout);
    }
    return within ? 0 : 1;
}
