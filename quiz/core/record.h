#pragma once
// What the exam hands the marker for one exam position: the question as it
// was drawn (head and generated values), the student's answers, the option
// order and the bank number. toText() writes the "~"-joined form the marker
// of the course has always read.

#include "quiz/core/bank.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quiz {

// Which record form a position is handed over in.
enum class RecordForm { Typed, TwoTyped, Multiple, Single };

struct QuestionRecord {
    QString head;         // the type's record head, empty for a position never shown
    QStringList values;   // generated values in the order they were drawn
    QString answer;       // the typed answer (right-hand box), empty when none
    QString answer2;      // "Answer 1" of a two-answer question
    std::array<int, 5> order{}; // order[p - 1]: the bank option shown in box p
    int chosenBox = 0;    // single choice: the box chosen, 1 to 5; 0 none
    int chosenId = 0;     // its option's string id; 0 none
    std::array<std::optional<int>, 5> ticks; // per box: untouched, 0, or the ticked option's id
    int bank = 0;
    QuestionType type = QuestionType::Single; // as drawn; Single for a position never shown

    // The first character of the head, and the head with its values.
    QString fullHead() const;
    // The form the record takes: a position whose answer box is empty is
    // handed over as single choice, or as multiple choice while a box is
    // ticked.
    RecordForm form() const;
    // The type tag of that form.
    QString tag() const;
    QString toText() const;
};

// An answer as stored: the record's separators and the type marks never
// stand in it ("a~b|c" is kept as "a b c").
QString storableAnswer(const QString &typed);

} // namespace quiz
