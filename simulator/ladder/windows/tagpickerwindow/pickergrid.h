#pragma once
// The tag grid the pickers draw: the rows of a PickerTree in a table view,
// the Name cell's expander picture at its left edge under the indented path.

#include "simulator/ladder/tagpicker/pickertree.h"

#include <QAbstractTableModel>

class QTableView;

namespace varnholt {

// The picture name of a Name cell (empty for none).
inline constexpr int kPickerPictureRole = Qt::UserRole + 1;

class PickerGridModel : public QAbstractTableModel {
public:
    PickerGridModel(const tagpicker::PickerTree &tree, QObject *parent);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The tree's rows changed: the view reads them again.
    void reset();

private:
    const tagpicker::PickerTree &m_tree;
};

// Sets the view up over model with the grid's column widths; the width in
// pixels of the shown columns.
int setUpPickerGrid(QTableView &view, PickerGridModel &model, const tagpicker::PickerGridTraits &traits);

// Whether a press at pos in the view's viewport hits the expander picture of
// a Name cell.
bool pressHitsExpander(const QTableView &view, const QPoint &pos);
// Says under the current row why the last toggle opened nothing, when it
// did not (a tip: a box would take the focus from a picker that closes on it).
void showToggleNote(QTableView &view, const tagpicker::PickerTree &tree);

} // namespace varnholt
