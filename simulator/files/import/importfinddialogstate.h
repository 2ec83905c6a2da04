#pragma once
// The find dialogs of the Import Configuration windows without their
// widgets: "Find Text" (frmFindR) of the instruction window and "Find /
// Replace" (frmFindU) of the data type window, one state configured by a
// table. The state holds what the controls hold (the find text and the
// chosen entry, the direction, the Find Within ticks) and which controls
// are enabled, and turns the student's input into the next state; Find
// Next hands its FindOptions to the window's search.
//
// The dialog has two modes: with an entry ("Differences", "Collisions",
// "New Components") chosen the find box is locked and the ticks are off;
// with free text both can be used, and so can Replace and its box. Nothing
// is ever replaced: a click on Replace says so in the window's status line
// (replaceRefusal).

#include "simulator/files/import/importfind.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <optional>

namespace varnholt {

// What differs between the two dialogs.
struct FindDialogTable {
    QString objectName;   // the window's name
    QString caption;
    FindWithin initialTicks;
    FindWithin namesColumn; // the boxes that stand for a column of the window's grids
    QString helpFile;
    QString helpTopic;
};
[[nodiscard]] const FindDialogTable &findDialogTable(ComponentKind window);

class FindDialogState {
public:
    // The state a fresh load leaves: empty find box, the table's ticks, no
    // direction, Find Next disabled.
    explicit FindDialogState(ComponentKind window);

    [[nodiscard]] const FindDialogTable &table() const { return *m_table; }

    // --- what the controls hold
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] FindCategory chosen() const { return m_chosen; }
    // Option1: neither button is set at load.
    [[nodiscard]] std::optional<bool> up() const { return m_up; }
    [[nodiscard]] const FindWithin &ticks() const { return m_ticks; }
    [[nodiscard]] bool ticked(FindColumn c) const { return m_ticks[std::size_t(c)]; }

    // --- which controls are enabled
    [[nodiscard]] bool boxLocked() const { return m_locked; }
    [[nodiscard]] bool ticksEnabled() const { return m_ticksEnabled; }
    [[nodiscard]] bool findNextEnabled() const { return m_findNext; }
    [[nodiscard]] bool replaceBoxEnabled() const { return m_replaceBox; }
    // Off at load and whenever an entry is chosen; on in free text.
    [[nodiscard]] bool replaceEnabled() const { return m_replace; }
    // What a click on Replace tells the student.
    [[nodiscard]] static QString replaceRefusal();

    // --- input
    // The opener or the find bar sets a direction.
    void setUp(bool up) { m_up = up; }
    // The find bar copies its text, and the entry it has chosen (None for
    // a typed text), into the open dialog's box: the dialog takes the mode
    // of that choice, with Find Next enabled, as after a key in its box.
    void setText(const QString &text, FindCategory chosen);
    // Typing into the unlocked box: typed text chooses no entry.
    void typed(const QString &text);
    // An entry picked from the list (Click); None for a pick that chose
    // none. True when the window's name box is to be hidden.
    [[nodiscard]] bool picked(FindCategory entry);
    // A key pressed in the find box, before the key has its own effect
    // (platform::keys codes). True when it unloads the dialog (Escape).
    [[nodiscard]] bool keyDown(int keyCode);
    // A click on a tick box, after it took its new value: the window's new
    // "Find Within:" text.
    [[nodiscard]] QString tickClicked(FindColumn column, bool ticked);

    // What Find Next searches with: the box's text trimmed, the chosen
    // entry, the direction (down unless "Up" is set), the ticks of the boxes
    // that stand for a column.
    [[nodiscard]] FindOptions options() const;

private:
    void applyMode();

    const FindDialogTable *m_table;
    QString m_text;
    FindCategory m_chosen = FindCategory::None;
    std::optional<bool> m_up;
    FindWithin m_ticks{};
    bool m_locked = false;
    bool m_ticksEnabled = true;
    bool m_findNext = false;
    bool m_replaceBox = true;
    bool m_replace = false;
};

} // namespace varnholt
