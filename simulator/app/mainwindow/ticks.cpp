/*
 * Hands the tick count and the three fixed waits to the platform layer, keeping no state here.
 */
#include "simulator/app/mainwindow/ticks.h"

#include "platform/clock/clock.h"
#include "platform/clock/wait.h"

namespace varnholt {

std::uint32_t GetTicks()
{
    return platform::clock().ticks();
}

void Wait1000ms()
{
    platform::waitMs(1000);
}

void Wait500ms()
{
    platform::waitMs(500);
}

void Wait100ms()
{
    platform::waitMs(100);
}

} // namespace varnholt
