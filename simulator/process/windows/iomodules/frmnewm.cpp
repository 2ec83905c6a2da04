/*
 * Lets the user pick a module from a category tree, a vendor tree or a grid of favourites, and
 * passes the choice on to the New Module window. The constructor builds the three pages, wires
 * their signals and then fills them; the tab strip counts from 1, the pages from 0. pickedModule
 * turns the current choice of the shown page into a hand-over, and both OK and Add Favorite go
 * through it. The grid mirrors the list in m_store row for row, so whatever changes the list has
 * to be followed by fillGrid. Find works on the window through the index-based methods near the
 * end and shares m_find with it.
 */
#include "simulator/process/windows/iomodules/frmnewm.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/wheelhook.h"
#include "platform/gfx/fonts.h"
#include "simulator/process/windows/iomodules/frmnewn.h"
#include "simulator/process/windows/iomodules/modulecatalog.h"
#include "simulator/process/windows/smalldialogs/frmfindt.h"
#include "simulator/process/windows/smalldialogs/majorrevision.h"
#include "platform/forms/formlayout.h"
#include "simulator/state/simulator.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace varnholt::iomodules {

namespace {

// The trees show their padded texts in a fixed-pitch face so the fields
// line up under the column titles.
QFont treeFont()
{
    // 11.25 points at 96 dots per inch is 15 pixels.
    return platform::pinnedFont(platform::FontSpec{QStringLiteral("Consolas"), 11.25}, 96.0);
}

QPushButton *button(const QString &caption)
{
    auto *b = new QPushButton(caption);
    // Inside a QDialog push buttons are auto-default, so Enter pressed in a tree or the grid would
    // click one of them.
    b->setAutoDefault(false);
    // At 15 twips a pixel this is 81 by 25 pixels.
    b->setFixedSize(platform::formlayout::twips(0, 0, 1215, 375).size());
    return b;
}

// Both arrays are indexed by grid column and read by loops over columns 0 to 2, so a new column
// needs an entry in each, a higher setCols and another line in fillGrid.
const int kGridWidths[] = {3500, 1100, 8250};
const QString kGridTitles[] = {QStringLiteral("Module"), QStringLiteral("Revision"), QStringLiteral("Description")};

// Pads with the same field widths the catalog texts are laid out by, so a change of those
// constants moves the titles along. The last title needs no padding.
QString categoryTitles()
{
    return QStringLiteral("Module").leftJustified(kCatalogField)
           + QStringLiteral("Description").leftJustified(kDescriptionField) + QStringLiteral("Vendor");
}

QString vendorTitles()
{
    return QStringLiteral("Module").leftJustified(kCatalogField) + QStringLiteral("Description");
}

// Nodes go in as listed, and a child names its parent by key, so a parent has to stand before its
// children in the list.
void fillTree(platform::TreeView &tree, const std::vector<CatalogNode> &nodes)
{
    tree.setRootLines(true);
    tree.setIndentation(0);
    for (const CatalogNode &node : nodes) {
        if (node.parentKey.isEmpty())
            tree.add(node.key, node.text);
        else
            tree.add(node.parentKey, platform::TreeRelationship::Child, node.key, node.text);
    }
}

} // namespace

// The favourites folder is worked out once, here, from the project open at that moment, and stays
// the same for the life of the window. sim and ops are held by reference or pointer and must
// outlive it.
frmNewM::frmNewM(Simulator &sim, const platform::paths::Environment &env, QWidget *owner,
                 const platform::paths::FileOps &ops)
    // A dialog window, so that the window system keeps it above its owner;
    // a plain window with an owner went behind the main window at a click.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_sim(sim)
    , m_store(favoritesPlace(sim, env), ops)
{
    setObjectName(QStringLiteral("frmNewM"));
    setWindowTitle(QStringLiteral("Select Module"));
    setFont(platform::formlayout::formFont());
    setModal(false);
    resize(platform::formlayout::twips(0, 0, 12930, 6825).size());

    SSTab3 = new platform::TabStrip;
    platform::checkFixedKey(SSTab3->add(QStringLiteral("ByCategory"), QStringLiteral("By Category")));
    platform::checkFixedKey(SSTab3->add(QStringLiteral("ByVendor"), QStringLiteral("By Vendor")));
    platform::checkFixedKey(SSTab3->add(QStringLiteral("Favorites"), QStringLiteral("Favorites")));
    m_pages = new QStackedWidget;
    // The build functions set the tree, grid and button members, so they must run before the
    // connects below use those pointers.
    m_pages->addWidget(buildTreePage(TreeView1, categoryTitles(), cmdFind, cmdAdd));
    m_pages->addWidget(buildTreePage(TreeView2, vendorTitles(), cmdFind2, cmdAdd2));
    m_pages->addWidget(buildFavoritesPage());
    platform::checkFixedKey(SSTab3->select(1));
    // Connected after the first tab is selected; nothing is missed, because a stacked widget
    // already shows the first page added to it.
    connect(SSTab3, &platform::TabStrip::click, this,
            [this] { m_pages->setCurrentIndex(SSTab3->selectedIndex() - 1); });

    cmdOK = button(QStringLiteral("OK"));
    cmdCxl = button(QStringLiteral("Cancel"));
    cmdHelp = button(QStringLiteral("Help"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCxl);
    bottom->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(SSTab3);
    layout->addWidget(m_pages, 1);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The button pressed on a category or the vendor node, or on the
        // Favorites tab with no favourite current (an empty list, the header
        // row), says what it needs: pressed there without a word it looked
        // broken. With no node chosen yet it closes the window.
        const int tab = shownTab();
        // The Favorites page counts as chosen even with no row current, so OK there never closes
        // the window without a word. The trees count as chosen once a node is selected.
        const bool chosen = tab == Favorites || tree(tab)->selectedNode() != 0;
        if (chosen && !pickedModule()) {
            platform::MessageBoxRequest box;
            box.text = tab == Favorites ? kChooseAFavorite : kChooseAModule;
            box.icon = platform::MsgIcon::Information;
            box.owner = this;
            platform::dialogs().messageBox(box);
            return;
        }
        cmdOK_Click();
    });
    connect(cmdCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kSelectModule.page, 0);
    });
    connect(cmdFind, &QPushButton::clicked, this, &frmNewM::cmdFind_Click);
    connect(cmdFind2, &QPushButton::clicked, this, &frmNewM::cmdFind_Click);
    connect(cmdFind3, &QPushButton::clicked, this, &frmNewM::cmdFind_Click);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(0); });
    connect(cmdAdd2, &QPushButton::clicked, this, [this] { cmdAdd_Click(1); });
    connect(cmdRemove, &QPushButton::clicked, this, &frmNewM::cmdRemove_Click);

    // Add Favorite becomes available at the first click on any node, categories included;
    // cmdAdd_Click is what turns away a node that is no module. The index is noted in m_find,
    // which the Find window shares.
    connect(TreeView1, &platform::TreeView::nodeClick, this, [this](platform::NodeId node) {
        cmdAdd->setEnabled(true);
        m_find.LastClicked = TreeView1->index(node);
    });
    connect(TreeView2, &platform::TreeView::nodeClick, this, [this](platform::NodeId node) {
        cmdAdd2->setEnabled(true);
        m_find.LastClicked2 = TreeView2->index(node);
    });
    connect(moduleGrid, &platform::FlexGrid::EnterCell, this, [this] { m_find.LastClicked3 = moduleGrid->Row(); });
    // Double clicks skip the message of the OK button: on a category, which a double click may
    // just be meant to open, nothing is said and the window stays.
    connect(TreeView1, &platform::TreeView::dblClick, this, &frmNewM::cmdOK_Click);
    connect(TreeView2, &platform::TreeView::dblClick, this, &frmNewM::cmdOK_Click);
    connect(moduleGrid, &platform::FlexGrid::DblClick, this, &frmNewM::cmdOK_Click);

    // Escape ends in close(), like Cancel and the title bar's button, so the cleanup in closeEvent
    // runs for it too.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind == platform::KeyMessage::Kind::Down && key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            close();
        }
    });

    // Load.
    moduleGrid->setCols(3);
    moduleGrid->setFixedRows(1);
    moduleGrid->setFixedCols(0);
    for (int col = 0; col < 3; ++col)
        moduleGrid->setColWidth(col, kGridWidths[col]);
    moduleGrid->setColAlignment(0, platform::FlexGrid::AlignLeftCenter);
    moduleGrid->setColAlignment(1, platform::FlexGrid::AlignCenterCenter);
    moduleGrid->setColAlignment(2, platform::FlexGrid::AlignLeftCenter);
    moduleGrid->setBackColorSel(platform::FlexGrid::rgb(49, 106, 197));
    moduleGrid->setForeColorSel(platform::FlexGrid::rgb(255, 255, 255));
    // m_hooked records that the hook was really set, so closeEvent doesn't undo one that was never
    // made.
    if (m_sim.EnableScrollMouse)
        m_hooked = platform::hookMouseWheel(*this);
    LoadFavorites();
    TreeView1->clear();
    LoadCatalog();
    LoadVendorCatalog();
}

// The Find window holds references to m_find and to this window. As a child widget it would
// otherwise be destroyed by the base class, after the members it refers to are gone.
frmNewM::~frmNewM()
{
    delete m_findWindow.data();
}

// tree, find and add are outputs: the caller passes its member pointers and gets them filled,
// which lets one function build both tree pages.
QWidget *frmNewM::buildTreePage(platform::TreeView *&tree, const QString &titles, QPushButton *&find,
                                QPushButton *&add)
{
    auto *page = new QWidget;
    auto *titleStrip = new QLabel(titles);
    titleStrip->setTextFormat(Qt::PlainText);
    titleStrip->setFont(treeFont());
    // Over the module texts, which stand one indentation in.
    titleStrip->setContentsMargins(2 * 12 + 4, 2, 0, 2);
    // A child label doesn't paint its Window colour by itself; without this the grey set below
    // would not show.
    titleStrip->setAutoFillBackground(true);
    QPalette strip = titleStrip->palette();
    strip.setColor(QPalette::Window, QColor(212, 208, 200));
    titleStrip->setPalette(strip);

    tree = new platform::TreeView;
    tree->setFont(treeFont());
    tree->setWideTextsScroll(true);
    find = button(QStringLiteral("Find..."));
    add = button(QStringLiteral("Add Favorite"));
    add->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(add);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleStrip);
    layout->addWidget(tree, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return page;
}

QWidget *frmNewM::buildFavoritesPage()
{
    auto *page = new QWidget;
    moduleGrid = new platform::FlexGrid;
    cmdFind3 = button(QStringLiteral("Find..."));
    cmdRemove = button(QStringLiteral("Remove"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdFind3);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(moduleGrid, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return page;
}

void frmNewM::LoadCatalog()
{
    fillTree(*TreeView1, categoryTreeNodes());
}

void frmNewM::LoadVendorCatalog()
{
    fillTree(*TreeView2, vendorTreeNodes());
}

// The grid is filled before an error is shown. After a failed read the store is empty, so the grid
// behind the message is empty as well.
void frmNewM::LoadFavorites()
{
    const FavoritesStatus status = m_store.load();
    fillGrid();
    if (!status)
        showFileError(QStringLiteral("read"), status.error);
}

void frmNewM::fillGrid()
{
    // Cuts the grid down to the header before the new list goes in, so no row of a longer old list
    // is left over. The titles are written again after each Clear.
    moduleGrid->setRows(1);
    moduleGrid->Clear();
    for (int col = 0; col < 3; ++col)
        moduleGrid->setTextMatrix(0, col, kGridTitles[col]);
    const std::vector<Favorite> &list = m_store.favorites();
    // Favourite i goes to row i + 1 below the header. pickedModule and cmdRemove_Click depend on
    // that offset.
    moduleGrid->setRows(int(list.size()) + 1);
    for (int i = 0; i < int(list.size()); ++i) {
        moduleGrid->setTextMatrix(i + 1, 0, list[i].module);
        moduleGrid->setTextMatrix(i + 1, 1, list[i].revision);
        moduleGrid->setTextMatrix(i + 1, 2, list[i].description);
    }
}

void frmNewM::showFileError(const QString &what, const QString &error)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("The favorites could not be ") + what + QStringLiteral(": ") + m_store.filePath()
               + QStringLiteral("\r\n") + error;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = this;
    platform::dialogs().messageBox(box);
}

// Returns no value while the shown tree has no selection. It reads the page on show, so a
// selection left on a hidden page has no effect.
std::optional<ModuleHandOver> frmNewM::pickedModule() const
{
    const int tab = shownTab();
    if (tab == Favorites) {
        const int row = moduleGrid->Row();
        const std::vector<Favorite> &list = m_store.favorites();
        // Row 0 is the header, so row 1 is list entry 0. A row outside 1 to the list's size is
        // passed on as a null favourite.
        return handOverFromFavorite(row >= 1 && row <= int(list.size()) ? &list[size_t(row - 1)] : nullptr);
    }
    const platform::TreeView &view = *tree(tab);
    const platform::NodeId node = view.selectedNode();
    if (node == 0)
        return std::nullopt;
    // The category tree tells a module by the vendor text in its line, so a change to how module
    // lines are written has to keep kVendor in them. In the vendor tree a module is any node below
    // another one.
    const bool isModule = tab == ByCategory ? view.text(node).contains(kVendor) : view.parent(node) != 0;
    return handOverFromTree(tab, TreeSelection{view.text(node), isModule});
}

void frmNewM::cmdOK_Click()
{
    const int tab = shownTab();
    if (tab != Favorites && tree(tab)->selectedNode() == 0) {
        // No node of the shown tree was chosen in this opening: Select
        // Module goes without New Module.
        close();
        return;
    }
    const std::optional<ModuleHandOver> picked = pickedModule();
    if (!picked)
        return;
    // New Module gets this window's parent as its owner, not this window, which closes next and
    // may be deleted by that.
    showNewModule(*picked, parentWidget());
    close();
}

void frmNewM::cmdAdd_Click(int tab)
{
    const std::optional<ModuleHandOver> picked = pickedModule();
    // The tab must be the one on show, since pickedModule reads the shown page. A pick that
    // already brings a revision is left alone, because the revision is asked for below.
    if (tab != shownTab() || !picked || picked->revision)
        return;
    const ModuleFields fields = splitModuleText(picked->typeText);
    // Brings the grid up to date before the question. m_store.add reads the file once more
    // afterwards, so a change made while the question was open isn't lost.
    LoadFavorites();
    m_modForRev = fields.catalogNumber;
    // Asked over the main window that owns Select Module, which stays above
    // that window beside the question.
    QWidget *mainWindow = parentWidget() ? parentWidget()->window() : this;
    const QString revision = askMajorRevision(ModForRev(), mainWindow);
    if (revision != kRevisionCancelled) {
        const FavoritesStore::AddResult added = m_store.add({fields.catalogNumber, revision, fields.description});
        // Done for each outcome, because add reloads the list even when it ends up writing
        // nothing. A module already listed with that revision is passed over without a message.
        fillGrid();
        if (added.outcome == FavoritesStore::AddOutcome::Failed)
            showFileError(QStringLiteral("saved"), added.error);
    }
    // The question belonged to the main window, so this window is brought back to the front and
    // the keyboard returned to the tree.
    raise();
    activateWindow();
    tree(tab)->setFocus();
}

void frmNewM::cmdRemove_Click()
{
    const int row = moduleGrid->Row();
    if (row < 1 || row > m_store.count())
        return;
    // The favourite is named by its texts, not its row, because the store reads the file again
    // first and the rows may have moved since the grid was filled.
    const FavoritesStore::RemoveResult result =
        m_store.remove(moduleGrid->TextMatrix(row, 0), moduleGrid->TextMatrix(row, 1));
    // Looked at before removed, which is already set when the write fails. The store has reloaded
    // by then, so the refilled grid shows what the file still holds.
    if (!result.status) {
        fillGrid();
        showFileError(QStringLiteral("saved"), result.status.error);
        return;
    }
    if (result.removed == 0)
        return;
    fillGrid();
    const GridPlace place = gridPlaceAfterRemove(result.removed, moduleGrid->Rows());
    moduleGrid->setRow(place.row);
    if (place.topRow)
        moduleGrid->setTopRow(*place.topRow);
    // Starting at column 0 and reaching to column 2, the selection covers the full row.
    moduleGrid->setCol(0);
    moduleGrid->setColSel(2);
}

void frmNewM::cmdFind_Click()
{
    // One Find window serves all three buttons. It deletes itself when closed, so a later click
    // makes a new one, while what it shares through m_find stays with this window.
    if (!m_findWindow) {
        m_findWindow = new frmFindT(m_find, *this, this);
        m_findWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_findWindow->show();
    m_findWindow->raise();
}

void frmNewM::closeEvent(QCloseEvent *event)
{
    // Find goes first, as it would otherwise stay open and act on a closed window. Deleting a null
    // pointer does nothing, so the destructor may repeat this.
    delete m_findWindow.data();
    if (m_hooked)
        platform::unhookMouseWheel(*this);
    // Cleared so that a second close event doesn't unhook again.
    m_hooked = false;
    QDialog::closeEvent(event);
}

int frmNewM::shownTab() const
{
    return SSTab3->selectedIndex() - 1;
}

int frmNewM::nodeCount(int index) const
{
    return tree(index)->count();
}

// The Find methods take a node's index, the same number the click handlers store in m_find, and
// turn it into the tree's own id here.
QString frmNewM::nodeText(int index, int node) const
{
    const platform::TreeView &view = *tree(index);
    return view.text(view.node(node));
}

void frmNewM::expandParentOf(int index, int node)
{
    platform::TreeView &view = *tree(index);
    // A top-level node has parent 0, and then there is nothing to expand.
    if (const platform::NodeId parent = view.parent(view.node(node)))
        view.setExpanded(parent, true);
}

void frmNewM::selectNode(int index, int node)
{
    platform::TreeView &view = *tree(index);
    view.select(view.node(node));
    view.ensureVisible(view.node(node));
    // A node found by Find is as good a choice as a clicked one.
    (index == 0 ? cmdAdd : cmdAdd2)->setEnabled(true);
}

int frmNewM::favoriteRows() const
{
    return moduleGrid->Rows();
}

QString frmNewM::favoriteCell(int row, int col) const
{
    return moduleGrid->TextMatrix(row, col);
}

void frmNewM::selectFavoriteRow(int row)
{
    moduleGrid->setRow(row);
    moduleGrid->setCol(0);
    moduleGrid->setColSel(2);
}

// The window deletes itself on closing, so the returned reference is good only until then and the
// caller must not delete it. The attribute is set here and not in the constructor, so a frmNewM
// made directly stays its creator's to destroy.
frmNewM &openSelectModule(Simulator &sim, QWidget *owner)
{
    auto *window = new frmNewM(sim, platform::paths::Environment::fromProcess(), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return *window;
}

} // namespace varnholt::iomodules
