#include "simulator/values/dbvalues.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/values/bits.h"
#include "simulator/values/ladderops.h"
#include "simulator/values/pathparts.h"
#include "simulator/values/tagtables.h"

#include <array>

namespace varnholt {

using namespace values;
using platform::db::Database;
using platform::db::Rows;
using platform::db::Status;

namespace {


// Table and column names come from the fixed schema, never from input; the
// paths and values are bound.
// The path and its "(C)" form are looked up through the path index: a bare
// scope term ("+" keeps its column and collation out of the index choice)
// would let the scope index win, and every lookup would read the whole scope.
// Made once per level: a write-back runs it dozens of times per value.
const QString &updateValueSql(const TagTable &t)
{
    static const std::array<QString, kTagLevelCount> sql = [] {
        std::array<QString, kTagLevelCount> texts;
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &l = tagTable(level);
            texts[std::size_t(level)] = QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3 = ? OR %3 = ?) AND +%4 = ?")
                                            .arg(l.table, l.column(u"Value"), l.pathColumn, l.column(u"ProgName"));
        }
        return texts;
    }();
    return sql[std::size_t(t.level)];
}

// Stores value on the row of path (or path(C)) in scope at level; how many changed.
std::optional<std::int64_t> updateValue(Database &conn, int level, const QString &value, const QString &path,
                                        const QString &scope)
{
    const TagTable &t = tagTable(level);
    const Status s = conn.exec(updateValueSql(t), {value, path, path + kControllerMark, scope});
    if (!s)
        return std::nullopt;
    return conn.changes();
}

int widthOf(const QString &dataType)
{
    if (dataType == QLatin1String("DINT"))
        return 32;
    if (dataType == QLatin1String("INT"))
        return 16;
    if (dataType == QLatin1String("SINT"))
        return 8;
    return 0;
}

// The signed value of a width-bit two's-complement pattern.
std::int32_t signedOfPattern(std::uint32_t pattern, int width)
{
    if (width == 32)
        return static_cast<std::int32_t>(pattern);
    const std::uint32_t top = 1u << (width - 1);
    return static_cast<std::int32_t>(pattern & (top - 1)) - ((pattern & top) ? std::int32_t(top) : 0);
}

// A numbered bit's word is re-derived from all its bit rows, each bit taken
// from the row whose path ends in that bit's number.
Status rederiveWord(Database &conn, const QString &path, const QString &scope)
{
    int level = -1;
    QString parent;
    for (int l = 1; l < kTagLevelCount; ++l) {
        const TagTable &t = tagTable(l);
        const Rows rows = conn.query(QStringLiteral("SELECT %1 AS p FROM %2 WHERE (%3 = ? OR %3 = ?) AND +%4 = ?")
                                         .arg(t.parentColumn(), t.table, t.pathColumn, t.column(u"ProgName")),
                                     {path, path + kControllerMark, scope});
        if (!rows)
            return rows.status;
        if (!rows.empty()) {
            level = l;
            parent = rows.rows[0][u"p"].trimmed();
            break;
        }
    }
    if (level < 0 || !bitNumberOf(path))
        return Status::success();
    const TagTable &up = tagTable(level - 1);
    const Rows word = conn.query(QStringLiteral("SELECT rowid AS id, %1 AS dt FROM %2 WHERE (%3 = ? OR %3 = ?) AND +%4 = ?")
                                     .arg(up.column(u"DataType"), up.table, up.pathColumn, up.column(u"ProgName")),
                                 {parent, parent + kControllerMark, scope});
    if (!word)
        return word.status;
    if (word.empty())
        return Status::success();
    const int width = widthOf(word.rows[0][u"dt"]);
    if (width == 0)
        return Status::success();
    const TagTable &t = tagTable(level);
    const Rows bits = conn.query(QStringLiteral("SELECT %1 AS path, %2 AS v FROM %3 WHERE %4 = ? AND %5 = ?")
                                     .arg(t.pathColumn, t.column(u"Value"), t.table, t.parentColumn(),
                                          t.column(u"ProgName")),
                                 {parent, scope});
    if (!bits)
        return bits.status;
    std::uint32_t pattern = 0;
    for (const auto &row : bits.rows) {
        const auto n = bitNumberOf(row[u"path"]);
        if (n && *n < width && platform::text::Val(row[u"v"]) != 0)
            pattern |= 1u << *n;
    }
    return conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(up.table, up.column(u"Value")),
                     {QString::number(signedOfPattern(pattern, width)), word.rows[0][u"id"].toLongLong()});
}

// The first level (from `from` to `to`) holding path, with its row id and value.
struct RowAt {
    int level = -1;
    qint64 id = 0;
    QString path;
    QString value;
};

std::optional<RowAt> findRow(Database &conn, const TagInScope &tag, int from, int to, Status &status)
{
    for (int l = from; l <= to; ++l) {
        const TagTable &t = tagTable(l);
        const Rows rows = conn.query(QStringLiteral("SELECT rowid AS id, %1 AS path, %2 AS v FROM %3 WHERE %1 = ? AND %4 = ?")
                                         .arg(t.pathColumn, t.column(u"Value"), t.table, t.column(u"ProgName")),
                                     {tag.path, tag.scope});
        if (!rows) {
            status = rows.status;
            return std::nullopt;
        }
        if (!rows.empty())
            return RowAt{l, rows.rows[0][u"id"].toLongLong(), rows.rows[0][u"path"], rows.rows[0][u"v"]};
    }
    return std::nullopt;
}

Status copyMembers(Database &conn, int s, const TagInScope &source, int t, const TagInScope &target)
{
    const TagTable &from = tagTable(s + 1);
    const TagTable &to = tagTable(t + 1);
    const Rows src = conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ? AND %5 = ? ORDER BY %4")
                                    .arg(from.column(u"Value"), from.table, from.parentColumn(), from.column(u"Name"),
                                         from.column(u"ProgName")),
                                {source.path, source.scope});
    if (!src)
        return src.status;
    const Rows dst = conn.query(QStringLiteral("SELECT rowid AS id FROM %1 WHERE %2 = ? AND %4 = ? ORDER BY %3")
                                    .arg(to.table, to.parentColumn(), to.column(u"Name"), to.column(u"ProgName")),
                                {target.path, target.scope});
    if (!dst)
        return dst.status;
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(to.table, to.column(u"Value"));
    const std::size_t pairs = std::min(src.size(), dst.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const Status st = conn.exec(update, {src.rows[i][u"v"], dst.rows[i][u"id"].toLongLong()});
        if (!st)
            return st;
    }
    return Status::success();
}

// The bit row's new value carried into the word that holds it.
Status carryBitIntoWord(Simulator &sim, const TagInScope &tag)
{
    const QString &target = tag.path;
    Database &conn = sim.conn;
    int level = -1;
    QString value;
    QString parent;
    QString rowType;
    for (int l = 1; l < kLookupLevelCount; ++l) {
        const TagTable &t = tagTable(l);
        const Rows rows = conn.query(QStringLiteral("SELECT %1 AS v, %2 AS p, %3 AS dt FROM %4 WHERE %5 = ? AND %6 = ?")
                                         .arg(t.column(u"Value"), t.parentColumn(), t.column(u"DataType"), t.table,
                                              t.pathColumn, t.column(u"ProgName")),
                                     {target, tag.scope});
        if (!rows)
            return rows.status;
        if (!rows.empty()) {
            level = l;
            value = rows.rows[0][u"v"];
            parent = rows.rows[0][u"p"].trimmed();
            rowType = rows.rows[0][u"dt"];
            break;
        }
    }
    // A bit row of an integer is typed BOOL in the database, while the type
    // lookup gives a bit the type of its integer: either says it is a bit.
    if (level < 0
        || (rowType != QLatin1String("BOOL") && baseTypeOf(LookupType(sim.Tags, target)) != QLatin1String("BOOL")))
        return Status::success();
    const TagTable &up = tagTable(level - 1);
    const Rows word = conn.query(QStringLiteral("SELECT rowid AS id, %1 AS v FROM %2 WHERE %3 = ? AND %4 = ?")
                                     .arg(up.column(u"Value"), up.table, up.pathColumn, up.column(u"ProgName")),
                                 {parent, tag.scope});
    if (!word)
        return word.status;
    const auto bit = bitNumberOf(target.contains(u'.') ? target : QStringLiteral(".") + target);
    if (word.empty() || !bit || *bit > 31)
        return Status::success();
    const QString p = word.rows[0][u"v"];
    const bool on = value == QLatin1String("1");
    std::int32_t next;
    if (p.isEmpty() || p == QLatin1String("?")) {
        if (!on)
            return Status::success();
        next = *SetBitInLong(0, *bit);
    } else {
        const auto current = platform::text::CLng(p);
        if (!current)
            return Status::failure(QStringLiteral("The word %1 holds no integer: %2").arg(parent, p));
        next = on ? *SetBitInLong(*current, *bit) : *ClearBitInLong(*current, *bit);
        if (next == *current)
            return Status::success();
    }
    return conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(up.table, up.column(u"Value")),
                     {QString::number(next), word.rows[0][u"id"].toLongLong()});
}

// Table00 rows (alias tags) that stand for the tag: aliases in its own scope
// name it bare, aliases in a program name a controller tag with the mark.
std::optional<std::vector<TagInScope>> aliasesOf(Database &conn, const TagInScope &tag, Status &status)
{
    const bool controller = platform::db::compareTagText(tag.scope, kControllerScope) == 0;
    const Rows rows = conn.query(QStringLiteral("SELECT Tagname AS t, ProgName0 AS s FROM Table00 "
                                                "WHERE (BaseTag0 = ?1 AND ProgName0 = ?2) OR (?3 AND BaseTag0 = ?4)"),
                                 {tag.path, tag.scope, controller ? 1 : 0, tag.path + kControllerMark});
    if (!rows) {
        status = rows.status;
        return std::nullopt;
    }
    std::vector<TagInScope> aliases;
    for (const auto &r : rows.rows)
        aliases.push_back({r[u"t"], r[u"s"]});
    return aliases;
}

QString normalisedValue(const QString &value)
{
    const auto v = platform::text::readPlainNumber(value);
    return v ? platform::text::doubleText(*v) : value;
}

} // namespace

int DintToBits(const QString &valueText, int bitNo)
{
    return BitOfDint(valueText, bitNo) == QLatin1String("1") ? 1 : 0;
}

Status SetValueInDB(Database &conn, const QString &value, const QString &path, const QString &dataType,
                    const QString &scope)
{
    const QString p = canonicalTagPath(path);
    for (int level = 0; level < kTagLevelCount; ++level) {
        const auto changed = updateValue(conn, level, value, p, scope);
        if (!changed)
            return Status::failure(conn.lastError());
        if (*changed > 0)
            break;
    }
    if (const int width = widthOf(dataType)) {
        for (int n = 0; n < width; ++n) {
            const QString bit = QString::number(DintToBits(value, n));
            // A bit row is "<path>.<n>" or "<path>(C).<n>", one level below
            // the integer, Table05 included.
            for (int level = 1; level < kTagLevelCount; ++level) {
                const TagTable &t = tagTable(level);
                const Status s = conn.exec(updateValueSql(t), {bit, p + u'.' + QString::number(n),
                                                               p + kControllerMark + u'.' + QString::number(n), scope});
                if (!s)
                    return s;
                if (conn.changes() > 0)
                    break;
            }
        }
    } else if (dataType == QLatin1String("BOOL")) {
        return rederiveWord(conn, p, scope);
    }
    return Status::success();
}

Status CopyAliasValues(Simulator &sim, const TagInScope &sourceTag, const TagInScope &targetTag)
{
    if (sourceTag.path.isEmpty() || targetTag.path.isEmpty())
        return Status::success();
    Database &conn = sim.conn;
    Status status = Status::success();
    const auto source = findRow(conn, sourceTag, 0, kLookupLevelCount - 1, status);
    if (!status)
        return status;
    if (source) {
        const int from = source->level <= 2 ? 0 : source->level;
        const int to = source->level <= 2 ? kLookupLevelCount - 1 : source->level;
        const auto target = findRow(conn, targetTag, from, to, status);
        if (!status)
            return status;
        if (target) {
            const TagTable &t = tagTable(target->level);
            status = conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.table, t.column(u"Value")),
                               {source->value, target->id});
            if (!status)
                return status;
            if (source->level <= 3 && target->level <= 3) {
                status = copyMembers(conn, source->level, {source->path, sourceTag.scope}, target->level,
                                     {target->path, targetTag.scope});
                if (!status)
                    return status;
            }
        }
    }
    return carryBitIntoWord(sim, targetTag);
}

namespace {

// The tag the parent stands for when it is an alias: its base tag, in the
// controller's scope when the base carries the mark.
Status copyOntoBaseOfParent(Simulator &sim, const TagInScope &parent)
{
    Database &conn = sim.conn;
    const Rows rows = conn.query(QStringLiteral("SELECT Tagname AS t, BaseTag0 AS b FROM Table00 "
                                                "WHERE (Tagname = ? OR Tagname = ?) AND +ProgName0 = ?"),
                                 {parent.path, parent.path + kControllerMark, parent.scope});
    if (!rows)
        return rows.status;
    if (rows.empty())
        return Status::success();
    const TagInScope alias{rows.rows[0][u"t"], parent.scope};
    QString b = rows.rows[0][u"b"];
    if (b.isEmpty())
        return Status::success();
    const bool marked = cutControllerSuffix(b);
    const QString baseScope = marked ? QString(kControllerScope) : parent.scope;
    for (int level = 0; level < kLookupLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const Rows hit = conn.query(QStringLiteral("SELECT %1 AS path FROM %2 WHERE (%1 = ? OR %1 = ?) AND +%3 = ?")
                                        .arg(t.pathColumn, t.table, t.column(u"ProgName")),
                                    {b, b + kControllerMark, baseScope});
        if (!hit)
            return hit.status;
        if (!hit.empty()) {
            if (const Status s = CopyAliasValues(sim, alias, {hit.rows[0][u"path"], baseScope}); !s)
                return s;
        }
    }
    return Status::success();
}

} // namespace

Status EnterValue(Simulator &sim, const QString &valueGotIn, const QString &nameOfTag, const QString &dtCol,
                  const QString &scope)
{
    const QString value = normalisedValue(valueGotIn);
    const QString parent = beforeLast(nameOfTag, u'.');
    if (parent.isEmpty())
        return Status::success();
    // A preset (TIMER, COUNTER) or length (CONTROL) fills its instruction's
    // still unset operand; the type is compared by name, not by containment.
    const QString parentType = baseTypeOf(LookupType(sim.Tags, parent));
    const QString member = nameOfTag.contains(u'.') ? afterLast(nameOfTag, u'.') : QString();
    if (((parentType == QLatin1String("TIMER") || parentType == QLatin1String("COUNTER")) && member == QLatin1String("PRE"))
        || (parentType == QLatin1String("CONTROL") && member == QLatin1String("LEN")))
        TimerCounter(sim, parent, value);

    Database &conn = sim.conn;
    Status status = SetValueInDB(conn, value, nameOfTag, dtCol, scope);
    if (!status)
        return status;
    QStringList sources{nameOfTag};
    if (parent != nameOfTag)
        sources << parent;
    for (const QString &path : sources) {
        const TagInScope source{path, scope};
        const auto aliases = aliasesOf(conn, source, status);
        if (!aliases)
            return status;
        for (const TagInScope &alias : *aliases) {
            status = CopyAliasValues(sim, source, alias);
            if (!status)
                return status;
        }
    }
    return copyOntoBaseOfParent(sim, {parent, scope});
}

} // namespace varnholt
