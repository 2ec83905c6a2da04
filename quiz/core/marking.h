#pragma once
// Marking: one exam position or all of them against the chapter's key,
// from the exam's typed records. Each position's flags live and die with
// its marking; the table keeps what the report draws.

#include "quiz/core/bank.h"
#include "quiz/core/compare.h"
#include "quiz/core/exam.h"
#include "quiz/core/session.h"
#include "quiz/core/key.h"
#include "quiz/core/record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace quiz {

inline const QString kNotDone = QStringLiteral("QUESTION NOT DONE!!!    ");

// One marked position.
struct MarkRow {
    bool marked = false;
    int bank = 0;
    QString answerText; // the report's answer column
    bool right = false;
    QString tag;        // the type tag the position was marked as
    bool answered = false;
};

struct MarkTable {
    QList<MarkRow> rows;           // by position - 1
    QMap<int, LoadedEntry> keys;   // the entries loaded in this run, by bank number
    int right = 0;
    QString percent;
};

// The bank letter "(a)" to "(e)" of option 1 to 5; kNotDone for any other.
QString optionLetter(int option);

// Marks position (1 to records.size()), or every position when position
// is 0. The percent is of all the questions asked either way. Without a
// chapter step of its own the key's chapter step applies.
MarkTable markIt(const QList<QuestionRecord> &records, int position, const Bank &bank, const ChapterKey &key,
                 const ChapterStep &chapterStep = {});

// A variable question's answer against its key: units stripped from a
// word answer, the exact or text comparison where they apply, else within
// 1 % of the candidate's value, signs ignored.
bool checkNumberAnswer(const QString &answer, const LoadedEntry &entry, const QString &units, const ChapterStep &chapterStep = {});

// The Mark button's marker: the exam's records marked against the key. The
// table of the last run stays for the report.
class KeyMarker : public Marker {
public:
    KeyMarker(const Exam &exam, const ChapterKey &key, ChapterStep chapterStep = {})
        : m_exam(exam), m_key(key), m_chapterStep(std::move(chapterStep))
    {
    }
    bool markOne(int position) override;
    // The whole exam, at its end.
    const MarkTable &markAll();
    const MarkTable &table() const { return m_table; }

private:
    QList<QuestionRecord> records() const;

    const Exam &m_exam;
    const ChapterKey &m_key;
    ChapterStep m_chapterStep;
    MarkTable m_table;
};

} // namespace quiz
