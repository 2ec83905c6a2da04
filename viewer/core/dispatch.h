#pragma once
// What completing a course page does: the caption after its module, entry
// pages forwarded to the variant sized for the screen, the Section, << and
// >> targets kept, visits recorded, list windows opened. Window-free: it
// reads and writes through the browser interface and small seams.

#include "viewer/core/continuation.h"
#include "viewer/core/courselocation.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace morvend {

class CourseBrowser;
class MediaSink;

// The search, index and history windows, as the dispatcher opens them.
class ListWindows {
public:
    enum class Kind { Search, Index, History };
    virtual ~ListWindows() = default;
    // firstVisit: load the window's lists (behind the splash), else only show it.
    virtual void open(Kind kind, bool firstVisit) = 0;
    // Hides all three (the main window came forward).
    virtual void hideAll() {}
};

// One record per visited page; false when the record could not be kept.
class HistoryLog {
public:
    virtual ~HistoryLog() = default;
    [[nodiscard]] virtual bool append(const QString &page) = 0;
};

// Told once a run when a page cannot be recorded.
inline const QString kHistoryNotKeptText =
    QStringLiteral("The pages you open cannot be added to your history, so the History list will not show "
                   "them. Your Morvend folder cannot be written to.");

// The history file of the per-user folder: each record '"' + page + '"' CR
// LF in UTF-8, the file opened for appending and closed again; false when
// the file cannot be opened or takes less than the whole record.
class FileHistoryLog : public HistoryLog {
public:
    explicit FileHistoryLog(QString userFolder)
        : m_path(std::move(userFolder) + QStringLiteral("history.mv2"))
    {
    }
    [[nodiscard]] bool append(const QString &page) override;

private:
    QString m_path;
};

// The main window as the dispatcher sees it.
struct MainView {
    std::function<void(const QString &)> setCaption;
    std::function<bool()> isHidden;
    std::function<void()> show;
    std::function<void()> fitBrowser; // the browser to the window's inner size
};

class PageDispatcher : public QObject {
    Q_OBJECT
public:
    PageDispatcher(CourseBrowser &browser, MediaSink &media, ListWindows &lists, HistoryLog &history, MainView view,
                   CourseLocation course, std::function<int()> screenClass, QObject *parent = nullptr);

    // A page finished loading. Pages are handled one at a time in the order
    // they completed, each finished when its links have been read.
    void pageCompleted(const QString &location);
    // Loads the page shown again, as a resize or a change of the window's
    // state does: its completion is handled as any page's (caption, links,
    // a contents return page's links), but the student opened no page, so
    // it adds no history record.
    void reload(const QString &location);
    // A video or narration link page under the base: played at once, the
    // page on screen unchanged. False for any other page.
    bool playMediaLink(const QString &pageName);

    void setBackFlag() { m_backFlag = true; }
    const QString &sectionLink() const { return m_sectionLink; }
    const QString &prevLink() const { return m_prevLink; }
    const QString &nextLink() const { return m_nextLink; }
    const QString &currentPage() const { return m_curPage; }
    int moduleNo() const { return m_moduleNo; }

private:
    void handleNext();
    void handle(const QString &location);
    // An entry page: forwarded to the variant of the screen class, recorded
    // under its own name; skipped when Back arrived on it.
    void ReadPageLinks(const QString &name, const QString &target, int screenClass);
    void takeLinks(std::function<void()> then);
    void openList(ListWindows::Kind kind, bool *loaded);
    void openListAfterPause(ListWindows::Kind kind, bool *loaded);
    // The page recorded in the history; the first record that cannot be
    // kept tells the student the History list will miss pages (once a run:
    // every later page would fail the same way).
    void record(const QString &name);
    void finish();

    CourseBrowser &m_browser;
    MediaSink &m_media;
    ListWindows &m_lists;
    HistoryLog &m_history;
    MainView m_view;
    CourseLocation m_course;
    std::function<int()> m_screenClass;
    struct Completed {
        QString location;
        bool reload = false;
    };
    std::deque<Completed> m_pending;
    // Where the reload asked for goes, until the next page completes.
    std::optional<QString> m_reloadOf;
    // The page being handled is a reload: its records are not written.
    bool m_reloading = false;
    // The pause before a list window opens; the page's last steps wait for it.
    Continuation WaitTicks;
    bool m_busy = false;
    bool m_backFlag = false;
    bool m_searchLoaded = false;
    bool m_indexLoaded = false;
    bool m_histLoaded = false;
    bool m_historyFailureTold = false;
    QString m_curPage;
    int m_moduleNo = 0;
    QString m_sectionLink;
    QString m_prevLink;
    QString m_nextLink;
};

} // namespace morvend
