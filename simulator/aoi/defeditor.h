#pragma once
// The definition window's open, close, Apply and Logic paths over its
// session: the question about unapplied edits and the refusals of the
// checks go through the dialog provider, the table writes through the
// apply hook. Window-free; the window calls these and shows the session
// afterwards.

#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/defsession.h"

#include <functional>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

inline const QString kApplyQuestion = QStringLiteral("Would you like to apply modifications?");

class DefinitionEditor {
public:
    explicit DefinitionEditor(Simulator &sim);

    DefinitionSession &session() { return m_session; }
    const DefinitionSession &session() const { return m_session; }
    Simulator &simulator() { return m_sim; }

    // Where the boxes are placed (the window; none in tests).
    void setOwner(QWidget *owner) { m_owner = owner; }
    // Commits the window's working copy into the tables; false when it
    // refused (nothing stored, the window keeps its edits).
    void setApply(std::function<bool()> apply) { m_apply = std::move(apply); }
    // Gives the main window's ladder the focus after Yes to a question and
    // after OK.
    void setFocusLadder(std::function<void()> focus) { m_focusLadder = std::move(focus); }
    // Opens the definition's Logic routine in the ladder view.
    void setOpenLogic(std::function<void(std::size_t row, const QString &name)> open) { m_openLogic = std::move(open); }

    // Loads AOIDefns row. With unapplied edits asks first: Cancel, or Yes
    // with Apply refused, keeps the definition shown (AOIIndex back to the
    // shown row) and returns false.
    [[nodiscard]] bool PrepareAOI(std::size_t row);
    // A close of the window. byStudent: the close box or the owner
    // closing, which ask about unapplied edits; Cancel, Escape, Logic and
    // reopening close from code and drop them. False keeps the window.
    [[nodiscard]] bool requestClose(bool byStudent);
    // Apply: true when the edits were committed (the marks then go).
    [[nodiscard]] bool apply();
    // OK: Apply when something is pending, then close; false keeps the
    // window open with its edits.
    [[nodiscard]] bool ok();
    // Logic: asks about unapplied edits like a load, then opens the Logic
    // routine. True when the window is to close.
    [[nodiscard]] bool logic();
    // Clear Identities.
    void cmdClear_Click() { m_session.clearIdentities(); }

    // The help topic of the tab shown.
    void showHelp() const;
    // A check's refusal in its box (nothing for an accepted text); returns
    // whether the text passed.
    bool report(const CheckResult &result) const;

private:
    // The question; true when the caller may go on.
    [[nodiscard]] bool settlePending();

    Simulator &m_sim;
    DefinitionSession m_session;
    QWidget *m_owner = nullptr;
    std::function<bool()> m_apply;
    std::function<void()> m_focusLadder;
    std::function<void(std::size_t, const QString &)> m_openLogic;
};

// STAND-IN: Apply comes with the definition commit (its issue replaces
// this); until then it says so and refuses, so the edits stay in the
// window.
[[nodiscard]] bool applyStandIn(QWidget *owner);

} // namespace varnholt::aoi
