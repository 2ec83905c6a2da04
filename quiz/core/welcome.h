#pragma once
// The exam settings the welcome dialog takes and every window of the quiz
// reads: how many questions, how many minutes, the chapter and the title.

#include <QString>

#include <optional>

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

// One of the welcome's boxes read: the whole number the student typed, or,
// when it names none the exam can keep, why (for the box's message). A
// value is never changed to fit: 0, 12.5 or 500 is refused with its reason.
struct WelcomeEntry {
    std::optional<int> value;
    QString refusal; // empty when value holds
};
// The number of questions: a whole number from 1 to 30.
[[nodiscard]] WelcomeEntry readQuestions(const QString &text);
// The minutes: a whole number from 3 to 90.
[[nodiscard]] WelcomeEntry readMinutes(const QString &text);

// The welcome dialog's text for a chapter.
QString welcomeText(const QString &chapter);

// The program name of a chapter's quiz ("quiz05"), which names its lock and
// its request channel. Chapters 1 to 19 have quizzes.
inline constexpr int kFirstChapter = 1;
inline constexpr int kLastChapter = 19;
QString quizProgramName(int chapter);

} // namespace quiz
