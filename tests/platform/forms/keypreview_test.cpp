/*
 * Types into line edits inside a window and records what the window's preview handler receives, as
 * entries like "down:65:0" for kind, key code and shift mask. The handler gets the message by
 * reference and may change it: a key code set to 0 keeps the key from the control.
 */
#include "platform/forms/keypreview.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Key preview: the window sees the keys of its controls first.
class KeyPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        window.show();
        setKeyPreview(window, [this](KeyMessage &message) {
            seen.append(QStringLiteral("%1:%2:%3")
                            .arg(message.kind == KeyMessage::Kind::Down ? "down" : "up")
                            .arg(message.keyCode)
                            .arg(message.shift));
            if (message.keyCode == swallow)
                message.keyCode = 0;
        });
    }
    QWidget window;
    QLineEdit *edit = nullptr;
    QStringList seen;
    // No key code is negative, so -1 swallows nothing until a test sets a code.
    int swallow = -1;
};

TEST_F(KeyPreviewTest, WindowSeesEachKeyOfItsControlsOnce)
{
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier); // the edit ignores F1: it travels up to the window
    // Shift is sent as a key of its own, code 16: its press already carries mask 1 and its release
    // 0. F1 (112) must appear once per press and release, although the event passes both the edit
    // and the window.
    EXPECT_EQ(seen.join(' ').toStdString(), "down:65:0 up:65:0 down:16:1 down:112:1 up:112:1 up:16:0");
}

TEST_F(KeyPreviewTest, WindowMaySwallowAKey)
{
    swallow = 66;
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->text(), QStringLiteral("c"));
}

TEST_F(KeyPreviewTest, DockedWindowWithItsOwnPreviewKeepsItsKeys)
{
    auto *pane = new QWidget(&window);
    auto *paneEdit = new QLineEdit(pane);
    QStringList paneSeen;
    setKeyPreview(*pane, [&paneSeen](KeyMessage &message) { paneSeen.append(QString::number(message.keyCode)); });
    QTest::keyClick(paneEdit, Qt::Key_Delete);
    // This handler does not record the kind, so the two entries are the press and the release of
    // Delete. The outer window must see neither.
    EXPECT_EQ(paneSeen.join(' ').toStdString(), "46 46");
    EXPECT_TRUE(seen.isEmpty());
    removeKeyPreview(*pane);
    EXPECT_FALSE(hasKeyPreview(*pane));
    EXPECT_TRUE(hasKeyPreview(window));
}

} // namespace
} // namespace platform
