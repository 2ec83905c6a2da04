#pragma once
// The Add-On Instruction Properties window: the Parameters page with its
// grid, value editor and usage overlays, and the Tag page with the instance
// tag's name and description. Everything it decides is the model's
// (aoi::props::AOIPropsDialog); the window paints the model and hands it
// the student's presses and keys.

#include "simulator/aoi/properties/propsdialog.h"

#include <QCursor>
#include <QDialog>
#include <QPointer>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FlexGrid;
class TabStrip;
}

namespace varnholt {

class Simulator;

class frmAOIP : public QDialog {
    Q_OBJECT

public:
    frmAOIP(Simulator &sim, QWidget *owner);
    ~frmAOIP() override;

    void PrepareAOI(const aoi::props::PropsOpening &opening);
    aoi::props::AOIPropsDialog &model() { return m_model; }

    platform::TabStrip *TabStrip2 = nullptr;
    QWidget *picAOI0 = nullptr; // Parameters
    QWidget *picAOI1 = nullptr; // Tag
    QCheckBox *chkSort = nullptr;
    QPushButton *cmdIID = nullptr;
    QPushButton *cmdIDD = nullptr;
    QPushButton *cmdSID = nullptr;
    platform::FlexGrid *MSFlexGrid1 = nullptr;
    QLineEdit *txtDefaultPar = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescrAOI = nullptr;
    QLabel *lblDataType = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdHelp = nullptr;
    // The current-row overlays by usage: "I", "O", "IO".
    std::array<QLabel *, 3> overlays{};

    // Paints every cell of the grid from the model.
    void render();
    // The value editor over the current Value cell, holding text.
    // How the value editor opens: its text selected to be typed over, or
    // with the caret after it.
    enum class ValueEntry { Replace, Edit };
    void startValueEntry(const QString &text, ValueEntry entry);
    [[nodiscard]] int EditRow() const { return m_editRow; }

    void done(int result) override;

    // The tab stop of every control as the dialog was prepared, by control
    // number; taken away from all of them while the grid or the
    // description has the focus, so Tab stays there.
    void SaveTabStops();
    void RestoreTabStops();
    void ClearTabStops();
    std::vector<bool> SavedTabStops;
    // The pages and the grid follow the dialog's width.
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TabStrip2_Click();
    void gridMouseDown(int button, int shift, int x, int y);
    void gridMouseUp(int button, int shift, int x, int y);
    void gridMouseMove(int button, int shift, int x, int y);
    void gridClick();
    void gridDblClick();
    void gridKeyDown(int &keyCode, int shift);
    void gridKeyPress(int &keyAscii);
    void gridScroll();
    void gridEnterCell();
    void gridLeaveCell();
    // A held drag over the grid's viewport (at, in its pixels): a dragged
    // block scrolls the grid, a range selection extends to the row under
    // the pointer; off the grid both show that nothing there takes a drop.
    void blockDragOver(const QPoint &at);
    void rangeDragOver(const QPoint &at);
    void dragOffGrid();
    // The release of a held drag at (viewport pixels); true when there was
    // one to end.
    [[nodiscard]] bool endDrag(const QPoint &at);
    // What a release does that ends a press on a usage overlay.
    void overlayRelease(int button);
    // A press, move or release on a usage overlay.
    bool overlayMouse(QLabel *overlay, QMouseEvent *event);
    [[nodiscard]] bool overGrid(const QPoint &at) const;
    void releaseGridGrab();
    // Every control's pointer: the no-drop pointer, or each its own again.
    void setEveryPointer(bool noDrop);
    static QCursor rowArrowPointer();
    [[nodiscard]] bool currentIsParameterRow() const;
    void overlayStep(aoi::props::GridHighlight::OverlayStep step);
    void columnMenu(int column);
    bool editorKey(QKeyEvent *key);
    void editorFocusOut();
    void handBackAndMove(int row, int column);
    void MoveRowDown();
    void MoveRowUp();
    void placeEditor();
    // Over the Value cell of the row being edited, wherever the current cell is.
    void placeEditorOnItsCell();
    void placeOverlay();
    void hideOverlays();
    void refreshControls();
    void paintRow(int row);
    void apply();
    void leave(bool accepted);

    Simulator &m_sim;
    aoi::props::AOIPropsDialog m_model;
    bool ExpanderHit = false;
    bool HeaderArmed = false;
    int DownRow = 0;
    int DownCol = 0;
    int m_editRow = 1;
    bool m_checking = false;
    bool m_closing = false;
    bool m_rendering = false;
    std::vector<QPointer<QWidget>> m_controls;
    bool m_tabStopsCleared = false;
    QCursor m_carrierPointer;
    // The pointer a held drag shows over the grid.
    QCursor m_dragPointer;
    // The held drag is off the grid.
    bool m_dragOffGrid = false;
    // The controls show the no-drop pointer: from a drag leaving the grid
    // until a block drag comes over the grid again.
    bool m_noDropKept = false;
    // The button of the press on a usage overlay whose drag is held; 0 for none.
    int m_overlayButton = 0;
    // The grid's click after the release of an overlay's press.
    bool m_skipClick = false;
};

// The receiver of LadderView::instancePropsRequested: opens the properties
// of instanceTag's call on rung modally over owner while the controller does
// not scan; the caller refreshes what Apply changed.
void ShowAOIProps(Simulator &sim, const QString &instanceTag, int rung, QWidget *owner);

} // namespace varnholt
