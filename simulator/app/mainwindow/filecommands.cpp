#include "simulator/app/mainwindow/filecommands.h"

#include "platform/clock/busyanswer.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/app/mainwindow/ticks.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kOpenTitle = QStringLiteral("Save and Open File?");
const QString kCloseTitle = QStringLiteral("Save and Close File?");
const QString kBeginWith = QStringLiteral("Open one with File > Open or make one with File > New.");

} // namespace

template <typename Command>
auto FileCommands::withTimerStopped(Command command)
{
    m_view.setViewerTimer(false);
    // The timer is the only one that looks for the viewer's hand-overs and
    // quit requests, Online as well as Offline: a command that left it
    // stopped would leave the viewer unanswered until some later command.
    struct Restart {
        FileMenuView &view;
        ~Restart() { view.setViewerTimer(true); }
    } restart{m_view};
    return command();
}

void FileCommands::New()
{
    withTimerStopped([this] {
        if (!m_lifecycle.askSaveFirst(kOpenTitle))
            return;
        // The project stays, changed or not, until New Controller makes the new one.
        m_view.showNewController();
    });
}

template <typename Command>
auto FileCommands::opening(Command command)
{
    return withTimerStopped([this, &command] {
        // The map would stand over the question, the dialog and, after a
        // Cancel, over the ladder of the project kept.
        m_view.hideIOMap();
        return command();
    });
}

void FileCommands::Open()
{
    opening([this] { m_lifecycle.openFromDialog(); });
}

bool FileCommands::OpenThen(std::function<void()> afterOpen)
{
    return opening([this, &afterOpen] { return m_lifecycle.openFromDialogThen(std::move(afterOpen)); });
}

void FileCommands::OpenRecent(int entry)
{
    opening([this, entry] { m_lifecycle.openRecent(entry); });
}

bool FileCommands::projectOpenOrTold(const QString &refusal)
{
    if (m_sim.ProjectLoaded)
        return true;
    MsgBoxPos(refusal + QStringLiteral(": no project is open.\r\n") + kBeginWith, MsgButtons::OK,
              MsgIcon::Information, platform::kAppTitle, m_view.ownerWindow());
    return false;
}

void FileCommands::Close()
{
    if (!projectOpenOrTold(QStringLiteral("There is nothing to close")))
        return;
    withTimerStopped([this] {
        if (!m_lifecycle.askSaveFirst(kCloseTitle))
            return;
        if (m_controller.scanning())
            m_sim.Lifecycle.SkipValueSave = true;
        m_controller.CloseWorlds();
        m_lifecycle.ResetProject();
        // No project is open: the viewer takes its lab panel away.
        m_sim.Words.clearName();
        // The closed project's tags leave the tag database with it.
        m_lifecycle.DelTablesTold();
        m_sim.ProjectLoaded = false;
        m_sim.FileChgd = false;
        m_sim.ProjectName.clear();
        m_sim.ProjFileName.clear();
        m_sim.ProjFilePath.clear();
        m_sim.FilePathAlone.clear();
        m_view.showNoProject();
    });
}

bool FileCommands::Save()
{
    if (!projectOpenOrTold(QStringLiteral("Nothing was saved")))
        return false;
    return withTimerStopped([this] {
        // An imported project's .V5X twin is asked about by the save itself.
        dropCutTag();
        m_sim.Lifecycle.SaveToCurrentPath = true;
        // FileChgd follows the outcome: SaveProjectAs clears it only once written.
        if (!m_lifecycle.SaveProjectAs())
            return false;
        saveIO();
        return true;
    });
}

void FileCommands::dropCutTag()
{
    // The save goes on: a tag left behind is saved, which costs nothing.
    const platform::db::Status dropped = DiscardCutTag(m_sim, nullptr);
    if (!dropped)
        MsgBoxPos(dropped.error, MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, nullptr);
}

void FileCommands::saveIO()
{
    const QString path = m_sim.FilePathAlone + u'/' + m_sim.ProjectName + QStringLiteral(".IO");
    const FileResult written = m_panelFile->SaveIO(path);
    if (!written)
        MsgBoxPos(written.error, MsgButtons::OK, MsgIcon::Exclamation, platform::kAppTitle, nullptr);
}

bool FileCommands::SaveAs()
{
    if (!projectOpenOrTold(QStringLiteral("Nothing was saved")))
        return false;
    return withTimerStopped([this] {
        dropCutTag();
        if (!m_lifecycle.SaveProjectAs())
            return false; // cancelled or failed: nothing written, still changed
        saveIO();
        m_sim.Words.writeNamePadded(m_sim.ProjFilePath);
        return true;
    });
}

bool FileCommands::Exit(bool exiting)
{
    if (m_leaving)
        return true;
    m_view.setViewerTimer(false);
    // First, so that edits the student applies now are what the save
    // question that follows offers to keep.
    if (!exiting && !m_view.closeEditorsAsking()) {
        m_view.setViewerTimer(true);
        return false;
    }
    bool quit = exiting;
    if (!exiting && !m_sim.FileChgd) {
        // At the File prompts' offset from the window's corner.
        quit = MsgBoxPos(QStringLiteral("Do you want to quit?"), MsgButtons::YesNo, MsgIcon::Question,
                         QStringLiteral("Quit Varnholt?"), m_view.ownerWindow())
               == MsgAnswer::Yes;
    } else if (!exiting) {
        // At the File prompts' offset, as the save question of New, Open and Close.
        const MsgAnswer answer =
            MsgBoxPos(QStringLiteral("File has changed. Do you want to save it?"), MsgButtons::YesNoCancel,
                      MsgIcon::Question, QStringLiteral("Save File and Quit Varnholt?"), m_view.ownerWindow());
        if (answer == MsgAnswer::Yes) {
            m_sim.Lifecycle.SaveToCurrentPath = true;
            // A save that failed keeps the program and its project.
            quit = m_lifecycle.SaveProjectAs();
        } else {
            quit = answer == MsgAnswer::No;
        }
    }
    if (!quit) {
        // The program stays, Online or not: the viewer is answered again.
        m_view.setViewerTimer(true);
        return false;
    }
    m_leaving = true;
    m_sim.Lifecycle.Quitting = true;
    if (m_controller.scanning()) {
        m_sim.Lifecycle.SkipValueSave = true;
        // No rung runs after this: a rung paced between here and the end of
        // the program would write an output word the worlds' words were just
        // cleared of, and the world would see the output on again.
        m_sim.ScanningIsOn = false;
    }
    m_controller.CloseWorlds();
    // The project goes with the program: no lab panel of the viewer claims it.
    m_sim.Words.clearName();
    {
        // A running world polls its words every 0.1 s (the bottling line
        // every 0.4 s): it sees the cleared outputs and VarnholtZZ off while
        // the words are still there. The window is painted meanwhile; what
        // the student types or clicks now waits and goes with the program.
        const platform::BusyAnswer answering([this] { m_view.keepAnswering(); });
        Wait1000ms();
    }
    m_sim.Words.closeAll();
    m_sim.conn.close();
    m_view.quitProgram();
    return true;
}

} // namespace varnholt
