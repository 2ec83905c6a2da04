// The PID Setup window driven as the student drives it: real keys, clicks
// and focus changes on the offscreen platform, answers to its message boxes
// scripted. Tags live in a map, so each test sees exactly what was written.

#include "simulator/process/windows/pidwindow/frmpid.h"
#include "simulator/ladder/executors/pidinstr.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/process/pidsetup/maptags.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using pidsetup::testing::MapTags;

// Every window of a test reads and writes the one map of the fixture.
class ForwardTags : public pidsetup::TagAccess {
public:
    explicit ForwardTags(MapTags &tags) : m_tags(tags) {}
    QString read(const QString &tag) override { return m_tags.read(tag); }
    WriteOutcome write(const QString &tag, const QString &value) override { return m_tags.write(tag, value); }
    QString dataType(const QString &tag) override { return m_tags.dataType(tag); }
    int arraySize(const QString &tag) override { return m_tags.arraySize(tag); }

private:
    MapTags &m_tags;
};

class FrmPIDTest : public ::testing::Test {
protected:
    FrmPIDTest()
    {
        sim.PIDControlBlocks.resize(3);
        auto &b = sim.PIDControlBlocks[1];
        b[0] = 16; // RG
        b[2] = 500;
        b[3] = 150;
        b[13] = 100;
        b[16] = 40;
        tags.values[QStringLiteral("PD[0]")] = QStringLiteral("16");
    }
    ~FrmPIDTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    frmPID &open(int pidNo = 1)
    {
        registry.open(pidNo, QStringLiteral("PD[0]"));
        auto *w = static_cast<frmPID *>(registry.window(pidNo));
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    MapTags tags;
    QWidget owner;
    // The windows use the simulator's own tag values instead of the map.
    bool simulatorTags = false;
    pidsetup::PidWindowRegistry registry{sim, [this](pidsetup::PidWindowRegistry &r, int n, const QString &a) {
                                             std::unique_ptr<pidsetup::TagAccess> access;
                                             if (!simulatorTags)
                                                 access = std::make_unique<ForwardTags>(tags);
                                             return new frmPID(sim, &r, n, a, &owner, std::move(access));
                                         }};
};

TEST_F(FrmPIDTest, OpensWithKcCurrentAndHighlighted)
{
    frmPID &w = open();
    EXPECT_EQ(w.windowTitle(), "PID Setup");
    EXPECT_EQ(focused(), "txtKc");
    QLineEdit *kc = w.box(QStringLiteral("txtKc"));
    EXPECT_EQ(kc->text(), "1.50");
    EXPECT_EQ(kc->selectedText(), "1.50");
    EXPECT_EQ(kc->palette().color(QPalette::Base), QColor(49, 106, 197));
    EXPECT_EQ(kc->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_TRUE(kc->property("caretHidden").toBool());
    EXPECT_EQ(kc->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, kc), 0);
    EXPECT_EQ(w.box(QStringLiteral("txtLoop"))->text(), "1.00");
    EXPECT_EQ(w.box(QStringLiteral("txtPIDCont"))->text(), "AUTO");
    EXPECT_EQ(w.box(QStringLiteral("txtRG"))->text(), "1");
    EXPECT_FALSE(w.spin(QStringLiteral("txtKc"))->isVisible());
    EXPECT_FALSE(w.list(QStringLiteral("txtPIDCont"))->isVisible());
}

TEST_F(FrmPIDTest, TypingThenEnterStoresAndEscapePutsTheOldTextBack)
{
    frmPID &w = open();
    type(QStringLiteral("7"));
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "7");
    EXPECT_TRUE(w.spin(QStringLiteral("txtKc"))->isVisible());
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->property("caretHidden").toBool(), false);
    key(Qt::Key_Escape);
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "1.50");
    EXPECT_TRUE(w.isVisible()) << "Escape never closes the window";
    type(QStringLiteral("2.5"));
    key(Qt::Key_Return);
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "2.50");
    EXPECT_EQ(tags.writes, QStringList{"PD[3]=250"});
    EXPECT_EQ(focused(), "txtKc");
    EXPECT_TRUE(w.isVisible()) << "Enter in a field never presses OK";
    // A letter goes in as typed; Enter refuses it with the field's range
    // message and the stored value stays.
    type(QStringLiteral("abc"));
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "abc");
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Valid range is 0 to 32767"),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "2.50");
    EXPECT_EQ(tags.writes, QStringList{"PD[3]=250"}) << "the refused entry wrote nothing";
    key(Qt::Key_Escape);
    key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(w.session().Editing()) << "Alt with Enter does nothing";
}

TEST_F(FrmPIDTest, UpAndDownStepWithinTheFieldsLimitsAndEnterStoresTheStep)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtCV")));
    EXPECT_EQ(focused(), "txtCV");
    // Enter begins the edit at the value shown, and the steps go from there.
    key(Qt::Key_Return);
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "40");
    key(Qt::Key_Down);
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "39");
    // A mouse drag on the spin control to its top keeps the edit in the box.
    w.spin(QStringLiteral("txtCV"))->setValue(w.spin(QStringLiteral("txtCV"))->minimum());
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "100");
    EXPECT_EQ(focused(), "txtCV");
    key(Qt::Key_Up);
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "100");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "98");
    key(Qt::Key_Return);
    EXPECT_EQ(tags.writes, QStringList{"PD[16]=98"});
    EXPECT_FALSE(w.spin(QStringLiteral("txtCV"))->isVisible());
}

// Up and Down go as far as the spin control goes: Up to its top, Down to 0
// whatever the field takes typed in.
TEST_F(FrmPIDTest, UpAndDownKeepToTheSpinControlsRange)
{
    auto &b = sim.PIDControlBlocks[1];
    b[6] = 0;     // Feed Forward Bias
    b[7] = 16383; // set point maximum
    b[8] = 0;     // set point minimum
    b[13] = 1;    // loop update 0.01
    frmPID &w = open();
    const struct {
        const char *field;
        std::vector<Qt::Key> keys;
        const char *shown;
    } cases[] = {
        {"txtFeed", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}, "0"},
        {"txtFeed", {Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, "1"},
        {"txtSPMin", {Qt::Key_Right, Qt::Key_Down}, "0"},
        {"txtSPMax", {Qt::Key_Right, Qt::Key_Up}, "16383"},
        {"txtSPMax", {Qt::Key_Right, Qt::Key_Down}, "16382"},
        {"txtLoop", {Qt::Key_Right, Qt::Key_Down}, "0.00"},
        {"txtLoop", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}, "0.00"},
    };
    for (const auto &c : cases) {
        click(w.box(QLatin1String(c.field)));
        for (const Qt::Key k : c.keys)
            key(k);
        EXPECT_EQ(w.box(QLatin1String(c.field))->text(), QLatin1String(c.shown)) << c.field;
        key(Qt::Key_Escape);
        EXPECT_FALSE(w.session().Editing()) << c.field;
    }
    EXPECT_TRUE(tags.writes.isEmpty()) << "Escape stored nothing";
}

TEST_F(FrmPIDTest, RightAndBackspaceEditTheShownText)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtSPS")));
    key(Qt::Key_Right);
    EXPECT_EQ(w.box(QStringLiteral("txtSPS"))->text(), "500");
    EXPECT_EQ(w.box(QStringLiteral("txtSPS"))->cursorPosition(), 3);
    key(Qt::Key_Backspace);
    EXPECT_EQ(w.box(QStringLiteral("txtSPS"))->text(), "50");
    key(Qt::Key_Return);
    EXPECT_EQ(tags.writes, QStringList{"PD[2]=50"});
    click(w.box(QStringLiteral("txtDN")));
    key(Qt::Key_Backspace);
    EXPECT_EQ(w.box(QStringLiteral("txtDN"))->text(), "");
}

TEST_F(FrmPIDTest, ADoubleClickSelectsTheValueSoTypingReplacesItAndExtraDecimalsAreRefused)
{
    frmPID &w = open();
    QLineEdit *kc = w.box(QStringLiteral("txtKc"));
    QTest::mouseDClick(kc, Qt::LeftButton, Qt::NoModifier, kc->rect().center());
    EXPECT_TRUE(w.session().Editing());
    EXPECT_EQ(kc->selectedText(), "1.50");
    type(QStringLiteral("50"));
    EXPECT_EQ(kc->text(), "50");
    key(Qt::Key_Return);
    EXPECT_EQ(kc->text(), "50.00");
    EXPECT_EQ(tags.writes, QStringList{"PD[3]=5000"});
    // An entry the field cannot keep to the hundredth is refused with that
    // reason and the stored value stays; never rounded to 50.00 or 2.35.
    for (const char *typed : {"2.345", "50.0050"}) {
        QTest::mouseDClick(kc, Qt::LeftButton, Qt::NoModifier, kc->rect().center());
        type(QLatin1String(typed));
        dialogs.expectBox(QStringLiteral("Varnholt"),
                          QStringLiteral("This field keeps two decimal places, so %1 cannot be stored as typed.")
                              .arg(QLatin1String(typed)),
                          platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.pending(), 0) << typed;
        EXPECT_EQ(kc->text(), "50.00") << typed;
        key(Qt::Key_Escape);
    }
    // A trailing zero loses nothing.
    QTest::mouseDClick(kc, Qt::LeftButton, Qt::NoModifier, kc->rect().center());
    type(QStringLiteral("7.500"));
    key(Qt::Key_Return);
    EXPECT_EQ(tags.writes, (QStringList{"PD[3]=5000", "PD[3]=750"}));
    // A whole-number field takes no decimals at all; 12.5 is not 125.
    QLineEdit *dead = w.box(QStringLiteral("txtDead"));
    QTest::mouseDClick(dead, Qt::LeftButton, Qt::NoModifier, dead->rect().center());
    type(QStringLiteral("12.5"));
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("This field takes whole numbers only, so 12.5 cannot be stored as typed."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tags.writes, (QStringList{"PD[3]=5000", "PD[3]=750"}));
}

TEST_F(FrmPIDTest, SpaceOpensAModeListOnTheModeInForceAndTogglesIt)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtPIDCont")));
    key(Qt::Key_Space);
    QComboBox *list = w.list(QStringLiteral("txtPIDCont"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), "AUTO");
    key(Qt::Key_Space);
    EXPECT_EQ(list->currentText(), "MANUAL");
    EXPECT_TRUE(tags.writes.isEmpty()) << "nothing is stored before the choice is final";
    key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(w.box(QStringLiteral("txtPIDCont"))->text(), "MANUAL");
    EXPECT_EQ(w.box(QStringLiteral("txtAM"))->text(), "1");
    EXPECT_EQ(tags.writes, QStringList{"PD[0]=18"});
}

// A click into a mode list that is showing, on its arrow or its body, opens
// the list over the window; the item picked there is stored when the list
// is left, and the list goes.
TEST_F(FrmPIDTest, AClickIntoAShownModeListOpensItAndStoresTheItemPicked)
{
    frmPID &w = open();
    const struct {
        const char *field, *flag, *chosen;
        bool onArrow;
        const char *write;
    } cases[] = {{"txtLimit", "txtOL", "YES", true, "PD[0]=24"},
                 {"txtContMode", "txtCM", "E=PV-SP", true, "PD[0]=28"},
                 {"txtTimeMode", "txtTM", "TIMED", false, "PD[0]=29"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        tags.writes.clear();
        QLineEdit *box = w.box(QString::fromLatin1(c.field));
        QComboBox *list = w.list(QString::fromLatin1(c.field));
        QTest::mouseDClick(box, Qt::LeftButton);
        ASSERT_TRUE(list->isVisible());
        const QPoint at = c.onArrow ? QPoint(list->width() - 6, list->height() / 2) : QPoint(8, list->height() / 2);
        QTest::mouseClick(list, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->isVisible()) << "the list stays";
        ASSERT_TRUE(list->view()->isVisible()) << "the click opened the list";
        EXPECT_TRUE(w.session().Editing()) << "the field's edit goes on";
        EXPECT_EQ(w.session().EditTxt(), pidsetup::fieldIndex(QString::fromLatin1(c.field)));
        EXPECT_EQ(w.session().FocusTxt(), pidsetup::fieldIndex(QString::fromLatin1(c.field)))
            << "no other field is selected";
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_TRUE(list->isVisible()) << "the list shows until it is left";
        EXPECT_TRUE(tags.writes.isEmpty()) << "nothing is stored before the list is left";
        click(w.box(QStringLiteral("txtDead")));
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(box->text(), c.chosen);
        EXPECT_EQ(w.box(QString::fromLatin1(c.flag))->text(), "1");
        EXPECT_EQ(tags.writes, QStringList{c.write});
        EXPECT_EQ(focused(), "txtDead");
    }
}

// The focus order Tab walks, the lists and the spin controls in their
// places (Tab skips them while they are hidden).
TEST_F(FrmPIDTest, TheFocusOrderHoldsTheListsAndTheSpinControls)
{
    frmPID &w = open();
    QStringList order;
    QWidget *at = w.box(QStringLiteral("txtKc"));
    do {
        at = at->nextInFocusChain();
        if ((at->focusPolicy() & Qt::TabFocus) && at->window() == &w)
            order << at->objectName();
    } while (at != w.box(QStringLiteral("txtKc")));
    const QStringList expected = QStringLiteral(
        "cmdOK cmdCancel cmdHelp txtTi txtTd txtLoop txtContMode cmbContMode txtPIDCont cmbPIDCont txtTimeMode "
        "cmbTimeMode txtLimit cmbLimit txtDead txtFeed txtSPS txtSPMax txtSPMin txtCV txtOutMax txtOutMin txtTM txtAM "
        "txtCM txtOL txtRG txtSC txtTF txtDA txtDB txtUL txtLL txtSP txtPVbit txtDN txtEN VS_Kc txtPV VS_Ti txtSE "
        "VS_Td txtError VS_Loop VS_Dead VS_Feed VS_SPS VS_SPMax VS_SPMin VS_CV VS_OutMax VS_OutMin txtFake "
        "txtKc").split(u' ');
    EXPECT_EQ(order, expected);
}

TEST_F(FrmPIDTest, TabPassesTheReadOnlyFieldsOnToTheHiddenBox)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtEN")));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "txtFake");
    EXPECT_EQ(w.session().FocusTxt(), pidsetup::fieldIndex(u"txtPV"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "txtKc");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "cmdOK");
    w.txtFake()->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "txtFake");
    EXPECT_EQ(w.session().FocusTxt(), pidsetup::fieldIndex(u"txtError"));
    // Keys act on the last current field even while the hidden box has the focus.
    key(Qt::Key_Return);
    EXPECT_FALSE(w.session().Editing());
    EXPECT_TRUE(tags.writes.isEmpty()) << "passing through fields stores nothing";
}

// A refused entry on leaving a field: the box says why, the old text comes
// back, the focus goes where the student moved it (by Tab or a click) and
// the refused field's edit stays open for Enter or another try.
TEST_F(FrmPIDTest, ARefusedEntryLeavesTheFocusWhereTheStudentMovedIt)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtCV")));
    type(QStringLiteral("250"));
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Valid range is 0 to 100"),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_FALSE(dialogs.boxes().isEmpty());
    EXPECT_EQ(dialogs.boxes().back().owner, &w);
    EXPECT_EQ(dialogs.boxes().back().offsetX, 100);
    EXPECT_EQ(dialogs.boxes().back().offsetY, 80);
    EXPECT_EQ(focused(), "txtOutMax") << "the focus goes on where Tab took it";
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "40");
    EXPECT_FALSE(w.spin(QStringLiteral("txtCV"))->isVisible());
    EXPECT_TRUE(w.session().Editing());
    EXPECT_EQ(w.session().EditTxt(), pidsetup::fieldIndex(u"txtCV"));
    // Back into the refused field with the mouse: its edit goes on; a click
    // on another field leaves it, refused again ...
    click(w.box(QStringLiteral("txtCV")));
    EXPECT_EQ(focused(), "txtCV");
    w.box(QStringLiteral("txtCV"))->selectAll();
    type(QStringLiteral("101"));
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Valid range is 0 to 100"),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    click(w.box(QStringLiteral("txtSPS")));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focused(), "txtSPS") << "the focus goes on where the click took it";
    EXPECT_TRUE(tags.writes.isEmpty());
    // ... and Enter commits the refused field with its restored text.
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.session().Editing());
    EXPECT_EQ(w.box(QStringLiteral("txtCV"))->text(), "40");
    EXPECT_EQ(focused(), "txtCV");
    click(w.box(QStringLiteral("txtCV")));
    type(QStringLiteral("55"));
    key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(tags.writes, QStringList{"PD[16]=55"});
    EXPECT_FALSE(w.session().Editing());
}

TEST_F(FrmPIDTest, CancelDropsTheOpenEditAndOKStoresIt)
{
    frmPID &w = open();
    QPointer<frmPID> first(&w);
    click(w.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("9"));
    click(w.cmdCancel);
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_TRUE(tags.writes.isEmpty());
    EXPECT_FALSE(registry.anyOpen());
    frmPID &again = open();
    click(again.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("9"));
    click(again.cmdOK);
    EXPECT_FALSE(registry.anyOpen());
    ASSERT_EQ(tags.writes.size(), 1 + 23) << tags.writes.join(u' ').toStdString();
    EXPECT_EQ(tags.writes.first(), "PD[2]=9");
    EXPECT_EQ(tags.writes.at(1 + 2), "PD[2]=9") << "OK writes the block as the entry left it";
    const QStringList stored = tags.writes;
    frmPID &third = open();
    click(third.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("8"));
    third.close(); // the title bar's close box
    EXPECT_EQ(tags.writes, stored);
    EXPECT_FALSE(registry.anyOpen());
}

// OK writes words 0 to 22 of the block into PD[0] to PD[22] whether or not
// anything changed, never words 23 to 25; a word a tag refuses is named and
// the others are written all the same.
TEST_F(FrmPIDTest, OKWritesTheWholeBlockEvenWithNothingChanged)
{
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "PD[5] forced" : "all written");
        tags.writes.clear();
        tags.forced.clear();
        if (forced)
            tags.forced.insert(QStringLiteral("PD[5]"));
        frmPID &w = open();
        const PIDControlBlock block = sim.PIDControlBlocks[1];
        if (forced)
            dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("\"PD[5]\" is forced, so the value was not stored."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        click(w.cmdOK);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(registry.anyOpen());
        QStringList expected;
        for (int k = 0; k < 23; ++k)
            expected << QStringLiteral("PD[%1]=%2").arg(k).arg(block[std::size_t(k)]);
        EXPECT_EQ(tags.writes, expected);
        EXPECT_EQ(tags.values[QStringLiteral("PD[13]")], QString::number(block[13]));
    }
}

TEST_F(FrmPIDTest, AWindowDeletedDuringAnEditLeavesItsSlotAndStoresNothing)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("77"));
    delete &w;
    EXPECT_FALSE(registry.anyOpen());
    registry.Updatetxts(1, QStringLiteral("PD[0]"));
    EXPECT_TRUE(tags.writes.isEmpty());
}

TEST_F(FrmPIDTest, HelpAsksForTheWindowsTopic)
{
    frmPID &w = open();
    click(w.cmdHelp);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, "Ruzavaza.chm");
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/Ruzavaza/PID__Additional_Parameters.htm");
    EXPECT_EQ(focused(), "txtKc") << "a click on a button leaves the field current";
}

// The program's own provider shows the topic from the help folder, so the
// button opens a page rather than a box saying help is not available.
TEST_F(FrmPIDTest, HelpShowsThePIDSetupTopicInTheHelpWindow)
{
    frmPID &w = open();
    EXPECT_EQ(testsupport::helpShownBy(QStringLiteral("Ruzavaza/Ruzavaza/PID__Additional_Parameters.htm"),
                                       [&] { click(w.cmdHelp); })
                  .toStdString(),
              "Varnholt Help - PID Setup");
}

TEST_F(FrmPIDTest, TheRefreshLeavesTheTypedEntryAlone)
{
    frmPID &w = open();
    click(w.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("12"));
    sim.PIDControlBlocks[1][2] = 777;
    sim.PIDControlBlocks[1][14] = 654;
    registry.Updatetxts(1, QStringLiteral("PD[0]"));
    EXPECT_EQ(w.box(QStringLiteral("txtSPS"))->text(), "12");
    EXPECT_EQ(w.box(QStringLiteral("txtPV"))->text(), "654");
    EXPECT_EQ(w.box(QStringLiteral("txtSPS"))->cursorPosition(), 2);
}

// A window left open on a deleted PID would store by its old number, which
// then belongs to the next PID: it closes with its PID, and the windows
// above follow their blocks down.
TEST_F(FrmPIDTest, DeletingALowerPIDOrClosingTheProjectTouchesNoOtherBlock)
{
    frmPID &one = open(1);
    frmPID &two = open(2);
    QPointer<frmPID> first(&one), second(&two);
    sim.PIDControlBlocks[2][2] = 300;
    one.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&one));
    click(one.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("999"));
    sim.PIDControlBlocks.erase(sim.PIDControlBlocks.begin() + 1);
    sim.PIDRun.SetupWindows->blockDeleted(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "no window is left on the deleted PID";
    EXPECT_EQ(sim.PIDControlBlocks[1][2], 300) << "its unfinished entry reached no other PID";
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(two.pidno(), 1);
    two.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&two));
    click(two.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("301"));
    key(Qt::Key_Return);
    EXPECT_EQ(sim.PIDControlBlocks[1][2], 301) << "the window follows its block down";
    // File Close: the tables are emptied and the windows go with them.
    sim.PIDControlBlocks.resize(1);
    sim.PIDRun.restart(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

// A loop running on the simulator's tags: every update refreshes the open
// window through the PID update's own hand-over; a PNG of the window.
TEST_F(FrmPIDTest, FollowsARunningLoop)
{
    simulatorTags = true;
    ResetTagTables(sim.Tags);
    sim.ScanningIsOn = true;
    AddToListOfDTs(sim.Tags, QStringLiteral("PD"), QStringLiteral("INT[30]"));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("PD[%1]").arg(i), QStringLiteral("0")));
    for (const char *name : {"Level", "Valve"}) {
        AddToListOfDTs(sim.Tags, QLatin1String(name), QStringLiteral("REAL"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QLatin1String(name), QStringLiteral("0")));
    }
    const auto set = [this](const QString &tag, int value) {
        QString t = tag, v = QString::number(value);
        ASSERT_TRUE(SetTheVal(sim, t, v));
    };
    // RG and OL set, SP 8000, Kc 1.20, Ti 0.50, loop 0.10 s, CV 0 to 100 %.
    for (const auto &[k, v] : std::initializer_list<std::pair<int, int>>{
             {0, 16 | 8}, {2, 8000}, {3, 120}, {4, 50}, {7, 16383}, {9, 50}, {11, 100}, {13, 10}})
        set(QStringLiteral("PD[%1]").arg(k), v);
    // The opener reads the block from its tags.
    for (int k = 0; k <= 22; ++k) {
        QString t = QStringLiteral("PD[%1]").arg(k);
        sim.PIDControlBlocks[1][std::size_t(k)] = std::int16_t(LookUpVal(sim, t).toInt());
    }
    frmPID &w = open();
    const auto block = pidBlockAddress(QStringLiteral("PD[0]"));
    ASSERT_TRUE(block);
    for (int pv : {2000, 3500, 5000, 6200, 7100})
        set(QStringLiteral("Level"), pv), (void)ExecPID(sim, *block, QStringLiteral("Level"), QStringLiteral("Valve"), 1);
    EXPECT_EQ(w.box(QStringLiteral("txtPV"))->text(), "7100");
    EXPECT_EQ(w.box(QStringLiteral("txtSE"))->text(), "900");
    EXPECT_NE(w.box(QStringLiteral("txtCV"))->text(), "0");
    EXPECT_EQ(w.box(QStringLiteral("txtKc"))->text(), "1.20");
    // An entry goes to its own tag while the loop runs.
    click(w.box(QStringLiteral("txtSPS")));
    type(QStringLiteral("7500"));
    key(Qt::Key_Return);
    QString sp = QStringLiteral("PD[2]");
    EXPECT_EQ(LookUpVal(sim, sp), "7500");
    click(w.box(QStringLiteral("txtTi")));
    key(Qt::Key_Return);
    key(Qt::Key_Up);
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpid.png")));
}

} // namespace
} // namespace varnholt
