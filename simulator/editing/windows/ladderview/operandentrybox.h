#pragma once
// The operand entry box over the ladder picture: the text box txtLabel, its
// browse button picLabel and the order-mode list lstSWPB of a SWPB. The
// controls are children of the picture's viewport and are placed in picture
// pixels, so they scroll with the picture. The box only routes keys and
// clicks: Enter and Escape are reported (never inserted), and what they do
// is the owner's business.

#include "simulator/editing/editor/doubleclick.h"

#include <QObject>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace platform {
class SurfaceView;
}

namespace varnholt {

class OperandEntryBox : public QObject {
    Q_OBJECT
public:
    explicit OperandEntryBox(platform::SurfaceView &view);

    // Places, fills and shows the box with its text selected and the focus
    // in it; the browse button shows when browseShown.
    void open(const editor::EntryBoxPlacement &placement, bool browseShown);
    // Hides the three controls and ends the order-mode edit.
    void close();
    bool isOpen() const;
    const editor::EntryBoxPlacement &placement() const { return m_placement; }
    // Moves the open box, its button and list by offset picture pixels
    // (its element was drawn elsewhere); what is typed stays.
    void moveBy(QPoint offset);
    QString text() const;
    void setText(const QString &text);

    // The browse button of a SWPB order mode: the list shows the stored mode
    // (storedMode) as its current item under the box.
    void showSWPBList(const QString &storedMode, int elemLeft, int boxWidth, int boxTop);
    // A click on an item of the list (or a change of the current item from
    // code): the item's text goes into the box, unless FakeClick is set.
    void lstSWPBClick();
    bool FakeClick = false;

    QLineEdit *txtLabel = nullptr;
    QToolButton *picLabel = nullptr;
    QListWidget *lstSWPB = nullptr;

signals:
    void enterPressed();
    void escapePressed();
    void browseClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    platform::SurfaceView &m_view;
    editor::EntryBoxPlacement m_placement;
    QPoint m_listAt;
};

} // namespace varnholt
