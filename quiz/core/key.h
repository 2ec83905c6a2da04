#pragma once
// A chapter's answer key: the entry of every bank question, with the
// comparison it asks for and the flags it sets, computed from the values
// the candidate saw where the entry depends on them.
//
// The single-choice letters are course content written with each chapter's
// bank; a key names its single-choice questions, and until their letters
// are written the chapter's key is incomplete and its quiz is not built.

#include "quiz/core/bank.h"
#include "quiz/core/compare.h"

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

// The range a variable of the question takes in the bank: the entry's
// computation is proved over it. A step of 0 leaves the step unchecked.
struct VarRange {
    double min = 0;
    double max = 0;
    double step = 0;
};

struct KeyEntry {
    EntryKind kind = EntryKind::Text;
    QString text;                                 // literal entries
    std::function<QString(const Values &)> compute; // computed entries
    KeyFlags flags;
    bool procedure = false;      // given by a key procedure of the chapter, not stored as it stands
    QuestionType question = QuestionType::Typed; // the type mark the bank question carries
    QList<VarRange> ranges;      // V1, V2 ... as the bank must draw them
    QString units;               // the units text the bank must show beside the answer box

    // The same entry standing on a question of another type, with ranges or units.
    KeyEntry on(QuestionType type) const;
    KeyEntry twoBlanks() const { return on(QuestionType::TwoTyped); }
    KeyEntry over(QList<VarRange> variableRanges) const;
    KeyEntry withUnits(const char *unitsText) const;
};

// What a chapter's bank must hold besides what the entries say: the letters
// of its single-choice keys, counted per letter (a) to (e) where the
// chapter fixes them, and whether the units the entries name are the only
// units of the bank.
struct KeyProfile {
    std::optional<std::array<int, 5>> letterCounts;
    bool unitsOnlyWhereKeyed = false;
    ChapterStep step; // the chapter's own comparison step, for the flag its key sets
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
    // singleChoice names the single-choice questions; left empty, they are
    // every question from 1 to size without an entry.
    ChapterKey(int chapter, int size, QMap<int, KeyEntry> entries, QList<int> singleChoice, KeyProfile profile = {});

    int chapter() const { return m_chapter; }
    int size() const { return m_size; }
    const QMap<int, KeyEntry> &entries() const { return m_entries; }
    // The single-choice questions the key names; each needs its letter.
    const QList<int> &singleChoice() const { return m_singleChoice; }
    // Every single-choice question has its letter.
    bool isComplete() const;
    const KeyProfile &profile() const { return m_profile; }
    // The type mark the bank must give question b.
    QuestionType questionType(int question) const;

    // The entry of bank question b for the values the candidate saw; not
    // present for a question without an entry.
    LoadedEntry load(int question, const Values &values) const;

private:
    int m_chapter = 0;
    int m_size = 0;
    QMap<int, KeyEntry> m_entries;
    QList<int> m_singleChoice;
    KeyProfile m_profile;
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

// Flags as the chapters' key procedures set them.
inline constexpr KeyFlags kExactKey{true, false, false};
inline constexpr KeyFlags kSameAllowed{false, true, false};
inline constexpr KeyFlags kExactSame{true, true, false};
inline constexpr KeyFlags kChapterFlag{false, false, true};
inline constexpr KeyFlags kNoFlag{};

// A key procedure's constant text, with the flags it sets: compared exactly
// when it sets the exact flag, normally otherwise.
KeyEntry procedure(const char *text, KeyFlags flags = kExactKey);
// A number on a variable question, held within 1 % of the answer.
KeyEntry number(const char *text);
// A value computed from V1 to V5 on a variable question: inside the key
// (no flag) or by a key procedure (with the flags it sets).
KeyEntry inKey(std::function<QString(const Values &)> compute);
KeyEntry procedureComputed(std::function<QString(const Values &)> compute, KeyFlags flags = kExactKey);

// Divisions that refuse a zero divisor, as a key computation must (the
// entry then reads "0"); the float one keeps single precision.
double divided(double numerator, double denominator);
float divided(float numerator, float denominator);

} // namespace quiz
