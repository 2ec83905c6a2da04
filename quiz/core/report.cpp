/*
 * Builds the printed report from the mark table, the records and the bank. buildReport() walks
 * table rows and records side by side, so both must be in exam order. It turns the bank's keys
 * into the letters the student saw on screen, adds the units, and lays the result out in fixed
 * columns, with wrapColumn() supplying the extra rows of a long correct answer.
 */
#include "quiz/core/report.h"

#include "platform/text/numbertext.h"

#include <algorithm>

namespace quiz {

namespace {

// The second trim drops a blank left at the cut; the padding then brings the text to exactly width
// characters, which keeps the next column in place.
QString padTo(const QString &text, int width) { return text.trimmed().left(width).trimmed().leftJustified(width, u' '); }

QString displayedSingleKey(const QString &key, const QuestionRecord &record)
{
    // The key names a bank option, while the student saw shuffled boxes. With order {3,1,2,5,4}
    // the key "(b)" is option 2, shown in box 3, so "(c)" is printed. A key that is no single
    // letter is returned as it is.
    const int digit = optionDigit(key);
    for (int k = 1; k <= 5; ++k) {
        if (digit != 0 && record.order[std::size_t(k - 1)] == digit)
            return optionLetter(k);
    }
    return key;
}

QString displayedSetKey(const QString &key, const QuestionRecord &record)
{
    QString shown;
    // Going through the boxes and not the key puts the letters in screen order: with order
    // {3,1,2,5,4} the key "(a)(c)" becomes "(a)(b)".
    for (int k = 1; k <= 5; ++k) {
        if (key.contains(optionLetter(record.order[std::size_t(k - 1)]), Qt::CaseInsensitive))
            shown += optionLetter(k);
    }
    return shown.isEmpty() ? key : shown;
}

} // namespace

QString numberGap(int n) { return n > 9 ? QStringLiteral(" ") : QStringLiteral("  "); }
QString pad20(const QString &text) { return padTo(text, 20); }
QString pad26(const QString &text) { return padTo(text, 26); }

QStringList wrapColumn(const QString &text, int width)
{
    QStringList rows;
    QString row;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!row.isEmpty() && row.size() + 1 + word.size() <= width) {
            row += u' ' + word;
            continue;
        }
        if (!row.isEmpty())
            rows << row;
        while (word.size() > width) {
            // A path is broken after a folder's separator, so its folders
            // and its file name each stay whole where they fit a row.
            const qsizetype slash = std::max(word.lastIndexOf(u'/', width - 1), word.lastIndexOf(u'\\', width - 1));
            // The separator stays at the end of its row. At width 10, "docs/guide/x.txt" gives
            // "docs/", "guide/" and "x.txt"; the last piece stays open for the words that follow.
            const qsizetype cut = slash > 0 ? slash + 1 : width;
            rows << word.left(cut);
            word = word.mid(cut);
        }
        row = word;
    }
    // Blank text still gives one empty row, so a caller may take first() without a check.
    if (!row.isEmpty() || rows.isEmpty())
        rows << row;
    return rows;
}

int optionDigit(const QString &letter)
{
    const QString t = letter.trimmed();
    for (int k = 1; k <= 5; ++k) {
        if (t == optionLetter(k))
            return k;
    }
    return 0;
}

Report buildReport(const MarkTable &table, const QList<QuestionRecord> &records, const Bank &bank,
                   const ExamSettings &settings, int minutesTaken)
{
    Report report;
    report.header << QString()
                  << QString(13, u' ') + QStringLiteral("Time Taken: %1 minutes.  Percent: %2 %     Module: %3")
                                             .arg(minutesTaken).arg(table.percent, settings.chapter.trimmed())
                  << QString()
                  << kColumnHeads;
    // r is the exam position, counted from 1, while both lists count from 0. Skipped rows leave a
    // gap in the printed numbers.
    for (int r = 1; r <= table.rows.size() && r <= records.size(); ++r) {
        const MarkRow &row = table.rows[r - 1];
        if (!row.marked || row.bank < 1 || row.bank > bank.size())
            continue;
        const QuestionRecord &record = records[r - 1];
        const bool unanswered = row.answerText.trimmed() == kNotDone.trimmed();
        QString candidate = row.answerText;
        QString correct = table.keys.value(row.bank).text.trimmed();
        if (row.tag == typeTag(QuestionType::Single)) {
            if (!unanswered)
                candidate = optionLetter(int(platform::text::Val(row.answerText)));
            correct = displayedSingleKey(correct, record);
        } else if (row.tag == typeTag(QuestionType::Multiple)) {
            correct = displayedSetKey(correct, record);
        }
        // The units after both answers (none after a question not done),
        // straight after the answer, not after the blanks that pad it.
        const QString units = QStringLiteral(" ") + bank.field(row.bank, field::kUnits).trimmed();
        if (!unanswered)
            candidate = candidate.trimmed() + units;
        const QStringList correctRows = wrapColumn(correct + units, 26);
        // Nine blanks, the number and its gap make 12 characters for positions up to 99, which is
        // kAnswerColumn.
        ReportLine line{r,
                        QString(9, u' ') + QString::number(r) + numberGap(r) + pad20(candidate) + u' '
                            + pad26(correctRows.first()) + bank.field(row.bank, field::kSection).trimmed(),
                        row.right,
                        {}};
        for (qsizetype k = 1; k < correctRows.size(); ++k)
            line.more << QString(kCorrectColumn, u' ') + correctRows[k];
        report.lines.append(line);
    }
    return report;
}

} // namespace quiz
