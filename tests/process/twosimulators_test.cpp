// Two simulators on one project, as two students (or one, twice) meet it:
// the built program twice, on one data folder with a runtime folder each,
// both on the test's X display, each with the project on its command line.
// The second one saves; a save of the first then replaces that file only
// when its student answers Yes to the question it asks. The keys are the
// student's: Ctrl+S in a main window, Escape or Alt+Y in the question.

#include "tests/process/desktop.h"
#include "tests/process/processwaits.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

// Runs xdotool with args; its standard output, or nothing when it failed.
std::optional<QByteArray> xdotool(const QStringList &args)
{
    QByteArray out;
    if (!testsupport::xdotool(args, &out))
        return std::nullopt;
    return out;
}

// The inode of a file: an atomic save puts a new file in the old one's place.
ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class TwoSimulators : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Programs on the display one test at a time, as the other tests
        // that press keys and click take it.
        if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY")).isEmpty())
            GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
        if (!xdotool({QStringLiteral("version")}))
            GTEST_SKIP() << "needs xdotool";
        ASSERT_TRUE(m_screen.hold());

        tmp.useAsAppData();
        QFile source(QStringLiteral(VARNHOLT_FIXTURES "/projects/minimal.V5X"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // As a teacher's editor left it: a save writes other bytes, so the
        // second program's save is a change the first one has not seen.
        project = tmp.writeFile(QStringLiteral("Labs/Mixer.V5X"), source.readAll() + "\n<!-- handed out -->\n");
        ASSERT_FALSE(project.isEmpty());
    }
    void TearDown() override
    {
        for (QProcess *p : {&first, &second}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Starts a simulator with a runtime folder of its own on the project;
    // the id of its main window once it shows the project.
    QString start(QProcess &program, const QString &runtimeName)
    {
        const QString runtime = tmp.makeFolder(runtimeName);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(words.prefix()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(VARNHOLT_PROGRAM), {project});
        if (!program.waitForStarted(testsupport::waitLeftMs()))
            return {};
        return windowOf(program, QStringLiteral("Mixer in Mixer.V5X"));
    }
    // The first window of program whose title contains title, once there;
    // with ms 0, the one there now.
    static QString windowOf(const QProcess &program, const QString &title, int ms = testsupport::waitLeftMs())
    {
        QString id;
        (void)testsupport::pollUntil(ms, [&] {
            const auto found = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"),
                                        QString::number(program.processId()), QStringLiteral("--name"), title});
            if (found && !found->trimmed().isEmpty())
                id = QString::fromLatin1(found->trimmed().split('\n').first());
            return !id.isEmpty();
        });
        return id;
    }
    // Keys pressed in a window of the simulator, as the student presses them.
    static bool keys(const QString &window, const QString &keys)
    {
        return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
            && xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }
    std::string said(QProcess &program)
    {
        program.waitForReadyRead(0);
        return program.readAll().toStdString();
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    QString project;
    QProcess first, second;

private:
    testsupport::DisplayHold m_screen;
};

TEST_F(TwoSimulators, TheLaterSaveAsksBeforeItReplacesTheOtherProgramsSave)
{
    const QString firstWindow = start(first, QStringLiteral("run1"));
    ASSERT_FALSE(firstWindow.isEmpty()) << "the first simulator never showed the project. It said:\n" << said(first);
    const QString secondWindow = start(second, QStringLiteral("run2"));
    ASSERT_FALSE(secondWindow.isEmpty()) << "the second simulator never showed the project. It said:\n" << said(second);
    const ino_t opened = inodeOf(project);

    // The second one saves: its file stands in the project's place.
    ASSERT_TRUE(keys(secondWindow, QStringLiteral("ctrl+s")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return inodeOf(project) != opened; }))
        << "the second simulator's save never reached the file. It said:\n" << said(second);
    const ino_t theirs = inodeOf(project);
    const QByteArray theirBytes = tmp.readFile(QStringLiteral("Labs/Mixer.V5X"));

    // The first one's save asks; Escape answers No and leaves their file.
    ASSERT_TRUE(keys(firstWindow, QStringLiteral("ctrl+s")));
    QString question = windowOf(first, QStringLiteral("Save and Replace File?"));
    ASSERT_FALSE(question.isEmpty()) << "the first simulator replaced the file without a question. It said:\n"
                                     << said(first);
    EXPECT_EQ(inodeOf(project), theirs) << "replaced before the student answered";
    ASSERT_TRUE(keys(question, QStringLiteral("Escape")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return windowOf(first, QStringLiteral("Save and Replace File?"), 0).isEmpty();
    }));

    // Asked again at the next save (the program is done with the No by
    // then, and it left their file); Yes replaces it, and the first one's
    // own file is then saved over without a question.
    ASSERT_TRUE(keys(firstWindow, QStringLiteral("ctrl+s")));
    question = windowOf(first, QStringLiteral("Save and Replace File?"));
    ASSERT_FALSE(question.isEmpty()) << "the first simulator replaced the file without a question after a No. It said:\n"
                                     << said(first);
    EXPECT_EQ(inodeOf(project), theirs) << "No replaced the other program's file";
    EXPECT_EQ(tmp.readFile(QStringLiteral("Labs/Mixer.V5X")), theirBytes);
    ASSERT_TRUE(keys(question, QStringLiteral("alt+y")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return inodeOf(project) != theirs; }))
        << "Yes did not save. It said:\n" << said(first);
    const ino_t mine = inodeOf(project);
    ASSERT_TRUE(keys(firstWindow, QStringLiteral("ctrl+s")));
    EXPECT_TRUE(testsupport::waitUntil([&] { return inodeOf(project) != mine; }))
        << "its own file was not saved again. It said:\n" << said(first);
    EXPECT_TRUE(windowOf(first, QStringLiteral("Save and Replace File?"), 0).isEmpty());
}

} // namespace
