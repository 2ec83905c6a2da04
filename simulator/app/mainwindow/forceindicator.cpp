/*
 * Builds the force indicator's pop-up menu, turns mouse presses on the panel into force commands,
 * and answers the force commands' questions about the main window. A press arrives through
 * panel.forcePressed: one on the text goes straight to ForceIndicatorClicked, one on the picture
 * goes through the pop-up menu first. Changes travel the other way, from ForceView.changed to
 * panel.showForces. Both callbacks hold references or pointers to objects they do not own, so
 * disconnectForceIndicator has to run while the simulator and the panel still exist.
 */
#include "simulator/app/mainwindow/forceindicator.h"

#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/ioforces.h"

#include <algorithm>
#include <memory>

namespace varnholt {

platform::PopupMenu forceIndicatorMenu(const ForceIndicators &view)
{
    auto io = std::make_shared<platform::PopupMenu>(QStringLiteral("mnuForceIO"), QStringLiteral("I/O &Forcing"));
    // forcePicturePressed hands an item's index to RunForceMenuItem, so the order of these three
    // is part of the contract.
    io->add(QStringLiteral("&Enable All I/O Forces"), view.mnuForceIO[EnableItem]);
    io->add(QStringLiteral("&Disable All Forces"), view.mnuForceIO[DisableItem]);
    io->add(QStringLiteral("&Remove All Forces"), view.mnuForceIO[RemoveItem]);
    auto sfc = std::make_shared<platform::PopupMenu>(QStringLiteral("mnuForceSFC"), QStringLiteral("SFC Forcing"));
    for (const char *caption : {"&Enable All SFC Forces", "&Disable All SFC Forces", "&Remove All SFC Forces"})
        sfc->add(QLatin1String(caption), false);
    platform::PopupMenu menu(QStringLiteral("menuForce"));
    menu.addSubmenu(std::move(io));
    menu.addSubmenu(std::move(sfc));
    // The submenus take places 0 and 1 and the separator place 2, which leaves 3 for Controller
    // Properties, as ForceMenuControllerProperties says.
    menu.addSeparator();
    menu.add(QStringLiteral("Co&ntroller Properties"));
    return menu;
}

bool forcePicturePressed(Simulator &sim, bool leftButton, QPoint globalPos, QWidget *owner,
                         const std::function<void()> &controllerProperties)
{
    if (!leftButton || !sim.ProjectLoaded)
        return false;
    // The menu is built again for each press, so its items are enabled as ForceView stands now.
    if (const auto choice = platform::showPopup(forceIndicatorMenu(sim.ForceView), globalPos, owner)) {
        if (choice->menu == u"mnuForceIO")
            RunForceMenuItem(sim, choice->index, owner);
        else if (choice->menu == u"menuForce" && choice->index == ForceMenuControllerProperties && controllerProperties)
            controllerProperties();
    }
    // Reached after a dismissed menu too, not just after a choice.
    return ForceIndicatorClicked(sim, true);
}

void connectForceIndicator(Simulator &sim, ControllerStatusPanel &panel, QWidget *owner,
                           std::function<void()> controllerProperties)
{
    sim.ForceView.changed = [&sim, &panel] { panel.showForces(sim.ForceView); };
    // The callback runs on later changes; this call draws the state that already exists.
    panel.showForces(sim.ForceView);
    panel.forcePressed = [&sim, owner, props = std::move(controllerProperties)](ForceIndicatorPart part, bool left,
                                                                              QPoint pos) {
        if (part == ForceIndicatorPart::Text)
            ForceIndicatorClicked(sim, left);
        else
            forcePicturePressed(sim, left, pos, owner, props);
    };
}

void disconnectForceIndicator(Simulator &sim, ControllerStatusPanel &panel)
{
    sim.ForceView.changed = nullptr;
    panel.forcePressed = nullptr;
}

void MainWindowForceViews::setBusy(bool on)
{
    // With a command inside another the depth goes 1, 2, 1, 0, and the hourglass stays until the
    // last step. The floor of 0 keeps a surplus false from cancelling the next true.
    m_busyDepth = std::max(0, m_busyDepth + (on ? 1 : -1));
    // The organizer is a pane of the window and shows its pointer.
    m_window.setHourglass(m_busyDepth > 0);
    ChainedForceViews::setBusy(on);
}

bool MainWindowForceViews::editTagsVisible() const
{
    return m_window.editTagsShown() && m_window.editTagsView();
}

void MainWindowForceViews::refreshEditTags()
{
    if (DockedTagView *et = m_window.editTagsView())
        et->refresh();
}

bool MainWindowForceViews::ladderVisible() const
{
    return m_window.ladderView().picLadder().isVisible();
}

} // namespace varnholt
