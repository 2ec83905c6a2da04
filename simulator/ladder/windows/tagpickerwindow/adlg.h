#pragma once
// The Alias Selection picker: a frameless drop-down tag tree owned by the
// window that opened it. It draws the picker's tag tree and routes the
// student's clicks and keys to it; the pick goes to the one receiver its
// opener named, and only while that receiver still exists.

#include "simulator/ladder/tagpicker/pickertree.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>

class QTableView;

namespace varnholt {

class PickerGridModel;

// What an opener hands the picker.
struct PickerOpen {
    tagpicker::PickerQuery query;
    QPoint topLeft;                 // screen pixels
    QString preselect;              // the row whose path this is becomes current (the operand's text)
    QPointer<QObject> receiverGuard; // the pick is dropped when this is gone
    std::function<void(const QString &path)> receiver;
    // Each move of the selection hands over the new row's path (the ladder
    // operand box shows it while the student browses); empty for the others.
    std::function<void(const QString &path)> onMove;
};

class adlg : public QFrame {
    Q_OBJECT
public:
    adlg(platform::db::Database &db, PickerOpen open, QWidget *owner);
    ~adlg() override;

    QTableView *MSFlexGrid1 = nullptr;
    tagpicker::PickerTree &tree() { return m_tree; }

    // Rebuilds the grid from the stored display state (the grid's click
    // entry point with nothing to toggle).
    void MSFlexGrid1_Click();
    // A pick of the current row: delivered, the display state cleared, closed.
    void pick();
    // Closes without a pick and without touching the display state (a press
    // on the ladder or another window closing it).
    void closeFromOutside();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void moved();
    bool keyPressed(int key);
    void toggleCurrent();

    platform::db::Database &m_db;
    PickerOpen m_open;
    tagpicker::PickerTree m_tree;
    PickerGridModel *m_model = nullptr;
    enum class Leave { LostFocus, Kept } m_leave = Leave::LostFocus;
};

// Opens the picker for an opener: built, placed at open.topLeft (kept inside
// the screen) and shown; it deletes itself when it closes.
adlg *openAdlg(platform::db::Database &db, PickerOpen open, QWidget *owner);

} // namespace varnholt
