#pragma once
// The command lines a second viewer start reads: the viewer's interface for
// the course's links and the other programs. Each form becomes one typed
// request; a line that names something unsafe becomes a refusal.

#include "shared/labname.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <variant>

namespace morvend {

// Empty: bring the running viewer forward.
struct RaiseRequest {};
// "/POPJPG=<page> /W=<width> /H=<height>": a page of the course in a small
// window near the cursor.
struct PopupRequest {
    QString page; // relative to the course base, checked
    int width = 0;
    int height = 0;
};
// "/PRAC=<chapter>": start the quiz of a chapter, 1 to 19.
struct QuizRequest {
    int chapter = 0;
};
// Anything else: hand a lab project to the simulator.
struct LabRequest {
    QString name;
};
// A line that names nothing the viewer may do. message is what the student
// is told; empty when nothing is told (a pop-up form without its sizes).
struct RefusedRequest {
    QString message;
};

using ViewerRequest = std::variant<RaiseRequest, PopupRequest, QuizRequest, LabRequest, RefusedRequest>;

// The longest lab name the simulator's word holds.
constexpr int kMaxLabName = shared::kMaxLabName;

// The command line as one text: the arguments joined by single spaces, as a
// link or another program passes them.
QString commandLineOf(const QStringList &arguments);

ViewerRequest parseCommandLine(const QString &commandLine);

// The quiz program of a chapter: "quiz07".
QString quizProgramName(int chapter);

// The pop-up's page size on a screen: each side at least 50 pixels and at
// most the screen's.
QSize clampedPopupSize(const PopupRequest &popup, const QSize &screen);

// A course page name a request may open: relative, no scheme, no "..", no
// "\", no leading "/", not empty.
bool isRelativeCoursePath(const QString &page);

} // namespace morvend
