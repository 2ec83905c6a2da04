#pragma once
// "One moment please...": shown a third of the main window's size in from
// its top-left while a list window loads its lists for the first time.

#include <QWidget>

namespace morvend {

class Splash : public QWidget {
    Q_OBJECT
public:
    Splash();
    // Placed over main and painted at once, before the load that follows.
    void showOver(const QWidget &main);
};

} // namespace morvend
