// The labs installed with the suite reach the student through the viewer's
// hand-over: a lab not yet in the Ladders folder is copied there with its
// I/O panel file and opened; a copy the student has worked on is kept.

#include "lifecyclefixture.h"

#include "simulator/files/lifecycle/labcopy.h"

#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"

#include <QFileInfo>

namespace varnholt::testing {
namespace {

using platform::ipc::SharedWord;
using shared::WordId;

class InstalledLabs : public LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        labs = tmp.makeFolder(QStringLiteral("program/labs"));
        lifecycle.labsFolder = labs;
    }
    QString installLab(const QString &name, const QByteArray &project, const QByteArray &panel = {})
    {
        if (!panel.isEmpty())
            tmp.writeFile(QStringLiteral("program/labs/") + name + QStringLiteral(".IO"), panel);
        return tmp.writeFile(QStringLiteral("program/labs/") + name + QStringLiteral(".V5X"), project);
    }
    // The viewer's messenger, in another process, as it hands a lab over.
    void viewerHandsOver(const std::u16string &name)
    {
        const std::string prefix = words.prefix();
        const auto done = testsupport::runInChild([&] {
            SharedWord nameWord = SharedWord::open(prefix, "VarnholtName", 255);
            SharedWord prev = SharedWord::open(prefix, "VarnholtPrev", 1);
            std::u16string padded = name;
            padded.resize(127, u' ');
            nameWord.writeBytes(padded.data(), 254);
            nameWord.flush();
            prev.store8(1);
            prev.flush();
            return std::string("ok");
        });
        ASSERT_EQ(done.value_or("child failed"), "ok");
    }

    QString labs;
};

TEST_F(InstalledLabs, ALabNotInTheLaddersFolderIsCopiedThereWithItsPanelFileAndOpened)
{
    installLab(QStringLiteral("Lab08_1"), "<Project lab=\"door\"/>", "              IONOTS\r\n");
    viewerHandsOver(u"Lab08_1");
    lifecycle.CheckViewerFlags();
    const QString copy = ladders() + QStringLiteral("/Lab08_1.V5X");
    EXPECT_EQ(sim.ProjFilePath, copy) << "the student's own copy is the one opened";
    EXPECT_EQ(FakeProjectFiles::contents(copy), QByteArray("<Project lab=\"door\"/>"));
    EXPECT_EQ(FakeProjectFiles::contents(ladders() + QStringLiteral("/Lab08_1.IO")),
              QByteArray("              IONOTS\r\n"));
    EXPECT_EQ(sim.Words.readName().trimmed(), copy);
    EXPECT_TRUE(controller.online);
    EXPECT_EQ(controller.worldsStarted, 1);
}

TEST_F(InstalledLabs, TheStudentsOwnCopyIsKept)
{
    installLab(QStringLiteral("Lab09_1"), "<Project lab=\"starter\"/>", "starter panel");
    const QString mine = writeProject(QStringLiteral("Lab09_1.V5X"), "<Project rungs=\"mine\"/>");
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Lab09_1.IO"), "my panel");
    viewerHandsOver(u"Lab09_1");
    lifecycle.CheckViewerFlags();
    EXPECT_EQ(sim.ProjFilePath, mine);
    EXPECT_EQ(FakeProjectFiles::contents(mine), QByteArray("<Project rungs=\"mine\"/>"));
    EXPECT_EQ(FakeProjectFiles::contents(ladders() + QStringLiteral("/Lab09_1.IO")), QByteArray("my panel"));
}

TEST(LabCopy, CopiesOnlyAnInstalledLabByItsPlainName)
{
    testsupport::TempFolder tmp;
    const QString labs = tmp.makeFolder(QStringLiteral("labs"));
    const QString ladders = tmp.makeFolder(QStringLiteral("Ladders"));
    tmp.writeFile(QStringLiteral("labs/Lab11_1.V5X"), "<Project/>");
    tmp.writeFile(QStringLiteral("Secret.V5X"), "<Project/>");
    struct Case {
        const char *what;
        QString labsFolder, name;
        bool copied;
    };
    const Case cases[] = {
        {"no labs installed", QString(), QStringLiteral("Lab11_1"), false},
        {"a lab that is not installed", labs, QStringLiteral("Lab11_2"), false},
        {"a name climbing out of the lab folder", labs, QStringLiteral("../Secret"), false},
        {"an installed lab without a panel file", labs, QStringLiteral("Lab11_1"), true},
        {"a lab the folder holds already", labs, QStringLiteral("Lab11_1"), false},
    };
    for (const Case &c : cases) {
        const LabCopy result = copyInstalledLab(c.labsFolder, ladders, c.name);
        EXPECT_EQ(result.copied, c.copied) << c.what;
        EXPECT_TRUE(result.error.isEmpty()) << c.what << ": " << result.error.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(ladders + QStringLiteral("/Lab11_1.V5X")));
    EXPECT_FALSE(QFileInfo::exists(ladders + QStringLiteral("/Lab11_1.IO")));
    EXPECT_FALSE(QFileInfo::exists(ladders + QStringLiteral("/Secret.V5X")));
}

TEST(LabCopy, ALaddersFolderThatCannotBeWrittenSaysWhy)
{
    testsupport::TempFolder tmp;
    const QString labs = tmp.makeFolder(QStringLiteral("labs"));
    tmp.writeFile(QStringLiteral("labs/Lab14_1.V5X"), "<Project/>");
    const LabCopy result = copyInstalledLab(labs, tmp.filePath(QStringLiteral("no such folder")), QStringLiteral("Lab14_1"));
    EXPECT_FALSE(result.copied);
    EXPECT_FALSE(result.error.isEmpty());
}

} // namespace
} // namespace varnholt::testing
