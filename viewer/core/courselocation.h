#pragma once
// Where the course lives: one base location every page, media file and
// pop-up page is named relative to. The bundled course is served under
// "course://local/morvend2/" from the program folder's course/; a course on
// a web server is any https location whose path ends in "/morvend2/".

#include <QString>
#include <QUrl>

#include <optional>

namespace morvend {

inline const QString kCourseScheme = QStringLiteral("course");
inline const QString kBundledBase = QStringLiteral("course://local/morvend2/");
inline const QString kMessengerScheme = QStringLiteral("morvend2");

struct [[nodiscard]] BaseCheck {
    bool ok = false;
    QString error;
};

// A base is usable when it is an https or course location that ends in
// "morvend2/", holds "morvend2/" nowhere else, and holds neither "mod" nor
// "obj" (the page variants are found by those names).
BaseCheck checkBase(const QString &base);

class CourseLocation {
public:
    explicit CourseLocation(QString base = kBundledBase)
        : m_base(std::move(base))
    {
    }

    const QString &base() const { return m_base; }
    // base + page, the page as it stands.
    QString pageUrl(const QString &page) const { return m_base + page; }
    // True when location lies under the base (a course page of this run).
    bool isUnderBase(const QString &location) const;
    // The text after the first "morvend2/" of a location; nothing when the
    // location holds none.
    static std::optional<QString> pageName(const QString &location);

private:
    QString m_base;
};

// What the media player is given for a media address under the base: the
// bundled course's file (the player cannot read the course scheme), or the
// web server's URL as it stands. An empty URL for a path that would leave
// the course folder.
QUrl mediaSource(const QString &address, const QString &courseFolder);

} // namespace morvend
