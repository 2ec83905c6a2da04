/*
 * Judges a typed module name and works out spin values from box text or an arrow key. The
 * functions keep no state: a name yields the first rule it breaks, and unusable spin input hands
 * back the current value.
 */
#include "simulator/process/windows/iomodules/newmodule.h"

#include "platform/forms/keycodes.h"
#include "platform/text/numbertext.h"

namespace varnholt::iomodules {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isFirstNameChar(QChar c)
{
    return isAsciiLetter(c) || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isFirstNameChar(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Heads the empty-name and bad-later-character messages; the other three rules use kNotCreated.
const QString kNotModified = QStringLiteral("Failed to modify module properties.");
const QString kNotCreated = QStringLiteral("Failed to create module.");

} // namespace

std::optional<ModuleNameProblem> checkModuleName(const QString &name)
{
    // Must stay first: front() below needs a non-empty string.
    if (name.isEmpty())
        return ModuleNameProblem{kNotModified, QStringLiteral("Module requires a name.")};
    // Tested before the double underscore, so "a__" gets this message.
    if (name.endsWith(QLatin1Char('_')))
        return ModuleNameProblem{kNotCreated, QStringLiteral("Invalid Name. Can't end with an underscore.")};
    if (name.contains(QStringLiteral("__")))
        return ModuleNameProblem{kNotCreated, QStringLiteral("Invalid Name. Can't have 2 consecutive underscores.")};
    if (!isFirstNameChar(name.front()))
        return ModuleNameProblem{kNotCreated,
                                 QStringLiteral("Invalid Name. Only letters and underscores for first character.")};
    for (QChar c : name)
        if (!isNameChar(c))
            return ModuleNameProblem{kNotModified, QStringLiteral("Invalid Name. Only letters, numbers, and underscores.")};
    return std::nullopt;
}

int spinFromText(const QString &text, int current)
{
    const std::optional<double> number = platform::text::readPlainNumber(text.trimmed());
    // The range is tested before rounding, so 32767.4 keeps current instead of becoming 32767.
    if (!number || *number < kSpinMin || *number > kSpinMax)
        return current;
    // 2.5 gives 2 and 3.5 gives 4.
    return int(platform::text::roundHalfEven(*number));
}

int spinAfterKey(int keyCode, int current)
{
    // At 32767 Up falls through to the last return, so the value never wraps to 0.
    if (keyCode == platform::keys::Up && current < kSpinMax)
        return current + 1;
    if (keyCode == platform::keys::Down && current > kSpinMin)
        return current - 1;
    return current;
}

} // namespace varnholt::iomodules
