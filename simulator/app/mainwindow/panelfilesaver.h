#pragma once
// The File commands' panel file, written by the I/O panel's project side:
// after Save and Save As the panel's state goes beside the project, and a
// failure reaches the student through the commands' box.

#include "simulator/process/iopanel/panelproject.h"
#include "simulator/app/mainwindow/filecommands.h"

namespace varnholt {

class PanelFileSaver : public PanelFile {
public:
    explicit PanelFileSaver(PanelProject &project) : m_project(project) {}

    // The path is the project's own; a project name that is no plain stem
    // writes nothing (PanelProject::SaveIO).
    FileResult SaveIO(const QString &path) override
    {
        if (!m_project.panelFilePath())
            return {};
        const PanelFileStatus status = m_project.SaveIO(path);
        if (status)
            return {};
        return FileResult::failure(QStringLiteral("The I/O panel settings could not be saved:\r\n") + status.error);
    }

private:
    PanelProject &m_project;
};

} // namespace varnholt
