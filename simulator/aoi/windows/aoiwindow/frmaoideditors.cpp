// The definition grids' cell editor widgets: built over each grid's cells,
// shown and placed as the editor controller asks, and routing every key,
// character, pick and focus change into it.

#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/forms/textbox.h"
#include "simulator/aoi/windows/aoiwindow/celleditorkeys.h"

#include "platform/controls/flexgrid.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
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

DefinitionEditorWidgets::DefinitionEditorWidgets(CellEditorController &controller, const TypeTables &types,
                                                 FlexGrid &parameters, FlexGrid &localTags, QWidget *window,
                                                 Hooks hooks)
    : QObject(window), m_controller(controller), m_types(types), m_pars(parameters), m_locals(localTags),
      m_window(window), m_hooks(std::move(hooks))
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
            // The keys typed into the dropped-down list are the editor's,
            // as they are on the closed list.
            box->view()->installEventFilter(this);
            connect(box, &QComboBox::activated, this, [this, box](int index) {
                if (m_filling == 0 && index >= 0)
                    (void)m_controller.choose(box->itemText(index));
            });
            w = box;
        } else if (spec.multiLine) {
            auto *box = new platform::TextBox(parent);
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

void fillCellEditor(QWidget &w, EditorKind kind, const QRect &place, const QString &text, const QStringList &items,
                    bool typed, const QStringList &catalog, CellEditorController &controller)
{
    if (auto *box = qobject_cast<QComboBox *>(&w)) {
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(int(items.indexOf(text)));
        box->setGeometry(place.x(), place.y(), place.width(), box->sizeHint().height());
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(&w)) {
        edit->setPlainText(text);
        edit->setGeometry(place);
        edit->moveCursor(QTextCursor::End);
    } else if (auto *line = qobject_cast<QLineEdit *>(&w)) {
        line->setText(text);
        line->setGeometry(place);
        // A number typed over a default is not read run on to it.
        if (typed)
            line->setCursorPosition(int(text.size()));
        else
            line->selectAll();
        if (typed && kind == EditorKind::DataType) {
            if (const std::optional<QString> entry = completeDataType(catalog, text)) {
                line->setText(*entry);
                line->setSelection(int(text.size()), int(entry->size() - text.size()));
                controller.setText(*entry);
            }
        }
    }
}

void DefinitionEditorWidgets::showEditor(GridKind grid, EditorKind kind, const QRect &place, const QString &text,
                                         const QStringList &items, bool typed)
{
    QWidget *w = widget(grid, kind);
    if (!w)
        return;
    ++m_filling;
    fillCellEditor(*w, kind, place, text, items, typed,
                   typed && kind == EditorKind::DataType && m_hooks.catalog ? m_hooks.catalog() : QStringList(),
                   m_controller);
    if (auto *line = qobject_cast<QLineEdit *>(w); line && grid == GridKind::Parameters && kind == EditorKind::Default) {
        // A parameter's value opens with the caret after its last
        // character, as it was typed: Backspace takes one character off.
        line->deselect();
        line->setCursorPosition(int(line->text().size()));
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

void DefinitionEditorWidgets::showChoice(GridKind grid, EditorKind kind, const QStringList &items, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(widget(grid, kind));
    if (!box)
        return;
    ++m_filling;
    if (box->count() != items.size() || [&] {
            for (int i = 0; i < box->count(); ++i)
                if (box->itemText(i) != items.at(i))
                    return true;
            return false;
        }()) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(int(items.indexOf(text)));
    --m_filling;
    if (!box->hasFocus())
        box->setFocus(Qt::OtherFocusReason);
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

bool DefinitionEditorWidgets::chooseDataType(GridKind grid, const QString &typeText,
                                             const QRect &cell, DataTypeReceiver &receiver)
{
    SelectDataTypeRequest request;
    request.typeText = typeText;
    request.receiver = &receiver;
    request.owner = m_window;
    request.position = host(grid).viewport()->mapToGlobal(cell.bottomLeft());
    request.selectCurrentType = true;
    return showSelectDataType(m_types, request);
}

void DefinitionEditorWidgets::leave(const Slot &slot, CommitReason reason)
{
    if (!m_controller.editing(slot.grid) || m_controller.kind() != slot.kind)
        return;
    // A press on the grid took the focus from the editor of a begun row
    // that has no name: the press itself is judged (a press on another
    // row is refused there, one on the row's own cells leaves the editor).
    if (reason == CommitReason::FocusLoss && m_controller.waitsForName(slot.grid)
        && QGuiApplication::mouseButtons() != Qt::NoButton) {
        const QWidget *now = QApplication::focusWidget();
        FlexGrid &g = host(slot.grid);
        if (now == &g || now == g.viewport())
            return;
    }
    // A click on another control of the window (a button, a box) is a way
    // out of its own: a local tag's default then leaves the row below current.
    if (reason == CommitReason::FocusLoss) {
        QWidget *now = QApplication::focusWidget();
        const FlexGrid &g = host(slot.grid);
        if (now && now != &g && !g.isAncestorOf(now) && m_window && now->window() == m_window->window()) {
            (void)m_controller.leaveForControl();
            return;
        }
    }
    (void)m_controller.commit(reason);
}

bool DefinitionEditorWidgets::listView(QObject *watched, Slot &slot) const
{
    for (GridKind grid : {GridKind::Parameters, GridKind::LocalTags})
        for (EditorKind kind : {EditorKind::Usage, EditorKind::Style})
            if (auto *box = list(grid, kind); box && watched == box->view()) {
                slot = {grid, kind};
                return true;
            }
    return false;
}

bool DefinitionEditorWidgets::popupKeyIsEditors(const Slot &slot, const QKeyEvent &key) const
{
    if (!m_controller.editing(slot.grid) || m_controller.kind() != slot.kind)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    // The usage list closes on Escape; the style list's Escape only folds
    // its drop-down, as the list itself does.
    case Qt::Key_Escape: return slot.kind == EditorKind::Usage;
    default: break;
    }
    return !key.text().isEmpty() && key.text().at(0).isPrint() && !(key.modifiers() & Qt::ControlModifier);
}

bool DefinitionEditorWidgets::popupEnter(const Slot &slot, QComboBox &box)
{
    if (!m_controller.editing(slot.grid) || m_controller.kind() != slot.kind)
        return false;
    if (m_controller.row() >= host(slot.grid).Rows() - 1)
        return false;
    const QModelIndex highlighted = box.view()->currentIndex();
    if (highlighted.isValid())
        m_controller.setText(box.itemText(highlighted.row()));
    ++m_filling;
    box.hidePopup();
    --m_filling;
    leave(slot, CommitReason::Enter);
    return true;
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

class DefinitionEditorWidgets::KeyTarget : public CellKeyTarget {
public:
    KeyTarget(DefinitionEditorWidgets &editors, const Slot &slot) : m_editors(editors), m_slot(slot) {}
    bool editorOpen() const override
    {
        return m_editors.m_controller.editing(m_slot.grid) && m_editors.m_controller.kind() == m_slot.kind;
    }
    void cancel() override { m_editors.m_controller.cancel(); }
    void leave(CommitReason reason) override { m_editors.leave(m_slot, reason); }
    bool listLetter(QComboBox &box, QChar letter) override { return m_editors.listLetter(m_slot, box, letter); }
    bool typed(QWidget &w, QChar c) override
    {
        return typeIntoEditor(m_editors.m_controller, m_slot.kind, w, c, m_editors.m_hooks.catalog);
    }
    bool pasteRows() override
    {
        return m_editors.m_controller.pasteMembersInsteadOfName(!QGuiApplication::clipboard()->text().isEmpty());
    }
    void showGridMenu(QPoint globalPos) override { m_editors.m_controller.showGridMenu(globalPos); }

private:
    DefinitionEditorWidgets &m_editors;
    Slot m_slot;
};

bool DefinitionEditorWidgets::popupKey(const Slot &slot, QComboBox &box, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // On the new row Enter stores and begins nothing: the list stays.
        (void)popupEnter(slot, box);
        return true;
    }
    KeyTarget target(*this, slot);
    const bool letter = !key.text().isEmpty() && key.text().at(0).isPrint();
    if (!letter) {
        // An arrow, Tab or Escape closes the drop-down and then does on the
        // list what it does on the closed one: nothing moves inside it.
        ++m_filling;
        box.hidePopup();
        --m_filling;
    }
    (void)routeCellKey(target, slot.kind, box, key.key(), key.modifiers(), key.text());
    return true;
}

bool DefinitionEditorWidgets::eventFilter(QObject *watched, QEvent *event)
{
    Slot slot{};
    if (listView(watched, slot)) {
        // The dropped-down list: its keys go where they go on the closed list.
        const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!keyEvent || !popupKeyIsEditors(slot, *static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Asked for the key press instead, so the editor gets it whole.
            event->accept();
            return true;
        }
        return popupKey(slot, *list(slot.grid, slot.kind), *static_cast<QKeyEvent *>(event));
    }
    if (!find(watched, slot))
        return QObject::eventFilter(watched, event);
    KeyTarget target(*this, slot);
    if (filterCellEvent(target, slot.kind, *static_cast<QWidget *>(watched), event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace varnholt::aoi
