/*
 * Turns presses on two arrow buttons into the signals up() and down(), repeated while a button is
 * held, and shares the widget's height between them.
 */
#include "simulator/tags/windows/typedialog/updown.h"

#include <QToolButton>

namespace varnholt {

UpDown::UpDown(QWidget *parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(5, 5));
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::up);
    connect(m_down, &QToolButton::clicked, this, &UpDown::down);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the remainder: a height of 17 splits into 8 and 9.
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace varnholt
