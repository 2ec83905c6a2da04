// The ladder under the student's mouse: a branch level's leg outside its
// corner selects nothing, the right-click menu opens at the pointer however
// far the picture is scrolled, an element placed beyond the view's edge is
// scrolled into view, the status line names a rung chosen by its number,
// the items that run nothing say why when chosen, and a Toggle Bit the tag
// cannot keep says why.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/controls/statusbar.h"
#include "simulator/editing/editor/laddermenus.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {
namespace {

// Rung 0 holds a branch of three levels; rung 1 is wider than the view;
// more rungs below make the picture taller than the view.
struct LadderMouse : testing::LadderEditWindow {
    // Rung 0's elements: the third level is a branch of its own inside the
    // second (BST,1 XIC NXB,1 BST,2 XIC NXB,2 XIC BND,2 BND,1).
    static constexpr int kBST = 2, kSecondLevel = 4, kThirdLevel = 7;
    static constexpr int kWideBoxes = 16;
    void build(laddertest::ProgBuilder &b) override
    {
        QString wide = QStringLiteral("XIC(Start)");
        for (int i = 0; i < kWideBoxes; ++i)
            wide += QStringLiteral("MOV(%1,Level)").arg(i);
        b.program("Main").routine("MainRoutine").rung("XIC(a)[XIC(b),XIC(c),XIC(d)]OTE(y);").rung(wide + "OTE(Full);");
        for (int i = 0; i < 12; ++i)
            b.rung("XIC(a)OTE(b);");
    }
    void click(QPointF onPicture, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p, button);
        mouse(QEvent::MouseButtonRelease, p, button);
    }
    QString rungStatus() const { return window->mainStatusBar().text(QStringLiteral("RungNo")); }
    QString rungOf(int r) const { return QStringLiteral("Rung %1 of %2").arg(r).arg(sim.LadderView.RungCount - 1); }
    // The bottom of a branch corner's hit rectangle.
    int cornerBottom(int e) const { return at(0, e).HitTop + at(0, e).HitHeight; }
};

TEST_F(LadderMouse, ABranchLevelsLegOutsideEveryRectangleSelectsNothing)
{
    ASSERT_EQ(cell(0, kSecondLevel), "NXB,1");
    ASSERT_EQ(cell(0, kThirdLevel), "NXB,2");
    const double legX = at(0, kSecondLevel).HitLeft + at(0, kSecondLevel).HitWidth / 2.0;
    struct Case {
        const char *name;
        double y;
        int selected;
    };
    const Case cases[] = {
        {"just below the branch start", cornerBottom(kBST) + 2.0, -1},
        {"halfway down to the second level", (cornerBottom(kBST) + at(0, kSecondLevel).HitTop) / 2.0, -1},
        {"halfway down to the third level", (cornerBottom(kSecondLevel) + at(0, kThirdLevel).HitTop) / 2.0, -1},
        {"the corner itself", at(0, kThirdLevel).HitTop + 4.0, kThirdLevel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(contactName(1, 1)); // somewhere else first
        ASSERT_TRUE(sim.LadderView.Marks.HiUpper);
        click(QPointF(legX, c.y));
        EXPECT_EQ(sim.Routines.InstrSel, c.selected);
        EXPECT_EQ(sim.Routines.RungSel, c.selected < 0 ? -1 : 0);
        EXPECT_EQ(sim.LadderView.Marks.HiUpper, c.selected >= 0) << "the earlier marks go all the same";
    }
}

TEST_F(LadderMouse, TheMenuOpensAtThePointerWhereverThePictureIsScrolled)
{
    // A rung's number area scrolled up the view, and a box of the wide rung
    // scrolled in from the right.
    const int box = kWideBoxes - 2;
    struct Case {
        const char *name;
        QPoint scroll;
        QPointF onPicture;
    };
    const Case cases[] = {
        {"not scrolled", {0, 0}, QPointF(10, at(2, 0).HitTop + 4)},
        {"scrolled down", {0, at(6, 0).HitTop - 10}, QPointF(10, at(6, 0).HitTop + 4)},
        {"scrolled sideways", {at(1, box).HitLeft - 100, 0}, QPointF(at(1, box).ElemX + 40, at(1, box).ElemY + 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        picture().setScrollPosition(c.scroll);
        ASSERT_EQ(picture().scrollPosition(), c.scroll);
        platform::ScriptedPopupPresenter popups;
        popups.dismiss();
        const QPoint p = inView(c.onPicture);
        ASSERT_TRUE(picture().viewport()->rect().contains(p));
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(popups.shown().front().globalPos, picture().viewport()->mapToGlobal(p));
    }
}

TEST_F(LadderMouse, AnElementPlacedBeyondTheViewsEdgeIsScrolledIntoView)
{
    const QRect seen = picture().visibleRect();
    ASSERT_GT(sim.LadderView.Posns.at(1, kWideBoxes + 1).HitLeft, seen.right()) << "the rung is wider than the view";
    // The last box whose right end is on view: the new element goes after it, off the view.
    int last = 1;
    while (at(1, last + 1).HitLeft + at(1, last + 1).HitWidth < seen.right())
        ++last;
    click(QPointF(at(1, last).ElemX + 40.0, at(1, last).ElemY + 10));
    ASSERT_EQ(sim.Routines.InstrSel, last);
    platform::Toolbar &palette = window->palette().instructionButtons();
    QTest::mouseClick(&palette, Qt::LeftButton, {}, palette.buttonRect(palette.indexOf("XIC")).center());
    ASSERT_EQ(cell(1, last + 1), "XIC,?");
    ASSERT_EQ(sim.Routines.InstrSel, last + 1);
    const ElemPosn &placed = at(1, last + 1);
    const QRect now = picture().visibleRect();
    EXPECT_GE(placed.HitLeft, now.left());
    EXPECT_LE(placed.HitLeft + placed.HitWidth, now.right()) << "the new contact is on view";
}

TEST_F(LadderMouse, TheStatusLineNamesARungChosenThroughItsNumber)
{
    click(QPointF(10, at(0, 0).HitTop + 4));
    EXPECT_EQ(rungStatus(), rungOf(0));
    // An element's selection leaves the line as it was.
    click(contactName(1, 1));
    ASSERT_EQ(sim.Routines.RungSel, 1);
    EXPECT_EQ(rungStatus(), rungOf(0)) << "an element of rung 1";
    click(contactName(3, 2));
    EXPECT_EQ(rungStatus(), rungOf(0));
    click(QPointF(40, at(3, 0).HitTop + 4));
    EXPECT_EQ(rungStatus(), rungOf(3));
    // Moved by the keys from rung 4 onto rung 3's last element.
    click(QPointF(10, at(4, 0).HitTop + 4));
    EXPECT_EQ(rungStatus(), rungOf(4));
    picture().setFocus();
    QTest::keyClick(&picture(), Qt::Key_Left);
    ASSERT_EQ(sim.Routines.RungSel, 3);
    EXPECT_EQ(sim.Routines.InstrSel, 2);
    EXPECT_EQ(rungStatus(), rungOf(3));
}

// A resize of the window draws the ladder again and, Offline, selects
// again what was selected: the part of the instruction clicked keeps its
// mark and a rung chosen by its number is named again. While the scan runs
// the redraw selects nothing again: no mark, no rung named.
TEST_F(LadderMouse, AResizeSelectsTheSameInstructionAgainOffline)
{
    const struct {
        const char *what;
        bool scanning;
    } modes[] = {{"Offline", false}, {"scanning", true}};
    for (const auto &m : modes) {
    SCOPED_TRACE(m.what);
    sim.ScanningIsOn = m.scanning;
    const struct {
        const char *what;
        int rung, instr;
        QPointF at;
    } cases[] = {
        {"a contact's operand", 2, 1, contactName(2, 1)},
        {"a coil's operand", 2, 2, contactName(2, 2)},
        {"a coil's symbol", 3, 2, QPointF(at(3, 2).HitLeft + at(3, 2).HitWidth / 2.0, at(3, 2).ElemY + 5.0)},
        {"a rung", 4, 0, QPointF(10, at(4, 0).HitTop + 4)},
    };
    int width = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.at);
        ASSERT_EQ(sim.Routines.RungSel, c.rung);
        ASSERT_EQ(sim.Routines.InstrSel, c.instr);
        const LadderMarks before = sim.LadderView.Marks;
        if (c.instr > 0) {
            ASSERT_TRUE(before.HiUpper || before.HiLower);
        }
        // An element's selection names no rung, and the redraw clears the
        // line's rung panel; a rung chosen by its number is named again.
        const QString shown = c.instr == 0 ? rungOf(c.rung) : QString();
        if (c.instr == 0) {
            ASSERT_EQ(rungStatus(), shown);
        }
        width = width == 1000 ? 900 : 1000;
        window->resize(width, 600);
        QApplication::processEvents();
        ASSERT_EQ(window->width(), width);
        EXPECT_EQ(sim.Routines.RungSel, c.rung);
        EXPECT_EQ(sim.Routines.InstrSel, c.instr);
        if (m.scanning) {
            EXPECT_TRUE(sim.LadderView.Marks.drawn.empty());
            EXPECT_FALSE(sim.LadderView.Marks.HiFrameOn);
            EXPECT_EQ(rungStatus(), QString());
            continue;
        }
        EXPECT_EQ(sim.LadderView.Marks.HiUpper, before.HiUpper);
        EXPECT_EQ(sim.LadderView.Marks.HiLower, before.HiLower);
        EXPECT_EQ(sim.LadderView.Marks.HiFrameOn, before.HiFrameOn);
        EXPECT_EQ(rungStatus(), shown);
    }
    }
    sim.ScanningIsOn = false;
}

// A notice across the whole line (the data type editor's Expand All
// Members) gives way to the panels once a rung is selected, by the mouse or
// by the keys: the newest message is the rung's.
TEST_F(LadderMouse, ARungSelectedAfterANoticeAcrossTheLineNamesItsRung)
{
    platform::StatusBar &bar = window->mainStatusBar();
    const auto notice = [&bar] {
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(QStringLiteral("Expand All Members is not part of this simulator."));
    };
    notice();
    click(QPointF(10, at(2, 0).HitTop + 4));
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
    EXPECT_EQ(rungStatus(), rungOf(2));
    // From rung 4's number back onto rung 3's last element.
    click(QPointF(10, at(4, 0).HitTop + 4));
    notice();
    picture().setFocus();
    QTest::keyClick(&picture(), Qt::Key_Left);
    ASSERT_EQ(sim.Routines.RungSel, 3);
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
    EXPECT_EQ(rungStatus(), rungOf(3));
}

// The items that run nothing here come up enabled, and a click on one says
// at once in the status line why nothing changed: editing a rung or a branch
// level as a whole, and Toggle Bit and the forces of an operand that names no
// tag yet.
TEST_F(LadderMouse, ItemsThatRunNothingAreEnabledAndSayWhy)
{
    struct Case {
        const char *menu;
        QPointF at;
        int item;
        const char *told;
    };
    const Case cases[] = {
        {"mnuLHSRung", QPointF(10, at(0, 0).HitTop + 4), editor::items::LHSEditRung,
         "Edit Rung is not part of this simulator: double-click an instruction or an operand to change it."},
        {"mnuLHSBranch", QPointF(at(0, kBST).HitLeft + 7, at(0, kBST).HitTop + 4), editor::items::LBranchEditLevel,
         "Edit Branch Level is not part of this simulator: double-click an instruction or an operand to change it."},
        {"menu_InstrnT", contactName(0, 1), editor::items::NoTagToggleBit,
         "Toggle Bit acts on a tag's bit, and this operand names no tag yet: make the tag with the menu's New item "
         "first."},
        {"menu_InstrnT", contactName(0, 1), editor::items::NoTagForceOn,
         "Force On acts on a tag's bit, and this operand names no tag yet: make the tag with the menu's New item "
         "first."},
        {"menu_InstrnT", contactName(0, 1), editor::items::NoTagForceOff,
         "Force Off acts on a tag's bit, and this operand names no tag yet: make the tag with the menu's New item "
         "first."},
        {"menu_InstrnT", contactName(0, 1), editor::items::NoTagRemoveForce,
         "Remove Force acts on a tag's bit, and this operand names no tag yet: make the tag with the menu's New "
         "item first."},
    };
    platform::StatusBar &bar = window->mainStatusBar();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu + std::to_string(c.item));
        // An older notice across the line: the reason takes the line's first panel.
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(QStringLiteral("an older notice"));
        ASSERT_TRUE(bar.setText(QStringLiteral("LHSPanel"), QString()));
        platform::ScriptedPopupPresenter popups;
        popups.choose(c.item); // a greyed item could not be chosen
        click(c.at, Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
        const auto &shown = popups.shown().front();
        EXPECT_EQ(shown.menu, QLatin1String(c.menu));
        EXPECT_TRUE(shown.enabled[std::size_t(c.item)]);
        EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
        EXPECT_EQ(bar.text(QStringLiteral("LHSPanel")), QString::fromLatin1(c.told));
    }
    EXPECT_EQ(rungText(0), "XIC(a)[XIC(b),XIC(c),XIC(d)]OTE(y);");
    EXPECT_TRUE(sim.Forces.InputForces.empty());
    EXPECT_TRUE(sim.Forces.OutputForces.empty());
}

// Toggle Bit from a contact's menu: a free bit changes; a forced input
// keeps its force and the student is told why at once.
struct LadderToggleBit : testing::LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("XIC(StartPB)XIC(Go)OTE(Motor);");
    }
    void toggle(int element)
    {
        platform::ScriptedPopupPresenter popups;
        popups.choose(editor::items::L1ToggleBit);
        const QPoint p = inView(contactName(0, element));
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_TRUE(popups.shown().front().enabled[std::size_t(editor::items::L1ToggleBit)]);
    }
};

TEST_F(LadderToggleBit, ToggleBitOnAForcedInputSaysWhyNothingChanged)
{
    // StartPB stands for an input forced on: the force tables hold the
    // input's entry and the alias's, as a force of the alias installs them.
    for (const char *name : {"StartPB", "Go"}) {
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                                 "VALUES (?, ?, 'BOOL', 'Decimal', '0')"),
                                  {QString::fromLatin1(name), kControllerScope}));
        AddToListOfDTs(sim.Tags, QString::fromLatin1(name), QStringLiteral("BOOL"));
    }
    window->DrawLadder();
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    sim.Forces.InputForces.push_back({"StartPB", "1"});

    toggle(2);
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("Go")), "1") << "a bit without a force toggles";
    dialogs.verifyAllShown();

    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Failed to modify the tag value.\r\n The tag is a forced input: its force holds "
                                     "the value. Remove or disable the force to change it."));
    toggle(1);
    dialogs.verifyAllShown();
    EXPECT_EQ(LookUpVal(sim, QStringLiteral("StartPB")), "0") << "the stored value stays";
}

} // namespace
} // namespace varnholt
