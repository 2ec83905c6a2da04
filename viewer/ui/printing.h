#pragma once
// The Print button of every viewer window: the help picture on one page
// when it is shown, otherwise the course page through the print dialog and
// the browser's own printing (on the printer the student picks there, or
// into a PDF file). Failures are told as "Print command Error: " and their
// text.

#include <QString>

#include <functional>

class QWebEngineView;
class QWidget;

namespace morvend {

inline const QString kPrintDisabled = QStringLiteral("The Print command is currently disabled.");

// helpPicture: the shown help picture, or nullptr. view: the course
// browser. owner: where the boxes stand. done runs when the job has ended
// (the browser prints asynchronously).
void printFromViewer(QWidget *helpPicture, QWebEngineView *view, QWidget *owner,
                     std::function<void()> done = {});

} // namespace morvend
