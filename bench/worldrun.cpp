// The worlds as a student runs them: each built world program in a process
// of its own (fresh data and runtime folders, words of its own), selected
// through its bit in VarnholtZZ as the simulator selects it, shown on the
// display it is given. The benchmark holds the words' owner mark the whole
// time, as the simulator does (a world whose words nobody holds ends at its
// next poll), and asks the world to tell each frame it shows
// (VARNHOLT_FRAME_REPORT). It measures from outside: the CPU time of the
// world (user + system time of all its threads, from /proc, the drawing's
// included) per second of running, and the frames shown per second (also
// leaving out the world's pauses of over kPauseMs without a frame), over
// --seconds after --warmup seconds, one fresh program per run, the median
// of --runs runs, each with the load average of the machine.
//
// A run counts only when the world lived through it and drew: it must have
// shown its first frame before the measured time, run to its end without
// being stopped (its state looked at every 100 ms at least, so a world
// stopped and continued on the way fails too), while its machines move (and, for the elevator, whose
// passengers always walk, in the still scene too) show a frame at least
// every kLongestGapMs, and at the end answer its words (deselected, end
// itself within 3 s). Else
// the benchmark says which world failed and why (with what the world said)
// and ends with 1.
//
// Two scenes a world:
//   still   every output word 0: only what the world moves on its own moves
//           (the elevator's passengers, the door's car);
//   moving  the outputs that keep its machines going: the compressors'
//           motors, the bottle conveyor, the door opening and closing in
//           turn (closed once its limit says open, opened once it says
//           closed; the car starts in each time it is open), the tank's mixer and both valves with a flow of 10 each (the
//           streams pour).
//
// Run under a virtual X display with software OpenGL:
//   xvfb-run -a -s "-screen 0 1600x1000x24" bench_worldrun
// The world window takes its start size from the screen (733 x 533 on
// 1600 x 1000); --size WxH gives the window that size instead (as the
// world's caption button toggles it to the full screen).
//
//   bench_worldrun [--worlds Door,Bottle,...] [--scenes still,moving] [--runs 5]
//                  [--seconds 10] [--warmup 3] [--size 1366x768]
//                  [--folder path/to/the/world/programs]   (the built ones by default)
//                  [--shots folder]   (the screen at the end of each run, through
//                                      ImageMagick's import: <world>-<scene>-<run>.png)

#include "platform/ipc/sharedword.h"
#include "platform/ipc/wordowner.h"
#include "shared/words.h"
#include "worlds/common/render/framereport.h"

#include "processmeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace benchprocess;

using platform::ipc::SharedWord;
using shared::WordId;

struct WorldRun {
    const char *program;
    std::uint32_t zzBit;
    std::uint32_t movingO2; // the output word that keeps its machines going
    float movingFlows = 0;  // the tank's blue and yellow flows (O8 channels 1 and 2)
    // For a machine that stops at the end of its travel: the outputs that
    // keep it going, from those now and its inputs (VarnholtI1), as the
    // student's program would turn it at each end.
    std::uint32_t (*turn)(std::uint32_t o2, std::uint32_t i1) = nullptr;
    // Something it shows moves with every output off too (the elevator's
    // passengers walk all the time): its still scene must show frames.
    bool movesAlone = false;
};

// The door: opened until its limit says fully open (I1 bit 3 clear), then
// closed until it says closed (I1 bit 4), and so on.
std::uint32_t turnDoor(std::uint32_t o2, std::uint32_t i1)
{
    constexpr std::uint32_t open = 1u << 0, close = 1u << 1;
    if (o2 == open && (i1 & (1u << 3)) == 0)
        return close;
    if (o2 == close && (i1 & (1u << 4)) != 0)
        return open;
    return o2;
}

// Door: open command; Bottle: the bottle conveyor; tankheat: the mixer and
// both valves; the compressors: their motors.
constexpr WorldRun kWorlds[] = {
    {"Elevator", 0x200, 0, 0, nullptr, true},
    {"Door", 0x10, 1u << 0, 0, &turnDoor},
    {"compressorpair", 0x8, 0b11},
    {"pressureloop", 0x2000, 1},
    {"Bottle", 0x400, 1u << 0},
    {"tankheat", 0x1000, 0b111, 10},
};

// While its machines move a world shows a frame at least this often: a
// longer gap is a world that stopped drawing, not a slow one.
constexpr qint64 kLongestGapMs = 2000;
// A longer time between two frames is a pause of the machines, not a slow frame.
constexpr qint64 kPauseMs = 500;

struct Options {
    QStringList worlds;
    QStringList scenes{QStringLiteral("still"), QStringLiteral("moving")};
    int runs = 5;
    int seconds = 10;
    int warmup = 3;
    QSize size;
    QString folder = QStringLiteral(VARNHOLT_WORLDS_FOLDER);
    QString shots;
};

// One world program, selected, its outputs set, its words held as the
// simulator holds them; the frames it tells of, with when they came.
class RunningWorld {
public:
    RunningWorld(const Options &o, const WorldRun &world, std::uint32_t o2, float flows)
        : m_prefix("benchw" + std::to_string(::getpid()) + "x" + std::to_string(++s_count))
    {
        m_clock.start();
        const QString runtime = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The words lie in the runtime folder: this process opens them there too.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        m_owner = platform::ipc::WordOwnerMark::hold(m_prefix);
        if (!m_owner.isHeld()) {
            m_failure = QStringLiteral("the words' owner mark cannot be held: %1").arg(m_owner.error());
            return;
        }
        m_zz = SharedWord::open(m_prefix, shared::wordInfo(WordId::ZZ).name, 4);
        m_o2 = SharedWord::open(m_prefix, shared::wordInfo(WordId::O2).name, 4);
        m_i1 = SharedWord::open(m_prefix, shared::wordInfo(WordId::I1).name, 4);
        m_zz.store32(world.zzBit);
        m_o2.store32(o2);
        for (WordId flow : {WordId::O8Ch1, WordId::O8Ch2}) {
            m_flows.push_back(SharedWord::open(m_prefix, shared::wordInfo(flow).name, 4));
            m_flows.back().store32(std::bit_cast<std::uint32_t>(flows));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(m_prefix));
        env.insert(QString::fromLatin1(worlds::kFrameReportVariable), QStringLiteral("1"));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args;
        if (o.size.isValid())
            args << QStringLiteral("-geometry") << QStringLiteral("%1x%2+0+0").arg(o.size.width()).arg(o.size.height());
        const QString path = QDir(o.folder).filePath(QString::fromLatin1(world.program));
        m_program.start(path, args);
        if (!m_program.waitForStarted(30000))
            m_failure = QStringLiteral("%1 does not start: %2").arg(path, m_program.errorString());
    }
    ~RunningWorld()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_zz.store32(0); // deselected: the world ends itself
            if (!m_program.waitForFinished(3000)) {
                m_program.terminate();
                if (!m_program.waitForFinished(5000)) {
                    m_program.kill();
                    m_program.waitForFinished(5000);
                }
            }
        }
        for (const shared::WordInfo &info : shared::kWords)
            platform::ipc::removeWord(m_prefix, info.name);
        m_owner.release();
        platform::ipc::removeWord(m_prefix, platform::ipc::kWordOwnerMark);
    }

    // Deselects the world as the simulator does when the student unticks
    // it: a world that answers its words ends itself at its next poll.
    // Why it did not within ms, or nothing.
    std::optional<QString> deselectAnswered(qint64 ms)
    {
        m_zz.store32(0);
        const qint64 asked = now();
        while (m_program.state() == QProcess::Running && now() - asked < ms) {
            m_program.waitForFinished(50);
            take();
        }
        if (m_program.state() == QProcess::Running)
            return QStringLiteral("it did not answer its words: deselected, it had not ended %1 s later")
                .arg(double(now() - asked) / 1000.0, 0, 'f', 1);
        return std::nullopt;
    }

    // Why the world could not be started; empty when it runs.
    const QString &failure() const { return m_failure; }
    qint64 pid() const { return m_program.processId(); }
    // Milliseconds since the world was started.
    qint64 now() const { return m_clock.elapsed(); }
    void setOutputs(std::uint32_t o2) { m_o2.store32(o2); }
    std::uint32_t inputs() const { return m_i1.load32(); }
    bool running() const { return m_program.state() == QProcess::Running; }
    // When the world was seen ended, ms after its start.
    qint64 endedAt() const { return m_endedAt < 0 ? now() : m_endedAt; }

    // Reads what the world writes until ms after its start, or until it
    // ends, looking at its state between reads (at least every 100 ms).
    void readUntil(qint64 ms)
    {
        while (m_program.state() == QProcess::Running) {
            m_state.look(pid(), now());
            const qint64 left = ms - now();
            if (left <= 0)
                break;
            m_program.waitForReadyRead(int(std::min<qint64>(left, 100)));
            take();
        }
        take();
        if (m_program.state() != QProcess::Running && m_endedAt < 0)
            m_endedAt = now();
    }

    // Whether the world was seen stopped while it was read.
    const StateWatch &state() const { return m_state; }

    // When each frame the world told of came, ms after its start.
    const std::vector<qint64> &frames() const { return m_frames; }
    // Frames shown from from to to (ms after the start).
    int framesBetween(qint64 from, qint64 to) const
    {
        return int(std::count_if(m_frames.begin(), m_frames.end(), [&](qint64 t) { return t >= from && t < to; }));
    }
    // Frames shown a second from from to to, leaving out the pauses of over
    // kPauseMs between two frames (where nothing the world shows moved, as a
    // bottle line between two index steps).
    double movingRate(qint64 from, qint64 to) const
    {
        qint64 last = -1, moving = 0;
        int frames = 0;
        for (qint64 t : m_frames) {
            if (t < from || t >= to)
                continue;
            if (last >= 0 && t - last <= kPauseMs) {
                moving += t - last;
                ++frames;
            }
            last = t;
        }
        return moving > 0 ? 1000.0 * frames / double(moving) : 0;
    }
    // The longest time from from to to without a frame, and where it began.
    std::pair<qint64, qint64> longestGap(qint64 from, qint64 to) const
    {
        qint64 last = from, gap = 0, gapStart = from;
        for (qint64 t : m_frames) {
            if (t < from || t >= to)
                continue;
            if (t - last > gap)
                gap = t - last, gapStart = last;
            last = t;
        }
        if (to - last > gap)
            gap = to - last, gapStart = last;
        return {gap, gapStart};
    }
    // What the world wrote besides its frames, and how it ended if it did.
    QString said() const
    {
        QString text = QString::fromLocal8Bit(m_said).trimmed();
        if (m_program.state() == QProcess::NotRunning)
            text += QStringLiteral("\n(it ended with %1 %2)")
                        .arg(m_program.exitStatus() == QProcess::CrashExit ? QStringLiteral("a crash, signal")
                                                                          : QStringLiteral("exit code"))
                        .arg(m_program.exitCode());
        return text.trimmed();
    }

private:
    void take()
    {
        m_pending += m_program.readAll();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (line.startsWith(worlds::kFrameShownLine))
                m_frames.push_back(now());
            else if (m_said.size() < 4000)
                m_said += line + '\n';
        }
    }

    static inline int s_count = 0;
    QElapsedTimer m_clock;
    QTemporaryDir m_folder;
    std::string m_prefix;
    platform::ipc::WordOwnerMark m_owner;
    SharedWord m_zz, m_o2, m_i1;
    std::vector<SharedWord> m_flows;
    QProcess m_program;
    QString m_failure;
    QByteArray m_pending, m_said;
    std::vector<qint64> m_frames;
    qint64 m_endedAt = -1;
    StateWatch m_state;
};

// Why a run of world does not count, or nothing when it does: measured
// from from to to (ms after its start), its machines moving or not.
std::optional<QString> runFailure(const RunningWorld &world, const char *program, qint64 from, qint64 to, bool moving)
{
    const auto s = [](qint64 ms) { return QString::number(ms / 1000.0, 'f', 1); };
    const QString name = QString::fromLatin1(program);
    if (!world.running())
        return QStringLiteral("%1 ended %2 s after its start, having shown %3 frames")
            .arg(name, s(world.endedAt()))
            .arg(world.frames().size());
    if (const std::optional<QString> why = benchprocess::notRunning(world.pid()))
        return QStringLiteral("%1: %2").arg(name, *why);
    // Watched all along: a world stopped for a while and continued runs at
    // the end, but its processor time and frames cover less than the time.
    if (const std::optional<QString> why =
            world.state().why([&s](qint64 ms) { return QStringLiteral("%1 s after its start").arg(s(ms)); }))
        return QStringLiteral("%1: %2").arg(name, *why);
    if (world.frames().empty() || world.frames().front() >= from)
        return QStringLiteral("%1 showed no frame in its first %2 s").arg(name, s(from));
    if (moving) {
        const auto [gap, gapStart] = world.longestGap(from, to);
        if (gap > kLongestGapMs)
            return QStringLiteral("%1 showed no frame for %2 s while what it shows moved (from %3 s after its start)")
                .arg(name, s(gap), s(gapStart));
    }
    return std::nullopt;
}

int measure(const Options &o)
{
    for (const WorldRun &world : kWorlds) {
        if (!o.worlds.isEmpty() && !o.worlds.contains(QString::fromLatin1(world.program), Qt::CaseInsensitive))
            continue;
        for (const QString &scene : o.scenes) {
            const bool moving = scene == QLatin1String("moving");
            const std::uint32_t o2 = moving ? world.movingO2 : 0;
            const float flows = moving ? world.movingFlows : 0;
            std::vector<double> percents, rates, movingRates;
            for (int run = 1; run <= o.runs; ++run) {
                const QString loadBefore = loadAverage();
                RunningWorld program(o, world, o2, flows);
                if (!program.failure().isEmpty()) {
                    std::printf("%s\n", qPrintable(program.failure()));
                    return 1;
                }
                // Waits until ms after the start, turning the world's machine
                // at the ends of its travel meanwhile (its inputs read every 20 ms).
                std::uint32_t outputs = o2;
                const auto waitUntil = [&](qint64 until) {
                    while (program.now() < until && program.running()) {
                        const bool turns = moving && world.turn;
                        program.readUntil(turns ? std::min(until, program.now() + 20) : until);
                        if (turns && outputs != world.turn(outputs, program.inputs()))
                            program.setOutputs(outputs = world.turn(outputs, program.inputs()));
                    }
                };
                waitUntil(1000LL * o.warmup);
                const qint64 from = program.now();
                const auto start = cpuSeconds(program.pid());
                waitUntil(from + 1000LL * o.seconds);
                const auto end = cpuSeconds(program.pid());
                const qint64 to = program.now();
                std::optional<QString> failure =
                    runFailure(program, world.program, from, to, moving || world.movesAlone);
                if (!failure && (!start || !end))
                    failure = QStringLiteral("the processor time of %1 cannot be read").arg(QString::fromLatin1(world.program));
                if (failure) {
                    std::printf("%s %s run %d fails: %s; it said:\n%s\n", world.program, qPrintable(scene), run,
                                qPrintable(*failure), qPrintable(program.said()));
                    return 1;
                }
                if (!o.shots.isEmpty()) {
                    const QString shot = QDir(o.shots).filePath(
                        QStringLiteral("%1-%2-%3.png").arg(QString::fromLatin1(world.program), scene).arg(run));
                    if (QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot}) != 0) {
                        std::printf("the screen could not be kept in %s (ImageMagick's import failed)\n", qPrintable(shot));
                        return 1;
                    }
                }
                // A world that lived through the window still answers its
                // words: deselected, it ends within the time of a few polls.
                if (const std::optional<QString> why = program.deselectAnswered(3000)) {
                    std::printf("%s %s run %d fails: %s; it said:\n%s\n", world.program, qPrintable(scene), run,
                                qPrintable(*why), qPrintable(program.said()));
                    return 1;
                }
                const double elapsed = double(to - from) / 1000.0;
                const double percent = 100.0 * (*end - *start) / elapsed;
                const double rate = program.framesBetween(from, to) / elapsed;
                const double movingRate = program.movingRate(from, to);
                percents.push_back(percent);
                rates.push_back(rate);
                movingRates.push_back(movingRate);
                std::printf("%s %s run %d: %.1f %% of one core, %.1f frames shown a second (%.1f while it moves) "
                            "over %.1f s (load before %s, after %s)\n",
                            world.program, qPrintable(scene), run, percent, rate, movingRate, elapsed,
                            qPrintable(loadBefore), qPrintable(loadAverage()));
                std::fflush(stdout);
            }
            std::printf("%s %s: median %.1f %% of one core, %.1f frames shown a second (%.1f while it moves), "
                        "%d runs of %d s\n",
                        world.program, qPrintable(scene), median(percents), median(rates), median(movingRates), o.runs,
                        o.seconds);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &key = args[i];
        const QString &value = args[i + 1];
        if (key == QLatin1String("--worlds"))
            o.worlds = value.split(u',', Qt::SkipEmptyParts);
        else if (key == QLatin1String("--scenes"))
            o.scenes = value.split(u',', Qt::SkipEmptyParts);
        else if (key == QLatin1String("--runs"))
            o.runs = std::max(1, value.toInt());
        else if (key == QLatin1String("--seconds"))
            o.seconds = std::max(1, value.toInt());
        else if (key == QLatin1String("--warmup"))
            o.warmup = std::max(0, value.toInt());
        else if (key == QLatin1String("--size"))
            o.size = QSize(value.section(u'x', 0, 0).toInt(), value.section(u'x', 1, 1).toInt());
        else if (key == QLatin1String("--folder"))
            o.folder = value;
        else if (key == QLatin1String("--shots"))
            o.shots = value;
        else {
            std::printf("unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("no X display: run under xvfb-run -a\n");
        return 2;
    }
    return measure(o);
}
