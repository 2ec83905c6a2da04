// The panel's project side: loading and saving its state file with the
// defaults and the failures, the push of every input (GoOnline) and the
// activation of the panel window.

#include "fakepaneltags.h"

#include "platform/controls/popupmenu.h"
#include "platform/gfx/recordingbackend.h"
#include "platform/images/images.h"
#include "simulator/process/iopanel/panelproject.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace varnholt {
namespace {

using paneltest::FakePanelTags;

QString painted(const QString &name, int x, int y)
{
    const QImage pic = platform::images::picture(name);
    return platform::RecordingBackend::describe(
        platform::ImageCall{QRect(QPoint(x, y), pic.size()), pic, pic.rect(), platform::DrawMode::CopyPen});
}

class PanelProjectTest : public ::testing::Test {
protected:
    PanelProjectTest()
    {
        sim.FilePathAlone = folder.path();
        sim.ProjectName = QStringLiteral("Lab3");
    }

    platform::RecordingBackend &log() { return static_cast<platform::RecordingBackend &>(panel.surface().backend()); }
    QString ioPath() const { return folder.filePath(QStringLiteral("Lab3.IO")); }

    testsupport::TempFolder folder;
    Simulator sim;
    FakePanelTags tags;
    IOPanel panel{sim.IOPanel, sim.Analog, tags, platform::Surface::createRecording(IOPanel::kPictureSize)};
    PanelProject project{sim, panel};
};

// ---- loading and saving ---------------------------------------------------

TEST_F(PanelProjectTest, AFileIsAppliedWholeAndSavedBackByteForByte)
{
    PanelFileData f = defaultPanelFile();
    f.Devices1[0] = InputDevice::IONCPB;
    f.Digits = {3, 0, 0, 1};
    f.Sliders = {25, 0, 0, 0};
    f.Lamps[4] = LampColor::LEDYL01;
    f.Inputs[0] = AnalogChannel{0, 0, 5, 0, 100, 0, kAmps};
    f.World = 7;
    const QByteArray bytes = renderPanelFile(f);
    folder.writeFile(QStringLiteral("Lab3.IO"), bytes);
    sim.Analog.Inputs.CurrentChannel = 3;

    ASSERT_TRUE(project.LoadIO());
    EXPECT_EQ(sim.IOPanel.InputDevices1[0], InputDevice::IONCPB);
    EXPECT_EQ(sim.IOPanel.LEDColors[5], LampColor::LEDYL01);
    EXPECT_EQ(sim.Scan.CurrentWorld, 7);
    EXPECT_EQ(sim.Analog.Inputs.Ch[0].IOType, kAmps);
    EXPECT_EQ(sim.Analog.Inputs.CurrentChannel, 0);
    EXPECT_EQ(sim.IOPanel.Sliders[0].Max, 50);
    // the digits that changed wrote their bits, then every slider its channel
    EXPECT_EQ(tags.writes, QStringList({"Local:5:I.Data.3=0", "Local:5:I.Data.2=0", "Local:5:I.Data.1=1",
                                        "Local:5:I.Data.0=1", "Local:5:I.Data.15=0", "Local:5:I.Data.14=0",
                                        "Local:5:I.Data.13=0", "Local:5:I.Data.12=1", "Local:7:I.Ch0Data=50",
                                        "Local:7:I.Ch1Data=0", "Local:7:I.Ch2Data=0", "Local:7:I.Ch3Data=0"}));

    std::remove(ioPath().toLocal8Bit().constData());
    ASSERT_TRUE(project.SaveIO());
    EXPECT_EQ(folder.readFile(QStringLiteral("Lab3.IO")), bytes);
}

TEST_F(PanelProjectTest, DefaultsTakeTheNewScalingBeforeTheSlidersWrite)
{
    // The previous project scaled channel 0 from 200 to 500 onto 0 to 1000.
    sim.Analog.Inputs.Ch[0] = AnalogChannel{0, 200, 500, 0, 1000, 0, kVolts};
    panel.SetSliderRanges();
    panel.setSliderPosition(0, 3000);
    sim.IOPanel.InputDevices3[2] = InputDevice::IONOPBDN;
    sim.Scan.CurrentWorld = 4;

    ASSERT_TRUE(project.LoadIO()); // no file
    EXPECT_EQ(sim.IOPanel.InputDevices3[2], InputDevice::IONOTS);
    EXPECT_EQ(sim.Analog.Inputs.Ch[0], defaultPanelFile().Inputs[0]);
    EXPECT_EQ(std::pair(sim.IOPanel.Sliders[0].Min, sim.IOPanel.Sliders[0].Max), std::pair(0, 100));
    EXPECT_EQ(sim.IOPanel.Sliders[0].Value, 0);
    EXPECT_TRUE(tags.writes.contains(QStringLiteral("Local:7:I.Ch0Data=0")));
    EXPECT_EQ(sim.Scan.CurrentWorld, 0);
    // A project not saved yet (no project file) gets no panel file: a New
    // Controller never saved leaves nothing behind.
    EXPECT_FALSE(QFile::exists(ioPath()));
}

// A project without a panel file, opened from its file or not saved yet,
// takes the defaults and leaves its folder as it was: the file comes with
// the next save.
TEST_F(PanelProjectTest, AProjectWithoutItsPanelFileTakesTheDefaultsAndWritesNothing)
{
    for (const bool projectFile : {true, false}) {
        SCOPED_TRACE(projectFile ? "an opened project" : "a project not saved yet");
        sim.ProjFilePath = folder.filePath(QStringLiteral("Lab3.V5X"));
        if (projectFile)
            folder.writeFile(QStringLiteral("Lab3.V5X"), "<Project/>");
        else
            QFile::remove(sim.ProjFilePath);
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;

        const PanelFileStatus status = project.LoadIO();
        EXPECT_TRUE(status) << status.error.toStdString();
        EXPECT_TRUE(status.note.isEmpty()) << status.note.toStdString();
        EXPECT_EQ(sim.IOPanel.InputDevices1[0], InputDevice::IONOTS) << "the defaults apply";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

TEST_F(PanelProjectTest, ARepairedFileIsWrittenBack)
{
    QByteArray bytes = renderPanelFile(defaultPanelFile());
    bytes.replace(QByteArray(14, ' ') + "IONOTS\r\n" + QByteArray(14, ' ') + "IONOTS\r\n",
                  QByteArray(14, ' ') + "IONCLS\r\n\r\n"); // line 2 empty
    folder.writeFile(QStringLiteral("Lab3.IO"), bytes);
    ASSERT_TRUE(project.LoadIO());
    EXPECT_EQ(sim.IOPanel.InputDevices1[0], InputDevice::IONOTS);
    EXPECT_EQ(folder.readFile(QStringLiteral("Lab3.IO")), renderPanelFile(defaultPanelFile()));
}

TEST_F(PanelProjectTest, AFileWhoseReadingEndsAtABadLineIsAppliedUpToItAndNamesIt)
{
    PanelFileData f = defaultPanelFile();
    f.Devices1[0] = InputDevice::IONCPB;
    f.Digits = {3, 0, 0, 1};
    f.World = 7;
    QByteArray bytes = renderPanelFile(f);
    QList<QByteArray> lines = bytes.split('\n');
    lines[33] = QByteArray(14, ' ') + "IONOPB\r"; // line 34, a digit
    bytes = lines.join('\n');
    folder.writeFile(QStringLiteral("Lab3.IO"), bytes);
    // What the panel held before: lines after the bad one leave it.
    sim.IOPanel.ThumbwheelDigits[3] = 6;
    sim.IOPanel.LEDColors[1] = LampColor::LEDRD01;
    sim.Analog.Inputs.Ch[0].HiEng = 250;
    sim.Scan.CurrentWorld = 4;

    const PanelFileStatus status = project.LoadIO();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.error.toStdString(),
              "Line 34 of 'Lab3.IO' holds \"IONOPB\", which is no value that setting can take.\r\n"
              "The settings before that line are taken; that line and the rest are not read.");
    EXPECT_EQ(sim.IOPanel.InputDevices1[0], InputDevice::IONCPB); // line 1
    EXPECT_EQ(sim.IOPanel.ThumbwheelDigits[0], 3);                 // line 33
    EXPECT_EQ(sim.IOPanel.ThumbwheelDigits[3], 6);                 // line 36, after it
    EXPECT_EQ(sim.IOPanel.LEDColors[1], LampColor::LEDRD01);
    EXPECT_EQ(sim.Analog.Inputs.Ch[0].HiEng, 250.0f);
    EXPECT_EQ(sim.Scan.CurrentWorld, 4);
    EXPECT_TRUE(folder.readFile(QStringLiteral("Lab3.IO")) == bytes) << "not rewritten";
}

TEST_F(PanelProjectTest, AFileTooLargeToBeAPanelFileIsRefusedUnreadWithItsName)
{
    PanelFileData f = defaultPanelFile();
    f.World = 7;
    const QByteArray bytes = renderPanelFile(f) + QByteArray(kMaxPanelFileBytes, '\n');
    folder.writeFile(QStringLiteral("Lab3.IO"), bytes);

    const PanelFileStatus status = project.LoadIO();
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.error.contains(u'\'' + ioPath() + QStringLiteral("' is larger than"))) << status.error.toStdString();
    EXPECT_EQ(sim.Scan.CurrentWorld, 0); // the defaults
    EXPECT_TRUE(folder.readFile(QStringLiteral("Lab3.IO")) == bytes);
}

class RefusingName : public PanelProjectTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(RefusingName, NoPlainStemMeansDefaultsAndNoFile)
{
    sim.ProjectName = QString::fromLatin1(GetParam());
    folder.writeFile(QStringLiteral("..IO"), renderPanelFile(defaultPanelFile()).replace("IONOTS", "IONCPB"));
    folder.writeFile(QStringLiteral("...IO"), renderPanelFile(defaultPanelFile()).replace("IONOTS", "IONCPB"));
    sim.IOPanel.InputDevices1[1] = InputDevice::IONOLS;
    EXPECT_EQ(project.panelFilePath(), std::nullopt);
    ASSERT_TRUE(project.LoadIO());
    EXPECT_EQ(sim.IOPanel.InputDevices1[1], InputDevice::IONOTS);
    ASSERT_TRUE(project.SaveIO());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
INSTANTIATE_TEST_SUITE_P(Names, RefusingName, ::testing::Values("", "..", ".", "x/y", "../Lab3"));

ssize_t failingWrite(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

TEST_F(PanelProjectTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const QByteArray old = renderPanelFile(defaultPanelFile());
    folder.writeFile(QStringLiteral("Lab3.IO"), old);
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;
    platform::paths::FileOps ops = platform::paths::systemFileOps();
    ops.write = failingWrite;
    project.fileOps = &ops;
    const PanelFileStatus status = project.SaveIO();
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.error.isEmpty());
    EXPECT_EQ(folder.readFile(QStringLiteral("Lab3.IO")), old);
}

// A file system whose searches fail a number of times before they work.
class FlakySearch : public FileSystemSearch {
public:
    FileSearch search(const QString &path, bool includeFolders) const override
    {
        if (failures > 0) {
            --failures;
            return {true, false, QStringLiteral("not ready")};
        }
        return localFileSystem().search(path, includeFolders);
    }
    mutable int failures = 0;
};

TEST_F(PanelProjectTest, AFailingExistenceTestIsAskedAboutOKRetriesAndCancelCountsAsMissing)
{
    PanelFileData f = defaultPanelFile();
    f.World = 1;
    folder.writeFile(QStringLiteral("Lab3.IO"), renderPanelFile(f));
    FlakySearch fs;
    project.fileSystem = &fs;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("File Error"), QStringLiteral("File Error"), platform::MsgAnswer::OK);
        fs.failures = 1;
        ASSERT_TRUE(project.LoadIO());
        EXPECT_EQ(sim.Scan.CurrentWorld, 1); // found on the retry
        dialogs.verifyAllShown();
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("File Error"), QStringLiteral("File Error"), platform::MsgAnswer::Cancel);
        fs.failures = 5;
        ASSERT_TRUE(project.LoadIO());
        EXPECT_EQ(sim.Scan.CurrentWorld, 0); // taken as missing: the defaults
        dialogs.verifyAllShown();
    }
}

// ---- GoOnline ----------------------------------------------------------------

TEST_F(PanelProjectTest, GoOnlineWritesEveryInputInItsOrder)
{
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;
    sim.IOPanel.InputDevices1[1] = InputDevice::IONOPBDN; // held
    sim.IOPanel.InputDevices1[2] = InputDevice::IONCPB;
    sim.IOPanel.InputDevices3[15] = InputDevice::IONOTSDN;
    sim.IOPanel.InputDevices3[14] = InputDevice::Unknown;
    sim.IOPanel.ThumbwheelDigits = {5, 0, 0, 0};
    sim.Analog.Inputs.Ch.fill(defaultAnalogChannel());
    sim.IOPanel.Sliders[1].Value = 7;
    log().clearCalls();
    panel.GoOnline();

    QStringList expected;
    for (int n = 0; n < 16; ++n) {
        if (n != 1)
            expected << QStringLiteral("Local:1:I.Data.%1=%2").arg(n).arg(n == 0 || n == 2 ? 1 : 0);
        if (n != 14)
            expected << QStringLiteral("Local:3:I.Data.%1=%2").arg(n).arg(n == 15 ? 1 : 0);
    }
    expected << QStringLiteral("Local:1:I.Data=7") << QStringLiteral("Local:3:I.Data=32768");
    for (int i = 0; i < 4; ++i) {
        for (int k = 3; k >= 0; --k)
            expected << QStringLiteral("Local:5:I.Data.%1=%2").arg(4 * i + k).arg(i == 0 && (k == 0 || k == 2) ? 1 : 0);
    }
    expected << QStringLiteral("Local:7:I.Ch0Data=0") << QStringLiteral("Local:7:I.Ch1Data=0.7")
             << QStringLiteral("Local:7:I.Ch2Data=0") << QStringLiteral("Local:7:I.Ch3Data=0");
    EXPECT_EQ(tags.writes, expected);

    // the held button keeps its pictures; the others are painted as they are
    const QStringList calls = log().calls();
    EXPECT_FALSE(calls.contains(painted(QStringLiteral("IONOPB"), 5, 77)));
    EXPECT_FALSE(calls.contains(painted(QStringLiteral("IONOPBDN"), 5, 77)));
    EXPECT_TRUE(calls.contains(painted(QStringLiteral("IONCPB"), 5, 106)));
    EXPECT_TRUE(calls.contains(painted(QStringLiteral("RD02"), 34, 112)));
}

TEST_F(PanelProjectTest, TwoNormallyClosedButtonsAtRestGiveTheWordFive)
{
    sim.IOPanel.InputDevices1[0] = InputDevice::IONCPB;
    sim.IOPanel.InputDevices1[2] = InputDevice::IONCPB;
    panel.GoOnline();
    EXPECT_EQ(tags.writes[32], QStringLiteral("Local:1:I.Data=5"));
    EXPECT_EQ(tags.writes.size(), 54);
}

class ThrowingTags : public FakePanelTags {
public:
    bool SetTheVal(const QString &tag, const QString &value) override
    {
        if (tag == QLatin1String("Local:1:I.Data"))
            throw std::runtime_error("write failed");
        return FakePanelTags::SetTheVal(tag, value);
    }
};

TEST_F(PanelProjectTest, GoingOnlineIsClearedAfterAWriteThatThrows)
{
    ThrowingTags throwing;
    IOPanel shown(sim.IOPanel, sim.Analog, throwing, platform::Surface::createRecording(IOPanel::kPictureSize));
    shown.setVisible(true);
    PanelProject p(sim, shown);
    EXPECT_THROW(p.goOnline(), std::runtime_error);
    EXPECT_FALSE(sim.GoingOnline);
}

// ---- activation -----------------------------------------------------------------

TEST_F(PanelProjectTest, ActivationPushesAndRedrawsUnlessAWindowInUseSuppressesIt)
{
    panel.setVisible(true);
    bool moduleVisible = false, tagViewVisible = false;
    QStringList loaded{QStringLiteral("frmVarnholt"), QStringLiteral("frmIO")};
    int ladderDraws = 0;
    bool goingOnlineDuringPush = false;
    project.views.moduleWindowVisible = [&] { return moduleVisible; };
    project.views.tagViewVisible = [&] { return tagViewVisible; };
    project.views.loadedFormNames = [&] { return loaded; };
    project.views.doDispLadder = [&] { ++ladderDraws; };

    const struct {
        const char *name;
        std::function<void()> set;
    } suppressing[] = {
        {"module window", [&] { moduleVisible = true; }},
        {"tag view", [&] { tagViewVisible = true; }},
        {"parameter edit view", [&] { loaded << QStringLiteral("frmAOIet2"); }},
        {"parameter monitor view", [&] { loaded << QStringLiteral("frmAOIfv"); }},
        {"cross reference", [&] { loaded << QStringLiteral("frmCrossRef"); }},
    };
    for (const auto &c : suppressing) {
        SCOPED_TRACE(c.name);
        moduleVisible = tagViewVisible = false;
        loaded = {QStringLiteral("frmVarnholt"), QStringLiteral("frmIO")};
        c.set();
        tags.writes.clear();
        log().clearCalls();
        sim.LadderView.ClearSel = false;
        EXPECT_FALSE(project.Activate());
        EXPECT_TRUE(tags.writes.isEmpty());
        EXPECT_TRUE(log().calls().isEmpty());
        EXPECT_EQ(ladderDraws, 0);
        EXPECT_FALSE(sim.LadderView.ClearSel);
    }

    moduleVisible = tagViewVisible = false;
    loaded = {QStringLiteral("frmVarnholt"), QStringLiteral("frmIO")};
    tags.writes.clear();
    log().clearCalls();
    project.views.doDispLadder = [&] {
        ++ladderDraws;
        goingOnlineDuringPush = sim.GoingOnline;
    };
    EXPECT_TRUE(project.Activate());
    EXPECT_EQ(tags.writes.size(), 54);
    EXPECT_TRUE(sim.LadderView.ClearSel);
    EXPECT_EQ(ladderDraws, 1);
    EXPECT_FALSE(goingOnlineDuringPush);
    EXPECT_TRUE(log().calls().contains(painted(QStringLiteral("VOLTPIC1"), 555, 118))); // the type pictures

    // a hidden panel is not pushed, but the pictures and the ladder are drawn
    panel.setVisible(false);
    tags.writes.clear();
    EXPECT_TRUE(project.Activate());
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_EQ(ladderDraws, 2);
}

} // namespace
} // namespace varnholt
