#include "tests/support/helppages.h"

#include "platform/dialogs/helpwindow.h"
#include "platform/dialogs/qtdialogs.h"

#include <QFile>
#include <QUrl>

namespace testsupport {

QString helpShownBy(const QString &page, const std::function<void()> &click)
{
    const QString folder = QStringLiteral(VARNHOLT_SOURCE_FOLDER);
    if (!QFile::exists(folder + QStringLiteral("/help/") + page))
        return QStringLiteral("no page help/") + page;
    platform::QtDialogProvider provider;
    provider.setProgramFolder(folder);
    int handedOn = 0;
    provider.setUrlOpener([&handedOn](const QUrl &) { return ++handedOn, false; });
    platform::DialogProvider *before = platform::setDialogProvider(&provider);
    click();
    platform::setDialogProvider(before);
    if (handedOn != 0)
        return QStringLiteral("handed to another program");
    if (!provider.helpWindow() || !provider.helpWindow()->isVisible())
        return QStringLiteral("no help window");
    return provider.helpWindow()->windowTitle();
}

} // namespace testsupport
