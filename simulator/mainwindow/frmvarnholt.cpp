#include "simulator/mainwindow/frmvarnholt.h"

#include "platform/controls/statusbar.h"
#include "simulator/ladderview/ladderview.h"
#include "simulator/state/simulator.h"

#include <QVBoxLayout>

namespace varnholt {

frmVarnholt::frmVarnholt(Simulator &sim, QWidget *parent) : QMainWindow(parent), m_sim(sim)
{
    setObjectName(QStringLiteral("frmVarnholt"));
    resize(1024, 720);
    // The work area: the ladder view over the program's status bar.
    auto *work = new QWidget(this);
    auto *layout = new QVBoxLayout(work);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_ladderView = new LadderView(sim, work);
    m_statusBar = new platform::StatusBar(work);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(m_ladderView, 1);
    layout->addWidget(m_statusBar);
    setCentralWidget(work);
    m_ladderView->setStatusBar(m_statusBar);
    ClearTabStops(*this);
    updateCaption();
    m_sim.Routines.Views = this;
}

frmVarnholt::~frmVarnholt()
{
    if (m_sim.Routines.Views == this)
        m_sim.Routines.Views = nullptr;
}

void frmVarnholt::SplitInstr(int prog, int rout, int rung, int elem)
{
    m_ladderView->SplitInstr(prog, rout, rung, elem);
}

void frmVarnholt::DrawLadder()
{
    m_ladderView->DrawLadder();
}

QString frmVarnholt::captionFor(const QString &projectName, const QString &projFileName)
{
    if (projectName.isEmpty())
        return QStringLiteral("  Varnholt");
    return QStringLiteral("  Varnholt  -  %1 in %2").arg(projectName, projFileName);
}

void frmVarnholt::updateCaption()
{
    setWindowTitle(m_sim.ProjectLoaded ? captionFor(m_sim.ProjectName, m_sim.ProjFileName)
                                       : captionFor(QString(), QString()));
}

} // namespace varnholt
