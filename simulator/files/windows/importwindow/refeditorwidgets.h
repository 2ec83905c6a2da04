#pragma once
// The widgets of one reference grid's cell editors: the operation drop-down
// (cmbOp2, cmbOp5, cmbOp6), the final-name combo (ImageCombo2 ... 4), the
// description boxes (txtFakeDescr over the cell, txtDescription below it)
// and the page's caution. They lie on the grid's page over the cell their
// RefEditors names (the grid's CellLeft and CellTop) and follow it when the
// grid scrolls; every event goes to the RefEditors and the widgets are then
// set from its state, with their signals blocked while code sets them.

#include "simulator/files/import/refeditors.h"

#include <QObject>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace varnholt::importwindow {

class RefEditorWidgets : public QObject {
public:
    struct Hooks {
        std::function<void()> gridChanged;              // the model grid changed: copy it
        std::function<void(RefFocus)> focus;            // OK button or tree
        std::function<void()> runOK;
        std::function<void()> flagsEnabled;             // cmdPrevFlag and cmdNextFlag
        std::function<void(const RefCaution &)> componentCaution; // the caution lies on the component page
        std::function<bool()> pageVisible;
        std::function<void()> escape; // Escape in the grid: the window's own Escape
    };

    // window and number: the import window and its grid number, which name the controls.
    RefEditorWidgets(QWidget *page, platform::FlexGrid *grid, ComponentKind window, int number, Hooks hooks);

    // The editors of the open import (null when the window closed).
    void attach(RefEditors *editors);

    // The grid's mouse, after the window's own handling.
    void press(int button, int row, int col);
    void release(int button, int row, int col);
    // The grid's keys; true when the key was handled here.
    [[nodiscard]] bool keyDown(int key);
    [[nodiscard]] bool keyPress(int &character, bool shift);
    // Escape in the window: hides every editor; false when none was open.
    [[nodiscard]] bool hideEditors();
    // Confirms a final name typed but not yet left (a click elsewhere in
    // the window, OK); false when the name rule refused it. force: ask
    // again about a name already refused.
    [[nodiscard]] bool settle(bool force);

    [[nodiscard]] QComboBox &operationBox() { return *m_op; }
    [[nodiscard]] QComboBox &finalNameBox() { return *m_final; }
    [[nodiscard]] QLineEdit &fakeDescription() { return *m_fakeDescr; }
    [[nodiscard]] QLineEdit &descriptionBox() { return *m_descr; }
    [[nodiscard]] QLabel &cautionText() { return *m_caution; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();
    void place();
    void focusTo(RefFocus focus);
    [[nodiscard]] bool finalNameLeft();
    void commitDescription();

    platform::FlexGrid *m_grid;
    Hooks m_hooks;
    RefEditors *m_editors = nullptr;
    QComboBox *m_op = nullptr;
    QComboBox *m_final = nullptr;
    QLineEdit *m_fakeDescr = nullptr;
    QLineEdit *m_descr = nullptr;
    QWidget *m_cautionBox = nullptr;
    QLabel *m_caution = nullptr;
    bool m_leaving = false; // inside the final name's check, whose message takes the focus
    bool m_placing = false; // inside place(), which hides editors of rows out of view
    QString m_lastLeft;     // the final name last confirmed or refused
    bool m_lastRefused = false;
    bool m_shift = false; // Shift with the grid's last key
};

} // namespace varnholt::importwindow
