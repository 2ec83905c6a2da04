/*
 * Turns one exam position into the "~"-joined text the marker reads. toText() takes the shape of
 * the record from form(), which goes by what the student left in it and not by the question type
 * alone, then writes the head, the fields of that shape and the bank number. The fields are joined
 * without escaping, so typed text has to go through storableAnswer() before it is put in a record.
 */
#include "quiz/core/record.h"

namespace quiz {

QString storableAnswer(const QString &typed)
{
    QString stored = typed;
    for (QChar &c : stored) {
        if (c == u'~' || c == u'|' || c == u'$' || c == u'}' || c == u'#')
            c = u' ';
    }
    return stored;
}

QString QuestionRecord::fullHead() const
{
    if (values.isEmpty())
        return head;
    return head + QStringLiteral("#~") + values.join(u'~');
}

RecordForm QuestionRecord::form() const
{
    // A tick of 0 counts as no tick, so a Typed question left empty comes out as Single.
    if (answer.isEmpty() && chosenId == 0) {
        for (const std::optional<int> &tick : ticks) {
            if (tick.value_or(0) != 0)
                return RecordForm::Multiple;
        }
        return RecordForm::Single;
    }
    switch (type) {
    case QuestionType::TwoTyped: return RecordForm::TwoTyped;
    case QuestionType::Typed:
    case QuestionType::Vars: return RecordForm::Typed;
    case QuestionType::Multiple: return RecordForm::Multiple;
    case QuestionType::Single: return RecordForm::Single;
    }
    return RecordForm::Single;
}

QString QuestionRecord::tag() const
{
    switch (form()) {
    case RecordForm::Typed: return typeTag(type);
    case RecordForm::TwoTyped: return typeTag(QuestionType::TwoTyped);
    case RecordForm::Multiple: return typeTag(QuestionType::Multiple);
    case RecordForm::Single: return typeTag(QuestionType::Single);
    }
    return {};
}

QString QuestionRecord::toText() const
{
    // A 0 becomes an empty cell and not a missing one, so the later fields keep their places.
    auto cell = [](int value) { return value == 0 ? QString() : QString::number(value); };
    const QString column6 = chosenId != 0 ? QString::number(chosenId) : answer;
    QStringList orderCells;
    for (int p : order)
        orderCells << cell(p);
    QStringList fields{fullHead()};
    switch (form()) {
    case RecordForm::Typed:
        fields << column6;
        break;
    case RecordForm::TwoTyped:
        fields << column6 << answer2;
        break;
    case RecordForm::Multiple:
        // The option order follows the answer cell with no "~" between.
        fields << column6 + orderCells.first() << orderCells.mid(1) << column6 << cell(chosenBox);
        // Unlike cell(), this writes a 0 out, which keeps a box holding 0 apart from an untouched
        // one.
        for (const std::optional<int> &tick : ticks)
            fields << (tick ? QString::number(*tick) : QString());
        break;
    // Head "H", order {2,3,1,0,0}, chosenId 3, chosenBox 2 and bank 7 give "H~3~2~3~1~~~3~2~7".
    case RecordForm::Single:
        fields << column6 << orderCells << column6 << cell(chosenBox);
        break;
    }
    fields << QString::number(bank);
    return fields.join(u'~');
}

} // namespace quiz
