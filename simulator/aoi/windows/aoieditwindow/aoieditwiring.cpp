#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <memory>

namespace varnholt {

namespace {

const QString kFormName = QStringLiteral("frmAOIet");

// The windows that show what an edit of the grid stored: the definition
// window (its mark only while it shows the same instruction) and the
// Parameter/Local Tag Properties dialog.
class EditCommitWindows : public aoiedit::EditCommitViews {
public:
    EditCommitWindows(Simulator &sim, AOITabWiringHost &host, const aoiedit::EditSession &session)
        : m_sim(sim), m_host(host), m_session(session)
    {
    }

    void markDefinitionChanged() override
    {
        if (aoi::frmAOID *definition = shownDefinition(); definition && !definition->windowTitle().endsWith(u'*'))
            definition->setWindowTitle(definition->windowTitle() + u'*');
    }

    void RefreshPropertiesDialog(const QString &oldName, const QString &newName) override
    {
        const QString aoiName = aoiedit::definitionName(m_sim.Types, m_session);
        auto *dlg = qobject_cast<aoi::frmEdtPL *>(m_host.forms().find(QStringLiteral("frmEdtPL")));
        if (dlg && dlg->isVisible() && oldName != newName && dlg->aoiName() == aoiName
            && dlg->memberName() == oldName) {
            // The dialog follows the member under its new name.
            dlg->open(aoiName, newName);
            return;
        }
        (void)refreshMemberProperties(m_host.forms(), aoiName);
    }

    void RefreshDefinitionEditor() override
    {
        // Loaded for this tab's instruction, whichever the window showed.
        auto *definition = qobject_cast<aoi::frmAOID *>(m_host.forms().find(QStringLiteral("frmAOID")));
        if (!definition || !definition->isVisible() || m_session.AOIIndex <= 0)
            return;
        m_host.setHourglass(true);
        // Unapplied edits there are asked about first; Cancel keeps them.
        (void)definition->PrepareAOI(std::size_t(m_session.AOIIndex));
        m_host.setHourglass(false);
    }

private:
    aoi::frmAOID *shownDefinition() const
    {
        auto *definition = qobject_cast<aoi::frmAOID *>(m_host.forms().find(QStringLiteral("frmAOID")));
        const QString aoiName = aoiedit::definitionName(m_sim.Types, m_session);
        if (!definition || !definition->isVisible() || aoiName.isEmpty()
            || definition->session().LoadedAOIName.compare(aoiName, Qt::CaseInsensitive) != 0)
            return nullptr;
        return definition;
    }

    Simulator &m_sim;
    AOITabWiringHost &m_host;
    const aoiedit::EditSession &m_session;
};

} // namespace

AOIEditWiring::AOIEditWiring(Simulator &sim, AOIEditWiringHost &host)
    : QObject(&host.mainWindow()), m_sim(sim), m_host(host)
{
}

AOIEditWiring::~AOIEditWiring() = default;

aoiedit::EditCommitViews *AOIEditWiring::commitViews()
{
    if (!m_commitViews)
        m_commitViews = std::make_unique<EditCommitWindows>(m_sim, m_host, m_session);
    return m_commitViews.get();
}

frmAOIet *AOIEditWiring::pane() const
{
    return qobject_cast<frmAOIet *>(m_host.forms().find(kFormName));
}

bool AOIEditWiring::isOpen() const
{
    return pane() != nullptr;
}

bool AOIEditWiring::isShown() const
{
    const frmAOIet *view = pane();
    return view && view->isVisible();
}

bool AOIEditWiring::showsKey(const QWidget *receiver, const QString &key) const
{
    frmAOIet *view = paneWithKey(pane(), receiver);
    return view && view->showsKey(key);
}

bool AOIEditWiring::runKey(const QWidget *receiver, const QString &key)
{
    frmAOIet *view = paneWithKey(pane(), receiver);
    return view && view->runKey(key);
}

void AOIEditWiring::open(const QString &aoiName, const QString &selectName)
{
    // The monitor view's tab strip unloads it after this.
    unloadAOITabPane(m_host, kFormName);
    m_session.NameComingIn = aoiName;
    m_session.ClickedOnTag = selectName;
    (void)showAOITabPane<frmAOIet>(
        m_host, kFormName, m_host.dataContextSelector(),
        [this](QWidget *area) { return std::make_unique<frmAOIet>(m_sim, m_session, *this, area); },
        [this] { relayout(); });
}

void AOIEditWiring::openForSearch(const QString &aoiName, bool leftMonitorTags)
{
    if (!m_session.DontShowDCYet)
        m_host.showDataContext(0);
    if (leftMonitorTags)
        m_session.DontShowDCYet = true;
    open(aoiName);
}

void AOIEditWiring::searchHitShown()
{
    m_session.DontShowDCYet = false;
    m_host.showDataContext(0);
    m_host.refillDataContext(0, true);
}

void AOIEditWiring::relayout()
{
    // The same place as the monitor view.
    if (frmAOIet *view = pane(); view && view->parentWidget())
        m_host.placeTabPane(*view);
}

void AOIEditWiring::closeTagViews()
{
    // The work area leaves its tag view, closing its editors first; the
    // scope box names the instruction.
    m_host.leaveTagViews(m_session.NameComingIn);
}

void AOIEditWiring::unloadOtherPanes()
{
    unloadOtherAOITabPanes(m_host, QStringLiteral("frmAOIfv"));
}

void AOIEditWiring::showDataContext(int aoiIndex, bool place)
{
    if (place)
        m_host.showDataContext(aoiIndex);
    // The selector lists the instruction's instances but stays greyed: the
    // Edit Tags tab shows the definition only.
    m_host.refillDataContext(place ? 0 : aoiIndex, place);
}

void AOIEditWiring::tabSwitched(bool toMonitor, const QString &aoi, const QString &rowName)
{
    if (toMonitor)
        m_host.openMonitor(aoi, rowName);
    aoiTabClicked(m_host);
}

bool AOIEditWiring::rowCommandShown(aoimonitor::RowCommand command) const
{
    using aoimonitor::RowCommand;
    return command == RowCommand::MonitorTag || command == RowCommand::CrossReference || command == RowCommand::GoTo
           || sharedRowCommandShown(m_rowWindows, command);
}

void AOIEditWiring::runRowCommand(aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                                  const aoimonitor::MenuRow &row)
{
    if (command == aoimonitor::RowCommand::MonitorTag) {
        // This view goes; the monitor view of the instruction shows the row.
        m_host.openMonitor(aoi, row.name);
        m_host.bringIOPanelToFront();
        return;
    }
    // The cross reference pane and Go To of a member, as the monitor view opens them.
    if (command == aoimonitor::RowCommand::CrossReference) {
        m_host.showAOICrossRef(aoi, row.name);
        return;
    }
    if (command == aoimonitor::RowCommand::GoTo) {
        m_host.showAOIGoTo(aoi, row.name, false);
        return;
    }
    // This view shows the definition only, whatever the greyed selector holds.
    runSharedRowCommand(m_sim, m_host, m_rowWindows, command, aoi, aoiIndex, row, false);
}

void AOIEditWiring::pressedName(const QString &name)
{
    m_sim.LadderLine.ClickedOnName2 = name;
}

void AOIEditWiring::editMenuContext(const QString &context)
{
    // The view's own set, also while no definition window is open: its
    // commands act on this view's rows, never on the tag views behind it.
    m_host.editFocus(context);
}

void AOIEditEditTarget::run(EditOperation op)
{
    frmAOIet *view = m_wiring.pane();
    if (!view || !view->isVisible())
        return;
    if (op == EditOperation::PasteParams && view->pasteRowsFromEmptyNewName())
        return;
    // An open cell editor takes the text commands, as a text box does.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != &view->grid() && view->isAncestorOf(focus)) {
        if (auto *line = qobject_cast<QLineEdit *>(focus)) {
            if (op == EditOperation::CutParams)
                line->cut();
            else if (op == EditOperation::CopyParams)
                line->copy();
            else if (op == EditOperation::PasteParams)
                line->paste();
            return;
        }
        if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
            if (op == EditOperation::CutParams)
                text->cut();
            else if (op == EditOperation::CopyParams)
                text->copy();
            else if (op == EditOperation::PasteParams)
                text->paste();
            return;
        }
    }
    switch (op) {
    case EditOperation::CutParams: view->CutParams(); break;
    case EditOperation::CopyParams: (void)view->CopyParams(); break;
    case EditOperation::PasteParams: (void)view->PasteParams(); break;
    case EditOperation::DeleteParams: (void)view->DeleteParams(); break;
    case EditOperation::InsertParam: {
        // A new member is typed on the empty last line.
        platform::FlexGrid &g = view->grid();
        g.setRow(g.Rows() - 1);
        g.setCol(1);
        g.setFocus();
        break;
    }
    default: break;
    }
}

} // namespace varnholt
