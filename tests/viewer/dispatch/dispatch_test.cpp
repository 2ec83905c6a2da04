#include "platform/clock/virtualclock.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/viewer/dispatch/fakes.h"
#include "viewer/core/coursebrowser.h"
#include "viewer/core/dispatch.h"
#include "viewer/core/mediasink.h"
#include "viewer/core/pages.h"

#include <QFile>
#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace morvend {
namespace {

using namespace morvend::testing;

TEST(PageDispatch, CompletedPages)
{
    struct Case {
        const char *page;
        QString caption;
        QStringList records;
        QStringList browserCalls;
        bool linksTaken;
    };
    const Case cases[] = {
        {"pl050203.mv2", "Morvend - Module 5", {"pl050203.mv2"}, {}, true},
        {"mod05c.mv2", "Morvend - Module 5", {}, {}, true},
        {"rev05.mv2", "Morvend - Module 5", {"rev05.mv2"}, {}, true},
        {"plcc.mv2", "Morvend", {"plcc.mv2"}, {}, true},
        {"pl050000.mv2", "Morvend - Module 5", {"pl050000.mv2"}, {"navigate " + kBase + "mod05c.mv2"}, true},
        {"pl060001.mv2", "Morvend - Module 6", {"pl060001.mv2"}, {"navigate " + kBase + "mod06c.mv2"}, true},
        {"pl060010.mv2", "Morvend - Module 6", {"pl060010.mv2"}, {"navigate " + kBase + "obj06c.mv2"}, true},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.open(c.page);
        EXPECT_EQ(f.caption, c.caption) << c.page;
        EXPECT_FALSE(f.hidden) << c.page;
        EXPECT_EQ(f.history.records, c.records) << c.page;
        EXPECT_EQ(f.browser.calls, c.browserCalls) << c.page;
        EXPECT_EQ(f.dispatcher.sectionLink() == kBase + "section", c.linksTaken) << c.page;
        EXPECT_EQ(f.dispatcher.nextLink() == kBase + "next", c.linksTaken) << c.page;
    }
}

TEST(PageDispatch, FewerLinksKeepTheOtherTargets)
{
    Fixture f;
    f.open("pl050203.mv2");
    f.open("two.mv2");
    EXPECT_EQ(f.dispatcher.sectionLink(), kBase + "a");
    EXPECT_EQ(f.dispatcher.prevLink(), kBase + "b");
    EXPECT_EQ(f.dispatcher.nextLink(), kBase + "next");
}

TEST(PageDispatch, ContentsReturnPointsEverythingAtTheContents)
{
    Fixture f;
    f.open("plccrc.mv2");
    const QString contents = kBase + "plcc.mv2";
    EXPECT_EQ(f.dispatcher.sectionLink(), contents);
    EXPECT_EQ(f.dispatcher.prevLink(), contents);
    EXPECT_EQ(f.dispatcher.nextLink(), contents);
    EXPECT_EQ(f.browser.links["plccrc.mv2"].at(5), contents);
    EXPECT_EQ(f.history.records, QStringList{"plccrc.mv2"});
    // With five links only the rewrite fails.
    Fixture five;
    five.open("plccrd.mv2");
    EXPECT_EQ(five.dispatcher.nextLink(), contents);
    EXPECT_EQ(five.browser.calls, QStringList{"setLink 5 " + contents + " failed"});
    EXPECT_EQ(five.history.records, QStringList{"plccrd.mv2"});
}

// The page after a module's review is a page like any other: the window
// is captioned "Morvend", its own links are the buttons' targets (<< back to
// the review, >> to the contents), its sixth link stays, and it is recorded.
TEST(PageDispatch, TheEndOfAModuleIsAPageLikeAnyOther)
{
    Fixture f;
    const QStringList links = f.browser.links["end05.mv2"];
    f.open("end05.mv2");
    EXPECT_EQ(f.caption, "Morvend");
    EXPECT_EQ(f.dispatcher.prevLink(), kBase + "rev05.mv2");
    EXPECT_EQ(f.dispatcher.sectionLink(), kBase + "pl050000.mv2");
    EXPECT_EQ(f.dispatcher.nextLink(), kBase + "plca.mv2");
    EXPECT_EQ(f.browser.links["end05.mv2"], links) << "no link rewritten";
    EXPECT_EQ(f.history.records, QStringList{"end05.mv2"});
}

TEST(PageDispatch, BackOntoAnEntryPageGoesBackOnceMore)
{
    Fixture f;
    f.open("pl050000.mv2");
    f.browser.calls.clear();
    f.history.records.clear();
    f.dispatcher.setBackFlag();
    f.open("pl050000.mv2");
    EXPECT_EQ(f.browser.calls, QStringList{"back"});
    EXPECT_TRUE(f.history.records.isEmpty());
    // The flag is spent: the next arrival forwards again.
    f.open("pl050000.mv2");
    EXPECT_EQ(f.browser.calls.last(), "navigate " + kBase + "mod05c.mv2");
}

TEST(PageDispatch, PagesOutsideTheCourseOnlyFitTheBrowser)
{
    for (const char *location : {"https://example.org/", "HTTP:///", "http:///", ""}) {
        Fixture f;
        f.caption = "Morvend - Module 5";
        f.browser.at = location;
        f.dispatcher.pageCompleted(location);
        f.browser.deliverAll();
        EXPECT_EQ(f.caption, "Morvend - Module 5") << location;
        EXPECT_TRUE(f.hidden) << location;
        EXPECT_TRUE(f.history.records.isEmpty()) << location;
        EXPECT_TRUE(f.browser.waiting.empty()) << location;
    }
}

TEST(PageDispatch, MediaLinksPlayWithoutAPageChange)
{
    struct Case {
        const char *page;
        const char *call;
    };
    const Case cases[] = {
        {"ttv07.mv2", "video course://local/morvend2/TechTips/tt07.avi"},
        {"fig0512.mv2", "video course://local/morvend2/c05/fig0512.avi"},
        {"title.mv2", "video course://local/morvend2/plc/title.avi"},
        {"v0503.mv2", "narration course://local/morvend2/c05/v0503.wav"},
    };
    for (const Case &c : cases) {
        Fixture f;
        EXPECT_TRUE(f.dispatcher.playMediaLink(c.page)) << c.page;
        EXPECT_EQ(f.media.calls, QStringList{c.call}) << c.page;
        EXPECT_TRUE(f.browser.calls.isEmpty()) << c.page;
        EXPECT_TRUE(f.history.records.isEmpty()) << c.page;
    }
    Fixture f;
    EXPECT_FALSE(f.dispatcher.playMediaLink("pl050203.mv2"));
    EXPECT_TRUE(f.media.calls.isEmpty());
}

TEST(PageDispatch, ListPagesLoadTheirWindowOnceAfterAOneSecondPause)
{
    platform::VirtualClock clock;
    Fixture f;
    f.open("search.mv2");
    clock.advance(999);
    EXPECT_TRUE(f.lists.calls.isEmpty()) << "the window opens only after the pause";
    f.open("plcc.mv2");
    EXPECT_TRUE(f.history.records.isEmpty()) << "a page completing during the pause waits for it";
    clock.advance(1);
    EXPECT_EQ(f.lists.calls, QStringList{"search load"});
    f.browser.deliverAll();
    EXPECT_EQ(f.history.records, QStringList{"plcc.mv2"});
    f.lists.calls.clear();
    f.history.records.clear();
    for (const char *page : {"search.mv2", "index.mv2", "index.mv2", "hist.mv2", "hist.mv2"}) {
        f.open(page);
        clock.advance(1000);
    }
    EXPECT_EQ(f.lists.calls, (QStringList{"search show", "index load", "index show", "history load", "history load"}));
    EXPECT_TRUE(f.history.records.isEmpty());
}

TEST(PageDispatch, APageCompletingBeforeTheLinksOfThePreviousIsHandledAfterIt)
{
    Fixture f;
    f.browser.complete(f.dispatcher, "pl050203.mv2");
    f.browser.complete(f.dispatcher, "plcc.mv2");
    EXPECT_TRUE(f.history.records.isEmpty()) << "nothing recorded before the links came";
    f.browser.deliverAll();
    EXPECT_EQ(f.history.records, (QStringList{"pl050203.mv2", "plcc.mv2"}));
    EXPECT_EQ(f.dispatcher.currentPage(), "plcc.mv2");
}

TEST(HistoryFile, RecordsInOrderAndSaysWhenOneIsNotKept)
{
    testsupport::TempFolder folder;
    FileHistoryLog log(folder.path() + "/");
    EXPECT_TRUE(log.append("pl050203.mv2"));
    EXPECT_TRUE(log.append("plcc.mv2"));
    EXPECT_TRUE(log.append("c05/seite\u00e4.mv2"));
    EXPECT_EQ(folder.readFile("history.mv2"),
              QByteArray("\"pl050203.mv2\"\r\n\"plcc.mv2\"\r\n\"c05/seite\xc3\xa4.mv2\"\r\n"));
    FileHistoryLog nowhere(folder.path() + "/missing/folder/");
    EXPECT_FALSE(nowhere.append("plcc.mv2"));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing")));
}

// A history that keeps nothing: the student is told once, the pages still
// open and turn as before.
TEST(PageDispatch, AHistoryThatCannotBeWrittenIsToldOnce)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Morvend", kHistoryNotKeptText, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    Fixture f;
    f.history.keeps = false;
    f.open("pl050203.mv2");
    f.open("plcc.mv2");
    EXPECT_EQ(f.dispatcher.currentPage(), "plcc.mv2");
    EXPECT_EQ(f.caption, "Morvend");
}

TEST(PageNames, FamiliesAndEntryTargets)
{
    EXPECT_EQ(pageFamily("plcg.mv2"), PageFamily::Contents);
    EXPECT_EQ(pageFamily("plch.mv2"), PageFamily::Other);
    EXPECT_EQ(pageFamily("plccrb.mv2"), PageFamily::ContentsReturn);
    EXPECT_EQ(pageFamily("end05.mv2"), PageFamily::Other);
    EXPECT_EQ(pageFamily("end5.mv2"), PageFamily::Other);
    EXPECT_EQ(pageFamily("pl090006.mv2"), PageFamily::Entry);
    EXPECT_EQ(entryTarget("pl090006.mv2"), QString("obj09"));
    EXPECT_EQ(entryTarget("pl190000.mv2"), QString("mod19"));
    EXPECT_FALSE(entryTarget("pl060000.mv2")) << "module 6 enters at pl060001";
    EXPECT_EQ(pageCaption("pl1a0203.mv2").text, "Morvend");
    EXPECT_EQ(pageCaption("obj12c.mv2").text, "Morvend - Module 12");
    EXPECT_EQ(pageCaption("end12.mv2").text, "Morvend");
}

} // namespace
} // namespace morvend
