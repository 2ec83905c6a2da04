#pragma once
// Two scopes of tags in the shapes the tag views meet: a DINT with bits, a
// TIMER, a DINT[3], a user type four levels deep whose DINT there has its
// bits on the fifth, an alias of an output bit,
// the rows of an input module, and a tag held by Cut.

#include "simulator/state/simulator.h"
#include "simulator/tags/views/tagtree.h"
#include "tests/support/tagdbfixture.h"

namespace varnholt::testing {

inline const QString kProg = QStringLiteral("MainProgram");

class TagViewsFixture : public TagDbFixture {
protected:
    void SetUp() override
    {
        TagDbFixture::SetUp();
        for (const QString &scope : {kControllerScope, kProg}) {
            base(scope, "Counter", "DINT", "5", "Decimal", true);
            member(scope, 1, "Counter.0", {"Counter"}, "BOOL", "1", "Decimal");
            member(scope, 1, "Counter.1", {"Counter"}, "BOOL", "0", "Decimal");
        }
        const QString c = kControllerScope;
        base(c, "T1", "TIMER", "", "", true);
        member(c, 1, "T1.PRE", {"T1"}, "DINT", "1000", "Decimal");
        member(c, 1, "T1.DN", {"T1"}, "BOOL", "0", "Decimal");
        base(c, "Arr", "DINT[3]", "", "Decimal", true);
        for (int i = 0; i < 3; ++i)
            member(c, 1, QStringLiteral("Arr[%1]").arg(i), {"Arr"}, "DINT", QString::number(10 + i), "Decimal", i == 0);
        member(c, 2, "Arr[0].0", {"Arr", "Arr[0]"}, "BOOL", "0", "Decimal");
        base(c, "Deep", "Outer", "", "", true);
        member(c, 1, "Deep.A", {"Deep"}, "Mid", "", "", true);
        member(c, 2, "Deep.A.B", {"Deep", "Deep.A"}, "Inner", "", "", true);
        member(c, 3, "Deep.A.B.C", {"Deep", "Deep.A", "Deep.A.B"}, "Leaf", "", "", true);
        member(c, 4, "Deep.A.B.C.D", {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C"}, "DINT", "7", "Hex", true);
        for (const char *bit : {"Deep.A.B.C.D.0", "Deep.A.B.C.D.1"})
            member(c, 5, QLatin1String(bit), {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D"}, "BOOL", "1",
                   "Decimal");
        base(c, "OutBit", "BOOL", "0", "Decimal", false, {{"AliasFor", "Local:2:O.Data.0"}, {"BaseTag", "Local:2:O.Data.0"}});
        base(c, "Local:1:I", "KM:5120_DI:I:0", "", "", true);
        member(c, 1, "Local:1:I.Data", {"Local:1:I"}, "DINT", "0", "Hex", false, {{"ForceMask", "16#0000_00f0"}});
        base(c, "real1", "REAL", "1.5", "Float");
        base(c, kCutTagMarker, "DINT", "", "Decimal", true);
        member(c, 1, kCutTagMarker + ".0", {kCutTagMarker}, "BOOL", "0", "Decimal");
    }

    void base(const QString &scope, const QString &path, const QString &type, const QString &value,
              const QString &style, bool hasTags = false, RowSpec extra = {})
    {
        extra[QStringLiteral("ProgName")] = scope;
        extra[QStringLiteral("DataType")] = type;
        extra[QStringLiteral("Value")] = value;
        extra[QStringLiteral("Style")] = style;
        extra[QStringLiteral("Name")] = path;
        if (hasTags)
            extra[QStringLiteral("HasTags")] = QStringLiteral("99");
        addRow(0, path, extra);
    }

    void member(const QString &scope, int level, const QString &path, const QStringList &ancestors,
                const QString &type, const QString &value, const QString &style, bool hasTags = false,
                RowSpec extra = {})
    {
        const TagTable &t = tagTable(level);
        RowSpec spec = extra;
        spec[QStringLiteral("ProgName")] = scope;
        spec[QStringLiteral("DataType")] = type;
        spec[QStringLiteral("Value")] = value;
        spec[QStringLiteral("Style")] = style;
        spec[QStringLiteral("Name")] = path;
        if (hasTags)
            spec[QStringLiteral("HasTags")] = QStringLiteral("99");
        // Ancestor columns carry no level digit: write them after the insert.
        addRow(level, path, spec);
        for (int i = 0; i < ancestors.size(); ++i)
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                                    .arg(t.table, t.ancestorColumns[i], t.pathColumn, t.column(u"ProgName")),
                                {ancestors[i], path, scope}));
    }

    QStringList visible(const QString &scope = kControllerScope, const TagFilter &filter = {})
    {
        const auto rows = QueryTagGrid(db, scope, filter, monitorGridFields());
        EXPECT_TRUE(rows.status.ok) << rows.status.error.toStdString();
        QStringList names;
        for (const auto &r : rows.rows)
            names << r.at(0);
        return names;
    }

    QString clicked(int level, const QString &path, const QString &scope = kControllerScope)
    {
        return columnOf(level, path, QStringLiteral("Clicked"), scope);
    }
};

} // namespace varnholt::testing
