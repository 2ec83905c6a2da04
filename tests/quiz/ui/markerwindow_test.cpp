#include "quiz/ui/markerwindow.h"

#include "platform/gfx/surface.h"
#include "quiz/core/marking.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

quiz::Report thirtyLines()
{
    quiz::Report report;
    report.header << QString() << QStringLiteral("             Time Taken: 4 minutes.  Percent: 50 %     Module: 07") << QString()
                  << quiz::kColumnHeads;
    for (int i = 1; i <= 30; ++i)
        report.lines.append({i, QStringLiteral("         %1 answer %1").arg(i), i % 2 == 0, {}});
    return report;
}

const QString kTitle = QStringLiteral("Morvend Practice Exam - Module 07");

TEST(QuizMarkerWindow, LinesMeetTheirBoxes)
{
    quiz::MarkerWindow window(thirtyLines(), kTitle);
    window.resize(1024, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), quiz::kMarkerTitle);
    // Each printed line's band, in window pixels, holds its boxes.
    const QWidget *report = window.findChild<QWidget *>(QStringLiteral("report"));
    ASSERT_NE(report, nullptr);
    for (int i : {0, 9, 29}) {
        const int lineTop = report->y() + (4 + i) * quiz::kReportLinePixels;
        const QRect band(0, lineTop, window.width(), quiz::kReportLinePixels);
        EXPECT_TRUE(band.contains(window.wrongBox(i)->geometry())) << i;
        EXPECT_TRUE(band.contains(window.rightBox(i)->geometry())) << i;
    }
    // The cross stands under Wg for a wrong line and under Rt for a right one.
    const QImage cross = QImage(QStringLiteral(":/assets/1097.png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(window.wrongBox(0)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), cross); // line 1 wrong
    EXPECT_EQ(window.rightBox(1)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), cross); // line 2 right
    // Line 30's text is drawn inside its band: ink in the band, none in
    // the line below it.
    const QImage pixels = window.surface().grab();
    auto inkIn = [&](int top) {
        int ink = 0;
        for (int y = top; y < top + quiz::kReportLinePixels && y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ink += qGray(pixels.pixel(x, y)) < 100;
        return ink;
    };
    EXPECT_GT(inkIn((4 + 29) * quiz::kReportLinePixels), 20);
    EXPECT_EQ(inkIn((4 + 30) * quiz::kReportLinePixels), 0);
    window.grab().save(QDir::current().filePath(QStringLiteral("quiz-marker.png")));
}

// A correct answer wrapped onto a second row pushes the lines after it
// down, and their boxes go with them: every line keeps its own cross.
TEST(QuizMarkerWindow, AWrappedCorrectAnswerMovesTheLinesAndBoxesAfterIt)
{
    quiz::Report report = thirtyLines();
    report.lines[2].more << QString(quiz::kCorrectColumn, u' ') + QStringLiteral("latency");
    quiz::MarkerWindow window(report, kTitle);
    window.resize(1024, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList &printed = window.printedLines();
    ASSERT_EQ(printed.size(), 4 + 30 + 1);
    EXPECT_EQ(printed[4 + 3].trimmed(), QStringLiteral("latency")) << "the rest of line 3, under it";
    EXPECT_EQ(printed[4 + 4], report.lines[3].text) << "line 4 one row further down";
    const QWidget *view = window.findChild<QWidget *>(QStringLiteral("report"));
    ASSERT_NE(view, nullptr);
    for (int i : {0, 2, 3, 29}) {
        const int row = i <= 2 ? i : i + 1;
        const QRect band(0, view->y() + (4 + row) * quiz::kReportLinePixels, window.width(), quiz::kReportLinePixels);
        EXPECT_TRUE(band.contains(window.wrongBox(i)->geometry())) << i;
        EXPECT_TRUE(band.contains(window.rightBox(i)->geometry())) << i;
    }
    window.grab().save(QDir::current().filePath(QStringLiteral("quiz-marker-wrapped.png")));
}

// The report as the window paints it, measured in the window's own face:
// the heads' line is printed as the report holds it and nothing else stands
// on that line, and a report line's section ends before the Wg box.
TEST(QuizMarkerWindow, TheHeadsLineIsPrintedAsItIsAndTheLinesEndBeforeTheBoxes)
{
    const char bank[] = "chapter 07\n"
                        "question 1\ntext |Where is the sensor?\nsection 7-2\n"
                        "question 2\ntext |Which contact?\nsection 7-10\n";
    quiz::BankLoad load = quiz::loadBank(bank);
    ASSERT_TRUE(load.ok()) << (load.problems.isEmpty() ? QString() : load.problems.first().text()).toStdString();
    const quiz::ChapterKey key(7, 2, {{1, quiz::text("under the third left shelf")}, {2, quiz::text("XIC")}}, {});
    QList<quiz::QuestionRecord> records;
    for (const auto &[b, answer] : {std::pair{1, "below the shelf on the left"}, std::pair{2, "XIC"}}) {
        quiz::QuestionRecord r;
        r.bank = b;
        r.type = quiz::QuestionType::Typed;
        r.head = quiz::recordHead(r.type);
        r.answer = QString::fromLatin1(answer);
        records << r;
    }
    const quiz::MarkTable table = quiz::markIt(records, 0, load.bank, key);
    const quiz::Report report = quiz::buildReport(table, records, load.bank, {2, 90, QStringLiteral("07")}, 3);
    ASSERT_EQ(report.lines.size(), 2);

    quiz::MarkerWindow window(report, kTitle);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_GE(window.printedLines().size(), 4);
    EXPECT_EQ(window.printedLines()[3], quiz::kColumnHeads);
    const platform::Surface &face = window.surface();
    const QWidget *view = window.findChild<QWidget *>(QStringLiteral("report"));
    ASSERT_NE(view, nullptr);
    const double wrongBox = window.wrongBox(0)->x() - view->x();
    for (const quiz::ReportLine &line : report.lines) {
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_LT(face.TextWidth(line.text), wrongBox) << "the section runs under the Wg box";
    }

    // No ink on the heads' line past the end of its text.
    const QImage pixels = face.grab();
    const int headTop = 3 * quiz::kReportLinePixels;
    int ink = 0;
    for (int y = headTop; y < headTop + quiz::kReportLinePixels; ++y)
        for (int x = int(face.TextWidth(quiz::kColumnHeads)) + 2; x < pixels.width(); ++x)
            ink += qGray(pixels.pixel(x, y)) < 100;
    EXPECT_EQ(ink, 0) << "something stands on the heads' line besides its text";
    window.grab().save(QDir::current().filePath(QStringLiteral("quiz-marker-columns.png")));
}

TEST(QuizMarkerWindow, ExitAskedFromTheButtonEscapeAndCloseBox)
{
    quiz::MarkerWindow window(thirtyLines(), kTitle);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy confirmed(&window, &quiz::MarkerWindow::exitConfirmed);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(kTitle, quiz::kExitMarkerQuestion, platform::MsgButtons::YesNo, platform::MsgIcon::Question, MsgAnswer::No)
            .expectBox(kTitle, quiz::kExitMarkerQuestion, MsgAnswer::No)
            .expectBox(kTitle, quiz::kExitMarkerQuestion, MsgAnswer::No);
        QTest::mouseClick(window.exitButton(), Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Escape);
        window.close();
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(confirmed.isEmpty());
    // A click redraws the same lines.
    const QStringList before = window.printedLines();
    const QImage pixels = window.surface().grab();
    QTest::mouseClick(window.findChild<QAbstractScrollArea *>(QStringLiteral("report"))->viewport(), Qt::LeftButton);
    EXPECT_EQ(window.printedLines(), before);
    EXPECT_EQ(window.surface().grab(), pixels);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(kTitle, quiz::kExitMarkerQuestion, MsgAnswer::Yes);
        window.close();
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(confirmed.count(), 1);
}

} // namespace
