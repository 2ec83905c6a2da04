/*
 * Sets up a fresh simulator on an in-memory tag database for each test, loads a small program and
 * shows the real main window over it. Tests derive from the fixture and override build to supply
 * their own rungs. The helpers read element positions from the simulator's ladder view state, turn
 * them into viewport points and send mouse or key events there, so the positions must come from
 * the latest drawing. Tests then compare the simulator's state or the rung text with what they
 * expect.
 */
#pragma once
// The main window over a small routine, as the ladder window tests drive it:
// real mouse events on the picture, typing into the operand entry box, the
// rung menu through a scripted pop-up, the Edit menu and the toolbar.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/toolbar.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt::testing {

inline const QString kInvalid = QStringLiteral("Failed to modify the tag value.\r\nString Invalid.");

struct LadderEditWindow : ::testing::Test {
    platform::VirtualClock clock{5000};
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    // Declared after sim and dialogs so that it is destroyed before them: the window is
    // constructed with a reference to sim.
    std::unique_ptr<frmVarnholt> window;
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        laddertest::ProgBuilder b(sim);
        // A virtual call, so a derived fixture's rungs are in place before the window is created
        // and the ladder drawn.
        build(b);
        b.load();
        LadderState &lad = sim.Routines;
        lad.Organizer.LatestProg = "Main";
        lad.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        lad.ProgNo = 1;
        lad.RoutNo = 1;
        SaveUndo(sim);
        sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(sim);
        window->resize(1000, 600);
        window->show();
        window->showControllerGrid();
        window->workArea().ladderShown();
        window->DrawLadder();
        window->palette().isOffline = [] { return true; };
    }
    // A dialog that a test expected but that never appeared fails the test here, even if the test
    // body does not check for it.
    void TearDown() override { dialogs.verifyAllShown(); }
    virtual void build(laddertest::ProgBuilder &b)
    {
        b.program("Main").routine("MainRoutine").rung("XIC(?)OTE(Motor);").rung("TON(?,?,?);");
    }

    platform::SurfaceView &picture() { return window->ladderView().picLadder(); }
    OperandEntryBox &box() { return window->ladderView().operandEditing().box(); }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
    QString cell(int r, int e) const { return sim.Routines.LADS.cell(1, 1, r, e); }
    // The row offset is fixed: rung 0 is read from row 2, rung 3 from row 5. It suits the single
    // routine built here.
    QString rungText(int r) const { return sim.ProgData[std::size_t(2 + r)][progfield::RungText]; }

    // With the picture scrolled down by 300, the picture point (10, 304) becomes (10, 4) in the
    // viewport.
    QPoint inView(QPointF p) { return p.toPoint() - picture().scrollPosition(); }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *port = picture().viewport();
        // Qt's buttons argument is the state after the event, so a release reports no button held
        // while the button itself is still named.
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    void doubleClick(QPointF onPicture)
    {
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
    }
    QPointF contactName(int r, int e) const { return {at(r, e).HitLeft + at(r, e).HitWidth / 2.0, at(r, e).HitTop + 2.0}; }
    QPointF boxLine(int r, int e, int line) const
    {
        return {at(r, e).ElemX + 40.0, at(r, e).ElemY + 4 + 13.0 * (line - 1) + 6};
    }
    // Types over the whole entry and ends it with a key, as a student does.
    void type(const QString &text, Qt::Key end = Qt::Key_Return)
    {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(box().isOpen());
        box().txtLabel->selectAll();
        QTest::keyClicks(box().txtLabel, text);
        QTest::keyClick(box().txtLabel, end);
    }
    // The rung menu of rung r, its item chosen as the student would.
    void rungMenu(int r, int item)
    {
        // The presenter and its choice must be in place before the press, since the menu is
        // answered during the mouse events.
        platform::ScriptedPopupPresenter popups;
        popups.choose(item);
        const QPoint p = inView(QPointF(10, at(r, 0).HitTop + 4));
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
    }
    // Returns the first action whose text starts with the prefix, or null if there is none, so
    // callers need to check.
    QAction *editItem(const QString &prefix)
    {
        for (QAction *a : window->editMenu().actions())
            if (a->text().startsWith(prefix))
                return a;
        return nullptr;
    }
    void toolbar(const QString &key)
    {
        platform::Toolbar *bar = window->findChild<platform::Toolbar *>(QStringLiteral("Toolbar1"));
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->button(key) && bar->button(key)->enabled) << key.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->buttonRect(bar->indexOf(key)).center());
    }
};

} // namespace varnholt::testing
