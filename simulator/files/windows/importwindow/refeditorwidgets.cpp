#include "simulator/files/windows/importwindow/refeditorwidgets.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "simulator/files/windows/importwindow/importpictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace varnholt::importwindow {

namespace {

using platform::FlexGrid;

bool popupFocus(QEvent *event)
{
    return static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason;
}

// The controls' names by window and grid (the operation editor, the
// final-name editor, the caution's number), so tests and find reach them.
struct EditorNames {
    ComponentKind window;
    int grid;
    const char *operation;
    const char *finalName;
    const char *caution;
};
constexpr EditorNames kEditorNames[] = {
    {ComponentKind::AddOnInstruction, 3, "cmbOp2", "ImageCombo3", "5"},
    {ComponentKind::AddOnInstruction, 4, "cmbOp6", "ImageCombo4", "6"},
    {ComponentKind::DataType, 1, "cmbOp2", "ImageCombo2", "2"},
    {ComponentKind::DataType, 3, "cmbOp5", "ImageCombo3", "5"},
};

const EditorNames *editorNames(ComponentKind window, int grid)
{
    for (const EditorNames &n : kEditorNames)
        if (n.window == window && n.grid == grid)
            return &n;
    return nullptr;
}

} // namespace

RefEditorWidgets::RefEditorWidgets(QWidget *page, FlexGrid *grid, ComponentKind window, int number, Hooks hooks)
    : QObject(page), m_grid(grid), m_hooks(std::move(hooks))
{
    const EditorNames *names = editorNames(window, number);
    const QString n = QString::number(number);
    m_op = new QComboBox(page);
    m_op->setObjectName(names ? QString::fromLatin1(names->operation) : QStringLiteral("cmbOp") + n);
    // The cell is narrower than "Use Existing": the list shows it whole.
    m_op->view()->setMinimumWidth(m_op->fontMetrics().horizontalAdvance(QStringLiteral("Use Existing")) + 24);
    m_final = new QComboBox(page);
    m_final->setObjectName(names ? QString::fromLatin1(names->finalName) : QStringLiteral("ImageCombo") + n);
    m_final->setEditable(true);
    m_final->setInsertPolicy(QComboBox::NoInsert);
    m_fakeDescr = new QLineEdit(page);
    m_fakeDescr->setObjectName(QStringLiteral("txtFakeDescr"));
    m_descr = new QLineEdit(page);
    m_descr->setObjectName(QStringLiteral("txtDescription"));
    for (QWidget *w : {static_cast<QWidget *>(m_op), static_cast<QWidget *>(m_final),
                       static_cast<QWidget *>(m_final->lineEdit()), static_cast<QWidget *>(m_fakeDescr),
                       static_cast<QWidget *>(m_descr)}) {
        w->installEventFilter(this);
        if (w != m_final->lineEdit())
            w->hide();
    }

    // The page's caution, under its grid.
    m_cautionBox = new QWidget(page);
    auto *row = new QHBoxLayout(m_cautionBox);
    row->setContentsMargins(4, 4, 4, 4);
    auto *picture = new QLabel(m_cautionBox);
    const QString caution = names ? QString::fromLatin1(names->caution) : n;
    picture->setObjectName(QStringLiteral("picCaution") + caution);
    picture->setPixmap(cautionPicture());
    row->addWidget(picture, 0, Qt::AlignTop);
    m_caution = new QLabel(m_cautionBox);
    m_caution->setObjectName(QStringLiteral("txtCaution") + caution);
    m_caution->setWordWrap(true);
    row->addWidget(m_caution, 1);
    if (page->layout())
        page->layout()->addWidget(m_cautionBox);
    m_cautionBox->hide();

    connect(m_op, &QComboBox::activated, this, [this](int index) {
        if (!m_editors)
            return;
        m_editors->operationChosen(index);
        m_hooks.gridChanged();
        sync();
        m_op->setFocus();
    });
    connect(m_final, &QComboBox::activated, this, [this](int index) {
        if (!m_editors || index < 0)
            return;
        m_editors->finalNamePicked(m_final->itemText(index));
        m_hooks.gridChanged();
        sync();
    });
    connect(m_final->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_editors)
            m_editors->finalNameTyped(text);
    });
    for (QLineEdit *box : {m_fakeDescr, m_descr})
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (m_editors)
                m_editors->descriptionTyped(text);
        });
    // KeyDown comes first with the shift state; KeyPress, which carries
    // only the character, reads it from there.
    connect(grid, &FlexGrid::KeyDown, this, [this](int &key, int shift) {
        m_shift = (shift & platform::keys::ShiftMask) != 0;
        static_cast<void>(keyDown(key));
    });
    connect(grid, &FlexGrid::KeyPress, this, [this](int &character) { static_cast<void>(keyPress(character, m_shift)); });
    connect(grid, &FlexGrid::Scroll, this, [this] {
        if (!m_editors)
            return;
        m_editors->grid().TopRow = m_grid->TopRow();
        place();
    });
}

void RefEditorWidgets::attach(RefEditors *editors)
{
    m_editors = editors;
    if (editors) {
        const QSignalBlocker block(m_final);
        m_final->clear();
        m_final->addItems(editors->finalNameList());
    }
    m_cautionBox->hide();
    sync();
}

void RefEditorWidgets::sync()
{
    if (!m_editors) {
        for (QWidget *w : {static_cast<QWidget *>(m_op), static_cast<QWidget *>(m_final),
                           static_cast<QWidget *>(m_fakeDescr), static_cast<QWidget *>(m_descr)})
            w->hide();
        return;
    }
    {
        // Code sets the widgets: no signal of theirs may count as the
        // student's choice.
        const QSignalBlocker a(m_op);
        const QSignalBlocker b(m_final);
        const QSignalBlocker c(m_fakeDescr);
        const QSignalBlocker d(m_descr);
        const OperationEditorState &op = m_editors->operation();
        m_op->clear();
        m_op->addItems(op.entries);
        m_op->setCurrentIndex(op.selected);
        if (m_final->currentText() != m_editors->finalName().text) {
            m_final->setEditText(m_editors->finalName().text);
            m_lastLeft = m_editors->finalName().text;
            m_lastRefused = false;
        }
        const DescriptionEditorState &descr = m_editors->description();
        QLineEdit *box = descr.box == DescriptionBox::OverCell ? m_fakeDescr : m_descr;
        QLineEdit *other = box == m_fakeDescr ? m_descr : m_fakeDescr;
        other->hide();
        if (descr.visible && box->text() != descr.text) {
            box->setText(descr.text);
            box->setCursorPosition(int(descr.text.size()));
        }
    }
    const RefCaution &caution = m_editors->caution();
    if (m_editors->config().cautionOnComponentPage) {
        if (m_hooks.componentCaution)
            m_hooks.componentCaution(caution);
    } else {
        m_caution->setText(caution.text);
        m_cautionBox->setVisible(caution.shown);
    }
    place();
}

void RefEditorWidgets::place()
{
    if (!m_editors)
        return;
    const QPoint origin = m_grid->pos();
    const int rowHeight = FlexGrid::toPixels(m_grid->RowHeight(1));
    const auto at = [&](QWidget *w, bool visible, int row, int leftTwips, int topTwips, int widthTwips, int height) {
        const bool inView = visible && m_grid->RowIsVisible(row);
        if (inView) {
            w->setGeometry(origin.x() + FlexGrid::toPixels(leftTwips), origin.y() + FlexGrid::toPixels(topTwips),
                           FlexGrid::toPixels(widthTwips), height);
            w->raise();
        }
        // A row scrolled out of view hides its editor without closing it:
        // the focus it loses on the way is no leaving.
        const bool was = m_placing;
        m_placing = true;
        w->setVisible(inView);
        m_placing = was;
    };
    const OperationEditorState &op = m_editors->operation();
    at(m_op, op.visible, op.row, m_grid->ColPos(2) + 30, m_grid->RowPos(op.row) + 30, m_grid->ColWidth(2) + 15,
       rowHeight);
    const FinalNameEditorState &fn = m_editors->finalName();
    at(m_final, fn.visible, fn.row, m_grid->ColPos(4) + 30, m_grid->RowPos(fn.row) + 30,
       m_grid->ColWidth(4) + m_editors->config().finalNamePad, rowHeight);
    const DescriptionEditorState &d = m_editors->description();
    const int col = m_editors->config().descriptionColumn;
    if (d.box == DescriptionBox::OverCell)
        at(m_fakeDescr, d.visible, d.row, m_grid->ColPos(col), m_grid->RowPos(d.row) + 30, m_grid->ColWidth(col),
           std::max(8, FlexGrid::toPixels(m_grid->RowHeight(d.row)) - 4));
    else
        at(m_descr, d.visible, d.row, m_grid->ColPos(col) + 45,
           m_grid->RowPos(d.row) + m_grid->RowHeight(d.row) + 45, std::max(m_grid->ColWidth(col), 2400), rowHeight + 2);
}

void RefEditorWidgets::focusTo(RefFocus focus)
{
    switch (focus) {
    case RefFocus::Unchanged: return;
    case RefFocus::Grid: m_grid->setFocus(); return;
    case RefFocus::OperationEditor: m_op->setFocus(); return;
    case RefFocus::FinalNameEditor:
        m_final->setFocus();
        m_final->lineEdit()->setCursorPosition(int(m_final->currentText().size()));
        return;
    case RefFocus::DescriptionBox:
        (m_editors->description().box == DescriptionBox::OverCell ? m_fakeDescr : m_descr)->setFocus();
        return;
    case RefFocus::OKButton:
    case RefFocus::Tree:
        if (m_hooks.focus)
            m_hooks.focus(focus);
        return;
    }
}

void RefEditorWidgets::press(int button, int row, int col)
{
    // A click on the grid leaves the final name, whether or not the focus
    // went out of it first.
    static_cast<void>(settle(false));
    if (!m_editors || row < 1 || button != platform::keys::MouseLeft)
        return;
    ImportGrid &g = m_editors->grid();
    g.Row = g.RowSel = row;
    g.Col = g.ColSel = col;
    if (col == 2)
        m_editors->openOperation(row);
    else if (col == 4)
        m_editors->openFinalName(row);
    m_hooks.gridChanged();
    sync();
}

void RefEditorWidgets::release(int button, int row, int col)
{
    if (!m_editors || row < 1)
        return;
    // Only the data type window reopens its editors on the release; the
    // instruction window opens them on the press alone.
    if (m_editors->config().window != ComponentKind::DataType)
        return;
    ImportGrid &g = m_editors->grid();
    m_editors->hideAll();
    g.Row = g.RowSel = row;
    g.Col = g.ColSel = col;
    if (button == platform::keys::MouseLeft) {
        if (col == 4) {
            m_editors->openFinalName(row);
        } else if (col == 2) {
            m_editors->openOperation(row);
        } else if (col == m_editors->config().descriptionColumn) {
            m_editors->openDescription(row, DescriptionBox::BelowCell);
        }
    }
    m_hooks.gridChanged();
    sync();
    if (button == platform::keys::MouseLeft && col == 2)
        focusTo(RefFocus::OperationEditor);
    else if (button == platform::keys::MouseLeft && col == m_editors->config().descriptionColumn)
        focusTo(RefFocus::DescriptionBox);
}

bool RefEditorWidgets::keyDown(int key)
{
    if (!m_editors)
        return false;
    // The grid takes every key: the window's Escape comes from here.
    if (key == platform::keys::Escape && m_hooks.escape) {
        m_hooks.escape();
        if (m_editors)
            m_grid->setFocus();
        return true;
    }
    const RefKeyResult r = m_editors->gridKeyDown(key);
    if (r.showHelp)
        platform::dialogs().showHelp(kImportHelpFile, kReferencesHelpTopic, 0);
    m_hooks.gridChanged();
    sync();
    focusTo(r.focus);
    return r.showHelp || r.focus != RefFocus::Unchanged;
}

bool RefEditorWidgets::keyPress(int &character, bool shift)
{
    if (!m_editors || character == 0)
        return false;
    const RefKeyResult r = m_editors->gridKeyPress(QChar(character), shift);
    if (r.swallowed)
        character = 0;
    if (r.runOK) {
        if (m_hooks.runOK)
            m_hooks.runOK();
        return true;
    }
    m_hooks.gridChanged();
    sync();
    focusTo(r.focus);
    return r.swallowed;
}

bool RefEditorWidgets::hideEditors()
{
    if (!m_editors || !m_editors->anyOpen())
        return false;
    m_editors->hideAll();
    sync();
    return true;
}

bool RefEditorWidgets::settle(bool force)
{
    if (!m_editors || !m_editors->finalName().visible || m_leaving)
        return true;
    if (m_final->currentText() == m_lastLeft && (!m_lastRefused || !force))
        return !m_lastRefused;
    return finalNameLeft();
}

bool RefEditorWidgets::finalNameLeft()
{
    if (!m_editors || !m_editors->finalName().visible || m_leaving)
        return true;
    m_lastLeft = m_final->currentText();
    const FinalNameResult r = m_editors->finalNameLeft(m_final->currentText());
    m_lastRefused = !r.problem.isEmpty();
    if (!r.problem.isEmpty()) {
        m_leaving = true;
        platform::MessageBoxRequest box;
        box.text = r.problem;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = m_final->window();
        static_cast<void>(platform::dialogs().messageBox(box));
        m_leaving = false;
        m_final->setFocus();
        return false;
    }
    if (r.flagsEnabled && m_hooks.flagsEnabled)
        m_hooks.flagsEnabled();
    m_hooks.gridChanged();
    sync();
    return true;
}

void RefEditorWidgets::commitDescription()
{
    if (!m_editors || !m_editors->description().visible)
        return;
    m_editors->descriptionCommitted();
    m_hooks.gridChanged();
    sync();
}

bool RefEditorWidgets::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editors || m_placing)
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == m_op) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            const int code = platform::keys::windowsCode(key->key());
            const QChar character = key->key() == Qt::Key_Backtab ? QChar(platform::keys::Tab)
                                    : text.isEmpty()               ? QChar()
                                                                   : text.front();
            const RefKeyResult r =
                m_editors->operationKey(code, character, key->modifiers().testFlag(Qt::ShiftModifier));
            if (r.swallowed) {
                m_hooks.gridChanged();
                sync();
                focusTo(r.focus);
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            m_editors->operationGotFocus();
        } else if (type == QEvent::FocusOut && !popupFocus(event) && !m_op->view()->isVisible()) {
            const RefFocus f = m_editors->operationLostFocus(!m_hooks.pageVisible || m_hooks.pageVisible());
            sync();
            // The student who clicked elsewhere keeps that focus.
            if (f == RefFocus::Grid && !QApplication::focusWidget())
                m_grid->setFocus();
        }
    } else if (watched == m_final || watched == m_final->lineEdit()) {
        if (type == QEvent::FocusOut && !popupFocus(event) && !m_final->view()->isVisible())
            static_cast<void>(settle(false));
    } else if (watched == m_fakeDescr || watched == m_descr) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commitDescription();
                m_grid->setFocus();
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_editors->descriptionCancelled();
                sync();
                m_grid->setFocus();
                return true;
            }
        } else if (type == QEvent::FocusOut && !popupFocus(event)) {
            commitDescription();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnholt::importwindow
