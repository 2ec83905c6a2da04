#pragma once
// The world's half of the shared-memory words: each word it holds, opened
// by name, with the world's own 32-bit shadow of it. A world writes only its
// input words (and VarnholtZZ when its user closes it), through the shadow,
// and never reads its inputs back: the shadow is the truth for them.

#include "worlds/common/core/worlddefinition.h"

#include "platform/ipc/sharedword.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

namespace worlds {

class WorldWords {
public:
    // Opens every word of spec under prefix (empty: the one the program was
    // started with, VARNHOLT_WORD_PREFIX or the suite's default), in the
    // spec's order. A word whose view cannot be mapped is told on standard
    // output ("Could not map view of file (<errno>).") and the next one is
    // opened; the first word that can be neither opened nor created is told
    // the same way ("Could not create file mapping object (<errno>).") and
    // ends the opening: the words after it are not opened at all. A word
    // not open reads nothing (its shadow stays) and drops writes, so the
    // world runs on without it.
    explicit WorldWords(const WorldSpec &spec, std::string prefix = {});

    // The prefix the words were opened under.
    const std::string &prefix() const { return m_prefix; }
    // What the world's window tells the student of the words it does not
    // hold (the failed ones and those left unopened); empty when every
    // word opened.
    const QString &openNotice() const { return m_notice; }
    bool isOpen(shared::WordId id) const { return word(id).isMapped(); }

    // Reads the word from the simulator into its shadow; a word whose file
    // was made smaller since it was opened refuses the read and the shadow
    // keeps its value. Writes reach the shadow in any case.
    void read(shared::WordId id);
    std::int32_t shadowInt(shared::WordId id) const;
    // A float shadow that is not a finite number counts as 0: a broken
    // output of the controller must not poison the world's model.
    float shadowFloat(shared::WordId id) const;

    void writeInt(shared::WordId id, std::int32_t value);
    // A value that is not finite is written as 0.
    void writeFloat(shared::WordId id, float value);
    // One bit of a 32-bit input word, the others kept.
    void writeBit(shared::WordId id, int bit, bool on);

    // VarnholtName as text, to its first NUL, without the simulator's
    // blank padding; the name read last when the word refuses the read.
    QString readName() const;

    // Every input word whose shadow, read as a signed 32-bit number, is
    // above 0 is set to 0, so no pressed button outlives the world; a
    // negative value (a float input below 0) keeps it.
    void zeroInputs();
    void close();

private:
    static std::size_t index(shared::WordId id) { return static_cast<std::size_t>(id); }
    platform::ipc::SharedWord &word(shared::WordId id) { return m_words[index(id)]; }
    const platform::ipc::SharedWord &word(shared::WordId id) const { return m_words[index(id)]; }
    void store(shared::WordId id, std::uint32_t bits);

    const WorldSpec &m_spec;
    std::string m_prefix;
    std::array<platform::ipc::SharedWord, shared::kWords.size()> m_words;
    std::array<std::uint32_t, shared::kWords.size()> m_shadow{};
    QString m_notice;
    mutable QString m_lastName;
};

} // namespace worlds
