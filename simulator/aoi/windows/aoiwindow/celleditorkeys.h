#pragma once
// The keys and events of a member grid's cell editor widget, routed the one
// way both instruction windows share (the Definition window's two grids and
// the Edit Tags tab): Escape cancels; Enter, Tab, Shift+Tab and the arrows
// leave the editor with their reason where the widget has no use for them
// (a new line in the description, a caret not yet at the text's end); a
// printable character goes to the list or the text editor; a right click is
// the grid's menu; a focus loss leaves the editor unless a list's own
// drop-down or a box took the focus. What a window does differently is its
// CellKeyTarget: how a list takes a letter or Enter, where a typed data type
// completes from, its grid's menu, its Paste of copied rows.

#include "simulator/aoi/windows/aoiwindow/celleditors.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QEvent;
class QWidget;

namespace varnholt::aoi {

// The window's side of one editor widget, the one an event came to.
class CellKeyTarget {
public:
    virtual ~CellKeyTarget() = default;
    // Whether this widget's editor is the open one.
    [[nodiscard]] virtual bool editorOpen() const = 0;
    // Escape: the editor closes, nothing is written.
    virtual void cancel() = 0;
    // The editor is left for reason, when it is the open one.
    virtual void leave(CommitReason reason) = 0;
    // Enter, Up or Down on an open list; true when taken. By default the
    // list is left as a text editor is.
    [[nodiscard]] virtual bool listKey(QComboBox &box, int key);
    // A printable letter on a list; true when taken.
    [[nodiscard]] virtual bool listLetter(QComboBox &box, QChar letter) = 0;
    // A printable character in a text editor; true when taken (swallowed
    // or completed), false when the widget inserts it.
    [[nodiscard]] virtual bool typed(QWidget &w, QChar c) = 0;
    // Ctrl+V in the name editor: true when the grid took it as its Paste of
    // copied rows.
    [[nodiscard]] virtual bool pasteRows() = 0;
    // A right release on the open editor: the grid's menu for its cell.
    virtual void showGridMenu(QPoint globalPos) = 0;
};

// A key pressed in the editor widget w of kind; true when the editor took
// it, false when the widget handles it itself.
[[nodiscard]] bool routeCellKey(CellKeyTarget &target, EditorKind kind, QWidget &w, int key,
                                Qt::KeyboardModifiers mods, const QString &text);

// An event of the editor widget w of kind (or of a multi-line editor's
// viewport): key presses, right presses and releases, the shortcut override
// of Escape and Tab, focus losses. True when the editor took it.
[[nodiscard]] bool filterCellEvent(CellKeyTarget &target, EditorKind kind, QWidget &w, QEvent *event);

// A character typed into the editor widget w of kind, as both windows
// take it: refused by the controller, or for the data type, completed from
// catalog with what the student has not typed selected. True when taken.
[[nodiscard]] bool typeIntoEditor(CellEditorController &controller, EditorKind kind, QWidget &w, QChar c,
                                  const std::function<QStringList()> &catalog);

// A list's drop-down has the focus, which leaves the list open.
[[nodiscard]] bool listOwnsFocus(QWidget &w);

} // namespace varnholt::aoi
