// The guide window's search list: each hit with the words around it as the
// page has them, over a small PDF written here.

#include "tests/support/waits.h"
#include "platform/dialogs/documentwindow.h"
#include "platform/gfx/fonts.h"
#include "tests/support/tempfolder.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace platform {
namespace {

// One page whose lines break inside the text around each hit.
QString writeGuide(testsupport::TempFolder &tmp,
                   const QStringList &lines = {QStringLiteral("Set the Low Limit of the test"),
                                               QStringLiteral("below the High Limit, then the"),
                                               QStringLiteral("LIM instruction is true.")})
{
    const QString path = tmp.filePath(QStringLiteral("guide.pdf"));
    // The fonts are pinned before pinnedFamily() is asked for one, so the page is drawn with a
    // known face.
    EXPECT_TRUE(platform::pinFonts());
    QPdfWriter pdf(path);
    // At 72 dots per inch one painter unit is one point, so the 12-point lines stand 20 points
    // apart.
    pdf.setResolution(72);
    QPainter p(&pdf);
    QFont face(platform::pinnedFamily(QStringLiteral("Arial")));
    face.setPointSizeF(12.0);
    p.setFont(face);
    int y = 60;
    for (const QString &line : lines) {
        // Each entry is drawn by itself, which puts a line end in the page's text between entries.
        p.drawText(40, y, line);
        y += 20;
    }
    // Ending the painter completes the PDF, which the caller then opens by its path.
    p.end();
    return path;
}

TEST(DocumentWindowSearch, HitsReadAsThePageHasThemWithBlanksForLineEnds)
{
    testsupport::TempFolder tmp;
    const QString path = writeGuide(tmp);
    DocumentWindow window(path, [](const QUrl &) { return false; });
    // load() answers with a text, and an empty one means that the guide opened.
    ASSERT_EQ(window.load(), QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Typed in small letters on purpose: it must find "Limit" twice and "LIM" once, whatever their
    // case.
    QTest::keyClicks(window.searchBox(), QStringLiteral("lim"));
    QTest::keyClick(window.searchBox(), Qt::Key_Return);
    QAbstractItemModel *model = window.results()->model();
    // Hits arrive while the event loop runs, so the test waits for them. The exact count is
    // checked further down, where a fourth hit would fail as well.
    EXPECT_TRUE(testsupport::waitUntil("the search lists its hits", [&] { return model->rowCount() >= 3; }));
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r)
        lines << model->index(r, 0).data().toString();
    const QString all = window.document()->getAllText(0).text();
    ASSERT_GE(lines.size(), 1) << "the page's text: " << all.toStdString();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Low Limit of"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("High Limit, then"))) << lines[1].toStdString();
    // This hit spans two drawn lines: "then the" ends the second and "LIM" starts the third, so
    // the words match only if the line end has become a blank.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("then the LIM instruction"))) << lines[2].toStdString();
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("Page 1: "))) << line.toStdString();
        EXPECT_FALSE(line.contains(QChar(0x23CE))) << "a line end shows as a blank: " << line.toStdString();
        // The page itself has no "lim" in small letters, so finding it here could only come from
        // the search box.
        EXPECT_FALSE(line.contains(QStringLiteral("lim"))) << "the typed letters in place of the page's: "
                                                           << line.toStdString();
    }
}

// A hit inside long lines: the words around it are the page's words whole,
// and "..." says where the page's text goes on beyond them.
TEST(DocumentWindowSearch, HitsShowWholeWordsAndMarkWhereThePageGoesOn)
{
    testsupport::TempFolder tmp;
    // "Limit" stands once, in the middle of the second line, with page text on both sides, so both
    // ends of the hit should be marked as cut.
    const QString path = writeGuide(tmp, {QStringLiteral("Counters and timers keep their accumulated values between"),
                                          QStringLiteral("scans; the Limit Test instruction compares a value against"),
                                          QStringLiteral("two boundaries and is true between them, both included.")});
    DocumentWindow window(path, [](const QUrl &) { return false; });
    ASSERT_EQ(window.load(), QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(window.searchBox(), QStringLiteral("limit"));
    QTest::keyClick(window.searchBox(), Qt::Key_Return);
    QAbstractItemModel *model = window.results()->model();
    ASSERT_TRUE(testsupport::waitUntil("the search lists its hit", [&] { return model->rowCount() >= 1; }));
    ASSERT_EQ(model->rowCount(), 1);
    const QString line = model->index(0, 0).data().toString();
    const QString prefix = QStringLiteral("Page 1: ... ");
    ASSERT_TRUE(line.startsWith(prefix)) << "the page's text goes on before the words shown: " << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" ..."))) << "and after them: " << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("the Limit Test instruction"))) << line.toStdString();
    QString page = window.document()->getAllText(0).text();
    // Line ends and other unprintable characters become blanks first; otherwise the last word of
    // one line and the first of the next could count as a single word.
    for (QChar &c : page)
        if (!c.isPrint() || c == QChar(0x23CE))
            c = u' ';
    const QStringList pageWords = page.split(u' ', Qt::SkipEmptyParts);
    // Takes off the 12 characters of the prefix and the 4 of the closing " ...", which leaves only
    // words taken from the page.
    const QStringList shown = line.mid(prefix.size()).chopped(4).split(u' ', Qt::SkipEmptyParts);
    // Keeps the loop below from passing on next to nothing; "the Limit Test instruction" alone
    // makes four words.
    ASSERT_GE(shown.size(), 4) << line.toStdString();
    // A word cut short, such as "boundar" for "boundaries", is not in the page's list and fails
    // here.
    for (const QString &word : shown)
        EXPECT_TRUE(pageWords.contains(word)) << "\"" << word.toStdString() << "\" is no whole word of the page: "
                                              << line.toStdString();
}

} // namespace
} // namespace platform
