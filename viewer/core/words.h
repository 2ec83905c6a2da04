#pragma once
// The viewer's four shared words: MV2wav (a quiz's sound request),
// VarnholtPrev, VarnholtEnd and VarnholtName (the lab hand-over with the
// simulator). A word that cannot be opened is told once and then neither
// read nor written.

#include "platform/ipc/sharedword.h"

#include <QString>

#include <optional>
#include <string>

namespace morvend {

class ViewerWords {
public:
    // Opens the words in the order MV2wav, VarnholtPrev, VarnholtEnd,
    // VarnholtName, telling each failure through the dialog provider.
    explicit ViewerWords(const std::string &prefix);

    // The lab hand-over: the name as a text of 255 characters padded with
    // blanks, the first 255 bytes of its UTF-16LE form, then 1 into
    // VarnholtPrev; false when the words refused it.
    [[nodiscard]] bool handOverLab(const QString &name);
    // Asks the simulator to end (it asks its own save question first).
    void ShutOffMorvend();
    // Empties VarnholtName: the lab panel was clicked away.
    void ShutOffWithfile();
    // The browser instance starts with no end request pending.
    void clearEndRequest();

    // A waiting sound request, taken: its first byte is zeroed at once, so
    // each request is taken once. Nothing when none waits.
    std::optional<QString> takeSoundRequest();
    // True while the simulator has a lab open (VarnholtName not empty); the
    // last answer while the word refuses to be read.
    bool labIsOpen() const;

    void close();

private:
    void OpenSharedMaps(const std::string &prefix);

    platform::ipc::SharedWord m_wav;
    platform::ipc::SharedWord m_prev;
    platform::ipc::SharedWord m_end;
    platform::ipc::SharedWord m_name;
    mutable bool m_labOpen = false;
};

// The text of UTF-16LE bytes (an odd last byte belongs to no character),
// up to the first NUL, blanks at either end removed.
QString textOfUtf16(const unsigned char *bytes, std::size_t count);

} // namespace morvend
