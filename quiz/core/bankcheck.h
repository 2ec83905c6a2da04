#pragma once
// Proves a chapter's bank against its key: every question's form fits its
// entry, every keyed letter names an option, every entry accepts its own
// first alternative and computes over the corners of its values, and a robot
// that answers from the key scores 100 % on every drawn exam while one that
// answers wrongly scores 0.

#include "quiz/core/bank.h"
#include "quiz/core/key.h"

#include <QList>

#include <array>
#include <QMap>
#include <QStringList>

namespace quiz {

QList<BankProblem> checkBankAgainstKey(const Bank &bank, const ChapterKey &key, int robotSeeds = 200);

// Every question's course section against the course the viewer plays:
// Hint on a section with no narration would be silent.
QList<BankProblem> checkNarrations(const Bank &bank, const QString &courseFolder);

// Every typed question beside its key, for a reviewer's reading.
QStringList reviewListing(const Bank &bank, const ChapterKey &key);

// A share of a bank's single-choice questions: those of them a measure
// counts. Questions with option pictures are left out.
struct SingleChoiceShare {
    int singleChoice = 0;
    QList<int> questions; // counted by the measure
    int percent() const { return singleChoice == 0 ? 0 : int((questions.size() * 100 + singleChoice / 2) / singleChoice); }
};

// How often a student who always picks the longest option of a
// single-choice question picks the keyed one: the keyed option is counted
// when it has more drawn characters than each of the other four.
using KeyedLongest = SingleChoiceShare;
KeyedLongest keyedLongest(const Bank &bank, const ChapterKey &key);
inline constexpr int kMaxKeyedLongestPercent = 30;

// How often a student with the named section's page open finds the keyed
// option on it word for word: the keyed option is counted when it has at
// least kMinCopiedCharacters drawn characters and its words stand together
// on the page (the course source's section file under courseSource,
// markup left out). A section with no page is a problem.
struct [[nodiscard]] KeyedOnPage {
    SingleChoiceShare share;
    QList<BankProblem> problems;
};
KeyedOnPage keyedOnPage(const Bank &bank, const ChapterKey &key, const QString &courseSource);
inline constexpr int kMinCopiedCharacters = 12;
inline constexpr int kMaxKeyedOnPagePercent = 15;
[[nodiscard]] QList<BankProblem> checkKeyedOnPage(const KeyedOnPage &measured);

// How often the option that echoes its page is the key, by two readings.
//
// An option echoes a sentence of its section's page when at least
// kMinEchoPercent of its content words (words of kMinContentLetters
// letters or more that are not common words) stand in one sentence of the
// page, and kEchoLeadPoints more than in any other option of the question.
//
// An option quotes its page when kMinQuotedWords or more of its words
// stand on the page together and in order, kQuoteLeadWords more than the
// longest such run of any other option of the question.
//
// Of a bank's single-choice questions where one option echoes (or quotes),
// that option may be the key in at most kMaxKeyedEchoPercent of them: a
// student who picks the page's wording would otherwise pass without
// understanding, so the distractors use the page's words too.
enum class EchoReading { Sentence, QuotedRun };
struct [[nodiscard]] KeyedEchoes {
    EchoReading reading = EchoReading::Sentence;
    QList<int> echoing; // single-choice questions where one option echoes
    QList<int> keyed;   // of them, those where it is the key
    // Each echoing question's options: their echo in percent (a sentence)
    // or their longest run in words (a quoted run).
    QMap<int, std::array<int, 5>> scores;
    int keyPercent() const { return echoing.isEmpty() ? 0 : int((keyed.size() * 100 + echoing.size() / 2) / echoing.size()); }
};
inline constexpr int kMinEchoPercent = 60;
inline constexpr int kEchoLeadPoints = 15;
inline constexpr int kMinContentLetters = 4;
inline constexpr int kMinQuotedWords = 4;
inline constexpr int kQuoteLeadWords = 2;
inline constexpr int kMaxKeyedEchoPercent = 40;
// Whether a word of an option carries content of its own: long enough and
// not a common word.
[[nodiscard]] bool isContentWord(const QString &word);
// Each option's echo of the sentences: the largest share, in percent, of its
// content words that stand in one of them (0 for an option with none).
[[nodiscard]] std::array<int, 5> echoPercents(const Bank &bank, int b, const QList<QStringList> &sentences);
// The option (1 to 5) of question b that echoes one of the sentences, or 0.
[[nodiscard]] int echoingOption(const Bank &bank, int b, const QList<QStringList> &sentences);
// Each option's longest run of words that stands on the page (its words in
// reading order) together and in order.
[[nodiscard]] std::array<int, 5> quotedRuns(const Bank &bank, int b, const QStringList &pageWords);
// The option (1 to 5) of question b that quotes the page, or 0.
[[nodiscard]] int quotingOption(const Bank &bank, int b, const QStringList &pageWords);
KeyedEchoes keyedEchoes(const Bank &bank, const ChapterKey &key, const QString &courseSource);
KeyedEchoes keyedQuotes(const Bank &bank, const ChapterKey &key, const QString &courseSource);
[[nodiscard]] QList<BankProblem> checkKeyedEchoes(const KeyedEchoes &measured);

// The forms each literal typed key's section page writes for it: the key's
// words with another ending (a plural, a past, an -ing form: "forcing" for
// "Force") and an initial joined to the next word where the page writes
// the words out too ("E-stop" beside "emergency stop"), each judged by
// the marker as a typed answer. The marker takes a word one letter longer
// or shorter than the key's and no other ending, so a student who answers
// in the page's form is marked wrong unless the question asks for the
// key's form by name: "singular" where the page writes the key's word in
// the plural, "plural" where it writes the key's plural word in the
// singular, and "verb" or "noun" where it writes a past or an -ing form of
// it. A refused form the question does not rule out so fails.
struct TypedKeyForm {
    int question = 0;
    QString key;
    QStringList forms;     // what the page writes for it
    QStringList refused;   // of them, what the key marks wrong
    QStringList unnamed;   // of those, the ones the question's wording does not rule out
};
// The word a question must use to ask for the key's own form where its
// page writes the form given: "singular", "plural" or "verb|noun" (either);
// empty for a form that is no other ending of a key's word ("E-stop"),
// which no wording rules out.
QString formNameFor(const QString &keyText, const QString &refusedForm);
struct [[nodiscard]] TypedKeyForms {
    QList<TypedKeyForm> keys;
};
TypedKeyForms typedKeyForms(const Bank &bank, const ChapterKey &key, const QString &courseSource);
[[nodiscard]] QList<BankProblem> checkTypedKeyForms(const TypedKeyForms &measured);

// The questions marked as asking the student to apply what their section
// teaches (a list beside the bank, applied.txt, which the quiz program
// never reads): one a line, its number, what it asks for and a note for
// the reviewer; "#" begins a line of notes. The kinds: "rung" (what a rung
// written in the question does), "value" (a timer's, counter's or other
// value worked out), "convert" (a number into another form), "choose" (the
// instruction, device or wiring for a described job), "fault" (what is
// wrong in a described rung or circuit), "read" (a value off a described
// trend, table or display).
struct [[nodiscard]] AppliedList {
    QMap<int, QString> kinds; // bank question -> what it asks for
    QList<BankProblem> problems; // by line of the list
};
const QStringList &applicationKinds();
AppliedList readAppliedList(const QByteArray &utf8, const Bank &bank);
// At least a third of a bank's questions apply their section.
[[nodiscard]] constexpr bool enoughApplied(int applied, int questions) { return applied * 3 >= questions; }
[[nodiscard]] QList<BankProblem> checkAppliedShare(const Bank &bank, const AppliedList &list);

// What lets a student score without knowing the section, or leaves a
// question unanswerable when drawn alone: a bank whose keyed options are
// the longest above the allowed share, a two-blank question that gives each
// blank its own role (the marker accepts the pair in either order), and a
// question that leans on another one.
QList<BankProblem> checkQuestionWording(const Bank &bank, const ChapterKey &key);

} // namespace quiz
