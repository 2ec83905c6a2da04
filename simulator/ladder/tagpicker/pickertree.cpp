/*
 * Lists the tag rows a picker shows and changes which of them are open. The display state is a
 * text in each level table's Clicked column: "88" marks an open base row, a positive level number
 * a shown member row and a negative one an open member row. A toggle goes to the database first
 * and rebuild() then reads the rows back, so the tree holds only a copy, a current row number and
 * the first row it tried to expand. That remembered row is what UndoExpansion closes; a pick
 * clears the state of all five tables.
 */
#include "simulator/ladder/tagpicker/pickertree.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/views/tagtree.h"

#include <QStringList>

#include <algorithm>

namespace varnholt::tagpicker {

using platform::db::Database;
using platform::db::Status;
using platform::db::Value;

namespace {

constexpr int kTwipsHidden = 0;

// The deepest level the pickers list (the last lookup table): its rows are
// never opened.
constexpr int kDeepestLevel = kLookupLevelCount - 1;

// The text an open row carries: "88" for a base row, "-2" for a row of level 2.
QString openMark(int level) { return level == 0 ? QStringLiteral("88") : QStringLiteral("-%1").arg(level); }

// The scope condition on one level table, with its values.
QString scopeCondition(const TagTable &t, const PickerQuery &q, std::vector<Value> &params)
{
    // Each case that adds a "?" also appends its value to params, so the call must come at the
    // point where its text joins the SQL.
    switch (q.rule) {
    case ScopeRule::Any:
        return {};
    case ScopeRule::ControllerOnly:
        params.emplace_back(kControllerScope);
        return QStringLiteral(" AND %1 = ?").arg(t.column(u"ProgName"));
    case ScopeRule::ProgramOnly:
        params.emplace_back(q.program);
        return QStringLiteral(" AND %1 = ?").arg(t.column(u"ProgName"));
    case ScopeRule::AnyProgram:
        params.emplace_back(kControllerScope);
        return QStringLiteral(" AND %1 <> ?").arg(t.column(u"ProgName"));
    }
    return {};
}

} // namespace

// The sign tells open from shown and does not affect the level: "2" and "-2" both give 2. Empty,
// "88", unreadable text and numbers outside 1 to 4 give 0.
int PickerRow::level() const
{
    const QString c = clicked.trimmed();
    if (c.isEmpty() || c == u"88")
        return 0;
    bool ok = false;
    const int n = std::abs(c.toInt(&ok));
    return ok && n >= 1 && n <= 4 ? n : 0;
}

// An open row gets the minus picture even if it is not marked as having members. With clicked "-2"
// the cell has "MINUS12W" and 12 blanks; with clicked "1" and hasTags "99" it has "PLUS8W" and 8.
NameCell nameCell(const PickerRow &row)
{
    NameCell cell;
    cell.path = row.path;
    const int level = row.level();
    const bool open = row.clicked.trimmed().startsWith(u'-') || row.clicked.trimmed() == u"88";
    const bool members = row.hasTags.trimmed() == u"99";
    const QString suffix = level == 0 ? QStringLiteral("W") : QStringLiteral("%1W").arg(4 + 4 * level);
    if (open)
        cell.picture = QStringLiteral("MINUS") + suffix;
    else if (members)
        cell.picture = QStringLiteral("PLUS") + suffix;
    // A base tag without members starts at the left edge; a member row keeps
    // its level's indent whether or not it has a picture.
    cell.blanks = level == 0 && cell.picture.isEmpty() ? 0 : 4 + 4 * level;
    return cell;
}

// A level outside 0 to 4 is clamped, so the array is not read out of bounds.
int expanderWidth(int level)
{
    static constexpr std::array<int, 5> widths{12, 23, 35, 47, 59};
    return widths[std::clamp(level, 0, 4)];
}

// A width of 0 stands for a row without a picture and is not hit, even at x 0.
bool hitsPicture(int xInCell, int pictureWidth) { return pictureWidth > 0 && xInCell >= 0 && xInCell <= pictureWidth; }

// The widths follow the column order in pickcol: mark, name, four hidden columns, data type,
// description and the hidden scope.
const PickerGridTraits &aliasPickerGrid()
{
    static const PickerGridTraits traits{{250, 2400, 0, 0, 0, 0, 1700, 1300, kTwipsHidden}, true};
    return traits;
}

const PickerGridTraits &searchBrowserGrid()
{
    static const PickerGridTraits traits{{250, 2400, 0, 0, 0, 0, 1700, 1300, kTwipsHidden}, false};
    return traits;
}

const PickerGridTraits &trendTagGrid()
{
    static const PickerGridTraits traits{
        {250, 6000, 0, 0, 0, 0, kTwipsGridDefault, kTwipsGridDefault, kTwipsGridDefault}, true};
    return traits;
}

// Joins nine SELECTs, one for the base rows and two for each of levels 1 to 4, into one sorted
// result. Values are collected in the order of their "?" marks: exclusion, cut marker, state,
// scope. With a scope rule that makes 3 for level 0 and 4 for each of the other eight, 35 in all.
PickerRows queryPickerRows(Database &db, const PickerQuery &query)
{
    std::vector<Value> params;
    QStringList selects;
    const QString exclusion = query.exclusion.trimmed();
    for (int level = 0; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        // Member rows are compared by their first ancestor column, so leaving out a tag leaves out
        // its members too.
        const QString root = level == 0 ? t.pathColumn : t.ancestorColumns.first();
        QStringList columns{t.pathColumn, t.column(u"Clicked"), t.column(u"HasTags"), t.column(u"Name"),
                            t.column(u"Style"), t.column(u"DataType"), t.column(u"Description"),
                            t.column(u"ProgName")};
        // A UNION takes its column names from the first SELECT, so only level 0 needs aliases; the
        // ORDER BY below relies on Name0.
        if (level == 0) {
            static const QStringList names{QStringLiteral("Name"),  QStringLiteral("Clicked0"),
                                           QStringLiteral("hasTags0"), QStringLiteral("Name0"),
                                           QStringLiteral("Style"), QStringLiteral("Data Type"),
                                           QStringLiteral("Description"), QStringLiteral("ProgName0")};
            for (int i = 0; i < columns.size(); ++i)
                columns[i] = QStringLiteral("%1 AS \"%2\"").arg(columns[i], names[i]);
        }
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> ? AND %3 <> ?")
                                   .arg(columns.join(u", "), t.table, root);
        // The null string means no condition on the state, so base rows are listed open or closed.
        // Deeper rows are listed when shown, as "2", or open, as "-2".
        const QStringList states = level == 0 ? QStringList{QString()}
                                              : QStringList{QString::number(level), QString::number(-level)};
        for (const QString &state : states) {
            params.emplace_back(exclusion);
            params.emplace_back(kCutTagMarker);
            QString sql = select;
            if (!state.isNull()) {
                sql += QStringLiteral(" AND %1 = ?").arg(t.column(u"Clicked"));
                params.emplace_back(state);
            }
            sql += scopeCondition(t, query, params);
            selects << sql;
        }
    }
    const QString sql = selects.join(u" UNION ALL ") + QStringLiteral(" ORDER BY Name0");
    platform::db::Statement st = db.prepare(sql);
    if (!st.isValid())
        return {Status::failure(db.lastError()), {}};
    // Bind positions count from 1, the vector from 0.
    for (std::size_t i = 0; i < params.size(); ++i)
        st.bind(int(i) + 1, params[i]);
    // Fields are filled by position, so the column list above and the members of PickerRow must
    // keep the same order. Rows read before a failure stay in the result; check the status first.
    PickerRows result;
    result.status = st.forEachRow([&](const platform::db::RowCursor &c) {
        result.rows.push_back({c.text(0), c.text(1), c.text(2), c.text(3), c.text(4), c.text(5), c.text(6),
                               c.text(7)});
    });
    return result;
}

// Resets the five tables in one transaction. A failed update returns before the commit.
Status CloseOpenRecsets(Database &db)
{
    platform::db::Transaction tx(db);
    if (!tx.beginStatus().ok)
        return tx.beginStatus();
    for (int level = 0; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        const QString clicked = t.column(u"Clicked");
        // Only rows that are shown or open change, found through the
        // display-state index.
        const Status st = level == 0
            ? db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.table, clicked),
                      {QStringLiteral(""), QStringLiteral("88")})
            : db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IN (?, ?)").arg(t.table, clicked),
                      {QStringLiteral(""), QString::number(level), QString::number(-level)});
        if (!st.ok)
            return st;
    }
    return tx.commit();
}

void PickerTree::setCurrentRow(int row) { m_current = std::clamp(row, 0, int(m_rows.size())); }

// Grid row 1 is m_rows[0]. The pointer is good only until the next rebuild replaces the rows.
const PickerRow *PickerTree::rowAt(int row) const
{
    return row >= 1 && row <= int(m_rows.size()) ? &m_rows[std::size_t(row - 1)] : nullptr;
}

Status PickerTree::rebuild()
{
    // The grid keeps its current row number, not its tag: a toggle changes
    // only rows below the row toggled, so the row clicked stays current.
    const int oldIndex = m_current;
    // A failed query leaves the old rows and the current row untouched.
    PickerRows fresh = queryPickerRows(m_db, m_query);
    if (!fresh.status.ok)
        return fresh.status;
    m_rows = std::move(fresh.rows);
    // Row 12 becomes 8 when only 8 rows are left, and 0, the heading, when there are none.
    m_current = std::min(oldIndex, int(m_rows.size()));
    return Status::success();
}

Status PickerTree::toggleCurrent()
{
    m_note.clear();
    if (const PickerRow *row = rowAt(m_current)) {
        // The key is a copy, as rebuild() replaces the row it is taken from.
        const RowKey key{row->path.trimmed(), row->scope};
        if (row->level() >= kDeepestLevel) {
            // Its bits lie below the last level the pickers list.
            if (row->hasTags.trimmed() == u"99")
                m_note = QStringLiteral("The bits of %1 are not listed here: type the bit after its name (%1.0).")
                             .arg(key.path);
            return rebuild();
        }
        // A path toggles in every scope: a program tag and a controller tag
        // of one name open and close together.
        const ToggleResult r = ToggleTagRow(m_db, key.path);
        // A failed toggle returns without a rebuild, so the old listing stays.
        if (!r.status.ok)
            return r.status;
        // A try on a row without members is an expand attempt too.
        if (m_firstExpanded.isEmpty() && (r.outcome == ToggleOutcome::Expanded || r.outcome == ToggleOutcome::NoMembers))
            m_firstExpanded = key;
    }
    return rebuild();
}

Status PickerTree::UndoExpansion()
{
    if (m_firstExpanded.isEmpty())
        return Status::success();
    // Looks for the level at which the path is open before toggling, because a toggle on a closed
    // row would open it. Once the row is closed, a second call finds nothing and changes nothing.
    for (int level = 0; level <= 3; ++level) {
        const TagTable &t = tagTable(level);
        const platform::db::Rows open = m_db.query(
            QStringLiteral("SELECT 1 AS f FROM %1 WHERE %2 = ? AND %3 = ? LIMIT 1")
                .arg(t.table, t.pathColumn, t.column(u"Clicked")),
            {m_firstExpanded.path, openMark(level)});
        if (!open)
            return open.status;
        if (open.empty())
            continue;
        // Closing an open row hides everything below it, at every level.
        const ToggleResult r = ToggleTagRow(m_db, m_firstExpanded.path);
        return r.status;
    }
    return Status::success();
}

// The result is a grid row for setCurrentRow, one more than the index in m_rows. Blank text gives
// 0 without a search.
int PickerTree::findRow(const QString &text) const
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].path.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

std::optional<QString> PickerTree::currentPath() const
{
    if (const PickerRow *row = rowAt(m_current))
        return row->path.trimmed();
    return std::nullopt;
}

// The path is returned even when clearing the state fails, so the status needs its own check. The
// rows held here are not queried again.
PickerTree::Pick PickerTree::pick()
{
    Pick p;
    p.path = currentPath();
    p.status = CloseOpenRecsets(m_db);
    return p;
}

} // namespace varnholt::tagpicker
