#include "platform/ipc/requestchannel.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value)
        : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old.empty())
            ::unsetenv(m_name);
        else
            ::setenv(m_name, m_old.c_str(), 1);
    }

private:
    const char *m_name;
    std::string m_old;
};

QList<Request> requestsOf(const QSignalSpy &spy)
{
    QList<Request> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).value<Request>());
    return out;
}

TEST(RequestChannel, NamesArePerUserAndPerRun)
{
    const QString uid = QString::number(::geteuid());
    {
        ScopedEnv none("VARNHOLT_WORD_PREFIX", nullptr);
        EXPECT_EQ(requestChannelName("morvend2"), "morvend2-" + uid);
        EXPECT_EQ(requestChannelName("varnholt"), "varnholt-" + uid);
    }
    {
        ScopedEnv run("VARNHOLT_WORD_PREFIX", "test.42.");
        EXPECT_EQ(requestChannelName("morvend2"), "morvend2-" + uid + "-test.42.");
    }
    {
        // A prefix that is no plain name is not taken into a path.
        ScopedEnv bad("VARNHOLT_WORD_PREFIX", "../x");
        EXPECT_EQ(requestChannelName("morvend2"), "morvend2-" + uid);
    }
    QTemporaryDir runtime;
    for (const char *unsafe : {"", "..", "a/b", "../morvend2"})
        EXPECT_TRUE(requestChannelPath(unsafe, runtime.path()).isEmpty()) << unsafe;
}

TEST(RequestChannel, RequestsReachTheListenerInOrder)
{
    QTemporaryDir runtime;
    RequestListener listener;
    ASSERT_TRUE(listener.listen("morvend2", runtime.path()).ok);
    QSignalSpy spy(&listener, &RequestListener::requested);

    ASSERT_TRUE(sendRequest("morvend2", Request::Raise, runtime.path()).ok);
    ASSERT_TRUE(sendRequest("morvend2", Request::Close, runtime.path()).ok);
    ASSERT_TRUE(testsupport::waitUntil([&] { return spy.size() == 2; }));
    EXPECT_EQ(requestsOf(spy), (QList<Request>{Request::Raise, Request::Close}));

    // Another program's channel is another socket.
    EXPECT_FALSE(sendRequest("quiz07", Request::Raise, runtime.path(), 200).ok);
}

TEST(RequestChannel, TheSocketIsForThisUserOnly)
{
    QTemporaryDir runtime;
    RequestListener listener;
    ASSERT_TRUE(listener.listen("morvend2", runtime.path()).ok);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(requestChannelPath("morvend2", runtime.path())).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
}

TEST(RequestChannel, NobodyListeningIsAFailedRequest)
{
    QTemporaryDir runtime;
    const ChannelResult sent = sendRequest("varnholt", Request::Raise, runtime.path(), 200);
    EXPECT_FALSE(sent.ok);
    EXPECT_FALSE(sent.error.isEmpty());
}

TEST(RequestChannel, ASocketLeftByAnEndedInstanceIsReplaced)
{
    QTemporaryDir runtime;
    const QByteArray path = QFile::encodeName(requestChannelPath("morvend2", runtime.path()));
    // Bound and closed without removal, as a crashed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_FALSE(sendRequest("morvend2", Request::Raise, runtime.path(), 200).ok);

    RequestListener listener;
    const ChannelResult listening = listener.listen("morvend2", runtime.path());
    ASSERT_TRUE(listening.ok) << listening.error.toStdString();
    QSignalSpy spy(&listener, &RequestListener::requested);
    ASSERT_TRUE(sendRequest("morvend2", Request::Raise, runtime.path()).ok);
    EXPECT_TRUE(testsupport::waitUntil([&] { return spy.size() == 1; }));
}

TEST(RequestChannel, ALiveListenerKeepsItsChannel)
{
    QTemporaryDir runtime;
    RequestListener first;
    ASSERT_TRUE(first.listen("morvend2", runtime.path()).ok);
    RequestListener second;
    const ChannelResult refused = second.listen("morvend2", runtime.path());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(second.isListening());

    QSignalSpy spy(&first, &RequestListener::requested);
    ASSERT_TRUE(sendRequest("morvend2", Request::Raise, runtime.path()).ok);
    EXPECT_TRUE(testsupport::waitUntil([&] { return spy.size() == 1; }));
}

TEST(RequestChannel, OnlyWholeKnownLinesAreRequests)
{
    QTemporaryDir runtime;
    RequestListener listener;
    ASSERT_TRUE(listener.listen("morvend2", runtime.path()).ok);
    QSignalSpy spy(&listener, &RequestListener::requested);
    const QString path = requestChannelPath("morvend2", runtime.path());

    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case ignored[] = {
        {"unknown word", "quit\n"},
        {"case differs", "RAISE\n"},
        {"no line end", "raise"},
        {"request inside a longer line", QByteArray(100, 'x') + "raise\n"},
    };
    for (const Case &c : ignored) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(1000)) << c.name;
        socket.write(c.bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(1000)) << c.name;
        socket.disconnectFromServer();
        QTest::qWait(50);
    }
    // A request after them still arrives, alone.
    ASSERT_TRUE(sendRequest("morvend2", Request::Close, runtime.path()).ok);
    ASSERT_TRUE(testsupport::waitUntil([&] { return spy.size() >= 1; }));
    QTest::qWait(50);
    EXPECT_EQ(requestsOf(spy), QList<Request>{Request::Close});
}

} // namespace
} // namespace platform::ipc
