#pragma once
// The simulator's main window. It draws and routes input; the start-up
// sequence and the project lifecycle live in logic it calls.

#include "simulator/ladder/laddermodel.h"
#include "simulator/ladder/ladderviews.h"

#include <QMainWindow>

namespace platform {
class StatusBar;
}

namespace varnholt {

class Simulator;
class LadderView;

// The window's side of the ladder model (Simulator::Routines.Views while it
// lives): splits and redraws go to the ladder view.
class frmVarnholt : public QMainWindow, public LadderViews {
    Q_OBJECT
public:
    explicit frmVarnholt(Simulator &sim, QWidget *parent = nullptr);
    ~frmVarnholt() override;

    void SplitInstr(int prog, int rout, int rung, int elem) override;
    void DrawLadder() override;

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
