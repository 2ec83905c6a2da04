/*
 * Presents the rows of a PickerTree as a flat, read-only table. The model keeps no rows of its
 * own: it looks each one up in the tree when the view asks, so a changed tree has to be announced
 * through reset(). The text and the expander picture of a Name cell both come from nameCell; the
 * delegate paints them, and the press test measures the same picture, so a hit agrees with what is
 * drawn.
 */
#include "simulator/ladder/windows/tagpickerwindow/pickergrid.h"

#include "platform/images/images.h"
#include "simulator/state/simulator.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

namespace varnholt {

using namespace tagpicker;

namespace {

// There are 1440 twips to the inch and 96 pixels at this scale, so 15 twips make a pixel. The
// division truncates: 1000 twips give 66, and 14 give 0, which hides the column in
// setUpPickerGrid.
int twipsToPixels(int twips) { return twips * 96 / 1440; }

const QStringList &headings()
{
    // The order must follow the pickcol numbering, and the list needs at least pickcol::Count
    // entries, because headerData indexes it by section.
    static const QStringList h{QString(),
                               QStringLiteral("Name"),
                               QStringLiteral("Clicked0"),
                               QStringLiteral("hasTags0"),
                               QStringLiteral("Name0"),
                               QStringLiteral("Style"),
                               QStringLiteral("Data Type"),
                               QStringLiteral("Description"),
                               QStringLiteral("ProgName0")};
    return h;
}

// The Name cell: the expander picture at the cell's left edge, the indented
// text drawn over the same edge (its blanks step past the picture).
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class paints the background, selection and text first; drawn earlier, the
        // picture would be covered by them.
        QStyledItemDelegate::paint(p, option, index);
        const QPixmap pic = platform::images::picturePixmap(index.data(kPickerPictureRole).toString());
        if (!pic.isNull())
            p->drawPixmap(option.rect.left(), option.rect.top() + (option.rect.height() - pic.height()) / 2, pic);
    }
};

} // namespace

PickerGridModel::PickerGridModel(const PickerTree &tree, QObject *parent) : QAbstractTableModel(parent), m_tree(tree) {}

int PickerGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent counts zero.
    return parent.isValid() ? 0 : int(m_tree.rows().size());
}

int PickerGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : pickcol::Count; }

QVariant PickerGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < pickcol::Count)
        return headings()[section];
    return {};
}

QVariant PickerGridModel::data(const QModelIndex &index, int role) const
{
    // The tree counts its rows from 1 and the view from 0: view row 0 asks for tree row 1.
    const PickerRow *row = m_tree.rowAt(index.row() + 1);
    if (!row)
        return {};
    if (role == Qt::DecorationRole && index.column() == pickcol::Mark && row->scope == kControllerScope)
        return platform::images::picturePixmap(QStringLiteral("COMP001"));
    // Answered ahead of the display check below, since both the delegate and pressHitsExpander ask
    // for the picture through this role.
    if (role == kPickerPictureRole && index.column() == pickcol::Name)
        return nameCell(*row).picture;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case pickcol::Name: return nameCell(*row).text();
    case pickcol::Clicked: return row->clicked;
    case pickcol::HasTags: return row->hasTags;
    case pickcol::SortKey: return row->sortKey;
    case pickcol::Style: return row->style;
    case pickcol::DataType: return row->dataType;
    case pickcol::Description: return row->description;
    case pickcol::Scope: return row->scope;
    default: return {};
    }
}

void PickerGridModel::reset()
{
    // The rows have already changed in the tree, so nothing happens between the two calls. The
    // view loses its selection and current cell, which a caller must set again if it needs them.
    beginResetModel();
    endResetModel();
}

int setUpPickerGrid(QTableView &view, PickerGridModel &model, const PickerGridTraits &traits)
{
    view.setModel(&model);
    // A view does not own its delegate; the parent given here deletes it with the view.
    view.setItemDelegateForColumn(pickcol::Name, new NameDelegate(&view));
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(16);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.horizontalHeader()->setHighlightSections(false);
    int total = 0;
    for (int c = 0; c < pickcol::Count; ++c) {
        const int twips = traits.widthsTwips[std::size_t(c)];
        // The default marker takes the header's own section size instead of being converted. A
        // width of 1500 twips becomes 100 pixels; a zero width hides the column and adds nothing
        // to the total.
        const int px = twips == kTwipsGridDefault ? view.horizontalHeader()->defaultSectionSize() : twipsToPixels(twips);
        view.setColumnHidden(c, px == 0);
        view.setColumnWidth(c, px);
        total += px;
    }
    return total;
}

bool pressHitsExpander(const QTableView &view, const QPoint &pos)
{
    const QModelIndex index = view.indexAt(pos);
    if (!index.isValid() || index.column() != pickcol::Name)
        return false;
    const QPixmap pic = platform::images::picturePixmap(index.data(kPickerPictureRole).toString());
    // Both positions are in viewport coordinates, so the difference is the offset within the cell,
    // also when the grid is scrolled sideways.
    return !pic.isNull() && hitsPicture(pos.x() - view.visualRect(index).left(), pic.width());
}

void showToggleNote(QTableView &view, const tagpicker::PickerTree &tree)
{
    if (tree.note().isEmpty())
        return;
    const QRect cell = view.visualRect(view.currentIndex());
    QToolTip::showText(view.viewport()->mapToGlobal(cell.bottomLeft()), tree.note(), &view);
}

} // namespace varnholt
