#pragma once
// The rules of the New Module dialog: the module name checks and the spin
// buttons of the slot and revision boxes. The dialog creates nothing, so these
// are all it does.

#include <QString>

#include <optional>

namespace varnholt::iomodules {

// The name box takes no more than this.
constexpr int kModuleNameMaxLength = 40;

// The two lines of the message for a name that breaks a rule.
struct ModuleNameProblem {
    QString firstLine;
    QString secondLine;
    // Both lines, CR LF between them, as the message box shows them.
    QString message() const { return firstLine + QStringLiteral("\r\n") + secondLine; }
};

// Checks a name (already trimmed) in the dialog's order: empty, ending in
// "_", "__", first character, other characters. Only ASCII letters count as
// letters. Nothing when the name passes.
std::optional<ModuleNameProblem> checkModuleName(const QString &name);

// What OK tells once a name has passed: the module is not added, since the
// simulated chassis keeps its fixed modules.
inline QString moduleNotAddedText(const QString &name)
{
    return QStringLiteral("The module '%1' is not added: this simulator's chassis keeps its fixed modules in slots 1 "
                          "to 8. New Module is for practice; the I/O Configuration folder shows the modules the "
                          "project uses.")
        .arg(name);
}

// Range of the two spins.
constexpr int kSpinMin = 0;
constexpr int kSpinMax = 32767;

// The spin value a box's text gives: the text without blanks at both ends is
// a number from 0 to 32767, taken to the nearest whole number with halves
// going to the even one; any other text keeps current.
int spinFromText(const QString &text, int current);
// The spin value after an arrow key (platform::keys::Up or Down) in the box;
// other keys and the ends of the range keep it.
int spinAfterKey(int keyCode, int current);

} // namespace varnholt::iomodules
