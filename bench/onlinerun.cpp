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
//           the median of --runs runs. A run fails when the program ends,
//           is stopped, or its scan stops changing its output while
//           watched: a frozen program's CPU time is no figure;
//   open    opening the largest plant project the open takes: the most
//           rungs, each with its tags, whose save (measured here, as the
//           program reads and saves it) stays 2 % under the file size
//           cap (platform::xml::kMaxFileBytes), which the open's acceptance check lets through
//           (run here on the very file the program gets):
//           the program's peak resident memory (VmHWM, the whole process:
//           libraries, window, tag database, tables) once the open is done
//           and the scan runs, and the time from the program's start to
//           its first rung scanned, one fresh program per run, the median
//           of --runs runs;
//   start   the time from the program's start to its first rung scanned
//           (output point 0 of slot 2 set by rung 1 of the first pass), one
//           fresh program per run, for each --rungs (largest: the plant
//           open measures; plantN: the plant of N rungs, each with its tags,
//           plant4464 the 8 MB plant; firstkey takes it too), the median of
//           --runs runs; under an X server also how soon the window answers a key
//           all that time and --seconds Online after: every 250 ms a key
//           (Down, through xdotool) and at once a ping of the window
//           (_NET_WM_PING, answered in the order of the events, so after
//           the key); the time to the answer is the key's. Fails when the
//           program does not go Online or, under an X server, no key was
//           answered;
//   firstkey  under an X server: a key pressed the moment the window first
//           shows the running look (benchprocess::FirstOnlineKey: Alt+F, the
//           File menu's window mapped is its answer), for each --rungs
//           (10,000 by default), one fresh program per run, the median and
//           the longest of --runs runs. Fails when no X server draws the
//           window, the running look never shows, the key is not answered
//           within 10 s, or the program ends or is stopped (at once, not
//           when the wait for the look runs out);
//   dense   the same for the densest project the open takes
//           (benchplant::densestProjectXml: the plant of 100 rungs and
//           arrays to the bound of a project's tag data);
//   plant FILE  writes the plant project open measures into FILE and ends
//           (for bench_screenpaint, which times the open's window on the screen);
//           with --rungs N the plant project of N rungs instead, with
//           --dense the project dense opens;
//   memory  resident memory of the program Online, every 10 s up to
//           --seconds, and the same project Offline: a second program that
//           runs Online for 3 s and is then sent Offline through the
//           courseware viewer's hand-over word (the name PLC0000, which
//           stops the scan and opens nothing), measured 10 s later.
//
// Every mode fails at once, before a program starts, when the open's
// acceptance check refuses the plant: a program showing the refusal would
// never scan a rung.
//
// Each figure comes with the load average of the machine. The display is
// the program's: offscreen unless QT_QPA_PLATFORM says otherwise (under
// xvfb-run, unset it to draw through the X server).
//
//   bench_onlinerun [cpu|open|memory|start|firstkey|dense|plant FILE] [--rungs 100[,300...]] [--runs 5] [--seconds 20] [--warmup 5]
//                   [--program path/to/varnholt]   (the built one by default)

#include "platform/ipc/sharedword.h"
#include "platform/xml/xmldocument.h"
#include "shared/words.h"
#include "bench/benchdb.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"

#include "firstonlinekey.h"
#include "plantproject.h"
#include "processmeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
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
    bool dense = false; // plant: the dense project instead
};

// One program Online on a project of `rungs` rungs.
class OnlineProgram {
public:
    OnlineProgram(const QString &path, int rungs) : OnlineProgram(path, startProject(rungs)) {}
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

    // The plant project of rungs rungs; past 3,000 (whose tags take 5.4 MB)
    // the rungs after the first 3,000 use the tags of an earlier rung of the
    // same kind, so that 10,000 rungs stay under the file size cap.
    static QByteArray startProject(int rungs)
    {
        constexpr int kTagSets = 3000; // a multiple of the mix's four kinds
        if (rungs <= kTagSets)
            return projectOf(rungs);
        return benchplant::plantProjectXml(kTagSets, {{"MainRoutine", rungs}}, [](int i) {
            return benchplant::runningRung(i < kTagSets ? i : 4 + (i - 4) % (kTagSets - 4));
        });
    }
    static QByteArray projectOf(int rungs)
    {
        return benchplant::plantProjectXml(rungs, {{"MainRoutine", rungs}}, benchplant::runningRung);
    }
    // The plant project of the most rungs (each with its tags) the open
    // takes and a save of it writes again within the file size cap, with a
    // margin of kSaveMargin for the values a run leaves (an accumulator's
    // digits): what a save writes is measured, a plant of 1,000 and one of
    // 2,000 rungs read and saved here as the program reads and saves them,
    // and the plant it gives is read and saved again to prove it, and
    // passed through the open's own acceptance check. Empty, with why, when
    // no plant passes.
    static QByteArray largestOpened(int &rungsOut, QString &why)
    {
        const std::optional<qint64> small = savedBytes(1000, why);
        const std::optional<qint64> large = small ? savedBytes(2000, why) : std::nullopt;
        if (!large)
            return {};
        const double perRung = double(*large - *small) / 1000;
        const int rungs = int(1000 + (double(kCap) * (1 - kSaveMargin) - double(*small)) / perRung);
        if (perRung <= 0 || rungs < 1) {
            why = QStringLiteral("the saves of 1,000 and 2,000 rungs took %1 and %2 bytes: no rung count follows").arg(*small).arg(*large);
            return {};
        }
        const std::optional<qint64> saved = savedBytes(rungs, why);
        if (!saved)
            return {};
        if (*saved > kCap) {
            why = QStringLiteral("the plant of %1 rungs saves as %2 bytes, past the %3 the open takes").arg(rungs).arg(*saved).arg(kCap);
            return {};
        }
        const QByteArray plant = projectOf(rungs);
        if (const std::optional<QString> no = openRefusal(plant)) {
            why = QStringLiteral("the open refuses the plant of %1 rungs: %2").arg(rungs).arg(*no);
            return {};
        }
        std::printf("the plant of %d rungs, %lld bytes, saves as %lld bytes (%.1f %% under the %lld the open takes)\n",
                    rungs, static_cast<long long>(plant.size()), static_cast<long long>(*saved),
                    100.0 * double(kCap - *saved) / double(kCap), static_cast<long long>(kCap));
        rungsOut = rungs;
        return plant;
    }
    static constexpr double kSaveMargin = 0.02;

    // What a save writes of the plant of rungs rungs: the plant read as
    // File > Open reads it and written as the save writes it; nullopt, with
    // why, when it cannot be (a save past the cap names what it would take).
    static std::optional<qint64> savedBytes(int rungs, QString &why)
    {
        varnholt::bench::BenchSimulator project;
        if (!project.error.isEmpty()) {
            why = project.error;
            return std::nullopt;
        }
        const QString path = project.dir.filePath(QStringLiteral("Plant.V5X"));
        const QString saved = project.dir.filePath(QStringLiteral("Saved.V5X"));
        const QByteArray bytes = projectOf(rungs);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            why = QStringLiteral("the plant could not be written (%1)").arg(file.errorString());
            return std::nullopt;
        }
        file.close();
        varnholt::ProjectReadServices services(project.sim);
        if (const varnholt::ReadStatus read = varnholt::ReadProjectSections(services.context(), path); !read) {
            why = QStringLiteral("the plant of %1 rungs could not be read: %2").arg(rungs).arg(read.error);
            return std::nullopt;
        }
        project.sim.ProjectName = QStringLiteral("Plant");
        if (const varnholt::WriteStatus status = varnholt::WriteProjectXML(project.sim, saved); !status) {
            const QRegularExpressionMatch past =
                QRegularExpression(QStringLiteral("would take ([0-9]+) bytes")).match(status.error);
            if (past.hasMatch())
                return past.captured(1).toLongLong();
            why = QStringLiteral("the plant of %1 rungs could not be saved: %2").arg(rungs).arg(status.error.left(300));
            return std::nullopt;
        }
        return QFile(saved).size();
    }
    static constexpr qint64 kCap = platform::xml::kMaxFileBytes; // the program's project file size cap

    // Why the program's open refuses bytes as its project file (its own
    // acceptance check, run here on the same bytes); nothing when it takes it.
    static std::optional<QString> openRefusal(const QByteArray &bytes)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Plant.V5X"));
        QFile file(path);
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QStringLiteral("the plant could not be written to check it (%1)").arg(file.errorString());
        file.close();
        varnholt::ProjectComponentReaders readers;
        const varnholt::ReadStatus checked = varnholt::CheckProjectFile(path, readers);
        if (checked)
            return std::nullopt;
        return checked.error;
    }

    qint64 pid() const { return m_program.processId(); }
    bool running()
    {
        m_program.waitForFinished(0);
        return m_program.state() == QProcess::Running;
    }

    // True once rung 1 of the first pass has set output point 0 of slot 2:
    // the first rung scanned.
    bool waitUntilFirstScan(int ms)
    {
        const shared::WordInfo &info = shared::wordInfo(shared::WordId::O2);
        QElapsedTimer clock;
        clock.start();
        SharedWord word;
        while (clock.elapsed() < ms && m_program.state() == QProcess::Running) {
            if (!word.isMapped() || word.isFresh()) {
                word.close();
                word = SharedWord::open(m_prefix, info.name, info.size);
            } else if (word.load32() & 1u) {
                return true;
            }
            // Also hears of the program's end (no event loop runs here).
            m_program.waitForFinished(5);
        }
        return false;
    }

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
            m_program.waitForFinished(20);
        }
        return false;
    }

    // Watches the program for ms: why it stopped counting as a program
    // scanning Online (it ended, was stopped, or its scan no longer changed
    // output point 0 of slot 2 for longer than allowedGapMs), or nothing.
    // longestGapMs, when given, receives the longest time between two
    // changes seen.
    std::optional<QString> watchScan(qint64 ms, qint64 allowedGapMs, qint64 *longestGapMs = nullptr)
    {
        const shared::WordInfo &info = shared::wordInfo(shared::WordId::O2);
        QElapsedTimer clock;
        clock.start();
        SharedWord word = SharedWord::open(m_prefix, info.name, info.size);
        std::optional<std::uint32_t> last;
        qint64 lastChange = 0, longest = 0;
        const auto gapFailure = [&](qint64 at) -> std::optional<QString> {
            if (at - lastChange <= allowedGapMs)
                return std::nullopt;
            return QStringLiteral("its scan stopped: output point 0 of slot 2 did not change for %1 s (from %2 s "
                                  "into the %3 s watched)")
                .arg((at - lastChange) / 1000.0, 0, 'f', 1)
                .arg(lastChange / 1000.0, 0, 'f', 1)
                .arg(ms / 1000.0, 0, 'f', 1);
        };
        for (;;) {
            const qint64 at = clock.elapsed();
            // Also reaps a program that ended (no event loop runs here).
            m_program.waitForFinished(0);
            if (m_program.state() != QProcess::Running)
                return QStringLiteral("it ended %1 s into the %2 s watched").arg(at / 1000.0, 0, 'f', 1).arg(ms / 1000.0, 0, 'f', 1);
            if (const std::optional<QString> why = notRunning(pid()))
                return QStringLiteral("%1 (%2 s into the %3 s watched)").arg(*why).arg(at / 1000.0, 0, 'f', 1).arg(ms / 1000.0, 0, 'f', 1);
            if (!word.isMapped() || word.isFresh()) {
                word.close();
                word = SharedWord::open(m_prefix, info.name, info.size);
            } else {
                const std::uint32_t now = word.load32() & 1u;
                if (last && *last != now) {
                    longest = std::max(longest, at - lastChange);
                    lastChange = at;
                }
                last = now;
            }
            if (const std::optional<QString> why = gapFailure(at))
                return why;
            if (at >= ms)
                break;
            QThread::msleep(20);
        }
        if (longestGapMs)
            *longestGapMs = longest;
        return std::nullopt;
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

// How soon the program's window answers a key, asked from another thread
// while the main one watches the scan: a key through xdotool, then a ping
// of the window, whose answer comes once the key before it was handled.
class KeyLatency {
public:
    explicit KeyLatency(qint64 pid) : m_pid(pid)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // The window answers to the root window's structure listeners.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_thread = std::thread([this] { run(); });
    }
    ~KeyLatency()
    {
        stop();
        xcb_disconnect(m_connection);
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool connected() const { return m_root != 0; }
    std::vector<double> latencies() const
    {
        std::lock_guard lock(m_mutex);
        return m_ms;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    // The program's shown window, once it has one.
    quint32 window() const { return programWindow(m_pid); }
    void run()
    {
        quint32 win = 0;
        quint32 serial = 0;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!win && !(win = window()))
                continue;
            QProcess key;
            key.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
            if (!key.waitForFinished(5000))
                continue;
            const auto sent = std::chrono::steady_clock::now();
            const quint32 firstSerial = serial + 1;
            const auto ping = [&] {
                xcb_client_message_event_t event{};
                event.response_type = XCB_CLIENT_MESSAGE;
                event.format = 32;
                event.window = win;
                event.type = m_protocols;
                event.data.data32[0] = m_ping;
                event.data.data32[1] = ++serial;
                event.data.data32[2] = win;
                xcb_send_event(m_connection, 0, win, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
                xcb_flush(m_connection);
            };
            ping();
            // Waits for an answer as long as it takes (the stop ends the
            // wait); a window that was replaced by another is asked again.
            bool answered = false;
            auto asked = sent;
            while (!answered && !m_stop) {
                if (std::chrono::steady_clock::now() - asked > std::chrono::seconds(2)) {
                    asked = std::chrono::steady_clock::now();
                    const quint32 now = window();
                    if (now && now != win) {
                        win = now;
                        ping();
                    }
                }
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                ::poll(&fd, 1, 20);
                while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection)) {
                    if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                        const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
                        answered = answered
                                || (m->type == m_protocols && m->data.data32[0] == m_ping
                                    && m->data.data32[1] >= firstSerial && m->data.data32[1] <= serial);
                    }
                    std::free(e);
                }
                if (xcb_connection_has_error(m_connection))
                    return;
            }
            // A ping still unanswered at the stop counts with the time it has waited.
            if (answered || m_stop) {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
                std::lock_guard lock(m_mutex);
                m_ms.push_back(ms);
            }
        }
    }

    qint64 m_pid;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<double> m_ms;
    std::thread m_thread;
};

// --rungs largest: the plant open measures, each rung with its tags.
constexpr int kLargest = -1;
// --rungs plantN: the plant of N rungs, each with its tags (plant4464 is the
// 8 MB plant), kept in the list as kPlantOf - N.
constexpr int kPlantOf = -2;
bool isPlantOf(int rungs) { return rungs <= kPlantOf; }
int plantRungs(int rungs) { return kPlantOf - rungs; }

// True, having said so, when the open refuses project (what names it).
bool refusedByTheOpen(const QByteArray &project, const QString &what)
{
    const std::optional<QString> why = OnlineProgram::openRefusal(project);
    if (why)
        std::printf("failed: the open refuses %s (%lld bytes), so no rung of it would be scanned: %s\n",
                    qPrintable(what), static_cast<long long>(project.size()), qPrintable(*why));
    return why.has_value();
}

// The plant open measures, or, having said why, nothing.
std::optional<QByteArray> largestPlant(int &rungs)
{
    QString why;
    const QByteArray project = OnlineProgram::largestOpened(rungs, why);
    if (project.isEmpty()) {
        std::printf("failed: %s\n", qPrintable(why));
        return std::nullopt;
    }
    // Checked again as it is, so that a plant the search left refused fails here.
    if (refusedByTheOpen(project, QStringLiteral("the plant of %1 rungs").arg(rungs)))
        return std::nullopt;
    return project;
}

int measureStart(const Options &o)
{
    const bool display = qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!display)
        std::printf("no X server for the program's window: the key answers are not measured\n");
    std::vector<double> medians;
    for (int rungs : o.rungs) {
        std::optional<QByteArray> largest;
        if (rungs == kLargest && !(largest = largestPlant(rungs)))
            return 1;
        if (isPlantOf(rungs)) {
            rungs = plantRungs(rungs);
            largest = OnlineProgram::projectOf(rungs);
            if (refusedByTheOpen(*largest, QStringLiteral("the project of %1 rungs").arg(rungs)))
                return 1;
        }
        const QByteArray project = largest ? *largest : OnlineProgram::startProject(rungs);
        if (!largest && refusedByTheOpen(project, QStringLiteral("the project of %1 rungs").arg(rungs)))
            return 1;
        std::vector<double> times;
        std::vector<double> cpus; // the program's CPU time by its first rung scanned
        std::vector<double> longest;
        for (int run = 1; run <= o.runs; ++run) {
            const QString loadBefore = loadAverage();
            QElapsedTimer clock;
            clock.start();
            OnlineProgram program(o.program, project);
            std::optional<KeyLatency> keys;
            if (display)
                keys.emplace(program.pid());
            if (!program.waitUntilFirstScan(600000)) {
                std::printf("rungs %d run %d: the program did not go Online; it said:\n%s\n", rungs, run,
                            qPrintable(program.said()));
                return 1;
            }
            const double seconds = clock.elapsed() / 1000.0;
            const std::optional<double> cpu = cpuSeconds(program.pid());
            times.push_back(seconds);
            if (cpu)
                cpus.push_back(*cpu);
            QString answers;
            if (keys) {
                // The window is asked on while the scan runs.
                QThread::sleep(unsigned(o.seconds));
                keys->stop();
                if (!program.running()) {
                    std::printf("rungs %d run %d: the program ended while measured\n", rungs, run);
                    return 1;
                }
                const std::vector<double> ms = keys->latencies();
                if (ms.empty()) {
                    std::printf("rungs %d run %d: no key was answered (%s)\n", rungs, run,
                                keys->connected() ? "the window was never found or never answered"
                                                  : "no connection to the X server");
                    return 1;
                }
                const double most = *std::max_element(ms.begin(), ms.end());
                longest.push_back(most);
                answers = QStringLiteral(", %1 keys answered: median %2 ms, longest %3 ms")
                              .arg(ms.size())
                              .arg(median(ms), 0, 'f', 1)
                              .arg(most, 0, 'f', 1);
            }
            std::printf("rungs %d run %d: first rung scanned %.2f s after the start, CPU %.2f s by then%s (load "
                        "before %s, after %s)\n",
                        rungs, run, seconds, cpu.value_or(0), qPrintable(answers), qPrintable(loadBefore),
                        qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        medians.push_back(median(times));
        std::printf("rungs %d: median %.2f s from the start to the first rung scanned, CPU %.2f s", rungs,
                    median(times), cpus.empty() ? 0.0 : median(cpus));
        if (!longest.empty())
            std::printf(", median of the longest key answers %.1f ms, longest of all %.1f ms", median(longest),
                        *std::max_element(longest.begin(), longest.end()));
        std::printf(", %d runs\n", o.runs);
        std::fflush(stdout);
    }
    for (std::size_t i = 1; i < medians.size(); ++i)
        if (o.rungs[i] > 0 && o.rungs[0] > 0)
            std::printf("rungs %d: %.2f s more than rungs %d\n", o.rungs[i], medians[i] - medians[0], o.rungs[0]);
    return 0;
}

int measureFirstKey(const Options &o)
{
    if (!qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        std::printf("firstkey needs the program's window on an X server: set DISPLAY, unset QT_QPA_PLATFORM\n");
        return 1;
    }
    for (int rungs : o.rungs) {
        const bool plant = isPlantOf(rungs);
        if (plant)
            rungs = plantRungs(rungs);
        const QByteArray project = plant ? OnlineProgram::projectOf(rungs) : OnlineProgram::startProject(rungs);
        if (refusedByTheOpen(project, QStringLiteral("the project of %1 rungs").arg(rungs)))
            return 1;
        std::vector<double> answers;
        for (int run = 1; run <= o.runs; ++run) {
            const QString loadBefore = loadAverage();
            OnlineProgram program(o.program, project);
            FirstOnlineKey watch;
            const FirstOnlineKey::Result key = watch.run(program.pid(), 600000, 10000);
            const QString failure =
                key.outcome == FirstOnlineKey::Outcome::NoServer ? QStringLiteral("no connection to the X server")
                : key.outcome == FirstOnlineKey::Outcome::NotRunning
                    ? QStringLiteral("the program stopped counting as running before its key was answered: %1")
                          .arg(key.notRunning)
                : key.outcome == FirstOnlineKey::Outcome::NoRunningLook
                    ? QStringLiteral("the window never showed the running look")
                : key.outcome == FirstOnlineKey::Outcome::NoAnswer ? QStringLiteral("the key was not answered within 10 s")
                : !program.running()                               ? QStringLiteral("the program ended")
                                                                   : QString();
            if (!failure.isEmpty()) {
                std::printf("rungs %d run %d: %s; the program said:\n%s\n", rungs, run, qPrintable(failure),
                            qPrintable(program.said()));
                return 1;
            }
            answers.push_back(key.answerMs);
            std::printf("rungs %d run %d: running look %.2f s after the start, the key pressed then answered in "
                        "%.1f ms (load before %s, after %s)\n",
                        rungs, run, key.seenAfterMs / 1000.0, key.answerMs, qPrintable(loadBefore),
                        qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        std::printf("rungs %d: a key at the first running look answered in a median %.1f ms, longest %.1f ms, %d runs\n",
                    rungs, median(answers), *std::max_element(answers.begin(), answers.end()), o.runs);
    }
    return 0;
}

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
            // A pass of the routine changes the output once (10 ms a rung):
            // the warm-up learns how long a pass takes here, and a scan
            // that then keeps the output still for three such passes (two
            // seconds at least) has stopped.
            qint64 pass = 0;
            if (const std::optional<QString> why = program.watchScan(1000LL * o.warmup, 600000, &pass)) {
                std::printf("rungs %d run %d fails while warming up: %s\n", rungs, run, qPrintable(*why));
                return 1;
            }
            const qint64 allowedGap = std::max<qint64>({2000, 3 * pass, 30LL * rungs});
            std::printf("rungs %d run %d: measuring %d s\n", rungs, run, o.seconds);
            std::fflush(stdout);
            const auto start = cpuSeconds(program.pid());
            QElapsedTimer wall;
            wall.start();
            const std::optional<QString> why = program.watchScan(1000LL * o.seconds, allowedGap);
            const auto end = cpuSeconds(program.pid());
            const double elapsed = wall.elapsed() / 1000.0;
            if (why || !start || !end) {
                std::printf("rungs %d run %d fails: %s; no figure counts\n", rungs, run,
                            why ? qPrintable(*why) : "its processor time cannot be read");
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


int writePlant(const QString &path, const std::vector<int> &sizes, bool dense)
{
    int rungs = sizes.empty() ? 0 : sizes.front();
    std::optional<QByteArray> largest;
    if (!dense && rungs <= 0 && !(largest = largestPlant(rungs)))
        return 1;
    const QByteArray project = dense     ? benchplant::densestProjectXml(100)
                             : largest ? *largest
                                       : OnlineProgram::startProject(rungs);
    if (!largest && refusedByTheOpen(project, QStringLiteral("the plant to write")))
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(project) != project.size()) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    if (dense)
        std::printf("densest project the open takes, %lld bytes, in %s\n", static_cast<long long>(project.size()),
                    qPrintable(path));
    else
        std::printf("plant project of %d rungs and %d tags, %lld bytes, in %s\n", rungs,
                    9 * (largest ? rungs : std::min(rungs, 3000)) + 1,
                    static_cast<long long>(project.size()), qPrintable(path));
    return 0;
}

int measureOpen(const Options &o)
{
    int rungs = 100;
    std::optional<QByteArray> largest;
    if (o.mode != u"dense" && !(largest = largestPlant(rungs)))
        return 1;
    const QByteArray project = largest ? *largest : benchplant::densestProjectXml(rungs);
    if (!largest && refusedByTheOpen(project, QStringLiteral("the densest project")))
        return 1;
    // Per rung: five BOOLs, three DINTs and a TIMER; one BOOL besides.
    std::printf("%s project of %d rungs and %d tags, %lld bytes\n", o.mode == u"dense" ? "densest" : "plant", rungs,
                9 * rungs + 1 + (o.mode == u"dense" ? 4 : 0), static_cast<long long>(project.size()));
    std::vector<double> peaks;
    std::vector<double> times;
    std::vector<double> cpus; // the program's CPU time by its first rung scanned
    for (int run = 1; run <= o.runs; ++run) {
        const QString loadBefore = loadAverage();
        QElapsedTimer clock;
        clock.start();
        OnlineProgram program(o.program, project);
        // What the student waits for: the first rung scanned. The peak is
        // read once the scan has run on (its output changed twice).
        if (!program.waitUntilFirstScan(300000)) {
            std::printf("the program did not go Online; it said:\n%s\n", qPrintable(program.said()));
            return 1;
        }
        const double seconds = clock.elapsed() / 1000.0;
        const std::optional<double> cpu = cpuSeconds(program.pid());
        if (cpu)
            cpus.push_back(*cpu);
        if (!program.waitUntilScanning(300000)) {
            std::printf("the program stopped scanning after its first rung; it said:\n%s\n", qPrintable(program.said()));
            return 1;
        }
        const double peak = statusMB(program.pid(), "VmHWM").value_or(0);
        peaks.push_back(peak);
        times.push_back(seconds);
        std::printf("open of %.2f MB run %d: peak %.0f MB resident, first rung scanned %.2f s after the start, "
                    "CPU %.2f s by then (load before %s, after %s)\n",
                    double(project.size()) / (1024 * 1024), run, peak, seconds, cpu.value_or(0),
                    qPrintable(loadBefore), qPrintable(loadAverage()));
        std::fflush(stdout);
    }
    std::printf("open of %.2f MB: median peak %.0f MB, median %.2f s to the first rung scanned, CPU %.2f s, %d runs\n",
                double(project.size()) / (1024 * 1024), median(peaks), median(times),
                cpus.empty() ? 0.0 : median(cpus), o.runs);
    return 0;
}

int measureMemory(const Options &o)
{
    for (int rungs : o.rungs) {
        double offline = 0;
        {
            OnlineProgram program(o.program, rungs);
            if (!program.waitUntilScanning(600000)) {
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
        if (!program.waitUntilScanning(600000)) {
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
        if (a == u"cpu" || a == u"open" || a == u"memory" || a == u"start" || a == u"dense" || a == u"firstkey")
            o.mode = a;
        else if (a == u"plant" && ++i) {
            o.mode = a;
            o.plantFile = next;
        }
        else if (a == u"--dense")
            o.dense = true;
        else if (a == u"--rungs" && ++i)
            for (const QString &n : next.split(u','))
                o.rungs.push_back(n == u"largest"         ? kLargest
                                  : n.startsWith(u"plant") ? kPlantOf - n.mid(5).toInt()
                                                           : n.toInt());
        else if (a == u"--runs" && ++i)
            o.runs = std::max(1, next.toInt());
        else if (a == u"--seconds" && ++i)
            o.seconds = std::max(1, next.toInt());
        else if (a == u"--warmup" && ++i)
            o.warmup = std::max(0, next.toInt());
        else if (a == u"--program" && ++i)
            o.program = next;
        else {
            std::printf("usage: bench_onlinerun [cpu|open|memory|start|firstkey|dense|plant FILE] [--rungs 100[,300...]] [--runs 5] [--seconds 20] "
                        "[--warmup 5] [--program path]\n");
            return 2;
        }
    }
    if (o.rungs.empty() && o.mode != u"plant")
        o.rungs = o.mode == u"memory"  ? std::vector<int>{300, 1000, 3000}
                : o.mode == u"start" ? std::vector<int>{100, 3000, 10000}
                : o.mode == u"firstkey" ? std::vector<int>{10000}
                                     : std::vector<int>{100};
    if (o.mode == u"memory" && !args.contains(QStringLiteral("--seconds")))
        o.seconds = 120;
    if (o.mode == u"start" && !args.contains(QStringLiteral("--seconds")))
        o.seconds = 3;
    std::printf("varnholt Online (%s), display %s\n", qPrintable(o.mode),
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                : qEnvironmentVariableIsSet("DISPLAY")       ? "the X server"
                                                             : "offscreen");
    if (o.mode == u"open" || o.mode == u"dense")
        return measureOpen(o);
    if (o.mode == u"plant")
        return writePlant(o.plantFile, o.rungs, o.dense);
    if (o.mode == u"start")
        return measureStart(o);
    if (o.mode == u"firstkey")
        return measureFirstKey(o);
    return o.mode == u"memory" ? measureMemory(o) : measureCpu(o);
}
