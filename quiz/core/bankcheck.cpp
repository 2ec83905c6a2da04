#include "quiz/core/bankcheck.h"

#include "quiz/core/exam.h"
#include "quiz/core/compare.h"
#include "quiz/core/marking.h"
#include "quiz/core/report.h"
#include "quiz/core/variables.h"

namespace quiz {

namespace {

bool kindFits(QuestionType type, EntryKind kind)
{
    switch (type) {
    case QuestionType::Single: return kind == EntryKind::Letter;
    case QuestionType::Multiple: return kind == EntryKind::LetterSet;
    case QuestionType::Typed:
    case QuestionType::TwoTyped: return kind == EntryKind::Text || kind == EntryKind::Exact || kind == EntryKind::Computed;
    case QuestionType::Vars: return kind != EntryKind::Letter && kind != EntryKind::LetterSet;
    }
    return false;
}

// The corners of a question's values: every group at its minimum, then at
// its maximum.
QList<Values> corners(const Bank &bank, int b)
{
    const VarGroups parsed = parseVarGroups(bank.field(b, field::kVars));
    Values low{}, high{};
    for (int k = 0; k < parsed.groups.size() && k < 5; ++k) {
        low[std::size_t(k)] = float(parsed.groups[k].min);
        high[std::size_t(k)] = float(parsed.groups[k].max);
    }
    return {low, high};
}

int separatorCount(const QString &text, const QString &separators)
{
    int n = 0;
    for (const QChar c : text)
        n += separators.contains(c);
    return n;
}

QStringList alternatives(const QString &keyText) { return keyText.trimmed().split(u'|'); }

class Robot {
public:
    Robot(const Bank &bank, const ChapterKey &key) : m_bank(bank), m_key(key) {}

    // The exam answered from the key (or wrongly), marked; the positions
    // marked against the expectation.
    QList<int> run(std::uint64_t seed, bool rightly)
    {
        Exam exam = Exam::setUp(m_bank, m_bank.size(), seed, 0);
        QList<QuestionRecord> records;
        for (int i = 1; i <= exam.count(); ++i) {
            exam.markShown(i);
            answer(exam, i, rightly);
            records << exam.record(i);
        }
        const MarkTable table = markIt(records, 0, m_bank, m_key);
        QList<int> failed;
        for (int i = 1; i <= table.rows.size(); ++i) {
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
        for (int k = 0; k < texts.size() && k < 5; ++k)
            v[std::size_t(k)] = texts[k].toFloat();
        const LoadedEntry entry = m_key.load(row.bank, v);
        const QString keyText = entry.text.trimmed();
        switch (type) {
        case QuestionType::Single:
            for (int box = 1; box <= 5; ++box) {
                if ((optionLetter(row.order[std::size_t(box - 1)]) == keyText) == rightly) {
                    exam.choose(i, box);
                    return;
                }
            }
            return;
        case QuestionType::Multiple:
            for (int box = 1; box <= 5; ++box) {
                const bool keyed = keyText.contains(optionLetter(row.order[std::size_t(box - 1)]), Qt::CaseInsensitive);
                if (keyed == rightly)
                    exam.setTick(i, box, true);
            }
            return;
        case QuestionType::TwoTyped: {
            const QStringList alt = alternatives(keyText);
            exam.setAnswer2(i, rightly ? alt.value(0) : QStringLiteral("qqqq"));
            exam.setAnswer(i, rightly ? (entry.flags.sameAllowed ? alt.value(0) : alt.value(1, alt.value(0))) : QStringLiteral("wwww"));
            return;
        }
        case QuestionType::Typed:
        case QuestionType::Vars:
            exam.setAnswer(i, rightly ? alternatives(keyText).value(0) : QStringLiteral("qqqq"));
            return;
        }
    }

    const Bank &m_bank;
    const ChapterKey &m_key;
};

void checkEntries(const Bank &bank, const ChapterKey &key, QList<BankProblem> &out)
{
    auto problem = [&](int b, const QString &message) { out.append({0, b, message}); };
    for (int b = 1; b <= bank.size(); ++b) {
        const QuestionType type = bank.type(b);
        const bool single = key.singleChoice().contains(b);
        if (type == QuestionType::Single && !single && !key.entries().contains(b))
            problem(b, QStringLiteral("a single-choice question the key does not name"));
        if (single && type != QuestionType::Single)
            problem(b, QStringLiteral("the key names it as single choice but its type mark says otherwise"));
        if (!key.entries().contains(b)) {
            problem(b, single ? QStringLiteral("its single-choice letter is not written yet") : QStringLiteral("has no key entry"));
            continue;
        }
        const KeyEntry &entry = key.entries()[b];
        if (!kindFits(type, entry.kind)) {
            problem(b, QStringLiteral("its type mark does not fit its key entry's kind"));
            continue;
        }
        for (const Values &v : corners(bank, b)) {
            try {
                const QString text = entry.compute ? entry.compute(v) : entry.text;
                if (text.trimmed().isEmpty())
                    problem(b, QStringLiteral("its key entry is empty"));
            } catch (const KeyComputeError &) {
                problem(b, QStringLiteral("its key entry cannot be computed at the ends of its values' ranges"));
            }
        }
        const QString first = key.load(b, corners(bank, b).first()).text.trimmed();
        if (entry.kind == EntryKind::Letter || entry.kind == EntryKind::LetterSet) {
            for (int k = 0; k + 3 <= first.size(); k += 3) {
                if (optionDigit(first.mid(k, 3)) == 0)
                    problem(b, QStringLiteral("its key \"%1\" names no option").arg(first));
            }
            continue;
        }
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
    if (!problems.isEmpty())
        return problems;
    Robot robot(bank, key);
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
        const LoadedEntry entry = key.load(b, corners(bank, b).first());
        listing << QStringLiteral("%1. %2").arg(b).arg(lines.join(u' '))
                << QStringLiteral("    key: %1%2%3").arg(entry.text, entry.flags.exactKey ? QStringLiteral("  (exact)") : QString(),
                                                          bank.field(b, field::kUnits).trimmed().isEmpty() ? QString()
                                                                                                           : QStringLiteral("  units: ") + bank.field(b, field::kUnits).trimmed());
    }
    return listing;
}

} // namespace quiz
