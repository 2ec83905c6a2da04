/*
 * Deletes a tag from the project database and then from the simulator's in-memory tables, in that
 * order, so that a failed database step leaves memory as it was. DelTag normalises the name and
 * has deleteRows remove the rows of levels 0 to 5 in one transaction. The Deleted result carries
 * the stored name, data type and scopes that cleanUpInMemory needs, since the rows holding them
 * are gone by then. The grid shown is refreshed last, once both stores agree.
 */
#include "simulator/tags/tagdelete/deltag.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/values/tagtables.h"

#include <algorithm>

namespace varnholt {

using platform::db::Status;

namespace {

// The instance itself or one of its elements (Inst[2]): element instances
// carry the element path as their name.
bool namesInstance(const QString &field, const QString &name)
{
    // The length test keeps at() in range, and the bracket test keeps longer names apart: for "T",
    // "T[2]" matches and "Tank" does not.
    return field == name || (field.size() > name.size() && field.startsWith(name) && field.at(name.size()) == u'[');
}

void refusal()
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Cannot delete elements of a tag!");
    box.icon = platform::MsgIcon::Critical;
    platform::dialogs().messageBox(box);
}

void refresh(TagGridViews *views)
{
    if (!views)
        return;
    if (views->editTagsVisible())
        views->refreshEditTags();
    else if (views->monitorTagsVisible())
        views->refreshMonitorTags();
}

// Status has to be checked first: on a failure part way, found and the fields after it may already
// be filled although nothing was committed.
struct Deleted {
    Status status = Status::success();
    bool found = false;
    QString storedName;
    QString dataType;
    QStringList scopes;       // of the base rows deleted, each once
    bool nameRemains = false; // a base row of the name is left in another scope
};

// Every early return leaves tx uncommitted, so a failure at any level keeps the rows of the levels
// already deleted.
Deleted deleteRows(platform::db::Database &db, const QString &name, const QString &scope, bool everyScope)
{
    Deleted d;
    platform::db::Transaction tx(db);
    if (!tx.beginStatus()) {
        d.status = tx.beginStatus();
        return d;
    }
    // Table and column names come from the schema; the name and scope are bound.
    const auto scoped = [&](const TagTable &t) {
        return everyScope ? QString() : QStringLiteral(" AND %1 = ?2").arg(t.column(u"ProgName"));
    };
    // The number of bound values follows scoped(): without a scope condition the statement has no
    // ?2 to bind.
    const auto query = [&](const QString &sql) {
        return everyScope ? db.query(sql, {name}) : db.query(sql, {name, scope});
    };
    const platform::db::Rows found = query(
        QStringLiteral("SELECT Tagname, DataType0, ProgName0 FROM Table00 WHERE Tagname = ?1%1 ORDER BY rowid").arg(scoped(tagTable(0))));
    if (!found) {
        d.status = found.status;
        return d;
    }
    if (found.empty())
        return d;
    d.found = true;
    d.storedName = found.rows.front()[u"Tagname"];
    d.dataType = found.rows.front()[u"DataType0"];
    for (const platform::db::Row &row : found.rows)
        if (!d.scopes.contains(row[u"ProgName0"]))
            d.scopes << row[u"ProgName0"];
    // The base row is matched by its own path, deeper rows by their first ancestor column, which
    // holds the root tag, so members at any depth go without walking the tree.
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString root = level == 0 ? t.pathColumn : t.ancestorColumns.first();
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?1%3").arg(t.table, root, scoped(t));
        d.status = everyScope ? db.exec(sql, {name}) : db.exec(sql, {name, scope});
        if (!d.status)
            return d;
    }
    // Runs inside the transaction, so it sees the deletions above and finds only rows left in
    // other scopes.
    const platform::db::Rows left =
        db.query(QStringLiteral("SELECT 1 FROM Table00 WHERE Tagname = ?1 LIMIT 1"), {d.storedName});
    if (!left) {
        d.status = left.status;
        return d;
    }
    d.nameRemains = !left.empty();
    d.status = tx.commit();
    return d;
}

void cleanUpInMemory(Simulator &sim, const QString &name, const QString &dataType, const QStringList &scopes);

} // namespace

// A record with an empty Aoi field belongs to the record before it. With six records, where 1 is
// T, 2 and 3 are its members, 4 is U and 5 is the spare, deleting T drops 1 to 3 and leaves three:
// record 0, U and the spare.
void DelMarkedEntries(TextTable<15> &AOIInstanceTags, const QString &name)
{
    // An empty name would equal every blank Instance field.
    if (name.isEmpty() || AOIInstanceTags.size() < 2)
        return;
    const std::size_t spare = AOIInstanceTags.size() - 1;
    std::vector<bool> drop(AOIInstanceTags.size(), false);
    for (std::size_t i = 1; i < spare; ++i) {
        if (!namesInstance(AOIInstanceTags[i][instfield::Instance], name))
            continue;
        drop[i] = true;
        // Stops short of the spare, whose blank Aoi would otherwise pass for a member record.
        while (i + 1 < spare && AOIInstanceTags[i + 1][instfield::Aoi].isEmpty())
            drop[++i] = true;
    }
    std::size_t out = 1;
    for (std::size_t i = 1; i < AOIInstanceTags.size(); ++i)
        if (!drop[i])
            AOIInstanceTags[out++] = std::move(AOIInstanceTags[i]);
    AOIInstanceTags.resize(out);
}

// Each parameter record carries its instance's name, so records are matched singly; there is no
// spare to keep, and the last one is tested too.
void DelMarkedEntries(TextTable<23> &AOIProps, const QString &name)
{
    if (name.isEmpty() || AOIProps.size() < 2)
        return;
    AOIProps.erase(std::remove_if(AOIProps.begin() + 1, AOIProps.end(),
                                  [&](const TextRow<23> &r) { return namesInstance(r[propfield::Instance], name); }),
                   AOIProps.end());
}

Status DelTag(Simulator &sim, QString &TagToDel, TagGridViews *views)
{
    // A member path stands for the tag it belongs to (T.PRE deletes T); an
    // element keeps its subscript (T[3], T[3].PRE), has no base row of its
    // own and is refused below.
    if (const qsizetype dot = TagToDel.indexOf(u'.'); dot >= 0) {
        TagToDel.truncate(dot);
        sim.ClickedOnTag = TagToDel;
    }
    TagToDel = TagToDel.trimmed();
    if (TagToDel.isEmpty()) {
        refresh(views);
        return Status::success();
    }

    const Deleted d = deleteRows(sim.conn, TagToDel, sim.ProgTagsVisible, isReservedTagName(TagToDel));
    if (!d.status)
        return d.status;
    if (!d.found) {
        // These names skip the refusal when they have no base row and go on to the in-memory
        // clean-up, in the scope shown and with an empty data type.
        const bool silent = TagToDel == kCutMarkerName || TagToDel == kAliasTemporaryName ||
                            TagToDel == QLatin1String("?") || TagToDel == QLatin1String("??");
        if (!silent) {
            refusal();
            refresh(views);
            return Status::success();
        }
    }

    const QString name = d.found ? d.storedName : TagToDel;
    if (!d.nameRemains)
        cleanUpInMemory(sim, name, d.dataType, d.found ? d.scopes : QStringList{sim.ProgTagsVisible});
    refresh(views);
    return Status::success();
}

namespace {

// The value tables keep entries by scope: each scope a base row was deleted
// in is cleaned as the scope being edited, then restored.
void cleanUpInMemory(Simulator &sim, const QString &name, const QString &dataType, const QStringList &scopes)
{
    TagTables &tables = sim.Tags;
    const QString editing = tables.Scope;
    // The steps read the scope from tables.Scope, so it is switched for each pass and put back
    // before anything else runs.
    const auto inEachScope = [&](auto &&step) {
        for (const QString &scope : scopes) {
            tables.Scope = scope;
            step();
        }
        tables.Scope = editing;
    };
    // A substring test, so an array type such as "TIMER[5]" is matched as well.
    inEachScope([&] {
        if (dataType.contains(QLatin1String("TIMER")))
            DelFromTimerT4(tables, name);
        if (dataType.contains(QLatin1String("COUNTER")))
            DelFromCounterC5(tables, name);
        if (dataType.contains(QLatin1String("CONTROL")))
            DelFromControlR6(tables, name);
    });
    DelSymb(tables, name);
    inEachScope([&] {
        DelArrayTag(tables, name);
        DelFromListOfDTs(tables, name);
        DelFromListOfStyles(tables, name);
    });
    DelMarkedEntries(sim.AOIInstanceTags, name);
    DelMarkedEntries(sim.AOIProps, name);
    DelFromTagData(sim.TagStaging, name);
}

} // namespace

} // namespace varnholt
