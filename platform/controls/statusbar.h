#pragma once
// The status bar of the main window: panels addressed by key and by position
// (from 1), each with a width in pixels, a bevel, a text and an enabled flag
// (a disabled panel shows its text greyed), or, in the simple style, one text
// across the whole bar. The windows rebuild the panels often; a repeated key
// is refused and leaves the bar as it was.

#include "platform/controls/keyedlist.h"

#include <QString>
#include <QWidget>

namespace platform {

enum class PanelBevel { None = 0, Inset = 1, Raised = 2 };
enum class StatusBarStyle { Normal = 0, Simple = 1 };

struct StatusPanel {
    QString key;
    QString text;
    int width = 96; // pixels; 1440 twips, the usual default
    PanelBevel bevel = PanelBevel::Inset;
    bool enabled = true;
};

class StatusBar : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    int count() const { return m_panels.count(); }
    ControlStatus add(const StatusPanel &panel, int index = 0);
    ControlStatus add(const QString &key, const QString &text, int width, PanelBevel bevel, int index = 0);
    ControlStatus remove(int index);
    ControlStatus remove(const QString &key);
    void clear();

    int indexOf(const QString &key) const { return m_panels.indexOf(key); }
    const StatusPanel *panel(int index) const { return m_panels.at(index); }
    const StatusPanel *panel(const QString &key) const { return m_panels.find(key); }

    // The empty text for a missing panel.
    QString text(const QString &key) const;
    ControlStatus setText(const QString &key, const QString &text);
    ControlStatus setText(int index, const QString &text);
    ControlStatus setWidth(int index, int width);
    ControlStatus setBevel(int index, PanelBevel bevel);
    ControlStatus setPanelEnabled(int index, bool enabled);

    StatusBarStyle style() const { return m_style; }
    void setStyle(StatusBarStyle style);
    QString simpleText() const { return m_simpleText; }
    void setSimpleText(const QString &text);

    // Where a panel is drawn (normal style), in this widget's pixels.
    QRect panelRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusPanel *editable(int index) { return m_panels.at(index); }

    KeyedList<StatusPanel> m_panels;
    StatusBarStyle m_style = StatusBarStyle::Normal;
    QString m_simpleText;
};

} // namespace platform
