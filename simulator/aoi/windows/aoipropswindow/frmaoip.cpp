/*
 * Shows a modal dialog with a parameter grid page and a tag page, both views of m_model, which
 * holds the rows, the highlight, the column widths and the rules. Events from the grid, the value
 * editor and the buttons change the model first; render(), paintRow() and refreshControls() then
 * copy it to the widgets. ShowAOIProps() builds the window, calls PrepareAOI() to fill it and runs
 * it; OK, Cancel, Escape and the close box end in done(), where the model may refuse to close. The
 * value editor and the usage overlays lie above the grid as its siblings, so their presses, keys
 * and focus changes come through eventFilter().
 */
#include "simulator/aoi/windows/aoipropswindow/frmaoip.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keystate.h"
#include "platform/forms/textbox.h"
#include "platform/forms/wheelhook.h"
#include "platform/images/images.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

#include <QApplication>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

namespace varnholt {

using namespace aoi::props;
using platform::FlexGrid;
using platform::formlayout::twips;

namespace {

// The editor and the overlays share the grid's parent, picAOI0, so a position inside the grid
// needs these offsets added before it can be used to place them.
constexpr int kGridLeft = 8, kGridTop = 40; // pixels on the Parameters page
constexpr int kGridHeight = 213;

// The result indexes the marker pictures and the overlays: 0 for I, 1 for O, 2 for IO. Any other
// text, an empty one included, gives -1, which callers must rule out before they index with it.
int usageIndex(const QString &usage)
{
    return usage == u"I" ? 0 : usage == u"O" ? 1 : usage == u"IO" ? 2 : -1;
}

// The usage markers: an arrow into the box (Input), out of it (Output) or
// both ways (InOut); normal on the marker grey, highlighted inverted, and
// the dark overlay of the current row.
enum class MarkerLook { Normal, Highlighted, Dark };

// Draws one 13 by 13 marker. A usage other than 0 or 1 is drawn as InOut: the arrow into the box
// with a line below it.
QPixmap drawUsageMarker(int usage, MarkerLook look)
{
    QPixmap pm(13, 13);
    const QColor back = look == MarkerLook::Normal ? QColor(192, 192, 192)
                        : look == MarkerLook::Highlighted ? QColor(1, 0, 0)
                                                          : QColor(0, 0, 128);
    const QColor ink = look == MarkerLook::Normal ? QColor(0, 0, 0) : QColor(255, 255, 255);
    pm.fill(back);
    QPainter p(&pm);
    p.setPen(ink);
    p.setBrush(ink);
    // The box is laid down solid, then a smaller rectangle with the back colour as its brush
    // hollows it out. The pen is still the ink, so the open inside is x 7 to 9 and y 4 to 8.
    p.drawRect(5, 2, 6, 8);
    p.setBrush(back);
    p.drawRect(6, 3, 4, 6);
    p.setBrush(ink);
    auto arrow = [&](int x, bool right) {
        const QPolygon tri = right ? QPolygon({QPoint(x, 3), QPoint(x + 3, 6), QPoint(x, 9)})
                                   : QPolygon({QPoint(x + 3, 3), QPoint(x, 6), QPoint(x + 3, 9)});
        p.drawPolygon(tri);
    };
    if (usage == 0)
        arrow(1, true);
    else if (usage == 1)
        arrow(1, false);
    else {
        arrow(0, true);
        p.drawLine(0, 11, 4, 11);
    }
    return pm;
}

// The nine pictures are drawn once, on the first call, because a QPixmap needs the application
// object to exist. The indexes are not checked: usage must be 0 to 2, and the loops rely on
// MarkerLook having three values counted from 0.
QPixmap usageMarker(int usage, MarkerLook look)
{
    static const std::array<std::array<QPixmap, 3>, 3> kMarkers = [] {
        std::array<std::array<QPixmap, 3>, 3> m;
        for (int u = 0; u < 3; ++u)
            for (int l = 0; l < 3; ++l)
                m[std::size_t(u)][std::size_t(l)] = drawUsageMarker(u, MarkerLook(l));
        return m;
    }();
    return kMarkers[std::size_t(usage)][std::size_t(look)];
}

QPixmap drawCheckPicture(bool on)
{
    QPixmap pm(13, 13);
    pm.fill(QColor(160, 160, 160));
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 10, 10);
    if (on) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return pm;
}

// Both pictures are drawn on the first call and shared after that, so painting many rows costs no
// new drawing.
QPixmap checkPicture(bool on)
{
    static const QPixmap kOn = drawCheckPicture(true), kOff = drawCheckPicture(false);
    return on ? kOn : kOff;
}

// The position in this list is the grid column, with the marker column's empty header at 0.
// columnMenu() takes its toggle captions from entries 1 to 6, so a new or moved column has to
// change here and there together.
const QStringList kHeaders{QString(), QStringLiteral("Vis"), QStringLiteral("Name"), QStringLiteral("Argument"),
                           QStringLiteral("Value"), QStringLiteral("Data Type"), QStringLiteral("Description")};

} // namespace

// The widgets are built before the signals are connected, so setting up the grid calls none of the
// handlers below. Qt's parent and child ownership deletes them with the dialog.
frmAOIP::frmAOIP(Simulator &sim, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_model(sim)
{
    setObjectName(QStringLiteral("frmAOIP"));
    setWindowTitle(QStringLiteral("Add-On Instruction Properties"));
    setFont(platform::formlayout::formFont());
    // The dialog widens; its height stays.
    resize(720, 390);
    // The minimum and the maximum height are both 390, which fixes the height, while the width can
    // grow from 720.
    setMinimumSize(720, 390);
    setMaximumHeight(390);
    m_model.setBoxOwner(this);

    TabStrip2 = platform::formlayout::place(new platform::TabStrip(this), QRect(6, 6, 708, 24), QStringLiteral("TabStrip2"));
    (void)TabStrip2->add(QStringLiteral("Parameters"), QStringLiteral("Parameters"));
    (void)TabStrip2->add(QStringLiteral("Tag"), QStringLiteral("Tag"));

    picAOI0 = platform::formlayout::place(new QWidget(this), QRect(6, 30, 708, 310), QStringLiteral("picAOI0"));
    picAOI1 = platform::formlayout::place(new QWidget(this), QRect(6, 30, 708, 310), QStringLiteral("picAOI1"));

    chkSort = platform::formlayout::place(new QCheckBox(QStringLiteral("Sort Parameters by Name"), picAOI0),
                                          QRect(8, 10, 200, 20), QStringLiteral("chkSort"));
    cmdIID = platform::formlayout::placedButton(picAOI0, QStringLiteral("Insert Instruction Defaults"), QRect(8, 262, 180, 26));
    cmdIID->setObjectName(QStringLiteral("cmdIID"));
    cmdIDD = platform::formlayout::placedButton(picAOI0, QStringLiteral("Insert Definition Defaults"), QRect(196, 262, 180, 26));
    cmdIDD->setObjectName(QStringLiteral("cmdIDD"));
    cmdSID = platform::formlayout::placedButton(picAOI0, QStringLiteral("Save Instruction Defaults"), QRect(384, 262, 180, 26));
    cmdSID->setObjectName(QStringLiteral("cmdSID"));

    MSFlexGrid1 = platform::formlayout::place(new FlexGrid(picAOI0), QRect(kGridLeft, kGridTop, 708 - 16 - 26, kGridHeight),
                                              QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(col::Count);
    // The marker, Vis, Name and Argument columns are fixed, so they stay in view when the grid is
    // scrolled sideways.
    MSFlexGrid1->setFixedCols(4);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setRowHeightMin(19 * FlexGrid::TwipsPerPixel);
    MSFlexGrid1->setScrollTrack(true);
    MSFlexGrid1->setFocusRect(FlexGrid::FocusRectHeavy);
    // The grid's own highlight is off because paintRow() colours the selected cells itself, from
    // the model's highlight.
    MSFlexGrid1->setHighLight(FlexGrid::HighLightNever);
    MSFlexGrid1->setBackColorFixed(kGrey);
    MSFlexGrid1->setColAlignment(col::Value, FlexGrid::AlignRightCenter);

    txtDefaultPar = platform::formlayout::place(new QLineEdit(picAOI0), QRect(0, 0, 60, 16), QStringLiteral("txtDefaultPar"));
    txtDefaultPar->setFrame(false);
    txtDefaultPar->setTextMargins(3, 0, 3, 0);
    txtDefaultPar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDefaultPar->hide();
    // editorKey() and editorFocusOut() are reached only through this filter; without it a value
    // could be typed but would be neither checked nor handed back.
    txtDefaultPar->installEventFilter(this);

    const char *overlayNames[] = {"picDarkI", "picDarkO", "picDkIO"};
    // One overlay for each usage, in the order usageIndex() counts them. They start hidden, and
    // the filter sends their mouse events to overlayMouse().
    for (int u = 0; u < 3; ++u) {
        overlays[std::size_t(u)] = platform::formlayout::place(new QLabel(picAOI0), QRect(0, 0, 13, 13),
                                                                QString::fromLatin1(overlayNames[u]));
        overlays[std::size_t(u)]->setPixmap(usageMarker(u, MarkerLook::Dark));
        overlays[std::size_t(u)]->hide();
        overlays[std::size_t(u)]->installEventFilter(this);
    }

    auto *nameLabel = platform::formlayout::place(new QLabel(QStringLiteral("Name:"), picAOI1), QRect(16, 18, 90, 20),
                                                   QStringLiteral("lblName"));
    (void)nameLabel;
    txtName = platform::formlayout::place(new QLineEdit(picAOI1), QRect(110, 16, 300, 22), QStringLiteral("txtName"));
    txtName->installEventFilter(this);
    platform::formlayout::place(new QLabel(QStringLiteral("Description:"), picAOI1), QRect(16, 50, 90, 20),
                                QStringLiteral("lblDescr"));
    txtDescrAOI = platform::formlayout::place(new platform::TextBox(picAOI1), QRect(110, 48, 400, 120),
                                              QStringLiteral("txtDescrAOI"));
    // Tab has to arrive as an ordinary key press, so that eventFilter() can decide what it does in
    // the description.
    txtDescrAOI->setTabChangesFocus(false);
    txtDescrAOI->installEventFilter(this);
    platform::formlayout::place(new QLabel(QStringLiteral("Data Type:"), picAOI1), QRect(16, 182, 90, 20),
                                QStringLiteral("lblType"));
    lblDataType = platform::formlayout::place(new QLabel(picAOI1), QRect(110, 182, 300, 20), QStringLiteral("lblDataType"));

    cmdOK = platform::formlayout::placedButton(this, QStringLiteral("OK"), QRect(360, 350, 80, 28));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = platform::formlayout::placedButton(this, QStringLiteral("Cancel"), QRect(448, 350, 80, 28));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = platform::formlayout::placedButton(this, QStringLiteral("Apply"), QRect(536, 350, 80, 28));
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdHelp = platform::formlayout::placedButton(this, QStringLiteral("Help"), QRect(624, 350, 80, 28));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    connect(TabStrip2, &platform::TabStrip::click, this, [this] { TabStrip2_Click(); });
    // clicked is sent for the user's action and not for setChecked(), so refreshControls() can set
    // the tick without sorting again.
    connect(chkSort, &QCheckBox::clicked, this, [this](bool on) {
        m_model.sortByName(on);
        render();
    });
    connect(cmdIID, &QPushButton::clicked, this, [this] {
        m_model.insertInstructionDefaults();
        render();
    });
    connect(cmdIDD, &QPushButton::clicked, this, [this] {
        m_model.insertDefinitionDefaults();
        render();
    });
    connect(cmdSID, &QPushButton::clicked, this, [this] { (void)m_model.saveInstructionDefaults(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { apply(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_model.Help(); });
    // textEdited is not sent for setText(), so writing the model's name back into the box cannot
    // start this handler again.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model.txtName = t;
        refreshControls();
    });
    // Unlike textEdited, textChanged is also sent when the program sets the text, so m_rendering
    // keeps refreshControls() from writing its own text back into the model.
    connect(txtDescrAOI, &QPlainTextEdit::textChanged, this, [this] {
        if (m_rendering)
            return;
        // The model keeps line ends as CR LF and the text box as LF; refreshControls() converts
        // the other way.
        m_model.description = txtDescrAOI->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        refreshControls();
    });

    connect(MSFlexGrid1, &FlexGrid::MouseDown, this, &frmAOIP::gridMouseDown);
    connect(MSFlexGrid1, &FlexGrid::MouseUp, this, &frmAOIP::gridMouseUp);
    connect(MSFlexGrid1, &FlexGrid::MouseMove, this, &frmAOIP::gridMouseMove);
    connect(MSFlexGrid1, &FlexGrid::Click, this, &frmAOIP::gridClick);
    connect(MSFlexGrid1, &FlexGrid::DblClick, this, &frmAOIP::gridDblClick);
    connect(MSFlexGrid1, &FlexGrid::KeyDown, this, &frmAOIP::gridKeyDown);
    connect(MSFlexGrid1, &FlexGrid::KeyPress, this, &frmAOIP::gridKeyPress);
    connect(MSFlexGrid1, &FlexGrid::Scroll, this, &frmAOIP::gridScroll);
    connect(MSFlexGrid1, &FlexGrid::EnterCell, this, &frmAOIP::gridEnterCell);
    connect(MSFlexGrid1, &FlexGrid::LeaveCell, this, &frmAOIP::gridLeaveCell);
    connect(MSFlexGrid1, &FlexGrid::GotFocus, this, [this] { ClearTabStops(); });
    connect(MSFlexGrid1, &FlexGrid::LostFocus, this, [this] { RestoreTabStops(); });
    // The controls in the order they were made: the numbers the tab stops
    // are saved by.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->parentWidget() == this || w->parentWidget() == picAOI0 || w->parentWidget() == picAOI1)
            m_controls.push_back(w);
    platform::keys::trackHeldKeys();
    // Hooked once every control is in place: the wheel over any of them is
    // routed as this window's.
    if (m_sim.EnableScrollMouse)
        (void)platform::hookMouseWheel(*this);
}

frmAOIP::~frmAOIP()
{
    // The grid loses the focus as the dialog goes: nothing of it is asked then.
    MSFlexGrid1->disconnect(this);
    // The description would otherwise still send its focus-out to eventFilter() while the dialog
    // is being taken apart.
    txtDescrAOI->removeEventFilter(this);
}

// Fills the dialog for one opening and has to run before it is shown. The rows are rendered before
// the current cell is set, because render() is what gives the grid its rows.
void frmAOIP::PrepareAOI(const PropsOpening &opening)
{
    // Taken before a page gets the focus: once the grid has it, ClearTabStops() has removed the
    // very flags to be saved.
    SaveTabStops();
    m_model.PrepareAOI(opening);
    m_editRow = 1;
    render();
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(col::Name);
    MSFlexGrid1->setTopRow(1);
    (void)TabStrip2->select(1);
    // Called directly, so that the page, the focus and the model's page are set up whether or not
    // the selection above sends a click. The tabs count from 1.
    TabStrip2_Click();
}

// SavedTabStops runs parallel to m_controls, so the list of controls must not change between
// saving and restoring. A null entry is saved as false.
void frmAOIP::SaveTabStops()
{
    // While they are cleared the stops saved before stay the initial ones.
    if (m_tabStopsCleared)
        return;
    SavedTabStops.assign(m_controls.size(), false);
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i])
            SavedTabStops[i] = m_controls[i]->focusPolicy() & Qt::TabFocus;
}

// Only the Tab bit is taken away, so a button with StrongFocus can still be focused by a click.
// Calling it twice changes nothing more, and RestoreTabStops() is its counterpart when the focus
// leaves.
void frmAOIP::ClearTabStops()
{
    // No control takes Tab: the key stays with the grid or the description.
    m_tabStopsCleared = true;
    for (QWidget *w : m_controls) {
        if (!w)
            continue;
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->deselect();
    }
}

// Sets or clears just the Tab bit and leaves the rest of each focus policy as it is. Before the
// first SaveTabStops() the saved list is empty, and the loop does nothing.
void frmAOIP::RestoreTabStops()
{
    m_tabStopsCleared = false;
    for (std::size_t i = 0; i < m_controls.size() && i < SavedTabStops.size(); ++i) {
        QWidget *w = m_controls[i];
        if (!w)
            continue;
        const int policy = SavedTabStops[i] ? w->focusPolicy() | Qt::TabFocus : w->focusPolicy() & ~Qt::TabFocus;
        w->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

// At a dialog width of 720 the pages become 702 wide and the grid 660. Heights are passed through
// unchanged, as the dialog's height is fixed.
void frmAOIP::Form_Resize()
{
    // Both pages take the dialog's width; the grid keeps its margin.
    const int page = width() - 18;
    picAOI1->resize(page, picAOI1->height());
    picAOI0->resize(page, picAOI0->height());
    MSFlexGrid1->resize(page - 42, MSFlexGrid1->height());
}

void frmAOIP::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Copies the model to everything outside the grid. It runs on each edit of the name or the
// description, so the widget being typed in must not be disturbed.
void frmAOIP::refreshControls()
{
    m_rendering = true;
    setWindowTitle(m_model.caption());
    // Apply is offered when the model has set its flag or still reports something pending, so
    // either one is enough to enable the button.
    cmdApply->setEnabled(m_model.applyEnabled || m_model.pending());
    // Written only when the text differs: setText() moves the caret to the end, which would be
    // felt on every key typed in the middle of the name.
    if (txtName->text() != m_model.txtName)
        txtName->setText(m_model.txtName);
    // Converted before the comparison; with CR LF left in, a text of several lines would differ
    // each time, and setPlainText() would reset its caret and undo history.
    const QString descr = QString(m_model.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (txtDescrAOI->toPlainText() != descr)
        txtDescrAOI->setPlainText(descr);
    lblDataType->setText(m_model.opening.AOIType);
    chkSort->setChecked(m_model.sortByNameTicked);
    m_rendering = false;
}

// Writes one row's text, colours and pictures from the model. A body row the model has no data for
// is blanked, so no text of an earlier row stays behind.
void frmAOIP::paintRow(int r)
{
    const ParamGrid &g = m_model.grid;
    const GridHighlight &h = m_model.highlight;
    const bool data = r >= 1 && g.validRow(r);
    for (int c = 0; c < col::Count; ++c) {
        // The back colour is more than looks: gridMouseUp() and gridKeyPress() read it from the
        // current cell to decide whether the cell can be edited.
        const CellLook look = h.look(g, r, c);
        FlexGrid::CellFormat f;
        f.back = look.back;
        f.fore = look.fore;
        if (r == 0) {
            MSFlexGrid1->setTextMatrix(0, c, c < kHeaders.size() ? kHeaders[c] : QString());
        } else if (data) {
            const PropRow &row = g.row(r);
            MSFlexGrid1->setTextMatrix(r, c, row.cell(c));
            // Only a row of level 1 gets a usage marker, and only when its usage is known; with
            // usageIndex() at -1 the picture is left out rather than looked up.
            if (c == col::Marker && row.level == 1) {
                const int u = usageIndex(row.usage);
                if (u >= 0)
                    f.picture = usageMarker(u, h.rowHighlighted(r) ? MarkerLook::Highlighted : MarkerLook::Normal);
                // A typed value's "*" stands beside the marker, not under it.
                f.pictureAlignment = row.changed ? FlexGrid::AlignLeftCenter : FlexGrid::AlignCenterCenter;
                f.alignment = FlexGrid::AlignRightCenter;
            } else if (c == col::Vis && row.isParameter()) {
                f.picture = checkPicture(row.visible);
                f.pictureAlignment = FlexGrid::AlignCenterCenter;
            } else if (c == col::Name && !row.picture.isEmpty()) {
                f.picture = platform::images::picturePixmap(row.picture);
                f.pictureAlignment = FlexGrid::AlignLeftCenter;
            }
        } else {
            MSFlexGrid1->setTextMatrix(r, c, QString());
        }
        MSFlexGrid1->setCellFormatAt(r, c, f);
    }
}

// Rebuilds the whole grid from the model. Handlers change the model, call this and mostly set the
// current row and column afterwards, once the grid has the model's number of rows.
void frmAOIP::render()
{
    // The redraw setting is put back as it was found, so a caller that has switched drawing off
    // keeps it off.
    const bool redraw = MSFlexGrid1->Redraw();
    MSFlexGrid1->setRedraw(false);
    const ParamGrid &g = m_model.grid;
    MSFlexGrid1->setRows(g.Rows());
    std::array<int, col::Count> widths{};
    for (int c = 0; c < col::Count; ++c)
        widths[std::size_t(c)] = m_model.columns.width(c);
    // A DINT in Hex or Octal is read whole in the grid's font: the Value
    // column takes the room it needs from the Description column beside it,
    // so the grid keeps its width and no value loses its radix prefix.
    const int needed = (QFontMetrics(MSFlexGrid1->font()).horizontalAdvance(QStringLiteral("8#00_000_000_000")) + 10)
                       * FlexGrid::TwipsPerPixel;
    // These are references into widths, so the changes below reach the loop that sets the column
    // widths.
    int &value = widths[col::Value];
    int &description = widths[col::Description];
    // A width of 0 is a hidden column and stays hidden. With Value at 900, needed at 1500 and
    // Description at 3000, extra is 600, giving 1500 and 2400; a Description no wider than extra
    // is left as it is.
    if (value > 0 && value < needed) {
        const int extra = needed - value;
        value = needed;
        if (description > extra)
            description -= extra;
    }
    for (int c = 0; c < col::Count; ++c)
        MSFlexGrid1->setColWidth(c, widths[std::size_t(c)]);
    for (int r = 0; r < g.Rows(); ++r)
        paintRow(r);
    MSFlexGrid1->setRedraw(redraw);
    refreshControls();
}

// Changes the page and drops whatever was going on in the grid: the open editor, a mouse grab, a
// press begun on an overlay and the highlight. Tab 2 is the tag page, and any other index shows
// the parameters.
void frmAOIP::TabStrip2_Click()
{
    txtDefaultPar->hide();
    picAOI0->hide();
    picAOI1->hide();
    releaseGridGrab();
    // Cleared with the grab, so that the next release over the grid is not taken for the end of an
    // overlay press.
    m_overlayButton = 0;
    m_model.highlight.forget();
    const bool parameters = TabStrip2->selectedIndex() != 2;
    m_model.page = parameters ? PropsPage::Parameters : PropsPage::Tag;
    if (parameters) {
        picAOI0->show();
        MSFlexGrid1->setFocus();
    } else {
        picAOI1->show();
        txtName->selectAll();
        txtName->setFocus();
    }
}

void frmAOIP::hideOverlays()
{
    for (QLabel *o : overlays)
        o->hide();
}

// Shows the overlay that matches the current row's usage over its marker. It hides nothing;
// gridLeaveCell() takes away the one shown for the row before.
void frmAOIP::placeOverlay()
{
    const int r = MSFlexGrid1->Row();
    const ParamGrid &g = m_model.grid;
    // Never over another control: a row out of view has no overlay.
    if (!g.validRow(r) || !MSFlexGrid1->RowIsVisible(r))
        return;
    const int u = usageIndex(g.row(r).usage);
    if (u < 0)
        return;
    QLabel *o = overlays[std::size_t(u)];
    // ColPos() and RowPos() give twips inside the grid, so they are turned into pixels and shifted
    // by the grid's place on the page. With ColPos(0) at 0, x is 8 + 0 + 4 = 12.
    o->move(kGridLeft + FlexGrid::toPixels(MSFlexGrid1->ColPos(0)) + 4,
            kGridTop + FlexGrid::toPixels(MSFlexGrid1->RowPos(r)) + 4);
    o->show();
    o->raise();
}

// The range is tested before the row is read, so the header or an empty grid gives false.
bool frmAOIP::currentIsParameterRow() const
{
    const int r = MSFlexGrid1->Row();
    return r >= 1 && m_model.grid.validRow(r) && m_model.grid.row(r).isParameter();
}

// Carries out what the highlight decided for the overlays; any other step leaves them as they are.
void frmAOIP::overlayStep(GridHighlight::OverlayStep step)
{
    if (step == GridHighlight::OverlayStep::HideAll)
        hideOverlays();
    else if (step == GridHighlight::OverlayStep::Place)
        placeOverlay();
}

// Uses the current cell, so the row and the Value column must have been made current first. The
// editor is inset by 2 pixels above and below: a cell 19 high gets an editor 15 high.
void frmAOIP::placeEditor()
{
    txtDefaultPar->setGeometry(kGridLeft + FlexGrid::toPixels(MSFlexGrid1->CellLeft()),
                               kGridTop + FlexGrid::toPixels(MSFlexGrid1->CellTop()) + 2,
                               FlexGrid::toPixels(MSFlexGrid1->CellWidth()),
                               FlexGrid::toPixels(MSFlexGrid1->CellHeight()) - 4);
}

// Works from m_editRow and the Value column instead of the current cell, which may have moved
// since the editor opened.
void frmAOIP::placeEditorOnItsCell()
{
    const FlexGrid &g = *MSFlexGrid1;
    txtDefaultPar->setGeometry(kGridLeft + FlexGrid::toPixels(g.ColPos(col::Value)),
                               kGridTop + FlexGrid::toPixels(g.RowPos(m_editRow)) + 2,
                               FlexGrid::toPixels(g.ColWidth(col::Value)),
                               FlexGrid::toPixels(g.RowHeight(m_editRow)) - 4);
}

// Opens the editor on the current row; the caller has made the Value column current, since
// placeEditor() reads the current cell. m_editRow keeps the row from here on, and checking,
// handing back and repainting go by it.
void frmAOIP::startValueEntry(const QString &text, ValueEntry entry)
{
    m_editRow = MSFlexGrid1->Row();
    // A right press on a value freezes and disables the editor in gridMouseDown(), so both have to
    // be undone before it is shown.
    txtDefaultPar->setUpdatesEnabled(true);
    txtDefaultPar->setEnabled(true);
    placeEditor();
    txtDefaultPar->setText(text);
    txtDefaultPar->show();
    txtDefaultPar->raise();
    // A click selects the value, so the first keystroke replaces it; F2 and
    // a typed character leave the caret after the text.
    if (entry == ValueEntry::Replace)
        txtDefaultPar->selectAll();
    else
        txtDefaultPar->setCursorPosition(int(text.size()));
    txtDefaultPar->setFocus();
}

// The marker column has no focus rectangle. Whether an overlay is placed, hidden or left alone is
// the highlight's decision.
void frmAOIP::gridEnterCell()
{
    MSFlexGrid1->setFocusRect(MSFlexGrid1->Col() == 0 ? FlexGrid::FocusRectNone : FlexGrid::FocusRectHeavy);
    overlayStep(m_model.highlight.overlayOnEnterCell(MSFlexGrid1->Row(), currentIsParameterRow()));
    // An arrow key enters the cell before the grid scrolls it into view, and
    // the scroll leaves the overlays alone while the key is held: the
    // overlay is placed again once the key's move is complete.
    if (platform::keys::arrowKeyHeld())
        QMetaObject::invokeMethod(this, [this] {
            // This runs later from the event loop, so it reads the row again instead of using the
            // one known when the key came. With the dialog as its context object, the call is
            // dropped if the dialog is gone.
            overlayStep(m_model.highlight.overlayOnEnterCell(MSFlexGrid1->Row(), currentIsParameterRow()));
        }, Qt::QueuedConnection);
}

void frmAOIP::gridLeaveCell()
{
    // Only a move by an arrow key drops the highlight here; presses clear
    // it in their own handlers.
    if (platform::keys::arrowKeyHeld() && m_model.highlight.ClearParHighlight())
        render();
    // Done for every kind of move, not just for arrow keys, so no overlay stays on the row being
    // left.
    hideOverlays();
}

void frmAOIP::gridScroll()
{
    const bool held = platform::keys::arrowKeyHeld();
    const int r = MSFlexGrid1->Row();
    overlayStep(m_model.highlight.overlayOnScroll(held, r, MSFlexGrid1->RowIsVisible(r), currentIsParameterRow()));
    // The editor follows the value cell it edits, not the current cell: a
    // click that opened it has made the Name column current since.
    if (!held && txtDefaultPar->isVisible())
        placeEditorOnItsCell();
}

// Sorts a press into three cases: the header row, a body cell and a body row's marker. In each,
// the highlight changes in the model, render() paints it, and the current cell is set last. The
// button is 1 for left and 2 for right; x and y are twips.
void frmAOIP::gridMouseDown(int button, int shift, int x, int y)
{
    DownRow = MSFlexGrid1->MouseRow();
    DownCol = MSFlexGrid1->MouseCol();
    txtDefaultPar->hide();
    GridHighlight &h = m_model.highlight;
    if (DownRow == 0) {
        h.ClearParHighlight();
        if (button == 1) {
            // gridDblClick() sorts only when this flag is set, so a double click counts only after
            // a left press on a column's header.
            if (DownCol > 0)
                HeaderArmed = true;
            // Column 0 is passed on too: a press in the corner stands for the whole grid.
            h.pressHeader(DownCol);
            render();
            // A highlighted column keeps its header current; the whole grid
            // ends on the last row's marker.
            if (DownCol > 0) {
                MSFlexGrid1->setRow(0);
                MSFlexGrid1->setCol(DownCol);
            } else {
                MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
                MSFlexGrid1->setCol(col::Marker);
            }
            hideOverlays();
            return;
        }
        render();
        if (button == 2 && DownCol > 0) {
            // The column menu opens on the release, for this header.
            MSFlexGrid1->setRow(0);
            MSFlexGrid1->setCol(DownCol);
            MSFlexGrid1->setFocus();
        }
        return;
    }
    if (DownCol > 0) {
        h.ClearParHighlight();
        MSFlexGrid1->setRow(DownRow);
        MSFlexGrid1->setCol(DownCol);
        if (DownCol == col::Name) {
            const int cellLeft = MSFlexGrid1->ColPos(col::Name);
            const QString pic = m_model.grid.validRow(DownRow) ? m_model.grid.row(DownRow).picture : QString();
            const int width = pic.isEmpty() ? 0 : platform::images::picturePixmap(pic).width();
            // gridClick() opens or closes the row only on this hit. x is in twips and the
            // picture's width in pixels, hence the factor; a row without a picture has width 0 and
            // gives no hit.
            ExpanderHit = width > 0 && x >= cellLeft && x <= cellLeft + width * FlexGrid::TwipsPerPixel;
            // Only a stop on the way: gridMouseUp() makes the pressed column current again, and
            // gridClick() then moves to Name.
            MSFlexGrid1->setCol(col::Value);
        } else if (DownCol == col::Value && button == 2) {
            // A right press on a value opens nothing: the editor stays shut
            // and still until a value entry starts again.
            txtDefaultPar->setUpdatesEnabled(false);
            txtDefaultPar->setEnabled(false);
        }
        render();
        return;
    }
    // A right press on a marker does nothing yet; gridMouseUp() selects the row on its release.
    if (button != 1)
        return;
    // Bit 1 of shift is the Shift key. It extends the selection to the pressed row only if one has
    // been started; otherwise the press begins a new one below.
    if ((shift & 1) && h.SelectStarted) {
        h.extendTo(DownRow);
        hideOverlays();
        render();
        MSFlexGrid1->setRow(DownRow);
        MSFlexGrid1->setCol(col::Name);
        return;
    }
    // Read before BeginRowDrag(), which may change both flags. It notes a selection that was
    // released off the grid and still runs, so the test below can tell that this press took it up
    // again.
    const bool runningUnheld = h.Selecting && !h.RangeHeld;
    h.BeginRowDrag(DownRow);
    hideOverlays();
    render();
    m_dragOffGrid = false;
    if (h.BlockDragging || (runningUnheld && h.RangeHeld)) {
        // The carrier stands beside the pressed row; having no picture, it
        // shows its outline. A selection taken up again carries it as well.
        const QPoint carrier(5, FlexGrid::toPixels(MSFlexGrid1->RowPos(DownRow)) + 5);
        QPoint hot;
        // The outline is drawn relative to the pointer. With the row 19 pixels down and the press
        // at (3, 25), carrier is (5, 24) and the offset passed is (2, -1); hot receives the
        // matching hot spot.
        const QPixmap pointer = platform::images::carrierOutlinePointer(
            QSize(20, 8), carrier - QPoint(FlexGrid::toPixels(x), FlexGrid::toPixels(y)), hot);
        m_carrierPointer = QCursor(pointer, hot.x(), hot.y());
        m_dragPointer = m_carrierPointer;
        MSFlexGrid1->viewport()->setCursor(m_carrierPointer);
    } else if (h.RangeHeld) {
        // Kept in m_dragPointer so that rangeDragOver() can put the same pointer back when the
        // drag returns from outside the grid.
        m_dragPointer = rowArrowPointer();
        MSFlexGrid1->viewport()->setCursor(m_dragPointer);
    }
}

QCursor frmAOIP::rowArrowPointer()
{
    return QCursor(platform::images::rowDragArrow(), platform::images::kRowDragArrowHotX,
                   platform::images::kRowDragArrowHotY);
}

// Puts the no-drop pointer on every control or takes it off again, and remembers which in
// m_noDropKept, as that state outlasts the drag.
void frmAOIP::setEveryPointer(bool noDrop)
{
    m_noDropKept = noDrop;
    for (QWidget *w : m_controls) {
        if (!w)
            continue;
        if (noDrop)
            w->setCursor(Qt::ForbiddenCursor);
        else
            w->unsetCursor();
    }
    if (noDrop) {
        setCursor(Qt::ForbiddenCursor);
        // The viewport is a child of the grid and so not in m_controls; it needs its own call.
        // When the pointers are taken off, blockDragOver() gives the viewport its pointer itself.
        MSFlexGrid1->viewport()->setCursor(Qt::ForbiddenCursor);
    } else {
        unsetCursor();
    }
}

// The point is in viewport coordinates, like those of the mouse handlers, and is mapped to the
// grid before the test.
bool frmAOIP::overGrid(const QPoint &at) const
{
    // The grid's scroll bars are the grid too.
    return MSFlexGrid1->rect().contains(MSFlexGrid1->viewport()->mapTo(MSFlexGrid1, at));
}

// Runs on each move outside the grid, but m_dragOffGrid lets the pointers be changed only on the
// first move after leaving it.
void frmAOIP::dragOffGrid()
{
    // Nothing outside the grid takes a drop; the controls keep saying so
    // after the release, until a block drag comes over the grid again.
    if (!m_dragOffGrid)
        setEveryPointer(true);
    m_dragOffGrid = true;
}

// The grab is released only if the grid's viewport holds it, so a call with no grab, or with
// another widget's, has no effect.
void frmAOIP::releaseGridGrab()
{
    if (QWidget::mouseGrabber() == MSFlexGrid1->viewport())
        MSFlexGrid1->viewport()->releaseMouse();
}

// Moves no rows: while a block is dragged it only looks after the pointers and the scrolling, by
// at most one row for each mouse move.
void frmAOIP::blockDragOver(const QPoint &at)
{
    if (!overGrid(at)) {
        dragOffGrid();
        return;
    }
    m_dragOffGrid = false;
    if (m_noDropKept)
        setEveryPointer(false);
    MSFlexGrid1->viewport()->setCursor(m_carrierPointer);
    // Over the edge rows the grid brings the rows beyond into view.
    const int mouseRow = MSFlexGrid1->MouseRow();
    if (mouseRow == 0 && MSFlexGrid1->TopRow() > 1)
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() - 1);
    // RowPos() counts from the top of the view, so this is the row's lower edge. With a view 200
    // pixels high, a 19-pixel row starting at 190 ends at 209, is cut off and scrolls the grid by
    // one row.
    const int bottom = MSFlexGrid1->RowPos(mouseRow) + MSFlexGrid1->RowHeight(mouseRow);
    if (mouseRow > 0 && bottom > FlexGrid::toTwips(MSFlexGrid1->viewport()->height()))
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() + 1);
}

// Extends the held selection to the row under the pointer. gridMouseMove() calls it, as does
// overlayMouse() when the overlay still gets the moves.
void frmAOIP::rangeDragOver(const QPoint &at)
{
    GridHighlight &h = m_model.highlight;
    if (!overGrid(at)) {
        dragOffGrid();
        return;
    }
    if (m_dragOffGrid) {
        // Back over the grid the drag shows its own pointer again; the other
        // controls keep theirs.
        m_dragOffGrid = false;
        MSFlexGrid1->viewport()->setCursor(m_dragPointer);
    }
    // Moves within one row leave RangeEnd as it is, so the full repaint is done only when the
    // selection has really changed.
    const int before = h.RangeEnd;
    // Read once, before the grid scrolls, so the selection goes to the row the pointer was over
    // and not to one scrolled under it.
    const int mouseRow = MSFlexGrid1->MouseRow();
    // Dragging over the header brings the first rows back into view.
    if (mouseRow == 0 && MSFlexGrid1->TopRow() > 1)
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() - 1);
    // Reaching the bottom edge brings the next row into view.
    const int bottom = MSFlexGrid1->RowPos(mouseRow) + MSFlexGrid1->RowHeight(mouseRow);
    if (mouseRow > 0 && bottom > FlexGrid::toTwips(MSFlexGrid1->viewport()->height()))
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() + 1);
    h.dragTo(mouseRow);
    if (h.RangeEnd != before)
        render();
}

// A block drag comes first, then a held range; only with neither running is the pointer chosen by
// place. Here button is a mask of the buttons held, hence the test with & 1.
void frmAOIP::gridMouseMove(int button, int, int x, int y)
{
    GridHighlight &h = m_model.highlight;
    const QPoint at(FlexGrid::toPixels(x), FlexGrid::toPixels(y));
    if (h.BlockDragging && (button & 1)) {
        blockDragOver(at);
        return;
    }
    // A range selection follows the pointer whichever press began it: on a
    // row marker or on the current row's usage overlay.
    if (h.RangeHeld && button != 0) {
        rangeDragOver(at);
        return;
    }
    // The row-header column of the body rows shows the row arrow, unless a
    // block is selected; a running selection leaves the pointer as it is.
    if (h.Selecting)
        return;
    const bool rowHeaders = y >= MSFlexGrid1->RowPos(1) && x < MSFlexGrid1->ColPos(1) && !h.BlockSelected;
    if (rowHeaders)
        MSFlexGrid1->viewport()->setCursor(rowArrowPointer());
    else
        MSFlexGrid1->viewport()->setCursor(Qt::ArrowCursor);
}

// Ends a block drag or a held range and returns true if there was one, so gridMouseUp() then skips
// its click handling. The mouse grab is released in either case.
bool frmAOIP::endDrag(const QPoint &at)
{
    GridHighlight &h = m_model.highlight;
    releaseGridGrab();
    if (!h.BlockDragging && !h.RangeHeld)
        return false;
    // Worked out before the selection changes and used twice: for how the drag ends and for
    // whether the viewport gets its plain arrow back.
    const bool onGrid = overGrid(at);
    // The form itself is no control: only the controls keep a no-drop pointer.
    unsetCursor();
    if (h.BlockDragging) {
        // The block drag ends wherever it is released, moving nothing.
        h.endBlockDrag();
    } else if (onGrid) {
        // With AnchorRow 6 and RangeEnd 3, the row made current below is 6, the same as for a drag
        // from 3 down to 6.
        h.drop();
        // The block's far row becomes current; a one-row block leaves the
        // header current, so that no overlay shows over it.
        MSFlexGrid1->setRow(h.DragRowChanged ? std::max(h.AnchorRow, h.RangeEnd) : 0);
    } else {
        // Off the grid nothing takes the drop: the selection keeps running,
        // and a press on one of its rows takes it up again.
        h.releaseOffGrid();
    }
    if (onGrid)
        MSFlexGrid1->viewport()->setCursor(Qt::ArrowCursor);
    m_dragOffGrid = false;
    render();
    return true;
}

// Ends a press that began on an overlay, both when the grid took the press over and when the
// overlay kept it.
void frmAOIP::overlayRelease(int button)
{
    // The marker column becomes current; the right button clears every
    // highlight.
    MSFlexGrid1->setCol(col::Marker);
    if (button == 2)
        m_model.highlight.ClearParHighlight();
    render();
}

// Goes through the possible endings in order: an overlay press, a drag, a body cell, a right click
// on a header and a right click on a marker. The first two return early, so they neither open the
// editor nor a menu.
void frmAOIP::gridMouseUp(int button, int, int x, int y)
{
    // The release replaces the position noted by the press, so gridDblClick() reads the column
    // where the button last went up.
    DownRow = MSFlexGrid1->MouseRow();
    DownCol = MSFlexGrid1->MouseCol();
    GridHighlight &h = m_model.highlight;
    // A press on a usage overlay ends here, the grid having taken it over.
    const int overlayButton = std::exchange(m_overlayButton, 0);
    // Called before the overlay case is looked at, because the grab taken in overlayMouse() must
    // be released on that path as well.
    const bool dragEnded = endDrag(QPoint(FlexGrid::toPixels(x), FlexGrid::toPixels(y)));
    if (overlayButton != 0) {
        overlayRelease(button);
        // The press was the overlay's, not the grid's: no click follows.
        m_skipClick = button == 1;
        return;
    }
    if (dragEnded)
        return;
    if (DownRow > 0 && DownCol > 0) {
        txtDefaultPar->hide();
        MSFlexGrid1->setRow(DownRow);
        MSFlexGrid1->setCol(DownCol);
        txtDefaultPar->setUpdatesEnabled(true);
        // The cell has been made current above, as CellBackColor() and startValueEntry() both read
        // the current cell. Grey is the colour of a cell that takes no value.
        if (DownCol == col::Value && button != 2 && m_model.grid.validRow(DownRow) && MSFlexGrid1->CellBackColor() != kGrey)
            startValueEntry(m_model.grid.row(DownRow).value, ValueEntry::Replace);
        return;
    }
    if (DownRow == 0 && DownCol > 0 && button == 2) {
        MSFlexGrid1->setRow(0);
        MSFlexGrid1->setCol(DownCol);
        columnMenu(DownCol);
        return;
    }
    if (DownRow > 0 && DownCol == 0 && button == 2) {
        // A right click on a row's marker selects that row, as a left press
        // does; a click inside a selected block keeps the block.
        if (h.BlockSelected) {
            MSFlexGrid1->setRow(DownRow);
            MSFlexGrid1->setCol(col::Marker);
            // With rows 3 to 5 selected, a right click on row 4 keeps the block, while one on row
            // 8 drops it, so that the highlight is cleared and row 8 is selected alone.
            if (!h.rowHighlighted(DownRow))
                h.BlockSelected = false;
        }
        if (!h.BlockSelected)
            h.ClearParHighlight();
        h.BeginRowDrag(DownRow);
        // No button holds what began here: the row stands selected, and a
        // block is not dragged.
        if (h.Selecting)
            h.drop();
        h.BlockDragging = false;
        hideOverlays();
        render();
    }
}

// Opens the header's menu at the pointer and applies the choice to the model's columns or sort
// order. Closing it without a choice changes nothing.
void frmAOIP::columnMenu(int column)
{
    platform::PopupMenu menu = platform::PopupMenu::fromCaptions(
        QStringLiteral("menu_AOITopPar"), {QStringLiteral("Sort Column"), QStringLiteral("Hide Column")});
    auto toggle = std::make_shared<platform::PopupMenu>(QStringLiteral("mnuAOITogglePar"), QStringLiteral("Toggle Column"));
    // Item k stands for column k + 1, as the marker column cannot be toggled: item 3 is "Value",
    // column 4. The same + 1 is applied to the choice below.
    for (int k = 0; k < 6; ++k) {
        const int item = toggle->add(kHeaders[k + 1]);
        toggle->item(item)->checked = m_model.columns.shown(k + 1);
    }
    (void)menu.addSubmenu(toggle);
    // Item numbers start again from 0 in the submenu, so the menu's name has to be looked at
    // before the index.
    const std::optional<platform::PopupChoice> choice = platform::showPopup(menu, QCursor::pos(), this);
    if (!choice)
        return;
    if (choice->menu == u"mnuAOITogglePar")
        m_model.columns.toggle(choice->index + 1);
    else if (choice->index == 0)
        m_model.sortColumn(column);
    else if (choice->index == 1)
        m_model.columns.toggle(column);
    render();
}

// Runs after the release, so a click on a value finds its editor already open; this then makes
// Name the current column. That is why the editor goes by m_editRow and not by the current cell.
void frmAOIP::gridClick()
{
    if (std::exchange(m_skipClick, false))
        return;
    MSFlexGrid1->setCol(col::Name);
    if (!ExpanderHit)
        return;
    ExpanderHit = false;
    const int r = MSFlexGrid1->Row();
    Simulator *sim = &m_sim;
    // The model opens or closes the row and looks values up through the function given here. It
    // answers with a refusal to show, with nothing done, or with the row to make current.
    const ToggleOutcome t = m_model.grid.toggleRow(r, [sim](const QString &path) { return LookUpVal(*sim, path); });
    if (!t.refusal.isEmpty()) {
        platform::MessageBoxRequest box;
        box.text = t.refusal;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        return;
    }
    if (!t.toggled)
        return;
    render();
    // Set after render(), since toggling changes which rows the grid has.
    MSFlexGrid1->setRow(t.currentRow);
}

// Sorts by the Name, Data Type or Description header; the other four columns are turned away. The
// flag is cleared before sorting, so one arming gives one sort.
void frmAOIP::gridDblClick()
{
    if (MSFlexGrid1->MouseRow() != 0)
        return;
    const int c = DownCol;
    if (c == col::Marker || c == col::Vis || c == col::Argument || c == col::Value || !HeaderArmed)
        return;
    HeaderArmed = false;
    m_model.sortColumn(c);
    render();
}

// Setting keyCode to 0 keeps the grid from handling F1 as well. F1 + 1 is F2, which opens the
// current value for editing, but only in the Value column of an editable row.
void frmAOIP::gridKeyDown(int &keyCode, int)
{
    if (keyCode == platform::keys::F1) {
        m_model.gridHelp();
        keyCode = 0;
    } else if (keyCode == platform::keys::F1 + 1 && MSFlexGrid1->Col() == col::Value) {
        const int r = MSFlexGrid1->Row();
        if (m_model.grid.validRow(r) && m_model.grid.row(r).editable)
            startValueEntry(m_model.grid.row(r).value, ValueEntry::Edit);
    }
}

// Stays on the last row when there is none below. The view moves by one row if the current row is
// out of sight or cut off by the lower edge.
void frmAOIP::MoveRowDown()
{
    if (MSFlexGrid1->Row() < MSFlexGrid1->Rows() - 1)
        MSFlexGrid1->setRow(MSFlexGrid1->Row() + 1);
    if (!MSFlexGrid1->RowIsVisible(MSFlexGrid1->Row()) || MSFlexGrid1->RowPos(MSFlexGrid1->Row()) + MSFlexGrid1->RowHeight(MSFlexGrid1->Row()) > FlexGrid::toTwips(MSFlexGrid1->viewport()->height()))
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() + 1);
}

// Stops at row 1, as row 0 is the header. The view goes up one row with each call until its top
// row is 1.
void frmAOIP::MoveRowUp()
{
    if (MSFlexGrid1->Row() > 1)
        MSFlexGrid1->setRow(MSFlexGrid1->Row() - 1);
    if (MSFlexGrid1->TopRow() > 1)
        MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() - 1);
}

// Setting keyAscii to 0 marks the key as used; left alone, it goes on to the grid. Passed-on
// characters and Escape return before the highlight is cleared, so they leave a selection
// standing.
void frmAOIP::gridKeyPress(int &keyAscii)
{
    const int key = keyAscii;
    const GridCharClass kind = classifyGridChar(key);
    if (kind == GridCharClass::PassOn)
        return; // the grid ignores it, and what is highlighted stays
    if (kind == GridCharClass::Escape) {
        keyAscii = 0;
        return;
    }
    const bool cleared = m_model.highlight.ClearParHighlight();
    if (cleared)
        render();
    const int lastRow = MSFlexGrid1->Rows() - 1;
    // On the last row Enter is used up but moves nothing.
    if (kind == GridCharClass::Enter) {
        keyAscii = 0;
        if (MSFlexGrid1->Row() < lastRow) {
            MoveRowDown();
            MSFlexGrid1->setFocus();
        }
        return;
    }
    if (kind == GridCharClass::Tab) {
        keyAscii = 0;
        // Tab runs through Name to Description and wraps: from Description on the last row it goes
        // to Name on row 1, and Shift+Tab from Name on row 1 goes to Description on the last row.
        const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        int c = MSFlexGrid1->Col();
        if (shift) {
            if (c > col::Name) {
                c -= 1;
            } else {
                c = col::Description;
                if (MSFlexGrid1->Row() > 1) {
                    MoveRowUp();
                } else {
                    MSFlexGrid1->setRow(lastRow);
                    if (MSFlexGrid1->Rows() > 9)
                        MSFlexGrid1->setTopRow(lastRow);
                }
            }
        } else if (c > col::Description - 1) {
            c = col::Name;
            if (MSFlexGrid1->Row() < lastRow) {
                MoveRowDown();
            } else {
                MSFlexGrid1->setRow(1);
                MSFlexGrid1->setTopRow(1);
            }
        } else {
            c += 1;
        }
        MSFlexGrid1->setCol(c);
        MSFlexGrid1->setFocus();
        return;
    }
    // A read-only cell lets the character go by untouched.
    const int back = MSFlexGrid1->CellBackColor();
    if (back == kGrey)
        return;
    keyAscii = 0;
    if (kind != GridCharClass::StartsValue)
        return;
    // Only a white cell holds a value that typing can change: the usage
    // markers and the headers take no change mark.
    if (back != kWhite)
        return;
    // The row is marked and repainted first, whichever white cell is current; the editor opens
    // only in the Value column, and holds just the typed character.
    const int r = MSFlexGrid1->Row();
    m_model.markChanged(r);
    paintRow(r);
    refreshControls();
    if (MSFlexGrid1->Col() == col::Value)
        startValueEntry(QString(QChar(key)), ValueEntry::Edit);
}

// Stores the editor's text in the model and returns to the grid; callers have checked the text
// before. The editor is hidden before the focus moves, as editorFocusOut() ignores a hidden editor
// and so does not check again. A column of -1 keeps the current one.
void frmAOIP::handBackAndMove(int row, int column)
{
    m_model.handBack(row, txtDefaultPar->text());
    txtDefaultPar->hide();
    paintRow(row);
    if (column >= 0)
        MSFlexGrid1->setCol(column);
    MSFlexGrid1->setFocus();
}

// Returns true when the key is used up here and false when the line edit should handle it. Checks
// and changes go to the edited row r, while the limits for moving are taken from the grid's
// current row.
bool frmAOIP::editorKey(QKeyEvent *k)
{
    const int r = m_editRow;
    const int lastRow = MSFlexGrid1->Rows() - 1;
    // The model may change the text it is given, so it is written back whether it passed or not.
    // m_checking is set meanwhile, because a message shown by the check takes the focus and would
    // start editorFocusOut() inside it.
    auto check = [&] {
        QString text = txtDefaultPar->text();
        m_checking = true;
        const bool ok = m_model.CheckDefaultPar(r, text);
        m_checking = false;
        txtDefaultPar->setText(text);
        return ok;
    };
    // While typing goes on, only the star is written to the grid; the whole row is painted once
    // the value is handed back.
    auto markTyped = [&] {
        m_model.markChanged(r);
        MSFlexGrid1->setTextMatrix(r, col::Marker, QStringLiteral("*"));
        refreshControls();
    };
    // The editing shortcuts work as in any text box: select all and copy
    // leave the value alone, cut and undo change it as typing does, and a
    // paste is taken only when typing could give the same text.
    if (k->matches(QKeySequence::SelectAll) || k->matches(QKeySequence::Copy))
        return false;
    // The key is used up even when the clipboard's text is refused; the value then stays as it was
    // and unmarked.
    if (k->matches(QKeySequence::Paste)) {
        if (const std::optional<QString> pasted = pastedValueText(QGuiApplication::clipboard()->text())) {
            txtDefaultPar->insert(*pasted);
            markTyped();
        }
        return true;
    }
    if (k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Undo)) {
        // Marked only if the key will change something: Cut needs selected text and Undo a step to
        // take back. The line edit then does the work itself.
        if (k->matches(QKeySequence::Cut) ? txtDefaultPar->hasSelectedText() : txtDefaultPar->isUndoAvailable())
            markTyped();
        return false;
    }
    switch (k->key()) {
    case Qt::Key_Up:
        // The check comes first, so a value that fails keeps the editor open. On row 1 a fitting
        // value also stays in the open editor, as there is no row to move to.
        if (check() && MSFlexGrid1->Row() > 1) {
            handBackAndMove(r, -1);
            MoveRowUp();
        }
        return true;
    case Qt::Key_Down:
        if (check() && MSFlexGrid1->Row() < lastRow) {
            handBackAndMove(r, -1);
            MoveRowDown();
        }
        return true;
    case Qt::Key_Left:
        if (!check())
            return true;
        if (txtDefaultPar->cursorPosition() == 0 && !txtDefaultPar->hasSelectedText()) {
            handBackAndMove(r, col::Argument);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (!check())
            return true;
        if (txtDefaultPar->cursorPosition() == txtDefaultPar->text().size() && !txtDefaultPar->hasSelectedText()) {
            handBackAndMove(r, col::DataType);
            return true;
        }
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (check())
            handBackAndMove(r, (k->modifiers() & Qt::ShiftModifier) || k->key() == Qt::Key_Backtab ? col::Argument
                                                                                                  : col::DataType);
        return true;
    // Used up here, since an Escape the line edit leaves alone would go on to the dialog, which
    // closes on it.
    case Qt::Key_Escape: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the last row the value is checked but the editor stays open, as with the Down key.
        if (check() && MSFlexGrid1->Row() < lastRow) {
            handBackAndMove(r, -1);
            MoveRowDown();
        }
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End: return false;
    default: break;
    }
    // Keys without a single character of text, such as Shift or a function key, go to the line
    // edit and set no mark.
    const QString t = k->text();
    if (t.size() != 1)
        return false;
    switch (classifyValueKey(t[0].unicode())) {
    case KeyClass::Refused: return true;
    case KeyClass::PassThrough: return false;
    case KeyClass::Accepted:
        markTyped();
        return false;
    }
    return false;
}

// Checks and stores the value when the focus goes elsewhere, such as to a button. It does nothing
// during a check, with the editor hidden or while the dialog closes, so one loss of focus is not
// handled twice.
void frmAOIP::editorFocusOut()
{
    if (m_checking || !txtDefaultPar->isVisible() || m_closing)
        return;
    QString text = txtDefaultPar->text();
    m_checking = true;
    const bool ok = m_model.CheckDefaultPar(m_editRow, text);
    m_checking = false;
    if (ok) {
        txtDefaultPar->setText(text);
        m_model.handBack(m_editRow, text);
        txtDefaultPar->hide();
        txtDefaultPar->clear();
        paintRow(m_editRow);
        return;
    }
    // The student leaves the editor only with a value that fits.
    MSFlexGrid1->setRow(m_editRow);
    // Row and column are set back first, because placeEditor() works from the current cell. The
    // text stays as it was typed, for the user to correct.
    MSFlexGrid1->setCol(col::Value);
    placeEditor();
    txtDefaultPar->setEnabled(true);
    txtDefaultPar->show();
    txtDefaultPar->setFocus();
}

// Returning true uses the event up. The name is checked on leaving only if it differs from
// NameComingIn, without regard to case or outer spaces: "tag1 " against "Tag1" is not checked.
bool frmAOIP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDefaultPar) {
        if (event->type() == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut)
            editorFocusOut();
    } else if (watched == txtName) {
        if (event->type() == QEvent::KeyPress) {
            // Escape and Enter go straight to done() and are used up, so the dialog's own key
            // handling does not act on them a second time.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape) {
                done(QDialog::Rejected);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                done(QDialog::Accepted);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_closing && !m_checking
                   && txtName->text().trimmed().toUpper() != m_model.opening.NameComingIn.toUpper()) {
            // A broken rule is told as the student leaves the box.
            m_model.txtName = txtName->text();
            // A message from the check takes the focus too; the flag keeps that from starting
            // another check.
            m_checking = true;
            (void)m_model.CheckTagTab();
            m_checking = false;
        }
    } else if (watched == txtDescrAOI && event->type() == QEvent::FocusIn) {
        ClearTabStops();
    } else if (watched == txtDescrAOI && event->type() == QEvent::FocusOut) {
        RestoreTabStops();
    } else if (watched == txtDescrAOI && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            done(QDialog::Rejected);
            return true;
        }
        // Used up whole, so no tab character gets into the description. Shift+Tab goes back to the
        // name, and plain Tab does nothing.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            if (k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier))
                txtName->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
               || event->type() == QEvent::MouseMove) {
        for (QLabel *o : overlays)
            if (watched == o)
                return overlayMouse(o, static_cast<QMouseEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// Lets a press on an overlay act like one on the marker below it. Positions are mapped from the
// screen to the grid's viewport, the coordinates that endDrag() and rangeDragOver() expect.
bool frmAOIP::overlayMouse(QLabel *overlay, QMouseEvent *event)
{
    const QPoint at = MSFlexGrid1->viewport()->mapFromGlobal(event->globalPosition()).toPoint();
    const int button = platform::keys::mouseButtons(event->button());
    if (event->type() == QEvent::MouseButtonPress) {
        GridHighlight &h = m_model.highlight;
        // The overlay lies on the current row, so the selection starts there and no row has to be
        // worked out from the pointer.
        h.BeginRowSelect(MSFlexGrid1->Row());
        hideOverlays();
        render();
        // The overlay goes as the press begins, and with it the press's
        // hold on the pointer: the grid takes the press over, so that a
        // selection follows the pointer to the release and the release
        // still ends what the overlay began.
        m_overlayButton = button;
        m_dragOffGrid = false;
        // From here the moves and the release go to gridMouseMove() and gridMouseUp(); endDrag()
        // releases the grab. m_overlayButton, set before, tells gridMouseUp() whose press it was.
        MSFlexGrid1->viewport()->grabMouse();
        if (h.RangeHeld) {
            m_dragPointer = rowArrowPointer();
            MSFlexGrid1->viewport()->setCursor(m_dragPointer);
        }
        return true;
    }
    // The overlay sees the rest of its press only where the grid could not
    // take the pointer over; the grid's handlers do the same with them.
    MSFlexGrid1->reportDragOver(overlay, at, 0);
    if (event->type() == QEvent::MouseMove) {
        if (m_model.highlight.RangeHeld && event->buttons() != Qt::NoButton)
            rangeDragOver(at);
        return true;
    }
    // The same ending as in gridMouseUp(), which does not see this release, so the pending press
    // has to be cleared here.
    m_overlayButton = 0;
    (void)endDrag(at);
    overlayRelease(button);
    return true;
}

// The grid is drawn again whatever Apply() answers, so the dialog shows the state the model was
// left in.
void frmAOIP::apply()
{
    m_model.txtName = txtName->text();
    (void)m_model.Apply();
    render();
}

// The one way out for OK, Cancel, Escape and the close box. It returns with the dialog still open
// if the value being edited fails its check or if the model refuses.
void frmAOIP::done(int result)
{
    if (m_closing)
        return;
    releaseGridGrab();
    m_model.txtName = txtName->text();
    // An open value is checked and handed back before the model is asked, for Cancel as well as
    // for OK, so the model decides with the latest value in place.
    if (txtDefaultPar->isVisible()) {
        QString text = txtDefaultPar->text();
        if (!m_model.CheckDefaultPar(m_editRow, text))
            return;
        m_model.handBack(m_editRow, text);
        txtDefaultPar->hide();
    }
    // OK() may store the changes, while QueryUnload() answers for every other way of closing;
    // either can keep the dialog open by returning false.
    const bool close = result == QDialog::Accepted ? m_model.OK() : m_model.QueryUnload();
    render();
    if (!close)
        return;
    // Set before the dialog hides, because the focus changes that follow would otherwise start the
    // checks of the name and the value again. It also stops a second done() from within the first.
    m_closing = true;
    (void)platform::unhookMouseWheel(*this);
    QDialog::done(result);
    m_closing = false;
}

void frmAOIP::closeEvent(QCloseEvent *event)
{
    // The event itself is refused, and done() closes the dialog if the model agrees; accepting it
    // here would close the window before anyone was asked.
    event->ignore();
    done(QDialog::Rejected);
}

// Shows nothing if openingFor() finds no opening for the tag and rung. Otherwise the call lasts
// until the dialog is closed, and the window, a local object, is destroyed on return.
void ShowAOIProps(Simulator &sim, const QString &instanceTag, int rung, QWidget *owner)
{
    const std::optional<PropsOpening> opening = openingFor(sim, instanceTag, rung);
    if (!opening)
        return;
    frmAOIP window(sim, owner);
    window.PrepareAOI(*opening);
    (void)platform::dialogs().runModal(window);
}

} // namespace varnholt
