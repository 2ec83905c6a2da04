// A quiz's narration requests reach a real sound output: the built viewer
// plays into a PulseAudio null sink of the test's own, whose monitor the
// test records and measures. A narration stopped with "v0000" and asked for
// again must be heard again, every time.

#include "platform/ipc/sharedword.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

namespace {

constexpr int kRate = 8000;       // the recording: 8 kHz, mono, 16 bits
constexpr int kWindow = kRate / 20; // measured in 50 ms windows
constexpr double kHeard = 0.02;   // RMS of full scale above which a window holds sound

// A 16-bit mono PCM WAV file of a steady tone.
QByteArray toneWav(double seconds, double hertz)
{
    const int samples = int(seconds * kRate);
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(std::lround(9000 * std::sin(2 * M_PI * hertz * i / kRate))), pcm.data() + 2 * i);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

// The test's own sound server with one null sink, "rec", on a socket in
// the test's folder; its monitor recorded as it plays.
class SoundSink {
public:
    explicit SoundSink(const testsupport::TempFolder &folder)
        : m_socket(folder.filePath(QStringLiteral("pulse/native")))
    {
        QDir().mkpath(folder.filePath(QStringLiteral("pulse/home")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("pulse/home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("pulse")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("pulse/home")));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                        QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_socket),
                        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rec")});
    }
    ~SoundSink()
    {
        for (QProcess *p : {&m_recorder, &m_server}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QString server() const { return QStringLiteral("unix:") + m_socket; }
    QString serverLog() { return QString::fromLocal8Bit(m_server.readAll()); }

    // Waits for the server, then records the sink's monitor.
    bool startRecording()
    {
        if (!m_server.waitForStarted(testsupport::waitLeftMs()) || !testsupport::waitUntil([&] { return QFile::exists(m_socket); }))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server());
        m_recorder.setProcessEnvironment(env);
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=rec.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                          QStringLiteral("--latency-msec=20")});
        return m_recorder.waitForStarted(testsupport::waitLeftMs());
    }

    // The windows recorded since the last call: true for each that holds sound.
    QList<bool> newWindows()
    {
        m_pending += m_recorder.readAllStandardOutput();
        QList<bool> heard;
        while (m_pending.size() >= kWindow * 2) {
            double sum = 0;
            for (int i = 0; i < kWindow; ++i) {
                const double v = qFromLittleEndian<qint16>(m_pending.constData() + 2 * i) / 32768.0;
                sum += v * v;
            }
            heard << (std::sqrt(sum / kWindow) > kHeard);
            m_pending.remove(0, kWindow * 2);
        }
        return heard;
    }
    // Waits for `windows` windows in a row that hold sound (or, for heard
    // false, silence); true when they came.
    bool waitFor(bool heard, int windows)
    {
        int run = 0;
        return testsupport::waitUntil([&] {
            for (bool w : newWindows()) {
                run = w == heard ? run + 1 : 0;
                if (run >= windows)
                    return true;
            }
            return false;
        });
    }

private:
    QString m_socket;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_pending;
};

// The built viewer from a program folder of the test's own, with a course
// of one contents page and one narration.
class Viewer {
public:
    Viewer(const testsupport::TempFolder &folder, const std::string &wordPrefix, const QString &pulseServer)
        : m_trace(folder.filePath(QStringLiteral("trace.txt")))
    {
        const QString program = folder.filePath(QStringLiteral("program/morvend2"));
        QDir().mkpath(folder.filePath(QStringLiteral("program")));
        // A link, so the viewer finds its course beside it; a copy where the
        // folders lie on different file systems.
        if (::link(VIEWER_PROGRAM, program.toLocal8Bit().constData()) != 0)
            QFile::copy(QStringLiteral(VIEWER_PROGRAM), program);
        for (char letter = 'a'; letter <= 'g'; ++letter)
            folder.writeFile(QStringLiteral("program/course/plc%1.mv2").arg(QLatin1Char(letter)),
                             "<html><body><p>Contents</p></body></html>");
        folder.writeFile(QStringLiteral("program/course/c05/v0503.wav"), toneWav(4.0, 440));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("APPDATA"), folder.filePath(QStringLiteral("appdata")));
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(wordPrefix));
        env.insert(QStringLiteral("MORVEND2_TRACE"), m_trace);
        env.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0:detect_leaks=0"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, {});
    }
    ~Viewer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    bool started() { return m_process.waitForStarted(testsupport::waitLeftMs()); }
    QByteArray trace() const
    {
        QFile file(m_trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_trace;
    QProcess m_process;
};

// A sound code as a quiz writes it: 255 characters of UTF-16LE, the first 255 bytes.
void send(platform::ipc::SharedWord &wav, const QString &code)
{
    const QString text = code.leftJustified(255, QLatin1Char(' '));
    QByteArray bytes(255, '\0');
    for (int i = 0; i < 255; ++i)
        bytes[i] = char(i % 2 == 0 ? text.at(i / 2).unicode() & 0xff : text.at(i / 2).unicode() >> 8);
    wav.writeBytes(bytes.constData(), 255);
}

TEST(NarrationSound, EveryNarrationAfterAStopIsHeard)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) << "scripts/packages.txt installs it";
    testsupport::TempFolder folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", folder.path());
    testsupport::TestWordPrefix words;
    SoundSink sink(folder);
    ASSERT_TRUE(sink.startRecording()) << sink.serverLog().toStdString();
    Viewer viewer(folder, words.prefix(), sink.server());
    ASSERT_TRUE(viewer.started());
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewer.trace().contains("page "); })) << "the viewer showed no page";
    platform::ipc::SharedWord wav = platform::ipc::SharedWord::open(words.prefix(), "MV2wav", 255);
    ASSERT_TRUE(wav.isMapped());
    ASSERT_TRUE(sink.waitFor(false, 4)) << "the sink is silent before the first request";

    // A hint, Escape, the same hint again: as a student asks twice.
    for (int request = 1; request <= 5; ++request) {
        SCOPED_TRACE(request);
        send(wav, QStringLiteral("v0503"));
        ASSERT_TRUE(sink.waitFor(true, 4)) << "narration " << request << " was not heard:\n"
                                                 << viewer.trace().toStdString();
        send(wav, QStringLiteral("v0000"));
        ASSERT_TRUE(sink.waitFor(false, 6)) << "the stop was not heard";
    }
}

} // namespace
