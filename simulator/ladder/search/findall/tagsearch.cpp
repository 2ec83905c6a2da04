#include "simulator/ladder/search/findall/tagsearch.h"

#include "simulator/ladder/search/findall/findall.h"

#include <QSet>

#include <algorithm>

namespace varnholt {

namespace {

// Column numbers of the grids and the setting that ticks each, in the
// order the search tries them within a row.
struct ColumnChoice {
    int col;
    bool TagSearchSettings::*ticked;
};
using S = TagSearchSettings;
const std::vector<ColumnChoice> &columnTable(TagGridKind kind)
{
    static const std::vector<ColumnChoice> editTags = {
        {1, &S::name}, {5, &S::alias}, {6, &S::baseTag}, {7, &S::type}, {9, &S::descr}};
    static const std::vector<ColumnChoice> monitorTags = {{1, &S::name}, {8, &S::type}, {9, &S::descr}};
    static const std::vector<ColumnChoice> aoiMonitor = {
        {1, &S::name}, {6, &S::type}, {7, &S::descr}, {8, &S::alias}, {9, &S::baseTag}};
    static const std::vector<ColumnChoice> aoiEdit = {{1, &S::name}, {3, &S::type}, {5, &S::descr}};
    switch (kind) {
    case TagGridKind::EditTags: return editTags;
    case TagGridKind::MonitorTags: return monitorTags;
    case TagGridKind::AOIMonitor: return aoiMonitor;
    case TagGridKind::AOIEdit: break;
    }
    return aoiEdit;
}

bool isTagGrid(TagGridKind kind)
{
    return kind == TagGridKind::EditTags || kind == TagGridKind::MonitorTags;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The rows one pass examines. A pass is fresh when no hit is on display and
// the first row is current; the two edit grids end in the empty row for a
// new entry, which a fresh pass going up leaves out.
struct ScanPlan {
    int first = 1;
    int last = 0;
    int step = 1;
    bool fresh = false;
};
ScanPlan planFor(const SearchableTagGrid &g, bool up)
{
    const int n = g.rows();
    const int r = g.row();
    ScanPlan p;
    p.fresh = r <= 1 && !g.overlayShown();
    p.step = up ? -1 : 1;
    const bool editGrid = g.kind() == TagGridKind::EditTags || g.kind() == TagGridKind::AOIEdit;
    if (p.fresh) {
        p.first = up ? (editGrid ? n - 2 : n - 1) : 1;
        p.last = up ? 1 : n - 1;
    } else {
        p.first = up ? r - 1 : r + 1;
        p.last = up ? 1 : n - 1;
    }
    return p;
}

std::optional<TagHit> scan(SearchableTagGrid &g, const ScanPlan &p, const TagSearchSettings &s, const QString &text)
{
    const std::vector<int> cols = searchedColumns(g.kind(), s);
    for (int r = p.first; p.step > 0 ? r <= p.last : r >= p.last; r += p.step)
        for (const int c : cols)
            if (tagTextPosition(g.cell(r, c), text, s.matchWholeWord) >= 0)
                return TagHit{r, c};
    return std::nullopt;
}

void showHit(SearchableTagGrid &g, const TagHit &hit, const TagSearchSettings &s, const QString &text)
{
    g.setCurrent(hit.row, hit.col);
    g.scrollTo(hit.row);
    const QString shown = g.Showtxt();
    g.selectInOverlay(std::max(0, tagTextPosition(shown, text, s.matchWholeWord)), int(text.size()));
}

// One pass: the grid on view scanned from its current row. fresh tells
// whether the pass covered the whole grid.
std::optional<TagHit> scanShown(SearchableTagGrid &grid, const TagSearchSettings &s, const QString &text, bool &fresh)
{
    const ScanPlan plan = planFor(grid, s.up);
    fresh = plan.fresh;
    grid.setRedraw(false);
    const std::optional<TagHit> hit = scan(grid, plan, s, text);
    grid.setRedraw(true);
    if (hit)
        showHit(grid, *hit, s, text);
    return hit;
}

// Leaves the grid just searched for the next one of the walk: from a tag
// grid the first Add-On Instruction in the direction searched, from an
// instruction's grid the next one; past the last the walk ends in the Edit
// Tags view of the current scope. Returns whether the walk ended.
bool leaveGrid(TagSearchHost &host, SearchableTagGrid &grid, const QStringList &aois, bool up)
{
    if (isTagGrid(grid.kind())) {
        const bool fromMonitor = grid.kind() == TagGridKind::MonitorTags;
        host.closeTagViews();
        if (aois.isEmpty()) {
            host.showEditTags();
            return true;
        }
        host.openAOI(up ? aois.last() : aois.first(), fromMonitor);
        return false;
    }
    grid.hideOverlay();
    const qsizetype at = aois.indexOf(host.aoiOnView());
    const qsizetype next = at < 0 ? -1 : at + (up ? -1 : 1);
    if (next < 0 || next >= aois.size()) {
        host.showEditTags();
        return true;
    }
    host.openAOI(aois[next], false);
    return false;
}

// One search without touching the history: pass after pass over the grid
// on view and the walk's next grid until a hit. A search going down that
// has passed the top of the tag grid ends at the walk's end; any other ends
// once every grid (the tags and each instruction's) has been searched in
// full, in the Edit Tags view.
std::optional<TagHit> findNext(TagSearchHost &host, const TagSearchSettings &s, const QString &text)
{
    const QStringList aois = host.aoiNames();
    const qsizetype grids = aois.size() + 1;
    bool passedTop = false;
    QSet<QString> searchedInFull; // "" the tag grid, else the instruction's name
    for (qsizetype pass = 0; pass <= 2 * grids + 2; ++pass) {
        SearchableTagGrid *grid = host.gridOnView();
        if (!grid) {
            // No tag grid open: the search starts where the walk ends.
            host.showEditTags();
            grid = host.gridOnView();
            if (!grid)
                break;
        }
        const bool tagGrid = isTagGrid(grid->kind());
        bool fresh = false;
        if (const auto hit = scanShown(*grid, s, text, fresh))
            return hit;
        if (fresh) {
            passedTop = passedTop || (tagGrid && !s.up);
            searchedInFull.insert(tagGrid ? QString() : host.aoiOnView());
        }
        if (!passedTop && searchedInFull.size() == grids) {
            if (!tagGrid) {
                grid->hideOverlay();
                host.showEditTags();
            }
            break;
        }
        if (leaveGrid(host, *grid, aois, s.up) && passedTop)
            break;
    }
    host.showStatusText(tagNotFoundText(text));
    return std::nullopt;
}

} // namespace

std::vector<int> searchedColumns(TagGridKind kind, const TagSearchSettings &settings)
{
    std::vector<int> cols;
    for (const ColumnChoice &c : columnTable(kind))
        if (settings.*c.ticked)
            cols.push_back(c.col);
    return cols;
}

int tagTextPosition(const QString &cell, const QString &text, bool wholeWord)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype from = 0;;) {
        const qsizetype at = cell.indexOf(text, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const qsizetype end = at + text.size();
        const bool clear = (at == 0 || !isNameChar(cell[at - 1])) && (end >= cell.size() || !isNameChar(cell[end]));
        if (!wholeWord || clear)
            return int(at);
        from = at + 1;
    }
}

QString tagNotFoundText(const QString &findText)
{
    return QStringLiteral("Varnholt 5000 finished searching through all tags. \"%1\" was not found.").arg(findText);
}

std::optional<TagHit> FindNextTag(TagSearchHost &host, SearchInputs &search, const QString &findText)
{
    if (findText.isEmpty())
        return std::nullopt;
    search.History.AddToList(findText);
    host.clearStatusText();
    return findNext(host, search.Tag, findText);
}

TagReplaceResult ReplaceTagHit(TagSearchHost &host, const TagSearchSettings &settings, const QString &findText,
                               const QString &replaceText, QStringList *lines)
{
    SearchableTagGrid *grid = host.gridOnView();
    if (!grid || !grid->overlayShown())
        return {};
    const int r = grid->row();
    const int c = grid->col();
    const QString cell = grid->cell(r, c);
    const int at = tagTextPosition(cell, findText, settings.matchWholeWord);
    if (at < 0)
        return {};
    const QString where = host.scopeOfView() + QStringLiteral(", ");
    if (!grid->mayBeChanged()) {
        if (lines)
            *lines << QStringLiteral("Replace Error:  ") + where + cell.trimmed() + QStringLiteral(":  Cannot replace tag members");
        return {false, true};
    }
    const QString changed = cell.left(at) + replaceText + cell.mid(at + findText.size());
    const TagGridKind kind = grid->kind();
    grid->setCell(r, c, changed);
    if (grid->ReplaceWith() == ReplaceOutcome::Refused) {
        // The view told the student why; the grid shows the tag as it stays.
        if (SearchableTagGrid *still = host.gridOnView(); still == grid)
            grid->setCell(r, c, cell);
        if (lines)
            *lines << QStringLiteral("Replace Error:  ") + where + cell.trimmed() + QStringLiteral(":  Change not accepted");
        return {false, true};
    }
    if (kind == TagGridKind::EditTags && c == 1)
        host.ReplaceAlias(cell.trimmed(), changed.trimmed());
    if (lines)
        *lines << QStringLiteral("Replaced:  ") + where + changed.trimmed();
    return {true, false};
}

QStringList ReplaceAllTags(TagSearchHost &host, SearchInputs &search, const QString &findText,
                           const QString &replaceText)
{
    QStringList lines{replaceAllOpeningLine(findText, replaceText)};
    if (findText.isEmpty())
        return lines;
    search.History.AddToList(findText);
    host.clearStatusText();
    int found = 0;
    int replaced = 0;
    // Each place is handled once: a hit met again means the cycle is done
    // (also when the replacement itself holds the find text).
    QSet<QString> handled;
    const auto place = [&host](const TagHit &h) {
        const SearchableTagGrid *g = host.gridOnView();
        return QStringLiteral("%1|%2|%3|%4")
            .arg(int(g ? g->kind() : TagGridKind::EditTags))
            .arg(host.aoiOnView())
            .arg(h.row)
            .arg(h.col);
    };
    SearchableTagGrid *grid = host.gridOnView();
    std::optional<TagHit> hit;
    if (grid && grid->overlayShown())
        hit = TagHit{grid->row(), grid->col()};
    else
        hit = findNext(host, search.Tag, findText);
    while (hit && !handled.contains(place(*hit))) {
        handled.insert(place(*hit));
        const TagReplaceResult r = ReplaceTagHit(host, search.Tag, findText, replaceText, &lines);
        found += r.replaced || r.refused ? 1 : 0;
        replaced += r.replaced ? 1 : 0;
        hit = findNext(host, search.Tag, findText);
    }
    // It ends where a search ends: in the Edit Tags view of the current scope.
    if (SearchableTagGrid *g = host.gridOnView())
        g->hideOverlay();
    host.showEditTags();
    host.clearStatusText();
    lines << QStringLiteral("Complete  -  %1 occurrence(s) found,  %2 occurrence(s) replaced.").arg(found).arg(replaced);
    return lines;
}

} // namespace varnholt
