/*
 * Shows a name collision between an import and the open project in a tabbed modal window and hands
 * back the operation chosen there. A details request becomes a CollisionSubject, PrepareAOI turns
 * that into the content to show, and CollisionDialog lays the content out on one page per tab. The
 * dialog keeps the widgets, while m_pages decides which page is shown, which help topic applies
 * and which row a click selects. Pages have to be made before the grids are filled, and the grids
 * filled before their signals are connected.
 */
#include "simulator/files/windows/importwindow/collisiondialog.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/wheelhook.h"
#include "platform/units.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/windows/importwindow/importpictures.h"
#include "simulator/files/windows/importwindow/propviews.h"
#include "simulator/state/simulator.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cstdint>

namespace varnholt::importwindow {

using platform::kTwipsPerPixel;

namespace {

using platform::FlexGrid;

// Positions and sizes are mostly written in twips and pass through here; the division drops any
// fraction of a pixel. Bare numbers in the setGeometry calls, such as a label's height of 18, are
// pixels already.
constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr int kSilver = FlexGrid::rgb(192, 192, 192);
constexpr int kHighlight = FlexGrid::rgb(255, 255, 192);
const QColor kFormBack(192, 192, 192);
const QColor kPageBack(202, 202, 202);

// The Property Compare grid's column widths (twips) by window.
std::vector<int> propertyWidths(CollisionKind kind)
{
    // The number of widths is also the number of columns, since setUpGrid takes it from the
    // vector: the routine window gets four, the others three.
    switch (kind) {
    case CollisionKind::DataType:
        return {2640, 2640, 2655};
    case CollisionKind::Routine:
        return {2655, 2550, 2550, 960};
    case CollisionKind::Tag:
        return {2655, 2655, 2655};
    case CollisionKind::AddOnInstruction:
        return {2640, 2550, 2565};
    }
    return {};
}

// The labels' column as wide as its longest label ("Member descriptions are
// different:" did not fit), the width it takes shared out of the other
// columns in their proportions, so the grid keeps its width.
void fitFirstColumn(std::vector<int> &widths, const CompareSheet &sheet, const QFontMetrics &metrics)
{
    // With no second column there is nothing to take width from, and the division by others below
    // needs at least one.
    if (widths.size() < 2)
        return;
    int needed = 0;
    for (const CompareRow &row : sheet.rows)
        needed = std::max(needed, metrics.horizontalAdvance(row.label));
    // The cell's text margins and its grid line.
    const int twips = FlexGrid::toTwips(needed + 2 * 2 + 1 + 2);
    // The column only grows; labels that already fit leave the widths as they are.
    const int extra = twips - widths[0];
    if (extra <= 0)
        return;
    int others = 0;
    for (std::size_t c = 1; c < widths.size(); ++c)
        others += widths[c];
    widths[0] = twips;
    int taken = 0;
    for (std::size_t c = 1; c < widths.size(); ++c) {
        // The last column takes what rounding left over, so the total stays exact. With widths
        // 2640, 2640, 2655 and 3240 needed, extra is 600 and others 5295: the second column gives
        // 599040 / 2000 style shares no more than its proportion, 600 * 2640 / 5295 = 299, and the
        // last gives 301, leaving 3240, 2341, 2354, again 7935 in all. The product is taken in 64
        // bits so that it cannot overflow an int.
        const int share = c + 1 == widths.size() ? extra - taken : int(std::int64_t(extra) * widths[c] / others);
        widths[c] -= share;
        taken += share;
    }
}

// The common settings of every grid of the four windows.
void setUpGrid(FlexGrid &g, int rows, const std::vector<int> &widths)
{
    // Redraw stays off when this returns; the fill method that called it turns it on again once
    // the cells are in.
    g.setRedraw(false);
    g.setCols(int(widths.size()));
    g.setRows(rows);
    // Row 0 holds the headers, so rows counts it and data starts at row 1. No column is fixed,
    // which is why the property grid colours its label column itself.
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (std::size_t c = 0; c < widths.size(); ++c)
        g.setColWidth(int(c), widths[c]);
    g.setRowHeightMin(FlexGrid::toTwips(19));
    g.setScrollTrack(true);
    g.setFillStyle(FlexGrid::FillRepeat);
    g.setFocusRect(FlexGrid::FocusRectHeavy);
    g.setBackColorFixed(kSilver);
}

QPixmap referencePicture(ReferencePicture role)
{
    // The tree's pictures are fetched at the first call and kept for later ones.
    static const platform::ImageList tree = treeImages();
    switch (role) {
    case ReferencePicture::None:
        return {};
    case ReferencePicture::Instruction:
        return tree.pixmap(int(TreePicture::Component));
    case ReferencePicture::Program:
        return tree.pixmap(int(TreePicture::Folder));
    // A main routine has the same picture as other routines; only its text can tell them apart.
    case ReferencePicture::Routine:
    case ReferencePicture::MainRoutine:
        return gridPicture(ImportPicture::Ladder);
    case ReferencePicture::Prescan:
        return gridPicture(ImportPicture::Prescan);
    case ReferencePicture::PrescanPaused:
        return gridPicture(ImportPicture::PrescanPaused);
    case ReferencePicture::Postscan:
        return gridPicture(ImportPicture::Postscan);
    case ReferencePicture::PostscanPaused:
        return gridPicture(ImportPicture::PostscanPaused);
    case ReferencePicture::EnableInFalse:
        return gridPicture(ImportPicture::EnableInFalse);
    case ReferencePicture::EnableInFalsePaused:
        return gridPicture(ImportPicture::EnableInFalsePaused);
    }
    return {};
}

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    // Names come from the file: "<" is text, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(name);
    return l;
}

void paintBack(QWidget *w, const QColor &colour)
{
    // The palette is changed in a copy and set back, and a child widget paints its Window colour
    // only with autoFillBackground on.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton *button(const QString &caption, const QString &name, int x, QWidget *parent)
{
    // Only x differs between the buttons; they share one row near the window's lower edge. x is in
    // twips like the other sizes.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(x), px(6120), px(1125), px(345));
    return b;
}

} // namespace

CollisionDialog::CollisionDialog(const TypeTables &tables, const CollisionSubject &subject,
                                 const CollisionContent &content, QWidget *owner)
    : QDialog(owner), m_kind(subject.kind), m_pages(subject.kind)
{
    const CollisionFrame &frame = collisionFrame(m_kind);
    setObjectName(frame.objectName);
    setWindowTitle(content.caption);
    resize(px(8820), px(6540));
    paintBack(this, kFormBack);

    m_tabs = new platform::TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    m_tabs->setGeometry(px(120), px(60), px(5640), px(390));
    // Tabs and pages are both made from frame.tabs in the same order, so tab k belongs to
    // m_pageWidgets[k].
    for (std::size_t k = 0; k < frame.tabs.size(); ++k)
        platform::checkFixedKey(m_tabs->add(QStringLiteral("tab%1").arg(k + 1), frame.tabs[k]));
    for (int k = 0; k < int(frame.tabs.size()); ++k)
        m_pageWidgets.push_back(makePage(k));
    // Three captions need more room in the program's font than the tabs had.
    m_tabs->resize(std::max(px(5640), m_tabs->sizeHint().width()), m_tabs->height());
    // The strip reaches down to 450 twips and the pages start at 360. The pages were created later
    // and so lie above it until it is raised.
    m_tabs->raise();

    // makePage creates m_differences only for a tag and m_identical only on a page between the
    // first and the last, so this block needs the tag frame to have such a page at index 1.
    if (m_kind == CollisionKind::Tag) {
        m_differences->setText(content.summary.differences);
        m_identical->setText(content.summary.identical);
        // The default values, import beside existing, opening row by row.
        m_dataGrid = TagTreeGrid::compare(tables, subject.imported,
                                          subject.project.isEmpty() ? subject.imported : subject.project,
                                          subject.member, m_pageWidgets[1]);
        m_dataGrid->move(px(315), px(435));
    }
    m_referencesLabel->setText(content.referencesLabel);
    FillPropertyCompare(content.properties);
    FillReferencesGrid(content.references);

    // The label pair keeps its place; the caption's width follows the font.
    QLabel *current = plainLabel(QStringLiteral("Current Operation:"), this, QStringLiteral("lblCurrent"));
    const int currentWidth = std::max(px(1335), current->sizeHint().width());
    current->setGeometry(px(120), px(5820), currentWidth, 18);
    m_operation = plainLabel(content.operationLabel, this, QStringLiteral("lblOperation"));
    m_operation->setGeometry(px(120) + currentWidth + 8, px(5820), px(1215) + 40, 18);
    m_overwrite = button(QStringLiteral("Overwrite"), QStringLiteral("cmdOverwrite"), 120, this);
    m_use = button(QStringLiteral("Use Existing"), QStringLiteral("cmdUse"), 1440, this);
    m_close = button(QStringLiteral("Close"), QStringLiteral("cmdClose"), 6360, this);
    m_help = button(QStringLiteral("Help"), QStringLiteral("cmdHelp"), 7560, this);
    // Both buttons are shown in either case but disabled where the frame allows no choice;
    // choose() tests the same flag again, because the handlers can also be called directly.
    m_overwrite->setEnabled(frame.choosesOperation);
    m_use->setEnabled(frame.choosesOperation);

    connect(m_tabs, &platform::TabStrip::click, this, &CollisionDialog::TabStrip2_Click);
    connect(m_overwrite, &QPushButton::clicked, this, &CollisionDialog::cmdOverwrite_Click);
    connect(m_use, &QPushButton::clicked, this, &CollisionDialog::cmdUse_Click);
    connect(m_close, &QPushButton::clicked, this, &CollisionDialog::cmdClose_Click);
    connect(m_help, &QPushButton::clicked, this, &CollisionDialog::cmdHelp_Click);
    // Escape closes the window as its Help page says, whichever control has
    // the focus: the grids take every key they are given.
    closeOnEscape(*this);
    // The tag window has the data grid as its second, which moves the references grid from number
    // 2 to 3. Connecting only now keeps cell moves made while filling away from m_pages.
    const int grids = m_kind == CollisionKind::Tag ? 3 : 2;
    for (int n = 1; n <= grids; ++n) {
        FlexGrid *g = gridNumber(n);
        connect(g, &FlexGrid::LeaveCell, this, [this, n] { grid_LeaveCell(n); });
        connect(g, &FlexGrid::MouseDown, this, [this, n](int b, int, int, int) { grid_MouseDown(n, b); });
    }
    // Child widgets show along with their parent unless hidden, so without this call the pages
    // would lie over one another when the window opens.
    showPage();
}

// The widgets created with new have the dialog or one of its pages as parent, so Qt deletes them;
// the raw pointers own nothing.
CollisionDialog::~CollisionDialog() = default;

// Besides returning the page, this sets the members for the widgets on it. The last page is tested
// for first and gets the references grid, so a frame needs at least two tabs for the property grid
// to exist too.
QWidget *CollisionDialog::makePage(int index)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picAOI(%1)").arg(index));
    paintBack(page, kPageBack);
    page->setGeometry(0, px(360), px(8670), px(5400));
    const int last = int(collisionFrame(m_kind).tabs.size()) - 1;
    if (index == last) {
        m_referencesLabel = plainLabel(QString(), page, QStringLiteral("lblAOIName"));
        m_referencesLabel->setGeometry(px(315), px(180), px(7800), 18);
        m_referencesGrid = new FlexGrid(page);
        m_referencesGrid->setObjectName(m_kind == CollisionKind::Tag ? QStringLiteral("MSFlexGrid3")
                                                                     : QStringLiteral("MSFlexGrid2"));
        // The data type, instruction and tag windows list their references
        // 346 pixels high; the routine window keeps its own shorter grid.
        m_referencesGrid->setGeometry(px(315), px(435), px(8070), m_kind == CollisionKind::Routine ? 320 : 346);
    } else if (index == 0) {
        m_propertyGrid = new FlexGrid(page);
        m_propertyGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
        // The import cell of a row that carries words tells them under the
        // pointer; anywhere else the grid tells nothing.
        connect(m_propertyGrid, &FlexGrid::MouseMove, this, [this](int, int, int, int) {
            // The tips are keyed by grid row from 1 up, so the header row finds none. Column 1 is
            // the import column; moving off it clears the text again.
            const auto tip = m_importTips.find(m_propertyGrid->MouseRow());
            m_propertyGrid->setToolTipText(tip != m_importTips.end() && m_propertyGrid->MouseCol() == 1 ? tip->second
                                                                                                        : QString());
        });
        if (m_kind == CollisionKind::Tag) {
            m_differences = plainLabel(QString(), page, QStringLiteral("lblDifferences"));
            m_differences->setGeometry(px(315), px(180), px(6750), 18);
            m_propertyGrid->setGeometry(px(315), px(435), px(8070), 310);
        } else {
            // The other windows' property grids stand at the top of the page.
            m_propertyGrid->setGeometry(px(315), px(195), px(8070), 340);
        }
    } else {
        // The tag window's Data Compare page; its tree grid comes with the
        // tag's tables.
        m_identical = plainLabel(QString(), page, QStringLiteral("lblIdentical"));
        m_identical->setGeometry(px(315), px(165), px(7800), 18);
    }
    return page;
}

void CollisionDialog::FillPropertyCompare(const CompareSheet &sheet)
{
    FlexGrid &g = *m_propertyGrid;
    // Tips of an earlier sheet would otherwise show over rows that now hold something else.
    m_importTips.clear();
    std::vector<int> widths = propertyWidths(m_kind);
    fitFirstColumn(widths, sheet, g.fontMetrics());
    setUpGrid(g, sheet.gridRows, widths);
    g.setColAlignment(1, FlexGrid::AlignLeftCenter);
    g.setColAlignment(2, FlexGrid::AlignLeftCenter);
    g.setTextMatrix(0, 1, sheet.importHeader);
    g.setTextMatrix(0, 2, sheet.existingHeader);
    // Rows without data get the silver label cell as well, so the column runs down the whole grid.
    for (int r = 1; r < sheet.gridRows; ++r)
        g.setCellFormatAt(r, 0, {kSilver, 0, FlexGrid::AlignLeftCenter, {}, FlexGrid::AlignLeftCenter});
    // gridRows counts the header and limits what is written: with gridRows 6 and 3 rows of data,
    // rows 4 and 5 stay blank; with gridRows 3 and 5 rows of data, only the first two appear.
    for (std::size_t i = 0; i < sheet.rows.size() && int(i) + 1 < sheet.gridRows; ++i) {
        const CompareRow &row = sheet.rows[i];
        const int r = int(i) + 1;
        g.setTextMatrix(r, 0, row.label);
        g.setTextMatrix(r, 1, row.imported);
        g.setTextMatrix(r, 2, row.existing);
        if (!row.importTip.isEmpty())
            m_importTips[r] = row.importTip;
        // This comes after the silver pass and replaces its colour in column 0. The routine
        // window's fourth column is left out of the highlight.
        if (row.highlighted)
            for (int c = 0; c <= 2; ++c)
                g.setCellFormatAt(r, c, {kHighlight, 0, c == 0 ? FlexGrid::AlignLeftCenter : -1, {},
                                         FlexGrid::AlignLeftCenter});
    }
    // Row 1 is made current without a test, so the sheet has to give a gridRows of at least 2.
    g.setRow(1);
    g.setCol(0);
    g.setRedraw(true);
}

void CollisionDialog::FillReferencesGrid(const ReferenceSheet &sheet)
{
    FlexGrid &g = *m_referencesGrid;
    // Four references and six blank rows make a grid of 11 rows with the header. The columns come
    // from sheet.widths, so headers and cells should not outnumber the widths.
    setUpGrid(g, 1 + int(sheet.rows.size()) + sheet.blankRows, sheet.widths);
    for (std::size_t c = 0; c < sheet.headers.size(); ++c)
        g.setTextMatrix(0, int(c), sheet.headers[c]);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        for (std::size_t c = 0; c < sheet.rows[i].size(); ++c) {
            const ReferenceCell &cell = sheet.rows[i][c];
            g.setTextMatrix(int(i) + 1, int(c), cell.text);
            if (cell.picture != ReferencePicture::None)
                g.setCellFormatAt(int(i) + 1, int(c),
                                  {0, 0, -1, referencePicture(cell.picture), FlexGrid::AlignLeftCenter});
        }
    if (g.Rows() > 1)
        g.setRow(1);
    // The selection runs from row 1, set above, and column 0 to the last reference: with four
    // references it covers rows 1 to 4 and leaves the blank rows out.
    if (sheet.selectAll && !sheet.rows.empty()) {
        // The sorted list stays selected as a whole, its first cell current.
        g.setCol(0);
        g.setRowSel(int(sheet.rows.size()));
        g.setColSel(g.Cols() - 1);
    }
    g.setRedraw(true);
}

// Answers from the number of pages made, so it holds only once the constructor has built them all.
// A negative page gives null, and a page between the first and the last gives the data grid, which
// only the tag window has.
platform::FlexGrid *CollisionDialog::gridOn(int page) const
{
    const int last = int(m_pageWidgets.size()) - 1;
    if (page == 0)
        return m_propertyGrid;
    if (page == last)
        return m_referencesGrid;
    return page > 0 ? m_dataGrid : nullptr;
}

platform::FlexGrid *CollisionDialog::gridNumber(int grid) const
{
    // Grid numbers start at 1 and pages at 0: in the tag window 1, 2 and 3 are the property, data
    // and references grids, elsewhere 1 and 2 are property and references.
    return gridOn(grid - 1);
}

void CollisionDialog::showPage()
{
    // A negative page number matches no index and hides them all.
    for (int k = 0; k < int(m_pageWidgets.size()); ++k)
        m_pageWidgets[std::size_t(k)]->setVisible(k == m_pages.page());
}

void CollisionDialog::TabStrip2_Click()
{
    // m_pages learns of the new tab first, because showPage and gridOn both go by its page. Focus
    // comes last, when the grid's page is the visible one.
    m_pages.selectTab(m_tabs->selectedIndex());
    showPage();
    if (m_pages.frame().tabFocusesGrid)
        if (FlexGrid *g = gridOn(m_pages.page()))
            g->setFocus();
}

void CollisionDialog::cmdHelp_Click()
{
    // Where m_pages has no topic, the button does nothing.
    if (const std::optional<QString> topic = m_pages.helpTopic())
        platform::dialogs().showHelp(kCollisionHelpFile, *topic, 0);
}

void CollisionDialog::cmdClose_Click()
{
    // m_choice is left unset, so choice() gives nullopt.
    reject();
}

void CollisionDialog::choose(ImportOperation operation)
{
    if (!m_pages.frame().choosesOperation)
        return;
    // The choice is stored before accept() ends the modal run, since runCollision reads it right
    // after. Where the frame allows no choice, the window stays open and nothing is stored.
    m_choice = operation;
    accept();
}

void CollisionDialog::cmdOverwrite_Click()
{
    choose(ImportOperation::Overwrite);
}

void CollisionDialog::cmdUse_Click()
{
    choose(ImportOperation::UseExisting);
}

void CollisionDialog::grid_LeaveCell(int grid)
{
    // Passes on the grid's current row with the label in its first column, the same pair
    // grid_MouseDown asks about.
    if (const FlexGrid *g = gridNumber(grid))
        m_pages.leaveCell(g->Row(), g->TextMatrix(g->Row(), 0));
}

void CollisionDialog::grid_MouseDown(int grid, int button)
{
    FlexGrid *g = gridNumber(grid);
    // Button 1 is the left one; other buttons leave the row alone.
    if (!g || button != 1)
        return;
    // m_pages may answer with a row other than the clicked one. It is made current only if it
    // differs and lies inside the grid.
    const int row = m_pages.mouseDownRow(g->Row(), g->TextMatrix(g->Row(), 0));
    if (row != g->Row() && row < g->Rows())
        g->setRow(row);
}

void CollisionDialog::Form_Resize()
{
    const int margin = m_pages.frame().resizeMargin;
    const int page = m_pages.page();
    // A margin of 0 marks a frame whose grids keep their size when the window changes.
    if (margin == 0 || page < 0)
        return;
    QWidget *shown = m_pageWidgets[std::size_t(page)];
    // Only the shown page and its grid follow, and only in width: a window 700 pixels wide with a
    // margin of 40 gives a page of 682 and a grid of 642.
    shown->resize(width() - 18, shown->height());
    if (FlexGrid *g = gridOn(page)) {
        g->resize(shown->width() - margin, g->height());
        if (m_pages.frame().resizeFocusesGrid)
            g->setFocus();
    }
}

void CollisionDialog::resizeEvent(QResizeEvent *event)
{
    // Qt holds back the resize event of a window not yet shown, so the resize() in the constructor
    // does not get here before the pages exist.
    QDialog::resizeEvent(event);
    Form_Resize();
}

std::optional<ImportOperation> runCollision(Simulator &sim, const CollisionSubject &subject, QWidget *owner)
{
    const ProjectReferences refs(sim);
    const CollisionOpen open = PrepareAOI(sim.Types, refs, subject);
    // A window that cannot open gives the same nullopt as Close, so the caller need not tell the
    // two apart.
    if (!open.ok) {
        platform::MsgBox(open.why, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    // An incomplete reference list is only reported; the window still opens with what was found.
    if (!open.content.references.failure.isEmpty())
        platform::MsgBox(open.content.references.failure, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    // The dialog lives on the stack and its data tree reads sim.Types while it shows, so the
    // tables have to stay in place until runModal returns.
    CollisionDialog window(sim.Types, subject, open.content, owner);
    window.setModal(true);
    if (sim.EnableScrollMouse)
        static_cast<void>(platform::hookMouseWheel(window));
    (void)platform::dialogs().runModal(window);
    // The modal result is dropped because the window itself holds the choice. The unhook call is
    // made whether or not the wheel was hooked, and before the window is destroyed.
    static_cast<void>(platform::unhookMouseWheel(window));
    return window.choice();
}

CollisionSubject collisionSubject(const DetailsRequest &request)
{
    // s.project is not set here; where it is empty, the dialog compares the tag under the imported
    // name on both sides.
    CollisionSubject s;
    s.operation = operationFromText(request.operation);
    switch (request.kind) {
    case DetailsKind::DataTypeCollision:
        s.kind = CollisionKind::DataType;
        s.imported = request.importName;
        break;
    case DetailsKind::AOICollision:
        s.kind = CollisionKind::AddOnInstruction;
        s.imported = request.importName;
        break;
    // Parameters arrive here along with routines, and a kind that is not RoutineCollision is
    // treated as a tag.
    default: {
        s.kind = request.kind == DetailsKind::RoutineCollision ? CollisionKind::Routine : CollisionKind::Tag;
        s.member = request.importName;
        // The instruction the parameter or routine belongs to: the file
        // may hold others with members of the same names.
        s.imported = request.instruction;
        // The tables know a routine by the instruction's name and its own
        // (Valve_Logic), as the routines grid lists it; a request by its
        // own name alone ("Logic") is made whole.
        const QString prefix = s.imported + u'_';
        // Without an instruction the prefix would be a bare underscore, so the name is left alone.
        // Case is ignored: for the instruction Valve, "valve_logic" already counts as whole, while
        // "Logic" becomes "Valve_Logic".
        if (s.kind == CollisionKind::Routine && !s.imported.isEmpty()
            && !s.member.startsWith(prefix, Qt::CaseInsensitive))
            s.member = prefix + s.member;
        break;
    }
    }
    return s;
}

void plugInCollisionWindows(DetailsOpener &opener, Simulator &sim)
{
    // One function serves all four kinds, as collisionSubject sorts them out from the request. It
    // holds sim by reference, so sim must live as long as the opener can call it.
    const DetailsWindow window = [&sim](const DetailsRequest &request) -> DetailsChoice {
        const std::optional<ImportOperation> chosen = runCollision(sim, collisionSubject(request), request.owner);
        // The empty answer is passed on as it is, so the import window can tell Close from a
        // chosen operation, which travels as text.
        if (!chosen)
            return std::nullopt;
        return operationText(*chosen);
    };
    for (DetailsKind kind : {DetailsKind::DataTypeCollision, DetailsKind::AOICollision,
                             DetailsKind::ParameterCollision, DetailsKind::RoutineCollision})
        opener.plugIn(kind, window);
}

} // namespace varnholt::importwindow
