#include "simulator/aoi/defeditor.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"

namespace varnholt::aoi {

DefinitionEditor::DefinitionEditor(Simulator &sim) : m_sim(sim), m_apply([this] { return applyStandIn(m_owner); }) {}

bool DefinitionEditor::settlePending()
{
    if (!m_session.pending())
        return true;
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
    const std::size_t shown = m_session.shownRow;
    m_session.AOIIndex = row;
    if (!settlePending()) {
        m_session.AOIIndex = shown;
        return false;
    }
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
    if (!m_apply || !m_apply())
        return false;
    m_session.clearMarks();
    return true;
}

bool DefinitionEditor::ok()
{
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
    const QString name = row < m_sim.Types.AOIDefns.size() ? m_sim.Types.AOIDefns[row][0] : QString();
    if (m_openLogic)
        m_openLogic(row, name);
    return requestClose(false);
}

void DefinitionEditor::showHelp() const
{
    platform::dialogs().showHelp(kDefinitionHelpFile, tabHelpTopic(m_session.tab()), 0);
}

bool DefinitionEditor::report(const CheckResult &result) const
{
    if (result.accepted)
        return true;
    platform::MessageBoxRequest box;
    box.text = result.message;
    box.icon = platform::MsgIcon::Exclamation;
    box.helpFile = kCheckHelpFile;
    box.helpTopic = result.helpTopic;
    box.owner = m_owner;
    (void)platform::dialogs().messageBox(box);
    return false;
}

bool applyStandIn(QWidget *owner)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("The changes to this Add-On Instruction cannot be applied yet. They stay in the window.");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    (void)platform::dialogs().messageBox(box);
    return false;
}

} // namespace varnholt::aoi
