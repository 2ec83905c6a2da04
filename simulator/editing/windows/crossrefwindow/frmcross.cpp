#include "simulator/editing/windows/crossrefwindow/frmcross.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/images/images.h"
#include "platform/forms/wheelhook.h"
#include "simulator/state/organizertree.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace varnholt {

using namespace crossref;

namespace {

constexpr int kTwips = platform::FlexGrid::TwipsPerPixel;
constexpr int kPanelHeight = 84; // the boxes above the grid, in pixels

// The name box: its drop-down asks the pane first, which may open a picker
// in place of the list.
class NameBox : public QComboBox {
public:
    explicit NameBox(std::function<bool()> dropDown) : m_dropDown(std::move(dropDown)) {}
    void showPopup() override
    {
        if (!m_dropDown())
            QComboBox::showPopup();
    }

private:
    std::function<bool()> m_dropDown;
};

// The scope and show boxes: a box with a drop arrow whose press opens the
// pane's tree under it instead of a list; the arrow never closes the tree.
class DropBox : public QToolButton {
public:
    explicit DropBox(std::function<void()> open) : m_open(std::move(open))
    {
        setPopupMode(QToolButton::InstantPopup);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setMenu(new QMenu(this)); // draws the arrow; never shown
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_open();
    }
    void mouseReleaseEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool opens = event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space
                           || ((event->modifiers() & Qt::AltModifier) && event->key() == Qt::Key_Down);
        if (opens)
            m_open();
        else
            QToolButton::keyPressEvent(event);
    }

private:
    std::function<void()> m_open;
};

// The type box: opening its list closes the pane's other drop-downs.
class TypeBox : public QComboBox {
public:
    explicit TypeBox(std::function<void()> closing) : m_closing(std::move(closing)) {}
    void showPopup() override
    {
        m_closing();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_closing;
};

QTreeWidget *dropTree(const QString &name, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIconSize(QSize(16, 16));
    tree->hide();
    return tree;
}

constexpr int kKeyRole = Qt::UserRole;
constexpr int kShowKindRole = Qt::UserRole + 1;

// The grid cut to its heading row with every heading blank, until the next
// column set-up: what a scope choice or the type chosen again leaves.
RefGrid blankHeadingRow(const RefGrid &shown)
{
    RefGrid g;
    g.widths = shown.widths;
    for (qsizetype c = 0; c < shown.headings.size(); ++c)
        g.headings << QString();
    return g;
}

} // namespace

frmCross::frmCross(Simulator &sim, CrossRefHost &host, QWidget *parent) : QWidget(parent), m_sim(sim), m_host(host)
{
    setObjectName(QStringLiteral("frmCross"));
    setWindowTitle(QStringLiteral("Cross Reference"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    // Hooked once every control is in place: the wheel over any of them is
    // routed as this pane's.
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

void frmCross::buildControls()
{
    auto place = [this](QWidget *w, int left, int top, int width, int height) {
        w->setParent(this);
        w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
    };
    auto *typeLabel = new QLabel(QStringLiteral("Type:"));
    place(typeLabel, 120, 180, 600, 255);
    m_cmbType = new TypeBox([this] { closeDropDowns(); });
    m_cmbType->setObjectName(QStringLiteral("cmbType"));
    m_cmbType->addItems(refTypeCaptions());
    place(m_cmbType, 720, 150, 1725, 315);
    auto *nameLabel = new QLabel(QStringLiteral("Name:"));
    place(nameLabel, 120, 720, 600, 255);
    m_cmbName = new NameBox([this] {
        cmbName_DropDown();
        return namePicker() != nullptr;
    });
    m_cmbName->setObjectName(QStringLiteral("cmbName"));
    m_cmbName->setEditable(true);
    m_cmbName->setInsertPolicy(QComboBox::NoInsert);
    place(m_cmbName, 720, 690, 2490, 315);
    m_scopeLabel = new QLabel(QStringLiteral("Scope:"));
    place(m_scopeLabel, 2580, 180, 690, 255);
    m_scope = new DropBox([this] { picScope_Click(); });
    m_scope->setObjectName(QStringLiteral("ImageComboScope"));
    place(m_scope, 3270, 150, 1740, 330);
    m_showLabel = new QLabel(QStringLiteral("Show:"));
    place(m_showLabel, 5190, 180, 690, 255);
    m_cmbShow = new DropBox([this] { picShow_Click(); });
    m_cmbShow->setObjectName(QStringLiteral("cmbShow"));
    m_cmbShow->setText(QStringLiteral("Show All"));
    place(m_cmbShow, 5940, 150, 1725, 315);
    m_refresh = new QPushButton(QStringLiteral("Refresh"));
    m_refresh->setObjectName(QStringLiteral("cmdRefresh"));
    place(m_refresh, 5940, 690, 1740, 345);
    m_grid = new platform::FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setFixedCols(0);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    // The trees lie over the grid under their boxes, as wide as the grid
    // needs them; each is built when its box opens it.
    m_scopeTree = dropTree(QStringLiteral("TreeView1"), this);
    m_scopeTree->setGeometry(3270 / kTwips, 480 / kTwips, 3210 / kTwips, 1800 / kTwips);
    m_scopeTree->installEventFilter(this);
    m_showTree = dropTree(QStringLiteral("TreeView2"), this);
    m_showTree->setGeometry(5940 / kTwips, 465 / kTwips, 3210 / kTwips, 2400 / kTwips);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);

    m_menu = new QMenu(QStringLiteral("CrossRef"), this);
    m_menu->setObjectName(QStringLiteral("mnuCrossRef"));
    const QStringList captions{"Goto Location", "Edit Tag", "Monitor Tag", "Trend Tag"};
    for (int i = 0; i < captions.size(); ++i) {
        QAction *a = m_menu->addAction(captions[i]);
        a->setObjectName(QStringLiteral("mnuCross_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuCross_Click(i); });
    }

    connect(m_scopeTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1_NodeClick(item); });
    connect(m_scopeTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { TreeView1_NodeClick(item); });
    connect(m_showTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { showNodeClick(item); });
    connect(m_showTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { showNodeClick(item); });
    connect(m_cmbType, &QComboBox::activated, this, [this](int index) { chooseType(index); });
    connect(m_cmbName, &QComboBox::activated, this, [this](int) { chooseName(m_cmbName->currentText()); });
    connect(m_cmbName->lineEdit(), &QLineEdit::returnPressed, this, [this] { chooseName(m_cmbName->currentText()); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { chooseName(m_cmbName->currentText()); });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (!m_building && index >= 0)
            chooseTab(index);
    });
    // A press on the heading arms the sort of the next double click, and
    // makes the pressed column the one sorted; the heading row never
    // becomes the current row.
    connect(m_grid, &platform::FlexGrid::MouseDown, this, [this](int, int, int, int) {
        if (m_grid->MouseRow() != 0)
            return;
        m_headerClicked = true;
        if (m_grid->MouseCol() >= 0 && m_grid->MouseCol() < m_grid->Cols())
            m_grid->setCol(m_grid->MouseCol());
    });
    connect(m_grid, &platform::FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(m_grid, &platform::FlexGrid::MouseUp, this, [this](int button, int, int x, int y) {
        if (button != 2)
            return;
        QMenu &menu = contextMenu();
        menu.popup(m_grid->viewport()->mapToGlobal(QPoint(x / kTwips + 50, y / kTwips + 10)));
    });
}

void frmCross::Form_Load(const CrossRefRequest &request)
{
    load(request, false);
}

void frmCross::load(const CrossRefRequest &request, bool reselecting)
{
    closeNamePicker();
    m_request = request;
    m_building = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    const auto info = refTypeInfo(request.TypeToShow);
    if (info) {
        m_cmbType->setCurrentIndex(request.TypeToShow);
        for (const QString &tab : info->tabs)
            m_tabs->addTab(tab);
        m_tabs->setCurrentIndex(0);
    }
    m_building = false;
    buildScopeMenu();
    setScopeText(request.scope);
    if (!info) {
        showRows({});
        return;
    }
    const RefType type = RefType(request.TypeToShow);
    m_cmbName->clear();
    if (type != RefType::Routine)
        m_cmbName->addItems(nameList(m_sim, type, type == RefType::Tag ? request.scope : QString(), request.name));
    else if (reselecting)
        m_cmbName->addItem(QString()); // the scope box then lists a program's or an instruction's routines
    else
        m_cmbName->addItems(routineListAtOpening(m_sim, request.scope, request.name));
    m_cmbName->setEditText(request.name);
    m_scope->setVisible(type == RefType::Tag || type == RefType::Routine);
    m_scopeLabel->setVisible(m_scope->isVisibleTo(this));
    // The show box is a tag's, on every tab.
    m_cmbShow->setVisible(type == RefType::Tag);
    m_showLabel->setVisible(type == RefType::Tag);
    if (type != RefType::Tag)
        m_showTree->hide();
    if (type == RefType::Tag && reselecting) {
        // The type box's Tag searches nothing: the grid waits for a name,
        // and the show tree holds its headings alone.
        m_cmbName->clear();
        m_cmbName->setEditText(QString());
        showRows(SetUpAOIGrid());
        buildShowTree();
        return;
    }
    switch (type) {
    case RefType::Tag: showTag(); break;
    case RefType::DataType: showRows(FillTagHierarchy(m_sim, request.name)); break;
    case RefType::AddOnInstruction: showCalls(); break;
    case RefType::Routine: showRoutineCalls(); break;
    default: showRows(noCrossReferenceGrid(type)); break;
    }
}

void frmCross::showRoutineCalls()
{
    // The routine's own program; the controller scope (or none) names every program.
    const QString scope = searchScope(m_sim, m_request.scope);
    showRows(routineCallsGrid(m_sim, m_request.name, scope == kControllerScope ? QString() : scope));
}

void frmCross::showCalls()
{
    showRows(aoiCallsGrid(m_sim, m_request.name));
    m_sort = {3, true}; // the calls come sorted by their instance tags
}

void frmCross::showTag()
{
    const LogicSearch found = FillTagRefs(m_sim, m_request.name, m_request.scope);
    RefGrid rows = byLogicGrid(found);
    describeLogicRows(m_sim, m_request.name, rows);
    showRows(std::move(rows));
    // The show tree is the By Logic rows' and stays as built while another
    // tab is on view.
    buildShowTree();
    if (!found.stoppedAt.isEmpty()) {
        m_notice->setText(QStringLiteral("The search stopped at %1: its text cannot be read (an operand list or a "
                                         "subscript is not closed). Rungs after it were not searched.")
                              .arg(found.stoppedAt));
        m_notice->show();
        layoutGrid();
    }
}

void frmCross::showRows(RefGrid rows)
{
    m_allRows = std::move(rows);
    m_sort = {};
    m_notice->setText(m_allRows.notice);
    m_notice->setHidden(m_allRows.notice.isEmpty());
    chooseShow({});
}

void frmCross::buildShowTree()
{
    m_showTree->clear();
    auto add = [](QTreeWidgetItem *parent, QTreeWidget *tree, const QString &text, int kind) {
        auto *item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        item->setData(0, kKeyRole, text);
        item->setData(0, kShowKindRole, kind);
        return item;
    };
    add(nullptr, m_showTree, QStringLiteral("Show All"), ShowChoice::All);
    add(nullptr, m_showTree, QStringLiteral("Destructive"), ShowChoice::Destructive);
    add(nullptr, m_showTree, QStringLiteral("Non-destructive"), ShowChoice::NonDestructive);
    const ShowTree tree = FillShowTree(m_allRows);
    const std::pair<const char *, std::pair<ShowChoice::Kind, const QStringList *>> branches[] = {
        {"Reference", {ShowChoice::Reference, &tree.references}},
        {"Container", {ShowChoice::Container, &tree.containers}},
        {"Routine", {ShowChoice::Routine, &tree.routines}},
        {"Element", {ShowChoice::Element, &tree.elements}},
    };
    for (const auto &[caption, branch] : branches) {
        QTreeWidgetItem *root = add(nullptr, m_showTree, QString::fromLatin1(caption), -1); // a heading picks nothing
        for (const QString &text : *branch.second)
            add(root, m_showTree, text, branch.first);
    }
}

void frmCross::picShow_Click()
{
    m_scopeTree->hide();
    closeNamePicker();
    m_picker = nullptr;
    m_host.closeAOITagBrowser();
    m_showTree->move(m_cmbShow->x(), m_cmbShow->geometry().bottom() + 1);
    m_showTree->show();
    m_showTree->raise();
}

void frmCross::showNodeClick(QTreeWidgetItem *item)
{
    const int kind = item ? item->data(0, kShowKindRole).toInt() : -1;
    if (kind < 0)
        return; // a heading: the tree stays open
    m_showTree->hide();
    // Only the By Logic rows have the columns the entries pick by: on the
    // other tabs an entry that would hide rows says so and hides none.
    if (kind != ShowChoice::All && m_tabs->currentIndex() != 0) {
        m_notice->setText(QStringLiteral("The Show box picks among the By Logic rows: choose the By Logic tab, "
                                         "then \"%1\" again.")
                              .arg(item->text(0).trimmed()));
        m_notice->show();
        layoutGrid();
        return;
    }
    chooseShow({ShowChoice::Kind(kind), kind > ShowChoice::NonDestructive ? item->text(0) : QString()});
}

void frmCross::chooseShow(const ShowChoice &choice)
{
    m_show = choice;
    static const char *const captions[] = {"Show All", "Destructive", "Non-destructive"};
    m_cmbShow->setText(choice.kind <= ShowChoice::NonDestructive ? QString::fromLatin1(captions[choice.kind])
                                                                 : choice.value.trimmed());
    drawRows();
}

void frmCross::drawRows()
{
    m_rows = m_allRows;
    m_rows.rows.clear();
    for (const GridRow &row : m_allRows.rows)
        if (showsRow(row, m_show))
            m_rows.rows.push_back(row);
    platform::FlexGrid &g = *m_grid;
    g.setRedraw(false);
    g.Clear();
    const int cols = std::max<int>(1, int(m_rows.headings.size()));
    g.setCols(cols);
    g.setRows(int(m_rows.rows.size()) + 1);
    g.setFixedRows(1);
    g.setRowHeightMin(19 * kTwips);
    for (int c = 0; c < m_rows.headings.size(); ++c) {
        g.setColWidth(c, m_rows.widths[std::size_t(c)]);
        g.setTextMatrix(0, c, m_rows.headings[c]);
    }
    // The container and routine pictures, as the organizer draws a program
    // and a routine, at the left of their cells.
    const QPixmap programPicture = QPixmap::fromImage(platform::images::organizerImage(6));
    const QPixmap routinePicture = QPixmap::fromImage(platform::images::organizerImage(8));
    for (std::size_t r = 0; r < m_rows.rows.size(); ++r) {
        const GridRow &row = m_rows.rows[r];
        for (int c = 0; c < row.cells.size() && c < cols; ++c)
            g.setTextMatrix(int(r) + 1, c, row.cells[c]);
        if (row.owner.isEmpty())
            continue; // a note row
        for (const auto &[col, picture] : {std::pair{m_rows.containerPictureCol, &programPicture},
                                           std::pair{m_rows.routinePictureCol, &routinePicture}})
            if (col >= 0 && col < cols) {
                platform::FlexGrid::CellFormat format;
                format.picture = *picture;
                g.setCellFormatAt(int(r) + 1, col, format);
            }
    }
    // The first column in view, whatever cell was current before.
    if (g.Rows() > 1)
        g.setRow(1);
    g.setCol(0);
    g.setLeftCol(0);
    g.setTopRow(g.Rows() > 1 ? 1 : 0);
    g.setRedraw(true);
    layoutGrid();
}

void frmCross::layoutGrid()
{
    const int tabHeight = m_tabs->sizeHint().height();
    m_tabs->setGeometry(0, height() - tabHeight, width(), tabHeight);
    // The wiring loads the pane before it shows it: the notice's room goes
    // by the notice's own state, not by whether it is on screen yet.
    const int noticeHeight = m_notice->isHidden() ? 0 : 36;
    m_notice->setGeometry(4, height() - tabHeight - noticeHeight, width() - 8, noticeHeight);
    m_grid->setGeometry(0, kPanelHeight, width() - 8, std::max(0, height() - kPanelHeight - tabHeight - noticeHeight - 4));
    // The last column takes what the others leave.
    const int last = int(m_rows.headings.size()) - 1;
    if (last < 0)
        return;
    int fixed = 0;
    for (int c = 0; c < last; ++c)
        fixed += m_rows.widths[std::size_t(c)];
    const int rest = m_grid->width() * kTwips - fixed;
    if (rest > 0)
        m_grid->setColWidth(last, rest);
}

void frmCross::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

void frmCross::cmbName_DropDown()
{
    closeDropDowns();
    const QString instruction = nameBrowserInstruction(m_sim, m_request.TypeToShow, m_request.scope);
    if (!instruction.isEmpty()) {
        m_picker = m_host.openAOITagBrowser(instruction, m_cmbName->mapToGlobal(QPoint(0, m_cmbName->height())));
        return;
    }
    const auto query = namePickerQuery(m_sim, m_request.TypeToShow, m_request.scope);
    if (!query)
        return;
    PickerOpen open;
    open.query = *query;
    open.topLeft = m_cmbName->mapToGlobal(QPoint(0, m_cmbName->height() + 60 / kTwips));
    open.preselect = m_cmbName->currentText().trimmed();
    open.receiverGuard = this;
    open.receiver = [this](const QString &path) {
        m_cmbName->setEditText(path);
        chooseName(path);
    };
    m_picker = openAdlg(m_sim.conn, std::move(open), this);
}

void frmCross::closeNamePicker()
{
    if (auto *picker = qobject_cast<adlg *>(m_picker.data()))
        picker->closeFromOutside();
}

void frmCross::keyPressEvent(QKeyEvent *event)
{
    // Escape closes every drop-down of the pane: the scope and show trees,
    // the tag picker and the instruction's tag browser. It goes no further:
    // the main window behind would act on it as if the pane were not there.
    if (event->key() == Qt::Key_Escape) {
        closeDropDowns();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCross::closeDropDowns()
{
    m_scopeTree->hide();
    m_showTree->hide();
    closeNamePicker();
    m_picker = nullptr;
    m_host.closeAOITagBrowser();
}

void frmCross::mousePressEvent(QMouseEvent *event)
{
    // A press on the pane's background closes whatever drop-down is open.
    closeDropDowns();
    QWidget::mousePressEvent(event);
}

bool frmCross::eventFilter(QObject *watched, QEvent *event)
{
    // The scope tree closes when the student works elsewhere.
    if (watched == m_scopeTree && event->type() == QEvent::FocusOut)
        m_scopeTree->hide();
    return QWidget::eventFilter(watched, event);
}

void frmCross::buildScopeMenu()
{
    m_scopeTree->clear();
    const ScopeEntries entries = scopeEntries(m_sim, RefType(std::clamp(m_request.TypeToShow, 0, kRefTypeCount - 1)));
    auto add = [this](QTreeWidgetItem *parent, const QString &text, int picture) {
        auto *item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_scopeTree, {text});
        item->setData(0, kKeyRole, parent || picture ? text : QString()); // a heading has no scope
        if (picture)
            item->setIcon(0, QIcon(QPixmap::fromImage(platform::images::organizerImage(picture))));
        return item;
    };
    // Each entry with the picture the organizer shows for it.
    if (entries.controller)
        add(nullptr, m_sim.ProjectName, orgimage::FolderOpen);
    QTreeWidgetItem *programs = add(nullptr, QStringLiteral("Programs"), 0);
    for (const QString &p : entries.programs)
        add(programs, p, orgimage::Program);
    // The project holds no equipment phases: the heading stands alone.
    add(nullptr, QStringLiteral("Equipment Phases"), 0);
    QTreeWidgetItem *aois = add(nullptr, QStringLiteral("Add-On Instructions"), 0);
    for (const QString &a : entries.instructions)
        add(aois, a, orgimage::Type);
    programs->setExpanded(true);
    aois->setExpanded(true);
}

void frmCross::picScope_Click()
{
    closeDropDowns();
    buildScopeMenu();
    m_scopeTree->move(m_scope->x(), m_scope->geometry().bottom() + 1);
    m_scopeTree->show();
    m_scopeTree->raise();
    m_scopeTree->setFocus();
}

void frmCross::TreeView1_NodeClick(QTreeWidgetItem *item)
{
    const QString scope = item ? item->data(0, kKeyRole).toString() : QString();
    if (scope.isEmpty())
        return; // a heading: the tree stays open
    m_scopeTree->hide();
    chooseScope(scope);
}

void frmCross::setScopeText(const QString &scope)
{
    m_scope->setText(QStringLiteral("    ") + scope.trimmed());
}

void frmCross::chooseScope(const QString &scope)
{
    m_request.scope = scope;
    m_request.name.clear();
    setScopeText(scope);
    m_host.scopeChosen(scope);
    const RefType type = RefType(std::clamp(m_request.TypeToShow, 0, kRefTypeCount - 1));
    m_cmbName->clear();
    m_cmbName->addItems(nameList(m_sim, type, scope));
    m_cmbName->setEditText(QString());
    showRows(blankHeadingRow(m_allRows));
}

void frmCross::chooseTab(int index)
{
    if (m_request.TypeToShow != int(RefType::Tag))
        return;
    m_tabs->setCurrentIndex(index);
    switch (index) {
    case 0: showTag(); break;
    case 1: showRows(byTagGrid(m_sim, m_request.name)); break;
    case 2: showRows(tagHierarchyGrid(m_sim, m_request.name, searchScope(m_sim, m_request.scope))); break;
    default: break;
    }
}

void frmCross::chooseName(const QString &name)
{
    m_request.name = name.trimmed();
    const auto info = refTypeInfo(m_request.TypeToShow);
    if (!info)
        return;
    switch (RefType(m_request.TypeToShow)) {
    case RefType::Tag: chooseTab(m_tabs->currentIndex()); break;
    case RefType::DataType: showRows(FillTagHierarchy(m_sim, m_request.name)); break;
    case RefType::AddOnInstruction: showCalls(); break;
    case RefType::Routine: showRoutineCalls(); break;
    default: showRows(noCrossReferenceGrid(RefType(m_request.TypeToShow))); break;
    }
}

void frmCross::chooseType(int type)
{
    const bool again = type == m_request.TypeToShow;
    const RefGrid before = m_allRows;
    CrossRefRequest r = m_request;
    r.TypeToShow = type;
    r.name.clear();
    // Tags start again in the controller's scope, whatever scope the last
    // type had; Tag chosen again keeps the scope the student chose.
    if (type == int(RefType::Tag) && !again)
        r.scope = m_sim.ProjectName;
    // Routines are listed once a program or an instruction is chosen in the
    // scope box, which starts empty.
    if (type == int(RefType::Routine))
        r.scope.clear();
    load(r, true);
    if (type == int(RefType::Tag) && again)
        showRows(blankHeadingRow(before));
}

const GridRow *frmCross::rowAt(int gridRow) const
{
    if (gridRow < 1 || gridRow > int(m_rows.rows.size()))
        return nullptr;
    return &m_rows.rows[std::size_t(gridRow - 1)];
}

QMenu &frmCross::contextMenu()
{
    // The right button leaves the current row where the last left click or
    // the code put it: the menu works on that row. Every command but Trend
    // Tag can be chosen; one that cannot act on the row says why.
    const QList<QAction *> actions = m_menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setEnabled(RowCommand(i) != RowCommand::TrendTag);
    return *m_menu;
}

bool frmCross::goToRowLocation(const GridRow &row)
{
    const auto where = locationOf(m_sim, row);
    if (!where)
        return false;
    // The host closes the pane while the command runs: touch nothing of
    // the pane afterwards.
    CrossRefHost &host = m_host;
    if (host.openRoutine(where->program, where->routine) && where->rung >= 0)
        host.MouseUpTheSel(where->rung, where->element);
    return true;
}

void frmCross::mnuCross_Click(int index)
{
    const GridRow *row = rowAt(m_grid->Row());
    switch (RowCommand(index)) {
    case RowCommand::GotoLocation: {
        if (row && goToRowLocation(*row))
            break;
        platform::MessageBoxRequest box;
        box.text = row ? QStringLiteral("This row names no routine to go to.")
                       : QStringLiteral("No row is current: click a row that names a routine, then Goto Location.");
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        platform::dialogs().messageBox(box);
        break;
    }
    case RowCommand::EditTag:
    case RowCommand::MonitorTag: {
        // A row with no tag (a heading, a tag list's row) opens the view with
        // no row made current.
        const QString tag = row ? QString(row->tag).trimmed() : QString();
        const bool edit = RowCommand(index) == RowCommand::EditTag;
        CrossRefHost &host = m_host;
        // A parameter or local tag has no row in the tag views: its
        // instruction's own views show it.
        if (const QString aoi = nameBrowserInstruction(m_sim, m_request.TypeToShow, m_request.scope);
            !aoi.isEmpty())
            host.openAOIView(edit, aoi, tag);
        else if (edit)
            host.editTags(tag);
        else
            host.monitorTags(tag);
        break;
    }
    case RowCommand::TrendTag: break;
    }
}

void frmCross::MSFlexGrid1_DblClick()
{
    if (m_headerClicked) {
        m_headerClicked = false;
        m_sort.clickHeading(m_grid->Col());
        sortGrid(m_allRows, m_sort.column, m_sort.ascending);
        drawRows();
        if (m_grid->Rows() > 1)
            m_grid->setRow(1);
    }
    if (m_request.TypeToShow != int(RefType::AddOnInstruction))
        return;
    // A row that leads nowhere opens nothing.
    if (const GridRow *row = rowAt(m_grid->Row()))
        (void)goToRowLocation(*row);
}

} // namespace varnholt
