/*
 * Builds and changes the flat row list behind an expandable value tree. A factory makes the
 * level-1 row, and toggle then inserts the rows childRows returns directly below a row, or erases
 * the deeper rows that follow it. No parent links are kept: a row's subtree is the run of higher
 * levels after it, so insertions and removals must keep that order. A mouse press only records
 * whether it hit a picture, and the click that follows uses up that record. The tree keeps a
 * pointer to the type tables, so they must outlive it.
 */
#include "simulator/files/import/propstree.h"

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/tags/definition/membertables.h"

namespace varnholt::importprops {

namespace {

const QString kStructured = QStringLiteral("{...}");

// Only the type text is tested, so a structure name and even an empty type count as opening. Such
// a row carries a picture, and opening it may simply add no rows.
bool opensAsScalar(const QString &type) { return type != u"REAL" && type != u"BOOL"; }

// A dimension text read as a count: digits only (blanks around allowed),
// within 32 bits.
std::optional<std::size_t> dimensionOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Checking digits first keeps out signs, which toUInt would partly accept: "+5" is refused
    // here, while " 12 " was trimmed and passes.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const uint n = t.toUInt(&ok);
    return ok ? std::optional<std::size_t>(n) : std::nullopt;
}

} // namespace

// Level 4 has no picture name because childRows builds nothing below kDeepestLevel.
QString closedPictureOf(int level)
{
    switch (level) {
    case 1: return QStringLiteral("PLUS");
    case 2: return QStringLiteral("PLUS8");
    case 3: return QStringLiteral("PLUS12");
    default: return {};
    }
}

QString openPictureOf(int level)
{
    switch (level) {
    case 1: return QStringLiteral("MINUS");
    case 2: return QStringLiteral("MINUS8");
    case 3: return QStringLiteral("MINUS12");
    default: return {};
    }
}

QString TreeRow::nameCell() const { return aoi::indentation(level) + path; }

QString TreeRow::code() const
{
    // The preset "O" stands for rows of levels 2 to 4 that do not open; a level-1 BOOL ends as
    // "N", and a closed DINT at any level as "C".
    QChar state = u'O';
    if (opens)
        state = open ? u'O' : u'C';
    else if (level == 1)
        state = u'N';
    return aoi::stateCode(level, state);
}

QString TreeRow::picture() const
{
    if (!opens)
        return {};
    return open ? openPictureOf(level) : closedPictureOf(level);
}

PropsTree::PropsTree(const TypeTables &types, TagSide import, TagSide existing, bool twoSided)
    : m_types(&types), m_sides{std::move(import), std::move(existing)}, m_twoSided(twoSided)
{
}

PropsTree PropsTree::importDefaults(const TypeTables &types, TagSide import, const QString &name)
{
    PropsTree tree(types, std::move(import), TagSide{}, false);
    TreeRow row;
    row.path = name;
    // The search uses the tree's own side, since import has already been moved from.
    if (const std::optional<TagItem> tag = findTag(tree.m_sides[0], name)) {
        row.values[0] = tagDefaultText(*tag);
        row.dataType = tagTypeText(*tag);
        row.style = tag->radix;
    }
    // This stays outside the tag test, so a name that was not found still gets its flag, from an
    // empty type.
    row.opens = opensAsScalar(row.dataType);
    tree.m_rows.push_back(std::move(row));
    return tree;
}

PropsTree PropsTree::compare(const TypeTables &types, TagSide import, TagSide existing, const QString &name)
{
    PropsTree tree(types, std::move(import), std::move(existing), true);
    TreeRow row;
    row.path = name;
    // The order of sides matters: side 1 runs last and overwrites the type and style side 0 set,
    // while each value keeps its own column. With a DINT imported and an INT in the project, the
    // row is typed INT.
    for (int side = 0; side < 2; ++side)
        if (const std::optional<TagItem> tag = findTag(tree.m_sides[std::size_t(side)], name)) {
            row.values[std::size_t(side)] = tagDefaultText(*tag);
            // The project's tag decides the row's type and style when it has one.
            row.dataType = tagTypeText(*tag);
            row.style = tag->radix;
        }
    row.opens = opensAsScalar(row.dataType);
    tree.m_rows.push_back(std::move(row));
    return tree;
}

QString PropsTree::valueOn(int side, const QString &path) const
{
    return GetValue(*m_types, m_sides[std::size_t(side)], path);
}

// Works on a const tree and returns the new rows by value, so toggle can still drop the opening
// when refusal is filled. An empty result without a refusal is a normal opening with nothing to
// show.
std::vector<TreeRow> PropsTree::childRows(const TreeRow &parent, QString &refusal) const
{
    std::vector<TreeRow> out;
    if (parent.level >= kDeepestLevel)
        return out;
    aoi::RowCells cells;
    cells.name = parent.path;
    cells.dataType = parent.dataType;
    cells.style = parent.style;
    const aoi::Dispatch d = aoi::dispatchRow(aoi::GridKind::Parameters, parent.level, cells);
    const int sides = valueColumns();
    const auto child = [&parent](const QString &suffix) {
        TreeRow row;
        row.level = parent.level + 1;
        row.path = parent.path + suffix;
        return row;
    };
    switch (d.kind) {
    case aoi::ExpanderKind::Array: {
        std::vector<QString> texts{d.d1};
        if (!d.d2.isEmpty())
            texts.push_back(d.d2);
        // A third size without a second is no usable shape, so the row opens to nothing instead of
        // being refused.
        if (!d.d3.isEmpty()) {
            if (d.d2.isEmpty())
                return out;
            texts.push_back(d.d3);
        }
        // Unused dimensions keep size 1; texts.size() tells elementSubscripts how many of the
        // three count.
        std::size_t size[3] = {1, 1, 1};
        std::size_t count = 1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::optional<std::size_t> n = dimensionOf(texts[i]);
            if (!n) {
                refusal = QStringLiteral("%1 cannot be opened: its size \"%2\" is not a whole number.")
                              .arg(parent.path, texts[i].trimmed());
                return out;
            }
            // Sizes 2 and 3 take count from 1 to 2 and then to 6, the number of rows to build.
            size[i] = *n;
            // Stops counting once past the cap, so three large sizes cannot overflow.
            count = count > aoi::kMaxArrayElements ? count : count * *n;
        }
        // Every element of the largest array a tag may be given is listed.
        if (count > aoi::kMaxArrayElements) {
            refusal = QStringLiteral("%1 cannot be opened: its elements are more than the %2 rows one opening "
                                     "shows.")
                          .arg(parent.path)
                          .arg(aoi::kMaxArrayElements);
            return out;
        }
        // Decided once for the array: elements of a base type show their own value on each side,
        // others the structure mark.
        const bool atomic = aoi::isBaseType(d.elementType);
        out.reserve(count);
        for (const QString &subs : aoi::elementSubscripts(size, texts.size())) {
            TreeRow row = child(u'[' + subs + u']');
            row.opens = opensAsScalar(d.elementType);
            row.dataType = d.elementType;
            row.style = parent.style;
            for (int s = 0; s < sides; ++s)
                row.values[std::size_t(s)] = atomic ? valueOn(s, row.path) : kStructured;
            out.push_back(std::move(row));
        }
        return out;
    }
    case aoi::ExpanderKind::Bits:
        for (int n = 0; n < d.bits; ++n) {
            TreeRow row = child(u'.' + QString::number(n));
            row.dataType = QStringLiteral("BOOL");
            row.style = QStringLiteral("Decimal");
            for (int s = 0; s < sides; ++s)
                row.values[std::size_t(s)] = BitOfDint(parent.values[std::size_t(s)], n);
            out.push_back(std::move(row));
        }
        return out;
    case aoi::ExpanderKind::Members:
        if (!d.members)
            return out;
        // DINT members first, as the member rows of the definition grids.
        for (bool dint : {true, false})
            for (const MemberSpec &m : d.members->members) {
                if (m.hasBits != dint)
                    continue;
                TreeRow row = child(u'.' + m.name.toString());
                if (dint) {
                    row.opens = true;
                    row.dataType = QStringLiteral("DINT");
                    row.style = GetStyle(*m_types, m_sides[0], row.path);
                }
                for (int s = 0; s < sides; ++s)
                    row.values[std::size_t(s)] = valueOn(s, row.path);
                out.push_back(std::move(row));
            }
        return out;
    case aoi::ExpanderKind::Structure:
    case aoi::ExpanderKind::None: break;
    }
    return out;
}

// For levels 1, 2, 3, 3, 2 the row at index 1 has a subtree of 2: counting stops at the next row
// of the same or a lower level.
std::size_t PropsTree::subtreeSize(std::size_t index) const
{
    if (index >= m_rows.size())
        return 0;
    const int level = m_rows[index].level;
    std::size_t n = 0;
    for (std::size_t i = index + 1; i < m_rows.size() && m_rows[i].level > level; ++i)
        ++n;
    return n;
}

ToggleOutcome PropsTree::toggle(std::size_t index)
{
    ToggleOutcome out;
    if (index >= m_rows.size() || !m_rows[index].opens)
        return out;
    if (m_rows[index].open) {
        // The size must be taken before the erase, and covers nested open rows too. The row itself
        // lies before the erased range, so index still names it afterwards.
        out.removed = subtreeSize(index);
        const auto first = m_rows.begin() + std::ptrdiff_t(index + 1);
        m_rows.erase(first, first + std::ptrdiff_t(out.removed));
        m_rows[index].open = false;
        out.toggled = true;
        return out;
    }
    std::vector<TreeRow> children = childRows(m_rows[index], out.refusal);
    // Leaving before the open flag is set keeps a refused row closed, with its picture unchanged.
    if (!out.refusal.isEmpty())
        return out;
    m_rows[index].open = true;
    out.inserted = children.size();
    // The children are a separate vector, so a reallocation of m_rows during the insert cannot
    // disturb them.
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(index + 1), std::make_move_iterator(children.begin()),
                  std::make_move_iterator(children.end()));
    out.toggled = true;
    out.opened = true;
    return out;
}

void PropsTree::MouseDown(int button, int col, int gridRow, int x, int cellLeft, int pictureWidth)
{
    if (button != 1 || col != 0)
        return;
    // The lower bound is tested before the cast, as row 0 minus 1 would otherwise index far
    // outside the rows.
    const bool hasPicture = gridRow >= 1 && std::size_t(gridRow) <= m_rows.size()
                            && m_rows[std::size_t(gridRow - 1)].opens && pictureWidth > 0;
    m_pictureHit = hasPicture && aoi::pictureHit(x, cellLeft, pictureWidth);
}

ToggleOutcome PropsTree::Click(int gridRow)
{
    ToggleOutcome out;
    if (m_pictureHit && gridRow >= 1)
        out = toggle(std::size_t(gridRow - 1));
    // Disarmed whatever happened above, so a second click without a new press on a picture toggles
    // nothing.
    m_pictureHit = false;
    return out;
}

} // namespace varnholt::importprops
