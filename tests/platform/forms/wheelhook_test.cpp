/*
 * Sends wheel events straight to controls and checks whether they reach the global wheel handler,
 * and under which window, or go on to the control's own scrolling. The fixture swaps in a handler
 * that appends each message to routed and puts the previous one back afterwards. Events are
 * delivered synchronously, so the list can be read right after each turn.
 */
#include "platform/forms/wheelhook.h"
#include "platform/forms/keypreview.h"

#include <QKeyEvent>

#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Installs a routing handler that records, and restores the previous one.
class WheelHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is shared by all hooked windows and captures this fixture, so it must be
        // replaced in TearDown() before the fixture is destroyed.
        previous = setWheelHandler([this](const WheelMessage &message) { routed.append(message); });
    }
    void TearDown() override { setWheelHandler(previous); }

    // A wheel turn over widget at local point pos.
    static bool turn(QWidget &widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     Qt::MouseButtons buttons = Qt::NoButton, QPoint pos = QPoint(5, 5))
    {
        QWheelEvent event(pos, widget.mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, delta), buttons, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }

    WheelHandler previous;
    QList<WheelMessage> routed;
};

TEST_F(WheelHookTest, HooksAWindowOnceAndRoutesItsControlsTurns)
{
    QWidget window;
    window.setGeometry(40, 30, 300, 200);
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    bar->setRange(0, 100);
    // Starting in the middle of the range lets a turn move the value either way, so an unchanged
    // 50 really means that the bar did not scroll.
    bar->setValue(50);
    bar->setGeometry(0, 0, 20, 200);
    window.show();

    EXPECT_TRUE(hookMouseWheel(window));
    EXPECT_FALSE(hookMouseWheel(window)); // once per load
    EXPECT_TRUE(isMouseWheelHooked(window));

    turn(*bar, -120, Qt::ShiftModifier, Qt::LeftButton, QPoint(3, 7));
    ASSERT_EQ(routed.size(), 1); // once, though the window is hooked "twice"
    EXPECT_EQ(routed.at(0).window, &window);
    EXPECT_EQ(routed.at(0).target, bar);
    EXPECT_EQ(routed.at(0).delta, -120);
    EXPECT_EQ(routed.at(0).keys, wheelkeys::Shift | wheelkeys::LeftButton);
    // The message carries screen coordinates, so the local point (3, 7) of the bar is mapped
    // before the comparison.
    const QPoint global = bar->mapToGlobal(QPoint(3, 7));
    EXPECT_EQ(QPoint(routed.at(0).x, routed.at(0).y), global);
    EXPECT_EQ(bar->value(), 50); // the turn goes to the routing only

    EXPECT_TRUE(unhookMouseWheel(window));
    EXPECT_FALSE(unhookMouseWheel(window));
    turn(*bar, -120);
    EXPECT_EQ(routed.size(), 1);
    // Only a change is checked, because the distance scrolled per notch depends on settings
    // outside this test.
    EXPECT_NE(bar->value(), 50); // back to the control's own scrolling
}

TEST_F(WheelHookTest, CoversControlsAddedAndDockedLater)
{
    QWidget window;
    hookMouseWheel(window);
    auto *late = new QLineEdit(&window);
    // Declared after window, so it is destroyed first. If window went first while still the
    // parent, it would try to delete this stack object.
    QWidget pane;
    auto *inPane = new QLineEdit(&pane);
    pane.setParent(&window); // docked after hooking
    turn(*late, 120);
    turn(*inPane, 120);
    ASSERT_EQ(routed.size(), 2);
    EXPECT_EQ(routed.at(1).target, inPane);
    EXPECT_EQ(routed.at(1).window, &window);

    // Moved out again: no longer the window's.
    pane.setParent(nullptr);
    // The total stays at 2 because the pane no longer has a hooked window above it.
    turn(*inPane, 120);
    EXPECT_EQ(routed.size(), 2);
}

TEST_F(WheelHookTest, DockedHookedWindowRoutesAsItself)
{
    QWidget main;
    hookMouseWheel(main);
    auto *pane = new QWidget(&main);
    auto *grid = new QLineEdit(pane);
    hookMouseWheel(*pane);
    turn(*grid, 120);
    ASSERT_EQ(routed.size(), 1);
    // Both the pane and the main window above it are hooked; the nearest one gets the turn, and it
    // is routed only once.
    EXPECT_EQ(routed.at(0).window, pane);
}

TEST_F(WheelHookTest, OwnedWindowIsNotPartOfItsOwner)
{
    QWidget owner;
    hookMouseWheel(owner);
    // The Qt::Window flag makes this a top-level window despite its parent, so the search for a
    // hooked window must stop here and not climb on to the owner.
    QWidget *owned = new QWidget(&owner, Qt::Window);
    auto *edit = new QLineEdit(owned);
    turn(*edit, 120);
    EXPECT_TRUE(routed.isEmpty());
}

TEST_F(WheelHookTest, WithoutAHandlerTurnsGoOnToTheControls)
{
    // The window is still hooked below, but with no handler to take the message the turn must not
    // be lost. TearDown() puts back the handler saved in SetUp(), not this null one.
    setWheelHandler(nullptr);
    QWidget window;
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    bar->setRange(0, 100);
    bar->setValue(50);
    hookMouseWheel(window);
    turn(*bar, -120);
    EXPECT_NE(bar->value(), 50);
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST_F(WheelHookTest, HookAndKeyPreviewOnOneWindowAreEachTheirOwn)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    int keys = 0;
    setKeyPreview(window, [&keys](KeyMessage &) { ++keys; });
    EXPECT_FALSE(isMouseWheelHooked(window)) << "a key preview is no wheel hook";
    EXPECT_TRUE(hookMouseWheel(window));
    EXPECT_TRUE(hasKeyPreview(window));

    turn(*edit, 120);
    EXPECT_EQ(routed.size(), 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &press);
    // Only a press is sent, with no release, so the preview counts exactly one key.
    EXPECT_EQ(keys, 1);

    EXPECT_TRUE(unhookMouseWheel(window));
    EXPECT_TRUE(hasKeyPreview(window)) << "unhooking leaves the preview";
    removeKeyPreview(window);
    EXPECT_FALSE(hasKeyPreview(window));
}

} // namespace
} // namespace platform
