#include "simulator/state/simulator.h"

#include "simulator/state/views/windowstate.h"

namespace varnholt {

Simulator::Simulator()
    : m_windows(std::make_unique<WindowState>())
    , LadderView(m_windows->LadderView)
    , LadderLine(m_windows->LadderLine)
    , Search(m_windows->Search)
{
}

Simulator::~Simulator() = default;

} // namespace varnholt
