#pragma once
// The find dialog of an Import Configuration window: "Find Text" (frmFindR)
// for the instruction window, "Find / Replace" (frmFindU) for the data type
// window. It shows a FindDialogState and routes the student's input to it;
// the search itself runs in the import window, which the hooks reach.
//
// The import window loads it on first reference and keeps it, hidden or
// shown, until Close, Escape or the import window's closing unloads it; the
// next reference loads it afresh.

#include "simulator/files/import/importfinddialogstate.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace varnholt::importwindow {

struct FindDialogHooks {
    std::function<void(const FindOptions &)> findNext; // Find Next: repaint the grids, then search
    std::function<void(const QString &)> findWithin;   // the window's "Find Within:" text
    std::function<void()> hideNameBox;                 // the window's txtGetName
    std::function<void()> unload;                      // the dialog is done with
    std::function<void(const QString &)> status;       // the window's status line
};

class ImportFindDialog : public QDialog {
public:
    ImportFindDialog(ComponentKind window, FindDialogHooks hooks, QWidget *parent = nullptr);

    [[nodiscard]] const FindDialogState &state() const { return m_state; }
    // The opener's and the find bar's settings.
    void setUp(bool up);
    void setFindText(const QString &text, FindCategory chosen);

    // The handlers, named for their controls.
    void ImageCombo1_Click(int item); // 1 to 3 the entries, 0 none
    // True when the key unloaded the dialog.
    [[nodiscard]] bool ImageCombo1_KeyDown(int keyCode);
    void cmdFindN_Click();
    void cmdReplace_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void tick_Click(FindColumn column);

    [[nodiscard]] QComboBox &findBox() { return *m_findBox; }
    [[nodiscard]] QComboBox &replaceBox() { return *m_replaceBox; }
    [[nodiscard]] QRadioButton &upButton() { return *m_upButton; }
    [[nodiscard]] QRadioButton &downButton() { return *m_downButton; }
    [[nodiscard]] QCheckBox &tick(FindColumn column) { return *m_ticks[std::size_t(column)]; }
    [[nodiscard]] QPushButton &findNextButton() { return *m_findNext; }
    [[nodiscard]] QPushButton &replaceButton() { return *m_replace; }
    [[nodiscard]] QPushButton &closeButton() { return *m_close; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void showState();
    void unload();

    FindDialogState m_state;
    FindDialogHooks m_hooks;
    bool m_unloaded = false;
    QComboBox *m_findBox = nullptr;
    QComboBox *m_replaceBox = nullptr;
    QRadioButton *m_upButton = nullptr;
    QRadioButton *m_downButton = nullptr;
    std::array<QCheckBox *, kFindColumnCount> m_ticks{};
    QPushButton *m_findNext = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_help = nullptr;
};

} // namespace varnholt::importwindow
