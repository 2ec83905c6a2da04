#pragma once
// The I/O force indicators of the controller status panel and the six force
// menu items, as a model the windows show: the summary text, which force
// picture is up, the captions, the lamp with its one-second blink, which of
// the panel's two groups is shown and which items can be clicked. The force
// commands (simulator/tags/values/ioforces.h) change it; the panel draws it and
// redraws when `changed` is called.

#include "platform/clock/ticktimer.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace varnholt {

// The I/O Forces lamp: the system button-shadow colour until forces are
// first touched, then lit or dark.
enum class ForceLamp { ButtonShadow, Lit, Dark };

// The lamp's back colour; nullopt for the system button-shadow colour.
inline std::optional<QColor> forceLampColour(ForceLamp lamp)
{
    switch (lamp) {
    case ForceLamp::Lit:
        return QColor(255, 232, 0);
    case ForceLamp::Dark:
        return QColor(172, 168, 153);
    case ForceLamp::ButtonShadow:
        break;
    }
    return std::nullopt;
}

// Index of the Enable, Disable and Remove items in both force menus.
enum ForceItem { EnableItem = 0, DisableItem = 1, RemoveItem = 2 };

struct ForceIndicators {
    ForceIndicators()
    {
        timerForce.setInterval(1000);
        QObject::connect(&timerForce, &platform::TickTimer::timeout, [this] { blinkStep(); });
    }
    ForceIndicators(const ForceIndicators &) = delete;
    ForceIndicators &operator=(const ForceIndicators &) = delete;

    QString txtForce = QStringLiteral("No Forces");
    bool picForceONShown = false; // false: picForce is shown
    QString lblIOForL2 = QStringLiteral("Disabled");
    QString lblIOForL3 = QStringLiteral("None Installed");
    ForceLamp lamp = ForceLamp::ButtonShadow;
    bool blinkPhase = false;
    // The status panel shows the force group instead of the controller group.
    bool forceGroupShown = false;
    // The pop-up menu's items start enabled (it can only be shown once a
    // project is open, and opening one disables them); the Logic menu's
    // start disabled.
    std::array<bool, 3> mnuForceIO{true, true, true};
    std::array<bool, 3> mnu_LogicIOF{false, false, false};
    platform::TickTimer timerForce;

    // The panel's redraw; called after every change of the fields above.
    std::function<void()> changed;

    void notify() const
    {
        if (changed)
            changed();
    }
    void setItem(ForceItem item, bool enabled)
    {
        mnuForceIO[std::size_t(item)] = enabled;
        mnu_LogicIOF[std::size_t(item)] = enabled;
    }
    // One tick of timerForce: the phase flips and the lamp follows it. The
    // phase is kept when the timer stops, so a restarted blink goes on from
    // where it was.
    void blinkStep()
    {
        blinkPhase = !blinkPhase;
        lamp = blinkPhase ? ForceLamp::Dark : ForceLamp::Lit;
        notify();
    }
};

// What the force commands ask of windows other than the status panel:
// the hourglass, the I/O Interface panel, the tag views and the ladder. The
// main window implements them; a hook left at its default shows nothing.
class ForceViewHooks {
public:
    virtual ~ForceViewHooks() = default;
    // Hourglass on the main window and the organizer (true), or the default pointer.
    virtual void setBusy(bool) {}
    virtual bool ioPanelVisible() const { return false; }
    // The panel pushes its switch and slider states into the input tags again.
    virtual void ioPanelGoOnline() {}
    // The panel redraws its outputs.
    virtual void ioPanelScanOuts() {}
    virtual bool monitorVisible() const { return false; }
    virtual void refreshMonitor() {}
    virtual bool editTagsVisible() const { return false; }
    virtual void refreshEditTags() {}
    virtual bool ladderVisible() const { return false; }
};

// Hooks that answer some questions for their own window and pass every
// other one on to the hooks they wrap (none: nothing visible).
class ChainedForceViews : public ForceViewHooks {
public:
    explicit ChainedForceViews(ForceViewHooks *next) : m_next(next) {}

    void setBusy(bool on) override
    {
        if (m_next)
            m_next->setBusy(on);
    }
    bool ioPanelVisible() const override { return m_next && m_next->ioPanelVisible(); }
    void ioPanelGoOnline() override
    {
        if (m_next)
            m_next->ioPanelGoOnline();
    }
    void ioPanelScanOuts() override
    {
        if (m_next)
            m_next->ioPanelScanOuts();
    }
    bool monitorVisible() const override { return m_next && m_next->monitorVisible(); }
    void refreshMonitor() override
    {
        if (m_next)
            m_next->refreshMonitor();
    }
    bool editTagsVisible() const override { return m_next && m_next->editTagsVisible(); }
    void refreshEditTags() override
    {
        if (m_next)
            m_next->refreshEditTags();
    }
    bool ladderVisible() const override { return m_next && m_next->ladderVisible(); }

private:
    ForceViewHooks *m_next;
};

} // namespace varnholt
