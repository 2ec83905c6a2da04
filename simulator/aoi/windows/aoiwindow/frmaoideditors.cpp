// The definition grids' cell editor widgets: built over each grid's cells,
// shown and placed as the editor controller asks, and routing every key,
// character, pick and focus change into it.

#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/flexgrid.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace varnholt::aoi {

using platform::FlexGrid;

namespace {

int slotOf(GridKind grid) { return grid == GridKind::Parameters ? 0 : 1; }

// The controls' names, which the handlers of the two grids carry.
const char *const kNames[2][6] = {
    {"txtGetNamePar", "cmbUsage", "txtDataTypePar", "txtDefaultPar", "cmbStylePar", "txtDescriptionPar"},
    {"txtGetNameLT", nullptr, "txtDataTypeLT", "txtDefaultLT", "cmbStyleLT", "txtDescriptionLT"},
};

} // namespace

DefinitionEditorWidgets::DefinitionEditorWidgets(CellEditorController &controller, FlexGrid &parameters,
                                                 FlexGrid &localTags, QWidget *window, Hooks hooks)
    : QObject(window), m_controller(controller), m_pars(parameters), m_locals(localTags), m_window(window),
      m_hooks(std::move(hooks))
{
    build(GridKind::Parameters, parameters, "Par");
    build(GridKind::LocalTags, localTags, "LT");
}

void DefinitionEditorWidgets::build(GridKind grid, FlexGrid &hostGrid, const char *)
{
    QWidget *parent = hostGrid.viewport();
    auto &row = m_widgets[std::size_t(slotOf(grid))];
    for (int k = 0; k < 6; ++k) {
        const char *name = kNames[slotOf(grid)][k];
        if (!name)
            continue;
        const EditorKind kind = EditorKind(k);
        const EditorKindSpec &spec = editorSpec(kind);
        QWidget *w = nullptr;
        if (spec.list) {
            auto *box = new QComboBox(parent);
            box->setEditable(false);
            connect(box, &QComboBox::activated, this, [this, box](int index) {
                if (m_filling == 0 && index >= 0)
                    (void)m_controller.choose(box->itemText(index));
            });
            w = box;
        } else if (spec.multiLine) {
            auto *box = new QPlainTextEdit(parent);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setTabChangesFocus(false);
            box->viewport()->installEventFilter(this); // its presses and releases
            box->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
            connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
                if (m_filling == 0 && m_controller.isOpen())
                    m_controller.setText(box->toPlainText());
            });
            w = box;
        } else {
            auto *box = new QLineEdit(parent);
            box->setFrame(false);
            connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
                if (m_filling == 0 && m_controller.isOpen())
                    m_controller.setText(text);
            });
            w = box;
        }
        w->setObjectName(QLatin1String(name));
        // A right click shows the grid's menu for the cell, not the box's own.
        w->setContextMenuPolicy(Qt::NoContextMenu);
        w->hide();
        w->installEventFilter(this);
        row[std::size_t(k)] = w;
    }
}

FlexGrid &DefinitionEditorWidgets::host(GridKind grid) const
{
    return grid == GridKind::Parameters ? m_pars : m_locals;
}

QWidget *DefinitionEditorWidgets::widget(GridKind grid, EditorKind kind) const
{
    return m_widgets[std::size_t(slotOf(grid))][std::size_t(kind)];
}

QLineEdit *DefinitionEditorWidgets::lineEdit(GridKind grid, EditorKind kind) const
{
    return qobject_cast<QLineEdit *>(widget(grid, kind));
}

QComboBox *DefinitionEditorWidgets::list(GridKind grid, EditorKind kind) const
{
    return qobject_cast<QComboBox *>(widget(grid, kind));
}

QPlainTextEdit *DefinitionEditorWidgets::description(GridKind grid) const
{
    return qobject_cast<QPlainTextEdit *>(widget(grid, EditorKind::Description));
}

bool DefinitionEditorWidgets::find(QObject *watched, Slot &slot) const
{
    for (GridKind grid : {GridKind::Parameters, GridKind::LocalTags})
        for (int k = 0; k < 6; ++k)
            if (QWidget *w = widget(grid, EditorKind(k));
                watched && w
                && (w == watched || (qobject_cast<QPlainTextEdit *>(w)
                                     && static_cast<QPlainTextEdit *>(w)->viewport() == watched))) {
                slot = {grid, EditorKind(k)};
                return true;
            }
    return false;
}

void DefinitionEditorWidgets::showEditor(GridKind grid, EditorKind kind, const QRect &place, const QString &text,
                                         const QStringList &items, bool typed)
{
    QWidget *w = widget(grid, kind);
    if (!w)
        return;
    ++m_filling;
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(int(items.indexOf(text)));
        box->setGeometry(place.x(), place.y(), place.width(), box->sizeHint().height());
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
        edit->setPlainText(text);
        edit->setGeometry(place);
        edit->moveCursor(QTextCursor::End);
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
        line->setGeometry(place);
        // A name or type is replaced by what is typed next; a default or a
        // typed first character is carried on.
        if (typed || kind == EditorKind::Default)
            line->setCursorPosition(int(text.size()));
        else
            line->selectAll();
        if (typed && kind == EditorKind::DataType && m_hooks.catalog) {
            if (const std::optional<QString> entry = completeDataType(m_hooks.catalog(), text)) {
                line->setText(*entry);
                line->setSelection(int(text.size()), int(entry->size() - text.size()));
                m_controller.setText(*entry);
            }
        }
    }
    --m_filling;
    w->setEnabled(true);
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
    if (auto *box = qobject_cast<QComboBox *>(w); box && box->isVisible() && !box->view()->isVisible())
        box->showPopup();
}

void DefinitionEditorWidgets::placeEditor(GridKind grid, EditorKind kind, const QRect &place)
{
    if (QWidget *w = widget(grid, kind)) {
        const int height = qobject_cast<QComboBox *>(w) ? w->height() : place.height();
        w->setGeometry(place.x(), place.y(), place.width(), height);
    }
}

void DefinitionEditorWidgets::hideEditor(GridKind grid, EditorKind kind)
{
    QWidget *w = widget(grid, kind);
    if (!w)
        return;
    if (auto *box = qobject_cast<QComboBox *>(w))
        box->hidePopup();
    w->hide();
}

void DefinitionEditorWidgets::focusGrid(GridKind grid)
{
    FlexGrid &g = host(grid);
    if (g.isVisible())
        g.setFocus(Qt::OtherFocusReason);
}

void DefinitionEditorWidgets::editMenuState(const QString &context)
{
    if (m_hooks.editMenuState)
        m_hooks.editMenuState(context);
}

void DefinitionEditorWidgets::markChanged(bool par)
{
    if (m_hooks.markChanged)
        m_hooks.markChanged(par);
}

void DefinitionEditorWidgets::sizeUnknown()
{
    if (m_hooks.sizeUnknown)
        m_hooks.sizeUnknown();
}

bool DefinitionEditorWidgets::chooseDataType(GridKind grid, const QString &typeText, TypeUsage usage,
                                             const QRect &cell, DataTypeReceiver &receiver)
{
    SelectDataTypeRequest request;
    request.typeText = typeText;
    request.usage = usage;
    request.receiver = &receiver;
    request.owner = m_window;
    request.position = host(grid).viewport()->mapToGlobal(cell.bottomLeft());
    request.selectCurrentType = true;
    return showSelectDataType(request);
}

void DefinitionEditorWidgets::leave(const Slot &slot, CommitReason reason)
{
    if (m_controller.editing(slot.grid) && m_controller.kind() == slot.kind)
        (void)m_controller.commit(reason);
}

bool DefinitionEditorWidgets::listLetter(const Slot &slot, QComboBox &box, QChar letter)
{
    // A letter picks the item it begins; I turns an Input parameter InOut.
    const QChar upper = letter.toUpper();
    QString item;
    if (slot.kind == EditorKind::Usage && upper == u'I')
        item = box.currentText() == usageItems().at(0) ? usageItems().at(2) : usageItems().at(0);
    else
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i).startsWith(upper))
                item = box.itemText(i);
    if (item.isEmpty() || box.findText(item) < 0)
        return true;
    box.setCurrentIndex(box.findText(item));
    (void)m_controller.choose(item);
    return true;
}

bool DefinitionEditorWidgets::typed(const Slot &slot, QWidget &w, QChar c)
{
    if (!m_controller.acceptChar(c))
        return true; // swallowed
    auto *line = qobject_cast<QLineEdit *>(&w);
    if (slot.kind != EditorKind::DataType || !line || !m_hooks.catalog)
        return false;
    const int typedLength = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QString prefix = line->text().left(typedLength) + c;
    const std::optional<QString> entry = completeDataType(m_hooks.catalog(), prefix);
    if (!entry)
        return false;
    // The catalogue's spelling, with what the student has not typed
    // selected so the next character replaces it.
    line->setText(*entry);
    line->setSelection(int(prefix.size()), int(entry->size() - prefix.size()));
    m_controller.setText(*entry);
    return true;
}

bool DefinitionEditorWidgets::key(const Slot &slot, QWidget &w, int key, Qt::KeyboardModifiers mods,
                                  const QString &text)
{
    const EditorKindSpec &spec = editorSpec(slot.kind);
    auto *line = qobject_cast<QLineEdit *>(&w);
    auto *box = qobject_cast<QComboBox *>(&w);
    switch (key) {
    case Qt::Key_Escape: m_controller.cancel(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (spec.multiLine && !(mods & Qt::ControlModifier))
            return false; // a new line
        leave(slot, CommitReason::Enter);
        return true;
    case Qt::Key_Tab:
        if (!spec.multiLine)
            leave(slot, (mods & Qt::ShiftModifier) ? CommitReason::ShiftTab : CommitReason::Tab);
        return true;
    case Qt::Key_Backtab:
        if (!spec.multiLine)
            leave(slot, CommitReason::ShiftTab);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (spec.multiLine)
            return false;
        leave(slot, key == Qt::Key_Up ? CommitReason::Up : CommitReason::Down);
        return true;
    case Qt::Key_Left:
        if (box || (line && slot.kind != EditorKind::Name && line->cursorPosition() == 0 && !line->hasSelectedText())) {
            leave(slot, CommitReason::Left);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (box || (line && line->cursorPosition() == line->text().size() && !line->hasSelectedText())) {
            leave(slot, CommitReason::Right);
            return true;
        }
        return false;
    default: break;
    }
    if (text.isEmpty() || !text.at(0).isPrint() || (mods & Qt::ControlModifier))
        return false;
    if (box)
        return listLetter(slot, *box, text.at(0));
    return typed(slot, w, text.at(0));
}

bool DefinitionEditorWidgets::ownsFocus(QWidget &w) const
{
    // A list's drop-down takes the focus from it without leaving it.
    QWidget *now = QApplication::focusWidget();
    auto *box = qobject_cast<QComboBox *>(&w);
    return now && box && (now == box->view() || now->window() == box->view()->window());
}

bool DefinitionEditorWidgets::eventFilter(QObject *watched, QEvent *event)
{
    Slot slot{};
    if (!find(watched, slot))
        return QObject::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Rows copied and the new row's name editor still empty: Ctrl+V
        // means the rows, as on the grid.
        if (slot.kind == EditorKind::Name && ke->matches(QKeySequence::Paste) &&
            m_controller.pasteMembersInsteadOfName(!QGuiApplication::clipboard()->text().isEmpty()))
            return true;
        if (key(slot, *w, ke->key(), ke->modifiers(), ke->text()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        // A right press is the menu's: it must not fall through to the grid.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton && m_controller.editing(slot.grid) && m_controller.kind() == slot.kind) {
            m_controller.showGridMenu(me->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        // Tab and Escape belong to the editor while it is open.
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab)
            event->accept();
        break;
    }
    case QEvent::FocusOut: {
        // A box or a list's pop-up taking the focus is no way out.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w->isVisible()
            && !ownsFocus(*w))
            leave(slot, CommitReason::FocusLoss);
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnholt::aoi
