#pragma once
// Editing operands in place on the ladder view: the double click opens what
// fits the selection (the entry box, the expression editor, the PID setup,
// the rung comment editor), Enter accepts the entry, Escape drops it, and a
// press on the picture accepts or drops it before it selects anew.
//
//   OperandEditing &e = ladderView.operandEditing();
//   e.setForms(&forms, mainWindow);     // the expression editor's windows
//   e.openPIDSetup = [](int block, const QString &address) { ... };

#include "simulator/editor/autotags.h"
#include "simulator/editor/operandentry.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class LadderView;
class OperandEntryBox;
class Simulator;

class OperandEditing {
public:
    OperandEditing(Simulator &sim, LadderView &view);
    ~OperandEditing();

    // Where the expression editor lives and its owner (not owned).
    void setForms(platform::FormRegistry *forms, QWidget *owner);
    // The New Tag commit that makes automatic tags (not owned); null: the
    // stand-in.
    void setAutoTags(editor::AutoTags *tags) { m_autoTags = tags; }

    // Windows of other parts; nothing opens while they are not set.
    std::function<void(int rung)> editRungComment;
    std::function<void(int block, const QString &controlBlock)> openPIDSetup;

    // The double click on the current selection.
    void DblClick();
    // A press on the picture, before it selects: an open expression editor's
    // text is accepted; a left press accepts an open entry, a right press
    // drops it; either closes the box.
    void beforePress(bool left);
    // Enter in the entry box.
    editor::AcceptOutcome accept();
    // Escape: closes the box without storing.
    void cancel();
    // The entry box's browse button.
    void browse();

    OperandEntryBox &box() { return *m_box; }

private:
    void selectAgain(editor::EntryLine line);

    Simulator &m_sim;
    LadderView &m_view;
    OperandEntryBox *m_box = nullptr; // owned by the picture
    editor::StandInAutoTags m_standIn;
    editor::AutoTags *m_autoTags = nullptr;
    platform::FormRegistry *m_forms = nullptr;
    QWidget *m_owner = nullptr;
};

} // namespace varnholt
