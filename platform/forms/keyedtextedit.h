#pragma once
// A multi-line text box whose typed keys a window sees as the box takes
// them: once each. An event filter on the box may see a key twice, since a
// key preview over the window delivers its own copy of a key to the box
// after the box's later filters saw the key as typed; the box's own key handler
// is reached once only, by whichever of the two arrives.

#include "platform/forms/textbox.h"

#include <QKeyEvent>

#include <functional>

namespace platform {

class KeyedTextEdit : public TextBox {
public:
    using TextBox::TextBox;

    // Called with each key the box is about to take; true swallows the key.
    std::function<bool(QKeyEvent &key)> keyTyped;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (keyTyped && keyTyped(*event)) {
            event->accept();
            return;
        }
        TextBox::keyPressEvent(event);
    }
};

} // namespace platform
