#include "viewer/web/webcoursebrowser.h"

#include "viewer/core/navigation.h"
#include "viewer/web/coursescheme.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace morvend {

BrowserDrawing chooseBrowserDrawing()
{
    // Course pages are still documents. Drawn by the software scene graph
    // (and so by the engine's software compositor), the first page reaches
    // the screen a tenth of a second after it has loaded; the OpenGL scene
    // graph, started on a machine without a graphics card, took four times
    // that and showed a black and then a white window meanwhile, and a page
    // turn took half as long again. A back end set in QT_QUICK_BACKEND is kept.
    BrowserDrawing drawing;
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return drawing;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Nothing of the viewer draws with OpenGL then, so the application
    // object need not load and probe the GL driver (a tenth of a second of
    // the start on a loaded machine).
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        drawing.glProbeTurnedOff = true;
    }
    return drawing;
}

void applicationMade(const BrowserDrawing &drawing)
{
    // The simulator, its worlds and the quizzes the viewer starts draw with
    // OpenGL: they get the environment the viewer was started with.
    if (drawing.glProbeTurnedOff)
        qunsetenv("QT_XCB_GL_INTEGRATION");
}

CoursePage::CoursePage(QWebEngineProfile *profile, CourseLocation course, MessengerStarter startMessenger,
                       const CourseBrowser &browser, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_course(std::move(course))
    , m_startMessenger(std::move(startMessenger))
    , m_browser(browser)
{
}

bool CoursePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return m_course.isUnderBase(url.toString()) || isWebPage(url);
    const NavigationDecision decision = decideNavigation(url, this->url(), m_course);
    if (decision.kind == NavigationDecision::Kind::StartMessenger && m_startMessenger)
        m_startMessenger(decision.messengerArguments);
    if (decision.kind != NavigationDecision::Kind::Allow)
        return false;
    // A video or narration link plays at once; the page on screen stays.
    const auto page = CourseLocation::pageName(url.toString());
    return !(page && m_browser.offerMediaLink(*page));
}

WebCourseBrowser::WebCourseBrowser(CourseLocation course, const QString &courseFolder,
                                   CoursePage::MessengerStarter startMessenger, QObject *parent)
    : CourseBrowser(parent)
    // An off-the-record profile of our own: nothing of the course is kept on disk.
    , m_profile(new QWebEngineProfile(this))
    , m_scheme(new CourseSchemeHandler(courseFolder, this))
    , m_view(new QWebEngineView)
{
    m_profile->installUrlSchemeHandler(kCourseScheme.toLatin1(), m_scheme);
    m_view->setPage(new CoursePage(m_profile, std::move(course), std::move(startMessenger), *this, m_view));
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A refused navigation ends as a failed load of the page still on
        // screen: no page completed.
        if (!ok && location() == m_lastCompleted)
            return;
        m_lastCompleted = location();
        emit pageCompleted(m_lastCompleted, ok);
    });
}

WebCourseBrowser::~WebCourseBrowser()
{
    // The page must go before the profile it was made with.
    if (m_view && !m_view->parent())
        delete m_view;
    else if (m_view)
        delete m_view->page();
}

void WebCourseBrowser::navigate(const QString &location) { m_view->setUrl(QUrl(location)); }

void WebCourseBrowser::back() { m_view->back(); }

QString WebCourseBrowser::location() const { return m_view->url().toString(); }

void WebCourseBrowser::readLinks(LinksReady done)
{
    QPointer<WebCourseBrowser> self(this);
    m_view->page()->runJavaScript(QStringLiteral("Array.from(document.links, a => a.href)"),
                                  [self, done = std::move(done)](const QVariant &result) {
                                      if (self)
                                          done(result.toStringList());
                                  });
}

void WebCourseBrowser::setLink(int index, const QString &address)
{
    const QString quoted = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{address}).toJson(QJsonDocument::Compact));
    m_view->page()->runJavaScript(
        QStringLiteral("(function(){var l=document.links[%1]; if(l) l.href=%2[0];})()").arg(index).arg(quoted));
}

} // namespace morvend
