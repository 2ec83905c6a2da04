/*
 * Carries one-word requests between programs of the same user over a local socket: sendRequest
 * connects, writes one line and hangs up, while RequestListener accepts connections and emits
 * requested for the lines it knows. Both ends get the path from requestChannelPath, so they meet
 * only if program, folder and word prefix agree. The listener is driven by signals and needs a
 * running event loop; the sender blocks instead. Nothing is sent back, so a successful send does
 * not tell whether the request was acted on.
 */
#include "platform/ipc/requestchannel.h"

#include "platform/ipc/sharedword.h"
#include "platform/paths/paths.h"

#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace platform::ipc {

namespace {

// Longer lines are no request; they are dropped without being kept.
constexpr qint64 kMaxLine = 64;

// The newline is part of the request, as readLines waits for a complete line. A new Request value
// needs its own text here and in readLines, since anything but Raise is sent as "close".
QByteArray lineFor(Request request)
{
    return request == Request::Raise ? QByteArrayLiteral("raise\n") : QByteArrayLiteral("close\n");
}

} // namespace

QString requestChannelName(const QString &program)
{
    // For uid 1000, "viewer" becomes "viewer-1000", or "viewer-1000-test." when the run's prefix
    // is "test.".
    QString name = QStringLiteral("%1-%2").arg(program).arg(::geteuid());
    const std::string prefix = wordPrefixFromEnvironment();
    if (prefix != defaultWordPrefix())
        name += QLatin1Char('-') + QString::fromStdString(prefix);
    return name;
}

QString requestChannelPath(const QString &program, const QString &runtimeFolder)
{
    if (!paths::isSafeFileName(program))
        return {};
    const QString folder = runtimeFolder.isEmpty() ? paths::runtimeFolder(paths::Environment::fromProcess())
                                                   : runtimeFolder;
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + requestChannelName(program);
}

RequestListener::RequestListener(QObject *parent)
    : QObject(parent)
{
    // Must come before listen(), which applies the options as it creates the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &RequestListener::accept);
}

RequestListener::~RequestListener() = default;

ChannelResult RequestListener::listen(const QString &program, const QString &runtimeFolder)
{
    const QString path = requestChannelPath(program, runtimeFolder);
    if (path.isEmpty())
        return {false, QStringLiteral("No private folder for the request channel of %1").arg(program)};
    // Listening would replace a socket file that is already there, so look
    // first: someone answering there is another instance owning the channel.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        // A live instance sees this probe as a connection that closes without a line, which raises
        // no request.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(200))
            return {false, QStringLiteral("%1 already listens for requests").arg(program)};
        // Nobody answers: left behind by an instance that ended.
        QLocalServer::removeServer(path);
    }
    if (!m_server.listen(path))
        return {false, m_server.errorString()};
    return {true, {}};
}

void RequestListener::accept()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before readyRead was connected may not be signalled again.
        readLines(socket);
    }
}

// abort() can emit disconnected while this runs; deleteLater keeps socket valid until control is
// back in the event loop.
void RequestListener::readLines(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        // One byte more than kMaxLine leaves room for the newline: 64 characters and "\n" fit in
        // 65 bytes, while a line of 65 characters comes back without its end.
        const QByteArray raw = socket->readLine(kMaxLine + 1);
        if (!raw.endsWith('\n')) {
            // A line too long to be a request: its tail must not count as one.
            socket->abort();
            return;
        }
        // Trimming lets "raise\r\n" count too; letter case must match.
        const QByteArray line = raw.trimmed();
        if (line == "raise")
            emit requested(Request::Raise);
        else if (line == "close")
            emit requested(Request::Close);
    }
    // A line that never ends is no request: drop what piled up.
    if (socket->bytesAvailable() > kMaxLine)
        socket->abort();
}

ChannelResult sendRequest(const QString &program, Request request, const QString &runtimeFolder, int timeoutMs)
{
    const QString path = requestChannelPath(program, runtimeFolder);
    if (path.isEmpty())
        return {false, QStringLiteral("No private folder for the request channel of %1").arg(program)};
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return {false, socket.errorString()};
    socket.write(lineFor(request));
    // write() only queues the line, so it is pushed out here. timeoutMs applies to each wait, so a
    // call can block for about twice that.
    if (!socket.waitForBytesWritten(timeoutMs))
        return {false, socket.errorString()};
    socket.disconnectFromServer();
    return {true, {}};
}

} // namespace platform::ipc
