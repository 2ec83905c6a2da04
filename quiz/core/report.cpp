#include "quiz/core/report.h"

#include "platform/text/numbertext.h"

#include <QRegularExpression>

#include <algorithm>

namespace quiz {

namespace {

QString padTo(const QString &text, int width) { return text.trimmed().left(width).trimmed().leftJustified(width, u' '); }

QString displayedSingleKey(const QString &key, const QuestionRecord &record)
{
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
    for (int k = 1; k <= 5; ++k) {
        if (key.contains(optionLetter(record.order[std::size_t(k - 1)]), Qt::CaseInsensitive))
            shown += optionLetter(k);
    }
    return shown.isEmpty() ? key : shown;
}

// The text with its units after it, once: an answer the student typed with
// its units already ("1750 ohms") keeps them as typed.
QString withUnits(const QString &text, const QString &units)
{
    const QString shown = text.trimmed();
    if (units.isEmpty())
        return shown;
    // Typed on: after a blank or straight after the number ("1750ohms").
    if (shown.endsWith(units, Qt::CaseInsensitive)) {
        const qsizetype before = shown.size() - units.size() - 1;
        if (before < 0 || shown[before].isSpace() || shown[before].isDigit())
            return shown;
    }
    return shown + u' ' + units;
}

// The alternatives of a key as the student would write them: "sequencer|SQO"
// as "sequencer or SQO", "four(4)" as "four (4)", "0(zero)1(one)" as
// "0 (zero) or 1 (one)"; the two blanks' words joined by commas. All of
// them: the report wraps a key its column cannot hold.
QString keyInWords(const QString &key, bool twoBlanks)
{
    static const QRegularExpression twins(QStringLiteral("^(?:[^()|]+\\([^()|]*\\))+$"));
    static const QRegularExpression twin(QStringLiteral("([^()|]+)\\(([^()|]*)\\)"));
    QStringList alternatives;
    for (const QString &part : key.split(u'|', Qt::SkipEmptyParts)) {
        const QString word = part.trimmed();
        if (!twins.match(word).hasMatch()) {
            alternatives << word;
            continue;
        }
        for (QRegularExpressionMatchIterator it = twin.globalMatch(word); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            alternatives << m.captured(1).trimmed() + QStringLiteral(" (") + m.captured(2).trimmed() + u')';
        }
    }
    if (alternatives.isEmpty())
        return key;
    return alternatives.join(twoBlanks ? QStringLiteral(", ") : QStringLiteral(" or "));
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
            const qsizetype cut = slash > 0 ? slash + 1 : width;
            rows << word.left(cut);
            word = word.mid(cut);
        }
        row = word;
    }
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
                  << (QString(9, u' ') + QStringLiteral("Qn")).leftJustified(kAnswerColumn)
                         + QStringLiteral("Your Answer:").leftJustified(kCorrectColumn - kAnswerColumn)
                         + QStringLiteral("Correct Answer:").leftJustified(kSectionColumn - kCorrectColumn)
                         + QStringLiteral("Section");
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
        const QString units = bank.field(row.bank, field::kUnits).trimmed();
        if (row.tag != typeTag(QuestionType::Single) && row.tag != typeTag(QuestionType::Multiple))
            correct = keyInWords(correct, row.tag == typeTag(QuestionType::TwoTyped));
        if (!unanswered)
            candidate = withUnits(candidate, units);
        const QStringList correctRows = wrapColumn(withUnits(correct, units), 26);
        // A correct answer that fills its column keeps a blank before the
        // section, which would otherwise read as part of it ("...shelf7-2").
        ReportLine line{r,
                        QString(9, u' ') + QString::number(r) + numberGap(r) + pad20(candidate) + u' '
                            + pad26(correctRows.first()) + u' ' + bank.field(row.bank, field::kSection).trimmed(),
                        row.right,
                        {}};
        for (qsizetype k = 1; k < correctRows.size(); ++k)
            line.more << QString(kCorrectColumn, u' ') + correctRows[k];
        report.lines.append(line);
    }
    return report;
}

} // namespace quiz
