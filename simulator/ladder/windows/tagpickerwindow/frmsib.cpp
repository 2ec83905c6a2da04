/*
 * Runs a modal browser that shows either a tag grid or a tree of language elements, and hands one
 * picked text to its opener. Presses, keys and the type-ahead all end in pickText, which fills the
 * Item box and m_picked together; cmdOK_Click then delivers m_picked and closes the dialog. Tag
 * rows live in m_tree, whose current row counts from 1 with 0 for none, while the grid's view rows
 * count from 0. Tree picks go through m_nodes, whose indexes match the nodes loaded into
 * m_treeView. Switching the item type swaps the two views and drops the old pick.
 */
#include "simulator/ladder/windows/tagpickerwindow/frmsib.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/units.h"
#include "simulator/ladder/windows/tagpickerwindow/elementtreeview.h"
#include "simulator/ladder/tagpicker/searchitem.h"
#include "simulator/ladder/windows/tagpickerwindow/pickergrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace varnholt {

using platform::kTwipsPerPixel;

using namespace tagpicker;

namespace {

QRect twips(int left, int top, int width, int height) { return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel}; }

// Returns the widget with its own type, so that it can be created, placed, named and stored in a
// member in one expression.
template <typename W>
W *placed(W *widget, const QRect &at, const QString &name)
{
    widget->setGeometry(at);
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Builds the widgets first, then fills them, and connects the signals last, so that filling does
// not run the handlers. The pick starts from the opener's itemPicked when there is one, else from
// m_ownPick.
frmSIB::frmSIB(platform::db::Database &db, SearchItemOpen open, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), // no minimise or maximise button
      m_db(db), m_open(std::move(open)), m_tree(db),
      m_picked(m_open.itemPicked ? *m_open.itemPicked : m_ownPick)
{
    setObjectName(QStringLiteral("frmSIB"));
    setWindowTitle(QStringLiteral("Search Item Browser"));
    setFixedSize(7650 / kTwipsPerPixel, 5595 / kTwipsPerPixel);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    placed(new QLabel(QStringLiteral("Item:"), this), twips(240, 240, 495, 255), QStringLiteral("lblItem"));
    Text1 = placed(new QLineEdit(this), twips(1440, 240, 4575, 375), QStringLiteral("Text1"));
    placed(new QLabel(QStringLiteral("Item Type:"), this), twips(240, 720, 975, 255), QStringLiteral("lblItemT"));
    cmbItem = placed(new QComboBox(this), twips(1440, 720, 4575, 360), QStringLiteral("cmbItem"));
    cmbItem->addItems(kSearchItemTypes);
    Combo1 = placed(new QComboBox(this), twips(1440, 1320, 4575, 360), QStringLiteral("Combo1"));
    lblMnemonic = placed(new QLabel(QStringLiteral("Mnemonic"), this), twips(240, 1800, 855, 255), QStringLiteral("lblMnemonic"));
    lblLabel = placed(new QLabel(QStringLiteral("Label"), this), twips(2880, 1800, 855, 255), QStringLiteral("lblLabel"));
    MSFlexGrid1 = placed(new QTableView(this), twips(120, 1920, 6000, 3495), QStringLiteral("MSFlexGrid1"));
    TreeView1 = placed(new platform::TreeView(this), twips(120, 2040, 5535, 2925), QStringLiteral("TreeView1"));
    TreeView1->setRootLines(true);
    TreeView1->setIndentation(0);
    Check1 = placed(new QCheckBox(QStringLiteral("Show Language Elements By Groups"), this), twips(120, 5160, 3975, 255),
                    QStringLiteral("Check1"));
    Check1->setChecked(true);
    cmdOK = placed(new QPushButton(QStringLiteral("OK"), this), twips(6360, 120, 1125, 345), QStringLiteral("cmdOK"));
    cmdCxl = placed(new QPushButton(QStringLiteral("Cancel"), this), twips(6360, 540, 1125, 345), QStringLiteral("cmdCxl"));
    cmdHelp = placed(new QPushButton(QStringLiteral("Help"), this), twips(6360, 960, 1125, 345), QStringLiteral("cmdHelp"));
    // OK stays disabled until pickText receives a text that is not empty.
    cmdOK->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press one
    // of them. Here Enter is handled by itemBoxKey and gridKey instead.
    cmdOK->setAutoDefault(false);
    cmdCxl->setAutoDefault(false);
    cmdHelp->setAutoDefault(false);

    m_model = new PickerGridModel(m_tree, this);
    setUpPickerGrid(*MSFlexGrid1, *m_model, searchBrowserGrid());
    m_treeView = std::make_unique<ElementTreeView>(*TreeView1);

    // Load: the scope list, "Tags" shown, the tree filled by groups but hidden.
    m_scopes = searchScopeEntries(m_open.projectName, m_open.programs);
    Combo1->addItems(m_scopes);
    // Index 2 is "Tags" in kSearchItemTypes; cmbItem_Click relies on the same positions.
    cmbItem->setCurrentIndex(2);
    for (QWidget *w : std::initializer_list<QWidget *>{lblMnemonic, lblLabel, TreeView1, Check1})
        w->hide();
    // The grouped filling matches Check1, which was ticked above. setChecked does not emit
    // clicked, so the tree has to be filled by hand here.
    fillTree(true);
    m_tree.activate();
    // The query has to be in place before fillGrid, which rebuilds the rows from it. Entry 0 is
    // the controller.
    m_tree.setQuery(searchScopeQuery(0, m_scopes));
    fillGrid();

    // activated reports only the user's own choice, not setCurrentIndex. cmbItem_Click can
    // therefore refill Combo1 without setting off scopeChosen, and calls it itself where it needs
    // it.
    connect(cmbItem, &QComboBox::activated, this, &frmSIB::cmbItem_Click);
    connect(Combo1, &QComboBox::activated, this, &frmSIB::scopeChosen);
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) { fillTree(ticked); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSIB::cmdOK_Click);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(QString(platform::help::kRU5000),
                                     platform::help::kSearchItemBrowser.page, 0);
    });
    // The pick is stored before cmdOK_Click, which delivers m_picked and not the current row.
    // Without a path at the current row the double click does nothing.
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_tree.setCurrentRow(index.row() + 1);
        if (const auto path = m_tree.currentPath()) {
            pickText(*path);
            (void)CloseOpenRecsets(m_db);
            cmdOK_Click();
        }
    });
    connect(MSFlexGrid1, &QTableView::clicked, this, &frmSIB::gridClicked);
    // Keeps m_tree's row in step when the grid moves its own selection, for instance by the arrow
    // keys: view row 0 becomes 1, and no current cell becomes 0.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_tree.setCurrentRow(current.isValid() ? current.row() + 1 : 0); });
    connect(TreeView1, &platform::TreeView::mouseDown, this,
            [this](int button, int, QPoint at) { treePressed(button, at); });
    connect(TreeView1, &platform::TreeView::dblClick, this, &frmSIB::treeDoubleClicked);
    connect(TreeView1, &platform::TreeView::mouseUp, this, &frmSIB::treeReleased);
    Text1->installEventFilter(this);
    // The grid needs two filters: key presses arrive at the view itself, mouse presses at its
    // viewport.
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    Text1->setFocus();
}

frmSIB::~frmSIB() = default;

// Builds the rows anew and then shows them. After a toggle the callers use showRows alone, since
// m_tree already holds the changed rows.
void frmSIB::fillGrid()
{
    if (!m_tree.rebuild().ok)
        return; // the rows shown before stay; nothing new is pickable
    showRows();
}

// Refreshes the view from m_tree without losing the current row, which is read before the model is
// reset and written back at the end.
void frmSIB::showRows()
{
    const int current = m_tree.currentRow();
    {
        // While the signals are blocked, the currentRowChanged handler cannot overwrite m_tree's
        // row halfway through the refresh.
        const QSignalBlocker quiet(MSFlexGrid1->selectionModel());
        m_model->reset();
        if (current > 0)
            MSFlexGrid1->setCurrentIndex(m_model->index(current - 1, pickcol::Name));
    }
    m_tree.setCurrentRow(current);
}

void frmSIB::scopeChosen(int index)
{
    // With the grid hidden Combo1 lists the diagram languages, and choosing one changes no tags.
    // isHidden tells whether the grid itself was hidden, so it also works before the dialog is on
    // screen.
    if (MSFlexGrid1->isHidden())
        return;
    m_tree.setQuery(searchScopeQuery(index, m_scopes));
    // A row number from the old scope means nothing in the new list, so no row is current until
    // one is chosen.
    m_tree.setCurrentRow(0);
    fillGrid();
}

// Replaces m_nodes and the tree's contents together, because every later lookup uses an index from
// the one in the other. An opener without type tables gets an empty set.
void frmSIB::fillTree(bool byGroups)
{
    static const TypeTables none;
    m_nodes = searchItemNodes(m_open.tables ? *m_open.tables : none, byGroups);
    m_treeView->load(m_nodes);
    // The tree and the grid cover much of the same area of the dialog, so the tree is brought to
    // the front.
    TreeView1->raise();
}

// Sets the box and the pick together; typing that matches nothing afterwards changes only the box.
// setText clears the selection, so callers select the completed tail after this call.
void frmSIB::pickText(const QString &text)
{
    Text1->setText(text);
    m_picked = text;
    if (!text.isEmpty())
        cmdOK->setEnabled(true);
}

void frmSIB::dropPick()
{
    // The emptied Item box takes the pick with it: OK would otherwise hand
    // over an item of the other view that the box no longer shows.
    Text1->clear();
    m_picked.clear();
    cmdOK->setEnabled(false);
}

// Index 1 shows the language elements and index 2 the tags; any other entry leaves the view as it
// is and only returns the focus to the Item box.
void frmSIB::cmbItem_Click(int index)
{
    if (index == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblMnemonic, lblLabel, Check1, TreeView1})
            w->show();
        MSFlexGrid1->hide();
        Combo1->clear();
        Combo1->addItems(kLanguageList);
        Combo1->setCurrentIndex(1);
        dropPick();
        // The tree keeps its selection while it is hidden, so the element chosen earlier can be
        // picked again after dropPick has emptied the box.
        if (const auto pick = nodePick(m_nodes, m_treeView->indexOf(TreeView1->selectedNode()))) {
            pickText(*pick);
            // Selects everything after the first character, as the length is cut at the end of the
            // text. With "Motor" the selected part is "otor", so the next typed character extends
            // "M".
            Text1->setSelection(1, 1000);
        }
    } else if (index == 2) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblMnemonic, lblLabel, Check1, TreeView1})
            w->hide();
        MSFlexGrid1->show();
        // The grid's current tag stays current when the refill for the
        // controller lists it again, and the Item box shows it once more.
        const std::optional<QString> current = m_tree.currentPath();
        Combo1->clear();
        Combo1->addItems(m_scopes);
        Combo1->setCurrentIndex(0);
        // Resets the current row to 0, which is why the path was saved beforehand and is searched
        // for again below.
        scopeChosen(0);
        dropPick();
        if (const int row = current ? m_tree.findRow(*current) : 0; row > 0) {
            m_tree.setCurrentRow(row);
            MSFlexGrid1->setCurrentIndex(m_model->index(row - 1, pickcol::Name));
            pickText(*current);
            Text1->setSelection(1, 1000);
        }
    }
    Text1->setFocus();
}

// Delivers the pick while the dialog still exists, then closes it. When the receiver's guard
// object is gone the pick is dropped, but the dialog closes all the same.
void frmSIB::cmdOK_Click()
{
    // The last pick goes to the caller's box, not what was typed after it:
    // the browser hands over items it lists.
    if (m_open.receiver && m_open.receiverGuard)
        m_open.receiver(m_picked);
    accept();
}

void frmSIB::treePressed(int button, QPoint at)
{
    // A left press on a node selects it as the tree handles the press: the
    // pick is that node, not the one selected before it.
    platform::NodeId node = button == platform::keys::MouseLeft ? TreeView1->hitTest(at) : 0;
    // Another mouse button, or a press beside the nodes, falls back to the node already selected.
    if (node == 0)
        node = TreeView1->selectedNode();
    // A structural node yields no pick, and the earlier one then stays in place.
    if (const auto pick = nodePick(m_nodes, m_treeView->indexOf(node)))
        pickText(*pick);
}

// Stores the pick and only marks the double click; treeReleased finishes it. On a structural node
// the mark is not set, so the release leaves the browser open.
void frmSIB::treeDoubleClicked()
{
    const auto pick = nodePick(m_nodes, m_treeView->indexOf(TreeView1->selectedNode()));
    if (!pick)
        return;
    pickText(*pick);
    m_dblClicked = true;
}

void frmSIB::treeReleased()
{
    // The double click completes on the release that follows it, so that
    // the release does not land in the window below once the browser closes.
    if (!m_dblClicked)
        return;
    // Cleared before the dialog closes, so that a further release cannot deliver the pick twice.
    m_dblClicked = false;
    cmdOK_Click();
}

// Returns true when the press was on an expander and is used up; false lets the grid handle it as
// an ordinary press.
bool frmSIB::gridPressed(const QPoint &pos)
{
    // gridClicked reads this flag after the press, so it is cleared even when the press hits no
    // row.
    m_picClicked = false;
    const QModelIndex index = MSFlexGrid1->indexAt(pos);
    if (!index.isValid())
        return false;
    // Has to come first: currentPath and toggleCurrent both work on m_tree's current row.
    m_tree.setCurrentRow(index.row() + 1);
    // Any press on a data row picks it, its expander's too.
    if (const auto path = m_tree.currentPath())
        pickText(*path);
    m_picClicked = pressHitsExpander(*MSFlexGrid1, pos);
    if (m_picClicked) {
        if (m_tree.toggleCurrent().ok) {
            showRows();
            showToggleNote(*MSFlexGrid1, m_tree);
        }
        return true;
    }
    return false;
}

void frmSIB::gridClicked(const QModelIndex &index)
{
    // A click on a row's text selects the whole row and leaves the mark
    // column current, so Space right after it opens nothing.
    if (index.isValid() && !m_picClicked)
        MSFlexGrid1->selectionModel()->setCurrentIndex(m_model->index(index.row(), pickcol::Mark),
                                                       QItemSelectionModel::NoUpdate);
}

// Returns true for keys that are used up here. Up and Down return false, so that the grid still
// moves its selection after the collapse.
bool frmSIB::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a path at the current row, the pick made earlier is handed over unchanged.
        if (const auto path = m_tree.currentPath()) {
            pickText(*path);
            (void)CloseOpenRecsets(m_db);
        }
        cmdOK_Click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        (void)m_tree.CollapseFirstExpanded();
        return false;
    case Qt::Key_Escape:
        (void)m_tree.CollapseFirstExpanded();
        reject();
        return true;
    case Qt::Key_Space:
        // Only the Name cell holds a path to open or close; with another
        // cell current (the mark after a row was clicked) the grid is
        // refilled and nothing toggles.
        if (MSFlexGrid1->currentIndex().column() != pickcol::Name) {
            fillGrid();
            return true;
        }
        if (m_tree.toggleCurrent().ok) {
            showRows();
            showToggleNote(*MSFlexGrid1, m_tree);
        }
        return true;
    default:
        return false;
    }
}

// Completes the Item box as the user types. With "Motor_1" listed and the box empty, "m" fills in
// "Motor_1" and selects "otor_1"; a following "o" sees the prefix "M", searches for "MO" and
// leaves "tor_1" selected.
bool frmSIB::itemBoxKey(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return true;
    }
    const QString typed = key->text();
    // Arrow keys carry no text and Backspace a control character, so both go on to the line edit's
    // own handling.
    if (typed.size() != 1 || !completesWith(typed.at(0)))
        return false;
    const QString prefix = completionPrefix(Text1->text(), int(Text1->selectedText().size()));
    QStringList candidates;
    const bool grid = !MSFlexGrid1->isHidden();
    // Candidates are gathered in the order of the rows or nodes shown, so the match serves
    // directly as a view row or a tree index.
    if (grid) {
        for (const PickerRow &row : m_tree.rows())
            candidates << row.path;
    } else if (!TreeView1->isHidden()) {
        for (const ElementNode &node : m_nodes)
            candidates << nodeWord(node);
    } else {
        return true;
    }
    const auto match = completeIn(candidates, prefix, typed.at(0));
    if (!match)
        return false; // typed as it is
    if (grid) {
        const QModelIndex index = m_model->index(*match, pickcol::Name);
        m_tree.setCurrentRow(*match + 1);
        if (prefix.isEmpty()) {
            // The first character makes the row current where the grid
            // stands: setCurrentIndex alone would scroll it into view.
            const bool autoScroll = MSFlexGrid1->hasAutoScroll();
            MSFlexGrid1->setAutoScroll(false);
            MSFlexGrid1->setCurrentIndex(index);
            MSFlexGrid1->setAutoScroll(autoScroll);
        } else {
            MSFlexGrid1->setCurrentIndex(index);
            // setCurrentIndex scrolls no further than it must to show the row; this puts the match
            // at the top of the grid.
            MSFlexGrid1->scrollTo(index, QAbstractItemView::PositionAtTop);
        }
    } else {
        m_treeView->select(*match);
    }
    // Trimmed as completeIn compares it, so that the offset of the selection below fits the text
    // in the box.
    const QString text = candidates[*match].trimmed();
    pickText(text);
    // One past the typed character: a prefix of 2 characters puts the start at 3, and the rest of
    // the text is selected for the next key to replace.
    const int start = int(prefix.size()) + 1;
    Text1->setSelection(start, int(text.size()) - start);
    Text1->setFocus();
    return true;
}

// Returning true keeps the event from the watched widget; whatever the handlers decline reaches it
// in the usual way.
bool frmSIB::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Text1)
            return itemBoxKey(key);
        if (watched == MSFlexGrid1)
            return gridKey(key->key());
    }
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press on an expander opens or closes its row and selects nothing.
        if (gridPressed(static_cast<QMouseEvent *>(event)->position().toPoint()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void showSearchItemBrowser(platform::db::Database &db, SearchItemOpen open, QWidget *owner)
{
    // The browser lives only for this call. The modal result is ignored, because cmdOK_Click has
    // already passed the pick to the receiver and a cancelled dialog passes nothing.
    frmSIB browser(db, std::move(open), owner);
    (void)platform::dialogs().runModal(browser);
}

} // namespace varnholt
