#include "simulator/mainwindow/frmvarnholt.h"

#include "simulator/state/simulator.h"

namespace varnholt {

frmVarnholt::frmVarnholt(Simulator &sim, QWidget *parent) : QMainWindow(parent), m_sim(sim)
{
    setObjectName(QStringLiteral("frmVarnholt"));
    resize(1024, 720);
    updateCaption();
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
