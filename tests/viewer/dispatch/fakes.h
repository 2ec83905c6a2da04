#pragma once
// A course browser whose pages have fixed links and whose link reading
// answers only when the test delivers (as the engine answers later), and
// recording media, list windows and history, shared by the viewer's
// window-free tests.

#include "viewer/core/coursebrowser.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/mediasink.h"

#include <deque>
#include <map>

namespace morvend::testing {

inline const QString kBase = "course://local/morvend2/";

// A browser whose pages have fixed links and whose link reading answers
// only when the test delivers, as the engine answers later.
class FakeBrowser : public CourseBrowser {
public:
    std::map<QString, QStringList> links;
    QStringList calls;
    std::deque<std::pair<QString, LinksReady>> waiting;
    QString at;

    void navigate(const QString &location) override { calls << "navigate " + location; }
    void back() override { calls << "back"; }
    QString location() const override { return at; }
    void readLinks(LinksReady done) override { waiting.emplace_back(page(), std::move(done)); }
    QString page() const { return at.mid(kBase.size()); }
    void setLink(int index, const QString &address) override
    {
        auto &shown = links[page()];
        if (index < shown.size())
            shown[index] = address;
        calls << QStringLiteral("setLink %1 %2").arg(index).arg(address) + (index < shown.size() ? "" : " failed");
    }
    void complete(PageDispatcher &dispatcher, const QString &page)
    {
        at = kBase + page;
        dispatcher.pageCompleted(at);
    }
    void deliverAll()
    {
        while (!waiting.empty()) {
            auto [page, done] = std::move(waiting.front());
            waiting.pop_front();
            done(links[page]);
        }
    }
};

struct RecordingMedia : MediaSink {
    QStringList calls;
    void playVideo(const QString &source) override { calls << "video " + source; }
    void playNarration(const QString &source) override { calls << "narration " + source; }
    void stopAll() override { calls << "stop"; }
};

struct RecordingLists : ListWindows {
    QStringList calls;
    void open(Kind kind, bool first) override
    {
        const char *names[] = {"search", "index", "history"};
        calls << QString::fromLatin1(names[int(kind)]) + (first ? " load" : " show");
    }
};

struct RecordingHistory : HistoryLog {
    QStringList records;
    bool keeps = true; // false: every record fails, as a folder that cannot be written
    bool append(const QString &page) override
    {
        if (keeps)
            records << page;
        return keeps;
    }
};

struct Fixture {
    FakeBrowser browser;
    RecordingMedia media;
    RecordingLists lists;
    RecordingHistory history;
    QString caption = "   Morvend";
    bool hidden = true;
    int screenClass = 3;
    PageDispatcher dispatcher{browser,
                              media,
                              lists,
                              history,
                              MainView{[this](const QString &c) { caption = c; }, [this] { return hidden; },
                                       [this] { hidden = false; }, {}},
                              CourseLocation(kBase),
                              [this] { return screenClass; }};

    Fixture()
    {
        for (const char *page : {"pl050203.mv2", "mod05c.mv2", "plcc.mv2", "pl050000.mv2", "pl060001.mv2",
                                 "pl060010.mv2", "rev05.mv2"})
            browser.links[page] = {kBase + "section", kBase + "prev", kBase + "next", kBase + "x", kBase + "y",
                                   kBase + "z"};
        browser.links["two.mv2"] = {kBase + "a", kBase + "b"};
        browser.links["plccrc.mv2"] = {"1", "2", "3", "4", "5", "6"};
        browser.links["plccrd.mv2"] = {"1", "2", "3", "4", "5"};
        browser.links["end05.mv2"] = {kBase + "pl050000.mv2", kBase + "rev05.mv2", kBase + "plca.mv2", "4", "5",
                                      kBase + "plca.mv2"};
    }
    void open(const QString &page)
    {
        browser.complete(dispatcher, page);
        browser.deliverAll();
    }
};

} // namespace morvend::testing
