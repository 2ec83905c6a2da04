#pragma once
// The data type editor's open, Apply and close paths over its model: the
// questions and warnings go through the dialog provider, the table writes
// through the type tables. Window-free; the window calls these and shows
// the model afterwards.

#include "simulator/tags/windows/udteditor/udtmodel.h"
#include "platform/dialogs/helptopics.h"

#include <functional>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::udteditor {

// Refused: a rule or the student's No stopped it before anything was
// written. Failed: storing the type or refreshing the organizer broke off;
// the table was put back as it was and the edits stay in the window.
enum class ApplyOutcome { Applied, Refused, Failed };

inline const QString kApplyQuestion = QStringLiteral("Would you like to apply modifications?");
// The running scan holds the tags of the type as they are: a change waits
// for Offline, as an import of a data type does.
inline const QString kHelpFile = QString(platform::help::kRU5000);
inline const QString kHelpTopic = platform::help::kDataTypeEditor.page;

// What follows a data type Apply stored, beyond the type table: the
// instructions' local tags of the type, whose defaults take its new layout.
// The program installs it (those tables' rules live above this layer);
// before is the data type table as it was, name the type stored.
using DataTypeStoredHook = std::function<void(TypeTables &types, const UDTTable &before, const QString &name)>;
void setDataTypeStoredHook(DataTypeStoredHook hook);

class UDTEditor {
public:
    // refillOrganizer rebuilds the organizer tree after a type was stored.
    UDTEditor(Simulator &sim, std::function<void()> refillOrganizer);

    UDTEditorModel &model() { return m_model; }
    const UDTEditorModel &model() const { return m_model; }
    // Where the boxes are placed (the editor window; none in tests).
    void setOwner(QWidget *owner) { m_owner = owner; }
    // Gives the keyboard focus to the main window's ladder: run after OK
    // applied the type and after Yes to the apply question.
    void setFocusLadder(std::function<void()> focusLadder) { m_focusLadder = std::move(focusLadder); }

    // Checks the type, asks once when tags use it, and stores it. Refused
    // or Failed: nothing stored, the flags, caption and edits as they were
    // (a failure is reported in a box).
    [[nodiscard]] ApplyOutcome Apply();
    // Opens the stored type name; with unapplied edits asks first. False
    // when the open type stays (Cancel, or Yes and Apply refused).
    [[nodiscard]] bool GetUDTProps(const QString &name);
    // An empty new type under the caption "Data Type: " + captionName.
    void newType(const QString &captionName);

    // The close request: true when the window may close (the flags are then
    // reset). Yes applies; a refused Apply keeps the window open.
    [[nodiscard]] bool requestClose();
    // OK: Apply, whatever its outcome, then the close request (which asks
    // again while the edits are unapplied); false keeps the window open.
    [[nodiscard]] bool ok();
    // Cancel: the close request.
    [[nodiscard]] bool cancel();

    void showHelp() const;
    // The size read-out for the members now shown.
    void refreshSize() { m_model.refreshSize(tables()); }

private:
    // The question with unapplied edits; true when the caller may go on.
    [[nodiscard]] bool settlePending(bool foreground);
    void warn(const QString &text) const;
    void reportFailure(const QString &text) const;
    const TypeTables &tables() const;

    Simulator &m_sim;
    std::function<void()> m_refillOrganizer;
    UDTEditorModel m_model;
    QWidget *m_owner = nullptr;
    std::function<void()> m_focusLadder;
};

} // namespace varnholt::udteditor
