#include "simulator/app/mainwindow/scopedropdown.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"

namespace varnholt {

namespace {

constexpr int kEntryTwips = 260;

int addEntry(std::vector<ScopeEntry> &entries, ScopeEntryKind kind, const QString &text, int parent)
{
    ScopeEntry e;
    e.kind = kind;
    e.text = text;
    e.parent = parent;
    e.expanded = kind == ScopeEntryKind::Group;
    entries.push_back(e);
    return int(entries.size()) - 1;
}

} // namespace

std::vector<ScopeEntry> scopeEntries(const Simulator &sim)
{
    std::vector<ScopeEntry> entries;
    addEntry(entries, ScopeEntryKind::Controller, sim.ProjectName, -1);
    const int programs = addEntry(entries, ScopeEntryKind::Group, QStringLiteral("Programs"), -1);
    // The current program first, then every program by its row: the current
    // one stands twice. Entries are known by their place, so a program whose
    // name and row spell another's name lists as well.
    if (const QString &latest = sim.Routines.Organizer.LatestProg; !latest.isEmpty()) {
        const int at = addEntry(entries, ScopeEntryKind::Program, latest, programs);
        for (std::size_t row = 0; row < sim.ProgData.size(); ++row)
            if (sim.ProgData[row][progfield::ProgName] == latest) {
                entries[std::size_t(at)].progRow = int(row);
                break;
            }
    }
    for (std::size_t row = 0; row < sim.ProgData.size(); ++row) {
        const QString &name = sim.ProgData[row][progfield::ProgName];
        if (name.isEmpty())
            continue;
        const int at = addEntry(entries, ScopeEntryKind::Program, name, programs);
        entries[std::size_t(at)].progRow = int(row);
    }
    entries[std::size_t(programs)].expanded = true;
    addEntry(entries, ScopeEntryKind::Group, QStringLiteral("Equipment Phases"), -1);
    const int aois = addEntry(entries, ScopeEntryKind::Group, QStringLiteral("Add-On Instructions"), -1);
    const auto &defns = sim.Types.AOIDefns;
    for (std::size_t row = 1; row < defns.size(); ++row) {
        if (defns[row][defnfield::Name].isEmpty())
            continue;
        (void)addEntry(entries, ScopeEntryKind::AOI, defns[row][defnfield::Name], aois);
    }
    return entries;
}

int scopeEntryShown(const Simulator &sim, const std::vector<ScopeEntry> &entries)
{
    // The controller entry, else the last program entry of that name.
    const bool controller = sim.ProgTagsVisible == kControllerScope;
    int shown = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScopeEntry &e = entries[i];
        if (controller ? e.kind == ScopeEntryKind::Controller
                       : (e.kind == ScopeEntryKind::Program && e.text == sim.ProgTagsVisible))
            shown = int(i);
        if (controller && shown >= 0)
            break;
    }
    return shown;
}

QString scopeText(const Simulator &sim)
{
    return sim.ProgTagsVisible == kControllerScope ? sim.ProjectName : sim.ProgTagsVisible;
}

ScopeListSize scopeListSize(int entries, int twipsPerPixel)
{
    ScopeListSize size;
    size.treeHeight = entries * kEntryTwips;
    size.scrollBar = size.treeHeight > size.height;
    size.width = size.scrollBar ? 3540 : 3285;
    if (size.scrollBar)
        size.scrollMaxPx = (size.treeHeight - size.height + twipsPerPixel / 2) / twipsPerPixel;
    return size;
}

ScopePick pickScope(Simulator &sim, const std::vector<ScopeEntry> &entries, int entry, bool left,
                    AOIViewClosed closed, TagViewShown shown, QString &scopeBox)
{
    ScopePick pick;
    if (!left || entry < 0 || entry >= int(entries.size()))
        return pick;
    const ScopeEntry &e = entries[std::size_t(entry)];
    if (e.text.isEmpty())
        return pick;
    if (e.kind == ScopeEntryKind::Group) {
        pick.close = false;
        return pick;
    }
    switch (e.kind) {
    case ScopeEntryKind::Controller:
        sim.ProgTagsVisible = kControllerScope;
        break;
    case ScopeEntryKind::Program:
        sim.ProgTagsVisible = e.text;
        break;
    case ScopeEntryKind::AOI:
        // The instruction's own tags: the scope of the tag views stays.
        scopeBox = e.text;
        pick.changed = true;
        if (shown == TagViewShown::Monitor || (shown == TagViewShown::None && closed == AOIViewClosed::Monitor))
            pick.then = ScopePick::Then::MonitorParameters;
        else if (shown == TagViewShown::Edit || closed == AOIViewClosed::Edit)
            pick.then = ScopePick::Then::EditParameters;
        return pick;
    case ScopeEntryKind::Group:
        return pick;
    }
    scopeBox = e.text;
    pick.changed = true;
    // A program picked over a closed parameter view gives way to the tag
    // view of that kind; otherwise the tag view shown lists the new scope's
    // tags, so the student never edits tags of a scope not named.
    pick.then = ScopePick::Then::RereadVisible;
    if (e.kind != ScopeEntryKind::Program)
        return pick;
    switch (closed) {
    case AOIViewClosed::Edit:
        pick.then = ScopePick::Then::EditTagsClick;
        break;
    case AOIViewClosed::Monitor:
        pick.then = ScopePick::Then::MonitorClick;
        break;
    case AOIViewClosed::None:
        break;
    }
    return pick;
}

} // namespace varnholt
