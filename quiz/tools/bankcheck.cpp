// Proves a chapter's bank against its answer key: bankcheck <chapter folder>
// [--course <course folder>] [--pages <course source folder>] [--review].
// Prints every problem and fails on any, and prints for every bank how
// often the keyed option is the longest, how many questions its
// applied.txt marks as applying their section, and how often the keyed
// option stands word for word on its section's page (read from the course
// source: --pages, else viewer/course of the source tree the chapter folder
// stands in), how often the option that echoes a sentence of its page is
// the key and how often the option that quotes a run of its page is, and
// lists every typed key with the forms its section's page writes for it,
// failing where the key refuses one and the question does not ask for the
// key's form by name. --course also proves every section's narration is in that
// built course; --review writes each typed question beside its key and
// names the questions each share counts, for a reviewer.

#include "quiz/chapters/keys.h"
#include "quiz/core/bankcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// The value of an option "--name <value>", taken out of the arguments.
QString takeOption(QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    if (at <= 0 || at + 1 >= args.size())
        return {};
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

QString numbers(const QList<int> &questions)
{
    QStringList texts;
    for (int b : questions)
        texts << QString::number(b);
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    const bool review = args.removeAll(QStringLiteral("--review")) > 0;
    const QString course = takeOption(args, QStringLiteral("--course"));
    QString pages = takeOption(args, QStringLiteral("--pages"));
    if (args.size() != 2) {
        err << "usage: bankcheck <chapter folder> [--course <course folder>] [--pages <course source folder>] [--review]\n";
        return 2;
    }
    const QString folder = args[1];
    if (pages.isEmpty())
        pages = QDir::cleanPath(QDir(folder).absoluteFilePath(QStringLiteral("../../../viewer/course")));
    QFile file(folder + QStringLiteral("/bank.txt"));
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
    const quiz::KeyedOnPage onPage = quiz::keyedOnPage(load.bank, *key, pages);
    problems << quiz::checkKeyedOnPage(onPage);
    const quiz::KeyedEchoes echoes = quiz::keyedEchoes(load.bank, *key, pages);
    problems << quiz::checkKeyedEchoes(echoes);
    const quiz::KeyedEchoes quotes = quiz::keyedQuotes(load.bank, *key, pages);
    problems << quiz::checkKeyedEchoes(quotes);
    const quiz::TypedKeyForms forms = quiz::typedKeyForms(load.bank, *key, pages);
    problems << quiz::checkTypedKeyForms(forms);
    for (const quiz::BankProblem &problem : problems)
        err << file.fileName() << ": " << problem.text() << "\n";

    QFile appliedFile(folder + QStringLiteral("/applied.txt"));
    quiz::AppliedList applied;
    if (appliedFile.open(QIODevice::ReadOnly))
        applied = quiz::readAppliedList(appliedFile.readAll(), load.bank);
    else
        applied.problems.append({0, 0, QStringLiteral("cannot read the list of the bank's application questions: %1").arg(appliedFile.errorString())});
    const QList<quiz::BankProblem> appliedProblems = quiz::checkAppliedShare(load.bank, applied);
    for (const quiz::BankProblem &problem : appliedProblems)
        err << appliedFile.fileName() << ": " << problem.text() << "\n";

    const quiz::KeyedLongest longest = quiz::keyedLongest(load.bank, *key);
    out << file.fileName() << ": the keyed option is the longest in " << longest.questions.size() << " of " << longest.singleChoice
        << " single-choice questions (" << longest.percent() << " %)\n";
    const int appliedCount = int(applied.kinds.size());
    out << file.fileName() << ": " << appliedCount << " of " << load.bank.size()
        << " questions ask the student to apply their section ("
        << (load.bank.size() == 0 ? 0 : (appliedCount * 100 + load.bank.size() / 2) / load.bank.size()) << " %)\n";
    out << file.fileName() << ": the keyed option stands word for word on its section's page in " << onPage.share.questions.size()
        << " of " << onPage.share.singleChoice << " single-choice questions (" << onPage.share.percent() << " %)\n";
    out << file.fileName() << ": one option echoes a sentence of its section's page in " << echoes.echoing.size()
        << " single-choice questions; it is the key in " << echoes.keyed.size() << " (" << echoes.keyPercent() << " %)\n";
    out << file.fileName() << ": one option quotes a run of " << quiz::kMinQuotedWords << " words or more of its section's page in "
        << quotes.echoing.size() << " single-choice questions; it is the key in " << quotes.keyed.size() << " (" << quotes.keyPercent() << " %)\n";
    for (const quiz::TypedKeyForm &form : forms.keys) {
        out << file.fileName() << ": question " << form.question << " keys \"" << form.key << "\"; its page writes "
            << (form.forms.isEmpty() ? QStringLiteral("no other form of it") : form.forms.join(QStringLiteral(", ")))
            << (form.refused.isEmpty() ? QString() : QStringLiteral("; refused: ") + form.refused.join(QStringLiteral(", ")))
            << (form.unnamed.isEmpty() ? QString() : QStringLiteral("; not ruled out by the question: ") + form.unnamed.join(QStringLiteral(", ")))
            << "\n";
    }
    if (review) {
        for (const QString &line : quiz::reviewListing(load.bank, *key))
            out << line << "\n";
        out << "keyed option the longest: " << numbers(longest.questions) << "\n";
        out << "keyed option on its section's page: " << numbers(onPage.share.questions) << "\n";
        out << "one option echoes its page: " << numbers(echoes.echoing) << "; the key echoes: " << numbers(echoes.keyed) << "\n";
        for (auto it = echoes.scores.cbegin(); it != echoes.scores.cend(); ++it) {
            QStringList options;
            for (int k = 0; k < 5; ++k)
                options << QStringLiteral("%1 %2 %").arg(QChar(u'a' + k)).arg(it.value()[k]);
            out << "question " << it.key() << " echoes its page: " << options.join(QStringLiteral(", "))
                << (echoes.keyed.contains(it.key()) ? ", the key echoes" : "") << "\n";
        }
        out << "one option quotes its page: " << numbers(quotes.echoing) << "; the key quotes: " << numbers(quotes.keyed) << "\n";
        for (auto it = quotes.scores.cbegin(); it != quotes.scores.cend(); ++it) {
            QStringList options;
            for (int k = 0; k < 5; ++k)
                options << QStringLiteral("%1 %2").arg(QChar(u'a' + k)).arg(it.value()[k]);
            out << "question " << it.key() << " quotes its page, words in a run: " << options.join(QStringLiteral(", "))
                << (quotes.keyed.contains(it.key()) ? ", the key quotes" : "") << "\n";
        }
        QStringList marked;
        for (auto it = applied.kinds.cbegin(); it != applied.kinds.cend(); ++it)
            marked << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        out << "application questions: " << (marked.isEmpty() ? QStringLiteral("none") : marked.join(QStringLiteral(", "))) << "\n";
    }
    return problems.isEmpty() && appliedProblems.isEmpty() ? 0 : 1;
}
