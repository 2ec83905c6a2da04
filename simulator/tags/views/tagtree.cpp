/*
 * Turns a click on a tag row into SQL updates of the display marks, and builds the query that
 * reads the visible rows back. The ClickedN marks are the state both halves share: a toggle writes
 * N or -N on member rows and the grid query selects level N by those two values, so both must keep
 * the same coding. A toggle finds the path level by level, checks for members, then writes inside
 * a transaction. The grid query grows as text beside a list of values, and the two must stay in
 * step. Database failures come back as a Status.
 */
#include "simulator/tags/views/tagtree.h"

#include "simulator/tags/db/schema.h"

#include <array>
#include <optional>

namespace varnholt {

namespace {

using platform::db::Database;
using platform::db::Rows;
using platform::db::Status;
using platform::db::Transaction;
using platform::db::Value;

// The level whose members (next table) name the clicked row in which column,
// and the ancestor column of each deeper table that names that row.
// Level N's row is named in table M (> N) by ancestorColumns[N].
QString ancestorColumnFor(int level, int rowLevel) { return tagTable(level).ancestorColumns[rowLevel]; }

// The rows of one scope, or of every scope when none is named.
using Reach = std::optional<QString>;

// " AND <scope column> = ?n" when the reach names a scope, else nothing.
QString scopeSql(const TagTable &t, const Reach &scope, int parameter)
{
    // The parameter number must be the one at which the caller binds the scope. The plus sign
    // leaves the column's value as it is; in SQLite it also bars the term from using an index, so
    // that choice is left to the path or display-state term.
    return scope ? QStringLiteral(" AND +%1 = ?%2").arg(t.column(u"ProgName")).arg(parameter) : QString();
}

// A null clicked accepts a row in any state; otherwise the row must carry that mark. The scope is
// ?2 without a mark and ?3 with one, and the bound lists follow suit. status is written on failure
// alone, so one Status can pass through several calls and keep an earlier error; the caller must
// look at it before using the answer.
bool rowExists(Database &db, const TagTable &t, const Reach &scope, const QString &path, const QString &clicked,
               Status &status)
{
    const QString sql = clicked.isNull()
        ? QStringLiteral("SELECT 1 AS f FROM %1 WHERE %2 = ?1%3 LIMIT 1").arg(t.table, t.pathColumn, scopeSql(t, scope, 2))
        : QStringLiteral("SELECT 1 AS f FROM %1 WHERE %2 = ?1 AND %3 = ?2%4 LIMIT 1")
              .arg(t.table, t.pathColumn, t.column(u"Clicked"), scopeSql(t, scope, 3));
    const Rows rows = clicked.isNull() ? (scope ? db.query(sql, {path, *scope}) : db.query(sql, {path}))
                                       : (scope ? db.query(sql, {path, clicked, *scope}) : db.query(sql, {path, clicked}));
    if (!rows)
        status = rows.status;
    return !rows.empty();
}

// Looks one level down, so level must lie below the last one; toggle's loop bound sees to that.
// childRowsSql is given the number of the path parameter: 1 here, 2 in showChildren, where the new
// mark is bound first.
bool hasMembers(Database &db, int level, const Reach &scope, const QString &path, Status &status)
{
    const TagTable &child = tagTable(level + 1);
    const QString sql = QStringLiteral("SELECT 1 AS f FROM %1 WHERE %2%3 LIMIT 1")
                            .arg(child.table, childRowsSql(child, 1), scopeSql(child, scope, 2));
    const Rows rows = scope ? db.query(sql, {path, *scope}) : db.query(sql, {path});
    if (!rows)
        status = rows.status;
    return !rows.empty();
}

// Values are bound as mark, path, scope. An update that matches no row is no error in SQL, which
// is why toggle makes sure the row exists beforehand.
Status setClicked(Database &db, const TagTable &t, const QString &whereColumn, const Reach &scope,
                  const QString &path, const QString &value)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2%4")
                            .arg(t.table, t.column(u"Clicked"), whereColumn, scopeSql(t, scope, 3));
    return scope ? db.exec(sql, {value, path, *scope}) : db.exec(sql, {value, path});
}

// Opening shows the rows one level below the opened row.
Status showChildren(Database &db, const TagTable &child, const Reach &scope, const QString &path,
                    const QString &value)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3%4")
                            .arg(child.table, child.column(u"Clicked"), childRowsSql(child, 2), scopeSql(child, scope, 3));
    return scope ? db.exec(sql, {value, path, *scope}) : db.exec(sql, {value, path});
}

// Closing hides the descendants that are shown; a row already hidden
// (empty or never written) stays as it is, which the views read alike, so the
// shown rows are found through the display-state index.
Status hideShown(Database &db, const TagTable &t, const QString &whereColumn, const Reach &scope,
                 const QString &path)
{
    // At level 2 this finds the rows marked "2" or "-2" and gives both the hidden mark. The level
    // must be 1 or more, since base rows are marked differently; toggle starts its descent at
    // level + 1.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %2 IN (?2, ?3) AND %3 = ?4%4")
                            .arg(t.table, t.column(u"Clicked"), whereColumn, scopeSql(t, scope, 5));
    const QString hidden = QStringLiteral(""), shown = QString::number(t.level), open = QString::number(-t.level);
    return scope ? db.exec(sql, {hidden, shown, open, path, *scope}) : db.exec(sql, {hidden, shown, open, path});
}

// The mark of a row whose members are listed: "88" for a base row, "-3" at level 3. Level 0 needs
// a mark of its own because zero has no distinct negative.
QString openMark(int level) { return level == 0 ? QStringLiteral("88") : QStringLiteral("-%1").arg(level); }
// The mark of a listed row whose members are closed, such as "3" at level 3. For member rows it
// equals what toggle writes on the children of a row just opened.
QString shownMark(int level) { return level == 0 ? QStringLiteral("") : QString::number(level); }

// The first level that holds the path decides, and deeper levels are not searched. An open row is
// closed, another is opened; with no scope named, one open row among several of the same path is
// enough to close them all. A path found on no level gives a success status with NotFound, so a
// caller must look at status to tell that from a database error.
ToggleResult toggle(Database &db, const Reach &scope, const QString &pathIn)
{
    const QString path = pathIn.trimmed();
    ToggleResult result;
    // Every level but the last has rows with members (a level-4 DINT member
    // opens into its bits on level 5).
    for (int level = 0; level < kTagLevelCount - 1; ++level) {
        const TagTable &t = tagTable(level);
        Status status = Status::success();
        // A row found with the open mark plainly exists, so the second query is then skipped. An
        // error from the first query survives a successful second one, so the single check below
        // covers both.
        const bool open = rowExists(db, t, scope, path, openMark(level), status);
        const bool exists = open || rowExists(db, t, scope, path, QString(), status);
        if (!status.ok) {
            result.status = status;
            return result;
        }
        if (!exists)
            continue;
        // Asked before any write, so a row without members keeps its mark, and before the
        // transaction, so leaving here has nothing to undo.
        const bool members = hasMembers(db, level, scope, path, status);
        if (!status.ok) {
            result.status = status;
            return result;
        }
        if (!members) {
            result.outcome = ToggleOutcome::NoMembers;
            return result;
        }
        // Opening takes two updates, and closing takes one for the row plus one per deeper level.
        // Stopping halfway would leave a row marked closed with descendants still listed, so they
        // succeed or fail together.
        Transaction tx(db);
        if (!tx.beginStatus().ok) {
            result.status = tx.beginStatus();
            return result;
        }
        const TagTable &child = tagTable(level + 1);
        if (open) {
            // Closing a level 1 row gives it "1" again, then clears level 2 and deeper through
            // ancestorColumns[1], the column that names this row in those tables. The loop ends at
            // the first failed update.
            status = setClicked(db, t, t.pathColumn, scope, path, level == 0 ? QStringLiteral("") : shownMark(level));
            for (int deeper = level + 1; status.ok && deeper < kTagLevelCount; ++deeper)
                status = hideShown(db, tagTable(deeper), ancestorColumnFor(deeper, level), scope, path);
            result.outcome = ToggleOutcome::Collapsed;
        } else {
            // Opening a level 1 row writes "-1" on it and "2" on its direct members. Rows further
            // down are not touched.
            status = setClicked(db, t, t.pathColumn, scope, path, openMark(level));
            if (status.ok)
                status = showChildren(db, child, scope, path, QString::number(level + 1));
            result.outcome = ToggleOutcome::Expanded;
        }
        // The outcome was set before the commit, so a failure replaces the whole result: Expanded
        // or Collapsed is reported only when the commit succeeded.
        if (status.ok)
            status = tx.commit();
        if (!status.ok)
            result = {status, ToggleOutcome::NotFound};
        return result;
    }
    return result;
}

} // namespace

ToggleResult ToggleTagRow(Database &db, const QString &path) { return toggle(db, std::nullopt, path); }

// An empty scope string still counts as a named scope here, because the optional then holds a
// value; reaching all scopes takes the other overload.
ToggleResult ToggleTagRow(Database &db, const QString &scope, const QString &path) { return toggle(db, scope, path); }

// The names become the result's column names, and gridStatement sorts by Name0, so a field list
// without that name cannot be used with it. The list is built on the first call and the reference
// stays good while the program runs.
const std::vector<GridField> &monitorGridFields()
{
    static const std::vector<GridField> fields = {
        {QString(), QStringLiteral("Name")},
        {QStringLiteral("Clicked"), QStringLiteral("Clicked0")},
        {QStringLiteral("HasTags"), QStringLiteral("hasTags0")},
        {QStringLiteral("Name"), QStringLiteral("Name0")},
        {QStringLiteral("Value"), QStringLiteral("Value")},
        {QStringLiteral("ForceMask"), QStringLiteral("Force Mask")},
        {QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("DataType"), QStringLiteral("Data Type")},
        {QStringLiteral("Description"), QStringLiteral("Description")},
        {QStringLiteral("AliasFor"), QStringLiteral("Alias For")},
        {QStringLiteral("BaseTag"), QStringLiteral("Base Tag")},
        {QStringLiteral("Usage"), QStringLiteral("Usage")},
        {QStringLiteral("Class"), QStringLiteral("Class")},
        {QStringLiteral("ProgName"), QStringLiteral("ProgName0")},
    };
    return fields;
}

// Class stands here twice under different names, the second time with a base column, so the
// position in this list and not the stem tells the two apart.
const std::vector<GridField> &editGridFields()
{
    static const std::vector<GridField> fields = {
        {QString(), QStringLiteral("Name")},
        {QStringLiteral("Clicked"), QStringLiteral("Clicked0")},
        {QStringLiteral("HasTags"), QStringLiteral("hasTags0")},
        {QStringLiteral("Name"), QStringLiteral("Name0")},
        {QStringLiteral("AliasFor"), QStringLiteral("Alias For")},
        {QStringLiteral("BaseTag"), QStringLiteral("Base Tag")},
        {QStringLiteral("DataType"), QStringLiteral("Data Type")},
        {QStringLiteral("Style"), QStringLiteral("Style")},
        {QStringLiteral("Description"), QStringLiteral("Description")},
        {QStringLiteral("Usage"), QStringLiteral("Usage")},
        {QStringLiteral("Class"), QStringLiteral("Class")},
        {QStringLiteral("Class"), QStringLiteral("TagNo"), QStringLiteral("TagNo")},
        {QStringLiteral("ProgName"), QStringLiteral("ProgName0")},
    };
    return fields;
}

namespace {

// The grid query with its values bound; invalid when it does not compile.
platform::db::Statement gridStatement(Database &db, const QString &scope, const TagFilter &filter,
                                      const std::vector<GridField> &fields)
{
    // Placeholders in this query are bare question marks, bound by position. Code that adds one to
    // the text must push its value in the same order, or the later values slide onto the wrong
    // terms.
    std::vector<Value> params;
    QStringList selects;
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        QStringList columns;
        for (const GridField &f : fields) {
            // With stem Class and base column TagNo, level 0 reads TagNo and level 2 reads the
            // Class column of its own table. A column the table lacks becomes NULL instead of
            // being dropped, because the parts of a UNION must have equally many columns.
            QString column = f.stem.isEmpty()                          ? t.pathColumn
                             : level == 0 && !f.baseColumn.isEmpty() ? f.baseColumn
                                                                     : t.column(f.stem);
            // The bit rows hold no force mask, description or members.
            if (!t.columns.contains(column))
                column = QStringLiteral("NULL");
            // A UNION takes its column names from its first select, so level 0 alone names them.
            // The quotes are needed for names with a blank, such as Force Mask.
            columns << (level == 0 ? QStringLiteral("%1 AS \"%2\"").arg(column, f.name) : column);
        }
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(u", "), t.table,
                                                                                 t.column(u"ProgName"));
        // The filter terms go on base rows alone, which need no display mark to be listed; the
        // deeper selects go by mark.
        if (level == 0) {
            QString sql = select + QStringLiteral(" AND Tagname <> ?");
            params.emplace_back(scope);
            params.emplace_back(kCutTagMarker);
            if (!filter.TypeNames.isEmpty()) {
                QStringList ranges;
                // Type DINT asks for names from DINT up to but not including DINT], which takes in
                // DINT itself and DINT[10], since [ sorts before ]. The brackets around the joined
                // ranges keep the OR from escaping the scope and marker terms.
                for (const QString &type : filter.TypeNames) {
                    ranges << QStringLiteral("(DataType0 >= ? AND DataType0 < ?)");
                    params.emplace_back(type);
                    params.emplace_back(type + u']');
                }
                sql += QStringLiteral(" AND (%1)").arg(ranges.join(u" OR "));
            }
            if (filter.CanBeForced) {
                // Six characters is the length of "local:", so Local:1:O passes in whatever case
                // it is written, and so does an alias whose target begins that way.
                sql += QStringLiteral(" AND (lower(substr(Tagname, 1, 6)) = ? OR lower(substr(AliasFor0, 1, 6)) = ?)");
                params.emplace_back(QStringLiteral("local:"));
                params.emplace_back(QStringLiteral("local:"));
            }
            selects << sql;
            continue;
        }
        // Member rows are found by display state (few are open), one select
        // per state, each read from the display-state index in sort-key
        // order, so the union merges them without a sort.
        for (const QString &state : {QString::number(level), QString::number(-level)}) {
            // A row carries one mark at a time, so the two selects cannot return it twice and
            // UNION ALL needs no check for duplicates. The first ancestor column names the base
            // tag, where the marker of a cut tag shows on member rows.
            selects << select + QStringLiteral(" AND %1 = ? AND %2 <> ?").arg(t.column(u"Clicked"), t.ancestorColumns.first());
            params.emplace_back(scope);
            params.emplace_back(state);
            params.emplace_back(kCutTagMarker);
        }
    }
    const QString sql = selects.join(u" UNION ALL ") + QStringLiteral(" ORDER BY Name0");
    platform::db::Statement st = db.prepare(sql);
    // Parameters count from 1 and the list from 0. An invalid statement gets no values and is
    // handed back as it is; both callers test it before reading.
    for (std::size_t i = 0; st.isValid() && i < params.size(); ++i)
        st.bind(int(i) + 1, params[i]);
    return st;
}

} // namespace

Rows QueryTagGrid(Database &db, const QString &scope, const TagFilter &filter, const std::vector<GridField> &fields)
{
    platform::db::Statement st = gridStatement(db, scope, filter, fields);
    if (!st.isValid())
        return Rows{Status::failure(db.lastError()), {}};
    return st.fetchAll();
}

// A statement that does not compile returns before visit is called. Once reading has begun, visit
// may have had rows before an error turns up, so the status matters even when rows arrived.
Status QueryTagGrid(Database &db, const QString &scope, const TagFilter &filter, const std::vector<GridField> &fields,
                    const std::function<void(const platform::db::RowCursor &)> &visit)
{
    platform::db::Statement st = gridStatement(db, scope, filter, fields);
    if (!st.isValid())
        return Status::failure(db.lastError());
    return st.forEachRow(visit);
}

} // namespace varnholt
