// Help topics shown in the suite's own help window, on a desktop that has no
// program for web pages: the page, its links, Back and Forward with the
// mouse and the keys, a link that leads nowhere, and "Open in another
// program" only when asked.

#include "platform/dialogs/helpwindow.h"
#include "platform/dialogs/qtdialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each test gets a fresh program folder with a few linked help pages, and a dialog provider whose
// URL opener only records what it is given. An entry in handedOn therefore means that the provider
// tried to pass a page to the desktop.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(folder.isValid());
        // The three links cover three cases: a page that exists, one that doesn't, and one that
        // climbs three levels from help/RU5000/ru5000 to the program folder, outside help.
        folder.writeFile("help/RU5000/ru5000/Tags.htm",
                         "<html><head><title>Tags</title></head><body><p>See <a href=\"Alias.htm\">aliases</a>.</p>"
                         "<p><a href=\"Nowhere.htm\">gone</a> <a href=\"../../../secret.htm\">away</a></p></body></html>");
        folder.writeFile("help/RU5000/ru5000/Alias.htm",
                         "<html><head><title>Aliases</title></head><body><p>An alias.</p></body></html>");
        // This page does exist, so the refusal of the "away" link comes from where it lies and not
        // from a missing file.
        folder.writeFile("secret.htm", "<html><head><title>Secret</title></head></html>");
        provider.setProgramFolder(folder.path());
        // A desktop without a program for web pages.
        provider.setUrlOpener([this](const QUrl &url) {
            // Returning false tells the provider that no program took the page.
            handedOn.append(url);
            return false;
        });
    }

    // Clicks the link whose text is words, where the browser draws it.
    static void clickLink(QTextBrowser &browser, const QString &words)
    {
        const QTextCursor found = browser.document()->find(words);
        // A failure leaves only this helper; the calling test goes on to its next check.
        ASSERT_FALSE(found.isNull()) << words.toStdString();
        QTextCursor middle(browser.document());
        // Aims at the middle of the words, since a point at either end could fall beside the link.
        // Words at positions 4 to 11 give 7.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        const QRect at = browser.cursorRect(middle);
        // cursorRect() counts in the viewport's coordinates, so the click goes to the viewport and
        // not to the browser widget.
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at.center());
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the provider
    // that reads from it.
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs; // no box is expected
    QtDialogProvider provider;
    QList<QUrl> handedOn;
};

TEST_F(HelpWindowTest, ThePageShowsInTheHelpWindowWithItsLinksBackAndForward)
{
    // The .chm name stands for a folder of the same name under help, and the topic is a path
    // within it. The slash in front is optional: later calls leave it out.
    provider.showHelp("RU5000.chm", "/ru5000/Tags.htm", 0);
    HelpWindow *window = provider.helpWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The part after the dash is the page's own title element, so the title tells which page is
    // shown.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Tags"));
    EXPECT_TRUE(handedOn.isEmpty()) << "the page went to the desktop's program unasked";
    EXPECT_FALSE(window->backButton()->isEnabled());

    clickLink(*window->browser(), QStringLiteral("aliases"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Aliases"));
    EXPECT_EQ(window->pagePath(), folder.filePath("help/RU5000/ru5000/Alias.htm"));
    ASSERT_TRUE(window->backButton()->isEnabled());

    QTest::mouseClick(window->backButton(), Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Tags"));
    EXPECT_TRUE(window->forwardButton()->isEnabled());

    // The keys the buttons' tips name, wherever the focus is.
    window->browser()->setFocus();
    QTest::keyClick(window->browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Aliases"));
    // Going forward has enabled Back again, so the button can take the focus. The keys must work
    // from here as well as from the browser.
    window->backButton()->setFocus();
    QTest::keyClick(window->backButton(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Tags"));

    // A second topic comes up in the same window.
    provider.showHelp("RU5000.chm", "ru5000/Alias.htm", 0);
    // The same pointer shows that the window was reused and not replaced.
    EXPECT_EQ(provider.helpWindow(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Aliases"));
    EXPECT_TRUE(handedOn.isEmpty());
}

TEST_F(HelpWindowTest, ALinkThatLeadsNowhereSaysSoAndThePageStays)
{
    provider.showHelp("RU5000.chm", "ru5000/Tags.htm", 0);
    HelpWindow *window = provider.helpWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const struct {
        const char *link;
        // The file name as the note gives it: the "../" steps of the second link are left out.
        const char *page;
    } cases[] = {{"gone", "Nowhere.htm"}, {"away", "secret.htm"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        clickLink(*window->browser(), QString::fromLatin1(c.link));
        // Staying on Tags also matters to the loop, as the second link is on that page.
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt Help - Tags"));
        EXPECT_EQ(window->note()->text(), QStringLiteral("The page %1 is not in the help folder %2.")
                                              .arg(QLatin1String(c.page), folder.filePath("help")));
    }
}

TEST_F(HelpWindowTest, OpenInAnotherProgramHandsThePageOnOnlyWhenAsked)
{
    provider.showHelp("RU5000.chm", "ru5000/Tags.htm", 0);
    HelpWindow *window = provider.helpWindow();
    ASSERT_NE(window, nullptr);
    // Showing a topic must not call the opener; only the button below may.
    ASSERT_TRUE(handedOn.isEmpty());
    const QString page = folder.filePath("help/RU5000/ru5000/Tags.htm");

    // No program took it: the note says which file and why.
    QTest::mouseClick(window->otherProgramButton(), Qt::LeftButton);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(handedOn.size(), 1);
    EXPECT_EQ(handedOn.at(0), QUrl::fromLocalFile(page));
    EXPECT_EQ(window->note()->text(), noOtherProgramMessage(page));
    EXPECT_TRUE(window->note()->text().contains(page));

    // One that took it leaves nothing to say.
    provider.setUrlOpener([this](const QUrl &url) {
        handedOn.append(url);
        return true;
    });
    // Shows the topic again under the new opener, which answers that it took the page.
    provider.showHelp("RU5000.chm", "ru5000/Tags.htm", 0);
    window = provider.helpWindow();
    QTest::mouseClick(window->otherProgramButton(), Qt::LeftButton);
    // The list still holds the first attempt, so two entries mean one call for each click.
    EXPECT_EQ(handedOn.size(), 2);
    EXPECT_TRUE(window->note()->text().isEmpty());
}

TEST(NoOtherProgram, NamesTheMissingOpenerAndTheFile)
{
    const QByteArray path = qgetenv("PATH");
    // With a PATH that leads nowhere, xdg-open can't be found even on a machine that has it. The
    // old value is put back before the check, so a failed check can't leave later tests without
    // it.
    qputenv("PATH", "/nonexistent");
    const QString message = noOtherProgramMessage(QStringLiteral("/opt/varnholt/help/x.htm"));
    qputenv("PATH", path);
    EXPECT_EQ(message, QStringLiteral("No other program can open /opt/varnholt/help/x.htm: this desktop has no program "
                                      "that opens files (xdg-open is not installed)."));
}

} // namespace
} // namespace platform
