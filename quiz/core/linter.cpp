/*
 * Checks a loaded bank and gathers what is wrong with it in one list. lintBank starts from a copy
 * of the loader's problems, compares each question's number with its place, and hands those that
 * match to a short-lived QuestionLint, whose run() calls the single checks. These share the output
 * list and report through problem(), so a finding in one does not stop the next. Some checks end
 * at their own first finding, so correcting a bank can bring up further problems.
 */
#include "quiz/core/linter.h"

#include "quiz/core/markup.h"
#include "quiz/core/variables.h"

#include <QRegularExpression>

namespace quiz {

namespace {

class QuestionLint {
public:
    QuestionLint(const Bank &bank, const BankQuestion &q, const PictureExists &exists, QList<BankProblem> &out)
        : m_bank(bank), m_q(q), m_exists(exists), m_out(out)
    {
    }

    void run()
    {
        const QuestionType type = m_bank.type(m_q.number);
        if (isChoice(type))
            options();
        variables(type);
        rungPunctuation();
        section();
        figure();
        optionPictures();
    }

private:
    // An absent field reads as empty text, so the checks need no test for its presence.
    QString text(int k) const { return m_q.fields.value(k); }
    void problem(const QString &message) { m_out.append({m_q.sourceLine, m_q.number, message}); }

    void options()
    {
        // Option texts stand in every second field: k = 2 reads kFirstOption + 4 and is reported
        // as (c).
        static const char letters[] = "abcde";
        for (int k = 0; k < 5; ++k) {
            if (text(field::kFirstOption + 2 * k).trimmed().isEmpty())
                problem(QStringLiteral("a choice question needs five options: (%1) is missing").arg(QChar(letters[k])));
        }
    }

    // The references of the text in drawing order, and any "#" that is
    // neither a reference nor the type mark of a "#" question.
    void variables(QuestionType type)
    {
        const VarGroups parsed = parseVarGroups(text(field::kVars));
        // A parse error does not end the check yet: the lines are still scanned for stray "#"
        // marks. Only the comparison with the groups is dropped, as there is no reliable count to
        // compare with.
        if (!parsed.ok())
            problem(QStringLiteral("vars: %1").arg(parsed.error));
        QList<int> refs;
        for (int line = 0; line < field::kTextLines; ++line) {
            const QString t = text(field::kFirstText + line);
            const QList<MarkupPiece> pieces = scanQuestionLine(t);
            for (const MarkupPiece &piece : pieces) {
                if (piece.kind == MarkupPiece::Variable)
                    refs << piece.slot;
            }
            strayHashes(t, pieces, line + 1, line == 0 && type == QuestionType::Vars);
        }
        if (!parsed.ok())
            return;
        for (int i = 0; i < refs.size(); ++i) {
            // The range test comes before the order test, so "#0" or a number beyond the groups
            // gets the message about missing parameters. With two groups, "#1 ... #1" passes here
            // and fails below, where #2 is due.
            if (refs[i] < 1 || refs[i] > parsed.groups.size()) {
                problem(QStringLiteral("the text's variable #%1 has no parameters in \"vars\"").arg(refs[i]));
                return;
            }
            if (refs[i] != i + 1) {
                problem(QStringLiteral("the text's variable #%1 stands where #%2 is due: each variable of \"vars\" is written once, #1 first")
                            .arg(refs[i]).arg(i + 1));
                return;
            }
        }
        // Too many references cannot get this far: one beyond the last group is either out of
        // range or out of order. Only a shortage is left to test.
        if (refs.size() < parsed.groups.size())
            problem(QStringLiteral("\"vars\" gives %1 variables but the text shows %2").arg(parsed.groups.size()).arg(refs.size()));
    }

    void strayHashes(const QString &line, const QList<MarkupPiece> &pieces, int lineNo, bool typeMarkAllowed)
    {
        QList<int> referenced;
        for (const MarkupPiece &piece : pieces) {
            // In "#d" the second index is the digit's, which does no harm because only "#"
            // characters are looked up.
            if (piece.kind == MarkupPiece::Variable)
                referenced << piece.sourceAt << piece.sourceAt + 1; // "#d" or "##d"
        }
        qsizetype firstChar = 0;
        while (firstChar < line.size() && line[firstChar] == u' ')
            ++firstChar;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != u'#' || referenced.contains(int(i)))
                continue;
            // In "# Set #1 to #x" on the first line of a Vars question, the leading "#" is passed
            // over here, "#1" is a reference, and the last one is reported at column 13.
            if (typeMarkAllowed && i == firstChar)
                continue;
            problem(QStringLiteral("a \"#\" at column %1 of line %2 of the text names no variable").arg(i + 1).arg(lineNo));
            return;
        }
    }

    // A rung written in the text ends with its own ';': a comma straight
    // after it ("ADD(Level,5,Level);, and") reads as a typing slip.
    void rungPunctuation()
    {
        for (int line = 0; line < field::kTextLines; ++line) {
            const qsizetype at = text(field::kFirstText + line).indexOf(QLatin1String(";,"));
            if (at < 0)
                continue;
            problem(QStringLiteral("the rung ending at column %1 of line %2 of the text is followed by \",\": write "
                                   "the rung without its \";\" inside a sentence")
                        .arg(at + 1)
                        .arg(line + 1));
            return;
        }
    }

    void section()
    {
        // The second number may not start with 0. The first may by this pattern, so "03-2" is
        // refused below by its own test, since toInt() alone would take it for chapter 3.
        static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})-([1-9][0-9]?)$"));
        const QString ref = text(field::kSection).trimmed();
        const QRegularExpressionMatch m = form.match(ref);
        if (!m.hasMatch() || m.captured(1).toInt() != m_bank.chapterNumber() || m.captured(1).startsWith(u'0'))
            problem(QStringLiteral("section \"%1\" is not \"%2-S\", this chapter and a section number").arg(ref).arg(m_bank.chapterNumber()));
    }

    void picture(const QString &what, const QString &numberText, int lowest)
    {
        bool ok = false;
        const int number = numberText.trimmed().toInt(&ok);
        if (!ok || number < lowest)
            problem(QStringLiteral("%1 \"%2\" is not a picture number of %3 or above").arg(what, numberText.trimmed()).arg(lowest));
        else if (picture::isShared(number))
            problem(QStringLiteral("%1 %2 is the number of a check box or report mark, not of a figure").arg(what).arg(number));
        else if (!m_exists(number))
            problem(QStringLiteral("%1 %2 has no picture %2.png").arg(what).arg(number));
    }

    void figure()
    {
        if (m_q.fields.contains(field::kFigure) && !text(field::kFigure).trimmed().isEmpty())
            picture(QStringLiteral("figure"), text(field::kFigure), picture::kFirstFigure);
    }

    void optionPictures()
    {
        // Goes through the fields one by one, unlike options(), so it relies on kUnits standing
        // after the last option. A malformed number such as "`54x" is reported here, while
        // optionPicture() would return 0 and treat the line as text.
        for (int k = field::kFirstOption; k < field::kUnits; ++k) {
            if (text(k).startsWith(u'`'))
                picture(QStringLiteral("option picture"), text(k).mid(1), 1);
        }
    }

    // References only: the bank, question, callback and list must outlive the object, which
    // lintBank ensures by running it as a temporary.
    const Bank &m_bank;
    const BankQuestion &m_q;
    const PictureExists &m_exists;
    QList<BankProblem> &m_out;
};

} // namespace

QList<BankProblem> lintBank(const BankLoad &load, const PictureExists &pictureExists)
{
    QList<BankProblem> problems = load.problems;
    const Bank &bank = load.bank;
    if (bank.size() == 0)
        problems.append({0, 0, QStringLiteral("the bank holds no question")});
    for (int i = 0; i < bank.questions().size(); ++i) {
        const BankQuestion &q = bank.questions()[i];
        // One gap is reported for every later question too: 1, 3, 4 gives a problem at the second
        // and at the third place. Such questions skip the other checks, as run() looks the type up
        // by number.
        if (q.number != i + 1) {
            problems.append({q.sourceLine, q.number, QStringLiteral("question %1 stands where question %2 is due: questions are numbered 1, 2, 3 ... in order").arg(q.number).arg(i + 1)});
            continue;
        }
        QuestionLint(bank, q, pictureExists, problems).run();
    }
    return problems;
}

} // namespace quiz
