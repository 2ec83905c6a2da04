#pragma once
// The results report: the lines the marker window prints after a marking
// run, each with the result its Wg and Rt boxes show.

#include "quiz/core/bank.h"
#include "quiz/core/marking.h"
#include "quiz/core/record.h"
#include "quiz/core/welcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quiz {

struct ReportLine {
    int position = 0;
    QString text;
    bool right = false;
    // The rest of a correct answer longer than its column, a row each,
    // printed under the line in the same column: no answer is cut.
    QStringList more;
};

struct Report {
    QStringList header; // the four lines above the first report line
    QList<ReportLine> lines;
};

// The columns of a report line, in characters of the fixed-pitch face: the
// position, the answer (20 characters and a blank), the correct answer (26
// characters) and the section straight after it.
inline constexpr int kAnswerColumn = 12;
inline constexpr int kCorrectColumn = kAnswerColumn + 20 + 1;
inline constexpr int kSectionColumn = kCorrectColumn + 26;
// The heads of the columns, the fourth header line.
inline const QString kColumnHeads =
    QString(8, u' ') + QStringLiteral(" Qn Your Answer:         Correct Answer:         Section Wg Rt");

QString numberGap(int n);
QString pad20(const QString &text);
QString pad26(const QString &text);
// The text in rows of at most width characters, broken at blanks (a word
// longer than a row is broken after its last folder separator that fits,
// else inside it); nothing is left off.
QStringList wrapColumn(const QString &text, int width);
// "(a)" to "(e)" as 1 to 5; 0 for anything else.
int optionDigit(const QString &letter);

Report buildReport(const MarkTable &table, const QList<QuestionRecord> &records, const Bank &bank,
                   const ExamSettings &settings, int minutesTaken);

} // namespace quiz
