#pragma once
// The simulator's side of the words in world tests: each word opened on
// first use under the test's prefix, read and written whole.

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class SimWords {
public:
    explicit SimWords(std::string prefix) : m_prefix(std::move(prefix)) {}

    platform::ipc::SharedWord &word(shared::WordId id)
    {
        auto &w = m_words[std::size_t(id)];
        if (!w.isMapped())
            w = platform::ipc::SharedWord::open(m_prefix, shared::wordInfo(id).name, shared::wordInfo(id).size);
        return w;
    }
    std::int32_t getInt(shared::WordId id) { return std::bit_cast<std::int32_t>(word(id).load32()); }
    float getFloat(shared::WordId id) { return std::bit_cast<float>(word(id).load32()); }
    void setInt(shared::WordId id, std::int32_t v) { word(id).store32(std::bit_cast<std::uint32_t>(v)); }
    void setFloat(shared::WordId id, float v) { word(id).store32(std::bit_cast<std::uint32_t>(v)); }
    // VarnholtName as the simulator writes it: UTF-16LE, blank-padded.
    void setName(const std::u16string &text)
    {
        std::array<unsigned char, shared::kNameWordSize> bytes{};
        for (std::size_t i = 0; i < shared::kNameWordChars; ++i) {
            const char16_t unit = i < text.size() ? text[i] : u' ';
            bytes[2 * i] = static_cast<unsigned char>(unit & 0xff);
            bytes[2 * i + 1] = static_cast<unsigned char>(unit >> 8);
        }
        bytes.back() = ' ';
        word(shared::WordId::Name).writeBytes(bytes.data(), bytes.size());
    }
    void clearName()
    {
        std::array<unsigned char, shared::kNameWordSize> bytes{};
        word(shared::WordId::Name).writeBytes(bytes.data(), bytes.size());
    }

private:
    std::string m_prefix;
    std::array<platform::ipc::SharedWord, shared::kWords.size()> m_words;
};

// A folder standing at a word's name while it lives: no program can open
// or create that word (the system refuses it as a folder, EISDIR).
class BlockedWord {
public:
    BlockedWord(const std::string &prefix, shared::WordId id)
        : m_path(platform::ipc::wordPath(prefix, shared::wordInfo(id).name))
    {
        m_made = ::mkdir(m_path.c_str(), 0700) == 0;
    }
    ~BlockedWord()
    {
        if (m_made)
            ::rmdir(m_path.c_str());
    }
    BlockedWord(const BlockedWord &) = delete;
    BlockedWord &operator=(const BlockedWord &) = delete;
    bool isMade() const { return m_made; }

private:
    std::string m_path;
    bool m_made = false;
};

} // namespace testsupport
