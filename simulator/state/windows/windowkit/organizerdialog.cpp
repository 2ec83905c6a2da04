#include "simulator/state/windows/windowkit/organizerdialog.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/textbox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

OrganizerDialog::OrganizerDialog(const QString &name, const QString &caption, int widthTwips, int heightTwips,
                                 QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(platform::formlayout::formFont());
    setFixedSize(platform::formlayout::twips(0, 0, widthTwips, heightTwips).size());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

void OrganizerDialog::watchKeys(QLineEdit *nameBox, std::function<void()> onEnter,
                                std::function<void(QWidget *receiver)> onAnyKey)
{
    platform::setKeyPreview(*this, [this, nameBox, onEnter, onAnyKey](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            close();
            return;
        }
        if (onAnyKey)
            onAnyKey(key.receiver);
        if (key.keyCode == platform::keys::Return && key.receiver == nameBox && onEnter) {
            key.keyCode = 0;
            onEnter();
        }
    });
}

void OrganizerDialog::openHelp(const platform::help::Topic &topic)
{
    platform::dialogs().showHelp(topic.file, topic.page, 0);
}

QLabel *OrganizerDialog::label(const QString &text, const QRect &rect, const QString &name)
{
    auto *l = new QLabel(text, this);
    l->setTextFormat(Qt::PlainText);
    return platform::formlayout::place(l, rect, name);
}

QLineEdit *OrganizerDialog::lineEdit(const QRect &rect, const QString &name)
{
    return platform::formlayout::place(new QLineEdit(this), rect, name);
}

QPlainTextEdit *OrganizerDialog::textEdit(const QRect &rect, const QString &name)
{
    auto *edit = platform::formlayout::place(new platform::TextBox(this), rect, name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    return edit;
}

QPushButton *OrganizerDialog::button(const QString &caption, const QRect &rect, const QString &name)
{
    QPushButton *b = platform::formlayout::placedButton(this, caption, rect);
    b->setObjectName(name);
    return b;
}

void OrganizerDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activate();
}

bool keyIsFor(const QWidget *receiver, const QWidget *control)
{
    return receiver && (receiver == control || control->isAncestorOf(receiver));
}

QString trimmedName(QLineEdit &box)
{
    // Blanks only: any other white space is a character the rules refuse.
    QString name = box.text();
    while (name.startsWith(u' '))
        name.remove(0, 1);
    while (name.endsWith(u' '))
        name.chop(1);
    box.setText(name);
    return name;
}

} // namespace varnholt
