/*
 * Builds the palette's tab strip and toolbar and carries input between them, the palette
 * controller and the ladder view. A click on a tab ends in rebuild, which fills the toolbar afresh
 * from the palette data. Mouse events on the toolbar go to m_controller, which asks and requests
 * back through the PaletteHost overrides. The drag methods share m_drag, which prepareDrag fills
 * and startDrag hands to the ladder, and m_picture, the label that shows the element.
 */
#include "simulator/editing/windows/palettewindow/palettebar.h"

#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/gfx/surface.h"
#include "platform/images/images.h"
#include "simulator/editing/editor/ladderoverlays.h"
#include "simulator/editing/editor/palette.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/editing/windows/ladderview/ladderdrag.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/simulator.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace varnholt {

PaletteBar::PaletteBar(Simulator &sim, LadderView &ladder, QWidget *parent)
    : QWidget(parent)
    , m_sim(sim)
    , m_ladder(ladder)
    , m_images(platform::images::paletteImages(editor::paletteImageKeys()))
    , m_disabledImages(platform::images::paletteDisabledImages({"Rung", "Branch", editor::kBranchLevelKey}))
{
    setObjectName(QStringLiteral("Palette"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new platform::TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    for (const editor::PaletteTab &tab : editor::paletteTabs())
        platform::checkFixedKey(m_tabs->add(tab.caption, tab.caption, editor::paletteTabToolTip(tab.caption)));
    column->addWidget(m_tabs);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *inFrame = new QVBoxLayout(m_frame);
    inFrame->setContentsMargins(2, 2, 2, 2);
    m_toolbar = new platform::Toolbar(m_frame);
    m_toolbar->setObjectName(QStringLiteral("Toolbar2"));
    m_toolbar->setImageList(&m_images);
    m_toolbar->setDisabledImageList(&m_disabledImages);
    inFrame->addWidget(m_toolbar);
    column->addWidget(m_frame);

    // The picture is a child of the ladder view, not of the palette, so it can lie over the
    // ladder, its positions are in the ladder's coordinates, and the ladder deletes it.
    m_picture = new QLabel(&m_ladder);
    m_picture->setObjectName(QStringLiteral("picDragnDrop"));
    m_picture->hide();

    // The connections have to stand before showFavorites below, because selecting a tab fills the
    // toolbar through the click signal.
    connect(m_tabs, &platform::TabStrip::click, this, &PaletteBar::TabStrip2_Click);
    connect(m_toolbar, &platform::Toolbar::mouseDown, this,
            [this](int button, int, double x, double y) { m_controller.MouseDown(button, x, y); });
    connect(m_toolbar, &platform::Toolbar::buttonClick, this,
            [this](const QString &key, int) { m_controller.ButtonClick(key); });
    connect(m_toolbar, &platform::Toolbar::mouseMove, this,
            [this](int buttons, int, double, double) { m_controller.MouseMove(buttons); });
    connect(m_toolbar, &platform::Toolbar::mouseUp, this, [this](int, int, double, double) { m_controller.MouseUp(); });
    connect(&m_ladder, &LadderView::ladderChanged, this, &PaletteBar::followLadder);

    showFavorites();
}

void PaletteBar::showFavorites()
{
    // With Favorites already selected there is no change of tab to count on for a Click, so that
    // case rebuilds directly.
    if (m_tabs->selectedIndex() != 1)
        platform::checkFixedKey(m_tabs->select(1)); // raises Click, which rebuilds
    else
        rebuild(m_tabs->caption(1));
}

PaletteBar::~PaletteBar() = default;

void PaletteBar::TabStrip2_Click()
{
    rebuild(m_tabs->caption(m_tabs->selectedIndex()));
}

void PaletteBar::rebuild(const QString &caption)
{
    const QStringList names = editor::addOnNames(m_sim.Types);
    const auto buttons = editor::paletteButtons(caption, names, editor::branchSelected(m_sim));
    // A caption without palette data leaves the toolbar as it is, since the clearing comes after
    // this test.
    if (!buttons)
        return;
    // The pictures must be in the image list before buttons that name them are added. The names
    // are kept so that followInstructions can tell when the tab is out of date.
    if (caption == editor::kAddOnTab) {
        addOnImages(names);
        m_addOnShown = names;
    }
    m_toolbar->clear();
    for (const editor::PaletteButton &b : *buttons) {
        if (b.separator) {
            platform::checkFixedKey(m_toolbar->addSeparator());
            continue;
        }
        platform::checkFixedKey(m_toolbar->add(b.key, b.imageKey, b.toolTip));
        if (!b.enabled)
            platform::checkFixedKey(m_toolbar->setButtonEnabled(b.key, false));
    }
}

bool PaletteBar::hasAOIPicture(const QString &name) const
{
    // indexOf gives 0 for a key the list does not hold.
    return m_images.indexOf(name) != 0;
}

void PaletteBar::addAOIPicture(const QString &name, const QString &first, const QString &second)
{
    if (!hasAOIPicture(name))
        platform::checkFixedKey(m_images.add(name, platform::images::addOnGlyph(first, second)));
}

void PaletteBar::addOnImages(const QStringList &names)
{
    // Each name is tested just before its picture is made, so a name listed twice gets one
    // picture, and one from addAOIPicture is kept.
    for (const QString &name : names)
        if (m_images.indexOf(name) == 0)
            platform::checkFixedKey(m_images.add(name, platform::images::addOnGlyph(name)));
}

void PaletteBar::followLadder()
{
    // The toolbar as a whole follows the ladder, while Branch Level has its own condition, the
    // same one rebuild passes to paletteButtons.
    m_toolbar->setEnabled(m_ladder.paletteEnabled());
    platform::checkFixedKey(m_toolbar->setButtonEnabled(editor::kBranchLevelKey, editor::branchSelected(m_sim)));
    followInstructions();
}

void PaletteBar::followInstructions()
{
    const QString caption = m_tabs->caption(m_tabs->selectedIndex());
    // This runs after each ladder drawing too, so the toolbar is cleared and refilled only when
    // the names differ. Other tabs need nothing here: selecting the Add-On tab later rebuilds it
    // anyway.
    if (caption == editor::kAddOnTab && editor::addOnNames(m_sim.Types) != m_addOnShown)
        rebuild(caption);
}

bool PaletteBar::ScanningIsOn() const
{
    return m_sim.ScanningIsOn;
}

bool PaletteBar::ProjIsOpen() const
{
    return m_sim.ProjectLoaded;
}

bool PaletteBar::tagViewShown() const
{
    return isTagViewShown && isTagViewShown();
}

bool PaletteBar::offline() const
{
    // Until a callback is set the answer is false, which means not offline.
    return isOffline && isOffline();
}

int PaletteBar::RungSel() const
{
    return m_sim.Routines.RungSel;
}

int PaletteBar::InstrSel() const
{
    return m_sim.Routines.InstrSel;
}

std::vector<editor::PaletteHit> PaletteBar::buttons() const
{
    std::vector<editor::PaletteHit> hits;
    // Toolbar buttons are numbered from 1. Disabled ones are listed too, with their state, so the
    // controller can tell them apart.
    for (int i = 1; i <= m_toolbar->count(); ++i) {
        const platform::ToolbarButton *b = m_toolbar->button(i);
        hits.push_back({b->key, m_toolbar->buttonRectTwips(i), b->enabled});
    }
    return hits;
}

editor::LadderDropTarget &PaletteBar::dropTarget()
{
    return m_ladder.dragDrop();
}

void PaletteBar::ClearParam()
{
    m_ladder.ClearParam();
}

void PaletteBar::closeEntryAndMap()
{
    // A press on the palette starts another edit: what was typed into the
    // entry box and never entered goes with the box, and the world's I/O
    // map no longer covers the rungs the element goes into.
    if (hideIOMap)
        hideIOMap();
    // overlays() can be null, so it is tested before the entry box is asked for.
    if (editor::LadderOverlays *open = m_ladder.overlays(); open && open->entryVisible())
        open->hideEntry();
}

void PaletteBar::AddNewInstr(const QString &key)
{
    // An element asked of the END rung goes nowhere: the student is told,
    // in the words the Add Ladder Element browser uses.
    if (const std::optional<QString> why = insertSelectionRefusal(m_sim, key)) {
        m_ladder.tellInStatusLine(*why);
        return;
    }
    // The qualified name picks the free function, which this class's own AddNewInstr would
    // otherwise hide.
    varnholt::AddNewInstr(m_sim, key);
}

bool PaletteBar::prepareDrag(const QString &key, QPointF pressTwips)
{
    if (key == QLatin1String("Rung"))
        m_ladder.dragDrop().ShowRungDropSpots();
    else
        m_ladder.dragDrop().ShowInstrDropSpots();
    // Without a callback the width of the window holding the palette is used.
    const int formWidth = formWidthPx ? formWidthPx() : window()->width();
    m_drag = editor::preparePaletteDrag(m_sim, key, pressTwips, formWidth);
    m_picture->setPixmap(QPixmap::fromImage(m_drag.picDragnDrop->grab()));
    m_picture->setGeometry(QRect(m_drag.topLeft, m_drag.shape.size));
    m_picture->show();
    m_picture->raise();
    // A rung is carried from 100 pixels below the toolbar's top, over the
    // ladder, where its picture and drop spots are.
    if (key == QLatin1String("Rung")) {
        const QPoint pointer = QCursor::pos();
        // A pixel counts as 15 twips. A press at 300 twips is 20 pixels below the toolbar's top,
        // so the pointer moves down 80 pixels and ends 100 below it.
        QCursor::setPos(pointer.x(), pointer.y() + 100 - int(std::lround(pressTwips.y() / 15)));
    }
    return true;
}

void PaletteBar::startDrag()
{
    // beginDrag comes first: overGlobal passes just a position, so the ladder must already have
    // the drag it belongs to.
    m_ladder.dragDrop().beginDrag(m_drag);
    // The picture goes with the pointer over the ladder pane.
    m_picture->move(m_ladder.mapFromGlobal(QCursor::pos()));
    m_ladder.dragDrop().overGlobal(QCursor::pos());
}

void PaletteBar::dragReleased()
{
    // Position and Ctrl are both read at the release, so what counts is whether Ctrl is down then,
    // not when the drag began.
    m_picture->hide();
    m_ladder.dragDrop().dropGlobal(QCursor::pos(), QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
}

void PaletteBar::refusedWhileRunning()
{
    m_ladder.tellGoOffline();
}

void PaletteBar::refusedOverTagView()
{
    m_ladder.tellOverTagView(editor::kOpenRoutineToAdd);
}

void PaletteBar::dropPrepared()
{
    // Takes back what prepareDrag put on show. m_drag keeps its contents until the next
    // prepareDrag replaces them.
    m_picture->hide();
    m_ladder.dragDrop().hideDropSpots();
}

} // namespace varnholt
