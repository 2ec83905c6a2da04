#include "simulator/app/mainwindow/editmenuwindow.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/operandentry.h"
#include "simulator/editing/editor/subroutineparams.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/tagpicker/pickertree.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagedits/monitoredit.h" // databaseFailure
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/tags/values/valuetexts.h"

#include <QMainWindow>

namespace varnholt {

namespace {
// The Monitor Tags grid: column 11 the row's base tag (the view gives the
// row's stored path, the Edit Tags pane reads its own row).
constexpr int kBaseTagCol = 11;
} // namespace

bool ModeProgramRun::programRuns() const
{
    return m_mode.selected() != ControllerMode::Offline && m_mode.entries().size() > 1;
}

void ModeProgramRun::stopThen(std::function<void()> action)
{
    // The values of the pass in progress are kept, as Offline keeps them.
    m_mode.stopThen(std::move(action), false);
}

EditOwner WorkAreaEditOwner::editSetOwner() const
{
    switch (m_window.workArea().editMenu().current()) {
    case EditSet::Ladder:
        return EditOwner::Ladder;
    case EditSet::Tags:
        return EditOwner::Tags;
    case EditSet::DataTypeEditor:
        return EditOwner::DataTypeEditor;
    case EditSet::AOIEditor:
        return EditOwner::AOIEditor;
    case EditSet::AOIMonitor:
        return EditOwner::AOIMonitor;
    case EditSet::AOIEdit:
        return EditOwner::AOIEdit;
    case EditSet::None:
        break;
    }
    return EditOwner::StartUp;
}

// Without a mode selector the program runs while a scan does, and the
// scan's flag is all there is to stop.
class EditMenuWindow::NoModeRun : public ProgramRun {
public:
    explicit NoModeRun(Simulator &sim) : m_sim(sim) {}
    bool programRuns() const override { return m_sim.ScanningIsOn; }
    void stopThen(std::function<void()> action) override
    {
        m_sim.ScanningIsOn = false;
        action();
    }

private:
    Simulator &m_sim;
};

EditMenuWindow::EditMenuWindow(Simulator &sim, MainWindowAccess &window)
    : m_sim(sim), m_window(window), m_workAreaOwner(window), m_noMode(std::make_unique<NoModeRun>(sim))
{
    setProgramRun(nullptr);
}

EditMenuWindow::~EditMenuWindow() = default;

void EditMenuWindow::setProgramRun(ProgramRun *run)
{
    // A running scan may also be a pass Step Mode has not finished.
    m_undo = std::make_unique<EditUndo>(
        run ? *run : *m_noMode, [this] { UndoLastEdit(m_sim); },
        [this] { m_window.ladderView().tellInStatusLine(kUndoStoppedTheRun); });
}

void EditMenuWindow::setToggleBitEnabled(bool enabled)
{
    // The ladder's set holds another item at that place.
    WorkArea &area = m_window.workArea();
    if (area.editMenu().current() == EditSet::Tags)
        area.setEditItemEnabled(kEditToggleBit, enabled);
}

void EditMenuWindow::click(const QString &caption)
{
    EditorState editors;
    editors.dataTypeEditorShown = m_dataTypeEditor != nullptr;
    if (m_aoiEditor) {
        const AOIEditorState state = m_aoiEditor->editorState();
        editors.aoiPageInFront = state.pageInFront;
        editors.aoiMenuType = state.menuType;
        editors.aoiTextFocus = state.textFocus;
    }
    const EditOwner owner = m_owner->editSetOwner();
    if (const QString reason = editNotCarriedOutReason(caption, owner); !reason.isEmpty()) {
        platform::StatusBar &bar = m_window.mainStatusBar();
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(reason);
        return;
    }
    const EditOperation op = routeEdit(editCommandOf(caption), owner, editors);
    if (runOnMonitorRow(op))
        return;
    EditorTarget *editor = owner == EditOwner::AOIEditor    ? static_cast<EditorTarget *>(m_aoiEditor)
                           : owner == EditOwner::AOIMonitor ? m_aoiMonitor
                           : owner == EditOwner::AOIEdit    ? m_aoiEdit
                                                            : m_dataTypeEditor;
    runEditOperation(op, EditTargets{this, editor, this, this, this});
}

void EditMenuWindow::clickLadderElement(int index)
{
    mnuEditLadLE_Click(m_sim, index, *this);
}

bool EditMenuWindow::deletesOnItsOwn() const
{
    const LadderState &lad = m_sim.Routines;
    const QString mark = elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel));
    return mark == u"BST" || mark == u"NXB" || mark == u"BND";
}

void EditMenuWindow::run(EditOperation op)
{
    // Cut, Copy, Paste and Delete do what the selection's own menu does
    // beside the same key: a rung selected as a whole is cut, copied or
    // deleted as a rung.
    // Only Delete on a branch mark is the Edit menu's own: the branch or
    // level is cut, so it stays on the clipboard for a paste. That is the
    // branch menus' Cut, the same deletion, refused with the reason while
    // the program runs.
    QString key = ladderKeyOf(op);
    if (op == EditOperation::LadderDelete && deletesOnItsOwn())
        key = ladderKeyOf(EditOperation::LadderCut);
    if (!key.isEmpty() && m_window.ladderView().runKey(key))
        return;
    switch (op) {
    case EditOperation::LadderCut: CutInstr(m_sim); break;
    case EditOperation::LadderCopy: CopyInstr(m_sim); break;
    case EditOperation::LadderPaste: PasteInstr(m_sim); break;
    case EditOperation::LadderDelete: DelInstr(m_sim); break;
    case EditOperation::AddLadderElement:
        // The browser greys the branch level: the menu was not opened from a branch.
        if (m_window.ladderHooks())
            m_window.ladderHooks()->addLadderElement(true);
        return;
    default: return;
    }
    // An edit redraws through the ladder model's views and shows its new
    // selection there; a redraw here would wipe it.
    if (!m_sim.Routines.Views)
        m_window.DrawLadder();
}

bool EditMenuWindow::runOnMonitorRow(EditOperation op)
{
    int entry = -1;
    switch (op) {
    case EditOperation::ToggleBit: entry = fvmenu::ToggleBit; break;
    case EditOperation::ForceOn: entry = fvmenu::ForceOn; break;
    case EditOperation::ForceOff: entry = fvmenu::ForceOff; break;
    case EditOperation::RemoveForce: entry = fvmenu::RemoveForce; break;
    default: return false;
    }
    // Each command asks its own grid first (currentRow): the Monitor Tags
    // row only when that is the one it reads.
    const bool monitorFirst = op != EditOperation::ToggleBit;
    const bool monitorRow = monitorFirst ? m_window.monitorShown() : !m_window.editTagsShown();
    return monitorRow && m_window.monitorShown() && m_window.fv().runRowCommand(entry);
}

std::optional<EditTagRow> EditMenuWindow::currentRow(bool monitorFirst) const
{
    const auto monitorRow = [this]() -> std::optional<EditTagRow> {
        if (!m_window.monitorShown())
            return std::nullopt;
        const platform::FlexGrid *grid = m_window.fv().monitorGrid;
        if (!grid || grid->Row() < grid->FixedRows())
            return std::nullopt;
        return EditTagRow{m_window.fv().rowPath(grid->Row()),
                          grid->Cols() > kBaseTagCol ? grid->TextMatrix(grid->Row(), kBaseTagCol).trimmed()
                                                     : QString()};
    };
    const auto editRow = [this]() -> std::optional<EditTagRow> {
        const DockedTagView *et = m_window.editTagsView();
        if (!m_window.editTagsShown() || !et)
            return std::nullopt;
        return EditTagRow{et->currentTagPath(), et->currentBaseTag().trimmed()};
    };
    return monitorFirst ? (m_window.monitorShown() ? monitorRow() : editRow())
                        : (m_window.editTagsShown() ? editRow() : monitorRow());
}

void EditMenuWindow::collapseAll()
{
    // Every row opened in the tag database closes first; the refresh then
    // rebuilds the grid from row 0 with every structure folded.
    if (const platform::db::Status closed = tagpicker::CloseOpenRecsets(m_sim.conn); !closed.ok) {
        const EditMessage told = databaseFailure(closed);
        platform::MessageBoxRequest box;
        box.text = told.text;
        box.title = told.title;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = &m_window.mainWindow();
        platform::dialogs().messageBox(box);
        return;
    }
    if (m_window.monitorShown())
        m_window.fv().refresh();
    else if (m_window.editTagsShown() && m_window.editTagsView())
        m_window.editTagsView()->refresh();
}

QString EditMenuWindow::lookUpVal(const QString &tag)
{
    return LookUpVal(m_sim, tag);
}

void EditMenuWindow::setTheVal(const QString &tag, const QString &value)
{
    SetTheVal(m_sim, tag, value);
}

void EditMenuWindow::enterForce(const QString &tag, const QString &value)
{
    EnterForce(m_sim, tag, value);
}

QString EditMenuWindow::forceRow(const QString &tag, const QString &value)
{
    QString point = values::withoutScopeMark(tag.trimmed());
    const bool resolved = ForcePointOf(m_sim.Tags.Symbols, point);
    // A whole digital word takes a mask, one character a bit: forced off,
    // every bit of it is forced off (a lone "0" would force bit 0 only and
    // release the word's other bits).
    const bool word = resolved && (point.endsWith(QLatin1String(":I.Data")) || point.endsWith(QLatin1String(":O.Data")));
    const QString fm = word && value == u"0" ? QString(32, u'0') : value;
    (void)EnterForce(m_sim, tag, fm);
    if (value == u".")
        return {};
    if (resolved && LookUpForce(m_sim.Forces, word ? point + QStringLiteral(".0") : point) == value)
        return {};
    return QStringLiteral("%1 cannot be forced: only the bits, words and analog channels of the local I/O modules, "
                          "and aliases of them, take a force.")
        .arg(tag.trimmed());
}

void EditMenuWindow::undoRedo()
{
    m_undo->request();
}

void EditMenuWindow::controllerProperties()
{
    m_window.showControllerProperties();
}

void EditMenuWindow::properties()
{
    frmCOTree &tree = m_window.organizer();
    const int index = tree.modelIndex(tree.organizerTree().selectedNode());
    const OrgCommand cmd = index < 0 ? OrgCommand::None : propertiesCommandOf(targetOf(tree.model(), index));
    if (cmd == OrgCommand::None) {
        platform::StatusBar &bar = m_window.mainStatusBar();
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(QStringLiteral("Properties shows the item selected in the organizer: select a task, "
                                         "program, routine, data type, trend or module there first."));
        return;
    }
    const NodeTarget node = targetOf(tree.model(), index);
    if (cmd == OrgCommand::ControllerProps) {
        m_window.showControllerProperties();
        return;
    }
    OrganizerCommands &commands = m_window.organizerCommands();
    commands.setNodeClicked(node);
    // A task's properties open ready for Enter to close them.
    commands.run(ItemCommand{cmd, QString()}, cmd == OrgCommand::TaskProps);
}

void EditMenuWindow::toggleBit()
{
    // In an Add-On Instruction's routine shown for one instance, the operand
    // is that instance's member, as the instruction's own menu toggles it.
    editor::ToggleSelectedBit(m_sim, editor::dataContextInstance(m_sim));
}

void EditMenuWindow::tell(const QString &reason)
{
    platform::StatusBar &bar = m_window.mainStatusBar();
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(reason);
}

void EditMenuWindow::parameterCommand(int index)
{
    // The same commands as the subroutine call's context menu.
    editor::ParamEdit edit;
    if (index == 11)
        edit = editor::AddJSRInputPar(m_sim);
    else if (index == 12)
        edit = editor::AddJSROutputPar(m_sim);
    else if (index == 13)
        edit = editor::JSRRemovePar(m_sim);
    if (!edit.refusal.isEmpty()) {
        platform::StatusBar &bar = m_window.mainStatusBar();
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(edit.refusal);
        return;
    }
    // The command redrew through the routine views and selected its line;
    // a second drawing would wipe the selection off the picture.
    if (edit.changed && m_sim.Ladder && !m_sim.Routines.Views)
        m_sim.Ladder->DrawLadder();
}

} // namespace varnholt
