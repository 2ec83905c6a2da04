/*
 * Turns a request to create a tag or change its properties into database rows, then brings the
 * in-memory type, style, value and symbol lists into step with them. A request, which can be made
 * from the dialog model, is first checked into one settled record; only a request that passes
 * reaches the single transaction that writes, renames or retypes the rows. Lists, rungs and views
 * follow after the commit, because filing reads the values back from the stored rows. The small
 * builders near the end each lay out the rows of one fixed type in a row context the caller
 * supplies.
 */
#include "simulator/tags/tagedits/tagcommit.h"

#include "platform/dialogs/dialogs.h"
#include "platform/clock/busyanswer.h"
#include "platform/clock/wait.h"
#include "platform/forms/busycursor.h"
#include "platform/text/storabletext.h"

#include <algorithm>
#include <optional>
#include "simulator/state/progfields.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/carryover.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/typetext/typedims.h"
#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/names/tagnamerule.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

using platform::db::Database;
using platform::db::Status;
using platform::db::Value;

namespace {

// Titles the refusals of edits as well as of new tags; only a name refused by checkTagName brings
// a title of its own.
const QString kNewTagTitle = QStringLiteral("New Tag");

struct Refusal {
    QString title;
    QString text;
    // Set only when AutoAdd meets a name that already exists: the caller still gets a failed
    // result, but no box is shown.
    bool silent = false;
};

// r comes in with the names filled so far and goes back with them. The failure is recorded whether
// or not a box was shown.
TagCommitResult refused(TagCommitResult r, const Refusal &why)
{
    if (!why.silent) {
        platform::MessageBoxRequest box;
        box.title = why.title;
        box.text = why.text;
        box.icon = platform::MsgIcon::Exclamation;
        platform::dialogs().messageBox(box);
    }
    r.FailedToSet = true;
    r.status = Status::failure(why.text);
    return r;
}

// The base type of a type text: before its "[" when it holds "[" and "]".
QString baseOfTypeText(const QString &type)
{
    // Both brackets are needed for a cut: "DINT[4]" gives "DINT", while "DINT[4" comes back whole
    // and has to pass the catalog lookup as it stands.
    const qsizetype open = type.indexOf(u'[');
    return open >= 0 && type.indexOf(u']') >= 0 ? type.left(open) : type;
}

// The scope of the Scope list's text: the project's name is controller
// scope, a program's name that program; any other text is no scope.
std::optional<QString> scopeOf(const Simulator &sim, const QString &text)
{
    // The project's name is tried first, so a program of the same name cannot be reached through
    // this text. Letter case is ignored for the names but not for kControllerScope.
    if (text.compare(sim.ProjectName, Qt::CaseInsensitive) == 0 || text == kControllerScope)
        return kControllerScope;
    // Rows without a name are passed over, or an empty scope text would match them. The program's
    // own spelling is returned, since scopes are compared exactly when list entries are removed.
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::ProgName].isEmpty() && row[progfield::ProgName].compare(text, Qt::CaseInsensitive) == 0)
            return row[progfield::ProgName];
    return std::nullopt;
}

// At most one flag is set. With none set, atomic() is false and the type is treated as having no
// value or style of its own.
struct Family {
    bool real = false, boolean = false, integer = false;
    bool atomic() const { return real || boolean || integer; }
};

// Compares capitals exactly, so it expects a base whose spelling check() has settled: "dint" would
// count as no atomic type.
Family familyOf(const QString &base)
{
    Family f;
    f.real = base == u"REAL";
    f.boolean = base == u"BOOL";
    f.integer = base == u"SINT" || base == u"INT" || base == u"DINT";
    return f;
}

// HasTags0 and Value0 of a new base row (nullopt: not written).
struct FamilyColumns {
    // Empty for a single REAL or BOOL, "99" for integers, structures and arrays of any type.
    QString hasTags;
    // Unset for arrays and non-atomic types, which orNull turns into NULL; an array's values are
    // kept in its element rows.
    std::optional<QString> value;
};

FamilyColumns familyColumns(const QString &base, bool array, const TypeChangeContext *change, const QString &oldValue)
{
    const Family f = familyOf(base);
    FamilyColumns c;
    c.hasTags = (f.real || f.boolean) && !array ? QString() : QStringLiteral("99");
    if (!f.atomic() || array)
        return c;
    // A retype from DINT to REAL converts the old value; a retype from a non-atomic type starts at
    // "0", even for a REAL. Without a change, a new REAL starts at "0.0" and the others at "0".
    if (change && change->OldTypeIsAtomic)
        c.value = convertedValueText(oldValue, base);
    else if (!change)
        c.value = f.real ? QStringLiteral("0.0") : QStringLiteral("0");
    else
        c.value = QStringLiteral("0");
    return c;
}

Value orNull(const std::optional<QString> &v)
{
    return v ? Value(*v) : Value(nullptr);
}

// The element path as the value lists name it ("T[1, 2]").
QString listElementPath(const QString &stored)
{
    // Expects a stored path with no blank after its commas: "T[1,2]" becomes "T[1, 2]", but a path
    // already spaced would get a second blank.
    QString p = stored;
    return p.replace(QStringLiteral(","), QStringLiteral(", "));
}

// The value of a tag's own row by its path, and its elements' values by
// their parent.
constexpr const char *kWholeValueSql =
    "SELECT Value0 FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 ORDER BY rowid LIMIT 1";
// The pattern takes only paths ending in a bracket, so "T[2]" counts as an element and a child
// such as "T.3" does not.
constexpr const char *kElementValuesSql =
    "SELECT Col1, Value1 FROM Table01 WHERE PrevCol0 = ?1 AND ProgName1 = ?2 AND Col1 LIKE '%]' ORDER BY rowid";

// Files the tag's values as its rows hold them into the value lists (its
// type is listed already); the rows keep their styles.
Status fileValuesFromRows(Simulator &sim, const QString &name, const QString &dataType, const QString &scope)
{
    TagTables &tables = sim.Tags;
    // A non-atomic type has nothing to file here; FileTagInLists deals with members before it
    // calls this.
    if (!isAtomicType(baseOfTypeText(dataType)))
        return Status::success();
    if (!dataType.contains(u'[')) {
        const platform::db::Rows v = sim.conn.query(
            QString::fromLatin1(kWholeValueSql), {name, scope});
        if (!v)
            return v.status;
        // A missing row files an empty value instead of failing.
        AddArrayTag(tables, name, v.empty() ? QString() : v.rows.front()[u"Value0"]);
        return Status::success();
    }
    const platform::db::Rows rows = sim.conn.query(
        QString::fromLatin1(kElementValuesSql), {name, scope});
    if (!rows)
        return rows.status;
    for (const platform::db::Row &r : rows.rows)
        AddArrayTag(tables, listElementPath(r[u"Col1"]), r[u"Value1"]);
    return Status::success();
}

// views may be null. At most one view is refreshed: Monitor Tags wins when both are visible.
void refreshViews(TagGridViews *views)
{
    if (!views)
        return;
    if (views->monitorTagsVisible())
        views->refreshMonitorTags();
    else if (views->editTagsVisible())
        views->refreshEditTags();
}

// The settled form of a request. It is filled step by step, so after a refusal the later fields
// may still be empty, and CommitTag then reads only name and dataType.
struct Checked {
    // alias is the target without the controller mark, aliasStored the text the rows get, marked
    // where needed, and baseTag what the alias chain ends at.
    QString name, dataType, base, alias, aliasStored, baseTag, scope, description, style;
    QList<int> dims;
    Target target;
};

// Returns the first reason to refuse, or nullopt once c is complete. It runs before the
// transaction. The order decides which message wins when several things are wrong: an empty alias,
// the name, the scope, a clash, the type, and last the project rules or the alias target.
std::optional<Refusal> check(Simulator &sim, const TagCommitRequest &req, Checked &c)
{
    c.name = req.name.trimmed();
    c.dataType = req.dataType.trimmed();
    const bool alias = req.kind == TagKind::Alias;
    c.alias = alias ? req.aliasFor.trimmed() : QString();
    if (alias && c.alias.isEmpty())
        return Refusal{kNewTagTitle,
                       tagMessage(tagNameLine(c.name), QStringLiteral("The target for the alias tag is not specified/empty."))};
    const std::optional<QString> scope = scopeOf(sim, req.scope.trimmed());
    bool controllerAsked = false;
    if (alias) {
        // The controller mark is cut before the search and handed to findTarget as a flag, not as
        // part of the path.
        controllerAsked = cutControllerSuffix(c.alias);
        c.alias = c.alias.trimmed();
        if (scope)
            c.target = findTarget(sim.conn, c.alias, *scope, controllerAsked);
        // An alias may come without a type and then takes its target's. This is why the target is
        // looked up before the name check, which is told whether the type is empty, although a
        // missing target is reported only further down.
        if (c.target.found && c.dataType.isEmpty())
            c.dataType = c.target.dataType;
    }
    if (const auto bad = checkTagName(c.name, c.dataType.isEmpty()))
        return Refusal{bad->title, bad->text};
    if (!scope)
        return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("Scope could not be found."))};
    c.scope = *scope;

    const bool creating = req.mode != TagCommitMode::Properties;
    if (creating) {
        const ExistsAnswer clash = TagExistsInScope(sim.conn, c.name, c.scope);
        if (!clash.status)
            return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), clash.status.error)};
        if (clash.exists)
            return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("It already exists.")),
                           req.mode == TagCommitMode::AutoAdd};
    }

    const QString typedBase = baseOfTypeText(c.dataType).trimmed();
    const std::optional<QString> spelling =
        typedBase.isEmpty() ? std::nullopt : catalogSpelling(DataTypeCatalog(sim.Types), typedBase);
    if (!spelling)
        return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("Data type could not be found."))};
    // Only the base is respelled; the dimensions stay as typed. With the catalog spelling "DINT",
    // "dint [4]" becomes "DINT[4]": the cut uses the untrimmed length, so the blank goes too.
    c.dataType = *spelling + c.dataType.mid(baseOfTypeText(c.dataType).size());
    // A rename onto a name its scope already holds is told as such, before
    // the project-wide check could name the clash in its own words.
    if (!creating && c.name.compare(req.OldTagName.trimmed(), Qt::CaseInsensitive) != 0) {
        // A change of letter case alone, "Motor" to "MOTOR", skips this lookup, which could
        // otherwise find the tag's own row and report a clash with itself.
        const ExistsAnswer clash = TagExistsInScope(sim.conn, c.name, c.scope);
        if (!clash.status)
            return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), clash.status.error)};
        if (clash.exists)
            return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("It already exists."))};
    }

    const TagTypeCheck type = checkTagType(c.name, c.dataType);
    if (!type.status)
        return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), type.status.error)};
    c.base = type.base;
    c.dims = type.dims;
    // The project with this tag as it would be: a project the open would
    // refuse is never made here.
    if (!alias) {
        const QString refused = checkProjectChange(sim, sim.Types, RuleTag{c.name, c.scope, c.base, ruleDimensions(c.dims)},
                                                   creating ? QString() : req.OldTagName.trimmed());
        if (!refused.isEmpty())
            return Refusal{kNewTagTitle, tagMessage(tagCreationLine(), refused)};
    }

    if (alias) {
        // Roots are compared, so T as an alias for "T.1" is refused as well. On an edit the old
        // name counts too: renaming T to U with the target "T.1" would leave the alias pointing at
        // its own former name.
        const QString root = rootOf(c.alias);
        if (root.compare(c.name, Qt::CaseInsensitive) == 0
            || (!creating && root.compare(req.OldTagName.trimmed(), Qt::CaseInsensitive) == 0))
            return Refusal{kNewTagTitle, tagMessage(tagNameLine(c.name),
                                                    QStringLiteral("A tag cannot be an alias of itself or of its members."))};
        if (!c.target.status)
            return Refusal{kNewTagTitle, tagMessage(tagNameLine(c.name), c.target.status.error)};
        if (!c.target.found)
            return Refusal{kNewTagTitle, tagMessage(tagNameLine(c.name),
                                                    QStringLiteral("The target for the alias tag could not be found."))};
        // The base tag is what the alias ends at, the target itself when
        // that is no alias, as the open of a project records it.
        QString base = FindBaseTag(sim.Tags.Symbols, c.alias);
        // The answer may carry the controller mark. It is cut here and added again below only
        // where this tag needs it, so it cannot appear twice.
        cutControllerSuffix(base);
        c.baseTag = base;
        // The mark tells a controller target from a program's tag of the same name, so it is
        // stored only when the alias itself lives in a program.
        const bool markController = c.target.scope == kControllerScope && c.scope != kControllerScope;
        c.aliasStored = markController ? c.alias + kControllerMark : c.alias;
        if (markController && !c.baseTag.isEmpty())
            c.baseTag += kControllerMark;
    }
    c.description = platform::text::storableText(req.description);
    const Family f = familyOf(c.base);
    // A structure gets no style, whatever was asked. Otherwise the requested style wins, and an
    // empty one falls back on Float for a REAL and Decimal for a BOOL or an integer.
    c.style = !f.atomic() ? QString() : !req.style.isEmpty() ? req.style : f.real ? QStringLiteral("Float")
                                                                                   : QStringLiteral("Decimal");
    return std::nullopt;
}

} // namespace

// Copies the dialog's texts as they are; trimming and checking are left to CommitTag.
TagCommitRequest requestFrom(const TagDialogModel &d, TagCommitMode mode)
{
    TagCommitRequest r;
    r.mode = mode;
    r.name = d.txtName;
    r.dataType = d.txtDataType;
    // Clamped so that the cast stays within the kinds 0 to 3: an index of -1, a list with nothing
    // selected, becomes 0.
    r.kind = TagKind(std::clamp(d.cmbTypeIndex, 0, 3));
    r.aliasFor = d.txtAlias;
    // A locked list with nothing chosen sends an empty style, which check() replaces with the
    // default of the type.
    r.style = d.cmbStyleLocked && d.cmbStyleIndex < 0 ? QString() : d.chosenStyle();
    r.description = d.txtDesc;
    r.scope = d.cmbScopeText;
    r.OldTagName = d.OldTagName;
    r.DataTypeBefore = d.DataTypeBefore;
    r.pauseBeforeMembers = true;
    return r;
}

void PauseOneSecond()
{
    // Has to live through the wait, since it carries the callback that answers the window system;
    // it goes when the function returns.
    const platform::BusyAnswer holdInput([] { platform::answerWindowSystem(); });
    platform::waitMs(1000);
}

// Fills the dialog from an alias target. The alias text is kept as given, mark included; when the
// target cannot be read or found, the type and style stay as they were.
void SetAliasB(TagDialogModel &d, Database &db, const QString &TheAlias)
{
    d.txtAlias = TheAlias;
    QString path = TheAlias;
    const qsizetype mark = path.indexOf(kControllerMark, 0, Qt::CaseInsensitive);
    if (mark >= 0)
        path.truncate(mark);
    const Target t = findTarget(db, path.trimmed(), d.TagPTV, mark >= 0);
    if (!t.status || !t.found)
        return;
    d.txtDataType = t.dataType;
    const bool locked = d.cmbStyleLocked;
    d.setStylesFor(baseOfTypeText(t.dataType).trimmed());
    // setStylesFor may change the lock for the new type; a lock already in force has to survive
    // that, so the two are joined.
    d.cmbStyleLocked = d.cmbStyleLocked || locked;
    // Without a match the index stays -1, which together with a lock makes requestFrom send an
    // empty style.
    d.cmbStyleIndex = -1;
    for (qsizetype i = 0; i < d.cmbStyleItems.size(); ++i)
        if (d.cmbStyleItems[i].compare(t.style.trimmed(), Qt::CaseInsensitive) == 0)
            d.cmbStyleIndex = int(i);
}

// Reads the values from the tag's stored rows, so these must be written before the call. A failure
// part way leaves in the lists what was filed before it.
Status FileTagInLists(Simulator &sim, const QString &name, const QString &dataType, const QString &style,
                      const QString &scope)
{
    // The list calls below take no scope of their own; they file under the one set in sim.Tags, so
    // the swap has to last for the whole function.
    ScopeSwap swap(sim.Tags, scope);
    if (const auto lists = structureListsOf(baseOfTypeText(dataType).trimmed()))
        lists->add(sim.Tags, name);
    AddToListOfDTs(sim.Tags, name, dataType);
    if (!style.isEmpty())
        AddToListOfStyles(sim.Tags, name, style);
    // The members of an instruction's or a data type's tag, which the scan
    // reads and writes in the value lists.
    const QString base = baseOfTypeText(dataType).trimmed();
    if (!dataType.contains(u'[')) {
        fileMemberValues(sim, name, base);
        if (const Status kept = fileRecordValues(sim, name, base); !kept)
            return kept;
    } else if (aoiDefinitionOf(sim.Types, base)) {
        // An array of an instruction type passes its dimensions along with the name. Arrays of
        // other structures file no member values here.
        fileMemberValues(sim, name, base, parseTypeText(dataType).dims);
    }
    return fileValuesFromRows(sim, name, dataType, scope);
}

// Has three ways through: a new tag, an edit that keeps the type (rows renamed and updated in
// place), and an edit that changes it (old rows removed, new ones built). A failure before the
// commit returns before the lists are refiled; after the commit nothing is undone.
TagCommitResult CommitTag(Simulator &sim, const TagCommitRequest &req, AOIPropsRebuild &props, TagGridViews *views,
                          OperandAcceptance *operand, ExpressionEditorHooks *expression)
{
    TagCommitResult result;
    Checked c;
    const std::optional<Refusal> refusal = check(sim, req, c);
    // Set before the refusal is looked at, so that a refused result still says which tag and type
    // it was about.
    result.name = c.name;
    result.dataType = c.dataType;
    result.aliasFor = req.kind == TagKind::Alias ? req.aliasFor.trimmed() : QString();
    if (refusal)
        return refused(result, *refusal);
    result.TagPTV = c.scope;
    // From here on the result holds the alias as stored, controller mark included, in place of the
    // typed text.
    result.aliasFor = c.aliasStored;

    Database &db = sim.conn;
    const bool editing = req.mode == TagCommitMode::Properties;
    const QString oldName = req.OldTagName.trimmed();
    BaseRow own;
    TypeChangeContext change;
    bool typeChanging = false;
    if (editing) {
        // Looked up in the requested scope, so an edit does not move a tag between scopes: the old
        // name has to exist in the scope asked for.
        own = baseRowOf(db, oldName, c.scope);
        if (!own.status || !own.found)
            return refused(result, {kNewTagTitle, tagMessage(tagScopeLine(oldName),
                                                             own.status ? QStringLiteral("The tag could not be found.")
                                                                        : own.status.error)});
        const QString before = own.row[u"DataType0"];
        // The whole type text counts, so "DINT[4]" to "DINT[5]" is a retype, while a difference in
        // letter case is not.
        typeChanging = !before.isEmpty() && c.dataType.compare(before, Qt::CaseInsensitive) != 0;
        if (typeChanging)
            change = TypeChangeContext::changingFrom(before);
        if (typeChanging && req.kind != TagKind::Alias) {
            // Asked before the transaction begins, because a retype takes the old rows away.
            const QString lost = RetypeRefusal(sim.Tags, c.scope, own.row[u"Tagname"], c.dataType, before);
            if (!lost.isEmpty())
                return refused(result, {kNewTagTitle, tagMessage(tagScopeLine(oldName), lost)});
        }
    }
    // The stored spelling, not the typed one: removals below compare exactly and would miss
    // "Motor" if "motor" had been typed.
    const QString storedOld = editing ? own.row[u"Tagname"] : QString();
    const bool creatingRows = !editing || typeChanging;
    // Only worked out here; HighestTagNo moves up after the commit, so a failed write uses up no
    // number.
    const std::int64_t tagNo = sim.HighestTagNo + 1;
    // Writing, moving or retyping a large tag takes seconds: the hourglass
    // shows until the lists and rungs have followed, and goes before any
    // message.
    std::optional<platform::BusyCursor> busy;
    busy.emplace();
    {
        platform::db::Transaction tx(db);
        Status s = tx.beginStatus();
        // The levels that lose many of a large tag's old rows have their
        // indexes set aside and built once at the end; the builder does the
        // same for the levels its new rows fill.
        std::optional<TagIndexSuspension> aside;
        // The larger of the old and new row counts decides, so shrinking a big array counts as
        // much as growing a small one.
        if (s && typeChanging
            && std::max(checkTagType(c.name, c.dataType).rows, checkTagType(storedOld, own.row[u"DataType0"]).rows)
                   >= kBulkTagRows) {
            const BulkLevels bulk = bulkLevelsOfTag(db, storedOld, c.scope);
            s = bulk.status;
            if (s && bulk.levels.any()) {
                aside.emplace(db, bulk.levels, TagIndexSuspension::DisplayStates::Kept);
                s = aside->dropStatus();
            }
        }
        // With the type unchanged the rows stay in place. The base row is updated by rowid, which
        // holds whatever name SetName has given it by then. Value0 is not among the columns set,
        // so the value is kept.
        if (s && editing && !typeChanging) {
            RenameRequest rename{storedOld, QString(), c.name};
            s = SetName(db, c.scope, rename);
            if (s)
                s = db.exec(QStringLiteral("UPDATE Table00 SET Tagname = ?1, Name0 = ?1, AliasFor0 = ?2, BaseTag0 = ?3, "
                                           "Style0 = ?4, DataType0 = ?5, Description0 = ?6 WHERE rowid = ?7"),
                            {c.name, c.aliasStored, c.baseTag, c.style, c.dataType, c.description, own.rowId});
        }
        if (s && typeChanging) {
            // The old rows' values are read out and the rows deleted; the base
            // row goes under the marker and then goes too.
            TakenOldRows taken = takeOldTagRows(db, storedOld, c.scope, own.row[u"Value0"],
                                                !parseTypeText(own.row[u"DataType0"]).dims.isEmpty());
            s = taken.status;
            // Built a second time, now with the values read from the old rows; the one made before
            // the transaction knew only the old type.
            change = TypeChangeContext::changingFrom(own.row[u"DataType0"], std::move(taken.values));
            if (s)
                s = db.exec(QStringLiteral("UPDATE Table00 SET Tagname = ?1, Name0 = ?1 WHERE rowid = ?2"),
                            {kMarkerName.toString(), own.rowId});
            if (s) {
                QString marker = kMarkerName.toString();
                s = DelTag(sim, marker, nullptr);
            }
        }
        if (s && creatingRows) {
            // An old array gives a single value its first element's.
            const FamilyColumns fc = familyColumns(c.base, !c.dims.isEmpty(), typeChanging ? &change : nullptr,
                                                   change.OldValues ? change.OldValues->base() : own.row[u"Value0"]);
            // ?2 fills both Tagname and Name0, so eleven columns take ten bound values; a column
            // added here shifts the numbers after it.
            s = db.exec(QStringLiteral("INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, AliasFor0, BaseTag0, "
                                       "Style0, DataType0, Description0, HasTags0, Value0) "
                                       "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                        {tagNo, c.name, c.scope, c.aliasStored, c.baseTag, c.style, c.dataType, c.description,
                         fc.hasTags, orNull(fc.value)});
            // The pause falls between the base row and the rows below it with the transaction
            // still open, so neither is committed yet.
            if (s && req.pauseBeforeMembers)
                PauseOneSecond();
            if (s) {
                TagRowWriter writer(db);
                // A retype hands the old values to the builders through ctx; a new tag has none to
                // hand over.
                TagRowsContext ctx{writer, c.scope, typeChanging ? change : TypeChangeContext::none()};
                // The integer builders and the structure writers name the
                // alias's own element, member or bit of its target in every
                // row below it; the REAL, BOOL, TIMER, COUNTER and CONTROL
                // rows keep none, as the open of a project writes them.
                const Family family = familyOf(c.base);
                // A DINT alias passes its target on, a REAL alias does not. Among structures, only
                // those without a table from memberTableFor do.
                const bool namesTarget = family.integer || (!family.atomic() && !memberTableFor(c.base));
                s = buildRowsOfType(sim, ctx, props, c.name, c.base, c.dims, c.style,
                                    namesTarget ? c.aliasStored : QString(), namesTarget ? c.baseTag : QString());
            }
        }
        // The indexes are rebuilt before the commit, so they belong to the same transaction as the
        // rows.
        if (s && aside)
            s = aside->restore();
        if (s)
            s = tx.commit();
        if (!s) {
            // The hourglass goes first because refused() may open a message box.
            busy.reset();
            return refused(result, {kNewTagTitle, tagMessage(tagScopeLine(c.name), s.error)});
        }
    }
    // A retype counts as new rows and takes a number; a plain rename does not, and leaves
    // NewTagName unset.
    if (creatingRows) {
        sim.HighestTagNo = tagNo;
        result.NewTagName = c.name;
    }

    Status filed = Status::success();
    {
        ScopeSwap swap(sim.Tags, c.scope);
        TagTables &tables = sim.Tags;
        if (editing) {
            // Out of every list under the old name and by the old type, before
            // the tag is filed under its name and type now.
            if (const auto lists = structureListsOf(baseOfTypeText(own.row[u"DataType0"]).trimmed()))
                lists->del(tables, storedOld);
            DelArrayTag(tables, storedOld);
            // An array's elements ("T[2]") go too: only the tag's own entry
            // and its members ("T.1") are the tag's by name.
            const QString elements = storedOld + u'[';
            // The scope is tested too, or the elements of an array of the same name in another
            // scope would go as well.
            const auto elementOfOld = [&](const auto &e) { return e.Scope == c.scope && e.Name.startsWith(elements); };
            tables.BoolValues.removeIf(elementOfOld);
            tables.SintValues.removeIf(elementOfOld);
            tables.IntValues.removeIf(elementOfOld);
            tables.DintValues.removeIf(elementOfOld);
            tables.RealValues.removeIf(elementOfOld);
            tables.ListOfStyles.removeIf(elementOfOld);
            DelFromListOfDTs(tables, storedOld);
            DelFromListOfStyles(tables, storedOld);
            tables.Symbols.removeIf([&](const SymbolEntry &e) { return e.AliasName == storedOld; });
        }
        if (req.kind == TagKind::Alias) {
            if (const auto lists = structureListsOf(c.base))
                lists->add(tables, c.name);
            QString target = c.aliasStored;
            // Runs after the commit, so the callback's search of the database sees the rows just
            // written.
            SetSymbol(tables.Symbols, target, c.name, [&](const QString &t) { return FindBaseTagC(db, t, c.scope); });
        }
    }
    // An alias gets no type, style or value entries from here; its symbol was set above.
    if (req.kind != TagKind::Alias)
        filed = FileTagInLists(sim, c.name, c.dataType, c.style, c.scope);
    // Compared with letter case, so a change from "motor" to "Motor" reaches the rungs too.
    if (editing && storedOld != c.name)
        RenTagInLADS(sim, storedOld, c.name);
    // Only a tag whose rows were newly built is offered, so a plain rename leaves the operand and
    // the expression editor alone.
    if (operand && creatingRows && req.mode != TagCommitMode::AutoAdd)
        operand->AccepttxtLabel(c.name);
    if (expression && creatingRows && req.mode != TagCommitMode::AutoAdd)
        expression->AppendNewTag(c.name);
    if (sim.Ladder)
        sim.Ladder->DrawLadder();
    sim.FileChgd = true;
    // The caller's views come before the simulator's own; refreshViews does nothing when both are
    // null.
    if (!req.shownWhereTyped)
        refreshViews(views ? views : sim.TagViews);
    busy.reset();
    // The tag is stored by now, so a filing failure is reported in status alone, without
    // FailedToSet or a box.
    if (!filed)
        result.status = filed;
    return result;
}

namespace {

const QString kDecimal = QStringLiteral("Decimal");

} // namespace

// Writes through ctx and opens no transaction itself. REAL, BOOL and the record builders pass
// empty alias and base texts, in line with namesTarget in CommitTag.
Status NewREALArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                    const QString &Dimz)
{
    return SetREALArray(ctx, name, QStringLiteral("REAL"), Dimx, Dimy, Dimz, {}, {}, QStringLiteral("Float"));
}

Status NewBOOLArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                    const QString &Dimz)
{
    return SetBOOLArray(ctx, name, QStringLiteral("BOOL"), Dimx, Dimy, Dimz, {}, {}, kDecimal);
}

// The integer builders, unlike the REAL and BOOL ones, pass AliasFor and BaseTag on, so an alias's
// elements can name their targets.
Status NewSINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                    const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    return SetSINTArray(ctx, name, QStringLiteral("SINT"), Dimx, Dimy, Dimz, AliasFor, BaseTag, kDecimal);
}

Status NewINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                   const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    return SetINTArray(ctx, name, QStringLiteral("INT"), Dimx, Dimy, Dimz, AliasFor, BaseTag, kDecimal);
}

Status NewDINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                    const QString &Dimz, const QString &AliasFor, const QString &BaseTag)
{
    return SetDINTArray(ctx, name, QStringLiteral("DINT"), Dimx, Dimy, Dimz, AliasFor, BaseTag, kDecimal);
}

// The three record builders differ only in the RecordKind and the type name, which have to agree.
Status NewTimerTag(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                   const QString &Dimz)
{
    return SetRecordTag(ctx, RecordKind::Timer, name, QStringLiteral("TIMER"), Dimx, Dimy, Dimz, {}, {});
}

Status NewCounterTag(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                     const QString &Dimz)
{
    return SetRecordTag(ctx, RecordKind::Counter, name, QStringLiteral("COUNTER"), Dimx, Dimy, Dimz, {}, {});
}

Status NewControlTag(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                     const QString &Dimz)
{
    return SetRecordTag(ctx, RecordKind::Control, name, QStringLiteral("CONTROL"), Dimx, Dimy, Dimz, {}, {});
}

// Hands out the same constants that fileValuesFromRows runs, so a caller examining these texts
// sees the statements in use.
QStringList TagCommitStatementTexts()
{
    return {QString::fromLatin1(kWholeValueSql), QString::fromLatin1(kElementValuesSql)};
}

} // namespace varnholt
