#pragma once
// The simulator's main window. It draws and routes input; the start-up
// sequence and the project lifecycle live in logic it calls.

#include "simulator/ladder/laddermodel.h"

#include <QMainWindow>

namespace platform {
class StatusBar;
}

namespace varnholt {

class Simulator;
class LadderView;

class frmVarnholt : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVarnholt(Simulator &sim, QWidget *parent = nullptr);

    // "  Varnholt" without a project, "  Varnholt  -  <name> in <file>" with one.
    static QString captionFor(const QString &projectName, const QString &projFileName);
    void updateCaption();

    // The ladder view in the work area and the status bar under it.
    LadderView &ladderView() { return *m_ladderView; }
    platform::StatusBar &statusBar() { return *m_statusBar; }

private:
    Simulator &m_sim;
    // The ladder model as the value engine reaches it (Simulator::Ladder)
    // while the window lives.
    LadderModel m_ladder{m_sim};
    LadderView *m_ladderView = nullptr;
    platform::StatusBar *m_statusBar = nullptr;
};

} // namespace varnholt
