// The worlds as a student runs them: each built world program in a process
// of its own (fresh data and runtime folders, words of its own), selected
// through its bit in VarnholtZZ as the simulator selects it, shown on the
// display it is given. This benchmark only watches from outside: the CPU
// time of the world (user + system time of all its threads, from /proc,
// the drawing's included) per second of running, over --seconds after
// --warmup seconds, one fresh program per run, the median of --runs runs,
// each with the load average of the machine.
//
// Two scenes a world:
//   still   every output word 0: only what the world moves on its own moves
//           (the elevator's passengers);
//   moving  the outputs that keep its machines going: the compressors'
//           motors, the bottle conveyor, the door opening and closing in
//           turn (a command every 8 s; the car drives in once it is open),
//           the tank's mixer and both valves with a flow of 10 each (the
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

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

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
    // Not 0: the output word that takes turns with movingO2 every turnMs,
    // for a machine that stops at the end of its travel.
    std::uint32_t turnO2 = 0;
    int turnMs = 0;
};

// Door: open command; Bottle: the bottle conveyor; tankheat: the mixer and
// both valves; the compressors: their motors.
constexpr WorldRun kWorlds[] = {
    {"Elevator", 0x200, 0},
    {"Door", 0x10, 1u << 0, 0, 1u << 1, 8000},
    {"compressorpair", 0x8, 0b11},
    {"pressureloop", 0x2000, 1},
    {"Bottle", 0x400, 1u << 0},
    {"tankheat", 0x1000, 0b111, 10},
};

struct Options {
    QStringList worlds;
    QStringList scenes{QStringLiteral("still"), QStringLiteral("moving")};
    int runs = 5;
    int seconds = 10;
    int warmup = 3;
    QSize size;
    QString folder = QStringLiteral(VARNHOLT_WORLDS_FOLDER);
};

// One world program, selected, its outputs set.
class RunningWorld {
public:
    RunningWorld(const Options &o, const WorldRun &world, std::uint32_t o2, float flows)
        : m_prefix("benchw" + std::to_string(::getpid()) + "x" + std::to_string(++s_count))
    {
        const QString runtime = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The words lie in the runtime folder: this process opens them there too.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        m_zz = SharedWord::open(m_prefix, shared::wordInfo(WordId::ZZ).name, 4);
        m_o2 = SharedWord::open(m_prefix, shared::wordInfo(WordId::O2).name, 4);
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
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args;
        if (o.size.isValid())
            args << QStringLiteral("-geometry") << QStringLiteral("%1x%2+0+0").arg(o.size.width()).arg(o.size.height());
        m_program.start(QDir(o.folder).filePath(QString::fromLatin1(world.program)), args);
        m_program.waitForStarted(30000);
    }
    ~RunningWorld()
    {
        m_zz.store32(0); // deselected: the world ends itself
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        for (const shared::WordInfo &info : shared::kWords)
            platform::ipc::removeWord(m_prefix, info.name);
    }

    qint64 pid() const { return m_program.processId(); }
    void setOutputs(std::uint32_t o2) { m_o2.store32(o2); }
    bool running() const { return m_program.state() == QProcess::Running; }
    QString said()
    {
        m_program.waitForReadyRead(0);
        return QString::fromLocal8Bit(m_program.readAll());
    }

private:
    static inline int s_count = 0;
    QTemporaryDir m_folder;
    std::string m_prefix;
    SharedWord m_zz, m_o2;
    std::vector<SharedWord> m_flows;
    QProcess m_program;
};

int measure(const Options &o)
{
    for (const WorldRun &world : kWorlds) {
        if (!o.worlds.isEmpty() && !o.worlds.contains(QString::fromLatin1(world.program), Qt::CaseInsensitive))
            continue;
        for (const QString &scene : o.scenes) {
            const bool moving = scene == QLatin1String("moving");
            const std::uint32_t o2 = moving ? world.movingO2 : 0;
            const float flows = moving ? world.movingFlows : 0;
            std::vector<double> percents;
            for (int run = 1; run <= o.runs; ++run) {
                const QString loadBefore = loadAverage();
                RunningWorld program(o, world, o2, flows);
                QElapsedTimer running;
                running.start();
                // Waits ms, giving the world its turns of outputs meanwhile.
                const auto wait = [&](qint64 ms) {
                    const qint64 until = running.elapsed() + ms;
                    while (running.elapsed() < until) {
                        const bool turns = moving && world.turnMs > 0;
                        const qint64 turnEnd = turns ? (running.elapsed() / world.turnMs + 1) * world.turnMs : until;
                        QThread::msleep(unsigned(std::max<qint64>(1, std::min(until, turnEnd) - running.elapsed())));
                        if (turns)
                            program.setOutputs((running.elapsed() / world.turnMs) % 2 ? world.turnO2 : o2);
                    }
                };
                wait(1000LL * o.warmup);
                const auto start = cpuSeconds(program.pid());
                QElapsedTimer wall;
                wall.start();
                wait(1000LL * o.seconds);
                const auto end = cpuSeconds(program.pid());
                const double elapsed = wall.elapsed() / 1000.0;
                if (!start || !end || !program.running()) {
                    std::printf("%s ended while measured; it said:\n%s\n", world.program, qPrintable(program.said()));
                    return 1;
                }
                const double percent = 100.0 * (*end - *start) / elapsed;
                percents.push_back(percent);
                std::printf("%s %s run %d: %.1f %% of one core over %.1f s (load before %s, after %s)\n",
                            world.program, qPrintable(scene), run, percent, elapsed, qPrintable(loadBefore),
                            qPrintable(loadAverage()));
                std::fflush(stdout);
            }
            std::printf("%s %s: median %.1f %% of one core, %d runs of %d s\n", world.program, qPrintable(scene),
                        median(percents), o.runs, o.seconds);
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
