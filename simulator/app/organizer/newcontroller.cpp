#include "simulator/app/organizer/newcontroller.h"

#include "platform/dialogs/dialogs.h"
#include "platform/paths/paths.h"
#include "simulator/state/simulator.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kKeptPunctuation = QStringLiteral("#$%&'(.");

MsgAnswer ask(const QString &text, MsgButtons buttons, MsgIcon icon)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    return platform::dialogs().messageBox(request);
}

// The folder is there and the project file can be written into it; a
// missing one is offered to be made. False: the dialog stays.
bool usableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        if (ask(QStringLiteral("The folder \"%1\" does not exist. Do you want to create it?").arg(folder),
                MsgButtons::YesNo, MsgIcon::Question)
            != MsgAnswer::Yes)
            return false;
        if (QDir().mkpath(folder))
            return true;
        ask(QStringLiteral("The folder \"%1\" could not be created.").arg(folder), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    if (!info.isDir() || !info.isWritable()) {
        ask(QStringLiteral("The folder \"%1\" cannot be used for the project: it is not a folder that can be written to.")
                .arg(folder),
            MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace

QChar filterNameChar(QChar c)
{
    const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    return plain || kKeptPunctuation.contains(c) ? c : QChar(u'_');
}

QString filterNameText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += filterNameChar(c);
    return out;
}

QString StartFolder(const QString &box, const QString &workingFolder)
{
    if (box.isEmpty())
        return workingFolder;
    if (box.size() > 1 && box.endsWith(u'/'))
        return box.chopped(1);
    return box;
}

QString browsedFolder(const QString &box, const std::optional<QString> &chosen)
{
    return chosen && !chosen->isEmpty() ? *chosen : box;
}

bool NewControllerChecks(const NewControllerInput &in, const NewControllerSteps &steps)
{
    const QString name = in.name.trimmed();
    if (in.name.isEmpty()) {
        ask(QStringLiteral("Controller name required."), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    if (!platform::paths::isSafeFileName(name)) {
        ask(QStringLiteral("\"%1\" cannot be used as the name of a project file.").arg(name), MsgButtons::OK,
            MsgIcon::Critical);
        return false;
    }
    const QString folder = in.folder.trimmed();
    return usableFolder(folder.isEmpty() ? steps.currentFolder() : folder);
}

bool NewControllerBuild(Simulator &sim, const NewControllerInput &in, NewControllerSteps &steps)
{
    const QString name = in.name.trimmed();
    QString folder = in.folder.trimmed();
    // The fill at the end of the build leaves the panel and the world alone.
    sim.Lifecycle.Skip4FileNew = true;
    if (!steps.FileNewLines(folder, name))
        return false;
    // The project given up no longer counts as changed; the new one is fresh.
    sim.FileChgd = false;
    sim.ProjectHeader.Description = in.description;
    steps.SetProjName(name);
    steps.LoadIO();
    steps.enableProjectCommands();
    steps.LoadAutoDontRun();
    steps.selectTopLeft();
    // Opening the main routine named its program as the scope; a new
    // project's tag views start at controller scope.
    sim.ProgTagsVisible = kControllerScope;
    return true;
}

bool NewControllerOK(Simulator &sim, const NewControllerInput &in, NewControllerSteps &steps)
{
    return NewControllerChecks(in, steps) && NewControllerBuild(sim, in, steps);
}

} // namespace varnholt
