// Checks a chapter's bank before its quiz is built: quizlint <chapter folder>
// [<chapter NN>]. Prints every problem and fails the build on any.

#include "quiz/core/linter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

// Returns 2 for a wrong argument count, 1 when the bank cannot be read or has problems, and 0
// otherwise. The load result goes to lintBank without a check here, and the callback answers
// whether figures/<number>.png exists in the chapter folder.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: quizlint <chapter folder> [<chapter number>]\n";
        return 2;
    }
    const QDir folder(args[1]);
    QFile file(folder.filePath(QStringLiteral("bank.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        err << file.fileName() << ": cannot read the bank: " << file.errorString() << "\n";
        return 1;
    }
    const quiz::BankLoad load = quiz::loadBank(file.readAll());
    QList<quiz::BankProblem> problems = quiz::lintBank(load, [&](int number) {
        return QFile::exists(folder.filePath(QStringLiteral("figures/%1.png").arg(number)));
    });
    // The chapters are compared as text, so "5" does not match a bank that names "05". The problem
    // joins the list before printing, so it alone makes the exit code 1.
    if (args.size() == 3 && load.bank.chapter() != args[2])
        problems.append({0, 0, QStringLiteral("the bank names chapter \"%1\" but stands in the folder of chapter %2").arg(load.bank.chapter(), args[2])});
    for (const quiz::BankProblem &problem : problems)
        err << file.fileName() << ": " << problem.text() << "\n";
    return problems.isEmpty() ? 0 : 1;
}
