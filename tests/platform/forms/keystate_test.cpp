#include "platform/forms/keystate.h"

#include "platform/forms/keycodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace platform::keys {
namespace {

// A key counts as held from its press to its real release, whichever
// widget the events go to; a repeat's release, another key's release and
// other keys leave it held; losing the keyboard releases everything.
TEST(HeldKeys, FromPressToRealRelease)
{
    trackHeldKeys();
    trackHeldKeys(); // a second start follows nothing twice
    QLineEdit one, other;
    EXPECT_FALSE(arrowKeyHeld());
    QTest::keyPress(&one, Qt::Key_Down);
    EXPECT_TRUE(arrowKeyHeld());
    EXPECT_TRUE(isHeld(Down));
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&one, &repeat);
    EXPECT_TRUE(isHeld(Down)) << "a repeat's release";
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_TRUE(isHeld(Down)) << "another key typed elsewhere";
    EXPECT_FALSE(isHeld('A'));
    QTest::keyRelease(&other, Qt::Key_Down);
    EXPECT_FALSE(arrowKeyHeld()) << "released over another widget";

    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}) {
        QTest::keyPress(&one, key);
        EXPECT_TRUE(arrowKeyHeld()) << key;
        QTest::keyRelease(&one, key);
    }
    QTest::keyPress(&one, Qt::Key_PageDown);
    EXPECT_FALSE(arrowKeyHeld()) << "Page Down is no arrow key";
    QTest::keyPress(&one, Qt::Key_Right);
    QEvent away(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &away);
    EXPECT_FALSE(arrowKeyHeld());
    EXPECT_FALSE(isHeld(Next));
}

} // namespace
} // namespace platform::keys
