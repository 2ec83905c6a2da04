// The New Tag window as the main window's commands open it: the ladder's
// context menu, the organizer's tags items and File > New Component > Tag
// each show it with the scope they propose; the ladder's tag becomes the
// operand the menu was opened over, and Tag Properties opens on it.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/ladderhooks.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/organizer/frmcotree.h"
#include "platform/controls/treeview.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt {
namespace {

struct Shown {
    QString scope, name, dataType, caption;
    bool operator==(const Shown &) const = default;
};
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << '{' << s.scope.toStdString() << ", " << s.name.toStdString() << ", " << s.dataType.toStdString() << ", "
        << s.caption.toStdString() << '}';
}

class NewTagOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ResetTagTables(sim.Tags);
        sim.ProjectName = QStringLiteral("Plant");
        sim.ProjectLoaded = true;
        sim.ProjFilePath = QStringLiteral("Plant.V5X");
        laddertest::ProgBuilder b(sim);
        b.program(QStringLiteral("MainProgram")).routine(QStringLiteral("MainRoutine"));
        b.rung(QStringLiteral("TON(?,1000,0);"));
        b.program(QStringLiteral("Conveyor")).routine(QStringLiteral("MainRoutine"));
        b.load();
        sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 1;
        window.enableProjectCommands();
    }

    // What the window showed when it opened.
    static Shown shownIn(QDialog &w)
    {
        auto &d = static_cast<ndlg &>(w);
        return {d.cmbScope->currentText(), d.txtName->text(), d.txtDataType->text(), d.windowTitle()};
    }
    QString element() const { return sim.Routines.LADS.cell(1, 1, 0, 1); }
    QString baseRow(const QString &tag)
    {
        const platform::db::Rows r = sim.conn.query(
            QStringLiteral("SELECT ProgName0 AS scope, DataType0 AS type FROM Table00 WHERE Tagname = ?"), {tag});
        return r && r.size() == 1 ? r.rows[0][u"scope"] + u' ' + r.rows[0][u"type"] : QString();
    }

    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    frmVarnholt window{sim};
    LadderWindowHooks ladderHooks{sim, window.ladderView(), window};
};

TEST_F(NewTagOpeners, EachOpenerShowsTheWindowWithItsScope)
{
    EXPECT_TRUE(ladderHooks.available(editor::LadderCommand::NewTag));
    EXPECT_TRUE(ladderHooks.available(editor::LadderCommand::EditTagProps));
    EXPECT_TRUE(window.organizerHooks().available(OrgCommand::NewTag));
    // Fetched each time: the File menu rebuilds its submenus.
    const auto menuItem = [&] { return window.mainMenus().item("menu_FileNewAO", menuitem::NewTag); };
    ASSERT_NE(menuItem(), nullptr);
    EXPECT_TRUE(menuItem()->isEnabled());

    struct Case {
        const char *opener;
        std::function<void()> open;
        Shown shown;
    };
    const Case cases[] = {
        {"ladder menu over a timer's operand", [&] { ladderHooks.newTag(QStringLiteral("Delay"), QStringLiteral("TIMER")); },
         {"MainProgram", "Delay", "TIMER", "New Tag"}},
        {"organizer, a program's tags",
         [&] { window.organizerHooks().newTag(NewTagPreset{QStringLiteral("Conveyor"), QStringLiteral("Conveyor")}); },
         {"Conveyor", "?", "DINT", "New Tag"}},
        {"organizer, controller tags",
         [&] { window.organizerHooks().newTag(NewTagPreset{kControllerScope, QStringLiteral("Plant")}); },
         {"Plant", "?", "DINT", "New Tag"}},
        {"File menu, a program's tags shown",
         [&] {
             sim.ProgTagsVisible = QStringLiteral("Conveyor");
             menuItem()->trigger();
         },
         {"Conveyor", "?", "BOOL", "New Tag"}},
        {"File menu, controller tags shown",
         [&] {
             sim.ProgTagsVisible = kControllerScope;
             menuItem()->trigger();
         },
         {"Plant", "?", "BOOL", "New Tag"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opener);
        Shown shown;
        bool opened = false;
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            opened = true;
            shown = shownIn(w);
            w.reject();
        });
        c.open();
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(baseRow(c.shown.name), QString()) << "Cancel makes no tag";
    }
    EXPECT_EQ(element(), QStringLiteral("TON,?,1000,0"));
}

TEST_F(NewTagOpeners, TheOrganizersNewTagGivesTheRungsTheFocusBack)
{
    window.resize(1000, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    sim.Ladder->DrawLadder();
    QWidget &ladder = window.ladderView().picLadder();
    ASSERT_TRUE(ladder.isVisible());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ladder.clearFocus(); // the student right-clicked the organizer's tags item
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            auto &d = static_cast<ndlg &>(w);
            d.txtName->setText(QStringLiteral("Lamp"));
            ok ? d.OKButton->click() : w.reject();
        });
        window.organizerHooks().newTag(NewTagPreset{kControllerScope, QStringLiteral("Plant")});
        // The rungs are the main window's focus widget again: OK's pause
        // between the tag's rows may have let the dialog become the active
        // window, and the main window gets the focus back when the window
        // system activates it again.
        EXPECT_EQ(window.focusWidget(), &ladder);
    }
    EXPECT_EQ(baseRow(QStringLiteral("Lamp")), QStringLiteral("CONTRFLAGX45BZ DINT"));
}

TEST_F(NewTagOpeners, TheLadderMenusTagBecomesTheOperandAndOpensInTagProperties)
{
    // The press over the box's first line left it in ParamSel.
    sim.LadderLine.ParamSel = 1;
    dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
        auto &d = static_cast<ndlg &>(w);
        d.txtName->setText(QStringLiteral("Delay"));
        EXPECT_TRUE(d.grab().save(QDir::current().filePath(QStringLiteral("new-tag-from-ladder.png"))));
        d.OKButton->click();
    });
    ladderHooks.newTag(QStringLiteral("?"), QStringLiteral("TIMER"));
    EXPECT_EQ(baseRow(QStringLiteral("Delay")), QStringLiteral("MainProgram TIMER"));
    EXPECT_EQ(element(), QStringLiteral("TON,Delay,1000,0"));
    EXPECT_TRUE(sim.FileChgd);

    Shown shown;
    dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
        shown = shownIn(w);
        w.reject();
    });
    ladderHooks.run(editor::LadderCommand::EditTagProps, QStringLiteral("Delay"));
    EXPECT_EQ(shown, (Shown{"MainProgram", "Delay", "TIMER", "Tag Properties - Delay"}));
}

// New Tag offered over a box's operand line that names no tag yet, chosen
// from the menu of a right-click on that line: the tag it proposes is a
// DINT on every line, the timer's and an instruction call's instance line
// among them.
struct NewTagOverBoxLines : testing::LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        AOIDefnRow d;
        d[defnfield::Name] = QStringLiteral("DelayOn");
        sim.Types.AOIDefns.push_back(d);
        const auto par = [&](const char *name, const char *type, bool visible) {
            AOIParRow r;
            r[parfield::Owner] = QStringLiteral("DelayOn");
            r[parfield::Name] = QString::fromLatin1(name);
            r[parfield::DataType] = QString::fromLatin1(type);
            r[parfield::Usage] = QStringLiteral("Input");
            r[parfield::Visible] = visible ? QStringLiteral("true") : QStringLiteral("false");
            sim.Types.AOIPars.push_back(r);
        };
        par("EnableIn", "BOOL", false);
        par("Start", "BOOL", true);
        b.program("Main").routine("MainRoutine").rung("XIC(Start)TON(?,?,?);").rung("TON(Delay,?,?);").rung("DelayOn(?,?);");
    }
};

TEST_F(NewTagOverBoxLines, TheTagProposedIsADint)
{
    const struct {
        const char *line;
        int rung, element, boxLine;
        const char *name;
    } cases[] = {
        {"a timer's \"?\" Timer line", 0, 2, 1, "?"},
        {"a timer's \"?\" Preset line", 0, 2, 2, "?"},
        {"a timer's Timer line naming no tag", 1, 1, 1, "Delay"},
        {"an instruction call's \"?\" instance line", 2, 1, 1, "?"},
        {"an instruction call's \"?\" parameter line", 2, 1, 2, "?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_FALSE(cell(c.rung, c.element).isEmpty());
        QString name, type;
        bool opened = false;
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            auto &d = static_cast<ndlg &>(w);
            opened = true;
            name = d.txtName->text();
            type = d.txtDataType->text();
            w.reject();
        });
        platform::ScriptedPopupPresenter popups;
        popups.choose(0); // New Tag...
        QTest::mouseClick(picture().viewport(), Qt::RightButton, {}, inView(boxLine(c.rung, c.element, c.boxLine)));
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_TRUE(popups.shown()[0].captions.value(0).startsWith(u"New ")) << popups.shown()[0].captions.value(0).toStdString();
        EXPECT_TRUE(opened);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(type, u"DINT");
    }
}

// The style list the ladder's "New Tag..." offers follows the type it
// proposes: a contact's "?" is a BOOL, which keeps "Decimal" with the list
// locked; the integer types offer the four integer styles with "Decimal",
// a REAL its own two, and a type without one style none chosen.
struct NewTagStyles : testing::LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("XIC(?)OTE(?);");
    }
    struct Style {
        QStringList items;
        QString chosen;
        bool enabled = false;
        bool operator==(const Style &) const = default;
    };
    static Style styleOf(QDialog &w)
    {
        QComboBox *box = static_cast<ndlg &>(w).cmbStyle;
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return {items, box->currentText(), box->isEnabled()};
    }
};
void PrintTo(const NewTagStyles::Style &s, std::ostream *os)
{
    *os << '{' << s.items.join(u',').toStdString() << " / " << s.chosen.toStdString() << (s.enabled ? " enabled}" : " disabled}");
}

TEST_F(NewTagStyles, FollowTheProposedType)
{
    const QStringList integer = {"Binary", "Octal", "Decimal", "Hex"};
    // The contact's and the coil's "?" through a real right-click.
    for (int element : {1, 2}) {
        SCOPED_TRACE(element);
        Style shown;
        QString type;
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            shown = styleOf(w);
            type = static_cast<ndlg &>(w).txtDataType->text();
            w.reject();
        });
        platform::ScriptedPopupPresenter popups;
        popups.choose(0); // New Tag...
        QTest::mouseClick(picture().viewport(), Qt::RightButton, {}, inView(contactName(0, element)));
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(popups.shown()[0].captions.value(0), u"New Tag...");
        EXPECT_EQ(type, u"BOOL");
        EXPECT_EQ(shown, (Style{integer, "Decimal", false}));
    }

    // The types the menu may propose for other operands.
    LadderWindowHooks hooks{sim, window->ladderView(), *window};
    const struct {
        const char *type, *shownType;
        Style style;
    } cases[] = {
        {"", "DINT", {integer, "Decimal", true}},
        {"SINT", "SINT", {integer, "Decimal", true}},
        {"INT", "INT", {integer, "Decimal", true}},
        {"DINT", "DINT", {integer, "Decimal", true}},
        {"REAL", "REAL", {{"Float", "Exponential"}, "Float", true}},
        {"TIMER", "TIMER", {integer, "", false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        Style shown;
        QString type;
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            shown = styleOf(w);
            type = static_cast<ndlg &>(w).txtDataType->text();
            w.reject();
        });
        hooks.newTag(QStringLiteral("?"), QString::fromLatin1(c.type));
        EXPECT_EQ(type, QString::fromLatin1(c.shownType));
        EXPECT_EQ(shown, c.style);
    }
}

// A BOOL made from the contact's menu is stored with the "Decimal" the
// locked list shows.
TEST_F(NewTagStyles, ABoolFromAContactKeepsDecimal)
{
    sim.Routines.Organizer.LatestProg = QStringLiteral("Main");
    dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
        auto &d = static_cast<ndlg &>(w);
        QTest::keyClicks(d.txtName, QStringLiteral("Start"));
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    platform::ScriptedPopupPresenter popups;
    popups.choose(0);
    QTest::mouseClick(picture().viewport(), Qt::RightButton, {}, inView(contactName(0, 1)));
    const platform::db::Rows r = sim.conn.query(
        QStringLiteral("SELECT DataType0 AS type, Style0 AS style FROM Table00 WHERE Tagname = ?"), {QStringLiteral("Start")});
    ASSERT_TRUE(r && r.size() == 1);
    EXPECT_EQ(r.rows[0][u"type"], u"BOOL");
    EXPECT_EQ(r.rows[0][u"style"], u"Decimal");
}

// The ladder's New Tag never meets an open CPT expression editor: the
// right press that opens the ladder's menu first stores the editor's text
// in its CPT and closes it, so the tag goes to the operand the menu was
// opened over and the expression keeps what was typed, nothing appended.
struct NewTagBesideTheExpressionEditor : testing::LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("CPT(Out,Speed*2);").rung("TON(?,1000,0);");
    }
};

TEST_F(NewTagBesideTheExpressionEditor, TheRightPressStoresAndClosesTheEditorFirst)
{
    doubleClick(boxLine(0, 1, 3)); // the CPT's Expression line, under Dest's value
    auto *editor = static_cast<frmCPT *>(window->forms().find(kCPTFormName));
    ASSERT_TRUE(editor && editor->isVisible());
    editor->txtExp->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->txtExp, QStringLiteral("+1"));

    bool editorShown = true;
    dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
        const QWidget *open = window->forms().find(kCPTFormName);
        editorShown = open && open->isVisible();
        auto &d = static_cast<ndlg &>(w);
        d.txtName->setText(QStringLiteral("Delay"));
        d.OKButton->click();
    });
    platform::ScriptedPopupPresenter popups;
    popups.choose(0); // New Tag...
    QTest::mouseClick(picture().viewport(), Qt::RightButton, {}, inView(boxLine(1, 1, 1)));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_FALSE(editorShown);
    EXPECT_EQ(cell(0, 1), QStringLiteral("CPT,Out,Speed*2+1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("TON,Delay,1000,0"));
}

// A tag made by a "New Tag..." of another window while the CPT expression
// editor stands open joins the expression: the editor shows the name on the
// end of its text, and the CPT stores the trimmed text before it with the
// name at once. With the editor closed, the CPT keeps its expression.
TEST_F(NewTagBesideTheExpressionEditor, ATagFromTheOrganizerJoinsTheOpenExpression)
{
    window->FillTreeView();
    platform::TreeView &tree = window->organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const auto items = widget->findItems(QStringLiteral("Controller Tags"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    QTreeWidgetItem *controllerTags = items[0];
    const auto stored = [&](const QString &tag) {
        const platform::db::Rows r =
            sim.conn.query(QStringLiteral("SELECT ProgName0 AS scope FROM Table00 WHERE Tagname = ?"), {tag});
        return r && r.size() == 1 ? r.rows[0][u"scope"] : QString();
    };
    // The organizer's Ctrl+W on its Controller Tags node.
    const auto newTagFromTheOrganizer = [&](const QString &name) {
        widget->scrollToItem(controllerTags);
        QApplication::processEvents();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(controllerTags).center());
        ASSERT_EQ(widget->currentItem(), controllerTags);
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            auto &d = static_cast<ndlg &>(w);
            d.txtName->selectAll();
            QTest::keyClicks(d.txtName, name);
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        QTest::keyClick(widget, Qt::Key_W, Qt::ControlModifier);
        dialogs.verifyAllShown();
    };

    doubleClick(boxLine(0, 1, 3)); // the CPT's Expression line, under Dest's value
    auto *editor = static_cast<frmCPT *>(window->forms().find(kCPTFormName));
    ASSERT_TRUE(editor && editor->isVisible());
    editor->txtExp->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->txtExp, QStringLiteral("+ "));
    newTagFromTheOrganizer(QStringLiteral("Offset"));
    ASSERT_EQ(stored(QStringLiteral("Offset")), kControllerScope);
    ASSERT_TRUE(editor->isVisible()) << "the editor stays open for more typing";
    EXPECT_EQ(editor->txtExp->toPlainText(), QStringLiteral("Speed*2+ Offset"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("CPT,Out,Speed*2+Offset"));

    // Escape closes the editor; the CPT keeps what it took.
    QTest::keyClick(editor->txtExp, Qt::Key_Escape);
    ASSERT_FALSE(window->forms().isLoaded(kCPTFormName));
    newTagFromTheOrganizer(QStringLiteral("Gain"));
    EXPECT_EQ(stored(QStringLiteral("Gain")), kControllerScope);
    EXPECT_EQ(cell(0, 1), QStringLiteral("CPT,Out,Speed*2+Offset"));
}

} // namespace
} // namespace varnholt
