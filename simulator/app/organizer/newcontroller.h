#pragma once
// New Controller without its window: the name box's filter, the folder the
// browser starts in, and OK's chain that builds the new project, names it,
// loads the panel state and opens its main routine. The chain reaches the
// project lifecycle and the main window through NewControllerSteps.

#include <QString>

#include <functional>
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

// How OK's chain was started.
enum class ChainStart {
    Ran,       // at once
    AfterScan, // the running scan was told to stop; the chain runs once it has
    Refused,   // not now: the program is inside a wait
};

// What OK asks of the lifecycle and the main window, in the chain's order.
class NewControllerSteps {
public:
    virtual ~NewControllerSteps() = default;
    // Runs the chain now, or, while the controller scans, stops the scan
    // and runs it once the scan has stopped (a new project replaces the
    // running one). The default runs it now.
    virtual ChainStart whenIdle(std::function<void()> chain)
    {
        chain();
        return ChainStart::Ran;
    }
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

// OK's checks, made before anything changes: false (after its box) for no
// name, a name that cannot be a file name, or a folder that is missing (and
// not created) or cannot be written.
bool NewControllerChecks(const NewControllerInput &in, const NewControllerSteps &steps);

// OK's chain: builds the new project, names it, loads the panel state and
// opens its main routine. False when the student refused to replace an
// existing file.
bool NewControllerBuild(Simulator &sim, const NewControllerInput &in, NewControllerSteps &steps);

// Runs OK at once: the checks, then the chain. True when the project was
// made (the dialog then closes); false when it stays open with its inputs.
bool NewControllerOK(Simulator &sim, const NewControllerInput &in, NewControllerSteps &steps);

// The message for a chain refused now.
inline const QString kNewControllerBusy =
    QStringLiteral("The new controller cannot be created while Varnholt is still busy with the present project. "
                   "Please click OK again in a moment.");

} // namespace varnholt
