#include "quiz/core/compare.h"

#include "platform/text/numbertext.h"

#include <algorithm>

namespace quiz {

namespace {

const QString kNormalEnds = QStringLiteral("|()-,");
const QString kExactFirst = QStringLiteral("+|(),");
const QString kExactLast = QStringLiteral("|()-,");
const QString kNormalSeparators = QStringLiteral("|/ ()-,");
const QString kExactSeparators = QStringLiteral("|/(),");
const QString kNormalBlanks = QStringLiteral("-,'/\\=;:()[]|");
const QString kExactBlanks = QStringLiteral(",'/\\=;:()[]|");
const QString kEmptyAnswer = QStringLiteral("zzz");

double valueOf(const QString &text) { return platform::text::Val(text); }
bool isNumber(const QString &text) { return platform::text::IsNumeric(text); }

QString dropEnds(QString key, const QString &firstSet, const QString &lastSet)
{
    if (!key.isEmpty() && lastSet.contains(key.back()))
        key.chop(1);
    if (!key.isEmpty() && firstSet.contains(key.front()))
        key.remove(0, 1);
    return key;
}

// "A ", "AN " and "THE " in front of an answer are dropped, in that order.
QString dropArticles(QString text)
{
    for (const QString &article : {QStringLiteral("A "), QStringLiteral("AN "), QStringLiteral("THE ")}) {
        if (text.left(article.size()).toUpper() == article)
            text = text.mid(article.size()).trimmed();
    }
    return text;
}

QString blanksFor(QString text, const QString &set)
{
    for (QChar &c : text) {
        if (set.contains(c))
            c = u' ';
    }
    return text;
}

QString withoutLeading(QString text, QChar c)
{
    while (text.startsWith(c))
        text.remove(0, 1);
    return text;
}

QString withoutTrailing(QString text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
    return text;
}

// The text before the units, when the units stand in text after its first
// character.
std::optional<QString> beforeUnits(const QString &text, const QString &units)
{
    if (units.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(units, 0, Qt::CaseInsensitive);
    if (at < 1)
        return std::nullopt;
    return text.left(at);
}

QString nonEmpty(const QString &word) { return word.isEmpty() ? kEmptyAnswer : word; }

void splitWords(CompareResult &r)
{
    const qsizetype blank = r.answer.indexOf(u' ');
    if (blank < 0)
        return;
    r.word1 = nonEmpty(r.answer.left(blank).trimmed());
    r.word2 = nonEmpty(dropArticles(r.answer.mid(blank + 1).trimmed()));
    const qsizetype second = r.word2.indexOf(u' ');
    if (second >= 0) {
        r.word3 = nonEmpty(dropArticles(r.word2.mid(second + 1).trimmed()));
        r.word2 = nonEmpty(r.word2.left(second).trimmed());
    }
}

QString normalNumber(QString answer)
{
    if (!isNumber(answer))
        return answer;
    if (answer.startsWith(u'+'))
        answer = answer.mid(1).trimmed();
    const double v = valueOf(answer);
    if (v > 1)
        answer = withoutLeading(answer, u'0');
    if (v > 0 && v < 1)
        answer = withoutTrailing(answer, u'0');
    return answer;
}

// One key word against the answer of the normal comparison: the key word is the
// answer or one of its three words, one of those less its last character,
// or one of those before the question's units; or the key word less its
// last character is one of them.
bool normalMatch(const QString &word, const CompareResult &r, const QString &units)
{
    const QString w = word.toUpper();
    for (const QString &text : {r.answer, r.word1, r.word2, r.word3}) {
        const QString x = text.toUpper();
        if (w == x)
            return true;
        // A word one letter short or long is a slip of the keys ("relay"
        // for "relays"); a number one digit short or long is another
        // number: 30 or 3000 is not 300.
        const bool numbers = isNumber(w) && isNumber(x);
        if (!numbers && (w == x.chopped(x.isEmpty() ? 0 : 1) || w.chopped(w.isEmpty() ? 0 : 1) == x))
            return true;
        if (const std::optional<QString> before = beforeUnits(x, units); before && w == before->toUpper())
            return true;
    }
    return false;
}

// The exponent of a number answer must be written once and be at most 300.
bool exponentFits(const QString &answer)
{
    for (const QChar letter : {QChar(u'E'), QChar(u'e')}) {
        const qsizetype first = answer.indexOf(letter);
        if (first < 0)
            continue;
        if (answer.indexOf(letter, first + 1) >= 0 || valueOf(answer.mid(first + 1)) > 300)
            return false;
    }
    return true;
}

QString exactAnswer(const QString &typed)
{
    QString a = typed.isEmpty() ? kEmptyAnswer : typed;
    a = blanksFor(dropArticles(a), kExactBlanks);
    if (a.isEmpty())
        a = kEmptyAnswer;
    if (a.startsWith(u'+'))
        a = a.mid(1).trimmed();
    for (qsizetype blank = a.indexOf(u' '); blank >= 1; blank = a.indexOf(u' '))
        a.remove(blank, 1);
    const double v = valueOf(a);
    if (v > 0)
        a = withoutLeading(a, u'0');
    if (v > 0 && v < 1) {
        if (!a.startsWith(u'0'))
            a.prepend(u'0');
        a = withoutTrailing(a, u'0');
    }
    return a;
}

} // namespace

std::optional<QStringList> splitKey(const QString &key, const QString &separators)
{
    if (key.isEmpty())
        return std::nullopt;
    QStringList words;
    QString rest = key;
    for (int pass = 0; pass < kMaxKeyWords; ++pass) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < rest.size() && at < 0; ++i) {
            if (separators.contains(rest[i]))
                at = i;
        }
        if (at < 0)
            break;
        words << rest.left(at);
        rest = rest.mid(at + 1);
    }
    words << rest;
    words = words.mid(0, kMaxKeyWords);
    for (const QString &w : std::as_const(words)) {
        if (w.isEmpty())
            return std::nullopt;
    }
    return words;
}

CompareResult checkTextAnswer(const QString &typed, const QString &key, const QString &units, CompareFlags &flags,
                              const ChapterStep &chapterStep)
{
    if (flags.exactKey)
        return checkExactAnswer(typed, key, units, flags);
    CompareResult r;
    const QString trimmedKey = key.trimmed();
    std::optional<QStringList> words = splitKey(dropEnds(trimmedKey, kNormalEnds, kNormalEnds), kNormalSeparators);
    // A key without separators is its one word as written, end characters and all.
    if (words && words->size() == 1 && !trimmedKey.isEmpty())
        words = QStringList{trimmedKey};
    r.answer = typed.isEmpty() ? kEmptyAnswer : dropArticles(typed);
    r.answer = blanksFor(r.answer, kNormalBlanks);
    splitWords(r);
    if (!words) {
        r.fault = QStringLiteral("the key \"%1\" is empty or has an empty word").arg(trimmedKey);
        return r;
    }
    // The chapter's step sees the answer before its number is tidied, and
    // when it decides the answer stays so.
    if (chapterStep) {
        if (const std::optional<bool> decided = chapterStep(r.answer, *words, flags)) {
            r.right = *decided;
            return r;
        }
    }
    r.answer = normalNumber(r.answer);
    const QString u = units.trimmed();
    for (const QString &w : *words)
        r.right = r.right || normalMatch(w, r, u);
    return r;
}

CompareResult checkExactAnswer(const QString &typed, const QString &key, const QString &units, CompareFlags &flags)
{
    if (!flags.pairPending)
        flags.exactKey = false;
    CompareResult r;
    const QString trimmedKey = key.trimmed();
    std::optional<QStringList> words = splitKey(dropEnds(trimmedKey, kExactFirst, kExactLast), kExactSeparators);
    r.answer = exactAnswer(typed);
    if (!words) {
        r.fault = QStringLiteral("the key \"%1\" is empty or has an empty word").arg(trimmedKey);
        return r;
    }
    bool allNumbers = true;
    for (QString &w : *words) {
        const double v = valueOf(w);
        if (v > 1)
            w = withoutLeading(w, u'0');
        if (v > 0 && v < 1)
            w = withoutTrailing(w, u'0');
        allNumbers = allNumbers && isNumber(w);
    }
    if (isNumber(r.answer) && exponentFits(r.answer) && allNumbers) {
        const double value = valueOf(r.answer);
        for (const QString &w : std::as_const(*words))
            r.right = r.right || valueOf(w) == value;
        return r;
    }
    const QString u = units.trimmed();
    const QString a = r.answer.toUpper();
    for (const QString &w : std::as_const(*words)) {
        const std::optional<QString> before = beforeUnits(a, u);
        r.right = r.right || w.toUpper() == a || (before && w.toUpper() == before->toUpper());
    }
    return r;
}

} // namespace quiz
