// A member created in New Parameter or Local Tag while the definition
// window is open: the window loads its definition again, asking first
// about edits it holds unapplied, and no answer loses the new member.

#include "simulator/aoi/windows/aoiwindow/frmaoid.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/defgridcolumns.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

// Row of the Mixer definition in AOIDefns. createMember() and the stored-name checks name the same
// definition by its text, so the row and the name must change together.
constexpr std::size_t kMixer = 1;

// Row 0 is the heading and the last row is the blank one for a new entry, so both are skipped:
// with Rows() at 5, rows 1 to 3 are read. Names are trimmed because the grid indents them.
QStringList gridNames(platform::FlexGrid &grid, int column)
{
    QStringList names;
    for (int r = 1; r < grid.Rows() - 1; ++r)
        names << grid.TextMatrix(r, column).trimmed();
    return names;
}

// Reads the tables, not the grid, so a test can tell a member that is stored from one that is also
// shown.
QStringList storedLocalTags(const TypeTables &t, const QString &aoi)
{
    QStringList names;
    for (std::size_t i = 1; i < t.AOITags.dataEnd(); ++i)
        if (t.AOITags[i][tagfield::Owner] == aoi)
            names << t.AOITags[i][tagfield::Name];
    return names;
}

QStringList storedParameters(const TypeTables &t, const QString &aoi)
{
    QStringList names;
    for (std::size_t i = 1; i < t.AOIPars.size(); ++i)
        if (t.AOIPars[i][parfield::Owner] == aoi)
            names << t.AOIPars[i][parfield::Name];
    return names;
}

// createMember() drives the member dialog, whose memberCreated hook reloads the definition window
// over the same tables. With edits pending, that reload raises the apply question before
// createMember() returns, so expectQuestion() has to come first.
class NewMemberOverDefinition : public ::testing::Test {
protected:
    // Replaces the tables, so a member created in an earlier round is gone. A test that calls this
    // again first unloads the previous window.
    void open()
    {
        sim.Types = deffixture::tables();
        window = &showAOIDefinition(forms, sim, nullptr, kMixer, {});
        QApplication::processEvents();
    }
    // New Parameter or Local Tag as the organizer opens it, a name typed
    // and OK clicked.
    void createMember(int usage, const char *name)
    {
        MemberDialogHooks hooks;
        // The result is dropped: the tests judge a reload by the grids, the pending state and the
        // title.
        hooks.memberCreated = [this](const QString &) { (void)reloadAOIDefinition(forms); };
        frmNewPL &dialog = openNewMember(forms, sim, nullptr, QStringLiteral("Mixer"), usage, hooks);
        QApplication::processEvents();
        QTest::keyClicks(dialog.txtName, QString::fromLatin1(name));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QApplication::processEvents();
    }
    void typeDescription(const char *text)
    {
        window->txtDescrAOI->setFocus();
        // Text goes in at the end because the checks use endsWith: "x" and later "y" leave "xy".
        window->txtDescrAOI->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->txtDescrAOI, QString::fromLatin1(text));
    }
    void expectQuestion(MsgAnswer answer)
    {
        dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                          answer);
    }
    QStringList shownLocalTags() { return gridNames(*window->MSFlexGrid2, ltcol::Name); }
    QStringList shownParameters() { return gridNames(*window->MSFlexGrid1, parcol::Name); }

    // Members are destroyed in reverse order, so the form registry goes before the simulator and
    // the scripted dialogs.
    ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    frmAOID *window = nullptr;
};

TEST_F(NewMemberOverDefinition, TheWindowShowsTheNewMember)
{
    // Nothing pending: no question, the grids are filled again.
    open();
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    ASSERT_FALSE(shownLocalTags().contains("Beta"));
    createMember(kNewLocalTagUsage, "Beta");
    EXPECT_TRUE(storedLocalTags(sim.Types, "Mixer").contains("Beta"));
    EXPECT_TRUE(shownLocalTags().contains("Beta"));
    createMember(kNewParameterUsage, "Rate");
    EXPECT_TRUE(shownParameters().contains("Rate"));
    // Both reloads leave the Local Tags tab selected, even the one after a parameter was created.
    EXPECT_EQ(window->TabStrip2->selectedIndex(), 3);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(NewMemberOverDefinition, UnappliedEditsAreAskedAboutAndTheMemberKept)
{
    // Yes stores the "x" and reloads, No drops it and reloads, Cancel keeps it pending over the
    // old grid.
    struct Case {
        const char *label;
        MsgAnswer answer;
        bool descriptionApplied; // after the answer
        bool reloaded;
    };
    const std::vector<Case> cases{
        {"Yes", MsgAnswer::Yes, true, true},
        {"No", MsgAnswer::No, false, true},
        {"Cancel", MsgAnswer::Cancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        open();
        typeDescription("x");
        // Without a pending edit no question would appear, and the three answers could not be told
        // apart.
        ASSERT_TRUE(window->session().pending());
        expectQuestion(c.answer);
        createMember(kNewLocalTagUsage, "Beta");
        dialogs.verifyAllShown();
        EXPECT_EQ(sim.Types.AOIDefns[kMixer][defnfield::Description].endsWith(u'x'), c.descriptionApplied);
        // Yes stores the window's edits and keeps the member created meanwhile.
        EXPECT_TRUE(storedLocalTags(sim.Types, "Mixer").contains("Beta"));
        // After Cancel, Beta is in the tables but not in the grid.
        EXPECT_EQ(shownLocalTags().contains("Beta"), c.reloaded);
        EXPECT_EQ(window->session().pending(), !c.reloaded);
        EXPECT_EQ(window->windowTitle().endsWith(u'*'), !c.reloaded);
        if (!c.reloaded) {
            // The kept edits applied later keep the new member too.
            QTest::mouseClick(window->cmdApply, Qt::LeftButton);
            EXPECT_TRUE(sim.Types.AOIDefns[kMixer][defnfield::Description].endsWith(u'x'));
            EXPECT_TRUE(storedLocalTags(sim.Types, "Mixer").contains("Beta"));
            EXPECT_TRUE(shownLocalTags().contains("Beta"));
        }
        (void)forms.unload(QStringLiteral("frmAOID"));
        // The window pointer is stale from here until the next open() assigns it.
        forms.deleteUnloaded();
    }
}

TEST_F(NewMemberOverDefinition, ANewParameterSurvivesApplyingKeptEdits)
{
    open();
    typeDescription("x");
    expectQuestion(MsgAnswer::Cancel);
    createMember(kNewParameterUsage, "Rate");
    dialogs.verifyAllShown();
    // Sets up the case under test: Rate is stored while the grid that Apply works from lacks it.
    ASSERT_FALSE(shownParameters().contains("Rate"));
    // Apply twice: the parameter the grid does not show stays stored.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The first Apply leaves nothing pending, so the second round needs an edit of its own.
        if (i == 1)
            typeDescription("y");
        QTest::mouseClick(window->cmdApply, Qt::LeftButton);
        EXPECT_FALSE(window->session().pending());
        EXPECT_TRUE(storedParameters(sim.Types, "Mixer").contains("Rate"));
    }
    EXPECT_TRUE(sim.Types.AOIDefns[kMixer][defnfield::Description].endsWith(u"xy"));
}

} // namespace
