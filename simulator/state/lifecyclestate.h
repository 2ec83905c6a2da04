#pragma once
// What the main window keeps about the project lifecycle: the path an open
// takes over without the dialog, the modes an open runs in, and the
// recent-files list with the File menu items built from it.

#include <QMap>
#include <QString>
#include <QStringList>

namespace varnholt {

// Index of the first File menu item after the fixed ones (0 to 16).
inline constexpr int kFirstRecentItem = 17;

// The File menu items from kFirstRecentItem on: the recent projects, a
// separator "-" and "E&xit". An index may stay unloaded (a list whose last
// line lacks its line end leaves a gap before the separator).
struct RecentMenu {
    QMap<int, QString> items; // index -> caption
    int ExitItemIndex = kFirstRecentItem;
};

struct LifecycleState {
    QString PathToOpen;     // taken over by the next open instead of asking
    bool JustStarted = false;   // command line or viewer hand-over: open, then run
    bool CreatingNew = false;   // the open only resets for a new project
    bool RSLOpen = false;       // the project was imported from an .RSL file
    bool SaveToCurrentPath = false;
    bool Quitting = false;
    bool SkipValueSave = false; // the scan run that ends must not write old values back
    // The next open from the dialog asks nothing about the changes of the
    // project it replaces (the hidden open-and-run key).
    bool SkipSavePrompt = false;
    // The organizer's next fill is New's: it leaves the panel file and the
    // world alone. Outlives the reset of the project that New makes.
    bool Skip4FileNew = false;
    QStringList RecentFiles;    // entry 1 first; at most 10
    RecentMenu Menu;
};

} // namespace varnholt
