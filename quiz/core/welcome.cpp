#include "quiz/core/welcome.h"

#include "platform/text/numbertext.h"

#include <optional>

namespace quiz {

namespace {

// The whole number a number text rounds to; nothing for any other text and
// for a number too large to mean anything here.
std::optional<double> wholeNumber(const QString &text)
{
    const std::optional<double> value = platform::text::readPlainNumber(text);
    if (!value)
        return std::nullopt;
    return platform::text::roundHalfEven(*value);
}

} // namespace

int questionsFromText(const QString &text, int current)
{
    const std::optional<double> n = wholeNumber(text);
    if (!n)
        return current;
    if (*n <= 0 || *n > kMaxQuestions)
        return kMaxQuestions;
    return int(*n);
}

int minutesFromText(const QString &text, int current)
{
    const std::optional<double> n = wholeNumber(text);
    if (!n)
        return current;
    if (*n <= 2)
        return kMinMinutes;
    if (*n > kMaxMinutes)
        return kMaxMinutes;
    return int(*n);
}

QString welcomeText(const QString &chapter)
{
    return QStringLiteral("       Welcome to the Module ") + chapter + QStringLiteral(" Exam Practice Program!\r\n\r\n")
        + QStringLiteral("      Please enter the number of questions you would like to\r\n")
        + QStringLiteral("        try, or the maximum time you would like to spend,\r\n")
        + QStringLiteral("          or press OK to accept the current values.");
}

QString quizProgramName(int chapter)
{
    return QStringLiteral("quiz%1").arg(chapter, 2, 10, QLatin1Char('0'));
}

} // namespace quiz
