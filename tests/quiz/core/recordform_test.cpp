// The typed records the marker reads against the "~" text the course's
// marker consumed from its end: a reader written from that text's rules
// finds in every record form exactly the fields the typed record holds.

#include "fixturebank.h"

#include "quiz/core/exam.h"

#include <gtest/gtest.h>

namespace {

// What the text-consuming marker reads out of one record.
struct ReadBack {
    int bank = 0;
    // First character of the head; a position never shown has an empty head, so this reads "~".
    QChar mark;
    bool answered = false;
    QString answer;  // typed answer, blank 1, or the chosen box
    QString answer2; // blank 2
    QStringList values;
    QStringList order;   // display positions 1 to 5
    QStringList checked; // multiple choice, display positions 1 to 5
};

// Takes fields off the end of the text, since the bank number and the answer stand last while the
// front varies with the form. Each step relies on what the one before it left in m_rest, so their
// order is fixed and a reader object serves one record.
class TextReader {
public:
    explicit TextReader(QString text) : m_rest(std::move(text)) {}

    // valueCount comes from the typed record: a second "#" in the head says that values follow,
    // but not how many.
    ReadBack read(int valueCount)
    {
        ReadBack r;
        r.bank = takeLast().toInt();
        r.mark = m_rest.isEmpty() ? QChar() : m_rest[0];
        const bool shown = QStringLiteral("@}|$#").contains(r.mark) && !r.mark.isNull();
        // A record never shown has no head character. Dropping the two empty answer fields and
        // putting a "~" in front gives the removal below something to take.
        if (!shown)
            m_rest = u'~' + m_rest.chopped(2);
        m_rest.remove(0, 1);
        r.answered = shown;
        if (r.mark != u'}' && r.answered) {
            // An unanswered record ends in two empty fields once the bank number is gone:
            // "|~~1~2~3~4~5~~" loses both separators here, which leaves the order at the end.
            if (m_rest.endsWith(u'~')) {
                r.answered = false;
                m_rest.chop(2);
            } else {
                r.answer = takeLast().trimmed();
            }
        }
        if (m_rest.startsWith(u'#')) {
            m_rest.remove(0, 2);
            // In an answered record the values end the rest, so the last one needs a separator:
            // "3~4" becomes "3~4~" and the loop uses it up.
            if (r.mark == u'|' || r.mark == u'#')
                m_rest += u'~';
            for (int k = 0; k < valueCount && k < 5; ++k) {
                const qsizetype at = m_rest.indexOf(u'~');
                r.values << m_rest.left(at);
                m_rest = m_rest.mid(at + 1);
            }
            // The loop also took the separator before the next field; without it the removal below
            // would cut into that field.
            if ((r.mark == u'$' || r.mark == u'@' || r.mark == u'}') && r.answered)
                m_rest.prepend(u'~');
        }
        m_rest.remove(0, 1);
        if (r.mark == u'$' && r.answered) {
            m_rest.prepend(u'~');
            r.answer2 = takeLast().trimmed();
        }
        // The option's id stands a second time between the order and the box; it goes here so that
        // the five places are last.
        if (r.mark == u'@' && r.answered)
            m_rest = m_rest.left(m_rest.lastIndexOf(u'~'));
        if (r.mark == u'}' && r.answered)
            readChecked(r);
        if (r.mark == u'@' || r.mark == u'}') {
            m_rest.prepend(u'~');
            for (int p = 0; p < 5; ++p)
                r.order.prepend(takeLast());
        }
        return r;
    }

private:
    QString takeLast()
    {
        const qsizetype at = m_rest.lastIndexOf(u'~');
        const QString field = m_rest.mid(at + 1);
        m_rest = at < 0 ? QString() : m_rest.left(at);
        return field;
    }

    void readChecked(ReadBack &r)
    {
        // The shortest ticked rest has 17 characters: 9 for the order, 3 separators, 4 between the
        // boxes and an id of one digit. With nothing ticked the rest comes to 12, "~1~2~3~4~5~~".
        if (m_rest.size() < 17) {
            r.answered = false;
            m_rest.chop(2);
            return;
        }
        for (int p = 0; p < 5; ++p) {
            const qsizetype at = m_rest.lastIndexOf(u'~');
            const QString field = m_rest.mid(at + 1);
            r.checked.prepend(field.toInt() == 0 ? QString() : field);
            // Three separators stand between the order and the first box, so the last round drops
            // two more.
            m_rest = p < 4 ? m_rest.left(at) : m_rest.left(at - 2);
        }
        r.answered = !r.checked.join(QString()).isEmpty();
    }

    QString m_rest;
};

QStringList orderOf(const quiz::QuestionRecord &r)
{
    QStringList cells;
    for (int p : r.order)
        cells << QString::number(p);
    return cells;
}

TEST(QuizRecordForms, TheTextReadsBackAsTheTypedRecord)
{
    const quiz::Bank bank = quiztest::fixtureBank();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 77, 0);
    QHash<int, int> pos;
    for (int i = 1; i <= exam.count(); ++i)
        pos[exam.row(i).bank] = i;
    // Every form: answered and unanswered of each type, with and without values.
    for (int i = 1; i <= exam.count(); ++i) {
        if (exam.row(i).bank != 12)
            exam.markShown(i); // question 12 is never shown
    }
    exam.choose(pos[1], 4);
    exam.setTick(pos[2], 2, true);
    exam.setTick(pos[2], 5, true);
    // Clearing a box never ticked writes "0", while boxes 1 and 4 stay empty; both must read back
    // as no tick.
    exam.setTick(pos[2], 3, false);
    exam.setAnswer(pos[3], QStringLiteral(" 30 s "));
    exam.setAnswer(pos[4], QStringLiteral("off"));
    exam.setAnswer2(pos[4], QStringLiteral("on"));
    exam.setAnswer(pos[6], QStringLiteral("16"));
    exam.setAnswer(pos[8], QStringLiteral("7.5"));
    exam.setTick(pos[10], 1, true); // ticked and cleared: handed over as single choice
    exam.setTick(pos[10], 1, false);
    // 5 (values, unanswered), 7 and 9 (unanswered choice), 11 (unanswered typed), 12 (never shown).
    for (int i = 1; i <= exam.count(); ++i) {
        const quiz::QuestionRecord typed = exam.record(i);
        const QString text = typed.toText();
        const ReadBack back = TextReader(text).read(int(typed.values.size()));
        const std::string where = "bank " + std::to_string(typed.bank) + ": " + text.toStdString();
        EXPECT_EQ(back.bank, typed.bank) << where;
        EXPECT_EQ(back.values, typed.values) << where;
        const bool answeredTyped = typed.form() == quiz::RecordForm::Typed || typed.form() == quiz::RecordForm::TwoTyped
            || typed.chosenBox != 0 || typed.form() == quiz::RecordForm::Multiple;
        EXPECT_EQ(back.answered, answeredTyped) << where;
        if (typed.chosenBox != 0) {
            EXPECT_EQ(back.answer, QString::number(typed.chosenBox)) << where;
        } else if (typed.form() == quiz::RecordForm::TwoTyped) {
            // The text holds the right box before the left one, so the last field, read first, is
            // answer2.
            EXPECT_EQ(back.answer, typed.answer2.trimmed()) << where;
            EXPECT_EQ(back.answer2, typed.answer.trimmed()) << where;
        } else if (typed.form() == quiz::RecordForm::Typed) {
            EXPECT_EQ(back.answer, typed.answer.trimmed()) << where;
        }
        if (back.mark == u'@' || back.mark == u'}') {
            EXPECT_EQ(back.order.size(), 5) << where;
        }
        // Only "@" and "}" records have their order read back; for other marks the list stays
        // empty and is not compared.
        if (!back.order.isEmpty()) {
            EXPECT_EQ(back.order, orderOf(typed)) << where;
        }
        if (typed.form() == quiz::RecordForm::Multiple) {
            for (int p = 0; p < 5; ++p) {
                const int id = typed.ticks[std::size_t(p)].value_or(0);
                EXPECT_EQ(back.checked.value(p), id == 0 ? QString() : QString::number(id)) << where << " box " << p + 1;
            }
        }
    }
}

} // namespace
