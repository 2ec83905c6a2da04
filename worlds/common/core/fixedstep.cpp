/*
 * Banks elapsed time and runs whole steps from it; 10 ms at 4.5 ms runs two, leaving 1 ms.
 */
#include "worlds/common/core/fixedstep.h"

#include <algorithm>

namespace worlds {

int FixedStepper::advance(Duration elapsed)
{
    m_pending = std::min(m_pending + std::max(elapsed, Duration{0}), kMaxCatchUp);
    int steps = 0;
    while (m_pending >= m_length) {
        m_pending -= m_length;
        m_step();
        ++steps;
    }
    return steps;
}

} // namespace worlds
