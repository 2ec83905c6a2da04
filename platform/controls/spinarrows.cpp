/*
 * Stores the spin value negated in the scroll bar and negates it again for readers and the
 * handler.
 */
#include "platform/controls/spinarrows.h"

namespace platform {

SpinArrows::SpinArrows(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this](int position) {
        if (m_handler)
            m_handler(-position);
    });
}

void SpinArrows::setSpinRange(int low, int high)
{
    // Negating swaps the ends: 1 to 10 becomes -10 to -1.
    setRange(-high, -low);
}

void SpinArrows::setSpinValue(int value)
{
    setValue(-value);
}

int SpinArrows::spinValue() const
{
    return -value();
}

void SpinArrows::onSpin(std::function<void(int)> handler)
{
    m_handler = std::move(handler);
}

} // namespace platform
