/*
 * Tests the two pages of the New Trend wizard, the Add/Configure Tags form of its second page, and
 * the closing of a quick trend's window. The fixture fills an in-memory simulator and a matching
 * tag database, then either drives a page object directly or lets showNewTrendWizard open the
 * pages while queued callbacks act as the user. What a page did is read back from the trend
 * records, the tag database's display state, the change flag and two hook counters. Scripted
 * dialogs and boxes have to be queued before the call or click that raises them. The on-screen
 * tests use real modal loops instead, so they also show that the main window gets the mouse back.
 */
#include "simulator/process/windows/trendwindow/newtrendpages.h"
#include "simulator/process/windows/trendwindow/spinedit.h"
#include "tests/support/spinclick.h"

#include "simulator/ladder/tagpicker/pickertree.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPaintEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace varnholt;
using platform::MsgAnswer;

namespace {

// Holds a project "Line1" with one program "Mixer" and a few tags, entered twice: in the
// simulator's tag tables and in the tag database that feeds the grid. A tag added for a new test
// may need both entries. The hooks write into the fixture, so a test reads the wizard's outcome
// from opened and refills.
class Wizard : public ::testing::Test {
protected:
    Simulator sim;
    // A callback given to expectModal runs while the page is up, inside the call that opened it.
    // Locals it captures by reference must therefore outlive that call.
    testsupport::ScriptedDialogs dialogs;
    // Names passed to the open hook, in order. An empty list after the wizard returns means that
    // no trend was opened.
    QStringList opened;
    // Number of times the wizard asked for the organizer to be filled again. It tells a cancel on
    // the tag page (1) from a cancel on the General page (0).
    int refills = 0;
    NewTrendHooks hooks{[this](const QString &name) { opened << name; }, [this] { ++refills; }};

    Wizard()
    {
        // The project name becomes the prefix of controller-scope pens, so Tank_Level is recorded
        // as "Line1\Tank_Level".
        sim.ProjectName = QStringLiteral("Line1");
        ResetTagTables(sim.Tags);
        // Programs start at index 1 here. With size 2 there is one program, which gives the page's
        // scope box two items: the project and Mixer.
        sim.ProgData.resize(2);
        sim.ProgData[1][progfield::ProgName] = QStringLiteral("Mixer");
        AddToListOfDTs(sim.Tags, QStringLiteral("Tank_Level"), QStringLiteral("REAL"));
        AddToListOfDTs(sim.Tags, QStringLiteral("Delay"), QStringLiteral("TIMER"));
        AddToListOfDTs(sim.Tags, QStringLiteral("Delay.ACC"), QStringLiteral("DINT"));
        // The swap object lives to the end of the constructor, so Valve is added under Mixer while
        // the tags above went in under the controller. The tagRow calls further down name their
        // scope explicitly.
        const ScopeSwap swap(sim.Tags, QStringLiteral("Mixer"));
        AddToListOfDTs(sim.Tags, QStringLiteral("Valve"), QStringLiteral("BOOL"));
        // The same tags in the tag database, which the page's grid shows.
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        // The tables must exist before the first tagRow, which inserts straight into them.
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        // The first argument is the nesting level and selects the table: 0 for base tags, 1 for
        // members such as Delay.ACC, which also name their base tag.
        tagRow(0, "Tank_Level", kControllerScope, "REAL");
        tagRow(0, "Delay", kControllerScope, "TIMER", true);
        for (const char *member : {"Delay.PRE", "Delay.ACC"})
            tagRow(1, member, kControllerScope, "DINT", false, "Delay");
        tagRow(1, "Delay.DN", kControllerScope, "BOOL", false, "Delay");
        tagRow(0, "Valve", QStringLiteral("Mixer"), "BOOL");
    }
    // Inserts one tag row into the table of the given level, taking table and column names from
    // tagTable so that the SQL follows the schema. The path is stored both as path and as name.
    // With base set, the first ancestor column is added to the column list and a sixth placeholder
    // to the values; this covers level 1, whereas deeper levels need more ancestors than this
    // fills in.
    void tagRow(int level, const char *path, const QString &scope, const char *type, bool members = false,
                const char *base = nullptr)
    {
        const TagTable &t = tagTable(level);
        QStringList columns{t.pathColumn, t.column(u"Name"), t.column(u"ProgName"), t.column(u"DataType"),
                            t.column(u"HasTags")};
        if (base)
            columns << t.ancestorColumns.first();
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?%3)")
                                .arg(t.table, columns.join(u", "), base ? QStringLiteral(", ?") : QString());
        const QString p = QString::fromLatin1(path);
        // A tag with members is stored with "99" in HasTags, a tag without them with an empty
        // text.
        const QString has = members ? QStringLiteral("99") : QString();
        // The number of bound values has to match the placeholders built above, six with a base
        // and five without, hence two calls.
        const platform::db::Status st =
            base ? sim.conn.exec(sql, {p, p, scope, QString::fromLatin1(type), has, QString::fromLatin1(base)})
                 : sim.conn.exec(sql, {p, p, scope, QString::fromLatin1(type), has});
        EXPECT_TRUE(st.ok) << st.error.toStdString();
    }
    // Reads a tag's stored display state: "88" once its row has been opened, empty after a reset.
    // A missing row gives "<no row>", so a mistyped path cannot pass as an empty state.
    QString clicked(int level, const QString &path)
    {
        const TagTable &t = tagTable(level);
        const auto rows = sim.conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?")
                                             .arg(t.column(u"Clicked"), t.table, t.pathColumn),
                                         {path});
        return rows.empty() ? QStringLiteral("<no row>") : rows.rows[0][u"v"];
    }
    // The grid row (from 1) showing path, 0 when none.
    static int rowNamed(const frmNewT2 &page, const QString &name) { return page.tree().findRow(name); }
    // Paths of the rows now listed, top to bottom. Members of a closed tag are absent, so
    // comparing this list checks expansion and order together.
    static QStringList shown(const frmNewT2 &page)
    {
        QStringList paths;
        for (const auto &row : page.tree().rows())
            paths << row.path;
        return paths;
    }
};

// Finish is pressed twice in one modal session. The first press, with a blank name, must leave the
// page open; the second must close it and create the trend with the entries made in between.
TEST_F(Wizard, GeneralFinishRefusesBlankThenCreatesAndOpensTheTrend)
{
    dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
        auto &page = static_cast<frmNewTr &>(d);
        EXPECT_EQ(page.windowTitle(), "New Trend - General");
        EXPECT_FALSE(page.cmdBack->isEnabled());
        // The name is trimmed before it is judged: two spaces turn up in the message as ''. The
        // same trimming makes " Flow " below into the trend "Flow".
        page.txtName->setText(QStringLiteral("  "));
        // The box has to be queued before the click, since the click raises it and waits for the
        // answer.
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Failed to create trend ''.\r\nName is invalid."),
                          platform::MsgButtons::OK, platform::MsgIcon::Question, MsgAnswer::OK);
        page.cmdFinish->click();
        EXPECT_TRUE(page.isVisible()) << "the page stays open";
        page.txtName->setText(QStringLiteral(" Flow "));
        page.txtDesc->setPlainText(QStringLiteral("inflow"));
        // Letters never reach the period box; a value over the limit is cut when left.
        page.txtMajor->setFocus();
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        page.txtMajor->selectAll();
        // Of the seven keys, x and the point are dropped, leaving 4, 0, 0, 0, 0, which reads
        // 40000. Being over the limit is tolerated while typing and corrected when the box is
        // left.
        QTest::keyClicks(page.txtMajor, QStringLiteral("4x0.000"));
        EXPECT_EQ(page.txtMajor->text(), "40000");
        QTest::keyClick(page.txtMajor, Qt::Key_Up);
        EXPECT_EQ(page.txtMajor->text(), "40000") << "Up does nothing above the limit";
        dialogs.expectBox(QStringLiteral("Varnholt"),
                          QStringLiteral("Sample Period should be in the range of (1 - 32767). It is set to 32767."),
                          platform::MsgButtons::OK, platform::MsgIcon::Exclamation, MsgAnswer::OK);
        // Emitting the signal stands in for moving the focus away, so the range check runs without
        // depending on which widget is active.
        emit page.txtMajor->editingFinished(); // the box is left
        EXPECT_EQ(page.txtMajor->text(), "32767");
        // The arrows keep a value of their own; it must follow the corrected text, or the next
        // arrow click would start from a stale number.
        EXPECT_EQ(page.VScroll2->spinValue(), 32767);
        // No box is queued for this second leave, because 32767 is itself within the range.
        emit page.txtMajor->editingFinished(); // left again within the limits: nothing more said
        page.txtMajor->setText(QStringLiteral("5"));
        // The record keeps the period in milliseconds: 5 with the unit Second(s) is stored as 5 x
        // 1000, the "5000" checked after the wizard returns.
        page.cmbMilli->setCurrentText(QStringLiteral("Second(s)"));
        EXPECT_GE(page.cmbMilli->width(), page.cmbMilli->sizeHint().width()) << "\"Millisecond(s)\" reads whole";
        page.show();
        page.adjustSize();
        // Writes a picture of the page to the current directory, so the test needs that directory
        // to be writable.
        EXPECT_TRUE(page.grab().save(QDir::current().filePath(QStringLiteral("new-trend-general.png"))));
        page.cmdFinish->click();
    });
    // Runs the whole wizard; the callback queued above is executed inside this call, and the
    // checks below see the result after the page has closed.
    showNewTrendWizard(sim, nullptr, hooks);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Flow")});
    EXPECT_EQ(refills, 1);
    const TrendRow *rec = TrendTables(sim).record(QStringLiteral("Flow"));
    // A fatal check, because the lines below dereference the record.
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ((*rec)[trendfield::SamplePeriod], "5000");
    EXPECT_EQ((*rec)[trendfield::Description], "inflow");
    EXPECT_TRUE(sim.FileChgd);
}

// The period's upper arrow raises the period and its lower arrow lowers it,
// clicked where they are drawn; so do the arrows of every Trend Properties
// spin field.
TEST_F(Wizard, TheUpperArrowOfEachSpinFieldRaisesItsValue)
{
    // The page is built directly, without the wizard, since only its own controls are tested.
    frmNewTr page(sim);
    page.show();
    page.adjustSize();
    page.txtMajor->setText(QStringLiteral("100"));
    // Setting the text alone does not count as leaving the box; the signal hands 100 over to the
    // arrows before they are clicked.
    emit page.txtMajor->editingFinished();
    testsupport::clickScrollArrow(page.VScroll2, true);
    EXPECT_EQ(page.txtMajor->text(), "101");
    // Two clicks down from 101 give 99, one below the start, so a lower arrow that merely undid
    // the upper one's step would not pass.
    testsupport::clickScrollArrow(page.VScroll2, false);
    testsupport::clickScrollArrow(page.VScroll2, false);
    EXPECT_EQ(page.txtMajor->text(), "99");

    // The same check on the stand-alone spin field, from 40 up to 41 and then down twice to 39.
    SpinEdit spin(nullptr, SpinField(0, 80, QStringLiteral("40")), QStringLiteral("Maximum pen caption length"));
    // The clicks aim at where the arrows are drawn, so the field needs a real size and has to be
    // shown first.
    spin.resize(120, 21);
    spin.show();
    testsupport::clickScrollArrow(spin.arrows, true);
    EXPECT_EQ(spin.text(), "41");
    testsupport::clickScrollArrow(spin.arrows, false);
    testsupport::clickScrollArrow(spin.arrows, false);
    EXPECT_EQ(spin.text(), "39");
}

// Four pages are queued in the order in which the wizard shows them: General, tags, General again
// after Back, tags again. Each callback must end its page with a button, as the next one is
// reached through that button's result.
TEST_F(Wizard, TagPagePicksAddsGoesBackAndFinishesWithThePens)
{
    dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
        auto &general = static_cast<frmNewTr &>(d);
        general.txtName->setText(QStringLiteral("Mix"));
        general.cmdNext->click();
        // Next ends the dialog with a result code of its own, by which it can be told from Finish
        // and Cancel.
        EXPECT_EQ(d.result(), frmNewTr::Next);
    });
    dialogs.expectModal(QStringLiteral("frmNewT2"), [&](QDialog &t) {
        auto &page = static_cast<frmNewT2 &>(t);
        // isVisibleTo asks whether the button would show along with its page, so the check holds
        // even while the page itself is not on the screen. In the wizard the page offers Finish,
        // not OK.
        EXPECT_TRUE(page.cmdFinish->isVisibleTo(&page));
        EXPECT_FALSE(page.cmdOK->isVisibleTo(&page));
        // One item for the project, which stands for the controller scope, and one for Mixer.
        EXPECT_EQ(page.ImageCombo1->count(), 2);
        EXPECT_EQ(page.ImageCombo1->itemText(0), "Line1");
        page.pickRow(rowNamed(page, QStringLiteral("Delay")));
        EXPECT_FALSE(page.cmdAdd->isEnabled()) << "a timer is not trendable";
        // Delay has to be opened first: until then Delay.ACC is not listed and rowNamed would
        // return 0.
        page.toggleRow(rowNamed(page, QStringLiteral("Delay")));
        page.pickRow(rowNamed(page, QStringLiteral("Delay.ACC")));
        EXPECT_TRUE(page.cmdAdd->isEnabled());
        page.cmdAdd->click();
        // Adding uses up the candidate, so the button stays off until another row is picked.
        EXPECT_FALSE(page.cmdAdd->isEnabled());
        // Going back with one pen already added sets up the check on the second visit that the
        // list starts empty.
        page.cmdBack->click();
    });
    dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
        auto &general = static_cast<frmNewTr &>(d);
        EXPECT_EQ(general.txtName->text(), "Mix") << "Back shows the entries typed before";
        general.cmdNext->click();
    });
    dialogs.expectModal(QStringLiteral("frmNewT2"), [&](QDialog &t) {
        auto &page = static_cast<frmNewT2 &>(t);
        EXPECT_TRUE(page.pens.entries().isEmpty()) << "Back discarded the list";
        page.addRow(rowNamed(page, QStringLiteral("Tank_Level")), true);
        // Item 1 is Mixer. The choice changes the rows of the grid, so Valve's row number is
        // looked up afterwards.
        page.ImageCombo1->setCurrentIndex(1);
        page.pickRow(rowNamed(page, QStringLiteral("Valve")));
        page.cmdAdd->click();
        EXPECT_EQ(page.lstTags->count(), 2);
        EXPECT_EQ(page.lstTags->item(1)->text(), "Mixer\\Valve");
        page.show();
        EXPECT_TRUE(page.grab().save(QDir::current().filePath(QStringLiteral("new-trend-tags.png"))));
        page.cmdFinish->click();
    });
    showNewTrendWizard(sim, nullptr, hooks);
    EXPECT_EQ(opened, QStringList{QStringLiteral("Mix")});
    const TrendRow *rec = TrendTables(sim).record(QStringLiteral("Mix"));
    ASSERT_NE(rec, nullptr);
    // Pens take their slots in the order in which they were added, counted from 0.
    EXPECT_EQ((*rec)[trendfield::penTag(0)], "Line1\\Tank_Level");
    EXPECT_EQ((*rec)[trendfield::penTag(1)], "Mixer\\Valve");
    // This test never touches the period, so the record shows the General page's default.
    EXPECT_EQ((*rec)[trendfield::SamplePeriod], "100");
}

// Follows the display state from mouse press to database and back: opening Delay, adding a member,
// which closes everything again, and finally Space and Escape.
TEST_F(Wizard, TagGridExpandsAStructureAndADoubleClickedMemberBecomesAPen)
{
    frmNewT2 page(sim, nullptr);
    // A page used without the wizard is prepared in this order: the mode with trend name and
    // present pens, here none, then LoadMSFG to fill the grid, then show.
    page.setAddConfigureMode(QStringLiteral("A"), QStringList{});
    page.LoadMSFG();
    page.show();
    EXPECT_EQ(shown(page), (QStringList{QStringLiteral("Delay"), QStringLiteral("Tank_Level")}))
        << "collapsed base tags of the controller only";
    // Rectangle of a tag's name cell in viewport coordinates. Rows from rowNamed count from 1 and
    // model rows from 0, hence the minus 1. Opening or closing a row moves the others, so the
    // rectangle must be taken anew after each such step.
    const auto cell = [&](const QString &path) {
        return page.MSFlexGrid1->visualRect(page.MSFlexGrid1->model()->index(rowNamed(page, path) - 1, 1));
    };
    // A press on the plus box of Delay opens it; the state is the tag database's.
    const QRect delay = cell(QStringLiteral("Delay"));
    // Where the press lands within the name cell decides what it does: 4 pixels from the left edge
    // is the plus box, 90 pixels in is the name.
    QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(delay.left() + 4, delay.center().y()));
    // The members come out sorted by name, although the fixture inserted Delay.PRE before
    // Delay.ACC.
    EXPECT_EQ(shown(page), (QStringList{QStringLiteral("Delay"), QStringLiteral("Delay.ACC"), QStringLiteral("Delay.DN"),
                                        QStringLiteral("Delay.PRE"), QStringLiteral("Tank_Level")}));
    // "88" is the stored state of an opened row.
    EXPECT_EQ(clicked(0, QStringLiteral("Delay")), "88");
    EXPECT_FALSE(page.cmdAdd->isEnabled()) << "the timer itself is no pen";
    ASSERT_TRUE(page.grab().save(QDir::current().filePath(QStringLiteral("new-trend-tag-grid.png"))));

    // A press on a member's name picks it; a double click adds it and closes every row.
    const QRect acc = cell(QStringLiteral("Delay.ACC"));
    const QPoint onName(acc.left() + 90, acc.center().y());
    QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, onName);
    // A single press on the name only makes the tag the candidate, with the project name in front;
    // the pen list is unchanged until Add or a double click.
    EXPECT_EQ(page.CandidateTag, "Line1\\Delay.ACC");
    EXPECT_TRUE(page.cmdAdd->isEnabled());
    QTest::mouseDClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(page.pens.entries(), QStringList{QStringLiteral("Line1\\Delay.ACC")});
    // The add clears the stored state at both levels, the base tag's and the member's, so the next
    // load starts with closed rows.
    EXPECT_EQ(clicked(0, QStringLiteral("Delay")), "");
    EXPECT_EQ(clicked(1, QStringLiteral("Delay.ACC")), "");

    // Space opens the current row; Escape closes the page and undoes its own first expansion.
    page.LoadMSFG();
    page.MSFlexGrid1->setFocus();
    // Space acts on the current row, so that row is set explicitly and the grid given the focus
    // before the key is sent.
    page.MSFlexGrid1->setCurrentIndex(page.MSFlexGrid1->model()->index(rowNamed(page, QStringLiteral("Delay")) - 1, 1));
    QTest::keyClick(page.MSFlexGrid1, Qt::Key_Space);
    EXPECT_EQ(clicked(0, QStringLiteral("Delay")), "88");
    // Escape goes to the grid but has to reach the page: it rejects the dialog and clears the
    // state that Space had just written.
    QTest::keyClick(page.MSFlexGrid1, Qt::Key_Escape);
    EXPECT_EQ(clicked(0, QStringLiteral("Delay")), "");
    EXPECT_EQ(clicked(1, QStringLiteral("Delay.PRE")), "");
    EXPECT_EQ(page.result(), QDialog::Rejected);
    EXPECT_FALSE(page.isVisible());
}

// The grid as the student sees it: the scope column shown, the row last
// picked drawn again when another is clicked, and a press on the header
// making the heading row current with every row selected.
TEST_F(Wizard, TagGridShowsTheScopeRepaintsTheOldRowAndAHeaderPressSelectsAll)
{
    // Works on a page on the screen, because it judges what is repainted and not just what is
    // selected.
    frmNewT2 page(sim, nullptr);
    page.setAddConfigureMode(QStringLiteral("A"), QStringList{});
    page.LoadMSFG();
    page.show();
    // Paint events arrive only once the window is exposed; without the wait the repaint log could
    // miss them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTableView &grid = *page.MSFlexGrid1;
    const int byDefault = grid.horizontalHeader()->defaultSectionSize();
    for (const int c : {tagpicker::pickcol::DataType, tagpicker::pickcol::Description, tagpicker::pickcol::Scope}) {
        EXPECT_FALSE(grid.isColumnHidden(c)) << c;
        EXPECT_EQ(grid.columnWidth(c), byDefault) << c;
    }
    // The heading is the column's caption as the grid gives it, while the cells below hold the
    // scope's name.
    EXPECT_EQ(grid.model()->headerData(tagpicker::pickcol::Scope, Qt::Horizontal).toString(), "ProgName0");
    EXPECT_EQ(grid.model()->index(rowNamed(page, QStringLiteral("Delay")) - 1, tagpicker::pickcol::Scope).data(),
              kControllerScope);

    // Which parts of the grid were painted since the last look.
    struct PaintLog : QObject {
        // Collects the regions of successive paint events until it is reset.
        QRegion painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Returning false below lets each event go on to the grid, so watching does not keep
            // it from being painted.
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } log;
    // A scroll area paints its contents on its viewport, so the filter has to sit there and not on
    // the grid.
    grid.viewport()->installEventFilter(&log);
    const auto cell = [&](const QString &path) {
        return grid.visualRect(grid.model()->index(rowNamed(page, path) - 1, 1));
    };
    const QRect delay = cell(QStringLiteral("Delay"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(delay.left() + 4, delay.center().y()));
    // Repaints are queued, not done at once. They are flushed before the log is emptied, so that
    // what it holds later comes from the second click alone.
    QApplication::processEvents();
    log.painted = QRegion();
    // Taken after Delay was opened, since the member has no row before that.
    const QRect acc = cell(QStringLiteral("Delay.ACC"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(acc.left() + 90, acc.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(log.painted.contains(cell(QStringLiteral("Delay")).center()))
        << "Delay, no longer selected, is drawn again";
    EXPECT_TRUE(log.painted.contains(cell(QStringLiteral("Delay.ACC")).center()));
    EXPECT_TRUE(page.cmdAdd->isEnabled());

    // A press on the header: the heading row current, the selection down
    // to the last row, no candidate and no display state changed.
    const QStringList before = shown(page);
    QHeaderView *header = grid.horizontalHeader();
    // The press lands 20 pixels inside the second section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
    // Listed tags count from 1, so 0 is the heading row.
    EXPECT_EQ(page.tree().currentRow(), 0);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), grid.model()->rowCount());
    EXPECT_FALSE(page.cmdAdd->isEnabled());
    EXPECT_EQ(shown(page), before);
    // Delay was opened earlier and must still be open, which shows that the header press did not
    // touch the stored state.
    EXPECT_EQ(clicked(0, QStringLiteral("Delay")), "88");
    // A click on a name afterwards picks that row alone.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(acc.left() + 90, acc.center().y()));
    // The earlier selection of all rows must not survive a plain click.
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(page.tree().currentRow(), rowNamed(page, QStringLiteral("Delay.ACC")));
}

// Any program item lists the program-scope tags of every program, each
// named by its own program as a pen; the first item only the controller's.
// Picking a name leaves the controller icons in view.
TEST_F(Wizard, AProgramItemListsEveryProgramsTagsAndPicksKeepTheIconsInView)
{
    // Adds a second program, so that the tags of two programs can be told apart by the prefix of
    // their pens.
    sim.ProgData.resize(3);
    sim.ProgData[2][progfield::ProgName] = QStringLiteral("Alpha");
    tagRow(0, "Pump", QStringLiteral("Alpha"), "BOOL");
    // Names run from Spare01 to Spare15, padded to two digits so that they sort in number order.
    // The temporary byte array behind constData lasts to the end of the whole call, long enough
    // for tagRow to copy the text.
    for (int i = 1; i <= 15; ++i)
        tagRow(0, QStringLiteral("Spare%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), kControllerScope,
               "DINT");
    frmNewT2 page(sim, nullptr);
    page.setAddConfigureMode(QStringLiteral("A"), QStringList{});
    page.LoadMSFG();
    page.show();
    ASSERT_EQ(page.ImageCombo1->count(), 3);

    // Enough controller rows for a vertical scroll bar, which leaves the
    // grid narrower than the icon and name columns: a press on a name
    // shows the row without scrolling the icon column away.
    QScrollBar *sideways = page.MSFlexGrid1->horizontalScrollBar();
    // With 17 controller rows in order (Delay, the fifteen spares, Tank_Level), these are rows 4,
    // 17 and 15, so the view has to move down and up again between presses.
    for (const char *name : {"Spare03", "Tank_Level", "Spare14"}) {
        const int row = rowNamed(page, QString::fromLatin1(name));
        // Row 0 means not listed and would turn into model row -1 below.
        ASSERT_GT(row, 0) << name;
        // Brings the row into view by its icon column, so that this scrolling does not itself
        // shift the grid sideways before the press is tested.
        page.MSFlexGrid1->scrollTo(page.MSFlexGrid1->model()->index(row - 1, 0));
        const QRect cell = page.MSFlexGrid1->visualRect(page.MSFlexGrid1->model()->index(row - 1, 1));
        QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 90, cell.center().y()));
        EXPECT_EQ(page.CandidateTag, QStringLiteral("Line1\\") + QString::fromLatin1(name));
        EXPECT_EQ(sideways->value(), 0) << name;
        EXPECT_EQ(page.MSFlexGrid1->columnViewportPosition(0), 0) << name << ": the icon column in view";
    }
    // The arrow keys move the current row and show it, the icons as well.
    page.MSFlexGrid1->setFocus();
    // Starting at Spare14, the last row picked, two steps up and one down end on Spare13.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(page.MSFlexGrid1, key);
        EXPECT_EQ(sideways->value(), 0);
        EXPECT_EQ(page.MSFlexGrid1->columnViewportPosition(0), 0);
    }
    EXPECT_EQ(page.MSFlexGrid1->currentIndex().row() + 1, rowNamed(page, QStringLiteral("Spare13")));

    page.ImageCombo1->setFocus();
    // The box is stepped with the keyboard: item 1 is Mixer and item 2 is Alpha. Both must give
    // the same list.
    for (const int item : {1, 2}) {
        QTest::keyClick(page.ImageCombo1, Qt::Key_Down);
        ASSERT_EQ(page.ImageCombo1->currentIndex(), item);
        EXPECT_EQ(shown(page), (QStringList{QStringLiteral("Pump"), QStringLiteral("Valve")}))
            << "Alpha's and Mixer's tags under either program: " << page.ImageCombo1->currentText().toStdString();
    }
    const QRect pump =
        page.MSFlexGrid1->visualRect(page.MSFlexGrid1->model()->index(rowNamed(page, QStringLiteral("Pump")) - 1, 1));
    QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(pump.left() + 90, pump.center().y()));
    QTest::mouseDClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(pump.left() + 90, pump.center().y()));
    // Measured after Pump has been added, as the add may lay out the grid anew.
    const QRect valve =
        page.MSFlexGrid1->visualRect(page.MSFlexGrid1->model()->index(rowNamed(page, QStringLiteral("Valve")) - 1, 1));
    QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(valve.left() + 90, valve.center().y()));
    QTest::mouseDClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(valve.left() + 90, valve.center().y()));
    // The box still stands on Alpha, yet Valve is named "Mixer\Valve": the prefix comes from the
    // tag's own row and not from the chosen item.
    EXPECT_EQ(page.pens.entries(), (QStringList{QStringLiteral("Alpha\\Pump"), QStringLiteral("Mixer\\Valve")}))
        << "each pen named by its own program";
    QTest::keyClick(page.ImageCombo1, Qt::Key_Home);
    ASSERT_EQ(page.ImageCombo1->currentIndex(), 0);
    EXPECT_FALSE(shown(page).contains(QStringLiteral("Pump"))) << "the first item: the controller's tags only";
    EXPECT_TRUE(shown(page).contains(QStringLiteral("Tank_Level")));
}

// A DINT four levels below its base tag is the deepest row the grid lists
// (its bits are not): it shows no expander, and a press where one would be
// opens nothing.
TEST_F(Wizard, TheDeepestRowsPressOpensNothingAndSaysWhy)
{
    // The index of a path in this list is its nesting level, so chain[a] also serves as the
    // ancestor at level a.
    const QStringList chain{QStringLiteral("Deep"), QStringLiteral("Deep.A"), QStringLiteral("Deep.A.B"),
                            QStringLiteral("Deep.A.B.C"), QStringLiteral("Deep.A.B.C.D")};
    // Unlike tagRow this fills in all ancestors, which deep rows need. It returns nothing, as the
    // fatal checks inside require; a failure leaves the lambda but does not stop the test.
    const auto row = [&](int level, const QString &path, const char *type, bool members) {
        const TagTable &t = tagTable(level);
        const platform::db::Status made = sim.conn.exec(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                .arg(t.table, t.pathColumn, t.column(u"Name"), t.column(u"ProgName"), t.column(u"DataType")),
            {path, path, kControllerScope, QString::fromLatin1(type)});
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        if (members) {
            ASSERT_TRUE(sim.conn
                            .exec(QStringLiteral("UPDATE %1 SET %2 = '99' WHERE %3 = ?")
                                      .arg(t.table, t.column(u"HasTags"), t.pathColumn),
                                  {path})
                            .ok);
        }
        // One ancestor column for each level above the row. For Deep.A.B at level 2 these are Deep
        // and Deep.A; a base tag at level 0 has none.
        for (int a = 0; a < level; ++a) {
            ASSERT_TRUE(sim.conn
                            .exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                      .arg(t.table, t.ancestorColumns[a], t.pathColumn),
                                  {chain[a], path})
                            .ok);
        }
    };
    for (int level = 0; level < 4; ++level)
        row(level, chain[level], "Outer", true);
    // The DINT is marked as having members and its bits exist one level down, so a row that does
    // not open cannot be put down to missing data.
    row(4, chain[4], "DINT", true);
    for (const char *bit : {"Deep.A.B.C.D.0", "Deep.A.B.C.D.1"})
        row(5, QString::fromLatin1(bit), "BOOL", false);

    frmNewT2 page(sim, nullptr);
    page.setAddConfigureMode(QStringLiteral("A"), QStringList{});
    page.LoadMSFG();
    page.show();
    // Presses where a row's plus box is or would be drawn. The row is looked up on each call,
    // because every opened level adds rows.
    const auto pressBox = [&](const QString &path) {
        const int at = rowNamed(page, path);
        ASSERT_GT(at, 0) << path.toStdString() << " not listed";
        const QRect r = page.MSFlexGrid1->visualRect(page.MSFlexGrid1->model()->index(at - 1, 1));
        QTest::mouseClick(page.MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
    };
    // The plus box of every level opens it, down to the level-3 structure.
    for (int level = 0; level < 4; ++level)
        pressBox(chain[level]);
    // Opening the level-3 structure must list the DINT directly below it.
    ASSERT_EQ(rowNamed(page, chain[4]), rowNamed(page, chain[3]) + 1);
    const auto &deepest = page.tree().rows()[std::size_t(rowNamed(page, chain[4]) - 1)];
    // The picture is checked before and after the press; had the press opened the row, the second
    // check would find another one.
    EXPECT_EQ(tagpicker::nameCell(deepest).picture, QStringLiteral("PLUS20W"));

    pressBox(chain[4]);
    // An opened row would hold "88" here.
    EXPECT_EQ(clicked(4, chain[4]), "4") << "the deepest row stays closed";
    EXPECT_EQ(clicked(5, QStringLiteral("Deep.A.B.C.D.0")), "");
    EXPECT_EQ(tagpicker::nameCell(page.tree().rows()[std::size_t(rowNamed(page, chain[4]) - 1)]).picture,
              QStringLiteral("PLUS20W"));
    // The hint names the tag pressed and takes its first bit, .0, as the example to type.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("The bits of Deep.A.B.C.D are not listed here: type the bit after "
                                               "its name (Deep.A.B.C.D.0).")) << "the press says why";
    EXPECT_EQ(shown(page).size(), 7) << "the five rows of Deep, Delay and Tank_Level";
}

// A cancel here differs from one on the General page: nothing is created or opened, yet the
// organizer is refilled once.
TEST_F(Wizard, CancelOnTheTagPageCreatesNothingButRefillsTheOrganizer)
{
    dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
        auto &general = static_cast<frmNewTr &>(d);
        general.txtName->setText(QStringLiteral("Mix"));
        general.cmdNext->click();
    });
    dialogs.expectModal(QStringLiteral("frmNewT2"), [](QDialog &t) {
        auto &page = static_cast<frmNewT2 &>(t);
        // Help leaves the page open, so Cancel can follow in the same callback; the request is
        // recorded by the scripted dialogs and checked at the end.
        page.cmdHelp->click();
        page.cmdCxlNew->click();
    });
    showNewTrendWizard(sim, nullptr, hooks);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("Mix")));
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/Configure_Tags_to_Trend.htm");
}

// Cancel or Escape on the General page makes nothing and leaves the
// organizer as it was: no refill, which would scroll it to its top.
TEST_F(Wizard, CancelOnTheGeneralPageLeavesTheOrganizerAlone)
{
    // Each way of closing is a function on the page, so both go through the same checks.
    const std::pair<const char *, std::function<void(frmNewTr &)>> ways[] = {
        {"Cancel", [](frmNewTr &page) { QTest::mouseClick(page.cmdCxl, Qt::LeftButton); }},
        {"Escape", [](frmNewTr &page) { QTest::keyClick(page.txtName, Qt::Key_Escape); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        // The counter belongs to the fixture and is shared by both passes.
        refills = 0;
        dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
            auto &page = static_cast<frmNewTr &>(d);
            // The page is shown before keys and clicks are sent to its controls, as a user would
            // find it.
            page.show();
            // A valid name is typed first, so that the missing trend is due to the cancel and not
            // to a refused name.
            QTest::keyClicks(page.txtName, QStringLiteral("Mix"));
            close(page);
        });
        showNewTrendWizard(sim, nullptr, hooks);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(refills, 0);
        EXPECT_FALSE(TrendExists(sim, QStringLiteral("Mix")));
    }
}

// The wizard in its own modal loops, as File > New Component > Trend runs
// it, clicked through the window system: every way through the pages ends
// with the main window taking the mouse again.
TEST_F(Wizard, OnScreenEveryWayThroughThePagesLeavesTheMainWindowTakingClicks)
{
    using testsupport::OnScreenModals;
    using Act = std::function<void(QWidget &)>;
    const auto general = [](QWidget &w) -> frmNewTr & { return static_cast<frmNewTr &>(w); };
    const auto tags = [](QWidget &w) -> frmNewT2 & { return static_cast<frmNewT2 &>(w); };
    // Opening step of the cases that reach the tag page. It really types and clicks, so the focus
    // and the mouse have to work on the page.
    const Act typeMixThenNext = [&](QWidget &w) {
        QTest::keyClicks(general(w).txtName, QStringLiteral("Mix"));
        OnScreenModals::click(*general(w).cmdNext);
    };
    // The tag page is captioned as a page of the wizard, as the General
    // page is.
    QStringList tagPageCaptions;
    // Notes the caption before the click, since the click closes the page.
    const Act back = [&](QWidget &w) {
        tagPageCaptions << w.windowTitle();
        OnScreenModals::click(*tags(w).cmdBack);
    };
    QString shownAgain;
    const Act readNameThen = [&](QWidget &w) { shownAgain = general(w).txtName->text(); };
    // One route through the wizard: the windows expected in order, what to do in each, and what
    // must be left afterwards. A route without Back expects an empty shownAgain.
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, Act>> steps;
        QString shownAgain; // the General page's name after Back
        bool made;
    };
    // The route that ends with Finish on the tag page adds no pen, so it also shows that a trend
    // may be created without any.
    const std::vector<Case> cases{
        {"Back, then Cancel",
         {{"frmNewTr", typeMixThenNext},
          {"frmNewT2", back},
          {"frmNewTr", [&](QWidget &w) { readNameThen(w); OnScreenModals::click(*general(w).cmdCxl); }}},
         QStringLiteral("Mix"), false},
        {"Back, Next again, then Finish",
         {{"frmNewTr", typeMixThenNext},
          {"frmNewT2", back},
          {"frmNewTr", [&](QWidget &w) { readNameThen(w); OnScreenModals::click(*general(w).cmdNext); }},
          {"frmNewT2", [&](QWidget &w) { OnScreenModals::click(*tags(w).cmdFinish); }}},
         QStringLiteral("Mix"), true},
        {"Escape on the tag page",
         {{"frmNewTr", typeMixThenNext}, {"frmNewT2", [](QWidget &w) { OnScreenModals::key(w, Qt::Key_Escape); }}},
         QString(), false},
        {"Escape on the General page",
         {{"frmNewTr", [](QWidget &w) { OnScreenModals::key(w, Qt::Key_Escape); }}}, QString(), false},
        {"Finish on the General page",
         {{"frmNewTr",
           [&](QWidget &w) {
               QTest::keyClicks(general(w).txtName, QStringLiteral("Mix"));
               OnScreenModals::click(*general(w).cmdFinish);
           }}},
         QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        main.resize(400, 300);
        // Owned by the main window and deleted with it at the end of each case. Its click count
        // shows whether the window reacts to the mouse.
        auto *organizer = new QPushButton(QStringLiteral("Organizer"), &main);
        organizer->setGeometry(10, 10, 120, 30);
        int mainClicks = 0;
        QObject::connect(organizer, &QPushButton::clicked, [&] { ++mainClicks; });
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The results are cleared for each case; otherwise the name read in an earlier route would
        // be compared with this one's expectation.
        shownAgain.clear();
        opened.clear();
        {
            // The inner block ends the on-screen script before the main window is clicked, so that
            // the last click is not taken by it.
            OnScreenModals screen;
            for (const auto &[window, act] : c.steps)
                screen.when(QString::fromLatin1(window), act);
            showNewTrendWizard(sim, &main, hooks);
            // Steps left over would mean that the wizard closed before showing a window the route
            // expects.
            EXPECT_EQ(screen.stepsLeft(), 0);
        }
        EXPECT_EQ(shownAgain, c.shownAgain) << "Back shows the General page with what was typed";
        // Taking the list with exchange empties it for the next case. The tag page carries the
        // General page's caption, and a route without Back has nothing to compare.
        for (const QString &caption : std::exchange(tagPageCaptions, {}))
            EXPECT_EQ(caption, "New Trend - General");
        EXPECT_EQ(TrendExists(sim, QStringLiteral("Mix")), c.made);
        EXPECT_EQ(opened, c.made ? QStringList{QStringLiteral("Mix")} : QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no window of the wizard is left modal";
        OnScreenModals::click(*organizer);
        EXPECT_EQ(mainClicks, 1) << "the main window takes the mouse once the wizard has gone";
        // The cases share one simulator, and Finish refuses a name already in use, so Mix has to
        // go before the next route.
        if (c.made)
            DelTrend(sim, QStringLiteral("Mix"));
    }
}

// Remove, clicked on the screen, takes the pen out of the trend at once in
// Add/Configure Tags, whether OK or Cancel ends the page; the wizard's Remove
// leaves a trend already of the typed name alone.
TEST_F(Wizard, RemoveTakesThePenOutOfTheTrendAtOnceInAddConfigureOnly)
{
    using testsupport::OnScreenModals;
    // Used to build trend A and to read it back; the pages get the same simulator, so their
    // changes show up here.
    TrendTables t(sim);
    // Builds trend A afresh with two pens. A pen is kept in two places, the trend's list rows and
    // its record, so both are filled. Deleting first removes what the previous pass left behind.
    const auto make = [&] {
        DelTrend(sim, QStringLiteral("A"));
        t.appendRecord(QStringLiteral("A"));
        for (const char *tag : {"Line1\\Tank_Level", "Mixer\\Valve"}) {
            (void)t.AddToList(QString::fromLatin1(tag), QStringLiteral("A"));
            (void)t.AddPenToTrendData(QString::fromLatin1(tag), QStringLiteral("A"));
        }
        // Building the trend must not count as a change, so that a flag found set later comes from
        // the page.
        sim.FileChgd = false;
    };
    // Lists the record's pens first and then the list rows, marked "row ", so that one comparison
    // covers both stores. The full trend gives four entries; with Tank_Level gone from both, two
    // remain. A pen removed from just one store would give three.
    const auto pensOfA = [&] {
        QStringList pens;
        for (int s = 0; s < trendfield::Pens; ++s)
            if (const QString &tag = (*t.record(QStringLiteral("A")))[trendfield::penTag(s)]; !tag.isEmpty())
                pens << tag;
        // Starts at 1, leaving out entry 0 of the list.
        for (std::size_t r = 1; r < sim.COTree.ListofTrends.size(); ++r)
            if (sim.COTree.ListofTrends[r][1] == QLatin1String("A"))
                pens << QStringLiteral("row ") + sim.COTree.ListofTrends[r][2];
        return pens;
    };
    // Clicks the first pen in the list, then Remove. The item's rectangle is in viewport
    // coordinates, so the click is aimed at the viewport.
    const auto removeFirst = [](frmNewT2 &page) {
        ASSERT_GE(page.lstTags->count(), 1);
        OnScreenModals::click(*page.lstTags->viewport(), page.lstTags->visualItemRect(page.lstTags->item(0)).center());
        OnScreenModals::click(*page.cmdRemove);
    };
    const QStringList valveOnly{QStringLiteral("Mixer\\Valve"), QStringLiteral("row Mixer\\Valve")};
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        make();
        bool removedAtOnce = false;
        {
            OnScreenModals screen;
            screen.when(QStringLiteral("frmNewT2"), [&](QWidget &w) {
                auto &page = static_cast<frmNewT2 &>(w);
                EXPECT_EQ(page.windowTitle(), "Add/Configure Tags - A");
                removeFirst(page);
                EXPECT_EQ(page.lstTags->count(), 1);
                // Evaluated while the page is still open, before OK or Cancel; checking after it
                // has closed could not tell an immediate removal from one made on leaving.
                removedAtOnce = pensOfA() == valveOnly && sim.FileChgd;
                OnScreenModals::click(*(ok ? page.cmdOK : page.cmdCxlAdd));
            });
            // The return value tells how the page ended: true for OK, false for Cancel. It says
            // nothing of whether pens were removed.
            EXPECT_EQ(configureTrendTags(sim, nullptr, QStringLiteral("A")), ok);
            EXPECT_EQ(screen.stepsLeft(), 0);
        }
        EXPECT_TRUE(removedAtOnce) << "the record and the trend's row lose the pen before the page closes";
        EXPECT_EQ(pensOfA(), valveOnly) << "Cancel does not bring the pen back";
        EXPECT_TRUE(sim.FileChgd);
    }
    // The wizard with the name of trend A typed: its Finish refuses the
    // name, and Remove takes nothing from A.
    make();
    {
        OnScreenModals screen;
        screen
            .when(QStringLiteral("frmNewTr"),
                  [](QWidget &w) {
                      auto &general = static_cast<frmNewTr &>(w);
                      // Next accepts a name already in use, which is how the tag page can be
                      // reached here with the name of an existing trend.
                      QTest::keyClicks(general.txtName, QStringLiteral("A"));
                      OnScreenModals::click(*general.cmdNext);
                  })
            .when(QStringLiteral("frmNewT2"), [&](QWidget &w) {
                auto &page = static_cast<frmNewT2 &>(w);
                // The tag added is also A's first pen, so a Remove that reached into the trend
                // would show up in the comparison below.
                page.addRow(rowNamed(page, QStringLiteral("Tank_Level")), false);
                removeFirst(page);
                EXPECT_EQ(page.lstTags->count(), 0);
                OnScreenModals::click(*page.cmdCxlNew);
            });
        showNewTrendWizard(sim, nullptr, hooks);
        EXPECT_EQ(screen.stepsLeft(), 0);
    }
    // Both pens are still in both stores.
    EXPECT_EQ(pensOfA(), (QStringList{QStringLiteral("Line1\\Tank_Level"), QStringLiteral("Mixer\\Valve"),
                                      QStringLiteral("row Line1\\Tank_Level"), QStringLiteral("row Mixer\\Valve")}));
    // The flag was cleared by make, so going through the wizard and cancelling must not mark the
    // project as changed.
    EXPECT_FALSE(sim.FileChgd);
}

// Both pages keep their size: a fixed dialog frame with its close box, no
// minimise or maximise button, on the screen as well.
TEST_F(Wizard, BothPagesHaveAFixedFrameWithoutMinimiseOrMaximise)
{
    frmNewTr general(sim);
    frmNewT2 tags(sim);
    for (QDialog *page : std::initializer_list<QDialog *>{&general, &tags}) {
        SCOPED_TRACE(page->objectName().toStdString());
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
        // Read from the native window and not from the widget, as these are the flags the window
        // system works with. The handle exists once the page has been shown.
        const Qt::WindowFlags flags = page->windowHandle()->flags();
        // Without the customize hint the window manager is told nothing of
        // the frame and gives the page its own minimise and maximise buttons.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        // Equal smallest and largest sizes are what keeps the frame from being resized.
        EXPECT_EQ(page->minimumSize(), page->maximumSize());
        page->hide();
    }
}

// Adds a form registry and the quick trend of Tank_Level. As a member of the derived class the
// registry is destroyed before the simulator and the dialogs of the base, so those are still there
// while it goes.
class QuickTrendClosing : public Wizard {
protected:
    platform::FormRegistry forms;
    // The trend behind this window is stored as "<Tank_Level>", the tag's name in angle brackets.
    frmTrend &openQuick()
    {
        return openQuickTrend(forms, sim, nullptr, QStringLiteral("Tank_Level"), kControllerScope);
    }
    // Queues the answer to the save question; call it before unload, which raises the question.
    void expectQuestion(MsgAnswer answer)
    {
        dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Would you like to save the Trend?"),
                          platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, answer);
    }
};

// Takes the three answers in turn. Cancel refuses the unload and keeps the window, so the same
// window can then be closed with Yes; No is tried on a second one.
TEST_F(QuickTrendClosing, CancelKeepsNoForgetsYesNamesIt)
{
    frmTrend &w = openQuick();
    expectQuestion(MsgAnswer::Cancel);
    EXPECT_FALSE(forms.unload(w));
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmTrend")));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].offsetX, 100);
    EXPECT_EQ(dialogs.boxes()[0].offsetY, 80);

    expectQuestion(MsgAnswer::Yes);
    int refilled = 0;
    // The window has its own refill callback, separate from the wizard's hooks, and it must be
    // called once after the naming.
    w.refillOrganizer = [&] { ++refilled; };
    // The General page serves here to name the trend: with Renaming set, the period is hidden and
    // Next is off, leaving Finish or a cancel as the way out.
    dialogs.expectModal(QStringLiteral("frmNewTr"), [&](QDialog &d) {
        auto &page = static_cast<frmNewTr &>(d);
        EXPECT_TRUE(page.Renaming);
        EXPECT_FALSE(page.txtMajor->isVisibleTo(&page));
        EXPECT_FALSE(page.cmdNext->isEnabled());
        page.txtName->setText(QStringLiteral("Tank Level"));
        page.cmdFinish->click();
    });
    EXPECT_TRUE(forms.unload(w));
    // The reference w is not used from here on, as its window has been unloaded and is now
    // deleted.
    forms.deleteUnloaded();
    EXPECT_EQ(refilled, 1);
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("Tank Level")));
    // The quick trend is renamed, not copied: the old name is gone, and the pen is found under the
    // new one.
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("<Tank_Level>")));
    EXPECT_EQ((*TrendTables(sim).record(QStringLiteral("Tank Level")))[trendfield::penTag(0)], "Line1\\Tank_Level");
    EXPECT_TRUE(sim.FileChgd);

    frmTrend &again = openQuick();
    expectQuestion(MsgAnswer::No);
    EXPECT_TRUE(forms.unload(again));
    forms.deleteUnloaded();
    // No removes the quick trend but must leave alone the trend saved from the earlier one.
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("<Tank_Level>")));
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("Tank Level")));
}

// Once Yes has been answered, giving up on the name page no longer stops the close. The trend
// survives under its quick name.
TEST_F(QuickTrendClosing, YesThenCancelOnTheNamePageClosesAndKeepsTheQuickTrend)
{
    frmTrend &w = openQuick();
    expectQuestion(MsgAnswer::Yes);
    dialogs.expectModal(QStringLiteral("frmNewTr"), [](QDialog &d) { d.reject(); });
    EXPECT_TRUE(forms.unload(w));
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("<Tank_Level>")));
}

TEST_F(QuickTrendClosing, DeletingTheShownTrendClosesItsWindowWithoutAsking)
{
    TrendTables t(sim);
    t.appendRecord(QStringLiteral("A"));
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("A"));
    // Deleting a trend that the window does not show must leave the window open.
    closeDeletedTrend(forms, QStringLiteral("B"));
    EXPECT_TRUE(forms.isLoaded(w));
    closeDeletedTrend(forms, QStringLiteral("A"));
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmTrend")));

    frmTrend &quick = openQuick();
    // The trend is deleted first and the window closed after. No save question is queued here,
    // since there is nothing left to save.
    DelTrend(sim, quick.TrendName);
    closeDeletedTrend(forms, QStringLiteral("<Tank_Level>"));
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmTrend"))) << "no save question for a deleted trend";
}

} // namespace
