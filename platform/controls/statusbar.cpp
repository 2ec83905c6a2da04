/*
 * Keeps the panels in a keyed list and paints them from left to right, or paints a single text in
 * the simple style. The setters look a panel up, change it and request a repaint, and an unknown
 * key or position comes back as a ControlStatus with nothing changed. update() only schedules
 * painting, so a burst of changes need not paint once for each.
 */
#include "platform/controls/statusbar.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int kGap = 2; // between panels

// Inset puts the dark colour at the top and left and the light one opposite; Raised swaps them.
// The bottom and right lines come second, so their colour covers the two corners both pairs share.
void drawBevel(QPainter &p, const QRect &r, PanelBevel bevel, const QPalette &palette)
{
    if (bevel == PanelBevel::None)
        return;
    const QColor topLeft = palette.color(bevel == PanelBevel::Inset ? QPalette::Dark : QPalette::Light);
    const QColor bottomRight = palette.color(bevel == PanelBevel::Inset ? QPalette::Light : QPalette::Dark);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

StatusBar::StatusBar(QWidget *parent) : QWidget(parent)
{
}

ControlStatus StatusBar::add(const StatusPanel &panel, int index)
{
    ControlStatus status = m_panels.insert(index, panel);
    // A refused panel leaves the picture as it was, so nothing needs repainting.
    if (status)
        update();
    return status;
}

ControlStatus StatusBar::add(const QString &key, const QString &text, int width, PanelBevel bevel, int index)
{
    return add(StatusPanel{key, text, width, bevel, true}, index);
}

ControlStatus StatusBar::remove(int index)
{
    ControlStatus status = m_panels.remove(index);
    update();
    return status;
}

ControlStatus StatusBar::remove(const QString &key)
{
    ControlStatus status = m_panels.remove(key);
    update();
    return status;
}

void StatusBar::clear()
{
    m_panels.clear();
    update();
}

QString StatusBar::text(const QString &key) const
{
    const StatusPanel *p = m_panels.find(key);
    return p ? p->text : QString();
}

ControlStatus StatusBar::setText(const QString &key, const QString &text)
{
    const int index = indexOf(key);
    // Positions start at 1, so 0 from indexOf means the key is unknown.
    return index ? setText(index, text) : ControlStatus::noSuchKey(key);
}

ControlStatus StatusBar::setText(int index, const QString &text)
{
    StatusPanel *p = editable(index);
    if (!p)
        return ControlStatus::indexOutOfRange(index);
    p->text = text;
    update();
    return ControlStatus::success();
}

ControlStatus StatusBar::setWidth(int index, int width)
{
    StatusPanel *p = editable(index);
    if (!p)
        return ControlStatus::indexOutOfRange(index);
    // A negative width is stored as 0, so a width set here never pulls the following panels to the
    // left.
    p->width = qMax(0, width);
    update();
    return ControlStatus::success();
}

ControlStatus StatusBar::setBevel(int index, PanelBevel bevel)
{
    StatusPanel *p = editable(index);
    if (!p)
        return ControlStatus::indexOutOfRange(index);
    p->bevel = bevel;
    update();
    return ControlStatus::success();
}

ControlStatus StatusBar::setPanelEnabled(int index, bool enabled)
{
    StatusPanel *p = editable(index);
    if (!p)
        return ControlStatus::indexOutOfRange(index);
    p->enabled = enabled;
    update();
    return ControlStatus::success();
}

void StatusBar::setStyle(StatusBarStyle style)
{
    m_style = style;
    update();
}

void StatusBar::setSimpleText(const QString &text)
{
    m_simpleText = text;
    update();
}

QRect StatusBar::panelRect(int index) const
{
    // A position without a panel gives an empty rectangle; past this test the lookups below can be
    // dereferenced.
    if (!m_panels.at(index))
        return {};
    int x = 0;
    // Adds up the widths and gaps of the panels before this one: after widths 96 and 50, panel 3
    // starts at 96 + 2 + 50 + 2 = 150.
    for (int i = 1; i < index; ++i)
        x += m_panels.at(i)->width + kGap;
    return QRect(x, kGap, m_panels.at(index)->width, height() - kGap);
}

QSize StatusBar::sizeHint() const
{
    // The width is a fixed hint and does not follow the panels; only the height depends on the
    // font.
    return QSize(200, fontMetrics().height() + 6);
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // The simple style returns before the panels are reached; they stay in the list and show again
    // in the normal style.
    if (m_style == StatusBarStyle::Simple) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, m_simpleText);
        return;
    }
    for (int i = 1; i <= count(); ++i) {
        const StatusPanel &panel = *m_panels.at(i);
        // Leaves one pixel free at the right and bottom: a 96-pixel panel at 0 has its bevel from
        // 0 to 94.
        const QRect r = panelRect(i).adjusted(0, 0, -1, -1);
        drawBevel(p, r, panel.bevel, palette());
        // The panel's own flag picks the colour group, so one panel can be greyed while the bar
        // itself stays enabled.
        p.setPen(palette().color(panel.enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, panel.text);
    }
}

} // namespace platform
