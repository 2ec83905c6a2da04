/*
 * Drives exam sessions on a virtual clock, with a fake marker, a fake player and scripted message
 * boxes, and checks what they show, save, play and end. Narration codes go through HintWord into a
 * shared word, which a child process reads back as the viewer would. Minutes pass by advancing the
 * clock, so time limits are checked without waiting for them. The calculator tests start real
 * processes instead and have to wait for those in real time.
 */
#include "fixturebank.h"

#include "quiz/core/session.h"

#include "platform/clock/virtualclock.h"
#include "shared/words.h"
#include "tests/support/childprocess.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QRegularExpression>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::MsgAnswer;

// The trimmed reference is split at its first dash, and the parts are padded one by one. So 11-4
// gives 11 and 04, while -3-1 gives an empty part and 3-1, which become 0 and 03-1. A reference
// without a dash gives no code.
TEST(QuizHint, CodesFromSectionReferences)
{
    struct Case {
        const char *ref;
        const char *code; // nullptr: nothing is sent
    } cases[] = {
        {"3-10", "v0310"}, {"11-1", "v1101"}, {"14-11", "v1411"}, {" 5-3 ", "v0503"}, {"11-4", "v1104"},
        // Parts that are no number of 10 or more get their 0 whatever they are.
        {"3-x", "v030x"}, {"123-4", "v12304"}, {"3-100", "v03100"}, {"-3-1", "v003-1"}, {"x-10", "v0x10"},
        {"", nullptr}, {"3", nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> code = quiz::hintCode(QString::fromUtf8(c.ref));
        if (c.code)
            EXPECT_EQ(code.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.code)) << c.ref;
        else
            EXPECT_FALSE(code.has_value()) << c.ref << " gave " << code->toStdString();
    }
    // The blank on each side of the reference is trimmed off. The two blanks before and the four
    // after belong to the tooltip itself.
    EXPECT_EQ(quiz::hintTooltip(QStringLiteral(" 11-4 ")), QStringLiteral("  Section 11-4    "));
}

// A word whose file was cut and cannot be given its size back (the file
// size limit stands in for a full disk) refuses the code: the student is
// told as for a word that cannot be mapped, once, and no later code is
// written.
TEST(QuizHint, AWordThatRefusesTheCodeIsToldOnce)
{
    testsupport::TestWordPrefix words;
    testsupport::AnsweringDialogs dialogs;
    quiz::HintWord hints;
    hints.open(words.prefix(), QStringLiteral("quiz07"));
    ASSERT_TRUE(hints.isOpen());
    // The file is cut after the word was opened, because the opening itself has to succeed.
    ASSERT_EQ(::truncate(platform::ipc::wordPath(words.prefix(), shared::kMv2WavWord.name).c_str(), 0), 0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // 16 bytes are fewer than the 255 the word needs, so growing the file back to its size must
    // fail.
    small.rlim_cur = 16;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the call fails with an error instead, and send can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    hints.send(QStringLiteral("v0703"));
    hints.send(quiz::kStopNarration);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit and the signal handling hold for the whole process, so both are put back before
    // the checks; otherwise later tests that write files would fail too.
    std::signal(SIGXFSZ, previous);
    // Two sends but one box: after the first failure the word is no longer open, so the stop code
    // has nothing to write to.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.front().text, QStringLiteral("Can't create map view"));
    EXPECT_EQ(dialogs.boxes.front().title, QStringLiteral("quiz07"));
    EXPECT_FALSE(hints.isOpen());
}

// What the viewer's side reads from MV2wav, in another process.
std::string readWordInChild(const std::string &prefix)
{
    // The child opens the word by its name and gets a mapping of its own, so the test sees what is
    // really shared and not just what the parent holds in memory.
    const std::optional<std::string> read = testsupport::runInChild([prefix] {
        platform::ipc::SharedWord word = platform::ipc::SharedWord::open(prefix, shared::kMv2WavWord.name, shared::kMv2WavWord.size);
        std::string bytes(shared::kMv2WavWord.size, '\0');
        return word.readBytes(bytes.data(), bytes.size()) == bytes.size() ? bytes : std::string("unreadable");
    });
    // A failure comes back as a text of its own, which can never equal the 255 expected bytes, so
    // it fails the comparison.
    return read.value_or("no child");
}

// Builds the whole content of the word for an ASCII code: each character takes two bytes, low byte
// first, and the rest is filled with blanks of the same form. For v0703 that is 10 bytes of code
// and 245 of filling.
std::string expectedBytes(const char *code)
{
    std::string bytes;
    for (const char *c = code; *c; ++c)
        bytes += std::string{*c, '\0'};
    while (bytes.size() < 255)
        bytes += bytes.size() % 2 == 0 ? ' ' : '\0';
    return bytes;
}

// Gives every position the verdict set in right and records the positions, so a test can tell
// whether a Mark got through and for which question.
class FakeMarker : public quiz::Marker {
public:
    bool right = false;
    QList<int> marked;
    bool markOne(int position) override
    {
        marked << position;
        return right;
    }
};

class FakePlayer : public quiz::SoundPlayer {
public:
    QStringList played;
    void play(const QString &file) override { played << file; }
};

// The order of the members matters. The clock must exist before the exam reads its ticks, and the
// session comes last because it is built from the exam, settings, hints, marker and player. It is
// therefore also the first of them to be destroyed.
class QuizSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        hints.open(words.prefix(), QStringLiteral("quiz07"));
        ASSERT_TRUE(hints.isOpen());
        session.setSaveTyped([this] { ++saves; });
    }

    testsupport::TestWordPrefix words;
    platform::VirtualClock clock{1'000'000};
    quiz::Bank bank = quiztest::fixtureBank();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 8, platform::clock().ticks());
    // The 3 is the time limit in minutes that the tests below count down from.
    quiz::ExamSettings settings{quiz::kMaxQuestions, 3, QStringLiteral("07")};
    quiz::HintWord hints;
    FakeMarker marker;
    FakePlayer player;
    int saves = 0;
    quiz::ExamSession session{exam, settings, hints, marker, player, QStringLiteral("/prog")};
};

TEST_F(QuizSession, HintAndStopReachTheViewersSide)
{
    session.start();
    // Put a question of section 7-3 on screen.
    int target = 0;
    // The place of a question in the exam is not taken for granted, so each position, counted from
    // 1, is looked up through its bank row. If several belong to section 7-3, the last one is
    // used.
    for (int i = 1; i <= exam.count(); ++i) {
        if (bank.field(exam.row(i).bank, 18) == QStringLiteral("7-3"))
            target = i;
    }
    ASSERT_GT(target, 0);
    while (session.position() < target)
        session.next();
    session.hint();
    const std::string read = readWordInChild(words.prefix());
    ASSERT_EQ(read.size(), 255u);
    EXPECT_EQ(read, expectedBytes("v0703"));
    // Byte 254 is the low half of a blank whose high half no longer fits, since 255 is odd.
    EXPECT_EQ(read.back(), ' ');
    session.stopNarration();
    // Stopping is a code like any other, v0000, and replaces the one before it.
    EXPECT_EQ(readWordInChild(words.prefix()), expectedBytes("v0000"));
}

TEST_F(QuizSession, TimeLimitWarningAndEnd)
{
    QSignalSpy warned(&session, &quiz::ExamSession::warningStarted);
    QSignalSpy warningOver(&session, &quiz::ExamSession::warningEnded);
    QSignalSpy ended(&session, &quiz::ExamSession::ended);
    QSignalSpy minutes(&session, &quiz::ExamSession::minutesChanged);
    session.start();
    EXPECT_EQ(session.minutesLeft(), 3);
    clock.advance(30'000);
    // The minutes left change at whole minutes, so half a minute in still shows all 3.
    EXPECT_EQ(session.minutesLeft(), 3);
    EXPECT_TRUE(warned.isEmpty());
    clock.advance(30'000); // one minute: two left
    EXPECT_EQ(session.minutesLeft(), 2);
    ASSERT_EQ(warned.count(), 1);
    EXPECT_TRUE(session.isWarning());
    // During the warning Mark and Hint work; Next, Back and Exit do not.
    const int at = session.position();
    session.next();
    session.back();
    session.exit(); // no box is asked: the scripted provider would fail on it
    EXPECT_EQ(session.position(), at);
    session.mark();
    EXPECT_EQ(marker.marked, QList<int>{at});
    // The warning came at 60 s and is over at 65 s.
    clock.advance(5'000);
    EXPECT_EQ(warningOver.count(), 1);
    EXPECT_FALSE(session.isWarning());
    // These two steps bring the clock from 65 s to 90 s and then to 120 s. The 60 s after them
    // reach the limit of 180 s.
    clock.advance(25'000);
    clock.advance(30'000); // two minutes: the warning is not given twice
    EXPECT_EQ(warned.count(), 1);
    EXPECT_TRUE(ended.isEmpty());
    clock.advance(60'000); // three minutes
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(session.hasEnded());
    EXPECT_EQ(session.minutesTaken(), 3);
    clock.advance(120'000);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(QuizSession, StartedJustBeforeTheTickCountWrapsStillCounts)
{
    // The 32-bit count wraps 20 s into the exam: it starts at 4294947295 and stands at 39999 after
    // 60 s. The unsigned difference is still 60000, one minute, while a plain comparison would see
    // time run backwards.
    clock.setTicks(0xFFFFFFFFu - 20'000);
    quiz::Exam late = quiz::Exam::setUp(bank, 5, 8, platform::clock().ticks());
    quiz::ExamSession s(late, settings, hints, marker, player, QString());
    s.start();
    clock.advance(60'000);
    EXPECT_EQ(s.minutesLeft(), 2);
}

TEST_F(QuizSession, NavigationAtTheEndsAndExit)
{
    QSignalSpy shown(&session, &quiz::ExamSession::showRequested);
    session.start();
    session.back(); // at the first: the same question again
    EXPECT_EQ(session.position(), 1);
    EXPECT_EQ(shown.last()[0].toInt(), 1);
    // From position 1 it takes count - 1 steps to reach the last question, so the final four calls
    // must leave the session there.
    for (int i = 0; i < exam.count() + 3; ++i)
        session.next(); // at the last: the same question again
    EXPECT_EQ(session.position(), exam.count());
    EXPECT_EQ(shown.last()[0].toInt(), exam.count());
    const int savesBefore = saves;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitQuestion, platform::MsgButtons::YesNo,
                          platform::MsgIcon::Question, MsgAnswer::No);
        session.exit();
    }
    EXPECT_EQ(saves, savesBefore + 1); // the typed answers were saved before asking
    EXPECT_FALSE(session.hasEnded());
    EXPECT_EQ(shown.last()[0].toInt(), exam.count());
    // This spy is made after the No, so it counts just the end that the Yes brings.
    QSignalSpy ended(&session, &quiz::ExamSession::ended);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitQuestion, MsgAnswer::Yes);
        session.exit();
    }
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(QuizSession, MarkFeedbackAndSounds)
{
    QSignalSpy feedback(&session, &quiz::ExamSession::feedbackShown);
    QSignalSpy hidden(&session, &quiz::ExamSession::feedbackHidden);
    session.start();
    session.mark(); // unanswered: wrong
    ASSERT_EQ(feedback.count(), 1);
    // The verdict comes from the fake marker, whose right stays false until the test sets it.
    EXPECT_FALSE(feedback[0][0].toBool());
    ASSERT_EQ(player.played.size(), 1);
    // The sound is one of three, so a pattern is checked and not one name. The folder is the one
    // the session was given.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/prog/W1[123]\\.wav$")).match(player.played[0]).hasMatch()) << player.played[0].toStdString();
    // The verdict stands one second, whatever the student does meanwhile.
    session.next();
    clock.advance(999);
    EXPECT_TRUE(hidden.isEmpty());
    EXPECT_TRUE(session.isFeedbackShown());
    clock.advance(1);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(session.isFeedbackShown());
    clock.advance(5'000);
    EXPECT_EQ(hidden.count(), 1) << "hidden once";
    // A second Mark within the second gives its verdict a whole second.
    session.mark();
    // The second Mark comes at 600 ms. At 1200 ms the second of the first Mark is over, but that
    // of the second runs to 1600 ms, so nothing is hidden until the last 400 ms have passed.
    clock.advance(600);
    session.mark();
    clock.advance(600);
    EXPECT_EQ(hidden.count(), 1);
    clock.advance(400);
    EXPECT_EQ(hidden.count(), 2);
    marker.right = true;
    QSet<QString> sounds;
    // With equal and independent odds, sixty marks would miss one of the three sounds less than
    // once in ten billion runs.
    for (int i = 0; i < 60; ++i) {
        session.mark();
        sounds.insert(player.played.last());
    }
    EXPECT_EQ(sounds, (QSet<QString>{"/prog/R11.wav", "/prog/R12.wav", "/prog/R13.wav"}));
}

} // namespace

namespace {

// A stand-in calculator: a script that runs until it is asked to end.
class QuizCalculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile script(folder.filePath(QStringLiteral("calc")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // With exec the shell becomes the sleep, so the pid the calculator reports is that of the
        // lasting process and a SIGTERM sent to it ends it. A script left behind ends by itself
        // after a minute.
        script.write("#!/bin/sh\nexec sleep 60\n");
        // The script must be closed before it is started, as Linux refuses to run a file that is
        // open for writing.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QTemporaryDir folder;
};

TEST_F(QuizCalculator, CalcStartsOneCalculatorAndTheExamsEndClosesIt)
{
    platform::VirtualClock clock{1'000};
    testsupport::TestWordPrefix words;
    quiz::Bank bank = quiztest::fixtureBank();
    quiz::Exam exam = quiz::Exam::setUp(bank, 12, 8, platform::clock().ticks());
    // This word is never opened: the session starts and ends without a viewer's side.
    quiz::HintWord hints;
    FakeMarker marker;
    FakePlayer player;
    quiz::ExamSession session{exam, {quiz::kMaxQuestions, 3, QStringLiteral("07")}, hints, marker, player, QString()};
    quiz::Calculator calculator(folder.filePath(QStringLiteral("calc")));
    session.setCalculator(&calculator);
    session.start();
    session.calc();
    ASSERT_TRUE(calculator.isRunning());
    const qint64 first = calculator.pid();
    session.calc(); // the one started still runs: no second calculator
    EXPECT_EQ(calculator.pid(), first);
    // The student closes it; Calc starts it again.
    ASSERT_EQ(::kill(pid_t(first), SIGTERM), 0);
    // The end of a process takes real time, which the virtual clock does not move, so the test has
    // to wait for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !calculator.isRunning(); }));
    session.calc();
    EXPECT_TRUE(calculator.isRunning());
    EXPECT_NE(calculator.pid(), first);
    // Another program of the same kind is none of the exam's business.
    platform::ipc::ChildProgram other;
    ASSERT_TRUE(other.start(folder.filePath(QStringLiteral("calc"))).ok);
    session.endExam();
    EXPECT_FALSE(calculator.isRunning());
    // This program runs the same script, so closing by name would have ended it too; the exam may
    // end just the process it started.
    EXPECT_TRUE(other.isRunning());
    session.calc(); // after the end Calc does nothing
    EXPECT_FALSE(calculator.isRunning());
}

TEST_F(QuizCalculator, AMissingCalculatorIsToldNamingTheCommand)
{
    struct Case {
        QString command;
        // The box names the program without its folder. With no command at all it names the
        // calculators that would do.
        const char *named;
    } cases[] = {{QStringLiteral("/nowhere/galculator"), "galculator"},
                 {QString(), "a calculator (gnome-calculator, galculator or xcalc)"}};
    for (const Case &c : cases) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"),
                          QStringLiteral("Can't find the Calculator! Be sure %1 is installed on this computer.").arg(QString::fromLatin1(c.named)),
                          MsgAnswer::OK);
        quiz::Calculator calculator(c.command);
        calculator.activate(QStringLiteral("Morvend Practice Exam - Module 07"));
        EXPECT_FALSE(calculator.isRunning());
    }
    // The command is the first calculator found along the path.
    QDir(folder.path()).mkdir(QStringLiteral("bin"));
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("calc")), folder.filePath(QStringLiteral("bin/xcalc"))));
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("calc")), folder.filePath(QStringLiteral("bin/galculator"))));
    // The missing folder is passed over. In bin both programs are present, and galculator is taken
    // before xcalc although it was copied later.
    EXPECT_EQ(quiz::defaultCalculatorCommand(QStringLiteral("/nowhere:") + folder.filePath(QStringLiteral("bin"))),
              folder.filePath(QStringLiteral("bin/galculator")));
    // An empty result is the empty command of the case above, so the student is then told the list
    // of calculators.
    EXPECT_EQ(quiz::defaultCalculatorCommand(QStringLiteral("/nowhere")), QString());
}

} // namespace
