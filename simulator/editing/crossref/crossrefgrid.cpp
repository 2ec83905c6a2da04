/*
 * Builds the cross reference's grids and choice lists by reading the simulator's tables, which it
 * does not change. A grid row carries padded cells for the eye and, beside them, the plain names
 * that locationOf and the row commands work from; filters and sorting therefore trim cells before
 * they compare. The program table is one flat list, so the walks over it remember the last program
 * and routine named and apply them to the rungs that follow. byLogicGrid leaves the descriptions
 * empty, and describeLogicRows has to run after it to fill them in.
 */
#include "simulator/editing/crossref/crossrefgrid.h"
#include "simulator/state/tablefields.h"

#include "simulator/editing/crossref/refscan.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <QSet>

#include <algorithm>

namespace varnholt::crossref {

namespace {

using namespace progfield;

const QString kAOIPrefix = QStringLiteral("AOI_");

QString blanks(int n, const QString &text)
{
    return QString(n, u' ') + text;
}

// "AOI_Pump_Ctl_Prescan": the instruction and the routine shown; nullopt
// for a program's routine.
std::optional<std::pair<QString, QString>> aoiRoutine(const QString &stored)
{
    // The last "_" splits the name, since an instruction's name may hold some itself: in
    // "AOI_Pump_Ctl_Prescan" it is at 12, which gives "Pump_Ctl" and "Prescan". "AOI_Main" has its
    // last "_" inside the prefix, at 3, and so counts as a program's routine.
    const qsizetype last = stored.lastIndexOf(u'_');
    if (!stored.startsWith(kAOIPrefix) || last <= kAOIPrefix.size())
        return std::nullopt;
    return std::pair{stored.mid(kAOIPrefix.size(), last - kAOIPrefix.size()), stored.mid(last + 1)};
}

// The scope of the staging record that holds tag (the root of a member
// path); empty for a name that is no tag.
QString scopeOfTag(const Simulator &sim, const QString &tag)
{
    const QString root = tagRoot(tag).toString();
    const StagingRecords &st = sim.TagStaging;
    // TagData and TagData2 run in parallel, one index for both. The first record of that name
    // decides, so a name used in two scopes gives the scope that is met first.
    for (std::size_t i = 1; i < st.readable(); ++i)
        if (st.TagData[i].Name == root)
            return st.TagData2[i].Scope;
    return {};
}

// A tag's own record; the member records that follow it have no name.
bool isTagRecord(const StagingRecords &st, std::size_t i)
{
    return !st.TagData[i].Name.isEmpty();
}

// A local tag's own row; the rows of its members that follow it name no
// instruction, and a member is no local tag of its own.
bool isLocalTagRow(const AOITagRow &r)
{
    return !r[aoitagfield::Owner].isEmpty() && !r[aoitagfield::Name].isEmpty();
}

// The controller's scope is shown under the project's name; searchScope turns that name back into
// the scope when it is chosen.
QString shownScope(const Simulator &sim, const QString &scope)
{
    return scope == kControllerScope ? sim.ProjectName : scope;
}

const QString kDataTypeSuffix = QStringLiteral(" (Data Type)");

QString aoiDescription(const Simulator &sim, const QString &aoi)
{
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (sim.Types.AOIDefns[i][defnfield::Name] == aoi)
            return sim.Types.AOIDefns[i][defnfield::Description];
    return {};
}

RefGrid tagListGrid(const QString &aliasHeading)
{
    return {{"Scope", "Tag", aliasHeading, "BaseTag", ""}, {2400, 2400, 2400, 2400, 1200}, {}};
}

} // namespace

// The position in this table is the type's number, and noCrossReferenceGrid passes int(RefType)
// here, so the entries have to stay in the order of the RefType values and be no fewer than
// kRefTypeCount.
std::optional<RefTypeInfo> refTypeInfo(int typeToShow)
{
    static const QStringList byLogic{"By Logic"};
    static const std::vector<RefTypeInfo> types{
        {"Tag", {"By Logic", "By Tag", "Tag Hierarchy"}, true},
        {"Data Type", {"By Tag"}, true},
        {"Routine", byLogic, true},
        {"Program", byLogic, false},
        {"Equipment Phase", byLogic, false},
        {"Add-On Instruction", byLogic, true},
        {"Task", byLogic, false},
        {"Module", {"By Logic", "By Tag"}, false},
        {"Label", byLogic, false},
    };
    // The range is tested before the cast below: a negative number turned into size_t would be a
    // huge index.
    if (typeToShow < 0 || typeToShow >= kRefTypeCount)
        return std::nullopt;
    return types[std::size_t(typeToShow)];
}

QStringList refTypeCaptions()
{
    QStringList out;
    for (int i = 0; i < kRefTypeCount; ++i)
        out << refTypeInfo(i)->caption;
    return out;
}

// The order of the columns is a contract with other functions here: FillShowTree and showsRow read
// cells by number (0 element, 1 container, 2 routine, 4 reference, 6 destructive), and
// describeLogicRows writes cell 7. A column put in between means changing them too.
RefGrid byLogicGrid(const LogicSearch &search)
{
    RefGrid g{{"Element", "Container", "Routine", "Location", "Reference", "BaseTag", "Destructive", "Description", ""},
              {1800, 2100, 1500, 1000, 1800, 1800, 1200, 3390, 1110},
              {},
              1,
              2};
    for (const LogicRow &r : search.rows) {
        GridRow row;
        row.cells = {blanks(1, r.element),
                     blanks(6, search.container),
                     blanks(6, r.shownRoutine),
                     blanks(2, QStringLiteral("Rung %1").arg(r.rung)),
                     blanks(1, r.operand),
                     r.baseTag.isEmpty() ? QString() : blanks(1, r.baseTag),
                     r.destructive ? QStringLiteral("Y") : QStringLiteral("N"),
                     QString(),
                     QString()};
        // The plain values kept beside the cells. row.routine is the stored name, not the shown
        // one, because locationOf compares it with the program table.
        row.owner = r.owner;
        row.program = r.program;
        row.routine = r.routine;
        row.rung = r.rung;
        row.tag = r.operand;
        g.rows.push_back(std::move(row));
    }
    return g;
}

void describeLogicRows(const Simulator &sim, const QString &name, RefGrid &grid)
{
    // A tag that is an instance of an instruction: that instruction's
    // description on every row.
    const QString searched = name.trimmed();
    // An alias leads to its base tag first, then the member path is cut to its root, since the
    // data type stands in the root tag's own record. A name for which no base is found is looked
    // up as typed.
    const QString base = FindBaseTag(sim.Tags.Symbols, searched);
    const QString root = tagRoot(base.isEmpty() ? searched : base).toString();
    QString instanceOf;
    const StagingRecords &st = sim.TagStaging;
    for (std::size_t i = 1; i < st.readable(); ++i)
        if (st.TagData[i].Name == root && IsAOI(sim.Types, st.TagData[i].DataType))
            instanceOf = st.TagData[i].DataType;
    const QString common = instanceOf.isEmpty() ? QString() : aoiDescription(sim, instanceOf);
    for (GridRow &row : grid.rows) {
        // A grid with fewer than eight columns has no description cell, and writing cells[7] would
        // run past its end.
        if (row.cells.size() < 8)
            continue;
        QString description = common;
        // In an instruction's own routine the name is its parameter or local tag.
        if (aoiRoutine(row.routine)) {
            // Inside an instruction the description goes by the row's owner, so one searched name
            // can be described differently from row to row. Local tags are looked at after
            // parameters and replace what those gave; with no match the common description stays.
            for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
                if (sim.Types.AOIPars[i][parfield::Owner] == row.owner
                    && sim.Types.AOIPars[i][parfield::Name] == searched)
                    description = sim.Types.AOIPars[i][parfield::Description];
            for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
                if (sim.Types.AOITags[i][aoitagfield::Owner] == row.owner
                    && sim.Types.AOITags[i][aoitagfield::Name] == searched)
                    description = sim.Types.AOITags[i][aoitagfield::Description];
        }
        row.cells[7] = description;
    }
}

// One row for each name the search covers. The scope is kept twice: as stored in row.scope, and in
// the cell as shown, where the controller appears as the project's name.
RefGrid byTagGrid(const Simulator &sim, const QString &name)
{
    RefGrid g = tagListGrid(QStringLiteral("Alias for"));
    if (name.trimmed().isEmpty())
        return g;
    for (const QString &n : namesToSearch(sim.Tags.Symbols, name.trimmed())) {
        const QString base = FindBaseTag(sim.Tags.Symbols, n);
        GridRow row;
        row.scope = scopeOfTag(sim, n);
        row.tag = n;
        // "Lamp" with base tag "Out.3" shows Out.3 both as its alias target and as its base. A tag
        // that is its own base, or has none found, leaves the alias cell empty and shows its own
        // name as the base.
        row.cells = {blanks(4, shownScope(sim, row.scope)), n, base != n ? base : QString(), base.isEmpty() ? n : base,
                     QString()};
        g.rows.push_back(std::move(row));
    }
    return g;
}

RefGrid SetUpHierarchyGrid()
{
    return tagListGrid(QStringLiteral("Alias for"));
}

// Lists the tags that hold the type, outermost holders first and the type's own tags last. For a
// user type Motor held by Pump, itself held by Station, the order is tags of Station, of Pump, of
// Motor. The climb ends two levels up. For a type that is no user type it is one level: tags of
// the direct holders, then tags of the type itself.
RefGrid FillTagHierarchy(const Simulator &sim, const QString &dataType)
{
    RefGrid g = SetUpHierarchyGrid();
    const QString x = dataType.trimmed();
    if (x.isEmpty())
        return g;
    const StagingRecords &st = sim.TagStaging;
    const TypeTables &types = sim.Types;
    // A tag reached through two containers, or through a type that holds
    // the type twice, is one tag: it gets one row, where it is first met.
    QSet<QString> listed;
    auto add = [&](const QString &scope, const QString &name, const QString &type, bool localTag) {
        // The line break keeps scope and name apart in the key: without a separator, scope "AB"
        // with tag "C" and scope "A" with tag "BC" would be taken for one tag.
        const QString key = scope + u'\n' + name;
        if (listed.contains(key))
            return;
        listed.insert(key);
        GridRow row;
        row.scope = scope;
        // For a local tag the scope is its instruction's name, so it is the owner as well. The
        // empty row.tag makes rowCommandAvailable refuse to edit or monitor it.
        row.owner = localTag ? scope : QString();
        // A local tag lives in its instruction's views, not in the tag views.
        row.tag = localTag ? QString() : name;
        row.cells = {blanks(4, localTag ? scope : shownScope(sim, scope)), name, type + kDataTypeSuffix,
                     FindBaseTag(sim.Tags.Symbols, name), QString()};
        g.rows.push_back(std::move(row));
    };
    auto tagRowsOf = [&](const QString &type) {
        for (std::size_t i = 1; i < st.readable(); ++i)
            if (isTagRecord(st, i) && !st.TagData[i].DataType.isEmpty() && st.TagData[i].DataType == type)
                add(st.TagData2[i].Scope, st.TagData[i].Name, type, false);
    };
    auto localTagRow
        = [&](const AOITagRow &r) { add(r[aoitagfield::Owner], r[aoitagfield::Name], r[aoitagfield::DataType], true); };
    // Each member row of a user type whose type is `type`, with the name of
    // the user type that holds it.
    auto forEachMemberOfType = [&](const QString &type, auto &&visit) {
        // UDTData is a flat list: a row with a name opens a type, and the unnamed rows after it
        // are its members. The visit is made per member, so a type with two members of the wanted
        // type is visited twice; add drops the repeated rows.
        QString current;
        for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
            const UDTRow &r = types.UDTData[i];
            if (!r[udtfield::Name].isEmpty())
                current = r[udtfield::Name];
            else if (r[udtfield::DataType] == type && !current.isEmpty())
                visit(current);
        }
    };

    // A user type's holders are only collected at first, because the holders of those holders have
    // to be listed ahead of them. For other types the holders' tags are listed at once.
    const bool userType = IsUDTName(types, x);
    QStringList containers; // in the order met, a container holding x twice recorded twice
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const AOITagRow &r = types.AOITags[i];
        if (!isLocalTagRow(r) || r[aoitagfield::DataType].isEmpty() || r[aoitagfield::DataType] != x)
            continue;
        if (userType)
            containers << r[aoitagfield::Owner];
        else
            tagRowsOf(r[aoitagfield::Owner]);
    }
    forEachMemberOfType(x, [&](const QString &holder) {
        if (userType)
            containers << holder;
        else
            tagRowsOf(holder);
    });
    // First pass, the outer level: what holds a container. A local tag of type y gets its own row,
    // followed by the tags that are instances of its instruction.
    for (const QString &y : containers) {
        for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
            const AOITagRow &r = types.AOITags[i];
            if (!isLocalTagRow(r) || r[aoitagfield::DataType].isEmpty() || r[aoitagfield::DataType] != y)
                continue;
            localTagRow(r);
            tagRowsOf(r[aoitagfield::Owner]);
        }
        forEachMemberOfType(y, [&](const QString &holder) { tagRowsOf(holder); });
    }
    // Second pass, the containers' own tags. It is a separate loop so that these rows come after
    // the outer rows of every container, not just of their own. A tag that is already listed keeps
    // its earlier place.
    for (const QString &y : containers)
        tagRowsOf(y);
    tagRowsOf(x);
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const AOITagRow &r = types.AOITags[i];
        if (isLocalTagRow(r) && !r[aoitagfield::DataType].isEmpty() && r[aoitagfield::DataType] == x)
            localTagRow(r);
    }
    return g;
}

// Finds the type at the end of a member path. For "Line.Pump", where Line is of type Station and
// Station's member Pump is of type Motor, the root gives Station and the loop over the parts then
// gives Motor. No value means that some step of the path has no type.
std::optional<QString> dataTypeOfTag(const Simulator &sim, const QString &name, const QString &scope)
{
    // In an instruction's scope the name is a parameter or local tag, which
    // the alias table does not hold.
    const bool inInstruction = IsAOI(sim.Types, scope);
    const QString path = inInstruction ? name.trimmed() : FindBaseTag(sim.Tags.Symbols, name.trimmed());
    if (path.isEmpty())
        return std::nullopt;
    const QStringList parts = path.split(u'.');
    // left(-1) keeps a text without "[" whole.
    auto stripIndex = [](const QString &s) { return s.left(s.indexOf(u'[')).trimmed(); };
    // The root goes without its index, as records are looked up by the bare name: "Pumps[2]" is
    // sought as "Pumps".
    const QString root = stripIndex(parts.front());
    // A program tag is its own program's: another program's tag of the same
    // name is another tag. A program's logic also sees the controller's tags.
    const StagingRecords &st = sim.TagStaging;
    auto typeIn = [&](const QString &inScope) -> std::optional<QString> {
        for (std::size_t i = 1; i < st.readable(); ++i)
            if (isTagRecord(st, i) && st.TagData[i].Name == root && st.TagData2[i].Scope == inScope)
                return st.TagData[i].DataType;
        return std::nullopt;
    };
    auto typeInInstruction = [&]() -> std::optional<QString> {
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == scope && sim.Types.AOIPars[i][parfield::Name] == root)
                return sim.Types.AOIPars[i][parfield::DataType];
        for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
            if (sim.Types.AOITags[i][aoitagfield::Owner] == scope && sim.Types.AOITags[i][aoitagfield::Name] == root)
                return sim.Types.AOITags[i][aoitagfield::DataType];
        return std::nullopt;
    };
    // The given scope comes first, so a program's tag hides a controller tag of the same name; the
    // controller is asked only if the program has none. An instruction's scope has no such second
    // try.
    std::optional<QString> type = inInstruction ? typeInInstruction() : typeIn(scope);
    if (!type && !inInstruction && scope != kControllerScope)
        type = typeIn(kControllerScope);
    if (!type || type->isEmpty())
        return std::nullopt;
    // A member path: the member's own type, through the user types' members.
    for (qsizetype p = 1; p < parts.size(); ++p) {
        const QString member = stripIndex(parts[p]);
        std::optional<QString> next;
        std::size_t i = 1;
        // Stops at the row that opens the type, and the next loop steps past it and reads members
        // until another named row. If the type is not found, i is at the end already; the extra
        // step goes beyond it, and the "<" test ends the loop with no member found.
        while (i < sim.Types.UDTData.size() && sim.Types.UDTData[i][udtfield::Name] != *type)
            ++i;
        for (++i; i < sim.Types.UDTData.size() && sim.Types.UDTData[i][udtfield::Name].isEmpty(); ++i)
            if (sim.Types.UDTData[i][udtfield::MemberName] == member)
                next = sim.Types.UDTData[i][udtfield::DataType];
        if (!next || next->isEmpty())
            return std::nullopt; // a bit of a number, or a member no user type has
        type = next;
    }
    // An array's type is reported as its element type: "DINT[10]" becomes "DINT".
    return stripIndex(*type);
}

// A name without a known type still gets the headings, with no rows under them.
RefGrid tagHierarchyGrid(const Simulator &sim, const QString &name, const QString &scope)
{
    const std::optional<QString> type = dataTypeOfTag(sim, name, scope);
    return type ? FillTagHierarchy(sim, *type) : SetUpHierarchyGrid();
}

RefGrid SetUpAOIGrid()
{
    return {{"Container", "Routine", "Location", "Tag", "Description", ""}, {1800, 1800, 1800, 2100, 2400, 1200}, {}, 0, 1};
}

// Walks the program table once and makes a row for each call, taking the first operand as the
// instance's tag. A name that is no Add-On Instruction gets the headings alone.
RefGrid aoiCallsGrid(const Simulator &sim, const QString &aoi)
{
    RefGrid g = SetUpAOIGrid();
    if (!IsAOI(sim.Types, aoi))
        return g;
    const QString description = aoiDescription(sim, aoi);
    QString program, routine;
    for (const ProgRow &r : sim.ProgData) {
        // Order matters in these two tests: a routine's row sets the routine and is done with,
        // then a row without a rung number can only set the program. What remains is a rung, read
        // under the last names seen.
        if (!r[RoutName].isEmpty()) {
            routine = r[RoutName];
            continue;
        }
        if (r[RungNumber].isEmpty()) {
            if (!r[ProgName].isEmpty())
                program = r[ProgName];
            continue;
        }
        const QString &text = r[RungText];
        const std::vector<TextInstruction> instrs = walkInstructions(text);
        for (std::size_t k = 0; k < instrs.size(); ++k) {
            const TextInstruction &in = instrs[k];
            // The mnemonic has to match the whole name, case included. The test for operands
            // protects operands[0] below.
            if (text.mid(in.mnemonicStart, in.mnemonicLength) != aoi || in.operands.empty())
                continue;
            const QString tag = text.mid(in.operands[0].first, in.operands[0].second);
            if (tag == QLatin1String("?"))
                continue;
            const auto inAOI = aoiRoutine(routine);
            GridRow row;
            // Owner and program differ inside an instruction's routine: the owner is the
            // instruction, the program stays the last one the walk met. locationOf tracks the
            // program by a like walk, so the instruction's name in row.program would make the row
            // impossible to find.
            row.owner = inAOI ? inAOI->first : program;
            row.program = program;
            row.routine = routine;
            row.rung = r[RungNumber].toInt();
            // Elements count from 1 over all instructions of the rung, not just the matching ones:
            // a call that is third in its rung has k = 2 and gets 3.
            row.element = int(k) + 1;
            row.tag = tag;
            row.cells = {blanks(6, row.owner), blanks(6, inAOI ? inAOI->second : routine),
                         blanks(6, QStringLiteral("Rung %1").arg(row.rung)), tag, description, QString()};
            g.rows.push_back(std::move(row));
        }
    }
    // Sorted by the Tag column. The sort is stable, so calls with the same tag stay in the order
    // of the program table.
    sortGrid(g, 3, true);
    return g;
}

// An empty program name searches the callers of all programs. The grid has a notice only when no
// row was found; a blank routine name returns before that, with neither rows nor notice.
RefGrid routineCallsGrid(const Simulator &sim, const QString &routine, const QString &program)
{
    RefGrid g{{"Element", "Container", "Routine", "Location", ""}, {1800, 1800, 1800, 2100, 1200}, {}, 1, 2};
    const QString called = routine.trimmed();
    if (called.isEmpty())
        return g;
    QString owner, caller;
    for (const ProgRow &r : sim.ProgData) {
        // The program is taken from whatever row names one, before the routine test, so a row that
        // names both sets both.
        if (!r[ProgName].isEmpty())
            owner = r[ProgName];
        if (!r[RoutName].isEmpty()) {
            caller = r[RoutName];
            continue;
        }
        // A subroutine call names a routine of its own program.
        if (r[RungText].isEmpty() || (!program.isEmpty() && owner != program) || aoiRoutine(caller))
            continue;
        const QString &text = r[RungText];
        const std::vector<TextInstruction> instrs = walkInstructions(text);
        for (std::size_t k = 0; k < instrs.size(); ++k) {
            const TextInstruction &in = instrs[k];
            // Only the first operand of a JSR is compared, as it names the routine called. The
            // empty test has to come before operands[0] is read.
            if (text.mid(in.mnemonicStart, in.mnemonicLength) != u"JSR" || in.operands.empty()
                || text.mid(in.operands[0].first, in.operands[0].second).trimmed() != called)
                continue;
            GridRow row;
            row.owner = owner;
            row.program = owner;
            row.routine = caller;
            row.rung = r[RungNumber].toInt();
            row.element = int(k) + 1;
            row.cells = {blanks(1, QStringLiteral("JSR")), blanks(6, owner), blanks(6, caller),
                         blanks(2, QStringLiteral("Rung %1").arg(row.rung)), QString()};
            g.rows.push_back(std::move(row));
        }
    }
    // An empty grid alone would read as a list that failed.
    if (g.rows.empty())
        g.notice = QStringLiteral("No rung calls the routine %1.").arg(called);
    return g;
}

// The type has to be one that refTypeInfo knows, since its answer is used without a test.
RefGrid noCrossReferenceGrid(RefType type)
{
    RefGrid g{{"Element", "Container", "Routine", "Location", ""}, {1800, 1800, 1800, 2100, 1200}, {}};
    g.notice = QStringLiteral("No cross reference is listed for the type %1.").arg(refTypeInfo(int(type))->caption);
    return g;
}

ShowTree FillShowTree(const RefGrid &grid)
{
    ShowTree tree;
    // The set starts with the tree's fixed captions, so a cell spelled exactly like one of them
    // adds no entry.
    QSet<QString> seen{QStringLiteral("Show All"), QStringLiteral("Destructive"), QStringLiteral("Non-destructive"),
                       QStringLiteral("Reference"), QStringLiteral("Container"), QStringLiteral("Routine"),
                       QStringLiteral("Element")};
    // Each entry is the cell as the grid holds it, its leading blanks too:
    // a text is kept once per spelling, under the first column that has it.
    auto add = [&](QStringList &into, int column) {
        for (const GridRow &row : grid.rows) {
            const QString text = row.cells.value(column);
            if (!text.trimmed().isEmpty() && !seen.contains(text)) {
                seen.insert(text);
                into << text;
            }
        }
    };
    // The order of these calls decides where a shared text goes. A program Main with a routine
    // Main gives the same cell twice, both with six blanks in front, so it is listed under
    // containers and not again under routines. As a reference it has one blank, which makes it
    // another text.
    add(tree.references, 4);
    add(tree.containers, 1);
    add(tree.routines, 2);
    add(tree.elements, 0);
    return tree;
}

bool showsRow(const GridRow &row, const ShowChoice &choice)
{
    // value() gives an empty text for a column the row does not have. In a grid without a
    // Destructive column, neither "Y" nor "N" matches and both of those choices hide the row.
    const auto cell = [&row](int c) { return row.cells.value(c).trimmed(); };
    const QString value = choice.value.trimmed();
    switch (choice.kind) {
    case ShowChoice::All: return true;
    case ShowChoice::Destructive: return cell(6) == u"Y";
    case ShowChoice::NonDestructive: return cell(6) == u"N";
    case ShowChoice::Reference: return cell(4) == value;
    case ShowChoice::Container: return cell(1) == value;
    case ShowChoice::Routine: return cell(2) == value;
    case ShowChoice::Element: return cell(0) == value;
    }
    return true;
}

void sortGrid(RefGrid &grid, int column, bool ascending)
{
    // A column outside the grid leaves the rows in their present order.
    if (column < 0 || column >= grid.headings.size())
        return;
    auto key = [column](const GridRow &r) { return column < r.cells.size() ? r.cells[column].trimmed() : QString(); };
    // Stable, so rows with equal keys keep the order they had, and a sort by one column followed
    // by another leaves the first order within equal keys.
    std::stable_sort(grid.rows.begin(), grid.rows.end(), [&](const GridRow &a, const GridRow &b) {
        const QString ka = key(a), kb = key(b);
        bool na = false, nb = false;
        const double da = ka.toDouble(&na), db = kb.toDouble(&nb);
        // "Rung 10" after "Rung 9": the number after the last blank decides
        // between texts that differ only there.
        int cmp = 0;
        if (na && nb)
            cmp = da < db ? -1 : (da > db ? 1 : 0);
        else {
            // "Rung 10" and "Rung 9" both have "Rung" before the last blank, so 10 and 9 are
            // compared as numbers; as text, "10" would come first. Without a blank lastIndexOf
            // gives -1, and the pair falls to the plain text comparison.
            const qsizetype sa = ka.lastIndexOf(u' '), sb = kb.lastIndexOf(u' ');
            bool ta = false, tb = false;
            const int ia = ka.mid(sa + 1).toInt(&ta), ib = kb.mid(sb + 1).toInt(&tb);
            if (sa >= 0 && sb >= 0 && ta && tb && ka.left(sa) == kb.left(sb))
                cmp = ia < ib ? -1 : (ia > ib ? 1 : 0);
            else
                cmp = ka.compare(kb, Qt::CaseInsensitive);
        }
        // Descending turns the test round and does not negate it. Negated, it would be true for
        // two equal rows, which std::stable_sort does not allow of a comparison.
        return ascending ? cmp < 0 : cmp > 0;
    });
}

void SortState::clickHeading(int c)
{
    // The old column is needed here, so this line has to come before the assignment below; the
    // other way round, a click on a new heading would flip the direction and not start ascending.
    ascending = c == column ? !ascending : true;
    column = c;
}

QStringList nameList(const Simulator &sim, RefType type, const QString &scope, const QString &name)
{
    QStringList out;
    const StagingRecords &st = sim.TagStaging;
    switch (type) {
    case RefType::Tag: {
        // In an instruction's scope the list is its parameters, then its local tags, both read
        // from the type tables. The staging records are not asked.
        if (IsAOI(sim.Types, scope)) {
            for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
                if (sim.Types.AOIPars[i][parfield::Owner] == scope)
                    out << sim.Types.AOIPars[i][parfield::Name];
            for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
                if (sim.Types.AOITags[i][aoitagfield::Owner] == scope)
                    out << sim.Types.AOITags[i][aoitagfield::Name];
            break;
        }
        // Program scope is not one program's: the entry stands for every
        // tag outside the controller's scope.
        const bool controller = searchScope(sim, scope) == kControllerScope;
        // Both sides are yes or no: a tag is listed when its being a controller tag agrees with
        // the choice being the controller.
        for (std::size_t i = 1; i < st.readable(); ++i)
            if (!st.TagData[i].Name.isEmpty() && (st.TagData2[i].Scope == kControllerScope) == controller)
                out << st.TagData[i].Name;
        break;
    }
    case RefType::DataType:
        // An Add-On Instruction is a data type too: its instances are tags.
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (!sim.Types.AOIDefns[i][defnfield::Name].isEmpty())
                out << sim.Types.AOIDefns[i][defnfield::Name];
        for (std::size_t i = 1; i < sim.Types.UDTData.size(); ++i)
            if (!sim.Types.UDTData[i][udtfield::Name].isEmpty())
                out << sim.Types.UDTData[i][udtfield::Name];
        break;
    case RefType::Routine: {
        QString program;
        for (const ProgRow &r : sim.ProgData) {
            if (!r[ProgName].isEmpty())
                program = r[ProgName];
            if (r[RoutName].isEmpty())
                continue;
            // An instruction's routine belongs to the instruction, not to the program named last,
            // and is listed by its short name. An empty scope lists the routines of all owners.
            const auto inAOI = aoiRoutine(r[RoutName]);
            const QString owner = inAOI ? inAOI->first : program;
            if (scope.isEmpty() || owner == scope)
                out << (inAOI ? inAOI->second : r[RoutName]);
        }
        break;
    }
    case RefType::Program:
        for (const ProgRow &r : sim.ProgData)
            if (!r[ProgName].isEmpty())
                out << r[ProgName];
        break;
    case RefType::EquipmentPhase: out << QString(); break;
    case RefType::AddOnInstruction:
        for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
            if (!sim.Types.AOIDefns[i][defnfield::Name].isEmpty())
                out << sim.Types.AOIDefns[i][defnfield::Name];
        break;
    case RefType::Task:
        for (const TaskRow &r : sim.TaskData)
            if (!r[taskfield::Name].isEmpty())
                out << r[taskfield::Name];
        break;
    case RefType::Module:
        // A fixed list: neither the project nor the scope changes it.
        out = {"[0] 5120-L63",     "[1] 5120-IB16",    "[2] 5120-OB16D", "[3] 5120-IB16", "[4] 5120-OB16D",
               "[5] 5120-IG16/A", "[6] 5120-OG16/A", "[7] 5120-IF8",   "[8] 5120-OF4"};
        break;
    case RefType::Label: out << name; break;
    }
    return out;
}

// Lists nothing unless the name is found. For scope "Pump_Ctl" and name "Prescan", the row
// "AOI_Pump_Ctl_Prescan" matches and brings in every routine of Pump_Ctl. A name that equals a
// stored routine name adds just that name, whatever the scope.
QStringList routineListAtOpening(const Simulator &sim, const QString &scope, const QString &name)
{
    QStringList out;
    const QString instruction = scope.trimmed();
    for (const ProgRow &r : sim.ProgData) {
        const QString &stored = r[RoutName];
        if (stored.isEmpty())
            continue;
        if (stored == name)
            out << stored;
        // One of the scope instruction's routines: all of them, split at the
        // last "_" so an instruction named LogicGate keeps its own name.
        const auto inAOI = aoiRoutine(stored);
        if (!inAOI || inAOI->first != instruction || inAOI->second != name)
            continue;
        for (const ProgRow &other : sim.ProgData)
            if (const auto own = aoiRoutine(other[RoutName]); own && own->first == instruction)
                out << own->second;
    }
    return out;
}

ScopeEntries scopeEntries(const Simulator &sim, RefType type)
{
    ScopeEntries e;
    // A routine belongs to a program or an instruction, so the controller is no choice for that
    // type.
    e.controller = type != RefType::Routine;
    // The organizer's current program alone: a program's entry stands for
    // every program's tags, so one entry says what the choice does. With
    // no current program there is no entry to choose, rather than a blank
    // one that would read as the controller.
    if (const QString &current = sim.Routines.Organizer.LatestProg; !current.isEmpty())
        e.programs << current;
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (!sim.Types.AOIDefns[i][defnfield::Name].isEmpty())
            e.instructions << sim.Types.AOIDefns[i][defnfield::Name];
    return e;
}

// Checks the row against the program table as it is now, since the grid may be older than the last
// edit. No value means that the routine is gone or has too few rungs.
std::optional<Location> locationOf(const Simulator &sim, const GridRow &row)
{
    if (row.program.isEmpty() || row.routine.isEmpty())
        return std::nullopt;
    QString program;
    bool inRoutine = false;
    int rungs = 0;
    bool found = false;
    for (const ProgRow &r : sim.ProgData) {
        // A row that names a program or routine ends the routine before it. The program is updated
        // before the comparison, so a row that names both is judged by its own program.
        if (!r[RoutName].isEmpty() || !r[ProgName].isEmpty()) {
            if (found)
                break;
            if (!r[ProgName].isEmpty())
                program = r[ProgName];
            inRoutine = !r[RoutName].isEmpty() && program == row.program && r[RoutName] == row.routine;
            found = inRoutine;
            continue;
        }
        if (inRoutine && !r[RungNumber].isEmpty())
            ++rungs;
    }
    // Rungs are counted from 0: with three rungs, 2 is accepted and 3 is not. A negative rung
    // skips this test, and the routine alone has to exist.
    if (!found || (row.rung >= 0 && row.rung >= rungs))
        return std::nullopt;
    return Location{row.program, row.routine, row.rung, row.element};
}

bool rowCommandAvailable(const Simulator &sim, const GridRow *row, RowCommand command)
{
    // No row selected means no command is available, whichever it is.
    if (!row)
        return false;
    switch (command) {
    case RowCommand::GotoLocation: return locationOf(sim, *row).has_value();
    case RowCommand::EditTag:
    case RowCommand::MonitorTag: return !row->tag.trimmed().isEmpty();
    case RowCommand::TrendTag: return false;
    }
    return false;
}

// The reverse of shownScope: the project's name, or an empty text, stands for the controller.
// Other texts come back trimmed but unchecked, so the result need not be an existing scope.
QString searchScope(const Simulator &sim, const QString &scopeText)
{
    const QString s = scopeText.trimmed();
    if (s.isEmpty() || s == sim.ProjectName)
        return kControllerScope;
    return s;
}

std::optional<tagpicker::PickerQuery> namePickerQuery(const Simulator &sim, int typeToShow, const QString &scopeText)
{
    // An instruction's scope is left to nameBrowserInstruction, so for one choice of type and
    // scope at most one of the two functions has an answer.
    if (typeToShow != int(RefType::Tag) || !nameBrowserInstruction(sim, typeToShow, scopeText).isEmpty())
        return std::nullopt;
    const QString scope = scopeText.trimmed();
    tagpicker::PickerQuery query;
    // As the name list: a program's entry stands for every program's tags.
    query.rule = searchScope(sim, scope) == kControllerScope ? tagpicker::ScopeRule::ControllerOnly
                                                             : tagpicker::ScopeRule::AnyProgram;
    return query;
}

// Gives the scope back when it names an Add-On Instruction and the type is Tag; an empty answer
// means that the scope is none. The name has to match exactly apart from blanks around it.
QString nameBrowserInstruction(const Simulator &sim, int typeToShow, const QString &scopeText)
{
    const QString scope = scopeText.trimmed();
    if (typeToShow != int(RefType::Tag) || scope.isEmpty())
        return {};
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (sim.Types.AOIDefns[i][defnfield::Name] == scope)
            return scope;
    return {};
}

} // namespace varnholt::crossref
