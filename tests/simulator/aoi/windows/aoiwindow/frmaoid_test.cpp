/*
 * Drives the definition window with key presses, clicks and tab changes and checks what it shows,
 * asks and stores. The DefinitionWindow fixture replaces the commit by a hook that counts its
 * calls and refuses, which isolates marking, closing and focus. The CommittingWindow fixture sets
 * no such hook, so Apply really stores into the simulator's tables and the tests read the
 * definitions, instance records and tag lists afterwards. Message boxes are scripted before the
 * step that raises them. A window that was closed goes away with deleteUnloaded(), after which the
 * old pointer must not be used.
 */
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/aoi/defgridcolumns.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

// Rows of the two definitions in AOIDefns. Data rows of these tables count from 1.
constexpr std::size_t kMixer = 1, kPump = 2;

class DefinitionWindow : public ::testing::Test {
protected:
    // The tables and hooks have to be in place before the window is shown, since it is filled from
    // Mixer's rows at once. The hooks capture the fixture, so they are good only as long as it
    // lives.
    DefinitionWindow()
    {
        sim.Types = deffixture::tables();
        // Takes the place of the commit. With applyCommits false each Apply is refused, so an OK
        // or a Yes leaves the window open with its edits.
        hooks.apply = [this] {
            ++applies;
            return applyCommits;
        };
        hooks.openLogic = [this](std::size_t row, const QString &name) { logic.push_back({row, name}); };
        window = &showAOIDefinition(forms, sim, nullptr, kMixer, hooks);
        QApplication::processEvents();
    }
    // Scripts the answer to the question about unapplied edits; call it before the step that asks.
    void expectQuestion(MsgAnswer answer)
    {
        dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                          answer);
    }
    bool loaded() const { return forms.isLoaded(QStringLiteral("frmAOID")); }
    // Tabs count from 1, while picAOI and DefTab count from 0.
    QString tabCaption(int tab) const { return window->TabStrip2->caption(tab); }

    ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    // Points to the window last shown. Once that window is closed and deleted, the pointer is
    // stale until showAOIDefinition returns another.
    frmAOID *window = nullptr;
    bool applyCommits = false;
    int applies = 0;
    std::vector<std::pair<std::size_t, QString>> logic;
};

TEST_F(DefinitionWindow, ShowsEachTab)
{
    frmAOID &w = *window;
    EXPECT_EQ(w.windowTitle(), "Add-On Instruction Definition - Mixer v2.5 beta");
    EXPECT_EQ(w.txtName->text(), "Mixer");
    EXPECT_EQ(w.txtDescrAOI->toPlainText(), "Mixes\ntwo lines");
    EXPECT_EQ(w.txtMajor->text(), "2");
    EXPECT_EQ(w.txtMinor->text(), "5");
    // The label shows the session's own figure, and the next check fixes it for Mixer: 4 for the
    // BOOL word, 4 for Speed, 4 for Flags, 12 for the timer, 4 for Count and 6 x 4 for Grid make
    // 52.
    EXPECT_EQ(w.lblSize->text(), w.session().lblSize);
    // The length of Mixer's default image: the BOOL word, Speed, then
    // Flags (BOOL[32]), Hold (TIMER), Count and Grid (DINT[2,3]).
    EXPECT_EQ(w.lblSize->text(), "52");
    // The unit label stands right behind the number, so its place depends on the width the number
    // takes.
    EXPECT_EQ(w.lblBytes->x(), w.lblSize->x() + w.lblSize->width());
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, parcol::Name), "    Speed");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ltcol::DataType), "BOOL[32]");
    EXPECT_TRUE(w.chkMode[0]->isChecked());
    // A scan mode without its routine cannot be ticked. One that has its routine offers Delete
    // where the others offer New...
    EXPECT_FALSE(w.chkMode[2]->isEnabled());
    EXPECT_EQ(w.cmdNewMode[1]->text(), "Delete");
    EXPECT_FALSE(w.cmdApply->isEnabled());

    const std::vector<const char *> files{"general", "parameters", "local-tags", "scan-modes", "change-history", "help"};
    for (int tab = 1; tab <= kTabCount; ++tab) {
        SCOPED_TRACE(files[std::size_t(tab - 1)]);
        ASSERT_TRUE(platform::ControlStatus(w.TabStrip2->select(tab)));
        QApplication::processEvents();
        // Exactly one panel may be visible, the one whose index is one below the tab's number.
        for (int p = 0; p < kTabCount; ++p)
            EXPECT_EQ(w.picAOI[std::size_t(p)]->isVisible(), p == tab - 1);
        const QImage shot = w.grab().toImage();
        EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("aoi-definition-%1.png").arg(files[std::size_t(tab - 1)]))));
    }
    // Switching to a grid's tab gives the grid the focus.
    ASSERT_TRUE(platform::ControlStatus(w.TabStrip2->select(2)));
    w.activateWindow();
    QApplication::processEvents();
    // No widget has the focus when the platform does not activate the window, so the check is made
    // only if there is one.
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), w.MSFlexGrid1);
    }
}

// Every edit of the student marks: the flag, Apply, one "*" on the window
// and the tab; what code writes does not.
TEST_F(DefinitionWindow, ChangeMarks)
{
    struct Case {
        const char *label;
        int tab;
        std::function<void(frmAOID &)> edit;
        int starredTab;
    };
    const std::vector<Case> cases{
        {"a letter", 1, [](frmAOID &w) { QTest::keyClicks(w.txtName, "xyz"); }, 1},
        {"Backspace", 1, [](frmAOID &w) { w.txtName->end(false); QTest::keyClick(w.txtName, Qt::Key_Backspace); }, 1},
        {"Delete", 1, [](frmAOID &w) { w.txtVendor->home(false); QTest::keyClick(w.txtVendor, Qt::Key_Delete); }, 1},
        {"a blank", 1, [](frmAOID &w) { QTest::keyClick(w.txtExt, Qt::Key_Space); }, 1},
        {"a paste", 1,
         [](frmAOID &w) {
             QApplication::clipboard()->setText("pasted");
             w.txtVendor->paste();
         },
         1},
        {"punctuation in the description", 1, [](frmAOID &w) { QTest::keyClicks(w.txtDescrAOI, "-"); }, 1},
        {"the revision up-down", 1, [](frmAOID &w) { w.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 1},
        {"the extended help", 6, [](frmAOID &w) { QTest::keyClicks(w.txtExtDesc, "!"); }, 6},
        {"Clear Identities twice", 5, [](frmAOID &w) { w.cmdClear->click(); w.cmdClear->click(); }, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Filling the window again takes the marks of the last case off. With the flag still set
        // it would ask about unapplied edits, for which no answer is scripted; that is why the
        // loop ends by resetting ChangedLT.
        ASSERT_TRUE(window->PrepareAOI(kMixer));
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
        // Neither the fill nor the change of tab may count as an edit.
        EXPECT_FALSE(window->cmdApply->isEnabled());
        c.edit(*window);
        // Edits outside the two grids raise ChangedLT and leave ChangedPar alone.
        EXPECT_TRUE(window->session().ChangedLT);
        EXPECT_FALSE(window->session().ChangedPar);
        EXPECT_TRUE(window->cmdApply->isEnabled());
        EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
        EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral("**")));
        for (int t = 1; t <= kTabCount; ++t)
            EXPECT_EQ(tabCaption(t).endsWith(u'*'), t == c.starredTab) << t;
        EXPECT_FALSE(tabCaption(c.starredTab).endsWith(QStringLiteral("**")));
        // Drop the edits for the next case.
        window->editor().session().ChangedLT = false;
    }
    // Seen only because Clear Identities is the last case: no fill follows that would bring the
    // stored identities back.
    EXPECT_EQ(window->lblCreateBy->text(), kNotAvailable);
}

TEST_F(DefinitionWindow, RevisionKeys)
{
    frmAOID &w = *window;
    w.txtMajor->setFocus();
    QTest::keyClick(w.txtMajor, Qt::Key_Up);
    EXPECT_EQ(w.txtMajor->text(), "3");
    // Neither a point nor a letter gets into a revision box, so the 3 stays.
    QTest::keyClicks(w.txtMajor, ".a");
    EXPECT_EQ(w.txtMajor->text(), "3");
    QTest::keyClick(w.txtMajor, Qt::Key_Down);
    QTest::keyClick(w.txtMajor, Qt::Key_Down);
    EXPECT_EQ(w.txtMajor->text(), "1");
    EXPECT_TRUE(w.session().ChangedLT);
    // Leaving the box moves its up-down; the up-down's arrow then steps on
    // from there.
    w.txtMinor->setFocus();
    QApplication::processEvents();
    // The up-down is a scroll bar that holds the revision negated: revision 1 is value -1. A
    // single step down to -2 therefore raises the revision to 2.
    EXPECT_EQ(-w.VScroll2->value(), 1);
    w.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w.txtMajor->text(), "2");
    // The up-down's change gave its box the focus back. Typed beyond the
    // top, left: the up-down's top.
    EXPECT_EQ(QApplication::focusWidget(), w.txtMajor);
    w.txtMinor->setFocus();
    w.txtMinor->selectAll();
    // The old number is selected first, so the digits replace it and are not added to it.
    QTest::keyClicks(w.txtMinor, "99999");
    w.txtMajor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.txtMinor->text(), "32767");
    // At the top another Up has nowhere to go: the number neither grows nor wraps round.
    QTest::keyClick(w.txtMinor, Qt::Key_Up);
    EXPECT_EQ(w.txtMinor->text(), "32767");
}

TEST_F(DefinitionWindow, HelpOfEachTab)
{
    for (int tab = 1; tab <= kTabCount; ++tab) {
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(tab)));
        // The one Help button takes its topic from the tab in front. The requests are recorded in
        // the order of the clicks, so request tab - 1 belongs to this tab.
        window->cmdHelp->click();
    }
    ASSERT_EQ(dialogs.helpRequests().size(), kTabCount);
    for (int tab = 1; tab <= kTabCount; ++tab)
        EXPECT_EQ(dialogs.helpRequests()[tab - 1].topic, tabHelpTopic(DefTab(tab - 1)));
}

// Each way out starts with one unapplied edit. The close box and Logic ask first, OK and Enter
// apply without asking, Cancel and Escape drop the edit without asking. As the hook refuses, Yes
// and OK both end with the window still open.
TEST_F(DefinitionWindow, ClosingPaths)
{
    struct Case {
        const char *label;
        std::function<void(frmAOID &)> close;
        std::optional<MsgAnswer> answer; // nullopt: no question
        bool closes;
        // Whether the commit was tried, not whether it stored anything.
        bool applied;
    };
    const std::vector<Case> cases{
        {"close box, Cancel", [](frmAOID &w) { w.close(); }, MsgAnswer::Cancel, false, false},
        {"close box, Yes, Apply refused", [](frmAOID &w) { w.close(); }, MsgAnswer::Yes, false, true},
        {"close box, No", [](frmAOID &w) { w.close(); }, MsgAnswer::No, true, false},
        {"OK, Apply refused", [](frmAOID &w) { w.cmdOK->click(); }, std::nullopt, false, true},
        {"Enter in the name box runs OK", [](frmAOID &w) { QTest::keyClick(w.txtName, Qt::Key_Return); }, std::nullopt,
         false, true},
        {"Cancel drops the edits", [](frmAOID &w) { w.cmdCancel->click(); }, std::nullopt, true, false},
        {"Escape drops the edits", [](frmAOID &w) { QTest::keyClick(w.txtVendor, Qt::Key_Escape); }, std::nullopt, true,
         false},
        {"Logic, Cancel", [](frmAOID &w) { w.cmdLogic->click(); }, MsgAnswer::Cancel, false, false},
        {"Logic, No", [](frmAOID &w) { w.cmdLogic->click(); }, MsgAnswer::No, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The case before has closed its window, so each case opens one and takes the new address.
        window = &showAOIDefinition(forms, sim, nullptr, kMixer, hooks);
        applies = 0;
        logic.clear();
        QTest::keyClicks(window->txtVendor, "x");
        if (c.answer)
            expectQuestion(*c.answer);
        c.close(*window);
        QApplication::processEvents();
        // Unloaded windows are deleted here, when the handlers of the control that closed them
        // have returned. Beyond this line window may be used only if the case left it open.
        forms.deleteUnloaded();
        dialogs.verifyAllShown();
        EXPECT_EQ(loaded(), !c.closes);
        EXPECT_EQ(applies > 0, c.applied);
        if (!c.closes) {
            EXPECT_EQ(window->txtVendor->text(), "Brenmarkx");
            EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
            EXPECT_TRUE(logic.empty());
            // Drop the edits for the next case.
            window->cmdCancel->click();
            forms.deleteUnloaded();
        }
        ASSERT_FALSE(loaded());
    }
}

// With nothing to apply, Logic asks no question: it closes the window and hands on the
// definition's table row and name, here 1 and "Mixer".
TEST_F(DefinitionWindow, LogicOpensTheRoutineOfTheDefinitionShown)
{
    window->cmdLogic->click();
    forms.deleteUnloaded();
    EXPECT_FALSE(loaded());
    ASSERT_EQ(logic.size(), 1u);
    EXPECT_EQ(logic[0], std::make_pair(kMixer, QString("Mixer")));
}

TEST_F(DefinitionWindow, AnotherDefinitionAsksAndCancelKeepsTheFirst)
{
    QTest::keyClicks(window->txtVendor, "x");
    expectQuestion(MsgAnswer::Cancel);
    // False means the window was not filled anew: the first definition and its edit are still
    // there.
    EXPECT_FALSE(window->PrepareAOI(kPump));
    EXPECT_EQ(window->txtName->text(), "Mixer");
    EXPECT_EQ(window->txtVendor->text(), "Brenmarkx");
    // No drops the edit, so Pump is loaded and the star goes.
    expectQuestion(MsgAnswer::No);
    EXPECT_TRUE(window->PrepareAOI(kPump));
    EXPECT_EQ(window->txtName->text(), "Pump");
    EXPECT_EQ(window->MSFlexGrid2->TextMatrix(1, ltcol::DataType), "Recipe");
    EXPECT_FALSE(window->windowTitle().endsWith(u'*'));
    EXPECT_FALSE(window->chkMode[0]->isEnabled());
}

// The description box keeps Enter for its lines and gives Tab and
// Shift+Tab to the boxes beside it; neither goes into the text.
TEST_F(DefinitionWindow, DescriptionKeys)
{
    frmAOID &w = *window;
    // focusWidget() needs an active window, so this one is activated before the focus is moved
    // about.
    w.activateWindow();
    w.txtDescrAOI->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w.txtDescrAOI, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txtMajor);
    w.txtDescrAOI->setFocus();
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the modifier still set.
    QTest::keyClick(w.txtDescrAOI, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.txtName);
    EXPECT_EQ(w.txtDescrAOI->toPlainText(), "Mixes\ntwo lines");
    w.txtDescrAOI->moveCursor(QTextCursor::End);
    QTest::keyClick(w.txtDescrAOI, Qt::Key_Return);
    EXPECT_EQ(w.txtDescrAOI->toPlainText(), "Mixes\ntwo lines\n");
    // In the name box Return runs OK; here it may neither close the window nor call Apply.
    EXPECT_TRUE(loaded());
    EXPECT_EQ(applies, 0);
}

// A definition just created comes with both flags set: one to apply.
TEST_F(DefinitionWindow, MarkedFromOutside)
{
    // Both flags at once still give a single star on the title and one on the General tab.
    window->setChanged(true, true);
    EXPECT_TRUE(window->session().ChangedPar);
    EXPECT_TRUE(window->session().ChangedLT);
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Add-On Instruction Definition - Mixer v2.5 beta*");
    EXPECT_EQ(tabCaption(1), "General*");
    expectQuestion(MsgAnswer::No);
    window->close();
    forms.deleteUnloaded();
    EXPECT_FALSE(loaded());
}

TEST_F(DefinitionWindow, NameCheckWarnsOnLeaving)
{
    window->txtName->setFocus();
    QApplication::processEvents();
    window->txtName->selectAll();
    QTest::keyClicks(window->txtName, "Mo-tor");
    // The check runs when the box loses the focus and not at each key, so the message is scripted
    // only now, after the typing.
    dialogs.expectBox("Varnholt", "Failed to create a new tag. Name is invalid. Only letters, numbers, and underscores.");
    window->txtVendor->setFocus();
    QApplication::processEvents();
    dialogs.verifyAllShown();
    // It is a warning only: the rejected text stays in the box for the student to correct.
    EXPECT_EQ(window->txtName->text(), "Mo-tor");
    // Only the letter case changed: no check.
    window->txtName->setFocus();
    // The loaded name is Mixer, so this differs in case alone, and no box is scripted for it.
    window->txtName->setText("MIXER");
    window->txtVendor->setFocus();
    QApplication::processEvents();
}

TEST_F(DefinitionWindow, APressOnARowsPictureOpensAndClosesIt)
{
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // ColPos and RowPos are in twips while the mouse works in pixels, hence the division. Four
    // pixels further in lies on the row's picture. The click goes to the viewport, which is the
    // part of a scrolling widget that receives the mouse.
    const auto press = [&g](int row) {
        const int x = g.ColPos(parcol::Name) / platform::FlexGrid::TwipsPerPixel + 4;
        const int y = g.RowPos(row) / platform::FlexGrid::TwipsPerPixel + 4;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(x, y));
    };
    const int rows = g.Rows();
    press(1); // EnableIn: BOOL, no picture
    EXPECT_EQ(g.Rows(), rows);
    press(3); // Speed: DINT, closed: opens into its 32 bits
    EXPECT_EQ(g.Rows(), rows + 32);
    // The letter follows the row, O for open and C for closed; the digit before it is the level
    // and is left out of the comparison.
    EXPECT_EQ(g.TextMatrix(3, parcol::State).right(1), "O");
    press(3); // and closes again
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.TextMatrix(3, parcol::State).right(1), "C");
}

// The release on the Name cell opens the name editor; the click on the
// row's picture takes it away again, so the keys typed next reach the grid
// and the name stays as it was.
TEST_F(DefinitionWindow, OpeningOrClosingARowLeavesNoNameEditorOverIt)
{
    struct Case {
        int tab;
        // A pointer to the window's member that holds the grid, read through window->*c.grid, so
        // that one loop serves both grids.
        platform::FlexGrid *frmAOID::*grid;
        const char *editor;
        int nameCol;
        int row;
        const char *name;
    };
    const Case cases[] = {
        {2, &frmAOID::MSFlexGrid1, "txtGetNamePar", parcol::Name, 3, "Speed"},
        {3, &frmAOID::MSFlexGrid2, "txtGetNameLT", ltcol::Name, 2, "Hold"},
    };
    // The clicks below go to positions in the viewport, so the pressed rows have to be on view at
    // this size.
    window->resize(760, 480);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editor);
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
        QApplication::processEvents();
        platform::FlexGrid &g = *(window->*c.grid);
        auto *editor = window->findChild<QLineEdit *>(QLatin1String(c.editor));
        ASSERT_NE(editor, nullptr);
        // The row numbers depend on the fixture's order. If that changes, the test ends here and
        // does not press another row.
        ASSERT_EQ(g.TextMatrix(c.row, c.nameCol).trimmed(), c.name);
        // Worked out once for both presses: opening a row adds rows below it, so its own place
        // does not move.
        const QPoint picture(g.ColPos(c.nameCol) / platform::FlexGrid::TwipsPerPixel + 4,
                             g.RowPos(c.row) / platform::FlexGrid::TwipsPerPixel + 4);
        for (const char *step : {"open", "close"}) {
            SCOPED_TRACE(step);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, picture);
            QApplication::processEvents();
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(g.Row(), c.row);
            EXPECT_EQ(QApplication::focusWidget(), &g);
            // A step down is the grid's: the next row becomes current, with
            // no editor over it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // While the row is open this is its first member, and once it is closed the next
            // parameter or tag. Either way it is one row down.
            EXPECT_EQ(g.Row(), c.row + 1);
            EXPECT_FALSE(editor->isVisible());
            // Back to the row, so the second press starts from the same current row as the first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            EXPECT_EQ(g.TextMatrix(c.row, c.nameCol).trimmed(), c.name);
        }
    }
}

} // namespace

// The window over the definition commit itself (no apply hook).
class CommittingWindow : public ::testing::Test {
protected:
    CommittingWindow()
    {
        sim.Types = deffixture::tables();
        // The stored sizes are worked out from the members of each definition before the window
        // reads them.
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] = CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        // Only the hook that runs after a commit is set; the commit is the window's own. An entry
        // in refreshed is thus the sign that an Apply went through, and an empty list that it was
        // refused.
        hooks.applyViews.viewsAfterApply = [this](const QString &name) { refreshed << name; };
        window = &showAOIDefinition(forms, sim, nullptr, kMixer, hooks);
        QApplication::processEvents();
    }
    void shot(const char *name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }
    // A name typed over a row's Name cell of the grid on view, with Enter.
    void renameRow(GridKind kind, const QString &from, const QString &unto)
    {
        platform::FlexGrid &g = kind == GridKind::Parameters ? *window->MSFlexGrid1 : *window->MSFlexGrid2;
        // The lines below use parcol::Name for either grid and would read the wrong column of the
        // local tags if the two ever differed.
        static_assert(parcol::Name == ltcol::Name);
        int row = 0;
        // Without a match row stays 0, the heading row, which the assertion below turns down.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, parcol::Name).trimmed() == from)
                row = r;
        // A failed assertion ends only this helper, not the test that called it, so the caller's
        // own checks have to notice a rename that did not happen.
        ASSERT_GT(row, 0) << from.toStdString();
        g.setFocus();
        g.setRow(row);
        g.setCol(parcol::Name);
        // The X merely opens the editor; whatever it leaves in there is selected and typed over.
        QTest::keyClick(&g, Qt::Key_X);
        QLineEdit *name = window->editorWidgets().lineEdit(kind, EditorKind::Name);
        ASSERT_TRUE(name && name->isVisible()) << "typing on the Name cell opens its editor";
        name->selectAll();
        QTest::keyClicks(name, unto);
        // Enter writes the name back to the cell. The cell shows it indented, so the comparison
        // trims.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(g.TextMatrix(row, parcol::Name).trimmed(), unto);
    }

    ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
    QStringList refreshed;
};

TEST_F(CommittingWindow, ApplyStoresTheEditsAndClearsTheMarks)
{
    frmAOID &w = *window;
    w.txtDescrAOI->setFocus();
    w.txtDescrAOI->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.txtDescrAOI, " and blends");
    w.txtName->setFocus();
    w.txtName->selectAll();
    QTest::keyClicks(w.txtName, "Blender");
    EXPECT_TRUE(w.windowTitle().endsWith(u'*'));
    w.cmdApply->click();
    // The views are told the new name, as the tables know the definition only by that from now on.
    EXPECT_EQ(refreshed, QStringList{"Blender"});
    EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::Name], "Blender");
    EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::Description], "Mixes\ntwo lines and blends");
    // Parameters and local tags belong to a definition by its name, so a rename has to take along
    // all 8 and 4 rows, or they would be left without their owner.
    EXPECT_EQ(sim.Types.AOIPars.rowsOf("Blender").size(), 8u);
    EXPECT_EQ(sim.Types.AOITags.rowsOf("Blender").size(), 4u);
    EXPECT_EQ(w.windowTitle(), "Add-On Instruction Definition - Blender v2.5 beta");
    EXPECT_EQ(w.TabStrip2->caption(1), "General");
    EXPECT_FALSE(w.cmdApply->isEnabled());
    EXPECT_EQ(w.session().LoadedAOIName, "Blender");
    EXPECT_EQ(w.lblEditDate->text(), sim.Types.AOIDefns[kMixer][defnfield::EditedDate]);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ltcol::Name), "    Flags");
    EXPECT_TRUE(sim.FileChgd);
    shot("aoi-definition-after-apply.png");
}

// Parameters renamed in their Name cells and applied: every instance's
// record and tag-list entry takes the new name with the value and style it
// held, so the instance data and the definition name the same member.
TEST_F(CommittingWindow, RenamedParametersReachTheInstancesWithTheirValues)
{
    // Two instances, so that a value carried over can be told from a default put in afresh: M1
    // gets a value of its own below, M2 keeps the default.
    for (const char *i : {"M1", "M2"}) {
        AddNewAOIProps(sim, i, "Mixer", "");
        for (std::size_t r = 1; r < sim.AOIProps.size(); ++r) {
            const TextRow<23> &p = sim.AOIProps[r];
            if (p[propfield::Instance] != i)
                continue;
            // The record holds instance and member apart, while the tag lists know the dotted
            // path, such as M1.Speed. Types and styles are registered for all members, values for
            // all but the InOut ones.
            const QString member = QString(i) + u'.' + p[propfield::Member];
            AddToListOfDTs(sim.Tags, member, p[propfield::DataType]);
            AddToListOfStyles(sim.Tags, member, p[propfield::Radix]);
            // As a project read registers the record's value.
            if (p[propfield::Usage] != u"InOut")
                (void)AddToArrays(sim.Tags, member, p[propfield::DataType],
                                  registeredValue(p[propfield::DataType], p[propfield::Value]).value_or(QString()));
        }
    }
    // Returns a pointer into the table, or null when there is no such record. It is looked up
    // again for each use, because an Apply may change the rows under a pointer that was kept.
    const auto record = [this](const QString &instance, const QString &member) -> TextRow<23> * {
        for (std::size_t r = 1; r < sim.AOIProps.size(); ++r)
            if (sim.AOIProps[r][propfield::Instance] == instance && sim.AOIProps[r][propfield::Member] == member)
                return &sim.AOIProps[r];
        return nullptr;
    };
    ASSERT_NE(record("M1", "Speed"), nullptr);
    (*record("M1", "Speed"))[propfield::Value] = "7";
    // The 7 goes into both places an instance's value lives in, the record and the DINT entry. M2
    // keeps Speed's default 16#0000_00FF, which is 255.
    ASSERT_TRUE(AddArrayTag(sim.Tags, "M1.Speed", "7"));

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
    QApplication::processEvents();
    const auto rename = [this](const QString &from, const QString &unto) {
        renameRow(GridKind::Parameters, from, unto);
    };
    // Speed and Done swap through a third name in one Apply: Speed becomes
    // Done and Done becomes Pace.
    rename("Done", "Pace");
    // Done had to leave its name first, or two rows would be called Done at this point.
    rename("Speed", "Done");
    ASSERT_TRUE(window->cmdApply->isEnabled());
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    ASSERT_EQ(refreshed, QStringList{"Mixer"}) << "the Apply commits";
    EXPECT_EQ(sim.Types.AOIPars.rowsOf("Mixer").size(), 8u);

    for (const char *i : {"M1", "M2"}) {
        SCOPED_TRACE(i);
        const QString instance = QString::fromLatin1(i);
        EXPECT_EQ(record(instance, "Speed"), nullptr) << "no record keeps the old name";
        ASSERT_NE(record(instance, "Done"), nullptr);
        ASSERT_NE(record(instance, "Pace"), nullptr);
        // What is called Done now is the former Speed, so it must be a DINT shown in Hex. The
        // former Done, a BOOL, is found under Pace. Matching old and new by name alone would mix
        // the two up.
        EXPECT_EQ((*record(instance, "Done"))[propfield::DataType], "DINT");
        EXPECT_EQ((*record(instance, "Done"))[propfield::Radix], "Hex");
        EXPECT_EQ((*record(instance, "Pace"))[propfield::DataType], "BOOL");
        EXPECT_EQ(LookupType(sim.Tags, instance + ".Done"), "DINT");
        EXPECT_EQ(LookupType(sim.Tags, instance + ".Pace"), "BOOL");
        EXPECT_EQ(LookUpStyle(sim.Tags, instance + ".Done"), "Hex");
        // resolveEntry gives a negative number when the list has no such entry.
        EXPECT_LT(resolveEntry(sim.Tags, sim.Tags.DintValues, instance + ".Speed"), 0) << "the old entry is gone";
        const int at = resolveEntry(sim.Tags, sim.Tags.DintValues, instance + ".Done");
        ASSERT_GE(at, 0);
        EXPECT_EQ(sim.Tags.DintValues[at].Value, instance == u"M1" ? 7 : 255) << "the value it held: M2 its default";
        EXPECT_GE(resolveEntry(sim.Tags, sim.Tags.BoolValues, instance + ".Pace"), 0);
    }
    EXPECT_EQ((*record("M1", "Done"))[propfield::Value], "7") << "the record keeps the value it held";
}

// Local tags renamed in their Name cells and applied: every instance's rows
// of the tag (a timer's members too) and its tag-list entry take the new
// name with the values the instance held, as parameters do; the two swap
// through the one Apply.
TEST_F(CommittingWindow, RenamedLocalTagsKeepTheInstancesValues)
{
    for (const char *i : {"M1", "M2"})
        AddNewAOIProps(sim, i, "Mixer", "");
    // These rows are keyed by the full path, so a timer's member has a row of its own, such as
    // M1.Hold.PRE.
    const auto record = [this](const QString &path) -> TextRow<15> * {
        for (std::size_t r = 1; r < sim.AOIInstanceTags.size(); ++r)
            if (sim.AOIInstanceTags[r][instfield::Path] == path)
                return &sim.AOIInstanceTags[r];
        return nullptr;
    };
    for (const char *i : {"M1", "M2"}) {
        const QString instance = QString::fromLatin1(i);
        // Asserted before the rows are written to, since record gives null for a path that does
        // not exist.
        ASSERT_NE(record(instance + ".Count"), nullptr);
        ASSERT_NE(record(instance + ".Hold.PRE"), nullptr);
        // As a project read registers the instance's own values.
        const QString value = instance == u"M1" ? QStringLiteral("9") : (*record(instance + ".Count"))[instfield::Value];
        (*record(instance + ".Count"))[instfield::Value] = value;
        AddToListOfDTs(sim.Tags, instance + ".Count", "DINT");
        // Count's style in the definition is Decimal. Hex is the instance's own choice, so finding
        // Hex after the Apply shows that it was carried over and not taken from the definition
        // again.
        AddToListOfStyles(sim.Tags, instance + ".Count", "Hex");
        ASSERT_TRUE(AddToArrays(sim.Tags, instance + ".Count", "DINT", value));
        AddToListOfDTs(sim.Tags, instance + ".Hold", "TIMER");
    }
    (*record("M1.Hold.PRE"))[instfield::Value] = "1500";

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    platform::FlexGrid &g = *window->MSFlexGrid2;
    const auto rename = [this](const QString &from, const QString &unto) {
        renameRow(GridKind::LocalTags, from, unto);
    };
    // Count gives up its name first, so that Hold can take it in the next step.
    rename("Count", "Total");
    rename("Hold", "Count");
    ASSERT_TRUE(window->cmdApply->isEnabled());
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    ASSERT_EQ(refreshed, QStringList{"Mixer"}) << "the Apply commits";

    for (const char *i : {"M1", "M2"}) {
        SCOPED_TRACE(i);
        const QString instance = QString::fromLatin1(i);
        EXPECT_EQ(record(instance + ".Hold"), nullptr) << "no row keeps the old name";
        EXPECT_EQ(record(instance + ".Hold.PRE"), nullptr);
        ASSERT_NE(record(instance + ".Total"), nullptr);
        ASSERT_NE(record(instance + ".Count"), nullptr);
        EXPECT_EQ((*record(instance + ".Total"))[instfield::DataType], "DINT");
        // The path exists before and after the Apply but means another tag: a DINT then, the
        // former Hold now.
        EXPECT_EQ((*record(instance + ".Count"))[instfield::DataType], "TIMER");
        ASSERT_NE(record(instance + ".Count.PRE"), nullptr) << "the timer's members follow it";
        EXPECT_EQ(LookupType(sim.Tags, instance + ".Total"), "DINT");
        EXPECT_EQ(LookupType(sim.Tags, instance + ".Count"), "TIMER");
        EXPECT_EQ(LookUpStyle(sim.Tags, instance + ".Total"), "Hex");
        const int at = resolveEntry(sim.Tags, sim.Tags.DintValues, instance + ".Total");
        ASSERT_GE(at, 0);
        // The row and the registered value have to agree for both instances: 9 for M1, the
        // definition's default for M2.
        EXPECT_EQ(QString::number(sim.Tags.DintValues[at].Value), (*record(instance + ".Total"))[instfield::Value]);
        EXPECT_LT(resolveEntry(sim.Tags, sim.Tags.DintValues, instance + ".Count"), 0) << "the DINT entry is gone";
    }
    EXPECT_EQ((*record("M1.Total"))[instfield::Value], "9") << "the row keeps the value it held";
    EXPECT_EQ((*record("M1.Count.PRE"))[instfield::Value], "1500");
    EXPECT_EQ(g.TextMatrix(1, ltcol::LoadedName), g.TextMatrix(1, ltcol::Name).trimmed())
        << "the filled grid loads the stored names again";
}

// The monitor view stores Done's default and Speed's description while the
// window holds the student's unapplied description of Speed, then asks the
// window to show the tables again: no answer loses the stored default, and
// Speed keeps the student's text unless the student drops it.
TEST_F(CommittingWindow, AnEditStoredElsewhereSurvivesEachAnswerAboutUnappliedEdits)
{
    // The spelled-out return type makes this a reference, so writing to the result changes the
    // table. An unknown name fails the test and yields row 0, since a reference has to refer to
    // something.
    auto stored = [this](const char *name) -> AOIParRow & {
        for (std::size_t i = 1; i < sim.Types.AOIPars.dataEnd(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Mixer" && sim.Types.AOIPars[i][parfield::Name] == QLatin1String(name))
                return sim.Types.AOIPars[i];
        ADD_FAILURE() << name;
        return sim.Types.AOIPars[0];
    };
    // Gives 0, the heading row, for a name the grid does not have; the callers assert on it.
    auto gridRow = [this](const char *name) {
        for (int r = 1; r < window->MSFlexGrid1->Rows(); ++r)
            if (window->MSFlexGrid1->TextMatrix(r, parcol::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    };
    // Yes stores the window's text over the monitor's. No and Cancel both leave the monitor's text
    // in the tables, but after Cancel the window still holds its own, which a later Apply stores.
    const struct {
        const char *answer;
        MsgAnswer reply;
        const char *speedStored; // Speed's description in the tables afterwards
    } cases[] = {
        {"Yes", MsgAnswer::Yes, "typed in the window"},
        {"No", MsgAnswer::No, "typed in the monitor"},
        {"Cancel", MsgAnswer::Cancel, "typed in the monitor"},
    };
    const AOIParTable pars = sim.Types.AOIPars;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The stored parameters are put back before the window is filled, so each case starts from
        // the fixture's texts and defaults.
        sim.Types.AOIPars = pars;
        ASSERT_TRUE(window->PrepareAOI(kMixer));
        const int speed = gridRow("Speed"), done = gridRow("Done");
        ASSERT_GT(speed, 0);
        ASSERT_GT(done, 0);
        const QString doneShown = window->MSFlexGrid1->TextMatrix(done, parcol::Default);
        window->MSFlexGrid1->setTextMatrix(speed, parcol::Description, "typed in the window");
        // Text that code writes into the grid does not mark the window, so the mark is set by
        // hand.
        window->setChanged(true, false);

        // Turned over and not set to a fixed value, so the stored default surely differs from the
        // one the window shows.
        stored("Done")[parfield::Value] = stored("Done")[parfield::Value] == u"1" ? "0" : "1";
        const QString doneStored = stored("Done")[parfield::Value];
        stored("Speed")[parfield::Description] = "typed in the monitor";
        dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                          c.reply);
        // Only Cancel makes this false, yet the stored default of Done reaches the grid in all
        // three cases.
        EXPECT_EQ(window->PrepareAOI(kMixer), c.reply != MsgAnswer::Cancel);
        EXPECT_EQ(stored("Done")[parfield::Value], doneStored);
        EXPECT_EQ(stored("Speed")[parfield::Description], c.speedStored);
        EXPECT_NE(window->MSFlexGrid1->TextMatrix(gridRow("Done"), parcol::Default), doneShown);
        if (c.reply == MsgAnswer::Cancel) {
            // The window keeps the student's text and shows the stored
            // default; its Apply later keeps both.
            EXPECT_EQ(window->MSFlexGrid1->TextMatrix(speed, parcol::Description), "typed in the window");
            window->cmdApply->click();
            EXPECT_EQ(stored("Done")[parfield::Value], doneStored);
            EXPECT_EQ(stored("Speed")[parfield::Description], "typed in the window");
        }
    }
}

TEST_F(CommittingWindow, RefusedApplyKeepsTheWindowOnOK)
{
    frmAOID &w = *window;
    w.txtName->setFocus();
    w.txtName->selectAll();
    // Pump is the name of the other definition in the tables, so the commit has to turn it down.
    QTest::keyClicks(w.txtName, "Pump");
    dialogs.expectBox("Varnholt", "Failed to modify the instruction. An Add-On Instruction by the same name already "
                                  "exists, which would collide with the Instruction's Add-On-Defined Data Type");
    w.cmdOK->click();
    QApplication::processEvents();
    forms.deleteUnloaded();
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmAOID")));
    EXPECT_EQ(w.txtName->text(), "Pump");
    EXPECT_TRUE(w.windowTitle().endsWith(u'*'));
    // A refused Apply must leave the tables alone, while the window keeps the name as typed.
    EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::Name], "Mixer");
    EXPECT_TRUE(refreshed.isEmpty());
    // Drops the edit, so nothing is left to ask about when the fixture goes.
    w.cmdCancel->click();
}

// While the program runs its calls keep the instruction they started with:
// a new parameter order applied then showed the running call boxes with
// operands under the wrong names. Apply says to go Offline and keeps the
// edit, which Apply stores once Offline.
TEST_F(CommittingWindow, ApplyWhileTheProgramRunsSaysGoOfflineAndKeepsTheEdit)
{
    frmAOID &w = *window;
    ASSERT_TRUE(platform::ControlStatus(w.TabStrip2->select(2)));
    QApplication::processEvents();
    platform::FlexGrid &g = *w.MSFlexGrid1;
    const QString second = g.TextMatrix(4, parcol::Name).trimmed();
    // A click at the left edge of the row selects it, which Move Up needs to be enabled. The
    // position is turned from twips into pixels.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(4, g.RowPos(4) / platform::FlexGrid::TwipsPerPixel + 9));
    QApplication::processEvents();
    ASSERT_TRUE(w.cmdMoveUp->isEnabled());
    QTest::mouseClick(w.cmdMoveUp, Qt::LeftButton);
    ASSERT_EQ(g.TextMatrix(3, parcol::Name).trimmed(), second);
    // The move has changed the grid's order only. This copy is what the table must still equal
    // after the refused OK.
    const AOIParTable stored = sim.Types.AOIPars;

    sim.ScanningIsOn = true;
    dialogs.expectBox("Varnholt", kGoOfflineToChangeAOI);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    QApplication::processEvents();
    forms.deleteUnloaded();
    dialogs.verifyAllShown();
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmAOID")));
    EXPECT_TRUE(sim.Types.AOIPars == stored) << "the parameters as they were";
    EXPECT_TRUE(w.cmdApply->isEnabled());
    EXPECT_TRUE(refreshed.isEmpty());

    sim.ScanningIsOn = false;
    QTest::mouseClick(w.cmdApply, Qt::LeftButton);
    EXPECT_EQ(refreshed, QStringList{"Mixer"});
    // The moved parameter stands in grid row 3, the third below the heading. rowsOf counts from 0,
    // so its table row is entry 2.
    EXPECT_EQ(sim.Types.AOIPars[sim.Types.AOIPars.rowsOf("Mixer")[2]][parfield::Name], second);
}

TEST_F(CommittingWindow, ScanModesTicksDeleteAndApply)
{
    frmAOID &w = *window;
    ASSERT_TRUE(platform::ControlStatus(w.TabStrip2->select(4)));
    EXPECT_EQ(w.chkMode[0]->text(), "Execute Prescan routine after the Logic routine is prescanned");
    EXPECT_TRUE(w.chkMode[0]->isChecked());
    EXPECT_EQ(w.cmdNewMode[0]->text(), "Delete");
    EXPECT_TRUE(w.cmdNewMode[0]->isEnabled());
    EXPECT_FALSE(w.cmdNewMode[2]->isEnabled()); // New... waits for its dialog
    shot("aoi-definition-scan-modes-prescan.png");

    // A tick by the student marks; the picture waits for Apply.
    w.chkMode[1]->click();
    EXPECT_TRUE(w.session().ChangedLT);
    EXPECT_EQ(w.TabStrip2->caption(4), "Scan Modes*");
    // The tick alone leaves the picture number at 17; it becomes 14 with the Apply further down.
    EXPECT_EQ(w.session().scanModes[1].picture, 17);
    dialogs.expectBox("Varnholt", "Delete the Prescan routine?", platform::MsgButtons::YesNo,
                      platform::MsgIcon::Exclamation, MsgAnswer::Yes);
    w.cmdNewMode[0]->click();
    EXPECT_EQ(w.cmdNewMode[0]->text(), "New...");
    EXPECT_FALSE(w.chkMode[0]->isChecked() || w.chkMode[0]->isEnabled() || w.cmdGoTo[0]->isEnabled());
    // Deleting works on the tables at once: the routine and the ExecutePrescan setting are gone
    // before Apply is clicked. The Postscan tick, by contrast, is stored only by Apply.
    EXPECT_FALSE(ScanModeRoutExists(sim.Types, "Mixer_Prescan"));
    EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::ExecutePrescan], "false");
    w.cmdApply->click();
    EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::ExecutePostscan], "true");
    EXPECT_EQ(w.session().scanModes[1].picture, 14);
    EXPECT_FALSE(w.windowTitle().endsWith(u'*'));
}
