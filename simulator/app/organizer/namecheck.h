#pragma once
// The one name check of the task, program and routine dialogs, on top of the
// tag name form rules, and the wording of its message per dialog.

#include "simulator/tags/names/namerules.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace varnholt {

enum class NameDialog { TaskProperties, NewTask, ProgramProperties, NewProgram, RoutineProperties, NewRoutine };

// A refused name: the box the dialog shows (warning icon, OK button).
struct [[nodiscard]] NameMessage {
    NameRule rule = NameRule::Empty;
    QString title;
    QString firstLine;
    QString secondLine;
    QString text() const { return firstLine + QStringLiteral("\r\n") + secondLine; }
};

// Checks name (already trimmed) for dialog. existing holds the names of the
// dialog's duplicate scope; ownName is the name the entity has now (the
// properties dialogs: a name equal to it ignoring case is no duplicate;
// empty for the New dialogs). std::nullopt: the name passes.
std::optional<NameMessage> checkOrganizerName(NameDialog dialog, const QString &name, const QStringList &existing,
                                              const QString &ownName = QString());

// Shows message through the dialog provider over owner.
void showNameMessage(const NameMessage &message, QWidget *owner);
// The warning box (OK button) the dialogs show their messages in.
void showWarning(const QString &title, const QString &text, QWidget *owner);

} // namespace varnholt
