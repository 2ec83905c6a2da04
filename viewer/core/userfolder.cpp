#include "viewer/core/userfolder.h"

#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace morvend {

QString userFolder(const platform::paths::Environment &env)
{
    const QString data = platform::paths::perUserDataFolder(env);
    if (data.isEmpty())
        return {};
    return data + QStringLiteral("/Brenmark/morvend2/");
}

bool ensureUserFolder(const QString &folder)
{
    return !folder.isEmpty() && (FolderExists(folder) || QDir().mkpath(folder));
}

bool FolderExists(const QString &path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const QString &path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool AskQuit(QWidget *owner, const QString &userFolder)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Do you want to quit?");
    box.title = QStringLiteral("Quit Morvend?");
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Question;
    box.owner = owner;
    box.foreground = true;
    box.offsetX = 100;
    box.offsetY = 80;
    if (platform::dialogs().messageBox(box) != platform::MsgAnswer::Yes)
        return false;
    const QString history = userFolder + kHistoryFile;
    if (FileExists(history))
        QFile::remove(history);
    return true;
}

} // namespace morvend
