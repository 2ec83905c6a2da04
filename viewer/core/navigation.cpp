#include "viewer/core/navigation.h"

#include "platform/paths/paths.h"
#include "viewer/core/messenger.h"

namespace morvend {

NavigationDecision decideNavigation(const QUrl &target, const QUrl &currentPage, const CourseLocation &course)
{
    using Kind = NavigationDecision::Kind;
    if (target.scheme() == kMessengerScheme) {
        if (!course.isUnderBase(currentPage.toString()))
            return {Kind::Refuse, {}};
        if (const auto arguments = messengerArgumentsFor(target))
            return {Kind::StartMessenger, *arguments};
        return {Kind::Refuse, {}};
    }
    if (course.isUnderBase(target.toString()) || isWebPage(target))
        return {Kind::Allow, {}};
    return {Kind::Refuse, {}};
}

bool isWebPage(const QUrl &target)
{
    return target.isValid() && !target.host().isEmpty()
           && (target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http"));
}

std::optional<QString> courseFileFor(const QUrl &address, const QString &courseFolder)
{
    static const QString prefix = QStringLiteral("/morvend2/");
    if (address.scheme() != kCourseScheme || address.host() != QLatin1String("local"))
        return std::nullopt;
    const QString path = address.path(QUrl::FullyDecoded);
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QStringList parts = path.mid(prefix.size()).split(QLatin1Char('/'));
    QString file = courseFolder;
    for (const QString &part : parts) {
        const auto child = platform::paths::childPath(file, part);
        if (!child)
            return std::nullopt;
        file = *child;
    }
    return file;
}

QByteArray contentTypeFor(const QString &fileName)
{
    static const QList<QPair<QString, QByteArray>> types{
        {QStringLiteral(".mv2"), "text/html"},  {QStringLiteral(".html"), "text/html"},
        {QStringLiteral(".css"), "text/css"},   {QStringLiteral(".png"), "image/png"},
        {QStringLiteral(".jpg"), "image/jpeg"}, {QStringLiteral(".gif"), "image/gif"},
        {QStringLiteral(".avi"), "video/x-msvideo"}, {QStringLiteral(".wav"), "audio/wav"},
        {QStringLiteral(".js"), "text/javascript"},
    };
    for (const auto &[suffix, type] : types) {
        if (fileName.endsWith(suffix, Qt::CaseInsensitive))
            return type;
    }
    return "application/octet-stream";
}

} // namespace morvend
