#pragma once
// The one owner of the simulator's process-wide state.
//
// Every window reads and writes this state; it lives in one object, not in
// members of the main window or global tables: main() creates it and hands
// it on, and every window and subsystem takes it by reference from whoever
// made it. There is no global way to it: a test creates its own and passes
// it, so two instances never meet. Later subsystems add their members here.
//
// What the windows keep (simulator/state/views) is owned here too, in a
// WindowState, but only declared: its parts are reached as LadderView,
// LadderLine and Search by the code that includes their headers, which the
// include check allows to the libraries that draw a window or model one.

#include "platform/db/database.h"
#include "simulator/state/analogchannels.h"
#include "simulator/state/forcestate.h"
#include "simulator/state/imagedrows.h"
#include "simulator/state/iopanelstate.h"
#include "simulator/state/keptsections.h"
#include "simulator/state/ladderedit.h"
#include "simulator/state/ladderstate.h"
#include "simulator/state/lifecyclestate.h"
#include "simulator/state/organizerstate.h"
#include "simulator/state/pidrunstate.h"
#include "simulator/state/projectheader.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/scanstate.h"
#include "simulator/state/searchstate.h"
#include "simulator/state/sharedwords.h"
#include "simulator/state/stagingrecords.h"
#include "simulator/state/tagclipboard.h"
#include "simulator/state/tagfilterstate.h"
#include "simulator/state/tagvalues.h"
#include "simulator/state/trendstate.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace varnholt {

// The scope text of controller-scope tags.
inline const QString kControllerScope = QStringLiteral("CONTRFLAGX45BZ");
// Written after a tag name in rung text, alias targets and project files, it
// names the controller's tag from inside a program that has one of that name.
inline const QString kControllerMark = QStringLiteral("(C)");

class TagGridViews;
class ExpressionEditorHooks;
class InstanceValueHooks;
// What the windows keep (simulator/state/views): declared only, so that the
// project's logic cannot reach it through this header.
struct WindowState;
struct LadderViewState;
struct LadderLineSelection;
struct SearchState;

class Simulator {
    // Declared first: the window-state references below are bound to it.
    std::unique_ptr<WindowState> m_windows;

public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Folders and project names.
    QString EnvFolder;     // value of the variable the working folder was found under
    QString FilePathAlone; // folder of the open project, or the working folder
    QString ProjectName;   // file name without extension
    QString ProjFileName;  // file name with extension
    QString ProjFilePath;  // full path
    QString RecentListPath;

    // Scope of the tags being shown, and the scope the loaders write.
    QString ProgTagsVisible = kControllerScope;
    QString HoldPTV = kControllerScope;

    // The one connection to the tag database (opened by openTagDatabase at start).
    platform::db::Database conn;
    // What start-up found wrong with the tag database, for the status line;
    // emptied once shown.
    QString TagStoreNotice;

    // The tags of the project being read, before they go into the tag database.
    StagingRecords TagStaging;

    // Last running number given to a base tag; never reset while the program runs.
    std::int64_t HighestTagNo = 0;

    bool EnableScrollMouse = true;
    bool ProjectLoaded = false;
    bool FileChgd = false;

    // The named shared-memory words and their shadows (AtMyI1 ... AtMyPrev).
    SharedWords Words;

    // The open project's programs with routines and rungs, its tasks, and its
    // data type and Add-On Instruction tables; each reader or editor of the
    // project works on these.
    ProgTable ProgData{1};
    TaskTable TaskData{1};
    TypeTables Types;

    // Tag values: the in-memory tag tables, the I/O image, the installed
    // forces, the mode flags the value access reads, and the ladder hooks
    // (not owned; null while no ladder model is attached).
    TagTables Tags;
    IOImage IO;
    ForceTables Forces;
    bool ScanningIsOn = false;
    bool ForcesEnabled = false;
    bool GoingOnline = false;
    QString STATUSSCOLONFS = QStringLiteral("0");
    LadderHooks *Ladder = nullptr;

    // The ladder view: current instruction, element position tables, drawing
    // width and selection marks (simulator/ladder/renderer works on these). Window
    // state: include simulator/state/views/ladderviewstate.h to use it.
    LadderViewState &LadderView;

    // I/O forces: the status panel's indicators and menu items, and the
    // windows the force commands refresh (not owned; null until they exist).
    ForceIndicators ForceView;
    ForceViewHooks *ForceViews = nullptr;
    // The tag grids a tag commit refreshes when its caller names none (not
    // owned; null until the main window docks its views).
    TagGridViews *TagViews = nullptr;
    // The compute expression editor's owner, which hands it a tag the New
    // Tag dialog created while it is open (not owned; null without a main
    // window).
    ExpressionEditorHooks *ExpressionEditor = nullptr;
    // The records of instruction instances a stored value under an
    // instance's path keeps in step (not owned; null until installed).
    InstanceValueHooks *InstanceValues = nullptr;
    // Tells the student a file a command wrote (a project, a component, a
    // tag file, a PDF), by its full path; set by the main window, which says
    // it in the status line. fileSaved does nothing while none is set.
    std::function<void(const QString &path)> FileSavedNotice;
    void fileSaved(const QString &path) const
    {
        if (FileSavedNotice)
            FileSavedNotice(path);
    }

    // Header of the last project file read, the PID blocks its rungs need,
    // and the sections of it that no reader loaded yet (a save writes them back).
    ProjectHeaderRecord ProjectHeader;
    PIDBlockTable PIDControlBlocks{1};
    KeptSections SectionsKept;

    // The ladder model: element grid, routine tables, selection and the
    // Add-On Instruction call tables (simulator/ladder/model works on these).
    LadderState Routines;

    // The ladder editor's clipboard and undo snapshot, and the instance rows
    // of Add-On Instruction tags (one row of 23 texts per parameter, from row 1).
    LadderEditState Edits;
    TextTable<23> AOIProps{1};
    // An instruction call's Properties fill their grid with the definition's
    // defaults rather than the instance's values: chosen by the dialog's two
    // Insert buttons and kept from one opening to the next, of any instance.
    bool AOIPropsDefnDefaults = false;

    // Project lifecycle: the path an open takes over, its modes, the recent-files list.
    LifecycleState Lifecycle;

    // The scan engine's mode, write-back and world flags (simulator/ladder/scan).
    ScanState Scan;

    // Each PID instruction's pacing tick, derivative input, integral and deadband latch.
    PIDRunStates PIDRun;

    // The I/O rack panel's devices, lamp colours and positions (simulator/process/iopanel).
    IOPanelState IOPanel;

    // Add-On Instruction local-tag records (blank spare last once filled) and
    // the tag last clicked or acted on in a tag view: the next fill of either
    // tag grid selects it, then empties it.
    TextTable<15> AOIInstanceTags{1};
    // The rows the last image of a structured tag was built from (by a save),
    // for the table dumps.
    ImagedRows Imaged;
    QString ClickedOnTag;
    // The InOut parameters the student was told were not made aliases, since
    // the project was read: a later rebuild tells only new ones.
    QStringList AOIAliasesRefusedTold;

    // The ladder selection's box line and clicked names (simulator/editing/editor).
    // Window state: include simulator/state/views/editorstate.h to use it.
    LadderLineSelection &LadderLine;

    // The analog channel settings of slots 7 and 8 (module windows, I/O panel, world inputs).
    AnalogChannelSettings Analog;

    // The organizer's trend tables, trend clipboard and node-command state (simulator/app/organizer).
    OrganizerState COTree;

    // The tag filter in force, set by the Define Tag Filter dialog (simulator/tags/windows/tagfilter).
    TagFilter ShowFilter;

    // The search history, the search box and the find dialogs' texts (simulator/app/mainwindow search).
    // Window state: include simulator/state/views/searchview.h to use it.
    SearchState &Search;

    // The tag clipboard of both tag views (simulator/tags/tagclipboard); emptied with the project.
    TagClipboard TagClip;

    // The trend window's live display settings (simulator/process/trends); they
    // outlive every trend and every project.
    TrendViewSettings TrendView;
};

} // namespace varnholt
