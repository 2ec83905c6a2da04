/*
 * Turns a bank's authored text into questions and a table of numbered strings. loadBank feeds
 * BankReader one line at a time; each line opens a question, names the chapter or fills a field of
 * the question opened last. A line that cannot be placed adds a problem and reading goes on. The
 * table is filled only in finish(), so lookups through Bank::string() find nothing before it has
 * run.
 */
#include "quiz/core/bank.h"

#include <QRegularExpression>

namespace quiz {

QuestionType typeOfFirstLine(const QString &line)
{
    // Only blanks are skipped, so the first other character decides. A line that is empty or all
    // blanks, as an unwritten first line reads, counts as single choice.
    for (const QChar c : line) {
        if (c == u' ')
            continue;
        switch (c.unicode()) {
        case u'|': return QuestionType::Typed;
        case u'$': return QuestionType::TwoTyped;
        case u'}': return QuestionType::Multiple;
        case u'#': return QuestionType::Vars;
        default: return QuestionType::Single;
        }
    }
    return QuestionType::Single;
}

QString typeTag(QuestionType type)
{
    switch (type) {
    case QuestionType::Single: return QStringLiteral("FlagMCQ");
    case QuestionType::Multiple: return QStringLiteral("FlagMMCQ");
    case QuestionType::Typed: return QStringLiteral("FlagText");
    case QuestionType::TwoTyped: return QStringLiteral("FlagText2");
    case QuestionType::Vars: return QStringLiteral("FlagVars");
    }
    return {};
}

// The heads other than "@" are the marks typeOfFirstLine() recognises; "@" gets back to Single
// through its default case.
QString recordHead(QuestionType type)
{
    switch (type) {
    case QuestionType::Single: return QStringLiteral("@");
    case QuestionType::Multiple: return QStringLiteral("}");
    case QuestionType::Typed: return QStringLiteral("|");
    case QuestionType::TwoTyped: return QStringLiteral("$");
    case QuestionType::Vars: return QStringLiteral("#");
    }
    return {};
}

QString BankProblem::text() const
{
    QString where;
    if (line > 0)
        where = QStringLiteral("line %1").arg(line);
    if (question > 0)
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("question %1").arg(question);
    return where.isEmpty() ? message : where + QStringLiteral(": ") + message;
}

QString Bank::string(int id) const
{
    const auto found = m_table.constFind(id);
    return found == m_table.cend() ? QStringLiteral(" ") : *found;
}

namespace {

// Where a keyword puts its text: the first field and how many lines it may
// fill (text lines and options fill consecutive fields).
struct FieldSlot {
    // A first field of -1 marks an unknown keyword: slotOf() returns this default for a word not
    // in its table, and fieldLine() tests for it.
    int first = -1;
    int lines = 0;
};

FieldSlot slotOf(const QString &keyword)
{
    static const QHash<QString, FieldSlot> keywordSlots{
        {QStringLiteral("text"), {field::kFirstText, field::kTextLines}},
        {QStringLiteral("a"), {field::kFirstOption, 2}},
        {QStringLiteral("b"), {field::kFirstOption + 2, 2}},
        {QStringLiteral("c"), {field::kFirstOption + 4, 2}},
        {QStringLiteral("d"), {field::kFirstOption + 6, 2}},
        {QStringLiteral("e"), {field::kFirstOption + 8, 2}},
        {QStringLiteral("units"), {field::kUnits, 1}},
        {QStringLiteral("vars"), {field::kVars, 1}},
        {QStringLiteral("section"), {field::kSection, 1}},
        {QStringLiteral("figure"), {field::kFigure, 1}},
    };
    return keywordSlots.value(keyword);
}

} // namespace

class BankReader {
public:
    BankLoad result;

    void line(int lineNo, QString text)
    {
        // Text with CRLF line ends is split at the line feed alone, which would leave the carriage
        // return in the field's value.
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (text.trimmed().isEmpty())
            return;
        // Only the first blank separates, so further blanks stay in the value. A line that begins
        // with a blank gets an empty keyword and is reported as an unknown field.
        const qsizetype gap = text.indexOf(u' ');
        const QString keyword = gap < 0 ? text : text.left(gap);
        const QString value = gap < 0 ? QString() : text.mid(gap + 1);
        if (keyword == u"chapter")
            chapter(lineNo, value.trimmed());
        else if (keyword == u"question")
            question(lineNo, value.trimmed());
        else
            fieldLine(lineNo, keyword, value);
    }

    void finish()
    {
        if (!m_chapterLine)
            problem(0, QStringLiteral("the bank names no chapter (a line \"chapter NN\" first)"));
        Bank &bank = result.bank;
        bank.m_table.insert(kChapterId, bank.m_chapter);
        bank.m_table.insert(kSizeId, QString::number(bank.m_questions.size()));
        for (const BankQuestion &q : std::as_const(bank.m_questions)) {
            // A field written with no text is stored as one blank, so it reads the same as a field
            // not written. Question 2's option (a) lands at 1100 + 20 + 6 = 1126.
            for (auto it = q.fields.cbegin(); it != q.fields.cend(); ++it)
                bank.m_table.insert(stringId(q.number, it.key()), it.value().isEmpty() ? QStringLiteral(" ") : it.value());
        }
    }

private:
    void problem(int lineNo, const QString &message)
    {
        // Names the last question accepted, or 0 before the first one.
        const int q = result.bank.m_questions.isEmpty() ? 0 : result.bank.m_questions.last().number;
        result.problems.append({lineNo, q, message});
    }

    void chapter(int lineNo, const QString &value)
    {
        // Set even when the value is rejected, so finish() does not also report the chapter as
        // missing.
        m_chapterLine = true;
        static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
        if (!result.bank.m_chapter.isEmpty() || !result.bank.m_questions.isEmpty())
            problem(lineNo, QStringLiteral("the chapter is named once, before the first question"));
        else if (!twoDigits.match(value).hasMatch() || value == u"00")
            problem(lineNo, QStringLiteral("the chapter \"%1\" is not two digits such as 05").arg(value));
        else
            result.bank.m_chapter = value;
    }

    void question(int lineNo, const QString &value)
    {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok || number < 1) {
            problem(lineNo, QStringLiteral("\"%1\" is not a question number").arg(value));
            // Closes the previous question too; otherwise the fields below the rejected heading
            // would be added to it.
            m_open = false;
            return;
        }
        result.bank.m_questions.append({number, lineNo, {}});
        m_used.clear();
        m_open = true;
    }

    void fieldLine(int lineNo, const QString &keyword, const QString &value)
    {
        const FieldSlot slot = slotOf(keyword);
        if (slot.first < 0) {
            problem(lineNo, QStringLiteral("unknown field \"%1\"").arg(keyword));
            return;
        }
        if (!m_open) {
            problem(lineNo, QStringLiteral("\"%1\" stands outside a question").arg(keyword));
            return;
        }
        // A reference into the hash, starting at 0 for a keyword new to this question. The second
        // "b" line finds 1 here and goes to field 8 + 1 = 9; a third is refused.
        int &used = m_used[slot.first];
        if (used >= slot.lines) {
            problem(lineNo, slot.lines == 1 ? QStringLiteral("\"%1\" is written twice").arg(keyword)
                                            : QStringLiteral("more than %1 lines of \"%2\"").arg(slot.lines).arg(keyword));
            return;
        }
        result.bank.m_questions.last().fields.insert(slot.first + used, value);
        ++used;
    }

    bool m_open = false;
    bool m_chapterLine = false;
    QHash<int, int> m_used; // first field of a keyword -> lines written
};

BankLoad loadBank(const QByteArray &utf8)
{
    BankReader reader;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        reader.line(int(i) + 1, lines[i]);
    reader.finish();
    // The result is a member of the reader, so without the move it would be copied.
    return std::move(reader.result);
}

} // namespace quiz
