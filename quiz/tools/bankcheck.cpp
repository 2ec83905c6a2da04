// Proves a chapter's bank against its answer key: bankcheck <chapter folder>
// [--course <course folder>] [--review]. Prints every problem and fails on
// any, and prints how often the keyed option is the longest; --course also
// proves every section's narration is in that course; --review writes each
// typed question beside its key and names the questions whose keyed option
// is the longest, for a reviewer.

#include "quiz/chapters/keys.h"
#include "quiz/core/bankcheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    const bool review = args.removeAll(QStringLiteral("--review")) > 0;
    QString course;
    const qsizetype courseAt = args.indexOf(QStringLiteral("--course"));
    if (courseAt > 0 && courseAt + 1 < args.size()) {
        course = args[courseAt + 1];
        args.remove(courseAt, 2);
    }
    if (args.size() != 2) {
        err << "usage: bankcheck <chapter folder> [--course <course folder>] [--review]\n";
        return 2;
    }
    QFile file(args[1] + QStringLiteral("/bank.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        err << file.fileName() << ": cannot read the bank: " << file.errorString() << "\n";
        return 1;
    }
    const quiz::BankLoad load = quiz::loadBank(file.readAll());
    const quiz::ChapterKey *key = quiz::chapterKey(load.bank.chapterNumber());
    if (!load.ok() || !key) {
        err << file.fileName() << ": " << (key ? "the bank does not load" : "the chapter has no answer key") << "\n";
        return 1;
    }
    QList<quiz::BankProblem> problems = quiz::checkBankAgainstKey(load.bank, *key);
    problems << quiz::checkQuestionWording(load.bank, *key);
    if (!course.isEmpty())
        problems << quiz::checkNarrations(load.bank, course);
    for (const quiz::BankProblem &problem : problems)
        err << file.fileName() << ": " << problem.text() << "\n";
    const quiz::KeyedLongest longest = quiz::keyedLongest(load.bank, *key);
    out << file.fileName() << ": the keyed option is the longest in " << longest.questions.size() << " of " << longest.singleChoice
        << " single-choice questions (" << longest.percent() << " %)\n";
    if (review) {
        for (const QString &line : quiz::reviewListing(load.bank, *key))
            out << line << "\n";
        QStringList numbers;
        for (int b : longest.questions)
            numbers << QString::number(b);
        out << "keyed option the longest: " << (numbers.isEmpty() ? QStringLiteral("none") : numbers.join(QStringLiteral(", "))) << "\n";
    }
    return problems.isEmpty() ? 0 : 1;
}
