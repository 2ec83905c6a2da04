#pragma once
// Hints through the courseware viewer: the code of a question's course
// section, and the shared text MV2wav the quiz writes it into. The viewer
// polls the text, plays the section's narration and clears the first byte;
// the quiz never reads it.

#include "platform/ipc/sharedword.h"

#include <QString>

#include <optional>
#include <string>

namespace quiz {

// "v" + chapter and section in two digits each: "3-10" is v0310, " 5-3 " is
// v0503. A side that is no number of 10 or more gets a leading 0 whatever it
// is ("3-x" is v030x, "123-4" is v12304); a reference without "-" gives
// nothing.
std::optional<QString> hintCode(const QString &sectionRef);
// The Hint button's tooltip for a question's section reference.
QString hintTooltip(const QString &sectionRef);

inline const QString kStopNarration = QStringLiteral("v0000");

// The quiz's side of MV2wav.
class HintWord {
public:
    // Opens or creates the word under the run's prefix. On failure the
    // student is told once (titled title) and later codes are not written.
    void open(const std::string &prefix, const QString &title);
    bool isOpen() const { return m_word.isMapped(); }
    // Writes a code: the code padded with blanks to 255 characters, the
    // first 255 bytes of that as UTF-16LE, flushed. A word that refuses the
    // write is told as at open and closed: later codes are not written.
    void send(const QString &code);
    void close() { m_word.close(); }

private:
    void tell(platform::ipc::WordError error);

    platform::ipc::SharedWord m_word;
    QString m_title;
};

} // namespace quiz
