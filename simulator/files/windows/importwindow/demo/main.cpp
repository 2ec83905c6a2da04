// Opens the instruction window on an instruction export that meets a
// different copy of itself in the project, and the data type window on a
// data type export that brings an instruction along, each over a project of
// its own. Usage: importconfigdemo [instruction file] [data type file]

#include "platform/dialogs/qtdialogs.h"
#include "platform/gfx/fonts.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/aoireaderimport.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/udtimport.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

using namespace varnholt;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::useQtDialogs();
    static_cast<void>(platform::pinFonts());
    const QStringList args = app.arguments();
    const QString fixtures = QStringLiteral(VARNHOLT_FIXTURES);
    const QString aoiFile = args.value(1, fixtures + QStringLiteral("/l5x/instructionlocal.L5X"));
    const QString udtFile = args.value(2, fixtures + QStringLiteral("/l5x/typewithinstruction.L5X"));

    Simulator aoiProject;
    AOIImportSizes sizes;
    const AOIImportLoad aoi = LoadXMLAOIImport(aoiFile, aoiProject.Types, sizes);
    if (!aoi.ok) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(aoiFile));
        return 1;
    }
    // The project already holds the file's instructions, one of them edited,
    // so the window has a different component to show.
    TypeTables &t = aoiProject.Types;
    t.AOIDefns = t.AOIImpDefns;
    t.AOIPars = t.AOIImpPars;
    t.AOITags = t.AOIImpTags;
    t.AOIRouts = t.AOIImpRouts;
    for (std::size_t i = 1; i < t.AOIPars.size(); ++i)
        if (t.AOIPars[i][parfield::Owner] == aoi.importedName) {
            t.AOIPars[i][parfield::Description] = QStringLiteral("edited in the project");
            break;
        }
    importwindow::ImportConfigWindow aoiWindow(aoiProject, ComponentKind::AddOnInstruction);
    aoiWindow.openImport(aoi.importedName, aoi.path);

    Simulator udtProject;
    AOIImportSizes udtSizes;
    AOIFileImportReader instructions(udtSizes);
    const UDTImportLoad udt = LoadXMLUDTImport(udtFile, udtProject.Types, instructions);
    if (!udt.ok) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(udtFile));
        return 1;
    }
    importwindow::ImportConfigWindow udtWindow(udtProject, ComponentKind::DataType);
    udtWindow.openImport(udt.importedName, udtFile);
    udtWindow.move(aoiWindow.x() + 60, aoiWindow.y() + 60);
    return app.exec();
}
