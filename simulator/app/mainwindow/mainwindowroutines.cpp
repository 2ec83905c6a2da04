// The main window's ladder and organizer: the ladder model's side of the
// windows (LadderViews), the routine opened from the organizer and shown in
// the work area (RoutineWindow), the organizer's refill, and the Edit Ladder
// Element submenu.
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/tabstrip.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderkeysview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/organizerfill.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QMenu>

#include <algorithm>

namespace varnholt {

void frmVarnholt::SplitInstr(int prog, int rout, int rung, int elem)
{
    m_ladderView->SplitInstr(prog, rout, rung, elem);
}

void frmVarnholt::DrawLadder()
{
    m_ladderView->DrawLadder();
}

void frmVarnholt::SelectAtPoint(double x, double y)
{
    m_ladderView->selectUpper(x, y, ETVisible || FVVisible);
}

void frmVarnholt::SelectShown(int rung, int elem, bool onWire)
{
    const ElemPosns &posns = m_sim.LadderView.Posns;
    if (elem == 0) {
        SelectAtPoint(0, posns.RungTop(rung));
        return;
    }
    const ElemPosn &c = posns.at(rung, elem);
    SelectAtPoint(c.ElemX + c.HitWidth / 2.0, onWire ? c.ElemY : c.ElemY - 13);
}

void frmVarnholt::SelectBoxLine(int rung, int elem, int line)
{
    // Where a click picks the line: the title's band at the box's top, an
    // operand line 13 pixels a line below the wire it sits on.
    const ElemPosn &c = m_sim.LadderView.Posns.at(rung, elem);
    const double x = c.ElemX + LadderViewState::WidthSepn + 15;
    SelectAtPoint(x, line <= 0 ? c.HitTop + 4 : c.ElemY + 10 + 13 * (line - 1));
}

void frmVarnholt::ModeChosen()
{
    if (m_ladderKeys)
        m_ladderKeys->hideComment();
    m_ladderView->forgetSelection();
}

void frmVarnholt::ShowRunRoutine()
{
    const OrganizerPick &pick = m_sim.Routines.Organizer;
    // An instruction's view on top keeps its selector: hidden, the view
    // would stop following the instance chosen there while its values
    // still read as the live ones.
    const bool instructionViewShown = (m_aoiMonitor && m_aoiMonitor->isShown()) || (m_aoiEdit && m_aoiEdit->isShown());
    if (!instructionViewShown)
        showDataContext(0);
    platform::checkFixedKey(m_ladderTabs->setCaption(1, routineTabCaption(pick.LatestRout, pick.LatestProg)));
    m_ladderView->picLadder().setScrollPosition({0, 0});
    // A project whose last program has no routine leaves the organizer's
    // selection where it is.
    const LadderState &ladder = m_sim.Routines;
    const std::size_t last = std::size_t(std::max(ladder.ProgCount, 0));
    m_organizer->showMainRoutine(last < ladder.RoutCounts.size() && ladder.RoutCounts[last] > 0);
}

void frmVarnholt::showRoutineOnViewInTab()
{
    // The tab names the routine on view by its number, so a rename of the
    // routine or of its program shows there at once.
    const LadderState &lad = m_sim.Routines;
    const QString routine = RoutName4No(m_sim, lad.ProgNo, lad.RoutNo);
    if (routine.isEmpty())
        return;
    platform::checkFixedKey(m_ladderTabs->setCaption(1, routineTabCaption(routine, ProgName4No(m_sim, lad.ProgNo))));
}

void frmVarnholt::RefillOrganizer()
{
    FillTreeView();
    // After an Undo or a routine made or deleted every node is open, so the
    // routine on view stands in the tree whatever was folded before.
    expandWholeOrganizer();
}

void frmVarnholt::LoadTreeView()
{
    m_organizer->LoadTreeView();
}

void frmVarnholt::FillTreeView()
{
    m_organizer->FillTreeView(m_sim, trendNodeNames(m_sim));
    m_sim.COTree.Skip4FileNew = false;
    // An import or an instruction's Apply changes what the Add-On tab lists.
    m_palette->followInstructions();
    setWindowTitle(m_organizer->model().caption());
    showControllerGrid();
    // The tag view shown follows the refilled project.
    if (FVVisible && m_fv && m_fv->isVisibleTo(this))
        m_fvPane->refresh();
    else if (ETVisible && m_et && m_et->view().isVisibleTo(this))
        m_et->refresh();
    // The panel file is read when a project opens or is created, never on a
    // refill: a refill must not throw away what the student set on the panel
    // nor cut a running world off. The element grid is read again by what
    // changed the program table, not here: a refill would repeat every
    // rung's warnings (README "The ladder grid when the organizer is filled
    // again").
    EndFill(m_sim);
}

void frmVarnholt::pushIOPanelInputs()
{
    if (m_sim.ForceViews)
        m_sim.ForceViews->ioPanelGoOnline();
}

OrganizerCommands &frmVarnholt::organizerCommands()
{
    return m_organizerWiring->commands;
}

OrganizerWindowHooks &frmVarnholt::organizerHooks()
{
    return m_organizerWiring->hooks;
}

void frmVarnholt::openMainRoutine(const QString &program, const QString &routine)
{
    openRoutine(program, routine);
    // The organizer walks to the routine on view; a project whose last
    // program has no routine leaves the selection where it is.
    const LadderState &ladder = m_sim.Routines;
    const std::size_t last = std::size_t(std::max(ladder.ProgCount, 0));
    m_organizer->showMainRoutine(last < ladder.RoutCounts.size() && ladder.RoutCounts[last] > 0);
}

void frmVarnholt::keepLadderLayout(bool keep)
{
    m_ladderView->setKeepLayout(keep);
}

void frmVarnholt::openRoutine(const QString &program, const QString &routine)
{
    OrganizerPick &pick = m_sim.Routines.Organizer;
    int prog = 0;
    for (int p = 1; p < int(m_sim.Routines.ProgNames.size()); ++p)
        if (m_sim.Routines.ProgNames[std::size_t(p)] == program) {
            prog = p;
            break;
        }
    pick.LatestProg = program;
    pick.LatestRout = routine;
    pick.CurrentProg = prog;
    pick.CurrentRout = RoutNo4Name(m_sim, prog, routine);
    setHourglass(true);
    OpenRout(m_sim, *this);
    setHourglass(false);
}

void frmVarnholt::showLadderMode(const QString &tabCaption)
{
    workArea().ladderShown();
    platform::checkFixedKey(m_ladderTabs->setCaption(1, tabCaption));
    m_ladderTabs->show();
    m_ladderView->show();
    m_ladderView->picLadder().show();
    // The routine opened next starts at its first rung, whatever the last
    // one was scrolled to.
    m_ladderView->picLadder().setScrollPosition({0, 0});
}

void frmVarnholt::hideTagViews()
{
    // Cell editors close first: a half-entered row goes with them.
    if (m_fv && m_fv->isVisibleTo(this))
        m_fvPane->CloseAll();
    if (m_et && m_et->view().isVisibleTo(this))
        m_et->CloseAll();
    if (m_fv)
        m_fv->hide();
    if (m_et)
        m_et->view().hide();
    ETVisible = false;
    FVVisible = false;
    m_tagTabs->hide();
    updateToolbarPrint();
}

void frmVarnholt::closeLadderPanes()
{
    for (const char *name : {"frmAOIet", "frmAOIfv", "frmCross"})
        if (m_forms.isLoaded(QString::fromLatin1(name)))
            m_forms.unload(QString::fromLatin1(name));
    if (m_crossRef)
        m_crossRef->closeCrossRef();
    if (m_aoiMonitor)
        m_aoiMonitor->hideDataContext();
}

void frmVarnholt::selectTopLeft()
{
    m_ladderView->selectUpper(0, 0, ETVisible || FVVisible);
}

void frmVarnholt::showDataContext(int aoiRow)
{
    // An ordinary routine hides the selector; an instruction's routine
    // shows it at its right-hand place.
    if (!m_aoiMonitor)
        return;
    if (aoiRow == 0)
        m_aoiMonitor->hideDataContext();
    else
        m_aoiMonitor->showRoutineDataContext(aoiRow);
}

void frmVarnholt::setEditMenu(const QStringList &)
{
    // The ladder set is the one the work area's model holds since the
    // ladder came back.
    const EditMenuModel &menu = workArea().editMenu();
    m_workHost->applyEditMenu(menu);
}

QMenu *frmVarnholt::editLadderElementMenu()
{
    if (m_editLadLE)
        return m_editLadLE;
    m_editLadLE = new QMenu(this);
    m_editLadLE->setObjectName(QStringLiteral("mnuEditLadLE"));
    static const char *const captions[] = {
        "Edit Element &Comment\tCtrl+D", "&Move Branch Rail...", "-", "To&ggle Bit\tCtrl+T", "-", "&Force On", "-",
        "F&orce Off", "-", "R&emove Force", "-", "Add I&nput Parameter", "Add Re&turn Parameter",
        "&Remove Instruction Parameter", "Remove All Unknown Parameters"};
    int index = 0;
    for (const char *caption : captions) {
        if (QLatin1String(caption) == QLatin1String("-"))
            m_editLadLE->addSeparator();
        else
            connect(m_editLadLE->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                    [this, index] { m_editCommands->clickLadderElement(index); });
        ++index;
    }
    return m_editLadLE;
}

void frmVarnholt::drawRoutine()
{
    // The pass draws the ladder in ladder mode whatever the size.
    Form_Resize();
    if (!m_layout.redrawLadder)
        m_ladderView->DrawLadder();
}

} // namespace varnholt
