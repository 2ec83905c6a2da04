#pragma once
// The tab stops of the data type import window. While the tree, the Find
// button, the description box, a reference grid or a grid's operation
// editor has the focus, no control of the window is a tab stop, so Tab and
// Shift+Tab reach that control's own key handling instead of the focus
// order; the tab stops come back when the focus leaves it. A tab stop is a
// control's Tab focus; every other way of taking the focus stays.

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace varnholt::importwindow {

class TabStops {
public:
    explicit TabStops(QWidget &window) : m_window(window) {}

    // Remembers the tab stop of every control of the window, in the order
    // the window holds them; called once per load.
    void SaveTabStops();
    // Takes the tab stop from every remembered control and empties the
    // selection of those that have one.
    void ClearTabStops();
    // Gives every remembered control back the tab stop it had when saved;
    // a control gone since is skipped.
    void RestoreTabStops();

    [[nodiscard]] std::size_t count() const { return m_saved.size(); }

private:
    QWidget &m_window;
    std::vector<std::pair<QPointer<QWidget>, bool>> m_saved;
};

} // namespace varnholt::importwindow
