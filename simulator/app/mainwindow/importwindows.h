#pragma once
// The organizer's Import Add-On Instruction and Import Data Type end in the
// Import Configuration windows: one window per kind, made on first use,
// owned by the main window; OK refills the organizer through the main
// window's tree procedures.

#include "simulator/aoi/aoireaderimport.h"
#include "simulator/files/import/applyimport.h"
#include "simulator/files/import/detailsopener.h"
#include "simulator/tags/typetables/udtimport.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace varnholt {

class Simulator;
namespace importwindow {
class ImportConfigWindow;
}

class ImportWindows : public AOIImportWindow, public UDTImportWindow, public ImportViews {
public:
    ImportWindows(Simulator &sim, QWidget *mainWindow, std::function<void()> fillTree);
    ~ImportWindows() override;

    void setLoadTree(std::function<void()> loadTree) { m_loadTree = std::move(loadTree); }
    // The palette's pictures of the instructions, where an import adds the
    // picture of each instruction that has none.
    using HasPicture = std::function<bool(const QString &name)>;
    using AddPicture = std::function<void(const QString &name, const AOIButtonLines &lines)>;
    void setAOIPictures(HasPicture has, AddPicture add)
    {
        m_hasPicture = std::move(has);
        m_addPicture = std::move(add);
    }

    void show(const AOIImportLoad &load) override;
    void show(const QString &importedName, const QString &fileName, const QString &owner) override;

    // After an import read, successful or not: a window still open on the
    // import tables as they were before closes, since they are gone.
    void importRead();

    // The main window unloads the secondary windows before a project is
    // opened, made or closed: the window of that kind closes, with its find
    // dialog and any collision or properties window open over it.
    void unload(ComponentKind kind);
    // The import window a name of the main window's unload list means
    // ("frmImpor", "frmImpUDT"); nullopt for any other name.
    [[nodiscard]] static std::optional<ComponentKind> kindNamed(const QString &name);

    // The window of a kind; null until an import opened it.
    [[nodiscard]] importwindow::ImportConfigWindow *window(ComponentKind kind) const;

    // Where the collision and properties windows plug in; both import
    // windows open their details through it.
    [[nodiscard]] DetailsOpener &detailsOpener() { return m_details; }

    // Without the palette's pictures set, there is no picture to add.
    [[nodiscard]] bool hasAOIPicture(const QString &name) const override
    {
        return !m_hasPicture || m_hasPicture(name);
    }
    void addAOIPicture(const QString &name, const AOIButtonLines &lines) override
    {
        if (m_addPicture)
            m_addPicture(name, lines);
    }
    void LoadTreeView() override;
    void FillTreeView() override;

private:
    importwindow::ImportConfigWindow &make(ComponentKind kind);
    void closeOpenWindows();

    Simulator &m_sim;
    QWidget *m_mainWindow;
    std::function<void()> m_fillTree;
    std::function<void()> m_loadTree;
    HasPicture m_hasPicture;
    AddPicture m_addPicture;
    DetailsOpener m_details;
    std::unique_ptr<importwindow::ImportConfigWindow> m_aoi;
    std::unique_ptr<importwindow::ImportConfigWindow> m_udt;
};

} // namespace varnholt
