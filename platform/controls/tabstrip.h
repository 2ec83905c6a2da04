#pragma once
// A tab strip whose tabs are addressed by key and by position (from 1), each
// with a caption and a tool tip. Click is raised whenever the selected tab
// changes, by the student or by code (the windows select a tab from code and
// expect their tab handling to run, and may select another tab from inside
// that handling); adding and removing tabs raises nothing.

#include "platform/controls/keyedlist.h"

#include <QString>
#include <QWidget>

class QTabBar;

namespace platform {

struct Tab {
    QString key;
    QString caption;
    QString toolTip;
    QString tag;
};

class TabStrip : public QWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget *parent = nullptr);

    int count() const { return m_tabs.count(); }
    ControlStatus add(const Tab &tab, int index = 0);
    ControlStatus add(const QString &key, const QString &caption, const QString &toolTip = {}, int index = 0);
    ControlStatus remove(int index);
    ControlStatus remove(const QString &key);
    void clear();

    int indexOf(const QString &key) const { return m_tabs.indexOf(key); }
    const Tab *tab(int index) const { return m_tabs.at(index); }
    const Tab *tab(const QString &key) const { return m_tabs.find(key); }
    QString caption(int index) const;
    ControlStatus setCaption(int index, const QString &caption);
    ControlStatus setToolTip(int index, const QString &toolTip);

    // 0 when there is no tab.
    int selectedIndex() const;
    const Tab *selectedTab() const { return m_tabs.at(selectedIndex()); }
    // Raises Click when the selection changes.
    ControlStatus select(int index);
    ControlStatus select(const QString &key);

    QSize sizeHint() const override;

signals:
    void click();

private:
    KeyedList<Tab> m_tabs;
    QTabBar *m_bar = nullptr;
    int m_silent = 0;
};

} // namespace platform
