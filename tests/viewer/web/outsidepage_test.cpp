// A link on a course page to a web page outside the course shows that page
// as it is: no caption change, no button targets, no history record.

#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/tracemedia.h"
#include "viewer/web/webcoursebrowser.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace morvend {
namespace {

// A web server on the loopback address that answers every request with one page.
class OutsideServer {
public:
    OutsideServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray page = "<html><head><title>Valve maker</title></head><body>Data sheets</body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/sheets.html").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

TEST(OutsidePage, ALinkOutsideTheCourseShowsThePage)
{
    OutsideServer outside;
    testsupport::TempFolder course;
    testsupport::TempFolder user;
    course.writeFile("pl050203.mv2", ("<html><body><a id=\"out\" href=\"" + outside.url() + "\">Valve data sheets</a>"
                                      "</body></html>").toUtf8());
    const CourseLocation location;
    QList<QStringList> messengers;
    WebCourseBrowser browser(location, course.path(), [&](const QStringList &a) { messengers << a; });
    browser.view()->resize(800, 600);
    browser.view()->show();
    Trace trace;
    TraceMedia media(trace);
    TraceLists lists(trace);
    FileHistoryLog history(user.path() + "/");
    QString caption = "unset";
    PageDispatcher dispatcher(browser, media, lists, history,
                              MainView{[&](const QString &c) { caption = c; }, [] { return false; }, [] {}, {}},
                              location, [] { return 2; });
    QSignalSpy completed(&browser, &CourseBrowser::pageCompleted);
    QObject::connect(&browser, &CourseBrowser::pageCompleted, &dispatcher,
                     [&](const QString &at, bool) { dispatcher.pageCompleted(at); });

    browser.navigate(location.pageUrl("pl050203.mv2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return caption == "Morvend - Module 5"; }));
    completed.clear();

    // The student clicks the link.
    std::optional<QVariantList> place;
    browser.view()->page()->runJavaScript(
        "(function(){var r=document.getElementById('out').getBoundingClientRect();"
        "return [r.left + r.width/2, r.top + r.height/2];})()",
        [&](const QVariant &v) { place = v.toList(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return place.has_value(); }));
    ASSERT_EQ(place->size(), 2);
    QWidget *target = browser.view()->focusProxy() ? browser.view()->focusProxy() : browser.view();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(int(place->at(0).toDouble()), int(place->at(1).toDouble())));

    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); })) << "the outside page did not load";
    EXPECT_EQ(completed.last().at(0).toString(), outside.url());
    EXPECT_TRUE(completed.last().at(1).toBool());
    EXPECT_TRUE(testsupport::waitUntil([&] { return browser.view()->title() == "Valve maker"; }));
    QTest::qWait(300);
    EXPECT_EQ(caption, "Morvend - Module 5") << "an outside page leaves the caption";
    EXPECT_EQ(user.readFile("history.mv2"), "\"pl050203.mv2\"\r\n") << "and records nothing";
    EXPECT_TRUE(messengers.isEmpty());

    // Back returns to the course page.
    completed.clear();
    browser.back();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completed.isEmpty(); }));
    EXPECT_EQ(browser.location(), location.pageUrl("pl050203.mv2"));
}

} // namespace
} // namespace morvend
