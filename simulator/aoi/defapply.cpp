#include "simulator/aoi/defapply.h"

#include "platform/dialogs/dialogs.h"
#include "platform/ipc/sharedword.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/aoi/members/memberentry.h"
#include "simulator/aoi/newaoi.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/stylewriter.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuereader.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace varnholt::aoi {

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

QString flag(bool on) { return on ? kTrue : kFalse; }

QString lineFeeds(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

bool isAtomicCell(const QString &type)
{
    return type == u"REAL" || type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

bool noDimensions(const QString &dims) { return dims.isEmpty() || dims == u"0"; }

QString shownValue(const QString &value, const QString &style, const QString &typeCell)
{
    return definitionValueText(value, style, typeCell);
}

// A default cell into the stored value: the stored one stays when the cell
// still shows it, so a value stored in another form keeps its text.
QString defaultToStore(const QString &typeCell, const QString &cell, const QString *oldValue, const QString &style)
{
    if (oldValue && shownValue(*oldValue, style, typeCell) == cell)
        return *oldValue;
    if (const std::optional<QString> stored = storedDefault(typeCell, cell))
        return *stored;
    return oldValue ? *oldValue : cell;
}

// The data type and the dimensions of a type cell: "DINT[2,3]" is DINT
// with "2,3"; a scalar has no dimensions.
std::pair<QString, QString> splitTypeCell(const QString &cell)
{
    const qsizetype open = cell.indexOf(u'[');
    if (open < 0)
        return {cell, QString()};
    QString dims = cell.mid(open + 1);
    if (dims.endsWith(u']'))
        dims.chop(1);
    return {cell.left(open).trimmed(), dims};
}

template <typename Table>
void removeRowsOf(Table &table, const QString &name)
{
    const std::vector<std::size_t> rows = table.rowsOf(name);
    if (rows.empty())
        return;
    Table kept;
    kept.clear();
    std::size_t next = 0;
    for (std::size_t i = 1; i < table.dataEnd(); ++i) {
        if (next < rows.size() && rows[next] == i) {
            ++next;
            continue;
        }
        kept.push_back(table[i]);
    }
    if (kept.size() > 1)
        kept.push_back({});
    table = std::move(kept);
}

// Replaces the rows of name by fresh, where the first of them stood (before
// the spare when there was none).
template <typename Table, typename Row>
void replaceRowsOf(Table &table, const QString &name, const std::vector<Row> &fresh)
{
    const std::vector<std::size_t> rows = table.rowsOf(name);
    const std::size_t at = rows.empty() ? table.dataEnd() : rows.front();
    Table out;
    out.clear();
    std::size_t next = 0;
    for (std::size_t i = 1; i < std::max<std::size_t>(table.dataEnd(), 1); ++i) {
        if (i == at)
            out.insert(out.end(), fresh.begin(), fresh.end());
        if (next < rows.size() && rows[next] == i) {
            ++next;
            continue;
        }
        out.push_back(table[i]);
    }
    if (at >= std::max<std::size_t>(table.dataEnd(), 1))
        out.insert(out.end(), fresh.begin(), fresh.end());
    if (out.size() > 1)
        out.push_back({});
    table = std::move(out);
}

// The parameter rows of the definition.
std::vector<AOIParRow> parameterRows(const TypeTables &tables, const QString &oldName, const QString &newName,
                                     const std::vector<ParGridRow> &grid)
{
    std::vector<const AOIParRow *> old;
    for (std::size_t i = 1; i < tables.AOIPars.dataEnd(); ++i)
        if (tables.AOIPars[i][parfield::Owner] == oldName)
            old.push_back(&tables.AOIPars[i]);
    auto stored = [&old](const QString &name) -> const AOIParRow * {
        if (name.isEmpty())
            return nullptr;
        for (const AOIParRow *p : old)
            if ((*p)[parfield::Name] == name)
                return p;
        return nullptr;
    };
    std::vector<AOIParRow> out;
    for (const ParGridRow &g : grid) {
        if (RowLevel(g.state) != 1)
            continue; // member rows of a parameter left open
        const AOIParRow *was = stored(g.loadedName);
        if (!was)
            was = stored(g.name);
        AOIParRow r = was ? *was : AOIParRow{};
        const auto [type, dims] = splitTypeCell(g.dataType);
        const bool inOut = g.usage == u"InOut";
        r[parfield::Owner] = newName;
        r[parfield::Name] = g.name;
        r[parfield::DataType] = type;
        // Parameter dimensions are stored with blanks between them.
        const QString storedDims = QString(dims).replace(u',', u' ');
        if (!(storedDims.isEmpty() && was && noDimensions((*was)[parfield::Dimensions])))
            r[parfield::Dimensions] = storedDims;
        r[parfield::Description] = lineFeeds(g.description);
        // An InOut shows its number style fixed by its type, and a structure
        // none: what is stored for them stays while the type does. A retyped
        // parameter takes the style its row shows: the old type's style would
        // be saved for a type that shows another.
        const bool fixedStyle = inOut && isAtomicCell(g.dataType)
                                && g.style == (g.dataType == u"REAL" ? u"Float" : u"Decimal");
        const bool sameType = was && (*was)[parfield::DataType] == type;
        if (!(sameType && (g.style.isEmpty() || fixedStyle)))
            r[parfield::Radix] = g.style;
        if (g.requiredKnown || !was)
            r[parfield::Required] = flag(g.required);
        r[parfield::Usage] = g.usage;
        if (g.visibleKnown || !was)
            r[parfield::Visible] = flag(g.visible);
        if (!inOut && isAtomicCell(g.dataType))
            r[parfield::Value]
                = defaultToStore(g.dataType, g.defaultText, was ? &(*was)[parfield::Value] : nullptr, g.style);
        else if (!was)
            r[parfield::Value] = g.defaultText;
        if (!was) {
            r[parfield::Mark] = g.state;
            r[parfield::Key] = g.name;
        }
        out.push_back(r);
    }
    return out;
}

// One local tag's rows: its entry row, then its element and member rows
// built from its stored rows (shown values taken from open grid rows),
// then any stored row of it that the rebuild does not produce.
void localTagRows(const TypeTables &tables, const QString &oldName, const QString &newName, const LTGridRow &g,
                  const std::vector<const LTGridRow *> &shownMembers, std::vector<AOITagRow> &out)
{
    // A row renamed in the grid is still the stored local tag it was loaded as.
    const std::optional<LocalTagBlock> block =
        LocalTagBlock::find(tables, oldName, g.loadedName.isEmpty() ? g.name : g.loadedName);
    const AOITagRow *was = block ? &block->row(block->ownRow()) : nullptr;
    const bool atomic = isAtomicCell(g.dataType);
    const bool isArray = g.dataType.contains(u'[');
    const auto [type, dims] = splitTypeCell(g.dataType);
    AOITagRow entry = was ? *was : AOITagRow{};
    entry[tagfield::Owner] = newName;
    entry[tagfield::Name] = g.name;
    entry[tagfield::DataType] = isArray ? type : (atomic ? g.dataType : g.dataType.trimmed());
    if (isArray)
        entry[tagfield::Dimensions] = dims;
    else if (!(was && noDimensions((*was)[tagfield::Dimensions])))
        entry[tagfield::Dimensions] = QString();
    // An array of a plain type shows its elements in the tag's style, as
    // the grid's Style cell of the tag says. A tag given a type without a
    // style (a TIMER, a structure) keeps none of the style its old type had:
    // no file holds a TIMER in ASCII.
    const bool retyped = !was || (*was)[tagfield::DataType] != entry[tagfield::DataType];
    if (isAtomicCell(type) && (!was || !g.style.isEmpty()))
        entry[tagfield::Radix] = g.style;
    else if (atomic || retyped)
        entry[tagfield::Radix] = atomic ? g.style : QString();
    entry[tagfield::Description] = lineFeeds(g.description);
    if (atomic)
        entry[tagfield::Value] =
            defaultToStore(g.dataType, g.defaultText, was ? &(*was)[tagfield::Value] : nullptr, g.style);
    else if (!was)
        entry[tagfield::Value] = QString();
    out.push_back(entry);
    if (atomic)
        return;

    // The stored rows count only while they are of the type the grid shows.
    const bool sameType = was && (*was)[tagfield::DataType] == entry[tagfield::DataType]
                          && normalisedIndex(u'[' + (*was)[tagfield::Dimensions] + u']')
                                 == normalisedIndex(u'[' + entry[tagfield::Dimensions] + u']');
    if (!sameType) {
        // A new local tag, or one given another type: its elements and
        // members come from the type with their defaults, so the logic
        // finds Tmr.PRE of a TIMER typed on the new row.
        const std::vector<AOITagRow> below =
            newLocalTagRowsBelowEntry(tables, entry[tagfield::DataType], entry[tagfield::Dimensions], g.style);
        out.insert(out.end(), below.begin(), below.end());
        return;
    }
    const LocalTagSource source(tables, oldName);
    const RowCells cells{QStringLiteral("    ") + g.name, QString(), g.dataType, g.defaultText, g.style, g.description};
    std::set<std::size_t> produced;
    const std::vector<MemberRow> rows = localTagWriteBackRows(cells, source);
    // The open member rows are named under the name the tag was loaded
    // with until the grid is filled again.
    const auto shownOf = [&shownMembers, &g](const QString &path, const QString &built) {
        const QString loadedPath =
            g.loadedName.isEmpty() ? path : g.loadedName + path.mid(g.name.size());
        QString shown = built;
        for (const LTGridRow *s : shownMembers)
            if (s->name == path || s->name == loadedPath)
                shown = s->defaultText;
        return shown;
    };
    // An array of a plain type kept without element rows holds zeros
    // throughout: one element given a value of its own brings back the row
    // of every element, or the others would be stored as no value at all.
    bool allElements = false;
    if (isArray && isAtomicCell(type) && block->root().children.empty())
        for (const MemberRow &m : rows)
            allElements = allElements
                          || shownOf(m.trimmedName(kLocalTagsGrid), m.cell(kLocalTagsGrid.defaultValue))
                                 != m.cell(kLocalTagsGrid.defaultValue);
    for (const MemberRow &m : rows) {
        const QString path = m.trimmedName(kLocalTagsGrid);
        const QString memberType = m.cell(kLocalTagsGrid.dataType).trimmed();
        const QString built = m.cell(kLocalTagsGrid.defaultValue);
        const QString shown = shownOf(path, built);
        const StoredNode *node = sameType ? block->resolve(QStringView(path).mid(g.name.size())) : nullptr;
        // A member the stored rows leave out stays out until the student
        // gives it a value of its own.
        if (sameType && !node && shown == built && !allElements)
            continue;
        AOITagRow r{};
        if (node) {
            r = block->row(node->row);
            produced.insert(node->row);
        } else {
            const qsizetype dot = path.lastIndexOf(u'.'), bracket = path.lastIndexOf(u'[');
            if (bracket > dot) {
                r[tagfield::Index] = normalisedIndex(QStringView(path).mid(bracket));
            } else {
                const auto [memberBase, memberDims] = splitTypeCell(memberType);
                r[tagfield::Name] = path.mid(dot + 1);
                r[tagfield::DataType] = memberBase;
                r[tagfield::Dimensions] = memberDims;
                if (isAtomicCell(memberType))
                    r[tagfield::Radix] = m.cell(kLocalTagsGrid.style);
            }
        }
        if (isAtomicCell(memberType)) {
            // What the rebuild shows is the stored value itself.
            if (!(node && shown == built))
                r[tagfield::Value] = defaultToStore(memberType, shown, node ? &r[tagfield::Value] : nullptr,
                                                    m.cell(kLocalTagsGrid.style));
        }
        out.push_back(r);
    }
    if (!sameType)
        return;
    for (std::size_t i = block->ownRow() + 1; i < block->endRow(); ++i)
        if (!produced.count(i))
            out.push_back(block->row(i));
}

std::vector<AOITagRow> localTagRowsOf(const TypeTables &tables, const QString &oldName, const QString &newName,
                                      const std::vector<LTGridRow> &grid)
{
    std::vector<AOITagRow> out;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (RowLevel(grid[i].state) != 1)
            continue;
        std::vector<const LTGridRow *> members;
        for (std::size_t j = i + 1; j < grid.size() && RowLevel(grid[j].state) > 1; ++j)
            members.push_back(&grid[j]);
        localTagRows(tables, oldName, newName, grid[i], members, out);
    }
    return out;
}

// Tag database: every level's data type column, for a type and its arrays.
platform::db::Status renameTagTypes(platform::db::Database &db, const QString &from, const QString &unto)
{
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString column = t.column(u"DataType");
        // The collation ignores case, so the range finds other spellings
        // too; only the exact name and its arrays are renamed.
        const platform::db::Rows rows =
            db.query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 >= ?1 AND %1 < ?2").arg(column, t.table),
                     {from, from + u']'});
        if (!rows)
            return rows.status;
        for (const platform::db::Row &row : rows.rows) {
            const QString type = row.at(1);
            if (type != from && !type.startsWith(from + u'['))
                continue;
            const platform::db::Status s =
                db.exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(t.table, column),
                        {unto + type.mid(from.size()), row.at(0).toLongLong()});
            if (!s)
                return s;
        }
    }
    return platform::db::Status::success();
}

QString renamedType(const QString &type, const QString &from, const QString &unto)
{
    if (type == from)
        return unto;
    if (type.startsWith(from + u'['))
        return unto + type.mid(from.size());
    return type;
}

// An instruction routine's name under the new instruction name.
QString renamedRoutine(const QString &routine, const QString &from, const QString &unto)
{
    if (aoiOfRoutine(routine) != from)
        return routine;
    return routine.left(4) + unto + routine.mid(4 + from.size());
}

// Everything an Apply may change in memory, put back whole on a failure.
struct ProjectSnapshot {
    TypeTables Types;
    ProgTable ProgData;
    LadderState Routines;
    TextTable<23> AOIProps;
    TextTable<15> AOIInstanceTags;
    StagingRecords TagStaging;
    // The whole tag lists: a renamed parameter moves its instances' value
    // and style entries too.
    TagTables Tags;

    explicit ProjectSnapshot(const Simulator &sim)
        : Types(sim.Types), ProgData(sim.ProgData), Routines(sim.Routines), AOIProps(sim.AOIProps),
          AOIInstanceTags(sim.AOIInstanceTags), TagStaging(sim.TagStaging), Tags(sim.Tags)
    {
    }
    void restore(Simulator &sim)
    {
        sim.Types = std::move(Types);
        sim.ProgData = std::move(ProgData);
        sim.Routines = std::move(Routines);
        sim.AOIProps = std::move(AOIProps);
        sim.AOIInstanceTags = std::move(AOIInstanceTags);
        sim.TagStaging = std::move(TagStaging);
        Tags.continueVersionsFrom(sim.Tags);
        sim.Tags = std::move(Tags);
    }
};

void showBox(QWidget *owner, const QString &text, platform::MsgIcon icon, const QString &topic = QString())
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = icon;
    box.owner = owner;
    if (!topic.isEmpty()) {
        box.helpFile = kCheckHelpFile;
        box.helpTopic = topic;
    }
    (void)platform::dialogs().messageBox(box);
}

// The question in place of the change window when none is wired.
AOIChangeFlags askOverCalls(const Simulator &sim, const QString &name, QWidget *owner)
{
    QStringList lines;
    for (const AOIChangeRow &row : AOIChangeRows(sim))
        lines << row.container.trimmed() + QStringLiteral(" - ") + row.routine.trimmed() + QStringLiteral(" - ")
                     + row.location;
    platform::MessageBoxRequest box;
    box.text = AOIChangeText(name) + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"))
               + QStringLiteral("\r\n\r\nApply the changes?");
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = owner;
    AOIChangeFlags flags;
    if (platform::dialogs().messageBox(box) == platform::MsgAnswer::Yes)
        AOIChangeYes(flags, false);
    return flags;
}

// The session after a commit shows what is stored.
void followCommit(DefinitionSession &s, const AOIDefnRow &stored)
{
    s.LoadedAOIName = s.txtName;
    s.lblEditDate = stored[defnfield::EditedDate];
    s.lblEditBy = stored[defnfield::EditedBy];
    s.lblSize = stored[defnfield::ByteSize];
    for (std::size_t m = 0; m < kScanModes.size(); ++m) {
        ScanModeState &mode = s.scanModes[m];
        if (mode.routineExists)
            mode.picture = int(mode.executed ? 13 : 16) + int(m);
    }
    s.clearMarks();
}

} // namespace

QString definitionValueText(const QString &value, const QString &style, const QString &typeCell)
{
    const bool noValue = value.isEmpty() || value == u"?" || value == u"??";
    QString stored = noValue ? QStringLiteral("0") : value;
    QString type = typeCell;
    QString shownIn = style.isEmpty() ? QStringLiteral("Decimal") : style;
    if (shownIn == u"ASCII") {
        // A parameter read with the radix ASCII keeps the number its
        // character literal spells; the grid shows that number, as the tag
        // views do, and not an empty cell.
        stored = asciiRadixValue(stored, typeCell.section(u'[', 0, 0).trimmed());
        shownIn = shownStyle(shownIn);
    }
    const QString text = ShowValue(stored, shownIn, type).text;
    if (typeCell.section(u'[', 0, 0).trimmed() != u"BOOL")
        return text;
    const ReadValue read = readValueText(stored, ReadRules{});
    if (read.isNumber() && read.value != 0 && read.value != 1)
        return {};
    return text;
}

QString defaultOfCell(const QString &typeCell, const QString &cell, const std::optional<QString> &stored,
                      const QString &cellStyle)
{
    if (!isAtomicCell(typeCell))
        return cell;
    return defaultToStore(typeCell, cell, stored ? &*stored : nullptr, cellStyle);
}

std::optional<QString> storedMemberDefault(const TypeTables &tables, const QString &aoi, const QString &name,
                                           bool parameter)
{
    if (aoi.isEmpty() || name.isEmpty())
        return std::nullopt;
    if (!parameter) {
        const std::optional<LocalTagBlock> block = LocalTagBlock::find(tables, aoi, name);
        if (!block)
            return std::nullopt;
        return block->row(block->ownRow())[tagfield::Value];
    }
    for (std::size_t i = 1; i < tables.AOIPars.dataEnd(); ++i)
        if (tables.AOIPars[i][parfield::Owner] == aoi && tables.AOIPars[i][parfield::Name] == name)
            return tables.AOIPars[i][parfield::Value];
    return std::nullopt;
}

bool CheckDuplicateNames(const DefinitionGrids &grids)
{
    QStringList names;
    for (const ParGridRow &p : grids.pars)
        if (RowLevel(p.state) == 1 && !p.name.isEmpty())
            names << p.name.toUpper();
    for (const LTGridRow &t : grids.tags)
        if (RowLevel(t.state) == 1 && !t.name.isEmpty())
            names << t.name.toUpper();
    names.sort();
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

std::optional<QString> storedDefault(const QString &typeCell, const QString &text)
{
    if (!isAtomicCell(typeCell))
        return std::nullopt;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    const ReadValue read = readValueText(t, ReadRules{});
    if (!read.isNumber())
        return std::nullopt;
    if (typeCell == u"REAL")
        return QString::number(read.value, 'g', QLocale::FloatingPointShortest);
    const int width = typeCell == u"SINT" ? 8 : typeCell == u"INT" ? 16 : typeCell == u"DINT" ? 32 : 1;
    if (!std::isfinite(read.value))
        return std::nullopt;
    qint64 v = qint64(std::llround(read.value));
    if (read.form != ValueForm::Decimal) {
        // A radix literal is a bit pattern of the type's width.
        const qint64 modulus = qint64(1) << width;
        v = ((v % modulus) + modulus) % modulus;
        if (width > 1 && v >= modulus / 2)
            v -= modulus;
    }
    const qint64 lowest = width == 1 ? 0 : -(qint64(1) << (width - 1));
    const qint64 highest = width == 1 ? 1 : (qint64(1) << (width - 1)) - 1;
    if (v < lowest || v > highest)
        return std::nullopt;
    return QString::number(v);
}

QString DefinitionAuthor()
{
    // One author for a new instruction's stamps and an Apply's.
    return AOIStampAuthor().left(kMaxAuthorLength);
}

DefinitionRows buildDefinitionRows(const TypeTables &tables, std::size_t row, const QString &oldName,
                                   const QString &newName, const DefinitionSession &s, const DefinitionGrids &grids,
                                   const QString &editedDate, const QString &editedBy)
{
    DefinitionRows out;
    if (row < tables.AOIDefns.size())
        out.defn = tables.AOIDefns[row];
    AOIDefnRow &d = out.defn;
    d[defnfield::Name] = newName;
    // The revision as the boxes and the caption show it: a stored "7" is
    // Major 7, Minor 0, and is stored as "7.0".
    d[defnfield::Revision] = s.major.text.trimmed() + u'.' + s.minor.text.trimmed();
    d[defnfield::RevisionExtension] = s.txtExt;
    d[defnfield::Vendor] = s.txtVendor;
    // A mode without its routine shows its box clear and runs nothing: it
    // is stored as not executed.
    for (std::size_t m = 0; m < kScanModes.size(); ++m)
        d[defnfield::ExecutePrescan + m] = flag(s.scanModes[m].routineExists && s.scanModes[m].executed);
    d[defnfield::CreatedDate] = s.lblCreateDate;
    d[defnfield::CreatedBy] = s.lblCreateBy;
    d[defnfield::EditedDate] = editedDate;
    d[defnfield::EditedBy] = editedBy;
    d[defnfield::SoftwareRevision] = QStringLiteral("v17.00");
    d[defnfield::Description] = lineFeeds(s.txtDescrAOI);
    d[defnfield::RevisionNote] = lineFeeds(s.txtRevNote);
    d[defnfield::HelpText] = lineFeeds(s.txtExtDesc);
    out.pars = parameterRows(tables, oldName, newName, grids.pars);
    out.tags = localTagRowsOf(tables, oldName, newName, grids.tags);
    return out;
}

void DeleteAOIMemberRows(TypeTables &tables, const QString &name)
{
    removeRowsOf(tables.AOIPars, name);
    removeRowsOf(tables.AOITags, name);
    removeRowsOf(tables.AOIRouts, name);
}

void StoreAOIDefn(TypeTables &tables, std::size_t row, const DefinitionRows &rows)
{
    const QString &name = rows.defn[defnfield::Name];
    replaceRowsOf(tables.AOIPars, name, rows.pars);
    replaceRowsOf(tables.AOITags, name, rows.tags);
    if (row == 0 || row >= tables.AOIDefns.size())
        return;
    tables.AOIDefns[row] = rows.defn;
    tables.AOIDefns[row][defnfield::ByteSize] = CalcBytesAOI(tables, name).sizeText();
}

RenameResult RenameAOIThroughout(Simulator &sim, const QString &from, const QString &unto)
{
    if (from.isEmpty() || from == unto)
        return {};
    if (sim.conn.isOpen())
        if (const platform::db::Status s = renameTagTypes(sim.conn, from, unto); !s)
            return {false, s.error};

    NewAOIName(sim, from, unto);
    for (std::size_t i = 1; i < sim.Types.AOIRouts.size(); ++i) {
        AOIRoutRow &r = sim.Types.AOIRouts[i];
        if (r[routfield::Owner] == unto && r[routfield::Name].startsWith(from + u'_')
            && !r[routfield::Name].mid(from.size() + 1).contains(u'_'))
            r[routfield::Name] = unto + r[routfield::Name].mid(from.size());
    }
    for (ProgRow &r : sim.ProgData)
        if (!r[progfield::RoutName].isEmpty())
            r[progfield::RoutName] = renamedRoutine(r[progfield::RoutName], from, unto);
    OrganizerPick &pick = sim.Routines.Organizer;
    pick.LatestRout = renamedRoutine(pick.LatestRout, from, unto);

    TypeTables &t = sim.Types;
    for (std::size_t i = 1; i < t.UDTData.size(); ++i)
        if (t.UDTData[i][udtfield::Name].isEmpty())
            t.UDTData[i][udtfield::DataType] = renamedType(t.UDTData[i][udtfield::DataType], from, unto);
    for (std::size_t i = 1; i < t.AOIPars.size(); ++i)
        t.AOIPars[i][parfield::DataType] = renamedType(t.AOIPars[i][parfield::DataType], from, unto);
    for (std::size_t i = 1; i < t.AOITags.size(); ++i)
        t.AOITags[i][tagfield::DataType] = renamedType(t.AOITags[i][tagfield::DataType], from, unto);
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        TextRow<23> &p = sim.AOIProps[i];
        if (p[parfield::Owner] == from)
            p[parfield::Owner] = unto;
        p[parfield::DataType] = renamedType(p[parfield::DataType], from, unto);
    }
    for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
        TextRow<15> &p = sim.AOIInstanceTags[i];
        if (p[tagfield::Owner] == from)
            p[tagfield::Owner] = unto;
        p[tagfield::DataType] = renamedType(p[tagfield::DataType], from, unto);
    }
    for (TagDataRecord &r : sim.TagStaging.TagData)
        r.DataType = renamedType(r.DataType, from, unto);
    for (TagData2Record &r : sim.TagStaging.TagData2)
        r.MemberType = renamedType(r.MemberType, from, unto);
    TextList &types = sim.Tags.ListOfDTs;
    for (int i = 1; i < types.spare(); ++i)
        types.at(i).Value = renamedType(types[i].Value, from, unto);
    types.touch();
    for (auto *calls : {&sim.Routines.AOIInstances, &sim.Routines.AllAOIInstances})
        for (AOICallRecord &c : *calls)
            if (c.AOIName == from)
                c.AOIName = unto;
    NumberRouts(sim);
    return {};
}

namespace {

// The instances lose the rows of members the grids no longer hold (a
// renamed parameter keeps its loaded name in its row, so it is no removal).
// Runs after the rename, under the stored name's successor.
void removeGoneMembers(Simulator &sim, const QString &name, const DefinitionRows &rows, const DefinitionGrids &grids)
{
    std::set<QString> keptPars, keptTags;
    for (const AOIParRow &p : rows.pars)
        keptPars.insert(p[parfield::Name]);
    for (const ParGridRow &p : grids.pars)
        if (!p.loadedName.isEmpty())
            keptPars.insert(p.loadedName);
    for (const AOITagRow &t : rows.tags)
        if (!t[tagfield::Owner].isEmpty())
            keptTags.insert(t[tagfield::Name]);
    std::vector<QString> goneTags, goneParams;
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
        if (sim.Types.AOIPars[i][parfield::Owner] == name && !keptPars.count(sim.Types.AOIPars[i][parfield::Name]))
            goneParams.push_back(sim.Types.AOIPars[i][parfield::Name]);
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
        if (sim.Types.AOITags[i][tagfield::Owner] == name && !keptTags.count(sim.Types.AOITags[i][tagfield::Name]))
            goneTags.push_back(sim.Types.AOITags[i][tagfield::Name]);
    for (const QString &p : goneParams)
        DeleteFromAOIProps(sim.AOIProps, name, p);
    for (const QString &t : goneTags)
        DeleteFromAOIInstanceTags(sim.AOIInstanceTags, name, t);
}

// The parameters the grids begin (no loaded name) and the local tags the
// definition does not hold yet: the members the instances have no records
// of. Runs before the rows are stored, under the stored name's successor.
QSet<QString> gainedMembers(const TypeTables &types, const QString &name, const DefinitionRows &rows,
                            const DefinitionGrids &grids)
{
    QSet<QString> gained;
    for (const ParGridRow &p : grids.pars)
        if (RowLevel(p.state) <= 1 && p.loadedName.isEmpty() && !p.name.trimmed().isEmpty())
            gained.insert(p.name.trimmed());
    QSet<QString> held;
    for (std::size_t i = 1; i < types.AOITags.size(); ++i)
        if (types.AOITags[i][tagfield::Owner] == name)
            held.insert(types.AOITags[i][tagfield::Name]);
    for (const AOITagRow &t : rows.tags)
        if (!t[tagfield::Owner].isEmpty() && !held.contains(t[tagfield::Name]))
            gained.insert(t[tagfield::Name]);
    return gained;
}

} // namespace

ApplyResult ApplyDefinition(Simulator &sim, DefinitionSession &s, const DefinitionGrids &grids, const ApplyHooks &hooks,
                            QWidget *owner)
{
    if (s.AOIIndex == 0 || s.AOIIndex >= sim.Types.AOIDefns.dataEnd())
        return ApplyResult::Refused; // no definition on display
    if (sim.ScanningIsOn) {
        // The running calls hold their operands bound to the parameters as
        // they were; the window keeps the edits for an Apply once Offline.
        showBox(owner, kGoOfflineToChangeAOI, platform::MsgIcon::Exclamation);
        return ApplyResult::Refused;
    }
    if (!CheckDuplicateNames(grids)) {
        showBox(owner, kDuplicateNames, platform::MsgIcon::Exclamation, kDuplicateNamesTopic);
        return ApplyResult::Refused;
    }
    // A row pasted or left in a grid by any road meets the Name cells'
    // length rule here too. A name typed or pasted in the window (a name
    // editor left by a click writes it as typed) meets the whole member
    // name rule; a name the project brought and left as it was is the
    // file's.
    const auto nameRefused = [owner](const QString &name, const QString &loadedName) {
        std::optional<CheckResult> refusal = CheckParNameLength(name);
        if (!refusal && name != loadedName) {
            CheckResult check = CheckParName(name, loadedName.isEmpty(), {});
            if (!check.accepted)
                refusal = std::move(check);
        }
        if (refusal)
            showBox(owner, refusal->message, platform::MsgIcon::Exclamation, refusal->helpTopic);
        return refusal.has_value();
    };
    for (const ParGridRow &p : grids.pars)
        if (RowLevel(p.state) <= 1 && nameRefused(p.name.trimmed(), p.loadedName))
            return ApplyResult::Refused;
    for (const LTGridRow &t : grids.tags)
        if (RowLevel(t.state) <= 1 && nameRefused(t.name.trimmed(), t.loadedName))
            return ApplyResult::Refused;
    // Pasted rows may come from any instruction or import: no member may
    // hold the definition itself, or its data would never end.
    const auto recursive = [&](const QString &name, const QString &state, const QString &typeCell) {
        const QString type = typeCell.left(typeCell.indexOf(u'[')).trimmed();
        return RowLevel(state) <= 1 && !name.isEmpty() && typeReachesDefinition(sim.Types, type, s.LoadedAOIName);
    };
    bool loops = false;
    // An InOut holds no data: it refers to the tag its call passes.
    for (const ParGridRow &p : grids.pars)
        loops = loops || (p.usage != u"InOut" && recursive(p.name, p.state, p.dataType));
    for (const LTGridRow &t : grids.tags)
        loops = loops || recursive(t.name, t.state, t.dataType);
    if (loops) {
        showBox(owner, kRecursiveMember, platform::MsgIcon::Exclamation, kTopicCreate);
        return ApplyResult::Refused;
    }
    // Every parameter and local tag typed, pasted or changed in the window
    // is judged as its type editor's Enter judges it: a parameter's type
    // left by the mouse is written as typed, and the tables take no member
    // of a type no table knows (the open refuses an instruction that has
    // one), nor an array on an Input or Output (a call passes one value
    // there), which a usage chosen after the type may leave. A member the
    // project brought and left as it was is the file's, not an edit of this
    // window.

    // A type with its dimensions as the grids show it; the Local Tags grid
    // shows a local tag's dimensions as the file wrote them ("DINT[2 3]").
    const auto sameType = [](const QString &type, const QString &dims, const QString &cell) {
        const QString d = dims.trimmed();
        const QString stored = noDimensions(d) ? type : type + u'[' + d + u']';
        return QString(stored).replace(u' ', u',').compare(cell.trimmed().replace(u' ', u','), Qt::CaseInsensitive)
               == 0;
    };
    const auto asLoaded = [&](const ParGridRow &p) {
        for (std::size_t i = 1; !p.loadedName.isEmpty() && i < sim.Types.AOIPars.size(); ++i) {
            const AOIParRow &r = sim.Types.AOIPars[i];
            if (r[parfield::Owner] != s.LoadedAOIName || r[parfield::Name] != p.loadedName)
                continue;
            return r[parfield::Usage] == p.usage
                   && sameType(r[parfield::DataType], r[parfield::Dimensions], p.dataType);
        }
        return false;
    };
    const auto tagAsLoaded = [&](const LTGridRow &t) {
        for (std::size_t i = 1; !t.loadedName.isEmpty() && i < sim.Types.AOITags.dataEnd(); ++i) {
            const AOITagRow &r = sim.Types.AOITags[i];
            if (r[tagfield::Owner] == s.LoadedAOIName && r[tagfield::Name] == t.loadedName)
                return sameType(r[tagfield::DataType], r[tagfield::Dimensions], t.dataType);
        }
        return false;
    };
    const auto refusedType = [&](const CheckResult &typeCheck) {
        if (typeCheck.accepted)
            return false;
        showBox(owner, typeCheck.message, platform::MsgIcon::Exclamation, typeCheck.helpTopic);
        return true;
    };
    for (const ParGridRow &p : grids.pars)
        if (RowLevel(p.state) <= 1 && !p.name.isEmpty() && !asLoaded(p)
            && refusedType(CheckDataTypePar(sim.Types, p.dataType.trimmed(),
                                            TypeCheckRow{p.name, p.usage, true, s.LoadedAOIName})))
            return ApplyResult::Refused;
    for (const LTGridRow &t : grids.tags)
        if (RowLevel(t.state) <= 1 && !t.name.isEmpty() && !tagAsLoaded(t)
            && refusedType(CheckDataTypeLT(sim.Types, t.dataType.trimmed(),
                                           TypeCheckRow{t.name, QString(), false, s.LoadedAOIName})))
            return ApplyResult::Refused;
    AOIChangeFlags flags;
    if (s.ChangedPar) {
        MakeAOIList2(sim, int(s.AOIIndex));
        if (sim.Routines.AOIInstances.size() >= 2) {
            const QString name = s.txtName.trimmed();
            flags = hooks.confirmChange ? hooks.confirmChange(name) : askOverCalls(sim, name, owner);
            if (!flags.GoAheadAndSave)
                return ApplyResult::Refused;
        }
    }
    s.txtName = s.txtName.trimmed();
    const CheckResult named = CheckGeneralTab(sim.Types, s.txtName, s.LoadedAOIName);
    if (!named.accepted) {
        showBox(owner, named.message, platform::MsgIcon::Exclamation, named.helpTopic);
        return ApplyResult::Refused;
    }
    const QString oldName = s.LoadedAOIName, newName = s.txtName;
    const DefinitionRows rows = buildDefinitionRows(sim.Types, s.AOIIndex, oldName, newName, s, grids,
                                                    AOIStampDate(QDateTime::currentDateTimeUtc()), DefinitionAuthor());
    // The project with the definition as it would be stored, judged as the
    // open judges a file: every parameter and local tag named, the
    // instances' data and every default the save writes. A rename reaches
    // the uses of the name throughout the project first, so a renamed
    // definition is judged once it is stored, before the change is kept.
    const QString refusedPrefix = QStringLiteral("Failed to save changes to the Add-On Instruction '") + oldName
                                  + QStringLiteral("'. Nothing was changed.\r\n");
    if (oldName == newName) {
        TypeTables after = sim.Types;
        StoreAOIDefn(after, s.AOIIndex, rows);
        if (const QString refused = checkProjectChange(sim, after); !refused.isEmpty()) {
            showBox(owner, refusedPrefix + refused, platform::MsgIcon::Exclamation);
            return ApplyResult::Refused;
        }
    }

    // A local tag renamed in the grid keeps its instances' own values while
    // its type stays; given another type it starts again from the
    // definition's defaults, as a new local tag does. Read before a rename
    // of the definition moves its rows.
    std::map<QString, QString> renamedTags;
    for (const LTGridRow &t : grids.tags)
        if (RowLevel(t.state) <= 1 && !t.loadedName.isEmpty() && !t.name.isEmpty() && t.name != t.loadedName
            && tagAsLoaded(t))
            renamedTags.emplace(t.loadedName, t.name);

    ProjectSnapshot before(sim);
    std::optional<platform::db::Transaction> transaction;
    QString reason;
    if (sim.conn.isOpen() && oldName != newName) {
        transaction.emplace(sim.conn);
        if (!transaction->beginStatus())
            reason = transaction->beginStatus().error;
    }
    // The parameters each call passes an operand to, as the calls are laid
    // out now.
    const std::vector<QString> callLayout = callOperandNames(sim.Types, oldName);
    if (reason.isEmpty()) {
        const RenameResult renamed = RenameAOIThroughout(sim, oldName, newName);
        if (!renamed.ok)
            reason = renamed.reason;
    }
    if (reason.isEmpty()) {
        // A parameter renamed in the grid keeps its loaded name in its row;
        // the instances' records and tag-list entries take the new name with
        // their values, or every save after would look for the old member.
        std::map<QString, QString> renamedPars;
        for (const ParGridRow &p : grids.pars)
            if (RowLevel(p.state) <= 1 && !p.loadedName.isEmpty() && !p.name.isEmpty() && p.name != p.loadedName)
                renamedPars.emplace(p.loadedName, p.name);
        (void)AoiMemberStore(sim).renameParameters(newName, renamedPars);
        (void)AoiMemberStore(sim).renameLocalTags(newName, renamedTags);
        // The logic and the calls' operands name the members by their new
        // names too, by the one rename the Properties dialog and the edit
        // view use; a local tag given another type is still the tag the
        // rungs named.
        std::map<QString, QString> renamedInRungs = renamedPars;
        for (const LTGridRow &t : grids.tags)
            if (RowLevel(t.state) <= 1 && !t.loadedName.isEmpty() && !t.name.isEmpty() && t.name != t.loadedName)
                renamedInRungs.emplace(t.loadedName, t.name);
        renameInRungs(sim, newName, renamedInRungs);
        removeGoneMembers(sim, newName, rows, grids);
        const QSet<QString> gained = gainedMembers(sim.Types, newName, rows, grids);
        StoreAOIDefn(sim.Types, s.AOIIndex, rows);
        // The instances show a new parameter or local tag at once, with its
        // default, as a project read gives them; a default they cannot hold
        // puts everything back.
        reason = AoiMemberStore(sim).addGainedMembers(newName, gained).refused;
        // A parameter given another type: the instances hold a value of it.
        if (reason.isEmpty())
            reason = AoiMemberStore(sim).followRetypedParameters(newName).refused;
        // Every operand of a call stays with its parameter: a removed
        // parameter's leaves the calls, a gained one's comes in its place.
        (void)AoiMemberStore(sim).reshapeCalls(newName, callLayout, renamedPars);
        // False only when no program holds a routine of the instruction:
        // then its rows in AOIRouts are its only routines, which no edit
        // elsewhere can have changed, and they stay as they are.
        (void)SaveRouts(sim, programHoldingAOIRoutines(sim, newName), newName);
        if (reason.isEmpty() && oldName != newName)
            reason = checkProjectChange(sim, sim.Types);
        if (reason.isEmpty() && transaction)
            if (const platform::db::Status done = transaction->commit(); !done)
                reason = done.error;
    }
    if (!reason.isEmpty()) {
        transaction.reset(); // rolls back
        before.restore(sim);
        NumberRouts(sim);
        showBox(owner,
                QStringLiteral("Failed to save changes to the Add-On Instruction '") + oldName
                    + QStringLiteral("'. Nothing was changed.\r\n") + reason,
                platform::MsgIcon::Exclamation);
        return ApplyResult::Failed;
    }
    followCommit(s, sim.Types.AOIDefns[s.AOIIndex]);
    sim.FileChgd = true;
    if (hooks.viewsAfterApply)
        hooks.viewsAfterApply(newName);
    if (flags.OpenCrossRef && hooks.openCrossRef)
        hooks.openCrossRef(newName);
    return ApplyResult::Committed;
}

} // namespace varnholt::aoi
