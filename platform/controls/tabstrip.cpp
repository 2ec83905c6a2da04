#include "platform/controls/tabstrip.h"

#include <QResizeEvent>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace platform {

TabStrip::TabStrip(QWidget *parent)
    : QWidget(parent)
    , m_clip(new QWidget(this))
    , m_bar(new QTabBar(m_clip))
    , m_left(new QToolButton(this))
    , m_right(new QToolButton(this))
{
    m_bar->setExpanding(false);
    m_bar->setDrawBase(true);
    // The bar is as wide as its tabs and never scrolls itself: its own
    // scrolling moves a tab clicked near the edge into view, and the next
    // click at the same place then hits another tab.
    m_bar->setUsesScrollButtons(false);
    setFocusProxy(m_bar);
    for (QToolButton *arrow : {m_left, m_right}) {
        arrow->setArrowType(arrow == m_left ? Qt::LeftArrow : Qt::RightArrow);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->hide();
    }
    m_left->setObjectName(QStringLiteral("tabStripLeft"));
    m_right->setObjectName(QStringLiteral("tabStripRight"));
    connect(m_left, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { step(1); });
    // The bar tells of a press before it changes its current tab.
    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == m_bar->currentIndex())
            emit currentTabClicked();
    });
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showTab(index);
        if (m_silent == 0)
            emit click();
    });
}

ControlStatus TabStrip::add(const Tab &tab, int index)
{
    const int at = index == 0 ? count() + 1 : index;
    ControlStatus status = m_tabs.insert(at, tab);
    if (!status)
        return status;
    ++m_silent;
    m_bar->insertTab(at - 1, tab.caption);
    m_bar->setTabToolTip(at - 1, tab.toolTip);
    --m_silent;
    layoutBar();
    return status;
}

ControlStatus TabStrip::add(const QString &key, const QString &caption, const QString &toolTip, int index)
{
    return add(Tab{key, caption, toolTip, {}}, index);
}

ControlStatus TabStrip::remove(int index)
{
    ControlStatus status = m_tabs.remove(index);
    if (status) {
        ++m_silent;
        m_bar->removeTab(index - 1);
        --m_silent;
        layoutBar();
    }
    return status;
}

ControlStatus TabStrip::remove(const QString &key)
{
    const int index = indexOf(key);
    return index ? remove(index) : ControlStatus::noSuchKey(key);
}

void TabStrip::clear()
{
    m_tabs.clear();
    ++m_silent;
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    --m_silent;
    layoutBar();
}

QString TabStrip::caption(int index) const
{
    const Tab *t = m_tabs.at(index);
    return t ? t->caption : QString();
}

ControlStatus TabStrip::setCaption(int index, const QString &caption)
{
    Tab *t = m_tabs.at(index);
    if (!t)
        return ControlStatus::indexOutOfRange(index);
    t->caption = caption;
    m_bar->setTabText(index - 1, caption);
    layoutBar();
    return ControlStatus::success();
}

ControlStatus TabStrip::setToolTip(int index, const QString &toolTip)
{
    Tab *t = m_tabs.at(index);
    if (!t)
        return ControlStatus::indexOutOfRange(index);
    t->toolTip = toolTip;
    m_bar->setTabToolTip(index - 1, toolTip);
    return ControlStatus::success();
}

int TabStrip::selectedIndex() const
{
    return m_bar->currentIndex() + 1;
}

ControlStatus TabStrip::select(int index)
{
    if (!m_tabs.at(index))
        return ControlStatus::indexOutOfRange(index);
    m_bar->setCurrentIndex(index - 1);
    return ControlStatus::success();
}

ControlStatus TabStrip::select(const QString &key)
{
    const int index = indexOf(key);
    return index ? select(index) : ControlStatus::noSuchKey(key);
}

QSize TabStrip::sizeHint() const
{
    return m_bar->sizeHint();
}

QSize TabStrip::minimumSizeHint() const
{
    const int height = m_bar->sizeHint().height();
    return {2 * height + 1, height};
}

int TabStrip::tabAt(const QPoint &point) const
{
    const QPoint onBar = m_bar->mapFrom(this, point);
    if (!m_clip->geometry().contains(point))
        return 0;
    return m_bar->tabAt(onBar) + 1;
}

void TabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

void TabStrip::layoutBar()
{
    const int full = m_bar->sizeHint().width();
    const int h = height();
    const bool arrows = full > width();
    // The two arrows stand side by side at the right end, as wide as the strip is high.
    const int arrowWidth = arrows ? std::min(h, width() / 2) : 0;
    const int room = std::max(0, width() - 2 * arrowWidth);
    int clipWidth = room;
    m_offset = std::clamp(m_offset, 0, std::max(0, full - clipWidth));
    // With the arrows, the strip shows whole tabs only: a tab cut at the
    // right edge would read as another word ("Compu" for "Compute/Math").
    if (arrows) {
        int shown = 0;
        for (int i = 0; i < m_bar->count(); ++i) {
            const QRect tab = m_bar->tabRect(i);
            if (tab.left() >= m_offset && tab.right() + 1 - m_offset <= clipWidth)
                shown = tab.right() + 1 - m_offset;
        }
        if (shown > 0)
            clipWidth = shown;
    }
    m_clip->setGeometry(0, 0, clipWidth, h);
    m_left->setVisible(arrows);
    m_right->setVisible(arrows);
    if (arrows) {
        m_left->setGeometry(room, 0, arrowWidth, h);
        m_right->setGeometry(room + arrowWidth, 0, arrowWidth, h);
    }
    m_bar->setGeometry(-m_offset, 0, std::max(full, clipWidth), h);
    m_left->setEnabled(m_offset > 0);
    m_right->setEnabled(m_offset < full - clipWidth);
}

void TabStrip::step(int direction)
{
    // One tab at a time: the first tab shown starts at the strip's left edge.
    int first = 0;
    while (first < m_bar->count() && m_bar->tabRect(first).right() < m_offset)
        ++first;
    if (first < m_bar->count() && m_bar->tabRect(first).left() < m_offset && direction < 0)
        ++first; // a tab cut at the left edge is shown whole by the step back
    const int target = std::clamp(first + direction, 0, std::max(0, m_bar->count() - 1));
    m_offset = m_bar->count() > 0 ? m_bar->tabRect(target).left() : 0;
    layoutBar();
}

void TabStrip::showTab(int index)
{
    // A tab chosen by the keys or from code that lies wholly out of sight
    // is brought in; a tab the student can click is never moved.
    if (index < 0 || index >= m_bar->count())
        return;
    const QRect tab = m_bar->tabRect(index);
    const int clipWidth = m_clip->width();
    if (tab.right() < m_offset)
        m_offset = tab.left();
    else if (tab.left() >= m_offset + clipWidth)
        m_offset = tab.right() + 1 - clipWidth;
    else
        return;
    layoutBar();
}

} // namespace platform
