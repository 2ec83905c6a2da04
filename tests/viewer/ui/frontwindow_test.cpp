// Which viewer window comes forward: a second start or the lab panel's way
// back brings the list window that stands in for the main window, and no
// late activation of the hidden main window takes that list window away
// (as after the word list's limit message).

#include "platform/clock/virtualclock.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/viewer/dispatch/fakes.h"
#include "viewer/ui/helppicture.h"
#include "viewer/ui/listwindows.h"
#include "viewer/ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace morvend {
namespace {

using namespace morvend::testing;

// The main window and the list windows wired as the viewer wires them, on
// list files of the test's own.
struct Front {
    platform::VirtualClock clock;
    testsupport::TempFolder program;
    testsupport::TempFolder user;
    FakeBrowser browser;
    int ended = 0;
    MainWindow window{nullptr, user.path() + "/", false, [this] { ++ended; }};
    std::unique_ptr<ListWindowSet> lists;

    explicit Front(const QByteArray &words = "motor\t1\t\r\nvalve\t1\t\r\n")
    {
        program.writeFile("files.mv2", "1\tpl010000.mv2\tModule 1\r\n");
        program.writeFile("words.mv2", words);
        ListWindowContext c;
        c.browser = &browser;
        c.course = CourseLocation(kBase);
        c.programFolder = program.path();
        c.userFolder = user.path() + "/";
        c.main = &window;
        c.EndMorvend = [this] { ++ended; };
        lists = std::make_unique<ListWindowSet>(c);
        window.setActivated([this] { lists->hideAll(); });
        window.setStandIn([this] { return lists->shownWindow(); });
        window.resize(1000, 700);
    }
    // The first course page shows the main window.
    void firstPage()
    {
        window.showOnScreen();
        window.activateWindow();
        QTest::qWait(20);
    }
};

// Another program's window in front, as when the student worked in the simulator.
struct Elsewhere {
    QWidget other;
    Elsewhere()
    {
        other.show();
        QApplication::setActiveWindow(&other);
        QTest::qWait(20);
    }
};

TEST(BringForward, TheWindowInFrontComesForward)
{
    struct Case {
        const char *what;
        bool firstPageShown;
        std::optional<ListWindows::Kind> listShown;
        bool allUnmapped;
        const char *expected; // objectName of the active window after, or "" for none
    };
    const Case cases[] = {
        {"the main window", true, std::nullopt, false, "frmPLC"},
        {"the search window in its place", true, ListWindows::Kind::Search, false, "frmSearch"},
        {"the history window in its place", true, ListWindows::Kind::History, false, "frmHist"},
        {"every window gone: the main window again", true, std::nullopt, true, "frmPLC"},
        {"before the first page nothing shows", false, std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Front f;
        if (c.firstPageShown)
            f.firstPage();
        if (c.listShown)
            f.lists->showOnly(*c.listShown);
        if (c.allUnmapped) {
            f.lists->hideAll();
            f.window.hide();
        }
        Elsewhere elsewhere;
        f.window.bringForward();
        QTest::qWait(20);
        QWidget *active = QApplication::activeWindow();
        if (!*c.expected) {
            EXPECT_FALSE(f.window.isVisible());
            EXPECT_NE(active, &f.window);
            continue;
        }
        ASSERT_TRUE(active);
        EXPECT_EQ(active->objectName(), c.expected);
        EXPECT_TRUE(active->isVisible());
        EXPECT_EQ(f.window.isVisible(), !c.listShown) << "a list window in front keeps the main window hidden";
    }
}

TEST(WordListLimit, TheIndexStaysAfterTheMessageAndALateActivation)
{
    QByteArray words;
    for (int i = 1; i <= 12001; ++i)
        words += "word" + QByteArray::number(i) + "\t1\t\r\n";
    Front f(words);
    f.firstPage();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox("Morvend", "Too many words!");
        f.lists->open(ListWindows::Kind::Index, true);
    }
    // The box's owner gets the focus back once the index has taken the main
    // window's place.
    QApplication::setActiveWindow(&f.window);
    QTest::qWait(20);
    IndexWindow &index = f.lists->index();
    EXPECT_TRUE(index.isVisible()) << "the index must not be hidden by the hidden main window";
    EXPECT_FALSE(f.window.isVisible());
    index.input()->setText("word1200");
    EXPECT_EQ(index.found()->text(), "Found:  2 words") << "lines 1 to 12000 are kept: word1200 and word12000";

    Elsewhere elsewhere;
    f.window.bringForward();
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), &index) << "a second start brings the index back";
}

// The help picture names the viewer's buttons as the windows have them:
// every button it describes is a button of the main window or of a list
// window, and every such button is described.
TEST(HelpPicture, DescribesTheButtonsTheWindowsHave)
{
    Front f;
    QStringList real;
    QList<QWidget *> windows{&f.window};
    for (ListWindows::Kind kind : {ListWindows::Kind::Search, ListWindows::Kind::Index, ListWindows::Kind::History})
        windows << &f.lists->window(kind);
    for (QWidget *w : std::as_const(windows))
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            real << QString(b->text()).remove(u'&');
    real.removeDuplicates();
    QStringList described;
    for (const HelpItem &item : helpButtons())
        described << item.caption.split(u' ', Qt::SkipEmptyParts);
    for (const QString &caption : std::as_const(described))
        EXPECT_TRUE(real.contains(caption)) << "the help describes a button no window has: " << caption.toStdString();
    for (const QString &caption : std::as_const(real))
        EXPECT_TRUE(described.contains(caption)) << "a button the help leaves out: " << caption.toStdString();
    const QImage picture = helpPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir::current().filePath(QStringLiteral("viewer-help-picture.png"))));
}

} // namespace
} // namespace morvend
