#pragma once
// What the six task, program and routine dialogs share: a fixed modeless
// window owned by the main window that goes away when it closes, Escape to
// close, Enter in the name box for OK where the dialog takes it, help through
// the dialog provider, and an activation hook.

#include "platform/dialogs/helptopics.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRect;

namespace varnholt {

class OrganizerDialog : public QDialog {
    Q_OBJECT
public:
    // name: the object name; size in twips (inner size).
    OrganizerDialog(const QString &name, const QString &caption, int widthTwips, int heightTwips, QWidget *owner);

    // Runs when the window becomes the active window (and from tests, which
    // have no window manager to activate it).
    virtual void activate() {}

protected:
    // Enter in box runs onEnter; Escape anywhere closes the window.
    // onAnyKey gets the control each key is for.
    void watchKeys(QLineEdit *nameBox, std::function<void()> onEnter,
                   std::function<void(QWidget *receiver)> onAnyKey = {});
    void openHelp(const platform::help::Topic &topic);

    QLabel *label(const QString &text, const QRect &rect, const QString &name = QString());
    QLineEdit *lineEdit(const QRect &rect, const QString &name);
    QPlainTextEdit *textEdit(const QRect &rect, const QString &name);
    QPushButton *button(const QString &caption, const QRect &rect, const QString &name);

    void changeEvent(QEvent *event) override;
};

// True when receiver is control or lies inside it (a text box's viewport).
bool keyIsFor(const QWidget *receiver, const QWidget *control);

// The name box's text trimmed of blanks at either end, written back to it.
QString trimmedName(QLineEdit &box);

} // namespace varnholt
