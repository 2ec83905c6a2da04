#pragma once
// The force indicator of the status panel: its pop-up menu menuForce, whose
// "I/O &Forcing" submenu (mnuForceIO) runs the same three force commands as
// Logic > I/O Forcing and is enabled item by item with it, and the mouse
// presses on the force text and pictures. The commands themselves are the
// forces model's (simulator/tags/values/ioforces.h).

#include "platform/controls/popupmenu.h"
#include "simulator/state/forcestate.h"

#include <QPoint>

#include <functional>

class QWidget;

namespace varnholt {

class ControllerStatusPanel;
class MainWindowAccess;
class Simulator;

// Items of menuForce.
enum ForceMenuItem { ForceMenuIO = 0, ForceMenuSFC = 1, ForceMenuControllerProperties = 3 };

// menuForce as it is shown now: the I/O items enabled as the forces model
// says, the SFC items shown and never enabled.
platform::PopupMenu forceIndicatorMenu(const ForceIndicators &view);

// A mouse press on the force picture: with the left button and a project
// open, menuForce pops up at globalPos; the chosen force command runs (its
// question over owner), or Controller Properties opens; once the menu has
// closed the force group is shown. False when the press does nothing.
bool forcePicturePressed(Simulator &sim, bool leftButton, QPoint globalPos, QWidget *owner,
                         const std::function<void()> &controllerProperties);

// The panel draws the forces model from now on and its presses reach the
// commands; disconnectForceIndicator stops both before the panel goes.
void connectForceIndicator(Simulator &sim, ControllerStatusPanel &panel, QWidget *owner,
                           std::function<void()> controllerProperties);
void disconnectForceIndicator(Simulator &sim, ControllerStatusPanel &panel);

// The force commands' window hooks the main window answers: the hourglass
// on it and the organizer, the Edit Tags grid and the ladder. Monitor Tags
// and the I/O panel are asked of the hooks it wraps.
class MainWindowForceViews : public ChainedForceViews {
public:
    explicit MainWindowForceViews(MainWindowAccess &window, ForceViewHooks *next = nullptr)
        : ChainedForceViews(next), m_window(window)
    {
    }

    void setBusy(bool on) override;
    bool editTagsVisible() const override;
    void refreshEditTags() override;
    bool ladderVisible() const override;

private:
    MainWindowAccess &m_window;
    // A command inside another (Enable applies the forces) keeps the
    // hourglass until the outer one ends.
    int m_busyDepth = 0;
};

} // namespace varnholt
