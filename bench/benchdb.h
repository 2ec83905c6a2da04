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
