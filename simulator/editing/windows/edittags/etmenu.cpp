/*
 * Builds the two right-click menus as arrays of entries, sets their captions and states for a row,
 * and runs the entry chosen. An array is first filled by its as-loaded function and then passed to
 * the matching prepare function before it is shown, because preparing overwrites only some of the
 * entries. The chosen position goes to the matching run function, whose switch counts on the same
 * order of entries. The run functions do not look at an entry's enabled state; the clipboard
 * commands and Delete test their own conditions again. Tag data is reached through the Simulator,
 * windows and the grid through the hooks.
 */
#include "simulator/editing/windows/edittags/etmenu.h"

#include "simulator/tags/db/tagpath.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/editing/windows/edittags/editsession.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

namespace {

// The gap is a fixed number of blanks chosen for each label, so changing a label's length shifts
// its shortcut. With an empty label the result is just gap and shortcut, which the row captions
// append after the quoted tag name.
QString padded(const QString &label, int blanks, const QString &shortcut)
{
    return label + QString(blanks, u' ') + shortcut;
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }

// A successful status passes silently, so a command's result can be handed over without a test.
void showFailure(const platform::db::Status &status)
{
    if (!status)
        platform::MsgBox(status.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

// Cut and Copy act on a whole tag. Delete is offered on every row but an
// I/O tag's: DelTag deletes the tag a member row belongs to and refuses an
// element with its reason.
bool clipboardRow(const QString &name) { return !isIOTagRow(name) && isWholeTagName(name); }

} // namespace

// The order is binding: the etmenu positions index this array, and separators count. With
// separators at 5, 8 and 13, Delete lands on 14. An entry inserted here needs those constants and
// the array size changed too.
EtTagMenu etTagMenuAsLoaded()
{
    const QString sep = QStringLiteral("-");
    return EtTagMenu{{
        {QStringLiteral("MonitorTag"), true},
        {QStringLiteral("New Tag which aliases this tag"), true},
        {padded(QStringLiteral("Edit Tag Properties"), 28, QStringLiteral("Alt+Enter")), true},
        {QStringLiteral("Trend Tag"), false},
        {padded(QStringLiteral("Go to Cross Reference for tag"), 10, QStringLiteral("Ctrl+E")), false},
        {sep, true},
        {QStringLiteral("Find All Tag Name"), false},
        {padded(QStringLiteral("&Go To..."), 43, QStringLiteral("Ctrl+G")), false},
        {sep, true},
        {padded(QStringLiteral("Cut"), 53, QStringLiteral("Ctrl+X")), true},
        {padded(QStringLiteral("Copy"), 50, QStringLiteral("Ctrl+C")), true},
        {padded(QStringLiteral("Paste"), 49, QStringLiteral("Ctrl+V")), false},
        {QStringLiteral("Paste Pass-Through"), false},
        {sep, true},
        {padded(QStringLiteral("Delete"), 48, QStringLiteral("Del")), true},
    }};
}

// Go To, Cut, Copy and Paste Pass-Through stay disabled as set here, since prepareEtBotMenu
// touches only Monitor and Paste.
EtBotMenu etBotMenuAsLoaded()
{
    const QString sep = QStringLiteral("-");
    return EtBotMenu{{
        {QStringLiteral("Monitor"), true},
        {sep, true},
        {padded(QStringLiteral("&Go To..."), 42, QStringLiteral("Ctrl+G")), false},
        {sep, true},
        {padded(QStringLiteral("Cut"), 52, QStringLiteral("Ctrl+X")), false},
        {padded(QStringLiteral("Copy"), 49, QStringLiteral("Ctrl+C")), false},
        {padded(QStringLiteral("Paste"), 49, QStringLiteral("Ctrl+V")), false},
        {sep, true},
        {QStringLiteral("Paste Pass-Through"), false},
    }};
}

EtMenuKind etMenuKind(int row, int rows, bool editingNewRow)
{
    // With rows = 5, rows 1 to 3 are tag rows and row 4 is the new-tag row; 0 and 5 give no menu.
    // A grid of one row has only its header and gives none either.
    if (editingNewRow || row <= 0 || row >= rows)
        return EtMenuKind::None;
    return row == rows - 1 ? EtMenuKind::NewTagRow : EtMenuKind::TagRow;
}

// Trimmed first so that leading blanks cannot hide the prefix. The comparison is case-sensitive.
bool isIOTagRow(const QString &name) { return name.trimmed().startsWith(QStringLiteral("Local:")); }

// Changes the menu in place. The state of the alias entry, Paste Pass-Through and the separators
// are not assigned, so they keep what loading gave them.
void prepareEtTagMenu(EtTagMenu &menu, const TypeTables &types, const EtMenuRow &row, bool clipboardFull,
                      const EtMenuReach &reach)
{
    using namespace etmenu;
    const QString &name = row.name;
    menu[Paste].enabled = clipboardFull;
    menu[Cut].enabled = menu[Copy].enabled = clipboardRow(name);
    menu[Delete].enabled = !isIOTagRow(name);
    menu[Monitor].enabled = reach.monitor;
    menu[Properties].enabled = reach.properties;
    menu[FindAll].enabled = reach.findAll;
    menu[CrossReference].enabled = menu[GoTo].enabled = reach.crossRef;

    // The captions name the row as the grid shows it.
    const QString shown = shownTagPath(name);
    menu[Monitor].caption = QStringLiteral("Monitor ") + quoted(shown);
    menu[NewAlias].caption = QStringLiteral("New Tag which aliases ") + quoted(shown);
    menu[Properties].caption =
        QStringLiteral("Edit ") + quoted(shown) + QStringLiteral(" Properties") + padded(QString(), 24, QStringLiteral("Alt+Enter"));
    // Set before the enabled state, which reads this caption to tell the trend, the data type
    // editor and the definition window apart.
    menu[TrendOrEditor].caption = trendOrEditorCaption(types, shown, row.dataType);
    // A trend shows the plain types only.
    menu[TrendOrEditor].enabled = (reach.trend && menu[TrendOrEditor].caption.startsWith(QStringLiteral("Trend "))
                                   && quickTrendType(row.dataType))
                                  || (reach.dataType && menu[TrendOrEditor].caption.endsWith(QStringLiteral(" Data Type")))
                                  || (reach.definition && menu[TrendOrEditor].caption.endsWith(QStringLiteral(" Definition")));
    menu[CrossReference].caption =
        QStringLiteral("Go To Cross Reference for ") + quoted(shown) + padded(QString(), 10, QStringLiteral("Ctrl+E"));
    menu[FindAll].caption = QStringLiteral("Find All ") + quoted(shown);
}

void prepareEtBotMenu(EtBotMenu &menu, bool clipboardFull, const EtMenuReach &reach)
{
    menu[etbotmenu::Monitor].enabled = reach.monitor;
    menu[etbotmenu::Paste].enabled = clipboardFull;
}

platform::db::Status EditTagsRenamer::rename(const QString &scope, const QString &prevName, const QString &newName)
{
    return RenTag(m_sim, scope, prevName, newName);
}

bool RunEtTagCommand(Simulator &sim, int index, const EtMenuRow &row, const QString &rowPath,
                     EtCommandHooks &hooks)
{
    using namespace etmenu;
    const QString &name = row.name;
    switch (index) {
    case Monitor:
        hooks.MonitorClick();
        // Must be stored before clickMonitorGrid, which selects the row of ClickedOnTag.
        sim.ClickedOnTag = rowPath;
        hooks.clickMonitorGrid();
        return false;
    case NewAlias:
        hooks.startNewAlias(name);
        return true;
    case Properties:
        hooks.showTagProperties(name);
        return false;
    case TrendOrEditor:
        RunTrendOrEditor(sim, name, row.dataType, hooks);
        return false;
    case FindAll:
        hooks.findAll(name.trimmed());
        return false;
    case CrossReference:
        hooks.crossRef(name.trimmed());
        return false;
    case GoTo:
        hooks.goTo(name.trimmed());
        return false;
    case Cut: {
        // Repeats the menu's own condition, so a call with a member row such as T.PRE changes
        // nothing.
        if (!clipboardRow(name))
            return false;
        EditTagsRenamer renamer(sim);
        (void)CutTag(sim, name, renamer, hooks.views()); // a failure is shown there
        // The grid no longer shows the tag (or shows it again after a failure).
        if (TagGridViews *views = hooks.views(); views && views->editTagsVisible())
            views->refreshEditTags();
        // Returned after a failed cut as well, as the status is not looked at here.
        return true;
    }
    case Copy:
        // The row is tested first, so CopyTag runs for whole tags only. When it returns false, the
        // selection stays and the next click is not swallowed.
        if (!clipboardRow(name) || !CopyTag(sim, name, hooks.views()))
            return false;
        // The index found serves directly as a grid row because nameCells starts with the header
        // as row 0.
        hooks.selectRow(int(FindTagRow(hooks.nameCells(), name)));
        return true;
    case Paste: {
        if (sim.TagClip.empty())
            return false;
        aoi::AOIRecords records(sim);
        (void)PasteTag(sim, records, hooks.views()); // a failure is shown there
        return true;
    }
    case Delete: {
        if (isIOTagRow(name))
            return false;
        QString tag = name.trimmed();
        // Unlike Cut and Paste, the failure is shown from here.
        showFailure(DelTag(sim, tag, hooks.views()));
        return false;
    }
    default:
        return false; // no window for it yet, or no command
    }
}

bool RunEtBotCommand(Simulator &sim, int index, const QString &rowPath, EtCommandHooks &hooks)
{
    switch (index) {
    case etbotmenu::Monitor:
        // No grid click follows as in the tag row's menu, so the path is in place before the view
        // switches.
        sim.ClickedOnTag = rowPath;
        hooks.MonitorClick();
        return false;
    case etbotmenu::Paste: {
        if (sim.TagClip.empty())
            return false;
        aoi::AOIRecords records(sim);
        (void)PasteTag(sim, records, hooks.views()); // a failure is shown there
        // Runs after a failed paste too; the tag row's Paste leaves the focus alone.
        hooks.focusGrid();
        return true;
    }
    default:
        return false;
    }
}

} // namespace varnholt
