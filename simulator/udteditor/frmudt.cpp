#include "simulator/udteditor/frmudt.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/wheelhook.h"
#include "platform/units.h"
#include "simulator/state/simulator.h"

#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/typedialog/ddlg.h"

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

constexpr int px(int twips) { return twips / platform::kTwipsPerPixel; }

constexpr int kWhite = 0xFFFFFF;
constexpr int kText = 8; // the members' fore colour, RGB(8, 0, 0)
constexpr int kGrey = platform::FlexGrid::rgb(192, 192, 192);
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

QPixmap cellPicture(int col) { return col == 3 ? arrowPicture() : ellipsisPicture(); }

constexpr int kNameCol = 1, kTypeCol = 2, kStyleCol = 3, kDescrCol = 4;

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
    buildControls();
    SetupGrid();
    SaveTabStops();
    refresh();
}

void frmUDT::SaveTabStops()
{
    m_tabStops.clear();
    for (QWidget *child : findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            m_tabStops.emplace_back(child, child->focusPolicy());
}

void frmUDT::ClearTabStops()
{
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

void frmUDT::formUnload() { (void)platform::unhookMouseWheel(*this); }

void frmUDT::buildControls()
{
    label(this, QStringLiteral("Name:"), 240, 360);
    txtName = new QLineEdit(this);
    txtName->setGeometry(px(1920), px(360), px(5055), px(340));
    label(this, QStringLiteral("Description:"), 240, 960);
    txtUDTDescr = new QPlainTextEdit(this);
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
    txtGetName = cellEditor(this, 40);
    txtDataType = cellEditor(this, 0);
    picDataType = new QToolButton(this);
    picDataType->setObjectName(QStringLiteral("picDataType"));
    picDataType->setFocusPolicy(Qt::NoFocus);
    picDataType->setIcon(QIcon(ellipsisPicture()));
    picDataType->hide();
    cmbStyle = new QComboBox(this);
    cmbStyle->hide();
    txtDescription = new QPlainTextEdit(this);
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

    setTabOrder(txtName, txtUDTDescr);
    setTabOrder(txtUDTDescr, cmdMoveUp);
    setTabOrder(cmdMoveUp, cmdMoveDn);
    setTabOrder(cmdMoveDn, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdApply);
    setTabOrder(cmdApply, cmdHelp);
    setTabOrder(cmdHelp, MSFlexGrid1);

    for (QObject *watched : {static_cast<QObject *>(txtName), static_cast<QObject *>(txtUDTDescr),
                             static_cast<QObject *>(txtGetName), static_cast<QObject *>(txtDataType),
                             static_cast<QObject *>(cmbStyle), static_cast<QObject *>(txtDescription),
                             static_cast<QObject *>(txtDescription->viewport()), static_cast<QObject *>(txtFakeDescr),
                             static_cast<QObject *>(MSFlexGrid1)})
        watched->installEventFilter(this);
    for (QPushButton *b : {cmdMoveUp, cmdMoveDn, cmdOK, cmdCancel, cmdApply, cmdHelp})
        b->installEventFilter(this);

    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &text) { m_editor.model().name = text; });
    connect(txtName, &QLineEdit::editingFinished, this, [this] { m_editor.model().recomputeNameSame(); });
    connect(txtUDTDescr, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_editor.model().description = txtUDTDescr->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        m_editor.model().markChanged();
        setWindowTitle(m_editor.model().caption);
        cmdApply->setEnabled(true);
    });
    for (QLineEdit *box : {txtGetName, txtDataType}) {
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (commitCellEditor())
                MSFlexGrid1->setFocus();
        });
        // A box hidden by a commit loses the focus only when the next editor
        // takes it; that late focus-out must not commit the next editor.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (box->isVisible() && !m_inTypeDialog)
                commitCellEditor();
        });
    }
    // What the student types shows in the cell at once (after a completion);
    // a type chosen in Select Data Type waits in the editor until it commits.
    connect(txtGetName, &QLineEdit::textEdited, this, [this] { mirrorCell(*txtGetName, kNameCol); });
    connect(txtDataType, &QLineEdit::textEdited, this, [this] { mirrorCell(*txtDataType, kTypeCol); });
    connect(cmbStyle, &QComboBox::activated, this, [this] {
        if (commitCellEditor())
            MSFlexGrid1->setFocus();
    });
    connect(MSFlexGrid1, &platform::FlexGrid::Click, this, [this] { onCellClick(); });
    connect(MSFlexGrid1, &platform::FlexGrid::Scroll, this, [this] { keepEditorOnRow(); });
    connect(MSFlexGrid1, &platform::FlexGrid::RowColChange, this, [this] { paintCells(); });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseDown, this,
            [this](int button, int shift, int x, int) {
                m_pressX = x;
                gridMouseDown(button, shift);
            });
    connect(picDataType, &QToolButton::clicked, this, [this] { ShowDataTypeDialog(); });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseMove, this, [this](int button, int, int x, int y) {
        if (!m_SelRows.empty() && (button & 1))
            dragOver(x, y);
    });
    connect(MSFlexGrid1, &platform::FlexGrid::MouseUp, this, [this](int button, int, int x, int y) {
        if (button == 1 && !m_SelRows.empty()) {
            endRowDrag(x, y);
            return;
        }
        const int row = MSFlexGrid1->MouseRow(), col = MSFlexGrid1->MouseCol();
        if (button == 2 && row > 0 && col > 0)
            cellMenu(row, col);
        if (button == 2 && row == 0 && col == 0) {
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
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setGridColor(kGrey);
    g.setHighLight(0);
    g.setFocusRect(0);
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
            const bool selected = rowSelected || model.SelectedCol == c;
            platform::FlexGrid::CellFormat format;
            format.back = selected ? kText : kWhite;
            format.fore = selected ? kWhite : kText;
            // A member type without styles shows a grey Style cell.
            const bool grey = c == kStyleCol && r < rows - 1 && !m.dataType.isEmpty() && !isAtomicType(m.dataType);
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
    g.setFixedHeight(std::min(height, int(0.4 * this->height())));
}

void frmUDT::refresh()
{
    m_filling = true;
    const UDTEditorModel &m = m_editor.model();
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
    commitCellEditor();
    const bool opened = m_editor.GetUDTProps(name);
    HideCellEditors();
    refresh();
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(kNameCol);
    return opened;
}

void frmUDT::showNew(const QString &captionName)
{
    HideCellEditors();
    m_editor.newType(captionName);
    refresh();
    txtName->setFocus();
}

void frmUDT::placeEditor(QLineEdit &box)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    m_editRow = g.Row();
    m_editOnNewRow = g.Row() == g.Rows() - 1;
    txtFakeDescr->hide();
    box.setGeometry(g.x() + px(g.CellLeft()) + 1, g.y() + px(g.CellTop()) + 1, px(g.CellWidth()) - 2,
                    px(g.CellHeight()) - 2);
    SetTextMargins(box, 2, 2);
    box.setText(g.TextMatrix(g.Row(), g.Col()));
    box.show();
    box.raise();
    box.setFocus();
}

void frmUDT::mirrorCell(QLineEdit &box, int col)
{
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

void frmUDT::ShowTypeEditor()
{
    m_editCol = kTypeCol;
    placeEditor(*txtDataType);
    txtDataType->setCursorPosition(std::min(CaretPos, int(txtDataType->text().size())));
    // The button takes the right end of the cell, the editor the rest.
    const QRect box = txtDataType->geometry();
    const int side = box.height();
    txtDataType->resize(box.width() - side, side);
    picDataType->setGeometry(box.right() - side + 1, box.top(), side, side);
    picDataType->setIconSize(QSize(side - 4, side - 4));
    picDataType->show();
    picDataType->raise();
}

void frmUDT::ShowDataTypeDialog()
{
    platform::FlexGrid &g = *MSFlexGrid1;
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
    m_inTypeDialog = true;
    (void)showSelectDataType(request);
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
    if (base == u"BIT")
        base = QStringLiteral("BOOL");
    QStringList items{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                      QStringLiteral("Hex"),    QStringLiteral("Float"), QStringLiteral("Exponential")};
    int fallback = -1;
    if (!type.isEmpty()) {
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
    const int current = items.indexOf(g.TextMatrix(g.Row(), kStyleCol));
    cmbStyle->setCurrentIndex(current >= 0 ? current : fallback);
    cmbStyle->setGeometry(g.x() + px(g.CellLeft()), g.y() + px(g.CellTop()), px(g.CellWidth()), px(g.CellHeight()) + 4);
    cmbStyle->show();
    cmbStyle->raise();
    cmbStyle->setFocus();
}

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
    txtDataType->setSelection(int(candidate.size()), int(found->size() - candidate.size()));
    return true;
}

void frmUDT::keepEditorOnRow()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    QWidget *open[] = {txtGetName, txtDataType, cmbStyle, txtDescription, txtFakeDescr};
    const bool anyOpen = std::any_of(std::begin(open), std::end(open), [](QWidget *w) { return w->isVisible(); });
    if (!anyOpen || m_editRow < 1)
        return;
    const int top = g.RowPos(m_editRow);
    if (!g.RowIsVisible(m_editRow) || top < g.RowHeight(0)) {
        // The row is out of view: what was typed is kept in the member.
        const bool hadFocus = QApplication::focusWidget() != nullptr
                              && std::find(std::begin(open), std::end(open), QApplication::focusWidget()) != std::end(open);
        commitCellEditor();
        HideCellEditors();
        if (hadFocus)
            g.setFocus();
        return;
    }
    const int y = g.y() + px(top);
    for (QWidget *w : {static_cast<QWidget *>(txtGetName), static_cast<QWidget *>(txtDataType),
                       static_cast<QWidget *>(picDataType)})
        w->move(w->x(), y + 1);
    cmbStyle->move(cmbStyle->x(), y);
    txtDescription->move(txtDescription->x(), y + px(g.RowHeight(m_editRow)));
    txtFakeDescr->move(txtFakeDescr->x(), y + 1);
}

void frmUDT::HideCellEditors()
{
    txtGetName->hide();
    txtDataType->hide();
    picDataType->hide();
    cmbStyle->hide();
    txtDescription->hide();
    txtFakeDescr->hide();
}

bool frmUDT::commitCellEditor()
{
    const std::size_t index = std::size_t(m_editRow - 1);
    UDTEditorModel &m = m_editor.model();
    bool changed = false;
    if (txtGetName->isVisible() || txtDataType->isVisible()) {
        const bool name = txtGetName->isVisible();
        txtGetName->hide();
        txtDataType->hide();
        picDataType->hide();
        changed = name ? m.setMemberName(index, txtGetName->text().trimmed())
                       : m.setMemberType(index, txtDataType->text().trimmed());
        // Text typed on the new-member row and wiped again adds no member.
        if (m_editOnNewRow && index + 1 == m.members.size() && m.dropBlankLastMember())
            changed = true;
        m_editOnNewRow = false;
    } else if (cmbStyle->isVisible()) {
        cmbStyle->hide();
        changed = m.setMemberStyle(index, cmbStyle->currentText());
    } else if (txtDescription->isVisible()) {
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
    if (changed) {
        m_editor.refreshSize();
        refresh();
    }
    // A description committed unchanged still marks the type.
    setWindowTitle(m.caption);
    cmdApply->setEnabled(m.pending());
    return true;
}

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
    const QString type = which == CellEditor::Type ? box.text() : MSFlexGrid1->TextMatrix(m_editRow, kTypeCol);
    const EditorKeyStep step = editorKeyStep(which, k, m_editRow, MSFlexGrid1->Rows(), box.cursorPosition(),
                                             int(box.text().size()), box.hasSelectedText(), type);
    if (step.action == EditorKeyStep::Action::Caret)
        return false;
    if (step.action == EditorKeyStep::Action::Nothing)
        return true;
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

void frmUDT::onCellClick()
{
    // Presses on the headers select; only a member cell opens its editor.
    if (MSFlexGrid1->MouseRow() <= 0 || MSFlexGrid1->MouseCol() <= 0)
        return;
    commitCellEditor();
    platform::FlexGrid &g = *MSFlexGrid1;
    openCell(g.Row(), g.Col());
    // The button strip at the Data Type cell's right end chooses the type.
    const int right = g.ColPos(kTypeCol) + g.ColWidth(kTypeCol);
    if (g.Col() == kTypeCol && m_pressX >= right - g.RowHeight(g.Row())
        && m_pressX <= right)
        ShowDataTypeDialog();
}

void frmUDT::gridMouseDown(int button, int shift)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = g.MouseRow(), col = g.MouseCol();
    UDTEditorModel &m = m_editor.model();
    if (button == 2 && row > 0 && col == 0) {
        commitCellEditor();
        rowHeaderMenu(row);
        return;
    }
    if (button == 2 && row == 0 && col > 0) {
        commitCellEditor();
        columnHeaderMenu(col);
        return;
    }
    if (button != 1 || row < 0)
        return;
    commitCellEditor();
    SetEditMenuState(row == 0 ? (col == 0 ? QStringLiteral("TopCorner") : QStringLiteral("SelCol"))
                              : (col == 0 ? QStringLiteral("SelRow") : QStringLiteral("MSFG1")));
    if (row == 0) {
        // The top-left cell selects every row, a column header its column;
        // the cursor goes to the first member.
        if (col == 0)
            m.pressCorner(g.Rows());
        else
            m.pressColumnHeader(col);
        g.setRow(1);
        fillGrid();
        const MoveButtons buttons = col == 0 ? moveButtonsFor(1, g.Rows() - 1, g.Rows()) : MoveButtons{};
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
        return;
    }
    if (col > 0) {
        // A member cell: the editors open on the click; the rows stay as
        // they are selected.
        cmdMoveUp->setEnabled(false);
        cmdMoveDn->setEnabled(false);
        return;
    }
    // The drag sees the selection as it was before this press. The block
    // stays selected while it is dragged: a plain press chooses its row
    // alone only when the release moved nothing.
    if (shift == 0) {
        BeginRowDrag(row);
        if (!m_SelRows.empty())
            return;
    }
    const UDTEditorModel::Press press = (shift & 1)   ? UDTEditorModel::Press::Shift
                                        : (shift & 2) ? UDTEditorModel::Press::Ctrl
                                                      : UDTEditorModel::Press::Plain;
    if (press == UDTEditorModel::Press::Ctrl)
        lblDrag->hide();
    const int previous = m_selectRow > 0 ? m_selectRow : row;
    const auto [r1, r2] = m.pressRowHeader(row, press, previous);
    if (press != UDTEditorModel::Press::Shift)
        m_selectRow = row;
    // The cursor rests on the row pressed, in its header.
    g.setRow(row);
    g.setCol(0);
    fillGrid();
    const MoveButtons buttons = moveButtonsFor(r1, r2, g.Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);
}

void frmUDT::BeginRowDrag(int pressed)
{
    m_SelRows = m_editor.model().dragBlock(pressed);
    // A release without crossing another row drops on the pressed row,
    // inside the block: nothing moves.
    m_DropRow = pressed;
    m_dragPressed = pressed;
    if (m_SelRows.empty())
        return;
    const platform::FlexGrid &g = *MSFlexGrid1;
    lblDrag->move(g.x() + px(75), g.y() + px(g.RowPos(pressed) + 75));
    lblDrag->show();
    lblDrag->raise();
}

void frmUDT::dragOver(int x, int y)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int width = g.width() * 15, height = g.height() * 15;
    const bool inside = x > 0 && x < width && y > 0 && y < height;
    g.setCursor(inside ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    // The marker follows the pointer down the row-header column.
    const int markerY = std::clamp(y / 15 - lblDrag->height() / 2, 0, g.height() - lblDrag->height());
    lblDrag->move(g.x() + px(75), g.y() + markerY);
    int found = -1;
    for (int r = 0; inside && r < g.Rows(); ++r) {
        if (g.RowPos(r) < y && y < g.RowPos(r) + g.RowHeight(r)) {
            found = r;
            break;
        }
    }
    if (found < 0) {
        picRedLine->hide();
        return;
    }
    // Over the header row the rows go in at row 1.
    m_DropRow = found == 0 ? 1 : found;
    picRedLine->setGeometry(g.x() + 3, g.y() + (g.RowPos(m_DropRow) + 30) / 15, g.width() - 6, 1);
    picRedLine->show();
    picRedLine->raise();
}

void frmUDT::endRowDrag(int x, int y)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const bool inside = x > 0 && x < g.width() * 15 && y > 0 && y < g.height() * 15;
    const std::vector<int> block = std::exchange(m_SelRows, {});
    picRedLine->hide();
    lblDrag->hide();
    g.unsetCursor();
    UDTEditorModel &m = m_editor.model();
    if (inside && m.dropBlock(block, m_DropRow)) {
        refresh();
        // The buttons follow the block to its new place.
        const MoveButtons buttons =
            moveButtonsFor(*m.selectedRows.begin(), *m.selectedRows.rbegin(), MSFlexGrid1->Rows());
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
        return;
    }
    if (inside && m_DropRow == m_dragPressed) {
        // A plain click on a selected row: that row alone, as any plain press.
        const auto [r1, r2] = m.pressRowHeader(m_dragPressed, UDTEditorModel::Press::Plain, m_dragPressed);
        m_selectRow = m_dragPressed;
        fillGrid();
        const MoveButtons buttons = moveButtonsFor(r1, r2, g.Rows());
        cmdMoveUp->setEnabled(buttons.up);
        cmdMoveDn->setEnabled(buttons.down);
    }
}

void frmUDT::rowHeaderMenu(int row)
{
    // The member menu of a row header acts on the selected rows; the row
    // pressed becomes the only one.
    UDTEditorModel &m = m_editor.model();
    m.clearSelection();
    (void)m.pressRowHeader(row, UDTEditorModel::Press::Plain, row);
    m_selectRow = row;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    fillGrid();
    const MoveButtons buttons = moveButtonsFor(row, row, MSFlexGrid1->Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);

    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    menu.addSeparator();
    menu.add(QStringLiteral("Expand Member"), false);
    menu.add(QStringLiteral("Collapse Member"), false);
    menu.addSeparator();
    menu.add(QStringLiteral("&Delete Members"));
    menu.add(QStringLiteral("&Insert Member"));
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice)
        return;
    switch (choice->index) {
    case 0: rowsCommand(MemberCommand::Cut); break;
    case 1: rowsCommand(MemberCommand::Copy); break;
    case 2: rowsCommand(MemberCommand::Paste); break;
    case 7: rowsCommand(MemberCommand::Delete); break;
    case 8: rowsCommand(MemberCommand::Insert); break;
    default: break;
    }
}

void frmUDT::rowsCommand(MemberCommand command)
{
    UDTEditorModel &m = m_editor.model();
    switch (command) {
    case MemberCommand::Cut: m.cutMembers(); break;
    case MemberCommand::Copy: m.copyMembers(); return;
    case MemberCommand::Paste:
        if (!m.pasteMembers())
            return;
        break;
    case MemberCommand::Delete:
        if (m.selectedRows.empty())
            return;
        MSFlexGrid1->setRow(m.deleteMembers(MSFlexGrid1->Row()));
        break;
    case MemberCommand::Insert: m.insertMember(); break;
    }
    m_editor.refreshSize();
    refresh();
}

void frmUDT::editCommand(MemberCommand command)
{
    const UDTEditorModel &m = m_editor.model();
    // The window's own focus: a click on the main window's Edit menu moves
    // the application's focus away, not the place the student works in.
    QWidget *focus = focusWidget();
    const bool inCell = focus == txtGetName || focus == txtDataType || focus == cmbStyle || focus == txtDescription;
    const bool clipboard = command == MemberCommand::Cut || command == MemberCommand::Copy || command == MemberCommand::Paste;
    // The command acts where the student is: the open cell, the selected
    // column, or the selected rows.
    if (clipboard && inCell)
        cellCommand(m_editRow, m_editCol, command);
    else if (clipboard && m.SelectedCol > 0)
        columnCommand(m.SelectedCol, command);
    else if (!clipboard || !m.selectedRows.empty())
        rowsCommand(command);
}

void frmUDT::cellMenu(int row, int col)
{
    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    if (col == kNameCol) {
        menu.addSeparator();
        menu.add(QStringLiteral("Expand Member"), false);
        menu.add(QStringLiteral("Collapse Member"), false);
    } else if (col == kTypeCol) {
        menu.addSeparator();
        menu.add(QStringLiteral("Open"), false);
    }
    if (m_editMenuHooks.cellMenu) {
        const bool selection = col == kNameCol    ? txtGetName->hasSelectedText()
                               : col == kTypeCol  ? txtDataType->hasSelectedText()
                               : col == kStyleCol ? cmbStyle->lineEdit() && cmbStyle->lineEdit()->hasSelectedText()
                                                  : txtDescription->textCursor().hasSelection();
        m_editMenuHooks.cellMenu(selection, !m_editor.model().CellClip.isEmpty());
    }
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice || choice->index > 2)
        return;
    const MemberCommand commands[] = {MemberCommand::Cut, MemberCommand::Copy, MemberCommand::Paste};
    cellCommand(row, col, commands[choice->index]);
}

void frmUDT::cellCommand(int row, int col, MemberCommand command)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    UDTEditorModel &m = m_editor.model();
    QLineEdit *box = col == kNameCol ? txtGetName : col == kTypeCol ? txtDataType : nullptr;
    const bool editing = box && box->isVisible() && m_editRow == row;
    const QString text = editing                                               ? box->text()
                         : col == kStyleCol && cmbStyle->isVisible()           ? cmbStyle->currentText()
                         : col == kDescrCol && txtDescription->isVisible()     ? txtDescription->toPlainText()
                                                                               : g.TextMatrix(row, col);
    const std::size_t index = std::size_t(row - 1);
    switch (command) {
    case MemberCommand::Copy: m.CellClip = text; return;
    case MemberCommand::Cut:
        m.cutCell(index, col, text);
        if (col != kNameCol && col != kTypeCol)
            return;
        break;
    case MemberCommand::Paste:
        if (col == kDescrCol) {
            // The description editor takes the text; its commit writes it.
            commitCellEditor();
            openCell(row, col);
            txtDescription->setPlainText(m.CellClip);
            txtDescription->moveCursor(QTextCursor::End);
            return;
        }
        if (!m.pasteCell(index, col))
            return;
        break;
    default: return;
    }
    // The cell's editor opens again on the new text.
    HideCellEditors();
    m_editor.refreshSize();
    refresh();
    openCell(row, col);
}

void frmUDT::columnHeaderMenu(int col)
{
    // The column's menu acts on the whole column, which it shows selected.
    UDTEditorModel &m = m_editor.model();
    m.pressColumnHeader(col);
    fillGrid();
    cmdMoveUp->setEnabled(false);
    cmdMoveDn->setEnabled(false);

    platform::PopupMenu menu(QStringLiteral("menu_UDT"), QStringLiteral("UDT Menu"));
    menu.add(QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    menu.add(QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    menu.add(QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    const auto choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice || choice->index > 2)
        return;
    const MemberCommand commands[] = {MemberCommand::Cut, MemberCommand::Copy, MemberCommand::Paste};
    columnCommand(col, commands[choice->index]);
}

void frmUDT::columnCommand(int col, MemberCommand command)
{
    UDTEditorModel &m = m_editor.model();
    switch (command) {
    case MemberCommand::Cut: m.cutColumn(col); break;
    case MemberCommand::Copy: m.copyColumn(col); return;
    case MemberCommand::Paste:
        if (!m.pasteColumn(col))
            return;
        break;
    default: return;
    }
    m_editor.refreshSize();
    refresh();
}

void frmUDT::moveRows(bool up)
{
    commitCellEditor();
    UDTEditorModel &m = m_editor.model();
    if (!(up ? m.moveUp() : m.moveDown()))
        return;
    const int first = m.selectedRows.empty() ? 0 : *m.selectedRows.begin();
    const int last = m.selectedRows.empty() ? 0 : *m.selectedRows.rbegin();
    // The cursor goes with the last row moved.
    MSFlexGrid1->setRow(up ? last : first);
    refresh();
    const MoveButtons buttons = moveButtonsFor(first, last, MSFlexGrid1->Rows());
    cmdMoveUp->setEnabled(buttons.up);
    cmdMoveDn->setEnabled(buttons.down);
}

void frmUDT::gridKeyDown(int &keyCode)
{
    const int col = MSFlexGrid1->Col();
    if (keyCode == platform::keys::F1) {
        m_editor.showHelp();
        keyCode = 0;
    } else if (keyCode == platform::keys::F1 + 1) { // F2 edits the cell; a Style cell has its list
        if (col != kStyleCol)
            openCell(MSFlexGrid1->Row(), col);
        keyCode = 0;
    }
}

void frmUDT::gridKeyPress(int &keyAscii)
{
    if (keyAscii == platform::keys::Escape) {
        keyAscii = 0; // Esc on the grid neither closes nor changes anything
        return;
    }
    const int row = MSFlexGrid1->Row();
    int col = MSFlexGrid1->Col();
    if (keyAscii == platform::keys::Tab) {
        // Tab walks the cells along the rows and leaves the grid at its ends.
        keyAscii = 0;
        const TabStep step = tabFrom(std::max(row, 1), col, IsShiftDown(), MSFlexGrid1->Rows());
        switch (step.target) {
        case TabStep::Target::Cell:
            MSFlexGrid1->setRow(step.row);
            MSFlexGrid1->setCol(step.col);
            MSFlexGrid1->setFocus();
            break;
        case TabStep::Target::OKButton: cmdOK->setFocus(); break;
        case TabStep::Target::TypeDescription: txtUDTDescr->setFocus(); break;
        }
        return;
    }
    if (keyAscii < 32)
        return;
    const QChar typed(keyAscii);
    // Typed on a row header, the character goes to the member's name.
    if (col == 0)
        col = kNameCol;
    // The editor opens holding the typed character at once, so the keys
    // after it reach the editor in order; a character a cell refuses opens
    // nothing (and adds no member).
    const bool nameChar = acceptedTypeCharacter(typed) && typed != u'[' && typed != u']';
    if (col == kNameCol && nameChar) {
        openCell(row, col);
        txtGetName->setText(typed);
        mirrorCell(*txtGetName, kNameCol);
    } else if (col == kTypeCol && acceptedTypeCharacter(typed)) {
        openCell(row, col);
        txtDataType->clear();
        if (!completeType(QString(typed)))
            txtDataType->insert(typed);
        mirrorCell(*txtDataType, kTypeCol);
    } else if (col == kDescrCol) {
        openCell(row, col);
        txtDescription->setPlainText(typed);
        txtDescription->moveCursor(QTextCursor::End);
    }
    keyAscii = 0;
}

void frmUDT::onApply()
{
    commitCellEditor();
    HideCellEditors();
    m_editor.model().name = txtName->text();
    (void)m_editor.Apply();
    refresh();
    raise();
    activateWindow();
}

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
    HideCellEditors();
    m_editor.model().NameSame = false;
    close();
}

bool frmUDT::formQueryUnload(platform::UnloadReason)
{
    commitCellEditor();
    const bool closes = m_editor.requestClose();
    refresh();
    return closes;
}

bool frmUDT::eventFilter(QObject *watched, QEvent *event)
{
    QObject *descrArea = txtDescription->viewport();
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtName || watched == txtUDTDescr)
            SetEditMenuState(QStringLiteral("StartUp"));
        else if (qobject_cast<QPushButton *>(watched))
            SetEditMenuState(QStringLiteral("cmd"));
        else if (watched != MSFlexGrid1)
            SetEditMenuState(QStringLiteral("MSFG1"));
        // The grid, its cell editors and the type description take Tab as a
        // key; the other controls keep the ordinary Tab order.
        if (watched == txtName || qobject_cast<QPushButton *>(watched))
            RestoreTabStops();
        else
            ClearTabStops();
        if (watched == txtDataType)
            txtDataType->setCursorPosition(std::min(CaretPos, int(txtDataType->text().size())));
    } else if (event->type() == QEvent::FocusOut && watched == txtUDTDescr) {
        RestoreTabStops();
    } else if (event->type() == QEvent::FocusOut && (watched == txtDescription || watched == cmbStyle)
               && static_cast<QWidget *>(watched)->isVisible()) {
        // Leaving the description editor or the Style list commits it,
        // unless a menu or another window only took the focus for a while.
        // The Style list's own drop-down takes the focus while it is open.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool ownList = watched == cmbStyle && cmbStyle->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !ownList)
            commitCellEditor();
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == txtGetName || watched == txtDataType)) {
        // A press in an open editor keeps the caret where it lands.
        auto *box = static_cast<QLineEdit *>(watched);
        CaretPos = box->cursorPositionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == txtFakeDescr)
        MSFlexGrid1->setCol(kDescrCol);
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == txtGetName || watched == txtDataType || watched == txtFakeDescr || watched == descrArea)) {
        CaretPos = 1000;
        const bool right = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        const int col = watched == txtGetName ? kNameCol : watched == txtDataType ? kTypeCol : kDescrCol;
        if (right) {
            // The right release in an editor is the cell's menu; the editor
            // stays usable.
            cellMenu(m_editRow, col);
            return true;
        }
        if (watched == txtFakeDescr && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A click on the placeholder opens the description editor.
            txtFakeDescr->clear();
            txtFakeDescr->hide();
            ShowDescrEditor();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            m_tabDown = false;
        m_shiftDown = key->modifiers().testFlag(Qt::ShiftModifier) && key->key() != Qt::Key_Shift;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    m_tabDown = tab;
    m_shiftDown = key->modifiers().testFlag(Qt::ShiftModifier) || key->key() == Qt::Key_Backtab;
    const bool escape = key->key() == Qt::Key_Escape;
    if (watched == txtName || watched == txtUDTDescr) {
        if (escape) {
            m_editor.model().NameSame = false;
            close();
            return true;
        }
        if (watched == txtName && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            onOK();
            return true;
        }
        if (watched == txtUDTDescr && tab && IsShiftDown()) {
            txtName->setFocus();
            return true;
        }
        if (watched == txtUDTDescr && tab) {
            MSFlexGrid1->setRow(1);
            MSFlexGrid1->setCol(kNameCol);
            ShowNameEditor();
            return true;
        }
    }
    // Shift+Tab from OK (while Move Up is greyed) or from Move Up goes back
    // into the grid, to the current member's description.
    if (tab && IsShiftDown()
        && ((watched == cmdOK && !cmdMoveUp->isEnabled()) || watched == cmdMoveUp)) {
        ShowFakeDescr();
        return true;
    }
    const bool cellEditor = watched == txtGetName || watched == txtDataType || watched == cmbStyle
                            || watched == txtDescription || watched == txtFakeDescr;
    if (watched == MSFlexGrid1 || cellEditor) {
        // The editor's shortcuts act on the area that has the focus.
        const std::pair<QKeySequence::StandardKey, MemberCommand> shortcuts[] = {
            {QKeySequence::Cut, MemberCommand::Cut},
            {QKeySequence::Copy, MemberCommand::Copy},
            {QKeySequence::Paste, MemberCommand::Paste}};
        for (const auto &[keys, command] : shortcuts) {
            if (key->matches(keys)) {
                editCommand(command);
                return true;
            }
        }
        if (watched == MSFlexGrid1 && key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert)) {
            editCommand(key->key() == Qt::Key_Delete ? MemberCommand::Delete : MemberCommand::Insert);
            return true;
        }
    }
    if (watched == txtFakeDescr)
        return fakeDescrKey(*key);
    if (cellEditor && escape) {
        if (watched == txtDescription) {
            // Esc drops the description edit; the placeholder shows the
            // stored text again.
            m_descrEscaped = true;
            commitCellEditor();
            ShowFakeDescr();
            return true;
        }
        // Esc leaves the Data Type editor as any other way out does: its
        // text goes into the cell. The other editors close without a
        // further write (the cell shows what was typed).
        if (watched == txtDataType)
            commitCellEditor();
        HideCellEditors();
        MSFlexGrid1->setFocus();
        return true;
    }
    if (cellEditor && tab)
        return cellEditorTab(watched, IsShiftDown());
    if (watched == cmbStyle && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter takes the style on a member row and goes on to its
        // Description; on the new-member row it does nothing.
        if (m_editRow < MSFlexGrid1->Rows() - 1) {
            const int row = m_editRow;
            commitCellEditor();
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setCol(kDescrCol);
            MSFlexGrid1->setFocus();
        }
        return true;
    }
    if (watched == cmbStyle && !key->text().isEmpty() && key->text().front().isLetter()) {
        // A letter picks a position in the list; the list's own first-letter
        // search would find the same or nothing.
        const auto at = styleLetterPosition(key->text().front());
        if (at && *at < cmbStyle->count())
            cmbStyle->setCurrentIndex(*at);
        return true;
    }
    if ((watched == txtGetName || watched == txtDataType)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && editorKey(*static_cast<QLineEdit *>(watched), key->key()))
        return true;
    if (watched == txtDescription && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && key->modifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl+Enter keeps the text and hands the keyboard to the
        // placeholder of the row.
        commitCellEditor();
        ShowFakeDescr();
        return true;
    }
    if (watched == txtDataType && !key->text().isEmpty() && key->text().front().isPrint()) {
        if (!acceptedTypeCharacter(key->text().front()))
            return true; // a comma, a blank ...: not part of a type
        // Typing on at the end (over a selected tail) completes the name.
        QLineEdit &box = *txtDataType;
        const int tailStart = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
        const int tailEnd = box.hasSelectedText() ? box.selectionEnd() : box.cursorPosition();
        if (tailEnd == box.text().size() && completeType(box.text().left(tailStart) + key->text().front())) {
            mirrorCell(box, kTypeCol);
            return true;
        }
    }
    if (watched == txtGetName && !key->text().isEmpty() && key->text().front().isPrint()
        && (!acceptedTypeCharacter(key->text().front()) || key->text().front() == u'[' || key->text().front() == u']'))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool frmUDT::cellEditorTab(QObject *editor, bool shift)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = m_editRow;
    const auto toGrid = [&g](int r, int c) {
        g.setRow(r);
        g.setCol(c);
        g.setFocus();
    };
    if (editor == txtGetName) {
        commitCellEditor();
        if (!shift)
            toGrid(row, kTypeCol);
        else if (row > 1)
            toGrid(row - 1, kDescrCol);
        else
            txtUDTDescr->setFocus();
    } else if (editor == txtDataType) {
        const QString type = txtDataType->text().trimmed();
        commitCellEditor();
        // A type with styles, or none yet, goes on to the Style list; any
        // other type leaves its Style cell grey.
        if (shift)
            toGrid(row, kNameCol);
        else if (type.isEmpty() || isAtomicType(type))
            openCell(row, kStyleCol);
        else
            toGrid(row, kStyleCol);
    } else if (editor == cmbStyle) {
        commitCellEditor();
        g.setRow(row);
        if (shift) {
            CaretPos = 1000;
            openCell(row, kTypeCol);
        } else {
            ShowFakeDescr();
        }
    }
    // Tab in the description editor types nothing.
    return true;
}

bool frmUDT::greyStyle(int row) const
{
    const QString type = MSFlexGrid1->TextMatrix(row, kTypeCol).trimmed();
    return row < MSFlexGrid1->Rows() - 1 && !type.isEmpty() && !isAtomicType(type);
}

void frmUDT::ShowFakeDescr()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = std::clamp(g.Row(), 1, g.Rows() - 1);
    g.setRow(row);
    g.setCol(kDescrCol);
    m_editRow = row;
    m_editCol = kDescrCol;
    // One line shows the stored text; the cell keeps its line breaks.
    txtFakeDescr->setText(QString(g.TextMatrix(row, kDescrCol)).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    constexpr int kDescrButton = 270; // the cell's button at its right end
    txtFakeDescr->setGeometry(g.x() + px(g.ColPos(kDescrCol)) + 1, g.y() + px(g.RowPos(row)) + 1,
                              px(g.ColWidth(kDescrCol) - kDescrButton - 30), px(g.RowHeight(row)) - 2);
    SetTextMargins(*txtFakeDescr, 2, 2);
    txtFakeDescr->setCursorPosition(0);
    txtFakeDescr->show();
    txtFakeDescr->raise();
    txtFakeDescr->setFocus();
}

bool frmUDT::fakeDescrKey(const QKeyEvent &key)
{
    platform::FlexGrid &g = *MSFlexGrid1;
    const int row = m_editRow, last = g.Rows() - 1;
    // The placeholder always shows the stored description, so leaving it
    // writes nothing.
    const auto leave = [&](int r, int c) {
        txtFakeDescr->clear();
        txtFakeDescr->hide();
        g.setRow(r);
        g.setCol(c);
        g.setFocus();
    };
    const bool shift = IsShiftDown();
    switch (key.key()) {
    case Qt::Key_Up:
        if (row > 1)
            leave(row - 1, kDescrCol);
        return true;
    case Qt::Key_Down:
        if (row < last)
            leave(row + 1, kDescrCol);
        return true;
    case Qt::Key_Left:
        leave(row, kStyleCol);
        if (!greyStyle(row))
            openCell(row, kStyleCol);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (shift) {
            leave(row, kStyleCol);
            if (!greyStyle(row) && !m_editor.model().selectedRows.count(row))
                openCell(row, kStyleCol);
        } else if (row < last) {
            leave(row + 1, kNameCol);
            openCell(row + 1, kNameCol);
        } else {
            txtFakeDescr->hide();
            (cmdMoveUp->isEnabled() ? cmdMoveUp : cmdOK)->setFocus();
        }
        return true;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: break;
    }
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.front().isPrint())
        return true;
    // A character opens the description editor holding just that character.
    txtFakeDescr->clear();
    txtFakeDescr->hide();
    ShowDescrEditor();
    txtDescription->setPlainText(typed);
    txtDescription->moveCursor(QTextCursor::End);
    return true;
}

void frmUDT::SetEditMenuState(const QString &state)
{
    if (focusWidget() && m_editMenuHooks.state)
        m_editMenuHooks.state(state);
}

void frmUDT::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_editMenuHooks.closed)
        m_editMenuHooks.closed();
}

frmUDT &showDataTypeEditor(platform::FormRegistry &forms, Simulator &sim, QWidget *owner,
                           std::function<void()> refillOrganizer)
{
    auto &w = static_cast<frmUDT &>(forms.form(QStringLiteral("frmUDT"), [&] {
        return std::make_unique<frmUDT>(sim, std::move(refillOrganizer));
    }));
    forms.showModeless(w, owner);
    w.raise();
    w.activateWindow();
    return w;
}

} // namespace varnholt::udteditor
