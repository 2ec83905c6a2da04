#include "viewer/ui/mainwindow.h"

#include "viewer/core/userfolder.h"

#include <QCloseEvent>
#include <QScreen>

namespace morvend {

MainWindow::MainWindow(QWidget *view, QString userFolder, bool commandLineGiven, std::function<void()> endMorvend,
                       QWidget *parent)
    : QWidget(parent)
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

void MainWindow::showOnScreen()
{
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
