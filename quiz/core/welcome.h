#pragma once
// The exam settings the welcome dialog takes and every window of the quiz
// reads: how many questions, how many minutes, the chapter and the title.

#include <QString>

namespace quiz {

inline constexpr int kMaxQuestions = 30;
inline constexpr int kMinMinutes = 3;
inline constexpr int kMaxMinutes = 90;

struct ExamSettings {
    int questions = kMaxQuestions; // questions in this exam, 1 to 30
    int minutes = kMaxMinutes;     // minutes before the exam ends by itself, 3 to 90
    QString chapter;               // two digits

    // The caption of every window and the title of every message box.
    QString winTitle() const { return QStringLiteral("Morvend Practice Exam - Module ") + chapter; }
};

// The number of questions the student's text gives: a number is taken to
// its nearest whole number (a half to the even neighbour), 0 or less and
// over 30 give 30; a text that is no number keeps current.
int questionsFromText(const QString &text, int current);
// The minutes likewise: 2 or less give 3, over 90 give 90.
int minutesFromText(const QString &text, int current);

// The welcome dialog's text for a chapter.
QString welcomeText(const QString &chapter);

// The program name of a chapter's quiz ("quiz05"), which names its lock and
// its request channel. Chapters 1 to 19 have quizzes.
inline constexpr int kFirstChapter = 1;
inline constexpr int kLastChapter = 19;
QString quizProgramName(int chapter);

} // namespace quiz
