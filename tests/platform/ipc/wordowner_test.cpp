#include "platform/ipc/wordowner.h"

#include "platform/ipc/sharedword.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

class WordOwnerTest : public ::testing::Test {
protected:
    std::string markPath() const { return wordPath(m_words.prefix(), kWordOwnerMark); }
    testsupport::TestWordPrefix m_words;
};

TEST_F(WordOwnerTest, RunsWhileAnyHolderHoldsTheMark)
{
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Gone) << "never made: nobody ever drove the words";
    WordOwnerMark first = WordOwnerMark::hold(m_words.prefix());
    ASSERT_TRUE(first.isHeld()) << first.error().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(markPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Runs);

    // A second simulator on the same words keeps them driven after the first goes.
    WordOwnerMark second = WordOwnerMark::hold(m_words.prefix());
    ASSERT_TRUE(second.isHeld()) << second.error().toStdString();
    first.release();
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Runs);
    WordOwnerMark moved = std::move(second);
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Runs) << "a move keeps the lock";
    moved.release();
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Gone);

    testsupport::TestWordPrefix other;
    const WordOwnerMark elsewhere = WordOwnerMark::hold(other.prefix());
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Gone) << "another run's mark says nothing of these words";
}

TEST_F(WordOwnerTest, AKilledOwnerIsGoneAtOnce)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The owner: holds the mark, says so, and waits to be killed.
        const WordOwnerMark mark = WordOwnerMark::hold(m_words.prefix());
        const char held = mark.isHeld() ? '1' : '0';
        (void)::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, '1');
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Runs);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Gone) << "no clean-up ran, and still the mark is free";
}

TEST_F(WordOwnerTest, SomethingElseInTheMarksPlaceIsNeitherHeldNorTakenForGone)
{
    // A link in the mark's place is never followed; the words' driver
    // cannot be told, so a world keeps running rather than end on a guess.
    const std::string target = markPath() + ".target";
    ASSERT_EQ(::symlink(target.c_str(), markPath().c_str()), 0);
    const WordOwnerMark mark = WordOwnerMark::hold(m_words.prefix());
    EXPECT_FALSE(mark.isHeld());
    EXPECT_FALSE(mark.error().isEmpty());
    EXPECT_EQ(wordOwner(m_words.prefix()), WordOwner::Unknown);
    ::unlink(markPath().c_str());
    ::unlink(target.c_str());
}

} // namespace
} // namespace platform::ipc
