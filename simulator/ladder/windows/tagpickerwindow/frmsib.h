#pragma once
// The Search Item Browser: a modal dialog from which a find or replace
// dialog takes the text to search for or to put in, a tag path from the tag
// grid or a mnemonic from the language element tree. OK hands the last pick
// (a completion, a clicked row or node) to the one box its caller named.

#include "simulator/ladder/search/elementtree.h"
#include "simulator/ladder/tagpicker/pickertree.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace platform {
class TreeView;
}

namespace varnholt {

class ElementTreeView;
class PickerGridModel;

struct SearchItemOpen {
    QString projectName;
    QStringList programs;              // in table order
    const TypeTables *tables = nullptr; // the project's Add-On Instructions
    QPointer<QObject> receiverGuard;   // OK writes nothing when this is gone
    std::function<void(const QString &item)> receiver;
    // The pick OK hands over; it outlives the browser, so OK right after an
    // opening hands over the previous opening's pick. Null: one of its own.
    QString *itemPicked = nullptr;
};

class frmSIB : public QDialog {
    Q_OBJECT
public:
    frmSIB(platform::db::Database &db, SearchItemOpen open, QWidget *owner);
    ~frmSIB() override;

    QLineEdit *Text1 = nullptr;
    QComboBox *cmbItem = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *lblMnemonic = nullptr;
    QLabel *lblLabel = nullptr;
    QTableView *MSFlexGrid1 = nullptr;
    platform::TreeView *TreeView1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

    tagpicker::PickerTree &tree() { return m_tree; }
    const ElementNodes &nodes() const { return m_nodes; }

    void cmbItem_Click(int index);
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillGrid();
    void showRows();
    void scopeChosen(int index);
    void fillTree(bool byGroups);
    void pickText(const QString &text);
    void dropPick();
    bool gridPressed(const QPoint &pos);
    void gridClicked(const QModelIndex &index);
    bool gridKey(int key);
    bool itemBoxKey(QKeyEvent *key);
    void treePressed(int button, QPoint at);
    void treeDoubleClicked();
    void treeReleased();

    platform::db::Database &m_db;
    SearchItemOpen m_open;
    tagpicker::PickerTree m_tree;
    PickerGridModel *m_model = nullptr;
    std::unique_ptr<ElementTreeView> m_treeView;
    ElementNodes m_nodes;
    QStringList m_scopes;
    QString m_ownPick;
    QString &m_picked;
    bool m_dblClicked = false; // a double click picked; the next release completes
    bool m_picClicked = false; // the last press in the grid hit an expander
};

// Shows the browser modally through the dialog provider.
void showSearchItemBrowser(platform::db::Database &db, SearchItemOpen open, QWidget *owner);

} // namespace varnholt
