/*
 * Wraps a QComboBox and keeps a keyed item list in step with it. The list counts from 1 and the
 * combo from 0, so each call across shifts by one, and "nothing selected" is 0 here and -1 there.
 * Changes go to the list first and reach the combo only if accepted. The inner combo turns Qt's
 * events into the owner's signals.
 */
#include "platform/controls/imagecombo.h"

#include "platform/controls/imagelist.h"
#include "platform/forms/keycodes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform {

class ComboInner : public QComboBox {
public:
    explicit ComboInner(ImageCombo *owner) : QComboBox(owner), m_owner(owner)
    {
        // Qt emits activated for user choices only, not for setCurrentIndex, so select() raises no
        // click.
        connect(this, &QComboBox::activated, this, [this](int) {
            if (!m_fromKey)
                emit m_owner->click();
        });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        int code = keys::windowsCode(event->key());
        emit m_owner->keyDown(code, keys::shiftMask(event->modifiers()));
        // The handler gets the code by reference. Looking it up again tells a swallowed key from
        // one that never had a code, which still goes to the combo.
        if (code == 0 && keys::windowsCode(event->key()) != 0) {
            event->accept();
            return;
        }
        // activated fires inside the base call, so the flag has to surround it.
        m_fromKey = true;
        QComboBox::keyPressEvent(event);
        m_fromKey = false;
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QComboBox::focusInEvent(event);
        emit m_owner->gotFocus();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QComboBox::focusOutEvent(event);
        emit m_owner->lostFocus();
    }

private:
    ImageCombo *m_owner;
    bool m_fromKey = false;
};

ImageCombo::ImageCombo(QWidget *parent) : QWidget(parent), m_combo(new ComboInner(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    setFocusProxy(m_combo);
    m_combo->setCurrentIndex(-1);
}

// The list is only pointed to and must outlive its use here. Null clears the icons, as iconFor
// then returns an empty one.
void ImageCombo::setImageList(const ImageList *images)
{
    m_images = images;
    if (images && !images->imageSize().isEmpty())
        m_combo->setIconSize(images->imageSize());
    for (int i = 1; i <= count(); ++i)
        m_combo->setItemIcon(i - 1, iconFor(*m_items.at(i)));
}

QIcon ImageCombo::iconFor(const ComboItem &item) const
{
    return m_images && item.image > 0 ? QIcon(m_images->pixmap(item.image)) : QIcon();
}

ControlStatus ImageCombo::add(const ComboItem &item, int index)
{
    const int at = index == 0 ? count() + 1 : index;
    // Read before the insertion, which shifts the combo's own index. With item 3 selected,
    // inserting at 2 sets combo index 3, which is item 4, the same entry as before.
    const int selected = selectedIndex();
    ControlStatus status = m_items.insert(at, item);
    if (!status)
        return status;
    const QString shown = QString(item.indentation * 2, QLatin1Char(' ')) + item.text;
    m_combo->insertItem(at - 1, iconFor(item), shown);
    // Inserting into an empty list must not select the new item.
    m_combo->setCurrentIndex(selected == 0 ? -1 : (at <= selected ? selected : selected - 1));
    return status;
}

ControlStatus ImageCombo::add(const QString &key, const QString &text, int image, int index)
{
    return add(ComboItem{key, text, image, 0, {}}, index);
}

ControlStatus ImageCombo::remove(int index)
{
    ControlStatus status = m_items.remove(index);
    if (status)
        m_combo->removeItem(index - 1);
    return status;
}

void ImageCombo::clear()
{
    m_items.clear();
    m_combo->clear();
    m_combo->setCurrentIndex(-1);
}

ControlStatus ImageCombo::setItemText(int index, const QString &text)
{
    ComboItem *it = m_items.at(index);
    if (!it)
        return ControlStatus::indexOutOfRange(index);
    it->text = text;
    // The indentation blanks exist only in the combo (level 2 gives four), so text() returns the
    // text without them.
    m_combo->setItemText(index - 1, QString(it->indentation * 2, QLatin1Char(' ')) + text);
    return ControlStatus::success();
}

int ImageCombo::selectedIndex() const
{
    return m_combo->currentIndex() + 1;
}

ControlStatus ImageCombo::select(int index)
{
    if (index != 0 && !m_items.at(index))
        return ControlStatus::indexOutOfRange(index);
    m_combo->setCurrentIndex(index - 1);
    return ControlStatus::success();
}

QString ImageCombo::text() const
{
    const ComboItem *it = m_items.at(selectedIndex());
    return it ? it->text : QString();
}

QSize ImageCombo::sizeHint() const
{
    return m_combo->sizeHint();
}

} // namespace platform
