#pragma once
// A fill with the real alias set-up: the shared fill fixture's database,
// state and staging records, with AliasRowsSetup in place of the stand-in.

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/fillfixture.h"
#include "tests/support/stagingbuilder.h"

namespace varnholt::testing {

struct AliasFill : FillFixture {
    AliasRowsSetup real{db, sim};
    FillContext realCtx{db, sim, staging, real};
    StagingBuilder b{staging};

    StagingBuilder::Rec alias(const QString &name, const QString &target, const QString &scope,
                              const QString &radix = QString())
    {
        auto r = b.add();
        r.t.Name = name;
        r.t.TagType = QStringLiteral("Alias");
        r.t.AliasFor = target;
        r.t.Radix = radix;
        r.u.Scope = scope;
        return r;
    }

    FillReport fill() { return FillTables(realCtx); }

    // Rows of every level below the tag name in scope, one count.
    std::int64_t rowsBelow(const QString &name, const QString &scope)
    {
        std::int64_t n = 0;
        for (int level = 1; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            const auto rows = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?1 AND %3 = ?2")
                                           .arg(t.table, t.ancestorColumns.first(), t.column(u"ProgName")),
                                       {name, scope});
            n += rows.rows.empty() ? 0 : rows.rows.front()[u"n"].toLongLong();
        }
        return n;
    }

    // One column of the alias's own row in its scope.
    QString own(const QString &name, const QString &scope, const QString &column)
    {
        const auto rows = db.query(QStringLiteral("SELECT %1 AS v FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2")
                                       .arg(column),
                                   {name, scope});
        if (rows.rows.empty())
            return QStringLiteral("<no row>");
        return rows.rows.front().isNull(u"v") ? QStringLiteral("<null>") : rows.rows.front()[u"v"];
    }
};

} // namespace varnholt::testing
