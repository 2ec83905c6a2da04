#include "viewer/ui/mainwindow.h"

#include "viewer/core/courselocation.h"
#include "viewer/core/userfolder.h"
#include "viewer/web/coursebrowser.h"

#include <QCloseEvent>
#include <QScreen>

namespace morvend {

MainWindow::MainWindow(CourseBrowser &browser, const CourseLocation &course, QWidget *view, QString userFolder,
                       bool commandLineGiven, std::function<void()> endMorvend, QWidget *parent)
    : QWidget(parent)
    , m_course(course)
    , m_view(view)
    , m_userFolder(std::move(userFolder))
    , m_commandLineGiven(commandLineGiven)
    , m_endMorvend(std::move(endMorvend))
{
    setWindowTitle(QStringLiteral("   Morvend"));
    if (m_view) {
        m_view->setParent(this);
        m_view->setGeometry(rect());
    }
    connect(&browser, &CourseBrowser::pageCompleted, this,
            [this](const QString &location, bool) { pageCompleted(location); });
}

void MainWindow::bringForward()
{
    // Before the first page the window stays hidden; it shows itself then.
    if (!isVisible())
        return;
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

void MainWindow::pageCompleted(const QString &location)
{
    // The first course page shows the window; pages outside the course do not.
    if (isVisible() || !m_course.isUnderBase(location))
        return;
    // The whole screen also where no window manager maximises windows.
    if (const QScreen *where = screen())
        setGeometry(where->availableGeometry());
    showMaximized();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_commandLineGiven || m_fromWithfile) {
        event->accept();
        m_endMorvend();
        return;
    }
    // A Yes has ended the viewer already; the close itself is always cancelled.
    event->ignore();
    if (askQuit(this, m_userFolder))
        m_endMorvend();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

} // namespace morvend
