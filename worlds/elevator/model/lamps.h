#pragma once
// The lamps and floor indicators of the elevator scene: each is a pair of
// surfaces, an off face and an on face, shown or hidden by one bit of a word.
// For the pendant's lamps (VarnholtO2 bits 0 to 11) and the mode lamps
// (VarnholtI1 bits 12 to 14) both faces show while the bit is 1, so the on
// face lies in front of the off face; for the floor indicators (VarnholtO2
// bits 12 to 15) both show while the bit is 0, so the off face lies in front.

#include "shared/words.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace worlds::elevator {

enum class LampShown { Always, WhileSet, WhileClear };

struct LampRule {
    std::string_view name; // the surface's material name
    shared::WordId word;
    int bit;
    LampShown shown;
};

// The 70 lamp surfaces of the scene and their rules.
std::span<const LampRule> lampRules();
const LampRule *lampRule(std::string_view name);

// Whether a surface under rule shows with these words.
constexpr bool lampDrawn(const LampRule &rule, std::uint32_t o2, std::uint32_t i1)
{
    const std::uint32_t word = rule.word == shared::WordId::I1 ? i1 : o2;
    const bool set = ((word >> rule.bit) & 1u) != 0;
    switch (rule.shown) {
    case LampShown::Always: return true;
    case LampShown::WhileSet: return set;
    case LampShown::WhileClear: return !set;
    }
    return true;
}

} // namespace worlds::elevator
