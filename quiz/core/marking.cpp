/*
 * Marks exam records against the chapter's key and fills the table that the report draws from.
 * KeyMarker collects the records and calls markIt, which settles each position's type, loads its
 * key entry with the record's values, and passes answered questions to markPosition. From there
 * each type takes its own path: letters are compared directly, typed text goes through
 * compareText, and variable answers through checkNumberAnswer. Unanswered positions get a row and
 * a key entry too, but no comparison.
 */
#include "quiz/core/marking.h"

#include "platform/text/numbertext.h"

#include <QTextStream>

#include <cmath>

namespace quiz {

namespace {

// The position's state while it is marked; nothing outlives it.
struct Position {
    const QuestionRecord &record;
    const Bank &bank;
    LoadedEntry entry;
    QString units;
    const ChapterStep &chapterStep;
};

Values valuesOf(const QuestionRecord &record)
{
    // A record with fewer than five values leaves the rest as v{} set them, and further ones are
    // ignored.
    Values v{};
    for (int k = 0; k < 5 && k < record.values.size(); ++k)
        v[std::size_t(k)] = float(platform::text::Val(record.values[k]));
    return v;
}

void logFault(const Position &p, const CompareResult &r)
{
    if (!r.fault.isEmpty())
        QTextStream(stderr) << "Marking bank question " << p.record.bank << ": " << r.fault << "; the answer is wrong\n";
}

// flags goes by reference, so that markTwoBlanks can carry one set of flags from the first blank
// to the second.
bool compareText(const Position &p, const QString &answer, CompareFlags &flags, QString *prepared = nullptr)
{
    const CompareResult r = checkTextAnswer(answer, p.entry.text, p.units, flags, p.chapterStep);
    logFault(p, r);
    if (prepared)
        *prepared = r.answer;
    return r.right;
}

QString pairText(const QString &first, const QString &second)
{
    const QString joined = first + u'|' + second;
    // The bar is not counted: lengths adding up to 20 are kept whole and padded, while from 21 on
    // the joined text is cut to 20 characters and four blanks.
    if (first.size() + second.size() < 21)
        return joined + QString(std::max<qsizetype>(0, 24 - first.size()), u' ');
    return joined.left(20) + QStringLiteral("    ");
}

bool markTwoBlanks(const Position &p, MarkRow &row)
{
    const QString blank1 = p.record.answer2.trimmed(); // "Answer 1", the left box
    const QString blank2 = p.record.answer.trimmed();
    row.answerText = pairText(blank1, blank2);
    CompareFlags flags{p.entry.flags.exactKey, true, p.entry.flags.chapterFlag};
    QString prepared;
    // A wrong first blank settles the question. The row's text is set before this, so the report
    // still shows both answers.
    if (!compareText(p, blank1, flags, &prepared))
        return false;
    flags.pairPending = false;
    // The second blank is compared with the key only if it differs from the first as prepared by
    // the comparison, ignoring case. The same answer given twice counts only where the key entry's
    // sameAllowed says so.
    if (prepared.trimmed().toUpper() != blank2.toUpper())
        return compareText(p, blank2, flags);
    return p.entry.flags.sameAllowed;
}

bool markMultiple(const Position &p, MarkRow &row)
{
    const QString key = p.entry.text.trimmed();
    QString checked;
    bool allInKey = true;
    for (int box = 1; box <= 5; ++box) {
        const std::optional<int> tick = p.record.ticks[std::size_t(box - 1)];
        if (tick.value_or(0) == 0)
            continue;
        // The boxes are shuffled: order gives the bank option behind each box. The key is compared
        // in bank letters, while the row shows the letters of the boxes ticked.
        const QString bankLetter = optionLetter(p.record.order[std::size_t(box - 1)]);
        checked += bankLetter;
        row.answerText += optionLetter(box);
        allInKey = allInKey && key.contains(bankLetter, Qt::CaseInsensitive);
    }
    if (!allInKey)
        return false;
    // The key is read in groups of three characters, so "(a)(c)" has two. With every ticked letter
    // in the key and every group among the ticked, the sets agree in any order: "(c)(a)" is right,
    // "(a)" alone is not.
    const int groups = int(std::lround(key.size() / 3.0));
    for (int k = 0; k < groups; ++k) {
        if (!checked.contains(key.mid(3 * k, 3), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool markPosition(const Position &p, QuestionType type, MarkRow &row)
{
    const QuestionRecord &r = p.record;
    switch (type) {
    case QuestionType::Single:
        row.answerText = QString::number(r.chosenBox) + QString(40, u' ');
        // Needs chosenBox from 1 to 5, which isAnswered() has established before markIt calls
        // this. Unlike the multiple choice, this comparison heeds case.
        return optionLetter(r.order[std::size_t(r.chosenBox - 1)]) == p.entry.text.trimmed();
    case QuestionType::Multiple:
        return markMultiple(p, row);
    case QuestionType::Typed: {
        row.answerText = r.answer.trimmed() + QString(40, u' ');
        CompareFlags flags{p.entry.flags.exactKey, false, p.entry.flags.chapterFlag};
        return compareText(p, r.answer.trimmed(), flags);
    }
    case QuestionType::Vars:
        row.answerText = r.answer.trimmed() + QString(40, u' ');
        return checkNumberAnswer(r.answer.trimmed(), p.entry, p.units, p.chapterStep);
    case QuestionType::TwoTyped:
        return markTwoBlanks(p, row);
    }
    return false;
}

// The text is tested untrimmed, so an answer of blanks alone counts as given and is marked.
bool isAnswered(const QuestionRecord &r, QuestionType type)
{
    switch (type) {
    case QuestionType::Single: return r.chosenBox >= 1 && r.chosenBox <= 5;
    case QuestionType::Multiple: return r.form() == RecordForm::Multiple;
    // Of two blanks, the first (the left box) decides: with it filled the
    // question is marked, an empty second blank being a wrong answer.
    case QuestionType::TwoTyped: return !r.answer2.isEmpty();
    case QuestionType::Typed:
    case QuestionType::Vars: return !r.answer.isEmpty();
    }
    return false;
}

} // namespace

QString optionLetter(int option)
{
    // The text returned for a number out of range also keeps such an option from matching a key
    // letter.
    if (option < 1 || option > 5)
        return kNotDone;
    return QStringLiteral("(%1)").arg(QChar(u'a' + option - 1));
}

bool checkNumberAnswer(const QString &typed, const LoadedEntry &entry, const QString &units, const ChapterStep &chapterStep)
{
    using platform::text::IsNumeric;
    QString answer = typed;
    const QString u = units.trimmed();
    // A word answer loses the question's units and what follows them ("12 ms", "12ms").
    if (!IsNumeric(answer) && !u.isEmpty()) {
        // The unit must stand after at least one character, otherwise the cut would leave nothing.
        // "12 ms" with unit "ms" is found at 3 and becomes "12", which then goes on as a number.
        if (const qsizetype at = answer.indexOf(u, 0, Qt::CaseInsensitive); at >= 1)
            answer = answer.left(at).trimmed();
    }
    CompareFlags flags{entry.flags.exactKey, false, entry.flags.chapterFlag};
    if (flags.exactKey)
        return checkExactAnswer(answer, entry.text, u, flags).right;
    if (!IsNumeric(answer))
        return checkTextAnswer(answer, entry.text, u, flags, chapterStep).right;
    for (const QChar letter : {QChar(u'E'), QChar(u'e')}) {
        const qsizetype first = answer.indexOf(letter);
        // A repeated exponent letter or an exponent above 300 is wrong at once, before the whole
        // answer is converted; a double ends near 1.8E308.
        if (first >= 0 && (answer.indexOf(letter, first + 1) >= 0 || platform::text::Val(answer.mid(first + 1)) > 300))
            return false;
    }
    // A question without a key entry has the key 0: only the answer 0 is right.
    const QString keyText = entry.text.trimmed();
    if (!keyText.isEmpty() && !IsNumeric(keyText))
        return false;
    const double a = std::abs(platform::text::Val(answer));
    const double k = std::abs(platform::text::Val(keyText));
    // The margin is taken from the answer, not the key, so it is not symmetrical: for key 100 the
    // answer 101 is right (99.99 to 102.01), but 99 is wrong (98.01 to 99.99).
    return a - a * 0.01 <= k && k <= a + a * 0.01;
}

MarkTable markIt(const QList<QuestionRecord> &records, int position, const Bank &bank, const ChapterKey &key,
                 const ChapterStep &chapterStep)
{
    MarkTable table;
    table.rows.resize(records.size());
    const int first = position == 0 ? 1 : position;
    const int last = position == 0 ? int(records.size()) : position;
    // A position outside the records marks nothing, and its table has no right answers.
    for (int i = first; i <= last && i >= 1 && i <= records.size(); ++i) {
        const QuestionRecord &r = records[i - 1];
        MarkRow &row = table.rows[i - 1];
        row.marked = true;
        row.bank = r.bank;
        // A record with an empty head gives no type to go by, so the type comes from the bank's
        // first text line.
        const QuestionType type = r.head.isEmpty() ? typeOfFirstLine(bank.field(r.bank, field::kFirstText).trimmed()) : r.type;
        row.tag = typeTag(type);
        const LoadedEntry entry = key.load(r.bank, valuesOf(r));
        table.keys.insert(r.bank, entry);
        row.answered = !r.head.isEmpty() && isAnswered(r, type);
        if (!row.answered) {
            row.answerText = kNotDone;
            continue;
        }
        const Position p{r, bank, entry, bank.field(r.bank, field::kUnits).trimmed(), chapterStep ? chapterStep : key.profile().step};
        row.right = markPosition(p, type, row);
        table.right += row.right;
    }
    // Divides by all records even when one position is marked: one right of 20 gives 5. An empty
    // exam gives 0 instead of a division by zero.
    const double percent = records.isEmpty() ? 0.0 : table.right * 100.0 / double(records.size());
    table.percent = QString::number(platform::text::roundHalfEven(percent));
    return table;
}

QList<QuestionRecord> KeyMarker::records() const
{
    QList<QuestionRecord> list;
    for (int i = 1; i <= m_exam.count(); ++i)
        list << m_exam.record(i);
    return list;
}

bool KeyMarker::markOne(int position)
{
    m_table = markIt(records(), position, m_exam.bank(), m_key, m_chapterStep);
    // Holds for a position from 1 up; 0 would mark the whole exam and be true only with exactly
    // one right answer.
    return m_table.right == 1;
}

// The reference is to the member table, which the next markOne() or markAll() overwrites.
const MarkTable &KeyMarker::markAll()
{
    m_table = markIt(records(), 0, m_exam.bank(), m_key, m_chapterStep);
    return m_table;
}

} // namespace quiz
