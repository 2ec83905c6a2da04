/*
 * Tracks the open PID setup windows by number and moves or closes them as the blocks change. The
 * map holds plain pointers and never deletes a window; closeWindow calls back into windowClosed,
 * which takes the window out of the map. Because of that callback, no code may close windows while
 * it iterates over m_slots.
 */
#include "simulator/process/pidsetup/pidwindowregistry.h"

#include "simulator/state/simulator.h"

#include <vector>

namespace varnholt::pidsetup {

PidWindowRegistry::PidWindowRegistry(Simulator &sim, Factory factory) : m_sim(sim), m_factory(std::move(factory))
{
    m_sim.PIDRun.SetupWindows = this;
}

PidWindowRegistry::~PidWindowRegistry()
{
    // Another registry may have installed itself since; its pointer must stay.
    if (m_sim.PIDRun.SetupWindows == this)
        m_sim.PIDRun.SetupWindows = nullptr;
    closeAll();
}

void PidWindowRegistry::open(int pidNo, const QString &controlBlockAddr)
{
    if (pidNo < 0 || std::size_t(pidNo) >= m_sim.PIDControlBlocks.size())
        return;
    if (PidWindow *old = window(pidNo))
        old->closeWindow();
    // A factory that returns null leaves the slot empty.
    if (PidWindow *w = m_factory(*this, pidNo, controlBlockAddr))
        m_slots[pidNo] = w;
}

void PidWindowRegistry::windowClosed(const PidWindow &window)
{
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
        if (it->second == &window) {
            m_slots.erase(it);
            return;
        }
}

void PidWindowRegistry::closeAll()
{
    std::vector<PidWindow *> open;
    for (const auto &[n, w] : m_slots)
        open.push_back(w);
    // Emptied first, so the windowClosed calls below find nothing to erase.
    m_slots.clear();
    for (PidWindow *w : open)
        w->closeWindow();
}

PidWindow *PidWindowRegistry::window(int pidNo) const
{
    const auto it = m_slots.find(pidNo);
    return it == m_slots.end() ? nullptr : it->second;
}

std::optional<int> PidWindowRegistry::windowPidNo(int pidNo) const
{
    if (const PidWindow *w = window(pidNo))
        return w->pidno();
    return std::nullopt;
}

void PidWindowRegistry::Updatetxts(int pidNo, const QString &controlBlockAddr)
{
    if (PidWindow *w = window(pidNo)) {
        w->setPidNo(pidNo);
        w->Updatetxts(controlBlockAddr);
    }
}

void PidWindowRegistry::blockDeleted(int pidNo)
{
    if (PidWindow *w = window(pidNo)) {
        m_slots.erase(pidNo);
        w->closeWindow();
    }
    // The windows of the blocks above follow their blocks down one number.
    std::map<int, PidWindow *> moved;
    for (const auto &[n, w] : m_slots) {
        // With block 2 deleted, windows 1, 3 and 5 become 1, 2 and 4; slot 2 is already empty, so
        // no two windows meet in one slot.
        const int to = n > pidNo ? n - 1 : n;
        w->setPidNo(to);
        moved[to] = w;
    }
    m_slots = std::move(moved);
}

} // namespace varnholt::pidsetup
