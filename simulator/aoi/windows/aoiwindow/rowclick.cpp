/*
 * Opens and closes member rows in a grid whose state column holds the tree: each code carries a
 * level and a letter, and a row's block runs down to the first row whose level is not higher. A
 * press on the picture arms plusMinusClick, and the click that follows reads the state and goes to
 * openRow or closeRow. Opening works out the member rows before it changes the grid, so a refusal
 * leaves the row closed. Where closedDefaults is set, closing stores the default texts there and
 * opening takes them back by member path.
 */
#include "simulator/aoi/windows/aoiwindow/rowclick.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/images/images.h"

namespace varnholt::aoi {

namespace {

// Rows on the deepest level do not open: a deepestLevel of 5 lets levels 1 to 4 react to a click.
int openableDepth(const GridTraits &t) { return t.deepestLevel - 1; }

// Acts on the current cell, so Row and Col must already be on the row's name cell. An empty name
// sets a null pixmap.
void setPicture(platform::FlexGrid &grid, const QString &name)
{
    grid.setCellPictureAlignment(platform::FlexGrid::AlignLeftCenter);
    grid.setCellPicture(name.isEmpty() ? QPixmap() : platform::images::picturePixmap(name));
}

void refuse(const MemberGrid &g, const QString &text)
{
    if (g.hooks.refuse)
        g.hooks.refuse(text);
    else
        (void)platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

// An unset hook is skipped, because calling an empty std::function throws.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// The rows the row of that level opens into; nullopt after a refusal.
std::optional<Expansion> expansionOf(MemberGrid &g, int row, int level)
{
    const RowCells cells = readRowCells(g.grid, g.traits, row);
    // The source lives in this frame, so the pointer given to expandRow is valid only until this
    // function returns. Without type tables it is null.
    std::optional<LocalTagSource> source;
    if (g.types)
        source.emplace(*g.types, g.aoiName);
    Expansion e = expandRow(g.traits, level, cells, rootNameOf(g.grid, g.traits, row), source ? &*source : nullptr);
    if (!e.refusal.isEmpty()) {
        refuse(g, e.refusal);
        return std::nullopt;
    }
    return e;
}

// The level comes from the caller, not from the row's state, and kept defaults are not put back as
// openRow does. A grid of the other kind is left alone.
void expandCurrentRow(MemberGrid &g, GridKind kind, int level)
{
    if (g.traits.kind != kind)
        return;
    const int row = g.grid.Row();
    const std::optional<Expansion> e = expansionOf(g, row, level);
    if (!e || e->rows.empty())
        return;
    insertMemberRows(g.grid, g.traits, row, e->rows);
    // With Row on 4 and three members, rows 5 to 7 are new and Row ends on 7.
    g.grid.setRow(row + static_cast<int>(e->rows.size()));
}

// The level-1 row a row belongs to.
int rootRowOf(const platform::FlexGrid &grid, const GridTraits &traits, int row)
{
    for (int r = row; r >= 1; --r)
        if (RowLevel(grid.TextMatrix(r, traits.state)) == 1)
            return r;
    return row;
}

// The key of a member row: its path under the loaded name of its local tag.
QString closedKeyOf(const platform::FlexGrid &grid, const GridTraits &traits, int root, int row)
{
    // A tag loaded as Hist and now shown as Log gives Log[2] the key Hist[2]: the shown root name
    // is cut off by length and the loaded one put in front. This needs the member's name to begin
    // with its root's name. A tag without a loaded name keeps its shown one.
    const QString rootName = grid.TextMatrix(root, traits.name).trimmed();
    const QString loaded = grid.TextMatrix(root, traits.loadedNameColumn());
    const QString path = grid.TextMatrix(row, traits.name).trimmed();
    return (loaded.isEmpty() ? rootName : loaded) + path.mid(rootName.size());
}

void keepClosedDefaults(MemberGrid &g, int row)
{
    if (!g.closedDefaults)
        return;
    const int root = rootRowOf(g.grid, g.traits, row);
    const int level = RowLevel(g.grid.TextMatrix(row, g.traits.state));
    // Takes the whole block, nested levels included, and overwrites an older value under the same
    // key.
    for (int r = row + 1; r < g.grid.Rows() && RowLevel(g.grid.TextMatrix(r, g.traits.state)) > level; ++r)
        (*g.closedDefaults)[closedKeyOf(g.grid, g.traits, root, r)] = g.grid.TextMatrix(r, g.traits.defaultValue);
}

void restoreClosedDefaults(MemberGrid &g, int row, std::size_t count)
{
    if (!g.closedDefaults || g.closedDefaults->empty())
        return;
    const int root = rootRowOf(g.grid, g.traits, row);
    // Looks only at the rows just inserted; keys of other members stay in the map for a later
    // opening.
    for (int r = row + 1; r <= row + static_cast<int>(count); ++r) {
        const auto kept = g.closedDefaults->find(closedKeyOf(g.grid, g.traits, root, r));
        if (kept == g.closedDefaults->end())
            continue;
        g.grid.setTextMatrix(r, g.traits.defaultValue, kept->second);
        // The cell holds the value again, so the entry is used up; the next closing stores
        // whatever the cell shows then.
        g.closedDefaults->erase(kept);
    }
}

void openRow(MemberGrid &g, int row, int level)
{
    const std::optional<Expansion> e = expansionOf(g, row, level);
    if (!e)
        return; // refused: the row stays closed, nothing was inserted
    call(g.hooks.hideNameEditor);
    call(g.hooks.hideNewRowMarkers);
    // The picture goes in while Row is still the clicked row. An expansion without rows also marks
    // the row open.
    setPicture(g.grid, openPicture(level));
    g.grid.setTextMatrix(row, g.traits.state, stateCode(level, u'O'));
    insertMemberRows(g.grid, g.traits, row, e->rows);
    restoreClosedDefaults(g, row, e->rows.size());
    g.grid.setRow(row);
}

void closeRow(MemberGrid &g, int row, int level)
{
    call(g.hooks.hideNameEditor);
    setPicture(g.grid, closedPicture(level));
    g.grid.setTextMatrix(row, g.traits.state, stateCode(level, u'C'));
    // Must run before the removal, which deletes the cells it reads. The new state was built from
    // the same level, so both calls still find the same block.
    keepClosedDefaults(g, row);
    (void)removeMemberRows(g.grid, g.traits, row);
    g.grid.setRow(g.grid.Rows() - 1);
    g.grid.setRow(row);
}

} // namespace

RowCells readRowCells(const platform::FlexGrid &grid, const GridTraits &traits, int row)
{
    RowCells c;
    c.name = grid.TextMatrix(row, traits.name);
    // A negative usage column means the grid has none; usage then stays empty.
    if (traits.usage >= 0)
        c.usage = grid.TextMatrix(row, traits.usage);
    c.dataType = grid.TextMatrix(row, traits.dataType);
    c.defaultText = grid.TextMatrix(row, traits.defaultValue);
    c.style = grid.TextMatrix(row, traits.style);
    c.description = grid.TextMatrix(row, traits.description);
    return c;
}

QString rootNameOf(const platform::FlexGrid &grid, const GridTraits &traits, int row)
{
    // Walks up to the nearest level-1 row and stops before row 0. If there is none, the row's own
    // name serves.
    for (int r = row; r >= 1; --r)
        if (RowLevel(grid.TextMatrix(r, traits.state)) == 1)
            return grid.TextMatrix(r, traits.name).trimmed();
    return grid.TextMatrix(row, traits.name).trimmed();
}

void insertMemberRows(platform::FlexGrid &grid, const GridTraits &traits, int row, const std::vector<MemberRow> &rows)
{
    if (rows.empty())
        return;
    // The earlier drawing state is put back at the end, so a caller that had drawing off keeps it
    // off.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    int at = row + 1;
    grid.insertEmptyRows(at, static_cast<int>(rows.size()));
    for (const MemberRow &m : rows) {
        // The cells, back and alignment of each MemberRow must have at least traits.columns
        // entries.
        for (int col = 0; col < traits.columns; ++col) {
            const auto c = static_cast<std::size_t>(col);
            if (!m.cells[c].isEmpty())
                grid.setTextMatrix(at, col, m.cells[c]);
            const bool picture = col == traits.name && !m.picture.isEmpty();
            // A back of 0 and a negative alignment count as unset; a cell with neither and no
            // picture needs no format call.
            if (m.back[c] == 0 && m.alignment[c] < 0 && !picture)
                continue;
            platform::FlexGrid::CellFormat format;
            format.back = m.back[c];
            format.alignment = m.alignment[c];
            if (picture)
                format.picture = platform::images::picturePixmap(m.picture);
            grid.setCellFormatAt(at, col, format);
        }
        ++at;
    }
    grid.setRedraw(redraw);
}

int removeMemberRows(platform::FlexGrid &grid, const GridTraits &traits, int row)
{
    const int level = RowLevel(grid.TextMatrix(row, traits.state));
    int removed = 0;
    // The new row's empty state counts as level 0, so the loop ends there.
    while (row + 1 < grid.Rows() && RowLevel(grid.TextMatrix(row + 1, traits.state)) > level) {
        // The index stays the same because the next row moves up. Levels 1, 2, 3, 2, 1 from the
        // first row down lose the three in the middle.
        grid.RemoveItem(row + 1);
        ++removed;
    }
    return removed;
}

void MemberRowsMouseDown(MemberGrid &g, int button, int /*shift*/, int x, int /*y*/)
{
    const int row = g.grid.MouseRow();
    const int col = g.grid.MouseCol();
    if (row < g.grid.FixedRows() || col == 0)
        return;
    // CellLeft and CellPicture below describe the current cell, so Row and Col must be set before
    // the hit test, and the move to Usage has to wait until after it.
    g.grid.setRow(row);
    g.grid.setCol(col);
    if (col != g.traits.name)
        return;
    // Only a left press is followed by a Click; a flag armed by another
    // button would stay set and open whatever row the next click lands on.
    g.plusMinusClick = button == 1 && pictureHit(x, g.grid.CellLeft(), g.grid.CellPicture().width());
    if (g.traits.kind == GridKind::Parameters)
        g.grid.setCol(g.traits.usage);
}

void MemberRowsClick(MemberGrid &g)
{
    // The picture calls need the name cell current, and a press in the Parameters grid may have
    // left Col on Usage.
    g.grid.setCol(g.traits.name);
    if (g.plusMinusClick) {
        const int row = g.grid.Row();
        const QString state = g.grid.TextMatrix(row, g.traits.state);
        const int level = RowLevel(state);
        // The length test guards state[1] and rules out the new row's empty state. A state such as
        // 1N passes but matches neither letter, so nothing happens.
        const bool handled = state.size() == 2 && level >= 1 && level <= openableDepth(g.traits);
        if (handled && state[1] == u'C')
            openRow(g, row, level);
        else if (handled && state[1] == u'O')
            closeRow(g, row, level);
    }
    g.plusMinusClick = false;
}

void closeForNewType(MemberGrid &g, int row, const QString &newType)
{
    if (row < g.grid.FixedRows() || row >= g.grid.Rows() - 1 || g.grid.TextMatrix(row, g.traits.state).isEmpty())
        return; // the new row has no members to drop
    // Forcing the open state sends the click below into closeRow even if the row was closed; it
    // then finds no members and just sets the closed state and picture.
    g.grid.setTextMatrix(row, g.traits.state, QStringLiteral("1O"));
    g.grid.setRow(row);
    g.grid.setCol(g.traits.name);
    g.plusMinusClick = true;
    MemberRowsClick(g);
    // The members of the old type are gone with it.
    if (g.closedDefaults) {
        // Has to follow the click, since closeRow has just stored the old members. With the prefix
        // Hist, Hist[2] and Hist.Pre go, while Hist and Hist2 stay.
        const QString prefix = closedKeyOf(g.grid, g.traits, row, row);
        std::erase_if(*g.closedDefaults, [&prefix](const auto &kept) {
            return kept.first.size() > prefix.size() && kept.first.startsWith(prefix)
                   && (kept.first[prefix.size()] == u'[' || kept.first[prefix.size()] == u'.');
        });
    }
    const QString type = newType.trimmed();
    if (type == u"BOOL" || type == u"REAL") {
        // These types have no members to show, and with the letter N later clicks neither open nor
        // close the row.
        g.grid.setTextMatrix(row, g.traits.state, QStringLiteral("1N"));
        g.grid.setRow(row);
        g.grid.setCol(g.traits.name);
        setPicture(g.grid, QString());
    }
}

void ExpandParRowLevel1(MemberGrid &g) { expandCurrentRow(g, GridKind::Parameters, 1); }
void ExpandParRowLevel2(MemberGrid &g) { expandCurrentRow(g, GridKind::Parameters, 2); }
void ExpandParRowLevel3(MemberGrid &g) { expandCurrentRow(g, GridKind::Parameters, 3); }
void ExpandLTRowLevel1(MemberGrid &g) { expandCurrentRow(g, GridKind::LocalTags, 1); }
void ExpandLTRowLevel2(MemberGrid &g) { expandCurrentRow(g, GridKind::LocalTags, 2); }
void ExpandLTRowLevel3(MemberGrid &g) { expandCurrentRow(g, GridKind::LocalTags, 3); }
void ExpandLTRowLevel4(MemberGrid &g) { expandCurrentRow(g, GridKind::LocalTags, 4); }

void ResetParEditing(const EditingResets &r)
{
    call(r.hideTextEditors);
    call(r.hideListEditors);
    // The flags are references, so writing through the const struct changes the caller's
    // variables.
    r.newRowByTyping = false;
    r.newRowStarted = false;
}

void ResetLTEditing(const EditingResets &r) { ResetParEditing(r); }

} // namespace varnholt::aoi
