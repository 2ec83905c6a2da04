#pragma once
// A chapter's answer key: the entry of every bank question, with the
// comparison it asks for and the flags it sets, computed from the values
// the candidate saw where the entry depends on them.
//
// The single-choice letters are course content written with each chapter's
// bank; a key names its single-choice questions, and until their letters
// are written the chapter's key is incomplete and its quiz is not built.

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace quiz {

enum class EntryKind {
    Letter,    // "(a)" to "(e)", in the bank's own order
    LetterSet, // "(a)(c)": every right option of a multiple-choice question
    Text,      // normal comparison
    Exact,     // exact comparison
    Number,    // a value, within 1 % of the candidate's
    Computed,  // built from V1 to V5 when the position is marked
};

using Values = std::array<float, 5>; // V1 to V5, single precision

// What an entry sets besides its text; every flag belongs to the position
// being marked and is cleared when its marking ends.
struct KeyFlags {
    bool exactKey = false;
    bool sameAllowed = false;
    bool chapterFlag = false; // a chapter's own flag (chapter 17's first-word rule)
    bool operator==(const KeyFlags &other) const = default;
};

// A computation that cannot give a value (division by zero, a value out of
// range) throws this; the entry then reads "0".
struct KeyComputeError {};

struct KeyEntry {
    EntryKind kind = EntryKind::Text;
    QString text;                                 // literal entries
    std::function<QString(const Values &)> compute; // computed entries
    KeyFlags flags;
};

struct LoadedEntry {
    bool present = false;
    EntryKind kind = EntryKind::Text;
    QString text;
    KeyFlags flags;
};

class ChapterKey {
public:
    ChapterKey() = default;
    ChapterKey(int chapter, int size, QMap<int, KeyEntry> entries, QList<int> singleChoice);

    int chapter() const { return m_chapter; }
    int size() const { return m_size; }
    const QMap<int, KeyEntry> &entries() const { return m_entries; }
    // The single-choice questions the key names; each needs its letter.
    const QList<int> &singleChoice() const { return m_singleChoice; }
    // Every single-choice question has its letter.
    bool isComplete() const;

    // The entry of bank question b for the values the candidate saw; not
    // present for a question without an entry.
    LoadedEntry load(int question, const Values &values) const;

private:
    int m_chapter = 0;
    int m_size = 0;
    QMap<int, KeyEntry> m_entries;
    QList<int> m_singleChoice;
};

// A value written with a pattern of whole digits ("###0": decimals 0) or
// one decimal ("###0.0"): halves go away from zero, no leading zeros, a
// minus sign when negative.
QString numberPattern(double value, int decimals);
// A value Vk as an entry writes it: the trimmed decimal text (1 as "1").
QString valueText(float value);

// Literal entries, for the chapters' keys.
KeyEntry letter(const char *text);
KeyEntry letterSet(const char *text);
KeyEntry text(const char *text);
KeyEntry exact(const char *text, KeyFlags flags = {true, false, false});
KeyEntry computed(std::function<QString(const Values &)> compute, KeyFlags flags = {true, false, false});

} // namespace quiz
