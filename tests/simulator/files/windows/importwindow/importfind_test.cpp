// Find in the Import Configuration windows: the find bar with its dialog
// closed and open, the find dialogs' two modes and keys, the hit shown in
// the name box, and offscreen pictures of both dialogs and of a hit.

#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/windows/importwindow/importfinddialog.h"

#include "platform/controls/flexgrid.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/files/import/importfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::importwindow;
using namespace importtest;

namespace {

AOI motor(const QString &name = u"Motor"_qs)
{
    AOI a;
    a.name = name;
    a.pars = {{u"Speed"_qs, u"DINT"_qs, {}, u"Motor SPEED limit"_qs},
              {u"Start"_qs, u"BOOL"_qs, {}, u"starts the speed ramp"_qs}};
    a.tags = {{u"Count"_qs, u"DINT"_qs, {}, u"counts starts"_qs}};
    a.routs = {{u"Logic"_qs}, {u"Prescan"_qs}};
    return a;
}

class ImportFind : public ::testing::Test {
protected:
    ImportFind()
    {
        sim.ProgData = programs({{u"MainProgram"_qs, {u"MainRoutine"_qs}}});
        NumberRouts(sim);
        sim.Routines.Organizer.CurrentProg = 1;
    }
    // An instruction whose Start differs from the project's.
    void motorImport()
    {
        addAOI(sim.Types, Side::Import, motor());
        AOI mine = motor();
        mine.pars[1].type = u"DINT"_qs;
        addAOI(sim.Types, Side::Project, mine);
    }
    void udtImport()
    {
        addUDT(sim.Types, Side::Import, u"Valve"_qs, {{u"A"_qs}});
        addUDT(sim.Types, Side::Import, u"Coil"_qs, {{u"A"_qs}}, u"a coil of speed"_qs);
        addUDT(sim.Types, Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
        addUDT(sim.Types, Side::Project, u"Coil"_qs, {{u"A"_qs}});
        AOI drive = motor(u"Drive"_qs);
        addAOI(sim.Types, Side::Import, drive);
        addAOI(sim.Types, Side::Import, motor(u"Pump"_qs));
        sim.Types.AOIImpDefns[1][defnfield::Description] = u"drives at speed"_qs;
    }
    void shot(QWidget &w, const char *name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }
    static void type(QComboBox &box, const QString &text) { QTest::keyClicks(&box, text); }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    QWidget mainWindow;
};

} // namespace

TEST_F(ImportFind, FindBarWithNothingToFindAsksThroughItsDialogAndSearchesNothing)
{
    struct Case {
        ComponentKind kind;
        const char *dialog;
        QString caption;
        FindWithin ticks;
    };
    const Case cases[] = {
        {ComponentKind::AddOnInstruction, "frmFindR", u"Find Text"_qs, {false, true, false, false, false}},
        {ComponentKind::DataType, "frmFindU", u"Find / Replace"_qs, {true, true, true, false, false}},
    };
    motorImport();
    udtImport();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        ImportConfigWindow w(sim, c.kind, &mainWindow);
        w.openImport(c.kind == ComponentKind::AddOnInstruction ? u"Motor"_qs : u"Valve"_qs, u"/data/x.L5X"_qs);
        const QString ready = w.readyLabel().text();
        for (bool previous : {false, true}) {
            dialogs.expectModal(QString::fromLatin1(c.dialog), [&](QDialog &d) {
                auto &find = static_cast<ImportFindDialog &>(d);
                EXPECT_EQ(d.parentWidget(), &w) << "modal over the import window";
                EXPECT_EQ(d.windowTitle(), c.caption);
                EXPECT_EQ(find.state().ticks(), c.ticks);
                EXPECT_EQ(find.upButton().isChecked(), previous);
                EXPECT_EQ(find.downButton().isChecked(), !previous);
                EXPECT_FALSE(find.findNextButton().isEnabled());
                EXPECT_FALSE(find.replaceButton().isEnabled());
                type(find.findBox(), u"speed"_qs);
                find.closeButton().click();
            });
            if (previous)
                w.cmdFindPrev_Click();
            else
                w.cmdFindNext_Click();
            dialogs.verifyAllShown();
            EXPECT_EQ(w.model()->page(), ImportPage::Component) << "nothing was searched";
            EXPECT_EQ(w.readyLabel().text(), ready);
            EXPECT_EQ(w.findDialog(), nullptr) << "closing unloads it";
        }
    }
}

TEST_F(ImportFind, FindBarTextSearchesWithTheDialogsOptionsAndShowsTheHitInTheNameBox)
{
    motorImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction, &mainWindow);
    w.resize(900, 680);
    w.openImport(u"Motor"_qs, u"/data/motor.L5X"_qs);
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name"_qs);
    // Closed, the dialog loads with "Final Name" alone: Speed's final name.
    w.findBox().setEditText(u"  speed "_qs);
    w.cmdFindNext_Click();
    EXPECT_EQ(w.model()->page(), ImportPage::Params);
    EXPECT_EQ(w.findMemory().LastFoundCol[1], 4);
    ASSERT_NE(w.findDialog(), nullptr) << "loaded to hold the options";
    EXPECT_FALSE(w.findDialog()->isVisible());
    EXPECT_EQ(w.readyLabel().text(), u"Ready"_qs);

    // Find/Replace... shows it modeless over the main window; a tick rewrites
    // "Find Within:".
    w.cmdFind_Click();
    ImportFindDialog *d = w.findDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->parentWidget(), &mainWindow);
    EXPECT_TRUE(d->downButton().isChecked());
    d->tick(FindColumn::Description).click();
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name, Description"_qs);

    // The next hit is in the same row, in the description.
    w.cmdFindNext_Click();
    EXPECT_EQ(d->findBox().currentText(), u"speed"_qs) << "the open dialog gets the bar's text";
    platform::FlexGrid &g = *w.flexGrid(1);
    const int row = g.Row();
    EXPECT_EQ(g.TextMatrix(row, 1), u"Speed"_qs);
    EXPECT_EQ(g.Col(), 8);
    QLineEdit &box = w.nameBox();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.text(), u"Motor SPEED limit"_qs);
    EXPECT_EQ(box.selectionStart(), 6);
    EXPECT_EQ(box.selectedText(), u"SPEED"_qs);
    const QPoint cell = g.mapTo(&w, QPoint(platform::FlexGrid::toPixels(g.CellLeft()),
                                           platform::FlexGrid::toPixels(g.CellTop())));
    EXPECT_EQ(box.pos(), cell + QPoint(3, 3));
    EXPECT_EQ(box.width(), platform::FlexGrid::toPixels(g.ColWidth(8)) - 4);
    EXPECT_FALSE(box.hasFocus());
    shot(w, "import-find-parameters-hit.png");

    // Back up from the description: the final name of the same row.
    w.cmdFindPrev_Click();
    EXPECT_TRUE(d->upButton().isChecked());
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.Col(), 4);
    // Another page hides the box.
    w.TreeView1_NodeClick(4);
    EXPECT_FALSE(box.isVisible());

    // With the bar empty and the dialog open, the dialog's own text and entry.
    w.findBox().setEditText(QString());
    d->ImageCombo1_Click(1);
    w.model()->ShowComponentPage();
    w.cmdFindNext_Click();
    EXPECT_EQ(w.model()->page(), ImportPage::Params);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), u"Start"_qs) << "the one differing member";

    // Closing the import window unloads the dialog.
    w.cmdCancel_Click();
    EXPECT_EQ(w.findDialog(), nullptr);
}

TEST_F(ImportFind, AFixedSearchInTheBarCountsOnlyWhenPicked)
{
    motorImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction, &mainWindow);
    w.openImport(u"Motor"_qs, u"/data/motor.L5X"_qs);
    // Picked: the first member the project has too.
    w.findBox().setCurrentIndex(1);
    emit w.findBox().activated(1);
    w.cmdFindNext_Click();
    EXPECT_EQ(w.model()->page(), ImportPage::Params);
    EXPECT_EQ(w.flexGrid(1)->TextMatrix(w.flexGrid(1)->Row(), 1), u"Count"_qs);
    // Typed, the same caption is a text.
    w.model()->ShowComponentPage();
    w.findBox().lineEdit()->clear();
    type(w.findBox(), u"Collisions"_qs);
    w.cmdFindNext_Click();
    EXPECT_EQ(w.readyLabel().text(), u"Collisions was not found."_qs);
}

TEST_F(ImportFind, ANewOpeningStartsWithAnEmptyFindBar)
{
    struct Case {
        ComponentKind kind;
        QString name;
        const char *dialog;
        bool picked;
    };
    const Case cases[] = {
        {ComponentKind::AddOnInstruction, u"Motor"_qs, "frmFindR", false},
        {ComponentKind::AddOnInstruction, u"Motor"_qs, "frmFindR", true},
        {ComponentKind::DataType, u"Valve"_qs, "frmFindU", false},
        {ComponentKind::DataType, u"Valve"_qs, "frmFindU", true},
    };
    motorImport();
    udtImport();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 picked %2").arg(QString::fromLatin1(c.dialog)).arg(c.picked).toStdString());
        ImportConfigWindow w(sim, c.kind, &mainWindow);
        w.openImport(c.name, u"/data/x.L5X"_qs);
        if (c.picked) {
            w.findBox().setCurrentIndex(0);
            emit w.findBox().activated(0);
        } else {
            type(w.findBox(), u"speed"_qs);
        }
        w.cmdCancel_Click();

        // The next import loads the window afresh: nothing of the last
        // search stays in the bar, so Find Next has nothing to look for and
        // asks through the dialog.
        w.openImport(c.name, u"/data/y.L5X"_qs);
        EXPECT_EQ(w.findBox().currentText(), QString());
        EXPECT_EQ(w.findBox().currentIndex(), -1);
        EXPECT_EQ(w.findBox().count(), 3) << "the three fixed searches";
        dialogs.expectModal(QString::fromLatin1(c.dialog), [](QDialog &d) {
            static_cast<ImportFindDialog &>(d).closeButton().click();
        });
        w.cmdFindNext_Click();
        dialogs.verifyAllShown();
        EXPECT_EQ(w.model()->page(), ImportPage::Component) << "nothing was searched";
    }
}

TEST_F(ImportFind, DialogModesKeysAndFindNext)
{
    motorImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction, &mainWindow);
    w.openImport(u"Motor"_qs, u"/data/motor.L5X"_qs);
    w.cmdFind_Click();
    ImportFindDialog &d = *w.findDialog();
    QComboBox &box = d.findBox();
    QLineEdit &line = *box.lineEdit();
    EXPECT_FALSE(d.findNextButton().isEnabled()) << "off until a key or a pick";
    shot(d, "import-find-text-dialog.png");

    // Picking "Collisions": locked box, ticks and the replacement box off.
    w.findBox().setEditText(u"speed"_qs);
    w.cmdFindNext_Click();
    ASSERT_TRUE(w.nameBox().isVisible());
    // Picked from the list as the combo picks: the entry becomes current
    // (its text goes into the box), then Click follows for the entry that
    // is current by then.
    box.setCurrentIndex(1);
    if (box.currentIndex() == 1)
        emit box.activated(1);
    ASSERT_EQ(int(d.state().chosen()), int(FindCategory::Collisions)) << "the text change kept the pick";
    EXPECT_TRUE(line.isReadOnly());
    EXPECT_EQ(box.currentText(), u"Collisions"_qs);
    for (FindColumn c : {FindColumn::ImportName, FindColumn::FinalName, FindColumn::Description,
                         FindColumn::AliasFor, FindColumn::DataType})
        EXPECT_FALSE(d.tick(c).isEnabled());
    EXPECT_FALSE(d.replaceBox().isEnabled());
    EXPECT_TRUE(d.findNextButton().isEnabled());
    EXPECT_FALSE(w.nameBox().isVisible()) << "a pick hides the name box";
    const FindOptions o = d.state().options();
    EXPECT_EQ(o.text, u"Collisions"_qs);
    EXPECT_EQ(int(o.category), int(FindCategory::Collisions));

    // Find Next: the grids lose the marks of an earlier hit first.
    w.model()->ShowComponentPage();
    d.findNextButton().click();
    platform::FlexGrid &g = *w.flexGrid(1);
    const int first = g.Row();
    g.setCol(3);
    EXPECT_EQ(g.CellBackColor(), importcolour::kNearBlack);
    d.findNextButton().click();
    EXPECT_EQ(g.Row(), first + 1);
    g.setRow(first);
    g.setCol(3);
    EXPECT_NE(g.CellBackColor(), importcolour::kNearBlack) << "DoGrey cleared the earlier mark";

    // Delete empties the chosen entry and turns Find Next off; the next key
    // sets the mode again.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_FALSE(d.findNextButton().isEnabled());
    EXPECT_FALSE(d.replaceButton().isEnabled());
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_TRUE(d.findNextButton().isEnabled());
    EXPECT_FALSE(line.isReadOnly());
    EXPECT_TRUE(d.tick(FindColumn::Description).isEnabled());
    EXPECT_TRUE(d.replaceBox().isEnabled());
    EXPECT_TRUE(d.replaceButton().isEnabled()) << "free text";
    // Delete in typed text keeps Find Next.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_TRUE(d.findNextButton().isEnabled());

    // Blanks around the typed text are dropped, those inside kept.
    line.clear();
    type(box, u"  motor speed  "_qs);
    EXPECT_EQ(d.state().options().text, u"motor speed"_qs);
    EXPECT_EQ(int(d.state().options().category), int(FindCategory::None));
    d.tick(FindColumn::Description).click();
    w.model()->ShowComponentPage();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(w.nameBox().text(), u"Motor SPEED limit"_qs) << "Enter in the box is Find Next";

    // Help opens the find topic and leaves the dialog open.
    d.cmdHelp_Click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, kImportHelpFile);
    EXPECT_EQ(dialogs.helpRequests()[0].topic,
              u"ru5000/Import_Configuration_Dialog_-_Find_Replace_Dialog_Overview.htm"_qs);
    EXPECT_TRUE(d.isVisible());

    // Escape on the replacement box keeps it; in the find box it unloads.
    d.replaceBox().setFocus();
    QTest::keyClick(&d.replaceBox(), Qt::Key_Escape);
    EXPECT_EQ(w.findDialog(), &d);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(w.findDialog(), nullptr);
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name"_qs) << "the ticks went with the dialog";
    // A later reference loads it afresh.
    w.cmdFind_Click();
    ASSERT_NE(w.findDialog(), nullptr);
    EXPECT_TRUE(w.findDialog()->findBox().currentText().isEmpty());
    EXPECT_EQ(w.findDialog()->state().ticks(), (FindWithin{false, true, false, false, false}));
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name"_qs);
}

// Replace is on in free text, as its box is, but no text of the import is
// replaced: a click says so in the window's status line at once.
TEST_F(ImportFind, ReplaceIsOnForFreeTextAndSaysItReplacesNothing)
{
    struct Case {
        ComponentKind kind;
        QString name;
    };
    const Case cases[] = {{ComponentKind::AddOnInstruction, u"Motor"_qs}, {ComponentKind::DataType, u"Valve"_qs}};
    motorImport();
    udtImport();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ImportConfigWindow w(sim, c.kind, &mainWindow);
        w.openImport(c.name, u"/data/x.L5X"_qs);
        w.show();
        w.cmdFind_Click();
        ImportFindDialog &d = *w.findDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_FALSE(d.replaceButton().isEnabled()) << "off at load";
        d.findBox().setFocus();
        type(d.findBox(), u"speed"_qs);
        ASSERT_TRUE(d.replaceButton().isEnabled());
        EXPECT_TRUE(d.replaceBox().isEnabled());
        QTest::keyClicks(&d.replaceBox(), u"rate"_qs);

        std::vector<QString> before;
        for (int n : w.model()->gridNumbers())
            for (int r = 0; r < w.flexGrid(n)->Rows(); ++r)
                for (int col = 0; col < w.flexGrid(n)->Cols(); ++col)
                    before.push_back(w.flexGrid(n)->TextMatrix(r, col));
        QTest::mouseClick(&d.replaceButton(), Qt::LeftButton);
        EXPECT_EQ(w.readyLabel().text(), FindDialogState::replaceRefusal()) << "says why at once";
        std::vector<QString> after;
        for (int n : w.model()->gridNumbers())
            for (int r = 0; r < w.flexGrid(n)->Rows(); ++r)
                for (int col = 0; col < w.flexGrid(n)->Cols(); ++col)
                    after.push_back(w.flexGrid(n)->TextMatrix(r, col));
        EXPECT_EQ(after, before) << "nothing replaced";
        EXPECT_EQ(w.findDialog(), &d) << "the dialog stays";

        // An entry chosen turns it off again.
        d.findBox().setCurrentIndex(0);
        emit d.findBox().activated(0);
        EXPECT_FALSE(d.replaceButton().isEnabled());
        w.cmdCancel_Click();
    }
}

// "Find Within:" says what the next search reads: once the dialog has
// closed, the find bar searches with a fresh dialog's ticks, and the box
// says so. The bar's text written into the open dialog is one it can
// search for at once, with its own Find Next.
TEST_F(ImportFind, FindWithinFollowsTheDialogAndTheBarsTextEnablesTheDialogsFindNext)
{
    motorImport();
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction, &mainWindow);
    w.resize(900, 680);
    w.openImport(u"Motor"_qs, u"/data/motor.L5X"_qs);
    auto *findReplace = w.findChild<QPushButton *>(u"cmdFind"_qs);
    auto *barNext = w.findChild<QPushButton *>(u"cmdFindNext"_qs);
    ASSERT_TRUE(findReplace && barNext);
    QTest::mouseClick(findReplace, Qt::LeftButton);
    ImportFindDialog *d = w.findDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->findNextButton().isEnabled()) << "nothing to find yet";

    // The bar's text reaches the dialog's box, and its Find Next finds it.
    QTest::keyClicks(&w.findBox(), u"speed"_qs);
    QTest::mouseClick(barNext, Qt::LeftButton);
    EXPECT_EQ(d->findBox().currentText(), u"speed"_qs);
    ASSERT_TRUE(d->findNextButton().isEnabled()) << "a text to find and Find Next greyed";
    QTest::mouseClick(&d->tick(FindColumn::Description), Qt::LeftButton);
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name, Description"_qs);
    w.model()->ShowComponentPage();
    QTest::mouseClick(&d->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(w.model()->page(), ImportPage::Params);
    EXPECT_TRUE(w.nameBox().text().contains(u"speed"_qs, Qt::CaseInsensitive)) << w.nameBox().text().toStdString();

    // The bar's fixed search goes over as a choice: the dialog's mode follows.
    w.findBox().setCurrentIndex(1);
    emit w.findBox().activated(1);
    QTest::mouseClick(barNext, Qt::LeftButton);
    EXPECT_EQ(int(d->state().chosen()), int(FindCategory::Collisions));
    EXPECT_TRUE(d->findBox().lineEdit()->isReadOnly());
    EXPECT_FALSE(d->tick(FindColumn::Description).isEnabled());
    EXPECT_TRUE(d->findNextButton().isEnabled());

    // Closed: the next bar search reads the Final Name column alone.
    QTest::mouseClick(&d->closeButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.findDialog(), nullptr);
    EXPECT_EQ(w.findWithinBox().text(), u"Final Name"_qs);
    w.findBox().setCurrentIndex(-1);
    w.findBox().setEditText(u"limit"_qs); // only in Speed's description
    w.model()->ShowComponentPage();
    QTest::mouseClick(barNext, Qt::LeftButton);
    EXPECT_EQ(w.readyLabel().text(), u"limit was not found."_qs);
}

TEST_F(ImportFind, DataTypeWindowNameBoxTakesTheCellsLookAndItsDialog)
{
    udtImport();
    ImportConfigWindow w(sim, ComponentKind::DataType, &mainWindow);
    w.resize(900, 680);
    w.openImport(u"Valve"_qs, u"/data/valve.L5X"_qs);
    // From the bar, no repaint comes first: the import name cell has no
    // colour of its own, the final name is painted white for editing.
    w.findBox().setEditText(u"drive"_qs);
    w.cmdFindNext_Click();
    ASSERT_TRUE(w.nameBox().isVisible());
    EXPECT_EQ(w.model()->page(), ImportPage::AOIRefs);
    EXPECT_EQ(w.flexGrid(1)->Col(), 1);
    EXPECT_EQ(w.nameBox().palette().color(QPalette::Base), QColor(128, 128, 128));
    w.cmdFindNext_Click();
    EXPECT_EQ(w.flexGrid(1)->Col(), 4);
    EXPECT_EQ(w.nameBox().palette().color(QPalette::Base), QColor(255, 255, 255));
    shot(w, "import-find-udt-hit.png");

    w.cmdFind_Click();
    ImportFindDialog &d = *w.findDialog();
    EXPECT_EQ(d.objectName(), u"frmFindU"_qs);
    EXPECT_TRUE(d.state().text().isEmpty()) << "the bar copies its text only into a dialog that shows";
    shot(d, "import-find-replace-dialog.png");
    // Up from the component page: grid 3 only, though the text is in grid 1.
    w.model()->ShowComponentPage();
    d.upButton().click();
    type(d.findBox(), u"drive"_qs);
    d.findNextButton().click();
    EXPECT_EQ(w.readyLabel().text(), u"drive was not found."_qs);
    EXPECT_EQ(w.model()->page(), ImportPage::Component);
    // A text grid 3 holds is found there, from its bottom up.
    d.findBox().lineEdit()->clear();
    type(d.findBox(), u"speed"_qs);
    d.findNextButton().click();
    EXPECT_EQ(w.model()->page(), ImportPage::DataTypeRefs);
    EXPECT_EQ(w.nameBox().text(), u"a coil of speed"_qs);
    d.cmdHelp_Click();
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic,
              u"ru5000/Import_Configuration_Dialog_-_Find_Replace_Dialog_Overview.htm"_qs);
}

TEST_F(ImportFind, AHitBelowTheShownRowsIsScrolledIntoViewAndTheBoxFollowsTheGrid)
{
    AOI big = motor();
    for (int i = 0; i < 60; ++i)
        big.pars.push_back({u"P%1"_qs.arg(i, 2, 10, QLatin1Char('0')), u"DINT"_qs, {}, u"plain"_qs});
    big.pars.push_back({u"Zeta"_qs, u"DINT"_qs, {}, u"the last one"_qs});
    addAOI(sim.Types, Side::Import, big);
    ImportConfigWindow w(sim, ComponentKind::AddOnInstruction, &mainWindow);
    w.resize(900, 680);
    w.openImport(u"Motor"_qs, u"/data/motor.L5X"_qs);
    w.findBox().setEditText(u"zeta"_qs);
    w.cmdFindNext_Click();
    platform::FlexGrid &g = *w.flexGrid(1);
    ASSERT_EQ(g.TextMatrix(g.Row(), 1), u"Zeta"_qs);
    EXPECT_TRUE(g.RowIsVisible(g.Row()));
    QLineEdit &box = w.nameBox();
    ASSERT_TRUE(box.isVisible());
    const QRect shown(g.viewport()->mapTo(&w, QPoint(0, 0)), g.viewport()->size());
    EXPECT_TRUE(shown.contains(box.geometry().center())) << "the box lies over the grid's shown rows";
    // The student scrolls: the box keeps to its cell.
    g.setTopRow(g.TopRow() - 3);
    const int cellTop = g.mapTo(&w, QPoint(0, platform::FlexGrid::toPixels(g.CellTop()))).y();
    EXPECT_EQ(box.y(), cellTop + 3);
}
