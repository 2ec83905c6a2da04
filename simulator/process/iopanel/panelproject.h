#pragma once
// The I/O rack panel's place in the project: its state file beside the
// project file (LoadIO, SaveIO, the defaults), the push of every panel input
// into the tags (goOnline) and the panel window's activation.
//
// The file is "<project folder>/<project name>.IO". The name comes from the
// project path or from the courseware viewer's shared word, so it must be a
// plain stem (not empty, no "/", not "." or ".."); otherwise the panel takes
// its defaults and no file is read or written.

#include "simulator/process/iopanel/iopanel.h"
#include "simulator/process/iopanel/panelfile.h"
#include "simulator/state/prompts/filechecks.h"

#include "platform/paths/atomicfile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt {

class Simulator;

// What the panel's activation asks of windows it does not own. A window
// not built yet counts as hidden; none of these creates one.
struct PanelActivationViews {
    // An analog module property window is visible.
    std::function<bool()> moduleWindowVisible;
    // The Monitor Tags or the Edit Tags view is shown.
    std::function<bool()> tagViewVisible;
    // The names of the loaded windows, hidden ones included.
    std::function<QStringList()> loadedFormNames;
    // Redraws the ladder view (it clears the selection when asked to).
    std::function<void()> doDispLadder;
};

// A panel file holds a few hundred bytes; one larger than this is no panel
// file and is not read.
inline constexpr qint64 kMaxPanelFileBytes = 1024 * 1024;

struct [[nodiscard]] PanelFileStatus {
    bool ok = true;
    QString error;
    // Something the student is told in the status line, not as a failure:
    // the panel works, but its file could not be written.
    QString note = {};
    explicit operator bool() const { return ok; }
};

class PanelProject {
public:
    PanelProject(Simulator &sim, IOPanel &panel);
    IOPanel &panel() { return m_panel; }

    // The state file of the open project; none without a plain stem.
    std::optional<QString> panelFilePath() const;

    // Reads the project's state file onto the panel and applies it, or
    // applies the defaults when the project has no name or no file; a
    // missing file is not written (it comes with the project's next save).
    // A file that needed repairs (its device or lamp lines) is written back.
    // A file that cannot be read gives the defaults and its reason; one
    // whose reading ended at a line that holds no value of its setting is
    // applied up to that line, moves no slider and is not repaired, and the
    // failure names the line.
    PanelFileStatus LoadIO();
    // Writes the present state to the project's file (atomically: a failed
    // write keeps the old file). No plain stem: nothing written, no failure.
    PanelFileStatus SaveIO();
    PanelFileStatus SaveIO(const QString &path);

    // The panel defaults, applied as a file of defaults is.
    void SetIODefaults();
    // Applies a file: devices, lamps and digits (a changed digit writes its
    // bits), the channel settings and the world, the signal-type pictures
    // of the channels; for a file read whole also the slider ranges, then
    // the positions and their updates, the slot-5 LEDs, and the push of all
    // inputs while the panel is shown.
    void apply(const PanelFileData &file, bool wholeFile = true);

    // Pushes every panel input into the tags while the panel is shown,
    // with GoingOnline set for exactly that time.
    void goOnline();
    // The panel window became the active window. False when one of the
    // windows that suppress it is in use (nothing done).
    bool Activate();

    PanelActivationViews views;
    // The existence test of the state file (tests make it fail).
    const FileSystemSearch *fileSystem = &localFileSystem();
    // The writer's system calls (tests make them fail).
    const platform::paths::FileOps *fileOps = &platform::paths::systemFileOps();

private:
    Simulator &m_sim;
    IOPanel &m_panel;
};

// True for a project name that can name a file in the project folder.
bool isPlainStem(const QString &name);

} // namespace varnholt
