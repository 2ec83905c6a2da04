/*
 * Checks a question bank against its chapter's key, its course pages and its own wording, and
 * reports what it finds as BankProblem lists, where a line or question number of 0 means that none
 * applies. checkBankAgainstKey first compares the two sides entry by entry and, when that finds
 * nothing, lets a Robot sit whole exams and compares the marks with what it meant to score. The
 * keyed measures gather figures on how far a keyed option gives itself away by its length or by
 * the page's wording, and their check functions hold those figures against limits. Bank and key
 * are only read throughout.
 */
#include "quiz/core/bankcheck.h"

#include "quiz/core/exam.h"
#include "quiz/core/compare.h"
#include "quiz/core/hint.h"
#include "quiz/core/marking.h"
#include "quiz/core/markup.h"
#include "quiz/core/pagewords.h"
#include "quiz/core/report.h"
#include "quiz/core/variables.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace quiz {

namespace {

// A multiple-choice question may be keyed with a single letter, since one right option out of five
// is still a set. A variable question takes whatever is not a letter, so a fixed text fits it as
// well as a computed one.
bool kindFits(QuestionType type, EntryKind kind)
{
    switch (type) {
    case QuestionType::Single: return kind == EntryKind::Letter;
    case QuestionType::Multiple: return kind == EntryKind::LetterSet || kind == EntryKind::Letter;
    case QuestionType::Typed:
    case QuestionType::TwoTyped: return kind == EntryKind::Text || kind == EntryKind::Exact || kind == EntryKind::Computed;
    case QuestionType::Vars: return kind != EntryKind::Letter && kind != EntryKind::LetterSet;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled cases can point here when a question type is added.
    return false;
}

// The corners of a question's values: every combination of each group at
// its minimum or its maximum.
QList<Values> corners(const Bank &bank, int b)
{
    // The count is capped at kMaxVariables because the loop below writes into Values by group
    // index. With no groups n is 0 and 1 << 0 is 1, so the list still holds one entry of zeros.
    // Callers rely on that when they take first() without asking whether the list is empty.
    const VarGroups parsed = parseVarGroups(bank.field(b, field::kVars));
    const int n = std::min<int>(int(parsed.groups.size()), kMaxVariables);
    QList<Values> all;
    for (int mask = 0; mask < (1 << n); ++mask) {
        Values v{};
        // Bit k of the mask picks the end of group k. For groups 1 to 5 and 10 to 20 the masks 0,
        // 1, 2 and 3 give (1, 10), (5, 10), (1, 20) and (5, 20), so the first corner has every
        // group at its minimum.
        for (int k = 0; k < n; ++k)
            v[std::size_t(k)] = float((mask >> k) & 1 ? parsed.groups[k].max : parsed.groups[k].min);
        all << v;
    }
    return all;
}

QString typeName(QuestionType type)
{
    switch (type) {
    case QuestionType::Single: return QStringLiteral("single-choice");
    case QuestionType::Multiple: return QStringLiteral("multiple-choice");
    case QuestionType::Typed: return QStringLiteral("one-blank");
    case QuestionType::TwoTyped: return QStringLiteral("two-blank");
    case QuestionType::Vars: return QStringLiteral("variable");
    }
    return {};
}

// A step of 0 or less means that no step is named, and the text then gives the two ends alone.
QString rangeText(double min, double max, double step)
{
    return step > 0 ? QStringLiteral("%1 to %2 in steps of %3").arg(min).arg(max).arg(step) : QStringLiteral("%1 to %2").arg(min).arg(max);
}

// The bank's variables against the ranges the key's computation is proved over.
void checkRanges(const Bank &bank, int b, const KeyEntry &entry, QList<BankProblem> &out)
{
    // A key entry without ranges makes no claim about the values it is computed from, so there is
    // nothing to compare.
    if (entry.ranges.isEmpty())
        return;
    const VarGroups parsed = parseVarGroups(bank.field(b, field::kVars));
    // Unequal counts end the check here, because the loop below indexes the bank's groups by the
    // key's count and would run past their end if the bank had fewer.
    if (parsed.groups.size() != entry.ranges.size()) {
        out.append({0, b, QStringLiteral("it draws %1 values but its key reads %2").arg(parsed.groups.size()).arg(entry.ranges.size())});
        return;
    }
    for (int k = 0; k < entry.ranges.size(); ++k) {
        const VarRange &want = entry.ranges[k];
        const VarGroup &got = parsed.groups[k];
        // The ends must agree exactly, while the step counts only where the key names one above 0.
        // A key range of 1 to 10 without a step therefore accepts a bank that draws in steps of
        // 0.5, but a key that wants steps of 1 does not.
        if (got.min != want.min || got.max != want.max || (want.step > 0 && got.step != want.step))
            out.append({0, b, QStringLiteral("V%1 runs from %2 but its key is proved for %3")
                                  .arg(k + 1)
                                  .arg(rangeText(got.min, got.max, got.step), rangeText(want.min, want.max, want.step))});
    }
}

// Runs before the caller knows whether the question has an entry, so a missing entry is read as
// one that names no units. Units the key names must stand in the bank for every chapter; units the
// key leaves out are a problem only where the profile sets unitsOnlyWhereKeyed.
void checkUnits(const Bank &bank, const ChapterKey &key, int b, QList<BankProblem> &out)
{
    const QString shown = bank.field(b, field::kUnits).trimmed();
    const auto found = key.entries().constFind(b);
    const QString keyed = found == key.entries().cend() ? QString() : found->units;
    if (!keyed.isEmpty() && shown != keyed)
        out.append({0, b, QStringLiteral("its key needs the units \"%1\" beside the answer box but the bank shows \"%2\"").arg(keyed, shown)});
    else if (keyed.isEmpty() && !shown.isEmpty() && key.profile().unitsOnlyWhereKeyed)
        out.append({0, b, QStringLiteral("it shows the units \"%1\" that its key does not name").arg(shown)});
}

// The single-choice letters, once all are written, against the chapter's
// count of each letter.
void checkLetterCounts(const ChapterKey &key, QList<BankProblem> &out)
{
    // The counts describe the finished chapter, so they say nothing while letters are still to be
    // written. A chapter without such counts in its profile is skipped as well.
    if (!key.profile().letterCounts || !key.isComplete())
        return;
    std::array<int, 5> counts{};
    for (int b = 1; b <= key.size(); ++b) {
        if (key.questionType(b) != QuestionType::Single || !key.entries().contains(b))
            continue;
        // The digit is range-checked before it becomes an index: an entry that names no option
        // gives 0, which would otherwise point before the first counter.
        const int digit = optionDigit(key.entries()[b].text.trimmed());
        if (digit >= 1 && digit <= 5)
            ++counts[std::size_t(digit - 1)];
    }
    if (counts != *key.profile().letterCounts) {
        const std::array<int, 5> &want = *key.profile().letterCounts;
        out.append({0, 0, QStringLiteral("the single-choice keys hold (a) to (e) %1/%2/%3/%4/%5 times, the chapter %6/%7/%8/%9/%10")
                              .arg(counts[0]).arg(counts[1]).arg(counts[2]).arg(counts[3]).arg(counts[4])
                              .arg(want[0]).arg(want[1]).arg(want[2]).arg(want[3]).arg(want[4])});
    }
}

// Each character of the text that occurs in the separators adds one, so two separators side by
// side count as two.
int separatorCount(const QString &text, const QString &separators)
{
    int n = 0;
    for (const QChar c : text)
        n += separators.contains(c);
    return n;
}

// The answers the robot gives from a key: its words as the entry's
// comparison splits them (the exact one at "|/()," and the normal one at
// "|" first, then, for a second blank, at blanks and the other separators).
QStringList answersFrom(const QString &keyText, bool exact, bool twoBlanks)
{
    // An exact key uses its own separators even for two blanks. The key "emergency stop|halt"
    // gives "emergency stop" and "halt" for a normal single blank, but "emergency", "stop" and
    // "halt" for two blanks.
    QString separators = exact ? QStringLiteral("|/(),") : twoBlanks ? QStringLiteral("|/ ()-,") : QStringLiteral("|");
    QStringList words;
    // The separators go into a character class, where an unescaped hyphen between two characters
    // would stand for a range and a bracket could end the class early. Pieces that are empty after
    // trimming are dropped, so the first word of the list is one a student could type.
    for (const QString &w : keyText.trimmed().split(QRegularExpression(QStringLiteral("[%1]").arg(QRegularExpression::escape(separators)))))
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    return words;
}

// Plays a student who knows the key. A right run shows that the marker accepts what the key says,
// and a wrong run shows that it does not accept everything. The bank and the key are held by
// reference and must outlive the robot.
class Robot {
public:
    Robot(const Bank &bank, const ChapterKey &key) : m_bank(bank), m_key(key) {}

    // The exam answered from the key (or wrongly), marked; the positions
    // marked against the expectation.
    QList<int> run(std::uint64_t seed, bool rightly)
    {
        // As many questions are asked for as the bank holds, so that one run can reach the whole
        // bank rather than a sample of it.
        Exam exam = Exam::setUp(m_bank, m_bank.size(), seed, 0);
        QList<QuestionRecord> records;
        // Exam positions count from 1, while the rows of the mark table below count from 0. The
        // record is taken after the answer has been entered, because it is what the marker gets to
        // see.
        for (int i = 1; i <= exam.count(); ++i) {
            exam.markShown(i);
            answer(exam, i, rightly);
            records << exam.record(i);
        }
        const MarkTable table = markIt(records, 0, m_bank, m_key);
        QList<int> failed;
        for (int i = 1; i <= table.rows.size(); ++i) {
            // A row fails when its mark differs from the intention, so the same test serves both
            // runs. The exam position is turned into the question's number in the bank, which is
            // the number checkBankAgainstKey reports.
            if (table.rows[i - 1].right != rightly)
                failed << exam.row(i).bank;
        }
        return failed;
    }

private:
    void answer(Exam &exam, int i, bool rightly)
    {
        const ExamRow &row = exam.row(i);
        const QuestionType type = m_bank.type(row.bank);
        Values v{};
        const QStringList texts = exam.values(row.bank);
        // The key is computed from the values this exam drew, not from the corners, so it matches
        // the question as it was put. The bound of 5 keeps the index inside Values.
        for (int k = 0; k < texts.size() && k < 5; ++k)
            v[std::size_t(k)] = texts[k].toFloat();
        const LoadedEntry entry = m_key.load(row.bank, v);
        const QString keyText = entry.text.trimmed();
        switch (type) {
        case QuestionType::Single:
            for (int box = 1; box <= 5; ++box) {
                // Options are shuffled, and order tells which option stands in a box. Comparing
                // the match with rightly picks the first box that holds the keyed option in a
                // right run, and the first that does not in a wrong one. With order 3, 1, 2, 4, 5
                // and option 3 keyed, the right run chooses box 1 and the wrong run box 2.
                if ((optionLetter(row.order[std::size_t(box - 1)]) == keyText) == rightly) {
                    exam.choose(i, box);
                    return;
                }
            }
            return;
        case QuestionType::Multiple:
            for (int box = 1; box <= 5; ++box) {
                const bool keyed = keyText.contains(optionLetter(row.order[std::size_t(box - 1)]), Qt::CaseInsensitive);
                // A right run ticks the keyed boxes and a wrong run ticks exactly the others. If
                // options 1 and 4 are keyed, the wrong run ticks 2, 3 and 5; if all five are
                // keyed, it ticks none.
                if (keyed == rightly)
                    exam.setTick(i, box, true);
            }
            return;
        case QuestionType::TwoTyped: {
            const QStringList alt = answersFrom(keyText, entry.flags.exactKey, true);
            // The key's first word goes into the second answer and its next word into the first. A
            // key that allows the same word twice gets its first word in both, and so does a key
            // that has one word only. The two wrong words differ from each other, so a refusal
            // cannot be due to the blanks being alike.
            exam.setAnswer2(i, rightly ? alt.value(0) : QStringLiteral("qqqq"));
            exam.setAnswer(i, rightly ? (entry.flags.sameAllowed ? alt.value(0) : alt.value(1, alt.value(0))) : QStringLiteral("wwww"));
            return;
        }
        case QuestionType::Typed:
        case QuestionType::Vars:
            exam.setAnswer(i, rightly ? answersFrom(keyText, entry.flags.exactKey, false).value(0) : QStringLiteral("qqqq"));
            return;
        }
    }

    const Bank &m_bank;
    const ChapterKey &m_key;
};

// Goes through the questions in order and stops early on one whose later checks would have nothing
// sound to work on: without an entry, or with an entry of the wrong kind, the rest is skipped. A
// differing type mark is reported but does not stop the checks, which go on with the bank's type.
void checkEntries(const Bank &bank, const ChapterKey &key, QList<BankProblem> &out)
{
    auto problem = [&](int b, const QString &message) { out.append({0, b, message}); };
    for (int b = 1; b <= bank.size(); ++b) {
        const QuestionType type = bank.type(b);
        const bool single = key.singleChoice().contains(b);
        if (type != key.questionType(b))
            problem(b, QStringLiteral("its type mark makes it a %1 question but its key stands on a %2 one")
                           .arg(typeName(type), typeName(key.questionType(b))));
        checkUnits(bank, key, b, out);
        if (!key.entries().contains(b)) {
            problem(b, single ? QStringLiteral("its single-choice letter is not written yet") : QStringLiteral("has no key entry"));
            continue;
        }
        const KeyEntry &entry = key.entries()[b];
        if (!kindFits(type, entry.kind)) {
            problem(b, QStringLiteral("its type mark does not fit its key entry's kind"));
            continue;
        }
        checkRanges(bank, b, entry, out);
        // A computed entry is tried at the extremes of its values, where a formula is likeliest to
        // fail; values in between are not tried here. A fixed text passes through the same loop
        // and is simply tested for being empty.
        for (const Values &v : corners(bank, b)) {
            try {
                const QString text = entry.compute ? entry.compute(v) : entry.text;
                if (text.trimmed().isEmpty())
                    problem(b, QStringLiteral("its key entry is empty"));
            } catch (const KeyComputeError &) {
                problem(b, QStringLiteral("its key entry cannot be computed at the ends of its values' ranges"));
            }
        }
        // The key's text at the first corner stands for the entry in the checks below, which look
        // at its form and not at its value.
        const QString first = key.load(b, corners(bank, b).first()).text.trimmed();
        if (entry.kind == EntryKind::Letter || entry.kind == EntryKind::LetterSet) {
            // Letters stand in the key as groups of three characters. For "(a)(d)" the loop looks
            // at positions 0 and 3 and asks each group for its option. An empty text gives no
            // round at all and has been reported by the loop over the corners.
            for (int k = 0; k + 3 <= first.size(); k += 3) {
                if (optionDigit(first.mid(k, 3)) == 0)
                    problem(b, QStringLiteral("its key \"%1\" names no option").arg(first));
            }
            continue;
        }
        // The split is tried at "|" first, and the separators are counted only if it succeeds, so
        // a question gets one of these two problems at most. Nine separators still pass and the
        // tenth is reported.
        if (!splitKey(first, QStringLiteral("|")))
            problem(b, QStringLiteral("its key \"%1\" has an empty alternative").arg(first));
        else if (separatorCount(first, entry.flags.exactKey ? QStringLiteral("|/(),") : QStringLiteral("|/ ()-,")) > 9)
            problem(b, QStringLiteral("its key \"%1\" needs more than nine splits").arg(first));
    }
}

} // namespace

QList<BankProblem> checkBankAgainstKey(const Bank &bank, const ChapterKey &key, int robotSeeds)
{
    QList<BankProblem> problems;
    if (bank.chapterNumber() != key.chapter())
        problems.append({0, 0, QStringLiteral("the bank is of chapter %1 but the key of chapter %2").arg(bank.chapter()).arg(key.chapter())});
    if (bank.size() != key.size())
        problems.append({0, 0, QStringLiteral("the bank holds %1 questions but the key %2").arg(bank.size()).arg(key.size())});
    checkEntries(bank, key, problems);
    checkLetterCounts(key, problems);
    // The robot loads and answers every question it draws, which makes sense only if each has a
    // fitting entry. Any problem so far, even one about the bank as a whole, therefore ends the
    // check before an exam is set up.
    if (!problems.isEmpty())
        return problems;
    Robot robot(bank, key);
    // A question that fails in one exam tends to fail in the next, so each is reported once, with
    // the first seed that showed it. That seed is enough to set the same exam up again. With
    // robotSeeds at 0 no exam is sat.
    QList<int> reported;
    for (int seed = 0; seed < robotSeeds; ++seed) {
        for (bool rightly : {true, false}) {
            for (int b : robot.run(std::uint64_t(seed), rightly)) {
                if (reported.contains(b))
                    continue;
                reported << b;
                problems.append({0, b, rightly ? QStringLiteral("answered from its key, it is marked wrong (exam seed %1)").arg(seed)
                                              : QStringLiteral("answered wrongly, it is marked right (exam seed %1)").arg(seed)});
            }
        }
    }
    return problems;
}

QList<BankProblem> checkNarrations(const Bank &bank, const QString &courseFolder)
{
    QList<BankProblem> problems;
    for (int b = 1; b <= bank.size(); ++b) {
        const QString section = bank.field(b, field::kSection).trimmed();
        const std::optional<QString> code = hintCode(section);
        // A section that yields no code has no file name to look for, so it gets its own message
        // and the search for the file is skipped.
        if (!code) {
            problems.append({0, b, QStringLiteral("its section \"%1\" names no narration").arg(section)});
            continue;
        }
        // The viewer plays code vCCSS from the chapter's folder cCC.
        const QString path = QStringLiteral("%1/c%2/%3.wav").arg(courseFolder, code->mid(1, 2), *code);
        // Characters 1 and 2 of the code name the folder: the code "v0312" leads to c03/v0312.wav
        // under the course folder. Asking isFile rather than whether the path exists keeps a
        // folder of that name from passing as a narration.
        if (!QFileInfo(path).isFile())
            problems.append({0, b, QStringLiteral("the narration of its section %1 is not in the course (%2)").arg(section, path)});
    }
    return problems;
}

namespace {

// An option as a student sees it: markup marks are not drawn, and its
// second line follows the first after one blank.
QString drawnLine(const QString &line)
{
    const QString t = line.trimmed();
    QString drawn;
    if (!t.isEmpty()) {
        for (const MarkupPiece &piece : scanOptionLine(t))
            drawn += piece.character;
    }
    return drawn;
}

// Each option fills two neighbouring fields, so option 3 is read from kFirstOption + 4 and
// kFirstOption + 5. The joining blank is added only between two lines that both hold text, since a
// stray one would lengthen a one-line option in keyedLongest.
QString optionText(const Bank &bank, int b, int option)
{
    const QString first = drawnLine(bank.field(b, field::kFirstOption + 2 * (option - 1)));
    const QString second = drawnLine(bank.field(b, field::kFirstOption + 2 * (option - 1) + 1));
    return first + (!first.isEmpty() && !second.isEmpty() ? QStringLiteral(" ") : QString()) + second;
}

int optionLength(const Bank &bank, int b, int option) { return int(optionText(bank, b, option).size()); }

// Looks through all fields from the first option up to the units, which relies on the option
// fields lying directly before kUnits. One picture is enough to set the question apart, as lengths
// and words cannot be compared with a picture.
bool hasOptionPicture(const Bank &bank, int b)
{
    for (int k = field::kFirstOption; k < field::kUnits; ++k) {
        if (optionPicture(bank.field(b, k)) > 0)
            return true;
    }
    return false;
}

// The question's text as the student reads it: its lines joined, the type
// mark left out.
QString questionText(const Bank &bank, int b)
{
    QStringList lines;
    for (int k = 0; k < field::kTextLines; ++k) {
        const QString line = bank.field(b, field::kFirstText + k).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    QString text = lines.join(u' ');
    // A leading type mark is taken off once: "} Name the two inputs" becomes "Name the two
    // inputs", the last trim removing the blank behind the mark. Text without a mark keeps its
    // first character, and the test for emptiness protects the access to text[0].
    if (!text.isEmpty() && QStringLiteral("|$}#").contains(text[0]))
        text.remove(0, 1);
    return text.trimmed();
}

// Whether the marker takes answer1 in the left box and answer2 in the right
// one for two-blank question b.
bool pairMarked(const Bank &bank, const ChapterKey &key, int b, const QString &answer1, const QString &answer2)
{
    QuestionRecord record;
    record.head = QStringLiteral("}");
    record.type = QuestionType::TwoTyped;
    record.bank = b;
    // The record's names run against the boxes: answer2 holds what stands in the left box and
    // answer what stands in the right one. Swapping these two lines would turn round what
    // orderedPair learns about the order.
    record.answer2 = answer1;
    record.answer = answer2;
    return markIt({record}, 1, bank, key).right == 1;
}

// A two-blank question is marked right when each blank matches the key and
// the two differ, so the marker cannot tell "Answer 1" from "Answer 2".
// The text labels the blanks with roles; it asks for two of one kind when
// Answer 2 is "another" or "the other" one, and the order is moot when the
// key allows one word only, in both blanks.
std::optional<QString> orderedPair(const Bank &bank, const ChapterKey &key, int b)
{
    static const QRegularExpression label(
        QStringLiteral("\\b(answer\\s*[12]|(first|second|left|right|left-hand|right-hand)\\s+(box|blank))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sameKind(
        QStringLiteral("\\banswer\\s*2\\s*[:,.-]?\\s*(another|the other|a second|one more)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = questionText(bank, b);
    const QRegularExpressionMatch m = label.match(text);
    // A text that does not label its blanks promises no order, and one that asks for "another" in
    // Answer 2 gives up the order itself, so neither is worth asking the key about.
    if (!m.hasMatch() || sameKind.match(text).hasMatch())
        return std::nullopt;
    // A question without an entry skips the key's exceptions, and its label is reported on the
    // strength of the text alone.
    if (key.entries().contains(b)) {
        const LoadedEntry entry = key.load(b, corners(bank, b).first());
        // Alternatives are split at "|" alone. The marker is then tried with the first two in the
        // key's order and again reversed; if it takes the first and refuses the second, order
        // counts in this chapter and the labels are right.
        const std::optional<QStringList> words = splitKey(entry.text.trimmed(), QStringLiteral("|"));
        if (entry.flags.sameAllowed && words && words->size() == 1)
            return std::nullopt;
        // A chapter whose own step holds Answer 1 to the key's first word
        // does tell the boxes apart: there the roles in the text are right.
        if (words && words->size() >= 2 && pairMarked(bank, key, b, words->at(0), words->at(1)) &&
            !pairMarked(bank, key, b, words->at(1), words->at(0)))
            return std::nullopt;
    }
    // Hands back the first label as the text writes it, for the caller to quote in its message.
    return m.captured(0);
}

// The offsets point into the text the word was taken from, with end one past its last character.
// They let callers look at what lies between two words and quote the original with its capitals,
// although the stored text is in lower case.
struct Word {
    QString text; // lower case
    qsizetype start = 0;
    qsizetype end = 0;
};

QList<Word> wordsOf(const QString &text)
{
    // Hyphens and apostrophes belong to a word once it has begun, so "e-stop" and "timer's" are
    // one word each, while a dash standing alone is none.
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9][A-Za-z0-9'-]*"));
    QList<Word> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(0).toLower(), m.capturedStart(0), m.capturedEnd(0)});
    }
    return words;
}

// A word with its plural and possessive endings taken off, so that "points"
// names what "point" named.
QStringList forms(QString w)
{
    if (w.endsWith(QStringLiteral("'s")))
        w.chop(2);
    // The word itself is always among its forms. "classes" gives "classes", "classe" and "class";
    // the odd middle form does no harm, as it matches no real word. The length limits keep short
    // words whole, so "bus" does not become "bu".
    QStringList all{w};
    if (w.size() > 3 && w.endsWith(u's'))
        all << w.left(w.size() - 1);
    if (w.size() > 4 && w.endsWith(QStringLiteral("es")))
        all << w.left(w.size() - 2);
    return all;
}

// Whether only blanks stand between two words (no comma, no full stop).
bool joined(const QString &text, const Word &before, const Word &after)
{
    return text.mid(before.end, after.start - before.end).trimmed().isEmpty();
}

// A question drawn into an exam stands alone: it may not name another
// question, begin by pointing at something ("This instruction", "The same
// cycle"), or say "that program" of a program no word before it names.
std::optional<QString> leansOnAnother(const Bank &bank, int b)
{
    // Three patterns are joined here: a question with a number ("question 12", "questions no. 3"),
    // a pointing word before it ("previous question"), and a place after it ("question above").
    static const QRegularExpression named(
        QStringLiteral("\\bquestions?\\s+(no\\.?\\s*)?[0-9]+\\b|\\b(previous|preceding|last|next|earlier|above|former|following|"
                       "other)\\s+questions?\\b|\\bquestions?\\s+(above|before|earlier)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The options are searched along with the text, since an option can name another question too.
    // The blank put before each field keeps the last word of one from running into the first word
    // of the next.
    QString all = questionText(bank, b);
    for (int k = field::kFirstOption; k < field::kUnits; ++k)
        all += u' ' + bank.field(b, k).trimmed();
    if (const QRegularExpressionMatch m = named.match(all); m.hasMatch())
        return QStringLiteral("it names another question (\"%1\")").arg(m.captured(0));

    // Words after which "that" points at a thing rather than opening a
    // clause ("the bus that carries") or standing for one ("why is that").
    static const QSet<QString> pointingAfter{
        QStringLiteral("in"),     QStringLiteral("on"),     QStringLiteral("of"),      QStringLiteral("to"),      QStringLiteral("from"),
        QStringLiteral("by"),     QStringLiteral("for"),    QStringLiteral("with"),    QStringLiteral("at"),      QStringLiteral("into"),
        QStringLiteral("onto"),   QStringLiteral("about"),  QStringLiteral("after"),   QStringLiteral("before"),  QStringLiteral("under"),
        QStringLiteral("over"),   QStringLiteral("through"), QStringLiteral("during"), QStringLiteral("within"),  QStringLiteral("without"),
        QStringLiteral("like"),   QStringLiteral("does"),   QStringLiteral("did"),     QStringLiteral("do")};
    // Words after "that" which show it opens a clause ("so that the ...").
    static const QSet<QString> clause{QStringLiteral("the"),  QStringLiteral("a"),     QStringLiteral("an"),    QStringLiteral("it"),
                                      QStringLiteral("its"),  QStringLiteral("is"),    QStringLiteral("are"),   QStringLiteral("was"),
                                      QStringLiteral("were"), QStringLiteral("they"),  QStringLiteral("there"), QStringLiteral("this"),
                                      QStringLiteral("these"), QStringLiteral("those"), QStringLiteral("no"),   QStringLiteral("each"),
                                      QStringLiteral("every"), QStringLiteral("all"),   QStringLiteral("one"),  QStringLiteral("can")};
    // "in that order", "in that case": the sentence itself is what is meant.
    static const QSet<QString> sentenceItself{QStringLiteral("order"), QStringLiteral("case"), QStringLiteral("way")};

    const QString text = questionText(bank, b);
    const QList<Word> words = wordsOf(text);
    // The second word decides whether the first one points. "This is a timer" passes because "is"
    // opens a clause, while "This instruction moves" is reported. A comma or a full stop between
    // the two words also lets the text pass.
    if (words.size() >= 2 && joined(text, words[0], words[1]) && !clause.contains(words[1].text)) {
        const QString &first = words[0].text;
        if (first == u"this" || first == u"these" || first == u"such" || (first == u"the" && words[1].text == u"same")) {
            // The quotation takes in a third word if nothing but blanks stands before it, so the
            // message reads "The same cycle" and not just "The same".
            const qsizetype last = words.size() >= 3 && joined(text, words[1], words[2]) ? 2 : 1;
            return QStringLiteral("it begins \"%1\", pointing at something that is not in it").arg(text.left(words[last].end));
        }
    }
    // Fills up as the loop moves on, so at any word it holds the forms of the words before it and
    // of no later one.
    QSet<QString> namedBefore;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word &w = words[i];
        if (w.text == u"that" && i + 1 < words.size() && joined(text, w, words[i + 1])
            && !clause.contains(words[i + 1].text) && !sentenceItself.contains(words[i + 1].text)) {
            static const QRegularExpression stop(QStringLiteral("[.?!:;]"));
            // "That" counts as the start of a sentence if it is the first word or if a stop stands
            // between it and the word before. Elsewhere it counts as pointing only after one of
            // the words in pointingAfter.
            const bool sentenceStart = i == 0 || text.mid(words[i - 1].end, w.start - words[i - 1].end).contains(stop);
            if (sentenceStart || pointingAfter.contains(words[i - 1].text)) {
                // Up to three words after "that" are looked up, and one known form is enough. In
                // "A timer runs. What resets that timer" the check does not fire at all, since
                // "resets" is not in pointingAfter. In "What does that rung do?" it does, and as
                // neither "rung" nor "do" came before, "that rung do" is reported.
                bool anchored = false;
                qsizetype last = i;
                for (qsizetype j = i + 1; j < words.size() && j <= i + 3 && joined(text, words[j - 1], words[j]); ++j) {
                    last = j;
                    for (const QString &form : forms(words[j].text))
                        anchored = anchored || namedBefore.contains(form);
                }
                if (!anchored)
                    return QStringLiteral("it says \"%1\" of something no earlier word of it names")
                        .arg(text.mid(w.start, words[last].end - w.start));
            }
        }
        for (const QString &form : forms(w.text))
            namedBefore.insert(form);
    }
    return std::nullopt;
}

} // namespace

namespace {

// The single-choice questions a share is taken over, each with its keyed
// option: every keyed one whose options are text.
QList<std::pair<int, int>> keyedSingleChoice(const Bank &bank, const ChapterKey &key)
{
    // This is the common base of the length, page and echo measures, so their shares can be
    // compared. A question is left out if it has no entry, shows a picture among its options, or
    // has a key that names none of the options 1 to 5.
    QList<std::pair<int, int>> keyed;
    for (int b = 1; b <= bank.size(); ++b) {
        if (bank.type(b) != QuestionType::Single || !key.entries().contains(b) || hasOptionPicture(bank, b))
            continue;
        const int option = optionDigit(key.entries()[b].text.trimmed());
        if (option >= 1 && option <= 5)
            keyed.append({b, option});
    }
    return keyed;
}

} // namespace

KeyedLongest keyedLongest(const Bank &bank, const ChapterKey &key)
{
    KeyedLongest result;
    for (const auto &[b, keyed] : keyedSingleChoice(bank, key)) {
        ++result.singleChoice;
        const int keyedLength = optionLength(bank, b, keyed);
        // The keyed option must be strictly longer than each of the others. With lengths 20, 20,
        // 8, 9 and 7 and the first one keyed, it is not the longest, because picking by length
        // would not single it out.
        bool longest = true;
        for (int option = 1; option <= 5; ++option)
            longest = longest && (option == keyed || optionLength(bank, b, option) < keyedLength);
        if (longest)
            result.questions << b;
    }
    return result;
}

namespace {

// The sections' pages of a bank, each read once: its words and its
// sentences, or the problem of a section with no page.
class SectionPages {
public:
    explicit SectionPages(QString courseSource) : source_(std::move(courseSource)) {}

    // One reading of the file serves three uses: words for runs across the whole page, sentences
    // for matches that must fall within one sentence, and initialWords for short forms that
    // pageFormsOf traces back to the full word.
    struct Page {
        QStringList words;
        QList<QStringList> sentences;
        QStringList initialWords; // "e-stop"
    };

    // The question's section page; a missing page adds its problem once.
    const Page *of(const Bank &bank, int b, QList<BankProblem> &problems)
    {
        const QString section = bank.field(b, field::kSection).trimmed();
        auto found = pages_.find(section);
        // A section without a page is stored as well, as an empty optional. Later questions of
        // that section then find it in the hash, so the file is not tried again and the problem
        // keeps the number of the question that met it first.
        if (found == pages_.end()) {
            const QString path = sectionPageFile(source_, section);
            QFile file(path);
            std::optional<Page> page;
            if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
                const QString markdown = QString::fromUtf8(file.readAll());
                page = Page{pageWords(markdown), pageSentences(markdown), pageInitialWords(markdown)};
            } else {
                problems.append({0, b, path.isEmpty() ? QStringLiteral("its section \"%1\" names no page of the course").arg(section)
                                                      : QStringLiteral("its section %1 has no page in the course source (%2)").arg(section, path)});
            }
            found = pages_.insert(section, page);
        }
        // The pointer leads into the hash, and a later call may insert a page and move its
        // entries. Use it before asking for the next page and do not keep it.
        return *found ? &**found : nullptr;
    }

private:
    QString source_;
    QHash<QString, std::optional<Page>> pages_;
};

// Common words: the same in an option whatever it says, so an option's
// echo of its page is counted on the others.
bool isCommonWord(const QString &word)
{
    // Built on the first call and shared from then on. The words are in lower case and are
    // compared as they stand, so the word asked about must be in lower case too.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *w : {"than", "then", "when", "while", "until", "with", "without", "into", "onto", "over", "under", "upon",
                              "were", "been", "being", "does", "done", "have", "having", "this", "that", "these", "those",
                              "there", "their", "they", "them", "which", "whom", "whose", "what", "where", "only", "also",
                              "just", "very", "could", "will", "would", "shall", "should", "might", "must", "each", "every",
                              "some", "other", "another", "same", "such", "more", "most", "less", "least", "about", "after",
                              "before", "between", "through", "from", "both", "either", "neither", "because", "here", "once",
                              "again", "even", "still", "instead", "whether", "within", "your", "ours", "itself", "themselves",
                              "like", "many", "much", "always", "never", "often"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words.contains(word);
}

} // namespace

bool isContentWord(const QString &word) { return word.size() >= kMinContentLetters && !isCommonWord(word); }

namespace {

// An option's content words, each once.
QSet<QString> contentWords(const QString &option)
{
    // A set, so that a word repeated in an option weighs no more than one that occurs once when
    // echoPercent takes its share.
    QSet<QString> words;
    for (const QString &word : readingWords(option)) {
        if (isContentWord(word))
            words.insert(word);
    }
    return words;
}

// The largest share, in percent, of the option's content words that stand
// in one sentence of the page.
int echoPercent(const QSet<QString> &content, const QList<QStringList> &sentences)
{
    // An option made up of short or common words has nothing to measure. Returning 0 also keeps
    // the division below from having a zero divisor.
    if (content.isEmpty())
        return 0;
    int best = 0;
    for (const QStringList &sentence : sentences) {
        int found = 0;
        for (const QString &word : content)
            found += sentence.contains(word) ? 1 : 0;
        // The division rounds down: 2 of 3 words give 66. Sentences are not added up, so an option
        // with half its words in one sentence and the other half in the next scores 50 and not
        // 100.
        best = std::max(best, int(found * 100 / content.size()));
    }
    return best;
}

} // namespace

KeyedOnPage keyedOnPage(const Bank &bank, const ChapterKey &key, const QString &courseSource)
{
    KeyedOnPage result;
    SectionPages pages(courseSource);
    for (const auto &[b, keyed] : keyedSingleChoice(bank, key)) {
        // Counted before the page and the option's length are looked at. A question whose section
        // has no page, or whose keyed option is shorter than kMinCopiedCharacters, stays in the
        // base of the share although it cannot be a hit.
        ++result.share.singleChoice;
        const SectionPages::Page *page = pages.of(bank, b, result.problems);
        const QString option = optionText(bank, b, keyed);
        if (page && option.size() >= kMinCopiedCharacters && standsOnPage(readingWords(option), page->words))
            result.share.questions << b;
    }
    return result;
}

std::array<int, 5> echoPercents(const Bank &bank, int b, const QList<QStringList> &sentences)
{
    std::array<int, 5> percents{};
    for (int option = 1; option <= 5; ++option)
        percents[option - 1] = echoPercent(contentWords(optionText(bank, b, option)), sentences);
    return percents;
}

namespace {

// The option whose score leads: at least the least a leader needs, and the
// lead over every other option; 0 when none leads.
int leadingOption(const std::array<int, 5> &scores, int least, int lead)
{
    // With a least of 60 and a lead of 20, the scores 80, 50, 40, 0, 0 give option 1, since 80
    // reaches both 60 and 50 + 20. The scores 80, 65, 40, 0, 0 give 0, since 80 falls short of 85.
    // When two options tie for the best score, the second one becomes the runner-up, so any lead
    // above 0 rules both out.
    const auto best = std::max_element(scores.begin(), scores.end());
    int runnerUp = 0;
    for (auto it = scores.begin(); it != scores.end(); ++it) {
        if (it != best)
            runnerUp = std::max(runnerUp, *it);
    }
    return *best >= least && *best >= runnerUp + lead ? int(best - scores.begin()) + 1 : 0;
}

// The longest run of the phrase's words that stands in the page's words
// together and in order.
int longestRun(const QStringList &phrase, const QStringList &page)
{
    // run[j] is the length of the common run ending at phrase word i - 1
    // and page word j - 1, row by row.
    QList<int> previous(page.size() + 1, 0);
    QList<int> current(page.size() + 1, 0);
    int longest = 0;
    for (const QString &word : phrase) {
        for (qsizetype j = 1; j <= page.size(); ++j) {
            // A match extends the run that ended one word earlier in both lists, and a mismatch
            // starts again from 0. For the phrase "open the valve" on a page with "then open the
            // valve slowly", the runs grow 1, 2, 3 along the diagonal.
            current[j] = page[j - 1] == word ? previous[j - 1] + 1 : 0;
            longest = std::max(longest, current[j]);
        }
        // Two rows are enough, as a row depends only on the one before. The swapped-in row needs
        // no clearing: the next word overwrites it from index 1 on, and index 0 is never written
        // and stays 0.
        std::swap(previous, current);
    }
    return longest;
}

// A bank's share by one reading: each keyed single-choice question's
// leading option found on its section's page.
template <typename Leading, typename Scores>
KeyedEchoes measureEchoes(EchoReading reading, const Bank &bank, const ChapterKey &key, const QString &courseSource, Leading leading,
                          Scores scores)
{
    KeyedEchoes result;
    result.reading = reading;
    SectionPages pages(courseSource);
    // Missing pages are collected and dropped here; keyedOnPage reports them, and passing them on
    // would tell the same problem several times.
    QList<BankProblem> noPage; // told by the page measure
    for (const auto &[b, keyed] : keyedSingleChoice(bank, key)) {
        const SectionPages::Page *page = pages.of(bank, b, noPage);
        const int option = page ? leading(b, *page) : 0;
        // Questions without a page or without a leading option leave the measure altogether. The
        // share is thus taken over the questions where the page points at some option, and keyed
        // is always a part of echoing.
        if (option == 0)
            continue;
        result.echoing << b;
        result.scores[b] = scores(b, *page);
        if (option == keyed)
            result.keyed << b;
    }
    return result;
}

} // namespace

int echoingOption(const Bank &bank, int b, const QList<QStringList> &sentences)
{
    return leadingOption(echoPercents(bank, b, sentences), kMinEchoPercent, kEchoLeadPoints);
}

// Scores here are lengths in words, not percentages, so they go with the limits in quotingOption
// and must not be compared with those in echoingOption.
std::array<int, 5> quotedRuns(const Bank &bank, int b, const QStringList &pageWords)
{
    std::array<int, 5> runs{};
    for (int option = 1; option <= 5; ++option)
        runs[option - 1] = longestRun(readingWords(optionText(bank, b, option)), pageWords);
    return runs;
}

int quotingOption(const Bank &bank, int b, const QStringList &pageWords)
{
    return leadingOption(quotedRuns(bank, b, pageWords), kMinQuotedWords, kQuoteLeadWords);
}

KeyedEchoes keyedEchoes(const Bank &bank, const ChapterKey &key, const QString &courseSource)
{
    // The two readings share everything but the part of the page they look at and the way they
    // score it, so those come in as functions. One picks the leading option, the other gives all
    // five scores for the report.
    return measureEchoes(
        EchoReading::Sentence, bank, key, courseSource,
        [&](int b, const SectionPages::Page &page) { return echoingOption(bank, b, page.sentences); },
        [&](int b, const SectionPages::Page &page) { return echoPercents(bank, b, page.sentences); });
}

KeyedEchoes keyedQuotes(const Bank &bank, const ChapterKey &key, const QString &courseSource)
{
    return measureEchoes(
        EchoReading::QuotedRun, bank, key, courseSource,
        [&](int b, const SectionPages::Page &page) { return quotingOption(bank, b, page.words); },
        [&](int b, const SectionPages::Page &page) { return quotedRuns(bank, b, page.words); });
}

QList<BankProblem> checkKeyedEchoes(const KeyedEchoes &measured)
{
    QList<BankProblem> problems;
    // A share that is exactly at the limit still passes. Above it the bank gets a single problem
    // with no question number, since the fault lies in the pattern and not in one question.
    if (measured.keyPercent() <= kMaxKeyedEchoPercent)
        return problems;
    const bool sentence = measured.reading == EchoReading::Sentence;
    problems.append({0, 0, QStringLiteral("of the %1 single-choice questions where one option %2, that option is the key in %3 (%4 %), "
                                          "more than %5 %: a student picks the page's wording without understanding it; reword the key "
                                          "in other words and give the distractors the page's words too (a true sentence that does not "
                                          "answer, a misconception in the page's terms)")
                               .arg(measured.echoing.size())
                               .arg(sentence ? QStringLiteral("echoes a sentence of its section's page")
                                             : QStringLiteral("quotes a run of %1 words or more of its section's page").arg(kMinQuotedWords))
                               .arg(measured.keyed.size())
                               .arg(measured.keyPercent())
                               .arg(kMaxKeyedEchoPercent)});
    return problems;
}

QList<BankProblem> checkKeyedOnPage(const KeyedOnPage &measured)
{
    QList<BankProblem> problems = measured.problems;
    const SingleChoiceShare &share = measured.share;
    // Multiplying both sides avoids a division, so nothing is rounded and a bank without
    // single-choice questions compares 0 with 0 and passes. With a limit of 30, 3 of 10 gives 300
    // against 300 and passes, while 4 of 10 does not.
    if (share.questions.size() * 100 > kMaxKeyedOnPagePercent * share.singleChoice)
        problems.append({0, 0, QStringLiteral("the keyed option stands word for word on its section's page in %1 of %2 single-choice questions "
                                              "(%3 %), more than %4 %: a student with the page open passes by matching phrases")
                                   .arg(share.questions.size()).arg(share.singleChoice).arg(share.percent()).arg(kMaxKeyedOnPagePercent)});
    return problems;
}

namespace {

bool allLetters(const QString &word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// Whether the form is the word (upper case, three letters or more) with
// an ending a page writes for the same idea: a plural in "es", a past, an
// -ing form, the word's final E dropped ("FORCE", "FORCING") or its last
// letter doubled ("JOG", "JOGGING").
bool withEnding(const QString &word, const QString &form)
{
    if (word.size() < 3 || form.size() <= word.size())
        return false;
    // For a word without a final E the stem is the word itself, and the two tests below are then
    // the same. For "FORCE" the stem "FORC" gives "FORCING", while the full word gives "FORCED". A
    // plain S is not among the endings, so "TIMERS" is no form of "TIMER".
    const QString stem = word.endsWith(u'E') ? word.chopped(1) : word;
    for (const QString &ending : {QStringLiteral("ES"), QStringLiteral("D"), QStringLiteral("ED"), QStringLiteral("ING")}) {
        if (form == word + ending || form == stem + ending || form == word + word.back() + ending)
            return true;
    }
    return false;
}

// Whether a page's word is the key's word in another ending, either way
// round for a plural in "es" ("latches", "latch"); a word the key writes
// in capitals is a mnemonic and has no other ending ("MOV", "moving").
bool isEndingForm(const QString &keyWord, const QString &pageWord)
{
    // The decision rests on the case of keyWord, so callers must hand a mnemonic over in capitals
    // and an ordinary word with lower-case letters. The comparison itself is then made in upper
    // case on both sides.
    const bool mnemonic = std::none_of(keyWord.begin(), keyWord.end(), [](QChar c) { return c.isLower(); });
    const QString w = keyWord.toUpper();
    const QString x = pageWord.toUpper();
    return !mnemonic && (withEnding(w, x) || (x.size() >= 3 && w == x + QStringLiteral("ES")));
}

// The forms of the key's alternatives that the sentences use: each
// alternative with one word in another ending (isEndingForm), and an
// initial joined to the next word ("E-stop") where the page also writes
// out that word before it ("emergency stop").
QStringList pageFormsOf(const QString &keyText, const QList<QStringList> &sentences, const QStringList &initialWords)
{
    QSet<QString> forms;
    QSet<QString> pairs; // two words that stand together on the page
    for (const QStringList &sentence : sentences) {
        for (qsizetype i = 0; i + 1 < sentence.size(); ++i)
            pairs.insert(sentence[i] + u' ' + sentence[i + 1]);
    }
    // Alternatives are handled one at a time, so a form never mixes words from two of them.
    for (const QString &alternative : keyText.split(u'|')) {
        const QStringList words = readingWords(alternative);
        // The capitals are read from the key's raw text, because the words looked up in this set
        // are in lower case. Further down, a word found here is put back into capitals, which is
        // how isEndingForm learns that it may not be inflected.
        QSet<QString> mnemonics; // the words the key writes in capitals
        for (const QString &written : alternative.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts)) {
            if (written == written.toUpper())
                mnemonics.insert(written.toLower());
        }
        for (qsizetype k = 0; k < words.size(); ++k) {
            const QString &word = words[k];
            if (!allLetters(word))
                continue;
            for (const QStringList &sentence : sentences) {
                for (qsizetype i = 0; i < sentence.size(); ++i) {
                    const QString &p = sentence[i];
                    if (allLetters(p) && isEndingForm(mnemonics.contains(word) ? word.toUpper() : word, p)) {
                        // One word is exchanged and the others stay: the key "open the latch" and
                        // a page with "latches" give "open the latches". A key with two inflected
                        // words on the page yields two forms, each with one change.
                        QStringList form = words;
                        form[k] = p;
                        forms.insert(form.join(u' '));
                    }
                }
            }
            for (const QString &joined : initialWords) {
                // Skips the initial and its hyphen, so "e-stop" leaves "stop". For the key's word
                // "emergency" the form "E-stop" is added if the page also has the pair "emergency
                // stop"; without that pair the initial might stand for another word.
                const QString next = joined.mid(2);
                if (word.size() > 1 && word.startsWith(joined[0]) && pairs.contains(word + u' ' + next))
                    forms.insert(joined[0].toUpper() + u'-' + next);
            }
        }
    }
    // The order of a QSet can change from run to run, so the forms are sorted to keep reports the
    // same for the same input.
    QStringList sorted(forms.begin(), forms.end());
    sorted.sort();
    return sorted;
}

} // namespace

// Names the wording that would tell a student which form is wanted. For the key "latch" and the
// refused "latches" it is "singular", and for the key "latches" and the refused "latch" it is
// "plural". Any other ending gives "verb|noun", two names of which either will do. The first pair
// of words that fits decides.
QString formNameFor(const QString &keyText, const QString &refusedForm)
{
    const QStringList formWords = readingWords(refusedForm);
    for (const QString &alternative : keyText.split(u'|')) {
        for (const QString &word : readingWords(alternative)) {
            for (const QString &p : formWords) {
                if (!isEndingForm(word, p))
                    continue;
                if (p == word + QStringLiteral("es"))
                    return QStringLiteral("singular");
                if (word == p + QStringLiteral("es"))
                    return QStringLiteral("plural");
                return QStringLiteral("verb|noun");
            }
        }
    }
    return {}; // no ending: an initial joined to its word, which no wording rules out
}

TypedKeyForms typedKeyForms(const Bank &bank, const ChapterKey &key, const QString &courseSource)
{
    TypedKeyForms result;
    SectionPages pages(courseSource);
    QList<BankProblem> noPage; // told by the page measure
    for (auto it = key.entries().cbegin(); it != key.entries().cend(); ++it) {
        const int b = it.key();
        const KeyEntry &entry = it.value();
        const QuestionType type = key.questionType(b);
        // An exact key takes its alternatives only, as a mnemonic or a
        // number must be written.
        if (entry.kind != EntryKind::Text || entry.flags.exactKey || (type != QuestionType::Typed && type != QuestionType::TwoTyped) || b > bank.size())
            continue;
        TypedKeyForm form{b, entry.text, {}, {}};
        // Without a page the list of forms stays empty, so the key is still listed in the result
        // but has nothing that could be refused.
        if (const SectionPages::Page *page = pages.of(bank, b, noPage))
            form.forms = pageFormsOf(entry.text, page->sentences, page->initialWords);
        const QString units = bank.field(b, field::kUnits).trimmed();
        QString wording;
        for (int line = 0; line < field::kTextLines; ++line)
            wording += bank.field(b, field::kFirstText + line) + u' ';
        const QStringList said = readingWords(wording);
        for (const QString &answer : std::as_const(form.forms)) {
            CompareFlags flags{entry.flags.exactKey, false, entry.flags.chapterFlag};
            // Each form is put through the text comparison with this entry's flags, its units and
            // the chapter's step. Forms it accepts need no further thought; the rest are kept as
            // refused.
            if (checkTextAnswer(answer, entry.text, units, flags, key.profile().step).right)
                continue;
            form.refused << answer;
            const QStringList names = formNameFor(entry.text, answer).split(u'|', Qt::SkipEmptyParts);
            // A refused form is excused if the question itself uses one of its names, as in "give
            // the singular". When there is no name the list is empty and none_of is true, so such
            // a form always counts as unnamed.
            if (std::none_of(names.begin(), names.end(), [&](const QString &name) { return said.contains(name); }))
                form.unnamed << answer;
        }
        result.keys << form;
    }
    return result;
}

QList<BankProblem> checkTypedKeyForms(const TypedKeyForms &measured)
{
    QList<BankProblem> problems;
    for (const TypedKeyForm &form : measured.keys) {
        for (const QString &answer : form.unnamed) {
            const QString name = formNameFor(form.key, answer);
            // For "verb|noun" the bar is replaced together with the quotation marks around it, so
            // the message reads "verb" or "noun", each in its own quotes. Without a name the whole
            // clause is left out.
            const QString asked = name.isEmpty() ? QString()
                                                 : QStringLiteral(", and the question does not ask for the key's form (\"%1\")")
                                                       .arg(QString(name).replace(u'|', QStringLiteral("\" or \"")));
            // All three strings are passed in one arg call, which fills the places in a single
            // pass. In a chain of calls, a percent sign and digit inside a key or an answer could
            // be taken for a place still to be filled.
            problems.append({0, form.question, QStringLiteral("its key \"%1\" refuses \"%2\", which its section's page writes for it%3: "
                                                              "a student who answers in the page's own words is marked wrong")
                                                   .arg(form.key, answer, asked)});
        }
    }
    return problems;
}

// A kind in the list must be written exactly like one of these, in lower case. The order here is
// the order in which error messages name them.
const QStringList &applicationKinds()
{
    static const QStringList kinds{QStringLiteral("rung"),   QStringLiteral("value"), QStringLiteral("convert"),
                                   QStringLiteral("choose"), QStringLiteral("fault"), QStringLiteral("read")};
    return kinds;
}

// Reads one question to a line, its number first and its kind second; "12 rung" marks question 12.
// Words after the second are not looked at, so they can hold a remark. A bad line is reported and
// passed over, and the lines after it are still read.
AppliedList readAppliedList(const QByteArray &utf8, const Bank &bank)
{
    AppliedList list;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    const QString kinds = applicationKinds().join(QStringLiteral(", "));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines and lines that start with # count too, so the number matches what an editor
        // shows.
        const int lineNo = int(i) + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The line is trimmed and not empty at this point, so the split gives at least one word
        // and words[0] exists.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        bool isNumber = false;
        const int b = words[0].toInt(&isNumber);
        if (!isNumber || b < 1) {
            list.problems.append({lineNo, 0, QStringLiteral("\"%1\" is not a question number").arg(words[0])});
            continue;
        }
        if (b > bank.size()) {
            list.problems.append({lineNo, b, QStringLiteral("the bank holds %1 questions only").arg(bank.size())});
            continue;
        }
        if (words.size() < 2 || !applicationKinds().contains(words[1])) {
            list.problems.append({lineNo, b, words.size() < 2 ? QStringLiteral("it says not what the question asks for (%1)").arg(kinds)
                                                              : QStringLiteral("\"%1\" is none of the kinds an application question asks for (%2)").arg(words[1], kinds)});
            continue;
        }
        // The first mark stands and later ones are reported, so a repeated question cannot raise
        // the share that checkAppliedShare works out from the number of entries.
        if (list.kinds.contains(b)) {
            list.problems.append({lineNo, b, QStringLiteral("it is marked twice")});
            continue;
        }
        list.kinds.insert(b, words[1]);
    }
    return list;
}

QList<BankProblem> checkAppliedShare(const Bank &bank, const AppliedList &list)
{
    QList<BankProblem> problems = list.problems;
    const int applied = int(list.kinds.size());
    // The smallest number that suffices is shown as (size + 2) / 3, which rounds a third up: a
    // bank of 9 needs 3 and a bank of 10 needs 4. The problems from reading the list are passed on
    // with this one, and lines refused there do not count as applied.
    if (!enoughApplied(applied, bank.size()))
        problems.append({0, 0, QStringLiteral("%1 of %2 questions are marked as asking the student to apply their section, fewer than a third "
                                              "(at least %3): a student who can recall the pages passes without using them")
                                   .arg(applied).arg(bank.size()).arg((bank.size() + 2) / 3)});
    return problems;
}

QList<BankProblem> checkQuestionWording(const Bank &bank, const ChapterKey &key)
{
    QList<BankProblem> problems;
    const KeyedLongest longest = keyedLongest(bank, key);
    // The same comparison without division as in checkKeyedOnPage, here with the limit for the
    // longest option.
    if (longest.questions.size() * 100 > kMaxKeyedLongestPercent * longest.singleChoice)
        problems.append({0, 0, QStringLiteral("the keyed option is the longest in %1 of %2 single-choice questions (%3 %), more than %4 %: "
                                              "picking the longest option passes without reading")
                                   .arg(longest.questions.size()).arg(longest.singleChoice).arg(longest.percent()).arg(kMaxKeyedLongestPercent)});
    // A two-blank question can get both problems, one for its labelled blanks and one for leaning
    // on another question. Other types are checked for the second alone.
    for (int b = 1; b <= bank.size(); ++b) {
        if (bank.type(b) == QuestionType::TwoTyped) {
            if (const std::optional<QString> label = orderedPair(bank, key, b))
                problems.append({0, b, QStringLiteral("its blanks have their own roles (\"%1\") but the marker takes the pair in either order: "
                                                      "ask for the two without an order (\"name the two ...\") or make it two questions")
                                           .arg(*label)});
        }
        if (const std::optional<QString> reference = leansOnAnother(bank, b))
            problems.append({0, b, *reference + QStringLiteral(": each question is drawn alone and must say all it asks about")});
    }
    return problems;
}

// Gives two entries for each question that is not a choice question, its text and then its key, so
// that a person can read the one against the other. An exact key and the units beside the box are
// pointed out, since both change what a student must type.
QStringList reviewListing(const Bank &bank, const ChapterKey &key)
{
    QStringList listing;
    for (int b = 1; b <= bank.size(); ++b) {
        if (isChoice(bank.type(b)))
            continue;
        QStringList lines;
        for (int k = 0; k < field::kTextLines; ++k) {
            const QString line = bank.field(b, k).trimmed();
            if (!line.isEmpty())
                lines << line;
        }
        // A computed key is shown as it comes out with every value at its minimum, so for a
        // variable question the line is an example and not the whole key.
        const LoadedEntry entry = key.load(b, corners(bank, b).first());
        listing << QStringLiteral("%1. %2").arg(b).arg(lines.join(u' '))
                << QStringLiteral("    key: %1%2%3").arg(entry.text, entry.flags.exactKey ? QStringLiteral("  (exact)") : QString(),
                                                          bank.field(b, field::kUnits).trimmed().isEmpty() ? QString()
                                                                                                           : QStringLiteral("  units: ") + bank.field(b, field::kUnits).trimmed());
    }
    return listing;
}

} // namespace quiz
