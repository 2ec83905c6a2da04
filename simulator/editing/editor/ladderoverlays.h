#pragma once
// What may be open over the ladder for in-place editing when the student
// presses the mouse on it (or on the palette): the rung comment editor, the
// expression editor, the alias picker, the Add-On tag browser and the
// operand entry box. A press closes them before it selects anything, so an
// entry being typed is never lost: it is accepted first.
//
// The windows are owned by the areas that build them; each fills its part
// of LadderOverlays (ClosedOverlays answers for the ones not there yet).

#include <QString>

#include <optional>

namespace varnholt::editor {

enum class MouseButton;

class LadderOverlays {
public:
    virtual ~LadderOverlays() = default;
    // Hides the rung comment editor with its ruling lines and rung label.
    virtual void hideRungComment() = 0;
    // The expression editor's text when it is open, which closes it.
    virtual std::optional<QString> takeExpression() = 0;
    // Each closes its picker and says whether it was open.
    virtual bool closeAliasPicker() = 0;
    virtual bool closeTagBrowser() = 0;
    virtual bool entryVisible() const = 0;
    // Gives the entry box the focus with the caret after its last character.
    virtual void focusEntryAtEnd() = 0;
    // Accepts the entry box (with text in it first, when given) into the rung.
    virtual void acceptEntry(const std::optional<QString> &text) = 0;
    // Hides the entry box, its browse button and the SWPB list, unaccepted.
    virtual void hideEntry() = 0;
};

// Nothing open and nothing to close.
class ClosedOverlays : public LadderOverlays {
public:
    void hideRungComment() override {}
    std::optional<QString> takeExpression() override { return std::nullopt; }
    bool closeAliasPicker() override { return false; }
    bool closeTagBrowser() override { return false; }
    bool entryVisible() const override { return false; }
    void focusEntryAtEnd() override {}
    void acceptEntry(const std::optional<QString> &) override {}
    void hideEntry() override {}
};

// The first steps of a press on the ladder: closes what is open over it.
// True when the press ends here: a press that closed a picker while the
// entry box stays open for more typing (the tag browser at any button, the
// alias picker at the left one).
bool closeOverlays(LadderOverlays &open, MouseButton button);

// A press on the ladder away from the open entry box: the box's text is
// accepted, then the box hidden.
void acceptAndHideEntry(LadderOverlays &open);

} // namespace varnholt::editor
