#pragma once
// A chapter's question bank, read from its authored text and kept as the
// numbered string table the exam, the marker and the answer keys read texts
// from: 1098 the chapter in two digits, 1099 the number of questions N, and
// 1100 + 20 (b - 1) + k field k of question b.
//
// The authored form (UTF-8, one line per field, blank lines ignored):
//
//   chapter 11
//   question 1
//   text <line 1 of the question, type mark first>   (up to six)
//   a <first line of option (a)>                      (up to two each, a to e)
//   units <units beside the typed answer>
//   vars ,min,max,step,decimals[,min,max,step,decimals ...]
//   section 11-4
//   figure 1000
//
// A field holds what follows its keyword and one blank, exactly as written
// (leading blanks of a text line decide nothing but are kept). A line or
// field not written reads as a single blank, as the exam expects.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quiz {

// Field numbers inside a question's block of twenty strings.
namespace field {
inline constexpr int kFirstText = 0;
inline constexpr int kTextLines = 6;
inline constexpr int kFirstOption = 6;
inline constexpr int kUnits = 16;
inline constexpr int kVars = 17;
inline constexpr int kSection = 18;
inline constexpr int kFigure = 19;
inline constexpr int kPerQuestion = 20;
} // namespace field

inline constexpr int kChapterId = 1098;
inline constexpr int kSizeId = 1099;
constexpr int stringId(int question, int fieldNo) { return 1100 + field::kPerQuestion * (question - 1) + fieldNo; }
// The string id of bank option k (1 to 5) of question b: what the exam table
// stores for a chosen or ticked option.
constexpr int optionId(int question, int option) { return 1084 + 20 * question + 2 * option; }

// The picture numbers every quiz carries besides its figures.
namespace picture {
inline constexpr int kReportBlank = 1094; // the report's empty box
inline constexpr int kTicked = 1095;      // ticked check box
inline constexpr int kEmpty = 1096;       // empty check box
inline constexpr int kCross = 1097;       // the report's cross
inline constexpr int kFirstFigure = 1000;
constexpr bool isShared(int number) { return number >= kReportBlank && number <= kCross; }
} // namespace picture

enum class QuestionType { Single, Multiple, Typed, TwoTyped, Vars };

// The type of a question from the first character of its first line after
// the leading blanks; its tag and record head.
QuestionType typeOfFirstLine(const QString &line);
QString typeTag(QuestionType type);
QString recordHead(QuestionType type);
constexpr bool isChoice(QuestionType type) { return type == QuestionType::Single || type == QuestionType::Multiple; }

// One authored question as written, with the line of the file it starts on.
struct BankQuestion {
    int number = 0;
    int sourceLine = 0;
    QHash<int, QString> fields; // field number -> text, only those written
};

// A problem with the bank's text, named by line or question for the author.
struct BankProblem {
    int line = 0;     // 0 when not tied to a line
    int question = 0; // 0 when not tied to a question
    QString message;
    QString text() const;
};

class Bank {
public:
    QString chapter() const { return m_chapter; }
    int chapterNumber() const { return m_chapter.toInt(); }
    int size() const { return int(m_questions.size()); }
    // The string of a number of the table; " " for a line not written and
    // for ids outside the table.
    QString string(int id) const;
    // Field k of bank question b (1 to N).
    QString field(int question, int fieldNo) const { return string(stringId(question, fieldNo)); }
    QuestionType type(int question) const { return typeOfFirstLine(field(question, field::kFirstText)); }
    const QList<BankQuestion> &questions() const { return m_questions; }

private:
    friend class BankReader;
    QString m_chapter;
    QList<BankQuestion> m_questions;
    QHash<int, QString> m_table;
};

struct [[nodiscard]] BankLoad {
    Bank bank;
    QList<BankProblem> problems; // lines the loader could not place
    bool ok() const { return problems.isEmpty(); }
};

// Reads the authored text. Lines that cannot be placed are reported and
// passed over, so the linter can report every problem of a bank at once.
BankLoad loadBank(const QByteArray &utf8);

} // namespace quiz
