#include "simulator/tags/views/etfill.h"

#include "simulator/tags/db/tagpath.h"

#include "simulator/tags/views/tagtree.h"

#include <cmath>

namespace varnholt {

namespace {

// Field indices of the Edit Tags grid query row.
enum Field { fName, fClicked, fHasTags, fSortKey, fAliasFor, fBaseTag, fDataType, fStyle, fDescription, fUsage,
             fClass, fTagNo, fScope, fCount };

class CursorRecord : public GridRecord {
public:
    explicit CursorRecord(const platform::db::RowCursor &cursor) : m_cursor(cursor) {}
    bool isNull(int field) const override { return m_cursor.isNull(field); }
    QString text(int field) const override { return m_cursor.isNull(field) ? QString() : m_cursor.text(field); }

private:
    const platform::db::RowCursor &m_cursor;
};

} // namespace

bool styleEditable(const QString &dataType)
{
    QString base = dataType;
    if (base.contains(u'[') && base.contains(u']'))
        base = base.left(base.indexOf(u'['));
    return base == u"REAL" || base == u"BOOL" || base == u"SINT" || base == u"INT" || base == u"DINT";
}

EtRow newTagRow()
{
    EtRow r;
    r.cells[etcol::Marker].picture = kNewTagPicture;
    r.cells[etcol::Marker].pictureAlignment = kAlignLeftCenter;
    for (int c : {etcol::Name, etcol::AliasFor, etcol::DataType, etcol::Style, etcol::Description})
        r.cells[std::size_t(c)].back = kCellWhite;
    r.cells[etcol::BaseTag].back = kCellGrey;
    return r;
}

EtFillBuilder::EtFillBuilder(const QString &clickedOnTag, bool keepRowAfterFill)
    : m_wanted(canonicalTagPath(clickedOnTag.trimmed())), m_keep(keepRowAfterFill)
{
    for (const GridField &f : editGridFields())
        m_fill.headers << f.name;
}

void EtFillBuilder::add(const GridRecord &rec)
{
    const int gridRow = int(m_fill.rows.size()) + 1;
    auto &c = m_fill.rows.emplace_back().cells;
    const QString path = rec.text(fName);
    // The row asked for is found in either spelling of its subscripts.
    if (!m_wanted.isEmpty() && canonicalTagPath(path.trimmed()) == m_wanted)
        m_fill.clickedOnRow = gridRow;

    FvCell &name = c[etcol::Name];
    name.alignment = kAlignLeftCenter;
    const TreeMark mark = treeMarkOf(rec.text(fClicked), rec.isNull(fClicked), rec.text(fHasTags));
    const bool baseRow = mark.indent == 4;
    if (mark.indent >= 0) {
        // Base rows carry the pictures with a margin; member rows the level strips.
        name.picture = baseRow && !mark.picture.isEmpty() ? mark.picture + u'W' : mark.picture;
        name.text = rec.isNull(fName) ? QString() : QString(mark.indent, u' ') + path;
        name.back = baseRow ? kCellWhite : kCellGrey;
    }
    if (!rec.isNull(fName))
        c[etcol::Path].text = path.trimmed();
    for (int f = 1; f < fCount; ++f)
        c[std::size_t(f + 1)].text = rec.text(f);

    const int shade = baseRow ? kCellWhite : kCellGrey;
    c[etcol::AliasFor].back = shade;
    if (!baseRow)
        c[etcol::DataType].back = kCellGrey;
    else if (!rec.isNull(fAliasFor) && rec.text(fAliasFor).isEmpty())
        c[etcol::DataType].back = kCellWhite;
    c[etcol::Style].back = baseRow && styleEditable(rec.text(fDataType)) ? kCellWhite : kCellGrey;
    c[etcol::Description].back = kCellWhite;

    if (!rec.isNull(fTagNo)) {
        bool ok = false;
        const double tagNo = rec.text(fTagNo).toDouble(&ok);
        if (ok && tagNo > m_highestTagNo) {
            m_highestTagNo = tagNo;
            m_fill.newestRow = gridRow;
        }
    }
}

EtFill EtFillBuilder::finish()
{
    EtFill fill = std::move(m_fill);
    fill.rows.push_back(newTagRow());
    fill.selectedRow = 1;
    if (m_keep && fill.newestRow > 0) {
        fill.selectedRow = fill.newestRow;
        fill.keptNewest = true;
    }
    if (fill.clickedOnRow > 0)
        fill.selectedRow = fill.clickedOnRow;
    return fill;
}

EtFill FillETRows(const platform::db::Rows &rows, const QString &clickedOnTag, bool keepRowAfterFill)
{
    EtFillBuilder builder(clickedOnTag, keepRowAfterFill);
    for (const platform::db::Row &row : rows.rows)
        builder.add(ListedRecord(row));
    return builder.finish();
}

EtFill QueryETRows(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                   const QString &clickedOnTag, bool keepRowAfterFill, platform::db::Status &status)
{
    EtFillBuilder builder(clickedOnTag, keepRowAfterFill);
    status = QueryTagGrid(db, scope, filter, editGridFields(),
                          [&](const platform::db::RowCursor &cursor) { builder.add(CursorRecord(cursor)); });
    // The rows read before a failure stay listed; the caller tells the failure.
    return builder.finish();
}

bool isNameCharacter(QChar ch)
{
    const char16_t u = ch.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

int VisibleRowSpan(int firstVisible, int lastVisible, int heightTwips)
{
    const int limit = int(std::nearbyint(double(heightTwips - 4))) / 16 - 2;
    const int span = lastVisible - firstVisible;
    return span < limit ? span : span - 1;
}

GridMove tabMove(int row, int col, bool shift, int rowCount, int visibleSpan)
{
    GridMove m{row, col, 0, -1};
    const int lastRow = rowCount - 1;
    if (!shift) {
        if (col == etcol::Name) {
            m.col = m.leftCol = etcol::AliasFor;
        } else if (col <= etcol::Usage) {
            m.col = m.leftCol = col + 1;
        } else {
            m.col = etcol::Name;
            m.leftCol = 0;
            if (row >= lastRow) {
                m.row = 1;
                m.topRow = 1;
            } else {
                m.row = row + 1;
            }
        }
        return m;
    }
    if (col >= etcol::BaseTag) {
        m.col = m.leftCol = col - 1;
    } else if (col == etcol::AliasFor) {
        m.col = etcol::Name;
        m.leftCol = 0;
    } else {
        m.col = m.leftCol = etcol::Class;
        if (row <= 1) {
            m.row = lastRow;
            if (visibleSpan + 1 < rowCount)
                m.topRow = rowCount - 1;
        } else {
            m.row = row - 1;
        }
    }
    return m;
}

GridMove enterMove(int row, int col, int topRow, int rowCount, int visibleSpan, bool lastRowVisible)
{
    GridMove m{row, col, 0, -1};
    if (row < rowCount - 1)
        m.row = row + 1;
    if (topRow + visibleSpan >= rowCount - 1 && lastRowVisible)
        m.topRow = topRow + 1;
    return m;
}

} // namespace varnholt
