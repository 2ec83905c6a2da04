#pragma once
// A small up-down control: two arrow buttons and nothing else. It holds no
// value and takes no text; each click reports a step, and whoever owns the
// value decides whether it changed.

#include <QWidget>

class QToolButton;

namespace varnholt {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};

} // namespace varnholt
