#include "quiz/ui/markerwindow.h"

#include "platform/gfx/surface.h"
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
                  << QStringLiteral("         Qn Your Answer:         Correct Answer:         Section Wg Rt");
    for (int i = 1; i <= 30; ++i)
        report.lines.append({i, QStringLiteral("         %1 answer %1").arg(i), i % 2 == 0});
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
