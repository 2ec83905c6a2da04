#pragma once
// Which navigations the course browser allows, and which course files its
// scheme serves. Window-free, so the rules are tested without a browser.

#include "viewer/core/courselocation.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace morvend {

struct NavigationDecision {
    enum class Kind { Allow, Refuse, StartMessenger } kind = Kind::Refuse;
    QStringList messengerArguments; // for StartMessenger
};

// A page under the base, or a web page outside the course, may be opened
// (the outside page is shown as it is); a "morvend2:" link starts a
// messenger only when the page it sits on lies under the base and the
// request is one the viewer accepts; everything else (files, scripts,
// other schemes, a course address climbing out) opens nothing.
NavigationDecision decideNavigation(const QUrl &target, const QUrl &currentPage, const CourseLocation &course);

// An http or https page on a named server.
bool isWebPage(const QUrl &target);

// The file a "course://local/morvend2/<path>" address names inside
// courseFolder: every component a plain file name. Nothing for an address
// of another host or folder, or one that climbs out.
std::optional<QString> courseFileFor(const QUrl &address, const QString &courseFolder);

// The content type the scheme serves a course file with: ".mv2" pages are HTML.
QByteArray contentTypeFor(const QString &fileName);

} // namespace morvend
