#pragma once
// Frame steps of a fixed length, however fast the frames come: the scene's
// parts move a fixed distance per step, so a fast or slow display must not
// change their pace.

#include <chrono>
#include <cstdint>
#include <functional>

namespace worlds {

class FixedStepper {
public:
    using Duration = std::chrono::nanoseconds;
    // 4.5 ms: 222.2 steps per second.
    static constexpr Duration kStep{4'500'000};
    // A stall (a dragged window, a slow machine) is caught up by at most
    // this much, so the scene does not race afterwards.
    static constexpr Duration kMaxCatchUp{250'000'000};

    explicit FixedStepper(std::function<void()> step, Duration stepLength = kStep)
        : m_step(std::move(step)), m_length(stepLength) {}

    // Adds the time since the last frame and runs every whole step it holds.
    // Returns the number of steps run.
    int advance(Duration elapsed);

private:
    std::function<void()> m_step;
    Duration m_length;
    Duration m_pending{0};
};

} // namespace worlds
