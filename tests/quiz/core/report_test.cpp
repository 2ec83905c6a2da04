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
    static const quiz::ChapterKey k(11, 4,
                                    {{1, quiz::letter("(c)")}, {2, quiz::letterSet("(a)(d)")}, {3, quiz::exact("30")},
                                     {4, quiz::text("a very long correct answer text")}},
                                    {});
    return k;
}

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
    const quiz::MarkTable table = quiz::markIt(records, 0, bank(), key());
    const quiz::Report report = quiz::buildReport(table, records, bank(), settings, 4);
    ASSERT_EQ(report.header.size(), 4);
    EXPECT_EQ(report.header[1], QString(13, u' ') + QStringLiteral("Time Taken: 4 minutes.  Percent: 90 %     Module: 11"));
    EXPECT_EQ(report.header[3], QString(8, u' ') + QStringLiteral(" Qn Your Answer:         Correct Answer:         Section Wg Rt"));
    ASSERT_EQ(report.lines.size(), 10);
    auto line = [](const char *number, const char *answer, const char *correct, const char *section) {
        return QString(9, u' ') + QString::fromLatin1(number) + QString::fromLatin1(answer).leftJustified(20) + u' '
            + QString::fromLatin1(correct).leftJustified(26) + QString::fromLatin1(section);
    };
    EXPECT_EQ(report.lines[0].text, line("1  ", "30 seconds", "30 seconds", "11-10"));
    EXPECT_TRUE(report.lines[0].right);
    EXPECT_EQ(report.lines[9].text, line("10 ", "QUESTION NOT DONE!!!", "30 seconds", "11-10"));
    EXPECT_FALSE(report.lines[9].right);
    // The answer column starts at the same place on every line.
    EXPECT_EQ(report.lines[0].text.indexOf(QStringLiteral("30")), report.lines[9].text.indexOf(QStringLiteral("QUESTION")));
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
    EXPECT_EQ(report.lines[0].text.mid(12), QStringLiteral("(b)").leftJustified(20) + u' ' + QStringLiteral("(b)").leftJustified(26) + QStringLiteral("11-1"));
    EXPECT_TRUE(report.lines[0].right);
    EXPECT_EQ(report.lines[1].text.mid(12, 47), QStringLiteral("(b)(d)").leftJustified(20) + u' ' + QStringLiteral("(b)(d)").leftJustified(26));
    EXPECT_TRUE(report.lines[1].right);
    EXPECT_EQ(report.lines[2].text.mid(12, 20), QStringLiteral("an answer far longer"));
    EXPECT_EQ(report.lines[2].text.mid(33, 26), QStringLiteral("a very long correct answer"));
    EXPECT_EQ(quiz::numberGap(9), QStringLiteral("  "));
    EXPECT_EQ(quiz::numberGap(10), QStringLiteral(" "));
    EXPECT_EQ(quiz::optionDigit(QStringLiteral(" (d) ")), 4);
    EXPECT_EQ(quiz::optionDigit(QStringLiteral("(f)")), 0);
}

} // namespace
