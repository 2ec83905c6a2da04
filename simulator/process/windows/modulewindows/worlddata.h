#pragma once
// The eight world data buttons of the analog module dialogs. Each opens the
// analysis window of one world's data log, which the world writes beside
// the project file; when the log is missing the student is asked to run
// the world first. Both dialogs share this table and these steps.

#include "simulator/state/prompts/filechecks.h"

#include "shared/worlddata.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace varnholt::modulewindows {

struct WorldDataButton {
    QString control;
    QString caption;
    QString digits;  // replace the project file's extension
    QString window;  // the analysis window to open
    QString message; // when the log is missing
    QRect place;     // twips, in the dialog's client area
};
const std::array<WorldDataButton, 8> &worldDataButtons();

// The log path of a world: the project file with its extension replaced by
// the digits; nullopt without a project or an extension.
using WorldLogPathFn = std::function<std::optional<QString>(const QString &projFilePath, const QString &digits)>;

// The data log of the world with these digits (worldDataFile); nullopt
// when the project has none.
std::optional<QString> worldLogPath(const QString &projFilePath, const QString &digits);

// Opens the analysis window named (GraphWindows::show at run time).
using AnalysisOpener = std::function<void(const QString &window)>;

// A click on button: nothing without a log path; the window when the log
// exists (only existence is tested); else the button's message.
void worldDataClick(const WorldDataButton &button, const QString &projFilePath, const WorldLogPathFn &logPath,
                    const AnalysisOpener &open, const FileSystemSearch &fs = localFileSystem());

} // namespace varnholt::modulewindows
