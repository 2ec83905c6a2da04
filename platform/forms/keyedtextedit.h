#pragma once
// A multi-line text box whose typed keys a window sees as the box takes
// them: once each. An event filter on the box may see a key twice, since a
// key preview over the window delivers its own copy of a key to the box
// after the box's later filters saw the key as typed; the box's own key handler
// is reached once only, by whichever of the two arrives.

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <functional>

namespace platform {

class KeyedTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Called with each key the box is about to take; true swallows the key.
    std::function<bool(QKeyEvent &key)> keyTyped;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (keyTyped && keyTyped(*event)) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace platform
