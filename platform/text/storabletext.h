#pragma once
// Free text as a stored project can keep it: a rung comment or a tag
// description. A NUL cuts the saved text short and other control
// characters spoil the project file, so they never get that far.

#include <QString>
#include <QStringView>

namespace platform::text {

// The text without control characters other than CR, LF and TAB (DEL and
// NUL among those dropped).
QString storableText(QStringView text);

// True when text holds half of a surrogate pair without its other half: a
// character no file encoding can write.
bool hasLoneSurrogate(QStringView text);

} // namespace platform::text
