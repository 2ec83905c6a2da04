#pragma once
// The arrows of a spin field: a vertical scroll bar whose upper arrow raises
// the value and whose lower arrow lowers it, as a spin control's do. A plain
// vertical scroll bar's upper arrow lowers its value, whatever its inverted
// appearance, so the bar here holds the negated value.

#include <QScrollBar>

#include <functional>

namespace platform {

class SpinArrows : public QScrollBar {
public:
    explicit SpinArrows(QWidget *parent = nullptr);
    void setSpinRange(int low, int high);
    void setSpinValue(int value);
    [[nodiscard]] int spinValue() const;
    // Called with the new value after an arrow, a page click, the thumb or
    // the wheel moved it (also after setSpinValue).
    void onSpin(std::function<void(int)> handler);

private:
    std::function<void(int)> m_handler;
};

} // namespace platform
