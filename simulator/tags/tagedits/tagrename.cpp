#include "simulator/tags/tagedits/tagrename.h"

#include "platform/forms/busycursor.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

using platform::db::Database;
using platform::db::Status;

namespace {

// An alias text that points into the tag from: the name (letter case
// ignored) followed by nothing, a member, an index or the controller mark.
bool pointsInto(const QString &text, const QString &from)
{
    if (!text.startsWith(from, Qt::CaseInsensitive))
        return false;
    if (text.size() == from.size())
        return true;
    const QChar next = text.at(from.size());
    return next == u'.' || next == u'[' || next == u'(';
}

bool controllerMarked(const QString &text)
{
    return text.endsWith(kControllerMark, Qt::CaseInsensitive);
}

// The rows of t whose alias or base-tag text may point into the tag ?1,
// through their indexes.
QString aliasRowsSql(const TagTable &t)
{
    return QStringLiteral("SELECT rowid AS id, %1 AS a, %2 AS b, %3 AS p FROM %4 "
                          "WHERE (%1 >= ?1 AND %1 < ?1 || '\\') OR (%2 >= ?1 AND %2 < ?1 || '\\')")
        .arg(t.column(u"AliasFor"), t.column(u"BaseTag"), t.column(u"ProgName"), t.table);
}

// The alias columns of every level that point into from: in scope (a
// controller tag's aliases in programs carry the controller mark).
Status renameAliasColumns(Database &db, const QString &scope, const QString &from, const QString &to)
{
    for (int level = 0; level <= 5; ++level) {
        const TagTable &t = tagTable(level);
        const QString aliasCol = t.column(u"AliasFor");
        const QString baseCol = t.column(u"BaseTag");
        // The alias and base-tag indexes hold the alias rows alone. In the
        // tag order every text that points into from lies from from up to
        // from and a backslash (the marks that may follow a name sort
        // before it); pointsInto then picks them exactly.
        const auto rows = db.query(aliasRowsSql(t), {from});
        if (!rows.status)
            return rows.status;
        for (const platform::db::Row &r : rows.rows) {
            const QString rowScope = r[u"p"];
            const auto follow = [&](const QString &text) {
                if (!pointsInto(text, from))
                    return text;
                const bool applies = rowScope == scope ? (scope == kControllerScope || !controllerMarked(text))
                                                       : (scope == kControllerScope && controllerMarked(text));
                return applies ? to + text.mid(from.size()) : text;
            };
            const QString a = follow(r[u"a"]);
            const QString b = follow(r[u"b"]);
            if (a == r[u"a"] && b == r[u"b"])
                continue;
            const Status s = db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?").arg(t.table, aliasCol, baseCol),
                                     {a, b, r[u"id"].toLongLong()});
            if (!s)
                return s;
        }
    }
    return Status::success();
}

} // namespace

QStringList RenameAliasStatementTexts()
{
    QStringList texts;
    for (int level = 0; level <= 5; ++level)
        texts << aliasRowsSql(tagTable(level));
    return texts;
}

Status RenTag(Simulator &sim, const QString &scope, const QString &prevName, const QString &newName)
{
    // Renaming a large tag moves all its rows: the hourglass shows meanwhile.
    const platform::BusyCursor busy;
    Database &db = sim.conn;
    const auto own = db.query(QStringLiteral("SELECT rowid AS id, Tagname, DataType0, Style0, AliasFor0 FROM Table00 "
                                             "WHERE ProgName0 = ? AND Tagname = ?"),
                              {scope, prevName});
    if (!own.status)
        return own.status;
    if (own.rows.empty())
        return Status::success();
    const platform::db::Row &row = own.rows[0];
    const QString stored = row[u"Tagname"];
    const QString dataType = row[u"DataType0"];
    // The project under the new name as the open would judge it (an
    // instruction tag may not take the name of one of another scope); the
    // clipboard's own moves to and from the cut marker are judged at the
    // paste.
    // A tag of a type no table defines keeps the data its file gave, which
    // the rule does not judge.
    if (prevName != kCutMarkerName && newName != kCutMarkerName
        && (!row[u"AliasFor0"].isEmpty() || ProjectRule(sim.Types).knows(dataType))) {
        const qsizetype open = dataType.indexOf(u'[');
        const RuleTag renamed{newName, scope, open < 0 ? dataType : dataType.left(open),
                              open < 0 ? QString() : dataType.mid(open + 1).section(u']', 0, 0),
                              !row[u"AliasFor0"].isEmpty()};
        if (const QString refused = checkProjectChange(sim, sim.Types, renamed, stored); !refused.isEmpty())
            return Status::failure(refused);
    }
    {
        platform::db::Transaction tx(db);
        Status s = tx.beginStatus();
        if (s)
            s = db.exec(QStringLiteral("UPDATE Table00 SET Tagname = ?1, Name0 = ?1 WHERE rowid = ?2"),
                        {newName, row[u"id"].toLongLong()});
        if (s) {
            RenameRequest rename{stored, QString(), newName};
            s = SetName(db, scope, rename);
        }
        if (s)
            s = renameAliasColumns(db, scope, stored, newName);
        if (s)
            s = tx.commit();
        if (!s)
            return s;
    }
    {
        // Out of every list under the old name, then filed under the new one.
        ScopeSwap swap(sim.Tags, scope);
        if (const auto lists = structureListsOf(baseTypeOf(dataType).trimmed()))
            lists->del(sim.Tags, stored);
        DelArrayTag(sim.Tags, stored);
        DelFromListOfDTs(sim.Tags, stored);
        DelFromListOfStyles(sim.Tags, stored);
    }
    const Status filed = FileTagInLists(sim, newName, dataType, row[u"Style0"], scope);
    RenTagInLADS(sim, stored, newName);
    if (sim.Ladder)
        sim.Ladder->DrawLadder();
    sim.FileChgd = true;
    return filed;
}

} // namespace varnholt
