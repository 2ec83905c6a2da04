#pragma once
// An event filter that watches a window and every widget inside it,
// including widgets added (or docked in) later and excluding those moved
// out. It lives as a child of the window: deleting it removes it from all.

#include <QObject>

class QWidget;

namespace platform {

class DescendantFilter : public QObject {
    Q_OBJECT
public:
    explicit DescendantFilter(QWidget &root);

    QWidget &root() const { return *m_root; }

protected:
    // An event of the root or of a widget inside it; true consumes it.
    virtual bool filterEvent(QWidget *receiver, QEvent *event) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    void unwatch(QObject *object);

    QWidget *m_root;
};

} // namespace platform
