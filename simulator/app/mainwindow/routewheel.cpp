#include "simulator/app/mainwindow/routewheel.h"

#include "platform/controls/flexgrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <QWidget>

namespace varnholt {

bool CursorInWindow(const QWidget &window, int x, int y)
{
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    return x >= topLeft.x() && y >= topLeft.y() && x <= topLeft.x() + window.width()
           && y <= topLeft.y() + window.height();
}

void ScrollRows(QScrollBar &bar, int delta)
{
    // As many rows a notch as the desktop's wheel setting asks, never
    // past either end.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    const int step = bar.singleStep() * QApplication::wheelScrollLines() * notches;
    bar.setValue(std::clamp(bar.value() - step, bar.minimum(), bar.maximum()));
}

void ScrollBarStep(QScrollBar &bar, int delta)
{
    if (delta <= 0)
        bar.setValue(std::min(bar.value() + 10, bar.maximum()));
    else
        bar.setValue(std::max(bar.value() - 10, bar.minimum()));
}

namespace {

// A pane takes a turn only from its own window: a dialog over the main
// window (the Properties dialog maximised over the organizer) keeps the
// turns over its own controls.
bool inTurnsWindow(const QWidget &pane, const platform::WheelMessage &m)
{
    return !m.window || pane.window() == m.window->window();
}

bool shownUnderCursor(const QWidget *pane, const platform::WheelMessage &m)
{
    return pane && pane->isVisible() && inTurnsWindow(*pane, m) && CursorInWindow(*pane, m.x, m.y);
}

// A tree in a window without a scroll bar of its own (the Add Ladder
// Element dialog's list) scrolls with its own bar.
QScrollBar *ownScrollBar(QWidget &control)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(&control);
    if (!area)
        area = control.findChild<QAbstractScrollArea *>();
    return area ? area->verticalScrollBar() : nullptr;
}

// The controls of the hooked window in order; the first under the cursor that scrolls takes the turn.
void walkControls(QWidget &window, const platform::WheelMessage &m, const WheelPanes &panes)
{
    QScrollBar *ownBar = &window == panes.form ? panes.formScroll
                                               : window.findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisible() || !CursorInWindow(*control, m.x, m.y))
            continue;
        if (auto *grid = qobject_cast<platform::FlexGrid *>(control)) {
            grid->scrollByWheel(m.delta);
            return;
        }
        const QString name = control->objectName();
        if (name == u"picLadHold" || name == u"VScroll1" || name == u"TreeView1") {
            if (ownBar)
                ScrollBarStep(*ownBar, m.delta);
            else if (QScrollBar *treeBar = ownScrollBar(*control))
                ScrollRows(*treeBar, m.delta);
            return;
        }
    }
}

} // namespace

void RouteWheel(const platform::WheelMessage &message, const WheelPanes &panes)
{
    if (panes.organizer && inTurnsWindow(*panes.organizer, message)
        && CursorInWindow(*panes.organizer, message.x, message.y)) {
        if (panes.organizerScroll)
            ScrollBarStep(*panes.organizerScroll, message.delta);
        return;
    }
    if (panes.editTagsGrid && shownUnderCursor(panes.editTags, message)) {
        panes.editTagsGrid->scrollByWheel(message.delta);
        return;
    }
    if (panes.monitorTagsGrid && shownUnderCursor(panes.monitorTags, message)) {
        panes.monitorTagsGrid->scrollByWheel(message.delta);
        return;
    }
    if (message.window)
        walkControls(*message.window, message, panes);
}

} // namespace varnholt
