// What the student sees: the time from an action to the screen showing its
// result, read off the screen itself by grabbing the X root window over and
// over, not from a program's own trace.
//
//   bench_screenpaint [--runs N] [--quiet S] [--timeout S] [--then CMD]...
//                     [--settle-region X,Y,W,H] [--verbose] [--save FOLDER] -- PROGRAM ARGS...
//
// Each run starts PROGRAM with a fresh data folder and runtime folder of its
// own (XDG_DATA_HOME, XDG_RUNTIME_DIR, APPDATA unset, a shared-word prefix of
// its own) and grabs the screen until it has not changed for S seconds
// (default 2): "painted" is the moment the last of those changes reached the
// screen, the first grab that shows the settled picture. Each --then command
// (run through /bin/sh in the run's environment, e.g. "xdotool key Next" or
// a second start of the program with arguments) is then run in turn and
// timed the same way from the moment it is started. Every process the run
// started (the program and whatever it started, which this tool adopts as
// their reaper) is ended by its process id at the run's end.
//
// It prints, per run and as medians: when the program's trace file
// (MORVEND2_TRACE) first grew, the first change of the screen, the first
// change that left it less than half black ("drawn": a window mapped black
// and then painted, whose later steps go on changing it), the painted
// moment, the CPU time the program had used by then, and the load.
// --settle-region ignores changes outside the rectangle when deciding what
// settled (a clock in a corner, a world whose machines move). --verbose
// lists every change of the start with its share of white and black pixels;
// --save writes each settled picture into FOLDER, to compare two builds.
// A run fails, and no figure counts, when the program does not show the
// file its command line names (an argument with a file name extension): the
// file missing, or no window of the program whose title names it (a failed
// open shows its message, not the project). "Painted" is then the project
// shown: a picture counts as settled only when it was first grabbed after
// a window of the program named the file (its title is looked at before
// every grab until it does), so the still picture of a long open ("No
// project is open", "Reading ...") is not taken for the project's.

#include "bench/processmeasure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    int runs = 5;
    double quiet = 2.0;
    double timeout = 30.0;
    QStringList then;
    QRect region;
    bool verbose = false;
    QString save;
    QStringList program;
};

// The titles of a process's windows, read straight from the X server
// (fast enough to look before every grab): the windows whose _NET_WM_PID
// is the process's, found by a walk of the window tree, walked again while
// none of them has the title looked for.
class WindowTitles {
public:
    WindowTitles()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
    }
    ~WindowTitles() { xcb_disconnect(m_connection); }
    WindowTitles(const WindowTitles &) = delete;
    WindowTitles &operator=(const WindowTitles &) = delete;

    // Whether every one of names is in the title of a window of pid.
    bool nameAll(qint64 pid, const QStringList &names)
    {
        if (!m_root)
            return false;
        if (namedIn(m_windows, names))
            return true;
        m_windows.clear();
        collect(m_root, std::uint32_t(pid), 0);
        return namedIn(m_windows, names);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    // The windows below window (the desktop's frames hold the program's
    // own one level down) whose _NET_WM_PID is pid.
    void collect(xcb_window_t window, std::uint32_t pid, int depth)
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        for (int i = 0; i < count; ++i) {
            xcb_get_property_reply_t *p = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, children[i], m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            if (p && xcb_get_property_value_length(p) == 4 &&
                *static_cast<const std::uint32_t *>(xcb_get_property_value(p)) == pid)
                m_windows.push_back(children[i]);
            std::free(p);
            if (depth < 2)
                collect(children[i], pid, depth + 1);
        }
        std::free(tree);
    }
    QString title(xcb_window_t window)
    {
        for (const auto &[property, type] : {std::pair{m_nameAtom, m_utf8Atom}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
            xcb_get_property_reply_t *p = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1024), nullptr);
            QString text;
            if (p && xcb_get_property_value_length(p) > 0)
                text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(p)),
                                         xcb_get_property_value_length(p));
            std::free(p);
            if (!text.isEmpty())
                return text;
        }
        return {};
    }
    bool namedIn(const std::vector<xcb_window_t> &windows, const QStringList &names)
    {
        QStringList titles;
        for (xcb_window_t w : windows)
            titles << title(w);
        for (const QString &name : names)
            if (titles.filter(name).isEmpty())
                return false;
        return true;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0, m_nameAtom = 0, m_utf8Atom = 0;
    std::vector<xcb_window_t> m_windows;
};

// One watch of the screen from t0: when it first changed and when it settled.
struct Watch {
    std::optional<double> firstChange; // seconds from t0
    std::optional<double> painted;     // the settled picture's first grab
    std::optional<double> cpuAtPainted;
    std::optional<double> traced; // the program's trace file first grew
    std::optional<double> drawn;  // the first change that left the screen less than half black
    int grabs = 0;
    double meanGrabMs = 0;
    QImage settled;
    QStringList changes; // each change's time and the share of white and black pixels it shows
    bool named = true;      // a window of the program named the files (when some were to be named)
    int passedOver = 0;     // settled pictures left out as shown before the files were named
};

// The percent of white and of black pixels, from every fourth pixel of every fourth line.
std::pair<int, int> whiteAndBlack(const QImage &image)
{
    qint64 white = 0, black = 0;
    const qint64 n = qint64(image.width()) * image.height();
    for (int y = 0; y < image.height(); y += 4) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb c = line[x] & 0xffffff;
            white += c == 0xffffff;
            black += c == 0;
        }
    }
    const double sampled = double(n) / 16;
    return {qRound(white * 100 / sampled), qRound(black * 100 / sampled)};
}

// "0.412 s w93 b2": the time of a change and the percent of white and of black pixels.
QString describe(double at, const QImage &image)
{
    const auto [white, black] = whiteAndBlack(image);
    return QStringLiteral("%1 s w%2 b%3").arg(at, 0, 'f', 3).arg(white).arg(black);
}

// A settled screen kept for a look afterwards; one that cannot be written
// is said, and the timing goes on.
void savePicture(const QImage &picture, const QString &path)
{
    if (!picture.save(path))
        std::fprintf(stderr, "the picture %s could not be saved\n", qPrintable(path));
}

QImage grab(QScreen *screen)
{
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool same(const QImage &a, const QImage &b, const QRect &region)
{
    if (a.size() != b.size())
        return false;
    if (region.isNull())
        return std::memcmp(a.constBits(), b.constBits(), std::size_t(a.sizeInBytes())) == 0;
    const QRect r = region.intersected(a.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (std::memcmp(a.constScanLine(y) + r.left() * 4, b.constScanLine(y) + r.left() * 4,
                        std::size_t(r.width()) * 4) != 0)
            return false;
    return true;
}

// Grabs until the picture (within region) has stood still for quiet
// seconds. With named, a picture counts only when it was first grabbed
// after the last look at the titles that did not find it named (named()
// is asked before each grab until it says yes): one shown before the
// program named its file is passed over, and the watch goes on.
Watch watch(QScreen *screen, const QElapsedTimer &clock, double t0, const QImage &before, const Options &o,
            qint64 pid, const QString &tracePath, const std::function<bool()> &named = {})
{
    Watch w;
    const qint64 traceSize = QFileInfo(tracePath).size();
    QImage last = before;
    double lastChange = -1;
    std::optional<double> cpuAtChange;
    double grabTotal = 0;
    w.named = !named;
    double notNamedAt = -1; // the last look that found no window naming the files
    for (;;) {
        const double at = clock.nsecsElapsed() / 1e9;
        if (!w.named) {
            w.named = named();
            if (!w.named)
                notNamedAt = at - t0;
        }
        const QImage now = grab(screen);
        const double took = clock.nsecsElapsed() / 1e9 - at;
        grabTotal += took;
        ++w.grabs;
        if (!same(now, last, QRect()) && !w.firstChange)
            w.firstChange = at - t0;
        if (!same(now, last, o.region)) {
            lastChange = at - t0;
            if (!w.drawn && whiteAndBlack(now).second < 50)
                w.drawn = lastChange;
            if (o.verbose)
                w.changes << describe(lastChange, now);
            cpuAtChange = benchprocess::cpuSeconds(pid);
        }
        last = now;
        if (!w.traced && QFileInfo(tracePath).size() > traceSize)
            w.traced = at - t0;
        const double since = at - t0;
        if (lastChange >= 0 && since - lastChange >= o.quiet) {
            if (w.named && lastChange >= notNamedAt) {
                w.painted = lastChange;
                w.cpuAtPainted = cpuAtChange;
                w.settled = now;
                break;
            }
            if (lastChange < notNamedAt) {
                // Shown before the program named its file: not the project,
                // which a later change may show.
                ++w.passedOver;
                lastChange = -1;
            }
        }
        if (since > o.timeout)
            break;
        QCoreApplication::processEvents();
    }
    w.meanGrabMs = w.grabs ? grabTotal / w.grabs * 1000 : 0;
    return w;
}

// Ends every process this tool is the parent or the adopted reaper of.
void endChildren()
{
    QDir proc(QStringLiteral("/proc"));
    const QString self = QString::number(getpid());
    std::vector<pid_t> children;
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self.toLatin1())
            children.push_back(pid);
    }
    for (pid_t pid : children)
        kill(pid, SIGTERM);
    for (int i = 0; i < 50 && !children.empty(); ++i) {
        std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; });
        QThread::msleep(100);
    }
    for (pid_t pid : children) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Grandchildren adopted while their parents ended.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// The arguments of the program that name a file for it to open: not an
// option, and with a file name extension (Plant.V5X; the viewer's Lab08_1
// is a lab's name, not a file).
QStringList fileArguments(const QStringList &program)
{
    QStringList files;
    for (const QString &a : program.mid(1))
        if (!a.startsWith(u'-') && !QFileInfo(a).suffix().isEmpty())
            files << a;
    return files;
}

// The titles of the program's windows, as the X server has them.
QStringList windowTitles(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(5000))
        return {};
    QStringList titles;
    for (const QByteArray &id : search.readAllStandardOutput().split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QProcess name;
        name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::fromLatin1(id.trimmed())});
        if (name.waitForFinished(5000))
            titles << QString::fromLocal8Bit(name.readAllStandardOutput()).trimmed();
    }
    return titles;
}

// Why the program does not show the file it was asked to open, waiting up
// to timeout seconds for a window whose title names it (a long open shows
// its window before its title names the project), or nothing when it does.
// A failed open (the file missing, a file that is no project) never names
// it: what the screen then shows is the failure, and no figure counts.
std::optional<QString> fileNotShown(qint64 pid, const QStringList &files, double timeout)
{
    for (const QString &file : files)
        if (!QFileInfo::exists(file))
            return QStringLiteral("the file %1 does not exist").arg(file);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QStringList titles = windowTitles(pid);
        QStringList missing;
        for (const QString &file : files)
            if (titles.filter(QFileInfo(file).fileName()).isEmpty())
                missing << QFileInfo(file).fileName();
        if (missing.isEmpty())
            return std::nullopt;
        if (clock.elapsed() > timeout * 1000)
            return QStringLiteral("no window of the program names %1 (it did not open it; its windows: %2)")
                .arg(missing.join(QStringLiteral(", ")), titles.isEmpty() ? QStringLiteral("none") : titles.join(QStringLiteral(" | ")));
        QThread::msleep(200);
    }
}

std::optional<Options> parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == u"--runs")
            o.runs = next().toInt();
        else if (a == u"--quiet")
            o.quiet = next().toDouble();
        else if (a == u"--timeout")
            o.timeout = next().toDouble();
        else if (a == u"--save")
            o.save = next();
        else if (a == u"--verbose")
            o.verbose = true;
        else if (a == u"--then")
            o.then << next();
        else if (a == u"--settle-region") {
            const QStringList p = next().split(u',');
            if (p.size() != 4)
                return std::nullopt;
            o.region = QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
        } else if (a == u"--") {
            o.program = args.mid(i + 1);
            break;
        } else
            return std::nullopt;
    }
    if (o.program.isEmpty() || o.runs < 1)
        return std::nullopt;
    return o;
}

QString seconds(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 3) : QStringLiteral("-"); }

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parse(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: bench_screenpaint [--runs N] [--quiet S] [--timeout S] [--then CMD]... "
                             "[--settle-region X,Y,W,H] [--verbose] [--save FOLDER] -- PROGRAM ARGS...\n");
        return 2;
    }
    const Options &o = *options;
    QScreen *screen = app.primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "no screen to watch\n");
        return 1;
    }
    // Processes the program starts and leaves (a messenger's simulator) come to us.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Only for a program asked to open a file: its windows' titles say when it shows it.
    std::optional<WindowTitles> titles;
    if (!fileArguments(o.program).isEmpty())
        titles.emplace();
    std::printf("Times from the start of %s (and from each --then command) to the screen showing the settled "
                "picture, grabbed from the X root window; 'cpu' is the program's own CPU time by then.\n",
                qPrintable(o.program.join(u' ')));

    std::vector<double> painted, firstChange, drawn, cpu;
    std::vector<std::vector<double>> thenPainted(std::size_t(o.then.size()));
    double grabMs = 0;
    for (int run = 0; run < o.runs; ++run) {
        QTemporaryDir data, runtime;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("APPDATA"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QStringLiteral("paint%1x%2").arg(getpid()).arg(run));
        // The program's own trace, for comparison with what the screen showed.
        env.insert(QStringLiteral("MORVEND2_TRACE"), data.filePath(QStringLiteral("trace.txt")));

        const QImage before = grab(screen);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProgram(o.program.front());
        process.setArguments(o.program.mid(1));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start();
        if (!process.waitForStarted(10000)) {
            std::fprintf(stderr, "%s did not start\n", qPrintable(o.program.front()));
            return 1;
        }
        const QString tracePath = data.filePath(QStringLiteral("trace.txt"));
        const QStringList files = fileArguments(o.program);
        QStringList names;
        for (const QString &file : files)
            names << QFileInfo(file).fileName();
        const qint64 pid = process.processId();
        std::function<bool()> named;
        if (!names.isEmpty() && titles)
            named = [&titles, pid, &names] { return titles->nameAll(pid, names); };
        const Watch start = watch(screen, clock, 0, before, o, pid, tracePath, named);
        // The watch looked at the titles until its time ran out: once more
        // now, for the reason.
        std::optional<QString> why = fileNotShown(pid, files, start.named ? o.timeout : 0);
        if (!why && !start.painted && start.passedOver > 0)
            why = QStringLiteral("the screen settled only on pictures shown before a window of the program named %1 "
                                 "(%2 passed over), and on none after it within %3 s")
                      .arg(names.join(QStringLiteral(", ")))
                      .arg(start.passedOver)
                      .arg(o.timeout);
        if (why) {
            std::printf("run %d fails: %s; no figure counts\n", run + 1, qPrintable(*why));
            process.kill();
            process.waitForFinished(5000);
            endChildren();
            return 1;
        }
        grabMs = start.meanGrabMs;
        QString line = QStringLiteral("run %1: traced %2 s, first change %3 s, drawn %4 s, painted %5 s, cpu %6 s")
                           .arg(run + 1)
                           .arg(seconds(start.traced), seconds(start.firstChange), seconds(start.drawn),
                                seconds(start.painted), seconds(start.cpuAtPainted));
        if (start.painted) {
            painted.push_back(*start.painted);
            if (start.firstChange)
                firstChange.push_back(*start.firstChange);
            if (start.drawn)
                drawn.push_back(*start.drawn);
            if (start.cpuAtPainted)
                cpu.push_back(*start.cpuAtPainted);
        }
        QStringList thenChanges;
        for (int k = 0; k < o.then.size(); ++k) {
            const QImage shown = grab(screen);
            const double t0 = clock.nsecsElapsed() / 1e9;
            // In the run's own environment: a messenger must find the program it talks to.
            QProcess action;
            action.setProcessEnvironment(env);
            action.setProgram(QStringLiteral("/bin/sh"));
            action.setArguments({QStringLiteral("-c"), o.then[k]});
            action.setStandardOutputFile(QProcess::nullDevice());
            action.setStandardErrorFile(QProcess::nullDevice());
            if (!action.startDetached()) {
                std::fprintf(stderr, "the step \"%s\" could not be started\n", qPrintable(o.then[k]));
                process.kill();
                process.waitForFinished(5000);
                return 1;
            }
            const Watch step = watch(screen, clock, t0, shown, o, process.processId(), tracePath);
            if (o.verbose)
                thenChanges << QStringLiteral("then %1: %2").arg(k + 1).arg(step.changes.join(QStringLiteral(", ")));
            line += QStringLiteral(", then %1: %2 s (traced %3 s)").arg(k + 1).arg(seconds(step.painted), seconds(step.traced));
            if (!o.save.isEmpty() && !step.settled.isNull())
                savePicture(step.settled, QStringLiteral("%1/run%2-then%3.png").arg(o.save).arg(run + 1).arg(k + 1));
            if (step.painted)
                thenPainted[std::size_t(k)].push_back(*step.painted);
        }
        std::printf("%s, load %s\n", qPrintable(line), qPrintable(benchprocess::loadAverage()));
        if (!o.save.isEmpty() && !start.settled.isNull())
            savePicture(start.settled, QStringLiteral("%1/run%2-start.png").arg(o.save).arg(run + 1));
        if (o.verbose)
            std::printf("  changes of the start: %s\n", qPrintable(start.changes.join(QStringLiteral(", "))));
        for (const QString &changes : thenChanges)
            std::printf("  changes of %s\n", qPrintable(changes));
        std::fflush(stdout);
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
        endChildren();
        QThread::msleep(500);
    }
    std::printf("median over %zu runs: first change %.3f s, drawn %.3f s, painted %.3f s, cpu %.3f s\n",
                painted.size(), benchprocess::median(firstChange), benchprocess::median(drawn),
                benchprocess::median(painted), benchprocess::median(cpu));
    for (int k = 0; k < o.then.size(); ++k)
        std::printf("median of '%s': painted %.3f s after it started (%zu runs)\n", qPrintable(o.then[k]),
                    benchprocess::median(thenPainted[std::size_t(k)]), thenPainted[std::size_t(k)].size());
    std::printf("one grab took %.1f ms (the resolution of these times); load %s\n", grabMs,
                qPrintable(benchprocess::loadAverage()));
    return painted.size() == std::size_t(o.runs) ? 0 : 1;
}
