#pragma once
// Fixed-width text rows and tables of them: the form of every project table.

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace varnholt {

template <std::size_t Width>
using TextRow = std::array<QString, Width>;

template <std::size_t Width>
using TextTable = std::vector<TextRow<Width>>;

} // namespace varnholt
