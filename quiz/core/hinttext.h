#pragma once
// What Hint shows on the screen beside the narration it asks the viewer to
// play: the section's title and the words of its narration, read from the
// section's course source that the quiz program carries.

#include <QString>

namespace quiz {

// The narration block of a section's source (between "```narration" and
// the next "```"), its lines joined into one paragraph; empty when it has none.
QString narrationText(const QString &sectionSource);

// The Hint's text for a section reference such as "7-1": "Section 7-1:
// <title>", a blank line and the narration, from folder + "/s01.md"; a
// section the folder does not hold gives a text that says so.
QString hintText(const QString &folder, const QString &sectionRef);

} // namespace quiz
