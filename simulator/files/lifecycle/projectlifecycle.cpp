#include "simulator/files/lifecycle/projectlifecycle.h"

#include <utility>

#include "platform/clock/busyanswer.h"
#include "platform/clock/wait.h"
#include "platform/paths/paths.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/files/lifecycle/filestamp.h"
#include "simulator/files/lifecycle/labcopy.h"
#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/files/lifecycle/recentfiles.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/rslreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/rsltags.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/values/tagtables.h"
#include "shared/labname.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace varnholt {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kSaveAllowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
const QString kReplaceQuestion = QStringLiteral("File already exists. Do you want to replace it?");
const QString kReplaceTitle = QStringLiteral("Save and Replace File?");
const QString kChangedQuestion = QStringLiteral("File has changed. Do you want to save it?");
const QString kTwinQuestion = QStringLiteral("V5X File already exists. Do you want to overwrite it?");
const QString kTwinTitle = QStringLiteral("Save RSL as V5X and Overwrite File?");

// The project's own file holds what another program saved there since this
// one opened or last saved it: the save would replace that work.
QString changedElsewhereQuestion(const QString &fileName, const FileStamp &now)
{
    return QStringLiteral("'%1' was changed by another program at %2, after it was opened or last saved here.\r\n"
                          "Saving replaces those changes with this project. Do you want to replace it?")
        .arg(fileName, now.modified.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
}

// A save of a large project takes seconds: while it lives, the status line
// says what is saved and counts the seconds, and the window answers paints
// and the window manager's pings (a key or a click waits for the save's
// end), as it does through an open.
class SaveProgress {
public:
    SaveProgress(LifecycleView &view, const QString &fileName)
        : m_view(view)
        , m_text(QStringLiteral("Saving %1 ...").arg(fileName))
        , m_answering([this] { answer(); })
    {
        m_clock.start();
        m_view.showOpenProgress(m_text);
    }
    ~SaveProgress() { m_view.showOpenProgress({}); }
    SaveProgress(const SaveProgress &) = delete;
    SaveProgress &operator=(const SaveProgress &) = delete;

private:
    static constexpr qint64 kTickMs = 500;
    void answer()
    {
        m_view.keepAnswering();
        if (m_clock.elapsed() - m_shown < kTickMs)
            return;
        m_shown = m_clock.elapsed();
        m_view.showOpenProgress(m_text + QStringLiteral(" %1 s").arg(double(m_shown) / 1000, 0, 'f', 1));
    }

    LifecycleView &m_view;
    const QString m_text;
    QElapsedTimer m_clock;
    qint64 m_shown = 0;
    const platform::BusyAnswer m_answering;
};

QString defaultFolder(const Simulator &sim)
{
    return sim.EnvFolder + u'/' + platform::paths::kLaddersFolder;
}

QString fileNameOf(const QString &path) { return path.section(u'/', -1); }
QString folderOf(const QString &path) { return path.section(u'/', 0, -2); }

bool isXmlProject(const QString &fileName)
{
    const QString upper = fileName.toUpper();
    return upper.contains(QStringLiteral(".V5X")) || upper.contains(QStringLiteral(".L5X"));
}

QString withV5xExtension(QString path)
{
    if (path.endsWith(QStringLiteral(".RSL"), Qt::CaseInsensitive))
        path.replace(path.size() - 4, 4, QStringLiteral(".V5X"));
    return path;
}

} // namespace

SaveNameCheck checkSaveName(const QString &baseName)
{
    if (baseName.size() > 40)
        return SaveNameCheck::TooLong;
    for (QChar c : baseName)
        if (!kSaveAllowed.contains(c))
            return SaveNameCheck::Invalid;
    if (baseName.contains(QStringLiteral("__")))
        return SaveNameCheck::Invalid;
    return SaveNameCheck::Ok;
}

QString projectCaption(const QString &projectName, const QString &projFileName)
{
    return QStringLiteral("  Varnholt  -  %1 in %2").arg(projectName, projFileName);
}

const QStringList &unloadAllFormsList()
{
    static const QStringList names{
        "adlg",          "ddlg",          "DT2dlg",    "DTdlg",      "frmAColl",  "frmAir",      "frmAirPD",
        "frmAnal",       "frmAnalO",      "frmAOICh",  "frmAOID",    "frmAOIet",  "frmAOIfv",    "frmAOIP",
        "frmAOITg",      "frmAProp",      "frmBatch",  "frmBatch2",  "frmBrows",  "frmContrProps", "frmCPT",
        "frmCross",      "frmCTaskProps", "frmDual",   "frmEquipPh", "frmETaskProps", "frmFindA", "frmFindR",
        "frmFindT",      "frmFindU",      "frmFRout",  "frmFTag",    "frmGoTo",   "frmIB16",     "frmIG16A",
        "frmImpor",      "frmImpUDT",     "frmLang",   "frmMapMess", "frmMotio",  "frmNewAC",    "frmNewAG",
        "frmNewAGD",     "frmNewAOI",     "frmNewAS",  "frmNewASD",  "frmNewAV",  "frmNewCS",    "frmNewE",
        "frmNewM",       "frmNewMG",      "frmNewN",   "frmNewP",    "frmNewPL",  "frmNewR",     "frmNewSM",
        "frmNewSTR",     "frmNewT",       "frmNewT2",  "frmNewTr",   "frmOB16D",  "frmOG16A",    "frmOpt",
        "frmPageS",      "frmPColl",      "frmPID",    "frmPProp",   "frmProdTags", "frmProgPr", "frmPrOpt",
        "frmPTaskProps", "frmRColl",      "frmRoutPr", "frmRProp",   "frmRRout",  "frmRTag",     "frmSelMa",
        "frmSelRe",      "frmSIB",        "frmSilo",   "frmTransl",  "frmTrend",  "frmTrPr",     "frmUColl",
        "frmUDT",        "frmUProp",      "frmValvG",  "frmWind",    "ndlg",      "sdlg",        "Showdlg",
    };
    return names;
}

ProjectLifecycle::ProjectLifecycle(Simulator &sim, LifecycleServices services) : m_sim(sim), m_services(services) {}

bool ProjectLifecycle::busy() const
{
    return platform::insideWait();
}

bool ProjectLifecycle::runOrDefer(std::function<void()> command)
{
    if (!busy()) {
        command();
        return true;
    }
    if (m_services.controller.scanning()) {
        m_deferred = std::move(command);
        m_services.controller.goOffline();
    }
    return false;
}

void ProjectLifecycle::runDeferred()
{
    if (!m_deferred || busy())
        return;
    std::function<void()> command = std::move(m_deferred);
    m_deferred = nullptr;
    command();
}

void ProjectLifecycle::DelTablesTold()
{
    if (const platform::db::Status deleted = DelTables(m_sim.conn); !deleted)
        MsgBoxPos(QStringLiteral("The tags of the last project could not be removed from the tag database:\r\n%1")
                      .arg(deleted.error),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
}

void ProjectLifecycle::ResetProject()
{
    // Scan stopped, then outputs cleared, then forces removed: in this order,
    // so the last scan cannot write an output after it was cleared. Step
    // Mode between two passes runs no scan, yet its "Single Scan" and its
    // single-pass request go too.
    if (m_services.controller.scanning())
        m_services.controller.goOffline();
    else
        m_services.controller.leaveStepMode();
    m_sim.ScanningIsOn = false;
    m_sim.Words.ClearOutputs();
    m_services.controller.RemoveIOForces();
    m_sim.ForcesEnabled = false;
    m_sim.Forces = ForceTables{};

    // The value lists emptied and given the fourteen words of the chassis again.
    ResetTagTables(m_sim.Tags);
    m_sim.IO = IOImage{};
    m_sim.GoingOnline = false;
    m_sim.Scan.MajorFault.clear();
    m_sim.ProgData = ProgTable(1);
    m_sim.TaskData = TaskTable(1);
    m_sim.PIDControlBlocks = PIDBlockTable(1);
    m_sim.AOIProps = TextTable<23>(1);
    m_sim.AOIInstanceTags = TextTable<15>(1);
    m_sim.PIDRun.restart(1);
    m_sim.SectionsKept.clear();
    // The organizer's pick, the selection and the grid bounds; the grid
    // itself is rebuilt by whoever loads the next project.
    LadderState &ladder = m_sim.Routines;
    ladder.Organizer = OrganizerPick{};
    ladder.RungSel = -1;
    ladder.InstrSel = -1;
    ladder.ProgCount = ladder.MaxRoutNo = ladder.MostRungs = ladder.MostElements = 0;
    m_sim.Types.resetProject();
    m_sim.TagStaging.reset();
    m_sim.TagClip.clear(); // the tag tables it points into are emptied
    // An Undo must never bring back the ladder of the project that went.
    m_sim.Edits.UndoSnapshot.reset();
    m_sim.Edits.SpareSnapshot.reset();
    m_sim.ProgTagsVisible = kControllerScope;
    m_sim.HoldPTV = kControllerScope;
    m_sim.Lifecycle.RSLOpen = false;
    // The trends go with their project; the display settings stay.
    m_sim.COTree.TrendData = TrendTable(1);
    m_sim.COTree.ListofTrends.assign(1, TrendPenRow{});
    m_sim.TrendView.TrendName.clear();

    m_services.view.closePIDWindows();
    m_services.view.resetPalette();
    m_services.view.clearProjectView();
    m_services.view.forgetProjectNotices();
    m_services.controller.ScanOuts();
    m_services.view.setHourglass(false);
}

void ProjectLifecycle::setNamesFromPath(const QString &path)
{
    m_sim.ProjFilePath = path;
    m_sim.ProjFileName = fileNameOf(path);
    m_sim.FilePathAlone = folderOf(path);
    const qsizetype dot = m_sim.ProjFileName.lastIndexOf(u'.');
    m_sim.ProjectName = dot < 0 ? m_sim.ProjFileName : m_sim.ProjFileName.left(dot);
}

bool ProjectLifecycle::openChecked(const QString &path, QString &rslText)
{
    if (!FileExists(path))
        return false;
    if (isXmlProject(fileNameOf(path)))
        return m_services.files.ReadProjectXML(m_sim, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBoxPos(QStringLiteral("Failed to open file '%1'     \r\n%2").arg(path, file.errorString()),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        return false;
    }
    rslText = QString::fromLatin1(file.readAll());
    return true;
}

void ProjectLifecycle::takeProjectsWorld()
{
    // World number 1 is the I/O rack panel, which runs in this program.
    constexpr int kIORackPanel = 1;
    const int before = m_sim.Scan.CurrentWorld;
    m_services.controller.LoadIO();
    const int saved = m_sim.Scan.CurrentWorld;
    // The rack panel before and after goes on as the student left it.
    if (before == kIORackPanel && saved == kIORackPanel)
        return;
    // The world of the project given up stops first, also when this project
    // names none: it would go on driving inputs the new ladder never wrote
    // for. Stopping forgets the world number; the project's own comes back.
    m_services.controller.CloseWorlds();
    m_sim.Scan.CurrentWorld = saved;
    m_services.controller.RunWorld();
}

void ProjectLifecycle::leaveEmptyProject()
{
    ResetProject();
    DelTablesTold();
    m_sim.ProjectLoaded = false;
    // Nothing is left to save: no question may offer to write it anywhere.
    m_sim.FileChgd = false;
    m_sim.ProjectName.clear();
    m_sim.ProjFileName.clear();
    m_sim.ProjFilePath.clear();
    m_known.forget();
    m_services.view.LoadTreeView();
    m_services.view.updateCaption(QStringLiteral("  Varnholt"));
    m_services.view.showNoProject();
}

bool ProjectLifecycle::OpenProject()
{
    // A large project takes seconds to check, read, fill and lay out: the
    // long loops on the way let the window answer meanwhile.
    const platform::BusyAnswer answering([this] { m_services.view.keepAnswering(); });
    LifecycleState &state = m_sim.Lifecycle;
    QString path;
    QString rslText;
    KnownProjectFile opening;
    if (!state.CreatingNew) {
        m_services.view.enableFileCommands();
        if (state.PathToOpen.isEmpty()) {
            path = askProjectFile().value_or(QString());
        } else {
            path = state.PathToOpen;
            state.PathToOpen.clear();
        }
        // What is on disk before it is read: a change made while it is read
        // counts as another program's at the next save.
        opening.remember(path);
        // The check reads the whole file (most of a second for a large
        // one): the window and the line are painted before it, not after.
        if (!path.isEmpty())
            m_services.view.showOpenProgress(QStringLiteral("Opening %1...").arg(fileNameOf(path)));
        // The open project stays until the chosen file has passed its check.
        if (!openChecked(path, rslText)) {
            if (!path.isEmpty())
                m_services.view.showOpenProgress({});
            state.JustStarted = false;
            m_services.view.setHourglass(false);
            return false;
        }
    }

    m_services.view.setHourglass(true);
    const QString fileName = fileNameOf(path);
    if (state.JustStarted && !state.CreatingNew) {
        setNamesFromPath(path);
        ResetProject();
        m_services.controller.LoadIO();
        m_services.controller.RunWorld();
    } else {
        ResetProject();
    }
    m_services.view.setHourglass(true);
    m_services.view.enableProjectCommands();
    m_services.view.UnloadAllForms();
    DelTablesTold();
    m_services.view.LoadTreeView();
    m_services.view.showControllerGrid();
    state.RSLOpen = false;
    // The project given up takes its changes with it (the student has
    // answered the question about them): the one that comes in has none.
    m_sim.FileChgd = false;

    bool opened = true;
    if (!state.CreatingNew) {
        setNamesFromPath(path);
        m_services.view.showStatusReady();
        m_services.view.showOpenProgress(QStringLiteral("Reading %1: tags, programs and tasks...").arg(fileName));
        if (isXmlProject(m_sim.ProjFileName)) {
            m_sim.ProjectLoaded = true;
            const FileResult read = m_services.files.ReadProjectSections(m_sim, path);
            opened = read.ok;
        } else {
            readRsl(path, rslText);
            state.RSLOpen = true;
            m_sim.ProjectLoaded = true;
        }
        if (opened) {
            // A project chosen in the Open dialog gets its I/O panel set-up
            // and world here, once; a known path got them above.
            if (!state.JustStarted)
                takeProjectsWorld();
            // The element grid and routine tables from the rung texts just read.
            m_services.view.showOpenProgress(QStringLiteral("Opening %1: building the ladder...").arg(fileName));
            LoadLADS(m_sim);
            // An imported .RSL project filled the organizer as it was read.
            if (!state.RSLOpen)
                m_services.view.FillTreeView();
            // Listed and announced to the viewer only once the file has been read.
            const RecentUpdate recent =
                updateRecentList(state, m_sim.RecentListPath, m_sim.ProjFilePath, RecentCompare::IgnoreCase,
                                 RecentEnd::ClosingLineEnd);
            if (!recent.ok)
                MsgBoxPos(QStringLiteral("The project was opened, but the list of recent files could not be updated:\r\n%1")
                              .arg(recent.error),
                          MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
            m_services.view.showRecentMenu();
            m_services.view.showForceLamps();
            m_services.view.updateCaption(projectCaption(m_sim.ProjectName, m_sim.ProjFileName));
            m_known = opening;
            LoadAutoDontRun();
        } else {
            leaveEmptyProject();
        }
    }
    if (!state.CreatingNew)
        m_services.view.showOpenProgress({});
    state.JustStarted = false;
    // Opened, made new or given up: the names are final here.
    m_services.view.showProjectFile();
    m_services.view.setHourglass(false);
    m_services.view.bringIOPanelToFront();
    return opened;
}

void ProjectLifecycle::readRsl(const QString &path, const QString &text)
{
    RslProject project = ReadRSLText(text, QFileInfo(path).lastModified());
    m_importProblems = project.problems;
    m_sim.TaskData = project.TaskData;
    m_sim.ProgData = project.ProgData;
    // A text project has no controller header: the one of the project open
    // before must not pass to it (its name titled every printed listing).
    // The controller is named as the save will name it, after the project.
    m_sim.ProjectHeader = {};
    m_sim.ProjectHeader.Name = m_sim.ProjectName;
    m_sim.ProjectHeader.ProjectCreationDate = project.ProjectCreationDate;
    m_sim.ProjectHeader.LastModifiedDate = project.ProjectCreationDate;
    m_sim.PIDControlBlocks = PIDBlockTable(1);
    for (const RslPIDBlock &block : project.PIDBlocks)
        m_sim.PIDControlBlocks.push_back(block);

    RslDataFiles files = project.dataFiles();
    RSLTags(m_sim.TagStaging, files);
    IOTags(m_sim.TagStaging);
    FillContext ctx{m_sim.conn, m_sim, m_sim.TagStaging, m_services.aliases};
    const FillReport fill = FillTables(ctx);
    m_services.view.FillTreeView();
    TagTablesStore values(m_sim.Tags);
    FillValueArrays(m_sim, m_sim.TagStaging, values);

    QStringList problems = project.problems;
    problems += fill.errors();
    if (!problems.isEmpty())
        MsgBoxPos(QStringLiteral("'%1' was not read whole:\r\n%2").arg(fileNameOf(path), problems.join(QStringLiteral("\r\n"))),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
}

bool ProjectLifecycle::askSaveFirst(const QString &title)
{
    if (!m_sim.FileChgd)
        return true;
    // At the offset from the window's corner every question of the File
    // commands uses, the quit question's place too.
    const MsgAnswer answer = MsgBoxPos(kChangedQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, title,
                                       m_services.view.ownerWindow());
    if (answer == MsgAnswer::Cancel)
        return false;
    if (answer == MsgAnswer::Yes) {
        m_sim.Lifecycle.SaveToCurrentPath = true;
        return SaveProjectAs();
    }
    return true;
}

std::optional<QString> ProjectLifecycle::askProjectFile()
{
    if (m_sim.FilePathAlone.isEmpty())
        m_sim.FilePathAlone = defaultFolder(m_sim);
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open/Import Project");
    request.filters = QStringList{QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X")};
    request.defaultExtension = QStringLiteral("V5X");
    request.initialFolder = m_sim.FilePathAlone;
    request.owner = m_services.view.ownerWindow();
    const auto chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

void ProjectLifecycle::openFromDialog()
{
    (void)openFromDialogThen({});
}

bool ProjectLifecycle::openFromDialogThen(std::function<void()> afterOpen)
{
    // A running lab keeps running while the student answers and looks for
    // a file; a Cancel changes nothing, the mode included.
    const bool skipSavePrompt = std::exchange(m_sim.Lifecycle.SkipSavePrompt, false);
    if (!skipSavePrompt && !askSaveFirst(QStringLiteral("Save and Open File?")))
        return false;
    m_services.view.enableFileCommands();
    const std::optional<QString> path = askProjectFile();
    if (!path)
        return false;
    (void)runOrDefer([this, chosen = *path, afterOpen = std::move(afterOpen)] {
        m_sim.Lifecycle.PathToOpen = chosen;
        OpenProject();
        if (afterOpen)
            afterOpen();
    });
    return true;
}

void ProjectLifecycle::openRecent(int entry)
{
    // Inside another wait nothing may replace the project now. A running
    // lab keeps running while the student answers: it stops only once the
    // student has gone on, and the file opens when the scan has ended.
    if (busy() && !m_services.controller.scanning())
        return;
    if (entry < 1 || entry > m_sim.Lifecycle.RecentFiles.size())
        return;
    const QString path = m_sim.Lifecycle.RecentFiles.at(entry - 1);
    // A file that is gone opens nothing: say so before any question, and
    // keep the open project and the entry as they are.
    if (!FileExists(path)) {
        MsgBoxPos(QStringLiteral("'%1' cannot be opened: the file is no longer there.\r\n"
                                 "It may have been moved, renamed or deleted.")
                      .arg(path),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        return;
    }
    if (!askSaveFirst(QStringLiteral("Save and Open File?")))
        return;
    (void)runOrDefer([this, path] {
        m_sim.Lifecycle.PathToOpen = path;
        OpenProject();
    });
}

void ProjectLifecycle::openCommandLine(const QString &commandLine)
{
    QString path = commandLine;
    path.remove(u'"');
    // A start that names no file opens nothing, and says so: the window
    // would otherwise stand empty without a word.
    if (!FileExists(path)) {
        MsgBoxPos(QStringLiteral("'%1' cannot be opened: there is no such file.\r\n"
                                 "Check its name and folder, or open a project with File > Open.")
                      .arg(path),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        return;
    }
    m_sim.Lifecycle.PathToOpen = path;
    m_sim.FilePathAlone = folderOf(path);
    m_sim.Lifecycle.JustStarted = true;
    if (OpenProject())
        goOnlineAsOpened();
}

bool ProjectLifecycle::FileNewLines(QString &txtPath, const QString &txtName)
{
    if (busy())
        return false;
    if (txtPath.isEmpty())
        txtPath = m_sim.FilePathAlone.isEmpty() ? defaultFolder(m_sim) : m_sim.FilePathAlone;
    const QString newPath = (txtPath.endsWith(u'/') ? txtPath : txtPath + u'/') + txtName + QStringLiteral(".V5X");
    if (FileExists(newPath)
        && MsgBoxPos(kReplaceQuestion, MsgButtons::YesNo, MsgIcon::Question, kReplaceTitle, m_services.view.ownerWindow())
               == MsgAnswer::No)
        return false;
    // The file the student agreed to replace, or none: the first save
    // writes there without asking unless another program wrote it since.
    KnownProjectFile named;
    named.remember(newPath);

    m_sim.ProjectLoaded = true;
    if (m_services.controller.scanning())
        m_sim.Lifecycle.SkipValueSave = true;
    m_services.controller.CloseWorlds();
    m_sim.ProjectName = txtName.trimmed();
    m_sim.ProjFileName = m_sim.ProjectName + QStringLiteral(".V5X");
    m_sim.ProjFilePath = newPath;
    m_sim.FilePathAlone = txtPath;

    m_sim.Lifecycle.CreatingNew = true;
    OpenProject();
    m_sim.Lifecycle.CreatingNew = false;
    m_known = named;
    // The new project keeps nothing of the header of the one open before it:
    // it was made now, as Controller Properties shows and the save writes.
    m_sim.ProjectHeader = {};
    m_sim.ProjectHeader.Name = m_sim.ProjectName;
    const QString made = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
    m_sim.ProjectHeader.ProjectCreationDate = made;
    m_sim.ProjectHeader.LastModifiedDate = made;

    m_sim.TaskData = TaskTable(2);
    TaskRow &task = m_sim.TaskData[0];
    task[taskfield::Name] = QStringLiteral("MainTask");
    task[taskfield::Type] = QStringLiteral("CONTINUOUS");
    task[taskfield::Priority] = QStringLiteral("10");
    task[taskfield::Watchdog] = QStringLiteral("500");
    task[taskfield::DisableUpdateOutputs] = QStringLiteral("false");
    task[taskfield::InhibitTask] = QStringLiteral("false");
    m_sim.TaskData[1][taskfield::ScheduledProgram] = QStringLiteral("MainProgram");

    m_sim.ProgData = ProgTable(3);
    ProgRow &program = m_sim.ProgData[0];
    program[progfield::ProgName] = QStringLiteral("MainProgram");
    program[progfield::TestEdits] = QStringLiteral("false");
    program[progfield::MainRoutine] = QStringLiteral("MainRoutine");
    program[progfield::Disabled] = QStringLiteral("false");
    ProgRow &routine = m_sim.ProgData[1];
    routine[progfield::RoutName] = QStringLiteral("MainRoutine");
    routine[progfield::RoutType] = QStringLiteral("RLL");
    routine[progfield::RungCount] = QStringLiteral("1");
    ProgRow &rung = m_sim.ProgData[2];
    rung[progfield::RungText] = QStringLiteral(";");
    rung[progfield::RungType] = QStringLiteral("N");
    rung[progfield::RungNumber] = QStringLiteral("0");

    LoadLADS(m_sim);
    IOTags(m_sim.TagStaging);
    m_services.view.showForceLamps();
    FillContext ctx{m_sim.conn, m_sim, m_sim.TagStaging, m_services.aliases};
    const FillReport fill = FillTables(ctx);
    if (!fill.ok())
        MsgBoxPos(fill.errors().join(QStringLiteral("\r\n")), MsgButtons::OK, MsgIcon::Exclamation,
                  platform::kAppTitle, m_services.view.ownerWindow());
    m_services.view.FillTreeView();
    return true;
}

void ProjectLifecycle::SetProjName(const QString &ProjName)
{
    m_sim.ProjectName = ProjName;
    m_sim.ProjFileName = ProjName + QStringLiteral(".V5X");
    if (m_sim.FilePathAlone.isEmpty())
        m_sim.FilePathAlone = defaultFolder(m_sim);
    m_sim.ProjFilePath = m_sim.FilePathAlone + u'/' + m_sim.ProjFileName;
    m_services.view.updateCaption(projectCaption(m_sim.ProjectName, m_sim.ProjFileName));
    m_services.view.showProjectFile();
}

bool ProjectLifecycle::SaveProjectAs()
{
    struct Names {
        QString fileName, folder, name, path;
    };
    const Names saved{m_sim.ProjFileName, m_sim.FilePathAlone, m_sim.ProjectName, m_sim.ProjFilePath};
    auto restore = [&] {
        m_sim.ProjFileName = saved.fileName;
        m_sim.FilePathAlone = saved.folder;
        m_sim.ProjectName = saved.name;
        m_sim.ProjFilePath = saved.path;
        m_services.view.setHourglass(false);
        return false;
    };
    QWidget *owner = m_services.view.ownerWindow();

    QString path;
    // The student has just agreed that the file there may be replaced.
    bool replaceAgreed = false;
    const bool toCurrentPath = m_sim.Lifecycle.SaveToCurrentPath;
    m_sim.Lifecycle.SaveToCurrentPath = false;
    // A project without a file of its own (an open that failed) is saved
    // only where the student chooses.
    if (toCurrentPath && !m_sim.ProjFilePath.isEmpty()) {
        path = m_sim.ProjFilePath;
    } else {
        if (m_sim.FilePathAlone.isEmpty())
            m_sim.FilePathAlone = defaultFolder(m_sim);
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Save As");
        request.filters = QStringList{QStringLiteral("Ladder Circuits (*.V5X)|*.V5X|L5X Circuits (*.L5X)|*.L5X")};
        request.filterIndex = 1;
        request.defaultExtension = QStringLiteral("V5X");
        request.initialFolder = m_sim.FilePathAlone;
        request.fileName = m_sim.ProjectName;
        request.owner = owner;
        const auto chosen = platform::dialogs().saveFile(request);
        if (!chosen)
            return restore();
        path = chosen->path;
        if (!fileNameOf(path).contains(u'.'))
            path += chosen->filterIndex == 2 ? QStringLiteral(".L5X") : QStringLiteral(".V5X");

        const QString fileName = fileNameOf(path);
        const QString baseName = fileName.left(fileName.lastIndexOf(u'.'));
        const SaveNameCheck check = checkSaveName(baseName);
        if (check != SaveNameCheck::Ok) {
            MsgBoxPos(QStringLiteral("Failed to save the project as '%1'     \r\n%2")
                          .arg(fileName, check == SaveNameCheck::TooLong ? QStringLiteral("Name too long.")
                                                                          : QStringLiteral("Name is invalid.")),
                      MsgButtons::OK, MsgIcon::Question, platform::kAppTitle, owner);
            return restore();
        }
        if (FileExists(path)) {
            if (MsgBoxPos(kReplaceQuestion, MsgButtons::YesNo, MsgIcon::Question, kReplaceTitle, owner) == MsgAnswer::No)
                return restore();
            replaceAgreed = true;
        }
    }

    // An imported .RSL project is written as its .V5X twin: a project file
    // already there is only replaced when the student says so.
    const QString target = withV5xExtension(path);
    if (target != path && FileExists(target)) {
        if (MsgBoxPos(kTwinQuestion, MsgButtons::YesNo, MsgIcon::Question, kTwinTitle, owner) == MsgAnswer::No)
            return restore();
        replaceAgreed = true;
    }
    path = target;
    // Another program (a second simulator on this project) may have saved
    // its work over the file since: replaced only when the student says so.
    // Return answers No: the key pressed without reading keeps their work.
    if (FileStamp now; !replaceAgreed && m_known.replacesOthersChanges(path, &now)) {
        platform::MessageBoxRequest question = msgBoxPosRequest(changedElsewhereQuestion(fileNameOf(path), now),
                                                                MsgButtons::YesNo, MsgIcon::Question, kReplaceTitle, owner);
        question.defaultAnswer = MsgAnswer::No;
        if (platform::dialogs().messageBox(question) != MsgAnswer::Yes)
            return restore();
    }
    m_services.view.setHourglass(true);
    std::optional<SaveProgress> progress;
    progress.emplace(m_services.view, fileNameOf(path));
    // Saved while Online: the file takes the values the student sees, such
    // as a PID loop tuned during the run.
    if (m_services.controller.scanning()) {
        if (const platform::db::Status values = m_services.controller.writeRunValues(); !values) {
            progress.reset();
            MsgBoxPos(QStringLiteral("Failed to save the project as '%1'     \r\nThe tag values of the run could not "
                                     "be taken into it: %2")
                          .arg(fileNameOf(path), values.error),
                      MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, owner);
            return restore();
        }
    }
    // The file written names the project after itself (root and controller).
    setNamesFromPath(path);
    const FileResult written = m_services.files.WriteProjectXML(m_sim, path);
    if (!written) {
        progress.reset();
        // The project stays changed: nothing of it reached the file.
        MsgBoxPos(QStringLiteral("Failed to save the project as '%1'     \r\n%2").arg(fileNameOf(path), written.error),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, owner);
        return restore();
    }
    m_sim.FileChgd = false;
    m_sim.Lifecycle.RSLOpen = false;
    // The file names its controller after the project now, and so do the
    // printed listings.
    m_sim.ProjectHeader.Name = m_sim.ProjectName;
    m_known.remember(path);
    progress.reset();
    const RecentUpdate recent =
        updateRecentList(m_sim.Lifecycle, m_sim.RecentListPath, m_sim.ProjFilePath, RecentCompare::Exact,
                         RecentEnd::EntriesOnly);
    m_services.view.showRecentMenu();
    if (!recent.ok)
        MsgBoxPos(QStringLiteral("The project was saved, but the list of recent files could not be updated:\r\n%1")
                      .arg(recent.error),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, owner);
    m_services.view.updateCaption(projectCaption(m_sim.ProjectName, m_sim.ProjFileName));
    m_services.view.showProjectFile();
    m_services.view.setHourglass(false);
    m_services.view.projectSaved(path);
    return true;
}

void ProjectLifecycle::selectMainRoutine()
{
    OrganizerPick &pick = m_sim.Routines.Organizer;
    for (std::size_t i = 0; i < m_sim.TaskData.size(); ++i) {
        const TaskRow &row = m_sim.TaskData[i];
        if (!row[taskfield::Name].isEmpty() && row[taskfield::Type] == u"CONTINUOUS") {
            if (i + 1 < m_sim.TaskData.size())
                pick.LatestProg = m_sim.TaskData[i + 1][taskfield::ScheduledProgram];
            break;
        }
    }
    for (const ProgRow &row : m_sim.ProgData)
        if (!row[progfield::ProgName].isEmpty() && row[progfield::ProgName] == pick.LatestProg) {
            pick.LatestRout = row[progfield::MainRoutine];
            break;
        }
    const LadderState &ladder = m_sim.Routines;
    for (int p = 1; p < int(ladder.ProgNames.size()); ++p)
        if (ladder.ProgNames[std::size_t(p)] == pick.LatestProg) {
            pick.CurrentProg = p;
            break;
        }
    // Routine names are unique within a program; the last match counts.
    for (int r = 1; r <= ladder.MaxRoutNo; ++r)
        if (!pick.LatestRout.isEmpty() && RoutName4No(m_sim, pick.CurrentProg, r) == pick.LatestRout)
            pick.CurrentRout = r;
    m_services.view.openMainRoutine(pick.LatestProg, pick.LatestRout);
}

void ProjectLifecycle::LoadAutoDontRun()
{
    selectMainRoutine();
    m_sim.Words.writeNamePadded(m_sim.ProjFilePath);
}

void ProjectLifecycle::announceOpenProject()
{
    if (m_sim.ProjectLoaded && !m_sim.ProjFilePath.isEmpty())
        m_sim.Words.writeNamePadded(m_sim.ProjFilePath);
    else
        m_sim.Words.clearName();
}

void ProjectLifecycle::LoadAutoAndRun()
{
    selectMainRoutine();
    m_services.controller.goOnline();
}

void ProjectLifecycle::goOnlineAsOpened()
{
    // The open has just put the main routine on view (LoadAutoDontRun): a
    // second pick would lay a routine of thousands of rungs out again, and
    // wait twice more for the window, before the scan starts. Nothing but
    // the mode changes from here, so the running look keeps the open's
    // layout too.
    const platform::BusyAnswer answering([this] { m_services.view.keepAnswering(); });
    m_services.view.keepLadderLayout(true);
    m_services.controller.goOnline();
    m_services.view.keepLadderLayout(false);
}

void ProjectLifecycle::CheckViewerFlags(bool fromScan)
{
    // A question of an earlier check may still be up; its nested loop runs timers.
    if (m_inViewerCheck)
        return;
    auto askGuarded = [this](const QString &title) {
        m_inViewerCheck = true;
        const bool go = askSaveFirst(title);
        m_inViewerCheck = false;
        return go;
    };

    if (!fromScan)
        runDeferred();
    SharedWords &words = m_sim.Words;
    if (words.readByte(shared::WordId::End) == 1) {
        if (!askGuarded(QStringLiteral("Save File and Quit Varnholt?"))) {
            // The student keeps the program: the request is answered, not repeated every second.
            words.writeByte(shared::WordId::End, 0);
            return;
        }
        m_sim.Lifecycle.Quitting = true;
        m_services.view.exitProgram();
        return;
    }
    if (words.readByte(shared::WordId::Prev) != 1)
        return;
    // Inside another wait the project may not be replaced: the flag stays
    // for the next look. A running lab is asked about while it runs: the
    // controller goes Offline only once the student has chosen to go on, and
    // the open follows the end of the scan.
    if ((fromScan || busy()) && !m_services.controller.scanning())
        return;
    words.writeByte(shared::WordId::Prev, 0);
    const SharedWords::HandOverName handOver = words.takeHandOverName();
    if (handOver.ownText && shared::labNameRefusal(handOver.name)) {
        // The word still names the open project; only the student can say
        // which lab was meant.
        MsgBoxPos(QStringLiteral("The viewer asked for a lab, but its name was written over with the path of "
                                 "\"%1\" before it could be read: choose the lab in the viewer again.")
                      .arg(fileNameOf(handOver.name)),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        return;
    }
    const QString &name = handOver.name;
    if (name.toUpper() == u"PLC0000")
        return;
    // The name comes from a word any program of the user can write: it may
    // only name a project file inside the Ladders folder. One it cannot
    // name is told, and the hand-over cleared, as a missing lab is.
    const QString ladders = defaultFolder(m_sim);
    const std::optional<QString> refused = shared::labNameRefusal(name);
    const std::optional<QString> path =
        refused ? std::nullopt : platform::paths::childPath(ladders, name + QStringLiteral(".V5X"));
    if (!path) {
        words.clearName();
        MsgBoxPos(QStringLiteral("The lab \"%1\" cannot be opened: %2")
                      .arg(name.left(shared::kMaxLabName),
                           refused.value_or(QStringLiteral("it names no file in %1.").arg(ladders))),
                  MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        return;
    }
    // A lab the student has not worked on yet comes from the installed labs;
    // one that cannot be copied is told as a missing lab is.
    if (!FileExists(*path))
        (void)copyInstalledLab(labsFolder, ladders, name);
    if (!FileExists(*path)) {
        // The hand-over still ends the running lab (controller stopped,
        // outputs cleared, forces removed), then tells why no lab came up.
        // The word keeps naming the project that stays open, so the
        // viewer's lab panel claims no lab that is not there.
        (void)runOrDefer([this, name, ladders] {
            m_services.view.setHourglass(true);
            stopForHandOver(ladders);
            announceOpenProject();
            m_services.view.setHourglass(false);
            m_services.view.setViewerTimer(true);
            MsgBoxPos(QStringLiteral("The lab %1 could not be opened: its project %1.V5X is not in %2.")
                          .arg(name, ladders),
                      MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, m_services.view.ownerWindow());
        });
        return;
    }
    if (!askGuarded(QStringLiteral("Save and Open File?"))) {
        // The student keeps the project, running as it was: the word names
        // it again instead of the request, so the viewer's lab panel tells
        // what is open.
        announceOpenProject();
        return;
    }
    // While the scan runs this stops it and opens the lab once it has.
    (void)runOrDefer([this, lab = *path, ladders] { openHandedOver(lab, ladders); });
}

void ProjectLifecycle::stopForHandOver(const QString &ladders)
{
    m_services.view.setViewerTimer(false);
    if (m_services.controller.scanning())
        m_services.controller.goOffline();
    m_sim.Lifecycle.RSLOpen = false;
    m_sim.GoingOnline = false;
    m_sim.Words.ClearOutputs();
    m_services.controller.RemoveIOForces();
    m_sim.FilePathAlone = ladders;
}

void ProjectLifecycle::openHandedOver(const QString &path, const QString &ladders)
{
    m_services.view.setHourglass(true);
    m_services.view.hideLadder();
    stopForHandOver(ladders);
    m_sim.Lifecycle.JustStarted = true;
    m_sim.Lifecycle.PathToOpen = path;
    m_services.view.restoreIfMinimised();
    if (OpenProject())
        goOnlineAsOpened();
    m_services.view.setHourglass(false);
    m_services.view.setViewerTimer(true);
}

} // namespace varnholt
