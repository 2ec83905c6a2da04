/*
 * Adapts the project reader and writer to the lifecycle's interface, with m_checked linking the
 * check to the full read.
 */
#include "simulator/files/lifecycle/projectfilesxml.h"

#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"

namespace varnholt {

bool ProjectFilesXml::ReadProjectXML(Simulator &sim, const QString &path)
{
    return varnholt::ReadProjectXML(sim, path, m_services.context().components, &m_checked);
}

FileResult ProjectFilesXml::ReadProjectSections(Simulator &, const QString &path)
{
    // The simulator argument is ignored: the read works through m_services, built on the
    // constructor's simulator.
    const ReadStatus status = varnholt::ReadProjectSections(m_services.context(), path, &m_checked);
    return {status.ok, status.error};
}

FileResult ProjectFilesXml::WriteProjectXML(Simulator &sim, const QString &path)
{
    const WriteStatus status = varnholt::WriteProjectXML(sim, path, &m_release);
    // This method shows no message itself; SaveProjectAs puts the error in its box.
    return {status.ok, status.error};
}

} // namespace varnholt
