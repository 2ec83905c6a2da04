#include "simulator/state/simulator.h"

#include "simulator/state/views/windowstate.h"

#include <cstdlib>

namespace varnholt {

namespace {
Simulator *g_current = nullptr;
}

Simulator::Simulator()
    : m_windows(std::make_unique<WindowState>())
    , LadderView(m_windows->LadderView)
    , LadderLine(m_windows->LadderLine)
    , Search(m_windows->Search)
    , m_previous(g_current)
{
    g_current = this;
}

Simulator::~Simulator()
{
    // Instances nest (a test inside a running program): restore the outer one.
    if (g_current == this)
        g_current = m_previous;
}

Simulator &Simulator::current()
{
    if (!g_current)
        std::abort(); // a subsystem ran before main() or a test created the state
    return *g_current;
}

bool Simulator::exists() { return g_current != nullptr; }

} // namespace varnholt
