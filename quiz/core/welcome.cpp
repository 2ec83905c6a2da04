/*
 * Reads the two boxes of the welcome window and supplies its texts. readQuestions() and
 * readMinutes() differ just in limits and wording; both pass a BoxWords to readWholeNumber(),
 * which returns either the number or the message to show.
 */
#include "quiz/core/welcome.h"

#include "platform/text/numbertext.h"

namespace quiz {

namespace {

// What one box asks for, in the words of its messages.
struct BoxWords {
    // Both limits are themselves allowed.
    int low;
    int high;
    QString unit;    // "questions", "minutes"
    QString ask;     // what to type
    // Opens the out-of-range message, so it must read on into the range and the unit.
    QString holds;   // "A practice exam has", "A practice exam lasts"
};

// A box's text read as a whole number from low to high, or the reason it
// cannot be kept.
WelcomeEntry readWholeNumber(const QString &text, const BoxWords &box)
{
    // The checks run from blank to not a number, not whole and out of range, so the student is
    // told the first thing that is wrong.
    const QString typed = text.trimmed();
    const QString range = QStringLiteral("%1 to %2").arg(box.low).arg(box.high);
    const QString type = QStringLiteral("Type a whole number from %1.").arg(range);
    if (typed.isEmpty())
        return {std::nullopt, QStringLiteral("%1, from %2.").arg(box.ask, range)};
    const std::optional<double> value = platform::text::readPlainNumber(typed);
    // Both texts go in with one arg() call, because a second call would take a "%1" typed by the
    // student for a place to fill.
    if (!value)
        return {std::nullopt, QStringLiteral("\"%1\" is not a number.\r\n%2").arg(typed, type)};
    if (*value != platform::text::roundHalfEven(*value))
        return {std::nullopt, QStringLiteral("%1 is not a whole number of %2.\r\n%3").arg(typed, box.unit, type)};
    if (*value < box.low || *value > box.high)
        return {std::nullopt, QStringLiteral("%1 %2 %3, not %4.\r\n%5").arg(box.holds, range, box.unit, typed, type)};
    // The range check above has already bounded the value, so the conversion to int loses nothing.
    return {int(*value), QString()};
}

} // namespace

WelcomeEntry readQuestions(const QString &text)
{
    return readWholeNumber(text, {1, kMaxQuestions, QStringLiteral("questions"),
                                  QStringLiteral("Type the number of questions you would like to try"),
                                  QStringLiteral("A practice exam has")});
}

WelcomeEntry readMinutes(const QString &text)
{
    return readWholeNumber(text, {kMinMinutes, kMaxMinutes, QStringLiteral("minutes"),
                                  QStringLiteral("Type the most minutes you would like to spend"),
                                  QStringLiteral("A practice exam lasts")});
}

QString welcomeText(const QString &chapter)
{
    // The leading blanks of each row are part of the layout and shift the rows against each other.
    return QStringLiteral("       Welcome to the Module ") + chapter + QStringLiteral(" Exam Practice Program!\r\n\r\n")
        + QStringLiteral("      Please enter the number of questions you would like to\r\n")
        + QStringLiteral("        try, or the maximum time you would like to spend,\r\n")
        + QStringLiteral("          or press OK to accept the current values.");
}

QString quizProgramName(int chapter)
{
    // Pads to two digits: chapter 3 gives "quiz03" and chapter 12 gives "quiz12".
    return QStringLiteral("quiz%1").arg(chapter, 2, 10, QLatin1Char('0'));
}

} // namespace quiz
