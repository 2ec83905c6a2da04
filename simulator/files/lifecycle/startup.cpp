#include "simulator/files/lifecycle/startup.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/atomicfile.h"
#include "simulator/state/prompts/filechecks.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/recentfiles.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace varnholt {

platform::ipc::InstanceGuard acquireTagDatabase(const QString &tagDatabaseFolder)
{
    // The lock lies beside the file it guards, so simulators of one user on
    // different data folders never keep each other from their own files.
    if (tagDatabaseFolder.isEmpty() || !QDir().mkpath(tagDatabaseFolder))
        return {};
    return platform::ipc::InstanceGuard::acquire(kTagDatabaseFile, tagDatabaseFolder);
}

bool findWorkingFolder(Simulator &sim, const platform::paths::Environment &env)
{
    const auto candidates = platform::paths::workingFolderCandidates(env);
    const platform::paths::WorkingFolderCandidate *found = nullptr;
    for (const auto &c : candidates)
        if (FolderExists(c.ladders)) {
            found = &c;
            break;
        }
    if (!found) {
        // No installer makes the folder: the first start makes the per-user one.
        const platform::paths::CreatedFolder made = platform::paths::ensureWorkingFolder(env);
        if (made.ok && !candidates.isEmpty())
            found = &candidates.first();
    }
    if (!found) {
        platform::MsgBox(QStringLiteral("Varnholt cannot access Environment Variables, to make a file path."));
        return false;
    }
    sim.EnvFolder = found->envFolder;
    sim.FilePathAlone = found->ladders;
    if (!FolderExists(sim.FilePathAlone)) {
        platform::MsgBox(QStringLiteral("Varnholt cannot access the .RSL ladder file path."));
        return false;
    }
    sim.RecentListPath = sim.FilePathAlone + u'/' + kRecentListFile;
    // What a save killed half-way left beside its project goes now: no
    // later save of that project may come to remove it. The count is not
    // the student's business, and a leftover that cannot be removed (another
    // user's) harms nothing: the open and the recent list never read it.
    (void)platform::paths::removeStaleTemporariesIn(sim.FilePathAlone);
    return true;
}

void removeStaleTemporariesBesideRecentProjects(const Simulator &sim)
{
    // A save killed half-way (or a crash during it) leaves its temporary
    // file beside the project it was saving, wherever that lies; the
    // projects saved last are where such a file can be. Each folder once;
    // the working folder was cleaned with the start.
    QSet<QString> folders{QDir::cleanPath(sim.FilePathAlone)};
    for (const QString &project : sim.Lifecycle.RecentFiles) {
        if (project.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(QFileInfo(project).absolutePath());
        if (folders.contains(folder))
            continue;
        folders.insert(folder);
        // As at the start: the count is not the student's business, and a
        // leftover that cannot be removed is never read.
        (void)platform::paths::removeStaleTemporariesIn(folder);
    }
}

StartUpReport runStartUp(Simulator &sim, ProjectLifecycle &lifecycle, StartUpWindow &window,
                         const StartUpOptions &options)
{
    StartUpReport report;
    QString notice; // of the tag database, told at the status bar step
    auto logic = [&](StartStep step) -> bool {
        window.runStep(step); // the window hears of every step, so the order can be followed
        switch (step) {
        case StartStep::DefaultScope:
            sim.ProgTagsVisible = sim.HoldPTV = kControllerScope;
            sim.EnableScrollMouse = true;
            return true;
        case StartStep::WorkingFolder:
            return findWorkingFolder(sim, options.env);
        case StartStep::SharedWords:
            sim.Words.openAtStartUp();
            return true;
        case StartStep::RecentFiles: {
            const RecentUpdate read = readRecentList(sim.Lifecycle, sim.RecentListPath);
            if (!read.ok)
                platform::MsgBox(QStringLiteral("The list of recent files could not be read; the File menu lists "
                                                "none:\r\n%1")
                                     .arg(read.error));
            removeStaleTemporariesBesideRecentProjects(sim);
            return true;
        }
        case StartStep::TagDatabase: {
            const platform::ipc::InstanceGuard notHeld;
            const TagDbStart db = openTagDatabase(sim.conn, options.tagDatabaseFolder,
                                                  options.instance ? *options.instance : notHeld);
            report.problems += db.problems;
            // Without an instance guard the caller asked for a private database.
            if (options.instance)
                sim.TagStoreNotice = notice = db.notice;
            return true;
        }
        case StartStep::DelTables: {
            const platform::db::Status status = DelTables(sim.conn);
            if (!status.ok)
                report.problems.append(status.error);
            return true;
        }
        case StartStep::DockPanes:
            if (options.dockTagViews)
                options.dockTagViews();
            return true;
        case StartStep::EmptyTables:
            sim.Types.resetProject();
            return true;
        default:
            return true;
        }
    };

    for (int s = int(StartStep::HookWheel); s < int(StartStep::CommandLine); ++s) {
        const StartStep step = StartStep(s);
        if (step == StartStep::NormalPointer && !options.commandLine.isEmpty())
            continue;
        if (!logic(step)) {
            report.fatal = true;
            return report;
        }
    }
    if (!options.commandLine.isEmpty()) {
        window.runStep(StartStep::CommandLine);
        lifecycle.openCommandLine(options.commandLine);
        if (!notice.isEmpty())
            window.showStartUpNotice(notice);
    }
    // A viewer that started this simulator for a lab wrote the lab before
    // the start: it opens now, not at the viewer timer's first tick a second
    // later (the same look the timer makes).
    lifecycle.CheckViewerFlags();
    return report;
}

} // namespace varnholt
