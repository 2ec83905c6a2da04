#pragma once
// The analysis graph windows as the rest of the simulator reaches them, by
// the names the world data buttons and the File > Print items carry
// ("frmAir" ... "frmWind"). The windows live in the main window's form
// registry, so closing a project unloads them with every other window.

#include "platform/print/printform.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {
class FormRegistry;
}

namespace varnholt {

class GraphWindow;
class Simulator;

class GraphWindows {
public:
    GraphWindows(Simulator &sim, platform::FormRegistry &forms, QWidget *owner);

    // The pointer of the main window and the organizer pane while a window
    // loads: the hourglass (true) or the default one (false); each window
    // loaded from here on is given it.
    std::function<void(bool hourglass)> ownerPointer;

    static bool isGraphWindow(const QString &name);

    // Shows the window modeless, owned by the main window; a window loaded
    // before comes to the front without a new read. The caller has checked
    // that the log exists. Nothing for another name.
    void show(const QString &name);
    // File > Print's graph item and the toolbar's Print: the window's image
    // on one page, or the PDF file offered when there is no printer. A
    // window that is not loaded is loaded hidden first and stays hidden: the
    // print shows nothing. Failures have been shown to the student.
    platform::PrintOutcome print(const QString &name);
    // The graph window the toolbar's Print means: the active window when it
    // is a graph window, else the first shown one in the order frmAir,
    // frmAirPD, frmBatch, frmBatch2, frmDual, frmSilo, frmValvG, frmWind;
    // empty when none is shown.
    QString frontGraphWindow() const;

    // The loaded window of that name, or null; never loads one.
    GraphWindow *find(const QString &name) const;
    // The window of that name, loaded (hidden) when it is not; null for another name.
    GraphWindow *load(const QString &name);

private:
    Simulator &m_sim;
    platform::FormRegistry &m_forms;
    QWidget *m_owner;
};

} // namespace varnholt
