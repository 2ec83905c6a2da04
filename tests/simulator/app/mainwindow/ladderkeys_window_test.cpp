// The keys the menus show beside their items, pressed on the ladder as a
// student presses them: each does what the item of the selection's menu
// (or of the Edit menu) does. While the program runs, what would edit it
// is refused and the status line says why and what to do.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/controls/statusbar.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/elementbrowser/dtdlg.h"
#include "simulator/editing/editor/laddermenus.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/state/views/editorstate.h"
#include "tests/simulator/editing/windows/elementbrowser/treeclicks.h"
#include "tests/simulator/ladder/search/elementfakes.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace varnholt {
namespace {

using testing::LadderEditWindow;

struct LadderMenuKeys : LadderEditWindow {
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        picture().setFocus();
        QTest::keyClick(&picture(), k, modifiers);
    }
    void clickOn(QPointF onPicture)
    {
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
    }
    void clickRung(int r) { clickOn(QPointF(10, at(r, 0).HitTop + 4)); }
    int rungs() const { return sim.Routines.LADS.rungCount(1, 1); }
    QString statusLine() const { return window->mainStatusBar().text(QStringLiteral("LHSPanel")); }
};

TEST_F(LadderMenuKeys, TheMenusKeysDoWhatTheirItemsDo)
{
    // An element: copy and paste it after itself, delete the copy, cut the
    // original, undo the cut.
    clickOn(contactName(0, 1));
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rungText(0), "XIC(?)XIC(?)OTE(Motor);");
    ASSERT_EQ(sim.Routines.InstrSel, 2) << "the pasted element is selected";
    key(Qt::Key_Delete);
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
    clickOn(contactName(0, 1));
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(rungText(0), "OTE(Motor);");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");

    // A rung selected by its number: its menu's keys copy, paste, add and
    // delete rungs.
    clickRung(1);
    ASSERT_EQ(sim.Routines.InstrSel, 0);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(rungs(), 4);
    EXPECT_EQ(rungText(2), "TON(?,?,?);");
    key(Qt::Key_Delete);
    EXPECT_EQ(rungs(), 3);
    clickRung(0);
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(rungs(), 4);
    EXPECT_EQ(rungText(1), ";");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(rungs(), 3);
    EXPECT_EQ(rungText(1), "TON(?,?,?);");

    // The Edit menu's Cut, Copy and Delete do what the keys do: a rung
    // selected as a whole is cut as a rung.
    clickRung(1);
    editItem("Cu&t")->trigger();
    EXPECT_EQ(rungs(), 2);
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");

    // Alt+Ins opens Add Ladder Element, as its items do.
    clickOn(contactName(0, 1));
    bool browserShown = false;
    dialogs.expectModal(QStringLiteral("DTdlg"), [&](QDialog &w) {
        browserShown = true;
        w.reject();
    });
    key(Qt::Key_Insert, Qt::AltModifier);
    EXPECT_TRUE(browserShown);
}

TEST_F(LadderMenuKeys, KeysTypedIntoTheEntryBoxStayItsOwn)
{
    doubleClick(contactName(0, 1));
    ASSERT_TRUE(box().isOpen());
    box().txtLabel->setText(QStringLiteral("Start"));
    box().txtLabel->setCursorPosition(0);
    QTest::keyClick(box().txtLabel, Qt::Key_Delete);
    EXPECT_EQ(box().text(), "tart") << "Del deletes a character of the entry";
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);") << "and no element";
    QTest::keyClick(box().txtLabel, Qt::Key_Escape);
}

// Enter on a selected element opens the entry a double click there opens:
// a contact's name, a box's selected operand line, and on a box's title line
// the instruction's name, so what is typed next goes where the mark is.
TEST_F(LadderMenuKeys, EnterOnASelectedElementActsAsADoubleClickOnIt)
{
    struct Case {
        const char *name;
        QPointF (*where)(const LadderMenuKeys &);
        int rung;
        const char *shown;
        const char *typed;
        const char *after;
    };
    const Case cases[] = {
        {"a contact", [](const LadderMenuKeys &t) { return t.contactName(0, 1); }, 0, "?", "Start",
         "XIC(Start)OTE(Motor);"},
        {"a box's title line",
         [](const LadderMenuKeys &t) { return QPointF(t.at(1, 1).ElemX + 40.0, t.at(1, 1).HitTop + 3.0); }, 1, "TON",
         "TOF", "TOF(?,0,0);"},
        {"a box's operand line",
         [](const LadderMenuKeys &t) { return QPointF(t.at(1, 1).HitLeft + 68.0, t.at(1, 1).ElemY + 10.0); },
         1, "?", "T1", "TOF(T1,0,0);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clickOn(c.where(*this));
        ASSERT_EQ(sim.Routines.RungSel, c.rung);
        ASSERT_EQ(sim.Routines.InstrSel, 1);
        key(Qt::Key_Return);
        ASSERT_TRUE(box().isOpen()) << "Enter opened no entry";
        EXPECT_EQ(box().text(), QString::fromLatin1(c.shown));
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(rungText(c.rung), QString::fromLatin1(c.after));
    }
}

// While the scan runs: what would edit the program is refused, at once and
// with the reason; copying still works.
TEST_F(LadderMenuKeys, WhileTheProgramRunsEditsAreRefusedWithTheReason)
{
    const QString ready = statusLine();
    const int before = rungs();
    sim.ScanningIsOn = true;

    struct Case {
        const char *name;
        std::function<void(LadderMenuKeys &)> act;
    };
    const Case cases[] = {
        {"Del on an element", [](LadderMenuKeys &t) { t.clickOn(t.contactName(0, 1)); t.key(Qt::Key_Delete); }},
        {"Ctrl+X on a rung", [](LadderMenuKeys &t) { t.clickRung(0); t.key(Qt::Key_X, Qt::ControlModifier); }},
        {"Ctrl+R on a rung", [](LadderMenuKeys &t) { t.clickRung(0); t.key(Qt::Key_R, Qt::ControlModifier); }},
        {"the rung menu's Add Rung", [](LadderMenuKeys &t) { t.rungMenu(0, 5); }},
        {"an operand name typed",
         [](LadderMenuKeys &t) {
             t.doubleClick(t.contactName(0, 1));
             t.type("Start");
             EXPECT_FALSE(t.box().isOpen()) << "the entry goes with the reason";
         }},
        {"a press held on an element",
         [](LadderMenuKeys &t) {
             const QPoint p = t.inView(t.contactName(0, 1));
             t.mouse(QEvent::MouseButtonPress, p);
             t.clock.advance(600);
             t.mouse(QEvent::MouseButtonRelease, p);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window->mainStatusBar().setText(QStringLiteral("LHSPanel"), ready).ok());
        c.act(*this);
        EXPECT_EQ(statusLine(), editor::kGoOfflineToEdit);
        EXPECT_FALSE(sim.LadderView.Marks.drawn.empty()) << "the selection stays on the picture";
        EXPECT_EQ(rungs(), before);
        EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
    }

    // Copying changes no program.
    ASSERT_TRUE(window->mainStatusBar().setText(QStringLiteral("LHSPanel"), ready).ok());
    clickOn(contactName(0, 1));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sim.Edits.Clip.elements, QStringList{"XIC,?"});
    EXPECT_EQ(statusLine(), ready);
    sim.ScanningIsOn = false;
}

// Ctrl+D, the key the instruction menus show beside Edit Main Operand
// Description, says why it does nothing here.
TEST_F(LadderMenuKeys, CtrlDSaysTheDescriptionIsGivenInTheTag)
{
    const QString before = rungText(0);
    clickOn(contactName(0, 1));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(statusLine(), *editor::notCarriedOutReason(QStringLiteral("Edit &Main Operand Description")));
    EXPECT_TRUE(statusLine().startsWith(u"Edit Main Operand Description is not part of this simulator"));
    EXPECT_EQ(rungText(0), before);
}

// An operand typed that names no tag is kept, and the status line says so
// at once with the way to make the tag; one that names a tag, the tag a
// timer box makes itself and a jump's label say nothing of the kind.
TEST_F(LadderMenuKeys, AnOperandNamingNoTagIsToldWhenTyped)
{
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                             "VALUES ('Stop', 'Main', 'BOOL', 'Decimal', '0')")));
    const QString ready = statusLine();
    struct Case {
        const char *name;
        QPointF (*where)(const LadderMenuKeys &);
        const char *typed;
        const char *rung; // the rung afterwards
        int rungNo;
        bool told;
    };
    const Case cases[] = {
        {"a contact's new name", [](const LadderMenuKeys &t) { return t.contactName(0, 1); }, "Start",
         "XIC(Start)OTE(Motor);", 0, true},
        {"a member of a tag that is not there", [](const LadderMenuKeys &t) { return t.contactName(0, 1); },
         "Pump.Run", "XIC(Pump.Run)OTE(Motor);", 0, true},
        {"a tag of the program", [](const LadderMenuKeys &t) { return t.contactName(0, 1); }, "Stop",
         "XIC(Stop)OTE(Motor);", 0, false},
        {"a timer's tag, made by the entry", [](const LadderMenuKeys &t) { return t.boxLine(1, 1, 1); }, "T1",
         "TON(T1,0,0);", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window->mainStatusBar().setText(QStringLiteral("LHSPanel"), ready).ok());
        doubleClick(c.where(*this));
        type(QString::fromLatin1(c.typed));
        EXPECT_FALSE(box().isOpen()) << "the entry is kept";
        EXPECT_EQ(rungText(c.rungNo), QString::fromLatin1(c.rung));
        const QString base = QString::fromLatin1(c.typed).section(u'.', 0, 0);
        if (c.told) {
            EXPECT_TRUE(statusLine().startsWith(u'\'' + base + QStringLiteral("' is not a tag yet")))
                << statusLine().toStdString();
            EXPECT_TRUE(statusLine().contains(QStringLiteral("choose New \"") + base + u'"')) << statusLine().toStdString();
        } else {
            EXPECT_FALSE(statusLine().contains(QStringLiteral("is not a tag"))) << statusLine().toStdString();
        }
    }
}

// Logic > Monitor Tags and Edit Tags from the ladder open on the tags of
// the routine's program, the scope box naming it; on the controller's when
// that program has no tags of its own (a lab's are the controller's) or no
// routine is open: never an empty scope box, nor an empty grid.
TEST_F(LadderMenuKeys, TheLogicMenusTagViewsOpenOnAScopeWithTags)
{
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                             "VALUES ('Level', 'Main', 'DINT', 'Decimal', '0')")));
    QMenu *logic = nullptr;
    for (QAction *menu : window->menuBar()->actions())
        if (menu->text() == u"&Logic")
            logic = menu->menu();
    ASSERT_NE(logic, nullptr);
    const auto item = [logic](const char *caption) {
        for (QAction *a : logic->actions())
            if (a->text() == QLatin1String(caption))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    sim.ProjectName = QStringLiteral("Mixer");
    struct Case {
        const char *routineOf; // the program of the routine open, empty for none
        const char *scopeBox;
        QString scope;
    };
    const Case cases[] = {
        {"Main", "Main", QStringLiteral("Main")},
        {"Empty", "Mixer", kControllerScope},
        {"", "Mixer", kControllerScope},
    };
    for (const char *caption : {"&Monitor Tags", "&Edit Tags"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(caption) + " from " + c.routineOf);
            ASSERT_NE(item(caption), nullptr);
            window->txtScope().clear();
            sim.Routines.Organizer.LatestProg = QString::fromLatin1(c.routineOf);
            item(caption)->trigger();
            EXPECT_EQ(window->txtScope().text(), QString::fromLatin1(c.scopeBox));
            EXPECT_EQ(sim.ProgTagsVisible, c.scope);
        }
    sim.Routines.Organizer.LatestProg = QStringLiteral("Main");
}

// F1, with or without Shift, opens the help of the selected instruction;
// with no instruction selected (nothing, or a whole rung) the overview of
// the ladder editor.
TEST_F(LadderMenuKeys, F1OpensTheHelpOfTheSelectedInstructionOrOfTheLadder)
{
    const auto lastHelp = [this] {
        return dialogs.helpRequests().isEmpty() ? testsupport::HelpRequest{} : dialogs.helpRequests().back();
    };
    key(Qt::Key_F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(lastHelp().helpFile, "RU5000.chm");
    EXPECT_EQ(lastHelp().topic, "/ru5000/About_The_Ladder_Editor.htm");

    clickRung(1);
    key(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(dialogs.helpRequests().size(), 2);
    EXPECT_EQ(lastHelp().topic, "/ru5000/About_The_Ladder_Editor.htm") << "a whole rung is no instruction";

    clickOn(boxLine(1, 1, 1));
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    key(Qt::Key_F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 3);
    EXPECT_EQ(lastHelp().helpFile, "DURoduv.chm");
    EXPECT_NE(lastHelp().topic, "/ru5000/About_The_Ladder_Editor.htm");
    EXPECT_FALSE(lastHelp().topic.isEmpty());

    // F1 in the toolbar's search box: the selected instruction's help too,
    // and the box keeps what was typed.
    const QString instructionTopic = lastHelp().topic;
    QComboBox &box = window->search().searchBox();
    box.setEditText(QStringLiteral("Motor"));
    box.lineEdit()->setFocus();
    QTest::keyClick(box.lineEdit(), Qt::Key_F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 4) << "F1 in the search box opened no help";
    EXPECT_EQ(lastHelp().topic, instructionTopic);
    EXPECT_EQ(box.currentText(), "Motor");
    QTest::keyClick(box.lineEdit(), Qt::Key_Home);
    EXPECT_EQ(sim.Routines.InstrSel, 1) << "the box's other keys stay its own";
    EXPECT_EQ(dialogs.helpRequests().size(), 4);
}

// Add Ladder Element on an empty rung, by Alt+Ins and by the Edit menu: the
// rung selected by its number or its empty-rung element takes the element
// chosen; a click beside every element selects nothing, and the END rung
// takes no element, which the status line says at once.
struct EmptyRungElement : LadderMenuKeys {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("XIC(?)OTE(Motor);").rung(";");
    }
    // The browser as the student answers it: a click on the element, then OK.
    void chooseInBrowser(const QString &element)
    {
        dialogs.expectModal(QStringLiteral("DTdlg"), [element](QDialog &w) {
            auto *browser = qobject_cast<DTdlg *>(&w);
            ASSERT_NE(browser, nullptr);
            platform::TreeView &tree = *browser->elementTree();
            const platform::NodeId node = browser->treeNode(
                testing::nodeIndex(browser->model().nodes(), ElementNodeKind::Instruction, element));
            if (const platform::NodeId parent = tree.parent(node); parent != 0)
                tree.setExpanded(parent, true);
            testing::clickNode(tree, node);
            ASSERT_TRUE(browser->OKButton()->isEnabled());
            QTest::mouseClick(browser->OKButton(), Qt::LeftButton);
        });
    }
};

TEST_F(EmptyRungElement, AddLadderElementInsertsOrSaysWhyNot)
{
    enum class Where { Number, Marker, Beside, EndRung };
    struct Case {
        const char *what;
        Where where;
        bool editMenu;    // the Edit menu's item, else Alt+Ins
        bool browserOpens;
        const char *told; // the status line afterwards; empty: XIO inserted
    } cases[] = {
        {"the rung's number, Alt+Ins", Where::Number, false, true, ""},
        {"the empty-rung element, the Edit menu", Where::Marker, true, true, ""},
        {"beside every element, Alt+Ins", Where::Beside, false, false, "Nothing is selected in the ladder"},
        {"beside every element, the Edit menu", Where::Beside, true, false, "Nothing is selected in the ladder"},
        {"the END rung's number, the Edit menu", Where::EndRung, true, true, "The END rung takes no elements"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(rungText(1), ";");
        const ElemPosn marker = at(1, 1);
        switch (c.where) {
        case Where::Number: clickRung(1); break;
        case Where::Marker: clickOn(QPointF(marker.HitLeft + marker.HitWidth / 2.0, marker.HitTop + 2.0)); break;
        case Where::Beside: clickOn(QPointF(marker.HitLeft + marker.HitWidth + 300.0, marker.HitTop + 2.0)); break;
        case Where::EndRung: clickRung(2); break;
        }
        // A browser not scripted, opened where nothing could be inserted,
        // fails the test.
        if (c.browserOpens)
            chooseInBrowser(QStringLiteral("XIO"));
        if (c.editMenu)
            editItem("&Add Lad")->trigger();
        else
            key(Qt::Key_Insert, Qt::AltModifier);
        dialogs.verifyAllShown();
        if (*c.told == '\0') {
            EXPECT_EQ(rungText(1), "XIO(?);");
            EXPECT_EQ(cell(1, 1), "XIO,?");
            key(Qt::Key_Z, Qt::ControlModifier);
        } else {
            EXPECT_EQ(rungText(1), ";");
            EXPECT_TRUE(statusLine().startsWith(QLatin1String(c.told))) << statusLine().toStdString();
        }
    }
}

} // namespace
} // namespace varnholt
