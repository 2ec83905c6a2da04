#pragma once
// A tag database file opened the way the simulator opens its own: through the
// rotation under a held instance lock, so benchmarks measure the tuned
// connection the program uses.

#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/tags/db/rotation.h"

#include <QTemporaryDir>

namespace varnholt::bench {

struct BenchDb {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    platform::db::Database db;
    bool ok = false;

    BenchDb()
    {
        const TagDbStart start = openTagDatabase(db, dir.path(), guard);
        ok = start.status && start.store == TagDbStore::File;
    }
};

} // namespace varnholt::bench

#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "tests/support/projectgenerator.h"

namespace varnholt::bench {

// A simulator whose tag database is a file opened the way the program opens
// its own, for benchmarks of the program's paths on a whole project.
struct BenchSimulator {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    QString error; // why the benchmark cannot run; empty when ready

    BenchSimulator()
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        if (!start.status || start.store != TagDbStore::File)
            error = QStringLiteral("no tag database file");
    }

    // The generated project (10,000 tags, 200 routines of 50 rungs) read as
    // File > Open reads it; false with error set when it cannot be.
    bool readGeneratedProject()
    {
        if (!error.isEmpty())
            return false;
        const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
        if (!testing::writeGeneratedProject(path)) {
            error = QStringLiteral("cannot write the generated project");
            return false;
        }
        ProjectReadServices services(sim);
        if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
            error = read.error;
            return false;
        }
        return true;
    }
};

} // namespace varnholt::bench
