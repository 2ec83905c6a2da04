/*
 * Turns a type name into a tag's database rows and in-memory list entries, and finds base tags and
 * alias targets in the tables. buildRowsOfType picks the row builder for the type.
 * fileMemberValues and fileRecordValues fill the lists in sim.Tags: the first from the type tables
 * and instance records, the second from member rows already stored in Table01. They add entries
 * without removing old ones, so a caller replacing a type clears those itself. The lookups only
 * read, and report a failed query separately from a row that is absent.
 */
#include "simulator/tags/tagedits/typedrows.h"

#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QRegularExpression>

#include <vector>

namespace varnholt {

using platform::db::Database;
using platform::db::Row;
using platform::db::Status;

namespace {

// A dimension the tag lacks becomes an empty text, so {4} reaches the row builders as "4", "" and
// "".
QString dimText(const QList<int> &dims, int i)
{
    return i < dims.size() ? QString::number(dims[i]) : QString();
}

} // namespace

// Pairs the add and delete functions of one list, so filing and removing a tag cannot pick
// different lists. The match is exact: the caller strips dimensions and spaces first, and any
// other type gives nullopt.
std::optional<StructureLists> structureListsOf(QStringView baseType)
{
    if (baseType == u"TIMER")
        return StructureLists{AddToTimerT4, DelFromTimerT4};
    if (baseType == u"COUNTER")
        return StructureLists{AddToCounterC5, DelFromCounterC5};
    if (baseType == u"CONTROL")
        return StructureLists{AddToControlR6, DelFromControlR6};
    return std::nullopt;
}

// A header row has a type name and no member name; the rows after it are the members. The search
// starts at row 1, which leaves 0 free to mean "not found", so callers can test the result as a
// condition.
std::size_t udtHeaderOf(const TypeTables &types, const QString &name)
{
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (!types.UDTData[i][udtfield::Name].isEmpty() && types.UDTData[i][udtfield::MemberName].isEmpty()
            && types.UDTData[i][udtfield::Name] == name)
            return i;
    return 0;
}

// Follows the same convention as udtHeaderOf: row 0 is never examined and 0 means that no
// definition has this name.
std::size_t aoiDefinitionOf(const TypeTables &types, const QString &name)
{
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == name)
            return i;
    return 0;
}


// The style goes only to the builders of value types; records and structured types take none. The
// Status returned is that of the one builder called.
Status buildRowsOfType(Simulator &sim, TagRowsContext &ctx, AOIPropsRebuild &props, const QString &name,
                   const QString &base, const QList<int> &dims, const QString &style, const QString &aliasFor,
                   const QString &baseTag)
{
    const QString x = dimText(dims, 0), y = dimText(dims, 1), z = dimText(dims, 2);
    if (base == u"REAL")
        return SetREALArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"BOOL")
        return SetBOOLArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"SINT")
        return SetSINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"INT")
        return SetINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"DINT")
        return SetDINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"TIMER")
        return SetRecordTag(ctx, RecordKind::Timer, name, base, x, y, z, aliasFor, baseTag);
    if (base == u"COUNTER")
        return SetRecordTag(ctx, RecordKind::Counter, name, base, x, y, z, aliasFor, baseTag);
    if (base == u"CONTROL")
        return SetRecordTag(ctx, RecordKind::Control, name, base, x, y, z, aliasFor, baseTag);
    // An instruction definition is tried before a user-defined type, so it wins if both carry the
    // same name. typeDescriptionOf keeps the same order.
    StructuredRowsContext sctx{ctx, sim.Types, props};
    if (aoiDefinitionOf(sim.Types, base))
        return SetAOI(sctx, name, base, x, y, z, aliasFor, baseTag);
    if (udtHeaderOf(sim.Types, base))
        return SetUDT(sctx, name, base, x, y, z, aliasFor, baseTag);
    // A base that no branch knows writes no rows and still succeeds, so success alone does not
    // prove that rows exist.
    return Status::success();
}

namespace {

bool isAtomicType(const QString &type)
{
    // Takes the bare type name only; "DINT[4]" is not matched.
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

// A default that is no number names another member of the instance; a
// radix text is the value its type holds ("16#FF" is -1 in a SINT).
QString memberDefault(Simulator &sim, const QString &name, const QString &value, const QString &dataType)
{
    // Caught before the lookup below, which would otherwise be asked for the instance name
    // followed by a bare point.
    if (value.isEmpty())
        return QStringLiteral("0");
    if (platform::text::IsNumeric(value))
        return value;
    if (values::isRadixText(value)) {
        const QString held = valueInType(value, dataType);
        return held.isEmpty() ? QStringLiteral("0") : held;
    }
    // For instance "Mix1" and default "Start" this asks for "Mix1.Start", so the answer depends on
    // what has been filed by then.
    return LookUpVal(sim, name + u'.' + value);
}

void fileMember(TagTables &tables, const QString &path, const QString &dataType, const QString &radix,
                const QString &value)
{
    // Only TIMER, COUNTER and CONTROL have a list of their own; the three calls after this run for
    // every type.
    if (const auto lists = structureListsOf(dataType))
        lists->add(tables, path);
    AddToListOfDTs(tables, path, dataType);
    AddToListOfStyles(tables, path, radix);
    AddArrayTag(tables, path, value);
}

// The subscripts of every element of a dimension text ("10", "2,3" or
// "2 3"), last subscript fastest ("[0,0]" ... "[1,2]"); none for a text
// that is no dimension.
QStringList subscriptsOf(const QString &dims)
{
    std::vector<int> sizes;
    // A run of commas and spaces counts as one separator, so "2, 3" gives two parts and not an
    // empty one between them.
    for (const QString &part : dims.split(QRegularExpression(QStringLiteral("[, ]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // One bad part voids the whole text: "2,0" yields no subscripts at all, and the callers'
        // loops then file nothing.
        if (!ok || n < 1)
            return {};
        sizes.push_back(n);
    }
    // Without the empty check, a text with no parts would come out of the loop below as a single
    // "[]".
    if (sizes.empty() || sizes.size() > 3)
        return {};
    QStringList out;
    std::vector<int> at(sizes.size(), 0);
    for (;;) {
        QString text = QStringLiteral("[");
        for (std::size_t d = 0; d < at.size(); ++d)
            text += (d ? QStringLiteral(",") : QString()) + QString::number(at[d]);
        out << text + u']';
        // Counts like an odometer. With sizes 2 and 3, [0,2] wraps its last place to 0 and carries
        // into the first, giving [1,0]. After [1,2] both places wrap, d reaches 0 and the six
        // texts are complete.
        std::size_t d = sizes.size();
        while (d > 0 && ++at[d - 1] == sizes[d - 1])
            at[--d] = 0;
        if (d == 0)
            return out;
    }
}

// The local tags of the instance name with the definition's defaults, as its
// AOITags rows hold them: each local tag's own row, then the rows of its
// elements and of its members (those of each element after that element).
void fileLocalTags(Simulator &sim, const QString &name, const QString &base)
{
    TagTables &tables = sim.Tags;
    const auto &rows = sim.Types.AOITags;
    // The rows are read in order with state carried between them: only a tag's first row names its
    // owner, so inside, local, localType and element tell the rows after it where they belong.
    bool inside = false;
    QString local, localType, element;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const AOITagRow &r = rows[i];
        if (!r[aoitagfield::Owner].isEmpty()) {
            // A row of another owner switches inside off, which also skips the element and member
            // rows that follow it.
            inside = r[aoitagfield::Owner] == base && !r[aoitagfield::Name].isEmpty();
            if (!inside)
                continue;
            local = name + u'.' + r[aoitagfield::Name];
            localType = r[aoitagfield::DataType];
            // A subscript left from the previous local tag would otherwise end up in the member
            // paths of this one.
            element.clear();
            if (!r[aoitagfield::Dimensions].isEmpty() && r[aoitagfield::Dimensions] != u"0") {
                // The array's own name gets just a type entry with its dimensions, such as
                // "DINT[10]"; values are filed under its elements.
                AddToListOfDTs(tables, local, localType + u'[' + r[aoitagfield::Dimensions] + u']');
                // An array of a value type whose definition keeps no element
                // rows holds its type's default in every element.
                const bool elementRows = i + 1 < rows.size() && rows[i + 1][aoitagfield::Owner].isEmpty()
                                         && rows[i + 1][aoitagfield::Name].isEmpty()
                                         && !rows[i + 1][aoitagfield::Index].isEmpty();
                if (!elementRows && isAtomicType(localType))
                    for (const QString &sub : subscriptsOf(r[aoitagfield::Dimensions]))
                        (void)AddArrayTag(tables, local + sub,
                                          localType == u"REAL" ? QStringLiteral("0.0") : QStringLiteral("0"));
            } else
                fileMember(tables, local, localType, r[aoitagfield::Radix],
                           memberDefault(sim, name, r[aoitagfield::Value], localType));
            continue;
        }
        if (!inside)
            continue;
        const QString value = r[aoitagfield::Value].isEmpty() ? QStringLiteral("0") : r[aoitagfield::Value];
        if (r[aoitagfield::Name].isEmpty()) {
            if (r[aoitagfield::Index].isEmpty()) {
                inside = false; // the empty row after the definitions
                continue;
            }
            // Kept for the member rows that follow, until the next element or local tag replaces
            // it. An element that is neither a record nor a value type files nothing itself and
            // serves only as this prefix.
            element = r[aoitagfield::Index];
            if (const auto lists = structureListsOf(localType))
                lists->add(tables, local + element);
            else if (isAtomicType(localType))
                AddArrayTag(tables, local + element, value);
            continue;
        }
        // Local tag "Mix1.T" with element "[2]" and member "PRE" gives "Mix1.T[2].PRE"; a local
        // tag that is no array has an empty element and gives "Mix1.T.PRE".
        const QString path = local + element + u'.' + r[aoitagfield::Name];
        if (structureListsOf(localType))
            (void)AddToT4C5R6(tables, path, r[aoitagfield::DataType], value);
        else if (isAtomicType(r[aoitagfield::DataType]))
            fileMember(tables, path, r[aoitagfield::DataType], r[aoitagfield::Radix], value);
    }
}

} // namespace

namespace {

// A user-defined type's members under name; a member of another type of the
// project's own brings its members along, as a tag of that type read from
// the file has them: the scan and a value set while running look for them.
// Nesting deeper than any type can be built ends the walk, so two types
// holding each other cannot run it forever.
void fileUdtMembers(Simulator &sim, const QString &name, const QString &base, int depth)
{
    const std::size_t udt = udtHeaderOf(sim.Types, base);
    // A base that is no user-defined type ends here, which is how the walk stops at value types
    // and records.
    if (!udt || depth > 32)
        return;
    const auto &rows = sim.Types.UDTData;
    // The members run from the row after the header up to the next row that carries a type name.
    for (std::size_t i = udt + 1; i < rows.size() && rows[i][udtfield::Name].isEmpty(); ++i) {
        const QString &member = rows[i][udtfield::MemberName];
        if (member.isEmpty())
            continue;
        const QString &type = rows[i][udtfield::DataType];
        const QString &dims = rows[i][udtfield::Dimensions];
        fileMember(sim.Tags, name + u'.' + member, type, rows[i][udtfield::Radix], QStringLiteral("0"));
        // Only a member without dimensions is walked into; an array member gets the entry under
        // its own path and nothing below it.
        if (dims.isEmpty() || dims == u"0")
            fileUdtMembers(sim, name + u'.' + member, type, depth + 1);
    }
}

} // namespace

namespace {

// One instance's parameters, from its instance records, and its local tags.
void fileInstanceValues(Simulator &sim, const QString &instance, const QString &base)
{
    // Local tags go first, so a parameter whose default names one is looked up after that tag has
    // been filed.
    fileLocalTags(sim, instance, base);
    const auto &props = sim.AOIProps;
    std::size_t first = 1;
    while (first < props.size() && props[first][propfield::Instance] != instance)
        ++first;
    // An instance's records must stand together: reading stops at the first row of another
    // instance. When none is found, first equals the size and nothing is filed.
    for (std::size_t i = first; i < props.size() && props[i][propfield::Instance] == instance; ++i)
        fileMember(sim.Tags, instance + u'.' + props[i][propfield::Member], props[i][propfield::DataType],
                   props[i][propfield::Radix],
                   memberDefault(sim, instance, props[i][propfield::Value], props[i][propfield::DataType]));
}

} // namespace

// Both kinds of type can be passed in, since the user-defined walk returns at once for a base it
// does not know. dims decides only how many instruction instances are filed.
void fileMemberValues(Simulator &sim, const QString &name, const QString &base, const QList<int> &dims)
{
    fileUdtMembers(sim, name, base, 0);
    if (!aoiDefinitionOf(sim.Types, base))
        return;
    if (dims.isEmpty()) {
        fileInstanceValues(sim, name, base);
        return;
    }
    // Every element of an instruction array is an instance of its own, with
    // its records under the element's path ("Arr[1]"): the scan and a value
    // typed for "Arr[1].Start" look for the members there.
    QStringList sizes;
    for (const int n : dims)
        sizes << QString::number(n);
    // Dimensions {2} on "Arr" file the instances "Arr[0]" and "Arr[1]".
    for (const QString &sub : subscriptsOf(sizes.join(u',')))
        fileInstanceValues(sim, name + sub, base);
}

Status fileRecordValues(Simulator &sim, const QString &name, const QString &base)
{
    // Other types have no record members to read back, so they succeed without a query.
    if (!structureListsOf(base))
        return Status::success();
    TagTables &tables = sim.Tags;
    // The unary plus keeps SQLite from using an index on ProgName1 for that term, leaving the
    // search to go by PrevCol0. The scope is the one the lists currently stand for, so it must be
    // set before the call.
    const platform::db::Rows rows =
        sim.conn.query(QStringLiteral("SELECT Col1, Value1 FROM Table01 WHERE +ProgName1 = ? AND PrevCol0 = ?"),
                       {effectiveScope(tables), name});
    if (!rows)
        return rows.status;
    // Stops at the first value refused and names it; members filed before it stay in the lists.
    for (const Row &r : rows.rows)
        if (!AddToT4C5R6(tables, r[u"Col1"], QString(), r[u"Value1"]))
            return Status::failure(QStringLiteral("%1 holds \"%2\", which is no whole number.")
                                       .arg(r[u"Col1"], r[u"Value1"]));
    return Status::success();
}

QString typeDescriptionOf(const TypeTables &types, const QString &base)
{
    if (const std::size_t aoi = aoiDefinitionOf(types, base))
        return types.AOIDefns[aoi][defnfield::Description];
    if (const std::size_t udt = udtHeaderOf(types, base))
        return types.UDTData[udt][udtfield::Description];
    return {};
}


// An alias target's row on one level, by its path.
static QString targetRowSql(const TagTable &tt)
{
    // The column names differ by level and are given common aliases here, so findTarget reads
    // every level alike. Path and scope are bound as parameters and never pasted into the text.
    return QStringLiteral("SELECT %1 AS DataType, %2 AS Style, %3 AS Value, %4 AS HasTags, "
                          "%5 AS Description, %6 AS Scope, %7 AS ForceMask FROM %8 "
                          "WHERE %9 = ?1 AND %6 = ?2 ORDER BY rowid LIMIT 1")
        .arg(tt.column(u"DataType"), tt.column(u"Style"), tt.column(u"Value"), tt.column(u"HasTags"),
             tt.column(u"Description"), tt.column(u"ProgName"), tt.column(u"ForceMask"), tt.table, tt.pathColumn);
}

BaseRow baseRowOf(Database &db, const QString &name, const QString &scope)
{
    BaseRow b;
    platform::db::Rows rows = db.query(
        QStringLiteral("SELECT rowid AS RowId, Tagname, DataType0, Value0, ProgName0, AliasFor0, BaseTag0, "
                       "Description0 FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 ORDER BY rowid LIMIT 1"),
        {name, scope});
    // Set whether or not a row turns up: a failed query shows in status, while a missing tag
    // leaves found unset with a good status.
    b.status = rows.status;
    if (rows && !rows.empty()) {
        b.found = true;
        b.row = std::move(rows.rows.front());
        b.rowId = b.row[u"RowId"].toLongLong();
    }
    return b;
}

// Cuts at whichever mark comes first: in "Arr[1].Start" the bracket at 3 precedes the point at 6,
// giving "Arr". A path with neither mark comes back whole, trimmed.
QString rootOf(const QString &path)
{
    qsizetype end = path.size();
    for (const QChar c : {QChar(u'.'), QChar(u'[')}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    return path.left(end).trimmed();
}


Target findTarget(Database &db, const QString &path, const QString &scope, bool controllerOnly)
{
    Target t;
    QStringList scopes;
    // The tag's own scope is searched through all levels before the controller's, so a program tag
    // hides a controller tag of the same path. For the controller scope itself this is skipped, or
    // it would be searched twice.
    if (!controllerOnly && scope != kControllerScope)
        scopes << scope;
    scopes << kControllerScope;
    for (const QString &s : scopes) {
        for (int level = 0; level < kLookupLevelCount; ++level) {
            const TagTable &tt = tagTable(level);
            const platform::db::Rows rows = db.query(targetRowSql(tt), {path, s});
            // A failure ends the search at once. Taken as "not found", it could let a controller
            // tag answer for a program tag that could not be read.
            if (!rows) {
                t.status = rows.status;
                return t;
            }
            if (rows.empty())
                continue;
            const Row &r = rows.rows.front();
            t.found = true;
            t.dataType = r[u"DataType"];
            t.style = r[u"Style"];
            t.value = r[u"Value"];
            t.hasTags = r[u"HasTags"];
            t.description = r[u"Description"];
            t.scope = r[u"Scope"];
            t.forceMask = r[u"ForceMask"];
            return t;
        }
    }
    return t;
}

// Uses the same builder as findTarget, one text per lookup level, so the statements checked are
// the ones that run.
QStringList TypedRowsStatementTexts()
{
    QStringList texts;
    for (int level = 0; level < kLookupLevelCount; ++level)
        texts << targetRowSql(tagTable(level));
    return texts;
}

} // namespace varnholt
