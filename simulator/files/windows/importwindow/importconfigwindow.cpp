/*
 * Shows a parsed import to the user as a tree, a component page, four grids and an error page, and
 * turns the edited result into a plan for applyImport. Data lives in ImportConfigModel: handlers
 * change the model first, then showPage, showComponentPage and copyGrid repaint the widgets from
 * it. openImport creates the model and attaches the cell editors; unload and closeEvent detach
 * them and drop it, so handlers test m_model before using it. Grid numbers run from 1 to 4 and
 * double as page numbers in the stack. The click row and column in m_sort are shared by the mouse
 * handlers, sorting and the popup menus.
 */
#include "simulator/files/windows/importwindow/importconfigwindow.h"

#include "simulator/files/import/comparisons.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagelist.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "simulator/files/windows/importwindow/importfinddialog.h"
#include "simulator/files/windows/importwindow/importpictures.h"
#include "simulator/files/windows/importwindow/refeditorwidgets.h"
#include "simulator/state/simulator.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace varnholt::importwindow {

namespace {

// Stack positions follow the order in which buildWidgets adds the pages: the component page, the
// four grids, then the error text. Adding a page in between means changing these constants and
// stackIndexOf.
constexpr int kComponentPage = 0;
// What "Find Within:" reads when the window opens.
const QString kFindWithinAtLoad = QStringLiteral("Final Name");
// One component page plus four grid pages fill positions 0 to 4, so the error text, added last,
// lands on 5.
constexpr int kErrorsPage = 5;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    // Names from the file are never markup.
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default and would render a string that looks like HTML as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *pictureLabel(const QPixmap &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    // The size is fixed to this first picture, so a pixmap set later, as showComponentPage does
    // for m_diffPic, is shown in the same space.
    label->setFixedSize(picture.size());
    return label;
}

// The page of the stack that shows a grid number.
int stackIndexOf(int grid) { return grid; }

} // namespace

ImportConfigWindow::ImportConfigWindow(Simulator &sim, ComponentKind kind, QWidget *owner)
    // A dialog window, modeless: the desktop keeps a dialog window above its
    // owner (on X11 only a dialog gets the main window as its owner), where
    // a plain window went behind the main window at the next click there.
    : QWidget(owner, Qt::Dialog), m_sim(sim), m_kind(kind), m_images(std::make_unique<platform::ImageList>(treeImages()))
{
    setObjectName(kind == ComponentKind::AddOnInstruction ? QStringLiteral("frmImpor") : QStringLiteral("frmImpUDT"));
    setWindowTitle(QStringLiteral("Import Configuration"));
    // The order of these calls matters. buildRefEditors needs the grids, their pages and the
    // buttons from buildWidgets, and buildTabStops watches the operation boxes of the editors that
    // buildRefEditors made.
    buildWidgets();
    buildRefEditors();
    buildTabRoutes();
    buildTabStops();
    resize(900, 680);
}

ImportConfigWindow::~ImportConfigWindow()
{
    // The editor widgets go with the window's children, after the model:
    // their focus events on the way must not reach its editors.
    for (RefEditorWidgets *editors : m_refWidgets)
        if (editors)
            editors->attach(nullptr);
    // Members are destroyed before the QWidget base deletes its children, so a focus event during
    // that teardown could make a watcher call into m_tabStops after it is gone. The pointers are
    // guarded, so a watcher that went earlier with its control reads as null here.
    for (const QPointer<QObject> &watch : m_focusWatches)
        delete watch.data();
    // cmdFind_Click may have given the dialog to the main window, in which case it is not among
    // this window's children and would outlive the hooks that point back here.
    delete m_findDialog.data();
}

// Stacks three bands: the tree beside the titled page stack, the find bar, and the row with the
// flag buttons, the status text and OK, Cancel and Help. The widgets stay empty until openImport
// fills them from a model.
void ImportConfigWindow::buildWidgets()
{
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto *treePane = new QWidget(this);
    treePane->setObjectName(QStringLiteral("Picture4"));
    auto *treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(plainLabel(QStringLiteral("Import Content:"), treePane));
    m_tree = new platform::TreeView(treePane);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setImageList(m_images.get());
    m_tree->setRootLines(true);
    m_tree->setIndentation(16);
    m_tree->setRowHeight(18);
    treeLayout->addWidget(m_tree, 1);
    treePane->setFixedWidth(250);
    body->addWidget(treePane);
    // picA: the component differs; picB, picC: their grids were compared
    // with the project.
    for (int k = 0; k < 3; ++k) {
        // The marks are children of the tree but belong to no layout, so loadTree has to place
        // them by hand. Until then they sit hidden at position (0, 0), which showComponentPage
        // reads as not placed yet.
        m_treeMarks[k] = pictureLabel(k == 0 ? redFlagPicture() : gridPicture(ImportPicture::Collisions), m_tree);
        m_treeMarks[k]->hide();
    }
    // The tree reports a node id while the model counts nodes from 1, so the handler looks up the
    // place that holds the clicked id.
    connect(m_tree, &platform::TreeView::nodeClick, this, [this](platform::NodeId node) {
        for (int i = 1; i <= m_tree->count(); ++i)
            if (m_tree->node(i) == node)
                TreeView1_NodeClick(i);
    });

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    m_title = plainLabel(QString(), this);
    m_title->setObjectName(QStringLiteral("lblConfig"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    right->addWidget(m_title);
    m_pages = new QStackedWidget(this);
    right->addWidget(m_pages, 1);
    // Built before any grid page so that it takes stack position 0. It also creates m_finalName,
    // which eventFilter dereferences for whatever object it watches.
    m_componentPage = buildComponentPage();
    m_pages->addWidget(m_componentPage);
    for (int n = 1; n <= 4; ++n) {
        auto *page = new QWidget(m_pages);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new platform::FlexGrid(page);
        grid->setObjectName(QStringLiteral("MSFlexGrid%1").arg(n));
        layout->addWidget(grid);
        // The arrays count from 0 and grid numbers from 1, so grid 1 is kept in slot 0. The
        // connections below capture n, the number the model expects.
        m_grids[std::size_t(n - 1)] = grid;
        m_gridPages[std::size_t(n - 1)] = page;
        m_pages->addWidget(page);
        connect(grid, &platform::FlexGrid::MouseDown, this,
                [this, n, grid](int button, int, int, int) { grid_MouseDown(n, button, grid->MouseRow(), grid->MouseCol()); });
        connect(grid, &platform::FlexGrid::MouseUp, this,
                [this, n, grid](int button, int, int, int) { grid_MouseUp(n, button, grid->MouseRow(), grid->MouseCol()); });
        connect(grid, &platform::FlexGrid::DblClick, this, [this, n] { grid_DblClick(n); });
        // The name box is a child of the window, not of the grid, so it does not scroll along and
        // has to be moved back over its cell.
        connect(grid, &platform::FlexGrid::Scroll, this, [this, n] {
            if (m_nameBox->isVisible() && m_nameBoxGrid == n)
                placeNameBox();
        });
        connect(grid, &platform::FlexGrid::MouseMove, this, [this, n, grid](int, int, int, int y) {
            const int last = grid->Rows() - 1;
            // A pointer at or past the bottom edge of the last row counts as no row. If that row
            // starts at 380 and is 19 high, y = 399 gives row -1 and y = 398 still asks the grid.
            const bool below = y >= grid->RowPos(last) + grid->RowHeight(last);
            grid_MouseMove(n, below ? -1 : grid->MouseRow(), grid->MouseCol());
        });
    }
    m_errors = new platform::TextBox(m_pages);
    m_errors->setObjectName(QStringLiteral("txtError"));
    m_errors->setReadOnly(true);
    m_pages->addWidget(m_errors);

    m_picDark = new QLabel(this);
    m_picDark->setObjectName(QStringLiteral("picDark"));
    m_picDark->setFixedSize(17, 17);
    m_picDark->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    m_picDark->hide();
    // Lets a click on the marker act as a click on the row under it; eventFilter reads the row
    // number from the marker's "row" property.
    m_picDark->installEventFilter(this);

    auto *find = new QHBoxLayout;
    find->addWidget(plainLabel(QStringLiteral("Find:"), this));
    m_findBox = new QComboBox(this);
    m_findBox->setObjectName(QStringLiteral("ImageCombo1"));
    m_findBox->setEditable(true);
    // The list has to keep exactly its three fixed entries, because the activated handler reads a
    // search category from the index. Typed text therefore must not be added as a fourth.
    m_findBox->setInsertPolicy(QComboBox::NoInsert);
    m_findBox->setCompleter(nullptr);
    // The order counts: the activated handler turns index 0, 1 and 2 into FindCategory(1), (2) and
    // (3), so an entry moved here would start a different search from the one its caption names.
    for (FindCategory entry : {FindCategory::Differences, FindCategory::Collisions, FindCategory::NewComponents}) {
        const ImportPicture picture = entry == FindCategory::Differences  ? ImportPicture::Differences
                                      : entry == FindCategory::Collisions ? ImportPicture::Collisions
                                                                          : ImportPicture::NewComponent;
        m_findBox->addItem(QIcon(gridPicture(picture)), findCategoryCaption(entry));
    }
    // A combo box selects its first item as soon as one is added; -1 takes that selection back so
    // the bar starts with nothing picked.
    m_findBox->setCurrentIndex(-1);
    // An entry picked is a fixed search; typed text is a text search.
    connect(m_findBox, &QComboBox::activated, this,
            [this](int index) { m_findBoxChosen = index >= 0 && index < 3 ? FindCategory(index + 1) : FindCategory::None; });
    // Picking an entry changes the edit text as well. Qt emits activated after that change, so the
    // category stored there is written last and survives this reset.
    connect(m_findBox, &QComboBox::editTextChanged, this, [this] { m_findBoxChosen = FindCategory::None; });
    find->addWidget(m_findBox, 1);
    find->addWidget(plainLabel(QStringLiteral("Find Within:"), this));
    m_findWithin = new QLineEdit(kFindWithinAtLoad, this);
    m_findWithin->setObjectName(QStringLiteral("txtFindW"));
    m_findWithin->setReadOnly(true);
    m_findWithin->setMinimumWidth(230); // room for every caption joined
    find->addWidget(m_findWithin);
    m_findPrev = new QPushButton(QStringLiteral("<"), this);
    m_findPrev->setObjectName(QStringLiteral("cmdFindPrev"));
    m_findNext = new QPushButton(QStringLiteral(">"), this);
    m_findNext->setObjectName(QStringLiteral("cmdFindNext"));
    m_find = new QPushButton(QStringLiteral("Find/Replace..."), this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    for (QPushButton *button : {m_findPrev, m_findNext, m_find})
        find->addWidget(button);
    connect(m_findPrev, &QPushButton::clicked, this, &ImportConfigWindow::cmdFindPrev_Click);
    connect(m_findNext, &QPushButton::clicked, this, &ImportConfigWindow::cmdFindNext_Click);
    connect(m_find, &QPushButton::clicked, this, &ImportConfigWindow::cmdFind_Click);
    // txtGetName lies on the window over a found cell; it never takes the focus.
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("txtGetName"));
    m_nameBox->setReadOnly(true);
    m_nameBox->setFocusPolicy(Qt::NoFocus);
    m_nameBox->setFixedHeight(17);
    m_nameBox->hide();
    outer->addLayout(find);

    auto *bottom = new QHBoxLayout;
    m_prevFlag = new QPushButton(QIcon(redFlagPicture()), QStringLiteral("<"), this);
    m_prevFlag->setObjectName(QStringLiteral("cmdPrevFlag"));
    m_nextFlag = new QPushButton(QIcon(redFlagPicture()), QStringLiteral(">"), this);
    m_nextFlag->setObjectName(QStringLiteral("cmdNextFlag"));
    m_ready = plainLabel(QStringLiteral("Ready"), this);
    m_ready->setObjectName(QStringLiteral("lblReady"));
    m_ready->setWordWrap(true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("cmdHelp"));
    bottom->addWidget(m_prevFlag);
    bottom->addWidget(m_nextFlag);
    bottom->addWidget(m_ready, 1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_help);
    outer->addLayout(bottom);
    connect(m_prevFlag, &QPushButton::clicked, this, &ImportConfigWindow::cmdPrevFlag_Click);
    connect(m_nextFlag, &QPushButton::clicked, this, &ImportConfigWindow::cmdNextFlag_Click);
    connect(m_ok, &QPushButton::clicked, this, &ImportConfigWindow::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &ImportConfigWindow::cmdCancel_Click);
    connect(m_help, &QPushButton::clicked, this, &ImportConfigWindow::cmdHelp_Click);
}

// Lays the fields out as grid rows and returns the page for the stack. The instruction window gets
// three more rows than the data type window, so the row numbers below are counted, not fixed.
QWidget *ImportConfigWindow::buildComponentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Captures row by reference and moves it on, so successive calls fill successive rows. Rows
    // made without this helper have to advance row themselves.
    const auto line = [&](const QString &caption, QWidget *field) {
        grid->addWidget(plainLabel(caption, page), row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    };
    m_import = new QLineEdit(page);
    m_import->setObjectName(QStringLiteral("txtImport"));
    m_import->setReadOnly(true);
    line(QStringLiteral("Import Name:"), m_import);
    auto *operationRow = new QWidget(page);
    auto *operationLayout = new QHBoxLayout(operationRow);
    operationLayout->setContentsMargins(0, 0, 0, 0);
    m_operation = new QComboBox(operationRow);
    m_operation->setObjectName(QStringLiteral("cmbOperation"));
    operationLayout->addWidget(m_operation, 1);
    m_diffPic = pictureLabel(componentPicture(false), operationRow);
    operationLayout->addWidget(m_diffPic);
    line(QStringLiteral("Operation:"), operationRow);
    m_finalName = new QComboBox(page);
    m_finalName->setObjectName(m_kind == ComponentKind::AddOnInstruction ? QStringLiteral("ImageCombo2")
                                                                         : QStringLiteral("ImageComboFinal"));
    m_finalName->setEditable(true);
    m_finalName->setInsertPolicy(QComboBox::NoInsert);
    // A name is kept in the letters typed: Enter on "VALVE" must not pick
    // the list's "Valve" in its place, nor the completion offer it.
    m_finalName->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // The focus may leave through the box or through its inner line edit, so both are watched and
    // eventFilter treats either as leaving the name.
    m_finalName->installEventFilter(this);
    m_finalName->lineEdit()->installEventFilter(this);
    // A pick from the list takes effect at once. The focus loss that comes with the open list is
    // ignored in eventFilter, so this signal is what commits the choice.
    connect(m_finalName, &QComboBox::activated, this, [this] { FinalName_LostFocus(); });
    line(QStringLiteral("Final Name:"), m_finalName);
    m_descr = new platform::TextBox(page);
    m_descr->setObjectName(QStringLiteral("txtDescr"));
    m_descr->setFixedHeight(56);
    line(QStringLiteral("Description:"), m_descr);
    // In the data type window these three fields stay unset, which is why showModel tests m_rev
    // before filling them.
    if (m_kind == ComponentKind::AddOnInstruction) {
        m_rev = new QLineEdit(page);
        m_rev->setObjectName(QStringLiteral("txtRev"));
        m_rev->setReadOnly(true);
        line(QStringLiteral("Revision:"), m_rev);
        m_revNote = new QLineEdit(page);
        m_revNote->setObjectName(QStringLiteral("txtRevNote"));
        m_revNote->setReadOnly(true);
        line(QStringLiteral("Revision Note:"), m_revNote);
        m_vendor = new QLineEdit(page);
        m_vendor->setObjectName(QStringLiteral("txtVendor"));
        m_vendor->setReadOnly(true);
        line(QStringLiteral("Vendor:"), m_vendor);
    }
    // Enabled once the details window of the component's state is plugged in.
    m_coll = new QPushButton(page);
    m_coll->setObjectName(QStringLiteral("cmdColl"));
    m_coll->setEnabled(false);
    connect(m_coll, &QPushButton::clicked, this, &ImportConfigWindow::cmdColl_Click);
    grid->addWidget(m_coll, row++, 1, Qt::AlignLeft);
    m_redFlagPic = pictureLabel(redFlagPicture(), page);
    m_redFlag = plainLabel(QString(), page);
    m_redFlag->setObjectName(QStringLiteral("txtRedFlag"));
    m_redFlag->setWordWrap(true);
    // The picture and its text share one grid row, so row advances with the second widget of the
    // pair and not with the first. The caution and information pairs below do the same.
    grid->addWidget(m_redFlagPic, row, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(m_redFlag, row++, 1, 1, 2);
    m_cautionPic = pictureLabel(cautionPicture(), page);
    m_caution = plainLabel(QString(), page);
    m_caution->setObjectName(QStringLiteral("txtCaution"));
    m_caution->setWordWrap(true);
    grid->addWidget(m_cautionPic, row, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(m_caution, row++, 1, 1, 2);
    m_infoPic = pictureLabel(infoPicture(), page);
    m_refsNote = plainLabel(QStringLiteral("References will be imported as configured in the References folders"), page);
    m_refsNote->setObjectName(QStringLiteral("txtRefs"));
    grid->addWidget(m_infoPic, row, 0, Qt::AlignRight);
    grid->addWidget(m_refsNote, row++, 1, 1, 2);
    // By now row is the first unused row. Giving it the stretch sends spare height below the
    // fields, which stay together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// Fills the window from the import tables and shows it. The sequence is: build the model, fill the
// tree, copy the grids, show the pages, attach the cell editors, and then do what needs a visible
// window.
void ImportConfigWindow::openImport(const QString &importedName, const QString &fileName)
{
    // A window already open on an import keeps it: the new name and file are ignored and the
    // window comes forward, so edits in progress are not replaced.
    if (m_model && isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // The comparisons take CR LF and LF alike in descriptions; the tables
    // keep the LF form they compared, for the file's every instruction and
    // the project's of its name.
    for (std::size_t i = 1; i < m_sim.Types.AOIImpDefns.dataEnd(); ++i)
        if (const QString name = m_sim.Types.AOIImpDefns[i][defnfield::Name]; !name.isEmpty())
            static_cast<void>(StoreLineEnds(m_sim.Types, AOIPair{name, name}));
    // Built in a local first, so that a load that fails reports its reason and leaves m_model and
    // the widgets as they were.
    auto model = std::make_unique<ImportConfigModel>(m_kind, m_sim.Types, importedName, fileName, m_sort);
    if (!model->loaded()) {
        platform::MessageBoxRequest box;
        box.text = model->why();
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = parentWidget();
        static_cast<void>(platform::dialogs().messageBox(box));
        return;
    }
    m_model = std::move(model);
    // A hit remembered from an earlier import would point at rows of grids that no longer exist.
    m_findMemory = FindMemory{};
    // Every opening loads the window afresh: the find bar starts empty with
    // its three fixed searches, none picked, whatever the last import sought.
    m_findBox->setCurrentIndex(-1);
    m_findBox->clearEditText();
    m_findBoxChosen = FindCategory::None;
    m_findWithin->setText(kFindWithinAtLoad);
    loadTree();
    for (int n : m_model->gridNumbers())
        copyGrid(n);
    showModel();
    // Needs the new model in place. It ties the cell editors to the model's reference grids and
    // decides whether the collision button can be used for this component.
    attachRefEditors();
    show();
    // The hook depends on a setting, but unload and closeEvent unhook without testing it, so a
    // setting changed while the window is open leaves no hook behind.
    if (m_sim.EnableScrollMouse)
        static_cast<void>(platform::hookMouseWheel(*this));
    raise();
    activateWindow();
    loadTree(); // the markers beside the nodes need the laid-out tree
    if (m_kind == ComponentKind::DataType) {
        placeRowMarker(1, 1); // where the instruction references' fill leaves it
        // The focus watches that clear and restore tab stops on this object exist in the data type
        // window alone, so the instruction window skips this step.
        m_tabStops.SaveTabStops();
    }
}

// Rebuilds the tree from the model and then places the marks. openImport calls it twice: once to
// fill the tree, and again after show, when the node rectangles can be measured.
void ImportConfigWindow::loadTree()
{
    m_tree->clear();
    const std::vector<ImportTreeNode> &nodes = m_model->tree();
    std::vector<platform::NodeId> ids(nodes.size(), 0);
    // Slot 0 is unused and a parent of 0 means a top-level node. A parent has to come before its
    // children in the list: a node with parent 1 reads ids[1], which must already be filled.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const ImportTreeNode &n = nodes[i];
        // Keys are the nodes' places, never the file's names.
        const QString key = QStringLiteral("node%1").arg(i);
        const platform::NodeAdd added =
            n.parent == 0 ? m_tree->add(key, n.text, int(n.picture))
                          : m_tree->add(ids[std::size_t(n.parent)], platform::TreeRelationship::Child, key, n.text,
                                        int(n.picture));
        platform::checkFixedKey(added.status);
        ids[i] = added.node;
    }
    // A second pass, because the children are in place only after the first loop has added the
    // whole list.
    for (std::size_t i = 1; i < ids.size(); ++i)
        m_tree->setExpanded(ids[i], true);
    // With slot 0 unused, a size above 2 means there are at least two nodes; the second one is set
    // in bold.
    if (ids.size() > 2)
        m_tree->setBold(ids[2], true);
    m_tree->select(m_tree->node(m_model->selectedNode()));
    // picA beside the component, picB and picC beside the nodes their grids fill.
    const bool aoi = m_kind == ComponentKind::AddOnInstruction;
    const NodeRole marks[3] = {NodeRole::Component, aoi ? NodeRole::Params : NodeRole::AOIRefs,
                               aoi ? NodeRole::Routines : NodeRole::DTRefs};
    // The three arrays run in parallel with m_treeMarks. In the data type window the parameter and
    // routine flags stand for the instruction and data type reference nodes, so slot k has to mean
    // the same in each array.
    const bool shown[3] = {m_model->componentPage().treeFlagShown, m_model->paramsMarkShown(),
                           m_model->routinesMarkShown()};
    for (int k = 0; k < 3; ++k) {
        const QRect rect = m_tree->nodeRect(m_tree->node(m_model->NodeIndexOfKey(marks[k])));
        // The marks line up near the right edge, not after the text: in a tree 250 pixels wide
        // they stand at x = 228. A node without a valid rectangle gets no visible mark.
        m_treeMarks[k]->move(m_tree->width() - 22, rect.top() + 1);
        m_treeMarks[k]->setVisible(shown[k] && rect.isValid());
        m_treeMarks[k]->raise();
    }
}

// Fills the fields that are set once per opening and then hands over to showComponentPage and
// showPage, which also run again after later edits.
void ImportConfigWindow::showModel()
{
    const ImportConfigModel &m = *m_model;
    m_import->setText(m.importText());
    m_finalName->clear();
    m_finalName->addItems(m.finalNames());
    // Choosing an index writes that entry into the edit field, so the model's final name is set
    // after it. An imported name that is not in the list gives -1, and the text is still filled by
    // the next line.
    m_finalName->setCurrentIndex(m.finalNames().indexOf(m.importedName()));
    m_finalName->setEditText(m.finalName());
    m_descr->setPlainText(m.description());
    if (m_rev) {
        m_rev->setText(m.revision());
        m_revNote->setText(m.revisionNote());
        m_vendor->setText(m.vendor());
    }
    m_refsNote->setVisible(m.referencesNoteShown());
    m_infoPic->setVisible(m.referencesNoteShown());
    showComponentPage();
    showPage();
}

// Repaints the parts of the component page that depend on the final name. It runs at opening and
// again whenever the name is left.
void ImportConfigWindow::showComponentPage()
{
    const ComponentPageView &v = m_model->componentPage();
    m_redFlag->setText(m_model->redFlagText());
    // The reference editors write to this same label through their componentCaution hook; this
    // call puts the model's own text back.
    m_caution->setText(m_model->cautionText());
    m_coll->setText(v.collCaption);
    m_operation->clear();
    m_operation->addItems(v.operations);
    // The box is not editable, so this picks the matching entry. A text that is not among the
    // entries would leave the first one selected.
    m_operation->setCurrentText(v.operation);
    m_descr->setEnabled(v.descriptionEnabled);
    for (QWidget *w : {static_cast<QWidget *>(m_redFlagPic), static_cast<QWidget *>(m_redFlag),
                       static_cast<QWidget *>(m_cautionPic), static_cast<QWidget *>(m_caution)})
        w->setVisible(v.flagsShown);
    m_diffPic->setPixmap(componentPicture(!v.diffPictureShown));
    m_prevFlag->setEnabled(v.flagButtonsEnabled);
    m_nextFlag->setEnabled(v.flagButtonsEnabled);
    m_errors->setPlainText(v.log);
    m_ready->setText(v.ready);
    // A mark still at (0, 0) has not been placed by loadTree and would show in the tree's corner,
    // so it stays hidden even when the flag is set.
    m_treeMarks[0]->setVisible(v.treeFlagShown && m_treeMarks[0]->pos() != QPoint());
}

// Brings the stack, title, tree selection and row marker in line with the page the model says is
// current. Handlers change the model first and call this afterwards; it decides nothing itself.
void ImportConfigWindow::showPage()
{
    const ImportPage page = m_model->page();
    int index = kComponentPage;
    switch (page) {
    case ImportPage::Component: index = kComponentPage; break;
    case ImportPage::Errors: index = kErrorsPage; break;
    default: index = stackIndexOf(m_model->CurrentGrid()); break;
    }
    m_pages->setCurrentIndex(index);
    // The box covers a cell of the page being left. FindNext therefore calls ShowFoundCell after
    // showPage, or the box for a new hit would be hidden again here.
    m_nameBox->hide();
    m_title->setText(m_model->pageTitle());
    m_tree->select(m_tree->node(m_model->selectedNode()));
    // The data type window shows its row marker on both grid pages where it
    // was last placed; the instruction window's pages hide it.
    const bool gridPage = index >= 1 && index <= 4;
    // The "row" property exists from the first placeRowMarker until the window unloads, so its
    // validity tells whether the marker has a place to be shown at.
    m_picDark->setVisible(m_kind == ComponentKind::DataType && gridPage && m_picDark->property("row").isValid());
    if (m_picDark->isVisible())
        m_picDark->raise();
    if (page == ImportPage::Component)
        focusVisibleFindDialog();
}

// Moves the marker over column 0 of a row and remembers the row for a later click. Grid positions
// are in twips and the marker is a child of the window, so the position is converted to pixels and
// then mapped. With unscrolled rows 19 pixels high, row 2 starts at 38 and the marker's top is 42
// pixels down the grid.
void ImportConfigWindow::placeRowMarker(int number, int row)
{
    platform::FlexGrid *fg = flexGrid(number);
    const QPoint at = fg->mapTo(this, QPoint(4, 4 + platform::FlexGrid::toPixels(fg->RowPos(row))));
    m_picDark->move(at);
    m_picDark->setProperty("row", row);
}

// Copies the whole model grid, cells, colours, pictures and cursor, into the widget. The widget
// keeps no state of its own that matters, so code that changes a model grid has to call this
// before the change can be seen.
void ImportConfigWindow::copyGrid(int number)
{
    const ImportGrid *model = m_model->grid(number);
    platform::FlexGrid *g = flexGrid(number);
    if (!model || !g)
        return;
    // Repainting is off until the end of the copy; a return added between here and setRedraw(true)
    // would leave the grid frozen.
    g->setRedraw(false);
    g->setCols(model->Cols());
    g->setRows(model->Rows());
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setFillStyle(platform::FlexGrid::FillRepeat);
    g->setFocusRect(platform::FlexGrid::FocusRectHeavy);
    g->setScrollTrack(true);
    g->setRowHeightMin(platform::FlexGrid::toTwips(19));
    g->setGridColor(importcolour::kSilver);
    g->setBackColor(model->defaultBody());
    g->setBackColorFixed(importcolour::kButtonFace);
    g->setBackColorBkg(importcolour::kButtonFace);
    for (int c = 0; c < model->Cols(); ++c) {
        g->setColWidth(c, model->ColWidth(c));
        // A negative alignment means the column has none of its own, and the widget's default
        // stays.
        if (model->column(c).alignment >= 0)
            g->setColAlignment(c, model->column(c).alignment);
    }
    for (int r = 0; r < model->Rows(); ++r)
        for (int c = 0; c < model->Cols(); ++c) {
            const ImportCell &cell = model->cell(r, c);
            g->setTextMatrix(r, c, cell.text);
            platform::FlexGrid::CellFormat format;
            format.back = cell.back;
            format.fore = cell.fore;
            format.picture = gridPicture(cell.picture);
            format.pictureAlignment = c == 6 ? platform::FlexGrid::AlignLeftCenter : platform::FlexGrid::AlignCenterCenter;
            g->setCellFormatAt(r, c, format);
        }
    // Works out how many body rows fit and gives the number back to the model. A viewport 419
    // pixels high with a 19 pixel header leaves 400, and 400 / 19 gives 21 rows. The lower bound
    // of 1 keeps the division valid and the result usable for a grid not yet laid out.
    const int rowPixels = std::max(1, platform::FlexGrid::toPixels(g->RowHeight(1)));
    const int bodyPixels = g->viewport()->height() - platform::FlexGrid::toPixels(g->RowHeight(0));
    const_cast<ImportGrid *>(model)->VisibleRows = std::max(1, bodyPixels / rowPixels);
    if (model->TopRow >= 1 && model->TopRow < model->Rows())
        g->setTopRow(model->TopRow);
    // The model's cursor may lie past the end after rows or columns were removed: Row 7 in a grid
    // of 5 rows becomes 4.
    g->setRow(std::min(model->Row, model->Rows() - 1));
    g->setCol(std::min(model->Col, model->Cols() - 1));
    g->setRedraw(true);
}

platform::FlexGrid *ImportConfigWindow::flexGrid(int number)
{
    // Takes the number counted from 1 and gives null outside 1 to 4, which copyGrid and
    // placeNameBox test for.
    return number >= 1 && number <= 4 ? m_grids[std::size_t(number - 1)] : nullptr;
}

// --- handlers

void ImportConfigWindow::TreeView1_NodeClick(int index)
{
    // The widgets live on after unload has dropped the model, so a late signal can still arrive
    // here.
    if (!m_model)
        return;
    m_model->nodeClick(index);
    showPage();
}

void ImportConfigWindow::cmdPrevFlag_Click()
{
    if (!m_model)
        return;
    m_model->flagClick();
    m_ready->setText(m_model->componentPage().ready);
    showPage();
}

void ImportConfigWindow::cmdNextFlag_Click()
{
    // Both buttons take the same step: the model's flagClick has no direction.
    cmdPrevFlag_Click();
}

void ImportConfigWindow::FinalName_LostFocus()
{
    if (!m_model)
        return;
    // Hands the typed name to the model and redraws the page from its answer. The redraw refills
    // the operation list as well, so the operation shown afterwards is the model's.
    m_model->finalNameLeft(m_finalName->currentText());
    showComponentPage();
}

// Returns true when the window has just unloaded; the caller must then stop, since the model is
// gone.
bool ImportConfigWindow::closeIfImportChanged()
{
    if (!m_model || !m_model->importTablesChanged())
        return false;
    unload();
    return true;
}

// Collects what is still in the widgets, then applies the import. Order matters: leaving the final
// name refills the operation list, so the operation is read after it, and the plan is made once
// name, cell editors, operation and description have reached the model.
void ImportConfigWindow::cmdOK_Click()
{
    if (!m_model)
        return;
    if (m_model->importTablesChanged()) {
        // Copied before unload, which destroys the model that holds the name. The message box
        // belongs to the parent because this window is closed by then.
        const QString name = m_model->importedName();
        unload();
        platform::MessageBoxRequest box;
        box.text = QStringLiteral("Another file was read for import since this window opened, so '%1' can no longer "
                                  "be imported from it. Import the file again.")
                       .arg(name);
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = parentWidget();
        static_cast<void>(platform::dialogs().messageBox(box));
        return;
    }
    // A name typed but never left counts as left.
    if (m_finalName->currentText().trimmed() != m_model->finalName())
        FinalName_LostFocus();
    // An editor that cannot settle its cell stops the import here, and the window stays open with
    // the model intact.
    if (!settleRefEditors())
        return;
    m_model->setOperation(m_operation->currentText());
    if (m_descr->isEnabled())
        m_model->setDescription(m_descr->toPlainText());
    ImportHooks hooks;
    hooks.ConfirmNewWarning = [this] { return m_model->ConfirmNewWarning(this); };
    hooks.views = m_views;
    hooks.owner = this;
    const ImportOutcome outcome = applyImport(m_sim, m_model->plan(), hooks);
    // An outcome that does not close the window leaves model and editors attached, so the user can
    // change something and press OK again.
    if (outcome.closesWindow())
        unload();
}

void ImportConfigWindow::cmdCancel_Click()
{
    unload();
}

void ImportConfigWindow::cmdHelp_Click()
{
    platform::dialogs().showHelp(kImportHelpFile, kImportHelpTopic, 0);
}

void ImportConfigWindow::grid_MouseDown(int number, int button, int row, int col)
{
    ImportGrid *g = m_model ? m_model->grid(number) : nullptr;
    if (!g)
        return;
    // Stored before anything else, because sorting, the header menu and the body menu read the
    // clicked place from m_sort and not from their arguments.
    m_sort.ClickRow = row;
    m_sort.ClickCol = col;
    m_nameBox->hide();
    if (row == 0) {
        // Button 1 is the left and button 2 the right. A left press on a header other than column
        // 0 arms the sort that grid_DblClick may carry out; a right press prepares the column for
        // the menu.
        if (button == 1) {
            g->DoGrey();
            m_picDark->hide();
            if (col >= 1)
                m_sort.SortArmed = true;
            copyGrid(number);
        } else if (button == 2 && col >= 1) {
            // The header menu that opens on release acts on this column.
            g->Row = 0;
            g->Col = col;
            copyGrid(number);
            flexGrid(number)->setFocus(Qt::MouseFocusReason);
        }
        return;
    }
    if (button != 1)
        return;
    // Column 0 selects the whole row through the model, while a press on any other column clears
    // the grey marks.
    if (col == 0) {
        m_model->SelectGridRow(number, row);
        showPage();
    } else {
        g->DoGrey();
    }
    // Copied before the marker is placed, since the marker's position is read from the widget. The
    // cell editors get the press last, over a grid that is already up to date.
    copyGrid(number);
    // The row marker over the row's column-0 cell.
    placeRowMarker(number, row);
    m_picDark->show();
    m_picDark->raise();
    if (RefEditorWidgets *editors = refEditorWidgets(number))
        editors->press(button, row, col);
}

void ImportConfigWindow::grid_MouseUp(int number, int button, int row, int col)
{
    if (!m_model || !m_model->grid(number))
        return;
    m_sort.ClickRow = row;
    m_sort.ClickCol = col;
    if (row > 0) {
        // Editors and name boxes left open by an earlier click are put away before this release is
        // handled. Grid 1 holds the instruction references; other grids here use the data type
        // reference editors.
        if (m_kind == ComponentKind::DataType) {
            HideNameBoxes();
            if (number == 1)
                HideAOIRefEditors();
            else
                HideDataTypeRefEditors();
        }
        if (RefEditorWidgets *editors = refEditorWidgets(number)) {
            editors->release(button, row, col);
            if (button == 1 && col == 5)
                openRowDetails(number, row);
        } else if (button == 1 && col == 5) {
            // The ellipsis of a parameter or routine row.
            if (const std::optional<DetailsRequest> request = m_model->memberDetailsFor(number, row, false))
                runRowDetails(number, row, *request);
            // The details window may be modal, and this window can be closed while it runs. The
            // reference branch above needs no such test, as a left release returns before the
            // model is used again.
            if (!m_model)
                return;
        }
    }
    if (button != 2)
        return;
    if (row == 0) {
        headerMenu(number);
        return;
    }
    // The right-clicked row becomes the selected one first, so the menu stands over the row it
    // will act on.
    m_model->SelectGridRow(number, row);
    showPage();
    copyGrid(number);
    bodyMenu(number);
}

void ImportConfigWindow::grid_DblClick(int number)
{
    ImportGrid *g = m_model ? m_model->grid(number) : nullptr;
    // Uses the armed state and clicked column that the preceding press left in m_sort, and copies
    // the grid only if the sort reports that it did something.
    if (g && doubleClickSort(*g, m_sort))
        copyGrid(number);
}

void ImportConfigWindow::grid_MouseMove(int number, int row, int col)
{
    const ImportGrid *g = m_model ? m_model->grid(number) : nullptr;
    if (!g)
        return;
    // No answer from the model leaves the current tooltip as it is; row -1 arrives here when the
    // pointer is below the last row.
    if (const std::optional<QString> tip = g->tooltipAt(row, col))
        flexGrid(number)->setToolTipText(*tip);
}

void ImportConfigWindow::headerMenu(int number)
{
    ImportGrid &g = *m_model->grid(number);
    auto toggles = std::make_shared<platform::PopupMenu>(QStringLiteral("mnuToggle"), QStringLiteral("Toggle Column"));
    for (std::size_t k = 0; k < g.traits().toggles.size(); ++k) {
        const int at = toggles->add(g.traits().toggles[k].caption);
        toggles->item(at)->checked = g.toggleChecked(int(k));
    }
    platform::PopupMenu menu(QStringLiteral("menu_Top"));
    static_cast<void>(menu.add(QStringLiteral("Sort Column")));
    static_cast<void>(menu.add(QStringLiteral("Hide Column")));
    static_cast<void>(menu.addSubmenu(toggles));
    const std::optional<platform::PopupChoice> choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice)
        return;
    // Both menus number their items from 0, so the menu's name is tested before the index. The
    // last branch hides the column as part of its condition and gets to the message only when the
    // grid refuses.
    if (choice->menu == toggles->name())
        g.toggleColumn(choice->index);
    else if (choice->index == 0)
        sortColumnCommand(g, m_sort);
    else if (choice->index == 1 && !g.hideColumn(m_sort.ClickCol))
        // The name, icon and operation columns carry the import itself.
        m_ready->setText(QStringLiteral("The \"%1\" column stays shown: Hide Column hides only the columns Toggle "
                                        "Column lists.")
                             .arg(g.TextMatrix(0, m_sort.ClickCol).trimmed()));
    copyGrid(number);
}

void ImportConfigWindow::bodyMenu(int number)
{
    // The item opens the row's details where a details window is plugged
    // in: a reference row by its editors, a parameter or routine row by
    // the instruction's own lookup.
    RefEditors *editors = m_model->refEditors(number);
    // Kept in a local so that the row used after the menu closes is the one the menu was opened
    // for.
    const int row = m_sort.ClickRow;
    const std::optional<DetailsRequest> request =
        editors ? editors->menuDetailsFor(row) : m_model->memberDetailsFor(number, row, true);
    const bool shown = request && m_details && m_details->enabled(request->kind);
    platform::PopupMenu menu(QStringLiteral("menu_Bot"));
    const int item = menu.add(m_model->grid(number)->traits().bodyMenu);
    // The single item is what the menu is for: shown as its default, and
    // always offered; a row it can show nothing for says why.
    menu.item(item)->isDefault = true;
    if (!platform::showPopup(menu, QCursor::pos(), this))
        return;
    // The details request was worked out before the menu opened. Without a request, or with one
    // whose window is not enabled, the choice leads to the message below, which tells the two
    // cases apart.
    if (shown) {
        runRowDetails(number, row, *request);
        return;
    }
    platform::MessageBoxRequest box;
    box.text = ImportConfigModel::noDetailsWhy(request.has_value());
    box.icon = platform::MsgIcon::Information;
    box.owner = this;
    static_cast<void>(platform::dialogs().messageBox(box));
}

void ImportConfigWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the open cell editors first; with none open it closes.
    if (event->key() == Qt::Key_Escape) {
        escapeKey();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Rejecting a dialog ends its modal loop, and the code waiting in runRowDetails or cmdColl_Click
// goes on after this window has dropped its model. Those callers test m_model right after the loop
// for that reason.
void ImportConfigWindow::closeDetailsWindows()
{
    // A collision or properties window still open over this one (a project
    // handed over by the viewer opens under it, and the properties of an
    // instruction reference stay open beside it) closes with it and
    // chooses nothing: a modal loop returns to a window without a model.
    for (QDialog *details : findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        if (details->isVisible())
            details->done(QDialog::Rejected);
    // The one this window opened over the main window goes as well.
    if (m_mainDialogsBefore && parentWidget())
        for (QDialog *details : parentWidget()->findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
            if (details->isVisible()
                && std::find(m_mainDialogsBefore->begin(), m_mainDialogsBefore->end(), details)
                       == m_mainDialogsBefore->end())
                details->done(QDialog::Rejected);
}

void ImportConfigWindow::closeEvent(QCloseEvent *event)
{
    // Comes first: the find dialog may be a child too, and once hidden it is passed over by the
    // visibility test in closeDetailsWindows.
    unloadFindDialog();
    // The close box as well as Cancel and OK.
    closeDetailsWindows();
    static_cast<void>(platform::unhookMouseWheel(*this));
    for (RefEditorWidgets *editors : m_refWidgets)
        if (editors)
            editors->attach(nullptr);
    // The editors are detached just above, so that none of them still refers to the model when it
    // is destroyed.
    m_model.reset();
    m_picDark->hide();
    // An invalid value makes showPage keep the marker hidden until placeRowMarker sets a row for
    // the next import.
    m_picDark->setProperty("row", QVariant());
    event->accept();
}

bool ImportConfigWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the drop-down list also takes the focus away. The name is not being left then, so a
    // visible list blocks the commit.
    if ((watched == m_finalName || watched == m_finalName->lineEdit()) && event->type() == QEvent::FocusOut
        && !m_finalName->view()->isVisible())
        FinalName_LostFocus();
    if (watched == m_picDark && event->type() == QEvent::MouseButtonPress && m_model) {
        // The stack position of a grid page equals the grid's number, so the current page says
        // which grid the marker stands on.
        const int grid = m_pages->currentIndex();
        if (grid >= 1 && grid <= 4) {
            m_model->SelectGridRow(grid, m_picDark->property("row").toInt());
            copyGrid(grid);
            showPage();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ImportConfigWindow::unload()
{
    unloadFindDialog();
    closeDetailsWindows();
    static_cast<void>(platform::unhookMouseWheel(*this));
    for (RefEditorWidgets *editors : m_refWidgets)
        if (editors)
            editors->attach(nullptr);
    m_model.reset();
    m_picDark->hide();
    m_picDark->setProperty("row", QVariant());
    // Sends closeEvent, which goes through the same steps a second time; each of them therefore
    // has to work with the model, the find dialog and the hook already gone.
    close();
}

// --- find

ImportFindDialog &ImportConfigWindow::loadFindDialog()
{
    // Made at first use and again after each unloadFindDialog. The hooks hold this window's
    // pointer, which is why the destructor deletes the dialog explicitly.
    if (!m_findDialog) {
        FindDialogHooks hooks;
        hooks.findNext = [this](const FindOptions &options) {
            if (!m_model)
                return;
            // The marks of an earlier hit go first.
            for (int n : m_model->gridNumbers()) {
                m_model->DoGrey(n);
                copyGrid(n);
            }
            FindNext(options);
        };
        hooks.findWithin = [this](const QString &text) { m_findWithin->setText(text); };
        hooks.hideNameBox = [this] { m_nameBox->hide(); };
        hooks.unload = [this] { unloadFindDialog(); };
        hooks.status = [this](const QString &text) { m_ready->setText(text); };
        m_findDialog = new ImportFindDialog(m_kind, std::move(hooks), this);
    }
    return *m_findDialog;
}

void ImportConfigWindow::unloadFindDialog()
{
    if (!m_findDialog)
        return;
    // The next reference loads it afresh; it may still be inside its own
    // handler, so it goes once that returns.
    ImportFindDialog *dialog = m_findDialog;
    // Cleared before hide, so anything that runs while the old dialog waits for deletion sees
    // none, and the next loadFindDialog makes a new one.
    m_findDialog = nullptr;
    dialog->hide();
    dialog->deleteLater();
    // The find bar now searches with the ticks a fresh dialog starts with
    // ("Final Name" alone in the instruction window): "Find Within:" says
    // so, not the ticks that went with the dialog.
    m_findWithin->setText(findWithinText(findDialogTable(m_kind).initialTicks));
}

void ImportConfigWindow::focusVisibleFindDialog()
{
    if (m_findDialog && m_findDialog->isVisible()) {
        m_findDialog->raise();
        m_findDialog->activateWindow();
    }
}

void ImportConfigWindow::cmdFindPrev_Click()
{
    findBarClick(true);
}

void ImportConfigWindow::cmdFindNext_Click()
{
    findBarClick(false);
}

void ImportConfigWindow::findBarClick(bool up)
{
    if (!m_model)
        return;
    ImportFindDialog &dialog = loadFindDialog();
    dialog.setUp(up);
    const QString text = m_findBox->currentText().trimmed();
    // Read after setUp so that the copy carries the direction of the button pressed.
    FindOptions options = dialog.state().options();
    // Text in the bar overrides the dialog's text and category for this search, while the other
    // options stay the dialog's. With an empty bar and a visible dialog, the dialog's own text is
    // used instead.
    if (!text.isEmpty()) {
        if (dialog.isVisible())
            dialog.setFindText(text, m_findBoxChosen);
        options.text = text;
        options.category = m_findBoxChosen;
    } else if (!dialog.isVisible()) {
        // Nothing to search for yet: the dialog asks, over this window,
        // and this click searches nothing.
        if (dialog.parentWidget() != this)
            dialog.setParent(this, dialog.windowFlags());
        static_cast<void>(platform::dialogs().runModal(dialog));
        return;
    }
    FindNext(options);
}

void ImportConfigWindow::cmdFind_Click()
{
    if (!m_model)
        return;
    ImportFindDialog &dialog = loadFindDialog();
    dialog.setUp(false);
    // Modeless over the main window, so the student can work in this one.
    QWidget *owner = parentWidget() ? parentWidget() : this;
    // setParent without flags would turn the dialog into a plain child widget inside its owner;
    // passing its own flags keeps it a window. Changing the parent also hides it, so show has to
    // follow.
    if (dialog.parentWidget() != owner)
        dialog.setParent(owner, dialog.windowFlags());
    // findBarClick may have run this same dialog modal before.
    dialog.setModal(false);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void ImportConfigWindow::FindNext(const FindOptions &options)
{
    if (!m_model)
        return;
    // The qualified name is needed because this method hides the free function of the same name.
    // m_findMemory carries over from one search to the next, so it must be the same object for the
    // whole import.
    const FindResult result = varnholt::FindNext(*m_model, m_sim.Types, m_findMemory, options);
    // The grid is copied before the page is shown and the name box placed, because the box takes
    // its position from the widget's current cell, which copyGrid sets from the model.
    if (result.hit())
        copyGrid(result.grid);
    showPage();
    if (result.kind == FindResult::Kind::CellHit)
        ShowFoundCell(result);
    if (!result.status.isEmpty())
        m_ready->setText(result.status);
    if (!result.hit())
        focusVisibleFindDialog();
}

void ImportConfigWindow::ShowFoundCell(const FindResult &hit)
{
    platform::FlexGrid *fg = flexGrid(hit.grid);
    const ImportGrid *g = m_model->grid(hit.grid);
    if (!fg || !g)
        return;
    m_nameBoxGrid = hit.grid;
    m_nameBox->setText(g->TextMatrix(hit.row, hit.col));
    // Four pixels narrower than the column, so a 100 pixel column gets a box of 96; the lower
    // bound of 1 covers a column with almost no width.
    m_nameBox->setFixedWidth(std::max(1, platform::FlexGrid::toPixels(fg->ColWidth(hit.col)) - 4));
    placeNameBox();
    // Starts from the style's own palette, so a base colour set for an earlier hit does not carry
    // over.
    QPalette palette = m_nameBox->style()->standardPalette();
    if (m_kind == ComponentKind::DataType) {
        // The box takes the look of the cell it covers: grey over a plain
        // cell, white over one painted for editing.
        const int r = fg->CellBackColor() == 0 ? 128 : 255;
        palette.setColor(QPalette::Base, QColor(r, r, r));
    }
    m_nameBox->setPalette(palette);
    m_nameBox->show();
    m_nameBox->raise();
    m_nameBox->setSelection(hit.matchStart, hit.matchLength);
}

void ImportConfigWindow::placeNameBox()
{
    // Over the grid's current cell, in the window's pixels.
    platform::FlexGrid *fg = flexGrid(m_nameBoxGrid);
    if (!fg)
        return;
    // The cell's offset is relative to the grid, so the grid's corner is added. With the corner at
    // (260, 40) and the cell at (120, 57) pixels, the box goes to (383, 100).
    const QPoint origin = fg->mapTo(this, QPoint(0, 0));
    m_nameBox->move(origin.x() + platform::FlexGrid::toPixels(fg->CellLeft()) + 3,
                    origin.y() + platform::FlexGrid::toPixels(fg->CellTop()) + 3);
}

} // namespace varnholt::importwindow
