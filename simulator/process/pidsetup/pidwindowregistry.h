#pragma once
// The open PID setup windows, one slot per PID number (PIDWindows). The
// registry is what the PID update sees of the windows (PIDSetupWindows,
// installed in Simulator::PIDRun.SetupWindows while it lives), and it keeps
// the windows in step with the blocks: a deleted block's window closes and
// the windows of the blocks above move down with them; a project reset, an
// undone edit, File Close and exit close them all.

#include "simulator/state/pidrunstate.h"

#include <QString>

#include <functional>
#include <map>

namespace varnholt {
class Simulator;
}

namespace varnholt::pidsetup {

// One open window as the registry drives it.
class PidWindow {
public:
    virtual ~PidWindow() = default;
    virtual int pidno() const = 0;
    virtual void setPidNo(int pidno) = 0;
    // Points the window at its block operand and refreshes its live fields.
    virtual void Updatetxts(const QString &controlBlockAddr) = 0;
    // Closes the window without storing anything; it calls windowClosed.
    virtual void closeWindow() = 0;
};

class PidWindowRegistry : public PIDSetupWindows {
public:
    // Makes and shows the window of a PID number for its block operand.
    using Factory = std::function<PidWindow *(PidWindowRegistry &registry, int pidNo, const QString &addr)>;

    PidWindowRegistry(Simulator &sim, Factory factory);
    ~PidWindowRegistry() override;
    PidWindowRegistry(const PidWindowRegistry &) = delete;
    PidWindowRegistry &operator=(const PidWindowRegistry &) = delete;

    // Opens the window of pidNo (block 0 too, which a project's PID may
    // name), closing the one open for it first. The caller has checked the
    // number against the block table; one outside it opens nothing.
    void open(int pidNo, const QString &controlBlockAddr);
    // A window going away (any close) leaves its slot.
    void windowClosed(const PidWindow &window);
    void closeAll();
    // The window in slot pidNo; null when none.
    PidWindow *window(int pidNo) const;

    // PIDSetupWindows
    bool anyOpen() const override { return !m_slots.empty(); }
    std::optional<int> windowPidNo(int pidNo) const override;
    void Updatetxts(int pidNo, const QString &controlBlockAddr) override;
    void blockInserted() override {}
    void blockDeleted(int pidNo) override;
    void blocksReplaced() override { closeAll(); }

private:
    Simulator &m_sim;
    Factory m_factory;
    std::map<int, PidWindow *> m_slots;
};

} // namespace varnholt::pidsetup
