/*
 * Holds the tag grid's context menu: its captions as loaded, their adjustment to the clicked row,
 * and the running of the chosen command. The fvmenu indexes tie the three together, since they
 * address the items in prepareFvMenu and select the case in RunFvCommand. Commands reach the view
 * and the tag values through FvCommandHooks, and SimulatorFvHooks reads, writes and forces values
 * in the scope the view shows.
 */
#include "simulator/editing/windows/monitortags/fvmenu.h"

#include "simulator/tags/values/valuetexts.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

namespace {

// The blanks push the shortcut to the right within one caption; their number is chosen per label,
// so a changed label needs a new count.
QString padded(const QString &label, int blanks, const QString &shortcut)
{
    return label + QString(blanks, u' ') + shortcut;
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }

} // namespace

// The order is part of the contract, because the items are addressed by index. Separators take a
// place too: New Tag is at 0, the separator at 1 and Edit Tag at 2.
FvMenu fvMenuAsLoaded()
{
    const QString sep = QStringLiteral("-");
    return FvMenu{{
        {padded(QStringLiteral("New Tag..."), 37, QStringLiteral("Ctrl+W")), true},
        {sep, true},
        {QStringLiteral("Edit Tag"), true},
        {padded(QStringLiteral("Edit Tag Properties"), 25, QStringLiteral("Alt+Enter")), true},
        {QStringLiteral("Trend Tag"), false},
        {padded(QStringLiteral("Goto Cross Reference For Tag"), 7, QStringLiteral("Ctrl+E")), false},
        {QStringLiteral("Filter on Tag Type"), true},
        {sep, true},
        {padded(QStringLiteral("&Go To..."), 40, QStringLiteral("Ctrl+G")), false},
        {sep, true},
        {padded(QStringLiteral("Toggle Bit"), 40, QStringLiteral("Ctrl+T")), false},
        {sep, true},
        {QStringLiteral("Force On"), false},
        {sep, true},
        {QStringLiteral("Force Off"), false},
        {sep, true},
        {QStringLiteral("Remove Force"), false},
        {sep, true},
        {padded(QStringLiteral("Cut"), 49, QStringLiteral("Ctrl+X")), false},
        {padded(QStringLiteral("Copy"), 46, QStringLiteral("Ctrl+C")), true},
        {padded(QStringLiteral("Paste"), 45, QStringLiteral("Ctrl+V")), false},
        {QStringLiteral("Paste Pass-Through"), false},
        {sep, true},
        {padded(QStringLiteral("Delete"), 45, QStringLiteral("Del")), false},
        {QStringLiteral("Find All Tagname"), false},
    }};
}

// True for a path that starts with Local: and ends in a number after its last dot.
// Local:1:I.Data.3 passes because of the 3; Local:1:I.Data fails because Data is no number, and a
// path without a dot fails too.
bool isIOBitText(const QString &text)
{
    // An alias's base is kept as it was typed, in any letter case.
    const QString cut = localIOSpelling(values::withoutScopeMark(text));
    if (!cut.startsWith(QStringLiteral("Local:")))
        return false;
    const qsizetype dot = cut.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    bool number = false;
    cut.mid(dot + 1).trimmed().toDouble(&number);
    return number;
}

// Sets only what depends on the row. Items not touched here, such as Cut, Paste and Delete, keep
// the state the menu came in with.
void prepareFvMenu(FvMenu &menu, const Simulator &sim, const FvMenuRow &row)
{
    using namespace fvmenu;
    const QString &name = row.name;
    const QString baseType = baseTypeOf(row.dataType);
    // Any row but a module point can be copied; a member or element path on
    // the clipboard is refused with its reason when it is pasted.
    menu[Copy].enabled = !name.startsWith(QStringLiteral("Local:"));
    // Only a single BOOL can be toggled; a BOOL array is a word of bits.
    menu[ToggleBit].enabled = row.dataType == QLatin1String("BOOL");
    // An alias has an ordinary name, so its base tag is tested as well; either one being an I/O
    // bit allows forcing.
    const bool forceable = isIOBitText(name) || isIOBitText(row.baseTag);
    menu[ForceOn].enabled = menu[ForceOff].enabled = menu[RemoveForce].enabled = forceable;

    // The captions name the row as the grid shows it.
    const QString shown = shownTagPath(name);
    menu[EditTag].caption = QStringLiteral("Edit ") + quoted(shown);
    menu[Properties].caption = QStringLiteral("Edit ") + quoted(shown) + QStringLiteral(" Properties")
                               + QString(24, u' ') + QStringLiteral("Alt+Enter");
    // A trend shows the plain types only; the view disables the item without
    // the window it opens.
    menu[TrendOrEditor].caption = trendOrEditorCaption(sim.Types, shown, row.dataType);
    // Derived from the caption set just above, so the wording counts: a caption starting with
    // Trend also needs a type that can be trended, while one ending in Data Type or Definition is
    // enabled as it is.
    menu[TrendOrEditor].enabled =
        (menu[TrendOrEditor].caption.startsWith(QStringLiteral("Trend ")) && quickTrendType(row.dataType))
        || menu[TrendOrEditor].caption.endsWith(QStringLiteral(" Data Type"))
        || menu[TrendOrEditor].caption.endsWith(QStringLiteral(" Definition"));
    menu[CrossReference].caption = QStringLiteral("Go To Cross Reference for ") + quoted(shown) + QString(10, u' ')
                                   + QStringLiteral("Ctrl+E");
    menu[Filter].caption = QStringLiteral("Filter on ") + quoted(baseType);
    menu[FindAll].caption = QStringLiteral("Find All ") + quoted(shown);
}

// Toggling, forcing and copying test the row again, so a command that arrives for an unsuitable
// row does nothing, whatever the menu showed.
void RunFvCommand(Simulator &sim, int index, const FvMenuRow &row, const QString &rowPath, FvCommandHooks &hooks)
{
    using namespace fvmenu;
    QString name = row.name;
    switch (index) {
    case NewTag:
        hooks.showNewTag();
        break;
    case TrendOrEditor:
        RunTrendOrEditor(sim, name, row.dataType, hooks);
        break;
    case EditTag:
        hooks.EditTagsClick();
        // Set before the rebuild, so that the row's path is already in place when the grid is
        // filled again.
        sim.ClickedOnTag = rowPath;
        hooks.rebuildGrid();
        break;
    case Properties:
        hooks.showTagProperties(name);
        break;
    case ToggleBit: {
        if (row.dataType != QLatin1String("BOOL"))
            break;
        // Only the text 1 turns into 0; any other value read becomes 1.
        hooks.setTheVal(name, hooks.lookUpVal(name) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        break;
    }
    // One call serves all three commands: 1 forces on, 0 forces off, and a single dot removes the
    // force.
    case ForceOn:
    case ForceOff:
    case RemoveForce: {
        if (!isIOBitText(name) && !isIOBitText(row.baseTag))
            break;
        // The row's own name: the force follows an alias to its I/O point.
        hooks.enterForce(name, index == ForceOn    ? QStringLiteral("1")
                               : index == ForceOff ? QStringLiteral("0")
                                                   : QStringLiteral("."));
        break;
    }
    case Copy: {
        // A controller tag seen from a program is copied by its own name.
        const QString tag = values::withoutScopeMark(name).trimmed();
        // The test for Local: comes first, so CopyTag is not run for a module point. If the copy
        // is refused, the selected row stays as it was.
        if (name.startsWith(QStringLiteral("Local:")) || !CopyTag(sim, tag, hooks.views()))
            break;
        // The row is looked up by its full name, scope mark included, because that is compared
        // with the name cells; the shortened tag is only for the clipboard.
        hooks.selectRow(int(FindTagRow(hooks.nameCells(), name)));
        break;
    }
    case CrossReference: hooks.crossRef(name.trimmed()); break;
    case GoTo: hooks.goTo(name.trimmed()); break;
    case FindAll:
        hooks.findAll(name.trimmed());
        break;
    default:
        break; // no window for it yet, or no command
    }
}

// The swap has to be a named object: it lasts until the function returns and so covers the lookup.
// An unnamed one would end before LookUpVal runs.
QString SimulatorFvHooks::lookUpVal(const QString &tag)
{
    const ScopeSwap shown(m_sim.Tags, m_sim.ProgTagsVisible);
    return LookUpVal(m_sim, tag);
}

// Uses the same scope as lookUpVal, so Toggle Bit writes the tag whose value it has just read,
// even if another program has a tag of that name.
void SimulatorFvHooks::setTheVal(const QString &tag, const QString &value)
{
    const ScopeSwap shown(m_sim.Tags, m_sim.ProgTagsVisible);
    SetTheVal(m_sim, tag, value);
}

// The name is resolved in the shown scope here too, so an alias belonging to the visible program
// is the one whose force is entered.
void SimulatorFvHooks::enterForce(const QString &tag, const QString &value)
{
    const ScopeSwap shown(m_sim.Tags, m_sim.ProgTagsVisible);
    EnterForce(m_sim, tag, value);
}

} // namespace varnholt
