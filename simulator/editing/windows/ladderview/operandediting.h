#pragma once
// Editing operands in place on the ladder view: the double click opens what
// fits the selection (the entry box, the expression editor, the PID setup,
// the rung comment editor), Enter accepts the entry, Escape drops it. It is
// what is open over the ladder for the press (LadderOverlays): the press
// takes the expression editor's text back through the entry, accepts an
// open entry on a left press and drops it on a right press.
//
//   OperandEditing &e = ladderView.operandEditing();
//   e.setForms(&forms, mainWindow);     // the expression editor's windows
//   e.openPIDSetup = [](int block, const QString &address) { ... };

#include "simulator/editing/editor/autotags.h"
#include "simulator/editing/editor/ladderoverlays.h"
#include "simulator/editing/editor/operandentry.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include <QPoint>
#include <QPointer>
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

class OperandEditing : public editor::LadderOverlays, public OperandAcceptance {
public:
    OperandEditing(Simulator &sim, LadderView &view);
    ~OperandEditing() override;

    // Where the expression editor lives and its owner (not owned).
    void setForms(platform::FormRegistry *forms, QWidget *owner);
    // What makes the automatic tags (not owned); null: the New Tag commit
    // without tag views.
    void setAutoTags(editor::AutoTags *tags) { m_autoTags = tags; }
    // A tag the New Tag dialog made from the ladder's context menu becomes
    // the operand the menu was opened over.
    void AccepttxtLabel(const QString &newTagName) override;

    // The other windows an edit opens (rung comment, PID set-up); nothing
    // opens while they are not set.
    std::function<void(int rung)> editRungComment;
    std::function<void()> closeRungComment;
    std::function<void(int block, const QString &controlBlock)> openPIDSetup;

    // The double click on the current selection.
    void DblClick();
    // LadderOverlays: what a press on the ladder closes first. The alias
    // picker of the browse button closes leaving the stored tree as it is.
    void hideRungComment() override;
    std::optional<QString> takeExpression() override;
    bool closeAliasPicker() override;
    // The Add-On Instruction tag browser closes handing nothing back.
    bool closeTagBrowser() override;
    bool entryVisible() const override;
    void focusEntryAtEnd() override;
    void acceptEntry(const std::optional<QString> &text) override;
    void hideEntry() override { cancel(); }
    // Enter in the entry box.
    editor::AcceptOutcome accept();
    // Escape: closes the box without storing.
    void cancel();
    // The entry box's browse button.
    void browse();

    OperandEntryBox &box() { return *m_box; }
    // After a redraw (the window resized): the open entry box goes where
    // its element is now drawn, keeping what the student has typed.
    void followElement();

private:
    void selectAgain(editor::EntryLine line);
    void openTagPicker();
    void openElementPopup();
    void openAOITagBrowser();
    QPoint operandPickerPlace(const QSize &picker);
    editor::AutoTags &autoTags() { return m_autoTags ? *m_autoTags : m_commitTags; }

    Simulator &m_sim;
    LadderView &m_view;
    QPointer<adlg> m_aliasPicker;
    OperandEntryBox *m_box = nullptr; // owned by the picture
    // The element the open box edits and where it stood when the box opened.
    int m_entryRung = -1;
    int m_entryInstr = -1;
    QPoint m_entryElementAt;
    editor::CommitAutoTags m_commitTags;
    editor::AutoTags *m_autoTags = nullptr;
    platform::FormRegistry *m_forms = nullptr;
    QWidget *m_owner = nullptr;
};

} // namespace varnholt
