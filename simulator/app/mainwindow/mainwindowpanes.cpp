// The main window's panes: where they are made and how the layout pass
// places them for the window's size and the work area's mode.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"

#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/app/mainwindow/ladderhooks.h"

#include "platform/clock/busyanswer.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/windows/aoipropswindow/frmaoip.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/ladderview/ladderkeysview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace varnholt {

namespace {

// The controller button's picture: a small chassis with a module.
QIcon controllerPicture()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(1, 3, 17, 14);
    p.setBrush(QColor(0, 128, 0));
    for (int x = 3; x < 17; x += 4)
        p.drawRect(x, 5, 2, 10);
    return QIcon(pixmap);
}

// The Monitor Tags view as the window docks it.
class MonitorTagsPane : public DockedTagView {
public:
    explicit MonitorTagsPane(MonitorTagsView &fv) : m_fv(fv) {}
    QWidget &view() override { return m_fv; }
    int gridHeight() const override { return m_fv.monitorGrid->height(); }
    void setGridSize(QSize size) override
    {
        m_fv.monitorGrid->resize(size.width() > 0 ? size.width() : m_fv.monitorGrid->width(), size.height());
    }
    void CloseAll() override { m_fv.CloseAll(); }
    void refresh() override { m_fv.refresh(); }
    bool runKey(const QString &key) override { return m_fv.runKey(key); }
    bool showsKey(const QString &key) override { return m_fv.showsKey(key); }

private:
    MonitorTagsView &m_fv;
};

QLabel *band(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

void frmVarnholt::buildPanes()
{
    // The panes sit at fixed places that the layout pass moves; the toolbar
    // band above them (the first 28 pixels) is the window's toolbar area.
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("clientArea"));
    m_topBar = band(m_central, "lblTopBar");
    m_leftBar = band(m_central, "lblLeftBar");
    m_botBar = band(m_central, "lblBotBar");
    m_status = new ControllerStatusPanel(m_central);
    m_cmdPLC = new QPushButton(m_central);
    m_cmdPLC->setObjectName(QStringLiteral("cmdPLC"));
    m_cmdPLC->setIcon(controllerPicture());
    m_cmdPLC->setToolTip(QStringLiteral("Controller Properties"));
    m_cmdPLC->setGeometry(toClient(QRect(248, 100, 28, 28)));
    m_cmdPLC->setEnabled(false);
    connect(m_cmdPLC, &QPushButton::clicked, this, &frmVarnholt::showControllerProperties);
    m_organizer = new frmCOTree(m_central);

    m_grid = new platform::FlexGrid(m_central);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setBackColorBkg(0xFFFFFF);
    m_grid->setFocusRect(0);
    m_grid->setHighLight(0);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_ladderTabs = new platform::TabStrip(m_central);
    m_ladderTabs->setObjectName(QStringLiteral("SSTab1"));
    platform::checkFixedKey(m_ladderTabs->add(QStringLiteral("Ladder"), QString()));
    m_ladderTabs->hide();
    m_tagTabs = new platform::TabStrip(m_central);
    m_tagTabs->setObjectName(QStringLiteral("SSTab3"));
    platform::checkFixedKey(m_tagTabs->add(QStringLiteral("Monitor"), QStringLiteral("Monitor Tags")));
    platform::checkFixedKey(m_tagTabs->add(QStringLiteral("Edit"), QStringLiteral("Edit Tags"), QString(), 2));
    m_tagTabs->hide();
    buildScopeRow();
    m_ladderView = new LadderView(m_sim, m_central);
    // The palette keeps its place in the top band whatever the window's size.
    m_palette = new PaletteBar(m_sim, *m_ladderView, m_central);
    m_palette->isOffline = [this] { return m_status->modeSelector().currentText() == QLatin1String("Offline"); };
    m_palette->isTagViewShown = [this] { return ETVisible || FVVisible; };
    m_palette->formWidthPx = [this] { return width(); };
    m_palette->hideIOMap = [this] { hideIOMap(); };
    m_palette->setGeometry(toClient(QRect(280, 59, 677, 76)));

    m_statusBar = new platform::StatusBar(m_central);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_ladderView->setStatusBar(m_statusBar);
    auto ladderHooks = std::make_unique<LadderWindowHooks>(m_sim, *m_ladderView, *this, &m_features);
    ladderHooks->setMonitor([this](const QString &operand) { monitorFromLadder(operand); });
    m_ladderHooks = std::move(ladderHooks);
    m_ladderView->setCommandHooks(m_ladderHooks.get());
    m_ladderView->operandEditing().setForms(&m_forms, this);
    // The properties button of an Add-On Instruction call: the dialog opens
    // only while the controller does not scan (a press then says why in the
    // status line); what Apply wrote shows at once.
    connect(m_ladderView, &LadderView::instancePropsRequested, this, [this](const QString &instanceTag) {
        if (m_sim.ScanningIsOn) {
            m_ladderView->tellInStatusLine(editor::kGoOfflineForProperties);
            return;
        }
        ShowAOIProps(m_sim, instanceTag, m_sim.Routines.RungSel, this);
        m_ladderView->DrawLadder();
        refreshVisibleTagGrid();
    });
    // The empty work area of a window with no project says how to begin.
    m_firstSteps = new QLabel(kFirstStepsText, m_central);
    m_firstSteps->setObjectName(QStringLiteral("lblFirstSteps"));
    m_firstSteps->setTextFormat(Qt::RichText);
    m_firstSteps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_firstSteps->setWordWrap(true);
    m_firstSteps->setContentsMargins(24, 20, 24, 20);
    setCentralWidget(m_central);
    m_layout = initialLayout();
    applyLayout();
    // The status frame's part below the tool bar band; cmdPLC lies over its
    // lower-right corner.
    m_status->move(0, 0);
    m_cmdPLC->raise();
}

MonitorTagsView &frmVarnholt::fv()
{
    // Made on first use, which start-up's docking step is: its first fill
    // reads the tag database, opened just before that step.
    if (!m_fv) {
        m_fv = new MonitorTagsView(m_sim, m_central);
        m_fv->hide();
        m_fv->setStatusBar(m_statusBar);
        m_fvPane = std::make_unique<MonitorTagsPane>(*m_fv);
    }
    return *m_fv;
}

void frmVarnholt::setEditTagsView(DockedTagView *et)
{
    m_et = et;
    if (m_et) {
        m_et->view().setParent(m_central);
        m_et->view().hide();
    }
}

QRect frmVarnholt::toClient(const QRect &r) const
{
    return r.translated(0, -kToolbarBand);
}

FrameMetrics frmVarnholt::frameMetrics() const
{
    FrameMetrics m;
    if (const QScreen *s = screen()) {
        m.cxScreen = s->size().width();
        m.cyScreen = s->size().height();
    }
    return m;
}

QSize frmVarnholt::outerSize() const
{
    // The client area the layout counts in is the toolbar band plus the
    // panes' area; frames, caption and menu bar are added as the metrics say.
    const FrameMetrics m = frameMetrics();
    const QSize client(m_central->width(), m_central->height() + kToolbarBand);
    return client + QSize(2 * m.cxFrame, 2 * m.cyFrame + m.cyCaption + m.cyMenu);
}

void frmVarnholt::applyLayout()
{
    m_topBar->setGeometry(toClient(m_layout.lblTopBar));
    m_leftBar->setGeometry(toClient(m_layout.lblLeftBar));
    m_botBar->setGeometry(toClient(m_layout.lblBotBar));
    m_ladderView->setGeometry(toClient(m_layout.picLadHold));
    // A tab strip is never narrower than its captions in the face in use.
    auto tabs = [this](platform::TabStrip *strip, QRect r) {
        r.setWidth(std::max(r.width(), strip->sizeHint().width()));
        strip->setGeometry(toClient(r));
    };
    tabs(m_ladderTabs, m_layout.SSTab1);
    tabs(m_tagTabs, m_layout.SSTab3);
    m_grid->setGeometry(toClient(m_layout.MSFlexGrid1));
    m_firstSteps->setGeometry(toClient(m_layout.picLadHold));
    m_statusBar->setGeometry(toClient(m_layout.StatusBar1));
    for (QWidget *b : {m_topBar, m_leftBar, m_botBar})
        b->lower();
}

void frmVarnholt::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A resize answered in the middle of an open (the window maximised as
    // it comes up) would lay out a routine half read, or the one being laid
    // out: the panes follow once the event loop runs again.
    if (platform::answeringWindowSystem()) {
        if (!m_resizeHeld) {
            m_resizeHeld = true;
            followHeldResize();
        }
        return;
    }
    Form_Resize();
}

void frmVarnholt::followHeldResize()
{
    // A timer, not a posted call: the answers of an open run posted calls
    // but no timers.
    QTimer::singleShot(1, this, [this] {
        if (platform::answeringWindowSystem()) {
            followHeldResize();
            return;
        }
        m_resizeHeld = false;
        Form_Resize();
    });
}

void frmVarnholt::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The ladder takes the keys only while it is the view on display: under
    // a pane, a tag view or an instruction's tag tab the focus stays where it
    // was (a value or cell editor kept open after one of its messages goes on
    // taking the keys, and Escape cancels it instead of reaching the ladder).
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        focusLadderOnDisplay();
}

void frmVarnholt::focusLadderOnDisplay()
{
    const bool aoiTabShown = (m_aoiEdit && m_aoiEdit->isShown()) || (m_aoiMonitor && m_aoiMonitor->isShown());
    if (m_ladderKeys && !ladderCovered() && !aoiTabShown)
        m_ladderKeys->GotFocus();
}

bool frmVarnholt::ladderCovered() const
{
    if (ETVisible || FVVisible)
        return true;
    for (const char *name : {"frmAOIet", "frmAOIfv", "frmCross"})
        if (m_forms.isLoaded(QString::fromLatin1(name)))
            return true;
    return false;
}

QList<QRect> frmVarnholt::ladderScrollBarOnScreen()
{
    // The bar comes and goes with the routine's size, and a project's world
    // or panel may open before its first routine is drawn: the strip along
    // the right edge of the ladder's place, as the layout gives it, is kept
    // free either way, with the picture's frame. The horizontal bar runs the
    // ladder's whole width: kept free, it would lift a world off the
    // screen's bottom over the rungs, so a world may lie over its right end
    // and the student scrolls with the part left of it.
    platform::SurfaceView &picture = m_ladderView->picLadder();
    const int bar = picture.verticalScrollBar()->sizeHint().width() + picture.frameWidth();
    const QRect onScreen(m_ladderView->mapToGlobal(QPoint(0, 0)), m_ladderView->size());
    if (onScreen.width() <= bar || onScreen.height() <= bar)
        return {};
    return {QRect(onScreen.right() + 1 - bar, onScreen.top(), bar, onScreen.height())};
}

void frmVarnholt::Form_Resize()
{
    if (!m_central || m_inResize)
        return;
    m_inResize = true;
    const bool statusShown = m_statusBar->isVisibleTo(this);
    const bool tabsShown = m_ladderTabs->isVisibleTo(this);

    LayoutInput in;
    in.outer = outerSize();
    in.maximized = isMaximized();
    in.ETVisible = ETVisible && m_et;
    in.FVVisible = FVVisible;
    in.aoiPaneLoaded = m_forms.isLoaded(QStringLiteral("frmAOIet")) || m_forms.isLoaded(QStringLiteral("frmAOIfv"));
    in.holderTop = m_layout.picLadHold.top();
    m_layout = FormResize(m_layoutMemory, in, frameMetrics(), m_layout);
    applyLayout();
    if (m_layout.changed) {
        // The organizer follows the window's height; it stays loaded.
        const std::optional<int> paneHeight = organizerHeight(in.outer.height());
        const QRect pane(10, 146, 267, paneHeight.value_or(m_organizer->height()));
        m_organizer->setGeometry(toClient(pane));
        // A window made only wider or narrower leaves the pane's size as it
        // was, and the tree goes back to its top left corner all the same.
        m_organizer->Form_Resize(paneHeight.has_value(), m_grid->y());
    }
    if (m_layout.tagView) {
        if (!ETVisible)
            fv();
        DockedTagView *shown = ETVisible ? m_et : m_fvPane.get();
        DockedTagView *other = ETVisible ? m_fvPane.get() : m_et;
        const TagViewPlace place = ResizeTagView(in.outer, QRect(m_layout.picLadHold.left(), in.holderTop,
                                                                 m_layout.picLadHold.width(), 0),
                                                 shown->gridHeight());
        shown->setGridSize(place.gridSize);
        shown->view().setGeometry(toClient(place.view));
        if (other)
            other->view().hide();
        shown->view().show();
        shown->view().raise();
    }
    m_statusBar->setVisible(statusShown || m_layout.moved);
    m_statusBar->raise();
    if (m_aoiMonitor)
        m_aoiMonitor->relayout();
    if (m_aoiEdit)
        m_aoiEdit->relayout();
    // Only the ladder editor shows the routine's tab: a tag view or an
    // instruction's docked pane has tabs of its own there.
    m_ladderTabs->setVisible(tabsShown && m_layout.mode == WorkMode::Ladder);
    if (m_layout.redrawLadder && m_ladderView->picLadder().isVisibleTo(this)) {
        // The redraw clears the marks of the selected instruction's upper
        // or lower part: the selection is read before it. A redraw asked to
        // clear the selection (a routine just opened) leaves none to restore.
        const bool clearing = m_sim.LadderView.ClearSel;
        const SelectionToRestore sel = selectionToRestore();
        m_ladderView->DrawLadder();
        if (!clearing)
            reselect(sel);
        // An entry box open over an operand moves with its element rather
        // than closing: what the student typed is kept for Enter.
        m_ladderView->operandEditing().followElement();
    }
    m_inResize = false;
    if (m_crossRef)
        m_crossRef->relayout();
    // The ladder takes the keys back after the pass (its open entry box,
    // when there is one), as long as it is the view on display.
    focusLadderOnDisplay();
}

void frmVarnholt::ResizeET()
{
    if (!m_et)
        return;
    ETVisible = true;
    FVVisible = false;
    showTagMode();
}

void frmVarnholt::ResizeFV()
{
    FVVisible = true;
    ETVisible = false;
    showTagMode();
}

void frmVarnholt::showTagMode()
{
    m_layout.picLadHold.moveTop(kTagViewHolderTop);
    m_ladderTabs->hide();
    m_tagTabs->show();
    platform::checkFixedKey(m_tagTabs->select(ETVisible ? QStringLiteral("Edit") : QStringLiteral("Monitor")));
    m_ladderView->hide();
    Form_Resize();
    updateToolbarPrint();
}

SelectionToRestore frmVarnholt::selectionToRestore() const
{
    const LadderState &lad = m_sim.Routines;
    SelectionToRestore sel;
    sel.RungSel = lad.RungSel;
    sel.InstrSel = lad.InstrSel;
    sel.mnemonic = m_ladderView->selectedMnemonic();
    sel.noOperand = IsItNoOperand(sel.mnemonic);
    sel.ParamSel = m_sim.LadderLine.ParamSel;
    sel.UpperSel = m_sim.LadderView.Marks.HiUpper;
    sel.LowerSel = m_sim.LadderView.Marks.HiLower;
    return sel;
}

void frmVarnholt::reselect(const SelectionToRestore &sel)
{
    if (sel.mnemonic.isEmpty() && sel.InstrSel != 0)
        return;
    if (const auto point = reselectPoint(sel, m_sim.LadderView.Posns))
        m_ladderView->selectUpper(point->x(), point->y(), ETVisible || FVVisible);
}

} // namespace varnholt
