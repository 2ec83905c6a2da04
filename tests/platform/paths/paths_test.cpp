#include "platform/paths/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::paths {
namespace {

struct FolderCase {
    const char *name;
    Environment env;
    QString perUser;
    QString allUsers;
};

TEST(Paths, DataFoldersFollowTheEnvironment)
{
    const FolderCase cases[] = {
        {"APPDATA wins", {"/a/appdata", "/x/data", "/home/u", "/all", {}}, "/a/appdata", "/all"},
        {"XDG when APPDATA unset", {{}, "/x/data", "/home/u", {}, {}}, "/x/data", {}},
        {"relative XDG ignored", {{}, "rel/data", "/home/u", {}, {}}, "/home/u/.local/share", {}},
        {"home fallback", {{}, {}, "/home/u", {}, {}}, "/home/u/.local/share", {}},
        {"home with slash", {{}, {}, "/home/u/", {}, {}}, "/home/u/.local/share", {}},
        {"nothing known", {{}, {}, {}, "/all", {}}, {}, "/all"},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(perUserDataFolder(c.env), c.perUser);
        EXPECT_EQ(allUsersFolder(c.env), c.allUsers);
    }
}

TEST(Paths, WorkingFolderCandidatesInOrder)
{
    const Environment env{"/a/appdata", {}, "/home/u", "/all", {}};
    const QList<WorkingFolderCandidate> c = workingFolderCandidates(env);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].envFolder, "/a/appdata");
    EXPECT_EQ(c[0].ladders, "/a/appdata/Brenmark/Varnholt/Ladders");
    EXPECT_EQ(c[1].envFolder, "/all");
    EXPECT_EQ(c[1].ladders, "/all/Brenmark/Varnholt/Ladders");

    EXPECT_EQ(workingFolderCandidates(Environment{}).size(), 0);
    EXPECT_EQ(tagDatabaseFolder(env), "/a/appdata/Brenmark/Varnholt");
}

TEST(Paths, WorkingFolderIsCreatedAtFirstStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const Environment env{{}, tmp.path() + "/data", "/nonexistent-home", tmp.path() + "/all", {}};

    const CreatedFolder first = ensureWorkingFolder(env);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.path, tmp.path() + "/data/Brenmark/Varnholt/Ladders");
    EXPECT_TRUE(QFileInfo(first.path).isDir());

    // Found again rather than made again.
    EXPECT_EQ(ensureWorkingFolder(env).path, first.path);
}

TEST(Paths, ExistingAllUsersFolderIsUsedAsFound)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/all/Brenmark/Varnholt/Ladders"));
    const Environment env{tmp.path() + "/appdata", {}, {}, tmp.path() + "/all", {}};
    const CreatedFolder found = ensureWorkingFolder(env);
    ASSERT_TRUE(found.ok);
    EXPECT_EQ(found.path, tmp.path() + "/all/Brenmark/Varnholt/Ladders");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/appdata"));
}

TEST(Paths, WorkingFolderFailsWithItsReason)
{
    EXPECT_FALSE(ensureWorkingFolder(Environment{}).ok);

    QTemporaryDir tmp;
    QFile blocker(tmp.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const CreatedFolder blocked = ensureWorkingFolder(Environment{tmp.path() + "/file", {}, {}, {}, {}});
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(blocked.error.contains("Cannot create")) << blocked.error.toStdString();
}

TEST(Paths, RuntimeFolder)
{
    EXPECT_EQ(runtimeFolder(Environment{{}, {}, {}, {}, "/run/user/1000"}), "/run/user/1000");
    const QString fallback = runtimeFolder(Environment{});
    ASSERT_EQ(fallback, QStringLiteral("/tmp/varnholt-%1").arg(geteuid()));
    struct stat st {};
    ASSERT_EQ(::stat(fallback.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Another local user can make the folder in the shared temporary folder
// before the student: it is not taken, and the private one in the home
// folder serves instead (made when missing). A folder open to others or a
// link in its place counts as another's.
TEST(Paths, RuntimeFolderTakenByAnotherFallsBackToTheHomeFolder)
{
    const QString mine = QStringLiteral("varnholt-%1").arg(geteuid());
    const struct {
        const char *name;
        std::function<bool(const QString &)> plant; // makes the shared folder as the other user left it
    } cases[] = {
        {"open to every user", [](const QString &f) { return QDir().mkdir(f) && QFile::setPermissions(f, QFileDevice::Permissions(0x7777)); }},
        {"a link to elsewhere", [](const QString &f) { return QFile::link(QStringLiteral("/"), f); }},
        {"a file", [](const QString &f) { QFile file(f); return file.open(QIODevice::WriteOnly); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir shared, home;
        ASSERT_TRUE(c.plant(shared.filePath(mine)));
        Environment env;
        env.home = home.path();
        const QString folder = runtimeFolder(env, shared.path());
        EXPECT_EQ(folder, home.filePath(QStringLiteral(".cache/varnholt-run")));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Without a home folder there is no safe place at all.
        EXPECT_EQ(runtimeFolder(Environment{}, shared.path()), QString());
    }
}

TEST(Paths, NativePaths)
{
    EXPECT_EQ(nativePath("\\Brenmark\\Varnholt\\Ladders"), "/Brenmark/Varnholt/Ladders");
    EXPECT_EQ(nativePath("/home/u/Lab3.V5X"), "/home/u/Lab3.V5X");
    EXPECT_EQ(nativePath(""), "");
}

TEST(Paths, NamesFromFilesAreCheckedBeforeTheyBecomePaths)
{
    struct Case {
        QString name;
        bool safe;
    };
    const Case cases[] = {
        {"Lab5", true},          {"Lab 5.V5X", true},      {"MainRoutine_1", true}, {"", false},
        {".", false},            {"..", false},            {"../etc", false},       {"a/b", false},
        {"a\\b", false},         {QString("a") + QChar(0) + "b", false},            {"x..y", false},
        {"tab\there", false},    {"über", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(isSafeFileName(c.name), c.safe);
        EXPECT_EQ(childPath("/w", c.name).has_value(), c.safe);
    }
    EXPECT_EQ(childPath("/w/", "Lab5.V5X").value(), "/w/Lab5.V5X");
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder)
{
    const QString folder = programFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
} // namespace platform::paths
