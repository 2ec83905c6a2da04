// The main window's side of Find All, the Results window, the four find and
// replace dialogs and the tag search: what each command reads from the
// window and which engine it runs (the engines are window-free).

#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/edit/editsession.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/search/findall/findall.h"
#include "simulator/editing/windows/monitortags/flexgridsearch.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/searchview.h"

#include <QMainWindow>
#include <algorithm>
#include <QComboBox>

namespace varnholt {

frmFindA &SearchWiring::showResults()
{
    if (!m_results)
        m_results = new frmFindA(&m_host->mainWindow());
    m_results->show();
    m_results->raise();
    return *m_results;
}

// A blank text is no search over tags: the window closes, as it does for an
// empty one.
void SearchWiring::showResultLines(const std::optional<QStringList> &lines)
{
    frmFindA &window = showResults();
    if (!lines) {
        window.close();
        return;
    }
    window.setLines(*lines);
}

void SearchWiring::findAllTags(const QString &text)
{
    m_sim.Search.FindAllText = text;
    showResultLines(DoSearch(m_sim.TagStaging, m_sim.Types, text, m_sim.ProjectName));
}

void SearchWiring::findAllRoutines(const QString &text)
{
    // Match Whole Word of the routine dialog shown, Find before Replace.
    bool whole = false;
    for (const FindDialogKind k : {FindDialogKind::FindRout, FindDialogKind::ReplaceRout})
        if (const FindReplaceDialog *d = loadedDialog(k); d && d->isVisible()) {
            whole = d->values().matchWholeWord;
            break;
        }
    m_sim.Search.FindAllText = text;
    // An empty text is searched too: every operand that holds anything.
    showResults().setLines(FindRoutTags(m_sim.ProgData, text, whole));
}

void SearchWiring::toolbarFindAll()
{
    const QString box = m_combo->currentText().trimmed();
    const QString text = box.isEmpty() ? m_sim.Search.FindAllText : box;
    // An instruction's tag window on view is a tag view too.
    if (m_host->editTagsShown() || m_host->monitorShown() || m_host->aoiEditShown() || m_host->aoiMonitorShown())
        findAllTags(text);
    else
        findAllRoutines(text);
}

void SearchWiring::toolbarFind(Direction direction)
{
    m_sim.Search.History.setBoxText(m_combo->currentText());
    FindFromSearchBox(m_sim, *this, direction);
    syncBox();
}

std::optional<QStringList> SearchWiring::resultLines() const
{
    if (!m_results || !m_results->isVisible())
        return std::nullopt;
    return m_results->lines();
}

void SearchWiring::selectResultLine(int line)
{
    if (m_results)
        m_results->selectLine(line);
}

// ---- the dialogs ----

FindReplaceDialog &SearchWiring::dialog(FindDialogKind kind)
{
    QPointer<FindReplaceDialog> &d = m_dialogs[std::size_t(kind)];
    if (!d)
        d = new FindReplaceDialog(m_sim, kind, *this, &m_host->mainWindow());
    return *d;
}

void SearchWiring::showFindDialog(SearchTarget target, bool replace)
{
    for (const auto &d : m_dialogs)
        if (d)
            d->hide();
    const bool tags = target == SearchTarget::Tags;
    const FindDialogKind kind = tags ? (replace ? FindDialogKind::ReplaceTag : FindDialogKind::FindTag)
                                     : (replace ? FindDialogKind::ReplaceRout : FindDialogKind::FindRout);
    FindReplaceDialog &d = dialog(kind);
    syncBox();
    d.show();
    d.raise();
    d.activateWindow();
}

PrefillSources SearchWiring::prefillSources() const
{
    PrefillSources s;
    if (m_host->editTagsShown() && m_host->editTagsView())
        s.etName = m_host->editTagsView()->currentTag();
    else if (m_host->monitorShown()) {
        const platform::FlexGrid &grid = *m_host->fv().monitorGrid;
        s.fvName = grid.TextMatrix(grid.Row(), 1);
    }
    // A visible instruction view wins over the tag views and the ladder: its
    // current row's Name cell.
    const platform::FlexGrid *aoiGrid = nullptr;
    if (m_host->aoiEditShown() && m_host->aoiEditPane())
        aoiGrid = &m_host->aoiEditPane()->grid();
    else if (m_host->aoiMonitorShown() && m_host->aoiMonitorPane())
        aoiGrid = &m_host->aoiMonitorPane()->grid();
    if (aoiGrid && aoiGrid->Row() >= aoiGrid->FixedRows())
        s.aoiName = aoiGrid->TextMatrix(aoiGrid->Row(), 1);
    s.ladderShown = m_host->ladderView().picLadder().isVisible();
    s.selectedOperand = selectedOperand();
    s.searchBox = m_combo->currentText();
    return s;
}

QString SearchWiring::selectedOperand() const
{
    // The operand behind the selected line of the selected box, or the
    // operand of a contact or coil whose name is marked, read from the
    // routine: ClickedOnName2 also takes every organizer node clicked.
    int line = m_sim.LadderLine.ParamSel;
    if (line <= 0) {
        const auto &drawn = m_sim.LadderView.Marks.drawn;
        const bool nameMarked = std::any_of(drawn.begin(), drawn.end(),
                                            [](const DrawnMark &mark) { return mark.kind == MarkKind::NameBox; });
        if (!nameMarked)
            return {};
        line = 1;
    }
    const LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine routine(lad.LADS, lad.ProgNo, lad.RoutNo);
    CurrentInstruction ci;
    ladder::SplitInstr(ci, routine, lad.RungSel, lad.InstrSel, ladder::MapValues{}, m_sim.Types);
    if (m_sim.LadderLine.ParamSel <= 0 && !IsItOneOperand(ci.CurCmd))
        return {};
    if (std::size_t(line) >= ci.ParamSlots.size())
        return {};
    return ladder::ReturnParam(ci, ci.ParamSlots[std::size_t(line)]);
}

SearchState &SearchWiring::searchState()
{
    return m_sim.Search;
}

RoutineFindSettings SearchWiring::routineSettings(const DialogValues &v) const
{
    RoutineFindSettings s;
    s.findText = v.findText;
    s.replaceText = v.replaceText;
    s.matchWholeWord = v.matchWholeWord;
    s.wrap = v.wrap;
    s.up = v.up;
    return s;
}

void SearchWiring::findNext(FindDialogKind kind, const DialogValues &values)
{
    if (m_results && m_results->isVisible())
        m_results->clear();
    SearchState &s = m_sim.Search;
    s.History.AddToList(values.findText);
    switch (kind) {
    case FindDialogKind::FindRout:
        s.FindRoutText = values.findText;
        s.RoutWrap = values.wrap;
        s.RoutMatchWholeWord = values.matchWholeWord;
        [[fallthrough]];
    case FindDialogKind::ReplaceRout: {
        const RoutineFindSettings settings = routineSettings(values);
        if (settings.up)
            (void)FindPrevRout(m_sim, *this, settings);
        else
            (void)FindNextRout(m_sim, *this, settings);
        break;
    }
    case FindDialogKind::FindTag:
    case FindDialogKind::ReplaceTag:
        s.Tag = values.tag;
        runTagSearch(values.findText);
        break;
    }
    syncBox();
}

void SearchWiring::findAll(FindDialogKind kind, const QString &text)
{
    if (traitsOf(kind).tags)
        findAllTags(text);
    else
        findAllRoutines(text);
}

void SearchWiring::replace(FindDialogKind kind, const DialogValues &values)
{
    if (kind == FindDialogKind::ReplaceRout) {
        const RoutineFindSettings settings = routineSettings(values);
        ReplaceResults results;
        (void)ReplaceinRouts(m_sim, *this, settings, results);
        if (settings.up)
            (void)FindPrevRoutR(m_sim, *this, settings);
        else
            (void)FindNextRoutR(m_sim, *this, settings);
        return;
    }
    if (kind != FindDialogKind::ReplaceTag)
        return;
    m_sim.Search.Tag = values.tag;
    m_sim.Search.FindTagText = values.findText;
    (void)ReplaceTagHit(*this, values.tag, values.findText, values.replaceText, nullptr);
    runTagSearch(values.findText);
}

void SearchWiring::replaceAll(FindDialogKind kind, const DialogValues &values)
{
    QStringList lines;
    if (kind == FindDialogKind::ReplaceRout) {
        const RoutineFindSettings settings = routineSettings(values);
        ReplaceResults results;
        results.ReplacingAll = true;
        if (settings.up)
            (void)ReplaceAllRoutsReverse(m_sim, *this, settings, results);
        else
            (void)ReplaceAllRouts(m_sim, *this, settings, results);
        lines << replaceAllOpeningLine(values.findText, values.replaceText) << results.lines
              << (results.refusal.isEmpty() ? replaceAllClosingLine(results.Founds, results.Searched) : results.refusal);
    } else if (kind == FindDialogKind::ReplaceTag) {
        m_sim.Search.Tag = values.tag;
        m_sim.Search.FindTagText = values.findText;
        m_host->closeCrossRefPane();
        lines = ReplaceAllTags(*this, m_sim.Search, values.findText, values.replaceText);
        if (SearchableTagGrid *grid = gridOnView())
            grid->hideOverlay();
        syncBox();
    } else {
        return;
    }
    showResults().setLines(lines);
}

void SearchWiring::switchToReplace(FindDialogKind from, const QString &text)
{
    const FindDialogKind to = from == FindDialogKind::FindTag ? FindDialogKind::ReplaceTag : FindDialogKind::ReplaceRout;
    FindReplaceDialog &d = dialog(to);
    d.setFindText(text);
    d.show();
    d.raise();
    d.activateWindow();
    if (FindReplaceDialog *f = loadedDialog(from))
        f->hide();
}

void SearchWiring::dialogClosed(FindDialogKind kind)
{
    // Closing a tag dialog takes a not-found text off the status bar.
    if (traitsOf(kind).tags)
        m_host->mainStatusBar().setStyle(platform::StatusBarStyle::Normal);
}

// ---- the tag search ----

void SearchWiring::FindNextTag(const QString &text, Direction direction)
{
    m_sim.Search.Tag.up = direction == Direction::Up;
    if (FindReplaceDialog *d = loadedDialog(FindDialogKind::FindTag))
        d->showSettings(text, m_sim.Search.Tag.up);
    runTagSearch(text);
}

QString SearchWiring::findTagFirstText()
{
    if (!loadedDialog(FindDialogKind::FindTag)) {
        (void)dialog(FindDialogKind::FindTag); // loads hidden: its first text and settings
        syncBox();
    }
    return m_sim.Search.FindTagText;
}

QString SearchWiring::findRoutFirstText()
{
    if (!loadedDialog(FindDialogKind::FindRout)) {
        (void)dialog(FindDialogKind::FindRout); // loads hidden: its first text and settings
        syncBox();
    }
    return m_sim.Search.FindRoutText;
}

void SearchWiring::runTagSearch(const QString &text)
{
    // The Cross Reference pane lies over the tag grids: a hit found under
    // it would select a row the student cannot see.
    m_host->closeCrossRefPane();
    m_sim.Search.FindTagText = text;
    m_tagHitText.clear();
    if (const auto hit = varnholt::FindNextTag(*this, m_sim.Search, text))
        if (SearchableTagGrid *grid = gridOnView())
            m_tagHitText = grid->cell(hit->row, hit->col).trimmed();
}

QString SearchWiring::tagSearchText() const
{
    return m_tagHitText;
}

SearchableTagGrid *SearchWiring::gridOnView()
{
    if (m_host->editTagsShown() && m_host->editTagsView())
        return m_host->editTagsView()->searchGrid();
    if (m_host->monitorShown())
        return &m_host->fv().searchGrid();
    return aoiGridOnView();
}

SearchableTagGrid *SearchWiring::aoiGridOnView()
{
    // A loaded instruction view is searched whether shown or not; the Edit
    // Tags tab before the monitor view.
    frmAOIet *edit = m_host->aoiEditPane();
    frmAOIfv *monitor = edit ? nullptr : m_host->aoiMonitorPane();
    QWidget *pane = edit ? static_cast<QWidget *>(edit) : monitor;
    if (!pane) {
        m_aoiGrid.reset();
        m_aoiGridPane = nullptr;
        return nullptr;
    }
    if (m_aoiGrid && m_aoiGridPane == pane)
        return m_aoiGrid.get();
    if (edit) {
        m_aoiGrid = std::make_unique<FlexGridSearch>(
            TagGridKind::AOIEdit, edit->grid(), edit->findOverlay(),
            FlexGridSearch::ViewHooks{[this, edit] {
                                          edit->Showtxt();
                                          // A hit in an instruction's grid shows the
                                          // selector above it, greyed.
                                          m_host->aoiEditHitShown();
                                      },
                                      [edit] {
                                          // A refusal has shown its box and put the stored text back.
                                          return edit->ReplaceWith().message.isEmpty() ? ReplaceOutcome::Accepted
                                                                                       : ReplaceOutcome::Refused;
                                      },
                                      {}});
    } else {
        m_aoiGrid = std::make_unique<FlexGridSearch>(
            TagGridKind::AOIMonitor, monitor->grid(), monitor->findOverlay(),
            FlexGridSearch::ViewHooks{[monitor] { monitor->Showtxt(); },
                                      [monitor] {
                                          const aoimonitor::MonitorWrite w = monitor->ReplaceWith();
                                          return w.stored || w.reason.isEmpty() ? ReplaceOutcome::Accepted
                                                                                : ReplaceOutcome::Refused;
                                      },
                                      {}});
    }
    m_aoiGridPane = pane;
    return m_aoiGrid.get();
}

QStringList SearchWiring::aoiNames() const
{
    QStringList names;
    const auto &defns = m_sim.Types.AOIDefns;
    for (std::size_t i = 1; i < defns.size(); ++i)
        if (!defns[i][defnfield::Name].isEmpty())
            names << defns[i][defnfield::Name];
    return names;
}

QString SearchWiring::aoiOnView() const
{
    if (m_host->aoiEditOpen())
        return m_host->aoiEditSession().NameComingIn;
    if (m_host->aoiMonitorOpen())
        return m_host->aoiMonitorSession().NameComingIn;
    return {};
}

void SearchWiring::openAOI(const QString &name, bool fromMonitor)
{
    // The instruction's Edit Tags tab takes the ladder area: the tag views
    // close and the data-context selector stands above it. A walk from the
    // Monitor Tags grid leaves the selector live; one from the Edit Tags
    // grid has each pane's load grey it.
    m_host->openAOIEdit(name, fromMonitor);
}

void SearchWiring::closeTagViews()
{
    if (SearchableTagGrid *grid = gridOnView())
        grid->hideOverlay();
}

void SearchWiring::showEditTags()
{
    // The scope the tag views show stays what it was while the walk went
    // through the instructions' grids; the scope box names it again. Before
    // any scope was chosen (a project whose tasks run no program opens no
    // program's routine) the walk ends in the controller's tags: a view of
    // no scope would list no tag, take none and leave the Scope box empty.
    if (!m_host->editTagsShown())
        m_host->showEditTagsOf(m_sim.ProgTagsVisible.isEmpty() ? kControllerScope : m_sim.ProgTagsVisible);
    if (SearchableTagGrid *grid = gridOnView(); grid && grid->kind() == TagGridKind::EditTags) {
        grid->hideOverlay();
        grid->setCurrent(std::min(1, grid->rows() - 1), 1);
    }
}

void SearchWiring::clearStatusText()
{
    platform::StatusBar &bar = m_host->mainStatusBar();
    if (bar.style() == platform::StatusBarStyle::Simple)
        bar.setSimpleText(QString());
}

QString SearchWiring::scopeOfView() const
{
    // The instruction, or the scope the tag grid lists (the controller's by
    // the project's name).
    if (const QString aoi = aoiOnView(); !aoi.isEmpty())
        return aoi;
    return m_sim.ProgTagsVisible == kControllerScope ? m_sim.ProjectName : m_sim.ProgTagsVisible;
}

void SearchWiring::ReplaceAlias(const QString &oldName, const QString &newName)
{
    m_host->ReplaceAlias(oldName, newName);
}

} // namespace varnholt
