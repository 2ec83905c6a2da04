#pragma once
// The Edit Tags grid as row records, built from the rows of its grid query:
// the tree pictures and indents, the colours that say which cells the
// student may edit (white) and which are read-only (grey), the empty row at
// the bottom in which a new tag is typed, and the row the selection goes to
// after a fill. Also the grid's key arithmetic (Tab walk, Enter, paging, the
// characters a name may be typed with). Nothing here touches a window.

#include "platform/db/database.h"
#include "simulator/tags/views/fillmodel.h"

#include <QString>

#include <array>
#include <vector>

namespace varnholt {

// Grid columns of the Edit Tags view (column n + 1 shows query field n).
namespace etcol {
inline constexpr int Marker = 0, Name = 1, Clicked = 2, HasTags = 3, SortKey = 4, AliasFor = 5, BaseTag = 6,
                     DataType = 7, Style = 8, Description = 9, Usage = 10, Class = 11, TagNo = 12, Scope = 13,
                     Path = 14, Count = 15;
}

// The picture marking the row in which a new tag is typed.
inline const QString kNewTagPicture = QStringLiteral("TAG003");

struct EtRow {
    std::array<FvCell, etcol::Count> cells;
    // The stored path; the new-tag row has none (see fvcol::Path).
    QString path() const { return cells[etcol::Path].text; }
};

struct EtFill {
    QStringList headers;     // field names, for columns 1..13
    std::vector<EtRow> rows; // grid rows 1..n, the new-tag row last
    int clickedOnRow = 0;    // grid row holding ClickedOnTag, 0 when not met
    int newestRow = 0;       // grid row of the highest TagNo, 0 when none
    int selectedRow = 1;     // where the selection goes
    // A tag was just created and newestRow found: the view scrolls that row
    // to the top only when it was scrolled already. A row another window
    // asked for (clickedOnRow) then wins the selection and is scrolled to
    // the top when it is out of sight.
    bool keptNewest = false;
};

// The empty row a new tag is typed in: the marker picture, white Name, Alias
// For, Data Type, Style and Description cells, a grey Base Tag cell.
EtRow newTagRow();

// Turns query rows (the fields of editGridFields()) into grid rows and
// appends the new-tag row. keepRowAfterFill: a tag was just created, select
// the newest. clickedOnTag: a row another window asked for (empty: none).
class EtFillBuilder {
public:
    EtFillBuilder(const QString &clickedOnTag, bool keepRowAfterFill);
    void add(const GridRecord &record);
    EtFill finish();

private:
    QString m_wanted;
    bool m_keep;
    double m_highestTagNo = 0;
    EtFill m_fill;
};

EtFill FillETRows(const platform::db::Rows &rows, const QString &clickedOnTag, bool keepRowAfterFill);

// Runs the Edit Tags grid query of scope under filter and fills the rows;
// status tells a failed query (the rows read before it and the new-tag row
// are given).
EtFill QueryETRows(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                   const QString &clickedOnTag, bool keepRowAfterFill, platform::db::Status &status);

// Whether the Style cell of a base tag of this type may be edited: the
// type, cut before "[" when it holds "[" and "]", is BOOL, REAL, SINT, INT
// or DINT.
bool styleEditable(const QString &dataType);

// The characters a tag name is made of. Anything else typed into the name
// editor stays as typed, and the name is refused with it when it is entered.
bool isNameCharacter(QChar ch);

// The span of rows visible at present: first and last the lowest and highest
// visible rows (first = rowCount and last = 0 when none is), heightTwips the
// grid's height.
int VisibleRowSpan(int firstVisible, int lastVisible, int heightTwips);

// Where Tab or Shift+Tab leads from (row, col) on a grid of rowCount rows
// (the header included). topRow -1: leave the scroll position.
struct GridMove {
    int row = 0;
    int col = 0;
    int leftCol = 0;
    int topRow = -1;
};
GridMove tabMove(int row, int col, bool shift, int rowCount, int visibleSpan);

// Enter in the grid: one row down unless on the last; the view scrolls by one
// when the bottom is reached and the last row shows.
GridMove enterMove(int row, int col, int topRow, int rowCount, int visibleSpan, bool lastRowVisible);

} // namespace varnholt

namespace varnholt {

// Whether the description editor opens below the cell of row (else above it,
// for the last five rows of a grid taller than that).
inline bool descriptionBelow(int row, int rowCount)
{
    return !(row >= rowCount - 5 && row > 4);
}

} // namespace varnholt
