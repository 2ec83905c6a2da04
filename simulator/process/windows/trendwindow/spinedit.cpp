#include "simulator/process/windows/trendwindow/spinedit.h"

#include "simulator/process/windows/trendwindow/frmtrprlayout.h"

#include "platform/controls/spinarrows.h"
#include "platform/dialogs/dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>

namespace varnholt {

SpinEdit::SpinEdit(QWidget *parent, SpinField field, QString caption)
    : QWidget(parent), m_field(std::move(field)), m_caption(std::move(caption))
{
    box = new QLineEdit(this);
    arrows = new platform::SpinArrows(this);
    box->installEventFilter(this);
    arrows->setSpinRange(m_field.low(), m_field.high());
    refresh();
    arrows->onSpin([this](int v) {
        if (m_showing)
            return;
        m_field.setSpin(v);
        refresh();
    });
    connect(box, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_field.setText(t);
        refresh();
    });
}

void SpinEdit::leaveBox()
{
    const std::optional<std::int32_t> broughtTo = m_field.leave();
    refresh();
    if (!broughtTo)
        return;
    // Told after the box shows the new number; leaving again finds it within
    // the limits, so the box comes once.
    platform::MessageBoxRequest note;
    note.text = m_field.limitNote(m_caption, *broughtTo);
    note.icon = platform::MsgIcon::Exclamation;
    note.owner = window();
    (void)platform::dialogs().messageBox(note);
}

void SpinEdit::refresh()
{
    m_showing = true;
    arrows->setSpinRange(m_field.low(), m_field.high());
    arrows->setSpinValue(m_field.spin());
    if (box->text() != m_field.text())
        box->setText(m_field.text());
    m_showing = false;
}

void SpinEdit::setText(const QString &text)
{
    m_field.setText(text);
    refresh();
}

QString SpinEdit::text() const
{
    return m_field.text();
}

void SpinEdit::setLimits(std::int32_t low, std::int32_t high)
{
    m_field.setLimits(low, high);
    refresh();
}

void SpinEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The arrows lie over the right end of the box, 255 twips square.
    box->setGeometry(0, 0, width(), height());
    const int side = 255 / trprlayout::kTw;
    arrows->setGeometry(width() - side - 1, (height() - side) / 2, side, side);
}

bool SpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            key->key() == Qt::Key_Up ? m_field.stepUp() : m_field.stepDown();
            refresh();
            box->setCursorPosition(0);
            return true;
        }
        // A Ctrl or Alt chord (select all, copy, paste, undo) types nothing
        // into the box: it keeps working as the box's own command.
        const bool chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Escape carries a text of its own but types nothing: it goes on to
        // the dialog, which closes.
        const QString t = key->text();
        if (!chord && !t.isEmpty() && !SpinField::accepts(t[0]) && t[0] != QChar(0x7f) && key->key() != Qt::Key_Escape)
            return true;
    }
    if (watched == box && event->type() == QEvent::FocusIn) {
        box->selectAll();
        // A click that brings the focus in places the caret on its press;
        // its release selects the whole text again, so what is typed next
        // replaces the number rather than joining it.
        m_selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
    }
    if (watched == box && event->type() == QEvent::FocusOut) {
        // The box is left for another control, edited or not: a number a page
        // wrote outside the limits is brought within them too. A context menu
        // or another window taking the focus leaves nothing.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            leaveBox();
    }
    if (watched == box && event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        // A press dragged over part of the text keeps what it selected.
        m_selectOnRelease = false;
        if (!box->hasSelectedText())
            box->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varnholt
