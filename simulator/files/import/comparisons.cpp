/*
 * Decides whether an imported instruction or data type matches the project's, one aspect at a
 * time: structure, data, descriptions, routines or display style. Each public check collects the
 * table rows of both sides by name and hands them to rowsSame, which pairs them by position and
 * tests chosen fields under an Alike rule. The rules allow for the two sides writing the same
 * thing differently. The checks only read the tables; StoreLineEnds alone changes them.
 */
#include "simulator/files/import/comparisons.h"

#include "simulator/tags/typetables/namekey.h"

#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

namespace varnholt {

namespace {

// How an imported text and a project text count as alike.
enum class Alike {
    Exact,
    TypeAlike,             // equal, or both one of "BOOL", "BIT", ""
    ImportBoolForEmpty,    // an imported "BOOL" is an empty project type
    ImportZeroForEmpty,    // an imported dimension "0" is an empty one
    ImportEmptyForDecimal, // an empty imported style is the project's "Decimal"
    ImportEmptyForAggregate, // an empty imported value is the project's "{...}"
    RadixAlike,            // "Decimal" and "NullType" each alike with "", either way
    Count,                 // read as numbers
    LineEnds,              // CR LF and LF alike
};

// One field to compare and the rule for it. A Layout is an initializer_list, which only points at
// its elements, so pass it straight into a call and don't store it: the elements are gone once the
// full expression ends.
struct FieldRule {
    std::size_t field;
    Alike alike;
};
using Layout = std::initializer_list<FieldRule>;

bool isBoolish(const QString &t)
{
    return t.isEmpty() || t == u"BOOL" || t == u"BIT";
}

bool isDefaultStyle(const QString &t)
{
    return t == u"Decimal" || t == u"NullType";
}

// A count text as a number: blanks ignored, read up to the first character
// that cannot belong to a number; empty or no number reads 0.
double countValue(const QString &text)
{
    QString digits;
    // Blanks are dropped even between digits, so "1 000" reads as 1000.
    for (QChar c : text)
        if (c != u' ' && c != u'\t')
            digits.append(c);
    qsizetype n = 0;
    if (n < digits.size() && (digits[n] == u'+' || digits[n] == u'-'))
        ++n;
    bool point = false;
    // Only the first point is accepted: "1.5.2" stops at the second one and reads 1.5, and "12abc"
    // reads 12.
    while (n < digits.size() && (digits[n].isDigit() || (digits[n] == u'.' && !point))) {
        point = point || digits[n] == u'.';
        ++n;
    }
    bool ok = false;
    const double value = digits.left(n).toDouble(&ok);
    // A lone sign, or a text that starts with a letter, leaves nothing to convert and counts as 0,
    // the same as an empty text.
    return ok ? value : 0.0;
}

QString withLF(const QString &t)
{
    return t.contains(u'\r') ? QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : t;
}

bool alike(Alike how, const QString &imp, const QString &proj)
{
    // Equal texts are alike under every rule, so the cases below only have to list the extra
    // matches. Letter case counts.
    if (imp == proj)
        return true;
    switch (how) {
    case Alike::Exact:
        return false;
    case Alike::TypeAlike:
        return isBoolish(imp) && isBoolish(proj);
    case Alike::ImportBoolForEmpty:
        // This rule runs one way: an imported "BOOL" matches an empty project text, but an empty
        // import does not match a project "BOOL".
        return imp == u"BOOL" && proj.isEmpty();
    case Alike::ImportZeroForEmpty:
        return imp == u"0" && proj.isEmpty();
    case Alike::ImportEmptyForDecimal:
        return imp.isEmpty() && proj == u"Decimal";
    case Alike::ImportEmptyForAggregate:
        return imp.isEmpty() && proj == u"{...}";
    case Alike::RadixAlike:
        // One side must be empty. "Decimal" against "NullType" therefore differs, although each is
        // alike with an empty text.
        return (proj.isEmpty() && isDefaultStyle(imp)) || (imp.isEmpty() && isDefaultStyle(proj));
    case Alike::Count:
        return countValue(imp) == countValue(proj);
    case Alike::LineEnds:
        return withLF(imp) == withLF(proj);
    }
    return false;
}

// The pair walker: the first row of each side by head, every later row by
// rest; sides of different lengths differ.
template <class Table>
bool rowsSame(const Table &imported, const std::vector<std::size_t> &impRows, const Table &project,
              const std::vector<std::size_t> &projRows, Layout head, Layout rest)
{
    // This must come before the loop, which uses the same k to index both lists. Two empty lists
    // pass and count as the same.
    if (impRows.size() != projRows.size())
        return false;
    for (std::size_t k = 0; k < impRows.size(); ++k)
        for (const FieldRule &rule : (k == 0 ? head : rest))
            if (!alike(rule.alike, imported[impRows[k]][rule.field], project[projRows[k]][rule.field]))
                return false;
    return true;
}

// Shorthand for lists in which the first row has no special role.
template <class Table>
bool rowsSame(const Table &imported, const std::vector<std::size_t> &impRows, const Table &project,
              const std::vector<std::size_t> &projRows, Layout every)
{
    return rowsSame(imported, impRows, project, projRows, every, every);
}

// The rows of the item whose carried key is name (NameKey), in table order.
template <class Table>
std::vector<std::size_t> itemRows(const Table &table, const QString &name)
{
    std::vector<std::size_t> rows;
    const NameKey key(name);
    if (key.isEmpty())
        return rows;
    const std::vector<QString> keys = table.carriedKeys();
    // Neighbouring rows of one item share a key, so the last answer is reused until the key
    // changes. The optional is empty at the start so that the first row is tested even if its key
    // equals the still empty last.
    std::optional<bool> lastMatch;
    QString last;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!lastMatch || keys[i] != last) {
            last = keys[i];
            lastMatch = key.names(last);
        }
        if (*lastMatch)
            rows.push_back(i);
    }
    return rows;
}

// Looks at the key field as stored, not at the carried key, so only a row that itself bears the
// name counts. Row 0 is skipped here as in itemRows.
template <class Table>
bool hasHead(const Table &table, const QString &name)
{
    const NameKey key(name);
    for (std::size_t i = 1; i < table.dataEnd(); ++i)
        if (key.names(table[i][Table::kKeyField]))
            return true;
    return false;
}

// Of an item's rows, those of the group (local tag or routine) that opens
// at a row whose field nameField matches: that row and the rows after it
// whose key field is empty.
template <class Table, class Match>
std::vector<std::size_t> groupRows(const Table &table, const std::vector<std::size_t> &rows, std::size_t nameField,
                                   Match matches)
{
    std::vector<std::size_t> group;
    for (std::size_t i : rows) {
        const bool head = !table[i][Table::kKeyField].isEmpty();
        // The next row with a key opens another group and ends this one. For rows A, blank, B,
        // asking for A gives the first two. A later group of the same name is not reached.
        if (!group.empty() && head)
            break;
        if (group.empty() && !(head && matches(table[i][nameField])))
            continue;
        group.push_back(i);
    }
    return group;
}

// Guards the whole-instruction checks, so that an instruction absent from one side is not reported
// as a difference.
bool bothDefined(const TypeTables &t, const AOIPair &pair)
{
    return hasHead(t.AOIImpDefns, pair.imported) && hasHead(t.AOIDefns, pair.project);
}

// Parameters, then local tags, by their layouts.
bool membersSame(const TypeTables &t, const AOIPair &pair, Layout parameter, Layout localTag)
{
    // With either definition absent the answer is true, so true alone does not prove that both
    // sides exist. The data type checks answer false in that case.
    if (!bothDefined(t, pair))
        return true;
    // All parameters go in as one list, so one more or one fewer on either side already makes the
    // answer false; local tags are compared only after the parameters match.
    return rowsSame(t.AOIImpPars, itemRows(t.AOIImpPars, pair.imported), t.AOIPars, itemRows(t.AOIPars, pair.project),
                    parameter)
           && rowsSame(t.AOIImpTags, itemRows(t.AOIImpTags, pair.imported), t.AOITags,
                       itemRows(t.AOITags, pair.project), localTag);
}

// A routine's own name: what follows the last "_" of "<AOI>_<routine>".
QString ownRoutineName(const QString &fullName)
{
    // "Mixer_Logic" gives "Logic". Without a "_" lastIndexOf returns -1, so the text is taken from
    // 0 and stays whole.
    return fullName.mid(fullName.lastIndexOf(u'_') + 1);
}

// The rows of a data type's members (its header left out).
std::vector<std::size_t> memberRows(const UDTTable &table, const QString &name)
{
    std::vector<std::size_t> rows = itemRows(table, name);
    // The first row is the type's header; leaving it out keeps its fields from being compared
    // under the member rules.
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

bool udtMembersSame(const TypeTables &t, const UDTPair &pair, Layout member)
{
    // A type absent from either side is never the same. Without this test two absent types would
    // give two empty lists, which rowsSame accepts.
    if (!hasHead(t.UDTImpData, pair.imported) || !hasHead(t.UDTData, pair.project))
        return false;
    return rowsSame(t.UDTImpData, memberRows(t.UDTImpData, pair.imported), t.UDTData,
                    memberRows(t.UDTData, pair.project), member);
}

} // namespace

// Compares types and one further field of the parameters, then two fields of the local tags. "BIT"
// against an empty parameter type passes, while the local tag fields must match exactly.
bool StructSame(const TypeTables &t, const AOIPair &pair)
{
    return membersSame(t, pair, {{2, Alike::TypeAlike}, {4, Alike::Exact}}, {{4, Alike::Exact}, {5, Alike::Exact}});
}

// Exact on both lists, so values that differ only in how they are written, such as "1" and "1.0",
// count as different.
bool DataSame(const TypeTables &t, const AOIPair &pair)
{
    return membersSame(t, pair, {{12, Alike::Exact}}, {{10, Alike::Exact}});
}

bool DescrsSame(const TypeTables &t, const AOIPair &pair)
{
    return membersSame(t, pair, {{3, Alike::LineEnds}}, {{7, Alike::LineEnds}});
}

// Covers all routines of the instruction in one pass, with the same three fields on each row.
// RoutineSame below narrows this to one routine and treats its first row differently.
bool RoutsSame(const TypeTables &t, const AOIPair &pair)
{
    if (!bothDefined(t, pair))
        return true;
    return rowsSame(t.AOIImpRouts, itemRows(t.AOIImpRouts, pair.imported), t.AOIRouts,
                    itemRows(t.AOIRouts, pair.project), {{3, Alike::Exact}, {8, Alike::LineEnds}, {6, Alike::Count}});
}

bool RoutineSame(const TypeTables &t, const AOIPair &pair, const QString &routine)
{
    const NameKey full(routine);
    const NameKey own(ownRoutineName(routine.trimmed()));
    if (full.isEmpty() || own.isEmpty())
        return true;
    const std::vector<std::size_t> imp = groupRows(t.AOIImpRouts, itemRows(t.AOIImpRouts, pair.imported), 1,
                                                   [&](const QString &n) { return full.names(n); });
    // The import is matched by the full routine name but the project by the part after the last
    // "_", since the two instructions may have different names: imported "Mixer_Logic" finds the
    // project's "Blend_Logic".
    const std::vector<std::size_t> proj = groupRows(t.AOIRouts, itemRows(t.AOIRouts, pair.project), 1,
                                                    [&](const QString &n) { return own.names(ownRoutineName(n)); });
    // True also when the routine is missing on one side; ProjectHasRoutine tells whether the
    // project has it.
    if (imp.empty() || proj.empty())
        return true;
    // The opening row is compared by its count and description, the rows after it only by field 3.
    return rowsSame(t.AOIImpRouts, imp, t.AOIRouts, proj, {{6, Alike::Count}, {8, Alike::LineEnds}},
                    {{3, Alike::Exact}});
}

// Compares one member by name, first as a parameter and then as a local tag. A kind found on just
// one side is not compared, so the result can be true without any comparison; ProjectHasMember
// answers whether the project has the name at all.
bool ParSame(const TypeTables &t, const AOIPair &pair, const QString &member)
{
    const NameKey key(member);
    if (key.isEmpty())
        return true;
    // Takes just the first matching row, which is enough for a parameter here; local tags use
    // groupRows because their value may run over several rows.
    auto firstNamed = [&key](const auto &table, const std::vector<std::size_t> &rows, std::size_t field) {
        std::vector<std::size_t> found;
        for (std::size_t i : rows)
            if (key.names(table[i][field])) {
                found.push_back(i);
                break;
            }
        return found;
    };
    const std::vector<std::size_t> impPar = firstNamed(t.AOIImpPars, itemRows(t.AOIImpPars, pair.imported), 1);
    const std::vector<std::size_t> projPar = firstNamed(t.AOIPars, itemRows(t.AOIPars, pair.project), 1);
    // Only a difference returns here. A match goes on to the local tags, so both kinds must agree
    // where both sides have them.
    if (!impPar.empty() && !projPar.empty()
        && !rowsSame(t.AOIImpPars, impPar, t.AOIPars, projPar,
                     {{19, Alike::Exact},
                      {20, Alike::Exact},
                      {2, Alike::ImportBoolForEmpty},
                      {3, Alike::LineEnds},
                      {4, Alike::Exact},
                      {17, Alike::Exact},
                      {5, Alike::Exact},
                      {6, Alike::Exact},
                      {7, Alike::Exact},
                      {12, Alike::Exact},
                      {9, Alike::Exact}}))
        return false;
    auto named = [&key](const QString &n) { return key.names(n); };
    const std::vector<std::size_t> impTag = groupRows(t.AOIImpTags, itemRows(t.AOIImpTags, pair.imported), 3, named);
    const std::vector<std::size_t> projTag = groupRows(t.AOITags, itemRows(t.AOITags, pair.project), 3, named);
    if (impTag.empty() || projTag.empty())
        return true;
    // The first row of the tag also compares fields 5 and 7, which the later rows leave out. An
    // empty imported value passes against a project "{...}".
    return rowsSame(t.AOIImpTags, impTag, t.AOITags, projTag,
                    {{4, Alike::ImportBoolForEmpty},
                     {7, Alike::LineEnds},
                     {5, Alike::Exact},
                     {12, Alike::Exact},
                     {6, Alike::ImportEmptyForDecimal},
                     {10, Alike::ImportEmptyForAggregate}},
                    {{10, Alike::ImportEmptyForAggregate},
                     {12, Alike::Exact},
                     {4, Alike::ImportBoolForEmpty},
                     {6, Alike::ImportEmptyForDecimal}});
}

// Searches only the project's tables, so pair.imported plays no part. Parameters carry their name
// in field 1 and local tags in field 3.
bool ProjectHasMember(const TypeTables &t, const AOIPair &pair, const QString &member)
{
    const NameKey key(member);
    if (key.isEmpty())
        return false;
    auto named = [&key](const QString &n) { return key.names(n); };
    return !groupRows(t.AOIPars, itemRows(t.AOIPars, pair.project), 1, named).empty()
           || !groupRows(t.AOITags, itemRows(t.AOITags, pair.project), 3, named).empty();
}

// The instruction part of the name is ignored, as on the project side of RoutineSame:
// "Mixer_Logic" is found if the project's instruction has a routine ending in "_Logic".
bool ProjectHasRoutine(const TypeTables &t, const AOIPair &pair, const QString &routine)
{
    const NameKey own(ownRoutineName(routine.trimmed()));
    if (own.isEmpty())
        return false;
    return !groupRows(t.AOIRouts, itemRows(t.AOIRouts, pair.project), 1,
                      [&](const QString &n) { return own.names(ownRoutineName(n)); })
                .empty();
}

// Rewrites CR LF as LF in the descriptions of both instructions and returns how many cells
// changed, so a second call returns 0. The instruction checks above already treat both forms as
// alike, so their answers stay the same.
int StoreLineEnds(TypeTables &t, const AOIPair &pair)
{
    int rewritten = 0;
    const auto store = [&rewritten](auto &table, const QString &name, std::size_t field) {
        for (std::size_t i : itemRows(table, name)) {
            QString &text = table[i][field];
            // Tests for the full pair, so a text with a lone CR is neither changed nor counted.
            if (text.contains(QStringLiteral("\r\n"))) {
                text = withLF(text);
                ++rewritten;
            }
        }
    };
    // Both tuples must have one type for this list to compile, so each import table has to share
    // its type with its project counterpart. The tables go in as pointers so that the changes
    // reach t and not a copy.
    for (const auto &[name, pars, tags, routs] :
         {std::tuple{pair.imported, &t.AOIImpPars, &t.AOIImpTags, &t.AOIImpRouts},
          std::tuple{pair.project, &t.AOIPars, &t.AOITags, &t.AOIRouts}}) {
        store(*pars, name, parfield::Description);
        store(*tags, name, aoitagfield::Description);
        store(*routs, name, routfield::Description);
    }
    return rewritten;
}

// Differs from the instruction version in its one-way dimension rule: an imported "0" matches an
// empty project dimension, but an empty import against a project "0" is a difference.
bool StructSame(const TypeTables &t, const UDTPair &pair)
{
    return udtMembersSame(t, pair, {{5, Alike::TypeAlike}, {6, Alike::ImportZeroForEmpty}});
}

// Exact, unlike the instruction version: descriptions that differ only in CR LF against LF count
// as different here, and StoreLineEnds does not touch the data type tables.
bool DescrsSame(const TypeTables &t, const UDTPair &pair)
{
    return udtMembersSame(t, pair, {{8, Alike::Exact}});
}

// A style left empty on one side passes against "Decimal" or "NullType" on the other; two
// different named styles do not match.
bool RadixSame(const TypeTables &t, const UDTPair &pair)
{
    return udtMembersSame(t, pair, {{7, Alike::RadixAlike}});
}

} // namespace varnholt
