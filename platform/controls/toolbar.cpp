/*
 * Lays out, draws and hit-tests a row of buttons held in a list counted from 1, where 0 stands for
 * no button. No rectangle is stored: painting, mouse handling and tool tips ask buttonRect(),
 * which adds up the widths of the buttons before the one wanted, so a change to a button shows in
 * all of them at once. Setters that can alter widths, height or positions end in changed(), which
 * forgets the pressed and hovered positions; those that alter looks alone just repaint. Mouse
 * handlers keep those two positions up to date, and paintEvent() turns them into raised or sunken
 * frames.
 */
#include "platform/controls/toolbar.h"

#include "platform/controls/imagelist.h"
#include "platform/forms/keycodes.h"
#include "platform/units.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace platform {

namespace {
constexpr int kMargin = 2;        // before the first button and above all of them
constexpr int kSeparatorWidth = 8;
constexpr QSize kFrame(7, 6);     // a button is its picture plus this

// Halves the contrast and shifts it to the bright end: black (0) becomes 128 and white (255)
// becomes 128 + 127 = 255. Alpha is kept, so transparent parts stay transparent.
QImage greyed(const QImage &image)
{
    // This format does not premultiply alpha, so the colour can be rewritten without touching the
    // alpha. The first scanLine() call detaches the copy, which leaves the caller's image as it
    // was.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

QPointF twips(QPoint pixels)
{
    return QPointF(pixels) * kTwipsPerPixel;
}
} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events just while a button is held, and the hover frame
    // would not follow the pointer.
    setMouseTracking(true);
}

void Toolbar::setImageList(const ImageList *images)
{
    // The list's picture size sets the size of the buttons, so a new list needs a new layout and
    // not just a repaint. The pointer is kept and read at every paint, so the list has to live
    // until it is replaced here.
    m_images = images;
    changed();
}

void Toolbar::setDisabledImageList(const ImageList *images)
{
    // Sizes come from the normal list alone, so a repaint is enough.
    m_disabledImages = images;
    update();
}

ControlStatus Toolbar::add(const ToolbarButton &button, int index)
{
    // A refused insert leaves the layout as it was, so pressed and hover positions are reset just
    // on success.
    ControlStatus status = m_buttons.insert(index, button);
    if (status)
        changed();
    return status;
}

ControlStatus Toolbar::add(const QString &key, const QString &imageKey, const QString &toolTip, int index)
{
    ToolbarButton b;
    b.key = key;
    b.imageKey = imageKey;
    b.toolTip = toolTip;
    return add(b, index);
}

ControlStatus Toolbar::addSeparator(int index)
{
    ToolbarButton b;
    b.style = ButtonStyle::Separator;
    return add(b, index);
}

ControlStatus Toolbar::remove(int index)
{
    ControlStatus status = m_buttons.remove(index);
    if (status)
        changed();
    return status;
}

ControlStatus Toolbar::remove(const QString &key)
{
    ControlStatus status = m_buttons.remove(key);
    if (status)
        changed();
    return status;
}

void Toolbar::clear()
{
    m_buttons.clear();
    changed();
}

ControlStatus Toolbar::setButtonEnabled(int index, bool enabled)
{
    ToolbarButton *b = m_buttons.at(index);
    if (!b)
        return ControlStatus::indexOutOfRange(index);
    // The layout stays the same, so a press under way is kept; mouseReleaseEvent() tests the flag
    // again before it reports a click.
    b->enabled = enabled;
    update();
    return ControlStatus::success();
}

ControlStatus Toolbar::setButtonEnabled(const QString &key, bool enabled)
{
    const int index = indexOf(key);
    // Position 0 means the key was not found.
    return index ? setButtonEnabled(index, enabled) : ControlStatus::noSuchKey(key);
}

ControlStatus Toolbar::setButtonVisible(int index, bool visible)
{
    ToolbarButton *b = m_buttons.at(index);
    if (!b)
        return ControlStatus::indexOutOfRange(index);
    // A hidden button has width 0, so the ones after it move left and their rectangles change.
    b->visible = visible;
    changed();
    return ControlStatus::success();
}

ControlStatus Toolbar::setToolTip(int index, const QString &toolTip)
{
    ToolbarButton *b = m_buttons.at(index);
    if (!b)
        return ControlStatus::indexOutOfRange(index);
    // Nothing to repaint: event() reads the text when a tip is asked for.
    b->toolTip = toolTip;
    return ControlStatus::success();
}

ControlStatus Toolbar::setImageKey(int index, const QString &imageKey)
{
    ToolbarButton *b = m_buttons.at(index);
    if (!b)
        return ControlStatus::indexOutOfRange(index);
    b->imageKey = imageKey;
    update();
    return ControlStatus::success();
}

ControlStatus Toolbar::setCaption(int index, const QString &caption)
{
    ToolbarButton *b = m_buttons.at(index);
    if (!b)
        return ControlStatus::indexOutOfRange(index);
    // A caption can widen its own button, and the first one in the bar makes all buttons taller.
    b->caption = caption;
    changed();
    return ControlStatus::success();
}

// The common height of all buttons and the least width of a normal one. Without a list, or with an
// empty picture size, 16 x 16 is assumed, which gives 23 x 22. A single caption, even on a hidden
// button, adds a text line to the height for the whole bar.
QSize Toolbar::buttonSize() const
{
    const QSize picture = m_images && !m_images->imageSize().isEmpty() ? m_images->imageSize() : QSize(16, 16);
    int extra = 0;
    for (const ToolbarButton &b : m_buttons) {
        if (!b.caption.isEmpty())
            extra = fontMetrics().height() + 2;
    }
    return picture + kFrame + QSize(0, extra);
}

int Toolbar::widthOf(const ToolbarButton &button) const
{
    if (!button.visible)
        return 0;
    switch (button.style) {
    case ButtonStyle::Separator: return kSeparatorWidth;
    case ButtonStyle::Placeholder: return button.placeholderWidth;
    case ButtonStyle::Default: break;
    }
    // With 16-pixel pictures the least width is 23: a caption 10 wide leaves it at 23, one 40 wide
    // makes it 48.
    const int captionWidth = button.caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(button.caption) + 8;
    return qMax(buttonSize().width(), captionWidth);
}

QRect Toolbar::buttonRect(int index) const
{
    const ToolbarButton *target = m_buttons.at(index);
    if (!target || !target->visible)
        return {};
    // For a 23-wide button, a separator and then the target at position 3, x is 2 + 23 + 8 = 33.
    // Hidden buttons add 0.
    int x = kMargin;
    for (int i = 1; i < index; ++i)
        x += widthOf(*m_buttons.at(i));
    return QRect(x, kMargin, widthOf(*target), buttonSize().height());
}

QRectF Toolbar::buttonRectTwips(int index) const
{
    const QRect r = buttonRect(index);
    return QRectF(r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                  r.height() * kTwipsPerPixel);
}

int Toolbar::buttonAt(QPoint point) const
{
    // Hidden buttons have empty rectangles, which contain no point, so they are passed over
    // without a test of their own.
    for (int i = 1; i <= count(); ++i) {
        if (buttonRect(i).contains(point))
            return i;
    }
    return 0;
}

QSize Toolbar::sizeHint() const
{
    int width = 2 * kMargin;
    for (const ToolbarButton &b : m_buttons)
        width += widthOf(b);
    return QSize(width, buttonSize().height() + 2 * kMargin);
}

void Toolbar::changed()
{
    // Both values are positions, and after an insert or removal they could name another button.
    // Dropping them means a press under way ends without a click; the hover comes back with the
    // next mouse move.
    m_pressed = 0;
    m_hover = 0;
    updateGeometry();
    update();
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    for (int i = 1; i <= count(); ++i) {
        const ToolbarButton &b = *m_buttons.at(i);
        const QRect r = buttonRect(i);
        if (r.isEmpty() || b.style == ButtonStyle::Placeholder)
            continue;
        if (b.style == ButtonStyle::Separator) {
            // In an 8-wide separator the centre falls 3 pixels in, so the dark line is at 3 and
            // the light one at 4, which looks like a groove.
            const int x = r.center().x();
            p.setPen(dark);
            p.drawLine(x, r.top() + 2, x, r.bottom() - 2);
            p.setPen(light);
            p.drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
            continue;
        }
        const bool live = b.enabled && isEnabled();
        // Sliding off a button while holding the mouse raises it again and sliding back sinks it,
        // matching the rule for a click on release.
        const bool sunk = live && m_pressed == i && m_hover == i;
        if (live && (m_hover == i || sunk)) {
            p.setPen(sunk ? dark : light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(sunk ? light : dark);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
        QImage picture;
        // The disabled list is asked first. If it gives no picture, the normal one is taken and
        // greyed, so a partly filled disabled list works.
        if (!live && m_disabledImages)
            picture = m_disabledImages->image(b.imageKey);
        if (picture.isNull() && m_images) {
            picture = m_images->image(b.imageKey);
            if (!live && !picture.isNull())
                picture = greyed(picture);
        }
        // A sunken button moves its picture and caption one pixel right and down.
        const QPoint offset = sunk ? QPoint(1, 1) : QPoint();
        if (!picture.isNull()) {
            // Centred across: a 16-wide picture in a 23-wide button starts 3 in. The 3 from the
            // top is half of the frame's 6.
            const int px = r.x() + (r.width() - picture.width()) / 2;
            p.drawImage(QPoint(px, r.y() + 3) + offset, picture);
        }
        if (!b.caption.isEmpty()) {
            p.setPen(palette().color(live ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            const QRect text(r.x(), r.bottom() - fontMetrics().height() - 1, r.width(), fontMetrics().height());
            p.drawText(text.translated(offset), Qt::AlignHCenter | Qt::AlignVCenter, b.caption);
        }
    }
}

void Toolbar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QPointF t = twips(at);
    // The signal goes out before the hit test, so buttons changed by a directly connected handler
    // are tested as they are afterwards.
    emit mouseDown(keys::mouseButtons(event->button()), keys::shiftMask(event->modifiers()), t.x(), t.y());
    if (event->button() == Qt::LeftButton) {
        const int hit = buttonAt(at);
        const ToolbarButton *b = m_buttons.at(hit);
        // Separators, placeholders and disabled buttons never become pressed, so a release over
        // them cannot count as a click.
        m_pressed = b && b->style == ButtonStyle::Default && b->enabled ? hit : 0;
        update();
    }
}

void Toolbar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int hover = buttonAt(at);
    // Repaints when the pointer crosses to another button, not on every move.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    const QPointF t = twips(at);
    emit mouseMove(keys::mouseButtons(event->buttons()), keys::shiftMask(event->modifiers()), t.x(), t.y());
}

void Toolbar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Kept in a local because the member is cleared before mouseUp goes out; the click test below
    // still needs it.
    const int pressed = m_pressed;
    if (event->button() == Qt::LeftButton)
        m_pressed = 0;
    update();
    const QPointF t = twips(at);
    emit mouseUp(keys::mouseButtons(event->button()), keys::shiftMask(event->modifiers()), t.x(), t.y());
    // A click is a press and a release on the same live button.
    if (event->button() == Qt::LeftButton && pressed != 0 && buttonAt(at) == pressed) {
        // Looked up again and tested for enabled, because a mouseUp handler may have disabled or
        // removed it since the press.
        const ToolbarButton *b = m_buttons.at(pressed);
        if (b && b->enabled)
            emit buttonClick(b->key, pressed);
    }
}

void Toolbar::leaveEvent(QEvent *event)
{
    m_hover = 0;
    update();
    QWidget::leaveEvent(event);
}

bool Toolbar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const ToolbarButton *b = m_buttons.at(buttonAt(help->pos()));
        // The rectangle makes Qt hide the tip once the pointer leaves the button. Disabled buttons
        // show their tips too, as the flag is not tested here.
        if (b && !b->toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), b->toolTip, this, buttonRect(buttonAt(help->pos())));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace platform
