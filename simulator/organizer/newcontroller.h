#pragma once
// New Controller without its window: the name box's filter, the folder the
// browser starts in, and OK's chain that builds the new project, names it,
// loads the panel state and opens its main routine. The chain reaches the
// project lifecycle and the main window through NewControllerSteps.

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// A character as the name box keeps it: letters, digits, "_" and the seven
// characters # $ % & ' ( . stand; any other becomes "_". Pasted text goes
// through the same filter character by character.
QChar filterNameChar(QChar c);
QString filterNameText(const QString &text);

// The folder the browser opens at, from the folder box: an empty box starts
// at workingFolder, and a trailing "/" is dropped (the root "/" stays).
QString StartFolder(const QString &box, const QString &workingFolder);

// The folder box after the browser: the chosen folder, or the box as it was
// when the student cancelled.
QString browsedFolder(const QString &box, const std::optional<QString> &chosen);

// What OK asks of the lifecycle and the main window, in the chain's order.
class NewControllerSteps {
public:
    virtual ~NewControllerSteps() = default;
    // The folder an empty folder box stands for (the current project folder).
    virtual QString currentFolder() const = 0;
    // Builds the new project; false when the student refused to replace
    // an existing file of that name.
    virtual bool FileNewLines(QString &folder, const QString &name) = 0;
    virtual void SetProjName(const QString &name) = 0;
    // The panel state of "<folder>/<name>.IO", or the defaults.
    virtual void LoadIO() = 0;
    // Close, Save, Save As, the Save and Print buttons and the other
    // commands a project makes possible.
    virtual void enableProjectCommands() = 0;
    // The main routine of the continuous task opened, the scan not started.
    virtual void LoadAutoDontRun() = 0;
    // A left release at the ladder's top-left corner.
    virtual void selectTopLeft() = 0;
};

struct NewControllerInput {
    QString name;
    QString description;
    QString folder;
};

// Runs OK. True when the project was made (the dialog then closes); false
// when it stays open with its inputs: no name, a name that cannot be a file
// name, a folder that is missing (and not created) or cannot be written, or
// a refused replace. Each refusal is shown through the dialog provider.
bool NewControllerOK(Simulator &sim, const NewControllerInput &in, NewControllerSteps &steps);

} // namespace varnholt
