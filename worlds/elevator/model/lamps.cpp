/*
 * Holds the fixed table that ties each lamp picture of the panels to a word, a bit and the
 * condition under which it shows. Nothing here reads a word; the table is only handed out whole or
 * searched by name. Call and button lamps keep the unlit face on and add the lit one while the bit
 * is set, whereas the floor indicators work the other way round and cover the lit face while the
 * bit is clear. With O2 at 0x2000, for example, only bit 13 is set: the fl2 OFF faces disappear
 * and the fl1, fl3 and fl4 OFF faces stay. The selector's lamps follow I1 bits 12 to 14.
 */
#include "worlds/elevator/model/lamps.h"

#include <algorithm>
#include <array>

namespace worlds::elevator {

namespace {

// The floor indicators' ON faces show always but one: fl2ON4 follows its
// bit. With the bit 0 its OFF face covers the place anyway, so the panel
// looks the same either way.
constexpr std::array<LampRule, 70> kRules{{
    {"elestpof.jpg", shared::WordId::O2, 0, LampShown::Always},
    {"elestpon.jpg", shared::WordId::O2, 0, LampShown::WhileSet},
    {"el1of.jpg", shared::WordId::O2, 1, LampShown::Always},
    {"el1on.jpg", shared::WordId::O2, 1, LampShown::WhileSet},
    {"el2of.jpg", shared::WordId::O2, 2, LampShown::Always},
    {"el2on.jpg", shared::WordId::O2, 2, LampShown::WhileSet},
    {"el3of.jpg", shared::WordId::O2, 3, LampShown::Always},
    {"el3on.jpg", shared::WordId::O2, 3, LampShown::WhileSet},
    {"el4of.jpg", shared::WordId::O2, 4, LampShown::Always},
    {"el4on.jpg", shared::WordId::O2, 4, LampShown::WhileSet},
    {"elcallof.jpg", shared::WordId::O2, 5, LampShown::Always},
    {"elcallon.jpg", shared::WordId::O2, 5, LampShown::WhileSet},
    {"clUPOF1.jpg", shared::WordId::O2, 6, LampShown::Always},
    {"clUPON1.jpg", shared::WordId::O2, 6, LampShown::WhileSet},
    {"clUPOF2.jpg", shared::WordId::O2, 7, LampShown::Always},
    {"clUPON2.jpg", shared::WordId::O2, 7, LampShown::WhileSet},
    {"clUPOF3.jpg", shared::WordId::O2, 8, LampShown::Always},
    {"clUPON3.jpg", shared::WordId::O2, 8, LampShown::WhileSet},
    {"clDNOF2.jpg", shared::WordId::O2, 9, LampShown::Always},
    {"clDNON2.jpg", shared::WordId::O2, 9, LampShown::WhileSet},
    {"clDNOF3.jpg", shared::WordId::O2, 10, LampShown::Always},
    {"clDNON3.jpg", shared::WordId::O2, 10, LampShown::WhileSet},
    {"clDNOF4.jpg", shared::WordId::O2, 11, LampShown::Always},
    {"clDNON4.jpg", shared::WordId::O2, 11, LampShown::WhileSet},
    {"fl1ON1.jpg", shared::WordId::O2, 12, LampShown::Always},
    {"fl1OFF1.jpg", shared::WordId::O2, 12, LampShown::WhileClear},
    {"fl1ON2.jpg", shared::WordId::O2, 12, LampShown::Always},
    {"fl1OFF2.jpg", shared::WordId::O2, 12, LampShown::WhileClear},
    {"fl1ON3.jpg", shared::WordId::O2, 12, LampShown::Always},
    {"fl1OFF3.jpg", shared::WordId::O2, 12, LampShown::WhileClear},
    {"fl1ON4.jpg", shared::WordId::O2, 12, LampShown::Always},
    {"fl1OFF4.jpg", shared::WordId::O2, 12, LampShown::WhileClear},
    {"fl1ONC.jpg", shared::WordId::O2, 12, LampShown::Always},
    {"fl1OFFC.jpg", shared::WordId::O2, 12, LampShown::WhileClear},
    {"fl2ON1.jpg", shared::WordId::O2, 13, LampShown::Always},
    {"fl2OFF1.jpg", shared::WordId::O2, 13, LampShown::WhileClear},
    {"fl2ON2.jpg", shared::WordId::O2, 13, LampShown::Always},
    {"fl2OFF2.jpg", shared::WordId::O2, 13, LampShown::WhileClear},
    {"fl2ON3.jpg", shared::WordId::O2, 13, LampShown::Always},
    {"fl2OFF3.jpg", shared::WordId::O2, 13, LampShown::WhileClear},
    {"fl2ON4.jpg", shared::WordId::O2, 13, LampShown::WhileSet},
    {"fl2OFF4.jpg", shared::WordId::O2, 13, LampShown::WhileClear},
    {"fl2ONC.jpg", shared::WordId::O2, 13, LampShown::Always},
    {"fl2OFFC.jpg", shared::WordId::O2, 13, LampShown::WhileClear},
    {"fl3ON1.jpg", shared::WordId::O2, 14, LampShown::Always},
    {"fl3OFF1.jpg", shared::WordId::O2, 14, LampShown::WhileClear},
    {"fl3ON2.jpg", shared::WordId::O2, 14, LampShown::Always},
    {"fl3OFF2.jpg", shared::WordId::O2, 14, LampShown::WhileClear},
    {"fl3ON3.jpg", shared::WordId::O2, 14, LampShown::Always},
    {"fl3OFF3.jpg", shared::WordId::O2, 14, LampShown::WhileClear},
    {"fl3ON4.jpg", shared::WordId::O2, 14, LampShown::Always},
    {"fl3OFF4.jpg", shared::WordId::O2, 14, LampShown::WhileClear},
    {"fl3ONC.jpg", shared::WordId::O2, 14, LampShown::Always},
    {"fl3OFFC.jpg", shared::WordId::O2, 14, LampShown::WhileClear},
    {"fl4ON1.jpg", shared::WordId::O2, 15, LampShown::Always},
    {"fl4OFF1.jpg", shared::WordId::O2, 15, LampShown::WhileClear},
    {"fl4ON2.jpg", shared::WordId::O2, 15, LampShown::Always},
    {"fl4OFF2.jpg", shared::WordId::O2, 15, LampShown::WhileClear},
    {"fl4ON3.jpg", shared::WordId::O2, 15, LampShown::Always},
    {"fl4OFF3.jpg", shared::WordId::O2, 15, LampShown::WhileClear},
    {"fl4ON4.jpg", shared::WordId::O2, 15, LampShown::Always},
    {"fl4OFF4.jpg", shared::WordId::O2, 15, LampShown::WhileClear},
    {"fl4ONC.jpg", shared::WordId::O2, 15, LampShown::Always},
    {"fl4OFFC.jpg", shared::WordId::O2, 15, LampShown::WhileClear},
    {"elmodaof.jpg", shared::WordId::I1, 12, LampShown::Always},
    {"elmodaon.jpg", shared::WordId::I1, 12, LampShown::WhileSet},
    {"elmodbof.jpg", shared::WordId::I1, 13, LampShown::Always},
    {"elmodbon.jpg", shared::WordId::I1, 13, LampShown::WhileSet},
    {"elmodcof.jpg", shared::WordId::I1, 14, LampShown::Always},
    {"elmodcon.jpg", shared::WordId::I1, 14, LampShown::WhileSet},
}};

} // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it and pointers to its entries. The order is that of the table, with each lamp's permanent
// face directly before the face that depends on the bit, except for fl2ON4, where both depend on
// it.
std::span<const LampRule> lampRules() { return kRules; }

// Looks a rule up by its picture's full name. The match is exact, including upper and lower case
// and the ending, so "fl2ON4.jpg" is found while "fl2on4.jpg" is not.
const LampRule *lampRule(std::string_view name)
{
    // A linear search over 70 entries, which need no sorting this way, so new rules can go
    // wherever they read best. The names are unique; if one were repeated, the first entry would
    // hide the later one.
    const auto it = std::find_if(kRules.begin(), kRules.end(), [name](const LampRule &r) { return r.name == name; });
    // An unknown or empty name gives null, so the caller must test the result before using it.
    // Otherwise the pointer leads into the constant table, stays valid and must not be deleted.
    return it == kRules.end() ? nullptr : &*it;
}

} // namespace worlds::elevator
