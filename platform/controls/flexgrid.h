#pragma once
// FlexGrid: the cell grid that the tag views, the definition editors and the
// browsers are written against. Every cell, the fixed header row and column
// included, is an ordinary cell with its own text, colours, alignment, picture
// and boldness; the windows paint their selections themselves by colouring
// cells and lay their own editors over cells, so the grid never edits.
//
// Units. Positions and sizes (ColWidth, RowHeight, RowPos, CellLeft, mouse
// x and y ...) are twips, 15 to a pixel, measured from the top-left corner of
// the grid's cell area (the widget has no frame, so that is the widget's
// top-left corner too). Widths and heights are kept in whole pixels.
//
// Colours are numbers laid out as red + 256 * green + 65536 * blue (see rgb()).
// A cell colour of 0 means "not set": the cell shows the grid's default, and
// reading it gives 0. That is why the windows paint near-black as the value 1.
// Values with the top bit set name system colours (0x8000000F button face).
//
// Current cell and selection. (Row, Col) is the current cell and (RowSel,
// ColSel) the far corner of the selected block. Setting Row or Col collapses
// the block to the current cell. When the current cell changes, the grid
// emits LeaveCell (the current cell is still the old one), then moves, then
// emits RowColChange and EnterCell, all before the assignment returns; no
// event fires when the cell does not change. Handlers may move the cell again
// from inside these events.
//
// Failures. Indices outside the grid are ignored on writes and read as empty
// text, 0 or false; RowIsVisible of a row that does not exist is false.
// Nothing throws.
//
// Input. A left press on a non-fixed cell makes it current (with its cell
// events) before MouseDown; a press on a fixed cell, or with another button,
// only reports the cell in MouseRow and MouseCol, and the window decides.
// Shift with a left press, and a left drag, move RowSel and ColSel. Keys are
// key codes (platform/forms/keycodes.h); the arrows, Home, End and
// the page keys move the current cell among the non-fixed cells and scroll it
// into view. The wheel steps one row a message.
//
// Reading CellLeft, CellTop and the like never scrolls, nor does setting Row
// or Col from code; code that wants a row in view sets TopRow.

#include "platform/units.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>

#include <vector>

class QObject;

namespace platform {

class FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = kTwipsPerPixel;

    // CellAlignment, CellPictureAlignment and ColAlignment codes.
    enum Alignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9, // text left, numbers right, vertically centred
    };
    enum FillStyleCode { FillSingle = 0, FillRepeat = 1 };
    enum HighLightCode { HighLightNever = 0, HighLightAlways = 1, HighLightWithFocus = 2 };
    enum FocusRectCode { FocusRectNone = 0, FocusRectLight = 1, FocusRectHeavy = 2 };
    // Sort codes. Generic: two keys that both read as numbers compare as
    // numbers, otherwise as text without regard to case.
    enum SortCode {
        SortNone = 0,
        SortGenericAscending = 1,
        SortGenericDescending = 2,
        SortNumericAscending = 3,
        SortNumericDescending = 4,
        SortStringNoCaseAscending = 5,
        SortStringNoCaseDescending = 6,
        SortStringAscending = 7,
        SortStringDescending = 8,
    };
    // DragOver states.
    enum DragOverState { DragStateEnter = 0, DragStateLeave = 1, DragStateOver = 2 };
    // MousePointer codes the windows use; any other code shows the default.
    enum MousePointerCode {
        PointerDefault = 0,
        PointerArrow = 1,
        PointerCross = 2,
        PointerIBeam = 3,
        PointerHourglass = 11,
        PointerNoDrop = 12,
        PointerCustom = 99, // shows MouseIcon
    };

    static constexpr int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
    static QColor toQColor(int colour);
    static int toTwips(int pixels) { return pixels * TwipsPerPixel; }
    static int toPixels(int twips);

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Size. Growing adds empty cells; shrinking drops rows or columns and
    // pulls the current cell, the selection and the scroll position inside.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    // Fixed rows stay at the top and fixed columns at the left when the grid
    // scrolls; they are painted in BackColorFixed unless a cell has its own
    // colour, and keyboard moves stay out of them. Clicks reach them.
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // Cell text. TextMatrix never moves the current cell; Text is the current
    // cell's text (setting it fills the selected block under FillRepeat).
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The same, taking the text over: a fill of many rows frees its own
    // copies without touching the grid's.
    void setTextMatrix(int row, int col, QString &&text);
    QString Text() const;
    void setText(const QString &text);

    // Current cell and selection (see the header comment for the events).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);

    // Scrolling: the first non-fixed row and column shown. Writing scrolls
    // (clamped so the grid never scrolls past its last page) and emits Scroll
    // when the view moves.
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    // True when any part of the row or column is inside the cell area.
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;

    // Geometry in twips relative to the grid. A row above TopRow has a
    // position above the fixed rows (it is scrolled out).
    int RowPos(int row) const;
    int ColPos(int col) const;
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // A size of -1 restores the default; ColWidth 0 hides a column, RowHeight 0
    // a row. Index -1 sets the default size of every column or row (and drops
    // their own sizes); rows added later get it too.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Lower bound for every row's height except hidden rows.
    int RowHeightMin() const;
    void setRowHeightMin(int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // The cell under the pointer at the last mouse or drag event. Beyond the
    // last row or column it reports the last one.
    int MouseRow() const;
    int MouseCol() const;
    // Whether that pointer lay on a cell: false in the empty area below the
    // last row or right of the last column.
    bool MouseOnCell() const { return m_mouseOnCell; }

    // Formats of the current cell; under FillRepeat a write applies to the
    // whole block Row..RowSel x Col..ColSel.
    int CellBackColor() const;
    void setCellBackColor(int colour);
    int CellForeColor() const;
    void setCellForeColor(int colour);
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    int FillStyle() const;
    void setFillStyle(int style);
    // Formats one cell in place, without moving the current cell (so no cell
    // events): for code that fills many rows at once. alignment -1 gives the
    // cell back the column's alignment.
    struct CellFormat {
        int back = 0;
        int fore = 0;
        int alignment = -1;
        QPixmap picture;
        int pictureAlignment = AlignLeftCenter;
    };
    void setCellFormatAt(int row, int col, const CellFormat &format);

    // Look.
    int BackColor() const;
    void setBackColor(int colour);
    int ForeColor() const;
    void setForeColor(int colour);
    int BackColorFixed() const;
    void setBackColorFixed(int colour);
    int ForeColorFixed() const;
    void setForeColorFixed(int colour);
    // Colour of the area beyond the last row and column, and of grid lines.
    int BackColorBkg() const;
    void setBackColorBkg(int colour);
    int GridColor() const;
    void setGridColor(int colour);
    int BackColorSel() const;
    void setBackColorSel(int colour);
    int ForeColorSel() const;
    void setForeColorSel(int colour);
    int HighLight() const;
    void setHighLight(int mode);
    int FocusRect() const;
    void setFocusRect(int mode);
    int MousePointer() const;
    void setMousePointer(int code);
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap &icon);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    bool ScrollTrack() const;
    void setScrollTrack(bool on);

    // Rows. AddItem takes the texts of columns 0, 1 ... separated by tabs and
    // inserts the row at index (0..Rows; default: at the end). RemoveItem and
    // RowPosition keep the current cell's indices.
    void AddItem(const QString &item);
    void AddItem(const QString &item, int index);
    void RemoveItem(int index);
    // count empty rows at index (0..Rows) in one step, as count AddItem calls
    // with empty texts would put them, for code that inserts a batch.
    void insertEmptyRows(int index, int count);
    // Removes count rows from index in one step, as count RemoveItem(index)
    // calls would, for code that removes a batch (rows past the end are
    // left alone).
    void removeRows(int index, int count);
    void setRowPosition(int row, int newIndex);
    // Empties the text, picture and format of every cell; sizes stay.
    void Clear();
    // Sorts rows min(Row, RowSel)..max by the key columns min(Col, ColSel)..max,
    // left to right; rows with equal keys keep their order.
    void setSort(int code);

    // Redraw off: nothing is painted until it is switched on again.
    bool Redraw() const;
    void setRedraw(bool on);
    void Refresh();

    // One wheel message: scroll one row away from the user for delta > 0, one
    // towards the user otherwise; nothing when the end of the list is well in
    // view. wheelEvent() uses it; a wheel router may call it directly.
    void scrollByWheel(int delta);

    // Manual drag and drop: the code that moves a dragged control over the
    // grid reports it here (position in grid pixels); the grid updates
    // MouseRow and MouseCol and emits DragOver or DragDrop in twips.
    void reportDragOver(QObject *source, const QPoint &pos, int state);
    void reportDragDrop(QObject *source, const QPoint &pos);

signals:
    void Click();
    void DblClick();
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y twips.
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    // Key code of platform::keys; a handler that sets it to 0 stops the grid's own
    // handling of the key (cell moves).
    void KeyDown(int &keyCode, int shift);
    void KeyUp(int &keyCode, int shift);
    // Character code (Enter 13, Escape 27, Backspace 8, Tab 9, Ctrl+A..Z 1..26);
    // a handler may replace it, or set it to 0 to swallow it. An unswallowed
    // Tab moves the focus on.
    void KeyPress(int &keyAscii);
    void RowColChange();
    void EnterCell();
    void LeaveCell();
    void Scroll();
    void GotFocus();
    void LostFocus();
    void DragOver(QObject *source, int x, int y, int state);
    void DragDrop(QObject *source, int x, int y);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    struct Cell
    {
        QString text;
        QPixmap picture;
        int back = 0;
        int fore = 0;
        qint8 alignment = -1; // -1: the column's alignment
        qint8 pictureAlignment = AlignLeftCenter;
        bool bold = false;
    };
    struct GridRow
    {
        std::vector<Cell> cells;
        int height = -1; // pixels; -1 default
    };
    struct GridCol
    {
        int width = -1; // pixels; -1 default
        int alignment = AlignGeneral;
    };
    struct Block
    {
        int top, left, bottom, right;
    };

    // Store and geometry (flexgrid.cpp).
    bool validCell(int row, int col) const;
    const Cell *cellAt(int row, int col) const;
    Cell *cellAt(int row, int col);
    Block selectedBlock() const;
    template<typename Apply> void applyToCells(Apply apply);
    int rowHeightPx(int row) const;
    int colWidthPx(int col) const;
    void ensureOffsets() const;
    void invalidateRows();
    void rowsChangedFrom(int firstRow);
    void invalidateCols();
    QSize viewSize() const;
    int fixedHeightPx() const;
    int fixedWidthPx() const;
    int rowTopPx(int row) const;
    int colLeftPx(int col) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    int rowAtPx(int y) const;
    int colAtPx(int x) const;
    bool insideCells(const QPoint &pos) const;
    void moveCurrentCell(int row, int col);
    void setScrollPosition(int topRow, int leftCol);
    void clampAfterResize();
    void updateScrollBars();
    void repaintGrid();

    // Painting (flexgridpaint.cpp).
    void paintCell(QPainter &p, int row, int col, const QRect &rect) const;
    void paintFocusRect(QPainter &p) const;
    bool isHighlighted(int row, int col) const;

    // Input (flexgridinput.cpp).
    void updateMouseCell(const QPoint &pos);
    bool navigate(int keyCode, int shift);
    int nextVisibleCol(int col, int step) const;
    int nextVisibleRow(int row, int step) const;
    void scrollIntoView(int row, int col);
    int visibleRowCount() const;
    void applyMousePointer();

    // Sorting (flexgridsort.cpp).
    void sortRows(int code);

    std::vector<GridRow> m_rows;
    std::vector<GridCol> m_cols;
    int m_colCount = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_mouseOnCell = false;
    int m_defaultRowHeight = 16; // pixels
    int m_defaultColWidth = 64;  // pixels
    int m_rowHeightMin = 0;      // pixels

    int m_fillStyle = FillSingle;
    int m_backColor = 0;
    int m_foreColor = 0;
    int m_backColorFixed = 0;
    int m_foreColorFixed = 0;
    int m_backColorBkg = rgb(128, 128, 128);
    int m_gridColor = rgb(192, 192, 192);
    int m_backColorSel = 0;
    int m_foreColorSel = 0;
    int m_highLight = HighLightAlways;
    int m_focusRect = FocusRectLight;
    int m_mousePointer = PointerDefault;
    QPixmap m_mouseIcon;
    bool m_redraw = true;
    bool m_syncingScrollBars = false;
    bool m_selecting = false;  // left button held after a press on a cell
    bool m_doubleClicked = false;
    bool m_scrollUpdatePending = false;

    mutable std::vector<int> m_rowOffsets; // prefix sums of row heights
    mutable std::vector<int> m_colOffsets;
    mutable bool m_rowOffsetsValid = false;
    mutable bool m_colOffsetsValid = false;
};

} // namespace platform
