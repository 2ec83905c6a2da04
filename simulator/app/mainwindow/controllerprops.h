#pragma once
// Controller Properties without its window: what the dialog shows, how the
// description goes into the box and back, and the face's hit area that
// closes it. The description is kept with line feeds only; the box's own
// line breaks never reach the project.

#include <QPointF>
#include <QString>

namespace varnholt {

class Simulator;

struct ControllerPropsTexts {
    QString name;        // lblContrName
    QString description; // txtContrDesc
    QString fileName;    // lblFileName
    QString filePath;    // txtFilePath
    QString created;     // lblFileCr
    QString edited;      // lblFileEd
};

// The texts of the open project, read when the dialog is shown.
ControllerPropsTexts controllerPropsTexts(const Simulator &sim);

// Line breaks as stored: CR LF and lone CR become LF.
QString descriptionWithLineFeeds(const QString &text);

// OK: the box's text becomes the controller description; a real change
// marks the project changed. True when the description changed.
bool storeControllerDescription(Simulator &sim, const QString &boxText);

// The face's spot that closes the dialog as Cancel does (pixels).
bool closesDialogAt(QPointF point);

} // namespace varnholt
