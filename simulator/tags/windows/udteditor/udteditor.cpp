#include "simulator/tags/windows/udteditor/udteditor.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/busycursor.h"
#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/state/simulator.h"

#include <exception>
#include <new>

namespace varnholt::udteditor {

UDTEditor::UDTEditor(Simulator &sim, std::function<void()> refillOrganizer)
    : m_sim(sim), m_refillOrganizer(std::move(refillOrganizer))
{
}

const TypeTables &UDTEditor::tables() const { return m_sim.Types; }

void UDTEditor::warn(const QString &text) const
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = m_owner;
    (void)platform::dialogs().messageBox(box);
}

namespace {

DataTypeStoredHook &storedHook()
{
    static DataTypeStoredHook hook;
    return hook;
}

} // namespace

void setDataTypeStoredHook(DataTypeStoredHook hook) { storedHook() = std::move(hook); }

ApplyOutcome UDTEditor::Apply()
{
    m_model.name = m_model.name.trimmed();
    m_model.recomputeNameSame();
    if (const auto broken = firstBrokenRule(m_sim.Types, m_model)) {
        warn(*broken);
        return ApplyOutcome::Refused;
    }
    if (const auto tooMuch = tagDataBroken(m_sim, m_model)) {
        warn(*tooMuch);
        return ApplyOutcome::Refused;
    }
    if (m_model.Changed
        && (typeReferencedByTags(m_sim.TagStaging, m_model.name) || typeReferencedByTags(m_sim.conn, m_model.name))) {
        platform::MessageBoxRequest box;
        box.text = kReferencedQuestion;
        box.buttons = platform::MsgButtons::YesNo;
        box.icon = platform::MsgIcon::Question;
        box.owner = m_owner;
        if (platform::dialogs().messageBox(box) != platform::MsgAnswer::Yes)
            return ApplyOutcome::Refused;
    }
    // What the table and the grid held before, put back when storing breaks
    // off, so a half-written type never stays in the project.
    const UDTTable before = m_sim.Types.UDTData;
    const AOITagTable localTagsBefore = m_sim.Types.AOITags;
    const std::vector<UDTMember> shown = m_model.members;
    QString stored;
    try {
        // The hourglass while the table is rewritten and the organizer refilled.
        const platform::BusyCursor busy;
        stored = writeBack(m_sim.Types, m_model);
        // The instructions' local tags of this type hold their defaults in
        // its layout: they follow it now, or a save would write their data
        // image in the new layout and their decorated values in the old.
        if (storedHook())
            storedHook()(m_sim.Types, before, stored);
        m_sim.COTree.Skip4FileNew = true;
        if (m_refillOrganizer)
            m_refillOrganizer();
    } catch (const std::bad_alloc &) {
        m_sim.Types.UDTData = before;
        m_sim.Types.AOITags = localTagsBefore;
        m_model.members = shown;
        reportFailure(QStringLiteral("There is not enough memory to store the data type. "
                                     "Nothing was changed; your edits are still in the editor."));
        return ApplyOutcome::Failed;
    } catch (const std::exception &) {
        m_sim.Types.UDTData = before;
        m_sim.Types.AOITags = localTagsBefore;
        m_model.members = shown;
        reportFailure(QStringLiteral("The data type could not be stored. "
                                     "Nothing was changed; your edits are still in the editor."));
        return ApplyOutcome::Failed;
    }
    m_model.NameSame = true;
    m_model.OpenedName = stored;
    m_model.Changed = m_model.DescrChanged = false;
    m_model.caption = kCaptionPrefix + stored;
    m_sim.FileChgd = true;
    return ApplyOutcome::Applied;
}

void UDTEditor::reportFailure(const QString &text) const
{
    // The busy cursor is gone by now; the box has OK only.
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("cmdApply_Click ") + text;
    box.owner = m_owner;
    (void)platform::dialogs().messageBox(box);
}

bool UDTEditor::settlePending(bool foreground)
{
    if (!m_model.pending())
        return true;
    const platform::MsgAnswer answer =
        MsgBoxPos(kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, platform::kAppTitle,
                  m_owner, {100}, {80}, foreground);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    if (answer == platform::MsgAnswer::Yes) {
        if (Apply() != ApplyOutcome::Applied)
            return false;
        if (m_focusLadder)
            m_focusLadder();
    }
    m_model.Changed = m_model.DescrChanged = false;
    return true;
}

bool UDTEditor::GetUDTProps(const QString &name)
{
    if (!settlePending(true))
        return false;
    (void)m_model.load(m_sim.Types, name);
    return true;
}

void UDTEditor::newType(const QString &captionName) { m_model.startNew(captionName); }

bool UDTEditor::requestClose()
{
    if (!settlePending(false))
        return false;
    m_model.Changed = m_model.DescrChanged = false;
    m_model.OpenedName.clear();
    return true;
}

bool UDTEditor::ok()
{
    // A refused Apply has named the problem; the close question that follows
    // lets the student keep the edits (Cancel) or drop them (No).
    (void)Apply();
    m_model.NameSame = false;
    if (m_focusLadder)
        m_focusLadder();
    return requestClose();
}

bool UDTEditor::cancel()
{
    m_model.NameSame = false;
    return requestClose();
}

void UDTEditor::showHelp() const { platform::dialogs().showHelp(kHelpFile, kHelpTopic, 0); }

} // namespace varnholt::udteditor
