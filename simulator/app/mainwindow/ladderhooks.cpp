#include "simulator/app/mainwindow/ladderhooks.h"

#include "simulator/editing/windows/elementbrowser/dtdlg.h"
#include "simulator/process/windows/iomodules/frmnewm.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/process/trends/trendload.h"

#include <QMenuBar>
#include <QStyle>

namespace varnholt {

void LadderWindowHooks::tell(const QString &why)
{
    m_view.tellInStatusLine(why);
}

bool LadderWindowHooks::available(editor::LadderCommand cmd) const
{
    return cmd == editor::LadderCommand::AddLadderElement || cmd == editor::LadderCommand::NewModule ||
           cmd == editor::LadderCommand::NewTag || cmd == editor::LadderCommand::EditTagProps ||
           cmd == editor::LadderCommand::EditInstrProps ||
           (cmd == editor::LadderCommand::ModuleProps && m_features &&
            m_features->canOpen(openkind::ModuleProperties)) ||
           (cmd == editor::LadderCommand::Monitor && m_monitor) ||
           (cmd == editor::LadderCommand::EditRungComment && editRungComment) ||
           (cmd == editor::LadderCommand::Trend && openQuickTrend) ||
           (cmd == editor::LadderCommand::FindAll && findAll) ||
           (cmd == editor::LadderCommand::GoTo && goToDialog) ||
           (cmd == editor::LadderCommand::EditRoutine && editRoutine) ||
           (cmd == editor::LadderCommand::EditRoutineProps && editRoutineProperties) ||
           ((cmd == editor::LadderCommand::CrossRef || cmd == editor::LadderCommand::RoutineCrossRef ||
             cmd == editor::LadderCommand::ModuleCrossRef) &&
            crossRef);
}

void LadderWindowHooks::run(editor::LadderCommand cmd, const QString &name)
{
    if (cmd == editor::LadderCommand::Monitor && m_monitor)
        m_monitor(name);
    if (cmd == editor::LadderCommand::NewModule)
        iomodules::openSelectModule(m_sim, &m_owner);
    if (cmd == editor::LadderCommand::EditRungComment && editRungComment)
        editRungComment();
    if (cmd == editor::LadderCommand::FindAll && findAll)
        findAll(name);
    if (crossRef && cmd == editor::LadderCommand::CrossRef)
        crossRef(0, name);
    if (crossRef && cmd == editor::LadderCommand::RoutineCrossRef)
        crossRef(2, name);
    if (crossRef && cmd == editor::LadderCommand::ModuleCrossRef)
        crossRef(7, name);
    if (editRoutine && cmd == editor::LadderCommand::EditRoutine)
        editRoutine(name);
    if (editRoutineProperties && cmd == editor::LadderCommand::EditRoutineProps)
        editRoutineProperties(name);
    // The window of the module right-clicked last in the organizer.
    if (cmd == editor::LadderCommand::ModuleProps && m_features) {
        OpenRequest open;
        open.kind = openkind::ModuleProperties;
        open.name = name;
        open.row = m_sim.COTree.IOIndex;
        (void)m_features->open(open);
    }
    // The operand menu's Edit "<tag>" Properties and the subroutine menus'
    // Edit Tag Properties open the same window: the parameter or local tag's
    // own in an instruction's routine, else the tag's Tag Properties.
    const bool properties =
        cmd == editor::LadderCommand::EditTagProps || cmd == editor::LadderCommand::EditInstrProps;
    if (properties && !(editMemberProperties && editMemberProperties(name)))
        showTagProperties(m_sim, name, &m_owner, nullptr);
}

void LadderWindowHooks::newTag(const QString &name, const QString &dataType)
{
    // The tag is proposed in the program of the routine on view.
    NewTagOpen open;
    open.name = name.isEmpty() ? QStringLiteral("?") : name;
    open.dataType = dataType;
    open.forOperand = true;
    open.scope = m_sim.Routines.Organizer.LatestProg;
    open.owner = &m_owner;
    open.operand = &m_view.operandEditing();
    showNewTag(m_sim, open);
}

void LadderWindowHooks::trend(const QString &trendName)
{
    const auto tag = quickTrendTag(trendName);
    if (!tag || !openQuickTrend)
        return;
    // An operand names a tag of the routine's own program when that program
    // has one of that name, a controller tag otherwise.
    const QString base = tag->section(u'.', 0, 0).section(u'[', 0, 0);
    const QString program = m_sim.Routines.Organizer.LatestProg;
    const bool own = !program.isEmpty() && TagExistsInScope(m_sim.conn, base, program).exists;
    openQuickTrend(*tag, own ? program : kControllerScope);
}

namespace {

// The browser's OK while the program runs, or with nothing selected that
// takes the element, inserts nothing: the student is told why.
class InserterWhileStopped : public LadderElementInserter {
public:
    InserterWhileStopped(Simulator &sim, LadderView &view) : m_sim(sim), m_view(view), m_edits(sim) {}
    void AddNewInstr(QString &element) override
    {
        if (m_sim.ScanningIsOn)
            m_view.tellGoOffline();
        else if (const std::optional<QString> why = insertSelectionRefusal(m_sim, element))
            m_view.tellInStatusLine(*why);
        else
            m_edits.AddNewInstr(element);
    }

private:
    Simulator &m_sim;
    LadderView &m_view;
    LadderEditInserter m_edits;
};

} // namespace

void LadderWindowHooks::addLadderElement(bool dontShow3)
{
    // With no rung selected nothing could be inserted, not even a rung: the
    // browser is not opened for a choice that would be lost.
    if (const std::optional<QString> why = insertSelectionRefusal(m_sim, QStringLiteral("Rung"))) {
        m_view.tellInStatusLine(*why);
        return;
    }
    InserterWhileStopped inserter(m_sim, m_view);
    // The window's menu bar lies inside its Qt client area: the ladder pane's
    // top is counted from under it, and the bar's own height added apart.
    const QMenuBar *menu = m_owner.findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    const int menuHeight = menu && menu->isVisible() ? menu->height() : 0;
    AddLadderElementPlace place;
    place.menuHeight = menuHeight;
    place.ladHoldTop = m_view.mapTo(&m_owner, QPoint(0, 0)).y() - menuHeight;
    const int frameTop = m_owner.geometry().top() - m_owner.frameGeometry().top();
    place.captionHeight = frameTop > 0 ? frameTop : m_owner.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const AddLadderElementHooks hooks{inserter, [this] { m_view.ClearParam(); }, &m_owner, place, newAOI};
    showAddLadderElement(m_sim, dontShow3, hooks);
}

} // namespace varnholt
