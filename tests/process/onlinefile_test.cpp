// The File commands of the real simulator while its project runs, used on
// the test's X display as a student uses them (the keys through xdotool,
// openbox managing the windows): a save Online leaves the simulator
// answering the viewer, so a later lab link opens the new lab Online; an
// Open cancelled in its dialog leaves the program running; a lab link
// followed while the open of the lab before still shows its boxes opens
// the later lab once they are answered.

#include "tests/process/displayprocess.h"

#include "viewer/core/words.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::ipc::SharedWord;

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class OnlineFileCommands : public testsupport::DisplayProcess {
protected:
    void SetUp() override
    {
        startOnTheDisplay("the keys go to the program's window");
        if (HasFatalFailure())
            return;
        input = heldWord(shared::WordId::I1);
        output = heldWord(shared::WordId::O2);
        ASSERT_TRUE(input.isMapped() && output.isMapped()) << "the simulator did not get through start-up. It said:\n"
                                                           << said();
        ASSERT_TRUE(runs()) << "the project did not go Online from the command line. It said:\n" << said();
        ASSERT_TRUE(waitFor([&] { return mainWindow().has_value(); })) << "no main window on the display";
    }

    // The program runs: the world's input point 0 reaches output point 0,
    // on and off.
    bool runs()
    {
        const auto follows = [this](std::uint32_t bit) {
            return [this, bit] {
                input.store32(bit);
                return (output.load32() & 1u) == bit;
            };
        };
        return waitFor(follows(1)) && waitFor(follows(0));
    }
    std::optional<QString> mainWindow()
    {
        std::optional<QString> largest;
        int area = 0;
        for (const QString &id : testsupport::findWindows(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(program.processId())}))
            if (const auto rect = testsupport::windowGeometry(id);
                rect && rect->width() >= 600 && rect->width() * rect->height() > area) {
                largest = id;
                area = rect->width() * rect->height();
            }
        return largest;
    }
    // Keys as the student types them, into the window that has the focus.
    bool keysTo(const QString &window, const QString &keys)
    {
        return testsupport::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
               && testsupport::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }
    // The text of VarnholtName as the viewer reads it.
    QString nameWord()
    {
        SharedWord name = heldWord(shared::WordId::Name, 1000);
        std::array<unsigned char, shared::kNameWordSize> bytes{};
        if (!name.isMapped() || name.readBytes(bytes.data(), bytes.size()) != bytes.size())
            return {};
        return morvend::textOfUtf16(bytes.data(), bytes.size());
    }

    // The boxes of the program: small windows titled as its boxes are.
    QStringList boxes()
    {
        QStringList found;
        for (const QString &id : testsupport::findWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                           QString::number(program.processId()),
                                                           QStringLiteral("--name"), QStringLiteral("^Varnholt$")}))
            if (const auto rect = testsupport::windowGeometry(id); rect && rect->width() < 800)
                found << id;
        return found;
    }

    SharedWord input;
    SharedWord output;
};

TEST_F(OnlineFileCommands, AfterASaveOnlineALabLinkOpensTheNewLab)
{
    // The student's next lab is in the Ladders folder already.
    const QString ladders = tmp.appData() + QStringLiteral("/Brenmark/Varnholt/Ladders");
    ASSERT_TRUE(QDir().mkpath(ladders));
    ASSERT_TRUE(QFile::copy(project, ladders + QStringLiteral("/NextLab.V5X")));

    const ino_t before = inodeOf(project);
    const std::optional<QString> window = mainWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(keysTo(*window, QStringLiteral("ctrl+s")));
    ASSERT_TRUE(waitFor([&] { return inodeOf(project) != before; }))
        << "Ctrl+S did not save the project. It said:\n" << said();
    ASSERT_TRUE(runs()) << "the save stopped the program";

    // The lab link: a second viewer writes the name and raises the flag.
    morvend::ViewerWords viewer(words.prefix());
    ASSERT_TRUE(viewer.handOverLab(QStringLiteral("NextLab")));
    const QString opened = QDir(ladders).filePath(QStringLiteral("NextLab.V5X"));
    EXPECT_TRUE(waitFor([&] { return nameWord() == opened; }))
        << "the simulator did not take the lab after the save: VarnholtName holds '" << nameWord().toStdString()
        << "'. It said:\n" << said();
    EXPECT_TRUE(runs()) << "the new lab does not run Online. It said:\n" << said();
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

TEST_F(OnlineFileCommands, ALabLinkFollowedWhileAnOpenAsksOpensThatLabAfterIt)
{
    // AoiCalls' open tells, one box after another, of calls it reads with
    // operands left out; DelayOn opens without a word.
    const QString ladders = tmp.appData() + QStringLiteral("/Brenmark/Varnholt/Ladders");
    ASSERT_TRUE(QDir().mkpath(ladders));
    const QString first = QDir(ladders).filePath(QStringLiteral("AoiCalls.V5X"));
    const QString second = QDir(ladders).filePath(QStringLiteral("DelayOn.V5X"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNHOLT_FIXTURES "/projects/aoicalls.V5X"), first));
    ASSERT_TRUE(QFile::copy(project, second));

    morvend::ViewerWords viewer(words.prefix());
    ASSERT_TRUE(viewer.handOverLab(QStringLiteral("AoiCalls")));
    ASSERT_TRUE(waitFor([&] { return !boxes().isEmpty(); }))
        << "the open of AoiCalls showed no box. It said:\n" << said();
    ASSERT_TRUE(viewer.handOverLab(QStringLiteral("DelayOn")));

    // Every box answered with Return as it comes, until DelayOn is named,
    // or until the word is emptied after AoiCalls opened (the program
    // refused the request it lost).
    bool firstNamed = false;
    QString named;
    ASSERT_TRUE(waitFor([&] {
        named = nameWord();
        firstNamed = firstNamed || named == first;
        if (named == second || (firstNamed && named.isEmpty()))
            return true;
        if (const QStringList up = boxes(); !up.isEmpty())
            (void)keysTo(up.front(), QStringLiteral("Return"));
        return false;
    })) << "VarnholtName holds '" << nameWord().toStdString() << "'. It said:\n" << said();
    EXPECT_EQ(named, second) << "the second lab link was lost. It said:\n" << said();
    EXPECT_TRUE(runs()) << "DelayOn does not run Online. It said:\n" << said();
    EXPECT_TRUE(boxes().isEmpty()) << "a box is still up after DelayOn opened";
}

TEST_F(OnlineFileCommands, AnOpenCancelledInItsDialogLeavesTheProgramRunning)
{
    const std::optional<QString> window = mainWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(keysTo(*window, QStringLiteral("ctrl+o")));
    QStringList dialog;
    ASSERT_TRUE(waitFor([&] {
        dialog = testsupport::findWindows(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("Open/Import Project")});
        return !dialog.isEmpty();
    })) << "Ctrl+O showed no Open dialog. It said:\n" << said();
    ASSERT_TRUE(keysTo(dialog.front(), QStringLiteral("Escape")));
    ASSERT_TRUE(waitFor([&] {
        return testsupport::findWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QStringLiteral("Open/Import Project")})
            .isEmpty();
    })) << "Escape did not close the Open dialog";
    EXPECT_TRUE(runs()) << "after Cancel the program is no longer Online. It said:\n" << said();
    EXPECT_EQ(program.state(), QProcess::Running) << said();
}

} // namespace
