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
};

struct Report {
    QStringList header; // the four lines above the first report line
    QList<ReportLine> lines;
};

QString numberGap(int n);
QString pad20(const QString &text);
QString pad26(const QString &text);
// "(a)" to "(e)" as 1 to 5; 0 for anything else.
int optionDigit(const QString &letter);

Report buildReport(const MarkTable &table, const QList<QuestionRecord> &records, const Bank &bank,
                   const ExamSettings &settings, int minutesTaken);

} // namespace quiz
