#pragma once
// The simulator's side of the named shared-memory words: one table, indexed
// by word, of the open words and the shadows (the last value exchanged with
// each word). Reading a word copies it into its shadow; writing puts the
// value into the shadow, copies it into the word and flushes the word. A
// word that could not be opened reads 0 and drops writes; its shadow is left
// as it was.

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varnholt {

class SharedWords {
public:
    // The words are named with prefix + word name; the default is the
    // per-user prefix every program of the suite uses.
    explicit SharedWords(std::string prefix = platform::ipc::defaultWordPrefix());
    SharedWords(const SharedWords &) = delete;
    SharedWords &operator=(const SharedWords &) = delete;

    // Only while no word is open (tests give each case its own words).
    void setPrefix(std::string prefix);
    const std::string &prefix() const { return m_prefix; }

    // The fifteen I/O words, in the order the other programs expect them
    // created; each failure is reported in a message box and the next word
    // is opened, except words in whose place another user's file stands:
    // one message names all of those files and their owners.
    void OpenIOMaps();
    // VarnholtEnd, VarnholtPrev, VarnholtName.
    void OpenViewerMaps();
    // The start-up step: viewer words, I/O words, then VarnholtEnd cleared.
    void openAtStartUp();
    // Unmaps every word in the order of the exit path.
    void closeAll();

    bool isOpen(shared::WordId id) const;

    // Makes the words a world opens (the I/O words, VarnholtZZ and
    // VarnholtName) ready for a world about to start: a word
    // whose file was made smaller gets its size back; one whose file was
    // replaced or removed is opened at its name again (the file the world
    // will open), taking what the old one held when nobody else holds the
    // new one; a word that failed to open is tried again. Gives one line per
    // word that still cannot be shared, with the reason; empty when all can.
    [[nodiscard]] QStringList readyForWorld();

    // The seven output words set to zero, in the order the worlds expect.
    void ClearOutputs();

    // Reads copy the word into its shadow and return the shadow. A word
    // whose file another program has made smaller refuses the exchange: a
    // read leaves the shadow as it was and a write reaches only the shadow,
    // until the file has its size back.
    std::int32_t readInt(shared::WordId id);
    float readFloat(shared::WordId id);
    std::uint8_t readByte(shared::WordId id);
    void writeInt(shared::WordId id, std::int32_t value);
    void writeFloat(shared::WordId id, float value);
    void writeByte(shared::WordId id, std::uint8_t value);

    // Shadows (AtMyI1 ... AtMyPrev) without touching the words. The 1-byte
    // words exchange only the low byte of theirs.
    std::int32_t shadowInt(shared::WordId id) const;
    float shadowFloat(shared::WordId id) const;
    void setShadowInt(shared::WordId id, std::int32_t value);
    void setShadowFloat(shared::WordId id, float value);

    // VarnholtName: UTF-16LE text in 255 bytes, so 127 characters. Reading
    // gives the text up to its first NUL, padding included.
    QString readName() const;
    // The opened project's path: padded with blanks, the first 127
    // characters in the first 254 bytes and the low byte of character 128
    // (a blank for a shorter path) in the last. The only writer: a shorter
    // name never leaves the tail of a longer one behind.
    void writeNamePadded(const QString &path);
    // VarnholtName emptied (all 255 bytes 0): no lab is open, so the
    // viewer shows no lab panel.
    void clearName();
    // Both writes above first keep the name of a hand-over the viewer has
    // raised (VarnholtPrev 1) and this program has not taken yet: the word
    // carries the viewer's request and this program's answer in turn, and
    // an open that ends while the next request waits would otherwise write
    // its path over the lab the student asked for.

    // The lab name of the hand-over being taken, blanks removed: the name
    // kept when this program wrote over it, unless the viewer has written a
    // newer one since.
    struct HandOverName {
        QString name;
        // The word holds only what this program wrote there last, and no
        // name was kept: unless that text is itself a lab name, the
        // viewer's name came between this program's look at the flag and
        // its write, and is gone.
        bool ownText = false;
    };
    [[nodiscard]] HandOverName takeHandOverName();

private:
    void openWords(std::span<const shared::WordId> ids);
    // Opens one word; a file of another user in its place is added to foreign.
    void open(shared::WordId id, QStringList &foreign);
    std::uint32_t &shadow(shared::WordId id) { return m_shadow[index(id)]; }
    static std::size_t index(shared::WordId id) { return static_cast<std::size_t>(id); }

    // Before a write of VarnholtName: the name of a hand-over still waiting.
    void keepWaitingHandOver();

    std::string m_prefix;
    std::array<platform::ipc::SharedWord, shared::kWords.size()> m_words;
    // What this program last wrote into VarnholtName, blanks removed
    // (nothing before its first write), and a waiting hand-over's name it
    // wrote over.
    std::optional<QString> m_nameWritten;
    std::optional<QString> m_handOverKept;
    std::array<std::uint32_t, shared::kWords.size()> m_shadow{};
};

} // namespace varnholt
