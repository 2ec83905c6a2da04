#include "quiz/core/compare.h"

#include "platform/text/numbertext.h"

#include <QRegularExpression>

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

// A word the key writes in capitals is an instruction's mnemonic ("MOV"),
// which takes no ending: "moving" is not a MOV.
bool isMnemonic(const QString &word)
{
    return std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

// Whether the form is the word (upper case, three letters or more) with
// an ending a student writes for the same idea: a plural in "es", a past,
// an -ing form, the word's final E dropped ("FORCE", "FORCING") or its
// last letter doubled ("JOG", "JOGGING").
bool withEnding(const QString &word, const QString &form)
{
    if (word.size() < 3 || form.size() <= word.size())
        return false;
    const QString stem = word.endsWith(u'E') ? word.chopped(1) : word;
    for (const QString &ending : {QStringLiteral("ES"), QStringLiteral("D"), QStringLiteral("ED"), QStringLiteral("ING")}) {
        if (form == word + ending || form == stem + ending || form == word + word.back() + ending)
            return true;
    }
    return false;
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
        const bool number = isNumber(w) || isNumber(x);
        if (!number && (w == x.chopped(x.isEmpty() ? 0 : 1) || w.chopped(1) == x))
            return true;
        if (isEndingForm(word, text))
            return true;
        if (const std::optional<QString> before = beforeUnits(x, units); before && w == before->toUpper())
            return true;
        if (const std::optional<QString> number = numberBeforeUnits(x, units); number && w == number->toUpper())
            return true;
    }
    // The answer written as one word that the student split ("E-stop",
    // "fail safe" for the key's "Estop", "failsafe"); a number's digits
    // stay apart, since "69,60" is not 6960.
    const QString joined = QString(r.answer).remove(u' ').toUpper();
    return !isNumber(joined) && w == joined;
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

bool isEndingForm(const QString &keyWord, const QString &answerWord)
{
    const QString w = keyWord.toUpper();
    const QString x = answerWord.toUpper();
    // The other way round only a plural: the key's "controlled" is not
    // the answer's "control".
    return !isMnemonic(keyWord) && (withEnding(w, x) || (x.size() >= 3 && w == x + QStringLiteral("ES")));
}

QStringList unitForms(const QString &units)
{
    // Each unit the banks name, with the symbol and the singular a student
    // writes for it.
    static const QList<QStringList> forms{
        {QStringLiteral("volts"), QStringLiteral("volt"), QStringLiteral("V")},
        {QStringLiteral("ohms"), QStringLiteral("ohm"), QStringLiteral("\u03a9")},
        {QStringLiteral("watts"), QStringLiteral("watt"), QStringLiteral("W")},
        {QStringLiteral("seconds"), QStringLiteral("second"), QStringLiteral("secs"), QStringLiteral("sec"), QStringLiteral("s")},
        {QStringLiteral("minutes"), QStringLiteral("minute"), QStringLiteral("mins"), QStringLiteral("min")},
        {QStringLiteral("milliseconds"), QStringLiteral("millisecond"), QStringLiteral("ms")},
        {QStringLiteral("milliamps"), QStringLiteral("milliamp"), QStringLiteral("mA")},
        {QStringLiteral("bits"), QStringLiteral("bit")},
        {QStringLiteral("bytes"), QStringLiteral("byte"), QStringLiteral("B")},
        {QStringLiteral("cycles"), QStringLiteral("cycle")},
        {QStringLiteral("Hz"), QStringLiteral("hertz")},
        {QStringLiteral("%"), QStringLiteral("percent"), QStringLiteral("per cent")},
    };
    const QString u = units.trimmed();
    if (u.isEmpty())
        return {};
    for (const QStringList &unit : forms) {
        for (const QString &form : unit) {
            if (form.compare(u, Qt::CaseInsensitive) == 0)
                return unit;
        }
    }
    return {u};
}

std::optional<QString> numberBeforeUnits(const QString &answer, const QString &units)
{
    const QString a = answer.trimmed();
    for (const QString &form : unitForms(units)) {
        if (a.size() > form.size() && a.endsWith(form, Qt::CaseInsensitive)) {
            const QString number = a.chopped(form.size()).trimmed();
            if (isNumber(number))
                return number;
        }
    }
    return std::nullopt;
}

QString withoutThousands(const QString &answer)
{
    // The number, then its units or nothing ("6,960 bits", "6,960bits").
    static const QRegularExpression grouped(
        QStringLiteral("^(\\s*[+-]?\\d{1,3}(?:,\\d{3})+(?:\\.\\d*)?)((?:\\s|[A-Za-z]).*)?$"));
    const QRegularExpressionMatch m = grouped.match(answer);
    if (!m.hasMatch())
        return answer;
    return m.captured(1).remove(u',') + m.captured(2);
}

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
    const QString answer = withoutThousands(typed);
    if (flags.exactKey)
        return checkExactAnswer(answer, key, units, flags);
    CompareResult r;
    const QString trimmedKey = key.trimmed();
    std::optional<QStringList> words = splitKey(dropEnds(trimmedKey, kNormalEnds, kNormalEnds), kNormalSeparators);
    // A key without separators is its one word as written, end characters and all.
    if (words && words->size() == 1 && !trimmedKey.isEmpty())
        words = QStringList{trimmedKey};
    r.answer = answer.isEmpty() ? kEmptyAnswer : dropArticles(answer);
    r.answer = blanksFor(r.answer, kNormalBlanks);
    splitWords(r);
    const QString prepared = r.answer;
    r.answer = normalNumber(r.answer);
    if (!words) {
        r.fault = QStringLiteral("the key \"%1\" is empty or has an empty word").arg(trimmedKey);
        return r;
    }
    if (chapterStep) {
        if (const std::optional<bool> decided = chapterStep(prepared, *words, flags)) {
            r.right = *decided;
            return r;
        }
    }
    const QString u = units.trimmed();
    for (const QString &w : *words)
        r.right = r.right || normalMatch(w, r, u);
    return r;
}

CompareResult checkExactAnswer(const QString &typed, const QString &key, const QString &units, CompareFlags &flags)
{
    const QString answer = withoutThousands(typed);
    if (!flags.pairPending)
        flags.exactKey = false;
    CompareResult r;
    const QString trimmedKey = key.trimmed();
    std::optional<QStringList> words = splitKey(dropEnds(trimmedKey, kExactFirst, kExactLast), kExactSeparators);
    r.answer = exactAnswer(answer);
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
