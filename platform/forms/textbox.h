#pragma once
// The program's multi-line text boxes. Every editable multi-line box is one
// of these, never the toolkit's box itself: in an X session in which no
// program owns the clipboard yet (a fresh login, nothing copied), the
// clipboard hands out data that holds no format at all, and the toolkit's
// own paste reads the first format of that empty list and takes the whole
// program down with the student's unsaved edits. Here such a paste, by key,
// by the Paste commands of the Edit menus or by a drop, inserts nothing,
// as a paste of an empty clipboard does.

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

// True when the data holds at least one format a text box could read.
[[nodiscard]] inline bool holdsPastableData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return holdsPastableData(source) && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (holdsPastableData(source))
            QPlainTextEdit::insertFromMimeData(source);
    }
};

// The same for the few boxes that keep formatted text.
class RichTextBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return holdsPastableData(source) && QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (holdsPastableData(source))
            QTextEdit::insertFromMimeData(source);
    }
};

} // namespace platform
