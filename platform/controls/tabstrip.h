#pragma once
// A tab strip whose tabs are addressed by key and by position (from 1), each
// with a caption and a tool tip. Click is raised whenever the selected tab
// changes, by the student or by code (the windows select a tab from code and
// expect their tab handling to run, and may select another tab from inside
// that handling); adding and removing tabs raises nothing.
//
// Tabs wider than the strip scroll with the two arrows at its right end, one
// tab a step; a click on a tab never moves the strip, so the next click at
// the same place hits the same tab. A tab chosen from code or with the keys
// that is wholly out of sight is brought into view.

#include "platform/controls/keyedlist.h"

#include <QString>
#include <QWidget>

class QTabBar;
class QToolButton;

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
    QSize minimumSizeHint() const override;
    // The tab (from 1) at a point of the strip; 0 over none or over the arrows.
    int tabAt(const QPoint &point) const;

signals:
    void click();
    // A press on the tab already selected, which changes nothing and so
    // raises no Click: a window whose tab handling runs on every click of a
    // tab listens to both.
    void currentTabClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBar();
    void step(int direction);
    void showTab(int index);

    KeyedList<Tab> m_tabs;
    QWidget *m_clip = nullptr; // shows the part of the bar in view
    QTabBar *m_bar = nullptr;
    QToolButton *m_left = nullptr;
    QToolButton *m_right = nullptr;
    int m_offset = 0; // bar pixels scrolled out at the left
    int m_silent = 0;
};

} // namespace platform
