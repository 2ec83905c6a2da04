/*
 * Runs one paste scenario over several text box classes and ways to paste, using a table of
 * functions that build a box, paste into it and read its text. Each case first pastes from a
 * clipboard without formats and then from one with text, into the same box. A separate test checks
 * the predicate that tells the two kinds of data apart.
 */
#include "platform/forms/keyedtextedit.h"
#include "platform/forms/textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace platform {
namespace {

// A fresh X session where no program owns the clipboard hands out data with
// no format at all; every way into a box's paste must then insert nothing and
// leave the student's text as it was, and a clipboard with text must still
// paste it.
struct PasteCase {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> box;
    std::function<void(QWidget &)> paste;
    std::function<QString(const QWidget &)> text;
};

template <class Box> std::unique_ptr<QWidget> make()
{
    auto box = std::make_unique<Box>();
    box->setPlainText(QStringLiteral("typed"));
    // The cursor goes to the end so that the pasted " more" gives "typed more"; at the start it
    // would come out before "typed".
    box->moveCursor(QTextCursor::End);
    return box;
}
template <class Box> QString textOf(const QWidget &w) { return static_cast<const Box &>(w).toPlainText(); }
void ctrlV(QWidget &w) { QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier); }
void shiftInsert(QWidget &w) { QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier); }
template <class Box> void pasteCommand(QWidget &w) { static_cast<Box &>(w).paste(); }

// The helpers cast without a check, so each row must name the same box class in its make,
// pasteCommand and textOf entries.
const PasteCase kCases[] = {
    {"text box, Ctrl+V", make<TextBox>, ctrlV, textOf<TextBox>},
    {"text box, Shift+Insert", make<TextBox>, shiftInsert, textOf<TextBox>},
    {"text box, Edit menu Paste", make<TextBox>, pasteCommand<TextBox>, textOf<TextBox>},
    {"keyed text box, Ctrl+V", make<KeyedTextEdit>, ctrlV, textOf<KeyedTextEdit>},
    {"formatted text box, Ctrl+V", make<RichTextBox>, ctrlV, textOf<RichTextBox>},
    {"formatted text box, Edit menu Paste", make<RichTextBox>, pasteCommand<RichTextBox>, textOf<RichTextBox>},
};

TEST(TextBoxPaste, ClipboardDataWithoutAnyFormatPastesNothingAndTextStillPastes)
{
    for (const PasteCase &c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> box = c.box();
        box->show();
        box->setFocus();
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(new QMimeData);
        ASSERT_TRUE(QApplication::clipboard()->mimeData());
        // Confirms that the clipboard really offers data with no format; otherwise an unchanged
        // text would prove nothing.
        ASSERT_TRUE(QApplication::clipboard()->mimeData()->formats().isEmpty());
        c.paste(*box);
        EXPECT_EQ(c.text(*box), "typed");

        QApplication::clipboard()->setText(QStringLiteral(" more"));
        c.paste(*box);
        EXPECT_EQ(c.text(*box), "typed more");
        QApplication::clipboard()->clear();
    }
}

TEST(TextBoxPaste, OnlyDataWithAFormatCountsAsPastable)
{
    EXPECT_FALSE(holdsPastableData(nullptr));
    QMimeData empty;
    EXPECT_FALSE(holdsPastableData(&empty));
    QMimeData text;
    // Even an empty string registers a text format, so what counts is the presence of a format and
    // not the length of the content.
    text.setText(QString());
    EXPECT_TRUE(holdsPastableData(&text));
}

} // namespace
} // namespace platform
