/*
 * Reads the project's texts for a properties dialog and stores an edited description back. Both
 * directions pass through the same line break conversion, so a description compares equal to its
 * own shown text.
 */
#include "simulator/app/mainwindow/controllerprops.h"

#include "simulator/state/simulator.h"

namespace varnholt {

ControllerPropsTexts controllerPropsTexts(const Simulator &sim)
{
    ControllerPropsTexts t;
    t.name = sim.ProjectName;
    t.description = descriptionWithLineFeeds(sim.ProjectHeader.Description);
    t.fileName = sim.ProjFileName;
    t.filePath = sim.ProjFilePath;
    t.created = sim.ProjectHeader.ProjectCreationDate;
    t.edited = sim.ProjectHeader.LastModifiedDate;
    return t;
}

QString descriptionWithLineFeeds(const QString &text)
{
    QString out = text;
    // Pairs go first; the other way round one CR LF would end up as two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

bool storeControllerDescription(Simulator &sim, const QString &boxText)
{
    const QString stored = descriptionWithLineFeeds(boxText);
    // Only a real edit counts: the line breaks of the file read are no change.
    if (stored == descriptionWithLineFeeds(sim.ProjectHeader.Description))
        return false;
    sim.ProjectHeader.Description = stored;
    sim.FileChgd = true;
    return true;
}

// Both edges count: x 520 and 549 hit, 549.5 misses.
bool closesDialogAt(QPointF point)
{
    return point.x() >= 520 && point.x() <= 549 && point.y() >= 4 && point.y() <= 20;
}

} // namespace varnholt
