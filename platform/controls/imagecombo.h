#pragma once
// A drop-down list whose items carry a key, a text and a picture from an image
// list, addressed by position (from 1) and by key; no item need be selected.
// Click is raised when the student picks an item from the list, never when
// code selects one or when the arrow keys move the selection (the windows
// run their own click handling on those keys). KeyDown comes first and may
// swallow the key by setting its code to 0.

#include "platform/controls/keyedlist.h"

#include <QString>
#include <QWidget>

namespace platform {

class ImageList;
class ComboInner;

struct ComboItem {
    QString key;
    QString text;
    int image = 0;
    int indentation = 0; // levels, shown as leading blanks
    QString tag;
};

class ImageCombo : public QWidget {
    Q_OBJECT

public:
    explicit ImageCombo(QWidget *parent = nullptr);

    void setImageList(const ImageList *images); // not owned

    int count() const { return m_items.count(); }
    ControlStatus add(const ComboItem &item, int index = 0);
    ControlStatus add(const QString &key, const QString &text, int image = 0, int index = 0);
    ControlStatus remove(int index);
    void clear();

    int indexOf(const QString &key) const { return m_items.indexOf(key); }
    const ComboItem *item(int index) const { return m_items.at(index); }
    ControlStatus setItemText(int index, const QString &text);

    // 0 when no item is selected.
    int selectedIndex() const;
    // Selects without raising Click; 0 selects nothing.
    ControlStatus select(int index);
    // The selected item's text, empty when none is selected.
    QString text() const;

    QSize sizeHint() const override;

signals:
    void click();
    void keyDown(int &keyCode, int shift);
    void gotFocus();
    void lostFocus();

private:
    friend class ComboInner;
    QIcon iconFor(const ComboItem &item) const;

    KeyedList<ComboItem> m_items;
    const ImageList *m_images = nullptr;
    ComboInner *m_combo = nullptr;
};

} // namespace platform
