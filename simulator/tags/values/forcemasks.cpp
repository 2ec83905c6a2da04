#include "simulator/tags/values/forcemasks.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/values/bits.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"

#include <map>
#include <vector>

namespace varnholt {

using namespace values;
using platform::db::Database;
using platform::db::Rows;
using platform::db::Status;

namespace {

const QString kAllDots = QStringLiteral("2#...._...._...._...._...._...._...._....");
constexpr int kWordBits = 32;

bool forcesSomething(const QString &mask)
{
    return mask.contains(u'1') || mask.contains(u'0');
}

// A bit path: its text after the last "." (the whole text without one),
// trimmed, is a number.
bool isBitPath(const QString &path)
{
    const QString last = path.contains(u'.') ? afterLast(path, u'.') : path;
    return numberOfText(last.trimmed()).has_value();
}

QString parentOf(const QString &path)
{
    return beforeLast(path, u'.').trimmed();
}

// One row found by its path at a given level, with its id for the write.
struct MaskRow {
    qint64 id = 0;
    QString path;
    QString mask;
    QString base;   // BaseTag0 / BaseTag1 as stored
    QString parent; // the parent column (level 1 and below)
};

// The row of path at level (the plain form first, then the "(C)" form);
// nullopt when that level holds neither.
std::optional<MaskRow> rowAt(Database &conn, int level, const QString &path, Status &status,
                             const QString &scope = kControllerScope)
{
    for (const QString &form : {path, path + kControllerMark}) {
        const TagRowHit hit = findTagRow(conn, form, scope);
        if (!hit.status) {
            status = hit.status;
            return std::nullopt;
        }
        if (!hit.found || hit.level != level || !visibleInScope(hit.row[u"Scope"], scope))
            continue;
        const TagTable &t = tagTable(level);
        const QString parent = level > 0 ? t.parentColumn() : QStringLiteral("NULL");
        const Rows rows = conn.query(QStringLiteral("SELECT %1 AS m, %2 AS b, %3 AS p FROM %4 WHERE rowid = ?")
                                         .arg(t.column(u"ForceMask"), t.column(u"BaseTag"), parent, t.table),
                                     {hit.row[u"RowId"].toLongLong()});
        if (!rows) {
            status = rows.status;
            return std::nullopt;
        }
        if (rows.empty())
            continue;
        return MaskRow{hit.row[u"RowId"].toLongLong(), hit.row[u"Path"], rows.rows[0][u"m"], rows.rows[0][u"b"],
                       rows.rows[0][u"p"].trimmed()};
    }
    return std::nullopt;
}

Status setMask(Database &conn, int level, qint64 id, const QString &mask)
{
    const TagTable &t = tagTable(level);
    return conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.table, t.column(u"ForceMask")),
                     {mask, id});
}

// Rows of level whose column (an indexed base column) is path or path(C),
// read whole before any of them is written.
std::optional<std::vector<MaskRow>> rowsBy(Database &conn, int level, const QString &column, const QString &path,
                                           Status &status)
{
    const TagTable &t = tagTable(level);
    const Rows rows = conn.query(QStringLiteral("SELECT rowid AS id, %1 AS path, %2 AS m FROM %3 WHERE %4 = ? OR %4 = ?")
                                     .arg(t.pathColumn, t.column(u"ForceMask"), t.table, column),
                                 {path, path + kControllerMark});
    if (!rows) {
        status = rows.status;
        return std::nullopt;
    }
    std::vector<MaskRow> out;
    out.reserve(rows.size());
    for (const auto &r : rows.rows)
        out.push_back(MaskRow{r[u"id"].toLongLong(), r[u"path"], r[u"m"], {}, {}});
    return out;
}

std::optional<std::vector<MaskRow>> aliasesOf(Database &conn, const QString &path, Status &status)
{
    return rowsBy(conn, 0, QStringLiteral("BaseTag0"), path, status);
}

// The bit rows one level below a word (or its "(C)" form), by bit number.
std::optional<std::map<int, MaskRow>> bitRowsOf(Database &conn, int level, const QString &word, Status &status)
{
    const TagTable &t = tagTable(level);
    const Rows rows = conn.query(QStringLiteral("SELECT rowid AS id, %1 AS path, %2 AS m FROM %3 WHERE (%4) OR (%5)")
                                     .arg(t.pathColumn, t.column(u"ForceMask"), t.table, childRowsSql(t, 1),
                                          childRowsSql(t, 2)),
                                 {word, word + kControllerMark});
    if (!rows) {
        status = rows.status;
        return std::nullopt;
    }
    std::map<int, MaskRow> bits;
    for (const auto &r : rows.rows)
        if (const auto n = bitNumberOf(r[u"path"]); n && *n < kWordBits)
            bits.emplace(*n, MaskRow{r[u"id"].toLongLong(), r[u"path"], r[u"m"], {}, {}});
    return bits;
}

// A word's mask from its bit rows, highest bit first, in groups of four,
// each row's text as stored ("." for none); empty without bit rows. A
// word of 32 bits that forces nothing is emptied by the store's clean-up;
// a shorter word keeps its shorter text.
QString rollUp(const std::map<int, MaskRow> &bits)
{
    if (bits.empty())
        return {};
    const int width = bits.rbegin()->first + 1;
    QString text = QStringLiteral("2#");
    for (int b = width - 1; b >= 0; --b) {
        const int visit = width - 1 - b;
        if (visit > 0 && visit % 4 == 0)
            text += u'_';
        const auto it = bits.find(b);
        const QString m = it == bits.end() ? QString() : it->second.mask;
        text += m.isEmpty() ? QStringLiteral(".") : m;
    }
    return text;
}

// The mask character of bit n, or the empty text when the mask has none.
QString maskCharOf(const QString &maskText, int n)
{
    QString chars = maskText;
    if (chars.startsWith(QLatin1String("2#")))
        chars = chars.mid(2);
    chars.remove(u'_');
    const qsizetype at = chars.size() - 1 - n;
    if (at < 0)
        return {};
    const QChar c = chars[at];
    return (c == u'1' || c == u'0') ? QString(c) : QString();
}

Status setAliasMasks(Database &conn, const QString &path, const QString &mask)
{
    Status status = Status::success();
    const auto aliases = aliasesOf(conn, path, status);
    if (!aliases)
        return status;
    for (const MaskRow &a : *aliases)
        if (status = setMask(conn, 0, a.id, mask); !status)
            return status;
    return status;
}

// The spread shared by both levels: bitLevel is the level of the bit rows.
Status spread(Database &conn, int bitLevel, const QString &word, const QString &maskText)
{
    Status status = Status::success();
    const auto bits = bitRowsOf(conn, bitLevel, word, status);
    if (!bits)
        return status;
    for (const auto &[n, row] : *bits) {
        const QString m = maskCharOf(maskText, n);
        if (status = setMask(conn, bitLevel, row.id, m); !status)
            return status;
        if (status = setAliasMasks(conn, row.path, m); !status)
            return status;
    }
    return status;
}

// Every alias of a word takes the word's mask, spread over its bit rows.
Status passToWordAliases(Database &conn, const QString &word, const QString &mask)
{
    Status status = Status::success();
    const auto aliases = aliasesOf(conn, word, status);
    if (!aliases)
        return status;
    for (const MaskRow &a : *aliases) {
        if (status = setMask(conn, 0, a.id, mask); !status)
            return status;
        if (status = ForceMaskToTagBits(conn, a.path, mask); !status)
            return status;
    }
    return status;
}

Status storeIOBit(Database &conn, const QString &p, const QString &fm)
{
    Status status = Status::success();
    const QString w = parentOf(p);
    if (const auto row = rowAt(conn, 2, p, status)) {
        if (status = setMask(conn, 2, row->id, fm); !status)
            return status;
    } else if (!status) {
        return status;
    }
    if (status = MemberBitsToForceMask(conn, w); !status)
        return status;
    if (status = setAliasMasks(conn, p, fm); !status)
        return status;
    const auto word = rowAt(conn, 1, w, status);
    if (!status)
        return status;
    // Every alias of the word shows the word's new mask, so all aliases of a
    // point agree however the force was entered.
    return passToWordAliases(conn, w, word ? word->mask : QString());
}

Status storeIOWord(Database &conn, const QString &p, const QString &typed)
{
    const QString fm = FormatForceMask(typed);
    Status status = Status::success();
    if (const auto row = rowAt(conn, 1, p, status)) {
        if (status = setMask(conn, 1, row->id, fm); !status)
            return status;
    } else if (!status) {
        return status;
    }
    if (status = ForceMaskToMemberBits(conn, p, fm); !status)
        return status;
    return passToWordAliases(conn, p, fm);
}

Status storeChannel(Database &conn, const QString &p, const QString &fm)
{
    Status status = Status::success();
    if (const auto row = rowAt(conn, 1, p, status)) {
        if (status = setMask(conn, 1, row->id, fm); !status)
            return status;
    } else if (!status) {
        return status;
    }
    return setAliasMasks(conn, p, fm);
}

Status storeAliasBit(Database &conn, const QString &p, const QString &fm, const QString &scope)
{
    Status status = Status::success();
    const auto row = rowAt(conn, 1, p, status, scope);
    if (!row)
        return status;
    if (status = setMask(conn, 1, row->id, fm); !status)
        return status;
    if (status = TagBitsToForceMask(conn, row->parent); !status)
        return status;
    QString q = row->base;
    cutScopeMark(q);
    return q.isEmpty() ? status : storeIOBit(conn, q, fm);
}

Status storeAliasTag(Database &conn, const QString &p, const QString &fm, const QString &scope)
{
    Status status = Status::success();
    const auto row = rowAt(conn, 0, p, status, scope);
    if (!row)
        return status;
    if (status = setMask(conn, 0, row->id, fm); !status)
        return status;
    QString b = row->base;
    cutScopeMark(b);
    if (b.isEmpty())
        return status;
    // Each case below writes this tag's own row again among the aliases of
    // b, with the mask as that case stores it.
    if (isBitPath(b))
        return storeIOBit(conn, b, fm);
    if (b.contains(QLatin1String("Local:")) && !b.contains(QLatin1String(".Data")))
        return storeChannel(conn, b, fm);
    return storeIOWord(conn, b, fm);
}

// Masks that force nothing are stored as the empty text.
Status clearAllDotMasks(Database &conn)
{
    for (int level = 0; level <= 1; ++level) {
        const TagTable &t = tagTable(level);
        const Status s = conn.exec(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = ?").arg(t.table, t.column(u"ForceMask")),
                                   {kAllDots});
        if (!s)
            return s;
    }
    return Status::success();
}

// "Local:" first and "I" ninth, exactly: a word of an input module.
bool isInputIOPath(const QString &path)
{
    return path.startsWith(QLatin1String("Local:")) && path.size() >= 9 && path[8] == u'I';
}

// The merged value of a DINT under a mask: a character "1" or "0" at a bit's
// position forces that bit; any other character, or none, leaves it.
std::int32_t mergeMask(std::int32_t value, const QString &mask)
{
    auto bits = std::uint32_t(value);
    for (int n = 0; n < kWordBits; ++n) {
        const int k = kWordBits - 1 - n;
        const qsizetype at = 2 + 5 * (k / 4) + (k % 4);
        if (at >= mask.size())
            continue;
        if (mask[at] == u'1')
            bits |= 1u << n;
        else if (mask[at] == u'0')
            bits &= ~(1u << n);
    }
    return std::int32_t(bits);
}

struct ForcedWord {
    qint64 id = 0;
    QString path;
    QString value;
    QString mask;
    QString base;
    QString type;
    QString scope;
};

Status mergeLevel(Simulator &sim, int level, QStringList &unmerged)
{
    Database &conn = sim.conn;
    const TagTable &t = tagTable(level);
    // The rows are read whole first: entering a value writes this table too.
    const Rows rows = conn.query(
        QStringLiteral("SELECT rowid AS id, %1 AS path, %2 AS v, %3 AS m, %4 AS b, %5 AS dt, %7 AS s FROM %6 "
                       "WHERE %3 IS NOT NULL AND %3 <> '' AND %5 = 'DINT'")
            .arg(t.pathColumn, t.column(u"Value"), t.column(u"ForceMask"), t.column(u"BaseTag"), t.column(u"DataType"),
                 t.table, t.column(u"ProgName")));
    if (!rows)
        return rows.status;
    std::vector<ForcedWord> words;
    for (const auto &r : rows.rows) {
        const QString path = r[u"path"];
        const QString base = r[u"b"];
        // DINT in the exact spelling: the collation would let "dint" through.
        if (r[u"dt"] != QLatin1String("DINT"))
            continue;
        if (isInputIOPath(base) || (level == 1 && isInputIOPath(path)))
            words.push_back({r[u"id"].toLongLong(), path, r[u"v"], r[u"m"], base, r[u"dt"], r[u"s"]});
    }
    for (const ForcedWord &w : words) {
        const auto old = storeDint(w.value);
        if (!old) {
            unmerged << QStringLiteral("%1 (\"%2\")").arg(w.path, w.value);
            continue;
        }
        const QString merged = QString::number(mergeMask(*old, w.mask));
        Status s = conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t.table, t.column(u"Value")),
                             {merged, w.id});
        if (!s)
            return s;
        if (s = EnterValue(sim, merged, w.path, w.type, w.scope); !s)
            return s;
    }
    return Status::success();
}

} // namespace

QString FormatForceMask(const QString &maskText)
{
    QString chars = maskText;
    chars.remove(u'_');
    chars.remove(QLatin1String("2#"));
    for (QChar &c : chars)
        if (c != u'1' && c != u'0')
            c = u'.';
    chars.truncate(kWordBits);
    chars = QString(kWordBits - chars.size(), u'.') + chars;
    QString out = QStringLiteral("2#");
    for (int i = 0; i < kWordBits; i += 4) {
        if (i > 0)
            out += u'_';
        out += chars.mid(i, 4);
    }
    return forcesSomething(chars) ? out : QString();
}

Status MemberBitsToForceMask(Database &conn, const QString &memberPath)
{
    Status status = Status::success();
    const auto word = rowAt(conn, 1, memberPath, status);
    if (!word)
        return status;
    const auto bits = bitRowsOf(conn, 2, word->path, status);
    if (!bits)
        return status;
    return setMask(conn, 1, word->id, rollUp(*bits));
}

Status TagBitsToForceMask(Database &conn, const QString &tagPath)
{
    Status status = Status::success();
    const auto tag = rowAt(conn, 0, tagPath, status);
    if (!tag)
        return status;
    const auto bits = bitRowsOf(conn, 1, tag->path, status);
    if (!bits)
        return status;
    QString m = tag->mask;
    if (!bits->empty()) {
        m = rollUp(*bits);
        if (status = setMask(conn, 0, tag->id, m); !status)
            return status;
    }
    // The base word and every tag of the same base, this one included; a
    // base in the "(C)" form names the same word.
    QString b = tag->base;
    cutScopeMark(b);
    if (b.isEmpty())
        return status;
    const auto word = rowAt(conn, 1, b, status);
    if (!status)
        return status;
    if (word) {
        if (status = setMask(conn, 1, word->id, m); !status)
            return status;
        if (status = ForceMaskToMemberBits(conn, word->path, m); !status)
            return status;
    }
    return passToWordAliases(conn, b, m);
}

Status ForceMaskToTagBits(Database &conn, const QString &tagPath, const QString &maskText)
{
    return spread(conn, 1, tagPath, maskText);
}

Status ForceMaskToMemberBits(Database &conn, const QString &memberPath, const QString &maskText)
{
    return spread(conn, 2, memberPath, maskText);
}

Status SetAliasForcesInDB(Database &conn, const QString &tagName, const QString &fm, const QString &scope)
{
    QString p = tagName;
    cutScopeMark(p);
    p = canonicalTagPath(p);
    platform::db::Transaction tx(conn);
    if (!tx.beginStatus())
        return tx.beginStatus();
    const bool local = p.contains(QLatin1String("Local:"));
    Status status;
    if (local && p.contains(QLatin1String(".Data")))
        status = isBitPath(p) ? storeIOBit(conn, p, fm) : storeIOWord(conn, p, fm);
    else if (local)
        status = storeChannel(conn, p, fm);
    else
        status = isBitPath(p) ? storeAliasBit(conn, p, fm, scope) : storeAliasTag(conn, p, fm, scope);
    if (!status)
        return status;
    if (status = clearAllDotMasks(conn); !status)
        return status;
    return tx.commit();
}

ForceMerge EnableDINTForcesFromDB(Simulator &sim)
{
    // Table01 after Table00: an alias's merged value has reached its input
    // word by then, which is merged with its own mask in turn.
    ForceMerge merge;
    for (int level = 0; level <= 1 && merge.status; ++level)
        merge.status = mergeLevel(sim, level, merge.unmerged);
    return merge;
}

QString ForceMerge::unmergedText() const
{
    if (unmerged.isEmpty())
        return {};
    return QStringLiteral("The forced bits could not be applied to the value of %1: it is no number, so the tag "
                          "keeps that value. Enter a number for it and apply the forces again.")
        .arg(unmerged.join(QStringLiteral(", ")));
}

Status RemoveAllForces(Database &conn)
{
    for (int level = 0; level < kLookupLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const Status s = conn.exec(QStringLiteral("UPDATE %1 SET %2 = ''").arg(t.table, t.column(u"ForceMask")));
        if (!s)
            return s;
    }
    return Status::success();
}

} // namespace varnholt
