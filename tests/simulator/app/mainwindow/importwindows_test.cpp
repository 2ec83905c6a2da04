// The organizer's import windows: one per kind, over the main window, and a
// new import never leaves a window open on the tables of the file before.

#include "simulator/app/mainwindow/importwindows.h"

#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/state/simulator.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

void importAOI(TypeTables &t, const QString &name)
{
    t.UDTImpData.clear();
    t.AOIImpDefns.clear();
    AOIDefnRow d{};
    d[defnfield::Name] = name;
    t.AOIImpDefns.appendRows({d});
}

void importUDT(TypeTables &t, const QString &name)
{
    t.UDTImpData.clear();
    t.AOIImpDefns.clear();
    UDTRow r{};
    r[udtfield::Name] = name;
    t.UDTImpData.appendRows({r});
}

TEST(ImportWindows, ANewImportReplacesTheWindowOfTheFileBefore)
{
    Simulator sim;
    QWidget main;
    int fills = 0;
    ImportWindows windows(sim, &main, [&fills] { ++fills; });
    importAOI(sim.Types, QStringLiteral("Valve"));
    AOIImportLoad valve;
    valve.ok = true;
    valve.importedName = QStringLiteral("Valve");
    windows.show(valve);
    importwindow::ImportConfigWindow *aoi = windows.window(ComponentKind::AddOnInstruction);
    ASSERT_NE(aoi, nullptr);
    ASSERT_NE(aoi->model(), nullptr);
    EXPECT_EQ(aoi->parentWidget(), &main);

    importAOI(sim.Types, QStringLiteral("Pump"));
    AOIImportLoad pump = valve;
    pump.importedName = QStringLiteral("Pump");
    windows.show(pump);
    EXPECT_EQ(windows.window(ComponentKind::AddOnInstruction), aoi) << "one window per kind";
    ASSERT_NE(aoi->model(), nullptr);
    EXPECT_EQ(aoi->model()->importedName(), QStringLiteral("Pump"));

    importUDT(sim.Types, QStringLiteral("Tank"));
    windows.show(QStringLiteral("Tank"), QStringLiteral("/data/tank.L5X"), QString());
    EXPECT_EQ(aoi->model(), nullptr) << "the instruction window closed with its file";
    ASSERT_NE(windows.window(ComponentKind::DataType), nullptr);
    EXPECT_TRUE(windows.window(ComponentKind::DataType)->isVisible());
    windows.FillTreeView();
    EXPECT_EQ(fills, 1);
}

// The tag export names the owner of the file read last: a component file
// read for import counts as much as a project file, blank owner included.
TEST(ImportWindows, TheOwnerOfTheComponentFileReadLastIsTheOneTheTagExportNames)
{
    Simulator sim;
    QWidget main;
    ImportWindows windows(sim, &main, [] {});
    sim.ProjectHeader.Owner = QStringLiteral("Student");
    importAOI(sim.Types, QStringLiteral("Pump"));
    AOIImportLoad pump;
    pump.ok = true;
    pump.importedName = QStringLiteral("Pump");
    pump.owner = QStringLiteral("Auditor Org, Test Co");
    windows.show(pump);
    EXPECT_EQ(sim.ProjectHeader.Owner, u"Auditor Org, Test Co");

    importUDT(sim.Types, QStringLiteral("Tank"));
    windows.show(QStringLiteral("Tank"), QStringLiteral("/data/tank.L5X"), QStringLiteral("Plant B"));
    EXPECT_EQ(sim.ProjectHeader.Owner, u"Plant B");

    importUDT(sim.Types, QStringLiteral("Tank"));
    windows.show(QStringLiteral("Tank"), QStringLiteral("/data/tank.L5X"), QString());
    EXPECT_EQ(sim.ProjectHeader.Owner, QString()) << "a file without an owner leaves none";
}

TEST(ImportWindows, AFailedReadClosesTheWindowOnTheTablesItEmptied)
{
    Simulator sim;
    QWidget main;
    ImportWindows windows(sim, &main, [] {});
    importAOI(sim.Types, QStringLiteral("Valve"));
    AOIImportLoad valve;
    valve.ok = true;
    valve.importedName = QStringLiteral("Valve");
    windows.show(valve);
    importwindow::ImportConfigWindow *aoi = windows.window(ComponentKind::AddOnInstruction);
    ASSERT_NE(aoi, nullptr);

    // The file chooser cancelled: nothing was read, the window stays.
    windows.importRead();
    ASSERT_NE(aoi->model(), nullptr);
    EXPECT_TRUE(aoi->isVisible());

    // A file that failed to read left the import tables empty.
    sim.Types.UDTImpData.clear();
    sim.Types.AOIImpDefns.clear();
    windows.importRead();
    EXPECT_EQ(aoi->model(), nullptr);
    EXPECT_FALSE(aoi->isVisible());
}

} // namespace
} // namespace varnholt
