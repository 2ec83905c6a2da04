#include "simulator/files/windows/importwindow/tabstops.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace varnholt::importwindow {

namespace {

void setTabStop(QWidget &control, bool on)
{
    const int policy = control.focusPolicy();
    control.setFocusPolicy(Qt::FocusPolicy(on ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

} // namespace

void TabStops::SaveTabStops()
{
    m_saved.clear();
    // A control with a focus proxy (a view's viewport, a combo's line
    // edit) takes its tab stop from the proxy, and setting its own would
    // set the proxy's: it is left to the proxy.
    for (QWidget *control : m_window.findChildren<QWidget *>())
        if (!control->focusProxy())
            m_saved.emplace_back(control, (control->focusPolicy() & Qt::TabFocus) != 0);
}

void TabStops::ClearTabStops()
{
    for (const auto &[control, saved] : m_saved) {
        if (!control)
            continue;
        setTabStop(*control, false);
        if (auto *line = qobject_cast<QLineEdit *>(control.data()))
            line->deselect();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(control.data())) {
            QTextCursor cursor = text->textCursor();
            cursor.clearSelection();
            text->setTextCursor(cursor);
        }
    }
}

void TabStops::RestoreTabStops()
{
    for (const auto &[control, saved] : m_saved)
        if (control)
            setTabStop(*control, saved);
}

} // namespace varnholt::importwindow
