#include "viewer/core/courselocation.h"

namespace morvend {

namespace {
const QString kMarker = QStringLiteral("morvend2/");
}

BaseCheck checkBase(const QString &base)
{
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != kCourseScheme))
        return {false, QStringLiteral("The course location %1 is not a secure web or bundled course location.").arg(base)};
    if (!base.endsWith(kMarker) || base.indexOf(kMarker) != base.size() - kMarker.size())
        return {false, QStringLiteral("The course location %1 must end in \"morvend2/\" and name it only there.").arg(base)};
    if (base.contains(QLatin1String("mod")) || base.contains(QLatin1String("obj")))
        return {false, QStringLiteral("The course location %1 may hold neither \"mod\" nor \"obj\".").arg(base)};
    return {true, {}};
}

bool CourseLocation::isUnderBase(const QString &location) const
{
    if (!location.startsWith(m_base))
        return false;
    // A location that climbs out of the base is not under it.
    const QString rest = location.mid(m_base.size());
    return !rest.contains(QLatin1String("..")) && !rest.contains(QLatin1String("%2e"), Qt::CaseInsensitive);
}

std::optional<QString> CourseLocation::pageName(const QString &location)
{
    const qsizetype at = location.indexOf(kMarker);
    if (at < 0)
        return std::nullopt;
    return location.mid(at + kMarker.size());
}

QUrl mediaSource(const QString &address, const QString &courseFolder)
{
    if (!address.startsWith(kBundledBase))
        return QUrl(address);
    const QString rest = address.mid(kBundledBase.size());
    if (rest.isEmpty() || rest.startsWith(QLatin1Char('/')) || rest.contains(QLatin1String(".."))
        || rest.contains(QLatin1Char('\\')) || rest.contains(QLatin1Char(':')))
        return {};
    return QUrl::fromLocalFile(courseFolder + QLatin1Char('/') + rest);
}

} // namespace morvend
