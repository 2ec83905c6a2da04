#pragma once
// The viewer's per-user folder "<per-user data>/Brenmark/morvend2/", which
// holds the history of visited pages, and the steps of the quit question.

#include "platform/paths/paths.h"

#include <QString>

class QWidget;

namespace morvend {

inline const QString kHistoryFile = QStringLiteral("history.mv2");

// The folder with a trailing "/", or empty when no per-user data folder is known.
QString userFolder(const platform::paths::Environment &env);
// Creates the folder (and its parents) when missing.
[[nodiscard]] bool ensureUserFolder(const QString &folder);
// True when path names an existing directory (an exact test: no pattern matching).
bool FolderExists(const QString &path);
// True when path names an existing file or folder (an exact test).
bool FileExists(const QString &path);

// The quit question "Do you want to quit?" over owner at (100, 80). Yes
// deletes the history of this run and answers true: the caller ends the
// viewer. No answers false and changes nothing.
[[nodiscard]] bool AskQuit(QWidget *owner, const QString &userFolder);

} // namespace morvend
