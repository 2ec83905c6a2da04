#pragma once
// The Add Ladder Element dialog without its window: the tree's nodes, the
// "Ladder Element:" box, the OK state, and what a click, a double-click, OK,
// the view switch, Help and closing do.
//
// Each opening is a new instance, so the dialog always starts in the grouped
// view with "Rung" selected and OK disabled. The ladder edit that inserts
// the element and the erasing of the operand highlight belong to the ladder
// editor; the opener passes them in.

#include "simulator/ladder/search/elementtree.h"
#include "platform/dialogs/helptopics.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace varnholt {

// Inserts an element at the ladder selection and redraws the routine; does
// nothing while the scan runs or while nothing is selected in the ladder. The
// ladder edits implement it with AddNewInstr; until they arrive only the tests
// do.
class LadderElementInserter {
public:
    virtual ~LadderElementInserter() = default;
    virtual void AddNewInstr(QString &element) = 0;
};

inline const QString kAddLadderElementHelpFile = QString(platform::help::kRU5000);
inline const QString kAddLadderElementHelpTopic = platform::help::kAddLadderElement.page;

class AddLadderElement {
public:
    // DontShow3: "Branch Level" cannot be chosen (the dialog was not opened
    // from a branch). ClearParam erases the ladder's operand highlight; it is
    // called once when the dialog closes, however it closes.
    AddLadderElement(const TypeTables &tables, bool DontShow3, LadderElementInserter &inserter,
                     std::function<void()> ClearParam);

    bool DontShow3() const { return m_dontShow3; }
    const ElementNodes &nodes() const { return m_nodes; }
    bool byGroups() const { return m_byGroups; }
    // The node the tree shows selected; -1 for none (after a view switch).
    int selectedNode() const { return m_selected; }
    const QString &txtInstr() const { return m_text; }
    bool okEnabled() const { return m_okEnabled; }

    // The student's typing in the box: only kept for OK; the selection and
    // the OK state stay as the last click left them.
    void setTxtInstr(const QString &text);
    // A click on the node at index: chooses it (box text, OK enabled), or
    // selects a group, disabling OK and leaving the box as it is. A
    // "Branch Level" that cannot be chosen is not selectable: a mouse click
    // (step 0) on it changes nothing, while a key that moved onto it (step
    // +1 down the list, -1 up) goes on to the next node that way.
    // selectedNode() then names the node the tree must show selected.
    void nodeClick(int index, int step = 0);
    // A double-click in the tree; the release of the button then acts,
    // unless the click before it was on a node that takes no selection.
    void dblClick();
    // True when the release ended a double-click that chose an element and
    // OK inserted it: the dialog closes.
    bool mouseUp(QWidget *owner = nullptr);
    // OK: hands the box's text, as typed, to the inserter when OK is enabled
    // and the text names an element a click could choose. Any other text is
    // refused with a message and the dialog stays open. True when the
    // element was handed on.
    bool ok(QWidget *owner = nullptr);
    // The check box "Show Language Elements By Groups". The grouped view
    // reads the Add-On Instructions anew; the box and OK keep their state.
    void setByGroups(bool byGroups);
    // A group opened or closed by the student shows the open or closed folder.
    void setExpanded(int index, bool expanded);
    void help() const;
    // Every close (OK, Cancel, Escape, the close box) runs this once.
    void close();
    bool closed() const { return m_closed; }

    // The element a click could choose that is spelled as text (cs: exactly,
    // or ignoring case), in the catalogue's spelling.
    std::optional<QString> chosenElement(const QString &text, Qt::CaseSensitivity cs) const;

private:
    void fill();
    bool selectable(int index) const;

    const TypeTables &m_tables;
    bool m_dontShow3;
    LadderElementInserter &m_inserter;
    std::function<void()> m_clearParam;
    ElementNodes m_nodes;
    bool m_byGroups = true;
    int m_selected = 0;
    QString m_text;
    bool m_okEnabled = false;
    bool m_dblClicked = false;
    bool m_clickRefused = false;
    bool m_closed = false;
};

} // namespace varnholt
