/*
 * Hands each finished component import to one of two configuration windows, one for Add-On
 * Instructions and one for data types, built on demand and then reused. Both show overloads store
 * the file's owner in the project header, close any window that still holds an import, and only
 * then open the new one. The windows get this object as their views, through which the tree is
 * refilled, and share one details opener.
 */
#include "simulator/app/mainwindow/importwindows.h"

#include "simulator/files/windows/importwindow/collisiondialog.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/windows/importwindow/propviews.h"
#include "simulator/state/simulator.h"

namespace varnholt {

ImportWindows::ImportWindows(Simulator &sim, QWidget *mainWindow, std::function<void()> fillTree)
    : m_sim(sim), m_mainWindow(mainWindow), m_fillTree(std::move(fillTree))
{
    // The lambda reads EnableScrollMouse at each call, so a later change of the setting is seen.
    importwindow::plugInPropertyViews(m_details, sim.Types, [this] { return m_sim.EnableScrollMouse; });
    importwindow::plugInCollisionWindows(m_details, m_sim);
}

// Defaulted here because the header only forward-declares ImportConfigWindow, and unique_ptr needs
// the complete type to delete it.
ImportWindows::~ImportWindows() = default;

importwindow::ImportConfigWindow &ImportWindows::make(ComponentKind kind)
{
    // Every kind other than AddOnInstruction falls into the data type slot, here and in window().
    std::unique_ptr<importwindow::ImportConfigWindow> &slot = kind == ComponentKind::AddOnInstruction ? m_aoi : m_udt;
    if (!slot) {
        slot = std::make_unique<importwindow::ImportConfigWindow>(m_sim, kind, m_mainWindow);
        slot->setViews(this);
        slot->setDetailsOpener(&m_details);
    }
    return *slot;
}

void ImportWindows::closeOpenWindows()
{
    // Every import refills the import tables, so a window still open on the
    // earlier file would show one file and merge another: it closes first.
    for (importwindow::ImportConfigWindow *w : {m_aoi.get(), m_udt.get()})
        if (w && w->model())
            w->cmdCancel_Click();
}

void ImportWindows::importRead()
{
    for (importwindow::ImportConfigWindow *w : {m_aoi.get(), m_udt.get()})
        if (w)
            static_cast<void>(w->closeIfImportChanged());
}

void ImportWindows::show(const AOIImportLoad &load)
{
    // The owner of the component file read last is the one the tag export
    // names, as after opening a project file.
    m_sim.ProjectHeader.Owner = load.owner;
    closeOpenWindows();
    make(ComponentKind::AddOnInstruction).openImport(load.importedName, load.path);
}

void ImportWindows::show(const QString &importedName, const QString &fileName, const QString &owner)
{
    m_sim.ProjectHeader.Owner = owner;
    closeOpenWindows();
    make(ComponentKind::DataType).openImport(importedName, fileName);
}

void ImportWindows::unload(ComponentKind kind)
{
    // A visible window is cancelled even without a model, whereas closeOpenWindows goes by the
    // model alone.
    importwindow::ImportConfigWindow *w = window(kind);
    if (w && (w->model() || w->isVisible()))
        w->cmdCancel_Click();
}

std::optional<ComponentKind> ImportWindows::kindNamed(const QString &name)
{
    if (name == u"frmImpor")
        return ComponentKind::AddOnInstruction;
    if (name == u"frmImpUDT")
        return ComponentKind::DataType;
    return std::nullopt;
}

importwindow::ImportConfigWindow *ImportWindows::window(ComponentKind kind) const
{
    return kind == ComponentKind::AddOnInstruction ? m_aoi.get() : m_udt.get();
}

void ImportWindows::LoadTreeView()
{
    if (m_loadTree)
        m_loadTree();
}

void ImportWindows::FillTreeView()
{
    if (m_fillTree)
        m_fillTree();
}

} // namespace varnholt
