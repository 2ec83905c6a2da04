/*
 * Edits a data type in a window whose grid lists the members held by the editor's model, with one
 * cell editor at a time laid over or below a cell. Typed names and types reach the model through
 * mirrorCell on each keystroke, and commitCellEditor writes the final text of whichever editor is
 * open; fillGrid and refresh then draw the grid from the model again. m_editRow and m_editCol
 * record the cell an editor belongs to, because the grid's cursor can move on its own. Code that
 * loads another type, applies or closes has to commit the open editor first, or its text is lost
 * or lands in the wrong member.
 */
#include "simulator/tags/windows/udteditor/frmudt.h"
#include "simulator/tags/windows/udteditor/frmudtcolumns.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "platform/units.h"
#include "simulator/state/simulator.h"

#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QTransform>

#include <algorithm>

namespace varnholt::udteditor {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kText = 8; // the members' fore colour, RGB(8, 0, 0)
constexpr int kGrey = platform::FlexGrid::rgb(192, 192, 192);
// Row header, Name, Data Type, Style and Description. They sum to 7405, in the units that px()
// converts to pixels.
constexpr int kColWidths[5] = {285, 2000, 1600, 1320, 2200};
// The data type button's picture: three dots.
QPixmap ellipsisPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int x : {1, 5, 9})
        p.drawRect(x, 8, 2, 2);
    return picture;
}

// A row header's marker: a dark arrow on the cursor row, a star on the
// new-member row, both when the cursor is in that row; none otherwise.
QPixmap rowMarker(bool cursor, bool newRow)
{
    // An ordinary row gets a null pixmap.
    if (!cursor && !newRow)
        return {};
    QPixmap picture(14, 11);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (cursor) {
        const QPointF arrow[] = {{1, 1}, {6, 5.5}, {1, 10}};
        p.drawPolygon(arrow, 3);
    }
    if (newRow) {
        p.setPen(QPen(Qt::black, 1.2));
        const QPointF centre(10, 5.5);
        // Three lines through the centre, turned by 0, 60 and 120 degrees, give a star with six
        // points.
        for (int i = 0; i < 3; ++i) {
            const QTransform turn = QTransform().rotate(60.0 * i);
            p.drawLine(centre + turn.map(QPointF(0, -3.5)), centre + turn.map(QPointF(0, 3.5)));
        }
    }
    return picture;
}

// The picture of a Style cell: the list's down arrow.
QPixmap arrowPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF arrow[] = {{2, 4}, {10, 4}, {6, 9}};
    p.drawPolygon(arrow, 3);
    return picture;
}

// The drag marker: a small grip of three lines.
QPixmap dragMarkerPicture()
{
    QPixmap picture(9, 9);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, 8, 8);
    for (int y : {2, 4, 6})
        p.drawLine(2, y, 6, y);
    return picture;
}

// Column 3 is Style, which opens a list. paintCells asks for a picture only from the Data Type
// column on, so the dots go to Data Type and Description.
QPixmap cellPicture(int col) { return col == 3 ? arrowPicture() : ellipsisPicture(); }

QPushButton *button(QWidget *parent, const QString &text, int left, bool enabled = true)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(px(left), px(6000), px(1110), px(375));
    b->setEnabled(enabled);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

// Starts hidden and without a frame, since it lies inside a grid cell. A maxLength of 0 leaves
// Qt's own limit in place.
QLineEdit *cellEditor(QWidget *parent, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setFrame(false);
    box->setCursor(Qt::ArrowCursor);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // The grid's own menu and keys decide; the box keeps none of its own.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->hide();
    return box;
}

} // namespace

void SetTextMargins(QLineEdit &box, int left, int right) { box.setTextMargins(left, 0, right, 0); }

frmUDT::frmUDT(Simulator &sim, std::function<void()> refillOrganizer, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_editor(sim, std::move(refillOrganizer))
{
    setObjectName(QStringLiteral("frmUDT"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(8205), px(6540));
    m_editor.setOwner(this);
    // The order counts: SetupGrid needs the grid that buildControls makes, SaveTabStops needs the
    // children with their focus policies already set, and refresh needs both the boxes and the
    // grid's columns.
    buildControls();
    SetupGrid();
    SaveTabStops();
    refresh();
}

// Records the children that Tab can reach with their complete policy. ClearTabStops and
// RestoreTabStops work from this list alone, so a child that is added later is not covered until
// the list is saved again.
void frmUDT::SaveTabStops()
{
    m_tabStops.clear();
    for (QWidget *child : findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            m_tabStops.emplace_back(child, child->focusPolicy());
}

void frmUDT::ClearTabStops()
{
    // Only the tab bit is removed, so a control with StrongFocus still takes the focus by a click.
    for (const auto &[child, policy] : m_tabStops)
        child->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

void frmUDT::RestoreTabStops()
{
    for (const auto &[child, policy] : m_tabStops)
        child->setFocusPolicy(policy);
}

frmUDT::~frmUDT()
{
    // An editor that holds the focus reports a finished edit while the
    // children are destroyed; by then there is no window to commit into.
    for (QObject *box : {static_cast<QObject *>(txtGetName), static_cast<QObject *>(txtDataType),
                         static_cast<QObject *>(cmbStyle), static_cast<QObject *>(txtUDTDescr)})
        disconnect(box, nullptr, this, nullptr);
    // The children are deleted by QWidget's destructor, after the members of this class are gone.
    // The filters therefore come off here, while the object that handles the events is still
    // whole.
    for (QObject *box : {static_cast<QObject *>(txtGetName), static_cast<QObject *>(txtDataType),
                         static_cast<QObject *>(txtDescription), static_cast<QObject *>(txtDescription->viewport()),
                         static_cast<QObject *>(txtFakeDescr)})
        box->removeEventFilter(this);
}

void frmUDT::formLoad()
{
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

// Unhooks without looking at EnableScrollMouse, which may have changed since formLoad read it.
void frmUDT::formUnload() { (void)platform::unhookMouseWheel(*this); }

// Creates the controls as children of the window, which owns them, and then connects their
// signals. The cell editors are siblings of the grid and not its children, so the code that places
// them adds the grid's x() and y() and has to move them itself when the grid scrolls.
void frmUDT::buildControls()
{
    label(this, QStringLiteral("Name:"), 240, 360);
    txtName = new QLineEdit(this);
    txtName->setGeometry(px(1920), px(360), px(5055), px(340));
    label(this, QStringLiteral("Description:"), 240, 960);
    txtUDTDescr = new platform::TextBox(this);
    txtUDTDescr->setGeometry(px(1920), px(960), px(5055), px(1335));
    txtUDTDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtUDTDescr->setTabChangesFocus(false);
    label(this, QStringLiteral("Data Type Size:"), 5280, 2640);
    lblSize = label(this, QStringLiteral("??"), 6600, 2640);
    lblBytes = label(this, QStringLiteral("byte(s)"), 7320, 2640);

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->move(px(120), px(3000));
    picRedLine = new QWidget(this);
    picRedLine->setObjectName(QStringLiteral("picRedLine"));
    picRedLine->setAutoFillBackground(true);
    {
        QPalette red = picRedLine->palette();
        red.setColor(QPalette::Window, Qt::red);
        picRedLine->setPalette(red);
    }
    picRedLine->hide();
    // A member name stops at 40 characters; the type box sets no limit.
    txtGetName = cellEditor(this, 40);
    txtDataType = cellEditor(this, 0);
    picDataType = new QToolButton(this);
    picDataType->setObjectName(QStringLiteral("picDataType"));
    // The button must not take the focus. If it did, txtDataType would report a finished edit, and
    // the commit would hide the button before its click is reported.
    picDataType->setFocusPolicy(Qt::NoFocus);
    picDataType->setIcon(QIcon(ellipsisPicture()));
    picDataType->hide();
    cmbStyle = new QComboBox(this);
    cmbStyle->hide();
    txtDescription = new platform::TextBox(this);
    txtDescription->resize(px(3615), px(1095));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setContextMenuPolicy(Qt::NoContextMenu);
    txtDescription->setTabChangesFocus(false);
    txtDescription->hide();
    txtFakeDescr = cellEditor(this, 0);
    txtFakeDescr->setObjectName(QStringLiteral("txtFakeDescr"));
    // It shows the stored text; a key typed there opens the editor instead.
    txtFakeDescr->setReadOnly(true);
    lblDrag = new QLabel(QStringLiteral("Label1"), this);
    lblDrag->setObjectName(QStringLiteral("lblDrag"));
    lblDrag->setPixmap(dragMarkerPicture());
    lblDrag->setFixedSize(px(135), px(135));
    lblDrag->hide();

    cmdMoveUp = button(this, QStringLiteral("Move &Up"), 240, false);
    cmdMoveDn = button(this, QStringLiteral("Move &Down"), 1560, false);
    cmdOK = button(this, QStringLiteral("&OK"), 2880);
    cmdCancel = button(this, QStringLiteral("&Cancel"), 4200);
    cmdApply = button(this, QStringLiteral("&Apply"), 5520, false);
    cmdHelp = button(this, QStringLiteral("&Help"), 6840);

    // The names the dump of the window's controls gives them ("Controls.txt").
    for (const auto &[control, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {txtName, "txtName"},         {txtUDTDescr, "txtUDTDescr"},   {lblSize, "lblSize"},
             {lblBytes, "lblBytes"},       {MSFlexGrid1, "MSFlexGrid1"},   {txtGetName, "txtGetName"},
             {txtDataType, "txtDataType"}, {cmbStyle, "cmbStyle"},         {txtDescription, "txtDescription"},
             {cmdMoveUp, "cmdMoveUp"},     {cmdMoveDn, "cmdMoveDn"},       {cmdOK, "cmdOK"},
             {cmdCancel, "cmdCancel"},     {cmdApply, "cmdApply"},         {cmdHelp, "cmdHelp"}})
        control->setObjectName(QLatin1String(name));
    setTabOrder(txtName, txtUDTDescr);
    setTabOrder(txtUDTDescr, cmdMoveUp);
    setTabOrder(cmdMoveUp, cmdMoveDn);
    setTabOrder(cmdMoveDn, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdApply);
    setTabOrder(cmdApply, cmdHelp);
    setTabOrder(cmdHelp, MSFlexGrid1);

    // The text area of a description box receives its mouse events in the viewport, so the
    // viewport is watched along with the box itself.
    for (QObject *watched : {static_cast<QObject *>(txtName), static_cast<QObject *>(txtUDTDescr),
                             static_cast<QObject *>(txtGetName), static_cast<QObject *>(txtDataType),
                             static_cast<QObject *>(cmbStyle), static_cast<QObject *>(txtDescription),
                             static_cast<QObject *>(txtDescription->viewport()), static_cast<QObject *>(txtFakeDescr),
                             static_cast<QObject *>(MSFlexGrid1)})
        watched->installEventFilter(this);
    for (QPushButton *b : {cmdMoveUp, cmdMoveDn, cmdOK, cmdCancel, cmdApply, cmdHelp})
        b->installEventFilter(this);

    // A typed name is an edit like any other: Apply offers it, the caption
    // says so, and closing asks before it is lost.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited reports typing only. The setText call in refresh does not come through here
        // and so does not mark the type as changed.
        m_editor.model().name = text;
        m_editor.model().markChanged();
        setWindowTitle(m_editor.model().caption);
        cmdApply->setEnabled(true);
    });
    connect(txtName, &QLineEdit::editingFinished, this, [this] { m_editor.model().recomputeNameSame(); });
    connect(txtUDTDescr, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike textEdited, textChanged also fires when refresh fills the box, and loading a
        // description must not count as an edit.
        if (m_filling)
            return;
        // The model keeps line ends as CR LF while the box works with a bare LF; refresh converts
        // the other way.
        m_editor.model().description = txtUDTDescr->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        m_editor.model().markChanged();
        setWindowTitle(m_editor.model().caption);
        cmdApply->setEnabled(true);
    });
    for (QLineEdit *box : {txtGetName, txtDataType}) {
        // Return makes the box emit returnPressed and then editingFinished. The first commits and
        // hides the box, so the visibility test in the second handler ignores the repeat.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (commitCellEditor())
                MSFlexGrid1->setFocus();
        });
        // A box hidden by a commit loses the focus only when the next editor
        // takes it; that late focus-out must not commit the next editor.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // The type dialog takes the focus from the box when it opens. Committing then would
            // close the editor that receiveDataType is going to write to.
            if (box->isVisible() && !m_inTypeDialog)
                commitCellEditor();
        });
    }
    // What the student types shows in the cell at once (after a completion);
    // a type chosen in Select Data Type waits in the editor until it commits.
    connect(txtGetName, &QLineEdit::textEdited, this, [this] { mirrorCell(*txtGetName, kNameCol); });
    connect(txtDataType, &QLineEdit::textEdited, this, [this] { mirrorCell(*txtDataType, kTypeCol); });
    // activated comes from a choice by the user, even of the item already shown. The
    // setCurrentIndex call in ShowStyleEditor does not raise it, so opening the list commits
    // nothing.
    connect(cmbStyle, &QComboBox::activated, this, [this] {
        if (commitCellEditor())
            MSFlexGrid1->setFocus();
    });
    connect(MSFlexGrid1, &platform::FlexGrid::Scroll, this, [this] { keepEditorOnRow(); });
    connect(MSFlexGrid1, &platform::FlexGrid::RowColChange, this, [this] { paintCells(); });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseDown, this,
            [this](int button, int shift, int, int) { gridMouseDown(button, shift); });
    connect(picDataType, &QToolButton::clicked, this, [this] { ShowDataTypeDialog(); });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseMove, this, [this](int button, int, int x, int y) {
        if (!m_SelRows.empty() && (button & 1))
            dragOver(x, y);
    });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseUp, this, [this](int button, int, int x, int y) {
        // While rows are held for a drag, the left release ends the drag and goes no further, so
        // no cell is opened under the drop.
        if (button == 1 && !m_SelRows.empty()) {
            endRowDrag(x, y);
            return;
        }
        const int row = MSFlexGrid1->MouseRow(), col = MSFlexGrid1->MouseCol();
        // From here the cell under the pointer counts, not the cursor cell. Button 2 is the right
        // button and leads to the menus; other releases are handled as plain clicks.
        if (button != 2) {
            cellRelease(x);
            return;
        }
        if (row > 0 && col > 0)
            cellMenu(row, col);
        if (row > 0 && col == 0) {
            // Text still being typed is written to its member before a command on whole rows can
            // run; the column header below does the same.
            commitCellEditor();
            rowHeaderMenu(row);
        }
        if (row == 0 && col > 0) {
            commitCellEditor();
            columnHeaderMenu(col);
        }
        if (row == 0 && col == 0) {
            // The right click on the top-left cell takes the rows from the
            // cursor's down; it has no menu.
            commitCellEditor();
            SetEditMenuState(QStringLiteral("TopCorner"));
            m_editor.model().pressCorner(MSFlexGrid1->Rows(), MSFlexGrid1->Row());
            fillGrid();
        }
    });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { moveRows(true); });
    connect(cmdMoveDn, &QPushButton::clicked, this, [this] { moveRows(false); });
    connect(MSFlexGrid1, &platform::FlexGrid::KeyDown, this, [this](int &keyCode, int) { gridKeyDown(keyCode); });
    connect(MSFlexGrid1, &platform::FlexGrid::KeyPress, this, [this](int &keyAscii) { gridKeyPress(keyAscii); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { onApply(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { onOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { onCancel(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_editor.showHelp(); });
}

void frmUDT::SetupGrid()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    g.setCols(5);
    // The caption row and the empty new-member row, which is all that a type without members
    // shows.
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setGridColor(kGrey);
    // The grid's own highlight and focus frame are off because paintCells colours the selection
    // and marks the cursor.
    g.setHighLight(0);
    g.setFocusRect(0);
    // 75 on top of the columns makes 7480 in all, which is then converted once, so no rounding
    // adds up from column to column.
    int width = 75;
    for (int c = 0; c < 5; ++c) {
        g.setColWidth(c, kColWidths[c]);
        width += kColWidths[c];
    }
    g.setFixedWidth(px(width));
    // The grid is as wide as its columns; only rows scroll.
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const char *captions[] = {"", "Name", "Data Type", "Style", "Description"};
    for (int c = 1; c < 5; ++c)
        g.setTextMatrix(0, c, QString::fromLatin1(captions[c]));
}

// Row r shows member r - 1, because row 0 holds the captions, and the last row is the blank one
// for a new member. Three members give five rows: 1 to 3 show them and 4 is blank. Changes to the
// member list have to come through here so that the row count and the grid's height follow.
void frmUDT::fillGrid()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const std::vector<UDTMember> &members = m_editor.model().members;
    const int rows = int(members.size()) + 2;
    g.setRows(rows);
    for (int r = 1; r < rows; ++r) {
        const UDTMember blank;
        const UDTMember &m = r - 1 < int(members.size()) ? members[std::size_t(r - 1)] : blank;
        const QString texts[] = {m.name, m.dataType, m.style, m.description};
        for (int c = 1; c < 5; ++c)
            g.setTextMatrix(r, c, texts[c - 1]);
    }
    paintCells();
    sizeGrid();
}

// Runs after a fill and on each move of the cursor. It sets the format of every cell again rather
// than of the changed ones, so the cell the cursor left loses its picture and the row header its
// arrow.
void frmUDT::paintCells()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const UDTEditorModel &model = m_editor.model();
    const int rows = g.Rows();
    const int cursorRow = g.Row(), cursorCol = g.Col();
    for (int r = 1; r < rows; ++r) {
        const UDTMember blank;
        const UDTMember &m = r - 1 < int(model.members.size()) ? model.members[std::size_t(r - 1)] : blank;
        const bool rowSelected = model.selectedRows.count(r) > 0;
        for (int c = 1; c < 5; ++c) {
            // A cell is selected through its row or through its column, and selection swaps the
            // two colours.
            const bool selected = rowSelected || model.SelectedCol == c;
            platform::FlexGrid::CellFormat format;
            format.back = selected ? kText : kWhite;
            format.fore = selected ? kWhite : kText;
            // A member type without styles shows a grey Style cell.
            const bool grey = c == kStyleCol && r < rows - 1 && !m.dataType.isEmpty() && !isAtomicType(m.dataType);
            // Selection wins over grey in the colour only: a selected Style cell without styles
            // still gets no arrow below. A row without a type is not grey, since ShowStyleEditor
            // offers it the full list.
            if (grey && !selected)
                format.back = kGrey;
            // The cursor cell shows what a click there opens.
            if (r == cursorRow && c == cursorCol && c >= kTypeCol && !grey) {
                format.picture = cellPicture(c);
                format.pictureAlignment = platform::FlexGrid::AlignRightCenter;
            }
            g.setCellFormatAt(r, c, format);
        }
        // The row header marks the cursor row and the new-member row.
        platform::FlexGrid::CellFormat header;
        header.picture = rowMarker(r == cursorRow && cursorRow > 0, r == rows - 1);
        header.pictureAlignment = platform::FlexGrid::AlignCenterCenter;
        g.setCellFormatAt(r, 0, header);
    }
}

void frmUDT::sizeGrid()
{
    // The grid grows with its rows up to 0.4 times the window's height.
    platform::FlexGrid &g = *MSFlexGrid1;
    int height = 2;
    for (int r = 0; r < g.Rows(); ++r)
        height += px(g.RowHeight(r));
    // Beyond the limit the grid keeps its height and the rows scroll. A window 436 pixels high,
    // for example, caps the grid at 174, as the fraction is cut off.
    g.setFixedHeight(std::min(height, int(0.4 * this->height())));
}

// Brings the whole window in line with the model. It changes no member and does not close a cell
// editor, so callers commit or hide the editor beforehand.
void frmUDT::refresh()
{
    m_filling = true;
    const UDTEditorModel &m = m_editor.model();
    // Setting a text again, even the same one, would move the caret and drop the undo history, so
    // both boxes are written only when they differ from the model.
    if (txtName->text() != m.name)
        txtName->setText(m.name);
    const QString descr = QString(m.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (txtUDTDescr->toPlainText() != descr)
        txtUDTDescr->setPlainText(descr);
    lblSize->setText(m.sizeText);
    lblSize->adjustSize();
    lblBytes->move(lblSize->geometry().right() + 8, lblBytes->y());
    setWindowTitle(m.caption);
    cmdApply->setEnabled(m.pending());
    fillGrid();
    m_filling = false;
}

bool frmUDT::GetUDTProps(const QString &name)
{
    // The open edit belongs to the type loaded so far. Committed after the load, it would go into
    // the member with the same index in the other type.
    commitCellEditor();
    const bool opened = m_editor.GetUDTProps(name);
    HideCellEditors();
    refresh();
    // Row 1 exists even when the type has no members, as it is then the new-member row.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(kNameCol);
    return opened;
}

// Starts an empty type. In contrast to GetUDTProps, the open editor is hidden without a commit;
// with the box no longer visible, a late focus-out cannot write its text into the new type either.
void frmUDT::showNew(const QString &captionName)
{
    HideCellEditors();
    m_editor.newType(captionName);
    refresh();
    txtName->setFocus();
}

// Lays the Name or Data Type box over the cursor cell, fills it from the grid and gives it the
// focus. The caller sets m_editCol first, since mirrorCell ignores typing when the column does not
// match.
void frmUDT::placeEditor(QLineEdit &box)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    m_editRow = g.Row();
    // Typing on the blank row creates a member at once, so the commit has to know that the edit
    // began there. With two members, a letter typed on row 3 adds a third; if it is deleted again,
    // index 2 is still the last member and the commit drops it.
    m_editOnNewRow = g.Row() == g.Rows() - 1;
    txtFakeDescr->hide();
    // One pixel is left free on each side so that the cell's lines stay visible.
    box.setGeometry(g.x() + px(g.CellLeft()) + 1, g.y() + px(g.CellTop()) + 1, px(g.CellWidth()) - 2,
                    px(g.CellHeight()) - 2);
    SetTextMargins(box, 2, 2);
    box.setText(g.TextMatrix(g.Row(), g.Col()));
    box.show();
    box.raise();
    box.setFocus();
}

// Passes each keystroke on to the member and the grid while the box stays open. Because of this
// the model is ahead of the commit, and hiding the box later does not take the typed text back.
void frmUDT::mirrorCell(QLineEdit &box, int col)
{
    // An edit row below 1 has no member: minus one, converted to an unsigned index, it would
    // become a huge number.
    if (!box.isVisible() || m_editCol != col || m_editRow < 1)
        return;
    UDTEditorModel &m = m_editor.model();
    if (m.mirrorMemberText(std::size_t(m_editRow - 1), col, box.text()))
        fillGrid(); // the new-member row became a member: a new one follows
    else
        MSFlexGrid1->setTextMatrix(m_editRow, col, box.text());
    setWindowTitle(m.caption);
    cmdApply->setEnabled(m.pending());
}

void frmUDT::ShowNameEditor()
{
    m_editCol = kNameCol;
    placeEditor(*txtGetName);
    txtGetName->selectAll(); // typing replaces the name
}

// Opens the Data Type box and splits the cell between it and the button that opens the type
// dialog.
void frmUDT::ShowTypeEditor()
{
    m_editCol = kTypeCol;
    placeEditor(*txtDataType);
    // Kept from before the first keystroke; the commit compares with it to see whether the type
    // changed during the whole edit.
    m_oldDataType = txtDataType->text();
    // The wanted caret position may lie beyond a shorter text: 9 in DINT becomes 4.
    txtDataType->setCursorPosition(std::min(CaretPos, int(txtDataType->text().size())));
    // The button takes the right end of the cell, the editor the rest.
    const QRect box = txtDataType->geometry();
    // The button is a square as high as the box. A box 100 wide and 16 high leaves 84 for the
    // text, and the button covers the last 16 pixels, from offset 84 to 99.
    const int side = box.height();
    txtDataType->resize(box.width() - side, side);
    picDataType->setGeometry(box.right() - side + 1, box.top(), side, side);
    picDataType->setIconSize(QSize(side - 4, side - 4));
    picDataType->show();
    picDataType->raise();
}

// Opens the type dialog for the cursor row. The call is modal: on OK, receiveDataType runs before
// it returns, and the editor then stays open with the chosen text until it is committed.
void frmUDT::ShowDataTypeDialog()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    // The chosen type is written into the type editor, so that editor has to be open on this row
    // first.
    if (!txtDataType->isVisible()) {
        g.setCol(kTypeCol);
        ShowTypeEditor();
    }
    SelectDataTypeRequest request;
    request.typeText = txtDataType->text().trimmed();
    request.receiver = this;
    request.owner = this;
    request.selectCurrentType = true;
    // Just below the member, on the grid's left edge.
    request.position = mapToGlobal(QPoint(g.x(), g.y() + px(g.CellTop() + g.CellHeight()) + 2));
    // Set around the modal call only, so that the focus moving to the dialog does not commit the
    // cell and later focus changes do again.
    m_inTypeDialog = true;
    (void)showSelectDataType(m_sim.Types, request);
    m_inTypeDialog = false;
    // Cancel changes nothing; an editor left without text closes without
    // writing, so the new-member row gains no member.
    if (txtDataType->text().trimmed().isEmpty()) {
        txtDataType->hide();
        picDataType->hide();
        g.setFocus();
        return;
    }
    txtDataType->show();
    picDataType->show();
    txtDataType->setFocus();
}

// Takes the type chosen in the dialog. setText does not raise textEdited, so neither the grid nor
// the member changes until the editor commits. An empty text leaves the box as it was and still
// counts as received.
bool frmUDT::receiveDataType(const QString &typeText)
{
    if (!typeText.isEmpty()) {
        txtDataType->setText(typeText);
    }
    return true;
}

void frmUDT::ShowStyleEditor()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const QString type = g.TextMatrix(g.Row(), kTypeCol).trimmed();
    // The style list follows the member's type; a type without styles has
    // none, and a row without a type yet offers every style, none chosen.
    QString base = baseTypeOf(type).trimmed().toUpper();
    // BIT is looked up under the name BOOL and so offers the same styles.
    if (base == u"BIT")
        base = QStringLiteral("BOOL");
    QStringList items{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                      QStringLiteral("Hex"),    QStringLiteral("Float"), QStringLiteral("Exponential")};
    // An index of -1 shows the list with nothing chosen.
    int fallback = -1;
    if (!type.isEmpty()) {
        // Without choices the method returns before it touches m_editRow, m_editCol or the list.
        // openCell recognises this by the list still being hidden.
        const auto choices = isAtomicType(type) ? styleChoicesFor(base) : std::nullopt;
        if (!choices)
            return;
        items = choices->items;
        fallback = choices->selected;
    }
    m_editRow = g.Row();
    m_editCol = kStyleCol;
    txtFakeDescr->hide();
    cmbStyle->clear();
    cmbStyle->addItems(items);
    // A style stored in the cell wins. If it is not among the items, indexOf gives -1 and the
    // type's default is taken, or no entry for a row without a type.
    const int current = items.indexOf(g.TextMatrix(g.Row(), kStyleCol));
    cmbStyle->setCurrentIndex(current >= 0 ? current : fallback);
    cmbStyle->setGeometry(g.x() + px(g.CellLeft()), g.y() + px(g.CellTop()), px(g.CellWidth()), px(g.CellHeight()) + 4);
    cmbStyle->show();
    cmbStyle->raise();
    cmbStyle->setFocus();
}

// Opens the description box below the row. It is 3615 wide against the column's 2200, so it lines
// up on the right and reaches 1415 past the cell's left edge.
void frmUDT::ShowDescrEditor()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    m_editRow = g.Row();
    m_editCol = kDescrCol;
    txtDescription->setPlainText(g.TextMatrix(g.Row(), kDescrCol));
    // Right edge on the cell's right edge, top on the bottom of the row.
    const int left = g.x() + px(g.CellLeft() + g.CellWidth()) - txtDescription->width();
    const int top = g.y() + px(g.CellTop() + g.RowHeight(g.Row()));
    txtDescription->move(left, top);
    txtDescription->moveCursor(QTextCursor::End);
    txtDescription->show();
    txtDescription->raise();
    txtDescription->setFocus();
}

// Moves the cursor to a cell and opens its editor. The cursor has to move first, because the
// editors read their row and text from it. An open editor must be committed before the call, since
// m_editRow and m_editCol are overwritten.
void frmUDT::openCell(int row, int col)
{
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    switch (col) {
    case kNameCol: ShowNameEditor(); break;
    case kTypeCol: ShowTypeEditor(); break;
    case kStyleCol:
        ShowStyleEditor();
        if (!cmbStyle->isVisible()) {
            // A grey Style cell is passed over as the grid shows it.
            m_editRow = row;
            m_editCol = kStyleCol;
            MSFlexGrid1->setFocus();
        }
        break;
    case kDescrCol: ShowDescrEditor(); break;
    default: break;
    }
}

bool frmUDT::completeType(const QString &candidate)
{
    // The first catalogue entry that begins with what is typed, written as
    // listed, the rest of it selected so the next key can replace it.
    const auto found = completeTypeName(candidate, DataTypeCatalog(m_sim.Types));
    if (!found)
        return false;
    txtDataType->setText(*found);
    // If DI is typed and the entry found is DINT, the selection starts at 2 and covers the 2
    // letters NT.
    txtDataType->setSelection(int(candidate.size()), int(found->size() - candidate.size()));
    return true;
}

// Called when the grid scrolls: moves the open editor along with its row, or commits and closes it
// once the row has left the view.
void frmUDT::keepEditorOnRow()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    QWidget *open[] = {txtGetName, txtDataType, cmbStyle, txtDescription, txtFakeDescr};
    const bool anyOpen = std::any_of(std::begin(open), std::end(open), [](QWidget *w) { return w->isVisible(); });
    if (!anyOpen || m_editRow < 1)
        return;
    // RowPos is measured from the top of the grid, so a row above the height of row 0 lies at
    // least partly under the captions and counts as out of view.
    const int top = g.RowPos(m_editRow);
    if (!g.RowIsVisible(m_editRow) || top < g.RowHeight(0)) {
        // The row is out of view: what was typed is kept in the member.
        const bool hadFocus = QApplication::focusWidget() != nullptr
                              && std::find(std::begin(open), std::end(open), QApplication::focusWidget()) != std::end(open);
        // hadFocus is read before this call, because hiding the box takes the focus away from it.
        // The focus goes to the grid only if an editor held it, so scrolling does not pull it from
        // another control.
        commitCellEditor();
        HideCellEditors();
        if (hadFocus)
            g.setFocus();
        return;
    }
    // The offsets repeat those used on opening: one pixel of inset for the boxes, none for the
    // style list, and one row height for the description below its row.
    const int y = g.y() + px(top);
    for (QWidget *w : {static_cast<QWidget *>(txtGetName), static_cast<QWidget *>(txtDataType),
                       static_cast<QWidget *>(picDataType)})
        w->move(w->x(), y + 1);
    cmbStyle->move(cmbStyle->x(), y);
    txtDescription->move(txtDescription->x(), y + px(g.RowHeight(m_editRow)));
    txtFakeDescr->move(txtFakeDescr->x(), y + 1);
}

// Closes the editors without writing. A pending style or description is lost, but names and types
// already passed on by mirrorCell stay in the member.
void frmUDT::HideCellEditors()
{
    txtGetName->hide();
    txtDataType->hide();
    picDataType->hide();
    cmbStyle->hide();
    txtDescription->hide();
    txtFakeDescr->hide();
}

// Writes the text of the open editor to its member and closes it. Visibility tells which editor is
// open. The result is true when one was open, even if nothing changed, and false when there was
// none, so a second call in a row does nothing. Each branch hides its box first, so a focus-out
// caused by the hiding finds it invisible and does not commit again.
bool frmUDT::commitCellEditor()
{
    // Only the branches for an open editor use the index, and opening that editor has set
    // m_editRow.
    const std::size_t index = std::size_t(m_editRow - 1);
    UDTEditorModel &m = m_editor.model();
    bool changed = false;
    if (txtGetName->isVisible() || txtDataType->isVisible()) {
        // Has to be read before the boxes are hidden, as visibility is the only sign of which of
        // the two was in use.
        const bool name = txtGetName->isVisible();
        txtGetName->hide();
        txtDataType->hide();
        picDataType->hide();
        changed = name ? m.setMemberName(index, txtGetName->text().trimmed())
                       : m.setMemberType(index, txtDataType->text().trimmed());
        // The member took the type while it was typed (the grid mirrors each
        // keystroke), so the type's commit finds nothing new: a type other
        // than the one the edit began with leaves the size unknown until
        // Apply sizes the members.
        if (!name && txtDataType->text().trimmed() != m_oldDataType.trimmed()) {
            m.sizeText = QStringLiteral("??");
            changed = true;
        }
        // Text typed on the new-member row and wiped again adds no member.
        if (m_editOnNewRow && index + 1 == m.members.size() && m.dropBlankLastMember())
            changed = true;
        m_editOnNewRow = false;
    } else if (cmbStyle->isVisible()) {
        cmbStyle->hide();
        changed = m.setMemberStyle(index, cmbStyle->currentText());
    } else if (txtDescription->isVisible()) {
        // The escape flag makes this commit discard the text. std::exchange clears it in the same
        // step, so the next description is written again.
        txtDescription->hide();
        if (!std::exchange(m_descrEscaped, false))
            changed = m.setMemberDescription(index,
                                             txtDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        txtDescription->clear();
    } else if (txtFakeDescr->isVisible()) {
        txtFakeDescr->hide(); // it shows the stored text: nothing to write
    } else {
        return false;
    }
    // No cell editor sizes the type: the size line keeps what it shows.
    if (changed)
        refresh();
    // A description committed unchanged still marks the type.
    setWindowTitle(m.caption);
    cmdApply->setEnabled(m.pending());
    return true;
}

// Handles Return and the arrow keys in the Name and Data Type boxes. editorKeyStep decides where
// the key leads, and this method carries it out. True means the key is used up; false leaves it to
// the box.
bool frmUDT::editorKey(QLineEdit &box, int key)
{
    EditorKey k = EditorKey::Enter;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: k = EditorKey::Enter; break;
    case Qt::Key_Up: k = EditorKey::Up; break;
    case Qt::Key_Down: k = EditorKey::Down; break;
    case Qt::Key_Left: k = EditorKey::Left; break;
    case Qt::Key_Right: k = EditorKey::Right; break;
    default: return false;
    }
    const CellEditor which = &box == txtGetName ? CellEditor::Name : CellEditor::Type;
    // The type box may hold text that is not committed yet, so its own text counts there; from the
    // name box the type is read from the grid.
    const QString type = which == CellEditor::Type ? box.text() : MSFlexGrid1->TextMatrix(m_editRow, kTypeCol);
    const EditorKeyStep step = editorKeyStep(which, k, m_editRow, MSFlexGrid1->Rows(), box.cursorPosition(),
                                             int(box.text().size()), box.hasSelectedText(), type);
    // The key only moves the caret inside the text, which the box does by itself.
    if (step.action == EditorKeyStep::Action::Caret)
        return false;
    if (step.action == EditorKeyStep::Action::Nothing)
        return true;
    // The edit is written before openCell can replace m_editRow and m_editCol with those of the
    // next cell.
    commitCellEditor();
    if (step.openStyle) {
        openCell(step.row, kStyleCol);
        return true;
    }
    MSFlexGrid1->setRow(step.row);
    MSFlexGrid1->setCol(step.col);
    MSFlexGrid1->setFocus();
    return true;
}

void frmUDT::onApply()
{
    commitCellEditor();
    HideCellEditors();
    // Text set in the box by code raises no textEdited, so the name is copied once more to make
    // the model match what is shown.
    m_editor.model().name = txtName->text();
    (void)m_editor.Apply();
    refresh();
    raise();
    activateWindow();
}

// Closes the window only when the model's changes were accepted by ok(). Otherwise it stays open
// and shows the state that ok() left.
void frmUDT::onOK()
{
    commitCellEditor();
    m_editor.model().name = txtName->text();
    if (m_editor.ok())
        close();
    else
        refresh();
}

void frmUDT::onCancel()
{
    // Hidden editors are skipped by commitCellEditor, so a commit made while closing writes no
    // pending style or description.
    HideCellEditors();
    m_editor.model().NameSame = false;
    close();
}

bool frmUDT::formQueryUnload(platform::UnloadReason)
{
    // The commit comes first so that the question about closing takes the last typed text into
    // account. Returning false keeps the window open, which is why it is refreshed after either
    // answer.
    commitCellEditor();
    const bool closes = m_editor.requestClose();
    refresh();
    return closes;
}

// Passes the state on through an optional hook. Without a hook, or while no child of the window
// has been given the focus, nothing happens.
void frmUDT::SetEditMenuState(const QString &state)
{
    if (focusWidget() && m_editMenuHooks.state)
        m_editMenuHooks.state(state);
}

// The hook runs on a hide of any kind, not just on closing, so it may be called more than once in
// the window's life.
void frmUDT::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_editMenuHooks.closed)
        m_editMenuHooks.closed();
}

// Shows the editor without blocking the caller, brings it to the front and returns it. The
// registry holds the window; the caller gets a reference only.
frmUDT &showDataTypeEditor(platform::FormRegistry &forms, Simulator &sim, QWidget *owner,
                           std::function<void()> refillOrganizer)
{
    // The cast relies on this name being registered for a frmUDT and nothing else. refillOrganizer
    // is moved only when the builder runs, so a window that exists already keeps the callback it
    // was built with.
    auto &w = static_cast<frmUDT &>(forms.form(QStringLiteral("frmUDT"), [&] {
        return std::make_unique<frmUDT>(sim, std::move(refillOrganizer));
    }));
    forms.showModeless(w, owner);
    w.raise();
    w.activateWindow();
    return w;
}

} // namespace varnholt::udteditor
