/*
 * Builds the two-tab strip, places it below the grid, and takes controls out of the Tab order and
 * back. Call tabStopsOf before clearTabStops and keep its result: restoreTabStops matches by
 * position, so the control list must keep its order.
 */
#include "simulator/aoi/windows/aoiwindow/tagtabpane.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/tabstrip.h"

#include <QLineEdit>

#include <algorithm>

namespace varnholt::aoi {

namespace {

constexpr int kTabWidth = 180; // pixels: the tab strip keeps its laid-out size
constexpr int kTabHeight = 25;

} // namespace

platform::TabStrip *makeTagTabStrip(QWidget &pane)
{
    // The pane is docked over the ladder, which stays shown under it: its
    // own background hides the rungs beside and below the tab strip.
    pane.setAutoFillBackground(true);
    auto *strip = new platform::TabStrip(&pane);
    strip->setObjectName(QStringLiteral("SSTab3"));
    platform::checkFixedKey(strip->add(QStringLiteral("Monitor"), QStringLiteral("Monitor Tags")));
    platform::checkFixedKey(strip->add(QStringLiteral("Edit"), QStringLiteral("Edit Tags")));
    strip->resize(kTabWidth, kTabHeight);
    return strip;
}

void layOutTagTabPane(QWidget &pane, QWidget &grid, QWidget &tabStrip)
{
    // A pane 200 high gives a grid of 170 and a strip from 173 to 198. Below 30 the grid height
    // stays at 0 instead of going negative.
    grid.setGeometry(0, 0, pane.width(), std::max(0, pane.height() - kTabHeight - 5));
    tabStrip.setGeometry(30, std::max(0, pane.height() - kTabHeight - 2), kTabWidth, kTabHeight);
    tabStrip.show();
    tabStrip.raise();
}

std::vector<bool> tabStopsOf(const std::vector<QWidget *> &controls)
{
    std::vector<bool> stops(controls.size(), false);
    for (std::size_t i = 0; i < controls.size(); ++i)
        stops[i] = (controls[i]->focusPolicy() & Qt::TabFocus) != 0;
    return stops;
}

void clearTabStops(const std::vector<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        // Only the Tab bit is cleared, so a control that takes focus by click still does.
        control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() & ~Qt::TabFocus));
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->deselect();
    }
}

void restoreTabStops(const std::vector<QWidget *> &controls, const std::vector<bool> &saved)
{
    // Controls beyond the saved list keep their present policy.
    for (std::size_t i = 0; i < controls.size() && i < saved.size(); ++i) {
        const Qt::FocusPolicy p = controls[i]->focusPolicy();
        controls[i]->setFocusPolicy(saved[i] ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
    }
}

} // namespace varnholt::aoi
