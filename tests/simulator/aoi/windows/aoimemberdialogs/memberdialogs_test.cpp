// The two parameter dialogs as the student uses them: what they load, that
// a refusal is shown and keeps them open with the input, that an accepted
// entry reaches the tables, the rungs and a second Apply.

#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "simulator/tags/windows/typedialog/updown.h"
#include "tests/simulator/aoi/aoipropsfixture.h"
#include "tests/support/editkeys.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace varnholt::aoi {
namespace {

using testsupport::ScriptedDialogs;

class MemberDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::valveTypes(sim.Types);
        AddNewAOIProps(sim, QStringLiteral("V1"), QStringLiteral("Valve"), {});
        AOIRoutRow logic{}, rung{};
        logic[routfield::Owner] = QStringLiteral("Valve"), logic[routfield::Name] = QStringLiteral("Valve_Logic");
        rung[routfield::RungText] = QStringLiteral("TON(Tmr,?,?);");
        sim.Types.AOIRouts.push_back(logic);
        sim.Types.AOIRouts.push_back(rung);
    }
    bool hasLocal(const QString &name) const
    {
        for (const AOITagRow &r : sim.Types.AOITags)
            if (r[aoitagfield::Owner] == u"Valve" && r[aoitagfield::Name] == name)
                return true;
        return false;
    }
    Simulator sim;
};

TEST_F(MemberDialogsTest, PropertiesLoadsAndAppliesARename)
{
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
    EXPECT_EQ(form.windowTitle(), u"Parameter/Local Tag Properties - Tmr");
    EXPECT_EQ(form.cmbUsage->currentText(), u"Local Tag");
    EXPECT_EQ(form.txtDataType->text(), u"TIMER");
    EXPECT_FALSE(form.cmbStyle->isEnabled());
    EXPECT_FALSE(form.chkReqd->isEnabled());
    EXPECT_FALSE(form.cmdApply->isEnabled()) << "the fill is no edit";
    form.show();
    EXPECT_TRUE(form.grab().toImage().save(QDir::current().filePath("parameter-local-tag-properties.png")));

    form.txtName->setText(QStringLiteral("Delay"));
    form.txtDesc->setPlainText(QStringLiteral("on delay"));
    EXPECT_TRUE(form.cmdApply->isEnabled());
    form.cmdApply->click();
    EXPECT_TRUE(hasLocal(QStringLiteral("Delay")));
    EXPECT_FALSE(hasLocal(QStringLiteral("Tmr")));
    EXPECT_EQ(sim.Types.AOIRouts.back()[routfield::RungText], u"TON(Delay,?,?);");
    EXPECT_FALSE(form.cmdApply->isEnabled());
    EXPECT_EQ(form.windowTitle(), u"Parameter/Local Tag Properties - Tmr") << "the caption is the opening's";

    // A second Apply finds the entry under its new name.
    form.txtName->setText(QStringLiteral("Wait"));
    form.cmdApply->click();
    EXPECT_TRUE(hasLocal(QStringLiteral("Wait")));
    EXPECT_FALSE(hasLocal(QStringLiteral("Delay")));
}

TEST_F(MemberDialogsTest, AStoreElsewhereRefreshesTheDialogAndNeverComesBackThroughItsApply)
{
    const auto start = [this]() -> AOIParRow & {
        for (AOIParRow &r : sim.Types.AOIPars)
            if (r[parfield::Owner] == u"Valve" && r[parfield::Name] == u"Start")
                return r;
        ADD_FAILURE() << "no Start";
        return sim.Types.AOIPars.front();
    };
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("Start"));
    // Without unapplied edits the dialog shows what was stored.
    start()[parfield::Description] = QStringLiteral("Pushed once");
    form.refreshStored();
    EXPECT_EQ(form.txtDesc->toPlainText(), u"Pushed once");
    EXPECT_FALSE(form.cmdApply->isEnabled());

    // With one, the student's text stays; the default stored meanwhile (the
    // monitor view's value) survives the dialog's Apply.
    form.txtDesc->setPlainText(QStringLiteral("Start button"));
    start()[parfield::Value] = QStringLiteral("1");
    start()[parfield::Description] = QStringLiteral("changed elsewhere");
    form.refreshStored();
    EXPECT_EQ(form.txtDesc->toPlainText(), u"Start button");
    EXPECT_TRUE(form.cmdApply->isEnabled());
    form.cmdApply->click();
    EXPECT_EQ(start()[parfield::Value], u"1");
    EXPECT_EQ(start()[parfield::Description], u"Start button");
}

// A refused Apply keeps the dialog with the student's input and the tables
// as they were: a name another entry holds letter for letter is told in the
// box every member check of the instructions shows, one it holds in another
// letter case by the rewrite naming that entry, a name the rules refuse with
// its rule. OK applies and closes, also when that Apply is refused again.
TEST_F(MemberDialogsTest, RefusedApplyKeepsTheDialogAndOKClosesIt)
{
    ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Error in member. The member name was used on more than one member."));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("Another parameter or local tag of this instruction is named 'Cnt'."));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Can't end with an underscore"));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Can't end with an underscore"));
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
    form.show();
    const AOITagTable before = sim.Types.AOITags;
    for (const QString &taken : {QStringLiteral("Cnt"), QStringLiteral("cnt")}) {
        form.txtName->selectAll();
        QTest::keyClicks(form.txtName, taken);
        QTest::mouseClick(form.cmdApply, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtName->text(), taken) << "the student's input stays";
    }
    form.txtName->selectAll();
    QTest::keyClicks(form.txtName, QStringLiteral("Tmr_"));
    QTest::mouseClick(form.cmdApply, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtName->text(), u"Tmr_");
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << "OK closes after the refusal it told";
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(before == sim.Types.AOITags);
    EXPECT_EQ(sim.Types.AOIRouts.back()[routfield::RungText], u"TON(Tmr,?,?);");
}

// The style goes to the rewrite as the box reads, also when the opener has
// greyed it (EnableIn and EnableOut): an empty style gave the entry the
// type's default one.
TEST_F(MemberDialogsTest, PropertiesKeepsTheStyleOfAGreyedStyleBox)
{
    const auto enableIn = [this]() -> AOIParRow & {
        for (AOIParRow &r : sim.Types.AOIPars)
            if (r[parfield::Owner] == u"Valve" && r[parfield::Name] == u"EnableIn")
                return r;
        ADD_FAILURE() << "no EnableIn";
        return sim.Types.AOIPars.front();
    };
    enableIn()[parfield::Radix] = QStringLiteral("Binary");
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("EnableIn"));
    form.show();
    ASSERT_EQ(form.cmbStyle->currentText(), u"Binary");
    for (QWidget *control : std::initializer_list<QWidget *>{form.txtName, form.cmbUsage, form.txtDataType,
                                                            form.picDataType, form.cmbStyle, form.chkVisible,
                                                            form.chkReqd})
        control->setEnabled(false);
    form.txtDesc->setFocus();
    QTest::keyClicks(form.txtDesc, QStringLiteral("Enabled"));
    QTest::mouseClick(form.cmdApply, Qt::LeftButton);
    EXPECT_EQ(enableIn()[parfield::Description], u"Enabled");
    EXPECT_EQ(enableIn()[parfield::Radix], u"Binary");
}

// The name the student leaves in the box is refused with the reason of the
// instruction's member names, the name quoted as typed; a character the box
// takes from the clipboard is refused, not changed.
TEST_F(MemberDialogsTest, PropertiesRefusesANameWithItsReason)
{
    struct Case {
        const char *label;
        QString typed;  // typed over the selected name
        QString pasted; // then pasted with Ctrl+V
        QString name;   // the name the box holds at Apply
        const char *reason;
    };
    const std::vector<Case> cases{
        {"emptied", QString(), QString(), QString(), "Name is invalid."},
        {"digit first", QStringLiteral("1Tank"), QString(), QStringLiteral("1Tank"), "Name is invalid."},
        {"pasted hyphen", QStringLiteral("Tank"), QStringLiteral("-1"), QStringLiteral("Tank-1"),
         "Name is invalid. Only letters, numbers, and underscores."},
        {"two underscores", QStringLiteral("Tank__A"), QString(), QStringLiteral("Tank__A"),
         "Name is invalid. Can't have 2 consecutive underscores."},
    };
    const AOITagTable before = sim.Types.AOITags;
    for (const Case &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Varnholt"), memberRefusalText(c.name, QString::fromLatin1(c.reason)));
        frmEdtPL form(sim);
        form.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
        form.show();
        form.txtName->setFocus();
        QTest::keyClick(form.txtName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.txtName, Qt::Key_Backspace);
        QTest::keyClicks(form.txtName, c.typed);
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(form.txtName, Qt::Key_V, Qt::ControlModifier);
        }
        ASSERT_EQ(form.txtName->text(), c.name) << c.label;
        QTest::mouseClick(form.cmdApply, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0) << c.label;
        EXPECT_TRUE(form.isVisible()) << c.label;
        EXPECT_TRUE(before == sim.Types.AOITags) << c.label;
    }
}

// Escape closes nothing: OK and Cancel do. A local tag made a parameter
// keeps Apply enabled; an edit of the same kind disables it. The
// instruction's views show the entry again after either: a view left with
// the old local tag's row would take edits for a member no longer there.
TEST_F(MemberDialogsTest, EscapeStaysAndAChangeOfKindKeepsApplyEnabled)
{
    int reopened = 0;
    frmEdtPL form(sim);
    form.setHooks({[&reopened](const QString &) { ++reopened; }});
    form.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
    form.show();
    QTest::keyClick(form.txtName, Qt::Key_Escape);
    QTest::keyClick(form.txtDesc, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    form.cmbUsage->setFocus();
    QTest::keyClick(form.cmbUsage, Qt::Key_End);
    ASSERT_EQ(form.cmbUsage->currentText(), u"InOut Parameter");
    QTest::mouseClick(form.cmdApply, Qt::LeftButton);
    EXPECT_FALSE(hasLocal(QStringLiteral("Tmr")));
    bool parameter = false;
    for (const AOIParRow &r : sim.Types.AOIPars)
        parameter = parameter || (r[parfield::Owner] == u"Valve" && r[parfield::Name] == u"Tmr" && r[parfield::Usage] == u"InOut");
    EXPECT_TRUE(parameter);
    EXPECT_TRUE(form.cmdApply->isEnabled()) << "Apply stays enabled after a change of kind";
    EXPECT_EQ(reopened, 1) << "the views show the parameter";

    form.txtDesc->setFocus();
    QTest::keyClicks(form.txtDesc, QStringLiteral("on delay"));
    QTest::mouseClick(form.cmdApply, Qt::LeftButton);
    EXPECT_FALSE(form.cmdApply->isEnabled());
    EXPECT_EQ(reopened, 2);
    EXPECT_TRUE(form.isVisible());
}

// The flag boxes as the Properties dialog opens on each kind of entry: the
// stored flags, greyed where the rewrite fixes them (a local tag has none,
// an InOut is both); on an Input both are enabled, Required ticked or not,
// until a click on Required ties Visible to it.
TEST_F(MemberDialogsTest, PropertiesFlagBoxesOnOpenAndAfterRequiredClicks)
{
    struct Case {
        const char *name;
        bool required, requiredEnabled, visible, visibleEnabled;
    } cases[] = {
        {"Start", true, true, true, true},
        {"Level", true, false, true, false},
        {"Tmr", false, false, false, false},
    };
    for (const Case &c : cases) {
        frmEdtPL form(sim);
        form.open(QStringLiteral("Valve"), QString::fromLatin1(c.name));
        EXPECT_EQ(form.chkReqd->isChecked(), c.required) << c.name;
        EXPECT_EQ(form.chkReqd->isEnabled(), c.requiredEnabled) << c.name;
        EXPECT_EQ(form.chkVisible->isChecked(), c.visible) << c.name;
        EXPECT_EQ(form.chkVisible->isEnabled(), c.visibleEnabled) << c.name;
    }
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("Start"));
    form.show();
    QTest::mouseClick(form.chkReqd, Qt::LeftButton);
    EXPECT_FALSE(form.chkReqd->isChecked());
    EXPECT_TRUE(form.chkVisible->isEnabled());
    QTest::mouseClick(form.chkReqd, Qt::LeftButton);
    EXPECT_TRUE(form.chkReqd->isChecked());
    EXPECT_TRUE(form.chkVisible->isChecked() && !form.chkVisible->isEnabled());
}

TEST_F(MemberDialogsTest, NewLocalTagAndItsRules)
{
    frmNewPL form(sim);
    form.open(QStringLiteral("Valve"), 0);
    form.show();
    EXPECT_FALSE(form.chkReqd->isEnabled());
    QTest::keyClicks(form.txtName, QStringLiteral("Hold.1"));
    EXPECT_EQ(form.txtName->text(), u"Hold.1") << "a full stop is kept here";
    form.txtName->setText(QStringLiteral("Hold"));
    form.txtDataType->setText(QStringLiteral("TIMER"));
    EXPECT_FALSE(form.cmbStyle->isEnabled());
    EXPECT_TRUE(form.grab().toImage().save(QDir::current().filePath("new-parameter-or-local-tag.png")));
    QTest::keyClick(form.txtName, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "Enter runs OK";
    EXPECT_TRUE(hasLocal(QStringLiteral("Hold")));

    frmNewPL input(sim);
    input.open(QStringLiteral("Valve"), 1);
    input.show();
    input.txtName->setText(QStringLiteral("Go"));
    input.chkReqd->click();
    EXPECT_TRUE(input.chkVisible->isChecked() && !input.chkVisible->isEnabled());
    input.cmdOK->click();
    bool found = false;
    for (const AOIParRow &r : sim.Types.AOIPars)
        if (r[parfield::Owner] == u"Valve" && r[parfield::Name] == u"Go")
            found = r[parfield::Required] == u"true" && r[parfield::Visible] == u"true" && r[parfield::Usage] == u"Input" && r[parfield::Value] == u"0";
    EXPECT_TRUE(found);
}

// The New dialog's "Open Configuration" box stands under the usage rules:
// any usage the student picks greys it, Local Tag also clears it, and it
// changes nothing of what OK creates.
TEST_F(MemberDialogsTest, NewOpenConfigurationFollowsTheUsage)
{
    frmNewPL form(sim);
    ASSERT_NE(form.chkOpen, nullptr);
    EXPECT_EQ(form.chkOpen->text(), u"Open Configuration");
    EXPECT_FALSE(form.chkOpen->isChecked());
    form.open(QStringLiteral("Valve"), 1);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.chkOpen->isEnabled()) << "the opener's usage greys it";

    struct Step {
        Qt::Key key;
        const char *usage;
    };
    // From "Input Parameter": up to "Local Tag", down to InOut.
    for (const Step &step : {Step{Qt::Key_Up, "Local Tag"}, Step{Qt::Key_Down, "Input Parameter"},
                             Step{Qt::Key_Down, "Output Parameter"}, Step{Qt::Key_Down, "InOut Parameter"}}) {
        form.chkOpen->setEnabled(true);
        form.chkOpen->setChecked(true);
        form.cmbUsage->setFocus();
        QTest::keyClick(form.cmbUsage, step.key);
        ASSERT_EQ(form.cmbUsage->currentText(), QString::fromLatin1(step.usage));
        EXPECT_FALSE(form.chkOpen->isEnabled()) << step.usage;
        EXPECT_EQ(form.chkOpen->isChecked(), QLatin1String(step.usage) != QLatin1String("Local Tag")) << step.usage;
    }
}

// Each entry either dialog stores marks the project changed, so opening
// another project or quitting asks to save it; a refused entry and an OK
// that repeats the stored entry leave the mark as it was.
TEST_F(MemberDialogsTest, AStoredEntryMarksTheProjectChanged)
{
    struct Case {
        const char *what;
        int usage;          // New dialog's usage; -1 for the Properties dialog
        const char *member; // the member Properties opens on
        const char *name;
        bool marked;
    };
    const Case cases[] = {
        {"New Local Tag", 0, "", "audLT", true},
        {"New Parameter", 1, "", "audPar", true},
        {"Properties, a rename", -1, "Tmr", "Delay", true},
        {"Properties, OK without an edit", -1, "Delay", "Delay", false},
        {"New Local Tag, a refused name", 0, "", "Hold.", false},
    };
    // The cases run one after the other on the same instruction.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim.FileChgd = false;
        ScriptedDialogs dialogs;
        if (QString::fromLatin1(c.name).endsWith(u'.'))
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              memberRefusalText(QString::fromLatin1(c.name),
                                                QStringLiteral("Name is invalid. Only letters, numbers, and underscores.")));
        if (c.usage >= 0) {
            frmNewPL form(sim);
            form.open(QStringLiteral("Valve"), c.usage);
            form.show();
            QTest::keyClicks(form.txtName, QString::fromLatin1(c.name));
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        } else {
            frmEdtPL form(sim);
            form.open(QStringLiteral("Valve"), QString::fromLatin1(c.member));
            form.show();
            form.txtName->selectAll();
            QTest::keyClicks(form.txtName, QString::fromLatin1(c.name));
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        }
        EXPECT_EQ(sim.FileChgd, c.marked);
    }
    EXPECT_TRUE(hasLocal(QStringLiteral("audLT")));
    EXPECT_TRUE(hasLocal(QStringLiteral("Delay")));
}

// The name boxes of both dialogs: the shortcuts and caret keys edit as in
// any box, a typed character no name holds still becomes "_".
TEST_F(MemberDialogsTest, NameBoxKeepsItsEditKeys)
{
    frmNewPL added(sim);
    added.open(QStringLiteral("Valve"), 0);
    added.show();
    testsupport::expectUsualEditKeys(*added.txtName, QStringLiteral("Hold"));
    QTest::keyClicks(added.txtName, QStringLiteral("-x"));
    EXPECT_EQ(added.txtName->text(), u"Hold_x");

    frmEdtPL props(sim);
    props.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
    props.show();
    testsupport::expectUsualEditKeys(*props.txtName, QStringLiteral("Tmr"));
}

TEST_F(MemberDialogsTest, SelectDataTypeHandsItsTextBack)
{
    ScriptedDialogs dialogs;
    dialogs.expectModal(QStringLiteral("ddlg"), [](QDialog &w) {
        auto &picker = static_cast<ddlg &>(w);
        EXPECT_EQ(picker.txtDataT()->text(), u"DINT");
        picker.txtDataT()->selectAll();
        QTest::keyClicks(picker.txtDataT(), QStringLiteral("real"));
        picker.OKButton()->click();
    });
    frmEdtPL form(sim);
    form.open(QStringLiteral("Valve"), QStringLiteral("Arr"));
    form.txtDataType->setText(QStringLiteral("DINT"));
    form.cmdApply->setEnabled(false);
    form.picDataType->click();
    EXPECT_EQ(form.txtDataType->text(), u"REAL") << "in the catalogue's spelling";
    EXPECT_EQ(form.cmbStyle->currentText(), u"Float");
    EXPECT_TRUE(form.cmdApply->isEnabled());
}

// Leaving the data type box with a type the project does not know warns,
// in both dialogs; the text stays and the focus goes where the student
// clicked. The base type is looked up ignoring case, so a lower-case type
// passes; the picture beside the box is no leaving of it.
TEST_F(MemberDialogsTest, LeavingTheDataTypeBoxWarnsOfATypeTheProjectLacks)
{
    struct Case {
        const char *typed;
        bool warns;
    };
    const Case cases[] = {{"", true}, {"Nosuch", true}, {"Nosuch[4]", true}, {"real", false},
                          {"DINT[4]", false}, {"timer", false}};
    for (const EntryDialog kind : {EntryDialog::Properties, EntryDialog::New}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind == EntryDialog::New ? "New: " : "Properties: ") + c.typed);
            ScriptedDialogs dialogs;
            // The picture beside the box opens the picker; that is no leaving
            // of the box, which keeps the focus.
            dialogs.expectModal(QStringLiteral("ddlg"),
                                [](QDialog &w) { static_cast<ddlg &>(w).CancelButton()->click(); });
            if (c.warns)
                dialogs.expectBox(QStringLiteral("New Tag"),
                                  QStringLiteral("Failed to create a new tag.\nData type could not be found."));
            std::unique_ptr<MemberEntryDialog> form;
            if (kind == EntryDialog::New) {
                auto added = std::make_unique<frmNewPL>(sim);
                added->open(QStringLiteral("Valve"), 0);
                form = std::move(added);
            } else {
                auto props = std::make_unique<frmEdtPL>(sim);
                props->open(QStringLiteral("Valve"), QStringLiteral("Start"));
                form = std::move(props);
            }
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::mouseClick(form->txtDataType, Qt::LeftButton);
            ASSERT_TRUE(form->txtDataType->hasFocus());
            form->txtDataType->selectAll();
            QTest::keyClick(form->txtDataType, Qt::Key_Delete);
            QTest::keyClicks(form->txtDataType, QString::fromLatin1(c.typed));
            QTest::mouseClick(form->picDataType, Qt::LeftButton);
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            EXPECT_TRUE(form->txtDataType->hasFocus());
            QTest::mouseClick(form->txtDesc->viewport(), Qt::LeftButton);
            EXPECT_TRUE(form->txtDesc->hasFocus());
            EXPECT_EQ(form->txtDataType->text(), QString::fromLatin1(c.typed));
            form->close();
        }
    }
}

// Select Data Type's OK judges the chosen type for the member the dialog
// is about: a local tag may not hold its own instruction, an Input
// parameter takes a plain type only. A refused type is said and keeps the
// picker open; the box keeps what it held until an accepted one comes.
TEST_F(MemberDialogsTest, SelectDataTypeKeepsItsRefusalOpen)
{
    struct Case {
        int usage;
        const char *chosen;
        const char *refusal;
    };
    const Case cases[] = {
        {0, "Valve",
         "Failed to create a new tag.\r\nTag cannot be created with data type that directly or indirectly references "
         "itself. Recursion is not allowed."},
        {1, "TIMER",
         "Failed to set tag Start data type. Input or Output parameter must be BOOL, SINT, INT, DINT, or REAL data "
         "type."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedDialogs dialogs;
        bool stayedOpen = false;
        dialogs.expectModal(QStringLiteral("ddlg"), [&](QDialog &w) {
            auto &picker = static_cast<ddlg &>(w);
            picker.txtDataT()->selectAll();
            QTest::keyClicks(picker.txtDataT(), QString::fromLatin1(c.chosen));
            QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
            stayedOpen = picker.isVisible() && picker.result() == 0;
            picker.txtDataT()->selectAll();
            QTest::keyClicks(picker.txtDataT(), QStringLiteral("REAL"));
            QTest::mouseClick(picker.OKButton(), Qt::LeftButton);
        });
        dialogs.expectBox(QStringLiteral("Varnholt"), QString::fromLatin1(c.refusal));
        frmEdtPL form(sim);
        form.open(QStringLiteral("Valve"), QStringLiteral("Start"));
        form.show();
        form.cmbUsage->setCurrentIndex(c.usage);
        QTest::mouseClick(form.picDataType, Qt::LeftButton);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(form.txtDataType->text(), u"REAL") << "the accepted type after the refused one";
    }
}

// Dim 0 leaves Dim 1 closed on a one-dimension type only while New
// Parameter or Local Tag is on screen with "Local Tag" chosen, whoever opens
// the picker; a Properties dialog's own local tag leaves it open.
TEST_F(MemberDialogsTest, TheNewLocalTagOnScreenIsWhatClosesDim1)
{
    struct Case {
        const char *what;
        int newDialogUsage; // -1: New Parameter or Local Tag not on screen
        bool fromProperties;
        bool dim1Open;
    };
    const Case cases[] = {
        {"New, Local Tag", 0, false, false},
        {"New, InOut Parameter", 3, false, true},
        {"Properties of a local tag, New not open", -1, true, true},
        {"Properties of a local tag, New on screen with Local Tag", 0, true, false},
        {"Properties of a local tag, New on screen with InOut", 3, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        std::optional<bool> dim1;
        dialogs.expectModal(QStringLiteral("ddlg"), [&dim1](QDialog &w) {
            auto &picker = static_cast<ddlg &>(w);
            dim1 = picker.spin(1)->isEnabled() && picker.txtDim(1)->isEnabled();
            QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
        });
        frmNewPL fresh(sim);
        if (c.newDialogUsage >= 0) {
            fresh.open(QStringLiteral("Valve"), c.newDialogUsage);
            fresh.show();
            fresh.txtDataType->selectAll();
            QTest::keyClicks(fresh.txtDataType, QStringLiteral("DINT[3]"));
        }
        if (c.fromProperties) {
            frmEdtPL form(sim);
            form.open(QStringLiteral("Valve"), QStringLiteral("Tmr"));
            form.show();
            form.txtDataType->selectAll();
            QTest::keyClicks(form.txtDataType, QStringLiteral("DINT[3]"));
            QTest::mouseClick(form.picDataType, Qt::LeftButton);
        } else {
            QTest::mouseClick(fresh.picDataType, Qt::LeftButton);
        }
        ASSERT_TRUE(dim1.has_value()) << "the picker came up";
        EXPECT_EQ(*dim1, c.dim1Open);
    }
}

// An Input or Output parameter holds one value: Select Data Type opens
// with its Dim 0 spin closed from either dialog; New Parameter or Local Tag
// on screen with that usage closes the Dim 0 box as well, Properties leaves
// it open (OK's check refuses a dimension typed there). A local tag or an
// InOut gets both.
TEST_F(MemberDialogsTest, AnInputOrOutputParameterOpensThePickerWithTheDim0SpinClosed)
{
    struct Case {
        const char *what;
        const char *propertiesOf; // nullptr: New Parameter or Local Tag
        int newUsage;
        bool spinOpen;
        bool boxOpen;
    };
    const Case cases[] = {
        {"Properties of an Input", "Start", 0, false, true},
        {"Properties of an InOut", "Level", 0, true, true},
        {"Properties of a local tag", "Tmr", 0, true, true},
        {"New, Input", nullptr, 1, false, false},
        {"New, Output", nullptr, 2, false, false},
        {"New, Local Tag", nullptr, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        std::optional<bool> spin, box;
        dialogs.expectModal(QStringLiteral("ddlg"), [&](QDialog &w) {
            auto &picker = static_cast<ddlg &>(w);
            spin = picker.spin(0)->isEnabled();
            box = picker.txtDim(0)->isEnabled();
            QTest::mouseClick(picker.CancelButton(), Qt::LeftButton);
        });
        if (c.propertiesOf) {
            frmEdtPL form(sim);
            form.open(QStringLiteral("Valve"), QString::fromLatin1(c.propertiesOf));
            form.show();
            QTest::mouseClick(form.picDataType, Qt::LeftButton);
        } else {
            frmNewPL fresh(sim);
            fresh.open(QStringLiteral("Valve"), c.newUsage);
            fresh.show();
            QTest::mouseClick(fresh.picDataType, Qt::LeftButton);
        }
        ASSERT_TRUE(spin.has_value()) << "the picker came up";
        EXPECT_EQ(*spin, c.spinOpen);
        EXPECT_EQ(*box, c.boxOpen);
    }
}

// OK's own checks (the name, a name taken, the type) keep the dialog with
// what was typed; a name they pass and the rewrite refuses ("Hold.") is
// told in the rewrite's words and the dialog closes all the same, with
// nothing stored.
TEST_F(MemberDialogsTest, NewOkKeepsTheDialogOnlyForItsOwnChecks)
{
    struct Case {
        const char *what;
        int usage;
        const char *name;
        const char *type; // typed over "DINT" when not empty
        QString message;
        bool staysOpen;
    };
    const QString created = QStringLiteral("Failed to create a new tag. ");
    const Case cases[] = {
        {"no name", 0, "", "", created + QStringLiteral("Tag name is empty."), true},
        {"a digit first", 0, "1st", "", created + QStringLiteral("Name is invalid. First character."), true},
        {"a trailing underscore", 0, "Hold_", "", created + QStringLiteral("Name is invalid."), true},
        {"two underscores", 0, "a__b", "", created + QStringLiteral("Name is invalid."), true},
        {"a name the instruction's local tag holds", 0, "Tmr", "",
         QStringLiteral("Error in member. The member name was used on more than one member."), true},
        {"a TIMER for an Input", 1, "Delay", "TIMER",
         QStringLiteral("Failed to set tag Delay data type. Input or Output parameter must be BOOL, SINT, INT, DINT, "
                        "or REAL data type."),
         true},
        {"a full stop the rewrite refuses", 0, "Hold.", "",
         memberRefusalText(QStringLiteral("Hold."), QStringLiteral("Name is invalid. Only letters, numbers, and underscores.")),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t locals = sim.Types.AOITags.size(), pars = sim.Types.AOIPars.size();
        ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Varnholt"), c.message);
        frmNewPL form(sim);
        form.open(QStringLiteral("Valve"), c.usage);
        form.show();
        QTest::keyClicks(form.txtName, QString::fromLatin1(c.name));
        if (*c.type) {
            form.txtDataType->selectAll();
            QTest::keyClicks(form.txtDataType, QString::fromLatin1(c.type));
        }
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0) << "the refusal was told";
        EXPECT_EQ(form.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(form.txtName->text(), QString::fromLatin1(c.name)) << "the typed name is kept";
            QTest::keyClick(form.txtDesc, Qt::Key_Escape);
            EXPECT_FALSE(form.isVisible());
        }
        EXPECT_EQ(sim.Types.AOITags.size(), locals);
        EXPECT_EQ(sim.Types.AOIPars.size(), pars);
    }
    EXPECT_FALSE(hasLocal(QStringLiteral("Hold.")));
}

} // namespace
} // namespace varnholt::aoi
