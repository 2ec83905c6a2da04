#pragma once
// One practice exam: the bank questions drawn for it, each one's option
// order, the student's answers as the exam window keeps them, and the
// generated values, all fixed by one seed. The exam window reads and writes
// it, the marker reads its records.

#include "quiz/core/bank.h"
#include "quiz/core/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace quiz {

// One exam position.
struct ExamRow {
    int bank = 0;               // bank number of the question
    std::array<int, 5> order{}; // order[p - 1]: the bank option shown in box p
    QString answer;             // the typed answer (right-hand box, or the only one)
    QString answer2;            // "Answer 1" of a two-answer question
    int chosenBox = 0;          // single choice: the box chosen, 1 to 5; 0 none
    std::array<std::optional<bool>, 5> ticks; // multiple choice per box; untouched until first clicked
    bool shown = false;         // drawn at least once
};

class Exam {
public:
    // Draws min(asked, N) bank questions without repeats and shuffles each
    // one's options, all from one generator seeded with seed. startTicks is
    // the clock's tick count at the start, which the time limit counts from.
    static Exam setUp(const Bank &bank, int asked, std::uint64_t seed, std::uint32_t startTicks);

    const Bank &bank() const { return *m_bank; }
    int count() const { return int(m_rows.size()); }
    std::uint64_t seed() const { return m_seed; }
    std::uint32_t startTicks() const { return m_startTicks; }
    // Position 1 to count().
    const ExamRow &row(int position) const { return m_rows[position - 1]; }

    // The answers as the exam window keeps them.
    void setAnswer(int position, const QString &typed) { rowAt(position).answer = storableAnswer(typed); }
    void setAnswer2(int position, const QString &typed) { rowAt(position).answer2 = storableAnswer(typed); }
    void choose(int position, int box) { rowAt(position).chosenBox = box; }
    void setTick(int position, int box, bool ticked) { rowAt(position).ticks[box - 1] = ticked; }
    void markShown(int position) { rowAt(position).shown = true; }

    // The text of variable slot on line `line` (0 to 5) of bank question
    // `question`: the same every time in this exam. Empty for a slot the
    // question has no parameters for.
    QString variableValue(int question, int line, int slot) const;
    // Every generated value of a bank question in the order it is drawn.
    QStringList values(int question) const;

    // The record of a position as the marker reads it.
    QuestionRecord record(int position) const;

private:
    ExamRow &rowAt(int position) { return m_rows[position - 1]; }

    const Bank *m_bank = nullptr;
    std::uint64_t m_seed = 0;
    std::uint32_t m_startTicks = 0;
    QList<ExamRow> m_rows;
};

} // namespace quiz
