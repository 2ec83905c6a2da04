// The Pens page of Trend Properties: the pen grid with its fixed columns,
// each row's colour swatch, visibility toggle and style picture, the one
// editor per column laid over the pressed cell, Delete Pen(s) and
// Add/Configure Tags, and the multiple pen edits grid.
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendstyle.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/windows/trendwindow/newtrendpages.h"
#include "simulator/process/windows/trendwindow/frmtrprlayout.h"

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace varnholt {

using namespace trprlayout;

namespace {

// The line-style pictures: solid, dashed, dotted, dash-dot, dash-dot-dot.
QPixmap stylePicture(int style)
{
    static const Qt::PenStyle styles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    QPixmap pm(78, 12);
    pm.fill(Qt::white);
    // A number outside 0 to 4 leaves the picture plain white; showStyle relies on this by passing
    // -1 for a cell that holds no number. The line runs from 2 to 75 at height 6, centred in the
    // 78 by 12 picture.
    if (style >= 0 && style <= 4) {
        QPainter painter(&pm);
        painter.setPen(QPen(Qt::black, 1, styles[style]));
        painter.drawLine(2, 6, 75, 6);
    }
    return pm;
}

QPushButton *overlay(QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void showSwatch(QPushButton *b, const QString &cell)
{
    const auto colour = readColorNumber(cell);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(toQColor(colour.value_or(0)).name()));
}

void showToggle(QPushButton *b, const QString &cell)
{
    // The comparison is exact: "true" is On and green, while any other text, even "True" or an
    // empty cell, is Off and red. pressVisible uses the same test, so the button and the toggle
    // agree.
    const bool on = cell == QLatin1String("true");
    b->setText(on ? QStringLiteral(" On") : QStringLiteral(" Off"));
    b->setStyleSheet(QStringLiteral("background-color: %1; border: none; text-align: left;")
                         .arg(on ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
}

void showStyle(QPushButton *b, const QString &cell)
{
    bool ok = false;
    const int n = cell.toInt(&ok);
    b->setStyleSheet(QStringLiteral("background-color: white; border: none;"));
    b->setIcon(QIcon(stylePicture(ok ? n : -1)));
    b->setIconSize(QSize(78, 12));
}

} // namespace

// Builds the pen grid, the overlay of its first two columns, the hidden cell editors and the two
// buttons, then the grid for several pens. Rows are not filled here: FillPenGrid does that from
// model.copy.view.pens. A press goes through pressPenGrid to openPenEditorAt; the editor's value
// goes to model.setPenCell, and showPenCell copies the stored value back into the cell.
void frmTrPr::buildPens(QWidget *p)
{
    auto *fraPenA = frame(p, QStringLiteral("Pen Attributes"), 120, 60, 10920, 4080);
    MSFlexGrid1 = at(new QTableWidget(0, 14, fraPenA), 120, 300, 10680, 3255);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Tag\\Expr"), QStringLiteral("Color"),
                                            QStringLiteral("Visible"), QStringLiteral("Width"), QStringLiteral("Type"),
                                            QStringLiteral("Style"), QStringLiteral("Marker"), QStringLiteral("Min"),
                                            QStringLiteral("Max"), QStringLiteral("Eng. Units"),
                                            QStringLiteral("Description"), QStringLiteral("Lower"),
                                            QStringLiteral("Upper")});
    // Widths are in twips, so 570 becomes 38 pixels and 3870 becomes 258. The array has one entry
    // for each of the 14 columns and also sizes the fixed overlay, which must match the grid
    // column for column.
    const int widths[14] = {570, 3870, 1005, 1160, 1020, 1080, 1500, 1080, 1080, 1080, 1260, 1260, 1080, 1080};
    for (int c = 0; c < 14; ++c)
        MSFlexGrid1->setColumnWidth(c, widths[c] / kTw);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(19);
    MSFlexGrid1->horizontalHeader()->setSectionsClickable(false);
    // Cells change only through the editors; the marks are painted, not selected.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    MSFlexGrid1->viewport()->installEventFilter(this);
    MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmTrPr::penGridScrolled);
    // Columns 0 and 1 drawn again over the grid's left edge, from the same
    // cells, so they stay while the rest scrolls.
    penFixedColumns = new QTableView(MSFlexGrid1);
    penFixedColumns->setObjectName(QStringLiteral("penFixedColumns"));
    // Sharing the model gives the overlay the grid's texts and colours without copying, so changes
    // to items in columns 0 and 1 appear in both. Buttons set as cell widgets are not part of the
    // model, but these sit in columns 2, 3 and 6, which the overlay hides.
    penFixedColumns->setModel(MSFlexGrid1->model());
    penFixedColumns->setFocusPolicy(Qt::NoFocus);
    penFixedColumns->verticalHeader()->hide();
    penFixedColumns->verticalHeader()->setDefaultSectionSize(19);
    penFixedColumns->horizontalHeader()->setSectionsClickable(false);
    penFixedColumns->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    penFixedColumns->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    penFixedColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    penFixedColumns->setSelectionMode(QAbstractItemView::NoSelection);
    penFixedColumns->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < 14; ++c) {
        penFixedColumns->setColumnHidden(c, c >= 2);
        penFixedColumns->setColumnWidth(c, widths[c] / kTw);
    }
    {
        const int frameW = MSFlexGrid1->frameWidth();
        // The overlay covers (570 + 3870) / 15 = 296 pixels and stops above the horizontal scroll
        // bar, which would otherwise be partly hidden under it.
        penFixedColumns->setGeometry(frameW, frameW, (widths[0] + widths[1]) / kTw,
                                     MSFlexGrid1->height() - 2 * frameW
                                         - MSFlexGrid1->horizontalScrollBar()->sizeHint().height());
    }
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, penFixedColumns->verticalScrollBar(),
            &QScrollBar::setValue);
    penFixedColumns->viewport()->installEventFilter(this);
    penFixedColumns->horizontalHeader()->viewport()->installEventFilter(this);

    // Editors are children of the viewport, so the rectangles from visualItemRect can be used as
    // they are, and an editor is clipped at the edge of the cell area.
    QWidget *cells = MSFlexGrid1->viewport();
    auto makeList = [&](const QStringList &entries) {
        auto *c = new QComboBox(cells);
        c->addItems(entries);
        c->setFixedHeight(315 / kTw);
        c->hide();
        return c;
    };
    cmbPWidth = makeList(penWidthEntries());
    cmbPType = makeList(penTypeEntries());
    QStringList markers;
    for (int k = 0; k <= 83; ++k)
        markers << markerName(k);
    cmbMarker = makeList(markers);
    cmbLower = makeList(penLimitEntries());
    cmbUpper = makeList(penLimitEntries());
    ImgCStyle = makeList({});
    ImgCStyle->setIconSize(QSize(78, 12));
    for (int n = 0; n < 5; ++n)
        ImgCStyle->addItem(QIcon(stylePicture(n)), QString());
    // activated is emitted for a user's choice and not for setCurrentIndex, so showing the current
    // value in openPenEditorAt does not write it back to the model. Each list is bound to its
    // column, which penListChosen compares with the open one.
    for (auto [box, column] : {std::pair{cmbPWidth, 4}, std::pair{cmbPType, 5}, std::pair{cmbMarker, 7},
                               std::pair{cmbLower, 12}, std::pair{cmbUpper, 13}})
        connect(box, &QComboBox::activated, this, [this, box, column](int) { penListChosen(box, column); });
    // The style list has pictures without texts, so it cannot use penListChosen, which stores the
    // text. The entry's index is stored instead: the fourth picture gives "3", which showStyle
    // draws as dash-dot.
    connect(ImgCStyle, &QComboBox::activated, this, [this](int entry) {
        const int row = m_penRow;
        HidePenEditors();
        if (row < 0 || !model.setPenCell(std::size_t(row), 6, QString::number(entry)))
            return;
        showPenCell(row, 6);
    });
    auto makeBox = [&] {
        auto *b = new QLineEdit(cells);
        b->setFrame(false);
        b->setFixedHeight(225 / kTw + 2);
        b->installEventFilter(this);
        b->hide();
        return b;
    };
    txtMinPA = makeBox();
    txtMaxPA = makeBox();
    txtEngU = makeBox();
    txtDescPA = makeBox();

    cmdDelPen = at(new QPushButton(QStringLiteral("Delete Pen(s)"), fraPenA), 120, 3660, 1500, 345);
    cmdAddCT = at(new QPushButton(QStringLiteral("Add/Configure Tags"), fraPenA), 1740, 3660, 1800, 345);
    connect(cmdDelPen, &QPushButton::clicked, this, &frmTrPr::DeletePensClick);
    connect(cmdAddCT, &QPushButton::clicked, this, &frmTrPr::AddConfigureClick);

    auto *fraMultPE = frame(p, QStringLiteral("Multiple Pen Edits"), 120, 4260, 10920, 2160);
    SetUpMultiPenGrid(fraMultPE);
}

void frmTrPr::SetUpMultiPenGrid(QWidget *fraMultPE)
{
    MSFlexGrid2 = at(new QTableWidget(1, 8, fraMultPE), 120, 300, 9060, 720);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setHorizontalHeaderLabels(multiPenHeaders());
    for (int c = 0; c < 8; ++c)
        MSFlexGrid2->setColumnWidth(c, (c < 4 ? 1080 : 1200) / kTw);
    MSFlexGrid2->verticalHeader()->hide();
    MSFlexGrid2->verticalHeader()->setDefaultSectionSize(19);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid and its buttons are laid out only: no edit of several pens
    // at once is offered, so the buttons stay unusable.
    MSFlexGrid2->setEnabled(false);
    cmdClearS = at(new QPushButton(QStringLiteral("Clear Selections"), fraMultPE), 120, 1140, 1800, 345);
    cmdAppTSP = at(new QPushButton(QStringLiteral("Apply to Selected Pen(s)"), fraMultPE), 2040, 1140, 2400, 345);
    cmdClearS->setEnabled(false);
    cmdAppTSP->setEnabled(false);
}

// Hides the ten editors without storing anything itself, and leaves m_penRow and m_penCol as they
// are. The list names its type because the editors are of two different widget classes.
void frmTrPr::HidePenEditors()
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtDescPA, txtEngU, txtMaxPA, txtMinPA, cmbPWidth, cmbPType,
                                                       ImgCStyle, cmbMarker, cmbUpper, cmbLower})
        w->hide();
}

// Clears the buttons in eight slots of each of the three arrays. Deletion is deferred because the
// grid still holds them as cell widgets at this point, and the pointers are set to null so that
// showPenCell skips a button that is gone.
void frmTrPr::HidePenOverlays()
{
    for (int i = 0; i < 8; ++i) {
        for (auto *set : {&txtColor, &txtVisible, &picRStyle}) {
            if ((*set)[std::size_t(i)]) {
                (*set)[std::size_t(i)]->hide();
                (*set)[std::size_t(i)]->deleteLater();
                (*set)[std::size_t(i)] = nullptr;
            }
        }
    }
}

// Sets the three buttons over the colour, visible and style cells of one row. The row must be a
// valid pen index and its slots empty, since the pointers in them are overwritten; HidePenOverlays
// clears slots 0 to 7.
void frmTrPr::placePenOverlays(int row)
{
    const auto i = std::size_t(row);
    const TrendPenSettings &pen = model.copy.view.pens[i];
    txtColor[i] = overlay(MSFlexGrid1);
    txtColor[i]->setObjectName(QStringLiteral("txtColor%1").arg(row));
    showSwatch(txtColor[i], pen.color);
    // The row number is fixed in the connection, so after a deletion the old buttons would speak
    // for the wrong pens; FillPenGrid therefore replaces them.
    connect(txtColor[i], &QPushButton::clicked, this, [this, row] { pressColor(row); });
    MSFlexGrid1->setCellWidget(row, 2, txtColor[i]);
    txtVisible[i] = overlay(MSFlexGrid1);
    txtVisible[i]->setObjectName(QStringLiteral("txtVisible%1").arg(row));
    showToggle(txtVisible[i], pen.visible);
    connect(txtVisible[i], &QPushButton::clicked, this, [this, row] { pressVisible(row); });
    MSFlexGrid1->setCellWidget(row, 3, txtVisible[i]);
    picRStyle[i] = overlay(MSFlexGrid1);
    picRStyle[i]->setObjectName(QStringLiteral("picRStyle%1").arg(row));
    showStyle(picRStyle[i], pen.style);
    connect(picRStyle[i], &QPushButton::clicked, this, [this, row] { pressStyle(row); });
    MSFlexGrid1->setCellWidget(row, 6, picRStyle[i]);
}

// Rebuilds the grid from the model. Editors and buttons go first, while their rows still exist,
// and the open cell is forgotten, because a row number from before may now mean another pen. Marks
// are reset to the new count before they are painted, and Delete Pen(s) is enabled only if there
// are pens.
void frmTrPr::FillPenGrid()
{
    m_filling = true;
    HidePenEditors();
    HidePenOverlays();
    m_penRow = m_penCol = -1;
    const auto &pens = model.copy.view.pens;
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setRowCount(int(pens.size()));
    for (std::size_t r = 0; r < pens.size(); ++r) {
        auto *number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        MSFlexGrid1->setItem(int(r), 0, number);
        for (int c = 1; c < 14; ++c) {
            auto *cell = new QTableWidgetItem(TrendPropsModel::penCell(pens[r], c));
            if (c == 4 || c == 6 || c == 8 || c == 9)
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            MSFlexGrid1->setItem(int(r), c, cell);
        }
        placePenOverlays(int(r));
    }
    penMarks.reset(int(pens.size()));
    paintPenMarks();
    MSFlexGrid1->horizontalScrollBar()->setValue(0);
    cmdDelPen->setEnabled(!pens.empty());
    m_filling = false;
}

void frmTrPr::paintPenMarks()
{
    const QColor marked = toQColor(1), grey(192, 192, 192), textColour = toQColor(1);
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        for (int c = 0; c < 14; ++c) {
            QTableWidgetItem *item = MSFlexGrid1->item(r, c);
            if (!item)
                continue;
            // penMarks counts the header as row 0, so table row r is its row r + 1; the first pen,
            // in table row 0, is asked for as row 1.
            const auto paint = penMarks.cell(r + 1, c);
            item->setBackground(paint == PenGridMarks::Paint::Marked ? marked
                                : paint == PenGridMarks::Paint::Grey ? grey
                                                                     : QColor(Qt::white));
            item->setForeground(paint == PenGridMarks::Paint::Marked ? QColor(Qt::white) : textColour);
        }
    const bool headerMarked = penMarks.cell(0, 0) == PenGridMarks::Paint::Marked;
    MSFlexGrid1->horizontalHeader()->setStyleSheet(
        headerMarked ? QStringLiteral("QHeaderView::section { background-color: %1; color: white; }").arg(marked.name())
                     : QString());
}

// Handles a press in the grid, where row 0 is the header and pen rows start at 1. An open editor
// is hidden first, so two are not shown at once; then penMarks updates the marks and tells whether
// an editor opens. Row 3, for example, is table row 2 and pens[2]. A press on a pen row that opens
// nothing makes column 0 current.
void frmTrPr::pressPenGrid(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    HidePenEditors();
    const bool opens = penMarks.press(row, column, button == Qt::LeftButton, modifiers & Qt::ShiftModifier,
                                      modifiers & Qt::ControlModifier);
    paintPenMarks();
    if (row >= 1)
        MSFlexGrid1->setCurrentCell(row - 1, opens ? column : 0);
    if (opens)
        openPenEditorAt(row - 1, column);
}

QWidget *frmTrPr::penEditorOf(PenEditor editor) const
{
    switch (editor) {
    case PenEditor::Width: return cmbPWidth;
    case PenEditor::Type: return cmbPType;
    case PenEditor::Style: return ImgCStyle;
    case PenEditor::Marker: return cmbMarker;
    case PenEditor::Min: return txtMinPA;
    case PenEditor::Max: return txtMaxPA;
    case PenEditor::EngUnits: return txtEngU;
    case PenEditor::Description: return txtDescPA;
    case PenEditor::Lower: return cmbLower;
    case PenEditor::Upper: return cmbUpper;
    case PenEditor::None: break;
    }
    return nullptr;
}

void frmTrPr::openPenEditorAt(int row, int column)
{
    if (row < 0 || std::size_t(row) >= model.copy.view.pens.size())
        return;
    const PenEditorOpening opening =
        openPenEditor(column, TrendPropsModel::penCell(model.copy.view.pens[std::size_t(row)], column));
    QWidget *editor = penEditorOf(opening.editor);
    if (!editor)
        return;
    m_penRow = row;
    m_penCol = column;
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        if (opening.entry)
            list->setCurrentIndex(*opening.entry);
    } else if (auto *box = qobject_cast<QLineEdit *>(editor)) {
        box->setText(opening.text);
    }
    placePenEditor(editor, row, column);
    editor->show();
    editor->raise();
    // The box opens without the keys: the student clicks into it to type.
}

// A text box is set in by 90 / 15 = 6 pixels: over a 72 pixel cell at 300 it starts at 306 and is
// 66 wide. A list takes the full cell width and keeps its own height of 315 / 15 = 21 pixels, a
// little more than the 19 of a row.
void frmTrPr::placePenEditor(QWidget *editor, int row, int column)
{
    const QRect cell = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(row, column));
    if (qobject_cast<QLineEdit *>(editor))
        editor->setGeometry(cell.left() + 90 / kTw, cell.top() + 1, cell.width() - 90 / kTw, cell.height() - 2);
    else
        editor->setGeometry(cell.left(), cell.top(), cell.width(), editor->height());
}

void frmTrPr::penGridScrolled()
{
    // A text box commits and goes; a list follows its cell while in view.
    for (QLineEdit *box : {txtDescPA, txtEngU, txtMaxPA, txtMinPA}) {
        if (box->isVisible() && box->hasFocus())
            commitPenText(box);
        box->hide();
    }
    const QRect view = MSFlexGrid1->viewport()->rect();
    for (QComboBox *list : {cmbPWidth, cmbPType, ImgCStyle, cmbMarker, cmbLower, cmbUpper}) {
        if (!list->isVisible() || m_penRow < 0)
            continue;
        const QRect cell = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(m_penRow, m_penCol));
        // A list whose cell is cut off on either side is hidden, and since hidden lists are
        // skipped above, scrolling back does not bring it up again. The move changes x alone and
        // keeps the list at its height in the grid.
        if (cell.left() < 0 || cell.right() > view.right())
            list->hide();
        else
            list->move(cell.left(), list->y());
    }
}

// Copies one cell from the model to the grid. Reading the model instead of the editor shows what
// was really stored. Columns 2, 3 and 6 are covered by buttons, so the button is redrawn along
// with the text beneath it.
void frmTrPr::showPenCell(int row, int column)
{
    if (row < 0 || std::size_t(row) >= model.copy.view.pens.size())
        return;
    const TrendPenSettings &pen = model.copy.view.pens[std::size_t(row)];
    const QString text = TrendPropsModel::penCell(pen, column);
    if (QTableWidgetItem *item = MSFlexGrid1->item(row, column))
        item->setText(text);
    const auto i = std::size_t(row);
    if (column == 2 && txtColor[i])
        showSwatch(txtColor[i], text);
    if (column == 3 && txtVisible[i])
        showToggle(txtVisible[i], text);
    if (column == 6 && picRStyle[i])
        showStyle(picRStyle[i], text);
}

void frmTrPr::penListChosen(QComboBox *list, int column)
{
    // SkipClick works once: the first choice after it is set is dropped and the flag cleared, so
    // the next one counts again.
    if (SkipClick) {
        SkipClick = false;
        return;
    }
    if (m_penRow < 0 || m_penCol != column)
        return;
    if (model.setPenCell(std::size_t(m_penRow), column, list->currentText()))
        showPenCell(m_penRow, column);
}

void frmTrPr::commitPenText(QLineEdit *box)
{
    // A box other than the first three is taken as the description, column 11. The check below
    // then drops a commit from a box that is not the open editor: txtEngU gives 10 and is ignored
    // while m_penCol is 8.
    const int column = box == txtMinPA ? 8 : box == txtMaxPA ? 9 : box == txtEngU ? 10 : 11;
    if (m_penRow < 0 || m_penCol != column)
        return;
    // Every text box keeps its text as typed.
    (void)model.setPenCell(std::size_t(m_penRow), column, box->text());
    showPenCell(m_penRow, column);
}

// The chooser starts from m_lastColor, the colour last picked here for whichever pen, and not from
// this pen's own. Cancelling gives no value and leaves both the pen and m_lastColor as they were.
void frmTrPr::pressColor(int i)
{
    HidePenEditors();
    const auto chosen = platform::dialogs().chooseColor(m_lastColor, this);
    if (!chosen)
        return;
    m_lastColor = *chosen;
    if (model.setPenCell(std::size_t(i), 2, penColorCell(fromQColor(*chosen))))
        showPenCell(i, 2);
}

void frmTrPr::pressVisible(int i)
{
    HidePenEditors();
    if (std::size_t(i) >= model.copy.view.pens.size())
        return;
    const bool on = model.copy.view.pens[std::size_t(i)].visible == QLatin1String("true");
    if (model.setPenCell(std::size_t(i), 3, on ? QStringLiteral("false") : QStringLiteral("true")))
        showPenCell(i, 3);
}

// The style button covers its cell, so the press does not pass through pressPenGrid: the editor is
// opened from here and the marks stay as they are.
void frmTrPr::pressStyle(int i)
{
    HidePenEditors();
    MSFlexGrid1->setCurrentCell(i, 6);
    openPenEditorAt(i, 6);
}

// Deletes the marked pens, and does nothing when none is marked. Indices shift with the deletion,
// so the grid is rebuilt and the marks reset: with pen 2 of 4 removed, the old pen 3 becomes pen
// 2.
void frmTrPr::DeletePensClick()
{
    const std::vector<std::size_t> rows = penMarks.markedPens();
    if (rows.empty())
        return;
    model.deletePens(rows);
    FillPenGrid();
    applyEnabling();
}

// Runs the tag page and brings back its result. OK hands the tags over through onOK, whereas a
// removal takes effect in the model at once through onRemove and so stays after Cancel. The mode
// and the callbacks are set before LoadMSFG and runModal. Afterwards the grid, the X axis pen list
// and the trigger tabs are refreshed from the model.
void frmTrPr::AddConfigureClick()
{
    QStringList tags;
    for (const TrendPenSettings &pen : model.copy.view.pens)
        tags << pen.tag;
    frmNewT2 page(m_sim, this);
    page.setAddConfigureMode(model.TrendName, tags);
    page.onOK = [this](const QStringList &listed) { model.setPenTags(listed); };
    // A pen removed there has left the trend already: the grid drops it
    // too, whether the page ends with OK or Cancel.
    QStringList removed;
    page.onRemove = [this, &removed](const QString &tag) {
        std::vector<std::size_t> rows;
        // Every pen with this tag is collected, in case it occurs more than once, and the indices
        // are gathered before deletePens shifts them.
        for (std::size_t r = 0; r < model.copy.view.pens.size(); ++r)
            if (model.copy.view.pens[r].tag == tag)
                rows.push_back(r);
        model.deletePens(rows);
        removed << tag;
    };
    page.LoadMSFG();
    const bool ok = platform::dialogs().runModal(page) == QDialog::Accepted;
    // The chart of the trend stops drawing a removed pen once the page has
    // gone (not while it is open, so no sample mixes the two pen lists).
    if (!removed.isEmpty() && m_sim.TrendView.TrendName == model.TrendName) {
        auto &live = m_sim.TrendView.pens;
        // remove_if moves the kept pens forward in their order and erase cuts off the rest. Pens
        // are matched by tag, because their positions in the live view need not match those in the
        // model.
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [&](const TrendPenSettings &pen) { return removed.contains(pen.tag); }),
                   live.end());
        if (reloadChart)
            reloadChart(model.TrendName);
    }
    // After Cancel with nothing removed there is nothing new to show, so the rebuild, which would
    // clear the marks, is skipped.
    if (!ok && removed.isEmpty())
        return;
    FillPenGrid();
    cmbXaxisP->clear();
    for (const TrendPenSettings &pen : model.copy.view.pens)
        cmbXaxisP->addItem(pen.tag);
    // The trigger tabs list the pens too: they show the new ones at once,
    // keeping what each tab holds of the pens that stayed.
    for (TriggerTab *tab : {&startTab, &stopTab})
        showTrigger(*tab, readTrigger(*tab));
    applyEnabling();
}

} // namespace varnholt
