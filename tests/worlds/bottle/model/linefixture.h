#pragma once
// A bottling line on a virtual clock with fake input words: each step
// moves the clock by one frame step (6 ms) and steps the line, and every
// bit the line writes lands in i1 or i3 and in the step's write list.

#include "worlds/bottle/model/bottleline.h"

#include "worlds/common/core/worlddefinition.h"

#include "platform/clock/virtualclock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace worlds::bottle {

struct BitWrite {
    shared::WordId word;
    int bit;
    bool on;
};

class LineFixture : public ::testing::Test {
protected:
    static constexpr int kStepMs = 6;

    void outputs(std::uint32_t o2, std::uint32_t o4 = 0)
    {
        m_o2 = o2;
        m_o4 = o4;
        line.setOutputs(o2, o4);
    }
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            writes.clear();
            clock.advance(kStepMs);
            line.StepBottleLine();
            ++steps;
        }
    }
    // Steps until done() holds; the steps taken, or -1 after limit.
    int stepUntil(const std::function<bool()> &done, int limit = 20000)
    {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done())
                return i;
        }
        return -1;
    }
    bool wrote(shared::WordId word, int bit, bool on) const
    {
        for (const BitWrite &w : writes)
            if (w.word == word && w.bit == bit && w.on == on)
                return true;
        return false;
    }
    bool bitI1(int bit) const { return (i1 >> bit) & 1u; }
    bool bitI3(int bit) const { return (i3 >> bit) & 1u; }
    const Mat4 &bottle(int n) const { return line.frame(bottlePart(n)); }
    double x(int n) const { return double(bottle(n).m[3][0]); }
    std::uint32_t state(int n) const { return line.BottleState[std::size_t(n)]; }

    platform::VirtualClock clock;
    std::uint32_t i1 = 5;
    std::uint32_t i3 = 0;
    std::vector<BitWrite> writes;
    long steps = 0;
    std::uint32_t m_o2 = 0, m_o4 = 0;
    BottleLine line{[this](shared::WordId word, int bit, bool on) {
        std::uint32_t &w = word == shared::WordId::I1 ? i1 : i3;
        w = withBit(w, bit, on);
        writes.push_back({word, bit, on});
    }};
};

inline constexpr std::uint32_t bit(int b) { return std::uint32_t{1} << b; }

} // namespace worlds::bottle
