#pragma once
// Open and save a project file through the real reader and writer, for the
// round-trip tests: a project over an in-memory tag database, its read with
// the program's component readers, and a save at a fixed time whose bytes
// come back for comparison. Any message box fails the test.

#include "simulator/files/project/projecthooks.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace varnholt::testing {

struct RoundTripProject {
    Simulator sim;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    ProjectComponentReaders components;
    ProjectLoadSteps steps{components};
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    RoundTripProject()
    {
        EXPECT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
    }
};

class ProjectRoundTrip : public ::testing::Test {
protected:
    // Saves are named projectName and stamped at when, so two saves of one
    // project give the same bytes.
    ProjectRoundTrip(QString projectName, QDateTime when) : m_projectName(std::move(projectName)), m_when(when) {}

    void open(RoundTripProject &p, const QString &path)
    {
        const ReadStatus read = ReadProjectSections(p.ctx, path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
    }

    QByteArray save(RoundTripProject &p, const QString &name)
    {
        ProjectComponentWriters components;
        p.sim.ProjectName = m_projectName;
        ProjectWriteContext ctx{p.sim, components, m_when};
        // The read-back reads the controller's tags a tag at a time as they
        // are written, the way it reads a large project a piece at a time.
        ctx.tagsPieceBytes = 1;
        const QString path = folder.filePath(name);
        const WriteStatus status = WriteProjectXML(ctx, path);
        EXPECT_TRUE(status.ok) << status.error.toStdString();
        if (m_noWriterProblems) {
            EXPECT_TRUE(components.problems().isEmpty()) << components.problems().join(u'\n').toStdString();
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Every save is also expected to name no problem of a component writer.
    void expectNoWriterProblems() { m_noWriterProblems = true; }

    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs; // any box fails the test

private:
    QString m_projectName;
    QDateTime m_when;
    bool m_noWriterProblems = false;
};

} // namespace varnholt::testing
