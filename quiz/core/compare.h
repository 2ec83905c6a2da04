#pragma once
// Whether a typed answer matches its key text: the normal comparison, which
// accepts the key's words inside a longer answer, a word one letter longer
// or shorter than the key's, a units suffix and leading articles, and the
// exact one, which takes the key's alternatives only and numbers by value.
// Nothing else is read into an answer: no other ending of a word, no unit
// the question does not name, no thousands separators, no word joined from
// the answer's parts.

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

// The words of a key split at the given separators: at most ten passes, and
// of the parts the first ten; nothing when the key is empty or yields an
// empty word (two separators in a row), which marks every answer wrong.
std::optional<QStringList> splitKey(const QString &key, const QString &separators);

CompareResult checkTextAnswer(const QString &answer, const QString &key, const QString &units, CompareFlags &flags,
                              const ChapterStep &chapterStep = {});
CompareResult checkExactAnswer(const QString &answer, const QString &key, const QString &units, CompareFlags &flags);

} // namespace quiz
