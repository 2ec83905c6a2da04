#pragma once
// The scope drop-down under the scope box, without its window: the scopes
// it lists, its size for that many entries, the entry of the scope shown,
// and what a pick does to the scope and the tag views.

#include "platform/units.h"

#include <QString>

#include <vector>

namespace varnholt {

class Simulator;

enum class ScopeEntryKind { Controller, Group, Program, AOI };

struct ScopeEntry {
    ScopeEntryKind kind = ScopeEntryKind::Group;
    QString text;
    int parent = -1;  // index of the group entry; -1 at the top
    int progRow = -1; // a program's row in ProgData
    bool expanded = false;
};

// The controller, "Programs" with the current program (LatestProg) and
// then every program in ProgData order, "Equipment Phases" (empty) and
// "Add-On Instructions" with one entry per definition.
std::vector<ScopeEntry> scopeEntries(const Simulator &sim);

// The entry of the scope shown (ProgTagsVisible: the last program entry of
// that name), or -1.
int scopeEntryShown(const Simulator &sim, const std::vector<ScopeEntry> &entries);
// What the scope box says for the scope shown.
QString scopeText(const Simulator &sim);

// The drop-down's size in twips for that many entries: its height stays,
// a scroll bar comes in once the entries are taller than the window.
struct ScopeListSize {
    int treeHeight = 0; // all entries, 260 twips each
    int height = 1995;
    int width = 3285;
    bool scrollBar = false;
    int scrollMaxPx = 0; // the bar counts pixels
};
ScopeListSize scopeListSize(int entries, int twipsPerPixel = platform::kTwipsPerPixel);

// Which Add-On Instruction parameter view the pick closed.
enum class AOIViewClosed { None, Edit, Monitor };
// Which tag view the main window shows.
enum class TagViewShown { None, Monitor, Edit };

struct ScopePick {
    bool close = true;    // false: the drop-down stays open
    bool changed = false; // the scope box was written (and ProgTagsVisible, but for an instruction)
    enum class Then {
        Nothing,
        RereadVisible,
        MonitorClick,
        EditTagsClick,
        MonitorParameters, // the instruction's parameter views: its monitor view
        EditParameters,    // its definition's tag view
    } then = Then::Nothing;
};

// A click on an entry (left: the left button; entry -1: no entry). Writes
// ProgTagsVisible for the controller or a program; scopeBox receives the
// new text. An instruction picked opens its parameter view of the kind of
// the tag view shown, else of the kind the pick closed.
ScopePick pickScope(Simulator &sim, const std::vector<ScopeEntry> &entries, int entry, bool left,
                    AOIViewClosed closed, TagViewShown shown, QString &scopeBox);

} // namespace varnholt
