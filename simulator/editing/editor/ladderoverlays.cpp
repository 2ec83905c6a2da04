#include "simulator/editing/editor/ladderoverlays.h"

#include "simulator/editing/editor/ladderpress.h"

namespace varnholt::editor {

bool closeOverlays(LadderOverlays &open, MouseButton button)
{
    open.hideRungComment();
    // The expression goes back into the box it was opened from, which is
    // accepted, so a click into the ladder keeps the edit.
    if (const auto expression = open.takeExpression())
        open.acceptEntry(expression);
    // Closing a picker only hands the entry box back for more typing.
    const auto backToEntry = [&open](bool closed) {
        if (!closed || !open.entryVisible())
            return false;
        open.focusEntryAtEnd();
        return true;
    };
    // The instruction's tag browser goes at a press of any button: left
    // open over the ladder it would hide the rungs a right press's menu is
    // about.
    if (backToEntry(open.closeTagBrowser()))
        return true;
    if (button != MouseButton::Left)
        return false;
    if (backToEntry(open.closeAliasPicker()))
        return true;
    acceptAndHideEntry(open);
    return false;
}

void acceptAndHideEntry(LadderOverlays &open)
{
    if (!open.entryVisible())
        return;
    open.acceptEntry(std::nullopt);
    open.hideRungComment();
    open.hideEntry();
}

} // namespace varnholt::editor
