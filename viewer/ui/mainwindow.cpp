/*
 * Holds the course page under a toolbar and lays the help picture or the video backdrop over it
 * when asked. Button clicks and previewed keys go to the object given to setCommands(), and do
 * nothing while there is none. Other parts hook in through callbacks for activation, settled
 * resizes and the window standing in for this one. The view follows a resize at once, while the
 * reload of the page waits for the pause in m_settle; settleResize() then works out the new screen
 * class and reloads.
 */
#include "viewer/ui/mainwindow.h"

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "viewer/core/coursebrowser.h"
#include "viewer/core/courselocation.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/maincommands.h"
#include "viewer/core/resize.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/userfolder.h"
#include "viewer/media/qtmediaplayer.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/toolbarrow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace morvend {

// EndMorvend is called later without a test, so it must not be empty. The view may be null; if
// given, it becomes a child and is deleted with this window.
MainWindow::MainWindow(QWidget *view, QString userFolder, bool commandLineGiven, std::function<void()> EndMorvend,
                       QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_userFolder(std::move(userFolder))
    , m_commandLineGiven(commandLineGiven)
    , m_endMorvend(std::move(EndMorvend))
    , m_toolbar(new ToolbarRow(this, mainToolbarCaptions()))
    , m_help(new HelpPicture(this))
    , m_backdrop(new QWidget(this))
    , m_video(new VideoFrameView(m_backdrop))
    , m_settle(kResizeSettleMs)
{
    setObjectName(QStringLiteral("frmPLC"));
    setWindowTitle(QStringLiteral("   Morvend"));
    m_backdrop->setObjectName(QStringLiteral("picAVI"));
    if (m_view) {
        m_view->setObjectName(QStringLiteral("Web1"));
        m_view->setParent(this);
        // Set after the new parent, as the position counts from the parent's corner. The height
        // stops at 0 when the window is lower than the toolbar.
        m_view->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    }
    m_backdrop->setAutoFillBackground(true);
    QPalette black = m_backdrop->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_backdrop->setPalette(black);
    m_backdrop->hide();
    m_backdrop->installEventFilter(this);
    connect(m_help, &HelpPicture::clicked, this, [this] { showHelp(false); });
}

// Call it once: each call connects the toolbar and adds the two shortcuts anew. The handlers look
// at m_commands when they run, so the object must live as long as it is set here. Toolbar order
// must match the ToolButton values.
void MainWindow::setCommands(MainCommands *commands)
{
    m_commands = commands;
    connect(m_toolbar, &ToolbarRow::clicked, this, [this](int index) {
        if (m_commands)
            m_commands->click(ToolButton(index));
    });
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        if (!m_commands || message.kind != platform::KeyMessage::Kind::Down)
            return;
        const int code = message.keyCode;
        bool consumed = m_commands->KeyDown(code, message.shift);
        // Esc goes through both handlers. KeyPress() stands left of the || so that it runs even if
        // KeyDown() has already consumed the key.
        if (code == platform::keys::Escape)
            consumed = m_commands->KeyPress(code) || consumed;
        if (consumed)
            message.keyCode = 0;
    });
    // Alt+, and Alt+. carry no key code of their own in the key preview.
    for (int key : {kCommaKey, kPeriodKey}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | (key == kCommaKey ? Qt::Key_Comma : Qt::Key_Period)), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (m_commands)
                (void)m_commands->KeyDown(key, platform::keys::AltMask);
        });
    }
}

bool MainWindow::helpShown() const { return m_help->isVisible(); }

// The view became a child after the help picture and so lies above it; without raise() the page
// would cover the help.
void MainWindow::showHelp(bool on)
{
    m_help->setVisible(on);
    if (on)
        m_help->raise();
}

// Returns one function to show the video and one to end it. The player rectangle counts from the
// backdrop's corner, since the video is its child. Both capture this window, which must outlive
// them.
VideoStage MainWindow::videoStage()
{
    return {[this](const QRect &backdrop, const QRect &player) {
                m_backdrop->setGeometry(backdrop);
                m_video->setGeometry(player);
                m_backdrop->show();
                m_backdrop->raise();
                m_video->show();
            },
            [this] {
                m_backdrop->hide();
                m_video->clear();
            }};
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_backdrop && event->type() == QEvent::MouseButtonPress) {
        emit backdropClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::bringForward()
{
    if (QWidget *standIn = m_standIn ? m_standIn() : nullptr) {
        if (standIn->isMinimized())
            standIn->showMaximized();
        standIn->raise();
        standIn->activateWindow();
        return;
    }
    // Before the first page the window stays hidden; it shows itself then.
    if (!m_shownOnce)
        return;
    if (!isVisible()) {
        showOnScreen();
    } else if (isMinimized()) {
        showMaximized();
    }
    raise();
    activateWindow();
}

void MainWindow::showOnScreen()
{
    // The whole screen also where no window manager maximises windows.
    if (const QScreen *where = screen())
        setGeometry(where->availableGeometry());
    // From here on bringForward() may show the window.
    m_shownOnce = true;
    showMaximized();
    if (m_activated)
        m_activated();
}

void MainWindow::AskQuit()
{
    if (morvend::AskQuit(this, m_userFolder))
        m_endMorvend();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // In these two cases the close goes through and ends the viewer without a question.
    if (m_commandLineGiven || m_fromWithfile) {
        event->accept();
        m_endMorvend();
        return;
    }
    // A Yes has ended the viewer already; the close itself is always cancelled.
    event->ignore();
    AskQuit();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    // A burst of resize events reloads the page once, when it has settled.
    if (m_settled)
        m_settle.after([this] { m_settled(); });
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // An activation that reaches this window after it was hidden (a message
    // box's owner getting the focus back late) must not hide the list
    // window that took its place.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow() && m_activated)
        m_activated();
}

void settleResize(MainWindow &window, CourseBrowser &browser, PageDispatcher &dispatcher,
                  const CourseLocation &course, QSize &classSize, int &screenClass)
{
    WindowGeometry geometry;
    geometry.normal = window.windowState() == Qt::WindowNoState;
    geometry.maximised = window.isMaximized();
    geometry.topLeft = window.pos();
    geometry.inner = window.size();
    geometry.captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    geometry.screen = window.screen() ? window.screen()->size() : classSize;
    const ResizeSteps steps = resizeSteps(geometry);
    if (steps.moveTo)
        window.move(*steps.moveTo);
    if (steps.maximise)
        window.showMaximized();
    classSize = steps.classSize;
    screenClass = GetScreenSize(classSize.width(), classSize.height());
    const QString shown = browser.location();
    // The page the student has open loads again: no new visit.
    if (!shown.isEmpty())
        dispatcher.reload(pageAfterResize(shown, course.base(), screenClass));
}

} // namespace morvend
