// Each chapter bank in the exam window: a question of every type drawn with
// the controls its type needs, kept as a picture for the reviewer.

#include "quiz/ui/examwindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Shot {
    int question;
    const char *type;     // the picture's name
    const char *controls; // the controls its type shows
    const char *units;    // the units beside the answer box
};

// One shot of each question type the chapter's bank holds.
struct ChapterShots {
    const char *chapter;
    std::vector<Shot> shots;
};

const ChapterShots kChapters[] = {
    {"01",
     {{3, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {16, "typed", "txtInBox lblAnswer", ""},
      {2, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"02",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {34, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {44, "typed", "txtInBox lblAnswer", ""},
      {62, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {68, "variables", "txtInBox lblAnswer txtUnits", "bits"}}},
    {"03",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {35, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {92, "typed", "txtInBox lblAnswer", ""},
      {108, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {46, "variables", "txtInBox lblAnswer", ""}}},
    {"04",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {48, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {22, "typed", "txtInBox lblAnswer", ""},
      {37, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {85, "variables", "txtInBox lblAnswer", ""}}},
    {"05",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {40, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {36, "typed", "txtInBox lblAnswer", ""},
      {86, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {70, "variables", "txtInBox lblAnswer txtUnits", "ohms"}}},
    {"11",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {45, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {64, "typed", "txtInBox lblAnswer txtUnits", "seconds"},
      {26, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {30, "variables", "txtInBox lblAnswer", ""}}},
    {"06",
     {{2, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {34, "typed", "txtInBox lblAnswer", ""}}},
    {"07",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {42, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {59, "typed", "txtInBox lblAnswer", ""},
      {88, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"08",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {38, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {27, "typed", "txtInBox lblAnswer", ""},
      {21, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {32, "variables", "txtInBox lblAnswer txtUnits", "seconds"}}},
    {"09",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {41, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {29, "typed", "txtInBox lblAnswer", ""},
      {21, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {75, "variables", "txtInBox lblAnswer", ""}}},
    {"10",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {25, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {21, "typed", "txtInBox lblAnswer", ""},
      {46, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"12",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {55, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {37, "typed", "txtInBox lblAnswer", ""},
      {36, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {60, "variables", "txtInBox lblAnswer", ""}}},
    {"13",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {25, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {54, "typed", "txtInBox lblAnswer", ""},
      {69, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {64, "variables", "txtInBox lblAnswer", ""}}},
    {"14",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {96, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {109, "typed", "txtInBox lblAnswer", ""},
      {74, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {100, "variables", "txtInBox lblAnswer", ""}}},
    {"15",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {38, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {51, "typed", "txtInBox lblAnswer", ""},
      {85, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""},
      {37, "variables", "txtInBox lblAnswer", ""}}},
    {"16",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {32, "typed", "txtInBox lblAnswer", ""},
      {33, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"17",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {13, "typed", "txtInBox lblAnswer", ""},
      {9, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"18",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {60, "multiple", "picCheck0 picCheck4 lblMMCQ", ""},
      {15, "typed", "txtInBox lblAnswer", ""},
      {45, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
    {"19",
     {{1, "single", "optAnswer0 optAnswer4 lblMMCQ", ""},
      {37, "typed", "txtInBox lblAnswer txtUnits", "Hz"},
      {34, "two", "txtInBox2 lblAns1 txtInBox lblAns2", ""}}},
};

TEST(QuizChapterBankShots, EveryTypeDrawsWithItsControls)
{
    for (const ChapterShots &chapter : kChapters) {
        SCOPED_TRACE(chapter.chapter);
        QFile file(QStringLiteral(QUIZ_CHAPTERS "/%1/bank.txt").arg(QString::fromLatin1(chapter.chapter)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const quiz::BankLoad load = quiz::loadBank(file.readAll());
        ASSERT_TRUE(load.ok());
        quiz::Exam exam = quiz::Exam::setUp(load.bank, load.bank.size(), 11, 0);
        quiz::ExamSettings settings;
        settings.chapter = QString::fromLatin1(chapter.chapter);
        settings.minutes = 45;
        quiz::ExamWindow window(exam, settings);
        window.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const Shot &shot : chapter.shots) {
            SCOPED_TRACE(shot.type);
            int position = 0;
            for (int i = 1; i <= exam.count(); ++i) {
                if (exam.row(i).bank == shot.question)
                    position = i;
            }
            ASSERT_NE(position, 0);
            window.showPosition(position);
            for (const QString &name : QString::fromLatin1(shot.controls).split(u' ')) {
                QWidget *control = window.control(name);
                ASSERT_NE(control, nullptr) << name.toStdString();
                EXPECT_TRUE(control->isVisible()) << name.toStdString();
            }
            if (*shot.units) {
                EXPECT_EQ(static_cast<QLineEdit *>(window.control(QStringLiteral("txtUnits")))->text(), QString::fromLatin1(shot.units));
            }
            for (const QString &value : exam.values(shot.question)) {
                bool number = false;
                value.toDouble(&number);
                EXPECT_TRUE(number) << value.toStdString();
            }
            const QString path = QDir::current().filePath(QStringLiteral("quiz%1-exam-%2.png").arg(QString::fromLatin1(chapter.chapter), QString::fromLatin1(shot.type)));
            EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
        }
    }
}

} // namespace
