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

// Where the walk goes after the grid on view: one cycle over every scope's
// Edit Tags grid (the controller's first) and then every Add-On
// Instruction's, in the direction searched, from the place after the one on
// view round to the one before it.
struct Stop {
    bool aoi = false;
    QString name;
};
std::vector<Stop> walkStops(TagSearchHost &host, SearchableTagGrid *grid, bool up)
{
    std::vector<Stop> cycle;
    for (const QString &scope : host.tagScopes())
        cycle.push_back({false, scope});
    for (const QString &aoi : host.aoiNames())
        cycle.push_back({true, aoi});
    if (up)
        std::reverse(cycle.begin(), cycle.end());
    const bool inAOI = grid && !isTagGrid(grid->kind());
    const QString here = inAOI ? host.aoiOnView() : host.scopeOnView();
    const auto at = std::find_if(cycle.begin(), cycle.end(),
                                 [&](const Stop &s) { return s.aoi == inAOI && s.name == here; });
    if (at == cycle.end()) {
        // No grid of a scope on view: every scope from the current one.
        const auto current = std::find_if(cycle.begin(), cycle.end(),
                                          [&](const Stop &s) { return !s.aoi && s.name == host.scopeOnView(); });
        if (!grid && current != cycle.end())
            std::rotate(cycle.begin(), current, cycle.end());
        return cycle;
    }
    std::vector<Stop> stops(at + 1, cycle.end());
    stops.insert(stops.end(), cycle.begin(), at);
    return stops;
}

std::optional<TagHit> scanShown(TagSearchHost &host, const TagSearchSettings &s, const QString &text, bool &fresh)
{
    SearchableTagGrid *grid = host.gridOnView();
    if (!grid)
        return std::nullopt;
    const ScanPlan plan = planFor(*grid, s.up);
    fresh = plan.fresh;
    grid->setRedraw(false);
    const std::optional<TagHit> hit = scan(*grid, plan, s, text);
    grid->setRedraw(true);
    if (hit)
        showHit(*grid, *hit, s, text);
    return hit;
}

// One search without touching the history. The cycle: the grid on view,
// the stops of the walk, then the Edit Tags view of the scope it began in,
// searched once more from its top when the search did not start there.
std::optional<TagHit> findNext(TagSearchHost &host, const TagSearchSettings &s, const QString &text)
{
    SearchableTagGrid *start = host.gridOnView();
    const bool fromTagGrid = !start || isTagGrid(start->kind());
    const bool fromMonitor = start && start->kind() == TagGridKind::MonitorTags;
    const QString startScope = host.scopeOnView();
    const std::vector<Stop> stops = walkStops(host, start, s.up);
    bool startFresh = false;
    if (const auto hit = scanShown(host, s, text, startFresh))
        return hit;
    bool tagViewsOpen = fromTagGrid;
    for (const Stop &stop : stops) {
        if (tagViewsOpen) {
            host.closeTagViews();
            tagViewsOpen = false;
        } else if (SearchableTagGrid *g = host.gridOnView()) {
            g->hideOverlay();
        }
        if (stop.aoi) {
            host.openAOI(stop.name, fromMonitor);
        } else {
            host.showScopeTags(stop.name);
            tagViewsOpen = true;
        }
        bool fresh = false;
        if (const auto hit = scanShown(host, s, text, fresh))
            return hit;
    }
    if (tagViewsOpen && stops.empty())
        host.closeTagViews();
    else if (SearchableTagGrid *g = host.gridOnView(); g && !tagViewsOpen)
        g->hideOverlay();
    host.showScopeTags(startScope);
    // Rows above where the search began are searched last.
    if (!(fromTagGrid && start && startFresh)) {
        bool fresh = false;
        if (const auto hit = scanShown(host, s, text, fresh))
            return hit;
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
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(int(g ? g->kind() : TagGridKind::EditTags))
            .arg(host.aoiOnView(), host.scopeOnView())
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
    host.clearStatusText();
    lines << QStringLiteral("Complete  -  %1 occurrence(s) found,  %2 occurrence(s) replaced.").arg(found).arg(replaced);
    return lines;
}

} // namespace varnholt
