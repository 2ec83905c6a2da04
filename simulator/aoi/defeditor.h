#pragma once
// The definition window's open, close, Apply and Logic paths over its
// session: the question about unapplied edits and the refusals of the
// checks go through the dialog provider, the table writes through the
// apply hook. Window-free; the window calls these and shows the session
// afterwards.

#include "simulator/aoi/defapply.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/defsession.h"
#include "simulator/aoi/defstoredmerge.h"
#include "simulator/aoi/scanmoderouts.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

inline const QString kApplyQuestion = QStringLiteral("Would you like to apply modifications?");

// What the New Scan Mode Routine dialog did: nothing, made the routine, or
// made it with "Open Routine" ticked, so the window is about to close for
// the routine's sake and its New... leaves no change of its own behind.
enum class NewScanModeMade { Nothing, Made, MadeToOpen };

class DefinitionEditor {
public:
    explicit DefinitionEditor(Simulator &sim);

    DefinitionSession &session() { return m_session; }
    const DefinitionSession &session() const { return m_session; }
    Simulator &simulator() { return m_sim; }

    // Where the boxes are placed (the window; none in tests).
    void setOwner(QWidget *owner) { m_owner = owner; }
    // Commits the window's working copy in place of the definition commit;
    // false when it refused (nothing stored, the window keeps its edits).
    void setApply(std::function<bool()> apply) { m_apply = std::move(apply); }
    // The grids' texts as Apply reads them; without a reader nothing is
    // committed.
    void setGridReader(std::function<DefinitionGrids()> read) { m_readGrids = std::move(read); }
    // What the definition commit asks of the other windows.
    void setApplyHooks(ApplyHooks hooks) { m_applyHooks = std::move(hooks); }
    // Opens a routine of the instruction (its ProgData name) in the ladder.
    void setOpenRoutine(std::function<void(std::size_t row, const QString &routine)> open)
    {
        m_openRoutine = std::move(open);
    }
    // New... of a Scan Modes row: the New Scan Mode Routine dialog for the
    // instruction and mode, and what it did. Unset: New... is offered
    // nowhere.
    void setNewScanMode(std::function<NewScanModeMade(const QString &aoi, const QString &mode)> create)
    {
        m_newScanMode = std::move(create);
    }
    [[nodiscard]] bool offersNewScanMode() const { return bool(m_newScanMode); }
    // The organizer and the ladder after a scan-mode routine was removed.
    void setRoutineRemoved(std::function<void(const ScanModeRemoval &)> removed)
    {
        m_routineRemoved = std::move(removed);
    }
    // The grids a fill from the tables gives now, and where the cells taken
    // from them are shown (the window's grids). Unset: nothing stored
    // elsewhere is taken in.
    void setStoredGridReader(std::function<DefinitionGrids()> read) { m_readStored = std::move(read); }
    void setStoredCellsShown(std::function<void(const std::vector<StoredCell> &)> show)
    {
        m_showStored = std::move(show);
    }
    // The grids as the window has just filled them (one or both): what the
    // student's edits are told from.
    void rememberLoaded(const DefinitionGrids &grids, bool parameters, bool localTags);
    // Before a question about unapplied edits and before Apply: what was
    // stored meanwhile (a monitor view edit) goes into every cell the
    // student has not changed, so neither answer loses it.
    void takeStoredEdits();

    // Gives the main window's ladder the focus after Yes to a question and
    // after OK.
    void setFocusLadder(std::function<void()> focus) { m_focusLadder = std::move(focus); }
    // Opens the definition's Logic routine in the ladder view.
    void setOpenLogic(std::function<void(std::size_t row, const QString &name)> open) { m_openLogic = std::move(open); }

    // Loads AOIDefns row. With unapplied edits asks first: Cancel, or Yes
    // with Apply refused, keeps the definition shown and returns false. Yes
    // commits the edits into the definition shown, not into row.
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
    // Go To of Scan Modes row mode (0 Prescan, 1 Postscan, 2 EnableInFalse):
    // asks about unapplied edits like a load, then opens the routine. True
    // when the window is to close.
    [[nodiscard]] bool goTo(std::size_t mode);
    // Delete of Scan Modes row mode: asks, removes the routine on Yes, and
    // marks the definition changed either way.
    void deleteScanMode(std::size_t mode);
    // New... of Scan Modes row mode: the dialog; a routine it created makes
    // the row present and ticked. Marks the definition changed either way.
    void newScanMode(std::size_t mode);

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
    std::function<DefinitionGrids()> m_readGrids;
    ApplyHooks m_applyHooks;
    std::function<void(std::size_t, const QString &)> m_openRoutine;
    std::function<void(const ScanModeRemoval &)> m_routineRemoved;
    std::function<NewScanModeMade(const QString &, const QString &)> m_newScanMode;
    std::function<void()> m_focusLadder;
    std::function<DefinitionGrids()> m_readStored;
    std::function<void(const std::vector<StoredCell> &)> m_showStored;
    std::optional<DefinitionGrids> m_loaded;
    std::function<void(std::size_t, const QString &)> m_openLogic;
};

} // namespace varnholt::aoi
