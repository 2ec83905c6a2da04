#pragma once
// The characters a saved text may hold.
//
// Project files and the tag database keep texts that other programs and
// XML readers must take: control characters (NUL included) other than tab,
// LF and CR, the DEL character, the noncharacters U+FFFE and U+FFFF and
// halves of a surrogate pair standing alone cannot be written into a
// well-formed file, so they are left out wherever a text is stored.

#include <QString>
#include <QStringView>

namespace platform::text {

QString storableText(QStringView text);

// True when text holds half of a surrogate pair without its other half: a
// character no file encoding can write. Editors ask first, so the student
// is told instead of seeing the character vanish.
bool hasLoneSurrogate(QStringView text);

} // namespace platform::text
