// A second program (another simulator on the same data folder) saved the
// project's file since this one opened or last saved it: a save replaces
// that file only when the student says so, and the stamp it keeps follows
// each open, New and save.

#include "lifecyclefixture.h"

#include "simulator/files/lifecycle/filestamp.h"

#include <optional>
#include <string_view>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;

const QString kTitle = QStringLiteral("Save and Replace File?");
const QString kChanged = QStringLiteral("was changed by another program at ");
const QString kExists = QStringLiteral("File already exists. Do you want to replace it?");

// Another program writes the file: new bytes, and a later time stamp.
void writeElsewhere(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(FileStampCheck, WhatCountsAsAnotherProgramsChange)
{
    testsupport::TempFolder tmp;
    struct Case {
        const char *name;
        QByteArray before;          // empty: no file when it was known
        std::optional<QByteArray> after; // nullopt: the file was removed
        bool changed;
    };
    const Case cases[] = {
        {"untouched", "<Project a/>", "<Project a/>", false},
        {"rewritten with the same bytes", "<Project a/>", "<Project a/>", false},
        {"other bytes of the same size", "<Project a/>", "<Project b/>", true},
        {"grown", "<Project a/>", "<Project a/><!-- more -->", true},
        {"emptied", "<Project a/>", "", true},
        {"removed: nothing to replace", "<Project a/>", std::nullopt, false},
        {"made where there was none", "", "<Project a/>", true},
    };
    for (const Case &c : cases) {
        const QString path = tmp.filePath(QString::fromLatin1(c.name).replace(u' ', u'_') + QStringLiteral(".V5X"));
        if (!c.before.isEmpty())
            writeElsewhere(path, c.before);
        KnownProjectFile known;
        known.remember(path);
        EXPECT_EQ(known.stamp.exists, !c.before.isEmpty()) << c.name;
        if (!c.after)
            QFile::remove(path);
        else if (std::string_view(c.name) != "untouched")
            writeElsewhere(path, *c.after);
        EXPECT_EQ(known.replacesOthersChanges(path), c.changed) << c.name;
    }
    // A file this program never named is someone else's whenever it exists.
    KnownProjectFile known;
    known.remember(tmp.filePath(QStringLiteral("untouched.V5X")));
    EXPECT_TRUE(known.replacesOthersChanges(tmp.filePath(QStringLiteral("grown.V5X"))));
    EXPECT_FALSE(known.replacesOthersChanges(tmp.filePath(QStringLiteral("none.V5X"))));
}

class SaveOverAnotherProgram : public LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        path = writeProject(QStringLiteral("Mixer.V5X"), "<Project opened/>");
        sim.Lifecycle.PathToOpen = path;
        ASSERT_TRUE(lifecycle.OpenProject());
        sim.FileChgd = true;
    }
    bool save()
    {
        sim.Lifecycle.SaveToCurrentPath = true;
        return lifecycle.SaveProjectAs();
    }
    QString path;
};

TEST_F(SaveOverAnotherProgram, AnUnchangedFileIsSavedWithoutAQuestion)
{
    EXPECT_TRUE(save());
    EXPECT_EQ(FakeProjectFiles::contents(path), "<Project/>");
    // Its own save is what it knows now: the next save asks nothing either.
    EXPECT_TRUE(save());
    EXPECT_EQ(files.written.size(), 2);
}

TEST_F(SaveOverAnotherProgram, TheOtherProgramsWorkIsReplacedOnlyOnYes)
{
    writeElsewhere(path, "<Project theirs/>");
    dialogs.expectBoxContaining(kTitle, kChanged, MsgAnswer::No);
    EXPECT_FALSE(save());
    EXPECT_EQ(dialogs.boxes().last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(dialogs.boxes().last().defaultAnswer, MsgAnswer::No) << "Return keeps their work";
    EXPECT_TRUE(dialogs.boxes().last().text.startsWith(QStringLiteral("'Mixer.V5X' was changed by another program")));
    EXPECT_EQ(FakeProjectFiles::contents(path), "<Project theirs/>") << "No keeps their file";
    EXPECT_TRUE(files.written.isEmpty());
    EXPECT_TRUE(sim.FileChgd) << "nothing of this project reached the file";
    EXPECT_EQ(sim.ProjFilePath, path);

    // Asked again at the next save, until the student agrees.
    dialogs.expectBoxContaining(kTitle, kChanged, MsgAnswer::Yes);
    EXPECT_TRUE(save());
    EXPECT_EQ(FakeProjectFiles::contents(path), "<Project/>");
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_TRUE(save()) << "the file it wrote itself is replaced without a question";
}

TEST_F(SaveOverAnotherProgram, TheSaveFirstQuestionsStopWhenTheStudentKeepsTheirFile)
{
    writeElsewhere(path, "<Project theirs/>");
    dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                      MsgAnswer::Yes);
    dialogs.expectBoxContaining(kTitle, kChanged, MsgAnswer::No);
    EXPECT_FALSE(lifecycle.askSaveFirst(QStringLiteral("Save and Open File?"))) << "the command that asked stops";
    EXPECT_EQ(FakeProjectFiles::contents(path), "<Project theirs/>");
}

TEST_F(SaveOverAnotherProgram, SaveAsOntoItsOwnFileAsksTheReplaceQuestionOnce)
{
    writeElsewhere(path, "<Project theirs/>");
    dialogs.expectSaveFile(path);
    dialogs.expectBox(kTitle, kExists, MsgAnswer::Yes);
    EXPECT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(FakeProjectFiles::contents(path), "<Project/>");
}

TEST_F(SaveOverAnotherProgram, ANewProjectsFileMadeByAnotherProgramIsAskedAbout)
{
    QString folder = ladders();
    ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Pump")));
    lifecycle.SetProjName(QStringLiteral("Pump"));
    const QString pump = folder + QStringLiteral("/Pump.V5X");
    writeElsewhere(pump, "<Project theirs/>");
    dialogs.expectBoxContaining(kTitle, kChanged, MsgAnswer::No);
    EXPECT_FALSE(save());
    EXPECT_EQ(FakeProjectFiles::contents(pump), "<Project theirs/>");

    // A New over a file the student agreed to replace writes it at once.
    dialogs.expectBox(kTitle, kExists, MsgAnswer::Yes);
    ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Pump")));
    lifecycle.SetProjName(QStringLiteral("Pump"));
    EXPECT_TRUE(save());
    EXPECT_EQ(FakeProjectFiles::contents(pump), "<Project/>");
}

} // namespace
} // namespace varnholt::testing
