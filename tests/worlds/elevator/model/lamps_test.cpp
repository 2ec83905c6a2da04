#include "worlds/elevator/model/lamps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace worlds::elevator {
namespace {

std::set<std::string> drawn(std::uint32_t o2, std::uint32_t i1)
{
    std::set<std::string> names;
    for (const LampRule &r : lampRules())
        if (lampDrawn(r, o2, i1))
            names.insert(std::string(r.name));
    return names;
}

bool has(const std::set<std::string> &s, const std::string &name) { return s.contains(name); }

TEST(ElevatorLamps, TheRulesNameSeventyDistinctSurfaces)
{
    std::set<std::string_view> names;
    for (const LampRule &r : lampRules())
        names.insert(r.name);
    EXPECT_EQ(names.size(), 70u);
    EXPECT_EQ(lampRule("nothing.jpg"), nullptr);
}

TEST(ElevatorLamps, DrawnSetsOfTheWordsThatMatter)
{
    struct Case {
        const char *what;
        std::uint32_t o2, i1;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {"all outputs off", 0, 0,
         {"elestpof.jpg", "clDNOF4.jpg", "fl1OFF1.jpg", "fl4OFFC.jpg", "fl1ON1.jpg", "fl2ON3.jpg", "fl2ONC.jpg"},
         {"elestpon.jpg", "el1on.jpg", "clUPON1.jpg", "clDNON4.jpg", "fl2ON4.jpg", "elmodaon.jpg"}},
        {"hall up at floor 1 lit", 1u << 6, 0, {"clUPON1.jpg", "clUPOF1.jpg"}, {"clUPON2.jpg"}},
        {"floor 2 indicator lit", 1u << 13, 0,
         {"fl2ON1.jpg", "fl2ON2.jpg", "fl2ON3.jpg", "fl2ON4.jpg", "fl2ONC.jpg", "fl1OFF1.jpg"},
         {"fl2OFF1.jpg", "fl2OFF2.jpg", "fl2OFF3.jpg", "fl2OFF4.jpg", "fl2OFFC.jpg"}},
        {"start inputs", 0, 0x1001, {"elmodaon.jpg", "elmodaof.jpg", "elmodbof.jpg"}, {"elmodbon.jpg", "elmodcon.jpg"}},
    };
    for (const Case &c : cases) {
        const auto set = drawn(c.o2, c.i1);
        for (const auto &n : c.shown)
            EXPECT_TRUE(has(set, n)) << c.what << ": " << n;
        for (const auto &n : c.hidden)
            EXPECT_FALSE(has(set, n)) << c.what << ": " << n;
    }
    // With nothing on, only the twelve on faces and fl2ON4 are hidden.
    EXPECT_EQ(drawn(0, 0).size(), 70u - 12 - 1 - 3);
}

} // namespace
} // namespace worlds::elevator
