// A stand-in simulator for the viewer's smoke tests: it opens the three
// words the viewer hands labs over with, answers raise requests on the
// simulator's channel, logs every lab name it is handed and writes a
// project path back as the simulator does; it ends on an end request, or
// after two minutes so that no test leaves it behind.

#include "platform/ipc/process.h"
#include "platform/ipc/requestchannel.h"
#include "platform/ipc/sharedword.h"
#include "viewer/core/words.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <array>

#include <unistd.h>

namespace {

constexpr std::size_t kNameBytes = 255;

void logLine(const QString &text)
{
    const QString path = qEnvironmentVariable("FAKE_VARNHOLT_LOG");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        (void)file.write((text + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::string prefix = platform::ipc::wordPrefixFromEnvironment();
    platform::ipc::SharedWord end = platform::ipc::SharedWord::open(prefix, "VarnholtEnd", 1);
    platform::ipc::SharedWord prev = platform::ipc::SharedWord::open(prefix, "VarnholtPrev", 1);
    platform::ipc::SharedWord name = platform::ipc::SharedWord::open(prefix, "VarnholtName", kNameBytes);
    if (!end.isMapped() || !prev.isMapped() || !name.isMapped()) {
        logLine(QStringLiteral("words not opened"));
        return 1;
    }
    // As the simulator does at its start: no end request is pending.
    end.store8(0);
    platform::ipc::RequestListener listener;
    if (const auto listening = listener.listen(QStringLiteral("varnholt")); !listening.ok)
        logLine(QStringLiteral("channel ") + listening.error);
    QObject::connect(&listener, &platform::ipc::RequestListener::requested, &app,
                     [](platform::ipc::Request request) {
                         if (request == platform::ipc::Request::Raise)
                             logLine(QStringLiteral("raise"));
                     });
    logLine(QStringLiteral("pid %1").arg(::getpid()));
    if (platform::ipc::takeStartShow() == platform::ipc::StartShow::Maximised)
        logLine(QStringLiteral("shown maximised"));

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (end.load8() == 1) {
            logLine(QStringLiteral("end"));
            QCoreApplication::exit(0);
            return;
        }
        if (prev.load8() != 1)
            return;
        prev.store8(0);
        std::array<unsigned char, kNameBytes> bytes{};
        (void)name.readBytes(bytes.data(), bytes.size());
        const QString lab = morvend::textOfUtf16(bytes.data(), bytes.size());
        logLine(QStringLiteral("lab ") + lab);
        if (lab.compare(QStringLiteral("PLC0000"), Qt::CaseInsensitive) == 0)
            return;
        // The path of the project it opened, padded with spaces to the word.
        QString path = QStringLiteral("/home/student/Brenmark/Varnholt/Ladders/") + lab + QStringLiteral(".V5X");
        path = path.leftJustified(int(kNameBytes), QLatin1Char(' '), true);
        QByteArray utf16(reinterpret_cast<const char *>(path.utf16()), qsizetype(path.size()) * 2);
        (void)name.writeBytes(utf16.constData(), kNameBytes);
    });
    poll.start(200);
    QTimer::singleShot(120000, &app, [] {
        logLine(QStringLiteral("timed out"));
        QCoreApplication::exit(2);
    });
    return app.exec();
}
