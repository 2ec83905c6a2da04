#pragma once
// Whether a typed answer matches its key text: the normal comparison, which
// accepts the key's words inside a longer answer, plurals, a units suffix
// and leading articles, and the exact one, which takes the key's
// alternatives only and numbers by value.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quiz {

// The marker's flags that a comparison reads and changes.
struct CompareFlags {
    bool exactKey = false;    // the key entry asks for the exact comparison
    bool pairPending = false; // blank 1 of a two-blank question is being compared
    bool chapterFlag = false; // the entry's own chapter flag, for the chapter's step
};

inline const QString kNoWord = QStringLiteral("Noneflag1");

struct [[nodiscard]] CompareResult {
    bool right = false;
    QString answer; // the answer as prepared for the comparison
    QString word1 = kNoWord;
    QString word2 = kNoWord;
    QString word3 = kNoWord;
    QString fault;  // a key the comparison cannot use, named for the log; empty otherwise
};

// A chapter's own step after the answer is prepared (articles dropped,
// read-as-blank characters made blanks) and the key split: a result ends
// the comparison, nothing lets it go on. It may clear the flags it acts on.
using ChapterStep =
    std::function<std::optional<bool>(const QString &preparedAnswer, const QStringList &keyWords, CompareFlags &flags)>;

inline constexpr int kMaxKeyWords = 10;

// The words of a key split at the given separators (at most ten); nothing
// when the key yields an empty word or is empty.
// A number written with thousands separators as the course prints it
// ("6,960", "-1,250,000.5", "6,960 bits") without them; any other text,
// "6,96" or "1,2,3" among them, as it is.
QString withoutThousands(const QString &answer);

// Whether an answer's word is the key's word with another ending: a plural
// in "es", a past, an -ing form ("force", "forcing"; "jog", "jogging"), or
// the singular of a key's plural in "es" ("latches", "latch"). A key word
// written in capitals is a mnemonic and takes none ("MOV", "moving").
bool isEndingForm(const QString &keyWord, const QString &answerWord);

// The spellings of the units a question names, the bank's own first: its
// name, singular and symbol ("volts", "volt", "V"); the units as written
// where they are not among the known ones, nothing for no units.
QStringList unitForms(const QString &units);
// The number of an answer that is a number followed by one of the units'
// spellings ("45 V", "45volts"); nothing for any other answer.
std::optional<QString> numberBeforeUnits(const QString &answer, const QString &units);

std::optional<QStringList> splitKey(const QString &key, const QString &separators);

CompareResult checkTextAnswer(const QString &answer, const QString &key, const QString &units, CompareFlags &flags,
                              const ChapterStep &chapterStep = {});
CompareResult checkExactAnswer(const QString &answer, const QString &key, const QString &units, CompareFlags &flags);

} // namespace quiz
