#include "platform/controls/tabstrip.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace platform {

TabStrip::TabStrip(QWidget *parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    m_bar->setExpanding(false);
    m_bar->setDrawBase(true);
    setFocusProxy(m_bar);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int) {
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

} // namespace platform
