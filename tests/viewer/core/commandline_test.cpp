#include "viewer/core/commandline.h"
#include "viewer/core/screenclass.h"

#include <gtest/gtest.h>

namespace morvend {
namespace {

TEST(ScreenClass, RowsAndTheirEdges)
{
    struct Case {
        int w, h, expected;
    };
    const Case cases[] = {
        // The sizes the course is known to meet.
        {1920, 1080, 6}, {1366, 768, 2}, {1280, 1024, 4}, {1280, 800, 3}, {1024, 768, 2}, {800, 600, 1},
        {1929, 1200, 6},
        // Each width band's edge: the wider side belongs to the next band.
        {919, 1200, 1}, {920, 1200, 4}, {920, 767, 1},
        {1365, 900, 4}, {1366, 900, 2}, {1366, 767, 1},
        {1399, 768, 2}, {1400, 900, 5}, {1400, 800, 3},
        {1699, 1000, 5}, {1700, 1000, 6}, {1700, 999, 3},
        {1929, 1080, 6}, {1930, 1200, 7}, {1930, 1080, 6}, {1930, 1050, 5}, {1930, 1024, 4},
        {1930, 800, 3}, {1930, 768, 2}, {1930, 767, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetScreenSize(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(ScreenClass, ContentsPageAndLetters)
{
    EXPECT_EQ(contentsPage(1), "plca.mv2");
    EXPECT_EQ(contentsPage(2), "plcb.mv2");
    EXPECT_EQ(contentsPage(7), "plcg.mv2");
    EXPECT_EQ(contentsPage(0), "plca.mv2");
    EXPECT_EQ(contentsPage(8), "plca.mv2");
    EXPECT_EQ(variantLetter(3), "c");
    EXPECT_TRUE(variantLetter(0).isEmpty());
    EXPECT_TRUE(variantLetter(8).isEmpty());
}

TEST(CommandLine, Forms)
{
    EXPECT_TRUE(std::holds_alternative<RaiseRequest>(parseCommandLine("")));

    const auto quiz = parseCommandLine("/PRAC= 07 ");
    ASSERT_TRUE(std::holds_alternative<QuizRequest>(quiz));
    EXPECT_EQ(std::get<QuizRequest>(quiz).chapter, 7);
    EXPECT_EQ(quizProgramName(7), "quiz07");
    EXPECT_EQ(std::get<QuizRequest>(parseCommandLine("/PRAC=19")).chapter, 19);

    const auto lab = parseCommandLine("Lab05_1");
    ASSERT_TRUE(std::holds_alternative<LabRequest>(lab));
    EXPECT_EQ(std::get<LabRequest>(lab).name, "Lab05_1");
    EXPECT_EQ(std::get<LabRequest>(parseCommandLine(QString(127, 'a'))).name, QString(127, 'a'));

    const auto pop = parseCommandLine("/POPJPG=pop0501.mv2 /W=400 /H=300");
    ASSERT_TRUE(std::holds_alternative<PopupRequest>(pop));
    EXPECT_EQ(std::get<PopupRequest>(pop).page, "pop0501.mv2");
    EXPECT_EQ(std::get<PopupRequest>(pop).width, 400);
    EXPECT_EQ(std::get<PopupRequest>(pop).height, 300);
    // The separators and the character after "/W" and "/H" may be anything.
    const auto odd = parseCommandLine("/POPJPG=c05/p.mv2;/Wx40,/H:30");
    ASSERT_TRUE(std::holds_alternative<PopupRequest>(odd));
    EXPECT_EQ(std::get<PopupRequest>(odd).page, "c05/p.mv2");
    EXPECT_EQ(std::get<PopupRequest>(odd).width, 40);
    EXPECT_EQ(std::get<PopupRequest>(odd).height, 30);
}

TEST(CommandLine, PopupSizesStayOnTheScreen)
{
    const QSize screen(1366, 768);
    EXPECT_EQ(clampedPopupSize({"a.mv2", 400, 300}, screen), QSize(400, 300));
    EXPECT_EQ(clampedPopupSize({"a.mv2", 0, 10}, screen), QSize(50, 50));
    EXPECT_EQ(clampedPopupSize({"a.mv2", 99999, 99999}, screen), QSize(1366, 768));
    EXPECT_EQ(clampedPopupSize({"a.mv2", 50, 768}, screen), QSize(50, 768));
}

TEST(CommandLine, RefusedLines)
{
    struct Case {
        const char *name;
        QString line;
        bool told; // the student is told why
    };
    const Case cases[] = {
        {"one-digit chapter", "/PRAC=7", true},
        {"chapter past the last", "/PRAC=20", true},
        {"chapter zero", "/PRAC=00", true},
        {"chapter with more behind it", "/PRAC=07;x", true},
        {"chapter that climbs out", "/PRAC=../x", true},
        {"lab that climbs out", "../x", true},
        {"lab with a folder", "a/b", true},
        {"lab of 128 characters", QString(128, 'a'), true},
        {"lab with a trailing space", "Lab05_1 ", true},
        {"lab ending in a dot, which the simulator cannot open", "Lab04_1.", true},
        {"pop-up page with a scheme", "/POPJPG=http://x /W=4 /H=3", false},
        {"pop-up page that climbs out", "/POPJPG=../a /W=4 /H=3", false},
        {"pop-up page with a backslash", "/POPJPG=c05\\a /W=4 /H=3", false},
        {"pop-up page from the root", "/POPJPG=/etc/passwd /W=4 /H=3", false},
        {"pop-up without /W", "/POPJPG=a.mv2 /H=3", false},
        {"pop-up without /H", "/POPJPG=a.mv2 /W=3", false},
        {"pop-up width not a number", "/POPJPG=a.mv2 /W=x /H=3", false},
        {"pop-up height negative", "/POPJPG=a.mv2 /W=4 /H=-3", false},
        {"pop-up without a page", "/POPJPG= /W=4 /H=3", false},
    };
    for (const Case &c : cases) {
        const ViewerRequest request = parseCommandLine(c.line);
        ASSERT_TRUE(std::holds_alternative<RefusedRequest>(request)) << c.name;
        EXPECT_EQ(!std::get<RefusedRequest>(request).message.isEmpty(), c.told) << c.name;
    }
}

} // namespace
} // namespace morvend
