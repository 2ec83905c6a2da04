#include "viewer/core/dispatch.h"

#include "viewer/core/mediasink.h"
#include "viewer/core/pages.h"
#include "viewer/core/screenclass.h"
#include "viewer/core/coursebrowser.h"

#include "platform/dialogs/dialogs.h"

#include <QFile>
#include <QPointer>

namespace morvend {

bool FileHistoryLog::append(const QString &page)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray record = (QLatin1Char('"') + page + QStringLiteral("\"\r\n")).toUtf8();
    return file.write(record) == record.size() && file.flush();
}

PageDispatcher::PageDispatcher(CourseBrowser &browser, MediaSink &media, ListWindows &lists, HistoryLog &history,
                               MainView view, CourseLocation course, std::function<int()> screenClass,
                               QObject *parent)
    : QObject(parent)
    , m_browser(browser)
    , m_media(media)
    , m_lists(lists)
    , m_history(history)
    , m_view(std::move(view))
    , m_course(std::move(course))
    , m_screenClass(std::move(screenClass))
{
}

void PageDispatcher::pageCompleted(const QString &location)
{
    // The first page to complete after a reload was asked for is the reload
    // when it is the page asked for; any other is a page the student went to.
    const bool reload = m_reloadOf && *m_reloadOf == location;
    m_reloadOf.reset();
    m_pending.push_back({location, reload});
    if (!m_busy)
        handleNext();
}

void PageDispatcher::reload(const QString &location)
{
    m_reloadOf = location;
    m_browser.navigate(location);
}

bool PageDispatcher::playMediaLink(const QString &pageName)
{
    const std::optional<MediaRequest> media = mediaFor(pageName);
    if (!media)
        return false;
    if (media->video)
        m_media.playVideo(m_course.pageUrl(media->path));
    else
        m_media.playNarration(m_course.pageUrl(media->path));
    return true;
}

void PageDispatcher::handleNext()
{
    if (m_pending.empty())
        return;
    m_busy = true;
    const Completed next = m_pending.front();
    m_pending.pop_front();
    m_reloading = next.reload;
    handle(next.location);
}

void PageDispatcher::handle(const QString &location)
{
    m_curPage = location;
    const std::optional<QString> page = CourseLocation::pageName(location);
    if (location.isEmpty() || location.toUpper() == QLatin1String("HTTP:///") || !page) {
        finish();
        return;
    }
    if (m_view.isHidden())
        m_view.show();
    m_curPage = *page;
    const Caption caption = pageCaption(*page);
    if (caption.moduleNo)
        m_moduleNo = *caption.moduleNo;
    m_view.setCaption(caption.text);

    const QString name = *page;
    const int screenClass = m_screenClass();
    switch (pageFamily(name)) {
    case PageFamily::Video:
    case PageFamily::Narration:
        // Reached without the link hook (typed, or from history): play, and
        // show the page before again.
        playMediaLink(name);
        m_browser.back();
        finish();
        return;
    case PageFamily::Module:
    case PageFamily::Objectives:
        takeLinks([this] { finish(); });
        return;
    case PageFamily::Search:
        openListAfterPause(ListWindows::Kind::Search, &m_searchLoaded);
        return;
    case PageFamily::Index:
        openListAfterPause(ListWindows::Kind::Index, &m_indexLoaded);
        return;
    case PageFamily::History:
        openListAfterPause(ListWindows::Kind::History, &m_histLoaded);
        return;
    case PageFamily::ContentsReturn: {
        const QString contents = m_course.pageUrl(contentsPage(screenClass));
        m_sectionLink = m_prevLink = m_nextLink = contents;
        m_browser.setLink(5, contents);
        record(name);
        finish();
        return;
    }
    case PageFamily::Entry:
        ReadPageLinks(name, *entryTarget(name), screenClass);
        return;
    case PageFamily::Contents:
    case PageFamily::Other:
        takeLinks([this, name] {
            record(name);
            finish();
        });
        return;
    }
}

void PageDispatcher::ReadPageLinks(const QString &name, const QString &target, int screenClass)
{
    if (m_backFlag) {
        // Back arrived on an entry page: skip it instead of forwarding again.
        m_backFlag = false;
        m_browser.back();
        finish();
        return;
    }
    takeLinks([this, name, target, screenClass] {
        const QString letter = variantLetter(screenClass);
        if (!letter.isEmpty())
            m_browser.navigate(m_course.pageUrl(target + letter + QStringLiteral(".mv2")));
        record(name);
        finish();
    });
}

void PageDispatcher::record(const QString &name)
{
    // A page loaded again is no new visit: it stands in the history once.
    if (m_reloading)
        return;
    if (m_history.append(name) || m_historyFailureTold)
        return;
    m_historyFailureTold = true;
    platform::MessageBoxRequest box;
    box.text = kHistoryNotKeptText;
    box.title = QStringLiteral("Morvend");
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
}

void PageDispatcher::takeLinks(std::function<void()> then)
{
    // The links may come after this dispatcher is gone (the window closed).
    m_browser.readLinks([self = QPointer<PageDispatcher>(this), then = std::move(then)](const QStringList &links) {
        if (!self)
            return;
        QString *targets[] = {&self->m_sectionLink, &self->m_prevLink, &self->m_nextLink};
        for (int i = 0; i < 3 && i < links.size(); ++i)
            *targets[i] = links.at(i);
        then();
    });
}

void PageDispatcher::openList(ListWindows::Kind kind, bool *loaded)
{
    const bool first = !*loaded || kind == ListWindows::Kind::History;
    *loaded = true;
    m_lists.open(kind, first);
}

void PageDispatcher::openListAfterPause(ListWindows::Kind kind, bool *loaded)
{
    WaitTicks.after([this, kind, loaded] {
        openList(kind, loaded);
        finish();
    });
}

void PageDispatcher::finish()
{
    if (m_view.fitBrowser)
        m_view.fitBrowser();
    m_backFlag = false;
    m_busy = false;
    handleNext();
}

} // namespace morvend
