/*
 * Records search and replacement texts, dropping the oldest entries once a history exceeds its
 * limit.
 */
#include "simulator/state/searchstate.h"

namespace varnholt {

void FindHistory::AddToList(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (!m_entries.contains(text, Qt::CaseInsensitive)) {
        m_entries.prepend(text);
        while (m_entries.size() > kMaxEntries)
            m_entries.removeLast();
        m_boxLines.append(text);
    }
    // Runs for a repeat too: with Motor held, searching MOTOR changes the box's text but neither
    // list.
    m_boxText = text;
}

bool ReplaceHistory::AddToReplaceHistory(const QString &text)
{
    if (text.trimmed().isEmpty() || m_entries.contains(text, Qt::CaseSensitive))
        return false;
    m_entries.prepend(text);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
    return true;
}

} // namespace varnholt
