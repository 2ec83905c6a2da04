#include "simulator/tags/tagedits/tagedits.h"

#include "simulator/tags/tagedits/typedrows.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/busycursor.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/carryover.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/typetext/typedims.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace varnholt {

using platform::db::Database;
using platform::db::Row;
using platform::db::Status;
using platform::db::Value;

// Holds one change: the hourglass, the busy flag and the change state, all
// given back on every path out of the change.
class ChangeGuard {
public:
    explicit ChangeGuard(TagEdits &edits) : m_edits(edits) { m_edits.m_busy = true; }
    ~ChangeGuard()
    {
        m_edits.m_change = TypeChangeContext::none();
        m_edits.m_busy = false;
    }
    ChangeGuard(const ChangeGuard &) = delete;
    ChangeGuard &operator=(const ChangeGuard &) = delete;

private:
    TagEdits &m_edits;
    platform::BusyCursor m_cursor;
};

namespace {

const QString kRetypeTitle = QStringLiteral("The data type of tag %1 was not changed.");
const QString kAliasTitle = QStringLiteral("Tag %1 was not made an alias.");
const QString kBusyReason = QStringLiteral("Another change of a tag is under way.");

// While the logic runs, a value the student enters and every value the
// logic writes live in memory; the tag database has them only when the run
// ends. A retype during a run carries over what the tag holds now: its
// rows (levels 1 to 5, bit rows left out as the carry-over leaves them)
// take its running values first, inside the retype's transaction. A row
// the running tables do not know keeps its stored value.
std::optional<QString> runningValueOf(Simulator &sim, const QString &path)
{
    const AccessTarget target = values::resolveReadThroughAliases(sim, path, false);
    if (target.kind == AccessTarget::Kind::None)
        return std::nullopt;
    QString value = values::readTarget(sim, target);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

Status storeRunningValues(Simulator &sim, const QString &root, const QString &scope)
{
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        // Table and column names come from the schema, never from input.
        const platform::db::Rows rows = sim.conn.query(
            QStringLiteral("SELECT rowid AS id, %1 AS p FROM %2 WHERE %3 = ?1 AND %4 = ?2 AND %5 IS NOT NULL "
                           "AND %5 <> '' AND %6")
                .arg(t.pathColumn, t.table, t.ancestorColumns.first(), t.column(u"ProgName"), t.column(u"Value"),
                     notBitRowSql(t)),
            {root, scope});
        if (!rows)
            return rows.status;
        for (const auto &row : rows.rows) {
            const std::optional<QString> value = runningValueOf(sim, row[u"p"]);
            if (!value)
                continue;
            if (Status s = sim.conn.exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(t.table, t.column(u"Value")),
                                         {*value, row[u"id"].toLongLong()});
                !s)
                return s;
        }
    }
    return Status::success();
}

// Value0 of the retyped base row; nullopt leaves it unset.
std::optional<QString> newBaseValue(const TypeTextParse &type, bool emptyType, const TypeChangeContext &change,
                                    const QString &oldValue)
{
    if (emptyType)
        return change.OldTypeIsAtomic && !oldValue.isEmpty() ? oldValue : QStringLiteral("0");
    // An array's own row holds no value of its own (the views show "{...}").
    if (!isAtomicBaseType(type.base) || !type.dims.isEmpty())
        return std::nullopt;
    // A single value keeps its old number in its new type; a former
    // structure has none and starts at 0.
    return change.OldTypeIsAtomic ? convertedValueText(oldValue, type.base) : QStringLiteral("0");
}

Value textOrNull(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value(nullptr);
}

// scope of the row that names it, then controller scope.
struct ChainAnswer {
    Status status = Status::success();
    bool loops = false;
};

ChainAnswer chainReturnsTo(Database &db, const QString &target, bool controllerOnly, const QString &name,
                           const QString &scope)
{
    ChainAnswer a;
    QString root = rootOf(target);
    QString fromScope = scope;
    bool onlyController = controllerOnly;
    for (int step = 0; step < 64 && !root.isEmpty(); ++step) {
        const platform::db::Rows rows = db.query(
            QStringLiteral("SELECT ProgName0, AliasFor0 FROM Table00 WHERE Tagname = ?1 AND "
                           "(ProgName0 = ?2 OR ProgName0 = ?3) ORDER BY ProgName0 = ?3, rowid LIMIT 1"),
            {root, onlyController ? kControllerScope : fromScope, kControllerScope});
        if (!rows) {
            a.status = rows.status;
            return a;
        }
        if (rows.empty())
            return a;
        const Row &r = rows.rows.front();
        if (QString::compare(root, name, Qt::CaseInsensitive) == 0 && r[u"ProgName0"] == scope) {
            a.loops = true;
            return a;
        }
        QString next = r[u"AliasFor0"];
        onlyController = cutControllerSuffix(next);
        fromScope = r[u"ProgName0"];
        root = rootOf(next);
    }
    // A chain longer than any project holds is treated as one that loops.
    a.loops = !root.isEmpty();
    return a;
}

// The rows under one tag or member, through an index (rowsUnderAncestorSql),
// the scope kept out of the index choice: by the scope index each of these
// statements read every row of the scope on its level.
QString clearAliasColumnsSql(const TagTable &t)
{
    return QStringLiteral("UPDATE %1 SET %2 = NULL, %3 = NULL WHERE %4 AND +%5 = ?2")
        .arg(t.table, t.column(u"AliasFor"), t.column(u"BaseTag"), rowsUnderAncestorSql(t, 0, 1),
             t.column(u"ProgName"));
}

QString deleteUnderSql(const TagTable &t, int depth)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 AND +%3 = ?2")
        .arg(t.table, rowsUnderAncestorSql(t, depth, 1), t.column(u"ProgName"));
}

Status setAliasColumnsNull(Database &db, const QString &name, const QString &scope)
{
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const Status s = db.exec(clearAliasColumnsSql(t), {name, scope});
        if (!s)
            return s;
    }
    return Status::success();
}

QString withoutControllerMark(QString text)
{
    cutControllerSuffix(text);
    return text;
}

} // namespace

TagEdits::TagEdits(Simulator &sim, EditTagsView &view, AOIPropsRebuild &props)
    : m_sim(sim), m_view(view), m_props(props)
{
}

Status TagEdits::refuse(const QString &title, const QString &tag, const QString &reason)
{
    platform::MessageBoxRequest box;
    box.text = title.arg(tag) + u'\n' + reason;
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
    return Status::failure(reason);
}

Status TagEdits::SetDataType(QString &NameToSet, const QString &TypeToSet)
{
    NameToSet = NameToSet.trimmed();
    if (m_busy)
        return refuse(kRetypeTitle, NameToSet, kBusyReason);
    ChangeGuard guard(*this);
    Database &db = m_sim.conn;
    const QString scope = m_sim.ProgTagsVisible;
    const QString typeText = TypeToSet.trimmed();
    const bool emptyType = typeText.isEmpty();

    TypeTextParse type;
    std::int64_t newRows = 0;
    if (!emptyType) {
        const TagTypeCheck check = checkTagType(NameToSet, typeText);
        if (!check.status)
            return refuse(kRetypeTitle, NameToSet, check.status.error);
        type.base = check.base;
        type.dims = check.dims;
        newRows = check.rows;
    }

    const BaseRow old = baseRowOf(db, NameToSet, scope);
    if (!old.status)
        return refuse(kRetypeTitle, NameToSet, old.status.error);
    if (!old.found)
        return refuse(kRetypeTitle, NameToSet, QStringLiteral("There is no tag of that name in the scope shown."));
    const QString prevName = old.row[u"Tagname"];
    if (!emptyType && old.row[u"AliasFor0"].isEmpty()) {
        const QString refused = checkProjectChange(
            m_sim, m_sim.Types, RuleTag{NameToSet, scope, type.base, ruleDimensions(type.dims)}, prevName);
        if (!refused.isEmpty())
            return refuse(kRetypeTitle, NameToSet, refused);
    }
    if (!emptyType) {
        const QString lost = RetypeRefusal(m_sim.Tags, scope, prevName, typeText, old.row[u"DataType0"]);
        if (!lost.isEmpty())
            return refuse(kRetypeTitle, NameToSet, lost);
    }
    m_change = TypeChangeContext::changingFrom(old.row[u"DataType0"]);

    const std::int64_t tagNo = m_sim.HighestTagNo + 1;
    const QString aliasFor = old.row[u"AliasFor0"];
    const QString baseTag = old.row[u"BaseTag0"];
    {
        platform::db::Transaction tx(db);
        Status s = tx.beginStatus();
        // The levels that lose many of a large tag's old rows have their
        // indexes set aside and built once at the end; the builder does the
        // same for the levels its new rows fill.
        std::optional<TagIndexSuspension> aside;
        if (s && std::max(newRows, checkTagType(prevName, m_change.OldDataType).rows) >= kBulkTagRows) {
            const BulkLevels bulk = bulkLevelsOfTag(db, prevName, scope);
            s = bulk.status;
            if (s && bulk.levels.any()) {
                aside.emplace(db, bulk.levels, TagIndexSuspension::DisplayStates::Kept);
                s = aside->dropStatus();
            }
        }
        // The old rows' values are read out and the rows deleted; the base
        // row stays under the marker while the new rows take the values.
        QString oldValue = old.row[u"Value0"];
        if (s && m_sim.ScanningIsOn) {
            const ScopeSwap swap(m_sim.Tags, scope);
            s = storeRunningValues(m_sim, prevName, scope);
            if (!oldValue.isEmpty())
                oldValue = runningValueOf(m_sim, prevName).value_or(oldValue);
        }
        if (s) {
            TakenOldRows taken = takeOldTagRows(db, prevName, scope, oldValue,
                                                !parseTypeText(m_change.OldDataType).dims.isEmpty());
            s = taken.status;
            m_change = TypeChangeContext::changingFrom(old.row[u"DataType0"], std::move(taken.values));
        }
        if (s)
            s = db.exec(QStringLiteral("UPDATE Table00 SET Tagname = ?1, Name0 = ?1 WHERE rowid = ?2"),
                        {kMarkerName.toString(), old.rowId});
        if (s) {
            QString marker = kMarkerName.toString();
            s = DelTag(m_sim, marker, nullptr);
        }
        if (s) {
            const bool noRows = typeText == u"BOOL" || typeText == u"REAL" || emptyType;
            Value style = nullptr;
            if (type.base == u"REAL")
                style = QStringLiteral("Float");
            else if (type.base == u"DINT" || type.base == u"INT" || type.base == u"SINT")
                style = QStringLiteral("Decimal");
            QString description = old.row[u"Description0"];
            const QString typeDescription = typeDescriptionOf(m_sim.Types, type.base);
            if (!typeDescription.isEmpty())
                description = typeDescription;
            s = db.exec(QStringLiteral("INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, AliasFor0, BaseTag0, "
                                       "DataType0, Description0, Style0, hasTags0, Value0, Clicked0) "
                                       "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, '')"),
                        {tagNo, NameToSet, old.row[u"ProgName0"], aliasFor, baseTag, typeText, description, style,
                         noRows ? QString() : QStringLiteral("99"),
                         textOrNull(newBaseValue(type, emptyType, m_change,
                                                 m_change.OldValues ? m_change.OldValues->base() : oldValue))});
        }
        if (s && !emptyType) {
            TagRowWriter writer(db);
            TagRowsContext ctx{writer, scope, m_change};
            const QString rowStyle = type.base == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
            s = buildRowsOfType(m_sim, ctx, m_props, NameToSet, type.base, type.dims, rowStyle, aliasFor, baseTag);
        }
        if (s && aside)
            s = aside->restore();
        if (s)
            s = tx.commit();
        if (!s)
            return refuse(kRetypeTitle, NameToSet, s.error);
    }
    m_sim.HighestTagNo = tagNo;

    m_view.hideDataTypeEditors();
    if (structureListsOf(type.base)) {
        m_view.setCellText(m_view.currentRow(), EditTagsColumn::Style, QString());
        m_view.setStyleCellColour(kNoStyleCellColour);
    }

    Status registered = Status::success();
    {
        ScopeSwap swap(m_sim.Tags, scope);
        TagTables &tables = m_sim.Tags;
        // Out of the old type's record table whatever its dimensions, into the new one's.
        if (const auto lists = structureListsOf(m_change.OldBaseType))
            lists->del(tables, prevName);
        if (const auto lists = structureListsOf(type.base))
            lists->add(tables, NameToSet);
        registered = ChangeArray(m_sim, NameToSet, typeText, m_change.OldDataType);
        if (registered && type.dims.isEmpty())
            registered = fileRecordValues(m_sim, NameToSet, type.base);
        DelFromListOfDTs(tables, prevName);
        AddToListOfDTs(tables, NameToSet, typeText);

        fileMemberValues(m_sim, NameToSet, type.base, type.dims);
    }

    // Its aliases stand for it: they take the new type as well.
    const Status followed = followTarget(NameToSet, scope);

    if (m_view.currentRow() + 1 == m_view.rowCount())
        m_view.setEditingNewRow(true);
    else
        m_view.rebuildGrid();
    if (!followed)
        return refuse(QStringLiteral("An alias of tag %1 could not take its new data type."), NameToSet,
                      followed.error);
    if (!registered) {
        // The rows are in place; only the stored values could not follow them.
        return refuse(QStringLiteral("The values of tag %1 could not follow its new data type."), NameToSet,
                      registered.error);
    }
    return Status::success();
}

Status TagEdits::SetAlias(QString &TheAlias)
{
    const int keepRow = m_view.currentRow();
    const int keepColumn = m_view.currentColumn();
    const int row = keepRow;
    const QString name = rowTagPath(m_view, row);
    const bool controllerAsked = cutControllerSuffix(TheAlias);
    TheAlias = TheAlias.trimmed();
    if (m_busy)
        return refuse(kAliasTitle, name, kBusyReason);
    ChangeGuard guard(*this);
    m_view.hideAliasEditors();
    m_view.setEditRow(row);
    m_view.setAliasNameToSet(name);
    const bool newTagRow = row + 1 == m_view.rowCount();
    const QString scope = m_sim.ProgTagsVisible;
    Database &db = m_sim.conn;
    m_view.setNotFoundMark(row, false);

    // The base is what the alias ends at, the target itself when that is no
    // alias, as the open of a project and New Tag record it: the values
    // entered on a tag reach the aliases that name it as their base.
    const QString base = TheAlias.isEmpty() ? QString() : FindBaseTag(m_sim.Tags.Symbols, TheAlias);
    const Target target = TheAlias.isEmpty() ? Target{} : findTarget(db, TheAlias, scope, controllerAsked);
    if (!target.status)
        return refuse(kAliasTitle, name, target.status.error);

    const auto restoreCell = [&] { m_view.setCurrentCell(keepRow, keepColumn); };
    if (!TheAlias.isEmpty() && !target.found) {
        // Nothing to take a definition from: the row shows the cross and the
        // tag stays as it was.
        m_view.setNotFoundMark(row, true);
        m_view.setCellText(row, EditTagsColumn::AliasFor, TheAlias);
        m_view.setCellText(row, EditTagsColumn::BaseTag, QString());
        if (newTagRow)
            m_view.setEditingNewRow(true);
        m_view.repaintAliasPicker();
        restoreCell();
        return Status::success();
    }

    if (newTagRow) {
        m_view.setCellText(row, EditTagsColumn::AliasFor, TheAlias);
        m_view.setCellText(row, EditTagsColumn::BaseTag, base);
        if (target.found) {
            m_view.setCellText(row, EditTagsColumn::DataType, target.dataType);
            m_view.setCellText(row, EditTagsColumn::Style, target.style);
            if (!target.description.isEmpty())
                m_view.setCellText(row, EditTagsColumn::Description, target.description);
            m_view.setAliasNameToSet(kAliasTemporaryName.toString());
            m_view.setNameEditorText(kAliasTemporaryName.toString());
        }
        m_view.setEditingNewRow(true);
        m_view.repaintAliasPicker();
        restoreCell();
        return Status::success();
    }

    const BaseRow own = baseRowOf(db, name, scope);
    if (!own.status)
        return refuse(kAliasTitle, name, own.status.error);
    if (!own.found)
        return refuse(kAliasTitle, name, QStringLiteral("There is no tag of that name in the scope shown."));
    const QString storedName = own.row[u"Tagname"];

    if (TheAlias.isEmpty()) {
        // The alias ends; the tag keeps its type, value and rows.
        platform::db::Transaction tx(db);
        Status s = tx.beginStatus();
        if (s)
            s = db.exec(QStringLiteral("UPDATE Table00 SET AliasFor0 = NULL, BaseTag0 = NULL WHERE rowid = ?1"),
                        {own.rowId});
        if (s)
            s = setAliasColumnsNull(db, storedName, scope);
        if (s)
            s = tx.commit();
        if (!s)
            return refuse(kAliasTitle, name, s.error);
        m_sim.Tags.Symbols.removeIf([&](const SymbolEntry &e) { return e.AliasName == storedName; });
        m_view.setCellText(row, EditTagsColumn::AliasFor, QString());
        m_view.setCellText(row, EditTagsColumn::BaseTag, QString());
        m_view.repaintAliasPicker();
        m_view.rebuildGrid();
        restoreCell();
        return Status::success();
    }

    const AliasWrite written = writeAlias(own, scope, TheAlias, base, target, controllerAsked, true);
    if (!written.refusal.isEmpty())
        return refuse(kAliasTitle, name, written.refusal);
    const Status &entered = written.entered;

    m_view.setCellText(row, EditTagsColumn::AliasFor, written.storedAlias);
    m_view.setCellText(row, EditTagsColumn::BaseTag, written.storedBase);
    m_view.setCellText(row, EditTagsColumn::DataType, target.dataType);
    m_view.setCellText(row, EditTagsColumn::Style, target.style);
    m_view.setCellText(row, EditTagsColumn::Description, target.description);
    m_view.repaintAliasPicker();
    m_view.rebuildGrid();
    restoreCell();
    if (!entered)
        return refuse(QStringLiteral("The value of alias %1 could not be entered."), name, entered.error);
    return Status::success();
}

TagEdits::AliasWrite TagEdits::writeAlias(const BaseRow &own, const QString &scope, const QString &TheAlias,
                                         const QString &base, const Target &target, bool controllerAsked,
                                         bool takeDescription)
{
    Database &db = m_sim.conn;
    const QString storedName = own.row[u"Tagname"];
    const ChainAnswer chain = chainReturnsTo(db, TheAlias, controllerAsked, storedName, scope);
    if (!chain.status)
        return AliasWrite::refused(chain.status.error);
    if (chain.loops)
        return AliasWrite::refused(
            QStringLiteral("%1 is the tag itself or leads back to it through its aliases.").arg(TheAlias));

    TypeTextParse type;
    if (!target.dataType.trimmed().isEmpty()) {
        const TagTypeCheck check = checkTagType(storedName, target.dataType);
        if (!check.status)
            return AliasWrite::refused(check.status.error);
        type.base = check.base;
        type.dims = check.dims;
    }

    // The alias keeps its own scope: a program tag that took its controller
    // target's scope would leave its program and its rungs.
    // A program tag names a controller tag with "(C)" on its own row only.
    const bool markController = own.row[u"ProgName0"] != kControllerScope && target.scope == kControllerScope;
    const QString plainBase = withoutControllerMark(base);
    const QString storedAlias = markController ? TheAlias + kControllerMark : TheAlias;
    const QString storedBase = plainBase.isEmpty() ? QString() : markController ? plainBase + kControllerMark
                                                                                 : plainBase;
    {
        platform::db::Transaction tx(db);
        Status s = tx.beginStatus();
        if (s)
            s = db.exec(QStringLiteral("UPDATE Table00 SET AliasFor0 = ?1, BaseTag0 = ?2, DataType0 = ?3, Style0 = ?4, "
                                       "Value0 = ?5, hasTags0 = ?6, ForceMask0 = ?7 WHERE rowid = ?8"),
                        {storedAlias, storedBase, target.dataType, target.style, target.value, target.hasTags,
                         target.forceMask, own.rowId});
        if (s && takeDescription)
            s = db.exec(QStringLiteral("UPDATE Table00 SET Description0 = ?1 WHERE rowid = ?2"),
                        {target.description, own.rowId});
        if (s)
            s = DelMemberRows(db, scope, storedName);
        if (s && !type.base.isEmpty()) {
            TagRowWriter writer(db);
            TagRowsContext ctx{writer, scope, TypeChangeContext::none()};
            s = buildRowsOfType(m_sim, ctx, m_props, storedName, type.base, type.dims, target.style, TheAlias,
                            plainBase);
        }
        if (s)
            s = tx.commit();
        if (!s)
            return AliasWrite::refused(s.error);
    }

    AliasWrite w;
    w.storedAlias = storedAlias;
    w.storedBase = storedBase;
    {
        ScopeSwap swap(m_sim.Tags, scope);
        DelArrayTag(m_sim.Tags, storedName);
        DelFromListOfDTs(m_sim.Tags, storedName);
        QString symbolTarget = TheAlias;
        SetSymbol(m_sim.Tags.Symbols, symbolTarget, storedName,
                  [&](const QString &t) { return FindBaseTagC(db, t, scope); });
        w.entered = EnterValue(m_sim, target.value, storedName, target.dataType, scope);
    }
    return w;
}

Status TagEdits::followTarget(const QString &name, const QString &scope)
{
    // The aliases of the tag, then theirs: each is set up again from its
    // target as it now stands. One whose target the new type no longer has
    // (a member or a bit) keeps what it had.
    Database &db = m_sim.conn;
    QList<std::pair<QString, QString>> targets{{name, scope}};
    QSet<std::int64_t> done;
    for (qsizetype next = 0; next < targets.size(); ++next) {
        const auto [root, rootScope] = targets[next];
        const platform::db::Rows aliases = db.query(
            QStringLiteral("SELECT rowid AS id, Tagname, ProgName0, AliasFor0 FROM Table00 "
                           "WHERE AliasFor0 IS NOT NULL AND AliasFor0 <> '' ORDER BY Tagname"));
        if (!aliases)
            return aliases.status;
        for (const Row &a : aliases.rows) {
            const std::int64_t id = a[u"id"].toLongLong();
            QString text = a[u"AliasFor0"];
            const bool controllerAsked = cutControllerSuffix(text);
            text = text.trimmed();
            if (done.contains(id) || rootOf(text).compare(root, Qt::CaseInsensitive) != 0)
                continue;
            const QString aliasScope = a[u"ProgName0"];
            // The tag the alias's root stands for, found as its set-up finds it.
            const Target rootTag = findTarget(db, rootOf(text), aliasScope, controllerAsked);
            if (!rootTag.status)
                return rootTag.status;
            if (!rootTag.found || rootTag.scope != rootScope)
                continue;
            done.insert(id);
            const Target target = findTarget(db, text, aliasScope, controllerAsked);
            if (!target.status)
                return target.status;
            if (!target.found)
                continue;
            const BaseRow own = baseRowOf(db, a[u"Tagname"], aliasScope);
            if (!own.status)
                return own.status;
            if (!own.found)
                continue;
            const QString base = FindBaseTag(m_sim.Tags.Symbols, text);
            const AliasWrite written = writeAlias(own, aliasScope, text, base, target, controllerAsked, false);
            if (!written.refusal.isEmpty())
                return Status::failure(QStringLiteral("%1: %2").arg(a[u"Tagname"], written.refusal));
            if (!written.entered)
                return Status::failure(QStringLiteral("%1: %2").arg(a[u"Tagname"], written.entered.error));
            targets.append({own.row[u"Tagname"], aliasScope});
        }
    }
    return Status::success();
}

Status DelMemberRows(Database &db, const QString &scope, const QString &path)
{
    platform::db::Transaction tx(db);
    Status s = tx.beginStatus();
    // By root at every level first, then below a member row of each level.
    for (int depth = 0; s && depth < 4; ++depth) {
        for (int level = depth + 1; s && level < kTagLevelCount; ++level) {
            if (depth > 0 && level > 4)
                break;
            const TagTable &t = tagTable(level);
            s = db.exec(deleteUnderSql(t, depth), {path, scope});
        }
    }
    return s ? tx.commit() : s;
}

QStringList TagEditStatementTexts()
{
    QStringList texts;
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        texts << clearAliasColumnsSql(t);
        for (int depth = 0; depth < int(t.ancestorColumns.size()); ++depth)
            texts << deleteUnderSql(t, depth);
    }
    return texts;
}

} // namespace varnholt
