// The cell editor widgets' keys and events, one routing for both
// instruction windows.

#include "simulator/aoi/windows/aoiwindow/celleditorkeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace varnholt::aoi {

bool CellKeyTarget::listKey(QComboBox &, int key)
{
    leave(key == Qt::Key_Up     ? CommitReason::Up
          : key == Qt::Key_Down ? CommitReason::Down
                                : CommitReason::Enter);
    return true;
}

bool routeCellKey(CellKeyTarget &target, EditorKind kind, QWidget &w, int key, Qt::KeyboardModifiers mods,
                  const QString &text)
{
    const EditorKindSpec &spec = editorSpec(kind);
    auto *line = qobject_cast<QLineEdit *>(&w);
    auto *box = qobject_cast<QComboBox *>(&w);
    switch (key) {
    case Qt::Key_Escape: target.cancel(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (spec.multiLine && !(mods & Qt::ControlModifier))
            return false; // a new line
        if (box)
            return target.listKey(*box, key);
        target.leave(CommitReason::Enter);
        return true;
    case Qt::Key_Tab:
        if (!spec.multiLine)
            target.leave((mods & Qt::ShiftModifier) ? CommitReason::ShiftTab : CommitReason::Tab);
        return true;
    case Qt::Key_Backtab:
        if (!spec.multiLine)
            target.leave(CommitReason::ShiftTab);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (spec.multiLine)
            return false;
        if (box)
            return target.listKey(*box, key);
        target.leave(key == Qt::Key_Up ? CommitReason::Up : CommitReason::Down);
        return true;
    case Qt::Key_Left:
        // The name editor keeps Left for its caret; the others leave at the
        // text's start.
        if (box || (line && kind != EditorKind::Name && line->cursorPosition() == 0 && !line->hasSelectedText())) {
            target.leave(CommitReason::Left);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (box || (line && line->cursorPosition() == line->text().size() && !line->hasSelectedText())) {
            target.leave(CommitReason::Right);
            return true;
        }
        return false;
    default: break;
    }
    if (text.isEmpty() || !text.at(0).isPrint() || (mods & Qt::ControlModifier))
        return false;
    if (box)
        return target.listLetter(*box, text.at(0));
    return target.typed(w, text.at(0));
}

bool filterCellEvent(CellKeyTarget &target, EditorKind kind, QWidget &w, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Rows copied and the new row's name editor still empty: Ctrl+V
        // means the rows, as on the grid.
        if (kind == EditorKind::Name && ke->matches(QKeySequence::Paste) && target.pasteRows())
            return true;
        return routeCellKey(target, kind, w, ke->key(), ke->modifiers(), ke->text());
    }
    case QEvent::MouseButtonPress:
        // A right press is the menu's: it must not fall through to the grid.
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton && target.editorOpen()) {
            target.showGridMenu(me->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::ShortcutOverride: {
        // Tab and Escape belong to the editor while it is open.
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab)
            event->accept();
        return false;
    }
    case QEvent::FocusOut: {
        // A box or a list's pop-up taking the focus is no way out.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w.isVisible()
            && !listOwnsFocus(w))
            target.leave(CommitReason::FocusLoss);
        return false;
    }
    default: return false;
    }
}

bool typeIntoEditor(CellEditorController &controller, EditorKind kind, QWidget &w, QChar c,
                    const std::function<QStringList()> &catalog)
{
    if (!controller.acceptChar(c))
        return true; // swallowed
    auto *line = qobject_cast<QLineEdit *>(&w);
    if (kind != EditorKind::DataType || !line || !catalog)
        return false;
    const int typedLength = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QString prefix = line->text().left(typedLength) + c;
    const std::optional<QString> entry = completeDataType(catalog(), prefix);
    if (!entry)
        return false;
    // The catalogue's spelling, with what the student has not typed
    // selected so the next character replaces it.
    line->setText(*entry);
    line->setSelection(int(prefix.size()), int(entry->size() - prefix.size()));
    controller.setText(*entry);
    return true;
}

bool listOwnsFocus(QWidget &w)
{
    QWidget *now = QApplication::focusWidget();
    auto *box = qobject_cast<QComboBox *>(&w);
    return now && box && (now == box->view() || now->window() == box->view()->window());
}

} // namespace varnholt::aoi
