#pragma once
// The tag database of the rename and delete benchmarks: 10,000 DINTs with
// their bit rows in controller scope, opened the way the simulator opens
// it, every tag filed in the value lists as after an open; bigTag adds a
// DINT[10000] (330,001 rows with its base row).

#include "bench/benchdb.h"
#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt::bench {

struct TagMoveDb : BenchSimulator {
    bool ok = false;

    TagMoveDb()
    {
        sim.ProjectName = QStringLiteral("Plant");
        sim.Tags = TagTables{};
        ResetTagTables(sim.Tags);
        ok = error.isEmpty() && fillOthers();
    }

    // The tag in the type and value lists, as an open files it.
    bool file(const QString &name, const QString &type)
    {
        AddToListOfDTs(sim.Tags, name, type);
        return bool(ChangeArray(sim, name, type, QString()));
    }

    bool base(const QString &name, const QString &type)
    {
        return sim.conn
            .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) VALUES (?1, ?1, ?2, ?3)"),
                  {name, kControllerScope, type})
            .ok;
    }

    bool fillOthers()
    {
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        platform::db::Transaction tx(sim.conn);
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("Other_%1").arg(i);
            if (!base(name, QStringLiteral("DINT")) ||
                !SetDINTArray(ctx, name, QStringLiteral("DINT"), {}, {}, {}, {}, {}, QStringLiteral("Decimal")))
                return false;
        }
        if (!tx.commit())
            return false;
        for (int i = 0; i < 10000; ++i)
            if (!file(QStringLiteral("Other_%1").arg(i), QStringLiteral("DINT")))
                return false;
        return true;
    }

    bool bigTag(const QString &name)
    {
        TagRowWriter writer(sim.conn);
        TagRowsContext ctx{writer, kControllerScope, TypeChangeContext::none()};
        platform::db::Transaction tx(sim.conn);
        return base(name, QStringLiteral("DINT[10000]")) &&
               SetDINTArray(ctx, name, QStringLiteral("DINT"), QStringLiteral("10000"), {}, {}, {}, {},
                            QStringLiteral("Decimal")) &&
               tx.commit() && file(name, QStringLiteral("DINT[10000]"));
    }
};

} // namespace varnholt::bench
