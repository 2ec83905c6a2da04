/*
 * Holds the state of the find dialog without touching a control and turns it into the FindOptions
 * the search takes. The chosen fixed search decides the mode: applyMode() derives the lock and the
 * enabled controls from it. typed() obeys the lock but never changes it, so for a key that ends a
 * fixed search keyDown() has to run before typed().
 */
#include "simulator/files/import/importfinddialogstate.h"
#include "platform/dialogs/helptopics.h"

#include "platform/forms/keycodes.h"

namespace varnholt {

namespace {

constexpr FindWithin ticks(bool import, bool final, bool descr, bool alias, bool type)
{
    return FindWithin{import, final, descr, alias, type};
}

const QString kFindHelpTopic = platform::help::kImportFindReplace.page;

} // namespace

// The tables are static because FindDialogState keeps a pointer to the one it uses.
const FindDialogTable &findDialogTable(ComponentKind window)
{
    static const FindDialogTable findText{QStringLiteral("frmFindR"), QStringLiteral("Find Text"),
                                          ticks(false, true, false, false, false),
                                          ticks(true, true, true, false, true), kImportHelpFile, kFindHelpTopic};
    static const FindDialogTable findReplace{QStringLiteral("frmFindU"), QStringLiteral("Find / Replace"),
                                             ticks(true, true, true, false, false),
                                             ticks(true, true, true, false, false), kImportHelpFile, kFindHelpTopic};
    return window == ComponentKind::AddOnInstruction ? findText : findReplace;
}

FindDialogState::FindDialogState(ComponentKind window) : m_table(&findDialogTable(window)), m_ticks(m_table->initialTicks)
{
}

void FindDialogState::applyMode()
{
    const bool entry = m_chosen != FindCategory::None;
    m_locked = entry;
    m_ticksEnabled = !entry;
    m_replaceBox = !entry;
    m_replace = !entry;
    m_findNext = true;
}

void FindDialogState::setText(const QString &text, FindCategory chosen)
{
    m_text = text;
    m_chosen = chosen;
    applyMode();
}

void FindDialogState::typed(const QString &text)
{
    if (m_locked)
        return;
    m_text = text;
    m_chosen = FindCategory::None;
}

// Choosing no entry keeps the text and unlocks the box; only a fixed search returns true.
bool FindDialogState::picked(FindCategory entry)
{
    m_chosen = entry;
    if (entry != FindCategory::None)
        m_text = findCategoryCaption(entry);
    applyMode();
    return entry != FindCategory::None;
}

bool FindDialogState::keyDown(int keyCode)
{
    // Runs before Delete is handled, so the box stays locked after it is emptied, until the next
    // key finds no choice and unlocks it.
    applyMode();
    if (keyCode == platform::keys::Escape)
        return true;
    if (keyCode == platform::keys::Delete && m_chosen != FindCategory::None) {
        // The emptied box chooses no entry; the next key sets the mode again.
        m_text.clear();
        m_chosen = FindCategory::None;
        m_findNext = false;
        m_replace = false;
    }
    return false;
}

QString FindDialogState::tickClicked(FindColumn column, bool ticked)
{
    m_ticks[std::size_t(column)] = ticked;
    return findWithinText(m_ticks);
}

QString FindDialogState::replaceRefusal()
{
    return QStringLiteral("Nothing was replaced: find in an import configuration shows text, it changes none.");
}

FindOptions FindDialogState::options() const
{
    FindOptions o;
    // Text of blanks alone becomes empty, and an empty text matches any filled cell in a searched
    // column.
    o.text = m_text.trimmed();
    o.category = m_chosen;
    o.up = m_up.value_or(false);
    // A tick counts only where the window names that column. For Find / Replace, Data Type is
    // false in both lists of the table, so ticking it changes nothing here.
    for (std::size_t f = 0; f < o.within.size(); ++f)
        o.within[f] = m_ticks[f] && m_table->namesColumn[f];
    return o;
}

} // namespace varnholt
