#pragma once
// frmAOITg, the operand picker of an Add-On Instruction's logic: a
// frameless tool window owned by the main window that draws the window-free
// browser (simulator/aoi/browser) and routes the student's presses and keys
// to it. It is no pop-up, which would take the keyboard from the operand
// box it previews into. A choice goes to the one receiver its opener named,
// and only while that receiver still exists; the window then closes, as it
// does on Escape, on a press in the ladder, on the cross reference's name
// drop-down and when every window is unloaded.

#include "simulator/aoi/browser/tagbrowser.h"

#include "platform/forms/formregistry.h"

#include <QFrame>
#include <QPointer>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QMenu;
class QAction;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace varnholt {

class DataTypeTree;
class Simulator;

// Where the browser's choice goes: the opener's own box. Each part may be
// empty.
struct BrowserReceiver {
    QPointer<QObject> guard;                      // nothing is handed back once this is gone
    std::function<void(const QString &)> choose;  // Enter or a double click on a row
    std::function<void(const QString &)> preview; // the row under the selection (the operand box only)
    std::function<void()> cancel;                 // Escape: nothing handed back
};

inline const QString kAOITagBrowserName = QStringLiteral("frmAOITg");

// The cross reference pane's side, when its name drop-down opened the
// browser: its scope, kept by the main window, and the pane reopened on
// the chosen name in that scope.
struct CrossRefReceiver {
    std::function<QString()> scope;                         // the pane's scope text
    std::function<void(const QString &scope)> setMainScope; // into the main window's txtScope
    std::function<void(const QString &name)> reload;        // the pane loaded afresh for the chosen name
};
[[nodiscard]] BrowserReceiver crossRefBrowserReceiver(QObject *guard, CrossRefReceiver target);

class frmAOITg : public QFrame, public platform::FormEvents {
    Q_OBJECT
public:
    frmAOITg(Simulator &sim, platform::FormRegistry &forms);
    ~frmAOITg() override;

    aoibrowser::AOITagBrowser &browser() { return m_browser; }
    // The box a choice goes to. The operand box (a receiver that previews)
    // is watched: once its entry ends, accepted or given up, the box hides
    // and the browser, with nothing left to pick for, closes too.
    void setReceiver(BrowserReceiver receiver) { m_receiver = std::move(receiver); }

    // The browser readied for AOIName: no filter, the pane rebuilt, the refill.
    void Prepare(const QString &aoiName);

    // Handlers, public so tests call them as the student's input would.
    void cmbFilter_Click(int index);
    void cmdClear_Click();
    void cmdRight_Click();
    void cmdLeft_Click();
    void sectionClick(aoibrowser::Section section);
    void mnuAOITg_Click(int item);
    // Enter or a double click: the current row's name to the receiver and
    // ClickedOnName2, then the window closes; the header row hands back nothing.
    void chooseCurrent();
    // Escape: the receiver's box as it was, the window closed.
    void escape();
    // Draws the browser's rows and widths into the grid.
    void drawGrid();
    // Draws what one opening or closing changed: only the rows inserted or
    // removed and the toggled row, so opening a long array costs its own
    // rows and not a redraw of the whole list; a refused opening is said.
    void drawToggle(const aoibrowser::AOITagBrowser::Toggle &toggle);

    platform::FlexGrid *MSFlexGrid1 = nullptr;
    // Pressed in (checked) while the section is shown.
    std::array<QPushButton *, aoibrowser::kSectionCount> sectionButtons{};
    QLabel *lblShow2 = nullptr;
    QPushButton *cmdRight = nullptr;
    QPushButton *cmdLeft = nullptr;
    QComboBox *cmbFilter = nullptr;
    QWidget *picDataType = nullptr;
    DataTypeTree *TreeView1 = nullptr;
    QPushButton *cmdClear = nullptr;
    QMenu *menu_AOITg = nullptr;
    std::array<QAction *, 3> mnuAOITg{};

    // FormEvents
    void formUnload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void wireGrid();
    void showFilterState();
    void previewCurrent();
    void closeBrowser();
    bool previewKey(int keyCode, int shift);
    // The browser's row r into grid row r: texts, mark and picture.
    void writeRow(int r);

    Simulator &m_sim;
    platform::FormRegistry &m_forms;
    aoibrowser::AOITagBrowser m_browser;
    BrowserReceiver m_receiver;
    bool m_drawing = false; // the window's own moves of the current cell preview nothing
    bool m_closing = false;
};

// The browser loaded (or the one still shown), prepared for aoiName with
// receiver and shown modeless owned by owner, its grid focused. The caller
// places it.
frmAOITg &openAOITagBrowser(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &aoiName,
                            BrowserReceiver receiver);
// Closes the browser without a choice and without touching any box; false
// when it was not shown.
bool closeAOITagBrowser(platform::FormRegistry &forms);

// The operand box's receiver: Up, Down and the selection write the row into
// the box; a choice writes it, focuses the box and puts the caret at its
// end; Escape gives the box back the text it held at the opening.
BrowserReceiver operandBoxReceiver(QLineEdit *box);
// The expression editor's receiver: a choice is appended to the
// expression with nothing between; no preview.
BrowserReceiver expressionReceiver(QPlainTextEdit *box);

} // namespace varnholt
