// The Module Properties windows through their registry: opening, captions,
// the status that follows the scan, the analog dialogs over a recording
// panel, and the world data buttons over real files.

#include "tests/support/sourcefile.h"
#include "simulator/process/windows/modulewindows/digitalwindows.h"
#include "simulator/process/windows/modulewindows/modulewindows.h"
#include "simulator/process/windows/modulewindows/worlddata.h"
#include "simulator/state/simulator.h"

#include "platform/dialogs/help.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/formregistry.h"
#include "platform/images/images.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::modulewindows;
using testsupport::ScriptedDialogs;

namespace {

// Takes the place of the panel that the analog dialogs act on. Slider settings are kept per
// channel, and the other calls are noted by name in their order, so a test can check both the
// values and the sequence. A channel number indexes arrays of four, so it must be 0 to 3.
class RecordingPanel : public iomodules::AnalogPanelHooks {
public:
    std::int32_t max[4] = {100, 100, 100, 100};
    std::int32_t min[4] = {};
    std::int32_t value[4] = {};
    QStringList calls;
    // Returns what setSliderMax stored last, or 100 if nothing was stored.
    std::int32_t sliderMax(int c) const override { return max[c]; }
    void setSliderMin(int c, std::int32_t v) override { min[c] = v; }
    void setSliderMax(int c, std::int32_t v) override { max[c] = v; }
    void setSliderValue(int c, std::int32_t v) override { value[c] = v; }
    void sliderScroll(int c) override { calls << QStringLiteral("scroll%1").arg(c); }
    void ClearO8() override { calls << QStringLiteral("ClearO8"); }
    void ScanOuts() override { calls << QStringLiteral("ScanOuts"); }
    void DrawIOTypes() override { calls << QStringLiteral("DrawIOTypes"); }
};

// The members stand in the order they depend on each other: windows is built from sim, forms and
// panel, so it must come after them. It is then also destroyed first.
struct Fixture {
    Simulator sim;
    platform::FormRegistry forms;
    RecordingPanel panel;
    QStringList opened;
    // The opener only notes the name of the window it is asked for, so a test can see which world
    // window would open without one being created.
    ModuleWindows windows{forms, sim, &panel, nullptr,
                          WorldDataEnv{{}, worldLogPath, [this](const QString &w) { opened << w; }}};

    Fixture()
    {
        // Every channel of both modules starts as volts with range index 0, which the input dialog
        // shows as "0 V to 10 V". The tests rely on these starting values when they check what
        // Cancel restores.
        for (AnalogModule *m : {&sim.Analog.Inputs, &sim.Analog.Outputs}) {
            for (auto &ch : m->Ch)
                ch = AnalogChannel{0, 0, 10, 0, 10, 0, kVolts};
        }
    }
    // The cast is unchecked, so this may only be used with the two analog forms, frmAnal and
    // frmAnalO. For a name the registry does not know, open() returns null, which must not be
    // dereferenced here.
    AnalogModuleWindow &analog(const char *form, int slot)
    {
        return *static_cast<AnalogModuleWindow *>(windows.open(QLatin1String(form), slot));
    }
};

// setText alone emits textChanged but not textEdited, which Qt keeps for input by the user; the
// signal is sent by hand so that the dialog takes the text as typed. No key events are involved,
// so the key filter of the number fields is not exercised.
void type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

// Delivers the key press straight to the receiver, wherever the focus is, and returns when it has
// been handled. There is no matching release.
void key(QWidget *receiver, int qtKey, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
}

// Whether the page shows the Online marker at its place.
bool showsOnline(ModulePropsWindow &w, QPoint marker)
{
    // grab() paints the page for this call, so the result shows the state at this moment. Both
    // images are brought to one pixel format, because QImage compares pixels and not just the
    // look.
    const QImage page = w.picAnalProps->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage online = platform::images::picture(QStringLiteral("ONLINE2")).convertToFormat(QImage::Format_RGB32);
    // The match must be exact over the 60 by 15 pixels at the marker. A false result therefore
    // says that Online is not there, not what is shown instead.
    return page.copy(QRect(marker, QSize(60, 15))) == online;
}

} // namespace

TEST(ModuleWindows, OnlyOpeningCreatesAWindow)
{
    Fixture f;
    for (const char *form : {"frmIB16", "frmOB16D", "frmIG16A", "frmOG16A", "frmAnal", "frmAnalO"}) {
        SCOPED_TRACE(form);
        EXPECT_FALSE(f.windows.isVisible(QLatin1String(form)));
        // isVisible is asked first on purpose: the check here then shows that asking did not load
        // the form.
        EXPECT_FALSE(f.forms.isLoaded(QLatin1String(form))) << "a visibility question created the window";
    }
    // With no window loaded, following the scan state has nothing to update, and it must not load
    // one to do so.
    f.windows.refreshScanState();
    EXPECT_TRUE(f.forms.loadedNames().isEmpty());
    // A form that is not one of the module windows is refused with null.
    EXPECT_EQ(f.windows.open(QStringLiteral("frmContrProps"), 0), nullptr);
    QWidget *w = f.windows.open(QStringLiteral("frmIG16A"), 5);
    ASSERT_TRUE(w);
    EXPECT_TRUE(f.windows.isVisible(QStringLiteral("frmIG16A")));
    EXPECT_EQ(w->size(), QSize(711, 470));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Module Properties: Local:5 (5120-IG16A 3.1)"));
}

TEST(ModuleWindows, DigitalCaptionsNameTheSlotShownFor)
{
    Fixture f;
    QWidget *ib16 = f.windows.open(QStringLiteral("frmIB16"), 1);
    EXPECT_EQ(ib16->windowTitle(), QStringLiteral("Module Properties: Local:1 (5120-IB16 3.1)"));
    // The same pointer comes back, and the caption is written anew for the new slot. Code that
    // holds the window must not assume that it still stands for the slot it was first opened for.
    EXPECT_EQ(f.windows.open(QStringLiteral("frmIB16"), 3), ib16) << "one window serves both slots";
    EXPECT_EQ(ib16->windowTitle(), QStringLiteral("Module Properties: Local:3 (5120-IB16 3.1)"));
    f.forms.unload(*ib16);
    EXPECT_EQ(f.windows.open(QStringLiteral("frmOB16D"), 4)->windowTitle(),
              QStringLiteral("Module Properties: Local:4 (5120-OB16D 3.1)"));
    // For slot 1 this form shows no number after "Local:", unlike slot 4 above. The exact text is
    // checked, so the colon and the space after it remain.
    EXPECT_EQ(f.windows.open(QStringLiteral("frmOB16D"), 1)->windowTitle(),
              QStringLiteral("Module Properties: Local: (5120-OB16D 3.1)"));
    EXPECT_EQ(f.windows.open(QStringLiteral("frmOG16A"), 6)->windowTitle(),
              QStringLiteral("Module Properties: Local:6 (5120-OG16A 3.1)"));
}

TEST(ModuleWindows, StatusFollowsTheScanStateAtEveryPaint)
{
    const struct {
        const char *form;
        int slot;
        // The top left corner of the status picture within the page. It lies 20 pixels lower on
        // the two digital output pages than on the other four.
        QPoint marker;
    } cases[] = {
        {"frmIB16", 1, {70, 430}}, {"frmOB16D", 2, {70, 450}}, {"frmIG16A", 5, {70, 430}},
        {"frmOG16A", 6, {70, 450}}, {"frmAnal", 7, {70, 430}}, {"frmAnalO", 8, {70, 430}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // A new fixture for each form, so that a window left from the case before cannot take part
        // in the refresh.
        Fixture f;
        f.sim.ScanningIsOn = true;
        auto *w = static_cast<ModulePropsWindow *>(f.windows.open(QLatin1String(c.form), c.slot));
        EXPECT_TRUE(showsOnline(*w, c.marker)) << "opened while scanning";
        // A repaint must choose the picture from the scan state again and not fall back to the one
        // a new page starts with.
        w->picAnalProps->repaint();
        EXPECT_TRUE(showsOnline(*w, c.marker)) << "a repaint keeps Online";
        // The flag is a plain field and announces nothing by itself, so the windows are told
        // through refreshScanState before the page is looked at again.
        f.sim.ScanningIsOn = false;
        f.windows.refreshScanState();
        EXPECT_FALSE(showsOnline(*w, c.marker)) << "Offline";
        f.sim.ScanningIsOn = true;
        f.windows.refreshScanState();
        EXPECT_TRUE(showsOnline(*w, c.marker)) << "Online again";
    }
}

TEST(ModuleWindows, DigitalPagesCloseByOkCancelAndEscapeAndAskForHelp)
{
    ScriptedDialogs dialogs;
    Fixture f;
    auto *w = static_cast<ModulePropsWindow *>(f.windows.open(QStringLiteral("frmOG16A"), 6));
    w->cmdHelp->click();
    // The request must be there before its file and topic are read.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, kDigitalHelpFile);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, kDigitalHelpTopic);
    w->cmdAnalPrOK->click();
    EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmOG16A")));
    // OK unloaded the form, so the old pointer is no longer valid and is replaced by the newly
    // opened window. The same happens after Escape below.
    w = static_cast<ModulePropsWindow *>(f.windows.open(QStringLiteral("frmOG16A"), 6));
    // Escape arrives at the Help button, not at the page, and must still close the page.
    key(w->cmdHelp, Qt::Key_Escape);
    EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmOG16A")));
    w = static_cast<ModulePropsWindow *>(f.windows.open(QStringLiteral("frmOG16A"), 6));
    w->cmdAnalPrCxl->click();
    EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmOG16A")));
}

// Return presses the button with the focus, as Space does: the page opens
// with the focus on OK, so Return closes it; on Help it asks for help.
TEST(ModuleWindows, ReturnPressesTheFocusedButtonOfADigitalPage)
{
    ScriptedDialogs dialogs;
    Fixture f;
    auto *w = static_cast<ModulePropsWindow *>(f.windows.open(QStringLiteral("frmIB16"), 3));
    w->show();
    w->activateWindow();
    // Keys follow the focus only in an active window, so the test waits for that and stops if it
    // does not happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cmdHelp->setFocus();
    // Sent to the native window, so that Qt itself passes the key to the focused button. The key()
    // helper names its receiver and would skip the very step tested here.
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(dialogs.helpRequests().size(), 1);
    // Help must leave the page open; the lines below still use w.
    ASSERT_TRUE(f.forms.isLoaded(QStringLiteral("frmIB16")));
    w->cmdAnalPrOK->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmIB16")));
}

TEST(AnalogWindows, InputApplySetsTheSliderAndHelpNamesTheInputTopic)
{
    ScriptedDialogs dialogs;
    Fixture f;
    // The dialog opens on the channel that was current last, with that channel's range: index 1 is
    // "-10 V to 10 V".
    f.sim.Analog.Inputs.CurrentChannel = 2;
    f.sim.Analog.Inputs.Ch[2].RangeIndex = 1;
    AnalogModuleWindow &w = f.analog("frmAnal", 7);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Module Properties: Local:7 (5120-IF8 1.1)"));
    EXPECT_EQ(w.size(), QSize(820, 470));
    EXPECT_TRUE(w.channelButtons[2]->isChecked());
    EXPECT_TRUE(w.typeButtons[0]->isChecked());
    EXPECT_EQ(w.cmbInRange->currentText(), QStringLiteral("-10 V to 10 V"));
    EXPECT_TRUE(w.cmbInRange->isEditable());
    type(w.txtLowS, QStringLiteral("-10"));
    w.cmdApply->click();
    // The slider counts tenths here: the low signal of -10 becomes -100, and the high signal of 10
    // becomes 100.
    EXPECT_EQ(f.panel.min[2], -100);
    EXPECT_EQ(f.panel.max[2], 100);
    EXPECT_EQ(f.panel.value[2], 0);
    // The slider of the changed channel is scrolled first, then the types are drawn. The recorder
    // does not list the limits themselves, so their order is not checked.
    EXPECT_EQ(f.panel.calls, (QStringList{"scroll2", "DrawIOTypes"}));
    EXPECT_EQ(f.sim.Analog.Inputs.Ch[2].LoSig, -10.0f);
    w.cmdHelp->click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, QStringLiteral("Modules.chm"));
    EXPECT_EQ(dialogs.helpRequests()[0].topic,
              QStringLiteral("/Modules/Configure_Non-Isolated_Floating_Point_Analog_Input_Modules.htm"));
    EXPECT_TRUE(f.forms.isLoaded(QStringLiteral("frmAnal"))) << "Apply keeps the dialog open";
}

TEST(AnalogWindows, OutputApplyRedrawsThePanelAndOkCloses)
{
    Fixture f;
    AnalogModuleWindow &w = f.analog("frmAnalO", 8);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Module Properties: Local:8 (5120-OF4 1.1)"));
    // The third type button is ohms, and the unit label changes at once, before anything is
    // applied.
    w.typeButtons[2]->click();
    EXPECT_EQ(w.lblUnit1->text(), QStringLiteral("ohm"));
    // As setCurrentIndex sends no activated signal, the user's choice is completed by hand. Range
    // 2 of the ohm list is counted in Kohm and brings its own upper limit, 999.9.
    w.cmbInRange->setCurrentIndex(2);
    emit w.cmbInRange->activated(2);
    EXPECT_EQ(w.lblUnit2->text(), QStringLiteral("Kohm"));
    EXPECT_EQ(w.txtHighS->text(), QStringLiteral("999.9"));
    w.cmdAnalPrOK->click();
    // The output module works on the panel differently from the input module: it clears, scans the
    // outputs and then draws the types, and no slider is scrolled.
    EXPECT_EQ(f.panel.calls, (QStringList{"ClearO8", "ScanOuts", "DrawIOTypes"}));
    EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmAnalO")));
    EXPECT_EQ(f.sim.Analog.Outputs.Ch[0].IOType, kOhms);
}

TEST(AnalogWindows, CancelEscapeAndTheCloseBoxRestoreEverything)
{
    for (const char *how : {"Cancel", "Escape", "close box"}) {
        SCOPED_TRACE(how);
        Fixture f;
        f.sim.Analog.Inputs.CurrentChannel = 1;
        AnalogModuleWindow &w = f.analog("frmAnal", 7);
        // The edits cover two channels, a new range on channel 1 and a new type on channel 3, so
        // restoring just the channel shown last would not be enough.
        emit w.cmbInRange->activated(2);
        w.channelButtons[3]->click();
        w.typeButtons[3]->click();
        // The edits reach the simulator's data while the dialog is still open. Without this check,
        // the restore tested below could pass with nothing to restore.
        ASSERT_EQ(f.sim.Analog.Inputs.Ch[3].IOType, kDegreesF);
        ASSERT_EQ(f.sim.Analog.Inputs.Ch[1].RangeIndex, 2);
        const std::string h = how;
        if (h == "Cancel")
            w.cmdAnalPrCxl->click();
        else if (h == "Escape")
            key(w.txtLowE, Qt::Key_Escape);
        else
            w.close();
        EXPECT_FALSE(f.forms.isLoaded(QStringLiteral("frmAnal")));
        // The current channel is part of what is restored: it was 1 at opening and 3 when the
        // dialog closed.
        EXPECT_EQ(f.sim.Analog.Inputs.CurrentChannel, 1);
        EXPECT_EQ(f.sim.Analog.Inputs.Ch[3].IOType, kVolts);
        EXPECT_EQ(f.sim.Analog.Inputs.Ch[1].RangeIndex, 0);
        EXPECT_EQ(f.sim.Analog.Inputs.Ch[1].HiSig, 10.0f);
        // The panel is drawn once, after the values are back, since it may have to show other
        // types than before.
        EXPECT_EQ(f.panel.calls, QStringList{"DrawIOTypes"});
    }
    // Closing all windows for a project change only closes.
    Fixture f;
    AnalogModuleWindow &w = f.analog("frmAnal", 7);
    w.typeButtons[1]->click();
    // Unloading through the registry is not a Cancel. The type chosen a moment ago stays in the
    // channel as amps and is not set back to volts.
    f.forms.unloadAll();
    EXPECT_EQ(f.sim.Analog.Inputs.Ch[0].IOType, kAmps);
}

// The range box has an edit part: text typed there selects no range, so
// Apply stores range index -1 and bounds the signals by no range; letters
// pass there, unlike in the five number fields.
TEST(AnalogWindows, TextTypedIntoTheRangeBoxSelectsNoRange)
{
    ScriptedDialogs dialogs; // a message box here fails the test
    Fixture f;
    AnalogModuleWindow &w = f.analog("frmAnal", 7);
    ASSERT_EQ(w.cmbInRange->currentText(), QStringLiteral("0 V to 10 V"));
    // With the old text selected, the first key replaces it; otherwise the typed text would be
    // added to "0 V to 10 V".
    w.cmbInRange->lineEdit()->selectAll();
    // Real key presses, so the letters and spaces pass through whatever filter the box has.
    QTest::keyClicks(w.cmbInRange->lineEdit(), QStringLiteral("0 V to 12 V"));
    EXPECT_EQ(w.cmbInRange->currentText(), QStringLiteral("0 V to 12 V"));
    w.txtHighS->selectAll();
    // 12 lies above the 10 V of the range shown before, so it can be stored only if that range no
    // longer applies.
    QTest::keyClicks(w.txtHighS, QStringLiteral("12"));
    QTest::mouseClick(w.cmdApply, Qt::LeftButton);
    const AnalogChannel &ch = f.sim.Analog.Inputs.Ch[0];
    // -1 is the combo box's own value for no entry chosen, and it is stored as it is. Code that
    // uses RangeIndex to look up a range must expect it.
    EXPECT_EQ(ch.RangeIndex, -1);
    EXPECT_EQ(ch.HiSig, 12.0f) << "no range bounds the signal";
    EXPECT_EQ(ch.LoSig, 0.0f) << "no range defaults were written";
    EXPECT_EQ(w.cmbInRange->currentText(), QStringLiteral("0 V to 12 V")) << "the box keeps what was typed";

    // Another channel fills the list anew; coming back, the channel's range
    // is none and the box is empty.
    QTest::mouseClick(w.channelButtons[1], Qt::LeftButton);
    EXPECT_EQ(w.cmbInRange->currentText(), QStringLiteral("0 V to 10 V"));
    QTest::mouseClick(w.channelButtons[0], Qt::LeftButton);
    EXPECT_EQ(w.cmbInRange->currentIndex(), -1);
    EXPECT_EQ(w.cmbInRange->currentText(), QString());
    // The stored signal is written back with one decimal, so the typed 12 returns as 12.0.
    EXPECT_EQ(w.txtHighS->text(), QStringLiteral("12.0"));
}

TEST(AnalogWindows, ARefusedOkStaysOpenAndTypingSurvivesActivation)
{
    ScriptedDialogs dialogs;
    Fixture f;
    AnalogModuleWindow &w = f.analog("frmAnal", 7);
    // The low engineering value is 0, so a high value of -3 breaks the rule that low must be less
    // than high.
    type(w.txtHighE, QStringLiteral("-3"));
    dialogs.expectBox("Varnholt", QStringLiteral(
                                      "Low Engineering scaling value must be less than High Engineering scaling value.\r\nChannel 0"));
    // Return in a number field acts as OK: it runs the checks and would close the dialog if they
    // passed.
    key(w.txtHighE, Qt::Key_Return);
    dialogs.verifyAllShown();
    EXPECT_TRUE(f.forms.isLoaded(QStringLiteral("frmAnal")));
    EXPECT_EQ(w.txtHighE->text(), QStringLiteral("-3"));
    // Reopening (from the organizer again) brings it forward as it stands.
    EXPECT_EQ(f.windows.open(QStringLiteral("frmAnal"), 7), &w);
    EXPECT_EQ(w.txtHighE->text(), QStringLiteral("-3"));
    // The key filter drops letters.
    w.txtLowS->setFocus();
    // Emptied first, so the text afterwards consists only of what the filter lets through: the "a"
    // is dropped and the "1" stays.
    w.txtLowS->clear();
    key(w.txtLowS, Qt::Key_A, QStringLiteral("a"));
    key(w.txtLowS, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(w.txtLowS->text(), QStringLiteral("1"));
    // A channel switch refused names the shown channel.
    dialogs.expectBox("Varnholt", QStringLiteral(
                                      "Low Engineering scaling value must be less than High Engineering scaling value.\r\nChannel 0"));
    w.channelButtons[1]->click();
    // The click has already moved the check mark to channel 1, so a refusal has to put it back.
    // Otherwise the buttons would name a channel whose values are not the ones shown.
    EXPECT_TRUE(w.channelButtons[0]->isChecked());
    EXPECT_FALSE(w.channelButtons[1]->isChecked());
}

TEST(WorldData, TheEightButtons)
{
    const struct {
        const char *control, *digits, *window, *message;
    } expected[] = {
        {"cmdAir", "002", "frmAir",
         "Can't find AirComp World data file for this Lab Project. Please Run the Air Compressor World."},
        {"cmdAirComp2", "013", "frmAirPD",
         "Can't find AirComp2 World data file for this Lab Project. Please Run the Air Compressor 2 World."},
        {"cmdBatch", "011", "frmBatch", "Can't find Batch World data file for this Lab Project. Please Run the Batch World."},
        {"cmdBatch2", "012", "frmBatch2",
         "Can't find Batch2 World data file for this Lab Project. Please Run the Batch2 World."},
        {"cmdDual", "003", "frmDual",
         "Can't find compressorpair World data file for this Lab Project. Please Run the Dual Air Compressor World."},
        {"cmdSilo", "005", "frmSilo", "Can't find Silo World data file for this Lab Project. Please Run the Silo World."},
        {"cmdValve", "014", "frmValvG", "Can't find Valve World data file for this Lab Project. Please Run the Valve World."},
        {"cmdWind", "015", "frmWind", "Can't find Wind World data file for this Lab Project. Please Run the Wind World."},
    };
    testsupport::TempFolder dir;
    const QString project = dir.filePath(QStringLiteral("Lab3.V5X"));
    // The expected rows stand in the order of worldDataButtons(), and other tests pick a button by
    // its index, so a new order there breaks more than this loop.
    for (std::size_t i = 0; i < 8; ++i) {
        const WorldDataButton &b = worldDataButtons()[i];
        SCOPED_TRACE(expected[i].control);
        EXPECT_EQ(b.control, QLatin1String(expected[i].control));
        EXPECT_EQ(b.digits, QLatin1String(expected[i].digits));
        EXPECT_EQ(b.window, QLatin1String(expected[i].window));
        // A new script for each button, so that a box left over from one cannot satisfy the next.
        ScriptedDialogs dialogs;
        dialogs.expectBox("Varnholt", QString::fromUtf8(expected[i].message));
        QStringList opened;
        // First click, with no log in the folder yet: the message appears and the opener is not
        // called.
        worldDataClick(b, project, worldLogPath, [&](const QString &w) { opened << w; });
        EXPECT_TRUE(opened.isEmpty());
        dialogs.verifyAllShown();
        // An empty log opens the window: only existence counts.
        dir.writeFile(QStringLiteral("Lab3.") + b.digits, QByteArray());
        // Second click, after the file was made: for cmdAir that is Lab3.002 beside Lab3.V5X. No
        // box is announced this time, and the window opens through the given function.
        worldDataClick(b, project, worldLogPath, [&](const QString &w) { opened << w; });
        EXPECT_EQ(opened, QStringList{b.window});
    }
    EXPECT_EQ(worldDataButtons()[7].place, platform::formlayout::twips(10680, 3360, 855, 495));
}

TEST(WorldData, LogPathsAndWhatCountsAsALog)
{
    // The log path is the project path with its last extension replaced by the digits, so
    // "Lab.3.V5X" keeps its first dot. A name without an extension has no log, and a dot in a
    // folder name, as in "/la.bs/Lab3", does not count as one. A backslash separates folders as
    // well.
    const struct {
        const char *project;
        std::optional<QString> log;
    } paths[] = {
        {"/labs/Lab3.V5X", "/labs/Lab3.011"}, {"/labs/Lab.3.V5X", "/labs/Lab.3.011"}, {"", std::nullopt},
        {"/labs/Lab3", std::nullopt},         {"/la.bs/Lab3", std::nullopt},          {"C:\\la.bs\\Lab3.L5X", "C:\\la.bs\\Lab3.011"},
    };
    for (const auto &p : paths)
        EXPECT_EQ(worldLogPath(QString::fromUtf8(p.project), QStringLiteral("011")), p.log) << p.project;

    ScriptedDialogs dialogs;
    testsupport::TempFolder dir;
    QStringList opened;
    const auto open = [&](const QString &w) { opened << w; };
    const WorldDataButton &batch = worldDataButtons()[2];
    worldDataClick(batch, QString(), worldLogPath, open); // no project: nothing at all
    // A folder named like the log is no log.
    dir.makeFolder(QStringLiteral("Lab3.011"));
    dialogs.expectBox("Varnholt", batch.message);
    worldDataClick(batch, dir.filePath(QStringLiteral("Lab3.V5X")), worldLogPath, open);
    dir.writeFile(QStringLiteral("Lab.3.011"), "x");
    worldDataClick(batch, dir.filePath(QStringLiteral("Lab.3.V5X")), worldLogPath, open);
    // Of the three clicks only the last found a file, so just one window was asked for.
    EXPECT_EQ(opened, QStringList{"frmBatch"});
}

TEST(WorldData, TheDialogsButtonsOpenThroughTheOpener)
{
    Fixture f;
    testsupport::TempFolder dir;
    // The dialogs take the project path from the simulator, so it is set before the first button
    // is clicked.
    f.sim.ProjFilePath = dir.filePath(QStringLiteral("Lab3.V5X"));
    // Digits 015 belong to the Wind button, the last of the eight, which is index 7 below.
    dir.writeFile(QStringLiteral("Lab3.015"), "data");
    AnalogModuleWindow &in = f.analog("frmAnal", 7);
    in.worldButtons[7]->click();
    AnalogModuleWindow &out = f.analog("frmAnalO", 8);
    out.worldButtons[7]->click();
    // The input and the output dialog share the same set of buttons and the same opener, so one
    // log serves both.
    EXPECT_EQ(f.opened, (QStringList{"frmWind", "frmWind"}));
    EXPECT_EQ(in.worldButtons[7]->text(), QStringLiteral("Wind Data"));
}

TEST(ModuleWindowPictures, AnalogDialogAndDigitalPage)
{
    Fixture f;
    f.sim.ScanningIsOn = true;
    // An ohm channel in range 2, so that the picture shows the Kohm unit and the limit of 999.9.
    f.sim.Analog.Inputs.Ch[0] = AnalogChannel{2, 0, 999.9f, 0, 999.9f, 0, kOhms};
    QWidget *in = f.windows.open(QStringLiteral("frmAnal"), 7);
    // Only the saving is checked; how the windows look is left to whoever opens the pictures.
    EXPECT_TRUE(in->grab().save(QDir::current().filePath(QStringLiteral("module-if8.png"))));
    QWidget *out = f.windows.open(QStringLiteral("frmAnalO"), 8);
    EXPECT_TRUE(out->grab().save(QDir::current().filePath(QStringLiteral("module-of4.png"))));
    // The analog pictures show Online; the digital ones are taken with scanning off and so show
    // Offline.
    f.sim.ScanningIsOn = false;
    QWidget *ib16 = f.windows.open(QStringLiteral("frmIB16"), 1);
    EXPECT_TRUE(ib16->grab().save(QDir::current().filePath(QStringLiteral("module-ib16.png"))));
    QWidget *ob16 = f.windows.open(QStringLiteral("frmOB16D"), 2);
    EXPECT_TRUE(ob16->grab().save(QDir::current().filePath(QStringLiteral("module-ob16d.png"))));
}

TEST(ModuleWindowHelp, EveryTopicHasItsPage)
{
    // The help pages are looked up from the root of the source tree, five folders above this file.
    // If the file is moved to another depth, the number of steps must change with it.
    const QString programFolder = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../../.."));
    // Each entry is a pair of help file and topic, read as t[0] and t[1] in the loop.
    const QStringList topics[] = {
        {iomodules::kModulesHelpFile, iomodules::if8Kind().helpTopic},
        {iomodules::kModulesHelpFile, iomodules::of4Kind().helpTopic},
        {kDigitalHelpFile, kDigitalHelpTopic},
    };
    for (const QStringList &t : topics) {
        const platform::HelpTarget target = platform::resolveHelp(programFolder, t[0], t[1], 0);
        // An empty path means that the topic was not resolved, and the message then carries the
        // reason into the test output.
        EXPECT_FALSE(target.path.isEmpty()) << target.message.toStdString();
    }
}

// The digital page's help names the status texts the page shows: "Offline",
// and "Online" while the controller scans.
TEST(ModuleWindowHelp, TheDigitalPageNamesTheStatusItShows)
{
    const QString programFolder = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../../.."));
    const platform::HelpTarget target = platform::resolveHelp(programFolder, kDigitalHelpFile, kDigitalHelpTopic, 0);
    // Without a path there is no page to open, so the test stops here and prints the reason.
    ASSERT_FALSE(target.path.isEmpty()) << target.message.toStdString();
    QFile page(target.path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << target.path.toStdString();
    const QString text = QString::fromUtf8(page.readAll());
    // The page is searched as raw text, markup included, so this phrase must stand in it in one
    // piece, with no tag or line break inside.
    EXPECT_TRUE(text.contains(u"Offline, or Online while the controller scans")) << "the status as the page shows it";
    EXPECT_TRUE(text.contains(u"change to Online"));
    // The search heeds upper and lower case and finds the word anywhere in the page, also within a
    // longer one, so the help text has to avoid "Running" altogether.
    EXPECT_FALSE(text.contains(u"Running")) << "a status the page never shows";
}
