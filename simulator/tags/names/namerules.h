#pragma once
// The form rules of a name a student types for a tag, task, program or
// routine: the stored project files, the rung texts and the tag database all
// take such a name as one token, so it must stay a plain identifier.
//
// The rules are tested in one fixed order and only the first one broken is
// reported, because the messages each window shows name a single rule.

#include <QString>
#include <QStringView>

#include <limits>
#include <optional>

namespace varnholt {

enum class NameRule {
    TooLong,            // more than the window's limit (40 characters)
    Empty,              // nothing left after trimming
    TrailingUnderscore, // last character "_"
    DoubleUnderscore,   // "__" anywhere
    BadFirstCharacter,  // first character not A-Z, a-z or "_"
    BadCharacter,       // a character other than A-Z, a-z, 0-9 and "_"
    Duplicate,          // already used (the caller's scope, letter case ignored)
};

inline constexpr int kMaxNameLength = 40;
// A data type's name keeps the form rules but has no length limit: the
// open takes a file's data type of any name length and the save writes it,
// so the import, which makes the same table rows, takes it too. Pass it as
// maxLength below.
inline constexpr int kMaxDataTypeNameLength = std::numeric_limits<int>::max();

// A name as a message quotes it: whole up to 64 characters, so a name a few
// characters too long reads whole; a longer one shows its first
// kMaxNameLength characters and "...", so a box that refuses a name of
// hundreds of characters stays narrower than the screen.
[[nodiscard]] QString shownName(const QString &name);

// The first form rule (TooLong to BadCharacter) that name breaks, in that
// order; std::nullopt when it breaks none. The caller trims first. Only the
// unaccented letters count as letters.
std::optional<NameRule> firstBrokenFormRule(const QString &name, int maxLength = kMaxNameLength);
// Whether name breaks one form rule (TooLong to BadCharacter; Duplicate is
// the caller's), for windows that report the rules in an order of their own.
[[nodiscard]] bool breaksFormRule(const QString &name, NameRule rule, int maxLength = kMaxNameLength);

// Why text holds a character no name holds (letters A-Z and a-z, digits
// and "_" are a name's): "a tag name holds no blanks" or "no tag name holds
// the character \"/\"", for the first such character that alsoHeld (what
// the caller's text may hold besides a name: a reference's ".", "[" ...)
// does not list either; nothing when it holds none. A name is refused with
// the character, never changed into another name.
[[nodiscard]] std::optional<QString> nameCharacterRefusal(QStringView text, QStringView alsoHeld = {});

// The second line of the name messages for a rule that is not Empty;
// kind is "Task", "Program", "Routine" ... for the Duplicate text.
QString nameRuleText(NameRule rule, const QString &kind);

} // namespace varnholt
