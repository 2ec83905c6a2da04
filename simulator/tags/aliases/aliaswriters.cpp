#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliaswriters.h"

#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/definition/structrows.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/loaders/sortkey.h"

#include <QHash>

#include <optional>

namespace varnholt {

using platform::db::Database;
using platform::db::Status;

namespace {

// The TIMER, COUNTER and CONTROL writers ask only that some tag has the name.
std::optional<Status> missingAnyScope(Database &db, const QString &name)
{
    const platform::db::Rows rows = db.query(QStringLiteral("SELECT 1 AS x FROM Table00 WHERE Tagname = ?1 LIMIT 1"),
                                             {name});
    if (!rows)
        return rows.status;
    if (rows.empty())
        return Status::success();
    return std::nullopt;
}

// The rows of the alias's target, found by its base tag through an index
// (rowsUnderAncestorSql), the scope kept out of the index choice: by the
// scope index each alias of a big project read every row of the scope.
QString targetRowCountSql(const TagTable &t)
{
    return QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 AND +%3 = ?2")
        .arg(t.table, rowsUnderAncestorSql(t, 0, 1), t.column(u"ProgName"));
}

QString targetRowsSql(const TagTable &t)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 AND +%3 = ?2 ORDER BY rowid")
        .arg(t.table, rowsUnderAncestorSql(t, 0, 1), t.column(u"ProgName"));
}

bool allEmpty(const QString &x, const QString &y, const QString &z)
{
    return x.isEmpty() && y.isEmpty() && z.isEmpty();
}

QString styleOrDecimal(const QString &style)
{
    return style.isEmpty() ? QStringLiteral("Decimal") : style;
}

int bitsOfType(const QString &baseType)
{
    if (baseType == u"SINT")
        return 8;
    if (baseType == u"INT")
        return 16;
    if (baseType == u"DINT")
        return 32;
    return 0;
}

// The BOOL writer's one shape: a first dimension alone, at least 1.
struct BoolShape {
    Status status = Status::success();
    int size = 0;
};

BoolShape boolShape(const QString &dimx, const QString &dimy, const QString &dimz)
{
    BoolShape b;
    if (!dimy.isEmpty() || !dimz.isEmpty())
        return b;
    bool ok = false;
    const int n = QStringView(dimx).trimmed().toInt(&ok);
    if (!ok)
        b.status = Status::failure(QStringLiteral("dimension 1 \"%1\" is no whole number").arg(dimx));
    else if (n >= 1)
        b.size = n;
    return b;
}

std::int64_t copiedRowCount(AliasWriterContext &ctx, const QString &theAlias, Status &status)
{
    std::int64_t n = 0;
    if (ctx.targetScope.isEmpty())
        return 0;
    for (int level = 1; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        const platform::db::Rows rows = ctx.writer.db().query(
            targetRowCountSql(t), {theAlias, ctx.targetScope});
        if (!rows) {
            status = rows.status;
            return 0;
        }
        n += rows.rows.front()[u"n"].toLongLong();
    }
    return n;
}

platform::db::Value copied(const platform::db::Row &row, const QString &column)
{
    if (row.isNull(column))
        return nullptr;
    return row[column];
}

} // namespace

AliasOwnRow aliasOwnRow(Database &db, const QString &name, const QString &scope)
{
    AliasOwnRow own;
    const platform::db::Rows rows = db.query(
        // An imported symbol may share its name with a data file in the same
        // scope (symbol N7 for N7[0]); the alias is the row naming a target.
        QStringLiteral("SELECT rowid AS id, Value0, Style0 FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 "
                       "ORDER BY CASE WHEN AliasFor0 <> '' THEN 0 ELSE 1 END, rowid LIMIT 1"),
        {name, scope});
    own.status = rows.status;
    if (rows && !rows.empty()) {
        const platform::db::Row &row = rows.rows.front();
        own.found = true;
        own.rowid = row[u"id"].toLongLong();
        own.value = row[u"Value0"];
        own.style = row[u"Style0"];
    }
    return own;
}

QString rerootPath(const QString &path, const QString &oldRoot, const QString &newRoot)
{
    if (path == oldRoot)
        return newRoot;
    if (path.size() > oldRoot.size() && path.startsWith(oldRoot)) {
        const QChar next = path[oldRoot.size()];
        if (next == u'.' || next == u'[')
            return newRoot + path.mid(oldRoot.size());
    }
    return path;
}

namespace {

// An element row of a REAL or BOOL alias, but for its path and value.
TagRow atomicElementRow(const AliasWriterContext &ctx, const QString &aliasTagname, const QString &style,
                        const QString &frontPart)
{
    TagRow row;
    row.ancestors = QStringList{aliasTagname};
    row.scope = ctx.scope;
    row.dataType = frontPart;
    row.style = style;
    return row;
}

// The step every atomic writer starts with: the alias's own row in its
// scope, whose value the element rows copy. False when there is none (the
// writer writes nothing) or its read failed; own.status tells which.
bool readOwnRow(AliasWriterContext &ctx, const QString &aliasTagname, AliasOwnRow &own)
{
    own = aliasOwnRow(ctx.writer.db(), aliasTagname, ctx.scope);
    return own.status && own.found;
}

// The values of the target's element rows, by their paths re-rooted at the
// alias: an alias element shows its target's value from the start, before
// any run or entry has copied one over.
struct ElementValues {
    Status status = Status::success();
    QHash<QString, QString> byAliasPath;
};

ElementValues targetElementValues(AliasWriterContext &ctx, const QString &aliasTagname)
{
    ElementValues out;
    if (ctx.targetScope.isEmpty())
        return out;
    // The target is a base tag or a member array: its elements are the rows
    // whose parent it is, on the one level below it.
    for (int level = 1; level <= 4 && out.byAliasPath.isEmpty(); ++level) {
        const TagTable &t = tagTable(level);
        const platform::db::Rows rows = ctx.writer.db().query(
            QStringLiteral("SELECT %1 AS p, %2 AS v FROM %3 WHERE %4 AND +%5 = ?2")
                .arg(t.pathColumn, t.column(u"Value"), t.table, childRowsSql(t, 1), t.column(u"ProgName")),
            {ctx.targetPath, ctx.targetScope});
        if (!rows) {
            out.status = rows.status;
            return out;
        }
        for (const platform::db::Row &row : rows.rows)
            if (!row.isNull(u"p") && !row.isNull(u"v"))
                out.byAliasPath.insert(canonicalTagPath(rerootPath(row[u"p"], ctx.targetPath, aliasTagname)),
                                       row[u"v"]);
    }
    return out;
}

} // namespace

Status SetRealC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style, const QString &frontPart,
                const QString &dimx, const QString &dimy, const QString &dimz)
{
    if (allEmpty(dimx, dimy, dimz))
        return Status::success();
    AliasOwnRow own;
    if (!readOwnRow(ctx, aliasTagname, own))
        return own.status;
    const Shape shape = shapeOf(dimx, dimy, dimz);
    if (!shape.status || !shape.fits)
        return shape.status;
    const ElementValues values = targetElementValues(ctx, aliasTagname);
    if (!values.status)
        return values.status;
    const QString zero = style == u"Float" ? QStringLiteral("0.0") : QStringLiteral("0.00000000e+000");
    TagRow row = atomicElementRow(ctx, aliasTagname, style, frontPart);
    return forEachElement(shape, [&](const int *sub, int count) {
        row.path = elementPathOf(aliasTagname, sub, count);
        row.value = values.byAliasPath.value(row.path, zero);
        return ctx.writer.write(row);
    });
}

Status SetBoolC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style, const QString &frontPart,
                const QString &dimx, const QString &dimy, const QString &dimz)
{
    if (allEmpty(dimx, dimy, dimz))
        return Status::success();
    AliasOwnRow own;
    if (!readOwnRow(ctx, aliasTagname, own))
        return own.status;
    const BoolShape shape = boolShape(dimx, dimy, dimz);
    if (!shape.status)
        return shape.status;
    const ElementValues values = targetElementValues(ctx, aliasTagname);
    if (!values.status)
        return values.status;
    // An element the target has a row for shows that row's bit. Otherwise
    // the value holds one word, bits 0 to 31; the tag database stores no
    // word after it, so the elements from 32 on start at "0" instead of
    // reading past the value.
    const std::int32_t word = dintOfValueText(own.value);
    TagRow row = atomicElementRow(ctx, aliasTagname, style, frontPart);
    for (int n = 0; n < shape.size; ++n) {
        row.path = elementPathOf(aliasTagname, &n, 1);
        const QString fallback = n < kDintBits ? bitText(word, n) : QStringLiteral("0");
        row.value = values.byAliasPath.value(row.path, fallback);
        Status s = ctx.writer.write(row);
        if (!s)
            return s;
    }
    return Status::success();
}

Status SetIntegerC(AliasWriterContext &ctx, int bits, const QString &aliasTagname, const QString &style,
                   const QString &type, const QString &dimx, const QString &dimy, const QString &dimz,
                   const QString &theAlias, const QString &baseTag)
{
    Database &db = ctx.writer.db();
    AliasOwnRow own;
    if (!readOwnRow(ctx, aliasTagname, own))
        return own.status;
    const Shape shape = shapeOf(dimx, dimy, dimz);
    if (!shape.status)
        return shape.status;
    const std::int32_t ownValue = dintOfValueText(own.value);
    const QString rowStyle = styleOrDecimal(style);

    auto writeBits = [&](const QStringList &ancestors, const QString &parent, std::int32_t value, bool namesTarget) {
        TagRow bit;
        bit.level = int(ancestors.size());
        bit.ancestors = ancestors;
        bit.scope = ctx.scope;
        bit.dataType = QStringLiteral("BOOL");
        bit.style = rowStyle;
        for (int b = 0; b < bits; ++b) {
            const QString number = QString::number(b);
            bit.path = parent + u'.' + number;
            bit.value = bitText(value, b);
            // The bits of a single integer name the target's bits as Edit
            // Tags names them, without "(C)": the mark stands on the alias's
            // own row only; on every bit, an alias of a program tag named a
            // controller tag's bits.
            if (namesTarget && !theAlias.isEmpty())
                bit.aliasFor = theAlias + u'.' + number;
            if (namesTarget && !baseTag.isEmpty())
                bit.baseTag = baseTag + u'.' + number;
            Status s = ctx.writer.write(bit);
            if (!s)
                return s;
        }
        return Status::success();
    };

    // An alias and its target hold one value: each element row takes the
    // target element's value (0 where the target has no row), its bit rows
    // that value's bits.
    ElementValues values;
    if (shape.fits && shape.dims > 0)
        values = targetElementValues(ctx, aliasTagname);
    if (!values.status)
        return values.status;

    Status s = Status::success();
    if (shape.fits && shape.dims == 0) {
        s = writeBits(QStringList{aliasTagname}, aliasTagname, ownValue, true);
    } else if (shape.fits) {
        s = forEachElement(shape, [&](const int *sub, int count) {
            TagRow element;
            element.path = elementPathOf(aliasTagname, sub, count);
            element.ancestors = QStringList{aliasTagname};
            element.scope = ctx.scope;
            element.dataType = type;
            element.style = rowStyle;
            const QString value = values.byAliasPath.value(element.path, QStringLiteral("0"));
            element.value = value;
            element.hasTags = QStringLiteral("99");
            Status e = ctx.writer.write(element);
            if (!e)
                return e;
            return writeBits(QStringList{aliasTagname, element.path}, element.path, dintOfValueText(value), false);
        });
    }
    if (!s)
        return s;
    return db.exec(QStringLiteral("UPDATE Table00 SET HasTags0 = '99' WHERE rowid = ?1"), {own.rowid});
}

Status SetSintC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style, const QString &type,
                const QString &dimx, const QString &dimy, const QString &dimz, const QString &theAlias,
                const QString &baseTag)
{
    return SetIntegerC(ctx, 8, aliasTagname, style, type, dimx, dimy, dimz, theAlias, baseTag);
}

Status SetIntC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style, const QString &type,
               const QString &dimx, const QString &dimy, const QString &dimz, const QString &theAlias,
               const QString &baseTag)
{
    return SetIntegerC(ctx, 16, aliasTagname, style, type, dimx, dimy, dimz, theAlias, baseTag);
}

Status SetDintC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &style, const QString &type,
                const QString &dimx, const QString &dimy, const QString &dimz, const QString &theAlias,
                const QString &baseTag)
{
    return SetIntegerC(ctx, 32, aliasTagname, style, type, dimx, dimy, dimz, theAlias, baseTag);
}

namespace {

// The values of every row below the target (members, elements and their
// bits), by their paths re-rooted at the alias. A base tag's rows are read
// by their root; a target standing lower (Tmrs[1]) has its rows found level
// by level from it.
ElementValues targetRowValues(AliasWriterContext &ctx, const QString &aliasTagname)
{
    ElementValues out;
    if (ctx.targetScope.isEmpty())
        return out;
    const auto take = [&](const platform::db::Row &row, const QString &path, const QString &value) {
        if (!row.isNull(path) && !row.isNull(value))
            out.byAliasPath.insert(canonicalTagPath(rerootPath(row[path], ctx.targetPath, aliasTagname)), row[value]);
    };
    if (!ctx.targetPath.contains(u'.') && !ctx.targetPath.contains(u'[')) {
        // A base tag: its rows, level by level, by their root.
        for (int level = 1; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            const platform::db::Rows rows =
                ctx.writer.db().query(targetRowsSql(t), {ctx.targetPath, ctx.targetScope});
            if (!rows) {
                out.status = rows.status;
                return out;
            }
            for (const platform::db::Row &row : rows.rows)
                take(row, t.pathColumn, t.column(u"Value"));
        }
        return out;
    }
    QStringList parents{ctx.targetPath};
    for (int level = 1; level <= 4 && !parents.isEmpty(); ++level) {
        const TagTable &t = tagTable(level);
        const QString sql = QStringLiteral("SELECT %1 AS p, %2 AS v FROM %3 WHERE %4 AND +%5 = ?2")
                                .arg(t.pathColumn, t.column(u"Value"), t.table, childRowsSql(t, 1),
                                     t.column(u"ProgName"));
        QStringList next;
        for (const QString &parent : parents) {
            const platform::db::Rows rows = ctx.writer.db().query(sql, {parent, ctx.targetScope});
            if (!rows) {
                out.status = rows.status;
                return out;
            }
            for (const platform::db::Row &row : rows.rows) {
                if (row.isNull(u"p"))
                    continue;
                next << row[u"p"];
                take(row, QStringLiteral("p"), QStringLiteral("v"));
            }
        }
        // Until the target's own level is passed, the same parent is looked
        // for one level lower.
        if (!next.isEmpty() || !out.byAliasPath.isEmpty())
            parents = next;
    }
    return out;
}

// The rows just written below the alias take their target's values.
Status takeTargetValues(AliasWriterContext &ctx, const QString &aliasTagname)
{
    const ElementValues values = targetRowValues(ctx, aliasTagname);
    if (!values.status)
        return values.status;
    Database &db = ctx.writer.db();
    for (auto it = values.byAliasPath.cbegin(); it != values.byAliasPath.cend(); ++it) {
        for (int level = 1; level <= 4; ++level) {
            const TagTable &t = tagTable(level);
            const Status s = db.exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND +%4 = ?3")
                                         .arg(t.table, t.column(u"Value"), t.pathColumn, t.column(u"ProgName")),
                                     {it.value(), it.key(), ctx.scope});
            if (!s)
                return s;
            if (db.changes() > 0)
                break;
        }
    }
    return Status::success();
}

Status setStructC(AliasWriterContext &ctx, const MemberTable &members, const QString &aliasTagname,
                  const QString &frontPart, const QString &dimx, const QString &dimy, const QString &dimz)
{
    if (const std::optional<Status> missing = missingAnyScope(ctx.writer.db(), aliasTagname))
        return *missing;
    const Shape shape = shapeOf(dimx, dimy, dimz);
    if (!shape.status)
        return shape.status;
    Status s = writeStructRows(ctx.writer, StructRowsOf{aliasTagname, ctx.scope, frontPart}, shape, members);
    if (!s)
        return s;
    // An alias and its target hold one value: the member rows show the
    // target's preset, accumulator and bits, not the type's defaults.
    return takeTargetValues(ctx, aliasTagname);
}

} // namespace

Status SetTimerC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart, const QString &dimx,
                 const QString &dimy, const QString &dimz)
{
    return setStructC(ctx, timerMembers(), aliasTagname, frontPart, dimx, dimy, dimz);
}

Status SetCounterC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart,
                   const QString &dimx, const QString &dimy, const QString &dimz)
{
    return setStructC(ctx, counterMembers(), aliasTagname, frontPart, dimx, dimy, dimz);
}

Status SetControlC(AliasWriterContext &ctx, const QString &aliasTagname, const QString &frontPart,
                   const QString &dimx, const QString &dimy, const QString &dimz)
{
    return setStructC(ctx, controlMembers(), aliasTagname, frontPart, dimx, dimy, dimz);
}

Status SetOtherC(AliasWriterContext &ctx, const QString &theAlias, const QString &aliasTagname)
{
    // Only the target's own rows: a same-named tag of another scope is
    // another tag, and its rows are no part of this alias.
    if (ctx.targetScope.isEmpty() || theAlias.isEmpty())
        return Status::success();
    for (int level = 1; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        const QString rootColumn = t.ancestorColumns.first();
        const platform::db::Rows source = ctx.writer.db().query(
            targetRowsSql(t), {theAlias, ctx.targetScope});
        if (!source)
            return source.status;
        for (const platform::db::Row &src : source.rows) {
            const QString oldRoot = src[rootColumn];
            TagRow row;
            row.level = level;
            row.path = rerootPath(src[t.pathColumn], oldRoot, aliasTagname);
            row.ancestors << aliasTagname;
            for (qsizetype a = 1; a < t.ancestorColumns.size(); ++a)
                row.ancestors << rerootPath(src[t.ancestorColumns[a]], oldRoot, aliasTagname);
            row.scope = ctx.scope;
            row.clicked = QString();
            row.hasTags = copied(src, t.column(u"HasTags"));
            row.value = copied(src, t.column(u"Value"));
            row.forceMask = copied(src, t.column(u"ForceMask"));
            row.style = copied(src, t.column(u"Style"));
            row.dataType = copied(src, t.column(u"DataType"));
            row.description = copied(src, t.column(u"Description"));
            Status s = ctx.writer.write(row);
            if (!s)
                return s;
        }
    }
    return Status::success();
}

PlannedRows plannedAliasRows(AliasWriterContext &ctx, const QString &baseType, const QString &dimx,
                             const QString &dimy, const QString &dimz)
{
    PlannedRows plan;
    if (baseType == u"BOOL") {
        if (allEmpty(dimx, dimy, dimz))
            return plan;
        const BoolShape b = boolShape(dimx, dimy, dimz);
        plan.status = b.status;
        plan.rows = b.size;
        return plan;
    }
    const bool real = baseType == u"REAL";
    const int bits = bitsOfType(baseType);
    const MemberTable *members = memberTableFor(baseType);
    if (!real && bits == 0 && !members) {
        plan.rows = copiedRowCount(ctx, ctx.targetPath, plan.status);
        return plan;
    }
    if (real && allEmpty(dimx, dimy, dimz))
        return plan;
    const Shape shape = shapeOf(dimx, dimy, dimz);
    plan.status = shape.status;
    if (!shape.status || !shape.fits)
        return plan;
    if (members)
        plan.rows = structRowCount(*members, shape);
    else if (real)
        plan.rows = shape.elements();
    else
        plan.rows = shape.dims == 0 ? bits : saturatingProduct(shape.elements(), bits + 1);
    return plan;
}

namespace {

// ?1 the alias, ?2 its scope, ?3 the target, ?4 its base (empty: the column
// stays as written), ?5 where a row's path goes on after the alias name.
QString nameTargetSql(const TagTable &t)
{
    const QString alias = t.column(u"AliasFor"), base = t.column(u"BaseTag");
    return QStringLiteral("UPDATE %1 SET %2 = ?3 || substr(%4, ?5), "
                          "%3 = CASE WHEN ?4 = '' THEN %3 ELSE ?4 || substr(%4, ?5) END "
                          "WHERE %5 AND +%6 = ?2 AND COALESCE(%2, '') = ''")
        .arg(t.table, alias, base, t.pathColumn, rowsUnderAncestorSql(t, 0, 1), t.column(u"ProgName"));
}

} // namespace

Status NameTargetOnRowsBelow(Database &db, const QString &aliasTagname, const QString &scope,
                             const QString &theAlias, const QString &baseTag)
{
    if (theAlias.isEmpty())
        return Status::success();
    for (int level = 1; level <= 4; ++level) {
        const Status s = db.exec(nameTargetSql(tagTable(level)),
                                 {aliasTagname, scope, theAlias, baseTag, std::int64_t(aliasTagname.size()) + 1});
        if (!s)
            return s;
    }
    return Status::success();
}

QStringList AliasWriterStatementTexts()
{
    QStringList texts;
    for (int level = 1; level <= 4; ++level)
        texts << targetRowCountSql(tagTable(level)) << targetRowsSql(tagTable(level))
              << nameTargetSql(tagTable(level));
    return texts;
}

} // namespace varnholt
