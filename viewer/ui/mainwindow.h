#pragma once
// The course browser's main window: the ten-button toolbar over the
// browser, the help picture, the black video backdrop with the player's
// picture, hidden until the first course page has loaded (the page
// dispatch shows it), the quit question on its close box. It draws and
// routes; the viewer's logic lives in viewer/core.

#include "viewer/core/continuation.h"
#include "viewer/core/mediacontroller.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace morvend {

class CourseBrowser;
class CourseLocation;
class HelpPicture;
class MainCommands;
class PageDispatcher;
class ToolbarRow;
class VideoFrameView;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // view: the browser's widget, placed below the toolbar. EndMorvend ends
    // the viewer (the one way out). commandLineGiven: the first instance was
    // started with arguments, so its close box asks nothing.
    MainWindow(QWidget *view, QString userFolder, bool commandLineGiven, std::function<void()> EndMorvend,
               QWidget *parent = nullptr);

    void setFromWithfile(bool on) { m_fromWithfile = on; }
    // Shows the window over the whole screen (the first course page does).
    void showOnScreen();
    // Brings the viewer forward (a second start's request, the lab panel's
    // way back): the list window standing in for this one when one is
    // shown, else this window once the first page has shown it.
    void bringForward();
    // The quit question; a Yes ends the viewer.
    void AskQuit();

    // Routes the toolbar, the keys and the help picture's click.
    void setCommands(MainCommands *commands);
    // Runs once a burst of resizes has settled.
    void setResizeSettled(std::function<void()> settled) { m_settled = std::move(settled); }
    // Runs when the window comes forward (the list windows hide).
    void setActivated(std::function<void()> activated) { m_activated = std::move(activated); }
    // The list window shown in this one's place, or none.
    void setStandIn(std::function<QWidget *()> standIn) { m_standIn = std::move(standIn); }

    ToolbarRow *toolbar() const { return m_toolbar; }
    HelpPicture *help() const { return m_help; }
    bool helpShown() const;
    void showHelp(bool on);
    QWidget *backdrop() const { return m_backdrop; }
    VideoFrameView *videoView() const { return m_video; }
    // The backdrop and the player's picture for the media controller.
    VideoStage videoStage();
    QWidget *browserView() const { return m_view; }

signals:
    void backdropClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_view;
    QString m_userFolder;
    bool m_commandLineGiven;
    bool m_fromWithfile = false;
    std::function<void()> m_endMorvend;
    ToolbarRow *m_toolbar;
    HelpPicture *m_help;
    QWidget *m_backdrop;
    VideoFrameView *m_video;
    MainCommands *m_commands = nullptr;
    Continuation m_settle;
    std::function<void()> m_settled;
    std::function<void()> m_activated;
    std::function<QWidget *()> m_standIn;
    bool m_shownOnce = false;
};

// A resize once it has settled: a restored window that left the screen
// comes back, one of the screen's size is maximised, the screen class
// follows the size, and the page loads again, in the variant of the new
// class when it has one (its completion sizes the browser; a load the
// page dispatch is told is a reload, which records no visit).
void settleResize(MainWindow &window, CourseBrowser &browser, PageDispatcher &dispatcher,
                  const CourseLocation &course, QSize &classSize, int &screenClass);

} // namespace morvend
