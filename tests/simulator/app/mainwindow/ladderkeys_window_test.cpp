// The keys the menus show beside their items, pressed on the ladder as a
// student presses them: each does what the item of the selection's menu
// (or of the Edit menu) does. While the program runs, what would edit it
// is refused and the status line says why and what to do.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/controls/statusbar.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/laddermenus.h"

#include <QDialog>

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
        (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), ready);
        c.act(*this);
        EXPECT_EQ(statusLine(), editor::kGoOfflineToEdit);
        EXPECT_FALSE(sim.LadderView.Marks.drawn.empty()) << "the selection stays on the picture";
        EXPECT_EQ(rungs(), before);
        EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
    }

    // Copying changes no program.
    (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), ready);
    clickOn(contactName(0, 1));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sim.Edits.Clip.elements, QStringList{"XIC,?"});
    EXPECT_EQ(statusLine(), ready);
    sim.ScanningIsOn = false;
}

} // namespace
} // namespace varnholt
