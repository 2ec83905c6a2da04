#include "viewer/core/courselocation.h"
#include "viewer/core/messenger.h"
#include "viewer/core/navigation.h"

#include <gtest/gtest.h>

namespace morvend {
namespace {

TEST(CourseBase, OnlyBasesThatKeepPageNamesApart)
{
    struct Case {
        const char *base;
        bool ok;
    };
    const Case cases[] = {
        {"course://local/morvend2/", true},
        {"https://courses.example.org/plc/morvend2/", true},
        {"http://courses.example.org/morvend2/", false},      // not secure
        {"https://example.org/morvend2", false},              // no trailing "/"
        {"https://example.org/morvend2/x/morvend2/", false},  // named twice
        {"https://example.org/module/morvend2/", false},      // "mod" would be rewritten
        {"https://example.org/objects/morvend2/", false},     // "obj" likewise
        {"file:///tmp/morvend2/", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkBase(c.base).ok, c.ok) << c.base;
}

TEST(CourseBase, PageNamesAndPlacesUnderTheBase)
{
    EXPECT_EQ(CourseLocation::pageName("course://local/morvend2/plcb.mv2"), QString("plcb.mv2"));
    EXPECT_EQ(CourseLocation::pageName("https://x/morvend2/c05/morvend2/a"), QString("c05/morvend2/a"));
    EXPECT_FALSE(CourseLocation::pageName("https://example.org/"));
    const CourseLocation course;
    EXPECT_TRUE(course.isUnderBase("course://local/morvend2/plcb.mv2"));
    EXPECT_FALSE(course.isUnderBase("course://local/other/plcb.mv2"));
    EXPECT_FALSE(course.isUnderBase("course://local/morvend2/../x"));
    EXPECT_FALSE(course.isUnderBase("course://local/morvend2/%2E%2E/x"));
    EXPECT_FALSE(course.isUnderBase("https://example.org/morvend2/plcb.mv2"));
}

TEST(CourseScheme, FilesStayInsideTheCourseFolder)
{
    const QString folder = "/opt/v/course";
    struct Case {
        const char *address;
        std::optional<QString> file;
    };
    const Case cases[] = {
        {"course://local/morvend2/plcb.mv2", QString("/opt/v/course/plcb.mv2")},
        {"course://local/morvend2/c05/v0503.wav", QString("/opt/v/course/c05/v0503.wav")},
        {"course://local/morvend2/c05/%2E%2E/%2E%2E/x", std::nullopt},
        {"course://local/morvend2/", std::nullopt},
        {"course://local/morvend2/c05//a", std::nullopt},
        {"course://other/morvend2/plcb.mv2", std::nullopt},
        {"course://local/else/plcb.mv2", std::nullopt},
        {"https://local/morvend2/plcb.mv2", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(courseFileFor(QUrl(QString::fromLatin1(c.address)), folder), c.file) << c.address;
    EXPECT_EQ(contentTypeFor("plcb.mv2"), "text/html");
    EXPECT_EQ(contentTypeFor("c05/fig0512.AVI"), "video/x-msvideo");
}

TEST(Navigation, CourseLinksAndMessengers)
{
    using Kind = NavigationDecision::Kind;
    const CourseLocation course;
    const QUrl onCourse("course://local/morvend2/pl050203.mv2");
    const QUrl offCourse("https://example.org/page");
    struct Case {
        const char *name;
        const char *target;
        QUrl from;
        Kind kind;
        QStringList arguments;
    };
    const Case cases[] = {
        {"course page", "course://local/morvend2/pl050204.mv2", onCourse, Kind::Allow, {}},
        {"web page outside the course", "https://example.org/ladder", onCourse, Kind::Allow, {}},
        {"plain web page outside the course", "http://example.org/ladder", onCourse, Kind::Allow, {}},
        {"link on an outside page", "https://example.org/other", offCourse, Kind::Allow, {}},
        {"back to the course from outside", "course://local/morvend2/plcb.mv2", offCourse, Kind::Allow, {}},
        {"web address without a server", "https:///ladder", onCourse, Kind::Refuse, {}},
        {"script", "javascript:alert(1)", onCourse, Kind::Refuse, {}},
        {"inline data", "data:text/html,<p>x</p>", onCourse, Kind::Refuse, {}},
        {"course scheme outside the course", "course://local/other/x.mv2", onCourse, Kind::Refuse, {}},
        {"climbs out", "course://local/morvend2/../secret", onCourse, Kind::Refuse, {}},
        {"lab", "morvend2:lab?name=Lab05_1", onCourse, Kind::StartMessenger, {"Lab05_1"}},
        {"quiz", "morvend2:prac?ch=05", onCourse, Kind::StartMessenger, {"/PRAC=05"}},
        {"pop-up", "morvend2:pop?page=pop0501.mv2&w=400&h=300", onCourse, Kind::StartMessenger,
         {"/POPJPG=pop0501.mv2 /W=400 /H=300"}},
        {"messenger link from a foreign page", "morvend2:prac?ch=05", offCourse, Kind::Refuse, {}},
        {"lab that climbs out", "morvend2:lab?name=../x", onCourse, Kind::Refuse, {}},
        {"empty lab", "morvend2:lab?name=", onCourse, Kind::Refuse, {}},
        {"quiz of no chapter", "morvend2:prac?ch=20", onCourse, Kind::Refuse, {}},
        {"pop-up of a foreign page", "morvend2:pop?page=http://x&w=4&h=3", onCourse, Kind::Refuse, {}},
        {"unknown request", "morvend2:format?disk=c", onCourse, Kind::Refuse, {}},
        {"other scheme", "file:///etc/passwd", onCourse, Kind::Refuse, {}},
    };
    for (const Case &c : cases) {
        const NavigationDecision decision = decideNavigation(QUrl(QString::fromLatin1(c.target)), c.from, course);
        EXPECT_EQ(decision.kind, c.kind) << c.name;
        EXPECT_EQ(decision.messengerArguments, c.arguments) << c.name;
    }
}

} // namespace
} // namespace morvend
