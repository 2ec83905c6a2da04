#pragma once
// How the members of a data type or an Add-On Instruction pack into 4-byte
// words. Stored sizes are what other types, the instruction images and the
// student's size readouts are built on, so every calculator packs with one
// of these two packers, unchanged:
//
// - WordCounter: waiting BOOLs, SINTs and INTs counted into an open word
//   that other members flush. It keeps the counting corners as they stand
//   (16 BOOLs then a DINT count no word for the BOOLs; 8 BOOLs then 4 SINTs
//   give 4), so sizes agree with those the project has always shown.
// - ByteSlots: four byte slots of the open word, BOOLs sharing one host
//   slot; used for the first sizes after a project is read.
//
// A size is a byte count, or nothing when it cannot be given (shown "??").

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace varnholt {

using ByteSize = std::optional<std::int64_t>;

// The text a size is stored and shown as: decimal digits, "??" for none.
[[nodiscard]] QString sizeText(const ByteSize &size);
// A stored size that counts: not empty, not "??", not "0", a number.
[[nodiscard]] ByteSize usableSize(const QString &text);

// The atomic kinds the packers know; Other is any type sized by its bytes.
enum class MemberKind { Bool, Sint, Int, Other };

class WordCounter {
public:
    // An array of n elements: BOOL rounded up to 32 bits, SINT 4 to a word,
    // INT 2 to a word, any other kind n × elementBytes. The open word stays
    // open.
    void addArray(MemberKind kind, std::int64_t n, std::int64_t elementBytes);
    // A scalar: BOOL, SINT and INT wait in the open word; any other closes
    // it first and adds its bytes.
    void addScalar(MemberKind kind, std::int64_t bytes);
    // The size once the last member is in.
    [[nodiscard]] std::int64_t end();

private:
    bool partialBools() const { return m_b > 0 && m_b % 8 != 0; }
    void flush();
    void step();

    std::int64_t m_total = 0;
    int m_b = 0;
    int m_s = 0;
    int m_n = 0;
    int m_k = 0;
    bool m_sintAdded = false;
    bool m_intAdded = false;
};

class ByteSlots {
public:
    void addArray(MemberKind kind, std::int64_t n, std::int64_t elementBytes);
    void addScalar(MemberKind kind, std::int64_t bytes);
    [[nodiscard]] std::int64_t end();

private:
    enum class Slot { Free, Sint, Int };
    int chooseSlot() const;
    void close();
    bool holds(std::initializer_list<Slot> kinds) const;

    std::int64_t m_total = 0;
    Slot m_slot[4] = {Slot::Free, Slot::Free, Slot::Free, Slot::Free};
    bool m_host[4] = {false, false, false, false};
};

// The bytes of an array of n elements under the array rules both packers
// share.
[[nodiscard]] std::int64_t arrayBytes(MemberKind kind, std::int64_t n, std::int64_t elementBytes);

} // namespace varnholt
