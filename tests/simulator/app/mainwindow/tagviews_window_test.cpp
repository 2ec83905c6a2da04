// The main window with both tag views docked as the program docks them: the
// student's place (top row, current tag) kept when switching between Monitor
// Tags and Edit Tags either way, the scope drop-down closed by an organizer
// click, the small buttons that open their dialogs, and Edit > Collapse All.

#include "simulator/app/mainwindow/maintagviews.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/tagviewswitch.h"
#include "simulator/editing/windows/edittags/etwiring.h"
#include "simulator/editing/windows/monitortags/monitorwiring.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/forceindicator.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/mainmenus.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/editing/windows/crossrefwindow/frmcross.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/tags/views/tagtree.h"
#include "simulator/tags/values/forces.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/editing/windows/monitortags/liverefresh.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/tabstrip.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/organizer/routinedialogs.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/sourcefile.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace varnholt {
namespace {

// A project whose controller and MainProgram hold that many DINT tags
// (C00.., P00..), so each grid holds one row per tag under its heading.
QByteArray projectXml(int controllerTags, int programTags)
{
    auto tags = [](char prefix, int count) {
        QByteArray out;
        for (int i = 0; i < count; ++i) {
            const QByteArray name = prefix + QByteArray::number(i).rightJustified(2, '0');
            out += "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Decimal\">"
                   "<Data Format=\"Decorated\"><DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"" +
                   QByteArray::number(i) + "\"/></Data></Tag>\n";
        }
        return out;
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Rows\" "
           "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\n"
           "<Controller Use=\"Target\" Name=\"Rows\" ProcessorType=\"5120-L63\">\n<Tags>\n" +
           tags('C', controllerTags) +
           "</Tags>\n<Programs>\n"
           "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" Disabled=\"false\">\n"
           "<Tags>\n" +
           tags('P', programTags) +
           "</Tags>\n<Routines>\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\n<RLLContent>\n"
           "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\n"
           "</RLLContent>\n</Routine>\n</Routines>\n</Program>\n</Programs>\n"
           "<Tasks>\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\n"
           "<ScheduledPrograms>\n<ScheduledProgram Name=\"MainProgram\"/>\n</ScheduledPrograms>\n</Task>\n</Tasks>\n"
           "</Controller>\n</REZuzer5000Content>\n";
}

constexpr int kControllerTags = 60;

// The window as the program builds it, with the Edit Tags view docked once
// the tag database is open, and a project of generated tags opened.
class TagViewsRig {
public:
    // project: the file opened, when not the generated one.
    explicit TagViewsRig(int programTags = 3, const QByteArray &project = {})
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ok = !runStartUp(sim, lifecycle, window, options).fatal;
        et = std::make_unique<EditTagsWindow>(sim);
        etPane = std::make_unique<EditTagsPane>(*et);
        window.setEditTagsView(etPane.get());
        window.fv().setEditTagsGrid(et->tagGrid);
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Rows.V5X"),
                                             project.isEmpty() ? projectXml(kControllerTags, programTags)
                                                               : project));
        lifecycle.openFromDialog();
        QApplication::processEvents();
    }
    ~TagViewsRig()
    {
        if (menus) {
            window.fv().setMenuWindows(nullptr);
            et->setMenuWindows(nullptr);
        }
        window.setEditTagsView(nullptr);
    }
    // The windows the row menus open (the cross reference, Go To ...), as
    // the program wires them.
    struct RowMenus {
        explicit RowMenus(TagViewsRig &rig)
            : tagSwitch(rig.window)
            , monitor(rig.sim, rig.window.fv(),
                      [&window = rig.window](bool on) { window.editCommands().setToggleBitEnabled(on); })
            , et(rig.sim, &tagSwitch)
        {
            monitor.setTagViewSwitch(&tagSwitch);
            rig.window.fv().setMenuWindows(&monitor);
            rig.et->setMenuWindows(&et);
        }
        WorkAreaTagSwitch tagSwitch;
        MonitorMenuWindows monitor;
        EditTagsMenuWindows et;
    };
    void wireRowMenus() { menus = std::make_unique<RowMenus>(*this); }

    // The organizer's Monitor Tags / Edit Tags on a scope.
    void showScope(const QString &scope, bool edit)
    {
        sim.ProgTagsVisible = scope;
        sim.COTree.TagScopeText = scope == kControllerScope ? sim.ProjectName : scope;
        if (edit)
            window.organizerHooks().editTagsClick();
        else
            window.organizerHooks().monitorClick();
        QApplication::processEvents();
    }
    // The tab strip clicked (0 Monitor Tags, 1 Edit Tags; the strip counts from 1).
    void tab(int index)
    {
        EXPECT_TRUE(window.tagTabs().select(index + 1));
        QApplication::processEvents();
    }
    platform::FlexGrid &fvGrid() { return *window.fv().monitorGrid; }
    platform::FlexGrid &etGrid() { return *et->tagGrid; }
    // The grid scrolled and a row made current, as the student leaves it.
    static void place(platform::FlexGrid &grid, int top, int row)
    {
        grid.setTopRow(top);
        grid.setRow(row);
        grid.setCol(1);
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
    std::unique_ptr<EditTagsWindow> et;
    std::unique_ptr<EditTagsPane> etPane;
    std::unique_ptr<RowMenus> menus;
    bool ok = false;
};

// A tag of a number type that its file gives no value holds its type's
// default: Monitor Tags shows 0 in the tag's style (its type's default
// radix when the file names none), never the "{...}" of a structure.
TEST(TagViewsWindow, ATagWithoutDataShowsItsDefaultValueInItsStyle)
{
    const QByteArray project =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Bare\" "
        "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\n"
        "<Controller Use=\"Target\" Name=\"Bare\" ProcessorType=\"5120-L63\">\n<Tags>\n"
        "<Tag Name=\"NoData\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Decimal\"/>\n"
        "<Tag Name=\"NoRadix\" TagType=\"Base\" DataType=\"DINT\"/>\n"
        "<Tag Name=\"HexData\" TagType=\"Base\" DataType=\"INT\" Radix=\"Hex\"/>\n"
        "<Tag Name=\"Level\" TagType=\"Base\" DataType=\"REAL\"/>\n"
        "<Tag Name=\"Run\" TagType=\"Base\" DataType=\"BOOL\"/>\n"
        "</Tags>\n<Programs>\n"
        "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" Disabled=\"false\">\n"
        "<Tags/>\n<Routines>\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\n<RLLContent>\n"
        "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\n"
        "</RLLContent>\n</Routine>\n</Routines>\n</Program>\n</Programs>\n"
        "<Tasks>\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\n"
        "<ScheduledPrograms>\n<ScheduledProgram Name=\"MainProgram\"/>\n</ScheduledPrograms>\n</Task>\n</Tasks>\n"
        "</Controller>\n</REZuzer5000Content>\n";
    TagViewsRig rig(0, project);
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    const struct {
        const char *tag, *value, *style;
    } cases[] = {
        {"NoData", "0", "Decimal"}, {"NoRadix", "0", "Decimal"}, {"HexData", "16#0000", "Hex"},
        {"Level", "0.0", "Float"},  {"Run", "0", "Decimal"},
    };
    platform::FlexGrid &grid = rig.fvGrid();
    for (const auto &c : cases) {
        int row = 0;
        for (int r = 1; r < grid.Rows() && !row; ++r)
            if (grid.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(c.tag))
                row = r;
        ASSERT_GT(row, 0) << c.tag;
        EXPECT_EQ(grid.TextMatrix(row, fvcol::Value).toStdString(), c.value) << c.tag;
        EXPECT_EQ(grid.TextMatrix(row, fvcol::Style).toStdString(), c.style) << c.tag;
    }
}

// An alias of a structure and of an array of structures has no value of its
// own: Monitor Tags shows "{...}" without a style for it and for its target,
// and after a save the project reopens as it was (the save's radix for such
// an alias is no style of its own, and it writes none for the aliases of
// the structures).
TEST(TagViewsWindow, AnAliasOfAStructureOrArrayReopensAsItWas)
{
    const QByteArray project =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Rows\" "
        "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\n"
        "<Controller Use=\"Target\" Name=\"Rows\" ProcessorType=\"5120-L63\">\n<Tags>\n"
        "<Tag Name=\"R1\" TagType=\"Base\" DataType=\"CONTROL\"/>\n"
        "<Tag Name=\"RA\" TagType=\"Base\" DataType=\"CONTROL\" Dimensions=\"3\"/>\n"
        "<Tag Name=\"CA\" TagType=\"Alias\" AliasFor=\"R1\"/>\n"
        "<Tag Name=\"CAA\" TagType=\"Alias\" AliasFor=\"RA\"/>\n"
        "<Tag Name=\"Cnt\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Hex\"/>\n"
        "<Tag Name=\"CntA\" TagType=\"Alias\" Radix=\"Binary\" AliasFor=\"Cnt\"/>\n"
        "</Tags>\n<Programs>\n"
        "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" Disabled=\"false\">\n"
        "<Tags/>\n<Routines>\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\n<RLLContent>\n"
        "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\n"
        "</RLLContent>\n</Routine>\n</Routines>\n</Program>\n</Programs>\n"
        "<Tasks>\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\n"
        "<ScheduledPrograms>\n<ScheduledProgram Name=\"MainProgram\"/>\n</ScheduledPrograms>\n</Task>\n</Tasks>\n"
        "</Controller>\n</REZuzer5000Content>\n";
    TagViewsRig rig(0, project);
    ASSERT_TRUE(rig.ok);
    const struct {
        const char *tag, *value, *style;
    } cases[] = {
        {"R1", "{...}", ""}, {"RA", "{...}", ""}, {"CA", "{...}", ""}, {"CAA", "{...}", ""},
        // An alias of a number keeps a radix of its own.
        {"Cnt", "16#0000_0000", "Hex"}, {"CntA", "2#0000_0000_0000_0000_0000_0000_0000_0000", "Binary"},
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        rig.showScope(kControllerScope, false);
        platform::FlexGrid &grid = rig.fvGrid();
        for (const auto &c : cases) {
            int row = 0;
            for (int r = 1; r < grid.Rows() && !row; ++r)
                if (grid.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(c.tag))
                    row = r;
            ASSERT_GT(row, 0) << c.tag;
            EXPECT_EQ(grid.TextMatrix(row, fvcol::Value).toStdString(), c.value) << c.tag;
            EXPECT_EQ(grid.TextMatrix(row, fvcol::Style).toStdString(), c.style) << c.tag;
            grid.setRow(row);
            grid.setCol(fvcol::Value);
            EXPECT_EQ(grid.CellBackColor() == kCellGrey, QLatin1String(c.value) == u"{...}") << c.tag << " editable";
        }
    };
    check("as read");
    rig.sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(rig.lifecycle.SaveProjectAs());
    const QString path = rig.tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Rows.V5X"));
    // The aliases of the structures are saved without a Radix, as they were read.
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    for (const char *tag : {"<Tag Name=\"CA\" TagType=\"Alias\" AliasFor=\"R1\"/>",
                            "<Tag Name=\"CAA\" TagType=\"Alias\" AliasFor=\"RA\"/>",
                            "<Tag Name=\"CntA\" TagType=\"Alias\" Radix=\"Binary\" AliasFor=\"Cnt\"/>"})
        EXPECT_TRUE(text.contains(QLatin1String(tag))) << tag << " in\n" << text.toStdString();
    rig.dialogs.expectOpenFile(path);
    rig.lifecycle.openFromDialog();
    QApplication::processEvents();
    check("reopened after a save");
}

// An alias of a whole array, of a TIMER and of an element hold one value
// with their targets: Monitor Tags shows the target's values on the alias's
// rows, and a value typed on either row, Offline or while scanning, shows on
// both, is what the tag database holds and what the save writes.
TEST(TagViewsWindow, AnAliasOfAnArrayOrStructureSharesItsTargetsValues)
{
    QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/projects/tags.V5X")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray project = file.readAll();
    const QByteArray after = "<Tag Name=\"RunAlias\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"Run\"/>\n";
    ASSERT_TRUE(project.contains(after));
    project.replace(after, after + "<Tag Name=\"BufA\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"Buf\"/>\n"
                                   "<Tag Name=\"B1\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"Buf[1]\"/>\n"
                                   "<Tag Name=\"TA\" TagType=\"Alias\" AliasFor=\"T1\"/>\n"
                                   "<Tag Name=\"TmrsA\" TagType=\"Alias\" AliasFor=\"Tmrs\"/>\n"
                                   "<Tag Name=\"T2A\" TagType=\"Alias\" AliasFor=\"Tmrs[1]\"/>\n");
    TagViewsRig rig(0, project);
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    MonitorTagsView &fv = rig.window.fv();
    platform::FlexGrid &grid = rig.fvGrid();
    for (const char *tag : {"Buf", "BufA", "T1", "TA", "TmrsA", "TmrsA[1]", "T2A"})
        ASSERT_EQ(ToggleTagRow(rig.sim.conn, kControllerScope, QLatin1String(tag)).outcome, ToggleOutcome::Expanded)
            << tag;
    fv.refresh();
    const auto rowOf = [&](const char *tag) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(tag))
                return r;
        return -1;
    };
    const auto shown = [&](const char *tag) { return grid.TextMatrix(rowOf(tag), fvcol::Value).trimmed().toStdString(); };
    const auto stored = [&](int level, const char *path) {
        const TagTable &t = tagTable(level);
        const auto rows = rig.sim.conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ? AND %4 = ?")
                                                 .arg(t.column(u"Value"), t.table, t.pathColumn, t.column(u"ProgName")),
                                             {QLatin1String(path), kControllerScope});
        return rows.empty() ? std::string("<no row>") : rows.rows[0][u"v"].toStdString();
    };
    const auto type = [&](const char *tag, const char *entry) {
        const int row = rowOf(tag);
        ASSERT_GT(row, 0) << tag;
        grid.setTopRow(row); // the row on view, wherever the last entry left the grid
        QApplication::processEvents();
        const QPoint at(platform::FlexGrid::toPixels(grid.ColPos(fvcol::Value)) + 30,
                        platform::FlexGrid::toPixels(grid.RowPos(row)) + 6);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(fv.txtValue->isVisible()) << tag;
        fv.txtValue->selectAll();
        QTest::keyClicks(fv.txtValue, QLatin1String(entry));
        QTest::keyClick(fv.txtValue, Qt::Key_Return);
        QApplication::processEvents();
        rig.dialogs.verifyAllShown();
    };

    // As read: the alias rows show their targets' values.
    for (const auto &[alias, value] : std::vector<std::pair<const char *, const char *>>{
             {"BufA[0]", "7"}, {"BufA[1]", "16"}, {"BufA[2]", "-3"}, {"B1", "16"}, {"TA.PRE", "10"}, {"TA.ACC", "3"},
             {"TmrsA[1].PRE", "200"}, {"TmrsA[1].ACC", "50"}, {"TmrsA[1].EN", "1"},
             {"T2A.PRE", "200"}, {"T2A.ACC", "50"}, {"T2A.TT", "1"}})
        EXPECT_EQ(shown(alias), value) << alias;

    // Offline, typed on the alias's element, on the target's element and on
    // the alias's member.
    type("BufA[1]", "55");
    EXPECT_EQ(shown("BufA[1]"), "55");
    EXPECT_EQ(shown("Buf[1]"), "55");
    EXPECT_EQ(shown("B1"), "55");
    EXPECT_EQ(stored(1, "Buf[1]"), "55");
    EXPECT_EQ(stored(2, "Buf[1].0"), "1");
    EXPECT_EQ(stored(2, "BufA[1].1"), "1");
    type("Buf[2]", "99");
    EXPECT_EQ(shown("BufA[2]"), "99");
    EXPECT_EQ(stored(1, "BufA[2]"), "99");
    type("TA.PRE", "250");
    EXPECT_EQ(shown("T1.PRE"), "250");
    EXPECT_EQ(shown("TA.PRE"), "250");

    // While scanning: the value goes to the target, and both rows show it.
    rig.controller.online = true;
    rig.sim.ScanningIsOn = true;
    type("BufA[0]", "12");
    UpdatefvValue(rig.sim, grid);
    EXPECT_EQ(shown("BufA[0]"), "12");
    grid.setTopRow(rowOf("Buf")); // the live refresh reads the rows on view
    UpdatefvValue(rig.sim, grid);
    EXPECT_EQ(shown("Buf[0]"), "12");
    ASSERT_TRUE(SaveValuesToDB(rig.sim).ok);
    EXPECT_EQ(stored(1, "Buf[0]"), "12");
    EXPECT_EQ(stored(1, "BufA[0]"), "12");
    rig.sim.ScanningIsOn = false;
    rig.controller.online = false;

    // The save writes the target's values the alias rows showed.
    FileCommands commands(rig.sim, rig.lifecycle, rig.controller, rig.window);
    rig.window.attach(commands);
    ASSERT_TRUE(commands.Save());
    QFile saved(rig.tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Rows.V5X")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray xml = saved.readAll();
    const qsizetype bufAt = xml.indexOf("<Tag Name=\"Buf\"");
    ASSERT_GE(bufAt, 0);
    const QByteArray buf = xml.mid(bufAt, xml.indexOf("</Tag>", bufAt) - bufAt);
    for (const char *element : {"Index=\"[0]\" Value=\"12\"", "Index=\"[1]\" Value=\"55\"", "Index=\"[2]\" Value=\"99\""})
        EXPECT_TRUE(buf.contains(element)) << element << " in " << buf.toStdString();
}

// On one scope the Edit Tags grid holds the Monitor Tags rows plus its
// new-tag row: each tab keeps the rows on view and the tag the student was on.
TEST(TagViewsWindow, TabsKeepTheTopRowAndTheTagBothWays)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    const int rows = rig.fvGrid().Rows();
    ASSERT_GT(rows, kControllerTags);
    TagViewsRig::place(rig.fvGrid(), 20, 25);
    ASSERT_EQ(rig.fvGrid().TopRow(), 20);
    const QString monitorTag = rig.fvGrid().TextMatrix(25, 1).trimmed();

    rig.tab(1);
    ASSERT_TRUE(rig.window.ETVisible);
    EXPECT_TRUE(rig.et->isVisible());
    EXPECT_FALSE(rig.window.fv().isVisible());
    EXPECT_EQ(rig.etGrid().Rows(), rows + 1);
    EXPECT_EQ(rig.etGrid().TopRow(), 20);
    // The Edit Tags grid indents its names; the tag is the same.
    EXPECT_EQ(rig.etPane->currentTag().trimmed(), monitorTag);
    EXPECT_EQ(rig.etGrid().Row(), 25);
    EXPECT_EQ(rig.etGrid().Col(), 1);
    EXPECT_FALSE(rig.et->txtName->isVisible()) << "no editor opened by the switch";

    TagViewsRig::place(rig.etGrid(), 30, 35);
    const QString editTag = rig.etPane->currentTag().trimmed();
    rig.tab(0);
    ASSERT_TRUE(rig.window.FVVisible);
    EXPECT_TRUE(rig.window.fv().isVisible());
    EXPECT_FALSE(rig.et->isVisible());
    EXPECT_EQ(rig.fvGrid().TopRow(), 30);
    EXPECT_EQ(rig.fvGrid().TextMatrix(rig.fvGrid().Row(), 1).trimmed(), editTag);
    EXPECT_FALSE(rig.window.fv().txtValue->isVisible()) << "no editor opened by the switch";
}

// Logic > Monitor Tags after a row of Edit Tags was clicked, the Monitor
// Tags grid last at its top: the rows in view are those Edit Tags showed,
// though the click's editor, closed by the switch, refills its grid.
TEST(TagViewsWindow, LogicMonitorTagsKeepsTheRowsOfAClickedEditTagsGrid)
{
    // The Logic menu shows the program's tags: enough of them to scroll.
    TagViewsRig rig(60);
    ASSERT_TRUE(rig.ok);
    rig.showScope(QStringLiteral("MainProgram"), false);
    ASSERT_EQ(rig.fvGrid().TopRow(), 1);
    rig.window.mainMenus().item(QStringLiteral("mnu_Logic"), menuitem::LogicEditTags)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(rig.window.ETVisible);
    platform::FlexGrid &et = rig.etGrid();
    et.setTopRow(4);
    const int row = 20;
    const QPoint at(platform::FlexGrid::toPixels(et.ColPos(1)) + 30, platform::FlexGrid::toPixels(et.RowPos(row)) + 6);
    QTest::mouseClick(et.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_EQ(et.Row(), row);
    ASSERT_EQ(et.TopRow(), 4);
    const QString tag = et.TextMatrix(row, 1).trimmed();

    rig.window.mainMenus().item(QStringLiteral("mnu_Logic"), menuitem::LogicMonitorTags)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(rig.window.FVVisible);
    EXPECT_EQ(rig.fvGrid().TopRow(), 4);
    EXPECT_EQ(rig.fvGrid().TextMatrix(rig.fvGrid().Row(), 1).trimmed(), tag);
}

// Switching after a scope change: the view left still lists the old scope,
// and its top row is carried only when the new grid holds exactly one row
// more (Edit Tags) or fewer (Monitor Tags) than it.
TEST(TagViewsWindow, TopRowCarriedOnlyWhenTheCountsDifferByOne)
{
    // The controller scope lists the generated tags and those of the I/O
    // modules: its Monitor Tags rows, as the program's tag counts are set from.
    int controllerRows = 0;
    {
        TagViewsRig probe;
        ASSERT_TRUE(probe.ok);
        probe.showScope(kControllerScope, false);
        controllerRows = probe.fvGrid().Rows();
        ASSERT_GT(controllerRows, kControllerTags);
    }
    // The program's Edit Tags grid holds its tags, a heading and the new-tag row.
    const struct {
        int apart; // Edit Tags rows (program) less Monitor Tags rows (controller)
        bool carried;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.apart);
        const int programTags = controllerRows + c.apart - 2;
        {
            // Edit Tags following Monitor Tags.
            TagViewsRig rig(programTags);
            ASSERT_TRUE(rig.ok);
            rig.showScope(kControllerScope, false);
            TagViewsRig::place(rig.fvGrid(), 20, 22);
            rig.showScope(QStringLiteral("MainProgram"), true);
            ASSERT_TRUE(rig.window.ETVisible);
            EXPECT_EQ(rig.etGrid().Rows(), programTags + 2);
            EXPECT_EQ(rig.fvGrid().Rows(), controllerRows) << "the view left keeps its scope";
            EXPECT_EQ(rig.etGrid().TopRow(), c.carried ? 20 : 1);
        }
        {
            // Monitor Tags following Edit Tags, the ladder shown between.
            TagViewsRig rig(programTags);
            ASSERT_TRUE(rig.ok);
            rig.showScope(QStringLiteral("MainProgram"), true);
            TagViewsRig::place(rig.etGrid(), 20, 22);
            rig.window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
            QApplication::processEvents();
            ASSERT_FALSE(rig.window.ETVisible);
            rig.showScope(kControllerScope, false);
            ASSERT_TRUE(rig.window.FVVisible);
            EXPECT_EQ(rig.fvGrid().Rows(), controllerRows);
            EXPECT_EQ(rig.etGrid().Rows(), programTags + 2) << "the view left keeps its scope";
            EXPECT_EQ(rig.fvGrid().TopRow(), c.carried ? 20 : 1);
        }
    }
}

// The ladder operand's Monitor shows its tag where it is, whatever the Edit
// Tags view showed.
TEST(TagViewsWindow, MonitorFromALadderOperandCarriesNoTopRow)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, true);
    TagViewsRig::place(rig.etGrid(), 20, 22);
    rig.window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    rig.window.monitorFromLadder(QStringLiteral("C03"));
    QApplication::processEvents();
    ASSERT_TRUE(rig.window.FVVisible);
    EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
    EXPECT_EQ(rig.fvGrid().TopRow(), 1);
    EXPECT_EQ(rig.fvGrid().TextMatrix(rig.fvGrid().Row(), 1).trimmed(), u"C03");
    EXPECT_FALSE(rig.window.workArea().MonitorFromLadder);
}

// In the Go To dialog on the screen: the entry of that text clicked, then
// the Go To button.
void goToEntry(QWidget &dialog, const QString &entry)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem *> items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    testsupport::OnScreenModals::click(*list->viewport(), list->visualItemRect(items[0]).center());
    ASSERT_EQ(list->currentItem(), items[0]);
    testsupport::OnScreenModals::click(*dialog.findChild<QPushButton *>(QStringLiteral("cmdGoTo")));
}

// Go To's Properties over the ladder shows the routine's properties with its
// name box disabled: the name is not changed from there. The organizer's
// Properties, in the same dialog still open, takes a new name again.
TEST(TagViewsWindow, GoToPropertiesShowsTheRoutineWithItsNameFixed)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    testsupport::OnScreenModals screen;
    screen.when(QStringLiteral("frmGoTo"), [](QWidget &dialog) { goToEntry(dialog, QStringLiteral("Properties")); });
    rig.window.crossRef().showGoTo(editor::goToRequest(editor::GoToForm::Routine,
                                                       rig.sim.Routines.Organizer.LatestRout, 0, {}, {}));
    QApplication::processEvents();
    const auto shownProperties = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmRoutPr" && w->isVisible())
                return qobject_cast<frmRoutPr *>(w);
        return static_cast<frmRoutPr *>(nullptr);
    };
    frmRoutPr *props = shownProperties();
    ASSERT_NE(props, nullptr) << "no Routine Properties on the screen";
    EXPECT_EQ(props->windowTitle(), u"Routine Properties - MainRoutine");
    EXPECT_EQ(props->txtRoutPRName->text(), u"MainRoutine");
    EXPECT_FALSE(props->txtRoutPRName->isEnabled()) << "the name can be changed from Go To";
    EXPECT_EQ(props->lblInProg->text(), u"MainProgram");

    // Still open, the same dialog is filled again.
    OrgRequest fromOrganizer;
    fromOrganizer.cmd = OrgCommand::RoutineProps;
    fromOrganizer.name = QStringLiteral("MainRoutine");
    fromOrganizer.program = QStringLiteral("MainProgram");
    rig.window.organizerHooks().show(fromOrganizer);
    QApplication::processEvents();
    props = shownProperties();
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->txtRoutPRName->isEnabled()) << "the organizer's Properties renames the routine";
    props->close();
}

// A click on an organizer node closes the scope drop-down, as a click
// anywhere else does.
TEST(TagViewsWindow, AnOrganizerClickClosesTheScopeDropDown)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    rig.window.picScopeClick();
    QApplication::processEvents();
    ASSERT_NE(rig.window.scopeDropDown(), nullptr);
    const OrganizerTree &tree = rig.window.organizer().model();
    rig.window.organizerCommands().TreeView1_NodeClick(tree, tree.find(QStringLiteral("Controller Tags")));
    QApplication::processEvents();
    EXPECT_EQ(rig.window.scopeDropDown(), nullptr);
    EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
}

// The drop-down is a window of its own beside the main window, not a popup
// that holds the mouse: the one click on the tab strip that closes it also
// changes the tab, and a click elsewhere in the main window closes it and
// does its own work.
TEST(TagViewsWindow, TheClickThatClosesTheScopeDropDownAlsoActs)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    const auto open = [&rig]() -> ScopeDropDown * {
        QTest::mouseClick(&rig.window.picScope(), Qt::LeftButton);
        QApplication::processEvents();
        ScopeDropDown *sdlg = rig.window.scopeDropDown();
        if (sdlg == nullptr || !sdlg->isVisible())
            return nullptr;
        return sdlg;
    };
    ScopeDropDown *sdlg = open();
    ASSERT_NE(sdlg, nullptr);
    EXPECT_FALSE(sdlg->isModal());
    EXPECT_EQ(sdlg->parentWidget(), &rig.window) << "the drop-down stays above the main window";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the drop-down holds the mouse";

    auto *bar = rig.window.tagTabs().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(rig.window.scopeDropDown(), nullptr);
    EXPECT_EQ(rig.window.tagTabs().selectedIndex(), 2) << "the click went to closing the drop-down only";
    EXPECT_TRUE(rig.window.ETVisible);

    // Open again over Edit Tags; the Monitor Tags tab takes one click too.
    sdlg = open();
    ASSERT_NE(sdlg, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(rig.window.scopeDropDown(), nullptr);
    EXPECT_EQ(rig.window.tagTabs().selectedIndex(), 1);
    EXPECT_TRUE(rig.window.FVVisible);

    // A click on the scope box itself: the drop-down goes, the box takes it.
    sdlg = open();
    ASSERT_NE(sdlg, nullptr);
    QTest::mouseClick(&rig.window.txtScope(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rig.window.scopeDropDown(), nullptr);

    // Escape in its tree still closes it, the scope unchanged.
    sdlg = open();
    ASSERT_NE(sdlg, nullptr);
    QTest::keyClick(&sdlg->scopeTree(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(rig.window.scopeDropDown(), nullptr);
    EXPECT_EQ(rig.sim.ProgTagsVisible, kControllerScope);
}

// The language box and button on the toolbar, the path frame's picture:
// each opens its dialog modeless, owned by the main window, once.
TEST(TagViewsWindow, LanguageAndPathButtonsOpenTheirDialogs)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    EXPECT_EQ(rig.window.languageBox().currentText(), u"Select a Language...");
    EXPECT_TRUE(rig.window.cmdLang().isVisible());
    EXPECT_TRUE(rig.window.imgSELPath().isVisible());
    const struct {
        QToolButton *button;
        const char *form;
    } cases[] = {{&rig.window.cmdLang(), "frmLang"}, {&rig.window.imgSELPath(), "frmSelRe"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        EXPECT_FALSE(rig.window.forms().isLoaded(form));
        c.button->click();
        c.button->click();
        QApplication::processEvents();
        ASSERT_TRUE(rig.window.forms().isLoaded(form));
        QWidget *dialog = rig.window.forms().find(form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(rig.window.forms().owner(*dialog), &rig.window);
        EXPECT_EQ(rig.window.forms().loadedWindows().count(dialog), 1);
        rig.window.forms().unload(form);
    }
}

// The main window in Edit Tags mode with the scope drop-down open.
TEST(TagViewsWindow, EditTagsWithTheScopeDropDownPicture)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(QStringLiteral("MainProgram"), true);
    rig.window.picScopeClick();
    QApplication::processEvents();
    ScopeDropDown *sdlg = rig.window.scopeDropDown();
    ASSERT_NE(sdlg, nullptr);
    ASSERT_NE(sdlg->scopeTree().currentItem(), nullptr);
    EXPECT_EQ(sdlg->scopeTree().currentItem()->text(0), u"MainProgram");
    QImage shot = rig.window.grab().toImage();
    QPainter p(&shot);
    p.drawPixmap(rig.window.mapFromGlobal(sdlg->pos()), sdlg->grab());
    p.end();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-edittags-scope.png"));
    EXPECT_TRUE(shot.save(png)) << png.toStdString();
}

// In the docked Edit Tags view Escape closes the description editor and
// keeps the description as it was; the main window's own Escape does not
// take the key first.
TEST(TagViewsWindow, EscapeClosesTheDescriptionEditorOfTheDockedView)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, true);
    ASSERT_TRUE(rig.et->isVisible());
    const int row = 3;
    const QString before = rig.etGrid().TextMatrix(row, etcol::Description);
    rig.etGrid().setRow(row);
    rig.etGrid().setCol(etcol::Description);
    rig.et->MSFlexGrid1_Click();
    QApplication::processEvents();
    ASSERT_TRUE(rig.et->txtDescription->isVisible());
    QTest::keyClicks(rig.et->txtDescription, QStringLiteral("half typed"));
    QTest::keyClick(rig.et->txtDescription, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(rig.et->txtDescription->isVisible());
    EXPECT_EQ(rig.etGrid().TextMatrix(row, etcol::Description), before);
    EXPECT_TRUE(rig.et->isVisible()) << "the view stays";
}

// The keys the row menus show beside their entries, pressed on the grids:
// each runs its entry for the current row, and an entry the menu greys
// takes its key and does nothing.
TEST(TagViewsWindow, TheRowMenusKeysActOnTheCurrentRow)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    const auto rowOf = [](platform::FlexGrid &grid, const QString &tag) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1).trimmed() == tag)
                return r;
        return -1;
    };
    const auto press = [](platform::FlexGrid &grid, const QString &tag, int row, Qt::Key key,
                           Qt::KeyboardModifiers modifiers) {
        ASSERT_GT(row, 0) << tag.toStdString();
        grid.setRow(row);
        grid.setCol(1);
        grid.setFocus();
        QTest::keyClick(&grid, key, modifiers);
        QApplication::processEvents();
    };

    rig.showScope(kControllerScope, true);
    ASSERT_TRUE(rig.et->isVisible());
    platform::FlexGrid &et = rig.etGrid();
    press(et, "C05", rowOf(et, "C05"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(rig.sim.TagClip.held, TagClipboard::Held::Copied);
    EXPECT_EQ(rig.sim.TagClip.name, "C05");
    press(et, "C06", rowOf(et, "C06"), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(rowOf(et, "C06"), -1) << "Del deleted the tag";
    press(et, "C07", rowOf(et, "C07"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(rig.sim.TagClip.held, TagClipboard::Held::Cut);
    EXPECT_EQ(rowOf(et, "C07"), -1) << "the cut tag leaves the grid";
    press(et, "C08", rowOf(et, "C08"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_GT(rowOf(et, "C07"), 0) << "pasted back";
    EXPECT_GT(rowOf(et, "C05"), 0);

    // Monitor Tags copies a tag; its Delete is greyed: the key deletes nothing.
    rig.showScope(kControllerScope, false);
    platform::FlexGrid &fv = rig.fvGrid();
    press(fv, "C10", rowOf(fv, "C10"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(rig.sim.TagClip.held, TagClipboard::Held::Copied);
    EXPECT_EQ(rig.sim.TagClip.name, "C10");
    press(fv, "C10", rowOf(fv, "C10"), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_GT(rowOf(fv, "C10"), 0);

    rig.wireRowMenus();
    // Ctrl+E, which the Search menu also shows, is the row's "Go To Cross
    // Reference for" in either view (before, the Search menu took it and
    // asked the organizer's node).
    press(fv, "C11", rowOf(fv, "C11"), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(rig.window.crossRef().pane());
    EXPECT_EQ(rig.window.crossRef().pane()->request().name, "C11");
    EXPECT_EQ(rig.window.crossRef().pane()->request().TypeToShow, 0);
    rig.window.crossRef().closeCrossRef();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.showScope(kControllerScope, true);
    press(et, "C12", rowOf(et, "C12"), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(rig.window.crossRef().pane());
    EXPECT_EQ(rig.window.crossRef().pane()->request().name, "C12");
}

// Edit > Toggle Bit and Edit > Force On on a Monitor Tags row show their
// effect in the row at once, as the row menu's own commands do.
TEST(TagViewsWindow, TheEditMenusBitCommandsShowInTheMonitorRow)
{
    QByteArray project = projectXml(3, 1);
    project.insert(project.indexOf("<Tags>\n") + 7,
                   "<Tag Name=\"B1\" TagType=\"Base\" DataType=\"BOOL\" Radix=\"Decimal\">"
                   "<Data Format=\"Decorated\"><DataValue DataType=\"BOOL\" Radix=\"Decimal\" Value=\"1\"/>"
                   "</Data></Tag>\n");
    TagViewsRig rig(1, project);
    ASSERT_TRUE(rig.ok);
    rig.wireRowMenus();
    rig.showScope(kControllerScope, false);
    for (const char *tag : {"Local:2:O", "Local:2:O.Data"})
        ASSERT_TRUE(ToggleTagRow(rig.sim.conn, kControllerScope, QLatin1String(tag)).status.ok) << tag;
    rig.window.fv().refresh();
    QApplication::processEvents();
    platform::FlexGrid &fv = rig.fvGrid();
    const auto rowOf = [&fv](const char *tag) {
        for (int r = 1; r < fv.Rows(); ++r)
            if (fv.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(tag))
                return r;
        return -1;
    };
    // The row picked as the student picks it: a click in its left cell.
    const auto clickRow = [&](const char *tag) {
        const int row = rowOf(tag);
        ASSERT_GT(row, 0) << tag;
        fv.setTopRow(1);
        QApplication::processEvents();
        const QPoint at{fv.ColWidth(0) / 2 / platform::FlexGrid::TwipsPerPixel,
                        (fv.RowPos(row) + fv.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel};
        QTest::mouseClick(fv.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(fv.Row(), row) << tag;
    };
    const auto chooseEditItem = [&](const QString &caption) {
        QMenu &edit = rig.window.editMenu();
        QAction *item = nullptr;
        for (QAction *action : edit.actions())
            if (action->text().startsWith(caption))
                item = action;
        ASSERT_NE(item, nullptr) << caption.toStdString();
        ASSERT_TRUE(item->isEnabled()) << caption.toStdString();
        edit.popup(rig.window.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.actionGeometry(item).center());
        QApplication::processEvents();
    };

    clickRow("B1");
    ASSERT_EQ(fv.TextMatrix(rowOf("B1"), fvcol::Value).trimmed(), "1");
    chooseEditItem(QStringLiteral("Toggle Bit"));
    EXPECT_EQ(fv.TextMatrix(rowOf("B1"), fvcol::Value).trimmed(), "0");
    chooseEditItem(QStringLiteral("Toggle Bit"));
    EXPECT_EQ(fv.TextMatrix(rowOf("B1"), fvcol::Value).trimmed(), "1");

    // With the forces enabled the row shows its force; the force refreshes
    // the views through the chain the program wires.
    MonitorTagsForceViews monitorForces(rig.window.fv());
    MainWindowForceViews mainForces(rig.window, &monitorForces);
    rig.sim.ForceViews = &mainForces;
    rig.sim.ForcesEnabled = true;
    clickRow("Local:2:O.Data.3");
    chooseEditItem(QStringLiteral("Force On"));
    EXPECT_EQ(fv.TextMatrix(rowOf("Local:2:O.Data.3"), fvcol::ForceMask).trimmed(), "1");
    rig.sim.ForceViews = nullptr;
}

// A mask typed into the Force Mask cell of a bit of an alias word forces
// that bit of the word the alias stands for; of a mask longer than the word
// the first 32 characters stand.
TEST(TagViewsWindow, AForceMaskTypedOnABitOfAnAliasWordForcesItsBase)
{
    QByteArray project = projectXml(3, 1);
    project.insert(project.indexOf("<Tags>\n") + 7,
                   "<Tag Name=\"InWord\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"Local:3:I.Data\"/>\n");
    TagViewsRig rig(1, project);
    ASSERT_TRUE(rig.ok);
    rig.showScope(kControllerScope, false);
    ASSERT_TRUE(ToggleTagRow(rig.sim.conn, kControllerScope, QStringLiteral("InWord")).status.ok);
    rig.window.fv().refresh();
    QApplication::processEvents();
    platform::FlexGrid &fv = rig.fvGrid();
    MonitorTagsView &view = rig.window.fv();
    const auto rowOf = [&fv](const char *tag) {
        for (int r = 1; r < fv.Rows(); ++r)
            if (fv.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(tag))
                return r;
        return -1;
    };
    const auto stored = [&rig](const char *table, const char *column, const char *path) {
        const auto rows = rig.sim.conn.query(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?")
                .arg(QString::fromLatin1(column).replace(QStringLiteral("Col"), QStringLiteral("ForceMask")),
                     QLatin1String(table), QLatin1String(column)),
            {QString::fromLatin1(path)});
        return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    };
    const auto typeMask = [&](const char *tag, const QString &mask) {
        const int row = rowOf(tag);
        ASSERT_GT(row, 0) << tag;
        fv.setTopRow(std::max(1, row - 3));
        QApplication::processEvents();
        const QPoint at{platform::FlexGrid::toPixels(fv.ColPos(fvcol::ForceMask)) + 20,
                        platform::FlexGrid::toPixels(fv.RowPos(row)) + 6};
        QTest::mouseClick(fv.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(view.txtFM->isVisible()) << tag;
        QTest::keyClicks(view.txtFM, mask);
        QTest::keyClick(view.txtFM, Qt::Key_Return);
        QApplication::processEvents();
    };

    typeMask("InWord.5", QStringLiteral("1"));
    EXPECT_EQ(LookUpForce(rig.sim.Forces, QStringLiteral("Local:3:I.Data.5")), "1");
    EXPECT_EQ(stored("Table01", "Col1", "InWord.5"), "1");
    EXPECT_EQ(stored("Table02", "Col2", "Local:3:I.Data.5"), "1");
    EXPECT_EQ(stored("Table01", "Col1", "Local:3:I.Data"), "2#...._...._...._...._...._...._..1._....");

    typeMask("InWord", QStringLiteral("1") + QString(31, u'.') + QStringLiteral("1"));
    EXPECT_EQ(stored("Table01", "Col1", "Local:3:I.Data"), "2#1..._...._...._...._...._...._...._....");
    EXPECT_EQ(LookUpForce(rig.sim.Forces, QStringLiteral("Local:3:I.Data.31")), "1");
    EXPECT_EQ(LookUpForce(rig.sim.Forces, QStringLiteral("Local:3:I.Data.0")), "") << "the 33rd character is dropped";
    EXPECT_TRUE(rig.dialogs.boxes().isEmpty());
}

// Edit > Collapse All folds every structure opened in the tag view shown,
// in either view, as the student left them open row by row.
TEST(TagViewsWindow, CollapseAllFoldsEveryOpenedRow)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "Edit Tags" : "Monitor Tags");
        rig.showScope(kControllerScope, edit);
        platform::FlexGrid &grid = edit ? rig.etGrid() : rig.fvGrid();
        const int folded = grid.Rows();
        for (const char *tag : {"Local:1:I", "Local:2:O"}) {
            const ToggleResult opened = ToggleTagRow(rig.sim.conn, kControllerScope, QLatin1String(tag));
            ASSERT_TRUE(opened.status.ok);
            ASSERT_EQ(opened.outcome, ToggleOutcome::Expanded) << tag;
        }
        if (edit)
            rig.etPane->refresh();
        else
            rig.window.fv().refresh();
        ASSERT_GT(grid.Rows(), folded) << "the two module tags show their members";

        QAction *collapse = nullptr;
        for (QAction *action : rig.window.editMenu().actions())
            if (action->text() == u"Collapse &All")
                collapse = action;
        ASSERT_NE(collapse, nullptr);
        ASSERT_TRUE(collapse->isEnabled());
        collapse->trigger();
        QApplication::processEvents();
        EXPECT_EQ(grid.Rows(), folded);
    }
}

// A cell clicked in either view puts the cell's prompt at the left of the
// status line, where the student reads it, with the empty inset panel after
// it; the prompt once came second, behind that panel.
TEST(TagViewsWindow, AClickedCellsPromptLeadsTheStatusLine)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.et->setStatusBar(&rig.window.mainStatusBar()); // as the program wires it
    const struct {
        bool edit;
        int col;
        const char *prompt;
    } cases[] = {{false, fvcol::Value, "Enter a tag value"}, {true, etcol::Name, "Enter a tag name"}};
    for (const auto &c : cases) {
        rig.showScope(kControllerScope, c.edit);
        platform::FlexGrid &g = c.edit ? rig.etGrid() : rig.fvGrid();
        // Right of the name's expand box, which a click there would toggle.
        const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(c.col)) + 60,
                          platform::FlexGrid::toPixels(g.RowPos(3)) + 9);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
        QApplication::processEvents();
        const platform::StatusBar &bar = rig.window.mainStatusBar();
        ASSERT_EQ(bar.count(), 2) << c.prompt;
        EXPECT_EQ(bar.panel(1)->key, QStringLiteral("LHSPanel")) << c.prompt;
        EXPECT_EQ(bar.panel(1)->text.toStdString(), c.prompt);
        EXPECT_LT(bar.panelRect(1).left(), bar.panelRect(2).left()) << c.prompt;
        EXPECT_EQ(bar.panel(2)->key, QStringLiteral("RHSPanel")) << c.prompt;
    }
}

// "Filter on <type>" in a Monitor Tags row's menu runs no command: clicked,
// it says so in the status line and where the types shown are chosen,
// instead of closing without a word; the grid takes clicks after.
TEST(TagViewsWindow, FilterOnATypeSaysWhereTheTypesShownAreChosen)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    rig.wireRowMenus();
    rig.showScope(kControllerScope, false);
    platform::FlexGrid &g = rig.fvGrid();
    // The row menu opens from the row-header cell left of the name.
    const QPoint row3(platform::FlexGrid::toPixels(g.ColPos(fvcol::Mark) + g.ColWidth(fvcol::Mark) / 2),
                      platform::FlexGrid::toPixels(g.RowPos(3)) + 9);
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    QString clicked;
    testsupport::clickPopupItem(QStringLiteral("Filter on"), clicked);
    const int rowsBefore = g.Rows();
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, row3);
    QApplication::processEvents();
    platform::setPopupPresenter(scripted);
    ASSERT_EQ(clicked, u"Filter on \"DINT\"");
    const platform::StatusBar &bar = rig.window.mainStatusBar();
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), u"Filter on \"DINT\" is not part of this simulator: click Show beside the "
                                u"scope to choose the data types the view lists.");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(g.Rows(), rowsBefore) << "the rows stay as they were";
    // The grid takes the mouse again: a value cell opens its editor.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      QPoint(platform::FlexGrid::toPixels(g.ColPos(fvcol::Value)) + 10, row3.y()));
    QApplication::processEvents();
    EXPECT_TRUE(rig.window.fv().txtValue->isVisible());
}

// A small controller of one tag per kind the Monitor Tags editors treat
// apart, in the grid's order.
QByteArray editorsProject()
{
    const auto tag = [](const char *name, const char *type, const char *radix, const char *value) {
        return QByteArray("<Tag Name=\"") + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Radix=\"" + radix
               + "\">" + (value ? QByteArray("<Data Format=\"Decorated\"><DataValue DataType=\"") + type
                                      + "\" Radix=\"" + radix + "\" Value=\"" + value + "\"/></Data>"
                                : QByteArray())
               + "</Tag>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Eds\" "
           "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\">\n"
           "<Controller Use=\"Target\" Name=\"Eds\" ProcessorType=\"5120-L63\">\n<Tags>\n"
           + tag("Big", "INT", "Decimal", "1") + "<Tag Name=\"Buf\" TagType=\"Base\" DataType=\"DINT\" Dimensions=\"3\" Radix=\"Decimal\"/>\n"
           + tag("Cnt", "INT", "Decimal", "2") + tag("Level", "REAL", "Float", "12.5")
           + tag("Small", "SINT", "Decimal", "3")
           + "</Tags>\n<Programs>\n"
             "<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"MainRoutine\" Disabled=\"false\">\n"
             "<Tags/>\n<Routines>\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\n<RLLContent>\n"
             "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]></Text></Rung>\n"
             "</RLLContent>\n</Routine>\n</Routines>\n</Program>\n</Programs>\n"
             "<Tasks>\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\">\n"
             "<ScheduledPrograms>\n<ScheduledProgram Name=\"MainProgram\"/>\n</ScheduledPrograms>\n</Task>\n"
             "</Tasks>\n</Controller>\n</REZuzer5000Content>\n";
}

// The Monitor Tags view of that project, with the student's clicks and keys.
class MonitorEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.ok);
        rig.showScope(kControllerScope, false);
        ASSERT_TRUE(rig.window.fv().isVisible());
    }
    MonitorTagsView &fv() { return rig.window.fv(); }
    platform::FlexGrid &grid() { return rig.fvGrid(); }
    int rowOf(const char *name)
    {
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    void clickCell(const char *name, int col)
    {
        const QPoint at(platform::FlexGrid::toPixels(grid().ColPos(col)) + 30,
                        platform::FlexGrid::toPixels(grid().RowPos(rowOf(name))) + 6);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // The stored column of a controller tag.
    QString stored(const char *name, const char *column)
    {
        const auto rows = rig.sim.conn.query(
            QStringLiteral("SELECT %1 AS v FROM Table00 WHERE Tagname = ? AND ProgName0 = ?").arg(QLatin1String(column)),
            {QString::fromLatin1(name), kControllerScope});
        return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    }
    TagViewsRig rig{0, editorsProject()};
};

// A value accepted with Down moves the current row one down, with Up one
// up: the key is handled once, the row passed over keeps its own cell, and
// the value goes to the row it was typed in.
TEST_F(MonitorEditors, DownAndUpAfterAnAcceptedValueMoveOneRow)
{
    clickCell("Big", fvcol::Value);
    ASSERT_TRUE(fv().txtValue->isVisible());
    fv().txtValue->selectAll();
    QTest::keyClicks(fv().txtValue, QStringLiteral("5"));
    QTest::keyClick(fv().txtValue, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(grid().Row(), rowOf("Buf"));
    EXPECT_EQ(stored("Big", "Value0"), u"5");
    EXPECT_EQ(grid().TextMatrix(rowOf("Buf"), fvcol::Value), u"{...}");

    clickCell("Level", fvcol::Value);
    ASSERT_TRUE(fv().txtValue->isVisible());
    fv().txtValue->selectAll();
    QTest::keyClicks(fv().txtValue, QStringLiteral("7.5"));
    QTest::keyClick(fv().txtValue, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(grid().Row(), rowOf("Cnt"));
    EXPECT_EQ(stored("Level", "Value0"), u"7.5");
    EXPECT_EQ(stored("Cnt", "Value0"), u"2");
    EXPECT_FALSE(fv().txtValue->isVisible());
}

// A refused value keeps the editor open with the entry as typed, selected,
// on its own row. What the value's own test refuses reads "Value string
// invalid." and what the type holds; what it would take and change (a SINT's 200 read as -56) says
// why; a number past a REAL overflows.
TEST_F(MonitorEditors, ARefusedValueKeepsItsTextInTheEditor)
{
    const struct {
        const char *tag, *entry, *title, *told;
    } cases[] = {
        {"Small", "-200", "Tag Value",
         "Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT holds -128 to 127."},
        {"Small", "300", "Tag Value", "Failed to set tag \"Small\" value.\r\n'300' is out of range: a SINT holds -128 to 127."},
        {"Small", "200", "Tag Value",
         "Failed to set tag \"Small\" value.\r\n'200' is out of range: a SINT holds -128 to 127."},
        {"Level", "1E39", "New Tag Value", "Failed to set tag \"Level\" Value.\r\nFloating point overflow occurred."},
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.tag) + " " + c.entry + (key == Qt::Key_Down ? " Down" : " Enter"));
            const QString before = stored(c.tag, "Value0");
            clickCell(c.tag, fvcol::Value);
            ASSERT_TRUE(fv().txtValue->isVisible());
            fv().txtValue->selectAll();
            QTest::keyClicks(fv().txtValue, QString::fromLatin1(c.entry));
            rig.dialogs.expectBox(QString::fromLatin1(c.title), QString::fromLatin1(c.told));
            QTest::keyClick(fv().txtValue, key);
            rig.dialogs.verifyAllShown();
            EXPECT_TRUE(fv().txtValue->isVisible());
            EXPECT_EQ(fv().txtValue->text(), QString::fromLatin1(c.entry));
            EXPECT_EQ(fv().txtValue->selectedText(), QString::fromLatin1(c.entry));
            EXPECT_EQ(grid().Row(), rowOf(c.tag));
            EXPECT_EQ(stored(c.tag, "Value0"), before);
            QTest::keyClick(fv().txtValue, Qt::Key_Escape);
            fv().Form_Activate();
        }
    }
}

// The style pickers take what is typed as typed: a text no style of the
// list has ("Oct", "Fl", "Hex" for a REAL, "Float" for a DINT) is refused
// by Enter with the reason, never applied as another style; the cell and
// the stored style keep theirs. Either way the commit hides the picker.
TEST_F(MonitorEditors, AStylePickerTakesTheTypedTextAndTheCommitHidesIt)
{
    const struct {
        const char *tag, *typed, *cell, *storedStyle;
        bool refused;
    } cases[] = {{"Big", "Oct", "Decimal", "Decimal", true},
                 {"Big", "Float", "Decimal", "Decimal", true},
                 {"Level", "Fl", "Float", "Float", true},
                 {"Level", "Hex", "Float", "Float", true},
                 {"Big", "Hex", "Hex", "Hex", false},
                 {"Level", "Exponential", "Exponential", "Exponential", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(c.tag, fvcol::Style);
        QComboBox *picker = QString::fromLatin1(c.tag) == u"Level" ? fv().ComboD : fv().ComboC;
        ASSERT_TRUE(picker->isVisible());
        QTest::mouseClick(picker->lineEdit(), Qt::LeftButton);
        picker->lineEdit()->selectAll();
        QTest::keyClicks(picker->lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(picker->currentText(), QString::fromLatin1(c.typed)) << "the picker completed the typing";
        if (c.refused)
            rig.dialogs.expectBox(QStringLiteral("New Tag"),
                                  QStringLiteral("Failed to set tag \"%1\" Style.\r\nStyle could not be found.")
                                      .arg(QLatin1String(c.tag)));
        QTest::keyClick(picker->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        rig.dialogs.verifyAllShown();
        EXPECT_EQ(grid().TextMatrix(rowOf(c.tag), fvcol::Style), QString::fromLatin1(c.cell));
        EXPECT_EQ(stored(c.tag, "Style0"), QString::fromLatin1(c.storedStyle));
        EXPECT_FALSE(picker->isVisible()) << "the picker stayed on the cell";
    }
}

// Enter, Enter ends a description: the first Enter's line break is stored
// with it, as the line feed a saved file gives back, and the apostrophe as
// typed.
TEST_F(MonitorEditors, TheFirstEnterOfAPairBreaksTheDescriptionsLine)
{
    clickCell("Cnt", fvcol::Description);
    ASSERT_TRUE(fv().txtDescription->isVisible());
    QTest::keyClicks(fv().txtDescription, QStringLiteral("it's x"));
    QTest::keyClick(fv().txtDescription, Qt::Key_Return);
    EXPECT_TRUE(fv().txtDescription->isVisible()) << "one Enter ended the edit";
    QTest::keyClick(fv().txtDescription, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(fv().txtDescription->isVisible());
    EXPECT_EQ(stored("Cnt", "Description0"), u"it's x\n");
}

// The Edit Tags view of the same project, driven by the student's clicks
// and keys.
class EditTagsEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.ok);
        rig.wireRowMenus();
        rig.showScope(kControllerScope, true);
        ASSERT_TRUE(rig.et->isVisible());
    }
    platform::FlexGrid &grid() { return rig.etGrid(); }
    int rowOf(const char *name)
    {
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, etcol::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    QPoint cellPoint(int row, int col)
    {
        return {platform::FlexGrid::toPixels(grid().ColPos(col)) + 60,
                platform::FlexGrid::toPixels(grid().RowPos(row)) + 6};
    }
    // The name editor opened by a click on the Name cell of a tag's row.
    QLineEdit &openName(const char *name)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(rowOf(name), etcol::Name));
        QApplication::processEvents();
        EXPECT_TRUE(rig.et->txtName->isVisible()) << name;
        rig.et->txtName->end(false);
        return *rig.et->txtName;
    }
    QString stored(const char *name, const char *column)
    {
        const auto rows = rig.sim.conn.query(
            QStringLiteral("SELECT %1 AS v FROM Table00 WHERE Tagname = ? AND ProgName0 = ?").arg(QLatin1String(column)),
            {QString::fromLatin1(name), kControllerScope});
        return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    }
    TagViewsRig rig{0, editorsProject()};
};

// A character no tag name holds is typed as "_"; a refused name stays in
// the editor as typed, whichever rule refused it.
TEST_F(EditTagsEditors, TheNameEditorTypesUnderscoresAndKeepsARefusedName)
{
    QLineEdit &name = openName("Cnt");
    QTest::keyClicks(&name, QStringLiteral("X-b c#d.e"));
    EXPECT_EQ(name.text().trimmed(), u"CntX_b_c_d_e");
    QTest::keyClick(&name, Qt::Key_Escape);

    const struct {
        const char *typed;
        const char *told;
    } refusals[] = {
        {"Cnt_", "Failed to set tag \"Cnt_\" name.\r\nName is invalid."},
        {"A__b", "Can't have 2 consecutive underscores."},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.typed);
        QLineEdit &editor = openName("Cnt");
        editor.selectAll();
        QTest::keyClicks(&editor, QString::fromLatin1(c.typed));
        rig.dialogs.expectBoxContaining(QStringLiteral("New Tag"), QString::fromLatin1(c.told));
        QTest::keyClick(&editor, Qt::Key_Return);
        QApplication::processEvents();
        rig.dialogs.verifyAllShown();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(rowOf("Cnt") > 0, true) << "the tag was renamed";
        QTest::keyClick(&editor, Qt::Key_Escape);
    }
}

// Enter, Enter ends a description in Edit Tags too: the editor counts each
// key once, so the first Enter only breaks the line.
TEST_F(EditTagsEditors, TheFirstEnterOfAPairBreaksTheDescriptionsLine)
{
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(rowOf("Cnt"), etcol::Description));
    QApplication::processEvents();
    QPlainTextEdit &description = *rig.et->txtDescription;
    ASSERT_TRUE(description.isVisible());
    QTest::keyClicks(&description, QStringLiteral("x"));
    QTest::keyClick(&description, Qt::Key_Return);
    EXPECT_TRUE(description.isVisible()) << "one Enter ended the edit";
    QTest::keyClick(&description, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(description.isVisible());
    // The view stores its line breaks as line feeds.
    EXPECT_TRUE(stored("Cnt", "Description0").endsWith(u"x\n")) << stored("Cnt", "Description0").toStdString();
}

// A tag typed on the new-tag row stays where it was typed, last, above a
// fresh new-tag row: the program's own wiring rebuilds no view over it.
// Monitor Tags lists it in its place, and so does Edit Tags shown again.
TEST_F(EditTagsEditors, ANewTagStaysWhereItWasTypedUntilTheViewIsShownAgain)
{
    // The views a tag commit refreshes, as the program sets them.
    MainTagViews views(rig.window);
    rig.sim.TagViews = &views;
    const auto unhook = qScopeGuard([this] { rig.sim.TagViews = nullptr; });
    const int typedOn = grid().Rows() - 1;
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(typedOn, etcol::Name));
    QApplication::processEvents();
    ASSERT_TRUE(rig.et->txtName->isVisible());
    QTest::keyClicks(rig.et->txtName, QStringLiteral("Aaa"));
    QTest::keyClick(rig.et->txtName, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(stored("Aaa", "DataType0"), u"DINT");
    EXPECT_EQ(rowOf("Aaa"), typedOn);
    EXPECT_EQ(grid().Rows(), typedOn + 2);
    EXPECT_EQ(grid().TextMatrix(typedOn + 1, etcol::Name), QString());
    EXPECT_EQ(rowOf("Big"), 1);
    rig.tab(0);
    EXPECT_EQ(rig.fvGrid().TextMatrix(1, fvcol::Name).trimmed(), u"Aaa");
    rig.tab(1);
    EXPECT_EQ(rowOf("Aaa"), 1);
    EXPECT_EQ(grid().TextMatrix(grid().Rows() - 1, etcol::Name), QString());
}

// A description keeps the apostrophes and double quotes the student typed:
// in the cell, the tag database, the saved file and the project reopened, on
// a tag's row and on the row a new tag is typed in.
TEST_F(EditTagsEditors, ADescriptionKeepsItsQuotesThroughTheSaveAndReopen)
{
    const QString typed = QStringLiteral("Bob's \"big\" pump");
    const QString kept = typed + u'\n'; // the first Enter of the pair breaks the line
    const auto describe = [&](int row) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(row, etcol::Description));
        QApplication::processEvents();
        QPlainTextEdit &description = *rig.et->txtDescription;
        ASSERT_TRUE(description.isVisible());
        description.selectAll();
        QTest::keyClicks(&description, typed);
        QTest::keyClick(&description, Qt::Key_Return);
        QTest::keyClick(&description, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(description.isVisible());
    };
    describe(rowOf("Cnt"));
    // A new tag: its description first, then its name.
    describe(grid().Rows() - 1);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(grid().Rows() - 1, etcol::Name));
    QApplication::processEvents();
    ASSERT_TRUE(rig.et->txtName->isVisible());
    QTest::keyClicks(rig.et->txtName, QStringLiteral("Pump"));
    QTest::keyClick(rig.et->txtName, Qt::Key_Return);
    QApplication::processEvents();
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const char *tag : {"Cnt", "Pump"}) {
            EXPECT_EQ(stored(tag, "Description0"), kept) << tag;
            ASSERT_GT(rowOf(tag), 0) << tag;
            EXPECT_EQ(grid().TextMatrix(rowOf(tag), etcol::Description), kept) << tag;
        }
    };
    check("as typed");
    rig.sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(rig.lifecycle.SaveProjectAs());
    const QString path = rig.sim.ProjFilePath;
    rig.dialogs.expectOpenFile(path);
    rig.lifecycle.openFromDialog();
    QApplication::processEvents();
    rig.showScope(kControllerScope, true);
    check("reopened after a save");
}

// The type typed into a tag's Data Type editor is taken by Enter, of either
// key, as a click on another cell takes it.
TEST_F(EditTagsEditors, EnterInTheDataTypeEditorRetypesTheTag)
{
    const struct {
        Qt::Key key;
        const char *type;
    } cases[] = {{Qt::Key_Return, "DINT"}, {Qt::Key_Enter, "SINT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(rowOf("Cnt"), etcol::DataType));
        QApplication::processEvents();
        QLineEdit &editor = *rig.et->txtDataType;
        ASSERT_TRUE(editor.isVisible());
        editor.selectAll();
        QTest::keyClicks(&editor, QString::fromLatin1(c.type));
        QTest::keyClick(&editor, c.key);
        QApplication::processEvents();
        EXPECT_EQ(stored("Cnt", "DataType0"), QString::fromLatin1(c.type));
        EXPECT_FALSE(editor.isVisible());
    }
}

// Online, a tag retyped in its Data Type editor to a COUNTER (straight, or
// from an array by way of a TIMER) takes a value typed into a member's Value
// cell in Monitor Tags: the grid, the member's row in the tag database after
// the run's write-back and the saved file hold the one value. The retyped
// tag's record once had no member values, so the write-back passed it over:
// the grid showed the value while the database and the save kept 0. A PRE
// carried on to the next type is what the grid shows as well.
TEST_F(EditTagsEditors, AValueTypedIntoARetypedTagsMemberIsStoredAndSaved)
{
    rig.controller.online = true;
    rig.sim.ScanningIsOn = true;
    FileCommands commands(rig.sim, rig.lifecycle, rig.controller, rig.window);
    rig.window.attach(commands);
    MonitorTagsView &fv = rig.window.fv();
    platform::FlexGrid &monitor = rig.fvGrid();
    const auto retype = [&](const char *tag, const char *type) {
        rig.showScope(kControllerScope, true);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellPoint(rowOf(tag), etcol::DataType));
        QApplication::processEvents();
        QLineEdit &editor = *rig.et->txtDataType;
        ASSERT_TRUE(editor.isVisible());
        editor.selectAll();
        QTest::keyClicks(&editor, QString::fromLatin1(type));
        QTest::keyClick(&editor, Qt::Key_Return);
        QApplication::processEvents();
        rig.dialogs.verifyAllShown();
        ASSERT_EQ(stored(tag, "DataType0"), QString::fromLatin1(type));
    };
    // The PRE row of the tag in Monitor Tags, the tag opened; 0 when none.
    const auto preRow = [&](const char *tag) {
        rig.showScope(kControllerScope, false);
        EXPECT_EQ(ToggleTagRow(rig.sim.conn, kControllerScope, QLatin1String(tag)).outcome, ToggleOutcome::Expanded);
        fv.refresh();
        for (int r = 1; r < monitor.Rows(); ++r)
            if (monitor.TextMatrix(r, fvcol::Name).trimmed() == QLatin1String(tag) + QStringLiteral(".PRE"))
                return r;
        return 0;
    };
    const auto storedPre = [&](const char *tag) {
        const auto rows = rig.sim.conn.query(QStringLiteral("SELECT Value1 AS v FROM Table01 WHERE Col1 = ? AND ProgName1 = ?"),
                                             {QLatin1String(tag) + QStringLiteral(".PRE"), kControllerScope});
        return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    };

    const struct {
        const char *tag;
        std::vector<const char *> types;
    } cases[] = {{"Cnt", {"COUNTER"}}, {"Buf", {"TIMER", "COUNTER"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        for (const char *type : c.types)
            retype(c.tag, type);
        const int row = preRow(c.tag);
        ASSERT_GT(row, 0);
        const QPoint at(platform::FlexGrid::toPixels(monitor.ColPos(fvcol::Value)) + 30,
                        platform::FlexGrid::toPixels(monitor.RowPos(row)) + 6);
        QTest::mouseClick(monitor.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(fv.txtValue->isVisible());
        fv.txtValue->selectAll();
        QTest::keyClicks(fv.txtValue, QStringLiteral("300"));
        QTest::keyClick(fv.txtValue, Qt::Key_Return);
        QApplication::processEvents();
        rig.dialogs.verifyAllShown();
        UpdatefvValue(rig.sim, monitor); // the live values after a scan pass
        EXPECT_EQ(monitor.TextMatrix(row, fvcol::Value).trimmed(), u"300");
        // The write-back a save runs while Online (the rig's controller leaves it to the test).
        ASSERT_TRUE(SaveValuesToDB(rig.sim).ok);
        EXPECT_EQ(storedPre(c.tag), u"300");

        ASSERT_TRUE(commands.Save());
        QFile saved(rig.tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Rows.V5X")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray xml = saved.readAll();
        const qsizetype tagAt = xml.indexOf("<Tag Name=\"" + QByteArray(c.tag) + "\"");
        ASSERT_GE(tagAt, 0);
        const QByteArray tagXml = xml.mid(tagAt, xml.indexOf("</Tag>", tagAt) - tagAt);
        const qsizetype preAt = tagXml.indexOf("Name=\"PRE\"");
        ASSERT_GE(preAt, 0) << tagXml.toStdString();
        EXPECT_TRUE(tagXml.mid(preAt, tagXml.indexOf("/>", preAt) - preAt).contains("Value=\"300\""))
            << tagXml.toStdString();
    }

    // Retyped on, the COUNTER's PRE is carried into the TIMER: the grid
    // shows the value the database holds.
    retype("Cnt", "TIMER");
    const int row = preRow("Cnt");
    ASSERT_GT(row, 0);
    EXPECT_EQ(storedPre("Cnt"), u"300");
    UpdatefvValue(rig.sim, monitor);
    EXPECT_EQ(monitor.TextMatrix(row, fvcol::Value).trimmed(), u"300");
}

// Go To on an Edit Tags row, "Monitor" clicked and Go To pressed: Monitor
// Tags comes with that tag's row current, as the row's own Monitor and the
// ladder operand's Go To do. (Closing the Edit Tags editors refills that
// grid, which had taken the tag asked for and left row 1 current.)
TEST_F(EditTagsEditors, GoToMonitorOnARowMakesItsRowCurrentInMonitorTags)
{
    platform::QtPopupPresenter real;
    for (const char *tag : {"Level", "Small", "Cnt"}) {
        SCOPED_TRACE(tag);
        rig.showScope(kControllerScope, true);
        ASSERT_TRUE(rig.et->isVisible());
        const int row = rowOf(tag);
        ASSERT_GT(row, 1);
        testsupport::OnScreenModals screen;
        screen.when(QStringLiteral("frmGoTo"), [](QWidget &dialog) {
            auto *label = dialog.findChild<QLabel *>(QStringLiteral("lblSet"));
            goToEntry(dialog, QStringLiteral("Monitor"));
            EXPECT_EQ(label->text(), u"Monitor tag:");
        });
        platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
        QString clicked;
        testsupport::clickPopupItem(QStringLiteral("&Go To"), clicked);
        QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellPoint(row, etcol::Name));
        QApplication::processEvents();
        platform::setPopupPresenter(scripted);
        ASSERT_TRUE(clicked.startsWith(u"&Go To")) << clicked.toStdString();
        EXPECT_EQ(screen.stepsLeft(), 0);
        ASSERT_TRUE(rig.window.FVVisible);
        platform::FlexGrid &fv = rig.fvGrid();
        EXPECT_EQ(fv.TextMatrix(fv.Row(), 1).trimmed(), QLatin1String(tag));
        EXPECT_TRUE(rig.sim.ClickedOnTag.isEmpty()) << "the tag asked for was left for another refill";
    }
}

// "New Tag which aliases" on a tag's row: the name typed and Enter make the
// alias at once, with no box, and its row shows the target as its base tag,
// as the project's open records an alias of a base tag.
TEST_F(EditTagsEditors, NewTagWhichAliasesMakesTheAliasWithItsBaseTag)
{
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    QString clicked;
    testsupport::clickPopupItem(QStringLiteral("New Tag which aliases"), clicked);
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellPoint(rowOf("Big"), etcol::Name));
    QApplication::processEvents();
    platform::setPopupPresenter(scripted);
    ASSERT_EQ(clicked, u"New Tag which aliases \"Big\"");
    QLineEdit &name = *rig.et->txtName;
    ASSERT_TRUE(name.isVisible());
    QTest::keyClicks(&name, QStringLiteral("BigA"));
    QTest::keyClick(&name, Qt::Key_Return);
    QApplication::processEvents();
    rig.dialogs.verifyAllShown(); // and no box came up
    const int row = rowOf("BigA");
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid().TextMatrix(row, etcol::AliasFor).trimmed(), u"Big");
    EXPECT_EQ(grid().TextMatrix(row, etcol::BaseTag).trimmed(), u"Big");
    EXPECT_EQ(stored("BigA", "AliasFor0"), u"Big");
    EXPECT_EQ(stored("BigA", "BaseTag0"), u"Big");
}

// In either docked grid the arrows move the current cell one row, and Tab
// after a click on a cell moves it on as the grid's Tab walk says: the keys
// are the grid's, never the hidden ladder's (whose selection stays), and one
// row is selected after each.
TEST(TagViewsWindow, ArrowsAndTabAfterAClickMoveTheGridsCurrentCell)
{
    TagViewsRig rig;
    ASSERT_TRUE(rig.ok);
    struct Case {
        const char *name;
        bool edit;
        int clickCol; // the cell clicked on row 3
        Qt::Key key;
        int row, col; // current cell afterwards
        Qt::KeyboardModifiers modifiers = {};
    };
    const std::vector<Case> cases = {
        {"Monitor Tags Down", false, fvcol::DataType, Qt::Key_Down, 4, fvcol::DataType},
        {"Monitor Tags Up", false, fvcol::DataType, Qt::Key_Up, 2, fvcol::DataType},
        {"Edit Tags Down", true, etcol::BaseTag, Qt::Key_Down, 4, etcol::BaseTag},
        {"Edit Tags Up", true, etcol::BaseTag, Qt::Key_Up, 2, etcol::BaseTag},
        {"Edit Tags Tab", true, etcol::BaseTag, Qt::Key_Tab, 3, etcol::DataType},
        {"Edit Tags Shift+Tab", true, etcol::BaseTag, Qt::Key_Backtab, 3, etcol::AliasFor, Qt::ShiftModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rig.showScope(kControllerScope, c.edit);
        platform::FlexGrid &g = c.edit ? rig.etGrid() : rig.fvGrid();
        TagViewsRig::place(g, 1, 1);
        const int rungBefore = rig.sim.Routines.RungSel;
        const QPoint cell(platform::FlexGrid::toPixels(g.ColPos(c.clickCol)) + 20,
                          platform::FlexGrid::toPixels(g.RowPos(3)) + 6);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell);
        QApplication::processEvents();
        ASSERT_EQ(g.Row(), 3);
        ASSERT_EQ(g.Col(), c.clickCol);
        QTest::keyClick(&g, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(g.RowSel(), g.Row());
        EXPECT_EQ(rig.sim.Routines.RungSel, rungBefore);
    }
}

// One path in two scopes (a program tag named as a controller tag): opened
// in one scope's Monitor Tags it shows open in the other's views too, and
// closed there it is closed in the first.
TEST(TagViewsWindow, ATagOpenedInOneScopeIsOpenInTheOtherToo)
{
    QByteArray project = projectXml(3, 3);
    project.replace("\"P00\"", "\"C00\"");
    TagViewsRig rig(3, project);
    ASSERT_TRUE(rig.ok);
    const auto rowAfter = [](platform::FlexGrid &g, const char *tag) {
        for (int r = 1; r + 1 < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == QLatin1String(tag))
                return g.TextMatrix(r + 1, 1).trimmed();
        return QStringLiteral("<no row>");
    };
    const auto clickName = [&rig](const char *tag) {
        platform::FlexGrid &g = rig.fvGrid();
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, fvcol::Name).trimmed() != QLatin1String(tag))
                continue;
            const QPoint at(platform::FlexGrid::toPixels(g.ColPos(fvcol::Name)) + 80,
                            platform::FlexGrid::toPixels(g.RowPos(r)) + 6);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "no row " << tag;
    };
    rig.showScope(kControllerScope, false);
    ASSERT_EQ(rowAfter(rig.fvGrid(), "C00"), u"C01");
    clickName("C00");
    EXPECT_EQ(rowAfter(rig.fvGrid(), "C00"), u"C00.0");
    rig.showScope(QStringLiteral("MainProgram"), false);
    EXPECT_EQ(rowAfter(rig.fvGrid(), "C00"), u"C00.0");
    rig.showScope(QStringLiteral("MainProgram"), true);
    EXPECT_EQ(rowAfter(rig.etGrid(), "C00"), u"C00.0");
    rig.showScope(QStringLiteral("MainProgram"), false);
    clickName("C00");
    EXPECT_EQ(rowAfter(rig.fvGrid(), "C00"), u"P01");
    rig.showScope(kControllerScope, false);
    EXPECT_EQ(rowAfter(rig.fvGrid(), "C00"), u"C01");
}

// Save As under another name while a tag view is shown: the Scope box names
// the controller's tags after the new project, as the organizer does (a
// program's scope keeps its name), and the view stays alone over the work
// area: the ladder under it is not shown again.
TEST(TagViewsWindow, SaveAsNamesTheControllerScopeAndKeepsTheLadderHidden)
{
    struct Case {
        const char *name;
        bool edit;
        const char *scope;
        const char *box;
    };
    const std::vector<Case> cases = {
        {"Edit Tags, controller", true, "CONTRFLAGX45BZ", "Renamed"},
        {"Monitor Tags, controller", false, "CONTRFLAGX45BZ", "Renamed"},
        {"Edit Tags, program", true, "MainProgram", "MainProgram"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TagViewsRig rig;
        ASSERT_TRUE(rig.ok);
        FileCommands commands(rig.sim, rig.lifecycle, rig.controller, rig.window);
        rig.window.attach(commands);
        rig.showScope(QLatin1String(c.scope), c.edit);
        ASSERT_EQ(rig.window.txtScope().text(), QLatin1String(c.scope) == kControllerScope ? QStringLiteral("Rows") : QStringLiteral("MainProgram"));
        ASSERT_FALSE(rig.window.ladderView().isVisibleTo(&rig.window));
        const QString target = rig.tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Renamed.V5X"));
        rig.dialogs.expectSaveFile(target);
        QMenu &file = rig.window.fileMenu();
        QAction *saveAs = nullptr;
        for (QAction *action : file.actions())
            if (action->text() == u"Save &As...")
                saveAs = action;
        ASSERT_NE(saveAs, nullptr);
        file.popup(rig.window.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(&file, Qt::LeftButton, {}, file.actionGeometry(saveAs).center());
        QApplication::processEvents();
        ASSERT_TRUE(QFileInfo::exists(target));
        EXPECT_EQ(rig.window.txtScope().text(), QLatin1String(c.box));
        EXPECT_FALSE(rig.window.ladderView().isVisibleTo(&rig.window));
        EXPECT_TRUE((c.edit ? static_cast<QWidget &>(*rig.et) : rig.window.fv()).isVisible());
    }
}

} // namespace
} // namespace varnholt
