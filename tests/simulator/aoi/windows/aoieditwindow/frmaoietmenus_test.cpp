// The Edit Tags tab's menus: the column menu's widths and sort, the row
// menu's captions and states by row kind, its hand-overs, the clipboard
// items on the grid, and a screenshot with the row menu open.
#include "../../edit/editfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using namespace editfixture;
using aoimonitor::RowCommand;
using platform::FlexGrid;

namespace {

class HandOverHost : public AOIEditHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int, bool) override {}
    void tabSwitched(bool, const QString &, const QString &) override {}
    void pressedName(const QString &) override {}
    void editMenuContext(const QString &) override {}
    bool rowCommandShown(RowCommand command) const override { return !hidden.contains(int(command)); }
    void runRowCommand(RowCommand command, const QString &aoi, int aoiIndex, const aoimonitor::MenuRow &row) override
    {
        handed.push_back({command, aoi, aoiIndex, row.name});
    }
    struct HandOver {
        RowCommand command;
        QString aoi;
        int aoiIndex;
        QString name;
    };
    std::vector<HandOver> handed;
    QList<int> hidden;
};

class EditMenusTest : public ::testing::Test {
protected:
    EditMenusTest()
    {
        fillMotor(sim.Types);
        session.NameComingIn = QStringLiteral("Motor");
        window.resize(1000, 500);
        window.show();
        window.Form_Load();
    }
    FlexGrid &g() { return window.grid(); }
    int rowOf(const char *name)
    {
        for (int r = 1; r < g().Rows(); ++r)
            if (g().TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    QPoint cellPoint(int row, int column)
    {
        return {(g().ColPos(column) + std::max(30, g().ColWidth(column) / 2)) / 15,
                (g().RowPos(row) + g().RowHeight(row) / 2) / 15};
    }
    void click(int row, int column, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(g().viewport(), b, m, cellPoint(row, column));
        QTest::mouseRelease(g().viewport(), b, m, cellPoint(row, column));
    }
    std::vector<int> widths()
    {
        std::vector<int> w;
        for (int c = 1; c <= col::Filler; ++c)
            w.push_back(g().ColWidth(c));
        return w;
    }
    QStringList names()
    {
        QStringList n;
        for (int r = 1; r < g().Rows() - 1; ++r)
            n << g().TextMatrix(r, col::Name).trimmed();
        return n;
    }
    bool hasPar(const char *name) const
    {
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Motor" && sim.Types.AOIPars[i][parfield::Name] == QLatin1String(name))
                return true;
        return false;
    }
    bool hasLocalTag(const char *name) const
    {
        for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
            if (sim.Types.AOITags[i][aoitagfield::Owner] == u"Motor" && sim.Types.AOITags[i][aoitagfield::Name] == QLatin1String(name))
                return true;
        return false;
    }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    EditSession session;
    HandOverHost host;
    frmAOIet window{sim, session, host};
};

TEST_F(EditMenusTest, ToggleAndHideColumnKeepTheTotalWidthThroughColumnSix)
{
    ASSERT_EQ(g().ColWidth(col::Filler), 0);
    struct Step {
        const char *what;
        int item;   // of mnuAOITogglePar; -1: Hide Column on the header of column
        int header;
        int filler;
    };
    const Step steps[] = {
        {"hide Name", 0, 0, 3300},
        {"hide Description", 4, 0, 7950},
        {"Hide Column on Style", -1, col::Style, 9300},
        {"Hide Column on the row headers", -1, 0, 9300},
        {"show Style", 3, 0, 7950},
        {"show Name", 0, 0, 4650},
        {"show Description", 4, 0, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.item >= 0) {
            menus.choose(s.item, QStringLiteral("mnuAOITogglePar"));
            click(0, col::Usage, Qt::RightButton);
        } else if (s.header == 0) {
            // The corner pops no column menu; the command there does nothing.
            window.selection().ClickCol = 0;
            window.HeaderMenuCommand(1);
        } else {
            menus.choose(1);
            click(0, s.header, Qt::RightButton);
        }
        EXPECT_EQ(g().ColWidth(col::Filler), s.filler);
    }
    EXPECT_EQ(widths(), (std::vector<int>{3300, 1080, 1800, 1350, 4650, 0}));
}

TEST_F(EditMenusTest, SortOnNameRightAfterTheFillSortsDescending)
{
    const QStringList ascending = names();
    menus.choose(0);
    click(0, col::Name, Qt::RightButton);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(names(), descending);
    menus.choose(0);
    click(0, col::Name, Qt::RightButton);
    EXPECT_EQ(names(), ascending);
    EXPECT_TRUE(g().TextMatrix(g().Rows() - 1, col::Name).isEmpty()) << "the new-row line stays last";
}

TEST_F(EditMenusTest, RowMenuStatesByRowKindAndByTheWindowsWired)
{
    // The menu as a right click on the row header shows it.
    const auto shownFor = [this](int row) {
        menus.dismiss();
        click(row, 0, Qt::RightButton);
        return menus.shown().back();
    };
    struct Case {
        const char *row;
        const char *item2;
        bool item2On, clipboardOn;
    };
    const Case cases[] = {
        {"Speed", "Trend \"Speed\"", true, true},
        {"T1", "Trend \"T1\"", false, true},
        {"Cfg", "Edit \"MotorCfg\" Data Type", true, true},
        {"V", "Edit \"Valve\" Definition", true, true},
        {"EnableIn", "Trend \"EnableIn\"", true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.row);
        const auto m = shownFor(rowOf(k.row));
        ASSERT_EQ(m.menu, "menu_AOIPars");
        ASSERT_EQ(m.captions.size(), 15);
        EXPECT_EQ(m.captions[2], QLatin1String(k.item2));
        EXPECT_EQ(m.enabled[2], k.item2On);
        for (int i : {0, 1, 3, 5, 6, 7})
            EXPECT_TRUE(m.enabled[std::size_t(i)]) << i;
        for (int i : {9, 10, 14})
            EXPECT_EQ(m.enabled[std::size_t(i)], k.clipboardOn) << i;
        EXPECT_FALSE(m.enabled[11]) << "Paste only on the new-row line";
        EXPECT_FALSE(m.enabled[12]);
    }
    // Commands whose windows the host has not wired show disabled: the
    // quick trend, cross reference, Find All and Go To as the main window
    // has them now.
    host.hidden = {int(RowCommand::Trend), int(RowCommand::CrossReference), int(RowCommand::FindAll),
                   int(RowCommand::GoTo)};
    const auto speed = shownFor(rowOf("Speed"));
    for (int i : {2, 3, 5, 7})
        EXPECT_FALSE(speed.enabled[std::size_t(i)]) << i;
    for (int i : {0, 1, 6, 9, 10, 14})
        EXPECT_TRUE(speed.enabled[std::size_t(i)]) << i;
    EXPECT_TRUE(shownFor(rowOf("Cfg")).enabled[2]) << "the data type's editor is there";

    // The new-row line names no entry: only the definition and, with the
    // clipboard holding a row, Paste.
    host.hidden.clear();
    sim.Types.AOIParsClip.push_back({});
    menus.dismiss();
    click(g().Rows() - 1, col::Name, Qt::RightButton);
    const auto line = menus.shown().back();
    for (int i : {0, 1, 2, 3, 5, 7, 9, 10, 14})
        EXPECT_FALSE(line.enabled[std::size_t(i)]) << i;
    EXPECT_TRUE(line.enabled[6]);
    EXPECT_TRUE(line.enabled[11]);
}

// The pop-up shows the row menu as its caller left it: captions and states
// are the caller's business, and the pop-up changes none of them.
TEST_F(EditMenusTest, ThePopUpLeavesTheCallersCaptionsAndStates)
{
    const int speed = rowOf("Speed");
    platform::PopupMenuItem *monitor = window.rowMenu().item(0);
    monitor->caption = QStringLiteral("Monitor \"Set by the caller\"");
    monitor->enabled = false;
    window.rowMenu().item(5)->enabled = true;
    host.hidden = {int(RowCommand::FindAll)};
    menus.dismiss();
    window.ShowGridMenu(speed, col::Name);
    ASSERT_FALSE(menus.shown().empty());
    const auto shown = menus.shown().back();
    EXPECT_EQ(shown.menu, "menu_AOIPars");
    EXPECT_EQ(shown.captions[0], QStringLiteral("Monitor \"Set by the caller\""));
    EXPECT_FALSE(shown.enabled[0]);
    EXPECT_TRUE(shown.enabled[5]) << "the pop-up applies no state of its own";
}

// Item 2 opens the editor of a type spelled as the instruction or data
// type is, also of a data type the file being imported brings; a type in
// another letter case is none of them, and its row gets the trend.
TEST_F(EditMenusTest, RowMenuItemTwoNamesTypesSpelledExactlyAndThoseBeingImported)
{
    const auto retype = [this](const char *name, const char *type) {
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Motor" && sim.Types.AOIPars[i][parfield::Name] == QLatin1String(name))
                sim.Types.AOIPars[i][parfield::DataType] = QLatin1String(type);
    };
    retype("V", "valve");
    retype("Cube", "pt");
    retype("T1", "Imported");
    sim.Types.UDTImpData.clear();
    UDTRow imported{};
    imported[udtfield::Name] = QStringLiteral("Imported");
    sim.Types.UDTImpData.push_back(imported);
    window.PrepareAOI();
    struct Case {
        const char *row, *item2;
        bool on;
    };
    const Case cases[] = {
        {"V", "Trend \"V\"", false},
        {"Cube", "Trend \"Cube\"", false},
        {"T1", "Edit \"Imported\" Data Type", true},
        {"Cfg", "Edit \"MotorCfg\" Data Type", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.row);
        menus.dismiss();
        click(rowOf(k.row), 0, Qt::RightButton);
        const auto m = menus.shown().back();
        EXPECT_EQ(m.captions[2], QLatin1String(k.item2));
        EXPECT_EQ(m.enabled[2], k.on);
    }
}

TEST_F(EditMenusTest, RowCommandsHandTheRowToTheHost)
{
    struct Case {
        int item;
        const char *row;
        RowCommand command;
    };
    const Case cases[] = {
        {0, "Speed", RowCommand::MonitorTag},   {1, "EnableIn", RowCommand::Properties},
        {1, "T1", RowCommand::Properties},      {2, "Ratio", RowCommand::Trend},
        {2, "Loc", RowCommand::OpenType},       {3, "Speed", RowCommand::CrossReference},
        {5, "Run", RowCommand::FindAll},        {6, "Speed", RowCommand::OpenDefinition},
        {7, "Speed", RowCommand::GoTo},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.row) + " item " + std::to_string(k.item));
        host.handed.clear();
        // The row header's right click captions the menu for its row.
        menus.choose(k.item);
        click(rowOf(k.row), 0, Qt::RightButton);
        ASSERT_EQ(host.handed.size(), 1u);
        EXPECT_EQ(host.handed[0].command, k.command);
        EXPECT_EQ(host.handed[0].aoi, "Motor");
        EXPECT_EQ(host.handed[0].aoiIndex, 1);
        EXPECT_EQ(host.handed[0].name, QLatin1String(k.row));
    }
    host.handed.clear();
    window.RowMenuCommand(12);
    window.RowMenuCommand(4);
    EXPECT_TRUE(host.handed.empty());
}

// This view shows the definition, whose rows reach a controller tag of the
// row's name only: where the project has none, Trend says why instead of
// opening a pen on a tag that does not exist; with such a tag it trends.
TEST_F(EditMenusTest, TrendOfARowWithoutSuchAControllerTagSaysWhy)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    const auto trend = [this](const char *row) {
        host.handed.clear();
        menus.choose(2);
        click(rowOf(row), col::Name, Qt::RightButton);
    };
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Cannot trend Ratio: it is a parameter of the Motor definition, which has no "
                                     "running value, and the project has no controller tag named Ratio.\n\nNo "
                                     "routine calls Motor yet: once a call has its instance tag, choose that "
                                     "instance in Data Context on the Monitor Tags tab to trend its Ratio."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    trend("Ratio");
    EXPECT_TRUE(host.handed.empty());

    // With instances in the selector the box points at them; a local tag is named so.
    sim.Routines.DataContext.entries.assign(1, DataContextEntry{});
    sim.Routines.DataContext.entries.push_back({QStringLiteral("Motor <definition>"), QString(), 1});
    sim.Routines.DataContext.entries.push_back({QStringLiteral("M1 (MainProgram)"), QStringLiteral("a001"), 2});
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Cannot trend Run: it is a local tag of the Motor definition, which has no "
                                     "running value, and the project has no controller tag named Run.\n\nChoose "
                                     "an instance of Motor in Data Context on the Monitor Tags tab to trend its "
                                     "Run."));
    trend("Run");
    EXPECT_TRUE(host.handed.empty());

    // A controller tag of the row's name is what the definition's Trend shows.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES (?1, ?2, ?3)"),
                              {QStringLiteral("Ratio"), kControllerScope, QStringLiteral("REAL")}));
    trend("Ratio");
    ASSERT_EQ(host.handed.size(), 1u);
    EXPECT_EQ(host.handed[0].command, RowCommand::Trend);
    EXPECT_EQ(host.handed[0].name, "Ratio");
}

TEST_F(EditMenusTest, CopyPasteCutAndDeleteFromTheRowMenu)
{
    // Copy Speed from its row header, paste on the new-row line: Speed1.
    click(rowOf("Speed"), 0);
    menus.choose(10);
    click(rowOf("Speed"), 0, Qt::RightButton);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    const int rowsBefore = g().Rows();
    menus.choose(11);
    click(g().Rows() - 1, col::Name, Qt::RightButton);
    EXPECT_EQ(g().Rows(), rowsBefore + 1);
    EXPECT_EQ(g().TextMatrix(g().Rows() - 2, col::Name).trimmed(), "Speed1");
    EXPECT_EQ(g().Row(), g().Rows() - 1) << "the new-row line stays current";
    EXPECT_TRUE(hasPar("Speed1"));

    // Delete the local tag Run: its row and entry go.
    click(rowOf("Run"), 0);
    menus.choose(14);
    click(rowOf("Run"), 0, Qt::RightButton);
    EXPECT_FALSE(hasLocalTag("Run"));
    EXPECT_FALSE(names().contains("Run"));
    EXPECT_TRUE(sim.FileChgd);

    // Cut Speed1, paste it back under its own name.
    click(rowOf("Speed1"), 0);
    menus.choose(9);
    click(rowOf("Speed1"), 0, Qt::RightButton);
    EXPECT_FALSE(hasPar("Speed1"));
    menus.choose(11);
    click(g().Rows() - 1, col::Name, Qt::RightButton);
    EXPECT_TRUE(hasPar("Speed1"));
    EXPECT_EQ(names().count("Speed1"), 1);
}

// Rows copied, a press on the new-row line's Name cell begins a row with
// its name editor open. Ctrl+V there, before a name is typed and with no
// text to paste, is the grid's Paste: the begun row gives way to the copies.
// With a name typed, or text on the clipboard, Ctrl+V pastes into the name.
TEST_F(EditMenusTest, CtrlVInTheNewRowsEmptyNameEditorPastesTheCopiedRows)
{
    window.activateWindow();
    click(rowOf("Speed"), 0);
    menus.choose(10);
    click(rowOf("Speed"), 0, Qt::RightButton);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    QApplication::clipboard()->clear();
    const int rowsBefore = g().Rows();
    const auto nameEditor = [this] { return window.findChild<QLineEdit *>(QStringLiteral("txtGetName")); };
    const auto pressNewRowName = [&] {
        click(g().Rows() - 1, col::Name);
        QApplication::processEvents();
        QLineEdit *name = nameEditor();
        EXPECT_TRUE(name && name->isVisible()) << "the press opens the name editor";
        return name;
    };
    QLineEdit *name = pressNewRowName();
    ASSERT_TRUE(name);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(window.selection().NewRowBegun) << "no begun row is left behind";
    EXPECT_EQ(g().Rows(), rowsBefore + 1) << "one copy, no empty begun row beside it";
    EXPECT_EQ(g().TextMatrix(g().Rows() - 2, col::Name).trimmed(), "Speed1");
    EXPECT_TRUE(hasPar("Speed1"));
    EXPECT_EQ(g().Row(), g().Rows() - 1) << "the new-row line stays current";

    // Text on the clipboard is pasted into the name, the copied rows kept.
    QApplication::clipboard()->setText(QStringLiteral("Flow"));
    name = pressNewRowName();
    ASSERT_TRUE(name);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Flow");
    QTest::keyClick(name, Qt::Key_Escape);
    QTest::keyClick(&g(), Qt::Key_Escape);
    QApplication::processEvents();

    // A name begun by hand is the student's: Ctrl+V adds to it.
    QApplication::clipboard()->clear();
    name = pressNewRowName();
    ASSERT_TRUE(name);
    QTest::keyClicks(name, QStringLiteral("Lev"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Lev");
    EXPECT_EQ(names().count("Speed2"), 0);
}

// The row menu of a row header acts on the row it names: the right click
// selects that row, dropping a selection elsewhere; a right click inside a
// selected block keeps the block, and one on the new-row line's header
// leaves nothing selected.
TEST_F(EditMenusTest, ARightClickOnARowHeaderSelectsTheRowItsMenuNames)
{
    const auto clipNames = [this] {
        QStringList n;
        for (std::size_t i = 1; i < sim.Types.AOIParsClip.size(); ++i)
            n << sim.Types.AOIParsClip[i][parfield::Name].trimmed();
        return n;
    };
    // Speed selected, then Delete from Run's header: Run goes, Speed stays.
    click(rowOf("Speed"), 0);
    menus.choose(14);
    click(rowOf("Run"), 0, Qt::RightButton);
    EXPECT_FALSE(hasLocalTag("Run"));
    EXPECT_TRUE(hasPar("Speed"));

    // Nothing selected: Copy from Ratio's header copies Ratio.
    window.ClearHighlight();
    menus.choose(10);
    click(rowOf("Ratio"), 0, Qt::RightButton);
    EXPECT_EQ(clipNames(), QStringList{QStringLiteral("Ratio")});
    EXPECT_TRUE(window.controller().rowSelected(rowOf("Ratio")));

    // A block Cfg to EnableIn: Copy from the header of a row inside it
    // copies the block, EnableIn, as ever, excepted.
    window.ClearHighlight();
    click(rowOf("Cfg"), 0);
    click(rowOf("EnableIn"), 0, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(window.controller().rowSelected(rowOf("Counts")));
    menus.choose(10);
    click(rowOf("Counts"), 0, Qt::RightButton);
    EXPECT_EQ(clipNames(), (QStringList{QStringLiteral("Cfg"), QStringLiteral("Counts"), QStringLiteral("Cube")}));

    // The new-row line's own menu (its header holds the pencil, whose menu
    // leaves Paste as the last menu set it): the block goes, Paste appends
    // the copies.
    menus.choose(11);
    click(g().Rows() - 1, col::Description, Qt::RightButton);
    for (int r = 1; r < g().Rows() - 1; ++r)
        EXPECT_FALSE(window.controller().rowSelected(r)) << g().TextMatrix(r, col::Name).toStdString();
    EXPECT_TRUE(hasPar("Cfg1"));
    EXPECT_TRUE(hasLocalTag("Counts1"));
}

// The menu of a data cell names that cell's row and enables Cut, Copy and
// Delete for it; the press on the cell has ended any selection, so each
// acts on the row it names rather than doing nothing.
TEST_F(EditMenusTest, ClipboardItemsOfADataCellMenuActOnItsRow)
{
    struct Case {
        const char *label;
        int item;
        bool copied, removed;
    };
    const Case cases[] = {
        {"Copy", 10, true, false},
        {"Cut", 9, true, true},
        {"Delete", 14, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (!hasPar("Speed")) {
            // Cut left Speed on the clipboard: pasted back for the next case.
            menus.choose(11);
            click(g().Rows() - 1, col::Name, Qt::RightButton);
        }
        ASSERT_TRUE(hasPar("Speed"));
        sim.Types.AOIParsClip.resize(1);
        click(rowOf("Flags"), 0); // a selection elsewhere, ended by the press on the cell
        menus.choose(c.item);
        click(rowOf("Speed"), col::DataType, Qt::RightButton);
        const bool inClip = sim.Types.AOIParsClip.size() == 2 && sim.Types.AOIParsClip[1][parfield::Name].trimmed() == u"Speed";
        EXPECT_EQ(inClip, c.copied);
        EXPECT_EQ(!hasPar("Speed"), c.removed);
        EXPECT_TRUE(hasPar("Flags"));
    }
}

class EditDragTest : public EditMenusTest {
protected:
    void pressAt(QPoint p) { QTest::mousePress(g().viewport(), Qt::LeftButton, {}, p); }
    void moveTo(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, g().viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(g().viewport(), &move);
    }
    void releaseAt(QPoint p) { QTest::mouseRelease(g().viewport(), Qt::LeftButton, {}, p); }
    std::vector<int> selected()
    {
        std::vector<int> rows;
        for (int r = 1; r < g().Rows(); ++r)
            if (window.controller().rowSelected(r))
                rows.push_back(r);
        return rows;
    }
    // A header drag from row first to row last.
    void selectBlock(int first, int last)
    {
        pressAt(cellPoint(first, 0));
        moveTo(cellPoint(last, 0));
        releaseAt(cellPoint(last, 0));
    }
};

TEST_F(EditDragTest, AHeaderDragOverTheHeaderRowSelectsUpToRowOneAndPastTheViewScrolls)
{
    selectBlock(4, 6);
    EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(window.selection().RowBlockSel);
    // Dragged up onto the header row: from row 1.
    click(8, col::Usage);
    pressAt(cellPoint(3, 0));
    moveTo(cellPoint(0, 0));
    releaseAt(cellPoint(0, 0));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g().TopRow(), 1);

    // A short view: held at its bottom edge the drag scrolls down.
    window.resize(1000, 170);
    QApplication::processEvents();
    click(1, col::Usage);
    const int top = g().TopRow();
    pressAt(cellPoint(1, 0));
    const QPoint bottom(5, g().viewport()->height() - 3);
    for (int i = 0; i < 3; ++i)
        moveTo(bottom);
    releaseAt(bottom);
    EXPECT_GT(g().TopRow(), top);
    ASSERT_GE(selected().size(), 3u);
    EXPECT_EQ(selected().front(), 1);
}

TEST_F(EditDragTest, ABlockDroppedOnTheNewRowLineAppendsCopiesAndStaysSelected)
{
    const int speed = rowOf("Speed");
    const int run = rowOf("Run");
    ASSERT_EQ(run + 1, speed);
    selectBlock(run, speed);
    const QStringList before = names();
    // Dropped on another row: nothing.
    pressAt(cellPoint(run, 0));
    moveTo(cellPoint(2, col::Name));
    releaseAt(cellPoint(2, col::Name));
    EXPECT_EQ(names(), before);
    // Dropped on the new-row line: Run1 and Speed1 at the end.
    selectBlock(run, speed);
    const int line = g().Rows() - 1;
    pressAt(cellPoint(run, 0));
    moveTo(cellPoint(line, col::Name));
    releaseAt(cellPoint(line, col::Name));
    EXPECT_EQ(names(), before + QStringList({"Run1", "Speed1"}));
    EXPECT_TRUE(hasLocalTag("Run1"));
    EXPECT_TRUE(hasPar("Speed1"));
    EXPECT_EQ(selected(), (std::vector<int>{run, speed})) << "the block stays selected, the copies not";
}

TEST_F(EditDragTest, TheNewRowLineSelectedTakesNoDrop)
{
    // A press on the new-row line's pencil, released there, selects it alone.
    const int line = g().Rows() - 1;
    selectBlock(line, line);
    ASSERT_EQ(selected(), (std::vector<int>{line}));
    const QStringList before = names();
    pressAt(cellPoint(line, 0));
    moveTo(cellPoint(line, col::Name));
    releaseAt(cellPoint(line, col::Name));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u);
}

// A copy replaces the clipboard also when it takes nothing: the built-in
// EnableIn dropped on the new-row line pastes nothing, not the rows an
// earlier copy left there.
TEST_F(EditDragTest, ADropOfOnlyABuiltInPastesNothingCopiedBefore)
{
    menus.choose(10);
    click(rowOf("Speed"), 0, Qt::RightButton);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    window.ClearHighlight();
    const int enableIn = rowOf("EnableIn");
    selectBlock(enableIn, enableIn);
    ASSERT_EQ(selected(), (std::vector<int>{enableIn}));
    const QStringList before = names();
    const int line = g().Rows() - 1;
    pressAt(cellPoint(enableIn, 0));
    moveTo(cellPoint(line, col::Name));
    releaseAt(cellPoint(line, col::Name));
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(hasPar("Speed1"));
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u);
}

// The main window's Edit menu runs Delete and Paste on the view as it
// stands: a delete with no row selected takes nothing and still marks the
// project changed; a paste while a data row is current adds the copies
// before the new-row line, as the row menu's Paste does.
TEST_F(EditMenusTest, EditMenuDeleteWithNoRowAndPasteOnADataRow)
{
    menus.choose(10);
    click(rowOf("Speed"), 0, Qt::RightButton);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    click(rowOf("EnableIn"), col::Name); // grey: opens nothing, ends the selection
    ASSERT_EQ(g().Row(), rowOf("EnableIn"));
    const QStringList before = names();

    sim.FileChgd = false;
    EXPECT_EQ(window.DeleteParams(), 0);
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(names(), before);
    for (int r = 1; r < g().Rows(); ++r)
        EXPECT_FALSE(window.controller().rowSelected(r)) << r;

    sim.FileChgd = false;
    EXPECT_EQ(window.PasteParams(), 1);
    EXPECT_EQ(names(), before + QStringList{QStringLiteral("Speed1")});
    EXPECT_TRUE(hasPar("Speed1"));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(g().Row(), g().Rows() - 1) << "the new-row line current, as after the row menu's Paste";
}

TEST_F(EditMenusTest, FindOverlayAndAReplaceTheChecksRefuse)
{
    const int speed = rowOf("Speed");
    g().setRow(speed);
    g().setCol(col::Name);
    window.Showtxt();
    QLineEdit &box = window.findOverlay();
    EXPECT_TRUE(box.isVisibleTo(&window));
    EXPECT_EQ(box.text(), "Speed");
    EXPECT_EQ(box.x(), g().x() + FlexGrid::toPixels(g().CellLeft() + 225));
    // On the Style column the overlay stays where and as it was.
    const QPoint was = box.pos();
    g().setCol(col::Style);
    window.Showtxt();
    EXPECT_EQ(box.pos(), was);
    EXPECT_EQ(box.text(), "Speed");

    // A name replaced onto another entry's: refused, the cell shows Speed again.
    g().setCol(col::Name);
    g().setTextMatrix(speed, col::Name, QStringLiteral("    Ratio"));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QString());
    const aoiedit::CellCommit refused = window.ReplaceWith();
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(g().TextMatrix(speed, col::Name).trimmed(), "Speed");
    EXPECT_TRUE(hasPar("Speed"));

    // Accepted: stored, and the grid shows the new name.
    g().setTextMatrix(speed, col::Name, QStringLiteral("    Rate"));
    const aoiedit::CellCommit stored = window.ReplaceWith();
    EXPECT_TRUE(stored.stored);
    EXPECT_TRUE(hasPar("Rate"));
    EXPECT_TRUE(names().contains("Rate"));
}

TEST_F(EditMenusTest, AClickOnTheFindOverlayHidesIt)
{
    const int speed = rowOf("Speed");
    QLineEdit &box = window.findOverlay();
    for (const int column : {col::Name, col::DataType, col::Description}) {
        SCOPED_TRACE(column);
        g().setRow(speed);
        g().setCol(column);
        window.Showtxt();
        ASSERT_TRUE(box.isVisibleTo(&window));
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, box.height() / 2));
        EXPECT_FALSE(box.isVisibleTo(&window));
        // The click reaches no cell: the found cell stays current, no editor opens.
        EXPECT_EQ(g().Row(), speed);
        EXPECT_EQ(g().Col(), column);
        EXPECT_FALSE(window.cellEditors().isOpen());
    }
}

TEST_F(EditMenusTest, ScreenshotOfTheRowMenuOpen)
{
    const int row = rowOf("Speed");
    click(row, 0);
    menus.dismiss();
    click(row, 0, Qt::RightButton); // captions and states for the row
    QPixmap shot = window.grab();
    const std::unique_ptr<QMenu> menu = platform::buildMenu(window.rowMenu());
    menu->adjustSize();
    {
        QPainter p(&shot);
        const QPixmap picture = menu->grab();
        // Below the row, lifted as far as the whole menu needs to show.
        const QPoint below = cellPoint(row, col::Name) + QPoint(20, 30);
        p.drawPixmap(below.x(), std::min(below.y(), shot.height() - picture.height() - 4), picture);
    }
    const QString path = QDir::current().filePath(QStringLiteral("aoiedit-row-menu.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
