/*
 * Fills in exam records by hand, marks them with markIt against a small bank and key, and hands
 * them with the resulting table to buildReport, whose header and lines are compared as text. A
 * line has a fixed layout, counted from 0: answer from column 12, correct answer from 33, section
 * from 59. An answer too long for its column is cut, while the rest of a correct answer goes into
 * further rows. The last test calls wrapColumn directly.
 */
#include "quiz/core/report.h"

#include <gtest/gtest.h>

namespace {

using quiz::QuestionRecord;
using quiz::QuestionType;

const char kBank[] = "chapter 11\n"
                     "question 1\ntext Which one?\na p\nb q\nc r\nd s\ne t\nsection 11-1\n"
                     "question 2\ntext }Which ones?\na p\nb q\nc r\nd s\ne t\nsection 11-2\n"
                     "question 3\ntext |How long?\nunits seconds\nsection 11-10\n"
                     "question 4\ntext |A long answer?\nunits milliseconds\nsection 11-3\n";

quiz::Bank bank()
{
    quiz::BankLoad load = quiz::loadBank(kBank);
    EXPECT_TRUE(load.ok());
    return load.bank;
}

const quiz::ChapterKey &key()
{
    // Choice keys use the bank's letters, (c) being its third option, whatever box an exam shows
    // it in. The key is built on first use and shared by the tests as a constant.
    static const quiz::ChapterKey k(11, 4,
                                    {{1, quiz::letter("(c)")}, {2, quiz::letterSet("(a)(d)")}, {3, quiz::exact("30")},
                                     {4, quiz::text("a very long correct answer text")}},
                                    {});
    return k;
}

// Gives a shown question with no answer yet; callers add the answer fields. order[i] is the bank
// option drawn in box i + 1, and the default leaves the options where the bank has them.
QuestionRecord record(int b, QuestionType type, std::array<int, 5> order = {1, 2, 3, 4, 5})
{
    QuestionRecord r;
    r.bank = b;
    r.type = type;
    r.head = quiz::recordHead(type);
    r.order = order;
    return r;
}

TEST(QuizReport, HeaderAndColumns)
{
    // Ten positions: nine right, the tenth never answered.
    QList<QuestionRecord> records;
    for (int i = 0; i < 9; ++i) {
        QuestionRecord r = record(3, QuestionType::Typed);
        r.answer = QStringLiteral("30");
        records << r;
    }
    records << record(3, QuestionType::Typed);
    quiz::ExamSettings settings{10, 90, QStringLiteral("11")};
    // Position 0 marks the whole list; a number from 1 up would mark that position alone.
    const quiz::MarkTable table = quiz::markIt(records, 0, bank(), key());
    const quiz::Report report = quiz::buildReport(table, records, bank(), settings, 4);
    ASSERT_EQ(report.header.size(), 4);
    EXPECT_EQ(report.header[1], QString(13, u' ') + QStringLiteral("Time Taken: 4 minutes.  Percent: 90 %     Module: 11"));
    EXPECT_EQ(report.header[3],
              QString(8, u' ') + QStringLiteral(" Qn Your Answer:         Correct Answer:         Section Wg Rt"));
    ASSERT_EQ(report.lines.size(), 10);
    auto line = [](const char *number, const char *answer, const char *correct, const char *section) {
        // Nine blanks, three columns for number and gap, 20 for the answer, one blank and 26 for
        // the correct answer put the section at 9 + 3 + 20 + 1 + 26 = 59. leftJustified pads but
        // does not cut here, so the expected texts must fit their columns.
        return QString(9, u' ') + QString::fromLatin1(number) + QString::fromLatin1(answer).leftJustified(20) + u' '
            + QString::fromLatin1(correct).leftJustified(26) + QString::fromLatin1(section);
    };
    EXPECT_EQ(report.lines[0].text, line("1  ", "30 seconds", "30 seconds", "11-10"));
    EXPECT_TRUE(report.lines[0].right);
    // The marker's text for this is 24 characters long with its blanks; the first 20 fill the
    // column exactly, and no units follow.
    EXPECT_EQ(report.lines[9].text, line("10 ", "QUESTION NOT DONE!!!", "30 seconds", "11-10"));
    EXPECT_FALSE(report.lines[9].right);
    // Each column starts at the same place on every line, under its head.
    EXPECT_EQ(report.lines[0].text.indexOf(QStringLiteral("30")), quiz::kAnswerColumn);
    EXPECT_EQ(report.lines[9].text.indexOf(QStringLiteral("QUESTION")), quiz::kAnswerColumn);
    for (const quiz::ReportLine &l : {report.lines[0], report.lines[9]})
        EXPECT_EQ(l.text.indexOf(QStringLiteral("11-10")), quiz::kSectionColumn);
    EXPECT_EQ(report.header[3].indexOf(QStringLiteral("Your Answer:")), quiz::kAnswerColumn);
    EXPECT_EQ(report.header[3].indexOf(QStringLiteral("Correct Answer:")), quiz::kCorrectColumn);
}

TEST(QuizReport, ChoiceLettersAndCutColumns)
{
    QuestionRecord single = record(1, QuestionType::Single, {5, 3, 1, 2, 4}); // bank (c) shown in box 2
    single.chosenBox = 2;
    single.chosenId = quiz::optionId(1, 3);
    QuestionRecord multiple = record(2, QuestionType::Multiple, {2, 4, 3, 1, 5}); // bank a in box 4, d in box 2
    multiple.ticks[1] = quiz::optionId(2, 4);
    multiple.ticks[3] = quiz::optionId(2, 1);
    QuestionRecord longAnswer = record(4, QuestionType::Typed);
    longAnswer.answer = QStringLiteral("an answer far longer than its column");
    const QList<QuestionRecord> records{single, multiple, longAnswer};
    const quiz::MarkTable table = quiz::markIt(records, 0, bank(), key());
    const quiz::Report report = quiz::buildReport(table, records, bank(), {3, 90, QStringLiteral("11")}, 1);
    ASSERT_EQ(report.lines.size(), 3);
    // The key says (c), but the report prints the letter of the box: option 3 stands in box 2, so
    // both columns show (b).
    EXPECT_EQ(report.lines[0].text.mid(12), QStringLiteral("(b)").leftJustified(20) + u' ' + QStringLiteral("(b)").leftJustified(26) + QStringLiteral("11-1"));
    EXPECT_TRUE(report.lines[0].right);
    // Options 1 and 4 of the key stand in boxes 4 and 2; the letters come out in box order,
    // (b)(d). 47 is 20 + 1 + 26, the two columns without the section.
    EXPECT_EQ(report.lines[1].text.mid(12, 47), QStringLiteral("(b)(d)").leftJustified(20) + u' ' + QStringLiteral("(b)(d)").leftJustified(26));
    EXPECT_TRUE(report.lines[1].right);
    EXPECT_EQ(report.lines[2].text.mid(12, 20), QStringLiteral("an answer far longer"));
    // The section follows the correct answer's column straight away; the
    // rest of a key longer than the column goes on in the row under it.
    EXPECT_EQ(report.lines[2].text.mid(33), QStringLiteral("a very long correct answer11-3"));
    // The units are joined to the key before it is split, so they land in the second row; the
    // blank at the break is dropped.
    EXPECT_EQ(report.lines[2].more, QStringList{QString(quiz::kCorrectColumn, u' ') + QStringLiteral("text milliseconds")});
    EXPECT_EQ(quiz::numberGap(9), QStringLiteral("  "));
    EXPECT_EQ(quiz::numberGap(10), QStringLiteral(" "));
    // Blanks around the letter are ignored, and (f), past the five options, gives 0.
    EXPECT_EQ(quiz::optionDigit(QStringLiteral(" (d) ")), 4);
    EXPECT_EQ(quiz::optionDigit(QStringLiteral("(f)")), 0);
}

} // namespace

namespace {

const char kWordsBank[] = "chapter 11\n"
                          "question 1\ntext |What resistance?\nunits ohms\nsection 11-1\n"
                          "question 2\ntext |How many inputs?\nsection 11-2\n"
                          "question 3\ntext |Which instruction?\nsection 11-3\n"
                          "question 4\ntext $Name the two.\nsection 11-4\n"
                          "question 5\ntext |Which bits?\nsection 11-5\n"
                          "question 6\ntext |Which one?\nsection 11-6\n"
                          "question 7\ntext |Which elements?\nsection 11-7\n"
                          "question 8\ntext |What switches the load?\nunits s\nsection 11-8\n"
                          "question 9\ntext $Name the two measures.\nsection 11-9\n";

// The question's units follow the answer and the correct answer, always
// (an answer typed with them shows them twice); a typed key shows as the
// key holds it.
TEST(QuizReport, UnitsAfterBothAnswersAndKeysAsTheyAreHeld)
{
    quiz::BankLoad load = quiz::loadBank(kWordsBank);
    ASSERT_TRUE(load.ok());
    const quiz::ChapterKey key(11, 9,
                               {{1, quiz::exact("1750")},
                                {2, quiz::text("four(4)")},
                                {3, quiz::text("sequencer|SQO")},
                                {4, quiz::text("time|event").twoBlanks()},
                                {5, quiz::exact("0(zero)1(one)")},
                                {6, quiz::text("accumulated|accumulative|ACC")},
                                {7, quiz::text("I/O")},
                                {8, quiz::text("relays")},
                                {9, quiz::text("uptime|availability|latency").twoBlanks()}},
                               {});
    struct Case {
        int bank;
        const char *answer;
        const char *answer2;
        const char *shownAnswer;
        const char *shownKey;
        QStringList keyRows = {}; // the rest of a key its column cannot hold, a row each
    };
    const Case cases[] = {
        {1, "1750 ohms", "", "1750 ohms ohms", "1750 ohms"}, // typed with its units: added all the same
        {1, "1750ohms", "", "1750ohms ohms", "1750 ohms"},
        {1, "1750", "", "1750 ohms", "1750 ohms"},
        {2, "4", "", "4", "four(4)"},
        {3, "SQO", "", "SQO", "sequencer|SQO"},
        {4, "event", "time", "time|event", "time|event"}, // "Answer 1" is the second answer field
        {5, "1", "", "1", "0(zero)1(one)"},
        {6, "ACC", "", "ACC", "accumulated|accumulative|A", {"CC"}}, // wrapped, never cut
        {7, "I/O", "", "I/O", "I/O"},
        {8, "relays", "", "relays s", "relays s"},
        {9, "latency", "uptime", "uptime|latency", "uptime|availability|latenc", {"y"}},
    };
    QList<QuestionRecord> records;
    for (const Case &c : cases) {
        // Questions 4 and 9 have "$" in the bank; a record built by hand does not take its type
        // from there, so it is set to match.
        QuestionRecord r = record(c.bank, c.bank == 4 || c.bank == 9 ? QuestionType::TwoTyped : QuestionType::Typed);
        r.answer = QString::fromLatin1(c.answer);
        r.answer2 = QString::fromLatin1(c.answer2);
        records << r;
    }
    const quiz::MarkTable table = quiz::markIt(records, 0, load.bank, key);
    const quiz::Report report =
        quiz::buildReport(table, records, load.bank, {int(records.size()), 90, QStringLiteral("11")}, 1);
    ASSERT_EQ(report.lines.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < report.lines.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(report.lines[i].text.mid(12, 20), QString::fromLatin1(c.shownAnswer).leftJustified(20));
        // For question 6 the key has 11 + 1 + 12 + 1 + 3 = 28 characters and no blank to break at,
        // so 26 stay and "CC" moves down; question 9's key has 27 and passes "y" to the next row.
        EXPECT_EQ(report.lines[i].text.mid(33, 26), QString::fromLatin1(c.shownKey).leftJustified(26));
        QStringList rows;
        for (const QString &row : c.keyRows)
            rows << QString(quiz::kCorrectColumn, u' ') + row;
        EXPECT_EQ(report.lines[i].more, rows);
        EXPECT_TRUE(report.lines[i].right) << "every answer here is right";
    }
}

// The rows of a correct answer too long for its column: broken at blanks,
// and a path too long for a row after a folder's separator, so the file
// name stays whole.
TEST(QuizReport, WrappedRowsKeepFolderAndFileNamesWhole)
{
    // At width 12, "under the" is 9 long and " third" would make it 15, so a new row starts. At
    // width 20, "in C:\Users\" would fit, yet a path too long for a row begins on a row of its own
    // and then breaks after "C:\Users\Student\", 17 long. A word with no separator is cut at the
    // width, and an empty text still gives one empty row.
    const struct {
        const char *name;
        const char *text;
        int width;
        QStringList rows;
    } cases[] = {
        {"words", "under the third left shelf", 12, {"under the", "third left", "shelf"}},
        {"a path after its folders", "in /home/student/.local/share/Brenmark/Varnholt/Lab07_1.V5X", 30,
         {"in", "/home/student/.local/share/", "Brenmark/Varnholt/Lab07_1.V5X"}},
        {"a Windows path", "in C:\\Users\\Student\\Lab07_1.V5X", 20,
         {"in", "C:\\Users\\Student\\", "Lab07_1.V5X"}},
        {"a name longer than a row", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"nothing", "", 10, {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quiz::wrapColumn(QString::fromLatin1(c.text), c.width), c.rows);
    }
}

} // namespace
