#pragma once
// Showdlg, the Define Tag Filter dialog: the Filter On list and the data-type
// pane over a TagFilterModel. OK puts the filter in force
// (Simulator::ShowFilter), shows its summary beside the main window's Show
// button and rebuilds the tag grid on view; Cancel, Escape and the close box
// change nothing. The handlers are public so tests call them directly.

#include "simulator/tags/filter/tagfiltermodel.h"

#include <QDialog>
#include <QPixmap>
#include <QTreeWidget>

#include <vector>

class QComboBox;
class QPushButton;

namespace varnholt {

class Simulator;

// What OK asks of the main window, which implements it when the tag view
// tabs and the Show button arrive.
class TagFilterHost {
public:
    virtual ~TagFilterHost() = default;
    // The one-line summary in the box beside "Sh&ow".
    virtual void showFilterSummary(const QString &text) = 0;
    // Rebuilds the Monitor Tags grid when it is on view, else the Edit Tags
    // grid when that is; a view not on view uses the filter at its next rebuild.
    virtual void refreshVisibleTagGrid() = 0;
};

// The data-type pane over a TagFilterModel: a checkable tree of the
// model's nodes whose category rows carry the drawn pictures. A box ticked,
// a press on a picture and a category opened or closed go to the model; the
// boxes and pictures then show its marks again. No node is ever left
// highlighted. The Add-On Instruction tag browser shows the same pane.
class DataTypeTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTypeTree(QWidget *parent = nullptr);
    // Shows the model's nodes (all closed) and works on it from now on.
    void bind(TagFilterModel &model);
    QTreeWidgetItem *itemOfNode(int node) const { return m_items[std::size_t(node)]; }
    // The picture's place on a category row, in viewport coordinates.
    QRect pictureRect(QTreeWidgetItem *item) const;
    // The picture of category clicked: the model selects or clears it.
    void pictureClick(FilterCategory category);
    // The boxes and pictures shown again from the model's marks.
    void showMarks();

signals:
    // A tick or a picture click changed the marks; allPicture when it was a
    // category's all-picture, which clears the category.
    void marksChanged(bool allPicture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void checkClick(QTreeWidgetItem *item);
    void expanded(QTreeWidgetItem *item, bool open);

    TagFilterModel *m_model = nullptr;
    std::vector<QTreeWidgetItem *> m_items; // by node index
    bool m_fakeClick = false;               // the pane itself is setting boxes
};

// The three pictures of a category row: an empty square, the square with a
// cross in its corner, and the cross with a tick.
QPixmap categoryPicture(CategoryPicture picture);

class Showdlg : public QDialog {
    Q_OBJECT
public:
    Showdlg(Simulator &sim, TagFilterHost &host, QWidget *owner = nullptr);

    TagFilterModel &model() { return m_model; }
    QTreeWidgetItem *itemOfNode(int node) const { return TreeView1->itemOfNode(node); }

    void cmbFilter_Click(int index);
    void cmdClear_Click();
    void OKButton_Click();
    void cmdHelp_Click();

    QComboBox *cmbFilter = nullptr;
    DataTypeTree *TreeView1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Simulator &m_sim;
    TagFilterHost &m_host;
    TagFilterModel m_model;
};

// Opens the dialog modally over owner; true when OK applied a filter.
bool ShowTagFilter(Simulator &sim, TagFilterHost &host, QWidget *owner = nullptr);

} // namespace varnholt
