#pragma once
// The course browser over a WebEngine view: pages come from the course
// scheme (or the web server of the base), navigations pass the course's
// rules, and "morvend2:" links start a messenger through a seam.

#include "viewer/core/courselocation.h"
#include "viewer/core/messenger.h"
#include "viewer/core/coursebrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineProfile;

namespace morvend {

class CourseSchemeHandler;

// How the browser engine's pages reach the window: the software scene graph
// unless QT_QUICK_BACKEND names another.
struct BrowserDrawing {
    bool glProbeTurnedOff = false; // QT_XCB_GL_INTEGRATION set for the application object
};
// Call once at the start of main(), before the application object is made,
// and applicationMade() right after it is.
[[nodiscard]] BrowserDrawing chooseBrowserDrawing();
void applicationMade(const BrowserDrawing &drawing);

class CoursePage : public QWebEnginePage {
    Q_OBJECT
public:
    using MessengerStarter = std::function<void(const QStringList &arguments)>;

    CoursePage(QWebEngineProfile *profile, CourseLocation course, MessengerStarter startMessenger,
               const CourseBrowser &browser, QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    CourseLocation m_course;
    MessengerStarter m_startMessenger;
    const CourseBrowser &m_browser;
};

class WebCourseBrowser : public CourseBrowser {
    Q_OBJECT
public:
    // courseFolder: the folder the "course" scheme serves. startMessenger
    // runs a messenger with the arguments a course link asks for.
    WebCourseBrowser(CourseLocation course, const QString &courseFolder,
                     CoursePage::MessengerStarter startMessenger, QObject *parent = nullptr);
    ~WebCourseBrowser() override;

    QWebEngineView *view() const { return m_view; }

    void navigate(const QString &location) override;
    void back() override;
    QString location() const override;
    void readLinks(LinksReady done) override;
    void setLink(int index, const QString &address) override;

private:
    QWebEngineProfile *m_profile;
    CourseSchemeHandler *m_scheme;
    QPointer<QWebEngineView> m_view;
    QString m_lastCompleted; // owned by the window it is placed in, or by this browser until then
};

} // namespace morvend
