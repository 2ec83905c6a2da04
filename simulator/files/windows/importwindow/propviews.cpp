/*
 * Shows the properties of an imported component in a window with up to two tabbed pages: a general
 * grid, and a tree of values whose rows open and close. plugInPropertyViews registers one handler
 * per details kind; a handler opens a view, hands it to showPropsView or showPropsViewModeless,
 * and returns or forwards the operation chosen. PropViewWindow owns the view and TagTreeGrid its
 * own tree, and both ask these for content and decisions and only display the result. The grid's
 * rows must stay in step with the tree's: grid row r shows tree row r - 1, below the heading.
 */
#include "simulator/files/windows/importwindow/propviews.h"

#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/wheelhook.h"
#include "platform/images/images.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace varnholt::importwindow {

using platform::FlexGrid;

namespace {

constexpr int kSilver = FlexGrid::rgb(192, 192, 192);
constexpr int kWhite = FlexGrid::rgb(255, 255, 255);

// The division drops the remainder, so adding twips before converting can give one pixel more than
// adding converted values.
int px(int twips) { return twips / FlexGrid::TwipsPerPixel; }

// A plain child widget does not paint its palette's window colour by itself; autoFillBackground
// makes it do so.
void paintBackground(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The grids of the frame share their look: a heading row, rows of at least
// 19 pixels, a heavy focus rectangle, contents that follow the scroll box.
void setUpGridLook(FlexGrid &g, int heightPx)
{
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowHeightMin(FlexGrid::toTwips(19));
    g.setFillStyle(FlexGrid::FillRepeat);
    g.setFocusRect(FlexGrid::FocusRectHeavy);
    g.setScrollTrack(true);
    g.setFixedHeight(heightPx);
}

} // namespace

// ---- TagTreeGrid ---------------------------------------------------------------

TagTreeGrid::TagTreeGrid(importprops::PropsTree tree, QWidget *parent) : FlexGrid(parent), m_tree(std::move(tree))
{
    // The tree is already in m_tree, which setUp reads for columns and rows. A press reaches the
    // tree through MouseDown first, and the Click that follows acts on it.
    setObjectName(QStringLiteral("MSFlexGrid2"));
    setUp();
    connect(this, &FlexGrid::MouseDown, this,
            [this](int button, int shift, int x, int y) { MSFlexGrid2_MouseDown(button, shift, x, y); });
    connect(this, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
}

// The import side goes in first, which matches the headings: column 1 is the import's default,
// column 2 the existing one. The grid belongs to parent; without one, the caller owns it.
TagTreeGrid *TagTreeGrid::compare(const TypeTables &types, const QString &importAoi, const QString &existingAoi,
                                  const QString &name, QWidget *parent)
{
    return new TagTreeGrid(importprops::PropsTree::compare(types, importprops::importSide(types, importAoi),
                                                           importprops::projectSide(types, existingAoi), name),
                           parent);
}

void TagTreeGrid::setUp()
{
    const bool two = m_tree.valueColumns() == 2;
    setUpGridLook(*this, two ? 308 : 346);
    // Columns are the name, one or two values, then the helper columns up to styleColumn, which is
    // the last.
    setCols(styleColumn() + 1);
    setRows(1 + int(m_tree.rows().size()));
    const int nameWidth = two ? 2655 : 3060;
    const int valueWidth = two ? 2530 : 3000;
    setColWidth(0, nameWidth);
    setTextMatrix(0, 0, QStringLiteral("Name"));
    setTextMatrix(0, 1, QStringLiteral("Import Default"));
    setColWidth(1, valueWidth);
    if (two) {
        setTextMatrix(0, 2, QStringLiteral("Existing Default"));
        setColWidth(2, valueWidth);
    }
    // The helper columns get no width, so they are out of sight while their text stays in the
    // grid.
    for (int c = codeColumn(); c <= styleColumn(); ++c)
        setColWidth(c, 0);
    // The frame of the grid fits its visible columns.
    setFixedWidth(px(nameWidth + m_tree.valueColumns() * valueWidth) + 18);
    // The width covers the visible columns plus 18 pixels: 2655 + 2 * 2530 = 7715 twips with two
    // value columns, 3060 + 3000 = 6060 with one.
    for (int c = 1; c <= m_tree.valueColumns(); ++c)
        setColAlignment(c, two ? AlignRightCenter : AlignLeftCenter);
    for (int r = 1; r < Rows(); ++r)
        showRow(r);
}

// Rewrites text and format of a whole row, so it serves for the first filling as well as for rows
// newly inserted or toggled. gridRow must be at least 1, as the heading has no tree row.
void TagTreeGrid::showRow(int gridRow)
{
    const importprops::TreeRow &row = m_tree.rows()[std::size_t(gridRow - 1)];
    setTextMatrix(gridRow, 0, row.nameCell());
    for (int s = 0; s < m_tree.valueColumns(); ++s)
        setTextMatrix(gridRow, 1 + s, row.values[std::size_t(s)]);
    setTextMatrix(gridRow, codeColumn(), row.code());
    setTextMatrix(gridRow, typeColumn(), row.dataType);
    setTextMatrix(gridRow, styleColumn(), row.style);
    setCellFormatAt(gridRow, 0,
                    {kSilver, 0, AlignLeftCenter, platform::images::picturePixmap(row.picture()), AlignLeftCenter});
    // The tag's own row keeps the value columns' look; opened rows are
    // white and right-aligned.
    const bool opened = row.level > 1;
    for (int s = 1; s <= m_tree.valueColumns(); ++s)
        setCellFormatAt(gridRow, s, {opened ? kWhite : 0, 0, opened ? AlignRightCenter : -1, {}, AlignLeftCenter});
}

void TagTreeGrid::MSFlexGrid2_MouseDown(int button, int /*shift*/, int x, int /*y*/)
{
    const int row = MouseRow();
    // Stays 0 over the heading or outside the rows, where there is no tree row to take a picture
    // from.
    int width = 0;
    if (row >= 1 && std::size_t(row) <= m_tree.rows().size())
        width = platform::images::picture(m_tree.rows()[std::size_t(row - 1)].picture()).width();
    // The press has made the cell current, so its left edge is the cell's.
    m_tree.MouseDown(button, MouseCol(), row, x, ColPos(MouseCol()), width);
}

// The tree changes its own rows first and reports what it did; the grid then repeats the same
// change, so the two agree again before the next click.
void TagTreeGrid::MSFlexGrid2_Click()
{
    const int row = Row();
    const importprops::ToggleOutcome out = m_tree.Click(row);
    // A refused click gets a message and leaves the grid untouched.
    if (!out.refusal.isEmpty()) {
        platform::MessageBoxRequest box;
        box.text = out.refusal;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = window();
        static_cast<void>(platform::dialogs().messageBox(box));
        return;
    }
    if (!out.toggled)
        return;
    // Redrawing is held back so that the half-filled rows in between are not painted.
    setRedraw(false);
    // Opening row 3 with four members inserts empty rows 4 to 7, which the loop below fills;
    // closing removes the rows directly under it.
    if (out.opened)
        insertEmptyRows(row + 1, int(out.inserted));
    else
        removeRows(row + 1, int(out.removed));
    showRow(row);
    for (int r = row + 1; r <= row + int(out.inserted); ++r)
        showRow(r);
    setRedraw(true);
    // Inserting or removing rows can move the current cell, so it is put back on the clicked row's
    // name.
    setRow(row);
    setCol(0);
}

// ---- PropViewWindow ------------------------------------------------------------

PropViewWindow::PropViewWindow(importprops::PropsView view, QWidget *owner) : QDialog(owner), m_view(std::move(view))
{
    // The order matters: build creates the controls that the next two calls fill and place, and
    // the last call picks the page to show.
    setObjectName(m_view.formName());
    setWindowTitle(m_view.caption());
    paintBackground(this, QColor(192, 192, 192));
    build();
    fillGeneral();
    layOut();
    TabStrip2_Click();
}

void PropViewWindow::build()
{
    m_tabs = new platform::TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    int index = 1;
    // Tabs count from 1, and each caption doubles as the tab's key.
    for (const QString &caption : m_view.tabs())
        static_cast<void>(m_tabs->add(caption, caption, {}, index++));
    for (int p = 0; p < 2; ++p) {
        m_pages[p] = new QWidget(this);
        m_pages[p]->setObjectName(QStringLiteral("picAOI(%1)").arg(p));
        paintBackground(m_pages[p], QColor(202, 202, 202));
    }
    m_general = new FlexGrid(m_pages[0]);
    m_general->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The grid takes a copy of the tree, so rows opened in it leave the view's own tree as it was.
    // A view without a tree has no data grid, which is why layOut tests m_data.
    if (importprops::PropsTree *tree = m_view.tree())
        m_data = new TagTreeGrid(*tree, m_pages[1]);
    m_current = new QLabel(QStringLiteral("Current Operation:"), this);
    m_current->setObjectName(QStringLiteral("lblCurrent"));
    m_operation = new QLabel(m_view.operation(), this);
    m_operation->setObjectName(QStringLiteral("lblOperation"));
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter would press one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_create = button("cmdCreate", QStringLiteral("Create"));
    m_discard = button("cmdDiscard", QStringLiteral("Discard"));
    m_close = button("cmdClose", QStringLiteral("Close"));
    m_help = button("cmdHelp", QStringLiteral("Help"));
    m_create->setEnabled(m_view.operationsEnabled());
    m_discard->setEnabled(m_view.operationsEnabled());
    // The greyed buttons say why when the pointer rests on them.
    m_create->setToolTip(m_view.operationsRefusal());
    m_discard->setToolTip(m_view.operationsRefusal());
    connect(m_tabs, &platform::TabStrip::click, this, [this] { TabStrip2_Click(); });
    connect(m_create, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(m_discard, &QPushButton::clicked, this, [this] { cmdDiscard_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(m_help, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void PropViewWindow::fillGeneral()
{
    FlexGrid &g = *m_general;
    // The grid has a fixed number of rows below the heading. A view with fewer leaves the rest
    // blank but formatted; surplus rows are dropped by the test in the loop.
    setUpGridLook(g, 346);
    g.setCols(2);
    g.setRows(1 + importprops::kGeneralRows);
    g.setColWidth(0, 3300);
    g.setColWidth(1, 3000);
    g.setFixedWidth(px(6300) + 18);
    g.setTextMatrix(0, 1, QStringLiteral("Import Value"));
    g.setColAlignment(1, FlexGrid::AlignLeftCenter);
    for (int r = 1; r <= importprops::kGeneralRows; ++r)
        g.setCellFormatAt(r, 0, {kSilver, 0, -1, {}, FlexGrid::AlignLeftCenter});
    int r = 1;
    for (const importprops::GeneralRow &row : m_view.general()) {
        if (r > importprops::kGeneralRows)
            break;
        g.setTextMatrix(r, 0, row.label);
        g.setTextMatrix(r++, 1, row.value);
    }
}

// Places every control from the frame's twips; run again before each
// showing, so a view shown a second time is laid out afresh.
void PropViewWindow::layOut()
{
    m_tabs->setGeometry(px(45), px(60), px(5640), px(390));
    // Both pages take the same rectangle, since only one is visible at a time. The 4 pixels added
    // at the top are taken off the height, so the bottom edge stays put.
    for (QWidget *page : m_pages)
        page->setGeometry(0, px(360) + 4, px(6690), px(5400) - 4);
    m_general->move(px(240), px(195));
    if (m_data)
        m_data->move(px(240), px(195));
    m_current->move(px(120), px(5820));
    // The label must have its final size before its right edge is read for placing the operation.
    m_current->adjustSize();
    // The caption's font may be wider than the frame's twips allow for.
    m_operation->move(std::max(px(1560), m_current->geometry().right() + 6), px(5820));
    m_operation->adjustSize();
    m_create->setGeometry(px(120), px(6120), px(1140), px(345));
    m_discard->setGeometry(px(1440), px(6120), px(1125), px(345));
    m_close->setGeometry(px(4320), px(6120), px(1125), px(345));
    m_help->setGeometry(px(5640), px(6120), px(1125), px(345));
    // The height is the lower edge of the buttons, 6120 + 345 twips, plus 8 pixels.
    setFixedSize(px(6870), px(6120 + 345) + 8);
}

void PropViewWindow::showEvent(QShowEvent *event)
{
    layOut();
    QDialog::showEvent(event);
}

void PropViewWindow::TabStrip2_Click()
{
    // No selected tab counts as the first: index 0 and 1 both give page 0, index 2 gives page 1.
    // There are two pages, so a third tab would leave both hidden.
    const int shown = std::max(m_tabs->selectedIndex(), 1) - 1;
    for (int p = 0; p < 2; ++p)
        m_pages[p]->setVisible(p == shown);
}

void PropViewWindow::cmdCreate_Click()
{
    // Closes only when the view reports success; otherwise the window stays open.
    if (m_view.create())
        accept();
}

void PropViewWindow::cmdDiscard_Click()
{
    if (m_view.discard())
        accept();
}

void PropViewWindow::cmdClose_Click() { reject(); }

void PropViewWindow::cmdHelp_Click()
{
    platform::dialogs().showHelp(importprops::kHelpFile, m_view.helpTopic(), 0);
}

// Runs one view to its end and returns after the window has closed, which lets callers hand in
// callbacks that refer to their own locals.
void showPropsView(importprops::ViewOpening opening, QWidget *owner, bool wheelHook)
{
    // Without a view, opening.why holds the reason, and the message box is all that happens.
    if (!opening.view) {
        platform::MessageBoxRequest box;
        box.text = opening.why;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = owner;
        static_cast<void>(platform::dialogs().messageBox(box));
        return;
    }
    PropViewWindow window(std::move(*opening.view), owner);
    if (wheelHook)
        static_cast<void>(platform::hookMouseWheel(window));
    static_cast<void>(platform::dialogs().runModal(window));
    // Runs whether or not the hook was set above, and before the window on the stack is destroyed.
    static_cast<void>(platform::unhookMouseWheel(window));
}

// Shows a view and returns at once. The window deletes itself on closing, so the returned pointer
// holds only until then; it is null when there was no view.
PropViewWindow *showPropsViewModeless(importprops::ViewOpening opening, QWidget *owner, bool wheelHook)
{
    if (!opening.view) {
        // Borrows the message of the modal path, which returns before it would open a window.
        showPropsView(std::move(opening), owner, false);
        return nullptr;
    }
    // Read now, because the view is moved into the new window further down.
    const QString form = opening.view->formName();
    // Keeps one modeless view per form name under an owner: an earlier visible one is ended first,
    // while a modal one is left alone. Without an owner there is nothing to search, and several
    // can stand side by side.
    if (owner)
        for (PropViewWindow *earlier : owner->findChildren<PropViewWindow *>(form, Qt::FindDirectChildrenOnly))
            if (earlier->isVisible() && !earlier->isModal())
                earlier->done(QDialog::Rejected);
    auto *window = new PropViewWindow(std::move(*opening.view), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    if (wheelHook)
        static_cast<void>(platform::hookMouseWheel(*window));
    // finished is emitted while the window still exists, so the hook is released before the
    // deletion takes effect.
    QObject::connect(window, &QDialog::finished, window,
                     [window] { static_cast<void>(platform::unhookMouseWheel(*window)); });
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace varnholt::importwindow

namespace varnholt::importwindow {

namespace {

// The target of one request: Create or Discard leave their word in chosen.
importprops::OperationTarget targetOf(const DetailsRequest &request, DetailsChoice &chosen)
{
    // Holds chosen by reference, so chosen must outlive the view. That fits the modal views only;
    // the modeless branch below builds its own target.
    return {request.operation, [&chosen](const QString &operation) { chosen = operation; }};
}

} // namespace

// The handlers keep a reference to types, which must therefore live as long as opener may call
// them. wheelHook is copied.
void plugInPropertyViews(DetailsOpener &opener, TypeTables &types, std::function<bool()> wheelHook)
{
    // Asked anew at each opening, so a changed setting counts from the next view on. An empty
    // wheelHook means no hook.
    const auto hooked = [wheelHook] { return wheelHook && wheelHook(); };
    opener.plugIn(DetailsKind::ParameterProperties, [&types, hooked](const DetailsRequest &request) {
        // Filled through the target while the modal window runs, and returned as it started if no
        // operation was passed on.
        DetailsChoice chosen;
        showPropsView(importprops::openTagView(types, request.instruction, request.importName, targetOf(request, chosen)),
                      request.owner, hooked());
        return chosen;
    });
    opener.plugIn(DetailsKind::RoutineProperties, [&types, hooked](const DetailsRequest &request) {
        DetailsChoice chosen;
        showPropsView(
            importprops::openRoutineView(types, request.instruction, request.importName, targetOf(request, chosen)),
            request.owner, hooked());
        return chosen;
    });
    opener.plugIn(DetailsKind::AOIProperties, [&types, hooked](const DetailsRequest &request) {
        DetailsChoice chosen;
        // The answer comes back before the user has chosen anything, so chosen is returned
        // unfilled and the choice travels through chosenLater.
        if (request.modeless) {
            // The view outlives this call: its choice goes straight on.
            const std::function<void(const QString &)> later = request.chosenLater;
            // The callback owns a copy of the function, since the request may be gone by the time
            // it runs. With no function given, the choice is dropped.
            importprops::OperationTarget target{request.operation, [later](const QString &operation) {
                                                    if (later)
                                                        later(operation);
                                                }};
            static_cast<void>(showPropsViewModeless(importprops::openInstructionView(types, request.importName, target),
                                                    request.owner, hooked()));
            return chosen;
        }
        showPropsView(importprops::openInstructionView(types, request.importName, targetOf(request, chosen)),
                      request.owner, hooked());
        return chosen;
    });
    // This view is looked up by the import row, where the others go by name.
    opener.plugIn(DetailsKind::DataTypeProperties, [&types, hooked](const DetailsRequest &request) {
        DetailsChoice chosen;
        showPropsView(importprops::openDataTypeView(types, request.importRow, targetOf(request, chosen)),
                      request.owner, hooked());
        return chosen;
    });
}

} // namespace varnholt::importwindow
