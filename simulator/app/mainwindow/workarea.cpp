#include "simulator/app/mainwindow/workarea.h"

#include "simulator/state/organizertree.h"
#include "simulator/state/simulator.h"

namespace varnholt {

WorkAreaFace faceOf(WorkView view)
{
    WorkAreaFace face;
    switch (view) {
    case WorkView::Ladder:
        break;
    case WorkView::AOIPane:
        // The pane brings its own Monitor/Edit tabs; the routine's tab is
        // the ladder editor's and comes back with the next routine shown.
        face.ladderTabs = false;
        // The scope box names the instruction, and its drop-down picks
        // another scope from over the pane.
        face.scopeControls = true;
        face.holderTop = kAOIPaneHolderTop;
        face.layoutMode = WorkMode::AOIPane;
        break;
    case WorkView::MonitorTags:
    case WorkView::EditTags: {
        const bool edit = view == WorkView::EditTags;
        face.ladderTabs = false;
        face.tagTabs = true;
        face.tagTab = edit ? 1 : 0;
        face.scopeControls = true;
        face.hScroll = false;
        face.FVVisible = !edit;
        face.ETVisible = edit;
        face.holderTop = kTagViewHolderTop;
        face.editSet = EditSet::Tags;
        face.layoutMode = WorkMode::TagView;
        break;
    }
    }
    return face;
}

int scopeNode(const OrganizerTree &tree, const QString &scope)
{
    if (scope == kControllerScope)
        return tree.find(QStringLiteral("Controller Tags"));
    return tree.find(OrgKind::ProgramTags, scope, QStringLiteral("Program Tags"));
}

WorkArea::WorkArea(Simulator &sim, WorkAreaHost &host) : m_sim(sim), m_host(host)
{
    // The start-up set until a view sets the menu up: the Edit router then
    // knows that nothing is open for its clipboard, Delete and Insert.
    m_menu.apply(EditSet::None);
}

void WorkArea::enter(WorkView view)
{
    m_view = view;
    m_face = faceOf(view);
    // The tab strip is set by this code: its handler must not run a switch.
    m_fakeClick = true;
    m_host.applyFace(m_face);
    m_fakeClick = false;
}

void WorkArea::finish()
{
    m_menu.apply(m_face.editSet);
    m_host.applyEditMenu(m_menu);
    // The node of the scope shown, not of the routine last opened.
    const OrganizerTree *tree = m_host.organizerTree();
    m_selectedNode = tree ? scopeNode(*tree, m_sim.ProgTagsVisible) : -1;
    m_host.selectNode(m_selectedNode);
}

void WorkArea::switchTo(bool edit, bool carryTopRow, const QString &tag)
{
    m_host.closeLadderPanes();
    // Only the view on show has open editors. The hidden one keeps the rows
    // it last listed (closing the Edit Tags editors refills its grid), which
    // the top row carried over is measured against. That refill takes the
    // tag a caller set for the view coming in (Go To's Monitor from Edit
    // Tags): it is kept for the view coming in.
    const QString wanted = m_sim.ClickedOnTag;
    // The rows the student had in view, taken before the editors close:
    // closing an Edit Tags editor refills its grid, which scrolls to the
    // current row.
    TagGridFace *from = edit ? m_host.monitorGrid() : m_host.editGrid();
    const int fromTop = from ? from->topRow() : 0;
    if (TagGridFace *monitor = m_host.monitorGrid(); monitor && m_face.FVVisible)
        monitor->closeAll();
    if (TagGridFace *editGrid = m_host.editGrid(); editGrid && m_face.ETVisible)
        editGrid->closeAll();
    m_sim.ClickedOnTag = wanted;
    enter(edit ? WorkView::EditTags : WorkView::MonitorTags);
    TagGridFace *to = edit ? m_host.editGrid() : m_host.monitorGrid();
    if (to) {
        // The refill selects the row of the tag carried over (and may scroll
        // to it); the top row carried afterwards wins, so the student sees
        // the rows the other view showed.
        if (!tag.isNull())
            m_sim.ClickedOnTag = tag;
        to->rebuild();
        // The Edit Tags grid holds the Monitor Tags grid's rows plus its
        // empty new-tag row: only then are the same rows the same tags.
        TagGridFace *monitor = m_host.monitorGrid();
        TagGridFace *editGrid = m_host.editGrid();
        if (carryTopRow && from && monitor && editGrid && editGrid->rows() == monitor->rows() + 1)
            to->setTopRow(fromTop);
    }
    // The I/O map and the I/O panel stay above whichever view comes in.
    m_host.raiseOverlays();
    finish();
}

void WorkArea::MonitorClick(bool carryTag)
{
    if (m_busy)
        return;
    m_busy = true;
    const bool carry = !MonitorFromLadder;
    MonitorFromLadder = false;
    switchTo(false, carry, carryTag ? carriedTag(false) : QString());
    m_busy = false;
}

void WorkArea::EditTagsClick(bool carryTag)
{
    if (m_busy)
        return;
    m_busy = true;
    switchTo(true, true, carryTag ? carriedTag(true) : QString());
    m_busy = false;
}

QString WorkArea::carriedTag(bool edit) const
{
    // The row's stored path, which selects the same row in the other view
    // (the Monitor Tags one trimmed).
    TagGridFace *from = edit ? m_host.monitorGrid() : m_host.editGrid();
    const QString tag = from ? (edit ? from->currentTag().trimmed() : from->currentTag()) : QString();
    return tag.isNull() ? QStringLiteral("") : tag;
}

void WorkArea::tabClicked(int tab)
{
    if (m_fakeClick || m_busy)
        return;
    m_host.closeScopeDropDown();
    if (tab != 0 && tab != 1) {
        m_menu.apply(EditSet::Tags);
        m_host.applyEditMenu(m_menu);
        return;
    }
    m_busy = true;
    if (tab == 0) {
        MonitorFromLadder = false;
        switchTo(false, true, carriedTag(false));
    } else {
        switchTo(true, true, carriedTag(true));
        if (TagGridFace *editGrid = m_host.editGrid())
            editGrid->focusName();
    }
    m_busy = false;
}

void WorkArea::ladderShown()
{
    // The window closes the cell editors of the view it hides.
    enter(WorkView::Ladder);
    m_menu.apply(EditSet::Ladder);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiPaneShown()
{
    enter(WorkView::AOIPane);
}

void WorkArea::aoiPaneTabClicked()
{
    m_host.closeScopeDropDown();
    m_menu.apply(EditSet::Tags);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::dataTypeEditorFocus(const QString &state)
{
    applyDataTypeEditState(m_menu, state);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::dataTypeEditorClosed()
{
    if (m_menu.current() != EditSet::DataTypeEditor)
        return;
    m_menu.apply(m_face.editSet);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiEditorFocus(const QString &context)
{
    applyAOIEditState(m_menu, context);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiEditorClosed()
{
    if (m_menu.current() != EditSet::AOIEditor)
        return;
    m_menu.apply(m_face.editSet);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiMonitorFocus(const QString &region)
{
    applyAOIMonitorEditState(m_menu, region);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiMonitorClosed()
{
    if (m_menu.current() != EditSet::AOIMonitor)
        return;
    m_menu.apply(m_face.editSet);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::aoiEditFocus(const QString &context)
{
    applyAOIEditState(m_menu, context, EditSet::AOIEdit);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::dataTypeEditorCellMenu(bool cutCopy, bool paste)
{
    if (m_menu.current() != EditSet::DataTypeEditor)
        return;
    m_menu.setEnabled(kEditCut, cutCopy);
    m_menu.setEnabled(kEditCopy, cutCopy);
    m_menu.setEnabled(kEditPaste, paste);
    m_host.applyEditMenu(m_menu);
}

void WorkArea::setEditItemEnabled(int index, bool enabled)
{
    m_menu.setEnabled(index, enabled);
    m_host.applyEditMenu(m_menu);
}

} // namespace varnholt
