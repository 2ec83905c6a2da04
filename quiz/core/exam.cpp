/*
 * Draws an exam from one seed and turns its rows into the records the marker reads. The questions
 * and option orders are kept in the rows, while generated values are worked out again from the
 * seed on each request, so drawing and marking get the same texts. The exam holds only a pointer
 * to the bank, which must outlive it.
 */
#include "quiz/core/exam.h"

#include "quiz/core/markup.h"
#include "quiz/core/variables.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace quiz {

Exam Exam::setUp(const Bank &bank, int asked, std::uint64_t seed, std::uint32_t startTicks)
{
    Exam exam;
    exam.m_bank = &bank;
    exam.m_seed = seed;
    exam.m_startTicks = startTicks;
    std::mt19937_64 generator(seed);
    std::vector<int> numbers(std::size_t(bank.size()));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), generator);
    const int count = std::clamp(asked, 0, bank.size());
    // The option shuffles continue the generator that the question shuffle has advanced, so an
    // added, dropped or moved draw changes what the same seed gives.
    for (int i = 0; i < count; ++i) {
        ExamRow row;
        row.bank = numbers[std::size_t(i)];
        std::iota(row.order.begin(), row.order.end(), 1);
        std::shuffle(row.order.begin(), row.order.end(), generator);
        exam.m_rows.append(row);
    }
    return exam;
}

QString Exam::variableValue(int question, int line, int slot) const
{
    const VarGroups parsed = parseVarGroups(m_bank->field(question, field::kVars));
    if (!parsed.ok() || slot < 1 || slot > parsed.groups.size())
        return {};
    const VarGroup &group = parsed.groups[slot - 1];
    const std::int64_t index = valueIndex(m_seed, question, line, slot, group.count());
    return formatValue(group.value(index), group.decimals);
}

QStringList Exam::values(int question) const
{
    QStringList texts;
    for (int line = 0; line < field::kTextLines; ++line) {
        // A slot without parameters still adds an empty text, so later values keep their places.
        for (int slot : variableSlots(m_bank->field(question, field::kFirstText + line)))
            texts << variableValue(question, line, slot);
    }
    return texts;
}

QuestionRecord Exam::record(int position) const
{
    const ExamRow &r = row(position);
    QuestionRecord record;
    record.bank = r.bank;
    record.order = r.order;
    record.answer = r.answer;
    record.answer2 = r.answer2;
    // A position never drawn keeps the record's default type, head and values.
    if (r.shown) {
        record.type = m_bank->type(r.bank);
        record.head = recordHead(record.type);
        record.values = values(r.bank);
    }
    if (r.chosenBox >= 1 && r.chosenBox <= 5) {
        record.chosenBox = r.chosenBox;
        // With order {3, 1, 5, 2, 4}, box 2 gives the id of bank option 1.
        record.chosenId = optionId(r.bank, r.order[std::size_t(r.chosenBox - 1)]);
    }
    // An untouched box leaves the record's tick as it was; one ticked and then cleared records 0.
    for (std::size_t p = 0; p < 5; ++p) {
        if (r.ticks[p])
            record.ticks[p] = *r.ticks[p] ? optionId(r.bank, r.order[p]) : 0;
    }
    return record;
}

} // namespace quiz
