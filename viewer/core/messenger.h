#pragma once
// What a second viewer start does with its request, and the course links
// that start such a messenger. Window-free: programs are started through a
// seam so tests state what would have run.

#include "platform/ipc/process.h"
#include "viewer/core/commandline.h"
#include "viewer/core/trace.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace morvend {

using ProgramStarter = std::function<platform::ipc::StartResult(const QString &program, const QStringList &arguments)>;

struct MessengerContext {
    QString programFolder;
    QWidget *owner = nullptr; // message boxes are placed over it
    ProgramStarter start = [](const QString &program, const QStringList &arguments) {
        return platform::ipc::startProgram(program, arguments);
    };
    Trace trace;
};

enum class MessengerOutcome {
    End,        // the request is done: the messenger ends now
    ShowPopup,  // the messenger shows the pop-up page and lives until it closes
    HandLab,    // the messenger hands the lab to the simulator and waits for it
};

// Runs the request: raise the browser, start a quiz, or tell a refusal.
// Forms that need a window or a wait answer what the caller does next.
[[nodiscard]] MessengerOutcome runMessenger(const ViewerRequest &request, const MessengerContext &context);

// The arguments of the messenger a "morvend2:" course link asks for:
// "lab?name=", "prac?ch=" and "pop?page=&w=&h=". Nothing for another
// link or one whose request the viewer would refuse.
std::optional<QStringList> messengerArgumentsFor(const QUrl &link);

} // namespace morvend
