#pragma once
// What the searches work on: the history the find dialogs list and the
// toolbar's search box with its own list, the replacement texts, and the tag
// search's settings. Nothing here is saved.

#include <QString>
#include <QStringList>

namespace varnholt {

// The search history (newest first, at most ten texts) and the search box's
// list, which only ever grows: a text that dropped out of the history and is
// searched again stands twice in the box.
class FindHistory {
public:
    static constexpr int kMaxEntries = 10;

    // Adds text: blank text is ignored; a text already in the history
    // (letter case ignored) only becomes the box's text; a new text becomes
    // the newest entry (the oldest of a full history drops out) and is
    // appended to the box's list.
    void AddToList(const QString &text);

    const QStringList &entries() const { return m_entries; }
    const QStringList &boxLines() const { return m_boxLines; }
    QString boxText() const { return m_boxText; }
    void setBoxText(const QString &text) { m_boxText = text; }

private:
    QStringList m_entries;
    QStringList m_boxLines;
    QString m_boxText;
};

// The replacement texts the replace dialogs list (newest first, at most
// ten): unlike the search history, texts that differ only in letter case are
// kept apart, since each replaces with its own spelling.
class ReplaceHistory {
public:
    static constexpr int kMaxEntries = 10;

    // Adds text: blank text and a text already held (exactly) are ignored;
    // false then. A new text becomes the newest entry.
    bool AddToReplaceHistory(const QString &text);
    const QStringList &entries() const { return m_entries; }

private:
    QStringList m_entries;
};

// The tag search's settings: the Find in Tags dialog shows and changes them,
// the search reads them (also while no dialog is open).
struct TagSearchSettings {
    bool up = false;
    bool name = true;
    bool alias = false;
    bool baseTag = false;
    bool type = false;
    bool descr = false;
    bool wrap = true;
    bool matchWholeWord = false;
};

// What a search records and reads: the history takes every text searched,
// and the tag search follows its settings. The window that runs a search
// passes its own (SearchState, simulator/state/views/searchview.h).
struct SearchInputs {
    FindHistory History;
    TagSearchSettings Tag;
};

} // namespace varnholt
