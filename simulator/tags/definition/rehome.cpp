#include "simulator/tags/definition/rehome.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/reservednames.h"

#include <algorithm>
#include <optional>

namespace varnholt {

using platform::db::Status;

namespace {

bool endsBaseName(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return true;
    const QChar c = text.at(at);
    return c == u'.' || c == u'[' || c == u' ';
}

} // namespace

QString exchangeBaseName(const QString &text, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return text.trimmed();
    QString out;
    out.reserve(text.size() + 4 * std::max<qsizetype>(0, to.size() - from.size()));
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype at = text.indexOf(from, pos, Qt::CaseSensitive);
        if (at < 0)
            break;
        const bool starts = at == 0 || text.at(at - 1) == u' ';
        const qsizetype end = at + from.size();
        if (starts && endsBaseName(text, end)) {
            out += QStringView(text).mid(pos, at - pos);
            out += to;
            pos = end;
        } else {
            out += QStringView(text).mid(pos, at + 1 - pos);
            pos = at + 1;
        }
    }
    out += QStringView(text).mid(pos);
    return out.trimmed();
}

namespace {

// True when the name can take part in the whole-level statement: the SQL
// form below is the exchange rule only for names without a blank, "." or "[".
bool plainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u' ') && !name.contains(u'.') && !name.contains(u'[');
}

// A row whose path and ancestor columns hold no blank and whose sort key
// holds no double blank: for it the statement of fastUpdateSql gives what
// exchangeBaseName gives.
QString plainRowTest(const QStringList &paths, const QString &key)
{
    QStringList tests;
    for (const QString &c : paths)
        tests << QStringLiteral("coalesce(instr(%1, ' '), 0) = 0").arg(c);
    tests << QStringLiteral("coalesce(instr(%1, '  '), 0) = 0").arg(key);
    return QStringLiteral("(%1)").arg(tests.join(QStringLiteral(" AND ")));
}

// ?3 old name, ?4 new name. A path column begins with the base name, so the
// name is exchanged only there; in the sort key every part is a path, so each
// part gets its own blanks on both sides (blanks doubled) and the three
// endings are exchanged with plain, case-sensitive replace().
QString fastUpdateSql(const TagTable &t, const QStringList &paths, const QString &key, const QString &selection)
{
    QStringList sets;
    for (const QString &c : paths)
        sets << QStringLiteral("%1 = CASE WHEN substr(%1, 1, length(?3)) = ?3 COLLATE BINARY AND (length(%1) = length(?3) "
                               "OR substr(%1, length(?3) + 1, 1) IN ('.', '[')) THEN ?4 || substr(%1, length(?3) + 1) "
                               "ELSE %1 END")
                    .arg(c);
    sets << QStringLiteral("%1 = trim(replace(replace(replace(replace(' ' || replace(%1, ' ', '  ') || ' ', "
                           "' ' || ?3 || '.', ' ' || ?4 || '.'), ' ' || ?3 || '[', ' ' || ?4 || '['), "
                           "' ' || ?3 || ' ', ' ' || ?4 || ' '), '  ', ' '))")
                .arg(key);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
        .arg(t.table, sets.join(u", "), selection, plainRowTest(paths, key));
}

} // namespace

Status SetName(platform::db::Database &db, const QString &scope, RenameRequest &request)
{
    if (request.PrevName.isEmpty())
        return Status::success();
    if (request.AliasNameToSet == kAliasTemporaryName)
        request.PrevName = kAliasTemporaryName.toString();
    const QString &from = request.PrevName;
    const QString &to = request.NameToSet;
    const bool wholeLevels = plainName(from) && plainName(to);

    platform::db::Transaction tx(db);
    if (!tx.beginStatus())
        return tx.beginStatus();
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString root = t.ancestorColumns.first();
        const QString key = t.column(u"Name");
        QStringList paths{t.pathColumn};
        paths << t.ancestorColumns;
        QStringList moved = paths;
        moved << key;
        // Table and column names come from the schema; names are bound.
        const QString selection =
            QStringLiteral("(%1 = ?1 OR (%2 = ?2 AND %1 = ?3))").arg(root, t.column(u"ProgName"));
        QString rest = selection;
        if (wholeLevels) {
            // Moving the rows of a large array rewrites most of the level's
            // index entries: building them again once is cheaper.
            const platform::db::Rows counted =
                db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(t.table, selection),
                         {kCutMarkerName.toString(), scope, from});
            if (!counted)
                return counted.status;
            std::optional<TagIndexSuspension> aside;
            if (counted.rows.front()[u"n"].toLongLong() >= kBulkTagRows) {
                aside.emplace(db, level, level);
                if (!aside->dropStatus())
                    return aside->dropStatus();
            }
            const Status s = db.exec(fastUpdateSql(t, paths, key, selection),
                                     {kCutMarkerName.toString(), scope, from, to});
            if (!s)
                return s;
            if (aside) {
                const Status built = aside->restore();
                if (!built)
                    return built;
            }
            rest += QStringLiteral(" AND NOT ") + plainRowTest(paths, key);
        }
        // Rows the statement does not cover, one by one.
        const platform::db::Rows rows = db.query(
            QStringLiteral("SELECT rowid AS rid, %1 FROM %2 WHERE %3").arg(moved.join(u", "), t.table, rest),
            {kCutMarkerName.toString(), scope, from});
        if (!rows)
            return rows.status;
        if (rows.empty())
            continue;
        QStringList sets;
        for (qsizetype i = 0; i < moved.size(); ++i)
            sets << QStringLiteral("%1 = ?%2").arg(moved[i]).arg(i + 1);
        platform::db::Statement update = db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                                        .arg(t.table, sets.join(u", "))
                                                        .arg(moved.size() + 1));
        if (!update.isValid())
            return Status::failure(db.lastError());
        for (const platform::db::Row &row : rows.rows) {
            bool changed = false;
            int i = 1;
            for (const QString &column : moved) {
                const QString before = row.at(i); // column 0 is the rowid
                const QString after = exchangeBaseName(before, from, to);
                changed = changed || after != before;
                update.bind(i++, row.isNull(column) ? platform::db::Value(nullptr) : platform::db::Value(after));
            }
            if (!changed)
                continue; // the same name: the row stays as it is
            update.bind(i, row.at(0).toLongLong());
            const Status s = update.execute();
            if (!s)
                return s;
        }
    }
    return tx.commit();
}

} // namespace varnholt
