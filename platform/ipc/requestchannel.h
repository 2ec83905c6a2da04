#pragma once
// The per-user request channel of a program: a local socket through which
// another program of the suite asks a running one to come forward or to
// close, in place of finding its window by title.
//
// The socket is named "<program>-<uid>" and lies in the per-user runtime
// folder, readable and writable by this user only, so no other user can
// reach a program or stand in its place. A run with its own word prefix
// (VARNHOLT_WORD_PREFIX, as tests set it) gets its own channels too, so a
// test never reaches the student's running programs.
//
// The wire format is one request per line: "raise" or "close". A program
// ignores any other line.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace platform::ipc {

enum class Request { Raise, Close };

// "<program>-<uid>", followed by "-" + the run's word prefix when the run
// has one of its own (see wordPrefixFromEnvironment()).
QString requestChannelName(const QString &program);
// The socket's path: runtimeFolder (empty: the per-user runtime folder) +
// "/" + the channel name. Empty when the program name is not a plain file
// name or there is no safe runtime folder.
QString requestChannelPath(const QString &program, const QString &runtimeFolder = {});

struct [[nodiscard]] ChannelResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// Listens on a program's channel for the life of the object and reports
// every well-formed request. A socket left behind by an instance that
// ended without removing it is replaced; a live one is left alone.
class RequestListener : public QObject {
    Q_OBJECT
public:
    explicit RequestListener(QObject *parent = nullptr);
    ~RequestListener() override;

    ChannelResult listen(const QString &program, const QString &runtimeFolder = {});
    bool isListening() const { return m_server.isListening(); }

signals:
    void requested(platform::ipc::Request request);

private:
    void accept();
    void readLines(class QLocalSocket *socket);

    QLocalServer m_server;
};

// Sends one request to a program's channel. Fails when nobody listens
// there within timeoutMs (the program does not run) or the write fails.
ChannelResult sendRequest(const QString &program, Request request, const QString &runtimeFolder = {},
                          int timeoutMs = 1000);

} // namespace platform::ipc
