/*
 * Fills and drives a grid that lists the parameters and local tags of the instruction AOIName,
 * with rows that open in place to show elements, members and bits. Section toggles and filter
 * panel changes go through RefillGrid, which rebuilds the level-1 rows from the tables and so
 * closes every opened row. MouseDown selects a row and arms m_pictureHit, and Click uses that up
 * to open or close the row. Grid row 0 is the header, so grid row n is m_rows[n - 1] throughout.
 * The Mark cell holds each row's level and its open or closed state, which expand and collapse
 * depend on.
 */
#include "simulator/aoi/browser/tagbrowser.h"

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <algorithm>
#include <iterator>

namespace varnholt::aoibrowser {

namespace {

constexpr int kNameWidth = 2400;
constexpr int kNameAloneWidth = 7530;
constexpr int kSharedWidth = kNameAloneWidth - kNameWidth; // what the three toggled columns share

// The order must match the Section values: FillGrid uses the index from sectionOf to read
// m_sections, which toggleSection indexes by Section.
const QString kSectionUsage[kSectionCount] = {QStringLiteral("Input"), QStringLiteral("Output"),
                                              QStringLiteral("InOut"), QStringLiteral("Local")};

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The type cell of a level-1 row: the type and, for an array, its sizes
// in brackets joined by commas (dimensions "2 3" give REAL[2,3]).
QString typeCell(const QString &type, const QString &dims)
{
    // simplified() reduces each run of blanks to one, so "2  3" gets a single comma.
    const QString d = dims.simplified();
    if (d.isEmpty() || d == u"0")
        return type;
    QString cell = type + u'[' + d + u']';
    return cell.replace(u' ', u',');
}

int sectionOf(const QString &usage)
{
    for (int s = 0; s < kSectionCount; ++s)
        if (usage == kSectionUsage[s])
            return s;
    return -1;
}

// Mark and picture stay empty here; FillGrid sets them for all level-1 rows at once.
BrowserRow levelOneRow(const QString &name, const QString &type, const QString &usage, const QString &description)
{
    BrowserRow row;
    row.cells[std::size_t(col::Name)] = name;
    row.cells[std::size_t(col::DataType)] = type;
    row.cells[std::size_t(col::Usage)] = usage;
    row.cells[std::size_t(col::Description)] = description;
    return row;
}

BrowserRow fromMemberRow(const aoi::MemberRow &m)
{
    BrowserRow row;
    // Cells are copied by position up to the shorter of the two rows, so the member row's columns
    // must be in the browser's column order.
    for (int c = 0; c < col::Count && c < int(m.cells.size()); ++c)
        row.cells[std::size_t(c)] = m.cells[std::size_t(c)];
    row.picture = m.picture;
    return row;
}

// Names compare as a student reads a list: case aside first, then exactly,
// so Acc and acc stand together in a fixed order.
bool nameBefore(const BrowserRow &a, const BrowserRow &b)
{
    const QString &x = a.cell(col::Name);
    const QString &y = b.cell(col::Name);
    const int folded = x.compare(y, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : x < y;
}

} // namespace

// The level is read from the Mark cell and not kept apart, so any code that rewrites a mark has to
// pass the same level on.
int BrowserRow::level() const { return aoi::RowLevel(mark()); }

QString AOINameOfRoutine(const QString &latestRout)
{
    if (!latestRout.startsWith(QLatin1String("AOI_")))
        return {};
    const qsizetype last = latestRout.lastIndexOf(u'_');
    // The name lies between "AOI_" and the last underscore, so it may hold underscores itself:
    // "AOI_My_Mix_Logic" gives "My_Mix". In "AOI_Logic" the last underscore is at 3, so there is
    // no name and the result is empty.
    return last > 4 ? latestRout.mid(4, last - 4) : QString();
}

// Looks only at the routine selected by ProgNo and RoutNo, and gives an empty list if there is
// none. "MOV,5,Mix[Idx].Sp" gives Mix and Idx: the 5 starts with a digit and Sp follows a dot.
QStringList usedBaseNames(const Simulator &sim)
{
    QStringList names;
    const LadderState &lad = sim.Routines;
    const LadderRoutine *routine = lad.LADS.routine(lad.ProgNo, lad.RoutNo);
    if (!routine)
        return names;
    for (const LadderRung &rung : routine->rungs)
        for (std::size_t e = 1; e < rung.cells.size(); ++e) {
            const QString &text = rung.cells[e];
            // The mnemonic comes before the first ",", the operands after it.
            qsizetype i = text.indexOf(u',');
            if (i < 0)
                continue;
            while (i < text.size()) {
                if (!isNameChar(text[i])) {
                    ++i;
                    continue;
                }
                const qsizetype start = i;
                while (i < text.size() && isNameChar(text[i]))
                    ++i;
                const bool member = start > 0 && text[start - 1] == u'.';
                const bool number = text[start].isDigit();
                if (!member && !number)
                    names << text.mid(start, i - start);
            }
        }
    names.removeDuplicates();
    return names;
}

AOITagBrowser::AOITagBrowser(const Simulator &sim) : m_sim(sim) {}

// AOIName must be set before this call, since FillGrid picks rows by it. The steps build on each
// other: the type names are read from the freshly filled tree, and the fill then narrows by them.
void AOITagBrowser::Prepare()
{
    clearFilterStep();
    m_panel.FillDataTypeTree(m_sim.Types, TagFilter{});
    MakeAOIDTString();
    RefillGrid();
}

QString AOITagBrowser::showCaption() const
{
    return m_show == ShowFilter::All ? QStringLiteral("Show All") : filterOnItems()[int(m_show)];
}

void AOITagBrowser::cmbFilter_Click(int index)
{
    // The range check comes before the cast because showCaption uses the stored value as an index
    // into the same list. The rows stay as they are until the next RefillGrid.
    if (index < 0 || index >= filterOnItems().size())
        return;
    m_show = ShowFilter(index);
}

// Resets the choices but neither m_typeNames nor the rows; the caller has to rebuild those.
void AOITagBrowser::clearFilterStep()
{
    m_show = ShowFilter::All;
    m_panel.clearFilter();
    m_marksClearable = false;
}

// Returns true when the rows were refilled, so false tells the caller that the grid still shows
// the same rows.
bool AOITagBrowser::cmdClear_Click()
{
    // Only cleared marks change what the rows are narrowed by now; the Show
    // filter's "<all>" waits for the next fill, as any choice of it does.
    // Marks a closed category holds from its picture count too: left in the
    // list, every later fill would go on dropping types the pane no longer
    // shows marked.
    const bool typesInForce = !m_dtString.isEmpty();
    clearFilterStep();
    if (!typesInForce)
        return false;
    MakeAOIDTString();
    RefillGrid();
    return true;
}

bool AOITagBrowser::clearEnabled() const { return m_show != ShowFilter::All || m_marksClearable; }

void AOITagBrowser::toggleSection(Section s)
{
    m_sections[std::size_t(s)] = !m_sections[std::size_t(s)];
    RefillGrid();
}

void AOITagBrowser::panelChanged(PanelChange change)
{
    // A box disables Clear Filter only once no mark is left anywhere, those
    // a closed category holds from its picture included: they still narrow
    // the rows, and Clear Filter is the way to lift them.
    if (m_panel.clearEnabled())
        m_marksClearable = true;
    else if (change == PanelChange::Marks)
        m_marksClearable = false;
    MakeAOIDTString();
    RefillGrid();
}

// Categories are left out because keepsRow compares with the type names of rows. An empty list
// means no narrowing by type, not that no type passes.
void AOITagBrowser::MakeAOIDTString()
{
    m_typeNames.clear();
    for (int n = 0; n < m_panel.nodeCount(); ++n) {
        const FilterNode &node = m_panel.nodes()[std::size_t(n)];
        if (!node.isCategory && m_panel.NodeChecked(n))
            m_typeNames << node.text;
    }
    m_dtString = m_typeNames.join(QStringLiteral(", "));
}

// ---- The grid ---------------------------------------------------------------

const BrowserRow *AOITagBrowser::row(int gridRow) const
{
    // The pointer leads into m_rows, so a refill, an opened row or a closed row can invalidate it.
    return gridRow >= 1 && gridRow < rowCount() ? &m_rows[std::size_t(gridRow - 1)] : nullptr;
}

// A row beyond the end selects the last one. std::clamp needs an upper bound of at least 0, so
// rowCount() has to count the header.
void AOITagBrowser::setCurrentRow(int gridRow) { m_current = std::clamp(gridRow, 0, rowCount() - 1); }

QString AOITagBrowser::headerText(int column)
{
    switch (column) {
    case col::Name: return QStringLiteral("Name");
    case col::DataType: return QStringLiteral("Data Type");
    case col::Usage: return QStringLiteral("Usage");
    case col::Description: return QStringLiteral("Description");
    default: return {};
    }
}

int AOITagBrowser::colWidth(int column) const
{
    const int shown = int(std::count(m_columnShown.begin(), m_columnShown.end(), true));
    switch (column) {
    case 0: return 250;
    case col::Name: return shown == 0 ? kNameAloneWidth : kNameWidth;
    case col::DataType:
    case col::Usage:
    // The shown columns split 7530 - 2400 = 5130 evenly: one gets 5130, two get 2565 each, three
    // get 1710 each, so with the name column the total stays 7530. The division runs only for a
    // column that is shown, so shown is at least 1 there.
    case col::Description: return m_columnShown[std::size_t(column - col::DataType)] ? kSharedWidth / shown : 0;
    case col::Mark:
    case 6: return 0;
    default: return kDefaultWidth;
    }
}

void AOITagBrowser::RefillGrid()
{
    m_rows.clear();
    m_current = 0;
    // An armed click belongs to a row of the old list; left set, it could open whichever row is
    // current later.
    m_pictureHit = false;
    FillGrid();
}

// Takes the bare type without sizes, so marking REAL also keeps arrays of REAL.
bool AOITagBrowser::keepsRow(const QString &name, const QString &type) const
{
    if (!m_typeNames.isEmpty() && !m_typeNames.contains(type))
        return false;
    switch (m_show) {
    // m_used is valid only during FillGrid, which fills it for this choice and clears it
    // afterwards.
    case ShowFilter::Unused: return !m_used.contains(name);
    case ShowFilter::CanBeForced:
        // The tag's own name is tried first, then the name FindBaseTag gives for it.
        return name.contains(QLatin1String("Local:"))
               || FindBaseTag(m_sim.Tags.Symbols, name).contains(QLatin1String("Local:"));
    case ShowFilter::All:
    case ShowFilter::Produced:
    case ShowFilter::Consumed: break;
    }
    return true;
}

void AOITagBrowser::FillGrid()
{
    m_used = m_show == ShowFilter::Unused ? usedBaseNames(m_sim) : QStringList();
    for (const AOIParRow &p : m_sim.Types.AOIPars) {
        if (p[parfield::Owner] != AOIName || p[parfield::Name].isEmpty())
            continue;
        const int section = sectionOf(p[parfield::Usage]);
        // A parameter whose usage matches no section gets -1; no toggle can hide it, and its usage
        // cell stays blank.
        if (section >= 0 && !m_sections[std::size_t(section)])
            continue;
        if (!keepsRow(p[parfield::Name], p[parfield::DataType]))
            continue;
        m_rows.push_back(levelOneRow(p[parfield::Name], typeCell(p[parfield::DataType], p[parfield::Dimensions]),
                                     section >= 0 ? p[parfield::Usage] : QString(), p[parfield::Description]));
    }
    if (sectionShown(Section::Locals))
        for (const AOITagRow &t : m_sim.Types.AOITags) {
            if (t[aoitagfield::Owner] != AOIName || t[aoitagfield::Name].isEmpty()
                || !keepsRow(t[aoitagfield::Name], t[aoitagfield::DataType]))
                continue;
            m_rows.push_back(levelOneRow(t[aoitagfield::Name],
                                         typeCell(t[aoitagfield::DataType], t[aoitagfield::Dimensions]),
                                         QStringLiteral("Local"), t[aoitagfield::Description]));
        }
    m_used.clear();
    for (BrowserRow &r : m_rows) {
        const QString &type = r.cell(col::DataType);
        // The cell text includes the sizes, so REAL[2,3] differs from REAL and can be opened.
        // Other types get the closed picture without a check; expand reports a refusal if one
        // cannot be opened.
        const bool opens = type != u"REAL" && type != u"BOOL";
        r.cells[std::size_t(col::Mark)] = aoi::stateCode(1, opens ? u'C' : u'N');
        r.picture = opens ? aoi::closedPickerPicture(1) : QString();
        r.cells[std::size_t(col::Name)] = aoi::indentation(1) + r.cell(col::Name);
    }
    SortGrid();
    m_current = 0; // the header: no body row is selected after a fill
}

// Belongs before any row is opened: sorting opened rows by name would separate children from their
// parent.
void AOITagBrowser::SortGrid() { std::stable_sort(m_rows.begin(), m_rows.end(), nameBefore); }

// ---- Opening and closing rows ---------------------------------------------------

void AOITagBrowser::MouseDown(int gridRow, bool onPicture)
{
    if (gridRow <= 0) {
        m_current = 0;
        m_pictureHit = false;
        return;
    }
    setCurrentRow(gridRow);
    const BrowserRow *r = row(m_current);
    // The click is armed only by a hit on a picture that is there; a click elsewhere in the row
    // just selects it.
    m_pictureHit = onPicture && r && !r->picture.isEmpty();
}

AOITagBrowser::Toggle AOITagBrowser::Click()
{
    const bool armed = m_pictureHit;
    // Cleared before any return, so a second Click without a new MouseDown does nothing.
    m_pictureHit = false;
    const BrowserRow *r = row(m_current);
    if (!armed || !r || r->picture.isEmpty())
        return {};
    const QString &mark = r->mark();
    const int level = r->level();
    if (mark.size() != 2 || level < 1 || level > 3)
        return {};
    if (mark[1] == u'C')
        return expand(m_current);
    if (mark[1] == u'O')
        return collapse(m_current);
    return {};
}

AOITagBrowser::Toggle AOITagBrowser::spaceKey()
{
    const BrowserRow *r = row(m_current);
    if (!r || r->picture.isEmpty())
        return {};
    // Acts as if the picture had been hit, so key and mouse share the checks in Click.
    m_pictureHit = true;
    return Click();
}

AOITagBrowser::Toggle AOITagBrowser::expand(int gridRow)
{
    BrowserRow &r = m_rows[std::size_t(gridRow - 1)];
    const int level = r.level();
    aoi::RowCells cells;
    cells.name = r.cell(col::Name);
    cells.usage = r.cell(col::Usage);
    cells.dataType = r.cell(col::DataType);
    cells.description = r.cell(col::Description);
    aoi::Expansion e = aoi::expandRow(aoi::kBrowserGrid, level, cells, r.name(), nullptr);
    Toggle out;
    // The refusal is tested before the row's mark or picture changes, so a refused row needs
    // nothing undone.
    if (!e.refusal.isEmpty()) {
        out.refusal = std::move(e.refusal); // the row stays closed
        return out;
    }
    r.cells[std::size_t(col::Mark)] = aoi::stateCode(level, u'O');
    r.picture = aoi::openPickerPicture(level);
    // Element rows repeat the array row's usage; member and bit rows leave it empty.
    const bool elements = level == 1 && r.cell(col::DataType).contains(u'[');
    const QString usage = r.cell(col::Usage);
    std::vector<BrowserRow> children;
    children.reserve(e.rows.size());
    for (const aoi::MemberRow &m : e.rows) {
        children.push_back(fromMemberRow(m));
        if (elements)
            children.back().cells[std::size_t(col::Usage)] = usage;
    }
    // r is at index gridRow - 1, so index gridRow is the place right below it. Opening grid row 3
    // with four children puts them in grid rows 4 to 7. The insertion may move the storage, so r
    // must not be used after it.
    m_rows.insert(m_rows.begin() + gridRow, std::make_move_iterator(children.begin()),
                  std::make_move_iterator(children.end()));
    out = {true, gridRow + 1, int(children.size()), 0, {}};
    // A level-3 row leaves its last bit row current, the others themselves.
    if (level == 3 && !children.empty())
        m_current = gridRow + int(children.size());
    return out;
}

AOITagBrowser::Toggle AOITagBrowser::collapse(int gridRow)
{
    BrowserRow &r = m_rows[std::size_t(gridRow - 1)];
    const int level = r.level();
    r.cells[std::size_t(col::Mark)] = aoi::stateCode(level, u'C');
    r.picture = aoi::closedPickerPicture(level);
    auto first = m_rows.begin() + gridRow;
    // Everything deeper than the closed row goes, nested opened rows included: below a level-1
    // row, levels 2, 3, 3, 2, 1 lose the first four.
    auto last = std::find_if(first, m_rows.end(), [level](const BrowserRow &b) { return b.level() <= level; });
    const int removed = int(last - first);
    m_rows.erase(first, last);
    // The current row may have been one of those removed, so the selection returns to the closed
    // row.
    m_current = gridRow;
    return {true, gridRow + 1, 0, removed, {}};
}

// ---- Column toggles --------------------------------------------------------------

QString AOITagBrowser::toggleCaption(int item)
{
    switch (item) {
    case 0: return QStringLiteral("Toggle Data Type Column");
    case 1: return QStringLiteral("Toggle Usage Column");
    case 2: return QStringLiteral("Toggle Description Column");
    default: return {};
    }
}

void AOITagBrowser::mnuAOITg_Click(int item)
{
    if (item < 0 || item > 2)
        return;
    // Only the widths that colWidth gives change, so opened rows and the selection stay. Items 0
    // to 2 stand for the columns from Data Type on, in the order colWidth reads them.
    m_columnShown[std::size_t(item)] = !m_columnShown[std::size_t(item)];
}

// ---- The choice --------------------------------------------------------------------

std::optional<QString> AOITagBrowser::chosenName() const
{
    const BrowserRow *r = row(m_current);
    // The header is current after each fill, so there is no choice until a row is selected.
    if (!r)
        return std::nullopt;
    return r->name();
}

} // namespace varnholt::aoibrowser
