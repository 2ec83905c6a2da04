#pragma once
// The hourglass over every window of the program while a long change runs:
// shown when the guard is made, taken away when it goes, on every path out
// of the change. Guards nest; each removes only its own.

namespace platform {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown = false; // false without a window system (no application object)
};

// True while some guard shows the hourglass.
bool busyCursorShown();

} // namespace platform
