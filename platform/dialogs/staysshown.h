#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// What a window says when the desktop's minimise brought it back.
inline constexpr char kNotMinimised[] = "This window is not minimised: the desktop would hide the program with it, and "
                                        "nothing might bring them back. Finish it with its buttons.";

// A window the desktop minimised though its frame offers no minimise (its
// title bar's button, which some desktops show whatever the window asks,
// or a key of the window manager) comes straight back, with the windows it
// was opened from: the desktop hides those with it, and a desktop without
// a task bar has nothing that would bring either back. Used for every
// modal window while it waits for an answer, and for the fixed windows
// opened beside the simulator (properties, find, the small dialogs).
class StaysShown : public QObject {
public:
    explicit StaysShown(QWidget &window, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void comeBack();

    QPointer<QWidget> m_window;
};

// Gives a window shown without a modal wait its StaysShown once, unless the
// window asks for a minimise button of its own (a trend, a world, the
// panel), whose minimise the student chose.
void keepShownWhenFixed(QWidget &window);

} // namespace platform
