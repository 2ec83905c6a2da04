#include "viewer/core/maincommands.h"

#include "platform/forms/keycodes.h"
#include "viewer/core/coursebrowser.h"
#include "viewer/core/mediasink.h"
#include "viewer/core/screenclass.h"

#include <QFileInfo>

namespace morvend {

namespace keys = platform::keys;

namespace {
constexpr int kQ = 81;
} // namespace

MainCommands::MainCommands(CourseBrowser &browser, PageDispatcher &dispatcher, MediaSink &media,
                           CourseLocation course, std::function<int()> screenClass, MainCommandView view,
                           QObject *parent)
    : QObject(parent)
    , m_browser(browser)
    , m_dispatcher(dispatcher)
    , m_media(media)
    , m_course(std::move(course))
    , m_screenClass(std::move(screenClass))
    , m_view(std::move(view))
{
}

void MainCommands::go(const QString &target)
{
    // A button whose page has set no target yet does nothing.
    if (!target.isEmpty())
        m_browser.navigate(target);
}

void MainCommands::openListWindow(ListWindows::Kind kind, const QString &page)
{
    m_view.handStateTo(kind);
    WaitTicks.after([this, kind, page] {
        m_view.handPlaceTo(kind);
        m_browser.navigate(m_course.pageUrl(page));
    });
}

void MainCommands::click(ToolButton button)
{
    if (button != ToolButton::Help && button != ToolButton::Print)
        m_view.showHelp(false);
    switch (button) {
    case ToolButton::Contents:
        m_browser.navigate(m_course.pageUrl(contentsPage(m_screenClass())));
        return;
    case ToolButton::Print:
        m_view.print();
        return;
    case ToolButton::Search:
        openListWindow(ListWindows::Kind::Search, QStringLiteral("search.mv2"));
        return;
    case ToolButton::History:
        openListWindow(ListWindows::Kind::History, QStringLiteral("hist.mv2"));
        return;
    case ToolButton::Back:
        m_dispatcher.setBackFlag();
        m_browser.back();
        return;
    case ToolButton::Prev:
        go(m_dispatcher.prevLink());
        return;
    case ToolButton::Next:
        go(m_dispatcher.nextLink());
        return;
    case ToolButton::Section:
        go(m_dispatcher.sectionLink());
        return;
    case ToolButton::Calc:
        m_view.startCalculator();
        return;
    case ToolButton::Help:
        m_view.showHelp(!m_view.helpShown());
        return;
    }
}

bool MainCommands::KeyPress(int character)
{
    if (character != keys::Escape)
        return false;
    m_view.showHelp(false);
    return true;
}

bool MainCommands::KeyDown(int keyCode, int shift)
{
    m_view.showHelp(false);
    if (shift & keys::AltMask) {
        switch (keyCode) {
        case kQ:
            m_view.AskQuit();
            return true;
        case kCommaKey:
            click(ToolButton::Prev);
            return true;
        case kPeriodKey:
            click(ToolButton::Next);
            return true;
        default:
            break;
        }
    }
    switch (keyCode) {
    case keys::Escape:
        m_media.stopAll();
        return false;
    // Page Up and Page Down are the << and >> buttons.
    case keys::Prior:
        click(ToolButton::Prev);
        return true;
    case keys::Next:
        click(ToolButton::Next);
        return true;
    default:
        return false;
    }
}

QString findCalculator(const QString &configured, const QString &pathVariable)
{
    if (!configured.isEmpty())
        return configured;
    for (const char *name : {"gnome-calculator", "galculator", "xcalc"}) {
        for (const QString &folder : pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QFileInfo candidate(folder + QLatin1Char('/') + QLatin1String(name));
            if (candidate.isFile() && candidate.isExecutable())
                return candidate.absoluteFilePath();
        }
    }
    return {};
}

} // namespace morvend
