#pragma once
// The named shared-memory words that the simulator, the worlds, the viewer
// and the quizzes exchange. Every program creates a word with the size given
// here and never touches more bytes than that.

#include <array>
#include <cstddef>
#include <string_view>

namespace shared {

enum class WordId {
    I1, I3, I5, I7, I7Ch1, I7Ch2, I7Ch3,
    O2, O4, O6, O8, O8Ch1, O8Ch2, O8Ch3,
    ZZ, End, Prev, Name,
};

enum class Encoding { Int32, Float32, Byte, Utf16Text };

struct WordInfo {
    WordId id;
    std::string_view name;
    std::size_t size;
    Encoding encoding;
};

inline constexpr std::size_t kNameWordSize = 255;
inline constexpr std::size_t kNameWordChars = 127;

inline constexpr std::array<WordInfo, 18> kWords{{
    {WordId::I1, "VarnholtI1", 4, Encoding::Int32},
    {WordId::I3, "VarnholtI3", 4, Encoding::Int32},
    {WordId::I5, "VarnholtI5", 4, Encoding::Int32},
    {WordId::I7, "VarnholtI7", 4, Encoding::Float32},
    {WordId::I7Ch1, "VarnholtI7Ch1", 4, Encoding::Float32},
    {WordId::I7Ch2, "VarnholtI7Ch2", 4, Encoding::Float32},
    {WordId::I7Ch3, "VarnholtI7Ch3", 4, Encoding::Float32},
    {WordId::O2, "VarnholtO2", 4, Encoding::Int32},
    {WordId::O4, "VarnholtO4", 4, Encoding::Int32},
    {WordId::O6, "VarnholtO6", 4, Encoding::Int32},
    {WordId::O8, "VarnholtO8", 4, Encoding::Float32},
    {WordId::O8Ch1, "VarnholtO8Ch1", 4, Encoding::Float32},
    {WordId::O8Ch2, "VarnholtO8Ch2", 4, Encoding::Float32},
    {WordId::O8Ch3, "VarnholtO8Ch3", 4, Encoding::Float32},
    {WordId::ZZ, "VarnholtZZ", 4, Encoding::Int32},
    {WordId::End, "VarnholtEnd", 1, Encoding::Byte},
    {WordId::Prev, "VarnholtPrev", 1, Encoding::Byte},
    {WordId::Name, "VarnholtName", kNameWordSize, Encoding::Utf16Text},
}};

constexpr const WordInfo &wordInfo(WordId id) { return kWords[static_cast<std::size_t>(id)]; }

// The quizzes ask the viewer for a spoken hint through this 255-byte text.
inline constexpr WordInfo kMv2WavWord{WordId::Name, "MV2wav", kNameWordSize, Encoding::Utf16Text};

} // namespace shared
