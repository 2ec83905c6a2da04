#pragma once
// A toolbar whose buttons are addressed by key and by position (from 1), as
// the main toolbar and the instruction palette use them: a button has a key,
// an optional caption, the key of its picture in an image list, a tool tip and
// an enabled flag; separators and placeholder gaps take a position too.
//
// The buttons are laid out left to right at fixed sizes, so their rectangles
// are known without painting; the palette's drag code reads them in twips
// (15 to a pixel) and receives the mouse positions in twips as well. A
// disabled toolbar raises no events at all; a disabled button raises no
// ButtonClick.

#include "platform/controls/keyedlist.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace platform {

class ImageList;

enum class ButtonStyle { Default, Separator, Placeholder };

struct ToolbarButton {
    QString key;
    QString caption;
    QString imageKey;
    QString toolTip;
    ButtonStyle style = ButtonStyle::Default;
    bool enabled = true;
    bool visible = true;
    int placeholderWidth = 0; // pixels, for a placeholder gap
    QString tag;
};

class Toolbar : public QWidget {
    Q_OBJECT

public:
    explicit Toolbar(QWidget *parent = nullptr);

    // Not owned. The disabled list holds greyed pictures under the same keys;
    // a button without one there shows its picture greyed.
    void setImageList(const ImageList *images);
    void setDisabledImageList(const ImageList *images);

    int count() const { return m_buttons.count(); }
    // Inserts at `index` (0 appends). Separators and placeholders may share
    // the empty key; any other key must be new.
    ControlStatus add(const ToolbarButton &button, int index = 0);
    ControlStatus add(const QString &key, const QString &imageKey, const QString &toolTip, int index = 0);
    ControlStatus addSeparator(int index = 0);
    ControlStatus remove(int index);
    ControlStatus remove(const QString &key);
    void clear();

    int indexOf(const QString &key) const { return m_buttons.indexOf(key); }
    const ToolbarButton *button(int index) const { return m_buttons.at(index); }
    const ToolbarButton *button(const QString &key) const { return m_buttons.find(key); }

    ControlStatus setButtonEnabled(int index, bool enabled);
    ControlStatus setButtonEnabled(const QString &key, bool enabled);
    ControlStatus setButtonVisible(int index, bool visible);
    ControlStatus setToolTip(int index, const QString &toolTip);
    ControlStatus setImageKey(int index, const QString &imageKey);
    ControlStatus setCaption(int index, const QString &caption);

    // Geometry of a button in this widget: pixels, and in twips as the
    // palette's mouse code compares them. Empty for a hidden or missing one.
    QRect buttonRect(int index) const;
    QRectF buttonRectTwips(int index) const;
    // The button under a point in pixels, 0 for none (separators count).
    int buttonAt(QPoint point) const;
    QSize sizeHint() const override;

signals:
    void buttonClick(const QString &key, int index);
    // Positions in twips of this widget; button and shift codes of platform/forms/keycodes.h.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QSize buttonSize() const;
    int widthOf(const ToolbarButton &button) const;
    void changed();

    KeyedList<ToolbarButton> m_buttons;
    const ImageList *m_images = nullptr;
    const ImageList *m_disabledImages = nullptr;
    int m_pressed = 0; // button under a left press, 0 for none
    int m_hover = 0;
};

} // namespace platform
