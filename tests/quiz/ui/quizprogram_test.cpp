/*
 * Drives a QuizProgram in process with simulated clicks and key presses, from the welcome dialog
 * through the exam window to the marker window. Each test runs on one fixture, which points the
 * environment at temporary folders and a private word prefix before the test body makes a program.
 * Requests between copies travel over the channel named quiz07, so a test must let the event loop
 * run until they arrive. Question boxes are answered by a ScriptedDialogs object, which has to
 * exist before the click or request that raises the box.
 */
#include "quiz/ui/examwindow.h"
#include "tests/quiz/fixturekey.h"
#include "quiz/ui/markerwindow.h"
#include "quiz/ui/quizprogram.h"
#include "quiz/core/report.h"
#include "quiz/core/marking.h"
#include "tests/support/scripteddialogs.h"
#include "quiz/ui/welcomedialog.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/requestchannel.h"
#include "platform/ipc/sharedword.h"
#include "shared/words.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The program on the fixture bank in this test's resources, with its own
// runtime folder so its lock meets no other test's.
class QuizProgramStart : public ::testing::Test {
protected:
    // Members are built in the order written, so the folder must stand above the ScopedEnv that
    // takes its path. Destruction runs the other way, and the folder outlasts the variable that
    // names it.
    testsupport::TempFolder runtime;
    testsupport::ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path()};
    // The same prefix goes into the environment for the program and into the tests' own wordPath
    // and SharedWord::open calls, which is how both sides come to the same word.
    testsupport::TestWordPrefix words;
    testsupport::ScopedEnv prefix{"VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix())};
    // The student's own folder, which an exam leaves as it was.
    testsupport::TempFolder data;
    // The whole-exam test lists this folder at its end and expects it to be empty, hidden files
    // included.
    testsupport::ScopedEnv appData{"APPDATA", data.path()};
};

// A click is handled before mouseClick returns, so the exam and its window can be checked right
// after OK without waiting.
TEST_F(QuizProgramStart, OkSetsTheExamUpFromTheSettings)
{
    // The clock is handed to nobody: its existence is enough to put the program on it. It is
    // declared first and so outlives the program that reads it.
    platform::VirtualClock clock(86'399'000); // one second before a midnight, as a tick count
    quiz::QuizProgram program;
    program.setSeed(99);
    ASSERT_TRUE(program.start());
    ASSERT_NE(program.welcome(), nullptr);
    // The bank is already in place after start(), before OK has made an exam from it.
    EXPECT_EQ(program.bank().chapter(), QStringLiteral("07"));
    program.welcome()->questionsBox()->setText(QStringLiteral("10"));
    QTest::mouseClick(program.welcome()->okButton(), Qt::LeftButton);
    // An ASSERT, because the next lines go through this pointer and a null one would end the whole
    // test run.
    ASSERT_NE(program.exam(), nullptr);
    EXPECT_EQ(program.exam()->count(), 10);
    EXPECT_EQ(program.exam()->seed(), 99u);
    EXPECT_EQ(program.exam()->startTicks(), 86'399'000u); // the monotonic clock, not the time of day
    ASSERT_NE(program.examWindow(), nullptr);
    EXPECT_EQ(program.examWindow()->windowTitle(), QStringLiteral("Morvend Practice Exam - Module 07"));
    // The dialog is hidden, not destroyed: welcome() still gives a usable pointer during the exam.
    EXPECT_FALSE(program.welcome()->isVisible());
}

TEST_F(QuizProgramStart, CancelNeverOpensTheExamNorTheHintWord)
{
    quiz::QuizProgram program;
    ASSERT_TRUE(program.start());
    QTest::mouseClick(program.welcome()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(program.exam(), nullptr);
    EXPECT_EQ(program.examWindow(), nullptr);
    EXPECT_FALSE(program.welcome()->isVisible());
    // The path is built with this test's own prefix, so a word left by another test cannot make
    // this fail.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(platform::ipc::wordPath(words.prefix(), shared::kMv2WavWord.name))));
}

TEST_F(QuizProgramStart, ASecondCopyOfTheChapterEndsAtOnce)
{
    quiz::QuizProgram first;
    ASSERT_TRUE(first.start());
    quiz::QuizProgram second;
    // The copy held by first counts even inside the same process, so two program objects are
    // enough to show the refusal.
    EXPECT_FALSE(second.start());
    // Finding the chapter already running counts as a normal end, so the exit code is 0 although
    // start() gave false.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.welcome(), nullptr);
    EXPECT_TRUE(first.welcome()->isVisible());
}

TEST_F(QuizProgramStart, ASecondCopyAsksTheRunningOneToComeForward)
{
    // The test stands in for the running copy: it holds the chapter's lock
    // and listens on its channel.
    platform::ipc::InstanceGuard running = platform::ipc::InstanceGuard::acquire(QStringLiteral("quiz07"));
    // The guard stays a local for the whole test, since second.start() below must find the lock
    // taken.
    ASSERT_TRUE(running.isHeld());
    platform::ipc::RequestListener channel;
    ASSERT_TRUE(channel.listen(QStringLiteral("quiz07")));
    // The spy is connected before the second copy starts, so a request that comes early is still
    // recorded.
    QSignalSpy requests(&channel, &platform::ipc::RequestListener::requested);
    quiz::QuizProgram second;
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.welcome(), nullptr);
    // The request is delivered by the event loop, which waitUntil keeps running. The ASSERT also
    // guards requests[0] below, which needs at least one entry.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests[0][0].value<platform::ipc::Request>(), platform::ipc::Request::Raise);
}


// Sender and receiver are the same process here, so nothing happens on a Close request until the
// wait lets the event loop deliver it.
TEST_F(QuizProgramStart, AskedToCloseItClosesItsActiveWindowAsTheCloseBoxWould)
{
    {
        // The enclosing block destroys this program before the next one starts. Both are quiz07,
        // and a second start() gives false while the first still runs.
        quiz::QuizProgram program;
        ASSERT_TRUE(program.start());
        QSignalSpy ended(&program, &quiz::QuizProgram::ended);
        ASSERT_TRUE(platform::ipc::sendRequest(QStringLiteral("quiz07"), platform::ipc::Request::Close));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !ended.isEmpty(); }));
        EXPECT_FALSE(program.welcome()->isVisible());
        // Closing at the welcome ends the program without an exam ever having been made.
        EXPECT_EQ(program.exam(), nullptr);
    }

    // During the exam the exam's window is the one closed.
    quiz::QuizProgram examining;
    ASSERT_TRUE(examining.start());
    QTest::mouseClick(examining.welcome()->okButton(), Qt::LeftButton);
    ASSERT_NE(examining.examWindow(), nullptr);
    ASSERT_TRUE(platform::ipc::sendRequest(QStringLiteral("quiz07"), platform::ipc::Request::Close));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !examining.examWindow()->isVisible(); }));
}

TEST_F(QuizProgramStart, StartAsksEveryOtherChapterToCloseAndNeverItsOwn)
{
    // Stand-ins for the other chapters' quizzes: a listener per chapter.
    std::vector<std::unique_ptr<platform::ipc::RequestListener>> others;
    // Collects the chapters whose listener got a Close; a request of another kind is not counted.
    QList<int> closed;
    // This makes 22 listeners, 1 to 23 without 7. Those for 20 to 23 are there to show that they
    // hear nothing.
    for (int chapter = 1; chapter <= 23; ++chapter) {
        // Chapter 7 is the program's own, so its channel is left free for the program to listen
        // on.
        if (chapter == 7)
            continue;
        auto listener = std::make_unique<platform::ipc::RequestListener>();
        ASSERT_TRUE(listener->listen(quiz::quizProgramName(chapter)));
        // The chapter is captured by value because the loop changes it; the list is captured by
        // reference so that all listeners fill the same one.
        QObject::connect(listener.get(), &platform::ipc::RequestListener::requested, [&closed, chapter](platform::ipc::Request r) {
            if (r == platform::ipc::Request::Close)
                closed << chapter;
        });
        others.push_back(std::move(listener));
    }
    quiz::QuizProgram program;
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(testsupport::waitUntil([&] { return closed.size() >= 18; }));
    // The wait above ends at the 18 expected requests (19 chapters less one). This pause gives a
    // surplus one, say to chapter 20, time to arrive and fail the comparison.
    QTest::qWait(100);
    // The order in which separate channels deliver is not fixed, so the list is sorted first. A
    // chapter asked twice would still show as a duplicate.
    std::sort(closed.begin(), closed.end());
    QList<int> expected;
    for (int chapter = 1; chapter <= 19; ++chapter) {
        if (chapter != 7)
            expected << chapter;
    }
    EXPECT_EQ(closed, expected); // 1 to 19 but 7: no request to 20 to 23
    EXPECT_TRUE(program.welcome()->isVisible());
}

} // namespace

namespace {

// A player whose play() does nothing, so an exam can run through without sound or sound files.
class Silent : public quiz::SoundPlayer {
public:
    void play(const QString &) override {}
};

// The right answers are worked out from the fixture key and the drawn order of the options, so the
// test does not depend on which questions the seed picks.
TEST_F(QuizProgramStart, AWholeExamFromWelcomeToExit)
{
    platform::VirtualClock clock(1000);
    quiz::QuizProgram program;
    program.setSeed(5);
    // Set before start(). Without a key that fits the fixture bank the exam ends with no marker
    // window, as the last test of these shows.
    program.setKey(&quiztest::fixtureKey());
    program.setPlayer(std::make_unique<Silent>());
    QSignalSpy ended(&program, &quiz::QuizProgram::ended);
    ASSERT_TRUE(program.start());
    program.welcome()->questionsBox()->setText(QStringLiteral("10"));
    QTest::mouseClick(program.welcome()->okButton(), Qt::LeftButton);
    quiz::ExamWindow *window = program.examWindow();
    ASSERT_NE(window, nullptr);
    const quiz::Exam &exam = *program.exam();
    ASSERT_EQ(exam.count(), 10);
    auto control = [&](const QString &name) { return window->control(name); };
    // Every question answered right but the last, which is left unanswered.
    for (int position = 1; position < 10; ++position) {
        // Positions count from 1. The check also proves that the Next click of the round before
        // moved on by exactly one.
        ASSERT_EQ(program.session()->position(), position);
        const int b = exam.row(position).bank;
        // The key's entry may depend on the numbers drawn for the question, so they are read back
        // from the exam and passed in as floats.
        const quiz::LoadedEntry entry = quiztest::fixtureKey().load(b, [&] {
            // Braces zero the array, so a question with two values passes those two and three
            // zeros.
            quiz::Values v{};
            const QStringList texts = exam.values(b);
            for (int k = 0; k < texts.size() && k < 5; ++k)
                v[std::size_t(k)] = texts[k].toFloat();
            return v;
        }());
        switch (exam.bank().type(b)) {
        case quiz::QuestionType::Single:
            for (int box = 1; box <= 5; ++box) {
                // The order says which option stands in each box, and option 1 is the right one.
                // With the order 3, 1, 2, 5, 4 it stands in box 2, whose control is optAnswer1,
                // since control names count from 0.
                if (exam.row(position).order[std::size_t(box - 1)] == 1)
                    QTest::mouseClick(control(QStringLiteral("optAnswer%1").arg(box - 1)), Qt::LeftButton);
            }
            break;
        case quiz::QuestionType::Multiple:
            for (int box = 1; box <= 5; ++box) {
                // The entry's text holds the letters of the right options. A box is ticked when
                // the letter of the option standing in it, not of the box itself, is among them.
                if (entry.text.contains(quiz::optionLetter(exam.row(position).order[std::size_t(box - 1)])))
                    QTest::mouseClick(control(QStringLiteral("picCheck%1").arg(box - 1)), Qt::LeftButton);
            }
            break;
        case quiz::QuestionType::TwoTyped:
            // These two words are typed whatever the entry says, so a question of this type in the
            // fixture bank must take them as its answer.
            QTest::keyClicks(window->answer1Box(), QStringLiteral("on"));
            QTest::keyClicks(window->answerBox(), QStringLiteral("off"));
            break;
        default:
            QTest::keyClicks(window->answerBox(), entry.text);
            break;
        }
        // The ninth click leaves the exam on question 10, which the loop does not answer.
        QTest::mouseClick(control(QStringLiteral("cmdNextQ")), Qt::LeftButton);
    }
    // 4 x 60,000 ms on the virtual clock is what the report prints as 4 minutes; no real time
    // passes.
    clock.advance(4 * 60'000);
    {
        // Made before the click because the question is asked while the click is still being
        // handled. The block ends it before the marker is checked.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitQuestion, platform::MsgAnswer::Yes);
        QTest::mouseClick(control(QStringLiteral("cmdExit")), Qt::LeftButton);
    }
    quiz::MarkerWindow *marker = program.markerWindow();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(window->isVisible());
    const QStringList lines = marker->printedLines();
    // Guards the fixed indexes below: lines[13] needs at least 14 lines.
    ASSERT_GE(lines.size(), 14) << lines.join(u'\n').toStdString();
    // Nine right answers out of ten give the 90 %.
    EXPECT_EQ(lines[1], QString(13, u' ') + QStringLiteral("Time Taken: 4 minutes.  Percent: 90 %     Module: 07"));
    // The heads take indexes 0 to 3, so question n is at index 3 + n and the unanswered tenth at
    // 13.
    EXPECT_TRUE(lines[13].contains(QStringLiteral("QUESTION NOT DONE!!!"))) << lines[13].toStdString();
    // The report is the four heads' lines and one line a question, nothing
    // under them; the results are kept nowhere.
    EXPECT_EQ(lines.size(), 4 + 10) << lines.join(u'\n').toStdString();
    marker->grab().save(QDir::current().filePath(QStringLiteral("quiz-marker-exam.png")));
    // The viewer's side holds the word while the quiz ends.
    platform::ipc::SharedWord word = platform::ipc::SharedWord::open(words.prefix(), shared::kMv2WavWord.name, 255);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitMarkerQuestion, platform::MsgAnswer::Yes);
        QTest::mouseClick(marker->exitButton(), Qt::LeftButton);
    }
    // The spy has listened since before start(), so a count of 1 also shows that the end of the
    // exam did not emit it when the marker opened.
    EXPECT_EQ(ended.count(), 1);
    // Nothing of the sitting is left in the student's folder.
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
    // Five UTF-16 units are ten bytes with no room for a terminator, which is why fromUtf16 below
    // is given the length.
    char16_t text[5] = {};
    (void)word.readBytes(text, sizeof text);
    EXPECT_EQ(QString::fromUtf16(text, 5), quiz::kStopNarration);
}

TEST_F(QuizProgramStart, AskedToCloseWithTheResultsUpItClosesTheMarker)
{
    quiz::QuizProgram program;
    program.setKey(&quiztest::fixtureKey());
    program.setPlayer(std::make_unique<Silent>());
    QSignalSpy ended(&program, &quiz::QuizProgram::ended);
    ASSERT_TRUE(program.start());
    program.welcome()->questionsBox()->setText(QStringLiteral("1"));
    QTest::mouseClick(program.welcome()->okButton(), Qt::LeftButton);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitQuestion, platform::MsgAnswer::Yes);
        QTest::mouseClick(program.examWindow()->control(QStringLiteral("cmdExit")), Qt::LeftButton);
    }
    ASSERT_NE(program.markerWindow(), nullptr);
    ASSERT_TRUE(program.markerWindow()->isVisible());
    // The student stays with the results the first time and lets them go the second.
    for (const platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        // A new script for each pass, so pending() counts just the one box expected in it.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitMarkerQuestion, answer);
        ASSERT_TRUE(platform::ipc::sendRequest(QStringLiteral("quiz07"), platform::ipc::Request::Close));
        // Zero pending means the box was shown and got its scripted answer.
        ASSERT_TRUE(testsupport::waitUntil([&] { return dialogs.pending() == 0; })) << "the marker was not asked to close";
        EXPECT_TRUE(dialogs.boxes().last().foreground) << "asked in front of the quiz that is starting";
        // After No nothing should follow, and only a short wait can show that; an unwanted end
        // would have time to arrive.
        QTest::qWait(50);
        // The spy spans both passes: 0 after No, then 1 after Yes.
        EXPECT_EQ(ended.count(), answer == platform::MsgAnswer::Yes ? 1 : 0);
    }
}

// The fixture bank says chapter 07 but holds 12 questions: chapter 7's key
// (92 entries) is not the key of this bank, so nothing is marked against it
// and the exam's end closes the program without a report.
TEST_F(QuizProgramStart, AChaptersKeyMarksOnlyABankOfItsSize)
{
    // No setKey() call here, so the program is left with the key it finds for chapter 07.
    platform::VirtualClock clock(1000);
    quiz::QuizProgram program;
    program.setSeed(5);
    program.setPlayer(std::make_unique<Silent>());
    QSignalSpy ended(&program, &quiz::QuizProgram::ended);
    ASSERT_TRUE(program.start());
    QTest::mouseClick(program.welcome()->okButton(), Qt::LeftButton);
    ASSERT_NE(program.examWindow(), nullptr);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Morvend Practice Exam - Module 07"), quiz::kExitQuestion, platform::MsgAnswer::Yes);
        QTest::mouseClick(program.examWindow()->control(QStringLiteral("cmdExit")), Qt::LeftButton);
    }
    EXPECT_EQ(program.markerWindow(), nullptr);
    // With nothing to mark, the Yes that ends the exam ends the program too, within the click.
    EXPECT_EQ(ended.count(), 1);
}

} // namespace
