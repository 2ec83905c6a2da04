#pragma once
// The editing keys of a one-line name box, pressed on the box as real key
// events: the shortcuts held with Ctrl (select all, copy, cut, paste, undo)
// once as the X11 keyboard sends them (Ctrl+A with the text "\x01") and once
// as QTest builds them (with the letter), then Home, End, Left and Right
// between typed letters. Each must do its usual edit and type nothing in the
// box: a filter that turns what no name holds into "_" must leave them be.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// box holds name (at least two characters) when this returns.
inline void expectUsualEditKeys(QLineEdit &box, const QString &name)
{
    for (const bool controlText : {true, false}) {
        SCOPED_TRACE(controlText ? "as X11 sends them" : "as QTest builds them");
        box.setText(name);
        const auto ctrl = [&](Qt::Key key, char letter) {
            const QString text = controlText ? QString(QChar(letter - 'a' + 1)) : QString(QChar::fromLatin1(letter));
            QTest::sendKeyEvent(QTest::Click, &box, key, text, Qt::ControlModifier);
        };
        ctrl(Qt::Key_A, 'a');
        EXPECT_EQ(box.text(), name) << "Ctrl+A";
        EXPECT_EQ(box.selectedText(), name) << "Ctrl+A selects the whole name";
        QGuiApplication::clipboard()->clear();
        ctrl(Qt::Key_C, 'c');
        EXPECT_EQ(box.text(), name) << "Ctrl+C";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), name) << "Ctrl+C copies";
        ctrl(Qt::Key_X, 'x');
        EXPECT_EQ(box.text(), QString()) << "Ctrl+X cuts";
        ctrl(Qt::Key_V, 'v');
        EXPECT_EQ(box.text(), name) << "Ctrl+V pastes";
        ctrl(Qt::Key_Z, 'z');
        EXPECT_NE(box.text(), name) << "Ctrl+Z undoes the paste";
        EXPECT_FALSE(box.text().contains(u'_')) << "Ctrl+Z";
        box.setText(name);
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClicks(&box, QStringLiteral("A"));
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClicks(&box, QStringLiteral("b"));
        QTest::keyClick(&box, Qt::Key_Right);
        EXPECT_EQ(box.text(), u'A' + name.chopped(1) + u'b' + name.right(1)) << "Home, End, Left and Right";
        box.setText(name);
    }
}

} // namespace testsupport
