#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/checkrefusal.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"

namespace varnholt::aoi {

DefinitionEditor::DefinitionEditor(Simulator &sim) : m_sim(sim) {}

void DefinitionEditor::rememberLoaded(const DefinitionGrids &grids, bool parameters, bool localTags)
{
    if (!m_loaded)
        m_loaded = DefinitionGrids{};
    if (parameters)
        m_loaded->pars = grids.pars;
    if (localTags)
        m_loaded->tags = grids.tags;
}

void DefinitionEditor::takeStoredEdits()
{
    if (!m_loaded || !m_readGrids || !m_readStored)
        return;
    DefinitionGrids current = m_readGrids();
    const std::vector<StoredCell> taken = takeStoredCells(*m_loaded, current, m_readStored());
    if (!taken.empty() && m_showStored)
        m_showStored(taken);
}

bool DefinitionEditor::settlePending()
{
    if (!m_session.pending())
        return true;
    takeStoredEdits();
    platform::MessageBoxRequest box;
    box.text = kApplyQuestion;
    box.buttons = platform::MsgButtons::YesNoCancel;
    box.icon = platform::MsgIcon::Question;
    box.owner = m_owner;
    box.foreground = true;
    box.offsetX = 100;
    box.offsetY = 80;
    const platform::MsgAnswer answer = platform::dialogs().messageBox(box);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    if (answer == platform::MsgAnswer::Yes) {
        // A refused Apply keeps the window and its edits: going on would
        // lose them although the student asked to keep them.
        if (!apply())
            return false;
        if (m_focusLadder)
            m_focusLadder();
    }
    m_session.ChangedPar = m_session.ChangedLT = false;
    return true;
}

bool DefinitionEditor::PrepareAOI(std::size_t row)
{
    // Yes to the question applies the edits to the definition on display:
    // Apply commits into AOIIndex, so it names the shown row until the load.
    m_session.AOIIndex = m_session.shownRow;
    if (!settlePending())
        return false;
    m_session.load(m_sim.Types, row);
    return true;
}

bool DefinitionEditor::requestClose(bool byStudent)
{
    if (byStudent && !settlePending())
        return false;
    m_session.ChangedPar = m_session.ChangedLT = false;
    return true;
}

bool DefinitionEditor::apply()
{
    if (m_apply) {
        if (!m_apply())
            return false;
        m_session.clearMarks();
        return true;
    }
    if (!m_readGrids)
        return false;
    takeStoredEdits();
    const DefinitionGrids shown = m_readGrids();
    // A member created meanwhile in New Parameter or Local Tag is no member
    // the student removed here: it is stored with the window's edits.
    DefinitionGrids grids = shown;
    if (m_loaded && m_readStored)
        (void)appendStoredMembers(*m_loaded, grids, m_readStored());
    if (ApplyDefinition(m_sim, m_session, grids, m_applyHooks, m_owner) != ApplyResult::Committed)
        return false;
    // What was applied is what the tables hold now; a member appended above
    // counts as stored meanwhile until a fill shows it.
    if (m_loaded)
        m_loaded = shown;
    return true;
}

bool DefinitionEditor::ok()
{
    // Two members of one name keep the window open, also with nothing to
    // apply.
    if (m_readGrids && !CheckDuplicateNames(m_readGrids())) {
        showCheckRefusal(kDuplicateNames, kDuplicateNamesTopic, m_owner);
        return false;
    }
    // A refused Apply keeps the window with its edits.
    if (m_session.pending() && !apply())
        return false;
    if (m_focusLadder)
        m_focusLadder();
    return requestClose(false);
}

bool DefinitionEditor::logic()
{
    if (!settlePending())
        return false;
    const std::size_t row = m_session.shownRow;
    const QString name = row < m_sim.Types.AOIDefns.size() ? m_sim.Types.AOIDefns[row][defnfield::Name] : QString();
    if (m_openLogic)
        m_openLogic(row, name);
    return requestClose(false);
}

bool DefinitionEditor::goTo(std::size_t mode)
{
    if (mode >= kScanModes.size() || !settlePending())
        return false;
    const std::size_t row = m_session.shownRow;
    const QString name = row < m_sim.Types.AOIDefns.size() ? m_sim.Types.AOIDefns[row][defnfield::Name] : QString();
    if (m_openRoutine)
        m_openRoutine(row, scanModeRoutine(name, QLatin1String(kScanModes[mode])));
    return requestClose(false);
}

void DefinitionEditor::deleteScanMode(std::size_t mode)
{
    if (mode >= kScanModes.size())
        return;
    const QString modeName = QLatin1String(kScanModes[mode]);
    platform::MessageBoxRequest box;
    box.text = deleteQuestion(modeName);
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = m_owner;
    if (platform::dialogs().messageBox(box) == platform::MsgAnswer::Yes) {
        const ScanModeRemoval removal = DeleteScanModeRout(m_sim, m_session.LoadedAOIName, modeName);
        setRoutineAbsent(m_session.scanModes[mode]);
        if (m_routineRemoved)
            m_routineRemoved(removal);
    }
    m_session.mark(false);
    m_session.mark(true);
}

void DefinitionEditor::newScanMode(std::size_t mode)
{
    if (mode >= kScanModes.size() || !m_newScanMode)
        return;
    const NewScanModeMade made = m_newScanMode(m_session.LoadedAOIName, QLatin1String(kScanModes[mode]));
    if (made != NewScanModeMade::Nothing) {
        ScanModeState &state = m_session.scanModes[mode];
        state.routineExists = state.executed = state.checkEnabled = state.goToEnabled = true;
        state.newCaption = QStringLiteral("Delete");
        state.picture = 13 + int(mode);
    }
    // The window closes for the routine to open: a change marked here would
    // ask about (and, Online, refuse) an apply of edits nobody made. Edits
    // the student did make are still asked about by the close.
    if (made == NewScanModeMade::MadeToOpen)
        return;
    m_session.mark(false);
    m_session.mark(true);
}

void DefinitionEditor::showHelp() const
{
    platform::dialogs().showHelp(kDefinitionHelpFile, tabHelpTopic(m_session.tab()), 0);
}

bool DefinitionEditor::report(const CheckResult &result) const
{
    if (result.accepted)
        return true;
    showCheckRefusal(result, m_owner);
    return false;
}

} // namespace varnholt::aoi
