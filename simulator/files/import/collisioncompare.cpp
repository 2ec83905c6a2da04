/*
 * Puts an imported data type, routine, tag or instruction beside the project's and works out which
 * properties differ. The compare functions turn names into row numbers, with 0 for not found,
 * gather the rows that belong to a component into short lists, and compare those lists by position
 * or by name. The helpers property, result and counter set a row's highlight along with its text,
 * so anyHighlighted and the tag summary read the verdict back from the finished rows. Import names
 * are looked up in the Imp tables and project names in the others, an empty project name falling
 * back to the imported one. The lists hold row numbers, not copies of rows, so they are good only
 * while the tables passed in stay unchanged.
 */
#include "simulator/files/import/collisioncompare.h"

#include "simulator/tags/typetables/namekey.h"
#include "simulator/tags/typetables/typesizes.h"

#include <algorithm>
#include <array>
#include <functional>

namespace varnholt {

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// The stored spelling of a set flag; yesWhenTrue compares with it letter for letter, while kYes
// and kNo are the words shown.
const QString kTrue = QStringLiteral("true");

// A row whose two values differ (exact text, case and line ends counted).
CompareRow property(const QString &label, const QString &imported, const QString &existing)
{
    // A null and an empty QString compare equal, so a value missing on one side and stored empty
    // on the other is not highlighted.
    return {label, imported, existing, imported != existing};
}

// A result row: only the import column holds text; highlighted on "Yes".
CompareRow result(const QString &label, bool different)
{
    return {label, yesNo(different), QString(), different};
}

// A counter row: highlighted when the count is above 0.
CompareRow counter(const QString &label, int count)
{
    return {label, QString::number(count), QString(), count > 0};
}

CompareRow blank()
{
    // The defaults give an empty label and no highlight, so a separator can never turn
    // anyHighlighted true.
    return {};
}

QString withLF(QString text)
{
    // The text is taken by value, so the replacement works on a copy and the table keeps its line
    // ends. A lone CR is left as it is.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// --- data type members

struct Member {
    // Default-constructed, with five empty texts, it also stands for the member that the shorter
    // type lacks.
    QString name, type, dims, radix, descr;
};

bool isHiddenMember(const QString &name)
{
    return name.size() >= 10 && name.startsWith(QStringLiteral("ZZZZZZZZZZ"));
}

// The visible members of the data type whose header is row head: the rows
// after it up to the next header or the end of the table.
std::vector<Member> membersOf(const UDTTable &table, std::size_t head)
{
    std::vector<Member> members;
    // 0 is what dataTypeRow returns when it finds nothing; without this check the walk would start
    // at row 1 and collect members of some other type.
    if (head == 0)
        return members;
    for (std::size_t i = head + 1; i < table.dataEnd(); ++i) {
        const UDTRow &r = table[i];
        // A filled Name marks the next type's header, so the walk stops there and does not run on
        // into that type's members.
        if (!r[udtfield::Name].isEmpty() || UDTTable::isEmptyRow(r))
            break;
        if (isHiddenMember(r[udtfield::MemberName]))
            continue;
        members.push_back({r[udtfield::MemberName], r[udtfield::DataType], r[udtfield::Dimensions], r[udtfield::Radix],
                           r[udtfield::MemberDescription]});
    }
    return members;
}

bool boolish(const QString &t)
{
    // An empty type counts as a bit here, so a member stored without a type equals one stored as
    // BOOL or BIT.
    return t.isEmpty() || t == u"BOOL" || t == u"BIT";
}

// Walks both member lists to the end of the longer; a member one side lacks
// is empty. True when same(imported, existing) holds for every pair.
bool membersSame(const TypeTables &t, const UDTPair &pair,
                 const std::function<bool(const Member &, const Member &)> &same)
{
    const std::size_t proj = dataTypeRow(t.UDTData, pair.project.isEmpty() ? pair.imported : pair.project);
    // With no project type there is nothing to differ from, so the Yes/No rows read "No" even
    // though the name row is highlighted.
    if (proj == 0)
        return true;
    const std::vector<Member> imp = membersOf(t.UDTImpData, dataTypeRow(t.UDTImpData, pair.imported));
    const std::vector<Member> ex = membersOf(t.UDTData, proj);
    // Stands in for the side that has run out: with 3 imported and 2 existing members, the third
    // imported member is compared with this one.
    const Member none;
    for (std::size_t k = 0; k < std::max(imp.size(), ex.size()); ++k)
        if (!same(k < imp.size() ? imp[k] : none, k < ex.size() ? ex[k] : none))
            return false;
    return true;
}

// --- Add-On Instruction rows

// The rows of one instruction in a parameter or local tag table: those whose
// carried instruction name (field 0) NameKey-matches name.
template <class Table>
std::vector<std::size_t> instructionRows(const Table &table, const QString &name)
{
    std::vector<std::size_t> rows;
    const NameKey key(name);
    // An empty name owns no rows; returning here keeps it from being matched against rows that
    // carry no instruction name.
    if (key.isEmpty())
        return rows;
    // Only an entry's first row need hold the instruction name; the carried keys give the rows
    // below it the same name. They are indexed like the table, so i serves as the row number, and
    // row 0 is passed over.
    const std::vector<QString> keys = table.carriedKeys();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (key.names(keys[i]))
            rows.push_back(i);
    return rows;
}

// A named entry of an instruction: a parameter row, or a local tag's own row
// with the member and element rows after it.
struct Entry {
    // rows is never empty, because both builders create an entry with its first row; the
    // comparisons rely on that when they call front().
    QString name;
    std::vector<std::size_t> rows;
};

std::vector<Entry> parameters(const AOIParTable &table, const QString &aoi)
{
    std::vector<Entry> entries;
    // Each named row becomes an entry of exactly one row, in table order; rows without a parameter
    // name are left out and so are not counted.
    for (std::size_t i : instructionRows(table, aoi))
        if (!table[i][parfield::Name].isEmpty())
            entries.push_back({table[i][parfield::Name], {i}});
    return entries;
}

std::vector<Entry> localTags(const AOITagTable &table, const QString &aoi)
{
    std::vector<Entry> entries;
    for (std::size_t i : instructionRows(table, aoi)) {
        // A filled Owner marks a tag's own row. Rows without one are joined to the last entry, so
        // a tag at row 10 with member rows 11 and 12 becomes one entry holding 10, 11 and 12. Such
        // rows before the first entry are dropped.
        const bool head = !table[i][aoitagfield::Owner].isEmpty();
        if (head && !table[i][aoitagfield::Name].isEmpty())
            entries.push_back({table[i][aoitagfield::Name], {i}});
        else if (!head && !entries.empty())
            entries.back().rows.push_back(i);
    }
    return entries;
}

const Entry *entryNamed(const std::vector<Entry> &entries, const QString &name)
{
    const NameKey key(name);
    // The first match wins when names repeat. The pointer leads into the caller's vector and is
    // good only as long as that vector lives.
    for (const Entry &e : entries)
        if (key.names(e.name))
            return &e;
    return nullptr;
}

int countUnmatched(const std::vector<Entry> &from, const std::vector<Entry> &in)
{
    // The order of the arguments gives the count its meaning. With A, B, C imported and A, B in
    // the project, import against project gives 1 new entry, and project against import gives 0
    // deleted.
    return int(std::count_if(from.begin(), from.end(), [&in](const Entry &e) { return !entryNamed(in, e.name); }));
}

// Entries of imp that the project also has and that differ by different().
int countModified(const std::vector<Entry> &imp, const std::vector<Entry> &proj,
                  const std::function<bool(const Entry &, const Entry &)> &different)
{
    int n = 0;
    // Entries without a partner are skipped, so a new tag is not counted as modified too.
    for (const Entry &e : imp)
        if (const Entry *p = entryNamed(proj, e.name); p && different(e, *p))
            ++n;
    return n;
}

// The fields a parameter is compared by: the stored ones the project and the
// file both carry, usage and the default data format aside.
constexpr std::array kParameterFields = {1, 2, 3, 4, 5, 6, 9, 11, 12, 13, 17, 19, 20};

bool parameterDifferent(const TypeTables &t, const Entry &imp, const Entry &proj)
{
    // The two indices belong to different tables: imp holds rows of AOIImpPars, proj rows of
    // AOIPars. Swapping the arguments would read unrelated rows.
    const AOIParRow &a = t.AOIImpPars[imp.rows.front()];
    const AOIParRow &b = t.AOIPars[proj.rows.front()];
    return std::any_of(kParameterFields.begin(), kParameterFields.end(),
                       [&](int f) { return a[std::size_t(f)] != b[std::size_t(f)]; });
}

// Two local tag rows alike: the texts a file leaves out where the project
// stores its default (an empty style for "Decimal", "BOOL" for an empty
// member type, an empty value for "{...}") count as the project's.
bool localRowSame(const AOITagRow &imp, const AOITagRow &proj)
{
    // The order of the fields does not affect the answer, only which difference ends the loop
    // first. The exceptions below work one way: an empty imported style passes against "Decimal"
    // in the project, but "Decimal" in the import against an empty project style is a difference.
    for (std::size_t f : {4, 3, 7, 5, 11, 12, 9, 6, 10}) {
        const QString &a = imp[f];
        const QString &b = proj[f];
        if (a == b)
            continue;
        if (f == 6 && a.isEmpty() && b == u"Decimal")
            continue;
        if (f == 4 && a == u"BOOL" && b.isEmpty())
            continue;
        if (f == 10 && a.isEmpty() && b == u"{...}")
            continue;
        return false;
    }
    return true;
}

bool localTagDifferent(const TypeTables &t, const Entry &imp, const Entry &proj)
{
    // A differing row count already means a different shape, and equal counts let one index k run
    // through both lists. Rows are paired by position, so the same element rows in another order
    // count as a change.
    if (imp.rows.size() != proj.rows.size())
        return true;
    for (std::size_t k = 0; k < imp.rows.size(); ++k)
        if (!localRowSame(t.AOIImpTags[imp.rows[k]], t.AOITags[proj.rows[k]]))
            return true;
    return false;
}

// --- routines

// An own routine name: what follows the last "_" of the full name; the
// whole text when it holds none or ends with one.
QString ownRoutineName(const QString &full)
{
    // "Valve_Logic" gives "Logic"; "Logic" has no "_" and stays whole; "Valve_" would leave
    // nothing after the cut, so it stays whole too.
    const qsizetype cut = full.lastIndexOf(u'_');
    return cut < 0 || cut == full.size() - 1 ? full : full.mid(cut + 1);
}

// rungs holds table rows in routine order, which is what pairs rung k of the import with rung k of
// the project.
struct Routine {
    std::size_t head = 0; // 0: not found
    std::vector<std::size_t> rungs;
};

// The routine of the instruction aoi whose name matches: its header row and
// its rung rows up to the next header.
Routine findRoutine(const AOIRoutTable &table, const QString &aoi, const std::function<bool(const QString &)> &named)
{
    Routine r;
    // Until the wanted header is met, other routines' headers and rungs are passed over; after it,
    // rungs are collected until a header ends the walk. With the header at 5, rungs at 6 and 7 and
    // another header at 8, the result is head 5 and rungs 6 and 7.
    for (std::size_t i : instructionRows(table, aoi)) {
        const bool head = !table[i][routfield::Owner].isEmpty();
        if (r.head != 0) {
            if (head)
                break;
            r.rungs.push_back(i);
        } else if (head && named(table[i][routfield::Name])) {
            r.head = i;
        }
    }
    return r;
}

// Finds the same routine on both sides although the instruction may have another name in the
// project. The import is matched by the full name, the project by the own name: "Valve_Logic"
// imported for "Valve" meets "Pump_Logic" in "Pump", since both end in "Logic".
std::pair<Routine, Routine> routinePair(const TypeTables &t, const AOIPair &pair, const QString &routine)
{
    const NameKey full(routine);
    const NameKey own(ownRoutineName(routine.trimmed()));
    const QString project = pair.project.isEmpty() ? pair.imported : pair.project;
    return {findRoutine(t.AOIImpRouts, pair.imported, [&](const QString &n) { return full.names(n); }),
            findRoutine(t.AOIRouts, project, [&](const QString &n) { return own.names(ownRoutineName(n)); })};
}

// Row 0 gives an empty text in place of that row's contents, so a component that was not found
// shows blank cells. It takes any of the table types.
QString field(const auto &table, std::size_t row, std::size_t f)
{
    return row == 0 ? QString() : table[row][f];
}

} // namespace

const CompareRow *CompareSheet::row(const QString &label) const
{
    // Skipping blank rows means that asking for an empty label returns null and not the first
    // separator.
    for (const CompareRow &r : rows)
        if (!r.isBlank() && r.label == label)
            return &r;
    return nullptr;
}

bool CompareSheet::anyHighlighted() const
{
    return std::any_of(rows.begin(), rows.end(), [](const CompareRow &r) { return r.highlighted; });
}

QString yesNo(bool different)
{
    return different ? kYes : kNo;
}

std::size_t definitionRow(const AOIDefnTable &table, const QString &name)
{
    const NameKey key(name);
    // The search starts at row 1, which leaves 0 free to mean not found; the first matching row
    // wins.
    for (std::size_t i = 1; i < table.dataEnd(); ++i)
        if (key.names(table[i][defnfield::Name]))
            return i;
    return 0;
}

std::size_t dataTypeRow(const UDTTable &table, const QString &name)
{
    const NameKey key(name);
    for (std::size_t i = 1; i < table.dataEnd(); ++i)
        if (key.names(table[i][udtfield::Name]))
            return i;
    return 0;
}

// --- data types

bool MemberStructSame(const TypeTables &t, const UDTPair &pair)
{
    // A member only one side has is caught by its name: an extra BOOL passes the type test against
    // the empty member, but its name differs from the empty one.
    return membersSame(t, pair, [](const Member &a, const Member &b) {
        return (a.type == b.type || (boolish(a.type) && boolish(b.type))) && a.dims == b.dims && a.name == b.name;
    });
}

bool MemberDescrsSame(const TypeTables &t, const UDTPair &pair)
{
    // An extra member without a description equals the empty member, so it makes the structure
    // differ but not the descriptions.
    return membersSame(t, pair, [](const Member &a, const Member &b) { return withLF(a.descr) == withLF(b.descr); });
}

bool MemberStylesSame(const TypeTables &t, const UDTPair &pair)
{
    // A missing style matches "Decimal" or "NullType" from either side, but those two still differ
    // from each other.
    return membersSame(t, pair, [](const Member &a, const Member &b) {
        // A member stored without a style shows "Decimal" or "NullType".
        const auto plain = [](const QString &s) { return s == u"Decimal" || s == u"NullType"; };
        return a.radix == b.radix || (a.radix.isEmpty() && plain(b.radix)) || (b.radix.isEmpty() && plain(a.radix));
    });
}

CompareSheet compareDataType(const TypeTables &t, const UDTPair &pair)
{
    const std::size_t imp = dataTypeRow(t.UDTImpData, pair.imported);
    const std::size_t proj = dataTypeRow(t.UDTData, pair.project.isEmpty() ? pair.imported : pair.project);
    CompareSheet s{QStringLiteral("Import Data Type"), QStringLiteral("Existing Data Type"), {}, 18};
    // The import's size as the merge would store it, computed on the side.
    const QString importSize = imp == 0 ? QString() : CalcThisImportUDT(t, t.UDTImpData[imp][udtfield::Name]);
    // The size row has to stay third, because the tip below is written to rows[2].
    s.rows = {
        property(QStringLiteral("Name:"), field(t.UDTImpData, imp, 0), field(t.UDTData, proj, 0)),
        property(QStringLiteral("Description:"), field(t.UDTImpData, imp, 3), field(t.UDTData, proj, 3)),
        property(QStringLiteral("Data Type Size (bytes):"), importSize, field(t.UDTData, proj, 12)),
        blank(),
        result(QStringLiteral("Structure is different:"), !MemberStructSame(t, pair)),
        result(QStringLiteral("Member descriptions are different:"), !MemberDescrsSame(t, pair)),
        result(QStringLiteral("Member styles are different:"), !MemberStylesSame(t, pair)),
    };
    // "??" tells no reason by itself: the size row says which member stops it.
    if (importSize == u"??")
        s.rows[2].importTip = WhyUDTUnsized(t, TypeSource::Import, t.UDTImpData[imp][udtfield::Name]);
    return s;
}

// --- routines

int CountModifiedRungs(const TypeTables &t, const AOIPair &pair, const QString &routine)
{
    const auto [imp, proj] = routinePair(t, pair, routine);
    if (imp.head == 0)
        return 0;
    int modified = 0;
    // Rungs are paired by position, not by content, so an insertion shifts what follows. Import A,
    // B, C against project A, C counts 2: B against C, then C against nothing. An extra rung with
    // an empty text is not counted.
    for (std::size_t k = 0; k < std::max(imp.rungs.size(), proj.rungs.size()); ++k) {
        const QString a = k < imp.rungs.size() ? t.AOIImpRouts[imp.rungs[k]][routfield::RungText] : QString();
        const QString b = k < proj.rungs.size() ? t.AOIRouts[proj.rungs[k]][routfield::RungText] : QString();
        if (a != b)
            ++modified;
    }
    return modified;
}

CompareSheet compareRoutine(const TypeTables &t, const AOIPair &pair, const QString &routine)
{
    const auto [imp, proj] = routinePair(t, pair, routine);
    const auto name = [](const AOIRoutTable &table, const Routine &r) {
        // Only the own name is shown and compared, so an instruction that has another name in the
        // project does not by itself highlight the routine's name.
        return r.head == 0 ? QString() : ownRoutineName(table[r.head][routfield::Name]);
    };
    const auto type = [](const Routine &r) { return r.head == 0 ? QString() : QStringLiteral("Ladder Diagram"); };
    const int impRungs = int(imp.rungs.size());
    const int projRungs = int(proj.rungs.size());
    // Added and deleted come from the two lengths alone, so at most one of them is above 0: 5
    // imported rungs against 3 give 2 added and 0 deleted.
    const int added = std::max(0, impRungs - projRungs);
    const int deleted = std::max(0, projRungs - impRungs);
    const int modified = CountModifiedRungs(t, pair, routine);
    CompareSheet s{QStringLiteral("Import Routine"), QStringLiteral("Existing Routine"), {}, 18};
    s.rows = {
        property(QStringLiteral("Name:"), name(t.AOIImpRouts, imp), name(t.AOIRouts, proj)),
        property(QStringLiteral("Type:"), type(imp), type(proj)),
        property(QStringLiteral("Description:"), field(t.AOIImpRouts, imp.head, 8), field(t.AOIRouts, proj.head, 8)),
        blank(),
        property(QStringLiteral("Number of Rungs:"), field(t.AOIImpRouts, imp.head, 6),
                 field(t.AOIRouts, proj.head, 6)),
        counter(QStringLiteral("New Rungs:"), added),
        counter(QStringLiteral("Modified Rungs:"), modified),
        counter(QStringLiteral("Deleted Rungs:"), deleted),
        blank(),
        result(QStringLiteral("Logic is different:"), added > 0 || deleted > 0 || modified > 0),
        {QStringLiteral("Existing routine has pending edits:"), kNo, QString(), false},
    };
    return s;
}

// --- parameters and local tags

namespace {

// One tag of the tag window: a parameter row or a local tag's own row.
struct TagSide {
    bool found = false;
    bool parameter = false;
    // tagSide fills these by position in braces, so a change of their order must be made there
    // too. A local tag leaves usage, required and visible empty.
    QString name, descr, type, dims, radix, usage, required, visible, value;
};

// The member is found by its name letter for letter, as the Data Compare
// and Project References tabs find it: "count" is not the project's "Count",
// so the three tabs of the window always speak of the same tag.
TagSide tagSide(const AOIParTable &pars, const AOITagTable &tags, const QString &aoi, const QString &member)
{
    TagSide side;
    // Without this check an empty member would match the first row whose name is empty.
    if (member.isEmpty())
        return side;
    // Parameters are searched first, so a parameter wins over a local tag of the same name.
    for (std::size_t i : instructionRows(pars, aoi))
        if (pars[i][parfield::Name] == member) {
            const AOIParRow &r = pars[i];
            side = {true, true, r[parfield::Name], r[parfield::Description], r[parfield::DataType],
                    r[parfield::Dimensions], r[parfield::Radix], r[parfield::Usage], r[parfield::Required],
                    r[parfield::Visible], r[parfield::Value]};
            return side;
        }
    // The Owner test admits only a tag's own row, so a member or element row with the same text in
    // its name field is not taken for the tag.
    for (std::size_t i : instructionRows(tags, aoi))
        if (!tags[i][aoitagfield::Owner].isEmpty() && tags[i][aoitagfield::Name] == member) {
            const AOITagRow &r = tags[i];
            side = {true, false, r[aoitagfield::Name], r[aoitagfield::Description], r[aoitagfield::DataType],
                    r[aoitagfield::Dimensions], r[aoitagfield::Radix], QString(), QString(), QString(),
                    r[aoitagfield::Value]};
            return side;
        }
    return side;
}

bool hasStyle(const QString &type)
{
    // The match is exact and on the type alone; any other type name, a structure's included, has
    // no style row.
    for (const char *t : {"INT", "SINT", "DINT", "BOOL", "REAL"})
        if (type == QLatin1String(t))
            return true;
    return false;
}

QString yesWhenTrue(const QString &flag)
{
    // Anything but exactly "true" reads "No", an empty flag included, so a missing tag shows "No"
    // here and not a blank.
    return flag == kTrue ? kYes : kNo;
}

} // namespace

TagCompare compareTag(const TypeTables &t, const AOIPair &pair, const QString &member)
{
    const QString project = pair.project.isEmpty() ? pair.imported : pair.project;
    const TagSide imp = tagSide(t.AOIImpPars, t.AOIImpTags, pair.imported, member);
    const TagSide ex = tagSide(t.AOIPars, t.AOITags, project, member);
    TagCompare c;
    c.importFound = imp.found;
    c.existingFound = ex.found;
    c.importValue = imp.value;
    c.existingValue = ex.value;
    CompareSheet &s = c.sheet;
    s = {QStringLiteral("Import Tag"), QStringLiteral("Existing Tag"), {}, 16};
    s.rows.push_back(property(QStringLiteral("Name:"), imp.name, ex.name));
    s.rows.push_back(property(QStringLiteral("Description:"), imp.descr, ex.descr));
    s.rows.push_back(property(QStringLiteral("Data Type:"), imp.type, ex.type));
    // Which rows there are follows the import tag alone.
    if (!imp.dims.isEmpty())
        s.rows.push_back(property(QStringLiteral("Dimensions:"), imp.dims, ex.dims));
    // The project's style is shown only when its type has one. An imported DINT in "Decimal"
    // against a structure shows a blank on the project side and is highlighted.
    if (hasStyle(imp.type))
        s.rows.push_back(property(QStringLiteral("Style:"), imp.radix, hasStyle(ex.type) ? ex.radix : QString()));
    // An imported local tag gets no such rows, even when the project's tag is a parameter. In the
    // reverse case the project side shows an empty usage and "No" twice.
    if (imp.parameter) {
        s.rows.push_back(property(QStringLiteral("Usage:"), imp.usage, ex.usage));
        s.rows.push_back(property(QStringLiteral("Required:"), yesWhenTrue(imp.required), yesWhenTrue(ex.required)));
        s.rows.push_back(property(QStringLiteral("Visible:"), yesWhenTrue(imp.visible), yesWhenTrue(ex.visible)));
    }
    s.rows.push_back(blank());
    const AOIPair compared{pair.imported, project};
    // Kept in variables because the rows and the summary below both use them, which keeps the two
    // from disagreeing.
    const bool structDifferent = !StructSame(t, compared);
    const bool dataDifferent = !DataSame(t, compared);
    s.rows.push_back(result(QStringLiteral("Structure is different:"), structDifferent));
    s.rows.push_back(result(QStringLiteral("Data is different:"), dataDifferent));
    s.rows.push_back(result(QStringLiteral("Member descriptions are different:"), !DescrsSame(t, compared)));
    // Must come after the last row is added, since it reads the highlights of the whole sheet.
    c.summary.differences = s.anyHighlighted() ? QStringLiteral("Differences are highlighted.")
                                               : QStringLiteral("There are no differences in property values.");
    // Member descriptions play no part here: when only they differ, the first label reports
    // highlighted differences while this one still says identical.
    c.summary.identical =
        structDifferent || dataDifferent
            ? QStringLiteral("Import and Existing data structures or offline data values are different.")
            : QStringLiteral("Import and Existing data structures and offline data values are identical.");
    return c;
}

// --- Add-On Instructions

namespace {

QString projectName(const AOIPair &pair)
{
    return pair.project.isEmpty() ? pair.imported : pair.project;
}

} // namespace

int CountNewParameters(const TypeTables &t, const AOIPair &pair)
{
    return countUnmatched(parameters(t.AOIImpPars, pair.imported), parameters(t.AOIPars, projectName(pair)));
}

int CountDeletedParameters(const TypeTables &t, const AOIPair &pair)
{
    // The same count as for new parameters with the sides exchanged: what the project has and the
    // import lacks.
    return countUnmatched(parameters(t.AOIPars, projectName(pair)), parameters(t.AOIImpPars, pair.imported));
}

int CountModifiedParameters(const TypeTables &t, const AOIPair &pair)
{
    return countModified(parameters(t.AOIImpPars, pair.imported), parameters(t.AOIPars, projectName(pair)),
                         [&t](const Entry &a, const Entry &b) { return parameterDifferent(t, a, b); });
}

int CountNewLocalTags(const TypeTables &t, const AOIPair &pair)
{
    return countUnmatched(localTags(t.AOIImpTags, pair.imported), localTags(t.AOITags, projectName(pair)));
}

int CountDeletedLocalTags(const TypeTables &t, const AOIPair &pair)
{
    // Counts whole tags, so a member row missing from a tag both sides have shows up as modified,
    // not as deleted.
    return countUnmatched(localTags(t.AOITags, projectName(pair)), localTags(t.AOIImpTags, pair.imported));
}

int CountModifiedLocalTags(const TypeTables &t, const AOIPair &pair)
{
    return countModified(localTags(t.AOIImpTags, pair.imported), localTags(t.AOITags, projectName(pair)),
                         [&t](const Entry &a, const Entry &b) { return localTagDifferent(t, a, b); });
}

CompareSheet compareAOI(const TypeTables &t, const AOIPair &pair)
{
    const QString project = projectName(pair);
    const std::size_t imp = definitionRow(t.AOIImpDefns, pair.imported);
    const std::size_t proj = definitionRow(t.AOIDefns, project);
    const auto both = [&](const QString &label, std::size_t f) {
        return property(label, field(t.AOIImpDefns, imp, f), field(t.AOIDefns, proj, f));
    };
    const auto revision = [](const auto &table, std::size_t row) {
        // A definition that was not found gives an empty text and not a lone space. Number and
        // extension are compared as one text, so a change in the extension alone highlights the
        // row.
        return row == 0 ? QString() : table[row][defnfield::Revision] + u' ' + table[row][defnfield::RevisionExtension];
    };
    const auto flag = [&](const QString &label, std::size_t f) {
        // The flags are compared after the change to "Yes" and "No", so an empty flag and "false"
        // count as the same.
        return property(label, yesWhenTrue(field(t.AOIImpDefns, imp, f)), yesWhenTrue(field(t.AOIDefns, proj, f)));
    };
    const AOIPair both2{pair.imported, project};
    CompareSheet s{QStringLiteral("Import Add-On Instruction"), QStringLiteral("Existing Add-On Instruction"), {}, 28};
    // The two totals count named entries, not table rows, and can agree while the counters do not:
    // A, B imported against A, C in the project shows 2 and 2, yet 1 new and 1 deleted. These 26
    // rows and the header fit within the 28 of the grid; further rows need a larger number there.
    s.rows = {
        both(QStringLiteral("Name:"), 0),
        both(QStringLiteral("Description:"), 13),
        property(QStringLiteral("Revision:"), revision(t.AOIImpDefns, imp), revision(t.AOIDefns, proj)),
        both(QStringLiteral("Revision Note:"), 14),
        both(QStringLiteral("Vendor:"), 4),
        both(QStringLiteral("Created Date:"), 8),
        both(QStringLiteral("Created By:"), 9),
        both(QStringLiteral("Edited Date:"), 10),
        both(QStringLiteral("Edited By:"), 11),
        flag(QStringLiteral("Execute Prescan:"), 5),
        flag(QStringLiteral("Execute Postscan:"), 6),
        flag(QStringLiteral("Execute Enable In False:"), 7),
        both(QStringLiteral("Software Revision:"), 12),
        both(QStringLiteral("Additional Help Text:"), 15),
        blank(),
        result(QStringLiteral("Logic is different:"), !StructSame(t, both2) || !RoutsSame(t, both2)),
        blank(),
        property(QStringLiteral("Number of Parameters:"), QString::number(parameters(t.AOIImpPars, pair.imported).size()),
                 QString::number(parameters(t.AOIPars, project).size())),
        counter(QStringLiteral("New Parameters:"), CountNewParameters(t, pair)),
        counter(QStringLiteral("Modified Parameters:"), CountModifiedParameters(t, pair)),
        counter(QStringLiteral("Deleted Parameters:"), CountDeletedParameters(t, pair)),
        blank(),
        property(QStringLiteral("Number of Local Tags:"), QString::number(localTags(t.AOIImpTags, pair.imported).size()),
                 QString::number(localTags(t.AOITags, project).size())),
        counter(QStringLiteral("New Local Tags:"), CountNewLocalTags(t, pair)),
        counter(QStringLiteral("Modified Local Tags:"), CountModifiedLocalTags(t, pair)),
        counter(QStringLiteral("Deleted Local Tags:"), CountDeletedLocalTags(t, pair)),
    };
    return s;
}

} // namespace varnholt
