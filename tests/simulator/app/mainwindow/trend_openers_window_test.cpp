// The trend window as the main window's commands open it: the organizer's
// trend Open, and the ladder's Trend over an operand, which names the tag's
// own scope.

#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/program/features.h"

#include "simulator/editing/editor/laddercommands.h"
#include "simulator/app/mainwindow/ladderhooks.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QFile>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Gives the tests a main window with its features registered, an in-memory tag database and a
// loaded project of one routine with one rung. The trend tests then work through the window's
// organizer and ladder hooks rather than building a trend window themselves.
class TrendOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trend windows are a feature the program registers.
        registerFeatures(window);
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ResetTagTables(sim.Tags);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        laddertest::ProgBuilder b(sim);
        b.program(QStringLiteral("MainProgram")).routine(QStringLiteral("MainRoutine"));
        b.rung(QStringLiteral("XIC(Level);"));
        b.load();
        sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
        window.enableProjectCommands();
    }
    // The name is bound once and used twice, for Tagname and Name0, while the scope goes to
    // ProgName0. The assertion returns from this helper only: after a failed insert the calling
    // test still runs on, with the failure recorded.
    void addTag(const QString &name, const QString &scope)
    {
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) "
                                             "VALUES (?1, ?1, ?2, 'REAL')"),
                              {name, scope})
                        .ok);
    }

    // The order of these members matters. The window is built on the simulator and the ladder
    // hooks on both, so the simulator comes first; destruction runs backwards, and the scripted
    // dialogs outlive the window that may raise them.
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    LadderWindowHooks ladderHooks{sim, window.ladderView(), window};
};

TEST_F(TrendOpeners, OrganizerOpenShowsTheTrend)
{
    // The trend needs its record, its list entry and a pen before it can be opened; the pen's tag
    // is the text looked for in the first tag box below.
    TrendTables t(sim);
    t.appendRecord(QStringLiteral("Line"));
    (void)t.AddToList(QStringLiteral("Plant\\Level"), QStringLiteral("Line"));
    (void)t.AddPenToTrendData(QStringLiteral("Plant\\Level"), QStringLiteral("Line"));
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::OpenTrend));
    OrgRequest open;
    open.cmd = OrgCommand::OpenTrend;
    open.name = QStringLiteral("Line");
    window.organizerHooks().show(open);
    // The form is looked up by its registered name, and the cast yields null both when nothing was
    // opened and when the form is of another class, so the assertion below covers both.
    auto *trend = qobject_cast<frmTrend *>(window.forms().find(QStringLiteral("frmTrend")));
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->isVisible());
    EXPECT_EQ(trend->windowTitle(), "Trend - Line");
    EXPECT_EQ(trend->txtTag[0]->text(), "Plant\\Level");
}

TEST_F(TrendOpeners, ExportThenImportOpensTheImportedTrendAndRefillsTheTree)
{
    testsupport::TempFolder dir;
    TrendTables t(sim);
    t.appendRecord(QStringLiteral("Line"));
    (void)t.AddToList(QStringLiteral("Plant\\Level"), QStringLiteral("Line"));
    (void)t.AddPenToTrendData(QStringLiteral("Plant\\Level"), QStringLiteral("Line"));
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ExportTrend));
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::ImportTrend));
    const QString file = dir.path() + QStringLiteral("/Line.V5X");
    // The answer has to be queued before the command runs, since the save dialog is raised inside
    // show().
    dialogs.expectSaveFile(file);
    OrgRequest exportTrend;
    exportTrend.cmd = OrgCommand::ExportTrend;
    exportTrend.name = QStringLiteral("Line");
    window.organizerHooks().show(exportTrend);
    ASSERT_TRUE(QFile::exists(file));

    // The same file again: the trend comes in as Line1, told, and opens.
    dialogs.expectOpenFile(file);
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("kept as 'Line1'"));
    OrgRequest importTrend;
    importTrend.cmd = OrgCommand::ImportTrend;
    window.organizerHooks().show(importTrend);
    // Catches an import that succeeds without telling the user about the new name, which the
    // checks on the window alone would not notice.
    dialogs.verifyAllShown();
    auto *trend = qobject_cast<frmTrend *>(window.forms().find(QStringLiteral("frmTrend")));
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->isVisible());
    EXPECT_EQ(trend->windowTitle(), "Trend - Line1");
    EXPECT_EQ(trend->txtTag[0]->text(), "Plant\\Level");
    EXPECT_TRUE(sim.FileChgd);
    const QString dirPath = QCoreApplication::applicationDirPath();
    // The two pictures go beside the test program for looking at. Only the saving is checked, not
    // what they show.
    EXPECT_TRUE(trend->grab().save(dirPath + QStringLiteral("/trend-imported.png")));
    EXPECT_TRUE(window.grab().save(dirPath + QStringLiteral("/main-after-trend-import.png")));
}

TEST_F(TrendOpeners, LadderTrendNamesTheOperandsOwnScope)
{
    EXPECT_FALSE(ladderHooks.available(editor::LadderCommand::Trend)) << "nothing to open it with";
    QStringList opened;
    ladderHooks.openQuickTrend = [&](const QString &tag, const QString &scope) { opened << tag + u' ' + scope; };
    EXPECT_TRUE(ladderHooks.available(editor::LadderCommand::Trend));
    addTag(QStringLiteral("Level"), QStringLiteral("MainProgram"));
    addTag(QStringLiteral("Flow"), kControllerScope);
    // The brackets are taken off and the scope comes from the tag's row. "Flow.PV" has no row of
    // its own: the scope found is that of "Flow", while the member stays in the name handed on.
    // "Plain" has neither brackets nor a row and opens nothing, so two entries are expected from
    // three calls.
    ladderHooks.trend(QStringLiteral("<Level>"));
    ladderHooks.trend(QStringLiteral("<Flow.PV>"));
    ladderHooks.trend(QStringLiteral("Plain"));
    EXPECT_EQ(opened, (QStringList{"Level MainProgram", "Flow.PV CONTRFLAGX45BZ"}));
}

// A project opened or made closes every secondary window, the trends of the
// project already gone: a quick trend not saved closes with the others and
// nothing asks to save it. Closed by itself, it still asks.
TEST_F(TrendOpeners, ClosingEveryWindowLetsAnUnsavedQuickTrendGoWithoutAsking)
{
    addTag(QStringLiteral("Level"), kControllerScope);
    frmTrend &quick = openQuickTrend(window.forms(), sim, &window, QStringLiteral("Level"), kControllerScope);
    // An unsaved quick trend carries its tag in angle brackets as its name, which confirms that
    // the window closed next is of the kind that would ask.
    ASSERT_EQ(quick.TrendName, "<Level>");
    ASSERT_TRUE(quick.isVisible());
    window.UnloadAllForms();
    // Qt destroys an object marked with deleteLater when its DeferredDelete event is delivered. No
    // event loop runs here, so those events are sent by hand before the registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.forms().isLoaded(QStringLiteral("frmTrend")));
    dialogs.verifyAllShown();

    frmTrend &again = openQuickTrend(window.forms(), sim, &window, QStringLiteral("Level"), kControllerScope);
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Would you like to save the Trend?"),
                      platform::MsgAnswer::No);
    // Unloading this one form takes the path that asks, and the answer No lets the close go
    // through, so unload reports true.
    EXPECT_TRUE(window.forms().unload(again));
    EXPECT_FALSE(window.forms().isLoaded(QStringLiteral("frmTrend")));
    dialogs.verifyAllShown();
}

// A window the program did not register: its items show disabled, and a
// tag row's or the ladder's quick trend says why nothing opens.
TEST(TrendOpenersUnregistered, ItemsShowDisabledAndAQuickTrendSaysNothingOpensIt)
{
    // Built without the fixture, because its SetUp would already have registered the features.
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    for (OrgCommand cmd : {OrgCommand::OpenTrend, OrgCommand::NewTrend, OrgCommand::TrendProps})
        EXPECT_FALSE(window.organizerHooks().available(cmd)) << int(cmd);
    window.showQuickTrend(QStringLiteral("Level"), QStringLiteral("MainProgram"));
    EXPECT_EQ(window.forms().find(QStringLiteral("frmTrend")), nullptr);
    EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(window.mainStatusBar().simpleText(), "No window of this program opens a quick trend.");

    // Registering after the window was built still takes effect: the same three commands that were
    // refused above are now available, and no feature was turned down.
    registerFeatures(window);
    for (OrgCommand cmd : {OrgCommand::OpenTrend, OrgCommand::NewTrend, OrgCommand::TrendProps})
        EXPECT_TRUE(window.organizerHooks().available(cmd)) << int(cmd);
    EXPECT_TRUE(window.features().refusals().isEmpty());
}

} // namespace
} // namespace varnholt
