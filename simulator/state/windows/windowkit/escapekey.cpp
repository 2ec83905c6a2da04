#include "simulator/state/windows/windowkit/escapekey.h"

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace varnholt {

void closeOnEscape(QWidget &window)
{
    platform::setKeyPreview(window, [&window](platform::KeyMessage &key) {
        if (key.kind == platform::KeyMessage::Kind::Down && key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            window.close();
        }
    });
}

void closeOrganizerWindows()
{
    static const QStringList names{"frmContrProps", "frmCTaskProps", "frmETaskProps", "frmPTaskProps", "frmProgPr",
                                   "frmRoutPr",     "frmUDT",        "frmAOID",       "frmNewAOI"};
    // Collected first: a window that closes may take others with it.
    QList<QPointer<QWidget>> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && names.contains(w->objectName()))
            shown.append(w);
    for (const QPointer<QWidget> &w : shown)
        if (w && w->isVisible())
            w->close();
}

} // namespace varnholt
