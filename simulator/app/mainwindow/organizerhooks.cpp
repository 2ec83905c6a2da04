#include "simulator/app/mainwindow/organizerhooks.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/windows/aoidialogs/newaoidialog.h"
#include "simulator/process/windows/iomodules/frmnewm.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/app/organizer/placeholders.h"
#include "simulator/app/organizer/nodeclick.h"
#include "simulator/files/project/componentexport.h"
#include "simulator/files/project/tagscsv.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

OrganizerWindowHooks::OrganizerWindowHooks(Simulator &sim, QWidget *mainWindow, platform::FlexGrid &grid,
                                           platform::FormRegistry &forms, std::function<void()> openCurrent,
                                           std::function<void()> refill)
    : m_sim(sim), m_mainWindow(mainWindow), m_grid(grid), m_forms(forms), m_openCurrent(std::move(openCurrent)), m_refill(std::move(refill)),
      m_dialogs(sim, mainWindow), m_imports(sim, mainWindow, m_refill)
{
}

bool OrganizerWindowHooks::available(OrgCommand cmd) const
{
    if (printing::PrintCommands::handles(cmd))
        return bool(m_print);
    switch (cmd) {
    case OrgCommand::OpenRoutine:
    case OrgCommand::NewTask:
    case OrgCommand::NewProgram:
    case OrgCommand::NewRoutine:
    case OrgCommand::TaskProps:
    case OrgCommand::ProgramProps:
    case OrgCommand::RoutineProps:
    case OrgCommand::AOIRoutineProps:
    case OrgCommand::OpenAOIRoutine:
    case OrgCommand::ControllerProps:
    case OrgCommand::Placeholder:
    case OrgCommand::NewModule:
    case OrgCommand::ModuleProps:
    case OrgCommand::NewTag:
    case OrgCommand::ImportDataType:
    case OrgCommand::ExportDataType:
    case OrgCommand::NewAOI:
    case OrgCommand::ImportAOI:
    case OrgCommand::ExportAOI:
    case OrgCommand::ExportTagsCSV:
    case OrgCommand::ImportTrend:
    case OrgCommand::ExportTrend:
        return true;
    case OrgCommand::BrowseLogic:
        return bool(m_browseLogic);
    case OrgCommand::ModuleWindow:
        return canOpen(openkind::ModuleProperties);
    case OrgCommand::MonitorTags:
    case OrgCommand::EditTags:
        return bool(m_tagViews);
    case OrgCommand::OpenTrend:
        return canOpen(openkind::Trend);
    case OrgCommand::NewTrend:
        return canOpen(openkind::NewTrend);
    case OrgCommand::TrendProps:
        return canOpen(openkind::TrendProperties);
    case OrgCommand::CrossReference:
        return bool(m_crossRef);
    case OrgCommand::OpenDataType:
        return canOpen(openkind::DataTypeEditor);
    case OrgCommand::NewDataType:
        return canOpen(openkind::NewDataType);
    case OrgCommand::OpenAOIDefinition:
        return canOpen(openkind::AOIDefinition);
    case OrgCommand::AOIMonitor:
        return bool(m_aoiMonitor);
    case OrgCommand::AOIEditTags:
        return bool(m_aoiEditTags);
    case OrgCommand::NewLocalTag:
    case OrgCommand::NewParameter:
        return canOpen(openkind::NewInstructionMember);
    default:
        // A command no window of this program answers shows disabled.
        return false;
    }
}

void OrganizerWindowHooks::openRoutine()
{
    if (m_openCurrent)
        m_openCurrent();
}

void OrganizerWindowHooks::newTag(const NewTagPreset &preset)
{
    NewTagOpen open;
    open.name = preset.name;
    open.dataType = preset.dataType;
    open.scope = preset.scope;
    open.owner = m_mainWindow;
    showNewTag(m_sim, open);
    // Back to the rungs, however the dialog was closed.
    if (m_focusLadder)
        m_focusLadder();
}

void OrganizerWindowHooks::monitorClick()
{
    if (m_tagViews)
        m_tagViews(false);
}

void OrganizerWindowHooks::editTagsClick()
{
    if (m_tagViews)
        m_tagViews(true);
}

void OrganizerWindowHooks::rebuildTree()
{
    if (m_refill)
        m_refill();
}

void OrganizerWindowHooks::removeInstructionNodes(const QString &instruction)
{
    if (m_removeNodes)
        m_removeNodes(instruction);
    else
        rebuildTree();
}

void OrganizerWindowHooks::removeDataTypeNode(const QString &name)
{
    if (m_removeDataType)
        m_removeDataType(name);
    else
        rebuildTree();
}

void OrganizerWindowHooks::follow(OrganizerDialog &dialog)
{
    // A rename shows in the tree at once; the dialogs connect once per window.
    if (dialog.property("followedByOrganizer").toBool())
        return;
    dialog.setProperty("followedByOrganizer", true);
    auto refill = [this](const RenameOutcome &outcome) {
        if (outcome.kind == RenameOutcome::Kind::None)
            return;
        if (m_renameFollower)
            m_renameFollower(outcome);
        rebuildTree();
    };
    if (auto *task = qobject_cast<frmTaskProps *>(&dialog))
        QObject::connect(task, &frmTaskProps::renamed, task, refill);
    else if (auto *prog = qobject_cast<frmProgPr *>(&dialog))
        QObject::connect(prog, &frmProgPr::renamed, prog, refill);
    else if (auto *rout = qobject_cast<frmRoutPr *>(&dialog))
        QObject::connect(rout, &frmRoutPr::renamed, rout, refill);
    else if (auto *made = qobject_cast<frmNewR *>(&dialog))
        QObject::connect(made, &frmNewR::openRoutine, made, [this] {
            if (m_commands)
                m_commands->mnuERout_Click(0);
        });
}

void OrganizerWindowHooks::show(const OrgRequest &request)
{
    if (printing::PrintCommands::handles(request.cmd) && m_print) {
        m_print(request);
        return;
    }
    switch (request.cmd) {
    case OrgCommand::BrowseLogic:
        if (m_browseLogic)
            m_browseLogic();
        break;
    case OrgCommand::ImportDataType: {
        AOIFileImportReader instructions(m_aoiSizes);
        ImportUDT(m_sim.Types, m_sim.FilePathAlone, m_imports, instructions, m_mainWindow);
        m_imports.importRead();
        break;
    }
    case OrgCommand::ImportAOI:
        ImportAOI(m_sim.Types, m_sim.FilePathAlone, m_imports, m_aoiSizes, m_mainWindow);
        m_imports.importRead();
        break;
    case OrgCommand::NewAOI: {
        NewAOIHooks hooks;
        hooks.refreshOrganizer = [this] { rebuildTree(); };
        hooks.openRoutine = [this] {
            if (m_commands)
                m_commands->mnuERout_Click(0);
        };
        // The new instruction's definition opens in the definition window
        // when the student asked for it.
        hooks.openDefinition = [this](const QString &name, bool show) {
            if (!show)
                return;
            OpenRequest definition;
            definition.kind = openkind::AOIDefinition;
            definition.name = name;
            definition.newDefinition = true;
            open(definition);
        };
        // Over a modal window that asked for it (the Add Ladder Element
        // browser) the dialog is modal to it, or it could not take input.
        if (request.over)
            showNewAOI(m_sim, std::move(hooks), request.over, true);
        else
            showNewAOI(m_sim, std::move(hooks), m_mainWindow);
        break;
    }
    case OrgCommand::ExportDataType:
        static_cast<void>(ExportUDT(m_sim, request.name, m_mainWindow));
        break;
    case OrgCommand::ExportAOI:
        static_cast<void>(ExportAOI(m_sim, request.name, m_mainWindow));
        break;
    case OrgCommand::ExportTagsCSV: {
        // Controller Tags, the Program Tags of request.program, or the
        // Parameters and Local Tags of the instruction request.name.
        TagsCSVScope scope;
        if (!request.program.isEmpty())
            scope = {TagsCSVScope::Kind::Program, request.program};
        else if (request.name != u"Controller Tags")
            scope = {TagsCSVScope::Kind::Instruction, request.name};
        static_cast<void>(ExportTagsCSV(m_sim, scope, m_mainWindow));
        break;
    }
    case OrgCommand::ImportTrend: {
        TrendWindowOpener opener([this](const QString &name) {
            if (canOpen(openkind::Trend))
                open(openkind::Trend, name);
        });
        (void)ImportTrend(m_sim, opener, [this] { rebuildTree(); }, m_mainWindow);
        break;
    }
    case OrgCommand::ExportTrend:
        (void)ExportTrend(m_sim, request.name, m_mainWindow);
        break;
    case OrgCommand::OpenTrend:
        open(openkind::Trend, request.name);
        break;
    case OrgCommand::NewTrend:
        open(openkind::NewTrend, QString());
        break;
    case OrgCommand::TrendProps:
        open(openkind::TrendProperties, request.name);
        break;
    case OrgCommand::CrossReference:
        if (m_crossRef)
            m_crossRef(request);
        break;
    case OrgCommand::OpenDataType:
        open(openkind::DataTypeEditor, request.name);
        break;
    case OrgCommand::NewDataType: {
        OpenRequest open;
        open.kind = openkind::NewDataType;
        open.caption = request.caption;
        this->open(open);
        break;
    }
    case OrgCommand::OpenAOIDefinition: {
        // A node names the instruction by its row, its own name or, for one
        // of its routines, its program.
        OpenRequest open;
        open.kind = openkind::AOIDefinition;
        open.row = request.row;
        open.name = request.name;
        open.scope = request.program;
        this->open(open);
        break;
    }
    case OrgCommand::AOIMonitor:
        if (m_aoiMonitor)
            m_aoiMonitor(request);
        break;
    case OrgCommand::AOIEditTags:
        if (m_aoiEditTags)
            m_aoiEditTags(request);
        break;
    case OrgCommand::NewLocalTag:
    case OrgCommand::NewParameter:
        if (m_features) {
            OpenRequest open;
            open.kind = openkind::NewInstructionMember;
            open.name = request.name;
            open.row = request.cmd == OrgCommand::NewLocalTag ? kNewLocalTagUsage : kNewParameterUsage;
            (void)m_features->open(open);
        }
        break;
    case OrgCommand::ControllerProps: {
        frmContrProps &dlg = showControllerProperties(m_forms, m_sim, m_mainWindow);
        dlg.cmdContrPrOK->setFocus();
        break;
    }
    case OrgCommand::Placeholder:
        showPlaceholder(m_forms, request.form, m_mainWindow);
        break;
    case OrgCommand::NewModule:
        iomodules::openSelectModule(m_sim, m_mainWindow);
        break;
    case OrgCommand::ModuleProps:
    case OrgCommand::ModuleWindow:
        // Slot 0 is the controller; the organizer's skeleton puts slot s
        // at node 14 + s.
        if (request.slot == 0)
            showControllerProperties(m_forms, m_sim, m_mainWindow).cmdContrPrOK->setFocus();
        else if (const auto window = editor::modulePropsWindow(request.slot + 14)) {
            OpenRequest open;
            open.kind = openkind::ModuleProperties;
            open.name = window->form;
            open.row = request.slot;
            this->open(open);
        }
        break;
    case OrgCommand::NewTask: {
        frmNewT &dlg = m_dialogs.newTask();
        OrganizerDialogs::present(dlg);
        break;
    }
    case OrgCommand::NewProgram: {
        frmNewP &dlg = m_dialogs.newProgram();
        dlg.setClickedNode(request.name);
        OrganizerDialogs::present(dlg);
        break;
    }
    case OrgCommand::NewRoutine: {
        frmNewR &dlg = m_dialogs.newRoutine();
        follow(dlg);
        OrganizerDialogs::present(dlg);
        break;
    }
    case OrgCommand::TaskProps: {
        const QString type = m_sim.TaskData[std::size_t(request.row)][taskfield::Type].toUpper();
        const TaskKind kind = type == u"PERIODIC" ? TaskKind::Periodic
                              : type == u"EVENT"  ? TaskKind::Event
                                                  : TaskKind::Continuous;
        frmTaskProps &dlg = m_dialogs.taskProperties(kind);
        follow(dlg);
        dlg.fill(std::size_t(request.row));
        OrganizerDialogs::present(dlg);
        if (request.focusOK)
            dlg.cmdOK->setFocus();
        else
            dlg.txtName->setFocus();
        break;
    }
    case OrgCommand::ProgramProps: {
        frmProgPr &dlg = m_dialogs.programProperties();
        follow(dlg);
        dlg.fill(request.row);
        OrganizerDialogs::present(dlg);
        dlg.txtProgPrName->setFocus();
        break;
    }
    case OrgCommand::RoutineProps: {
        frmRoutPr &dlg = m_dialogs.routineProperties();
        follow(dlg);
        int prog = 0;
        for (std::size_t p = 1; p < m_sim.Routines.ProgNames.size(); ++p)
            if (m_sim.Routines.ProgNames[p] == request.program) {
                prog = int(p);
                break;
            }
        dlg.fillProgramRoutine(prog, request.name);
        dlg.cmdApply->setEnabled(false);
        dlg.txtRoutPRName->setEnabled(!request.nameFixed);
        OrganizerDialogs::present(dlg);
        if (request.nameFixed) {
            dlg.txtRoutDesc->setFocus();
        } else {
            if (request.selectName)
                dlg.txtRoutPRName->selectAll();
            dlg.txtRoutPRName->setFocus();
        }
        break;
    }
    case OrgCommand::AOIRoutineProps: {
        frmRoutPr &dlg = m_dialogs.routineProperties();
        follow(dlg);
        dlg.fillInstructionRoutine(request.program, request.name);
        dlg.cmdApply->setEnabled(false);
        OrganizerDialogs::present(dlg);
        break;
    }
    default:
        break;
    }
}

void OrganizerWindowHooks::showQuickView(const NodeClickResult &result)
{
    // A node clicked while the scope drop-down is open: the scope list it
    // showed may no longer be the one the student is working in.
    if (m_closeScopeDropDown)
        m_closeScopeDropDown();
    const QuickView &view = result.view;
    m_grid.setRows(view.rows);
    if (view.clear)
        m_grid.Clear();
    for (std::size_t row = 0; row < view.cells.size() && int(row) < view.rows; ++row) {
        m_grid.setTextMatrix(int(row), 0, view.cells[row].first);
        m_grid.setTextMatrix(int(row), 1, view.cells[row].second);
    }

    // An open properties dialog follows the node clicked; none is made here.
    for (const DialogBinding &d : result.dialogs)
        switch (d.kind) {
        case DialogBinding::Kind::ContinuousTask:
        case DialogBinding::Kind::PeriodicTask:
        case DialogBinding::Kind::EventTask: {
            const TaskKind kind = d.kind == DialogBinding::Kind::ContinuousTask ? TaskKind::Continuous
                                  : d.kind == DialogBinding::Kind::PeriodicTask ? TaskKind::Periodic
                                                                                 : TaskKind::Event;
            if (frmTaskProps *dlg = m_dialogs.openTaskProperties(kind))
                dlg->fill(std::size_t(d.row));
            break;
        }
        case DialogBinding::Kind::Program:
            if (frmProgPr *dlg = m_dialogs.openProgramProperties())
                dlg->fill(d.row);
            break;
        case DialogBinding::Kind::Routine:
            if (frmRoutPr *dlg = m_dialogs.openRoutineProperties())
                dlg->fillProgramRoutine(d.row, d.routine);
            break;
        case DialogBinding::Kind::None:
            break;
        }
}

bool OrganizerWindowHooks::canOpen(const QString &kind) const
{
    return m_features && m_features->canOpen(kind);
}

void OrganizerWindowHooks::open(const QString &kind, const QString &name)
{
    OpenRequest request;
    request.kind = kind;
    request.name = name;
    open(request);
}

void OrganizerWindowHooks::open(const OpenRequest &request)
{
    // Unreachable while the item is disabled; a direct call is told.
    if (!m_features)
        return;
    (void)m_features->open(request);
}

void OrganizerWindowHooks::trendDeleted(const QString &name)
{
    // Nothing to close when no trend window is registered.
    if (canOpen(openkind::TrendDeleted))
        open(openkind::TrendDeleted, name);
}

} // namespace varnholt
