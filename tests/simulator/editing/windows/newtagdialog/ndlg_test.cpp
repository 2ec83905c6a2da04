// The New Tag / Tag Properties window over its model: the key filter, the
// type switch, the data type picker, help per mode, OK through the commit
// service (staying open after a refusal), and screenshots of both modes.

#include "simulator/editing/windows/newtagdialog/ndlg.h"

#include "platform/clock/virtualclock.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "platform/units.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "tests/simulator/aoi/aoipropsfixture.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QTableView>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

// Each test builds one of these first and its window after it, so the window is destroyed while
// the simulator, props and model it was given by reference still exist. The database lives in
// memory, which gives a test its own empty tables. Being a member, the virtual clock already
// exists when the constructor body runs.
struct WindowFixture {
    Simulator sim;
    RecordedAOIProps props;
    testsupport::ScriptedDialogs dialogs;
    TagDialogModel model;

    WindowFixture()
    {
        // A constructor cannot use the ASSERT macros, since they return from the function. A
        // failed open or schema is recorded here and the test still runs on, so look at these two
        // lines first when every later query fails.
        EXPECT_TRUE(sim.conn.open(u":memory:"_s).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        sim.ProjectName = u"Plant"_s;
        ProgRow p{};
        p[progfield::ProgName] = u"MainProgram"_s;
        // Inserted at the front, so MainProgram is the first row whatever the list already holds.
        sim.ProgData.insert(sim.ProgData.begin(), p);
        // The model starts in controller scope, which the scope box shows under the project's name
        // (Plant). A program scope is shown by the program's own name.
        model.TagPTV = kControllerScope;
        model.load(sim.ProjectName, {u"MainProgram"_s});
        model.cmbScopeText = sim.ProjectName;
        model.caption = u"New Tag"_s;
    }
    // OK's pause between a tag's rows passes at once.
    platform::VirtualClock clock;
};

TEST(NewTagWindow, NamesAreFilteredAndTheTypeSwitchesTheControls)
{
    WindowFixture f;
    ndlg window(f.sim, f.model, TagCommitMode::NewTag, f.props, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"New Tag"_s);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::CustomizeWindowHint))
        << "only the title and the close box: the desktop adds no minimise or maximise button";
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.txtDesc->document()->defaultTextOption().alignment(), Qt::AlignHCenter)
        << "the description stands centred in its box";
    EXPECT_EQ(window.txtDesc->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // keyClicks sends real key events, so the filter sees each character as it is typed: the
    // hyphen arrives as an underscore, while the dot passes unchanged.
    QTest::keyClicks(window.txtName, u"a-b.c"_s);
    EXPECT_EQ(window.txtName->text(), u"a_b.c"_s);
    EXPECT_FALSE(window.txtAlias->isEnabled());
    EXPECT_FALSE(window.picAlias->isEnabled());

    // The type list is driven by index: 0 is an ordinary tag with a data type of its own, 1 an
    // alias, 2 the kind that has a connection button. An alias takes type and style from its
    // target, so those two controls are locked while the alias box and its picker open up.
    window.cmbType->setCurrentIndex(1);
    EXPECT_TRUE(window.txtAlias->isEnabled());
    EXPECT_TRUE(window.picAlias->isEnabled());
    EXPECT_FALSE(window.txtDataType->isEnabled());
    EXPECT_FALSE(window.cmbStyle->isEnabled());
    window.cmbType->setCurrentIndex(2);
    EXPECT_TRUE(window.cmdConnection->isEnabled());
    // The box has to be scripted before the click, because it comes up inside click() and must be
    // answered there before the call can return.
    f.dialogs.expectBox(u"New Tag"_s, u"No connections are available for produced or consumed tags."_s);
    window.cmdConnection->click();
    window.cmbType->setCurrentIndex(0);
    EXPECT_TRUE(window.txtDataType->isEnabled());
    EXPECT_EQ(window.txtName->text(), u"a_b.c"_s) << "switching keeps what was typed";

    // The style follows the text at each keystroke. Lower-case "real" is recognised as REAL and
    // proposes Float; one more key makes it "realx", which names no type, so there is nothing to
    // choose a style for and the box is disabled.
    window.txtDataType->clear();
    QTest::keyClicks(window.txtDataType, u"real"_s);
    EXPECT_EQ(window.cmbStyle->currentText(), u"Float"_s);
    QTest::keyClicks(window.txtDataType, u"x"_s);
    EXPECT_FALSE(window.cmbStyle->isEnabled());
}

TEST(NewTagWindow, ThePickerCancelledChangesNothingAndHelpFollowsTheMode)
{
    WindowFixture f;
    ndlg window(f.sim, f.model, TagCommitMode::NewTag, f.props, nullptr);
    window.show();
    window.txtName->setText(u"Pump"_s);
    // Escape closes the picker without a choice, so the data type must still be the DINT the
    // dialog started with, and the name set just before must survive the round trip.
    f.dialogs.expectModal(u"ddlg"_s, [](QDialog &picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    window.picDataType->click();
    EXPECT_EQ(window.txtDataType->text(), u"DINT"_s);
    EXPECT_EQ(window.txtName->text(), u"Pump"_s);

    // The same window asks for help twice with just the model's caption changed in between. The
    // commit mode stays NewTag throughout, so the topic must come from the caption as it reads at
    // the moment of the click, not from the mode or from a copy taken on opening.
    window.cmdHelp->click();
    f.model.caption = u"Tag Properties - Pump"_s;
    window.cmdHelp->click();
    ASSERT_EQ(f.dialogs.helpRequests().size(), 2);
    EXPECT_EQ(f.dialogs.helpRequests()[0].topic, u"/ru5000/Create_a_Tag.htm"_s);
    EXPECT_EQ(f.dialogs.helpRequests()[1].topic, u"/ru5000/Tag_Properties_Dialog_Box_-_General_Tab_Overview.htm"_s);
}

TEST(NewTagWindow, OkCreatesTheTagOrStaysOpenWithTheReason)
{
    WindowFixture f;
    ndlg window(f.sim, f.model, TagCommitMode::NewTag, f.props, nullptr);
    window.show();
    // The spaces in front are there to be trimmed: both the refusal text and the name box
    // afterwards must show "Tank_" without them. The trailing underscore is what gets the name
    // refused.
    window.txtName->setText(u"  Tank_"_s);
    // setText emits textChanged but not textEdited, so a style rule tied to typing alone would
    // miss this. TIMER is a structure and leaves no style to choose.
    window.txtDataType->setText(u"TIMER[2]"_s);
    EXPECT_FALSE(window.cmbStyle->isEnabled()) << "a type set by code runs the rule too";
    f.dialogs.expectBox(u"New Tag"_s, u"Failed to set tag \"Tank_\" name.\r\nName is invalid. Can't end with an underscore."_s);
    window.OKButton->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtName->text(), u"Tank_"_s) << "the name box shows the trimmed name";

    // The picture is written to the working directory of the test run. It is taken after the
    // refusal, so it shows the trimmed name.
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(QDir::current().filePath(u"new-tag.png"_s)));

    window.txtName->setText(u"Tank"_s);
    // Return inside the name box must act as OK. The window stayed open after the refusal, so this
    // second attempt runs on the same dialog with the data type still TIMER[2].
    QTest::keyClick(window.txtName, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.lastResult().NewTagName, u"Tank"_s);
    // TIMER[2] has two elements, and each gets a row in Table01 that points back to its tag
    // through PrevCol0. Query results are text, hence the comparison with "2" as a string.
    const auto rows = f.sim.conn.query(u"SELECT COUNT(*) AS n FROM Table01 WHERE PrevCol0 = 'Tank'"_s);
    EXPECT_EQ(rows.rows.front()[u"n"], u"2"_s);
}

// The organizer's New Tag proposes "?", selected so the first key types
// over it. Enter on it is refused once; Enter held down repeats its key
// press, and each repeat must not raise the same refusal again (the box
// came back by itself for as long as the key was down).
TEST(NewTagWindow, AHeldEnterRefusesTheProposedNameOnce)
{
    WindowFixture f;
    // showNewTag does not return until the dialog is closed, so everything done to the dialog has
    // to sit in this callback, registered before the call.
    f.dialogs.expectModal(u"ndlg"_s, [&f](QDialog &window) {
        auto &d = static_cast<ndlg &>(window);
        EXPECT_EQ(d.txtName->text(), u"?"_s);
        EXPECT_EQ(d.txtName->selectedText(), u"?"_s);
        f.dialogs.expectBox(u"New Tag"_s,
                            u"Failed to set tag \"?\" name.\r\nName is invalid. Only letters and underscores for first character."_s);
        QTest::keyPress(d.txtName, Qt::Key_Return);
        // Nothing scripted is left at this point, which proves that the refusal came up on the key
        // press itself. Any box raised by the repeats below would therefore be an unexpected one.
        EXPECT_EQ(f.dialogs.pending(), 0);
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an auto-repeat. QTest's own key functions do
            // not set that flag, so the held key has to be built by hand and sent directly to the
            // name box.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
            QApplication::sendEvent(d.txtName, &repeat);
        }
        QTest::keyRelease(d.txtName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.CancelButton->click();
    });
    NewTagOpen open;
    open.name = u"?"_s;
    open.dataType = u"DINT"_s;
    // A cancelled dialog gives back an empty name. Qt treats null and empty strings as equal, so
    // this checks for emptiness and not for nullness.
    EXPECT_EQ(showNewTag(f.sim, open), QString());
    f.dialogs.verifyAllShown();
}

TEST(NewTagWindow, TagPropertiesShowsTheStoredTag)
{
    WindowFixture f;
    // REAL proposes Float when it is typed, so storing Exponential lets the test tell a style read
    // from the row apart from one worked out from the data type.
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, Description0) "
                          "VALUES (1, 'Speed', 'Speed', 'CONTRFLAGX45BZ', 'REAL', 'Exponential', 'Belt speed')"_s)
                    .ok);
    TagDialogModel model;
    TagPropsEnv env;
    env.lookup = tagLookupContext(f.sim);
    env.projectName = f.sim.ProjectName;
    env.programNames = {u"MainProgram"_s};
    QString path = u"Speed"_s;
    ASSERT_TRUE(ShowTagProps(env, path, model).found);
    ndlg window(f.sim, model, TagCommitMode::Properties, f.props, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"Tag Properties - Speed"_s);
    EXPECT_EQ(window.cmbStyle->currentText(), u"Exponential"_s);
    EXPECT_FALSE(window.cmbScope->isEnabled());
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(QDir::current().filePath(u"tag-properties.png"_s)));

    window.txtName->setText(u"BeltSpeed"_s);
    // The request is built from the model and not from the widgets. Changing the name must leave
    // the stored style and type in it, or OK would write a default style over Exponential.
    EXPECT_EQ(requestFrom(model, TagCommitMode::Properties).style, u"Exponential"_s);
    EXPECT_EQ(requestFrom(model, TagCommitMode::Properties).dataType, u"REAL"_s);
    window.OKButton->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The query has no WHERE, so a single row shows that the rename changed the existing tag
    // instead of adding a second one beside it.
    const auto rows = f.sim.conn.query(u"SELECT Tagname, Style0 FROM Table00"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows.front()[u"Tagname"], u"BeltSpeed"_s);
    EXPECT_EQ(rows.rows.front()[u"Style0"], u"Exponential"_s);
}

// A single tag retyped to a one-dimensional array in Tag Properties keeps
// its value in element [0], converted to the new type, as a retype in Edit
// Tags does; the data type typed and OK pressed as the student does.
TEST(NewTagWindow, TagPropertiesRetypingASingleTagToAnArrayKeepsItsValueInElementZero)
{
    // Each case gives the stored tag, the type typed over it and the expected text of elements [0]
    // and [1]. In the second, 16#0000_00FF is 255, so as a REAL element [0] reads "255.0"; element
    // [1] had no earlier value and reads "0.0" in the style of the new type.
    const struct {
        const char *name, *type, *style, *value, *typed, *element, *zero;
    } cases[] = {
        {"b", "DINT", "Decimal", "22", "DINT[2]", "22", "0"},
        {"HexD", "DINT", "Hex", "16#0000_00FF", "REAL[2]", "255.0", "0.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case gives it an empty database, so TagNo 1 can be used again and
        // no row of the case before is counted.
        WindowFixture f;
        const QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(f.sim.conn
                        .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, Value0) "
                              "VALUES (1, ?1, ?1, 'CONTRFLAGX45BZ', ?2, ?3, ?4)"_s,
                              {name, QString::fromLatin1(c.type), QString::fromLatin1(c.style), QString::fromLatin1(c.value)})
                        .ok);
        TagDialogModel model;
        TagPropsEnv env;
        env.lookup = tagLookupContext(f.sim);
        env.projectName = f.sim.ProjectName;
        env.programNames = {u"MainProgram"_s};
        QString path = name;
        ASSERT_TRUE(ShowTagProps(env, path, model).found);
        ndlg window(f.sim, model, TagCommitMode::Properties, f.props, nullptr);
        window.show();
        // show() merely asks the window system for the window. Waiting until it is exposed makes
        // sure the clicks below land on a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        testsupport::OnScreenModals::click(*window.txtDataType);
        // Without the selection the typed text would be added to the old type, giving something
        // like DINTDINT[2].
        window.txtDataType->selectAll();
        QTest::keyClicks(window.txtDataType, QString::fromLatin1(c.typed));
        testsupport::OnScreenModals::click(*window.OKButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        // The pattern keeps paths ending in a bracket, so rows below an element, such as the bits
        // of an integer, stay out of the count. The order is by text, which is right for [0] and
        // [1] but would put [10] before [2] in a longer array.
        const auto rows = f.sim.conn.query(u"SELECT Col1, Value1 FROM Table01 WHERE PrevCol0 = ?1 AND Col1 LIKE '%]' "
                                           "ORDER BY Col1"_s,
                                           {name});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows.rows[0][u"Col1"], name + u"[0]"_s);
        EXPECT_EQ(rows.rows[0][u"Value1"], QString::fromLatin1(c.element));
        EXPECT_EQ(rows.rows[1][u"Value1"], QString::fromLatin1(c.zero));
    }
}

// The same check as a retype in Edit Tags: a value the new type cannot hold
// refuses the OK with its reason, and the tag keeps its type and values.
TEST(NewTagWindow, TagPropertiesRefusesARetypeThatWouldLoseAValue)
{
    WindowFixture f;
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, HasTags0) "
                          "VALUES (1, 'Ia', 'Ia', 'CONTRFLAGX45BZ', 'INT[2]', 'Decimal', '99')"_s)
                    .ok);
    // The values live in the simulator's tables as well as in the database, so the test fills
    // both. Scope is set while the entries are made and cleared again before the dialog opens; the
    // lookup after the refusal has to set it once more.
    f.sim.Tags.Scope = kControllerScope;
    AddToListOfDTs(f.sim.Tags, u"Ia"_s, u"INT[2]"_s);
    // 1000 fits an INT but not a SINT, while -5 fits both. The refusal must therefore name Ia[0],
    // and Ia[1] must stay untouched although it could have been converted.
    ASSERT_TRUE(AddArrayTag(f.sim.Tags, u"Ia[0]"_s, u"1000"_s));
    ASSERT_TRUE(AddArrayTag(f.sim.Tags, u"Ia[1]"_s, u"-5"_s));
    f.sim.Tags.Scope.clear();
    TagDialogModel model;
    TagPropsEnv env;
    env.lookup = tagLookupContext(f.sim);
    env.projectName = f.sim.ProjectName;
    env.programNames = {u"MainProgram"_s};
    QString path = u"Ia"_s;
    ASSERT_TRUE(ShowTagProps(env, path, model).found);
    ndlg window(f.sim, model, TagCommitMode::Properties, f.props, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testsupport::OnScreenModals::click(*window.txtDataType);
    window.txtDataType->selectAll();
    QTest::keyClicks(window.txtDataType, u"SINT[2]"_s);
    f.dialogs.expectBoxContaining(u"New Tag"_s,
                                  u"Ia cannot become SINT[2]: Ia[0] holds 1000, and a SINT holds -128 to 127."_s);
    testsupport::OnScreenModals::click(*window.OKButton);
    EXPECT_TRUE(window.isVisible()) << "the dialog stays open for another type";
    EXPECT_EQ(f.dialogs.boxes().size(), 1);
    const auto rows = f.sim.conn.query(u"SELECT DataType0 FROM Table00 WHERE Tagname = 'Ia'"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"DataType0"], u"INT[2]"_s);
    f.sim.Tags.Scope = kControllerScope;
    EXPECT_EQ(LookupType(f.sim.Tags, u"Ia"_s), u"INT[2]"_s);
    const auto &ints = f.sim.Tags.IntValues;
    QStringList held;
    // Entries start at index 1 and spare() is the next free slot, so an empty table has spare() ==
    // 1 and the two INT values here occupy slots 1 and 2.
    for (int i = 1; i < ints.spare(); ++i)
        held << ints[i].Name + u'=' + QString::number(ints[i].Value);
    EXPECT_EQ(held, (QStringList{u"Ia[0]=1000"_s, u"Ia[1]=-5"_s}));
    EXPECT_EQ(f.sim.Tags.SintValues.spare(), 1) << "no SINT entry was made";
}

TEST(NewTagWindow, TagPropertiesOfAModuleTagOnlyTakesItsDescription)
{
    WindowFixture f;
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, HasTags0) "
                          "VALUES (1, 'Local:1:I', 'Local:1:I', 'CONTRFLAGX45BZ', 'DINT', '99')"_s)
                    .ok);
    // The checks inside the callback run only if the dialog appears. This flag makes the test fail
    // when it never does, instead of passing with nothing checked.
    bool opened = false;
    f.dialogs.expectModal(u"ndlg"_s, [&](QDialog &window) {
        opened = true;
        auto &d = static_cast<ndlg &>(window);
        EXPECT_EQ(d.windowTitle(), u"Tag Properties - Local:1:I"_s);
        const struct {
            const char *control;
            QWidget *widget;
        } locked[] = {{"Name", d.txtName},         {"Type", d.cmbType},          {"Alias For", d.txtAlias},
                      {"alias picker", d.picAlias}, {"Data Type", d.txtDataType}, {"data type picker", d.picDataType},
                      {"Style", d.cmbStyle},        {"Scope", d.cmbScope}};
        for (const auto &c : locked)
            EXPECT_FALSE(c.widget->isEnabled()) << c.control;
        EXPECT_TRUE(d.txtDesc->isEnabled());
        d.CancelButton->click();
    });
    // The path reaches below the tag, yet the window opens on Local:1:I, as its title shows. The
    // dialog is cancelled, so the call reports false.
    EXPECT_FALSE(showTagProperties(f.sim, u"Local:1:I.Data.3"_s, nullptr, nullptr));
    EXPECT_TRUE(opened);
}

TEST(NewTagWindow, ANewTagCommandOpensItModallyInItsScope)
{
    WindowFixture f;
    // The dialog is opened by the command here, not built by the test, so name, scope and data
    // type must all arrive through NewTagOpen. Float was not passed in: it follows from REAL.
    f.dialogs.expectModal(u"ndlg"_s, [](QDialog &window) {
        auto &d = static_cast<ndlg &>(window);
        EXPECT_EQ(d.txtName->selectedText(), u"Level"_s);
        EXPECT_EQ(d.cmbScope->currentText(), u"MainProgram"_s);
        EXPECT_EQ(d.txtDataType->text(), u"REAL"_s);
        EXPECT_EQ(d.cmbStyle->currentText(), u"Float"_s);
        d.OKButton->click();
    });
    NewTagOpen open;
    open.name = u"Level"_s;
    open.dataType = u"REAL"_s;
    open.scope = u"MainProgram"_s;
    EXPECT_EQ(showNewTag(f.sim, open), u"Level"_s);
    // The scope shown in the box must also be the one stored: the row belongs to MainProgram and
    // not to the controller.
    const auto rows = f.sim.conn.query(u"SELECT ProgName0 FROM Table00 WHERE Tagname = 'Level'"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows.front()[u"ProgName0"], u"MainProgram"_s);

    // With all fields left at their defaults the dialog still opens, and Cancel gives back an
    // empty name.
    f.dialogs.expectModal(u"ndlg"_s, [](QDialog &window) { static_cast<ndlg &>(window).CancelButton->click(); });
    EXPECT_EQ(showNewTag(f.sim, NewTagOpen{}), QString());
}

// The dialog steps aside while Select Data Type is open over it and comes
// back, still in its own modal wait, with the type chosen there.
TEST(NewTagWindow, TheDialogIsHiddenWhileItsDataTypeIsChosen)
{
    WindowFixture f;
    testsupport::OnScreenModals screen;
    bool hiddenUnderPicker = false, flaggedUnderPicker = false, shownAgain = false;
    // The steps are met in the order they are registered: the dialog, the picker over it, then the
    // dialog again. That is why ndlg has two entries that do different things.
    screen.when(u"ndlg"_s, [](QWidget &w) { testsupport::OnScreenModals::click(*static_cast<ndlg &>(w).picDataType); });
    screen.when(u"ddlg"_s, [&](QWidget &picker) {
        auto *d = qobject_cast<ndlg *>(picker.parentWidget());
        // A failed ASSERT leaves just this callback, not the test. The flags then keep their false
        // values and the checks at the end fail as well.
        ASSERT_NE(d, nullptr);
        hiddenUnderPicker = !d->isVisible();
        flaggedUnderPicker = d->ndlgIsOpen();
        auto *box = picker.findChild<QLineEdit *>(u"txtDataT"_s);
        box->selectAll();
        QTest::keyClicks(box, u"TIMER"_s);
        testsupport::OnScreenModals::click(*picker.findChild<QPushButton *>(u"OKButton"_s));
    });
    screen.when(u"ndlg"_s, [&](QWidget &w) {
        auto &d = static_cast<ndlg &>(w);
        shownAgain = d.isVisible() && !d.ndlgIsOpen();
        EXPECT_EQ(d.txtDataType->text(), u"TIMER"_s);
        testsupport::OnScreenModals::click(*d.OKButton);
    });
    NewTagOpen open;
    open.name = u"Tmr"_s;
    // Hiding a QDialog normally ends its exec() loop. If that happened here, the call would return
    // before TIMER was chosen and OK pressed, and the name would come back empty.
    EXPECT_EQ(showNewTag(f.sim, open), u"Tmr"_s) << "the dialog's wait outlives its hiding";
    EXPECT_TRUE(hiddenUnderPicker);
    EXPECT_TRUE(flaggedUnderPicker);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(screen.stepsLeft(), 0);
    const auto rows = f.sim.conn.query(u"SELECT DataType0 FROM Table00 WHERE Tagname = 'Tmr'"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows.front()[u"DataType0"], u"TIMER"_s);
}

// Each return from the data type picker brings the dialog back where it
// stood, frame and all (it crept down by its frame each time), with the
// whole name selected.
TEST(NewTagWindow, TheDialogComesBackFromItsDataTypePickerWhereItStood)
{
    WindowFixture f;
    testsupport::OnScreenModals screen;
    QList<QRect> frames;
    QStringList selected;
    screen.when(u"ndlg"_s, [&](QWidget &w) {
        // frameGeometry includes the title bar and border, whereas geometry does not. Restoring
        // one from the other would shift the window by the frame, which is the movement this test
        // has to notice.
        frames << w.frameGeometry();
        testsupport::OnScreenModals::click(*static_cast<ndlg &>(w).picDataType);
    });
    // Each round closes the picker with Escape and then looks at the dialog that came back. The
    // first return opens the picker again and the second cancels the dialog, which makes three
    // recorded frames: one before and one after each round.
    for (int round = 0; round < 2; ++round) {
        screen.when(u"ddlg"_s, [](QWidget &picker) { testsupport::OnScreenModals::key(picker, Qt::Key_Escape); });
        // round is captured by value because the step runs long after this loop has ended; a
        // reference to it would dangle by then.
        screen.when(u"ndlg"_s, [&, round](QWidget &w) {
            auto &d = static_cast<ndlg &>(w);
            frames << w.frameGeometry();
            selected << d.txtName->selectedText();
            if (round == 0)
                testsupport::OnScreenModals::click(*d.picDataType);
            else
                testsupport::OnScreenModals::click(*d.CancelButton);
        });
    }
    NewTagOpen open;
    open.name = u"Pump"_s;
    EXPECT_EQ(showNewTag(f.sim, open), QString());
    EXPECT_EQ(screen.stepsLeft(), 0);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[1], frames[0]);
    // Both returns are compared with the first position and not with each other, so a small shift
    // that is the same each time cannot slip through.
    EXPECT_EQ(frames[2], frames[0]);
    EXPECT_EQ(selected, QStringList({u"Pump"_s, u"Pump"_s}));
}

TEST(NewTagWindow, ANewTagOfAnInstructionTypeGetsItsInstanceRecords)
{
    WindowFixture f;
    testing::valveTypes(f.sim.Types);
    f.dialogs.expectModal(u"ndlg"_s, [](QDialog &window) { static_cast<ndlg &>(window).OKButton->click(); });
    NewTagOpen open;
    open.name = u"V2"_s;
    open.dataType = u"Valve[2]"_s;
    EXPECT_EQ(showNewTag(f.sim, open), u"V2"_s);
    QStringList instances;
    // An instance has one record for its member Start, so collecting these gives one entry per
    // instance. Valve[2] must produce V2[0] and V2[1], in that order, and no entry for the array
    // name V2 itself.
    for (const auto &row : f.sim.AOIProps)
        if (row[aoi::propfield::Member] == u"Start")
            instances << row[aoi::propfield::Instance];
    EXPECT_EQ(instances, (QStringList{u"V2[0]"_s, u"V2[1]"_s}));
}

// The call's box reads the instance records, Monitor Tags the tag's rows
// and the instance's Properties window the value lookup: a new instance
// shows its definition's defaults in all three, a radix default included.
TEST(NewTagWindow, ANewInstanceHoldsItsDefinitionsDefaultsInEveryView)
{
    WindowFixture f;
    testing::valveTypes(f.sim.Types);
    testing::DefinitionBuilder b(f.sim.Types);
    b.par(u"Pump"_s, u"EnableIn"_s, u"BOOL"_s, u"Input"_s, false, false, u"1"_s);
    b.par(u"Pump"_s, u"Cnt"_s, u"INT"_s, u"Input"_s, false, true, u"16#0003"_s);
    // The parameter is added without a radix, so it is set on the row afterwards. The match is on
    // the name alone and would change a Cnt of any other definition too. The radix must be in
    // place before the dialog creates the instance.
    for (AOIParRow &p : f.sim.Types.AOIPars)
        if (p[parfield::Name] == u"Cnt"_s)
            p[parfield::Radix] = u"Hex"_s;
    f.dialogs.expectModal(u"ndlg"_s, [](QDialog &window) {
        QTest::mouseClick(static_cast<ndlg &>(window).OKButton, Qt::LeftButton);
    });
    NewTagOpen open;
    open.name = u"P1"_s;
    open.dataType = u"Pump"_s;
    ASSERT_EQ(showNewTag(f.sim, open), u"P1"_s);

    const auto record = [&](const QString &member) {
        for (const auto &row : f.sim.AOIProps)
            if (row[aoi::propfield::Instance] == u"P1"_s && row[aoi::propfield::Member] == member)
                return row[aoi::propfield::Value];
        return u"<none>"_s;
    };
    const auto stored = [&](int level, const QString &path, const QString &column) {
        const auto rows = f.sim.conn.query(
            QStringLiteral("SELECT %1%2 AS v FROM Table0%2 WHERE Col%2 = ?1").arg(column).arg(level), {path});
        return rows.size() == 1 ? rows.rows.front()[u"v"] : u"<none>"_s;
    };
    // Cnt is the case where the views differ in form: its record keeps the default as written,
    // 16#0003, while the tag row and the value lookup hold plain 3 and the row's style says Hex.
    // Speed is not added above; it comes with the shared test types.
    const struct {
        QString member, record, value, style;
    } cases[] = {
        {u"EnableIn"_s, u"1"_s, u"1"_s, u"Decimal"_s},
        {u"Speed"_s, u"3"_s, u"3"_s, u"Decimal"_s},
        {u"Cnt"_s, u"16#0003"_s, u"3"_s, u"Hex"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member.toStdString());
        const QString path = u"P1."_s + c.member;
        EXPECT_EQ(record(c.member), c.record);
        EXPECT_EQ(stored(1, path, u"Value"_s), c.value);
        EXPECT_EQ(stored(1, path, u"Style"_s), c.style);
        EXPECT_EQ(LookUpVal(f.sim, path), c.value);
    }
    // The bits must match the default as well. 3 is binary 11, so bit 1 is set and bit 2 is clear;
    // they are stored one level below the member, in Table02.
    EXPECT_EQ(stored(2, u"P1.Cnt.1"_s, u"Value"_s), u"1"_s);
    EXPECT_EQ(stored(2, u"P1.Cnt.2"_s, u"Value"_s), u"0"_s);
}

TEST(NewTagWindow, TagPropertiesOpensOnTheTagOfAMemberPath)
{
    WindowFixture f;
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, HasTags0) "
                          "VALUES (1, 'Tmr', 'Tmr', 'CONTRFLAGX45BZ', 'TIMER', '99')"_s)
                    .ok);
    f.dialogs.expectModal(u"ndlg"_s, [](QDialog &window) {
        auto &d = static_cast<ndlg &>(window);
        EXPECT_EQ(d.windowTitle(), u"Tag Properties - Tmr"_s);
        EXPECT_FALSE(d.cmbStyle->isEnabled());
        d.txtName->setText(u"Run"_s);
        d.OKButton->click();
    });
    // The member path PRE leads to its tag Tmr, so the rename applies to the whole tag. The call
    // returns true because the dialog was accepted.
    EXPECT_TRUE(showTagProperties(f.sim, u"Tmr.PRE"_s, nullptr, nullptr));
    EXPECT_EQ(f.sim.conn.query(u"SELECT Tagname FROM Table00"_s).rows.front()[u"Tagname"], u"Run"_s);
    EXPECT_FALSE(showTagProperties(f.sim, u"Nothing"_s, nullptr, nullptr)) << "no tag: no window";
}

TEST(NewTagWindow, TheAliasPickerListsTheOtherTagsAndHandsBackTheTarget)
{
    WindowFixture f;
    // Level plays the tag being defined, Tank has a bit row to open, and Pump belongs to a
    // program. They are stored with Tank before Pump, so the expected list of Pump, Tank also
    // shows that the picker does not follow TagNo.
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, HasTags0) VALUES "
                          "(1, 'Level', 'Level', 'CONTRFLAGX45BZ', 'REAL', 'Exponential', NULL),"
                          "(2, 'Tank', 'Tank', 'CONTRFLAGX45BZ', 'DINT', 'Hex', '99'),"
                          "(3, 'Pump', 'Pump', 'MainProgram', 'BOOL', 'Decimal', NULL)"_s)
                    .ok);
    ASSERT_TRUE(f.sim.conn
                    .exec(u"INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1, DataType1, Style1) VALUES "
                          "('Tank.0', 'Tank', 'Tank.0', 'CONTRFLAGX45BZ', 'BOOL', 'Decimal')"_s)
                    .ok);
    ndlg window(f.sim, f.model, TagCommitMode::NewTag, f.props, nullptr);
    window.move(40, 40);
    window.show();
    window.cmbType->setCurrentIndex(1);
    window.picAlias->click();
    EXPECT_EQ(window.aliasPicker(), nullptr) << "no picker while the name is empty";

    window.txtName->setText(u"Level"_s);
    // Down in the alias box opens the picker from the keyboard. The key call returns while the
    // picker is still open, so the test can go on working with both windows side by side.
    QTest::keyClick(window.txtAlias, Qt::Key_Down);
    auto *picker = qobject_cast<adlg *>(window.aliasPicker());
    ASSERT_NE(picker, nullptr);
    QStringList listed;
    for (const auto &row : picker->tree().rows())
        listed << row.path;
    EXPECT_EQ(listed, (QStringList{u"Pump"_s, u"Tank"_s})) << "the tag being defined is left out";
    EXPECT_EQ(picker->size(), QSize(6030 / platform::kTwipsPerPixel, 2220 / platform::kTwipsPerPixel));

    // Open Tank with Space, then a picture of both windows as the student sees them.
    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(1, 1));
    // Row 1 is Tank, after Pump in row 0. Space opens it and adds Tank.0 beneath, which makes
    // three rows and puts the bit in row 2.
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Space);
    ASSERT_EQ(picker->tree().rows().size(), 3u);
    QImage shot(window.frameGeometry().united(picker->frameGeometry()).size() + QSize(20, 20), QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        // grab() leaves out the window frame, so the picker is placed relative to the dialog's
        // client corner. The block ends the painter before the image is saved.
        QPainter p(&shot);
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        p.drawPixmap(0, 0, window.grab());
        p.drawPixmap(picker->pos() - origin, picker->grab());
    }
    ASSERT_TRUE(shot.save(QDir::current().filePath(u"alias-picker-over-new-tag.png"_s)));

    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(2, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    // Lets queued events run before the test asks whether the picker is gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.aliasPicker(), nullptr) << "Enter closes the picker";
    window.activateWindow(); // the desktop hands the activation back to the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.txtName->selectedText(), u"Level"_s) << "the dialog active again selects the whole name";
    // Type and style must come from the picked bit and not from its parent: Tank itself is a DINT
    // shown in Hex, Tank.0 a BOOL in Decimal.
    EXPECT_EQ(window.txtAlias->text(), u"Tank.0"_s);
    EXPECT_EQ(window.txtDataType->text(), u"BOOL"_s);
    EXPECT_EQ(window.cmbStyle->currentText(), u"Decimal"_s);
    EXPECT_EQ(f.sim.conn.query(u"SELECT Clicked0 FROM Table00 WHERE Tagname = 'Tank'"_s).rows.front()[u"Clicked0"],
              QString()) << "a pick collapses every row";
}

// A target typed into Alias For makes the same alias as the same target
// picked from the list: the target's data type and style, and for an
// integer its bit rows.
TEST(NewTagWindow, ATypedAliasTargetGivesTheTargetsDataType)
{
    struct Case {
        const char *target;
        const char *dataType;
        const char *style;
        const char *bitRows;
    };
    // A SINT has 8 bits, so an alias to Src gets 8 rows of its own, while a REAL has none.
    // Exponential differs from the Float a REAL proposes by itself, so it can only have come from
    // the target.
    const Case cases[] = {
        {"Src", "SINT", "Hex", "8"},
        {"Level", "REAL", "Exponential", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        WindowFixture f;
        ASSERT_TRUE(f.sim.conn
                        .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, HasTags0) VALUES "
                              "(1, 'Level', 'Level', 'CONTRFLAGX45BZ', 'REAL', 'Exponential', NULL),"
                              "(2, 'Src', 'Src', 'CONTRFLAGX45BZ', 'SINT', 'Hex', '99')"_s)
                        .ok);
        ndlg window(f.sim, f.model, TagCommitMode::NewTag, f.props, nullptr);
        window.show();
        QTest::keyClicks(window.txtName, u"Al"_s);
        window.cmbType->setCurrentIndex(1);
        // The target is typed without opening the picker, so nothing but the text itself can
        // supply type and style when OK is clicked.
        QTest::keyClicks(window.txtAlias, QString::fromLatin1(c.target));
        QTest::mouseClick(window.OKButton, Qt::LeftButton);
        ASSERT_EQ(window.result(), QDialog::Accepted);
        const auto row = f.sim.conn.query(u"SELECT AliasFor0, DataType0, Style0 FROM Table00 WHERE Tagname = 'Al'"_s);
        ASSERT_EQ(row.rows.size(), 1u);
        EXPECT_EQ(row.rows.front()[u"DataType0"], QString::fromLatin1(c.dataType));
        EXPECT_EQ(row.rows.front()[u"Style0"], QString::fromLatin1(c.style));
        // Only the beginning is compared, so the test does not depend on anything stored after the
        // target's name.
        EXPECT_TRUE(row.rows.front()[u"AliasFor0"].startsWith(QString::fromLatin1(c.target)));
        const auto bits = f.sim.conn.query(u"SELECT COUNT(*) AS n FROM Table01 WHERE PrevCol0 = 'Al'"_s);
        EXPECT_EQ(bits.rows.front()[u"n"], QString::fromLatin1(c.bitRows));
    }
}

} // namespace
} // namespace varnholt
