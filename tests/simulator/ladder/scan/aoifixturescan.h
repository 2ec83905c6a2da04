#pragma once
// A project of tests/fixtures/aoi/ read as the open command reads it, its
// ladder grid loaded and MainProgram ready to scan; any message box fails
// the test.

#include "scanfixture.h"

#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include <QDir>

#include <memory>

namespace varnholt::testing {

class AOIFixtureScan : public ScanFixture {
protected:
    // file: a name under tests/fixtures/aoi/.
    static QString aoiFixturePath(const QString &file)
    {
        return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/aoi/") + file);
    }
    void openAOIFixture(const QString &file) { openProjectFile(aoiFixturePath(file)); }

    void openProjectFile(const QString &path)
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        services = std::make_unique<ProjectReadServices>(sim);
        const ReadStatus read = ReadProjectSections(services->context(), path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        LoadLADS(sim);
        const std::optional<ScanProgram> program = scanProgramOf(sim, QStringLiteral("MainProgram"));
        ASSERT_TRUE(program);
        prog = *program;
    }

    testsupport::ScriptedDialogs dialogs; // any box fails the test
    std::unique_ptr<ProjectReadServices> services;
};

} // namespace varnholt::testing
