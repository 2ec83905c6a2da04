#pragma once
// The project files the open and save commands work with: .V5X and .L5X
// projects read by the project reader (with the state's tag tables, the
// alias set-up, the component readers and the load steps) and written by
// the project writer.

#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/tagtablesstore.h"

namespace varnholt {

class ProjectFilesXml : public ProjectFiles {
public:
    explicit ProjectFilesXml(Simulator &sim) : m_services(sim) {}

    bool ReadProjectXML(Simulator &sim, const QString &path) override;
    FileResult ReadProjectSections(Simulator &sim, const QString &path) override;
    FileResult WriteProjectXML(Simulator &sim, const QString &path) override;

private:
    ProjectReadServices m_services;
    // The document of the file the open just checked, for its full read.
    CheckedProjectFile m_checked;
    // Frees what each save read back while the student goes on; joined
    // before the next save and when the program ends.
    ReadBackRelease m_release;
};

} // namespace varnholt
