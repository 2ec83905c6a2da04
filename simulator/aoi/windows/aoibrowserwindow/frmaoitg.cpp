/*
 * Shows the tags of an instruction in a frameless tool window and hands the name of the current or
 * chosen row to a BrowserReceiver. The m_browser model decides which rows, columns, captions and
 * filter marks exist; the form passes clicks and keys to it and then copies its state back into
 * the controls. Moving through the grid previews a name, a double click or Return chooses it, and
 * Escape cancels. While m_drawing is set, the form's own changes of the grid's current cell are
 * not taken for moves by the user. An opener has to set the receiver and call Prepare before it
 * shows the window.
 */
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/wheelhook.h"
#include "platform/images/images.h"
#include "simulator/aoi/expanders.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/windows/tagfilter/showdlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace varnholt {

using aoibrowser::Section;
using platform::formlayout::place;
using platform::formlayout::twips;

namespace {

// The window's widths in twips: narrow, and widened to show the filters.
constexpr int kNarrowWidth = 7000;
// Wide enough for the filter controls, which end at 7080 + 4215 = 11295 twips. In the narrow
// window those that start at 7080 lie outside the client area, so they need no hiding.
constexpr int kWideWidth = 11505;
constexpr int kHeight = 3750;

// Integer division, so a part of a pixel is dropped.
int pixels(int twipsValue) { return twipsValue / platform::FlexGrid::TwipsPerPixel; }

struct SectionButton {
    Section section;
    const char *caption; // the access letter after "&"
    const char *name;
    int left, top;
    int key; // the Alt key
};

// The key letters serve two comparisons, with Qt's key in eventFilter and with the key code in
// previewKey. This works because Qt numbers the letter keys by their upper-case ASCII codes.
constexpr SectionButton kSectionButtons[aoibrowser::kSectionCount] = {
    {Section::Inputs, "&Inputs", "picInputs", 120, 2520, 'I'},
    {Section::Outputs, "&Outputs", "picOutputs", 120, 2880, 'O'},
    {Section::InOuts, "I&nOuts", "picInOuts", 4800, 2520, 'N'},
    {Section::Locals, "&Locals", "picLocals", 4800, 2880, 'L'},
};

// Does nothing for a hidden or disabled box. The cursor goes behind the last character, so typing
// continues after the name just inserted.
void focusAtEnd(QLineEdit *box)
{
    if (!box->isVisible() || !box->isEnabled())
        return;
    box->window()->activateWindow();
    box->setFocus();
    box->setCursorPosition(int(box->text().size()));
}

// Once the browser has gone, its owner is the active window again even
// where no window manager hands the activation back.
void focusAtEndAfterClose(QLineEdit *box)
{
    focusAtEnd(box);
    // Runs when control is back in the event loop, after the caller has gone on to close the
    // browser. The box is the timer's context object, so the call is dropped if the box is
    // destroyed first.
    QTimer::singleShot(0, box, [box] {
        if (!box->isVisible() || !box->isEnabled())
            return;
        if (QApplication::activeWindow() != box->window())
            QApplication::setActiveWindow(box->window());
        focusAtEnd(box);
    });
}

} // namespace

// Sets neither preview nor cancel. Moving through the rows therefore hands nothing over, Escape
// just closes the window, and the hiding of the guard does not close it, since eventFilter asks
// for a preview receiver.
BrowserReceiver crossRefBrowserReceiver(QObject *guard, CrossRefReceiver target)
{
    BrowserReceiver r;
    r.guard = guard;
    // The scope is set before the reload, so that the reload runs with the scope already in place.
    // It is skipped unless both scope functions are given.
    r.choose = [target = std::move(target)](const QString &name) {
        if (target.setMainScope && target.scope)
            target.setMainScope(target.scope().trimmed());
        if (target.reload)
            target.reload(name);
    };
    return r;
}

// The callbacks hold the plain box pointer and do not test it themselves. They rely on the form
// checking guard before it calls any of them.
BrowserReceiver operandBoxReceiver(QLineEdit *box)
{
    BrowserReceiver r;
    r.guard = box;
    r.preview = [box](const QString &name) {
        if (box->isVisible())
            box->setText(name);
    };
    // Unlike the preview, a choice is written even when the box is not visible; only the focus
    // step depends on that.
    r.choose = [box](const QString &name) {
        box->setText(name);
        focusAtEndAfterClose(box);
    };
    // Escape hands nothing back: the box keeps the last row it showed.
    r.cancel = [box] { focusAtEndAfterClose(box); };
    return r;
}

BrowserReceiver expressionReceiver(QPlainTextEdit *box)
{
    BrowserReceiver r;
    r.guard = box;
    // The name is added at the end of the whole text, not at the cursor, and nothing is put
    // between them: "A+" and "Speed" give "A+Speed".
    r.choose = [box](const QString &name) { box->setPlainText(box->toPlainText() + name); };
    return r;
}

frmAOITg::frmAOITg(Simulator &sim, platform::FormRegistry &forms)
    // No caption bar: the openers place the window's client area right below
    // the box it previews into, and a caption the window manager adds above
    // it would cover that box.
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_sim(sim), m_forms(forms), m_browser(sim)
{
    setObjectName(kAOITagBrowserName);
    setWindowTitle(QStringLiteral("Form1"));
    setFrameShape(QFrame::Box);
    platform::formlayout::useFormFont(*this);
    setFixedSize(pixels(kNarrowWidth), pixels(kHeight));
    // The controls have to exist before wireGrid, which dereferences the grid made here.
    buildControls();
    wireGrid();
    // The key code is set to 0 once previewKey has dealt with the key, which marks it as used up.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        if (m.kind == platform::KeyMessage::Kind::Down && previewKey(m.keyCode, m.shift))
            m.keyCode = 0;
    });
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
    // The main window's menu keys reach its tool windows too (Alt+I would
    // open I/O Worlds): the section keys are claimed before any shortcut.
    qApp->installEventFilter(this);
}

frmAOITg::~frmAOITg() { qApp->removeEventFilter(this); }

// Installed on the application, so it sees the events of all widgets and has to pick out its own.
// It closes the browser when the box it previews into is hidden, and claims the Alt section keys
// ahead of shortcuts.
bool frmAOITg::eventFilter(QObject *watched, QEvent *event)
{
    // The browser watches the application's events: the operand box's going
    // is one of them.
    if (watched == m_receiver.guard && event->type() == QEvent::Hide && m_receiver.preview) {
        // Closed once the box's own handling of the event is over.
        QMetaObject::invokeMethod(this, [this] { closeBrowser(); }, Qt::QueuedConnection);
        // The event is not consumed, so the box still handles its own hiding.
        return false;
    }
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut. The section itself is toggled later, when that press reaches
    // previewKey. Only Alt without other modifiers is claimed, and only for widgets of this
    // window.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::AltModifier)
            for (const SectionButton &b : kSectionButtons)
                if (key->key() == b.key) {
                    event->accept();
                    return true;
                }
    }
    return QFrame::eventFilter(watched, event);
}

void frmAOITg::formUnload()
{
    if (m_sim.EnableScrollMouse)
        (void)platform::unhookMouseWheel(*this);
}

void frmAOITg::buildControls()
{
    MSFlexGrid1 = place(new platform::FlexGrid(this), twips(30, 45, 6840, 2295), QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(aoibrowser::col::Count);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setScrollTrack(true);

    for (const SectionButton &b : kSectionButtons) {
        auto *button = place(new QPushButton(this), twips(b.left, b.top, 1935, 285), QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        // An ampersand in the text makes Qt create a shortcut for the button, so the shortcut can
        // only be cleared after this call.
        button->setText(QString::fromLatin1(b.caption));
        // The window's key preview answers the Alt key, whatever has the focus.
        button->setShortcut(QKeySequence());
        button->setCheckable(true);
        button->setChecked(true);
        // Without focus on the buttons, a click on one leaves the keyboard where it was.
        button->setFocusPolicy(Qt::NoFocus);
        const Section s = b.section;
        connect(button, &QPushButton::clicked, this, [this, s] { sectionClick(s); });
        sectionButtons[std::size_t(s)] = button;
    }
    place(new QLabel(QStringLiteral("Show:"), this), twips(120, 3240, 495, 255), QStringLiteral("lblShow1"));
    lblShow2 = place(new QLabel(QStringLiteral("Show All"), this), twips(720, 3240, 5295, 255),
                     QStringLiteral("lblShow2"));
    cmdRight = platform::formlayout::placedButton(this, QStringLiteral(">>"), twips(6240, 3240, 495, 255));
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    // Lies exactly on top of cmdRight; the two click handlers keep just one of them visible.
    cmdLeft = platform::formlayout::placedButton(this, QStringLiteral("<<"), twips(6240, 3240, 495, 255));
    cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
    cmdLeft->hide();
    connect(cmdRight, &QPushButton::clicked, this, [this] { cmdRight_Click(); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { cmdLeft_Click(); });

    place(new QLabel(QStringLiteral("Filter On:"), this), twips(7080, 45, 1215, 255), QStringLiteral("lblFilterOn"));
    cmbFilter = place(new QComboBox(this), twips(7080, 360, 4095, 345), QStringLiteral("cmbFilter"));
    cmbFilter->addItems(filterOnItems());
    // activated is emitted for a choice by the user only, so the setCurrentIndex calls in Prepare,
    // cmbFilter_Click and cmdClear_Click do not come back here.
    connect(cmbFilter, &QComboBox::activated, this, [this](int index) { cmbFilter_Click(index); });
    place(new QLabel(QStringLiteral("Include Data Types:"), this), twips(7080, 840, 1935, 255),
          QStringLiteral("lblInclude"));
    picDataType = place(new QFrame(this), twips(6975, 1200, 4320, 1935), QStringLiteral("picDataType"));
    auto *pane = new QVBoxLayout(picDataType);
    pane->setContentsMargins(0, 0, 0, 0);
    // The tag filter's pane: it grows with the nodes and scrolls itself.
    TreeView1 = new DataTypeTree(picDataType);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    pane->addWidget(TreeView1);
    // The model has to learn of the change first, because both the captions and the grid rows are
    // read from it.
    connect(TreeView1, &DataTypeTree::marksChanged, this, [this](bool allPicture) {
        m_browser.panelChanged(allPicture ? aoibrowser::PanelChange::AllPicture : aoibrowser::PanelChange::Marks);
        showFilterState();
        drawGrid();
    });
    cmdClear = platform::formlayout::placedButton(this, QStringLiteral("Clear Filter"), twips(7080, 3240, 4215, 255));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    menu_AOITg = new QMenu(this);
    menu_AOITg->setObjectName(QStringLiteral("menu_AOITg"));
    for (int k = 0; k < 3; ++k) {
        QAction *item = menu_AOITg->addAction(aoibrowser::AOITagBrowser::toggleCaption(k));
        item->setCheckable(true);
        item->setChecked(true);
        // triggered does not fire on setChecked, so mnuAOITg_Click can correct the check mark
        // without calling itself.
        connect(item, &QAction::triggered, this, [this, k] { mnuAOITg_Click(k); });
        mnuAOITg[std::size_t(k)] = item;
    }
    // Comes last because it writes to the label, the clear button and the section buttons created
    // above.
    showFilterState();
}

void frmAOITg::wireGrid()
{
    platform::FlexGrid &g = *MSFlexGrid1;
    connect(&g, &platform::FlexGrid::MouseDown, this, [this](int button, int, int x, int) {
        platform::FlexGrid &grid = *MSFlexGrid1;
        const int row = grid.MouseRow();
        // Tested before the button, so a press of any mouse button on the header takes this path.
        if (row < grid.FixedRows()) {
            // No body cell is selected: the header's hidden mark cell is
            // current. Nothing else changes, so nothing else is drawn.
            m_browser.MouseDown(0, false);
            m_drawing = true;
            grid.setRow(0);
            grid.setCol(aoibrowser::col::Mark);
            m_drawing = false;
            return;
        }
        if (button != platform::keys::MouseLeft)
            return;
        // Remembers whether the press hit the picture in the Name cell. The Click handler acts on
        // that stored answer, so a click on the text selects the row without toggling it.
        const bool onPicture =
            grid.MouseCol() == aoibrowser::col::Name && aoi::pictureHit(x, grid.CellLeft(), grid.CellPicture().width());
        m_browser.MouseDown(row, onPicture);
    });
    connect(&g, &platform::FlexGrid::Click, this, [this] {
        if (!m_browser.pictureHit())
            return;
        drawToggle(m_browser.Click());
    });
    connect(&g, &platform::FlexGrid::DblClick, this, [this] {
        if (MSFlexGrid1->MouseRow() >= MSFlexGrid1->FixedRows())
            chooseCurrent();
    });
    connect(&g, &platform::FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == platform::keys::MouseRight)
            menu_AOITg->popup(QCursor::pos());
    });
    connect(&g, &platform::FlexGrid::KeyDown, this, [this](int &keyCode, int) {
        // The grid moves from the Name cell, not from the header's hidden
        // mark cell, so it never scrolls sideways to the hidden columns.
        platform::FlexGrid &grid = *MSFlexGrid1;
        if (grid.Col() != aoibrowser::col::Name) {
            m_drawing = true;
            grid.setCol(aoibrowser::col::Name);
            grid.setLeftCol(0);
            m_drawing = false;
        }
        // The code is zeroed before the action, as chooseCurrent ends by closing the window. On
        // the header row it finds no name and the browser stays open.
        if (keyCode == platform::keys::Return) {
            keyCode = 0;
            chooseCurrent();
        } else if (keyCode == platform::keys::Space) {
            keyCode = 0;
            drawToggle(m_browser.spaceKey());
        }
    });
    connect(&g, &platform::FlexGrid::RowColChange, this, [this] {
        if (m_drawing)
            return;
        platform::FlexGrid &grid = *MSFlexGrid1;
        // A move from the header's hidden mark cell lands on the Name cell,
        // so the grid never scrolls sideways to the hidden columns.
        if (grid.Row() >= grid.FixedRows() && grid.Col() != aoibrowser::col::Name) {
            m_drawing = true;
            grid.setCol(aoibrowser::col::Name);
            grid.setLeftCol(0);
            m_drawing = false;
        }
        // The model's row is set first because previewCurrent asks the model, not the grid, for
        // the name.
        m_browser.setCurrentRow(grid.Row());
        previewCurrent();
    });
}

bool frmAOITg::previewKey(int keyCode, int shift)
{
    if (!(shift & platform::keys::AltMask)) {
        if (keyCode != platform::keys::Escape)
            return false;
        escape();
        return true;
    }
    for (const SectionButton &b : kSectionButtons)
        if (keyCode == b.key) {
            sectionClick(b.section);
            return true;
        }
    return false;
}

// Brings the window to the state for one instruction. The model is prepared before the tree is
// bound and the grid drawn, since both show what it holds. No preview is sent, because drawGrid
// suppresses it.
void frmAOITg::Prepare(const QString &aoiName)
{
    m_browser.AOIName = aoiName;
    m_browser.Prepare();
    TreeView1->bind(m_browser.panel());
    cmbFilter->setCurrentIndex(0);
    showFilterState();
    drawGrid();
}

void frmAOITg::showFilterState()
{
    lblShow2->setText(m_browser.showCaption());
    cmdClear->setEnabled(m_browser.clearEnabled());
    // A mouse click has already flipped the button by itself while an Alt key has not. Setting the
    // state from the model makes both ways end alike.
    for (const SectionButton &b : kSectionButtons)
        sectionButtons[std::size_t(b.section)]->setChecked(m_browser.sectionShown(b.section));
}

void frmAOITg::cmbFilter_Click(int index)
{
    m_browser.cmbFilter_Click(index);
    // The box is set from the model's answer and not from index, so it shows the filter in force
    // even if the model did not take the choice.
    cmbFilter->setCurrentIndex(int(m_browser.showFilter()));
    showFilterState();
}

void frmAOITg::cmdClear_Click()
{
    // The result tells whether the rows were filled anew; if not, the drawn grid still holds and
    // is left as it is.
    const bool refilled = m_browser.cmdClear_Click();
    TreeView1->showMarks();
    cmbFilter->setCurrentIndex(0);
    showFilterState();
    if (refilled)
        drawGrid();
}

void frmAOITg::cmdRight_Click()
{
    setFixedSize(pixels(kWideWidth), pixels(kHeight));
    cmdLeft->show();
    cmdRight->hide();
}

void frmAOITg::cmdLeft_Click()
{
    setFixedSize(pixels(kNarrowWidth), pixels(kHeight));
    cmdRight->show();
    cmdLeft->hide();
}

void frmAOITg::sectionClick(Section section)
{
    m_browser.toggleSection(section);
    showFilterState();
    drawGrid();
}

void frmAOITg::mnuAOITg_Click(int item)
{
    m_browser.mnuAOITg_Click(item);
    mnuAOITg[std::size_t(item)]->setChecked(m_browser.columnChecked(item));
    drawGrid();
}

// Rebuilds the whole grid from the model. m_drawing stays set throughout, because otherwise
// setting the row and column would reach the RowColChange handler and preview a name that nobody
// selected.
void frmAOITg::drawGrid()
{
    using namespace aoibrowser;
    platform::FlexGrid &g = *MSFlexGrid1;
    m_drawing = true;
    const int top = g.TopRow();
    g.setRedraw(false);
    // Shrinking to the header row first drops the old body rows, so none of their contents carries
    // over into the new ones. The model's rowCount includes the header, hence the loop below from
    // 1.
    g.setRows(1);
    g.setRows(m_browser.rowCount());
    g.setFixedRows(1);
    for (int c = 0; c < col::Count; ++c) {
        const int width = m_browser.colWidth(c);
        if (width != kDefaultWidth)
            g.setColWidth(c, width);
        g.setTextMatrix(0, c, AOITagBrowser::headerText(c));
    }
    for (int r = 1; r < m_browser.rowCount(); ++r)
        writeRow(r);
    const int current = m_browser.currentRow();
    g.setRow(current);
    g.setCol(current == 0 ? col::Mark : col::Name);
    // The scroll position is kept only while that row still exists: with a top row of 40 and 12
    // rows left, it is not restored.
    if (top < g.Rows())
        g.setTopRow(top);
    g.setRedraw(true);
    m_drawing = false;
}

// Needs a body row that the model holds, from 1 to rowCount() - 1, as the row pointer is
// dereferenced unchecked. Column 0 is not written.
void frmAOITg::writeRow(int r)
{
    using namespace aoibrowser;
    platform::FlexGrid &g = *MSFlexGrid1;
    const BrowserRow &row = *m_browser.row(r);
    for (int c = 1; c <= col::Mark; ++c)
        g.setTextMatrix(r, c, row.cell(c));
    platform::FlexGrid::CellFormat format;
    format.picture = platform::images::picturePixmap(row.picture);
    g.setCellFormatAt(r, col::Name, format);
}

// Applies one opened or closed row to the grid without redrawing the rest. The model has already
// changed by now, so the grid must make the same removals and insertions to stay in step with it.
void frmAOITg::drawToggle(const aoibrowser::AOITagBrowser::Toggle &toggle)
{
    if (!toggle.refusal.isEmpty()) {
        (void)platform::MsgBox(toggle.refusal, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    if (!toggle.toggled)
        return;
    platform::FlexGrid &g = *MSFlexGrid1;
    m_drawing = true;
    const int top = g.TopRow();
    g.setRedraw(false);
    if (toggle.removed > 0)
        g.removeRows(toggle.first, toggle.removed);
    if (toggle.inserted > 0) {
        // Opening row 5 with 3 members gives first 6 and inserted 3: empty rows appear at 6 to 8
        // and are filled, and then row 5 is written again.
        g.insertEmptyRows(toggle.first, toggle.inserted);
        for (int r = toggle.first; r < toggle.first + toggle.inserted; ++r)
            writeRow(r);
    }
    writeRow(toggle.first - 1); // the toggled row's mark and picture
    g.setRow(m_browser.currentRow());
    g.setCol(aoibrowser::col::Name);
    if (top < g.Rows())
        g.setTopRow(top);
    g.setRedraw(true);
    m_drawing = false;
}

// The guard is tested as well as the function, since the callback may use an object that no longer
// exists.
void frmAOITg::previewCurrent()
{
    const std::optional<QString> name = m_browser.chosenName();
    if (name && m_receiver.guard && m_receiver.preview)
        m_receiver.preview(*name);
}

void frmAOITg::chooseCurrent()
{
    const std::optional<QString> name = m_browser.chosenName();
    if (!name)
        return; // the header row names no operand
    // Recorded before the receiver is called, and also when the receiver's object has gone.
    m_sim.LadderLine.ClickedOnName2 = *name;
    // The receiver's box takes the keyboard while the browser still shows,
    // so the browser's going hands the focus to nobody else.
    if (m_receiver.guard && m_receiver.choose)
        m_receiver.choose(*name);
    closeBrowser();
}

// Cancel runs before the window closes, so the receiver can take the focus while the browser is
// still there.
void frmAOITg::escape()
{
    if (m_receiver.guard && m_receiver.cancel)
        m_receiver.cancel();
    closeBrowser();
}

void frmAOITg::closeBrowser()
{
    // A choice, Escape and the queued call after the box was hidden can all arrive for the same
    // closing; only the first one goes on.
    if (m_closing)
        return;
    m_closing = true;
    // A form the registry does not list as loaded cannot be unloaded through it, so it is closed
    // as a plain widget.
    if (m_forms.isLoaded(*this))
        (void)m_forms.unload(*this);
    else
        close();
}

frmAOITg &openAOITagBrowser(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &aoiName,
                            BrowserReceiver receiver)
{
    // The cast relies on this name being registered for no other kind of form.
    auto &window = static_cast<frmAOITg &>(
        forms.form(kAOITagBrowserName, [&sim, &forms] { return std::make_unique<frmAOITg>(sim, forms); }));
    window.setReceiver(std::move(receiver));
    window.Prepare(aoiName);
    forms.showModeless(window, owner);
    // Focus goes to the grid after showing, so the arrow keys, Return and Space work at once.
    window.MSFlexGrid1->setFocus();
    return window;
}

// Returns true only if a visible browser was found and unloaded. The receiver's cancel is not
// called on this path, unlike with Escape.
bool closeAOITagBrowser(platform::FormRegistry &forms)
{
    QWidget *window = forms.find(kAOITagBrowserName);
    if (!window || !window->isVisible())
        return false;
    (void)forms.unload(*window);
    return true;
}

} // namespace varnholt
