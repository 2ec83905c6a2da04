#pragma once
// The main window's ten buttons and its keys, window-free: what each one
// asks of the course browser, the help picture, the media and the list
// windows. The window only routes clicks and keys here.

#include "viewer/core/continuation.h"
#include "viewer/core/courselocation.h"
#include "viewer/core/dispatch.h"

#include <QObject>
#include <QString>

#include <functional>

namespace morvend {

class CourseBrowser;
class MediaSink;

// The comma and period keys, which with Alt act as << and >>.
inline constexpr int kCommaKey = 188;
inline constexpr int kPeriodKey = 190;

enum class ToolButton { Contents, Print, Search, Back, Prev, Next, History, Calc, Help, Section };

// What the commands reach of the windows around them.
struct MainCommandView {
    std::function<bool()> helpShown;
    std::function<void(bool)> showHelp;
    // The list window takes the main window's window state (before the
    // pause) and, when it is then in the normal state, its place (after).
    std::function<void(ListWindows::Kind)> handStateTo;
    std::function<void(ListWindows::Kind)> handPlaceTo;
    std::function<void()> print;
    std::function<void()> startCalculator;
    // The quit question; a Yes ends the viewer.
    std::function<void()> AskQuit;
};

class MainCommands : public QObject {
    Q_OBJECT
public:
    MainCommands(CourseBrowser &browser, PageDispatcher &dispatcher, MediaSink &media, CourseLocation course,
                 std::function<int()> screenClass, MainCommandView view, QObject *parent = nullptr);

    void click(ToolButton button);
    // A key the window saw before its controls; true when it is consumed.
    [[nodiscard]] bool KeyDown(int keyCode, int shift);
    // The typed character; true when consumed (Esc).
    [[nodiscard]] bool KeyPress(int character);
    void helpPictureClicked() { m_view.showHelp(false); }

private:
    void openListWindow(ListWindows::Kind kind, const QString &page);
    void go(const QString &target);

    CourseBrowser &m_browser;
    PageDispatcher &m_dispatcher;
    MediaSink &m_media;
    CourseLocation m_course;
    std::function<int()> m_screenClass;
    MainCommandView m_view;
    Continuation WaitTicks;
};

// The calculator the "C&alc" button starts: the configured command when
// one is set, else the first of the desktop calculators found on the path;
// empty when there is none. Started by argument vector, never by a shell.
QString findCalculator(const QString &configured, const QString &pathVariable);

} // namespace morvend
