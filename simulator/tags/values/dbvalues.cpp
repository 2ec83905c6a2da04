#include "simulator/tags/values/dbvalues.h"

#include "platform/db/collation.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"

#include <algorithm>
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
// An array's own row holds no value: the run keeps an entry of the element
// type under an array's name (a structure's member array too), which is no
// value of the array, and the row keeps showing its elements.
QString holdsValueSql(const TagTable &t)
{
    return QStringLiteral("IFNULL(%1, '') NOT GLOB '*[[]*'").arg(t.column(u"DataType"));
}

const QString &updateValueSql(const TagTable &t)
{
    static const std::array<QString, kTagLevelCount> sql = [] {
        std::array<QString, kTagLevelCount> texts;
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &l = tagTable(level);
            texts[std::size_t(level)] =
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3 = ? OR %3 = ?) AND +%4 = ? AND %5")
                    .arg(l.table, l.column(u"Value"), l.pathColumn, l.column(u"ProgName"), holdsValueSql(l));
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

// The lookups of single stores and alias copies on one level. Each keeps the
// scope out of the index choice ("+"), as updateValueSql does: by the scope
// index a lookup would read every row of the scope, and an alias's copy runs
// several of them for every value the alias stores.
struct LookupTexts {
    QString parentByPath;    // path or path(C) in scope: its parent
    QString typeByPath;      // path or path(C) in scope: row id, type
    QString pathByPath;      // path or path(C) in scope: path
    QString rowByPath;       // path in scope: row id, path, value
    QString bitRowByPath;    // path in scope: value, parent, type
    QString wordByPath;      // path in scope: row id, value, type
    QString childValues;     // children of a parent in scope, by name: value
    QString childIds;        // children of a parent in scope, by name: row id
    QString childPathValues; // children of a parent in scope: path, value
    QString valueById;       // sets the value of a row id
};

const LookupTexts &lookupTexts(int level)
{
    static const std::array<LookupTexts, kTagLevelCount> texts = [] {
        std::array<LookupTexts, kTagLevelCount> all;
        for (int l = 0; l < kTagLevelCount; ++l) {
            const TagTable &t = tagTable(l);
            const QString path = t.pathColumn;
            const QString scope = t.column(u"ProgName");
            const QString value = t.column(u"Value");
            const QString type = t.column(u"DataType");
            const QString parent = l > 0 ? t.parentColumn() : QStringLiteral("NULL");
            const QString name = t.column(u"Name");
            LookupTexts &x = all[std::size_t(l)];
            x.parentByPath = QStringLiteral("SELECT %1 AS p FROM %2 WHERE (%3 = ? OR %3 = ?) AND +%4 = ?")
                                 .arg(parent, t.table, path, scope);
            x.typeByPath = QStringLiteral("SELECT rowid AS id, %1 AS dt FROM %2 WHERE (%3 = ? OR %3 = ?) AND +%4 = ?")
                               .arg(type, t.table, path, scope);
            x.pathByPath = QStringLiteral("SELECT %1 AS path FROM %2 WHERE (%1 = ? OR %1 = ?) AND +%3 = ?")
                               .arg(path, t.table, scope);
            x.rowByPath = QStringLiteral("SELECT rowid AS id, %1 AS path, %2 AS v FROM %3 WHERE %1 = ? AND +%4 = ?")
                              .arg(path, value, t.table, scope);
            x.bitRowByPath = QStringLiteral("SELECT %1 AS v, %2 AS p, %3 AS dt FROM %4 WHERE %5 = ? AND +%6 = ?")
                                 .arg(value, parent, type, t.table, path, scope);
            x.wordByPath = QStringLiteral("SELECT rowid AS id, %1 AS v, %2 AS dt FROM %3 WHERE %4 = ? AND +%5 = ?")
                               .arg(value, type, t.table, path, scope);
            if (l > 0) {
                const QString children = childRowsSql(t, 1);
                x.childValues = QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 AND +%4 = ?2 ORDER BY %5")
                                    .arg(value, t.table, children, scope, name);
                x.childIds = QStringLiteral("SELECT rowid AS id FROM %1 WHERE %2 AND +%3 = ?2 ORDER BY %4")
                                 .arg(t.table, children, scope, name);
                x.childPathValues = QStringLiteral("SELECT %1 AS path, %2 AS v FROM %3 WHERE %4 AND +%5 = ?2")
                                        .arg(path, value, t.table, children, scope);
            }
            x.valueById = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.table, value);
        }
        return all;
    }();
    return texts[std::size_t(level)];
}

// The bits a bit row of the value takes: the value read as a DINT, 0 where
// it shows none ("?", "", a text that is no number, outside the range).
std::uint32_t bitPatternOf(const QString &value)
{
    return static_cast<std::uint32_t>(checkedDintOfValueText(value).value_or(0));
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

// The parent named by path's row (or path(C)'s) in scope at level; empty
// when the level holds no such row.
std::optional<QString> parentAt(Database &conn, const QString &path, const QString &scope, int level, Status &status)
{
    const Rows rows = conn.query(lookupTexts(level).parentByPath, {path, path + kControllerMark, scope});
    if (!rows) {
        status = rows.status;
        return std::nullopt;
    }
    if (rows.empty())
        return std::nullopt;
    return rows.rows[0][u"p"].trimmed();
}

// The word one level above level, named parent, re-derived from all its bit
// rows, each bit taken from the row whose path ends in that bit's number.
Status rederiveWordOf(Database &conn, int level, const QString &parent, const QString &scope)
{
    const Rows word = conn.query(lookupTexts(level - 1).typeByPath, {parent, parent + kControllerMark, scope});
    if (!word)
        return word.status;
    if (word.empty())
        return Status::success();
    const int width = widthOf(word.rows[0][u"dt"]);
    if (width == 0)
        return Status::success();
    const Rows bits = conn.query(lookupTexts(level).childPathValues, {parent, scope});
    if (!bits)
        return bits.status;
    std::uint32_t pattern = 0;
    for (const auto &row : bits.rows) {
        const auto n = bitNumberOf(row[u"path"]);
        if (n && *n < width && platform::text::Val(row[u"v"]) != 0)
            pattern |= 1u << *n;
    }
    return conn.exec(lookupTexts(level - 1).valueById,
                     {QString::number(signedOfPattern(pattern, width)), word.rows[0][u"id"].toLongLong()});
}

// A numbered bit's word is re-derived from all its bit rows; the bit's row
// is the first of levels 1 to 5 holding path.
Status rederiveWord(Database &conn, const QString &path, const QString &scope)
{
    for (int l = 1; l < kTagLevelCount; ++l) {
        Status status = Status::success();
        const auto parent = parentAt(conn, path, scope, l, status);
        if (!status)
            return status;
        if (parent)
            return bitNumberOf(path) ? rederiveWordOf(conn, l, *parent, scope) : Status::success();
    }
    return Status::success();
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
        const Rows rows = conn.query(lookupTexts(l).rowByPath, {tag.path, tag.scope});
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
    const Rows src = conn.query(lookupTexts(s + 1).childValues, {source.path, source.scope});
    if (!src)
        return src.status;
    const Rows dst = conn.query(lookupTexts(t + 1).childIds, {target.path, target.scope});
    if (!dst)
        return dst.status;
    const QString &update = lookupTexts(t + 1).valueById;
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
        const Rows rows = conn.query(lookupTexts(l).bitRowByPath, {target, tag.scope});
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
    const Rows word = conn.query(lookupTexts(level - 1).wordByPath, {parent, tag.scope});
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
        // The loader writes a word in its radix ("2#0000_..." for a Binary
        // word) and a store may leave its unsigned form (4294967295): both are
        // read as the program reads a project's value, the type's bit pattern.
        const AtomicType kind = atomicTypeOf(word.rows[0][u"dt"]);
        const QString wordType = kind == AtomicType::Sint || kind == AtomicType::Int ? word.rows[0][u"dt"]
                                                                                     : QStringLiteral("DINT");
        const ReadValue read = readValueText(QStringView(p).trimmed(), ReadRules{});
        const QString held = read.isNumber() && !read.conversionError ? valueInType(p.trimmed(), wordType) : QString();
        const auto current = held.isEmpty() ? std::nullopt : platform::text::CLng(held);
        if (!current)
            return Status::failure(QStringLiteral("The word %1 holds no integer: %2").arg(parent, p));
        next = on ? *SetBitInLong(*current, *bit) : *ClearBitInLong(*current, *bit);
        // The top bit of an INT or SINT makes it negative, as in memory.
        next = platform::text::CLng(valueInType(QString::number(next), wordType)).value_or(next);
        if (next == *current)
            return Status::success();
    }
    return conn.exec(lookupTexts(level - 1).valueById, {QString::number(next), word.rows[0][u"id"].toLongLong()});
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

// Table00 rows (alias tags) that stand for a member or bit below the tag
// (CB for Flags.3 when Flags is entered), each with the path it stands for.
std::optional<std::vector<std::pair<TagInScope, TagInScope>>> aliasesOfMembers(Database &conn, const TagInScope &tag,
                                                                              Status &status)
{
    const bool controller = platform::db::compareTagText(tag.scope, kControllerScope) == 0;
    const Rows rows = conn.query(QStringLiteral("SELECT Tagname AS t, ProgName0 AS s, BaseTag0 AS b FROM Table00 "
                                                "WHERE BaseTag0 IS NOT NULL AND BaseTag0 <> '' AND (ProgName0 = ?1 OR ?2)"),
                                 {tag.scope, controller ? 1 : 0});
    if (!rows) {
        status = rows.status;
        return std::nullopt;
    }
    const QString below = tag.path + u'.';
    std::vector<std::pair<TagInScope, TagInScope>> aliases;
    for (const auto &r : rows.rows) {
        QString base = r[u"b"];
        const bool marked = base.contains(kControllerMark);
        base.remove(kControllerMark);
        const bool sameScope = marked ? controller : platform::db::compareTagText(r[u"s"], tag.scope) == 0;
        if (sameScope && base.size() > below.size()
            && platform::db::compareTagText(QStringView(base).left(below.size()), below) == 0)
            aliases.push_back({{base, tag.scope}, {r[u"t"], r[u"s"]}});
    }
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

namespace {

// Each bit row of the integer at p looked for on its own, levels 1 to 5, the
// first level holding it taking the bit.
Status updateBitsRowByRow(Database &conn, const QString &value, const QString &p, int width, const QString &scope)
{
    const std::uint32_t pattern = bitPatternOf(value);
    for (int n = 0; n < width; ++n) {
        const QString bit = QString::number((pattern >> n) & 1u);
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
    return Status::success();
}

} // namespace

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
    if (const int width = widthOf(dataType))
        return updateBitsRowByRow(conn, value, p, width, scope);
    if (dataType == QLatin1String("BOOL"))
        return rederiveWord(conn, p, scope);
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
            status = conn.exec(lookupTexts(target->level).valueById, {source->value, target->id});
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
        const Rows hit = conn.query(lookupTexts(level).pathByPath, {b, b + kControllerMark, baseScope});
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

namespace {

// The write-back's statements on one level, by path (the path index alone:
// the scope kept out of the index choice, see updateValueSql), and by row id.
struct LevelTexts {
    QString updateByPath; // ?1 value, ?2 path, ?3 scope
    QString bitRows;      // ?1, ?2 the path range, ?3 scope: row id, path, value
    QString updateById;   // ?1 value, ?2 row id
};

const LevelTexts &levelTexts(int level)
{
    static const std::array<LevelTexts, kTagLevelCount> texts = [] {
        std::array<LevelTexts, kTagLevelCount> all;
        for (int l = 0; l < kTagLevelCount; ++l) {
            const TagTable &t = tagTable(l);
            const QString value = t.column(u"Value");
            const QString scope = t.column(u"ProgName");
            all[std::size_t(l)] = {
                QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND +%4 = ?3 AND %5")
                    .arg(t.table, value, t.pathColumn, scope, holdsValueSql(t)),
                QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %1 >= ?1 AND %1 < ?2 AND +%4 = ?3")
                    .arg(t.pathColumn, value, t.table, scope),
                QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(t.table, value)};
        }
        return all;
    }();
    return texts[std::size_t(level)];
}

// The level a path's rows stand at: one for each member and each subscript
// bracket ("Big[3]" 1, "T.ACC" 1, "V.Cfg.V" 2, "S[2].PRE" 2).
int depthOf(const QString &path)
{
    int depth = 0;
    for (const QChar c : path)
        if (c == u'.' || c == u'[')
            ++depth;
    return std::min(depth, kTagLevelCount - 1);
}

// The bit numbers 0 .. width - 1 in the order their rows "<path>.<n>" come
// in the path index: "0", "1", "10", "11", ... "19", "2", "20", ...
const std::vector<int> &bitOrder(int width)
{
    static const std::array<std::vector<int>, 3> orders = [] {
        std::array<std::vector<int>, 3> all;
        for (int w = 0; w < 3; ++w) {
            std::vector<int> &order = all[std::size_t(w)];
            for (int n = 0; n < (8 << w); ++n)
                order.push_back(n);
            std::sort(order.begin(), order.end(), [](int a, int b) {
                return platform::db::compareTagText(QString::number(a), QString::number(b)) < 0;
            });
        }
        return all;
    }();
    return orders[width == 8 ? 0 : width == 16 ? 1 : 2];
}

// "0" to "31".
const QString &bitNumberText(int n)
{
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> all;
        for (int i = 0; i < 32; ++i)
            all[std::size_t(i)] = QString::number(i);
        return all;
    }();
    return texts[std::size_t(n)];
}

// The bit number a row's path gives when it is the path "<p>.<n>" or
// "<p>(C).<n>" for an n below width, as the tag database compares them;
// nullopt otherwise. Such a path ends in n's own digits (no other character
// compares as an ASCII digit, and blanks are skipped only inside brackets).
std::optional<int> bitOfRowPath(const QString &rowPath, const QString &p, int width)
{
    qsizetype start = rowPath.size();
    while (start > 0 && rowPath[start - 1].isDigit() && rowPath[start - 1].unicode() < 0x80)
        --start;
    const QStringView digits = QStringView(rowPath).mid(start);
    if (digits.isEmpty() || (digits.size() > 1 && digits[0] == u'0') || digits.size() > 2)
        return std::nullopt;
    const int n = digits.toInt();
    if (n >= width)
        return std::nullopt;
    const QString end = u'.' + digits.toString();
    if (platform::db::compareTagText(rowPath, p + end) == 0
        || platform::db::compareTagText(rowPath, p + kControllerMark + end) == 0)
        return n;
    return std::nullopt;
}

} // namespace

// The statements of a RunValueWriter, prepared once, and the alias rows it
// read when it was made, as UTF-8 in the tag text order.
struct RunValueWriter::Statements {
    struct Level {
        platform::db::Statement updateByPath;
        platform::db::Statement bitRows;
        platform::db::Statement updateById;
    };
    Status status = Status::success();
    std::array<Level, kTagLevelCount> levels;
    std::vector<QByteArray> aliasNames; // Tagname of every Table00 row with a base tag
    std::vector<QByteArray> aliasBases; // and each one's BaseTag0
    // Reused from word to word.
    std::vector<std::pair<qint64, bool>> bitsToStore;
    QString bitPath;
    // The presets and lengths still unset in the rungs, found once for the
    // whole write-back.
    UnsetPresets presets;
    bool presetsFilled = false; // some instruction's unset preset took its value

    Statements(Simulator &sim, Database &conn) : presets(sim)
    {
        for (int level = 0; level < kTagLevelCount; ++level) {
            const LevelTexts &texts = levelTexts(level);
            Level &l = levels[std::size_t(level)];
            l.updateByPath = conn.prepare(texts.updateByPath);
            l.bitRows = conn.prepare(texts.bitRows);
            l.updateById = conn.prepare(texts.updateById);
            if (!l.updateByPath.isValid() || !l.bitRows.isValid() || !l.updateById.isValid()) {
                status = Status::failure(conn.lastError());
                return;
            }
        }
        const Rows rows = conn.query(
            QStringLiteral("SELECT Tagname AS t, BaseTag0 AS b FROM Table00 WHERE BaseTag0 IS NOT NULL AND BaseTag0 <> ''"));
        if (!rows) {
            status = rows.status;
            return;
        }
        for (const auto &row : rows.rows) {
            aliasNames.push_back(row[u"t"].toUtf8());
            aliasBases.push_back(row[u"b"].toUtf8());
        }
        std::sort(aliasNames.begin(), aliasNames.end(), tagTextLess);
        std::sort(aliasBases.begin(), aliasBases.end(), tagTextLess);
    }

    static bool tagTextLess(const QByteArray &a, const QByteArray &b)
    {
        return platform::db::compareTagTextUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())) < 0;
    }
    // Whether texts holds path or path(C), as the tag database compares them.
    static bool holds(const std::vector<QByteArray> &texts, const QString &path)
    {
        if (texts.empty())
            return false;
        for (const QString &form : {path, path + kControllerMark}) {
            const QByteArray probe = form.toUtf8();
            if (std::binary_search(texts.begin(), texts.end(), probe, tagTextLess))
                return true;
        }
        return false;
    }

    // Whether texts holds a path below path (a member or bit of it).
    static bool holdsBelow(const std::vector<QByteArray> &texts, const QString &path)
    {
        const QByteArray below = (path + u'.').toUtf8();
        const auto at = std::lower_bound(texts.begin(), texts.end(), below, tagTextLess);
        return at != texts.end() && at->size() > below.size()
               && platform::db::compareTagTextUtf8(at->constData(), int(below.size()), below.constData(),
                                                   int(below.size()))
                      == 0;
    }

    // Stores value on path's and path(C)'s rows in scope at level; how many
    // rows took it.
    std::optional<std::int64_t> storeAt(Database &conn, int level, const QString &value, const QString &p,
                                        const QString &scope)
    {
        platform::db::Statement &update = levels[std::size_t(level)].updateByPath;
        std::int64_t changed = 0;
        for (const QString &form : {p, p + kControllerMark}) {
            update.bindAll({value, form, scope});
            if (Status s = update.execute(); !s) {
                status = std::move(s);
                return std::nullopt;
            }
            changed += conn.changes();
        }
        return changed;
    }

    // Stores value as SetValueInDB does on the first level holding path; the
    // level, or -1 when none does. A path's rows stand at the level of its
    // depth, which is asked first.
    std::optional<int> storeWord(Database &conn, const QString &value, const QString &p, const QString &scope)
    {
        const int likely = depthOf(p);
        for (int i = -1; i < kTagLevelCount; ++i) {
            const int level = i < 0 ? likely : i;
            if (i == likely)
                continue;
            const auto changed = storeAt(conn, level, value, p, scope);
            if (!changed)
                return std::nullopt;
            if (*changed > 0)
                return level;
        }
        return -1;
    }

    // The bit rows of the integer p at level: every row whose path is
    // "<p>.<n>" or "<p>(C).<n>" for an n below width takes bit n of the
    // value, as SetValueInDB gives it. They are read as one range of the path
    // index (every text equal to those paths sorts from "<p>(" up to "<p>/":
    // "(" and "." come before "/", and nothing sorts between "." and "/"),
    // and only rows whose text changes are written.
    Status storeBits(int level, const QString &value, const QString &p, int width, const QString &scope)
    {
        static const QString one = QStringLiteral("1");
        static const QString zero = QStringLiteral("0");
        const std::uint32_t pattern = bitPatternOf(value);
        const std::vector<int> &order = bitOrder(width);
        Level &l = levels[std::size_t(level)];
        bitsToStore.clear();
        bitPath = p + u'.';
        const qsizetype stem = bitPath.size();
        // Bit rows with the word's own path come in the index in the order
        // of bitOrder; any other row is compared as the database compares.
        std::size_t next = 0;
        l.bitRows.bindAll({p + u'(', p + u'/', scope});
        const Status read = l.bitRows.forEachRow([&](const platform::db::RowCursor &row) {
            std::optional<int> n;
            if (next < order.size()) {
                bitPath.truncate(stem);
                bitPath += bitNumberText(order[next]);
                if (row.holds(1, bitPath))
                    n = order[next++];
                else
                    next = order.size();
            }
            if (!n)
                n = bitOfRowPath(row.text(1), p, width);
            if (!n)
                return;
            const bool on = (pattern >> *n) & 1u;
            if (!row.holds(2, on ? one : zero))
                bitsToStore.push_back({row.text(0).toLongLong(), on});
        });
        if (!read)
            return read;
        for (const auto &[id, on] : bitsToStore) {
            l.updateById.bindAll({on ? one : zero, id});
            if (Status s = l.updateById.execute(); !s)
                return s;
        }
        return Status::success();
    }

    // SetValueInDB's rows. A bit row stands one level below its word, so the
    // bits of a word found at one level are all on the next, and a BOOL's
    // row found at level 0 is no bit of a word.
    Status setValue(Database &conn, const QString &value, const QString &path, const QString &dataType,
                    const QString &scope)
    {
        const QString p = canonicalTagPath(path);
        const auto level = storeWord(conn, value, p, scope);
        if (!level)
            return status;
        if (const int width = widthOf(dataType)) {
            if (*level < 0)
                return updateBitsRowByRow(conn, value, p, width, scope);
            if (*level + 1 >= kTagLevelCount)
                return Status::success();
            return storeBits(*level + 1, value, p, width, scope);
        }
        if (dataType != QLatin1String("BOOL") || *level < 1 || !bitNumberOf(p))
            return Status::success();
        Status s = Status::success();
        const auto parent = parentAt(conn, p, scope, *level, s);
        if (!s || !parent)
            return s;
        return rederiveWordOf(conn, *level, *parent, scope);
    }
};

namespace {

// EnterValue's steps; with a writer's statements, its rows go through them
// and the aliases are asked for only where an alias row may name the tag.
Status enterValue(Simulator &sim, const QString &valueGotIn, const QString &nameOfTag, const QString &dtCol,
                  const QString &scope, RunValueWriter::Statements *batch)
{
    const QString value = normalisedValue(valueGotIn);
    const QString parent = beforeLast(nameOfTag, u'.');
    if (parent.isEmpty())
        return Status::success();
    // A preset (TIMER, COUNTER) or length (CONTROL) fills its instruction's
    // still unset operand. Type and path are tested by containment, so a
    // user type whose name holds TIMER fills its PRE as a timer does; the
    // fill itself touches only an instruction whose structure operand is
    // the parent.
    const QString parentType = LookupType(sim.Tags, parent);
    const bool timerOrCounter = parentType.contains(QLatin1String("COUNTER")) || parentType.contains(QLatin1String("TIMER"));
    if ((timerOrCounter && nameOfTag.contains(QLatin1String(".PRE")))
        || (!timerOrCounter && parentType.contains(QLatin1String("CONTROL")) && nameOfTag.contains(QLatin1String(".LEN")))) {
        // A filled preset shows on the ladder only once it is drawn again:
        // at once for a value entered on its own, once for the whole
        // write-back of a run.
        if (batch)
            batch->presetsFilled = batch->presets.fill(parent, value) || batch->presetsFilled;
        else if (TimerCounter(sim, parent, value) && sim.Ladder)
            sim.Ladder->DrawLadder();
    }

    Database &conn = sim.conn;
    Status status = batch ? batch->setValue(conn, value, nameOfTag, dtCol, scope)
                          : SetValueInDB(conn, value, nameOfTag, dtCol, scope);
    if (!status)
        return status;
    QStringList sources{nameOfTag};
    if (parent != nameOfTag)
        sources << parent;
    for (const QString &path : sources) {
        if (batch && !RunValueWriter::Statements::holds(batch->aliasBases, path))
            continue;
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
    if (const qsizetype bracket = nameOfTag.indexOf(u'['); bracket > 0) {
        // An alias of the whole array holds the element under its own name
        // (BufA[1] for Buf[1], BufA an alias of Buf): one value, two rows.
        const QString root = nameOfTag.left(bracket);
        if (!batch || RunValueWriter::Statements::holds(batch->aliasBases, root)) {
            const auto aliases = aliasesOf(conn, {root, scope}, status);
            if (!aliases)
                return status;
            for (const TagInScope &alias : *aliases) {
                status = CopyAliasValues(sim, {nameOfTag, scope}, {alias.path + nameOfTag.mid(bracket), alias.scope});
                if (!status)
                    return status;
            }
        }
    }
    if (!batch || RunValueWriter::Statements::holdsBelow(batch->aliasBases, nameOfTag)) {
        // The aliases of the word's bits and members follow the word.
        const auto members = aliasesOfMembers(conn, {nameOfTag, scope}, status);
        if (!members)
            return status;
        for (const auto &[base, alias] : *members) {
            status = CopyAliasValues(sim, base, alias);
            if (!status)
                return status;
        }
    }
    if (batch && !RunValueWriter::Statements::holds(batch->aliasNames, parent))
        return Status::success();
    return copyOntoBaseOfParent(sim, {parent, scope});
}

} // namespace

Status EnterValue(Simulator &sim, const QString &valueGotIn, const QString &nameOfTag, const QString &dtCol,
                  const QString &scope)
{
    return enterValue(sim, valueGotIn, nameOfTag, dtCol, scope, nullptr);
}

RunValueWriter::RunValueWriter(Simulator &sim) : m_sim(sim), m_statements(std::make_unique<Statements>(sim, sim.conn)) {}

RunValueWriter::~RunValueWriter() = default;

const Status &RunValueWriter::status() const { return m_statements->status; }

bool RunValueWriter::presetsFilled() const { return m_statements->presetsFilled; }

QStringList RunValueWriter::statementTexts()
{
    QStringList texts;
    for (int level = 0; level < kTagLevelCount; ++level) {
        const LevelTexts &t = levelTexts(level);
        texts << updateValueSql(tagTable(level)) << t.updateByPath << t.bitRows << t.updateById;
        const LookupTexts &x = lookupTexts(level);
        texts << x.parentByPath << x.typeByPath << x.pathByPath << x.rowByPath << x.bitRowByPath << x.wordByPath
              << x.valueById;
        if (level > 0)
            texts << x.childValues << x.childIds << x.childPathValues;
    }
    return texts;
}

Status RunValueWriter::put(const QString &valueGotIn, const QString &nameOfTag, const QString &dtCol,
                           const QString &scope)
{
    if (!m_statements->status)
        return m_statements->status;
    return enterValue(m_sim, valueGotIn, nameOfTag, dtCol, scope, m_statements.get());
}

} // namespace varnholt
