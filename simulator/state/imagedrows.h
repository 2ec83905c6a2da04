#pragma once
// The rows the last raw data image of a structured tag was built from, kept
// after the image for the table dumps ("udttag01.txt", "UDTParData.txt"):
// a tag of a data type read back from the tag database, and the staged
// parameter rows of an instruction-typed tag (the AOIPars layout). Each
// image replaces the rows of the one before.

#include "simulator/state/textrows.h"

namespace varnholt {

// The fields of a UDTTagData row.
namespace udttagfield {
inline constexpr std::size_t Depth = 0; // 0 the tag itself, 1 the rows directly beneath it ...
inline constexpr std::size_t Name = 1;
inline constexpr std::size_t Dims = 2;
inline constexpr std::size_t DataType = 3;
inline constexpr std::size_t Style = 4;
inline constexpr std::size_t Subscript = 5; // an element row's "[3]"
inline constexpr std::size_t Value = 6;
inline constexpr std::size_t ForceMask = 7;
inline constexpr std::size_t Description = 8;
// Fields 9 to 11 are not filled: the load reads no comment of a record.
inline constexpr std::size_t Scope = 12;
inline constexpr std::size_t Marker = 13; // "UDTMember" ... "UDTMember6"
} // namespace udttagfield

struct ImagedRows {
    // The records of the last tag of a data type imaged, from row 0, then
    // one empty row.
    TextTable<14> UDTTagData{1};
    // The staged parameter rows of the last instruction-typed tag imaged,
    // from row 0, then one empty row.
    TextTable<23> UDTParData{1};
};

} // namespace varnholt
